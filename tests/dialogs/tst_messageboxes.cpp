// The information box and the question box: captions, buttons, results, line breaks and
// the height that follows the message.
#include "dialogdriver.h"
#include "dialogs/infUnit.h"
#include "dialogs/singleton.h"
#include "dialogs/spmUnit.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <memory>

// Test class sharing one main window and one box of each kind across all tests, all made in
// initTestCase; askingWithoutTheProgramsBox deletes the question box and makes a new one, so any
// later test that reads m_sp relies on that replacement.
class TestMessageBoxes : public QObject
{
    Q_OBJECT
private:
    // Owns the main window that both boxes are given as parent; it lives as long as the test
    // object.
    std::unique_ptr<QMainWindow> m_main;
    Tinfform *m_infoBox = nullptr;
    Tspform *m_sp = nullptr;
    // Maps the "which" data column to a box: "inf" gives the information box, any other value the
    // question box. The static_cast gives both arms of ?: the common base type TMessageFrame.
    TMessageFrame *box(const QString &which)
    {
        return which == QLatin1String("inf") ? static_cast<TMessageFrame *>(m_infoBox) : m_sp;
    }

private slots:
    // Runs once before every test; the checks require that constructing a box makes it its class's
    // instance(), and that the information box starts at 324 by 70 pixels.
    void initTestCase()
    {
        m_main = std::make_unique<QMainWindow>();
        m_main->resize(800, 600);
        m_main->show();
        m_infoBox = new Tinfform(m_main.get());
        m_sp = new Tspform(m_main.get());
        QCOMPARE(Tinfform::instance(), m_infoBox);
        QCOMPARE(Tspform::instance(), m_sp);
        QCOMPARE(m_infoBox->size(), QSize(324, 70));
    }

    // Each row names a box, how the driver answers it and what execute must return: 1 only for OK
    // or Ja, 2 for Escape, the title-bar close and Nej. A Return key on the question box also
    // gives 2, so Enter does not confirm Ja.
    void answers_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("expected");
        QTest::newRow("info OK") << "inf"
                                 << "OK" << 1;
        QTest::newRow("info Escape") << "inf"
                                     << "escape" << 2;
        QTest::newRow("info close button") << "inf"
                                           << "close" << 2;
        QTest::newRow("question Ja") << "sp"
                                     << "Ja" << 1;
        QTest::newRow("question Nej") << "sp"
                                      << "Nej" << 2;
        QTest::newRow("question Escape") << "sp"
                                         << "escape" << 2;
        QTest::newRow("question close button") << "sp"
                                               << "close" << 2;
        QTest::newRow("question stray Enter") << "sp"
                                              << "enter" << 2;
    }

    void answers()
    {
        QFETCH(QString, which);
        QFETCH(QString, action);
        QFETCH(int, expected);
        // The one answer queued with expect() is given to the next dialog shown; allAnswered()
        // afterwards requires that it was used.
        DialogDriver d;
        auto &a = d.expect();
        if (action == QLatin1String("escape"))
            a.escape();
        else if (action == QLatin1String("close"))
            a.closeBox();
        else if (action == QLatin1String("enter"))
            a.key(Qt::Key_Return);
        else
            a.press(action);
        // execute shows the box with the message and returns its result only after the queued
        // answer has closed it.
        QCOMPARE(box(which)->execute(QStringLiteral("Besked")), expected);
        QVERIFY(d.allAnswered());
        QCOMPARE(d.text(), QStringLiteral("Besked"));
        // The dialog the driver saw was closed by the answer, not left open.
        QCOMPARE(d.seen().leftOpen, false);
        if (which == QLatin1String("inf")) {
            QCOMPARE(d.caption(), QStringLiteral("Information"));
            QCOMPARE(d.seen().buttons, QStringList{QStringLiteral("OK")});
        } else {
            QCOMPARE(d.caption(), QStringLiteral("Spørgsmål"));
            // The question box lists Nej before Ja; the layout test requires Ja to lie to the
            // right of Nej.
            QCOMPARE(d.seen().buttons, (QStringList{QStringLiteral("Nej"), QStringLiteral("Ja")}));
        }
    }

    // Pins pixel layout: OK is exactly 75 by 25 at (126, 8), Nej starts at (86, 8) and Ja's left
    // edge lies past Nej's right edge. The boxes use 13 and 11 pixel fonts, and the information
    // box stays above other windows.
    void buttonsSitWhereTheUserExpectsThem()
    {
        QCOMPARE(m_infoBox->OKKnap->geometry(), QRect(126, 8, 75, 25));
        QCOMPARE(m_sp->nejKnap->geometry().topLeft(), QPoint(86, 8));
        QVERIFY(m_sp->jaKnap->geometry().left() > m_sp->nejKnap->geometry().right());
        QCOMPARE(m_infoBox->font().pixelSize(), 13);
        QCOMPARE(m_sp->font().pixelSize(), 11);
        QVERIFY(m_infoBox->windowFlags() & Qt::WindowStaysOnTopHint);
    }

    void lineBreaksMakeTheBoxTaller_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("info") << "inf";
        QTest::newRow("question") << "sp";
    }

    // Shows one message of one line and one of three lines split by '\r', measures the label
    // inside each open box, then compares the two box sizes the driver recorded.
    void lineBreaksMakeTheBoxTaller()
    {
        QFETCH(QString, which);
        TMessageFrame *b = box(which);
        DialogDriver d;
        int labelHeight = 0;
        int lineHeight = 0;
        // Runs while the box is open. A failing QCOMPARE or QVERIFY here only returns from the
        // lambda, which is why the caller checks currentTestFailed after each execute.
        const auto measure = [&](QWidget *w) {
            // Takes the first QLabel child as the message label; labelHeight and lineHeight keep
            // the values from the last box measured, the three-line one.
            auto *label = w->findChildren<QLabel *>().first();
            labelHeight = label->height();
            lineHeight = QFontMetrics(label->font()).lineSpacing();
            QCOMPARE(label->font().pointSize(), 10);
            // The whole message is visible: the label is as tall as its wrapped text.
            QVERIFY(label->height() >= label->heightForWidth(label->width()));
        };
        d.expect().inspect(measure).escape();
        b->execute(QStringLiteral("Én linje"));
        // Without this return, a failure inside the lambda would go on to compare sizes that may
        // never have been recorded.
        if (QTest::currentTestFailed())
            return;
        // seen(0) and seen(1) are the dialogs in the order the driver saw them.
        const QSize one = d.seen(0).size;
        d.expect().inspect(measure).escape();
        b->execute(QStringLiteral("Første linje\rAnden linje\rTredje linje"));
        if (QTest::currentTestFailed())
            return;
        const QSize three = d.seen(1).size;

        // The box shows each '\r' of the message as '\n'.
        QCOMPARE(d.text(1), QStringLiteral("Første linje\nAnden linje\nTredje linje"));
        QCOMPARE(one.width(), 324);
        QCOMPARE(three.width(), 324);
        // Two extra lines must add at least two line spacings: with a one-line height of 70 and a
        // spacing of 16, three lines need at least 102. The message prints both heights on
        // failure.
        QVERIFY2(three.height() >= one.height() + 2 * lineHeight,
                 qPrintable(QStringLiteral("%1 vs %2").arg(three.height()).arg(one.height())));
        // The box is as tall as its label plus 80 fixed pixels, for example a 48 pixel label gives
        // 128.
        QCOMPARE(three.height(), labelHeight + 80);
    }

    // The instance is the one made last; an older one going away does not unregister it.
    void anOlderInstanceGoingLeavesTheNewerOne()
    {
        // A local type registering itself with Singleton through its constructor, so the
        // registration rule is tested without any dialog.
        struct Probe : Singleton<Probe>
        {
            Probe() : Singleton(this) {}
        };
        auto older = std::make_unique<Probe>();
        auto newer = std::make_unique<Probe>();
        // Destroying the older while the newer lives leaves instance() at the newer; only
        // destroying the last one makes it null.
        older.reset();
        QCOMPARE(Probe::instance(), newer.get());
        newer.reset();
        QCOMPARE(Probe::instance(), static_cast<Probe *>(nullptr));
    }

    // After the answer closes the box, its text is empty and the label font is 8 points again;
    // while showing it was 10, as lineBreaksMakeTheBoxTaller checks.
    void closingClearsTheMessage()
    {
        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        m_infoBox->execute(QStringLiteral("Gammel besked"));
        QCOMPARE(m_infoBox->tekst(), QString());
        QCOMPARE(m_infoBox->Label1->font().pointSize(), 8);
    }

    // Calling showMessage from inside an open information box opens a second box instead of
    // dropping the text; the second queued OK answers that nested box, and the order seen is
    // "Første" then "Anden".
    void aMessageDuringAMessageIsNotLost()
    {
        DialogDriver d;
        d.expect()
            .inspect([](QWidget *) { Tinfform::showMessage(QStringLiteral("Anden")); })
            .press(QStringLiteral("OK"));
        d.expect().press(QStringLiteral("OK"));
        Tinfform::showMessage(QStringLiteral("Første"));
        QCOMPARE(d.count(), 2);
        QCOMPARE(d.text(0), QStringLiteral("Første"));
        QCOMPARE(d.text(1), QStringLiteral("Anden"));
        QCOMPARE(d.caption(1), QStringLiteral("Information"));
        QVERIFY(d.allAnswered());
    }

    // With the question box deleted, instance() is null, yet ask still shows a question and
    // returns true for Ja without registering any instance. A new box is made at the end so later
    // tests find m_sp.
    void askingWithoutTheProgramsBox()
    {
        // A window used on its own still gets its question answered.
        delete m_sp;
        m_sp = nullptr;
        QCOMPARE(Tspform::instance(), nullptr);
        DialogDriver d;
        d.expect().press(QStringLiteral("Ja"));
        QVERIFY(Tspform::ask(QStringLiteral("Skal alle indførte elementer i listen slettes?")));
        QCOMPARE(d.caption(), QStringLiteral("Spørgsmål"));
        QCOMPARE(d.text(), QStringLiteral("Skal alle indførte elementer i listen slettes?"));
        QCOMPARE(Tspform::instance(), nullptr);
        m_sp = new Tspform(m_main.get());
    }

    // With no answer queued the driver closes the box itself, execute returns 2, and the dialog is
    // counted as unexpected, so the test ends instead of waiting on a modal box.
    void unaskedDialogsDoNotHangATest()
    {
        DialogDriver d;
        QCOMPARE(m_sp->execute(QStringLiteral("Ingen svarer")), 2);
        QCOMPARE(d.unexpected(), 1);
        QVERIFY(!d.allAnswered());
    }
};

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"

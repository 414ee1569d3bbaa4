// The rename dialog and the file-type rename dialog: results, the Enter rule of the new
// name, the remembered subfolder choice and where the buttons' hints go.
#include "dialogdriver.h"
#include "dialogs/Rename.h"
#include "dialogs/renameExt.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>

#include <memory>

// Test class sharing one main window, with a status bar, and one of each rename dialog across all
// tests; subfolderChoiceIsRemembered changes the file-type dialog's checkIndex and sets it back to
// 0 at its end.
class TestRenameDialogs : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QMainWindow> m_main;
    TrenameForm *m_rename = nullptr;
    TextForm *m_ext = nullptr;
    // "rename" picks TrenameForm and any other value TextForm; the static_cast lets both arms
    // share the base type TRenameFrame.
    TRenameFrame *dialog(const QString &which)
    {
        return which == QLatin1String("rename") ? static_cast<TRenameFrame *>(m_rename) : m_ext;
    }

    // Shared _data helper for tests that run once per dialog; each row is named after the dialog's
    // window title.
    void addDialogColumn()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("Omdøb") << "rename";
        QTest::newRow("Omdøb filtype") << "ext";
    }

private slots:
    void initTestCase()
    {
        m_main = std::make_unique<QMainWindow>();
        // Calling statusBar() makes the main window create its status bar now, so the status-tip
        // test has one to read.
        m_main->statusBar();
        m_main->resize(900, 600);
        m_main->show();
        m_rename = new TrenameForm(m_main.get());
        m_ext = new TextForm(m_main.get());
    }

    void frame_data() { addDialogColumn(); }
    void frame()
    {
        QFETCH(QString, which);
        TRenameFrame *dlg = dialog(which);
        const bool rename = which == QLatin1String("rename");
        QCOMPARE(dlg->windowTitle(), rename ? QStringLiteral("Omdøb") : QStringLiteral("Omdøb filtype"));
        // 484 pixels wide, wider where the font the system has instead of Tahoma needs it.
        const int need = std::max(484, dlg->layout()->totalMinimumSize().width());
        QCOMPARE(dlg->size(), QSize(need, rename ? 101 : 131));
        QCOMPARE(dlg->minimumWidth(), need);
        QCOMPARE(dlg->minimumHeight(), dlg->maximumHeight());
        QVERIFY(dlg->maximumWidth() > 484);
        QCOMPARE(dlg->font().pixelSize(), rename ? 11 : 13);
        QVERIFY(dlg->mappeEdit->isReadOnly());
        QVERIFY(dlg->oldEdit->isReadOnly());
        QVERIFY(!dlg->newEdit->isReadOnly());
        QCOMPARE(dlg->oldEdit->width(), rename ? 189 : 53);
        QCOMPARE(dlg->annullerKnap->statusTip(), QStringLiteral("Annuller og luk boksen"));
        QCOMPARE(dlg->okKnap->statusTip(), QStringLiteral("Omdøb og luk boksen"));
    }

    // Rows for both dialogs: Omdøb gives 1, and Annuller, Escape and the title-bar close each give
    // 2; addRow puts the dialog key into the row name.
    void results_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("expected");
        for (const char *w : {"rename", "ext"}) {
            QTest::addRow("%s Omdøb", w) << w << "Omdøb" << 1;
            QTest::addRow("%s Annuller", w) << w << "Annuller" << 2;
            QTest::addRow("%s Escape", w) << w << "escape" << 2;
            QTest::addRow("%s close button", w) << w << "close" << 2;
        }
    }

    void results()
    {
        QFETCH(QString, which);
        QFETCH(QString, action);
        QFETCH(int, expected);
        TRenameFrame *dlg = dialog(which);
        // prepare fills the folder and old-name fields before exec. The driver recorded newEdit as
        // empty and focused when the dialog opened, and the name typed stays in newEdit after exec
        // whatever the result.
        dlg->prepare(QStringLiteral("C:\\Data"), QStringLiteral("gammel.txt"));
        DialogDriver d;
        auto &a = d.expect().fill(QStringLiteral("newEdit"), QStringLiteral("ny.txt"));
        if (action == QLatin1String("escape"))
            a.escape();
        else if (action == QLatin1String("close"))
            a.closeBox();
        else
            a.press(action);
        QCOMPARE(dlg->exec(), expected);
        QVERIFY(d.allAnswered());
        QCOMPARE(d.field(QStringLiteral("mappeEdit")), QStringLiteral("C:\\Data"));
        QCOMPARE(d.field(QStringLiteral("oldEdit")), QStringLiteral("gammel.txt"));
        QCOMPARE(d.field(QStringLiteral("newEdit")), QString());
        QCOMPARE(d.seen().focus, QStringLiteral("newEdit"));
        QCOMPARE(dlg->newEdit->text(), QStringLiteral("ny.txt"));
    }

    void enterMovesToTheButtonThenConfirms_data() { addDialogColumn(); }
    // A first Return in newEdit moves focus to okKnap and keeps the dialog open; the second
    // Return, on the button, confirms with 1.
    void enterMovesToTheButtonThenConfirms()
    {
        QFETCH(QString, which);
        TRenameFrame *dlg = dialog(which);
        dlg->prepare(QStringLiteral("C:\\Data"), QStringLiteral("a.txt"));
        DialogDriver d;
        d.expect()
            .fill(QStringLiteral("newEdit"), QStringLiteral("b.txt"))
            .key(Qt::Key_Return)
            .inspect([dlg](QWidget *w) {
                QVERIFY(w->isVisible());
                QCOMPARE(w->focusWidget(), dlg->okKnap);
            })
            .key(Qt::Key_Return);
        const int result = dlg->exec();
        // A failed check inside the lambda only leaves the lambda, so the test stops here before
        // checking the result.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(result, 1);
        QCOMPARE(d.seen().leftOpen, false);
        QCOMPARE(dlg->newEdit->text(), QStringLiteral("b.txt"));
    }

    // checkIndex starts at 0; choosing the subfolder option and confirming makes it 1, and a later
    // prepare with another folder keeps it: the inspect sees 1 as the dialog opens, and Annuller
    // still returns 2.
    void subfolderChoiceIsRemembered()
    {
        QCOMPARE(m_ext->checkIndex(), 0);
        DialogDriver d;
        d.expect()
            .choose(QStringLiteral("Omdøb filer i denne mappe samt alle undermapper"))
            .press(QStringLiteral("Omdøb"));
        m_ext->prepare(QStringLiteral("C:\\Data"), QStringLiteral(".txt"));
        QCOMPARE(m_ext->exec(), 1);
        QCOMPARE(m_ext->checkIndex(), 1);

        m_ext->prepare(QStringLiteral("C:\\Andet"), QStringLiteral(".doc"));
        bool preselected = false;
        d.expect()
            .inspect([&](QWidget *) { preselected = m_ext->checkIndex() == 1; })
            .press(QStringLiteral("Annuller"));
        QCOMPARE(m_ext->exec(), 2);
        QVERIFY(preselected);
        // The second dialog shows ".doc", so prepare refreshes oldEdit while the subfolder choice
        // is kept.
        QCOMPARE(d.seen(1).fields.value(QStringLiteral("oldEdit")), QStringLiteral(".doc"));
        // Resets the choice so a later test of this shared dialog starts at 0.
        m_ext->setCheckIndex(0);
    }

    // Sends the OK button the same status-tip event Qt sends on hover; the text must end up as the
    // main window's status bar message.
    void hintsGoToTheMainWindowsStatusBar()
    {
        QStatusTipEvent tip(m_rename->okKnap->statusTip());
        QApplication::sendEvent(m_rename->okKnap, &tip);
        QCOMPARE(m_main->statusBar()->currentMessage(), QStringLiteral("Omdøb og luk boksen"));
    }
};

QTEST_MAIN(TestRenameDialogs)
#include "tst_renamedialogs.moc"

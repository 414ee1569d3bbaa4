// The program's dialogs answering the engine's questions, and who owns the dialogs made
// for an engine when the program's are missing.
#include "dialogdriver.h"

#include "dialogs/Fil_info.h"
#include "dialogs/Spm_Eksisterer.h"
#include "dialogs/enginedialogs.h"
#include "engine/engineui.h"

#include <QCheckBox>
#include <QPointer>
#include <QtTest>

class TestEngineDialogs : public QObject
{
    Q_OBJECT
private slots:
    // The conflict question answered in a box made for it: the box is gone when the
    // answer is read, so the answer must carry "Overskriv denne fil" with it.
    void conflictInOwnBox_data()
    {
        QTest::addColumn<QString>("policy");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<int>("index");
        QTest::newRow("this one") << "Spørg hver gang" << true << 3;
        QTest::newRow("not this one") << "Spørg hver gang" << false << 3;
        QTest::newRow("all") << "Overskriv alle" << false << 1;
    }
    void conflictInOwnBox()
    {
        QFETCH(QString, policy);
        QFETCH(bool, overwrite);
        QFETCH(int, index);
        QVERIFY(!TExistsForm::instance());
        DialogDriver d;
        d.expect()
            .choose(policy)
            .inspect([overwrite](QWidget *box) {
                if (auto *check = box->findChild<QCheckBox *>(); check && check->isVisible())
                    check->setChecked(overwrite);
            })
            .press(QStringLiteral("OK"));
        const ConflictAnswer a = engineDialogs()->askConflict(QStringLiteral("D:\\Mål"), QStringLiteral("a.txt"));
        QVERIFY(d.allAnswered());
        QCOMPARE(d.field(QStringLiteral("dirEdit")), QStringLiteral("D:\\Mål"));
        QCOMPARE(d.field(QStringLiteral("filEdit")), QStringLiteral("a.txt"));
        QCOMPARE(int(a.policy), index);
        QCOMPARE(a.overwriteThis, overwrite);
        QVERIFY(!TExistsForm::instance());
    }

    // Without the program's properties dialog, the one made for an engine has an owner:
    // it goes with the engine even when no window was active to take it.
    void propertiesOwnedByEngine()
    {
        QVERIFY(!QApplication::activeWindow());
        auto *engine = new QObject;
        QPointer<Tfilinfoform> made = propertiesDialog(engine);
        QVERIFY(made);
        QCOMPARE(engineDialogs()->properties(engine), static_cast<PropertiesView *>(made.data()));
        delete engine;
        QVERIFY(!made);

        Tfilinfoform program;
        QObject other;
        QCOMPARE(propertiesDialog(&other), &program);
    }
};

QTEST_MAIN(TestEngineDialogs)
#include "tst_enginedialogs.moc"

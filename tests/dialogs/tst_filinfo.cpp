// The properties dialog itself: page lock, attribute change, width buttons, help, hints.
#include "dialogdriver.h"
#include "testenv.h"

#include "dialogs/Fil_info.h"
#include "dialogs/infUnit.h"
#include "platform/files.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

class TestFileInfoDialog : public QObject
{
    Q_OBJECT
private slots:
    void frame()
    {
        // While the dialog exists, `instance()` returns it.
        Tfilinfoform d;
        QCOMPARE(Tfilinfoform::instance(), &d);
        QCOMPARE(d.size(), QSize(345, 349));
        QVERIFY(!d.isModal());
        QVERIFY(d.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(d.font().pixelSize(), 13);
        QStringList tabs;
        for (int i = 0; i < d.Bog->count(); ++i)
            tabs << d.Bog->tabText(i);
        // The tab texts, read in order, must be exactly these three.
        QCOMPARE(tabs, (QStringList{"Fil", "Drev", "Mappe"}));
        QCOMPARE(d.ButtonInfo->text(), QStringLiteral("Information"));
        QCOMPARE(d.Button2->text(), QStringLiteral("Luk"));
        QCOMPARE(d.ApplyButton->statusTip(), QStringLiteral("Sæt de nye attributværdier"));
        QVERIFY(d.aAnvend->isEnabled());
    }

    // Only the page the engine chose can be seen, whichever tab is clicked.
    void pageLock()
    {
        Tfilinfoform d;
        d.show();
        for (int side = 0; side < 3; ++side) {
            // `setSide` picks the page. Clicking any tab afterwards leaves the current index on
            // that page.
            d.setSide(side);
            for (int tab = 0; tab < 3; ++tab) {
                d.Bog->tabBar()->setCurrentIndex(tab);
                QCOMPARE(d.Bog->currentIndex(), side);
            }
        }
    }

    void attributeChange_data()
    {
        QTest::addColumn<bool>("readOnlyBefore");
        QTest::addColumn<bool>("hiddenBefore");
        QTest::addColumn<bool>("readOnlyAfter");
        QTest::addColumn<bool>("hiddenAfter");
        QTest::newRow("untick read-only") << true << false << false << false;
        QTest::newRow("tick read-only") << false << false << true << false;
        QTest::newRow("tick hidden") << false << false << false << true;
        QTest::newRow("untick hidden, keep read-only") << true << true << true << false;
    }
    void attributeChange()
    {
        QFETCH(bool, readOnlyBefore);
        QFETCH(bool, hiddenBefore);
        QFETCH(bool, readOnlyAfter);
        QFETCH(bool, hiddenAfter);
        // `TestEnv` maps the drive-letter path to a host file, which `hostOf` returns for the
        // permission calls.
        TestEnv env;
        const QString file = QStringLiteral("C:\\Data\\arkiv.txt");
        TestEnv::writeFile(file, "indhold");
        // Execute bits stand for the attributes that must survive the change.
        QFile::setPermissions(QFile::decodeName(env.hostOf(file)),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup);
        // The file's actual attributes are set first, and the checkboxes are then set to match
        // them.
        platform::setReadOnly(file, readOnlyBefore);
        platform::setHidden(file, hiddenBefore);

        Tfilinfoform d;
        d.Filnavn = file;
        d.cbReadOnly->setChecked(readOnlyBefore);
        d.cbHidden->setChecked(hiddenBefore);
        // The apply action is turned off after the checkboxes are set to the file's state. The
        // changes that follow must turn it back on, which the next check on the button confirms.
        d.aAnvend->setEnabled(false);
        d.cbReadOnly->setChecked(readOnlyAfter);
        d.cbHidden->setChecked(hiddenAfter);
        QVERIFY(d.ApplyButton->isEnabled());
        // The driver expects no box, so a count of 0 means apply showed no message.
        DialogDriver driver;
        QTest::mouseClick(d.ApplyButton, Qt::LeftButton);
        QCOMPARE(driver.count(), 0);
        QCOMPARE(platform::isReadOnly(file), readOnlyAfter);
        QCOMPARE(platform::isHidden(file), hiddenAfter);
        QVERIFY(QFile::permissions(QFile::decodeName(env.hostOf(file))) & QFile::ExeGroup);
        QCOMPARE(TestEnv::readFile(file), QByteArray("indhold"));
        // After a successful apply, both the action and its button are disabled again.
        QVERIFY(!d.aAnvend->isEnabled());
        QVERIFY(!d.ApplyButton->isEnabled());
    }

    void applyAfterFileDeleted()
    {
        TestEnv env;
        Tfilinfoform d;
        // This file was never written, so it does not exist.
        d.Filnavn = QStringLiteral("C:\\borte.txt");
        d.cbHidden->setChecked(true);
        DialogDriver driver;
        // Applying to it shows no message and disables the action, and the file is still absent
        // afterwards.
        d.aAnvend->trigger();
        QCOMPARE(driver.count(), 0);
        QVERIFY(!d.aAnvend->isEnabled());
        QVERIFY(!platform::pathExists(d.Filnavn));
    }

    void applyFails()
    {
        TestEnv env;
        // A dot name is hidden by its name; that cannot be taken away by an attribute.
        const QString file = QStringLiteral("C:\\.profil");
        TestEnv::writeFile(file);
        Tfilinfoform d;
        Tinfform info;
        d.Filnavn = file;
        // Ticking and then unticking `cbHidden` counts as a change, so apply tries to clear the
        // hidden attribute.
        d.cbHidden->setChecked(true);
        d.cbHidden->setChecked(false);
        DialogDriver driver;
        // The one expected box is the error message, which the driver closes with OK.
        driver.expect().press(QStringLiteral("OK"));
        d.aAnvend->trigger();
        QCOMPARE(driver.count(), 1);
        QCOMPARE(
            driver.text(),
            QStringLiteral(
                "Der opstod en fejl.\nStien er muligvist invalid, eller der er muligvist ikke adgang til filen.\n"));
        QVERIFY(platform::pathExists(file));
        // The action is disabled even though the change failed, and the file still exists.
        QVERIFY(!d.aAnvend->isEnabled());
    }

    void widthButtons()
    {
        Tfilinfoform d;
        d.show();
        QVERIFY(!d.aSammenfold->isEnabled()); // 345 is not above 360
        QVERIFY(d.aUdfold->isEnabled());
        // Each expand adds 140 pixels: 345 becomes 485, then 625.
        d.aUdfold->trigger();
        QCOMPARE(d.width(), 485);
        d.aUdfold->trigger();
        QCOMPARE(d.width(), 625);
        QVERIFY(d.aSammenfold->isEnabled());
        d.aSammenfold->trigger();
        // Collapsing returns to 350, not the starting 345, and leaves the height unchanged.
        QCOMPARE(d.width(), 350);
        QCOMPARE(d.height(), 349);
        // Expanding repeats until it is disabled: 350 + 11 × 140 = 1890 is below 1921, so one more
        // step is taken to 2030. A single collapse then goes straight back to 350.
        while (d.aUdfold->isEnabled())
            d.aUdfold->trigger();
        QCOMPARE(d.width(), 350 + 12 * 140); // the first width not below 1921
        d.aSammenfold->trigger();
        QCOMPARE(d.width(), 350);
    }

    void helpAndHints()
    {
        Tfilinfoform d;
        QStringList help, hints;
        // The help callback receives the page's help file and title, and both are joined with a
        // bar into one entry per page.
        d.onInfoHelp = [&](const QString &side, const QString &titel) { help << side + QLatin1Char('|') + titel; };
        d.onHint = [&](const QString &hint) { hints << hint; };
        for (int side : {0, 1, 2}) {
            d.setSide(side);
            d.ButtonInfo->click();
        }
        QCOMPARE(help,
                 (QStringList{"Fil egenskaber.html|Fil", "Drev egenskaber.html|Drev", "Mappe egenskaber.html|Mappe"}));
        // A status-tip event sent to the close button passes its tip text to `onHint`.
        QStatusTipEvent tip(d.Button2->statusTip());
        QApplication::sendEvent(d.Button2, &tip);
        QCOMPARE(hints, QStringList{QStringLiteral("Luk egenskabsboksen")});
    }
};

QTEST_MAIN(TestFileInfoDialog)
#include "tst_filinfo.moc"

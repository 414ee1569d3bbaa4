// Start-up: the folder layout of a new and a returning user, the main window's caption
// and paths, and an installation that lacks its default folders.
#include "app/MAIN.h"
#include "app/startup.h"
#include "dialogs/infUnit.h"
#include "dialogs/progress.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/pathmap.h"
#include "rules/folderlayout.h"
#include "testenv.h"
#include "tools/url1.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace platform;

// Each test builds its own TestEnv, so every user folder, installation and link seen here starts
// from that test's own layout.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:

    // makeFolderLayout copies the installation's Dos and Egenskaber into the user's folder on the
    // first run, nested subfolders included, and makes four empty folders; a second run for the
    // same user copies nothing, even for files the user deleted or the installation gained.
    void firstAndSecondRunOfANewUser()
    {
        TestEnv env;
        env.useOwnInstallation();
        QDir install(QFile::decodeName(env.installProgram()));
        QVERIFY(install.mkpath("Egenskaber/Under"));
        QFile nested(install.filePath("Egenskaber/Under/indstilling.txt"));
        // "1\r\n" is three bytes, so a write count of 3 proves the whole setting landed in the
        // nested installation folder.
        QVERIFY(nested.open(QIODevice::WriteOnly) && nested.write("1\r\n") == 3);
        nested.close();
        prepareUserLayout({});

        FolderLayout l;
        // An empty string means success; on failure makeFolderLayout returns the message to show,
        // as the missing-folder test checks.
        QCOMPARE(makeFolderLayout("ole", l), QString());
        QVERIFY(fileExists("C:\\Vedrolin\\ole\\Dos\\ls.txt"));
        QVERIFY(fileExists("C:\\Vedrolin\\ole\\Egenskaber\\favoritmapper.txt"));
        QCOMPARE(TestEnv::readFile("C:\\Vedrolin\\ole\\Egenskaber\\Under\\indstilling.txt"), QByteArray("1\r\n"));
        QVERIFY(!fileExists("C:\\Vedrolin\\ole\\Egenskaber\\MainEgenskaber.txt"));
        // listFolder must succeed, so each folder exists, and must return nothing, so it is empty;
        // QVERIFY2 names the folder that failed.
        for (const char *empty : {"Noter", "Mappestrukturer", "Kalender", "Notater"}) {
            QList<EntryInfo> entries;
            QVERIFY2(listFolder(QStringLiteral("C:\\Vedrolin\\ole\\") + empty, entries), empty);
            QVERIFY2(entries.isEmpty(), empty);
        }
        // Nothing of the temporary copy is left beside the user's folders.
        QList<EntryInfo> userFolder;
        QVERIFY(listFolder("C:\\Vedrolin\\ole", userFolder));
        // Six entries are Dos, Egenskaber and the four empty folders; a seventh would be something
        // left over from copying.
        QCOMPARE(userFolder.size(), 6);

        // The user edits a setting; the installation's defaults change: nothing is copied again.
        TestEnv::writeFile("C:\\Vedrolin\\ole\\Egenskaber\\favoritmapper.txt", "Mit\r\nC:\\Mit\r\n");
        // Deleting a copied file tests that the second run does not restore it.
        QVERIFY(deleteFile("C:\\Vedrolin\\ole\\Dos\\ls.txt") == FsResult::Ok);
        QFile changed(install.filePath("Egenskaber/ny.txt"));
        QVERIFY(changed.open(QIODevice::WriteOnly));
        changed.close();
        // The user folder now exists, so the new ny.txt in the installation must not reach it and
        // the edited favourites must stay.
        QCOMPARE(makeFolderLayout("ole", l), QString());
        QCOMPARE(TestEnv::readFile("C:\\Vedrolin\\ole\\Egenskaber\\favoritmapper.txt"),
                 QByteArray("Mit\r\nC:\\Mit\r\n"));
        QVERIFY(!fileExists("C:\\Vedrolin\\ole\\Egenskaber\\ny.txt"));
        QVERIFY(!fileExists("C:\\Vedrolin\\ole\\Dos\\ls.txt"));
    }

    // The messages separate their lines with a bare \r.
    void missingInstallationFoldersEndInAMessage_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("message");
        QTest::newRow("Dos")
            << "Dos"
            << "Vedrolin kan ikke starte, fordi mappen C:\\Vedrolin\\Program\\Dos mangler i installationen.\r"
               "Installér Vedrolin igen.";
        QTest::newRow("Egenskaber")
            << "Egenskaber"
            << "Vedrolin kan ikke starte, fordi mappen C:\\Vedrolin\\Program\\Egenskaber mangler i "
               "installationen.\rInstallér Vedrolin igen.";
    }
    void missingInstallationFoldersEndInAMessage()
    {
        QFETCH(QString, missing);
        QFETCH(QString, message);
        TestEnv env;
        env.useOwnInstallation();
        // Only the installation loses the folder; the user folder does not exist yet, so the first
        // call must fail with the message for that row.
        QVERIFY(QDir(QFile::decodeName(env.installProgram()) + "/" + missing).removeRecursively());
        prepareUserLayout({});
        FolderLayout l;
        QCOMPARE(makeFolderLayout("ole", l), message);
        // A user who already has the folder is not stopped by the installation's loss.
        QVERIFY(createFolders("C:\\Vedrolin\\ole\\" + missing) == FsResult::Ok);
        // The same call succeeds once the user holds the folder, so the check looks at the user's
        // copy before the installation's.
        QCOMPARE(makeFolderLayout("ole", l), QString());
    }

    // prepareUserLayout turns the "Desktop" entry into a symlink to the given host folder, and
    // C:\Vedrolin\Program into a link to the installation.
    void userLayoutLinksToRealFolders()
    {
        TestEnv env;
        QTemporaryDir home;
        QDir(home.path()).mkpath("Skrivebord");
        prepareUserLayout({{"Desktop", QFile::encodeName(home.path() + "/Skrivebord")}});
        QCOMPARE(QFileInfo(QFile::decodeName(toHost("C:\\Users\\ole\\Desktop"))).symLinkTarget(),
                 home.path() + "/Skrivebord");
        QVERIFY(folderExists("C:\\Users\\ole\\Favorites"));
        QVERIFY(folderExists("C:\\Users\\Public\\Music"));
        QVERIFY(folderExists("C:\\Vedrolin\\Program\\Dos"));
        QCOMPARE(QFileInfo(QFile::decodeName(toHost("C:\\Vedrolin\\Program"))).symLinkTarget(),
                 QFileInfo(QFile::decodeName(env.installProgram())).absoluteFilePath());
        // Run again: what exists is kept as it is.
        TestEnv::writeFile("C:\\Users\\ole\\Favorites\\mærke.txt");
        // The second call names a nonexistent target; the existing Desktop link and the file in
        // Favorites must survive it unchanged.
        prepareUserLayout({{"Desktop", "/et/andet/sted"}});
        QCOMPARE(QFileInfo(QFile::decodeName(toHost("C:\\Users\\ole\\Desktop"))).symLinkTarget(),
                 home.path() + "/Skrivebord");
        QVERIFY(fileExists("C:\\Users\\ole\\Favorites\\mærke.txt"));
    }

    void mainWindowStartsAndStops()
    {
        // The user name given to TestEnv shows up in the window title and in BrugerMappe.
        TestEnv env("karen");
        prepareUserLayout({});
        {
            Tmainform main;
            QCOMPARE(main.startError(), QString());
            QCOMPARE(main.windowTitle(), QStringLiteral("Vedrolin: karen"));
            QCOMPARE(main.BrugerMappe, QStringLiteral("C:\\Vedrolin\\karen"));
            QCOMPARE(main.ProgramNo, -1);
            QCOMPARE(main.DatoerCaption, QStringLiteral("Datoer"));
            // opstart is true while the window is built and show() clears it.
            QVERIFY(main.opstart);
            QCOMPARE(main.controls().LukProgram->shortcut(), QKeySequence("Ctrl+Q"));
            QCOMPARE(main.controls().LukProgram->statusTip(), QStringLiteral("Lukker programmet: Ctrl+Q"));
            createDialogSingletons(&main);
            QVERIFY(Tdeleteform::instance() && Tinfform::instance() && Turlform1::instance());
            main.show();
            QVERIFY(!main.opstart);
            main.close();
        }
        // The singletons were created with main as argument; once main's scope ends,
        // Tinfform::instance() must be null again.
        QVERIFY(Tinfform::instance() == nullptr);
        QVERIFY(folderExists("C:\\Vedrolin\\karen\\Egenskaber"));
    }

    void unknownUserNameFallsBack()
    {
        // With an empty user name getBrugernavn falls back to the fixed name "Brugernavn".
        TestEnv env("");
        QCOMPARE(getBrugernavn(), QStringLiteral("Brugernavn"));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

// The engine's shared helpers and known folders.
#include "engine/engineerror.h"
#include "engine/helpers.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "testenv.h"
#include "trees/Handlinger.h"

#include <QtTest>

using platform::DriveType;

// Each private slot is one Qt Test case, and each slot ending in _data supplies the rows for the
// slot of the same name without that suffix.
class TestHelpers : public QObject
{
    Q_OBJECT
private slots:
    void fileKinds()
    {
        // The extension checks ignore case but need the leading dot, so "jpg" fails; ".jpeg" and
        // ".htm" fail too, so only the exact extensions on each list count.
        QVERIFY(TMapper::erDetEnBilledfil(".JPG"));
        QVERIFY(TMapper::erDetEnBilledfil(".gif"));
        QVERIFY(!TMapper::erDetEnBilledfil(".jpeg"));
        QVERIFY(!TMapper::erDetEnBilledfil("jpg"));
        QVERIFY(TMapper::erDetEnTekstfil(".HTML"));
        QVERIFY(TMapper::erDetEnTekstfil(".ps1"));
        QVERIFY(!TMapper::erDetEnTekstfil(".htm"));
    }

    void pathPieces_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("withSeparator");
        // A bare root keeps its drive as the last piece, and a drive without a separator gets one
        // from MedSkilletegn.
        QTest::newRow("root") << "C:\\"
                              << "C:"
                              << "C:\\";
        QTest::newRow("drive") << "D:"
                               << "D:"
                               << "D:\\";
        // A trailing separator leaves an empty last piece, and MedSkilletegn adds no second
        // separator.
        QTest::newRow("trailing") << "C:\\Data\\"
                                  << ""
                                  << "C:\\Data\\";
        QTest::newRow("folder") << "C:\\Data\\Bilag"
                                << "Bilag"
                                << "C:\\Data\\Bilag\\";
        QTest::newRow("user") << "C:\\Users\\Ole"
                              << "Ole"
                              << "C:\\Users\\Ole\\";
    }
    void pathPieces()
    {
        QFETCH(QString, path);
        QFETCH(QString, last);
        QFETCH(QString, withSeparator);
        QCOMPARE(getLastDirectory(path), last);
        QCOMPARE(MedSkilletegn(path), withSeparator);
    }

    void sizeTexts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("kort");
        QTest::addColumn<QString>("cifre");
        // tekst is kort followed by the full count in parentheses. kort changes unit only at 1024
        // bytes, so 1023 stays in bytes. cifre changes unit at 1000, so 1000/1024 gives 0,98 KB
        // and 1023 rounds to 1,00 KB.
        QTest::newRow("0") << qint64(0) << "0 bytes (0 bytes)"
                           << "0 bytes"
                           << "0 bytes";
        QTest::newRow("999") << qint64(999) << "999 bytes (999 bytes)"
                             << "999 bytes"
                             << "999 bytes";
        QTest::newRow("1000") << qint64(1000) << "1.000 bytes (1.000 bytes)"
                              << "1.000 bytes"
                              << "0,98 KB";
        QTest::newRow("1023") << qint64(1023) << "1.023 bytes (1.023 bytes)"
                              << "1.023 bytes"
                              << "1,00 KB";
        QTest::newRow("1536") << qint64(1536) << "1,50 KB (1.536 bytes)"
                              << "1,50 KB"
                              << "1,50 KB";
        // 1000000/1024 = 976,5625, so kort shows 976,56 KB. cifre already moves up at that size:
        // 1000000/1048576 gives 0,95 MB.
        QTest::newRow("1e6") << qint64(1000000) << "976,56 KB (1.000.000 bytes)"
                             << "976,56 KB"
                             << "0,95 MB";
        QTest::newRow("999999999") << qint64(999999999) << "953,67 MB (999.999.999 bytes)"
                                   << "953,67 MB"
                                   << "953,67 MB";
        QTest::newRow("5 GiB") << qint64(5) * 1024 * 1024 * 1024 << "5,00 GB (5.368.709.120 bytes)"
                               << "5,00 GB"
                               << "5,00 GB";
        // The rows show cifre stopping at GB: 2 TiB is 2048 GB, written with a thousands dot,
        // while kort moves on to TB.
        QTest::newRow("2 TiB") << qint64(2) * 1024 * 1024 * 1024 * 1024 << "2,00 TB (2.199.023.255.552 bytes)"
                               << "2,00 TB"
                               << "2.048,00 GB";
    }
    void sizeTexts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, tekst);
        QFETCH(QString, kort);
        QFETCH(QString, cifre);
        // The expected strings use comma decimals and dot thousands, so every call must run while
        // env is alive.
        TestEnv env; // Danish locale
        QCOMPARE(SizeTekst(bytes), tekst);
        QCOMPARE(SizeKort(bytes), kort);
        QCOMPARE(SizeCifre(bytes), cifre);
    }

    void drives()
    {
        TestEnv env;
        // Drives C and D come from TestEnv itself, since they are read here without being added.
        env.addDrive('E', DriveType::CdRom, "Film");
        env.addDrive('N', DriveType::Remote, "Net");
        // The drive kinds map to codes: the default C gives 2, CdRom gives 3 and Remote gives 5.
        // An unknown letter and an empty path both give 0.
        QCOMPARE(getDrevType("C:\\"), 2);
        QCOMPARE(getDrevType("E:\\"), 3);
        QCOMPARE(getDrevType("N:\\"), 5);
        QCOMPARE(getDrevType("Q:\\"), 0);
        QCOMPARE(getDrevType(""), 0);
        QCOMPARE(getVolumeNavn("D"), QStringLiteral("Data"));
        QCOMPARE(getVolumeNavn("E"), QString()); // no disc
        QCOMPARE(getVolumeNavn("Q"), QString());
    }

    void knownFolders()
    {
        TestEnv env;
        THandlinger engine;
        // Before any user layout exists, the desktop and common video lookups throw EngineError
        // with a Danish message. The download and all-users lookups fall back to the drive root
        // "C:".
        QVERIFY_THROWS_EXCEPTION(EngineError, engine.GetMyDesktop());
        try {
            engine.GetCommonVideo();
            QFAIL("no error");
        } catch (const EngineError &e) {
            QCOMPARE(e.message(), QStringLiteral("Kunne ikke finde videomappen for alle brugere."));
        }
        QCOMPARE(engine.GetMyDownLoad("ole"), QStringLiteral("C:"));
        QCOMPARE(engine.GetAllUsers(), QStringLiteral("C:"));
        // Once prepareUserLayout has run, the lookups return full paths. The download lookup is
        // checked only after createFolders has made its folder.
        platform::prepareUserLayout({});
        QCOMPARE(engine.GetMyDesktop(), QStringLiteral("C:\\Users\\ole\\Desktop"));
        QCOMPARE(engine.GetCommonVideo(), QStringLiteral("C:\\Users\\Public\\Videos"));
        QCOMPARE(engine.GetAllUsers(), QStringLiteral("C:\\Users\\Public")); // as the disk spells it
        platform::createFolders("C:\\Users\\ole\\Downloads");
        QCOMPARE(engine.GetMyDownLoad("ole"), QStringLiteral("C:\\Users\\ole\\Downloads"));
    }
};

// QTEST_MAIN provides main, which runs the slots in order. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestHelpers)
#include "tst_helpers.moc"

// An explorer window with USB sticks as shops sell them: exFAT and FAT32 volumes mounted
// through FUSE (exfat-fuse, fusefat). Names the stick refuses, names written otherwise for
// it, and a stick unmounted while it is shown. Needs root and /dev/fuse; without them the
// test fails and says why.
#include "childprocess.h"
#include "dialogdriver.h"
#include "dialogs/progress.h"
#include "engine/enginehost.h"
#include "explorer/win.h"
#include "explorerfixture.h"
#include "fusevolumes.h"
#include "platform/files.h"

#include <QDir>
#include <QLabel>
#include <QtTest>

namespace {

struct Fixture : ExplorerFixture
{
    explicit Fixture(const FuseVolumes &volumes)
        : ExplorerFixture({QStringLiteral("C:\\Kilde\\Under"), QStringLiteral("C:\\Data")})
    {
        volumes.install(env);
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\Under\\inde.txt"), "inde");
        FuseVolumes::writeRefusedNames(env.hostOf(QStringLiteral("C:\\Kilde")));
        TestEnv::writeFile(QStringLiteral("C:\\Data\\a\u2236b.txt"), "ab"); // a:b.txt on the disk
        TestEnv::writeFile(QStringLiteral("C:\\Data\\ok.txt"), "ok");
    }
    // The name that is not UTF-8 is one QTemporaryDir cannot remove.
    ~Fixture() { runChild(QStringLiteral("rm"), {QStringLiteral("-rf"), env.root() + QStringLiteral("/C")}); }

    // Puts the source folder and the two loose files on the copy lists and pastes them
    // into the root of the drive, with the folder tree active.
    void paste(Twinform *w, const QString &root, bool cut)
    {
        w->WMDropFiles({QStringLiteral("C:\\Kilde"), QStringLiteral("C:\\Data\\a\u2236b.txt"),
                        QStringLiteral("C:\\Data\\ok.txt")});
        w->funkX->SetAktiveStruktur(1);
        w->funkX->udfoldStruktur1(root, false);
        host->settings.values.DelAfterPasteCheck = cut;
        w->PasteExecute();
    }
};

QTreeWidgetItem *driveNode(Twinform *w, const QString &drive)
{
    QTreeWidget *tree = w->controls().MappeStruktur;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (recordOf(tree->topLevelItem(i)).mappe == drive)
            return tree->topLevelItem(i);
    return nullptr;
}

} // namespace

class TestUsbStick : public QObject
{
    Q_OBJECT

    FuseVolumes m_volumes;

private slots:
    void cleanupTestCase() { m_volumes.unmountAll(); }
    void init()
    {
        const QString failure = m_volumes.readyForTest();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // FAT through fusefat holds no name outside ASCII, not even as the user sees it: a cut
    // goes on past every such name, everything else arrives, the refused ones are named
    // with the reason, and the sources of what did not arrive stay.
    void cutOntoFatGoesPastRefusedNames()
    {
        Fixture f(m_volumes);
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\hvor\u0294\\a.txt"),
                           QByteArray(3000, 'a')); // a folder refused whole
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\hvor\u0294\\b.txt"), "b");
        Twinform *w = f.open();
        const QStringList shown = FuseVolumes::names(QStringLiteral("C:\\Kilde"));
        Tprogressform progress(f.host.get());
        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        f.paste(w, QStringLiteral("F:\\"), true);
        QVERIFY(d.allAnswered());
        QCOMPARE(progress.LabelProcent->text(), QStringLiteral("100%")); // what was refused counts as handled

        QCOMPARE(FuseVolumes::names(QStringLiteral("F:\\")), (QStringList{"Kilde", "ok.txt"}));
        QCOMPARE(FuseVolumes::names(QStringLiteral("F:\\Kilde")), (QStringList{"Under", "normal.txt"}));
        QCOMPARE(TestEnv::readFile(QStringLiteral("F:\\Kilde\\Under\\inde.txt")), QByteArray("inde"));
        QCOMPARE(TestEnv::readFile(QStringLiteral("F:\\ok.txt")), QByteArray("ok"));

        QStringList refused;
        for (const QString &n : shown)
            if (n != QLatin1String("normal.txt") && n != QLatin1String("Under"))
                refused << QStringLiteral("C:\\Kilde\\") + n;
        refused << QStringLiteral("C:\\Data\\a\u2236b.txt");
        QCOMPARE(refused.size(), FuseVolumes::refusedNames.size() + 2);
        QStringList told = d.text().split(QLatin1Char('\n'));
        QCOMPARE(told.takeFirst(), QStringLiteral("Disse elementer blev ikke kopieret til: "));
        QCOMPARE(told.takeFirst(), QStringLiteral("F:"));
        QCOMPARE(told.takeLast(), QStringLiteral("Drevet tillader ikke navnene."));
        told.sort();
        refused.sort();
        QCOMPARE(told, refused);
        QCOMPARE(f.host->status,
                 QStringLiteral("Der blev kopieret til destinationen, men ikke alt: 11 elementer blev ikke "
                                "kopieret: drevet tillader ikke navnene."));

        // The cut took what arrived whole only.
        QVERIFY(!platform::pathExists(QStringLiteral("C:\\Data\\ok.txt")));
        QCOMPARE(FuseVolumes::names(QStringLiteral("C:\\Kilde")), shown);
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Data\\a\u2236b.txt")), QByteArray("ab"));
    }

    // A file over 4 GiB cannot be on FAT32: it is refused before anything is written (a
    // sparse source, so the test costs no disk), and the rest of the paste arrives.
    void fileTooLargeForFat()
    {
        Fixture f(m_volumes);
        TestEnv::writeFile(QStringLiteral("C:\\Stor\\lille.txt"), "lille");
        TestEnv::writeFile(QStringLiteral("C:\\Stor\\fem.bin"), "");
        QVERIFY(QFile::resize(QFile::decodeName(f.env.hostOf(QStringLiteral("C:\\Stor\\fem.bin"))),
                              5LL * 1024 * 1024 * 1024));
        Twinform *w = f.open();
        w->WMDropFiles({QStringLiteral("C:\\Stor")});
        w->funkX->SetAktiveStruktur(1);
        w->funkX->udfoldStruktur1(QStringLiteral("F:\\"), false);
        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        w->PasteExecute();
        QCOMPARE(d.text(), QStringLiteral("Disse elementer blev ikke kopieret til: \nF:\nC:\\Stor\\fem.bin\n"
                                          "Filen er for stor til drevets filsystem."));
        QCOMPARE(f.host->status, QStringLiteral("Der blev kopieret til destinationen, men ikke alt: 1 fil blev ikke "
                                                "kopieret: den er for stor til drevets filsystem."));
        QCOMPARE(FuseVolumes::names(QStringLiteral("F:\\Stor")), QStringList{"lille.txt"});
    }

    // exFAT holds every name as the user sees it: all arrives, and the status line counts
    // the names written otherwise, which are kept for the copy-lists window.
    void pasteOntoExfatCountsChangedNames()
    {
        Fixture f(m_volumes);
        Twinform *w = f.open();
        DialogDriver d;
        f.paste(w, QStringLiteral("E:\\"), false);
        QCOMPARE(d.count(), 0);
        QCOMPARE(f.host->status,
                 QStringLiteral("Der blev kopieret til destinationen. 10 navne blev ændret for drevet."));
        QCOMPARE(FuseVolumes::names(QStringLiteral("E:\\")), (QStringList{"Kilde", "a\u2236b.txt", "ok.txt"}));
        QCOMPARE(FuseVolumes::names(QStringLiteral("E:\\Kilde")).size(), FuseVolumes::refusedNames.size() + 2);
        const QStringList changed = engineEvents().lastNamesChanged;
        QCOMPARE(changed.size(), 10);
        QVERIFY(changed.contains(QStringLiteral("punktum. \u2192 E:\\Kilde\\punktum\u2024")));
        QVERIFY(changed.contains(QStringLiteral("hvad?.txt \u2192 E:\\Kilde\\hvad\u0294.txt")));
        QVERIFY(changed.contains(QStringLiteral("a:b.txt \u2192 E:\\a\u2236b.txt")));
    }

    // A stick unmounted while it is shown: at once not ready under its label, its folders
    // gone from the tree, and nothing written where its volume was; a paste there says the
    // drive is gone. Mounted again, it is ready again.
    void unmountedWhileShown()
    {
        Fixture f(m_volumes);
        TestEnv::writeFile(QStringLiteral("E:\\Mappe\\a.txt"), "a");
        Twinform *w = f.open();
        w->funkX->udfoldStruktur1(QStringLiteral("E:\\Mappe"), false);
        QVERIFY(driveNode(w, QStringLiteral("E:")));
        QCOMPARE(driveNode(w, QStringLiteral("E:"))->text(0), QStringLiteral("EXSTICK (E:)"));
        QVERIFY(driveNode(w, QStringLiteral("E:"))->childCount() > 0);

        const auto mountedAgain = qScopeGuard([this] { m_volumes.remountExfat(); });
        QCOMPARE(FuseVolumes::unmount(m_volumes.exfat), QString());
        QTRY_COMPARE(driveNode(w, QStringLiteral("E:"))->text(0), QStringLiteral("EXSTICK (E:) TOM"));
        QTreeWidgetItem *e = driveNode(w, QStringLiteral("E:"));
        QVERIFY(e->isDisabled());
        QCOMPARE(e->childCount(), 0);
        QCOMPARE(w->funkX->DirMappe(), QStringLiteral("E:"));

        // No writes: the mount folder belongs to the disk below now, and what lies there is
        // neither removed nor changed.
        QCOMPARE(platform::createFolder(QStringLiteral("E:\\Ny")), platform::FsResult::NotFound);
        {
            QFile below(QFile::decodeName(m_volumes.exfat + "/under.txt"));
            QVERIFY(below.open(QIODevice::WriteOnly));
        }
        const auto belowGone =
            qScopeGuard([this] { QFile::remove(QFile::decodeName(m_volumes.exfat + "/under.txt")); });
        for (const auto &change : QList<std::function<platform::FsResult()>>{
                 [] { return platform::deleteFile(QStringLiteral("E:\\under.txt")); },
                 [] { return platform::moveToTrash(QStringLiteral("E:\\under.txt")); },
                 [] { return platform::moveEntry(QStringLiteral("E:\\under.txt"), QStringLiteral("C:\\Data\\u.txt")); },
                 [] { return platform::setHidden(QStringLiteral("E:\\under.txt"), true); }})
            QCOMPARE(change(), platform::FsResult::NotFound);
        QVERIFY(QFile::exists(QFile::decodeName(m_volumes.exfat + "/under.txt")));
        QFile::remove(QFile::decodeName(m_volumes.exfat + "/under.txt"));
        w->WMDropFiles({QStringLiteral("C:\\Data\\ok.txt")});
        w->funkX->SetAktiveStruktur(1);
        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        w->PasteExecute();
        QVERIFY(d.allAnswered());
        QVERIFY2(d.text().endsWith(QStringLiteral("\nDrevet er ikke tilgængeligt længere.")), qPrintable(d.text()));
        QCOMPARE(f.host->status, QStringLiteral("Processen blev afbrudt, da der opstod en fejl."));
        QCOMPARE(
            QDir(QFile::decodeName(m_volumes.exfat)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
        QVERIFY(platform::fileExists(QStringLiteral("C:\\Data\\ok.txt")));

        // A tree built now shows it the same way.
        w->funkX->makeStruktur1();
        QCOMPARE(driveNode(w, QStringLiteral("E:"))->text(0), QStringLiteral("EXSTICK (E:) TOM"));
        QVERIFY(driveNode(w, QStringLiteral("E:"))->isDisabled());

        QCOMPARE(m_volumes.remountExfat(), QString());
        QTRY_COMPARE(driveNode(w, QStringLiteral("E:"))->text(0), QStringLiteral("EXSTICK (E:)"));
        QVERIFY(!driveNode(w, QStringLiteral("E:"))->isDisabled());
        QCOMPARE(TestEnv::readFile(QStringLiteral("E:\\Mappe\\a.txt")), QByteArray("a"));
    }
};

QTEST_MAIN(TestUsbStick)
#include "tst_usbstick.moc"

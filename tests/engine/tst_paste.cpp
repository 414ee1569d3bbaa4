// Paste of the copy lists into a folder: the conflict policies, the question per file,
// the new-copy names, folders into themselves, Stop, failures and special files.
#include "childprocess.h"
#include "dialogdriver.h"
#include "enginefixture.h"

#include "dialogs/Spm_Eksisterer.h"
#include "dialogs/Spm_Kopiering.h"
#include "dialogs/infUnit.h"
#include "dialogs/progress.h"
#include "engine/enginehost.h"
#include "engine/engineui.h"
#include "platform/files.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The dialogs a paste shows, made here as the one instance of each, so that a test reads
// what they showed after they closed.
struct Fixture : EngineFixture
{
    Tinfform infoDialog{&window};
    Tprogressform progress{&window};
    TExistsForm existsDialog{&window};
    Tkopieringsform questionDialog{&window};

    static QByteArray read(const QString &p) { return TestEnv::readFile(p); }

    // "Stop" as the user presses it: on the window thread, also when asked from the copy,
    // which runs on a worker.
    void pressStop()
    {
        QPushButton *stop = progress.stopButton;
        // By the slot's name: a functor's slot object is made on the worker and read on the
        // window thread, an order only Qt's event queue keeps, unseen by the thread sanitizer.
        QMetaObject::invokeMethod(stop, "click",
                                  QThread::currentThread() == stop->thread() ? Qt::DirectConnection
                                                                             : Qt::BlockingQueuedConnection);
    }
};

const QString copyError = QStringLiteral(
    "Der opstod en fejl. Filen: \n%1\nblev ikke kopieret til: \n%2\nMåske mangler der rettigheder dertil.");

} // namespace

class TestPaste : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark)); }

    // Three files, each of which exists at the destination, under the three fixed policies.
    void policies_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<QByteArray>("indhold"); // content of D:\Mål\a.txt afterwards
        QTest::addColumn<QStringList>("kopier"); // further files in D:\Mål
        QTest::addColumn<QString>("info");
        QTest::newRow("Overskriv ikke") << 0 << QByteArray("gammel") << QStringList()
                                        << "3 filer blev ikke overskrevede.";
        QTest::newRow("Overskriv") << 1 << QByteArray("ny") << QStringList() << "";
        QTest::newRow("Opret kopi") << 2 << QByteArray("gammel")
                                    << QStringList{"a Kopi (1).txt", "b Kopi (1).txt", "c Kopi (1).txt"} << "";
    }
    void policies()
    {
        QFETCH(int, policy);
        QFETCH(QByteArray, indhold);
        QFETCH(QStringList, kopier);
        QFETCH(QString, info);
        Fixture f;
        f.policy = policy;
        for (const char *n : {"a.txt", "b.txt", "c.txt"}) {
            TestEnv::writeFile(QStringLiteral("C:\\Kilde\\") + QLatin1String(n), "ny");
            TestEnv::writeFile(QStringLiteral("D:\\Mål\\") + QLatin1String(n), "gammel");
            f.list(QStringLiteral("C:\\Kilde\\") + QLatin1String(n));
        }
        QVERIFY(f.paste(QStringLiteral("D:\\Mål")));
        QCOMPARE(Fixture::read(QStringLiteral("D:\\Mål\\a.txt")), indhold);
        for (const QString &k : kopier)
            QCOMPARE(Fixture::read(QStringLiteral("D:\\Mål\\") + k), QByteArray("ny"));
        QCOMPARE(f.progress.infoLabel->text(), info);
        QCOMPARE(f.progress.LabelProcent->text(), QStringLiteral("100%"));
        QCOMPARE(f.progress.pBarAll->value(), 100);
        QCOMPARE(f.progress.LabelResterende->text(), QStringLiteral("0 (0 bytes)"));
        QCOMPARE(f.engine.copyLists().incompleteSources.size(), policy == 0 ? 3 : 0);
    }

    // "Spørg": the answer holds for the rest of the paste; the next paste asks again with
    // the last answer preselected. "Spørg hver gang" without "Overskriv denne fil" skips.
    void askPolicy()
    {
        Fixture f;
        f.policy = 3;
        for (const char *n : {"a.txt", "b.txt", "c.txt"}) {
            TestEnv::writeFile(QStringLiteral("C:\\Kilde\\") + QLatin1String(n), "ny");
            TestEnv::writeFile(QStringLiteral("D:\\Mål\\") + QLatin1String(n), "gammel");
            f.list(QStringLiteral("C:\\Kilde\\") + QLatin1String(n));
        }
        {
            DialogDriver d;
            d.expect().choose(QStringLiteral("Overskriv alle")).press(QStringLiteral("OK"));
            QVERIFY(f.paste(QStringLiteral("D:\\Mål")));
            QCOMPARE(d.count(), 1);
            QCOMPARE(d.caption(), QStringLiteral("Bestem handling"));
            QCOMPARE(d.field(QStringLiteral("dirEdit")), QStringLiteral("D:\\Mål"));
            QCOMPARE(d.field(QStringLiteral("filEdit")), QStringLiteral("a.txt"));
            QVERIFY(d.allAnswered());
        }
        QCOMPARE(Fixture::read(QStringLiteral("D:\\Mål\\c.txt")), QByteArray("ny"));
        for (const char *n : {"a.txt", "b.txt", "c.txt"})
            TestEnv::writeFile(QStringLiteral("D:\\Mål\\") + QLatin1String(n), "gammel");
        {
            DialogDriver d;
            d.expect()
                .inspect([](QWidget *) { QCOMPARE(TExistsForm::instance()->resultIndex(), 1); })
                .choose(QStringLiteral("Spørg hver gang"))
                .inspect([](QWidget *) { QVERIFY(TExistsForm::instance()->checkOverskriv->isVisible()); })
                .choose(QStringLiteral("Opret kopier"))
                .inspect([](QWidget *) { QVERIFY(!TExistsForm::instance()->checkOverskriv->isVisible()); })
                .choose(QStringLiteral("Spørg hver gang"))
                .inspect([](QWidget *) { TExistsForm::instance()->checkOverskriv->setChecked(false); })
                .press(QStringLiteral("OK"));
            d.expect()
                .inspect([](QWidget *) { TExistsForm::instance()->checkOverskriv->setChecked(true); })
                .press(QStringLiteral("OK"));
            d.expect().closeBox(); // however the box is closed, its controls answer
            QVERIFY(f.paste(QStringLiteral("D:\\Mål")));
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(d.count(), 3);
            QVERIFY(d.allAnswered());
        }
        QCOMPARE(Fixture::read(QStringLiteral("D:\\Mål\\a.txt")), QByteArray("gammel"));
        QCOMPARE(Fixture::read(QStringLiteral("D:\\Mål\\b.txt")), QByteArray("ny"));
        QCOMPARE(Fixture::read(QStringLiteral("D:\\Mål\\c.txt")), QByteArray("ny"));
        QCOMPARE(f.engine.copyLists().ikkePastede, 1);
        QCOMPARE(f.progress.infoLabel->text(), QStringLiteral("1 fil blev ikke overskrevet."));
    }

    // An engine with no one to ask takes the confirmation as "Nej": nothing is pasted,
    // nothing is shown.
    void withoutDialogsNothingIsAgreed()
    {
        Fixture f;
        f.ask = 0; // "Spørg": Altid
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\a.txt"), "ny");
        f.list(QStringLiteral("C:\\Kilde\\a.txt"));
        f.engine.context().ui = nullptr;
        DialogDriver d;
        QVERIFY(!f.paste(QStringLiteral("D:\\")));
        QVERIFY(!platform::pathExists(QStringLiteral("D:\\a.txt")));
        QCOMPARE(d.count(), 0);
        QVERIFY(!f.progress.isVisible());
    }

    void newCopyName_data()
    {
        QTest::addColumn<QStringList>("findes");
        QTest::addColumn<QString>("navn");
        QTest::addColumn<QString>("ventet");
        QTest::newRow("fri") << QStringList() << "x.txt"
                             << "x.txt";
        QTest::newRow("taget") << QStringList{"rapport.txt"} << "rapport.txt"
                               << "rapport Kopi (1).txt";
        QTest::newRow("ingen dobbelt endelse")
            << QStringList{"rapport.txt", "rapport Kopi (1).txt"} << "rapport Kopi (1).txt"
            << "rapport Kopi (2).txt";
        QTest::newRow("kopi af kopi bliver originalen") << QStringList() << "x Kopi (1).txt"
                                                        << "x.txt";
        QTest::newRow("stort og småt") << QStringList{"Ny mappe.doc"} << "Ny mappe KOPI (3).doc"
                                       << "Ny mappe Kopi (1).doc";
        QTest::newRow("uden endelse") << QStringList{"Makefile"} << "Makefile"
                                      << "Makefile Kopi (1)";
        QTest::newRow("kun ordet") << QStringList{"Kopi x.txt"} << "Kopi x.txt"
                                   << "Kopi x Kopi (1).txt";
    }
    void newCopyName()
    {
        QFETCH(QStringList, findes);
        QFETCH(QString, navn);
        QFETCH(QString, ventet);
        TestEnv env;
        for (const QString &n : findes)
            TestEnv::writeFile(QStringLiteral("C:\\M\\") + n);
        TestEnv::makeFolders(QStringLiteral("C:\\M"));
        QCOMPARE(TKopierPaste::getNewCopyName(QStringLiteral("C:\\M\\") + navn, QStringLiteral("Kopi")),
                 QStringLiteral("C:\\M\\") + ventet);
    }

    // A folder is merged into an existing one; hidden files and links come along, a link
    // stays a link, and a link back up the tree cannot make the copy endless.
    void folderMergeKeepsLinksAsLinks()
    {
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\Fotos\\a.jpg"), "a");
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\Fotos\\.skjult"), "s");
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\Fotos\\Under\\b.jpg"), "b");
        QVERIFY(platform::createLink("..", QStringLiteral("C:\\Kilde\\Fotos\\Under\\op")) == platform::FsResult::Ok);
        TestEnv::writeFile(QStringLiteral("D:\\Mål\\Fotos\\gammel.jpg"), "g");
        f.list(QStringLiteral("C:\\Kilde\\Fotos"));
        QVERIFY(f.paste(QStringLiteral("D:\\Mål")));
        QCOMPARE(Fixture::read(QStringLiteral("D:\\Mål\\Fotos\\Under\\b.jpg")), QByteArray("b"));
        QCOMPARE(Fixture::read(QStringLiteral("D:\\Mål\\Fotos\\.skjult")), QByteArray("s"));
        QVERIFY(platform::fileExists(QStringLiteral("D:\\Mål\\Fotos\\gammel.jpg")));
        platform::EntryInfo e;
        QVERIFY(platform::entryInfo(QStringLiteral("D:\\Mål\\Fotos\\Under\\op"), e));
        QVERIFY(e.isLink);
        QCOMPARE(f.progress.kildeLabel->text(), QStringLiteral("Der kopieres 1 mappe:"));
        QCOMPARE(f.progress.listbox->item(0)->checkState(), Qt::Checked);
        QVERIFY(f.engine.copyLists().incompleteSources.isEmpty());
        // The link is counted as the one entry it is copied as.
        QCOMPARE(f.progress.LabelResterende->text(), QStringLiteral("0 (0 bytes)"));
    }

    // Names that differ only in case are two entries on this volume: under every policy
    // each of them arrives (in a folder, as loose files, beside an existing twin), no
    // question is asked and nothing is reported as kept back.
    void caseTwinsAllArrive_data()
    {
        QTest::addColumn<int>("policy");
        QTest::newRow("Overskriv ikke") << 0;
        QTest::newRow("Overskriv") << 1;
        QTest::newRow("Opret kopi") << 2;
        QTest::newRow("Spørg") << 3;
    }
    void caseTwinsAllArrive()
    {
        QFETCH(int, policy);
        Fixture f;
        f.policy = policy;
        // Written on the host: a Windows path would find the first twin for the second.
        const QByteArray kilde = f.env.hostOf(QStringLiteral("C:\\")) + "/Kilde";
        const QList<QByteArray> navne{"linux/netfilter/xt_CONNMARK.h",
                                      "linux/netfilter/xt_connmark.h",
                                      "linux/Doc/index.html",
                                      "linux/doc/Index.html",
                                      "linux/doc/index.html",
                                      "A/faq.html",
                                      "B/FAQ.html",
                                      "A/README"};
        for (const QByteArray &n : navne) {
            QVERIFY(QDir().mkpath(QFile::decodeName(kilde + '/' + n.left(n.lastIndexOf('/')))));
            QFile fil(QFile::decodeName(kilde + '/' + n));
            QVERIFY(fil.open(QIODevice::WriteOnly) && fil.write(n) == n.size());
        }
        TestEnv::writeFile(QStringLiteral("D:\\Mål\\Readme"), "gammel");
        f.list(QStringLiteral("C:\\Kilde\\linux"));
        f.list(QStringLiteral("C:\\Kilde\\A\\faq.html"));
        f.list(QStringLiteral("C:\\Kilde\\B\\FAQ.html"));
        f.list(QStringLiteral("C:\\Kilde\\A\\README"));
        DialogDriver d;
        QVERIFY(f.paste(QStringLiteral("D:\\Mål")));
        QCOMPARE(d.count(), 0);
        for (const QByteArray &n : navne) {
            const QString ind =
                QString::fromUtf8(n.startsWith("linux") ? n : n.mid(n.indexOf('/') + 1)).replace('/', '\\');
            QCOMPARE(Fixture::read(QStringLiteral("D:\\Mål\\") + ind), n);
        }
        QCOMPARE(Fixture::read(QStringLiteral("D:\\Mål\\Readme")), QByteArray("gammel"));
        QCOMPARE(f.engine.notCopied(), QStringList());
        QVERIFY(f.engine.copyLists().incompleteSources.isEmpty());
        QCOMPARE(f.progress.infoLabel->text(), QString());
        QCOMPARE(QDir(QFile::decodeName(f.env.hostOf(QStringLiteral("D:\\Mål\\linux\\doc"))))
                     .entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"Index.html", "index.html"}));
    }

    // A pasted entry keeps its hidden attribute: the target folder's list names what was
    // hidden in the source and drops a stale line for what was not; a folder's own list goes
    // along inside it.
    void pasteKeepsTheHiddenAttribute()
    {
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\K\\skjult.txt"), "s");
        TestEnv::writeFile(QStringLiteral("C:\\K\\synlig.txt"), "v");
        TestEnv::writeFile(QStringLiteral("C:\\K\\Gemt\\inde.txt"), "i");
        TestEnv::writeFile(QStringLiteral("C:\\K\\Gemt\\.hidden"), "inde.txt\n");
        TestEnv::writeFile(QStringLiteral("C:\\K\\.hidden"), "skjult.txt\nGemt\n");
        TestEnv::writeFile(QStringLiteral("D:\\M\\.hidden"), "andet\nsynlig.txt\n");
        f.list(QStringLiteral("C:\\K\\Gemt"));
        f.list(QStringLiteral("C:\\K\\skjult.txt"));
        f.list(QStringLiteral("C:\\K\\synlig.txt"));
        DialogDriver d;
        QVERIFY(f.paste(QStringLiteral("D:\\M")));
        QCOMPARE(d.count(), 0);
        QVERIFY(platform::isHidden(QStringLiteral("D:\\M\\skjult.txt")));
        QVERIFY(platform::isHidden(QStringLiteral("D:\\M\\Gemt")));
        QVERIFY(platform::isHidden(QStringLiteral("D:\\M\\Gemt\\inde.txt")));
        QVERIFY(!platform::isHidden(QStringLiteral("D:\\M\\synlig.txt")));
        const QList<QByteArray> linjer = Fixture::read(QStringLiteral("D:\\M\\.hidden")).split('\n');
        QCOMPARE(QSet<QByteArray>(linjer.begin(), linjer.end()), (QSet<QByteArray>{"andet", "Gemt", "skjult.txt", ""}));
    }

    // A paste of a real system folder's copy gives what `cp -a` gives: every entry with its
    // content, permissions and modification time, links as links with their own time.
    void realFolderArrivesLikeCpA()
    {
        const QString system = QStringLiteral("/usr/include/linux");
        if (!QFileInfo(system).isDir())
            QSKIP("/usr/include/linux findes ikke på denne maskine");
        Fixture f;
        const QByteArray kilde = f.env.hostOf(QStringLiteral("C:\\")) + "/linux";
        QCOMPARE(runChild(QStringLiteral("cp"), {QStringLiteral("-a"), system, QFile::decodeName(kilde)}), 0);
        // A link of each kind with a time of its own, and a read-only folder.
        QVERIFY(::symlink("netfilter", (kilde + "/til-mappe").constData()) == 0);
        QVERIFY(::symlink("findes-ikke.h", (kilde + "/dinglende").constData()) == 0);
        const timespec gammel[2] = {{1000000000, 5}, {1000000000, 123456789}};
        QVERIFY(::utimensat(AT_FDCWD, (kilde + "/til-mappe").constData(), gammel, AT_SYMLINK_NOFOLLOW) == 0);
        QVERIFY(::mkdir((kilde + "/låst").constData(), 0555) == 0);
        QVERIFY(::utimensat(AT_FDCWD, (kilde + "/låst").constData(), gammel, 0) == 0);
        f.list(QStringLiteral("C:\\linux"));
        QVERIFY(f.paste(QStringLiteral("D:\\")));
        QCOMPARE(f.engine.notCopied(), QStringList());

        const QByteArray maal = f.env.hostOf(QStringLiteral("D:\\")) + "/linux";
        int antal = 0;
        QDirIterator it(QFile::decodeName(kilde), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        QStringList fejl;
        const auto linkTarget = [](const QByteArray &p) {
            char buf[4096];
            const ssize_t n = ::readlink(p.constData(), buf, sizeof buf);
            return n < 0 ? QByteArray() : QByteArray(buf, qsizetype(n));
        };
        const auto sammenlign = [&](const QByteArray &a, const QByteArray &b) {
            struct stat sa, sb;
            if (::lstat(a.constData(), &sa) != 0 || ::lstat(b.constData(), &sb) != 0) {
                fejl << QFile::decodeName(b) + QStringLiteral(" mangler");
                return;
            }
            // A folder's own size is the file system's business.
            if (sa.st_mode != sb.st_mode || (!S_ISDIR(sa.st_mode) && sa.st_size != sb.st_size)
                || sa.st_mtim.tv_sec != sb.st_mtim.tv_sec || sa.st_mtim.tv_nsec != sb.st_mtim.tv_nsec)
                fejl << QFile::decodeName(b) + QStringLiteral(" afviger i rettigheder, størrelse eller tid");
            if (S_ISLNK(sa.st_mode) && linkTarget(a) != linkTarget(b)) {
                fejl << QFile::decodeName(b) + QStringLiteral(" peger forkert");
            } else if (S_ISREG(sa.st_mode)) {
                QFile fa(QFile::decodeName(a)), fb(QFile::decodeName(b));
                if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.readAll() != fb.readAll())
                    fejl << QFile::decodeName(b) + QStringLiteral(" har andet indhold");
            }
        };
        while (it.hasNext()) {
            const QByteArray a = QFile::encodeName(it.next());
            sammenlign(a, maal + a.mid(kilde.size()));
            ++antal;
        }
        sammenlign(kilde, maal);
        QVERIFY(antal > 100);
        QVERIFY2(fejl.isEmpty(), qPrintable(fejl.join(QStringLiteral("; "))));
    }

    // "Opret kopi" may give a loose file another name; the paste checks that name and goes
    // on with the files after it.
    void copyNameIsWhatIsChecked()
    {
        Fixture f;
        f.policy = 2;
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\x Kopi (1).txt"), "x");
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\rapport.txt"), "r");
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\efter.txt"), "e");
        TestEnv::writeFile(QStringLiteral("D:\\Mål\\rapport.txt"), "gammel");
        for (const char *n : {"x Kopi (1).txt", "rapport.txt", "efter.txt"})
            f.list(QStringLiteral("C:\\Kilde\\") + QString::fromUtf8(n));
        DialogDriver d;
        QVERIFY(f.paste(QStringLiteral("D:\\Mål")));
        QCOMPARE(d.count(), 0);
        QCOMPARE(Fixture::read(QStringLiteral("D:\\Mål\\x.txt")), QByteArray("x"));
        QVERIFY(!platform::pathExists(QStringLiteral("D:\\Mål\\x Kopi (1).txt")));
        QCOMPARE(Fixture::read(QStringLiteral("D:\\Mål\\rapport.txt")), QByteArray("gammel"));
        QCOMPARE(Fixture::read(QStringLiteral("D:\\Mål\\rapport Kopi (1).txt")), QByteArray("r"));
        QCOMPARE(Fixture::read(QStringLiteral("D:\\Mål\\efter.txt")), QByteArray("e"));
    }

    // After "Stop" the box may stay open ("Luk progressbokse" off); the next paste starts
    // afresh all the same.
    void pasteAfterStopWithTheBoxOpen()
    {
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\a.bin"), QByteArray(1024 * 1024, 'a'));
        f.list(QStringLiteral("C:\\Kilde\\a.bin"));
        f.engine.context().copyFunction = [&](const QString &, const QString &,
                                              const std::function<platform::FsResult()> &kopi) {
            f.pressStop();
            return kopi();
        };
        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        QVERIFY(!f.paste(QStringLiteral("D:\\")));
        QVERIFY(f.progress.isVisible());
        QVERIFY(f.progress.FCancel);
        f.engine.context().copyFunction = [](const QString &, const QString &,
                                             const std::function<platform::FsResult()> &kopi) { return kopi(); };
        QVERIFY(f.paste(QStringLiteral("D:\\")));
        QCOMPARE(d.count(), 1);
        QCOMPARE(Fixture::read(QStringLiteral("D:\\a.bin")), QByteArray(1024 * 1024, 'a'));
    }

    // A folder is never pasted into itself, into its own subfolder or onto itself.
    void folderIntoItself_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::newRow("sig selv") << "C:\\Kilde";
        QTest::newRow("sin undermappe") << "C:\\Kilde\\Under";
        QTest::newRow("sin egen mappe") << "C:\\";
    }
    void folderIntoItself()
    {
        QFETCH(QString, destination);
        Fixture f;
        f.policy = 2;
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\Under\\a.txt"));
        f.list(QStringLiteral("C:\\Kilde"));
        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        QVERIFY(!f.paste(destination));
        QCOMPARE(d.text(),
                 QStringLiteral("Der mangler elementer til kopiering.\nKilde og destination er muligvist den samme."));
        QVERIFY(!platform::pathExists(QStringLiteral("C:\\Kilde\\Under\\Kilde")));
        QVERIFY(!platform::pathExists(QStringLiteral("C:\\Kilde\\Kilde")));
        QCOMPARE(f.engine.copyLists().incompleteSources, QStringList{QStringLiteral("C:\\Kilde")});
    }

    // A destination reached through a link into the source is found by its identity.
    void destinationInsideSourceThroughLink()
    {
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\Under\\a.txt"));
        QVERIFY(platform::createLink(f.env.hostOf(QStringLiteral("C:\\Kilde\\Under")), QStringLiteral("C:\\Genvej"))
                == platform::FsResult::Ok);
        f.list(QStringLiteral("C:\\Kilde"));
        QVERIFY(f.paste(QStringLiteral("C:\\Genvej")));
        QVERIFY(platform::fileExists(QStringLiteral("C:\\Kilde\\Under\\Kilde\\Under\\a.txt")));
        QVERIFY(!platform::pathExists(QStringLiteral("C:\\Kilde\\Under\\Kilde\\Under\\Kilde")));
        QCOMPARE(f.engine.copyLists().incompleteSources, QStringList{QStringLiteral("C:\\Kilde")});
    }

    // A file that cannot be copied inside a folder ends the paste with the copy error for
    // that file; nothing partial is left and the sources are untouched.
    void failureInsideFolder_data()
    {
        QTest::addColumn<int>("fejl");
        QTest::newRow("disken er fuld") << int(platform::FsResult::NoSpace);
        QTest::newRow("læsefejl") << int(platform::FsResult::IoError);
        QTest::newRow("kilden forsvandt") << -1;
    }
    void failureInsideFolder()
    {
        QFETCH(int, fejl);
        Fixture f;
        f.luk = true;
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\M\\a.txt"), "a");
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\M\\b.txt"), "b");
        f.list(QStringLiteral("C:\\Kilde\\M"));
        const QString offer = QStringLiteral("C:\\Kilde\\M\\b.txt");
        f.engine.context().copyFunction = [&](const QString &s, const QString &,
                                              const std::function<platform::FsResult()> &kopi) {
            if (s != offer)
                return kopi();
            if (fejl >= 0)
                return platform::FsResult(fejl);
            platform::moveEntry(s, QStringLiteral("C:\\Kilde\\b.flyttet")); // gone between count and copy
            return kopi();
        };
        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        QVERIFY(!f.paste(QStringLiteral("D:\\")));
        QCOMPARE(d.text(), copyError.arg(offer, QStringLiteral("D:\\M\\b.txt")));
        QVERIFY(!f.progress.isVisible());
        QVERIFY(!platform::pathExists(QStringLiteral("D:\\M\\b.txt")));
        QList<platform::EntryInfo> rest;
        platform::listFolder(QStringLiteral("D:\\M"), rest);
        for (const platform::EntryInfo &e : rest) // a.txt at most (the order is the disk's), no temporary file
            QCOMPARE(e.name, QStringLiteral("a.txt"));
        QCOMPARE(f.engine.copyLists().incompleteSources, QStringList{QStringLiteral("C:\\Kilde\\M")});
    }

    // "Stop" abandons the file being copied and every later one; the paste ends with the
    // copy error and the dialog may be used again.
    void stopButton()
    {
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\a.bin"), QByteArray(3 * 1024 * 1024, 'a'));
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\b.bin"), "b");
        f.list(QStringLiteral("C:\\Kilde\\a.bin"));
        f.list(QStringLiteral("C:\\Kilde\\b.bin"));
        f.engine.context().copyFunction = [&](const QString &, const QString &,
                                              const std::function<platform::FsResult()> &kopi) {
            f.pressStop();
            return kopi();
        };
        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        QVERIFY(!f.paste(QStringLiteral("D:\\")));
        QCOMPARE(d.text(), copyError.arg(QStringLiteral("C:\\Kilde\\a.bin"), QStringLiteral("D:\\a.bin")));
        QVERIFY(!platform::pathExists(QStringLiteral("D:\\a.bin")));
        QVERIFY(!platform::pathExists(QStringLiteral("D:\\b.bin")));
        f.progress.close();
        QVERIFY(!f.progress.FCancel);
    }

    // Large files go to a thread of their own while the small ones go on (one at a time;
    // the second large file is copied in the walk): everything arrives whole and the
    // progress ends as for any paste.
    void largeFilesBesideTheRest()
    {
        Fixture f;
        f.engine.context().backgroundCopyLimit = 1024 * 1024;
        QByteArray stor(6 * 1024 * 1024 + 3, Qt::Uninitialized);
        for (qsizetype i = 0; i < stor.size(); ++i)
            stor[i] = char(i * 7 + i / 4096);
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\M\\stor.bin"), stor);
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\M\\stor2.bin"), stor);
        for (int i = 0; i < 40; ++i)
            TestEnv::writeFile(QStringLiteral("C:\\Kilde\\M\\U\\f%1.txt").arg(i), QByteArray::number(i));
        f.list(QStringLiteral("C:\\Kilde\\M"));
        QVERIFY(f.paste(QStringLiteral("D:\\")));
        QCOMPARE(Fixture::read(QStringLiteral("D:\\M\\stor.bin")), stor);
        QCOMPARE(Fixture::read(QStringLiteral("D:\\M\\stor2.bin")), stor);
        for (int i = 0; i < 40; ++i)
            QCOMPARE(Fixture::read(QStringLiteral("D:\\M\\U\\f%1.txt").arg(i)), QByteArray::number(i));
        QCOMPARE(f.progress.LabelProcent->text(), QStringLiteral("100%"));
        QCOMPARE(f.progress.pBarAll->value(), 100);
        QCOMPARE(f.progress.LabelResterende->text(), QStringLiteral("0 (0 bytes)"));
        QVERIFY(f.engine.copyLists().incompleteSources.isEmpty());
    }

    // "Stop" while a large file is copied beside the paste: either the file was already
    // whole and the paste ends well, or the paste ends with the copy error for that file
    // and nothing of it is left; never a partial file, never success for a missing one.
    void stopReachesTheLargeFile()
    {
        Fixture f;
        f.luk = true;
        f.engine.context().backgroundCopyLimit = 1024 * 1024;
        const QByteArray stor(48 * 1024 * 1024, 's');
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\Stor\\stor.bin"), stor);
        f.list(QStringLiteral("C:\\Kilde\\Stor"));
        f.engine.context().copyFunction = [&](const QString &, const QString &,
                                              const std::function<platform::FsResult()> &kopi) {
            const platform::FsResult r = kopi(); // starts the copy on its own thread
            f.pressStop();
            return r;
        };
        DialogDriver d;
        const bool ok = f.paste(QStringLiteral("D:\\"));
        const QStringList rest = QDir(QFile::decodeName(f.env.hostOf(QStringLiteral("D:\\Stor"))))
                                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (ok) {
            QCOMPARE(d.count(), 0);
            QCOMPARE(Fixture::read(QStringLiteral("D:\\Stor\\stor.bin")), stor);
        } else {
            QCOMPARE(d.text(),
                     copyError.arg(QStringLiteral("C:\\Kilde\\Stor\\stor.bin"), QStringLiteral("D:\\Stor\\stor.bin")));
            QCOMPARE(rest, QStringList());
            QCOMPARE(f.engine.copyLists().incompleteSources, QStringList{QStringLiteral("C:\\Kilde\\Stor")});
        }
        f.progress.close();
    }

    // The copy on its own thread: run to the end it gives the whole file; stopped at
    // once it gives Cancelled and removes what it had written.
    void backgroundCopyEndsWholeOrNotAtAll()
    {
        TestEnv env;
        const QByteArray stor(40 * 1024 * 1024, 'b');
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\stor.bin"), stor);
        TestEnv::makeFolders(QStringLiteral("D:\\Mål"));
        for (const bool stop : {false, true}) {
            platform::FolderCopy mappe(QStringLiteral("C:\\Kilde"), QStringLiteral("D:\\Mål"));
            QList<platform::EntryInfo> entries;
            QVERIFY(mappe.list(entries));
            std::unique_ptr<platform::PendingCopy> kopi;
            QCOMPARE(mappe.prepareEntry(0, QStringLiteral("stor.bin"), true, &kopi), platform::FsResult::Ok);
            BackgroundCopy baggrund(std::move(kopi), QStringLiteral("C:\\Kilde\\stor.bin"),
                                    QStringLiteral("D:\\Mål\\stor.bin"), QStringLiteral("C:\\Kilde"));
            if (stop)
                baggrund.stop();
            int pumpet = 0;
            const platform::FsResult r = baggrund.wait([&] { ++pumpet; });
            QVERIFY(baggrund.done());
            // A stop can arrive after the last chunk (the copy is already running when
            // stop() is called): then the file is whole, never cut short.
            if (stop && r == platform::FsResult::Cancelled) {
                QVERIFY(!platform::pathExists(QStringLiteral("D:\\Mål\\stor.bin")));
            } else {
                QCOMPARE(r, platform::FsResult::Ok);
                QCOMPARE(baggrund.copied(), stor.size());
                QCOMPARE(TestEnv::readFile(QStringLiteral("D:\\Mål\\stor.bin")), stor);
                QCOMPARE(platform::deleteFile(QStringLiteral("D:\\Mål\\stor.bin")), platform::FsResult::Ok);
            }
        }
        QCOMPARE(QDir(QFile::decodeName(env.hostOf(QStringLiteral("D:\\Mål"))))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Pipes are never opened: counted, left out, and their folder is kept by a cut.
    void specialFilesAreCounted()
    {
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\M\\a.txt"), "a");
        QVERIFY(::mkfifo(f.env.hostOf(QStringLiteral("C:\\Kilde\\M\\rør")).constData(), 0600) == 0);
        QVERIFY(::mkfifo(f.env.hostOf(QStringLiteral("C:\\Kilde\\løst rør")).constData(), 0600) == 0);
        f.list(QStringLiteral("C:\\Kilde\\M"));
        f.list(QStringLiteral("C:\\Kilde\\løst rør"));
        QVERIFY(f.paste(QStringLiteral("D:\\")));
        QVERIFY(platform::fileExists(QStringLiteral("D:\\M\\a.txt")));
        QVERIFY(!platform::pathExists(QStringLiteral("D:\\M\\rør")));
        QVERIFY(!platform::pathExists(QStringLiteral("D:\\løst rør")));
        QCOMPARE(f.engine.copyLists().neverCopied, 2);
        QCOMPARE(f.progress.infoLabel->text(),
                 QStringLiteral("2 specielle filer (rør, sokler eller enheder) blev ikke kopieret."));
        QCOMPARE(f.engine.untickIncomplete(), 2);
        QCOMPARE(f.mapper->topLevelItem(0)->checkState(0), Qt::Unchecked);
    }

    // What is read from the copy lists: ticked and existing entries only; vanished ones
    // leave their list, the rest is pasted.
    void readingTheLists()
    {
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\a.txt"));
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\b.txt"));
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\tom.txt"), "");
        TestEnv::makeFolders(QStringLiteral("C:\\Kilde\\M1"));
        TestEnv::makeFolders(QStringLiteral("C:\\Kilde\\M2"));
        f.list(QStringLiteral("C:\\Kilde\\a.txt\r\n"));
        f.list(QStringLiteral("C:\\Kilde\\væk.txt"));
        f.list(QStringLiteral("C:\\Kilde\\b.txt"), false);
        f.list(QStringLiteral("C:\\Kilde\\tom.txt"));
        f.list(QStringLiteral("C:\\Kilde\\M1"));
        f.list(QStringLiteral("C:\\Kilde\\M2"));
        f.engine.readCopyLists();
        QCOMPARE(f.engine.copyLists().listeFiler, QStringList({"C:\\Kilde\\a.txt", "C:\\Kilde\\tom.txt"}));
        QCOMPARE(f.engine.copyLists().listeMapper, QStringList({"C:\\Kilde\\M2", "C:\\Kilde\\M1"}));
        QCOMPARE(Fixture::paths(f.files).size(), 3);
        QVERIFY(f.paste(QStringLiteral("D:\\")));
        QVERIFY(platform::fileExists(QStringLiteral("D:\\a.txt")));
        QVERIFY(platform::fileExists(QStringLiteral("D:\\tom.txt")));
        QVERIFY(!platform::pathExists(QStringLiteral("D:\\b.txt")));
        QCOMPARE(f.progress.kildeLabel->text(), QStringLiteral("Der kopieres 2 mapper:"));
        QCOMPARE(f.engine.copyLists().totalSize, 2); // a.txt is one byte, the empty file counts as one
        QCOMPARE(f.progress.LabelProcent->text(), QStringLiteral("100%"));
    }

    // The sizes of the ticked entries are counted by a job: the totals arrive as for the
    // paste's count (links and their folders as one entry each), and a Stop while the
    // folders are walked ends the count with no totals.
    void copyListSizes()
    {
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\M\\a.bin"), QByteArray(1000, 'a'));
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\M\\U\\b.bin"), QByteArray(24, 'b'));
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\tom.txt"), "");
        TestEnv::makeFolders(QStringLiteral("C:\\Kilde\\N"));
        f.list(QStringLiteral("C:\\Kilde\\M"));
        f.list(QStringLiteral("C:\\Kilde\\N"));
        f.list(QStringLiteral("C:\\Kilde\\tom.txt"));
        QSignalSpy sizes(&engineEvents(), &EngineEvents::copyListSizes);
        QVERIFY(f.engine.getSizeOfMF());
        QCOMPARE(sizes.count(), 1);
        // 1024 bytes in M and the empty file as one; M, N and U; a.bin, b.bin, tom.txt.
        QCOMPARE(sizes.at(0).at(0).toLongLong(), 1025);
        QCOMPARE(sizes.at(0).at(1).toInt(), 3);
        QCOMPARE(sizes.at(0).at(2).toInt(), 3);

        const QString host = QString::fromLocal8Bit(f.env.hostOf(QStringLiteral("C:\\Kilde")));
        for (int d = 0; d < 20; ++d) {
            QDir(host).mkpath(QStringLiteral("Stor/%1").arg(d));
            for (int i = 0; i < 300; ++i)
                QFile(host + QStringLiteral("/Stor/%1/%2.txt").arg(d).arg(i)).open(QIODevice::WriteOnly);
        }
        f.list(QStringLiteral("C:\\Kilde\\Stor"));
        bool sawJob = false;
        QTimer::singleShot(0, &f.window, [&] {
            sawJob = f.engine.jobRunning();
            f.engine.cancelJob();
        });
        const bool counted = f.engine.getSizeOfMF();
        QVERIFY(sawJob);
        QCOMPARE(sizes.count(), counted ? 2 : 1);
        QVERIFY(!f.engine.jobRunning());
    }

    void totalsLine()
    {
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\a.bin"), QByteArray(1500, 'x'));
        f.list(QStringLiteral("C:\\Kilde\\a.bin"));
        QVERIFY(f.paste(QStringLiteral("D:\\")));
        QCOMPARE(f.progress.LabelInfo->text(), QStringLiteral("Der kopieres 1 fil: 1,46 KB"));
        QCOMPARE(f.progress.windowTitle(), QStringLiteral("Kopiering af elementer"));
        QCOMPARE(f.progress.destinationEdit->text(), QStringLiteral("D:\\"));
        QVERIFY(f.progress.isVisible()); // "Luk progressbokse" is off
    }

    // Linux names that end in a blank or a dot, beside the same names without it: pasted,
    // renamed and deleted, each under its own name, and never taken for its twin.
    void namesEndingInBlankOrDot()
    {
        Fixture f;
        for (const char *n : {"blank ", "blank", "punktum.", "mappe \\inde.txt", "mappe\\inde.txt"})
            TestEnv::writeFile(QStringLiteral("C:\\Kilde\\") + QString::fromUtf8(n), n);
        for (const char *n : {"blank ", "punktum.", "mappe "})
            f.list(QStringLiteral("C:\\Kilde\\") + QString::fromUtf8(n));
        DialogDriver d;
        TestEnv::makeFolders(QStringLiteral("D:\\Mål"));
        QVERIFY(f.paste(QStringLiteral("D:\\Mål")));
        QCOMPARE(d.count(), 0);
        const auto navne = [&](const QString &win) {
            return EngineFixture::sorted(QDir(QFile::decodeName(f.env.hostOf(win)))
                                             .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        };
        QCOMPARE(navne(QStringLiteral("D:\\Mål")), (QStringList{"blank ", "mappe ", "punktum."}));
        QCOMPARE(Fixture::read(QStringLiteral("D:\\Mål\\blank ")), QByteArray("blank "));
        QCOMPARE(Fixture::read(QStringLiteral("D:\\Mål\\mappe \\inde.txt")), QByteArray("mappe \\inde.txt"));

        // Renamed in the file tree: the file and the folder with the blank, not their twins.
        f.showFolder(QStringLiteral("C:\\Kilde"));
        QTreeWidgetItem *fil = EngineFixture::node(f.s2, QStringLiteral("blank "));
        QVERIFY(fil);
        QCOMPARE(f.engine.RenameFil(QStringLiteral("blank "), QStringLiteral("omdøbt"), fil), QStringLiteral("omdøbt"));
        QTreeWidgetItem *mappe = EngineFixture::node(f.s2, QStringLiteral("mappe "));
        QVERIFY(mappe);
        QCOMPARE(f.engine.RenameMappe(QStringLiteral("mappe "), QStringLiteral("ny mappe"), mappe),
                 QStringLiteral("ny mappe"));
        QCOMPARE(navne(QStringLiteral("C:\\Kilde")), (QStringList{"blank", "mappe", "ny mappe", "omdøbt", "punktum."}));
        QCOMPARE(Fixture::read(QStringLiteral("C:\\Kilde\\omdøbt")), QByteArray("blank "));

        // Deleted from the copy lists: only the entries with the blank or the dot go.
        f.mapper->clear();
        f.files->clear();
        f.list(QStringLiteral("D:\\Mål\\blank "));
        f.list(QStringLiteral("D:\\Mål\\mappe "));
        f.list(QStringLiteral("C:\\Kilde\\punktum."));
        TestEnv::writeFile(QStringLiteral("D:\\Mål\\blank"), "blank");
        TestEnv::writeFile(QStringLiteral("D:\\Mål\\mappe\\inde.txt"), "mappe");
        QVERIFY(f.engine.DeleteElementer(false));
        QCOMPARE(d.count(), 0);
        QCOMPARE(navne(QStringLiteral("D:\\Mål")), (QStringList{"blank", "mappe", "punktum."}));
        QCOMPARE(navne(QStringLiteral("C:\\Kilde")), (QStringList{"blank", "mappe", "ny mappe", "omdøbt"}));
        QCOMPARE(Fixture::read(QStringLiteral("D:\\Mål\\mappe\\inde.txt")), QByteArray("mappe"));
        if (Tdeleteform *shown = Tdeleteform::instance())
            shown->hide();
    }

    // The messages before anything is copied, and the confirmation with "Spørg: Altid".
    void refusals()
    {
        Fixture f;
        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        QVERIFY(!f.paste(QStringLiteral("D:\\")));
        QCOMPARE(d.text(), QStringLiteral("Der mangler elementer til funktionen."));

        TestEnv::writeFile(QStringLiteral("C:\\Kilde\\a.txt"));
        TestEnv::makeFolders(QStringLiteral("C:\\Kilde\\M"));
        f.list(QStringLiteral("C:\\Kilde\\a.txt"));
        f.list(QStringLiteral("C:\\Kilde\\M"));
        f.engine.SetAktiveStruktur(1);
        d.expect().press(QStringLiteral("OK"));
        QVERIFY(!f.engine.PasteElementer());
        QCOMPARE(d.text(1), QStringLiteral("Der mangler en destination."));

        f.ask = 0;
        d.expect()
            .inspect([](QWidget *) {
                Tkopieringsform *k = Tkopieringsform::instance();
                QCOMPARE(k->windowTitle(), QStringLiteral("Kopiering af elementer"));
                QCOMPARE(k->LabelSpm->text(), QStringLiteral("Skal valgte elementer kopieres?"));
                QCOMPARE(k->filBox->item(0)->text(), QStringLiteral("C:\\Kilde\\a.txt"));
                QCOMPARE(k->mappeBox->item(0)->text(), QStringLiteral("C:\\Kilde\\M"));
                QCOMPARE(k->Image1Index, 2);
            })
            .press(QStringLiteral("Nej"));
        QVERIFY(!f.paste(QStringLiteral("D:\\")));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(d.field(QStringLiteral("EditDest"), 2), QStringLiteral("D:\\"));
        QVERIFY(!platform::pathExists(QStringLiteral("D:\\a.txt")));
        d.expect().press(QStringLiteral("Ja"));
        QVERIFY(f.paste(QStringLiteral("D:\\")));
        QVERIFY(platform::fileExists(QStringLiteral("D:\\a.txt")));
        QVERIFY(d.allAnswered());
    }
};

QTEST_MAIN(TestPaste)
#include "tst_paste.moc"

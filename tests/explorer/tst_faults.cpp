// Real faults of real files during a cut and paste and a rename, with permissions as an
// ordinary user meets them: the Danish message, nothing partial at the target, every source
// whole, and a cut that deletes nothing which did not arrive whole.
#include "dialogdriver.h"
#include "explorer/win.h"
#include "explorerfixture.h"
#include "platform/files.h"
#include "testenv.h"
#include "trees/Handlinger.h"
#include "trees/KopierPaste.h"

#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Fixture : ExplorerFixture
{
    Twinform *w = nullptr;

    Fixture() : ExplorerFixture({QStringLiteral("C:\\Data")}) { w = open(); }
};

// Every regular file below a host folder, by its path relative to that folder.
QMap<QString, QByteArray> filesBelow(const QByteArray &host)
{
    QMap<QString, QByteArray> out;
    const QString root = QFile::decodeName(host);
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        out.insert(p.mid(root.size() + 1), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ulæselig>"));
    }
    return out;
}

// The copy error for a file, or for a folder that could not be made.
QString copyError(const QString &source, const QString &target, bool folder)
{
    return QStringLiteral(
               "Der opstod en fejl. %1: \n%2\nblev ikke kopieret til: \n%3\nMåske mangler der rettigheder dertil.")
        .arg(folder ? QStringLiteral("Mappen") : QStringLiteral("Filen"), source, target);
}

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT
private slots:
    // A folder is cut on C: and pasted into a folder on another drive while one thing goes
    // wrong. The paste stops with the copy error naming what failed.
    void cutFailsWhole_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("failedSource"); // in C:\Data
        QTest::addColumn<QString>("failedTarget"); // in the target folder
        QTest::newRow("a file cannot be read") << "unreadable"
                                               << "Mappe\\b.txt"
                                               << "Mappe\\b.txt";
        QTest::newRow("the target cannot be written") << "target locked"
                                                      << "Mappe"
                                                      << "Mappe";
        QTest::newRow("the target is made read-only midway") << "locked midway"
                                                             << "Mappe\\c.txt"
                                                             << "Mappe\\c.txt";
        QTest::newRow("a source vanishes after the count") << "vanishes"
                                                           << "Mappe\\b.txt"
                                                           << "Mappe\\b.txt";
        QTest::newRow("the disk is full") << "disk full"
                                          << "Mappe\\b.txt"
                                          << "Mappe\\b.txt";
    }
    void cutFailsWhole()
    {
        QFETCH(QString, fault);
        QFETCH(QString, failedSource);
        QFETCH(QString, failedTarget);
        Fixture f;
        const QMap<QString, QByteArray> source = {
            {"a.txt", "a"},
            {"b.txt", QByteArray(2 * 1024 * 1024, 'b')}, // larger than the full disk
            {"c.txt", "c"},
            {"Under/d.txt", "d"},
        };
        for (auto it = source.begin(); it != source.end(); ++it)
            TestEnv::writeFile(QStringLiteral("C:\\Data\\Mappe\\") + QString(it.key()).replace('/', '\\'), it.value());
        const QByteArray mappe = f.env.hostOf(QStringLiteral("C:\\Data\\Mappe"));

        QString target = QStringLiteral("D:\\Mål");
        TestEnv::makeFolders(target);
        std::function<void()> unmount;
        const auto cleanup = qScopeGuard([&] {
            if (unmount)
                unmount();
        });
        if (fault == "disk full") {
            f.env.addDrive(QLatin1Char('E'), platform::DriveType::Fixed, QStringLiteral("Lille"));
            const QByteArray e = f.env.hostOf(QStringLiteral("E:\\"));
            QVERIFY2(::mount("tmpfs", e.constData(), "tmpfs", 0, "size=1m") == 0, "a 1 MB tmpfs could not be mounted");
            unmount = [e] { ::umount2(e.constData(), MNT_DETACH); };
            target = QStringLiteral("E:\\");
        }
        const QByteArray targetHost = f.env.hostOf(target);
        const QString targetWin = target.endsWith('\\') ? target : target + '\\';

        QVERIFY(f.selectInFiles(f.w, QStringLiteral("C:\\Data"), {QStringLiteral("Mappe")}));
        f.w->controls().Cut->trigger();
        f.selectFolder(f.w, target);

        copyFunction() = [&](const QString &s, const QString &, const std::function<platform::FsResult()> &kopi) {
            if (s == QStringLiteral("C:\\Data\\") + failedSource) {
                if (fault == "vanishes")
                    platform::moveEntry(s, QStringLiteral("C:\\Data\\b.flyttet"));
                if (fault == "locked midway")
                    ::chmod((targetHost + "/Mappe").constData(), 0555);
            }
            return kopi();
        };
        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        {
            f.env.openToOthers(); // then the locks of this row
            if (fault == "unreadable")
                ::chmod((mappe + "/b.txt").constData(), 0);
            if (fault == "target locked")
                ::chmod(targetHost.constData(), 0555);
            AsOrdinaryUser user;
            QVERIFY(user.ok());
            f.w->controls().Paste->trigger();
        }
        QCOMPARE(d.count(), 1);
        QString expected =
            copyError(QStringLiteral("C:\\Data\\") + failedSource, targetWin + failedTarget, failedSource == "Mappe");
        if (fault == "disk full") // the full drive is named as the reason
            expected.replace(QStringLiteral("Måske mangler der rettigheder dertil."),
                             QStringLiteral("Der er ikke plads nok på drevet."));
        QCOMPARE(d.text(), expected);
        QCOMPARE(f.host->status, QStringLiteral("Processen blev afbrudt, da der opstod en fejl."));
        QVERIFY(f.w->funkReady);

        // Every source is where it was, whole (the vanished one where it went).
        ::chmod((mappe + "/b.txt").constData(), 0644);
        QMap<QString, QByteArray> after = filesBelow(mappe);
        if (fault == "vanishes") {
            QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Data\\b.flyttet")), source.value("b.txt"));
            after.insert("b.txt", source.value("b.txt"));
        }
        QCOMPARE(after, source);

        // At the target only whole copies, under their own names, and not the failed file.
        ::chmod(targetHost.constData(), 0755);
        ::chmod((targetHost + "/Mappe").constData(), 0755);
        const QMap<QString, QByteArray> arrived = filesBelow(targetHost);
        for (auto it = arrived.begin(); it != arrived.end(); ++it) {
            QVERIFY2(it.key().startsWith("Mappe/"), qPrintable(it.key()));
            QCOMPARE(it.value(), source.value(it.key().mid(6)));
        }
        QVERIFY(!arrived.contains(QString(failedTarget).replace('\\', '/')));
    }

    // A rename whose new name is taken by another program while the dialog is open never
    // replaces what took the name: the renamed entry gets the next free name.
    void renameOntoANameThatAppears_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("expected"); // where the renamed entry ends
        QTest::newRow("file") << "a.txt"
                              << "C:\\Data\\ny (1).txt";
        QTest::newRow("folder") << "Under"
                                << "C:\\Data\\ny  (1)"; // a folder's number follows a space
    }
    void renameOntoANameThatAppears()
    {
        QFETCH(QString, select);
        QFETCH(QString, expected);
        Fixture f;
        TestEnv::writeFile(QStringLiteral("C:\\Data\\a.txt"), "a");
        TestEnv::writeFile(QStringLiteral("C:\\Data\\Under\\d.txt"), "d");
        QVERIFY(f.selectInFiles(f.w, QStringLiteral("C:\\Data"), {select}));
        const bool folder = select == "Under";
        const QString appeared = folder ? QStringLiteral("C:\\Data\\ny") : QStringLiteral("C:\\Data\\ny.txt");
        DialogDriver d;
        d.expect()
            .fill(QStringLiteral("newEdit"), QStringLiteral("ny"))
            .inspect([&](QWidget *) {
                if (folder)
                    TestEnv::writeFile(appeared + QStringLiteral("\\fremmed.txt"), "fremmed");
                else
                    TestEnv::writeFile(appeared, "fremmed");
            })
            .press(QStringLiteral("okKnap"));
        f.w->controls().Rename->trigger();
        QVERIFY(d.allAnswered());
        QCOMPARE(TestEnv::readFile(folder ? appeared + QStringLiteral("\\fremmed.txt") : appeared),
                 QByteArray("fremmed"));
        QCOMPARE(TestEnv::readFile(folder ? expected + QStringLiteral("\\d.txt") : expected),
                 QByteArray(folder ? "d" : "a"));
        QVERIFY(!platform::pathExists(QStringLiteral("C:\\Data\\") + select));
    }
};

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"

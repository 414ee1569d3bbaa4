// The recycle bin window with real trash folders: what the program and trash-put deleted
// is listed newest first with sizes; "Gendan" brings entries back (parents made again) and
// follows the paste rule for a taken name, never replacing silently; "Slet permanent" and
// "Tøm papirkurven" ask first and remove exactly what they named; trash-list agrees after.
#include "dialogdriver.h"
#include "dialogs/enginedialogs.h"
#include "engine/helpers.h"
#include "hostfiles.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/hostname.h"
#include "platform/pathmap.h"
#include "platform/trash.h"
#include "testenv.h"
#include "tools/trashform.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::FsResult;

namespace {

struct FakeHost : RecycleBinHost
{
    int rule = 3, ask = 1;
    QStringList refreshed, status;
    // Gives the paste rule the test has set in rule; the default 3 is the "Spørg" rule, which puts
    // up "Bestem handling" for a taken name.
    int pasteRule() const override { return rule; }
    // The default 1 is "Kun før slet", so a permanent delete asks first.
    int askRule() const override { return ask; }
    // Keeps every refresh request in order, so a test can check that one restore of several
    // entries refreshed each folder once, or nothing at all.
    void updateExplorers(const QStringList &mapper) override { refreshed << mapper; }
    // Collects status-line texts; tests read the last one after a command.
    void UdskrivInfo(const QString &text) override { status << text; }
    void InfoHelp(const QString &, const QString &) override {}
    // Sends the form's questions through the program's engine dialogs rather than a fake, so
    // DialogDriver answers real dialogs.
    EngineUi &questions() override { return *engineDialogs(); }
};

// The comparisons with trash-list run only when that tool is on PATH; the rest of each test runs
// either way.
bool haveTrashCli() { return !QStandardPaths::findExecutable(u"trash-list"_s).isEmpty(); }

} // namespace

class TestTrashForm : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        TestEnv env;
        // Used as XDG_DATA_HOME for the trash-cli tools, so they share the home trash the program
        // is given below.
        QString xdg;
        FakeHost host;
        std::unique_ptr<TrashForm> form;
        Fixture()
        {
            xdg = env.root() + u"/xdg"_s;
            // The XDG home trash lives at $XDG_DATA_HOME/Trash, so pointing the program here makes
            // it and trash-put/trash-list use one folder.
            env.env().trashHome = QFile::encodeName(xdg + u"/Trash"_s);
            env.apply();
        }
        ~Fixture()
        {
            // The form goes first, before the entries it lists are removed from the trash.
            form.reset();
            // Names that are not UTF-8 are more than QTemporaryDir can remove.
            platform::deleteTree(u"C:\\Papir"_s);
            // Empties every trash place the platform knows, so entries left by a failed test do
            // not show up in the next test.
            for (const platform::TrashEntry &e : platform::listTrash(platform::trashFolders(platform::trashPlaces())))
                platform::deleteTrashEntry(e);
        }
        // Deletes with the program at a fixed time (a minute apart, in the order given).
        void trash(const QStringList &paths, QTime from = QTime(10, 0))
        {
            for (const QString &p : paths) {
                // Each move gets its own fixed deletion time: three paths from 10:00 are stamped
                // 10:00, 10:01 and 10:02, which gives the listing a known newest-first order.
                platform::setFixedLocalTime(QDateTime(QDate(2026, 3, 1), from));
                QCOMPARE(platform::moveToTrash(p), FsResult::Ok);
                from = from.addSecs(60);
            }
            // Ends the fixed time once all moves are done, so later deletions (such as
            // trash-put's) carry the real time.
            platform::setFixedLocalTime({});
        }
        QByteArray cli(const QString &tool, const QStringList &args = {})
        {
            QProcess p;
            QProcessEnvironment penv = QProcessEnvironment::systemEnvironment();
            // Points the trash-cli tools at the test's home trash instead of the user's own.
            penv.insert(u"XDG_DATA_HOME"_s, xdg);
            // Makes the tools write paths as UTF-8 bytes, which trashList decodes with fromUtf8.
            penv.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
            p.setProcessEnvironment(penv);
            p.start(QStandardPaths::findExecutable(tool), args);
            // Waits at most a minute; only standard output is returned, so a tool that is missing
            // or fails yields an empty result.
            p.waitForFinished(60000);
            return p.readAllStandardOutput();
        }
        // trash-list's original paths below the test's folder.
        QSet<QString> trashList()
        {
            QSet<QString> out;
            // Each trash-list line starts with a 19-character date and time and a space, so the
            // original path begins at index 20; shorter lines and paths outside the test's root
            // are skipped.
            for (const QByteArray &line : cli(u"trash-list"_s).split('\n'))
                if (line.size() > 20 && QString::fromUtf8(line.mid(20)).startsWith(env.root()))
                    out.insert(QString::fromUtf8(line.mid(20)));
            return out;
        }
        QSet<QString> listed() const
        {
            QSet<QString> out;
            for (const platform::TrashEntry &e : form->entries())
                out.insert(QString::fromUtf8(e.originalHost));
            return out;
        }
        bool open()
        {
            form = std::make_unique<TrashForm>(host);
            form->show();
            // Returns false if the first reading of the trash has not finished within idle's 20
            // seconds.
            return idle();
        }
        bool idle()
        {
            // The form is idle only when it is not busy and its counter is zero, so folder sizes
            // that are still being counted are included in what the test reads.
            return QTest::qWaitFor([this] { return !form->busy() && !form->counter(); }, 20000);
        }
        QStringList column(int c) const
        {
            QStringList out;
            // Rows come in displayed order, which is how the tests check the newest-first sort.
            for (int i = 0; i < form->ui.trashList->topLevelItemCount(); ++i)
                out << form->ui.trashList->topLevelItem(i)->text(c);
            return out;
        }
        void select(const QStringList &names)
        {
            // Clears first, so only the named rows end up selected; names with no row are ignored
            // and every row carrying a listed name is selected.
            form->ui.trashList->clearSelection();
            for (int i = 0; i < form->ui.trashList->topLevelItemCount(); ++i) {
                QTreeWidgetItem *item = form->ui.trashList->topLevelItem(i);
                item->setSelected(names.contains(item->text(TrashForm::NameColumn)));
            }
        }
        // Runs a command and waits until it and the reading after it have ended.
        bool run(QAction *a)
        {
            // The spy is made before the trigger so an actionEnded emitted during trigger() is not
            // missed.
            QSignalSpy slut(form.get(), &TrashForm::actionEnded);
            // Enables or disables the actions for the selection just made; without this call a
            // stale enabled state could be read.
            form->updateActions();
            // A disabled action is reported as failure instead of being triggered.
            if (!a->isEnabled())
                return false;
            a->trigger();
            // Exactly one actionEnded is expected, followed by the re-reading of the trash that
            // the command starts.
            return QTest::qWaitFor([&slut] { return slut.count() == 1; }, 20000) && idle();
        }
    };

private slots:

    // The program's entries and trash-put's, newest first, with the original place as a
    // Windows path, the deletion date and the size (a folder's once it is counted).
    void listsEverythingNewestFirst()
    {
        Fixture f;
        TestEnv::writeFile(u"C:\\Papir\\a.txt"_s, "abc");
        // The folder's size is 2000 + 2 = 2002 bytes across its two files, which is the value
        // expected in the size column.
        TestEnv::writeFile(u"C:\\Papir\\Mappe æøå\\under\\x.txt"_s, QByteArray(2000, 'x'));
        TestEnv::writeFile(u"C:\\Papir\\Mappe æøå\\y.txt"_s, "yy");
        const QString ff = u"C:\\Papir\\"_s + platform::decodeHostName("\xff.txt");
        TestEnv::writeFile(ff, "f");
        // Stamped 10:00, 10:01 and 10:02 in this order, so the listing shows them reversed.
        f.trash({u"C:\\Papir\\a.txt"_s, u"C:\\Papir\\Mappe æøå"_s, ff});
        if (haveTrashCli()) {
            TestEnv::writeFile(u"C:\\Papir\\put.txt"_s, "put");
            // trash-put gets the host path, because it knows nothing of Windows paths.
            f.cli(u"trash-put"_s, {QFile::decodeName(platform::toHost(u"C:\\Papir\\put.txt"_s))});
        }
        QVERIFY(f.open());
        // Newest first: the name that is not UTF-8 (10:02), then the folder (10:01), then a.txt
        // (10:00).
        QStringList names{platform::decodeHostName("\xff.txt"), u"Mappe æøå"_s, u"a.txt"_s};
        QStringList dates{u"01-03-2026 10:02:00"_s, u"01-03-2026 10:01:00"_s, u"01-03-2026 10:00:00"_s};
        QStringList sizes{SizeKort(1), SizeKort(2002), SizeKort(3)};
        if (haveTrashCli()) {
            names.prepend(u"put.txt"_s);
            // trash-put's entry carries the real time, which the test cannot know, so it takes the
            // form's own first date; it is newest and so comes first.
            dates.prepend(f.column(TrashForm::DateColumn).value(0));
            sizes.prepend(SizeKort(3));
            QCOMPARE(f.listed(), f.trashList());
        }
        QCOMPARE(f.column(TrashForm::NameColumn), names);
        QCOMPARE(f.column(TrashForm::PlaceColumn), QStringList(names.size(), u"C:\\Papir"_s));
        QCOMPARE(f.column(TrashForm::DateColumn), dates);
        QCOMPARE(f.column(TrashForm::SizeColumn), sizes);
        // The label's total is every entry's size: 2002 + 3 + 1, plus 3 for put.txt when trash-put
        // ran.
        const qint64 total = 2002 + 3 + 1 + (haveTrashCli() ? 3 : 0);
        QCOMPARE(f.form->ui.antalLabel->text(), u"Papirkurven: "_s + trashWindow::countText(int(names.size()), total));
    }

    // A file, a folder, a Danish name and a 0xFF name come back to a folder that was
    // removed meanwhile; the explorers there are refreshed; trash-list agrees.
    void restoresSelectedEntries()
    {
        Fixture f;
        const QString ff = u"C:\\Papir\\"_s + platform::decodeHostName("\xff.txt");
        TestEnv::writeFile(u"C:\\Papir\\a.txt"_s, "a");
        TestEnv::writeFile(u"C:\\Papir\\Mappe\\b.txt"_s, "b");
        TestEnv::writeFile(u"C:\\Papir\\æøå.txt"_s, "dansk");
        TestEnv::writeFile(ff, "ff");
        TestEnv::writeFile(u"C:\\Papir\\bliver.txt"_s, "bliver");
        f.trash(
            {u"C:\\Papir\\a.txt"_s, u"C:\\Papir\\Mappe"_s, u"C:\\Papir\\æøå.txt"_s, ff, u"C:\\Papir\\bliver.txt"_s});
        // Removing the original folder makes the restore create C:\Papir (and Mappe inside it)
        // again.
        QCOMPARE(platform::deleteTree(u"C:\\Papir"_s), FsResult::Ok);
        QVERIFY(f.open());
        // bliver.txt is left unselected, so it must stay in the trash.
        f.select({u"a.txt"_s, u"Mappe"_s, u"æøå.txt"_s, platform::decodeHostName("\xff.txt")});
        DialogDriver d;
        QVERIFY(f.run(f.form->ui.Restore));
        // A plain restore into free names must ask nothing.
        QCOMPARE(d.count(), 0);
        QCOMPARE(TestEnv::readFile(u"C:\\Papir\\a.txt"_s), QByteArray("a"));
        QCOMPARE(TestEnv::readFile(u"C:\\Papir\\Mappe\\b.txt"_s), QByteArray("b"));
        QCOMPARE(TestEnv::readFile(u"C:\\Papir\\æøå.txt"_s), QByteArray("dansk"));
        // The name is not UTF-8, so it is read through its host bytes instead of a Windows path.
        QCOMPARE(readHost(platform::toHost(u"C:\\Papir"_s) + "/\xff.txt"), QByteArray("ff"));
        // Four entries went back to one folder, and that folder is refreshed exactly once.
        QCOMPARE(f.host.refreshed, QStringList{u"C:\\Papir"_s});
        QCOMPARE(f.host.status.last(), u"Der blev gendannet 4"_s);
        QCOMPARE(f.column(TrashForm::NameColumn), QStringList{u"bliver.txt"_s});
        if (haveTrashCli())
            QCOMPARE(f.trashList(), f.listed());
    }

    // A name taken at the original place follows the paste rule and "Bestem handling";
    // what held the name is never lost.
    void takenNameFollowsThePasteRule_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("answer");     // "Bestem handling" choice, empty: no question
        QTest::addColumn<QString>("restoredAs"); // empty: left in the trash
        QTest::addColumn<QString>("message");
        // Rules 0 and 3 with "Overskriv ingen" both leave the entry in the trash with this
        // message.
        const QString skipped = u"1 element blev ikke gendannet, da navnet er optaget."_s;
        QTest::newRow("Overskriv ikke") << 0 << QString() << QString() << skipped;
        QTest::newRow("Overskriv") << 1 << QString() << u"notat.txt"_s
                                   << u"1 element med samme navn blev flyttet til papirkurven."_s;
        // Creating a copy restores under a new name and reports nothing.
        QTest::newRow("Opret kopi") << 2 << QString() << u"notat Kopi (1).txt"_s << QString();
        QTest::newRow("Spørg: Overskriv ingen") << 3 << u"Overskriv ingen"_s << QString() << skipped;
        QTest::newRow("Spørg: Opret kopier") << 3 << u"Opret kopier"_s << u"notat Kopi (1).txt"_s << QString();
        // "Overskriv denne fil" is ticked when the program starts.
        QTest::newRow("Spørg: Spørg hver gang") << 3 << u"Spørg hver gang"_s << u"notat.txt"_s
                                                << u"1 element med samme navn blev flyttet til papirkurven."_s;
    }
    void takenNameFollowsThePasteRule()
    {
        QFETCH(int, rule);
        QFETCH(QString, answer);
        QFETCH(QString, restoredAs);
        QFETCH(QString, message);
        Fixture f;
        f.host.rule = rule;
        TestEnv::writeFile(u"C:\\Papir\\notat.txt"_s, "gammel");
        f.trash({u"C:\\Papir\\notat.txt"_s});
        // A new file takes the name after the old one is trashed, so the restore meets a taken
        // name.
        TestEnv::writeFile(u"C:\\Papir\\notat.txt"_s, "ny");
        QVERIFY(f.open());
        f.select({u"notat.txt"_s});
        DialogDriver d;
        if (!answer.isEmpty())
            d.expect().choose(answer).press(u"OK"_s);
        if (!message.isEmpty())
            d.expect().press(u"OK"_s);
        QVERIFY(f.run(f.form->ui.Restore));
        QVERIFY(d.allAnswered());
        // Index of the message box among the dialogs: 1 when the question came before it, else 0.
        int next = 0;
        if (!answer.isEmpty()) {
            QCOMPARE(d.caption(0), u"Bestem handling"_s);
            QCOMPARE(d.field(u"dirEdit"_s), u"C:\\Papir"_s);
            QCOMPARE(d.field(u"filEdit"_s), u"notat.txt"_s);
            next = 1;
        }
        if (!message.isEmpty())
            QCOMPARE(d.text(next), message);
        if (restoredAs.isEmpty()) {
            QCOMPARE(TestEnv::readFile(u"C:\\Papir\\notat.txt"_s), QByteArray("ny"));
            QCOMPARE(f.form->entries().size(), 1); // still in the trash
            // The entry left behind still holds the old content, so nothing was swapped.
            QCOMPARE(readHost(f.form->entries().first().filePath()), QByteArray("gammel"));
            // Nothing came back, so no explorer is refreshed.
            QVERIFY(f.host.refreshed.isEmpty());
            return;
        }
        QCOMPARE(TestEnv::readFile(u"C:\\Papir\\"_s + restoredAs), QByteArray("gammel"));
        QCOMPARE(f.host.refreshed, QStringList{u"C:\\Papir"_s});
        if (restoredAs == u"notat.txt"_s) {
            // The file that held the name is in the trash now.
            QCOMPARE(f.form->entries().size(), 1);
            // The new file that held the name is the only entry now, with its content kept.
            QCOMPARE(readHost(f.form->entries().first().filePath()), QByteArray("ny"));
        } else {
            // Under a copy's name the taken file is untouched and the trash is left empty.
            QCOMPARE(TestEnv::readFile(u"C:\\Papir\\notat.txt"_s), QByteArray("ny"));
            QVERIFY(f.form->entries().isEmpty());
        }
    }

    // "Slet permanent" asks the usual question; "Nej" keeps the entries, "Ja" removes
    // exactly the selected ones.
    void deletesSelectedPermanently()
    {
        Fixture f;
        f.host.ask = 1; // "Kun før slet": a permanent delete asks
        TestEnv::writeFile(u"C:\\Papir\\en.txt"_s, "1");
        TestEnv::writeFile(u"C:\\Papir\\to\\x.txt"_s, "2");
        TestEnv::writeFile(u"C:\\Papir\\tre.txt"_s, "3");
        f.trash({u"C:\\Papir\\en.txt"_s, u"C:\\Papir\\to"_s, u"C:\\Papir\\tre.txt"_s});
        QVERIFY(f.open());
        f.select({u"en.txt"_s, u"to"_s});
        {
            DialogDriver d;
            d.expect().press(u"Nej"_s);
            // Triggered directly, not through run, because the test waits for the question box
            // rather than for actionEnded.
            f.form->ui.DeletePermanently->trigger();
            QVERIFY(d.waitForDialogs(1));
            QCOMPARE(d.caption(), u"Sletning af elementer"_s);
            // The usual delete question says where the elements go; here nowhere, since they are
            // deleted permanently.
            QCOMPARE(d.field(u"EditDest"_s), u"Ingen: Elementerne slettes permanent."_s);
        }
        // Answering "Nej" must leave all three entries in place.
        QVERIFY(f.idle());
        QCOMPARE(f.form->entries().size(), 3);
        DialogDriver d;
        d.expect().press(u"Ja"_s);
        QVERIFY(f.run(f.form->ui.DeletePermanently));
        QCOMPARE(f.column(TrashForm::NameColumn), QStringList{u"tre.txt"_s});
        // The files folder of the home trash is checked directly, so removal on disk is proven and
        // not only in the list.
        QCOMPARE(QDir(QFile::decodeName(f.env.env().trashHome + "/files"))
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{u"tre.txt"_s});
        if (haveTrashCli())
            QCOMPARE(f.trashList(), f.listed());
    }

    // "Tøm papirkurven" names the count and size; "Nej" keeps everything, "Ja" empties
    // the trash; an empty trash says so.
    void emptiesAfterNamingCountAndSize()
    {
        Fixture f;
        TestEnv::writeFile(u"C:\\Papir\\en.txt"_s, "123");
        TestEnv::writeFile(u"C:\\Papir\\mappe\\x.txt"_s, "4567");
        f.trash({u"C:\\Papir\\en.txt"_s, u"C:\\Papir\\mappe"_s});
        QVERIFY(f.open());
        // Two entries of 3 + 4 = 7 bytes, so the question names 2 elements and SizeKort(7).
        const QString question = u"Skal papirkurven tømmes?\n2 elementer ("_s + SizeKort(7) + u") slettes permanent."_s;
        {
            DialogDriver d;
            d.expect().press(u"Nej"_s);
            f.form->ui.Empty->trigger();
            QVERIFY(d.waitForDialogs(1));
            QCOMPARE(d.text(), question);
        }
        QVERIFY(f.idle());
        QCOMPARE(f.form->entries().size(), 2);
        DialogDriver d;
        d.expect().press(u"Ja"_s);
        QVERIFY(f.run(f.form->ui.Empty));
        QCOMPARE(d.text(), question);
        QVERIFY(f.form->entries().isEmpty());
        // An empty trash gets its own label text instead of a count of zero.
        QCOMPARE(f.form->ui.antalLabel->text(), u"Papirkurven er tom."_s);
        QCOMPARE(f.host.status.last(), u"Papirkurven blev tømt"_s);
        if (haveTrashCli())
            QVERIFY(f.trashList().isEmpty());
        f.form->updateActions();
        // With nothing left, Empty is disabled after updateActions.
        QVERIFY(!f.form->ui.Empty->isEnabled());
    }

    // Damaged entries are listed under their names and cannot be restored; nothing moves.
    void damagedEntriesAreNotRestored()
    {
        Fixture f;
        const QByteArray trash = f.env.env().trashHome;
        QDir().mkpath(QFile::decodeName(trash + "/files"));
        QDir().mkpath(QFile::decodeName(trash + "/info"));
        // Called without data, it creates C:\Papir with an empty file x.
        TestEnv::writeFile(u"C:\\Papir\\x"_s); // makes the folder
        const auto put = [](const QByteArray &path, const QByteArray &data) {
            QFile file(QFile::decodeName(path));
            return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
        };
        // A file in files with no info record beside it.
        QVERIFY(put(trash + "/files/foraeldreloes", "y"));
        QVERIFY(put(trash + "/files/skadet", "z"));
        // An info record whose content is not a valid trash info record.
        QVERIFY(put(trash + "/info/skadet.trashinfo", "\x01\x02 intet her"));
        QVERIFY(f.open());
        const QStringList navne = f.column(TrashForm::NameColumn);
        QCOMPARE(QSet<QString>(navne.cbegin(), navne.cend()), (QSet<QString>{u"foraeldreloes"_s, u"skadet"_s}));
        // Neither entry has a known original place, so both show "(ukendt)".
        QCOMPARE(f.column(TrashForm::PlaceColumn), QStringList(2, u"(ukendt)"_s));
        f.select({u"foraeldreloes"_s, u"skadet"_s});
        DialogDriver d;
        d.expect().press(u"OK"_s);
        // Triggered directly, since the test waits for the refusal box rather than for
        // actionEnded.
        f.form->ui.Restore->trigger();
        QVERIFY(d.waitForDialogs(1));
        QCOMPARE(d.text(),
                 u"Elementerne kan ikke gendannes.\nDeres oprindelige placering er ukendt, eller filerne mangler."_s);
        // Both entries stay in the trash, and no folder is refreshed.
        QCOMPARE(f.form->entries().size(), 2);
        QVERIFY(f.host.refreshed.isEmpty());
    }
};

QTEST_MAIN(TestTrashForm)
#include "tst_trashform.moc"

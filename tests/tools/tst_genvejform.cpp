// The shortcut window on its own: its fields and fillers, the script it starts, the watch
// for the shortcut file and the messages of every way it can fail.
#include "dialogdriver.h"
#include "engine/job.h"
#include "hungshare.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/pathmap.h"
#include "testenv.h"
#include "tools/genvejform.h"
#include "tools/pathcheck.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Records what the shortcut window asks of its host. Each aktiverWinform call is kept in shown as
// "+" or "-" followed by the folder, so a test can check both the refresh flag and the folder.
// ErrorInfo codes are collected in errors, help requests are dropped, and explorerAction gives no
// action.
struct FakeHost : ShortcutHost
{
    // scripts is the folder the window takes its script from, ending in a backslash; the failures
    // test points it at an empty folder so that the script file is missing.
    QString path, scripts = u"C:\\Vedrolin\\Program\\scripts\\"_s;
    QStringList shown;
    QList<int> errors;
    QString pathText() const override { return path; }
    QString scriptDir() const override { return scripts; }
    void aktiverWinform(bool opdater, const QString &folder) override { shown << (opdater ? u"+"_s : u"-"_s) + folder; }
    void InfoHelp(const QString &, const QString &) override {}
    void ErrorInfo(int code) override { errors << code; }
    QAction *explorerAction() const override { return nullptr; }
    // launcher() hands out this recorder, so a start is only recorded; Fixture::runScript replays
    // the last recorded start for real.
    RecordingLauncher recorder; // what the window asked to start
    platform::Launcher &launcher() override { return recorder; }
};

// Message expected in every failure case that gets past the field checks: a destination that is a
// file, a missing script (after its own message) and a launcher that fails.
const QString kWait = u"Der er sandsynligvist opstået en fejl.\nGenvejen kan muligvist ikke oprettes på valgte sted."_s;

} // namespace

class TestGenvejform : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        TestEnv env;
        FakeHost host;
        // Points into host, so it is valid exactly as long as the fixture.
        RecordingLauncher *launcher = nullptr;
        // Held by pointer so pathBoxOnAHungShare can destroy the window before it releases the
        // share.
        std::unique_ptr<Tgenvejform> form;
        // The folders and the file are made and the installation protected before the window is
        // built, so whatever the window reads when it starts already sees the final layout.
        Fixture()
        {
            // An installed program, read-only, used by an ordinary user.
            env.useOwnInstallation();
            platform::prepareUserLayout({});
            TestEnv::makeFolders(u"C:\\Data\\Mine filer"_s);
            TestEnv::makeFolders(u"C:\\Genveje"_s);
            TestEnv::writeFile(u"C:\\Data\\brev.txt"_s);
            env.protectInstallation();
            launcher = &host.recorder;
            form = std::make_unique<Tgenvejform>(host);
            // A 5 ms tick makes the watch for the shortcut file react quickly, so the QTRY checks
            // below do not wait long.
            form->ui.Timer1->setInterval(5);
            form->show();
        }
        // Runs the recorded script for real, as an ordinary user, and gives its exit status.
        int runScript() { return runAsOrdinaryUser(launcher->starts.last()).status; }
    };

private slots:
    // The file button is enabled only for an existing file, and the folder and location buttons
    // only for an existing folder; a missing or empty path leaves all three off.
    void fillersAndEnabling()
    {
        Fixture f;
        Tgenvejform &g = *f.form;
        const struct
        {
            QString path;
            bool file, folder;
        } cases[] = {
            {u"C:\\Data\\brev.txt"_s, true, false},
            {u"C:\\Data\\Mine filer"_s, false, true},
            {u"C:\\Data\\mangler.txt"_s, false, false},
            {QString(), false, false},
        };
        for (const auto &c : cases) {
            f.host.path = c.path;
            g.updateActions();
            // The buttons are set from a job that inspects the path, so the test waits until the
            // path box knows the path before reading them; an empty path is never looked up.
            QTRY_VERIFY(c.path.isEmpty() || g.pathBox->knows(c.path)); // a job looks at the path
            QCOMPARE(g.ui.fileButton->isEnabled(), c.file);
            QCOMPARE(g.ui.folderButton->isEnabled(), c.folder);
            QCOMPARE(g.ui.locationButton->isEnabled(), c.folder);
        }
        f.host.path = u"C:\\Data\\brev.txt"_s;
        g.updateActions();
        // After the path changes the job has to run again before the button turns on, hence the
        // wait.
        QTRY_VERIFY(g.ui.fileButton->isEnabled());
        g.ui.fileButton->click();
        QCOMPARE(g.ui.EditTarget->text(), u"C:\\Data\\brev.txt"_s);
        f.host.path = u"C:\\Genveje"_s;
        g.updateActions();
        QTRY_VERIFY(g.ui.locationButton->isEnabled());
        g.ui.locationButton->click();
        QCOMPARE(g.ui.EditDest->text(), u"C:\\Genveje"_s);
        // Creating needs a target, a destination and a name; here the name is still empty.
        QVERIFY(!g.ui.createShortcut->isEnabled());
        g.ui.EditName->setText(u"Brev"_s);
        QVERIFY(g.ui.createShortcut->isEnabled());
        g.ui.EditDest->clear();
        // Clearing any one of the three fields turns the action off again.
        QVERIFY(!g.ui.createShortcut->isEnabled());
        QCOMPARE(g.windowTitle(), u"Genveje"_s);
    }

    // The whole way: the script writes the entry, the watch sees it, the fields are made
    // ready for the next shortcut into the same folder.
    void shortcutMadeAndReported()
    {
        Fixture f;
        Tgenvejform &g = *f.form;
        const struct
        {
            // Folders, a drive root included, use createShortcutMappe.vbs and the file uses
            // createShortcut.vbs. The expected file is the typed name with ".desktop" appended,
            // even when the name already ends in ".lnk".
            QString target, name, script, file;
        } cases[] = {
            {u"C:\\Data\\Mine filer"_s, u"Mine filer"_s, u"createShortcutMappe.vbs"_s, u"Mine filer.desktop"_s},
            {u"C:\\Data\\brev.txt"_s, u"Brev.lnk"_s, u"createShortcut.vbs"_s, u"Brev.lnk.desktop"_s},
            {u"C:\\"_s, u"Drev C"_s, u"createShortcutMappe.vbs"_s, u"Drev C.desktop"_s},
        };
        for (const auto &c : cases) {
            g.setFields(c.target, u"C:\\Genveje"_s, c.name);
            DialogDriver d;
            d.expect().press(u"OK"_s);
            // Return in the name field creates the shortcut just as the action does.
            QTest::keyClick(g.ui.EditName, Qt::Key_Return);
            const RecordingLauncher::Start s = f.launcher->starts.last();
            // The script is run by /bin/sh with the script's host path first, then the host paths
            // of the target and of the shortcut file in the destination.
            QCOMPARE(s.program, u"/bin/sh"_s);
            QCOMPARE(s.args.value(0),
                     QFile::decodeName(f.env.hostOf(u"C:\\Vedrolin\\Program\\scripts\\"_s + c.script)));
            QCOMPARE(s.args.mid(1), QStringList({QFile::decodeName(f.env.hostOf(c.target)),
                                                 QFile::decodeName(f.env.hostOf(u"C:\\Genveje\\"_s + c.file))}));
            // Only running the script for real makes the entry appear; the watch timer then finds
            // it and shows the message that the dialog driver waits for.
            QCOMPARE(f.runScript(), 0);
            QVERIFY(d.waitForDialogs(1));
            QCOMPARE(d.text(), u"Genvejen er lavet:\n"_s + c.file);
            // After success the watch stops, target and name are emptied, the destination is kept
            // for the next shortcut, and the host is asked to refresh ("+") on that folder.
            QVERIFY(!g.ui.Timer1->isActive());
            QVERIFY(g.ui.EditTarget->text().isEmpty());
            QVERIFY(g.ui.EditName->text().isEmpty());
            QCOMPARE(g.ui.EditDest->text(), u"C:\\Genveje"_s);
            QCOMPARE(f.host.shown.last(), u"+C:\\Genveje"_s);
        }
        QVERIFY(f.host.errors.isEmpty());
    }

    void failures()
    {
        Fixture f;
        Tgenvejform &g = *f.form;
        // A file already holding the wanted name; the clash case must leave its contents as they
        // are, which the test checks at its end.
        TestEnv::writeFile(u"C:\\Genveje\\Findes.desktop"_s, "brugerens fil");
        TestEnv::makeFolders(u"C:\\Tom"_s);
        const struct
        {
            // An empty scripts value means the normal scripts folder. The messages are expected in
            // this order, each answered with OK. error is the expected ErrorInfo code, 0 meaning
            // none, and started tells whether the launcher got a start.
            QString target, dest, name, scripts;
            bool launcherWorks;
            QStringList messages;
            int error;
            bool started;
        } cases[] = {
            {u"C:\\Data\\mangler.txt"_s,
             u"C:\\Genveje"_s,
             u"x"_s,
             {},
             true,
             {u"Genvejens mål blev ikke fundet."_s},
             0,
             false},
            {u"C:\\Data\\brev.txt"_s,
             u"C:\\Genveje"_s,
             u"a/b"_s,
             {},
             true,
             {u"Navnet kan ikke bruges:\na/b\nEt navn må ikke indeholde tegnene:\n\\ / : * ? \" < > |\nog må ikke ende med punktum eller mellemrum."_s},
             0,
             false},
            {u"C:\\Data\\brev.txt"_s,
             u"C:\\Genveje"_s,
             u"Findes"_s,
             {},
             true,
             {u"Der findes allerede en fil med navnet:\nFindes.desktop\nGiv genvejen et andet navn."_s},
             0,
             false},
            {u"C:\\Data\\brev.txt"_s, u"C:\\Data\\brev.txt"_s, u"x"_s, {}, true, {kWait}, 0, false},
            {u"C:\\Data\\brev.txt"_s,
             u"C:\\Genveje"_s,
             u"x"_s,
             u"C:\\Tom\\"_s,
             true,
             {u"Der synes at mangle en fil til skabelse af en genvej."_s, kWait},
             0,
             false},
            {u"C:\\Data\\brev.txt"_s, u"C:\\Genveje"_s, u"x"_s, {}, false, {kWait}, 2, true},
        };
        for (const auto &c : cases) {
            f.host.scripts = c.scripts.isEmpty() ? u"C:\\Vedrolin\\Program\\scripts\\"_s : c.scripts;
            f.launcher->succeed = c.launcherWorks;
            f.host.errors.clear();
            // Counted beforehand so that only the starts made by this case are compared.
            const qsizetype before = f.launcher->starts.size();
            g.setFields(c.target, c.dest, c.name);
            DialogDriver d;
            // One OK is queued per expected message, so every dialog is answered and allAnswered
            // holds at the end of the case.
            for (qsizetype i = 0; i < c.messages.size(); ++i)
                d.expect().press(u"OK"_s);
            g.ui.createShortcut->trigger();
            QVERIFY(d.waitForDialogs(int(c.messages.size())));
            for (qsizetype i = 0; i < c.messages.size(); ++i)
                QCOMPARE(d.text(int(i)), c.messages[i]);
            // Every case has to end with the watch stopped, whether it never started or has given
            // up.
            QTRY_VERIFY(!g.ui.Timer1->isActive());
            // Only the case with the failing launcher gets as far as a start; all the others are
            // stopped before anything is launched.
            QCOMPARE(f.launcher->starts.size() - before, c.started ? 1 : 0);
            // Only that launcher failure reaches ErrorInfo, with code 2.
            QCOMPARE(f.host.errors, c.error ? QList<int>{c.error} : QList<int>{});
            QVERIFY(d.allAnswered());
        }
        QCOMPARE(TestEnv::readFile(u"C:\\Genveje\\Findes.desktop"_s), QByteArray("brugerens fil"));
        // No failure may ask the host to show a folder.
        QVERIFY(f.host.shown.isEmpty());
    }

    // The path box names a folder on a share whose server has gone: the window goes on at
    // once with the buttons off, and they follow the path box to a file that is there.
    void pathBoxOnAHungShare()
    {
        HungShare share;
        // mount gives an empty string on success and the reason otherwise.
        if (const QString failure = share.mount(); !failure.isEmpty())
            QFAIL(qPrintable(failure));
        Fixture f;
        f.env.addDrive(u'H', platform::DriveType::Fixed, u"Net"_s, QFile::encodeName(share.path()));
        Tgenvejform &g = *f.form;
        f.host.path = u"H:\\Mappe"_s;
        QElapsedTimer clock;
        clock.start();
        g.updateActions();
        // updateActions must not block on the unreachable server: well under three seconds pass
        // even with a one-second wait, and the buttons stay off while the job cannot answer.
        QTest::qWait(1000); // the idle timer asks again meanwhile
        QVERIFY(clock.elapsed() < 3000);
        QVERIFY(!g.ui.fileButton->isEnabled() && !g.ui.folderButton->isEnabled());
        f.host.path = u"C:\\Data\\brev.txt"_s;
        QTRY_VERIFY(g.ui.fileButton->isEnabled());
        // The window is destroyed before the share is released, then the test waits up to 10 s for
        // every Job to end, so no job outlives the test while stuck on the share.
        f.form.reset();
        share.release();
        QTRY_COMPARE_WITH_TIMEOUT(Job::alive(), 0, 10000);
    }
};

QTEST_MAIN(TestGenvejform)
#include "tst_genvejform.moc"

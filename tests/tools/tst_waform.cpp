// The applet window and the scripts behind its buttons: every button has its script, each
// script opens the running desktop's settings page or says that no tool exists, and the
// window turns a script's end into the user's message.
#include "dialogdriver.h"
#include "dialogs/infUnit.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "testenv.h"
#include "tools/waform.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

struct FakeHost : WaHost
{
    // A Windows-style applets folder; the window builds each script's path from it.
    QString dir = u"C:\\Vedrolin\\Program\\Window applets\\"_s;
    QList<int> errors;
    QString appletsDir() const override { return dir; }
    // Records each shell-error code the window reports, in order.
    void ErrorInfo(int code) override { errors << code; }
    void InfoHelp(const QString &, const QString &) override {}
    RecordingLauncher recorder;              // what the window asked to start
    // Tests that must run the scripts for real point this at a real Launcher; otherwise starts are
    // only recorded.
    platform::Launcher *starter = &recorder; // a test that runs the scripts gives a real one
    platform::Launcher &launcher() override { return *starter; }
};

// The applets folder in the source tree, where the scripts and _applets.sh are kept.
QString sourceApplets() { return QString::fromLocal8Bit(TestEnv::sourceProgramDir()) + u"/Window applets/"_s; }

// The rows of the settings table: name -> the GNOME, KDE, XFCE and other commands.
QMap<QString, QStringList> settingsTable()
{
    // A missing table file yields an empty map, which the count check of 20 rows then fails.
    QFile f(sourceApplets() + u"_applets.sh"_s);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QMap<QString, QStringList> rows;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QStringList cols = line.split(u'|');
        // Only lines with exactly five fields count, and comments and lines whose first field
        // holds a space are left out; the first row also carries the 13-character prefix
        // "applettable='", so "applettable='lyd|a|b|c|d" is stored as lyd.
        if (cols.size() == 5 && !cols[0].startsWith(u'#') && !cols[0].contains(u' '))
            rows.insert(cols[0].startsWith(u"applettable='"_s) ? cols[0].mid(13) : cols[0], cols.mid(1));
    }
    return rows;
}

// The first word of the first ';'-separated command, so "a b;c d" gives "a".
QString firstProgram(const QString &commands) { return commands.split(u';').value(0).split(u' ').value(0); }

} // namespace

class TestWaForm : public QObject
{
    Q_OBJECT

private slots:
    void everyButtonHasItsScript()
    {
        const QMap<QString, QStringList> table = settingsTable();
        // The window has 20 buttons, and the table must hold a row for each.
        QCOMPARE(qsizetype(applets().size()), qsizetype(20));
        QCOMPARE(table.size(), qsizetype(20));
        for (const Applet &a : applets()) {
            const QString script = QString::fromUtf8(a.script);
            const QFileInfo info(sourceApplets() + script);
            QVERIFY2(info.isFile() && info.isExecutable(), qPrintable(script));
            // chopped(4) drops the four-character ".vbs", so lyd.vbs is looked up as lyd.
            QVERIFY2(table.contains(script.chopped(4)), qPrintable(script));
        }
        FakeHost host;
        TwaForm w(host);
        QCOMPARE(w.windowTitle(), u"Window Applets"_s);
        QCOMPARE(w.ui.appletButtons.size(), qsizetype(20));
        // Spot-checks one button's caption and status tip, showing they come from the applet list.
        QCOMPARE(w.ui.appletButtons[4]->text(), u"Sikkerhed"_s);
        QCOMPARE(w.ui.appletButtons[4]->statusTip(),
                 u"Åbner kontrolpanelets side der angår sikkerhed og vedligeholdelse"_s);
    }

    // Each script under /bin/sh with a PATH of stand-in tools that only note their call:
    // the desktop's own tool first, another where the desktop has none, and exit status 3
    // with a Danish line when nothing is installed.
    void scriptsOpenTheDesktopsPage()
    {
        const QMap<QString, QStringList> table = settingsTable();
        QTemporaryDir tools, none;
        const QString log = tools.filePath(u"kaldt.txt"_s);
        QSet<QString> programs;
        // Every program named in any column gets a stub, so any desktop's choice can be recorded.
        for (const QStringList &cols : table)
            for (const QString &col : cols)
                for (const QString &cmd : col.split(u';', Qt::SkipEmptyParts))
                    programs.insert(cmd.split(u' ').value(0));
        for (const QString &p : programs) {
            QFile stub(tools.filePath(p));
            QVERIFY(stub.open(QIODevice::WriteOnly));
            stub.write("#!/bin/sh\necho \"${0##*/} $*\" >> '" + log.toUtf8() + "'\n");
            stub.close();
            // Owner-only read, write and execute is enough for /bin/sh to find and run the stubs
            // through PATH.
            stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const struct
        {
            QString desktop;
            int column;
        } desktops[] = {{u"GNOME"_s, 0}, {u"KDE"_s, 1}, {u"XFCE"_s, 2}, {u"ubuntu:GNOME"_s, 0}, {QString(), 3}};
        for (const Applet &a : applets()) {
            const QString name = QString::fromUtf8(a.script).chopped(4);
            const QStringList cols = table.value(name);
            for (const auto &d : desktops) {
                QFile::remove(log);
                QProcess p;
                // Starting from an empty environment means PATH and XDG_CURRENT_DESKTOP are the
                // only variables the script sees.
                QProcessEnvironment env;
                env.insert(u"PATH"_s, tools.path());
                if (!d.desktop.isEmpty())
                    env.insert(u"XDG_CURRENT_DESKTOP"_s, d.desktop);
                p.setProcessEnvironment(env);
                p.start(u"/bin/sh"_s, {sourceApplets() + QString::fromUtf8(a.script)});
                QVERIFY(p.waitForFinished());
                QCOMPARE(p.exitCode(), 0);
                // A desktop with no command of its own falls back to the "other" column.
                const QString expected = firstProgram(cols[d.column].isEmpty() ? cols[3] : cols[d.column]);
                const auto called = [&log] {
                    QFile f(log);
                    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
                };
                // Polls the log until the timeout, and the message names the applet, the desktop
                // and what was called.
                QTRY_VERIFY2(called().startsWith(expected + u' '),
                             qPrintable(name + u" "_s + d.desktop + u": "_s + called()));
            }
            QProcess p;
            QProcessEnvironment env;
            // An empty PATH folder means no tool exists, which must end with status 3 and the
            // Danish line on stderr.
            env.insert(u"PATH"_s, none.path());
            env.insert(u"XDG_CURRENT_DESKTOP"_s, u"GNOME"_s);
            p.setProcessEnvironment(env);
            p.start(u"/bin/sh"_s, {sourceApplets() + QString::fromUtf8(a.script)});
            QVERIFY(p.waitForFinished());
            QCOMPARE(p.exitCode(), 3);
            QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
                     u"Der er ikke fundet et program på denne computer, der kan åbne denne indstilling.\n"_s);
        }
    }

    void scriptEndsBecomeMessages()
    {
        TestEnv env;
        env.useOwnInstallation();
        platform::prepareUserLayout({});
        FakeHost host;
        RecordingLauncher *rec = &host.recorder;
        TwaForm w(host);
        // A short wait lets the case that never finishes turn into its message quickly.
        w.scriptWaitMs = 100;
        const Applet &lyd = applets()[13];
        QCOMPARE(QString::fromUtf8(lyd.caption), u"Lyd"_s);
        const struct
        {
            int status;
            QString message;
        } cases[] = {
            {0, {}},
            {3, u"Der er ikke fundet et program på denne computer, der kan åbne \"Lyd\"."_s},
            {1, u"\"Lyd\" blev ikke åbnet:\nScriptet lyd.vbs sluttede med fejlkode 1."_s},
            {-2, u"\"Lyd\" blev ikke åbnet:\nScriptet lyd.vbs blev ikke færdigt."_s}, // never ends
        };
        for (const auto &c : cases) {
            DialogDriver d;
            if (!c.message.isEmpty())
                d.expect().press(u"OK"_s);
            w.ui.appletButtons[13]->click();
            const RecordingLauncher::Start s = rec->starts.last();
            QCOMPARE(s.program, u"/bin/sh"_s);
            QCOMPARE(s.args,
                     QStringList{QFile::decodeName(env.hostOf(u"C:\\Vedrolin\\Program\\Window applets\\lyd.vbs"_s))});
            // Only a start with a watch can report how the script ended.
            QVERIFY(s.watch);
            if (c.status != -2)
                s.watch->finish(c.status);
            if (c.message.isEmpty()) {
                // Waits longer than scriptWaitMs, so a message that should not come would have
                // appeared.
                QTest::qWait(200);
                QCOMPARE(d.count(), 0);
            } else {
                QVERIFY(d.waitForDialogs(1));
                QCOMPARE(d.text(), c.message);
            }
            // Each case waits until the watch is released before the next press.
            QTRY_VERIFY(!s.watch);
        }
        // Run as an ordinary user of the read-only installation, with only the shell's own
        // tools, the script needs to write nothing and says that no tool exists.
        env.protectInstallation();
        w.ui.appletButtons[13]->click();
        const OrdinaryRun run = runAsOrdinaryUser(rec->starts.last(), 60000, u"/nonexistent"_s);
        QCOMPARE(run.status, 3);
        QCOMPARE(run.error, u"Der er ikke fundet et program på denne computer, der kan åbne denne indstilling."_s);
        // Finishing the watch ends that start, so it does not carry into the next checks.
        rec->starts.last().watch->finish(0);

        // Two presses, two scripts.
        const qsizetype before = rec->starts.size();
        w.ui.appletButtons[0]->click();
        w.ui.appletButtons[0]->click();
        QCOMPARE(rec->starts.size() - before, 2);
        QVERIFY(host.errors.isEmpty());

        // A missing script and a start that fails go to the shell-error report.
        QVERIFY(QFile::remove(QFile::decodeName(env.hostOf(u"C:\\Vedrolin\\Program\\Window applets\\ODBC.vbs"_s))));
        w.ui.appletButtons[9]->click();
        // From now on the recorder reports the start as failed.
        rec->succeed = false;
        w.ui.appletButtons[0]->click();
        // A missing script and a failed start both report code 2; the missing script is never
        // started, so three starts are recorded, not four.
        QCOMPARE(host.errors, QList<int>({2, 2}));
        QCOMPARE(rec->starts.size() - before, 3);
    }

    // A script that hangs is stopped with everything it started.
    void aHungScriptIsStoppedWithItsChildren()
    {
        TestEnv env;
        env.useOwnInstallation();
        platform::prepareUserLayout({});
        QTemporaryDir dir;
        const QString pidFile = dir.filePath(u"pid"_s);
        TestEnv::writeFile(u"C:\\Vedrolin\\Program\\Window applets\\lyd.vbs"_s,
                           "sleep 300 &\necho $! > '" + pidFile.toUtf8() + "'\nwait\n");
        platform::Launcher real;
        FakeHost host;
        host.starter = &real;
        TwaForm w(host);
        // Long enough for the script to write the pid before the window gives up on it.
        w.scriptWaitMs = 1500;
        DialogDriver d;
        d.expect().press(u"OK"_s);
        w.ui.appletButtons[13]->click();
        // The pid file is created empty at first, so this waits until a pid has been written.
        QTRY_VERIFY(QFile(pidFile).size() > 0);
        QFile f(pidFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const pid_t child = f.readAll().trimmed().toInt();
        QVERIFY(child > 0);
        QVERIFY(d.waitForDialogs(1, 10000));
        QCOMPARE(d.text(), u"\"Lyd\" blev ikke åbnet:\nScriptet lyd.vbs blev ikke færdigt."_s);
        const auto alive = [child] {
            // kill with signal 0 only checks that the process exists.
            if (::kill(child, 0) != 0)
                return false;
            QFile stat(u"/proc/%1/stat"_s.arg(child));
            const QByteArray s = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
            // A zombie still passes kill(…, 0), so one in state Z counts as stopped.
            return !s.contains(") Z ");
        };
        QTRY_VERIFY(!alive());
    }

    // The messages of a script's end wrap in the message box without a line broken off
    // before its end: a forced break only follows a line that fits.
    void messagesWrapCleanly()
    {
        // A fixed font keeps measured widths the same from run to run.
        QApplication::setFont(QFont(u"DejaVu Sans"_s, 10));
        Tinfform box;
        QStringList bad;
        for (const Applet &a : applets()) {
            // The statuses for no tool, an error code and a script that did not end.
            for (int status : {3, 1, -1}) {
                const QString text = appletStatusText(status, a);
                box.insertTekst(text);
                box.show();
                const QLabel *label = box.Label1;
                const int width = label->contentsRect().width();
                const QStringList paragraphs = label->text().split(u'\n');
                // The last paragraph may wrap in the label; every paragraph before a forced break
                // must fit the width on its own.
                for (qsizetype i = 0; i + 1 < paragraphs.size(); ++i) {
                    if (label->fontMetrics().horizontalAdvance(paragraphs[i]) > width)
                        bad << paragraphs[i];
                }
                box.hide();
            }
        }
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(u" | "_s)));
    }
};

QTEST_MAIN(TestWaForm)
#include "tst_waform.moc"

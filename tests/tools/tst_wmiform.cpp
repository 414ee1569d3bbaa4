// The WMI window and its scripts: the class list, one written script per class and output
// form run on this machine, and the window's way from fetching the list to running what
// the writer made.
#include "dialogdriver.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/folderwatch.h"
#include "rules/wmiclasses.h"
#include "testenv.h"
#include "tools/wmiform.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

struct FakeHost : WmiHost
{
    QStringList shown;
    QList<int> errors;
    QString appletsDir() const override { return u"C:\\Vedrolin\\Program\\Window applets\\"_s; }
    void ErrorInfo(int code) override { errors << code; }
    QString programmappe() const override { return u"C:\\Vedrolin\\Program"_s; }
    QString BrugerMappe() const override { return u"C:\\Vedrolin\\ole"_s; }
    void aktiverWinform(bool opdater, const QString &folder) override { shown << (opdater ? u"+"_s : u"-"_s) + folder; }
    void InfoHelp(const QString &, const QString &) override {}
    RecordingLauncher recorder; // what the window asked to start
    platform::Launcher &launcher() override { return recorder; }
};

QString sourceScripts() { return QString::fromLocal8Bit(TestEnv::sourceProgramDir()) + u"/Programfiler/"_s; }

// An installed, read-only program and the user ole, whose WMI folder holds the class list.
const QString kClassFile = u"C:\\Vedrolin\\ole\\WMI\\classes.txt"_s;
void installedForTheUser(TestEnv &env)
{
    env.useOwnInstallation();
    platform::prepareUserLayout({});
    TestEnv::makeFolders(u"C:\\Vedrolin\\ole"_s);
}

struct Run
{
    int status = -1;
    QString out;
};

Run runSh(const QStringList &args, const QString &workDir, const QString &path = {})
{
    QProcess p;
    p.setWorkingDirectory(workDir);
    if (!path.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"PATH"_s, path);
        p.setProcessEnvironment(env);
    }
    p.start(u"/bin/sh"_s, args);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

QByteArray readHost(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestWmiForm : public QObject
{
    Q_OBJECT

private slots:
    void classNames()
    {
        const struct
        {
            QString name;
            bool plain;
        } names[] = {
            {u"Win32_Process"_s, true}, {u"_x9"_s, true},          {QString(), false},          {u"9Win"_s, false},
            {u"a;b"_s, false},          {u"$(rm -rf ~)"_s, false}, {u"Win32 Process"_s, false}, {u"Æble"_s, false},
        };
        for (const auto &n : names)
            QCOMPARE(wmiclasses::isClassName(n.name), n.plain);
        QCOMPARE(wmiclasses::classList(
                     {u"Win32_BIOS"_s, u" Win32_Process "_s, u"a;b"_s, QString(), u"Win32_Group"_s, QString()}),
                 QStringList({u"Win32_BIOS"_s, u"Win32_Process"_s, u"Win32_Group"_s}));
        QCOMPARE(wmiclasses::scriptFileName(u"Win32_Process"_s, false), u"Win32_Process.vbs"_s);
        QCOMPARE(wmiclasses::scriptFileName(u"Win32_Process"_s, true), u"Win32_Process_Html.vbs"_s);
    }

    // The scripts on this machine: the list, and for every class a written script of each
    // form that runs and reports its instances or says in one line why there are none.
    void scriptsForEveryClass()
    {
        QTemporaryDir install, out;
        QVERIFY(QProcess::execute(u"cp"_s, {u"-r"_s, sourceScripts(), install.filePath(u"P"_s)}) == 0);
        const QString dir = install.filePath(u"P/"_s);
        QCOMPARE(runSh({dir + u"_wmiClasses.wsf"_s}, out.path()).status, 0);
        QVERIFY(!QFile::exists(dir + u"classes.txt"_s));
        const QByteArray list = readHost(out.filePath(u"classes.txt"_s));
        QVERIFY(list.endsWith("\r\n"));
        const QStringList classes = QString::fromLatin1(list).split(u"\r\n"_s);
        QCOMPARE(wmiclasses::classList(classes), classes.first(classes.size() - 1));
        for (const QString &c :
             {u"Win32_Processor"_s, u"Win32_LogicalDisk"_s, u"Win32_Process"_s, u"Win32_NetworkAdapter"_s,
              u"Win32_OperatingSystem"_s, u"Win32_Service"_s, u"Win32_UserAccount"_s, u"Win32_Battery"_s,
              u"Win32_USBHub"_s, u"Win32_DiskPartition"_s})
            QVERIFY2(classes.contains(c), qPrintable(c));

        const QStringList every = wmiclasses::classList(classes) << u"Win32_Foo"_s;
        for (const QString &c : every) {
            for (const bool html : {false, true}) {
                const QString writer = dir + (html ? u"_udskrivKodeHTML.wsf"_s : u"_udskrivKode.wsf"_s);
                QCOMPARE(runSh({writer, c}, out.path()).status, 0);
                const QString script = out.filePath(wmiclasses::scriptFileName(c, html));
                QVERIFY2(QFile::exists(script), qPrintable(script));
                const Run r = runSh({script, u"-"_s}, out.path());
                QVERIFY2(r.status == 0, qPrintable(c));
                const QString none = u"Der er ingen forekomster af klassen "_s + c + u" på denne computer."_s;
                const QString unknown = u"Klassen "_s + c + u" kan ikke besvares på denne computer."_s;
                if (html) {
                    QVERIFY2(r.out.contains(u"<title>"_s + c + u"</title>"_s), qPrintable(c));
                    QVERIFY2(r.out.contains(u"<td>"_s) || r.out.contains(none) || r.out.contains(unknown),
                             qPrintable(c));
                    QVERIFY(r.out.trimmed().endsWith(u"</html>"_s));
                } else {
                    QVERIFY2(r.out.startsWith(u"Klasse: "_s + c + u"\n"_s), qPrintable(c));
                    QVERIFY2(r.out.contains(u": "_s) || r.out.contains(none), qPrintable(c));
                }
                QCOMPARE(r.out.contains(unknown), c == u"Win32_Foo"_s);
            }
        }

        // Run as the window runs it: the report goes beside the script and is opened.
        QTemporaryDir tools;
        QFile opener(tools.filePath(u"xdg-open"_s));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\necho \"$1\" > '" + tools.filePath(u"aabnet.txt"_s).toUtf8() + "'\n");
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(
            runSh({out.filePath(u"Win32_Process_Html.vbs"_s)}, QDir::rootPath(), tools.path() + u":/usr/bin:/bin"_s)
                .status,
            0);
        const QString report = out.filePath(u"Win32_Process_Html.html"_s);
        QTRY_COMPARE(readHost(tools.filePath(u"aabnet.txt"_s)), (report + u"\n"_s).toUtf8());
        QVERIFY(readHost(report).contains("<th>ProcessId</th>"));

        // Only a plain class name is ever written into a script or a file name.
        for (const QString &bad : {u"a;b"_s, u"$(touch x)"_s, u"../x"_s, QString()}) {
            QCOMPARE(runSh({dir + u"_udskrivKode.wsf"_s, bad}, out.path()).status, 2);
        }
        QVERIFY(!QFile::exists(out.filePath(u"x"_s)));
    }

    // As an ordinary user of an installed, read-only program: the scripts write only into
    // the user's WMI folder.
    void windowFetchesChoosesWritesAndRuns()
    {
        TestEnv env;
        installedForTheUser(env);
        const QString wmi = QFile::decodeName(env.hostOf(u"C:\\Vedrolin\\ole\\WMI"_s));
        FakeHost host;
        RecordingLauncher *rec = &host.recorder;
        TwmiForm w(host);
        // A list left from an earlier run can be loaded at once.
        TestEnv::writeFile(kClassFile, "Win32_Process\r\nWin32_BIOS\r\n");
        env.protectInstallation();
        w.ui.Timer1->setInterval(5);
        QCOMPARE(w.windowTitle(), u"WMI"_s);
        QVERIFY(platform::folderExists(u"C:\\Vedrolin\\ole\\WMI"_s));
        w.updateActions();
        QTRY_VERIFY(w.ui.loadButton->isEnabled());
        QVERIFY(w.ui.fetchButton->isEnabled());
        QVERIFY(!w.ui.writeButton->isEnabled());

        w.ui.fetchButton->click();
        QVERIFY(!platform::pathExists(kClassFile));
        QVERIFY(!w.ui.fetchButton->isEnabled());
        QVERIFY(!w.ui.loadButton->isEnabled());
        RecordingLauncher::Start s = rec->starts.last();
        QCOMPARE(s.program, u"/bin/sh"_s);
        QCOMPARE(s.args,
                 (QStringList{QFile::decodeName(env.hostOf(u"C:\\Vedrolin\\Program\\Programfiler\\_wmiClasses.wsf"_s)),
                              wmi + u"/classes.txt"_s}));
        QCOMPARE(s.workDir, wmi);
        QVERIFY(s.watch);
        const OrdinaryRun fetched = runAsOrdinaryUser(s);
        QCOMPARE(fetched.status, 0);
        s.watch->finish(fetched.status, fetched.error);
        QTRY_VERIFY(w.ui.loadButton->isEnabled());
        // A line that is no plain class name never becomes a choice.
        TestEnv::writeFile(kClassFile, TestEnv::readFile(kClassFile) + "x; rm -rf ~\r\n\r\n");
        w.ui.loadButton->click();
        QVERIFY(!w.ui.loadButton->isEnabled());
        QCOMPARE(w.ui.classBox->itemText(0), u"Vælg en wmi class"_s);
        QCOMPARE(w.ui.classBox->currentIndex(), 0);
        QCOMPARE(w.ui.classBox->findText(u"x; rm -rf ~"_s), -1);
        QVERIFY(w.ui.classBox->findText(u"Win32_Processor"_s) > 0);

        const struct
        {
            bool html;
            QString file;
        } forms[] = {{false, u"Win32_Process.vbs"_s}, {true, u"Win32_Process_Html.vbs"_s}};
        w.ui.classBox->setCurrentIndex(w.ui.classBox->findText(u"Win32_Process"_s));
        QCOMPARE(w.ui.searchEdit->text(), u"Win32_Process"_s);
        for (const auto &f : forms) {
            QVERIFY(f.html ? w.ui.writeHtmlButton->isEnabled() : w.ui.writeButton->isEnabled());
            (f.html ? w.ui.writeHtmlButton : w.ui.writeButton)->click();
            s = rec->starts.last();
            QCOMPARE(s.args.value(1), u"Win32_Process"_s);
            QCOMPARE(s.workDir, wmi);
            QVERIFY(w.ui.Timer1->isActive());
            QCOMPARE(runAsOrdinaryUser(s).status, 0);
            QTRY_VERIFY(!w.ui.Timer1->isActive());
            s = rec->starts.last();
            QCOMPARE(s.program, u"/bin/sh"_s);
            QCOMPARE(s.args, QStringList{wmi + u"/"_s + f.file});
            QCOMPARE(host.shown.last(), u"-C:\\Vedrolin\\ole\\WMI"_s);
            // The written script writes its report beside itself, in the user's folder.
            QCOMPARE(runAsOrdinaryUser({s.program, s.args + QStringList{u"-"_s}, s.workDir, {}}).status, 0);
        }
        QVERIFY(QFile::exists(wmi + u"/Win32_Process.txt"_s));
        QVERIFY(QFile::exists(wmi + u"/Win32_Process_Html.html"_s));

        // Encoded as the main search box encodes: a "+" is not a blank.
        w.ui.searchEdit->setText(u"C++ Win32&x"_s);
        w.ui.searchButton->click();
        QCOMPARE(rec->starts.last().args, QStringList{u"https://www.google.com/search?q=C%2B%2B%20Win32%26x"_s});
        QVERIFY(host.errors.isEmpty());
    }

    // The buttons follow the scripts and the class list as other programs write and remove
    // them, without the window being asked.
    void buttonsFollowTheFiles()
    {
        TestEnv env;
        installedForTheUser(env);
        FakeHost host;
        TwmiForm w(host);
        // Both folders are watched before anything changes in them.
        QTRY_COMPARE(platform::FolderWatcher::kernelWatches(), 2);
        QVERIFY(!w.ui.loadButton->isEnabled());
        TestEnv::writeFile(kClassFile, "Win32_BIOS\r\n");
        QTRY_VERIFY(w.ui.loadButton->isEnabled());
        QVERIFY(platform::deleteFile(kClassFile) == platform::FsResult::Ok);
        QTRY_VERIFY(!w.ui.loadButton->isEnabled());
    }

    void windowFailures()
    {
        TestEnv env;
        installedForTheUser(env);
        FakeHost host;
        RecordingLauncher *rec = &host.recorder;
        TwmiForm w(host);
        w.ui.Timer1->setInterval(5);
        w.scriptWaitTicks = 3;
        {
            // An empty list.
            TestEnv::writeFile(kClassFile, "\r\n");
            w.updateActions();
            QTRY_VERIFY(w.ui.loadButton->isEnabled());
            DialogDriver d;
            d.expect().press(u"OK"_s);
            w.ui.loadButton->click();
            QVERIFY(d.waitForDialogs(1));
            QCOMPARE(d.text(), u"Der opstod en ukendt fejl."_s);
            QCOMPARE(w.ui.classBox->count(), 0);
        }
        {
            // A writer that never writes: said so once, and the window waits no longer.
            TestEnv::writeFile(kClassFile, "Win32_BIOS\r\n");
            w.updateActions();
            QTRY_VERIFY(w.ui.loadButton->isEnabled());
            w.ui.loadButton->click();
            w.ui.classBox->setCurrentIndex(1);
            DialogDriver d;
            d.expect().press(u"OK"_s);
            w.ui.writeButton->click();
            QVERIFY(d.waitForDialogs(1));
            QCOMPARE(d.text(), u"Scriptet Win32_BIOS.vbs blev ikke skrevet.\nSkrivescriptet gav intet resultat."_s);
            QVERIFY(!w.ui.Timer1->isActive());
        }
        // A writer that cannot start goes to the shell-error report, and nothing is awaited.
        rec->succeed = false;
        w.ui.writeHtmlButton->click();
        QCOMPARE(host.errors, QList<int>{2});
        QVERIFY(!w.ui.Timer1->isActive());
        // Without the writer script the button is off.
        QVERIFY(
            QFile::remove(QFile::decodeName(env.hostOf(u"C:\\Vedrolin\\Program\\Programfiler\\_udskrivKode.wsf"_s))));
        w.updateActions();
        QTRY_VERIFY(!w.ui.writeButton->isEnabled());
        QVERIFY(w.ui.writeHtmlButton->isEnabled());
        rec->succeed = true;
        {
            // A class-list script that fails is reported at once with its own words, and
            // the button is offered again.
            DialogDriver d;
            d.expect().press(u"OK"_s);
            w.ui.fetchButton->click();
            QVERIFY(!w.ui.fetchButton->isEnabled());
            QVERIFY(rec->starts.last().watch);
            rec->starts.last().watch->finish(3, u"Klasselisten kunne ikke skrives: /x/classes.txt"_s);
            QVERIFY(d.waitForDialogs(1));
            QCOMPARE(d.text(), u"Klasselisten blev ikke hentet.\nKlasselisten kunne ikke skrives: /x/classes.txt"_s);
            QVERIFY(w.ui.fetchButton->isEnabled());
        }
        {
            // One that ends without a list, or never ends (it is stopped).
            DialogDriver d;
            d.expect().press(u"OK"_s);
            w.ui.fetchButton->click();
            rec->starts.last().watch->finish(0);
            QVERIFY(d.waitForDialogs(1));
            QCOMPARE(d.text(), u"Klasselisten blev ikke hentet.\nScriptet _wmiClasses.wsf sluttede med fejlkode 0."_s);
        }
        {
            w.ui.fetchTimer->setInterval(5);
            DialogDriver d;
            d.expect().press(u"OK"_s);
            w.ui.fetchButton->click();
            QPointer<platform::ProcessWatch> watch = rec->starts.last().watch;
            bool stopped = false;
            connect(watch, &platform::ProcessWatch::stopRequested, this, [&stopped] { stopped = true; });
            QVERIFY(d.waitForDialogs(1));
            QCOMPARE(d.text(), u"Klasselisten blev ikke hentet.\nScriptet _wmiClasses.wsf gav intet resultat."_s);
            QVERIFY(stopped);
            QVERIFY(!w.ui.fetchTimer->isActive());
            QVERIFY(w.ui.fetchButton->isEnabled());
            QCOMPARE(w.ui.classBox->count(), 0);
        }
        {
            // A writer that fails is reported at once.
            TestEnv::writeFile(u"C:\\Vedrolin\\ole\\WMI\\classes.txt"_s, "Win32_BIOS\r\n");
            w.updateActions();
            QTRY_VERIFY(w.ui.loadButton->isEnabled());
            w.ui.loadButton->click();
            w.ui.classBox->setCurrentIndex(1);
            DialogDriver d;
            d.expect().press(u"OK"_s);
            w.ui.writeHtmlButton->click();
            QVERIFY(w.ui.Timer1->isActive());
            rec->starts.last().watch->finish(3, u"Scriptet kunne ikke skrives: /x/Win32_BIOS_Html.vbs"_s);
            QVERIFY(d.waitForDialogs(1));
            QCOMPARE(
                d.text(),
                u"Scriptet Win32_BIOS_Html.vbs blev ikke skrevet.\nScriptet kunne ikke skrives: /x/Win32_BIOS_Html.vbs"_s);
            QVERIFY(!w.ui.Timer1->isActive());
        }
    }
};

QTEST_MAIN(TestWmiForm)
#include "tst_wmiform.moc"

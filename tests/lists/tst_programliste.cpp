// The program list: its list file, damaged files, the icons, the moves and removals, the
// known programs on offer, and the programs window as a user drives it.
#include "dialogdriver.h"
#include "dialogs/infUnit.h"
#include "lists/MenuFiler.h"
#include "lists/ProgUnit.h"
#include "platform/files.h"
#include "platform/pathmap.h"
#include "platform/programs.h"
#include "platform/shell.h"
#include "rules/knownprograms.h"
#include "rules/progitem.h"
#include "testenv.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The program list file, in the options folder that init creates before each test.
const QString kFile = u"C:\\Vedrolin\\ole\\Egenskaber\\ProgItem.txt"_s;

// An executable (or, with mode 0644, a plain) file at a Windows path.
void program(const QString &path, int mode = 0755, const QByteArray &data = "#!/bin/sh\n")
{
    // The parent folder is everything before the last backslash. For example, "C:\Tools\a.exe"
    // gives "C:\Tools".
    TestEnv::makeFolders(path.left(path.lastIndexOf('\\')));
    TestEnv::writeFile(path, data);
    ::chmod(platform::toHost(path).constData(), mode);
}

// Captions in menu order, for whole-list comparisons.
QStringList captions(const TMenuExeFiler &m)
{
    QStringList out;
    for (int i = 0; i < m.Filantal(); ++i)
        out << m.GetCaption(i);
    return out;
}

// Stands in for the main window. It returns the path a test sets and counts list changes and
// requests to show the program page. Help requests are kept as "page|title".
class FakeHost : public ProgHost
{
public:
    QString path;
    int changed = 0;
    int programSide = 0;
    QStringList help;
    QString pathText() const override { return path; }
    void programsChanged() override { ++changed; }
    void showProgramPage() override { ++programSide; }
    void InfoHelp(const QString &page, const QString &title) override { help << page + u'|' + title; }
};

} // namespace

class TestProgramListe : public QObject
{
    Q_OBJECT
private:
    // A fresh environment for each test function, made in init and dropped in cleanup.
    std::unique_ptr<TestEnv> m_env;
    // Made once, on the first init, and kept until cleanupTestCase, so every test shares it.
    std::unique_ptr<Tinfform> m_infoBox;

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->addDrive(u'Z', platform::DriveType::Fixed);
        TestEnv::makeFolders(u"C:\\Vedrolin\\ole\\Egenskaber"_s);
        platform::clearProgramIcons();
        if (!m_infoBox)
            m_infoBox = std::make_unique<Tinfform>();
    }
    void cleanup() { m_env.reset(); }
    void cleanupTestCase() { m_infoBox.reset(); }

    // --- the list file --------------------------------------------------------------

    void readsOnlyWholeSoundRecords_data()
    {
        // The file format is a count line, then four lines per record: caption, path, an empty
        // line, and show type. A record is read only when all four of its lines are present and
        // sound.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("caps");
        QTest::addColumn<QList<int>>("shows");
        const QStringList a{u"A"_s, u"C:\\a.exe"_s, QString(), u"3"_s};
        const QStringList b{u"B"_s, u"C:\\b.exe"_s, QString(), u"1"_s};
        // Two whole records give both captions with show types 3 and 1.
        QTest::newRow("two records") << (QStringList{u"2"_s} + a + b) << QStringList{u"A"_s, u"B"_s}
                                     << QList<int>{3, 1};
        // The count says 5 but only one record follows; that one record is read.
        QTest::newRow("count above the records there are")
            << (QStringList{u"5"_s} + a) << QStringList{u"A"_s} << QList<int>{3};
        // The count says 1, so only the first of two records is read.
        QTest::newRow("count below them") << (QStringList{u"1"_s} + a + b) << QStringList{u"A"_s} << QList<int>{3};
        // A count that is not a number does not stop the reading; both whole records are read.
        QTest::newRow("count not a number")
            << (QStringList{u"to"_s} + a + b) << QStringList{u"A"_s, u"B"_s} << QList<int>{3, 1};
        QTest::newRow("negative count") << (QStringList{u"-4"_s} + a) << QStringList{u"A"_s} << QList<int>{3};
        // The second record lacks two of its four lines and is dropped.
        QTest::newRow("record cut short")
            << (QStringList{u"2"_s} + a + QStringList{u"B"_s, u"C:\\b.exe"_s}) << QStringList{u"A"_s} << QList<int>{3};
        // A show type that is not a number ("max") or is unknown (7) becomes 1.
        QTest::newRow("show type not a number or unknown")
            << QStringList{u"2"_s, u"A"_s,         u"C:\\a.exe"_s, QString(), u"max"_s,
                           u"B"_s, u"C:\\b.exe"_s, QString(),      u"7"_s}
            << QStringList{u"A"_s, u"B"_s} << QList<int>{1, 1};
        // A path of only a space is no path. That record is dropped while B stays.
        QTest::newRow("record without a path")
            << (QStringList{u"2"_s, u"X"_s, u" "_s, QString(), u"1"_s} + b) << QStringList{u"B"_s} << QList<int>{1};
        // A record with control bytes in its caption and path is dropped.
        QTest::newRow("binary junk") << QStringList{u"2"_s, QString::fromLatin1("\x01\x02\xff", 3), u"C:\\x\x07.exe"_s,
                                                    QString(), u"1"_s}
                                            + b
                                     << QStringList{u"B"_s} << QList<int>{1};
        QTest::newRow("empty") << QStringList() << QStringList() << QList<int>();
    }
    void readsOnlyWholeSoundRecords()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, caps);
        QFETCH(QList<int>, shows);
        // Parses the lines directly, with no file involved.
        const TProg prog = progitem::parseLines(lines);
        QStringList got;
        QList<int> gotShows;
        for (const TProgRec &r : prog) {
            got << r.Caption;
            gotShows << r.ShowType;
        }
        QCOMPARE(got, caps);
        QCOMPARE(gotShows, shows);
    }

    void writesExistingProgramsAndCountsThem()
    {
        program(u"C:\\Tools\\a.exe"_s);
        program(u"C:\\Tools\\b.exe"_s);
        TMenuExeFiler menu;
        menu.setItemfile(kFile);
        // ShowMaximized is written as 3 in the file below.
        menu.InsertItem(u"C:\\Tools\\a.exe"_s, u"A"_s, QString(), progitem::ShowMaximized);
        // No such file is created, so this entry's program is missing.
        menu.InsertItem(u"C:\\Tools\\væk.exe"_s, u"Væk"_s, QString(), 1);
        menu.InsertItem(u"C:\\Tools\\b.exe"_s, u"Bæ"_s, QString(), 1);
        // The vanished program keeps its entry, with no icon, until the list is written.
        QCOMPARE(menu.Filantal(), 3);
        QVERIFY(menu.Icon(1).isNull());
        QVERIFY(!menu.Icon(0).isNull());
        // Writing the list reports success.
        QVERIFY(menu.GemProgrammer());
        QCOMPARE(TestEnv::readFile(kFile),
                 QByteArray("2\r\nA\r\nC:\\Tools\\a.exe\r\n\r\n3\r\nB\xc3\xa6\r\nC:\\Tools\\b.exe\r\n\r\n1\r\n"));
        TMenuExeFiler again;
        again.setItemfile(kFile);
        again.HentProgrammer();
        QCOMPARE(captions(again), QStringList({u"A"_s, u"Bæ"_s}));
        QCOMPARE(again.ShowType(0), 3);
        // A missing file is an empty list.
        again.setItemfile(u"C:\\findes\\ikke.txt"_s);
        again.HentProgrammer();
        QCOMPARE(again.Filantal(), 0);
    }

    void windowsFileKeepsItsDanishLetters()
    {
        program(u"C:\\Tools\\ø.exe"_s);
        // The file uses a single-byte Windows encoding, not UTF-8. Both the caption and the path
        // must come back with their Danish letters, and the path must lead to the created program,
        // which gets an icon.
        TestEnv::writeFile(kFile, "1\r\nN\xf8gle\r\nC:\\Tools\\\xf8.exe\r\n\r\n1\r\n");
        TMenuExeFiler menu;
        menu.setItemfile(kFile);
        menu.HentProgrammer();
        QCOMPARE(captions(menu), QStringList{u"Nøgle"_s});
        QCOMPARE(menu.GetFilnavn(0), u"C:\\Tools\\ø.exe"_s);
        QVERIFY(!menu.Icon(0).isNull());
    }

    void movesRemovalsAndTheActiveProgram()
    {
        for (const char *n : {"a", "b", "c"})
            program(u"C:\\T\\"_s + QLatin1String(n) + u".exe"_s);
        TMenuExeFiler menu;
        menu.setItemfile(kFile);
        for (const char *n : {"A", "B", "C"})
            menu.InsertItem(u"C:\\T\\"_s + QString::fromLatin1(n).toLower() + u".exe"_s, QLatin1String(n), QString(),
                            1);
        struct Move
        {
            bool up;
            int index;
            bool done;
            const char *order;
        };
        // Each case gives up/down, the index, the expected result and the order afterwards. Moving
        // up at 0 and down at the last index fail. Up at 2 gives ACB, then down at 0 gives CAB.
        // Indexes -1 and 7 fail and change nothing.
        const Move moves[] = {{true, 0, false, "ABC"}, {false, 2, false, "ABC"}, {true, 2, true, "ACB"},
                              {false, 0, true, "CAB"}, {true, -1, false, "CAB"}, {false, 7, false, "CAB"}};
        for (const Move &m : moves) {
            QCOMPARE(m.up ? menu.flytOp(m.index) : menu.flytNed(m.index), m.done);
            QCOMPARE(captions(menu).join(QString()), QLatin1String(m.order));
        }
        // Icons follow their programs through the moves.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(menu.Icon(i).cacheKey(), platform::programIcon(menu.GetFilnavn(i)).cacheKey());

        // The path differs from C:\T\a.exe only in case, yet it matches entry A.
        menu.setAktuelleProgram(u"c:\\t\\A.EXE"_s);
        QCOMPARE(menu.getAktuelleCaption(), u"A"_s);
        // An index past the end gives an empty caption.
        QCOMPARE(menu.GetCaption(3), QString());

        QSignalSpy klik(&menu, &TMenuExeFiler::Klik);
        // Removing index 0, C, leaves A B. It emits Klik once with true as its third argument and
        // rewrites the file.
        menu.DeleteItem(0);
        QCOMPARE(captions(menu), QStringList({u"A"_s, u"B"_s}));
        QCOMPARE(klik.size(), 1);
        QCOMPARE(klik.at(0).at(2).toBool(), true);
        QVERIFY(TestEnv::readFile(kFile).startsWith("2\r\nA\r\n"));
        // An index outside the list changes nothing but still writes and reports.
        platform::deleteFile(kFile);
        menu.DeleteItem(5);
        QCOMPARE(menu.Filantal(), 2);
        QVERIFY(platform::fileExists(kFile));
        QCOMPARE(klik.size(), 2);
    }

    void iconsAreLookedUpOncePerFile()
    {
        program(u"C:\\T\\a.exe"_s);
        TMenuExeFiler menu;
        menu.setItemfile(kFile);
        for (int i = 0; i < 50; ++i)
            menu.InsertItem(u"C:\\T\\a.exe"_s, u"A"_s, QString(), 1);
        // The counter is read after the 50 inserts, so saving and reloading may do no further icon
        // lookups for this path.
        const int before = platform::programIconLookups();
        menu.GemProgrammer();
        menu.HentProgrammer();
        QCOMPARE(menu.Filantal(), 50);
        QCOMPARE(platform::programIconLookups(), before);
    }

    // --- programs of this system -----------------------------------------------------

    void desktopEntriesAndExecutables()
    {
        program(u"Z:\\usr\\bin\\vlc"_s);
        // Mode 0644 makes a plain file, not a program.
        program(u"Z:\\usr\\bin\\tekst"_s, 0644);
        // A launcher runs its Exec line only when it is marked executable, as the desktops require.
        const QByteArray vlcHost = platform::toHost(u"Z:\\usr\\bin\\vlc"_s);
        // A launcher whose Exec line names the host path of vlc and carries the field code %U.
        const QByteArray vlcEntry =
            "[Desktop Entry]\nType=Application\nName=VLC\nExec=" + vlcHost + " --started-from-file %U\nIcon=vlc\n";
        program(u"Z:\\apps\\vlc.desktop"_s, 0755, vlcEntry);
        // Same content as the launcher above but not executable.
        program(u"Z:\\apps\\fremmed.desktop"_s, 0644, vlcEntry);
        // A Link entry has no Exec line.
        program(u"Z:\\apps\\link.desktop"_s, 0644, "[Desktop Entry]\nType=Link\nURL=http://x\n");
        // An Application entry with an empty Exec line.
        program(u"Z:\\apps\\tom.desktop"_s, 0644, "[Desktop Entry]\nType=Application\nExec=\n");
        QVERIFY(platform::isProgramFile(u"Z:\\usr\\bin\\vlc"_s));
        QVERIFY(platform::isProgramFile(u"Z:\\apps\\vlc.desktop"_s));
        // A directory and a missing path are not programs either.
        for (const char *no : {"Z:\\usr\\bin\\tekst", "Z:\\apps\\link.desktop", "Z:\\apps\\tom.desktop", "Z:\\usr\\bin",
                               "Z:\\usr\\bin\\mangler"})
            QVERIFY2(!platform::isProgramFile(QString::fromLatin1(no)), no);

        struct Case
        {
            const char *exec;
            QStringList args;
        };
        // The field codes %U, %f and %F are dropped and %% becomes %. A quoted argument keeps its
        // space, surplus spaces are ignored, and an empty line gives no arguments.
        const Case cases[] = {
            {"vlc --started-from-file %U", {u"vlc"_s, u"--started-from-file"_s}},
            {"\"/opt/my app/run\" %f --x=%%", {u"/opt/my app/run"_s, u"--x=%"_s}},
            {"  gedit   %F  ", {u"gedit"_s}},
            {"", {}},
        };
        for (const Case &c : cases)
            QCOMPARE(platform::desktopExecArgs(QString::fromUtf8(c.exec)), c.args);

        // A desktop entry starts its Exec line with the parameters in its field code.
        RecordingLauncher launcher;
        // The parameter is a quoted Windows path with a space. A result above 32 counts as
        // success, as with Windows ShellExecute.
        QVERIFY(platform::shellExecute(launcher, u"open"_s, u"Z:\\apps\\vlc.desktop"_s, u"\"C:\\Film\\a b.mp4\""_s)
                > 32);
        QCOMPARE(launcher.starts.size(), 1);
        // The program started is the one the Exec line names, not the .desktop file.
        QCOMPARE(launcher.starts[0].program, QFile::decodeName(vlcHost));
        QCOMPARE(launcher.starts[0].args.first(), u"--started-from-file"_s);
        // %U takes the files as addresses.
        QVERIFY(launcher.starts[0].args.last().startsWith(u"file:///"_s));
        QVERIFY(launcher.starts[0].args.last().endsWith(u"/Film/a%20b.mp4"_s));
        // One that is not marked executable is left to the desktop, which asks the user.
        QVERIFY(platform::shellExecute(launcher, u"open"_s, u"Z:\\apps\\fremmed.desktop"_s, QString()) > 32);
        QCOMPARE(launcher.starts.size(), 2);
        QVERIFY(launcher.starts[1].program != QFile::decodeName(vlcHost));
    }

    void defaultVideoPlayerOfTheDesktop()
    {
        program(u"Z:\\share\\applications\\player.desktop"_s, 0644,
                "[Desktop Entry]\nType=Application\nName=Player\nExec=player %U\n");
        // The system's list beside its applications (tests keep the user's own away).
        TestEnv::writeFile(u"Z:\\share\\applications\\mimeapps.list"_s,
                           "[Added Associations]\nvideo/mp4=other.desktop;\n[Default Applications]\n"
                           "video/mp4=gone.desktop;player.desktop;\n");
        const QByteArray root = m_env->hostOf(u"Z:\\"_s);
        // Points the lookup at Z:\share; the variable is unset afterwards so later tests do not
        // see it.
        qputenv("XDG_DATA_DIRS", root + "/share");
        QCOMPARE(platform::defaultApplication(u"video/mp4"_s), u"Z:\\share\\applications\\player.desktop"_s);
        // A type with no default gives an empty path.
        QCOMPARE(platform::defaultApplication(u"audio/flac"_s), QString());
        qunsetenv("XDG_DATA_DIRS");
    }

    void choosingTheExecutable_data()
    {
        // Columns: the path, whether it counts as a program, and whether it may be chosen. A
        // lowercase .exe can be chosen even when it is not a program. .EXE and .Exe cannot, even
        // when they are programs. Executables and launchers can only as programs, and a plain file
        // or an empty path never can.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("isProgram");
        QTest::addColumn<bool>("enabled");
        QTest::newRow(".exe") << u"C:\\T\\a.exe"_s << false << true;
        QTest::newRow(".EXE") << u"C:\\T\\a.EXE"_s << true << false;
        QTest::newRow(".Exe") << u"C:\\T\\a.Exe"_s << true << false;
        QTest::newRow("executable") << u"Z:\\usr\\bin\\vlc"_s << true << true;
        QTest::newRow("desktop entry") << u"Z:\\apps\\vlc.desktop"_s << true << true;
        QTest::newRow("plain file") << u"C:\\T\\a.txt"_s << false << false;
        QTest::newRow("nothing") << QString() << false << false;
    }
    void choosingTheExecutable()
    {
        QFETCH(QString, path);
        QFETCH(bool, isProgram);
        QFETCH(bool, enabled);
        QCOMPARE(canChooseExeFile(path, isProgram), enabled);
    }

    void knownProgramsOnOffer()
    {
        // The path given is the default media player; MediaPlayerButton below may offer it.
        const QList<KnownProgram> all = knownPrograms(u"Z:\\share\\player.desktop"_s);
        QCOMPARE(all.size(), 8);
        // An unknown button gives a default KnownProgram.
        const auto find = [&](const QString &button) {
            for (const KnownProgram &p : all)
                if (p.button == button)
                    return p;
            return KnownProgram{};
        };
        struct Case
        {
            const char *button;
            QStringList exists;
            QStringList listed;
            QString offered;
        };
        const QString ordlevoC = u"C:\\Program Files (x86)\\Ordlevo\\Ordlevo.exe"_s;
        const QString ordlevoE = u"E:\\Program Files\\Ordlevo\\Ordlevo.exe"_s;
        // exists says which paths are on disk and listed says which are already in the program
        // list. offered is the path suggested, or empty when there is none.
        const Case cases[] = {
            {"OrdlevoButton", {ordlevoE, ordlevoC}, {}, ordlevoC},          // the first place that qualifies
            {"OrdlevoButton", {ordlevoE, ordlevoC}, {ordlevoE}, QString()}, // listed under another place
            {"OrdlevoButton", {}, {}, QString()},
            {"ChromeButton", {u"Z:\\usr\\bin\\chromium"_s}, {}, u"Z:\\usr\\bin\\chromium"_s},
            {"MediaPlayerButton",
             {u"Z:\\usr\\bin\\totem"_s, u"Z:\\share\\player.desktop"_s},
             {},
             u"Z:\\share\\player.desktop"_s},
            {"VLCButton", {u"Z:\\usr\\bin\\vlc"_s}, {u"z:\\USR\\bin\\vlc"_s}, QString()},
        };
        for (const Case &c : cases) {
            const auto exists = [&](const QString &p) { return c.exists.contains(p); };
            // The case-insensitive match is made here in the test's predicate and handed to
            // suggestions.
            const auto listed = [&](const QString &p) { return c.listed.contains(p, Qt::CaseInsensitive); };
            QCOMPARE(suggestions(find(QLatin1String(c.button)), exists, listed), c.offered);
        }
        QCOMPARE(find(u"VLCButton"_s).menuText, u"VLC"_s);
        QCOMPARE(find(u"PixaroButton"_s).hint, u"Til billedfiler af type bmp, jpg samt ico"_s);
    }

    // --- the programs window ---------------------------------------------------------

    void addingByHandWithEveryMessage()
    {
        program(u"C:\\Tools\\a.exe"_s);
        FakeHost host;
        TMenuExeFiler menu;
        menu.setItemfile(kFile);
        TProgform w(host, menu);
        w.show();

        // With the path .EXE the button is disabled, as in choosingTheExecutable.
        host.path = u"C:\\Tools\\a.EXE"_s;
        w.updateActions();
        QVERIFY(!w.ui.aExeFile->isEnabled());
        host.path = u"C:\\Tools\\a.exe"_s;
        w.updateActions();
        QVERIFY(w.ui.aExeFile->isEnabled());
        // Still disabled while the caption is empty; it becomes enabled once CapEdit has text.
        QVERIFY(!w.ui.aInsertProgram->isEnabled());
        // Copies the host's path into filEdit.
        w.ui.aExeFile->trigger();
        QCOMPARE(w.ui.filEdit->text(), u"C:\\Tools\\a.exe"_s);

        DialogDriver d;
        // No menu text.
        d.expect().press(u"OK"_s);
        // Called directly, since the disabled action would not run; this brings up the
        // missing-text message.
        w.aInsertProgramExecute();
        QCOMPARE(d.text(0), u"Der mangler en menu tekst!"_s);
        // Added, maximised.
        w.ui.CapEdit->setText(u"A"_s);
        // The maximised check is written as show type 3.
        w.ui.maxTekstCheck->setChecked(true);
        w.updateActions();
        QVERIFY(w.ui.aInsertProgram->isEnabled());
        w.ui.aInsertProgram->trigger();
        QCOMPARE(TestEnv::readFile(kFile), QByteArray("1\r\nA\r\nC:\\Tools\\a.exe\r\n\r\n3\r\n"));
        QCOMPARE(w.ui.addText->text(), u"A"_s);
        QCOMPARE(host.changed, 1);
        // A successful add empties the fields and unticks the check.
        QVERIFY(w.ui.filEdit->text().isEmpty() && w.ui.CapEdit->text().isEmpty() && !w.ui.maxTekstCheck->isChecked());
        // The same program again, in another case.
        w.ui.filEdit->setText(u"c:\\tools\\A.exe"_s);
        w.ui.CapEdit->setText(u"B"_s);
        d.expect().press(u"OK"_s);
        w.aInsertProgramExecute();
        QCOMPARE(d.text(1), u"Programmet er allerede indført!"_s);
        QVERIFY(w.ui.filEdit->text().isEmpty());
        // A file that went away, and no file at all.
        w.ui.filEdit->setText(u"C:\\Tools\\væk.exe"_s);
        w.ui.CapEdit->setText(u"V"_s);
        d.expect().press(u"OK"_s);
        w.aInsertProgramExecute();
        QCOMPARE(d.text(2), u"Filen: C:\\Tools\\væk.exe\nkunne ikke findes!"_s);
        // The failed add above emptied filEdit, so this second call reports a missing file name.
        d.expect().press(u"OK"_s);
        w.aInsertProgramExecute();
        QCOMPARE(d.text(3), u"Der mangler et filnavn!"_s);
        QVERIFY(d.allAnswered());
        // Of all the attempts, only the first program was added.
        QCOMPARE(menu.Filantal(), 1);
    }

    void checkOffersWhatIsFoundAndNotListed()
    {
        FakeHost host;
        TMenuExeFiler menu;
        menu.setItemfile(kFile);
        TProgform w(host, menu);
        w.show();
        DialogDriver d;
        // With no known program on disk, the only answer is this message.
        d.expect().press(u"OK"_s);
        w.checkButtonClick();
        QCOMPARE(d.text(0), u"Der blev ikke fundet forslag\ntil indføring af programmer."_s);

        program(u"Z:\\usr\\bin\\vlc"_s);
        program(u"Z:\\usr\\local\\bin\\pixaro"_s);
        // Not executable, so it is not offered.
        program(u"Z:\\usr\\bin\\gedit"_s, 0644); // not executable: not a program
        // A Windows program on a Windows drive, without an execute bit.
        m_env->addDrive(u'E', platform::DriveType::Fixed);
        // On a Windows drive an .exe is offered without the execute bit.
        program(u"E:\\Program Files\\Ordlevo\\Ordlevo.exe"_s, 0644);
        w.checkButtonClick();
        // Finding suggestions shows no new message.
        QCOMPARE(d.count(), 1);
        QStringList shown;
        for (QPushButton *b : w.ui.programButtons)
            if (b->isVisible())
                shown << b->objectName();
        // Sorted, so the comparison does not depend on the order the buttons are iterated in.
        shown.sort();
        QCOMPARE(shown, QStringList({u"OrdlevoButton"_s, u"PixaroButton"_s, u"VLCButton"_s}));
        // One click hides the button, shows the program page, adds VLC with show type 1 and writes
        // the file.
        w.ui.programButtons.value(u"VLCButton"_s)->click();
        QVERIFY(!w.ui.programButtons.value(u"VLCButton"_s)->isVisible());
        QCOMPARE(host.programSide, 1);
        QCOMPARE(captions(menu), QStringList{u"VLC"_s});
        QCOMPARE(menu.GetFilnavn(0), u"Z:\\usr\\bin\\vlc"_s);
        QVERIFY(TestEnv::readFile(kFile).startsWith("1\r\nVLC\r\nZ:\\usr\\bin\\vlc\r\n\r\n1\r\n"));
        // Checked again: VLC is listed now, Pixaro still on offer.
        w.checkButtonClick();
        QVERIFY(!w.ui.programButtons.value(u"VLCButton"_s)->isVisible());
        QVERIFY(w.ui.programButtons.value(u"PixaroButton"_s)->isVisible());
        QVERIFY(d.allAnswered());
    }

    void reorderingAndRemoving()
    {
        for (const char *n : {"a", "b", "c"})
            program(u"C:\\T\\"_s + QLatin1String(n) + u".exe"_s);
        FakeHost host;
        TMenuExeFiler menu;
        menu.setItemfile(kFile);
        for (const char *n : {"A", "B", "C"})
            menu.InsertItem(u"C:\\T\\"_s + QString::fromLatin1(n).toLower() + u".exe"_s, QLatin1String(n), QString(),
                            1);
        // Saved first, so the file starts in the order A B C.
        menu.GemProgrammer();
        TProgform w(host, menu);
        w.show();
        // Page 1 holds the program list.
        w.ui.pages->setCurrentIndex(1);
        QCOMPARE(w.ui.programListe->topLevelItemCount(), 3);
        QCOMPARE(w.ui.programListe->headerItem()->text(0), u"Programmer"_s);
        w.updateActions();
        // With no current entry, moving and saving are disabled.
        QVERIFY(!w.ui.AFlytOp->isEnabled() && !w.ui.AFlytNed->isEnabled() && !w.ui.AGem->isEnabled());

        // Choosing an entry fills in its path and caption.
        w.ui.programListe->setCurrentItem(w.ui.programListe->topLevelItem(2));
        QCOMPARE(w.ui.placeringEdit->text(), u"C:\\T\\c.exe"_s);
        QCOMPARE(w.ui.fileText->text(), u"C"_s);
        w.updateActions();
        // The last entry can only move up.
        QVERIFY(w.ui.AFlytOp->isEnabled() && !w.ui.AFlytNed->isEnabled());
        // The current entry follows C to its new place.
        w.ui.AFlytOp->trigger();
        QCOMPARE(w.ui.programListe->currentItem()->text(0), u"C"_s);
        QVERIFY(w.ui.AGem->isEnabled());
        // The move is not written until AGem is used, so the file still has A directly before B.
        QVERIFY(TestEnv::readFile(kFile).contains("A\r\nC:\\T\\a.exe\r\n\r\n1\r\nB"));
        const int before = host.changed;
        // Saving writes the order A C B, tells the host once and disables AGem again.
        w.ui.AGem->trigger();
        QCOMPARE(captions(menu), QStringList({u"A"_s, u"C"_s, u"B"_s}));
        QVERIFY(TestEnv::readFile(kFile).contains("C\r\nC:\\T\\c.exe\r\n\r\n1\r\nB"));
        QCOMPARE(host.changed, before + 1);
        QVERIFY(!w.ui.AGem->isEnabled());

        // Remove: the question first, "Nej" keeps it, "Ja" removes it.
        w.ui.programListe->setCurrentItem(w.ui.programListe->topLevelItem(0));
        w.ui.ADelprog->trigger();
        QVERIFY(w.ui.spmLabel->isVisible());
        QCOMPARE(w.ui.spmLabel->text(), u"Vil du fjerne programmet\nA?"_s);
        QVERIFY(!w.ui.programListe->isEnabled());
        w.ui.nejKnap->click();
        QVERIFY(!w.ui.spmLabel->isVisible() && w.ui.programListe->isEnabled());
        QCOMPARE(menu.Filantal(), 3);
        w.ui.ADelprog->trigger();
        // "Ja" removes A, rewrites the file, clears the caption and resets SletNr to -1.
        w.ui.jaKnap->click();
        QCOMPARE(captions(menu), QStringList({u"C"_s, u"B"_s}));
        QCOMPARE(w.ui.programListe->topLevelItemCount(), 2);
        QVERIFY(TestEnv::readFile(kFile).startsWith("2\r\nC\r\n"));
        QVERIFY(w.ui.fileText->text().isEmpty());
        QCOMPARE(w.SletNr, -1);

        // Moves not yet saved are saved when the page is left, and when the window closes.
        w.ui.programListe->setCurrentItem(w.ui.programListe->topLevelItem(1));
        w.ui.AFlytOp->trigger();
        w.ui.pages->setCurrentIndex(0);
        QVERIFY(TestEnv::readFile(kFile).startsWith("2\r\nB\r\n"));
        w.ui.pages->setCurrentIndex(1);
        w.ui.programListe->setCurrentItem(w.ui.programListe->topLevelItem(1));
        // Moving C up again gives C B, and closing the window writes it.
        w.ui.AFlytOp->trigger();
        w.close();
        QVERIFY(TestEnv::readFile(kFile).startsWith("2\r\nC\r\n"));
        // After closing, the info button still sends the help page and title to the host.
        w.ui.infoButton->click();
        QCOMPARE(host.help, QStringList{u"Indfør.html|Indfør"_s});
    }
};

QTEST_MAIN(TestProgramListe)
#include "tst_programliste.moc"

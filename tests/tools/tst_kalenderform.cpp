// The calendar window on its own: typed dates, day notes, dated folders, the calendar
// folder and the date difference read back from the script's result file.
#include "dialogdriver.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/pathmap.h"
#include "testenv.h"
#include "tools/datechooser.h"
#include "tools/kalenderform.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The notes folder, the calendar folder and the settings folder where the date-difference result
// file is written.
const QString kNotes = u"C:\\Vedrolin\\ole\\Notater"_s;
const QString kCalendar = u"C:\\Vedrolin\\ole\\Kalender"_s;
const QString kOpt = u"C:\\Vedrolin\\ole\\Egenskaber"_s;

// setUserCalendarFolder writes back into calendarFolder, so later reads see the change.
// visKalMappe calls are kept in shown, and opretKalenderStruk calls in structures as pairs of the
// folder list and the day folder.
struct FakeHost : CalendarHost
{
    QString calendarFolder = kCalendar, notesFolder = kNotes, scripts = u"C:\\Vedrolin\\Program\\scripts\\"_s, path;
    QStringList shown;
    QList<std::pair<QStringList, QString>> structures;
    QList<int> errors;
    QString brugerKalenderMappe() const override { return calendarFolder; }
    void setUserCalendarFolder(const QString &f) override { calendarFolder = f; }
    QString brugerNotatMappe() const override { return notesFolder; }
    QString scriptDir() const override { return scripts; }
    QString OptMappe() const override { return kOpt; }
    QString pathText() const override { return path; }
    void visKalMappe(const QString &f) override { shown << f; }
    void opretKalenderStruk(const QStringList &l, const QString &f) override { structures.append({l, f}); }
    void InfoHelp(const QString &, const QString &) override {}
    void ErrorInfo(int code) override { errors << code; }
    RecordingLauncher recorder; // what the window asked to start
    platform::Launcher &launcher() override { return recorder; }
};

// Selecting everything first makes the typed keys replace the field's whole text instead of adding
// to it.
void type(QLineEdit *e, const QString &text)
{
    e->selectAll();
    QTest::keyClicks(e, text);
}

// Only fills the three fields; the chooser's date changes when updateButtonClick (Opdater) is
// called.
void typeDate(DateChooser &c, const QString &d, const QString &m, const QString &y)
{
    type(c.ui.dayEdit, d);
    type(c.ui.monthEdit, m);
    type(c.ui.yearEdit, y);
}

} // namespace

class TestKalenderform : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        TestEnv env;
        FakeHost host;
        RecordingLauncher *launcher = nullptr;
        std::unique_ptr<Tkalenderform> form;
        explicit Fixture(const QDate &today = QDate(2013, 10, 30))
        {
            // Fixes local time at 10:00 on the given day, so "today" for the choosers and the name
            // of today's note file are known in advance.
            platform::setFixedLocalTime(QDateTime(today, QTime(10, 0)));
            platform::prepareUserLayout({});
            TestEnv::makeFolders(kNotes);
            TestEnv::makeFolders(kCalendar);
            TestEnv::makeFolders(kOpt);
            launcher = &host.recorder;
        }
        // The window is built only on demand, so a test can write note files or change host
        // folders first; a second call replaces the earlier window.
        Tkalenderform &open()
        {
            form = std::make_unique<Tkalenderform>(host);
            form->show();
            return *form;
        }
        // A day's note is named day-month-year with zero padding, for example 30-10-2013.txt, in
        // the notes folder.
        QString note(const QDate &d) { return kNotes + u'\\' + d.toString(u"dd-MM-yyyy"_s) + u".txt"_s; }
    };

private slots:
    void firstShowGoesToTodayAndLoadsItsNote()
    {
        Fixture f;
        // Single-byte text with a CRLF ending, as a Windows installation writes it; the editor
        // shows it without the line end.
        TestEnv::writeFile(f.note(QDate(2013, 10, 30)), "Tandl\xe6ge kl. 9\r\n"); // from a Windows installation
        Tkalenderform &k = f.open();
        // All three choosers start on today, with Monday as the first day of the week and Danish
        // names.
        for (DateChooser *c : {k.ui.kalender, k.ui.fromDate, k.ui.toDate}) {
            QCOMPARE(c->date(), QDate(2013, 10, 30));
            QCOMPARE(c->ui.todayButton->text(), u"I dag: 30-10-2013"_s);
            QCOMPARE(c->fieldTexts(), QStringList({u"30"_s, u"10"_s, u"2013"_s}));
            QCOMPARE(c->ui.kalender->firstDayOfWeek(), Qt::Monday);
            QCOMPARE(c->ui.kalender->locale().language(), QLocale::Danish);
        }
        QCOMPARE(k.ui.kalender->ui.monthLabel->text(), u"oktober 2013"_s);
        QCOMPARE(k.ui.notatMemo->toPlainText(), u"Tandlæge kl. 9"_s);
        QCOMPARE(k.memoFilename, f.note(QDate(2013, 10, 30)));
        // A loaded, unedited note: it can be deleted, but there is nothing to save.
        QVERIFY(k.ui.sletKnap->isEnabled());
        QVERIFY(!k.ui.gemKnap->isEnabled());
        QCOMPARE(k.ui.mappeEdit->text(), kCalendar);
        QCOMPARE(k.windowTitle(), u"Kalender"_s);
    }

    void typedDates()
    {
        Fixture f;
        Tkalenderform &k = f.open();
        DateChooser &c = *k.ui.kalender;
        // The cases run in order on one chooser, so a field that is not accepted keeps the earlier
        // date. A trailing letter in the day is dropped; month 13 or day 0 keep the 5th of October
        // while the field shows the text typed; day 31 in November becomes 30 in both. Year 0 and
        // a non-number give the message and put the year back in the field, while -1 gives it and
        // keeps its text.
        const struct
        {
            QString d, m, y;
            QDate expected;
            QStringList fields;
            bool message;
        } cases[] = {
            {u"5a"_s, u"10"_s, u"2013"_s, QDate(2013, 10, 5), {u"5"_s, u"10"_s, u"2013"_s}, false},
            {u"5"_s, u"13"_s, u"2013"_s, QDate(2013, 10, 5), {u"5"_s, u"13"_s, u"2013"_s}, false},
            {u"0"_s, u"10"_s, u"2013"_s, QDate(2013, 10, 5), {u"0"_s, u"10"_s, u"2013"_s}, false},
            {u"31"_s, u"11"_s, u"2013"_s, QDate(2013, 11, 30), {u"30"_s, u"11"_s, u"2013"_s}, false},
            {u"1"_s, u"1"_s, u"0"_s, QDate(2013, 1, 1), {u"1"_s, u"1"_s, u"2013"_s}, true},
            {u"1"_s, u"1"_s, u"-1"_s, QDate(2013, 1, 1), {u"1"_s, u"1"_s, u"-1"_s}, true},
            {u"2"_s, u"1"_s, u"år"_s, QDate(2013, 1, 2), {u"2"_s, u"1"_s, u"2013"_s}, true},
        };
        for (const auto &t : cases) {
            DialogDriver d;
            if (t.message)
                d.expect().press(u"OK"_s);
            typeDate(c, t.d, t.m, t.y);
            c.updateButtonClick();
            QCOMPARE(c.date(), t.expected);
            QCOMPARE(c.fieldTexts(), t.fields);
            QCOMPARE(d.count(), t.message ? 1 : 0);
            if (t.message)
                QCOMPARE(d.text(), u"Året skal være et tal fra 1 til 9999."_s);
        }
        // Month and year buttons keep the day inside the month.
        c.setDate(QDate(2024, 1, 31));
        // Starting on 31 January 2024 the day is clamped to each month: forward a month gives 29
        // February (leap year), forward a year 28 February, and going back keeps 28 because the
        // day is never raised again.
        const struct
        {
            QToolButton *b;
            QDate expected;
        } steps[] = {{c.ui.monthForward, QDate(2024, 2, 29)},
                     {c.ui.yearForward, QDate(2025, 2, 28)},
                     {c.ui.monthBack, QDate(2025, 1, 28)},
                     {c.ui.yearBack, QDate(2024, 1, 28)}};
        for (const auto &s : steps) {
            s.b->click();
            QCOMPARE(c.date(), s.expected);
        }
        QCOMPARE(c.fieldTexts(), QStringList({u"28"_s, u"1"_s, u"2024"_s}));
    }

    void notesSavedDeletedAndKeptAcrossDateChanges()
    {
        Fixture f;
        Tkalenderform &k = f.open();
        const QDate day(2013, 10, 30), next(2013, 10, 31);
        // No note exists for today in this test, so there is no file name and nothing to delete.
        QVERIFY(k.memoFilename.isEmpty());
        QVERIFY(!k.ui.sletKnap->isEnabled());
        QTest::keyClicks(k.ui.notatMemo, u"Møde"_s);
        QVERIFY(k.ui.gemKnap->isEnabled());
        k.saveNoteClick();
        // The note is written as UTF-8 with a CRLF ending.
        QCOMPARE(TestEnv::readFile(f.note(day)), QByteArray("M\xc3\xb8"
                                                            "de\r\n"));
        QCOMPARE(k.memoFilename, f.note(day));
        QVERIFY(!k.ui.gemKnap->isEnabled());
        QVERIFY(k.ui.sletKnap->isEnabled());

        // A date without a note clears the editor and disables "Slet".
        k.ui.kalender->setDate(next);
        // A date without a note empties both the editor and the file name.
        QVERIFY(k.ui.notatMemo->toPlainText().isEmpty());
        QVERIFY(k.memoFilename.isEmpty());
        QVERIFY(!k.ui.sletKnap->isEnabled());

        // Unsaved text is offered for saving to its own date before the date changes.
        QTest::keyClicks(k.ui.notatMemo, u"Fødselsdag"_s);
        {
            // Unsaved text belongs to the date it was typed on (the 31st), and the question names
            // that date; "Ja" saves it there before the date changes.
            DialogDriver d;
            d.expect().press(u"Ja"_s);
            k.ui.kalender->setDate(day);
            QCOMPARE(d.text(), u"Dagens notater for 31-10-2013 er ikke gemt.\nSkal de gemmes?"_s);
        }
        QCOMPARE(TestEnv::readFile(f.note(next)), QByteArray("F\xc3\xb8"
                                                             "dselsdag\r\n"));
        // The editor then shows the note of the new date.
        QCOMPARE(k.ui.notatMemo->toPlainText(), u"Møde"_s);
        {
            QTest::keyClicks(k.ui.notatMemo, u"!"_s);
            DialogDriver d;
            // "Nej" drops the edit, so the added "!" is never written, as the unchanged file below
            // shows.
            d.expect().press(u"Nej"_s);
            k.ui.kalender->setDate(next);
            QVERIFY(d.allAnswered());
        }
        QCOMPARE(TestEnv::readFile(f.note(day)), QByteArray("M\xc3\xb8"
                                                            "de\r\n"));

        // "Slet" moves a note shown as text to the recycle bin without asking.
        k.deleteNoteClick();
        // A note shown as text is deleted without a question and lands under the same name in the
        // environment's trash/files folder.
        QVERIFY(!platform::pathExists(f.note(next)));
        QVERIFY(QFile::exists(f.env.root() + u"/trash/files/"_s + next.toString(u"dd-MM-yyyy"_s) + u".txt"_s));
        QVERIFY(k.ui.notatMemo->toPlainText().isEmpty());
        QVERIFY(!k.ui.sletKnap->isEnabled());
    }

    void aNoteThatCannotBeWrittenStaysInTheWindow()
    {
        Fixture f;
        // The notes folder path runs through an ordinary file, so the folder cannot be made and
        // saving fails.
        f.host.notesFolder = u"C:\\Vedrolin\\ole\\Notater\\fil.txt\\Noter"_s;
        TestEnv::writeFile(u"C:\\Vedrolin\\ole\\Notater\\fil.txt"_s, "not a folder");
        Tkalenderform &k = f.open();
        QTest::keyClicks(k.ui.notatMemo, u"Vigtigt"_s);
        {
            DialogDriver d;
            d.expect().press(u"OK"_s);
            k.saveNoteClick();
            QCOMPARE(d.text(), u"Notatet kunne ikke gemmes i mappen:\n"_s + f.host.notesFolder);
        }
        // After the failed save the text and the save button both stay.
        QCOMPARE(k.ui.notatMemo->toPlainText(), u"Vigtigt"_s);
        QVERIFY(k.ui.gemKnap->isEnabled());
        // Nor is it dropped by a date change: the calendar stays on its date.
        {
            // On the date change "Ja" tries to save, the save fails with its OK message, and the
            // date change is refused so the text is not lost.
            DialogDriver d;
            d.expect().press(u"Ja"_s);
            d.expect().press(u"OK"_s);
            k.ui.kalender->setDate(QDate(2013, 11, 1));
            QVERIFY(d.allAnswered());
        }
        QCOMPARE(k.ui.kalender->date(), QDate(2013, 10, 30));
        QCOMPARE(k.ui.notatMemo->toPlainText(), u"Vigtigt"_s);
    }

    void binaryAndHugeNotesAreShownButNeverOverwritten()
    {
        Fixture f;
        // The length is given so the bytes after the embedded NUL bytes are kept.
        const QByteArray binary("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xe6", 17);
        TestEnv::writeFile(f.note(QDate(2013, 10, 30)), binary);
        // 9 × 1024 × 1024 bytes, which the status line reports as "9,0 MB".
        QByteArray huge(9 * 1024 * 1024, 'x');
        TestEnv::writeFile(f.note(QDate(2013, 10, 31)), huge);
        Tkalenderform &k = f.open();
        // A binary note is still shown as text, but read-only and with the status line visible;
        // saving leaves the file's bytes as they were.
        QVERIFY(k.ui.notatMemo->toPlainText().startsWith(u"\u2030PNG"_s));
        QVERIFY(k.ui.notatMemo->toPlainText().endsWith(u"IHDRæ"_s));
        QVERIFY(k.ui.notatMemo->isReadOnly());
        QVERIFY(!k.ui.noteStatus->isHidden());
        QVERIFY(k.ui.sletKnap->isEnabled());
        k.saveNoteClick();
        QCOMPARE(TestEnv::readFile(f.note(QDate(2013, 10, 30))), binary);

        // A note that large is not shown at all: the editor stays empty and read-only, saving is
        // off and the file keeps its full size.
        k.ui.kalender->setDate(QDate(2013, 10, 31));
        QVERIFY(k.ui.notatMemo->toPlainText().isEmpty());
        QCOMPARE(k.ui.noteStatus->text(), u"Notatfilen er for stor til at blive vist (9,0 MB)."_s);
        QVERIFY(k.ui.notatMemo->isReadOnly());
        QVERIFY(!k.ui.gemKnap->isEnabled());
        QCOMPARE(TestEnv::readFile(f.note(QDate(2013, 10, 31))).size(), huge.size());

        // "Slet" of a note that is not shown asks first and moves it to the recycle bin.
        {
            // A note not shown as text is deleted only after a question. The first call is
            // answered "Nej" and the file stays; the second, answered "Ja", moves the whole file
            // to the trash.
            DialogDriver d;
            d.expect().press(u"Nej"_s);
            d.expect().press(u"Ja"_s);
            k.deleteNoteClick();
            QCOMPARE(d.text(0), u"Notatet for 31-10-2013 vises ikke som tekst.\nSkal det flyttes til papirkurven?"_s);
            QVERIFY(platform::fileExists(f.note(QDate(2013, 10, 31))));
            k.deleteNoteClick();
            QVERIFY(d.allAnswered());
        }
        QVERIFY(!platform::pathExists(f.note(QDate(2013, 10, 31))));
        QCOMPARE(QFile(f.env.root() + u"/trash/files/31-10-2013.txt"_s).size(), huge.size());
        QVERIFY(!k.ui.sletKnap->isEnabled());

        // A plain note afterwards is editable again.
        k.ui.kalender->setDate(QDate(2013, 11, 1));
        // A date without such a note makes the editor writable and hides the status line again.
        QVERIFY(!k.ui.notatMemo->isReadOnly());
        QVERIFY(k.ui.noteStatus->isHidden());
    }

    void datedFoldersAndTheCalendarFolder()
    {
        Fixture f;
        Tkalenderform &k = f.open();
        // The first of January 2024 is a Monday, so the day folder is year\"01 Januar"\"01
        // Mandag". The list given to the host holds the drive and then each level down to that
        // folder.
        k.ui.kalender->setDate(QDate(2024, 1, 1));
        const QString day = kCalendar + u"\\2024\\01 Januar\\01 Mandag"_s;
        const QStringList list{u"C:"_s, kCalendar, kCalendar + u"\\2024"_s, kCalendar + u"\\2024\\01 Januar"_s, day};
        // Making the folders a second time neither fails nor makes duplicates; the year folder
        // still holds one entry, and the host is told on each run.
        for (int run = 0; run < 2; ++run) {
            k.createFolderButtonClick();
            QVERIFY(platform::folderExists(day));
            QCOMPARE(f.host.structures.size(), run + 1);
            QCOMPARE(f.host.structures.last().first, list);
            QCOMPARE(f.host.structures.last().second, day);
        }
        QList<platform::EntryInfo> entries;
        QVERIFY(platform::listFolder(kCalendar + u"\\2024"_s, entries));
        QCOMPARE(entries.size(), 1);

        // "Indsæt aktuelle" takes the path box only when it names a folder.
        {
            // A path box text that is not an existing folder gives the message and leaves the
            // folder field unchanged.
            DialogDriver d;
            d.expect().press(u"OK"_s);
            f.host.path = u"C:\\findes ikke"_s;
            k.insertButtonClick();
            QCOMPARE(d.text(), u"Der skal være valgt en mappe."_s);
        }
        QCOMPARE(k.ui.mappeEdit->text(), kCalendar);
        TestEnv::makeFolders(u"D:\\Projekter"_s);
        f.host.path = u"D:\\Projekter"_s;
        k.insertButtonClick();
        QCOMPARE(k.ui.mappeEdit->text(), u"D:\\Projekter"_s);
        k.createFolderButtonClick();
        // The drive in the list is taken from the chosen folder.
        QCOMPARE(f.host.structures.last().first.first(), u"D:"_s);
        QVERIFY(platform::folderExists(u"D:\\Projekter\\2024\\01 Januar\\01 Mandag"_s));
        // The show button shows the folder in the field and the note button shows the notes
        // folder, in call order.
        k.ui.showFolderButton->click();
        k.ui.noteFolderButton->click();
        QCOMPARE(f.host.shown, QStringList({u"D:\\Projekter"_s, kNotes}));
    }

    // As an ordinary user of an installed, read-only program: the result goes into the
    // user's own settings folder.
    void dateDifferenceThroughTheScript()
    {
        Fixture f;
        // A read-only installation and an ordinary user, so the result file must go into the
        // user's settings folder.
        f.env.useOwnInstallation();
        platform::prepareUserLayout({});
        f.env.protectInstallation();
        Tkalenderform &k = f.open();
        const QString result = kOpt + u"\\datediff.txt"_s;
        // An earlier result with four numbers; calculating must delete it first, so the old values
        // cannot be read as the new answer.
        TestEnv::writeFile(result, "9\r\n9\r\n9\r\n9\r\n"); // an earlier result
        typeDate(*k.ui.fromDate, u"1"_s, u"1"_s, u"2023"_s);
        typeDate(*k.ui.toDate, u"2"_s, u"2"_s, u"2024"_s);
        k.ui.differenceEdit->setText(u"old"_s);
        k.calculateButtonClick();
        // The old difference is cleared as soon as a calculation starts.
        QVERIFY(k.ui.differenceEdit->text().isEmpty());
        QVERIFY(!platform::pathExists(result));
        QCOMPARE(f.launcher->starts.size(), 1);
        const RecordingLauncher::Start start = f.launcher->starts.first();
        QCOMPARE(start.program, u"/bin/sh"_s);
        // The button stays off while the window waits for the result.
        QVERIFY(!k.ui.calculateButton->isEnabled());
        // The dates are passed as day-month-year without zero padding, after the host path of the
        // result file.
        QCOMPARE(start.args.mid(2), QStringList({u"1-1-2023"_s, u"2-2-2024"_s}));
        QCOMPARE(start.args.value(1), QString::fromLocal8Bit(f.env.hostOf(result)));
        // Run what would have been started, for real.
        QCOMPARE(runAsOrdinaryUser(start).status, 0);
        // From 1-1-2023: one year to 1-1-2024, one month to 1-2-2024 and one day to 2-2-2024; in
        // days 365 + 31 + 1 = 397.
        QTRY_COMPARE_WITH_TIMEOUT(k.ui.differenceEdit->text(), u"1 år, 1 måned samt 1 dag."_s, 5000);
        QCOMPARE(k.ui.daysEdit->text(), u"397 dage ialt."_s);
        // Once the result is read, the timer stops and the button is on again.
        QVERIFY(!k.ui.resultTimer->isActive());
        QVERIFY(k.ui.calculateButton->isEnabled());
    }

    void dateDifferenceFailures()
    {
        Fixture f;
        Tkalenderform &k = f.open();
        // Two 20 ms ticks make the wait for a result end quickly in the no-answer case.
        k.resultWaitTicks = 2;
        k.ui.resultTimer->setInterval(20);
        const QString result = kOpt + u"\\datediff.txt"_s;
        {
            // No answer from the script: said so, and the window does not wait on.
            DialogDriver d;
            // The launcher only records, so no result file ever appears and the wait ends with
            // this message.
            d.expect().press(u"OK"_s);
            k.calculateButtonClick();
            QVERIFY(d.waitForDialogs(1));
            QCOMPARE(d.text(), u"Datoforskellen blev ikke beregnet.\nScriptet datediff.vbs gav intet resultat."_s);
            QVERIFY(!k.ui.resultTimer->isActive());
            QVERIFY(k.ui.calculateButton->isEnabled());
        }
        {
            // A result that is not four numbers.
            DialogDriver d;
            d.expect().press(u"OK"_s);
            k.calculateButtonClick();
            // The file is written after the calculation has started, so the timer reads it; one
            // word is not four numbers.
            TestEnv::writeFile(result, "fejl\r\n");
            QVERIFY(d.waitForDialogs(1));
            QCOMPARE(d.text(), u"Resultatet af beregningen kunne ikke læses:\n"_s + result);
            QVERIFY(k.ui.differenceEdit->text().isEmpty());
        }
        {
            // Field texts that are no date never reach the script.
            DialogDriver d;
            d.expect().press(u"OK"_s);
            // The 31st of February is typed without Opdater; the field texts are checked before
            // starting, so nothing is launched.
            type(k.ui.toDate->ui.dayEdit, u"31"_s);
            type(k.ui.toDate->ui.monthEdit, u"2"_s);
            const qsizetype before = f.launcher->starts.size();
            k.calculateButtonClick();
            QCOMPARE(d.text(),
                     u"Begge datoer skal være gyldige datoer.\nTryk Opdater efter at have indført en dato."_s);
            QCOMPARE(f.launcher->starts.size(), before);
        }
        {
            DialogDriver d;
            d.expect().press(u"OK"_s);
            // A scripts folder without the script gives this message.
            k.ui.toDate->setDate(QDate(2013, 12, 1));
            f.host.scripts = u"C:\\ingen\\"_s;
            k.calculateButtonClick();
            QCOMPARE(d.text(), u"Der mangler en fil!"_s);
        }
        // A shell failure goes to the main window's error text.
        f.host.scripts = u"C:\\Vedrolin\\Program\\scripts\\"_s;
        // A failing launcher sends its code to the host's ErrorInfo, and the result timer is never
        // started.
        f.launcher->succeed = false;
        k.calculateButtonClick();
        QCOMPARE(f.host.errors.size(), 1);
        QVERIFY(f.host.errors.first() <= 32);
        QVERIFY(!k.ui.resultTimer->isActive());
    }
};

QTEST_MAIN(TestKalenderform)
#include "tst_kalenderform.moc"

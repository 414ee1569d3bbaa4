// The "Find tekst" box: its file-type list, the search with its options, the result list
// and its buttons, and the stored filter index.
#include "tools/findhost.h"
#include "tools/findis.h"

#include "dialogdriver.h"
#include "hungshare.h"
#include "rowpixels.h"
#include "testenv.h"

#include "engine/job.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Stands in for the window's host with fixed answers and records every call as a line of text in
// calls, in order, so a test compares what the window asked for; inside, path and program are what
// the tests change.
struct Host : FindHost
{
    bool inside = true;
    QString path = QStringLiteral("C:\\Docs\\a.txt");
    QString program;
    QStringList calls;
    QString OptMappe() const override { return QStringLiteral("C:\\Opt"); }
    bool internal() const override { return inside; }
    QString EditSti() const override { return path; }
    QString exeProgram() const override { return program; }
    void OpenFilen(const QString &f, bool edit) override
    {
        // edit is a bool, printed by arg as 0 or 1, so opening a.txt without edit reads OpenFilen
        // C:\Docs\a.txt 0.
        calls << QStringLiteral("OpenFilen %1 %2").arg(f).arg(edit);
    }
    void OpenFilMedProgram(const QString &p, const QString &params) override { calls << p + QLatin1Char(' ') + params; }
    void ErrorInfo(int r) override { calls << QStringLiteral("ErrorInfo %1").arg(r); }
    void UdskrivInfo(const QString &t) override { calls << QStringLiteral("status ") + t; }
    void showInExplorer(const QString &f) override { calls << QStringLiteral("vis ") + f; }
    // Always the same folder, whatever is asked; searchWithTheOptions expects it back with a
    // backslash added.
    QString chooseFolder(const QString &, const QString &) override { return QStringLiteral("C:\\Docs\\Under"); }
    void openWebPage(const QString &url) override { calls << url; }
    RecordingLauncher recorder; // what the window asked to start
    platform::Launcher &launcher() override { return recorder; }
};

// Each top-level row as its column texts joined by '|', with a last field of 1 or 0 only for rows
// that carry a check state in column 0; a search hit reads file|position|line, as
// C:\Docs\a.txt|0|Ord og ord.
QStringList rows(const QTreeWidget *t)
{
    QStringList out;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = t->topLevelItem(i);
        QStringList cols;
        for (int c = 0; c < t->columnCount(); ++c)
            cols << it->text(c);
        if (it->data(0, Qt::CheckStateRole).isValid())
            cols << (it->checkState(0) == Qt::Checked ? "1" : "0");
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

// a.txt gives four hits for ord when neither option is on; b.rtf holds ord in its font table as
// well as in its text, and c.txt lies in a subfolder.
void makeDocs()
{
    TestEnv::makeFolders("C:\\Opt");
    TestEnv::makeFolders("C:\\Docs\\Under");
    TestEnv::writeFile("C:\\Docs\\a.txt", "Ord og ord\r\nordbog ORD");
    TestEnv::writeFile("C:\\Docs\\b.rtf", "{\\rtf1 {\\fonttbl{\\f0 ord;}}\\f0 \\'d8l og ord\\par}");
    TestEnv::writeFile("C:\\Docs\\Under\\c.txt", "ord");
}

// The documents, and drive H: on a share whose server has gone; why not, when it cannot be
// mounted.
QString docsBesideAHungDrive(TestEnv &env, HungShare &share)
{
    // Mounts before anything is made, so a failure returns with no documents and no drive H.
    if (QString failure = share.mount(); !failure.isEmpty())
        return failure;
    makeDocs();
    // H's host root is the mount point, so every path on H blocks until the share is let go.
    env.addDrive(QLatin1Char('H'), platform::DriveType::Fixed, QStringLiteral("Net"), QFile::encodeName(share.path()));
    return {};
}

// The search folder follows the path box once a job has looked at what it names.
#define SHOW(f)                                                                                                        \
    do {                                                                                                               \
        (f).show();                                                                                                    \
        QTRY_COMPARE((f).Mappe, QStringLiteral("C:\\Docs\\"));                                                         \
    } while (false)

// The search runs on a worker: FindSD returns at once and the rows follow.
#define SEARCH(f, start)                                                                                               \
    do {                                                                                                               \
        start;                                                                                                         \
        QTRY_VERIFY_WITH_TIMEOUT(!(f).searching(), 20000);                                                             \
    } while (false)

} // namespace

// Each test builds its own TestEnv first, so the files and environment of one test never reach the
// next.
class TestFindForm : public QObject
{
    Q_OBJECT
private slots:
    // No Filtertyper.txt exists, so showing writes the default list: three lines per type (name,
    // pattern, tick), 36 lines for 12 types. The filter box lists ticked types only, as
    // fileTypePage shows, so its 11 entries fit the unticked Power Shell type.
    void firstShowWritesTheDefaultTypes()
    {
        TestEnv env;
        makeDocs();
        Host host;
        Tfindform f(host);
        f.show();
        QVERIFY(platform::fileExists("C:\\Opt\\Filtertyper.txt"));
        const QStringList lines = platform::readLines("C:\\Opt\\Filtertyper.txt");
        QCOMPARE(lines.size(), 36);
        QCOMPARE(lines.mid(27, 3), QStringList({"Power Shell", "*.ps1", "0"}));
        QCOMPARE(f.typeliste->topLevelItemCount(), 12);
        QCOMPARE(f.filterBox->count(), 11);
        QCOMPARE(f.filterBox->currentIndex(), 0);
        QCOMPARE(f.filterBox->itemText(10), QStringLiteral("Tekstfil (*.txt)"));
        QTRY_COMPARE(f.Mappe, QStringLiteral("C:\\Docs\\")); // the path box named a file
        QVERIFY(!f.gemKnap->isEnabled());
        QVERIFY(platform::fileExists("C:\\Opt\\Filtertyper.txt"));
        QVERIFY(!platform::fileExists("C:\\Opt\\Findoptions.txt"));
        f.close();
        QVERIFY(!platform::fileExists("C:\\Opt\\Findoptions.txt")); // inside: never written
    }

    void searchWithTheOptions()
    {
        TestEnv env;
        makeDocs();
        Host host;
        Tfindform f(host);
        SHOW(f);
        // The match ignores case: *.TXT finds the Tekstfil (*.txt) entry and selects it.
        QVERIFY(f.ErExtListet("*.TXT"));
        QCOMPARE(f.filterBox->currentIndex(), 10);

        struct Case
        {
            bool wholeWords, matchCase;
            QStringList rows;
        };
        // Positions count the line break as one character: the first line's 10 characters plus one
        // put ordbog at 11 and ORD at 18. Whole words drops ordbog; matching case as well leaves
        // only the lowercase ord at 7. c.txt in the subfolder never shows.
        const Case cases[] = {
            {false,
             false,
             {"C:\\Docs\\a.txt|0|Ord og ord", "C:\\Docs\\a.txt|7|Ord og ord", "C:\\Docs\\a.txt|11|ordbog ORD",
              "C:\\Docs\\a.txt|18|ordbog ORD"}},
            {true,
             false,
             {"C:\\Docs\\a.txt|0|Ord og ord", "C:\\Docs\\a.txt|7|Ord og ord", "C:\\Docs\\a.txt|18|ordbog ORD"}},
            {true, true, {"C:\\Docs\\a.txt|7|Ord og ord"}},
        };
        f.findEdit->setEditText("ord");
        for (const Case &c : cases) {
            f.wholeWordsCheck->setChecked(c.wholeWords);
            f.matchCaseCheck->setChecked(c.matchCase);
            SEARCH(f, f.findButton->click());
            QCOMPARE(rows(f.findis), c.rows);
            QCOMPARE(f.countdis->text(), QString::number(c.rows.size()));
        }
        QCOMPARE(f.findEdit->count(), 1); // the same text enters the history once

        QVERIFY(f.ErExtListet("*.rtf"));
        f.wholeWordsCheck->setChecked(false);
        f.matchCaseCheck->setChecked(false);
        f.findEdit->setEditText("øL");
        SEARCH(f, f.findButton->click());
        // The RTF's escaped letter is read as the letter the row shows, and øL matches it without
        // regard to case.
        QCOMPARE(rows(f.findis), QStringList{"C:\\Docs\\b.rtf|0|Øl og ord"});
        QCOMPARE(f.findEdit->count(), 2);
        f.clearHistoryButton->click();
        QCOMPARE(f.findEdit->count(), 0);

        // A folder that is gone and an empty text: nothing happens.
        f.setFolder("C:\\Findes ikke");
        // The row from the RTF search is still there: the search in a missing folder neither adds
        // rows nor clears them.
        SEARCH(f, f.FindSD());
        QCOMPARE(f.findis->topLevelItemCount(), 1);
        f.chooseFolder();
        // chooseFolder takes Host's fixed answer and ends it with a backslash.
        QCOMPARE(f.Mappe, QStringLiteral("C:\\Docs\\Under\\"));
        // Clear empties the list and the text, and with no text Find is off.
        f.clearButton->click();
        QCOMPARE(f.findis->topLevelItemCount(), 0);
        QCOMPARE(f.findEdit->currentText(), QString());
        QVERIFY(!f.findButton->isEnabled());
    }

    // The columns are narrower than a path or a line: the tooltips give them whole. What
    // the search left out is told beside the count.
    void rowTooltipsAndSkippedFiles()
    {
        TestEnv env;
        makeDocs();
        const QString lang = QStringLiteral("Et langt afsnit med ordet midt i, som ikke kan stå i kolonnen");
        TestEnv::writeFile("C:\\Docs\\lang.txt", lang.toUtf8());
        // A named pipe with a .txt name: opening it for reading would block until a writer came,
        // and the test expects it counted as unreadable instead of waited on.
        QVERIFY(::mkfifo(env.hostOf("C:\\Docs\\rør.txt").constData(), 0644) == 0);
        Host host;
        Tfindform f(host);
        SHOW(f);
        QVERIFY(f.ErExtListet("*.txt"));
        f.findEdit->setEditText("ordet");
        SEARCH(f, f.findButton->click());
        QCOMPARE(f.findis->topLevelItemCount(), 1);
        const QTreeWidgetItem *row = f.findis->topLevelItem(0);
        // Column 2 holds the line and column 0 the path; their tooltips are the whole texts.
        QCOMPARE(row->toolTip(2), lang);
        QCOMPARE(row->toolTip(0), QStringLiteral("C:\\Docs\\lang.txt"));
        QCOMPARE(f.countdis->text(), QStringLiteral("1"));
        QCOMPARE(f.skippedLabel->text(), QStringLiteral("(ikke gennemsøgt: 1 kunne ikke læses)"));
        QCOMPARE(f.skippedLabel->toolTip(), QStringLiteral("C:\\Docs\\rør.txt"));
        // The selected row shows its text.
        f.findis->setCurrentItem(f.findis->topLevelItem(0));
        QVERIFY(f.findis->topLevelItem(0)->isSelected());
        // More than 20 pixels away from the commonest colour in the cell, less a 2-pixel border,
        // means its text is drawn and not left blank on the selection.
        QVERIFY(rowInkPixels(f.findis, f.findis->model()->index(0, 2)) > 20);
        f.clearButton->click();
        QCOMPARE(f.skippedLabel->text(), QString());
    }

    void fileTypePage()
    {
        TestEnv env;
        makeDocs();
        // Seven lines: two whole types and a trailing Halv with no pattern or tick, which the list
        // leaves out.
        platform::writeLines("C:\\Opt\\Filtertyper.txt", {"Tekst", "*.txt", "0", "Rich", "*.rtf", "1", "Halv"});
        Host host;
        Tfindform f(host);
        f.show();
        QCOMPARE(rows(f.typeliste), QStringList({"Tekst|*.txt|0", "Rich|*.rtf|1"}));
        QVERIFY(!f.ErExtListet("*.txt")); // unticked types do not count

        f.typeTextEdit->setText("Store");
        // The pattern is given a star, keeps its case and is ticked: .TXT becomes *.TXT.
        f.typeEdit->setText(".TXT");
        f.insertButton->click();
        QCOMPARE(rows(f.typeliste).last(), QStringLiteral("Store|*.TXT|1"));
        QVERIFY(f.gemKnap->isEnabled());
        QVERIFY(f.typeTextEdit->text().isEmpty() && f.typeEdit->text().isEmpty());

        f.typeliste->setCurrentItem(f.typeliste->topLevelItem(2));
        // The new type is last, so down is off; up moves it above Rich.
        QVERIFY(!f.downButton->isEnabled());
        f.upButton->click();
        QCOMPARE(rows(f.typeliste), QStringList({"Tekst|*.txt|0", "Store|*.TXT|1", "Rich|*.rtf|1"}));
        f.gemKnap->click();
        QCOMPARE(platform::readLines("C:\\Opt\\Filtertyper.txt"),
                 QStringList({"Tekst", "*.txt", "0", "Store", "*.TXT", "1", "Rich", "*.rtf", "1"}));
        // Saving rebuilds the filter box from the two ticked types; *.txt is now found through
        // *.TXT.
        QCOMPARE(f.filterBox->count(), 2);
        QVERIFY(f.ErExtListet("*.txt"));
        QCOMPARE(f.filterBox->currentIndex(), 0);
        QVERIFY(!f.gemKnap->isEnabled());

        // Each expect().press names the button for the next message box, and text(n) reads the
        // n-th message's text, so the order of the messages is checked too.
        DialogDriver d;
        f.typeliste->clearSelection();
        d.expect().press("OK");
        f.deleteTypeButton->click();
        QCOMPARE(d.text(0), QStringLiteral("Der er ikke valgt en filtype!"));
        f.typeliste->setCurrentItem(f.typeliste->topLevelItem(0));
        d.expect().press("Ja");
        f.deleteTypeButton->click();
        QCOMPARE(d.text(1), QStringLiteral("Skal filtypen:\nTekst\nslettes permanent?"));
        QCOMPARE(f.typeliste->topLevelItemCount(), 2);

        d.expect().press("Ja");
        // Fetching the default list replaces the types, the file and the filter box with the same
        // 12, 36 and 11 as on a first show.
        f.defaultButton->click();
        QCOMPARE(d.text(2), QStringLiteral("Der vil muligvist blive fjernet typer, der er indført senere!\nSkal "
                                           "standardlisten hentes alligevel?"));
        QCOMPARE(f.typeliste->topLevelItemCount(), 12);
        QCOMPARE(platform::readLines("C:\\Opt\\Filtertyper.txt").size(), 36);
        QCOMPARE(f.filterBox->count(), 11);
        QVERIFY(d.allAnswered());
    }

    void noTickedTypeSearchesNothing()
    {
        TestEnv env;
        makeDocs();
        // The only type is unticked, so the filter box is empty and a.txt's hits are never
        // searched.
        platform::writeLines("C:\\Opt\\Filtertyper.txt", {"Tekst", "*.txt", "0"});
        Host host;
        Tfindform f(host);
        SHOW(f);
        QCOMPARE(f.filterBox->count(), 0);
        QCOMPARE(f.filterBox->maxVisibleItems(), 0);
        f.findEdit->setEditText("ord");
        SEARCH(f, f.FindSD());
        QCOMPARE(f.findis->topLevelItemCount(), 0);
    }

    void resultButtons()
    {
        TestEnv env;
        makeDocs();
        Host host;
        RecordingLauncher *launcher = &host.recorder;
        Tfindform f(host);
        SHOW(f);
        f.ErExtListet("*.txt");
        f.findEdit->setEditText("ord");
        SEARCH(f, f.FindSD());
        QCOMPARE(f.findis->topLevelItemCount(), 4);
        // Nothing is selected yet, so the buttons that act on a row are off.
        QVERIFY(!f.openButton->isEnabled() && !f.removeButton->isEnabled());

        f.findis->topLevelItem(1)->setSelected(true);
        QVERIFY(f.openButton->isEnabled() && f.runButton->isEnabled() && f.showButton->isEnabled());
        QVERIFY(!f.openAllButton->isEnabled()); // no active program
        // A click's look at the file is a job: the window acts once it has answered.
        f.runButton->click();
        QTRY_VERIFY(!f.lookingAtFile());
        f.showButton->click();
        f.openButton->click();
        QTRY_VERIFY(!f.lookingAtFile());
        QCOMPARE(host.calls, QStringList({"OpenFilen C:\\Docs\\a.txt 0", "vis C:\\Docs\\a.txt"}));
        QCOMPARE(launcher->starts.size(), 1); // opened for editing

        f.removeButton->click();
        QCOMPARE(f.countdis->text(), QStringLiteral("3"));
        QVERIFY(f.findis->topLevelItem(1)->isSelected()); // the row now at the same place

        // With a program set, open-all can act. Row 2 is made to name a real b.txt and row 1 a
        // file that does not exist.
        host.program = QStringLiteral("C:\\Prog\\ordlevo.exe");
        f.findis->selectAll();
        DialogDriver d;
        d.expect().press("Ja");
        TestEnv::writeFile("C:\\Docs\\b.txt", "x");
        f.findis->topLevelItem(2)->setText(0, "C:\\Docs\\b.txt");
        f.findis->topLevelItem(1)->setText(0, "C:\\Docs\\borte.txt");
        f.openAllButton->click();
        QCOMPARE(d.text(0), QStringLiteral("Der er 3 dokumenter i listen.\nDe forsøges åbnet med valgte program:\n"
                                           "ordlevo.exe\nSkal de alle åbnes?"));
        QTRY_VERIFY(!f.lookingAtFile());
        // The message counts all three rows, but the command line has only the two files that
        // exist, each in quotes.
        QCOMPARE(host.calls.last(), QStringLiteral("C:\\Prog\\ordlevo.exe \"C:\\Docs\\a.txt\" \"C:\\Docs\\b.txt\""));

        f.findis->clearSelection();
        f.findis->topLevelItem(1)->setSelected(true);
        d.expect().press("Nej");
        const int before = host.calls.size();
        f.openAllButton->click();
        QCOMPARE(d.text(1), QStringLiteral("Der er valgt et dokument i listen.\nSkal det åbnes med ordlevo.exe"));
        // Nej starts nothing: the call list has not grown.
        QCOMPARE(host.calls.size(), before);

        d.expect().press("OK");
        // Only row 1, now naming the missing file, is selected; open and run report it with
        // different texts, run's ending in a line break.
        f.openButton->click();
        QTRY_VERIFY(!f.lookingAtFile());
        QCOMPARE(d.text(2), QStringLiteral("Filen blev ikke fundet."));
        d.expect().press("OK");
        f.runButton->click();
        QTRY_VERIFY(!f.lookingAtFile());
        QCOMPARE(d.text(3), QStringLiteral("Filen blev ikke fundet.\n"));
        QVERIFY(d.allAnswered());
    }

    // The search is a job: FindSD returns while the documents are still read, the rows
    // follow in batches while the window answers, and Stop (Escape) ends the list at once.
    // A window closed during a search cancels it.
    void searchShowsRowsAndStops()
    {
        TestEnv env;
        makeDocs();
        // 400 files of 100 lines with two hits each: a full search would give 80000 rows, 400 *
        // 200, the bound the stopped count must stay below.
        const QByteArray doc = QByteArray("ord og flere ord\r\n").repeated(100);
        for (int i = 0; i < 400; ++i)
            TestEnv::writeFile(QStringLiteral("C:\\Docs\\m%1.txt").arg(i, 3, 10, QLatin1Char('0')), doc);
        Host host;
        Tfindform f(host);
        SHOW(f);
        f.ErExtListet("*.txt");
        f.findEdit->setEditText("ord");
        f.FindSD();
        QVERIFY(f.searching());
        // Waits for the first batch while the search still runs, so the stop below cuts a search
        // in progress.
        while (f.searching() && f.findis->topLevelItemCount() == 0)
            QTest::qWait(1);
        QVERIFY(f.searching());
        QVERIFY(f.stopButton->isEnabled() && !f.findButton->isEnabled());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        QTest::keyClick(f.findEdit, Qt::Key_Escape);
        // Read right after Escape; the count must not grow later, so rows still on their way are
        // dropped.
        const int shown = f.findis->topLevelItemCount();
        QVERIFY(shown > 0 && shown < 400 * 200);
        QTRY_VERIFY(!f.searching());
        QCOMPARE(f.findis->topLevelItemCount(), shown);
        QCOMPARE(f.countdis->text(), QString::number(shown));
        QCOMPARE(host.calls.last(), QStringLiteral("status Søgningen blev afbrudt."));
        QVERIFY(!f.stopButton->isEnabled() && f.findButton->isEnabled());
        QVERIFY(!QApplication::overrideCursor());

        const int calls = host.calls.size();
        // A second search cut by closing the window: its jobs end, no status line is added and the
        // busy cursor goes.
        f.FindSD();
        QVERIFY(f.searching());
        f.close();
        QTRY_COMPARE(Job::alive(), 0);
        QVERIFY(!f.searching());
        QCOMPARE(host.calls.size(), calls);
        QVERIFY(!QApplication::overrideCursor());
    }

    // The path box names a folder on a share whose server has gone: the window goes on
    // answering and the button for the path box's folder stays off; it follows the path box
    // to a folder that is there even while the look at the share still waits.
    void pathBoxOnAHungShare()
    {
        HungShare share;
        TestEnv env;
        // Fails with the mount's reason when the share cannot be mounted, e.g. without root or
        // /dev/fuse.
        if (const QString failure = docsBesideAHungDrive(env, share); !failure.isEmpty())
            QFAIL(qPrintable(failure));
        Host host;
        host.path = QStringLiteral("H:\\Mappe");
        QElapsedTimer clock;
        clock.start();
        Tfindform f(host);
        f.show();
        QTest::qWait(1000); // the path box is looked at three times meanwhile
        // Under 3 seconds shows the looks at the hung path did not hold up the event loop; Mappe
        // stays empty since none answered.
        QVERIFY(clock.elapsed() < 3000);
        QVERIFY(!f.currentButton->isEnabled());
        QCOMPARE(f.Mappe, QString());

        host.path = QStringLiteral("C:\\Docs\\Under");
        // A folder that is there turns the button on while the look at H still waits.
        QTRY_VERIFY(f.currentButton->isEnabled());
        f.currentButton->click();
        QCOMPARE(f.Mappe, QStringLiteral("C:\\Docs\\Under\\"));
        host.path = QStringLiteral("C:\\Findes ikke");
        QTRY_VERIFY(!f.currentButton->isEnabled());
        // With the path box on a missing folder, using the current folder keeps the last one.
        f.useCurrentFolder();
        QCOMPARE(f.Mappe, QStringLiteral("C:\\Docs\\Under\\"));

        // Let go, the share's waiting looks end and nothing is left running.
        f.close();
        // The window is closed before the share is let go, so its waiting jobs end only when the
        // share gives up.
        share.release();
        QTRY_COMPARE_WITH_TIMEOUT(Job::alive(), 0, 10000);
    }

    // A found document on a share that does not answer: open, run and open-all leave the
    // window answering while the file is looked at, one look at a time however often the
    // user clicks, and the window says what it found once the share gives up.
    void clicksOnAHungShare()
    {
        HungShare share;
        TestEnv env;
        if (const QString failure = docsBesideAHungDrive(env, share); !failure.isEmpty())
            QFAIL(qPrintable(failure));
        Host host;
        host.program = QStringLiteral("C:\\Prog\\ordlevo.exe");
        Tfindform f(host);
        SHOW(f);
        // A result row naming a file on H, inserted without a search.
        f.InsertInDis(QStringLiteral("H:\\Mappe\\a.txt"), QStringLiteral("ord"), 1);
        f.findis->topLevelItem(0)->setSelected(true);

        DialogDriver d;
        // Two answers queued: Ja for open-all's question and OK for the one not-found message that
        // comes later.
        d.expect().press("Ja");
        d.expect().press("OK");
        QElapsedTimer clock;
        clock.start();
        f.openAllButton->click(); // asks first, then looks
        QCOMPARE(d.text(0), QStringLiteral("Der er valgt et dokument i listen.\nSkal det åbnes med ordlevo.exe"));
        f.openButton->click();
        f.runButton->click();
        // The three clicks together return within 4 seconds while the share still hangs.
        QVERIFY2(clock.elapsed() < 4000, "a click waited for the share");
        QVERIFY(f.lookingAtFile());
        bool answered = false;
        // A timer shot firing proves the event loop still runs while the look waits.
        QTimer::singleShot(50, &f, [&] { answered = true; });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 3000);
        QVERIFY(host.calls.isEmpty());

        share.release();
        QTRY_VERIFY_WITH_TIMEOUT(!f.lookingAtFile(), 10000);
        QVERIFY(host.calls.isEmpty()); // the file was not found: nothing opened
        // The clicks made while it waited were not taken: the first message is this click's.
        f.openButton->click();
        QTRY_COMPARE(d.text(1), QStringLiteral("Filen blev ikke fundet."));
        QVERIFY(d.allAnswered());
        // host.calls stayed empty above and the launcher holds no start, so no click led to an
        // open or a run.
        QVERIFY(host.recorder.starts.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(Job::alive(), 0, 10000);
    }

    void filterIndexKeptOutside()
    {
        TestEnv env;
        makeDocs();
        // The fourth line is the stored filter index; the other three are kept as they are when it
        // is written back.
        platform::writeLines("C:\\Opt\\Findoptions.txt", {"30", "50", "600", "3"});
        Host host;
        // Outside, the index is read on show and written on close.
        host.inside = false;
        {
            Tfindform f(host);
            f.show();
            QCOMPARE(f.filterBox->currentIndex(), 3);
            f.filterBox->setCurrentIndex(5);
            f.close();
        }
        QCOMPARE(platform::readLines("C:\\Opt\\Findoptions.txt"), QStringList({"30", "50", "600", "5"}));
        host.inside = true;
        Tfindform f(host);
        f.show();
        QCOMPARE(f.filterBox->currentIndex(), 0); // inside the file is not read
    }
};

QTEST_MAIN(TestFindForm)
#include "tst_findform.moc"

// The copy-lists window: its actions on the two lists, the count boxes, the settings file
// and the clearing rule after a paste.
#include "dialogdriver.h"
#include "engine/enginehost.h"
#include "lists/Kopilisterne.h"
#include "lists/copylistwatch.h"
#include "platform/files.h"
#include "platform/textfile.h"
#include "testenv.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSplitter>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The options folder the host reports to the window; settingsFile creates it and expects
// listeEgenskaber.txt inside it.
const QString opt = QStringLiteral("C:\\Vedrolin\\ole\\Egenskaber");

// Records what the window tells its host, so tests can check it. The options live in o, which a
// test can change between calls and read back after the window stores its settings.
struct Host : ClipboardHost
{
    CopyOptions o;
    // Both start at -1, so a reported count of 0 can be told apart from no report at all.
    int folders = -1, files = -1;
    int counted = 0;
    QString OptMappe() const override { return opt; }
    CopyOptions options() const override { return o; }
    void setOptions(const CopyOptions &v) override { o = v; }
    void showCount(int m, int f) override
    {
        folders = m;
        files = f;
    }
    void StifinderEks() override {}
    void StifinderNy() override {}
    // Counts each call so listActions can check that the "BeregnSize" action reaches the host
    // exactly once.
    bool BeregnSize() override
    {
        ++counted;
        return true;
    }
    void InfoHelp(const QString &, const QString &) override {}
    void activated(const QString &, bool) override {}
    void closed(const QString &) override {}
    void HintInfo(const QString &) override {}
};

// Adds one entry per tick, with the checkbox in column 0 and the path "C:\e<i>" in column 1. For
// example, {true, false} gives C:\e0 ticked and C:\e1 unticked. The paths are never created on
// disk.
void fill(QTreeWidget *list, const QList<bool> &ticks)
{
    for (int i = 0; i < ticks.size(); ++i) {
        auto *item = new QTreeWidgetItem(list);
        item->setCheckState(0, ticks.at(i) ? Qt::Checked : Qt::Unchecked);
        item->setText(1, QStringLiteral("C:\\e%1").arg(i));
    }
}

// Column 1 of each top-level entry, in list order, for whole-list comparisons.
QStringList paths(const QTreeWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(1);
    return out;
}

// Waits until the kernel watches of these folders are set (each is set on a thread of its
// own, which a busy machine may run late); false after a long while.
bool watching(const Tlisteform &w, const QStringList &folders)
{
    // Polls while processing events until every folder reports Watching, or 20000 ms pass. Listing
    // a folder in watched() does not mean its kernel watch is already active.
    return QTest::qWaitFor(
        [&] {
            for (const QString &f : folders)
                if (w.watch()->state(f) != platform::WatchState::Watching)
                    return false;
            return true;
        },
        20000);
}

} // namespace

class TestCopyLists : public QObject
{
    Q_OBJECT

private slots:
    // "Fjern" removes what is both highlighted and ticked and highlights the entry now at
    // the lowest removed place (or the one before it past the end).
    void remove_data()
    {
        // Columns: the tick of each entry, the indexes highlighted before "Fjern", the paths
        // expected to remain, and the path expected to be highlighted afterwards.
        QTest::addColumn<QList<bool>>("ticks");
        QTest::addColumn<QList<int>>("valgte");
        QTest::addColumn<QStringList>("tilbage");
        QTest::addColumn<QString>("valgt");
        // Ticks T F T T with 0, 1 and 2 highlighted. Only e0 and e2 are both highlighted and
        // ticked, so they go. e1 is unticked and e3 is not highlighted, so both stay. Place 0, the
        // lowest removed, now holds e1.
        QTest::newRow("to af tre valgte er afkrydset") << QList<bool>{true, false, true, true} << QList<int>{0, 1, 2}
                                                       << QStringList{"C:\\e1", "C:\\e3"} << "C:\\e1";
        // Index 1 goes. Place 1 is then past the end, so the entry before it, e0, is highlighted.
        QTest::newRow("sidste fjernet") << QList<bool>{true, true} << QList<int>{1} << QStringList{"C:\\e0"}
                                        << "C:\\e0";
        // Nothing is ticked, so nothing is removed and the highlight stays on e1.
        QTest::newRow("intet afkrydset") << QList<bool>{false, false} << QList<int>{1}
                                         << QStringList{"C:\\e0", "C:\\e1"} << "C:\\e1";
    }
    void remove()
    {
        QFETCH(QList<bool>, ticks);
        QFETCH(QList<int>, valgte);
        QFETCH(QStringList, tilbage);
        QFETCH(QString, valgt);
        TestEnv env;
        Host host;
        Tlisteform w(&host);
        fill(w.Filliste, ticks);
        for (int i : valgte)
            w.Filliste->topLevelItem(i)->setSelected(true);
        // The action has to be enabled for this selection, because triggering a disabled QAction
        // does nothing.
        QVERIFY(w.sletValgteFraListe2->isEnabled());
        w.sletValgteFraListe2->trigger();
        QCOMPARE(paths(w.Filliste), tilbage);
        QCOMPARE(w.Filliste->selectedItems().size(), 1);
        QCOMPARE(w.Filliste->selectedItems().first()->text(1), valgt);
        // After the removal the window reports the new file count to the host.
        QCOMPARE(host.files, int(tilbage.size()));
    }

    // An entry that another program deletes or moves away leaves its list; the others stay,
    // and the folders watched are those the entries live in.
    void entriesGoneOutside()
    {
        TestEnv env;
        // The folder entry C:\Kilde\Under lives in C:\Kilde. So the watched folders are the
        // parents of the entries, C:\Kilde and D:\Andet, each listed once.
        TestEnv::makeFolders(QStringLiteral("C:\\Kilde\\Under"));
        TestEnv::makeFolders(QStringLiteral("D:\\Andet"));
        for (const char *n : {"C:\\Kilde\\a.txt", "C:\\Kilde\\b.txt", "D:\\Andet\\c.txt"})
            TestEnv::writeFile(QString::fromUtf8(n));
        Host host;
        Tlisteform w(&host);
        const auto add = [](QTreeWidget *list, const QString &path) {
            auto *item = new QTreeWidgetItem(list);
            item->setCheckState(0, Qt::Checked);
            item->setText(1, path);
        };
        add(w.Mappeliste, QStringLiteral("C:\\Kilde\\Under"));
        for (const char *n : {"C:\\Kilde\\a.txt", "C:\\Kilde\\b.txt", "D:\\Andet\\c.txt"})
            add(w.Filliste, QString::fromUtf8(n));
        QTRY_COMPARE(w.watch()->watched(), QStringList({"C:\\Kilde", "D:\\Andet"}));
        // Wait for the watches to be active before touching the disk; otherwise the deletion below
        // could happen before any watch can see it.
        QVERIFY(watching(w, {QStringLiteral("C:\\Kilde"), QStringLiteral("D:\\Andet")}));

        // hostOf maps the Windows path to the real path on the host, given as UTF-8 bytes.
        QVERIFY(QFile::remove(QString::fromUtf8(env.hostOf(QStringLiteral("C:\\Kilde\\a.txt")))));
        // A rename also counts as gone, here for the folder entry; afterwards no entry stays in
        // Mappeliste.
        QVERIFY(QDir().rename(QString::fromUtf8(env.hostOf(QStringLiteral("C:\\Kilde\\Under"))),
                              QString::fromUtf8(env.hostOf(QStringLiteral("C:\\Kilde\\Flyttet")))));
        // The long timeouts allow for watch threads that a busy machine runs late.
        QTRY_COMPARE_WITH_TIMEOUT(paths(w.Filliste), QStringList({"C:\\Kilde\\b.txt", "D:\\Andet\\c.txt"}), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(w.Mappeliste->topLevelItemCount(), 0, 20000);
        QCOMPARE(host.files, 2);
        QCOMPARE(host.folders, 0);
        // A folder that holds no entry any more is no longer watched.
        w.Filliste->clear();
        // Once no entry is left, no folder should stay watched.
        QTRY_COMPARE(w.watch()->watched(), QStringList());

        // Many gone at once (moved elsewhere): the others stay in their order, ticks and
        // highlight kept.
        TestEnv::makeFolders(QStringLiteral("C:\\Mange"));
        // Names f000 to f099 are zero-padded, so list order matches number order.
        for (int i = 0; i < 100; ++i) {
            const QString path = QStringLiteral("C:\\Mange\\f%1.txt").arg(i, 3, 10, QLatin1Char('0'));
            TestEnv::writeFile(path);
            add(w.Filliste, path);
        }
        // After f000 to f089 go, entry 95 moves to index 5 and entry 97 to index 7. The checks
        // below expect their untick and highlight to move with them.
        w.Filliste->topLevelItem(95)->setCheckState(0, Qt::Unchecked);
        w.Filliste->topLevelItem(97)->setSelected(true);
        QTRY_COMPARE(w.watch()->watched(), QStringList({"C:\\Mange"}));
        QVERIFY(watching(w, {QStringLiteral("C:\\Mange")}));
        // Ninety deletions at once, to test many entries leaving in one batch.
        for (int i = 0; i < 90; ++i)
            QFile::remove(
                QString::fromUtf8(env.hostOf(QStringLiteral("C:\\Mange\\f%1.txt").arg(i, 3, 10, QLatin1Char('0')))));
        QTRY_COMPARE_WITH_TIMEOUT(w.Filliste->topLevelItemCount(), 10, 20000);
        // Ten survive, f090 to f099, still in their old order.
        QCOMPARE(w.Filliste->topLevelItem(0)->text(1), QStringLiteral("C:\\Mange\\f090.txt"));
        QCOMPARE(w.Filliste->topLevelItem(9)->text(1), QStringLiteral("C:\\Mange\\f099.txt"));
        QCOMPARE(w.Filliste->topLevelItem(5)->checkState(0), Qt::Unchecked);
        QCOMPARE(w.Filliste->selectedItems().size(), 1);
        QCOMPARE(w.Filliste->selectedItems().first()->text(1), QStringLiteral("C:\\Mange\\f097.txt"));
        QCOMPARE(host.files, 10);
    }

    // "Ryd", "Alle"/"Ingen", "Slet begge lister" and the clearing after a paste.
    void listActions()
    {
        TestEnv env;
        Host host;
        Tlisteform w(&host);
        // With both lists empty, "Slet begge lister" starts disabled.
        QVERIFY(!w.sletBeggeLister->isEnabled());
        fill(w.Mappeliste, {true, false, true});
        fill(w.Filliste, {false, false});
        // The counts include unticked entries: 3 folders, although only 2 are ticked.
        QCOMPARE(host.folders, 3);
        QCOMPARE(host.files, 2);
        // No file entry is ticked, so both file entries stay.
        w.sletAlt2->trigger(); // nothing ticked: nothing goes
        QCOMPARE(w.Filliste->topLevelItemCount(), 2);
        // With rydCheck off, clearing after a paste leaves the lists as they are.
        host.o.rydCheck = false;
        w.ClearCopyLister();
        QCOMPARE(w.Mappeliste->topLevelItemCount(), 3);
        host.o.rydCheck = true;
        // With rydCheck on, the ticked e0 and e2 go and only the unticked e1 stays.
        w.ClearCopyLister();
        QCOMPARE(paths(w.Mappeliste), QStringList{"C:\\e1"});
        w.selectAlle2->trigger();
        QCOMPARE(w.Filliste->topLevelItem(1)->checkState(0), Qt::Checked);
        w.selectIngen2->trigger();
        QCOMPARE(w.Filliste->topLevelItem(0)->checkState(0), Qt::Unchecked);
        w.sletBeggeLister->trigger();
        QCOMPARE(host.folders, 0);
        QCOMPARE(host.files, 0);
        // Once both lists are empty, StifinderNy is disabled.
        QVERIFY(!w.StifinderNy->isEnabled());
        w.BeregnSize->trigger();
        QCOMPARE(host.counted, 1);
    }

    // "Navne" lists what the last paste wrote otherwise for a Windows drive, on request;
    // a long list is shown in part and counted.
    void changedNamesOnRequest()
    {
        TestEnv env;
        Host host;
        // engineEvents() is shared by the whole process, so it is cleared first; the action must
        // start disabled.
        engineEvents().lastNamesChanged.clear();
        Tlisteform w(&host);
        QVERIFY(!w.changedNames->isEnabled());
        QStringList navne;
        // There are 32 names, two more than the 30 the message shows.
        for (int i = 0; i < 32; ++i)
            navne << QStringLiteral("n%1? \u2192 E:\\n%1\u0294").arg(i);
        engineEvents().lastNamesChanged = navne;
        // The signal alone enables the action; the text shown comes from lastNamesChanged.
        emit engineEvents().namesChangedForDrive(navne);
        QVERIFY(w.changedNames->isEnabled());
        DialogDriver d;
        // The driver answers the coming message box with OK; allAnswered confirms that the box did
        // appear.
        d.expect().press(QStringLiteral("OK"));
        w.changedNames->trigger();
        QVERIFY(d.allAnswered());
        // The first 30 names are shown, then "... og 2 flere.", since 32 - 30 = 2.
        QCOMPARE(d.text(),
                 QStringLiteral("Sidste Sæt ind ændrede 32 navne for drevet:\n")
                     + navne.mid(0, 30).join(QLatin1Char('\n'))
                     + QStringLiteral("\n... og 2 flere.\nDrevet tillader ikke tegnene \\ / : * ? \" < > | og ikke "
                                      "punktum eller mellemrum sidst i navnet."));
        engineEvents().lastNamesChanged.clear();
        // An empty list disables the action again.
        emit engineEvents().namesChangedForDrive({});
        QVERIFY(!w.changedNames->isEnabled());
    }

    // listeEgenskaber.txt: ten lines read at creation, written at once when the panel
    // width is applied and again when "Linjevalg" is clicked.
    void settingsFile()
    {
        TestEnv env;
        TestEnv::makeFolders(opt);
        const QString file = opt + QStringLiteral("\\listeEgenskaber.txt");
        {
            Host host;
            Tlisteform w(&host);
            QCOMPARE(w.panelBredde(), 250);
            // Creating the window writes the ten default lines, with 250 as the ninth line, the
            // panel width.
            QCOMPARE(platform::readLines(file), QStringList({"0", "1", "1", "1", "1", "1", "0", "0", "250", "1"}));
        }
        // This maps to kopiCheck on, the next five switches off, spmBox 2, resultBox 3, width 310,
        // and selectCheck off.
        platform::writeLines(file, {"1", "0", "0", "0", "0", "0", "2", "3", "310", "0"});
        Host host;
        Tlisteform w(&host);
        QVERIFY(host.o.kopiCheck && !host.o.rydCheck && !host.o.LukCheck && !host.o.papirkurvCheck);
        QVERIFY(!host.o.DragDropCheck && !host.o.opdaterCheck);
        QCOMPARE(host.o.spmBox, 2);
        QCOMPARE(host.o.resultBox, 3);
        QCOMPARE(w.panelBredde(), 310);
        QVERIFY(!w.selectCheck->isChecked());
        // With selectCheck off, Mappeliste selects single items.
        QCOMPARE(w.Mappeliste->selectionBehavior(), QAbstractItemView::SelectItems);
        w.selectCheck->click();
        QCOMPARE(w.Mappeliste->selectionBehavior(), QAbstractItemView::SelectRows);
        // Clicking "Linjevalg" switches to row selection and writes the file at once; the tenth
        // line becomes "1".
        QCOMPARE(platform::readLines(file).value(9), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestCopyLists)
#include "tst_kopilister.moc"

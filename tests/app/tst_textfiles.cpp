// What the user typed survives every list, note and settings file: each file kind is written
// through its own writer with awkward values between two neighbours and read back through
// its own reader. A value either is refused where it is typed (with the message) or comes
// back exactly, and its neighbours never move. Mixed UTF-8 / Windows-1252 files and files
// with a byte-order mark are read letter for letter and written back clean, mark kept.
#include "lists/FavDirUnit.h"
#include "lists/MenuFiler.h"
#include "platform/textfile.h"
#include "rules/daynotes.h"
#include "rules/filtertyper.h"
#include "rules/mainsettings.h"
#include "rules/memofile.h"
#include "rules/progitem.h"
#include "rules/structurefile.h"
#include "rules/winstatefile.h"
#include "testenv.h"
#include "trees/Struktur.h"

#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// How a field treats a value that the line format cannot hold as it is.
enum class Rule
{
    Exact,       // a path or parameter: kept exactly, line escapes and all
    Caption,     // typed captions with control characters are refused; the writer blanks them
    Text,        // a note: lines; other control characters are refused at saving
    TreeCaption, // the help tree: refused by its editing operations (nodeError)
};

// Reads back {the neighbour before, the value, the neighbour after}.
using RoundTrip = std::function<QStringList(const QString &value)>;

// One row of the table kinds() returns. The name is also matched by its start in neighbours() and
// tested for the "program" prefix in the test, so renaming a kind changes the neighbours and the
// blanking it is checked against.
struct Kind
{
    const char *name;
    Rule rule;
    RoundTrip roundTrip;
};

// Every test file sits under this folder. path() only appends a name, so subfolder names must
// carry their own backslashes, and each test makes the folder before any writer runs.
const QString kFolder = u"C:\\Vedrolin\\Ole\\"_s;
// The neighbours carry a letter that is not ASCII, so a neighbour that shifts or loses its
// encoding shows up as a mismatch against neighbours().
const QString kBefore = u"Før"_s;
const QString kAfter = u"Efter"_s;

QString path(const QString &name) { return kFolder + name; }

// Writes three favourites, with the value as either the middle caption (caption true) or the
// middle path, then reloads them into a fresh list. Inserting Efter, then the middle, then Før
// leaves them at indices 0, 1 and 2 as Før, middle, Efter.
QStringList reopenRoundTrip(const QString &value, bool caption)
{
    const QString file = path(u"favoritmapper.txt"_s);
    {
        // The inner scope ends this list before the second list reads the file.
        TReopenFilerX list;
        list.setItemfile(file);
        // A new entry goes first.
        list.InsertItem(u"C:\\Efter"_s, kAfter);
        list.InsertItem(caption ? u"C:\\Midt"_s : value, caption ? value : u"Midt"_s);
        list.InsertItem(u"C:\\Før"_s, kBefore);
        list.GemReopenFiler();
    }
    TReopenFilerX again;
    again.setItemfile(file);
    again.HentReopenFiler();
    // A wrong count comes back as a single string, so the caller's size check fails with the count
    // in its message instead of indexing past the end.
    if (again.Antal() != 3)
        return {u"%1 elementer"_s.arg(again.Antal())};
    // Neighbours come back as "caption|path", the shape neighbours() gives. The middle gives only
    // the field that held the value.
    return {again.GetCaption(0) + u'|' + again.GetFilnavn(0), caption ? again.GetCaption(1) : again.GetFilnavn(1),
            again.GetCaption(2) + u'|' + again.GetFilnavn(2)};
}

// field picks which text field of the middle program gets the value: 0 the caption, 1 the path, 2
// the parameter.
QStringList programRoundTrip(const QString &value, int field)
{
    // Every field of the middle record starts distinct, so restKept can tell whether the untouched
    // fields survived.
    TProgRec mid{u"Midt"_s, u"C:\\midt.exe"_s, u"/x"_s, progitem::ShowMaximized};
    (field == 0 ? mid.Caption : field == 1 ? mid.Filnavn : mid.Parameter) = value;
    const TProg written{{kBefore, u"C:\\før.exe"_s, u"-a"_s, 1}, mid, {kAfter, u"C:\\efter.exe"_s, QString(), 1}};
    const QString file = path(u"ProgItem.txt"_s);
    platform::writeLines(file, progitem::toLines(written, [](const QString &) { return true; }));
    const TProg read = progitem::parseLines(platform::readLines(file));
    if (read.size() != 3)
        return {u"%1 programmer"_s.arg(read.size())};
    // Flattens a record to "caption|path|parameter|showtype". The first neighbour, for example,
    // gives "Før|C:\før.exe|-a|1", as neighbours() expects for programs.
    const auto all = [](const TProgRec &r) {
        return QStringList{r.Caption, r.Filnavn, r.Parameter, QString::number(r.ShowType)}.join(u'|');
    };
    const TProgRec &m = read.at(1);
    // True only when every field except the tested one, and ShowType too, reads back as written.
    // Otherwise the whole middle record is returned, so the failure shows which field moved.
    const bool restKept = (field == 0 || m.Caption == mid.Caption) && (field == 1 || m.Filnavn == mid.Filnavn)
                          && (field == 2 || m.Parameter == mid.Parameter) && m.ShowType == mid.ShowType;
    return {all(read.at(0)),
            restKept ? (field == 0   ? m.Caption
                        : field == 1 ? m.Filnavn
                                     : m.Parameter)
                     : all(m),
            all(read.at(2))};
}

// Saves the value between two neighbour lines and reads the note back. The middle lines are joined
// again with LF, so a value the note splits into several lines still comes back as one string.
QStringList noteRoundTrip(const QString &value)
{
    const QString file = path(u"Noter\\Indkøb.txt"_s);
    TestEnv::makeFolders(path(u"Noter"_s));
    // A failed write comes back as one entry, which fails the caller's count check with this text.
    if (!writeMemoFile(file, kBefore + u'\n' + value + u'\n' + kAfter))
        return {u"ikke skrevet"_s};
    MemoText memo;
    readMemoFile(file, memo);
    QStringList lines = memo.text.split(u'\n');
    // After takeFirst removes the line before, the last line left is the one after, and everything
    // ahead of it is the value. For example, "Før\nC:\a\nb\nEfter" gives Før, "C:\a\nb", Efter.
    return {lines.takeFirst(), lines.mid(0, lines.size() - 1).join(u'\n'), lines.value(lines.size() - 1)};
}

// Splits the text the same way as noteRoundTrip, but through the day-note saver and loader.
QStringList dayNoteRoundTrip(const QString &value)
{
    const QString file = path(u"Kalendernoter\\24-12-2026.txt"_s);
    if (!daynotes::saveNote(file, kBefore + u'\n' + value + u'\n' + kAfter))
        return {u"ikke skrevet"_s};
    const daynotes::Note note = daynotes::loadNote(file);
    QStringList lines = note.text.split(u'\n');
    return {lines.takeFirst(), lines.mid(0, lines.size() - 1).join(u'\n'), lines.value(lines.size() - 1)};
}

// A node as "-caption=data", one dash per level below the top.
QString node(const QTreeWidgetItem *item)
{
    int depth = 0;
    for (auto *p = item->parent(); p; p = p->parent())
        ++depth;
    // A child of a top node with caption Efter and data 2Efter gives "-Efter=2Efter", the form
    // neighbours() expects for the help tree.
    return QString(depth, u'-') + item->text(0) + u'=' + TStruktur::nodeData(item);
}

// Joins every node in tree order with blanks. It is used to compare whole trees and to show the
// tree in a failure.
QString outline(const TStruktur &t)
{
    QStringList out;
    for (QTreeWidgetItem *item : t.nodesInTreeOrder())
        out << node(item);
    return out.join(u' ');
}

// The writing tree and the reading tree are both set up through this, so that they meet the same
// structure and data files.
void helpTreeFiles(TStruktur &tree)
{
    TestEnv::makeFolders(path(u"Hjælp"_s));
    tree.setStrukturfile(path(u"Hjælp\\struktur.txt"_s));
    tree.setDatafile(path(u"Hjælp\\data.txt"_s));
    tree.setDataOn(true);
}

// Starts from a top node Før with one child Efter, adds the value as the first child of Før with
// text Side and number 3, then reloads into a fresh tree. The new node must come out as nodes[1],
// under nodes[0] and ahead of Efter.
QStringList helpTreeRoundTrip(const QString &value)
{
    TStruktur tree;
    helpTreeFiles(tree);
    // A leading tab marks a child, and each data line is the node's number followed by its text,
    // as nodeData later gives back ("3Side" for number 3 with text Side).
    TestEnv::writeFile(tree.Strukturfile(), "F\xc3\xb8r\r\n\tEfter\r\n");
    TestEnv::writeFile(tree.Datafile(), "1F\xc3\xb8r\r\n2Efter\r\n");
    if (!tree.HentStruktur())
        return {tree.errorText()};
    // NyNode inserts relative to the current item according to the move mode, so the top node is
    // made current and the first-child mode is chosen first.
    tree.setCurrentItem(tree.topLevelItem(0));
    tree.setFlytmode(TStruktur::Flytmode::AddChildFirst);
    // A refusal returns the tree's error text, which the test compares with what nodeError says
    // for the same caption.
    if (!tree.NyNode(value, u"Side"_s, 3, false, true))
        return {tree.errorText()};
    TStruktur again;
    helpTreeFiles(again);
    if (!again.HentStruktur())
        return {again.errorText()};
    const QList<QTreeWidgetItem *> nodes = again.nodesInTreeOrder();
    // Any other shape comes back as a one-string outline, so the failure shows the whole reloaded
    // tree.
    if (nodes.size() != 3 || TStruktur::nodeData(nodes[1]) != u"3Side"_s || nodes[1]->parent() != nodes[0])
        return {outline(again)};
    return {node(nodes[0]), nodes[1]->text(0), node(nodes[2])};
}

// Only DirMappe carries the value. The other fields get fixed values that come back joined:
// FilMappe and LastStrukturNo before it, then LastStruktur, treeLines as 0 or 1, and Filnavn after
// it.
QStringList winStateRoundTrip(const QString &value)
{
    WinState s;
    s.DirMappe = value;
    s.FilMappe = u"C:\\Før"_s;
    s.LastStrukturNo = 2;
    s.LastStruktur = u"C:\\Vedrolin\\Ole\\LastStruktur.txt"_s;
    s.treeLines = false;
    s.Filnavn = u"C:\\Før\\efter.txt"_s;
    const QString file = path(u"winOpt.txt"_s);
    platform::writeLines(file, winStateLines(s));
    const WinState r = parseWinState(platform::readLines(file), WinState{});
    return {r.FilMappe + u'|' + QString::number(r.LastStrukturNo), r.DirMappe,
            r.LastStruktur + u'|' + (r.treeLines ? u"1"_s : u"0"_s) + u'|' + r.Filnavn};
}

// A folder list has no reader of its own. Lines are escaped before writing and unescaped after
// reading, so a value holding a line break must still come back as one entry.
QStringList folderListRoundTrip(const QString &value)
{
    const QString file = path(u"Mappestrukturer\\Ferie.txt"_s);
    TestEnv::makeFolders(path(u"Mappestrukturer"_s));
    platform::writeLines(file, platform::escapeLineValues({u"C:\\Før"_s, value, u"C:\\Efter"_s}));
    const QStringList read = platform::unescapeLineValues(platform::readLines(file));
    // A wrong count is joined with "|" into one entry, so the mismatch shows what was read.
    return read.size() == 3 ? read : QStringList{read.join(u'|')};
}

// The value goes into exeProgram. BgPanel before it, and strukFunk with OnClickCaption after it,
// serve as the neighbours "77" and "2|Grøntsager".
QStringList mainSettingsRoundTrip(const QString &value)
{
    MainSettings s;
    s.exeProgram = value;
    s.BgPanel = 77;
    s.strukFunk = 2;
    s.OnClickCaption = u"Grøntsager"_s;
    const QString file = path(u"MainEgenskaber.txt"_s);
    platform::writeLines(file, s.toLines());
    const MainSettings r = MainSettings::fromLines(platform::readLines(file));
    return {QString::number(r.BgPanel), r.exeProgram, QString::number(r.strukFunk) + u'|' + r.OnClickCaption};
}

// text chooses whether the value replaces the middle type's text or its mask. The middle type is
// the only one written unselected.
QStringList filterRoundTrip(const QString &value, bool text)
{
    QList<FilType> typer{{kBefore, u"*.før"_s, true}, {u"Midt"_s, u"*.midt"_s, false}, {kAfter, u"*.txt"_s, true}};
    (text ? typer[1].text : typer[1].mask) = value;
    const QString file = path(u"Filtertyper.txt"_s);
    saveFileTypes(file, typer);
    QList<FilType> read;
    loadFileTypes(file, read);
    // The middle type was written unselected, so reading it back as selected fails just as a wrong
    // count does.
    if (read.size() != 3 || read[1].selected)
        return {u"%1 typer"_s.arg(read.size())};
    const auto all = [](const FilType &t) { return t.text + u'|' + t.mask; };
    return {all(read[0]), text ? read[1].text : read[1].mask, all(read[2])};
}

// Built once, as a function-local static. The data function stores a position in this list and the
// test indexes by it, so the order of the entries ties each data row to its kind.
const QList<Kind> &kinds()
{
    static const QList<Kind> k{
        {"favourite caption", Rule::Caption, [](const QString &v) { return reopenRoundTrip(v, true); }},
        {"favourite path", Rule::Exact, [](const QString &v) { return reopenRoundTrip(v, false); }},
        {"program menu text", Rule::Caption, [](const QString &v) { return programRoundTrip(v, 0); }},
        {"program path", Rule::Exact, [](const QString &v) { return programRoundTrip(v, 1); }},
        {"program parameters", Rule::Exact, [](const QString &v) { return programRoundTrip(v, 2); }},
        {"note", Rule::Text, noteRoundTrip},
        {"day note", Rule::Text, dayNoteRoundTrip},
        {"help tree caption", Rule::TreeCaption, helpTreeRoundTrip},
        {"window state folder", Rule::Exact, winStateRoundTrip},
        {"structure folder", Rule::Exact, folderListRoundTrip},
        {"main settings program", Rule::Exact, mainSettingsRoundTrip},
        {"filter type text", Rule::Caption, [](const QString &v) { return filterRoundTrip(v, true); }},
        {"filter type mask", Rule::Exact, [](const QString &v) { return filterRoundTrip(v, false); }},
    };
    return k;
}

// The neighbours each kind reads back when nothing went wrong.
QStringList neighbours(const char *kind)
{
    // Checked in this order: the start of the kind's name, or "note" anywhere for both note kinds.
    // Any name that fits none of these gets the filter-type neighbours.
    const QString k = QString::fromLatin1(kind);
    if (k.startsWith(u"favourite"_s))
        return {u"Før|C:\\Før"_s, u"Efter|C:\\Efter"_s};
    if (k.startsWith(u"program"_s))
        return {u"Før|C:\\før.exe|-a|1"_s, u"Efter|C:\\efter.exe||1"_s};
    if (k.contains(u"note"_s))
        return {kBefore, kAfter};
    if (k.startsWith(u"help"_s))
        return {u"Før=1Før"_s, u"-Efter=2Efter"_s};
    if (k.startsWith(u"window"_s))
        return {u"C:\\Før|2"_s, u"C:\\Vedrolin\\Ole\\LastStruktur.txt|0|C:\\Før\\efter.txt"_s};
    if (k.startsWith(u"structure"_s))
        return {u"C:\\Før"_s, u"C:\\Efter"_s};
    if (k.startsWith(u"main"_s))
        return {u"77"_s, u"2|Grøntsager"_s};
    return {u"Før|*.før"_s, u"Efter|*.txt"_s};
}

} // namespace

class TestTextFiles : public QObject
{
    Q_OBJECT
private slots:
    // Adds one row per kind and value, named like "note: CR LF". With 13 kinds and 10 values that
    // makes 130 rows.
    void typedValuesComeBackOrAreRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value");
        // The 300-byte name is 150 "ø" after "C:\"; each "ø" takes two bytes in UTF-8.
        const QList<std::pair<const char *, QString>> values{
            {"CR", u"C:\\a\rb"_s},
            {"LF", u"C:\\a\nb"_s},
            {"CR LF", u"C:\\a\r\nb"_s},
            {"NUL", QString(u"C:\\a\0b"_s)},
            {"tab", u"C:\\a\tb"_s},
            {"blanks around", u"  to mellemrum  .txt "_s},
            {"æøå", u"C:\\Æbler\\blåbær og øl"_s},
            // A host name holding the Windows-1252 byte of "æ" is shown with its escape.
            {"lone windows-1252 byte", u"C:\\Noter\\\uF7E6ble.txt"_s},
            {"300-byte name", u"C:\\"_s + QString(150, u'ø')},
            {"escape character", u"C:\\a\uF6FFJb"_s},
        };
        for (int k = 0; k < kinds().size(); ++k)
            for (const auto &[name, value] : values)
                QTest::addRow("%s: %s", kinds()[k].name, name) << k << value;
    }
    void typedValuesComeBackOrAreRefused()
    {
        QFETCH(int, kind);
        QFETCH(QString, value);
        TestEnv env;
        TestEnv::makeFolders(kFolder);
        const Kind &k = kinds()[kind];
        const QStringList expectedNeighbours = neighbours(k.name);

        // Refused where it is typed: with the message, and then nothing is written.
        QString refusal;
        // Works out, before anything is written, whether the place where the value is typed would
        // refuse it. An empty refusal means the value is accepted.
        switch (k.rule) {
        case Rule::Exact: break;
        case Rule::Caption:
            // controlCharFault is empty for an acceptable caption. Any message it gives must be
            // exactly this one.
            refusal = platform::controlCharFault(value);
            if (!refusal.isEmpty())
                QCOMPARE(refusal,
                         u"Teksten kan ikke bruges,\rfordi den indeholder et linjeskift eller et andet kontroltegn."_s);
            break;
        case Rule::Text:
            // A note has no message to compare, so text that would not read back the same only
            // gets a placeholder refusal.
            if (!platform::textReadsBackSame(value))
                refusal = u"kontroltegn"_s;
            break;
        // Uses the same text and number that helpTreeRoundTrip passes to NyNode, so this message
        // is the one NyNode's failure returns.
        case Rule::TreeCaption: refusal = nodeError(value, u"Side"_s, 3); break;
        }

        // The value is written and read back even when it was refused. The neighbour checks below
        // then also cover what each writer does with a refused value.
        const QStringList read = k.roundTrip(value);
        if (k.rule == Rule::TreeCaption && !refusal.isEmpty()) {
            // The editing operation says why and changes nothing.
            QCOMPARE(read, QStringList{refusal});
            return;
        }
        // Whatever happened to the value, both neighbours must come back in place.
        QCOMPARE(read.size(), 3);
        QCOMPARE(read.at(0), expectedNeighbours.at(0));
        QCOMPARE(read.at(2), expectedNeighbours.at(1));
        if (!refusal.isEmpty()) {
            // Had the writer got it anyway, only the line breaks became blanks.
            if (k.rule == Rule::Caption) {
                // lineCaption gives the caption the writer stores. For a program caption a tab is
                // then also expected as a blank, so "C:\a\tb" is expected back as "C:\a b".
                QString blanked = platform::lineCaption(value);
                if (QByteArrayView(k.name).startsWith("program")) // a menu reads a tab as a shortcut's start
                    blanked.replace(u'\t', u' ');
                QCOMPARE(read.at(1), blanked);
            }
            // For refused note text only the neighbours are checked; the middle is not compared.
            return;
        }
        // An accepted value comes back exactly, except in notes. There "C:\a\r\nb" and "C:\a\rb"
        // are both expected back as "C:\a\nb".
        QString expected = value;
        if (k.rule == Rule::Text) // a note's CR LF and CR are its line breaks
            expected.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
        QCOMPARE(read.at(1), expected);
    }

    // The help tree's writer keeps the tree whatever a caption became (the editing
    // operations refuse such captions; this is what a caption set some other way gets).
    void helpTreeSavesWhatReloads()
    {
        TestEnv env;
        TestEnv::makeFolders(kFolder);
        TStruktur tree;
        helpTreeFiles(tree);
        TestEnv::writeFile(tree.Strukturfile(), "A\r\n\tB\r\n\tC\r\nD\r\n");
        TestEnv::writeFile(tree.Datafile(), "1a\r\n2b\r\n3c\r\n4d\r\n");
        QVERIFY(tree.HentStruktur());
        const QList<QTreeWidgetItem *> nodes = tree.nodesInTreeOrder();
        // The captions are set straight on the items, past the editing checks: one empty, one
        // holding CR LF, and one starting with a blank and a tab.
        nodes[0]->setText(0, QString());
        nodes[1]->setText(0, u"to\r\nlinjer"_s);
        nodes[2]->setText(0, u" \tindrykket"_s);
        QVERIFY(tree.GemStruktur());
        TStruktur again;
        helpTreeFiles(again);
        QVERIFY2(again.HentStruktur(), qPrintable(again.errorText()));
        // The reload shows what the writer made of them: the empty caption became one no-break
        // space, CR LF became a blank, the leading blank and tab became two no-break spaces, and
        // every node kept its level and its data.
        QCOMPARE(outline(again), u"\u00a0=1a -to linjer=2b -\u00a0\u00a0indrykket=3c D=4d"_s);
    }

    // A file cut inside "ø" shows every other line right, and the load says it is broken.
    void helpTreeCutFile()
    {
        TestEnv env;
        TestEnv::makeFolders(kFolder);
        TStruktur tree;
        helpTreeFiles(tree);
        // The last structure line stops after the first byte of a two-byte letter and has no line
        // end.
        TestEnv::writeFile(tree.Strukturfile(), "Indf\xc3\xb8r\r\n\tKalender\r\n\tIndf\xc3");
        TestEnv::writeFile(tree.Datafile(), "1Indf\xc3\xb8r\r\n2Kalender\r\n3Indf\xc3\xb8r2\r\n");
        // The load reports failure yet still builds the tree from what it read.
        QVERIFY(!tree.HentStruktur());
        QCOMPARE(tree.errorText(), u"Filen "_s + tree.Strukturfile() + u" slutter midt i et bogstav og er ikke hel."_s);
        // The whole lines keep their letters. Only the cut line shows its lone byte as one letter,
        // and it still gets the third data line.
        QCOMPARE(outline(tree), u"Indfør=1Indfør -Kalender=2Kalender -IndfÃ=3Indfør2"_s);
        // The tree built by the failed load still answers lookups.
        QCOMPARE(tree.getNodeTekst(u"C:\\x\\Indfør.html"_s), u"Indfør"_s);
    }

    // Every kind reads a file with UTF-8 and Windows-1252 lines letter for letter and
    // writes it back as UTF-8; a file with a byte-order mark keeps it.
    void mixedAndMarkedFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("mark");
        const QStringList reopen{u"Æbler"_s, u"C:\\Æbler"_s, u"Blåbær"_s, u"C:\\Blåbær"_s};
        // The leading line matches the number of programs. Each program then has caption, path,
        // parameter and show type, so here there are two programs.
        const QStringList prog{u"2"_s, u"Ædit"_s, u"C:\\Værktøj\\ædit.exe"_s, u"-å"_s,
                               u"1"_s, u"Blå"_s,  u"C:\\Værktøj\\blå.exe"_s,  QString(),
                               u"3"_s};
        const QStringList note{u"Køb æbler"_s, u"\tog blåbær"_s, u"€ 20"_s};
        const QStringList tree{u"Indfør"_s, u"\tBlåbær"_s};
        const QStringList state{u"C:\\Æbler"_s, u"C:\\Blåbær"_s,
                                u"0"_s,         u"C:\\Vedrolin\\Ole\\LastStruktur.txt"_s,
                                u"1"_s,         u"C:\\Blåbær\\øl.txt"_s};
        const QStringList folders{u"C:\\Æbler"_s, u"C:\\Blåbær"_s};
        // Starts from the default lines and changes three of them by index, so these indices
        // follow the order in which MainSettings::toLines writes.
        QStringList settings = MainSettings().toLines();
        settings[1] = u"1"_s; // no standard layout laid over what was read
        settings[19] = u"C:\\Værktøj\\ædit.exe"_s;
        settings[31] = u"Grøntsager"_s;
        const QStringList filters{u"Æbletekst"_s, u"*.æbl"_s, u"1"_s, u"Blå"_s, u"*.blå"_s, u"0"_s};
        // Each file kind gets two rows: one mixing encodings line by line, and one all UTF-8
        // behind a byte-order mark.
        for (bool mark : {false, true}) {
            const char *m = mark ? "mark" : "mixed";
            QTest::addRow("favourites %s", m) << u"favoritmapper.txt"_s << reopen << mark;
            QTest::addRow("programs %s", m) << u"ProgItem.txt"_s << prog << mark;
            QTest::addRow("note %s", m) << u"Noter\\Indkøb.txt"_s << note << mark;
            // The command file under Dos goes through the same note reader and writer as a note.
            QTest::addRow("command %s", m) << u"Dos\\ls.txt"_s << note << mark;
            QTest::addRow("day note %s", m) << u"Kalendernoter\\24-12-2026.txt"_s << note << mark;
            QTest::addRow("help tree %s", m) << u"Hjælp\\struktur.txt"_s << tree << mark;
            QTest::addRow("help data %s", m) << u"Hjælp\\data.txt"_s << QStringList{u"1Indfør"_s, u"2Blåbær"_s} << mark;
            QTest::addRow("window state %s", m) << u"winOpt.txt"_s << state << mark;
            QTest::addRow("structure %s", m) << u"Mappestrukturer\\Ferie.txt"_s << folders << mark;
            QTest::addRow("main settings %s", m) << u"MainEgenskaber.txt"_s << settings << mark;
            QTest::addRow("filter types %s", m) << u"Filtertyper.txt"_s << filters << mark;
        }
    }
    void mixedAndMarkedFiles()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        QFETCH(bool, mark);
        TestEnv env;
        TestEnv::makeFolders(kFolder);
        // All subfolders are made for every row, whichever one the row's file uses.
        for (const char *sub : {"Noter", "Dos", "Kalendernoter", "Hjælp", "Mappestrukturer"})
            TestEnv::makeFolders(path(QString::fromUtf8(sub)));
        // Mixed: every other line as Windows-1252 (each has a letter that is not ASCII, or
        // none at all); the file as a whole is not UTF-8.
        QByteArray bytes = mark ? QByteArray("\xef\xbb\xbf") : QByteArray();
        // For the note rows without a mark, "Køb æbler" and "€ 20" are stored as UTF-8, while
        // "\tog blåbær" is stored in Windows-1252.
        for (int i = 0; i < lines.size(); ++i)
            bytes += (mark || i % 2 == 0 ? lines[i].toUtf8() : QString(lines[i]).replace(u'€', QChar(0x80)).toLatin1())
                     + "\r\n";
        // Only the mixed files are checked, so a row whose odd lines were all ASCII would fail
        // here instead of testing nothing.
        if (!mark)
            QVERIFY(!QByteArrayView(bytes).isValidUtf8());
        const QString f = path(file);
        TestEnv::writeFile(f, bytes);
        const QString help = path(u"Hjælp\\"_s);
        // The help tree loads both files, so the file not under test gets a plain two-node
        // partner.
        if (file == u"Hjælp\\struktur.txt"_s)
            TestEnv::writeFile(help + u"data.txt"_s, "1a\r\n2b\r\n");
        if (file == u"Hjælp\\data.txt"_s)
            TestEnv::writeFile(help + u"struktur.txt"_s, "a\r\n\tb\r\n");

        // Read through the kind's reader, and written back through its writer.
        QStringList shown;
        if (file == u"favoritmapper.txt"_s) {
            TReopenFilerX list;
            list.setItemfile(f);
            QVERIFY(list.HentReopenFiler());
            for (const TReopenRec &e : list.Ropen())
                shown << e.Caption << e.Filnavn;
            QVERIFY(list.GemReopenFiler());
        } else if (file == u"ProgItem.txt"_s) {
            TestEnv::writeFile(u"C:\\Værktøj\\ædit.exe"_s);
            TestEnv::writeFile(u"C:\\Værktøj\\blå.exe"_s);
            TMenuExeFiler menu;
            menu.setItemfile(f);
            menu.HentProgrammer();
            // The loaded programs are turned back into lines with a predicate that says true for
            // every path, so shown follows the file's layout.
            shown = progitem::toLines(menu.Programmer(), [](const QString &) { return true; });
            QVERIFY(menu.GemProgrammer());
        } else if (file.startsWith(u"Noter"_s) || file.startsWith(u"Dos"_s)) {
            MemoText memo;
            QVERIFY(readMemoFile(f, memo));
            // A mixed note must still be editable. In unreadableBytesAreNotSavedOver, bytes that
            // are no letters turn this off.
            QVERIFY(memo.editable);
            shown = memo.text.split(u'\n');
            // The encoding the reader found is handed back to the writer.
            QVERIFY(writeMemoFile(f, memo.text, memo.encoding));
        } else if (file.startsWith(u"Kalender"_s)) {
            const daynotes::Note note = daynotes::loadNote(f);
            QCOMPARE(note.kind, daynotes::Note::Text);
            shown = note.text.split(u'\n');
            QVERIFY(daynotes::saveNote(f, note.text, note.encoding));
        } else if (file.startsWith(u"Hjælp"_s)) {
            TStruktur tree;
            helpTreeFiles(tree);
            QVERIFY2(tree.HentStruktur(), qPrintable(tree.errorText()));
            for (QTreeWidgetItem *item : tree.nodesInTreeOrder())
                shown << (file.endsWith(u"data.txt"_s) ? TStruktur::nodeData(item)
                                                       : QString(item->parent() ? 1 : 0, u'\t') + item->text(0));
            QVERIFY(tree.GemStruktur());
        } else if (file == u"winOpt.txt"_s) {
            // Window state, folder lists and main settings have no file object: they are parsed
            // from lines and written back through the same line functions.
            const WinState s = parseWinState(platform::readLines(f), WinState{});
            shown = winStateLines(s);
            QVERIFY(platform::writeLines(f, winStateLines(s)));
        } else if (file.startsWith(u"Mappestrukturer"_s)) {
            shown = platform::unescapeLineValues(platform::readLines(f));
            QVERIFY(platform::writeLines(f, platform::escapeLineValues(shown)));
        } else if (file == u"MainEgenskaber.txt"_s) {
            const MainSettings s = MainSettings::fromLines(platform::readLines(f));
            shown = s.toLines();
            QVERIFY(platform::writeLines(f, s.toLines()));
        } else {
            QList<FilType> typer;
            QVERIFY(loadFileTypes(f, typer));
            shown = fileTypesToLines(typer);
            QVERIFY(saveFileTypes(f, typer));
        }
        // What was shown must equal the lines as typed, whichever encoding each line was stored
        // in.
        QCOMPARE(shown, lines);
        // The expected file is every line in UTF-8 ending in CR LF, behind the mark only when the
        // row had one.
        QByteArray clean = mark ? QByteArray("\xef\xbb\xbf") : QByteArray();
        for (const QString &line : lines)
            clean += line.toUtf8() + "\r\n";
        QCOMPARE(TestEnv::readFile(f), clean);
    }

    // A note or list holding bytes that are no letters is shown, never saved over: the
    // note is read-only, the list file is kept aside before it is replaced.
    void unreadableBytesAreNotSavedOver()
    {
        TestEnv env;
        TestEnv::makeFolders(kFolder);
        // The explicit length keeps the embedded NUL and the bytes after it in the array.
        const QByteArray bytes("\xef\xbb\xbf"
                               "a\0b\x01\r\nc\r\n",
                               11);
        const QString note = path(u"note.txt"_s);
        TestEnv::writeFile(note, bytes);
        MemoText memo;
        QVERIFY(readMemoFile(note, memo));
        QVERIFY(!memo.editable);

        const QString list = path(u"ProgItem.txt"_s);
        // A program list whose only caption holds a control byte.
        TestEnv::writeFile(list, "1\r\nA\x01\r\nC:\\a.exe\r\n\r\n1\r\n");
        TestEnv::writeFile(u"C:\\b.exe"_s);
        TMenuExeFiler menu;
        menu.setItemfile(list);
        menu.HentProgrammer();
        // The damaged list gives no programs.
        QCOMPARE(menu.Filantal(), 0);
        menu.InsertItem(u"C:\\b.exe"_s, u"B"_s, QString(), 1);
        // Saving keeps the old bytes unchanged in a .bak beside the list, then writes only the new
        // program.
        QVERIFY(menu.GemProgrammer());
        QCOMPARE(TestEnv::readFile(list + u".bak"_s), QByteArray("1\r\nA\x01\r\nC:\\a.exe\r\n\r\n1\r\n"));
        QCOMPARE(TestEnv::readFile(list), QByteArray("1\r\nB\r\nC:\\b.exe\r\n\r\n1\r\n"));
    }
};

QTEST_MAIN(TestTextFiles)
#include "tst_textfiles.moc"

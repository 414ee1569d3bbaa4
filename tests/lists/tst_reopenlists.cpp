// The reopen lists: the list-file format, the insertion, duplicate and capacity rules of
// both kinds, when a change reaches the file, the list box and its clicks, bad files.
#include "dialogdriver.h"
#include "dialogs/infUnit.h"
#include "dialogs/spmUnit.h"
#include "lists/FavDirUnit.h"
#include "lists/HisDirUnit.h"
#include "platform/files.h"
#include "rules/ReopenFormat.h"
#include "testenv.h"

#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The list file every test loads and saves. Init creates its folder in the fresh test environment,
// so each test starts with no list file unless it writes one.
const QString kFile = u"C:\\Vedrolin\\ole\\Egenskaber\\liste.txt"_s;

// Builds a list bound to kFile with the given item type. Kind "X" gives TReopenFilerX, the
// favourites kind; any other kind gives TReopenFilerY, the history kind. Nothing is loaded, so the
// list stays empty until HentReopenFiler is called.
std::unique_ptr<TReopenFiler> makeList(const QString &kind, TItemtype type = itBibliotek)
{
    std::unique_ptr<TReopenFiler> list;
    if (kind == "X"_L1)
        list = std::make_unique<TReopenFilerX>();
    else
        list = std::make_unique<TReopenFilerY>();
    list->setItemfile(kFile);
    list->setItemtype(type);
    return list;
}

// Returns the rows a list box shows, top to bottom, so a test can compare them with the list's own
// captions.
QStringList rows(const QListWidget &box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.item(i)->text();
    return out;
}

// Returns the entries' captions in list order, read through Ropen(). Tests use it to check
// ordering without comparing paths.
QStringList captions(const TReopenFiler &list)
{
    QStringList out;
    for (const TReopenRec &e : list.Ropen())
        out << e.Caption;
    return out;
}

} // namespace

// Each test gets its own TestEnv through init and cleanup. The Tspform is shared: it is created at
// the first init and released only in cleanupTestCase.
class TestReopenLists : public QObject
{
    Q_OBJECT
private:
    // Rebuilt before every test and reset after it, so files written by one test never reach the
    // next.
    std::unique_ptr<TestEnv> m_env;
    // Created once by the first init, because of the null check there, and kept alive across all
    // tests.
    std::unique_ptr<Tspform> m_sp;

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        // Creates the list file's folder plus C:\A, C:\B, C:\C and C:\Data in the test
        // environment, so those paths exist on disk.
        TestEnv::makeFolders(u"C:\\Vedrolin\\ole\\Egenskaber"_s);
        for (const char *f : {"A", "B", "C", "Data"})
            TestEnv::makeFolders(u"C:\\"_s + QLatin1String(f));
        if (!m_sp)
            m_sp = std::make_unique<Tspform>();
    }
    void cleanup() { m_env.reset(); }
    void cleanupTestCase() { m_sp.reset(); }

    // --- format ---------------------------------------------------------------------

    void parsesTwoLinesPerEntry_data()
    {
        // Each row holds raw file bytes, then the captions and paths that loading should yield,
        // entry by entry.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("caps");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("two entries") << QByteArray("Data\r\nC:\\Data\r\nDrev D:\r\nD:\r\n")
                                     << QStringList{u"Data"_s, u"Drev D:"_s} << QStringList{u"C:\\Data"_s, u"D:"_s};
        // Three lines make two entries. The trailing caption still becomes an entry, with an empty
        // path.
        QTest::newRow("odd line count") << QByteArray("Data\r\nC:\\Data\r\nRest\r\n")
                                        << QStringList{u"Data"_s, u"Rest"_s} << QStringList{u"C:\\Data"_s, QString()};
        QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList();
        // The last line is still read when the file lacks a final CRLF.
        QTest::newRow("no final line end")
            << QByteArray("Data\r\nC:\\Data") << QStringList{u"Data"_s} << QStringList{u"C:\\Data"_s};
        // The literal is split after \xC6 because "\xC6bler" would be parsed as a single longer
        // hex escape. Without a byte-order mark, bytes that are not UTF-8 decode as Windows-1252,
        // and 0xC6 becomes Æ.
        QTest::newRow("Windows-1252") << QByteArray("\xC6"
                                                    "bler\r\nC:\\\xC6"
                                                    "bler\r\n")
                                      << QStringList{u"Æbler"_s} << QStringList{u"C:\\Æbler"_s};
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBFSø\r\nC:\\Sø\r\n") << QStringList{u"Sø"_s}
                                        << QStringList{u"C:\\Sø"_s};
    }
    void parsesTwoLinesPerEntry()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, caps);
        QFETCH(QStringList, paths);
        // Both kinds must parse the same format. The file is rewritten on each pass because the
        // previous pass saved over it.
        for (const QString &kind : {u"X"_s, u"Y"_s}) {
            TestEnv::writeFile(kFile, bytes);
            auto list = makeList(kind);
            QListWidget box;
            list->setListeBoks(&box);
            // Loading reports success for every row here, the empty file included. It also fills
            // the attached box with the captions.
            QVERIFY(list->HentReopenFiler());
            QCOMPARE(list->Antal(), caps.size());
            QCOMPARE(captions(*list), caps);
            for (int i = 0; i < paths.size(); ++i)
                QCOMPARE(list->GetFilnavn(i), paths.at(i));
            QCOMPARE(rows(box), caps);
            // Written back unchanged in content (and with its byte-order mark).
            QVERIFY(list->GemReopenFiler());
            auto again = makeList(kind);
            again->HentReopenFiler();
            // A second list loading the saved file must hold the same entries. This proves that
            // loading and saving round-trip the content.
            QCOMPARE(again->Ropen(), list->Ropen());
            // A save keeps a byte-order mark exactly when the loaded file had one, never adding or
            // dropping it.
            QCOMPARE(TestEnv::readFile(kFile).startsWith("\xEF\xBB\xBF"), bytes.startsWith("\xEF\xBB\xBF"));
        }
    }

    // Each entry is written as a caption line, then a path line, each ending in CRLF. The
    // favourites kind puts new entries on top, so D: is written before A.
    void writesCaptionThenPathWithCrLf()
    {
        auto list = makeList(u"X"_s);
        list->InsertItem(u"C:\\A"_s, u"A"_s);
        list->InsertItem(u"D:"_s, u"Drev D:"_s);
        QVERIFY(list->GemReopenFiler());
        QCOMPARE(TestEnv::readFile(kFile), QByteArray("Drev D:\r\nD:\r\nA\r\nC:\\A\r\n"));
        // DeleteAlleItems saves at once. Afterwards the file reads back as no bytes at all.
        list->DeleteAlleItems();
        QCOMPARE(TestEnv::readFile(kFile), QByteArray());
    }

    void missingFileLeavesTheListEmpty()
    {
        TestEnv::writeFile(kFile, "A\r\nC:\\A\r\n");
        auto list = makeList(u"Y"_s);
        // The first load gives one entry from the old file.
        QVERIFY(list->HentReopenFiler());
        // Switching to a file that does not exist and loading again must drop the earlier entry
        // and empty the box. The load still reports success.
        list->setItemfile(u"C:\\findes\\ikke.txt"_s);
        QListWidget box;
        list->setListeBoks(&box);
        QVERIFY(list->HentReopenFiler());
        QCOMPARE(list->Antal(), 0);
        QCOMPARE(box.count(), 0);
    }

    // folderCaption uses the last path component and ignores a trailing backslash. A bare drive or
    // a drive root becomes "Drev" plus the drive, so "C:\\" gives "Drev C:".
    void folderCaptions_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");
        QTest::newRow("folder") << u"C:\\Data"_s << u"Data"_s;
        QTest::newRow("deep") << u"C:\\Data\\Bilag"_s << u"Bilag"_s;
        QTest::newRow("drive") << u"D:"_s << u"Drev D:"_s;
        QTest::newRow("drive root") << u"C:\\"_s << u"Drev C:"_s;
        QTest::newRow("trailing backslash") << u"C:\\Data\\"_s << u"Data"_s;
    }
    void folderCaptions()
    {
        QFETCH(QString, path);
        QFETCH(QString, caption);
        QCOMPARE(reopen::folderCaption(path), caption);
    }

    // --- bad files ------------------------------------------------------------------

    void aFileThatIsNotTextIsKeptAside()
    {
        // One valid entry is followed by 4096 bytes of (i*37)&0xFF. Since 37 is odd, every 256
        // steps run through all byte values, control bytes included, so the file is not text.
        QByteArray junk("Data\r\nC:\\Data\r\n");
        for (int i = 0; i < 4096; ++i)
            junk.append(char((i * 37) & 0xFF));
        TestEnv::writeFile(kFile, junk);
        auto list = makeList(u"X"_s);
        // The load result is not checked here. The test only requires that the readable leading
        // entry is recovered.
        list->HentReopenFiler();
        QVERIFY(list->Antal() >= 1);
        QCOMPARE(list->GetCaption(0), u"Data"_s);
        QCOMPARE(list->GetFilnavn(0), u"C:\\Data"_s);

        // Saving after a change first keeps the unreadable original byte for byte in kFile +
        // ".bak". It then writes the new entry on top, with the recovered entry under it.
        list->InsertItem(u"C:\\A"_s, u"A"_s);
        QVERIFY(list->GemReopenFiler());
        QCOMPARE(TestEnv::readFile(kFile + u".bak"_s), junk);
        auto again = makeList(u"X"_s);
        again->HentReopenFiler();
        QCOMPARE(again->GetFilnavn(0), u"C:\\A"_s);
        QCOMPARE(again->GetFilnavn(1), u"C:\\Data"_s);
    }

    void aHugeFileIsNeverOverwrittenUnread()
    {
        // Larger than any list file can sensibly be: not loaded, and not lost either.
        const QByteArray line("En mappe\r\nC:\\En\\mappe\r\n");
        // Repeats one 22-byte entry until the buffer first reaches 65 MiB. The 66 MiB reservation
        // avoids reallocation while it grows.
        QByteArray huge;
        huge.reserve(66 * 1024 * 1024);
        while (huge.size() < 65 * 1024 * 1024)
            huge.append(line);
        TestEnv::writeFile(kFile, huge);
        const qint64 size = huge.size();
        // Frees the buffer before the list runs, keeping only its size for the check against the
        // backup.
        huge.clear();
        huge.squeeze();

        auto list = makeList(u"X"_s);
        // A file this large is not loaded. HentReopenFiler returns false and the list stays empty.
        QVERIFY(!list->HentReopenFiler());
        QCOMPARE(list->Antal(), 0);
        list->InsertItem(u"C:\\A"_s, u"A"_s);
        // The save still succeeds. The unread file survives as .bak at its full size, and the new
        // file holds only the inserted entry.
        QVERIFY(list->GemReopenFiler());
        platform::EntryInfo kept;
        QVERIFY(platform::entryInfo(kFile + u".bak"_s, kept));
        QCOMPARE(kept.size, size);
        QCOMPARE(TestEnv::readFile(kFile), QByteArray("A\r\nC:\\A\r\n"));
    }

    // --- history kind ---------------------------------------------------------------

    void historyIgnoresARevisit()
    {
        // The history kind appends new entries at the end.
        auto list = makeList(u"Y"_s);
        QListWidget box;
        list->setListeBoks(&box);
        list->InsertItem(u"C:\\A"_s, u"A"_s);
        list->InsertItem(u"C:\\B"_s, u"B"_s);
        // This path differs from C:\A only in case, so the revisit adds nothing and the caption
        // "A" is kept. The box still has row 1, B, as its current and selected row.
        list->InsertItem(u"c:\\a"_s, u"a"_s);
        QCOMPARE(captions(*list), (QStringList{u"A"_s, u"B"_s}));
        QCOMPARE(rows(box), (QStringList{u"A"_s, u"B"_s}));
        QCOMPARE(box.currentRow(), 1);
        QVERIFY(box.item(1)->isSelected());
    }

    // Names that differ only in case are two entries where the host keeps them apart.
    void caseTwinsAreTwoEntries()
    {
        // Written on the host: a Windows path would find the first twin for the second.
        for (const char *name : {"/xt_MARK.h", "/xt_mark.h"})
            QVERIFY(QFile(QFile::decodeName(m_env->hostOf(u"C:\\Data"_s) + name)).open(QIODevice::WriteOnly));
        // Runs for both kinds with itFil. The two files created above differ only in case and
        // count as two entries. A third path that differs from the second only in the case of the
        // drive and folder matches an existing entry, so the count stays 2.
        for (const QString kind : {u"X"_s, u"Y"_s}) {
            auto list = makeList(kind, itFil);
            list->InsertItem(u"C:\\Data\\xt_MARK.h"_s, u"xt_MARK.h"_s);
            list->InsertItem(u"C:\\Data\\xt_mark.h"_s, u"xt_mark.h"_s);
            QCOMPARE(list->Antal(), 2);
            // The same file written in another case is still the same entry.
            list->InsertItem(u"c:\\DATA\\xt_mark.h"_s, u"xt_mark.h"_s);
            QCOMPARE(list->Antal(), 2);
        }
    }

    void historyOfAnythingKeepsDuplicates()
    {
        // With itAndet the history kind skips the duplicate check, so the same path inserted twice
        // gives two entries.
        auto list = makeList(u"Y"_s, itAndet);
        list->InsertItem(u"C:\\A"_s, u"A"_s);
        list->InsertItem(u"C:\\A"_s, u"A"_s);
        QCOMPARE(list->Antal(), 2);
    }

    // Twenty-four entries fit. The 25th insert replaces the entry at index 23 instead of shifting
    // out the oldest: M24 is dropped, M23 stays at index 22, and D becomes row 23 and the current
    // row. Since M24 is no longer listed, inserting it again replaces D.
    void aFullHistoryOverwritesItsLastEntry()
    {
        auto list = makeList(u"Y"_s);
        QListWidget box;
        list->setListeBoks(&box);
        for (int i = 1; i <= 24; ++i)
            list->InsertItem(u"C:\\M%1"_s.arg(i), u"M%1"_s.arg(i));
        QCOMPARE(list->Antal(), 24);
        list->InsertItem(u"C:\\D"_s, u"D"_s);
        QCOMPARE(list->Antal(), 24);
        QCOMPARE(list->GetFilnavn(23), u"C:\\D"_s);
        QCOMPARE(list->GetFilnavn(22), u"C:\\M23"_s);
        QCOMPARE(box.count(), 24);
        QCOMPARE(box.item(23)->text(), u"D"_s);
        QCOMPARE(box.currentRow(), 23);
        // The overwritten path may come back.
        list->InsertItem(u"C:\\M24"_s, u"M24"_s);
        QCOMPARE(list->GetFilnavn(23), u"C:\\M24"_s);
    }

    void aHistoryWithNoRoomTakesNothing()
    {
        auto list = makeList(u"Y"_s);
        // With a capacity of 0, the history list accepts no entry at all.
        list->setFilantal(0);
        list->InsertItem(u"C:\\A"_s, u"A"_s);
        QCOMPARE(list->Antal(), 0);
    }

    // --- favourites kind ------------------------------------------------------------

    void aFavouriteAddedAgainMovesToTheTop()
    {
        // The favourites kind inserts at the top, so after three inserts the order is C, B, A.
        auto list = makeList(u"X"_s);
        QListWidget box;
        list->setListeBoks(&box);
        list->InsertItem(u"C:\\A"_s, u"A"_s);
        list->InsertItem(u"C:\\B"_s, u"B"_s);
        list->InsertItem(u"C:\\C"_s, u"C"_s);
        // Selects a row first, to show that the re-add clears the selection.
        box.setCurrentRow(1);
        // Re-adding "C:\a" matches A regardless of case and moves it to the top, giving A, C, B.
        // The box is rebuilt to match and no row is left selected.
        list->InsertItem(u"C:\\a"_s, u"A"_s);
        QCOMPARE(captions(*list), (QStringList{u"A"_s, u"C"_s, u"B"_s}));
        QCOMPARE(rows(box), captions(*list));
        QVERIFY(box.selectedItems().isEmpty());
        QVERIFY(!QFile::exists(QFile::decodeName(m_env->hostOf(kFile)))); // insertion does not save
    }

    void theListBoxFollowsAfterAReorder()
    {
        auto list = makeList(u"X"_s);
        QListWidget box;
        list->setListeBoks(&box);
        list->InsertItem(u"C:\\A"_s, u"A"_s);
        list->InsertItem(u"C:\\B"_s, u"B"_s);
        // flytNed(0) reorders the list to A, B while the box still shows B, A. The next insert
        // rebuilds the box from the list, so it shows C, A, B rather than the stale rows.
        QVERIFY(list->flytNed(0)); // the caller has not rebuilt the list box yet
        list->InsertItem(u"C:\\C"_s, u"C"_s);
        QCOMPARE(rows(box), (QStringList{u"C"_s, u"A"_s, u"B"_s}));
    }

    void fileListsRefuseMissingFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("history kind") << u"Y"_s;
        QTest::newRow("favourites kind") << u"X"_s;
    }
    void fileListsRefuseMissingFiles()
    {
        QFETCH(QString, kind);
        // Creates C:\Data\a.txt, the only path here that names an existing file.
        TestEnv::writeFile(u"C:\\Data\\a.txt"_s);
        // With itFil, both kinds reject a path that does not exist and a path that names a folder.
        // They accept an existing file.
        auto list = makeList(kind, itFil);
        list->InsertItem(u"C:\\Data\\mangler.txt"_s, u"mangler.txt"_s);
        list->InsertItem(u"C:\\Data"_s, u"Data"_s); // a folder is not a file
        QCOMPARE(list->Antal(), 0);
        list->InsertItem(u"C:\\Data\\a.txt"_s, u"a.txt"_s);
        QCOMPARE(list->Antal(), 1);
    }

    // --- when the file is written ---------------------------------------------------

    void changesReachTheFile_data()
    {
        // Each row gives the kind, the delete operation, whether the file must be rewritten, and
        // the captions that should remain.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("op");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QStringList>("left");
        const QStringList twoLeft{u"B"_s, u"C"_s};
        for (const QString &kind : {u"X"_s, u"Y"_s}) {
            // Only the favourites kind writes the file after a delete; the history kind changes
            // only its list. A quiet delete, an out-of-range index and a declined question write
            // nothing for either kind.
            const bool x = kind == "X"_L1;
            const QByteArray k = kind.toLatin1();
            QTest::addRow("%s DeleteItem(path)", k.constData()) << kind << u"path"_s << x << twoLeft;
            QTest::addRow("%s DeleteItem(path, false)", k.constData()) << kind << u"path quiet"_s << false << twoLeft;
            QTest::addRow("%s DeleteCapItem", k.constData()) << kind << u"caption"_s << x << twoLeft;
            QTest::addRow("%s DeleteItem(index)", k.constData()) << kind << u"index"_s << x << twoLeft;
            QTest::addRow("%s DeleteItem(bad index)", k.constData())
                << kind << u"bad index"_s << false << QStringList{u"A"_s, u"B"_s, u"C"_s};
            QTest::addRow("%s DeleteAlleItems", k.constData()) << kind << u"all"_s << x << QStringList();
            QTest::addRow("%s SletAlleItems Ja", k.constData()) << kind << u"ask yes"_s << x << QStringList();
            QTest::addRow("%s SletAlleItems Nej", k.constData())
                << kind << u"ask no"_s << false << QStringList{u"A"_s, u"B"_s, u"C"_s};
        }
    }
    void changesReachTheFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, op);
        QFETCH(bool, written);
        QFETCH(QStringList, left);
        const QByteArray before("A\r\nC:\\A\r\nB\r\nC:\\B\r\nC\r\nC:\\C\r\n");
        TestEnv::writeFile(kFile, before);
        auto list = makeList(kind);
        QListWidget box;
        list->setListeBoks(&box);
        list->HentReopenFiler();
        // An extra row added after loading. A delete that rebuilds the box removes it; one that
        // does not rebuild leaves it in place.
        box.addItem(u"stale"_s); // shows whether the list box was rebuilt

        DialogDriver d;
        // "path" passes "c:\a" and "caption" passes "a". Both must still remove A, so matching
        // ignores case.
        if (op == "path"_L1)
            list->DeleteItem(u"c:\\a"_s);
        else if (op == "path quiet"_L1)
            list->DeleteItem(u"C:\\A"_s, false);
        else if (op == "caption"_L1)
            list->DeleteCapItem(u"a"_s);
        else if (op == "index"_L1)
            list->DeleteItem(0);
        else if (op == "bad index"_L1)
            list->DeleteItem(3);
        else if (op == "all"_L1)
            list->DeleteAlleItems();
        else {
            // SletAlleItems asks a question with the caption "Spørgsmål". Ja clears the list and
            // returns true; Nej returns false and changes nothing.
            d.expect().press(op == "ask yes"_L1 ? u"Ja"_s : u"Nej"_s);
            QCOMPARE(list->SletAlleItems(), op == "ask yes"_L1);
            QCOMPARE(d.caption(), u"Spørgsmål"_s);
            QCOMPARE(d.text(), u"Skal alle indførte elementer i listen slettes?"_s);
        }
        QVERIFY(d.allAnswered());
        QCOMPARE(captions(*list), left);
        // The box keeps its old rows, including "stale", only after a quiet delete, a bad index or
        // a declined question. Every other operation rebuilds it from the list.
        const bool rebuilt = op != "path quiet"_L1 && op != "bad index"_L1 && op != "ask no"_L1;
        QCOMPARE(rows(box), rebuilt ? left : (QStringList{u"A"_s, u"B"_s, u"C"_s, u"stale"_s}));
        auto onDisk = makeList(kind);
        onDisk->HentReopenFiler();
        // A rewritten file is checked by reloading it into a new list. An untouched file is
        // checked by comparing its bytes with the original.
        if (written)
            QCOMPARE(captions(*onDisk), left);
        else
            QCOMPARE(TestEnv::readFile(kFile), before);
    }

    void aNewCaptionIsSavedAndKeepsThePath()
    {
        auto list = makeList(u"X"_s);
        list->InsertItem(u"C:\\Data"_s, u"Data"_s);
        // SetCaption is called through TReopenFilerX, the only type this test calls it on.
        // Renaming index 0 saves at once and keeps the path. Index 5 is out of range, and the
        // reload shows nothing changed for it.
        static_cast<TReopenFilerX *>(list.get())->SetCaption(0, u"Bilag"_s);
        static_cast<TReopenFilerX *>(list.get())->SetCaption(5, u"Ingen"_s);
        auto again = makeList(u"X"_s);
        again->HentReopenFiler();
        QCOMPARE(again->Ropen(), (TReopen{{u"Bilag"_s, u"C:\\Data"_s}}));
    }

    void movingUpAndDown_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("order");
        // flytOp and flytNed move an entry one place and return true only when it moved. Moving
        // the first entry up, the last entry down, or an out-of-range index returns false. For
        // example, moving index 2 up turns ABC into ACB.
        QTest::newRow("up first") << true << 0 << false << u"ABC"_s;
        QTest::newRow("up last") << true << 2 << true << u"ACB"_s;
        QTest::newRow("up beyond") << true << 3 << false << u"ABC"_s;
        QTest::newRow("down first") << false << 0 << true << u"BAC"_s;
        QTest::newRow("down last") << false << 2 << false << u"ABC"_s;
        QTest::newRow("down negative") << false << -1 << false << u"ABC"_s;
    }
    void movingUpAndDown()
    {
        QFETCH(bool, up);
        QFETCH(int, index);
        QFETCH(bool, done);
        QFETCH(QString, order);
        // The history kind appends, so inserting A, B, C in that order gives ABC before the move.
        auto list = makeList(u"Y"_s);
        for (const char *c : {"A", "B", "C"})
            list->InsertItem(u"C:\\"_s + QLatin1String(c), QLatin1String(c));
        QCOMPARE(up ? list->flytOp(index) : list->flytNed(index), done);
        QCOMPARE(captions(*list).join(QString()), order);
        // The getters return an empty string for an index past the end or below zero.
        QCOMPARE(list->GetCaption(3), QString());
        QCOMPARE(list->GetFilnavn(-1), QString());
    }

    void deletingTheListFile()
    {
        TestEnv::writeFile(kFile, "A\r\nC:\\A\r\n");
        auto list = makeList(u"X"_s);
        list->HentReopenFiler();
        // DeleteItemFile removes the file from disk, empties the list and clears Itemfile. A later
        // save then returns false.
        list->DeleteItemFile();
        QCOMPARE(list->Antal(), 0);
        QCOMPARE(list->Itemfile(), QString());
        QVERIFY(!platform::pathExists(kFile));
        QVERIFY(!list->GemReopenFiler()); // no file to write any more
    }

    // --- list-box clicks ------------------------------------------------------------

    void clicks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("message");
        // Each row gives an item type, whether the target still exists when clicked, and the
        // information message expected for it. An empty message means the click goes through.
        QTest::newRow("folder present") << int(itBibliotek) << true << QString();
        QTest::newRow("folder gone") << int(itBibliotek) << false
                                     << u"Mappen blev ikke fundet.\nSlet eventuelt elementet fra listen."_s;
        QTest::newRow("file present") << int(itFil) << true << QString();
        QTest::newRow("file gone") << int(itFil) << false
                                   << u"Filen blev ikke fundet.\nSlet eventuelt elementet fra listen."_s;
        // itAndet never checks the disk. A click on a missing path still reaches OnListeKlik, with
        // no message.
        QTest::newRow("anything, gone") << int(itAndet) << false << QString();
    }
    void clicks()
    {
        QFETCH(int, type);
        QFETCH(bool, present);
        QFETCH(QString, message);
        const QString path = type == itFil ? u"C:\\Data\\a.txt"_s : u"C:\\Data\\Bilag"_s;
        if (type == itFil)
            TestEnv::writeFile(path);
        else
            TestEnv::makeFolders(path);
        auto list = makeList(u"X"_s, TItemtype(type));
        // The favourites kind inserts at the top, so the entry under test, inserted last, ends up
        // at row 0, where the click is aimed.
        list->InsertItem(u"C:\\A"_s, u"A"_s);
        list->InsertItem(path, u"Bilag"_s);
        QStringList events;
        list->OnListeKlik = [&](const QString &c, const QString &f) { events << u"klik "_s + c + u" "_s + f; };
        list->OnDblListeKlik = [&](const QString &c, const QString &f) { events << u"dbl "_s + c + u" "_s + f; };
        // The path is removed after it was inserted, so the list holds the entry while the disk no
        // longer has it.
        if (!present)
            QCOMPARE(type == itFil ? platform::deleteFile(path) : platform::deleteTree(path), platform::FsResult::Ok);

        const int entries = list->Antal();
        QListWidget box;
        box.resize(200, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Attaching the box fills it from the list, so item(0) exists and its rectangle can be
        // measured on the shown widget.
        list->setListeBoks(&box);
        const QPoint at = box.visualItemRect(box.item(0)).center();

        DialogDriver d;
        // When a message is expected, the driver is primed to press OK on the information dialog.
        if (!message.isEmpty())
            d.expect().press(u"OK"_s);
        // A click on an entry that exists calls OnListeKlik with its caption and path. A missing
        // folder or file instead shows an Information dialog and calls no handler.
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, at);
        if (message.isEmpty()) {
            QCOMPARE(events, QStringList{u"klik Bilag "_s + path});
            box.setCurrentRow(-1);
            box.clearSelection();
            // A double click with no current row does nothing. With row 0 current, it calls
            // OnDblListeKlik for that entry.
            list->ListeBoksDblClick(); // nothing selected: nothing happens
            box.setCurrentRow(0);
            list->ListeBoksDblClick();
            QCOMPARE(events.last(), u"dbl Bilag "_s + path);
        } else {
            // Waits for the one expected dialog before reading its caption and text.
            QVERIFY(d.waitForDialogs(1));
            QCOMPARE(d.caption(), u"Information"_s);
            QCOMPARE(d.text(), message);
            QVERIFY(events.isEmpty());
            QCOMPARE(list->Antal(), entries); // the entry stays until the user deletes it
        }
        QVERIFY(d.allAnswered());
    }

    // --- the menu mirror ------------------------------------------------------------

    void theMenuMirror()
    {
        auto list = makeList(u"X"_s);
        QMenu menu;
        menu.addAction(u"Første"_s);
        menu.addAction(u"Anden"_s);
        // The third action is removed by MakeMenu. In this test the first two actions survive,
        // followed by the entries, newest first, a separator and a delete-all action.
        menu.addAction(u"Gammel spejling"_s);
        list->setMainItem(&menu);
        list->InsertItem(u"C:\\Gone"_s, u"Gone"_s);
        list->InsertItem(u"C:\\A"_s, u"A"_s);
        list->MakeMenu();
        QStringList texts;
        for (QAction *a : menu.actions())
            texts << (a->isSeparator() ? u"-"_s : a->text());
        QCOMPARE(texts,
                 (QStringList{u"Første"_s, u"Anden"_s, u"A"_s, u"Gone"_s, u"-"_s, u"Slet alle favorit mapper"_s}));
        // Each entry action carries its path as the status tip.
        QCOMPARE(menu.actions().at(2)->statusTip(), u"C:\\A"_s);

        QStringList chosen;
        list->OnKlik = [&](QAction *, const QString &c, const QString &f) { chosen << c + u" "_s + f; };
        DialogDriver d;
        d.expect().press(u"OK"_s);
        // C:\Gone does not exist, so triggering it shows "Mappen kunne ikke findes." and does not
        // call OnKlik. Only the trigger of A, below, reaches the handler.
        menu.actions().at(3)->trigger();
        QCOMPARE(d.text(), u"Mappen kunne ikke findes."_s);
        menu.actions().at(2)->trigger();
        QCOMPARE(chosen, QStringList{u"A C:\\A"_s});

        // The delete-all action asks for confirmation. Ja empties the list, and rebuilding the
        // menu then leaves only the two original actions, with no separator.
        d.expect().press(u"Ja"_s);
        menu.actions().at(5)->trigger();
        QCOMPARE(list->Antal(), 0);
        list->MakeMenu();
        QCOMPARE(menu.actions().size(), 2);
    }
};

// Runs every private slot as a test under a Qt application. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestReopenLists)
#include "tst_reopenlists.moc"

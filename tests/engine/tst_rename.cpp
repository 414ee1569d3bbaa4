// Rename in place, the name builders, the file-type rename and the new folder, on real
// files: names that are taken get a number, nothing is overwritten, and names a file
// cannot have are refused before anything moves.
#include "enginefixture.h"

#include "dialogdriver.h"
#include "rules/renamerules.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// Each file's content is its own name, the text after the last backslash. Reading a file back
// later therefore shows which original file ended up at a path.
void write(const QStringList &paths)
{
    for (const QString &p : paths)
        TestEnv::writeFile(p, p.mid(p.lastIndexOf(QLatin1Char('\\')) + 1).toUtf8());
}

} // namespace

class TestRename : public QObject
{
    Q_OBJECT
private slots:
    // The name the rename gives a file; the type changes only when the user agrees.
    void newFilename_data()
    {
        QTest::addColumn<QStringList>("findes");
        QTest::addColumn<QString>("gammel");
        QTest::addColumn<QString>("nyt");
        QTest::addColumn<QString>("svar"); // to "Skal den omdøbes til at være af type ...?"
        QTest::addColumn<QString>("resultat");
        QTest::newRow("no type keeps the old") << QStringList{} << "rapport.txt"
                                               << "notat"
                                               << ""
                                               << "notat.txt";
        QTest::newRow("new type refused") << QStringList{} << "rapport.txt"
                                          << "notat.doc"
                                          << "Nej"
                                          << "notat.txt";
        QTest::newRow("new type agreed") << QStringList{} << "rapport.txt"
                                         << "notat.doc"
                                         << "Ja"
                                         << "notat.doc";
        QTest::newRow("type case stays") << QStringList{} << "rapport.TXT"
                                         << "notat.txt"
                                         << ""
                                         << "notat.TXT";
        QTest::newRow("taken") << QStringList{"brat.txt"} << "rapport.txt"
                               << "brat.txt"
                               << ""
                               << "brat (1).txt";
        QTest::newRow("taken twice") << QStringList{"brat.txt", "brat (1).txt"} << "rapport.txt"
                                     << "brat"
                                     << ""
                                     << "brat (2).txt";
        QTest::newRow("taken by a folder") << QStringList{"brat.txt\\"} << "rapport.txt"
                                           << "brat"
                                           << ""
                                           << "brat (1).txt";
        QTest::newRow("only the case changes") << QStringList{} << "rapport.txt"
                                               << "Rapport.txt"
                                               << ""
                                               << "Rapport.txt";
        QTest::newRow("a name in another case is free") << QStringList{"brat.txt"} << "rapport.txt"
                                                        << "Brat.txt"
                                                        << ""
                                                        << "Brat.txt";
        QTest::newRow("a whole path counts by its name") << QStringList{} << "rapport.txt"
                                                         << "C:\\Andet\\notat.txt"
                                                         << ""
                                                         << "notat.txt";
        QTest::newRow("a name a file cannot have") << QStringList{} << "rapport.txt"
                                                   << "no?tat"
                                                   << ""
                                                   << "";
    }
    void newFilename()
    {
        QFETCH(QStringList, findes);
        QFETCH(QString, gammel);
        QFETCH(QString, nyt);
        QFETCH(QString, svar);
        QFETCH(QString, resultat);
        EngineFixture f;
        const QString mappe = QStringLiteral("C:\\Data\\");
        write({mappe + gammel});
        for (const QString &n : findes)
            n.endsWith(QLatin1Char('\\')) ? TestEnv::makeFolders(mappe + n.chopped(1)) : write({mappe + n});

        DialogDriver d;
        if (!svar.isEmpty())
            d.expect().press(svar);
        // An empty expected result stands for the null QString that getNewFilename returns on
        // refusal. Otherwise the result is the full path in the same folder.
        QCOMPARE(f.engine.getNewFilename(mappe + gammel, nyt), resultat.isEmpty() ? QString() : mappe + resultat);
        QVERIFY(d.allAnswered());
        if (!svar.isEmpty())
            QCOMPARE(d.text(), QStringLiteral("Filen var af type: .txt\nSkal den omdøbes til at være af type .doc?"));
    }

    // With an empty subTekst a taken name gets two blanks and the number, so Arkiv becomes "Arkiv
    // (1)". With "Kopi" it becomes "Ny mappe Kopi (1)". Numbering restarts from the plain name, so
    // asking for the taken "Ny mappe Kopi (1)" gives "(2)" and not a second "Kopi" part.
    void newDirectoryName_data()
    {
        QTest::addColumn<QStringList>("findes");
        QTest::addColumn<QString>("oensket");
        QTest::addColumn<QString>("subTekst");
        QTest::addColumn<QString>("resultat");
        QTest::newRow("free") << QStringList{} << "C:\\Data\\Arkiv"
                              << ""
                              << "C:\\Data\\Arkiv";
        QTest::newRow("another case is free") << QStringList{"C:\\Data\\Arkiv"} << "C:\\Data\\ARKIV"
                                              << ""
                                              << "C:\\Data\\ARKIV";
        QTest::newRow("sister taken, rename") << QStringList{"C:\\Data\\Arkiv"} << "C:\\Data\\Arkiv"
                                              << ""
                                              << "C:\\Data\\Arkiv  (1)";
        QTest::newRow("new folder twice") << QStringList{"C:\\Data\\Ny mappe"} << "C:\\Data\\Ny mappe"
                                          << "Kopi"
                                          << "C:\\Data\\Ny mappe Kopi (1)";
        QTest::newRow("numbering starts from the plain name")
            << QStringList{"C:\\Data\\Ny mappe", "C:\\Data\\Ny mappe Kopi (1)"} << "C:\\Data\\Ny mappe Kopi (1)"
            << "Kopi"
            << "C:\\Data\\Ny mappe Kopi (2)";
        QTest::newRow("a found file counts as taken") << QStringList{"C:\\Data\\Arkiv.f"} << "C:\\Data\\Arkiv.f"
                                                      << "Kopi"
                                                      << "C:\\Data\\Arkiv.f Kopi (1)";
        // The word in a parent folder's name never moves the result out of its folder.
        QTest::newRow("parent holds the word")
            << QStringList{"C:\\Gamle Kopi mapper\\Ny mappe"} << "C:\\Gamle Kopi mapper\\Ny mappe"
            << "Kopi"
            << "C:\\Gamle Kopi mapper\\Ny mappe Kopi (1)";
        // The double blank in the parent's name must not be taken for the separator that the
        // numbering adds.
        QTest::newRow("parent holds a double blank") << QStringList{"C:\\A  B\\Arkiv"} << "C:\\A  B\\Arkiv"
                                                     << ""
                                                     << "C:\\A  B\\Arkiv  (1)";
    }
    void newDirectoryName()
    {
        QFETCH(QStringList, findes);
        QFETCH(QString, oensket);
        QFETCH(QString, subTekst);
        QFETCH(QString, resultat);
        EngineFixture f;
        for (const QString &p : findes)
            p.endsWith(QLatin1String(".f")) ? write({p}) : TestEnv::makeFolders(p);
        // getNewDirectoryName is called on THandlinger without an engine instance.
        QCOMPARE(THandlinger::getNewDirectoryName(oensket, subTekst), resultat);
    }

    // In the file tree: F2 starts the edit, the edited name becomes the file's.
    void renameFileInPlace_data()
    {
        QTest::addColumn<QString>("nyt");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("besked");
        QTest::newRow("renamed") << "notat"
                                 << "notat.txt"
                                 << "";
        QTest::newRow("unchanged") << "rapport.txt"
                                   << "rapport.txt"
                                   << "";
        QTest::newRow("name taken") << "brat.txt"
                                    << "brat (1).txt"
                                    << "";
        QTest::newRow("empty") << ""
                               << "rapport.txt"
                               << "Der mangler et nyt navn.";
        QTest::newRow("separator")
            << "..\\ud.txt"
            << "rapport.txt"
            << "Navnet kan ikke bruges:\n..\\ud.txt\nEt navn må ikke indeholde tegnene:\n\\ / : * ? \" < > |\n"
               "og må ikke ende med punktum eller mellemrum.";
        QTest::newRow("slash") << "a/b.txt"
                               << "rapport.txt"
                               << "Navnet kan ikke bruges:\na/b.txt\nEt navn må ikke "
                                  "indeholde tegnene:\n\\ / : * ? \" < > |\nog må ikke "
                                  "ende med punktum eller mellemrum.";
    }
    void renameFileInPlace()
    {
        QFETCH(QString, nyt);
        QFETCH(QString, caption);
        QFETCH(QString, besked);
        EngineFixture f;
        write({"C:\\Data\\rapport.txt", "C:\\Data\\brat.txt"});
        f.showFolder(QStringLiteral("C:\\Data"));
        QTreeWidgetItem *node = EngineFixture::node(f.s2, QStringLiteral("rapport.txt"));
        f.s2->setCurrentItem(node);
        f.select({"rapport.txt"});

        // editSelected records the selected file in Filnavn and opens an inline editor. The editor
        // is closed again so that RenameFil can be driven directly.
        f.engine.editSelected();
        QCOMPARE(f.engine.Filnavn(), QStringLiteral("C:\\Data\\rapport.txt"));
        QVERIFY(f.s2->findChild<QLineEdit *>());
        f.s2->closePersistentEditor(node);

        DialogDriver d;
        if (!besked.isEmpty())
            d.expect().press(QStringLiteral("OK"));
        // RenameFil returns the caption the node should show, which is the old name when the
        // rename is refused.
        QCOMPARE(f.engine.RenameFil(QStringLiteral("rapport.txt"), nyt, node), caption);
        QVERIFY(d.allAnswered());
        if (!besked.isEmpty())
            QCOMPARE(d.text(), besked);
        const QString ny = QStringLiteral("C:\\Data\\") + caption;
        // The content still reads rapport.txt, which proves the file at the new path is the
        // original and not a new file.
        QCOMPARE(TestEnv::readFile(ny), QByteArray("rapport.txt"));
        QCOMPARE(node->data(0, StrukturRole).value<StrukturRec>().filnavn, ny);
        QCOMPARE(f.engine.Filnavn(), ny);
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Data\\brat.txt")), QByteArray("brat.txt"));
        // Exactly two files remain, so nothing was overwritten or duplicated.
        QCOMPARE(QDir(QString::fromLocal8Bit(f.env.hostOf(QStringLiteral("C:\\Data")))).entryList(QDir::Files).size(),
                 2);
    }

    // The file is deleted after the tree lists it, so the node still points at a path that no
    // longer exists.
    void renameFileThatVanished()
    {
        EngineFixture f;
        write({"C:\\Data\\rapport.txt"});
        f.showFolder(QStringLiteral("C:\\Data"));
        QTreeWidgetItem *node = EngineFixture::node(f.s2, QStringLiteral("rapport.txt"));
        QCOMPARE(platform::deleteFile(QStringLiteral("C:\\Data\\rapport.txt")), platform::FsResult::Ok);
        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        // A vanished file keeps its caption, raises a message and creates nothing under the new
        // name.
        QCOMPARE(f.engine.RenameFil(QStringLiteral("rapport.txt"), QStringLiteral("notat.txt"), node),
                 QStringLiteral("rapport.txt"));
        QCOMPARE(d.text(), QStringLiteral("Filen C:\\Data\\rapport.txt eksisterer ikke."));
        QVERIFY(!EngineFixture::exists(QStringLiteral("C:\\Data\\notat.txt")));
    }

    // Folders from either tree; a taken name gets two blanks and a number.
    void renameFolderInPlace_data()
    {
        // Every case runs once from the folder tree and once from the file tree.
        QTest::addColumn<int>("struktur");
        QTest::addColumn<QString>("nyt");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("besked");
        for (int s : {1, 2}) {
            const QByteArray t = s == 1 ? "folder tree: " : "file tree: ";
            QTest::newRow(t + "renamed") << s << "Bilag"
                                         << "Bilag"
                                         << "";
            QTest::newRow(t + "unchanged") << s << "Papirer"
                                           << "Papirer"
                                           << "";
            QTest::newRow(t + "only the case") << s << "papirer"
                                               << "papirer"
                                               << "";
            QTest::newRow(t + "sister taken") << s << "Arkiv"
                                              << "Arkiv  (1)"
                                              << "";
            QTest::newRow(t + "wildcard")
                << s << "B*"
                << "Papirer"
                << "Navnet kan ikke bruges:\nB*\nEt navn må ikke indeholde tegnene:\n\\ / : * ? "
                   "\" < > |\nog må ikke ende med punktum eller mellemrum.";
        }
    }
    void renameFolderInPlace()
    {
        QFETCH(int, struktur);
        QFETCH(QString, nyt);
        QFETCH(QString, caption);
        QFETCH(QString, besked);
        EngineFixture f;
        write({"C:\\Data\\Papirer\\a.txt"});
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\Arkiv"));
        // Tree 1 shows Papirer itself and tree 2 shows the contents of C:\Data. Either way a node
        // named Papirer exists.
        f.showFolder(struktur == 1 ? QStringLiteral("C:\\Data\\Papirer") : QStringLiteral("C:\\Data"));
        f.engine.SetAktiveStruktur(struktur);
        QTreeWidget *tree = struktur == 1 ? f.s1 : f.s2;
        QTreeWidgetItem *node = EngineFixture::node(tree, QStringLiteral("Papirer"));
        QVERIFY(node);
        // DirMappe is read beforehand so the check at the end can tell whether the rename moved
        // it.
        const QString dirFoer = f.engine.DirMappe();

        DialogDriver d;
        if (!besked.isEmpty())
            d.expect().press(QStringLiteral("OK"));
        QCOMPARE(f.engine.RenameMappe(QStringLiteral("Papirer"), nyt, node), caption);
        QVERIFY(d.allAnswered());
        if (!besked.isEmpty())
            QCOMPARE(d.text(), besked);
        const QString ny = QStringLiteral("C:\\Data\\") + caption;
        QCOMPARE(TestEnv::readFile(ny + QStringLiteral("\\a.txt")), QByteArray("a.txt"));
        QVERIFY(EngineFixture::exists(QStringLiteral("C:\\Data\\Arkiv")));
        const QStringList mapper = QDir(QString::fromLocal8Bit(f.env.hostOf(QStringLiteral("C:\\Data"))))
                                       .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // Exactly two folders remain, Arkiv and the result, so Arkiv was neither overwritten nor
        // merged into.
        QCOMPARE(QSet<QString>(mapper.begin(), mapper.end()), QSet<QString>({QStringLiteral("Arkiv"), caption}));
        const bool omdoebt = caption != QLatin1String("Papirer");
        // Only a real rename in the folder tree moves DirMappe. For example, struktur 1 with
        // "Bilag" moves it to C:\Data\Bilag. The case-only rename counts as real, since "papirer"
        // differs from "Papirer".
        QCOMPARE(f.engine.DirMappe(), struktur == 1 && omdoebt ? ny : dirFoer);
    }

    // What editSelected refuses, and the messages it gives.
    void editRefused_data()
    {
        // The case with no node is built by clearing the selection. The other cases select a drive
        // or a user folder, neither of which may be renamed.
        QTest::addColumn<QString>("caption"); // node to select; empty: none
        QTest::addColumn<QString>("besked");
        QTest::newRow("nothing selected") << ""
                                          << "Der er ikke valgt element,\nder skal omdøbes.";
        QTest::newRow("drive") << "System (C:)"
                               << "System (C:)\nmå ikke omdøbes.";
        QTest::newRow("user folder") << "ole"
                                     << "ole\nmå ikke omdøbes.";
    }
    void editRefused()
    {
        QFETCH(QString, caption);
        QFETCH(QString, besked);
        EngineFixture f;
        TestEnv::makeFolders(QStringLiteral("C:\\Users\\ole"));
        // Private folders are included, so the user folder ole appears in the folder tree and can
        // be selected.
        f.engine.SetMedtagPrivat(true);
        f.engine.makeStruktur1();
        f.engine.SetAktiveStruktur(1);
        f.s1->clearSelection();
        if (!caption.isEmpty()) {
            QTreeWidgetItem *node = EngineFixture::node(f.s1, caption);
            QVERIFY(node);
            f.s1->setCurrentItem(node);
        }
        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        f.engine.editSelected();
        QVERIFY(d.allAnswered());
        QCOMPARE(d.text(), besked);
        // A refusal must not leave an inline editor open.
        QVERIFY(!f.s1->findChild<QLineEdit *>());
    }

    // antal is the number of files with the old type in the scanned folders: here .skjult.txt,
    // a.txt and b.TXT, so 3. This holds even though a.txt keeps its name because a.md exists. The
    // type is matched regardless of case, and Under is reached only when alleMapper is true.
    void renameFileType_data()
    {
        QTest::addColumn<bool>("alleMapper");
        QTest::addColumn<QString>("nyExt");
        QTest::addColumn<int>("antal");
        QTest::addColumn<QStringList>("efter"); // every file below C:\Data afterwards
        QTest::addColumn<QString>("besked");
        const QStringList foer = {".skjult.txt", "a.md", "a.txt", "b.TXT", "c.doc", "ingen", "Under/d.txt"};
        QTest::newRow("this folder") << false << ".md" << 3 << QStringList{".skjult.md", "a.md",  "a.txt",      "b.md",
                                                                           "c.doc",      "ingen", "Under/d.txt"}
                                     << "";
        QTest::newRow("with subfolders") << true << ".md" << 4
                                         << QStringList{".skjult.md", "a.md",  "a.txt",     "b.md",
                                                        "c.doc",      "ingen", "Under/d.md"}
                                         << "";
        QTest::newRow("only the case") << false << ".TXT" << 3
                                       << QStringList{".skjult.TXT", "a.TXT", "a.md",       "b.TXT",
                                                      "c.doc",       "ingen", "Under/d.txt"}
                                       << "";
        // "." counts as an empty type: the result is 0, a message is shown and every file is left
        // as before.
        QTest::newRow("empty new type") << true << "." << 0 << foer
                                        << "Der mangler en ny filtype.\nIndfør filtype og tryk \"Omdøb\"";
        QTest::newRow("separator in the type") << true << ".m/d" << 0 << foer << "Filtypen kan ikke bruges:\n.m/d";
    }
    void renameFileType()
    {
        QFETCH(bool, alleMapper);
        QFETCH(QString, nyExt);
        QFETCH(int, antal);
        QFETCH(QStringList, efter);
        QFETCH(QString, besked);
        EngineFixture f;
        for (const char *n : {".skjult.txt", "a.md", "a.txt", "b.TXT", "c.doc", "ingen", "Under\\d.txt"})
            write({QStringLiteral("C:\\Data\\") + QString::fromUtf8(n)});
        // A linked folder elsewhere is not reached through the link.
        write({"C:\\Andet\\e.txt"});
        // The link inside Under leads to C:\Andet, and the check at the end shows e.txt keeps its
        // type even when subfolders are included.
        QCOMPARE(
            platform::createLink(f.env.hostOf(QStringLiteral("C:\\Andet")), QStringLiteral("C:\\Data\\Under\\link")),
            platform::FsResult::Ok);
        f.showFolder(QStringLiteral("C:\\Data"));

        DialogDriver d;
        if (!besked.isEmpty())
            d.expect().press(QStringLiteral("OK"));
        QCOMPARE(f.engine.RenameFilExt(QStringLiteral("C:\\Data"), QStringLiteral(".txt"), nyExt, alleMapper), antal);
        QVERIFY(d.allAnswered());
        if (!besked.isEmpty())
            QCOMPARE(d.text(), besked);
        QStringList filer;
        const QString host = QString::fromLocal8Bit(f.env.hostOf(QStringLiteral("C:\\Data")));
        // Hidden is passed so the .skjult files are listed. Stripping the host prefix gives paths
        // such as "Under/d.md", with the forward slash used in efter.
        QDirIterator it(host, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            filer << it.next().mid(host.size() + 1);
        filer.sort();
        efter.sort();
        QCOMPARE(filer, efter);
        // a.txt still holds its own text, so no rename landed on it.
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Data\\a.txt")), QByteArray("a.txt")); // never overwritten
        QVERIFY(EngineFixture::exists(QStringLiteral("C:\\Andet\\e.txt")));
    }

    // A type rename keeps hidden files hidden and never takes the folder's list of hidden
    // names for a file without a type.
    void renameFileTypeKeepsHidden_data()
    {
        QTest::addColumn<QString>("oldExt");
        QTest::addColumn<QString>("hidden");  // the hidden file's new name
        QTest::addColumn<QString>("visible"); // the visible file's new name
        QTest::newRow(".txt to .md") << ".txt"
                                     << "hemmelig.md"
                                     << "synlig.md";
        QTest::newRow("no type to .md") << ""
                                        << "ingen.md"
                                        << "intet.md";
    }
    void renameFileTypeKeepsHidden()
    {
        QFETCH(QString, oldExt);
        QFETCH(QString, hidden);
        QFETCH(QString, visible);
        EngineFixture f;
        write({"C:\\Data\\hemmelig.txt", "C:\\Data\\synlig.txt", "C:\\Data\\ingen", "C:\\Data\\intet"});
        TestEnv::writeFile(QStringLiteral("C:\\Data\\.hidden"), "hemmelig.txt\ningen\n");
        f.showFolder(QStringLiteral("C:\\Data"));
        // Both rows rename two files: a hidden one and a visible one.
        QCOMPARE(f.engine.RenameFilExt(QStringLiteral("C:\\Data"), oldExt, QStringLiteral(".md"), false), 2);
        const QString mappe = QStringLiteral("C:\\Data\\");
        QVERIFY(platform::isHidden(mappe + hidden));
        QVERIFY(platform::fileExists(mappe + visible));
        QVERIFY(!platform::isHidden(mappe + visible));
        QVERIFY(!EngineFixture::exists(QStringLiteral("C:\\Data\\.hidden.md")));
        // The .hidden list gains the new name on a line of its own, which is what keeps the
        // renamed file hidden.
        QVERIFY(TestEnv::readFile(QStringLiteral("C:\\Data\\.hidden")).contains(hidden.toUtf8() + '\n'));
    }

    // The parent folder's name contains "Kopi", to show that the numbering only ever changes the
    // new folder's own name.
    void newFolder()
    {
        EngineFixture f;
        DialogDriver d; // a message here would be a fault; it must not hang the test
        TestEnv::makeFolders(QStringLiteral("C:\\Gamle Kopi mapper"));
        f.showFolder(QStringLiteral("C:\\Gamle Kopi mapper"));
        const QString base = QStringLiteral("C:\\Gamle Kopi mapper\\");
        // NyMappe with an empty name uses "Ny mappe", then numbers it once that name is taken. An
        // explicit taken name is numbered the same way.
        QCOMPARE(f.engine.NyMappe(QString()), base + QStringLiteral("Ny mappe"));
        QCOMPARE(f.engine.NyMappe(QString()), base + QStringLiteral("Ny mappe Kopi (1)"));
        QCOMPARE(f.engine.NyMappe(QStringLiteral("Ny mappe")), base + QStringLiteral("Ny mappe Kopi (2)"));
        for (const char *n : {"Ny mappe", "Ny mappe Kopi (1)", "Ny mappe Kopi (2)"})
            QVERIFY(platform::folderExists(base + QLatin1String(n)));
        QCOMPARE(d.count(), 0);

        // From the folder tree: inside the selected folder.
        f.engine.udfoldStruktur1(base + QStringLiteral("Ny mappe"));
        f.engine.SetAktiveStruktur(1);
        QCOMPARE(f.s1->currentItem()->text(0), QStringLiteral("Ny mappe"));
        // With the folder tree active, the new folder is created inside the selected folder, not
        // beside it.
        QCOMPARE(f.engine.NyMappe(QStringLiteral("Bilag")), base + QStringLiteral("Ny mappe\\Bilag"));

        // Another case is another folder on this volume.
        f.showFolder(QStringLiteral("C:\\Gamle Kopi mapper"));
        QCOMPARE(f.engine.NyMappe(QStringLiteral("ny mappe")), base + QStringLiteral("ny mappe"));
        // The lower-case folder is checked on the host side, to prove it is a separate directory
        // next to "Ny mappe".
        QVERIFY(QFileInfo(QFile::decodeName(f.env.hostOf(base.chopped(1))) + QStringLiteral("/ny mappe")).isDir());
        QCOMPARE(d.count(), 0);
    }

    // situation names the setup: "forsvundet" deletes the shown folder and "laast" makes it
    // immutable. An empty navn asks for the default name.
    void newFolderRefused_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("navn");
        QTest::addColumn<QString>("besked");
        QTest::newRow("folder vanished") << "forsvundet"
                                         << ""
                                         << "Mappen C:\\Data\\Væk eksisterer ikke.";
        QTest::newRow("bad name")
            << ""
            << "a:b"
            << "Navnet kan ikke bruges:\na:b\nEt navn må ikke indeholde tegnene:\n\\ / : * ? \" < > "
               "|\nog må ikke ende med punktum eller mellemrum.";
        QTest::newRow("folder without rights") << "laast"
                                               << ""
                                               << "Der kunne ikke oprettes en ny mappe.\nDer opstod en fejl.";
    }
    void newFolderRefused()
    {
        QFETCH(QString, situation);
        QFETCH(QString, navn);
        QFETCH(QString, besked);
        EngineFixture f;
        TestEnv::makeFolders(QStringLiteral("C:\\Data\\Væk"));
        f.showFolder(QStringLiteral("C:\\Data\\Væk"));
        if (situation == QLatin1String("forsvundet"))
            QCOMPARE(platform::deleteFolder(QStringLiteral("C:\\Data\\Væk")), platform::FsResult::Ok);
        // The flag is kept alive to the end of the test, so the folder stays locked while NyMappe
        // runs.
        std::unique_ptr<ImmutableFlag> laas;
        if (situation == QLatin1String("laast")) {
            laas = std::make_unique<ImmutableFlag>(f.env.hostOf(QStringLiteral("C:\\Data\\Væk")));
            if (!laas->ok)
                QSKIP("the file system cannot make a folder immutable here");
        }
        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        // Every refusal returns an empty QString, and no folder is created, as the last check
        // shows.
        QCOMPARE(f.engine.NyMappe(navn), QString());
        QVERIFY(d.allAnswered());
        QCOMPARE(d.text(), besked);
        QVERIFY(!EngineFixture::exists(QStringLiteral("C:\\Data\\Væk\\Ny mappe")));
    }

    // A folder the system will not let go keeps its name and says so.
    void renameFolderWithoutRights()
    {
        EngineFixture f;
        write({"C:\\Data\\Laast\\Papirer\\a.txt"});
        f.showFolder(QStringLiteral("C:\\Data\\Laast"));
        // Locking the parent, not Papirer itself, is what stops Papirer from being renamed.
        ImmutableFlag laas(f.env.hostOf(QStringLiteral("C:\\Data\\Laast")));
        if (!laas.ok)
            QSKIP("the file system cannot make a folder immutable here");
        QTreeWidgetItem *node = EngineFixture::node(f.s2, QStringLiteral("Papirer"));
        DialogDriver d;
        d.expect().press(QStringLiteral("OK"));
        QCOMPARE(f.engine.RenameMappe(QStringLiteral("Papirer"), QStringLiteral("Bilag"), node),
                 QStringLiteral("Papirer"));
        QCOMPARE(d.text(),
                 QStringLiteral("Mappen:\nC:\\Data\\Laast\\Papirer\nkunne ikke omdøbes til:\nC:\\Data\\Laast\\Bilag"));
        // The folder and its content are untouched after the refused rename.
        QCOMPARE(TestEnv::readFile(QStringLiteral("C:\\Data\\Laast\\Papirer\\a.txt")), QByteArray("a.txt"));
    }
};

// QTEST_MAIN builds the application and runs every private slot, each _data slot feeding the test
// of the same name.
QTEST_MAIN(TestRename)
#include "tst_rename.moc"

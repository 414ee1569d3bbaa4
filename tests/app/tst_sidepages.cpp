// The right panel's pages as a user drives them: the program page with its icons, the
// active program and its starts; the history with save, load, back and forward; the
// favourites with Ctrl+N, captions and the file commands; the quick-access folders.
#include "app/MAIN.h"
#include "app/favoritespage.h"
#include "app/historypage.h"
#include "app/programspage.h"
#include "app/quickaccesspage.h"
#include "app/radiogroup.h"
#include "dialogdriver.h"
#include "explorer/win.h"
#include "lists/FavDirUnit.h"
#include "lists/HisDirUnit.h"
#include "lists/MenuFiler.h"
#include "lists/ProgUnit.h"
#include "platform/files.h"
#include "platform/pathmap.h"
#include "platform/userfolders.h"
#include "testenv.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QString kOpt = u"C:\\Vedrolin\\ole\\Egenskaber\\"_s;

void program(const QString &path)
{
    TestEnv::makeFolders(path.left(path.lastIndexOf('\\')));
    TestEnv::writeFile(path, "#!/bin/sh\n");
    ::chmod(platform::toHost(path).constData(), 0755);
}

Twinform *explorer(Tmainform &m) { return m.activeExplorer(); }

} // namespace

class TestSidePages : public QObject
{
    Q_OBJECT
private slots:
    void programPageActiveProgramAndStarts()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        program(u"C:\\Tools\\a.exe"_s);
        program(u"C:\\Tools\\b.exe"_s);
        TestEnv::makeFolders(u"C:\\Vedrolin\\ole\\Egenskaber"_s);
        TestEnv::writeFile(kOpt + u"ProgItem.txt"_s, "3\r\nA\r\nC:\\Tools\\a.exe\r\n\r\n1\r\nB\r\nC:\\Tools\\b."
                                                     "exe\r\n\r\n3\r\nV\xe6k\r\nC:\\Tools\\v\xe6k.exe\r\n\r\n1\r\n");
        RecordingLauncher launcher;
        RecordingLauncher *rec = &launcher;
        Tmainform main(launcher);
        main.show();
        ProgramsPage &p = *main.programsPage;
        // Read at start, shown with their icons; the one whose file went has none of its own.
        QCOMPARE(p.ui.programBox->count(), 3);
        QCOMPARE(p.ui.programBox->item(2)->text(), u"Væk"_s);
        QVERIFY(!p.ui.programBox->item(0)->icon().isNull());
        // ... but an icon's empty room, so that its caption stands in line.
        const QImage tom = p.ui.programBox->item(2)->icon().pixmap(32, 32).toImage();
        QVERIFY(!tom.isNull() && tom.pixelColor(16, 16).alpha() == 0);
        // The menu lists only the programs that exist.
        QCOMPARE(p.ui.programMenu->actions().size(), 2);
        main.updateActions();
        QVERIFY(!p.ui.progOpen2->isEnabled());

        // A click makes a program the active one.
        p.ui.programBox->setCurrentRow(1);
        emit p.ui.programBox->itemClicked(p.ui.programBox->item(1));
        QCOMPARE(main.exeProgram, u"C:\\Tools\\b.exe"_s);
        QCOMPARE(main.controls().programLabel->text(), u"B"_s);
        QCOMPARE(main.controls().infoPanels[0]->text(), u"B"_s);
        main.updateActions();
        QVERIFY(p.ui.progOpen2->isEnabled());

        // Started with the explorer's selection, and without an explorer with the path box.
        TestEnv::writeFile(u"C:\\Data\\brev 1.txt"_s);
        QVERIFY(explorer(main));
        QTRY_VERIFY(!explorer(main)->funkX->listingRunning()); // the explorer's own start is over
        explorer(main)->funkX->SetAktiveStruktur(2);
        explorer(main)->funkX->SelectFil(u"C:\\Data\\brev 1.txt"_s);
        QTRY_VERIFY(!explorer(main)->funkX->listingRunning()); // the file is selected when listed
        p.ui.progOpen2->trigger();
        QCOMPARE(rec->starts.size(), 1);
        QVERIFY(rec->starts[0].program.endsWith(u"/Tools/b.exe"_s));
        QCOMPARE(rec->starts[0].args.size(), 1);
        QVERIFY(rec->starts[0].args[0].endsWith(u"/Data/brev 1.txt"_s));
        // The current file runs or opens for editing from the page too.
        main.funkNo = 1;
        main.updateActions();
        QVERIFY(p.ui.OpenFil2->isEnabled() && p.ui.OpenFil2Edit->isEnabled());
        p.ui.OpenFil2Edit->trigger();
        QCOMPARE(rec->starts.size(), 2);
        QCOMPARE(rec->starts[1].program, u"/usr/bin/xdg-open"_s);
        QVERIFY(rec->starts[1].args.value(0).endsWith(u"/Data/brev 1.txt"_s));
        rec->starts.removeLast();
        main.createClipboard(true); // the copy-lists window in front
        main.updateActions();
        QVERIFY(!p.ui.OpenFil2->isEnabled());
        QVERIFY(!main.activeExplorer());
        main.controls().EditSti->setText(u"C:\\Data\\brev 1.txt"_s);
        emit p.ui.programBox->itemDoubleClicked(p.ui.programBox->item(0));
        QCOMPARE(main.exeProgram, u"C:\\Tools\\a.exe"_s);
        QCOMPARE(rec->starts.size(), 2);
        QVERIFY(rec->starts[1].program.endsWith(u"/Tools/a.exe"_s));
        QVERIFY(rec->starts[1].args.value(0).endsWith(u"/Data/brev 1.txt"_s));

        // A program whose file vanished starts nothing and says so.
        DialogDriver d;
        d.expect().press(u"OK"_s);
        emit p.ui.programBox->itemDoubleClicked(p.ui.programBox->item(2));
        QCOMPARE(rec->starts.size(), 2);
        QCOMPARE(d.text(0), u"Fejlinformation:\nDen specificerede fil blev ikke fundet."_s);
        emit p.ui.programBox->itemClicked(p.ui.programBox->item(0));
        // One that vanishes after the menu was made is reported and removed from the list.
        QAction *bMenu = p.ui.programMenu->actions().at(1);
        platform::deleteFile(u"C:\\Tools\\b.exe"_s);
        d.expect().press(u"OK"_s);
        bMenu->trigger();
        QCOMPARE(d.text(1), u"B blev ikke fundet.\nDet vil blive slettet fra listen."_s);
        QCOMPARE(p.ui.programBox->count(), 2);
        QCOMPARE(TestEnv::readFile(kOpt + u"ProgItem.txt"_s), QByteArray("1\r\nA\r\nC:\\Tools\\a.exe\r\n\r\n1\r\n"));
        QCOMPARE(rec->starts.size(), 2);
        // The active program survives a restart as its caption.
        main.close();
        Tmainform again;
        again.show();
        QCOMPARE(again.exeProgram, u"C:\\Tools\\a.exe"_s);
        QCOMPARE(again.controls().programLabel->text(), u"A"_s);
        QVERIFY(d.allAnswered());
    }

    void programsWindowFromCtrl4()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        program(u"C:\\Tools\\a.exe"_s);
        Tmainform main;
        main.show();
        main.controls().progInsert->trigger();
        auto *w = qobject_cast<TProgform *>(main.progform.data());
        QVERIFY(w);
        QCOMPARE(main.controls().tc->tabText(main.controls().tc->currentIndex()), u"Programmer"_s);
        QCOMPARE(main.ProgramNo, 4);
        QVERIFY(!main.controls().openProgrammer->isEnabled());
        // The window takes the path box's program and the page shows it when added.
        main.controls().EditSti->setText(u"C:\\Tools\\a.exe"_s);
        w->updateActions();
        w->ui.aExeFile->trigger();
        w->ui.CapEdit->setText(u"Værktøj"_s);
        w->updateActions();
        w->ui.aInsertProgram->trigger();
        QCOMPARE(main.programsPage->ui.programBox->count(), 1);
        QCOMPARE(main.programsPage->ui.programBox->item(0)->text(), u"Værktøj"_s);
        QCOMPARE(main.programsPage->ui.programMenu->actions().size(), 1);
        // "Indfør" on the page shows the same window.
        main.programsPage->ui.ProgInsert2->trigger();
        QCOMPARE(main.progform.data(), w);
        w->ui.closeButton->click();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(main.progform.isNull());
        QVERIFY(main.controls().openProgrammer->isEnabled());
    }

    void historySaveLoadAndWalk()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        HistoryPage &h = *main.historyPage;
        DialogDriver d;
        d.expect().press(u"OK"_s);
        QTRY_VERIFY(!explorer(main)->funkX->listingRunning()); // its start's folder is in the history
        main.historieDir->DeleteAlleItems();
        h.ui.hHent->trigger();
        QCOMPARE(d.text(0), u"Der blev ikke fundet en gemt historieliste."_s);

        for (int i = 1; i <= 12; ++i)
            TestEnv::makeFolders(u"C:\\Sted%1"_s.arg(i));
        for (int i = 1; i <= 10; ++i)
            explorer(main)->funkX->makeStruktur2(u"C:\\Sted%1"_s.arg(i), true);
        QCOMPARE(main.historieDir->Antal(), 10);
        main.updateActions();
        QVERIFY(h.HListeForandret && h.ui.hGem->isEnabled());
        h.ui.hGem->trigger();
        QVERIFY(!h.HListeForandret);
        QCOMPARE(main.controls().infoPanels[2]->text(), u"Listen er gemt!"_s);
        for (int i = 11; i <= 12; ++i)
            explorer(main)->funkX->makeStruktur2(u"C:\\Sted%1"_s.arg(i), true);
        QCOMPARE(main.historieDir->Antal(), 12);
        h.ui.hHent->trigger();
        QCOMPARE(main.historieDir->Antal(), 10);
        QCOMPARE(main.historieDir->GetFilnavn(9), u"C:\\Sted10"_s);
        QCOMPARE(main.controls().infoPanels[2]->text(), u"Listen er hentet!"_s);

        // Back and forward walk the list and show each folder without adding to it.
        h.ui.HistorieListe->setCurrentRow(5);
        main.updateActions();
        QVERIFY(h.ui.navTilbage->isEnabled() && h.ui.navFrem->isEnabled());
        h.ui.navTilbage->trigger();
        QCOMPARE(h.ui.HistorieListe->currentRow(), 4);
        QCOMPARE(explorer(main)->funkX->FilMappe().chopped(explorer(main)->funkX->FilMappe().endsWith('\\')),
                 u"C:\\Sted5"_s);
        h.ui.navFrem->trigger();
        h.ui.navFrem->trigger();
        QCOMPARE(h.ui.HistorieListe->currentRow(), 6);
        QCOMPARE(main.historieDir->Antal(), 10);
        h.ui.HistorieListe->setCurrentRow(0);
        main.updateActions();
        QVERIFY(!h.ui.navTilbage->isEnabled() && !h.ui.hOp->isEnabled() && h.ui.hNed->isEnabled());
        h.ui.HistorieListe->setCurrentRow(9);
        main.updateActions();
        QVERIFY(!h.ui.navFrem->isEnabled() && !h.ui.hNed->isEnabled());

        // Delete keeps a selection at that place, or the one before at the end.
        h.ui.hOp->trigger();
        QCOMPARE(h.ui.HistorieListe->currentRow(), 8);
        QCOMPARE(main.historieDir->GetFilnavn(8), u"C:\\Sted10"_s);
        h.ui.HistorieListe->setCurrentRow(9);
        h.ui.hSlet->trigger();
        QCOMPARE(main.historieDir->Antal(), 9);
        QCOMPARE(h.ui.HistorieListe->currentRow(), 8);
        QVERIFY(h.HListeForandret);
        // Clearing asks first.
        d.expect().press(u"Nej"_s);
        h.ui.hClearListe->trigger();
        QCOMPARE(main.historieDir->Antal(), 9);
        d.expect().press(u"Ja"_s);
        h.ui.hClearListe->trigger();
        QCOMPARE(d.text(2), u"Skal alle indførte elementer i listen slettes?"_s);
        QCOMPARE(main.historieDir->Antal(), 0);
        main.updateActions();
        QVERIFY(!h.ui.hClearListe->isEnabled());
        QVERIFY(d.allAnswered());
    }

    void favouritesInsertRenameAndRun()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        TestEnv::writeFile(u"C:\\Data\\brev.txt"_s);
        TestEnv::makeFolders(u"C:\\Andet"_s);
        RecordingLauncher launcher;
        RecordingLauncher *rec = &launcher;
        Tmainform main(launcher);
        main.show();
        FavoritesPage &f = *main.favoritesPage;
        Twinform *w = explorer(main);

        // Folder tree active: its folder goes first in the favourite folders.
        const auto ctrlN = [&] {
            main.favChanged = true;
            main.updateActions();
            if (!main.aInsertFavoritmappe->isEnabled())
                return false;
            main.aInsertFavoritmappe->trigger();
            return !main.favChanged;
        };
        const int foer = main.FavDir->Antal(); // the installation's own favourites
        for (const QString &folder : {u"C:\\Data"_s, u"C:\\Andet"_s, u"C:\\Data"_s}) {
            w->funkX->SetAktiveStruktur(1);
            w->funkX->setDirMappe(folder + u'\\');
            QVERIFY(ctrlN());
        }
        QCOMPARE(main.FavDir->Antal(), foer + 2);
        QCOMPARE(main.FavDir->GetCaption(0), u"Data"_s);
        QCOMPARE(main.controls().panelBog2->currentIndex(), 2);
        QCOMPARE(f.ui.favoritBog->currentIndex(), 0);
        QCOMPARE(main.controls().bogTekstLabel->text(), u"Favoritter"_s);
        for (const QString &drive : {u"D:"_s, u"D:\\"_s}) {
            w->funkX->setDirMappe(drive);
            QVERIFY(ctrlN());
        }
        QCOMPARE(main.FavDir->GetCaption(0), u"Drev D:"_s);
        QCOMPARE(main.FavDir->GetFilnavn(0), u"D:"_s);
        QCOMPARE(main.FavDir->Antal(), foer + 3);
        // File tree active on a file: the file goes into the favourite files.
        w->controls().FilStruktur->setFocus();
        w->funkX->SetAktiveStruktur(2);
        QVERIFY(w->funkX->SelectFil(u"C:\\Data\\brev.txt"_s));
        QTRY_VERIFY(!w->funkX->listingRunning());
        QVERIFY(ctrlN());
        QCOMPARE(main.FavFiler->Antal(), 1);
        QCOMPARE(main.FavFiler->GetCaption(0), u"brev.txt"_s);
        QCOMPARE(f.ui.favoritBog->currentIndex(), 1);
        QVERIFY(TestEnv::readFile(kOpt + u"favoritfiler.txt"_s).startsWith("brev.txt\r\nC:\\Data\\brev.txt\r\n"));

        // Without an active program "Program" stays disabled; with one the file goes quoted.
        f.ui.favfilerListe->setCurrentRow(0);
        main.exeProgram.clear();
        main.updateActions();
        QVERIFY(f.ui.FLopen->isEnabled() && !f.ui.FLopenProgram->isEnabled());
        program(u"C:\\Tools\\p.exe"_s);
        main.exeProgram = u"C:\\Tools\\p.exe"_s;
        main.updateActions();
        QVERIFY(f.ui.FLopenProgram->isEnabled());
        f.ui.FLopenProgram->trigger();
        QCOMPARE(rec->starts.size(), 1);
        QVERIFY(rec->starts[0].args.value(0).endsWith(u"/Data/brev.txt"_s));

        // A new caption keeps the path and is written at once; it survives a restart.
        f.ui.favoritliste->setCurrentRow(1);
        main.updateActions();
        QVERIFY(!f.ui.fRenameCaption->isEnabled());
        f.ui.RenamMEdit->setText(u"Mine sager"_s);
        main.updateActions();
        QVERIFY(f.ui.fRenameCaption->isEnabled());
        QTest::keyClick(f.ui.RenamMEdit, Qt::Key_Return);
        QCOMPARE(main.FavDir->GetCaption(1), u"Mine sager"_s);
        QCOMPARE(main.FavDir->GetFilnavn(1), u"C:\\Data"_s);
        QVERIFY(f.ui.RenamMEdit->text().isEmpty());
        // Moving and removing.
        f.ui.favoritliste->setCurrentRow(1);
        f.ui.fOp->trigger();
        QCOMPARE(main.FavDir->GetCaption(0), u"Mine sager"_s);
        QCOMPARE(f.ui.favoritliste->currentRow(), 0);
        const int n = main.FavDir->Antal();
        f.ui.favoritliste->setCurrentRow(n - 1);
        f.ui.fSletValgte->trigger();
        QCOMPARE(main.FavDir->Antal(), n - 1);
        QCOMPARE(f.ui.favoritliste->currentRow(), n - 2);
        main.close();
        Tmainform again;
        again.show();
        QCOMPARE(again.FavDir->GetCaption(0), u"Mine sager"_s);
        QCOMPARE(again.FavDir->GetFilnavn(0), u"C:\\Data"_s);
    }

    void quickAccessFolders()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        Tmainform main;
        main.show();
        QuickAccessPage &q = *main.quickAccessPage;
        QCOMPARE(q.ui.mappeBox->itemIndex(), 1); // "Struktur 2" by default
        Twinform *w = explorer(main);
        TestEnv::makeFolders(u"C:\\Users\\ole\\Documents"_s);

        // "Struktur 2": the file tree shows it, and the history gets it.
        const int historie = main.historieDir->Antal();
        q.ui.Adokudir->trigger();
        QCOMPARE(w->funkX->AktiveStruktur(), 2);
        QVERIFY(w->funkX->FilMappe().startsWith(u"C:\\Users\\ole\\Documents"_s));
        QTRY_COMPARE(main.historieDir->Antal(), historie + 1); // once the listing on a worker began
        // "Struktur 1": the folder tree under its ancestors; the file tree stays.
        TestEnv::makeFolders(u"C:\\Andet"_s);
        w->funkX->makeStruktur2(u"C:\\Andet"_s, false);
        q.ui.mappeBox->setItemIndex(0);
        q.ui.Adokudir->trigger();
        QCOMPARE(w->funkX->AktiveStruktur(), 1);
        QCOMPARE(w->funkX->DirMappe(), u"C:\\Users\\ole\\Documents\\"_s);
        QVERIFY(w->funkX->FilMappe().startsWith(u"C:\\Andet"_s));

        // Folders built from the user name: missing ones say so; the camera's two are one.
        DialogDriver d;
        d.expect().press(u"OK"_s);
        q.ui.aOneDrev->trigger();
        QCOMPARE(d.text(0), u"Mappen blev ikke fundet."_s);
        TestEnv::makeFolders(u"C:\\Users\\ole\\Pictures\\Camera Roll"_s);
        q.ui.mappeBox->setItemIndex(1);
        q.ui.aKamBil->trigger();
        const QString bil = w->funkX->FilMappe();
        q.ui.aKamFilm->trigger();
        QCOMPARE(w->funkX->FilMappe(), bil);
        QVERIFY(bil.startsWith(u"C:\\Users\\ole\\Pictures\\Camera Roll"_s));

        // With the copy-lists window in front every button is disabled; pressed anyway,
        // the guard message.
        main.createClipboard(true);
        main.updateActions();
        for (QAction *a : {q.ui.Adesktopdir, q.ui.Adokudir, q.ui.aKamFilm, q.ui.aOneDrev})
            QVERIFY(!a->isEnabled());
        d.expect().press(u"OK"_s);
        q.showFolder([](THandlinger &e) { return e.GetMyDocuments(); });
        QCOMPARE(d.text(1), Tmainform::explorerNeededText().replace(u'\r', u'\n'));
        QVERIFY(d.allAnswered());
    }

    // The links to the desktop's folders follow the desktop: a placeholder made while a
    // folder was missing gives way once it appears, a moved folder is followed, and a
    // placeholder holding files is left and reported once.
    void quickAccessFollowsTheDesktopFolders()
    {
        TestEnv env;
        QHash<QString, QByteArray> dirs;
        platform::setUserDirsSource([&dirs] { return dirs; });
        const QByteArray home = QFile::encodeName(env.root()) + "/hjem";
        platform::prepareUserLayout(dirs); // first start: no Documents or Music yet
        TestEnv::writeFile(u"C:\\Users\\ole\\Music\\egen.mp3"_s);
        const QByteArray docs = platform::toHost(u"C:\\Users\\ole\\Documents"_s);
        struct stat st;
        QVERIFY(::lstat(docs.constData(), &st) == 0 && S_ISDIR(st.st_mode));

        Tmainform main;
        main.show();
        QuickAccessPage &q = *main.quickAccessPage;
        Twinform *w = explorer(main);
        const auto linkOf = [](const QByteArray &host) {
            char buf[4096];
            const ssize_t n = ::readlink(host.constData(), buf, sizeof buf);
            return n < 0 ? QByteArray() : QByteArray(buf, int(n));
        };
        // The page's buttons are enabled once the main window knows its explorer; a busy
        // machine may get there after show() has returned.
        QTRY_VERIFY(q.ui.Adokudir->isEnabled());
        for (const QByteArray &target : {home + "/Dokumenter", home + "/Papirer"}) {
            QVERIFY(QDir().mkpath(QFile::decodeName(target)));
            QFile brev(QFile::decodeName(target) + u"/brev.txt"_s);
            QVERIFY(brev.open(QIODevice::WriteOnly));
            dirs.insert(u"Documents"_s, target);
            q.ui.Adokudir->trigger();
            QCOMPARE(linkOf(docs), target);
            QVERIFY(platform::fileExists(u"C:\\Users\\ole\\Documents\\brev.txt"_s));
            QVERIFY(w->funkX->FilMappe().startsWith(u"C:\\Users\\ole\\Documents"_s));
        }

        QVERIFY(QDir().mkpath(QFile::decodeName(home + "/Musik")));
        dirs.insert(u"Music"_s, home + "/Musik");
        DialogDriver d;
        d.expect().press(u"OK"_s);
        q.ui.Amusikdir->trigger();
        q.ui.Amusikdir->trigger();
        QCOMPARE(d.count(), 1);
        QCOMPARE(d.text(0), u"Mappen C:\\Users\\ole\\Music indeholder filer og kan derfor ikke erstattes\n"
                            u"af en genvej til skrivebordets mappe. Flyt filerne, og prøv igen."_s);
        QVERIFY(platform::fileExists(u"C:\\Users\\ole\\Music\\egen.mp3"_s));
        QVERIFY(w->funkX->FilMappe().startsWith(u"C:\\Users\\ole\\Music"_s));
        platform::setUserDirsSource(nullptr);
    }
};

QTEST_MAIN(TestSidePages)
#include "tst_sidepages.moc"

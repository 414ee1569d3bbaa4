// The main window's persistent lists: created at start, loaded at first show, saved and
// freed at shutdown.
#include "MAIN.h"
#include "commandspage.h"
#include "favoritespage.h"
#include "findpage.h"
#include "historypage.h"
#include "programslink.h"
#include "programspage.h"

#include "lists/FavDirUnit.h"
#include "lists/HisDirUnit.h"
#include "lists/MenuFiler.h"

#include <QListWidget>

namespace {

template <class List>
List *makeList(Tmainform *owner, const QString &file, TItemtype type, QListWidget *box)
{
    auto *list = new List(owner);
    list->setItemfile(owner->OptMappe + QLatin1Char('\\') + file);
    list->setItemtype(type);
    list->setListeBoks(box);
    return list;
}

} // namespace

void Tmainform::createPersistentLists()
{
    // A click on any entry shows its path in the status bar.
    const auto showPath = [this](const QString &, const QString &filnavn) { UdskrivInfo(filnavn); };

    historieDir = makeList<TReopenFilerY>(this, QStringLiteral("historiemapper.txt"), itBibliotek, ui.HistorieListe);
    historieDir->OnListeKlik = showPath;
    historieDir->OnDblListeKlik = [this](const QString &, const QString &) { historyPage->showSelected(true); };
    // Double-clicks that show a folder or run a file act on the active explorer window;
    // they are connected where that window is reached.

    FavDir = makeList<TReopenFilerX>(this, QStringLiteral("favoritmapper.txt"), itBibliotek, ui.favoritliste);
    FavDir->OnListeKlik = showPath;
    FavDir->OnDblListeKlik = [this](const QString &, const QString &) { favoritesPage->MLVisMappeExecute(true); };

    FavFiler = makeList<TReopenFilerX>(this, QStringLiteral("favoritfiler.txt"), itFil, ui.favfilerListe);
    FavFiler->OnListeKlik = showPath;
    FavFiler->OnDblListeKlik = [this](const QString &, const QString &) { favoritesPage->FLopenExecute(0); };

    // The program menu, read at once; its reports reach the program page.
    MenuExe = new TMenuExeFiler(this);
    MenuExe->setItemfile(OptMappe + QStringLiteral("\\ProgItem.txt"));
    MenuExe->setMainItem(programsPage->ui.programMenu);
    connect(MenuExe, &TMenuExeFiler::Klik, this, [this](QAction *item, const QString &caption, bool found) {
        programMenuClick(*this, item, caption, found);
    });
    MenuExe->HentProgrammer();
    programsPage->fillProgramBox();

    findDir = makeList<TReopenFilerX>(this, QStringLiteral("findmapper.txt"), itBibliotek, ui.mappeBoxen);
    findDir->OnListeKlik = showPath;

    findFiler = makeList<TReopenFilerX>(this, QStringLiteral("findfiler.txt"), itFil, ui.filBoxen);
    findFiler->OnListeKlik = showPath;
    findPage->connectLists();

    // A click on a stored command loads its description; a double-click does nothing.
    dosFiler = makeList<TReopenFilerY>(this, QStringLiteral("dosfiler.txt"), itFil, ui.dosBoxen);
    // The installation alone brings two dozen commands; the user's own must fit beside them.
    dosFiler->setFilantal(CommandsPage::kListSize);
    ui.commandsPage->connectList(dosFiler);
}

void Tmainform::loadPersistentLists()
{
    // The history starts empty (it is loaded on the user's command) and the search lists
    // are refilled by each search.
    FavDir->HentReopenFiler();
    FavFiler->HentReopenFiler();
    ui.commandsPage->loadList();
}

void Tmainform::savePersistentLists()
{
    FavDir->GemReopenFiler();
    FavFiler->GemReopenFiler();
}

void Tmainform::freePersistentLists()
{
    // The history stays until the window itself goes: nothing saves it at shutdown.
    delete FavDir;
    FavDir = nullptr;
    delete FavFiler;
    FavFiler = nullptr;
    delete findDir;
    findDir = nullptr;
    delete findFiler;
    findFiler = nullptr;
    delete dosFiler;
    dosFiler = nullptr;
}

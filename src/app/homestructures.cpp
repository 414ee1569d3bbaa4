/*
 * Builds and runs the home-made structures for the main window. The constructor creates the
 * structure popup menu, whose first two entries (a fixed submenu and a separator) stay in place
 * while loadMappeStruktur replaces the rest with one entry per .txt file in the structure folder.
 * Choosing an entry reads that file's folder lines and has the active explorer build a point or
 * level structure from them. The choice is recorded on Tmainform so CallOnClick can repeat it by
 * name. Side-list structures ask a background job for their folders and build only when the answer
 * arrives; special-folder structures are built at once from the explorer's own folder getters.
 */
#include "homestructures.h"
#include "MAIN.h"
#include "homestructurerules.h"
#include "radiogroup.h"
#include "sidelists.h"

#include "dialogs/infUnit.h"
#include "engine/engineerror.h"
#include "explorer/win.h"
#include "lists/FavDirUnit.h"
#include "platform/files.h"

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>

namespace {

// The action is owned by owner, and the hint serves as both status tip and tooltip.
QAction *structureAction(QObject *owner, const char *name, const char *caption, const char *hint)
{
    auto *a = new QAction(QString::fromUtf8(caption), owner);
    a->setObjectName(QString::fromLatin1(name));
    a->setStatusTip(QString::fromUtf8(hint));
    a->setToolTip(a->statusTip());
    return a;
}

// A null list gives an empty path list.
QStringList pathsOf(const TReopenFiler *list)
{
    QStringList out;
    if (!list)
        return out;
    for (int i = 0; i < list->Antal(); ++i)
        out.append(list->GetFilnavn(i));
    return out;
}

// Index of the first named structure in PuMappeStruk: the constructor puts the fixed submenu at 0
// and a separator at 1.
constexpr int kFirstStructureItem = 2;

} // namespace

HomeStructures::HomeStructures(Tmainform &main) : QObject(&main), m(main)
{
    PuMappeStruk = new QMenu(&main);
    QMenu *fixed = PuMappeStruk->addMenu(QStringLiteral("Hjemmelavede strukturer"));
    fixed->menuAction()->setStatusTip(QStringLiteral("Konstruerede mappestrukturer"));
    if (m.controls().OpretSmappe)
        fixed->addAction(m.controls().OpretSmappe);
    fixed->addSeparator();
    QAction *form = fixed->addAction(QStringLiteral("Bestem fremstillingsform"));
    form->setStatusTip(QStringLiteral("Strukturer kan fremstilles som punkt eller niveau strukturer"));
    // Switches the left panel to its page 2 and the tool book to its page 1. Either step is
    // skipped when that widget is absent.
    connect(form, &QAction::triggered, this, [this] {
        if (m.controls().panelBog1)
            m.controls().panelBog1->setCurrentIndex(2);
        if (m.controls().redskabsBog)
            m.controls().redskabsBog->setCurrentIndex(1);
    });
    PuMappeStruk->addSeparator();

    aInsertMappe =
        structureAction(this, "aInsertMappe", "Tilføj", "Indfør aktuelle mappe i ny hjemmelavet struktur: Ctrl+T");
    aInsertMappe->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    // An application-wide shortcut, so Ctrl+T works from any window of the program. Adding the
    // action to the main window is what makes the shortcut live.
    aInsertMappe->setShortcutContext(Qt::ApplicationShortcut);
    main.addAction(aInsertMappe);
    connect(aInsertMappe, &QAction::triggered, this, [this] {
        Twinform *w = m.activeExplorer();
        if (!w || !w->funkX)
            return;
        // When structure 1 is active the explorer's DirMappe is taken, otherwise its FilMappe.
        // Nothing happens when no explorer is active or insertIntoStructureWindow is unset.
        const QString folder = w->funkX->AktiveStruktur() == 1 ? w->funkX->DirMappe() : w->funkX->FilMappe();
        if (insertIntoStructureWindow)
            insertIntoStructureWindow(folder);
    });

    mappePunktstruktur = structureAction(this, "mappePunktstruktur", "M", "Fremstil en mappe punktstruktur");
    mappeNiveaustruktur = structureAction(this, "mappeNiveaustruktur", "M", "Fremstil en mappe niveaustruktur");
    filPunktstruktur = structureAction(this, "filPunktstruktur", "F", "Fremstil en punktstruktur ud fra filnavne");
    filNiveaustruktur = structureAction(this, "filNiveaustruktur", "F", "Fremstil en niveaustruktur ud fra filnavne");
    // Each lambda captures its own action so fromList can look up the matching rule.
    for (QAction *a : {mappePunktstruktur, mappeNiveaustruktur, filPunktstruktur, filNiveaustruktur})
        connect(a, &QAction::triggered, this, [this, a] { fromList(a); });
}

void HomeStructures::useSpecialFolderActions(QAction *aStrukPunkt, QAction *aStrukNiveau)
{
    // Always enabled: without an explorer in front they say that one is needed.
    for (QAction *a : {aStrukPunkt, aStrukNiveau}) {
        a->setEnabled(true);
        // level is true only for aStrukNiveau.
        connect(a, &QAction::triggered, this, [this, level = a == aStrukNiveau] { specialFolders(level); });
    }
}

HomeStructures::~HomeStructures() = default;

// ---------------------------------------------------------------------------------------
// The menu of named structures

QStringList HomeStructures::loadMappeStruktur(const std::function<void(const QStringList &)> &fillWindow)
{
    // Every entry from kFirstStructureItem on is deleted, so a reload never duplicates entries. If
    // the folder is missing afterwards, the menu stays empty and fillWindow is not called.
    const QList<QAction *> items = PuMappeStruk->actions();
    for (qsizetype i = kFirstStructureItem; i < items.size(); ++i) {
        PuMappeStruk->removeAction(items.at(i));
        delete items.at(i);
    }
    QStringList names;
    if (!platform::folderExists(m.mappestrukturDir))
        return names;
    QList<platform::EntryInfo> entries;
    platform::ListOptions opt;
    opt.includeHidden = true;
    if (!platform::listFolder(m.mappestrukturDir, entries, opt)) {
        Tinfform::showMessage(
            QStringLiteral("Der opstod en fejl i forbindelse med\rindlæsningen af mappestrukturfiler."));
        return names;
    }
    for (const platform::EntryInfo &e : std::as_const(entries)) {
        // Only non-folder entries ending in .txt, in any case, count. Example: "Arbejde.TXT"
        // yields the name "Arbejde". Names keep the listing order.
        if (e.isFolder() || !e.name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            continue;
        const QString name = e.name.left(e.name.size() - 4);
        if (name.isEmpty())
            continue; // a file called ".txt" names no structure
        names.append(name);
        makeMappeMenu(name);
    }
    // Reached whenever the folder could be listed, so the window is filled even when no name was
    // found, with an empty list.
    if (fillWindow)
        fillWindow(names);
    return names;
}

void HomeStructures::makeMappeMenu(const QString &name)
{
    // A "&" of the name is shown as itself, not taken as a shortcut mark.
    QString caption = name;
    // Example: "A&B" becomes the caption "A&&B", which is shown as "A&B". The action's data keeps
    // "A&B" for the file name.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction *item = PuMappeStruk->addAction(QIcon::fromTheme(QStringLiteral("folder-favorites")), caption);
    item->setStatusTip(QStringLiteral("Aktiver ") + name);
    item->setData(name);
    connect(item, &QAction::triggered, this, [this, item] { mMsOnClick(item); });
}

void HomeStructures::mMsOnClick(QAction *item)
{
    if (!item)
        return;
    // A structure always needs an explorer, so one is made first when none is active.
    if (!m.activeExplorer())
        m.makeNewStifinder();
    Twinform *w = m.activeExplorer();
    if (!w || !w->funkX)
        return;
    // Remembered on the main window so CallOnClick can find this structure again by its caption.
    m.OnClickIndex = int(PuMappeStruk->actions().indexOf(item));
    const QString name = item->data().toString();
    m.OnClickCaption = name;
    const QString file = m.mappestrukturDir + name + QStringLiteral(".txt");
    if (!platform::fileExists(file)) {
        // The file went after the menu was built: say so and show the menu as it is now.
        Tinfform::showMessage(QStringLiteral("Strukturfilen ") + name + QStringLiteral(".txt\rblev ikke fundet.\r")
                              + QStringLiteral("Strukturmenuen er blevet opdateret."));
        m.OnClickIndex = -1;
        m.OnClickCaption.clear();
        m.loadMappeStruktur(false);
        return;
    }
    QStringList folders = platform::unescapeLineValues(platform::readLines(file));
    // FremFormCheck index 1 selects a point structure; any other index, or no check at all,
    // selects a level structure.
    const bool level = !(m.controls().FremFormCheck && m.controls().FremFormCheck->itemIndex() == 1);
    level ? w->funkX->makeHistoryStruktur(folders) : w->funkX->makePunktStruktur(folders);
    // The structure's folder is first shown in the file tree with structure 2 active. Structure 1
    // is then made active in every case, so the explorer ends with the structure side in front.
    if (platform::folderExists(w->funkX->DirMappe())) {
        w->funkX->showFolderInFileTree(w->funkX->DirMappe(), false);
        w->funkX->SetAktiveStruktur(2);
        w->DirectoryChange(true);
    }
    w->funkX->SetAktiveStruktur(1);
    w->DirectoryChange(false);
}

void HomeStructures::CallOnClick()
{
    const QList<QAction *> items = PuMappeStruk->actions();
    for (qsizetype i = kFirstStructureItem; i < items.size(); ++i) {
        // The first entry whose name matches, ignoring case, is run. Its index replaces the stored
        // one, since the menu may have been rebuilt in another order.
        if (items.at(i)->data().toString().compare(m.OnClickCaption, Qt::CaseInsensitive) == 0) {
            m.OnClickIndex = int(i);
            mMsOnClick(items.at(i));
            return;
        }
    }
    Tinfform::showMessage(QStringLiteral("Sidste hjemmelavede struktur:\r") + m.OnClickCaption + QStringLiteral("\r")
                          + QStringLiteral("blev ikke fundet.") + QStringLiteral("\r")
                          + QStringLiteral("Strukturmenuen må være blevet ændret siden sidst."));
    // Clearing the stored choice stops it from being tried again.
    m.OnClickIndex = -1;
    m.OnClickCaption.clear();
}

// ---------------------------------------------------------------------------------------
// Structures from the side lists and the special folders

Twinform *HomeStructures::explorerFor()
{
    // Asks the main window to activate an explorer when none is active. If there is still none, it
    // falls back to the first window in explorers() that is a Twinform. Returns null when no
    // window is found or the found one has no funkX.
    if (!m.activeExplorer())
        m.aktiverWinform(false, QString());
    Twinform *w = m.activeExplorer();
    if (!w) {
        const QList<QWidget *> list = m.explorers();
        w = list.isEmpty() ? nullptr : qobject_cast<Twinform *>(list.first());
    }
    return w && w->funkX ? w : nullptr;
}

void HomeStructures::show(Twinform *w, QStringList folders, bool level)
{
    level ? w->funkX->makeHistoryStruktur(folders) : w->funkX->makePunktStruktur(folders);
    w->funkX->SetAktiveStruktur(1);
    w->DirectoryChange(false);
}

void HomeStructures::fromList(QAction *action)
{
    struct Rule
    {
        QAction *action;
        TReopenFiler *list;
        StructureSource source;
        bool level;
        bool skipDuplicates;
        const char *none;
    };
    // Point rules skip duplicate folders and level rules keep them. The folder list and the file
    // list differ in the source passed to structureFolders.
    const Rule rules[] = {
        {mappePunktstruktur, m.findDir, StructureSource::ParentFolder, false, true,
         "Der blev ikke fundet eksisterende emner i mappelisten."},
        {mappeNiveaustruktur, m.findDir, StructureSource::ParentFolder, true, false,
         "Der blev ikke fundet eksisterende emner i mappelisten."},
        {filPunktstruktur, m.findFiler, StructureSource::FileFolder, false, true,
         "Der blev ikke fundet eksisterende emner i fillisten."},
        {filNiveaustruktur, m.findFiler, StructureSource::FileFolder, true, false,
         "Der blev ikke fundet eksisterende emner i fillisten."},
    };
    for (const Rule &r : rules) {
        if (r.action != action)
            continue;
        Twinform *w = explorerFor();
        if (!w)
            return;
        // Which folders exist is asked by a job (a share that has gone would hold the
        // window); the structure is built when the answer comes, if the explorer is still open.
        const QPointer<Twinform> target = w;
        sidelists::whenFound(
            this,
            [paths = pathsOf(r.list), source = r.source, skip = r.skipDuplicates] {
                return structureFolders(paths, source, skip);
            },
            [this, target, level = r.level, none = QString::fromUtf8(r.none)](const QStringList &folders) {
                // The QPointer is null once the explorer has been destroyed, so a late answer is
                // dropped.
                if (!target || !target->funkX)
                    return;
                if (folders.isEmpty()) {
                    Tinfform::showMessage(none);
                    return;
                }
                show(target, folders, level);
            });
        return;
    }
}

void HomeStructures::specialFolders(bool level)
{
    Twinform *w = m.activeExplorer();
    if (!w || !w->funkX) {
        Tinfform::showMessage(Tmainform::explorerNeededText());
        return;
    }
    THandlinger &e = *w->funkX;
    const QString user = QStringLiteral("C:\\Users\\") + m.Abrugernavn;
    const auto ifThere = [](const QString &path) {
        return platform::folderExists(path) ? QStringList{path} : QStringList{};
    };
    QStringList folders;
    // Any of the getters may throw EngineError. In that case only its message is shown and no
    // structure is built.
    try {
        folders << e.GetMyDesktop() << e.GetMyDocuments() << e.GetMyFavorit() << e.GetMyPictures() << e.GetMyMusic()
                << e.GetMyVideo();
        // OneDrive and Contacts under the user's profile are added only where they exist.
        folders << ifThere(user + QStringLiteral("\\OneDrive")) << ifThere(user + QStringLiteral("\\Contacts"));
        folders << e.GetMyDownLoad(m.Abrugernavn) << e.GetStartMenuPrograms() << e.GetMyApp() << e.GetAllUsers();
        const QStringList camera = ifThere(user + QStringLiteral("\\Pictures\\Camera Roll"));
        folders << camera << camera;
    } catch (const EngineError &error) {
        Tinfform::showMessage(error.message());
        return;
    }
    show(w, folders, level);
}

// ---------------------------------------------------------------------------------------

void HomeStructures::updateActions()
{
    // Point structures need at least one listed item and level structures at least two. Example:
    // one folder in mappeBoxen enables mappePunktstruktur only. A missing box counts as empty.
    aInsertMappe->setEnabled(m.activeExplorer() != nullptr);
    // The found lists count as shown: "Rens lister" empties the boxes and leaves the lists
    // until the next search, and an emptied page offers nothing to build from.
    const auto shown = [](const QListWidget *box) { return box ? box->count() : 0; };
    mappePunktstruktur->setEnabled(shown(m.controls().mappeBoxen) > 0);
    mappeNiveaustruktur->setEnabled(shown(m.controls().mappeBoxen) >= 2);
    filPunktstruktur->setEnabled(shown(m.controls().filBoxen) > 0);
    filNiveaustruktur->setEnabled(shown(m.controls().filBoxen) >= 2);
}

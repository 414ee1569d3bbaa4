// Building the explorer window: its actions from one table, its menus and its controls.
#include "win.h"

#include "commandscope.h"
#include "livetrees.h"
#include "themeicon.h"

#include "platform/shell.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {
// What a service left out does: nothing.
ExplorerCopyLists noCopyLists;
// These fallbacks live at namespace scope for the whole program. Every window built without the
// matching service points at the same object, so they are shared across windows and never deleted.
ExplorerNavigation noNavigation;
ExplorerStarts noStarts;
} // namespace

// Each optional service falls back to a default. Missing events become a new ExplorerEvents
// parented to this window. Copy lists, navigation and starts point at the shared empty objects
// above, and the launcher becomes platform::systemLauncher(). Settings get no fallback. The
// initialisers follow the members' declaration order in the class, so none reads a member that is
// not yet set.
Twinform::Twinform(const ExplorerServices &services, QWidget *parent)
    : ChildWindow(parent), m_settings(services.settings),
      m_events(services.events ? services.events : new ExplorerEvents(this)),
      m_copyLists(services.copyLists ? services.copyLists : &noCopyLists),
      m_navigation(services.navigation ? services.navigation : &noNavigation),
      m_starts(services.starts ? services.starts : &noStarts), m_barActions(services.actions),
      m_launcher(services.launcher ? *services.launcher : platform::systemLauncher())
{
    // FormCreate reads options through m_settings on its first lines, so settings are a
    // precondition. Q_ASSERT only checks this in debug builds.
    Q_ASSERT(m_settings);
    // With this attribute Qt deletes the window once it is closed. The destructor below then runs,
    // so any holder of the pointer must stop using it after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    FormCreate();
}

// The body runs before the QWidget base destructor deletes the child trees and menus. Deleting
// funkX here is what puts it ahead of them.
Twinform::~Twinform()
{
    // The engine goes before the trees and menus it works on.
    delete funkX;
}

// The order of steps is required. The menus hold the actions, so they are built after them.
// connectActions connects to both, and buildControls places both. The engine setters then need the
// trees and menus that buildControls and buildMenus created, and loading the structures comes
// last.
void Twinform::FormCreate()
{
    // The initialiser already sets this flag, but it is raised again so FormCreate always starts
    // in the start-up state.
    opstart = true;
    // The engine lives as long as the window, so nothing the window runs has to ask for it.
    funkX = new THandlinger(this);
    // The file names are joined to the options folder with a backslash. For example, OptMappe
    // "C:\Opt" gives "C:\Opt\gemHent.txt".
    optGemHentName = m_settings->options().OptMappe + QStringLiteral("\\gemHent.txt");
    OptFilnavn = m_settings->options().OptMappe + QStringLiteral("\\winOpt.txt");
    // The actions must exist before buildMenus, which puts the same QAction pointers into several
    // menus.
    buildActions();
    buildMenus();
    connectActions();
    buildControls();

    // The font is applied before any structure is loaded into the trees.
    setFontSize();
    ui.MappeStruktur->setShowLines(m_settings->options().CheckStrukturLinjer);
    // The window count leads the title. For example, NewCount 3 gives "3. Stifinder".
    setWindowTitle(QString::number(m_settings->options().NewCount) + QStringLiteral(". Stifinder"));
    setWindowIcon(themeIcon({"system-file-manager", "folder"}, QStyle::SP_DirIcon));

    // These pointers are only valid here because buildControls has just created both trees.
    funkX->SetStruktur1(ui.MappeStruktur);
    funkX->SetStruktur2(ui.FilStruktur);
    funkX->SetLastStruktur(m_settings->options().OptMappe + QStringLiteral("\\LastStruktur.txt"));
    // The engine reports folder changes through this callback. makeSti says whether the path tabs
    // are rebuilt as well.
    funkX->SetonDirectoryChange([this](bool makeSti) { DirectoryChange(makeSti); });
    // The fields that name the selected entry follow a tree listed on a worker.
    funkX->trees().onListing = [this](bool) {
        // A listing can finish after the window was closed. The m_closed check keeps it from
        // writing the path fields then.
        if (!m_closed)
            DirectoryChange(false);
    };
    // The engine gets the lists held by m_copyLists. With no copy-list service, these are the
    // shared empty lists of noCopyLists.
    funkX->SetMappeList(m_copyLists->kopiMappeList());
    funkX->SetFilList(m_copyLists->kopiFilList());
    // LiveTrees is made only once the engine has both trees and both copy lists. As a friend
    // class, it may read the window's private members.
    m_live = new LiveTrees(this);
    funkX->SetMedtagPrivat(m_settings->options().medtagPrivatCheck);
    funkX->SetPrivatTop(m_settings->options().placerPrivatCheck);
    // buildMenus must have run, or these setters would receive nullptr.
    funkX->SetMappePu1(ui.PUdirbox);
    funkX->SetMappePu2(ui.PUdirPrivate);
    funkX->SetMappePu3(ui.PUdirboxDrev);
    // The file menus go in crossed order. The short PUfilbox2 (paste and new folder) is the
    // engine's first file popup, and the full PUfilbox is its second.
    funkX->SetFilPu1(ui.PUfilbox2);
    funkX->SetFilPu2(ui.PUfilbox);
    funkX->SetBrugernavn(m_settings->options().Abrugernavn);

    // setTreeWidth also sizes m_largeLeft and m_smallLeft, so it has to come after buildControls.
    setTreeWidth(m_settings->options().strukturWidth);
    ui.toppanel->setVisible(m_settings->options().Vistoppanel);

    // The saved window state is read only now, once the engine, trees and actions it may apply to
    // exist.
    hentOpt(OptFilnavn);

    setRedskabslinje();
    m_settings->setFokusEnabled(true);

    // The first window, or any window when the start-up option is off, uses LoadStrukturer. For
    // example, NewCount 2 with sfOpstartsCheck false still takes LoadStrukturer. NewCount 2 with
    // sfOpstartsCheck true takes LoadUdenBetingelser.
    if (m_settings->options().NewCount == 1 || !m_settings->options().sfOpstartsCheck)
        LoadStrukturer();
    else
        LoadUdenBetingelser();

    // This lets dragEnterEvent and dropEvent receive paths dropped from other programs.
    setAcceptDrops(true);
    // The enabling rules run once, so the actions start in states that match the loaded trees.
    opdaterHandlinger();
}

namespace {

// The window's actions: caption, hint (status tip and tool tip), picture, keys and whether
// the action is on before the window's first activation, when the enabling rules take over.
struct ActionRow
{
    // A pointer to a TwinformUi member lets one table fill the named fields through
    // ui.*row.action.
    QAction *TwinformUi::*action;
    const char *caption;
    const char *hint;
    // If the first name is null, the action gets no icon at all, and the fallback pixmap is then
    // ignored. The two Fokus rows show this: they have FileIcon but no picture.
    std::array<const char *, 2> icons; // theme names, the first the theme has; none: no picture
    QStyle::StandardPixmap fallback;
    // An unused slot is a default QKeyCombination, whose key() is Qt::Key_unknown. buildActions
    // skips such slots.
    std::array<QKeyCombination, 2> keys;
    bool enabled;
};

// These short aliases keep the table rows to one screen width.
constexpr auto FileIcon = QStyle::SP_FileIcon;
constexpr auto Ctrl = Qt::CTRL;

// Each row writes exactly one TwinformUi field. Most command rows start disabled. Rename2 is the
// only command row that starts enabled, and aReloadStruktur is the only row of the window's own
// actions that starts disabled.
const ActionRow actionRows[] = {
    // The window's own.
    {&TwinformUi::Fokus, "Struktur 1", "Angiver aktive struktur", {}, FileIcon, {}, true},
    {&TwinformUi::Fokus2, "Struktur 2", "Angiver aktive struktur", {}, FileIcon, {}, true},
    {&TwinformUi::KunDrev, "Drev", "Vis eksisterende drev", {"drive-harddisk"}, QStyle::SP_DriveHDIcon, {}, true},
    {&TwinformUi::aMedtagPrivat,
     "Privat",
     "Medtag eller fjern privatmapper",
     {"user-home", "folder-home"},
     QStyle::SP_DirHomeIcon,
     {},
     true},
    {&TwinformUi::aTopPanel,
     "",
     "Vis eller skjul toppanelet: F7",
     {"view-choose", "window"},
     QStyle::SP_TitleBarShadeButton,
     {Qt::Key_F7},
     true},
    {&TwinformUi::gemStruk, "", "Gem nuværende strukturer", {"document-save"}, QStyle::SP_DialogSaveButton, {}, true},
    {&TwinformUi::hentStruk, "", "Hent gemte strukturer", {"document-open"}, QStyle::SP_DialogOpenButton, {}, true},
    {&TwinformUi::OpdaterStruktur,
     "Opdater",
     "Opdater strukturen: F5",
     {"view-refresh"},
     QStyle::SP_BrowserReload,
     {Qt::Key_F5},
     true},
    {&TwinformUi::opdater2,
     "Opdater",
     "Opdater strukturen: F6",
     {"view-refresh"},
     QStyle::SP_BrowserReload,
     {Qt::Key_F6},
     true},
    {&TwinformUi::UdfoldStruktur, "Fold ned", "Udfold strukturen", {"go-down"}, QStyle::SP_ArrowDown, {}, true},
    {&TwinformUi::SammenfoldStruktur, "Fold op", "Sammenfold struktur", {"go-up"}, QStyle::SP_ArrowUp, {}, true},
    {&TwinformUi::UdfoldValgte,
     "Fold ud",
     "Vis/Opdater valgte mappes indhold",
     {"view-list-tree", "folder-open"},
     QStyle::SP_DirOpenIcon,
     {},
     true},
    {&TwinformUi::aMappeRegu,
     "Indret",
     "Instil mappestrukturen til aktuelle mappe",
     {"go-jump", "go-previous"},
     QStyle::SP_ArrowLeft,
     {},
     true},
    {&TwinformUi::aReloadStruktur,
     "Genskab",
     "Genskab sidste aktiverede hjemmelavede struktur: F8",
     {"edit-redo", "view-refresh"},
     QStyle::SP_BrowserReload,
     {Qt::Key_F8},
     false},
    // The explorer commands.
    {&TwinformUi::AnnullerKopiering,
     "",
     "Annuller kopiering: Ctrl+Z",
     {"edit-undo"},
     FileIcon,
     {Ctrl | Qt::Key_Z},
     false},
    {&TwinformUi::Cut,
     "Klip",
     "Klipper til sletning efter Sæt ind: Ctrl+X",
     {"edit-cut"},
     FileIcon,
     {Ctrl | Qt::Key_X},
     false},
    {&TwinformUi::Copy,
     "Kopier",
     "Indsæt i kopieringslisten: Ctrl+C eller Insert",
     {"edit-copy"},
     FileIcon,
     {Ctrl | Qt::Key_C, Qt::Key_Insert},
     false},
    {&TwinformUi::Paste,
     "Sæt ind",
     "Sæt ind fra kopieringslisten: Ctrl+V",
     {"edit-paste"},
     FileIcon,
     {Ctrl | Qt::Key_V},
     false},
    {&TwinformUi::DeleteToPapirkurv,
     "Slet",
     "Slet til papirkurv: Ctrl+D",
     {"user-trash", "edit-delete"},
     QStyle::SP_TrashIcon,
     {Ctrl | Qt::Key_D},
     false},
    {&TwinformUi::DeletePermanent,
     "Slet",
     "Slet permanent: Shift+Del",
     {"edit-delete-shred", "edit-delete"},
     FileIcon,
     {Qt::SHIFT | Qt::Key_Delete},
     false},
    {&TwinformUi::Rename2, "Omdøb", "Omdøb valgte: F2", {"edit-rename"}, FileIcon, {Qt::Key_F2}, true},
    {&TwinformUi::Rename,
     "Omdøb",
     "Indfør det nye navn og omdøb: Ctrl+O",
     {"edit-rename"},
     FileIcon,
     {Ctrl | Qt::Key_O},
     false},
    {&TwinformUi::RenameExt,
     "Omdøb",
     "Indfør det nye efternavn og ombøb samtlige filer også i undermapper: Ctrl+U",
     {"document-edit", "edit-rename"},
     FileIcon,
     {Ctrl | Qt::Key_U},
     false},
    {&TwinformUi::NyMappe,
     "Mappe",
     "Opret en ny mappe: Ctrl+M",
     {"folder-new"},
     QStyle::SP_FileDialogNewFolder,
     {Ctrl | Qt::Key_M},
     false},
    {&TwinformUi::skrivTekstfil,
     "Ny fil",
     "Indfør filnavn og opret en tekstfil eller vælg fra listen",
     {"document-new"},
     FileIcon,
     {},
     false},
    {&TwinformUi::Info,
     "Egenskaber",
     "Se valgte elements egenskaber: Ctrl+E",
     {"document-properties"},
     QStyle::SP_FileDialogInfoView,
     {Ctrl | Qt::Key_E},
     false},
    {&TwinformUi::aRun,
     "Kør",
     "Kør valgte fil, hvis muligt: Ctrl+K eller F9",
     {"system-run"},
     QStyle::SP_MediaPlay,
     {Ctrl | Qt::Key_K, Qt::Key_F9},
     false},
    {&TwinformUi::aRediger,
     "Rediger",
     "Rediger valgte fil om muligt: Ctrl+R",
     {"document-edit"},
     FileIcon,
     {Ctrl | Qt::Key_R},
     false},
    {&TwinformUi::aProgram,
     "Program",
     "Åben valgte program eventuelt med valgt/valgte fil/filer: Ctrl+P",
     {"application-x-executable"},
     QStyle::SP_ComputerIcon,
     {Ctrl | Qt::Key_P},
     false},
    {&TwinformUi::aOpenMappeSF,
     "",
     "Åben aktuelle mappe i Window Stifinder: Ctrl+Alt+S",
     {},
     FileIcon,
     {Ctrl | Qt::ALT | Qt::Key_S},
     false},
    {&TwinformUi::selectAlleElementer,
     "Alt",
     "Vælg alle elementer i aktive struktur 2: Ctrl+A",
     {"edit-select-all"},
     FileIcon,
     {Ctrl | Qt::Key_A},
     false},
    {&TwinformUi::deselectElementer,
     "Intet",
     "Fravælg alle elementer i aktive struktur 2: Ctrl+F",
     {"edit-select-none"},
     FileIcon,
     {Ctrl | Qt::Key_F},
     false},
    {&TwinformUi::inverterSelection,
     "Inverter",
     "Inverter valgte elementer i aktive struktur 2: Ctrl+I",
     {"edit-select-invert"},
     FileIcon,
     {Ctrl | Qt::Key_I},
     false},
    {&TwinformUi::aHTMLmusikliste,
     "HTML musikliste",
     "Skriver en hjemmeside hvorfra den valgte musik kan afspilles",
     {"audio-x-generic"},
     FileIcon,
     {},
     false},
    {&TwinformUi::aHTMLfilmliste,
     "HTML filmliste",
     "Skriver en hjemmeside hvorfra de valgte film kan afspilles",
     {"video-x-generic"},
     FileIcon,
     {},
     false},
    {&TwinformUi::aHTMLbilledliste,
     "HTML billedliste",
     "Skriver en hjemmeside hvorfra de valgte billeder kan vises",
     {"image-x-generic"},
     FileIcon,
     {},
     false},
};

// Every action shows the same text as its status tip and its tool tip.
QAction *newAction(QObject *owner, const QString &caption, const QString &hint, const QIcon &icon,
                   const QList<QKeySequence> &keys, bool enabled)
{
    auto *a = new QAction(icon, caption, owner);
    a->setStatusTip(hint);
    a->setToolTip(hint);
    a->setShortcuts(keys);
    // Shortcuts fire only while focus is inside the widget the action is added to. Two Stifinder
    // windows therefore each answer F5, Ctrl+C and the other keys for themselves alone.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    a->setEnabled(enabled);
    return a;
}

} // namespace

// Each table row becomes one action, owned by the window and added to it.
void Twinform::buildActions()
{
    for (const ActionRow &row : actionRows) {
        QList<QKeySequence> keys;
        // Take the Copy row {Ctrl+C, Insert}: it yields two key sequences. The F5 row leaves its
        // second slot as Key_unknown, so it yields one.
        for (QKeyCombination k : row.keys)
            if (k.key() != Qt::Key_unknown)
                keys << QKeySequence(k);
        // The second theme name may be null when the row lists only one. Both names are passed on
        // as they stand.
        const QIcon icon = row.icons[0] ? themeIcon({row.icons[0], row.icons[1]}, row.fallback) : QIcon();
        QAction *a =
            newAction(this, QString::fromUtf8(row.caption), QString::fromUtf8(row.hint), icon, keys, row.enabled);
        // This is the only place the table's fields are assigned.
        ui.*row.action = a;
        // Adding the action to the window is what makes its shortcut live under the
        // WidgetWithChildrenShortcut context.
        addAction(a);
    }
    ui.KunDrev->setProperty("imageIndex", 22);
    // Both Fokus actions start with image 17, the inactive picture, until one tree is made active.
    setFokusImage(ui.Fokus, 17);
    setFokusImage(ui.Fokus2, 17);

    // The templates of the "Ny fil" menu.
    const QList<std::pair<const char *, const char *>> skabeloner = {
        {"Tekstfil.txt", "Almindelig tekstfil"},
        {"RichText.rtf", "Rich Text tekstfil"},
        {"Hjemmeside.html", "Hjemmeside fil"},
        {"ASP.asp", "Active Server Page"},
        {"Includefile.inc", "Include files kan anvendes i forbindelse med asp-sider"},
        {"ASA.asa", "Active Server Application er af filtypen asp"},
        {"StyleSheet.css", "CSS bruges til at definere layoutet på dine HTML-sider"},
        {"JavaScript.js", "JavaScript er et programmeringssprog, der kan anvendes til hjemmesider"},
        {"VBscript.vbs", "VBScript er et \"script\"-sprog, der fortolkes via Microsofts Windows Script Host"},
        {"WindowsScriptFiles.wsf", "En Windows Script File er en filtype, der køres med Microsoft Windows Script Host"},
        {"Batch.bat", "En batch fil er en script fil, der kan udføre forskellige kommandoer via en dos-konsol"},
        {"PowerShell.ps1", "Windows PowerShell er en kommandolinjegrænseflade"},
    };
    // The template actions keep the list's order. They have no keys and start disabled, and unlike
    // the table's actions they are not added to the window.
    for (const auto &[navn, hint] : skabeloner)
        ui.textTemplates << newAction(this, QString::fromUtf8(navn), QString::fromUtf8(hint),
                                      themeIcon({"text-x-generic"}), {}, false);
}

// One QAction sits in several menus and in the command bar. Enabling or disabling it changes every
// place it appears at once.
void Twinform::buildMenus()
{
    // The two full popups for the folder tree and the file tree get identical contents from this
    // lambda.
    const auto fyldPopup = [this](QMenu *m) {
        m->addActions({ui.Cut, ui.Copy, ui.Paste});
        m->addSeparator();
        m->addActions({ui.DeleteToPapirkurv, ui.DeletePermanent});
        m->addSeparator();
        m->addActions({ui.Rename2, ui.Rename, ui.NyMappe});
        m->addSeparator();
        m->addAction(ui.Info);
    };
    ui.PUdirbox = new QMenu(this);
    fyldPopup(ui.PUdirbox);
    ui.PUfilbox = new QMenu(this);
    fyldPopup(ui.PUfilbox);
    // The private-folder and drive menus offer only a subset of the commands. Cut, delete and
    // rename never appear on them.
    ui.PUdirPrivate = new QMenu(this);
    ui.PUdirPrivate->addActions({ui.Info, ui.NyMappe, ui.Copy, ui.Paste});
    ui.PUdirboxDrev = new QMenu(this);
    ui.PUdirboxDrev->addActions({ui.Info, ui.NyMappe, ui.Paste});
    ui.PUfilbox2 = new QMenu(this);
    ui.PUfilbox2->addAction(ui.Paste);
    ui.PUfilbox2->addSeparator();
    ui.PUfilbox2->addAction(ui.NyMappe);
    // The two drive menus stay empty here. They are filled when they open, in connectActions.
    ui.PUdrev1 = new QMenu(this);
    ui.PUdrev = new QMenu(this);
    ui.PUrun = new QMenu(this);
    ui.PUrun->addActions({ui.aRun, ui.aProgram, ui.aRediger});
    ui.PUselect = new QMenu(this);
    ui.PUselect->addActions({ui.selectAlleElementer, ui.deselectElementer, ui.inverterSelection});
    ui.PUlister = new QMenu(this);
    ui.PUlister->addActions({ui.aHTMLmusikliste, ui.aHTMLfilmliste, ui.aHTMLbilledliste});
    ui.PopTekst = new QMenu(this);
    ui.PopTekst->addActions(ui.textTemplates);
}

void Twinform::connectActions()
{
    // The drive menus are filled by the engine each time they open.
    connect(ui.PUdrev1, &QMenu::aboutToShow, this, [this] {
        // Opening a drive menu makes its tree the active one before the engine builds the menu.
        // Menu 1 belongs to the folder tree, and menu 2 to the file tree.
        funkX->SetAktiveStruktur(1);
        funkX->makeDrevMenu(ui.PUdrev1);
    });
    connect(ui.PUdrev, &QMenu::aboutToShow, this, [this] {
        funkX->SetAktiveStruktur(2);
        funkX->makeDrevMenu(ui.PUdrev);
    });

    connect(ui.Fokus, &QAction::triggered, this, &Twinform::FokusExecute);
    connect(ui.Fokus2, &QAction::triggered, this, &Twinform::Fokus2Execute);
    connect(ui.KunDrev, &QAction::triggered, this, [this] {
        // The scope lives for the whole lambda body and ends at its closing brace, after
        // DirectoryChange.
        const CommandScope busy(this);
        funkX->SetAktiveStruktur(1);
        funkX->makeStruktur1();
        DirectoryChange(false);
    });
    connect(ui.aMedtagPrivat, &QAction::triggered, this, &Twinform::aMedtagPrivatExecute);
    connect(ui.aTopPanel, &QAction::triggered, this, [this] {
        // isHidden is read before the change, so the call flips the panel. The stored setting is
        // then read back from the new state.
        ui.toppanel->setVisible(ui.toppanel->isHidden());
        m_settings->setVistoppanel(!ui.toppanel->isHidden());
    });
    connect(ui.gemStruk, &QAction::triggered, this, &Twinform::gemStrukExecute);
    connect(ui.hentStruk, &QAction::triggered, this, &Twinform::hentStrukExecute);
    connect(ui.OpdaterStruktur, &QAction::triggered, this, &Twinform::OpdaterStrukturExecute);
    connect(ui.opdater2, &QAction::triggered, this, &Twinform::opdater2Execute);
    connect(ui.UdfoldStruktur, &QAction::triggered, this, [this] { ui.MappeStruktur->expandAll(); });
    connect(ui.SammenfoldStruktur, &QAction::triggered, this, [this] { ui.MappeStruktur->collapseAll(); });
    connect(ui.UdfoldValgte, &QAction::triggered, this, [this] {
        const CommandScope busy(this);
        // In the file tree, the path tabs are rebuilt only if a node was really opened. In the
        // folder tree, the selected folder is expanded and the tabs are kept.
        if (funkX->AktiveStruktur() == 2) {
            if (funkX->openSelectedFileNode())
                DirectoryChange(true);
        } else {
            funkX->expandSelectedFolder();
            DirectoryChange(false);
        }
    });
    connect(ui.aMappeRegu, &QAction::triggered, this, [this] {
        const CommandScope busy(this);
        // The folder tree is made active and shown at the file tree's folder. This brings the left
        // tree into line with the right one.
        funkX->SetAktiveStruktur(1);
        funkX->showPathInFolderTree(funkX->FilMappe());
        DirectoryChange(false);
    });
    // Copy and Cut share one method. Only the klip flag separates them.
    connect(ui.Copy, &QAction::triggered, this, [this] { CopyExecute(false); });
    connect(ui.Cut, &QAction::triggered, this, [this] { CopyExecute(true); });
    connect(ui.Paste, &QAction::triggered, this, &Twinform::PasteExecute);
    connect(ui.AnnullerKopiering, &QAction::triggered, this, [this] { m_copyLists->sletBeggeLister(); });
    // The rules also depend on the copy lists and the main window's options, which other
    // windows change: they are evaluated when idle, here every quarter second.
    auto *kopiUr = new QTimer(this);
    // 250 ms means the enabling rules run four times a second. The timer is parented to the
    // window, so it stops when the window is deleted.
    kopiUr->setInterval(250);
    connect(kopiUr, &QTimer::timeout, this, &Twinform::opdaterKopiHandlinger);
    kopiUr->start();
    // This runs last, once every action and menu it may connect to exists.
    connectCommands();
}

// A default action makes the button follow that action's text, icon and enabled state. With a
// menu, MenuButtonPopup gives a split button. The button has no parent until a layout or toolbar
// takes it.
static QToolButton *toolButton(QAction *action, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
                               QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup)
{
    auto *b = new QToolButton;
    b->setDefaultAction(action);
    b->setToolButtonStyle(style);
    b->setAutoRaise(true);
    if (menu) {
        b->setMenu(menu);
        b->setPopupMode(mode);
    }
    return b;
}

// A button that only opens its menu (a split button with no action of its own).
static QToolButton *menuButton(const QString &caption, const QString &hint, const QIcon &icon, QMenu *menu,
                               Qt::ToolButtonStyle style)
{
    // With InstantPopup, any click opens the menu. There is no default action, so the button's
    // enabled state is tied to no action.
    auto *b = new QToolButton;
    b->setText(caption);
    b->setIcon(icon);
    b->setToolTip(hint);
    b->setStatusTip(hint);
    b->setToolButtonStyle(style);
    b->setAutoRaise(true);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    return b;
}

void Twinform::buildControls()
{
    // 632 pixels is the minimum width of the whole window.
    setMinimumWidth(632);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(2);

    // 1. The command bar.
    ui.toppanel = new QToolBar(this);
    ui.toppanel->setObjectName(QStringLiteral("toppanel"));
    ui.toppanel->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ui.toppanel->setIconSize(QSize(24, 24));
    ui.toppanel->addAction(ui.AnnullerKopiering);
    ui.toppanel->addSeparator();
    ui.toppanel->addActions({ui.Cut, ui.Copy, ui.Paste});
    ui.toppanel->addSeparator();
    ui.toppanel->addActions({ui.DeleteToPapirkurv, ui.DeletePermanent});
    ui.toppanel->addSeparator();
    ui.toppanel->addActions({ui.Rename2, ui.Rename, ui.RenameExt});
    ui.toppanel->addSeparator();
    ui.toppanel->addAction(ui.NyMappe);
    // The main part of this split button runs skrivTekstfil, and its arrow opens the template
    // menu.
    ui.toppanel->addWidget(toolButton(ui.skrivTekstfil, Qt::ToolButtonTextUnderIcon, ui.PopTekst));
    ui.toppanel->addSeparator();
    ui.toppanel->addAction(ui.Info);
    m_layout->addWidget(ui.toppanel);

    // 2. The path bar.
    ui.PanelTop = new QWidget(this);
    auto *sti = new QHBoxLayout(ui.PanelTop);
    sti->setContentsMargins(0, 0, 0, 0);
    sti->setSpacing(2);
    // The back and forward buttons appear only for the actions the main window supplied. Null
    // entries are skipped.
    for (QAction *a : {m_barActions.navTilbage, m_barActions.navFrem})
        if (a)
            sti->addWidget(toolButton(a, Qt::ToolButtonIconOnly));
    ui.stibox = new PathTabBar(ui.PanelTop);
    ui.stibox->setObjectName(QStringLiteral("stibox"));
    // Stretch 1 gives the tab bar all spare width in the path bar.
    sti->addWidget(ui.stibox, 1);
    ui.strukturGemButton = toolButton(ui.gemStruk, Qt::ToolButtonIconOnly);
    ui.StrukturHentButton = toolButton(ui.hentStruk, Qt::ToolButtonIconOnly);
    sti->addWidget(ui.strukturGemButton);
    sti->addWidget(ui.StrukturHentButton);
    // The favourite-folder button exists only when the main window passed that action.
    if (QAction *fav = m_barActions.aInsertFavoritmappe)
        sti->addWidget(toolButton(fav, Qt::ToolButtonIconOnly));
    ui.topbogsKnap = toolButton(ui.aTopPanel, Qt::ToolButtonIconOnly);
    sti->addWidget(ui.topbogsKnap);
    m_layout->addWidget(ui.PanelTop);

    // 3. The two trees.
    ui.Splitter1 = new QSplitter(Qt::Horizontal, this);
    // Neither tree can be dragged down to zero width. The folder tree also keeps at least 270
    // pixels.
    ui.Splitter1->setChildrenCollapsible(false);
    ui.MappeStruktur = new StrukturView(ui.Splitter1);
    ui.MappeStruktur->setObjectName(QStringLiteral("MappeStruktur"));
    ui.MappeStruktur->setMinimumWidth(270);
    ui.MappeStruktur->setIndentation(12);
    ui.MappeStruktur->setSelectionMode(QAbstractItemView::SingleSelection);
    ui.FilStruktur = new StrukturView(ui.Splitter1);
    ui.FilStruktur->setObjectName(QStringLiteral("FilStruktur"));
    // Only the file tree allows several selected elements at once, for copy, delete and the select
    // commands. The folder tree holds at most one.
    ui.FilStruktur->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The file tree is flat, with no expand markers and no expanding.
    ui.FilStruktur->setRootIsDecorated(false);
    ui.FilStruktur->setItemsExpandable(false);
    ui.FilStruktur->setIndentation(5);
    ui.Splitter1->addWidget(ui.MappeStruktur);
    ui.Splitter1->addWidget(ui.FilStruktur);
    // When the window is resized, all extra width goes to the file tree. The folder tree keeps the
    // width that setTreeWidth gave it.
    ui.Splitter1->setStretchFactor(1, 1);
    m_layout->addWidget(ui.Splitter1, 1);
    connect(ui.Splitter1, &QSplitter::splitterMoved, this, &Twinform::splitterMoved);

    // 4. The structure panels.
    ui.strukFunkPanel2 = buildLargePanel();
    ui.strukFunkPanel = buildSmallPanel();
    // Both panels are placed one under the other. They are built from the same actions, so their
    // buttons always show the same enabled states.
    m_layout->addWidget(ui.strukFunkPanel2);
    m_layout->addWidget(ui.strukFunkPanel);

    ui.Timer = new QTimer(this);
    // As a single-shot timer, each start gives exactly one timeout after one second. A restart
    // within that second postpones the rebuild instead of adding a second one.
    ui.Timer->setSingleShot(true);
    ui.Timer->setInterval(1000);
    connect(ui.Timer, &QTimer::timeout, this, &Twinform::TimerTimer);
    ui.TimerFil = new QTimer(this);
    ui.TimerFil->setSingleShot(true);
    ui.TimerFil->setInterval(1000);
    connect(ui.TimerFil, &QTimer::timeout, this, &Twinform::TimerFilTimer);

    // These connections need the trees and the tab bar just created, so they come last.
    connectTrees();
    connectPathTabs();
}

QWidget *Twinform::buildLargePanel()
{
    // The panel has two columns. The left one is kept in m_largeLeft so setTreeWidth can size it
    // to the folder tree. The right one stretches over the file tree.
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("strukFunkPanel2"));
    auto *h = new QHBoxLayout(panel);
    h->setContentsMargins(0, 0, 0, 0);
    // Each row packs its buttons to the left, with the stretch after them.
    const auto raekke = [](QVBoxLayout *v, const QList<QWidget *> &knapper) {
        auto *r = new QHBoxLayout;
        r->setSpacing(1);
        for (QWidget *k : knapper)
            r->addWidget(k);
        r->addStretch();
        v->addLayout(r);
    };
    const auto S = Qt::ToolButtonTextUnderIcon;
    m_largeLeft = new QWidget(panel);
    m_largeLeft->setObjectName(QStringLiteral("storVenstre"));
    auto *v1 = new QVBoxLayout(m_largeLeft);
    v1->setContentsMargins(0, 0, 0, 0);
    v1->setSpacing(0);
    // If the main window gave no OpretSmappe, this button uses aReloadStruktur with the structure
    // menu. That action then appears twice in the row.
    QToolButton *struk = toolButton(m_barActions.OpretSmappe ? m_barActions.OpretSmappe : ui.aReloadStruktur, S,
                                    m_barActions.PuMappeStruk);
    raekke(v1, {toolButton(ui.OpdaterStruktur, S), toolButton(ui.KunDrev, S, ui.PUdrev1), struk,
                toolButton(ui.aReloadStruktur, S), toolButton(ui.SammenfoldStruktur, S)});
    QList<QWidget *> nedre = {toolButton(ui.Fokus, S), toolButton(ui.aMedtagPrivat, S)};
    // The picture-gallery button appears only when supplied. It sits in the lower row between
    // Privat and Fold ud.
    if (m_barActions.aBilledGal)
        nedre << toolButton(m_barActions.aBilledGal, S);
    nedre << toolButton(ui.UdfoldValgte, S) << toolButton(ui.UdfoldStruktur, S);
    raekke(v1, nedre);
    h->addWidget(m_largeLeft);

    auto *hoejre = new QWidget(panel);
    auto *v2 = new QVBoxLayout(hoejre);
    v2->setContentsMargins(0, 0, 0, 0);
    v2->setSpacing(0);
    // This button has no action of its own. It only opens the file tree's drive menu, PUdrev.
    QToolButton *drev = menuButton(QStringLiteral("Drev"), QStringLiteral("Vælg drev til visning i struktur 2"),
                                   themeIcon({"drive-harddisk"}, QStyle::SP_DriveHDIcon), ui.PUdrev, S);
    raekke(v2, {toolButton(ui.opdater2, S), drev, toolButton(ui.aMappeRegu, S), toolButton(ui.aRun, S),
                toolButton(ui.selectAlleElementer, S), toolButton(ui.deselectElementer, S)});
    QToolButton *opret =
        menuButton(QStringLiteral("Opret"), QStringLiteral("Oppret lister med film, musik og billeder"),
                   themeIcon({"media-playlist-append", "list-add"}), ui.PUlister, S);
    raekke(v2, {toolButton(ui.Fokus2, S), opret, toolButton(ui.aProgram, S), toolButton(ui.aRediger, S),
                toolButton(ui.inverterSelection, S)});
    h->addWidget(hoejre, 1);
    return panel;
}

// The compact panel puts every command in one row of icon-only buttons. The folder tree's part is
// kept in m_smallLeft for setTreeWidth.
QWidget *Twinform::buildSmallPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("strukFunkPanel"));
    auto *h = new QHBoxLayout(panel);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    const auto I = Qt::ToolButtonIconOnly;
    m_smallLeft = new QWidget(panel);
    m_smallLeft->setObjectName(QStringLiteral("lilleVenstre"));
    auto *v = new QHBoxLayout(m_smallLeft);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    // An empty caption leaves this button showing only its icon.
    QToolButton *struk =
        menuButton(QString(), QStringLiteral("Dropdown menu: Hjemmelavede strukturer"),
                   themeIcon({"folder-new"}, QStyle::SP_FileDialogNewFolder), m_barActions.PuMappeStruk, I);
    for (QWidget *w : QList<QWidget *>{toolButton(ui.Fokus, I), toolButton(ui.OpdaterStruktur, I),
                                       toolButton(ui.KunDrev, I, ui.PUdrev1), struk, toolButton(ui.aReloadStruktur, I),
                                       toolButton(ui.aMedtagPrivat, I), toolButton(ui.UdfoldValgte, I),
                                       toolButton(ui.UdfoldStruktur, I), toolButton(ui.SammenfoldStruktur, I)})
        v->addWidget(w);
    v->addStretch();
    h->addWidget(m_smallLeft);

    auto *hoejre = new QHBoxLayout;
    hoejre->setSpacing(1);
    QToolButton *drev = menuButton(QString(), QStringLiteral("Vælg drev til visning i struktur 2"),
                                   themeIcon({"drive-harddisk"}, QStyle::SP_DriveHDIcon), ui.PUdrev, I);
    // Button15a is a split button. A click calls Button15aClick, and the arrow opens the select
    // menu. Its enabled state follows no action.
    auto *button15a = new QToolButton;
    button15a->setObjectName(QStringLiteral("Button15a"));
    button15a->setIcon(themeIcon({"edit-select-all"}));
    button15a->setToolTip(QStringLiteral("Vælg eller fravælg elementer i struktur 2"));
    button15a->setStatusTip(button15a->toolTip());
    button15a->setMenu(ui.PUselect);
    button15a->setPopupMode(QToolButton::MenuButtonPopup);
    button15a->setAutoRaise(true);
    connect(button15a, &QToolButton::clicked, this, &Twinform::Button15aClick);
    // Button37 works the same way: a click calls Button37Click, and the arrow opens the list menu.
    auto *button37 = new QToolButton;
    button37->setObjectName(QStringLiteral("Button37"));
    button37->setIcon(themeIcon({"media-playlist-append", "list-add"}));
    button37->setToolTip(QStringLiteral("Film, Musik og Billeder"));
    button37->setStatusTip(button37->toolTip());
    button37->setMenu(ui.PUlister);
    button37->setPopupMode(QToolButton::MenuButtonPopup);
    button37->setAutoRaise(true);
    connect(button37, &QToolButton::clicked, this, &Twinform::Button37Click);
    QList<QWidget *> knapper = {toolButton(ui.Fokus2, I),
                                toolButton(ui.opdater2, I),
                                drev,
                                toolButton(ui.aMappeRegu, I),
                                button15a,
                                button37,
                                toolButton(ui.aRun, I, ui.PUrun)};
    // When supplied, the picture-gallery button is the last in the right row.
    if (m_barActions.aBilledGal)
        knapper << toolButton(m_barActions.aBilledGal, I);
    for (QWidget *w : knapper)
        hoejre->addWidget(w);
    hoejre->addStretch();
    // The right row takes all width left after m_smallLeft.
    h->addLayout(hoejre, 1);
    return panel;
}

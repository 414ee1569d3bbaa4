// Building the explorer window: its actions from one table, its menus and its controls.
#include "win.h"

#include "commandscope.h"
#include "themeicon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

Twinform::Twinform(ExplorerHost *host, QWidget *parent) : ChildWindow(parent), m_host(host)
{
    setAttribute(Qt::WA_DeleteOnClose);
    FormCreate();
}

Twinform::~Twinform()
{
    // The engine goes before the trees and menus it works on.
    delete funkX;
}

void Twinform::FormCreate()
{
    opstart = true;
    // The engine lives as long as the window, so nothing the window runs has to ask for it.
    funkX = new THandlinger(this);
    optGemHentName = m_host->OptMappe() + QStringLiteral("\\gemHent.txt");
    OptFilnavn = m_host->OptMappe() + QStringLiteral("\\winOpt.txt");
    buildActions();
    buildMenus();
    connectActions();
    buildControls();

    setFontSize();
    MappeStruktur->setLinjer(m_host->CheckStrukturLinjer());
    setWindowTitle(QString::number(m_host->NewCount()) + QStringLiteral(". Stifinder"));
    setWindowIcon(themeIcon({"system-file-manager", "folder"}, QStyle::SP_DirIcon));

    funkX->SetStruktur1(MappeStruktur);
    funkX->SetStruktur2(FilStruktur);
    funkX->SetLastStruktur(m_host->OptMappe() + QStringLiteral("\\LastStruktur.txt"));
    funkX->SetonDirectoryChange([this](bool makeSti) { DirectoryChange(makeSti); });
    funkX->SetMappeList(m_host->kopiMappeList());
    funkX->SetFilList(m_host->kopiFilList());
    funkX->SetMedtagPrivat(m_host->medtagPrivatCheck());
    funkX->SetPrivatTop(m_host->placerPrivatCheck());
    funkX->SetMappePu1(PUdirbox);
    funkX->SetMappePu2(PUdirPrivate);
    funkX->SetMappePu3(PUdirboxDrev);
    funkX->SetFilPu1(PUfilbox2);
    funkX->SetFilPu2(PUfilbox);
    funkX->SetBrugernavn(m_host->Abrugernavn());

    saetStrukturBredde(m_host->strukturWidth());
    toppanel->setVisible(m_host->Vistoppanel());

    hentOpt(OptFilnavn);

    setRedskabslinje();
    m_host->setFokusEnabled(true);

    if (m_host->NewCount() == 1 || !m_host->sfOpstartsCheck())
        LoadStrukturer();
    else
        LoadUdenBetingelser();

    setAcceptDrops(true);
    opdaterHandlinger();
}

namespace {

// The window's actions: caption, hint (status tip and tool tip), picture, keys and whether
// the action is on before the window's first activation, when the enabling rules take over.
struct ActionRow
{
    QAction *Twinform::*action;
    const char *caption;
    const char *hint;
    std::array<const char *, 2> icons; // theme names, the first the theme has; none: no picture
    QStyle::StandardPixmap fallback;
    std::array<QKeyCombination, 2> keys;
    bool enabled;
};

constexpr auto FileIcon = QStyle::SP_FileIcon;
constexpr auto Ctrl = Qt::CTRL;

const ActionRow actionRows[] = {
    // The window's own.
    {&Twinform::Fokus, "Struktur 1", "Angiver aktive struktur", {}, FileIcon, {}, true},
    {&Twinform::Fokus2, "Struktur 2", "Angiver aktive struktur", {}, FileIcon, {}, true},
    {&Twinform::KunDrev, "Drev", "Vis eksisterende drev", {"drive-harddisk"}, QStyle::SP_DriveHDIcon, {}, true},
    {&Twinform::aMedtagPrivat, "Privat", "Medtag eller fjern privatmapper", {"user-home", "folder-home"}, QStyle::SP_DirHomeIcon, {}, true},
    {&Twinform::aTopPanel, "", "Vis eller skjul toppanelet: F7", {"view-choose", "window"}, QStyle::SP_TitleBarShadeButton, {Qt::Key_F7}, true},
    {&Twinform::gemStruk, "", "Gem nuværende strukturer", {"document-save"}, QStyle::SP_DialogSaveButton, {}, true},
    {&Twinform::hentStruk, "", "Hent gemte strukturer", {"document-open"}, QStyle::SP_DialogOpenButton, {}, true},
    {&Twinform::OpdaterStruktur, "Opdater", "Opdater strukturen: F5", {"view-refresh"}, QStyle::SP_BrowserReload, {Qt::Key_F5}, true},
    {&Twinform::opdater2, "Opdater", "Opdater strukturen: F6", {"view-refresh"}, QStyle::SP_BrowserReload, {Qt::Key_F6}, true},
    {&Twinform::UdfoldStruktur, "Fold ned", "Udfold strukturen", {"go-down"}, QStyle::SP_ArrowDown, {}, true},
    {&Twinform::SammenfoldStruktur, "Fold op", "Sammenfold struktur", {"go-up"}, QStyle::SP_ArrowUp, {}, true},
    {&Twinform::UdfoldValgte, "Fold ud", "Vis/Opdater valgte mappes indhold", {"view-list-tree", "folder-open"}, QStyle::SP_DirOpenIcon, {}, true},
    {&Twinform::aMappeRegu, "Indret", "Instil mappestrukturen til aktuelle mappe", {"go-jump", "go-previous"}, QStyle::SP_ArrowLeft, {}, true},
    {&Twinform::aReloadStruktur, "Genskab", "Genskab sidste aktiverede hjemmelavede struktur: F8", {"edit-redo", "view-refresh"},
     QStyle::SP_BrowserReload, {Qt::Key_F8}, false},
    // The explorer commands.
    {&Twinform::AnnullerKopiering, "", "Annuller kopiering: Ctrl+Z", {"edit-undo"}, FileIcon, {Ctrl | Qt::Key_Z}, false},
    {&Twinform::Cut, "Klip", "Klipper til sletning efter Sæt ind: Ctrl+X", {"edit-cut"}, FileIcon, {Ctrl | Qt::Key_X}, false},
    {&Twinform::Copy, "Kopier", "Indsæt i kopieringslisten: Ctrl+C eller Insert", {"edit-copy"}, FileIcon, {Ctrl | Qt::Key_C, Qt::Key_Insert}, false},
    {&Twinform::Paste, "Sæt ind", "Sæt ind fra kopieringslisten: Ctrl+V", {"edit-paste"}, FileIcon, {Ctrl | Qt::Key_V}, false},
    {&Twinform::DeleteToPapirkurv, "Slet", "Slet til papirkurv: Ctrl+D", {"user-trash", "edit-delete"}, QStyle::SP_TrashIcon, {Ctrl | Qt::Key_D}, false},
    {&Twinform::DeletePermanent, "Slet", "Slet permanent: Shift+Del", {"edit-delete-shred", "edit-delete"}, FileIcon, {Qt::SHIFT | Qt::Key_Delete}, false},
    {&Twinform::Rename2, "Omdøb", "Omdøb valgte: F2", {"edit-rename"}, FileIcon, {Qt::Key_F2}, true},
    {&Twinform::Rename, "Omdøb", "Indfør det nye navn og omdøb: Ctrl+O", {"edit-rename"}, FileIcon, {Ctrl | Qt::Key_O}, false},
    {&Twinform::RenameExt, "Omdøb", "Indfør det nye efternavn og ombøb samtlige filer også i undermapper: Ctrl+U", {"document-edit", "edit-rename"},
     FileIcon, {Ctrl | Qt::Key_U}, false},
    {&Twinform::NyMappe, "Mappe", "Opret en ny mappe: Ctrl+M", {"folder-new"}, QStyle::SP_FileDialogNewFolder, {Ctrl | Qt::Key_M}, false},
    {&Twinform::skrivTekstfil, "Ny fil", "Indfør filnavn og opret en tekstfil eller vælg fra listen", {"document-new"}, FileIcon, {}, false},
    {&Twinform::Info, "Egenskaber", "Se valgte elements egenskaber: Ctrl+E", {"document-properties"}, QStyle::SP_FileDialogInfoView, {Ctrl | Qt::Key_E}, false},
    {&Twinform::aRun, "Kør", "Kør valgte fil, hvis muligt: Ctrl+K eller F9", {"system-run"}, QStyle::SP_MediaPlay, {Ctrl | Qt::Key_K, Qt::Key_F9}, false},
    {&Twinform::aRediger, "Rediger", "Rediger valgte fil om muligt: Ctrl+R", {"document-edit"}, FileIcon, {Ctrl | Qt::Key_R}, false},
    {&Twinform::aProgram, "Program", "Åben valgte program eventuelt med valgt/valgte fil/filer: Ctrl+P", {"application-x-executable"},
     QStyle::SP_ComputerIcon, {Ctrl | Qt::Key_P}, false},
    {&Twinform::aOpenMappeSF, "", "Åben aktuelle mappe i Window Stifinder: Ctrl+Alt+S", {}, FileIcon, {Ctrl | Qt::ALT | Qt::Key_S}, false},
    {&Twinform::selectAlleElementer, "Alt", "Vælg alle elementer i aktive struktur 2: Ctrl+A", {"edit-select-all"}, FileIcon, {Ctrl | Qt::Key_A}, false},
    {&Twinform::deselectElementer, "Intet", "Fravælg alle elementer i aktive struktur 2: Ctrl+F", {"edit-select-none"}, FileIcon, {Ctrl | Qt::Key_F}, false},
    {&Twinform::inverterSelection, "Inverter", "Inverter valgte elementer i aktive struktur 2: Ctrl+I", {"edit-select-invert"}, FileIcon, {Ctrl | Qt::Key_I}, false},
    {&Twinform::aHTMLmusikliste, "HTML musikliste", "Skriver en hjemmeside hvorfra den valgte musik kan afspilles", {"audio-x-generic"}, FileIcon, {}, false},
    {&Twinform::aHTMLfilmliste, "HTML filmliste", "Skriver en hjemmeside hvorfra de valgte film kan afspilles", {"video-x-generic"}, FileIcon, {}, false},
    {&Twinform::aHTMLbilledliste, "HTML billedliste", "Skriver en hjemmeside hvorfra de valgte billeder kan vises", {"image-x-generic"}, FileIcon, {}, false},
};

QAction *newAction(QObject *owner, const QString &caption, const QString &hint, const QIcon &icon, const QList<QKeySequence> &keys,
                   bool enabled)
{
    auto *a = new QAction(icon, caption, owner);
    a->setStatusTip(hint);
    a->setToolTip(hint);
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    a->setEnabled(enabled);
    return a;
}

} // namespace

void Twinform::buildActions()
{
    for (const ActionRow &row : actionRows) {
        QList<QKeySequence> keys;
        for (QKeyCombination k : row.keys)
            if (k.key() != Qt::Key_unknown)
                keys << QKeySequence(k);
        const QIcon icon = row.icons[0] ? themeIcon({row.icons[0], row.icons[1]}, row.fallback) : QIcon();
        QAction *a = newAction(this, QString::fromUtf8(row.caption), QString::fromUtf8(row.hint), icon, keys, row.enabled);
        this->*row.action = a;
        addAction(a);
    }
    KunDrev->setProperty("imageIndex", 22);
    setFokusImage(Fokus, 17);
    setFokusImage(Fokus2, 17);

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
    for (const auto &[navn, hint] : skabeloner)
        tekstSkabeloner << newAction(this, QString::fromUtf8(navn), QString::fromUtf8(hint), themeIcon({"text-x-generic"}), {}, false);
}

void Twinform::buildMenus()
{
    const auto fyldPopup = [this](QMenu *m) {
        m->addActions({Cut, Copy, Paste});
        m->addSeparator();
        m->addActions({DeleteToPapirkurv, DeletePermanent});
        m->addSeparator();
        m->addActions({Rename2, Rename, NyMappe});
        m->addSeparator();
        m->addAction(Info);
    };
    PUdirbox = new QMenu(this);
    fyldPopup(PUdirbox);
    PUfilbox = new QMenu(this);
    fyldPopup(PUfilbox);
    PUdirPrivate = new QMenu(this);
    PUdirPrivate->addActions({Info, NyMappe, Copy, Paste});
    PUdirboxDrev = new QMenu(this);
    PUdirboxDrev->addActions({Info, NyMappe, Paste});
    PUfilbox2 = new QMenu(this);
    PUfilbox2->addAction(Paste);
    PUfilbox2->addSeparator();
    PUfilbox2->addAction(NyMappe);
    PUdrev1 = new QMenu(this);
    PUdrev = new QMenu(this);
    PUrun = new QMenu(this);
    PUrun->addActions({aRun, aProgram, aRediger});
    PUselect = new QMenu(this);
    PUselect->addActions({selectAlleElementer, deselectElementer, inverterSelection});
    PUlister = new QMenu(this);
    PUlister->addActions({aHTMLmusikliste, aHTMLfilmliste, aHTMLbilledliste});
    PopTekst = new QMenu(this);
    PopTekst->addActions(tekstSkabeloner);
}

void Twinform::connectActions()
{
    // The drive menus are filled by the engine each time they open.
    connect(PUdrev1, &QMenu::aboutToShow, this, [this] {
        funkX->SetAktiveStruktur(1);
        funkX->makeDrevMenu(PUdrev1);
    });
    connect(PUdrev, &QMenu::aboutToShow, this, [this] {
        funkX->SetAktiveStruktur(2);
        funkX->makeDrevMenu(PUdrev);
    });

    connect(Fokus, &QAction::triggered, this, &Twinform::FokusExecute);
    connect(Fokus2, &QAction::triggered, this, &Twinform::Fokus2Execute);
    connect(KunDrev, &QAction::triggered, this, [this] {
        const CommandScope busy(this);
        funkX->SetAktiveStruktur(1);
        funkX->makeStruktur1();
        DirectoryChange(false);
    });
    connect(aMedtagPrivat, &QAction::triggered, this, &Twinform::aMedtagPrivatExecute);
    connect(aTopPanel, &QAction::triggered, this, [this] {
        toppanel->setVisible(toppanel->isHidden());
        m_host->setVistoppanel(!toppanel->isHidden());
    });
    connect(gemStruk, &QAction::triggered, this, &Twinform::gemStrukExecute);
    connect(hentStruk, &QAction::triggered, this, &Twinform::hentStrukExecute);
    connect(OpdaterStruktur, &QAction::triggered, this, &Twinform::OpdaterStrukturExecute);
    connect(opdater2, &QAction::triggered, this, &Twinform::opdater2Execute);
    connect(UdfoldStruktur, &QAction::triggered, this, [this] { MappeStruktur->expandAll(); });
    connect(SammenfoldStruktur, &QAction::triggered, this, [this] { MappeStruktur->collapseAll(); });
    connect(UdfoldValgte, &QAction::triggered, this, [this] {
        const CommandScope busy(this);
        if (funkX->AktiveStruktur() == 2) {
            if (funkX->udfoldFilDirectory())
                DirectoryChange(true);
        } else {
            funkX->udfoldDirectory();
            DirectoryChange(false);
        }
    });
    connect(aMappeRegu, &QAction::triggered, this, [this] {
        const CommandScope busy(this);
        funkX->SetAktiveStruktur(1);
        funkX->udfoldStruktur1(funkX->FilMappe(), true);
        DirectoryChange(false);
    });
    connect(Copy, &QAction::triggered, this, [this] { CopyExecute(false); });
    connect(Cut, &QAction::triggered, this, [this] { CopyExecute(true); });
    connect(Paste, &QAction::triggered, this, &Twinform::PasteExecute);
    connect(AnnullerKopiering, &QAction::triggered, this, [this] { m_host->sletBeggeLister(); });
    // The rules also depend on the copy lists and the main window's options, which other
    // windows change: they are evaluated when idle, here every quarter second.
    auto *kopiUr = new QTimer(this);
    kopiUr->setInterval(250);
    connect(kopiUr, &QTimer::timeout, this, &Twinform::opdaterKopiHandlinger);
    kopiUr->start();
    connectCommands();
}

static QToolButton *knap(QAction *action, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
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
static QToolButton *menuKnap(const QString &caption, const QString &hint, const QIcon &icon, QMenu *menu,
                      Qt::ToolButtonStyle style)
{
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
    setMinimumWidth(632);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(2);

    // 1. The command bar.
    toppanel = new QToolBar(this);
    toppanel->setObjectName(QStringLiteral("toppanel"));
    toppanel->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toppanel->setIconSize(QSize(24, 24));
    toppanel->addAction(AnnullerKopiering);
    toppanel->addSeparator();
    toppanel->addActions({Cut, Copy, Paste});
    toppanel->addSeparator();
    toppanel->addActions({DeleteToPapirkurv, DeletePermanent});
    toppanel->addSeparator();
    toppanel->addActions({Rename2, Rename, RenameExt});
    toppanel->addSeparator();
    toppanel->addAction(NyMappe);
    toppanel->addWidget(knap(skrivTekstfil, Qt::ToolButtonTextUnderIcon, PopTekst));
    toppanel->addSeparator();
    toppanel->addAction(Info);
    m_layout->addWidget(toppanel);

    // 2. The path bar.
    PanelTop = new QWidget(this);
    auto *sti = new QHBoxLayout(PanelTop);
    sti->setContentsMargins(0, 0, 0, 0);
    sti->setSpacing(2);
    for (QAction *a : {m_host->navTilbage(), m_host->navFrem()})
        if (a)
            sti->addWidget(knap(a, Qt::ToolButtonIconOnly));
    stibox = new StiFaneBar(PanelTop);
    stibox->setObjectName(QStringLiteral("stibox"));
    sti->addWidget(stibox, 1);
    strukturGemButton = knap(gemStruk, Qt::ToolButtonIconOnly);
    StrukturHentButton = knap(hentStruk, Qt::ToolButtonIconOnly);
    sti->addWidget(strukturGemButton);
    sti->addWidget(StrukturHentButton);
    if (QAction *fav = m_host->aInsertFavoritmappe())
        sti->addWidget(knap(fav, Qt::ToolButtonIconOnly));
    topbogsKnap = knap(aTopPanel, Qt::ToolButtonIconOnly);
    sti->addWidget(topbogsKnap);
    m_layout->addWidget(PanelTop);

    // 3. The two trees.
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setChildrenCollapsible(false);
    MappeStruktur = new StrukturView(Splitter1);
    MappeStruktur->setObjectName(QStringLiteral("MappeStruktur"));
    MappeStruktur->setMinimumWidth(270);
    MappeStruktur->setIndentation(12);
    MappeStruktur->setSelectionMode(QAbstractItemView::SingleSelection);
    FilStruktur = new StrukturView(Splitter1);
    FilStruktur->setObjectName(QStringLiteral("FilStruktur"));
    FilStruktur->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FilStruktur->setRootIsDecorated(false);
    FilStruktur->setItemsExpandable(false);
    FilStruktur->setIndentation(5);
    Splitter1->addWidget(MappeStruktur);
    Splitter1->addWidget(FilStruktur);
    Splitter1->setStretchFactor(1, 1);
    m_layout->addWidget(Splitter1, 1);
    connect(Splitter1, &QSplitter::splitterMoved, this, &Twinform::splitterFlyttet);

    // 4. The structure panels.
    strukFunkPanel2 = buildLargePanel();
    strukFunkPanel = buildSmallPanel();
    m_layout->addWidget(strukFunkPanel2);
    m_layout->addWidget(strukFunkPanel);

    Timer = new QTimer(this);
    Timer->setSingleShot(true);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &Twinform::TimerTimer);
    TimerFil = new QTimer(this);
    TimerFil->setSingleShot(true);
    TimerFil->setInterval(1000);
    connect(TimerFil, &QTimer::timeout, this, &Twinform::TimerFilTimer);

    connectTrees();
    connectPathTabs();
}

QWidget *Twinform::buildLargePanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("strukFunkPanel2"));
    auto *h = new QHBoxLayout(panel);
    h->setContentsMargins(0, 0, 0, 0);
    const auto raekke = [](QVBoxLayout *v, const QList<QWidget *> &knapper) {
        auto *r = new QHBoxLayout;
        r->setSpacing(1);
        for (QWidget *k : knapper)
            r->addWidget(k);
        r->addStretch();
        v->addLayout(r);
    };
    const auto S = Qt::ToolButtonTextUnderIcon;
    m_storVenstre = new QWidget(panel);
    m_storVenstre->setObjectName(QStringLiteral("storVenstre"));
    auto *v1 = new QVBoxLayout(m_storVenstre);
    v1->setContentsMargins(0, 0, 0, 0);
    v1->setSpacing(0);
    QToolButton *struk = knap(m_host->OpretSmappe() ? m_host->OpretSmappe() : aReloadStruktur, S, m_host->PuMappeStruk());
    raekke(v1, {knap(OpdaterStruktur, S), knap(KunDrev, S, PUdrev1), struk, knap(aReloadStruktur, S), knap(SammenfoldStruktur, S)});
    QList<QWidget *> nedre = {knap(Fokus, S), knap(aMedtagPrivat, S)};
    if (m_host->aBilledGal())
        nedre << knap(m_host->aBilledGal(), S);
    nedre << knap(UdfoldValgte, S) << knap(UdfoldStruktur, S);
    raekke(v1, nedre);
    h->addWidget(m_storVenstre);

    auto *hoejre = new QWidget(panel);
    auto *v2 = new QVBoxLayout(hoejre);
    v2->setContentsMargins(0, 0, 0, 0);
    v2->setSpacing(0);
    QToolButton *drev = menuKnap(QStringLiteral("Drev"), QStringLiteral("Vælg drev til visning i struktur 2"),
                                 themeIcon({"drive-harddisk"}, QStyle::SP_DriveHDIcon), PUdrev, S);
    raekke(v2, {knap(opdater2, S), drev, knap(aMappeRegu, S), knap(aRun, S), knap(selectAlleElementer, S), knap(deselectElementer, S)});
    QToolButton *opret = menuKnap(QStringLiteral("Opret"), QStringLiteral("Oppret lister med film, musik og billeder"),
                                  themeIcon({"media-playlist-append", "list-add"}), PUlister, S);
    raekke(v2, {knap(Fokus2, S), opret, knap(aProgram, S), knap(aRediger, S), knap(inverterSelection, S)});
    h->addWidget(hoejre, 1);
    return panel;
}

QWidget *Twinform::buildSmallPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("strukFunkPanel"));
    auto *h = new QHBoxLayout(panel);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    const auto I = Qt::ToolButtonIconOnly;
    m_lilleVenstre = new QWidget(panel);
    m_lilleVenstre->setObjectName(QStringLiteral("lilleVenstre"));
    auto *v = new QHBoxLayout(m_lilleVenstre);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    QToolButton *struk = menuKnap(QString(), QStringLiteral("Dropdown menu: Hjemmelavede strukturer"),
                                  themeIcon({"folder-new"}, QStyle::SP_FileDialogNewFolder), m_host->PuMappeStruk(), I);
    for (QWidget *w : QList<QWidget *>{knap(Fokus, I), knap(OpdaterStruktur, I), knap(KunDrev, I, PUdrev1), struk, knap(aReloadStruktur, I),
                                       knap(aMedtagPrivat, I), knap(UdfoldValgte, I), knap(UdfoldStruktur, I), knap(SammenfoldStruktur, I)})
        v->addWidget(w);
    v->addStretch();
    h->addWidget(m_lilleVenstre);

    auto *hoejre = new QHBoxLayout;
    hoejre->setSpacing(1);
    QToolButton *drev = menuKnap(QString(), QStringLiteral("Vælg drev til visning i struktur 2"),
                                 themeIcon({"drive-harddisk"}, QStyle::SP_DriveHDIcon), PUdrev, I);
    auto *button15a = new QToolButton;
    button15a->setObjectName(QStringLiteral("Button15a"));
    button15a->setIcon(themeIcon({"edit-select-all"}));
    button15a->setToolTip(QStringLiteral("Vælg eller fravælg elementer i struktur 2"));
    button15a->setStatusTip(button15a->toolTip());
    button15a->setMenu(PUselect);
    button15a->setPopupMode(QToolButton::MenuButtonPopup);
    button15a->setAutoRaise(true);
    connect(button15a, &QToolButton::clicked, this, &Twinform::Button15aClick);
    auto *button37 = new QToolButton;
    button37->setObjectName(QStringLiteral("Button37"));
    button37->setIcon(themeIcon({"media-playlist-append", "list-add"}));
    button37->setToolTip(QStringLiteral("Film, Musik og Billeder"));
    button37->setStatusTip(button37->toolTip());
    button37->setMenu(PUlister);
    button37->setPopupMode(QToolButton::MenuButtonPopup);
    button37->setAutoRaise(true);
    connect(button37, &QToolButton::clicked, this, &Twinform::Button37Click);
    QList<QWidget *> knapper = {knap(Fokus2, I), knap(opdater2, I), drev, knap(aMappeRegu, I), button15a, button37, knap(aRun, I, PUrun)};
    if (m_host->aBilledGal())
        knapper << knap(m_host->aBilledGal(), I);
    for (QWidget *w : knapper)
        hoejre->addWidget(w);
    hoejre->addStretch();
    h->addLayout(hoejre, 1);
    return panel;
}

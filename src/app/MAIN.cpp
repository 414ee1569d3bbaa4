/*
 * Builds and runs the main window: actions with application-wide shortcuts, a frame with a tab
 * strip, left and right panels around an MDI area, a path bar and a three-part status bar. The
 * constructor creates the actions, builds the frame, connects the pages, and then FormCreate lays
 * out the user's folders and loads the settings. Lists, captions and the first explorer are loaded
 * only on the first show, through FormShow. A timer re-evaluates which actions are enabled. A
 * close is put off while a search runs, notes are unsaved or a command is still going. FormClose
 * saves state at most once, guarded by m_closed.
 */
#include "MAIN.h"
#include "calendarlink.h"
#include "favoritespage.h"
#include "findpage.h"
#include "gallerylink.h"
#include "historypage.h"
#include "holidayspage.h"
#include "homestructures.h"
#include "mainexplorerhost.h"
#include "notespage.h"
#include "programslink.h"
#include "programspage.h"
#include "quickaccesspage.h"
#include "shelllinks.h"
#include "slotspage.h"
#include "trashlink.h"

#include "lists/MenuFiler.h"

#include "dialogs/infUnit.h"
#include "explorer/commandscope.h"
#include "lists/Kopilisterne.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/winpath.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Every action gets an application-wide shortcut context, and its hint serves as both status tip
// and tooltip; the object name matches the member it is stored in.
QAction *makeAction(QObject *owner, const char *name, const QString &caption, const QString &hint,
                    const QList<QKeySequence> &keys = {})
{
    auto *a = new QAction(caption, owner);
    a->setObjectName(QString::fromLatin1(name));
    a->setStatusTip(hint);
    a->setToolTip(hint);
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::ApplicationShortcut);
    return a;
}

} // namespace

Tmainform::Tmainform(platform::Launcher &launcher, QWidget *parent) : QMainWindow(parent), m_launcher(launcher)
{
    // s_instance points at this window from the start of construction; the destructor clears it
    // only if it still points here.
    s_instance = this;
    // Order matters: buildFrame gives the actions to its buttons as default actions, so the
    // actions must exist first, and FormCreate runs only once the frame is built.
    createActions();
    buildFrame();
    connectHelp();
    connectOptionHandlers();
    connectExplorers();
    FormCreate();
    // Enabling rules are evaluated when the program is idle, as the actions expect.
    m_idle = new QTimer(this);
    m_idle->setInterval(200);
    // updateActions also calls every page's own updateActions, so they follow this same timer.
    connect(m_idle, &QTimer::timeout, this, &Tmainform::updateActions);
    m_idle->start();
}

Tmainform::~Tmainform()
{
    // FormClose runs here only if closeEvent has not already run it and the start succeeded; after
    // a start error nothing was loaded, so nothing is saved.
    if (!m_closed && m_startError.isEmpty())
        FormClose();
    // Explorers talk to their host while they go; they must go before it does.
    qDeleteAll(m_mdi->subWindowList());
    if (s_instance == this)
        s_instance = nullptr;
}

// The call is qualified to reach the free function; an unqualified call would call this member
// again.
QString Tmainform::getBrugernavn() const { return ::getBrugernavn(); }

void Tmainform::createActions()
{
    using K = QKeySequence;
    // Ctrl+1 to Ctrl+9 and Ctrl+0 each open one tool, and F1 also shows information.
    ui.aStifinder =
        makeAction(this, "aStifinder", "Stifinder", "Åben en ny stifinder: Ctrl+1", {K(Qt::CTRL | Qt::Key_1)});
    ui.aInfo = makeAction(this, "aInfo", "Information", "Information: Ctrl+2 eller F1",
                          {K(Qt::CTRL | Qt::Key_2), K(Qt::Key_F1)});
    ui.opretGenveje = makeAction(this, "opretGenveje", "Genveje", "Opret genveje til mapper og programmer: Ctrl+3",
                                 {K(Qt::CTRL | Qt::Key_3)});
    ui.progInsert = makeAction(this, "progInsert", "Indfør", "Indfør, rediger eller fjern program: Ctrl+4",
                               {K(Qt::CTRL | Qt::Key_4)});
    ui.OpretSmappe = makeAction(this, "OpretSmappe", "Opret", "Åben boksen til oprettelse af strukturmapper: Ctrl+5",
                                {K(Qt::CTRL | Qt::Key_5)});
    ui.winApp = makeAction(this, "winApp", "Applets", "Åben Window Applets: Ctrl+6", {K(Qt::CTRL | Qt::Key_6)});
    ui.findTekst =
        makeAction(this, "findTekst", "Søg", "Søg i tekstdokumenter i mapper: Ctrl+7", {K(Qt::CTRL | Qt::Key_7)});
    ui.aBilledGal = makeAction(this, "aBilledGal", "Billeder", "Åben Galleri til bmp, jpg samt ico billedfiler: Ctrl+8",
                               {K(Qt::CTRL | Qt::Key_8)});
    ui.visKalender = makeAction(this, "visKalender", "Kalender", "Vis kalender: Ctrl+9", {K(Qt::CTRL | Qt::Key_9)});
    ui.aWmi = makeAction(this, "aWmi", "WMI", "WMI");
    ui.aPapirkurv = makeAction(this, "aPapirkurv", "Papirkurv", "Vis, gendan eller tøm papirkurven");
    ui.aPapirkurv->setIcon(QIcon::fromTheme(QStringLiteral("user-trash"), style()->standardIcon(QStyle::SP_TrashIcon)));
    ui.aInsertGenvej = makeAction(this, "aInsertGenvej", "Opret", "Opret genvej til aktuelle element");
    ui.aFindDoc = makeAction(this, "aFindDoc", "Søg", "Søg efter tekst i tekstdokumenter");
    ui.aVisKlipbordet =
        makeAction(this, "aVisKlipbordet", "Klipbord", "Åben eller vis klipbord: Ctrl+0", {K(Qt::CTRL | Qt::Key_0)});
    ui.aVisStifinder =
        makeAction(this, "aVisStifinder", "Stifinder", "Vis eller åben en Stifinder, hvis der ikke er en inde: Ctrl+S",
                   {K(Qt::CTRL | Qt::Key_S)});
    ui.OpenElement = makeAction(this, "OpenElement", "Åben", "Åben nyt element: F10", {K(Qt::Key_F10)});
    ui.LukElementet =
        makeAction(this, "LukElementet", QString(), "Luk aktuelle element: Ctrl+L", {K(Qt::CTRL | Qt::Key_L)});
    ui.aPanelV = makeAction(this, "aPanelV", QString(), "Luk eller åben venstre panel: F3", {K(Qt::Key_F3)});
    ui.aPanelH = makeAction(this, "aPanelH", QString(), "Luk eller åben højre panel: F4", {K(Qt::Key_F4)});
    ui.aGoToSS = makeAction(this, "aGoToSS", QString(), "Skift til siden Stifinder");
    ui.aGoToSS3 = makeAction(this, "aGoToSS3", QString(), "Gå til egenskabssiden Klipbord");
    aInsertFavoritmappe =
        makeAction(this, "aInsertFavoritmappe", QString(), "Indsæt aktuelle mappe eller fil i relevante liste: Ctrl+N",
                   {K(Qt::CTRL | Qt::Key_N)});
    aInsertFavoritmappe->setIcon(QIcon::fromTheme(QStringLiteral("bookmark-new")));
    ui.LukProgram =
        makeAction(this, "LukProgram", "LukProgram", "Lukker programmet: Ctrl+Q", {K(Qt::CTRL | Qt::Key_Q)});
    // Created before its callback is set; the callback passes a folder to openMappestruktur, the
    // same call OpretSmappe makes without a folder.
    homeStructures = new HomeStructures(*this);
    connect(ui.OpretSmappe, &QAction::triggered, this, [this] { openMappestruktur(); });
    homeStructures->insertIntoStructureWindow = [this](const QString &folder) { openMappestruktur(folder); };

    ui.LukElementet->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    ui.aPanelV->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    ui.aPanelH->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    ui.OpenElement->setIcon(
        QIcon::fromTheme(QStringLiteral("document-open"), style()->standardIcon(QStyle::SP_DialogOpenButton)));

    connect(ui.LukProgram, &QAction::triggered, this, &QWidget::close);
    connect(ui.aPanelV, &QAction::triggered, this, &Tmainform::aPanelVExecute);
    connect(ui.aPanelH, &QAction::triggered, this, &Tmainform::aPanelHExecute);
    // Open shows the left panel if it is hidden and switches it to its first page.
    connect(ui.OpenElement, &QAction::triggered, this, [this] {
        if (!ui.panelV->isVisible())
            aPanelVExecute();
        ui.panelBog1->setCurrentIndex(0);
    });
    // Only the active child is closed; when no child is active nothing happens.
    connect(ui.LukElementet, &QAction::triggered, this, [this] {
        if (QMdiSubWindow *sub = m_mdi->activeSubWindow())
            sub->close();
    });
    // updateActions disables this action while page 4 is current.
    connect(ui.aGoToSS, &QAction::triggered, this, [this] { ui.panelBog1->setCurrentIndex(4); });
    // This selects page 2 of the left book and page 2 of the tool book together; updateActions
    // disables the action only while both are current.
    connect(ui.aGoToSS3, &QAction::triggered, this, [this] {
        ui.panelBog1->setCurrentIndex(2);
        ui.redskabsBog->setCurrentIndex(2);
    });
    connect(ui.aInsertGenvej, &QAction::triggered, this, &Tmainform::aInsertGenvejExecute);
    connect(ui.aFindDoc, &QAction::triggered, this, &Tmainform::aFindDocExecute);
    connect(ui.findTekst, &QAction::triggered, this, &Tmainform::findTekstExecute);
    connect(ui.aStifinder, &QAction::triggered, this, &Tmainform::makeNewStifinder);
    connect(ui.aVisStifinder, &QAction::triggered, this, &Tmainform::openStifinder);
    connect(ui.visKalender, &QAction::triggered, this, [this] { visKalenderExecute(*this); });
    connect(ui.progInsert, &QAction::triggered, this, [this] { progInsertExecute(*this); });
    connect(ui.aBilledGal, &QAction::triggered, this, [this] { showGalleryExecute(*this); });
    connect(ui.opretGenveje, &QAction::triggered, this, [this] { showShortcuts(*this); });
    connect(ui.winApp, &QAction::triggered, this, [this] { showApplets(*this); });
    connect(ui.aWmi, &QAction::triggered, this, [this] { showWmi(*this); });
    connect(ui.aPapirkurv, &QAction::triggered, this, [this] { showTrash(*this); });
    // A shortcut only fires once its action is on a widget, so each action made so far is added to
    // the window; the edit actions, created after this loop, are not among them.
    for (QAction *a : findChildren<QAction *>())
        addAction(a);
    createEditActions();
}

void Tmainform::updateActions()
{
    // Every enabling rule is recomputed from the current state on each pass, so other methods
    // never need to enable or disable these actions themselves.
    const bool hasChild = !m_mdi->subWindowList().isEmpty();
    ui.LukElementet->setEnabled(hasChild);
    // Making shortcuts needs a current element in the path bar.
    ui.opretGenveje->setEnabled(!ui.EditSti->text().isEmpty());
    ui.aGoToSS->setEnabled(ui.panelBog1->currentIndex() != 4);
    ui.aGoToSS3->setEnabled(!(ui.panelBog1->currentIndex() == 2 && ui.redskabsBog->currentIndex() == 2));
    const QWidget *child = activeChild();
    // Children are told apart by class name through inherits: Twinform for an explorer, Tlisteform
    // for a list.
    const bool explorerActive = child && child->inherits("Twinform");
    ui.aInsertGenvej->setEnabled(explorerActive);
    ui.aFindDoc->setEnabled(explorerActive);
    // Showing an explorer is offered only while none is active; inserting a shortcut and searching
    // documents only while one is.
    ui.aVisStifinder->setEnabled(!explorerActive);
    ui.aVisKlipbordet->setEnabled(!(child && child->inherits("Tlisteform")));
    const bool kanTaelles = clipboardCanBeCounted();
    // aCountClipboard and listeform may be null, so each is checked before use.
    if (ui.aCountClipboard)
        ui.aCountClipboard->setEnabled(kanTaelles);
    if (listeform)
        listeform->BeregnSize->setEnabled(kanTaelles);
    programsPage->updateActions();
    historyPage->updateActions();
    favoritesPage->updateActions();
    quickAccessPage->updateActions();
    slotsPage->updateActions();
    findPage->updateActions();
    homeStructures->updateActions();
    // Edit actions are enabled only while the focus widget is a text field.
    const bool textFocus = isTextField(QApplication::focusWidget());
    for (QAction *a : m_editActions)
        a->setEnabled(textFocus);
}

void Tmainform::buildFrame()
{
    // The start width of 1228 is also the base from which togglePanel computes the least widths.
    resize(1228, 700);
    setMinimumSize(1228, 698);
    auto *central = new QWidget(this);
    auto *outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Top bar: open, close and the tab strip.
    auto *top = new QWidget(central);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(2, 2, 2, 0);
    for (QAction *a : {ui.OpenElement, ui.LukElementet}) {
        auto *b = new QToolButton(top);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        topLayout->addWidget(b);
    }
    // A click on a tab goes to tcChange, which activates the child whose window title matches the
    // tab text.
    ui.tc = new QTabBar(top);
    ui.tc->setObjectName(QStringLiteral("tc"));
    ui.tc->setExpanding(false);
    ui.tc->setDocumentMode(true);
    topLayout->addWidget(ui.tc, 1);
    connect(ui.tc, &QTabBar::tabBarClicked, this, &Tmainform::tcChange);
    outer->addWidget(top);

    auto *middle = new QHBoxLayout;
    m_middle = middle;
    middle->setSpacing(0);
    ui.panelV = buildLeftPanel();
    m_mdi = new QMdiArea(central);
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    // Activation history order makes childWidgets and tcChange follow the order in which children
    // were last used.
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    ui.panelH = buildRightPanel();
    middle->addWidget(ui.panelV);
    middle->addWidget(m_mdi, 1);
    middle->addWidget(ui.panelH);
    outer->addLayout(middle, 1);
    ui.PanelSti = buildPathBar();
    outer->addWidget(ui.PanelSti);
    setCentralWidget(central);

    // Status bar: active program, a separator, hints and messages.
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("infobar"));
    bar->setSizeGripEnabled(true);
    // Panel 0 is a fixed 200 pixels for the active program, panel 1 a 12-pixel raised separator,
    // and panel 2 takes the rest.
    for (int i = 0; i < 3; ++i) {
        ui.infoPanels[i] = new QLabel(bar);
        ui.infoPanels[i]->setObjectName(QStringLiteral("infobarPanel%1").arg(i));
    }
    ui.infoPanels[0]->setFixedWidth(200);
    ui.infoPanels[1]->setFixedWidth(12);
    ui.infoPanels[1]->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar->addWidget(ui.infoPanels[0]);
    bar->addWidget(ui.infoPanels[1]);
    bar->addWidget(ui.infoPanels[2], 1);
    setStatusBar(bar);
    // Hints of every widget and action go to panel 2 instead of the bar's own message area.
    connect(bar, &QStatusBar::messageChanged, this, [this, bar](const QString &text) {
        if (!text.isEmpty()) {
            ui.infoPanels[2]->setText(text);
            bar->clearMessage();
        }
    });
}

QWidget *Tmainform::buildPathBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PanelSti"));
    bar->setFixedHeight(30);
    auto *l = new QHBoxLayout(bar);
    l->setContentsMargins(2, 1, 2, 1);
    for (QAction *a : {ui.aPanelV, ui.aPanelH}) {
        auto *b = new QToolButton(bar);
        b->setDefaultAction(a);
        l->addWidget(b);
    }
    l->addWidget(new QLabel(QStringLiteral("Aktuelle element"), bar));
    ui.EditSti = new QLineEdit(bar);
    ui.EditSti->setObjectName(QStringLiteral("EditSti"));
    // Read-only: the field only shows the current element, and the copy and open buttons read
    // their path from it.
    ui.EditSti->setReadOnly(true);
    l->addWidget(ui.EditSti, 1);
    // Each button is built from a hint, a theme icon name with the folder icon as fallback, and
    // the function its click runs.
    struct Btn
    {
        const char *hint;
        const char *icon;
        std::function<void()> run;
    };
    const Btn buttons[] = {
        {"Kopier aktuelle sti til klipbordet", "edit-copy", [this] { copyPathToClipboard(false); }},
        {"Kopier aktuelle sti med filnavn til klipbordet", "edit-copy-path", [this] { copyPathToClipboard(true); }},
        {"Åben aktuelle mappe i Window Stifinder. Kun ved aktiv Stifinder: Ctrl+Alt+S", "system-file-manager",
         [this] { openPathInFileBrowser(); }},
    };
    for (const Btn &b : buttons) {
        auto *button = new QToolButton(bar);
        button->setIcon(QIcon::fromTheme(QString::fromLatin1(b.icon), style()->standardIcon(QStyle::SP_DirIcon)));
        button->setToolTip(QString::fromUtf8(b.hint));
        button->setStatusTip(QString::fromUtf8(b.hint));
        connect(button, &QToolButton::clicked, this, b.run);
        l->addWidget(button);
    }
    return bar;
}

// Copies the folder layout worked out for the user into members; a non-empty m_startError from
// makeFolderLayout makes FormCreate, showEvent, closeEvent and the destructor skip loading and
// saving.
void Tmainform::makeMapper()
{
    Abrugernavn = getBrugernavn();
    setWindowTitle(QStringLiteral("Vedrolin: ") + Abrugernavn);
    FolderLayout l;
    m_startError = makeFolderLayout(Abrugernavn, l);
    hovedmappe = l.hovedmappe;
    programmappe = l.programmappe;
    strukturDir = l.strukturDir;
    infoDir = l.infoDir;
    appletsDir = l.appletsDir;
    ikonDir = l.ikonDir;
    scriptDir = l.scriptDir;
    BrugerMappe = l.BrugerMappe;
    dosMappe = l.dosMappe;
    NotatMappe = l.NotatMappe;
    OptMappe = l.OptMappe;
    optFilnavn = l.optFilnavn;
    ghStrukName = l.ghStrukName;
    // Six empty entries; FormShow later reads entries 1 to 5 and then clears the list.
    ghStrukCap = QStringList(6);
    mappestrukturDir = l.mappestrukturDir;
    brugerKalenderMappe = l.brugerKalenderMappe;
    brugerNotatMappe = l.brugerNotatMappe;
}

void Tmainform::FormCreate()
{
    // The wait cursor covers folder setup and loading; it is restored on both outcomes, since the
    // restore follows the if.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    NewCount = 0;
    opstart = true;
    DatoerCaption = QStringLiteral("Datoer");
    ProgramNo = -1;
    makeMapper();
    if (m_startError.isEmpty()) {
        createPersistentLists();
        hentMainEgenskaber();
        loadTrashChoice(*this);
    }
    QApplication::restoreOverrideCursor();
}

void Tmainform::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // opstart lets FormShow run only on the first show; any later show does nothing more.
    if (opstart && m_startError.isEmpty()) {
        opstart = false;
        FormShow();
    }
}

void Tmainform::FormShow()
{
    loadPersistentLists(); // 1.
    // 2. the active program's caption
    MenuExe->setAktuelleProgram(exeProgram);
    // The program menu's caption comes first; without one the file name of exeProgram is shown,
    // and with neither nothing is shown.
    if (const QString caption = MenuExe->getAktuelleCaption(); !caption.isEmpty())
        InfoProg(caption);
    else if (!exeProgram.isEmpty())
        InfoProg(QFileInfo(exeProgram).fileName());
    loadMappeStruktur(false);          // 3.
    NewCount = 0;                      // 4.
    ui.holidaysPage->setCurrentYear(); // 5.
    // 6. the first explorer:
    openFirstExplorer();
    loadHelp(); // 7.
    // 9. the command list's save button was disabled when the list was loaded.
    ui.notesPage->hentNotater(); // 8.
    // Slot captions 1 to 5 go to rows 0 to 4 of the slots page; value gives an empty string for
    // any entry the list does not hold.
    for (int i = 1; i <= 5; ++i) // 10.
        slotsPage->setCaption(i - 1, ghStrukCap.value(i));
    ghStrukCap.clear();
}

void Tmainform::closeEvent(QCloseEvent *event)
{
    // Each refusal ignores the event and returns; a deferred close comes back through this method,
    // so every check runs again.
    if (!m_closed && m_startError.isEmpty() && findPage && findPage->searching()) {
        // A name search walks on this thread: the window closes once it has stopped.
        event->ignore();
        // Queued, so the close happens after the search has fully unwound rather than inside its
        // callback.
        findPage->whenIdle([this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); });
        return;
    }
    // Typed notes are not lost without a question.
    if (!m_closed && m_startError.isEmpty() && ui.notesPage && !ui.notesPage->mayClose()) {
        event->ignore();
        // The notes page is brought forward with focus in the memo, so the user sees what would be
        // lost.
        ui.panelBog2->setCurrentWidget(ui.notesPage);
        ui.notesPage->ui.notatMemo->setFocus();
        return;
    }
    // Closing takes every explorer along: a command still running in one ends first.
    if (!m_closed && CommandScope::deferClose(this, CommandScope::Whose::All)) {
        event->ignore();
        // The user is told that the program will close when the current action has finished.
        UdskrivInfo(QStringLiteral("Programmet lukkes, når den igangværende handling er færdig."));
        return;
    }
    // m_closed keeps FormClose to a single run between this method and the destructor.
    if (!m_closed && m_startError.isEmpty())
        FormClose();
    event->accept();
}

void Tmainform::FormClose()
{
    // Set first, so neither closeEvent nor the destructor runs FormClose a second time.
    m_closed = true;
    gemMainEgenskaber();   // 1.
    savePersistentLists(); // 2.
    freePersistentLists(); // 3.
    ghStrukName.clear();
    // 4. every child window, from the last to the first
    const QList<QMdiSubWindow *> children = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        (*it)->close();
}

QWidget *Tmainform::activeChild() const
{
    QMdiSubWindow *sub = m_mdi->activeSubWindow();
    // activeSubWindow is null while the main window itself is not active, so the current subwindow
    // is used when any child exists; with no children the result is null.
    if (!sub && !m_mdi->subWindowList().isEmpty())
        sub = m_mdi->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

QList<QWidget *> Tmainform::childWidgets() const
{
    QList<QWidget *> out;
    // Activation history lists the most recently active child last, so prepending each one puts it
    // at the front.
    for (QMdiSubWindow *sub : m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder)) {
        if (sub->widget())
            out.prepend(sub->widget()); // front to back
    }
    return out;
}

QMdiSubWindow *Tmainform::addChild(QWidget *w)
{
    // Children are always maximised and switched by the tab strip, so they need no frame.
    QMdiSubWindow *sub = m_mdi->addSubWindow(w, Qt::FramelessWindowHint);
    // Both the frame and the widget are deleted on close, so closing a child frees it.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    w->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    return sub;
}

void Tmainform::aPanelVExecute() { togglePanel(true); }
void Tmainform::aPanelHExecute() { togglePanel(false); }

void Tmainform::togglePanel(bool left)
{
    QWidget *panel = left ? ui.panelV : ui.panelH;
    QWidget *other = left ? ui.panelH : ui.panelV;
    // The least width is dropped first, so the resize below is not held back by the old minimum.
    setMinimumWidth(0);
    const bool show = panel->isHidden();
    panel->setVisible(show);
    // The panel's maximum width is the amount the window grows or shrinks by.
    const int pw = panel->width() > 0 && panel->width() < 1000 ? panel->maximumWidth() : panel->maximumWidth();
    const int ow = other->maximumWidth();
    // The window's new width is laid out (a resize event, no file work) before its least
    // width is taken from it.
    if (show) {
        resize(width() + pw, height());
        // Events are processed so that the new width is laid out before the minimum is set from
        // it.
        QCoreApplication::processEvents();
        // With the other panel hidden, the least width is 1228 minus that panel's width; for
        // example, a maximum of 250 gives 978.
        setMinimumWidth(other->isHidden() ? 1228 - ow : 1228);
    } else {
        resize(width() - pw, height());
        QCoreApplication::processEvents();
        // When the other panel is hidden too, both panels' widths come off 1228.
        setMinimumWidth(other->isHidden() ? 1228 - pw - ow : 1228 - pw);
        QCoreApplication::processEvents();
    }
}

void Tmainform::copyPathToClipboard(bool withFile)
{
    const QString text = ui.EditSti->text();
    // A text that names an existing file counts as a file; anything else is taken as a folder.
    const bool isFile = !text.isEmpty() && platform::fileExists(text);
    if (withFile) {
        if (isFile) {
            platform::setClipboardText(text);
            UdskrivInfo(QStringLiteral("Filnavnet blev kopieret til klipbordet"));
        } else {
            UdskrivInfo(QStringLiteral("Der er ikke valgt et filnavn"));
        }
        return;
    }
    // For a file, the folder above it is copied, so this button never copies the file name itself.
    platform::setClipboardText(isFile ? winpath::parent(text) : text);
    UdskrivInfo(QStringLiteral("Stien blev kopieret til klipbordet"));
}

void Tmainform::openPathInFileBrowser()
{
    QString folder = ui.EditSti->text();
    // For a file, its containing folder is opened.
    if (!folder.isEmpty() && platform::fileExists(folder))
        folder = winpath::parent(folder);
    if (folder.isEmpty() || !platform::folderExists(folder)) {
        Tinfform::showMessage(QStringLiteral("Mappen blev ikke fundet."));
        return;
    }
    const int result = platform::shellExecute(m_launcher, QStringLiteral("open"), folder);
    // A result of 32 or less is passed to ErrorInfo; any higher value counts as success.
    if (result <= 32)
        ErrorInfo(result);
}

void Tmainform::tcChange(int index)
{
    // tabBarClicked gives -1 when the click is on no tab.
    if (index < 0)
        return;
    const QString text = ui.tc->tabText(index);
    for (QMdiSubWindow *sub : m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder)) {
        // Tabs and children are matched by title, ignoring case; the first match in activation
        // history wins, so of two children with the same title only one can be reached.
        if (sub->widget() && sub->widget()->windowTitle().compare(text, Qt::CaseInsensitive) == 0) {
            m_mdi->setActiveSubWindow(sub);
            sub->showMaximized();
            break;
        }
    }
    QWidget *child = activeChild();
    // Only an active explorer is refreshed and gets fokusEnabled set; any other child, or none,
    // clears it.
    if (!child || !child->inherits("Twinform")) {
        fokusEnabled = false;
        return;
    }
    refreshExplorersAfterAction(child);
    fokusEnabled = true;
}

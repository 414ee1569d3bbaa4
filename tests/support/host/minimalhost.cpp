/*
 * Builds a main window for tests. The constructor installs the engine dialogs, an MDI area, a path
 * label and the toolbar actions every explorer is handed, and connects engine and explorer signals
 * to plain fields that tests read. makeNewStifinder gives each new Twinform the same services,
 * with the host itself as copy lists, navigation and start target. The tab, start and copy-list
 * overrides only record calls or edit lists. The destructor closes the windows newest first and
 * deletes them while the host's members still exist.
 */
#include "minimalhost.h"

#include "dialogs/enginedialogs.h"
#include "engine/enginehost.h"
#include "explorer/win.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTreeWidget>

MinimalHost::MinimalHost(const QString &optMappe, const QString &brugernavn, QWidget *parent) : QMainWindow(parent)
{
    settings.values.OptMappe = optMappe;
    settings.values.Abrugernavn = brugernavn;
    setWindowTitle(QStringLiteral("Vedrolin"));
    engine.ui = engineDialogs();
    // As at the program's start: without a desktop session Qt knows no icon theme.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("breeze"));
    m_mdi = new QMdiArea(this);
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(m_mdi);
    // The tab strip of a real main window follows activation; here the window is told.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow *sub) {
        if (sub)
            if (auto *w = qobject_cast<Twinform *>(sub->widget()))
                w->FormActivate();
    });
    m_pathLabel = new QLabel(this);
    statusBar()->addPermanentWidget(m_pathLabel);

    m_actions.navTilbage = new QAction(QIcon::fromTheme(QStringLiteral("go-previous")), QString(), this);
    m_actions.navTilbage->setStatusTip(QStringLiteral("Gå til foregående eller første"));
    m_actions.navFrem = new QAction(QIcon::fromTheme(QStringLiteral("go-next")), QString(), this);
    m_actions.navFrem->setStatusTip(QStringLiteral("Gå til næste eller sidste"));
    m_actions.aInsertFavoritmappe = new QAction(QIcon::fromTheme(QStringLiteral("bookmark-new")), QString(), this);
    m_actions.aInsertFavoritmappe->setStatusTip(
        QStringLiteral("Indsæt aktuelle mappe eller fil i relevante liste: Ctrl+N"));
    m_actions.aInsertFavoritmappe->setEnabled(false);
    m_actions.aBilledGal =
        new QAction(QIcon::fromTheme(QStringLiteral("folder-pictures")), QStringLiteral("Billeder"), this);
    m_actions.aBilledGal->setStatusTip(QStringLiteral("Åben Galleri til bmp, jpg samt ico billedfiler: Ctrl+8"));
    m_actions.aBilledGal->setEnabled(false);
    m_actions.OpretSmappe = new QAction(QIcon::fromTheme(QStringLiteral("folder-new")), QStringLiteral("Opret"), this);
    m_actions.OpretSmappe->setStatusTip(QStringLiteral("Åben boksen til oprettelse af strukturmapper: Ctrl+5"));
    m_actions.OpretSmappe->setEnabled(false);
    m_actions.PuMappeStruk = new QMenu(this);
    m_actions.PuMappeStruk->addAction(QStringLiteral("Hjemmelavede strukturer"))->setEnabled(false);

    // Back and forward walk the history list and show the folder in the active explorer.
    auto walkHistory = [this](int step) {
        if (history.isEmpty())
            return;
        // An index of -1 means no walk yet, so the first step starts from the last entry, and
        // qBound keeps it in range. With three entries, Back gives 1, then 0, then 0 again;
        // Forward from -1 gives 2.
        m_historyIndex =
            qBound(0, (m_historyIndex < 0 ? int(history.size()) - 1 : m_historyIndex) + step, int(history.size()) - 1);
        const QString folder = history[m_historyIndex].section(QLatin1Char('|'), 0, 0);
        QMdiSubWindow *sub = m_mdi->activeSubWindow();
        auto *w = sub ? qobject_cast<Twinform *>(sub->widget()) : nullptr;
        // Falls back to the frontmost explorer, and makes a new one only when none is open.
        if (!w && !explorers().isEmpty())
            w = explorers().first();
        if (!w)
            w = makeNewStifinder();
        w->funkX->SetAktiveStruktur(2);
        w->funkX->makeStruktur2(folder, false);
        w->DirectoryChange(true);
    };
    connect(m_actions.navTilbage, &QAction::triggered, this, [walkHistory] { walkHistory(-1); });
    connect(m_actions.navFrem, &QAction::triggered, this, [walkHistory] { walkHistory(1); });

    connect(&engineEvents(), &EngineEvents::folderVisited, this, [this](const QString &path, const QString &caption) {
        // An entry is dropped when its path, ignoring case, is already listed, whatever its
        // caption; the list keeps the newest 24 and drops the oldest first.
        for (const QString &h : std::as_const(history))
            if (h.section(QLatin1Char('|'), 0, 0).compare(path, Qt::CaseInsensitive) == 0)
                return;
        history << path + QLatin1Char('|') + caption;
        while (history.size() > 24)
            history.removeFirst();
    });
    connect(&events, &ExplorerEvents::pathShown, this, [this](const QString &v) {
        editSti = v;
        m_pathLabel->setText(v);
    });
    connect(&events, &ExplorerEvents::activeTreeShown, this, [this](const QString &v) { aktiveStrukturEdit = v; });
    connect(&events, &ExplorerEvents::elementInfoShown, this, [this](const QString &v) { aktuelleElementEdit = v; });
    connect(&events, &ExplorerEvents::nameShown, this, [this](const QString &v) { navnEdit = v; });
    connect(&events, &ExplorerEvents::searchFolderChanged, this, [this](const QString &v) { searchFolder = v; });
    connect(&events, &ExplorerEvents::nodeKindChanged, this, [this](int v) { funkNo = v; });
    connect(&events, &ExplorerEvents::currentChanged, this, [this] { favChanged = true; });
    connect(&events, &ExplorerEvents::fileSystemChanged, this, [this] { actionDone = true; });
    connect(&events, &ExplorerEvents::hintShown, this, [this](const QString &text) {
        hint = text;
        statusBar()->showMessage(text);
    });
    connect(&events, &ExplorerEvents::statusShown, this, [this](const QString &text) {
        status = text;
        statusBar()->showMessage(text);
    });
    resize(1228, 698);
}

MinimalHost::~MinimalHost()
{
    // Each window writes its state as it closes, last to first, as at shutdown.
    const QList<QMdiSubWindow *> subs = m_mdi->subWindowList(QMdiArea::CreationOrder);
    // Sub-windows carry WA_DeleteOnClose, so a close can delete them; a QPointer turns null once
    // its window is gone, and deleting null does nothing.
    QList<QPointer<QMdiSubWindow>> alive;
    for (auto it = subs.crbegin(); it != subs.crend(); ++it) {
        alive << *it;
        (*it)->close();
    }
    // The windows go before the services they were handed.
    for (const QPointer<QMdiSubWindow> &sub : std::as_const(alive))
        delete sub.data();
}

Twinform *MinimalHost::makeNewStifinder()
{
    // The count restarts only when no explorer is open. With windows 1 and 2 made and 1 closed,
    // the next window is number 3.
    if (explorers().isEmpty())
        settings.values.NewCount = 0;
    ++settings.values.NewCount;
    ExplorerServices services;
    services.settings = &settings;
    services.events = &events;
    services.copyLists = this;
    services.navigation = this;
    services.starts = this;
    services.engine = &engine;
    services.launcher = &launcher;
    services.actions = m_actions;
    auto *w = new Twinform(services);
    QMdiSubWindow *sub = m_mdi->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    m_mdi->setActiveSubWindow(sub);
    return w;
}

QList<Twinform *> MinimalHost::explorers() const
{
    QList<Twinform *> out;
    // StackingOrder lists back to front, so prepend gives front to back; windows already closed
    // are skipped.
    for (QMdiSubWindow *sub : m_mdi->subWindowList(QMdiArea::StackingOrder))
        if (auto *w = qobject_cast<Twinform *>(sub->widget()); w && !w->isClosed())
            out.prepend(w); // front to back
    return out;
}

void MinimalHost::SetTCindex(const QString &caption)
{
    // Only a caption already on the strip is selected, and case must match, unlike CloseTab.
    if (tabs.contains(caption))
        selectedTab = caption;
}

void MinimalHost::fokusTab(const QString &caption)
{
    if (tabs.contains(caption))
        selectedTab = caption;
}

void MinimalHost::CloseTab(const QString &caption)
{
    // Ignores case and removes only the first match.
    for (int i = 0; i < tabs.size(); ++i)
        if (tabs[i].compare(caption, Qt::CaseInsensitive) == 0) {
            tabs.removeAt(i);
            return;
        }
}

void MinimalHost::runFilname(const QString &path, int fileRunNumber)
{
    runs << QString::number(fileRunNumber) + QLatin1Char('|') + path;
}

void MinimalHost::OpenFilen(const QString &filnavn, bool edit)
{
    openedFiles << QString::number(edit ? 1 : 0) + QLatin1Char('|') + filnavn;
}

void MinimalHost::OpenFilMedProgram(const QString &program, const QString &params)
{
    programStarter << program + QLatin1Char('|') + params;
}

void MinimalHost::createCopyLists(bool)
{
    // Each list is made once, with two columns, and stays hidden; later calls keep the existing
    // lists and their entries.
    for (QTreeWidget **list : {&folderList, &fileList}) {
        if (!*list) {
            *list = new QTreeWidget(this);
            (*list)->setColumnCount(2);
            (*list)->hide();
        }
    }
}

void MinimalHost::sletBeggeLister()
{
    for (QTreeWidget *list : {folderList, fileList})
        if (list)
            list->clear();
}

void MinimalHost::ClearCopyLister()
{
    if (!clearCopyLists)
        return;
    // Removes only checked entries, and only when clearCopyLists is set. The walk goes backwards
    // so that removals do not shift entries still to be visited: with 0 and 2 checked, 2 goes, 1
    // stays, then 0 goes.
    for (QTreeWidget *list : {folderList, fileList})
        if (list)
            for (int i = list->topLevelItemCount() - 1; i >= 0; --i)
                if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
                    delete list->takeTopLevelItem(i);
}

// The main window's explorer windows: creating, numbering, bringing forward, refreshing.
#include "MAIN.h"
#include "historypage.h"
#include "mainexplorerhost.h"

#include "dialogs/enginedialogs.h"
#include "engine/enginehost.h"
#include "explorer/win.h"
#include "lists/HisDirUnit.h"
#include "lists/Kopilisterne.h"
#include "platform/files.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

// The explorer host built here is what makeNewStifinder hands to each new explorer, so this has to
// run before any explorer is made. Its engine context gets the program's dialogs before any engine
// can use it.
void Tmainform::connectExplorers()
{
    m_explorerHost = std::make_unique<MainExplorerHost>(*this);
    // The engines of the explorers ask and report through the program's dialogs.
    m_explorerHost->engineContext().ui = engineDialogs();
    // Each child keeps its side of the activation protocol when it comes to the front.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow *sub) {
        // The signal also fires with a null window, for example when the last child loses
        // activation, so there is nothing to activate then.
        if (!sub)
            return;
        // Only explorer windows and list windows have an activation step; any other kind of child
        // is passed over.
        if (auto *w = qobject_cast<Twinform *>(sub->widget()))
            w->FormActivate();
        else if (auto *l = qobject_cast<Tlisteform *>(sub->widget()))
            l->FormActivate();
    });
    connectCopyLists();
    // Each folder an explorer visits is added to the history list if that list exists. The history
    // page is marked as changed in every case.
    connect(&engineEvents(), &EngineEvents::folderVisited, this, [this](const QString &path, const QString &caption) {
        if (historieDir)
            historieDir->InsertItem(path, caption);
        historyPage->HListeForandret = true;
    });
}

// Collects the child widgets that are explorer windows not yet closed, in the order childWidgets
// gives them. Callers treat the first entry as the main explorer.
QList<QWidget *> Tmainform::explorers() const
{
    QList<QWidget *> out;
    for (QWidget *w : childWidgets()) {
        if (auto *e = qobject_cast<Twinform *>(w); e && !e->isClosed())
            out.append(w);
    }
    return out;
}

// The clipboard list window is made first if it is missing. The counter starts over when no
// explorer is open: with two explorers already closed, the next one gets NewCount 1, while a third
// window beside two open ones gets the next number.
void Tmainform::makeNewStifinder()
{
    if (!listeform)
        createClipboard(true);
    if (explorers().isEmpty())
        NewCount = 0;
    ++NewCount;
    auto *w = new Twinform(m_explorerHost->services());
    QMdiSubWindow *sub = addChild(w);
    m_mdi->setActiveSubWindow(sub);
}

// Brings the first explorer to the front maximized, or makes a new one when none is open.
void Tmainform::openStifinder()
{
    const QList<QWidget *> list = explorers();
    if (list.isEmpty()) {
        makeNewStifinder();
        return;
    }
    for (QMdiSubWindow *sub : m_mdi->subWindowList()) {
        if (sub->widget() == list.first()) {
            m_mdi->setActiveSubWindow(sub);
            sub->showMaximized();
        }
    }
}

// With no explorer open, a new one is made and both arguments are ignored. Otherwise the first
// explorer comes forward. An existing folder takes precedence over opdater: the folder is shown in
// structure 2, and the plain refresh runs only when no usable folder is given.
void Tmainform::aktiverWinform(bool opdater, const QString &mappe)
{
    if (explorers().isEmpty()) {
        makeNewStifinder();
        return;
    }
    openStifinder();
    auto *w = qobject_cast<Twinform *>(explorers().first());
    if (!w)
        return;
    // The scope object lives until the method returns, so it covers every explorer call below.
    const CommandScope busy(w);
    if (!mappe.isEmpty() && platform::folderExists(mappe)) {
        w->funkX->SetAktiveStruktur(2);
        w->funkX->showFolderInFileTree(mappe, false);
        w->DirectoryChange(true);
    } else if (opdater) {
        w->opdater2Execute();
    }
}

void Tmainform::openFirstExplorer() { makeNewStifinder(); }

// After an action, the number of open explorers decides which of them are refreshed. With two,
// only the active window is refreshed; with three or more, every one is. With one, the early
// return also skips the directory update of the active window below.
void Tmainform::refreshExplorersAfterAction(QWidget *active)
{
    if (ActionDone) {
        const QList<QWidget *> list = explorers();
        if (list.size() == 1)
            return; // with one explorer nothing is refreshed and the flag waits
        const QList<QWidget *> targets = list.size() == 2 ? QList<QWidget *>{active} : list;
        for (QWidget *t : targets) {
            if (auto *w = qobject_cast<Twinform *>(t)) {
                const CommandScope busy(w);
                w->OpdaterStrukturExecute();
                w->opdater2Execute();
            }
        }
        ActionDone = false;
    }
    // This runs whether or not the flag was set, but only when the active window is an explorer.
    if (auto *w = qobject_cast<Twinform *>(active))
        w->DirectoryChange(true);
}

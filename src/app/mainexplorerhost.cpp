/*
 * Connects explorer windows to the main window. MainExplorerHost itself serves as the settings,
 * copy-list, navigation and start services, and it answers each call by reading or writing
 * Tmainform state or by forwarding to a Tmainform method. An ExplorerEvents member carries
 * explorer signals back into the main window's edit fields and flags. services() must run after
 * the history page and the home structures exist, because it reads their actions.
 */
#include "mainexplorerhost.h"

#include "MAIN.h"
#include "historypage.h"
#include "homestructures.h"
#include "radiogroup.h"

#include "lists/Kopilisterne.h"

#include <QAction>
#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QTabBar>

MainExplorerHost::MainExplorerHost(Tmainform &main) : m(main)
{
    // Each connection uses the main window as its context, so it ends when the main window is
    // destroyed. The edit controls must exist by the time a signal arrives.
    QObject::connect(&m_events, &ExplorerEvents::pathShown, &m,
                     [this](const QString &v) { m.controls().EditSti->setText(v); });
    QObject::connect(&m_events, &ExplorerEvents::activeTreeShown, &m,
                     [this](const QString &v) { m.controls().AktiveStrukturEdit->setText(v); });
    QObject::connect(&m_events, &ExplorerEvents::elementInfoShown, &m,
                     [this](const QString &v) { m.controls().AktuelleElementEdit->setText(v); });
    QObject::connect(&m_events, &ExplorerEvents::nameShown, &m,
                     [this](const QString &v) { m.controls().NavnEdit->setText(v); });
    QObject::connect(&m_events, &ExplorerEvents::searchFolderChanged, &m,
                     [this](const QString &v) { m.setSearchFolder(v); });
    // These three only set state on the main window for later checks.
    QObject::connect(&m_events, &ExplorerEvents::nodeKindChanged, &m, [this](int v) { m.funkNo = v; });
    QObject::connect(&m_events, &ExplorerEvents::currentChanged, &m, [this] { m.favChanged = true; });
    QObject::connect(&m_events, &ExplorerEvents::fileSystemChanged, &m, [this] { m.ActionDone = true; });
    // Hints and status texts go to the same output.
    QObject::connect(&m_events, &ExplorerEvents::hintShown, &m, [this](const QString &v) { m.UdskrivInfo(v); });
    QObject::connect(&m_events, &ExplorerEvents::statusShown, &m, [this](const QString &v) { m.UdskrivInfo(v); });
}

ExplorerServices MainExplorerHost::services()
{
    ExplorerServices s;
    // The same object fills four service slots. The events and the engine context are members, so
    // they live exactly as long as this host.
    s.settings = this;
    s.events = &m_events;
    s.copyLists = this;
    s.navigation = this;
    s.starts = this;
    s.engine = &m_engineContext;
    s.launcher = &m.launcher();
    // Dereferences historyPage and homeStructures, so both must already be built.
    s.actions.navTilbage = m.historyPage->ui.navTilbage;
    s.actions.navFrem = m.historyPage->ui.navFrem;
    s.actions.aInsertFavoritmappe = m.aInsertFavoritmappe;
    s.actions.aBilledGal = m.controls().aBilledGal;
    s.actions.OpretSmappe = m.controls().OpretSmappe;
    s.actions.PuMappeStruk = m.homeStructures->PuMappeStruk;
    return s;
}

ExplorerOptions MainExplorerHost::options() const
{
    const auto &c = m.controls();
    // A snapshot of current values: later changes in the main window do not reach an explorer
    // until it asks again. Every control read here must exist.
    ExplorerOptions o;
    o.OptMappe = m.OptMappe;
    o.Abrugernavn = m.Abrugernavn;
    o.NewCount = m.NewCount;
    o.Fontbox = c.Fontbox->itemIndex();
    o.CheckStrukturLinjer = c.CheckStrukturLinjer->isChecked();
    o.strukFunk = m.strukFunk;
    o.Vistoppanel = m.Vistoppanel;
    o.strukturWidth = m.strukturWidth;
    o.medtagPrivatCheck = c.medtagPrivatCheck->isChecked();
    o.placerPrivatCheck = c.placerPrivatCheck->isChecked();
    o.sfOpstartsCheck = c.sfOpstartsCheck->isChecked();
    o.DragDropCheck = c.DragDropCheck->isChecked();
    o.DelAfterPasteCheck = c.DelAfterPasteCheck->isChecked();
    o.kopiCheck = c.kopiCheck->isChecked();
    o.papirkurvCheck = c.papirkurvCheck->isChecked();
    o.fokusEnabled = m.fokusEnabled;
    o.ProgramNo = m.ProgramNo;
    o.exeProgram = m.exeProgram;
    o.OnClickIndex = m.OnClickIndex;
    return o;
}

void MainExplorerHost::setCheckStrukturLinjer(bool v) { m.controls().CheckStrukturLinjer->setChecked(v); }
void MainExplorerHost::setVistoppanel(bool v) { m.Vistoppanel = v; }
void MainExplorerHost::setStrukturWidth(int v) { m.strukturWidth = v; }
void MainExplorerHost::setMedtagPrivatCheck(bool v) { m.controls().medtagPrivatCheck->setChecked(v); }
void MainExplorerHost::setDelAfterPasteCheck(bool v) { m.controls().DelAfterPasteCheck->setChecked(v); }
void MainExplorerHost::setFokusEnabled(bool v) { m.fokusEnabled = v; }
void MainExplorerHost::setProgramNo(int v) { m.ProgramNo = v; }

// Null while the copy-list window has not been created.
QTreeWidget *MainExplorerHost::kopiMappeList() const { return m.listeform ? m.listeform->Mappeliste : nullptr; }
QTreeWidget *MainExplorerHost::kopiFilList() const { return m.listeform ? m.listeform->Filliste : nullptr; }
void MainExplorerHost::createCopyLists(bool vis) { m.createClipboard(vis); }
void MainExplorerHost::sletBeggeLister() { m.sletBeggeListerExecute(); }
void MainExplorerHost::ClearCopyLister() { m.ClearCopyLister(); }

void MainExplorerHost::InsertTab(const QString &caption) { m.controls().tc->addTab(caption); }
void MainExplorerHost::SetTCindex(const QString &caption) { m.SetTCindex(caption); }
void MainExplorerHost::fokusTab(const QString &caption) { m.fokusTab(caption); }
void MainExplorerHost::CloseTab(const QString &caption) { m.CloseTab(caption); }
void MainExplorerHost::setTheBooks(int code) { m.setTheBooks(code); }
void MainExplorerHost::CallOnClick() { m.homeStructures->CallOnClick(); }

void MainExplorerHost::runFilname(const QString &path, int fileRunNumber)
{
    // Stored first so it is already in place when runFilname runs.
    m.fileRunNumber = fileRunNumber;
    m.runFilname(path);
}
void MainExplorerHost::OpenFilen(const QString &filnavn, bool edit) { m.OpenFilen(filnavn, edit); }
void MainExplorerHost::OpenFilMedProgram(const QString &program, const QString &params)
{
    m.OpenFilMedProgram(program, params);
}
void MainExplorerHost::ErrorInfo(int result) { m.ErrorInfo(result); }

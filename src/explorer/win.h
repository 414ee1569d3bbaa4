#pragma once
// The explorer window "Stifinder": a folder tree and a file tree side by side, the path
// tabs above them, the command bar and the structure panels. The window holds almost no
// file-system logic: it wires its controls to its engine funkX, decides which tree is
// active, keeps the main window's path fields current and keeps its state in small files.
#include "commandscope.h"
#include "explorerservices.h"
#include "lists/childwindow.h"
#include "pathtabbar.h"
#include "rules/pathtabs.h"
#include "rules/winstatefile.h"
#include "strukturview.h"
#include "trees/Handlinger.h"

#include <QStringList>
#include <QTabBar>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <optional>

class LiveTrees;
class QAction;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;
class QVBoxLayout;

// The window's widgets and actions, by the names the program knows them by. The window
// builds them (win_build.cpp) and keeps them as its private ui; the main window, the tool
// windows and the tests reach them by the same names through controls(), which lets them
// use a control but never put another in its place.
struct TwinformUi
{
    // Controls.
    QToolBar *toppanel = nullptr;
    QWidget *PanelTop = nullptr;
    PathTabBar *stibox = nullptr;
    QToolButton *strukturGemButton = nullptr;
    QToolButton *StrukturHentButton = nullptr;
    QToolButton *topbogsKnap = nullptr;
    QSplitter *Splitter1 = nullptr;
    StrukturView *MappeStruktur = nullptr;
    StrukturView *FilStruktur = nullptr;
    QWidget *strukFunkPanel2 = nullptr; // large captioned buttons
    QWidget *strukFunkPanel = nullptr;  // one row of small image buttons
    QTimer *Timer = nullptr;            // rebuild after a folder rename
    QTimer *TimerFil = nullptr;         // rebuild after a file rename

    // Menus.
    QMenu *PUdirbox = nullptr, *PUdirPrivate = nullptr, *PUdirboxDrev = nullptr;
    QMenu *PUfilbox = nullptr, *PUfilbox2 = nullptr;
    QMenu *PUdrev1 = nullptr, *PUdrev = nullptr;
    QMenu *PUlister = nullptr, *PUselect = nullptr, *PUrun = nullptr, *PopTekst = nullptr;

    // The window's own actions.
    QAction *Fokus = nullptr, *Fokus2 = nullptr, *KunDrev = nullptr, *aMedtagPrivat = nullptr;
    QAction *aTopPanel = nullptr, *gemStruk = nullptr, *hentStruk = nullptr;
    QAction *OpdaterStruktur = nullptr, *opdater2 = nullptr, *UdfoldStruktur = nullptr;
    QAction *SammenfoldStruktur = nullptr, *UdfoldValgte = nullptr, *aMappeRegu = nullptr;
    QAction *aReloadStruktur = nullptr;
    // The commands of the command bar, the popups and the panels (their work comes with
    // the explorer commands; they are placed here so the window is complete).
    QAction *AnnullerKopiering = nullptr, *Cut = nullptr, *Copy = nullptr, *Paste = nullptr;
    QAction *DeleteToPapirkurv = nullptr, *DeletePermanent = nullptr, *Rename2 = nullptr;
    QAction *Rename = nullptr, *RenameExt = nullptr, *NyMappe = nullptr, *skrivTekstfil = nullptr;
    QAction *Info = nullptr, *aRun = nullptr, *aRediger = nullptr, *aProgram = nullptr;
    QAction *aOpenMappeSF = nullptr, *selectAlleElementer = nullptr, *deselectElementer = nullptr;
    QAction *inverterSelection = nullptr, *aHTMLmusikliste = nullptr, *aHTMLfilmliste = nullptr;
    QAction *aHTMLbilledliste = nullptr;
    QList<QAction *> textTemplates; // Action1 .. Action13 of the "Ny fil" menu
};

class Twinform : public ChildWindow
{
    Q_OBJECT
public:
    explicit Twinform(const ExplorerServices &services, QWidget *parent = nullptr);
    ~Twinform() override;

    const TwinformUi &controls() const { return ui; }

    // Fields.
    bool opstart = true;
    bool funkReady = false;
    THandlinger *funkX = nullptr;
    QStringList stiArray;
    QString AktuelleMappe;
    QString OldNodeTekst;
    QString DrevSource;
    QString DrevDest;
    QString OptFilnavn;
    QString optGemHentName;

    // Operations other windows call.
    void gemOpt(const QString &aFilename);
    void hentOpt(const QString &aFilename);
    void LoadStrukturer();
    void LoadUdenBetingelser();
    void DirectoryChange(bool makeSti);
    void MakeStiFaner();
    QString StiFraFane(int i) const;
    void SetActionText(bool medTekst);
    void setFontSize();
    void setRedskabslinje();
    // The folder tree's width, with the left halves of the two command panels beside it.
    void setTreeWidth(int bredde);
    void OpdaterStrukturExecute();
    void opdater2Execute();
    void FormActivate();

    // Appearance facts for the main window and tests.
    int fokusImage(const QAction *action) const; // 16 active, 17 inactive
    bool isClosed() const { return m_closed; }
    // What keeps the trees following changes made outside.
    LiveTrees *live() const { return m_live; }

    // The drop of tree elements: the drive rule, then the paste into the active folder.
    void applyDriveRule();
    void PasteExecute();
    // Paths dropped from another program: registered in the copy lists.
    void WMDropFiles(const QStringList &paths);
    // Copy (klip false) and cut: the selection of the active tree into the copy lists.
    void CopyExecute(bool klip);
    // The enabling rules of the commands, run when the window is idle and after every
    // change of selection.
    void opdaterKopiHandlinger();

    // The explorer commands.
    void DeleteExecute(bool tilPapirkurv);
    void InfoExecute();
    void Rename2Execute();
    void RenameExecute();
    void RenameExtExecute();
    void NyMappeExecute();
    // A new file in the current folder: aFiltype 0 a file from a template, 1 film list,
    // 2 music list, 3 picture list.
    void skrivTekstfilExecute(const QString &navn, int aFiltype);
    void aRunExecute();
    void aRedigerExecute();
    void aProgramExecute();
    void aOpenMappeSFExecute();
    // 1 selects every element of the file tree, 2 none, 3 the inverse.
    void SelectMapperFilerExecute(int handling);

    // Tree events (public so that the main window's focus buttons can use them).
    void VisValgteMappe();
    void UdfoldValgteMappe();
    void FilStrukturClick();
    void FokusExecute();
    void Fokus2Execute();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showHint(const QString &hint) override;
    void activated() override { FormActivate(); }
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void FormCreate();
    void FormClose();
    void buildControls();
    void buildActions();
    void buildMenus();
    void connectActions();
    QWidget *buildLargePanel();
    QWidget *buildSmallPanel();
    void connectTrees();
    void connectPathTabs();

    void MappeStrukturChange();
    void FilStrukturChange();
    void FilStrukturDblClick();
    void redigeret(StrukturView *tree, QTreeWidgetItem *node, const QString &tekst);
    void treeEditCancelled(StrukturView *tree);
    void TimerTimer();
    // After a folder was renamed: the engine's folders and file at or below it follow.
    void followRenamedFolder(QString gammel, const QString &nyt);
    void TimerFilTimer();
    void stiboxChange(int index);
    void dropOnTab(int tab, const QString &sourceRoot);
    void dropOnTree(StrukturView *tree, const QPoint &pos, const QString &sourceRoot);
    void dragFinished();
    void aMedtagPrivatExecute();
    void gemStrukExecute();
    void hentStrukExecute();
    void opdaterHandlinger();
    void splitterMoved();
    void setFokusImage(QAction *action, int image);
    void Button15aClick();
    void Button37Click();
    int copyToLists();
    void deleteSourcesAfterCut();

    TwinformUi ui;
    ExplorerSettings *m_settings;
    ExplorerEvents *m_events;
    ExplorerCopyLists *m_copyLists;
    ExplorerNavigation *m_navigation;
    ExplorerStarts *m_starts;
    ExplorerBarActions m_barActions;
    EngineContext *m_engineContext;
    platform::Launcher &m_launcher;
    QVBoxLayout *m_layout = nullptr;
    PathTabs m_pathTabs;
    bool m_closed = false;
    std::optional<CommandScope> m_drag; // a drag from a tree is running
    void connectCommands();
    void openFolder(const QString &mappe);
    void commandDone(); // funkReady again, and the rules at once
    bool m_buildingTabs = false;
    bool m_fileTreeStays = false; // the folder rename came from the file tree
    LiveTrees *m_live = nullptr;
    friend class LiveTrees;
    QWidget *m_largeLeft = nullptr, *m_smallLeft = nullptr;
};

#pragma once
// The main window: MDI parent of the explorer windows, the copy-lists window and the tool
// windows shown inside; owner of the persistent lists, the folder layout, the side panels,
// the path bar and the status bar.
#include "platform/shell.h"
#include "rules/folderlayout.h"
#include "rules/mainsettings.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QTabBar;
class QTabWidget;
class QTimer;
class QUrl;
class QToolButton;
class RadioGroup;
class TReopenFilerX;
class TReopenFilerY;

// The main window's widgets and actions, by the names the program knows them by. The window
// builds them itself and keeps them as its private ui; the pages, the child windows and the
// tests reach them by the same names through controls(), which lets them use a control but
// never put another in its place.
struct MainformUi
{
    // Frame.
    QTabBar *tc = nullptr;
    QWidget *panelV = nullptr;
    QWidget *panelH = nullptr;
    QLabel *bogVTekstLabel = nullptr;
    QLabel *bogTekstLabel = nullptr;
    QTabWidget *panelBog1 = nullptr;
    QTabWidget *panelBog2 = nullptr;
    QTabWidget *funkBog = nullptr;
    QTabWidget *redskabsBog = nullptr;
    QWidget *PanelSti = nullptr;
    QLineEdit *EditSti = nullptr;
    QLineEdit *AktiveStrukturEdit = nullptr;
    QLineEdit *AktuelleElementEdit = nullptr;
    QLineEdit *NavnEdit = nullptr;
    QLabel *infoPanels[3] = {nullptr, nullptr, nullptr};

    // List boxes of the right pages.
    QListWidget *HistorieListe = nullptr;
    QListWidget *favoritliste = nullptr;
    QListWidget *favfilerListe = nullptr;
    QListWidget *mappeBoxen = nullptr;
    QListWidget *filBoxen = nullptr;
    QListWidget *dosBoxen = nullptr;
    // Right pages 5 "Notater" and 7 "Dos".
    class NotesPage *notesPage = nullptr;
    class CommandsPage *commandsPage = nullptr;
    // Right page 6 "Datoer" and the calendar window.
    class HolidaysPage *holidaysPage = nullptr;
    QLabel *programLabel = nullptr;

    // Option controls.
    QComboBox *designBox = nullptr;
    RadioGroup *opstartCheck = nullptr;
    QCheckBox *sideCheck = nullptr;
    RadioGroup *panelCheck1 = nullptr;
    RadioGroup *panelCheck2 = nullptr;
    QLineEdit *maxFindEdit = nullptr;
    QCheckBox *CheckStrukturLinjer = nullptr;
    RadioGroup *Fontbox = nullptr;
    RadioGroup *redskabsCheck = nullptr;
    RadioGroup *FremFormCheck = nullptr;
    QCheckBox *sfOpstartsCheck = nullptr;
    QCheckBox *medtagPrivatCheck = nullptr;
    QCheckBox *placerPrivatCheck = nullptr;
    QCheckBox *kopiCheck = nullptr;
    QCheckBox *rydCheck = nullptr;
    QCheckBox *LukCheck = nullptr;
    RadioGroup *spmBox = nullptr;
    RadioGroup *resultBox = nullptr;
    QCheckBox *DelAfterPasteCheck = nullptr;
    QCheckBox *papirkurvCheck = nullptr;
    QCheckBox *DragDropCheck = nullptr;
    QCheckBox *opdaterCheck = nullptr;
    QCheckBox *dosCheck = nullptr;
    RadioGroup *mappeBox = nullptr;
    QLabel *sideLabel1 = nullptr;
    QLabel *sideLabel2 = nullptr;
    QLabel *klipLabel = nullptr;
    QLabel *strukLabel[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    // Internal or external: openInfo, openGenveje, openProgrammer, openStrukturer,
    // openTekstfiler, openBilleder, openKalender, openWmi.
    RadioGroup *openInfo = nullptr, *openGenveje = nullptr, *openProgrammer = nullptr, *openStrukturer = nullptr,
               *openTekstfiler = nullptr, *openBilleder = nullptr, *openKalender = nullptr, *openWmi = nullptr;
    // The recycle bin window "Papirkurv"; its choice is kept in its own position file.
    RadioGroup *openPapirkurv = nullptr;

    // Actions.
    QAction *aStifinder = nullptr, *aInfo = nullptr, *opretGenveje = nullptr, *progInsert = nullptr,
            *OpretSmappe = nullptr, *winApp = nullptr, *findTekst = nullptr, *aBilledGal = nullptr,
            *visKalender = nullptr, *aWmi = nullptr, *aInsertGenvej = nullptr, *aFindDoc = nullptr,
            *aVisKlipbordet = nullptr, *aVisStifinder = nullptr, *OpenElement = nullptr, *LukElementet = nullptr,
            *aPanelV = nullptr, *aPanelH = nullptr, *aGoToSS = nullptr, *aGoToSS3 = nullptr, *LukProgram = nullptr;
    QAction *aPapirkurv = nullptr;

    // The copy-list facts of left page 4.
    QLineEdit *EditFil = nullptr;
    QLineEdit *EditMappe = nullptr;
    QLabel *kopiSizeLabel = nullptr;
    QAction *aAnnullerFiler = nullptr, *aAnnullerMapper = nullptr, *aCountClipboard = nullptr;

    // Help: the web-search box and the download links.
    QLineEdit *findEdit = nullptr;
    QAction *youtubeUrl = nullptr, *tarnivoUrl = nullptr, *googleUrl = nullptr, *webUrl = nullptr,
            *ordlevoUrlen = nullptr, *pixaroUrlen = nullptr;
};

class Tmainform : public QMainWindow
{
    Q_OBJECT
public:
    // launcher: what starts every program and document the main window and its tools open.
    explicit Tmainform(platform::Launcher &launcher = platform::systemLauncher(), QWidget *parent = nullptr);
    ~Tmainform() override;
    platform::Launcher &launcher() const { return m_launcher; }

    static Tmainform *instance() { return s_instance; }
    const MainformUi &controls() const { return ui; }

    // Empty when start-up completed; otherwise why the program cannot run.
    QString startError() const { return m_startError; }

    // Folder layout (names as the rest of the program uses them).
    QString hovedmappe, programmappe, strukturDir, infoDir, appletsDir, ikonDir, scriptDir;
    QString BrugerMappe, dosMappe, NotatMappe, OptMappe, optFilnavn;
    QString mappestrukturDir, brugerKalenderMappe, brugerNotatMappe;
    QStringList ghStrukName;
    QStringList ghStrukCap;
    QString Abrugernavn;

    // Per-run fields.
    int NewCount = 0;
    bool opstart = true;
    QString DatoerCaption;
    int ProgramNo = -1;
    bool fokusEnabled = false;
    bool ActionDone = false;
    bool favChanged = false;
    int funkNo = 0;
    int fileRunNumber = 0;

    // Values kept in the settings file without a control of their own.
    QString designName = QStringLiteral("Sky");
    bool Vistoppanel = true;
    int strukturWidth = 280;
    int maxElementer = 120;
    QString exeProgram;
    int strukFunk = 2;
    int GBoxV = 2, GBoxL = 2, colIndex = 0;
    int OnClickIndex = -1;
    QString OnClickCaption;

    // Persistent lists (created at start, freed at shutdown).
    TReopenFilerY *historieDir = nullptr;
    TReopenFilerX *FavDir = nullptr;
    TReopenFilerX *FavFiler = nullptr;
    TReopenFilerX *findDir = nullptr;
    TReopenFilerX *findFiler = nullptr;
    TReopenFilerY *dosFiler = nullptr;

    QMdiArea *mdiArea() const { return m_mdi; }
    // The calendar window while it is open.
    QPointer<QWidget> kalenderform;
    // The picture gallery "Billeder".
    QPointer<QWidget> galForm;
    // The shortcut, applet and WMI windows (app/shelllinks.cpp).
    QPointer<QWidget> genvejform, waForm, wmiForm;
    // The recycle bin window "Papirkurv" (app/trashlink.cpp).
    QPointer<QWidget> trashForm;
    // The program list, right page 3 "Programmer" and the programs window.
    class TMenuExeFiler *MenuExe = nullptr;
    class ProgramsPage *programsPage = nullptr;
    // Right pages 0 "Aktiverbare mapper", 1 "Besøgte mapper" and 2 "Favoritter".
    class QuickAccessPage *quickAccessPage = nullptr;
    class HistoryPage *historyPage = nullptr;
    class FavoritesPage *favoritesPage = nullptr;
    QPointer<QWidget> progform;
    QAction *aInsertFavoritmappe = nullptr;
    // Home-made structures: the slots of left page 1, the structure menu and the
    // structure commands, the name search of right page 4 and the folder-structure window.
    class SlotsPage *slotsPage = nullptr;
    class HomeStructures *homeStructures = nullptr;
    class FindPage *findPage = nullptr;
    QPointer<QWidget> mappestrukturform;
    void loadMappeStruktur(bool fillWindow);
    void openMappestruktur(const QString &insertFolder = QString());

    void makeMapper();
    QString getBrugernavn() const;

    // Services for the child windows.
    void InsertTab();
    void SetTCindex();
    void SetTCindex(const QString &caption);
    void fokusTab(const QString &name);
    void CloseTab(const QString &caption);
    void HintInfo();
    void UdskrivInfo(const QString &text);
    void InfoProg(const QString &text);
    void ErrorInfo(int result);
    static QString errorInfoText(int result);
    void setTheBooks(int code);
    void runFilname(const QString &filnavn);
    void OpenFilen(const QString &filnavn, bool edit);
    void OpenFilMedProgram(const QString &program, const QString &filnavn);
    void aPanelVExecute();
    void aPanelHExecute();
    // Evaluates the enabling rules (the idle timer calls it).
    void updateActions();
    // The active child window, or null.
    QWidget *activeChild() const;
    QList<QWidget *> childWidgets() const;
    // Adds a child window to the MDI area, maximised.
    QMdiSubWindow *addChild(QWidget *w);

    // Settings.
    void hentMainEgenskaber();
    void gemMainEgenskaber();
    MainSettings currentSettings() const;
    void applySettings(const MainSettings &s, bool fileExisted);
    void infbutSEClick();
    void maxOpKnapClick();
    void maxNedKnapClick();
    void designBoxChange();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void createActions();
    void buildFrame();
    QWidget *buildLeftPanel();
    QWidget *buildRightPanel();
    QWidget *buildPathBar();
    QWidget *buildFunctionsPage();
    class QBoxLayout *buildConsoleRow(QWidget *parent);
    QWidget *buildSlotsPage();
    QWidget *buildOptionsPage();
    QWidget *buildExplorerPage();
    void leftPageChanged(int index);
    void rightPageChanged(int index);
    void tcChange(int index);
    void togglePanel(bool left);
    void copyPathToClipboard(bool withFile);
    void openPathInFileBrowser();

    // Explorer windows (app/MAIN_explorers.cpp).
public:
    // Services with a folder or file, and the handing on of the current element
    // (app/MAIN_services.cpp).
    void visKalMappe(const QString &mappe);
    void RegisterFilnavn(const QString &filnavn);
    void opretKalenderStruk(QStringList mapper, const QString &mappe);
    void aInsertGenvejExecute();
    void aFindDocExecute();
    class Twinform *activeExplorer() const;
    static QString explorerNeededText();
    static bool isTextField(const QWidget *w);
    QList<QAction *> editActions() const { return m_editActions; }
    // What the shortcut and text search windows are handed until they exist themselves.
    struct ShortcutTarget
    {
        QString target, destination, name;
    };
    ShortcutTarget shortcutTarget() const { return m_shortcutTarget; }
    QString findDocMask() const { return m_findDocMask; }

    // The text search box "Find tekst" (app/MAIN_findtext.cpp).
    QPointer<QWidget> findform;
    class Tfindform *findTekstExecute();
    void showFindDoc(const QString &maske);
    void setSearchFolder(const QString &mappe);

    // The copy-lists window "Klipbord" and the copy-list facts of left page 4
    // (app/MAIN_copylists.cpp).
    QPointer<class Tlisteform> listeform;
    // Creates the window when it does not exist; vis brings it forward.
    class Tlisteform *createClipboard(bool vis);
    void ClearCopyLister();
    void sletBeggeListerExecute();
    void getSizeOfKlipbord();
    void connectCopyLists();
    // The sizes of the copy lists are counted by the first explorer's engine, and only
    // while that engine does nothing else.
    QWidget *firstExplorer() const;
    bool clipboardCanBeCounted() const;

    void makeNewStifinder();
    void openStifinder();
    void aktiverWinform(bool opdater, const QString &mappe);
    QList<QWidget *> explorers() const;

private:
    void openFirstExplorer();
    void connectExplorers();
    platform::Launcher &m_launcher;
    std::unique_ptr<class MainExplorerHost> m_explorerHost;
    void refreshExplorersAfterAction(QWidget *active);

    // The persistent lists (app/MAIN_lists.cpp).
    void createPersistentLists();
    void loadPersistentLists();
    void savePersistentLists();
    void freePersistentLists();

    void placePanels();
    void createEditActions();
    QList<QAction *> m_editActions;
    ShortcutTarget m_shortcutTarget;
    QString m_findDocMask;
    std::shared_ptr<class FindHost> m_findHost;
    void connectOptionHandlers();

    MainformUi ui;
    class QHBoxLayout *m_middle = nullptr;
    QMdiArea *m_mdi = nullptr;
    QTimer *m_idle = nullptr;
    // The settings as read at start: lines that no control holds yet are written back.
    MainSettings m_loaded;
    QString m_startError;
    bool m_closed = false;
    static inline Tmainform *s_instance = nullptr;

    // Help: the topic tree of left page 3, the information window, the information
    // buttons, the web-search box and the download links (app/MAIN_help.cpp).
public:
    class HelpPage *helpPage = nullptr;
    QPointer<QWidget> infoform;
    // Shows the information window, creating it when there is none.
    class Tinfoform *showInfoform();
    void InfoStruk(const QString &page, const QString &topic);
    void StrukturClick();
    void infoLeftClick();
    // Opens a web address in the desktop's browser; an empty one opens nothing.
    void openAddress(const QUrl &url);
public slots:
    void InfoHelp(const QString &page, const QString &topic);

private:
    QWidget *buildWebSearch(QWidget *parent);
    void connectHelp();
    void loadHelp();
};

#pragma once
// The smallest main window an explorer can live in: plain fields for the options, a list
// for the tab strip and the status text, the history list, and an MDI area that holds the
// windows. Tests use it to drive explorers; it also lets a window run on its own.
#include "explorer/explorerhost.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class Twinform;

class MinimalHost : public QMainWindow, public ExplorerHost
{
    Q_OBJECT
public:
    // optMappe: the per-user settings folder (Windows path, no trailing "\").
    explicit MinimalHost(const QString &optMappe, const QString &brugernavn = QStringLiteral("ole"),
                         QWidget *parent = nullptr);
    ~MinimalHost() override;

    // Opens a new explorer window: number 1 when none is open, else the next number.
    Twinform *makeNewStifinder();
    QList<Twinform *> explorers() const;
    QMdiArea *mdiArea() const { return m_mdi; }

    // Option values and fields, public so that a test can set them directly.
    QString optMappe, brugernavn;
    int newCount = 0;
    int fontbox = 1;
    bool treeLines = true;
    int strukFunkValue = 0;
    bool vistoppanel = true;
    int strukturWidthValue = 300;
    bool medtagPrivat = false;
    bool placerPrivat = true;
    bool newWithoutConditions = false;
    bool neverDeleteAfterDrag = false;
    bool delAfterPaste = false;
    bool fokusEnabledValue = false;
    int programNo = -1;
    int funkNo = 100;
    bool favChanged = false;
    bool actionDone = false;
    int fileRunNumber = 0;
    QString editSti, aktiveStrukturEdit, aktuelleElementEdit, navnEdit, searchFolder;
    QStringList tabs;     // the tab strip
    QString selectedTab;  // the selected tab
    QString hint, status; // status panel 2: last hint and last result text
    QStringList history;  // history list: "path|caption"
    QStringList runs;     // runFilname calls: "fileRunNumber|path"
    QList<int> books;     // setTheBooks calls

    // ExplorerHost
    QString OptMappe() const override { return optMappe; }
    QString Abrugernavn() const override { return brugernavn; }
    int NewCount() const override { return newCount; }
    int Fontbox() const override { return fontbox; }
    bool CheckStrukturLinjer() const override { return treeLines; }
    void setCheckStrukturLinjer(bool v) override { treeLines = v; }
    int strukFunk() const override { return strukFunkValue; }
    bool Vistoppanel() const override { return vistoppanel; }
    void setVistoppanel(bool v) override { vistoppanel = v; }
    int strukturWidth() const override { return strukturWidthValue; }
    void setStrukturWidth(int v) override { strukturWidthValue = v; }
    bool medtagPrivatCheck() const override { return medtagPrivat; }
    void setMedtagPrivatCheck(bool v) override { medtagPrivat = v; }
    bool placerPrivatCheck() const override { return placerPrivat; }
    bool sfOpstartsCheck() const override { return newWithoutConditions; }
    bool DragDropCheck() const override { return neverDeleteAfterDrag; }
    bool DelAfterPasteCheck() const override { return delAfterPaste; }
    void setDelAfterPasteCheck(bool v) override { delAfterPaste = v; }
    bool fokusEnabled() const override { return fokusEnabledValue; }
    void setFokusEnabled(bool v) override { fokusEnabledValue = v; }
    int ProgramNo() const override { return programNo; }
    void setProgramNo(int v) override { programNo = v; }
    void setFunkNo(int v) override { funkNo = v; }
    void setFavChanged(bool v) override { favChanged = v; }
    void setActionDone(bool v) override { actionDone = v; }
    void setFileRunNumber(int v) override { fileRunNumber = v; }
    void setEditSti(const QString &v) override;

    // Stand-ins for the copy-lists window's two lists, made by createCopyLists.
    QTreeWidget *folderList = nullptr;
    QTreeWidget *fileList = nullptr;
    bool showCopyLists = false; // "Vis kopieringslister"
    bool clearCopyLists = true; // "Ryd kopieringslister"
    bool tilPapirkurv = true;   // "Slet til papirkurv"
    QTreeWidget *kopiMappeList() const override { return folderList; }
    QTreeWidget *kopiFilList() const override { return fileList; }
    void createCopyLists(bool vis) override;
    void sletBeggeLister() override;
    void ClearCopyLister() override;
    bool kopiCheck() const override { return showCopyLists; }
    bool papirkurvCheck() const override { return tilPapirkurv; }

    // Starts are recorded, not made: "edit|path" for OpenFilen, "program|params" for
    // OpenFilMedProgram, the result codes given to ErrorInfo.
    QStringList openedFiles, programStarter;
    QList<int> errorCodes;
    QString activeProgram; // exeProgram
    int onClickIndex = -1;
    int rebuildCount = 0; // CallOnClick calls
    void OpenFilen(const QString &filnavn, bool edit) override;
    void OpenFilMedProgram(const QString &program, const QString &params) override;
    void ErrorInfo(int result) override { errorCodes << result; }
    QString exeProgram() const override { return activeProgram; }
    int OnClickIndex() const override { return onClickIndex; }
    void CallOnClick() override { ++rebuildCount; }
    void setAktiveStrukturEdit(const QString &v) override { aktiveStrukturEdit = v; }
    void setAktuelleElementEdit(const QString &v) override { aktuelleElementEdit = v; }
    void setNavnEdit(const QString &v) override { navnEdit = v; }
    void InsertTab(const QString &caption) override { tabs << caption; }
    void SetTCindex(const QString &caption) override;
    void fokusTab(const QString &caption) override;
    void CloseTab(const QString &caption) override;
    void setTheBooks(int code) override { books << code; }
    void HintInfo(const QString &text) override;
    void UdskrivInfo(const QString &text) override;
    void runFilname(const QString &path) override;
    void setSearchFolder(const QString &mappe) override { searchFolder = mappe; }
    QAction *navTilbage() const override { return m_navTilbage; }
    QAction *navFrem() const override { return m_navFrem; }
    QAction *aInsertFavoritmappe() const override { return m_favourite; }
    QAction *aBilledGal() const override { return m_billedGal; }
    QAction *OpretSmappe() const override { return m_opretSmappe; }
    QMenu *PuMappeStruk() const override { return m_puMappeStruk; }

private:
    QMdiArea *m_mdi = nullptr;
    QLabel *m_pathLabel = nullptr;
    QAction *m_navTilbage = nullptr;
    QAction *m_navFrem = nullptr;
    QAction *m_favourite = nullptr;
    QAction *m_billedGal = nullptr;
    QAction *m_opretSmappe = nullptr;
    QMenu *m_puMappeStruk = nullptr;
    int m_historyIndex = -1;
};

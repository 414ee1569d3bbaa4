#pragma once
// The smallest main window an explorer can live in: its options in plain fields, the copy
// lists, a list for the tab strip, the status texts and the history list, and an MDI area
// that holds the windows. Starts are recorded, not made. Tests use it to drive explorers.
#include "engine/enginecontext.h"
#include "explorer/explorerservices.h"
#include "testenv.h"

#include <QList>
#include <QMainWindow>
#include <QStringList>

class QLabel;
class QMdiArea;
class Twinform;

class MinimalHost : public QMainWindow, public ExplorerCopyLists, public ExplorerNavigation, public ExplorerStarts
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

    // The options, which a test sets directly.
    PlainExplorerSettings settings;
    ExplorerEvents events;
    EngineContext engine; // what every explorer's engine is handed
    // What the explorers ask to have opened with the desktop.
    RecordingLauncher launcher;

    // What the explorers reported last.
    int funkNo = 100;
    bool favChanged = false;
    bool actionDone = false;
    QString editSti, aktiveStrukturEdit, aktuelleElementEdit, navnEdit, searchFolder;
    QString hint, status; // status panel 2: last hint and last result text
    QStringList history;  // history list: "path|caption"

    // Stand-ins for the copy-lists window's two lists, made by createCopyLists.
    QTreeWidget *folderList = nullptr;
    QTreeWidget *fileList = nullptr;
    bool clearCopyLists = true; // "Ryd kopieringslister"
    QTreeWidget *kopiMappeList() const override { return folderList; }
    QTreeWidget *kopiFilList() const override { return fileList; }
    void createCopyLists(bool vis) override;
    void sletBeggeLister() override;
    void ClearCopyLister() override;

    QStringList tabs;     // the tab strip
    QString selectedTab;  // the selected tab
    QList<int> books;     // setTheBooks calls
    int rebuildCount = 0; // CallOnClick calls
    void InsertTab(const QString &caption) override { tabs << caption; }
    void SetTCindex(const QString &caption) override;
    void fokusTab(const QString &caption) override;
    void CloseTab(const QString &caption) override;
    void setTheBooks(int code) override { books << code; }
    void CallOnClick() override { ++rebuildCount; }

    // Starts: "fileRunNumber|path" for runFilname, "edit|path" for OpenFilen,
    // "program|params" for OpenFilMedProgram, the result codes given to ErrorInfo.
    QStringList runs, openedFiles, programStarter;
    QList<int> errorCodes;
    void runFilname(const QString &path, int fileRunNumber) override;
    void OpenFilen(const QString &filnavn, bool edit) override;
    void OpenFilMedProgram(const QString &program, const QString &params) override;
    void ErrorInfo(int result) override { errorCodes << result; }

private:
    QMdiArea *m_mdi = nullptr;
    QLabel *m_pathLabel = nullptr;
    ExplorerBarActions m_actions;
    int m_historyIndex = -1;
};

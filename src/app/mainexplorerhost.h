#pragma once
// The main window's side of its explorer windows: the options and fields they read, the
// copy lists, tab strip and starts they ask for, all forwarded to Tmainform, and what they
// report written into the main window's fields.
#include "engine/enginecontext.h"
#include "explorer/explorerservices.h"

class Tmainform;

class MainExplorerHost : public ExplorerSettings,
                         public ExplorerCopyLists,
                         public ExplorerNavigation,
                         public ExplorerStarts
{
public:
    explicit MainExplorerHost(Tmainform &main);

    // What a new explorer window is handed.
    ExplorerServices services();
    // What every explorer's engine is handed: the main window points its options here.
    EngineContext &engineContext() { return m_engineContext; }

    // ExplorerSettings
    ExplorerOptions options() const override;
    void setCheckStrukturLinjer(bool v) override;
    void setVistoppanel(bool v) override;
    void setStrukturWidth(int v) override;
    void setMedtagPrivatCheck(bool v) override;
    void setDelAfterPasteCheck(bool v) override;
    void setFokusEnabled(bool v) override;
    void setProgramNo(int v) override;

    // ExplorerCopyLists
    QTreeWidget *kopiMappeList() const override;
    QTreeWidget *kopiFilList() const override;
    void createCopyLists(bool vis) override;
    void sletBeggeLister() override;
    void ClearCopyLister() override;

    // ExplorerNavigation
    void InsertTab(const QString &caption) override;
    void SetTCindex(const QString &caption) override;
    void fokusTab(const QString &caption) override;
    void CloseTab(const QString &caption) override;
    void setTheBooks(int code) override;
    void CallOnClick() override;

    // ExplorerStarts
    void runFilname(const QString &path, int fileRunNumber) override;
    void OpenFilen(const QString &filnavn, bool edit) override;
    void OpenFilMedProgram(const QString &program, const QString &params) override;
    void ErrorInfo(int result) override;

private:
    Tmainform &m;
    ExplorerEvents m_events;
    EngineContext m_engineContext;
};

#pragma once
// The main window as the host of its explorer windows: the fields, options and services
// an explorer reads and calls, forwarded to Tmainform.
#include "explorer/explorerhost.h"

class QAction;
class QMenu;
class Tmainform;

class MainExplorerHost : public ExplorerHost
{
public:
    explicit MainExplorerHost(Tmainform &main);

    QString OptMappe() const override;
    QString Abrugernavn() const override;
    int NewCount() const override;
    int Fontbox() const override;
    bool CheckStrukturLinjer() const override;
    void setCheckStrukturLinjer(bool v) override;
    int strukFunk() const override;
    bool Vistoppanel() const override;
    void setVistoppanel(bool v) override;
    int strukturWidth() const override;
    void setStrukturWidth(int v) override;
    bool medtagPrivatCheck() const override;
    void setMedtagPrivatCheck(bool v) override;
    bool placerPrivatCheck() const override;
    bool sfOpstartsCheck() const override;
    bool DragDropCheck() const override;
    bool DelAfterPasteCheck() const override;
    void setDelAfterPasteCheck(bool v) override;
    bool fokusEnabled() const override;
    void setFokusEnabled(bool v) override;
    int ProgramNo() const override;
    void setProgramNo(int v) override;
    void setFunkNo(int v) override;
    void setFavChanged(bool v) override;
    void setActionDone(bool v) override;
    void setFileRunNumber(int v) override;
    void setEditSti(const QString &v) override;
    void setAktiveStrukturEdit(const QString &v) override;
    void setAktuelleElementEdit(const QString &v) override;
    void setNavnEdit(const QString &v) override;
    void InsertTab(const QString &caption) override;
    void SetTCindex(const QString &caption) override;
    void fokusTab(const QString &caption) override;
    void CloseTab(const QString &caption) override;
    void setTheBooks(int code) override;
    void HintInfo(const QString &hint) override;
    void UdskrivInfo(const QString &text) override;
    void runFilname(const QString &path) override;
    QAction *navTilbage() const override;
    QAction *navFrem() const override;
    QAction *aInsertFavoritmappe() const override;
    QAction *aBilledGal() const override;
    QAction *OpretSmappe() const override;
    QMenu *PuMappeStruk() const override;
    QTreeWidget *kopiMappeList() const override;
    QTreeWidget *kopiFilList() const override;
    void createCopyLists(bool vis) override;
    void sletBeggeLister() override;
    void ClearCopyLister() override;
    bool kopiCheck() const override;
    bool papirkurvCheck() const override;
    void OpenFilen(const QString &filnavn, bool edit) override;
    void OpenFilMedProgram(const QString &program, const QString &params) override;
    void ErrorInfo(int result) override;
    QString exeProgram() const override;
    void setSearchFolder(const QString &mappe) override;
    int OnClickIndex() const override;
    void CallOnClick() override;

private:
    Tmainform &m;
};

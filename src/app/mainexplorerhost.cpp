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

MainExplorerHost::MainExplorerHost(Tmainform &main) : m(main) {}

QString MainExplorerHost::OptMappe() const { return m.OptMappe; }
QString MainExplorerHost::Abrugernavn() const { return m.Abrugernavn; }
int MainExplorerHost::NewCount() const { return m.NewCount; }
int MainExplorerHost::Fontbox() const { return m.controls().Fontbox->itemIndex(); }
bool MainExplorerHost::CheckStrukturLinjer() const { return m.controls().CheckStrukturLinjer->isChecked(); }
void MainExplorerHost::setCheckStrukturLinjer(bool v) { m.controls().CheckStrukturLinjer->setChecked(v); }
int MainExplorerHost::strukFunk() const { return m.strukFunk; }
bool MainExplorerHost::Vistoppanel() const { return m.Vistoppanel; }
void MainExplorerHost::setVistoppanel(bool v) { m.Vistoppanel = v; }
int MainExplorerHost::strukturWidth() const { return m.strukturWidth; }
void MainExplorerHost::setStrukturWidth(int v) { m.strukturWidth = v; }
bool MainExplorerHost::medtagPrivatCheck() const { return m.controls().medtagPrivatCheck->isChecked(); }
void MainExplorerHost::setMedtagPrivatCheck(bool v) { m.controls().medtagPrivatCheck->setChecked(v); }
bool MainExplorerHost::placerPrivatCheck() const { return m.controls().placerPrivatCheck->isChecked(); }
bool MainExplorerHost::sfOpstartsCheck() const { return m.controls().sfOpstartsCheck->isChecked(); }
bool MainExplorerHost::DragDropCheck() const { return m.controls().DragDropCheck->isChecked(); }
bool MainExplorerHost::DelAfterPasteCheck() const { return m.controls().DelAfterPasteCheck->isChecked(); }
void MainExplorerHost::setDelAfterPasteCheck(bool v) { m.controls().DelAfterPasteCheck->setChecked(v); }
bool MainExplorerHost::fokusEnabled() const { return m.fokusEnabled; }
void MainExplorerHost::setFokusEnabled(bool v) { m.fokusEnabled = v; }
int MainExplorerHost::ProgramNo() const { return m.ProgramNo; }
void MainExplorerHost::setProgramNo(int v) { m.ProgramNo = v; }
void MainExplorerHost::setFunkNo(int v) { m.funkNo = v; }
void MainExplorerHost::setFavChanged(bool v) { m.favChanged = v; }
void MainExplorerHost::setActionDone(bool v) { m.ActionDone = v; }
void MainExplorerHost::setFileRunNumber(int v) { m.fileRunNumber = v; }
void MainExplorerHost::setEditSti(const QString &v) { m.controls().EditSti->setText(v); }
void MainExplorerHost::setAktiveStrukturEdit(const QString &v) { m.controls().AktiveStrukturEdit->setText(v); }
void MainExplorerHost::setAktuelleElementEdit(const QString &v) { m.controls().AktuelleElementEdit->setText(v); }
void MainExplorerHost::setNavnEdit(const QString &v) { m.controls().NavnEdit->setText(v); }
void MainExplorerHost::InsertTab(const QString &caption) { m.controls().tc->addTab(caption); }

void MainExplorerHost::SetTCindex(const QString &caption) { m.SetTCindex(caption); }
void MainExplorerHost::fokusTab(const QString &caption) { m.fokusTab(caption); }
void MainExplorerHost::CloseTab(const QString &caption) { m.CloseTab(caption); }
void MainExplorerHost::setTheBooks(int code) { m.setTheBooks(code); }
void MainExplorerHost::HintInfo(const QString &hint) { m.UdskrivInfo(hint); }
void MainExplorerHost::UdskrivInfo(const QString &text) { m.UdskrivInfo(text); }
void MainExplorerHost::runFilname(const QString &path) { m.runFilname(path); }
QAction *MainExplorerHost::navTilbage() const { return m.historyPage->ui.navTilbage; }
QAction *MainExplorerHost::navFrem() const { return m.historyPage->ui.navFrem; }
QAction *MainExplorerHost::aInsertFavoritmappe() const { return m.aInsertFavoritmappe; }
QAction *MainExplorerHost::aBilledGal() const { return m.controls().aBilledGal; }
QAction *MainExplorerHost::OpretSmappe() const { return m.controls().OpretSmappe; }
QMenu *MainExplorerHost::PuMappeStruk() const { return m.homeStructures->PuMappeStruk; }
int MainExplorerHost::OnClickIndex() const { return m.OnClickIndex; }
void MainExplorerHost::CallOnClick() { m.homeStructures->CallOnClick(); }

QTreeWidget *MainExplorerHost::kopiMappeList() const { return m.listeform ? m.listeform->Mappeliste : nullptr; }
QTreeWidget *MainExplorerHost::kopiFilList() const { return m.listeform ? m.listeform->Filliste : nullptr; }
void MainExplorerHost::createCopyLists(bool vis) { m.createClipboard(vis); }
void MainExplorerHost::sletBeggeLister() { m.sletBeggeListerExecute(); }
void MainExplorerHost::ClearCopyLister() { m.ClearCopyLister(); }
bool MainExplorerHost::kopiCheck() const { return m.controls().kopiCheck->isChecked(); }
bool MainExplorerHost::papirkurvCheck() const { return m.controls().papirkurvCheck->isChecked(); }
void MainExplorerHost::OpenFilen(const QString &filnavn, bool edit) { m.OpenFilen(filnavn, edit); }
void MainExplorerHost::OpenFilMedProgram(const QString &program, const QString &params)
{
    m.OpenFilMedProgram(program, params);
}
void MainExplorerHost::ErrorInfo(int result) { m.ErrorInfo(result); }
QString MainExplorerHost::exeProgram() const { return m.exeProgram; }
void MainExplorerHost::setSearchFolder(const QString &mappe) { m.setSearchFolder(mappe); }

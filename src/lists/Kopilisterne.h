#pragma once
// "Klipbord": the copy-lists window. Its two check lists, of folders and of files, are
// the program's visible clipboard: copy, cut and drag fill them, paste and delete use
// their ticked entries. The window also keeps the copy and delete options of the main
// window in listeEgenskaber.txt.
#include "childwindow.h"

#include <QStringList>
#include <QWidget>

class CopyListWatch;
class QAction;
class QCheckBox;
class QLabel;
class QSplitter;
class QToolButton;
class QTreeWidget;

// The copy and delete options of the main window that listeEgenskaber.txt keeps, in the
// order of its ten lines.
struct CopyOptions
{
    bool kopiCheck = false;     // "Vis kopieringslister"
    bool rydCheck = true;       // "Ryd kopieringslister"
    bool LukCheck = true;       // "Luk progressbokse"
    bool papirkurvCheck = true; // "Slet til papirkurv"
    bool DragDropCheck = true;  // "Slet aldrig efter Drag-Drop"
    bool opdaterCheck = true;   // "Auto-opdater efter sæt ind"
    int spmBox = 0;             // "Spørg": 0 Altid, 1 Kun før slet, 2 Aldrig
    int resultBox = 0;          // "Sæt ind": 0 Overskriv ikke, 1 Overskriv, 2 Opret kopi, 3 Spørg
};

// What the window needs of the main window.
class ClipboardHost
{
public:
    virtual ~ClipboardHost() = default;
    virtual QString OptMappe() const = 0;
    virtual CopyOptions options() const = 0;
    virtual void setOptions(const CopyOptions &o) = 0;
    virtual void showCount(int mapper, int filer) = 0; // the main window's count boxes
    virtual void StifinderEks() = 0;                   // bring an explorer forward
    virtual void StifinderNy() = 0;                    // open a new explorer
    virtual bool BeregnSize() = 0;                     // false: no explorer is open
    virtual void InfoHelp(const QString &page, const QString &title) = 0;
    virtual void activated(const QString &caption, bool foersteGang) = 0; // tab, page, ProgramNo
    virtual void closed(const QString &caption) = 0;                      // the tab goes
    virtual void HintInfo(const QString &hint) = 0;
};

class Tlisteform : public ChildWindow
{
    Q_OBJECT
public:
    explicit Tlisteform(ClipboardHost *host, QWidget *parent = nullptr);
    ~Tlisteform() override;

    bool opstart = true;
    QString optfilnavn; // listeEgenskaber.txt

    QTreeWidget *Mappeliste = nullptr;
    QTreeWidget *Filliste = nullptr;
    QWidget *listePanel = nullptr;
    QSplitter *splitter = nullptr;
    QLabel *sizeLabel = nullptr;
    QLabel *mapperLabel = nullptr;
    QLabel *filerLabel = nullptr;
    QCheckBox *selectCheck = nullptr; // "Linjevalg"

    QAction *BeregnSize = nullptr;
    QAction *selectAlle = nullptr, *selectIngen = nullptr, *sletAlt1 = nullptr, *sletValgteFraListe = nullptr;
    QAction *selectAlle2 = nullptr, *selectIngen2 = nullptr, *sletAlt2 = nullptr, *sletValgteFraListe2 = nullptr;
    QAction *sletBeggeLister = nullptr;
    QAction *StifinderEks = nullptr, *StifinderNy = nullptr;
    QAction *ButtonInfo = nullptr;
    // "Navne": lists the names the last paste wrote otherwise for a Windows drive.
    QAction *changedNames = nullptr;

    // The information box with the names the last paste changed for its drive.
    void showChangedNames();

    // Empties both lists ("Annuller kopiering").
    void sletBeggeListerExecute();
    // With "Ryd kopieringslister" ticked, removes the ticked entries of both lists.
    void ClearCopyLister();
    // Shows the sizes the engine counted.
    void showSize(qint64 totalSize, int antalMapper, int antalFiler);

    int panelBredde() const { return m_bredde; }
    void setPanelBredde(int bredde);

    void hentOpt();
    void gemOpt() const;
    void FormActivate();
    void opdaterHandlinger();
    // Takes out of the lists what other programs delete or move away.
    CopyListWatch *watch() const { return m_watch; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showHint(const QString &hint) override;
    void activated() override { FormActivate(); }

private:
    QTreeWidget *newList(const QString &caption);
    void setAll(QTreeWidget *list, bool tick);
    void deleteChecked(QTreeWidget *list);
    void deleteSelected(QTreeWidget *list);
    void lineChoice();
    void listsChanged();

    ClipboardHost *m_host;
    CopyListWatch *m_watch = nullptr;
    int m_bredde = 250;
    bool m_closed = false;
};

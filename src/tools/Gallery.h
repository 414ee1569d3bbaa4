#pragma once
// The picture gallery "Billeder": the pictures of one folder as a grid of thumbnails, from
// 14 x 16 down to 1 x 1 cells, paged and scrolled; the selected picture can be opened,
// shown in an explorer, put in the copy list or deleted to the recycle bin.
#include "components/BibPan.h"
#include "components/ProgressCompo.h"
#include "components/Rulskakt.h"

#include <QLineEdit>
#include <QWidget>

namespace platform {
class Launcher;
}

class QAction;
class QLabel;
class QToolButton;

// A read-only field that shows a long name whole: shortened in the middle to its width,
// with the full text in its tooltip.
class NameField : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    void setFullText(const QString &t);
    QString fullText() const { return m_full; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elide();
    QString m_full;
};

// What the gallery needs from the main window.
class GalleryHost
{
public:
    virtual ~GalleryHost() = default;
    virtual QString pathText() const = 0; // the main window's path box
    virtual void selectFromGal(const QString &path) = 0;
    virtual void RegisterFilnavn(const QString &path) = 0;
    // The gallery moved a file to the recycle bin itself: explorers show it gone.
    virtual void afterDelete(const QString &path) = 0;
    virtual void runFilname(const QString &path) = 0; // opened with its associated program
    virtual void UdskrivInfo(const QString &text) = 0;
    virtual void InfoHelp(const QString &page, const QString &title) = 0;
    virtual int GBoxV() const = 0;
    virtual int GBoxL() const = 0;
    virtual int colIndex() const = 0;
    virtual void setGBoxV(int v) = 0;
    virtual void setGBoxL(int l) = 0;
    virtual void setColIndex(int i) = 0;
    // What starts the programs the gallery opens.
    virtual platform::Launcher &launcher() = 0;
};

class TGalForm : public QWidget
{
    Q_OBJECT
public:
    explicit TGalForm(GalleryHost &host, QWidget *parent = nullptr);
    ~TGalForm() override;

    struct Ui
    {
        QToolButton *infoButton = nullptr;
        QToolButton *formatButton[3] = {nullptr, nullptr, nullptr};
        QToolButton *loadButton = nullptr;
        TProgressCompo *StepPan = nullptr;
        QLineEdit *horizontalEdit = nullptr;
        QLineEdit *verticalEdit = nullptr;
        QToolButton *horizontalPlus = nullptr;
        QToolButton *horizontalMinus = nullptr;
        QToolButton *verticalPlus = nullptr;
        QToolButton *verticalMinus = nullptr;
        QToolButton *colourButton = nullptr;
        QLineEdit *countEdit = nullptr;
        QLabel *feltLabel = nullptr;
        TBibPan *BibPan = nullptr;
        TRulskakt *BibRul = nullptr;
        QLineEdit *widthEdit = nullptr;
        QLineEdit *heightEdit = nullptr;
        NameField *fileNameEdit = nullptr;
        NameField *mappeEdit = nullptr;
        QAction *Indlaes = nullptr;
        QAction *OpenExplorer = nullptr;
        QAction *CopyFolder = nullptr;
        QAction *Show = nullptr;
        QAction *Open = nullptr;
        QAction *Copy = nullptr;
        QAction *Delete = nullptr;
    } ui;

    bool opstart = true;
    QString picFilnavn;
    int AntalV = 2;
    int AntalL = 2;

    // Loads the folder of the main window's path box with v x l cells.
    void Indlaes(int v, int l);
    void ShowExecute();
    void OpenExecute();
    void CopyExecute();
    void DeleteExecute();
    void CopyFolderExecute();
    void OpenExplorerExecute();
    // A count button: delta +1 or -1 on the columns (vandret) or the rows.
    void countButton(bool vandret, int delta);
    void chooseColour(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildTopBar();
    QWidget *buildBottomBar();
    void setupGrid();
    void createActions();
    void select(int nr);
    // Nothing selected: no name, no size, no cell size.
    void clearSelection();
    void showPictureSize(int nr);
    void countFieldChanged();
    void resetShaft();
    void updateActions();

    GalleryHost &m_host;
    // Frames of the grid, the shaft and the progress bar.
    TRammeFeltX m_bibRF;
    TRammeGrundX m_rammeIndA;
    TRammeX m_rulKnap;
    TRammeX m_posKnapRamme;
    int m_selected = -1;
};

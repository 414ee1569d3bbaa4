#pragma once
// The two progress windows of paste and delete. Both exist once (created at start), are
// shown without blocking while the engine works, stay above the other windows and keep
// their last values until the next operation prepares them again.
#include "dialogs/singleton.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;

// Moves a bar without the immediate repaint a progress bar makes of every change; it is
// painted with the rest of the window at the next event pump. A copy that sets its bars
// many times a second would otherwise spend its time repainting them one by one.
void setBarValue(QProgressBar *bar, int value);

// Common behaviour: 400 pixels wide, on top, centred on the main window when shown.
class TProgressFrame : public QDialog
{
    Q_OBJECT
public:
    // Adds a source folder to the check list (unticked) / ticks entry i.
    void addListe(const QString &folder);
    void tickListe(int i);

protected:
    TProgressFrame(QWidget *parent, const QString &caption, int minHeight);
    void showEvent(QShowEvent *event) override;
    QListWidget *m_liste = nullptr;
};

class Tprogressform : public TProgressFrame, public Singleton<Tprogressform>
{
    Q_OBJECT
public:
    explicit Tprogressform(QWidget *parent = nullptr);

    QTabWidget *side = nullptr;           // the page "Proces"
    QLabel *LabelInfo = nullptr;
    QProgressBar *pBar = nullptr;         // the file being copied
    QLabel *LabelProcent = nullptr;
    QLabel *LabelTekst = nullptr;
    QLabel *LabelResterende = nullptr;
    QProgressBar *pBarAll = nullptr;      // the whole paste
    QProgressBar *pBarAktiv = nullptr;    // folders counted
    QStatusBar *infoBar = nullptr;
    QLabel *infoPanel0 = nullptr;         // " Indlæste mapper"
    QLabel *infoPanel1 = nullptr;         // folders counted so far
    QPushButton *stopButton = nullptr;
    QLineEdit *destinationEdit = nullptr;
    QLabel *kildeLabel = nullptr;
    QListWidget *listbox = nullptr;
    QLabel *infoLabel = nullptr;

    // Set by "Stop"; the copy of the current file and of every later one is abandoned
    // while it stays set. Cleared whenever the window is shown or closed.
    bool FCancel = false;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

class Tdeleteform : public TProgressFrame, public Singleton<Tdeleteform>
{
    Q_OBJECT
public:
    explicit Tdeleteform(QWidget *parent = nullptr);

    QLabel *destLabel = nullptr;
    QLabel *LabelInfo = nullptr;
    QLabel *LabelProcent = nullptr;
    QLabel *LabelTekst = nullptr;
    QLabel *LabelResterende = nullptr;
    QProgressBar *proBar = nullptr;
    QLabel *mapperLabel = nullptr;
    QListWidget *listbox = nullptr;
};

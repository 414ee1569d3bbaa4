#pragma once
// The two progress windows of paste and delete. Both exist once (created at start), are
// shown without blocking while the engine works, stay above the other windows and keep
// their last values until the next operation prepares them again.
#include "dialogs/singleton.h"
#include "engine/engineui.h"

#include <QDialog>

#include <atomic>

class QHBoxLayout;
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

// Common behaviour: 400 pixels wide, on top, centred on the main window when shown; and
// the rows both windows have: the totals, the percentage with the remaining elements,
// the bar of the whole operation and the folder check list.
class TProgressFrame : public QDialog, public virtual ProgressView
{
    Q_OBJECT
public:
    QLabel *LabelInfo = nullptr;
    QLabel *LabelProcent = nullptr;
    QLabel *LabelTekst = nullptr;
    QLabel *LabelResterende = nullptr;
    QListWidget *listbox = nullptr;

    // Adds a source folder to the check list (unticked) / ticks entry i.
    void addList(const QString &folder);
    void tickList(int i);

    void addFolder(const QString &folder) override { addList(folder); }
    void tickFolder(int i) override { tickList(i); }
    void setTotals(const QString &info, const QString &remaining) override;
    void setPercent(int percent, const QString &remaining) override;
    void setBar(int percent) override;
    void present() override { show(); }
    void dismiss() override { close(); }

protected:
    TProgressFrame(QWidget *parent, const QString &caption, int minHeight);
    void showEvent(QShowEvent *event) override;
    // The shared rows, made on parent; the caller places them.
    QLabel *makeInfoLabel(QWidget *parent, const QString &text);
    QHBoxLayout *makeRemainingRow(QWidget *parent);
    QProgressBar *makeBar(QWidget *parent, const char *name);
    QListWidget *makeList(QWidget *parent);
    // Empties the shared rows for a new operation.
    void clearRows();

private:
    QProgressBar *m_bar = nullptr;
};

class Tprogressform : public TProgressFrame, public CopyProgressView, public Singleton<Tprogressform>
{
    Q_OBJECT
public:
    explicit Tprogressform(QWidget *parent = nullptr);

    QTabWidget *side = nullptr;        // the page "Proces"
    QProgressBar *pBar = nullptr;      // the file being copied
    QProgressBar *pBarAll = nullptr;   // the whole paste
    QProgressBar *pBarAktiv = nullptr; // folders counted
    QStatusBar *infoBar = nullptr;
    QLabel *infoPanel0 = nullptr; // " Indlæste mapper"
    QLabel *infoPanel1 = nullptr; // folders counted so far
    QPushButton *stopButton = nullptr;
    QLineEdit *destinationEdit = nullptr;
    QLabel *kildeLabel = nullptr;
    QLabel *infoLabel = nullptr;

    // Set by "Stop"; the copy of the current file and of every later one is abandoned
    // while it stays set. Cleared whenever the window is shown or closed. A paste running
    // as a job reads it from its worker.
    std::atomic<bool> FCancel{false};

    void prepare(const QString &title, const QString &sourcesCaption, const QString &destination, int folders) override;
    void setFoldersCounted(int folders, bool done) override;
    void setFilePercent(int percent) override;
    int filePercent() const override;
    void setSummary(const QString &text) override;
    bool stopRequested() const override { return FCancel; }
    void clearStop() override { FCancel = false; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};

class Tdeleteform : public TProgressFrame, public DeleteProgressView, public Singleton<Tdeleteform>
{
    Q_OBJECT
public:
    explicit Tdeleteform(QWidget *parent = nullptr);

    QLabel *destLabel = nullptr;
    QProgressBar *proBar = nullptr;
    QLabel *mapperLabel = nullptr;

    void prepare(const QString &destination, const QString &foldersCaption) override;
    void present() override;
};

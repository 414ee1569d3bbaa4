#pragma once
// The confirmation before a paste or a delete: the folders and files concerned, the
// destination, and "Ja" or "Nej". Its width can be changed in steps with two buttons.
#include "dialogs/singleton.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QToolButton;

class Tkopieringsform : public QDialog, public Singleton<Tkopieringsform>
{
    Q_OBJECT
public:
    explicit Tkopieringsform(QWidget *parent = nullptr);

    QString optFilnavn;           // Spm_kopiering.txt: width, file-panel width
    bool deleteAfterCopy = false; // move wording instead of copy wording

    QSplitter *splitter = nullptr;
    QWidget *PanelMapper = nullptr;
    QWidget *PanelFiler = nullptr;
    QListWidget *mappeBox = nullptr;
    QListWidget *filBox = nullptr;
    QLineEdit *EditDest = nullptr;
    QLabel *LabelSpm = nullptr;
    QLabel *Image1 = nullptr;
    int Image1Index = -1; // index in the main window's 32-pixel image list
    QPushButton *nejKnap = nullptr;
    QPushButton *jaKnap = nullptr;
    QAction *aUdfold = nullptr;     // wider by 140
    QAction *aSammenfold = nullptr; // narrower by 140

    static constexpr int MinBredde = 415;
    static constexpr int MaxBredde = 1815;

    // Asked before a paste; true only for "Ja".
    bool skalElementerKopieres(const QString &aDestDir, const QStringList &filelist, const QStringList &mappelist);
    // Asked before a delete; true only for "Ja".
    bool skalElementerSlettes(const QStringList &filelist, const QStringList &mappelist, bool tilPapirkurv);

    // Applies the widths of the settings file when it exists.
    void loadWidths(const QString &aFilnavn);

private:
    void setPicture(int index);
    void fill(const QStringList &filelist, const QStringList &mappelist);
    void nyBredde(int bredde);
    void updateButtons();
};

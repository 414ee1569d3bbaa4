#pragma once
// The properties dialog: one file, one drive or one folder, filled by the engine, shown
// without being modal and kept above other windows. Only the page the engine chose can be
// seen; on the file page the read-only and hidden attributes can be changed.
#include "dialogs/singleton.h"
#include "engine/engineui.h"

#include <QDialog>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

class Tfilinfoform : public QDialog, public PropertiesView, public Singleton<Tfilinfoform>
{
    Q_OBJECT
public:
    explicit Tfilinfoform(QWidget *parent = nullptr);

    // Set by the engine before it shows the dialog.
    QString Filnavn;    // the file of the "Fil" page; the attribute change works on it
    int SideNummer = 0; // 0 "Fil", 1 "Drev", 2 "Mappe"

    // Switches to the engine's page (and keeps it there).
    void setSide(int side);

    // Fill the page and show the dialog without blocking.
    void showFile(const FileProperties &p) override;
    void showDrive(const DriveProperties &p) override;
    void showFolder(const FolderProperties &p) override;
    void setFolderCount(const QString &size, const QString &content) override;
    bool showing() const override { return isVisible(); }
    void hideProperties() override { close(); }

    QTabWidget *Bog = nullptr;
    QWidget *side1 = nullptr;
    QWidget *Side2 = nullptr;
    QWidget *Side3 = nullptr;

    // "Fil"
    QLabel *ikonBox = nullptr;
    QLineEdit *EditFilnavn = nullptr;
    QLineEdit *EditPath = nullptr;
    QLabel *LabelFiltype = nullptr;
    QLabel *LabelSize = nullptr;
    QLabel *LabelOprettet = nullptr;
    QLabel *LabelForandret = nullptr;
    QLabel *LabelAabnet = nullptr;
    QCheckBox *cbReadOnly = nullptr;
    QCheckBox *cbHidden = nullptr;
    QAction *aAnvend = nullptr;
    QPushButton *ApplyButton = nullptr;

    // "Drev"
    QLabel *ImageDrive = nullptr;
    QLineEdit *EditDisknavn = nullptr;
    QLabel *LabelType = nullptr;
    QLabel *LabelFilsystem = nullptr;
    QLabel *LabelAnvendtSpace = nullptr;
    QLabel *LabelFreeSpace = nullptr;
    QLabel *LabelKapasitet = nullptr;
    QProgressBar *ProgressBar = nullptr;

    // "Mappe"
    QLabel *Image1 = nullptr;
    QLineEdit *EditMappenavn = nullptr;
    QLabel *LabelPlacering = nullptr;
    QLabel *LabelMappeSize = nullptr;
    QLabel *LabelMappeIndhold = nullptr;
    QLabel *LabeloprettelsesDato = nullptr;

    // Bottom row.
    QPushButton *ButtonInfo = nullptr;
    QPushButton *Button2 = nullptr;
    QAction *aSammenfold = nullptr;
    QAction *aUdfold = nullptr;

    // The main window's services: its help pages and its status-bar hints. Until it sets
    // them, help does nothing and hints are not shown.
    std::function<void(const QString &side, const QString &titel)> onInfoHelp;
    std::function<void(const QString &hint)> onHint;

    static constexpr int ClientWidth = 345;
    static constexpr int ClientHeight = 349;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void apply();
    void opdaterBredde();
    void infoClick();
};

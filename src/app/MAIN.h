#pragma once
// The main window: MDI parent of the explorer windows, the copy-lists window and the tool
// windows shown inside; owner of the persistent lists and the folder layout.
#include "folderlayout.h"

#include <QMainWindow>
#include <QStringList>

class QAction;
class QMdiArea;
class TReopenFilerX;
class TReopenFilerY;

class Tmainform : public QMainWindow
{
    Q_OBJECT
public:
    explicit Tmainform(QWidget *parent = nullptr);
    ~Tmainform() override;

    static Tmainform *instance() { return s_instance; }

    // Empty when start-up completed; otherwise why the program cannot run.
    QString startError() const { return m_startError; }

    // Folder layout (names as the rest of the program uses them).
    QString hovedmappe, programmappe, strukturDir, infoDir, appletsDir, ikonDir, scriptDir;
    QString BrugerMappe, dosMappe, NotatMappe, OptMappe, optFilnavn;
    QString mappestrukturDir, brugerKalenderMappe, brugerNotatMappe;
    QStringList ghStrukName;
    QStringList ghStrukCap;
    QString Abrugernavn;

    // Per-run fields.
    int NewCount = 0;
    bool opstart = true;
    QString DatoerCaption;
    int ProgramNo = -1;

    // Persistent lists (created at start, freed at shutdown).
    TReopenFilerY *historieDir = nullptr;
    TReopenFilerX *FavDir = nullptr;
    TReopenFilerX *FavFiler = nullptr;
    TReopenFilerX *findDir = nullptr;
    TReopenFilerX *findFiler = nullptr;
    TReopenFilerY *dosFiler = nullptr;

    QMdiArea *mdiArea() const { return m_mdi; }
    QAction *LukProgram = nullptr;

    void makeMapper();
    QString getBrugernavn() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void createActions();

    // The persistent lists (app/MAIN_lists.cpp).
    void createPersistentLists();
    void loadPersistentLists();
    void savePersistentLists();
    void freePersistentLists();

    QMdiArea *m_mdi = nullptr;
    QString m_startError;
    bool m_closed = false;
    static inline Tmainform *s_instance = nullptr;
};

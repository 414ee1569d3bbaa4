#pragma once
// The programs window "Programmer": add programs to the program list by hand or from the
// known programs found on the machine, change their order and remove them.
#include "rules/knownprograms.h"

#include <QHash>
#include <QWidget>

class QAction;
class QCheckBox;
class QCommandLinkButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class TMenuExeFiler;

// What the window needs of the main window.
class ProgHost
{
public:
    virtual ~ProgHost() = default;
    virtual QString pathText() const = 0; // the main path box
    virtual void programsChanged() = 0;   // the program page is filled again
    virtual void showProgramPage() = 0;   // the right panel shows "Programmer"
    virtual void InfoHelp(const QString &page, const QString &title) = 0;
    // The main window's download links, placed on the first page (null: left out).
    virtual QList<QAction *> webLinks() const { return {}; }
};

// Whether "Vælg program exefil" may take this path: a path ending exactly in ".exe" may
// (any other case of that ending may not, as on Windows); any other path only when it
// names a program of this system (isProgram).
bool canChooseExeFile(const QString &path, bool isProgram);

class TProgform : public QWidget
{
    Q_OBJECT
public:
    TProgform(ProgHost &host, TMenuExeFiler &menuExe, QWidget *parent = nullptr);
    ~TProgform() override;

    struct Ui
    {
        QTabWidget *pages = nullptr;
        // "Nyt program"
        QLineEdit *filEdit = nullptr;
        QToolButton *openKnap = nullptr;
        QLineEdit *CapEdit = nullptr;
        QLabel *IconDis = nullptr;
        QCheckBox *maxTekstCheck = nullptr;
        QCommandLinkButton *insertButton = nullptr;
        QLabel *addText = nullptr;
        QPushButton *checkButton = nullptr;
        QHash<QString, QPushButton *> programButtons; // by object name
        // "Rediger"
        QLineEdit *placeringEdit = nullptr;
        QTreeWidget *programListe = nullptr;
        QLabel *fileText = nullptr;
        QToolButton *flytOp = nullptr;
        QToolButton *flytNed = nullptr;
        QToolButton *gemKnap = nullptr;
        QPushButton *sletKnap = nullptr;
        QLabel *spmLabel = nullptr;
        QPushButton *jaKnap = nullptr;
        QPushButton *nejKnap = nullptr;
        QPushButton *infoButton = nullptr;
        QPushButton *closeButton = nullptr;
        // Actions
        QAction *aExeFile = nullptr;
        QAction *aInsertProgram = nullptr;
        QAction *AFlytOp = nullptr;
        QAction *AFlytNed = nullptr;
        QAction *AGem = nullptr;
        QAction *ADelprog = nullptr;
    } ui;

    int SletNr = -1;
    bool listeForandret = false;

    void updateActions();
    void aExeFileExecute();
    void aInsertProgramExecute();
    void checkButtonClick();
    void programButtonClick(const QString &button);
    void AFlytOpExecute();
    void AFlytNedExecute();
    void AGemExecute();
    void ADelprogExecute();
    void jaKnapClick();
    void nejKnapClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildNytProgram();
    QWidget *buildEdit();
    void pageChange(int index);
    void fillList();
    void clearFields();
    void listClick();
    void showQuestion(bool vis);
    int selectedRow() const;

    ProgHost &m_host;
    TMenuExeFiler &m_menu;
    QList<KnownProgram> m_known;
    QHash<QString, QString> m_suggestions; // button -> path found by the last check
    QTimer *m_idle = nullptr;
    int m_previousPage = 0;
};

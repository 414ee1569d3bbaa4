#pragma once
// Right page "Dos": the user's own notebook of console commands, each a command line
// with a free-text description kept in a file of its own, and the two console buttons.
// No command is run from the list.
#include <QWidget>

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class Tmainform;
class TReopenFilerY;

class CommandsPage : public QWidget
{
    Q_OBJECT
public:
    explicit CommandsPage(Tmainform &main, QWidget *parent = nullptr);
    ~CommandsPage() override;

    // How many commands the list holds: room for the installed ones and many of the user's.
    static constexpr int kListSize = 1000;

    struct Ui
    {
        QTabWidget *bog = nullptr;
        // "Dos kommandoer"
        QPlainTextEdit *MemoDos = nullptr;
        QListWidget *dosBoxen = nullptr;
        QToolButton *consoleDosButton = nullptr;
        QToolButton *konsolPowerShellKnap = nullptr;
        QAction *aRediger = nullptr;
        QPushButton *sorterButton = nullptr;
        QAction *aSletAltDos = nullptr;
        QAction *aSletDos = nullptr;
        QAction *aDosOp = nullptr;
        QAction *aDosNed = nullptr;
        QPushButton *gemDosKnap = nullptr;
        QToolButton *dosInfoButton = nullptr;
        // "Indfør kommandoer"
        QLineEdit *dosEdit = nullptr;
        QAction *googleUrlDos = nullptr;
        QPlainTextEdit *dosMemo = nullptr;
        QAction *aInsertDos = nullptr;
        QAction *aNyDos = nullptr;
        QCheckBox *dosCheck = nullptr;
    } ui;

    // Binds the page to the list it shows: a click on an entry loads its description.
    void connectList(TReopenFilerY *list);
    // The first show: the list file is missing for a new user, so the list is made from
    // the command files the user's folder holds.
    void loadList();

    void aRedigerExecute();
    void aInsertDosExecute();
    void aNyDosExecute();
    void googleUrlDosExecute();
    void aDosOpExecute() { move(true); }
    void aDosNedExecute() { move(false); }
    void sorterButtonClick();
    void aSletDosExecute();
    void aSletAltDosExecute();
    void gemDosKnapClick();

    void updateActions();

signals:
    void helpRequested(const QString &page, const QString &topic);

private:
    QWidget *buildListPage();
    QWidget *buildInsertPage();
    void move(bool up);
    int selectedRow() const;
    void selectRow(int row);
    void showDescription(const QString &file);
    TReopenFilerY *list() const;
    Tmainform &m_main;
    // The shown description's file: its byte-order mark is kept when it is edited and
    // saved again; one holding bytes that are no letters is shown but not edited.
    int m_shownEncoding = 0;
    bool m_shownEditable = true;
    int m_editEncoding = 0; // of the description being edited (0: the code page)
};

// The search address of the web-search button: a Google search for the text. Characters
// that would end the query value are encoded, so the whole command is searched for.
QString googleSearchUrl(const QString &text);

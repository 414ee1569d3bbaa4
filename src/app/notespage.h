#pragma once
// Right page "Notater": a small notebook. Each note is a text file in the user's notes
// folder, named after its heading; the page lists the notes, edits one at a time, saves
// it under its heading and can show the notes folder in the active explorer.
#include "platform/textfile.h"

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class Tmainform;

class NotesPage : public QWidget
{
    Q_OBJECT
public:
    explicit NotesPage(Tmainform &main, QWidget *parent = nullptr);
    ~NotesPage() override;

    struct Ui
    {
        QSplitter *splitter = nullptr;
        QWidget *notatPanel = nullptr;
        QLabel *NotatLabel = nullptr;
        QListWidget *notatBox = nullptr;
        QAction *aGemNotat = nullptr;
        QAction *aHentNotat = nullptr;
        QToolButton *nytNotatButton = nullptr;
        QToolButton *notatMappeVisKnap = nullptr;
        QToolButton *opdaterNoterButton = nullptr;
        QToolButton *infoButton = nullptr;
        QLineEdit *notatEdit = nullptr;
        QPlainTextEdit *notatMemo = nullptr;
        QLabel *noteStatus = nullptr; // why a note is shown read-only
        QMenu *memoMenu = nullptr;
    } ui;

    // Set when the heading is edited; cleared by a save and by loading a note. A save
    // under an edited heading asks before it replaces another note.
    bool nytNotatNavn = false;

    void hentNotater();
    void aGemNotatExecute();
    void aHentNotatExecute();
    void nytNotatButtonClick();
    void notatMappeVisKnapClick();
    void opdaterNoterButtonClick() { hentNotater(); }

    // Height of the panel with the list (a main setting). Before the page is laid out
    // for the first time the stored value is kept as it is.
    int notatPanelHeight() const;
    void setNotatPanelHeight(int height);

    void updateActions();

    // True when the text differs from what is saved.
    bool unsaved() const;
    // Asks before unsaved text goes with the program; true when it may close.
    bool mayClose();

signals:
    void helpRequested(const QString &page, const QString &topic);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyPanelHeight();
    void buildMemoMenu();
    QString noteFile(const QString &heading) const;
    void setNoteFile(platform::TextEncoding encoding, bool editable);
    Tmainform &m_main;
    int m_pendingPanelHeight = -1;
    // The loaded note's byte-order mark is kept when it is saved; a note that holds bytes
    // that are no letters is shown read-only and never saved.
    platform::TextEncoding m_noteEncoding = platform::TextEncoding::CodePage;
    bool m_noteEditable = true;
};

#pragma once
// "Find tekst": searches the documents of one folder for a word or phrase and lists every
// occurrence (document, position, line). From the list a document is opened for editing,
// run, shown in an explorer, or several are handed to the active program. The page
// "Filtre" keeps the file types the filter box offers (Filtertyper.txt).
#include "rules/filtertyper.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class FindHost;
class Job;
class PathCheck;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TextSearchJob;

class Tfindform : public QWidget
{
    Q_OBJECT
public:
    explicit Tfindform(FindHost &host, QWidget *parent = nullptr);
    ~Tfindform() override;

    // Fields.
    QString FTekst;
    QString optFilnavn; // Findoptions.txt; empty when shown inside the main window
    bool opstart = true;
    bool showInternt = true;
    QList<FilType> filliste; // as loaded or last written
    QString typelistenavn;   // Filtertyper.txt
    int filterItemIndex = 0;
    QString Mappe; // the search folder, ending in "\" when set

    // Controls.
    QTabWidget *pages = nullptr;               // "Søg", "Filtre"
    QComboBox *findEdit = nullptr;             // search text with its history
    QPushButton *findButton = nullptr;         // "Find i bibliotek"
    QToolButton *clearHistoryButton = nullptr; // "#"
    QPushButton *stopButton = nullptr;
    QComboBox *filterBox = nullptr;
    QCheckBox *wholeWordsCheck = nullptr; // "Kun hele ord"
    QCheckBox *matchCaseCheck = nullptr;  // "Forskel på store og små bogstaver"
    QLineEdit *mappeEdit = nullptr;
    QToolButton *folderButton = nullptr;
    QPushButton *currentButton = nullptr;
    QTreeWidget *findis = nullptr;
    QLabel *countdis = nullptr;
    QLabel *skippedLabel = nullptr; // beside the count: what the last search left out, and why
    QPushButton *removeButton = nullptr, *clearButton = nullptr, *openAllButton = nullptr, *openButton = nullptr,
                *runButton = nullptr, *showButton = nullptr;
    QTreeWidget *typeliste = nullptr;
    QLineEdit *typeTextEdit = nullptr, *typeEdit = nullptr;
    QToolButton *insertButton = nullptr;
    QPushButton *upButton = nullptr, *downButton = nullptr, *deleteTypeButton = nullptr, *defaultButton = nullptr,
                *gemKnap = nullptr;
    QPushButton *infoButton = nullptr, *closeButton = nullptr;

    // Operations.
    bool ErExtListet(const QString &aaExt);
    void InsertInDis(const QString &Dname, const QString &Tekst, qsizetype Pos);
    void FindSD();
    // The search runs as a job: FindSD returns at once and the rows follow.
    bool searching() const { return m_searching; }
    void stopSearch();

    void removeSelected();
    void clearList();
    void openAll();
    void open();
    void run();
    void showInExplorer();
    // A click on a found document: its look at the file runs as a job and the window acts
    // on the answer. True while one waits (a further click is not taken meanwhile).
    bool lookingAtFile() const { return !m_clickJob.isNull(); }
    void useCurrentFolder();
    void chooseFolder();
    void setFolder(const QString &folder);

    void moveType(int step);
    void insertType();
    void deleteType();
    void loadDefaults();
    void saveTypes();

    void updateButtons();

signals:
    void helpRequested(const QString &page, const QString &title);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(class QCloseEvent *event) override;

private:
    void FormShow();
    QWidget *buildSearchPage();
    QWidget *buildFilterPage();
    void fillTypeRows();
    void fillFilterBox();
    QList<FilType> rows() const;
    void rowsChanged();
    QList<QTreeWidgetItem *> selectedRows() const;
    void searchBegun(const QString &text, const QString &mask);
    void searchEnded(TextSearchJob *job);
    static QTreeWidgetItem *foundRow(const QString &document, const QString &line, qsizetype position);

    FindHost &m_host;
    // Runs look on a job, then act on the window thread; one at a time, so a drive that does
    // not answer holds one worker however often it is clicked. False when one still waits.
    bool lookThenAct(std::function<void()> look, std::function<void()> act);
    QPointer<Job> m_clickJob;
    QList<FilType> m_filterTypes; // the types the filter box was filled from
    QPointer<TextSearchJob> m_job;
    bool m_searching = false;
    bool m_busyCursor = false;
    bool m_stop = false;
    bool m_closed = false;

    // What the main window's path box names, as a job finds it.
    PathCheck *m_pathBox = nullptr;
    void pathBoxAnswered(const QString &path);
    QString m_folderFromPathBox; // the path box at the first show, until the answer for it sets the folder
};

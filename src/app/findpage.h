#pragma once
// Right page "Søg efter filer og mapper": searches the names below the current folder of
// the active explorer and lists the folders and the files found; from the lists a folder
// is shown or a file selected in the explorer, or a structure is built of them. It also
// highlights or isolates the files of one type in the explorer's file tree.
#include <QPointer>
#include <QWidget>

#include <functional>

class NameSearchJob;

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QSplitter;
class QToolButton;
class Tmainform;

class FindPage : public QWidget
{
    Q_OBJECT
public:
    // The two list boxes are the main window's mappeBoxen and filBoxen, made here.
    explicit FindPage(Tmainform &main, QWidget *parent = nullptr);
    ~FindPage() override;

    struct Ui
    {
        QLabel *mappeLabel = nullptr;
        QLineEdit *BarEdit = nullptr;
        QLineEdit *findTekstEdit = nullptr;
        QToolButton *findTekstKnap = nullptr;
        QToolButton *stopButton = nullptr;
        QLabel *mapperOverskrift = nullptr;
        QListWidget *mappeBoxen = nullptr;
        QSplitter *splitter = nullptr;
        QWidget *BgPanel = nullptr;
        QLabel *filerOverskrift = nullptr;
        QListWidget *filBoxen = nullptr;
        QToolButton *infoClearFind = nullptr;
        QToolButton *infoButton = nullptr;
        QAction *aExtType1 = nullptr;
        QAction *aExtType2 = nullptr;
        QLineEdit *extEdit = nullptr;
        QLineEdit *antalExtEdit = nullptr;
        QProgressBar *findBar = nullptr;
    } ui;

    // The structure buttons "M", "M", "F", "F" (their actions live with the other
    // structure commands) and the double-clicks of the two lists.
    void placeStructureActions(const QList<QAction *> &actions);
    void connectLists();

    void findTekstKnapClick();
    void stop();
    bool searching() const { return m_searching; }
    // Runs once the search in progress has ended (at once when none runs).
    void whenIdle(const std::function<void()> &then);
    void infoClearFindClick();
    void extType(bool isoler);

    int bgPanelHeight() const;
    void setBgPanelHeight(int height);
    void updateActions();

signals:
    void helpRequested(const QString &page, const QString &topic);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyPanelHeight();
    void searchEnded(NameSearchJob *job);

    Tmainform &m;
    bool m_searching = false;
    bool m_stop = false;
    QPointer<NameSearchJob> m_job;
    int m_pendingHeight = 200;
    QWidget *m_searched = nullptr; // the explorer searched in, kept open while it runs
    std::function<void()> m_then;
    class QHBoxLayout *m_structureRow = nullptr;
};

#pragma once
// The recycle bin window "Papirkurv": every entry of the user's trash folders with its
// original place, deletion date and size, newest first; the selected entries can be put
// back ("Gendan") or removed for good ("Slet permanent"), and the whole bin emptied
// ("Tøm papirkurven"). Reading, counting, restoring and removing run as jobs on worker
// threads; the window only shows their results and asks its questions.
#include "platform/trash.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class EngineUi;
class QAction;
class QLabel;
class QTreeWidget;
class QToolButton;

// What the recycle bin window needs from the main window.
class RecycleBinHost
{
public:
    virtual ~RecycleBinHost() = default;
    virtual int pasteRule() const = 0; // "Sæt ind": 0 Overskriv ikke, 1 Overskriv, 2 Opret kopi, 3 Spørg
    virtual int askRule() const = 0;   // "Spørg": 0 Altid, 1 Kun før slet, 2 Aldrig
    // Entries came back into these folders: the explorers showing them read them again.
    virtual void updateExplorers(const QStringList &mapper) = 0;
    virtual void UdskrivInfo(const QString &text) = 0;
    virtual void InfoHelp(const QString &page, const QString &topic) = 0;
    // What asks before a restore onto a taken name and before a permanent delete.
    virtual EngineUi &questions() = 0;
};

namespace trashWindow {

// What becomes of an entry whose name is taken at its original place.
enum class Choice
{
    Skip,
    Overwrite,
    Copy
};

// The paste rule's answer for one taken name: policy is the rule in force (changed by the
// "Bestem handling" answer for the rest of the restore), ask puts the question.
struct Answer
{
    int policy = 3;
    bool overwriteThis = false;
};
Choice choiceFor(int &policy, const std::function<Answer()> &ask);

// "3 elementer (1,50 KB)".
QString countText(int count, qint64 bytes);
// The deletion date as the list shows it; empty when unknown.
QString dateText(const QDateTime &d);

} // namespace trashWindow

class TrashForm : public QWidget
{
    Q_OBJECT
public:
    explicit TrashForm(RecycleBinHost &host, QWidget *parent = nullptr);
    ~TrashForm() override;

    struct Ui
    {
        QLabel *heading = nullptr;
        QToolButton *infoButton = nullptr;
        QToolButton *closeButton = nullptr;
        QTreeWidget *trashList = nullptr; // "Navn", "Oprindelig placering", "Slettet", "Størrelse"
        QLabel *antalLabel = nullptr;
        QAction *Restore = nullptr;
        QAction *DeletePermanently = nullptr;
        QAction *Empty = nullptr;
        QAction *Opdater = nullptr;
    } ui;

    enum Column
    {
        NameColumn,
        PlaceColumn,
        DateColumn,
        SizeColumn
    };

    // Reads the trash folders again (a job), then counts the folders' sizes (another).
    void loadTrash();
    void RestoreExecute();
    void DeletePermanentlyExecute();
    void EmptyExecute();
    void updateActions();

    // While a job runs, the commands wait.
    bool busy() const { return m_busy; }
    bool counter() const { return m_counter; }
    const QList<platform::TrashEntry> &entries() const { return m_entries; }

signals:
    // The list is shown (folder sizes may still be counted).
    void listShown();
    // The list is read and every size is counted.
    void ready();
    // A restore, delete or emptying has ended (the list is read again after it).
    void actionEnded();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Result;
    void showList(const QList<platform::TrashEntry> &entries);
    void startCount();
    void showSize(int index, qint64 size);
    void showCount();
    QList<int> selectedEntries() const;
    void restorePhase2(const QList<platform::TrashEntry> &conflicts, std::shared_ptr<Result> r);
    void restoreEnd(const std::shared_ptr<Result> &r);
    void deleteEntries(const QList<platform::TrashEntry> &entries, bool toem);
    void setBusy(bool busy);

    RecycleBinHost &m_host;
    QList<platform::TrashEntry> m_entries;
    bool m_busy = false;
    bool m_counter = false;
    int m_generation = 0;
    qint64 m_total = 0; // bytes of the entries counted so far
    QFutureWatcher<QPair<int, qint64>> *m_sizeWatcher = nullptr;
};

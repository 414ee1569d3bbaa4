#pragma once
// What the engine shows and asks while it works, in the engine's own terms. The program's
// dialogs provide it (dialogs/enginedialogs.h) and the owner of an engine hands it in with
// the engine's context; an engine used without them shows nothing and takes every question
// as "no", so nothing happens that was not agreed to.
#include <QPixmap>
#include <QString>
#include <QStringList>

class QObject;

// The rows both progress windows share: the totals, the percentage with what remains,
// the bar of the whole operation, and the folders ticked off as they are done.
class ProgressView
{
public:
    virtual ~ProgressView() = default;
    virtual void addFolder(const QString &folder) = 0; // unticked
    virtual void tickFolder(int i) = 0;
    virtual void setTotals(const QString &info, const QString &remaining) = 0;
    virtual void setPercent(int percent, const QString &remaining) = 0;
    virtual void setBar(int percent) = 0;
    // Shown without blocking while the engine works / closed at its end.
    virtual void present() = 0;
    virtual void dismiss() = 0;
};

// The window of a paste: besides the shared rows the file being copied, the folders
// counted before the copy, a summary line and "Stop".
class CopyProgressView : public virtual ProgressView
{
public:
    // Empties the window for a new paste of folders source folders into destination.
    virtual void prepare(const QString &title, const QString &sourcesCaption, const QString &destination,
                         int folders) = 0;
    // The folders counted so far; done: the count is complete.
    virtual void setFoldersCounted(int folders, bool done) = 0;
    virtual void setFilePercent(int percent) = 0;
    virtual int filePercent() const = 0;
    virtual void setSummary(const QString &text) = 0;
    // "Stop" was pressed; asked from the worker of a paste as well, so it must be safe to
    // read from any thread.
    virtual bool stopRequested() const = 0;
    virtual void clearStop() = 0;
};

// The window of a delete: where the deleted entries go, and the folders that go.
class DeleteProgressView : public virtual ProgressView
{
public:
    virtual void prepare(const QString &destination, const QString &foldersCaption) = 0;
};

// What the properties window shows of a file, a drive and a folder; every text as shown.
struct FileProperties
{
    QString path; // the file whose attributes may be changed from the window
    QString name, folder, kind, size, created, modified, accessed;
    QPixmap icon;
    bool readOnly = false, hidden = false;
};

struct DriveProperties
{
    QString name, type, fileSystem, used, free, capacity;
    int usedPercent = 0;
};

struct FolderProperties
{
    QString name, location, size, content, created;
};

class PropertiesView
{
public:
    virtual ~PropertiesView() = default;
    virtual void showFile(const FileProperties &p) = 0;
    virtual void showDrive(const DriveProperties &p) = 0;
    virtual void showFolder(const FolderProperties &p) = 0;
    // The running totals of the folder being counted.
    virtual void setFolderCount(const QString &size, const QString &content) = 0;
    virtual bool showing() const = 0;
    virtual void hideProperties() = 0;
};

// What a paste does with a file whose name the destination holds, in the order of the
// choices of "Sæt ind" and of "Bestem handling".
enum class ConflictRule
{
    KeepExisting = 0,
    Overwrite = 1,
    MakeCopy = 2,
    Ask = 3
};

// The rule of a choice index (0..3); anything else keeps the existing file.
inline ConflictRule conflictRuleOf(int index)
{
    return index >= 0 && index <= 3 ? ConflictRule(index) : ConflictRule::KeepExisting;
}

// The answer to a paste onto an existing file: the rule chosen for the rest of the paste
// and, with Ask, whether this file is overwritten.
struct ConflictAnswer
{
    ConflictRule policy = ConflictRule::KeepExisting;
    bool overwriteThis = false;
};

class EngineUi
{
public:
    virtual ~EngineUi() = default;
    // A message with one OK button; returns when it is closed.
    virtual void inform(const QString &text) = 0;
    // An error in a box of its own, titled "Fejl", with one OK button.
    virtual void error(const QString &text) = 0;
    // A yes/no question; true only for yes.
    virtual bool ask(const QString &question) = 0;
    // The confirmations before a paste and a delete; true only for yes.
    virtual bool confirmCopy(const QString &destination, const QStringList &files, const QStringList &folders) = 0;
    virtual bool confirmDelete(const QStringList &files, const QStringList &folders, bool toRecycleBin) = 0;
    virtual ConflictAnswer askConflict(const QString &folder, const QString &file) = 0;
    // The program's window, else one that lives as long as engine.
    virtual CopyProgressView *copyProgress(QObject *engine) = 0;
    virtual DeleteProgressView *deleteProgress(QObject *engine) = 0;
    virtual PropertiesView *properties(QObject *engine) = 0;
    // The paste window when one exists; never made for this.
    virtual CopyProgressView *existingCopyProgress() = 0;
};

// The views of an engine used without dialogs: nothing shown, every question "no".
EngineUi &silentUi();

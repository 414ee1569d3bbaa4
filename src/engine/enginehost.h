#pragma once
// What the engine tells the main window, and the information box.
#include <QObject>
#include <QString>
#include <QStringList>

struct EngineContext;

// What the engine tells whoever listens (the main window and its lists).
class EngineEvents : public QObject
{
    Q_OBJECT
public:
    // The names the last paste wrote otherwise for a Windows drive (see namesChangedForDrive).
    QStringList lastNamesChanged;

signals:
    // A paste ended; lines names what it wrote under another name for a Windows drive
    // (empty when nothing), one line per entry.
    void namesChangedForDrive(const QStringList &lines);
    // A folder was shown in the file tree: it belongs in the history list.
    void folderVisited(const QString &path, const QString &caption);
    // The sizes of the ticked entries of the copy lists.
    void copyListSizes(qint64 totalSize, int folders, int files);
    // The name search found a folder or a file: it goes to the top of its list.
    void folderFound(const QString &path, const QString &caption);
    void fileFound(const QString &path, const QString &name);
};

EngineEvents &engineEvents();

// Shows a message in the information box (one OK button) of the context's views and waits
// for it to close.
void engineMessage(const EngineContext &context, const QString &text);

// The catch-all message of the engine.
inline QString unknownError() { return QStringLiteral("Der opstod en ukendt fejl."); }

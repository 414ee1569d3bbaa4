#pragma once
// What the engine needs from the main window: a few of its fields, what it tells the
// main window, and the information box. The main window points these at its own when it
// starts; until then (and in tests) the engine keeps the values here.
#include <QObject>
#include <QString>
#include <QStringList>

struct TMainLink
{
    // What kind of folder tree is shown: 0 the drives, 1 a level structure, 2 a point
    // structure, 3 one drive chosen from the drive menu. Stored with the window's state.
    int LastStrukturNo = 0;
    // The main window's option that allows selecting several elements of the file tree.
    bool multiSel = false;
};

TMainLink &mainLink();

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

// Shows a message in the information box (one OK button) and waits for it to close.
void engineMessage(const QString &text);

// The catch-all message of the engine.
inline QString unknownError() { return QStringLiteral("Der opstod en ukendt fejl."); }

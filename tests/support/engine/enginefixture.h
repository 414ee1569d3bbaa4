#pragma once
// What the engine tests share: the full engine bound to the two trees and the two copy
// lists in a shown window, on the drives of a TestEnv, with the copy options a test sets
// in plain fields; helpers that select nodes and read the trees and lists; and a way to
// make a folder refuse every change (a root test process has every permission bit).
#include "engine/StrukturRec.h"
#include "engine/enginehost.h"
#include "testenv.h"
#include "trees/Handlinger.h"

#include <QByteArray>
#include <QStringList>
#include <QTreeWidget>
#include <QWidget>

struct EngineFixture
{
    TestEnv env;
    QWidget window;
    QTreeWidget *s1 = new QTreeWidget;     // the folder tree
    QTreeWidget *s2 = new QTreeWidget;     // the file tree
    QTreeWidget *mapper = new QTreeWidget; // the copy lists: check box, then the path
    QTreeWidget *files = new QTreeWidget;
    THandlinger engine;
    int policy = 0;           // "Sæt ind": 0 Overskriv ikke, 1 Overskriv, 2 Opret kopi, 3 Spørg
    int ask = 2;              // "Spørg": Aldrig
    bool luk = false;         // "Luk progressbokse"
    QStringList history;      // what went to the history list: "path|caption"
    int directoryChanges = 0; // calls of onDirectoryChange(true)

    EngineFixture();
    ~EngineFixture();

    // Both trees at a folder, the file tree active.
    void showFolder(const QString &folder);
    // Selects the file-tree nodes with these captions (and only those).
    void select(const QStringList &captions);
    // Captions of the selected file-tree nodes, in tree order.
    QStringList selected() const;
    // Puts a path on the copy list of its kind, checked or not.
    void list(const QString &path, bool checked = true);
    // Pastes the copy lists into the destination, shown in the file tree with nothing selected.
    bool paste(const QString &destination);

    static QTreeWidgetItem *node(const QTreeWidget *tree, const QString &caption);
    static QStringList captions(const QTreeWidget *tree);
    static QStringList captions(const QTreeWidgetItem *node);
    static StrukturRec record(const QTreeWidgetItem *node);
    static QStringList paths(const QTreeWidget *list); // the paths on a copy list
    static QStringList sorted(QStringList l);
    static bool exists(const QString &path);
};

// Makes a file or folder immutable while it lives: nothing inside a folder can then be
// created, renamed or removed, not even by root. ok is false where the file system or the
// process cannot do that; the test then skips.
class ImmutableFlag
{
public:
    explicit ImmutableFlag(const QByteArray &host);
    ~ImmutableFlag();
    bool ok = false;

private:
    bool set(bool on);
    QByteArray m_host;
};

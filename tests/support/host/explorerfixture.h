#pragma once
// What the explorer window tests share: a TestEnv with the user's settings folder and the
// given folders, a shown MinimalHost that opens explorers, and finding tree nodes by the
// path they stand for.
#include "engine/StrukturRec.h"
#include "minimalhost.h"
#include "testenv.h"
#include "trees/treenodes.h"

#include <QStringList>
#include <QTreeWidget>

#include <memory>

using treeNodes::recordOf;

inline const QString opt = QStringLiteral("C:\\Vedrolin\\ole");

struct ExplorerFixture
{
    TestEnv env;
    std::unique_ptr<MinimalHost> host;

    // A paste asks nothing unless a test wants it to; the copy hook a test sets is undone
    // at the end.
    explicit ExplorerFixture(const QStringList &folders);
    ~ExplorerFixture();

    // A new explorer window, started as the main window starts it.
    Twinform *open();

    // The file tree of w shows the folder, with these elements selected, as clicks leave
    // it; false when one of them is not there.
    [[nodiscard]] bool selectInFiles(Twinform *w, const QString &folder, const QStringList &names);
    // The folder tree of w expanded to the folder, with the folder selected.
    static void selectFolder(Twinform *w, const QString &folder);
    // Waits until the window's trees are no longer being listed on a worker; false when
    // that took longer than ten seconds.
    static bool settle(Twinform *w);
};

QTreeWidgetItem *nodeFor(QTreeWidget *tree, const QString &path);

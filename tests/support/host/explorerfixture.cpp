/*
 * Creates the given folders and the settings folder before making and showing the MinimalHost,
 * then drives its explorers as a user would: it changes the tree widgets' selection and calls the
 * same handlers a click calls, and settle polls until the background listing has ended. nodeFor
 * walks every node of a tree and returns the first whose record's folder or file name equals the
 * path, ignoring case.
 */
#include "explorerfixture.h"

#include "explorer/win.h"
#include "trees/Handlinger.h"
#include "trees/KopierPaste.h"

#include <QCoreApplication>
#include <QTest>
#include <QTreeWidgetItemIterator>

ExplorerFixture::ExplorerFixture(const QStringList &folders)
{
    for (const QString &p : folders)
        TestEnv::makeFolders(p);
    TestEnv::makeFolders(opt);
    host = std::make_unique<MinimalHost>(opt);
    host->show();
    host->engine.copyOptions.spmBox = [] { return 2; }; // "Aldrig"
}

ExplorerFixture::~ExplorerFixture() = default;

Twinform *ExplorerFixture::open()
{
    Twinform *w = host->makeNewStifinder();
    if (w->opstart)
        w->FormActivate();
    QCoreApplication::processEvents();
    return w;
}

bool ExplorerFixture::selectInFiles(Twinform *w, const QString &folder, const QStringList &names)
{
    w->funkX->SetAktiveStruktur(2);
    w->funkX->makeStruktur2(folder, false);
    w->controls().FilStruktur->clearSelection();
    host->engine.mainLink.multiSel = names.size() > 1; // as with Ctrl held
    for (const QString &n : names) {
        QTreeWidgetItem *node = nodeFor(w->controls().FilStruktur, folder + QLatin1Char('\\') + n);
        // Returns at the first missing name, so earlier names stay selected and FilStrukturClick
        // is never called.
        if (!node)
            return false;
        // Select adds to the selection instead of replacing it; FilStrukturClick then runs once
        // for the whole selection.
        w->controls().FilStruktur->setCurrentItem(node, 0, QItemSelectionModel::Select);
    }
    w->FilStrukturClick();
    return true;
}

void ExplorerFixture::selectFolder(Twinform *w, const QString &folder)
{
    w->funkX->SetAktiveStruktur(1);
    w->funkX->udfoldStruktur1(folder, false);
    w->VisValgteMappe();
    settle(w);
}

bool ExplorerFixture::settle(Twinform *w)
{
    return QTest::qWaitFor([w] { return !w->funkX->listingRunning(); }, 10000);
}

QTreeWidgetItem *nodeFor(QTreeWidget *tree, const QString &path)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const StrukturRec r = recordOf(*it);
        if (r.mappe.compare(path, Qt::CaseInsensitive) == 0 || r.filnavn.compare(path, Qt::CaseInsensitive) == 0)
            return *it;
    }
    return nullptr;
}

#include "explorerfixture.h"

#include "engine/KopierPaste.h"
#include "explorer/win.h"

#include <QCoreApplication>
#include <QTreeWidgetItemIterator>

ExplorerFixture::ExplorerFixture(const QStringList &folders)
{
    for (const QString &p : folders)
        TestEnv::makeFolders(p);
    TestEnv::makeFolders(opt);
    host = std::make_unique<MinimalHost>(opt);
    host->show();
    copyListOptions().spmBox = [] { return 2; }; // "Aldrig"
}

ExplorerFixture::~ExplorerFixture() { copyListOptions() = CopyListOptions{}; }

Twinform *ExplorerFixture::open()
{
    Twinform *w = host->makeNewStifinder();
    if (w->opstart)
        w->FormActivate();
    QCoreApplication::processEvents();
    return w;
}

QTreeWidgetItem *nodeFor(QTreeWidget *tree, const QString &path)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const StrukturRec r = rec(*it);
        if (r.mappe.compare(path, Qt::CaseInsensitive) == 0 || r.filnavn.compare(path, Qt::CaseInsensitive) == 0)
            return *it;
    }
    return nullptr;
}

// Times the recycle bin: reading every entry of the trash folders (the platform's list)
// and the "Papirkurv" window from its creation until its list is shown with every size
// counted.
//
//   bench_trashform HOSTDIR TRASHDIR   C: is HOSTDIR, the home trash is TRASHDIR
//
// Prints in milliseconds the list time, the window's time until its list is shown and
// until every size is counted, then the entries listed and the rows shown.
#include "benchenv.h"
#include "engine/engineui.h"
#include "platform/environment.h"
#include "platform/trash.h"
#include "tools/trashform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTreeWidget>

#include <cstdio>

namespace {

struct Host : RecycleBinHost
{
    int pasteRule() const override { return 3; }
    int askRule() const override { return 2; }
    void updateExplorers(const QStringList &) override {}
    void UdskrivInfo(const QString &) override {}
    void InfoHelp(const QString &, const QString &) override {}
    EngineUi &questions() override { return silentUi(); }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_trashform HOSTDIR TRASHDIR\n");
        return 2;
    }
    platform::Environment env = benchEnvironment(QByteArray(argv[1]));
    env.trashHome = QByteArray(argv[2]);
    platform::setEnvironment(env);

    QElapsedTimer t;
    t.start();
    const QList<platform::TrashEntry> entries = platform::listTrash(platform::trashFolders(platform::trashPlaces()));
    const double listMs = t.nsecsElapsed() / 1e6;

    Host host;
    t.restart();
    TrashForm form(host);
    QEventLoop loop;
    double shownMs = 0;
    QObject::connect(&form, &TrashForm::listShown, &loop, [&] { shownMs = t.nsecsElapsed() / 1e6; });
    QObject::connect(&form, &TrashForm::ready, &loop, &QEventLoop::quit);
    form.show();
    loop.exec();
    const double countedMs = t.nsecsElapsed() / 1e6;
    std::printf("%.1f %.1f %.1f %d %d\n", listMs, shownMs, countedMs, int(entries.size()),
                form.ui.trashList->topLevelItemCount());
    return 0;
}

// Times the permanent delete of a folder tree through the engine, as the explorer's
// "Slet permanent" runs it: read the copy lists, count the tree for the delete dialog,
// delete with progress, second pass, refresh of both trees.
//
//   bench_delete HOSTDIR NAME   deletes HOSTDIR/NAME (HOSTDIR is shown as C:\)
//
// Prints the time in milliseconds, the files counted and whether the folder is gone.
#include "benchenv.h"
#include "dialogs/enginedialogs.h"
#include "dialogs/progress.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "trees/Handlinger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QTreeWidget>

#include <cstdio>

using namespace platform;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_delete HOSTDIR NAME\n");
        return 2;
    }
    Environment env = benchEnvironment(QByteArray(argv[1]));
    setEnvironment(env);

    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *s1 = new QTreeWidget;
    auto *s2 = new QTreeWidget;
    auto *mapper = new QTreeWidget;
    auto *files = new QTreeWidget;
    for (QTreeWidget *t : {s1, s2, mapper, files})
        layout->addWidget(t);
    mapper->setColumnCount(2);
    files->setColumnCount(2);
    window.resize(800, 420);
    window.show();
    new Tdeleteform(&window);
    QCoreApplication::processEvents();

    THandlinger engine;
    engine.SetStruktur1(s1);
    engine.SetStruktur2(s2);
    engine.SetMappeList(mapper);
    engine.SetFilList(files);
    engine.SetBrugernavn(QStringLiteral("ole"));
    engine.context().ui = engineDialogs();
    engine.context().copyOptions.spmBox = [] { return 2; };      // "Aldrig": no question
    engine.context().copyOptions.LukCheck = [] { return true; }; // the dialog closes at the end

    const QString folder = QStringLiteral("C:\\") + QString::fromLocal8Bit(argv[2]);
    engine.udfoldStruktur1(QStringLiteral("C:\\"));
    engine.makeStruktur2(QStringLiteral("C:\\"), false);
    engine.SetAktiveStruktur(2);
    engine.RegisterElements(folder);
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    const bool ok = engine.DeleteElementer(false);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    std::printf("%.1f %lld %s\n", ms,
                static_cast<long long>(engine.copyLists().totalSize >= 0 ? engine.copyLists().antalFiler : 0),
                ok && !pathExists(folder) ? "gone" : "LEFT");
    return ok ? 0 : 1;
}

// Times filling the file tree and expanding a folder of the folder tree on a real folder.
//
//   bench_trees fill   HOSTDIR [RUNS]   file tree of HOSTDIR (shown as C:\)
//   bench_trees expand HOSTDIR [RUNS]   expands the drive node of HOSTDIR (shown as C:)
//   bench_trees refill HOSTDIR [RUNS]   as fill, replacing the same tree each time
//   bench_trees list   HOSTDIR [RUNS]   the platform listing alone that the file tree uses
//   bench_trees grab   HOSTDIR PNG      a window with both trees, saved as a picture
//   bench_trees selectall HOSTDIR [RUNS] Ctrl+A in the program's explorer showing HOSTDIR
//   bench_trees copy   HOSTDIR [RUNS]   Ctrl+C of all of HOSTDIR into the copy lists
//
// Prints the best and the median time of RUNS calls in milliseconds, then the node count;
// "copy" adds the peak memory of the process in MB. The window commands are timed from
// the command to the program being idle again, as the user waits for them.
#include "app/MAIN.h"
#include "benchenv.h"
#include "explorer/win.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "trees/Handlinger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

using namespace platform;

namespace {

// Runs everything the command left for the event loop, painting included.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

double peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Ctrl+A and Ctrl+C in the real main window, with the copy-lists window open.
int benchWindow(const QString &mode, const QByteArray &hostDir, int runs)
{
    QTemporaryDir tmp;
    Environment env = benchEnvironment(QFile::encodeName(tmp.path()));
    env.drives.add({QLatin1Char('D'), DriveType::Fixed, hostDir, QStringLiteral("Data"), QStringLiteral("ext4")});
    useProgramEnvironment(env, tmp.path());

    Tmainform main;
    main.show();
    QElapsedTimer start;
    start.start();
    while (main.explorers().isEmpty() && start.elapsed() < 5000)
        settle();
    if (main.explorers().isEmpty()) {
        std::fprintf(stderr, "no explorer window opened\n");
        return 1;
    }
    auto *w = static_cast<Twinform *>(main.explorers().first());
    w->funkX->SetAktiveStruktur(2);
    w->funkX->makeStruktur2(QStringLiteral("D:"), false);
    w->DirectoryChange(true);
    settle();
    const int nodes = w->controls().FilStruktur->topLevelItemCount();

    QList<double> times;
    for (int run = 0; run <= runs; ++run) { // the first run only warms up
        QElapsedTimer clock;
        // The user works in the file tree.
        w->controls().FilStruktur->setFocus();
        w->funkX->SetAktiveStruktur(2);
        if (mode == QLatin1String("selectall")) {
            w->controls().deselectElementer->trigger();
            settle();
            w->opdaterKopiHandlinger(); // as the idle rules leave it
            if (!w->controls().selectAlleElementer->isEnabled())
                std::fprintf(stderr, "select all is disabled\n");
            clock.start();
            w->controls().selectAlleElementer->trigger();
        } else {
            main.sletBeggeListerExecute();
            w->controls().selectAlleElementer->trigger();
            settle();
            w->opdaterKopiHandlinger();
            if (!w->controls().Copy->isEnabled())
                std::fprintf(stderr, "copy is disabled\n");
            clock.start();
            w->controls().Copy->trigger();
        }
        settle();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (run > 0)
            times << ms;
    }
    std::sort(times.begin(), times.end());
    if (mode == QLatin1String("copy"))
        std::printf("%.1f %.1f %d %.0f\n", times.first(), times.at(times.size() / 2), nodes, peakMb());
    else
        std::printf("%.1f %.1f %d\n", times.first(), times.at(times.size() / 2), nodes);
    main.sletBeggeListerExecute();
    main.close();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_trees fill|expand|grab HOSTDIR [RUNS|PNG]\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    if (mode == QLatin1String("selectall") || mode == QLatin1String("copy"))
        return benchWindow(mode, QByteArray(argv[2]), argc > 3 ? std::max(1, std::atoi(argv[3])) : 5);
    Environment env = benchEnvironment(QByteArray(argv[2]));
    setEnvironment(env);

    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *s1 = new QTreeWidget;
    auto *s2 = new QTreeWidget;
    for (QTreeWidget *t : {s1, s2}) {
        t->setHeaderHidden(true);
        t->setSelectionMode(QAbstractItemView::ExtendedSelection);
        layout->addWidget(t);
    }
    window.resize(640, 420);
    window.show();
    QCoreApplication::processEvents();

    THandlinger engine;
    engine.SetStruktur1(s1);
    engine.SetStruktur2(s2);
    engine.SetBrugernavn(QStringLiteral("ole"));

    if (mode == QLatin1String("grab")) {
        engine.SetMedtagPrivat(true);
        engine.makeStruktur1();
        s1->setCurrentItem(s1->topLevelItem(s1->topLevelItemCount() - 1));
        engine.udfoldDirectory();
        engine.makeStruktur2(QStringLiteral("C:\\"), false);
        if (argc > 4)
            engine.fremvisFiltype(QString::fromLocal8Bit(argv[4]));
        QCoreApplication::processEvents();
        const bool ok = window.grab().save(QString::fromLocal8Bit(argc > 3 ? argv[3] : "/tmp/trees.png"));
        return ok ? 0 : 1;
    }

    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    QList<double> times;
    int nodes = 0;
    for (int run = 0; run <= runs; ++run) { // the first run only warms the caches
        QElapsedTimer clock;
        if (mode == QLatin1String("list")) {
            // The listing alone, as the file tree asks for it: the floor of "fill".
            QList<EntryInfo> entries;
            ListOptions opt;
            opt.includeHidden = false;
            clock.start();
            listFolder(QStringLiteral("C:\\"), entries, opt);
            nodes = int(entries.size());
        } else if (mode == QLatin1String("fill") || mode == QLatin1String("refill")) {
            // "refill" also pays for freeing the previous tree's nodes, as a refresh does.
            if (mode == QLatin1String("fill"))
                s2->clear();
            clock.start();
            engine.makeStruktur2(QStringLiteral("C:\\"), false);
            nodes = s2->topLevelItemCount();
        } else {
            engine.makeStruktur1();
            clock.start();
            engine.udfoldDirectory();
            nodes = s1->topLevelItem(0)->childCount();
        }
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (run > 0)
            times << ms;
    }
    std::sort(times.begin(), times.end());
    std::printf("%.1f %.1f %d\n", times.first(), times.at(times.size() / 2), nodes);
    return 0;
}

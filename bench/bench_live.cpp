// An explorer window showing a local folder while another program fills it with many files
// and empties it again, for run_live.sh, which measures meanwhile how long the window
// leaves the desktop's ping unanswered.
//
//   bench_live FOLDER     FOLDER: host folder shown as drive E:, holding the empty folder "burst"
//
// Prints "WID <window id>" once the main window is shown and "ready" once E:\burst is shown
// in the file tree and watched. Then reads commands, one a line:
//   check N   waits until the file tree shows what a fresh listing of the folder shows (N
//             entries) and prints "equal <ms> updates <n>": the time since the command
//             came and the updates the tree has had in all
//   quit      leaves
#include "app/MAIN.h"
#include "benchenv.h"
#include "explorer/livetrees.h"
#include "explorer/win.h"
#include "platform/environment.h"
#include "platform/files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>
#include <future>
#include <iostream>
#include <string>
#include <thread>

using namespace platform;

namespace {

QStringList freshListing(const QString &folder)
{
    QList<EntryInfo> entries;
    ListOptions opt;
    opt.includeHidden = false;
    listFolder(folder, entries, opt);
    QStringList folders, files;
    for (const EntryInfo &e : entries)
        (e.isFolder() ? folders : files) << e.name;
    return folders + files;
}

QStringList shown(const QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out << tree->topLevelItem(i)->text(0);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_live FOLDER\n");
        return 2;
    }
    QTemporaryDir tmp;
    Environment env = benchEnvironment(QFile::encodeName(tmp.path()));
    env.drives.add({QLatin1Char('E'), DriveType::Fixed, QFile::encodeName(args.at(1)), QStringLiteral("Lokal"),
                    QStringLiteral("ext4")});
    useProgramEnvironment(env, tmp.path());

    Tmainform main;
    main.show();
    if (!waitFor([&] { return !main.explorers().isEmpty(); }, 20000)) {
        std::fprintf(stderr, "no explorer window opened\n");
        return 1;
    }
    std::printf("WID %llu\n", static_cast<unsigned long long>(main.winId()));
    std::fflush(stdout);
    auto *w = static_cast<Twinform *>(main.explorers().first());
    const QString folder = QStringLiteral("E:\\burst");
    w->funkX->SetAktiveStruktur(1);
    w->funkX->udfoldStruktur1(folder, false);
    w->VisValgteMappe();
    if (!waitFor([&] { return !w->funkX->listingRunning() && w->live()->state(folder) == WatchState::Watching; },
                 20000)) {
        std::fprintf(stderr, "E:\\burst is not watched\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    // Commands come on a thread of their own, so that the window goes on answering.
    std::thread([&app] {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString l = QString::fromStdString(line);
            QMetaObject::invokeMethod(
                &app, [l] { QCoreApplication::instance()->setProperty("command", l); }, Qt::QueuedConnection);
        }
    }).detach();

    QTreeWidget *tree = w->controls().FilStruktur;
    for (;;) {
        QString command;
        waitFor([&] { return !(command = app.property("command").toString()).isEmpty(); });
        app.setProperty("command", QString());
        if (command.startsWith(QLatin1String("check "))) {
            const int n = command.mid(6).toInt();
            QElapsedTimer t;
            t.start();
            for (;;) {
                waitFor([&] { return tree->topLevelItemCount() == n && !w->live()->busy(); });
                // The fresh listing is made beside the window, which goes on answering.
                auto fresh = std::async(std::launch::async, [folder] { return freshListing(folder); });
                waitFor([&] { return fresh.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
                if (fresh.get() == shown(tree))
                    break;
            }
            std::printf("equal %lld updates %d\n", static_cast<long long>(t.elapsed()), w->live()->updates());
            std::fflush(stdout);
        } else if (command == QLatin1String("quit")) {
            ::_exit(0);
        }
    }
}

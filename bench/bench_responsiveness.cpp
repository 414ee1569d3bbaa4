// One step of the program's work on a drive, in the real main window, for
// run_responsiveness.sh, which measures meanwhile how long the window leaves the desktop's
// ping unanswered.
//
//   bench_responsiveness CASE SOURCE DEST [HUNG]
//     SOURCE  host folder shown as drive D: (the slow share), holding the folder "big"
//     DEST    host folder shown as drive E: (a local disk)
//     HUNG    host folder shown as drive H:, one that never answers (case "start")
//   CASE: open (D:\big in the file tree), paste (D:\big into E:\), pasteinto (E:\lille into
//   D:\big, whose 3 000 entries the trees then show), delete (E:\big,
//   permanently), properties (of D:\big), find (the name search for "fil0001" in D:\big), start (the program's start
//   with H: configured)
//
// Prints "WID <window id>" once the main window is shown, waits a second for the probe,
// runs the case until it has ended, prints "done <ms>" and leaves after half a second.
#include "app/MAIN.h"
#include "app/findpage.h"
#include "benchenv.h"
#include "engine/job.h"
#include "explorer/win.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "trees/KopierPaste.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using namespace platform;

namespace {

void runFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: bench_responsiveness CASE SOURCE DEST [HUNG]\n");
        return 2;
    }
    const QString mode = args.at(1);
    QTemporaryDir tmp;
    Environment env = benchEnvironment(QFile::encodeName(tmp.path()));
    env.drives.add({QLatin1Char('D'), DriveType::Fixed, QFile::encodeName(args.at(2)), QStringLiteral("Share"),
                    QStringLiteral("fuse")});
    env.drives.add({QLatin1Char('E'), DriveType::Fixed, QFile::encodeName(args.at(3)), QStringLiteral("Lokal"),
                    QStringLiteral("ext4")});
    if (args.size() > 4)
        env.drives.add({QLatin1Char('H'), DriveType::Fixed, QFile::encodeName(args.at(4)), QStringLiteral("Hang"),
                        QStringLiteral("fuse")});
    useProgramEnvironment(env, tmp.path());

    QElapsedTimer clock;
    clock.start();
    Tmainform main;
    main.show();
    if (!waitFor([&] { return !main.explorers().isEmpty(); }, 20000)) {
        std::fprintf(stderr, "no explorer window opened\n");
        return 1;
    }
    std::printf("WID %llu\n", static_cast<unsigned long long>(main.winId()));
    std::fflush(stdout);
    if (mode == QLatin1String("start")) {
        // The window is there; it must go on answering while H: hangs.
        runFor(3000);
        std::printf("done %lld\n", static_cast<long long>(clock.elapsed()));
        std::fflush(stdout);
        runFor(500);
        ::_exit(0); // H: never answers: nothing is to wait for it on the way out
    }
    runFor(1000);
    auto *w = static_cast<Twinform *>(main.explorers().first());
    w->funkX->context().copyOptions.spmBox = [] { return 2; }; // never ask before paste or delete
    w->funkX->context().copyOptions.LukCheck = [] { return true; };
    clock.restart();
    if (mode == QLatin1String("open")) {
        w->funkX->SetAktiveStruktur(1);
        w->funkX->showPathInFolderTree(QStringLiteral("D:\\big"));
        w->VisValgteMappe();
        waitFor([&] { return !w->funkX->listingRunning(); });
    } else if (mode == QLatin1String("paste") || mode == QLatin1String("delete")) {
        const QString source = mode == QLatin1String("paste") ? QStringLiteral("D:\\big") : QStringLiteral("E:\\big");
        main.sletBeggeListerExecute();
        w->WMDropFiles({source}); // into the copy lists, as a drop from another program
        if (mode == QLatin1String("paste")) {
            w->funkX->SetAktiveStruktur(1);
            w->funkX->udfoldStruktur1(QStringLiteral("E:"), false);
            w->PasteExecute();
        } else {
            w->DeleteExecute(false);
        }
    } else if (mode == QLatin1String("pasteinto")) {
        main.sletBeggeListerExecute();
        w->WMDropFiles({QStringLiteral("E:\\lille")});
        w->funkX->SetAktiveStruktur(1);
        w->funkX->showPathInFolderTree(QStringLiteral("D:\\big"));
        w->PasteExecute();
        waitFor([&] { return !w->funkX->listingRunning(); });
    } else if (mode == QLatin1String("find")) {
        main.controls().EditSti->setText(QStringLiteral("D:\\big"));
        main.findPage->ui.findTekstEdit->setText(QStringLiteral("fil0001"));
        main.findPage->findTekstKnapClick();
    } else if (mode == QLatin1String("properties")) {
        w->funkX->SetAktiveStruktur(1);
        w->funkX->showPathInFolderTree(QStringLiteral("D:\\big"));
        w->InfoExecute();
    } else {
        std::fprintf(stderr, "unknown case %s\n", qPrintable(mode));
        return 2;
    }
    waitFor([] { return Job::alive() == 0; });
    std::printf("done %lld\n", static_cast<long long>(clock.elapsed()));
    std::fflush(stdout);
    runFor(500);
    main.sletBeggeListerExecute();
    ::_exit(0);
}

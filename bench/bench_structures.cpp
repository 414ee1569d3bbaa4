// Times the name search from the search page and the showing of a home-made level
// structure, in a running main window.
//
//   bench_structures panel HOSTDIR FOLDER WORD [RUNS]   the page's search below C:\FOLDER
//   bench_structures shown HOSTDIR FOLDER WORD [RUNS]   the same with the page on the screen and
//                                                       room for 100 000 hits in the found lists
//   bench_structures level HOSTDIR FOLDER [RUNS]        a level structure of every folder of C:\FOLDER
//                                                       and of their subfolders
//   bench_structures grab HOSTDIR FOLDER PNG            the main window after a search below C:\FOLDER,
//                                                       with the slots page and the structure window
//
// C:\ is HOSTDIR. Prints the best and the median time of RUNS runs in milliseconds, then
// what was shown (entries in the found lists, nodes of the folder tree).
#include "app/MAIN.h"
#include "app/findpage.h"
#include "app/homestructures.h"
#include "app/slotspage.h"
#include "benchenv.h"
#include "explorer/win.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>

using namespace platform;

namespace {

int nodes(const QTreeWidgetItem *node)
{
    int n = 1;
    for (int i = 0; i < node->childCount(); ++i)
        n += nodes(node->child(i));
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: bench_structures panel HOSTDIR FOLDER WORD [RUNS] | level HOSTDIR FOLDER [RUNS]\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    Environment env = benchEnvironment(QByteArray(argv[2]));
    env.installProgram = findInstallData();
    setEnvironment(env);
    prepareUserLayout({});
    const QString folder = QStringLiteral("C:\\") + QString::fromLocal8Bit(argv[3]);
    const bool shown = mode == QLatin1String("shown");
    const bool panel = mode == QLatin1String("panel") || shown;
    const int runsArg = panel ? 5 : 4;
    const int runs = argc > runsArg ? std::max(1, std::atoi(argv[runsArg])) : 5;

    Tmainform main;
    main.show();
    QCoreApplication::processEvents();
    Twinform *w = main.activeExplorer();
    if (!w)
        return 1;

    if (mode == QLatin1String("grab")) {
        w->funkX->SetAktiveStruktur(1);
        w->funkX->udfoldStruktur1(folder, false);
        w->DirectoryChange(true);
        main.slotsPage->gem(0);
        main.controls().panelBog1->setCurrentIndex(1);
        main.controls().panelBog2->setCurrentIndex(4);
        main.findPage->ui.findTekstEdit->setText(QStringLiteral("zebra9"));
        main.controls().EditSti->setText(folder);
        main.findPage->findTekstKnapClick();
        while (main.findPage->searching())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        main.homeStructures->aInsertMappe->trigger();
        main.resize(1400, 800);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return main.grab().save(QString::fromLocal8Bit(argv[4])) ? 0 : 1;
    }
    QAction *item = nullptr;
    if (panel) {
        main.maxElementer = shown ? 100000 : 1000;
        if (shown) {
            main.controls().panelBog2->setCurrentWidget(main.findPage);
            QCoreApplication::processEvents();
            if (!main.controls().mappeBoxen->isVisible())
                return 1;
        }
        main.findPage->ui.findTekstEdit->setText(QString::fromLocal8Bit(argv[4]));
    } else {
        // The structure as the user keeps it: a file in the structure folder, chosen from the menu.
        QList<EntryInfo> entries;
        listFolder(folder, entries);
        QStringList folders;
        for (const EntryInfo &e : entries) {
            if (!e.isFolder())
                continue;
            const QString sub = folder + QLatin1Char('\\') + e.name;
            folders << sub;
            QList<EntryInfo> inner;
            listFolder(sub, inner);
            for (const EntryInfo &i : inner)
                if (i.isFolder())
                    folders << sub + QLatin1Char('\\') + i.name;
        }
        writeLines(main.mappestrukturDir + QStringLiteral("Maaling.txt"), folders);
        main.loadMappeStruktur(false);
        item = main.homeStructures->PuMappeStruk->actions().value(2);
        if (!item)
            return 1;
    }

    QList<double> times;
    QString result;
    for (int run = 0; run <= runs; ++run) { // the first run only warms the caches
        QElapsedTimer clock;
        clock.start();
        if (panel) {
            main.controls().EditSti->setText(folder);
            main.findPage->findTekstKnapClick();
            while (main.findPage->searching()) // the search runs on a worker
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            result = QString::number(main.controls().mappeBoxen->count() + main.controls().filBoxen->count());
        } else {
            item->trigger();
            QCoreApplication::processEvents(); // until it is on the screen
            int n = 0;
            for (int i = 0; i < w->controls().MappeStruktur->topLevelItemCount(); ++i)
                n += nodes(w->controls().MappeStruktur->topLevelItem(i));
            result = QString::number(n);
        }
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (run > 0)
            times << ms;
    }
    std::sort(times.begin(), times.end());
    std::printf("%.1f %.1f %s\n", times.first(), times.at(times.size() / 2), qPrintable(result));
    main.close();
    return 0;
}

// Times showing the program page with a list of programs, each with its icon.
//
//   bench_programpage show HOSTDIR N [RUNS]   N programs in HOSTDIR (shown as C:\), page shown
//   bench_programpage grab HOSTDIR N PNG      the main window with the program page, the other
//                                             right pages and the programs window, as pictures
//
// show prints: the first fill of the page (icons looked up), the best later fill (icons
// kept), both in milliseconds, then the icon look-ups of the first and of the later fills.
#include "app/MAIN.h"
#include "app/programspage.h"
#include "benchenv.h"
#include "lists/MenuFiler.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/programs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPixmap>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>

#include <sys/stat.h>

using namespace platform;

namespace {

// Names that icon themes know, so the look-up does real work; the rest fall back.
const char *const kNames[] = {"vlc",
                              "firefox",
                              "gimp",
                              "inkscape",
                              "kate",
                              "konsole",
                              "dolphin",
                              "okular",
                              "gwenview",
                              "krita",
                              "kcalc",
                              "ark",
                              "spectacle",
                              "kdenlive",
                              "digikam",
                              "thunderbird",
                              "libreoffice-writer",
                              "libreoffice-calc",
                              "audacity",
                              "blender"};

double fillPage(Tmainform &main)
{
    QElapsedTimer t;
    t.start();
    main.MenuExe->HentProgrammer();
    main.programsPage->fillProgramBox();
    main.controls().panelBog2->setCurrentIndex(3);
    // Painted, as the user sees it.
    const QPixmap shown = main.programsPage->ui.programBox->grab();
    Q_UNUSED(shown);
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_programpage show HOSTDIR N [RUNS] | grab HOSTDIR N PNG\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const int n = std::max(1, atoi(argv[3]));
    Environment env = benchEnvironment(QByteArray(argv[2]));
    env.installProgram = findInstallData();
    setEnvironment(env);
    prepareUserLayout({});
    QIcon::setThemeName(QStringLiteral("breeze"));

    // N programs and their list file.
    createFolders(QStringLiteral("C:\\Programmer"));
    QStringList lines{QString::number(n)};
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromLatin1(kNames[i % std::size(kNames)])
                             + (i < int(std::size(kNames)) ? QString() : QString::number(i));
        const QString path = QStringLiteral("C:\\Programmer\\") + name;
        if (!fileExists(path)) {
            writeWholeFile(path, "#!/bin/sh\n");
            ::chmod(QByteArray(argv[2]).append("/Programmer/").append(name.toUtf8()).constData(), 0755);
        }
        lines << name << path << QString() << QStringLiteral("1");
    }
    createFolders(QStringLiteral("C:\\Vedrolin\\ole\\Egenskaber"));
    QByteArray file;
    for (const QString &l : lines)
        file += l.toUtf8() + "\r\n";
    writeWholeFile(QStringLiteral("C:\\Vedrolin\\ole\\Egenskaber\\ProgItem.txt"), file);

    Tmainform main;
    main.show();
    QApplication::processEvents();
    if (mode == QLatin1String("grab")) {
        main.programsPage->activateProgram(0);
        main.controls().panelBog2->setCurrentIndex(3);
        QApplication::processEvents();
        bool ok = main.grab().save(QString::fromLocal8Bit(argv[4]));
        // Then each right page in turn, and the programs window, beside it.
        for (int page : {0, 1, 2}) {
            main.controls().panelBog2->setCurrentIndex(page);
            QApplication::processEvents();
            ok = main.controls().panelBog2->grab().save(QString::fromLocal8Bit(argv[4]).replace(
                     QStringLiteral(".png"), QStringLiteral("-side%1.png").arg(page)))
                 && ok;
        }
        main.controls().progInsert->trigger();
        QApplication::processEvents();
        if (main.progform)
            ok = main.progform->grab().save(
                     QString::fromLocal8Bit(argv[4]).replace(QStringLiteral(".png"), QStringLiteral("-programmer.png")))
                 && ok;
        return ok ? 0 : 1;
    }
    const int runs = argc > 4 ? std::max(1, atoi(argv[4])) : 5;
    clearProgramIcons();
    const int before = programIconLookups();
    const double first = fillPage(main);
    const int firstLookups = programIconLookups() - before;
    double best = 1e18;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, fillPage(main));
    const int laterLookups = programIconLookups() - before - firstLookups;
    std::printf("%.2f %.2f %d %d\n", first, best, firstLookups, laterLookups);
    return main.programsPage->ui.programBox->count() == n ? 0 : 1;
}

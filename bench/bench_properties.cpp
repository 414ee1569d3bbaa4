// Times the name search and the folder properties on a real folder tree.
//
//   bench_properties find HOSTDIR WORD [RUNS]   findElement below HOSTDIR (shown as C:\)
//   bench_properties size HOSTDIR [RUNS]        showMappeInfo of HOSTDIR, dialog shown
//   bench_properties grab HOSTDIR PNG           the properties dialog of a file, folder, drive
//
// Prints the best and the median time of RUNS calls in milliseconds, then what was
// found (files found for find, the content label for size).
#include "benchenv.h"
#include "dialogs/Fil_info.h"
#include "dialogs/enginedialogs.h"
#include "engine/enginehost.h"
#include "engine/helpers.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "trees/Handlinger.h"
#include "trees/findpanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

using namespace platform;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The check makes sure argv[3] exists, which grab reads as the PNG path and find as the search
    // word.
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: bench_properties find HOSTDIR WORD [RUNS] | size HOSTDIR [RUNS] | grab HOSTDIR PNG\n");
        return 2;
    }
    // Every QLocale made from here on without arguments formats as Danish.
    QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
    const QString mode = QString::fromLocal8Bit(argv[1]);
    Environment env = benchEnvironment(QByteArray(argv[2]));
    // installProgram is filled before setEnvironment, so the environment the engine sees already
    // carries the install data.
    env.installProgram = findInstallData();
    setEnvironment(env);

    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *s1 = new QTreeWidget;
    auto *s2 = new QTreeWidget;
    layout->addWidget(s1);
    layout->addWidget(s2);
    window.resize(640, 420);
    window.show();
    QCoreApplication::processEvents();

    THandlinger engine;
    engine.SetStruktur1(s1);
    engine.SetStruktur2(s2);
    engine.SetBrugernavn(QStringLiteral("ole"));
    engine.context().ui = engineDialogs();
    // The dialog is made once with the window as parent; later show calls are followed by a grab
    // of it, and the size runs read its content label.
    Tfilinfoform form(&window);

    if (mode == QLatin1String("grab")) {
        // C:\ is the given folder; pictures of the three pages side by side.
        prepareUserLayout({}); // C:\Vedrolin\Program with its icons
        QList<EntryInfo> entries;
        listFolder(QStringLiteral("C:\\"), entries);
        QString file, folder;
        for (const EntryInfo &e : entries) {
            if (e.kind == EntryKind::File && file.isEmpty())
                file = QStringLiteral("C:\\") + e.name;
            if (e.isFolder() && folder.isEmpty())
                folder = QStringLiteral("C:\\") + e.name;
        }
        // The sheet is three client widths wide plus 20 pixels, room for the two 10-pixel gaps
        // that x adds between pictures.
        QImage sheet(3 * Tfilinfoform::ClientWidth + 20, Tfilinfoform::ClientHeight, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        int x = 0;
        engine.showFileInfo(file);
        QCoreApplication::processEvents();
        p.drawPixmap(x, 0, form.grab());
        x += form.width() + 10;
        engine.showDriveInfo(QStringLiteral("C:"));
        QCoreApplication::processEvents();
        p.drawPixmap(x, 0, form.grab());
        x += form.width() + 10;
        // A folder node is built by hand and made current in tree 1, so showMappeInfo works on
        // that folder without a listing of the tree.
        auto *node = new QTreeWidgetItem(QStringList{getLastDirectory(folder)});
        node->setData(0, StrukturRole, QVariant::fromValue(StrukturRec{folder, {}, kindFolder}));
        s1->addTopLevelItem(node);
        s1->setCurrentItem(node);
        engine.SetAktiveStruktur(1);
        engine.showMappeInfo();
        QCoreApplication::processEvents();
        p.drawPixmap(x, 0, form.grab());
        p.end();
        return sheet.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    }

    // These widgets are handed to the find panel so it has a bar, an edit and two headings to use;
    // none of them is shown.
    QProgressBar bar;
    QLineEdit barEdit;
    QLabel mapper, filer;
    int found = 0;
    TFindPanel &panel = engine.findPanel();
    // found counts folders as well as files, since both signals add to it; with &bar as context,
    // Qt drops both connections when bar is destroyed.
    QObject::connect(&engineEvents(), &EngineEvents::folderFound, &bar, [&] { ++found; });
    QObject::connect(&engineEvents(), &EngineEvents::fileFound, &bar, [&] { ++found; });
    panel.findBar = &bar;
    panel.BarEdit = &barEdit;
    panel.mapperOverskrift = &mapper;
    panel.filerOverskrift = &filer;
    panel.maxElementer = 1000000;

    const bool find = mode == QLatin1String("find");
    const QString word = find ? QString::fromLocal8Bit(argv[3]) : QString();
    // find has WORD at argv[3], so its RUNS comes one place later than for size; a missing RUNS
    // gives 5, and 0 or a negative number gives 1.
    const int runsArg = find ? 4 : 3;
    const int runs = argc > runsArg ? std::max(1, std::atoi(argv[runsArg])) : 5;
    if (!find) {
        // For size the current node is the drive C: itself, so showMappeInfo totals the whole host
        // folder.
        auto *node = new QTreeWidgetItem(QStringList{QStringLiteral("C:")});
        node->setData(0, StrukturRole, QVariant::fromValue(StrukturRec{QStringLiteral("C:\\"), {}, kindDrive}));
        s1->addTopLevelItem(node);
        s1->setCurrentItem(node);
        engine.SetAktiveStruktur(1);
    }
    QList<double> times;
    QString result;
    // This loop makes runs + 1 calls and drops the first time: with RUNS 5 there are six calls and
    // five times.
    for (int run = 0; run <= runs; ++run) { // the first run only warms the caches
        found = 0;
        QElapsedTimer clock;
        clock.start();
        if (find) {
            engine.findElement(QStringLiteral("C:\\"), word);
            result = QString::number(found);
        } else {
            engine.showMappeInfo();
            result = form.LabelMappeIndhold->text();
        }
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (run > 0)
            times << ms;
    }
    // After sorting, first() is the best time and at(size / 2) is the median, index 2 of 5; result
    // holds what the last run found.
    std::sort(times.begin(), times.end());
    std::printf("%.1f %.1f %s\n", times.first(), times.at(times.size() / 2), qPrintable(result));
    return 0;
}

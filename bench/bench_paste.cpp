// Times a paste of one folder with the engine, the copy progress dialog shown and updated.
//
//   bench_paste HOSTDIR SOURCE TARGET   pastes C:\SOURCE into C:\TARGET (HOSTDIR is C:\)
//   bench_paste grab HOSTDIR SOURCE PNG  pastes with a pause midway and saves the dialog
//
// Prints the wall time in milliseconds and the number of files the dialog counted.
#include "benchenv.h"
#include "dialogs/enginedialogs.h"
#include "dialogs/Spm_Kopiering.h"
#include "dialogs/Spm_Eksisterer.h"
#include "dialogs/infUnit.h"
#include "dialogs/progress.h"
#include "engine/Handlinger.h"
#include "platform/environment.h"
#include "platform/files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTreeWidget>

#include <cstdio>

using namespace platform;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bool grab = argc > 1 && QByteArray(argv[1]) == "grab";
    if (argc < 4 + (grab ? 1 : 0)) {
        std::fprintf(stderr, "usage: bench_paste [grab] HOSTDIR SOURCE TARGET|PNG\n");
        return 2;
    }
    const int a = grab ? 2 : 1;
    Environment env = benchEnvironment(QByteArray(argv[a]));
    setEnvironment(env);

    QWidget window;
    window.resize(800, 600);
    window.show();
    useDialogsInEngine();
    new Tinfform(&window);
    auto *progress = new Tprogressform(&window);
    new TExistsForm(&window);
    new Tkopieringsform(&window);
    QTreeWidget s1, s2, mapper, filer;
    mapper.setColumnCount(2);
    filer.setColumnCount(2);
    THandlinger engine;
    engine.SetStruktur1(&s1);
    engine.SetStruktur2(&s2);
    engine.SetMappeList(&mapper);
    engine.SetFilList(&filer);
    copyListOptions().spmBox = [] { return 2; };     // no confirmation
    copyListOptions().LukCheck = [] { return false; }; // the dialog stays with its final values

    auto *item = new QTreeWidgetItem(&mapper);
    item->setCheckState(0, Qt::Checked);
    item->setText(1, QStringLiteral("C:\\") + QString::fromLocal8Bit(argv[a + 1]));
    const QString target = grab ? QStringLiteral("C:\\grab-maal") : QStringLiteral("C:\\") + QString::fromLocal8Bit(argv[a + 2]);
    createFolders(target);
    engine.SetAktiveStruktur(2);
    engine.makeStruktur2(target, false);
    s2.clearSelection();

    if (grab) {
        // Halfway through, the dialog as the user sees it.
        int n = 0;
        kopiFunktion() = [&](const QString &, const QString &, const std::function<FsResult()> &kopi) {
            if (++n == 40) {
                QCoreApplication::processEvents();
                progress->grab().save(QString::fromLocal8Bit(argv[a + 2]));
            }
            return kopi();
        };
        return engine.PasteElementer() ? 0 : 1;
    }

    QElapsedTimer clock;
    clock.start();
    const bool ok = engine.PasteElementer();
    const qint64 ms = clock.elapsed();
    std::printf("%lld %s %s\n", static_cast<long long>(ms), ok ? "ok" : "fejl",
                qPrintable(progress->LabelInfo->text()));
    return ok && progress->isVisible() && progress->LabelProcent->text() == QLatin1String("100%") ? 0 : 1;
}

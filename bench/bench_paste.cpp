// Times a paste of one folder with the engine, the copy progress dialog shown and updated.
//
//   bench_paste HOSTDIR SOURCE TARGET   pastes C:\SOURCE into C:\TARGET (HOSTDIR is C:\)
//   bench_paste grab HOSTDIR SOURCE PNG  pastes with a pause midway and saves the dialog
//
// Prints the wall time in milliseconds and the number of files the dialog counted.
#include "benchenv.h"
#include "benchpaste.h"
#include "platform/environment.h"
#include "platform/files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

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

    PasteBench b(false);
    Tprogressform *progress = b.progress;
    THandlinger &engine = b.engine;
    const QString target =
        grab ? QStringLiteral("C:\\grab-maal") : QStringLiteral("C:\\") + QString::fromLocal8Bit(argv[a + 2]);
    b.prepare(QStringLiteral("C:\\") + QString::fromLocal8Bit(argv[a + 1]), target);

    if (grab) {
        // Halfway through, the dialog as the user sees it.
        int n = 0;
        copyFunction() = [&](const QString &, const QString &, const std::function<FsResult()> &kopi) {
            if (++n == 40) // the copy runs on a worker: the window is grabbed on its own thread
                QMetaObject::invokeMethod(
                    progress, [&] { progress->grab().save(QString::fromLocal8Bit(argv[a + 2])); },
                    Qt::BlockingQueuedConnection);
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

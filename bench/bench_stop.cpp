// A paste or a delete through the engine that is interrupted, for the long runs of
// bench/run_stopruns.sh, which kill it or let it press Stop and then check every file.
//
//   bench_stop paste HOSTDIR SOURCE TARGET STOP_MS   pastes C:\SOURCE into C:\TARGET and
//                                                    presses Stop after STOP_MS (never: -1)
//   bench_stop delete HOSTDIR NAME                   deletes C:\NAME permanently
//
// Prints "ok", "stopped" or "fejl" and the time in milliseconds.
#include "benchenv.h"
#include "benchpaste.h"
#include "dialogs/infUnit.h"
#include "platform/environment.h"
#include "platform/files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

using namespace platform;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (!((mode == "paste" && argc == 6) || (mode == "delete" && argc == 4))) {
        std::fprintf(stderr, "usage: bench_stop paste HOSTDIR SOURCE TARGET STOP_MS | delete HOSTDIR NAME\n");
        return 2;
    }
    setEnvironment(benchEnvironment(QByteArray(argv[2])));

    PasteBench b(true);
    Tprogressform *progress = b.progress;
    THandlinger &engine = b.engine;

    // The copy error after a Stop is a message box: answered as the user answers it.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(w))
                box->accept();
            else if (auto *inf = qobject_cast<Tinfform *>(w))
                inf->OKKnap->click();
        }
    });
    answer.start(20);

    QElapsedTimer clock;
    clock.start();
    bool ok = false;
    if (mode == "paste") {
        b.prepare(QStringLiteral("C:\\") + QString::fromLocal8Bit(argv[3]),
                  QStringLiteral("C:\\") + QString::fromLocal8Bit(argv[4]));
        const int stopMs = QByteArray(argv[5]).toInt();
        if (stopMs >= 0)
            QTimer::singleShot(stopMs, progress, [progress] { progress->stopButton->click(); });
        ok = engine.PasteElementer();
    } else {
        const QString folder = QStringLiteral("C:\\") + QString::fromLocal8Bit(argv[3]);
        engine.udfoldStruktur1(QStringLiteral("C:\\"));
        engine.makeStruktur2(QStringLiteral("C:\\"), false);
        engine.SetAktiveStruktur(2);
        engine.RegisterElements(folder);
        ok = engine.DeleteElementer(false);
    }
    std::printf("%s %lld\n",
                ok                  ? "ok"
                : progress->FCancel ? "stopped"
                                    : "fejl",
                static_cast<long long>(clock.elapsed()));
    return 0;
}

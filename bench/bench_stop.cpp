// A paste or a delete through the engine that is interrupted, for the long runs of
// bench/run_stopruns.sh, which kill it or let it press Stop and then check every file.
//
//   bench_stop paste HOSTDIR SOURCE TARGET STOP_MS   pastes C:\SOURCE into C:\TARGET and
//                                                    presses Stop after STOP_MS (never: -1)
//   bench_stop delete HOSTDIR NAME                   deletes C:\NAME permanently
//
// Prints "ok", "stopped" or "fejl" and the time in milliseconds.
#include "benchenv.h"
#include "dialogs/Spm_Eksisterer.h"
#include "dialogs/Spm_Kopiering.h"
#include "dialogs/enginedialogs.h"
#include "dialogs/infUnit.h"
#include "dialogs/progress.h"
#include "engine/Handlinger.h"
#include "platform/environment.h"
#include "platform/files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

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

    QWidget window;
    window.resize(800, 600);
    window.show();
    useDialogsInEngine();
    new Tinfform(&window);
    auto *progress = new Tprogressform(&window);
    new Tdeleteform(&window);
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
    engine.SetBrugernavn(QStringLiteral("ole"));
    copyListOptions().spmBox = [] { return 2; };      // no confirmation
    copyListOptions().LukCheck = [] { return true; };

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
        auto *item = new QTreeWidgetItem(&mapper);
        item->setCheckState(0, Qt::Checked);
        item->setText(1, QStringLiteral("C:\\") + QString::fromLocal8Bit(argv[3]));
        const QString target = QStringLiteral("C:\\") + QString::fromLocal8Bit(argv[4]);
        createFolders(target);
        engine.SetAktiveStruktur(2);
        engine.makeStruktur2(target, false);
        s2.clearSelection();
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
    std::printf("%s %lld\n", ok ? "ok" : progress->FCancel ? "stopped" : "fejl", static_cast<long long>(clock.elapsed()));
    return 0;
}

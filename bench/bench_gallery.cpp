// Times the picture gallery on one folder, as a user loads it with a format button:
// the first page on screen, every wanted thumbnail made, and (with "page") the paint of
// every page while paging through with Page Down. Ends with the peak resident memory.
//
//   bench_gallery HOSTDIR NAME V L [page]   loads HOSTDIR/NAME (HOSTDIR is shown as C:\)
//   bench_gallery HOSTDIR NAME V L shot:FILE  also saves a picture of the window when loaded
//   bench_gallery camera SRC DST ORIENTATION  writes SRC (a JPEG) as DST with the EXIF block a
//                                             camera writes: orientation and a 160 x 120 preview
//
// Prints: cell inner width and height, first page ms, all made ms, pictures made,
// paint ms mean and max per page (0 without "page"), peak resident MB, first thumbnail ms.
#include "benchenv.h"
#include "exifjpeg.h"
#include "platform/environment.h"
#include "platform/shell.h"
#include "platform/thumbcache.h"
#include "tools/Gallery.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QThread>

#include <functional>

#include <cstdio>

namespace {

struct BenchHost : GalleryHost
{
    QString path;
    QString pathText() const override { return path; }
    void selectFromGal(const QString &) override {}
    void RegisterFilnavn(const QString &) override {}
    void afterDelete(const QString &) override {}
    void runFilname(const QString &) override {}
    void UdskrivInfo(const QString &) override {}
    void InfoHelp(const QString &, const QString &) override {}
    int GBoxV() const override { return 2; }
    int GBoxL() const override { return 2; }
    int colIndex() const override { return 7; }
    void setGBoxV(int) override {}
    void setGBoxL(int) override {}
    void setColIndex(int) override {}
    platform::Launcher &launcher() override { return platform::systemLauncher(); }
};

double peakResidentMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

bool pageMade(TBibPan &g)
{
    for (int i = g.StartNr(); i <= g.SlutNr(); ++i)
        if (!g.isMade(i))
            return false;
    return true;
}

int writeCameraJpeg(const QString &src, const QString &dst, int orientation)
{
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray jpeg = in.readAll();
    QImageReader r(src);
    r.setScaledSize(QSize(160, 120));
    const QImage small = r.read();
    QByteArray preview;
    QBuffer b(&preview);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, "jpg");
    w.setQuality(85);
    if (small.isNull() || !w.write(small))
        return 1;
    QFile out(dst);
    if (!out.open(QIODevice::WriteOnly)
        || out.write(exifjpeg::withExif(jpeg, {.bigEndian = true, .orientation = orientation, .preview = preview})) < 0)
        return 1;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && QByteArray(argv[1]) == "camera") {
        QGuiApplication app(argc, argv);
        return writeCameraJpeg(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                               QByteArray(argv[4]).toInt());
    }
    QApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: bench_gallery HOSTDIR NAME V L [page]\n");
        return 2;
    }
    platform::setEnvironment(benchEnvironment(QByteArray(argv[1])));
    // The desktop's shared thumbnails of the bench stay beside its pictures.
    platform::setThumbnailRoot(QByteArray(argv[1]) + "/thumbnails");
    const int v = QByteArray(argv[3]).toInt(), l = QByteArray(argv[4]).toInt();
    const bool paging = argc > 5 && QByteArray(argv[5]) == "page";
    const QString shot =
        argc > 5 && QByteArray(argv[5]).startsWith("shot:") ? QString::fromLocal8Bit(argv[5] + 5) : QString();

    BenchHost host;
    host.path = QStringLiteral("C:\\") + QString::fromLocal8Bit(argv[2]);
    TGalForm form(host);
    // The size the window has inside the main window on a 1280 x 1024 screen.
    form.resize(1180, 820);
    form.show();
    waitFor([] { return false; }, 300);
    TBibPan &grid = *form.ui.BibPan;

    QElapsedTimer clock;
    clock.start();
    form.Indlaes(v, l);
    waitFor([&] { return grid.isMade(0); }, 600000);
    form.repaint();
    const double firstThumb = double(clock.nsecsElapsed()) / 1e6;
    waitFor([&] { return pageMade(grid); }, 600000);
    form.repaint();
    const double firstPage = double(clock.nsecsElapsed()) / 1e6;
    waitFor([&] { return !grid.loader().busy(); }, 600000);
    QCoreApplication::processEvents();
    const double allMade = double(clock.nsecsElapsed()) / 1e6;
    int made = 0;
    for (int i = 0; i < grid.AntalIalt(); ++i)
        made += grid.isMade(i);
    if (!shot.isEmpty())
        form.grab().save(shot);

    double paintSum = 0, paintMax = 0;
    int pages = 0;
    if (paging) {
        grid.setFocus();
        while (grid.SlutNr() < grid.AntalIalt() - 1) {
            grid.handleKey(Qt::Key_PageDown);
            waitFor([&] { return pageMade(grid); }, 60000);
            QElapsedTimer paint;
            paint.start();
            grid.repaint();
            const double ms = double(paint.nsecsElapsed()) / 1e6;
            paintSum += ms;
            paintMax = qMax(paintMax, ms);
            ++pages;
        }
    }
    const QSize inner(grid.FeltBredde() - 2 * form.ui.BibPan->RammeFelt()->Bredde,
                      grid.FeltHojde() - 2 * form.ui.BibPan->RammeFelt()->Bredde);
    std::printf("%d %d %.1f %.1f %d %.2f %.2f %.1f %.1f\n", inner.width(), inner.height(), firstPage, allMade, made,
                pages ? paintSum / pages : 0.0, paintMax, peakResidentMb(), firstThumb);
    return 0;
}

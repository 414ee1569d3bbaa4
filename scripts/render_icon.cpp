// Renders the application icon's SVG to the PNG sizes of the hicolor theme at build time:
//   render_icon <svg> <outdir> <size>...   writes <outdir>/<size>x<size>/apps/vedrolin.png
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Needs the SVG, the output folder and at least one size.
    if (argc < 4) {
        std::fprintf(stderr, "brug: %s <svg> <mappe> <størrelse>...\n", argv[0]);
        return 2;
    }
    // The offscreen platform lets the tool run without a display; it must be set before the
    // application object is created.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "Kan ikke læse %s\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // A size that is not a positive number stops the run with status 2, and the sizes already
        // written stay in place.
        if (size <= 0)
            return 2;
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        painter.end();
        // For example, size 48 and folder out give out/48x48/apps.
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        if (!QDir().mkpath(dir) || !image.save(dir + QStringLiteral("/vedrolin.png"))) {
            std::fprintf(stderr, "Kan ikke skrive %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}

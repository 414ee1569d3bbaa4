// Draws the extension icons of the installation (data/Program/Ikoner) from the breeze
// icon theme: each "<word>_ikon.ico" is the theme's picture for that kind of file, at
// 16, 32, 48 and 64 pixels (64 for screens of twice the density). Run by make_ikoner.sh; the .ico files are committed.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

// Pairs the word in an output file's name with the theme icon drawn for it; several words may
// share one theme icon.
struct Ikon
{
    const char *word;
    const char *themeName; // in mimetypes/32 of the theme
};

// Each entry gives one output file; a theme SVG that cannot be read is reported and counted, and
// the remaining entries still run.
const Ikon kIkoner[] = {
    {"ukendt", "unknown"},
    {"film", "video-x-generic"},
    {"musik", "audio-x-generic"},
    {"billeder", "image-x-generic"},
    {"txt", "text-plain"},
    {"html", "text-html"},
    {"htm", "text-html"},
    {"asp", "text-html"},
    {"js", "application-javascript"},
    {"vbs", "text-x-script"},
    {"css", "text-css"},
    {"wsf", "text-x-script"},
    {"inc", "text-x-csrc"},
    {"bat", "application-x-shellscript"},
    {"ps1", "application-x-shellscript"},
    {"pas", "text-x-pascal"},
    {"lnk", "application-x-desktop"},
    {"xml", "text-xml"},
    {"json", "application-json"},
    {"rtf", "text-rtf"},
    {"pdf", "application-pdf"},
    {"doc", "x-office-document"},
    {"docx", "x-office-document"},
    {"odt", "x-office-document"},
    {"xls", "x-office-spreadsheet"},
    {"xlsx", "x-office-spreadsheet"},
    {"ods", "x-office-spreadsheet"},
    {"ppt", "x-office-presentation"},
    {"pptx", "x-office-presentation"},
    {"zip", "application-zip"},
    {"exe", "application-x-ms-dos-executable"},
};

// An .ico file holding PNG images (allowed since Windows Vista, read by Qt).
QByteArray icoOf(const QList<QImage> &images)
{
    // Each image is encoded as PNG in memory first, because the directory entries need every PNG's
    // byte length before any image data is written.
    QList<QByteArray> pngs;
    for (const QImage &img : images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        pngs << png;
    }
    QByteArray out;
    // ICO fields are little-endian: the low byte goes first, and u32 writes the low 16 bits before
    // the high 16.
    auto u16 = [&](quint16 v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) {
        u16(quint16(v & 0xFFFF));
        u16(quint16(v >> 16));
    };
    // Six-byte header: a reserved zero, type 1 for an icon, then the number of images.
    u16(0);
    u16(1);
    u16(quint16(images.size()));
    // Image data starts after the header and one 16-byte directory entry per image; with four
    // images the first PNG starts at 6 + 64 = 70.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (int i = 0; i < images.size(); ++i) {
        const int size = images.at(i).width();
        // Width and height bytes, where 0 stands for 256, so any size from 256 up is written as 0;
        // the images are square, so the width serves for both.
        out.append(char(size >= 256 ? 0 : size)).append(char(size >= 256 ? 0 : size));
        // No palette colour count, then a reserved zero byte.
        out.append(char(0)).append(char(0));
        // One colour plane, 32 bits per pixel.
        u16(1);
        u16(32);
        u32(quint32(pngs.at(i).size()));
        u32(offset);
        // Each following PNG starts where the previous one ends, which matches the order in which
        // the PNGs are appended below.
        offset += quint32(pngs.at(i).size());
    }
    for (const QByteArray &png : pngs)
        out += png;
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // The application object comes first because image painting and SVG rendering need it; it also
    // strips Qt's own options from argc and argv before the count is checked.
    if (argc != 3) {
        std::fprintf(stderr, "brug: make_ikoner THEME_DIR OUT_DIR\n");
        return 2;
    }
    const QString theme = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    int failed = 0;
    for (const Ikon &ikon : kIkoner) {
        const QString svg =
            theme + QStringLiteral("/mimetypes/32/") + QLatin1String(ikon.themeName) + QStringLiteral(".svg");
        QSvgRenderer renderer(svg);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "mangler: %s\n", qPrintable(svg));
            ++failed;
            continue;
        }
        QList<QImage> images;
        for (int size : {16, 32, 48, 64}) {
            // Each size is drawn onto a transparent premultiplied image and then converted to
            // plain ARGB32 before it is encoded.
            QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            renderer.render(&p, QRectF(0, 0, size, size));
            p.end();
            images << img.convertToFormat(QImage::Format_ARGB32);
        }
        QFile file(out.filePath(QLatin1String(ikon.word) + QStringLiteral("_ikon.ico")));
        // A failed open or write is counted, and the remaining icons are still drawn.
        if (!file.open(QIODevice::WriteOnly) || file.write(icoOf(images)) < 0) {
            std::fprintf(stderr, "kan ikke skrive: %s\n", qPrintable(file.fileName()));
            ++failed;
        }
    }
    // The exit status is 1 if any icon was missing or could not be written, 2 for wrong arguments
    // and 0 otherwise.
    return failed ? 1 : 0;
}

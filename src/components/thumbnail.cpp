#include "thumbnail.h"
#include "exifpreview.h"
#include "feltlayout.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSet>

namespace {

QString kindOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

const QSet<QString> &otherFormats()
{
    static const QSet<QString> formats = [] {
        QSet<QString> s;
        for (const QByteArray &f : QImageReader::supportedImageFormats())
            s.insert(QString::fromLatin1(f).toLower());
        return s;
    }();
    return formats;
}

// The camera's own small preview, upright and at the placed size, when it is large enough
// for the cell and shows the same picture (same proportions: a letterboxed or stale
// preview of an edited photo is not used). Null when the whole picture must be decoded.
QImage fromPreview(const QByteArray &data, QSize upright, QSize placed)
{
    const std::optional<ExifPreview> p = findExifPreview(QByteArrayView(data).first(qMin(data.size(), kExifHeadBytes)));
    if (!p)
        return {};
    QByteArray bytes = QByteArray::fromRawData(data.constData() + p->offset, p->length);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    const QSize raw = reader.size();
    if (!raw.isValid() || raw.isEmpty())
        return {};
    const QSize shown = p->orientation >= 5 ? raw.transposed() : raw;
    if (shown.width() < placed.width() || shown.height() < placed.height())
        return {};
    const double a = double(shown.width()) * upright.height(), b = double(upright.width()) * shown.height();
    if (qAbs(a - b) > 0.02 * qMax(a, b))
        return {};
    QImage img = reader.read();
    if (img.isNull() || img.size() != raw)
        return {};
    img = orientedImage(img, p->orientation);
    return img.size() == placed ? img : img.scaled(placed, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

int pictureGroup(const QString &name, TFilType type)
{
    const QString kind = kindOf(name);
    int group = -1;
    if (kind == QLatin1String("bmp"))
        group = 0;
    else if (kind == QLatin1String("jpg") || kind == QLatin1String("jpeg"))
        group = 1;
    else if (kind == QLatin1String("ico"))
        group = 2;
    else if (!kind.isEmpty() && otherFormats().contains(kind))
        group = 3;
    switch (type) {
    case TFilType::ftBmp: return group == 0 ? 0 : -1;
    case TFilType::ftJpg: return group == 1 ? 1 : -1;
    case TFilType::ftIco: return group == 2 ? 2 : -1;
    case TFilType::ftBegge: return group;
    }
    return -1;
}

QStringList orderPictures(const QStringList &names, TFilType type)
{
    QStringList groups[4];
    for (const QString &n : names) {
        const int g = pictureGroup(n, type);
        if (g >= 0)
            groups[g] << n;
    }
    return groups[0] + groups[1] + groups[2] + groups[3];
}

QColor iconBackground() { return QColor(192, 192, 128); }

namespace {

// The decoded image at its placed size, on the icon background for icons.
Thumbnail finished(Thumbnail t, QImage img, const QString &name)
{
    if (img.isNull() || t.placed.isEmpty()) {
        t.pictureSize = QSize(0, 0);
        t.placed = QRect();
        return t;
    }
    if (img.size() != t.placed.size())
        img = img.scaled(t.placed.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (kindOf(name) == QLatin1String("ico") && img.hasAlphaChannel()) {
        QImage solid(img.size(), QImage::Format_RGB32);
        solid.fill(iconBackground());
        QPainter p(&solid);
        p.drawImage(0, 0, img);
        p.end();
        img = solid;
    } else {
        img = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    }
    t.image = img;
    t.ok = true;
    return t;
}

// A reader of the picture's header: its size and orientation, and where it lies in the cell.
struct Placement
{
    QSize raw, upright;
    bool turned = false;
};

Placement placement(QImageReader &reader)
{
    Placement p;
    p.raw = reader.size();
    if (p.raw.isValid() && !p.raw.isEmpty()) {
        p.turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        p.upright = p.turned ? p.raw.transposed() : p.raw;
    }
    return p;
}

} // namespace

std::optional<Thumbnail> thumbnailFromHead(const QByteArray &head, const QString &name, QSize inner, int margin)
{
    QByteArray bytes = head; // QBuffer needs a non-const array; this shares the data
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const Placement p = placement(reader);
    if (p.upright.isEmpty() || reader.format() != "jpeg")
        return std::nullopt;
    Thumbnail t;
    t.placed = fittedRect(p.upright, inner, margin);
    if (t.placed.isEmpty())
        return std::nullopt;
    t.pictureSize = p.upright;
    const QImage img = fromPreview(head, p.upright, t.placed.size());
    if (img.isNull())
        return std::nullopt;
    return finished(t, img, name);
}

Thumbnail makeThumbnail(const QByteArray &data, const QString &name, QSize inner, int margin)
{
    Thumbnail t;
    QByteArray bytes = data; // QBuffer needs a non-const array; this shares the data
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const Placement p = placement(reader);
    QImage img;
    if (!p.upright.isEmpty()) {
        t.placed = fittedRect(p.upright, inner, margin);
        if (t.placed.isEmpty())
            return t;
        t.pictureSize = p.upright;
        // A camera's preview spares decoding millions of pixels for a small cell.
        if (reader.format() == "jpeg")
            img = fromPreview(data, p.upright, t.placed.size());
        if (img.isNull()) {
            // Shrink on load: JPEG scales in its DCT, the others after decoding.
            const QSize scaled = p.turned ? t.placed.size().transposed() : t.placed.size();
            if (scaled != p.raw)
                reader.setScaledSize(scaled);
            img = reader.read();
        }
    } else {
        img = reader.read();
        if (!img.isNull()) {
            t.pictureSize = img.size();
            t.placed = fittedRect(img.size(), inner, margin);
        }
    }
    return finished(t, img, name);
}

#include "thumbnail.h"
#include "rules/exifpreview.h"
#include "rules/thumbnailgrid.h"
#include "sharedthumbs.h"

#include "platform/thumbcache.h"
#include "platform/winpath.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSet>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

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

// What all decoding together may hold. Thumbnails, the program and the cache of made
// thumbnails come on top; together they stay well under 400 MB.
constexpr qint64 kDecodeBudget = 192ll * 1024 * 1024;
// What libvips takes while it streams a picture of any size into a thumbnail (measured:
// about 70 MB for 63 megapixels).
constexpr qint64 kVipsNeed = 96ll * 1024 * 1024;

class DecodeBudget
{
public:
    static DecodeBudget &instance()
    {
        static DecodeBudget budget;
        return budget;
    }
    // Waits until the bytes are free; false when the wait is stopped or the bytes are more
    // than the whole budget.
    bool acquire(qint64 bytes, const StopFn &stopped)
    {
        if (bytes > kDecodeBudget)
            return false;
        std::unique_lock lock(m_mutex);
        while (m_used + bytes > kDecodeBudget) {
            if (stopped && stopped())
                return false;
            m_freed.wait_for(lock, std::chrono::milliseconds(50));
        }
        m_used += bytes;
        m_peak = qMax(m_peak, m_used);
        return true;
    }
    void release(qint64 bytes)
    {
        {
            std::lock_guard lock(m_mutex);
            m_used -= bytes;
        }
        m_freed.notify_all();
    }
    qint64 peak()
    {
        std::lock_guard lock(m_mutex);
        return m_peak;
    }

private:
    DecodeBudget()
    {
        // Qt's own guard refuses images above 128 MB; the budget above is the real bound,
        // so a large picture that fits it is decoded.
        QImageReader::setAllocationLimit(int(kDecodeBudget / (1024 * 1024)) + 32);
    }
    std::mutex m_mutex;
    std::condition_variable m_freed;
    qint64 m_used = 0;
    qint64 m_peak = 0;
};

// A file as the image reader sees it, that stops giving bytes once the thumbnail is no
// longer wanted, so that a long decode ends at its next read.
class StoppableDevice : public QIODevice
{
public:
    StoppableDevice(QIODevice &inner, const StopFn &stopped) : m_inner(inner), m_stopped(stopped)
    {
        // Unbuffered: every read reaches the check, and positions stay those of the file.
        QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return m_inner.isSequential(); }
    qint64 size() const override { return m_inner.size(); }
    bool seek(qint64 pos) override { return QIODevice::seek(pos) && m_inner.seek(pos); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_stopped && m_stopped())
            return -1;
        return m_inner.read(data, maxSize);
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &m_inner;
    const StopFn &m_stopped;
};

// Bytes a picture takes while it is decoded towards target: the decoded picture (JPEG is
// scaled in its DCT, by up to 8), a converted copy where it is not 32 bits, and the result.
qint64 decodeNeed(QImageReader &reader, QSize raw, QSize target)
{
    const QByteArray format = reader.format();
    const qint64 result = qint64(target.width()) * target.height() * 4 * 2;
    if (format == "svg" || format == "svgz")
        return result;
    qint64 w = raw.width(), h = raw.height();
    // A reader that does not say its format gives 32 bits a pixel, or 64 where the format
    // can hold 16 bits a channel.
    int bytes = format == "png" || format == "tiff" || format == "tif" ? 8 : 4;
    if (format == "jpeg") {
        int s = 1;
        while (s < 8 && w / (s * 2) >= target.width() && h / (s * 2) >= target.height())
            s *= 2;
        w = (w + s - 1) / s;
        h = (h + s - 1) / s;
        bytes = 4;
    } else if (const QImage::Format f = reader.imageFormat(); f != QImage::Format_Invalid) {
        bytes = qMax(1, QImage::toPixelFormat(f).bitsPerPixel() / 8);
    }
    // Scaling smoothly works on 32 or 64 bits per pixel: a smaller format is converted first.
    const qint64 decoded = w * h * bytes;
    return decoded + (bytes < 4 ? w * h * 4 : 0) + result;
}

// TooLarge: the header was read, but decoding here needs more than the whole budget.
enum class Outcome
{
    Made,
    Damaged,
    Skipped,
    TooLarge
};

struct Decoded
{
    QImage image;  // fitted into the box, upright
    QSize upright; // the picture's own size; invalid when not even its header could be read
    Outcome outcome = Outcome::Damaged;
};

// Reads the picture from dev fitted into box (never enlarged), upright. A camera's own
// preview serves when it is large enough and shows the same picture.
Decoded decode(QIODevice &dev, QSize box, const StopFn &stopped)
{
    Decoded d;
    const QByteArray head = dev.peek(kExifHeadBytes);
    QImageReader reader(&dev);
    reader.setAutoTransform(true);
    const Placement p = placement(reader);
    if (p.upright.isEmpty()) {
        // A reader that cannot tell the size before decoding; Qt's own limit guards it.
        const DecodeReservation r(64ll * 1024 * 1024, stopped);
        if (!r) {
            d.outcome = Outcome::Skipped;
            return d;
        }
        QImage img = reader.read();
        if (stopped && stopped()) {
            d.outcome = Outcome::Skipped;
            return d;
        }
        if (img.isNull())
            return d;
        d.upright = img.size();
        const QSize target = fittedRect(img.size(), box, 0).size();
        if (target.isEmpty())
            return d;
        d.image = img.size() == target ? img : img.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        d.outcome = Outcome::Made;
        return d;
    }
    d.upright = p.upright;
    const QSize target = fittedRect(p.upright, box, 0).size();
    if (target.isEmpty())
        return d;
    if (reader.format() == "jpeg") {
        // A camera's preview spares decoding millions of pixels for a small cell.
        d.image = fromPreview(head, p.upright, target);
        if (!d.image.isNull()) {
            d.outcome = Outcome::Made;
            return d;
        }
    }
    const qint64 need = decodeNeed(reader, p.raw, target);
    const DecodeReservation r(need, stopped);
    if (!r) {
        d.outcome = need > kDecodeBudget ? Outcome::TooLarge : Outcome::Skipped;
        return d;
    }
    // Shrink on load: JPEG scales in its DCT, SVG renders at the size, others after decoding.
    const QSize scaled = p.turned ? target.transposed() : target;
    if (scaled != p.raw)
        reader.setScaledSize(scaled);
    QImage img = reader.read();
    if (stopped && stopped()) {
        d.outcome = Outcome::Skipped;
        return d;
    }
    if (img.isNull())
        return d;
    if (img.size() != target)
        img = img.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    d.image = img;
    d.outcome = Outcome::Made;
    return d;
}

// A picture too large for the budget, or one whose header this process reads but whose
// pixels its readers do not, shrunk by libvips in a process of its own. Its memory is
// reserved from the shared budget like any decoding here.
void shrinkElsewhere(const QString &path, QSize box, const StopFn &stopped, Decoded &d)
{
    const QSize target = fittedRect(d.upright, box, 0).size();
    const DecodeReservation r(kVipsNeed, stopped);
    if (target.isEmpty() || !r)
        return;
    const QByteArray png = platform::shrinkLargePicture(path, target.width(), target.height(), stopped);
    QImage img;
    if (png.isEmpty() || !img.loadFromData(png, "PNG"))
        return;
    if (img.size() != target)
        img = img.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    d.image = img;
    d.outcome = Outcome::Made;
}

// The picture's upright size from its header alone.
QSize uprightSize(const QString &path)
{
    const std::unique_ptr<QIODevice> dev = platform::openPictureFile(path);
    if (!dev)
        return {};
    QImageReader reader(dev.get());
    reader.setAutoTransform(true);
    return placement(reader).upright;
}

Thumbnail fromDecoded(const Decoded &d, const QString &name, QSize inner, int margin)
{
    Thumbnail t;
    if (d.outcome != Outcome::Made) {
        // The size is shown even when the picture itself is too large to decode.
        if ((d.outcome == Outcome::Skipped || d.outcome == Outcome::TooLarge) && d.upright.isValid())
            t.pictureSize = d.upright;
        else
            t.pictureSize = QSize(0, 0);
        return t;
    }
    t.pictureSize = d.upright;
    t.placed = fittedRect(d.upright, inner, margin);
    return finished(t, d.image, name);
}

} // namespace

Thumbnail makeThumbnail(const QByteArray &data, const QString &name, QSize inner, int margin)
{
    QByteArray bytes = data; // QBuffer needs a non-const array; this shares the data
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize box(inner.width() - 2 * margin, inner.height() - 2 * margin);
    return fromDecoded(decode(buffer, box, {}), name, inner, margin);
}

Thumbnail makeThumbnailFromFile(const QString &path, QSize inner, int margin, const StopFn &stopped)
{
    const QString name = winpath::fileName(path);
    const QSize box(inner.width() - 2 * margin, inner.height() - 2 * margin);
    if (box.width() <= 0 || box.height() <= 0)
        return {};
    platform::PictureStamp stamp;
    // Thumbnails of thumbnails are never made; a picture that cannot be stamped is not shared.
    const bool shared =
        !platform::thumbnailRoot().isEmpty() && platform::pictureStamp(path, stamp) && !stamp.inThumbnailRoot;
    const int cls = shared ? sharedClassFor(box) : -1;
    if (shared) {
        for (int c = qMax(cls, 0); cls >= 0 && c < kSharedClasses; ++c) {
            std::optional<SharedThumb> s = readSharedThumb(c, stamp);
            if (!s)
                continue;
            const QSize picture = s->pictureSize.isValid() ? s->pictureSize : uprightSize(path);
            if (picture.isEmpty())
                break;
            Thumbnail t;
            t.pictureSize = picture;
            t.placed = fittedRect(picture, inner, margin);
            // Large enough for the cell, or the whole picture when it is small.
            if ((s->image.width() >= t.placed.width() && s->image.height() >= t.placed.height())
                || s->image.size() == picture)
                return finished(t, s->image, name);
        }
        if (hasSharedFailure(stamp))
            return {};
    }
    const std::unique_ptr<QIODevice> file = platform::openPictureFile(path);
    if (!file)
        return {};
    StoppableDevice dev(*file, stopped);
    // A shared thumbnail is made at its class's size, which covers the cell.
    const int side = sharedClassSide(cls);
    const QSize decodeBox = cls >= 0 ? QSize(side, side) : box;
    Decoded d = decode(dev, decodeBox, stopped);
    if (d.outcome == Outcome::TooLarge || (d.outcome == Outcome::Damaged && d.upright.isValid()))
        shrinkElsewhere(path, decodeBox, stopped, d);
    if (shared && !(stopped && stopped())) {
        if (d.outcome == Outcome::Made)
            writeSharedThumb(cls >= 0 ? cls : 0, d.image, stamp, d.upright);
        else if (d.outcome == Outcome::Damaged)
            writeSharedFailure(stamp);
    }
    return fromDecoded(d, name, inner, margin);
}

DecodeReservation::DecodeReservation(qint64 bytes, const StopFn &stopped) : m_bytes(bytes)
{
    m_ok = DecodeBudget::instance().acquire(bytes, stopped);
}

DecodeReservation::~DecodeReservation()
{
    if (m_ok)
        DecodeBudget::instance().release(m_bytes);
}

void prepareDecoding() { DecodeBudget::instance(); }

qint64 decodeBudget() { return kDecodeBudget; }

qint64 decodeBudgetPeak() { return DecodeBudget::instance().peak(); }

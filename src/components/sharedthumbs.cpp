/*
 * Reads and writes thumbnails in the desktop's shared cache. Paths come from the size class and
 * the MD5 of the picture's URI. readPng decodes a file only after checking its header size and
 * reserving decode memory, and matches accepts a thumbnail only when its text chunks name the same
 * URI and modification time. Writing encodes the image with Qt and then splices hand-built tEXt
 * chunks in after the header.
 */
#include "sharedthumbs.h"
#include "thumbnail.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QImageWriter>

#include <array>
#include <utility>

namespace {

const char *const kClassFolders[kSharedClasses] = {"normal", "large", "x-large"};

QString md5Name(const QByteArray &uri)
{
    return QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) + QStringLiteral(".png");
}

quint32 crc32(const QByteArray &bytes)
{
    // The lookup table is built once, on first use.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char b : bytes)
        c = table[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putU32(QByteArray &out, quint32 v)
{
    // Written big-endian, as PNG stores its lengths and checksums.
    out.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

// A plain tEXt chunk: every reader of PNG understands it without inflating anything.
QByteArray textChunk(const QByteArray &key, const QByteArray &value)
{
    const QByteArray body = "tEXt" + key + '\0' + value;
    QByteArray chunk;
    // The length counts the key, the separator and the value but not the four-byte chunk type,
    // while the checksum covers the type and data together.
    putU32(chunk, quint32(body.size() - 4));
    chunk += body;
    putU32(chunk, crc32(body));
    return chunk;
}

bool matches(const QImage &img, const platform::PictureStamp &stamp)
{
    if (img.isNull() || img.text(QStringLiteral("Thumb::URI")).toLatin1() != stamp.uri)
        return false;
    bool ok = false;
    // A modification time that does not parse as a number fails the match.
    if (img.text(QStringLiteral("Thumb::MTime")).toLongLong(&ok) != stamp.mtime || !ok)
        return false;
    // The size is optional; when it is there it must agree.
    const QString size = img.text(QStringLiteral("Thumb::Size"));
    return size.isEmpty() || size.toLongLong() == stamp.size;
}

QImage readPng(const QString &relative)
{
    QByteArray data;
    // The largest class of the standard is 1024 x 1024; a file claiming more is not a thumbnail.
    if (!platform::readThumbnailFile(relative, data, 4 * 1024 * 1024))
        return {};
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The size comes from the PNG header, before anything is decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > 1024 || size.height() > 1024)
        return {};
    // Counted with all other decoding, so that many workers stay within the one budget.
    const DecodeReservation room(data.size() + qint64(size.width()) * size.height() * 8, {});
    return room ? reader.read() : QImage();
}

} // namespace

// Classes 0, 1 and 2 give 128, 256 and 512; any other value gives 0.
int sharedClassSide(int cls) { return cls >= 0 && cls < kSharedClasses ? 128 << cls : 0; }

int sharedClassFor(QSize box)
{
    // A 200 by 150 box needs 200 pixels and gets class 1; a box longer than 512 on either side
    // gets -1.
    const int side = qMax(box.width(), box.height());
    for (int c = 0; c < kSharedClasses; ++c)
        if (sharedClassSide(c) >= side)
            return c;
    return -1;
}

QString sharedThumbPath(int cls, const QByteArray &uri)
{
    // The class is clamped, so -1 and other out-of-range values map to the nearest folder.
    return QString::fromLatin1(kClassFolders[qBound(0, cls, kSharedClasses - 1)]) + QLatin1Char('/') + md5Name(uri);
}

QString sharedFailPath(const QByteArray &uri) { return QStringLiteral("fail/vedrolin/") + md5Name(uri); }

std::optional<SharedThumb> readSharedThumb(int cls, const platform::PictureStamp &stamp)
{
    const QImage img = readPng(sharedThumbPath(cls, stamp.uri));
    if (!matches(img, stamp))
        return std::nullopt;
    SharedThumb t;
    t.image = img;
    const int w = img.text(QStringLiteral("Thumb::Image::Width")).toInt();
    const int h = img.text(QStringLiteral("Thumb::Image::Height")).toInt();
    // The picture's size is kept only when both stored dimensions are positive.
    if (w > 0 && h > 0)
        t.pictureSize = QSize(w, h);
    return t;
}

bool hasSharedFailure(const platform::PictureStamp &stamp)
{
    return matches(readPng(sharedFailPath(stamp.uri)), stamp);
}

QByteArray sharedThumbPng(const QImage &image, const platform::PictureStamp &stamp, QSize pictureSize)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // The 33 bytes are the 8-byte signature plus the whole IHDR chunk (4 length, 4 type, 13 data,
    // 4 checksum), and the chunk type must sit at offset 12.
    if (!writer.write(image) || png.size() < 33 || png.mid(12, 4) != "IHDR")
        return {};
    QByteArray text = textChunk("Thumb::URI", stamp.uri) + textChunk("Thumb::MTime", QByteArray::number(stamp.mtime))
                      + textChunk("Thumb::Size", QByteArray::number(stamp.size));
    if (pictureSize.isValid())
        text += textChunk("Thumb::Image::Width", QByteArray::number(pictureSize.width()))
                + textChunk("Thumb::Image::Height", QByteArray::number(pictureSize.height()));
    text += textChunk("Software", "Vedrolin");
    // Right after the header, so that a reader finds them before the picture data.
    return png.insert(33, text);
}

bool writeSharedThumb(int cls, const QImage &image, const platform::PictureStamp &stamp, QSize pictureSize)
{
    const QByteArray png = sharedThumbPng(image, stamp, pictureSize);
    return !png.isEmpty() && platform::writeThumbnailFile(sharedThumbPath(cls, stamp.uri), png);
}

void writeSharedFailure(const platform::PictureStamp &stamp)
{
    // A transparent 1 by 1 image carries the stamp; the failure entry has no picture size, and a
    // failed write is not reported.
    QImage one(1, 1, QImage::Format_ARGB32);
    one.fill(Qt::transparent);
    const QByteArray png = sharedThumbPng(one, stamp, QSize());
    if (!png.isEmpty())
        platform::writeThumbnailFile(sharedFailPath(stamp.uri), png);
}

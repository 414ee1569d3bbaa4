#include "exifpreview.h"

#include <QTransform>

namespace {

constexpr quint16 kOrientation = 0x0112;
constexpr quint16 kCompression = 0x0103;
constexpr quint16 kPreviewOffset = 0x0201;
constexpr quint16 kPreviewLength = 0x0202;
constexpr quint16 kTypeShort = 3;
constexpr quint16 kTypeLong = 4;
constexpr quint16 kJpegCompression = 6;

// The TIFF structure inside the EXIF block. Offsets are relative to its start; every read
// is checked against its size.
class Tiff
{
public:
    Tiff(const uchar *data, qint64 size) : m_data(data), m_size(size) {}

    bool readHeader(qint64 *firstIfd)
    {
        if (m_size < 8)
            return false;
        if (m_data[0] == 'I' && m_data[1] == 'I')
            m_big = false;
        else if (m_data[0] == 'M' && m_data[1] == 'M')
            m_big = true;
        else
            return false;
        quint16 magic = 0;
        quint32 offset = 0;
        if (!u16(2, &magic) || magic != 42 || !u32(4, &offset))
            return false;
        *firstIfd = offset;
        return true;
    }

    bool u16(qint64 at, quint16 *out) const
    {
        if (at < 0 || at + 2 > m_size)
            return false;
        const uchar *p = m_data + at;
        *out = m_big ? quint16(p[0] << 8 | p[1]) : quint16(p[1] << 8 | p[0]);
        return true;
    }

    bool u32(qint64 at, quint32 *out) const
    {
        if (at < 0 || at + 4 > m_size)
            return false;
        const uchar *p = m_data + at;
        *out = m_big ? quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]
                     : quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
        return true;
    }

    // Entries of the directory at offset that lie wholly inside the block; the offset of
    // the next directory (0 when none or unreadable).
    struct Ifd
    {
        qint64 entries = 0;
        qint64 count = 0;
        qint64 next = 0;
    };
    std::optional<Ifd> ifd(qint64 at) const
    {
        quint16 n = 0;
        if (at < 8 || !u16(at, &n))
            return std::nullopt;
        Ifd d;
        d.entries = at + 2;
        d.count = qMin<qint64>(n, (m_size - d.entries) / 12);
        quint32 next = 0;
        if (d.count == n && u32(d.entries + 12 * d.count, &next))
            d.next = next;
        return d;
    }

    // A single SHORT or LONG value of the entry with this tag.
    std::optional<quint32> value(const Ifd &d, quint16 tag) const
    {
        for (qint64 i = 0; i < d.count; ++i) {
            const qint64 e = d.entries + 12 * i;
            quint16 t = 0, type = 0;
            quint32 count = 0;
            if (!u16(e, &t) || t != tag || !u16(e + 2, &type) || !u32(e + 4, &count) || count < 1)
                continue;
            if (type == kTypeShort) {
                quint16 v = 0;
                if (u16(e + 8, &v))
                    return v;
            } else if (type == kTypeLong) {
                quint32 v = 0;
                if (u32(e + 8, &v))
                    return v;
            }
            return std::nullopt;
        }
        return std::nullopt;
    }

    qint64 size() const { return m_size; }
    const uchar *data() const { return m_data; }

private:
    const uchar *m_data;
    qint64 m_size;
    bool m_big = false;
};

std::optional<ExifPreview> previewInTiff(const uchar *block, qint64 size)
{
    Tiff tiff(block, size);
    qint64 first = 0;
    if (!tiff.readHeader(&first))
        return std::nullopt;
    const std::optional<Tiff::Ifd> ifd0 = tiff.ifd(first);
    if (!ifd0)
        return std::nullopt;
    ExifPreview p;
    if (const std::optional<quint32> o = tiff.value(*ifd0, kOrientation); o && *o >= 1 && *o <= 8)
        p.orientation = int(*o);
    // Only the one step from the picture's directory to the preview's: a chain that loops
    // back is never walked.
    if (ifd0->next == 0 || ifd0->next == first)
        return std::nullopt;
    const std::optional<Tiff::Ifd> ifd1 = tiff.ifd(ifd0->next);
    if (!ifd1)
        return std::nullopt;
    if (const std::optional<quint32> c = tiff.value(*ifd1, kCompression); c && *c != kJpegCompression)
        return std::nullopt;
    const std::optional<quint32> offset = tiff.value(*ifd1, kPreviewOffset);
    const std::optional<quint32> length = tiff.value(*ifd1, kPreviewLength);
    if (!offset || !length || *offset < 8 || *length < 4 || qint64(*offset) + qint64(*length) > size)
        return std::nullopt;
    // A whole JPEG: its start mark first and its end mark last (some cameras pad after it).
    // A preview cut short would decode with a grey part and not be noticed.
    const uchar *jpeg = block + *offset;
    qint64 len = *length;
    while (len > 4 && jpeg[len - 1] == 0)
        --len;
    if (jpeg[0] != 0xFF || jpeg[1] != 0xD8 || jpeg[len - 2] != 0xFF || jpeg[len - 1] != 0xD9)
        return std::nullopt;
    p.offset = qsizetype(*offset);
    p.length = qsizetype(len);
    return p;
}

} // namespace

std::optional<ExifPreview> findExifPreview(QByteArrayView jpeg)
{
    const auto *d = reinterpret_cast<const uchar *>(jpeg.data());
    const qint64 n = jpeg.size();
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8)
        return std::nullopt;
    qint64 at = 2;
    // The segments before the picture data; the EXIF block is one of them.
    while (at + 4 <= n) {
        if (d[at] != 0xFF)
            return std::nullopt;
        const uchar marker = d[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2; // markers without a length
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            return std::nullopt; // picture data starts: no EXIF block before it
        const qint64 length = qint64(d[at + 2]) << 8 | d[at + 3];
        if (length < 2)
            return std::nullopt;
        const qint64 payload = at + 4;
        const qint64 end = at + 2 + length;
        if (end > n)
            return std::nullopt; // cut short
        static constexpr char kExif[] = {'E', 'x', 'i', 'f', 0, 0};
        if (marker == 0xE1 && end - payload >= qint64(sizeof kExif)
            && std::equal(kExif, kExif + sizeof kExif, jpeg.data() + payload)) {
            const qint64 tiff = payload + qint64(sizeof kExif);
            std::optional<ExifPreview> p = previewInTiff(d + tiff, end - tiff);
            if (p)
                p->offset += qsizetype(tiff);
            return p;
        }
        at = end;
    }
    return std::nullopt;
}

QImage orientedImage(const QImage &image, int orientation)
{
    switch (orientation) {
    case 2: return image.mirrored(true, false);
    case 3: return image.mirrored(true, true);
    case 4: return image.mirrored(false, true);
    case 5: return image.mirrored(true, false).transformed(QTransform().rotate(270));
    case 6: return image.transformed(QTransform().rotate(90));
    case 7: return image.mirrored(true, false).transformed(QTransform().rotate(90));
    case 8: return image.transformed(QTransform().rotate(270));
    default: return image;
    }
}

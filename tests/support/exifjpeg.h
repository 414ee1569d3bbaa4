#pragma once
// Pictures for the tests: a plain picture in any format Qt writes, and camera-like JPEGs,
// a Qt-written JPEG with an EXIF block holding an orientation and a small preview,
// optionally damaged in one chosen way.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace exifjpeg {

inline QByteArray encode(const QImage &img, const char *format = "jpg")
{
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, format);
    w.setQuality(95);
    w.write(img);
    return out;
}

inline QImage filled(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// A plain JPEG of one colour.
inline QByteArray jpeg(int w, int h) { return encode(filled(w, h, Qt::darkCyan)); }

// Left half one colour, right half another: shows which way a picture was turned.
inline QImage halves(int w, int h, QColor left, QColor right)
{
    QImage img = filled(w, h, right);
    QPainter(&img).fillRect(0, 0, w / 2, h, left);
    return img;
}

struct Exif
{
    bool bigEndian = false;
    int orientation = 0;     // 0: no orientation entry
    QByteArray preview = {}; // empty: no preview directory
    qint64 offsetShift = 0;  // added to the stored preview offset
    bool loopBack = false;   // the preview directory's place points at the first one
    quint16 firstCount = 0;  // nonzero: the first directory claims this many entries
};

class Writer
{
public:
    explicit Writer(bool big) : m_big(big) {}
    void u16(quint16 v)
    {
        if (m_big)
            m_out.append(char(v >> 8)).append(char(v));
        else
            m_out.append(char(v)).append(char(v >> 8));
    }
    void u32(quint32 v)
    {
        if (m_big) {
            u16(quint16(v >> 16));
            u16(quint16(v));
        } else {
            u16(quint16(v));
            u16(quint16(v >> 16));
        }
    }
    void entry(quint16 tag, quint16 type, quint32 value)
    {
        u16(tag);
        u16(type);
        u32(1);
        if (type == 3) {
            u16(quint16(value));
            u16(0);
        } else {
            u32(value);
        }
    }
    QByteArray &bytes() { return m_out; }

private:
    bool m_big;
    QByteArray m_out;
};

// The TIFF block: header, the picture's directory, the preview's directory, the preview.
inline QByteArray tiff(const Exif &e)
{
    Writer w(e.bigEndian);
    w.bytes() = e.bigEndian ? QByteArray("MM", 2) : QByteArray("II", 2);
    w.u16(42);
    w.u32(8);
    const quint16 n0 = e.orientation ? 1 : 0;
    w.u16(e.firstCount ? e.firstCount : n0);
    if (e.orientation)
        w.entry(0x0112, 3, quint32(e.orientation));
    const quint32 ifd1 = quint32(8 + 2 + 12 * n0 + 4);
    w.u32(e.preview.isEmpty() ? 0 : (e.loopBack ? 8 : ifd1));
    if (!e.preview.isEmpty()) {
        const quint32 data = ifd1 + 2 + 3 * 12 + 4;
        w.u16(3);
        w.entry(0x0103, 3, 6);
        w.entry(0x0201, 4, quint32(qint64(data) + e.offsetShift));
        w.entry(0x0202, 4, quint32(e.preview.size()));
        w.u32(0);
        w.bytes() += e.preview;
    }
    return w.bytes();
}

inline QByteArray app1(const QByteArray &payload)
{
    const int len = payload.size() + 2;
    QByteArray seg("\xFF\xE1", 2);
    seg.append(char(len >> 8)).append(char(len & 0xFF));
    return seg + payload;
}

// The JPEG of picture with the EXIF block right after its start, where cameras put it.
inline QByteArray withExif(const QByteArray &jpeg, const Exif &e)
{
    return jpeg.left(2) + app1(QByteArray("Exif\0\0", 6) + tiff(e)) + jpeg.mid(2);
}

// Where the preview starts in withExif's result (the EXIF block follows the JPEG's first
// two bytes; the preview follows the header and both directories).
inline qsizetype previewStart(const Exif &e)
{
    return 2 + 4 + 6 + 8 + 2 + 12 * (e.orientation ? 1 : 0) + 4 + 2 + 3 * 12 + 4;
}

} // namespace exifjpeg

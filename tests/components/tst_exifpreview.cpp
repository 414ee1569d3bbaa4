// The camera preview inside a JPEG's EXIF block: found in both byte orders, refused when
// anything about it is out of bounds, turned by the orientation; and a thumbnail made
// from it only when it is large enough, the same shape and decodable.
#include "components/thumbnail.h"
#include "exifjpeg.h"
#include "rules/exifpreview.h"

#include <QImageReader>
#include <QtTest>

using namespace exifjpeg;

namespace {

// Built once as a function-local static, so every call returns the same encoded bytes; `reader`
// can then compare the range it finds with this exact byte string. The preview is a 16 x 12 red
// image.
const QByteArray &smallPreview()
{
    static const QByteArray p = encode(filled(16, 12, Qt::red));
    return p;
}

// The 64 x 48 blue main image that each test row puts an EXIF block into.
const QByteArray &picture()
{
    static const QByteArray p = encode(filled(64, 48, Qt::blue));
    return p;
}

// JPEG coding is lossy, so colours are compared by the sum of their channel differences. For
// example, (250, 10, 5) against pure red gives 5 + 10 + 5 = 20, which is below 90 and so counts as
// near.
bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 90;
}

// The middle pixel, at half the width and half the height: for an 84 x 64 image that is (42, 32).
QColor centre(const QImage &img) { return img.pixelColor(img.width() / 2, img.height() / 2); }

} // namespace

class TestExifPreview : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the file bytes, whether a preview must be found, and the orientation
    // expected. Rows that find nothing carry 0, which `reader` never reads because it returns
    // early.
    void reader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("orientation");
        const QByteArray jpg = picture();
        const QByteArray prev = smallPreview();
        // The two descriptions differ in byte order and in orientation, so a row can only pass if
        // the reader follows the byte order it was given.
        const Exif le{.orientation = 6, .preview = prev};
        const Exif be{.bigEndian = true, .orientation = 3, .preview = prev};
        QTest::newRow("little endian") << withExif(jpg, le) << true << 6;
        QTest::newRow("big endian") << withExif(jpg, be) << true << 3;
        // With no orientation tag, or with 9, which lies outside 1 to 8, the preview is still
        // found and the orientation reads as 1.
        QTest::newRow("no orientation") << withExif(jpg, Exif{.preview = prev}) << true << 1;
        QTest::newRow("orientation out of range")
            << withExif(jpg, Exif{.bigEndian = true, .orientation = 9, .preview = prev}) << true << 1;
        // An XMP block before the EXIF block is passed over.
        const QByteArray xmp = app1(QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 34));
        // The first two bytes of the plain JPEG come first, then the XMP block, then everything
        // after the first two bytes of the file with EXIF. This places the XMP block ahead of the
        // EXIF block.
        QTest::newRow("after xmp") << jpg.left(2) + xmp + withExif(jpg, le).mid(2) << true << 6;
        // Three zero bytes follow the preview. `reader` still requires the range to equal
        // `smallPreview()` exactly, so the reported length must not take in the padding.
        QTest::newRow("padded after its end")
            << withExif(jpg, Exif{.orientation = 6, .preview = prev + QByteArray(3, 0)}) << true << 6;
        QTest::newRow("no exif") << jpg << false << 0;
        QTest::newRow("no preview") << withExif(jpg, Exif{.orientation = 6}) << false << 0;
        QTest::newRow("not a jpeg") << encode(filled(8, 8, Qt::red), "png") << false << 0;
        QTest::newRow("empty") << QByteArray() << false << 0;
        QTest::newRow("app1 cut short") << withExif(jpg, le).left(40) << false << 0;
        // `offsetShift` moves the recorded preview offset. A shift of 4 puts it past the end,
        // 0x7FFFFF00 puts it very far past, and -2 puts it two bytes early. Every one of these
        // must be refused.
        QTest::newRow("offset past end") << withExif(jpg, Exif{.orientation = 6, .preview = prev, .offsetShift = 4})
                                         << false << 0;
        QTest::newRow("offset far past end")
            << withExif(jpg, Exif{.bigEndian = true, .orientation = 6, .preview = prev, .offsetShift = 0x7FFFFF00})
            << false << 0;
        QTest::newRow("offset not at a jpeg")
            << withExif(jpg, Exif{.orientation = 6, .preview = prev, .offsetShift = -2}) << false << 0;
        QTest::newRow("directory loops") << withExif(jpg, Exif{.orientation = 6, .preview = prev, .loopBack = true})
                                         << false << 0;
        // An entry count of 0xFFFF claims far more directory entries than the block holds.
        QTest::newRow("count past end") << withExif(jpg, Exif{.orientation = 6, .preview = prev, .firstCount = 0xFFFF})
                                        << false << 0;
        // One byte of the little-endian file is overwritten, and the reader must then refuse the
        // whole block.
        QByteArray badOrder = withExif(jpg, le);
        badOrder[12] = 'X';
        QTest::newRow("byte order unknown") << badOrder << false << 0;
    }

    void reader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, found);
        QFETCH(int, orientation);
        // When a preview is found, `offset` and `length` index into the same bytes that were
        // passed in, so `mid` slices out the preview itself.
        const std::optional<ExifPreview> p = findExifPreview(bytes);
        QCOMPARE(p.has_value(), found);
        if (!found)
            return;
        QCOMPARE(p->orientation, orientation);
        QCOMPARE(bytes.mid(p->offset, p->length), smallPreview());
    }

    void everyOrientationValue()
    {
        // The byte order alternates with the value: even orientations are written big-endian and
        // odd ones little-endian, so both orders are read for every value.
        for (int o = 1; o <= 8; ++o) {
            const auto p = findExifPreview(
                withExif(picture(), Exif{.bigEndian = o % 2 == 0, .orientation = o, .preview = smallPreview()}));
            QVERIFY(p);
            QCOMPARE(p->orientation, o);
        }
    }

    // Any prefix of the file and any single damaged byte of the EXIF block: either nothing
    // or a range that lies inside the bytes given.
    void cutAndDamagedNeverReachOutside()
    {
        const Exif e{.bigEndian = true, .orientation = 6, .preview = smallPreview()};
        const QByteArray whole = withExif(picture(), e);
        // The index just past the preview in the full file, since `previewStart` gives where the
        // preview begins within it.
        const qsizetype blockEnd = previewStart(e) + smallPreview().size();
        // Prefixes run from length 0 up to 8 bytes past the preview's end, so cuts both inside and
        // just after the block are all tried.
        for (qsizetype n = 0; n <= blockEnd + 8; ++n) {
            const auto p = findExifPreview(QByteArrayView(whole).first(n));
            QVERIFY(!p || p->offset + p->length <= n);
        }
        // Damage starts at index 2, leaving the first two bytes of the file intact, and each
        // position takes three values in turn.
        for (qsizetype i = 2; i < blockEnd; ++i) {
            for (char v : {char(0x00), char(0xFF), char(0x80)}) {
                QByteArray bad = whole;
                bad[i] = v;
                const auto p = findExifPreview(bad);
                QVERIFY(!p || (p->offset >= 0 && p->length > 0 && p->offset + p->length <= bad.size()));
            }
        }
    }

    // Each orientation turns the stored picture as Qt's own reader does.
    void orientationMatchesTheReader()
    {
        // Four 32 x 16 quarters, placed by q % 2 for the column and q / 2 for the row. For
        // example, q = 2 lands at (0, 16) and is blue.
        QImage stored(64, 32, QImage::Format_RGB32);
        const QColor quarter[4] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        for (int q = 0; q < 4; ++q)
            QPainter(&stored).fillRect((q % 2) * 32, (q / 2) * 16, 32, 16, quarter[q]);
        const QByteArray jpg = encode(stored);
        for (int o = 1; o <= 8; ++o) {
            // Only the orientation is written and no preview. Qt's reader with `setAutoTransform`
            // applies that orientation, and its result is the reference for `orientedImage`.
            QByteArray file = withExif(jpg, Exif{.orientation = o});
            QBuffer buf(&file);
            QImageReader r(&buf);
            r.setAutoTransform(true);
            const QImage expected = r.read();
            const QImage mine = orientedImage(QImage::fromData(jpg), o);
            QCOMPARE(mine.size(), expected.size());
            // Four points, 8 pixels in from each corner, each fall inside a single quarter, so a
            // wrong turn or mirror shows up as the wrong colour.
            for (int x : {8, mine.width() - 8})
                for (int y : {8, mine.height() - 8})
                    QVERIFY2(near(mine.pixelColor(x, y), expected.pixelColor(x, y)),
                             qPrintable(QStringLiteral("orientation %1 at %2,%3").arg(o).arg(x).arg(y)));
        }
    }

    // A 400 x 300 blue picture with a 160 x 120 red preview: red means the preview was used.
    void thumbnailFromPreview_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("inner");
        QTest::addColumn<bool>("fromPreview");
        const QByteArray blue = encode(filled(400, 300, Qt::blue));
        const QByteArray red = encode(filled(160, 120, Qt::red));
        // The cell 84 x 64 is smaller than the 160 x 120 preview, and 164 x 124 is still served by
        // the preview. A 300 x 300 cell is not, so the blue picture is decoded instead.
        QTest::newRow("small cell") << withExif(blue, Exif{.orientation = 1, .preview = red}) << QSize(84, 64) << true;
        QTest::newRow("exactly the preview")
            << withExif(blue, Exif{.orientation = 1, .preview = red}) << QSize(164, 124) << true;
        QTest::newRow("cell larger than preview")
            << withExif(blue, Exif{.orientation = 1, .preview = red}) << QSize(300, 300) << false;
        // The picture here is 400 x 200, a 2:1 shape, while the preview is 4:3, so the preview is
        // not used.
        QTest::newRow("letterboxed preview")
            << withExif(encode(filled(400, 200, Qt::blue)), Exif{.orientation = 1, .preview = red}) << QSize(84, 64)
            << false;
        // The preview is cut to its first 30 bytes in one row and loses its last 40 bytes in the
        // next. Both must fall back to the picture.
        QTest::newRow("preview header cut")
            << withExif(blue, Exif{.orientation = 1, .preview = red.left(30)}) << QSize(84, 64) << false;
        QTest::newRow("preview data cut")
            << withExif(blue, Exif{.orientation = 1, .preview = red.left(red.size() - 40)}) << QSize(84, 64) << false;
        QTest::newRow("garbage preview") << withExif(
            blue, Exif{.orientation = 1, .preview = QByteArray("\xFF\xD8\xFF\xC0\0\x02", 6) + QByteArray(600, '\x33')})
                                         << QSize(84, 64) << false;
    }

    void thumbnailFromPreview()
    {
        QFETCH(QByteArray, file);
        QFETCH(QSize, inner);
        QFETCH(bool, fromPreview);
        const Thumbnail t = makeThumbnail(file, QStringLiteral("x.jpg"), inner, 2);
        QVERIFY(t.ok);
        // The image has exactly the size of the rectangle it is placed in.
        QCOMPARE(t.image.size(), t.placed.size());
        const QColor c = centre(t.image);
        // The centre colour tells which image was decoded: red means the preview, blue means the
        // picture.
        QVERIFY2(near(c, fromPreview ? QColor(Qt::red) : QColor(Qt::blue)), qPrintable(c.name()));
        // The picture's own size whichever was decoded.
        QVERIFY(t.pictureSize.width() == 400);
    }

    // A portrait photo stored on its side: the preview is turned like the picture.
    void previewTurnedUpright()
    {
        // The main picture is blue throughout, so red and green in the result can only come from
        // the preview.
        const QByteArray file = withExif(
            encode(halves(400, 300, Qt::blue, Qt::blue)),
            Exif{.bigEndian = true, .orientation = 6, .preview = encode(halves(160, 120, Qt::red, Qt::green))});
        const Thumbnail t = makeThumbnail(file, QStringLiteral("p.jpg"), QSize(84, 84), 2);
        QVERIFY(t.ok);
        // Orientation 6 swaps the stored 400 x 300 into a 300 x 400 picture size, and the
        // thumbnail in the square 84 x 84 cell comes out taller than it is wide.
        QCOMPARE(t.pictureSize, QSize(300, 400));
        QVERIFY(t.image.height() > t.image.width());
        // The result must show red 3 pixels from the top and green 4 pixels from the bottom, at
        // the horizontal middle.
        QVERIFY(near(t.image.pixelColor(t.image.width() / 2, 3), Qt::red));
        QVERIFY(near(t.image.pixelColor(t.image.width() / 2, t.image.height() - 4), Qt::green));
    }
};

QTEST_MAIN(TestExifPreview)
#include "tst_exifpreview.moc"

// The thumbnail grid over real picture files in a temporary drive: which files count and
// in what order, thumbnails made on workers, a damaged picture, names that are long or
// not UTF-8, EXIF orientation, the bounded cache and cancelling a running load.
#include "components/BibPan.h"
#include "platform/files.h"
#include "testenv.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSignalSpy>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray encoded(const QImage &img, const char *format)
{
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, format);
    w.setQuality(95);
    w.write(img);
    return out;
}

QImage filled(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// A JPEG whose EXIF says "turn 90 degrees clockwise to show".
QByteArray jpegTurned(const QImage &img)
{
    const QByteArray jpeg = encoded(img, "jpg");
    QByteArray tiff("MM\0*\0\0\0\x08", 8);
    tiff += QByteArray("\0\x01", 2);                                  // one entry
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01\0\x06\0\0", 12);     // Orientation = 6
    tiff += QByteArray("\0\0\0\0", 4);                                // no next IFD
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const int len = payload.size() + 2;
    QByteArray app1("\xFF\xE1", 2);
    app1 += char(len >> 8);
    app1 += char(len & 0xFF);
    app1 += payload;
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

[[nodiscard]] bool writeHost(const QByteArray &hostPath, const QByteArray &data)
{
    const int fd = ::open(hostPath.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, data.constData(), data.size()) == ssize_t(data.size());
    return ::close(fd) == 0 && written;
}

// Waits until every wanted thumbnail of the grid is made.
bool settled(TBibPan &g)
{
    return QTest::qWaitFor([&] { return !g.loader().busy(); }, 20000) &&
           QTest::qWaitFor([&] {
               for (int i = g.loader().wantedFirst(); i < g.loader().wantedEnd(); ++i)
                   if (!g.isMade(i))
                       return false;
               return true;
           }, 5000);
}

struct Grid
{
    TRammeFeltX frame;
    TBibPan pan;
    Grid(int v, int l)
    {
        frame.Bredde = 1;
        frame.AfstandLodret = frame.AfstandVandret = 2;
        frame.Margen = 2;
        frame.MedFeltFarve = false;
        pan.setRammeFelt(&frame);
        pan.setIndreMargen(2);
        pan.RulRundt = false;
        pan.resize(400, 300);
        pan.NyeFelterVL(v, l);
        pan.show();
    }
};

} // namespace

class TestBibPan : public QObject
{
    Q_OBJECT
    TestEnv env;

private slots:
    void orderAndKinds()
    {
        const QString dir = u"C:\\Kinds"_s;
        TestEnv::makeFolders(dir);
        const QByteArray jpg = encoded(filled(40, 30, Qt::red), "jpg");
        TestEnv::writeFile(dir + u"\\b.png"_s, encoded(filled(8, 8, Qt::green), "png"));
        TestEnv::writeFile(dir + u"\\c.jpg"_s, jpg);
        TestEnv::writeFile(dir + u"\\a.ICO"_s, encoded(filled(16, 16, Qt::blue), "ico"));
        TestEnv::writeFile(dir + u"\\z.bmp"_s, encoded(filled(10, 10, Qt::white), "bmp"));
        TestEnv::writeFile(dir + u"\\ferie.2024.05.jpg"_s, jpg);
        TestEnv::writeFile(dir + u"\\noter.txt"_s, "tekst");
        TestEnv::makeFolders(dir + u"\\mappe.jpg"_s);

        Grid g(3, 3);
        QSignalSpy total(&g.pan, &TKnapPan::OnAntalIalt);
        g.pan.setBibliotek(dir);
        QCOMPARE(total.last().at(0).toInt(), 5);
        QStringList names;
        for (int i = 0; i < g.pan.AntalIalt(); ++i)
            names << g.pan.GetFilnavn(i, false);
        // bmp, then jpg, then ico, then what else the image plugins read.
        QCOMPARE(names, QStringList({u"z.bmp"_s, u"c.jpg"_s, u"ferie.2024.05.jpg"_s, u"a.ICO"_s, u"b.png"_s}));
        QCOMPARE(g.pan.GetFilnavn(1, true), u"C:\\Kinds\\c.jpg"_s);
        QVERIFY(settled(g.pan));
        // A name with several dots is a picture like any other.
        QCOMPARE(g.pan.GetBredde(2), 40);
        QCOMPARE(g.pan.GetHojde(2), 30);

        g.pan.setFilType(TFilType::ftJpg);
        QCOMPARE(g.pan.AntalIalt(), 2);
        g.pan.setFilType(TFilType::ftIco);
        QCOMPARE(g.pan.GetFilnavn(0, false), u"a.ICO"_s);
        g.pan.setBibliotek(QString());
        QCOMPARE(g.pan.AntalIalt(), 0);
        QCOMPARE(g.pan.Antal(), 0);
    }

    // A damaged picture, a name of 200 characters and one that is not UTF-8 sit among good
    // pictures: the damaged one shows as such, everything else loads and opens.
    void damagedLongAndForeignNames()
    {
        const QString dir = u"C:\\Blandet"_s;
        TestEnv::makeFolders(dir);
        const QString longName = QString(180, u'a') + u"æøå.jpg"_s;
        TestEnv::writeFile(dir + u"\\a.jpg"_s, encoded(filled(30, 20, Qt::red), "jpg"));
        TestEnv::writeFile(dir + u"\\b.jpg"_s, QByteArray("\xFF\xD8\xFF\xE0 this is not a picture", 26));
        TestEnv::writeFile(dir + u"\\"_s + longName, encoded(filled(32, 24, Qt::blue), "jpg"));
        QVERIFY(writeHost(env.hostOf(dir) + "/d\xE6\xF8.jpg", encoded(filled(20, 40, Qt::green), "jpg")));

        Grid g(2, 2);
        g.pan.setBibliotek(dir);
        QCOMPARE(g.pan.AntalIalt(), 4);
        QVERIFY(settled(g.pan));
        int damaged = 0;
        for (int i = 0; i < 4; ++i) {
            const Thumbnail *t = g.pan.loader().thumb(i);
            QVERIFY(t);
            const QString path = g.pan.GetFilnavn(i, true);
            QVERIFY2(platform::fileExists(path), qPrintable(path));
            if (g.pan.GetFilnavn(i, false) == u"b.jpg"_s) {
                QVERIFY(!t->ok);
                QCOMPARE(g.pan.GetBredde(i), 0);
                ++damaged;
            } else {
                QVERIFY2(t->ok, qPrintable(path));
                QVERIFY(g.pan.GetBredde(i) > 0);
            }
        }
        QCOMPARE(damaged, 1);
        QStringList names;
        for (int i = 0; i < 4; ++i)
            names << g.pan.GetFilnavn(i, false);
        QVERIFY(names.contains(longName));
        // The grid paints a damaged cell without trouble.
        QImage shot = g.pan.grab().toImage();
        QVERIFY(!shot.isNull());
        // The temporary folder's own clean-up cannot remove a name that is not UTF-8.
        g.pan.setBibliotek(QString());
        ::unlink((env.hostOf(dir) + "/d\xE6\xF8.jpg").constData());
    }

    void exifOrientation()
    {
        const QString dir = u"C:\\Portraet"_s;
        TestEnv::makeFolders(dir);
        QImage landscape(60, 40, QImage::Format_RGB32);
        landscape.fill(Qt::blue);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 30; ++x)
                landscape.setPixelColor(x, y, Qt::red);
        TestEnv::writeFile(dir + u"\\p.jpg"_s, jpegTurned(landscape));

        Grid g(1, 1);
        g.pan.setBibliotek(dir);
        QVERIFY(settled(g.pan));
        QCOMPARE(g.pan.GetBredde(0), 40);
        QCOMPARE(g.pan.GetHojde(0), 60);
        const Thumbnail *t = g.pan.loader().thumb(0);
        QVERIFY(t && t->ok);
        QVERIFY(t->image.height() > t->image.width());
        // Turned clockwise, the left half (red) is on top.
        const QColor top = t->image.pixelColor(t->image.width() / 2, 5);
        const QColor bottom = t->image.pixelColor(t->image.width() / 2, t->image.height() - 5);
        QVERIFY2(top.red() > 200 && top.blue() < 60, qPrintable(top.name()));
        QVERIFY2(bottom.blue() > 200 && bottom.red() < 60, qPrintable(bottom.name()));
    }

    // A budget for three pages: the first pages are made, paging to the end makes the last
    // pages and drops the first.
    void boundedCacheFollowsThePage()
    {
        const QString dir = u"C:\\Mange"_s;
        TestEnv::makeFolders(dir);
        const QByteArray jpg = encoded(filled(64, 48, Qt::darkGreen), "jpg");
        for (int i = 0; i < 30; ++i)
            TestEnv::writeFile(dir + u"\\%1.jpg"_s.arg(i, 2, 10, QLatin1Char('0')), jpg);

        Grid g(2, 2);
        g.pan.loader().setBudget(1); // as small as it gets: the page and its neighbours stay
        g.pan.setBibliotek(dir);
        QVERIFY(settled(g.pan));
        QCOMPARE(g.pan.loader().capacity(), 12);
        QVERIFY(g.pan.loader().thumb(0));
        QVERIFY(g.pan.loader().thumb(11));
        QVERIFY(!g.pan.loader().thumb(12));

        g.pan.setFocus();
        QSignalSpy starts(&g.pan, &TKnapPan::OnStartNr);
        QTest::keyClick(&g.pan, Qt::Key_End);
        QCOMPARE(g.pan.StartNr(), 26);
        QCOMPARE(starts.count(), 1);
        QVERIFY(settled(g.pan));
        QVERIFY(g.pan.loader().thumb(29));
        QVERIFY(g.pan.loader().thumb(26));
        QVERIFY(!g.pan.loader().thumb(0));
    }

    // The page on screen is made first, in cell order, then the pages after it, then those
    // before; moving the page puts the new page at the head of the queue.
    void visiblePageFirst()
    {
        const QString dir = u"C:\\Orden"_s;
        TestEnv::makeFolders(dir);
        const QByteArray jpg = encoded(filled(64, 48, Qt::darkGreen), "jpg");
        QStringList paths;
        for (int i = 0; i < 30; ++i) {
            paths << dir + u"\\%1.jpg"_s.arg(i, 2, 10, QLatin1Char('0'));
            TestEnv::writeFile(paths.last(), jpg);
        }
        // The first picture takes a while, so that a worker is still on it when the page moves.
        paths[0] = dir + u"\\00.png"_s;
        TestEnv::writeFile(paths[0], encoded(filled(2500, 2500, Qt::darkGreen), "png"));
        ThumbLoader loader;
        loader.setThreads(1);
        QList<int> order;
        connect(&loader, &ThumbLoader::ready, this, [&](int i) { order << i; });
        loader.start(paths, QSize(40, 30), 2, 8, 4);
        QTRY_COMPARE(order.size(), 30);
        QList<int> expected;
        for (int i = 8; i < 30; ++i)
            expected << i;
        for (int i = 7; i >= 0; --i)
            expected << i;
        QCOMPARE(order, expected);

        order.clear();
        loader.start(paths, QSize(40, 30), 2, 0, 4);
        QTest::qWait(5);
        loader.setPage(20, 4);
        QTRY_VERIFY(!loader.busy());
        QTest::qWait(50);
        // At most the picture a worker had already taken comes before the new page, and
        // that one is not made a second time.
        QCOMPARE(order.size(), 30);
        QCOMPARE(QSet<int>(order.begin(), order.end()).size(), 30);
        const QList<int> head = order.mid(0, 5);
        for (int i = 20; i < 24; ++i)
            QVERIFY2(head.contains(i), qPrintable(u"%1"_s.arg(i)));
        QCOMPARE(order.indexOf(21), order.indexOf(20) + 1);
    }

    // Changing the folder while a load runs stops the old load: nothing of it arrives
    // afterwards and the new folder's thumbnails are its own.
    void changingTheFolderCancels()
    {
        const QString big = u"C:\\Store"_s, small = u"C:\\Smaa"_s;
        TestEnv::makeFolders(big);
        TestEnv::makeFolders(small);
        const QByteArray red = encoded(filled(1600, 1200, Qt::red), "jpg");
        for (int i = 0; i < 40; ++i)
            TestEnv::writeFile(big + u"\\%1.jpg"_s.arg(i), red);
        TestEnv::writeFile(small + u"\\g.jpg"_s, encoded(filled(40, 40, Qt::green), "jpg"));

        Grid g(5, 8);
        g.pan.setBibliotek(big);
        QSignalSpy ready(&g.pan, &TBibPan::OnBilledKlar);
        g.pan.setBibliotek(small);
        QCOMPARE(g.pan.AntalIalt(), 1);
        QVERIFY(settled(g.pan));
        QTest::qWait(100);
        for (const QList<QVariant> &args : ready)
            QCOMPARE(args.at(0).toInt(), 0);
        const Thumbnail *t = g.pan.loader().thumb(0);
        QVERIFY(t && t->ok);
        QVERIFY(t->image.pixelColor(t->image.width() / 2, t->image.height() / 2).green() > 200);

        // Changing the grid size while loading starts again at the new size.
        g.pan.setBibliotek(big);
        g.pan.NyeFelterVL(1, 1);
        QCOMPARE(g.pan.Antal(), 1);
        QVERIFY(settled(g.pan));
        const QSize inner(g.pan.FeltBredde() - 2, g.pan.FeltHojde() - 2);
        QCOMPARE(g.pan.loader().thumb(0)->placed, fittedRect(QSize(1600, 1200), inner, 2));
    }
};

QTEST_MAIN(TestBibPan)
#include "tst_bibpan.moc"

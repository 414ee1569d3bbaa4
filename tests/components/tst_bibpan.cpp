// The thumbnail grid over real picture files in a temporary drive: which files count and
// in what order, thumbnails made on workers, a damaged picture, names that are long or
// not UTF-8, EXIF orientation, the bounded cache and cancelling a running load.
#include "components/BibPan.h"
#include "components/sharedthumbs.h"
#include "exifjpeg.h"
#include "hostfiles.h"
#include "platform/files.h"
#include "platform/thumbcache.h"
#include "testenv.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QSignalSpy>
#include <QUrl>
#include <QtEndian>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using exifjpeg::filled;

// A JPEG whose EXIF says "turn 90 degrees clockwise to show".
QByteArray jpegTurned(const QImage &img)
{
    return exifjpeg::withExif(exifjpeg::encode(img), {.bigEndian = true, .orientation = 6});
}

// Waits until every wanted thumbnail of the grid is made.
bool settled(TBibPan &g)
{
    return QTest::qWaitFor([&] { return !g.loader().busy(); }, 20000)
           && QTest::qWaitFor(
               [&] {
                   for (int i = g.loader().wantedFirst(); i < g.loader().wantedEnd(); ++i)
                       if (!g.isMade(i))
                           return false;
                   return true;
               },
               5000);
}

// The text chunks of a PNG as any reader of the format sees them; every chunk's CRC is
// checked, and a file that is not a whole PNG gives nothing.
QHash<QByteArray, QByteArray> pngText(const QByteArray &png)
{
    auto crc = [](const QByteArray &bytes) {
        quint32 c = 0xFFFFFFFFu;
        for (const char b : bytes) {
            c ^= quint8(b);
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    QHash<QByteArray, QByteArray> out;
    if (!png.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
        return {};
    qsizetype pos = 8;
    while (pos + 12 <= png.size()) {
        const quint32 len = qFromBigEndian<quint32>(png.constData() + pos);
        if (pos + 12 + qsizetype(len) > png.size())
            return {};
        const QByteArray typed = png.mid(pos + 4, 4 + len);
        if (qFromBigEndian<quint32>(png.constData() + pos + 8 + len) != crc(typed))
            return {};
        if (typed.startsWith("tEXt")) {
            const QByteArray d = typed.mid(4);
            const qsizetype zero = d.indexOf('\0');
            out.insert(d.left(zero), d.mid(zero + 1));
        }
        if (typed.startsWith("IEND"))
            return out;
        pos += 12 + len;
    }
    return {};
}

// Where another program looks for the thumbnail of a host file: the MD5 of the file's URI.
QString thumbFile(const QString &cls, const QByteArray &host)
{
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(QFile::decodeName(host)).canonicalFilePath()).toEncoded();
    return QFile::decodeName(platform::thumbnailRoot()) + u"/"_s + cls + u"/"_s
           + QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) + u".png"_s;
}

QStringList filesBelow(const QByteArray &host)
{
    QStringList out;
    QDirIterator it(QFile::decodeName(host), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 60;
}

QColor middle(const Thumbnail *t) { return t->image.pixelColor(t->image.width() / 2, t->image.height() / 2); }

// Changes a file's modification time by some seconds, as a later edit would.
void touchLater(const QByteArray &host, int seconds)
{
    struct stat st;
    QVERIFY(::stat(host.constData(), &st) == 0);
    const struct timeval times[2] = {{st.st_atime, 0}, {st.st_mtime + seconds, 0}};
    QVERIFY(::utimes(host.constData(), times) == 0);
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
        const QByteArray jpg = exifjpeg::encode(filled(40, 30, Qt::red), "jpg");
        TestEnv::writeFile(dir + u"\\b.png"_s, exifjpeg::encode(filled(8, 8, Qt::green), "png"));
        TestEnv::writeFile(dir + u"\\c.jpg"_s, jpg);
        TestEnv::writeFile(dir + u"\\a.ICO"_s, exifjpeg::encode(filled(16, 16, Qt::blue), "ico"));
        TestEnv::writeFile(dir + u"\\z.bmp"_s, exifjpeg::encode(filled(10, 10, Qt::white), "bmp"));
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
        TestEnv::writeFile(dir + u"\\a.jpg"_s, exifjpeg::encode(filled(30, 20, Qt::red), "jpg"));
        TestEnv::writeFile(dir + u"\\b.jpg"_s, QByteArray("\xFF\xD8\xFF\xE0 this is not a picture", 26));
        TestEnv::writeFile(dir + u"\\"_s + longName, exifjpeg::encode(filled(32, 24, Qt::blue), "jpg"));
        QVERIFY(writeHost(env.hostOf(dir) + "/d\xE6\xF8.jpg", exifjpeg::encode(filled(20, 40, Qt::green), "jpg")));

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

    // A folder seen once is shown from the desktop's shared thumbnails the next time, also
    // when another program made them; a changed picture gets a new thumbnail, and an
    // unreadable one is remembered under fail/.
    void sharedThumbnails()
    {
        const QString dir = u"C:\\Delt"_s;
        TestEnv::makeFolders(dir);
        TestEnv::writeFile(dir + u"\\a.jpg"_s, exifjpeg::encode(filled(40, 30, Qt::red), "jpg"));
        TestEnv::writeFile(dir + u"\\b.jpg"_s, QByteArrayLiteral("\xFF\xD8\xFF\xE0 not a picture"));
        const QByteArray a = env.hostOf(dir + u"\\a.jpg"_s), b = env.hostOf(dir + u"\\b.jpg"_s);
        auto mtime = [](const QByteArray &host) {
            return QByteArray::number(QFileInfo(QFile::decodeName(host)).lastModified().toSecsSinceEpoch());
        };
        auto uri = [](const QByteArray &host) {
            return QUrl::fromLocalFile(QFileInfo(QFile::decodeName(host)).canonicalFilePath()).toEncoded();
        };
        Grid g(4, 4); // cells of the normal size class
        g.pan.setBibliotek(dir);
        QVERIFY(settled(g.pan));
        QVERIFY(g.pan.loader().thumb(0)->ok);

        // Written as the standard says, read back by a reader of its own.
        QFile written(thumbFile(u"normal"_s, a));
        QVERIFY2(written.open(QIODevice::ReadOnly),
                 qPrintable(written.fileName() + u" "_s + filesBelow(platform::thumbnailRoot()).join(u' ')));
        QHash<QByteArray, QByteArray> text = pngText(written.readAll());
        QCOMPARE(text.value("Thumb::URI"), uri(a));
        QCOMPARE(text.value("Thumb::MTime"), mtime(a));
        QCOMPARE(text.value("Thumb::Image::Width"), QByteArray("40"));
        QCOMPARE(written.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        written.close();
        QVERIFY(QImage(written.fileName()).width() <= 128);
        QFile failed(thumbFile(u"fail/vedrolin"_s, b));
        QVERIFY(failed.open(QIODevice::ReadOnly));
        text = pngText(failed.readAll());
        QCOMPARE(text.value("Thumb::URI"), uri(b));
        QCOMPARE(text.value("Thumb::MTime"), mtime(b));
        // No temporary file is left beside them.
        for (const QString &f : filesBelow(platform::thumbnailRoot()))
            QVERIFY2(f.endsWith(u".png"_s), qPrintable(f));

        // Another program's thumbnail (magenta, without the picture's size) is used as it is.
        QImage other(128, 96, QImage::Format_RGB32);
        other.fill(Qt::magenta);
        other.setText(u"Thumb::URI"_s, QString::fromLatin1(uri(a)));
        other.setText(u"Thumb::MTime"_s, QString::fromLatin1(mtime(a)));
        QVERIFY(other.save(written.fileName(), "png"));
        g.pan.setBibliotek(QString());
        g.pan.setBibliotek(dir);
        QVERIFY(settled(g.pan));
        QVERIFY(near(middle(g.pan.loader().thumb(0)), Qt::magenta));
        QCOMPARE(g.pan.GetBredde(0), 40);
        QCOMPARE(g.pan.GetHojde(0), 30);

        // A changed picture: its new look, and a new thumbnail for the others.
        TestEnv::writeFile(dir + u"\\a.jpg"_s, exifjpeg::encode(filled(60, 40, Qt::blue), "jpg"));
        touchLater(a, 5);
        g.pan.setBibliotek(QString());
        g.pan.setBibliotek(dir);
        QVERIFY(settled(g.pan));
        QVERIFY(near(middle(g.pan.loader().thumb(0)), Qt::blue));
        QCOMPARE(g.pan.GetBredde(0), 60);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(pngText(written.readAll()).value("Thumb::MTime"), mtime(a));
        written.close();
        g.pan.setBibliotek(QString());
    }

    // Pictures inside the thumbnail folder are shown but never thumbnailed again; a
    // thumbnail folder the user cannot write takes nothing and costs nothing.
    void sharedThumbnailsNeverWrittenWhereTheyMayNotBe()
    {
        const QByteArray root = QFile::encodeName(env.root() + u"/eget-cache"_s);
        platform::setThumbnailRoot(root);
        const QString dir = u"C:\\Egne"_s;
        TestEnv::makeFolders(dir);
        TestEnv::writeFile(dir + u"\\a.png"_s, exifjpeg::encode(filled(40, 30, Qt::red), "png"));
        TestEnv::writeFile(dir + u"\\b.png"_s, exifjpeg::encode(filled(30, 40, Qt::green), "png"));
        {
            Grid g(4, 4); // cells of the normal size class
            g.pan.setBibliotek(dir);
            QVERIFY(settled(g.pan));
        }
        const QStringList made = filesBelow(root);
        QCOMPARE(made.size(), 2);

        env.addDrive(u'T', platform::DriveType::Fixed, u"Cache"_s, root);
        {
            Grid g(4, 4); // cells of the normal size class
            g.pan.setBibliotek(u"T:\\normal"_s);
            QCOMPARE(g.pan.AntalIalt(), 2);
            QVERIFY(settled(g.pan));
            QVERIFY(g.pan.loader().thumb(0)->ok);
        }
        QCOMPARE(filesBelow(root), made);

        // A thumbnail folder that the user may not write.
        QVERIFY(QDir(QFile::decodeName(root)).removeRecursively());
        env.openToOthers();
        QVERIFY(QDir().mkpath(QFile::decodeName(root)));
        ::chmod(root.constData(), 0555);
        {
            AsOrdinaryUser user;
            QVERIFY(user.ok());
            Grid g(4, 4); // cells of the normal size class
            g.pan.setBibliotek(dir);
            QVERIFY(settled(g.pan));
            QVERIFY(g.pan.loader().thumb(0)->ok);
            QVERIFY(g.pan.loader().thumb(1)->ok);
        }
        ::chmod(root.constData(), 0755);
        QCOMPARE(filesBelow(root), QStringList());
        platform::setThumbnailRoot(QFile::encodeName(env.root() + u"/thumbnails"_s));
    }

    // Large pictures whose readers cannot shrink while decoding: 16 bits per channel PNG
    // and TIFF of 6000 x 4000 and a WebP of 7000 x 5000, made by four workers at once
    // within the one memory budget.
    void largePictures()
    {
        const QString dir = u"C:\\Store billeder"_s;
        TestEnv::makeFolders(dir);
        {
            QImage deep(6000, 4000, QImage::Format_RGBX64);
            deep.fill(QColor(20, 120, 220));
            TestEnv::writeFile(dir + u"\\dyb.png"_s, exifjpeg::encode(deep, "png"));
            TestEnv::writeFile(dir + u"\\dyb.tif"_s, exifjpeg::encode(deep, "tiff"));
        }
        {
            QImage wide(7000, 5000, QImage::Format_RGB32);
            wide.fill(QColor(220, 120, 20));
            TestEnv::writeFile(dir + u"\\bred.webp"_s, exifjpeg::encode(wide, "webp"));
        }
        {
            // 108 megapixels: decoding it here would take far more than the whole budget.
            QImage huge(12000, 9000, QImage::Format_Mono);
            huge.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
            huge.fill(1);
            TestEnv::writeFile(dir + u"\\enorm [1].png"_s, exifjpeg::encode(huge, "png"));
        }
        Grid g(4, 1);
        g.pan.loader().setThreads(4);
        g.pan.setBibliotek(dir);
        QCOMPARE(g.pan.AntalIalt(), 4);
        QVERIFY(settled(g.pan));
        const QHash<QString, std::pair<QSize, QColor>> expected{
            {u"dyb.png"_s, {{6000, 4000}, QColor(20, 120, 220)}},
            {u"dyb.tif"_s, {{6000, 4000}, QColor(20, 120, 220)}},
            {u"bred.webp"_s, {{7000, 5000}, QColor(220, 120, 20)}},
            {u"enorm [1].png"_s, {{12000, 9000}, QColor(255, 255, 255)}},
        };
        for (int i = 0; i < 4; ++i) {
            const QString name = g.pan.GetFilnavn(i, false);
            const Thumbnail *t = g.pan.loader().thumb(i);
            QVERIFY2(t && t->ok, qPrintable(name));
            QCOMPARE(t->pictureSize, expected.value(name).first);
            QVERIFY2(near(middle(t), expected.value(name).second), qPrintable(name));
        }
        QVERIFY(decodeBudgetPeak() <= decodeBudget());
        g.pan.setBibliotek(QString());
    }

    // Closing the grid while pictures decode does not wait for the workers: they are told
    // to stop and end on their own. Here they wait for memory that the test holds.
    void closingNeverWaitsForWorkers()
    {
        platform::setThumbnailRoot({});
        const QString dir = u"C:\\Venter"_s;
        TestEnv::makeFolders(dir);
        for (int i = 0; i < 4; ++i)
            TestEnv::writeFile(dir + u"\\%1.png"_s.arg(i), exifjpeg::encode(filled(300, 200, Qt::red), "png"));
        QTRY_COMPARE(ThumbLoader::runningWorkers(), 0);
        {
            const DecodeReservation all(decodeBudget(), {});
            QVERIFY(bool(all));
            auto *g = new Grid(2, 2);
            g->pan.setBibliotek(dir);
            QTRY_VERIFY(ThumbLoader::runningWorkers() > 0);
            delete g; // returns at once: a wait for the workers would never end here
            QTRY_COMPARE(ThumbLoader::runningWorkers(), 0);
        }
        platform::setThumbnailRoot(QFile::encodeName(env.root() + u"/thumbnails"_s));
    }

    // Switching the main window's tabs hides and resizes the grid: the same cell size keeps
    // every thumbnail; a new size shows the old ones scaled until the new ones are made.
    void thumbnailsKeptWhileTheCellSizeStays()
    {
        platform::setThumbnailRoot({});
        const QString dir = u"C:\\Faner"_s;
        TestEnv::makeFolders(dir);
        for (int i = 0; i < 4; ++i)
            TestEnv::writeFile(dir + u"\\%1.png"_s.arg(i), exifjpeg::encode(filled(300, 200, Qt::red), "png"));
        Grid g(2, 2);
        g.pan.setFeltFarve(Qt::white);
        g.pan.setBibliotek(dir);
        QVERIFY(settled(g.pan));
        QSignalSpy made(&g.pan.loader(), &ThumbLoader::ready);
        const QSize size = g.pan.size();
        g.pan.hide();
        g.pan.resize(size - QSize(100, 100));
        g.pan.resize(size);
        g.pan.show();
        QTest::qWait(400);
        QCOMPARE(made.count(), 0);
        for (int i = 0; i < 4; ++i)
            QVERIFY(g.pan.isMade(i));

        const QSize before = g.pan.loader().innerSize();
        {
            // No new thumbnail can be made while the test holds the memory.
            const DecodeReservation all(decodeBudget(), {});
            g.pan.resize(size - QSize(100, 60));
            QTRY_VERIFY(g.pan.loader().innerSize() != before);
            QVERIFY(!g.pan.isMade(0));
            QVERIFY(g.pan.loader().staleThumb(0));
            const QImage shot = g.pan.grab().toImage();
            const QPoint c = g.pan.fields()[0].IR.center();
            QVERIFY(near(shot.pixelColor(c), Qt::red));
        }
        QVERIFY(settled(g.pan));
        QVERIFY(g.pan.isMade(0));
        QVERIFY(!g.pan.loader().staleThumb(0));
        platform::setThumbnailRoot(QFile::encodeName(env.root() + u"/thumbnails"_s));
    }

    // A budget for three pages: the first pages are made, paging to the end makes the last
    // pages and drops the first.
    void boundedCacheFollowsThePage()
    {
        const QString dir = u"C:\\Mange"_s;
        TestEnv::makeFolders(dir);
        const QByteArray jpg = exifjpeg::encode(filled(64, 48, Qt::darkGreen), "jpg");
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
        // The order is that of making; thumbnails shared earlier would come at once.
        platform::setThumbnailRoot({});
        const QString dir = u"C:\\Orden"_s;
        TestEnv::makeFolders(dir);
        const QByteArray jpg = exifjpeg::encode(filled(64, 48, Qt::darkGreen), "jpg");
        QStringList paths;
        for (int i = 0; i < 30; ++i) {
            paths << dir + u"\\%1.jpg"_s.arg(i, 2, 10, QLatin1Char('0'));
            TestEnv::writeFile(paths.last(), jpg);
        }
        // The first picture takes a while, so that a worker is still on it when the page moves.
        paths[0] = dir + u"\\00.png"_s;
        TestEnv::writeFile(paths[0], exifjpeg::encode(filled(2500, 2500, Qt::darkGreen), "png"));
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
        loader.cancel();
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
        platform::setThumbnailRoot(QFile::encodeName(env.root() + u"/thumbnails"_s));
    }

    // Changing the folder while a load runs stops the old load: nothing of it arrives
    // afterwards and the new folder's thumbnails are its own.
    void changingTheFolderCancels()
    {
        const QString big = u"C:\\Store"_s, small = u"C:\\Smaa"_s;
        TestEnv::makeFolders(big);
        TestEnv::makeFolders(small);
        const QByteArray red = exifjpeg::encode(filled(1600, 1200, Qt::red), "jpg");
        for (int i = 0; i < 40; ++i)
            TestEnv::writeFile(big + u"\\%1.jpg"_s.arg(i), red);
        TestEnv::writeFile(small + u"\\g.jpg"_s, exifjpeg::encode(filled(40, 40, Qt::green), "jpg"));

        Grid g(5, 8);
        g.pan.setBibliotek(big);
        QSignalSpy ready(&g.pan, &TBibPan::OnPictureReady);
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

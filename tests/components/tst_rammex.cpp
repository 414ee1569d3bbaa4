// The frame painter drawn into an image: which colour each ring gets for every frame type
// and state, the fill, the outline and the focus ring.
#include "components/RammeX.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

const QColor kFill(10, 20, 30), kLight(250, 250, 250), kShadow(60, 60, 60), kRing(200, 0, 0), kPressed(0, 0, 200),
    kOver(0, 200, 0), kOutline(1, 2, 3), kBackground(123, 45, 67);

TRammeX painter()
{
    TRammeX r;
    r.FarveFelt = kFill;
    r.FarveLys = kLight;
    r.FarveSkygge = kShadow;
    r.FarveRamme = kRing;
    r.FarveAktiv = kPressed;
    r.FarveOver = kOver;
    r.FarveOmrids = kOutline;
    return r;
}

QImage draw(const TRammeX &r, int state, bool focus)
{
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(kBackground);
    QPainter p(&img);
    r.MakeRamme(p, QRect(0, 0, 20, 20), state, focus);
    return img;
}

// Left-top and right-bottom colour of ring i (0 outermost), read in the middle of its edges.
QPair<QColor, QColor> ring(const QImage &img, int i) { return {img.pixelColor(i, 10), img.pixelColor(19 - i, 10)}; }

} // namespace

class TestRammeX : public QObject
{
    Q_OBJECT
private slots:
    void rings_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("bredde");
        QTest::addColumn<int>("dybde");
        QTest::addColumn<int>("rifler");
        QTest::addColumn<QString>("expected"); // per ring: P plain, U raised, I sunken
        QTest::newRow("ingen 2") << int(TRammeXType::rtIngen) << 2 << 0 << 0 << "PP";
        QTest::newRow("ud 3 depth 1") << int(TRammeXType::rtUd) << 3 << 1 << 0 << "UPI";
        QTest::newRow("ud 3 depth 0: all raised") << int(TRammeXType::rtUd) << 3 << 0 << 0 << "UUU";
        QTest::newRow("ind 2 depth 0: both sunken") << int(TRammeXType::rtInd) << 2 << 0 << 0 << "II";
        QTest::newRow("ind 4 depth 1") << int(TRammeXType::rtInd) << 4 << 1 << 0 << "IPPU";
        QTest::newRow("riflet ud groups of 3") << int(TRammeXType::rtRifletUd) << 6 << 1 << 3 << "UPIUPI";
        QTest::newRow("riflet ind, no plain") << int(TRammeXType::rtRifletInd) << 4 << 1 << 2 << "IUIU";
        QTest::newRow("riflet without group: plain middle") << int(TRammeXType::rtRifletUd) << 3 << 1 << 0 << "UPP";
    }
    void rings()
    {
        QFETCH(int, type);
        QFETCH(int, bredde);
        QFETCH(int, dybde);
        QFETCH(int, rifler);
        QFETCH(QString, expected);
        TRammeX r = painter();
        r.Art = TRammeXType(type);
        r.Bredde = bredde;
        r.BreddeDybde = dybde;
        r.BreddeRifler = rifler;
        const QImage img = draw(r, Tilstand::Up, false);
        // A ridged frame draws whole groups; only the first n rings are looked at.
        for (int i = 0; i < bredde; ++i) {
            const auto [lt, rb] = ring(img, i);
            const QChar k = expected[i];
            const QColor wantLt = k == u'U' ? kLight : k == u'I' ? kShadow : kRing;
            const QColor wantRb = k == u'U' ? kShadow : k == u'I' ? kLight : kRing;
            QCOMPARE(lt, wantLt);
            QCOMPARE(rb, wantRb);
        }
        // Inside the rings the fill shows; the top edge has the left-top colour too.
        QCOMPARE(img.pixelColor(10, 10), kFill);
        QCOMPARE(img.pixelColor(10, 0), ring(img, 0).first);
    }

    // Each state picks its frame type and ring colour; anything unknown counts as disabled.
    void states_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("ringColour");
        QTest::newRow("disabled") << Tilstand::Inactive << QColor(128, 128, 128);
        QTest::newRow("up") << Tilstand::Up << kRing;
        QTest::newRow("pressed") << Tilstand::Down << kPressed;
        QTest::newRow("pressed, held") << Tilstand::DownHeld << kPressed;
        QTest::newRow("over") << Tilstand::Over << kOver;
        QTest::newRow("unknown") << 9 << QColor(128, 128, 128);
    }
    void states()
    {
        QFETCH(int, state);
        QFETCH(QColor, ringColour);
        TRammeX r = painter();
        r.FarveUaktiv = QColor(128, 128, 128);
        // Every state plain, so the ring colour itself shows.
        r.Art = r.ArtUaktiv = r.ReaktionNede = r.ReaktionOver = TRammeXType::rtIngen;
        const QImage img = draw(r, state, false);
        QCOMPARE(img.pixelColor(0, 10), ringColour);
        QCOMPARE(img.pixelColor(19, 10), ringColour);
        QCOMPARE(img.pixelColor(10, 10), kFill);
    }

    void defaultsPressedAndOverAreShaded()
    {
        const TRammeX r = painter();
        QCOMPARE(ring(draw(r, Tilstand::Down, false), 0), qMakePair(kShadow, kLight));
        QCOMPARE(ring(draw(r, Tilstand::Over, false), 0), qMakePair(kLight, kShadow));
    }

    void fillChoices()
    {
        TRammeX r = painter();
        r.MedFeltFarve = false;
        QCOMPARE(draw(r, Tilstand::Up, false).pixelColor(10, 10), kBackground);
        r.SomListe = true; // fills with the state colour instead
        QCOMPARE(draw(r, Tilstand::Over, false).pixelColor(10, 10), kOver);
    }

    void focusRingAndOutline()
    {
        TRammeX r = painter();
        r.Art = TRammeXType::rtUd;
        r.Bredde = 2;
        r.FocusRamme = true;
        const QImage without = draw(r, Tilstand::Up, false);
        QCOMPARE(without.pixelColor(2, 10), kFill);
        QCOMPARE(without.pixelColor(0, 10), kLight);
        const QImage with = draw(r, Tilstand::Up, true);
        // Bredde + 1 rings, the outermost covered by the outline.
        QCOMPARE(with.pixelColor(0, 10), kOutline);
        QCOMPARE(with.pixelColor(19, 10), kOutline);
        QCOMPARE(with.pixelColor(10, 0), kOutline);
        QCOMPARE(with.pixelColor(1, 10), kLight);
        QCOMPARE(with.pixelColor(2, 10), kLight);
        QCOMPARE(with.pixelColor(3, 10), kFill);

        r.FocusRamme = false;
        r.MedOmrids = true;
        QCOMPARE(draw(r, Tilstand::Up, false).pixelColor(19, 5), kOutline);
    }

    void tinyRectanglesDoNotOverrun()
    {
        TRammeX r = painter();
        r.Bredde = 5;
        QImage img(20, 20, QImage::Format_RGB32);
        img.fill(kBackground);
        QPainter p(&img);
        r.MakeRamme(p, QRect(4, 4, 3, 3), Tilstand::Up, false);
        p.end();
        QCOMPARE(img.pixelColor(3, 5), kBackground);
        QCOMPARE(img.pixelColor(7, 5), kBackground);
        QCOMPARE(img.pixelColor(5, 5), kRing);
    }
};

QTEST_MAIN(TestRammeX)
#include "tst_rammex.moc"

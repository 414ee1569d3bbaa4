// The thumbnail grid on a high-density screen (twice the pixels per unit): thumbnails are
// made at the screen's own pixel size, so that they are sharp, and drawn in their cells.
#include "components/BibPan.h"
#include "testenv.h"

#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestBibPanHiDpi : public QObject
{
    Q_OBJECT
    TestEnv env;

private slots:
    void thumbnailsAtDevicePixels()
    {
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        const QString dir = u"C:\\Skarp"_s;
        TestEnv::makeFolders(dir);
        QImage img(800, 600, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        QImageWriter(&b, "png").write(img);
        TestEnv::writeFile(dir + u"\\a.png"_s, png);

        TRammeFeltX frame;
        frame.Bredde = 1;
        frame.Margen = 2;
        frame.MedFeltFarve = false;
        TBibPan pan;
        pan.setRammeFelt(&frame);
        pan.setIndreMargen(2);
        pan.resize(300, 200);
        pan.NyeFelterVL(1, 1);
        pan.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pan));
        pan.setBibliotek(dir);
        QTRY_VERIFY(pan.isMade(0));
        const Thumbnail *t = pan.loader().thumb(0);
        QVERIFY(t && t->ok);
        const QSize logical(pan.FeltBredde() - 2, pan.FeltHojde() - 2);
        const QRect atLogical = fittedRect(QSize(800, 600), logical, 2);
        // Twice the pixels of the cell's units, give or take the rounding of odd sizes.
        QVERIFY2(qAbs(t->image.width() - 2 * atLogical.width()) <= 2, qPrintable(u"%1"_s.arg(t->image.width())));
        QVERIFY(qAbs(t->image.height() - 2 * atLogical.height()) <= 2);
        // Drawn inside its cell: the cell's middle shows the picture.
        const QImage shot = pan.grab().toImage();
        QCOMPARE(shot.devicePixelRatio(), 2.0);
        const QPoint c = pan.fields()[0].IR.center() * 2;
        const QColor seen = shot.pixelColor(c);
        QVERIFY2(seen.green() > 80 && seen.red() < 40, qPrintable(seen.name()));
        pan.setBibliotek(QString());
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestBibPanHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_bibpan_hidpi.moc"

// The properties dialog on a screen of twice the density: the file's icon is the icon
// file's own picture at the screen's pixel size, not a small one blown up.
#include "dialogdriver.h"
#include "enginefixture.h"

#include "dialogs/Fil_info.h"
#include "dialogs/enginedialogs.h"
#include "platform/environment.h"
#include "platform/pathmap.h"
#include "trees/FilMappeInfo.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QtTest>

class TestPropertiesHiDpi : public QObject
{
    Q_OBJECT
private slots:
    void fileIconAtDevicePixels()
    {
        // This guards the set-up in main: if the scale factor did not take effect, the rest of the
        // test would compare the wrong sizes.
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
        EngineFixture f;
        Tfilinfoform *form = propertiesDialog(&f.engine);
        // The layout is prepared after the fixture exists, so the installation's icon folder is in
        // place before the file is shown.
        platform::prepareUserLayout({}); // the installation's icons
        const QString file = QStringLiteral("C:\\Data\\brev.txt");
        TestEnv::writeFile(file, "hej");
        DialogDriver driver;
        f.engine.showFileInfo(file);
        QCOMPARE(driver.count(), 0);
        // At ratio 2 the dialog's 32-pixel icon must be a pixmap of 64 device pixels that carries
        // ratio 2.
        const QPixmap shown = form->ikonBox->pixmap();
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        QImage expected;
        QImageReader reader(
            QFile::decodeName(platform::toHost(f.engine.info().ikonDir + QStringLiteral("txt_ikon.ico"))), "ICO");
        // The loop stops at the first 64-pixel entry, which is 32 logical pixels times 2.
        for (int i = 0; i < reader.imageCount() && expected.isNull(); ++i) {
            reader.jumpToImage(i);
            const QImage image = reader.read();
            if (image.width() == 64)
                expected = image.convertToFormat(QImage::Format_ARGB32);
        }
        QVERIFY(!expected.isNull());
        QImage seen = shown.toImage().convertToFormat(QImage::Format_ARGB32);
        // The ratio is set to 1, like that of the picture read from the file, so the comparison is
        // between the two pictures' pixels.
        seen.setDevicePixelRatio(1);
        QCOMPARE(seen, expected);
        form->hide();
    }
};

int main(int argc, char **argv)
{
    // Qt reads QT_SCALE_FACTOR when the application starts, so it must be set before QApplication
    // is constructed.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestPropertiesHiDpi test;
    // A custom main replaces QTEST_MAIN, so that the environment variable can be set before the
    // application exists.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_properties_hidpi.moc"

// The picture gallery "Billeder" over real picture files: loading from the path box,
// selection and its fields, the scroll shaft, the count buttons, the colours, the actions
// and deleting to the recycle bin.
#include "dialogdriver.h"
#include "exifjpeg.h"
#include "platform/files.h"
#include "rules/galleryrules.h"
#include "testenv.h"
#include "tools/Gallery.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

struct FakeHost : GalleryHost
{
    QString path;
    QStringList selected, registered, run, deleted, infos, help;
    int v = 2, l = 2, colour = 7;
    QString pathText() const override { return path; }
    void selectFromGal(const QString &p) override { selected << p; }
    void RegisterFilnavn(const QString &p) override { registered << p; }
    void afterDelete(const QString &p) override { deleted << p; }
    void runFilname(const QString &p) override { run << p; }
    void UdskrivInfo(const QString &t) override { infos << t; }
    void InfoHelp(const QString &page, const QString &title) override { help << page + u"|"_s + title; }
    int GBoxV() const override { return v; }
    int GBoxL() const override { return l; }
    int colIndex() const override { return colour; }
    void setGBoxV(int x) override { v = x; }
    void setGBoxL(int x) override { l = x; }
    void setColIndex(int i) override { colour = i; }
    RecordingLauncher recorder; // what the window asked to start
    platform::Launcher &launcher() override { return recorder; }
};

using exifjpeg::jpeg;

const QString kNoPictures =
    u"Der blev ikke fundet billeder af typerne bmp, jpg, png, gif, webp, tif, svg eller ico i valgte mappe.\n\nFor at "
    u"vise billeder her, skal "
    u"der være valgt en mappe i struktur 1, der indeholder filer af nævnte type. Eller der kan være valgt en fil af "
    u"nævnte type i struktur 2."_s;

// One notch of the mouse wheel over a widget; down is towards the user.
void wheel(QWidget *w, int notches, Qt::KeyboardModifiers mods = {})
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, mods, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestGallery : public QObject
{
    Q_OBJECT
    TestEnv env;
    const QString dir = u"C:\\Fotos"_s;

private slots:
    void initTestCase()
    {
        TestEnv::makeFolders(dir);
        TestEnv::writeFile(dir + u"\\a.jpg"_s, jpeg(300, 200));
        TestEnv::writeFile(dir + u"\\b.jpg"_s, jpeg(40, 60));
        TestEnv::writeFile(dir + u"\\c.jpg"_s, jpeg(10, 10));
        TestEnv::makeFolders(u"C:\\Tekster"_s);
        TestEnv::writeFile(u"C:\\Tekster\\brev.txt"_s, "Hej");
    }

    void rules()
    {
        QCOMPARE(galColours().size(), 20);
        QCOMPARE(galColours()[8].name, u"Hvid"_s);
        QCOMPARE(galColour(8), QColor(255, 255, 255));
        QCOMPARE(galColour(13), QColor(0, 0, 128));
        QVERIFY(!galColour(20).isValid());
        QVERIFY(!galColour(-1).isValid());
        QCOMPARE(galFormats()[0].first().v, 14);
        QCOMPARE(formatHint(galFormats()[0].first()), u"14 x 16 felter"_s);
        QCOMPARE(formatHint(galFormats()[2].last()), u"1 felt"_s);
        QCOMPARE(galFormats()[2].size(), 8);
        bool atMinimum = false;
        QCOMPARE(steppedCount(1, -1, &atMinimum), 1);
        QVERIFY(atMinimum);
        QCOMPARE(steppedCount(1, 1, &atMinimum), 2);
        QVERIFY(!atMinimum);
        QCOMPARE(galleryFolder(dir + u"\\b.jpg"_s), dir);
        QCOMPARE(galleryFolder(dir), dir);
    }

    // Three pictures in 2 x 2: three cells in use, shaft maximum 0, picture 0 selected with
    // its name, size and the cell size; the path box may name a picture instead of a folder.
    void loadAndSelect()
    {
        for (const QString &path : {dir, dir + u"\\c.jpg"_s}) {
            FakeHost host;
            host.path = path;
            TGalForm g(host);
            g.show();
            QVERIFY(QTest::qWaitForWindowExposed(&g));
            g.Indlaes(2, 2);
            QCOMPARE(g.ui.mappeEdit->text(), dir);
            QCOMPARE(g.ui.BibPan->Antal(), 3);
            QCOMPARE(g.ui.BibPan->AntalIalt(), 3);
            QCOMPARE(g.ui.BibRul->PosMax(), 0);
            QCOMPARE(g.ui.countEdit->text(), u"3"_s);
            QCOMPARE(g.picFilnavn, dir + u"\\a.jpg"_s);
            QCOMPARE(g.ui.fileNameEdit->text(), u"a.jpg"_s);
            QTRY_COMPARE(g.ui.widthEdit->text(), u"300"_s);
            QCOMPARE(g.ui.heightEdit->text(), u"200"_s);
            QCOMPARE(g.ui.feltLabel->text(), u"%1 x %2"_s.arg(g.ui.BibPan->FeltBredde()).arg(g.ui.BibPan->FeltHojde()));
            QCOMPARE(host.v, 2);
            QVERIFY(g.ui.Show->isEnabled());
        }
    }

    void keyboardAndShaft()
    {
        FakeHost host;
        host.path = dir;
        TGalForm g(host);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.Indlaes(1, 2);
        QCOMPARE(g.ui.BibRul->PosMax(), 1);
        QCOMPARE(g.ui.BibRul->PosVisible(), 2);
        QTest::keyClick(g.ui.BibPan, Qt::Key_Down);
        QCOMPARE(g.ui.fileNameEdit->text(), u"b.jpg"_s);
        QTest::keyClick(g.ui.BibPan, Qt::Key_Down); // past the page: scrolls, and the shaft follows
        QCOMPARE(g.ui.fileNameEdit->text(), u"c.jpg"_s);
        QCOMPARE(g.ui.BibPan->StartNr(), 1);
        QCOMPARE(g.ui.BibRul->Position(), 1);
        QTRY_COMPARE(g.ui.widthEdit->text(), u"10"_s);
        // Moving the shaft moves the page.
        QTest::keyClick(g.ui.BibRul, Qt::Key_Home);
        QCOMPARE(g.ui.BibPan->StartNr(), 0);
    }

    // The wheel over the grid or the shaft scrolls one row per notch, a page with Ctrl, and
    // the shaft follows.
    void mouseWheel()
    {
        const QString many = u"C:\\Mange"_s;
        TestEnv::makeFolders(many);
        for (int i = 0; i < 20; ++i)
            TestEnv::writeFile(many + u"\\%1.jpg"_s.arg(i, 2, 10, QLatin1Char('0')), jpeg(16, 16));
        FakeHost host;
        host.path = many;
        TGalForm g(host);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.Indlaes(3, 2);
        struct Step
        {
            QWidget *over;
            int notches;
            Qt::KeyboardModifiers mods;
            int start;
        };
        const Step steps[] = {
            {g.ui.BibPan, 1, {}, 3}, // one row of three
            {g.ui.BibPan, 2, {}, 9},
            {g.ui.BibRul, 1, {}, 12},                  // over the shaft as over the grid
            {g.ui.BibPan, 1, Qt::ControlModifier, 14}, // a page, held at the last page
            {g.ui.BibRul, -1, Qt::ControlModifier, 8},
            {g.ui.BibPan, -5, {}, 0}, // not before the first picture
        };
        for (const Step &s : steps) {
            wheel(s.over, s.notches, s.mods);
            QCOMPARE(g.ui.BibPan->StartNr(), s.start);
            QCOMPARE(g.ui.BibRul->Position(), s.start);
        }
    }

    void noPictures()
    {
        FakeHost host;
        host.path = u"C:\\Tekster"_s;
        TGalForm g(host);
        g.show();
        DialogDriver d;
        d.expect().press(u"OK"_s);
        g.Indlaes(2, 2);
        QVERIFY(d.waitForDialogs(1));
        QCOMPARE(d.text(), kNoPictures);
        QCOMPARE(g.ui.BibPan->AntalIalt(), 0);
        QVERIFY(!g.ui.Show->isEnabled());
        QVERIFY(g.ui.CopyFolder->isEnabled());
    }

    void countButtons()
    {
        FakeHost host;
        host.path = dir;
        host.v = 3;
        host.l = 1;
        TGalForm g(host);
        g.show();
        QCOMPARE(g.ui.horizontalEdit->text(), u"3"_s);
        g.Indlaes(3, 1);
        QCOMPARE(g.picFilnavn, dir + u"\\a.jpg"_s);
        QTest::mouseClick(g.ui.verticalMinus, Qt::LeftButton);
        QCOMPARE(g.ui.verticalEdit->text(), u"1"_s);
        QCOMPARE(host.infos.last(), u"Et felt er mindste feltantal"_s);
        // A count button empties the grid, and nothing hidden stays selected; the user loads again.
        QCOMPARE(g.ui.BibPan->AntalIalt(), 0);
        QCOMPARE(g.ui.mappeEdit->fullText(), QString());
        QCOMPARE(g.picFilnavn, QString());
        QCOMPARE(g.ui.fileNameEdit->fullText(), QString());
        for (QAction *a : {g.ui.Show, g.ui.Open, g.ui.Copy, g.ui.Delete})
            QVERIFY(!a->isEnabled());
        {
            DialogDriver none;
            g.DeleteExecute();
            QCOMPARE(none.count(), 0);
        }
        QTest::mouseClick(g.ui.horizontalPlus, Qt::LeftButton);
        QCOMPARE(g.ui.horizontalEdit->text(), u"4"_s);
        QCOMPARE(g.AntalV, 4);
        QCOMPARE(host.v, 4);
        QCOMPARE(g.ui.BibPan->AntalVandret(), 4);
        // Typing a count re-lays the grid and stores it.
        g.ui.verticalEdit->setText(u"5"_s);
        QCOMPARE(g.ui.BibPan->AntalLodret(), 5);
        QCOMPARE(host.l, 5);
        g.close();
        QCOMPARE(host.v, 4);
        QCOMPARE(host.l, 5);
    }

    void colours()
    {
        FakeHost host;
        host.colour = 3;
        {
            TGalForm g(host);
            g.show();
            QCOMPARE(g.ui.BibPan->FeltFarve(), QColor(0, 192, 192)); // applied at the first activation
            g.chooseColour(8);
            QCOMPARE(host.colour, 8);
            QCOMPARE(g.ui.BibPan->FeltFarve(), QColor(Qt::white));
        }
        TGalForm next(host);
        next.show();
        QCOMPARE(next.ui.BibPan->FeltFarve(), QColor(Qt::white));
        next.chooseColour(25); // no colour: the grid shows no cell colour and does not fail
        QVERIFY(!next.ui.BibPan->FeltFarve().isValid());
        QVERIFY(!next.ui.BibPan->grab().isNull());
    }

    void actions()
    {
        FakeHost host;
        host.path = dir;
        TGalForm g(host);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.Indlaes(2, 2);
        g.ui.Show->trigger();
        g.ui.Open->trigger();
        g.ui.Copy->trigger();
        g.ui.CopyFolder->trigger();
        QCOMPARE(host.selected, QStringList{dir + u"\\a.jpg"_s});
        QCOMPARE(host.run, QStringList{dir + u"\\a.jpg"_s});
        QCOMPARE(host.registered, QStringList({dir + u"\\a.jpg"_s, dir}));
        // A right click selects the picture and shows it in an explorer.
        const QRect cell1 = g.ui.BibPan->fields()[1].IR;
        QTest::mouseClick(g.ui.BibPan, Qt::RightButton, {}, cell1.center());
        QCOMPARE(g.ui.fileNameEdit->text(), u"b.jpg"_s);
        QCOMPARE(host.selected.last(), dir + u"\\b.jpg"_s);
        QTest::mouseClick(g.ui.infoButton, Qt::LeftButton);
        QCOMPARE(host.help, QStringList{u"Billeder.html|Billeder"_s});
    }

    // Camera photos: at 14 x 16 the cells show the photo's own preview (red), at 1 x 1 the
    // whole picture (blue); a portrait's preview is turned upright like the picture.
    void cameraPreviews()
    {
        using namespace exifjpeg;
        const QString own = u"C:\\Kamera"_s;
        TestEnv::makeFolders(own);
        const Exif photo{.orientation = 1, .preview = encode(filled(160, 120, Qt::red))};
        const Exif portrait{
            .bigEndian = true, .orientation = 6, .preview = encode(halves(160, 120, Qt::red, Qt::green))};
        TestEnv::writeFile(own + u"\\a.jpg"_s, withExif(encode(filled(1200, 900, Qt::blue)), photo));
        TestEnv::writeFile(own + u"\\b.jpg"_s, withExif(encode(halves(1200, 900, Qt::blue, Qt::yellow)), portrait));
        FakeHost host;
        host.path = own;
        TGalForm g(host);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        auto near = [](QColor a, QColor b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 90;
        };
        struct Case
        {
            int v, l;
            QColor photo, portraitTop, portraitBottom;
        };
        for (const Case &c : {Case{14, 16, Qt::red, Qt::red, Qt::green}, Case{1, 1, Qt::blue, Qt::blue, Qt::yellow}}) {
            g.Indlaes(c.v, c.l);
            TBibPan &pan = *g.ui.BibPan;
            QTRY_VERIFY(pan.isMade(0) && pan.isMade(1));
            const QImage a = pan.loader().thumb(0)->image;
            const QImage b = pan.loader().thumb(1)->image;
            QVERIFY(near(a.pixelColor(a.width() / 2, a.height() / 2), c.photo));
            QVERIFY(b.height() > b.width());
            QVERIFY(near(b.pixelColor(b.width() / 2, 2), c.portraitTop));
            QVERIFY(near(b.pixelColor(b.width() / 2, b.height() - 3), c.portraitBottom));
            QCOMPARE(pan.GetBredde(1), 900);
            QCOMPARE(pan.GetHojde(1), 1200);
        }
    }

    // A long name beside the side panels: the fields show it shortened in the middle with the
    // whole name in the tooltip, the cell size is readable, and the delete question breaks
    // the name over lines inside the box instead of cutting it.
    void longNamesShowWhole()
    {
        const QString own = u"C:\\Sommerferie i Skagen med hele familien og hunden 2024"_s;
        const QString name = u"Sommerferie_i_Skagen_med_familien_og_hunden_ved_Grenen_hvor_havene_moedes_"_s
                             u"en_blaesende_eftermiddag_i_juli_2024_billede_nummer_0001.jpg"_s;
        TestEnv::makeFolders(own);
        TestEnv::writeFile(own + u"\\"_s + name, jpeg(30, 20));
        FakeHost host;
        host.path = own;
        TGalForm g(host);
        g.resize(700, 500);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.Indlaes(2, 2);
        for (NameField *f : {g.ui.fileNameEdit, g.ui.mappeEdit}) {
            QVERIFY(f->width() >= 120);
            QVERIFY(f->text().contains(QChar(0x2026)));
            QVERIFY(f->fontMetrics().horizontalAdvance(f->text()) < f->width());
        }
        QCOMPARE(g.ui.fileNameEdit->fullText(), name);
        QCOMPARE(g.ui.fileNameEdit->toolTip(), name);
        QCOMPARE(g.ui.mappeEdit->toolTip(), own);
        QLabel *cell = g.ui.feltLabel;
        QVERIFY(!cell->text().isEmpty());
        QVERIFY(cell->fontMetrics().horizontalAdvance(cell->text()) <= cell->width());

        DialogDriver d;
        d.expect().press(u"Nej"_s);
        g.DeleteExecute();
        QVERIFY(d.allAnswered());
        QStringList lines = d.text().split(u'\n');
        QVERIFY(lines.size() > 3);
        QCOMPARE(lines.first(), u"Filnavn:"_s);
        QCOMPARE(lines.last(), u"Skal filen slettes til papirkurven?"_s);
        QCOMPARE(lines.mid(1, lines.size() - 2).join(QString()), name);
        QFont f(u"Tahoma"_s);
        f.setPixelSize(11);
        for (const QString &line : lines)
            QVERIFY2(QFontMetrics(f).horizontalAdvance(line) <= 324 - 20, qPrintable(line));
    }

    void deleteToRecycleBin()
    {
        const QString own = u"C:\\Slet"_s;
        TestEnv::makeFolders(own);
        TestEnv::writeFile(own + u"\\x.jpg"_s, jpeg(20, 20));
        TestEnv::writeFile(own + u"\\y.jpg"_s, jpeg(20, 20));
        FakeHost host;
        host.path = own;
        TGalForm g(host);
        g.show();
        g.Indlaes(2, 2);
        {
            DialogDriver d;
            d.expect().press(u"Nej"_s);
            g.DeleteExecute();
            QCOMPARE(d.text(), u"Filnavn:\nx.jpg\nSkal filen slettes til papirkurven?"_s);
            QVERIFY(platform::fileExists(own + u"\\x.jpg"_s));
        }
        {
            DialogDriver d;
            d.expect().press(u"Ja"_s);
            g.DeleteExecute();
            QVERIFY(d.allAnswered());
        }
        QVERIFY(!platform::fileExists(own + u"\\x.jpg"_s));
        QVERIFY(platform::fileExists(own + u"\\y.jpg"_s));
        QCOMPARE(host.deleted, QStringList{own + u"\\x.jpg"_s});
        QCOMPARE(g.ui.BibPan->AntalIalt(), 1);
        // Nothing is selected after the delete, and the cell size says nothing stale.
        QCOMPARE(g.picFilnavn, QString());
        QCOMPARE(g.ui.feltLabel->text(), QString());
        QCOMPARE(g.ui.BibRul->PosMax(), 0);
        // A file that vanished after it was chosen: nothing happens after the question.
        g.Indlaes(2, 2);
        QVERIFY(platform::deleteFile(own + u"\\y.jpg"_s) == platform::FsResult::Ok);
        DialogDriver d;
        d.expect().press(u"Ja"_s);
        g.DeleteExecute();
        QCOMPARE(host.deleted.size(), 1);
    }
};

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"

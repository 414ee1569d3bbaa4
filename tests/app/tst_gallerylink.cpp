// The picture gallery inside the main window: a picture deleted from the gallery leaves
// the explorer's file tree and its path box, and the next load takes the folder again.
#include "app/MAIN.h"
#include "app/gallerylink.h"
#include "dialogdriver.h"
#include "exifjpeg.h"
#include "explorer/win.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "testenv.h"
#include "tools/Gallery.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using exifjpeg::jpeg;

bool listed(QTreeWidget *tree, const QString &name)
{
    QList<QTreeWidgetItem *> todo;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        todo << tree->topLevelItem(i);
    while (!todo.isEmpty()) {
        QTreeWidgetItem *it = todo.takeFirst();
        if (it->text(0).compare(name, Qt::CaseInsensitive) == 0)
            return true;
        for (int i = 0; i < it->childCount(); ++i)
            todo << it->child(i);
    }
    return false;
}

} // namespace

class TestGalleryLink : public QObject
{
    Q_OBJECT

private slots:
    void deleteReReadsTheExplorer()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        const QString dir = u"C:\\Fotos"_s;
        TestEnv::makeFolders(dir);
        for (const char *n : {"a.jpg", "b.jpg", "c.jpg"})
            TestEnv::writeFile(dir + u"\\"_s + QLatin1String(n), jpeg(40, 30));
        Tmainform main;
        main.show();
        auto *w = qobject_cast<Twinform *>(main.explorers().first());
        QVERIFY(w);
        w->funkX->udfoldStruktur1(dir, false);
        w->funkX->makeStruktur2(dir, false);
        w->funkX->SetAktiveStruktur(2);
        QVERIFY(w->funkX->SelectFil(dir + u"\\a.jpg"_s));
        w->DirectoryChange(true);
        QTRY_VERIFY(!w->funkX->listingRunning());
        QVERIFY(listed(w->controls().FilStruktur, u"a.jpg"_s));

        showGalleryExecute(main);
        auto *g = qobject_cast<TGalForm *>(main.galForm.data());
        QVERIFY(g);
        g->Indlaes(2, 2);
        QCOMPARE(g->ui.BibPan->AntalIalt(), 3);
        QCOMPARE(g->picFilnavn, dir + u"\\a.jpg"_s);
        {
            DialogDriver d;
            d.expect().press(u"Ja"_s);
            g->DeleteExecute();
            QVERIFY(d.allAnswered());
        }
        QVERIFY(!platform::fileExists(dir + u"\\a.jpg"_s));
        QCOMPARE(g->ui.BibPan->AntalIalt(), 2);
        // The explorer reads its file tree again (on a worker): the picture goes from it and
        // from the path box.
        QTRY_VERIFY(!listed(w->controls().FilStruktur, u"a.jpg"_s) && listed(w->controls().FilStruktur, u"b.jpg"_s));
        QVERIFY(main.controls().EditSti->text() != dir + u"\\a.jpg"_s);

        // The next load takes the folder, not the deleted file's path.
        DialogDriver none;
        g->Indlaes(2, 2);
        QCOMPARE(none.count(), 0);
        QCOMPARE(g->ui.mappeEdit->fullText(), dir);
        QCOMPARE(g->ui.BibPan->AntalIalt(), 2);
        main.close();
    }
};

QTEST_MAIN(TestGalleryLink)
#include "tst_gallerylink.moc"

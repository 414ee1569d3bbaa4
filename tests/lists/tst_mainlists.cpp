// The six lists of the main window: their files and kinds, which are loaded at the first
// show, and which are saved when the window closes.
#include "app/MAIN.h"
#include "lists/FavDirUnit.h"
#include "lists/HisDirUnit.h"
#include "platform/environment.h"
#include "testenv.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestMainLists : public QObject
{
    Q_OBJECT
private slots:
    void createdLoadedAndSaved()
    {
        TestEnv env;
        platform::prepareUserLayout({});
        const QString opt = u"C:\\Vedrolin\\ole\\Egenskaber\\"_s;
        TestEnv::makeFolders(u"C:\\Data"_s);
        TestEnv::writeFile(u"C:\\Data\\a.txt"_s);
        const QByteArray saved("Data\r\nC:\\Data\r\n");
        for (const char *f : {"historiemapper.txt", "favoritmapper.txt", "findmapper.txt", "dosfiler.txt"})
            TestEnv::writeFile(opt + QLatin1String(f), saved);
        TestEnv::writeFile(opt + u"favoritfiler.txt"_s, "a.txt\r\nC:\\Data\\a.txt\r\n");
        TestEnv::writeFile(opt + u"findfiler.txt"_s, "a.txt\r\nC:\\Data\\a.txt\r\n");

        Tmainform main;
        QCOMPARE(main.startError(), QString());
        struct Expect
        {
            TReopenFiler *list;
            const char *file;
            TItemtype type;
            int afterShow;
        };
        const QList<Expect> lists{
            {main.historieDir, "historiemapper.txt", itBibliotek, 0},
            {main.FavDir, "favoritmapper.txt", itBibliotek, 1},
            {main.FavFiler, "favoritfiler.txt", itFil, 1},
            {main.findDir, "findmapper.txt", itBibliotek, 0},
            {main.findFiler, "findfiler.txt", itFil, 0},
            {main.dosFiler, "dosfiler.txt", itFil, 1},
        };
        QVERIFY(qobject_cast<TReopenFilerY *>(main.historieDir));
        QVERIFY(qobject_cast<TReopenFilerY *>(main.dosFiler));
        for (const Expect &e : lists) {
            QVERIFY(e.list);
            QCOMPARE(e.list->parent(), &main);
            QCOMPARE(e.list->Itemfile(), opt + QLatin1String(e.file));
            QCOMPARE(e.list->Itemtype(), e.type);
            QCOMPARE(e.list->Antal(), 0); // nothing is read before the first show
        }

        main.show();
        for (const Expect &e : lists) {
            if (e.list == main.historieDir)
                continue;
            QCOMPARE(e.list->Antal(), e.afterShow);
        }
        // The history is not read from its file; only the first explorer's own visit is in it.
        for (int i = 0; i < main.historieDir->Antal(); ++i)
            QVERIFY2(main.historieDir->GetFilnavn(i) != u"C:\\Data"_s, qPrintable(main.historieDir->GetFilnavn(i)));
        QVERIFY(main.historieDir->Antal() <= 1);

        main.FavDir->InsertItem(u"C:\\Vedrolin"_s, u"Vedrolin"_s);
        main.historieDir->InsertItem(u"C:\\Vedrolin"_s, u"Vedrolin"_s);
        main.close();
        QCOMPARE(main.FavDir, nullptr);
        QCOMPARE(main.dosFiler, nullptr);
        QCOMPARE(TestEnv::readFile(opt + u"favoritmapper.txt"_s),
                 QByteArray("Vedrolin\r\nC:\\Vedrolin\r\nData\r\nC:\\Data\r\n"));
        // The history is saved only on the user's command.
        QCOMPARE(TestEnv::readFile(opt + u"historiemapper.txt"_s), saved);
    }
};

QTEST_MAIN(TestMainLists)
#include "tst_mainlists.moc"

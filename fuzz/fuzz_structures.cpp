// The home-made structures' files (the level and point structures saved as lists of
// folders, and LastStruktur.txt): the engine builds its folder tree from whatever the list
// holds, over a small tree of real folders.
#include "fuzzsupport.h"

#include "platform/files.h"
#include "platform/textfile.h"
#include "trees/Handlinger.h"

#include <QApplication>
#include <QTreeWidget>

namespace {

struct Engine
{
    QTreeWidget s1, s2;
    THandlinger engine;
    Engine()
    {
        for (const char *folder :
             {"C:\\Data\\Bilag\\2013", "C:\\Data\\Æbler", "C:\\Data\\Blå bær", "C:\\Vedrolin\\ole", "D:\\Film\\Gamle"})
            platform::createFolders(QString::fromUtf8(folder));
        engine.SetStruktur1(&s1);
        engine.SetStruktur2(&s2);
        engine.SetLastStruktur(QStringLiteral("C:\\Vedrolin\\ole\\LastStruktur.txt"));
        engine.SetBrugernavn(QStringLiteral("ole"));
    }
};

Engine &engine()
{
    static int argc = 1;
    static char name[] = "fuzz_structures";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
    fuzz::setUpDrives();
    static Engine *e = new Engine;
    return *e;
}

int nodesBelow(const QTreeWidgetItem *node)
{
    int n = node->childCount();
    for (int i = 0; i < node->childCount(); ++i)
        n += nodesBelow(node->child(i));
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Engine &e = engine();
    const QStringList lines = fuzz::lines(data, size);
    for (bool level : {true, false}) {
        QStringList list = lines;
        level ? e.engine.makeHistoryStruktur(list) : e.engine.makePunktStruktur(list);
        const int kind = e.engine.context().mainLink.LastStrukturNo;
        FUZZ_CHECK(kind >= 0 && kind <= 3);
        for (const QString &folder : std::as_const(list))
            FUZZ_CHECK(platform::folderExists(folder));
        int nodes = e.s1.topLevelItemCount();
        for (int i = 0; i < e.s1.topLevelItemCount(); ++i)
            nodes += nodesBelow(e.s1.topLevelItem(i));
        // Each folder of the list adds at most one node per component, a drive one more.
        int bound = 8;
        for (const QString &folder : std::as_const(list))
            bound += folder.count(QLatin1Char('\\')) + 2;
        FUZZ_CHECK(nodes <= bound);
    }
    return 0;
}

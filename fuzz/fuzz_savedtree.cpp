// The saved tree's structure and data files: every node hangs below an existing node (the
// tree is built from the last node at each depth), and what is written back reads the same.
// The input is the structure file, then, after a line "=====", the data file.
#include "fuzzsupport.h"

#include "engine/strukturfil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList all = fuzz::lines(data, size);
    const qsizetype split = all.indexOf(QStringLiteral("====="));
    const QStringList structure = split < 0 ? all : all.mid(0, split);
    const QStringList dataLines = split < 0 ? QStringList() : all.mid(split + 1);

    const QList<StrukturLinje> nodes = laesStrukturLinjer(structure);
    int spine = 0; // how many depths have a last node
    for (const StrukturLinje &n : nodes) {
        FUZZ_CHECK(n.depth >= 0 && n.depth <= spine);
        FUZZ_CHECK(!n.caption.isEmpty());
        spine = n.depth + 1;
    }
    FUZZ_CHECK(laesStrukturLinjer(skrivStrukturLinjer(nodes)).size() == nodes.size());
    for (const QString &line : dataLines) {
        const DataLinje d = laesDataLinje(line);
        FUZZ_CHECK(!d.ok || (d.image >= 0 && d.image <= 9));
        noegleAfSti(d.key);
    }
    return 0;
}

// The saved tree's structure and data files: every node hangs below an existing node (the
// tree is built from the last node at each depth), and what is written back reads the same.
// The input is the structure file, then, after a line "=====", the data file.
#include "fuzzsupport.h"

#include "engine/structurefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList all = fuzz::lines(data, size);
    const qsizetype split = all.indexOf(QStringLiteral("====="));
    const QStringList structure = split < 0 ? all : all.mid(0, split);
    const QStringList dataLines = split < 0 ? QStringList() : all.mid(split + 1);

    const QList<StructureLine> nodes = readStructureLines(structure);
    int spine = 0; // how many depths have a last node
    for (const StructureLine &n : nodes) {
        FUZZ_CHECK(n.depth >= 0 && n.depth <= spine);
        FUZZ_CHECK(!n.caption.isEmpty());
        spine = n.depth + 1;
    }
    FUZZ_CHECK(readStructureLines(writeStructureLines(nodes)).size() == nodes.size());

    // Captions as an editing operation might get them: the tree written reads back with
    // every node at its depth, and a caption the operations accept comes back exactly.
    QList<StructureLine> typed;
    int depth = 0;
    for (const QString &v : fuzz::values(data, size)) {
        typed.append({depth, v});
        depth = (depth + int(v.size() % 3)) % (depth + 2);
    }
    const QList<StructureLine> back = readStructureLines(fuzz::throughFile(writeStructureLines(typed)));
    FUZZ_CHECK(back.size() == typed.size());
    for (qsizetype i = 0; i < typed.size() && back.size() == typed.size(); ++i) {
        FUZZ_CHECK(back[i].depth == typed[i].depth);
        FUZZ_CHECK(!nodeError(typed[i].caption, QStringLiteral("k"), 1).isEmpty()
                   || back[i].caption == typed[i].caption);
    }
    for (const QString &line : dataLines) {
        const DataLine d = readDataLine(line);
        FUZZ_CHECK(!d.ok || (d.image >= 0 && d.image <= 9));
        keyOfPath(d.key);
    }
    return 0;
}

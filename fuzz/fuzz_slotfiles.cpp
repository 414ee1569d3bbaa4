// The slot files: a sound file gives a state, its structure's folders and a caption that
// leads back to the folder.
#include "fuzzsupport.h"

#include "rules/homestructurerules.h"
#include "rules/winstatefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString cRoot = fuzz::setUpDrives();
    (void)cRoot;
    const QStringList lines = fuzz::lines(data, size);
    if (!slotFileSound(lines))
        return 0;
    const WinState s = parseWinState(lines, WinState{});
    FUZZ_CHECK(s.LastStrukturNo >= 0 && s.LastStrukturNo <= 3);
    FUZZ_CHECK(slotFolder(slotCaption(lines.at(0))) == lines.at(0));
    const QStringList structure = slotStructure(lines);
    FUZZ_CHECK(!structure.contains(QString()));
    for (StructureSource source :
         {StructureSource::Folder, StructureSource::FileFolder, StructureSource::ParentFolder}) {
        const QStringList folders = structureFolders(structure, source, true);
        FUZZ_CHECK(folders.size() <= structure.size());
    }
    return 0;
}

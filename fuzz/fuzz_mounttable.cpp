// The system's mount table: a volume that gets a drive letter has an absolute mount point
// the host can open as written.
#include "fuzzsupport.h"

#include "platform/drivetable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<platform::MountEntry> mounts = platform::parseMountTable(fuzz::bytes(data, size));
    for (const platform::MountEntry &m : mounts) {
        for (bool removable : {false, true}) {
            if (platform::classifyMount(m, removable) != platform::DriveType::Unknown)
                FUZZ_CHECK(m.mountPoint.startsWith('/') && !m.mountPoint.contains('\0'));
        }
        platform::fileSystemOf(m.mountPoint + "/x", mounts);
    }
    return 0;
}

// The EXIF preview of a camera photo: a preview found lies inside the given bytes.
#include "fuzzsupport.h"

#include "rules/exifpreview.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const std::optional<ExifPreview> p = findExifPreview(input);
    if (p) {
        FUZZ_CHECK(p->offset >= 0 && p->length > 0 && p->offset + p->length <= input.size());
        FUZZ_CHECK(p->orientation >= 1 && p->orientation <= 8);
    }
    return 0;
}

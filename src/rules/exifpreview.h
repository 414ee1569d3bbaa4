#pragma once
// The small preview a camera stores inside a JPEG's EXIF block (IFD1), and the picture's
// EXIF orientation. Reads only the bytes it is given and trusts none of them: every
// offset and count is checked against the block, so any input is safe.
#include <QByteArrayView>
#include <QImage>

#include <optional>

struct ExifPreview
{
    qsizetype offset = 0; // where the preview's JPEG starts in the given bytes
    qsizetype length = 0;
    int orientation = 1; // 1-8 as EXIF counts them; 1 when absent or out of range
};

// The EXIF block lies before the picture data and holds at most 64 KiB, so the start of
// the file up to this many bytes is enough to find the preview.
constexpr qsizetype kExifHeadBytes = 64 * 1024 + 4096;

// The preview of a JPEG whose first bytes are given; nothing when the bytes are not a
// JPEG, carry no EXIF block, the block is cut short or holds no usable preview.
std::optional<ExifPreview> findExifPreview(QByteArrayView jpeg);

// An image stored as the camera saw it, turned and mirrored to stand upright by its EXIF
// orientation (5-8 swap width and height).
QImage orientedImage(const QImage &image, int orientation);

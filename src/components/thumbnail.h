#pragma once
// Which files of a folder are pictures, and how one picture becomes a thumbnail. Runs on
// worker threads: no widgets, no shared state.
#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

enum class TFilType { ftBmp, ftJpg, ftIco, ftBegge };

// The group a file name falls in: 0 bmp, 1 jpg, 2 ico, 3 another format the installed image
// plugins read (shown only with ftBegge); -1 not a picture for this choice. The kind is the
// text after the last dot, so "2024.05.ferie.jpg" is a JPEG like any other.
int pictureGroup(const QString &name, TFilType type);

// The picture names among the given names: bmp first, then jpg, then ico, then the other
// formats, each group in the order given.
QStringList orderPictures(const QStringList &names, TFilType type);

struct Thumbnail
{
    QImage image;       // empty for a damaged or unreadable picture
    QSize pictureSize;  // the picture's own pixel size, upright; 0 x 0 when unreadable
    QRect placed;       // where the image lies inside the inner cell size
    bool ok = false;
};

// Transparent parts of icons are shown in this colour.
QColor iconBackground();

// Decodes a picture shrunk on load to fit inner (the cell inside its frame) less margin,
// upright by its EXIF orientation. A camera photo whose own preview is at least that large
// is made from the preview. Never throws; a damaged picture gives ok false.
Thumbnail makeThumbnail(const QByteArray &data, const QString &name, QSize inner, int margin);
// The same from the file's first kExifHeadBytes bytes, when a camera preview there will do;
// nothing when the whole file is needed.
std::optional<Thumbnail> thumbnailFromHead(const QByteArray &head, const QString &name, QSize inner, int margin);

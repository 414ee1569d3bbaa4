#pragma once
// The desktop's shared thumbnail folder ($XDG_CACHE_HOME/thumbnails) as files, and picture
// files opened for streamed decoding. What a thumbnail holds is decided above this layer;
// here are only the host's paths, stamps and atomic writes.
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;

namespace platform {

// The host folder of the shared thumbnails: $XDG_CACHE_HOME/thumbnails when that is set
// and absolute, else ~/.cache/thumbnails. Tests and benches set a folder of their own; an
// empty folder turns the shared thumbnails off.
QByteArray thumbnailRoot();
void setThumbnailRoot(const QByteArray &hostFolder);

// What names a picture in the shared thumbnails: the file URI of where it really lies,
// its modification time in whole seconds and its size.
struct PictureStamp
{
    QByteArray uri;
    qint64 mtime = 0;
    qint64 size = 0;
    bool inThumbnailRoot = false; // the picture is itself a thumbnail: never thumbnailed again
};
// False when the picture is not a regular file that can be found.
bool pictureStamp(const QString &winPath, PictureStamp &out);

// A file below the thumbnail root ("normal/<md5>.png"); false when it is missing, not a
// regular file or larger than maxBytes.
bool readThumbnailFile(const QString &relative, QByteArray &out, qint64 maxBytes = 8 * 1024 * 1024);
// Writes a file below the thumbnail root atomically: a temporary name in the same folder,
// then a rename, so another program never reads half a thumbnail. Missing folders are made
// private (0700) and the file is private (0600). False when the folder cannot be written;
// nothing is left behind then.
bool writeThumbnailFile(const QString &relative, const QByteArray &data);

// A picture opened for reading from the start; null for a file that cannot be opened and
// for anything but a regular file (a pipe would block the reader).
std::unique_ptr<QIODevice> openPictureFile(const QString &winPath);

// A picture too large to decode in this process, shrunk by libvips' command line (which
// streams the picture and shrinks while it reads, in a few tens of MB whatever its size)
// to fit maxWidth x maxHeight, upright. PNG bytes; empty when vips is not installed, the
// picture cannot be read, or stopped says so first (the command is then ended).
QByteArray shrinkLargePicture(const QString &winPath, int maxWidth, int maxHeight,
                              const std::function<bool()> &stopped);

} // namespace platform

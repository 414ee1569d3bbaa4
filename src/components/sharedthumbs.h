#pragma once
// Thumbnails shared with the desktop as the freedesktop thumbnail standard keeps them: a
// PNG per picture named by the MD5 of the picture's URI, in a folder per size class, that
// says in its text chunks which picture (Thumb::URI) of which modification time
// (Thumb::MTime) it shows. A picture that cannot be read gets an entry of its own under
// fail/, so that it is not tried again until it changes.
#include "platform/thumbcache.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// The size classes normal, large and x-large: thumbnails of at most 128, 256 and 512
// pixels on their longer side.
constexpr int kSharedClasses = 3;
int sharedClassSide(int cls);
// The smallest class whose thumbnails cover a picture fitted into box; -1 when none does.
int sharedClassFor(QSize box);
// Paths below the thumbnail root.
QString sharedThumbPath(int cls, const QByteArray &uri);
QString sharedFailPath(const QByteArray &uri);

struct SharedThumb
{
    QImage image;
    QSize pictureSize; // invalid when the thumbnail does not say (another program made it)
};
// The thumbnail of this class when it shows the picture as it is now.
std::optional<SharedThumb> readSharedThumb(int cls, const platform::PictureStamp &stamp);
// Whether this program found the picture unreadable as it is now.
bool hasSharedFailure(const platform::PictureStamp &stamp);

// The PNG of a thumbnail with its text chunks: Thumb::URI, Thumb::MTime, Thumb::Size, the
// picture's own size and the software that made it.
QByteArray sharedThumbPng(const QImage &image, const platform::PictureStamp &stamp, QSize pictureSize);
bool writeSharedThumb(int cls, const QImage &image, const platform::PictureStamp &stamp, QSize pictureSize);
void writeSharedFailure(const platform::PictureStamp &stamp);

#pragma once
// Which files of a folder are pictures, and how one picture becomes a thumbnail. Runs on
// worker threads: no widgets, no shared state.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

enum class TFilType
{
    ftBmp,
    ftJpg,
    ftIco,
    ftBegge
};

// The group a file name falls in: 0 bmp, 1 jpg, 2 ico, 3 another format the installed image
// plugins read (shown only with ftBegge); -1 not a picture for this choice. The kind is the
// text after the last dot, so "2024.05.ferie.jpg" is a JPEG like any other.
int pictureGroup(const QString &name, TFilType type);

// The picture names among the given names: bmp first, then jpg, then ico, then the other
// formats, each group in the order given.
QStringList orderPictures(const QStringList &names, TFilType type);

struct Thumbnail
{
    QImage image;            // empty for a damaged or unreadable picture
    QSize pictureSize{0, 0}; // the picture's own pixel size, upright; 0 x 0 when unreadable
    QRect placed;            // where the image lies inside the inner cell size
    bool ok = false;
};

// Transparent parts of icons are shown in this colour.
QColor iconBackground();

// Decodes a picture shrunk on load to fit inner (the cell inside its frame) less margin,
// upright by its EXIF orientation. A camera photo whose own preview is at least that large
// is made from the preview. Never throws; a damaged picture gives ok false.
Thumbnail makeThumbnail(const QByteArray &data, const QString &name, QSize inner, int margin);

// Says that the thumbnail is no longer wanted; checked while the picture is read.
using StopFn = std::function<bool()>;

// The thumbnail of a picture file (a Windows path). The desktop's shared thumbnails serve
// when they show the picture as it is now; otherwise the picture is read from the file,
// shrunk while it is decoded where its reader can, and what was made is shared in turn.
// Decoding waits for room in one memory budget that all workers share; a picture that
// needs more than the whole budget, or whose pixels the installed readers cannot decode,
// is shrunk by libvips in a process of its own, and shows as damaged with its size known
// only when that fails too.
Thumbnail makeThumbnailFromFile(const QString &path, QSize inner, int margin, const StopFn &stopped);

// Sets up decoding (Qt's allocation guard raised to the budget) on the window thread,
// before any worker reads a picture.
void prepareDecoding();

// The memory budget of all decoding together, in bytes, and the most it held at once.
qint64 decodeBudget();
qint64 decodeBudgetPeak();

// Holds a share of the decoding budget while it lives; waits for room until stopped says
// so. False (as a truth value) when it got nothing: stopped, or more than the whole budget.
class DecodeReservation
{
public:
    DecodeReservation(qint64 bytes, const StopFn &stopped);
    ~DecodeReservation();
    DecodeReservation(const DecodeReservation &) = delete;
    DecodeReservation &operator=(const DecodeReservation &) = delete;
    explicit operator bool() const { return m_ok; }

private:
    qint64 m_bytes;
    bool m_ok = false;
};

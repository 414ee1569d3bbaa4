/*
 * Holds the picture gallery's fixed tables, built once on first use as function-local statics, and
 * the small rules that read them. galColour and the format captions read these tables, while
 * steppedCount and galleryFolder stand alone.
 */
#include "galleryrules.h"

#include "platform/files.h"
#include "platform/winpath.h"

const QList<GalColour> &galColours()
{
    static const QList<GalColour> colours = {
        {QStringLiteral("Beige"), QColor(192, 192, 128)},   {QStringLiteral("Bleggrøn"), QColor(192, 220, 192)},
        {QStringLiteral("Blå"), QColor(0, 0, 155)},         {QStringLiteral("Blågrøn"), QColor(0, 192, 192)},
        {QStringLiteral("Grå"), QColor(160, 160, 160)},     {QStringLiteral("Grøn"), QColor(0, 128, 0)},
        {QStringLiteral("Gul"), QColor(255, 255, 0)},       {QStringLiteral("Himmelblå"), QColor(166, 202, 240)},
        {QStringLiteral("Hvid"), QColor(255, 255, 255)},    {QStringLiteral("Karry"), QColor(192, 192, 0)},
        {QStringLiteral("Kastanje"), QColor(128, 0, 0)},    {QStringLiteral("Lysblå"), QColor(0, 128, 255)},
        {QStringLiteral("Lysbrun"), QColor(192, 128, 0)},   {QStringLiteral("Mørkblå"), QColor(0, 0, 128)},
        {QStringLiteral("Mørkgrå"), QColor(128, 128, 128)}, {QStringLiteral("Oliven"), QColor(128, 128, 0)},
        {QStringLiteral("Orange"), QColor(255, 128, 0)},    {QStringLiteral("Rød"), QColor(255, 0, 0)},
        {QStringLiteral("Sølvgrå"), QColor(192, 192, 192)}, {QStringLiteral("Turkis"), QColor(0, 128, 128)},
    };
    return colours;
}

QColor galColour(int index)
{
    const QList<GalColour> &c = galColours();
    // Out of range, e.g. index 20 or -1 with twenty entries, gives a default-constructed QColor,
    // which is invalid.
    return index >= 0 && index < c.size() ? c[index].colour : QColor();
}

const QList<QList<GalFormat>> &galFormats()
{
    // One inner list per format button, with five, five and eight formats; the third field marks 2
    // x 4 and 1 x 3 as having a separator before them.
    static const QList<QList<GalFormat>> formats = {
        {{14, 16}, {13, 15}, {12, 14}, {11, 13}, {10, 12}},
        {{9, 11}, {8, 10}, {7, 9}, {6, 8}, {5, 7}},
        {{4, 6}, {3, 5}, {2, 4, true}, {2, 3}, {2, 2}, {1, 3, true}, {1, 2}, {1, 1}},
    };
    return formats;
}

// Across first, then down: {14, 16} gives "14 x 16".
QString formatCaption(const GalFormat &f) { return QStringLiteral("%1 x %2").arg(f.v).arg(f.l); }

QString formatHint(const GalFormat &f)
{
    if (f.v == 1 && f.l == 1)
        return QStringLiteral("1 felt");
    return formatCaption(f) + QStringLiteral(" felter");
}

int steppedCount(int count, int delta, bool *atMinimum)
{
    // Example: count 1 and delta -1 give 0, so atMinimum is set and 1 is returned; atMinimum may
    // be null when the caller does not ask.
    const int n = count + delta;
    if (atMinimum)
        *atMinimum = n < 1;
    return qMax(n, 1);
}

QString galleryFolder(const QString &pathBox)
{
    // A folder, a path that does not exist or an empty box is returned unchanged.
    if (!pathBox.isEmpty() && platform::fileExists(pathBox))
        return winpath::parent(pathBox);
    return pathBox;
}

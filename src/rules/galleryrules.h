#pragma once
// The picture gallery's fixed tables and small rules: the twenty cell colours, the grid
// formats of its three format buttons and the counts' lower limit.
#include <QColor>
#include <QList>
#include <QString>

struct GalColour
{
    QString name;
    QColor colour;
};
const QList<GalColour> &galColours();
// The colour of a stored index; an index outside the table means no colour (invalid).
QColor galColour(int index);

struct GalFormat
{
    int v = 1; // across
    int l = 1; // down
    bool separatorBefore = false;
};
// The formats of the three format buttons' menus; each button itself loads its first.
const QList<QList<GalFormat>> &galFormats();
// "14 x 16" and its hint "14 x 16 felter" ("1 felt" for 1 x 1).
QString formatCaption(const GalFormat &f);
QString formatHint(const GalFormat &f);

// A count after a plus or minus button: never below 1; atMinimum tells that it was held there.
int steppedCount(int count, int delta, bool *atMinimum);

// The folder the gallery loads for the main window's path box: the file's folder when the
// box names a file.
QString galleryFolder(const QString &pathBox);

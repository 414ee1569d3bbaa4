#pragma once
// The two files of a saved tree. The structure file holds one line per node in tree order,
// its depth given by leading tabs (a blank counts like a tab when reading) and the rest
// of the line the caption. The data file holds one line per node in the same order: a
// digit, the node's picture, followed by the node's key.
#include <QList>
#include <QString>
#include <QStringList>

struct StructureLine
{
    int depth = 0;
    QString caption;
};

// Reads structure lines. Empty lines hold no node and are skipped; a depth deeper than
// one below the previous node is taken as one below it, as a tree cannot skip a level.
QList<StructureLine> readStructureLines(const QStringList &lines);
// Writes the lines so that they read back as the same nodes: a caption the format cannot
// hold as it is (empty, starting with a blank or a tab, holding a line break) is written
// as the nearest one it can (no-break spaces for the leading blanks and for an empty
// caption, a blank for each line break).
QStringList writeStructureLines(const QList<StructureLine> &nodes);

// Empty when a node's caption, picture index and key can be saved and read back the same;
// otherwise the Danish message that says why not.
QString nodeError(const QString &caption, const QString &key, int index);

struct DataLine
{
    bool ok = false; // starts with a digit
    int image = 0;   // the first digit only
    QString key;     // everything after it
};
DataLine readDataLine(const QString &line);

// The key a page path stands for: its file name without folder and extension
// ("C:\x\Stifinder.html", "file:///x/Stifinder.html" and "Stifinder.html" give "Stifinder").
QString keyOfPath(const QString &path);

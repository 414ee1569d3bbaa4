#pragma once
// The file types the text search offers in its filter box, kept in Filtertyper.txt as
// triples of lines (text, mask, "1" or "0"), and the filter index kept as the fourth
// line of Findoptions.txt.
#include <QList>
#include <QString>
#include <QStringList>

struct FilType
{
    QString text;
    QString mask;
    bool selected = true;
    bool operator==(const FilType &) const = default;
};

QList<FilType> defaultFileTypes();

// Only a third line of exactly "1" is ticked; an incomplete triple at the end is ignored.
QList<FilType> fileTypesFromLines(const QStringList &lines);
QStringList fileTypesToLines(const QList<FilType> &types);

// Reads the list; false when the file does not exist.
bool loadFileTypes(const QString &path, QList<FilType> &types);
bool saveFileTypes(const QString &path, const QList<FilType> &types);

// A typed file type as a mask: "*.*" stays; otherwise everything up to and including
// the last "." goes and "*." comes in front (txt, .txt and a.b.txt all give *.txt).
QString normaliseType(const QString &input);

// The filter box's entries: "text (mask)" for each ticked type.
QStringList filterEntries(const QList<FilType> &types);

// The index among the ticked types of the first ticked type with this mask (ignoring
// case); -1 when no ticked type has it.
int tickedIndex(const QList<FilType> &types, const QString &mask);

// The mask of the filter box's entry; empty when the index names no ticked type.
QString maskForFilter(const QList<FilType> &types, int filterIndex);

// The filter index of Findoptions.txt: its fourth line, when the four lines up to it
// are numbers; otherwise 0.
int filterIndexFromFindOptions(const QStringList &lines);
// Findoptions.txt with the filter index as its fourth line; other lines kept, missing
// ones written as 0.
QStringList medFilterIndex(QStringList lines, int filterIndex);

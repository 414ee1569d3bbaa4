#pragma once
// Small helpers the engine and the windows share: path pieces, drive facts, size texts.
#include <QString>

// Last component of a path: "C:\" -> "C:", "C:\Data\" -> "", "C:\Data\Bilag" -> "Bilag".
QString getLastDirectory(const QString &aDirectory);

// The name after the last "\" of a path the engine built itself, exactly as it stands
// (an entry named with a trailing space keeps it).
inline QString nameInPath(const QString &path) { return path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1); }

// The path with "\" appended unless it already ends with a separator.
QString MedSkilletegn(const QString &path);

// Drive code of a root such as "C:\": 1 removable, 2 fixed, 3 CD-ROM, 4 RAM disk,
// 5 remote, 0 anything else.
int getDrevType(const QString &root);

// The volume label of a drive letter; empty when none or unreadable.
QString getVolumeNavn(const QString &letter);

// Byte counts in the user's locale.
QString SizeTekst(qint64 bytes); // "1,50 KB (1.536 bytes)"
QString SizeKort(qint64 bytes);  // "1,50 KB"
QString SizeCifre(qint64 bytes); // by number of digits: "0,98 KB" for 1000

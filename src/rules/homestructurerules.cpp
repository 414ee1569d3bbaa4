/*
 * Converts between slot folders and their captions, checks and reads slot files given as lines,
 * and turns side-list paths into the existing folders of a structure.
 */
#include "homestructurerules.h"

#include "platform/files.h"
#include "platform/winpath.h"

QString slotCaption(const QString &folder)
{
    QString out;
    out.reserve(folder.size() + 8);
    for (const QChar c : folder) {
        out.append(c);
        if (c == QLatin1Char('\\'))
            out.append(QLatin1Char(' '));
    }
    return out;
}

QString slotFolder(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        out.append(caption.at(i));
        // The character after each backslash is dropped whatever it is, so only captions made by
        // slotCaption come back exact.
        if (caption.at(i) == QLatin1Char('\\'))
            ++i; // the blank put in after it
    }
    return out;
}

bool slotFileSound(const QStringList &lines)
{
    if (lines.size() < 6)
        return false;
    for (const QString &line : lines) {
        for (const QChar c : line) {
            // Every line is checked, including the structure lines after the first six.
            if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::ReplacementCharacter)
                return false;
        }
    }
    const QString kind = lines.at(2).trimmed();
    const QString linjer = lines.at(4).trimmed();
    return kind.size() == 1 && kind.at(0) >= QLatin1Char('0') && kind.at(0) <= QLatin1Char('3')
           && (linjer == QLatin1String("0") || linjer == QLatin1String("1"));
}

QStringList slotStructure(const QStringList &lines)
{
    // Blank lines are dropped so they do not become empty structure entries.
    QStringList out = lines.mid(6);
    out.removeAll(QString());
    return out;
}

QStringList structureFolders(const QStringList &paths, StructureSource source, bool skipDuplicates)
{
    QStringList out;
    for (const QString &path : paths) {
        // FileFolder and ParentFolder are treated alike here: both take winpath::parent of the
        // entry.
        const QString folder = source == StructureSource::Folder ? path : winpath::parent(path);
        if (folder.isEmpty() || !platform::folderExists(folder))
            continue;
        if (skipDuplicates && out.contains(folder, Qt::CaseInsensitive))
            continue;
        out.append(folder);
    }
    return out;
}

/*
 * Turns the window state into six text lines and back: winStateLines writes them in a fixed order,
 * and parseWinState reads the same order onto a copy of the current state, so a change to one
 * function must be matched in the other.
 */
#include "winstatefile.h"

#include "platform/textfile.h"

QStringList winStateLines(const WinState &state)
{
    // Paths keep every character they have, a line break too, as line escapes.
    return {platform::escapeLineValue(state.DirMappe),
            platform::escapeLineValue(state.FilMappe),
            QString::number(state.LastStrukturNo),
            platform::escapeLineValue(state.LastStruktur),
            state.treeLines ? QStringLiteral("1") : QStringLiteral("0"),
            platform::escapeLineValue(state.Filnavn)};
}

WinState parseWinState(const QStringList &lines, const WinState &current)
{
    // Starting from a copy of current is what lets a missing or refused line keep the value
    // already in use.
    WinState s = current;
    const auto has = [&](int i) { return i < lines.size(); };
    if (has(0))
        s.DirMappe = platform::unescapeLineValue(lines[0]);
    if (has(1))
        s.FilMappe = platform::unescapeLineValue(lines[1]);
    if (has(2)) {
        bool ok = false;
        const int no = lines[2].trimmed().toInt(&ok);
        // The text is trimmed first, so " 2 " gives 2, while "7", "-1" or "x" give 0.
        s.LastStrukturNo = (ok && no >= 0 && no <= 3) ? no : 0;
    }
    if (has(3)) {
        const QString path = platform::unescapeLineValue(lines[3]);
        // The name is the part after the last backslash, so "C:\Data\LastStruktur.txt" passes; a
        // path without a colon is refused.
        const QString name = path.section(QLatin1Char('\\'), -1);
        if (name.compare(QLatin1String("LastStruktur.txt"), Qt::CaseInsensitive) == 0
            && path.contains(QLatin1Char(':')))
            s.LastStruktur = path;
    }
    if (has(4)) {
        const QString v = lines[4].trimmed();
        if (v == QLatin1String("1"))
            s.treeLines = true;
        else if (v == QLatin1String("0"))
            s.treeLines = false;
    }
    if (has(5))
        s.Filnavn = platform::unescapeLineValue(lines[5]);
    return s;
}

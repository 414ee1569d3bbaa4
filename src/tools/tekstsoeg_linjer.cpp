// The wrapped line that holds a match.
#include "tekstsoeg.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

// --- LinjeFinder -----------------------------------------------------------------------

namespace {
// Characters below this code point have their advance cached in m_bredder, one slot each. Any
// character at or above it sends the paragraph to the full text layout.
constexpr char16_t MaaltGraense = 0x250;
// A paragraph longer than this is laid out only around the position: a minified script
// of one long line must not be laid out whole for every match.
constexpr qsizetype MaxAfsnit = 20000;
// The window around the position when a paragraph passes MaxAfsnit: it starts about half of this
// before the position, and the text is cut to this many characters from the window's start.
constexpr qsizetype Vindue = 2000;
} // namespace

// Every cache slot starts at -1, meaning not yet measured; ombryd measures lazily.
LinjeFinder::LinjeFinder(const QFont &font, qreal bredde) : m_font(font), m_bredde(bredde), m_bredder(MaaltGraense, -1)
{
}

bool LinjeFinder::ombryd(QStringView afsnit, qsizetype rel, qsizetype &start, qsizetype &slut)
{
    QFontMetricsF fm(m_font);
    // Measures a character with the font only the first time it is seen, so a long paragraph asks
    // the font once per distinct character.
    auto bredde = [&](QChar c) -> qreal {
        qreal &w = m_bredder[c.unicode()];
        if (w < 0)
            w = fm.horizontalAdvance(c);
        return w;
    };
    const qsizetype n = afsnit.size();
    qsizetype linjeStart = 0;
    while (linjeStart < n) {
        qreal brugt = 0;
        qsizetype efterMellemrum = -1; // where the line may end, after a run of spaces
        qsizetype i = linjeStart;
        qsizetype linjeSlut = n;
        while (i < n) {
            const QChar c = afsnit[i];
            if (c.unicode() >= MaaltGraense || c == u'\t')
                return false;
            const qreal w = bredde(c);
            // Spaces are always added and never end a line, so spaces at a line's end hang past
            // the width.
            if (c == u' ') {
                brugt += w;
                efterMellemrum = ++i;
                continue;
            }
            // A character that would overflow ends the line, unless it is the line's first. With
            // width 400 and characters 10 wide, 40 fit exactly and the 41st breaks. The line then
            // ends after the last run of spaces if there was one in it, else the word is cut at i.
            if (brugt + w > m_bredde && i > linjeStart) {
                linjeSlut = efterMellemrum > linjeStart ? efterMellemrum : i;
                break;
            }
            brugt += w;
            ++i;
        }
        // The line holding rel is returned; the last line also takes a rel at the paragraph's very
        // end.
        if (rel < linjeSlut || linjeSlut == n) {
            start = linjeStart;
            slut = linjeSlut;
            return true;
        }
        linjeStart = linjeSlut;
    }
    // Reached only for an empty paragraph, whose line is empty.
    start = slut = n;
    return true;
}

QString LinjeFinder::linje(const QString &text, qsizetype pos)
{
    pos = std::clamp<qsizetype>(pos, 0, text.size());
    qsizetype start = pos == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), pos - 1) + 1;
    qsizetype slut = text.indexOf(QLatin1Char('\n'), pos);
    if (slut < 0)
        slut = text.size();
    // Example: a paragraph from 0 to 30000 with pos 15000 gives fra 14000. If the first space
    // after it is at 14005, start is 14006 and slut 16006, so the window begins at a word. A space
    // at or after pos is ignored.
    if (slut - start > MaxAfsnit) {
        const qsizetype fra = std::max(start, pos - Vindue / 2);
        const qsizetype mellemrum = text.indexOf(QLatin1Char(' '), fra);
        start = fra == start || mellemrum < 0 || mellemrum >= pos ? fra : mellemrum + 1;
        slut = std::min(slut, start + Vindue);
    }
    const QStringView afsnit = QStringView(text).sliced(start, slut - start);
    // Trailing whitespace, including the hanging spaces of a wrapped line, is cut off.
    auto trimmet = [](QStringView v) {
        while (!v.isEmpty() && v.back().isSpace())
            v.chop(1);
        return v.toString();
    };
    const qsizetype rel = pos - start;
    qsizetype fra = 0, til = 0;
    if (ombryd(afsnit, rel, fra, til))
        return trimmet(afsnit.sliced(fra, til - fra));

    // The full layout is kept with its paragraph text, so further matches in the same paragraph
    // reuse its lines.
    if (m_linjer.empty() || afsnit != m_sidsteAfsnit) {
        m_linjer.clear();
        m_sidsteAfsnit = afsnit.toString();
        QTextLayout layout(m_sidsteAfsnit, m_font);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(m_bredde);
            m_linjer.emplace_back(l.textStart(), l.textLength());
        }
        layout.endLayout();
    }
    for (const auto &[ls, ll] : m_linjer)
        if (rel < ls + ll)
            return trimmet(afsnit.sliced(ls, ll));
    // A rel at or past the end of the last line gets the last line.
    return m_linjer.empty() ? QString() : trimmet(afsnit.sliced(m_linjer.back().first, m_linjer.back().second));
}


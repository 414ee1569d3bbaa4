// The wrapped line that holds a match.
#include "textsearch.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>

// --- LineFinder -----------------------------------------------------------------------

namespace {
// Characters below this code point get a cached width in m_widths; wrap gives up on any character
// at or above it, and on a tab.
constexpr char16_t MeasuredLimit = 0x250;
// A paragraph longer than this is laid out only around the position: a minified script
// of one long line must not be laid out whole for every match.
constexpr qsizetype MaxParagraph = 20000;
// The stretch laid out around the position in an overlong paragraph, starting about half of it
// before the position.
constexpr qsizetype WindowSize = 2000;
} // namespace

// m_widths holds one width per character below MeasuredLimit, -1 until the character is first
// measured.
LineFinder::LineFinder(const QFont &font, qreal bredde) : m_font(font), m_width(bredde), m_widths(MeasuredLimit, -1) {}

// A greedy wrap that sums cached widths from fraLinje. A line breaks before the character that
// would overflow, after the last run of spaces when there is one. Spaces never cause a break, and
// each line takes at least one character. E.g. width 10, "ab cd", widths 4: the break falls after
// the space at 3. It returns false so the caller falls back to QTextLayout.
bool LineFinder::wrap(QStringView afsnit, qsizetype rel, qsizetype fraLinje, qsizetype &start, qsizetype &slut)
{
    QFontMetricsF fm(m_font);
    auto bredde = [&](QChar c) -> qreal {
        qreal &w = m_widths[c.unicode()];
        if (w < 0)
            w = fm.horizontalAdvance(c);
        return w;
    };
    const qsizetype n = afsnit.size();
    qsizetype linjeStart = fraLinje;
    while (linjeStart < n) {
        qreal brugt = 0;
        qsizetype efterMellemrum = -1; // where the line may end, after a run of spaces
        qsizetype i = linjeStart;
        qsizetype linjeSlut = n;
        while (i < n) {
            const QChar c = afsnit[i];
            if (c.unicode() >= MeasuredLimit || c == u'\t')
                return false;
            const qreal w = bredde(c);
            if (c == u' ') {
                brugt += w;
                efterMellemrum = ++i;
                continue;
            }
            if (brugt + w > m_width && i > linjeStart) {
                linjeSlut = efterMellemrum > linjeStart ? efterMellemrum : i;
                break;
            }
            brugt += w;
            ++i;
        }
        // The line found is the answer once it ends past rel, or when it is the paragraph's last
        // line.
        if (rel < linjeSlut || linjeSlut == n) {
            start = linjeStart;
            slut = linjeSlut;
            return true;
        }
        linjeStart = linjeSlut;
    }
    // Reached only when fraLinje is not before the paragraph's end, e.g. an empty paragraph: the
    // range is empty at the end.
    start = slut = n;
    return true;
}

void LineFinder::newParagraph() { m_simpleLine = -1; }

QString LineFinder::line(const QString &text, qsizetype pos)
{
    pos = std::clamp<qsizetype>(pos, 0, text.size());
    // Only as far as a long paragraph's window reaches is looked at for its ends.
    const qsizetype bagud = std::max<qsizetype>(0, pos - MaxParagraph - 1);
    // The newline is looked for at most MaxParagraph+1 characters before and after pos, so a
    // longer paragraph is cut at that distance.
    const qsizetype nl = QStringView(text).sliced(bagud, pos - bagud).lastIndexOf(QLatin1Char('\n'));
    const qsizetype fra = nl >= 0 ? bagud + nl + 1 : bagud;
    const qsizetype frem = std::min<qsizetype>(text.size(), pos + MaxParagraph + 1);
    qsizetype slut = QStringView(text).sliced(pos, frem - pos).indexOf(QLatin1Char('\n'));
    slut = slut < 0 ? frem : pos + slut;
    // A new paragraph drops the previous wrap start, which belonged to other text.
    newParagraph();
    return lineInParagraph(QStringView(text).sliced(fra, slut - fra), pos - fra);
}

QString LineFinder::lineInParagraph(QStringView afsnit, qsizetype rel)
{
    rel = std::clamp<qsizetype>(rel, 0, afsnit.size());
    if (afsnit.size() > MaxParagraph) {
        const qsizetype fra = std::max<qsizetype>(0, rel - WindowSize / 2);
        // The window starts just after the first space in the half before rel, so the shown line
        // begins at a word boundary.
        const qsizetype mellemrum = fra > 0 ? afsnit.sliced(fra, rel - fra).indexOf(QLatin1Char(' ')) : -1;
        const qsizetype start = mellemrum < 0 ? fra : fra + mellemrum + 1;
        afsnit = afsnit.sliced(start, std::min(afsnit.size(), start + WindowSize) - start);
        rel -= start;
        newParagraph();
    }
    auto trimmet = [](QStringView v) {
        while (!v.isEmpty() && v.back().isSpace())
            v.chop(1);
        return v.toString();
    };
    qsizetype fra = 0, til = 0;
    // Matches come in order, so the wrap goes on from the line of the previous match.
    const qsizetype fraLinje = m_simpleLine >= 0 && m_simpleLine <= rel ? m_simpleLine : 0;
    if (wrap(afsnit, rel, fraLinje, fra, til)) {
        m_simpleLine = fra;
        return trimmet(afsnit.sliced(fra, til - fra));
    }
    m_simpleLine = -1;

    // The full layout is cached per paragraph text, so further matches in the same paragraph reuse
    // its lines.
    if (m_lines.empty() || afsnit != m_lastParagraph) {
        m_lines.clear();
        m_lastParagraph = afsnit.toString();
        QTextLayout layout(m_lastParagraph, m_font);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(m_width);
            m_lines.emplace_back(l.textStart(), l.textLength());
        }
        layout.endLayout();
    }
    for (const auto &[ls, ll] : m_lines)
        if (rel < ls + ll)
            return trimmet(afsnit.sliced(ls, ll));
    // A position at the very end lies past every line and gets the last one; a paragraph with no
    // lines gives an empty string.
    return m_lines.empty() ? QString() : trimmet(afsnit.sliced(m_lines.back().first, m_lines.back().second));
}

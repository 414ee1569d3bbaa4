#include "tekstsoeg.h"

#include "dokumenttekst.h"
#include "rtftekst.h"

#include "platform/dokumentfil.h"
#include "platform/files.h"
#include "platform/textfile.h"
#include "platform/winpath.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <cstring>
#include <functional>

bool ordTegn(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// --- TekstFinder -----------------------------------------------------------------------

namespace {

// The word's bytes in Windows-1252; empty when a character has none there.
QByteArray tilWindows1252(const QString &s)
{
    static const QString hoeje = platform::fromWindows1252(QByteArray::fromHex("808182838485868788898a8b8c8d8e8f"
                                                                                 "909192939495969798999a9b9c9d9e9f"));
    QByteArray out;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        const qsizetype i = hoeje.indexOf(c);
        if (i < 0)
            return {};
        out.append(char(0x80 + i));
    }
    return out;
}

} // namespace

TekstFinder::TekstFinder(const QString &ord, SoegOptioner optioner)
    : m_ord(ord), m_opt(optioner),
      m_matcher(ord, optioner.forskelStoreSmaa ? Qt::CaseSensitive : Qt::CaseInsensitive)
{
    m_ordStart = !ord.isEmpty() && ordTegn(ord.front());
    m_ordSlut = !ord.isEmpty() && ordTegn(ord.back());
    bool ascii = !ord.isEmpty();
    for (QChar c : ord)
        ascii = ascii && c.unicode() < 0x80;
    if (!ascii && optioner.forskelStoreSmaa && !ord.isEmpty()) {
        m_utf8 = ord.toUtf8();
        m_cp1252 = tilWindows1252(ord);
    }
    if (ascii) {
        m_ascii = optioner.forskelStoreSmaa ? ord.toLatin1() : ord.toLatin1().toLower();
        m_kelvinEllerLangtS = !optioner.forskelStoreSmaa && (m_ascii.contains('k') || m_ascii.contains('s'));
    }
}

QByteArray TekstFinder::windows1252() const { return tilWindows1252(m_ord); }

bool TekstFinder::helOrdVed(QStringView text, qsizetype pos) const
{
    if (!m_opt.heleOrd)
        return true;
    if (m_ordStart && pos > 0 && ordTegn(text[pos - 1]))
        return false;
    const qsizetype slut = pos + m_ord.size();
    return !(m_ordSlut && slut < text.size() && ordTegn(text[slut]));
}

qsizetype TekstFinder::find(QStringView text, qsizetype fra) const
{
    if (m_ord.isEmpty())
        return -1;
    for (;;) {
        const qsizetype p = m_matcher.indexIn(text, fra);
        if (p < 0 || helOrdVed(text, p))
            return p;
        fra = p + 1;
    }
}

QList<qsizetype> TekstFinder::alle(QStringView text) const
{
    QList<qsizetype> out;
    for (qsizetype p = find(text, 0); p >= 0; p = find(text, p + m_ord.size()))
        out.append(p);
    return out;
}

namespace {

inline unsigned char lille(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

bool indeholderUdenStoreSmaa(const QByteArray &raw, const QByteArray &ord)
{
    const auto *b = reinterpret_cast<const unsigned char *>(raw.constData());
    const auto *o = reinterpret_cast<const unsigned char *>(ord.constData());
    const std::boyer_moore_horspool_searcher soeger(
        o, o + ord.size(), [](unsigned char c) { return std::hash<unsigned char>()(lille(c)); },
        [](unsigned char x, unsigned char y) { return lille(x) == lille(y); });
    return std::search(b, b + raw.size(), soeger) != b + raw.size();
}

bool indeholder(const QByteArray &raw, const char *s, size_t n)
{
    return ::memmem(raw.constData(), size_t(raw.size()), s, n) != nullptr;
}

} // namespace

bool TekstFinder::kanIndeholde(const QByteArray &raw) const
{
    // An ASCII character is one byte of its own in UTF-8 and in Windows-1252 alike, so
    // an ASCII word that is missing from the bytes is missing from the text.
    if (!m_utf8.isEmpty())
        return indeholder(raw, m_utf8.constData(), size_t(m_utf8.size()))
               || (!m_cp1252.isEmpty() && indeholder(raw, m_cp1252.constData(), size_t(m_cp1252.size())));
    if (m_ascii.isEmpty())
        return true;
    if (m_opt.forskelStoreSmaa)
        return indeholder(raw, m_ascii.constData(), size_t(m_ascii.size()));
    if (indeholderUdenStoreSmaa(raw, m_ascii))
        return true;
    return m_kelvinEllerLangtS && (indeholder(raw, "\xE2\x84\xAA", 3) || indeholder(raw, "\xC5\xBF", 2));
}

// --- Masks -----------------------------------------------------------------------------

bool maskePasser(const QString &maske, const QString &navn)
{
    if (maske == QLatin1String("*.*") || maske == QLatin1String("*"))
        return true;
    qsizetype m = 0, n = 0, stjerne = -1, efterStjerne = 0;
    while (n < navn.size()) {
        if (m < maske.size() && maske[m] == u'*') {
            stjerne = m++;
            efterStjerne = n;
        } else if (m < maske.size() &&
                   (maske[m] == u'?' || maske[m].toCaseFolded() == navn[n].toCaseFolded())) {
            ++m;
            ++n;
        } else if (stjerne >= 0) {
            m = stjerne + 1;
            n = ++efterStjerne;
        } else {
            return false;
        }
    }
    while (m < maske.size() && maske[m] == u'*')
        ++m;
    return m == maske.size();
}

// --- LinjeFinder -----------------------------------------------------------------------

namespace {
constexpr char16_t MaaltGraense = 0x250;
// A paragraph longer than this is laid out only around the position: a minified script
// of one long line must not be laid out whole for every match.
constexpr qsizetype MaxAfsnit = 20000;
constexpr qsizetype Vindue = 2000;
} // namespace

LinjeFinder::LinjeFinder(const QFont &font, qreal bredde) : m_font(font), m_bredde(bredde), m_bredder(MaaltGraense, -1)
{
}

bool LinjeFinder::ombryd(QStringView afsnit, qsizetype rel, qsizetype &start, qsizetype &slut)
{
    QFontMetricsF fm(m_font);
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
            if (c == u' ') {
                brugt += w;
                efterMellemrum = ++i;
                continue;
            }
            if (brugt + w > m_bredde && i > linjeStart) {
                linjeSlut = efterMellemrum > linjeStart ? efterMellemrum : i;
                break;
            }
            brugt += w;
            ++i;
        }
        if (rel < linjeSlut || linjeSlut == n) {
            start = linjeStart;
            slut = linjeSlut;
            return true;
        }
        linjeStart = linjeSlut;
    }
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
    if (slut - start > MaxAfsnit) {
        const qsizetype fra = std::max(start, pos - Vindue / 2);
        const qsizetype mellemrum = text.indexOf(QLatin1Char(' '), fra);
        start = fra == start || mellemrum < 0 || mellemrum >= pos ? fra : mellemrum + 1;
        slut = std::min(slut, start + Vindue);
    }
    const QStringView afsnit = QStringView(text).sliced(start, slut - start);
    auto trimmet = [](QStringView v) {
        while (!v.isEmpty() && v.back().isSpace())
            v.chop(1);
        return v.toString();
    };
    const qsizetype rel = pos - start;
    qsizetype fra = 0, til = 0;
    if (ombryd(afsnit, rel, fra, til))
        return trimmet(afsnit.sliced(fra, til - fra));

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
    return m_linjer.empty() ? QString() : trimmet(afsnit.sliced(m_linjer.back().first, m_linjer.back().second));
}

// --- The folder search -----------------------------------------------------------------

namespace {

// UTF-16 units of UTF-8 bytes: one per character, two for those beyond the BMP.
qsizetype enheder(const unsigned char *p, const unsigned char *end, bool utf8)
{
    if (!utf8)
        return end - p;
    qsizetype n = 0;
    while (p < end) {
        // Plain ASCII eight bytes at a time.
        if (end - p >= 8) {
            quint64 v;
            std::memcpy(&v, p, 8);
            if (!(v & 0x8080808080808080ULL)) {
                n += 8;
                p += 8;
                continue;
            }
        }
        n += ((*p & 0xC0) != 0x80) + (*p >= 0xF0);
        ++p;
    }
    return n;
}

// The search of a document whose characters the word's bytes find directly: UTF-8 or
// Windows-1252 when case matters. Only the paragraphs holding a match are decoded.
// Returns false when interrupted.
bool soegIBytes(QByteArray &raw, TekstKodning kodning, const QString &sti, const TekstFinder &finder,
                LinjeFinder &linjer, const std::function<void(const Fund &)> &fundet,
                const std::function<bool()> &afbryd, int &antalFund)
{
    const bool utf8 = kodning != TekstKodning::Windows1252;
    const QByteArray ord = utf8 ? finder.utf8() : finder.windows1252();
    if (ord.isEmpty())
        return true;
    enkeltLinjeskift(raw);
    const auto *const start = reinterpret_cast<const unsigned char *>(raw.constData()) +
                              (kodning == TekstKodning::Utf8Bom ? 3 : 0);
    const auto *const end = reinterpret_cast<const unsigned char *>(raw.constData()) + raw.size();
    const unsigned char *talt = start; // units counted up to here
    qsizetype position = 0;
    const unsigned char *afsnitStart = nullptr;
    QString afsnit;
    qsizetype antal = 0;
    for (const unsigned char *p = start; p < end;) {
        const auto *m = static_cast<const unsigned char *>(::memmem(p, size_t(end - p), ord.constData(), size_t(ord.size())));
        if (!m)
            break;
        position += enheder(talt, m, utf8);
        talt = m;
        // The paragraph around the match, decoded once for all its matches.
        const unsigned char *as = m;
        while (as > start && as[-1] != '\n')
            --as;
        if (as != afsnitStart) {
            const auto *ae = static_cast<const unsigned char *>(std::memchr(m, '\n', size_t(end - m)));
            const QByteArrayView bytes(as, (ae ? ae : end) - as);
            afsnit = utf8 ? QString::fromUtf8(bytes) : platform::fromWindows1252(bytes.toByteArray());
            afsnitStart = as;
        }
        const qsizetype rel = enheder(as, m, utf8);
        if (!finder.helOrdVed(afsnit, rel)) {
            p = m + 1;
            continue;
        }
        fundet(Fund{sti, position, linjer.linje(afsnit, rel)});
        ++antalFund;
        if (++antal % 500 == 0 && afbryd && afbryd())
            return false;
        p = m + ord.size();
    }
    return true;
}

} // namespace

SoegResultat soegIMappe(const QString &mappe, const QString &maske, const TekstFinder &finder, LinjeFinder &linjer,
                        const std::function<void(const Fund &)> &fundet, const std::function<bool()> &afbryd,
                        qint64 maxStoerrelse)
{
    SoegResultat r;
    QList<platform::EntryInfo> entries;
    if (finder.ord().isEmpty() || !platform::listFolder(mappe, entries))
        return r;
    // The order in which Windows lists a folder: names compared after folding to upper case.
    std::stable_sort(entries.begin(), entries.end(), [](const platform::EntryInfo &a, const platform::EntryInfo &b) {
        return a.name.toUpper() < b.name.toUpper();
    });
    QByteArray raw;
    for (const platform::EntryInfo &e : std::as_const(entries)) {
        if (afbryd && afbryd()) {
            r.afbrudt = true;
            return r;
        }
        if (e.kind == platform::EntryKind::Folder || !maskePasser(maske, e.name))
            continue;
        const QString sti = winpath::join(mappe, e.name);
        if (e.kind == platform::EntryKind::Special) {
            r.ikkeLaesbare.append(sti);
            continue;
        }
        switch (platform::laesDokument(sti, raw, maxStoerrelse)) {
        case platform::DokumentLaesning::Ok: break;
        case platform::DokumentLaesning::ForStor: r.forStore.append(sti); continue;
        case platform::DokumentLaesning::IkkeLaesbar: r.ikkeLaesbare.append(sti); continue;
        }
        ++r.dokumenter;
        const bool utf16 = raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF");
        if (!utf16 && !erRtf(raw) && !finder.kanIndeholde(raw))
            continue;
        if (const TekstKodning k = kodningAf(raw); finder.optioner().forskelStoreSmaa &&
            (k == TekstKodning::Utf8 || k == TekstKodning::Utf8Bom || k == TekstKodning::Windows1252)) {
            if (!soegIBytes(raw, k, sti, finder, linjer, fundet, afbryd, r.fund)) {
                r.afbrudt = true;
                return r;
            }
            continue;
        }
        const QString text = dokumentTekst(std::move(raw));
        qsizetype antal = 0;
        for (qsizetype p = finder.find(text, 0); p >= 0; p = finder.find(text, p + finder.ord().size())) {
            fundet(Fund{sti, p, linjer.linje(text, p)});
            ++r.fund;
            if (++antal % 500 == 0 && afbryd && afbryd()) {
                r.afbrudt = true;
                return r;
            }
        }
    }
    return r;
}

/*
 * Finds a word in the documents of one folder and reports each match together with the display
 * line it falls on. TekstFinder holds the word and the options: a QStringMatcher for decoded text,
 * whole-word checks, and byte forms of the word that let kanIndeholde rule a file out before
 * decoding it. soegIMappe lists the folder, filters names with maskePasser and reads each
 * document. When case matters, plain byte text goes through soegIBytes, which searches the bytes
 * directly; other documents are decoded by dokumentTekst and searched as text. LinjeFinder cuts
 * out the wrapped line around each match, caching character widths and its last layout.
 */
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

// Letters, digits and underscore make up a word for the whole-word option.
bool ordTegn(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// --- TekstFinder -----------------------------------------------------------------------

namespace {

// The word's bytes in Windows-1252; empty when a character has none there.
QByteArray tilWindows1252(const QString &s)
{
    // The characters that Windows-1252 gives to bytes 0x80 to 0x9F, in byte order, so a
    // character's index plus 0x80 is its byte.
    static const QString hoeje = platform::fromWindows1252(QByteArray::fromHex("808182838485868788898a8b8c8d8e8f"
                                                                                 "909192939495969798999a9b9c9d9e9f"));
    QByteArray out;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        // Below 0x80, and from 0xA0 to 0xFF, the code point is the byte itself.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        const qsizetype i = hoeje.indexOf(c);
        // One character without a byte makes the whole word unfindable in Windows-1252, and the
        // empty result says so.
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
    // Whole-word limits are checked only at ends that are word characters. For the word "-x", a
    // letter just before the match does not reject it.
    m_ordStart = !ord.isEmpty() && ordTegn(ord.front());
    m_ordSlut = !ord.isEmpty() && ordTegn(ord.back());
    bool ascii = !ord.isEmpty();
    for (QChar c : ord)
        ascii = ascii && c.unicode() < 0x80;
    // Byte forms of a non-ASCII word are kept only when case matters, because only then does an
    // exact byte match stand for a text match.
    if (!ascii && optioner.forskelStoreSmaa && !ord.isEmpty()) {
        m_utf8 = ord.toUtf8();
        m_cp1252 = tilWindows1252(ord);
    }
    if (ascii) {
        // Without case the ASCII word is lower-cased, to compare against the lower-cased bytes
        // from smaaAscii.
        m_ascii = optioner.forskelStoreSmaa ? ord.toLatin1() : ord.toLatin1().toLower();
        // Case-insensitive matching can fold some non-ASCII characters onto k or s. Words holding
        // those letters therefore get a further byte check in kanIndeholde.
        m_kelvinEllerLangtS = !optioner.forskelStoreSmaa && (m_ascii.contains('k') || m_ascii.contains('s'));
    }
}

QByteArray TekstFinder::windows1252() const { return tilWindows1252(m_ord); }

bool TekstFinder::helOrdVed(QStringView text, qsizetype pos) const
{
    // For "cat" in "concat" at 3, the 'n' before the match rejects it. At the end, a word
    // character right after the match rejects it the same way.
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
        // A candidate rejected as part of a longer word is passed over by one position, so a match
        // that overlaps it can still be found.
        const qsizetype p = m_matcher.indexIn(text, fra);
        if (p < 0 || helOrdVed(text, p))
            return p;
        fra = p + 1;
    }
}

QList<qsizetype> TekstFinder::alle(QStringView text) const
{
    QList<qsizetype> out;
    // Matches do not overlap, because each search starts after the previous match: "aa" in "aaaa"
    // gives 0 and 2.
    for (qsizetype p = find(text, 0); p >= 0; p = find(text, p + m_ord.size()))
        out.append(p);
    return out;
}

namespace {

inline unsigned char lille(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// ASCII letters lower-cased eight bytes at a time; other bytes kept.
void smaaAscii(const QByteArray &raw, QByteArray &ud)
{
    ud.resize(raw.size());
    const char *p = raw.constData();
    char *w = ud.data();
    const qsizetype n = raw.size();
    qsizetype i = 0;
    // Each byte is cut to seven bits first, so no addition carries into the next byte; 0x7F plus
    // 0x3F is at most 0xBE.
    constexpr quint64 h = 0x8080808080808080ULL;
    constexpr quint64 en = 0x0101010101010101ULL;
    for (; i + 8 <= n; i += 8) {
        quint64 v;
        std::memcpy(&v, p + i, 8);
        const quint64 syv = v & ~h;
        const quint64 overZ = syv + en * (0x7F - 'Z'); // high bit: above 'Z'
        const quint64 fraA = syv + en * (0x80 - 'A');  // high bit: 'A' or above
        // A byte is upper case when it reached 'A', did not pass 'Z' and had no high bit of its
        // own. For 'A' (0x41), overZ is 0x66 and fraA is 0x80; the kept high bit, shifted right by
        // two, adds 0x20 and gives 'a'.
        const quint64 stor = fraA & ~overZ & ~v & h;
        v |= stor >> 2;
        std::memcpy(w + i, &v, 8);
    }
    // The last seven or fewer bytes go one at a time.
    for (; i < n; ++i)
        w[i] = char(lille(static_cast<unsigned char>(p[i])));
}

bool indeholderUdenStoreSmaa(const QByteArray &raw, const QByteArray &ord)
{
    // Each thread keeps its own buffer and reuses it from file to file.
    thread_local QByteArray smaa;
    smaaAscii(raw, smaa);
    return ::memmem(smaa.constData(), size_t(smaa.size()), ord.constData(), size_t(ord.size())) != nullptr;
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
    // There is no byte form to look for when the word is empty or is non-ASCII without case, so
    // the file cannot be ruled out.
    if (m_ascii.isEmpty())
        return true;
    if (m_opt.forskelStoreSmaa)
        return indeholder(raw, m_ascii.constData(), size_t(m_ascii.size()));
    if (indeholderUdenStoreSmaa(raw, m_ascii))
        return true;
    // These byte sequences are looked for as they stand, because lower-casing ASCII bytes does not
    // reach them.
    return m_kelvinEllerLangtS && (indeholder(raw, "\xE2\x84\xAA", 3) || indeholder(raw, "\xC5\xBF", 2));
}

// --- Masks -----------------------------------------------------------------------------

bool maskePasser(const QString &maske, const QString &navn)
{
    // Both of these match any name, even one without a dot.
    if (maske == QLatin1String("*.*") || maske == QLatin1String("*"))
        return true;
    // Matching keeps one backtrack point. On a mismatch after a '*', the star takes one more
    // character of the name and matching resumes after it. For "a*c" and "abbc", 'c' fails against
    // both 'b's and then matches the last character. Letters compare case-folded, and '?' takes
    // any one character.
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
    // Trailing stars match an empty rest, so "a*" fits "a".
    while (m < maske.size() && maske[m] == u'*')
        ++m;
    return m == maske.size();
}

// --- LinjeFinder -----------------------------------------------------------------------

namespace {
// Characters below this are measured one by one and their widths cached. A character at or above
// it, or a tab, sends the paragraph to QTextLayout.
constexpr char16_t MaaltGraense = 0x250;
// A paragraph longer than this is laid out only around the position: a minified script
// of one long line must not be laid out whole for every match.
constexpr qsizetype MaxAfsnit = 20000;
// Length of the window laid out around a match in a longer paragraph.
constexpr qsizetype Vindue = 2000;
} // namespace

// -1 marks a width not yet measured.
LinjeFinder::LinjeFinder(const QFont &font, qreal bredde) : m_font(font), m_bredde(bredde), m_bredder(MaaltGraense, -1)
{
}

// A greedy wrap used in place of QTextLayout when every character is below MaaltGraense and there
// is no tab; false means the caller must lay the paragraph out. The line holding rel is returned
// as [start, slut). A rel past the last line gets the last line.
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
            // Spaces never overflow a line: they hang at its end and mark where it may break.
            if (c == u' ') {
                brugt += w;
                efterMellemrum = ++i;
                continue;
            }
            // The first character of a line always stays, even when it is wider than the line, so
            // each line moves forward.
            if (brugt + w > m_bredde && i > linjeStart) {
                // Breaking after the last run of spaces keeps words whole. A line with no space is
                // cut at the character that does not fit.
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
    // Reached only with an empty paragraph.
    start = slut = n;
    return true;
}

QString LinjeFinder::linje(const QString &text, qsizetype pos)
{
    pos = std::clamp<qsizetype>(pos, 0, text.size());
    // The paragraph is the run between the line feeds around pos.
    qsizetype start = pos == 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), pos - 1) + 1;
    qsizetype slut = text.indexOf(QLatin1Char('\n'), pos);
    if (slut < 0)
        slut = text.size();
    // For pos 50000 in a paragraph of 100000 characters, fra is 49000. The start moves just past
    // the first space from there if that space lies before pos, and the window ends at most 2000
    // characters on.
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

    // The layout of the last paragraph is kept, so several matches in one paragraph lay it out
    // only once.
    if (m_linjer.empty() || afsnit != m_sidsteAfsnit) {
        m_linjer.clear();
        m_sidsteAfsnit = afsnit.toString();
        QTextLayout layout(m_sidsteAfsnit, m_font);
        QTextOption opt;
        // Words with no break chance are cut anywhere rather than run past m_bredde.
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
    // A rel past every line gets the last line.
    return m_linjer.empty() ? QString() : trimmet(afsnit.sliced(m_linjer.back().first, m_linjer.back().second));
}

// --- The folder search -----------------------------------------------------------------

namespace {

// Walks UTF-8 bytes once, counting UTF-16 units (two for a character beyond the BMP)
// and checking that the bytes are valid UTF-8 as it goes, the same check as kodningAf.
struct Utf8Teller
{
    // Next byte to count. frem moves it up to its argument.
    const unsigned char *p;
    const unsigned char *end;
    qsizetype enheder = 0;
    bool gyldig = true;
    bool enligCR = false; // a CR without an LF after it was met

    // A CR before an LF is no character of its own: CR LF is one line break.
    void frem(const unsigned char *til)
    {
        constexpr quint64 h = 0x8080808080808080ULL;
        constexpr quint64 en = 0x0101010101010101ULL;
        while (p < til && gyldig) {
            if (til - p >= 8) {
                quint64 v;
                std::memcpy(&v, p, 8);
                const quint64 cr = v ^ (en * '\r');
                // Eight bytes with no high bit and no CR are eight one-unit characters. The
                // zero-byte test on v XOR CRs may also fire for a byte that is not CR, which only
                // costs the byte-by-byte path.
                if (!(v & h) && !((cr - en) & ~cr & h)) {
                    p += 8;
                    enheder += 8;
                    continue;
                }
            }
            const unsigned char b = *p;
            if (b < 0x80) {
                if (b == '\r') {
                    // The CR of a CR LF pair is skipped without a count; the LF is counted on the
                    // next turn.
                    if (p + 1 < end && p[1] == '\n') {
                        ++p;
                        continue;
                    }
                    enligCR = true;
                }
                ++p;
                ++enheder;
                continue;
            }
            int n = 0;
            // lo and hi bound the second byte, which rules out overlong forms, UTF-16 surrogates
            // after 0xED and values past U+10FFFF after 0xF4. Lead bytes 0x80 to 0xC1 and above
            // 0xF4 are never valid.
            unsigned char lo = 0x80, hi = 0xBF;
            if (b >= 0xC2 && b <= 0xDF) {
                n = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                n = 2;
                lo = b == 0xE0 ? 0xA0 : 0x80;
                hi = b == 0xED ? 0x9F : 0xBF;
            } else if (b >= 0xF0 && b <= 0xF4) {
                n = 3;
                lo = b == 0xF0 ? 0x90 : 0x80;
                hi = b == 0xF4 ? 0x8F : 0xBF;
            } else {
                gyldig = false;
                return;
            }
            // A sequence cut off by the end of the data is invalid.
            if (end - p <= n || p[1] < lo || p[1] > hi) {
                gyldig = false;
                return;
            }
            for (int i = 2; i <= n; ++i)
                if ((p[i] & 0xC0) != 0x80) {
                    gyldig = false;
                    return;
                }
            p += n + 1;
            // A four-byte sequence lies beyond the BMP and takes two UTF-16 units.
            enheder += n == 3 ? 2 : 1;
        }
    }
};

// The search of a document whose characters the word's bytes find directly: UTF-8 or
// Windows-1252 when case matters. Only the paragraphs holding a match are decoded, and
// the bytes are walked once for positions and for the check that they are UTF-8. The
// rows of a document are handed on when it is known to be read as assumed; a file that
// turns out not to be UTF-8 is searched again as Windows-1252.
enum class ByteSoegning { Ok, Afbrudt, IkkeUtf8 };

ByteSoegning soegIBytes(QByteArray &raw, TekstKodning kodning, const QString &sti, const TekstFinder &finder,
                LinjeFinder &linjer, const std::function<void(const Fund &)> &fundet,
                const std::function<bool()> &afbryd, int &antalFund, bool normaliseret = false)
{
    // Utf8Bom is searched as UTF-8 too.
    const bool utf8 = kodning != TekstKodning::Windows1252;
    const QByteArray ord = utf8 ? finder.utf8() : finder.windows1252();
    // Either encoding of the word may be there: which one counts is known after the walk.
    if (ord.isEmpty() || !finder.kanIndeholde(raw))
        return ByteSoegning::Ok;
    // UTF-8 keeps its CR LF pairs (the walk counts them as one); Windows-1252 and a file
    // with a lone CR get single line breaks first.
    if (!utf8 || normaliseret)
        enkeltLinjeskift(raw);
    // Positions count from the text's first character, so the BOM is stepped over.
    const auto *const start = reinterpret_cast<const unsigned char *>(raw.constData()) +
                              (kodning == TekstKodning::Utf8Bom ? 3 : 0);
    const auto *const end = reinterpret_cast<const unsigned char *>(raw.constData()) + raw.size();
    Utf8Teller teller{start, end};
    const unsigned char *afsnitStart = nullptr;
    QString afsnit;
    QList<Fund> fund;
    qsizetype antal = 0;
    for (const unsigned char *p = start; p < end;) {
        const auto *m = static_cast<const unsigned char *>(::memmem(p, size_t(end - p), ord.constData(), size_t(ord.size())));
        if (!m)
            break;
        // In Windows-1252 one byte is one character, so the byte offset is already the position.
        qsizetype position = m - start;
        if (utf8) {
            // The file counter only moves forward, since matches come in ascending order, so the
            // bytes are walked once across all matches. An invalid sequence before the match ends
            // the search, and the check after the loop decides what follows.
            teller.frem(m);
            if (!teller.gyldig)
                break;
            position = teller.enheder;
        }
        // The paragraph around the match, decoded once for all its matches.
        const unsigned char *as = m;
        // Back to the byte after the last LF before the match.
        while (as > start && as[-1] != '\n')
            --as;
        if (as != afsnitStart) {
            const auto *ae = static_cast<const unsigned char *>(std::memchr(m, '\n', size_t(end - m)));
            if (!ae)
                ae = end;
            // A CR before the LF is not part of the paragraph's text.
            if (ae > as && ae[-1] == '\r')
                --ae;
            const QByteArrayView bytes(as, ae - as);
            afsnit = utf8 ? QString::fromUtf8(bytes) : platform::fromWindows1252(bytes.toByteArray());
            afsnitStart = as;
        }
        qsizetype relPos = 0;
        if (utf8) {
            // The match's offset in the paragraph, in UTF-16 units, counted with the same rules as
            // the whole file.
            Utf8Teller lokal{as, end};
            lokal.frem(m);
            relPos = lokal.enheder;
        } else {
            relPos = m - as;
        }
        if (!finder.helOrdVed(afsnit, relPos)) {
            // Rejected, so the search resumes one byte on and a match starting inside this one is
            // still tried.
            p = m + 1;
            continue;
        }
        fund.append(Fund{sti, position, linjer.linje(afsnit, relPos)});
        // The stop request is asked once every 500 matches.
        if (++antal % 500 == 0 && afbryd && afbryd())
            return ByteSoegning::Afbrudt;
        p = m + ord.size();
    }
    if (utf8) {
        teller.frem(end);
        // A lone CR was counted as a character of its own. The matches found so far are dropped
        // and the search runs again with normaliseret set.
        if (teller.gyldig && teller.enligCR)
            return soegIBytes(raw, kodning, sti, finder, linjer, fundet, afbryd, antalFund, true);
        if (!teller.gyldig) {
            // With a UTF-8 BOM there is no Windows-1252 retry; the caller decodes the document
            // instead.
            if (kodning == TekstKodning::Utf8Bom)
                return ByteSoegning::IkkeUtf8;
            // Not UTF-8 after all: the bytes as Windows-1252.
            return soegIBytes(raw, TekstKodning::Windows1252, sti, finder, linjer, fundet, afbryd, antalFund);
        }
    }
    // Matches are handed on only here, once the encoding has held for the whole file.
    for (const Fund &f : std::as_const(fund))
        fundet(f);
    antalFund += int(fund.size());
    return ByteSoegning::Ok;
}

} // namespace

SoegResultat soegIMappe(const QString &mappe, const QString &maske, const TekstFinder &finder, LinjeFinder &linjer,
                        const std::function<void(const Fund &)> &fundet, const std::function<bool()> &afbryd,
                        qint64 maxStoerrelse)
{
    SoegResultat r;
    QList<platform::EntryInfo> entries;
    // An empty word, or a folder that cannot be listed, gives an empty result.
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
        // Subfolders are not searched.
        if (e.kind == platform::EntryKind::Folder || !maskePasser(maske, e.name))
            continue;
        const QString sti = winpath::join(mappe, e.name);
        // Special entries are not read and are reported as unreadable.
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
        // The bytes can be searched directly only when they carry no UTF-16 BOM and are not RTF;
        // such documents are decoded whole.
        const bool bytetekst = !raw.startsWith("\xFF\xFE") && !raw.startsWith("\xFE\xFF") && !erRtf(raw);
        // When case matters the bytes are searched directly. Ok, even with no match, ends the
        // document, while IkkeUtf8 falls through to decoding it.
        if (bytetekst && finder.optioner().forskelStoreSmaa) {
            const TekstKodning k = raw.startsWith("\xEF\xBB\xBF") ? TekstKodning::Utf8Bom : TekstKodning::Utf8;
            const ByteSoegning b = soegIBytes(raw, k, sti, finder, linjer, fundet, afbryd, r.fund);
            if (b == ByteSoegning::Afbrudt) {
                r.afbrudt = true;
                return r;
            }
            if (b == ByteSoegning::Ok)
                continue;
        } else if (bytetekst && !finder.kanIndeholde(raw)) {
            continue;
        }
        // raw is moved into the decoder and read into again for the next document.
        const QString text = dokumentTekst(std::move(raw));
        qsizetype antal = 0;
        for (qsizetype p = finder.find(text, 0); p >= 0; p = finder.find(text, p + finder.ord().size())) {
            fundet(Fund{sti, p, linjer.linje(text, p)});
            ++r.fund;
            // As in soegIBytes, the stop request is asked every 500 matches, as well as once per
            // entry.
            if (++antal % 500 == 0 && afbryd && afbryd()) {
                r.afbrudt = true;
                return r;
            }
        }
    }
    return r;
}

// The search of the documents of one folder. Plain text is read as a stream, a block at a
// time, and searched line by line: a line is decoded only when its bytes may hold the
// word, and every line is decoded by itself (valid UTF-8 as UTF-8, else Windows-1252), so
// the work grows with the size of the file however long its lines and however many its
// matches, and a file of any size is searched with little memory.
#include "textsearch.h"

#include "rules/documenttext.h"
#include "rules/rtftext.h"

#include "platform/documentfile.h"
#include "platform/files.h"
#include "platform/textfile.h"
#include "platform/winpath.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr qsizetype Block = qsizetype(1) << 20;
// A line longer than this is searched in pieces of this size, each decoded by itself; a
// match across the end of a piece is still found (the pieces overlap by more than a word).
constexpr qsizetype MaxPiece = qsizetype(16) << 20;

bool isLineBreak(unsigned char c) { return c == '\n' || c == '\r'; }

// Gives each match of the lines handed to it as a row.
struct Reporter
{
    const QString &path;
    const TextFinder &finder;
    LineFinder &lines;
    const std::function<void(const TextMatch &)> &found;
    const std::function<bool()> &stop;
    int &matchCount;
    bool stopped = false;
    int sinceAsked = 0;

    // Searches one line (or piece of a line) whose first character is at position foer in
    // the document. Only matches starting at or after fra and before til are taken.
    // Returns the end of the last match taken, or -1.
    qsizetype line(QStringView tekst, qsizetype foer, qsizetype fra = 0, qsizetype til = -1)
    {
        if (til < 0)
            til = tekst.size();
        lines.newParagraph();
        const qsizetype n = finder.word().size();
        qsizetype sidste = -1;
        for (qsizetype p = finder.find(tekst, fra); p >= 0 && p < til; p = finder.find(tekst, p + n)) {
            found(TextMatch{path, foer + p, lines.lineInParagraph(tekst, p)});
            ++matchCount;
            sidste = p + n;
            if (++sinceAsked % 500 == 0 && stop && stop()) {
                stopped = true;
                break;
            }
        }
        return sidste;
    }
};

// --- Decoded text (UTF-16 and RTF) ------------------------------------------------------

// Text that arrives decoded, in pieces: complete lines are searched as they come.
class TextLines
{
public:
    explicit TextLines(Reporter &u) : m_u(u) {}

    void add(QStringView s, bool slut)
    {
        m_rest += s;
        qsizetype klar = m_rest.size();
        if (!slut) {
            // Up to the last line break; a CR at the very end may be the first half of CR LF.
            klar = 0;
            for (qsizetype i = m_rest.size() - 1; i >= 0; --i) {
                const QChar c = m_rest[i];
                if (c == u'\n' || (c == u'\r' && i + 1 < m_rest.size())) {
                    klar = i + 1;
                    break;
                }
            }
            if (klar == 0 && m_rest.size() >= MaxPiece / 2) {
                piece();
                return;
            }
        }
        const QStringView v = QStringView(m_rest).first(klar);
        qsizetype i = 0;
        while (i < klar && !m_u.stopped) {
            qsizetype e = i;
            while (e < klar && v[e] != u'\n' && v[e] != u'\r')
                ++e;
            m_u.line(v.sliced(i, e - i), m_offset, m_spring);
            m_spring = 0;
            m_offset += e - i;
            if (e < klar) {
                ++m_offset;
                e += v[e] == u'\r' && e + 1 < klar && v[e + 1] == u'\n' ? 2 : 1;
            }
            i = e;
        }
        m_rest.remove(0, klar);
    }

private:
    // A line that has no end in sight: its first part is searched now.
    void piece()
    {
        const qsizetype overlap = m_u.finder.word().size() + 1;
        qsizetype cut = m_rest.size() - overlap;
        if (cut > 0 && m_rest[cut].isLowSurrogate())
            --cut;
        const qsizetype slut = m_u.line(m_rest, m_offset, m_spring, cut);
        m_spring = std::max<qsizetype>(0, slut - cut);
        m_offset += cut;
        m_rest.remove(0, cut);
    }

    Reporter &m_u;
    QString m_rest;
    qsizetype m_offset = 0; // position of m_rest's first character
    qsizetype m_spring = 0; // characters at m_rest's start that a match already covered
};

// --- Bytes (UTF-8 and Windows-1252, line by line) ---------------------------------------

// One line's length in UTF-16 units as platform::decodeLine reads it, and where it ends
// (at its line break or at end). Valid UTF-8 is walked eight ASCII bytes at a time.
const unsigned char *measureLine(const unsigned char *p, const unsigned char *end, qsizetype &enheder)
{
    const unsigned char *const start = p;
    qsizetype n = 0;
    constexpr quint64 h = 0x8080808080808080ULL;
    constexpr quint64 en = 0x0101010101010101ULL;
    for (;;) {
        while (end - p >= 8) {
            quint64 v;
            std::memcpy(&v, p, 8);
            const quint64 lf = v ^ (en * '\n');
            const quint64 cr = v ^ (en * '\r');
            if ((((lf - en) & ~lf) | ((cr - en) & ~cr) | v) & h)
                break;
            p += 8;
            n += 8;
        }
        if (p >= end || isLineBreak(*p)) {
            enheder = n;
            return p;
        }
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            ++n;
            continue;
        }
        int k = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            k = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            k = 2;
            lo = b == 0xE0 ? 0xA0 : 0x80;
            hi = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            k = 3;
            lo = b == 0xF0 ? 0x90 : 0x80;
            hi = b == 0xF4 ? 0x8F : 0xBF;
        }
        bool ok = k > 0 && end - p > k && p[1] >= lo && p[1] <= hi;
        for (int i = 2; ok && i <= k; ++i)
            ok = (p[i] & 0xC0) == 0x80;
        if (!ok) {
            // Not UTF-8: the line is Windows-1252, one character a byte.
            while (p < end && !isLineBreak(*p))
                ++p;
            enheder = p - start;
            return p;
        }
        p += k + 1;
        n += k == 3 ? 2 : 1;
    }
}

inline unsigned char lowerAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

constexpr quint64 HighBits = 0x8080808080808080ULL;
constexpr quint64 Ones = 0x0101010101010101ULL;

// The high bit of each byte of v that equals c.
inline quint64 equalBytes(quint64 v, unsigned char c)
{
    const quint64 t = v ^ (Ones * c);
    return ~(((t & ~HighBits) + ~HighBits) | t) & HighBits;
}

} // namespace

void lowerBytes(const char *p, qsizetype n, QByteArray &out, bool latin1)
{
    out.resize(n);
    char *w = out.data();
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    qsizetype i = 0;
    quint64 c3Before = 0; // the last byte of the previous eight was C3
    for (; i + 8 <= n; i += 8) {
        quint64 v;
        std::memcpy(&v, p + i, 8);
        const quint64 low7 = v & ~HighBits;
        const quint64 overZ = low7 + Ones * (0x7F - 'Z'); // high bit: above 'Z'
        const quint64 fromA = low7 + Ones * (0x80 - 'A'); // high bit: 'A' or above
        const quint64 upper = fromA & ~overZ & ~v & HighBits;
        if (latin1 && (v & HighBits)) {
            // Bytes 80..9E (not 97) just after a C3.
            const quint64 c3 = equalBytes(v, 0xC3);
            const quint64 under9F = ~(low7 + Ones * (0x80 - 0x1F)) & HighBits;
            const quint64 afterC3 = (c3 << 8) | c3Before;
            const quint64 capital = afterC3 & v & under9F & ~equalBytes(v, 0x97);
            v |= capital >> 2;
            c3Before = c3 >> 56;
        } else {
            c3Before = 0;
        }
        v |= upper >> 2;
        std::memcpy(w + i, &v, 8);
    }
    for (; i < n; ++i) {
        const unsigned char c = u[i];
        if (c < 0x80)
            w[i] = char(lowerAscii(c));
        else if (latin1 && i > 0 && u[i - 1] == 0xC3 && c <= 0x9E && c != 0x97)
            w[i] = char(c + 0x20);
        else
            w[i] = char(c);
    }
}

namespace {

// How many bytes a mask of high bits marks.
inline qsizetype antal(quint64 mask) { return qsizetype(((mask >> 7) * Ones) >> 56); }

// The UTF-16 length of whole lines of valid UTF-8, every line break (CR LF too) one:
// the bytes less continuation bytes, plus one for each four-byte character, less one for
// each CR LF.
qsizetype unitsInUtf8(const unsigned char *a, const unsigned char *b)
{
    qsizetype minus = 0;
    bool crFoer = false;
    const qsizetype n = b - a;
    while (b - a >= 8) {
        quint64 v;
        std::memcpy(&v, a, 8);
        if (v & HighBits) {
            minus += antal(v & ~(v << 1) & HighBits);
            minus -= antal(v & (v << 1) & (v << 2) & (v << 3) & HighBits);
        }
        const quint64 cr = equalBytes(v, '\r');
        const quint64 lf = equalBytes(v, '\n');
        minus += antal(cr & (lf >> 8));
        if (crFoer && (lf & 0x80))
            ++minus;
        crFoer = cr >> 63;
        a += 8;
    }
    for (; a < b; ++a) {
        const unsigned char c = *a;
        if ((c & 0xC0) == 0x80)
            ++minus;
        else if (c >= 0xF0)
            --minus;
        if (c == '\n' && crFoer)
            ++minus;
        crFoer = c == '\r';
    }
    return n - minus;
}

// The code points that fold to a letter of Latin-1 from outside it (the Kelvin sign to k,
// the Angstrom sign to å, long s to s, capital sharp s to ß, Ÿ to ÿ), by the letter.
const std::array<QList<char16_t>, 256> &foreignFoldings()
{
    static const std::array<QList<char16_t>, 256> tabel = [] {
        std::array<QList<char16_t>, 256> t;
        for (char32_t x = 0x100; x < 0x10000; ++x) {
            if (x >= 0xD800 && x < 0xE000)
                continue;
            const char16_t f = QChar(char16_t(x)).toCaseFolded().unicode();
            if (f < 0x100)
                t[f].append(char16_t(x));
        }
        return t;
    }();
    return tabel;
}

// The bytes that a line holding a match surely holds. When case matters: the word in
// UTF-8 and in Windows-1252. Without case difference, in bytes that are valid UTF-8: the
// longest run of the word's characters that fold within Latin-1, lower-cased, looked for
// in lower-cased bytes; elsewhere its longest run of ASCII characters (both encodings
// write ASCII alike). A block holding a character that folds to a key's letter from
// outside (the Kelvin sign) has every line searched. No key: every line is searched.
struct Keys
{
    struct KeySet
    {
        std::vector<QByteArray> keys;
        bool lowered = false;            // looked for in lower-cased bytes
        bool latin1 = false;             // and Latin-1 capitals lower-cased too (valid UTF-8 only)
        std::vector<QByteArray> foreign; // in a block: every line is searched
    };
    KeySet utf8;  // for a block that is valid UTF-8
    KeySet mixed; // for any other block

    explicit Keys(const TextFinder &finder)
    {
        const QString &word = finder.word();
        if (finder.options().matchCase) {
            mixed.keys.push_back(word.toUtf8());
            const QByteArray cp = finder.windows1252();
            if (!cp.isEmpty() && cp != mixed.keys.front())
                mixed.keys.push_back(cp);
            utf8 = mixed;
            return;
        }
        const QString foldet = word.toCaseFolded();
        const auto laengsteLoeb = [&foldet](auto indenfor) {
            qsizetype bedst = 0, laengde = 0;
            for (qsizetype i = 0; i < foldet.size();) {
                qsizetype j = i;
                while (j < foldet.size() && indenfor(foldet[j].unicode()))
                    ++j;
                if (j - i > laengde) {
                    bedst = i;
                    laengde = j - i;
                }
                i = j + 1;
            }
            return foldet.mid(bedst, laengde);
        };
        const auto foreign = [](const QString &noegle) {
            std::vector<QByteArray> ud;
            for (QChar c : noegle)
                for (char16_t x : foreignFoldings()[c.unicode()])
                    ud.push_back(QString(QChar(x)).toUtf8());
            return ud;
        };
        const QString ascii = laengsteLoeb([](char16_t c) { return c < 0x80; });
        if (!ascii.isEmpty()) {
            mixed.keys.push_back(ascii.toLatin1());
            mixed.lowered = true;
            mixed.foreign = foreign(ascii);
        }
        // A folded character below U+0100 is ASCII, a small letter of Latin-1 (its capital
        // is lower-cased in the bytes) or has no case.
        const QString latin1 = laengsteLoeb([](char16_t c) { return c < 0x100; });
        if (!latin1.isEmpty()) {
            utf8.keys.push_back(latin1.toUtf8());
            utf8.lowered = true;
            utf8.latin1 = true;
            utf8.foreign = foreign(latin1);
        }
    }
};

class ByteLines
{
public:
    ByteLines(Reporter &u, const Keys &n, QByteArray &lowered) : m_u(u), m_n(n), m_lowered(lowered) {}

    // Searches the whole lines of bytes [0, klar) (klar just after a line break, or the
    // end of the file). A line may also be cut short (stykke): then [0, klar) is the first
    // part of a line that goes on, and the bytes up to end may be looked at. At the end of
    // the file (slut) the lines after the last match need not be counted.
    void process(const QByteArray &buf, qsizetype klar, bool piece = false, bool slut = false)
    {
        const auto *const base = reinterpret_cast<const unsigned char *>(buf.constData());
        // A piece looks at all the bytes read, so that a key across its end is seen.
        const qsizetype laengde = piece ? buf.size() : klar;
        const unsigned char *const end = base + laengde;
        const unsigned char *const klarEnd = base + klar;
        m_valid = platform::isUtf8(QByteArrayView(base, laengde));
        const Keys::KeySet &saet = m_valid ? m_n.utf8 : m_n.mixed;
        const char *hoe = buf.constData();
        bool findAll = saet.keys.empty();
        if (saet.lowered && !findAll) {
            lowerBytes(buf.constData(), laengde, m_lowered, saet.latin1);
            hoe = m_lowered.constData();
        }
        for (const QByteArray &f : saet.foreign)
            findAll = findAll || ::memmem(buf.constData(), size_t(laengde), f.constData(), size_t(f.size()));
        m_next.assign(saet.keys.size(), -1);
        // The first byte at or after fra where a key starts; klar when none before klar.
        auto naesteHit = [&](qsizetype fra) -> qsizetype {
            if (findAll)
                return fra;
            qsizetype best = klar;
            for (size_t k = 0; k < saet.keys.size(); ++k) {
                if (m_next[k] < fra && m_next[k] != laengde) {
                    const QByteArray &key = saet.keys[k];
                    const void *m =
                        fra < laengde ? ::memmem(hoe + fra, size_t(laengde - fra), key.constData(), size_t(key.size()))
                                      : nullptr;
                    m_next[k] = m ? static_cast<const char *>(m) - hoe : laengde;
                }
                best = std::min(best, m_next[k]);
            }
            return best;
        };

        const unsigned char *p = base; // start of the next line not yet counted
        for (qsizetype hit = naesteHit(0); hit < klar && !m_u.stopped;) {
            // Count the lines before the one holding hit.
            const unsigned char *ls = base + hit;
            while (ls > p && !isLineBreak(ls[-1]))
                --ls;
            countTo(p, ls);
            // The line itself, decoded alone.
            const unsigned char *le = base + hit;
            while (le < end && !isLineBreak(*le))
                ++le;
            const QByteArrayView bytes(ls, le - ls);
            const bool utf8 = m_valid || platform::isUtf8(bytes);
            const QString tekst = utf8 ? QString::fromUtf8(bytes) : platform::fromWindows1252(bytes);
            if (piece && le >= klarEnd) {
                // The piece of a line that goes on: matches starting in the bytes before
                // klar are taken; the rest of the line is looked at again with the next piece.
                const QByteArrayView foerst(ls, klarEnd - ls);
                const qsizetype til = utf8 ? QString::fromUtf8(foerst).size() : foerst.size();
                const qsizetype slutPos = m_u.line(tekst, m_offset, m_spring, til);
                m_spring = std::max<qsizetype>(0, slutPos - til);
                m_offset += til;
                return;
            }
            m_u.line(tekst, m_offset, m_spring);
            m_spring = 0;
            m_offset += tekst.size();
            p = nextLine(le, klarEnd);
            hit = naesteHit(p - base);
        }
        if (piece) {
            // No key in the piece: only its length counts.
            qsizetype n = 0;
            measureLine(p, klarEnd, n);
            m_offset += n;
            m_spring = 0;
            return;
        }
        if (!slut)
            countTo(p, klarEnd);
    }

private:
    // After the line break at le (CR LF is one), counting it.
    const unsigned char *nextLine(const unsigned char *le, const unsigned char *end)
    {
        if (le >= end)
            return le;
        ++m_offset;
        if (*le == '\r' && le + 1 < end && le[1] == '\n')
            return le + 2;
        return le + 1;
    }

    // Counts the whole lines from p up to til (a line start).
    void countTo(const unsigned char *&p, const unsigned char *til)
    {
        if (p >= til)
            return;
        m_spring = 0;
        if (m_valid) {
            m_offset += unitsInUtf8(p, til);
            p = til;
            return;
        }
        while (p < til) {
            qsizetype n = 0;
            const unsigned char *le = measureLine(p, til, n);
            m_offset += n;
            p = nextLine(le, til);
        }
    }

    Reporter &m_u;
    const Keys &m_n;
    QByteArray &m_lowered;
    std::vector<qsizetype> m_next;
    bool m_valid = false;   // the block is valid UTF-8 throughout
    qsizetype m_offset = 0; // position of the next line's first character
    qsizetype m_spring = 0; // characters at the next piece's start that a match already covered
};

// Where the bytes read so far can be searched up to: just after the last line break that
// surely is whole (a CR at the very end may be the first half of a CR LF); 0 when none.
qsizetype wholeLines(const QByteArray &buf, qsizetype fra)
{
    for (qsizetype i = buf.size() - 1; i >= fra; --i) {
        const char c = buf[i];
        if (c == '\n' || (c == '\r' && i + 1 < buf.size()))
            return i + 1;
    }
    return 0;
}

enum class Outcome
{
    Ok,
    Stopped,
    Unreadable,
    TooLarge
};

Outcome searchDocument(platform::DocumentStream &fil, Reporter &u, const Keys &keys, qint64 maxRtf, QByteArray &buf,
                       QByteArray &lowered)
{
    buf.truncate(0); // keeps the buffer of the previous document
    bool slut = false;
    qint64 sinceAsked = 0;
    // Reads until another block is there or the file ends.
    auto fill = [&] {
        const qsizetype maal = buf.size() + Block;
        while (!slut && buf.size() < maal) {
            const qint64 r = fil.read(buf, maal - buf.size());
            if (r < 0)
                return false;
            slut = r == 0;
            sinceAsked += r;
        }
        return true;
    };
    // Asked again after each MiB read, so a large file can be stopped within it.
    auto spurgt = [&] {
        if (sinceAsked < Block)
            return u.stopped;
        sinceAsked = 0;
        if (u.stop && u.stop())
            u.stopped = true;
        return u.stopped;
    };
    if (!fill())
        return Outcome::Unreadable;

    if (isRtf(buf)) {
        // An RTF document is read whole: its groups and code pages span the file.
        while (!slut) {
            if (buf.size() > maxRtf)
                return Outcome::TooLarge;
            if (!fill())
                return Outcome::Unreadable;
        }
        if (buf.size() > maxRtf)
            return Outcome::TooLarge;
        const QString tekst = rtfText(buf);
        TextLines lines(u);
        lines.add(tekst, true);
        return u.stopped ? Outcome::Stopped : Outcome::Ok;
    }

    if (buf.startsWith("\xFF\xFE") || buf.startsWith("\xFE\xFF")) {
        QStringDecoder dec(buf.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        buf.remove(0, 2);
        TextLines lines(u);
        for (;;) {
            lines.add(QString(dec(buf)), slut);
            if (slut || u.stopped || spurgt())
                break;
            buf.truncate(0);
            if (!fill())
                return Outcome::Unreadable;
        }
        return u.stopped ? Outcome::Stopped : Outcome::Ok;
    }

    // UTF-8 with a mark: the mark is no character of the text.
    if (buf.startsWith("\xEF\xBB\xBF"))
        buf.remove(0, 3);
    ByteLines lines(u, keys, lowered);
    qsizetype soegt = 0; // bytes at buf's start known to hold no line break
    for (;;) {
        if (slut) {
            lines.process(buf, buf.size(), false, true);
            break;
        }
        const qsizetype klar = wholeLines(buf, soegt);
        if (klar > 0) {
            lines.process(buf, klar);
            buf.remove(0, klar);
            soegt = 0;
        } else if (buf.size() >= MaxPiece) {
            // A line with no end in sight: its first part, cut where no UTF-8 character is split.
            qsizetype cut = buf.size() - (u.finder.word().size() * 4 + 4);
            for (int i = 0; i < 3 && (static_cast<unsigned char>(buf[cut]) & 0xC0) == 0x80; ++i)
                --cut;
            lines.process(buf, cut, true);
            buf.remove(0, cut);
            soegt = 0;
        } else {
            soegt = buf.size();
        }
        if (u.stopped || spurgt())
            break;
        if (!fill())
            return Outcome::Unreadable;
    }
    return u.stopped ? Outcome::Stopped : Outcome::Ok;
}

} // namespace

SearchResult searchInFolder(const QString &mappe, const QString &mask, const TextFinder &finder, LineFinder &lines,
                            const std::function<void(const TextMatch &)> &found, const std::function<bool()> &stop,
                            qint64 maxRtf)
{
    SearchResult r;
    QList<platform::EntryInfo> entries;
    if (finder.word().isEmpty() || !platform::listFolder(mappe, entries))
        return r;
    const Keys keys(finder);
    QByteArray buf, lowered; // reused from document to document
    for (const platform::EntryInfo &e : std::as_const(entries)) {
        if (stop && stop()) {
            r.stopped = true;
            return r;
        }
        if (e.kind == platform::EntryKind::Folder || !maskMatches(mask, e.name))
            continue;
        const QString path = winpath::join(mappe, e.name);
        platform::DocumentStream fil;
        if (e.kind == platform::EntryKind::Special || fil.open(path) != platform::DocumentRead::Ok) {
            r.unreadable.append(path);
            continue;
        }
        // Rows of a document that turns out unreadable midway are kept: they were there.
        Reporter u{path, finder, lines, found, stop, r.matches};
        switch (searchDocument(fil, u, keys, maxRtf, buf, lowered)) {
        case Outcome::Ok: ++r.documents; break;
        case Outcome::Stopped: r.stopped = true; return r;
        case Outcome::Unreadable: r.unreadable.append(path); break;
        case Outcome::TooLarge: r.tooLarge.append(path); break;
        }
    }
    return r;
}

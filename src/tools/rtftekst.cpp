#include "rtftekst.h"

#include "platform/textfile.h"

#include <QStringDecoder>

#include <vector>

namespace {

// Destinations whose contents a reader never sees.
bool skjultDestination(QByteArrayView word)
{
    // Matched exactly and case-sensitively against the control word. A match marks the current
    // group hidden, and groups opened inside it copy that state.
    static const QByteArrayView names[] = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "objdata", "themedata",
        "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "listtable", "listoverridetable",
        "revtbl", "rsidtbl", "generator", "filetbl", "fldinst", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor",
        "bkmkstart", "bkmkend", "nonshppict", "shpinst", "pgdsctbl", "mmathPr", "xe", "tc", "txe"};
    for (QByteArrayView n : names)
        if (word == n)
            return true;
    return false;
}

// Control words that stand for one character.
char16_t tegnFor(QByteArrayView word)
{
    struct Tegn { QByteArrayView word; char16_t ch; };
    // A word not listed gives 0, which ord takes as no character. Words that end a paragraph,
    // line, section, page or row all become a line feed.
    static const Tegn tabel[] = {
        {"par", u'\n'},    {"line", u'\n'},   {"sect", u'\n'},    {"page", u'\n'},    {"row", u'\n'},
        {"tab", u'\t'},    {"cell", u'\t'},   {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022},
        {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005}};
    for (const Tegn &t : tabel)
        if (word == t.word)
            return t.ch;
    return 0;
}

struct Gruppe
{
    bool skjult = false;
    int uc = 1; // characters that stand in for a \uN
};

class RtfLaeser
{
public:
    explicit RtfLaeser(const QByteArray &b) : m_b(b) {}

    QString laes()
    {
        m_ud.reserve(m_b.size() / 2);
        // The outermost entry stands for the document and is never popped, so a stray '}' cannot
        // empty the stack.
        m_stak.push_back({});
        while (m_i < m_b.size()) {
            const char c = m_b[m_i];
            if (c == '{') {
                ++m_i;
                flushBytes();
                m_erstatning = 0;
                // Past MaxDybde levels no entry is pushed. m_overDybde counts the extra levels so
                // that their closing braces do not pop real entries.
                if (m_stak.size() < MaxDybde)
                    m_stak.push_back(m_stak.back());
                else
                    ++m_overDybde;
            } else if (c == '}') {
                ++m_i;
                flushBytes();
                m_erstatning = 0;
                if (m_overDybde > 0)
                    --m_overDybde;
                else if (m_stak.size() > 1)
                    m_stak.pop_back();
            } else if (c == '\\') {
                ++m_i;
                kontrol();
            } else {
                ++m_i;
                // Line ends in the RTF source are layout only. A paragraph break comes from \par
                // or from a backslash before the line end.
                if (c == '\r' || c == '\n')
                    continue;
                if (m_erstatning > 0) {
                    --m_erstatning;
                    continue;
                }
                if (!skjult()) {
                    // High bytes are in the document's code page, so they wait in m_bytes for
                    // flushBytes.
                    if (static_cast<unsigned char>(c) >= 0x80) {
                        m_bytes.append(c);
                    } else {
                        // A run of plain text is appended at once.
                        flushBytes();
                        const qsizetype fra = m_i - 1;
                        while (m_i < m_b.size()) {
                            const char d = m_b[m_i];
                            if (d == '\\' || d == '{' || d == '}' || d == '\r' || d == '\n' ||
                                static_cast<unsigned char>(d) >= 0x80)
                                break;
                            ++m_i;
                        }
                        // The run holds only bytes below 0x80 and is taken as Latin-1 without
                        // going through a decoder.
                        m_ud.append(QLatin1StringView(m_b.constData() + fra, m_i - fra));
                    }
                }
            }
        }
        flushBytes();
        return m_ud;
    }

private:
    static constexpr size_t MaxDybde = 1024;

    // Groups nested deeper than the limit share the state of the deepest one kept.
    bool skjult() const { return m_stak.back().skjult; }

    void tilfoej(char16_t ch)
    {
        flushBytes();
        if (!skjult())
            m_ud.append(QChar(ch));
    }

    // Bytes given as \'xx (or raw) are decoded together, so that a double-byte code
    // page gets both halves of a character at once.
    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        if (m_tegnsaet.isEmpty()) {
            // Windows-1252 is one character per byte: no decoder and no temporary string.
            static const QString hoeje = platform::fromWindows1252(QByteArray::fromHex(
                "808182838485868788898a8b8c8d8e8f909192939495969798999a9b9c9d9e9f"));
            // In Windows-1252 only 0x80 to 0x9F differ from Latin-1, so those bytes are looked up
            // in the decoded table. Every other byte becomes the character of the same number,
            // e.g. 0xE6 gives U+00E6.
            for (char ch : std::as_const(m_bytes)) {
                const auto b = static_cast<unsigned char>(ch);
                m_ud.append(b >= 0x80 && b < 0xA0 ? hoeje[b - 0x80] : QChar(b));
            }
        } else {
            // Stateless, so each flush is decoded on its own. A code-page name Qt does not know
            // leaves the decoder invalid, and then the bytes are read as Windows-1252.
            QStringDecoder dec(m_tegnsaet.constData(), QStringDecoder::Flag::Stateless);
            m_ud += dec.isValid() ? QString(dec(m_bytes)) : platform::fromWindows1252(m_bytes);
        }
        m_bytes.clear();
    }

    void kontrol()
    {
        if (m_i >= m_b.size())
            return;
        const char c = m_b[m_i];
        // A non-letter after the backslash is a control symbol: one character with no parameter.
        if (!isAsciiLetter(c)) {
            ++m_i;
            symbol(c);
            return;
        }
        const qsizetype start = m_i;
        while (m_i < m_b.size() && isAsciiLetter(m_b[m_i]))
            ++m_i;
        const QByteArrayView word(m_b.constData() + start, m_i - start);
        bool harTal = false;
        bool negativ = false;
        long long tal = 0;
        // An optional minus and then digits form the parameter. Once the value reaches 100000000,
        // further digits are read but not added, which keeps it within int.
        if (m_i < m_b.size() && m_b[m_i] == '-') {
            negativ = true;
            ++m_i;
        }
        while (m_i < m_b.size() && m_b[m_i] >= '0' && m_b[m_i] <= '9') {
            harTal = true;
            if (tal < 100000000)
                tal = tal * 10 + (m_b[m_i] - '0');
            ++m_i;
        }
        if (negativ)
            tal = -tal;
        // One space after a control word is its delimiter, not text.
        if (m_i < m_b.size() && m_b[m_i] == ' ')
            ++m_i;
        ord(word, harTal, int(tal));
    }

    static bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    void symbol(char c)
    {
        if (c == '\'') {
            // A \' with fewer than two bytes left ends the reading.
            if (m_i + 2 > m_b.size()) {
                m_i = m_b.size();
                return;
            }
            bool ok = false;
            // \'e6 gives 230. Two bytes that are not hex are consumed with no output.
            const int v = QByteArray(m_b.constData() + m_i, 2).toInt(&ok, 16);
            m_i += 2;
            if (!ok)
                return;
            if (m_erstatning > 0) {
                --m_erstatning;
                return;
            }
            if (!skjult())
                m_bytes.append(char(v));
            return;
        }
        if (m_erstatning > 0) {
            --m_erstatning;
            return;
        }
        switch (c) {
        // \* hides the rest of the group, so the destination that follows is skipped.
        case '*': m_stak.back().skjult = true; break;
        case '\\': case '{': case '}': tilfoej(char16_t(c)); break;
        case '~': tilfoej(0x00A0); break;
        case '_': tilfoej(0x2011); break;
        case '\r': case '\n': tilfoej(u'\n'); break; // a backslash before a line end is \par
        case '\t': tilfoej(u'\t'); break;
        default: flushBytes(); break;                 // \- optional hyphen, \| and \: index marks
        }
    }

    void ord(QByteArrayView word, bool harTal, int tal)
    {
        // \bin N is followed by N raw bytes, which are skipped whole so they are never read as
        // markup. A negative N skips none.
        if (word == "bin") {
            flushBytes();
            m_i = std::min<qsizetype>(m_b.size(), m_i + std::max(0, tal));
            return;
        }
        if (word == "u") {
            if (harTal) {
                tilfoej(char16_t(tal < 0 ? tal + 65536 : tal));
                m_erstatning = m_stak.back().uc;
            }
            return;
        }
        // Any other control word met while fallback characters are due counts as one of them.
        if (m_erstatning > 0) {
            --m_erstatning;
            return;
        }
        if (word == "uc") {
            m_stak.back().uc = std::max(0, tal);
            return;
        }
        if (word == "ansicpg") {
            flushBytes();
            // Code page 1252, or none given, uses the built-in table, and 65001 is UTF-8. 1250 to
            // 1258 become windows-N and any other becomes cpN, so 932 gives cp932.
            if (tal <= 0 || tal == 1252)
                m_tegnsaet.clear();
            else if (tal == 65001)
                m_tegnsaet = "UTF-8";
            else
                m_tegnsaet = (tal >= 1250 && tal <= 1258 ? QByteArray("windows-") : QByteArray("cp")) + QByteArray::number(tal);
            return;
        }
        if (skjultDestination(word)) {
            m_stak.back().skjult = true;
            return;
        }
        // A word with no character still flushes, so the bytes before and after it are decoded
        // apart.
        if (const char16_t ch = tegnFor(word))
            tilfoej(ch);
        else
            flushBytes();
    }

    // Refers to the caller's bytes, which must outlive the reader. rtfTekst uses the reader only
    // within the one call.
    const QByteArray &m_b;
    qsizetype m_i = 0;
    QString m_ud;
    QByteArray m_bytes;
    QByteArray m_tegnsaet; // empty: Windows-1252
    std::vector<Gruppe> m_stak;
    size_t m_overDybde = 0;
    int m_erstatning = 0;  // characters still to skip after a \uN
};

} // namespace

// Only the opening signature is checked; the rest may still be malformed.
bool erRtf(const QByteArray &bytes) { return bytes.startsWith("{\\rtf"); }

QString rtfTekst(const QByteArray &bytes)
{
    return RtfLaeser(bytes).laes();
}

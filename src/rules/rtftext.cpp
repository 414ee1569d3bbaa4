#include "rtftext.h"

#include "platform/textfile.h"

#include <QStringDecoder>

#include <algorithm>
#include <vector>

namespace {

// Destinations whose contents a reader never sees.
bool hiddenDestination(QByteArrayView word)
{
    static const QByteArrayView names[] = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "objdata", "themedata", "colorschememapping",
        "latentstyles", "datastore", "xmlnstbl", "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator",
        "filetbl", "fldinst", "atnid", "atnauthor", "atndate", "atnref", "atnparent", "atntime", "atrfstart", "atrfend",
        "ftnsep", "ftnsepc", "aftnsep", "aftnsepc", "bkmkstart", "bkmkend", "nonshppict", "shprslt", "sp", "pgdsctbl",
        "mmathPr", "xe", "tc", "txe",
        // The number or bullet a word processor draws before a list item is no text of it.
        "listtext", "pntext", "pn"};
    for (QByteArrayView n : names)
        if (word == n)
            return true;
    return false;
}

// Destinations a reader sees away from the running text: footnotes, headers and footers,
// comments and text boxes. Each is gathered as a paragraph of its own after the body, so
// the body keeps the positions it has in the word processor.
bool noteDestination(QByteArrayView word)
{
    static const QByteArrayView names[] = {"footnote", "header",  "headerl", "headerr",    "headerf", "footer",
                                           "footerl",  "footerr", "footerf", "annotation", "shptxt"};
    for (QByteArrayView n : names)
        if (word == n)
            return true;
    return false;
}

// Control words that stand for one character.
char16_t charFor(QByteArrayView word)
{
    struct Character
    {
        QByteArrayView word;
        char16_t ch;
    };
    static const Character tabel[] = {
        {"par", u'\n'},      {"line", u'\n'},    {"sect", u'\n'},       {"page", u'\n'},       {"row", u'\n'},
        {"tab", u'\t'},      {"cell", u'\t'},    {"emdash", 0x2014},    {"endash", 0x2013},    {"bullet", 0x2022},
        {"lquote", 0x2018},  {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
        {"enspace", 0x2002}, {"qmspace", 0x2005}};
    for (const Character &t : tabel)
        if (word == t.word)
            return t.ch;
    return 0;
}

struct Group
{
    bool hidden = false;
    bool parentHidden = false; // as the group was entered, before a \* hid it
    bool fonttbl = false;      // inside the font table
    int uc = 1;                // characters that stand in for a \uN
    int note = -1;             // the note the group's text goes to; -1: the body
    int font = -1;             // the font of the group's text (\fN); -1: the default font
};

// The code page of a font's character set (\fcharsetN); 0 when the document's own applies.
int charsetCodePage(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0;
    }
}

// The decoder's name for a Windows code page; empty for Windows-1252.
QByteArray charsetName(int cp)
{
    if (cp <= 0 || cp == 1252)
        return {};
    if (cp == 65001)
        return "UTF-8";
    return (cp >= 1250 && cp <= 1258 ? QByteArray("windows-") : QByteArray("cp")) + QByteArray::number(cp);
}

class RtfReader
{
public:
    explicit RtfReader(const QByteArray &b) : m_b(b) {}

    QString read()
    {
        m_out.reserve(m_b.size() / 2);
        m_stack.push_back({});
        while (m_i < m_b.size()) {
            const char c = m_b[m_i];
            if (c == '{') {
                ++m_i;
                flushBytes();
                m_replacement = 0;
                if (m_stack.size() < MaxDepth) {
                    m_stack.push_back(m_stack.back());
                    m_stack.back().parentHidden = m_stack.back().hidden;
                } else
                    ++m_overDepth;
            } else if (c == '}') {
                ++m_i;
                flushBytes();
                m_replacement = 0;
                if (m_overDepth > 0)
                    --m_overDepth;
                else if (m_stack.size() > 1)
                    m_stack.pop_back();
            } else if (c == '\\') {
                ++m_i;
                control();
            } else {
                ++m_i;
                if (c == '\r' || c == '\n')
                    continue;
                if (m_replacement > 0) {
                    --m_replacement;
                    continue;
                }
                if (!hidden()) {
                    if (static_cast<unsigned char>(c) >= 0x80) {
                        m_bytes.append(c);
                    } else {
                        // A run of plain text is appended at once.
                        flushBytes();
                        const qsizetype fra = m_i - 1;
                        while (m_i < m_b.size()) {
                            const char d = m_b[m_i];
                            if (d == '\\' || d == '{' || d == '}' || d == '\r' || d == '\n'
                                || static_cast<unsigned char>(d) >= 0x80)
                                break;
                            ++m_i;
                        }
                        output().append(QLatin1StringView(m_b.constData() + fra, m_i - fra));
                    }
                }
            }
        }
        flushBytes();
        for (const QString &note : std::as_const(m_notes)) {
            if (note.isEmpty())
                continue;
            if (!m_out.isEmpty() && !m_out.endsWith(QLatin1Char('\n')))
                m_out += QLatin1Char('\n');
            m_out += note;
        }
        return m_out;
    }

private:
    static constexpr size_t MaxDepth = 1024;

    // Groups nested deeper than the limit share the state of the deepest one kept.
    bool hidden() const { return m_stack.back().hidden; }

    // Where the current group's text goes.
    QString &output() { return m_stack.back().note >= 0 ? m_notes[m_stack.back().note] : m_out; }

    void append(char16_t ch)
    {
        flushBytes();
        if (!hidden())
            output().append(QChar(ch));
    }

    // The code page of the current group's text: its font's, else the document's.
    QByteArray charset() const
    {
        const int font = m_stack.back().font >= 0 ? m_stack.back().font : m_standardFont;
        const auto it = std::find_if(m_fonts.begin(), m_fonts.end(), [font](const auto &f) { return f.first == font; });
        const int cp = it != m_fonts.end() ? charsetCodePage(it->second) : 0;
        return cp ? charsetName(cp) : m_charset;
    }

    // Bytes given as \'xx (or raw) are decoded together, so that a double-byte code
    // page gets both halves of a character at once.
    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        QString &maal = output();
        const QByteArray charset = this->charset();
        if (charset.isEmpty()) {
            // Windows-1252 is one character per byte: no decoder and no temporary string.
            static const QString hoeje = platform::fromWindows1252(
                QByteArray::fromHex("808182838485868788898a8b8c8d8e8f909192939495969798999a9b9c9d9e9f"));
            for (char ch : std::as_const(m_bytes)) {
                const auto b = static_cast<unsigned char>(ch);
                maal.append(b >= 0x80 && b < 0xA0 ? hoeje[b - 0x80] : QChar(b));
            }
        } else {
            QStringDecoder dec(charset.constData(), QStringDecoder::Flag::Stateless);
            maal += dec.isValid() ? QString(dec(m_bytes)) : platform::fromWindows1252(m_bytes);
        }
        m_bytes.clear();
    }

    void control()
    {
        if (m_i >= m_b.size())
            return;
        const char c = m_b[m_i];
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
        if (m_i < m_b.size() && m_b[m_i] == ' ')
            ++m_i;
        controlWord(word, harTal, int(tal));
    }

    static bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    void symbol(char c)
    {
        if (c == '\'') {
            if (m_i + 2 > m_b.size()) {
                m_i = m_b.size();
                return;
            }
            bool ok = false;
            const int v = QByteArray(m_b.constData() + m_i, 2).toInt(&ok, 16);
            m_i += 2;
            if (!ok)
                return;
            if (m_replacement > 0) {
                --m_replacement;
                return;
            }
            if (!hidden())
                m_bytes.append(char(v));
            return;
        }
        if (m_replacement > 0) {
            --m_replacement;
            return;
        }
        switch (c) {
        case '*': m_stack.back().hidden = true; break;
        case '\\':
        case '{':
        case '}': append(char16_t(c)); break;
        case '~': append(0x00A0); break;
        case '_': append(0x2011); break;
        case '\r':
        case '\n': append(u'\n'); break; // a backslash before a line end is \par
        case '\t': append(u'\t'); break;
        default: flushBytes(); break; // \- optional hyphen, \| and \: index marks
        }
    }

    void controlWord(QByteArrayView word, bool harTal, int tal)
    {
        if (word == "bin") {
            flushBytes();
            m_i = std::min<qsizetype>(m_b.size(), m_i + std::max(0, tal));
            return;
        }
        if (word == "u") {
            if (harTal) {
                append(char16_t(tal < 0 ? tal + 65536 : tal));
                m_replacement = m_stack.back().uc;
            }
            return;
        }
        if (m_replacement > 0) {
            --m_replacement;
            return;
        }
        if (word == "uc") {
            m_stack.back().uc = std::max(0, tal);
            return;
        }
        if (word == "ansicpg") {
            flushBytes();
            m_charset = charsetName(tal);
            return;
        }
        if (word == "fonttbl")
            m_stack.back().fonttbl = true;
        if (word == "f" && harTal) {
            flushBytes();
            if (m_stack.back().fonttbl)
                m_defining = tal;
            else
                m_stack.back().font = tal;
            return;
        }
        if (word == "fcharset" && harTal && m_stack.back().fonttbl) {
            m_fonts.emplace_back(m_defining, tal);
            return;
        }
        if (word == "plain") {
            flushBytes();
            m_stack.back().font = -1;
            return;
        }
        if (word == "deff" && harTal) {
            m_standardFont = tal;
            return;
        }
        if (hiddenDestination(word)) {
            m_stack.back().hidden = true;
            return;
        }
        if (noteDestination(word) || word == "shpinst") {
            // Seen by a reader even when written as an ignorable destination.
            flushBytes();
            m_stack.back().hidden = m_stack.back().parentHidden;
            if (word != "shpinst") {
                m_stack.back().note = int(m_notes.size());
                m_notes.append(QString());
            }
            return;
        }
        if (const char16_t ch = charFor(word))
            append(ch);
        else
            flushBytes();
    }

    const QByteArray &m_b;
    qsizetype m_i = 0;
    QString m_out;
    QByteArray m_bytes;
    QByteArray m_charset;                     // the document's code page; empty: Windows-1252
    QList<QString> m_notes;                   // footnotes, headers, footers, comments, text boxes
    std::vector<std::pair<int, int>> m_fonts; // font number and its \fcharset
    int m_defining = -1;                      // the font the font table is describing
    int m_standardFont = -1;                  // \deffN
    std::vector<Group> m_stack;
    size_t m_overDepth = 0;
    int m_replacement = 0; // characters still to skip after a \uN
};

} // namespace

bool isRtf(const QByteArray &bytes) { return bytes.startsWith("{\\rtf"); }

QString rtfText(const QByteArray &bytes) { return RtfReader(bytes).read(); }

// Finding a word in a text, and masks of file names.
#include "textsearch.h"

#include "platform/textfile.h"

#include <algorithm>
#include <cstring>
#include <functional>

// Letters and digits of any script count, plus underscore; the whole-word test looks at one
// neighbouring character on each side.
bool wordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// --- TextFinder -----------------------------------------------------------------------

namespace {

// The word's bytes in Windows-1252; empty when a character has none there.
QByteArray toWindows1252(const QString &s)
{
    // Built once: the characters that the bytes 0x80 to 0x9F decode to, in byte order, so a
    // character's index in it gives back its byte.
    static const QString hoeje = platform::fromWindows1252(QByteArray::fromHex("808182838485868788898a8b8c8d8e8f"
                                                                               "909192939495969798999a9b9c9d9e9f"));
    QByteArray out;
    for (QChar c : s) {
        const char16_t u = c.unicode();
        // Below 0x80 and from 0xA0 to 0xFF a character has the same code as its Windows-1252 byte.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        const qsizetype i = hoeje.indexOf(c);
        // One character outside Windows-1252 makes the whole word unrepresentable; the empty
        // result makes mayContain skip that encoding.
        if (i < 0)
            return {};
        out.append(char(0x80 + i));
    }
    return out;
}

} // namespace

TextFinder::TextFinder(const QString &word, SearchOptions options)
    : m_word(word), m_opt(options), m_wordFinder(word, options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive)
{
    m_wordStart = !word.isEmpty() && wordChar(word.front());
    m_wordEnd = !word.isEmpty() && wordChar(word.back());
    bool ascii = !word.isEmpty();
    for (QChar c : word)
        ascii = ascii && c.unicode() < 0x80;
    // Byte forms are built only for a non-ASCII word searched with case difference. A non-ASCII
    // word without it leaves both m_utf8 and m_ascii empty, so mayContain answers true and the
    // document is decoded.
    if (!ascii && options.matchCase && !word.isEmpty()) {
        m_utf8 = word.toUtf8();
        m_cp1252 = toWindows1252(word);
    }
    if (ascii) {
        m_ascii = options.matchCase ? word.toLatin1() : word.toLatin1().toLower();
        // Case-insensitive matching folds the Kelvin sign and the long s to k and s, so such a
        // word may match text whose bytes lack it.
        m_kelvinOrLongS = !options.matchCase && (m_ascii.contains('k') || m_ascii.contains('s'));
    }
}

QByteArray TextFinder::windows1252() const { return toWindows1252(m_word); }

bool TextFinder::wholeWordAt(QStringView text, qsizetype pos) const
{
    if (!m_opt.wholeWords)
        return true;
    // A side is checked only when the word has a word character there, so '-x' is a whole word in
    // 'a-x'.
    if (m_wordStart && pos > 0 && wordChar(text[pos - 1]))
        return false;
    const qsizetype slut = pos + m_word.size();
    return !(m_wordEnd && slut < text.size() && wordChar(text[slut]));
}

qsizetype TextFinder::find(QStringView text, qsizetype fra) const
{
    if (m_word.isEmpty())
        return -1;
    // After a rejected spot the search resumes one character further, not after the word: in 'aab
    // ab' the word 'ab' is rejected at 1 and found at 4.
    for (;;) {
        const qsizetype p = m_wordFinder.indexIn(text, fra);
        if (p < 0 || wholeWordAt(text, p))
            return p;
        fra = p + 1;
    }
}

QList<qsizetype> TextFinder::findAll(QStringView text) const
{
    QList<qsizetype> out;
    // Each search begins at the end of the previous match, so 'aa' in 'aaaa' is found at 0 and 2
    // only.
    for (qsizetype p = find(text, 0); p >= 0; p = find(text, p + m_word.size()))
        out.append(p);
    return out;
}

namespace {

bool containsIgnoringCase(const QByteArray &raw, const QByteArray &word)
{
    // The lower-cased copy is kept per thread and reused, so each document does not allocate a new
    // buffer.
    thread_local QByteArray lower;
    lowerBytes(raw.constData(), raw.size(), lower);
    return ::memmem(lower.constData(), size_t(lower.size()), word.constData(), size_t(word.size())) != nullptr;
}

bool containsBytes(const QByteArray &raw, const char *s, size_t n)
{
    return ::memmem(raw.constData(), size_t(raw.size()), s, n) != nullptr;
}

} // namespace

bool TextFinder::mayContain(const QByteArray &raw) const
{
    // An ASCII character is one byte of its own in UTF-8 and in Windows-1252 alike, so
    // an ASCII word that is missing from the bytes is missing from the text.
    if (!m_utf8.isEmpty())
        return containsBytes(raw, m_utf8.constData(), size_t(m_utf8.size()))
               || (!m_cp1252.isEmpty() && containsBytes(raw, m_cp1252.constData(), size_t(m_cp1252.size())));
    // Reached with both byte forms empty, a non-ASCII word without case difference: its folded
    // forms are not checked in bytes.
    if (m_ascii.isEmpty())
        return true;
    if (m_opt.matchCase)
        return containsBytes(raw, m_ascii.constData(), size_t(m_ascii.size()));
    if (containsIgnoringCase(raw, m_ascii))
        return true;
    // The UTF-8 bytes of the Kelvin sign and the long s, for an ASCII word whose k or s could come
    // from them.
    return m_kelvinOrLongS && (containsBytes(raw, "\xE2\x84\xAA", 3) || containsBytes(raw, "\xC5\xBF", 2));
}

// --- Masks -----------------------------------------------------------------------------

bool maskMatches(const QString &mask, const QString &navn)
{
    // Both masks match a name without a dot too, which the loop below would refuse for '*.*'.
    if (mask == QLatin1String("*.*") || mask == QLatin1String("*"))
        return true;
    // Greedy match that backtracks to the last star: on a mismatch the star swallows one more
    // character. For '*.txt' and 'a.txt', 'a' fails against '.', the star takes it, then '.txt'
    // matches.
    qsizetype m = 0, n = 0, stjerne = -1, efterStjerne = 0;
    while (n < navn.size()) {
        if (m < mask.size() && mask[m] == u'*') {
            stjerne = m++;
            efterStjerne = n;
        } else if (m < mask.size() && (mask[m] == u'?' || mask[m].toCaseFolded() == navn[n].toCaseFolded())) {
            ++m;
            ++n;
        } else if (stjerne >= 0) {
            m = stjerne + 1;
            n = ++efterStjerne;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest; any other mask character left over means the name ran
    // out first.
    while (m < mask.size() && mask[m] == u'*')
        ++m;
    return m == mask.size();
}

// --- The report of what was left out ----------------------------------------------------

QString skipped(const SearchResult &r)
{
    QStringList dele;
    if (r.stopped)
        dele << QStringLiteral("søgningen blev afbrudt");
    if (!r.unreadable.isEmpty())
        dele << QStringLiteral("%1 kunne ikke læses").arg(r.unreadable.size());
    if (!r.tooLarge.isEmpty())
        dele << QStringLiteral("%1 RTF-dokument%2 over %3 MB")
                    .arg(r.tooLarge.size())
                    .arg(r.tooLarge.size() == 1 ? QString() : QStringLiteral("er"))
                    .arg(MaxRtfSize / (1024 * 1024));
    if (dele.isEmpty())
        return {};
    // Only a stopped search gives parentheses without 'ikke gennemsøgt'. With 2 unreadable and 1
    // too large the text is '(ikke gennemsøgt: 2 kunne ikke læses, 1 RTF-dokument over 64 MB)'.
    const int antal = int(r.unreadable.size() + r.tooLarge.size());
    if (antal == 0)
        return QStringLiteral("(%1)").arg(dele.join(QStringLiteral(", ")));
    return QStringLiteral("(ikke gennemsøgt: %1)").arg(dele.join(QStringLiteral(", ")));
}

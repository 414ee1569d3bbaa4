#pragma once
// The text search of the "Find tekst" box without any window: finding a word in a text
// with the two match options, the wrapped line that holds a match, and the search of the
// documents of one folder that a file mask picks (never its subfolders).
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringMatcher>

#include <functional>
#include <vector>

struct SearchOptions
{
    bool wholeWords = false; // "Kun hele ord"
    bool matchCase = false;  // "Forskel på store og små bogstaver"
};

// Finds the occurrences of a word. Matches never overlap: the next search starts after
// the end of a match. Without case difference letters fold as a Danish reader expects
// (æ/Æ, ø/Ø, å/Å, é/É). A whole word is a match that is not joined to a letter, digit
// or underscore on a side where the word itself starts or ends with one.
class TextFinder
{
public:
    TextFinder(const QString &word, SearchOptions options);

    QString word() const { return m_word; }
    SearchOptions options() const { return m_opt; }
    // A match of the word at pos that the whole-word option accepts.
    bool wholeWordAt(QStringView text, qsizetype pos) const;
    // The word's bytes in UTF-8 and in Windows-1252 (empty there when it has no such
    // bytes), for a search in a document's bytes when case matters.
    QByteArray utf8() const { return m_word.toUtf8(); }
    QByteArray windows1252() const;
    // The first match at or after from; -1 when none.
    qsizetype find(QStringView text, qsizetype from) const;
    QList<qsizetype> findAll(QStringView text) const;
    // False only when the bytes of a plain-text document (UTF-8 or Windows-1252, not
    // UTF-16, not RTF) surely hold no match, so that it need not be decoded at all.
    bool mayContain(const QByteArray &raw) const;

private:
    QString m_word;
    SearchOptions m_opt;
    QStringMatcher m_wordFinder;
    QByteArray m_ascii;           // the word when it is plain ASCII (lower-cased without case difference)
    QByteArray m_utf8, m_cp1252;  // a case-sensitive word in both encodings (cp1252 empty: not representable)
    bool m_wordStart = false;     // the word starts with a word character
    bool m_wordEnd = false;       // and ends with one
    bool m_kelvinOrLongS = false; // 'k' or 's' in the word: U+212A and U+017F fold to them
};

bool wordChar(QChar c);

// ASCII letters of bytes lower-cased, eight bytes at a time, into out. With latin1 also the
// capitals of U+00C0..U+00DE written in UTF-8 (C3 80..9E, not the sign C3 97) become small
// letters, for bytes known to be valid UTF-8. Other bytes are kept.
void lowerBytes(const char *p, qsizetype n, QByteArray &out, bool latin1 = false);

// True when a file name fits a Windows mask ("*" any run, "?" one character, letters
// compared ignoring case); "*.*" fits every name.
bool maskMatches(const QString &mask, const QString &name);

// The line of a wrapped layout of the given width that holds a position. Only the
// paragraph around the position is laid out. Latin text is wrapped by the font's own
// character advances, greedily at word boundaries (a word wider than a line breaks
// anywhere, spaces at a line's end hang); other scripts and tabs go through the full
// text layout of the font.
class LineFinder
{
public:
    explicit LineFinder(const QFont &font, qreal width = 400);
    QString line(const QString &text, qsizetype pos);
    // The same for a paragraph given alone (it holds no line break). Matches of one
    // paragraph are asked for in order; newParagraph() is called before another paragraph.
    // A paragraph longer than 20 000 characters is laid out only in a window of 2 000
    // around the position, so a long line costs the same for every match.
    QString lineInParagraph(QStringView paragraph, qsizetype rel);
    void newParagraph();

private:
    // The [start, end) of the line holding rel, wrapping from the line start lineStart, or
    // false when the paragraph is not simple.
    bool wrap(QStringView paragraph, qsizetype rel, qsizetype lineStart, qsizetype &start, qsizetype &end);
    QFont m_font;
    qreal m_width;
    std::vector<qreal> m_widths; // advance of each character below U+0250, -1 until measured
    // The wrapped lines of the paragraph laid out last by the full layout.
    QString m_lastParagraph;
    std::vector<std::pair<qsizetype, qsizetype>> m_lines;
    qsizetype m_simpleLine = -1; // start of the line found last in the current simple paragraph
};

struct TextMatch
{
    QString document;   // full Windows path
    qsizetype position; // zero-based, line breaks counted as one character
    QString line;
};

struct SearchResult
{
    int matches = 0;
    int documents = 0;      // documents read and searched
    QStringList unreadable; // could not be read (rights, vanished, pipes, devices, read errors)
    QStringList tooLarge;   // RTF documents above the size limit, not read
    bool stopped = false;
};

// What a search left out and why, for the line of the result count ("" when nothing).
QString skipped(const SearchResult &r);

// Plain text and UTF-16 are searched as streams, at any size; an RTF document is read
// whole, so one above this size is skipped.
constexpr qint64 MaxRtfSize = 64 * 1024 * 1024;

// Searches the documents of folder (a Windows path) that the mask picks. onMatch gets each
// match as it is found; stop is asked between documents and now and then within one,
// and ends the search when it answers true.
SearchResult searchInFolder(const QString &folder, const QString &mask, const TextFinder &finder, LineFinder &lines,
                            const std::function<void(const TextMatch &)> &onMatch,
                            const std::function<bool()> &stop = {}, qint64 maxRtf = MaxRtfSize);

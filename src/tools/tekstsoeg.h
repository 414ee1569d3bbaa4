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

struct SoegOptioner
{
    bool heleOrd = false;          // "Kun hele ord"
    bool forskelStoreSmaa = false; // "Forskel på store og små bogstaver"
};

// Finds the occurrences of a word. Matches never overlap: the next search starts after
// the end of a match. Without case difference letters fold as a Danish reader expects
// (æ/Æ, ø/Ø, å/Å, é/É). A whole word is a match that is not joined to a letter, digit
// or underscore on a side where the word itself starts or ends with one.
class TekstFinder
{
public:
    TekstFinder(const QString &ord, SoegOptioner optioner);

    QString ord() const { return m_ord; }
    SoegOptioner optioner() const { return m_opt; }
    // A match of the word at pos that the whole-word option accepts.
    bool helOrdVed(QStringView text, qsizetype pos) const;
    // The word's bytes in UTF-8 and in Windows-1252 (empty there when it has no such
    // bytes), for a search in a document's bytes when case matters.
    QByteArray utf8() const { return m_ord.toUtf8(); }
    QByteArray windows1252() const;
    // The first match at or after fra; -1 when none.
    qsizetype find(QStringView text, qsizetype fra) const;
    QList<qsizetype> alle(QStringView text) const;
    // False only when the bytes of a plain-text document (UTF-8 or Windows-1252, not
    // UTF-16, not RTF) surely hold no match, so that it need not be decoded at all.
    bool kanIndeholde(const QByteArray &raw) const;

private:
    QString m_ord;
    SoegOptioner m_opt;
    QStringMatcher m_matcher;
    QByteArray m_ascii;               // the word when it is plain ASCII (lower-cased without case difference)
    QByteArray m_utf8, m_cp1252;      // a case-sensitive word in both encodings (cp1252 empty: not representable)
    bool m_ordStart = false;          // the word starts with a word character
    bool m_ordSlut = false;           // and ends with one
    bool m_kelvinEllerLangtS = false; // 'k' or 's' in the word: U+212A and U+017F fold to them
};

bool ordTegn(QChar c);

// True when a file name fits a Windows mask ("*" any run, "?" one character, letters
// compared ignoring case); "*.*" fits every name.
bool maskePasser(const QString &maske, const QString &navn);

// The line of a wrapped layout of the given width that holds a position. Only the
// paragraph around the position is laid out. Latin text is wrapped by the font's own
// character advances, greedily at word boundaries (a word wider than a line breaks
// anywhere, spaces at a line's end hang); other scripts and tabs go through the full
// text layout of the font.
class LinjeFinder
{
public:
    explicit LinjeFinder(const QFont &font, qreal bredde = 400);
    QString linje(const QString &text, qsizetype pos);
    // The same for a paragraph given alone (it holds no line break). Matches of one
    // paragraph are asked for in order; nytAfsnit() is called before another paragraph.
    // A paragraph longer than 20 000 characters is laid out only in a window of 2 000
    // around the position, so a long line costs the same for every match.
    QString linjeIAfsnit(QStringView afsnit, qsizetype rel);
    void nytAfsnit();

private:
    // The [start, end) of the line holding rel, wrapping from the line start fraLinje, or
    // false when the paragraph is not simple.
    bool ombryd(QStringView afsnit, qsizetype rel, qsizetype fraLinje, qsizetype &start, qsizetype &slut);
    QFont m_font;
    qreal m_bredde;
    std::vector<qreal> m_bredder; // advance of each character below U+0250, -1 until measured
    // The wrapped lines of the paragraph laid out last by the full layout.
    QString m_sidsteAfsnit;
    std::vector<std::pair<qsizetype, qsizetype>> m_linjer;
    qsizetype m_simpelLinje = -1; // start of the line found last in the current simple paragraph
};

struct Fund
{
    QString dokument;   // full Windows path
    qsizetype position; // zero-based, line breaks counted as one character
    QString linje;
};

struct SoegResultat
{
    int fund = 0;
    int dokumenter = 0;       // documents read and searched
    QStringList ikkeLaesbare; // could not be read (rights, vanished, pipes, devices, read errors)
    QStringList forStore;     // RTF documents above the size limit, not read
    bool afbrudt = false;
};

// What a search left out and why, for the line of the result count ("" when nothing).
QString sprungetOver(const SoegResultat &r);

// Plain text and UTF-16 are searched as streams, at any size; an RTF document is read
// whole, so one above this size is skipped.
constexpr qint64 MaxRtfStoerrelse = 64 * 1024 * 1024;

// Searches the documents of folder (a Windows path) that the mask picks. fundet gets each
// match as it is found; afbryd is asked between documents and now and then within one,
// and ends the search when it answers true.
SoegResultat soegIMappe(const QString &mappe, const QString &maske, const TekstFinder &finder, LinjeFinder &linjer,
                        const std::function<void(const Fund &)> &fundet, const std::function<bool()> &afbryd = {},
                        qint64 maxRtf = MaxRtfStoerrelse);

#include "hostname.h"

#include <QStringList>

#include <array>

namespace platform {
namespace {

constexpr char16_t kEscapeBase = 0xF700; // byte b (0x80..0xFF, or a control byte) <-> U+F700 + b

bool isEscapeChar(char32_t c) { return (c >= 0xF780 && c <= 0xF7FF) || (c >= 0xF701 && c <= 0xF71F); }

// Control characters cannot be in a Windows name, and a line break in a name would split
// it in two in every list file of lines.
bool isControl(char32_t c) { return c >= 0x01 && c < 0x20; }

// The characters a Windows path reserves, and the look-alike each one is shown as.
// Each is in the common desktop fonts (DejaVu), so the name reads as the user wrote it.
constexpr struct
{
    char ascii;
    char16_t lookAlike;
} kReserved[] = {
    {'\\', 0x2216}, {':', 0x2236}, {'*', 0x2217}, {'?', 0x0294},
    {'"', 0x2033},  {'<', 0x02C2}, {'>', 0x02C3}, {'|', 0x2223},
};

// Indexed by ASCII code, so that decoding an ordinary name costs one look per character.
constexpr auto kLookAlikeTable = [] {
    std::array<char16_t, 128> t{};
    for (const auto &r : kReserved)
        t[static_cast<unsigned char>(r.ascii)] = r.lookAlike;
    return t;
}();

char16_t lookAlikeOf(char32_t c) { return c < 0x80 ? kLookAlikeTable[c] : 0; }

char reservedOf(char32_t c)
{
    if (c < 0x0294)
        return 0;
    for (const auto &r : kReserved)
        if (r.lookAlike == c)
            return r.ascii;
    return 0;
}

// Length of the valid UTF-8 sequence at s[i], and its code point; 0 when invalid.
int utf8Sequence(const unsigned char *s, qsizetype n, qsizetype i, char32_t &cp)
{
    const unsigned char b = s[i];
    int len;
    char32_t min;
    if (b < 0x80) {
        cp = b;
        return 1;
    }
    if ((b & 0xE0) == 0xC0) {
        len = 2;
        cp = b & 0x1F;
        min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3;
        cp = b & 0x0F;
        min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4;
        cp = b & 0x07;
        min = 0x10000;
    } else
        return 0;
    if (i + len > n)
        return 0;
    for (int k = 1; k < len; ++k) {
        if ((s[i + k] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

QString decode(const QByteArray &bytes, bool mapReserved, bool keepEscapes = false)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    // Fast path: plain ASCII and ordinary UTF-8 need no escaping.
    QString out;
    out.reserve(n);
    for (qsizetype i = 0; i < n;) {
        char32_t cp = 0;
        const int len = utf8Sequence(s, n, i, cp);
        if (len == 0 || (isEscapeChar(cp) && !keepEscapes) || (mapReserved && (reservedOf(cp) || isControl(cp)))) {
            const int count = len == 0 ? 1 : len;
            for (int k = 0; k < count; ++k)
                out.append(QChar(char16_t(kEscapeBase + s[i + k])));
            i += count;
            continue;
        }
        if (const char16_t look = mapReserved ? lookAlikeOf(cp) : 0) {
            out.append(QChar(look));
        } else if (cp < 0x10000) {
            out.append(QChar(char16_t(cp)));
        } else {
            const char32_t v = cp - 0x10000;
            out.append(QChar(char16_t(0xD800 + (v >> 10))));
            out.append(QChar(char16_t(0xDC00 + (v & 0x3FF))));
        }
        i += len;
    }
    return out;
}

QByteArray encode(const QString &name, bool mapReserved)
{
    QByteArray out;
    out.reserve(name.size() * 2);
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = name.at(i).unicode();
        if (isEscapeChar(c)) {
            out.append(char(c - kEscapeBase));
            continue;
        }
        if (const char ascii = mapReserved ? reservedOf(c) : 0) {
            out.append(ascii);
            continue;
        }
        char32_t cp = c;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(name.at(i + 1).unicode())) {
            cp = QChar::surrogateToUcs4(c, name.at(i + 1).unicode());
            ++i;
        }
        if (cp < 0x80) {
            out.append(char(cp));
        } else if (cp < 0x800) {
            out.append(char(0xC0 | (cp >> 6)));
            out.append(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.append(char(0xE0 | (cp >> 12)));
            out.append(char(0x80 | ((cp >> 6) & 0x3F)));
            out.append(char(0x80 | (cp & 0x3F)));
        } else {
            out.append(char(0xF0 | (cp >> 18)));
            out.append(char(0x80 | ((cp >> 12) & 0x3F)));
            out.append(char(0x80 | ((cp >> 6) & 0x3F)));
            out.append(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace

QString decodeWindowsHostName(const QByteArray &bytes) { return decode(bytes, false, true); }

QByteArray encodeWindowsHostName(const QString &name)
{
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t c = shown.at(i).unicode();
        if (const char16_t look = lookAlikeOf(c))
            shown[i] = QChar(look);
        else if (isControl(c))
            shown[i] = QChar(char16_t(kEscapeBase + c));
    }
    // Windows drops a trailing dot or blank, so such a name could not be opened there.
    if (shown != QLatin1String(".") && shown != QLatin1String(".."))
        for (qsizetype i = shown.size() - 1; i >= 0; --i) {
            if (shown.at(i) == QLatin1Char('.'))
                shown[i] = QChar(char16_t(0x2024));
            else if (shown.at(i) == QLatin1Char(' '))
                shown[i] = QChar(char16_t(0x00A0));
            else
                break;
        }
    return shown.toUtf8();
}

bool isWindowsFileSystem(const QString &fs)
{
    static const QStringList kinds = {
        QStringLiteral("vfat"),         QStringLiteral("msdos"),           QStringLiteral("exfat"),
        QStringLiteral("ntfs"),         QStringLiteral("ntfs3"),           QStringLiteral("fuseblk"),
        QStringLiteral("fuse.fusefat"), QStringLiteral("fuse.exfat"),      QStringLiteral("fuse.ntfs-3g"),
        QStringLiteral("fuse.ntfs"),    QStringLiteral("fuse.exfat-fuse"),
    };
    return kinds.contains(fs);
}

bool isFatFileSystem(const QString &fs)
{
    return fs == QLatin1String("vfat") || fs == QLatin1String("msdos") || fs == QLatin1String("fuse.fusefat");
}

QString decodeHostName(const QByteArray &bytes) { return decode(bytes, true); }
QByteArray encodeHostName(const QString &name) { return encode(name, true); }
QString decodeHostPath(const QByteArray &bytes) { return decode(bytes, false); }
QByteArray encodeHostPath(const QString &path) { return encode(path, false); }

} // namespace platform

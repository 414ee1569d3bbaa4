/*
 * Orders names as NTFS lists them: each UTF-16 unit is folded to upper case and compared
 * ordinally, and names that differ only in case fall back to their raw bytes. Host byte names
 * compare their ASCII prefix through a table built once from the decoder, then decode only the
 * rest. Decoded names compare unit by unit and break ties on their encoded bytes. listOrderOfNames
 * folds each name once into a key and needs the full comparison only for equal keys.
 */
#include "listorder.h"

#include "hostname.h"

#include <QChar>
#include <QString>

#include <array>
#include <numeric>

namespace platform {
namespace {

// What an ASCII byte compares as: its upper-case letter, or for a character a Windows
// path reserves, the look-alike the name is shown with (taken from the decoder itself).
const std::array<char16_t, 128> &asciiUnits()
{
    // Built once, on first use. A reserved character decodes to its look-alike, so for example '*'
    // sorts as U+2217 rather than as 0x2A, matching the order of the shown names.
    static const std::array<char16_t, 128> table = [] {
        std::array<char16_t, 128> t{};
        for (int c = 0; c < 128; ++c) {
            const QString shown = decodeHostName(QByteArray(1, char(c)));
            t[c] = shown.size() == 1 ? QChar::toUpper(shown.at(0).unicode()) : char16_t(c);
        }
        return t;
    }();
    return table;
}

inline char16_t upper(char16_t c)
{
    // ASCII is folded by hand; any other unit uses QChar's simple mapping, one unit at a time,
    // with surrogate halves left as they are.
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? char16_t(c - 32) : c;
    return QChar::toUpper(c);
}

int compareFolded(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = upper(a.at(i).unicode()), y = upper(b.at(i).unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    // Equal up to the shorter length: the shorter name lists first, so "AB" comes before "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int folded(QByteArrayView a, QByteArrayView b)
{
    const auto &units = asciiUnits();
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    for (; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // A byte of 0x80 or more may begin a multibyte sequence or be an escaped byte, so the
        // table cannot order it.
        if (x >= 0x80 || y >= 0x80)
            break;
        if (units[x] != units[y])
            return units[x] < units[y] ? -1 : 1;
    }
    if (i == n)
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    // The rest holds other characters: compare it as shown. The part before is ASCII and
    // equal, so it ends on a character boundary in both names.
    return compareFolded(decodeHostName(a.sliced(i).toByteArray()), decodeHostName(b.sliced(i).toByteArray()));
}

} // namespace

int compareListOrder(QByteArrayView a, QByteArrayView b)
{
    if (const int c = folded(a, b))
        return c;
    // Case twins: "A" and "a" fold equal, then raw bytes put "A" (0x41) before "a" (0x61).
    const int raw = a.compare(b);
    return raw < 0 ? -1 : (raw > 0 ? 1 : 0);
}

int compareListOrder(const QString &a, const QString &b)
{
    if (const int c = compareFolded(a, b))
        return c;
    // Equal strings skip encoding both names.
    if (a == b)
        return 0;
    const int raw = QByteArrayView(encodeHostName(a)).compare(encodeHostName(b));
    return raw < 0 ? -1 : (raw > 0 ? 1 : 0);
}

QString listOrderKey(const QString &name)
{
    // Folding maps each unit to exactly one unit, so the key has the name's length.
    QString key(name.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(key.data());
    const char16_t *in = reinterpret_cast<const char16_t *>(name.constData());
    for (qsizetype i = 0; i < name.size(); ++i)
        out[i] = upper(in[i]);
    return key;
}

std::vector<qsizetype> listOrderOfNames(const QList<QString> &names)
{
    std::vector<QString> keys;
    keys.reserve(size_t(names.size()));
    for (const QString &n : names)
        keys.push_back(listOrderKey(n));
    std::vector<qsizetype> order(static_cast<size_t>(names.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) {
        const int c = QString::compare(keys[size_t(x)], keys[size_t(y)]);
        // Keys differ unless the names are case twins, and only those pay for the full comparison
        // with its encoding.
        return c != 0 ? c < 0 : compareListOrder(names.at(x), names.at(y)) < 0;
    });
    return order;
}

std::vector<qsizetype> listOrderOf(const QList<QByteArray> &names)
{
    return listOrderBy(names.size(), [&](qsizetype i) { return QByteArrayView(names.at(i)); });
}

} // namespace platform

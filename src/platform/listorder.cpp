#include "listorder.h"

#include "hostname.h"

#include <QChar>
#include <QString>

#include <array>

namespace platform {
namespace {

// What an ASCII byte compares as: its upper-case letter, or for a character a Windows
// path reserves, the look-alike the name is shown with (taken from the decoder itself).
const std::array<char16_t, 128> &asciiUnits()
{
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

int compareFolded(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = QChar::toUpper(a.at(i).unicode()), y = QChar::toUpper(b.at(i).unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int folded(QByteArrayView a, QByteArrayView b)
{
    const auto &units = asciiUnits();
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    for (; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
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
    const int raw = a.compare(b);
    return raw < 0 ? -1 : (raw > 0 ? 1 : 0);
}

int compareListOrder(const QString &a, const QString &b)
{
    if (const int c = compareFolded(a, b))
        return c;
    if (a == b)
        return 0;
    const int raw = QByteArrayView(encodeHostName(a)).compare(encodeHostName(b));
    return raw < 0 ? -1 : (raw > 0 ? 1 : 0);
}

std::vector<qsizetype> listOrderOf(const QList<QByteArray> &names)
{
    return listOrderBy(names.size(), [&](qsizetype i) { return QByteArrayView(names.at(i)); });
}

} // namespace platform

#pragma once
// The order in which a folder lists its entries: the order NTFS keeps them in, on every
// host. Names are compared as the program shows them (see hostname.h), one UTF-16 unit at
// a time after each is folded to upper case by the simple mapping, ordinally, not by the
// locale's collation. Names that differ only in case (possible on Linux) are ordered by
// their bytes, so the order is total and the same on every run.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <algorithm>
#include <numeric>
#include <vector>

namespace platform {

// Negative, zero or positive as host name a lists before, with or after b.
int compareListOrder(QByteArrayView a, QByteArrayView b);
// The same for names already decoded (decodeHostName); gives the same order.
int compareListOrder(const QString &a, const QString &b);
inline int compareListOrder(const QByteArray &a, const QByteArray &b)
{
    return compareListOrder(QByteArrayView(a), QByteArrayView(b));
}

// Sorts items by the host name that name(item) gives, in listing order.
template <typename T, typename NameOf>
void sortInListOrder(T &items, NameOf name)
{
    std::sort(items.begin(), items.end(),
              [&](const auto &x, const auto &y) { return compareListOrder(name(x), name(y)) < 0; });
}

// A key that orders decoded names as compareListOrder does, short of case twins: the name
// folded to upper case unit by unit, compared ordinally (QString's own operator<).
QString listOrderKey(const QString &name);
// The permutation that puts decoded names in listing order, each folded only once.
std::vector<qsizetype> listOrderOfNames(const QList<QString> &names);

// The permutation that puts names (host bytes, or decoded names) in listing order.
std::vector<qsizetype> listOrderOf(const QList<QByteArray> &names);
template <typename Names>
std::vector<qsizetype> listOrderBy(qsizetype count, Names nameAt)
{
    std::vector<qsizetype> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](qsizetype x, qsizetype y) { return compareListOrder(nameAt(x), nameAt(y)) < 0; });
    return order;
}

} // namespace platform

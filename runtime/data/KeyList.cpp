/*
 * Splits a set of keys over statements of a few fixed list sizes and builds their SQL condition.
 * The size ForEachKeyList hands its callback must also go to KeyIn, whose markers number that size
 * times the key columns.
 */
#include "runtime/data/KeyList.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace qv::data {

namespace {
// Must stay ascending: the first size that fits is taken, and the last one caps a statement.
constexpr std::array<int, 3> kSizes{8, 64, 512};
} // namespace

int KeysPerStatement(std::size_t left)
{
    for (const int s : kSizes)
        if (std::size_t(s) >= left)
            return s;
    return kSizes.back();
}

QString KeyIn(const std::vector<KeyColumn>& columns, int size)
{
    QStringList names, first, markers;
    for (const KeyColumn& c : columns) {
        names << c.name;
        first << QStringLiteral("CAST(? AS %1)").arg(c.type);
        markers << QStringLiteral("?");
    }
    const QString row = QStringLiteral(", (") + markers.join(QStringLiteral(", ")) + u')';
    QString values = QStringLiteral("(") + first.join(QStringLiteral(", ")) + u')';
    values.reserve(values.size() + row.size() * (size - 1));
    // Starts at 1 because the cast row is already in the list.
    for (int i = 1; i < size; ++i)
        values += row;
    return QStringLiteral("(%1) IN (SELECT * FROM (VALUES %2) AS k)").arg(names.join(QStringLiteral(", ")), values);
}

int ForEachKeyList(std::size_t count, const std::function<int(int size, std::size_t from)>& statement)
{
    for (std::size_t from = 0; from < count;) {
        const int size = KeysPerStatement(count - from);
        if (const int st = statement(size, from); st != 0)
            return st;
        // With 600 keys, the second statement has size 512 but advances only 88, ending exactly at
        // count.
        from += std::min(std::size_t(size), count - from);
    }
    return 0;
}

} // namespace qv::data

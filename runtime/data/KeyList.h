#pragma once
// Statements over a set of rows named by their keys (a clerk's selection read
// locked or written together): the key columns compared with a list of bound
// keys. A few sizes of list serve a set of any size in a few statements, each
// size declared once: the set is taken by the largest list that it fills, its
// rest by the smallest that holds it, the last key bound again to fill it.
//
//   const std::vector<qv::data::KeyColumn> key{{u"anio"_s, u"NUMERIC"_s}, {u"corenume"_s, u"NUMERIC"_s}};
//   qv::data::ForEachKeyList(rows.size(), [&](int size, std::size_t from) {
//       Cursor& c = Cursor::Declare(conn, u"P00816_"_s + QString::number(size), object,
//                                   u"UPDATE ZEP.CORE1 SET corepaga = 'S' WHERE "_s + qv::data::KeyIn(key, size));
//       for (int i = 0; i < size; ++i)
//           bindKey(c, rows[qv::data::KeyAt(rows.size(), from, i)], 1 + 2 * i);
//       return c.Execute();
//   });

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

namespace qv::data {

// A key column and its type as a statement declares it ("NUMERIC",
// "CHAR(13)"): the list's first row is cast to it, so that the server
// compares the list with the column's own type (and its index).
struct KeyColumn {
    QString name;
    QString type;
};

// The list sizes: 8, 64 and 512 keys.
int KeysPerStatement(std::size_t left);

// "(c1, c2, ...) IN (SELECT * FROM (VALUES (CAST(? AS t1), ...), (?, ...)) AS k)"
// with `size` rows of markers.
QString KeyIn(const std::vector<KeyColumn>& columns, int size);

// The index in the set of the list's key `i` of the statement that starts
// at `from` (past the set's end: its last key).
inline std::size_t KeyAt(std::size_t count, std::size_t from, int i)
{
    const std::size_t at = from + std::size_t(i);
    return at < count ? at : count - 1;
}

// Runs `statement(size, from)` for each statement's share of a set of
// `count` keys, in the set's order (the share: the keys from `from` on, at
// most `size`); stops at the first that does not give 0 and returns what it
// gave.
[[nodiscard]] int ForEachKeyList(std::size_t count, const std::function<int(int size, std::size_t from)>& statement);

} // namespace qv::data

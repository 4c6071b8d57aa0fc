#pragma once
// The counters of common/lookups/NumberCounters against the numbers a
// database's rows use: for every counter and every column the registry names
// as holding its numbers, the highest number of each key (branch, unit, year,
// series) those rows use, and the counter's last number for that key. A
// counter standing below a number in use, or without a row for a key whose
// numbers are in use, would hand that number out again.
//
// The check reads through any connection: the demo as made, or a test's own
// fixture rows.
//
//     auto other = OtherProgram();
//     const zeptest::CounterCheck check = zeptest::CheckCounters(*other);
//     EXPECT_TRUE(check.errors.isEmpty()) << ...;
//     EXPECT_TRUE(check.below.isEmpty()) << zeptest::Describe(check.below);

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

namespace qv::data {
class DriverConnection;
}
namespace qv::lookups {
struct NumberCounter;
struct NumberedColumn;
}

namespace zeptest {

// A number in use above its counter.
struct CounterBelow {
    QString counter;   // the counter's name in the registry
    QString table;     // the numbered column's table ("ZEP.CARGA1")
    QString number;    // its number ("crecib", or the expression of a text column)
    QString key;       // the key's values, "1/9" ("" for a counter without key)
    std::int64_t used = 0;   // the highest number of the key in the column
    std::int64_t last = -1;  // the counter's last number for the key; -1: the counter has no row for it
};

struct CounterCheck {
    QList<CounterBelow> below;
    QStringList errors;   // statements the database refused, keys of another width than the counter's
};

CounterCheck CheckCounters(qv::data::DriverConnection& connection);

// One line per number above its counter.
std::string Describe(const QList<CounterBelow>& below);

// The rows of a statement whose last column is a whole number and whose
// other columns are its key: key ("a/b/c", each value trimmed) -> number; a
// row whose number is NULL (the maximum of no rows) is left out. A statement
// the database refuses adds its message to `errors`.
QMap<QString, std::int64_t> KeyedNumbers(qv::data::DriverConnection& connection, const QString& sql,
                                         QStringList* errors);

// The statement of a counter's last numbers by key, and of the highest number
// a numbered column's rows carry by the same key.
QString LastNumbers(const qv::lookups::NumberCounter& counter);
QString HighestUsed(const qv::lookups::NumberedColumn& numbered);

} // namespace zeptest

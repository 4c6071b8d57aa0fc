/*
 * Compares counters with numbers in use by running grouped MAX statements over both sides and
 * matching the results in memory by key text. LastNumbers and HighestUsed put the key columns
 * first and the maximum last, the layout by which KeyedNumbers tells key from number.
 * CheckCounters runs them for each registry entry and goes on after a refused statement, so its
 * errors and its findings are to be read together.
 */
#include "tests/data/CounterCheck.h"

#include "common/lookups/NumberCounters.h"

#include "runtime/data/Driver.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace zeptest {

namespace {

// Counts commas, so "A, B" is 2 wide; a comma inside a function call would count as well.
int KeyWidth(const QString& key) { return key.isEmpty() ? 0 : int(key.count(u',')) + 1; }

} // namespace

QMap<QString, std::int64_t> KeyedNumbers(qv::data::DriverConnection& c, const QString& sql, QStringList* errors)
{
    QMap<QString, std::int64_t> out;
    std::unique_ptr<qv::data::DriverStatement> st = c.prepare(sql);
    if (!st) {
        *errors << sql + u": "_s + c.error().message;
        return out;
    }
    int len = 0;
    int r = st->execute({});
    for (; r == 0; r = st->next()) {
        if (st->isNull(st->columnCount() - 1))
            continue;   // no row: the maximum of none
        QStringList key;
        // Stops before the last column; a statement with one column therefore gets the key "".
        for (int i = 0; i + 1 < st->columnCount(); ++i) {
            const char* t = st->text(i, &len);
            key << QString::fromUtf8(t, len).trimmed();
        }
        // Trimming lets a padded "1 " and "9" meet "1/9" from the other table; if two rows end up
        // with the same key, the later one stays.
        out[key.join(u'/')] = st->int64(st->columnCount() - 1);
    }
    // Other nonzero codes just end the rows. Rows read before a failure stay in the result.
    if (r == 1)
        *errors << sql + u": "_s + c.error().message;
    st->reset();
    return out;
}

QString LastNumbers(const qv::lookups::NumberCounter& c)
{
    const QString key = c.key.isEmpty() ? QString() : c.key + u", "_s;
    return u"SELECT %1MAX(%2) FROM %3%4%5"_s.arg(key, c.last, c.table,
                                               c.rows.isEmpty() ? QString() : u" WHERE "_s + c.rows,
                                               c.key.isEmpty() ? QString() : u" GROUP BY "_s + c.key);
}

QString HighestUsed(const qv::lookups::NumberedColumn& n)
{
    const QString key = n.key.isEmpty() ? QString() : n.key + u", "_s;
    // The parentheses keep an OR in the row condition from letting numbers of 0 or less past the
    // first test.
    return u"SELECT %1MAX(%2) FROM %3 WHERE %2 > 0%4%5"_s.arg(
        key, n.number, n.table, n.rows.isEmpty() ? QString() : u" AND ("_s + n.rows + u")"_s,
        n.key.isEmpty() ? QString() : u" GROUP BY "_s + n.key);
}

CounterCheck CheckCounters(qv::data::DriverConnection& connection)
{
    CounterCheck out;
    for (const qv::lookups::NumberCounter& c : qv::lookups::NumberCounters()) {
        const QMap<QString, std::int64_t> counters = KeyedNumbers(connection, LastNumbers(c), &out.errors);
        for (const qv::lookups::NumberedColumn& n : c.numbered) {
            // Keys match by position in the joined text, so "1/9" could never meet "1" and each
            // key would look as if it had no counter row.
            if (KeyWidth(n.key) != KeyWidth(c.key)) {
                out.errors << u"%1 %2: its key (%3) has another width than the counter's of %4 (%5)"_s.arg(
                    n.table, n.number, n.key, c.name, c.key);
                continue;
            }
            const QMap<QString, std::int64_t> used = KeyedNumbers(connection, HighestUsed(n), &out.errors);
            for (auto it = used.cbegin(); it != used.cend(); ++it) {
                const auto last = counters.constFind(it.key());
                // Equality passes: with 9 in use, a counter at 9 is fine and one at 8 is reported.
                if (last != counters.cend() && *last >= it.value())
                    continue;
                out.below << CounterBelow{.counter = c.name,
                                          .table = n.table,
                                          .number = n.number,
                                          .key = it.key(),
                                          .used = it.value(),
                                          .last = last == counters.cend() ? -1 : *last};
            }
        }
    }
    return out;
}

std::string Describe(const QList<CounterBelow>& below)
{
    QStringList lines;
    for (const CounterBelow& b : below)
        lines << u"%1, %2 %3, key \"%4\": the counter %5 the number %6"_s.arg(
            b.counter, b.table, b.number, b.key,
            b.last < 0 ? u"has no row for"_s : u"stands at %1, below"_s.arg(b.last), QString::number(b.used));
    return lines.join(u'\n').toStdString();
}

} // namespace zeptest

// The counters' check (CounterCheck.h) against fixtures of its own, on both
// engines: for every table and column that holds a counter's numbers, a row
// holding a number of one key above that key's counter, or of a key the
// counter has no row for, is found, and one at the counter is not; and the
// series kept for head office alone are told by head office's row, whatever
// number another branch's row of the same series holds. The registered
// tables and the cases below are the same list: a table taken out of the
// registry leaves its case unfound, one added to it finds no case.

#include "tests/data/CounterCheck.h"
#include "tests/support/TestDb.h"

#include "common/lookups/NumberCounters.h"

#include "db/Schema.h"

#include "runtime/data/Driver.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// An INSERT of one row: the values given (SQL literals), every other column
// the table's definition does not let be NULL given its empty value.
QString Row(const QString& table, const QList<std::pair<QString, QString>>& values)
{
    const qv::db::Table* t = qv::db::Catalog::Builtin().table(table);
    EXPECT_TRUE(t) << "no table " << table.toStdString();
    if (!t)
        return {};
    QStringList columns, literals;
    for (const auto& [column, literal] : values) {
        EXPECT_TRUE(t->column(column)) << table.toStdString() << " has no column " << column.toStdString();
        columns << column;
        literals << literal;
    }
    for (const qv::db::Column& c : t->columns) {
        const bool given = std::any_of(values.cbegin(), values.cend(), [&](const auto& v) {
            return v.first.compare(c.name, Qt::CaseInsensitive) == 0;
        });
        if (given || (c.nullable && !t->primaryKey.contains(c.name, Qt::CaseInsensitive)))
            continue;
        columns << c.name;
        literals << (c.type == qv::db::ColType::Number ? u"0"_s
                     : c.type == qv::db::ColType::Date ? u"'0001-01-01 00:00:00'"_s
                                                       : u"' '"_s);
    }
    return u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, columns.join(u", "_s), literals.join(u", "_s));
}

using Values = QList<std::pair<QString, QString>>;

// A counter's row standing at a number.
using CounterAt = std::function<QString(int)>;

CounterAt Folios(int branch, int unit, int series)
{
    return [=](int last) {
        return Row(u"ZEP.FOLIOS"_s, {{u"SucCve"_s, QString::number(branch)},
                                     {u"UopCve"_s, QString::number(unit)},
                                     {u"folio1"_s, QString::number(series)},
                                     {u"folio2"_s, QString::number(series)},
                                     {u"CPfolio"_s, QString::number(last)}});
    };
}

CounterAt National(int branch, int unit, int year)
{
    return [=](int last) {
        return Row(u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s, {{u"SucCve"_s, QString::number(branch)},
                                                         {u"UniCve"_s, QString::number(unit)},
                                                         {u"CnAyo"_s, QString::number(year)},
                                                         {u"CnFolio"_s, QString::number(last)}});
    };
}

CounterAt Expense(int year, int branch, int unit)
{
    return [=](int last) {
        return Row(u"ZOZIDIZER3.FOLIO"_s, {{u"TipoDoc"_s, u"3"_s},
                                           {u"FolioAyo"_s, QString::number(year)},
                                           {u"SucCve"_s, QString::number(branch)},
                                           {u"UniCve"_s, QString::number(unit)},
                                           {u"FolioNum"_s, QString::number(last)}});
    };
}

CounterAt Consecutives()
{
    return [](int last) {
        return Row(u"ZEP.FACTTMPCONSEC"_s, {{u"emfctmp"_s, u"3"_s},
                                            {u"scfctmp"_s, u"2"_s},
                                            {u"alfctmp"_s, u"0"_s},
                                            {u"numsertmp"_s, u"'FC'"_s},
                                            {u"tipdoctmp"_s, u"1"_s},
                                            {u"consecfactmp"_s, QString::number(last)}});
    };
}

// One table and column holding a counter's numbers: the counter's row of a
// key, and a row of that table holding number 11 under the same key.
struct Held {
    const char* table;
    const char* column;   // the column (within the registry's expression for a text column)
    const char* key;      // the key's values as the check names them
    CounterAt counter;
    Values row;           // the row's values but the number
    QString number = u"11"_s;   // the number as the column holds it
};

const QString kYear = u"2026"_s;

QList<Held> Cases()
{
    const Values payables = {{u"emprempr"_s, u"3"_s}, {u"emprsuc"_s, u"2"_s}};
    const Values payablesLog = {{u"SucCve"_s, u"3"_s}, {u"UopCve"_s, u"2"_s}};
    const Values singleWindow = {{u"SucCve"_s, u"5"_s}, {u"UopCve"_s, u"1"_s}};
    return {
        // payables' contra-recibos (1, 1), per branch and unit
        {"ZEP.CARGA1", "crecib", "3/2", Folios(3, 2, 1), payables + Values{{u"tiporne"_s, u"1"_s}}},
        {"ZEP.CORE1", "corenume", "3/2", Folios(3, 2, 1), payables},
        {"ZEP.SUCESOSCRS", "corenumecr", "3/2", Folios(3, 2, 1), payablesLog},
        // the single window's providers (2, 2), head office's alone
        {"ZEP.CPPROVEEDORES", "CPprovnum", "", Folios(1, 1, 2), {}},
        // the single window's contra-recibos (3, 3), per branch and unit
        {"ZEP.FFACTURAS1", "FactCR", "5/1", Folios(5, 1, 3), singleWindow},
        {"ZEP.MAIZ1", "macorenume", "5/1", Folios(5, 1, 3), singleWindow},
        {"ZEP.CONTRAR1", "CrNumCore", "5/1", Folios(5, 1, 3), singleWindow},
        {"ZEP.VUCRCANCELADOS", "HisCRNumCoRe", "5/1", Folios(5, 1, 3), singleWindow},
        // the payables' adjustments (4, 4), head office's alone
        {"ZEP.AJUSTE", "ajufolio", "", Folios(1, 1, 4), {}},
        {"ZEP.AJUSTE1", "ajufolio", "", Folios(1, 1, 4), {}},
        {"ZEP.CORE1", "coreajufolio", "", Folios(1, 1, 4), payables},
        // the payables' fee invoices (6, 6), per branch and unit
        {"ZEP.CARGA1", "notent", "3/2", Folios(3, 2, 6), payables + Values{{u"tiporne"_s, u"19"_s}}},
        {"ZEP.FACTTMP", "numfacttmp", "3/2", Folios(3, 2, 6),
         {{u"emfctmp"_s, u"3"_s}, {u"scfctmp"_s, u"2"_s}, {u"tipctetmp"_s, u"3"_s}, {u"ctrlinttmp"_s, u"99"_s},
          {u"TipoCoreNE"_s, u"19"_s}},
         u"'00000011'"_s},
        // the national ZAVOD folios of head office
        {"ZOZIDIZER3.ZAVOD", "CGFOLIO", "1/1/2026", National(1, 1, 2026),
         {{u"SUCCVE"_s, u"1"_s}, {u"UNICVE"_s, u"1"_s}, {u"CGAYO"_s, kYear}, {u"CGTPODOC"_s, u"12"_s}}},
        {"ZEP.PROVTEM", "tprefolio", "1/1/2026", National(1, 1, 2026),
         {{u"SucCve"_s, u"1"_s}, {u"UopCve"_s, u"1"_s}, {u"tprovayo"_s, kYear}}},
        // ... and of the income vouchers of branch 20's receipts
        {"ZOZIDIZER3.ZAVOD", "CGFOLIO", "20/1/2026", National(20, 1, 2026),
         {{u"SUCCVE"_s, u"20"_s}, {u"UNICVE"_s, u"1"_s}, {u"CGAYO"_s, kYear}, {u"CGTPODOC"_s, u"4"_s},
          {u"CGCONCEPTO"_s, u"'COBRO-- Recibo de Ingreso --RPG/00000002-- CFDI --0B1C'"_s}}},
        // the branches' expense folios, branch 20's other vouchers among them
        {"ZOZIDIZER3.ZAVOD", "CGFOLIO", "5/1/2026", Expense(2026, 5, 1),
         {{u"SUCCVE"_s, u"5"_s}, {u"UNICVE"_s, u"1"_s}, {u"CGAYO"_s, kYear}, {u"CGTPODOC"_s, u"4"_s}}},
        {"ZOZIDIZER3.ZAVOD", "CGFOLIO", "20/1/2026", Expense(2026, 20, 1),
         {{u"SUCCVE"_s, u"20"_s}, {u"UNICVE"_s, u"1"_s}, {u"CGAYO"_s, kYear}, {u"CGTPODOC"_s, u"4"_s},
          {u"CGCONCEPTO"_s, u"'MOVIMIENTO 151'"_s}}},
        // the consecutives of documents in capture
        {"ZEP.FACTTMP", "consecfactmp", "3/2/0/FC/1", Consecutives(),
         {{u"emfctmp"_s, u"3"_s}, {u"scfctmp"_s, u"2"_s}, {u"alfctmp"_s, u"0"_s}, {u"numsertmp"_s, u"'FC'"_s},
          {u"tipdoctmp"_s, u"1"_s}, {u"numfacttmp"_s, u"'00000001'"_s}}},
    };
}

// The registered numbered column a case is of: its table, and its column
// within the registry's number.
bool IsOf(const Held& h, const QString& table, const QString& number)
{
    return table.compare(QLatin1String(h.table), Qt::CaseInsensitive) == 0 &&
           number.contains(QLatin1String(h.column), Qt::CaseInsensitive);
}

class CounterFixtures : public zeptest::DbTest {
protected:
    CounterFixtures() : DbTest({.demo = true, .resetTables = Tables()}) {}

    // Every table of the registry and of the cases: emptied before each case.
    static QStringList Tables()
    {
        QStringList out;
        const auto add = [&](const QString& t) {
            if (!out.contains(t, Qt::CaseInsensitive))
                out << t;
        };
        for (const qv::lookups::NumberCounter& c : qv::lookups::NumberCounters()) {
            add(c.table);
            for (const qv::lookups::NumberedColumn& n : c.numbered)
                add(n.table);
        }
        for (const Held& h : Cases())
            add(QString::fromLatin1(h.table));
        add(u"ZEP.FOLIOS"_s);
        add(u"ZEP.FACTTMPCONSEC"_s);
        add(u"ZOZIDIZER3.FOLIO"_s);
        add(u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s);
        return out;
    }
    void Empty()
    {
        QStringList sql;
        for (const QString& t : Tables())
            sql << u"DELETE FROM "_s + t;
        Exec(sql);
    }
    zeptest::CounterCheck Check()
    {
        if (!other_)
            other_ = OtherProgram();
        if (!other_)
            return {.errors = {u"no connection"_s}};
        zeptest::CounterCheck check = zeptest::CheckCounters(*other_);
        EXPECT_TRUE(check.errors.isEmpty()) << check.errors.join(u'\n').toStdString();
        return check;
    }
    void TearDown() override
    {
        other_.reset();
        DbTest::TearDown();
    }

private:
    std::unique_ptr<qv::data::DriverConnection> other_;
};

// Each case alone in the registered tables: its number at its counter is
// not found; one above it is, and so is one whose counter has no row; each
// finding names a registered column, and every registered column has a case.
TEST_P(CounterFixtures, ANumberAboveItsCounterIsFoundInEveryRegisteredColumn)
{
    QSet<QString> covered;
    for (const Held& h : Cases()) {
        SCOPED_TRACE(u"%1 %2"_s.arg(QLatin1String(h.table), QLatin1String(h.column)).toStdString());
        Values values = h.row;
        values << std::pair{QString::fromLatin1(h.column), h.number};
        const QString row = Row(QString::fromLatin1(h.table), values);
        Empty();
        Exec({h.counter(11), row});
        const QList<zeptest::CounterBelow> none = Check().below;
        EXPECT_TRUE(none.isEmpty()) << zeptest::Describe(none);

        for (const int last : {10, -1}) {
            SCOPED_TRACE(last < 0 ? "without a counter row" : "the counter one below");
            Empty();
            Exec(last < 0 ? QStringList{row} : QStringList{h.counter(last), row});
            const QList<zeptest::CounterBelow> below = Check().below;
            EXPECT_EQ(below.size(), 1) << "the check does not see the number above its counter\n"
                                       << zeptest::Describe(below);
            if (below.size() != 1)
                continue;
            const zeptest::CounterBelow& b = below.first();
            EXPECT_TRUE(IsOf(h, b.table, b.number)) << zeptest::Describe(below);
            EXPECT_EQ(b.key, QString::fromLatin1(h.key));
            EXPECT_EQ(b.used, 11);
            EXPECT_EQ(b.last, last);
            covered << b.counter + u'|' + b.table + u'|' + b.number;
        }
    }
    for (const qv::lookups::NumberCounter& c : qv::lookups::NumberCounters())
        for (const qv::lookups::NumberedColumn& n : c.numbered)
            EXPECT_TRUE(covered.contains(c.name + u'|' + n.table + u'|' + n.number))
                << "no case holds " << n.table.toStdString() << " " << n.number.toStdString() << " of "
                << c.name.toStdString();
}

// A series kept for head office alone is told by head office's row (1, 1):
// another branch's row of the series holding a higher number, the number
// above head office's is still found.
TEST_P(CounterFixtures, AnotherBranchsRowOfAHeadOfficeSeriesDoesNotCoverItsNumbers)
{
    int series = 0;
    for (const Held& h : Cases()) {
        if (QLatin1String(h.key) != QLatin1String(""))
            continue;   // not a series of head office alone
        SCOPED_TRACE(u"%1 %2"_s.arg(QLatin1String(h.table), QLatin1String(h.column)).toStdString());
        ++series;
        Values values = h.row;
        values << std::pair{QString::fromLatin1(h.column), h.number};
        const QString row = Row(QString::fromLatin1(h.table), values);
        // the same series at branch 5, unit 1, standing at 50
        QString branch = h.counter(50);
        ASSERT_TRUE(branch.contains(u"VALUES (1, 1, "_s)) << branch.toStdString();
        branch.replace(u"VALUES (1, 1, "_s, u"VALUES (5, 1, "_s);
        Empty();
        Exec({h.counter(10), branch, row});
        const QList<zeptest::CounterBelow> below = Check().below;
        EXPECT_EQ(below.size(), 1) << zeptest::Describe(below);
        if (below.size() != 1)
            continue;
        EXPECT_TRUE(IsOf(h, below.first().table, below.first().number)) << zeptest::Describe(below);
        EXPECT_EQ(below.first().used, 11);
        EXPECT_EQ(below.first().last, 10);
    }
    EXPECT_EQ(series, 4);   // the providers' (2, 2) and the adjustments' (4, 4) columns
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, CounterFixtures, zeptest::BothEngines(), zeptest::EngineName);

// The demo's calendar for a clerk's day: the weeks of the day's year and the
// next and of every year the demo's rows hold, the budget items and budgets copied from the demo year's, and the cash
// of the day's week; laid out again, nothing is added twice, and the demo's own
// rows keep their values.

#include "tests/support/TestDb.h"

#include "db/Schema.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace {

using zeptest::Engine;

class DemoCalendar : public zeptest::DbTest {
protected:
    DemoCalendar()
        : DbTest({.demo = true,
                  .resetTables = {QStringLiteral("ZEP.PERIODO"), QStringLiteral("ZEP.PERIODOS"),
                                  QStringLiteral("ZEP.CAPDISPONIBLE"), QStringLiteral("CATALOGOS.V_PARTIDA"),
                                  QStringLiteral("CATALOGOS.PARTIDA"), QStringLiteral("ZOZIDIZER3.V_MODIFICADO"),
                                  QStringLiteral("ZOZIDIZER3.V_EJERCIDO"), QStringLiteral("ZOZIDIZER3.V_CECOPRE_TOTAL"),
                                  QStringLiteral("ZEP.CARGA1"), QStringLiteral("ZEP.CORE1"),
                                  QStringLiteral("ZEP.DISPERSION1"), QStringLiteral("ZEP.DISPERSION")}})
    {
    }
    QString Count(const QString& table, const QString& where)
    {
        return Peek(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where));
    }
    static QString Day(const QDate& d) { return QStringLiteral("'%1 00:00:00'").arg(d.toString(Qt::ISODate)); }
    // Takes away every row of the calendar's tables after the demo year: the
    // test database was laid out for the day it was made, and a row it holds
    // from then is no proof of what laying out a case's day writes.
    void ForgetTheYearsAfterTheDemo()
    {
        QStringList forget;
        const struct {
            const char* table;
            const char* year;
        } tables[] = {{"ZEP.PERIODO", "anio"},          {"ZEP.PERIODOS", "anio"},
                      {"ZEP.CAPDISPONIBLE", "anio"},    {"CATALOGOS.V_PARTIDA", "PARTAYO"},
                      {"CATALOGOS.PARTIDA", "PARTAYO"}, {"ZOZIDIZER3.V_MODIFICADO", "ayo"},
                      {"ZOZIDIZER3.V_EJERCIDO", "ayo"}, {"ZOZIDIZER3.V_CECOPRE_TOTAL", "AYO"}};
        for (const auto& t : tables)
            forget << QStringLiteral("DELETE FROM %1 WHERE %2 > %3").arg(QLatin1String(t.table), QLatin1String(t.year)).arg(kDemoYear);
        Exec(forget);
    }
    static constexpr int kDemoYear = 2026;
};

TEST_P(DemoCalendar, ADaysWorkFindsItsWeekItsBudgetAndItsCash)
{
    struct Case {
        QDate day;
        int weekYear, week;   // the week holding the day
        int weeks, nextWeeks;   // the weeks of the day's year and of the next
    };
    const Case cases[] = {
        {QDate(2027, 1, 4), 2027, 1, 52, 52},     // the first Monday of a year
        {QDate(2026, 12, 31), 2026, 52, 52, 52},  // the demo year's last week, which ends in the next
        {QDate(2028, 1, 1), 2027, 52, 52, 53},    // a day before the year's first Monday
        {QDate(2028, 2, 29), 2028, 9, 52, 53},    // a leap day; 2029 starts on a Monday
        {QDate(2029, 12, 31), 2029, 53, 53, 52},  // a 53rd week
        {QDate(2031, 3, 15), 2031, 10, 52, 52},
    };
    const qv::db::Catalog& cat = qv::db::Catalog::Builtin();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        // Each case's years hold only what laying out its day writes (and
        // the demo year its own rows).
        ForgetTheYearsAfterTheDemo();
        ASSERT_EQ(Count(QStringLiteral("ZEP.PERIODO"), QStringLiteral("anio > %1").arg(kDemoYear)), QStringLiteral("0"));
        const QStringList calendar = qv::db::CalendarDemoStatements(cat, c.day);
        Exec(calendar);
        const QString lastWeek = Count(QStringLiteral("ZEP.PERIODO"), QStringLiteral("anio > 0"));
        Exec(calendar);   // laid out again: nothing more
        EXPECT_EQ(Count(QStringLiteral("ZEP.PERIODO"), QStringLiteral("anio > 0")), lastWeek);

        const int year = c.day.year();
        for (const char* table : {"ZEP.PERIODO", "ZEP.PERIODOS"}) {
            SCOPED_TRACE(table);
            const QString t = QLatin1String(table);
            EXPECT_EQ(Peek(QStringLiteral("SELECT periodo FROM %1 WHERE anio = %2 AND fein <= %3 AND fedo >= %3")
                               .arg(t)
                               .arg(c.weekYear)
                               .arg(Day(c.day))),
                      QString::number(c.week));
            EXPECT_EQ(Count(t, QStringLiteral("anio = %1").arg(year)), QString::number(c.weeks));
            EXPECT_EQ(Count(t, QStringLiteral("anio = %1").arg(year + 1)), QString::number(c.nextWeeks));
            // The weeks follow each other to the next year's last day.
            const QDate end(year + 1, 12, 31);
            EXPECT_EQ(Count(t, QStringLiteral("fein <= %1 AND fedo >= %1").arg(Day(end))), QStringLiteral("1"));
        }
        // A budget-checked item of area 500 and its budget, in the day's year and the next.
        for (int y : {year, year + 1}) {
            SCOPED_TRACE(y);
            EXPECT_EQ(Peek(QStringLiteral("SELECT partusuario FROM CATALOGOS.V_PARTIDA WHERE PARTAYO = %1 AND "
                                          "PARTCVE = 26010001 AND partrevisapres = 1")
                               .arg(y)),
                      QStringLiteral("500"));
            EXPECT_EQ(Peek(QStringLiteral("SELECT enero FROM ZOZIDIZER3.V_MODIFICADO WHERE succve = 7 AND unicve = 3 AND "
                                          "area = 500 AND ayo = %1 AND partida = 26010001")
                               .arg(y))
                          .toDouble(),
                      8000.0);
            EXPECT_EQ(Peek(QStringLiteral("SELECT enero FROM ZOZIDIZER3.V_EJERCIDO WHERE succve = 7 AND unicve = 3 AND "
                                          "area = 500 AND ayo = %1 AND partida = 26010001")
                               .arg(y))
                          .toDouble(),
                      1000.0);
        }
        // The cash of the day's week and of the four after it.
        EXPECT_EQ(Count(QStringLiteral("ZEP.CAPDISPONIBLE"), QStringLiteral("SucCve = 7 AND UopCve = 3 AND anio = %1 "
                                                                           "AND numper = %2 AND periodo = %2")
                                                                .arg(c.weekYear)
                                                                .arg(c.week)),
                  QStringLiteral("1"));
    }
    // The demo's own rows keep their values.
    EXPECT_EQ(Peek(QStringLiteral("SELECT impdisponible FROM ZEP.CAPDISPONIBLE WHERE SucCve = 7 AND UopCve = 3 AND "
                                  "anio = 2026 AND numper = 52"))
                  .toDouble(),
              60000.0);
    EXPECT_EQ(Peek(QStringLiteral("SELECT impdisponible FROM ZEP.CAPDISPONIBLE WHERE SucCve = 7 AND UopCve = 3 AND "
                                  "anio = 2026 AND numper = 51"))
                  .toDouble(),
              80000.0);
    EXPECT_EQ(Count(QStringLiteral("ZOZIDIZER3.V_MODIFICADO"), QStringLiteral("ayo = 2026")), QStringLiteral("2"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT fein FROM ZEP.PERIODO WHERE anio = 2026 AND periodo = 1")).left(10),
              QStringLiteral("2026-01-05"));
}

// Branch 3's unpublished contra-recibos follow the day: 7501 past the age
// limit (4 days), 7502 elaborated that day, due when its term (29 days) ends,
// its delivery-note lines agreeing; laid out again on a later day, they follow
// that day. Branch 7's unsent request 1 stands in week 50 of the day's year.
TEST_P(DemoCalendar, TheAgedContraRecibosAndTheBranchRequestFollowTheDay)
{
    const QDate days[] = {QDate(2026, 12, 19), QDate(2027, 1, 1), QDate(2028, 2, 29), QDate(2031, 3, 15)};
    const qv::db::Catalog& cat = qv::db::Catalog::Builtin();
    const QString request = QStringLiteral("SucCve = 7 AND UopCve = 3 AND foldis = 1");
    for (const QDate& day : days) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        const int year = day.year();
        ForgetTheYearsAfterTheDemo();
        Exec({QStringLiteral("DELETE FROM ZEP.DISPERSION1 WHERE %1 AND ayodis > %2").arg(request).arg(kDemoYear),
              QStringLiteral("DELETE FROM ZEP.DISPERSION WHERE %1 AND ayodis > %2").arg(request).arg(kDemoYear)});
        const QStringList calendar = qv::db::CalendarDemoStatements(cat, day);
        Exec(calendar);
        Exec(calendar);   // laid out again: nothing more, nothing moved
        const auto core = [&](int number, const char* column) {
            return Peek(QStringLiteral("SELECT %1 FROM ZEP.CORE1 WHERE emprempr = 3 AND emprsuc = 1 AND provnum = 885 "
                                       "AND corenume = %2")
                            .arg(QLatin1String(column))
                            .arg(number))
                .left(10);
        };
        EXPECT_EQ(core(7501, "corefrxs"), day.addDays(-5).toString(Qt::ISODate));
        EXPECT_EQ(core(7502, "corefrxs"), day.toString(Qt::ISODate));
        const QDate due = day.addDays(29);
        EXPECT_EQ(core(7502, "corefeve"), due.toString(Qt::ISODate));
        EXPECT_EQ(core(7502, "anio"), QString::number(due.year()));
        // Its three lines: the due date and the day they entered it agree.
        EXPECT_EQ(Count(QStringLiteral("ZEP.CARGA1"), QStringLiteral("emprempr = 3 AND provnum = 885 AND crecib = 7502 "
                                                                    "AND fchint = %1 AND facven = %1 AND presef = %2 "
                                                                    "AND fchrne < presef")
                                                          .arg(Day(due), Day(day))),
                  QStringLiteral("3"));
        EXPECT_EQ(Count(QStringLiteral("ZEP.CARGA1"), QStringLiteral("emprempr = 3 AND provnum = 885 AND crecib = 7501 "
                                                                    "AND fchint = %1")
                                                          .arg(Day(day.addDays(20)))),
                  QStringLiteral("3"));

        // The request of the day's year: the Monday of week 50, its sent date
        // on the Thursday before, the payment date left empty; its two lines
        // not yet sent.
        EXPECT_EQ(Count(QStringLiteral("ZEP.DISPERSION d"),
                        QStringLiteral("d.%1 AND d.ayodis = %2 AND d.anio = %2 AND d.periodo = 50 AND d.fecha_pago < "
                                       "'1900-01-01 00:00:00' AND EXISTS (SELECT 1 FROM ZEP.PERIODO p WHERE p.anio = "
                                       "%2 AND p.periodo = 50 AND p.fein = d.fecha_solpago) AND EXISTS (SELECT 1 FROM "
                                       "ZEP.PERIODO q WHERE q.anio = %2 AND q.periodo = 49 AND q.feju = d.fecdis)")
                            .arg(QString(request).replace(QStringLiteral(" AND "), QStringLiteral(" AND d.")))
                            .arg(year)),
                  QStringLiteral("1"));
        EXPECT_EQ(Peek(QStringLiteral("SELECT SUM(l.importetotal) FROM ZEP.DISPERSION1 l, ZEP.DISPERSION d WHERE "
                                      "l.SucCve = d.SucCve AND l.UopCve = d.UopCve AND l.foldis = d.foldis AND "
                                      "l.ayodis = d.ayodis AND l.fecha_solpago = d.fecha_solpago AND d.SucCve = 7 AND "
                                      "d.UopCve = 3 AND d.foldis = 1 AND d.ayodis = %1 AND l.registroenviado = 0")
                           .arg(year))
                      .toDouble(),
                  13920.0);
    }
    // The demo year's request keeps its own dates and lines.
    EXPECT_EQ(Peek(QStringLiteral("SELECT fecha_solpago FROM ZEP.DISPERSION WHERE %1 AND ayodis = 2026").arg(request)).left(10),
              QStringLiteral("2026-12-14"));
    EXPECT_EQ(Count(QStringLiteral("ZEP.DISPERSION1"), QStringLiteral("%1 AND ayodis = 2026").arg(request)),
              QStringLiteral("2"));
}

// Every week a row of the demo names (a table with a year and a period: the
// contra-recibos and their masters, the requests, the cash) is in both weeks'
// tables, and so is every week of each year they hold, whatever the day the
// demo is made on: the demo's own weeks (those its files write) and the
// calendar laid out for the day. (The weeks' sums name the contra-recibos'
// weeks; a group the day's rows have left keeps its zeros.)
TEST_P(DemoCalendar, EveryWeekTheDemosRowsNameIsInTheCalendarOnAnyDay)
{
    const qv::db::Catalog& cat = qv::db::Catalog::Builtin();
    QStringList tables;
    for (const qv::db::Table& t : cat.tables)
        if (t.column(QStringLiteral("ANIO")) && t.column(QStringLiteral("PERIODO")) && t.name != u"PERIODO" &&
            t.name != u"PERIODOS" && t.name != u"CORE1SUMA")
            tables << t.fullName();
    ASSERT_TRUE(tables.contains(QStringLiteral("ZEP.CORE"))) << tables.join(u' ').toStdString();
    for (const QDate& day : {QDate(2028, 1, 1), QDate(2028, 6, 15), QDate(2031, 3, 15)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        // the weeks as the demo's files write them, without what the
        // calendar of another day laid out after the demo's years (its
        // requests and cash), then the day's calendar
        Exec({QStringLiteral("DELETE FROM ZEP.PERIODOS WHERE anio <> %1").arg(kDemoYear),
              QStringLiteral("DELETE FROM ZEP.PERIODO WHERE anio NOT BETWEEN %1 AND %2").arg(kDemoYear - 1).arg(kDemoYear + 1),
              QStringLiteral("DELETE FROM ZEP.DISPERSION1 WHERE ayodis > %1").arg(kDemoYear + 1),
              QStringLiteral("DELETE FROM ZEP.DISPERSION WHERE ayodis > %1").arg(kDemoYear + 1),
              QStringLiteral("DELETE FROM ZEP.CAPDISPONIBLE WHERE anio > %1").arg(kDemoYear + 1)});
        Exec(qv::db::CalendarDemoStatements(cat, day));
        for (const QString& table : tables) {
            SCOPED_TRACE(table.toStdString());
            for (const char* weeks : {"ZEP.PERIODOS", "ZEP.PERIODO"}) {
                EXPECT_EQ(Count(table + QStringLiteral(" t"),
                                QStringLiteral("t.anio > 0 AND t.periodo > 0 AND NOT EXISTS (SELECT 1 FROM %1 w WHERE "
                                               "w.anio = t.anio AND w.periodo = t.periodo)")
                                    .arg(QLatin1String(weeks))),
                          QStringLiteral("0"))
                    << "a row names a week " << weeks << " lacks";
                EXPECT_EQ(Count(table + QStringLiteral(" t"),
                                QStringLiteral("t.anio > 0 AND (SELECT COUNT(*) FROM %1 w WHERE w.anio = t.anio) < 52")
                                    .arg(QLatin1String(weeks))),
                          QStringLiteral("0"))
                    << "a year the rows hold lacks weeks in " << weeks;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DemoCalendar, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

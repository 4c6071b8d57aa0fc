// The single window's portal CFDI selection: the unit's name, a fiscal folio
// already captured, and the due date of a contra-recibo with and without
// working days and the move to a Friday.
#include "tests/support/ScreenTest.h"

#include "single_window/catalogs/NonWorkingDays.h"
#include "single_window/portal/PBUSCAFOLIOFISCAL_MOD.h"
#include "single_window/portal/PBUSCANOMBREUO_MOD.h"
#include "single_window/portal/PortalDueDate.h"

#include "runtime/core/Date.h"

#include <QDate>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

class Portal : public zeptest::ScreenTest {
protected:
    Portal()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.FFACTURASIEPSDET"_s, u"ZEP.FFACTURASIEPS"_s, u"ZEP.FFACTURAS1"_s,
                                      u"ZEP.DIASDESCANSO"_s, u"ZEP.BCUOPERATIVAS"_s}},
                     {u"Default"_s, u"CFD"_s}) {}
};

TEST_P(Portal, UnitNameIsReadOrKept)
{
    Exec({u"DELETE FROM ZEP.BCUOPERATIVAS WHERE SucCve = 7"_s,
          u"INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (7, 3, 'UNIDAD NORTE   ')"_s});
    QString name = u"sin cambio"_s;
    PBUSCANOMBREUO_MOD::Execute(7, 3, name);
    EXPECT_EQ(name, u"UNIDAD NORTE"_s);
    name = u"sin cambio"_s;
    PBUSCANOMBREUO_MOD::Execute(7, 4, name);
    EXPECT_EQ(name, u"sin cambio"_s);
}

TEST_P(Portal, FiscalFolioFoundInAnyBranchUnitOrSupplier)
{
    const QString uuid = u"AAAA1111-2222-3333-4444-555566667777"_s;
    Exec({u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, FFolioFiscal) "
          "VALUES (9, 8, 'OTRO900101AB1', 'X-1', 2, '%1')"_s.arg(uuid)});
    struct Case { QString uuid; short found; } cases[] = {
        {uuid, 1},
        {u"  "_s + uuid + u" "_s, 1},
        {u"AAAA1111-2222-3333-4444-555566667778"_s, 0},
        {u"   "_s, 0},
    };
    for (const Case& c : cases) {
        short found = 7;
        PBUSCAFOLIOFISCAL_MOD::Execute(c.uuid, found);
        EXPECT_EQ(found, c.found) << c.uuid.toStdString();
    }
}

TEST_P(Portal, DueDateOutcomes)
{
    const auto day = [](int y, int m, int d) { return qv::Date::fromYmd(y, m, d); };
    const qv::Date thu = day(2026, 12, 17);
    const QStringList weekend = {u"2026-12-19"_s, u"2026-12-20"_s};
    struct Case {
        const char* what;
        int term;
        bool working, friday;
        QStringList listed;
        qv::Date due;
        bool moved;
    } cases[] = {
        {"calendar days, even onto a listed Sunday", 3, false, false, weekend, day(2026, 12, 20), false},
        {"working days pass the weekend", 3, true, false, weekend, day(2026, 12, 22), false},
        {"a listed weekday is passed like the weekend", 3, true, false, weekend + QStringList{u"2026-12-21"_s},
         day(2026, 12, 23), false},
        {"working days then the Friday of that week", 3, true, true, weekend, day(2026, 12, 25), false},
        {"a listed Friday moves one week", 3, true, true, weekend + QStringList{u"2026-12-25"_s}, day(2027, 1, 1),
         true},
        {"the later Friday is not looked up again", 3, true, true,
         weekend + QStringList{u"2026-12-25"_s, u"2027-01-01"_s}, day(2027, 1, 1), true},
        {"a Saturday goes to the next Friday", 2, false, true, {}, day(2026, 12, 25), false},
        {"a zero term stays on the day", 0, true, false, weekend, thu, false},
        {"a negative term moves before the Friday", -1, true, true, {}, day(2026, 12, 18), false},
    };
    for (const Case& c : cases) {
        Exec({u"DELETE FROM ZEP.DIASDESCANSO"_s});
        for (const QString& d : c.listed)
            PAGREGAFECHADESCANSO_MOD::Execute(qv::Date::fromQDate(QDate::fromString(d, Qt::ISODate)));
        const single_window::PortalDueDate r = single_window::ComputePortalDueDate(thu, c.term, c.working, c.friday);
        EXPECT_EQ(r.due.toQDate(), c.due.toQDate()) << c.what;
        EXPECT_EQ(r.movedOffHoliday, c.moved) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Portal, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

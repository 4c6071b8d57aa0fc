/*
 * Answers single-value questions about budget and liquidity, each through a parameterised cursor
 * that is read and then marked closable. Every entry point calls ConnectOnce before declaring a
 * cursor, except where the year alone settles the answer. monthOf serves both halves of the
 * monthly budget, and weekFigure serves both weekly lookups, whose difference is what happens when
 * it finds no row. Budget and catalog reads prefer their own connection and fall back to the
 * default one; the weekly reads use the default directly.
 */
#include "treasury/expense_requests/BudgetLookups.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QString>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace {

// A negative connection number counts as unavailable and gives way to the default; 0 is a usable
// number.
short connOr(short conn) { return conn >= 0 ? conn : qvmdlcon_MOD::ConnDefault; }

// Column names in calendar order. monthOf selects them in this order and finds a month by
// position, so reordering them would return another month's amount.
const char* const kMonths[12] = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio",
                                 "agosto", "septiembre", "octubre", "noviembre", "diciembre"};

// The month's column of the budget view for the five keys; false: no row.
qv::Currency monthOf(const QString& cursorName, const QString& view, short branch, short unit, short year,
                     short month, int area, int item)
{
    // Stays at its initial value when no row matches or the month is out of range.
    qv::Currency amount;
    QString columns;
    for (const char* m : kMonths)
        columns += u", "_s + QLatin1StringView(m);
    Cursor& c = Cursor::Declare(connOr(qvmdlcon_MOD::Connfinan), cursorName, u"PBUSDIS2_MOD"_s,
                                u"SELECT succve, unicve, area, ayo, partida"_s + columns + u" FROM "_s + view
                                    + u" WHERE succve = ? and unicve = ? and area = ? and ayo = ? and partida = ? "
                                      "ORDER BY succve, unicve, area, ayo, partida"_s);
    c.SetFetchSize(10);
    // Binding follows the WHERE clause, not the parameter list: area goes before year.
    c.SetShort(1, branch).SetShort(2, unit).SetLong(3, area).SetShort(4, year).SetLong(5, item);
    // The five keys fill columns 1 to 5, so January is column 6 and March is 5 + 3 = 8. The range
    // test keeps a bad month from reading a key or a column past the last. If several rows match,
    // the last one wins.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        if (month >= 1 && month <= 12)
            amount = c.GetCurrency(5 + month);
    c.SetClosable();
    return amount;
}

// The organisation's liquid availability of the week; false: no row.
bool weekFigure(short branch, short unit, short week, short year, qv::Currency& liquid)
{
    // Writes liquid only when a row exists, and the result tells the caller whether it did, so a
    // stored 0 differs from no figure at all.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P08301"_s, u"PBUSDISPLIQDIS_MOD"_s,
                                u"SELECT succve, uopcve, periodo, ayodis, totdis FROM ZEP.V_DISIMPORTESPERIODO "
                                "WHERE succve = ? and uopcve = ? and periodo = ? and ayodis = ? ORDER BY succve"_s);
    c.SetShort(1, branch).SetShort(2, unit).SetShort(3, week).SetShort(4, year);
    const bool found = c.FetchFirst() == 0;
    if (found)
        liquid = c.GetCurrency(5);
    c.SetClosable();
    return found;
}

} // namespace

namespace PBUSDIS2_MOD {
void Execute(short branch, short unit, short year, short month, int area, int item, qv::Currency& available)
{
    qvcsgral_MOD::ConnectOnce();
    const qv::Currency modified = monthOf(u"P08291"_s, u"ZOZIDIZER3.V_MODIFICADO"_s, branch, unit, year, month, area, item);
    const qv::Currency exercised = monthOf(u"P08292"_s, u"ZOZIDIZER3.V_EJERCIDO"_s, branch, unit, year, month, area, item);
    // Assigned in every case, unlike the in-out lookups below: 1,000 modified and 400 exercised
    // give 600, and with no exercised row the whole 1,000 remains. No floor at zero is applied
    // here.
    available = modified - exercised;
}
} // namespace PBUSDIS2_MOD

namespace PBUSDISPLIQDIS_MOD {
void Execute(short branch, short unit, short week, short year, qv::Currency& liquid)
{
    qvcsgral_MOD::ConnectOnce();
    // A row ends the search even when its figure is 0; only a missing row leads to the captured
    // cash.
    if (weekFigure(branch, unit, week, year, liquid))
        return;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P08302"_s, u"PBUSDISPLIQDIS_MOD"_s,
                                u"SELECT anio, numper, UopCve, SucCve, impdisponible FROM ZEP.CAPDISPONIBLE "
                                "WHERE SucCve = ? and UopCve = ? and numper = ? and anio = ? "
                                "ORDER BY SucCve, UopCve, numper, anio"_s);
    c.SetShort(1, branch).SetShort(2, unit).SetShort(3, week).SetShort(4, year);
    // One fetch is enough for the single figure; with no row here either, liquid keeps the
    // caller's value.
    if (c.FetchFirst() == 0)
        liquid = c.GetCurrency(5);
    c.SetClosable();
}
} // namespace PBUSDISPLIQDIS_MOD

namespace PDISPLIQINIDIS_MOD {
void Execute(short branch, short unit, short week, short year, qv::Currency& liquid)
{
    qvcsgral_MOD::ConnectOnce();
    // The result is dropped on purpose of the contract: without a row there is no second source,
    // and liquid stays as passed.
    weekFigure(branch, unit, week, year, liquid);
}
} // namespace PDISPLIQINIDIS_MOD

namespace PBUSCACAPITULO_MOD {
void Execute(short year, int item, int& chapter)
{
    qvcsgral_MOD::ConnectOnce();
    Cursor& c = Cursor::Declare(connOr(qvmdlcon_MOD::Conncataoracle), u"P08311"_s, u"PBUSCACAPITULO_MOD"_s,
                                u"SELECT PARTAYO, PARTCVE, CONCPTCVE, CAPITCVE FROM CATALOGOS.V_PARTIDA "
                                "WHERE (PARTAYO = ?) AND (PARTCVE = ?) ORDER BY PARTAYO, CAPITCVE, CONCPTCVE, PARTCVE"_s);
    c.SetFetchSize(10);
    c.SetShort(1, year).SetLong(2, item);
    // Rows come ordered by chapter and each overwrites the one before, so if an item appeared
    // under chapters 2 and 3, the result would be 3.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        chapter = c.GetLong(4);
    c.SetClosable();
}
} // namespace PBUSCACAPITULO_MOD

namespace PBUSCAREASOL_MOD {
void Execute(short year, int item, int& area)
{
    qvcsgral_MOD::ConnectOnce();
    Cursor& c = Cursor::Declare(connOr(qvmdlcon_MOD::Conncataoracle), u"P08312"_s, u"PBUSCAREASOL_MOD"_s,
                                u"SELECT PARTCVE, PARTAYO, partusuario, CONCPTCVE, CAPITCVE FROM CATALOGOS.V_PARTIDA "
                                "WHERE (PARTAYO = ?) AND (PARTCVE = ?) ORDER BY PARTAYO, CAPITCVE, CONCPTCVE, PARTCVE"_s);
    c.SetFetchSize(10);
    c.SetShort(1, year).SetLong(2, item);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        area = c.GetLong(3);
    c.SetClosable();
}
} // namespace PBUSCAREASOL_MOD

namespace PNOMPARCODI1_MOD {
void Execute(int item, short year, int& found, short& review)
{
    // Cleared before the year test, so an early return or an empty read reports "not found" and
    // never a value left by the caller.
    found = 0;
    review = 0;
    if (year < 1999)
        return;
    qvcsgral_MOD::ConnectOnce();
    const short conn = connOr(qvmdlcon_MOD::Conncataoracle);
    // Used for 1999 and 2000 only. The inner join drops items whose year, chapter and concept have
    // no row in CATALOGOS.PARTIDA.
    const QString join = u"SELECT T1.PARTCVE, T1.partrevisapres FROM CATALOGOS.V_PARTIDA T1 "
                         "INNER JOIN CATALOGOS.PARTIDA T2 ON T1.PARTAYO = T2.PARTAYO AND T1.CAPITCVE = T2.CAPITCVE "
                         "AND T1.CONCPTCVE = T2.CONCPTCVE "_s;
    Cursor* c = nullptr;
    if (year == 1999) {
        // The year is a literal in this statement, so the item is parameter 1; in the other two
        // the year is 1 and the item 2. Each statement has its own cursor name.
        c = &Cursor::Declare(conn, u"P08321"_s, u"PNOMPARCODI1_MOD"_s,
                             join + u"WHERE T1.PARTCVE = ? AND T1.PARTAYO = 1999 ORDER BY T1.PARTCVE"_s);
        c->SetLong(1, item);
    } else if (year == 2000) {
        c = &Cursor::Declare(conn, u"P08322"_s, u"PNOMPARCODI1_MOD"_s,
                             join + u"WHERE T1.PARTAYO = ? AND T1.PARTCVE = ? ORDER BY T1.PARTAYO, T1.PARTCVE"_s);
        c->SetShort(1, year).SetLong(2, item);
    } else {
        c = &Cursor::Declare(conn, u"P08323"_s, u"PNOMPARCODI1_MOD"_s,
                             u"SELECT PARTCVE, partrevisapres FROM CATALOGOS.V_PARTIDA "
                             "WHERE PARTAYO = ? and PARTCVE = ? ORDER BY PARTAYO, PARTCVE"_s);
        c->SetShort(1, year).SetLong(2, item);
    }
    c->SetFetchSize(10);
    for (int st = c->FetchFirst(); st == 0; st = c->FetchNext()) {
        // All three statements select the item key first and the review flag second, which lets
        // one loop read them. The key found equals the item asked for, so it works as a yes/no
        // answer for any item but 0.
        found = c->GetLong(1);
        review = c->GetShort(2);
    }
    c->SetClosable();
}
} // namespace PNOMPARCODI1_MOD

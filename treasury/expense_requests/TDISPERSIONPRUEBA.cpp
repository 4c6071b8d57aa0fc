/*
 * Runs the entry screen of a request for funds: a header for branch, unit and week, and a grid of
 * item lines checked against the month's budget and the week's cash. The static declaration near
 * the end names tables, columns, widgets and the hooks through which the screen engine calls the
 * functions above it. The hooks share weekLiquid, openingTotal and budgetReview on the screen
 * object, set when a key, week or item is read. On saving, beforeWrite refuses overspending,
 * folioAtInsert takes the folio, numberRequest adds the unique folio, and afterCommit closes or
 * empties the panel.
 */
#include "treasury/expense_requests/TDISPERSIONPRUEBA.h"

#include "common/lookups/BranchUnitNames.h"
#include "treasury/expense_requests/DispersionFolios.h"
#include "treasury/expense_requests/PBUSCACAPITULO_MOD.h"
#include "treasury/expense_requests/PBUSCAREASOL_MOD.h"
#include "treasury/expense_requests/PBUSDIS2_MOD.h"
#include "treasury/expense_requests/PBUSDISPLIQDIS_MOD.h"
#include "treasury/expense_requests/PDISPLIQINIDIS_MOD.h"
#include "treasury/expense_requests/PFOLIOUNICODISP_MOD.h"
#include "treasury/expense_requests/PNOMPARCODI1_MOD.h"
#include "treasury/expense_requests/RequestLists.h"
#include "treasury/programmes/Programmes.h"

#include "common/lookups/PBUSCAAREA_MOD.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <functional>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::Currency;
using qv::Date;

namespace treasury {

namespace {

// The part after the semicolon is the form for negative amounts.
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kIns = u"INS"_s;
const QString kUpd = u"UPD"_s;

// The hooks receive the base type. The cast is unchecked and holds because the hooks are local to
// this file and named only in this screen's declaration.
TDISPERSIONPRUEBA& self(TransactionScreen& s) { return static_cast<TDISPERSIONPRUEBA&>(s); }

// An attribute may hold a Currency or another type; the latter is converted through its text, so
// both kinds can be added and compared as money.
Currency money(const QVariant& v)
{
    if (v.typeId() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    return Currency::fromText(v.toString());
}

// No conversion is tried: a value of another type, text included, counts as an empty date.
Date dateOf(const QVariant& v) { return v.typeId() == qMetaTypeId<Date>() ? v.value<Date>() : Date::empty(); }

short hdrShort(const TransactionScreen& s, const QString& column) { return short(s.Attr(1, column).toInt()); }
int lineInt(const TransactionScreen& s, const QString& column) { return s.Attr(2, column).toInt(); }

void warn(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Warning); }

// The request's total and the liquid availability left, as the header shows them.
void showAmounts(TransactionScreen& s)
{
    // The grid total is declared over importetotal, so it includes VAT. Both figures are derived
    // values for display and are refreshed together, from checkPeriod, afterKeyRead and the
    // totalsChanged hook.
    const Currency total = money(s.Total(2, u"TOTAL"_s));
    s.SetDerived(u"TOTAL"_s, QVariant::fromValue(total));
    s.SetDerived(u"DISPLIQ"_s, QVariant::fromValue(self(s).LiquidLeft(total)));
}

// The week's liquid availability of the request's branch and unit: a new
// request reads the available cash when the week has no worked-out figure.
void readWeekLiquid(TransactionScreen& s)
{
    TDISPERSIONPRUEBA& t = self(s);
    // Starts at zero, since both programs leave it as passed when they find no row.
    Currency liquid;
    // The year comes from the payment-request date, not from anio or ayodis.
    const short year = short(dateOf(s.Attr(1, u"fecha_solpago"_s)).year());
    const short branch = hdrShort(s, u"SucCve"_s), unit = hdrShort(s, u"UopCve"_s);
    const short week = hdrShort(s, u"periodo"_s);
    // Only a new request records the figure in its header; a stored one keeps the amount saved
    // with it, and the fresh figure goes to weekLiquid alone.
    if (s.HeaderMode() == kIns) {
        PBUSDISPLIQDIS_MOD::Execute(branch, unit, week, year, liquid);
        s.SetAttr(1, u"DisponibilidadLiquida"_s, QVariant::fromValue(liquid));
    } else {
        PDISPLIQINIDIS_MOD::Execute(branch, unit, week, year, liquid);
    }
    t.weekLiquid = liquid;
}

// The week's first and last day; false when the year has no such week.
bool readPeriod(TransactionScreen& s)
{
    auto& c = s.ScreenCursor(u"T01618"_s, u"SELECT fein, fefi FROM ZEP.PERIODO WHERE anio = ? AND periodo = ? "_s);
    c.SetShort(1, hdrShort(s, u"anio"_s)).SetShort(2, hdrShort(s, u"periodo"_s));
    const bool found = c.FetchFirst() == 0;
    // Without a period both dates are blanked, so those of a week chosen before do not stay on the
    // panel.
    s.SetDerived(u"fein"_s, QVariant::fromValue(found ? qvdtfun_mod::IsoToDate(c.GetDate(1)) : Date::empty()));
    s.SetDerived(u"fefi"_s, QVariant::fromValue(found ? qvdtfun_mod::IsoToDate(c.GetDate(2)) : Date::empty()));
    c.SetClosable();
    return found;
}

bool checkBranch(TransactionScreen& s)
{
    const auto name = qv::lookups::ReadBranchName(hdrShort(s, u"SucCve"_s), qv::lookups::NameSource::View,
                                                  {u"T01616"_s, s.decl().object});
    // The name is replaced before the refusal, so a wrong branch also wipes the name of the last
    // one.
    s.SetDerived(u"SucDesc"_s, name ? qv::RTrim(*name).toUpper() : QString());
    // OfferSelection gets the field and the message, and its answer becomes the result of the
    // check.
    if (!name)
        return s.OfferSelection(u"SucCve"_s, u"No existe 'Catálogo de Sucursales'."_s);
    return true;
}

bool checkPeriod(TransactionScreen& s)
{
    // An unknown week stops here, before weekLiquid is touched, so the cash figure still belongs
    // to the last week accepted.
    if (!readPeriod(s)) {
        warn(u"No existe 'Catálogo de Períodos'."_s);
        return false;
    }
    // The week's figure is read before the amounts are shown, so that the panel is refreshed with
    // the new week in place.
    readWeekLiquid(s);
    showAmounts(s);
    return true;
}

// The header's key was read: a new request starts, a stored one is shown.
bool afterKeyRead(TransactionScreen& s, bool found)
{
    TDISPERSIONPRUEBA& t = self(s);
    const bool inserting = s.HeaderMode() == kIns;
    // Every mode but INS needs an existing request, so a missing one closes the screen. A new
    // request goes on, found or not.
    if (!found && !inserting) {
        warn(u"No se encontró el registro"_s);
        s.RequestClose();
        return false;
    }
    // Cleared first so that no figure of an earlier request carries over; a request not found
    // keeps zero until checkPeriod reads a week.
    t.weekLiquid = Currency();
    if (found) {
        // The lines as stored count against the week already.
        t.openingTotal = money(s.Total(2, u"TOTAL"_s));
        // The answer is ignored: a stored request whose week is not in ZEP.PERIODO still opens,
        // with blank dates.
        readPeriod(s);
        readWeekLiquid(s);
    } else {
        t.openingTotal = Currency();
        s.SetDerived(u"fein"_s, QVariant::fromValue(Date::empty()));
        s.SetDerived(u"fefi"_s, QVariant::fromValue(Date::empty()));
    }
    if (inserting) {
        // Defaults fill only what is blank: today as the document date, and ayodis as the year of
        // the week.
        if (dateOf(s.Attr(1, u"fecdis"_s)).isEmpty())
            s.SetAttr(1, u"fecdis"_s, QVariant::fromValue(Date::Today()));
        if (s.Attr(1, u"anio"_s).toInt() == 0)
            s.SetAttr(1, u"anio"_s, s.Attr(1, u"ayodis"_s));
    }
    s.ShowHeader();
    // Equal dates pass; only a payment-request date before the document date is refused, for
    // example 9 March against a document of 10 March. Stored requests are not tested.
    if (inserting
        && qvdtfun_mod::DateCompare(dateOf(s.Attr(1, u"fecha_solpago"_s)), u"<"_s, dateOf(s.Attr(1, u"fecdis"_s)))) {
        warn(u"Esta Fecha no puede ser anterior a la fecha del Documento!"_s);
        return false;
    }
    const auto unit = qv::lookups::ReadUnitName(hdrShort(s, u"SucCve"_s), hdrShort(s, u"UopCve"_s),
                                                qv::lookups::NameSource::View, {u"T01617"_s, s.decl().object});
    // An unknown unit blanks its name and ends the step before the amounts are shown.
    s.SetDerived(u"UopRazon"_s, unit ? qv::RTrim(*unit).toUpper() : QString());
    if (!unit) {
        warn(u"No existe 'Catálogo de Unidades Operativas'."_s);
        return false;
    }
    showAmounts(s);
    return true;
}

// Procedure level of a line not yet sent: at treasury without a requesting
// area, waiting for that area otherwise.
void applyProcedureLevel(TransactionScreen& s)
{
    // Area 0 gives level 1 and area 40 gives level 2; a line whose registroenviado is not 0 keeps
    // the level it has.
    if (lineInt(s, u"registroenviado"_s) == 0)
        s.SetAttr(2, u"nivel_tramite"_s, lineInt(s, u"area_solicitante"_s) == 0 ? 1 : 2);
}

// Items tied to a programme: the programme a stored line of theirs shows,
// and the items a programme admits (with its refusal).
struct ProgrammeItems {
    int programme;
    QList<int> items;
    const char* refusal;
};
// One table serves two directions: checkLineField refuses items outside a programme's list, and
// forcedProgramme finds the programme from the item. A programme without an entry, such as 8 or 9,
// puts no limit on the items. The messages repeat the item numbers, so a change to a list has to
// be made in its message too.
const QList<ProgrammeItems>& programmeItems()
{
    static const QList<ProgrammeItems> p{
        {11, {39908053, 33901071, 39908073, 39908001},
         "Las partidas para este Programa son 39908053, 33901071, 39908073 y 39908001..."},
        {20, {39909030, 39909080}, "Las partidas para este Programa son 39909030 y 39909080..."},
        {10, {62202052, 62202053, 39908073, 56201051},
         "Las partidas para este Programa son 62202052,62202053,56201051 y 39908073..."},
    };
    return p;
}

// Tries the programmes in the order 20, 10, 11 and returns the first that lists the item: 39909030
// gives 20, 33901071 gives 11. An item in none of them keeps the programme passed in.
int forcedProgramme(int item, int programme)
{
    // 39908073 belongs to both 11 and 10: a stored line of it shows 10.
    for (int p : {20, 10, 11})
        for (const ProgrammeItems& e : programmeItems())
            if (e.programme == p && e.items.contains(item))
                return p;
    return programme;
}

// Checks one grid field and returns whether it is accepted. The steps build on each other: field 1
// sets the requesting area and budgetReview, field 2 the procedure level, and field 3 needs
// budgetReview and the area. recheckFrom in the declaration is 1, so that a write starts again
// from the item.
bool checkLineField(TransactionScreen& s, int field)
{
    TDISPERSIONPRUEBA& t = self(s);
    const short branch = hdrShort(s, u"SucCve"_s), unit = hdrShort(s, u"UopCve"_s);
    // ayodis is the year for the item lookups and the budget; the chapter lookup uses the year of
    // fecdis instead.
    const short year = hdrShort(s, u"ayodis"_s);
    const int item = lineInt(s, u"ppartida"_s);
    const int area = lineInt(s, u"area_registro"_s);
    switch (field) {
    case 1: {   // "Partida"
        int requesting = 0, chapter = 0, found = 0;
        short review = 0;
        PBUSCAREASOL_MOD::Execute(year, item, requesting);
        s.SetAttr(2, u"area_solicitante"_s, requesting);
        PBUSCACAPITULO_MOD::Execute(short(dateOf(s.Attr(1, u"fecdis"_s)).year()), item, chapter);
        s.SetAttr(2, u"capitul"_s, chapter);
        PNOMPARCODI1_MOD::Execute(item, year, found, review);
        // Kept on the screen object, not in the line: it holds the flag of the last item checked,
        // so field 3 relies on field 1 having run for the same line.
        t.budgetReview = review;
        if (found == 0) {
            warn(u"Partida Inválida!"_s);
            return false;
        }
        return true;
    }
    case 2: {   // "Área": the engine has read the line by its key
        // The item's requesting area and chapter, for the line as it now stands.
        int requesting = 0, chapter = 0;
        PBUSCAREASOL_MOD::Execute(year, item, requesting);
        s.SetAttr(2, u"area_solicitante"_s, requesting);
        PBUSCACAPITULO_MOD::Execute(short(dateOf(s.Attr(1, u"fecdis"_s)).year()), item, chapter);
        s.SetAttr(2, u"capitul"_s, chapter);
        // Runs after area_solicitante is set, as the level is derived from it.
        applyProcedureLevel(s);
        // An area of 0 or less is refused without a lookup; otherwise a count of 0 means that the
        // lookup found no such area for the branch and unit.
        short count = 0;
        if (area > 0)
            PBUSCAAREA_MOD::Execute(branch, unit, area, count);
        if (area <= 0 || count == 0) {
            warn(u"Área Inválida!"_s);
            return false;
        }
        return true;
    }
    case 3: {   // "Importe": the item's budget of the month, then the week's cash
        const Currency amount = money(s.Attr(2, u"importedis"_s));
        Currency budget;
        if (t.budgetReview == 1)
            PBUSDIS2_MOD::Execute(branch, unit, year, short(dateOf(s.Attr(1, u"fecha_solpago"_s)).month()), area,
                                  item, budget);
        // An item that is not reviewed has no budget read: 0 is stored as its available budget and
        // its amount is not held against it.
        s.SetAttr(2, u"disponibilidadpresupuestal"_s, QVariant::fromValue(budget));
        // Strictly less: with 500.00 left, 500.00 is accepted and 500.01 refused. The amount is
        // compared before VAT.
        if (t.budgetReview == 1 && budget < amount) {
            warn(u"El Monto Rebasa el Presupuesto!, su disponible es: "_s
                 + qv_stdfu_mod::StrNumber(budget, 15, 0).trimmed());
            return false;
        }
        // The entered amount is set against the cash left by the saved total. beforeWrite tests
        // again with the grid's total, which includes VAT.
        if (t.LiquidLeft(money(s.SavedTotal(2, u"TOTAL"_s))) < amount) {
            warn(u"El Monto Rebasa la Disponibilidad Líquida!"_s);
            return false;
        }
        return true;
    }
    case 4:   // "Tasa IVA": the VAT, the line's total and the request's
        // The rate itself is not tested; the row's amounts are worked out again, which is
        // computeLine's task as the computeRow hook.
        s.RecomputeRow(2);
        return true;
    case 5: {   // "Programa:"
        const int programme = lineInt(s, u"TpoProgram"_s);
        // 0 is an entry of the PROGRAMA list but is refused here, so a programme has to be chosen
        // for the line.
        if (programme == 0) {
            warn(u"Debe seleccionar un Programa!!!"_s);
            return false;
        }
        // Programme 20 with item 39908053 is refused with that entry's own message; with programme
        // 12 no entry matches and the item passes.
        for (const ProgrammeItems& e : programmeItems())
            if (e.programme == programme && !e.items.contains(item)) {
                warn(QString::fromUtf8(e.refusal));
                return false;
            }
        return true;
    }
    default:
        return true;
    }
}

// Fields go by the numbers in the declaration. Header field 1 is the branch and 3 the week; field
// 2, the unit, passes here because afterKeyRead checks it once the key is complete.
bool fieldCheck(TransactionScreen& s, int level, int field)
{
    if (level == 2)
        return checkLineField(s, field);
    if (field == 1)
        return checkBranch(s);
    if (field == 3)
        return checkPeriod(s);
    return true;
}

void computeLine(TransactionScreen& s, int level)
{
    if (level != 2)
        return;
    const Currency amount = money(s.Attr(2, u"importedis"_s));
    // The rate is a fraction, as in the TASAIVA list: 1,000.00 at 0.16 gives 160.00 of VAT and a
    // total of 1,160.00.
    const Currency vat = amount * money(s.Attr(2, u"tasaiva"_s));
    // importeiva is declared as not stored, so a line read from the table gets its VAT from here.
    s.SetAttr(2, u"importeiva"_s, QVariant::fromValue(vat));
    s.SetAttr(2, u"importetotal"_s, QVariant::fromValue(amount + vat));
    // A stored line read from the table shows the programme its item belongs to.
    if (s.LevelMode(2) == u"DSP"_s)
        s.SetAttr(2, u"TpoProgram"_s, forcedProgramme(lineInt(s, u"ppartida"_s), lineInt(s, u"TpoProgram"_s)));
}

// The request's header key bound from the given position on.
qv::data::Cursor& bindRequest(TransactionScreen& s, qv::data::Cursor& c, int pos = 1)
{
    // Fills five parameters, pos to pos + 4, in the order SucCve, UopCve, foldis, ayodis,
    // fecha_solpago, which the statement has to follow. The cursor is returned so that a caller
    // can go on with parameter 6.
    return c.SetShort(pos, hdrShort(s, u"SucCve"_s))
        .SetShort(pos + 1, hdrShort(s, u"UopCve"_s))
        .SetLong(pos + 2, s.Attr(1, u"foldis"_s).toInt())
        .SetShort(pos + 3, hdrShort(s, u"ayodis"_s))
        .SetDate(pos + 4, dateOf(s.Attr(1, u"fecha_solpago"_s)));
}

// A whole request's lines go before its header: each is locked first, and
// one that another user holds stops the delete before anything is deleted.
// A refusal of the database is told with its cause; nothing of the request
// is deleted.
bool deleteLines(TransactionScreen& s)
{
    // Both lambdas return false, so that a caller can warn and refuse in one statement.
    const auto refused = [](int status) {
        warn(u"No se eliminó la solicitud ni sus renglones: %1."_s.arg(qv::data::RefusalCause(status)));
        return false;
    };
    const auto held = [] {
        warn(qv::data::HeldMessage(u"Registroreservado por otro"_s, u"no se eliminó la solicitud ni sus renglones"_s));
        return false;
    };
    // Shared by the three statements below and placed first in each condition, so that bindRequest
    // can fill parameters 1 to 5.
    const QString header = u"SucCve = ? AND UopCve = ? AND foldis = ? AND ayodis = ? AND fecha_solpago = ?"_s;
    auto& keys = s.ScreenCursor(u"T016110"_s,
                                u"SELECT ppartida, area_registro FROM ZEP.DISPERSION1 WHERE "_s + header
                                    + u" ORDER BY SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, "
                                      "area_registro"_s,
                                10);
    bindRequest(s, keys);
    // The keys are read to the end before the first line is locked, so a failed reading has locked
    // nothing here.
    QList<QPair<int, int>> lines;
    int read = keys.FetchFirst();
    for (; read == 0; read = keys.FetchNext())
        lines.append({int(keys.GetLong(1)), int(keys.GetLong(2))});
    keys.SetClosable();
    // Lines not read are never deleted unlocked.
    if (read == 103)
        return held();
    // 101 is the normal end of the reading; with any other status the list of lines may be
    // incomplete.
    if (read != 101)
        return refused(read);
    auto& lock = s.ScreenCursor(u"T016119"_s, u"SELECT importetotal FROM ZEP.DISPERSION1 WHERE "_s + header
                                                  + u" AND ppartida = ? AND area_registro = ? "
                                                    "FOR UPDATE OF importetotal NOWAIT"_s);
    // The same cursor is bound again for each line, with item and area as parameters 6 and 7.
    // NOWAIT makes a line held by another session fail at once instead of waiting. 101, a line
    // gone since the reading, is let pass.
    for (const auto& [item, area] : lines) {
        bindRequest(s, lock).SetLong(6, item).SetLong(7, area);
        const int st = lock.FetchFirst();
        // Marked closable before the status is tested, so that each way out has done it.
        lock.SetClosable();
        if (st == 103)
            return held();
        if (st != 0 && st != 101)
            return refused(st);
    }
    auto& del = s.ScreenCursor(u"T016120"_s, u"DELETE FROM ZEP.DISPERSION1 WHERE "_s + header);
    const int st = bindRequest(s, del).Execute();
    del.SetClosable();
    if (st == 103)
        return held();
    // 101, a request without lines, is accepted and the header can still go. refused warns and
    // returns false, so it also supplies the result.
    return st == 0 || st == 101 || refused(st);
}

// Nothing is written that would ask for more than the week's cash left.
bool beforeWrite(TransactionScreen& s, int level, const QString& mode)
{
    TDISPERSIONPRUEBA& t = self(s);
    // Only the header's delete takes the lines along; the delete of a single line falls through to
    // the next test and passes.
    if (level == 1 && mode == u"DLT"_s)
        return deleteLines(s);
    if (mode != kIns && mode != kUpd)
        return true;
    if (level == 2) {
        // A line carries a copy of the header's week, renewed whenever the line is inserted or
        // updated.
        s.SetAttr(2, u"periodox"_s, s.Attr(1, u"periodo"_s));
        applyProcedureLevel(s);
    }
    const Currency left = t.LiquidLeft(money(s.Total(2, u"TOTAL"_s)));
    // Set before the tests, so that a refusal leaves the figure that caused it in the header's
    // values.
    s.SetDerived(u"DISPLIQ"_s, QVariant::fromValue(left));
    // Only a new header is refused for a week without cash; changes and lines depend on the sign
    // test below.
    if (level == 1 && mode == kIns && t.weekLiquid.isZero()) {
        warn(u"El período no tiene Disponibilidad Líquida!"_s);
        return false;
    }
    // Exactly zero left is accepted, so a request may use up the week's cash.
    if (left.sign() < 0) {
        warn(u"El Monto Rebasa la Disponibilidad Líquida!"_s);
        return false;
    }
    return true;
}

// A new request's folio is taken when its header is written, under the lock
// of the requests' number series held until the request is committed: the
// folio the panel proposed while it is still the next free one, else the one
// after the highest given, which the clerk is told. Two clerks' requests never
// share a folio (nor, so, a unique folio).
int folioAtInsert(TransactionScreen& s, int level, const std::function<int()>& insert)
{
    // Lines go in under the folio already in the header.
    if (level != 1)
        return insert();
    const int proposed = s.Attr(1, u"foldis"_s).toInt();
    int folio = 0;
    const int st = NewRequestFolio(
        [&](int next) {
            // The larger number wins: proposed 120 and next 123 give 123, while proposed 120 and
            // next 118 give 120. The header is shown again before the insert, so that the panel
            // has the folio being written.
            s.SetAttr(1, u"foldis"_s, std::max(next, proposed));
            s.ShowHeader();
            return insert();
        },
        &folio);
    const int taken = s.Attr(1, u"foldis"_s).toInt();
    // The clerk is told only when the folio differs from the proposed one. After a failure the
    // header gets the proposal back, so that the panel does not keep a folio under which nothing
    // was stored.
    if (st == 0 && taken != proposed)
        qv::ShowMessage(u"El folio %1 ya fue asignado; la solicitud se guardó con el folio %2."_s.arg(proposed)
                            .arg(taken),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    else if (st != 0)
        s.SetAttr(1, u"foldis"_s, proposed);
    return st;
}

// The request and its lines become durable together with its unique folio.
bool numberRequest(TransactionScreen& s)
{
    // The header and its lines must be written by now, since the program looks for the request's
    // headers by this key. As the insideCommit hook, a false from here means that the request is
    // not saved.
    const int st = PFOLIOUNICODISP_MOD::Execute(hdrShort(s, u"SucCve"_s), hdrShort(s, u"UopCve"_s),
                                                s.Attr(1, u"foldis"_s).toInt(), hdrShort(s, u"ayodis"_s));
    if (st == 103)
        warn(qv::data::HeldMessage(u"Registroreservado por otro"_s, u"no se guardó la solicitud"_s));
    else if (st != 0)
        warn(u"No se asignó el folio único a la solicitud: %1; no se guardó. Intente de nuevo."_s.arg(
            qv::data::RefusalCause(st)));
    return st == 0;
}

void afterCommit(TransactionScreen& s)
{
    // A change ends here; so does a new request under a key the caller fixes
    // (no second request fits it). Head office may type another branch and unit.
    if (s.HeaderMode() != kIns || self(s).AV7SucCves != 1) {
        s.RequestClose();
        return;
    }
    // Branch and unit are zeroed and their names emptied, as the next request may be for another
    // unit. The names are derived values that checkBranch and afterKeyRead fill in again.
    s.SetAttr(1, u"SucCve"_s, 0);
    s.SetAttr(1, u"UopCve"_s, 0);
    s.ClearHeader();
    for (const QString& name : {u"SucDesc"_s, u"UopRazon"_s})
        s.SetDerived(name, QString());
    s.ShowHeader();
    s.FocusKeyField();
}

void branchFieldStates(TransactionScreen& s)
{
    // A branch works on its own branch and unit.
    const bool typed = self(s).AV7SucCves == 1 && s.HeaderMode() != u"DSP"_s;
    // These are the widgets of SucCve and UopCve. eventFilter opens the unit's list under the same
    // two conditions, so a change here concerns it too.
    for (const QString& w : {u"edtQVA47"_s, u"edtQVA48"_s})
        if (QWidget* f = s.Control(w))
            f->setEnabled(typed);
}

} // namespace

// The whole screen as data: a header table, one grid, two value lists and the hooks. Field numbers
// tie the parts together: header fields 1 to 3 are branch, unit and week, grid fields 1 to 5 are
// item, area, amount, VAT rate and programme. fieldCheck and checkLineField choose their checks by
// these numbers, so renumbering a field means changing those functions too.
const TransactionDecl& TDISPERSIONPRUEBA::Declaration()
{
    // The grid's insert text names its columns in the order of the stored entries of .columns,
    // with a placeholder for each, and ends with a blank for UsuAutorizaOfi; importeiva is not
    // stored and is left out. A stored column that is added has to go into both. The functions
    // above ask for the grid total by its name TOTAL. keyField 2 is the unit, the last key typed
    // in the header; folio, year and payment date come from the caller in QVPrepare.
    static const TransactionDecl decl{
        .object = u"TDISPERSIONPRUEBA"_s,
        .caption = u"Dispersión de Fondos"_s,
        .header = {
            .table = u"ZEP.DISPERSION"_s,
            .description = u"Tabla de movimientos de Dispersión de Recursos para Sucursales  (Maestro)"_s,
            // In the order the insert names them.
            .columns = {
                {.name = u"foldis"_s, .type = ColType::Long, .size = 6, .key = true, .picture = u"#####0;-####0"_s,
                 .held = true},
                {.name = u"ayodis"_s, .size = 4, .key = true, .picture = u"###0;-##0"_s, .caption = u"Año:"_s,
                 .held = true},
                {.name = u"fecha_solpago"_s, .type = ColType::Date, .key = true, .picture = u"dd/mm/yyyy"_s,
                 .caption = u"Fecha Sol. de Pago"_s, .held = true},
                {.name = u"fecdis"_s, .type = ColType::Date, .picture = u"dd/mm/yyyy"_s, .caption = u"Fecha:"_s},
                {.name = u"fecha_pago"_s, .type = ColType::Date},
                {.name = u"DisponibilidadLiquida"_s, .type = ColType::Money, .size = 12, .decimals = 2,
                 .picture = kAmount},
                {.name = u"foldis2"_s, .type = ColType::Long, .size = 6, .picture = u"#####0;-####0"_s,
                 .caption = u"Folio:"_s},
                {.name = u"movimientoimpreso0"_s, .size = 1},
                {.name = u"movimientoimpreso1"_s, .size = 1},
                {.name = u"SucCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .attrNo = 47,
                 .caption = u"Sucursal"_s},
                {.name = u"UopCve"_s, .size = 2, .key = true, .picture = u"#0;-0"_s, .attrNo = 48,
                 .caption = u"U. Operativa"_s},
                {.name = u"anio"_s, .size = 4, .picture = u"###0;-##0"_s},
                {.name = u"periodo"_s, .size = 2, .picture = u"##;-#"_s, .attrNo = 369, .caption = u"Período:"_s},
            },
            .fields = {
                {.column = u"SucCve"_s, .widget = u"edtQVA47"_s, .number = 1, .prompt = u"WQV02J0"_s, .row = 0,
                 .col = 0},
                {.column = u"SucDesc"_s, .widget = u"edtQVA50"_s, .kind = FieldKind::DisplayOnly, .label = u" "_s,
                 .picture = u">"_s, .derived = true, .row = 0, .col = 2, .chars = 60},
                {.column = u"UopCve"_s, .widget = u"edtQVA48"_s, .number = 2, .row = 1, .col = 0},
                {.column = u"UopRazon"_s, .widget = u"edtQVA51"_s, .kind = FieldKind::DisplayOnly, .label = u" "_s,
                 .picture = u">"_s, .derived = true, .row = 1, .col = 2, .chars = 50},
                {.column = u"foldis2"_s, .widget = u"edtQVA1867"_s, .kind = FieldKind::DisplayOnly, .row = 2,
                 .col = 0},
                {.column = u"ayodis"_s, .widget = u"edtQVA1864"_s, .kind = FieldKind::DisplayOnly, .row = 2,
                 .col = 2},
                {.column = u"fecdis"_s, .widget = u"edtQVA1865"_s, .kind = FieldKind::DisplayOnly, .row = 3,
                 .col = 0},
                {.column = u"fecha_solpago"_s, .widget = u"edtQVA1872"_s, .kind = FieldKind::DisplayOnly, .row = 3,
                 .col = 2},
                {.column = u"periodo"_s, .widget = u"edtQVA369"_s, .number = 3, .row = 4, .col = 0},
                {.column = u"fein"_s, .widget = u"edtQVA792"_s, .kind = FieldKind::DisplayOnly, .label = u"Del:"_s,
                 .picture = u"dd/mm/yyyy"_s, .derived = true, .row = 4, .col = 2},
                {.column = u"fefi"_s, .widget = u"edtQVA796"_s, .kind = FieldKind::DisplayOnly, .label = u"Al:"_s,
                 .picture = u"dd/mm/yyyy"_s, .derived = true, .row = 4, .col = 4},
                {.column = u"TOTAL"_s, .widget = u"edtQVA1880"_s, .kind = FieldKind::DisplayOnly, .label = u"Total"_s,
                 .picture = kAmount, .derived = true, .row = 5, .col = 0},
                {.column = u"DISPLIQ"_s, .widget = u"edtQVVDispliq2"_s, .kind = FieldKind::DisplayOnly,
                 .label = u"Disponibilidad Líquida"_s, .picture = kAmount, .derived = true, .row = 5, .col = 2},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T01614"_s},       {CursorRole::Read, u"T01615"_s},
                {CursorRole::Navigate, u"T01619"_s},   {CursorRole::ChildKeys, u"T016121"_s},
                {CursorRole::Insert, u"T016111"_s},    {CursorRole::Update, u"T016112"_s},
                {CursorRole::Delete, u"T016113"_s},
            },
            .keyOrder = {u"SucCve"_s, u"UopCve"_s, u"foldis"_s, u"ayodis"_s, u"fecha_solpago"_s},
            .lastField = 3,
            .keyField = 2,
        },
        .grids = {{
            .table = u"ZEP.DISPERSION1"_s,
            .description = u"Tabla de movimientos de Dispersión de Recursos para Sucursales  (Detalle)"_s,
            .columns = {
                {.name = u"SucCve"_s, .size = 2, .key = true},
                {.name = u"UopCve"_s, .size = 2, .key = true},
                {.name = u"foldis"_s, .type = ColType::Long, .size = 6, .key = true},
                {.name = u"ayodis"_s, .size = 4, .key = true},
                {.name = u"fecha_solpago"_s, .type = ColType::Date, .key = true},
                {.name = u"ppartida"_s, .type = ColType::Long, .size = 8, .key = true, .picture = u"#####0;-####0"_s,
                 .caption = u"Partida"_s},
                {.name = u"area_registro"_s, .type = ColType::Long, .size = 5, .key = true,
                 .picture = u"####0;-###0"_s, .caption = u"Área"_s},
                {.name = u"TpoProgram"_s, .size = 2, .caption = u"Programa:"_s},
                {.name = u"periodox"_s, .size = 2},
                {.name = u"registroenviado"_s, .size = 1},
                {.name = u"area_solicitante"_s, .type = ColType::Long, .size = 5},
                {.name = u"nivel_tramite"_s, .size = 1},
                {.name = u"importetotal"_s, .type = ColType::Money, .size = 12, .decimals = 2, .picture = kAmount,
                 .caption = u"Importe Total"_s},
                {.name = u"capitul"_s, .type = ColType::Long, .size = 8},
                {.name = u"oficioautorizacion"_s, .type = ColType::Text, .size = 20},
                {.name = u"importedis"_s, .type = ColType::Money, .size = 12, .decimals = 2, .picture = kAmount,
                 .caption = u"Importe"_s},
                {.name = u"tasaiva"_s, .type = ColType::Money, .size = 4, .decimals = 2, .caption = u"Tasa IVA"_s},
                {.name = u"disponibilidadpresupuestal"_s, .type = ColType::Money, .size = 12, .decimals = 2,
                 .picture = kAmount, .caption = u"Disponibilidad Presupuestal"_s},
                {.name = u"movimientoimpreso"_s, .size = 1},
                {.name = u"movimientoimpreso2"_s, .size = 1},
                {.name = u"numbandis"_s, .size = 4},
                {.name = u"numctadis"_s, .type = ColType::Text, .size = 11},
                {.name = u"fecha_pago1"_s, .type = ColType::Date},
                {.name = u"foldis3"_s, .type = ColType::Long, .size = 6},
                {.name = u"movimientoimpreso3"_s, .size = 1},
                {.name = u"cvebancodis"_s, .size = 4},
                {.name = u"numectadis"_s, .type = ColType::Text, .size = 20},
                {.name = u"FechaEnvio"_s, .type = ColType::Date},
                {.name = u"CodiCECOPRE"_s, .type = ColType::Long, .size = 6},
                {.name = u"importeiva"_s, .type = ColType::Money, .size = 12, .decimals = 2, .picture = kAmount,
                 .caption = u"Importe IVA"_s, .stored = false},
            },
            .gridColumns = {
                {.column = u"ppartida"_s, .caption = u"Partida"_s, .length = 8, .edit = CellEdit::NewRowOnly,
                 .field = 1},
                {.column = u"area_registro"_s, .caption = u"Área"_s, .length = 5, .edit = CellEdit::NewRowOnly,
                 .field = 2},
                {.column = u"importedis"_s, .caption = u"Importe"_s, .length = 15, .edit = CellEdit::Always,
                 .field = 3},
                {.column = u"tasaiva"_s, .caption = u"Tasa IVA"_s, .edit = CellEdit::Always, .kind = CellKind::List,
                 .field = 4, .list = u"TASAIVA"_s},
                {.column = u"importeiva"_s, .caption = u"Importe IVA"_s, .length = 15},
                {.column = u"TpoProgram"_s, .caption = u"Programa:"_s, .edit = CellEdit::Always,
                 .kind = CellKind::List, .field = 5, .list = u"PROGRAMA"_s},
                {.column = u"importetotal"_s, .caption = u"Importe Total"_s, .length = 15},
                {.column = u"disponibilidadpresupuestal"_s, .caption = u"Disponibilidad Presupuestal"_s,
                 .length = 15},
            },
            .cursorNames = {
                {CursorRole::Lock, u"T01612"_s},       {CursorRole::Read, u"T01613"_s},
                {CursorRole::GridLoad, u"T016115"_s},  {CursorRole::Insert, u"T016116"_s},
                {CursorRole::Update, u"T016117"_s},    {CursorRole::Delete, u"T016118"_s},
            },
            // The user who records an authorisation is no column of this screen:
            // a new line starts with a blank one, a change leaves it alone.
            .cursorTexts = {
                {CursorRole::Insert,
                 u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, "
                 "area_registro, TpoProgram, periodox, registroenviado, area_solicitante, nivel_tramite, "
                 "importetotal, capitul, oficioautorizacion, importedis, tasaiva, disponibilidadpresupuestal, "
                 "movimientoimpreso, movimientoimpreso2, numbandis, numctadis, fecha_pago1, foldis3, "
                 "movimientoimpreso3, cvebancodis, numectadis, FechaEnvio, CodiCECOPRE, UsuAutorizaOfi) VALUES "
                 "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ' ')"_s},
            },
            .widget = u"ctrLineas"_s,
            .lastField = 5,
            .totals = {{.name = u"TOTAL"_s, .column = u"importetotal"_s}},
            // Every write checks the line again from its item on.
            .recheckFrom = 1,
            .singleFields = true,
            .blankAfterInsert = true,
            .blankEmptyTexts = true,
        }},
        .lists = {
            {.name = u"TASAIVA"_s,
             .entries = {{QVariant::fromValue(Currency()), u"0 %"_s},
                         {QVariant::fromValue(Currency::fromText(u"0.11")), u"11 %"_s},
                         {QVariant::fromValue(Currency::fromText(u"0.16")), u"16 %"_s}}},
            {.name = u"PROGRAMA"_s,
             .entries = treasury::programmes::ListEntries({0, 8, 9, 10, 11, 12, 20})},
        },
        .width = 14925,
        .height = 4875,
        .helpTopic = u"HLP_Tdispersionprueba.htm"_s,
        .startWithoutNavigation = true,
        .navigationButtons = false,
        .deleteButton = true,
        .enterButton = u"Btn_enter"_s,
        .hooks = {
            .fieldCheck = fieldCheck,
            .afterKeyRead = afterKeyRead,
            .beforeWrite = beforeWrite,
            .fieldStates = branchFieldStates,
            .computeRow = computeLine,
            .totalsChanged = [](TransactionScreen& s, int) { showAmounts(s); },
            .afterCommit = afterCommit,
            .insideCommit = numberRequest,
            .numberedInsert = folioAtInsert,
        },
    };
    return decl;
}

TDISPERSIONPRUEBA::TDISPERSIONPRUEBA() : TransactionScreen(Declaration()) {}

// Takes the caller's parameters into the screen before it starts. The two amounts and budgetReview
// belong to one request, so they are reset for each run.
void TDISPERSIONPRUEBA::QVPrepare()
{
    TransactionScreen::QVPrepare();
    weekLiquid = openingTotal = Currency();
    budgetReview = 0;
    SetCallMode(mode);
    // An empty date is passed on as empty instead of being taken apart into year, month and day.
    const Date day = fecha_solpago.isEmpty() ? Date::empty()
                                             : Date::fromYmd(fecha_solpago.year(), fecha_solpago.month(),
                                                             fecha_solpago.day());
    SetAttr(1, u"foldis"_s, foldis);
    SetAttr(1, u"ayodis"_s, int(ayodis));
    SetAttr(1, u"fecha_solpago"_s, QVariant::fromValue(day));
    // With AV7SucCves at 1, head office, both keys are left alone so that they can be typed;
    // another branch has its own branch and unit fixed here.
    if (AV7SucCves != 1) {
        SetAttr(1, u"SucCve"_s, int(AV7SucCves));
        SetAttr(1, u"UopCve"_s, int(AV8UopCves));
    }
}

void TDISPERSIONPRUEBA::QVMoveMnu(int n)
{
    // Only 7 goes on to the base screen; any other number is ignored.
    if (n == 7)
        TransactionScreen::QVMoveMnu(n);
}

void TDISPERSIONPRUEBA::QVStart()
{
    // Must run first: the test below looks at the mode and at a close request as the base start
    // leaves them.
    TransactionScreen::QVStart();
    // A branch's own request: its key is known, so it is read (or a new one
    // started) before anything is typed into the header.
    if (AV7SucCves != 1 && !closeRequested() && (HeaderMode() == kIns || HeaderMode() == kUpd))
        ValidateFields(1, Declaration().header.keyField);
}

// Handles F4 on two fields and passes the other events to the base class, as it does with F4 while
// the screen is in display mode or not open.
bool TDISPERSIONPRUEBA::eventFilter(QObject* watched, QEvent* event)
{
    // F4 on the unit and the week: the lists of the branch's units and of the
    // request's year's weeks.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4
        && HeaderMode() != u"DSP"_s && isOpen()) {
        // The unit's list opens only where the unit can be typed. The branch's list, WQV02J0, is
        // named as a prompt in the declaration and is not handled here.
        const bool onUnit = watched == Control(u"edtQVA48"_s) && AV7SucCves == 1;
        const bool onWeek = watched == Control(u"edtQVA369"_s);
        if (onUnit || onWeek) {
            short chosen = 0;
            if (onUnit) {
                WQV02Q1 list;
                // The branch comes from the header as it stands, not from AV7SucCves, which is 1
                // whenever this list opens.
                short branch = short(Attr(1, u"SucCve"_s).toInt());
                list.QVObjDsp(branch, chosen);
                SetAttr(1, u"UopCve"_s, int(chosen));
            } else {
                WQV0261 list;
                // A year of 0 in the header falls back on the caller's: anio 0 with ayodis 2024
                // lists the weeks of 2024.
                short year = short(Attr(1, u"anio"_s).toInt() != 0 ? Attr(1, u"anio"_s).toInt() : ayodis);
                list.QVObjDsp(year, chosen);
                SetAttr(1, u"periodo"_s, int(chosen));
            }
            // The header is shown again so that the field gets the value just set. Returning true
            // ends the key press here, and the base class does not see it.
            ShowHeader();
            return true;
        }
    }
    return TransactionScreen::eventFilter(watched, event);
}

} // namespace treasury

/*
 * Turns a CrFilter into SQL on ZEP.CONTRAR1 and reads the matching contra-recibos, their invoices
 * and the net total per unit. conditionsOf checks the filter and builds the WHERE text together
 * with the function that binds its values; ForEachContraRecibo and UnitTotals both use it, so the
 * list and the totals follow the same conditions. The rows go to a callback one at a time, while
 * invoices and totals come back as lists. A filter that conditionsOf refuses gives no rows and no
 * sums.
 */
#include "single_window/cr_reports/CrValidationSelection.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QHash>
#include <optional>

using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace single_window::cr_reports {

namespace {

struct DateKind {
    const char* column;
    const char* title;
};

// The position is the date kind less one, so kind 3 is CrFecheQ. Reordering the rows changes what
// a kind selects and how it is titled; a new row also needs the limit 7 raised in DateKindColumn
// and DateKindTitle.
const DateKind kKinds[] = {
    {"CrFecha", "CONTRA RECIBOS POR FECHA DE ELABORACIÓN"},
    {"Crvencimiento", "CONTRA RECIBOS POR FECHA DE VENCIMIENTO"},
    {"CrFecheQ", "CONTRA RECIBOS POR FECHA DE PAGO"},
    {"Crpublicado", "CONTRA RECIBOS POR FECHA DE PUBLICACIÓN"},
    {"Crdescontado", "CONTRA RECIBOS POR FECHA DE DESCONTADOS"},
    {"CrVenNafin", "CONTRA RECIBOS POR FECHA DE VENCIMIENTO NAFIN"},
    {"CrPagBco", "CONTRA RECIBOS POR FECHA DE PAGO A INSTITUCIONES"},
};

// The conditions of a filter on ZEP.CONTRAR1 (as T1), the suffix that names
// their combination, and how their values are bound from a position on.
struct Conditions {
    QString where;
    // Five digits: factoring, zavod given, any status, date kind, supplier given. Factoring 0, no
    // zavod, status T, date kind 3 and no supplier give 00130.
    QString code;
    // Binds the values from the given position on and returns the next free one.
    std::function<int(Cursor&, int)> bind;
};

// Gives nothing when a value is outside what the SQL below can express: an unknown date kind, a
// type other than 1 or 2, a factoring other than 0 or 1, a negative zavod or supplier, or a status
// other than T, C or P. Trailing blanks of the status don't count.
std::optional<Conditions> conditionsOf(const CrFilter& f)
{
    const QString column = DateKindColumn(f.dateKind);
    const QString status = qv::RTrim(f.status);
    const bool anyStatus = status == u"T"_s;
    if (column.isEmpty() || (f.type != 1 && f.type != 2) || (f.factoring != 0 && f.factoring != 1) || f.zavod < 0
        || f.supplier < 0 || (!anyStatus && status != u"C"_s && status != u"P"_s))
        return std::nullopt;
    Conditions c;
    // The question marks are bound by position, so a condition added, dropped or moved here needs
    // the same change in c.bind. There are 8 values at least and 13 at most.
    c.where = u"T1.CrNo_empresa = ? AND T1.SucCve >= ? AND T1.SucCve <= ? AND T1.UopCve >= ? AND T1.UopCve <= ? "
              "AND T1.CrTipoCR = ?"_s;
    // a contra-recibo whose factoring mark is empty is not marked
    c.where += f.factoring == 1 ? u" AND T1.CrAFactoraje = 1"_s
                                : u" AND (T1.CrAFactoraje = 0 OR T1.CrAFactoraje IS NULL)"_s;
    // A given zavod may stand in any of three columns, so the same number is bound three times.
    // Without one the condition has no value to bind.
    c.where += f.zavod > 0 ? u" AND (T1.CrNoZAVOD = ? OR T1.CrZavodDescon = ? OR T1.CrZavodFinan = ?)"_s
                           : u" AND T1.CrNoZAVOD >= 0"_s;
    c.where += anyStatus ? u" AND T1.CrStatus IS NOT NULL AND T1.CrStatus <> ' '"_s : u" AND T1.CrStatus = ?"_s;
    // A column name cannot be a bound value, so it is put into the text; it comes from kKinds,
    // never from the filter itself.
    c.where += u" AND T1.%1 >= ? AND T1.%1 <= ?"_s.arg(column);
    c.where += f.supplier > 0 ? u" AND TRIM(T1.Crprovrfc) = ?"_s : u" AND T1.Crprovrfc <> ' '"_s;
    // Every choice that changes the SQL text has its digit here, so one cursor name always goes
    // with one text. A new optional condition needs a digit too.
    c.code = u"%1%2%3%4%5"_s.arg(f.factoring).arg(f.zavod > 0 ? 1 : 0).arg(anyStatus ? 1 : 0).arg(f.dateKind)
                 .arg(f.supplier > 0 ? 1 : 0);
    // The filter is captured by value, so the function does not depend on the caller's filter
    // staying alive.
    c.bind = [f, status, anyStatus](Cursor& k, int p) {
        k.SetShort(p++, f.company);
        for (short v : {f.branchFrom, f.branchTo, f.unitFrom, f.unitTo})
            k.SetShort(p++, v);
        // The filter's types 1 and 2 are stored in CrTipoCR as 0 and 3.
        k.SetShort(p++, f.type == 1 ? 0 : 3);
        if (f.zavod > 0)
            for (int i = 0; i < 3; ++i)
                k.SetLong(p++, f.zavod);
        if (!anyStatus)
            k.SetText(p++, status);
        k.SetDate(p++, f.from);
        k.SetDate(p++, f.to);
        if (f.supplier > 0)
            k.SetText(p++, qv::Trim(f.rfc));
        return p;
    };
    return c;
}

} // namespace

QString DateKindColumn(short kind)
{
    return kind >= 1 && kind <= 7 ? QString::fromLatin1(kKinds[kind - 1].column) : QString();
}

QString DateKindTitle(short kind)
{
    return kind >= 1 && kind <= 7 ? QString::fromUtf8(kKinds[kind - 1].title) : QString();
}

QString StatusTitle(const QString& status)
{
    // Trimmed as in conditionsOf, so a blank-padded status gets the title that fits the rows
    // selected.
    const QString s = qv::RTrim(status);
    if (s == u"C"_s)
        return u"ADEUDOS"_s;
    if (s == u"P"_s)
        return u"PAGOS"_s;
    if (s == u"T"_s)
        return u"ADEUDOS Y PAGOS"_s;
    return {};
}

void ForEachContraRecibo(const CrFilter& filter, const QString& cursor, const QString& object,
                         const std::function<void(const CrRow&)>& each)
{
    // For a refused filter it returns without calling each, which looks to the caller like a
    // selection without rows.
    const auto conditions = conditionsOf(filter);
    if (!conditions)
        return;
    qvcsgral_MOD::ConnectOnce();
    // The joins are inner ones, so a row needs its supplier, branch and unit in the catalogs. The
    // ORDER BY is part of the contract: the report starts its headings on a change of value.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursor + conditions->code, object,
        u"SELECT T1.CrVenNafin, T1.CrStatus, T1.CrZavodFinan, T1.CrZavodDescon, T1.CrAFactoraje, T1.CrTipoCR, "
        "T1.CrNo_empresa, T2.CPprovnum, T3.SucDesc, T4.UopRazon, T1.Crpartida, T1.CrNoZAVOD, T1.CrTotalIeps, "
        "T1.CrCveBanco, T1.CrNumCta, T1.CrImpoCheQ, T1.CrCorepaga, T1.CrTipoCompra, T1.CrNuche, T1.CrPagBco, "
        "T1.CrImpFactB, T1.CrImpNetoFact, T1.CrImpIVAFact, T1.Crvencimiento, T1.Crpublicado, T1.CrFecheQ, "
        "T1.CrFecha, T1.Crdescontado, T1.CrNumCore, T1.Crprovrfc, T1.UopCve, T1.SucCve "
        "FROM ZEP.CONTRAR1 T1 JOIN ZEP.CPPROVEEDORES T2 ON T2.CPprovrfc = T1.Crprovrfc "
        "JOIN ZEP.BCSUCURSALES T3 ON T3.SucCve = T1.SucCve "
        "JOIN ZEP.BCUOPERATIVAS T4 ON T4.SucCve = T1.SucCve AND T4.UopCve = T1.UopCve WHERE "_s
            + conditions->where + u" ORDER BY T1.SucCve, T1.UopCve, T1.Crprovrfc, T1.CrNumCore"_s);
    c.SetFetchSize(10);
    conditions->bind(c, 1);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        CrRow r;
        // The numbers are positions in the SELECT list above, so a column put in the middle shifts
        // all those after it.
        r.nafinDue = c.GetDateValue(1);
        r.status = c.GetText(2);
        r.zavodFinancing = c.GetLong(3);
        r.zavodDiscount = c.GetLong(4);
        r.factoring = c.GetShort(5);
        r.crType = c.GetShort(6);
        r.company = c.GetShort(7);
        r.supplier = c.GetLong(8);
        r.branchName = c.GetText(9);
        r.unitName = c.GetText(10);
        r.item = c.GetLong(11);
        r.zavod = c.GetLong(12);
        r.ieps = c.GetCurrency(13);
        r.bank = c.GetShort(14);
        r.account = c.GetText(15);
        r.chequeAmount = c.GetCurrency(16);
        r.payMark = c.GetText(17);
        r.purchaseType = c.GetText(18);
        r.cheque = c.GetCurrency(19);
        r.bankPaid = c.GetDateValue(20);
        r.amount = c.GetCurrency(21);
        r.net = c.GetCurrency(22);
        r.vat = c.GetCurrency(23);
        r.due = c.GetDateValue(24);
        r.published = c.GetDateValue(25);
        r.paid = c.GetDateValue(26);
        r.made = c.GetDateValue(27);
        r.discounted = c.GetDateValue(28);
        r.number = c.GetLong(29);
        r.rfc = c.GetText(30);
        r.unit = c.GetShort(31);
        r.branch = c.GetShort(32);
        each(r);
    }
    c.SetClosable();
}

QList<CrInvoice> InvoicesOf(short branch, short unit, std::int32_t number, const QString& cursor,
                            const QString& object)
{
    // The rows are collected and the cursor is released before returning, so callers can use this
    // inside a ForEachContraRecibo callback, given a different cursor name.
    QList<CrInvoice> out;
    qvcsgral_MOD::ConnectOnce();
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object,
                                u"SELECT FProvrfc, Fatipodoc, FFolioFiscal, FactNumero, FImporteBru, FIVA, FIepsTotal, "
                                "FimpoTot FROM ZEP.FFACTURAS1 WHERE SucCve = ? AND UopCve = ? AND FactCR = ? "
                                "ORDER BY SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc"_s);
    c.SetFetchSize(10);
    c.SetShort(1, branch).SetShort(2, unit).SetLong(3, number);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        out << CrInvoice{.rfc = c.GetText(1), .number = c.GetText(4), .fiscalFolio = c.GetText(3),
                         .docType = c.GetShort(2), .amount = c.GetCurrency(5), .vat = c.GetCurrency(6),
                         .ieps = c.GetCurrency(7), .total = c.GetCurrency(8)};
    c.SetClosable();
    return out;
}

QList<UnitTotal> UnitTotals(const CrFilter& filter, const QString& cursor, const QString& object)
{
    qvcsgral_MOD::ConnectOnce();
    // The sums first, one statement over the contra-recibos alone, added up
    // here in exact money.
    QHash<int, qv::Currency> sums;
    if (const auto conditions = conditionsOf(filter)) {
        // The letters S and U keep the names of the two cursors here apart.
        Cursor& s = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor + u"S"_s + conditions->code, object,
                                    u"SELECT T1.SucCve, T1.UopCve, T1.CrImpNetoFact FROM ZEP.CONTRAR1 T1 WHERE "_s
                                        + conditions->where + u" ORDER BY T1.SucCve, T1.UopCve"_s);
        s.SetFetchSize(100);
        conditions->bind(s, 1);
        // Branch 20 and unit 3 add to key 2003. The key tells units apart as long as their numbers
        // stay below 100.
        for (int st = s.FetchFirst(); st == 0; st = s.FetchNext())
            sums[s.GetShort(1) * 100 + s.GetShort(2)] += s.GetCurrency(3);
        s.SetClosable();
    }
    QList<UnitTotal> out;
    Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor + u"U"_s, object,
                                u"SELECT T2.SucDesc, T1.UopRazon, T1.UopCve, T1.SucCve FROM ZEP.BCUOPERATIVAS T1 "
                                "JOIN ZEP.BCSUCURSALES T2 ON T2.SucCve = T1.SucCve ORDER BY T1.SucCve, T1.UopCve"_s);
    u.SetFetchSize(10);
    for (int st = u.FetchFirst(); st == 0; st = u.FetchNext()) {
        const short branch = u.GetShort(4), unit = u.GetShort(3);
        // A unit without a sum gets a default Currency, so the list also holds units the filter
        // leaves out and the caller decides what to skip.
        out << UnitTotal{.branch = branch, .unit = unit, .branchName = u.GetText(1), .unitName = u.GetText(2),
                         .net = sums.value(branch * 100 + unit)};
    }
    u.SetClosable();
    return out;
}

} // namespace single_window::cr_reports

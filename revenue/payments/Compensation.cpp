/*
 * Pays a client's invoices of a period by compensation: one receipt row, one payment row per
 * invoice, and the invoices marked as taken. RecordCompensationReceipt opens the unit of work,
 * draws the receipt number, fills Args and calls Execute, which locks and reads the invoices,
 * writes the rows and reports count and sum in Written. Execute does not commit; that is left to
 * its caller, after it has looked at the status and the count. CompensationStampingType stands
 * apart and maps a branch number to a stamping type.
 */
#include "revenue/payments/Compensation.h"

#include "revenue/payments/ReceiptBalances.h"
#include "revenue/payments/ReceiptNumbers.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QDate>

#include <vector>

using qv::Currency;
using qv::data::Cursor;

namespace {

const char* const Module = "PAGREGACABEZALBON_MOD";

// A text column without value holds one blank (an empty text binds as NULL).
QString blank(const QString& t, int width) {
    // Cut first, then tested, so the result fits the column and is not empty: with width 3, "ABCD"
    // becomes "ABC" and an empty text becomes one blank.
    const QString v = t.left(width);
    return v.isEmpty() ? QStringLiteral(" ") : v;
}

// The day by the database server's clock, as the first ten characters of its date and time. This
// machine's own day stands in when the server gives an empty text.
QString serverDay() {
    const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    return now.isEmpty() ? qv::Date::Today().toQDate().toString(QStringLiteral("yyyy-MM-dd")) : now.left(10);
}

// One selected invoice, copied out of the cursor so that the list can be walked again once the
// cursor is released. The branch and unit of Args complete its key; total is filled in a second
// pass.
struct Invoice {
    short alfc = 0, tipcte = 0, tipdoc = 0, factreten = 0, retban = 0;
    QString numser, numfact, uuid, method, name;
    int client = 0;
    qv::Date paid;
    Currency descto, total;
};

} // namespace

namespace PAGREGACABEZALBON_MOD {

// Returns 103 when the first fetch reports it, the status of the first refused write, or 0. A 0
// with written.payments still 0 means that no receipt was made. The caller must hold the unit of
// work, because after a nonzero status some rows may already be written and must not be committed.
int Execute(const Args& a, Written& written) {
    written = {};
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const short form = a.paidWith == 3 ? 17 : 0;
    const QString rfc = qv::Trim(a.rfc);

    // The client's invoices paid by compensation in the period, under their
    // row locks: an invoice another session is taking is not waited for.
    Cursor& docs = Cursor::Declare(
        conn, QStringLiteral("P09972"), QString::fromLatin1(Module),
        QStringLiteral("SELECT alfc, numser, numfact, tipcte, tipdoc, factreten, retban, DesctoFact, FolioFiscal, "
                       "f_CveMetodoPago, FechaPagoB, ncliente, nomcliente, rfcfact, DoctoB FROM ZEP.FACT WHERE emfc = ? "
                       "AND scfc = ? AND FechaPagoB >= ? AND FechaPagoB < ? AND RTRIM(rfcfact) = ? AND DoctoB = 1 "
                       "ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc FOR UPDATE OF DoctoB NOWAIT"));
    // Goes with NOWAIT in the query; RecordCompensationReceipt turns the resulting 103 into Busy.
    docs.SetLockRetry(false);
    // The whole of the last day (a blank end date selects nothing).
    const qv::Date upTo = a.to.isEmptyDay() ? a.to : qv::Date::fromDaySeconds(a.to.datePart().dayNumber() + 1, 0);
    // upTo is the midnight after the last day and the query compares with <: for an end of 31
    // March, a payment at 23:59 that day is found and one at 00:00 on 1 April is not. The start
    // loses its time of day, so its whole day counts too.
    docs.SetShort(1, a.branch)
        .SetShort(2, a.unit)
        .SetDate(3, a.from.datePart())
        .SetDate(4, upTo)
        .SetText(5, rfc.isEmpty() ? QStringLiteral(" ") : rfc);
    std::vector<Invoice> found;
    int st = docs.FetchFirst();
    if (st == 103) {
        docs.SetClosable();
        return 103;
    }
    for (; st == 0; st = docs.FetchNext()) {
        // Checked again on its own values.
        if (docs.GetShort(15) != 1 || qv::Trim(docs.GetText(14)) != rfc)
            continue;
        Invoice i;
        i.alfc = docs.GetShort(1);
        i.numser = docs.GetText(2);
        i.numfact = docs.GetText(3);
        i.tipcte = docs.GetShort(4);
        i.tipdoc = docs.GetShort(5);
        i.factreten = docs.GetShort(6);
        i.retban = docs.GetShort(7);
        i.descto = docs.GetCurrency(8);
        i.uuid = qv::Trim(docs.GetText(9));
        i.method = qv::Trim(docs.GetText(10));
        const qv::Date p = docs.GetDateValue(11);
        i.paid = p.datePart();
        i.client = docs.GetLong(12);
        i.name = qv::RTrim(docs.GetText(13));
        found.push_back(i);
    }
    docs.SetClosable();
    if (found.empty())
        return 0;

    // Taken by reference so that the total stays in the list: it serves later as amount paid,
    // invoice amount and share of the receipt's sum.
    for (Invoice& i : found)
        i.total = revenue::payments::IssuedDocumentTotal(a.branch, a.unit, i.alfc, i.numser, i.numfact, i.tipcte,
                                                         i.tipdoc, i.descto, i.retban, i.factreten);

    // The header, made out to the first invoice's client.
    // A receipt has no lines: its total as the lists work it out from them is
    // zero, and is stored as such (TotalDocto), so that a search by amount
    // finds it through the index instead of working it out again.
    const Invoice& first = found.front();
    Cursor& head = Cursor::Declare(
        conn, QStringLiteral("P09973"), QString::fromLatin1(Module),
        QStringLiteral(
            "INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, fecfact, ncliente, ncliente2, "
            "nomcliente, rfcfact, condic, consecfac, fechapago, fecfact2, comentfact, banpagare, numerbcopgo, "
            "numerctapgo, DoctoB, ReferDePago, ReciboFiscal, PagadoCon, "
            "ctrlint, ctrlint2, nbanco, paringre, ultconse, retban, pasoflujo, fpoli, reimp, cvemovcan, formapago, "
            "folsoldev, bancopago, numcheqpago, statuspago, cvecan, cvecanxx, factreten, fareacve, fctecve, fbonid, "
            "factayo, cancelcfd, factmetodopago, FactFolOfi, FactViatico, DesctoFact, FacFolCore, FacMov151, "
            "FacOrdenDocto, ElaboroZavod151, ElaboroZavodServ, f_CveRegimenFiscal, f_CveFormaPago, FacElaboroRecibo, "
            "UltConseRec, PagadoEn, FactSaldoAct, ZavodArea, FacTipoCoreNe, "
            "fcnomemp, fcnomsuc, fcnomalm, ncuenta, domicilio, domicilio2, ciudadfact, cancelfac, llaveaut, usuaut, "
            "cuentapago, sisfact, factuser, factuserip, fperiodo, fprocesadossf, numserx, numfactx, FolioFiscal, "
            "NClienteExt, FactCodPos, FacFolioFiscalOrigen, f_CodigoPostal, f_Calle, f_No_Exterior, f_No_Interior, "
            "f_Colonia, f_Ciudad, f_Municipio, f_Estado, f_CveMetodoPago, f_CveUsoCFDI, CfdiVersion, TipoRelacion, "
            "UsrCapturaFac, UsrTimbraFac, "
            "fecflujo, fecreimp, fecrevision, factfechacrea, factfechamodi, factfechaelim, FechaPagoB, "
            "FechaSustitucion, FolFisFecCan, TotalDocto) VALUES (?, ?, ?, ?, ?, ?, 2, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, 0, ?, "
            "?, 6, ?, "
            "?, ?, "
            "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
            "0, 0, 0, 0, 0, 0, "
            "' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', "
            "' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', "
            "TO_DATE('0001-01-01', 'YYYY-MM-DD'), TO_DATE('0001-01-01', 'YYYY-MM-DD'), "
            "TO_DATE('0001-01-01', 'YYYY-MM-DD'), TO_DATE('0001-01-01', 'YYYY-MM-DD'), "
            "TO_DATE('0001-01-01', 'YYYY-MM-DD'), TO_DATE('0001-01-01', 'YYYY-MM-DD'), "
            "TO_DATE('0001-01-01', 'YYYY-MM-DD'), TO_DATE('0001-01-01', 'YYYY-MM-DD'), "
            "TO_DATE('0001-01-01', 'YYYY-MM-DD'), 0)"));
    // Positions count the question marks, not the columns: tipdoc is the seventh column but holds
    // the literal 2, so position 7 is fecfact, the eighth. DoctoB starts at the literal 6 and
    // becomes 5 in the last update.
    head.SetShort(1, a.branch)
        .SetShort(2, a.unit)
        .SetShort(3, a.warehouse)
        .SetText(4, blank(a.series, 7))
        .SetText(5, blank(a.number, 8))
        .SetShort(6, first.tipcte)
        .SetDate(7, serverDay())
        .SetLong(8, first.client)
        .SetLong(9, first.client)
        .SetText(10, blank(first.name, 150))
        .SetText(11, blank(rfc, 13))
        .SetLong(12, a.numberValue)
        .SetDate(13, a.paymentDate)
        .SetDateTime(14, qv::Date::Now())
        .SetText(15, blank(a.conceptText, 800))
        .SetShort(16, a.bank)
        .SetText(17, blank(a.account, 20))
        .SetCurrency(18, a.reference)
        .SetShort(19, a.versionChoice == 2 ? 1 : 0)
        .SetShort(20, form);
    if (const int s = head.Execute(); s != 0)
        return s;

    // One payment per invoice, each for its whole total; the invoice is
    // taken in the same unit of work.
    Cursor& pay = Cursor::Declare(
        conn, QStringLiteral("P09976"), QString::fromLatin1(Module),
        QStringLiteral("INSERT INTO ZEP.FACTCXC (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cxcNoPago, "
                       "cxcFolioFiscal, cxcFechaPago, cxcMoneda, cxcMetodoPago, cxcFormaPago, cxcImporte, CxcNumSer, "
                       "CxcNumFact, cxcImporteFact) VALUES (?, ?, 0, ?, ?, ?, 2, ?, ?, ?, 'MXN', ?, ?, ?, ?, ?, ?)"));
    // Moves an invoice from DoctoB 1 to 5; the condition on DoctoB = 1 limits the update to an
    // invoice still in the state in which it was selected.
    Cursor& take = Cursor::Declare(
        conn, QStringLiteral("P09977"), QString::fromLatin1(Module),
        QStringLiteral("UPDATE ZEP.FACT SET DoctoB = 5, FactSaldoAct = ? WHERE emfc = ? AND scfc = ? AND alfc = ? AND "
                       "numser = ? AND numfact = ? AND tipcte = ? AND tipdoc = ? AND DoctoB = 1"));
    // Numbers the receipt's payments from 1 in the order of the query: three invoices give
    // cxcNoPago 1, 2 and 3.
    short payment = 0;
    for (const Invoice& i : found) {
        ++payment;
        pay.SetShort(1, a.branch)
            .SetShort(2, a.unit)
            .SetText(3, blank(a.series, 7))
            .SetText(4, blank(a.number, 8))
            .SetShort(5, i.tipcte)
            .SetShort(6, payment)
            .SetText(7, blank(i.uuid, 36))
            .SetDate(8, i.paid)
            .SetText(9, blank(i.method, 3))
            .SetShort(10, form)
            .SetCurrency(11, i.total)
            .SetText(12, blank(i.numser, 7))
            .SetText(13, blank(i.numfact, 8))
            .SetCurrency(14, i.total);
        if (const int s = pay.Execute(); s != 0)
            return s;
        take.SetCurrency(1, i.total)
            .SetShort(2, a.branch)
            .SetShort(3, a.unit)
            .SetShort(4, i.alfc)
            .SetText(5, i.numser)
            .SetText(6, i.numfact)
            .SetShort(7, i.tipcte)
            .SetShort(8, i.tipdoc);
        if (const int s = take.Execute(); s != 0)
            return s;
        written.amount += i.total;
    }

    // The receipt: a compensation receipt paying the sum of its payments.
    Cursor& state = Cursor::Declare(
        conn, QStringLiteral("P09978"), QString::fromLatin1(Module),
        QStringLiteral("UPDATE ZEP.FACT SET DoctoB = 5, FactSaldoAct = ? WHERE emfc = ? AND scfc = ? AND alfc = ? AND "
                       "numser = ? AND numfact = ? AND tipcte = ? AND tipdoc = 2"));
    // Comes last because it needs the sum: payments of 100.00 and 250.50 store 350.50. Series and
    // number take the same blank() widths as in the header insert, or the update could miss that
    // row.
    state.SetCurrency(1, written.amount)
        .SetShort(2, a.branch)
        .SetShort(3, a.unit)
        .SetShort(4, a.warehouse)
        .SetText(5, blank(a.series, 7))
        .SetText(6, blank(a.number, 8))
        .SetShort(7, first.tipcte);
    if (const int s = state.Execute(); s != 0)
        return s;
    // Set once the writes have gone through, so an early return leaves payments at 0, although
    // amount may already hold part of the sum.
    written.payments = payment;
    return 0;
}

} // namespace PAGREGACABEZALBON_MOD

namespace revenue::payments {

// The unit of work is opened before the number is drawn, so that number, receipt and payments are
// kept or dropped together. The number, count and amount in out are filled after the commit; cause
// is set for NoNumber and NotSaved, not for Busy or NothingToPay.
Compensated RecordCompensationReceipt(const CompensationRequest& q, CompensationReceipt& out) {
    out = {};
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    QString number;
    int numberValue = 0;
    if (const int st = PFOLRECIBOS_MOD::Execute(q.branch, q.unit, q.series, number, numberValue); st != 0) {
        // 1: no eight-digit number left in the series, nothing refused
        out.cause = st == 1 ? QStringLiteral("la serie %1 no tiene más números").arg(qv::RTrim(q.series))
                            : qv::data::RefusalCause(st);
        return Compensated::NoNumber;
    }
    PAGREGACABEZALBON_MOD::Args a;
    a.branch = q.branch;
    a.unit = q.unit;
    a.series = q.series;
    a.number = number;
    a.rfc = q.rfc;
    a.numberValue = numberValue;
    a.conceptText = q.conceptText;
    a.from = q.from;
    a.to = q.to;
    PAGREGACABEZALBON_MOD::Written w;
    const int st = PAGREGACABEZALBON_MOD::Execute(a, w);
    if (st == 103)
        return Compensated::Busy;
    if (st != 0) {
        out.cause = qv::data::RefusalCause(st);
        return Compensated::NotSaved;
    }
    // Tested before the commit, which would otherwise keep a drawn number without a receipt.
    if (w.payments == 0)
        return Compensated::NothingToPay;   // rolled back: the number stays free
    // RolledBack tells the outcome but not the reason, so the cause then comes from StatusCode;
    // another nonzero result is itself the status to explain.
    if (const int committed = work.Commit(); committed != 0) {
        out.cause = qv::data::RefusalCause(committed == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode
                                                                                          : committed);
        return Compensated::NotSaved;
    }
    out.number = number;
    out.numberValue = numberValue;
    out.payments = w.payments;
    out.amount = w.amount;
    return Compensated::Recorded;
}

// The ranges include both ends, and a branch outside them gives 0: 19 gives 15, 20 and 39 give 20,
// 40 gives 15 again, and 0 or 53 gives 0.
short CompensationStampingType(short branch) {
    if ((branch >= 1 && branch <= 19) || (branch >= 40 && branch <= 52))
        return 15;
    if (branch >= 20 && branch <= 39)
        return 20;
    return 0;
}

} // namespace revenue::payments

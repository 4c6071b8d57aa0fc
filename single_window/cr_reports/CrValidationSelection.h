#pragma once
// The contra-recibo selection of the validation reports (the viewer report
// RVUVALCRS_MOD and the spreadsheets PVUVALCRSXLS2_MOD / PVUVALCRSXLS3_MOD)
// and of the viewer's totals per unit: the ZEP.CONTRAR1 rows of one company
// within the branch and unit ranges that meet every filter, with the names
// of their supplier, branch and unit, ordered by branch, unit, RFC and
// number; the invoices of one contra-recibo; the net total per unit.
//
// Every filter is a bound value; each combination of filters has its own
// statement. A value outside its domain (a type other than 1 or 2, only
// factoring other than 0 or 1, a negative ZAVOD or supplier number, a status
// other than "C", "P" or "T", a date kind other than 1 to 7) selects nothing.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

namespace single_window::cr_reports {

struct CrFilter {
    short branchFrom = 0, branchTo = 0, unitFrom = 0, unitTo = 0;
    short dateKind = 0;          // 1 elaboration ... 7 payment to institutions
    qv::Date from, to;           // both included
    QString status;              // "C", "P" or "T"
    std::int32_t zavod = 0;      // 0 any (CrNoZAVOD 0 or more)
    std::int32_t supplier = 0;   // 0 every RFC that is not blank; above 0 the RFC below
    QString rfc;
    short factoring = 0;         // 1 marked for factoring; 0 not marked (0 or empty)
    short type = 0;              // 1 services (CrTipoCR 0), 2 maize (CrTipoCR 3)
    short company = 1;           // CrNo_empresa
};

// A selected contra-recibo.
struct CrRow {
    short branch = 0, unit = 0;
    QString branchName, unitName;
    QString rfc;
    std::int32_t supplier = 0;   // CPprovnum of the catalog
    std::int32_t number = 0;
    QString status;
    short factoring = 0, crType = 0, company = 0;
    std::int32_t item = 0, zavod = 0, zavodDiscount = 0, zavodFinancing = 0;
    qv::Currency amount, vat, ieps, net, chequeAmount, cheque;
    short bank = 0;
    QString account, payMark, purchaseType;
    qv::Date made, due, paid, published, discounted, nafinDue, bankPaid;
};

// An invoice of a contra-recibo (ZEP.FFACTURAS1).
struct CrInvoice {
    QString rfc, number, fiscalFolio;
    short docType = 0;
    qv::Currency amount, vat, ieps, total;
};

// The column a date kind selects on ("" for none) and its report title.
QString DateKindColumn(short kind);
QString DateKindTitle(short kind);
// "ADEUDOS", "PAGOS", "ADEUDOS Y PAGOS" by status ("" otherwise).
QString StatusTitle(const QString& status);

// Each selected contra-recibo in order, under the caller's cursor and object
// names.
void ForEachContraRecibo(const CrFilter& filter, const QString& cursor, const QString& object,
                         const std::function<void(const CrRow&)>& each);
// The invoices of the contra-recibo of that branch, unit and number, whatever
// their supplier, ordered by RFC, invoice number and document type.
QList<CrInvoice> InvoicesOf(short branch, short unit, std::int32_t number, const QString& cursor,
                            const QString& object);

// A unit's line of the closing list.
struct UnitTotal {
    short branch = 0, unit = 0;
    QString branchName, unitName;
    qv::Currency net;
};
// The net amount per unit of the contra-recibos that meet the filters (the
// supplier catalog aside: a contra-recibo of a supplier missing from it
// counts), every unit of the catalog in branch and unit order with its own
// total; units without one answer 0.
QList<UnitTotal> UnitTotals(const CrFilter& filter, const QString& cursor, const QString& object);

} // namespace single_window::cr_reports

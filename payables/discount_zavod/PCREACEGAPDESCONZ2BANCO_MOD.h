#pragma once
// The voucher that pays a financial institution for the contra-recibos it
// discounted on one date: a national ZAVOD of document type 12 under branch 1
// and unit 1 (ZOZIDIZER3.ZAVOD with its lines in ZOZIDIZER3.CEGAPMOVTOS) for
// the ZEP.CORE1 rows of that bank and discount date in status "P" that no
// voucher paid yet (coreprefcegap empty), their delivery-note lines of
// ZEP.CARGA1 paid on that date and their adjustment rows of ZEP.AJUSTE1.
//
// Lines come in passes (expense, VAT, IEPS, bonus, bonus VAT, VAT complement,
// counter-entry, adjustments), one line number skipped between two passes.
// Every line is worked out before anything is written: a line without budget
// item (its pass's message) or a branch and unit outside the area table stops
// the run, and nothing is written, so no voucher goes out unbalanced.
// A discounted contra-recibo that its supplier's voucher or cheque paid
// (corecegap, corenuche or coreimche not 0), or that is in a payment request
// whose cheque is on its way, is not paid to the bank: it is named to the
// clerk and left out.
//
// Then the folio is asked of the national folio service (its failure or
// folio 0: nothing written), and the header, the lines and the marks of the
// contra-recibos (each guarded by its empty coreprefcegap, its marks read
// again with its row locked) are one unit of work: a folio already used, a
// line that exists, or a contra-recibo another run marked or another path
// took meanwhile leaves nothing, the contra-recibo named. After the commit each CFDI UUID is
// reported to the Polizas service and the print page opens.
//
// Settings ([UMOSKARIN]): DiscountZavodValidity (31/12/2025) and
// DiscountZavodCounterDate (01/01/2015), dates "dd/mm/yyyy"; the company RFC
// (OrganisationRfc of [CFDI]) and the print host (zavod_print).

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace payables::discount_zavod {

enum class DiscountOutcome {
    Done,
    Nothing,       // no discounted contra-recibo left to pay: no folio, voucher or page
    MissingItem,   // a line without budget item: nothing written
    UnknownArea,   // a branch and unit outside the area table: nothing written
    NoFolio,       // the folio service failed or gave folio 0
    Duplicate,     // the folio's voucher or a line exists already
    Taken,         // a contra-recibo was marked by another run, or taken by another path, meanwhile
    Busy,          // another program was writing a contra-recibo and the wait for it was given up: nothing written
    NotCommitted,
};

struct DiscountLine {
    int consecutive = 0;
    short branch = 1, unit = 1, area = 0;
    std::int32_t item = 0;
    qv::Currency amount;
    QString invoice, place, contract, uuid;
    qv::Date invoiceDate;
    short vatType = 4;
    std::int32_t contraRecibo = 0;
};

struct DiscountResult {
    DiscountOutcome outcome = DiscountOutcome::NotCommitted;
    short year = 0;
    std::int32_t folio = 0;
    int lines = 0;          // lines written
    int contraRecibos = 0;  // contra-recibos marked with the folio
    QString page;           // the print page opened
    QStringList messages;   // shown to the user, in order
};

// The budget area of a branch and unit; false for a pair outside the table.
[[nodiscard]] bool AreaOfBranchUnit(short branch, short unit, short& area);

// The print page: http://<host>/zepV3/servlet/oimprimecegapnacional_provdesc?1,1,<year>,<folio>,12.
QString DiscountPage(short year, std::int32_t folio);

} // namespace payables::discount_zavod

namespace PCREACEGAPDESCONZ2BANCO_MOD {
[[nodiscard]] payables::discount_zavod::DiscountResult Execute(short bank, const qv::Date& discounted);
} // namespace PCREACEGAPDESCONZ2BANCO_MOD

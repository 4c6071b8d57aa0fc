#pragma once
// The ZAVOD voucher of issued movement-151 invoices (budget schema, datastore
// finan): its header, its lines (one per budget-distribution row of each
// invoice, signs turned), the "Polizas" report of each invoice to the CFDI
// portal, and the chain that makes one voucher per confirmation.
//
// Voucher type 12 and the national folio on branch 1; type 4 and the expense
// folio on every other branch, branch 20 included, so that every type-4
// voucher of a branch is numbered by one counter.
//
// MakeVoucher151 is one unit of work: folio, header, lines, distribution
// stamps, line count and invoice marks are committed together or not at all.
// The invoices' marks are taken under a lock: an invoice already marked stops
// the voucher, so an invoice enters one voucher only. The portal is told only
// after the commit; a failed report does not undo the voucher and is handed
// back with the client's code and text.

#include "common/zavod/IncomeZavod.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QList>
#include <QString>

namespace revenue::zavod151 {

// The fifteen values the header and lines procedures receive.
struct VoucherArgs {
    short branch = 0, unit = 0;   // of the voucher (the panel's)
    short emfc = 0, scfc = 0;     // of the invoice
    QString numser;
    short tipdoc = 1;
    QString numfact;
    short alfc = 0, tipcte = 0;   // the rest of the invoice's key
    short area = 0;
    QString conceptText;
    short bank = 0;
    QString account;
    qv::Currency reference;       // not stored
    qv::Date paymentDate;
    int folio = 0;
    short year = 0;
};

// Voucher type 12 (national) on branch 1, 4 (expense) elsewhere.
using revenue::payments::VoucherType;

} // namespace revenue::zavod151

namespace PELABORACEGAPMOV151CAB_MOD {
// Writes the voucher header from the invoice's client. 0, or 1 when a header
// with the same branch, unit, year, folio and type exists (left untouched),
// else the status that kept it from being read or written (103: another
// program holds it and the wait was given up); nothing is committed then.
[[nodiscard]] int Execute(const revenue::zavod151::VoucherArgs& a);
} // namespace PELABORACEGAPMOV151CAB_MOD

namespace PELABORACEGAPSERVCAB_MOD {
// The same header for service invoices: CGAREAREGPAGA 0.
[[nodiscard]] int Execute(const revenue::zavod151::VoucherArgs& a);
} // namespace PELABORACEGAPSERVCAB_MOD

namespace PELABORACEGAPMOV151_MOD {
// Adds the invoice's distribution rows (warehouse 0) as lines after the
// voucher's last line, stamps the folio into them, writes the line count into
// the header and marks the invoice (ElaboroZavod151 = 1). 0; 2 when the
// invoice is marked already (nothing written); 1 when a line met an existing
// one; 3 when another program holds a row it writes (the wait given up); 4
// when a read or a write failed otherwise (why in `cause`, in the clerk's
// words). It stops at the first that is not done, and commits nothing then:
// the caller's unit of work keeps nothing.
[[nodiscard]] int Execute(const revenue::zavod151::VoucherArgs& a, QString* cause = nullptr);
// The "Polizas" document of the invoice for the CFDI portal.
QString PolizasText(const revenue::zavod151::VoucherArgs& a);
} // namespace PELABORACEGAPMOV151_MOD

namespace revenue::zavod151 {

struct InvoiceKey {
    short emfc = 0, scfc = 0, alfc = 0;
    QString numser, numfact;
    short tipcte = 0, tipdoc = 1;
    QString Text() const;   // series and number, trimmed, joined
};

struct Request {
    short branch = 0, unit = 0;
    short area = 0;
    QString conceptText;
    short bank = 0;
    QString account;
    qv::Currency reference;
    qv::Date paymentDate;
    short year = 0;
    QList<InvoiceKey> invoices;   // in the grid's order; the first gives the header
};

enum class Outcome {
    Done, NothingTicked, NoFolio, Duplicate, AlreadyInVoucher, LineClash, NotCommitted,
    NoSeries,            // services: the unit has no invoice series
    NotDistributed,      // services: an invoice's distribution could not be written
    Busy,                // another program held an invoice and the wait for it was given up: nothing written
    DatabaseBusy         // another program held the voucher's folios or rows (on the embedded engine, the
                         // database) and the wait was given up: nothing written
};

struct PortalFailure {
    InvoiceKey invoice;
    int code = 0;
    QString text;
};

struct Result {
    Outcome outcome = Outcome::NothingTicked;
    int folio = 0;
    InvoiceKey stoppedAt;                 // AlreadyInVoucher, LineClash, NotDistributed, Busy
    QString cause;                        // NoFolio, NotCommitted: why the database refused, in the clerk's
                                          // words (qv::data::RefusalCause); empty when it said nothing
    QList<PortalFailure> portalFailures;  // reports the portal did not take
};

[[nodiscard]] Result MakeVoucher151(const Request& request);

// The steps the movement-151 and the services vouchers take alike, inside
// the voucher's unit of work:
// the lock on the invoices' mark of ZEP.FACT (markColumn: ElaboroZavod151,
// ElaboroZavodServ; common/once/MadeOnce.h), held to the end of the unit of
// work so that two programs never check and mark the same invoice at once,
// then the voucher's folio:
// the national one on branch 1, the expense one elsewhere. 0; else, with no
// folio, the status that refused it (103: another program holds the lock, or
// on the embedded engine the database, and the wait was given up).
[[nodiscard]] int TakeVoucherFolio(const Request& request, const QString& markColumn, const QString& object, int& folio);
// What a header that was not written makes of the voucher.
[[nodiscard]] Outcome HeaderOutcome(int status);
// The voucher's last line number (0 without lines); the status of its read
// (0 when read).
[[nodiscard]] int LastVoucherLine(short branch, short unit, short year, int folio, const QString& object, const QString& cursorName,
                    int& line);
// The line count written into its header; the write's status.
[[nodiscard]] int SetVoucherLineCount(short branch, short unit, short year, int folio, int lines, const QString& object,
                        const QString& cursorName);
// The VAT type of a line: 9 with VAT, 11 without; a negative VAT keeps the
// type of the line before it.
[[nodiscard]] short LineVatType(const qv::Currency& vat, short previous);
// The values the header and line procedures receive for one invoice.
VoucherArgs VoucherArgsFor(const Request& request, const InvoiceKey& invoice, int folio);
// The message for the user: the folio, or why nothing was written, and every
// report the portal did not take with its code and text.
QString OutcomeMessage(const Result& r);

// Voucher year and payment date: a payment date of an earlier year than the
// server's moves to 31 December of the server's previous year.
[[nodiscard]] short VoucherYear(const qv::Date& serverDate, qv::Date& paymentDate);

// The print page: http://<host>/zepV3/servlet/oimprimecegapnacional?b,u,y,f,12
// on branch 1, .../oimprimeerogacion?b,u,y,f,4 elsewhere; the host is the
// setting "zavod_print", "zavod_print_qa" when the label is "Ambiente QA".
// "" when the host is not configured.
QString PrintPage(const QString& environment, short branch, short unit, short year, int folio);
bool OpenPrintPage(const QString& environment, short branch, short unit, short year, int folio);

} // namespace revenue::zavod151

namespace revenue {
// Registers the declared forms of the ZAVOD selection panels (once).
void RegisterZavod151Screens();
} // namespace revenue

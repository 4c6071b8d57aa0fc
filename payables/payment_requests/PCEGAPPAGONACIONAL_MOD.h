#pragma once
// The payment voucher of a supplier's payment request: a national ZAVOD of
// document type 12 and status 11 (ZOZIDIZER3.ZAVOD with its movement lines in
// ZOZIDIZER3.CEGAPMOVTOS) for the contra-recibos of the request (ZEP.CORE1
// marked for payment, their delivery-note lines of ZEP.CARGA1 in status "I"
// and their adjustment rows of ZEP.AJUSTE1), with the folio asked of the
// national folio service.
//
// The movement lines come in seven sections, each over every qualifying
// contra-recibo before the next starts: expense, VAT, IEPS, bonus, bonus VAT,
// VAT complement and adjustment lines; one counter value is skipped between
// two sections. Each kind of amount goes to its own budget item; a line
// without one shows its section's message and leaves that contra-recibo's
// lines of the section.
//
// A run either writes the whole voucher or nothing:
// - a missing request row, a payment form that is not known, a request that
//   has its voucher already (its rows carry the folio), or a folio the
//   service does not give (its error, or folio 0) stops the run before
//   anything is written, with a message naming it;
// - a request whose voucher another run wrote meanwhile (read again with its
//   rows locked before the header) stops it the same way: one request, one
//   payment order;
// - a request one of whose contra-recibos another path holds (discounted to a
//   bank, paid by another payment, in another request; its marks read with
//   its row locked) gets no voucher: each such contra-recibo is named and
//   nothing is written;
// - the header, the lines and the folio written back into the request rows
//   are one unit of work; a header or line that exists already stops the run
//   and nothing of it stays, and so does any other write that fails: the
//   clerk is told which, and when another user was writing what it meets
//   (the clerk gave up waiting for it), that it is another user's;
// - the CFDI portal (Polizas, one message per line with a UUID) and the
//   penalties service (one confirmation per expense line) are told after the
//   commit; what they did not take is shown in one message;
// - the print page then opens in the browser.
// Area codes, commitment folio and supplier RFC are looked up for every
// contra-recibo or line: a lookup that finds nothing gives 0 or an empty RFC.
//
// Two configurations: central suppliers (PCEGAPPAGONACIONAL_MOD, the voucher
// under branch 1 and unit 1, area 961) and branch suppliers
// (PCEGAPPAGONACIONALSUCS_MOD, under the request's origin branch and unit with
// the area and state of the fixed branch table).
//
// Settings: the print host ("zavod_print" of [WebServiceHosts]) and the
// organisation's RFC (OrganisationRfc of [CFDI]).

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>

namespace qv::data {
class Cursor;
}

namespace payables::payment_requests {

enum class Outcome {
    Done,
    NoRequest,            // no request row for the supplier
    UnknownPaymentForm,   // ttipo neither blank, "J", "L" nor "T"
    NoFolio,              // the folio service failed or gave no folio
    Duplicate,            // the header or a line exists already
    NotCommitted,
    NothingToPay,         // the contra-recibos of the request net 0 or less
    HasVoucher,           // the request has its voucher already: no second one
    Held,                 // another path holds one of its contra-recibos: nothing written
    Busy,                 // another user was writing what it reads or writes (the clerk gave up
                          // waiting): nothing written
};

struct VoucherResult {
    Outcome outcome = Outcome::NoRequest;
    short branch = 0, unit = 0;   // of the voucher
    short year = 0;
    std::int32_t folio = 0;
    int lines = 0;                // movement lines written
    QString page;                 // the print address opened ("" when not configured)
    QStringList messages;         // shown to the user, in order
};

// The bank code of a bank name (right-trimmed, exact comparison); `unknown`
// for any other name.
[[nodiscard]] short BankCode(const QString& bankName, short unknown);

// The six sections of delivery-note lines a voucher sends, in their order:
// which lines of ZEP.CARGA1 each takes (by note type, and the amount it sends
// not 0) and that amount. The payment voucher and the discount voucher send
// the same sections.
enum class NoteSection { Expense = 1, ExpenseVat, Ieps, Bonus, BonusVat, ComplementVat };
// The condition on ZEP.CARGA1 that picks a section's lines.
QString NoteSectionCondition(NoteSection section);
// The amounts of a note line; a statement over the lines reads them first,
// in the order of kNoteAmountColumns.
struct NoteAmounts {
    qv::Currency imprne, ivarne, impieps, tasaieps, impcen;
    short tiporne = 0;
};
inline constexpr const char* kNoteAmountColumns = "imprne, ivarne, impieps, Tasaieps, impcen, tiporne";
NoteAmounts ReadNoteAmounts(const qv::data::Cursor& c);
// What a line sends in a section: the net with its rounding (expense, bonus),
// the IEPS or the VAT.
qv::Currency NoteSectionAmount(NoteSection section, const NoteAmounts& n);
// The budget item of the bonus lines.
inline constexpr std::int32_t kBonusItem = 7232031;

// Budget items by the section rules.
[[nodiscard]] std::int32_t VatItem(const qv::Currency& imprne, const qv::Currency& ivarne, const qv::Currency& impieps, short linea,
                     short tiporne, std::int32_t parpre);
[[nodiscard]] std::int32_t IepsItem(const qv::Currency& rate);
// 0 when the rate is neither 16 nor 11, or when there is no base.
[[nodiscard]] std::int32_t BonusVatItem(const qv::Currency& imprne, const qv::Currency& ivarne);
// Whole number nearest to a rate, halves to the even number.
[[nodiscard]] std::int64_t RoundHalfEven(const qv::Currency& value);

// The lines of an adjustment row: the gross amount with VAT type 0 and the
// VAT amount with VAT type 4, each only when it is not 0.
struct AdjustmentPart {
    qv::Currency amount;
    short vatType = 0;
};
QList<AdjustmentPart> AdjustmentParts(const qv::Currency& gross, const qv::Currency& vat);

// The Polizas message of one movement line.
QString PolizasText(const QString& uuid, const qv::Date& paymentDate, std::int32_t contraRecibo, std::int32_t folio,
                    short year);

// Area code and state name of a branch supplier's origin; false for a pair
// outside the table.
struct BranchPlace {
    short area = 0;
    QString state;
};
bool FindBranchPlace(short branch, short unit, BranchPlace& place);

// A message text followed by numbers, each right-aligned in 10 characters
// and separated by a blank.
QString WithNumbers(const QString& text, std::initializer_list<std::int64_t> numbers);

// The folio of a new voucher from the national folio service (the series of
// the year, branch and unit): "" with the folio set, else why there is none
// (the service's error, or folio 0). A fatal data error is raised on.
QString TakeNationalFolio(short year, short branch, short unit, std::int32_t& folio);

// Tells the CFDI portal (Polizas) a voucher line's UUID: "" when it took it,
// else what failed.
QString ReportPolizas(const QString& uuid, const qv::Date& paymentDate, std::int32_t contraRecibo,
                      std::int32_t folio, short year);

// The voucher a payment request has already: the folio written into its
// rows (ZEP.PROVTEM of the supplier, origin branch and unit and the request's
// own tperiodo text), read with the rows locked so that a voucher another run
// is writing for it is waited for and seen; 0 when it has none, minus the
// read's status when it failed (-103: another user holds the rows and the
// clerk gave up waiting for them). `cursorName` and `object` declare the
// statement.
[[nodiscard]] std::int32_t RequestVoucher(const QString& cursorName, const QString& object, std::int32_t provnum,
                            short originBranch, short originUnit, const QString& requestText);
// The clerk's message for a request that has its voucher: "La solicitud de
// pago 45 ya tiene el ZAVOD 3456; no se elaboró otro".
QString HasVoucherNote(const QString& requestText, std::int32_t folio);

// What stopped a voucher whose write failed with `status`, and its outcome:
// 1 the header or a line exists already ("El ZAVOD 345 ya existe; no se
// elaboro", "Un movimiento del ZAVOD 345 ..."); 103 another user writing what
// it meets ("Otro usuario está modificando ..."); anything else, not saved,
// and why (NotSaved).
struct WriteStop {
    Outcome outcome;
    QString message;
};
WriteStop VoucherWriteStop(int status, std::int32_t folio, bool line, const QString& requestText);
// A voucher whose write or commit the database refused with `status`:
// "No se pudo guardar el ZAVOD: <why, qv::data::RefusalCause>; no se elaboro".
WriteStop NotSaved(int status);
// What stopped a voucher whose locked read of the request (its rows, or its
// contra-recibos) failed with `status`: another user's when 103.
WriteStop RequestReadStop(int status, const QString& requestText, bool contraRecibos);

// The print page of a payment voucher: http://<host>/zepV3/servlet/<page>?b,u,y,f,12.
QString PaymentPage(const QString& page, short branch, short unit, short year, std::int32_t folio);

} // namespace payables::payment_requests

namespace PCEGAPPAGONACIONAL_MOD {
// The voucher of a central supplier's request (paying level "C") of the
// origin branch and unit. requestKind is accepted and not used.
[[nodiscard]] payables::payment_requests::VoucherResult Execute(short provcls, std::int32_t provnum, short originBranch,
                                                  short originUnit, short requestKind, const QString& iden,
                                                  const qv::Date& paymentDate);
} // namespace PCEGAPPAGONACIONAL_MOD

#pragma once
// The ZAVOD vouchers of the budget schema (datastore finan): their folios,
// the header and the lines of a receipt's income voucher, and its print page.
//
// Folios and line numbers come from the number allocator: the series lock is
// taken, the last number read and the new one inserted in one transaction,
// so two programs never take the same folio. The procedures end with the
// runtime's CommitAll. MakeIncomeZavod commits each folio as it draws it (a
// folio is never drawn twice, a gap never filled), then runs header and lines
// as one unit of work, so a voucher is written whole or not at all; a folio
// whose header meets an existing voucher is passed over and the next one
// drawn (nothing joins another voucher).
//
// Voucher type: 12 on branch 1, 4 on every other branch.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace revenue::payments {
// The answer of the folio and line numbering when the numbering has no more
// (a year's folios past six digits, a voucher's lines past 999): nothing was
// refused, there is no cause to tell.
inline constexpr int NoNumberLeft = -2;
} // namespace revenue::payments

namespace PTRAEFOLIOCEGAP_MOD {
// The next national ZAVOD folio of a branch, unit and year, inserted and
// committed. Status 0; NoNumberLeft when the year has no folio left; or the
// status that kept it from being taken (103 the series held, the wait given
// up; a refusal of the database, qv::data::RefusalCause), with nothing left
// open: the series and what was written are rolled back, the caller's unit
// with them. Folio is 0 unless one was taken.
[[nodiscard]] int Execute(int& Folio, short SucCve, short UniCve, short& CnAyo);
} // namespace PTRAEFOLIOCEGAP_MOD

namespace PTRAEFOLIOEROGACION_MOD {
// The next expense folio (document type 3) of a year, branch and unit, as
// above.
[[nodiscard]] int Execute(short FolioAyo, short SucCve, short UniCve, int& FolioNum, short unusedYear);
} // namespace PTRAEFOLIOEROGACION_MOD

namespace PELABORACEGAPINGCAB_MOD {
struct Args {
    short branch = 0, unit = 0;          // of the voucher and of the receipt
    short receiptBranch = 0, receiptUnit = 0;   // as held by the caller (not used)
    QString series;
    short tipdoc = 2;
    QString number;
    short area = 0;
    QString conceptText;
    short bank = 0;
    QString account;
    qv::Currency reference;              // not used
    qv::Date incomeDate;
    int folio = 0;
    QString uuid;
    short paymentForm = 0;               // not used
    short year = 0;
};
// Writes the header row of the receipt's income voucher. Status 0; 1 when
// the voucher exists already ("Ya existe el registro"), left untouched; the
// cursor's status (103: held by another session) when it could not be read or
// written, or the commit's. Nothing is committed unless it was written.
[[nodiscard]] int Execute(const Args& a);
// "<conceptText trimmed>-- Recibo de Ingreso --<series>/<number>-- CFDI --<uuid>",
// at most ConceptWidth characters: a long text is cut, never the receipt's
// mark that follows it (what the receipt's voucher is found by).
QString Concept(const QString& conceptText, const QString& series, const QString& number, const QString& uuid);
// The width of the voucher's concept (ZOZIDIZER3.ZAVOD.CGCONCEPTO).
inline constexpr qsizetype ConceptWidth = 300;
} // namespace PELABORACEGAPINGCAB_MOD

namespace PELABORACEGAPINGDETPE_MOD {
// One line per distribution row of the receipt (ZEP.FACT2), then the header's
// last line number. Status 0, NoNumberLeft past the voucher's 999 lines, or
// that of the first statement that was not done (1: a line met an existing
// one; 103: held by another session); it stops there and commits nothing.
[[nodiscard]] int Execute(short branch, short unit, const QString& series, int folio, const QString& number, short year);
} // namespace PELABORACEGAPINGDETPE_MOD

namespace PELABORACEGAPINGDET_MOD {
// The same lines for the distribution rows of one consecutive of the receipt
// series (a receipt made from a selection of collected invoices).
[[nodiscard]] int Execute(short branch, short unit, const QString& series, int folio, const QString& consecutive, short year);
} // namespace PELABORACEGAPINGDET_MOD

namespace revenue::payments {

[[nodiscard]] short VoucherType(short branch);

// The statement that writes a voucher header (ZOZIDIZER3.ZAVOD), its 26
// values bound in column order (the last two the payment receipt of an
// income voucher, its series and number, blank on any other); the other
// columns take their empty values.
QString ZavodHeaderInsert();

struct IncomeZavodRequest {
    short branch = 0, unit = 0;
    QString series, number;    // the receipt
    short area = 0;
    QString conceptText;
    short bank = 0;
    QString account;
    qv::Currency reference;
    qv::Date incomeDate;
    QString uuid;
    short year = 0;
    // The receipt's distribution consecutive: the lines come from its rows
    // (otherwise from the rows of the receipt number).
    QString consecutive;
};

// A receipt has one income voucher, whichever program makes it, from
// whichever panel, whatever it read before: MakeIncomeZavod's answer when the
// receipt has its voucher already (its folio given back, nothing made).
inline constexpr int IncomeZavodThere = 2;

// Folio (national on branches 1 and 20, expense elsewhere), committed as it
// is drawn, then header and lines as one unit of work on finan, committed
// together, made only while the receipt has no voucher: asked under the
// receipt's own lock (common/once/MadeOnce.h), so that a second program
// making it at the same moment waits for the first and then finds its
// voucher. A folio that meets an existing voucher is passed over. 0 and the
// folio; IncomeZavodThere and the folio of the receipt's voucher; or a
// non-zero status with no voucher written (a folio drawn for it stays drawn).
[[nodiscard]] int MakeIncomeZavod(const IncomeZavodRequest& request, int& folio);

// Why MakeIncomeZavod made no voucher, for the panel's message: ": <why, in
// the clerk's words>" when the database refused a write or a commit (a
// duplicate too), "" when there is nothing to add (NoNumberLeft: no free
// folio or line, nothing refused).
QString IncomeZavodRefusal(int status);

// Whether the receipt has its income voucher already: a header of its branch
// and unit that keeps the receipt's series and number (CgRecSerie,
// CgRecNumero), or, made before they were kept, whose concept's mark (the
// last one, after the concept's own text) names them exactly, whatever the
// UUID after them (a receipt stamped again keeps its voucher). A receipt the
// concept's own text names, a series or number that matches only as a
// pattern or in another case, is not that voucher's, nor is a voucher whose
// key is blank (made for no receipt: the movement-151 and services
// vouchers), whatever its concept names. 0 it has (its folio in
// *folio), 101 it has none; any other status is a read that failed, on which
// no voucher may be made (a receipt never gets two).
[[nodiscard]] int FindIncomeZavod(short branch, short unit, const QString& series, const QString& number,
                                  int* folio = nullptr);

// The same question for many receipts of one branch and unit at once: the
// unit's income vouchers are read in one statement and each receipt is
// answered as FindIncomeZavod would answer it. One answer per receipt, in
// their order.
struct ReceiptOfVoucher {
    QString series, number;
};
std::vector<bool> HaveIncomeZavods(short branch, short unit, const std::vector<ReceiptOfVoucher>& receipts);

// The unit's income vouchers read once (one statement), then asked receipt by
// receipt as a list is read page by page; the answers are FindIncomeZavod's.
class IncomeVouchers {
public:
    IncomeVouchers(short branch, short unit);
    bool Has(const ReceiptOfVoucher& receipt) const;

private:
    QSet<QString> receipts_;   // "<series>/<number>" of each voucher's receipt
};

// The voucher's print page: http://<host><path>?<branch>,<unit>,<year>,<folio>,<type>
// with "/zepV3/servlet/oimprimecegapnacional_ingreso" on branch 1 and
// "/zepV3/servlet/oimprimeingreso" elsewhere; the host is the setting
// "zavod_print" ("zavod_print_qa" under "Ambiente QA"). "" when not configured.
QString ZavodPrintPage(const QString& environment, short branch, short unit, short year, int folio);
// Opens it through the desktop; false when it is not configured or refused.
bool OpenZavodPrintPage(const QString& environment, short branch, short unit, short year, int folio);

// Any voucher page: nationalPage on branch 1, otherPage elsewhere, under
// "/zepV3/servlet/", with the host and query above.
QString ZavodPageUrl(const QString& environment, const QString& nationalPage, const QString& otherPage, short branch,
                     short unit, short year, int folio);
// The same with the voucher type of the query given (the payment vouchers of
// the payables program are type 12 on every branch).
QString ZavodPageUrl(const QString& environment, const QString& nationalPage, const QString& otherPage, short branch,
                     short unit, short year, int folio, short type);
// Opens a page through the desktop (its host admitted); false for "" or refused.
bool OpenZavodPage(const QString& url);

} // namespace revenue::payments

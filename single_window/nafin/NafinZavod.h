#pragma once
// What the two vouchers that close the Nafin chain share: the national ZAVOD
// of document type 12 under branch 1 and unit 1 that pays a financial
// institution (PELABCEGAPFACTORAJE_MOD) and the summary ZAVOD of the
// contra-recibos it discounted (PELABCEGAPDESCONTADOSRESUMEN_MOD).
//
// A run is one unit of work: the folio (taken inside it, so that a voucher
// never written leaves no folio used and two runs take their folios one after
// the other), the header, the lines and every mark commit together or not at
// all. A contra-recibo is taken with its row locked and its free mark tested
// again, so one that another run took meanwhile stays out of this voucher.
// The print page opens only after the commit.
//
// Settings ([UPELDORIX] of the program's INI): the type-3 accounts of each
// place (InstitutionPanelType3Users, InstitutionZavodType3Users,
// DiscountedZavodType3Users), the print hosts (zavod_print, zavod_print_qa
// of [WebServiceHosts]) and the company RFC (OrganisationRfc of [CFDI]).

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace single_window::nafin {

// How a voucher run ended.
enum class ZavodStatus {
    Failed = 0,     // nothing written: a duplicate, too many lines, or the commit refused
    Nothing = 1,    // no contra-recibo to include: no folio, nothing written
    Generated = 2,  // the voucher is committed
};

struct ZavodRun {
    ZavodStatus status = ZavodStatus::Failed;
    std::int32_t folio = 0;
    short year = 0;
    int lines = 0;          // movement lines written
    int contraRecibos = 0;  // contra-recibos marked
    QString page;           // the print page opened ("" none)
    QString message;        // why nothing was written (Failed)
};

// Whether the account, trimmed, is one of the accounts of the setting
// (a list in [UPELDORIX]); letter case counts.
[[nodiscard]] bool ListedAccount(const QString& settingKey, const QString& account);

// The database server's date (the workstation's without one).
qv::Date ServerToday();
// The year of the database server's date (the workstation's without one).
[[nodiscard]] short ServerYear();

// The header of a voucher (ZOZIDIZER3.ZAVOD): the values that differ between
// the two vouchers; the rest are fixed (branch 1, unit 1, type 12, status 11,
// the empty values of the columns neither fills).
struct ZavodHeader {
    short year = 0;
    std::int32_t folio = 0;
    short area = 0;               // CgAreaSolCve
    qv::Date elaborated;
    std::int32_t beneficiary = 0; // CgNumBen, CgNumExp
    QString name;
    short paymentType = 0;
    QString conceptText;
    std::int32_t comproba = 0;
    QString account, clabe;
    short daysTerm = 0;
};
// Status of the insert (1: the voucher exists).
[[nodiscard]] int InsertHeader(const ZavodHeader& h, const QString& object);

// One movement line of a voucher (ZOZIDIZER3.CEGAPMOVTOS).
struct ZavodLine {
    short year = 0;
    std::int32_t folio = 0;
    int consecutive = 0;
    short area = 0;        // CgmAreaCve
    short conceptArea = 0; // CgAreaConCve
    std::int32_t item = 0;
    qv::Currency amount;
    QString rfc, invoice, contract;
    qv::Date validity;
    short vatType = 0;
};
// Line numbers have three digits.
constexpr int kLastLine = 999;
// Status of the insert (1: the line exists).
[[nodiscard]] int InsertLine(const ZavodLine& l, const QString& object);

// The steps both vouchers write alike, each "" when done or else the text
// that tells why nothing was generated (the caller rolls back):
// the national folio of branch 1, unit 1 for the year (another program
// holding the series, or the clerk giving up the wait for it, told so);
QString TakeFolio(short year, std::int32_t& folio);
// the header (a voucher of that folio exists, another program holds it, or
// the database refused it);
QString WriteHeader(const ZavodHeader& h, const QString& object);
// the next movement line: numbered `counter`, which then moves on, and
// counted in the run (more than kLastLine lines, or the line exists).
QString WriteLine(ZavodLine line, int& counter, ZavodRun& run, const QString& object);

// The voucher that was to pay a contra-recibo: the headers whose definitive
// folio is the contra-recibo's ZAVOD (document type 12 or 4, payment type
// other than 3, of any branch and unit), in the year of the contra-recibo's
// date, else in the next year.
struct SourceVoucher {
    short branch = 0, unit = 0, year = 0;
    std::int32_t folio = 0;
    short type = 0;
};
// 0 with them in `out`; else the status of the read that failed (`out` empty).
[[nodiscard]] int SourceVouchers(std::int32_t crNoZavod, const qv::Date& crDate, const QString& object,
                                 QList<SourceVoucher>& out);

// The print page of a voucher of branch 1, unit 1: under "Produccion" and
// "Ambiente QA" (right-trimmed) only; "" for any other environment or without
// a configured host.
QString VoucherPage(const QString& environment, const QString& page, short year, std::int32_t folio);

// The company RFC written into the summary voucher's lines.
QString CompanyRfc();

// A number as text without blanks, as StrNumber in a field of `width`.
QString NumberText(std::int64_t value, short width = 10);

} // namespace single_window::nafin

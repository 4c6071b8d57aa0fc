#pragma once
// What the ZAVOD pass panels and procedures share: the fixed basic-basket
// contract, the amount, consumption and lines of a maize contract (numbers
// compared trimmed and in upper case), the class of a movement by its maize
// concept, the totals of a ZAVOD over all its movements, its contra-recibo,
// and the writing of one maize line.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QList>
#include <QMap>
#include <QString>
#include <functional>

namespace qv::data {
class Cursor;
class UnitOfWork;
}

namespace single_window::maize_zavod {

// The contract every basic-basket ZAVOD is passed to.
QString BasketContract();

// A contract number as the maize tables compare it: trimmed, upper case.
QString ContractKey(const QString& contract);

// The amount of the contract's valid sheet (in force, a contract or an
// agreement; the last by key): volume × cost × (1 + VAT rate + IEPS rate).
// False (and 0) when it has none.
bool ContractAmount(const QString& contract, qv::Currency& amount);
// The net amount of every line of the contract, whatever its document.
qv::Currency ContractConsumed(const QString& contract);
// Lines of the contract that carry this ZAVOD number (any branch).
[[nodiscard]] bool ZavodPassed(const QString& contract, int zavod);

// How a movement's amount enters a maize line, by its concept type.
enum class AmountClass { Subtotal, Vat, Ieps, Retention };
AmountClass ClassOf(short conceptType);
// Concept type of a movement whose budget item has no concept for the year.
constexpr short NoConcept = 19;
// The concepts of a year: budget item -> (type, description).
struct Concept {
    short type = NoConcept;
    QString description;
};
QMap<int, Concept> ConceptsOfYear(short year);

// The totals of a national ZAVOD over every movement of type 12 that the pass
// panel lists (branches below 20 or above 40), split by concept class; a
// movement without a concept adds to none of the four.
struct NationalTotals {
    qv::Currency subtotal, vat, ieps, retention, total;
};
NationalTotals NationalZavodTotals(short year, int zavod);
// Amount and VAT of every movement of a basic-basket ZAVOD (types 4 and 12).
qv::Currency BasketZavodTotal(short branch, short unit, short year, int folio);

// The contra-recibo that paid a ZAVOD (the last of its year), with the
// supplier's number from the provider catalog.
struct ContraRecibo {
    bool found = false;
    int number = 0;
    int supplier = 0;
    QString rfc;
    qv::Date date, due;
};
ContraRecibo ContraReciboOfZavod(short year, int zavod);

// The document a movement's maize lines carry: the number of the invoice its
// fiscal folio came under in the voucher's branch (cut to 20), else `folio`.
QString MovementDocument(const QString& cursorName, const QString& object, short voucherBranch, const QString& uuid,
                         const QString& folio);

// Deletes the maize lines of `where` (a FROM ... WHERE text whose
// parameters `bind` sets) after counting them. Returns the lines deleted, 0
// when there were none (nothing deleted), or -1 when the delete failed
// (`refusal`, when given, says why: qv::data::RefusalCause).
[[nodiscard]] int DeleteCountedLines(const QString& countCursor, const QString& deleteCursor, const QString& object,
                       const QString& where, const std::function<void(qv::data::Cursor&)>& bind,
                       QString* refusal = nullptr);

// Runs a pass's writes while this ZAVOD's pass to the contract is held
// against any other (until the caller's unit of work ends), when the contract
// has no line of the ZAVOD yet. Returns what `writes` returns, AlreadyPassed
// when the lines are there already, or -1 when the hold was refused
// (`refusal`, when given, says why: qv::data::RefusalCause).
constexpr int AlreadyPassed = -2;
[[nodiscard]] int PassOnce(const QString& contract, int zavod, const QString& object, const std::function<int()>& writes,
                           QString* refusal = nullptr);

// A maize line as the passes write it; what they leave out is 0, one blank
// or the empty date.
struct PassLine {
    QString contract;
    short branch = 0, unit = 0;
    int supplier = 0;
    QString document;
    short conceptType = 0;
    int budgetItem = 0;
    qv::Date documentDate, reception, due, paid;
    qv::Currency volume, unitCost, vatRate, vat, retentionRate, retention, iepsRate, ieps;
    int contraRecibo = 0;
    QString status;
    int zavod = 0;
    QString uuid;
    int commitment = 0;
};
// Writes the line under the next number of its document (its highest + 1,
// through the runtime's allocator). Status 0 when written.
[[nodiscard]] int WritePassLine(const PassLine& line, const QString& object);
// Writes the document of a line unless it exists (by its whole key). Status
// 0 when written or already there.
[[nodiscard]] int WritePassDocument(const PassLine& line, short headerBranch, short headerUnit, const QString& rfc,
                      const QString& object);

// The writes of a pass in the caller's unit of work, held by PassOnce: what
// `before` writes (0, or the status of its write that failed), the document
// of the first line, every line. Commits the unit when lines were written.
// Returns the lines written, 0 without lines, AlreadyPassed, or -1 when
// nothing was kept (`refusal`, when given, says why: qv::data::RefusalCause).
[[nodiscard]] int WritePass(qv::data::UnitOfWork& work, const QString& contract, int zavod, const QList<PassLine>& lines,
              short headerBranch, short headerUnit, const QString& rfc, const QString& object,
              const std::function<int()>& before = {}, QString* refusal = nullptr);

} // namespace single_window::maize_zavod

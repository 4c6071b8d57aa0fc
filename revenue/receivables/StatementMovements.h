#pragma once
// One client's receivables movements (ZEP.CXCMOV, by RFC) over a period, with
// the two values worked out per movement and the rules by which each moves
// the statement's balance. One reading for the statement panels and the
// statement reports.
//
// Per operative unit only the movements whose origin series is one of the
// unit's four document series count (whatever branch and unit the movement
// names); the consolidated statement takes every movement of the RFC.
// RFC and series compare trimmed and in upper case.
//
// Rules, on the document total T of each movement:
//   charge  (type 1 or 4, active):  charges += T, balance += T
//   credit  (type 2 or 3, active):  credits += T, balance -= T
//   paid in one payment (type 1 "PUE", active or cancelled): credits += T, balance -= T
// A cancelled movement (other than the PUE invoice) and any other type move nothing.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qv::data {
class Cursor;
} // namespace qv::data

namespace revenue::receivables {

struct Movement {
    short sucursal = 0, unidad = 0, tipo = 0, retenFlag = 0;
    QString serie, folio, cancelada, metodoPago, rfc, serieOrigen, folioFiscal;
    qv::Date fecha, fechaCancelacion;
    qv::Currency subtotal, iva, ieps, descuento;
    qv::Currency retencion;   // 4 % of the subtotal when the flag is 1
    qv::Currency total;       // subtotal + VAT + IEPS - discount - retention
    bool cancelled() const;
    // How the movement moves the statement: its charge and its credit (one of
    // them, both or neither may be zero).
    qv::Currency charge() const;
    qv::Currency credit() const;
};

struct StatementTotals {
    qv::Currency charges, credits, balance;
    void Add(const Movement& m);
};

struct StatementQuery {
    QString rfc;
    qv::Date first, last;
    // The unit's invoice, credit-note, charge-note and receipt series; empty
    // for the consolidated statement (every series).
    QStringList series;
    bool perUnit = false;
};

// The client's movements, ordered by branch, unit, RFC, series and folio
// (report: by RFC and date when byDate is set).
std::vector<Movement> LoadMovements(const StatementQuery& query, const QString& cursor, const QString& object,
                                    bool byDate = false);

// The same movements a page at a time, for a panel's grid: one statement kept
// open while the grid scrolls (the list's order, not by date).
class MovementPages {
public:
    MovementPages(const StatementQuery& query, const QString& cursor, const QString& object);
    ~MovementPages();
    MovementPages(const MovementPages&) = delete;
    MovementPages& operator=(const MovementPages&) = delete;
    std::vector<Movement> Next(int count);
    bool AtEnd() const { return !cursor_; }

private:
    void close();
    qv::data::Cursor* cursor_ = nullptr;
};

// The statement's charges and credits over all the movements, by the rules
// above, in one aggregate statement (the amounts taken as whole
// ten-thousandths, the withholding rounded as the movements round it);
// balance = charges - credits.
// That statement sent ahead: the server sums while the program fills the
// grid's first page (the session's next use takes the sums first, so any
// later reading still comes after them); Take gives them, zero for no RFC.
class StatementTotalsAhead {
public:
    StatementTotalsAhead(const StatementQuery& query, const QString& cursor, const QString& object);
    ~StatementTotalsAhead();
    StatementTotalsAhead(const StatementTotalsAhead&) = delete;
    StatementTotalsAhead& operator=(const StatementTotalsAhead&) = delete;
    StatementTotals Take();

private:
    qv::data::Cursor* cursor_ = nullptr;
};

// A movement's total T in whole ten-thousandths, as an expression over the
// columns of ZEP.CXCMOV (the withholding rounded as Movement rounds it), and
// the condition that it is active (not cancelled): what the aggregate
// statements over the movements sum.
QString MovementTotalSql();
QString ActiveMovementSql();

// The four document series of a unit (invoices, credit notes, charge notes,
// receipts), trimmed; empty when the unit has no row.
QStringList UnitSeries(short branch, short unit, const QString& cursor, const QString& object, QString* unitName);

} // namespace revenue::receivables

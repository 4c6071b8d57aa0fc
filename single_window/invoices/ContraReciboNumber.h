#pragma once
// The contra-recibo numbers of a branch and unit: the series kept in ZEP.FOLIOS
// row (branch, unit, 3, 3), shared by the hand capture and the portal.

#include "single_window/invoices/InvoiceKey.h"

#include "common/lookups/FolioSeries.h"

#include "runtime/core/Date.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace single_window {

// The names a caller's statements are declared under.
struct NumberCursors {
    QString object;    // "PMVASIGNACION"
    QString highest;   // the series' last number
    QString create;    // the series' row, created with 1 on first use
    QString advance;   // the series' row moved on
};

// The series of the branch and unit, as NextFolio takes it and the messages
// name it.
qv::lookups::FolioSeries ContraReciboSeries(short branch, short unit);

// The next number, taken inside the caller's unit of work (the series stays
// locked until it ends); 0 when none could be taken: the series is busy or
// failed, or all six digits are used (told to the user). The caller rolls
// its work back on 0.
[[nodiscard]] std::int64_t NextContraReciboNumber(short conn, short branch, short unit, const NumberCursors& names);

// Gives the documents the number with its presentation date and term, inside
// the caller's unit of work (statement `cursor` of `object`): 0, or the
// status of the first write that failed (the caller's unit undoes the rest
// and tells it, qv::lookups::NotNumbered).
[[nodiscard]] int NumberDocuments(short conn, const QString& cursor, const QString& object, const QList<InvoiceKey>& documents,
                     std::int64_t number, const qv::Date& presented, short days);

} // namespace single_window

#pragma once
// The marks of a payables contra-recibo (ZEP.CORE1) that say whether it is
// held for payment, as a locking read gives them: a statement reads the
// columns of kCoreMarkColumns, in their order, from its column `first`.
//
//   SELECT corenume, <kCoreMarkColumns> FROM ZEP.CORE1 WHERE <key> FOR UPDATE OF corestat NOWAIT
//   const PayableMarks m = CoreMarks(c, 2);
//
// A contra-recibo is in a payment request when it is marked to pay
// (corepaga "S") with the request's number (coresolicitud); a payment to its
// supplier is recorded on it when it carries a voucher (corecegap), a cheque
// (corenuche) or a cheque's amount (coreimche) that is not the bank's: the
// bank's payment of a discounted one records its amount with the bank's
// voucher (corecegappaga) and is no payment to the supplier.

#include "common/factoring/PaymentHold.h"

#include <QString>
#include <QtGlobal>

namespace qv::data {
class Cursor;
}

namespace qv::factoring {

inline constexpr const char* kCoreMarkColumns =
    "corestat, corepaga, coresolicitud, corebanco, corecegap, corenuche, coreimche, corecegappaga";

PayableMarks CoreMarks(const qv::data::Cursor& c, int first);

// The same marks from the columns' values as read (a screen's row): status,
// pay mark, request, bank, voucher, cheque, whether a cheque's amount is
// recorded, and the bank's voucher, in kCoreMarkColumns' order.
PayableMarks CoreMarks(const QString& corestat, const QString& corepaga, qint64 coresolicitud, qint64 corebanco,
                       qint64 corecegap, qint64 corenuche, bool coreimcheGiven, qint64 corecegappaga);

} // namespace qv::factoring

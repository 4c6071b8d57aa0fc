#pragma once
// What the two payment feedbacks share: the paid requests of a branch and
// unit that carry their payment data back, and the end of a run (the work
// committed, then the final message).

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace qv::data {
class UnitOfWork;
}

namespace single_window {

// A request of ZEP.VENTAUTEM standing paid ("P"), with its payment data.
struct PaidRequest {
    short branch = 0, unit = 0;
    std::int32_t number = 0;
    QString rfc;                 // trimmed
    std::int32_t supplierNumber = 0;
    qv::Date paymentDate;
    std::int32_t cheque = 0;
    qv::Currency amount;
    short bank = 0;
    QString account;
    QString paymentText;
    short payingBranch = 0, payingUnit = 0;
};

// The paid requests of the branch and unit that apply to the group: status
// "P", a payment date, flag 1 or 3, in folio order. Read whole before any
// document changes: 0, or the status of the read that failed (`requests`
// then empty).
[[nodiscard]] int PaidRequests(const QString& object, const QString& cursorName, short branch, short unit, short group,
                               QList<PaidRequest>& requests);

// Commits the run's work, then shows the final message with `notes` (what
// the run left, naming it) below it. When the work did not commit nothing of
// it stays, and `failed` of the database's cause (qv::data::RefusalCause) is
// told instead (with the notes); answers whether it committed.
using NotDone = std::function<QString(const QString& cause)>;
[[nodiscard]] bool FinishFeedback(qv::data::UnitOfWork& work, const QString& message, const QStringList& notes,
                                  const NotDone& failed);

// A write of the feedback that failed, said with its cause: "pagar el contra
// recibo 101 (lo ocupa otra sesión)" for a row another program holds (103),
// "pagar el contra recibo 101: la base de datos no lo aceptó (…)" for any
// other refusal (qv::data::RefusalCause).
QString NotWritten(const QString& what, int status);

} // namespace single_window

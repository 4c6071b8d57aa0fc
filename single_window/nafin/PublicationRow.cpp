#include "single_window/nafin/PublicationRow.h"

#include "common/factoring/ContraReciboHold.h"
#include "common/factoring/PaymentHold.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using namespace Qt::StringLiterals;

namespace single_window {

PublicationRow ReadForPublication(const PublicationKey& key, const QString& cursor, const QString& object)
{
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursor, object,
        u"SELECT CrStatus, CrNoZAVOD, CrPublicas, Crpublicado, CrVenNafin, Crvencimiento, CrAFactoraje "
        "FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? AND Crprovrfc = ? AND CrNumCore = ? "
        "FOR UPDATE NOWAIT"_s);
    c.SetLockRetry(true);
    c.SetShort(1, key.branch).SetShort(2, key.unit).SetText(3, key.rfc).SetLong(4, key.number);
    PublicationRow row;
    const int st = c.FetchFirst();
    if (st == 103) {
        row.state = PublicationOutcome::Held;
    } else if (st == 0) {
        const bool open = c.GetText(1).trimmed() == u"C"_s && c.GetLong(2) > 0 && c.GetShort(3) < 2 &&
                          c.GetDateValue(4).isEmptyDay() && c.GetDateValue(5).isEmptyDay();
        row.state = open ? PublicationOutcome::Written : PublicationOutcome::Changed;
        row.due = c.GetDateValue(6).datePart();
        row.factoring = c.GetShort(7);
    }
    c.SetClosable();
    // One held for payment by another path (in a payment request, discounted,
    // paid to its supplier, a maize line of it in a request or paid) is not
    // offered to the bank: the one test, its row and lines read locked.
    if (row.state == PublicationOutcome::Written) {
        const qv::factoring::LockedContraRecibo cr = qv::factoring::ReadContraReciboLocked(
            object, cursor + u'H', {key.branch, key.unit, key.rfc, key.number});
        if (cr.kind == qv::factoring::LockedContraRecibo::Failed)
            row.state = PublicationOutcome::Held;
        else if (cr.kind == qv::factoring::LockedContraRecibo::Gone)
            row.state = PublicationOutcome::Missing;
        else if (qv::factoring::HeldForPayment(cr.marks, qv::factoring::PayableWriter::Offer) !=
                 qv::factoring::Hold::Free)
            row.state = PublicationOutcome::Changed;
    }
    return row;
}

} // namespace single_window

/*
 * Supplies the start and the end of a payment feedback run: the paid requests loaded into memory,
 * and the commit followed by a single message. Statuses travel as plain integers, 0 for success,
 * and become text only when the user is told.
 */
#include "single_window/payment/PaymentFeedback.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace single_window {

int PaidRequests(const QString& object, const QString& cursorName, short branch, short unit, short group,
                 QList<PaidRequest>& requests)
{
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursorName, object,
        u"SELECT tfsuccve, tfuopcve, tffolio, tfprovrfc, tfprovnume, tfactfepago, tfactnuchek, tfactimpneto, "
        "tfactnumbco, tfactnumcta, tfpagotxt, tfactsuccvepag, tfactuopcvepag FROM ZEP.VENTAUTEM WHERE tfsuccve = ? "
        "AND tfuopcve = ? AND tfactstatus = 'P' AND tfprovcls = ? AND tfbandera IN (1, 3) ORDER BY tfsuccve, "
        "tfuopcve, tffolio"_s);
    c.SetFetchSize(10).SetShort(1, branch).SetShort(2, unit).SetShort(3, group);
    requests.clear();
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext()) {
        PaidRequest r{.branch = c.GetShort(1), .unit = c.GetShort(2), .number = c.GetLong(3),
                      .rfc = c.GetText(4).trimmed(), .supplierNumber = c.GetLong(5),
                      .paymentDate = c.GetDateValue(6), .cheque = c.GetLong(7), .amount = c.GetCurrency(8),
                      .bank = c.GetShort(9), .account = c.GetText(10), .paymentText = c.GetText(11),
                      .payingBranch = c.GetShort(12), .payingUnit = c.GetShort(13)};
        // A paid request without a payment date is left out silently; it is not an error.
        if (!r.paymentDate.isEmptyDay())
            requests.append(r);
    }
    c.SetClosable();
    // 101 is the normal end of the rows, also when there were none. Any other status means the
    // read broke off, and the partial list is dropped so that the caller cannot work on half of
    // it.
    if (st != 101) {
        requests.clear();
        return st;
    }
    return 0;
}

bool FinishFeedback(qv::data::UnitOfWork& work, const QString& message, const QStringList& notes,
                    const NotDone& failed)
{
    // The commit comes first because its outcome chooses the text; `failed` is called only when it
    // did not succeed.
    const int committed = work.Commit();
    QStringList told{committed == 0 ? message : failed(qv::data::RefusalCause(committed))};
    // Undone before the message is shown, so the failed work is not left open while the box is on
    // screen.
    if (committed != 0)
        qv::data::RollbackAll();   // nothing of it stays
    told << notes;
    // Notes alone are enough for the warning icon, even when the commit succeeded.
    qv::ShowMessage(told.join(u'\n'), qv::MsgButtons::Ok,
                    committed == 0 && notes.isEmpty() ? qv::MsgIcon::Information : qv::MsgIcon::Warning);
    return committed == 0;
}

QString NotWritten(const QString& what, int status)
{
    return status == 103 ? what + u" (lo ocupa otra sesión)"_s : what + u": "_s + qv::data::RefusalCause(status);
}

} // namespace single_window

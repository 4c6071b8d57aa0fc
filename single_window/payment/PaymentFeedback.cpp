#include "single_window/payment/PaymentFeedback.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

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
        if (!r.paymentDate.isEmptyDay())
            requests.append(r);
    }
    c.SetClosable();
    if (st != 101) {
        requests.clear();
        return st;
    }
    return 0;
}

bool FinishFeedback(qv::data::UnitOfWork& work, const QString& message, const QStringList& notes,
                    const QString& failed)
{
    const bool committed = work.Commit() == 0;
    if (!committed)
        qv::data::RollbackAll();   // nothing of it stays
    QStringList told{committed ? message
                     : failed.isEmpty()
                         ? u"El proceso de actualización no terminó: la base de datos no guardó el trabajo; no se "
                           "aplicó ningún pago, intente de nuevo."_s
                         : failed};
    told << notes;
    qv::ShowMessage(told.join(u'\n'), qv::MsgButtons::Ok,
                    committed && notes.isEmpty() ? qv::MsgIcon::Information : qv::MsgIcon::Warning);
    return committed;
}

} // namespace single_window

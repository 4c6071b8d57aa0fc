#include "common/factoring/PaymentHold.h"

#include "runtime/data/Status.h"

#include <QString>
#include <QStringList>

namespace qv::factoring {

namespace {

bool Open(const PayableMarks& m)
{
    return m.status.trimmed().compare(QStringLiteral("C"), Qt::CaseInsensitive) == 0;
}

bool InRequest(const PayableMarks& m)
{
    return m.request != 0 || m.requestMarked;
}

} // namespace

Hold HeldForPayment(const PayableMarks& m, PayableWriter writer, qint64 ownRequest)
{
    if (writer == PayableWriter::BankVoucher || writer == PayableWriter::InstitutionVoucher) {
        // the discount left it paid to the bank: what must not be on it is a
        // payment to the supplier, or a request whose cheque is on its way;
        // the bank's own request for it is no hold on the bank's payment
        if (m.supplierPaid)
            return Hold::SupplierPaid;
        const bool banksOwn =
            writer == PayableWriter::InstitutionVoucher && ownRequest != 0 && m.request == ownRequest;
        if (InRequest(m) && !banksOwn)
            return Hold::Requested;
        return m.bank != 0 ? Hold::Free : Hold::NotDiscounted;
    }
    if (!Open(m))
        return Hold::Paid;
    if (m.supplierPaid)
        return Hold::SupplierPaid;
    if (m.bank != 0)
        return Hold::Discounted;
    if (writer == PayableWriter::SupplierPayment) {
        // its own request pays it; another request's cheque would pay it twice
        if (ownRequest == 0 || (m.request != 0 && m.request != ownRequest))
            return Hold::Requested;
    } else if (InRequest(m)) {
        return Hold::Requested;
    }
    if (m.offered && writer != PayableWriter::Offer && writer != PayableWriter::BankDiscount)
        return Hold::Offered;
    return Hold::Free;
}

QString HeldWhy(Hold hold, const PayableMarks& m)
{
    switch (hold) {
    case Hold::Free:
        return {};
    case Hold::Paid:
        return QStringLiteral("ya está pagado");
    case Hold::Requested:
        return m.request != 0 ? QStringLiteral("está en la solicitud de pago %1").arg(m.request)
                              : QStringLiteral("está marcado para una solicitud de pago");
    case Hold::Offered:
        return QStringLiteral("está ofrecido al banco para su descuento");
    case Hold::Discounted:
        return QStringLiteral("está descontado al banco %1").arg(m.bank);
    case Hold::SupplierPaid:
        return QStringLiteral("ya tiene registrado un pago al proveedor");
    case Hold::NotDiscounted:
        return QStringLiteral("no está descontado");
    }
    return {};
}

QString HeldNote(const QString& document, Hold hold, const PayableMarks& m)
{
    return QStringLiteral("El contra recibo %1 %2; no se aplicó.").arg(document, HeldWhy(hold, m));
}

QString BusyNote(const QStringList& documents, bool everyOne)
{
    if (documents.isEmpty())
        return {};
    if (everyOne)
        return qv::data::HeldMessage(
            QStringLiteral("Otro usuario está modificando los contra recibos de la selección; no se aplicó a ninguno."),
            QStringLiteral("no se aplicó a ninguno de los contra recibos"));
    const QString undone = documents.size() == 1
                               ? QStringLiteral("no se aplicó al contra recibo %1").arg(documents.first())
                               : QStringLiteral("no se aplicó a los contra recibos %1").arg(documents.join(QStringLiteral(", ")));
    if (documents.size() == 1)
        return qv::data::HeldMessage(
            QStringLiteral("Otro usuario está modificando el contra recibo %1; no se aplicó.").arg(documents.first()), undone);
    return qv::data::HeldMessage(QStringLiteral("Otro usuario está modificando los contra recibos %1; no se aplicó.")
                                     .arg(documents.join(QStringLiteral(", "))),
                                 undone);
}

void AddMaizeLine(PayableMarks& m, const MaizeLine& line, const MaizeRequest& own)
{
    if (own.request != 0 && line.request != 0) {
        const bool sameMovement =
            line.movement.trimmed().compare(own.movement.trimmed(), Qt::CaseInsensitive) == 0;
        if (line.request == own.request ? sameMovement : !sameMovement)
            return;   // the request's own line, or the contra-recibo's line of its other form
    }
    if (line.selected) {
        m.requestMarked = true;
        if (m.request == 0)
            m.request = line.request;
    }
    if (line.paid)
        m.supplierPaid = true;
}

} // namespace qv::factoring

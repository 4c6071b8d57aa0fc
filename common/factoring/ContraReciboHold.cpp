#include "common/factoring/ContraReciboHold.h"

#include "runtime/core/Currency.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;

namespace qv::factoring {

namespace {

constexpr short kMaize = 3;

Cursor& declare(const QString& object, const QString& cursor, const QString& sql)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object, sql);
    c.SetLockRetry(true);
    return c;
}

} // namespace

LockedContraRecibo ReadContraReciboLocked(const QString& object, const QString& cursor, const ContraReciboRow& key,
                                          LockWait wait)
{
    const QString locking = wait == LockWait::Retry ? QStringLiteral(" NOWAIT") : QString();
    qvcsgral_MOD::ConnectOnce();
    Cursor& row = declare(object, cursor,
                          QStringLiteral("SELECT CrStatus, CrFecheQ, NVL(CrBandera, 0), NVL(Crfolsolpag, 0), "
                                         "NVL(CrPublicas, 0), NVL(CrBanco, 0), NVL(CrNuche, 0), NVL(CrImpoCheQ, 0), "
                                         "NVL(CrTipoCR, 0) FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? AND "
                                         "Crprovrfc = ? AND CrNumCore = ? FOR UPDATE OF CrStatus")
                              + locking);
    row.SetShort(1, key.branch).SetShort(2, key.unit).SetText(3, key.rfc).SetLong(4, key.number);
    LockedContraRecibo out;
    const int st = row.FetchFirst();
    if (st != 0) {
        row.SetClosable();
        out.kind = st == 101 ? LockedContraRecibo::Gone : LockedContraRecibo::Failed;
        return out;
    }
    out.marks.status = row.GetText(1);
    out.paidOn = row.GetDateValue(2);
    out.marks.requestMarked = row.GetShort(3) == 1;
    out.marks.request = row.GetInt64(4);
    out.marks.offered = row.GetShort(5) == 2;
    out.marks.bank = row.GetShort(6);
    out.cheque = row.GetInt64(7);
    out.marks.supplierPaid = out.cheque != 0 || !row.GetCurrency(8).isZero();
    out.type = row.GetShort(9);
    row.SetClosable();
    out.kind = LockedContraRecibo::Read;
    if (out.type != kMaize)
        return out;

    // A maize contra-recibo is paid and requested on its lines.
    Cursor& lines = declare(object, cursor + QLatin1Char('M'),
                            QStringLiteral("SELECT maestatu, NVL(maseleccion, 0), NVL(mafolsolpag, 0) FROM ZEP.MAIZ1 "
                                           "WHERE SucCve = ? AND UopCve = ? AND macorenume = ? AND MaProvNum IN "
                                           "(SELECT CPprovnum FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = ?) "
                                           "FOR UPDATE OF maestatu")
                                + locking);
    lines.SetShort(1, key.branch).SetShort(2, key.unit).SetLong(3, key.number).SetText(4, key.rfc);
    int ls = lines.FetchFirst();
    for (; ls == 0; ls = lines.FetchNext()) {
        if (lines.GetText(1).trimmed().compare(QStringLiteral("P"), Qt::CaseInsensitive) == 0)
            out.marks.supplierPaid = true;
        if (lines.GetShort(2) == 1) {
            out.marks.requestMarked = true;
            if (out.marks.request == 0)
                out.marks.request = lines.GetInt64(3);
        }
    }
    lines.SetClosable();
    if (ls != 101)
        out.kind = LockedContraRecibo::Failed;
    return out;
}

QString HeldWhy(Hold hold, const LockedContraRecibo& cr)
{
    if (hold == Hold::Paid && cr.marks.bank != 0)
        return HeldWhy(Hold::Discounted, cr.marks);
    if (hold == Hold::Paid && cr.cheque != 0)
        return QStringLiteral("ya está pagado con el cheque %1").arg(cr.cheque);
    return HeldWhy(hold, cr.marks);
}

} // namespace qv::factoring

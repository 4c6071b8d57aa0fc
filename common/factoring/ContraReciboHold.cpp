/*
 * Reads a contra-recibo under a row lock and judges whether something holds it.
 * ReadContraReciboLocked selects the row FOR UPDATE, ContraReciboMarks turns its columns into
 * marks, and for the maize type AddLockedMaizeLines locks the lines and adds their marks. The
 * locks belong to the transaction around the call, so a caller should write within that same
 * transaction for the answer to still hold. CheckOffer puts these together for an offer, and
 * HeldWhy words the reason.
 */
#include "common/factoring/ContraReciboHold.h"

#include "runtime/core/Currency.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QLatin1StringView>

using qv::data::Cursor;

namespace qv::factoring {

namespace {

constexpr short kMaize = 3;

// Lock retry goes with the NOWAIT the callers add: the database then reports a busy row at once
// instead of waiting silently.
Cursor& declare(const QString& object, const QString& cursor, const QString& sql)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object, sql);
    c.SetLockRetry(true);
    return c;
}

} // namespace

// ContraReciboMarks reads these nine columns by position, so a change in their order or number
// must be made there too. The numbers turn null into 0; the status and the date may still be null.
const char* const kContraReciboMarkColumns =
    "CrStatus, CrFecheQ, NVL(CrBandera, 0), NVL(Crfolsolpag, 0), NVL(CrPublicas, 0), NVL(CrBanco, 0), "
    "NVL(CrNuche, 0), NVL(CrImpoCheQ, 0), NVL(CrTipoCR, 0)";

// The argument first is the column where the nine begin, so a statement may select columns of its
// own before them. With first at 1 the type is column 9.
LockedContraRecibo ContraReciboMarks(const qv::data::Cursor& row, int first)
{
    LockedContraRecibo out;
    out.marks.status = row.GetText(first);
    out.paidOn = row.GetDateValue(first + 1);
    out.marks.requestMarked = row.GetShort(first + 2) == 1;
    out.marks.request = row.GetInt64(first + 3);
    out.marks.offered = row.GetShort(first + 4) == 2;
    out.marks.bank = row.GetShort(first + 5);
    out.cheque = row.GetInt64(first + 6);
    // Either sign is enough: a cheque number, or a cheque amount other than zero.
    out.marks.supplierPaid = out.cheque != 0 || !row.GetCurrency(first + 7).isZero();
    out.type = row.GetShort(first + 8);
    out.kind = LockedContraRecibo::Read;
    return out;
}

void AddLockedMaizeLines(const QString& object, const QString& cursor, const ContraReciboRow& key,
                         LockedContraRecibo& cr, LockWait wait, const MaizeRequest& own)
{
    // Needs the type and the Read mark that ContraReciboMarks sets; any other contra-recibo is
    // left as it came.
    if (cr.kind != LockedContraRecibo::Read || cr.type != kMaize)
        return;
    const QString locking = wait == LockWait::Retry ? QStringLiteral(" NOWAIT") : QString();
    // A maize contra-recibo is paid and requested on its lines.
    Cursor& lines = declare(object, cursor + QLatin1Char('M'),
                            QStringLiteral("SELECT maestatu, NVL(maseleccion, 0), NVL(mafolsolpag, 0), mamovto FROM "
                                           "ZEP.MAIZ1 WHERE SucCve = ? AND UopCve = ? AND macorenume = ? AND "
                                           "MaProvNum IN (SELECT CPprovnum FROM ZEP.CPPROVEEDORES WHERE "
                                           "TRIM(CPprovrfc) = ?) FOR UPDATE OF maestatu")
                                + locking);
    // The statement compares the RFC with a trimmed column, so blanks around the key's RFC would
    // keep it from matching.
    lines.SetShort(1, key.branch).SetShort(2, key.unit).SetLong(3, key.number).SetText(4, key.rfc.trimmed());
    int ls = lines.FetchFirst();
    // Each line is added to the marks already taken from the row, so the result speaks for the
    // contra-recibo together with its lines.
    for (; ls == 0; ls = lines.FetchNext())
        AddMaizeLine(cr.marks,
                     {.selected = lines.GetShort(2) == 1,
                      .request = lines.GetInt64(3),
                      .movement = lines.GetText(4),
                      .paid = lines.GetText(1).trimmed().compare(QStringLiteral("P"), Qt::CaseInsensitive) == 0},
                     own);
    lines.SetClosable();
    // 101 means no more rows, also when there were none. Any other status means lines may be
    // missing from the marks, so the whole reading becomes Failed and callers must check kind
    // before they trust the marks.
    if (ls != 101) {
        cr.kind = LockedContraRecibo::Failed;
        cr.status = ls;
    }
}

LockedContraRecibo ReadContraReciboLocked(const QString& object, const QString& cursor, const ContraReciboRow& key,
                                          LockWait wait, const MaizeRequest& own)
{
    const QString locking = wait == LockWait::Retry ? QStringLiteral(" NOWAIT") : QString();
    qvcsgral_MOD::ConnectOnce();
    Cursor& row = declare(object, cursor,
                          QStringLiteral("SELECT %1 FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? AND "
                                         "TRIM(Crprovrfc) = ? AND CrNumCore = ? FOR UPDATE OF CrStatus")
                                  .arg(QLatin1StringView(kContraReciboMarkColumns))
                              + locking);
    row.SetShort(1, key.branch).SetShort(2, key.unit).SetText(3, key.rfc.trimmed()).SetLong(4, key.number);
    LockedContraRecibo out;
    const int st = row.FetchFirst();
    // Only 101 says that the row does not exist. Other statuses, such as a row still locked
    // elsewhere, become Failed and keep their number in status.
    if (st != 0) {
        row.SetClosable();
        out.kind = st == 101 ? LockedContraRecibo::Gone : LockedContraRecibo::Failed;
        out.status = st;
        return out;
    }
    out = ContraReciboMarks(row, 1);
    row.SetClosable();
    // The lines come second because the row just read tells whether the type has any to lock.
    AddLockedMaizeLines(object, cursor, key, out, wait, own);
    return out;
}

QString HeldWhy(Hold hold, const LockedContraRecibo& cr)
{
    // The bank is tested before the cheque: with bank 5 and cheque 812 the user is told of the
    // discount, not of the cheque.
    if (hold == Hold::Paid && cr.marks.bank != 0)
        return HeldWhy(Hold::Discounted, cr.marks);
    if (hold == Hold::Paid && cr.cheque != 0)
        return QStringLiteral("ya está pagado con el cheque %1").arg(cr.cheque);
    return HeldWhy(hold, cr.marks);
}

// An empty result means the contra-recibo may be offered. It is then still locked, as it is when a
// hold is found.
OfferCheck CheckOffer(const QString& object, const QString& cursor, const ContraReciboRow& key)
{
    const LockedContraRecibo cr = ReadContraReciboLocked(object, cursor, key);
    if (cr.kind == LockedContraRecibo::Gone)
        return {.gone = true};
    if (cr.kind == LockedContraRecibo::Failed)
        return {.busy = true, .why = QStringLiteral("lo ocupa otra sesión")};
    // The marks are judged only after Gone and Failed are ruled out, since in those cases they are
    // empty or incomplete.
    if (const Hold h = HeldForPayment(cr.marks, PayableWriter::Offer); h != Hold::Free)
        return {.why = HeldWhy(h, cr)};
    return {};
}

} // namespace qv::factoring

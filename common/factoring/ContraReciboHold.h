#pragma once
// The marks of a single-window contra-recibo (ZEP.CONTRAR1) read with its row
// locked, for the test of whether it is held for payment (PaymentHold.h):
// status, request flag and folio, publication mark, factoring bank, and the
// cheque and amount paid to the supplier. A maize contra-recibo (type 3) is
// paid on its lines (ZEP.MAIZ1 of its branch, unit, supplier and number):
// those are read locked too, a paid line ("P") counting as a payment to the
// supplier and a line selected for a request as a request's mark, by the one
// maize-line rule of PaymentHold.h (AddMaizeLine): a writer acting for one
// maize request names it, and its own lines and the contra-recibo's lines of
// its other payment form are left out.
//
//   const LockedContraRecibo cr = ReadContraReciboLocked(u"PVUENVSER"_s, u"P05315"_s, key);
//   if (cr.kind == LockedContraRecibo::Read) {
//       const Hold h = HeldForPayment(cr.marks, PayableWriter::Request);
//       ...
//   }
//
// The read waits for a row another program holds and then sees what it
// wrote.

#include "common/factoring/PaymentHold.h"

#include "runtime/core/Date.h"

#include <QString>
#include <QtGlobal>

namespace qv::data {
class Cursor;
}

namespace qv::factoring {

struct ContraReciboRow {
    short branch = 0, unit = 0;
    QString rfc;
    qint32 number = 0;
};

struct LockedContraRecibo {
    enum Kind { Read, Gone, Failed } kind = Failed;
    int status = 0;       // Failed: the status of the read that failed
    PayableMarks marks;
    qv::Date paidOn;      // CrFecheQ
    qint64 cheque = 0;    // CrNuche
    short type = 0;       // CrTipoCR
};

// How a row another program holds is waited for: tried again through the
// lock-wait hook (events processed, the clerk may give up), or, where the
// caller has always done so, inside the server.
enum class LockWait { Retry, InServer };

// `cursor` names the contra-recibo's read in the caller's object; its maize
// lines are read under `cursor` + "M". The supplier's RFC is compared
// trimmed.
LockedContraRecibo ReadContraReciboLocked(const QString& object, const QString& cursor, const ContraReciboRow& key,
                                          LockWait wait = LockWait::Retry, const MaizeRequest& own = {});

// The same read over a set: a statement that reads the contra-recibos with
// their rows locked names kContraReciboMarkColumns, in their order, from its
// column `first`; ContraReciboMarks takes a row's marks from them, and
// AddLockedMaizeLines joins a maize contra-recibo's lines, read locked under
// `cursor` + "M" (Failed when they cannot be), as ReadContraReciboLocked does.
extern const char* const kContraReciboMarkColumns;
LockedContraRecibo ContraReciboMarks(const qv::data::Cursor& row, int first);
void AddLockedMaizeLines(const QString& object, const QString& cursor, const ContraReciboRow& key,
                         LockedContraRecibo& cr, LockWait wait = LockWait::Retry, const MaizeRequest& own = {});

// What holds it, as HeldWhy says it, a paid one told by what paid it: "está
// descontado al banco 74", "ya está pagado con el cheque 778899".
QString HeldWhy(Hold hold, const LockedContraRecibo& cr);

// Whether a contra-recibo may be offered to the bank, read with its row locked
// (and kept so until the caller's work is committed): `gone` when it no longer
// exists; otherwise `why` says what keeps it out of the offer ("lo ocupa otra
// sesión", or what holds it for payment, as HeldWhy says it), empty when it
// may be offered; `busy` when what keeps it out is another program holding
// its row (or the clerk giving up the wait for it).
struct OfferCheck {
    bool gone = false;
    bool busy = false;
    QString why;
};
OfferCheck CheckOffer(const QString& object, const QString& cursor, const ContraReciboRow& key);

} // namespace qv::factoring

#pragma once
// The cancellation of one single-window contra-recibo, named by its whole key
// (branch, unit, supplier RFC, number). Only a current contra-recibo ("C")
// with no ZAVOD, no payment request (neither its folio nor its flag) and no
// publication, that no other path holds for payment (read locked, a maize
// one with its lines: PaymentHold.h), is cancelled: each of that supplier's
// invoices numbered into it leaves one row of history in ZEP.VUCRCANCELADOS
// (the user's account, today's server date, the invoice's date and total)
// and is deleted, then the contra-recibo itself, all in one unit of work. Only once that is committed is each invoice's CFDI unmarked
// in the portal (an invoice without UUID sends nothing); the portal's
// refusals come back for the screen to show, the cancellation stands.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace PELIMINACONTRARECIBOS_MOD {

struct Outcome {
    bool cancelled = false;   // false: nothing written (not there, not cancellable, or undone)
    int invoices = 0;         // invoices moved to the history
    QStringList unmarked;     // UUIDs the portal took
    // "UUID: the client's error" of each unmark the portal did not take.
    QStringList failures;
    // Not cancelled, another path holds it for payment: what holds it ("El
    // contra recibo 9603 está en la solicitud de pago 501; no se aplicó."),
    // or another program was writing it or one of its invoices when the clerk
    // gave up waiting ("Otro usuario está modificando el contra recibo 9603;
    // no se canceló.").
    QString held;
    // Not cancelled, the database refused a write of it or its commit: what
    // the clerk is told ("No se canceló el contra recibo 9603: <causa>.").
    QString refused;
};

// The contra-recibo can be cancelled as it is stored now (it exists, is
// current and has no ZAVOD, payment request folio or flag, nor publication).
[[nodiscard]] bool Cancellable(short branch, short unit, const QString& rfc, std::int32_t number);

[[nodiscard]] Outcome Execute(short branch, short unit, const QString& rfc, std::int32_t number, const QString& user);

} // namespace PELIMINACONTRARECIBOS_MOD

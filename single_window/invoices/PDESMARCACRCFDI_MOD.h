#pragma once
// Tells the CFDI portal (Polizas service) that a CFDI is no longer tied to a
// contra-recibo: one "Poliza" element for its UUID with every other value
// "0" and the date empty. The portal's answer is not examined; a call that
// fails is returned as false with its text, for the caller to show.

#include <QString>

namespace PDESMARCACRCFDI_MOD {

// The message sent for a UUID.
QString Message(const QString& uuid);
// true when the portal took the message; false with the failure's text.
[[nodiscard]] bool Execute(const QString& uuid, QString* failure = nullptr);

} // namespace PDESMARCACRCFDI_MOD

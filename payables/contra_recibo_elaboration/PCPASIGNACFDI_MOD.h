#pragma once
// Attaches a CFDI's UUID to a delivery-note line of ZEP.CARGA1: the first
// free of its three slots (FacturUUID, FacturUUID2, FacturUUID3), committed,
// and tells the clerk what happened. The line is locked while its slots are
// read and only the chosen slot is written, so two clerks attaching a CFDI to
// one line at once fill two slots, never one over the other.

#include <QString>

#include <cstdint>

namespace PCPASIGNACFDI_MOD {

// The nine key values of the line and the UUID to attach. An empty UUID (a
// list without rows) is refused with "No se puede asignar CFDI al
// documento..", as a line that is not there.
void Execute(short aniio, short emprempr, short emprsuc, short provcls, std::int32_t provnum,
             const QString& empralma, short tiporne, std::int32_t notent, short linea, const QString& uuid);

} // namespace PCPASIGNACFDI_MOD

#pragma once
// A line's invoice number (mode 1) or the emptying of its three CFDI UUIDs
// while it waits for its contra-recibo (mode 2), after the clerk confirms.

#include <QString>

#include <cstdint>

namespace PCPACTFACTURA_MOD {

void Execute(short aniio, short branch, short unit, short provcls, std::int32_t provnum, const QString& empralma,
             short rubro, short tiporne, std::int32_t notent, short linea, const QString& factur, short mode);

} // namespace PCPACTFACTURA_MOD

#pragma once
// A line's invoice number (mode 1) or the emptying of its three CFDI UUIDs
// while it waits for its contra-recibo (mode 2), after the clerk confirms.
// true once the change is committed; false when nothing changed (the clerk
// said no, no such line, or the database refused it: told).

#include <QString>

#include <cstdint>

namespace PCPACTFACTURA_MOD {

bool Execute(short aniio, short branch, short unit, short provcls, std::int32_t provnum, const QString& empralma,
             short rubro, short tiporne, std::int32_t notent, short linea, const QString& factur, short mode);

} // namespace PCPACTFACTURA_MOD

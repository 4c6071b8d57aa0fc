#pragma once
// Copies the series, folio and UUID of an issued penalty invoice into the
// penalty lines of its document.

#include <QString>

#include <cstdint>

namespace PCPACTUALIZAPENALIZACION_MOD {

void Execute(short& aniio, short& branch, short& unit, short& warehouse, QString& rfc, std::int32_t& provnum,
             short& tiporne, std::int32_t& notent);

} // namespace PCPACTUALIZAPENALIZACION_MOD

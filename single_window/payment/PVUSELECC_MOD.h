#pragma once
// The payment mark of one unpaid single-window contra-recibo ("S" marked,
// empty not marked), set and committed at once so that other users see it.
// A contra-recibo no longer in "C" is left as it is.

#include <QString>
#include <cstdint>

namespace PVUSELECC_MOD {

// 0 when stored (or left: no longer in "C"); else the status of the write
// or the commit that failed (103: another program holds the row, or the
// clerk gave up waiting for it), nothing stored.
[[nodiscard]] int Execute(short branch, short unit, const QString& rfc, std::int32_t number, const QString& mark);

} // namespace PVUSELECC_MOD

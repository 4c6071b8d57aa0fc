#pragma once
// The payment type of maize lines (0 none, 1 cheque, 2 bank, 3 sending to a
// branch), stored and committed at once. Only lines still open ("C") and
// not yet sent to payment change: a line requested meanwhile keeps its type.

#include <QString>
#include <cstdint>

namespace PSUMASMAIZ_MOD {

// One line, by its whole key (the header's document type aside: the lines
// that differ only in it take the same type). 0 when stored; else the
// status of the write or the commit that failed (103: another program holds
// the line, or the clerk gave up waiting for it), nothing stored.
[[nodiscard]] int Execute(const QString& contract, short branch, short unit, short warehouse, std::int32_t provider,
                          const QString& document, short line, short lineType, short paymentType);

// Every open, unsent line of the provider that the selection lists (its
// warehouse in the catalog), all of them or none: as Execute.
[[nodiscard]] int ExecuteAll(std::int32_t provider, short paymentType);

} // namespace PSUMASMAIZ_MOD

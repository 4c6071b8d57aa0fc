#pragma once
// The selection mark of one delivery-note line, committed: mode 1 writes the
// mark on a line still without contra-recibo number; the mark "I" also turns
// a line that is not paid into an issued one (status and mark "I"). The
// arguments are the line's key and the mark; none is changed. A mark that
// cannot be written (another user holds the line and the clerk gave up
// waiting, or the write failed) leaves the line as it was, told.

#include <QString>

#include <cstdint>

namespace PMARCA_MOD {

void Execute(short mode, short aniio, short branch, short unit, short provcls, std::int32_t provnum,
             const QString& empralma, short linea, short tiporne, std::int32_t notent, const QString& mark);

} // namespace PMARCA_MOD

#pragma once
// A maize contra-recibo is paid on its lines (ZEP.MAIZ1): what the lines say
// of it joins the marks of its ZEP.CONTRAR1 row before the one test of
// whether it is held for payment (common/factoring/PaymentHold.h). A line
// selected for a payment request (maseleccion 1) holds the contra-recibo in
// that request (its mafolsolpag); a paid line (maestatu "P") is a payment to
// the supplier recorded on it. The lines of the caller's own request are its
// own record: they name the request, and a payment on them is the request's.

#include <cstdint>

namespace qv::data {
class Cursor;
}
namespace qv::factoring {
struct PayableMarks;
}

namespace single_window {

// Reads `lines`, a locking read of the contra-recibo's lines bound by the
// caller whose columns are maseleccion, mafolsolpag and maestatu, and adds
// what they say to `marks`. False when a line stays locked by another program.
bool AddMaizeLines(qv::data::Cursor& lines, qv::factoring::PayableMarks& marks, std::int32_t ownRequest = 0);

} // namespace single_window

/*
 * Compares, orders and binds the key of a request line, taking its columns in the same order
 * throughout, so that sorted lines of one request lie side by side.
 */
#include "treasury/request_rows/RequestLine.h"

#include "runtime/data/Cursor.h"

#include <tuple>

namespace treasury {

bool RequestLine::sameRequest(const RequestLine& o) const
{
    return SucCve == o.SucCve && UopCve == o.UopCve && foldis == o.foldis && ayodis == o.ayodis &&
           fecha_solpago == o.fecha_solpago;
}

bool KeyLess(const RequestLine& a, const RequestLine& b)
{
    return std::tuple(a.SucCve, a.UopCve, a.foldis, a.ayodis, a.fecha_solpago.dayNumber(), a.ppartida, a.area_registro) <
           std::tuple(b.SucCve, b.UopCve, b.foldis, b.ayodis, b.fecha_solpago.dayNumber(), b.ppartida, b.area_registro);
}

int BindRequest(qv::data::Cursor& c, int first, const RequestLine& l)
{
    c.SetShort(first, l.SucCve).SetShort(first + 1, l.UopCve).SetLong(first + 2, l.foldis)
        .SetShort(first + 3, l.ayodis).SetDate(first + 4, l.fecha_solpago);
    return first + 5;
}

int BindLine(qv::data::Cursor& c, int first, const RequestLine& l)
{
    // From `first` = 1 the request takes 1 to 5, the item 6 and the area 7, and 8 is answered for
    // whatever the caller binds next.
    const int next = BindRequest(c, first, l);
    c.SetLong(next, l.ppartida).SetLong(next + 1, l.area_registro);
    return next + 2;
}

} // namespace treasury

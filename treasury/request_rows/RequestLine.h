#pragma once
// The whole key of a request line (ZEP.DISPERSION1): the request's branch,
// unit, folio, year and payment-request date, then the budget item and the
// registering area. The sending steps name every line by it, never by the
// request's unique folio alone.

#include "runtime/core/Date.h"

#include <QList>

namespace qv::data {
class Cursor;
}

namespace treasury {

struct RequestLine {
    short SucCve = 0;
    short UopCve = 0;
    int foldis = 0;
    short ayodis = 0;
    qv::Date fecha_solpago;
    int ppartida = 0;
    int area_registro = 0;

    // Same request (the first five columns).
    bool sameRequest(const RequestLine& o) const;
    friend bool operator==(const RequestLine& a, const RequestLine& b) = default;
};

// Ordered by the key's columns, in key order.
[[nodiscard]] bool KeyLess(const RequestLine& a, const RequestLine& b);

// Binds the request's five columns from position `first`, then (with
// `line`) the item and the area; answers the next free position.
int BindRequest(qv::data::Cursor& c, int first, const RequestLine& l);
int BindLine(qv::data::Cursor& c, int first, const RequestLine& l);

// The statements' conditions for those columns ("SucCve = ? AND ...").
inline constexpr const char* kRequestWhere =
    "SucCve = ? AND UopCve = ? AND foldis = ? AND ayodis = ? AND fecha_solpago = ?";
inline constexpr const char* kLineWhere =
    "SucCve = ? AND UopCve = ? AND foldis = ? AND ayodis = ? AND fecha_solpago = ? AND ppartida = ? AND "
    "area_registro = ?";

} // namespace treasury

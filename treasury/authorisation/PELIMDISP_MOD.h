#pragma once
// Deletes the lines of one registering area of the request with the given
// unique folio (branch, unit, year), then the request's header, but only
// when no line of another area is left under it. All of it, or nothing,
// in one unit of work. Status 0 or the data layer's.

namespace PELIMDISP_MOD {
[[nodiscard]] int Execute(short SucCve, short UopCve, int foldis2, short ayodis, int area_registro);
}

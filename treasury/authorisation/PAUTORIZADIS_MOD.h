#pragma once
// An authorising area's approval of request lines: every line of the request
// with the given unique folio (branch, unit, year) for the budget item and
// registering area gets the authorisation letter, the authorising user,
// procedure level 1 and its printed flag back to 0. Lines of another request
// of the same branch, unit and year are not touched. Commits (inside a
// caller's unit of work, that unit decides). Status 0 or the data layer's.

#include <QString>

namespace PAUTORIZADIS_MOD {
[[nodiscard]] int Execute(short SucCve, short UopCve, int foldis2, short ayodis, int ppartida, int area_registro,
            const QString& letter, const QString& user);
}

#pragma once
// "Relación a Detalle de Dispersión de Recursos": one printed line per request
// line of a date range, grouped by the line's payment date with a subtotal per
// date, and the range's total.
//
// A branch's unit, selected by the request date (the two dates asked).
namespace RRELDETDISPDIS_MOD {
void Execute(short& branch, short& unit);
}

// Head office: branch, unit and two dates asked, selected by the request's
// payment date; the unit's name on every line.
namespace RRELDETDISPOFCDIS_MOD {
void Execute();
}

// The consolidated listing of a branch and all its units over the older
// weekly allocations, selected by the allocation date: each allocation line
// with the sum of its five day amounts in whole pesos, and the range's total.
namespace RRELDETDISPCONS_MOD {
void Execute(short& branch);
}

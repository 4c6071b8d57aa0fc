#pragma once
// "Detalle de Movimientos de Concentración y Dispersión": a unit's movements of
// a date range day by day, the resources dispersed to it as income and its
// deposits to head office as outgoings, each day's totals and balance, and
// the totals of the range. Printed landscape: its columns are wider than a
// portrait page.
namespace RDETCONDIS_MOD {
void Execute(short& branch, short& unit);
}

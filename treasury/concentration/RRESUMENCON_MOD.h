#pragma once
// "Resúmen de Concentración de Fondos" of a branch and operative unit: its
// concentrations dated in the range asked (sent or not), totalled per deposit
// concept, and their total, on the viewer.

namespace RRESUMENCON_MOD {
void Execute(short& branch, short& unit);
}

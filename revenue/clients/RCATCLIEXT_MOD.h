#pragma once
// "CLIENTES DIVERSOS": the diverse clients of one branch and unit, each with
// its address, city, RFC and the bank and account the organisation pays it
// at, to the report viewer; the count of clients at the end.

namespace RCATCLIEXT_MOD {
void Execute(short& branch, short& unit);
}

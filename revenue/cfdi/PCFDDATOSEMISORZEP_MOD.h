#pragma once
// The issuer of a branch's electronic invoices: the entity's tax identity and
// fiscal address (settings), the operative unit's place of issue
// (ZEP.BCUOPERATIVAS) and the tax regime 601. Branches outside 1 to 79 leave
// the record untouched.

class CFD;

namespace PCFDDATOSEMISORZEP_MOD {
void Execute(short branch, short unit, CFD& cfd);
} // namespace PCFDDATOSEMISORZEP_MOD

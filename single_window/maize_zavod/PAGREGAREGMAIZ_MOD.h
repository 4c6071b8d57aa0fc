#pragma once
// PAGREGAREGMAIZ_MOD: the pass of a national ZAVOD (document type 12 of head
// office) that paid a maize supplier to the maize records of a contract: the
// maize document (ZEP.MAIZ) of the ZAVOD header's branch and unit, and one
// open line (ZEP.MAIZ1) per movement of the ZAVOD, whatever the movement's
// branch, its amount placed by the class of its budget item's maize concept
// (goods, VAT, IEPS, retention), carrying the contra-recibo, the ZAVOD number
// and the movement's UUID and commitment folio.
//
// All of it is one unit of work: every line with its document, or nothing.
// Returns the lines written (0: nothing to pass), AlreadyPassed (MaizeZavod.h)
// when the contract holds the ZAVOD's lines already (another user passed it
// meanwhile), or -1 when a write failed and nothing was kept (`refusal`,
// when given, says why: qv::data::RefusalCause).

#include "runtime/core/Date.h"

#include <QString>

namespace PAGREGAREGMAIZ_MOD {

[[nodiscard]] int Execute(short headerBranch, short headerUnit, short year, int zavod, const qv::Date& reception,
            const QString& contract, QString* refusal = nullptr);

} // namespace PAGREGAREGMAIZ_MOD

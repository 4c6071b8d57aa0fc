#pragma once
// PELIMINAREGMAIZ_MOD: undoes the pass of a national ZAVOD to a contract:
// for each movement of the ZAVOD it deletes the contract's lines of the
// movement's document, branch and unit and of the ZAVOD's supplier that carry
// this ZAVOD's number (lines of the same document from anything else stay),
// and the document of the ZAVOD header's branch and unit once it has no line
// left. One unit of work. Returns the lines deleted, or -1 when a write
// failed and nothing was deleted (`refusal`, when given, says why:
// qv::data::RefusalCause).

#include "runtime/core/Date.h"

#include <QString>

namespace PELIMINAREGMAIZ_MOD {

// The header branch, unit and reception date are not read.
[[nodiscard]] int Execute(short headerBranch, short headerUnit, short year, int zavod, const qv::Date& reception,
            const QString& contract, QString* refusal = nullptr);

} // namespace PELIMINAREGMAIZ_MOD

#pragma once
// Small read-only lookups by kind: 1 a branch's name, 2 an operative unit's
// name, 3 a provider's name, payment status and RFC, 4 the bank data of the
// last provider of a class, 5 the sum of the contra-recibos discounted at
// NAFIN for a bank and a NAFIN due date (added to the accumulator). Every
// answer, also for a missing key, comes back through the arguments; an
// argument the kind does not name is neither read nor written.
//
//   short kind = 3, branch = 0, unit = 0, cls = 1;
//   std::int32_t number = 810;
//   QString bn, un, name, status, third, rfc;
//   qv::Currency acc;
//   qv::Date due;
//   PBUSCA1_MOD::Execute(kind, branch, unit, bn, un, cls, number, name, status, third, acc, due, rfc);

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>

#include <cstdint>

namespace PBUSCA1_MOD {

void Execute(short& kind, short& branch, short& unit, QString& branchName, QString& unitName, short& provcls,
             std::int32_t& provnumOrBank, QString& provName, QString& second, QString& third,
             qv::Currency& accumulator, qv::Date& nafinDue, QString& rfc);

} // namespace PBUSCA1_MOD

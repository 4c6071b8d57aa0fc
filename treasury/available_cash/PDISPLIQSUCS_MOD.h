#pragma once
// The liquid-availability generation: for every branch and operative unit
// (but unit 0) that has cash-flow movement lines, its income less its
// expenses from 1 January to the date, stored as its available cash for the
// period number and the date's year (PINSERTADISPLIQ_MOD). The branch and
// unit passed do not narrow the run. The whole run is one unit of work: it
// stores every unit or, when a store fails, none, and stops there.

#include "runtime/core/Date.h"

namespace PDISPLIQSUCS_MOD {

struct Result {
    int status = 0;     // 0: every unit stored; else the store's (103: another program holds its row) or the commit's
    short branch = 0;   // the unit whose store stopped the run
    short unit = 0;
};

[[nodiscard]] Result Execute(short branch, short unit, const qv::Date& date, short period);

// What the clerk is told of a run that stored nothing.
QString Refusal(const Result& result, short period, short year);

} // namespace PDISPLIQSUCS_MOD

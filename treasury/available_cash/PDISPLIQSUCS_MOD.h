#pragma once
// The liquid-availability generation: for every branch and operative unit
// (but unit 0) that has cash-flow movement lines, its income less its
// expenses from 1 January to the date, stored as its available cash for the
// period number and the date's year (PINSERTADISPLIQ_MOD). The branch and
// unit passed do not narrow the run. The whole run is one unit of work: it
// stores every unit or, when it fails, none. Answers false when it stored
// nothing (its failure shown by the data layer).

#include "runtime/core/Date.h"

namespace PDISPLIQSUCS_MOD {
bool Execute(short branch, short unit, const qv::Date& date, short period);
}

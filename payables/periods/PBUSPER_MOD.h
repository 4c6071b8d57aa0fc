#pragma once
// The payables calendar of weekly periods (ZEP.PERIODOS): the period that
// holds a date, the Friday of a period, and the generation of a year's 52
// periods from the Monday of its first week. One entry; the mode chooses:
//
//   mode 1: period := the period of `year` holding `date`, friday := its Friday
//   mode 2: friday := the Friday of `period` of `year`
//   mode 3: period := the period of `year` holding `date`
//   mode 10: writes periods 1 to 52 of `year`, period 1 beginning on `date`,
//            each a week after the one before (a period already there gets
//            the new dates); on return `date` has moved on 52 weeks and
//            `period` is 53 once they are committed, below 53 when none was
//            kept.
//
// What a search does not find keeps the caller's value. The searches read
// only: they neither commit nor roll back the caller's work. The generation
// is one unit of work, all 52 periods or none; "PROCESO DE CARGA
// TERMINADO..." is shown once it is committed, and a generation that wrote
// none (another user holding a week, the clerk given up waiting for it, or a
// write that failed) says so. Any other mode does nothing.

#include "runtime/core/Date.h"

namespace PBUSPER_MOD {

void Execute(short& year, qv::Date& date, short& mode, short& period, qv::Date& friday);

} // namespace PBUSPER_MOD

#pragma once
// PZEPPARTIDAS_MOD: a budget item of the year of a date (CATALOGOS.PARTIDA,
// read only): its description, right-trimmed, and its published value; an
// empty text and 0 when the year has no such item. Commits nothing.

#include "runtime/core/Date.h"

#include <QString>

namespace PZEPPARTIDAS_MOD {

void Execute(const qv::Date& date, int item, QString& description, short& published);

} // namespace PZEPPARTIDAS_MOD

#pragma once
// The status of a single-window provider (CPestatus of ZEP.CPPROVEEDORES):
// 0 active, 1 payment stopped, 5 disabled. Blanks around the RFC are
// ignored; an RFC not in the catalog leaves the status as the caller had it.

#include <QString>

namespace PCPVALIDAPROVSTATUS_MOD {

void Execute(const QString& rfc, short& status);

} // namespace PCPVALIDAPROVSTATUS_MOD

#pragma once
// The operative units of a branch as the payment screens list them: every
// unit above 0 of ZEP.BCUOPERATIVAS in key order, its name cut to 50
// characters.

#include "runtime/screens/FormDecl.h"

#include <QList>

namespace single_window {

QList<qv::screens::FormEntry> BranchUnitEntries(short branch);

} // namespace single_window

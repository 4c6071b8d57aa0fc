#pragma once
// The branch and unit name lookups live in the runtime, shared with the
// treasury program.
#include "common/lookups/BranchUnitNames.h"

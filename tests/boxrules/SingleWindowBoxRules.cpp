// The boxes with a rule of singlewindow: each case types the refused value and
// saves every way a save comes (BoxRules.h).
#include "tests/boxrules/BoxRules.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using zeptest::boxrules::BoxRuleTest;

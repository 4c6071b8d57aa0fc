// The writers of payables/ that begin a unit of work, each a case of the class
// test of refused writers (RefusedWriters.h: how a case is written).
#include "tests/refusals/RefusedWriters.h"

using namespace Qt::StringLiterals;
using zeptest::Refusal;
using zeptest::refusals::RefusedWriterTest;

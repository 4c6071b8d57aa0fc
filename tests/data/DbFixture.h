#pragma once
#include "tests/support/TestDb.h"

namespace zeptest {

// The data-layer tests work on their own test tables (emptied children first).
class DataTest : public DbTest {
protected:
    DataTest()
        : DbTest({.resetTables = {QStringLiteral("ZEP.QVTHIJO"), QStringLiteral("ZEP.QVTPADRE"),
                                  QStringLiteral("ZEP.QVTVALORES"), QStringLiteral("ZEP.QVTFOLIO"),
                                  QStringLiteral("ZEP.QVTBENCH")}}) {}
};

} // namespace zeptest

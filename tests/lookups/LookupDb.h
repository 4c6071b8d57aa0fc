#pragma once
// The lookup tests: the catalog and lookup screens on a test database with the
// demo rows and the rows these tests add, the data layer configured with the
// datastores the lookups use.

#include "tests/support/ScreenTest.h"

namespace lookuptest {

using zeptest::EngineName;
using qv::data::Engine;

class LookupDbTest : public zeptest::ScreenTest {
protected:
    LookupDbTest();
    void SetUp() override;
    // Another user's connection on the same database.
    std::unique_ptr<qv::data::DriverConnection> Other() { return OtherProgram(); }
};

} // namespace lookuptest

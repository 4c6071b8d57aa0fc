#pragma once
// The catalog screens on a test database with the demo rows; the tables the
// tests change are given their demo rows again before every test.
#include "tests/support/ScreenTest.h"

#include "revenue/catalogs/Catalogs.h"

namespace screentest {

using zeptest::EngineName;
using qv::data::Engine;

class ScreenDbTest : public zeptest::ScreenTest {
protected:
    ScreenDbTest()
        : ScreenTest({.demo = true,
                      .resetTables = {QStringLiteral("ZEP.BKCUENTABANCARIA"), QStringLiteral("ZEP.BCBANCO"),
                                      QStringLiteral("ZEP.BCUOPERATIVAS"), QStringLiteral("ZEP.ESTADOS"),
                                      QStringLiteral("ZEP.VW_SUCURSAL_VOSK"), QStringLiteral("ZEP.CATEMP"),
                                      QStringLiteral("ZEP.CLIENTEDIVERMASK"), QStringLiteral("ZOZIDIZER3.ADEPRE"),
                                      QStringLiteral("ZEP.FFACTURAS")}},
                     {QStringLiteral("Default"), QStringLiteral("finan")}) {}
    void SetUp() override {
        revenue::RegisterCatalogScreens();
        ScreenTest::SetUp();
    }
    // Another user's connection on the same database.
    std::unique_ptr<qv::data::DriverConnection> Other() { return OtherProgram(); }
};

} // namespace screentest

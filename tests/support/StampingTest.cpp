/*
 * Surrounds each test with the shared simulator, fresh CFDI settings, the print hosts and a
 * recording desktop opener, on top of what ScreenTest prepares. TearDown puts the opener back
 * before the base class cleans up.
 */
#include "tests/support/StampingTest.h"

#include "revenue/cfdi/CfdiSettings.h"
#include "runtime/net/SOAPParm_mod.h"

namespace zeptest {

Simulator& Sim()
{
    static Simulator sim;
    return sim;
}

PrintHosts CfdiPrintHosts()
{
    return {{QStringLiteral("cfdi_print"), QStringLiteral("print.zep.test")},
            {QStringLiteral("cfdi_print_qa"), QStringLiteral("printqa.zep.test")}};
}

StampingTest::StampingTest(DbOptions options, QStringList datastores, PrintHosts hosts)
    : ScreenTest(std::move(options), std::move(datastores)), hosts_(std::move(hosts))
{
}

void StampingTest::SetUp()
{
    ScreenTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // asked for here.
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(Sim().Ok()) << Sim().Error().toStdString();
    Sim().Reset();
    revenue::cfdi::Settings s;
    s.CfdFolder = CfdFolder();
    revenue::cfdi::SetCurrent(s);
    for (const auto& [role, host] : hosts_)
        qv::net::SOAPParm_mod::SetHost(role, host);
    opened.clear();
    previousOpener_ = qv::SetDesktopOpener([this](const QString& target) {
        opened << target;
        return true;
    });
    openerSet_ = true;
}

QString StampingTest::CfdFolder() const { return tmp_.path() + QStringLiteral("/CFDs"); }

void StampingTest::TearDown()
{
    // GoogleTest runs TearDown even when SetUp left early; without the flag an unset
    // previousOpener_ would then be installed.
    if (openerSet_)
        qv::SetDesktopOpener(previousOpener_);
    openerSet_ = false;
    ScreenTest::TearDown();
}

} // namespace zeptest

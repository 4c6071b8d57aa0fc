#include "PaymentsDb.h"

#include "revenue/cfdi/CfdiSettings.h"

#include "runtime/net/SOAPParm_mod.h"

namespace paymentstest {

zeptest::Simulator& Sim() {
    static zeptest::Simulator sim;
    return sim;
}

PaymentsDbTest::PaymentsDbTest()
    : ScreenTest({.demo = true,
                  .resetTables = {QStringLiteral("ZOZIDIZER3.CEGAPMOVTOS"), QStringLiteral("ZOZIDIZER3.ZAVOD"),
                                  QStringLiteral("ZOZIDIZER3.FOLIOSCEGAPNACIONAL"), QStringLiteral("ZOZIDIZER3.FOLIO"), QStringLiteral("ZEP.PASECFDIPAGO"),
                                  QStringLiteral("ZEP.FACTCXC"), QStringLiteral("ZEP.FACT1"),
                                  QStringLiteral("ZEP.FACT2"), QStringLiteral("ZEP.FACT")}},
                 {QStringLiteral("Default"), QStringLiteral("finan")}) {}

void PaymentsDbTest::SetUp() {
    ScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(Sim().Ok()) << Sim().Error().toStdString();
    Sim().Reset();
    revenue::cfdi::Settings s;
    s.CfdFolder = tmp_.path() + QStringLiteral("/CFDs");
    revenue::cfdi::SetCurrent(s);
    qv::net::SOAPParm_mod::SetHost(QStringLiteral("cfdi_print"), QStringLiteral("print.zep.test"));
    qv::net::SOAPParm_mod::SetHost(QStringLiteral("zavod_print"), QStringLiteral("zavod.zep.test"));
    qv::net::SOAPParm_mod::SetHost(QStringLiteral("zavod_print_qa"), QStringLiteral("zavodqa.zep.test"));
    opened.clear();
    previousOpener_ = qv::SetDesktopOpener([this](const QString& target) {
        opened << target;
        return true;
    });
}

void PaymentsDbTest::TearDown() {
    qv::SetDesktopOpener(previousOpener_);
    ScreenTest::TearDown();
}

QString PaymentsDbTest::Receipt(const char* column, const char* folio) {
    return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'RPG' AND "
                               "numfact = '%2' AND tipdoc = 2")
                    .arg(QString::fromLatin1(column), QString::fromLatin1(folio)))
        .trimmed();
}

} // namespace paymentstest

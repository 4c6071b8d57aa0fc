#include "CfdiDb.h"

#include "revenue/cfdi/CfdiSettings.h"

#include "runtime/net/SOAPParm_mod.h"

namespace cfditest {

CfdiDbTest::CfdiDbTest()
    : ScreenTest({.demo = true,
                  .resetTables = {QStringLiteral("ZEP.FACT1"), QStringLiteral("ZEP.FACT"), QStringLiteral("ZEP.FACT2"),
                                  QStringLiteral("ZEP.REMISIONFACTURADA")}}) {}

void CfdiDbTest::SetUp() {
    ScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    revenue::cfdi::Settings s;
    s.CfdFolder = CfdFolder();
    revenue::cfdi::SetCurrent(s);
    qv::net::SOAPParm_mod::SetHost(QStringLiteral("cfdi_print"), QStringLiteral("print.zep.test"));
    qv::net::SOAPParm_mod::SetHost(QStringLiteral("cfdi_print_qa"), QStringLiteral("printqa.zep.test"));
    opened.clear();
    previousOpener_ = qv::SetDesktopOpener([this](const QString& target) {
        opened << target;
        return true;
    });
}

void CfdiDbTest::TearDown() {
    qv::SetDesktopOpener(previousOpener_);
    ScreenTest::TearDown();
}

QString CfdiDbTest::FolioFiscal(const QString& series, const QString& folio) {
    return Peek(QStringLiteral("SELECT FolioFiscal FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = '%1' "
                               "AND numfact = '%2'")
                    .arg(series, folio))
        .trimmed();
}

QString CfdiDbTest::CfdFolder() const { return tmp_.path() + QStringLiteral("/CFDs"); }

revenue::documents::DocumentKey Doc(const char* series, const char* folio) {
    const QString s = QString::fromLatin1(series);
    const short tipdoc = s == QLatin1String("NC") ? 3 : s == QLatin1String("ND") ? 4 : 1;
    return {1, 1, 1, s, QString::fromLatin1(folio), 3, tipdoc};
}

bool LooksLikeUuid(const QString& text) {
    return text.size() == 36 && text[8] == u'-' && text[13] == u'-' && text[18] == u'-' && text[23] == u'-';
}

} // namespace cfditest

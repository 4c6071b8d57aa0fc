/*
 * Fixture and helpers for CFDI tests on demo data: documents are addressed by key, and the stored
 * UUID is read back.
 */
#include "CfdiDb.h"

namespace cfditest {

CfdiDbTest::CfdiDbTest()
    : StampingTest({.demo = true,
                    .resetTables = {QStringLiteral("ZEP.FACT1"), QStringLiteral("ZEP.FACT"), QStringLiteral("ZEP.FACT2"),
                                    QStringLiteral("ZEP.REMISIONFACTURADA")}}) {}

// The query has no tipdoc filter, so series and folio must pick one row; trimming turns a blank
// column into "".
QString CfdiDbTest::FolioFiscal(const QString& series, const QString& folio) {
    return Peek(QStringLiteral("SELECT FolioFiscal FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = '%1' "
                               "AND numfact = '%2'")
                    .arg(series, folio))
        .trimmed();
}

revenue::documents::DocumentKey Doc(const char* series, const char* folio) {
    const QString s = QString::fromLatin1(series);
    const short tipdoc = s == QLatin1String("NC") ? 3 : s == QLatin1String("ND") ? 4 : 1;
    return {1, 1, 1, s, QString::fromLatin1(folio), 3, tipdoc};
}

// Checking the size first keeps the indexing in range; hex digits aren't checked, so 36 characters
// of Z and dashes pass.
bool LooksLikeUuid(const QString& text) {
    return text.size() == 36 && text[8] == u'-' && text[13] == u'-' && text[18] == u'-' && text[23] == u'-';
}

} // namespace cfditest

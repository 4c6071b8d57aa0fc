#pragma once
// Expense-folio service of the budget web application (FolioErogacion_WS.Execute
// of namespace raridevodizido): answers the year, branch and unit it was sent
// and the next folio, one more than the folio sent. Configuration:
//   "folio_erogacion": {"step": 1}   (optional: what is added to the folio)

#include "services/SimService.h"

namespace zepsim {

class FolioErogacionService : public SimService {
public:
    QString key() const override { return QStringLiteral("folio_erogacion"); }
    QString objectName() const override { return QStringLiteral("afolioerogacion_ws"); }
    QStringList locations() const override { return {QStringLiteral("raridevodizido_FolioErogacion_WS")}; }
    QString basePath() const override { return QStringLiteral("/zepV3/servlet/"); }
    SoapAnswer handle(const SoapRequest& request, const QJsonObject& settings) override;
};

} // namespace zepsim

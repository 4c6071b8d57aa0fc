#pragma once
// National ZAVOD folio service of the budget web application
// (FolioZavodNacional_WS.Execute of namespace raridevodizido): hands out the
// next folio of a series (year, branch and unit sent) and answers the five
// values with it in Folioeroga. Configuration:
//   "folio_zavod_nacional": {"first": 1}   (optional: the first folio of a new series)
// Behaviour "refuse": answers folio 0 and hands out nothing. The server's own
// behaviours fake the other failures (fault, HTTP error, malformed, lost answer).
// Its state ("series": {"year/branch/unit": last folio}) is forgotten with "clear".

#include "services/SimService.h"

#include <QHash>

namespace zepsim {

class FolioZavodNacionalService : public SimService {
public:
    QString key() const override { return QStringLiteral("folio_zavod_nacional"); }
    QString objectName() const override { return QStringLiteral("afoliocegapnacional_ws"); }
    QStringList locations() const override { return {QStringLiteral("raridevodizido_FolioZavodNacional_WS")}; }
    QString basePath() const override { return QStringLiteral("/zepV3/servlet/"); }
    QStringList behaviours() const override { return {QStringLiteral("refuse")}; }
    SoapAnswer handle(const SoapRequest& request, const QJsonObject& settings) override;
    QJsonObject state() const override;
    void clearState() override { last_.clear(); }

private:
    QHash<QString, qint64> last_;
};

} // namespace zepsim

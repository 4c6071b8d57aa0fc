#pragma once
// The budget system's ZAVOD business component TCEGAPNACIONAL_BC (namespace
// raridevodizido): SaveSvc, DeleteSvc, CheckSvc and LoadKeySvc of
// ZavodNacional_BCBC. Each answers the ZAVOD (bcZavodNacional, with the mode
// of the operation and status 11; LoadKeySvc with the key asked) and one
// message of type 0 naming the operation (bcZavodNacionalMessages).
// Configuration: "zavod_bc": {}. Behaviour "refuse": the ZAVOD is answered
// empty with one message of type 1, "El ZAVOD no existe". The server's own
// behaviours fake the other failures (fault, HTTP error, malformed, lost answer).

#include "services/SimService.h"

namespace zepsim {

class ZavodBcService : public SimService {
public:
    QString key() const override { return QStringLiteral("zavod_bc"); }
    QString objectName() const override { return QStringLiteral("tcegapnacional_bc_ws"); }
    QStringList locations() const override { return {QStringLiteral("raridevodizido_ZavodNacional_BCBC")}; }
    QString basePath() const override { return QStringLiteral("/zepV3/servlet/"); }
    QStringList behaviours() const override { return {QStringLiteral("refuse")}; }
    SoapAnswer handle(const SoapRequest& request, const QJsonObject& settings) override;
};

} // namespace zepsim

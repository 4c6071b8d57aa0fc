#pragma once
// Directory login service (WSLoginLdap.Execute of namespace WS_LOGIN).
// Configuration: "users": [{"account", "password", "answer": {STDlogin fields}}].
// A known account with its password gets its answer (idLogin defaults to 1);
// anything else gets an answer with idLogin 0.

#include "services/SimService.h"

namespace zepsim {

class LoginService : public SimService {
public:
    QString key() const override { return QStringLiteral("login"); }
    QString objectName() const override { return QStringLiteral("awsloginldap"); }
    QStringList locations() const override { return {QStringLiteral("WS_LOGIN_WSLoginLdap")}; }
    QString basePath() const override { return QStringLiteral("/webservices-qv10/servlet/"); }
    SoapAnswer handle(const SoapRequest& request, const QJsonObject& settings) override;
};

} // namespace zepsim

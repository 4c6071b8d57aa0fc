#pragma once
// The print pages of the income ZAVOD vouchers (base path /zepV3/servlet/):
//   GET .../oimprimecegapnacional_ingreso?<branch>,<unit>,<year>,<folio>,12
//   GET .../oimprimeingreso?<branch>,<unit>,<year>,<folio>,<type>
// and of the payment vouchers of suppliers and of financial institutions:
//   GET .../oimprimecegapnacional_prov?<branch>,<unit>,<year>,<folio>,12
//   GET .../oimprimecegapnacional_provinter?<branch>,<unit>,<year>,<folio>,12
// answer a page naming the voucher. Every page served is recorded (state
// "pages": [{"page", "query"}]). The service takes no requests of its own.

#include "services/SimService.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zepsim {

class ZavodPrintPages : public SimService {
public:
    QString key() const override { return QStringLiteral("zavod_print"); }
    QString objectName() const override { return QStringLiteral("oimprimeingreso"); }
    QStringList locations() const override { return {}; }
    QString basePath() const override { return QStringLiteral("/zepV3/servlet/"); }
    SoapAnswer handle(const SoapRequest& request, const QJsonObject& settings) override;
    bool page(const QString& object, const QString& query, QByteArray& html) override;
    QJsonObject state() const override;
    void clearState() override { pages_ = QJsonArray(); }

private:
    QJsonArray pages_;
};

} // namespace zepsim

#pragma once
// Maize-contract information service (WSinfoContratosZep.Execute of namespace
// TUVA): the contract asked for by its number ("Nrocontrato"), answered in
// element "Cont". Configuration:
//   "contracts": [{"number": "C-2024-001", "branch": 1, "unit": 1, "name": "...",
//                  "rfc": "...", "from": "2024-01-01", "to": "2030-12-31", ...}]
// (optional: "local", "area", "key", "award", "category"). An unknown number
// gets an empty contract: every number 0, every text empty, the dates
// "0000-00-00".

#include "services/SimService.h"

namespace zepsim {

class ContractService : public SimService {
public:
    QString key() const override { return QStringLiteral("contracts"); }
    QString objectName() const override { return QStringLiteral("awsinfocontratoszep"); }
    QStringList locations() const override { return {QStringLiteral("TUVA_WSinfoContratosZep")}; }
    QString basePath() const override { return QStringLiteral("/tuva/servlet/"); }
    SoapAnswer handle(const SoapRequest& request, const QJsonObject& settings) override;
};

} // namespace zepsim

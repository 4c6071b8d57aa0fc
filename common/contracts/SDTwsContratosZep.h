#pragma once
// The maize-contract information service (operation
// "WSinfoContratosZep.Execute" of namespace "TUVA", location
// "TUVA_WSinfoContratosZep"): its answer, one contract, and its client.
//
//   TUVA_WSinfoContratosZep client;
//   std::shared_ptr<SDTwsContratosZep> c = client.execute("C-2024-001");
//   if (c->Wsccsuccve != 0) ... the contract exists: c->Wsccrazonsoc, c->Wsccrfc, its days in force
//
// An unknown contract answers an empty "Cont" (branch 0). A failed call
// (HTTP error, fault, time-out, malformed answer) raises qv::QvError with the
// web-service code and text unless the location says otherwise; the outcome
// stays in ErrCode() and ErrText().

#include "runtime/core/Date.h"
#include "runtime/net/DataType.h"
#include "runtime/net/SoapCall.h"

#include <cstdint>
#include <memory>

class SDTwsContratosZep : public qv::net::DataType<SDTwsContratosZep> {
public:
    static constexpr const char* kTypeName = "SDTwsContratosZep";
    static constexpr const char* kNamespace = "TUVA";

    QString Wsccnrocontrato;
    std::int16_t Wscccontratoloc = 0;
    std::int16_t Wsccsuccve = 0;   // branch; 0: no such contract
    std::int16_t Wsccunicve = 0;   // operative unit
    std::int32_t Wsccarearequiere = 0;
    QString Wsccrazonsoc;           // company name
    QString Wsccrfc;
    qv::Date Wsccfchinivigencia;    // first day in force
    qv::Date Wsccfchfinvigencia;    // last day in force
    std::int32_t Wscccvecontrato = 0;
    std::int32_t Wscccvetpoadj = 0;
    std::int32_t Wscccvecategoria = 0;

    // Always declares its namespace when written under another one.
    bool DeclaresOwnNamespace(const QString& ns) const override { return ns != QStringLiteral("TUVA"); }

    static std::vector<qv::net::XmlField> DeclareFields();
};

class TUVA_WSinfoContratosZep : public qv::net::DataType<TUVA_WSinfoContratosZep> {
public:
    static constexpr const char* kTypeName = "TUVA_WSinfoContratosZep";
    static constexpr const char* kNamespace = "TUVA";
    static const qv::net::SoapService Service;

    TUVA_WSinfoContratosZep();

    std::shared_ptr<SDTwsContratosZep> execute(const QString& Nrocontrato);

    void initialize() override;
    // The client has no data of its own: reading passes over the element.
    int readxml(qv::net::QVXmlReader& reader) override;

    int ErrCode() const { return call_.ErrCode; }
    QString ErrText() const { return call_.ErrText; }

    static std::vector<qv::net::XmlField> DeclareFields() { return {}; }

private:
    qv::net::QVSoapCall call_;
};

#pragma once
// Client of AutorizacionCecopre_WS.Execute of the budget web application (namespace
// "raridevodizido"): the authorisation flag of a CECOPRE for a contract. A failed call raises qv::QvError with
// its code and text unless the location's "cancelonerror" is neither 0 nor 1;
// then it returns an empty text and the code and text stay in
// SOAPParm_mod::SoapErrCode and SoapErrText.

#include "runtime/core/Currency.h"
#include "runtime/net/DataType.h"
#include "runtime/net/SoapCall.h"

#include <QString>

#include <cstdint>

class raridevodizido_AutorizacionCecopre_WS : public qv::net::DataType<raridevodizido_AutorizacionCecopre_WS> {
public:
    static constexpr const char* kTypeName = "raridevodizido_AutorizacionCecopre_WS";
    static constexpr const char* kNamespace = "raridevodizido";
    static const qv::net::SoapService Service;

    raridevodizido_AutorizacionCecopre_WS() { initialize(); }

    void initialize() override;
    int readxml(qv::net::QVXmlReader&) override { return 1; }
    std::shared_ptr<qv::net::QVDataType> Clone() const override;
    static std::vector<qv::net::XmlField> DeclareFields() { return {}; }

    // The service's Bandera (empty when the answer has none).
    QString execute(std::int32_t Cgayo, short Succve, short Unicve, const qv::Currency& Folcecopre, const QString& Num_cont);

    int ErrCode() const { return call_.ErrCode; }
    QString ErrText() const { return call_.ErrText; }

private:
    qv::net::QVSoapCall call_;
};

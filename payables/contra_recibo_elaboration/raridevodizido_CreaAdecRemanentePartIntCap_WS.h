#pragma once
// Client of CreaAdecRemanentePartIntCap_WS.Execute of the budget web application (namespace
// "raridevodizido"): the adequacy that moves the remnant of a budget item's month into another month. A failed call raises qv::QvError with
// its code and text unless the location's "cancelonerror" is neither 0 nor 1;
// then it returns an empty text and the code and text stay in
// SOAPParm_mod::SoapErrCode and SoapErrText.

#include "runtime/core/Currency.h"
#include "runtime/net/DataType.h"
#include "runtime/net/SoapCall.h"

#include <QString>

#include <cstdint>

class raridevodizido_CreaAdecRemanentePartIntCap_WS : public qv::net::DataType<raridevodizido_CreaAdecRemanentePartIntCap_WS> {
public:
    static constexpr const char* kTypeName = "raridevodizido_CreaAdecRemanentePartIntCap_WS";
    static constexpr const char* kNamespace = "raridevodizido";
    static const qv::net::SoapService Service;

    raridevodizido_CreaAdecRemanentePartIntCap_WS() { initialize(); }

    void initialize() override;
    int readxml(qv::net::QVXmlReader&) override { return 1; }
    std::shared_ptr<qv::net::QVDataType> Clone() const override;
    static std::vector<qv::net::XmlField> DeclareFields() { return {}; }

    // The service's Respuesta (empty when the answer has none).
    QString execute(std::int32_t Ayo, short Sucursal, short Unidad, const qv::Currency& Area, const qv::Currency& Partida, short Mesanterior, short Mesactual, const QString& Usuario);

    int ErrCode() const { return call_.ErrCode; }
    QString ErrText() const { return call_.ErrText; }

private:
    qv::net::QVSoapCall call_;
};

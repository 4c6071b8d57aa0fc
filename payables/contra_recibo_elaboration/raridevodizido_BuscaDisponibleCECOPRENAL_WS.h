#pragma once
// Client of BuscaDisponibleCECOPRENAL_WS.Execute of the budget web application
// (namespace "raridevodizido"): the availability of a CECOPRE's budget item in
// one month. The values the service echoes replace the caller's variables; an
// element it leaves out keeps the value sent. A number beyond its variable
// (a branch, unit or month past a 16-bit integer, an amount past money's
// range) fails the call as an unreadable answer and changes no variable. A failed call raises
// qv::QvError with its code and text unless the location's "cancelonerror"
// is neither 0 nor 1; then it returns 0 and the code and text stay in
// SOAPParm_mod::SoapErrCode and SoapErrText.

#include "runtime/core/Currency.h"
#include "runtime/net/DataType.h"
#include "runtime/net/SoapCall.h"

#include <cstdint>

namespace qv::net {
class QVObjectFactory;
}

class raridevodizido_BuscaDisponibleCECOPRENAL_WS
    : public qv::net::DataType<raridevodizido_BuscaDisponibleCECOPRENAL_WS> {
public:
    static constexpr const char* kTypeName = "raridevodizido_BuscaDisponibleCECOPRENAL_WS";
    static constexpr const char* kNamespace = "raridevodizido";
    static const qv::net::SoapService Service;

    raridevodizido_BuscaDisponibleCECOPRENAL_WS() { initialize(); }

    void initialize() override;
    int readxml(qv::net::QVXmlReader&) override { return 1; }
    std::shared_ptr<qv::net::QVDataType> Clone() const override;
    static std::vector<qv::net::XmlField> DeclareFields() { return {}; }

    // Importemes, the month's availability (0 when the answer has none).
    double execute(short& Succve, short& Unicve, std::int32_t& Ayocecopre, qv::Currency& Folio, qv::Currency& Area,
                   qv::Currency& Ppartida, short& Mes);

    int ErrCode() const { return call_.ErrCode; }
    QString ErrText() const { return call_.ErrText; }

private:
    qv::net::QVSoapCall call_;
};

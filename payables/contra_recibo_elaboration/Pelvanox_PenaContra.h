#pragma once
// Client of PenaContra.Execute of the penalties web application (namespace
// "Pelvanox"): reports a penalty document with a contra-recibo number. A
// failed call raises qv::QvError with its code and text unless the location's
// "cancelonerror" is neither 0 nor 1; then it returns 0 and the code and text
// stay in SOAPParm_mod::SoapErrCode and SoapErrText.

#include "runtime/net/DataType.h"
#include "runtime/net/SoapCall.h"

#include <QString>

namespace qv::net {
class QVObjectFactory;
}

class Pelvanox_PenaContra : public qv::net::DataType<Pelvanox_PenaContra> {
public:
    static constexpr const char* kTypeName = "Pelvanox_PenaContra";
    static constexpr const char* kNamespace = "Pelvanox";
    static const qv::net::SoapService Service;

    Pelvanox_PenaContra() { initialize(); }

    void initialize() override;
    int readxml(qv::net::QVXmlReader&) override { return 1; }
    std::shared_ptr<qv::net::QVDataType> Clone() const override;
    static std::vector<qv::net::XmlField> DeclareFields() { return {}; }

    // 1 when the service answers exactly "true", else 0.
    short execute(const QString& Nedoc, double Contrarecibo);

    int ErrCode() const { return call_.ErrCode; }
    QString ErrText() const { return call_.ErrText; }

private:
    qv::net::QVSoapCall call_;
};

// Registers the client in a program's factory under its type name.
void RegisterPelvanoxPenaContra(qv::net::QVObjectFactory& factory);

#pragma once
// Client of the directory login service WSLoginLdap (namespace "WS_LOGIN").
// execute(account, password) answers who the directory says the user is;
// idLogin 0 means refused. A failed call raises qv::QvError with the
// web-service code and text, unless the location says otherwise.

#include "runtime/net/DataType.h"
#include "runtime/net/SoapCall.h"

#include <memory>

class STDlogin;

namespace qv::net {
class QVObjectFactory;
}

class WS_LOGIN_WSLoginLdap : public qv::net::DataType<WS_LOGIN_WSLoginLdap> {
public:
    static constexpr const char* kTypeName = "WS_LOGIN_WSLoginLdap";
    static constexpr const char* kNamespace = "WS_LOGIN";
    static const qv::net::SoapService Service;

    WS_LOGIN_WSLoginLdap();

    std::shared_ptr<STDlogin> execute(const QString& Idusr, const QString& Passwdusr);

    // Clears the web-service error code and text and this client's state.
    void initialize() override;
    // The client has no data of its own: reading passes over the element.
    int readxml(qv::net::QVXmlReader& reader) override;

    // Outcome of the last call.
    int ErrCode() const { return call_.ErrCode; }
    QString ErrText() const { return call_.ErrText; }
    QString FaultCode() const { return call_.FaultCode; }
    QString FaultString() const { return call_.FaultString; }
    QString FaultDetail() const { return call_.FaultDetail; }

    static std::vector<qv::net::XmlField> DeclareFields() { return {}; }

private:
    qv::net::QVSoapCall call_;
};

// Registers "WS_LOGIN_WSLoginLdap" and "STDlogin" in a program's factory.
void RegisterLoginTypes(qv::net::QVObjectFactory& factory);

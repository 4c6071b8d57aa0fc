/*
 * Asks the directory login service over SOAP whether an account and password belong together;
 * execute sends both and returns the reply in a new STDlogin, which WLOGIN judges by its idLogin.
 */
#include "security/WSLoginLdap.h"

#include "runtime/net/ObjectFactory.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/net/XmlReader.h"
#include "security/STDlogin.h"

using qv::net::SoapInput;
using qv::net::SoapOutput;

const qv::net::SoapService WS_LOGIN_WSLoginLdap::Service{
    "WS_LOGIN_WSLoginLdap", "WS_LOGINaction/AWSLOGINLDAP.Execute", "awsloginldap", "WSLoginLdap.Execute",
    "WS_LOGIN"};

WS_LOGIN_WSLoginLdap::WS_LOGIN_WSLoginLdap() { initialize(); }

void WS_LOGIN_WSLoginLdap::initialize() {
    // The code and text are shared and not this client's own, so building a client also clears
    // what an earlier call left there.
    qv::net::SOAPParm_mod::SoapErrCode = 0;
    qv::net::SOAPParm_mod::SoapErrText.clear();
    call_ = qv::net::QVSoapCall();
}

int WS_LOGIN_WSLoginLdap::readxml(qv::net::QVXmlReader& reader) {
    reader.SkipElement();
    return 1;
}

std::shared_ptr<STDlogin> WS_LOGIN_WSLoginLdap::execute(const QString& Idusr, const QString& Passwdusr) {
    auto answer = std::make_shared<STDlogin>();
    // The reply is read into *answer, so the record has to exist before the call.
    call_.Execute(Service, {SoapInput::Text("Idusr", Idusr), SoapInput::Secret("Passwdusr", Passwdusr)},
                  {SoapOutput::Record("Valoresrtn", *answer)});
    return answer;
}

void RegisterLoginTypes(qv::net::QVObjectFactory& factory) {
    factory.Register<WS_LOGIN_WSLoginLdap>(QStringLiteral("WS_LOGIN_WSLoginLdap"));
    factory.Register<STDlogin>(QStringLiteral("STDlogin"));
}

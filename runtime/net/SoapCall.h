#pragma once
// The SOAP 1.1 call convention of every web-service client. A client is a
// short declaration of its service data, its request fields and its answer:
//
//   static const qv::net::SoapService kService{
//       "WS_LOGIN_WSLoginLdap", "WS_LOGINaction/AWSLOGINLDAP.Execute",
//       "awsloginldap", "WSLoginLdap.Execute", "WS_LOGIN"};
//   auto answer = std::make_shared<STDlogin>();
//   call.Execute(kService,
//                {SoapInput::Text("Idusr", account), SoapInput::Secret("Passwdusr", password)},
//                {SoapOutput::Record("Valoresrtn", *answer)});
//
// Errors: -10000 minus the HTTP client's error code (text with the status
// and reason), -20004/-20005/-20006 for faults, -20001 "Malformed SOAP
// message." (also for an answer beyond the size or depth the client reads),
// -20007 "Invalid location name.", the reader's own negative code,
// or a positive count of answer elements read when the answer held an element
// it could not read. A failed call raises qv::QvError (code, text) unless the
// location's CancelOnError is neither 0 nor 1; the outcome is also left in
// SOAPParm_mod::SoapErrCode and SoapErrText.

#include <QString>
#include <functional>
#include <vector>

namespace qv::net {

class QVDataType;
class QVXmlReader;

struct SoapService {
    const char* location;    // location name, "WS_LOGIN_WSLoginLdap"
    const char* action;      // SOAPAction header
    const char* objectName;  // object posted to below the base URL
    const char* operation;   // operation element, "WSLoginLdap.Execute"
    const char* ns;          // service namespace, "WS_LOGIN"
};

// One request element.
struct SoapInput {
    QString name;
    QString text;
    const QVDataType* record = nullptr;
    bool secret = false;

    static SoapInput Text(const QString& name, const QString& value);    // right-trimmed
    static SoapInput Secret(const QString& name, const QString& value);  // a password
    static SoapInput Number(const QString& name, long long value);
    static SoapInput Record(const QString& name, const QVDataType& value);
};

// One answer element and where it goes.
struct SoapOutput {
    QString name;
    // Reads the element on which the reader stands; false when it cannot.
    std::function<bool(QVXmlReader&)> read;

    // A data type, read by its readxml; an empty element leaves it as it is.
    static SoapOutput Record(const QString& name, QVDataType& target);
    static SoapOutput Text(const QString& name, QString& target);
    static SoapOutput Integer(const QString& name, long long& target);
};

// State of one client: the outcome of its last call.
class QVSoapCall {
public:
    int ErrCode = 0;
    QString ErrText;
    QString FaultCode, FaultString, FaultDetail;

    // Runs the call; true on success. Raises as described above.
    bool Execute(const SoapService& service, const std::vector<SoapInput>& inputs,
                 const std::vector<SoapOutput>& outputs);

    // The request envelope that Execute posts (UTF-8).
    static QByteArray Envelope(const SoapService& service, const std::vector<SoapInput>& inputs);

private:
    int readAnswer(const QByteArray& answer, const SoapService& service,
                   const std::vector<SoapOutput>& outputs, bool& fault, QVXmlReader& reader);
};

} // namespace qv::net

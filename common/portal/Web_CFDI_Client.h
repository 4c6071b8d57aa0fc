#pragma once
// What the clients of the CFDI web application (namespace "Web_CFDI") share:
// the state of their last call and the members of every data type (they read
// and write no fields of their own).
//
// A failed call raises qv::QvError with the call's code and text unless the
// service's location sets "cancelonerror" to a value other than 0 or 1; then
// execute returns an empty text and the code and text stay in
// SOAPParm_mod::SoapErrCode and SoapErrText. Codes: 0 "No error."; -10000
// minus the HTTP client's code (HTTP failure, time-out, connection lost);
// -20004/-20005/-20006 SOAP faults (client, server, other); a positive count
// of answer nodes read with "Error reading <answer element>" when the answer
// held something other than the expected field; minus the XML reader's code
// for an answer that is not XML; -20001 "Malformed SOAP message." when the
// body held nothing; -20007 "Invalid location name." (nothing is sent).

#include "runtime/net/DataType.h"
#include "runtime/net/SoapCall.h"

namespace qv {
class Currency;
}

namespace webcfdi {

// Number field text: the runtime's StrNumber of that length without
// decimals, blanks removed on both sides.
qv::net::SoapInput NumberField(const QString& name, const qv::Currency& value, short length);
qv::net::SoapInput NumberField(const QString& name, long long value, short length);
// Resets the web-service outcome (code 0, empty text).
void ResetSoapOutcome();

template <class Derived>
class Client : public qv::net::DataType<Derived> {
public:
    static constexpr const char* kNamespace = "Web_CFDI";

    // Clears the web-service error code and text and this client's state.
    void initialize() override {
        ResetSoapOutcome();
        call_ = qv::net::QVSoapCall();
    }
    // A client has no data of its own: reading passes over the element.
    int readxml(qv::net::QVXmlReader& reader) override;

    // Outcome of the last call.
    int ErrCode() const { return call_.ErrCode; }
    QString ErrText() const { return call_.ErrText; }
    QString FaultCode() const { return call_.FaultCode; }
    QString FaultString() const { return call_.FaultString; }
    QString FaultDetail() const { return call_.FaultDetail; }

    static std::vector<qv::net::XmlField> DeclareFields() { return {}; }

protected:
    // Runs the call of the client's service and returns the output text
    // (empty when none was read, or when the call failed without raising).
    QString call(std::vector<qv::net::SoapInput> inputs, const QString& output) {
        initialize();
        QString result;
        if (!call_.Execute(Derived::Service, inputs, {qv::net::SoapOutput::Text(output, result)}))
            return {};
        return result;
    }

    qv::net::QVSoapCall call_;
};

[[nodiscard]] int SkipClientElement(qv::net::QVXmlReader& reader);

template <class Derived>
int Client<Derived>::readxml(qv::net::QVXmlReader& reader) {
    return SkipClientElement(reader);
}

} // namespace webcfdi

#pragma once
// Client of FolioErogacion_WS.Execute of the budget web application
// (namespace "raridevodizido"): the expense-folio service. It sends a ZAVOD
// year, a folio, a branch and a unit and takes back the four values as the
// service answers them (an answer element that is missing keeps the value
// sent). The ZAVOD panels take their expense folio from the database; the
// program's factory creates this client by its type name.
//
// A failed call raises qv::QvError with the call's code and text unless the
// location's "cancelonerror" is neither 0 nor 1; then the code and text stay
// in SOAPParm_mod::SoapErrCode and SoapErrText. Codes: -10000 minus the HTTP
// client's code; -20004/-20005/-20006 SOAP faults (client, server, other);
// a positive count of answer elements read when the answer held something
// else; -20001 "Malformed SOAP message." when the body held nothing.

#include "runtime/core/Currency.h"
#include "runtime/net/DataType.h"
#include "runtime/net/SoapCall.h"

namespace qv::net {
class QVObjectFactory;
}

class raridevodizido_FolioErogacion_WS : public qv::net::DataType<raridevodizido_FolioErogacion_WS> {
public:
    static constexpr const char* kTypeName = "raridevodizido_FolioErogacion_WS";
    static constexpr const char* kNamespace = "raridevodizido";
    static const qv::net::SoapService Service;

    raridevodizido_FolioErogacion_WS() { initialize(); }

    // Clears the call's state and the web-service error code and text.
    void initialize() override;
    // A client has no data of its own: nothing is read.
    int readxml(qv::net::QVXmlReader&) override { return 1; }
    // A fresh client: nothing of this one is copied.
    std::shared_ptr<qv::net::QVDataType> Clone() const override;
    static std::vector<qv::net::XmlField> DeclareFields() { return {}; }

    void execute(int& Cgayo, qv::Currency& Folioupdate, short& Succve, short& Unicve);

    int ErrCode() const { return call_.ErrCode; }
    QString ErrText() const { return call_.ErrText; }

private:
    qv::net::QVSoapCall call_;
};

// Registers the client in a program's factory under its type name.
void RegisterFolioErogacion(qv::net::QVObjectFactory& factory);

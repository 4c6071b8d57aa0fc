/*
 * Builds a SOAP request from a list of named inputs, posts it over HTTP and hands each element of
 * the answer to the output that carries its name. Execute drives the call: it clears the last
 * outcome, looks up the location, has Envelope write the XML, posts it and lets readAnswer walk
 * the reply. The reader belongs to Execute, which asks it afterwards why reading stopped. Inputs
 * and outputs may point at the caller's objects, so those must live until Execute returns. The
 * outcome goes into the object and into SOAPParm_mod, where the next call overwrites it.
 */
#include "runtime/net/SoapCall.h"

#include "runtime/core/Error.h"
#include "runtime/net/DataType.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/SOAPLocation.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/net/XmlReader.h"

#include <QXmlStreamWriter>

namespace qv::net {

SoapInput SoapInput::Text(const QString& name, const QString& value) {
    SoapInput in;
    in.name = name;
    in.text = RightTrimmed(value);
    return in;
}

SoapInput SoapInput::Secret(const QString& name, const QString& value) {
    // Built through Text, so trailing white space is dropped here too. The flag leaves the
    // envelope unchanged; Execute reads it to mark the HTTP request.
    SoapInput in = Text(name, value);
    in.secret = true;
    return in;
}

SoapInput SoapInput::Number(const QString& name, long long value) {
    SoapInput in;
    in.name = name;
    in.text = QString::number(value);
    return in;
}

SoapInput SoapInput::Record(const QString& name, const QVDataType& value) {
    SoapInput in;
    in.name = name;
    // Only the address is kept; Envelope writes the record from it later.
    in.record = &value;
    return in;
}

SoapOutput SoapOutput::Record(const QString& name, QVDataType& target) {
    // An empty element counts as read without a call to readxml, whose result would have to be
    // above 0.
    return {name, [&target](QVXmlReader& r) { return r.IsEmptyElement() || target.readxml(r) > 0; }};
}

SoapOutput SoapOutput::Text(const QString& name, QString& target) {
    return {name, [&target](QVXmlReader& r) { return XmlSimpleText(r, target); }};
}

SoapOutput SoapOutput::Integer(const QString& name, long long& target) {
    return {name, [&target](QVXmlReader& r) {
                QString t;
                // The bounds work out to -922337203685477580 and 922337203685477580, since the
                // division cuts off the last digit.
                return XmlSimpleText(r, t) &&
                       XmlReadInteger(t, std::numeric_limits<long long>::min() / 10,
                                      std::numeric_limits<long long>::max() / 10, target);
            }};
}

QByteArray QVSoapCall::Envelope(const SoapService& service, const std::vector<SoapInput>& inputs) {
    QByteArray body;
    QXmlStreamWriter w(&body);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("SOAP-ENV:Envelope"));
    // The names above and below carry their prefix as plain text, so the prefixes have to be
    // declared by hand. The writer accepts attributes only directly after a start element, hence
    // before Body is opened.
    w.writeAttribute(QStringLiteral("xmlns:SOAP-ENV"), QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"));
    w.writeAttribute(QStringLiteral("xmlns:xsd"), QStringLiteral("http://www.w3.org/2001/XMLSchema"));
    w.writeAttribute(QStringLiteral("xmlns:SOAP-ENC"), QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/"));
    w.writeAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    w.writeStartElement(QStringLiteral("SOAP-ENV:Body"));
    w.writeStartElement(QString::fromUtf8(service.operation));
    // As the default namespace, this also covers the unprefixed input elements written below the
    // operation.
    w.writeAttribute(QStringLiteral("xmlns"), QString::fromUtf8(service.ns));
    for (const auto& in : inputs) {
        // A record takes precedence over text. Plain values are escaped by the writer, so an
        // ampersand in one does not break the XML.
        if (in.record)
            in.record->writexml(w, in.name, QString::fromUtf8(service.ns));
        else
            w.writeTextElement(in.name, in.text);
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return body;
}

// Returns 1 when the response element was read through or a fault was found, 0 when the expected
// structure is absent, and a negative value when the text broke off or an element was not
// accepted. Execute separates the two negative cases by asking r for its own error first.
int QVSoapCall::readAnswer(const QByteArray& answer, const SoapService& service,
                           const std::vector<SoapOutput>& outputs, bool& fault, QVXmlReader& r) {
    fault = false;
    // The result is not needed: the nodes before a break can still be read, and Read turns
    // negative on reaching it.
    r.OpenText(QString::fromUtf8(answer));
    int res;
    // The name is compared without regard to its prefix, so soap:Body is found as well as
    // SOAP-ENV:Body.
    while ((res = r.Read()) > 0)
        if (r.NodeType() == XmlNodeType::StartElement && r.Name().contains(u"Body"))
            break;
    if (res <= 0 || r.IsSimple())
        return res > 0 ? 0 : res;  // no body, or an empty one

    // Collects the fault's fields up to its end node. The caller returns 1 afterwards even if the
    // text breaks inside the fault, because Execute tests the fault flag before the reader's
    // error.
    auto readFault = [&]() {
        fault = true;
        if (r.IsSimple())
            return;
        while ((res = r.Read()) > 0) {
            if (r.NodeType() == XmlNodeType::EndElement && r.LocalName() == u"Fault")
                break;
            if (r.NodeType() != XmlNodeType::StartElement)
                continue;
            const QString n = r.LocalName().toLower();
            if (n == u"faultcode") FaultCode = r.Value().trimmed();
            else if (n == u"faultstring") FaultString = r.Value().trimmed();
            else if (n == u"detail") FaultDetail = r.Value().trimmed();
            // Value has already joined the inner text of a complex detail. Skipping to its end
            // node keeps its children from being taken for fault fields.
            if (!r.IsSimple())
                r.SkipElement();
        }
    };

    res = r.Read();
    if (res <= 0 || r.NodeType() != XmlNodeType::StartElement)
        return res > 0 ? 0 : res;
    if (r.LocalName() == u"Fault") {
        readFault();
        return 1;
    }
    // The qualified name is kept because the loop below ends at the end node that repeats it.
    const QString response = r.Name();
    if (r.IsSimple())
        return 1;  // an answer without output elements
    res = r.Read();
    // A fault is also recognised as the first element inside the response element.
    if (res > 0 && r.NodeType() == XmlNodeType::StartElement && r.LocalName() == u"Fault") {
        readFault();
        return 1;
    }
    const QString ns = QString::fromUtf8(service.ns);
    int count = 0;
    // Outputs may arrive in any order, and one that never arrives is no error: its target is left
    // alone. Each read must leave the reader on the last node of its element, because the Read at
    // the bottom moves on from there; stopping earlier would present inner nodes as further answer
    // elements.
    while (res > 0 && !(r.NodeType() == XmlNodeType::EndElement && r.Name() == response)) {
        ++count;
        bool handled = false;
        if (r.NodeType() == XmlNodeType::StartElement &&
            (r.NamespaceURI().isEmpty() || r.NamespaceURI() == ns)) {
            for (const auto& out : outputs) {
                if (out.name == r.LocalName()) {
                    handled = out.read(r);
                    break;
                }
            }
        }
        if (!handled) {
            SOAPParm_mod::SoapErrText += QStringLiteral("Error reading ") + response + SOAPParm_mod::NewLine();
            // The position of the refused element: if the third one fails, this gives -3 and
            // Execute reports code 3.
            return -count;
        }
        res = r.Read();
    }
    return res;
}

bool QVSoapCall::Execute(const SoapService& service, const std::vector<SoapInput>& inputs,
                         const std::vector<SoapOutput>& outputs) {
    ErrCode = 0;
    ErrText.clear();
    FaultCode.clear();
    FaultString.clear();
    FaultDetail.clear();
    SOAPParm_mod::SoapErrCode = 0;
    // Must be empty before the call, since readAnswer appends to it.
    SOAPParm_mod::SoapErrText.clear();
    const QString location = QString::fromUtf8(service.location);

    int code = 0;
    QString text;
    if (!SOAPParm_mod::FindLocation(location)) {
        // Calling whatever the client's defaults point at would only hide the fault.
        code = -20007;
        text = SOAPParm_mod::LastErrText().isEmpty() ? QStringLiteral("Invalid location name.")
                                                     : SOAPParm_mod::LastErrText();
    } else {
        QVHttpClient http;
        SOAPParm_mod::ConfigureClient(location, http);
        http.AddHeader(QStringLiteral("Content-type"), QStringLiteral("text/xml;charset=utf-8"));
        http.AddHeader(QStringLiteral("SOAPAction"), QString::fromUtf8(service.action));
        for (const auto& in : inputs)
            http.CarriesSecret = http.CarriesSecret || in.secret;
        http.AddString(Envelope(service, inputs));
        if (http.Host.trimmed().isEmpty()) {
            // Shares the number range and the text layout of the HTTP errors below, with status 0
            // and no reason, although nothing was sent.
            code = -10000 - QVHttpClient::InvalidRequest;
            text = QStringLiteral("No host is configured for the web-service location %1. (HTTP Error: 0 )")
                       .arg(location);
        } else {
            http.Execute(QStringLiteral("POST"), QString::fromUtf8(service.objectName));
            // Tested ahead of ErrCode, so an oversized answer gives -20001 whatever error the
            // client holds besides.
            if (http.AnswerTooLarge()) {
                // an answer beyond every bound is no well-formed answer
                code = -20001;
                text = QStringLiteral("Malformed SOAP message.");
            } else if (http.ErrCode() != 0) {
                // An HTTP client error of 5 becomes -10005.
                code = -http.ErrCode() - 10000;
                text = http.ErrDescription() + QStringLiteral(" (HTTP Error: ") + QString::number(http.StatusCode()) +
                       u' ' + http.ReasonLine() + u')';
            } else {
                bool fault = false;
                QVXmlReader r;
                const int res = readAnswer(http.Answer(), service, outputs, fault, r);
                // The order of these tests matters. A refused text also sets the reader's error
                // code, so the limit comes first; a negative res can stem from the reader or from
                // an unaccepted element, so the reader's error comes before res.
                if (r.LimitExceeded()) {
                    code = -20001;
                    text = QStringLiteral("Malformed SOAP message.");
                } else if (fault) {
                    // Compared whole and in lower case: SOAP-ENV:Client gives -20004, and a code
                    // that is neither of the two names gives -20006 with the code itself in the
                    // text.
                    const QString fc = FaultCode.toLower();
                    if (fc == u"soap-env:client") {
                        code = -20004;
                        text = QStringLiteral("Error in client request.");
                    } else if (fc == u"soap-env:server") {
                        code = -20005;
                        text = QStringLiteral("Error in server execution.");
                    } else {
                        code = -20006;
                        text = QStringLiteral("Unknown error: ") + FaultCode;
                    }
                    text += SOAPParm_mod::NewLine() + QStringLiteral("Message: ") + FaultString +
                            SOAPParm_mod::NewLine() + QStringLiteral("Detail: ") + FaultDetail;
                } else if (r.ErrCode() != 0) {
                    code = -r.ErrCode();
                    text = r.ErrDescription();
                } else if (res < 0) {
                    code = -res;
                    text = SOAPParm_mod::SoapErrText;
                } else if (res > 0) {
                    code = 0;
                    text = QStringLiteral("No error.");
                } else {
                    // Here res is 0: no body, a body without child elements, or a text that ended
                    // too early.
                    code = -20001;
                    text = QStringLiteral("Malformed SOAP message.");
                }
            }
        }
    }

    ErrCode = code;
    ErrText = text;
    if (code != 0) {
        const SOAPLocation* loc = SOAPParm_mod::FindLocation(location);
        // Stored before raising, so whoever catches the error finds the same code and text here.
        // An unknown location has no CancelOnError to consult and raises.
        SOAPParm_mod::SoapErrCode = code;
        SOAPParm_mod::SoapErrText = text;
        if (!loc || loc->CancelOnError == 0 || loc->CancelOnError == 1)
            qv::RaiseError(code, text);
        return false;
    }
    SOAPParm_mod::SoapErrCode = 0;
    SOAPParm_mod::SoapErrText = text;
    return true;
}

} // namespace qv::net

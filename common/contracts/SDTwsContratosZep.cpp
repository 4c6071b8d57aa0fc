/*
 * Makes the SOAP call for one contract and fills a typed record from the answer. The field table
 * ties the service's element names to members, and execute passes a new record to the call as the
 * place for its output. Before each call initialize puts the error state back to none, so ErrCode
 * and ErrText speak of the latest call only.
 */
#include "common/contracts/SDTwsContratosZep.h"

#include "runtime/net/SOAPParm_mod.h"
#include "runtime/net/XmlReader.h"

using qv::net::Field;
using qv::net::SoapInput;
using qv::net::SoapOutput;
using qv::net::XmlDateOnly;

std::vector<qv::net::XmlField> SDTwsContratosZep::DeclareFields()
{
    return {
        Field("WSccnrocontrato", &SDTwsContratosZep::Wsccnrocontrato),
        Field("WScccontratoloc", &SDTwsContratosZep::Wscccontratoloc, 0, 2),
        Field("WSccsuccve", &SDTwsContratosZep::Wsccsuccve, 0, 2),
        Field("WSccunicve", &SDTwsContratosZep::Wsccunicve, 0, 2),
        Field("WSccarearequiere", &SDTwsContratosZep::Wsccarearequiere, 0, 6),
        Field("WSccrazonsoc", &SDTwsContratosZep::Wsccrazonsoc),
        Field("WSccrfc", &SDTwsContratosZep::Wsccrfc),
        Field("WSccfchinivigencia", &SDTwsContratosZep::Wsccfchinivigencia, XmlDateOnly),
        Field("WSccfchfinvigencia", &SDTwsContratosZep::Wsccfchfinvigencia, XmlDateOnly),
        Field("WScccvecontrato", &SDTwsContratosZep::Wscccvecontrato, 0, 6),
        Field("WScccvetpoadj", &SDTwsContratosZep::Wscccvetpoadj, 0, 6),
        Field("WScccvecategoria", &SDTwsContratosZep::Wscccvecategoria, 0, 6),
    };
}

const qv::net::SoapService TUVA_WSinfoContratosZep::Service{
    "TUVA_WSinfoContratosZep", "TUVAaction/AWSINFOCONTRATOSZEP.Execute", "awsinfocontratoszep",
    "WSinfoContratosZep.Execute", "TUVA"};

TUVA_WSinfoContratosZep::TUVA_WSinfoContratosZep() { initialize(); }

void TUVA_WSinfoContratosZep::initialize()
{
    // These two belong to the SOAP module and not to this object, so creating a client also wipes
    // the status another client left there.
    qv::net::SOAPParm_mod::SoapErrCode = 0;
    qv::net::SOAPParm_mod::SoapErrText.clear();
    call_ = qv::net::QVSoapCall();
}

int TUVA_WSinfoContratosZep::readxml(qv::net::QVXmlReader& reader)
{
    reader.SkipElement();
    return 1;
}

std::shared_ptr<SDTwsContratosZep> TUVA_WSinfoContratosZep::execute(const QString& Nrocontrato)
{
    initialize();
    auto answer = std::make_shared<SDTwsContratosZep>();
    call_.Execute(Service, {SoapInput::Text(QStringLiteral("Nrocontrato"), Nrocontrato)},
                  {SoapOutput::Record(QStringLiteral("Cont"), *answer)});
    // A call that returns without throwing gives a record even if ErrCode is not 0, so callers
    // must test the code before trusting the fields.
    return answer;
}

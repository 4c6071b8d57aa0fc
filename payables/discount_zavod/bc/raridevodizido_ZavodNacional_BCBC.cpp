/*
 * Sends one ZavodNacional record to the TCEGAPNACIONAL_BC SOAP component and reads the answer back
 * into the same object. The public operations differ only in the service descriptor they hand to
 * run and, for the load, in the key values. run clears the error state, builds the parameters,
 * makes the call and returns the messages collected. The call object and the SOAPParm_mod pair are
 * reused by successive operations, so an error has to be read before the next one starts.
 */
#include "payables/discount_zavod/bc/raridevodizido_ZavodNacional_BCBC.h"

#include "payables/discount_zavod/bc/ZavodNacional.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/net/ObjectFactory.h"
#include "runtime/net/SOAPParm_mod.h"

using qv::net::SoapInput;
using qv::net::SoapOutput;
using qv::net::SoapService;

namespace {

constexpr const char* kLocation = "raridevodizido_ZavodNacional_BCBC";
constexpr const char* kObject = "tcegapnacional_bc_ws";
constexpr const char* kNs = "raridevodizido";

// The four descriptors vary only in the action and the qualified method name; a further operation
// needs one more constant and a one-line method calling run.
const SoapService kSave{kLocation, "menucontrolzepaction/TCEGAPNACIONAL_BC.SaveSvc", kObject,
                        "ZavodNacional_BCBC.SaveSvc", kNs};
const SoapService kDelete{kLocation, "menucontrolzepaction/TCEGAPNACIONAL_BC.DeleteSvc", kObject,
                          "ZavodNacional_BCBC.DeleteSvc", kNs};
const SoapService kCheck{kLocation, "menucontrolzepaction/TCEGAPNACIONAL_BC.CheckSvc", kObject,
                         "ZavodNacional_BCBC.CheckSvc", kNs};
const SoapService kLoadKey{kLocation, "menucontrolzepaction/TCEGAPNACIONAL_BC.LoadKeySvc", kObject,
                           "ZavodNacional_BCBC.LoadKeySvc", kNs};

// The number becomes text without decimals in the given width and then loses its outer blanks: 3
// in width 2 goes out as "3".
SoapInput keyNumber(const char* name, const qv::Currency& value, short width)
{
    return SoapInput{QString::fromLatin1(name), qv_stdfu_mod::StrNumber(value, width, 0).trimmed()};
}

} // namespace

// Also runs from the constructor, so merely creating a client wipes the code and text that an
// earlier call left in SOAPParm_mod.
void raridevodizido_ZavodNacional_BCBC::initialize()
{
    qv::net::SOAPParm_mod::SoapErrCode = 0;
    qv::net::SOAPParm_mod::SoapErrText.clear();
    call_ = qv::net::QVSoapCall();
}

// The clone starts empty: the error code and text held in call_ are not carried over.
std::shared_ptr<qv::net::QVDataType> raridevodizido_ZavodNacional_BCBC::Clone() const
{
    return std::make_shared<raridevodizido_ZavodNacional_BCBC>();
}

std::shared_ptr<qv::net::QVSCollection> raridevodizido_ZavodNacional_BCBC::run(const SoapService& service,
                                                                               ZavodNacional& zavod,
                                                                               std::vector<SoapInput> keys)
{
    initialize();
    auto messages = Messages_Message::Collection();
    // The record goes first and the key values follow in the caller's order; save, delete and
    // check add none.
    std::vector<SoapInput> inputs{SoapInput::Record(QStringLiteral("bcZavodNacional"), zavod)};
    inputs.insert(inputs.end(), keys.begin(), keys.end());
    // zavod is both input and output, so the caller's object changes in place. The reader lambda
    // holds its own share of the message collection.
    call_.Execute(service, inputs,
                  {SoapOutput::Record(QStringLiteral("bcZavodNacional"), zavod),
                   SoapOutput{QStringLiteral("bcZavodNacionalMessages"), [messages](qv::net::QVXmlReader& r) {
                                  return qv::net::XmlReadCollection(*messages, r);
                              }}});
    return messages;
}

std::shared_ptr<qv::net::QVSCollection> raridevodizido_ZavodNacional_BCBC::savesvc(ZavodNacional& zavod)
{
    return run(kSave, zavod, {});
}

std::shared_ptr<qv::net::QVSCollection> raridevodizido_ZavodNacional_BCBC::deletesvc(ZavodNacional& zavod)
{
    return run(kDelete, zavod, {});
}

std::shared_ptr<qv::net::QVSCollection> raridevodizido_ZavodNacional_BCBC::checksvc(ZavodNacional& zavod)
{
    return run(kCheck, zavod, {});
}

std::shared_ptr<qv::net::QVSCollection> raridevodizido_ZavodNacional_BCBC::loadkeysvc(ZavodNacional& zavod,
                                                                                      short branch, short unit,
                                                                                      std::int32_t year,
                                                                                      const qv::Currency& folio,
                                                                                      short type)
{
    // The integers pass through Currency so that all five values use one formatter; folio arrives
    // as Currency because 11 digits exceed a 32-bit integer.
    return run(kLoadKey, zavod,
               {keyNumber("Succve", qv::Currency::fromInt(branch), 2), keyNumber("Unicve", qv::Currency::fromInt(unit), 2),
                keyNumber("Cgayo", qv::Currency::fromInt(year), 6), keyNumber("Cgfolio", folio, 11),
                keyNumber("Cgtpodoc", qv::Currency::fromInt(type), 2)});
}

void RegisterZavodNacionalClient(qv::net::QVObjectFactory& factory)
{
    factory.Register<raridevodizido_ZavodNacional_BCBC>(QString::fromLatin1(raridevodizido_ZavodNacional_BCBC::kTypeName));
    RegisterZavodNacionalTypes(factory);
}

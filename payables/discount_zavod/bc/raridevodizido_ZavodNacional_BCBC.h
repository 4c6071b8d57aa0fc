#pragma once
// Client of the budget system's ZAVOD business component TCEGAPNACIONAL_BC
// (namespace "raridevodizido"): saves, deletes, checks or loads by its key
// one national ZAVOD. Each operation sends the ZavodNacional given, reads the
// ZAVOD the component answers back into it (members absent from the answer
// keep their values) and returns the component's messages (Messages.Message).
//
// A failed call raises qv::QvError with the call's code and text unless the
// location's "cancelonerror" is neither 0 nor 1; then the code and text stay
// in SOAPParm_mod::SoapErrCode and SoapErrText and the messages read so far
// are returned. No voucher of this system goes through it: the generators
// write their vouchers to the database.

#include "runtime/net/DataType.h"
#include "runtime/net/QVSCollection.h"
#include "runtime/net/SoapCall.h"

#include <cstdint>
#include <memory>

class ZavodNacional;

namespace qv {
class Currency;
}
namespace qv::net {
class QVObjectFactory;
}

class raridevodizido_ZavodNacional_BCBC : public qv::net::DataType<raridevodizido_ZavodNacional_BCBC> {
public:
    static constexpr const char* kTypeName = "raridevodizido_ZavodNacional_BCBC";
    static constexpr const char* kNamespace = "raridevodizido";

    raridevodizido_ZavodNacional_BCBC() { initialize(); }

    void initialize() override;
    int readxml(qv::net::QVXmlReader&) override { return 1; }
    std::shared_ptr<qv::net::QVDataType> Clone() const override;
    static std::vector<qv::net::XmlField> DeclareFields() { return {}; }

    std::shared_ptr<qv::net::QVSCollection> savesvc(ZavodNacional& zavod);
    std::shared_ptr<qv::net::QVSCollection> deletesvc(ZavodNacional& zavod);
    std::shared_ptr<qv::net::QVSCollection> checksvc(ZavodNacional& zavod);
    std::shared_ptr<qv::net::QVSCollection> loadkeysvc(ZavodNacional& zavod, short branch, short unit,
                                                       std::int32_t year, const qv::Currency& folio, short type);

    int ErrCode() const { return call_.ErrCode; }
    QString ErrText() const { return call_.ErrText; }

private:
    std::shared_ptr<qv::net::QVSCollection> run(const qv::net::SoapService& service, ZavodNacional& zavod,
                                                std::vector<qv::net::SoapInput> keys);
    qv::net::QVSoapCall call_;
};

// Registers the client in a program's factory under its type name.
void RegisterZavodNacionalClient(qv::net::QVObjectFactory& factory);

/*
 * Holds the non-template helpers behind the CFDI clients: number inputs, the reset of the shared
 * call outcome and the skipping of a client's element.
 */
#include "common/portal/Web_CFDI_Client.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/net/XmlReader.h"

namespace webcfdi {

qv::net::SoapInput NumberField(const QString& name, const qv::Currency& value, short length) {
    qv::net::SoapInput in;
    in.name = name;
    // StrNumber's text can carry padding up to length, so it is trimmed before it is sent.
    in.text = qv_stdfu_mod::StrNumber(value, length, 0).trimmed();
    return in;
}

qv::net::SoapInput NumberField(const QString& name, long long value, short length) {
    return NumberField(name, qv::Currency::fromInt(value), length);
}

void ResetSoapOutcome() {
    qv::net::SOAPParm_mod::SoapErrCode = 0;
    qv::net::SOAPParm_mod::SoapErrText.clear();
}

int SkipClientElement(qv::net::QVXmlReader& reader) {
    reader.SkipElement();
    return 1;
}

} // namespace webcfdi

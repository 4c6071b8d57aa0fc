#pragma once
// Client of keld151.Execute of the CFDI web application: marks a remission of
// the commercial system as invoiced under a UUID (Marcar 1), or unmarks it
// (Marcar 0 with a single blank as UUID). The five keys identify the
// remission. Returns "retval"; callers do not examine it. Failures: see
// Web_CFDI_Client.h.

#include "common/portal/Web_CFDI_Client.h"

class Web_CFDI_keld151 : public webcfdi::Client<Web_CFDI_keld151> {
public:
    static constexpr const char* kTypeName = "Web_CFDI_keld151";
    static const qv::net::SoapService Service;

    Web_CFDI_keld151() { initialize(); }

    QString execute(const qv::Currency& Keld_regcve, const qv::Currency& Keld_unicave,
                    const qv::Currency& Keld_almcve, const qv::Currency& Keld_cancve,
                    const qv::Currency& Keld_docord, int Marcar, const QString& Uuid);
};

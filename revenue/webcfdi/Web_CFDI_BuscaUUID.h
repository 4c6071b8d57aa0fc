#pragma once
// Client of BuscaUUID.Execute of the CFDI web application: the UUID stamped
// for a series and folio whose stamping answer was lost (Cfditipo 11 for a
// movement-151 document, 2 otherwise). Returns "Uuid", empty when the
// service knows none. Failures: see Web_CFDI_Client.h.

#include "common/portal/Web_CFDI_Client.h"

class Web_CFDI_BuscaUUID : public webcfdi::Client<Web_CFDI_BuscaUUID> {
public:
    static constexpr const char* kTypeName = "Web_CFDI_BuscaUUID";
    static const qv::net::SoapService Service;

    Web_CFDI_BuscaUUID() { initialize(); }

    QString execute(const QString& Serie, const QString& Folio, int Cfditipo);
};

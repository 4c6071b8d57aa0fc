#pragma once
// Client of Polizas.Execute of the CFDI web application: reports stamped
// UUIDs with their contra-recibo, ZAVOD and policy data (Strxml, a "Polizas"
// XML text). Returns "Respuesta"; callers do not examine it. Failures: see
// Web_CFDI_Client.h.

#include "common/portal/Web_CFDI_Client.h"

class Web_CFDI_Polizas : public webcfdi::Client<Web_CFDI_Polizas> {
public:
    static constexpr const char* kTypeName = "Web_CFDI_Polizas";
    static const qv::net::SoapService Service;

    Web_CFDI_Polizas() { initialize(); }

    QString execute(const QString& Strxml);
};

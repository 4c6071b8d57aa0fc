#pragma once
// Client of Main.Execute of the CFDI web application: stamps a CFDI text
// (Strxml the whole document, Tipo the issuing type code) or cancels a
// stamped document (Strxml its UUID, Tipo 5). Callers send Proveedor 2 and
// Mail "1". Returns "Respuesta": an XML text whose "Parametros" element
// tells the outcome (ExitoCFDI, RespestaWebService). Failures: see
// Web_CFDI_Client.h.

#include "common/portal/Web_CFDI_Client.h"

class Web_CFDI_Main : public webcfdi::Client<Web_CFDI_Main> {
public:
    static constexpr const char* kTypeName = "Web_CFDI_Main";
    static const qv::net::SoapService Service;

    Web_CFDI_Main() { initialize(); }

    QString execute(const QString& Strxml, short Tipo, const qv::Currency& Proveedor, const QString& Mail);
};

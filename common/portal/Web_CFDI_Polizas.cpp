/*
 * Describes the Polizas service and sends its XML through the base client's call, which clears the
 * previous outcome first.
 */
#include "common/portal/Web_CFDI_Polizas.h"

using qv::net::SoapInput;

const qv::net::SoapService Web_CFDI_Polizas::Service{"Web_CFDI_Polizas", "Web_CFDIaction/APOLIZAS.Execute",
                                                     "apolizas", "Polizas.Execute", "Web_CFDI"};

QString Web_CFDI_Polizas::execute(const QString& Strxml) {
    return call({SoapInput::Text(QStringLiteral("Strxml"), Strxml)}, QStringLiteral("Respuesta"));
}

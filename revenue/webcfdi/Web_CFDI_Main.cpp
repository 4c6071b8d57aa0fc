/*
 * Describes the service and sends the text, type, supplier and mail as named fields through the
 * shared client's call. The answer's Respuesta comes back as plain text; telling success from
 * refusal is left to the caller.
 */
#include "revenue/webcfdi/Web_CFDI_Main.h"

using qv::net::SoapInput;

const qv::net::SoapService Web_CFDI_Main::Service{"Web_CFDI_Main", "Web_CFDIaction/AMAIN.Execute", "amain",
                                                  "Main.Execute", "Web_CFDI"};

QString Web_CFDI_Main::execute(const QString& Strxml, short Tipo, const qv::Currency& Proveedor,
                               const QString& Mail) {
    return call({SoapInput::Text(QStringLiteral("Strxml"), Strxml), webcfdi::NumberField(QStringLiteral("Tipo"), Tipo, 2),
                 webcfdi::NumberField(QStringLiteral("Proveedor"), Proveedor, 11),
                 SoapInput::Text(QStringLiteral("Mail"), Mail)},
                QStringLiteral("Respuesta"));
}

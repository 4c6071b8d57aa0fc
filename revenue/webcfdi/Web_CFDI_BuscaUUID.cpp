/*
 * Describes the service and sends series, folio and document type as named fields through the
 * shared client's call, which is told to give back the answer's Uuid field.
 */
#include "revenue/webcfdi/Web_CFDI_BuscaUUID.h"

using qv::net::SoapInput;

const qv::net::SoapService Web_CFDI_BuscaUUID::Service{"Web_CFDI_BuscaUUID", "Web_CFDIaction/ABUSCAUUID.Execute",
                                                       "abuscauuid", "BuscaUUID.Execute", "Web_CFDI"};

QString Web_CFDI_BuscaUUID::execute(const QString& Serie, const QString& Folio, int Cfditipo) {
    return call({SoapInput::Text(QStringLiteral("Serie"), Serie), SoapInput::Text(QStringLiteral("Folio"), Folio),
                 webcfdi::NumberField(QStringLiteral("Cfditipo"), Cfditipo, 6)},
                QStringLiteral("Uuid"));
}

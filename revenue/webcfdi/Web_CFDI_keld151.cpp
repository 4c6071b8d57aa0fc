/*
 * Describes the service and sends the remission's five keys, the mark and the UUID as named fields
 * through the shared client's call, giving back the answer's retval.
 */
#include "revenue/webcfdi/Web_CFDI_keld151.h"

using qv::net::SoapInput;
using webcfdi::NumberField;

const qv::net::SoapService Web_CFDI_keld151::Service{"Web_CFDI_keld151", "Web_CFDIaction/AKELD151.Execute",
                                                     "akeld151", "keld151.Execute", "Web_CFDI"};

QString Web_CFDI_keld151::execute(const qv::Currency& Keld_regcve, const qv::Currency& Keld_unicave,
                                  const qv::Currency& Keld_almcve, const qv::Currency& Keld_cancve,
                                  const qv::Currency& Keld_docord, int Marcar, const QString& Uuid) {
    // The five keys share one type, so the compiler cannot notice two of them swapped by a caller;
    // keep this order in step with the parameters.
    return call({NumberField(QStringLiteral("Keld_regcve"), Keld_regcve, 11),
                 NumberField(QStringLiteral("Keld_unicave"), Keld_unicave, 11),
                 NumberField(QStringLiteral("Keld_almcve"), Keld_almcve, 11),
                 NumberField(QStringLiteral("Keld_cancve"), Keld_cancve, 11),
                 NumberField(QStringLiteral("Keld_docord"), Keld_docord, 11),
                 NumberField(QStringLiteral("Marcar"), Marcar, 6), SoapInput::Text(QStringLiteral("Uuid"), Uuid)},
                QStringLiteral("retval"));
}

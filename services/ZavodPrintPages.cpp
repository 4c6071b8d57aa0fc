#include "services/ZavodPrintPages.h"

#include <QStringList>

namespace zepsim {

SoapAnswer ZavodPrintPages::handle(const SoapRequest& request, const QJsonObject&) {
    SoapAnswer a;
    a.fault = true;
    a.faultCode = QStringLiteral("SOAP-ENV:Client");
    a.faultString = QStringLiteral("Unknown operation ") + request.operation;
    return a;
}

bool ZavodPrintPages::page(const QString& object, const QString& query, QByteArray& html) {
    const bool national = object == u"oimprimecegapnacional_ingreso";
    if (!national && object != u"oimprimeingreso")
        return false;
    const QStringList parts = query.split(u',');
    if (parts.size() != 5)
        return false;
    html = (QStringLiteral("<html><body><h1>ZAVOD de Ingreso") +
            (national ? QStringLiteral(" (Nacional)") : QString()) + QStringLiteral("</h1><p>Sucursal ") +
            XmlEscape(parts[0]) + QStringLiteral(", Unidad ") + XmlEscape(parts[1]) + QStringLiteral(", Año ") +
            XmlEscape(parts[2]) + QStringLiteral(", Folio ") + XmlEscape(parts[3]) + QStringLiteral(", Tipo ") +
            XmlEscape(parts[4]) + QStringLiteral("</p></body></html>"))
               .toUtf8();
    return true;
}

} // namespace zepsim

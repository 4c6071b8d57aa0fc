#include "services/ZavodPrintPages.h"

#include <QHash>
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
    static const QHash<QString, QString> titles{
        {QStringLiteral("oimprimecegapnacional_ingreso"), QStringLiteral("ZAVOD de Ingreso (Nacional)")},
        {QStringLiteral("oimprimeingreso"), QStringLiteral("ZAVOD de Ingreso")},
        {QStringLiteral("oimprimecegapnacional_prov"), QStringLiteral("ZAVOD de Pago a Proveedores")},
        {QStringLiteral("oimprimecegapnacional_provinter"), QStringLiteral("ZAVOD de Pago a Instituciones")},
    };
    const auto title = titles.constFind(object);
    if (title == titles.cend())
        return false;
    const QStringList parts = query.split(u',');
    if (parts.size() != 5)
        return false;
    pages_.append(QJsonObject{{QStringLiteral("page"), object}, {QStringLiteral("query"), query}});
    html = (QStringLiteral("<html><body><h1>") + title.value() + QStringLiteral("</h1><p>Sucursal ") +
            XmlEscape(parts[0]) + QStringLiteral(", Unidad ") + XmlEscape(parts[1]) + QStringLiteral(", Año ") +
            XmlEscape(parts[2]) + QStringLiteral(", Folio ") + XmlEscape(parts[3]) + QStringLiteral(", Tipo ") +
            XmlEscape(parts[4]) + QStringLiteral("</p></body></html>"))
               .toUtf8();
    return true;
}

QJsonObject ZavodPrintPages::state() const { return {{QStringLiteral("pages"), pages_}}; }

} // namespace zepsim

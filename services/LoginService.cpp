/*
 * Looks the caller's account and password up in the configured users and writes the matching
 * user's answer as a fixed list of XML elements, with defaults for whatever is absent. It keeps no
 * state between calls.
 */
#include "services/LoginService.h"

#include <QJsonArray>

namespace zepsim {

namespace {
// These names serve both as keys into the configured answer and as element names, written in this
// order.
const char* const kFields[] = {"idLogin", "NombreUsr", "NombreCortoUsr", "UbicacionUsr", "PuestoUsr",
                               "CorreoUsr", "SucCve", "SucDes", "Unicve", "UniDesc",
                               "AreaCve", "AreaDes", "NroExp"};
}

SoapAnswer LoginService::handle(const SoapRequest& request, const QJsonObject& settings) {
    SoapAnswer a;
    if (request.operation != u"WSLoginLdap.Execute") {
        a.fault = true;
        a.faultCode = QStringLiteral("SOAP-ENV:Client");
        a.faultString = QStringLiteral("Unknown operation ") + request.operation;
        return a;
    }
    const QString account = request.fields.value(QStringLiteral("Idusr"));
    const QString password = request.fields.value(QStringLiteral("Passwdusr"));
    QJsonObject answer;
    for (const auto& u : settings.value(QStringLiteral("users")).toArray()) {
        const QJsonObject user = u.toObject();
        if (user.value(QStringLiteral("account")).toString() == account &&
            user.value(QStringLiteral("password")).toString() == password) {
            answer = user.value(QStringLiteral("answer")).toObject();
            // The first matching user wins. A configured idLogin stays as it is, even 0.
            if (!answer.contains(QStringLiteral("idLogin")))
                answer.insert(QStringLiteral("idLogin"), 1);
            break;
        }
    }
    QString xml = QStringLiteral("<Valoresrtn>");
    for (const char* f : kFields) {
        const QString name = QString::fromLatin1(f);
        const QJsonValue v = answer.value(name);
        // JSON numbers are cut to whole ones, so 12.7 becomes 12. Without a match the answer is
        // empty: NombreUsr comes out blank and idLogin as 0, which is how a refused login shows.
        const QString text = v.isDouble() ? QString::number(static_cast<qint64>(v.toDouble()))
                             : v.isString() ? v.toString()
                             : (name.endsWith(u"Usr") || name.endsWith(u"Des") || name.endsWith(u"Desc"))
                                 ? QString()
                                 : QStringLiteral("0");
        xml += u'<' + name + u'>' + XmlEscape(text) + QStringLiteral("</") + name + u'>';
    }
    xml += QStringLiteral("</Valoresrtn>");
    a.responseXml = xml;
    return a;
}

} // namespace zepsim

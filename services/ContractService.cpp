/*
 * Looks up one contract in the configured list by its number and answers its fields as XML. The
 * list is read from the settings on each request, and nothing is kept between calls. A number that
 * is not found goes through the same path with an empty object, for which Number and Day supply
 * the defaults.
 */
#include "services/ContractService.h"

#include <QJsonArray>

namespace zepsim {

namespace {

// A missing or non-numeric value gives "0"; a fraction is cut off, so 7.9 gives "7".
QString Number(const QJsonObject& c, const char* name)
{
    return QString::number(static_cast<qint64>(c.value(QString::fromLatin1(name)).toDouble()));
}

QString Day(const QJsonObject& c, const char* name)
{
    const QString d = c.value(QString::fromLatin1(name)).toString();
    return d.isEmpty() ? QStringLiteral("0000-00-00") : d;
}

} // namespace

SoapAnswer ContractService::handle(const SoapRequest& request, const QJsonObject& settings)
{
    SoapAnswer a;
    if (request.operation != u"WSinfoContratosZep.Execute") {
        a.fault = true;
        a.faultCode = QStringLiteral("SOAP-ENV:Client");
        a.faultString = QStringLiteral("Unknown operation ") + request.operation;
        return a;
    }
    const QString wanted = request.fields.value(QStringLiteral("Nrocontrato")).trimmed();
    QJsonObject found;
    // Both numbers are compared trimmed and the first match wins. The test for an empty request
    // keeps it from matching a contract configured without a number.
    for (const auto& v : settings.value(QStringLiteral("contracts")).toArray())
        if (v.toObject().value(QStringLiteral("number")).toString().trimmed() == wanted && !wanted.isEmpty()) {
            found = v.toObject();
            break;
        }
    // Escapes the text but not the name, so names must be plain literals.
    const auto el = [](const char* name, const QString& text) {
        const QString n = QString::fromLatin1(name);
        return u'<' + n + u'>' + XmlEscape(text) + QStringLiteral("</") + n + u'>';
    };
    QString xml = QStringLiteral("<Cont>");
    xml += el("WSccnrocontrato", found.value(QStringLiteral("number")).toString());
    xml += el("WScccontratoloc", Number(found, "local"));
    xml += el("WSccsuccve", Number(found, "branch"));
    xml += el("WSccunicve", Number(found, "unit"));
    xml += el("WSccarearequiere", Number(found, "area"));
    xml += el("WSccrazonsoc", found.value(QStringLiteral("name")).toString());
    xml += el("WSccrfc", found.value(QStringLiteral("rfc")).toString());
    xml += el("WSccfchinivigencia", Day(found, "from"));
    xml += el("WSccfchfinvigencia", Day(found, "to"));
    xml += el("WScccvecontrato", Number(found, "key"));
    xml += el("WScccvetpoadj", Number(found, "award"));
    xml += el("WScccvecategoria", Number(found, "category"));
    xml += QStringLiteral("</Cont>");
    a.responseXml = xml;
    return a;
}

} // namespace zepsim

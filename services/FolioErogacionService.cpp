/*
 * Answers a folio request by echoing its year, branch and unit and adding a step to the folio. It
 * keeps no counter: the same request gets the same answer again.
 */
#include "services/FolioErogacionService.h"

namespace zepsim {

SoapAnswer FolioErogacionService::handle(const SoapRequest& request, const QJsonObject& settings)
{
    SoapAnswer a;
    if (request.operation != u"FolioErogacion_WS.Execute") {
        a.fault = true;
        a.faultCode = QStringLiteral("SOAP-ENV:Client");
        a.faultString = QStringLiteral("Unknown operation ") + request.operation;
        return a;
    }
    // The default applies only when the key is absent; a configured 0 returns the folio unchanged.
    const qint64 step = settings.contains(QStringLiteral("step"))
                            ? static_cast<qint64>(settings.value(QStringLiteral("step")).toDouble())
                            : 1;
    // A missing or non-numeric field reads as 0.
    const auto number = [&](const char* name) {
        return request.fields.value(QString::fromLatin1(name)).trimmed().toLongLong();
    };
    const auto el = [](const char* name, qint64 value) {
        const QString n = QString::fromLatin1(name);
        return u'<' + n + u'>' + QString::number(value) + QStringLiteral("</") + n + u'>';
    };
    // Folioupdate 41 with step 1 answers 42.
    a.responseXml = el("Cgayo", number("Cgayo")) + el("Folioupdate", number("Folioupdate") + step)
                    + el("Succve", number("Succve")) + el("Unicve", number("Unicve"));
    return a;
}

} // namespace zepsim

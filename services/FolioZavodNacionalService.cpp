/*
 * Answers a SOAP call with the next number of a series named by three numeric request fields.
 * handle advances the last number kept for that series in a hash, while state just copies the hash
 * into JSON, so reading the records uses up no folio.
 */
#include "services/FolioZavodNacionalService.h"

#include <QJsonObject>

#include <algorithm>

namespace zepsim {

SoapAnswer FolioZavodNacionalService::handle(const SoapRequest& request, const QJsonObject& settings)
{
    SoapAnswer a;
    if (request.operation != u"FolioZavodNacional_WS.Execute") {
        a.fault = true;
        a.faultCode = QStringLiteral("SOAP-ENV:Client");
        a.faultString = QStringLiteral("Unknown operation ") + request.operation;
        return a;
    }
    // Missing or non-numeric text becomes 0, so such requests share the series that has 0 in that
    // place.
    const auto number = [&](const char* name) {
        return request.fields.value(QString::fromLatin1(name)).trimmed().toLongLong();
    };
    const auto el = [](const char* name, qint64 value) {
        const QString n = QString::fromLatin1(name);
        return u'<' + n + u'>' + QString::number(value) + QStringLiteral("</") + n + u'>';
    };
    qint64 folio = 0;
    if (settings.value(QStringLiteral("behaviour")).toString() != u"refuse") {
        const QString series = QStringLiteral("%1/%2/%3").arg(number("Cgayo")).arg(number("Succve")).arg(number("Unicve"));
        const qint64 first = settings.contains(QStringLiteral("first"))
                                 ? static_cast<qint64>(settings.value(QStringLiteral("first")).toDouble())
                                 : 1;
        // With first 100, a new series gives max(0 + 1, 100) = 100 and then 101. Raising first
        // later makes a running series jump forward; lowering it does not move one back.
        folio = std::max(last_.value(series, 0) + 1, first);
        last_.insert(series, folio);
    }
    a.responseXml = el("Cgayo", number("Cgayo")) + el("Folioeroga", folio) + el("Cgfoliodef", folio)
                    + el("Succve", number("Succve")) + el("Unicve", number("Unicve"));
    return a;
}

QJsonObject FolioZavodNacionalService::state() const
{
    QJsonObject series;
    for (auto it = last_.cbegin(); it != last_.cend(); ++it)
        series.insert(it.key(), double(it.value()));
    return {{QStringLiteral("series"), series}};
}

} // namespace zepsim

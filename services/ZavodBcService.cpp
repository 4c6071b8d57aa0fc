#include "services/ZavodBcService.h"

#include <QJsonObject>

#include <utility>

namespace zepsim {

namespace {

QString element(const QString& name, const QString& text)
{
    return u'<' + name + u'>' + text.toHtmlEscaped() + QStringLiteral("</") + name + u'>';
}

QString message(const QString& id, int type, const QString& description)
{
    return QStringLiteral("<Messages.Message xmlns=\"Quorvex\">") + element(QStringLiteral("Id"), id) +
           element(QStringLiteral("Type"), QString::number(type)) +
           element(QStringLiteral("Description"), description) + QStringLiteral("</Messages.Message>");
}

} // namespace

SoapAnswer ZavodBcService::handle(const SoapRequest& request, const QJsonObject& settings)
{
    SoapAnswer a;
    const QString prefix = QStringLiteral("ZavodNacional_BCBC.");
    const QString op = request.operation.startsWith(prefix) ? request.operation.mid(prefix.size()) : QString();
    if (op != u"SaveSvc" && op != u"DeleteSvc" && op != u"CheckSvc" && op != u"LoadKeySvc") {
        a.fault = true;
        a.faultCode = QStringLiteral("SOAP-ENV:Client");
        a.faultString = QStringLiteral("Unknown operation ") + request.operation;
        return a;
    }
    QString zavod;
    QString messages;
    if (settings.value(QStringLiteral("behaviour")).toString() == u"refuse") {
        messages = message(QStringLiteral("NoExiste"), 1, QStringLiteral("El ZAVOD no existe"));
    } else {
        if (op == u"LoadKeySvc")
            for (const auto& [field, el] : {std::pair{"Succve", "SucCve"}, std::pair{"Unicve", "UniCve"},
                                            std::pair{"Cgayo", "Cgayo"}, std::pair{"Cgfolio", "CgFolio"},
                                            std::pair{"Cgtpodoc", "CgTpoDoc"}})
                zavod += element(QString::fromLatin1(el),
                                 request.fields.value(QString::fromLatin1(field)).trimmed());
        zavod += element(QStringLiteral("CgStatus"), QStringLiteral("11"));
        zavod += element(QStringLiteral("Mode"), op.left(op.size() - 3).toUpper());
        messages = message(op, 0, QStringLiteral("TCEGAPNACIONAL_BC ") + op);
    }
    a.responseXml = QStringLiteral("<bcZavodNacional>") + zavod + QStringLiteral("</bcZavodNacional>") +
                    QStringLiteral("<bcZavodNacionalMessages>") + messages +
                    QStringLiteral("</bcZavodNacionalMessages>");
    return a;
}

} // namespace zepsim

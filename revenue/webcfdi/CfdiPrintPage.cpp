/*
 * Builds the print address of a stamped document from a configured host and registers the web
 * clients by type name. The environment label picks the host role, the default port and the
 * servlet path together.
 */
#include "revenue/webcfdi/CfdiPrintPage.h"

#include "revenue/webcfdi/Web_CFDI_BuscaUUID.h"
#include "revenue/webcfdi/Web_CFDI_Main.h"
#include "common/portal/Web_CFDI_Polizas.h"
#include "revenue/webcfdi/Web_CFDI_keld151.h"
#include "revenue/webcfdi/Nostrel_OPEAlmacenaCFD.h"
#include "revenue/webcfdi/org_tempuri_RelFactPrc2.h"
#include "revenue/webcfdi/org_tempuri_RelacionFacturas.h"
#include "runtime/net/ObjectFactory.h"
#include "runtime/net/SOAPParm_mod.h"

#include <QUrl>

namespace CfdiPrintPage {

QString Url(const QString& environment, const QString& uuid) {
    QString env = environment;
    // Only trailing blanks go: "Ambiente QA  " counts as QA, a label with a leading blank does
    // not.
    while (env.endsWith(u' '))
        env.chop(1);
    const bool qa = env == u"Ambiente QA";
    const QString host = qv::net::SOAPParm_mod::Host(QString::fromLatin1(qa ? kQaRole : kProductionRole)).trimmed();
    if (host.isEmpty())
        return {};
    QUrl url(host.contains(u"://") ? host : QStringLiteral("http://") + host);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    // port() is -1 when the setting names none; a port of its own is kept.
    if (qa && url.port() == -1)
        url.setPort(8080);
    url.setPath(qa ? QStringLiteral("/Web_CFDI/servlet/arprvimprimirfactura")
                   : QStringLiteral("/cfdi/servlet/arprvimprimirfactura"));
    // The UUID is the whole query; anything but its own characters is escaped.
    url.setQuery(QString::fromLatin1(QUrl::toPercentEncoding(uuid.trimmed())), QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

} // namespace CfdiPrintPage

// Each name must match exactly what the factory is asked for, since the type is made from that
// text.
void RegisterWebCfdiTypes(qv::net::QVObjectFactory& factory) {
    factory.Register<Web_CFDI_Main>(QStringLiteral("Web_CFDI_Main"));
    factory.Register<Web_CFDI_Polizas>(QStringLiteral("Web_CFDI_Polizas"));
    factory.Register<Web_CFDI_BuscaUUID>(QStringLiteral("Web_CFDI_BuscaUUID"));
    factory.Register<Web_CFDI_keld151>(QStringLiteral("Web_CFDI_keld151"));
    factory.Register<Nostrel_OPEAlmacenaCFD>(QString::fromLatin1(Nostrel_OPEAlmacenaCFD::kTypeName));
    factory.Register<org_tempuri_RelacionFacturas>(QString::fromLatin1(org_tempuri_RelacionFacturas::kTypeName));
    factory.Register<org_tempuri_RelFactPrc2>(QString::fromLatin1(org_tempuri_RelFactPrc2::kTypeName));
}

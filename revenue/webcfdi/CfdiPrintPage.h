#pragma once
// Address of the print page of a stamped CFDI: the servlet
// "arprvimprimirfactura" with the UUID as the whole query text.
//   environment "Ambiente QA" (trailing blanks ignored, exact case):
//       http://<QA print host>:8080/Web_CFDI/servlet/arprvimprimirfactura?<UUID>
//   any other:
//       http://<print host>/cfdi/servlet/arprvimprimirfactura?<UUID>
// The hosts are deployment settings: the web-service host roles "cfdi_print"
// and "cfdi_print_qa" (SOAPParm_mod::SetHost, or the section
// "WebServiceHosts" of the program's INI file). A host setting may carry its
// own port ("127.0.0.1:18080", which then replaces 8080) or scheme
// ("https://print.example.org"). Empty when the host is not configured.

#include <QString>

namespace qv::net {
class QVObjectFactory;
}

namespace CfdiPrintPage {

QString Url(const QString& environment, const QString& uuid);
// The host setting roles.
inline constexpr const char* kProductionRole = "cfdi_print";
inline constexpr const char* kQaRole = "cfdi_print_qa";

} // namespace CfdiPrintPage

// Registers the four Web_CFDI clients, the CFD storage client and the two
// invoice-relation clients in a program's factory.
void RegisterWebCfdiTypes(qv::net::QVObjectFactory& factory);

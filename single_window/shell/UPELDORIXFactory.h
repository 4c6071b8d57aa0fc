#pragma once
// The single-window program's object factory: a new, empty data type or
// web-service client from its full type name (exact, case-sensitive), or
// nothing.
//
// Its names: "raridevodizido_BuscaDisponibleCECOPRENAL_WS" (the national
// ZAVOD folio client), "Web_CFDI_Polizas", "CFD", "CFD_V33.Emisor.DomicilioFiscal",
// "CFD_V33.Emisor.ExpedidoEn_o", "CFD_V33.Emisor.RegimenFiscal", "CFD.Emisor",
// "CFD_V33.Receptor.Domicilio", "CFD.Receptor", "CFD.Impuestos", "sdtUsuario"
// (the logged user, the single window's twin of the security layer's record,
// whose options are "sdtUsuario.Opcion" items), "Sitios.SitioItem",
// "sdtUsuario.Opcion", "WS_LOGIN_WSLoginLdap" and "STDlogin". Any other name,
// "Usuario" and "Usuario.Opcion" among them, gives nothing.

#include <QString>
#include <memory>

namespace qv::net {
class QVDataType;
class QVObjectFactory;
}

namespace UPELDORIXFactory {
// Registers the types known to the shell in the program factory (once).
void Install();
// The same names in another factory.
void Register(qv::net::QVObjectFactory& factory);
std::shared_ptr<qv::net::QVDataType> Create(const QString& fullTypeName);
} // namespace UPELDORIXFactory

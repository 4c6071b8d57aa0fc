#pragma once
// The payables program's object factory: a new, empty data type or
// web-service client from its full type name (exact, case-sensitive), or
// nothing.
//
// Its names: "Web_CFDI_Polizas", "raridevodizido_FolioZavodNacional_WS",
// "raridevodizido_ZavodNacional_BCBC", "ZavodNac1", "ZavodNacional",
// "Messages.Message", "sdtUsuario" (the logged user as the payables program
// names it, whose XML carries the password's element empty),
// "Pelvanox_PenaContra", "raridevodizido_FolioErogacion_WS",
// "raridevodizido_AmpliaReduceAdCecopre_WS" (the budget authorisation
// client), "raridevodizido_BuscaDisponibleCECOPRENAL_WS",
// "raridevodizido_CreaAdecRemanentePartIntCap_WS", "sdtUsuario.Opcion",
// "Sitios.SitioItem", "WS_LOGIN_WSLoginLdap" and "STDlogin". Any other name,
// "Usuario" and "Usuario.Opcion" among them, gives nothing.

#include <QString>
#include <memory>

namespace qv::net {
class QVDataType;
class QVObjectFactory;
}

namespace UMOSKARINFactory {
// Registers the types known to the shell in the program factory (once).
void Install();
// The same names in another factory.
void Register(qv::net::QVObjectFactory& factory);
std::shared_ptr<qv::net::QVDataType> Create(const QString& fullTypeName);
} // namespace UMOSKARINFactory

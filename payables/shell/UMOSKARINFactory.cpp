/*
 * Fills an object factory with the data types and web-service clients the payables program creates
 * by name. Install does this once for the program's own factory, Register does it for whichever
 * factory it is given, and Create makes sure of the installation before it asks for an object.
 */
#include "payables/shell/UMOSKARINFactory.h"

#include "common/portal/Web_CFDI_Polizas.h"
#include "common/zavod/raridevodizido_FolioErogacion_WS.h"
#include "common/zavod/raridevodizido_FolioZavodNacional_WS.h"
#include "payables/contra_recibo_elaboration/Pelvanox_PenaContra.h"
#include "payables/contra_recibo_elaboration/raridevodizido_AutorizacionCecopre_WS.h"
#include "payables/contra_recibo_elaboration/raridevodizido_BuscaDisponibleCECOPRENAL_WS.h"
#include "payables/contra_recibo_elaboration/raridevodizido_CreaAdecRemanentePartIntCap_WS.h"
#include "payables/discount_zavod/bc/raridevodizido_ZavodNacional_BCBC.h"
#include "security/Usuario.h"
#include "security/WSLoginLdap.h"

#include "runtime/net/ObjectFactory.h"

namespace UMOSKARINFactory {

void Install() {
    static bool done = false;
    if (done) return;
    // Set before registering, so a Create call made while Register is running would not start the
    // registration again.
    done = true;
    Register(qv::net::QVObjectFactory::Program());
}

// Has no guard of its own against repeated calls; only Install keeps count.
void Register(qv::net::QVObjectFactory& f) {
    f.Register<Web_CFDI_Polizas>(QString::fromUtf8(Web_CFDI_Polizas::kTypeName));
    RegisterFolioZavodNacional(f);
    RegisterZavodNacionalClient(f);   // with ZavodNac1, ZavodNacional, Messages.Message
    f.Register<sdtUsuario>(QString::fromUtf8(sdtUsuario::kTypeName));
    RegisterPelvanoxPenaContra(f);
    RegisterFolioErogacion(f);
    // The budget authorisation client answers under the name of the
    // widening and narrowing service.
    f.Register<raridevodizido_AutorizacionCecopre_WS>(QStringLiteral("raridevodizido_AmpliaReduceAdCecopre_WS"));
    // From here the key is again the type's own kTypeName, so changing that constant changes the
    // name Create answers to.
    f.Register<raridevodizido_BuscaDisponibleCECOPRENAL_WS>(
        QString::fromUtf8(raridevodizido_BuscaDisponibleCECOPRENAL_WS::kTypeName));
    f.Register<raridevodizido_CreaAdecRemanentePartIntCap_WS>(
        QString::fromUtf8(raridevodizido_CreaAdecRemanentePartIntCap_WS::kTypeName));
    f.Register<sdtUsuario_Opcion>(QString::fromUtf8(sdtUsuario_Opcion::kTypeName));
    f.Register<Sitios_SitioItem>(QString::fromUtf8(Sitios_SitioItem::kTypeName));
    RegisterLoginTypes(f);   // WS_LOGIN_WSLoginLdap, STDlogin
}

// Works without an earlier Install, since the first call registers the types itself.
std::shared_ptr<qv::net::QVDataType> Create(const QString& fullTypeName) {
    Install();
    return qv::net::QVObjectFactory::Program().Create(fullTypeName);
}

} // namespace UMOSKARINFactory

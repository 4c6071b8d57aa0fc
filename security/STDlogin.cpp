#include "security/STDlogin.h"

using qv::net::Field;

std::vector<qv::net::XmlField> STDlogin::DeclareFields() {
    return {
        Field("idLogin", &STDlogin::idLogin),
        Field("NombreUsr", &STDlogin::NombreUsr),
        Field("NombreCortoUsr", &STDlogin::NombreCortoUsr),
        Field("UbicacionUsr", &STDlogin::UbicacionUsr),
        Field("PuestoUsr", &STDlogin::PuestoUsr),
        Field("CorreoUsr", &STDlogin::CorreoUsr),
        Field("SucCve", &STDlogin::SucCve),
        Field("SucDes", &STDlogin::SucDes),
        Field("Unicve", &STDlogin::Unicve),
        Field("UniDesc", &STDlogin::UniDesc),
        Field("AreaCve", &STDlogin::AreaCve),
        Field("AreaDes", &STDlogin::AreaDes),
        Field("NroExp", &STDlogin::NroExp, 0),
    };
}

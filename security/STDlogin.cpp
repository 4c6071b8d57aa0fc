/*
 * Lists the XML fields of the login answer, pairing each element name with the member that holds
 * its value.
 */
#include "security/STDlogin.h"

using qv::net::Field;

// The last number is the digits of a numeric field: 2 for SucCve, so up to 99; text fields give
// none.
std::vector<qv::net::XmlField> STDlogin::DeclareFields() {
    return {
        Field("idLogin", &STDlogin::idLogin, 0, 2),
        Field("NombreUsr", &STDlogin::NombreUsr),
        Field("NombreCortoUsr", &STDlogin::NombreCortoUsr),
        Field("UbicacionUsr", &STDlogin::UbicacionUsr),
        Field("PuestoUsr", &STDlogin::PuestoUsr),
        Field("CorreoUsr", &STDlogin::CorreoUsr),
        Field("SucCve", &STDlogin::SucCve, 0, 2),
        Field("SucDes", &STDlogin::SucDes),
        Field("Unicve", &STDlogin::Unicve, 0, 2),
        Field("UniDesc", &STDlogin::UniDesc),
        Field("AreaCve", &STDlogin::AreaCve, 0, 6),
        Field("AreaDes", &STDlogin::AreaDes),
        Field("NroExp", &STDlogin::NroExp, 0, 11),
    };
}

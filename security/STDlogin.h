/*
 * Holds the login answer as public members with zero or empty defaults, so a fresh record reads as
 * not accepted until an answer fills it. DeclareFields ties each member to its XML element and the
 * macro lines add accessors; a new field needs all three places.
 */
#pragma once
// Answer of the directory login service: who the user is in the directory and
// where the directory places them. idLogin 0 means not accepted.

#include "runtime/core/Currency.h"
#include "runtime/net/DataType.h"

#include <cstdint>

namespace qv::net {
class QVObjectFactory;
}

// get / set / set-to-empty accessors of one field.
class STDlogin : public qv::net::DataType<STDlogin> {
public:
    static constexpr const char* kTypeName = "STDlogin";
    static constexpr const char* kNamespace = "WS_LOGIN";

    std::int16_t idLogin = 0;
    QString NombreUsr;
    QString NombreCortoUsr;
    QString UbicacionUsr;
    QString PuestoUsr;
    QString CorreoUsr;
    std::int16_t SucCve = 0;
    QString SucDes;
    std::int16_t Unicve = 0;
    QString UniDesc;
    // Declared with 6 digits, up to 999 999, more than the 32 767 a signed 16-bit number holds.
    std::int32_t AreaCve = 0;
    QString AreaDes;
    // Declared with 11 digits, up to 99 999 999 999, beyond the 2 147 483 647 of a signed 32-bit
    // integer.
    qv::Currency NroExp;

    static std::vector<qv::net::XmlField> DeclareFields();

    ZEP_SDT_ACCESSORS(STDlogin, Idlogin, idLogin, std::int16_t)
    ZEP_SDT_ACCESSORS(STDlogin, Nombreusr, NombreUsr, QString)
    ZEP_SDT_ACCESSORS(STDlogin, Nombrecortousr, NombreCortoUsr, QString)
    ZEP_SDT_ACCESSORS(STDlogin, Ubicacionusr, UbicacionUsr, QString)
    ZEP_SDT_ACCESSORS(STDlogin, Puestousr, PuestoUsr, QString)
    ZEP_SDT_ACCESSORS(STDlogin, Correousr, CorreoUsr, QString)
    ZEP_SDT_ACCESSORS(STDlogin, Succve, SucCve, std::int16_t)
    ZEP_SDT_ACCESSORS(STDlogin, Sucdes, SucDes, QString)
    ZEP_SDT_ACCESSORS(STDlogin, Unicve, Unicve, std::int16_t)
    ZEP_SDT_ACCESSORS(STDlogin, Unidesc, UniDesc, QString)
    ZEP_SDT_ACCESSORS(STDlogin, Areacve, AreaCve, std::int32_t)
    ZEP_SDT_ACCESSORS(STDlogin, Areades, AreaDes, QString)
    ZEP_SDT_ACCESSORS(STDlogin, Nroexp, NroExp, qv::Currency)
};


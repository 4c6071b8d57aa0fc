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
#define ZEP_STDLOGIN_ACCESSORS(Name, member, Type)                                         \
    Type getqvTv_SdtSTDlogin_##Name() const { return member; }                              \
    void setqvTv_SdtSTDlogin_##Name(const Type& v) { member = v; }                          \
    void setqvTv_SdtSTDlogin_##Name##_SetNull() { member = Type(); }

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
    std::int32_t AreaCve = 0;
    QString AreaDes;
    qv::Currency NroExp;

    static std::vector<qv::net::XmlField> DeclareFields();

    ZEP_STDLOGIN_ACCESSORS(Idlogin, idLogin, std::int16_t)
    ZEP_STDLOGIN_ACCESSORS(Nombreusr, NombreUsr, QString)
    ZEP_STDLOGIN_ACCESSORS(Nombrecortousr, NombreCortoUsr, QString)
    ZEP_STDLOGIN_ACCESSORS(Ubicacionusr, UbicacionUsr, QString)
    ZEP_STDLOGIN_ACCESSORS(Puestousr, PuestoUsr, QString)
    ZEP_STDLOGIN_ACCESSORS(Correousr, CorreoUsr, QString)
    ZEP_STDLOGIN_ACCESSORS(Succve, SucCve, std::int16_t)
    ZEP_STDLOGIN_ACCESSORS(Sucdes, SucDes, QString)
    ZEP_STDLOGIN_ACCESSORS(Unicve, Unicve, std::int16_t)
    ZEP_STDLOGIN_ACCESSORS(Unidesc, UniDesc, QString)
    ZEP_STDLOGIN_ACCESSORS(Areacve, AreaCve, std::int32_t)
    ZEP_STDLOGIN_ACCESSORS(Areades, AreaDes, QString)
    ZEP_STDLOGIN_ACCESSORS(Nroexp, NroExp, qv::Currency)
};

#undef ZEP_STDLOGIN_ACCESSORS

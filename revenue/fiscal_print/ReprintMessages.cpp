/*
 * Builds the five message types whose content goes to and comes from the reprint service. Each
 * type's DeclareFields pairs element names with members. The two batch types also own a shared
 * collection, created by NewList both at construction and again in initialize.
 * RegisterReprintMessages enters the five types in a factory. Their constructors all clear one
 * shared error text, so a caller that needs that text must copy it before creating another
 * message, even a single item.
 */
#include "revenue/fiscal_print/ReprintMessages.h"

#include "runtime/net/ObjectFactory.h"
#include "runtime/net/SOAPParm_mod.h"

namespace revenue::fiscal_print {

using qv::net::Field;
using qv::net::QVSCollection;

namespace {

// A new message starts the shared error text afresh.
void ForgetLastError() { qv::net::SOAPParm_mod::SoapErrText.clear(); }

// ContainedFullType is copied from ContainedType, which belongs to the collection, so the copy can
// only follow construction. Each call gives a separate collection, and two messages never share
// one made here.
std::shared_ptr<QVSCollection> NewList(const char* itemType, const char* listName)
{
    auto c = std::make_shared<QVSCollection>(QString::fromUtf8(itemType), QString::fromUtf8(listName));
    c->ContainedFullType = c->ContainedType;
    return c;
}

// Amounts keep their four decimals, so that nothing is lost on the way.
constexpr int kAmountDecimals = 4;

} // namespace

sdtAcuseAutenticacion::sdtAcuseAutenticacion() { ForgetLastError(); }

std::vector<qv::net::XmlField> sdtAcuseAutenticacion::DeclareFields()
{
    return {Field("Autorizado", &sdtAcuseAutenticacion::Autorizado),
            Field("DescError", &sdtAcuseAutenticacion::DescError),
            Field("Reimpresiones", &sdtAcuseAutenticacion::Reimpresiones)};
}

sdtSolicitudes_Solicitud::sdtSolicitudes_Solicitud() { ForgetLastError(); }

// The strings are the element names and the pointers tie each to its member, so renaming a string
// changes the XML while the accessors stay as they are. Fecha is declared date only, and the three
// amounts pass kAmountDecimals.
std::vector<qv::net::XmlField> sdtSolicitudes_Solicitud::DeclareFields()
{
    using S = sdtSolicitudes_Solicitud;
    return {Field("TipoDocumento", &S::TipoDocumento),
            Field("Serie", &S::Serie),
            Field("Folio", &S::Folio),
            Field("Fecha", &S::Fecha, qv::net::XmlDateOnly),
            Field("Cliente", &S::Cliente),
            Field("RazonSocial", &S::RazonSocial),
            Field("ImporteBruto", &S::ImporteBruto, kAmountDecimals),
            Field("ImporteBon", &S::ImporteBon, kAmountDecimals),
            Field("ImporteIVA", &S::ImporteIVA, kAmountDecimals),
            Field("Motivo", &S::Motivo),
            Field("Key", &S::Key)};
}

// The list is made in the initialiser, so a new batch has an empty collection rather than a null
// pointer.
sdtSolicitudes::sdtSolicitudes()
    : sdtSolicitud(NewRequestList())
{
    ForgetLastError();
}

void sdtSolicitudes::initialize()
{
    qv::net::DataType<sdtSolicitudes>::initialize();
    // Resetting replaces the list instead of emptying it: a caller still holding the former
    // pointer keeps the old items and sees none added afterwards. Fetch the list again after
    // initialize.
    sdtSolicitud = NewRequestList();
}

std::vector<qv::net::XmlField> sdtSolicitudes::DeclareFields()
{
    return {Field("Sistema", &sdtSolicitudes::Sistema),
            Field("Sucursal", &sdtSolicitudes::Sucursal),
            Field("UnidadOperativa", &sdtSolicitudes::UnidadOperativa),
            Field("Almacen", &sdtSolicitudes::Almacen),
            Field("Usuario", &sdtSolicitudes::Usuario),
            Field("sdtSolicitud", &sdtSolicitudes::sdtSolicitud)};
}

std::shared_ptr<QVSCollection> sdtSolicitudes::NewRequestList()
{
    return NewList(sdtSolicitudes_Solicitud::kTypeName, "sdtSolicitud");
}

sdtAcuseSolcititud_Acuse::sdtAcuseSolcititud_Acuse() { ForgetLastError(); }

std::vector<qv::net::XmlField> sdtAcuseSolcititud_Acuse::DeclareFields()
{
    using A = sdtAcuseSolcititud_Acuse;
    return {Field("TipoDocumento", &A::TipoDocumento),
            Field("Serie", &A::Serie),
            Field("Folio", &A::Folio),
            Field("NumeroSolicitud", &A::NumeroSolicitud),
            Field("FechaSolicitud", &A::FechaSolicitud, qv::net::XmlDateOnly),
            Field("MotivoRechazo", &A::MotivoRechazo)};
}

sdtAcuseSolcititud::sdtAcuseSolcititud()
    : sdtAcuses(NewAnswerList())
{
    ForgetLastError();
}

void sdtAcuseSolcititud::initialize()
{
    qv::net::DataType<sdtAcuseSolcititud>::initialize();
    // As with the batch, a pointer taken before this call no longer leads to the message's own
    // answers.
    sdtAcuses = NewAnswerList();
}

std::vector<qv::net::XmlField> sdtAcuseSolcititud::DeclareFields()
{
    return {Field("DescError", &sdtAcuseSolcititud::DescError),
            Field("sdtAcuses", &sdtAcuseSolcititud::sdtAcuses)};
}

std::shared_ptr<QVSCollection> sdtAcuseSolcititud::NewAnswerList()
{
    return NewList(sdtAcuseSolcititud_Acuse::kTypeName, "sdtAcuses");
}

// The names come from the same kTypeName constants that NewRequestList and NewAnswerList give as
// item types, so list and factory agree, for instance on "sdtSolicitudes.Solicitud".
void RegisterReprintMessages(qv::net::QVObjectFactory& factory)
{
    factory.Register<sdtAcuseSolcititud>(QString::fromUtf8(sdtAcuseSolcititud::kTypeName));
    factory.Register<sdtAcuseSolcititud_Acuse>(QString::fromUtf8(sdtAcuseSolcititud_Acuse::kTypeName));
    factory.Register<sdtSolicitudes>(QString::fromUtf8(sdtSolicitudes::kTypeName));
    factory.Register<sdtSolicitudes_Solicitud>(QString::fromUtf8(sdtSolicitudes_Solicitud::kTypeName));
    factory.Register<sdtAcuseAutenticacion>(QString::fromUtf8(sdtAcuseAutenticacion::kTypeName));
}

} // namespace revenue::fiscal_print

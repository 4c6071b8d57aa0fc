#pragma once
// The messages of the reprint-authorisation service as the program's data
// types: the login's acknowledgement, a batch of reprint requests with its
// requests, and the batch's acknowledgement with one answer per request. The
// program's factory makes each of them by its type name, and each reads and
// writes itself as XML like every data type: one element (the type name
// unless another is asked for, no namespace) holding one element per field,
// named as the field; amounts with their four decimals, dates as
// "yyyy-mm-dd". The lists are typed collections held by reference: a caller
// that reads one gets the owner's own collection.
//
// Creating any of them empties the shared web-service error text.
//
// The documents posted to the service and read from its answers have forms
// of their own (ReprintClient.h); these types carry their content.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/net/DataType.h"
#include "runtime/net/QVSCollection.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace qv::net {
class QVObjectFactory;
}

namespace revenue::fiscal_print {

// Acknowledgement of a login ("sdtAcuseAutenticacion").
class sdtAcuseAutenticacion : public qv::net::DataType<sdtAcuseAutenticacion> {
public:
    static constexpr const char* kTypeName = "sdtAcuseAutenticacion";

    sdtAcuseAutenticacion();

    QString Autorizado;          // "S", "N", empty when the answer could not be read
    QString DescError;           // "<NULL>" when the answer carried none
    std::int16_t Reimpresiones = 0;   // most reprints the service allows

    ZEP_SDT_ACCESSORS(sdtAcuseAutenticacion, Autorizado, Autorizado, QString)
    ZEP_SDT_ACCESSORS(sdtAcuseAutenticacion, Descerror, DescError, QString)
    ZEP_SDT_ACCESSORS(sdtAcuseAutenticacion, Reimpresiones, Reimpresiones, std::int16_t)

    static std::vector<qv::net::XmlField> DeclareFields();
};

// One document whose reprint is asked for ("sdtSolicitudes.Solicitud").
class sdtSolicitudes_Solicitud : public qv::net::DataType<sdtSolicitudes_Solicitud> {
public:
    static constexpr const char* kTypeName = "sdtSolicitudes.Solicitud";

    sdtSolicitudes_Solicitud();

    std::int16_t TipoDocumento = 0;   // 1 invoice, 3 credit note, 4 charge note
    QString Serie;
    std::int32_t Folio = 0;
    qv::Date Fecha;
    std::int32_t Cliente = 0;
    QString RazonSocial;
    qv::Currency ImporteBruto;
    qv::Currency ImporteBon;
    qv::Currency ImporteIVA;
    QString Motivo;
    QString Key;

    ZEP_SDT_ACCESSORS(sdtSolicitudes_Solicitud, Tipodocumento, TipoDocumento, std::int16_t)
    ZEP_SDT_ACCESSORS(sdtSolicitudes_Solicitud, Serie, Serie, QString)
    ZEP_SDT_ACCESSORS(sdtSolicitudes_Solicitud, Folio, Folio, std::int32_t)
    ZEP_SDT_ACCESSORS(sdtSolicitudes_Solicitud, Fecha, Fecha, qv::Date)
    ZEP_SDT_ACCESSORS(sdtSolicitudes_Solicitud, Cliente, Cliente, std::int32_t)
    ZEP_SDT_ACCESSORS(sdtSolicitudes_Solicitud, Razonsocial, RazonSocial, QString)
    ZEP_SDT_ACCESSORS(sdtSolicitudes_Solicitud, Importebruto, ImporteBruto, qv::Currency)
    ZEP_SDT_ACCESSORS(sdtSolicitudes_Solicitud, Importebon, ImporteBon, qv::Currency)
    ZEP_SDT_ACCESSORS(sdtSolicitudes_Solicitud, Importeiva, ImporteIVA, qv::Currency)
    ZEP_SDT_ACCESSORS(sdtSolicitudes_Solicitud, Motivo, Motivo, QString)
    ZEP_SDT_ACCESSORS(sdtSolicitudes_Solicitud, Key, Key, QString)

    static std::vector<qv::net::XmlField> DeclareFields();
};

// One batch of reprint requests ("sdtSolicitudes"); its requests in the
// order they were added.
class sdtSolicitudes : public qv::net::DataType<sdtSolicitudes> {
public:
    static constexpr const char* kTypeName = "sdtSolicitudes";

    sdtSolicitudes();

    QString Sistema;
    std::int16_t Sucursal = 0;
    std::int16_t UnidadOperativa = 0;
    std::int16_t Almacen = 0;
    QString Usuario;
    // Items "sdtSolicitudes.Solicitud"; the collection's own name "sdtSolicitud".
    std::shared_ptr<qv::net::QVSCollection> sdtSolicitud;

    ZEP_SDT_ACCESSORS(sdtSolicitudes, Sistema, Sistema, QString)
    ZEP_SDT_ACCESSORS(sdtSolicitudes, Sucursal, Sucursal, std::int16_t)
    ZEP_SDT_ACCESSORS(sdtSolicitudes, Unidadoperativa, UnidadOperativa, std::int16_t)
    ZEP_SDT_ACCESSORS(sdtSolicitudes, Almacen, Almacen, std::int16_t)
    ZEP_SDT_ACCESSORS(sdtSolicitudes, Usuario, Usuario, QString)
    ZEP_SDT_ACCESSORS(sdtSolicitudes, Sdtsolicitud, sdtSolicitud, std::shared_ptr<qv::net::QVSCollection>)

    void initialize() override;
    static std::vector<qv::net::XmlField> DeclareFields();
    static std::shared_ptr<qv::net::QVSCollection> NewRequestList();
};

// The answer to one request ("sdtAcuseSolcititud.Acuse").
class sdtAcuseSolcititud_Acuse : public qv::net::DataType<sdtAcuseSolcititud_Acuse> {
public:
    static constexpr const char* kTypeName = "sdtAcuseSolcititud.Acuse";

    sdtAcuseSolcititud_Acuse();

    std::int16_t TipoDocumento = 0;
    QString Serie;
    std::int32_t Folio = 0;
    std::int32_t NumeroSolicitud = 0;   // given by the service
    qv::Date FechaSolicitud;
    QString MotivoRechazo;

    ZEP_SDT_ACCESSORS(sdtAcuseSolcititud_Acuse, Tipodocumento, TipoDocumento, std::int16_t)
    ZEP_SDT_ACCESSORS(sdtAcuseSolcititud_Acuse, Serie, Serie, QString)
    ZEP_SDT_ACCESSORS(sdtAcuseSolcititud_Acuse, Folio, Folio, std::int32_t)
    ZEP_SDT_ACCESSORS(sdtAcuseSolcititud_Acuse, Numerosolicitud, NumeroSolicitud, std::int32_t)
    ZEP_SDT_ACCESSORS(sdtAcuseSolcititud_Acuse, Fechasolicitud, FechaSolicitud, qv::Date)
    ZEP_SDT_ACCESSORS(sdtAcuseSolcititud_Acuse, Motivorechazo, MotivoRechazo, QString)

    static std::vector<qv::net::XmlField> DeclareFields();
};

// Acknowledgement of a batch ("sdtAcuseSolcititud"): one answer per request
// answered, in the order of the answer.
class sdtAcuseSolcititud : public qv::net::DataType<sdtAcuseSolcititud> {
public:
    static constexpr const char* kTypeName = "sdtAcuseSolcititud";

    sdtAcuseSolcititud();

    QString DescError;   // "<NULL>" when the answer could be read
    // Items "sdtAcuseSolcititud.Acuse"; the collection's own name "sdtAcuses".
    std::shared_ptr<qv::net::QVSCollection> sdtAcuses;

    ZEP_SDT_ACCESSORS(sdtAcuseSolcititud, Descerror, DescError, QString)
    ZEP_SDT_ACCESSORS(sdtAcuseSolcititud, Sdtacuses, sdtAcuses, std::shared_ptr<qv::net::QVSCollection>)

    void initialize() override;
    static std::vector<qv::net::XmlField> DeclareFields();
    static std::shared_ptr<qv::net::QVSCollection> NewAnswerList();
};

// Makes the factory create the five types under their names.
void RegisterReprintMessages(qv::net::QVObjectFactory& factory);

} // namespace revenue::fiscal_print


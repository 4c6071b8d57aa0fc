#pragma once
// CFDI_Ing: the in-memory record of one CFDI of payments (a payment receipt's
// CFDI 3.3 with its payments complement), from the moment the builder fills
// it until it has been written out and stamped. Nine record types, named by
// their full type names ("CFDI_Ing", "CFDI_Ing.Emisor", ...), which are also
// their factory names and default XML element names ("." becomes "_" in the
// C++ class name). The public members are the accessors; child records and
// collections are shared (std::shared_ptr): Clone() copies the values and
// shares the children with the source.
//
// The record's own XML form (toxml / fromxml) is its serialisation; the CFDI
// sent for stamping is written by PCREAXMLING_MOD.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/net/DataType.h"
#include "runtime/net/QVSCollection.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace cfdi_ing_detail {
// Registers the nine record types in the program's object factory (once).
void RegisterTypes();

// Every record element carries xmlns="" (the records have no namespace).
template <class Derived>
class Record : public qv::net::DataType<Derived> {
public:
    Record() { RegisterTypes(); }

protected:
    bool DeclaresOwnNamespace(const QString&) const override { return true; }
};
} // namespace cfdi_ing_detail

class CFDI_Ing_Emisor_DomicilioFiscal : public cfdi_ing_detail::Record<CFDI_Ing_Emisor_DomicilioFiscal> {
public:
    static constexpr const char* kTypeName = "CFDI_Ing.Emisor.DomicilioFiscal";
    QString ICalle, INoExterior, INoInterior, IColonia, ILocalidad, IReferencia, IMunicipio, IEstado, Ipais,
        ICodigoPostal;
    static std::vector<qv::net::XmlField> DeclareFields();
};

class CFDI_Ing_Emisor_ExpedidoEn : public cfdi_ing_detail::Record<CFDI_Ing_Emisor_ExpedidoEn> {
public:
    static constexpr const char* kTypeName = "CFDI_Ing.Emisor.ExpedidoEn";
    QString ICalle, INoExterior, INoInterior, IColonia, ILocalidad, IReferencia, IMunicipio, IEstado, IPais,
        ICodigoPostal;
    static std::vector<qv::net::XmlField> DeclareFields();
};

class CFDI_Ing_Emisor_RegimenFiscal : public cfdi_ing_detail::Record<CFDI_Ing_Emisor_RegimenFiscal> {
public:
    static constexpr const char* kTypeName = "CFDI_Ing.Emisor.RegimenFiscal";
    QString IRegimen;
    static std::vector<qv::net::XmlField> DeclareFields();
};

class CFDI_Ing_Emisor : public cfdi_ing_detail::Record<CFDI_Ing_Emisor> {
public:
    static constexpr const char* kTypeName = "CFDI_Ing.Emisor";
    QString IRFC, INombre;
    std::shared_ptr<CFDI_Ing_Emisor_DomicilioFiscal> DomicilioFiscal = std::make_shared<CFDI_Ing_Emisor_DomicilioFiscal>();
    std::shared_ptr<CFDI_Ing_Emisor_ExpedidoEn> ExpedidoEn = std::make_shared<CFDI_Ing_Emisor_ExpedidoEn>();
    std::shared_ptr<CFDI_Ing_Emisor_RegimenFiscal> RegimenFiscal = std::make_shared<CFDI_Ing_Emisor_RegimenFiscal>();
    static std::vector<qv::net::XmlField> DeclareFields();
};

class CFDI_Ing_Receptor : public cfdi_ing_detail::Record<CFDI_Ing_Receptor> {
public:
    static constexpr const char* kTypeName = "CFDI_Ing.Receptor";
    QString IRFC, INombre;
    static std::vector<qv::net::XmlField> DeclareFields();
};

class CFDI_Ing_Concepto : public cfdi_ing_detail::Record<CFDI_Ing_Concepto> {
public:
    static constexpr const char* kTypeName = "CFDI_Ing.Concepto";
    QString IClaveProdServ, IClaveUnidad, IDescripcion;
    int32_t ICantidad = 0;
    QString IUnidad;
    qv::Currency IImporte, IValorUnitario;
    QString INoIdentificacion;
    static std::vector<qv::net::XmlField> DeclareFields();
};

// One paid document of the payments complement.
class CFDI_Ing_Pagos : public cfdi_ing_detail::Record<CFDI_Ing_Pagos> {
public:
    static constexpr const char* kTypeName = "CFDI_Ing.Pagos";
    qv::Date IFechaPago;
    QString IMoneda, IFormaPago;
    qv::Currency IMonto;
    QString INumOperacion, ISerie, IFolio, IFolioFiscal, IMetodoPago;
    int16_t IParcialidad = 0;
    qv::Currency ISaldoAnterior, IImportePagado, ISaldoInsoluto;
    static std::vector<qv::net::XmlField> DeclareFields();
};

// One addenda pair.
class CFDI_Ing_AddItem : public cfdi_ing_detail::Record<CFDI_Ing_AddItem> {
public:
    static constexpr const char* kTypeName = "CFDI_Ing.AddItem";
    QString tagXML, valorXML;
    static std::vector<qv::net::XmlField> DeclareFields();
};

class CFDI_Ing : public cfdi_ing_detail::Record<CFDI_Ing> {
public:
    static constexpr const char* kTypeName = "CFDI_Ing";
    QString IVersion, ISerie, IFolio;
    qv::Date IFecha;
    QString ISello;
    qv::Currency InoAprobacion;
    int16_t IAnoAprobacion = 0;
    QString InoCertificado;
    qv::Currency ISubtotal, ITotal;
    QString ITipoDeComprobante, ILugarExpedicion, INumCtaPago;
    int16_t ICveRegimenFiscal = 0;
    QString ICveFormaPago, ICveMetodoPago, ICveUsoCFDI;
    int16_t ITipoDocumento = 0, ISucursal = 0, IUnidadOpe = 0;
    std::shared_ptr<CFDI_Ing_Emisor> Emisor = std::make_shared<CFDI_Ing_Emisor>();
    std::shared_ptr<CFDI_Ing_Receptor> Receptor = std::make_shared<CFDI_Ing_Receptor>();
    std::shared_ptr<CFDI_Ing_Concepto> Concepto = std::make_shared<CFDI_Ing_Concepto>();
    std::shared_ptr<qv::net::QVSCollection> Complemento =
        std::make_shared<qv::net::QVSCollection>(QStringLiteral("CFDI_Ing.Pagos"), QStringLiteral("Complemento"));
    std::shared_ptr<qv::net::QVSCollection> Addenda =
        std::make_shared<qv::net::QVSCollection>(QStringLiteral("CFDI_Ing.AddItem"), QStringLiteral("Addenda"));
    static std::vector<qv::net::XmlField> DeclareFields();
};

#pragma once
// CFDI_Ingreso: a second family of record types for a CFDI of payments, laid
// out like CFDI_Ing (see CFDI_Ing.h) under its own type names
// ("CFDI_Ingreso", "CFDI_Ingreso.Emisor", ...), which are also their default
// XML element names. The issuer's regime is the fiscal documents' own regime
// record (CFD.Emisor.RegimenFiscal, one element "Regimen"), and the family has
// one record of its own, CFDI_Ingreso.Conceptos: a payment with the fields of
// a paid document in another order and a date without time of day (written
// "yyyy-mm-dd", the empty date "0000-00-00").
//
// The records can be made, filled through their members, cloned (children
// and collections shared with the source), written as XML and read back; the
// program's object factory knows their names (RegisterCfdiIngresoTypes).
// The CFDI of payments itself is built from CFDI_Ing.

#include "common/cfd/CFD.h"
#include "revenue/payments/CFDI_Ing.h"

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

namespace cfdi_ingreso_detail {
void RegisterTypes();

template <class Derived>
class Record : public qv::net::DataType<Derived> {
public:
    Record() { RegisterTypes(); }

protected:
    bool DeclaresOwnNamespace(const QString&) const override { return true; }
};
} // namespace cfdi_ingreso_detail

// The names the program's object factory creates records for: the family's
// types, "CFDI_Ingreso.Emisor.RegimenFiscal" (a CFD.Emisor.RegimenFiscal) and
// the collections' item names "CFDI_Ingreso.Pagos" and "CFDI_Ingreso.AddItem"
// (an addenda pair, as in CFDI_Ing).
void RegisterCfdiIngresoTypes(qv::net::QVObjectFactory& factory);

class CFDI_Ingreso_Emisor_DomicilioFiscal : public cfdi_ingreso_detail::Record<CFDI_Ingreso_Emisor_DomicilioFiscal> {
public:
    static constexpr const char* kTypeName = "CFDI_Ingreso.Emisor.DomicilioFiscal";
    QString ICalle, INoExterior, INoInterior, IColonia, ILocalidad, IReferencia, IMunicipio, IEstado, Ipais,
        ICodigoPostal;
    static std::vector<qv::net::XmlField> DeclareFields();
};

class CFDI_Ingreso_Emisor_ExpedidoEn : public cfdi_ingreso_detail::Record<CFDI_Ingreso_Emisor_ExpedidoEn> {
public:
    static constexpr const char* kTypeName = "CFDI_Ingreso.Emisor.ExpedidoEn";
    QString ICalle, INoExterior, INoInterior, IColonia, ILocalidad, IReferencia, IMunicipio, IEstado, IPais,
        ICodigoPostal;
    static std::vector<qv::net::XmlField> DeclareFields();
};

class CFDI_Ingreso_Emisor : public cfdi_ingreso_detail::Record<CFDI_Ingreso_Emisor> {
public:
    static constexpr const char* kTypeName = "CFDI_Ingreso.Emisor";
    QString IRFC, INombre;
    std::shared_ptr<CFDI_Ingreso_Emisor_DomicilioFiscal> DomicilioFiscal =
        std::make_shared<CFDI_Ingreso_Emisor_DomicilioFiscal>();
    std::shared_ptr<CFDI_Ingreso_Emisor_ExpedidoEn> ExpedidoEn = std::make_shared<CFDI_Ingreso_Emisor_ExpedidoEn>();
    std::shared_ptr<CFD_Emisor_RegimenFiscal> RegimenFiscal = std::make_shared<CFD_Emisor_RegimenFiscal>();
    static std::vector<qv::net::XmlField> DeclareFields();
};

class CFDI_Ingreso_Receptor : public cfdi_ingreso_detail::Record<CFDI_Ingreso_Receptor> {
public:
    static constexpr const char* kTypeName = "CFDI_Ingreso.Receptor";
    QString IRFC, INombre;
    static std::vector<qv::net::XmlField> DeclareFields();
};

class CFDI_Ingreso_Concepto : public cfdi_ingreso_detail::Record<CFDI_Ingreso_Concepto> {
public:
    static constexpr const char* kTypeName = "CFDI_Ingreso.Concepto";
    QString IClaveProdServ, IClaveUnidad, IDescripcion;
    int32_t ICantidad = 0;
    QString IUnidad;
    qv::Currency IImporte, IValorUnitario;
    QString INoIdentificacion;
    static std::vector<qv::net::XmlField> DeclareFields();
};

// One paid document (as CFDI_Ing.Pagos).
class CFDI_Ingreso_Pagos : public cfdi_ingreso_detail::Record<CFDI_Ingreso_Pagos> {
public:
    static constexpr const char* kTypeName = "CFDI_Ingreso.Pagos";
    qv::Date IFechaPago;
    QString IMoneda, IFormaPago;
    qv::Currency IMonto;
    QString INumOperacion, ISerie, IFolio, IFolioFiscal, IMetodoPago;
    int16_t IParcialidad = 0;
    qv::Currency ISaldoAnterior, IImportePagado, ISaldoInsoluto;
    static std::vector<qv::net::XmlField> DeclareFields();
};

// One payment: the payment form before the currency, and a date.
class CFDI_Ingreso_Conceptos : public cfdi_ingreso_detail::Record<CFDI_Ingreso_Conceptos> {
public:
    static constexpr const char* kTypeName = "CFDI_Ingreso.Conceptos";
    qv::Date IFechaPago;
    QString IFormaPago, IMoneda;
    qv::Currency IMonto;
    QString INumOperacion, ISerie, IFolio, IFolioFiscal, IMetodoPago;
    int16_t IParcialidad = 0;
    qv::Currency ISaldoAnterior, IImportePagado, ISaldoInsoluto;
    static std::vector<qv::net::XmlField> DeclareFields();
};

class CFDI_Ingreso : public cfdi_ingreso_detail::Record<CFDI_Ingreso> {
public:
    static constexpr const char* kTypeName = "CFDI_Ingreso";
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
    std::shared_ptr<CFDI_Ingreso_Emisor> Emisor = std::make_shared<CFDI_Ingreso_Emisor>();
    std::shared_ptr<CFDI_Ingreso_Receptor> Receptor = std::make_shared<CFDI_Ingreso_Receptor>();
    std::shared_ptr<CFDI_Ingreso_Concepto> Concepto = std::make_shared<CFDI_Ingreso_Concepto>();
    std::shared_ptr<qv::net::QVSCollection> Complemento =
        std::make_shared<qv::net::QVSCollection>(QStringLiteral("CFDI_Ingreso.Pagos"), QStringLiteral("Complemento"));
    std::shared_ptr<qv::net::QVSCollection> Addenda =
        std::make_shared<qv::net::QVSCollection>(QStringLiteral("CFDI_Ingreso.AddItem"), QStringLiteral("Addenda"));
    static std::vector<qv::net::XmlField> DeclareFields();
};

#pragma once
// The record types of a CFDI of payments, written once for the families that
// use them (CFDI_Ing, CFDI_Ingreso). A family is a struct that gives the
// records' type names (which are also their factory names and default XML
// element names), the issuer's regime record (`Regimen`), the addenda pair
// record (`AddItem`) and `RegisterTypes()`, which the constructor of every
// record calls so that the program's object factory knows the family's names
// before the first record is read. Every record element carries xmlns=""
// (the records have no namespace). Child records and collections are shared
// (std::shared_ptr): Clone() copies the values and shares the children.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/net/DataType.h"
#include "runtime/net/ObjectFactory.h"
#include "runtime/net/QVSCollection.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace cfdi_payment_records {

template <class Family, class Derived>
class Record : public qv::net::DataType<Derived> {
public:
    Record() { Family::RegisterTypes(); }

protected:
    bool DeclaresOwnNamespace(const QString&) const override { return true; }
};

// The address members both address records share; the country member is the
// record's own (spelt differently in each).
struct AddressMembers {
    QString ICalle, INoExterior, INoInterior, IColonia, ILocalidad, IReferencia, IMunicipio, IEstado, ICodigoPostal;
};

// The fields of an address record T: the shared members with the country
// before the postal code.
template <class T>
std::vector<qv::net::XmlField> AddressFields(const char* countryElement, QString T::*country)
{
    using qv::net::Field;
    const auto text = [](const char* element, QString AddressMembers::*member) {
        return Field<T, QString>(element, member);
    };
    return {text("ICalle", &T::ICalle),         text("INoExterior", &T::INoExterior),
            text("INoInterior", &T::INoInterior), text("IColonia", &T::IColonia),
            text("ILocalidad", &T::ILocalidad), text("IReferencia", &T::IReferencia),
            text("IMunicipio", &T::IMunicipio), text("IEstado", &T::IEstado),
            Field(countryElement, country),     text("ICodigoPostal", &T::ICodigoPostal)};
}

// The issuer's fiscal address (country `Ipais`).
template <class F>
class DomicilioFiscalRecord : public Record<F, DomicilioFiscalRecord<F>>, public AddressMembers {
public:
    static constexpr const char* kTypeName = F::kDomicilioFiscal;
    QString Ipais;
    static std::vector<qv::net::XmlField> DeclareFields()
    {
        return AddressFields<DomicilioFiscalRecord>("Ipais", &DomicilioFiscalRecord::Ipais);
    }
};

// The place of issue (country `IPais`).
template <class F>
class ExpedidoEnRecord : public Record<F, ExpedidoEnRecord<F>>, public AddressMembers {
public:
    static constexpr const char* kTypeName = F::kExpedidoEn;
    QString IPais;
    static std::vector<qv::net::XmlField> DeclareFields()
    {
        return AddressFields<ExpedidoEnRecord>("IPais", &ExpedidoEnRecord::IPais);
    }
};

template <class F>
class EmisorRecord : public Record<F, EmisorRecord<F>> {
public:
    static constexpr const char* kTypeName = F::kEmisor;
    QString IRFC, INombre;
    std::shared_ptr<DomicilioFiscalRecord<F>> DomicilioFiscal = std::make_shared<DomicilioFiscalRecord<F>>();
    std::shared_ptr<ExpedidoEnRecord<F>> ExpedidoEn = std::make_shared<ExpedidoEnRecord<F>>();
    std::shared_ptr<typename F::Regimen> RegimenFiscal = std::make_shared<typename F::Regimen>();
    static std::vector<qv::net::XmlField> DeclareFields()
    {
        using T = EmisorRecord;
        using qv::net::Field;
        return {Field("IRFC", &T::IRFC), Field("INombre", &T::INombre), Field("DomicilioFiscal", &T::DomicilioFiscal),
                Field("ExpedidoEn", &T::ExpedidoEn), Field("RegimenFiscal", &T::RegimenFiscal)};
    }
};

template <class F>
class ReceptorRecord : public Record<F, ReceptorRecord<F>> {
public:
    static constexpr const char* kTypeName = F::kReceptor;
    QString IRFC, INombre;
    static std::vector<qv::net::XmlField> DeclareFields()
    {
        return {qv::net::Field("IRFC", &ReceptorRecord::IRFC), qv::net::Field("INombre", &ReceptorRecord::INombre)};
    }
};

template <class F>
class ConceptoRecord : public Record<F, ConceptoRecord<F>> {
public:
    static constexpr const char* kTypeName = F::kConcepto;
    QString IClaveProdServ, IClaveUnidad, IDescripcion;
    int32_t ICantidad = 0;
    QString IUnidad;
    qv::Currency IImporte, IValorUnitario;
    QString INoIdentificacion;
    static std::vector<qv::net::XmlField> DeclareFields()
    {
        using T = ConceptoRecord;
        using qv::net::Field;
        return {Field("IClaveProdServ", &T::IClaveProdServ), Field("IClaveUnidad", &T::IClaveUnidad),
                Field("IDescripcion", &T::IDescripcion),     Field("ICantidad", &T::ICantidad),
                Field("IUnidad", &T::IUnidad),               Field("IImporte", &T::IImporte, 2),
                Field("IValorUnitario", &T::IValorUnitario, 2), Field("INoIdentificacion", &T::INoIdentificacion)};
    }
};

// A line of the payments complement under the type name `Name`. A paid
// document (kPayment false) writes its payment date with the time of day and
// the currency before the payment form; a payment (kPayment true) writes the
// date alone ("yyyy-mm-dd") and the payment form first.
template <class F, const char* Name, bool kPayment = false>
class PaymentLineRecord : public Record<F, PaymentLineRecord<F, Name, kPayment>> {
public:
    static constexpr const char* kTypeName = Name;
    qv::Date IFechaPago;
    QString IMoneda, IFormaPago;
    qv::Currency IMonto;
    QString INumOperacion, ISerie, IFolio, IFolioFiscal, IMetodoPago;
    int16_t IParcialidad = 0;
    qv::Currency ISaldoAnterior, IImportePagado, ISaldoInsoluto;
    static std::vector<qv::net::XmlField> DeclareFields()
    {
        using T = PaymentLineRecord;
        using qv::net::Field;
        qv::net::XmlField currency = Field("IMoneda", &T::IMoneda), form = Field("IFormaPago", &T::IFormaPago);
        if (kPayment)
            std::swap(currency, form);
        return {Field("IFechaPago", &T::IFechaPago, kPayment ? qv::net::XmlDateOnly : qv::net::XmlDateTime),
                std::move(currency),
                std::move(form),
                Field("IMonto", &T::IMonto, 2),
                Field("INumOperacion", &T::INumOperacion),
                Field("ISerie", &T::ISerie),
                Field("IFolio", &T::IFolio),
                Field("IFolioFiscal", &T::IFolioFiscal),
                Field("IMetodoPago", &T::IMetodoPago),
                Field("IParcialidad", &T::IParcialidad),
                Field("ISaldoAnterior", &T::ISaldoAnterior, 2),
                Field("IImportePagado", &T::IImportePagado, 2),
                Field("ISaldoInsoluto", &T::ISaldoInsoluto, 2)};
    }
};

// The document: its paid documents in `Complemento` (items F::kPagos), its
// addenda pairs in `Addenda` (items F::kAddItem).
template <class F>
class DocumentRecord : public Record<F, DocumentRecord<F>> {
public:
    static constexpr const char* kTypeName = F::kDocument;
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
    std::shared_ptr<EmisorRecord<F>> Emisor = std::make_shared<EmisorRecord<F>>();
    std::shared_ptr<ReceptorRecord<F>> Receptor = std::make_shared<ReceptorRecord<F>>();
    std::shared_ptr<ConceptoRecord<F>> Concepto = std::make_shared<ConceptoRecord<F>>();
    std::shared_ptr<qv::net::QVSCollection> Complemento = std::make_shared<qv::net::QVSCollection>(
        QString::fromUtf8(F::kPagos), QStringLiteral("Complemento"));
    std::shared_ptr<qv::net::QVSCollection> Addenda =
        std::make_shared<qv::net::QVSCollection>(QString::fromUtf8(F::kAddItem), QStringLiteral("Addenda"));
    static std::vector<qv::net::XmlField> DeclareFields()
    {
        using T = DocumentRecord;
        using qv::net::Field;
        using qv::net::XmlDateTime;
        return {Field("IVersion", &T::IVersion),
                Field("ISerie", &T::ISerie),
                Field("IFolio", &T::IFolio),
                Field("IFecha", &T::IFecha, XmlDateTime),
                Field("ISello", &T::ISello),
                Field("InoAprobacion", &T::InoAprobacion, 0),
                Field("IAnoAprobacion", &T::IAnoAprobacion),
                Field("InoCertificado", &T::InoCertificado),
                Field("ISubtotal", &T::ISubtotal, 2),
                Field("ITotal", &T::ITotal, 2),
                Field("ITipoDeComprobante", &T::ITipoDeComprobante),
                Field("ILugarExpedicion", &T::ILugarExpedicion),
                Field("INumCtaPago", &T::INumCtaPago),
                Field("ICveRegimenFiscal", &T::ICveRegimenFiscal),
                Field("ICveFormaPago", &T::ICveFormaPago),
                Field("ICveMetodoPago", &T::ICveMetodoPago),
                Field("ICveUsoCFDI", &T::ICveUsoCFDI),
                Field("ITipoDocumento", &T::ITipoDocumento),
                Field("ISucursal", &T::ISucursal),
                Field("IUnidadOpe", &T::IUnidadOpe),
                Field("Emisor", &T::Emisor),
                Field("Receptor", &T::Receptor),
                Field("Concepto", &T::Concepto),
                Field("Complemento", &T::Complemento),
                Field("Addenda", &T::Addenda)};
    }
};

// Makes the factory create the family's records under their names: the
// document, issuer, addresses, regime, receiver, concept, paid document
// (PagosRecord) and addenda pair.
template <class F, class PagosRecord>
void RegisterFamily(qv::net::QVObjectFactory& f)
{
    f.Register<DocumentRecord<F>>(QString::fromUtf8(F::kDocument));
    f.Register<EmisorRecord<F>>(QString::fromUtf8(F::kEmisor));
    f.Register<DomicilioFiscalRecord<F>>(QString::fromUtf8(F::kDomicilioFiscal));
    f.Register<ExpedidoEnRecord<F>>(QString::fromUtf8(F::kExpedidoEn));
    f.Register<typename F::Regimen>(QString::fromUtf8(F::kRegimen));
    f.Register<ReceptorRecord<F>>(QString::fromUtf8(F::kReceptor));
    f.Register<ConceptoRecord<F>>(QString::fromUtf8(F::kConcepto));
    f.Register<PagosRecord>(QString::fromUtf8(F::kPagos));
    f.Register<typename F::AddItem>(QString::fromUtf8(F::kAddItem));
}

} // namespace cfdi_payment_records

#pragma once
// The record types of a CFDI of payments, written once for the families that
// use them (CFDI_Ing, CFDI_Ingreso). A family is a struct that gives the
// document's type name `kPrefix` (the other records' names are it followed by
// ".Emisor", ".Receptor", ...; they are also the default XML element names),
// the issuer's regime record (`Regimen`), the addenda pair record (`AddItem`)
// and `Items()`, the factory of the items its document's collections read
// (the paid documents and the addenda pairs), so that a document reads itself
// back whatever names the program's object factory knows (RegisterFamily
// registers the family's names there). Every record element carries xmlns=""
// (the records have no namespace). Child records and collections are shared
// (std::shared_ptr): Clone() copies the values and shares the children.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/net/DataType.h"
#include "runtime/net/ObjectFactory.h"
#include "runtime/net/QVSCollection.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <memory>
#include <vector>

namespace cfdi_payment_records {

// The text A followed by B, made at compile time.
template <const char* A, const char* B>
struct Joined {
    static constexpr std::size_t kA = std::char_traits<char>::length(A);
    static constexpr std::size_t kB = std::char_traits<char>::length(B);
    static constexpr std::array<char, kA + kB + 1> kText = [] {
        std::array<char, kA + kB + 1> t{};
        for (std::size_t i = 0; i < kA; ++i)
            t[i] = A[i];
        for (std::size_t i = 0; i < kB; ++i)
            t[kA + i] = B[i];
        return t;
    }();
    static constexpr const char* kValue = kText.data();
};

// The records' names after the family's prefix.
inline constexpr char kEmisorName[] = ".Emisor";
inline constexpr char kDomicilioFiscalName[] = ".Emisor.DomicilioFiscal";
inline constexpr char kExpedidoEnName[] = ".Emisor.ExpedidoEn";
inline constexpr char kRegimenName[] = ".Emisor.RegimenFiscal";
inline constexpr char kReceptorName[] = ".Receptor";
inline constexpr char kConceptoName[] = ".Concepto";
inline constexpr char kPagosName[] = ".Pagos";
inline constexpr char kAddItemName[] = ".AddItem";

// The family's name for a record: its prefix followed by the record's name.
template <class F, const char* Name>
inline constexpr const char* kNameOf = Joined<F::kPrefix, Name>::kValue;

template <class Family, class Derived>
class Record : public qv::net::DataType<Derived> {
public:
protected:
    bool DeclaresOwnNamespace(const QString&) const override { return true; }
};

// The address members both address records share; the country member is the
// record's own (`Ipais` in the fiscal address, `IPais` in the place of issue).
struct AddressMembers {
    QString ICalle, INoExterior, INoInterior, IColonia, ILocalidad, IReferencia, IMunicipio, IEstado, ICodigoPostal;
};
struct FiscalCountry {
    QString Ipais;
    static constexpr const char* kElement = "Ipais";
    static constexpr QString FiscalCountry::*kMember = &FiscalCountry::Ipais;
};
struct IssueCountry {
    QString IPais;
    static constexpr const char* kElement = "IPais";
    static constexpr QString IssueCountry::*kMember = &IssueCountry::IPais;
};

// An address record: the shared members, the country before the postal code.
template <class F, const char* Name, class Country>
class AddressRecord : public Record<F, AddressRecord<F, Name, Country>>, public AddressMembers, public Country {
public:
    static constexpr const char* kTypeName = kNameOf<F, Name>;
    static std::vector<qv::net::XmlField> DeclareFields()
    {
        using T = AddressRecord;
        using qv::net::Field;
        const auto text = [](const char* element, QString AddressMembers::*member) {
            return Field<T, QString>(element, member);
        };
        return {text("ICalle", &T::ICalle),         text("INoExterior", &T::INoExterior),
                text("INoInterior", &T::INoInterior), text("IColonia", &T::IColonia),
                text("ILocalidad", &T::ILocalidad), text("IReferencia", &T::IReferencia),
                text("IMunicipio", &T::IMunicipio), text("IEstado", &T::IEstado),
                Field<T, QString>(Country::kElement, Country::kMember), text("ICodigoPostal", &T::ICodigoPostal)};
    }
};

// The issuer's fiscal address and the place of issue.
template <class F>
using DomicilioFiscalRecord = AddressRecord<F, kDomicilioFiscalName, FiscalCountry>;
template <class F>
using ExpedidoEnRecord = AddressRecord<F, kExpedidoEnName, IssueCountry>;

template <class F>
class EmisorRecord : public Record<F, EmisorRecord<F>> {
public:
    static constexpr const char* kTypeName = kNameOf<F, kEmisorName>;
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
    static constexpr const char* kTypeName = kNameOf<F, kReceptorName>;
    QString IRFC, INombre;
    static std::vector<qv::net::XmlField> DeclareFields()
    {
        return {qv::net::Field("IRFC", &ReceptorRecord::IRFC), qv::net::Field("INombre", &ReceptorRecord::INombre)};
    }
};

template <class F>
class ConceptoRecord : public Record<F, ConceptoRecord<F>> {
public:
    static constexpr const char* kTypeName = kNameOf<F, kConceptoName>;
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

// A line of the payments complement under the family's name for `Name`. A paid
// document (kPayment false) writes its payment date with the time of day and
// the currency before the payment form; a payment (kPayment true) writes the
// date alone ("yyyy-mm-dd") and the payment form first.
template <class F, const char* Name, bool kPayment = false>
class PaymentLineRecord : public Record<F, PaymentLineRecord<F, Name, kPayment>> {
public:
    static constexpr const char* kTypeName = kNameOf<F, Name>;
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

// The document: its paid documents in `Complemento`, its addenda pairs in
// `Addenda` (items named by the family's ".Pagos" and ".AddItem").
template <class F>
class DocumentRecord : public Record<F, DocumentRecord<F>> {
public:
    static constexpr const char* kTypeName = F::kPrefix;
    DocumentRecord()
    {
        Complemento->SetFactory(&F::Items());
        Addenda->SetFactory(&F::Items());
    }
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
        QString::fromUtf8(kNameOf<F, kPagosName>), QStringLiteral("Complemento"));
    std::shared_ptr<qv::net::QVSCollection> Addenda =
        std::make_shared<qv::net::QVSCollection>(QString::fromUtf8(kNameOf<F, kAddItemName>), QStringLiteral("Addenda"));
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

// Makes the factory create the items of the document's collections under
// their names: the paid document (PagosRecord) and the addenda pair.
template <class F, class PagosRecord>
void RegisterItems(qv::net::QVObjectFactory& f)
{
    f.Register<PagosRecord>(QString::fromUtf8(kNameOf<F, kPagosName>));
    f.Register<typename F::AddItem>(QString::fromUtf8(kNameOf<F, kAddItemName>));
}

// Makes the factory create the family's records under their names: the
// document, issuer, addresses, regime, receiver, concept, paid document
// (PagosRecord) and addenda pair.
template <class F, class PagosRecord>
void RegisterFamily(qv::net::QVObjectFactory& f)
{
    const auto name = [](const char* n) { return QString::fromUtf8(n); };
    f.Register<DocumentRecord<F>>(name(F::kPrefix));
    f.Register<EmisorRecord<F>>(name(kNameOf<F, kEmisorName>));
    f.Register<DomicilioFiscalRecord<F>>(name(kNameOf<F, kDomicilioFiscalName>));
    f.Register<ExpedidoEnRecord<F>>(name(kNameOf<F, kExpedidoEnName>));
    f.Register<typename F::Regimen>(name(kNameOf<F, kRegimenName>));
    f.Register<ReceptorRecord<F>>(name(kNameOf<F, kReceptorName>));
    f.Register<ConceptoRecord<F>>(name(kNameOf<F, kConceptoName>));
    f.Register<PagosRecord>(name(kNameOf<F, kPagosName>));
    f.Register<typename F::AddItem>(name(kNameOf<F, kAddItemName>));
}

} // namespace cfdi_payment_records

#pragma once
// The CFD records: the in-memory form of one electronic fiscal document (the
// older CFD 3.2 and the CFDI 3.3 of the tax authority) plus the internal keys of
// the issuing document. The builders fill a CFD in place, the XML writers and
// the print reports read it.
//
// Naming scheme (one for the whole family):
//   - the record type "CFD.Emisor.DomicilioFiscal" is the C++ class
//     CFD_Emisor_DomicilioFiscal ("." becomes "_"); its TypeName() is the
//     dotted name, which is also its default XML element and factory name;
//   - the property qvTv_Sdt<Type>_<Field> is the public member <Field>
//     (get: read it; let: assign it), e.g. qvTv_SdtCFD_Folio is CFD::Folio;
//   - the reset qvTv_Sdt<Type>_<Field>_SetNull is the member function
//     <Field>_SetNull(): a value goes back to "", 0 or the empty date; a child
//     record or list is left without any object (nullptr);
//   - child records and lists are std::shared_ptr: reading the member gives the
//     very object, assigning stores the object given (never a copy); a new
//     record already holds every child record and empty list.
// Money and the N(p,s) numbers are qv::Currency, whole numbers short (int where
// the record says 32 bits), date-times qv::Date, texts QString (stored as set).
//
//   CFD cfd;
//   cfd.Folio = "00000015";
//   cfd.Emisor->Domiciliofiscal->Calle = "AV. REFORMA 10";
//   auto line = std::make_shared<CFD_Concepto>();
//   line->Cantidad = qv::Currency::fromInt(2);
//   cfd.Conceptos->Add(line);
//   for (int i = 1; i <= cfd.Conceptos->Count(); ++i)
//       cfd.Conceptos->ItemAs<CFD_Concepto>(i)->Descripcion;
//
// Every record writes and reads its own XML form (writexml / readxml, toxml /
// fromxml); that form is the record's serialisation, not the CFDI document.
// Clone() gives a new record with the same values that shares its children
// and lists with the source.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/net/DataType.h"
#include "runtime/net/QVSCollection.h"

#include <QString>
#include <memory>
#include <vector>

namespace qv::net {
class QVObjectFactory;
}

namespace cfd_detail {

// Registers every record type of the family in the program's object factory
// under its factory name (lists read their items through it). Idempotent;
// every record's construction calls it.
void RegisterTypes();
// The same names in another factory.
void RegisterTypes(qv::net::QVObjectFactory& factory);
// Empties the program-wide web-service error text (construction of a record).
void ResetErrorText();

// Common shape of the family: construction empties the web-service error text;
// the XML element carries an "xmlns" attribute with the own namespace unless
// written under that very namespace; a foreign namespace is written with the
// prefix "<element>ns".
template <class Derived>
class Record : public qv::net::DataType<Derived> {
public:
    Record() { RegisterTypes(); ResetErrorText(); }
    Record(const Record& o) : qv::net::DataType<Derived>(o) { ResetErrorText(); }
    Record& operator=(const Record&) = default;

    void writexml(QXmlStreamWriter& writer, const QString& name = {}, const QString& ns = {}) const override;

    // Resets the field of that name (case-insensitive: "Folio" or "folio");
    // false for a name the record does not have.
    bool SetNull(const QString& field);

protected:
    bool DeclaresOwnNamespace(const QString& ns) const override;
};

// Writes a record element in the family's form (shared by every type).
void WriteRecord(const qv::net::QVDataType& record, QXmlStreamWriter& writer, const QString& name,
                 const QString& ns);
[[nodiscard]] bool DeclaresNamespace(const QString& own, const QString& ns);
// Resets a field by index: value fields through their XmlField clear, child
// records and lists to nullptr.
struct FieldReset {
    QString element;
    std::function<void(qv::net::QVDataType&)> reset;
};

template <class Derived>
void Record<Derived>::writexml(QXmlStreamWriter& writer, const QString& name, const QString& ns) const {
    WriteRecord(*this, writer, name, ns);
}

template <class Derived>
bool Record<Derived>::DeclaresOwnNamespace(const QString& ns) const {
    return DeclaresNamespace(this->XmlNamespace(), ns);
}

template <class Derived>
bool Record<Derived>::SetNull(const QString& field) {
    for (const FieldReset& f : Derived::Resets())
        if (f.element.compare(field, Qt::CaseInsensitive) == 0) {
            f.reset(*this);
            return true;
        }
    return false;
}

} // namespace cfd_detail

// Declares a value field F with its reset F_SetNull().
#define CFD_VALUE(Type, F, Init)                                                                                      \
    Type F = Init;                                                                                                    \
    void F##_SetNull() { F = Init; }
#define CFD_TEXT(F) CFD_VALUE(QString, F, QString())
#define CFD_MONEY(F) CFD_VALUE(qv::Currency, F, qv::Currency())
#define CFD_SHORT(F) CFD_VALUE(short, F, 0)
#define CFD_DATE(F) CFD_VALUE(qv::Date, F, qv::Date())
// Declares a child record or list F (created with the record) with its reset.
#define CFD_CHILD(Type, F, ...)                                                                                       \
    std::shared_ptr<Type> F = std::make_shared<Type>(__VA_ARGS__);                                                    \
    void F##_SetNull() { F.reset(); }

#define CFD_RECORD_TYPE(Class, Name, Ns)                                                                              \
public:                                                                                                               \
    static constexpr const char* kTypeName = Name;                                                                    \
    static constexpr const char* kNamespace = Ns;                                                                     \
    static std::vector<qv::net::XmlField> DeclareFields();                                                           \
    static const std::vector<cfd_detail::FieldReset>& Resets();

// ---------------------------------------------------------------- addresses

// The issuer's fiscal address.
class CFD_Emisor_DomicilioFiscal : public cfd_detail::Record<CFD_Emisor_DomicilioFiscal> {
    CFD_RECORD_TYPE(CFD_Emisor_DomicilioFiscal, "CFD.Emisor.DomicilioFiscal", "")
    CFD_TEXT(Calle)
    CFD_TEXT(Noexterior_o)
    CFD_TEXT(Nointerior_o)
    CFD_TEXT(Colonia_o)
    CFD_TEXT(Localidad_o)
    CFD_TEXT(Referencia_o)
    CFD_TEXT(Municipio)
    CFD_TEXT(Estado)
    CFD_TEXT(Pais)
    CFD_TEXT(Codigopostal)
};

// The address of the place of issue.
class CFD_Emisor_ExpedidoEn_o : public cfd_detail::Record<CFD_Emisor_ExpedidoEn_o> {
    CFD_RECORD_TYPE(CFD_Emisor_ExpedidoEn_o, "CFD.Emisor.ExpedidoEn_o", "")
    CFD_TEXT(Calle_o)
    CFD_TEXT(Noexterior_o)
    CFD_TEXT(Nointerior_o)
    CFD_TEXT(Colonia_o)
    CFD_TEXT(Localidad_o)
    CFD_TEXT(Referencia_o)
    CFD_TEXT(Municipio_o)
    CFD_TEXT(Estado_o)
    CFD_TEXT(Pais)
    CFD_TEXT(Codigopostal_o)
};

// The issuer's tax regime as text (also the regime child of the payment CFDI).
class CFD_Emisor_RegimenFiscal : public cfd_detail::Record<CFD_Emisor_RegimenFiscal> {
    CFD_RECORD_TYPE(CFD_Emisor_RegimenFiscal, "CFD.Emisor.RegimenFiscal", "")
    CFD_TEXT(Regimen)
};

// The issuer.
class CFD_Emisor : public cfd_detail::Record<CFD_Emisor> {
    CFD_RECORD_TYPE(CFD_Emisor, "CFD.Emisor", "")
    CFD_TEXT(Rfc)
    CFD_TEXT(Nombre)
    CFD_CHILD(CFD_Emisor_DomicilioFiscal, Domiciliofiscal)
    CFD_CHILD(CFD_Emisor_ExpedidoEn_o, Expedidoen_o)
    CFD_CHILD(CFD_Emisor_RegimenFiscal, Regimenfiscal)
};

// The receiver's address (the fields of the place of issue).
class CFD_Receptor_Domicilio : public cfd_detail::Record<CFD_Receptor_Domicilio> {
    CFD_RECORD_TYPE(CFD_Receptor_Domicilio, "CFD.Receptor.Domicilio", "")
    CFD_TEXT(Calle_o)
    CFD_TEXT(Noexterior_o)
    CFD_TEXT(Nointerior_o)
    CFD_TEXT(Colonia_o)
    CFD_TEXT(Localidad_o)
    CFD_TEXT(Referencia_o)
    CFD_TEXT(Municipio_o)
    CFD_TEXT(Estado_o)
    CFD_TEXT(Pais)
    CFD_TEXT(Codigopostal_o)
};

// The receiver.
class CFD_Receptor : public cfd_detail::Record<CFD_Receptor> {
    CFD_RECORD_TYPE(CFD_Receptor, "CFD.Receptor", "")
    CFD_TEXT(Rfc)
    CFD_TEXT(Nombre)
    CFD_CHILD(CFD_Receptor_Domicilio, Domicilio)
};

// ---------------------------------------------------------------- lines

// A part of a line (CFD 3.2 "Parte").
class CFD_Concepto_Parte : public cfd_detail::Record<CFD_Concepto_Parte> {
    CFD_RECORD_TYPE(CFD_Concepto_Parte, "CFD.Concepto.Parte", "")
    CFD_MONEY(Cantidad)        // N(13,3)
    CFD_TEXT(Unidad_o)
    CFD_TEXT(Noidentificacion_o)
    CFD_TEXT(Descripcion)
    CFD_MONEY(Valorunitario)   // N(14,3)
    CFD_MONEY(Importe)         // N(14,3)
};

// One line of the document with its own taxes (CFDI 3.3).
class CFD_Concepto : public cfd_detail::Record<CFD_Concepto> {
    CFD_RECORD_TYPE(CFD_Concepto, "CFD.Concepto", "")
    CFD_MONEY(Cantidad)            // N(13,3)
    CFD_TEXT(Unidad_o)
    CFD_TEXT(Noidentificacion_o)
    CFD_TEXT(Descripcion)
    CFD_MONEY(Valorunitario)       // N(14,3)
    CFD_MONEY(Importe)             // N(13,3)
    CFD_TEXT(Unidad_t)             // VAT rate in percent as text ("16.00")
    CFD_TEXT(Claveprodserv)
    CFD_TEXT(Claveunidad)
    CFD_SHORT(Banderaiva)          // 1: the line carries transferred VAT
    CFD_SHORT(Banderaieps)         // 1: the line carries transferred IEPS
    CFD_MONEY(Importeivap)         // N(12,2)
    CFD_TEXT(Tasaocuotap)          // "0.160000"
    CFD_TEXT(Tipofactorp)          // "Tasa"
    CFD_TEXT(Tipoimpuestop)        // "002"
    CFD_MONEY(Baseimportep)        // N(12,2)
    CFD_MONEY(Importeiepsp)        // N(10,2)
    CFD_TEXT(Tipoimpuestoiepsp)    // "003"
    CFD_TEXT(Tipofactoriepsp)      // "Tasa"
    CFD_TEXT(Tasaocuotaiepsp)      // "0.005000"
    CFD_MONEY(Baseimporteiepsp)    // N(12,2)
    CFD_MONEY(Desctoart)           // N(12,2)
    CFD_SHORT(Banderareten)        // 1: tax is withheld on the line
    CFD_MONEY(Baseimportereten)    // N(12,2)
    CFD_TEXT(Tasaocuotareten)      // "0.040000"
    CFD_TEXT(Tipofactorreten)      // "Tasa"
    CFD_TEXT(Tipoimpuestoreten)    // "002"
    CFD_MONEY(Importereten)        // N(12,2)
    CFD_CHILD(qv::net::QVSCollection, Parte_o, QStringLiteral("CFD.Concepto.Parte"), QStringLiteral("Parte_o"))
};

// One row of the report of issued vouchers for the tax authority.
class cfdReporteSAT_cfdReporteSATItem : public cfd_detail::Record<cfdReporteSAT_cfdReporteSATItem> {
    CFD_RECORD_TYPE(cfdReporteSAT_cfdReporteSATItem, "cfdReporteSAT_cfdReporteSATItem", "Nostrel")
    CFD_TEXT(Rfccliente)
    CFD_TEXT(Serie)
    CFD_TEXT(Folio)
    CFD_VALUE(int, Anoaprobacion, 0)        // N(6)
    CFD_VALUE(double, Noaprobacion, 0.0)    // N(18)
    CFD_TEXT(Fechayhora)                    // "yyyy-mm-ddThh:mm:ss" as text
    CFD_MONEY(Montototal)                   // N(10,2)
    CFD_MONEY(Montoimpuesto)                // N(10,2)
    CFD_TEXT(Status)
    CFD_SHORT(Sucursal)
    CFD_SHORT(Unidadoperativa)
    CFD_VALUE(int, Almacen, 0)              // N(6)
};

// ---------------------------------------------------------------- taxes, addenda

// Tax totals of the document.
class CFD_Impuestos : public cfd_detail::Record<CFD_Impuestos> {
    CFD_RECORD_TYPE(CFD_Impuestos, "CFD.Impuestos", "")
    CFD_MONEY(Totalimpuestosretenidos)    // N(12,2)
    CFD_MONEY(Totalimpuestostrasladados)  // N(12,2)
};

// One transferred tax of the document.
class CFD_Traslado : public cfd_detail::Record<CFD_Traslado> {
    CFD_RECORD_TYPE(CFD_Traslado, "CFD.Traslado", "")
    CFD_TEXT(Impuesto)      // "IVA" or "IEPS"
    CFD_MONEY(Tasa)         // N(6,2): rate in percent (16)
    CFD_MONEY(Importe)      // N(12,2)
    CFD_TEXT(Tasaocuota)    // "0.160000"
    CFD_TEXT(Tipofactor)    // "Tasa"
    CFD_TEXT(Tipoimpuesto)  // "002" VAT, "003" IEPS
};

// One withheld tax of the document.
class CFD_Retencion : public cfd_detail::Record<CFD_Retencion> {
    CFD_RECORD_TYPE(CFD_Retencion, "CFD.Retencion", "")
    CFD_TEXT(Impuesto)      // "IVA"
    CFD_MONEY(Importe)      // N(12,2)
    CFD_TEXT(Tasaocuota)    // "0.040000"
    CFD_TEXT(Tipofactor)    // "Tasa"
    CFD_TEXT(Tipoimpuesto)  // "002"
};

// One name and value pair of the document's addenda ("PAGARÉ", "COMENTARIOS",
// "NumCtaPago", "ClasificaDoc").
class CFD_AddendaItem : public cfd_detail::Record<CFD_AddendaItem> {
    CFD_RECORD_TYPE(CFD_AddendaItem, "CFD.AddendaItem", "")
    CFD_TEXT(Tagxml)
    CFD_TEXT(Valorxml)
};

// ---------------------------------------------------------------- the document

class CFD : public cfd_detail::Record<CFD> {
    CFD_RECORD_TYPE(CFD, "CFD", "")
    CFD_TEXT(Version)               // "3.3" or "3.2"
    CFD_TEXT(Serie_o)
    CFD_TEXT(Folio)
    CFD_DATE(Fecha)                 // date and time of issue
    CFD_TEXT(Sello)
    CFD_MONEY(Noaprobacion)         // N(10), approval number (3.2)
    CFD_SHORT(Anoaprobacion)        // N(4), approval year (3.2)
    CFD_TEXT(Formadepago)           // payment form as text (3.2)
    CFD_TEXT(Nocertificado)
    CFD_TEXT(Certificado_o)
    CFD_TEXT(Condicionesdepago_o)
    CFD_MONEY(Subtotal)             // N(14,2)
    CFD_MONEY(Descuento_o)          // N(12,2)
    CFD_TEXT(Motivodescuento_o)
    CFD_MONEY(Total)                // N(15,2)
    CFD_TEXT(Metododepago_o)        // payment method as text (3.2)
    CFD_TEXT(Tipodecomprobante)     // "I" income, "E" expense
    CFD_TEXT(Lugarexpedicion)
    CFD_TEXT(Numctapago)
    CFD_SHORT(Cveregimenfiscal)     // N(3), tax-regime key (3.3)
    CFD_TEXT(Cveformapago)          // payment-form key (3.3)
    CFD_TEXT(Cvemetodopago)         // payment-method key (3.3)
    CFD_TEXT(Cveusocfdi)            // CFDI-use key (3.3)
    CFD_SHORT(Tipodocumento)        // 1 invoice, 2 receipt, 3 credit note, 4 charge note
    CFD_SHORT(Sucursal)             // branch of the issuing document
    CFD_SHORT(Unidadope)            // operative unit of the issuing document
    CFD_TEXT(Tiporelacion)          // "04" substitution
    CFD_TEXT(Foliofiscalorigen)     // UUID of the substituted CFDI
    CFD_CHILD(CFD_Emisor, Emisor)
    CFD_CHILD(CFD_Receptor, Receptor)
    CFD_CHILD(qv::net::QVSCollection, Conceptos, QStringLiteral("CFD.Concepto"), QStringLiteral("Conceptos"))
    CFD_CHILD(CFD_Impuestos, Impuestos)
    CFD_CHILD(qv::net::QVSCollection, Retenciones_o, QStringLiteral("CFD.Retencion"), QStringLiteral("Retenciones_o"))
    CFD_CHILD(qv::net::QVSCollection, Traslados_o, QStringLiteral("CFD.Traslado"), QStringLiteral("Traslados_o"))
    CFD_CHILD(qv::net::QVSCollection, Addenda, QStringLiteral("CFD.AddendaItem"), QStringLiteral("Addenda"))
};

// A new list of SAT-report items (read and written under "cfdReporteSAT").
std::shared_ptr<qv::net::QVSCollection> NewCfdReporteSAT();

/*
 * Gives the records of CFD.h their XML form. Each record type has a table of its fields, which
 * CFD_TABLE turns into DeclareFields(), the source of the write, read and clear functions, and
 * Resets(), which SetNull() searches by element name. Writing runs from writexml() to
 * WriteRecord(), which emits the start tag and namespaces and then calls the fields' write
 * functions in table order. Numbers are read through leadingNumber() and, except for double
 * members, readScaled(), which works on digits and so avoids binary rounding. RegisterTypes() must
 * have run before a list reads its items, since those are made by name through the object factory.
 */
#include "common/cfd/CFD.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/net/ObjectFactory.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/net/XmlReader.h"

#include <QXmlStreamWriter>

#include <limits>

using qv::net::QVDataType;
using qv::net::QVXmlReader;
using qv::net::XmlField;

namespace cfd_detail {

// The text is static, so constructing or copying any record of the family wipes the error left by
// an earlier web-service call. Code that needs that error must read it before it makes a new
// record; plain assignment between existing records leaves it alone.
void ResetErrorText() { qv::net::SOAPParm_mod::SoapErrText.clear(); }

void RegisterTypes() {
    static bool done = false;
    if (done)
        return;
    // Set before the registration, not after it: a record constructed while registering would call
    // back here from its constructor, and the flag makes that nested call return at once instead
    // of recursing.
    done = true;
    RegisterTypes(qv::net::QVObjectFactory::Program());
}

// The names are lookup keys and have to match, character for character, the item type names given
// to the lists in CFD.h, such as "CFD.Concepto" for Conceptos. A new record type that is used as a
// list item needs a line here as well as its table below.
void RegisterTypes(qv::net::QVObjectFactory& f) {
    f.Register<CFD>(QStringLiteral("CFD"));
    f.Register<CFD_Concepto>(QStringLiteral("CFD.Concepto"));
    f.Register<CFD_Concepto_Parte>(QStringLiteral("CFD.Concepto.Parte"));
    f.Register<CFD_Emisor>(QStringLiteral("CFD.Emisor"));
    f.Register<CFD_Emisor_DomicilioFiscal>(QStringLiteral("CFD.Emisor.DomicilioFiscal"));
    f.Register<CFD_Emisor_ExpedidoEn_o>(QStringLiteral("CFD.Emisor.ExpedidoEn_o"));
    f.Register<CFD_Receptor>(QStringLiteral("CFD.Receptor"));
    f.Register<CFD_Receptor_Domicilio>(QStringLiteral("CFD.Receptor.Domicilio"));
    f.Register<CFD_Impuestos>(QStringLiteral("CFD.Impuestos"));
    f.Register<CFD_Traslado>(QStringLiteral("CFD.Traslado"));
    f.Register<CFD_Retencion>(QStringLiteral("CFD.Retencion"));
    f.Register<CFD_AddendaItem>(QStringLiteral("CFD.AddendaItem"));
    f.Register<cfdReporteSAT_cfdReporteSATItem>(QStringLiteral("cfdReporteSAT_cfdReporteSATItem"));
    // The tax-regime record is made under the name the payment CFDI gives it.
    f.Register<CFD_Emisor_RegimenFiscal>(QStringLiteral("CFDI_Ingreso.Emisor.RegimenFiscal"));
}

// True when the element must carry its own xmlns: written with no namespace given, or under a
// different one. With own "Nostrel", an ns of "" or "Other" gives true and "Nostrel" gives false.
// A record whose own namespace is empty gets true in every case, because a non-blank ns can't
// equal "".
bool DeclaresNamespace(const QString& own, const QString& ns) {
    const QString n = qv::RTrim(ns);
    return n.isEmpty() || n != own;
}

// The record decides its form from the caller's ns. A CFD, whose own namespace is empty, written
// with ns "urn:x" starts as <CFDns:CFD xmlns:CFDns="urn:x" xmlns="">; with a blank ns it starts as
// <CFD xmlns="">. A blank name falls back to the dotted type name.
void WriteRecord(const QVDataType& rec, QXmlStreamWriter& w, const QString& name, const QString& ns) {
    const QString own = rec.XmlNamespace();
    const QString element = qv::RTrim(name).isEmpty() ? rec.TypeName() : name;
    const QString n = qv::RTrim(ns);
    if (!n.isEmpty() && n != own) {
        // A foreign namespace: <CFDns:CFD xmlns:CFDns="...">
        w.writeStartElement(element + QStringLiteral("ns:") + element);
        w.writeAttribute(QStringLiteral("xmlns:") + element + QStringLiteral("ns"), ns);
    } else {
        w.writeStartElement(element);
    }
    // Has to stay ahead of the field loop: QXmlStreamWriter accepts attributes only directly after
    // the start element, before any content is written.
    if (DeclaresNamespace(own, ns))
        w.writeAttribute(QStringLiteral("xmlns"), own);
    for (const auto& f : rec.Fields())
        f.write(rec, w);
    w.writeEndElement();
}

} // namespace cfd_detail

namespace {

// The leading number of a text: optional sign, digits, optional "." and
// digits; anything after it is ignored; no number is 0. Gives the sign, the
// whole digits and the fraction digits.
void leadingNumber(const QString& text, bool& negative, QString& whole, QString& fraction) {
    // "-007.50 MXN" gives negative, whole "7" and fraction "50"; ".5" gives an empty whole and
    // fraction "5"; "abc" gives both empty. A thousands comma ends the number too, so "1,234.50"
    // yields whole "1" and no fraction. Callers must cope with empty parts.
    const QString t = text.trimmed();
    int i = 0;
    negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    int s = i;
    while (i < t.size() && t[i].isDigit())
        ++i;
    whole = t.mid(s, i - s);
    fraction.clear();
    if (i < t.size() && t[i] == u'.') {
        s = ++i;
        while (i < t.size() && t[i].isDigit())
            ++i;
        fraction = t.mid(s, i - s);
    }
    // Leading zeros go because readScaled() counts the whole digits against its limit; zero-padded
    // text would otherwise be refused as too long. One digit is kept, so "000" becomes "0".
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
}

// The leading number rounded to `decimals` places, halves to even, as a
// count of 10^-decimals; false when it does not fit 18 digits.
bool readScaled(const QString& text, int decimals, long long& out) {
    // Works on the digit text, so no decimal fraction passes through a double. With 4 decimals
    // "12.34565" takes digits "123456" and rest "5", an exact half on an even count, and stays
    // 123456; "12.34575" takes 123457, which is odd, and becomes 123458.
    bool negative = false;
    QString whole, fraction;
    leadingNumber(text, negative, whole, fraction);
    // Eighteen digits stay below the long long maximum of about 9.2e18, even after the rounding
    // step adds one. With 4 decimals this leaves room for 14 whole digits.
    if (whole.size() + decimals > 18)
        return false;
    // Padding with zeros fixes the scale: "1.5" with 4 decimals becomes "15000". With 0 decimals
    // and no whole digits the string is empty, which counts as 0.
    QString digits = whole + fraction.left(decimals).leftJustified(decimals, u'0');
    long long v = digits.isEmpty() ? 0 : digits.toLongLong();
    const QString rest = fraction.mid(decimals);
    if (!rest.isEmpty()) {
        const QChar first = rest[0];
        // Any non-zero digit after the first dropped one puts the value past the half, so it
        // rounds up whether the count is odd or even: with 0 decimals "2.5" gives 2 but "2.5001"
        // gives 3.
        bool beyondHalf = false;
        for (int k = 1; k < rest.size(); ++k)
            if (rest[k] != u'0')
                beyondHalf = true;
        if (first > u'5' || (first == u'5' && (beyondHalf || (v % 2) == 1)))
            ++v;
    }
    // The sign comes last, so negatives round as mirror images of positives: with 0 decimals
    // "-2.5" gives -2 and "-3.5" gives -4.
    out = negative ? -v : v;
    return true;
}

// Writes a number of p digits and s decimals as the record's XML carries it.
QString numberText(const qv::Currency& v, int p, int s) {
    return qv_stdfu_mod::StrNumber(v, static_cast<short>(p), static_cast<short>(s)).trimmed();
}

// Builds the three functions of a Currency field around a pointer to member. They cast the record
// to T unchecked, so a field may only be used with the record type it was declared for. The
// element name is captured as a QString copy because the functions outlive this call.
template <class T>
XmlField moneyField(const char* element, qv::Currency T::*member, int p, int s) {
    XmlField f;
    f.element = QString::fromUtf8(element);
    const QString el = f.element;
    f.write = [member, el, p, s](const QVDataType& o, QXmlStreamWriter& w) {
        qv::net::XmlWriteSimple(w, el, numberText(static_cast<const T&>(o).*member, p, s));
    };
    f.read = [member](QVDataType& o, QVXmlReader& r) {
        QString text;
        long long v = 0;
        // Reading keeps four decimals, the scale that fromRaw() is given here, whatever s says:
        // "10.1234" is held as 101234 even in a field written with 2 decimals. Text without a
        // number reads as 0; only unreadable text or one too long fails, and then the member keeps
        // its old value.
        if (!qv::net::XmlSimpleText(r, text) || !readScaled(text, 4, v))
            return false;
        static_cast<T&>(o).*member = qv::Currency::fromRaw(v);
        return true;
    };
    f.clear = [member](QVDataType& o) { static_cast<T&>(o).*member = qv::Currency(); };
    return f;
}

// Same scheme for whole numbers, with the type of the member choosing the path at compile time.
// Integers are written through Currency, while a double, as in the 18-digit approval number of the
// SAT report, goes around it: 18 digits scaled by 10,000 would not fit a long long.
template <class T, class I>
XmlField wholeField(const char* element, I T::*member, int p) {
    XmlField f;
    f.element = QString::fromUtf8(element);
    const QString el = f.element;
    f.write = [member, el, p](const QVDataType& o, QXmlStreamWriter& w) {
        const I v = static_cast<const T&>(o).*member;
        QString text;
        if constexpr (std::is_floating_point_v<I>)
            text = qv_stdfu_mod::StrNumber(static_cast<double>(v), static_cast<short>(p), 0).trimmed();
        else
            text = numberText(qv::Currency::fromInt(v), p, 0);
        qv::net::XmlWriteSimple(w, el, text);
    };
    f.read = [member](QVDataType& o, QVXmlReader& r) {
        QString text;
        if (!qv::net::XmlSimpleText(r, text))
            return false;
        if constexpr (std::is_floating_point_v<I>) {
            bool negative = false;
            QString whole, fraction;
            leadingNumber(text, negative, whole, fraction);
            const QString num = (negative ? QStringLiteral("-") : QString()) +
                                (whole.isEmpty() ? QStringLiteral("0") : whole) +
                                (fraction.isEmpty() ? QString() : QStringLiteral(".") + fraction);
            static_cast<T&>(o).*member = num.toDouble();
            return true;
        } else {
            long long v = 0;
            // Fractions round half to even, so "2.5" reads as 2. The range test guards the
            // narrowing cast: "40000" for a short, whose maximum is 32767, returns false and
            // leaves the member as it was. The declared width p isn't checked, only used for
            // writing.
            if (!readScaled(text, 0, v) || v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max())
                return false;
            static_cast<T&>(o).*member = static_cast<I>(v);
            return true;
        }
    };
    f.clear = [member](QVDataType& o) { static_cast<T&>(o).*member = I(); };
    return f;
}

// One table row. field.clear puts back a default value, whereas reset calls the member's
// _SetNull(), which for a child record or list drops the object and leaves nullptr.
struct Def {
    XmlField field;
    std::function<void(QVDataType&)> reset;
};

} // namespace

// One table per record type: the fields in order with their XML elements.
#define CFD_TABLE(C, ...)                                                                                             \
    namespace {                                                                                                       \
    std::vector<Def> defs_##C() {                                                                                     \
        using T = C;                                                                                                  \
        return {__VA_ARGS__};                                                                                         \
    }                                                                                                                 \
    }                                                                                                                 \
    std::vector<XmlField> C::DeclareFields() {                                                                        \
        std::vector<XmlField> v;                                                                                      \
        for (auto& d : defs_##C())                                                                                    \
            v.push_back(d.field);                                                                                     \
        return v;                                                                                                     \
    }                                                                                                                 \
    const std::vector<cfd_detail::FieldReset>& C::Resets() {                                                          \
        static const std::vector<cfd_detail::FieldReset> r = [] {                                                     \
            std::vector<cfd_detail::FieldReset> v;                                                                    \
            for (auto& d : defs_##C())                                                                                \
                v.push_back({d.field.element, d.reset});                                                              \
            return v;                                                                                                 \
        }();                                                                                                          \
        return r;                                                                                                     \
    }

// T is the alias that CFD_TABLE defines inside defs_<class>(), so this macro and the row macros
// below only compile within a table. F must be a member declared through the CFD_VALUE or
// CFD_CHILD family, which creates the matching F_SetNull().
#define RESET(F) [](QVDataType& o) { static_cast<T&>(o).F##_SetNull(); }
#define TXT(el, F) Def{qv::net::Field(el, &T::F), RESET(F)}
// p is the total number of digits and s the decimals, as in the N(p,s) notes of CFD.h; they shape
// only the written text.
#define NUM(el, F, p, s) Def{moneyField(el, &T::F, p, s), RESET(F)}
#define WHOLE(el, F, p) Def{wholeField(el, &T::F, p), RESET(F)}
#define DATE(el, F) Def{qv::net::Field(el, &T::F, qv::net::XmlDateTime), RESET(F)}
// Expands to the same code as TXT; the type of the member, a shared_ptr instead of a QString, is
// what makes qv::net::Field() handle it as a child. The separate name tells the reader which rows
// hold objects.
#define CHILD(el, F) Def{qv::net::Field(el, &T::F), RESET(F)}

// Row order is the order of the XML elements, so moving a row changes the output. A member without
// a row is neither written nor read, and SetNull() doesn't find it. Element names keep their own
// capitals, "codigoPostal" for Codigopostal, which SetNull() bridges by ignoring case.
CFD_TABLE(CFD_Emisor_DomicilioFiscal,
          TXT("calle", Calle), TXT("noExterior_o", Noexterior_o), TXT("noInterior_o", Nointerior_o),
          TXT("colonia_o", Colonia_o), TXT("localidad_o", Localidad_o), TXT("referencia_o", Referencia_o),
          TXT("municipio", Municipio), TXT("estado", Estado), TXT("pais", Pais), TXT("codigoPostal", Codigopostal))

CFD_TABLE(CFD_Emisor_ExpedidoEn_o,
          TXT("calle_o", Calle_o), TXT("noExterior_o", Noexterior_o), TXT("noInterior_o", Nointerior_o),
          TXT("colonia_o", Colonia_o), TXT("localidad_o", Localidad_o), TXT("referencia_o", Referencia_o),
          TXT("municipio_o", Municipio_o), TXT("estado_o", Estado_o), TXT("pais", Pais),
          TXT("codigoPostal_o", Codigopostal_o))

CFD_TABLE(CFD_Emisor_RegimenFiscal, TXT("Regimen", Regimen))

CFD_TABLE(CFD_Emisor,
          TXT("rfc", Rfc), TXT("nombre", Nombre), CHILD("DomicilioFiscal", Domiciliofiscal),
          CHILD("ExpedidoEn_o", Expedidoen_o), CHILD("RegimenFiscal", Regimenfiscal))

CFD_TABLE(CFD_Receptor_Domicilio,
          TXT("calle_o", Calle_o), TXT("noExterior_o", Noexterior_o), TXT("noInterior_o", Nointerior_o),
          TXT("colonia_o", Colonia_o), TXT("localidad_o", Localidad_o), TXT("referencia_o", Referencia_o),
          TXT("municipio_o", Municipio_o), TXT("estado_o", Estado_o), TXT("pais", Pais),
          TXT("codigoPostal_o", Codigopostal_o))

CFD_TABLE(CFD_Receptor, TXT("rfc", Rfc), TXT("nombre", Nombre), CHILD("Domicilio", Domicilio))

CFD_TABLE(CFD_Concepto_Parte,
          NUM("cantidad", Cantidad, 13, 3), TXT("unidad_o", Unidad_o), TXT("noIdentificacion_o", Noidentificacion_o),
          TXT("descripcion", Descripcion), NUM("valorUnitario", Valorunitario, 14, 3), NUM("importe", Importe, 14, 3))

CFD_TABLE(CFD_Concepto,
          NUM("cantidad", Cantidad, 13, 3), TXT("unidad_o", Unidad_o), TXT("noIdentificacion_o", Noidentificacion_o),
          TXT("descripcion", Descripcion), NUM("valorUnitario", Valorunitario, 14, 3), NUM("importe", Importe, 13, 3),
          TXT("unidad_t", Unidad_t), TXT("ClaveProdServ", Claveprodserv), TXT("ClaveUnidad", Claveunidad),
          WHOLE("BanderaIva", Banderaiva, 1), WHOLE("BanderaIeps", Banderaieps, 1),
          NUM("ImporteIvaP", Importeivap, 12, 2), TXT("TasaOCuotaP", Tasaocuotap), TXT("TipoFactorP", Tipofactorp),
          TXT("TipoImpuestoP", Tipoimpuestop), NUM("BaseImporteP", Baseimportep, 12, 2),
          NUM("ImporteIepsP", Importeiepsp, 10, 2), TXT("TipoImpuestoIepsP", Tipoimpuestoiepsp),
          TXT("TipoFactorIepsP", Tipofactoriepsp), TXT("TasaOCuotaIepsP", Tasaocuotaiepsp),
          NUM("BaseImporteIepsP", Baseimporteiepsp, 12, 2), NUM("DesctoArt", Desctoart, 12, 2),
          WHOLE("BanderaReten", Banderareten, 1), NUM("BaseImporteReten", Baseimportereten, 12, 2),
          TXT("TasaOCuotaReten", Tasaocuotareten), TXT("TipoFactorReten", Tipofactorreten),
          TXT("TipoImpuestoReten", Tipoimpuestoreten), NUM("ImporteReten", Importereten, 12, 2),
          CHILD("Parte_o", Parte_o))

CFD_TABLE(cfdReporteSAT_cfdReporteSATItem,
          TXT("rfcCliente", Rfccliente), TXT("serie", Serie), TXT("folio", Folio),
          WHOLE("anoAprobacion", Anoaprobacion, 6), WHOLE("noAprobacion", Noaprobacion, 18),
          TXT("fechayhora", Fechayhora), NUM("montoTotal", Montototal, 10, 2),
          NUM("montoImpuesto", Montoimpuesto, 10, 2), TXT("Status", Status), WHOLE("sucursal", Sucursal, 2),
          WHOLE("unidadOperativa", Unidadoperativa, 2), WHOLE("Almacen", Almacen, 6))

CFD_TABLE(CFD_Impuestos,
          NUM("totalImpuestosRetenidos", Totalimpuestosretenidos, 12, 2),
          NUM("totalImpuestosTrasladados", Totalimpuestostrasladados, 12, 2))

CFD_TABLE(CFD_Traslado,
          TXT("impuesto", Impuesto), NUM("tasa", Tasa, 6, 2), NUM("importe", Importe, 12, 2),
          TXT("TasaOCuota", Tasaocuota), TXT("TipoFactor", Tipofactor), TXT("TipoImpuesto", Tipoimpuesto))

CFD_TABLE(CFD_Retencion,
          TXT("impuesto", Impuesto), NUM("importe", Importe, 12, 2), TXT("TasaOCuota", Tasaocuota),
          TXT("TipoFactor", Tipofactor), TXT("TipoImpuesto", Tipoimpuesto))

CFD_TABLE(CFD_AddendaItem, TXT("tagXML", Tagxml), TXT("valorXML", Valorxml))

CFD_TABLE(CFD,
          TXT("version", Version), TXT("serie_o", Serie_o), TXT("folio", Folio), DATE("fecha", Fecha),
          TXT("sello", Sello), NUM("noAprobacion", Noaprobacion, 10, 0), WHOLE("anoAprobacion", Anoaprobacion, 4),
          TXT("formaDePago", Formadepago), TXT("noCertificado", Nocertificado), TXT("certificado_o", Certificado_o),
          TXT("condicionesDePago_o", Condicionesdepago_o), NUM("subTotal", Subtotal, 14, 2),
          NUM("descuento_o", Descuento_o, 12, 2), TXT("motivoDescuento_o", Motivodescuento_o),
          NUM("total", Total, 15, 2), TXT("metodoDePago_o", Metododepago_o),
          TXT("tipoDeComprobante", Tipodecomprobante), TXT("LugarExpedicion", Lugarexpedicion),
          TXT("NumCtaPago", Numctapago), WHOLE("CveRegimenFiscal", Cveregimenfiscal, 3),
          TXT("CveFormaPago", Cveformapago), TXT("CveMetodoPago", Cvemetodopago), TXT("CveUsoCFDI", Cveusocfdi),
          WHOLE("TipoDocumento", Tipodocumento, 1), WHOLE("Sucursal", Sucursal, 2),
          WHOLE("UnidadOpe", Unidadope, 2), TXT("TipoRelacion", Tiporelacion),
          TXT("FolioFiscalOrigen", Foliofiscalorigen), CHILD("Emisor", Emisor), CHILD("Receptor", Receptor),
          CHILD("Conceptos", Conceptos), CHILD("Impuestos", Impuestos), CHILD("Retenciones_o", Retenciones_o),
          CHILD("Traslados_o", Traslados_o), CHILD("Addenda", Addenda))

std::shared_ptr<qv::net::QVSCollection> NewCfdReporteSAT() {
    // Creating the list constructs no record, so nothing else here would trigger the registration;
    // without this call a list read before the first record exists could not find its item type in
    // the factory.
    cfd_detail::RegisterTypes();
    auto list = std::make_shared<qv::net::QVSCollection>(QStringLiteral("cfdReporteSAT.cfdReporteSATItem"),
                                                          QStringLiteral("cfdReporteSAT"));
    // The item class is registered with an underscore while the constructor above gets the dotted
    // name, so the factory key is set separately. It must stay equal to the name used in
    // RegisterTypes().
    list->ContainedFullType = QStringLiteral("cfdReporteSAT_cfdReporteSATItem");
    return list;
}

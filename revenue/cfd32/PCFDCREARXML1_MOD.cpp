/*
 * Turns a CFD record into CFDI 3.2 XML and has it stamped at most once per document. Execute goes
 * through the guards in order: a folio, no UUID stored yet, the stamping mark taken, an earlier
 * send resolved; only then does send write the XML, check it against the schema, keep a copy, call
 * the service and store the UUID. The mark is what successive attempts share: it is released when
 * the document is known not to be stamped and left in place when that is uncertain. Both out
 * parameters and message boxes report the result.
 */
#include "revenue/cfd32/PCFDCREARXML1_MOD.h"

#include "common/cfd/CFD.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDFECHAHORAISO_MOD.h"
#include "revenue/cfdi/StampedUuid.h"
#include "revenue/cfdi/StampingMark.h"
#include "revenue/cfdischema/CfdiSchema.h"
#include "revenue/webcfdi/Web_CFDI_Main.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Error.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/ShellAccess.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QXmlStreamWriter>

namespace PCFDCREARXML1_MOD {

namespace {

const QString kCfdiNamespace = QStringLiteral("http://www.sat.gob.mx/cfd/3");
const QString kXsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kCfdi32Schema = QStringLiteral("http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv32.xsd");

QString trim(const QString& s) { return qv::Trim(s); }

// Fixed text: StrNumber with that length and three decimals, trimmed.
QString fixedText(const qv::Currency& v, short length) {
    return qv_stdfu_mod::StrNumber(v, length, 3).trimmed();
}

// Writes the attribute even when the value is empty, unlike attrIfSet. It suits attributes that
// the standard requires: an empty one is then left for the schema check in send to judge.
void attr(QXmlStreamWriter& w, const char* name, const QString& value) {
    w.writeAttribute(QString::fromLatin1(name), value);
}

// The attribute only when the field (trimmed) is not empty.
void attrIfSet(QXmlStreamWriter& w, const char* name, const QString& value) {
    if (!trim(value).isEmpty())
        attr(w, name, trim(value));
}

// Gives a blank object for a null pointer without putting it into the record, so DocumentText can
// take the record as const and still read each part without null tests.
template <class T>
std::shared_ptr<T> orNew(const std::shared_ptr<T>& p) {
    return p ? p : std::make_shared<T>();
}

// The text after the "|" may be opened only when it is an http(s) address
// of a configured host (the shell's allowed hosts or a CFDI print host).
bool openableAddress(const QString& target) {
    // Strict mode makes a malformed address invalid, where Qt's tolerant mode would try to repair
    // it and might open something other than what was received.
    const QUrl url(target.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return false;
    // The scheme and the presence of a host are settled above; whether the host is a permitted one
    // is decided by MayOpen.
    return qv::MayOpen(target.trimmed());
}

} // namespace

// Formats with four decimals, then drops the zeros at the end: 1250.5000 gives "1250.5" and
// 100.0000 gives "100". The point goes too once nothing follows it.
QString AmountText(const qv::Currency& value) {
    QString t = value.toFixed(4);
    // Without a decimal point the zeros belong to the whole number, and stripping them would turn
    // 100 into 1.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    // A negative zero, "-0.0000", would otherwise come out as "-0" after the stripping.
    if (t == u"-0")
        t = QStringLiteral("0");
    return t;
}

// A kind other than I, E or T comes back exactly as given, which also lets a word already written
// out pass through.
QString DocumentKind(const QString& kind) {
    const QString k = trim(kind);
    if (k == QLatin1String("I")) return QStringLiteral("ingreso");
    if (k == QLatin1String("E")) return QStringLiteral("egreso");
    if (k == QLatin1String("T")) return QStringLiteral("traslado");
    return kind;
}

// Series "DDFCTC" with folio "00000015" gives "DDFCTC-00000015.xml". Branch and unit are not part
// of the name, so documents that share series and folio share one file.
QString FileName(const CFD& cfd) {
    return trim(cfd.Serie_o) + QLatin1Char('-') + trim(cfd.Folio) + QStringLiteral(".xml");
}

// Each attribute must be written straight after its start element and before a child is opened,
// because the stream writer cannot go back to a tag it has closed. The nesting therefore follows
// the order of the calls.
QString DocumentText(const CFD& cfd) {
    const auto& settings = revenue::cfdi::Current();
    QString text;
    QXmlStreamWriter w(&text);
    // Assigned to the string before the first element; the writer then appends behind it. The
    // encoding named here matches the UTF-8 bytes that send checks and saves.
    text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

    w.writeStartElement(QStringLiteral("cfdi:Comprobante"));
    // The prefixes are written by hand in the element names, so their declarations are written as
    // ordinary attributes too. A prefix used below needs its declaration here.
    attr(w, "xmlns:cfdi", kCfdiNamespace);
    attr(w, "xmlns:xsi", kXsiNamespace);
    attr(w, "xmlns:Velmora", settings.AddendaNamespace);
    // The value is a list of pairs, each a namespace followed by the place of its schema, all
    // separated by blanks. Changing the order breaks the pairing.
    attr(w, "xsi:schemaLocation", kCfdiNamespace + QLatin1Char(' ') + kCfdi32Schema + QLatin1Char(' ') +
                                      settings.AddendaNamespace + QLatin1Char(' ') + settings.AddendaSchemaLocation);
    attr(w, "version", cfd.Version);
    attrIfSet(w, "serie", cfd.Serie_o);
    attr(w, "folio", trim(cfd.Folio));
    attr(w, "fecha", PCFDFECHAHORAISO_MOD::Text(cfd.Fecha).trimmed());
    attr(w, "sello", QStringLiteral("SSSELLOOO"));
    attr(w, "formaDePago", trim(cfd.Formadepago));
    attr(w, "noCertificado", QStringLiteral("NNNUMCERTIFICADOOO"));
    attr(w, "certificado", QStringLiteral("CCCERTIFICADOOO"));
    attrIfSet(w, "NumCtaPago", cfd.Numctapago);
    attrIfSet(w, "condicionesDePago", cfd.Condicionesdepago_o);
    attr(w, "subTotal", AmountText(cfd.Subtotal));
    // A zero discount is left out rather than written as "0".
    if (cfd.Descuento_o > qv::Currency())
        attr(w, "descuento", AmountText(cfd.Descuento_o));
    attrIfSet(w, "motivoDescuento", cfd.Motivodescuento_o);
    attr(w, "total", AmountText(cfd.Total));
    attr(w, "metodoDePago", trim(cfd.Metododepago_o));
    attr(w, "tipoDeComprobante", DocumentKind(cfd.Tipodecomprobante));
    attr(w, "LugarExpedicion", trim(cfd.Lugarexpedicion));

    // A record without an issuer gives an element with empty attributes instead of a null
    // dereference. The same holds for the receiver, the addresses and the taxes.
    const auto emisor = orNew(cfd.Emisor);
    w.writeStartElement(QStringLiteral("cfdi:Emisor"));
    attr(w, "rfc", trim(emisor->Rfc));
    attr(w, "nombre", trim(emisor->Nombre));
    {
        const auto d = orNew(emisor->Domiciliofiscal);
        w.writeStartElement(QStringLiteral("cfdi:DomicilioFiscal"));
        attr(w, "calle", trim(d->Calle));
        attrIfSet(w, "noExterior", d->Noexterior_o);
        attrIfSet(w, "noInterior", d->Nointerior_o);
        attrIfSet(w, "colonia", d->Colonia_o);
        attrIfSet(w, "localidad", d->Localidad_o);
        attrIfSet(w, "referencia", d->Referencia_o);
        attr(w, "municipio", trim(d->Municipio));
        attr(w, "estado", trim(d->Estado));
        attr(w, "pais", trim(d->Pais));
        attr(w, "codigoPostal", trim(d->Codigopostal));
        w.writeEndElement();
    }
    {
        // pais is the one attribute written here unconditionally; the others disappear when blank.
        const auto e = orNew(emisor->Expedidoen_o);
        w.writeStartElement(QStringLiteral("cfdi:ExpedidoEn"));
        attrIfSet(w, "calle", e->Calle_o);
        attrIfSet(w, "noExterior", e->Noexterior_o);
        attrIfSet(w, "noInterior", e->Nointerior_o);
        attrIfSet(w, "colonia", e->Colonia_o);
        attrIfSet(w, "localidad", e->Localidad_o);
        attrIfSet(w, "referencia", e->Referencia_o);
        attrIfSet(w, "municipio", e->Municipio_o);
        attrIfSet(w, "estado", e->Estado_o);
        attr(w, "pais", trim(e->Pais));
        attrIfSet(w, "codigoPostal", e->Codigopostal_o);
        w.writeEndElement();
    }
    {
        // The issuer's tax regime (the standard asks for at least one).
        const auto r = orNew(emisor->Regimenfiscal);
        // An empty element still accepts attributes, but it closes itself: a writeEndElement for
        // it would close cfdi:Emisor too early.
        w.writeEmptyElement(QStringLiteral("cfdi:RegimenFiscal"));
        attr(w, "Regimen", trim(r->Regimen));
    }
    w.writeEndElement();  // Emisor

    // The schema defines the children of Comprobante as a sequence: issuer, receiver, concepts,
    // taxes, complement, addenda. Moving a block would make the check in send refuse the document.
    const auto receptor = orNew(cfd.Receptor);
    w.writeStartElement(QStringLiteral("cfdi:Receptor"));
    attr(w, "rfc", trim(receptor->Rfc));
    attr(w, "nombre", trim(receptor->Nombre));
    {
        const auto d = orNew(receptor->Domicilio);
        w.writeStartElement(QStringLiteral("cfdi:Domicilio"));
        attrIfSet(w, "calle", d->Calle_o);
        attrIfSet(w, "noExterior", d->Noexterior_o);
        attrIfSet(w, "noInterior", d->Nointerior_o);
        attrIfSet(w, "colonia", d->Colonia_o);
        attrIfSet(w, "localidad", d->Localidad_o);
        attrIfSet(w, "referencia", d->Referencia_o);
        attrIfSet(w, "municipio", d->Municipio_o);
        attrIfSet(w, "estado", d->Estado_o);
        attr(w, "pais", trim(d->Pais));
        attrIfSet(w, "codigoPostal", d->Codigopostal_o);
        w.writeEndElement();
    }
    w.writeEndElement();  // Receptor

    w.writeStartElement(QStringLiteral("cfdi:Conceptos"));
    if (cfd.Conceptos)
        for (const auto& item : cfd.Conceptos->Items()) {
            // The list hands out items of a general type. One that is not a CFD_Concepto gives
            // null and is skipped; the parts, taxes and addenda entries below are treated alike.
            const auto c = std::dynamic_pointer_cast<CFD_Concepto>(item);
            if (!c)
                continue;
            w.writeStartElement(QStringLiteral("cfdi:Concepto"));
            attr(w, "cantidad", AmountText(c->Cantidad));
            attrIfSet(w, "unidad", c->Unidad_o);
            attrIfSet(w, "noIdentificacion", c->Noidentificacion_o);
            attr(w, "descripcion", trim(c->Descripcion));
            attr(w, "valorUnitario", AmountText(c->Valorunitario));
            // Line amounts keep three fixed decimals, unlike the other figures: 125.5 is written
            // "125.500" here and "125.5" through AmountText.
            attr(w, "importe", fixedText(c->Importe, 13));
            if (c->Parte_o)
                for (const auto& pi : c->Parte_o->Items()) {
                    const auto p = std::dynamic_pointer_cast<CFD_Concepto_Parte>(pi);
                    if (!p)
                        continue;
                    w.writeStartElement(QStringLiteral("cfdi:Parte"));
                    attr(w, "cantidad", AmountText(p->Cantidad));
                    if (!trim(p->Unidad_o).isEmpty())
                        attr(w, "unidad", p->Unidad_o);
                    attrIfSet(w, "noIdentificacion", p->Noidentificacion_o);
                    attr(w, "descripcion", p->Descripcion);
                    attr(w, "valorUnitario", AmountText(p->Valorunitario));
                    attr(w, "importe", fixedText(p->Importe, 14));
                    w.writeEndElement();
                }
            w.writeEndElement();
        }
    w.writeEndElement();  // Conceptos

    const auto taxes = orNew(cfd.Impuestos);
    w.writeStartElement(QStringLiteral("cfdi:Impuestos"));
    // Both totals are written even when nothing is withheld or transferred, as "0".
    attr(w, "totalImpuestosRetenidos", AmountText(taxes->Totalimpuestosretenidos));
    attr(w, "totalImpuestosTrasladados", AmountText(taxes->Totalimpuestostrasladados));
    // The wrapper is written only when it has entries, because the schema wants at least one child
    // inside it. The transfers follow the same rule.
    if (cfd.Retenciones_o && cfd.Retenciones_o->Count() > 0) {
        w.writeStartElement(QStringLiteral("cfdi:Retenciones"));
        for (const auto& item : cfd.Retenciones_o->Items())
            if (const auto r = std::dynamic_pointer_cast<CFD_Retencion>(item)) {
                w.writeStartElement(QStringLiteral("cfdi:Retencion"));
                attr(w, "impuesto", trim(r->Impuesto));
                attr(w, "importe", AmountText(r->Importe));
                w.writeEndElement();
            }
        w.writeEndElement();
    }
    if (cfd.Traslados_o && cfd.Traslados_o->Count() > 0) {
        w.writeStartElement(QStringLiteral("cfdi:Traslados"));
        for (const auto& item : cfd.Traslados_o->Items())
            if (const auto t = std::dynamic_pointer_cast<CFD_Traslado>(item)) {
                w.writeStartElement(QStringLiteral("cfdi:Traslado"));
                attr(w, "impuesto", trim(t->Impuesto));
                // The rate is a percentage here, not a fraction: 16 is written "16".
                attr(w, "tasa", AmountText(t->Tasa));
                attr(w, "importe", AmountText(t->Importe));
                w.writeEndElement();
            }
        w.writeEndElement();
    }
    w.writeEndElement();  // Impuestos

    // Left empty on sending; the standard's place for the fiscal stamp is inside this element.
    w.writeEmptyElement(QStringLiteral("cfdi:Complemento"));
    w.writeStartElement(QStringLiteral("cfdi:Addenda"));
    if (cfd.Addenda)
        for (const auto& item : cfd.Addenda->Items())
            if (const auto a = std::dynamic_pointer_cast<CFD_AddendaItem>(item)) {
                // Each entry becomes a name and a value in attributes. Trimming drops the blank
                // that the record's builder puts in front of the comments.
                w.writeEmptyElement(QStringLiteral("Velmora:Agregado"));
                attr(w, "nombre", trim(a->Tagxml));
                attr(w, "valor", trim(a->Valorxml));
            }
    w.writeEndElement();  // Addenda
    w.writeEndElement();  // Comprobante
    return text;
}

// Takes the 36 characters in front of the first bar, the length of a UUID with its hyphens. With
// the bar at index 40 and no blanks at the ends, these are characters 4 to 39. The shape is not
// tested and a shorter text comes back whole, so a caller has to apply IsUuid before storing it.
QString UuidOfAnswer(const QString& answer) {
    const qsizetype bar = answer.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {};
    return answer.left(bar).trimmed().right(36).trimmed();
}

// Empty when the row is missing, the column is blank or its text does not have the form of a UUID.
// In each of these cases Execute goes on to the stamping mark.
QString StoredUuid(const revenue::documents::DocumentKey& key) {
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P08225"), QStringLiteral("PCFDCREARXML1"),
        QStringLiteral("SELECT FolioFiscal FROM ZEP.FACT WHERE ") + revenue::documents::DocumentKey::Where());
    key.Bind(c);
    QString folio;
    if (c.FetchFirst() == 0)
        folio = qv::Trim(c.GetText(1));
    c.SetClosable();
    return revenue::cfdi::IsUuid(folio) ? folio : QString();
}

namespace {

void info(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }
void warn(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Warning); }

// The document written, checked, kept and sent; the answer shown.
Outcome send(CFD& cfd, const revenue::documents::DocumentKey& key, QString& folioFiscal, qv::Currency& answerPosition, short tipo,
             QString* stampedUuid) {
    // The same text is checked, saved and sent, so the schema check and the copy apply to exactly
    // what the service receives.
    const QString document = DocumentText(cfd);

    // Nothing the tax authority's schemas refuse is sent.
    const revenue::cfdischema::Check check = revenue::cfdischema::Validate(document.toUtf8());
    if (!check.valid) {
        qv::ShowMessage(QStringLiteral("El CFD %1 no cumple el esquema del SAT; no se envió al servicio de timbrado.\n\n")
                                .arg(trim(cfd.Serie_o) + QLatin1Char('-') + trim(cfd.Folio)) +
                            check.complaint,
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        // Nothing has left yet, so this outcome lets Execute release the mark and the clerk can
        // try again after correcting the data.
        return Outcome::NotSent;
    }

    // The copy of what is sent, in the CFD folder (created when missing); a
    // copy that could not be written is told.
    const QString folder = revenue::cfdi::CfdFolderPath();
    const QString path = QDir(folder).filePath(FileName(cfd));
    {
        QFile f(path);
        // The file is opened only if the folder exists or could be created. Truncating replaces a
        // copy left by an earlier attempt with the same series and folio.
        bool written = QDir().mkpath(folder) && f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (written) {
            const QByteArray bytes = document.toUtf8();
            // Comparing the byte count and flushing bring a write error, such as a full disk, to
            // light before the copy is reported as written.
            written = f.write(bytes) == bytes.size() && f.flush();
            f.close();
        }
        if (written)
            qv::NoteWrittenFile(path);
        else
            qv::ShowMessage(QStringLiteral("No fue posible guardar la copia del CFD en %1: %2. El documento se envía a "
                                           "timbrar de todos modos.")
                                .arg(QDir::toNativeSeparators(path), f.errorString()),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    }

    QString answer;
    // An error here does not prove that the document was not stamped: the service may have done
    // its work and only the answer been lost. Failed therefore makes Execute keep the mark.
    try {
        Web_CFDI_Main client;
        answer = client.execute(document, tipo, qv::Currency::fromInt(2), QStringLiteral("1"));
    } catch (const qv::QvError& e) {
        qv::ShowMessage(QStringLiteral("No fue posible enviar el CFD al servicio de timbrado (%1): %2")
                            .arg(e.number())
                            .arg(e.text()),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return Outcome::Failed;
    }

    // Types 2 and 11 read the fiscal folio at a fixed place in the answer; other types leave
    // folioFiscal as the caller passed it. The UUID stored on the document comes from UuidOfAnswer
    // instead.
    if (tipo == 2)
        folioFiscal = answer.mid(52, 36);
    else if (tipo == 11)
        folioFiscal = answer.mid(53, 36);
    const int bar = static_cast<int>(answer.indexOf(QLatin1Char('|')));
    // One-based position of the bar, 0 when there is none: index 36 gives 37, and -1 gives 0.
    answerPosition = qv::Currency::fromInt(bar + 1);

    // A bar in the answer is what marks success; an answer without one is treated as a message to
    // show.
    if (bar >= 0) {
        // Told done only once its UUID is stored; one that could not be is
        // told waiting to be recorded, and the mark stays for the next
        // attempt, which asks the lookup first.
        namespace cfdi = revenue::cfdi;
        const QString uuid = UuidOfAnswer(answer);
        if (cfdi::IsUuid(uuid)) {
            QString why;
            const cfdi::UuidStored stored = cfdi::StoreUuid(key, uuid, QStringLiteral("3.2"), &why);
            if (stored != cfdi::UuidStored::Stored) {
                warn(cfdi::UnstoredText(key, uuid, stored, why));
                // Returns before the copy is removed and before stampedUuid is set, so the XML
                // stays in the folder while the UUID is not recorded.
                return Outcome::Failed;
            }
        }
        if (stampedUuid)
            *stampedUuid = uuid;
        qv::ShowMessage(QStringLiteral("CFDI Generado!!! Proceda a imprimir"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        // What follows the bar is the print address. If it is empty, nothing is opened and nothing
        // is said.
        const QString target = answer.mid(bar + 1).trimmed();
        if (openableAddress(target)) {
            clsQVShell().QVOpenDoc(target);
        } else if (!target.isEmpty()) {
            qv::ShowMessage(QStringLiteral("La dirección de impresión que devolvió el servicio no pertenece a un "
                                           "servidor configurado; no se abre: %1")
                                .arg(target),
                            qv::MsgButtons::Ok, qv::MsgIcon::Information);
        }
        // The copy is removed once the document is stamped. After the other outcomes it stays in
        // the folder, if it could be written.
        QFile::remove(path);
        return Outcome::Stamped;
    }
    // The service answered without stamping. Its text is shown as it came, and Answered lets
    // Execute release the mark.
    qv::ShowMessage(answer, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    return Outcome::Answered;
}

} // namespace

Outcome Execute(CFD& cfd, const Document& document, QString& folioFiscal, qv::Currency& answerPosition, short tipo,
                QString* stampedUuid) {
    namespace cfdi = revenue::cfdi;
    // Reset before the guards, so an early return does not leave the position or UUID of a
    // previous call behind.
    answerPosition = qv::Currency();
    if (stampedUuid)
        stampedUuid->clear();
    if (trim(cfd.Folio).isEmpty()) {
        info(QStringLiteral("ERROR: No existe FACTURA para CFDI o FOLIO CERO"));
        return Outcome::NoFolio;
    }
    const revenue::documents::DocumentKey& key = document.key;
    // Used for both ways of finding a UUID, the plain read and the mark, so the caller receives
    // the UUID and the same outcome from either.
    const auto already = [&](const QString& uuid) {
        info(QStringLiteral("El Documento ya tiene Folio Fiscal ") + uuid);
        if (stampedUuid)
            *stampedUuid = uuid;
        return Outcome::AlreadyStamped;
    };
    // A document stamped already (as 3.3 or 3.2) is never sent again.
    if (const QString held = StoredUuid(key); !held.isEmpty())
        return already(held);

    // Marked as being stamped before anything is sent; one that went out
    // before is looked up first.
    const cfdi::StampingMark mark = cfdi::TakeStampingMark(key);
    // Only Taken goes on; the other states return before anything is sent. AlreadyStamped is
    // possible even after the read above found nothing, since another user can stamp the document
    // between the two steps.
    switch (mark.state) {
    case cfdi::StampingMark::Missing:
        info(QStringLiteral("No existe Factura!!"));
        return Outcome::NoFolio;
    case cfdi::StampingMark::Busy:
        warn(mark.BusyText(key));
        return Outcome::Busy;
    case cfdi::StampingMark::AlreadyStamped:
        return already(mark.uuid);
    case cfdi::StampingMark::Taken:
        break;
    }
    const cfdi::EarlierSend earlier = cfdi::ResolveEarlierSend(key, mark, document.facMov151);
    // With the mark held, what became of an earlier send must be known before sending again, or
    // the document could be stamped twice.
    switch (earlier.outcome) {
    // The lookup itself gave no answer, so the earlier send may have succeeded. Nothing is sent
    // and ReleaseStampingMark is not called.
    case cfdi::EarlierSend::Failed:
        warn(QStringLiteral("NO Fue Posible Timbrar el Documento: no se pudo consultar si ya tiene Folio Fiscal.\n\n") +
             earlier.text);
        return Outcome::Failed;
    case cfdi::EarlierSend::Refused:
        warn(earlier.text);
        return Outcome::NotSent;
    // The earlier send did succeed and only its UUID was missing here. Storing it completes the
    // stamping without a second call to the service, which is why the outcome is Stamped.
    case cfdi::EarlierSend::Recovered: {
        QString why;
        if (const cfdi::UuidStored stored = cfdi::StoreUuid(key, earlier.uuid, QStringLiteral("3.2"), &why);
            stored != cfdi::UuidStored::Stored) {
            warn(cfdi::UnstoredText(key, earlier.uuid, stored, why));
            return Outcome::Failed;
        }
        info(QStringLiteral("El CFD ya estaba timbrado; se guardó su Folio Fiscal ") + earlier.uuid);
        if (stampedUuid)
            *stampedUuid = earlier.uuid;
        return Outcome::Stamped;
    }
    case cfdi::EarlierSend::Send:
        break;
    }

    // A local string, because the caller's pointer may be null; it is filled only when send
    // returns Stamped.
    QString uuid;
    const Outcome outcome = send(cfd, key, folioFiscal, answerPosition, tipo, &uuid);
    switch (outcome) {
    case Outcome::Stamped:
        // The UUID went on the document; an answer without one leaves the
        // mark, so the next attempt asks the lookup first.
        break;
    case Outcome::Failed:
        break;   // no answer, or its UUID not stored: the mark stays
    // Reached for NotSent and Answered, where no stamp was made. Releasing the mark lets the next
    // attempt start afresh.
    default:
        // Known: not stamped. A mark the database does not clear stays, as
        // after a lost answer, and the clerk is told.
        if (const QString left = cfdi::ReleaseStampingMark(key, mark); !left.isEmpty())
            warn(left);
        break;
    }
    if (stampedUuid)
        *stampedUuid = uuid;
    return outcome;
}

} // namespace PCFDCREARXML1_MOD

/*
 * Turns a filled CFD record into CFDI 3.3 XML, checks it, keeps a copy on disk, sends it for
 * stamping and stores the UUID that comes back. Execute leads these steps in that order, and a
 * failed check ends the run before anything is written or sent. The other functions each do one
 * step and can be called alone. The text of the last failure is kept in g_lastError, which Execute
 * clears at its start and LastError returns.
 */
#include "revenue/cfdi/PCFDCREARXML1V3_MOD.h"

#include "common/cfd/CFD.h"
#include "revenue/cfdi/CfdiRules.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDFECHAHORAISO_MOD.h"
#include "revenue/cfdi/StampedUuid.h"
#include "revenue/cfdischema/CfdiSchema.h"
#include "revenue/webcfdi/Web_CFDI_Main.h"

#include "runtime/core/Error.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/ui/ShellAccess.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace PCFDCREARXML1V3_MOD {

namespace {

// xsi:schemaLocation is a list of pairs, a namespace and then the place of its schema; this
// constant and the next form the first pair.
const QString kCfdiNs = QStringLiteral("http://www.sat.gob.mx/cfd/3");
const QString kCfdiXsd = QStringLiteral("http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv33.xsd");
const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// One text for the whole program: the next Execute clears it, so a caller that needs the reason
// must read it before sending another document.
QString g_lastError;

// Amount text: plain decimal, no trailing zeros ("1250.5", "16").
QString amount(const qv::Currency& v) { return v.toString(); }
// Fixed text (L, D): the runtime's fixed-width number, blanks removed.
QString fixed(const qv::Currency& v, short length, short decimals) {
    // Keeps the decimals asked for: 1250.5 with two decimals gives "1250.50", where amount() gives
    // "1250.5".
    return qv::Trim(qv_stdfu_mod::StrNumber(v, length, decimals));
}

// An attribute that the standard does not allow empty is left out when empty.
void optional(QXmlStreamWriter& w, const QString& name, const QString& value) {
    if (!value.isEmpty()) w.writeAttribute(name, value);
}

// A null list and an empty one count alike, so callers write no group element without content.
bool hasChildren(const std::shared_ptr<qv::net::QVSCollection>& list) { return list && list->Count() > 0; }

void writeLine(QXmlStreamWriter& w, const CFD_Concepto& c) {
    // The prefix is simply part of the name here. The xmlns attributes on the root are written by
    // hand, and they are what gives "cfdi:" its meaning.
    w.writeStartElement(QStringLiteral("cfdi:Concepto"));
    w.writeAttribute(QStringLiteral("ClaveProdServ"), c.Claveprodserv);
    w.writeAttribute(QStringLiteral("ClaveUnidad"), c.Claveunidad);
    optional(w, QStringLiteral("NoIdentificacion"), qv::Trim(c.Noidentificacion_o));
    w.writeAttribute(QStringLiteral("Cantidad"), amount(c.Cantidad));
    optional(w, QStringLiteral("Unidad"), qv::Trim(c.Unidad_o));
    w.writeAttribute(QStringLiteral("Descripcion"), qv::Trim(c.Descripcion));
    w.writeAttribute(QStringLiteral("ValorUnitario"), amount(c.Valorunitario));
    // The line amount carries three decimals, while the discount and the taxes below carry two:
    // 10.5 is written "10.500" here and "10.50" there.
    w.writeAttribute(QStringLiteral("Importe"), fixed(c.Importe, 13, 3));
    if (c.Desctoart.sign() > 0) w.writeAttribute(QStringLiteral("Descuento"), fixed(c.Desctoart, 12, 2));

    const bool vat = c.Banderaiva == 1;
    // The IEPS transfer needs its rate: a line whose rate is outside the
    // table carries the flag only and no transfer.
    const bool ieps = c.Banderaieps == 1 && !qv::Trim(c.Tasaocuotaiepsp).isEmpty();
    const bool reten = c.Banderareten == 1;
    // The nested tests keep empty groups out. A line with a withholding alone gets Impuestos with
    // Retenciones and no Traslados; a line without taxes gets no Impuestos at all.
    if (vat || ieps || reten) {
        w.writeStartElement(QStringLiteral("cfdi:Impuestos"));
        if (vat || ieps) {
            w.writeStartElement(QStringLiteral("cfdi:Traslados"));
            if (vat) {
                // The attributes that follow belong to this empty element until the next element
                // is started or ended. It needs no writeEndElement, and an extra one would close
                // Traslados too early.
                w.writeEmptyElement(QStringLiteral("cfdi:Traslado"));
                w.writeAttribute(QStringLiteral("Base"), fixed(c.Baseimportep, 12, 2));
                w.writeAttribute(QStringLiteral("Impuesto"), qv::Trim(c.Tipoimpuestop));
                w.writeAttribute(QStringLiteral("TipoFactor"), qv::Trim(c.Tipofactorp));
                w.writeAttribute(QStringLiteral("TasaOCuota"), qv::Trim(c.Tasaocuotap));
                w.writeAttribute(QStringLiteral("Importe"), fixed(c.Importeivap, 12, 2));
            }
            if (ieps) {
                w.writeEmptyElement(QStringLiteral("cfdi:Traslado"));
                w.writeAttribute(QStringLiteral("Base"), fixed(c.Baseimporteiepsp, 12, 2));
                w.writeAttribute(QStringLiteral("Impuesto"), qv::Trim(c.Tipoimpuestoiepsp));
                w.writeAttribute(QStringLiteral("TipoFactor"), qv::Trim(c.Tipofactoriepsp));
                w.writeAttribute(QStringLiteral("TasaOCuota"), qv::Trim(c.Tasaocuotaiepsp));
                w.writeAttribute(QStringLiteral("Importe"), fixed(c.Importeiepsp, 10, 2));
            }
            w.writeEndElement();
        }
        // Within a line the withheld taxes come after the transferred ones; the totals of the
        // document have the opposite order. The schema fixes both sequences.
        if (reten) {
            w.writeStartElement(QStringLiteral("cfdi:Retenciones"));
            w.writeEmptyElement(QStringLiteral("cfdi:Retencion"));
            w.writeAttribute(QStringLiteral("Base"), fixed(c.Baseimportereten, 12, 2));
            w.writeAttribute(QStringLiteral("Impuesto"), qv::Trim(c.Tipoimpuestoreten));
            w.writeAttribute(QStringLiteral("TipoFactor"), qv::Trim(c.Tipofactorreten));
            w.writeAttribute(QStringLiteral("TasaOCuota"), qv::Trim(c.Tasaocuotareten));
            w.writeAttribute(QStringLiteral("Importe"), fixed(c.Importereten, 12, 2));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

void tell(short silent, const QString& text) {
    // Only silent 0 shows a message. Execute sets g_lastError before it tells of a failure, so a
    // silent caller can still get the reason.
    if (silent == 0) qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

const QString kNotStamped = QStringLiteral("NO Fue Posible Timbrar el Documento");

} // namespace

QString LastError() { return g_lastError; }

// Series DDFFTC and folio 1234 give "DDFFTC-1234.xml". The name depends on nothing else, so
// sending the same document again writes over its earlier copy.
QString FileName(const CFD& cfd) {
    return qv::Trim(cfd.Serie_o) + QLatin1Char('-') + qv::Trim(cfd.Folio) + QStringLiteral(".xml");
}

// The child elements follow the sequence of the CFDI 3.3 schema: related documents, issuer,
// receiver, lines, taxes, addenda. Moving a block would make the document invalid, whereas the
// order of attributes is free. A missing issuer or receiver gives empty attributes instead of a
// crash, and their content is left to the checks in Refusal.
QByteArray DocumentText(const CFD& cfd) {
    const revenue::cfdi::Settings& s = revenue::cfdi::Current();
    QByteArray out;
    // The reserve only saves reallocations; a longer document makes the array grow.
    out.reserve(4096);
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"));

    w.writeStartElement(QStringLiteral("cfdi:Comprobante"));
    w.writeAttribute(QStringLiteral("xmlns:cfdi"), kCfdiNs);
    w.writeAttribute(QStringLiteral("xmlns:xsi"), kXsiNs);
    w.writeAttribute(QStringLiteral("xmlns:Velmora"), s.AddendaNamespace);
    // The value holds two pairs, the CFDI schema and the addenda schema, separated by blanks.
    w.writeAttribute(QStringLiteral("xsi:schemaLocation"), kCfdiNs + QLatin1Char(' ') + kCfdiXsd + QLatin1Char(' ') +
                                                               s.AddendaNamespace + QLatin1Char(' ') +
                                                               s.AddendaSchemaLocation);
    w.writeAttribute(QStringLiteral("Version"), cfd.Version);
    optional(w, QStringLiteral("Serie"), qv::Trim(cfd.Serie_o));
    w.writeAttribute(QStringLiteral("Folio"), qv::Trim(cfd.Folio));
    w.writeAttribute(QStringLiteral("Fecha"), PCFDFECHAHORAISO_MOD::Text(cfd.Fecha));
    // The seal and the two certificate attributes carry the same fixed texts for every record; no
    // seal is computed here.
    w.writeAttribute(QStringLiteral("Sello"), QStringLiteral("SSSELLOOO"));
    w.writeAttribute(QStringLiteral("NoCertificado"), QStringLiteral("NNNUMCERTIFICADOOO"));
    w.writeAttribute(QStringLiteral("Certificado"), QStringLiteral("CCCERTIFICADOOO"));
    optional(w, QStringLiteral("CondicionesDePago"), qv::Trim(cfd.Condicionesdepago_o));
    // A discount of zero is left out, as it is in the lines.
    if (cfd.Descuento_o.sign() > 0) w.writeAttribute(QStringLiteral("Descuento"), amount(cfd.Descuento_o));
    w.writeAttribute(QStringLiteral("SubTotal"), amount(cfd.Subtotal));
    w.writeAttribute(QStringLiteral("Moneda"), QStringLiteral("MXN"));
    w.writeAttribute(QStringLiteral("Total"), amount(cfd.Total));
    w.writeAttribute(QStringLiteral("TipoDeComprobante"), cfd.Tipodecomprobante);
    w.writeAttribute(QStringLiteral("FormaPago"), qv::Trim(cfd.Cveformapago));
    w.writeAttribute(QStringLiteral("MetodoPago"), qv::Trim(cfd.Cvemetodopago));
    // The postal code sits two levels down and either level may be missing, so both are tested
    // before it is read.
    w.writeAttribute(QStringLiteral("LugarExpedicion"),
                     cfd.Emisor && cfd.Emisor->Expedidoen_o ? qv::Trim(cfd.Emisor->Expedidoen_o->Codigopostal_o)
                                                            : QString());

    // Only relation "04" writes this block. Execute has by then checked the length of the related
    // UUID, which is written untrimmed; a caller that uses DocumentText directly has no such
    // check.
    if (qv::RTrim(cfd.Tiporelacion) == QLatin1String("04")) {
        w.writeStartElement(QStringLiteral("cfdi:CfdiRelacionados"));
        w.writeAttribute(QStringLiteral("TipoRelacion"), QStringLiteral("04"));
        w.writeEmptyElement(QStringLiteral("cfdi:CfdiRelacionado"));
        w.writeAttribute(QStringLiteral("UUID"), cfd.Foliofiscalorigen);
        w.writeEndElement();
    }

    w.writeEmptyElement(QStringLiteral("cfdi:Emisor"));
    // The regime is a number in the record and is written without decimals: 601 gives "601".
    w.writeAttribute(QStringLiteral("RegimenFiscal"), fixed(qv::Currency::fromInt(cfd.Cveregimenfiscal), 3, 0));
    w.writeAttribute(QStringLiteral("Nombre"), cfd.Emisor ? qv::Trim(cfd.Emisor->Nombre) : QString());
    w.writeAttribute(QStringLiteral("Rfc"), cfd.Emisor ? qv::Trim(cfd.Emisor->Rfc) : QString());

    w.writeEmptyElement(QStringLiteral("cfdi:Receptor"));
    w.writeAttribute(QStringLiteral("UsoCFDI"), qv::Trim(cfd.Cveusocfdi));
    w.writeAttribute(QStringLiteral("Nombre"), cfd.Receptor ? qv::Trim(cfd.Receptor->Nombre) : QString());
    w.writeAttribute(QStringLiteral("Rfc"), cfd.Receptor ? qv::Trim(cfd.Receptor->Rfc) : QString());

    // The element is written even when the record has no lines, so that case is left for the
    // schema check to judge.
    w.writeStartElement(QStringLiteral("cfdi:Conceptos"));
    if (cfd.Conceptos)
        for (int i = 1; i <= cfd.Conceptos->Count(); ++i)
            if (const auto line = cfd.Conceptos->ItemAs<CFD_Concepto>(i)) writeLine(w, *line);
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("cfdi:Impuestos"));
    // Both totals are written in every document, as zero when the record has no tax totals.
    w.writeAttribute(QStringLiteral("TotalImpuestosRetenidos"),
                     amount(cfd.Impuestos ? cfd.Impuestos->Totalimpuestosretenidos : qv::Currency()));
    w.writeAttribute(QStringLiteral("TotalImpuestosTrasladados"),
                     amount(cfd.Impuestos ? cfd.Impuestos->Totalimpuestostrasladados : qv::Currency()));
    // At document level the withheld taxes come before the transferred ones, the reverse of the
    // order inside a line.
    if (hasChildren(cfd.Retenciones_o)) {
        w.writeStartElement(QStringLiteral("cfdi:Retenciones"));
        for (int i = 1; i <= cfd.Retenciones_o->Count(); ++i) {
            const auto r = cfd.Retenciones_o->ItemAs<CFD_Retencion>(i);
            // A missing item is skipped, so the remaining ones are still written.
            if (!r) continue;
            w.writeEmptyElement(QStringLiteral("cfdi:Retencion"));
            w.writeAttribute(QStringLiteral("Impuesto"), r->Tipoimpuesto);
            w.writeAttribute(QStringLiteral("Importe"), amount(r->Importe));
        }
        w.writeEndElement();
    }
    if (hasChildren(cfd.Traslados_o)) {
        w.writeStartElement(QStringLiteral("cfdi:Traslados"));
        for (int i = 1; i <= cfd.Traslados_o->Count(); ++i) {
            const auto t = cfd.Traslados_o->ItemAs<CFD_Traslado>(i);
            if (!t) continue;
            w.writeEmptyElement(QStringLiteral("cfdi:Traslado"));
            w.writeAttribute(QStringLiteral("Impuesto"), qv::Trim(t->Tipoimpuesto));
            w.writeAttribute(QStringLiteral("TipoFactor"), t->Tipofactor);
            w.writeAttribute(QStringLiteral("TasaOCuota"), t->Tasaocuota);
            w.writeAttribute(QStringLiteral("Importe"), amount(t->Importe));
        }
        w.writeEndElement();
    }
    w.writeEndElement();

    // The addenda comes last and is a flat list of name and value pairs, one Agregado element for
    // each item.
    if (hasChildren(cfd.Addenda)) {
        w.writeStartElement(QStringLiteral("cfdi:Addenda"));
        w.writeAttribute(QStringLiteral("xsi:schemaLocation"),
                         s.AddendaNamespace + QLatin1Char(' ') + s.AddendaSchemaLocation);
        w.writeAttribute(QStringLiteral("xmlns:Velmora"), s.AddendaNamespace);
        for (int i = 1; i <= cfd.Addenda->Count(); ++i) {
            const auto a = cfd.Addenda->ItemAs<CFD_AddendaItem>(i);
            if (!a) continue;
            w.writeEmptyElement(QStringLiteral("Velmora:Agregado"));
            w.writeAttribute(QStringLiteral("nombre"), qv::Trim(a->Tagxml));
            w.writeAttribute(QStringLiteral("valor"), qv::Trim(a->Valorxml));
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Returns the path of the copy, or an empty text when any step failed. An existing file of the
// same name is emptied first, so after a failed write its old content is gone.
QString WriteFile(const CFD& cfd, const QByteArray& text, QString* error) {
    const QString folder = revenue::cfdi::CfdFolderPath();
    const QString path = QDir(folder).filePath(FileName(cfd));
    // The reason is passed back only when the caller gave a place for it; the empty result tells
    // of the failure in either case.
    const auto fail = [&](const QString& why) {
        if (error) *error = QStringLiteral("No fue posible guardar la copia del CFDI en %1: %2")
                                .arg(QDir::toNativeSeparators(path), why);
        return QString();
    };
    // mkpath also succeeds when the folder exists already, so the first and the later documents
    // take the same path.
    if (!QDir().mkpath(folder)) return fail(QStringLiteral("no se pudo crear la carpeta"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fail(f.errorString());
    // A full disk may show only when the buffer is flushed, so the byte count alone does not prove
    // the write. The error is looked at once more after closing for the same reason.
    if (f.write(text) != text.size() || !f.flush()) return fail(f.errorString());
    f.close();
    if (f.error() != QFileDevice::NoError) return fail(f.errorString());
    // Noted only after the file is complete and closed, so a partial copy is not reported as
    // written.
    qv::NoteWrittenFile(path);
    return path;
}

// Success needs both the flag and a well-formed UUID. An answer with the flag "true" and an error
// text in place of the folio is a failure, and that text stays in respuesta.
StampAnswer ReadAnswer(const QString& answer) {
    StampAnswer a;
    QXmlStreamReader r(qv::Trim(answer));
    // atEnd also becomes true on an XML error, so a broken or empty answer ends the loop. The
    // fields then hold what was read before it, or nothing.
    while (!r.atEnd()) {
        r.readNext();
        // name() is the name without its prefix, so the element is found under any namespace
        // prefix. If it appears more than once, the last one counts.
        if (r.isStartElement() && r.name() == QLatin1String("Parametros")) {
            a.exito = r.attributes().value(QLatin1String("ExitoCFDI")).toString();
            a.respuesta = r.attributes().value(QLatin1String("RespestaWebService")).toString();
        }
    }
    const QString uuid = qv::Trim(a.respuesta);
    // The flag is compared in capitals, so "true" and "True" are both accepted.
    a.success = qv::RTrim(a.exito).toUpper() == QLatin1String("TRUE") && revenue::cfdi::IsUuid(uuid);
    if (a.success) a.uuid = uuid;
    return a;
}

// The plain rules come first because their sentences name the line and the remedy; the schema is
// asked only when they find nothing. An empty result means no objection. The text must be the one
// made from the same record, since each check reads a different one of the two.
QString Refusal(const CFD& cfd, const QByteArray& text) {
    const QStringList rules = revenue::cfdi::CfdiRefusals(cfd);
    if (!rules.isEmpty()) return rules.join(qv_strf_mod::NewLine());
    const revenue::cfdischema::Check check = revenue::cfdischema::Validate(text);
    if (!check.valid)
        return QStringLiteral("El documento no cumple el esquema del SAT:") + qv_strf_mod::NewLine() + check.complaint;
    return {};
}

// Runs the whole stamping and tells by its result how far it got. NotSent means that no request
// went out. stamped becomes 1 only when the UUID has been stored, and is otherwise left as the
// caller set it. uuid is also filled when the storing failed, so the caller still has the folio.
Sent Execute(CFD& cfd, const DocumentKey& key, QString& uuid, short& stamped, short tipo, const QString& environment,
             short silent, const revenue::cfdi::UuidUnit& unit) {
    g_lastError.clear();
    // Checks: nothing is written or sent for a record without folio or a
    // substitution without its related UUID.
    if (cfd.Folio.isEmpty()) {
        g_lastError = QStringLiteral("ERROR: No existe FACTURA para CFDI o FOLIO CERO");
        tell(silent, g_lastError);
        return Sent::NotSent;
    }
    // This has to come before the document is built, because the related UUID goes into it as it
    // stands.
    if (qv::RTrim(cfd.Tiporelacion) == QLatin1String("04") && cfd.Foliofiscalorigen.size() != 36) {
        g_lastError = QStringLiteral("ERROR: No existe Folio Fiscal Relacionado");
        tell(silent, g_lastError);
        return Sent::NotSent;
    }

    // Nothing the tax authority would refuse is sent.
    const QByteArray text = DocumentText(cfd);
    // The text is built once: the same bytes are checked here, copied to disk and sent, so what
    // passed the checks is what goes out.
    const QString refusal = Refusal(cfd, text);
    if (!refusal.isEmpty()) {
        g_lastError = kNotStamped + QStringLiteral(": el documento ") + key.LongName() +
                      QStringLiteral(" no se envió a timbrar.") + qv_strf_mod::NewLine() + qv_strf_mod::NewLine() +
                      refusal;
        tell(silent, g_lastError);
        return Sent::NotSent;
    }

    // The copy is kept for reference; the stamp does not depend on it, but a
    // copy that could not be written is told.
    QString fileError;
    if (WriteFile(cfd, text, &fileError).isEmpty() && silent == 0)
        qv::ShowMessage(fileError + QStringLiteral(". El documento se envía a timbrar de todos modos."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);

    QString answer;
    QString failure;
    // A failed call can show in two ways, as an error code left by the SOAP layer or as an
    // exception. Both end in failure, so one block below handles them.
    try {
        Web_CFDI_Main client;
        answer = client.execute(QString::fromUtf8(text), tipo, qv::Currency::fromInt(2), QStringLiteral("1"));
        if (qv::net::SOAPParm_mod::SoapErrCode != 0) failure = qv::net::SOAPParm_mod::SoapErrText;
    } catch (const qv::QvError& e) {
        // Fatal data errors are passed on to the caller and are not reported as a service that did
        // not answer.
        if (e.number() == qv::ErrFatalData) throw;
        failure = e.text();
    }
    // The result is Unknown and not NotSent: the request may have reached the service before the
    // failure, so the document could be stamped without its folio being known here.
    if (!failure.isEmpty()) {
        g_lastError = kNotStamped + qv_strf_mod::NewLine() + qv_strf_mod::NewLine() +
                      QStringLiteral("El servicio de timbrado no respondió: ") + failure + qv_strf_mod::NewLine() +
                      QStringLiteral("El documento quedó emitido sin Folio Fiscal; puede generarlo o recuperarlo "
                                     "desde Generar CFDI.");
        tell(silent, g_lastError);
        return Sent::Unknown;
    }

    const StampAnswer a = ReadAnswer(answer);
    if (!a.success) {
        // The raw answer is added to the text, because a refusal may carry its reason in a form
        // that ReadAnswer does not pick out.
        g_lastError = kNotStamped + qv_strf_mod::NewLine() + QStringLiteral("Verifica los valores de tu Documento ...") +
                      answer;
        tell(silent, QStringLiteral("Verifica los valores de tu Documento ...") + answer);
        tell(silent, kNotStamped);
        return Sent::Refused;
    }

    // Stamped: success is told only once its UUID is stored.
    QString why;
    const revenue::cfdi::UuidStored stored = revenue::cfdi::StoreUuid(key, a.uuid, QStringLiteral("3.3"), &why, unit);
    // The document is stamped at the service but its folio is not on record here. The separate
    // result keeps this case apart from a refusal, and the message is built with the UUID and the
    // cause.
    if (stored != revenue::cfdi::UuidStored::Stored) {
        uuid = a.uuid;
        g_lastError = revenue::cfdi::UnstoredText(key, a.uuid, stored, why);
        tell(silent, g_lastError);
        return Sent::Unrecorded;
    }
    // Set only after the storing succeeded, so a value of 1 stands for a folio that is held on the
    // document.
    stamped = 1;
    uuid = a.uuid;
    tell(silent, QStringLiteral("CFDI Generado con Exito...  Proceda a imprimir"));
    // The result is not looked at: the document stays stamped whether or not its page could be
    // opened. A silent run still tries to open the page, but shows no message when no print host
    // is set.
    revenue::cfdi::OpenPrintPage(uuid, environment, silent == 0);
    return Sent::Stamped;
}

} // namespace PCFDCREARXML1V3_MOD

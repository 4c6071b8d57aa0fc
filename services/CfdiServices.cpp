/*
 * Answers SOAP requests that stamp, cancel and look up CFDI documents, and renders a print page
 * for a stamp. A stamping request runs through readComprobante, the schema check and totalsFault;
 * the first fault found becomes the refusal, and a document without one is added to CfdiStore
 * under a new UUID. The main service and the UUID lookup hold the same store, so a stamp or
 * cancellation made by one is seen by the other. Changes to the store are written to the state
 * file when one is configured, which configure has to set before stamps can outlive a restart.
 */
#include "services/CfdiServices.h"

#include "services/SimServer.h"

#include "revenue/cfdischema/CfdiSchema.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QUuid>
#include <QXmlStreamReader>
#include <cstdlib>
#include <functional>

namespace zepsim {

namespace {

// Compared with the root element's namespace only; child elements are recognised by local name and
// depth.
const char16_t kCfdiNamespace[] = u"http://www.sat.gob.mx/cfd/3";

// A decimal text in millionths; false when it is no number.
bool parseAmount(const QString& text, qint64& out) {
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    qint64 whole = 0, frac = 0;
    int digits = 0, fracDigits = 0;
    for (; i < t.size() && t[i].isDigit(); ++i, ++digits) {
        if (whole > 1'000'000'000'000LL)
            return false;
        whole = whole * 10 + t[i].digitValue();
    }
    if (i < t.size() && t[i] == u'.') {
        for (++i; i < t.size() && t[i].isDigit(); ++i, ++digits)
            if (fracDigits < 6) {
                frac = frac * 10 + t[i].digitValue();
                ++fracDigits;
            }
    }
    // Anything left after the number, such as a second point or a currency sign, refuses the whole
    // text.
    if (i != t.size() || digits == 0)
        return false;
    // Scales a short fraction to millionths: "5" after the point has one digit and is multiplied
    // by ten five times.
    for (; fracDigits < 6; ++fracDigits)
        frac *= 10;
    out = (whole * 1'000'000 + frac) * (negative ? -1 : 1);
    return true;
}

// For messages only; the checks compare the integers. 12500000 becomes "12.500000".
QString amountText(qint64 millionths) {
    return QString::number(static_cast<double>(millionths) / 1e6, 'f', 6);
}

// What one pass over the document collects. The qint64 amounts are in millionths, while total
// keeps the text as written, for the stamp and the print page. The amounts and lines are filled
// only when hasTotals is set, which happens for version 3.3.
struct Comprobante {
    QString version, serie, folio, total, kind, receiverRfc, documentClass, place;
    qint64 subtotal = 0, descuento = 0, totalValue = 0, trasladados = 0, retenidos = 0, lineSum = 0;
    int lines = 0;
    bool hasTotals = false;
};

// Reads the document's heading, line amounts and tax totals. Returns the
// reason for refusing it, or an empty text.
QString readComprobante(const QString& xml, Comprobante& c) {
    QXmlStreamReader xr(xml);
    int depth = 0;
    bool root = true;
    QString bad;
    // Keeps only the first bad amount and lets reading go on. A missing optional attribute leaves
    // out at its default of 0; a missing required one fails in parseAmount, because an empty text
    // has no digits.
    auto amount = [&](const QXmlStreamAttributes& a, const char* name, qint64& out, bool required) {
        const QString v = a.value(QString::fromLatin1(name)).toString();
        if (v.isEmpty() && !required)
            return;
        if (!parseAmount(v, out) && bad.isEmpty())
            bad = QStringLiteral("El atributo %1 no es un importe: \"%2\"").arg(QString::fromLatin1(name), v);
    };
    while (!xr.atEnd()) {
        const auto t = xr.readNext();
        if (t == QXmlStreamReader::StartElement) {
            // The root has depth 1, so its direct children have depth 2 and a Concepto inside
            // Conceptos has depth 3.
            ++depth;
            const QXmlStreamAttributes a = xr.attributes();
            if (root) {
                root = false;
                if (xr.name() != u"Comprobante" || xr.namespaceUri() != kCfdiNamespace)
                    return QStringLiteral("El documento no es un Comprobante CFDI");
                // Each heading attribute is looked up capitalised first and then in lower case,
                // since XML names are case-sensitive and CFDI 3.2 writes "version" and "folio"
                // where 3.3 writes "Version" and "Folio".
                c.version = a.value(QStringLiteral("Version")).toString();
                if (c.version.isEmpty())
                    c.version = a.value(QStringLiteral("version")).toString();
                c.serie = a.value(QStringLiteral("Serie")).toString().trimmed();
                if (c.serie.isEmpty())
                    c.serie = a.value(QStringLiteral("serie")).toString().trimmed();
                c.folio = a.value(QStringLiteral("Folio")).toString().trimmed();
                if (c.folio.isEmpty())
                    c.folio = a.value(QStringLiteral("folio")).toString().trimmed();
                c.total = a.value(QStringLiteral("Total")).toString();
                if (c.total.isEmpty())
                    c.total = a.value(QStringLiteral("total")).toString();
                c.place = a.value(QStringLiteral("LugarExpedicion")).toString();
                c.kind = a.value(QStringLiteral("TipoDeComprobante")).toString();
                if (c.kind.isEmpty())
                    c.kind = a.value(QStringLiteral("tipoDeComprobante")).toString();
                // Must be settled while the root is read: the Concepto and Impuestos branches
                // below test hasTotals.
                if (c.version == u"3.3") {
                    c.hasTotals = true;
                    amount(a, "SubTotal", c.subtotal, true);
                    amount(a, "Descuento", c.descuento, false);
                    amount(a, "Total", c.totalValue, true);
                }
            } else if (depth == 2 && xr.name() == u"Receptor") {
                c.receiverRfc = a.value(QStringLiteral("Rfc")).toString();
                if (c.receiverRfc.isEmpty())
                    c.receiverRfc = a.value(QStringLiteral("rfc")).toString();
            } else if (depth == 3 && xr.name() == u"Agregado" &&
                       a.value(QStringLiteral("nombre")) == u"ClasificaDoc") {
                c.documentClass = a.value(QStringLiteral("valor")).toString().trimmed();
            } else if (depth == 3 && xr.name() == u"Concepto" && c.hasTotals) {
                qint64 importe = 0;
                amount(a, "Importe", importe, true);
                c.lineSum += importe;
                ++c.lines;
            } else if (depth == 2 && xr.name() == u"Impuestos" && c.hasTotals) {
                amount(a, "TotalImpuestosTrasladados", c.trasladados, false);
                amount(a, "TotalImpuestosRetenidos", c.retenidos, false);
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // atEnd() also turns true on a parse error, so the loop's end alone does not mean the document
    // was read through. If root is still set, no element was found at all.
    if (xr.hasError() || root)
        return QStringLiteral("El documento no es un XML bien formado: ") +
               (root ? QStringLiteral("sin elementos") : xr.errorString());
    if (c.folio.isEmpty())
        return QStringLiteral("El Comprobante no tiene Folio");
    return bad;
}

// Returns the first mismatch as a refusal text, or an empty text when the sums agree or the
// version carries no parsed totals.
QString totalsFault(const Comprobante& c) {
    if (!c.hasTotals)
        return {};
    // Line amounts carry up to six decimals; the document's to the cent.
    const qint64 lineTolerance = 10'000 + 5'000LL * c.lines;
    if (std::llabs(c.lineSum - c.subtotal) > lineTolerance)
        return QStringLiteral("El SubTotal %1 no es la suma de los importes de los conceptos %2")
            .arg(amountText(c.subtotal), amountText(c.lineSum));
    // Subtotal 100, discount 10, transferred taxes 14.40 and nothing withheld give 104.40; a Total
    // up to one cent away is accepted.
    const qint64 expected = c.subtotal - c.descuento + c.trasladados - c.retenidos;
    if (std::llabs(expected - c.totalValue) > 10'000)
        return QStringLiteral("El Total %1 no es SubTotal - Descuento + Traslados - Retenciones = %2")
            .arg(amountText(c.totalValue), amountText(expected));
    return {};
}

} // namespace

// --- store -------------------------------------------------------------------

void CfdiStore::open(const QString& stateFile) {
    // Set before the file is opened, so that a file that does not exist yet is created by the
    // first change. An empty path keeps the stamps in memory only.
    stateFile_ = stateFile;
    if (stateFile.isEmpty())
        return;
    QFile f(stateFile);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Loading replaces the stamps held so far, but only once the file could be opened. Content
    // that is not valid JSON yields an empty list.
    stamps_.clear();
    for (const auto& v : QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("stamped")).toArray()) {
        const QJsonObject o = v.toObject();
        Stamp s;
        // The keys must match those written by toJson and changed; a key missing from the file
        // gives an empty text, 0 or false.
        s.serie = o.value(QStringLiteral("serie")).toString();
        s.folio = o.value(QStringLiteral("folio")).toString();
        s.uuid = o.value(QStringLiteral("uuid")).toString();
        s.version = o.value(QStringLiteral("version")).toString();
        s.total = o.value(QStringLiteral("total")).toString();
        s.xml = o.value(QStringLiteral("xml")).toString();
        s.tipo = o.value(QStringLiteral("tipo")).toInt();
        s.cancelled = o.value(QStringLiteral("cancelled")).toBool();
        s.kind = o.value(QStringLiteral("kind")).toString();
        s.documentClass = o.value(QStringLiteral("class")).toString();
        s.receiverRfc = o.value(QStringLiteral("rfc")).toString();
        s.place = o.value(QStringLiteral("place")).toString();
        // Entries without a UUID are dropped, so a search for an empty UUID matches no loaded
        // stamp.
        if (!s.uuid.isEmpty())
            stamps_.append(s);
    }
}

// Cancelled stamps are passed over, and of several in force the oldest wins, because add appends.
// Only the arguments need trimming; readComprobante trimmed the stored values. The pointer leads
// into the list and must not be kept across add, clear or open.
const CfdiStore::Stamp* CfdiStore::find(const QString& serie, const QString& folio) const {
    for (const Stamp& s : stamps_)
        if (!s.cancelled && s.serie == serie.trimmed() && s.folio == folio.trimmed())
            return &s;
    return nullptr;
}

// Finds cancelled stamps too, which lets handle report a repeated cancellation and page mark the
// document. A caller that alters the stamp must call changed() afterwards, or the alteration is
// not saved.
CfdiStore::Stamp* CfdiStore::findUuid(const QString& uuid) {
    for (Stamp& s : stamps_)
        if (s.uuid.compare(uuid.trimmed(), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

void CfdiStore::add(const Stamp& stamp) {
    stamps_.append(stamp);
    changed();
}

// Rewrites the whole file from memory. The document text is added here because toJson leaves it
// out of the published records.
void CfdiStore::changed() {
    if (stateFile_.isEmpty())
        return;
    QJsonArray all = toJson();
    // Pairs by index: toJson must give exactly one object per stamp, in list order, or texts would
    // land on the wrong stamps.
    for (int i = 0; i < all.size(); ++i) {
        QJsonObject o = all[i].toObject();
        o.insert(QStringLiteral("xml"), stamps_[i].xml);
        // toObject() returned a copy, so the extended object has to be put back.
        all[i] = o;
    }
    // QSaveFile writes to a temporary file and replaces the old one on commit(), so an interrupted
    // write leaves the previous state readable.
    QSaveFile f(stateFile_);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QJsonDocument(QJsonObject{{QStringLiteral("stamped"), all}}).toJson());
        f.commit();
    }
}

// Saves the empty list as well; otherwise the old stamps would return at the next start.
void CfdiStore::clear() {
    stamps_.clear();
    changed();
}

QJsonArray CfdiStore::toJson() const {
    QJsonArray out;
    for (const Stamp& s : stamps_)
        out.append(QJsonObject{{QStringLiteral("serie"), s.serie},
                               {QStringLiteral("folio"), s.folio},
                               {QStringLiteral("uuid"), s.uuid},
                               {QStringLiteral("version"), s.version},
                               {QStringLiteral("total"), s.total},
                               {QStringLiteral("tipo"), s.tipo},
                               {QStringLiteral("cancelled"), s.cancelled},
                               {QStringLiteral("kind"), s.kind},
                               {QStringLiteral("class"), s.documentClass},
                               {QStringLiteral("rfc"), s.receiverRfc},
                               {QStringLiteral("place"), s.place}});
    return out;
}

// --- Main.Execute --------------------------------------------------------------

QString CfdiMainService::Parametros(bool success, const QString& answer) {
    // The result is a complete XML document in itself. handle escapes it again to carry it as text
    // inside "Respuesta", so the answer is escaped twice on its way out.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Resultado><Parametros ExitoCFDI=\"") +
           (success ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) + QStringLiteral("\" RespestaWebService=\"") +
           XmlEscape(answer) + QStringLiteral("\"/></Resultado>");
}

void CfdiMainService::configure(const QJsonObject& settings) {
    QString file = settings.value(QStringLiteral("state_file")).toString();
    // A relative path is resolved against the configuration folder; absoluteFilePath leaves an
    // absolute one as it is.
    if (!file.isEmpty())
        file = QDir(settings.value(QStringLiteral("_config_dir")).toString()).absoluteFilePath(file);
    store_->open(file);
}

QJsonObject CfdiMainService::state() const { return {{QStringLiteral("stamped"), store_->toJson()}}; }

void CfdiMainService::clearState() { store_->clear(); }

// The order matters: configured behaviours come first, then cancellation, then the checks on the
// document, and the stamp is made last, so a refused request leaves the store unchanged.
SoapAnswer CfdiMainService::handle(const SoapRequest& request, const QJsonObject& settings) {
    SoapAnswer a;
    if (request.operation != u"Main.Execute") {
        a.fault = true;
        a.faultCode = QStringLiteral("SOAP-ENV:Client");
        a.faultString = QStringLiteral("Unknown operation ") + request.operation;
        return a;
    }
    const QString text = request.fields.value(QStringLiteral("Strxml"));
    // A missing or non-numeric Tipo becomes 0 and is therefore handled as a stamping request.
    const int tipo = request.fields.value(QStringLiteral("Tipo")).trimmed().toInt();
    // A std::function rather than a plain lambda, because it is replaced below once the document
    // proves to be version 3.2. Later code calls answer without knowing which form is in force.
    std::function<SoapAnswer(bool, const QString&)> answer = [&](bool ok, const QString& what) {
        a.responseXml = QStringLiteral("<Respuesta>") + XmlEscape(Parametros(ok, what)) + QStringLiteral("</Respuesta>");
        return a;
    };

    // Tested before Tipo, so a cancellation is refused too.
    if (settings.value(QStringLiteral("behaviour")).toString() == u"refuse") {
        const QString message = settings.value(QStringLiteral("message")).toString();
        return answer(false, message.isEmpty() ? QStringLiteral("CFDI33999 - El servicio rechazó el documento")
                                               : message);
    }

    if (settings.value(QStringLiteral("behaviour")).toString() == u"empty-uuid")
        return answer(true, QString());  // success without a UUID, nothing stamped

    // Here the Strxml field holds a UUID instead of a document, so this must come before the text
    // is parsed.
    if (tipo == 5) {  // cancel the UUID
        CfdiStore::Stamp* s = store_->findUuid(text);
        if (!s)
            return answer(false, QStringLiteral("El UUID ") + text.trimmed() + QStringLiteral(" no existe"));
        // Cancelled before: the authority's status 202, as the service passes it on.
        if (s->cancelled)
            return answer(false, QStringLiteral("202 - UUID Previamente cancelado"));
        // s points into the store's own list, so the flag is set in place and changed() only has
        // to save it.
        s->cancelled = true;
        store_->changed();
        return answer(true, s->uuid);
    }

    Comprobante c;
    // The fault is held back until the version has chosen the form of the answer; a refused 3.2
    // document must get the plain-text form as well.
    QString fault = readComprobante(text, c);
    if (c.version.startsWith(u"3.2")) {
        // The older standard's answer is plain text: on success a fixed-width
        // prefix, the UUID (from position 53, or 54 for Tipo 11), "|" and the
        // print page's address; a refusal has no "|".
        answer = [&, tipo, host = request.host](bool ok, const QString& what) {
            if (!ok) {
                a.responseXml = QStringLiteral("<Respuesta>") + XmlEscape(QStringLiteral("ERROR: ") + what) +
                                QStringLiteral("</Respuesta>");
                return a;
            }
            QString prefix = QStringLiteral("CFDI 3.2 TIMBRADO. FOLIO FISCAL (UUID):");
            // The literal has 39 characters, so 13 blanks follow it, or 14 for Tipo 11.
            // leftJustified does not cut a longer text, so a literal beyond 52 characters would
            // shift the UUID.
            prefix = prefix.leftJustified(tipo == 11 ? 53 : 52, u' ');
            // The object name and the bare UUID as query are what page() expects.
            const QString url = QStringLiteral("http://") + (host.isEmpty() ? QStringLiteral("127.0.0.1") : host) +
                                QStringLiteral("/cfdi/servlet/arprvimprimirfactura?") + what;
            a.responseXml = QStringLiteral("<Respuesta>") + XmlEscape(prefix + what + u'|' + url) +
                            QStringLiteral("</Respuesta>");
            return a;
        };
    }
    // On unless the setting is false. It runs only on a document that readComprobante accepted, so
    // the simpler reasons take precedence over the schema's complaint.
    if (fault.isEmpty() && settings.value(QStringLiteral("check_schema")).toBool(true)) {
        const revenue::cfdischema::Check check = revenue::cfdischema::Validate(text.toUtf8());
        if (!check.valid)
            fault = QStringLiteral("CFDI33101 - El documento no cumple el esquema del SAT: ") + check.complaint;
    }
    if (fault.isEmpty() && settings.value(QStringLiteral("check_totals")).toBool(true))
        fault = totalsFault(c);
    if (!fault.isEmpty())
        return answer(false, fault);
    // Every request is stamped anew, as the real service does: a document
    // sent twice is stamped twice (the records show it).
    CfdiStore::Stamp s;
    s.serie = c.serie;
    s.folio = c.folio;
    // Upper case without braces; findUuid ignores case, so a caller may send it back in either.
    s.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    s.version = c.version;
    s.total = c.total;
    s.kind = c.kind;
    s.documentClass = c.documentClass;
    s.receiverRfc = c.receiverRfc;
    s.place = c.place;
    // The text exactly as received, for the print page and the state file.
    s.xml = text;
    s.tipo = tipo;
    store_->add(s);
    return answer(true, s.uuid);
}

// Returns false only for another object's name. An unknown UUID still returns true, with a page
// that says so. The whole query string is taken as the UUID.
bool CfdiMainService::page(const QString& object, const QString& query, QByteArray& html) {
    if (object.compare(u"arprvimprimirfactura", Qt::CaseInsensitive) != 0)
        return false;
    const CfdiStore::Stamp* s = store_->findUuid(query);
    QString body;
    if (!s) {
        body = QStringLiteral("<p>No existe un CFDI con el UUID ") + XmlEscape(query) + QStringLiteral("</p>");
    } else {
        // One arg() call with all the texts replaces the markers in a single pass, so a "%1"
        // inside the document's XML is left alone; chained calls would substitute into it.
        body = QStringLiteral("<h1>CFDI %1-%2</h1><p>UUID: %3</p><p>Total: %4</p>%5<pre>%6</pre>")
                   .arg(XmlEscape(s->serie), XmlEscape(s->folio), XmlEscape(s->uuid), XmlEscape(s->total),
                        s->cancelled ? QStringLiteral("<p><b>CANCELADO</b></p>") : QString(), XmlEscape(s->xml));
    }
    html = (QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>CFDI</title></head><body>") +
            body + QStringLiteral("</body></html>"))
               .toUtf8();
    return true;
}

// --- BuscaUUID, Polizas, keld151 ----------------------------------------------------

namespace {
// The SOAP fault shared by the three services below, which differ only in the operation they
// accept.
SoapAnswer unknownOperation(const SoapRequest& request) {
    SoapAnswer a;
    a.fault = true;
    a.faultCode = QStringLiteral("SOAP-ENV:Client");
    a.faultString = QStringLiteral("Unknown operation ") + request.operation;
    return a;
}
} // namespace

// A missing Serie is searched as an empty text and so finds documents stamped without one. No
// match is not a fault: the element is sent empty.
SoapAnswer CfdiBuscaUUIDService::handle(const SoapRequest& request, const QJsonObject&) {
    if (request.operation != u"BuscaUUID.Execute")
        return unknownOperation(request);
    const CfdiStore::Stamp* s =
        store_->find(request.fields.value(QStringLiteral("Serie")), request.fields.value(QStringLiteral("Folio")));
    SoapAnswer a;
    a.responseXml = QStringLiteral("<Uuid>") + (s ? s->uuid : QString()) + QStringLiteral("</Uuid>");
    return a;
}

// The answer does not depend on the request's fields.
SoapAnswer CfdiPolizasService::handle(const SoapRequest& request, const QJsonObject&) {
    if (request.operation != u"Polizas.Execute")
        return unknownOperation(request);
    SoapAnswer a;
    a.responseXml = QStringLiteral("<Respuesta>OK</Respuesta>");
    return a;
}

// A fixed answer, like that of Polizas.
SoapAnswer CfdiKeld151Service::handle(const SoapRequest& request, const QJsonObject&) {
    if (request.operation != u"keld151.Execute")
        return unknownOperation(request);
    SoapAnswer a;
    a.responseXml = QStringLiteral("<retval>1</retval>");
    return a;
}

// The store lives as long as one of the two services holding it. Giving each its own would leave
// BuscaUUID blind to new stamps.
void AddCfdiServices(SimServer& server) {
    auto store = std::make_shared<CfdiStore>();
    server.AddService(std::make_unique<CfdiMainService>(store));
    server.AddService(std::make_unique<CfdiBuscaUUIDService>(store));
    server.AddService(std::make_unique<CfdiPolizasService>());
    server.AddService(std::make_unique<CfdiKeld151Service>());
}

} // namespace zepsim

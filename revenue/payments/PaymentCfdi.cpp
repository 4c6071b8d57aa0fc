/*
 * Turns a stored payment receipt into a CFDI 3.3 document of type P with the Pagos 1.0 complement,
 * has it stamped and stores the UUID. PCFDI33_ING_MOD::Execute drives the run: BuildRecord fills
 * the record from the database, the stamping mark is taken, the UUID service is asked if an
 * earlier sending may have succeeded, and PCREAXMLING_MOD writes, checks and sends the XML. The
 * mark has to be held before sending, and the outcome decides whether it is released. The builder
 * and the sender each keep their last failure text in a namespace variable, to be read through
 * LastError before the next run replaces it.
 */
#include "revenue/payments/PaymentCfdi.h"

#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDCREARXML1V3_MOD.h"
#include "revenue/cfdi/PCFDFECHAHORAISO_MOD.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/cfdi/StampedUuid.h"
#include "revenue/cfdi/StampingMark.h"
#include "revenue/cfdischema/CfdiSchema.h"
#include "revenue/webcfdi/Web_CFDI_Main.h"

#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/ui/ShellAccess.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamWriter>

using qv::data::Cursor;

namespace {

const QString kCfdiNs = QStringLiteral("http://www.sat.gob.mx/cfd/3");
const QString kCfdiXsd = QStringLiteral("http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv33.xsd");
const QString kPagosNs = QStringLiteral("http://www.sat.gob.mx/Pagos");
const QString kPagosXsd = QStringLiteral("http://www.sat.gob.mx/sitio_internet/cfd/Pagos/Pagos10.xsd");
const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kNotStamped = QStringLiteral("NO Fue Posible Timbrar el Documento");
const QString kNoReceipt = QStringLiteral("ERROR: No existe FACTURA para CFDI o FOLIO CERO");

// Amount text: plain decimal, no trailing zeros ("1500.5", "0").
QString amount(const qv::Currency& v) { return v.toString(); }

// Any quiet value other than 0 suppresses the box. Failures that end a stamping are also kept in
// g_lastError by the callers, so a silent run can still find out why it stopped.
void tell(short quiet, const QString& text, qv::MsgIcon icon = qv::MsgIcon::Information) {
    if (quiet == 0)
        qv::ShowMessage(text, qv::MsgButtons::Ok, icon);
}

} // namespace

// ------------------------------------------------------------------ issuer

namespace PCFDIDATOSEMISOR_MOD {

// Chooses the issuing company by branch range: branch 25 gets the agency's RFC and name, branches
// 5 and 45 the organisation's. For a branch outside 1 to 59 it returns before touching the record,
// so the issuer and the tax regime stay as the caller left them. The fiscal address is shared by
// both companies.
void Execute(short branch, short unit, CFDI_Ing& document) {
    const revenue::cfdi::Settings& s = revenue::cfdi::Current();
    QString rfc, name;
    if (branch >= 1 && branch <= 19) {
        rfc = s.OrganisationRfc, name = s.OrganisationName;
    } else if (branch >= 20 && branch <= 39) {
        rfc = s.AgencyRfc, name = s.AgencyName;
    } else if (branch >= 40 && branch <= 59) {
        rfc = s.OrganisationRfc, name = s.OrganisationName;
    } else {
        return;   // no issuing company for the branch: nothing written
    }
    auto& e = *document.Emisor;
    e.IRFC = rfc;
    e.INombre = name;
    auto& d = *e.DomicilioFiscal;
    d.ICalle = s.FiscalAddress.street;
    d.INoExterior = s.FiscalAddress.exterior;
    d.INoInterior.clear();
    d.IColonia = s.FiscalAddress.colony;
    d.ILocalidad = s.FiscalAddress.locality;
    d.IReferencia.clear();
    d.IMunicipio = s.FiscalAddress.municipality;
    d.IEstado = s.FiscalAddress.state;
    d.Ipais = QStringLiteral("MEXICO");
    d.ICodigoPostal = s.FiscalAddress.postalCode;

    qvcsgral_MOD::ConnectOnce();
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P09702"),
                                QStringLiteral("PCFDIDATOSEMISOR_MOD"),
                                QStringLiteral("SELECT UopCve, SucCve, UopDir, uopPob, UopCp FROM ZEP.BCUOPERATIVAS "
                                               "WHERE SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve "));
    c.SetShort(1, branch).SetShort(2, unit);
    // Without a row for the unit, ExpedidoEn keeps what it held. This matters beyond the address,
    // because BuildRecord copies LugarExpedicion from its postal code.
    if (c.FetchFirst() == 0) {
        auto& x = *e.ExpedidoEn;
        x = CFDI_Ing_Emisor_ExpedidoEn();
        x.ICalle = qv::RTrim(c.GetText(3));
        x.ILocalidad = qv::RTrim(c.GetText(4));
        x.IPais = QStringLiteral("MEXICO");
        // The code is read as a number, which loses leading zeros; padding to five digits puts
        // them back, so 6700 becomes "06700".
        x.ICodigoPostal = QStringLiteral("%1").arg(c.GetLong(5), 5, 10, QLatin1Char('0'));
    }
    c.SetClosable();
    document.ICveRegimenFiscal = 601;
}

} // namespace PCFDIDATOSEMISOR_MOD

// ------------------------------------------------------------ XML and stamp

namespace PCREAXMLING_MOD {

namespace {
// Holds the text of the latest sending only: Execute empties it at the start, and PCFDI33_ING_MOD
// copies it into its own variable when no stamp was obtained.
QString g_lastError;
}

QString LastError() { return g_lastError; }

// Series "A" and folio "00000123" give "A-00000123.xml". The name depends on nothing else, so a
// second attempt at the same receipt writes over the first copy.
QString FileName(const CFDI_Ing& d) {
    return qv::Trim(d.ISerie) + QLatin1Char('-') + qv::Trim(d.IFolio) + QStringLiteral(".xml");
}

// Prefixes are written as part of the element names and the namespaces as ordinary attributes, so
// the writer does not tie them together: a prefix changed in one place must be changed in all. The
// child elements follow the sequence the SAT schema demands (Emisor, Receptor, Conceptos,
// Complemento, Addenda); another order fails the validation in Execute.
QByteArray DocumentText(const CFDI_Ing& d) {
    const revenue::cfdi::Settings& s = revenue::cfdi::Current();
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeStartElement(QStringLiteral("cfdi:Comprobante"));
    w.writeAttribute(QStringLiteral("Sello"), QStringLiteral("SSSELLOOO"));
    w.writeAttribute(QStringLiteral("xsi:schemaLocation"), kCfdiNs + u' ' + kCfdiXsd + u' ' + kPagosNs + u' ' + kPagosXsd);
    // A type P document has no amount of its own, so both totals are 0 and the currency is XXX.
    // The money stands in the Monto of each pago10:Pago.
    w.writeAttribute(QStringLiteral("Total"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("SubTotal"), QStringLiteral("0"));
    w.writeAttribute(QStringLiteral("Moneda"), QStringLiteral("XXX"));
    w.writeAttribute(QStringLiteral("TipoDeComprobante"), d.ITipoDeComprobante);
    w.writeAttribute(QStringLiteral("Certificado"), QStringLiteral("CCCERTIFICADOOO"));
    w.writeAttribute(QStringLiteral("NoCertificado"), QStringLiteral("NNNUMCERTIFICADOOO"));
    w.writeAttribute(QStringLiteral("Serie"), qv::Trim(d.ISerie));
    w.writeAttribute(QStringLiteral("Folio"), qv::Trim(d.IFolio));
    w.writeAttribute(QStringLiteral("Version"), d.IVersion);
    w.writeAttribute(QStringLiteral("Fecha"), qv::Trim(PCFDFECHAHORAISO_MOD::Text(d.IFecha)));
    w.writeAttribute(QStringLiteral("LugarExpedicion"), qv::Trim(d.ILugarExpedicion));
    w.writeAttribute(QStringLiteral("xmlns:xsi"), kXsiNs);
    w.writeAttribute(QStringLiteral("xmlns:cfdi"), kCfdiNs);

    // writeEmptyElement leaves the tag open for the attributes that follow and closes it by itself
    // at the next element. It takes no writeEndElement; one added here would close
    // cfdi:Comprobante too early.
    w.writeEmptyElement(QStringLiteral("cfdi:Emisor"));
    w.writeAttribute(QStringLiteral("RegimenFiscal"), QString::number(d.ICveRegimenFiscal));
    w.writeAttribute(QStringLiteral("Nombre"), qv::Trim(d.Emisor->INombre));
    w.writeAttribute(QStringLiteral("Rfc"), qv::Trim(d.Emisor->IRFC));

    w.writeEmptyElement(QStringLiteral("cfdi:Receptor"));
    w.writeAttribute(QStringLiteral("UsoCFDI"), qv::Trim(d.ICveUsoCFDI));
    w.writeAttribute(QStringLiteral("Nombre"), qv::Trim(d.Receptor->INombre));
    w.writeAttribute(QStringLiteral("Rfc"), qv::Trim(d.Receptor->IRFC));

    w.writeStartElement(QStringLiteral("cfdi:Conceptos"));
    w.writeEmptyElement(QStringLiteral("cfdi:Concepto"));
    const CFDI_Ing_Concepto& c = *d.Concepto;
    w.writeAttribute(QStringLiteral("Importe"), amount(c.IImporte));
    w.writeAttribute(QStringLiteral("ValorUnitario"), amount(c.IValorUnitario));
    w.writeAttribute(QStringLiteral("Descripcion"), c.IDescripcion);
    w.writeAttribute(QStringLiteral("ClaveUnidad"), c.IClaveUnidad);
    w.writeAttribute(QStringLiteral("Cantidad"), QString::number(c.ICantidad));
    w.writeAttribute(QStringLiteral("ClaveProdServ"), c.IClaveProdServ);
    w.writeEndElement();   // Conceptos

    w.writeStartElement(QStringLiteral("cfdi:Complemento"));
    w.writeStartElement(QStringLiteral("pago10:Pagos"));
    w.writeAttribute(QStringLiteral("xsi:schemaLocation"), kPagosNs + u' ' + kPagosXsd);
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("1.0"));
    w.writeAttribute(QStringLiteral("xmlns:pago10"), kPagosNs);
    // The collection counts from 1, and an entry that ItemAs does not give back as a payment is
    // passed over.
    for (int i = 1; i <= d.Complemento->Count(); ++i) {
        const auto p = d.Complemento->ItemAs<CFDI_Ing_Pagos>(i);
        if (!p)
            continue;
        // Each payment gets a Pago with exactly one related document, so Monto and ImpPagado are
        // the same figure. An invoice with a balance of 1500.50 paid in full shows ImpSaldoAnt
        // 1500.5, ImpPagado 1500.5 and ImpSaldoInsoluto 0.
        w.writeStartElement(QStringLiteral("pago10:Pago"));
        w.writeAttribute(QStringLiteral("FechaPago"), qv::Trim(PCFDFECHAHORAISO_MOD::Text(p->IFechaPago)));
        w.writeAttribute(QStringLiteral("MonedaP"), p->IMoneda);
        w.writeAttribute(QStringLiteral("FormaDePagoP"), p->IFormaPago);
        w.writeAttribute(QStringLiteral("Monto"), amount(p->IMonto));
        w.writeEmptyElement(QStringLiteral("pago10:DoctoRelacionado"));
        w.writeAttribute(QStringLiteral("Folio"), p->IFolio);
        w.writeAttribute(QStringLiteral("Serie"), p->ISerie);
        w.writeAttribute(QStringLiteral("NumParcialidad"), QString::number(p->IParcialidad));
        w.writeAttribute(QStringLiteral("IdDocumento"), p->IFolioFiscal);
        w.writeAttribute(QStringLiteral("MetodoDePagoDR"), p->IMetodoPago);
        // A payment row stores one currency, which serves for the payment and for the invoice
        // alike; that is why no exchange rate between the two is written.
        w.writeAttribute(QStringLiteral("MonedaDR"), p->IMoneda);
        w.writeAttribute(QStringLiteral("ImpSaldoAnt"), amount(p->ISaldoAnterior));
        w.writeAttribute(QStringLiteral("ImpSaldoInsoluto"), amount(p->ISaldoInsoluto));
        w.writeAttribute(QStringLiteral("ImpPagado"), amount(p->IImportePagado));
        w.writeEndElement();   // Pago
    }
    w.writeEndElement();   // Pagos
    w.writeEndElement();   // Complemento

    // The element is left out altogether when there are no items. Its namespace comes from the
    // settings while the prefix is fixed here, so the xmlns attribute and the element names below
    // must keep the same prefix.
    if (d.Addenda->Count() > 0) {
        w.writeStartElement(QStringLiteral("cfdi:Addenda"));
        w.writeAttribute(QStringLiteral("xsi:schemaLocation"), s.AddendaNamespace + u' ' + s.AddendaSchemaLocation);
        w.writeAttribute(QStringLiteral("xmlns:Velmora"), s.AddendaNamespace);
        for (int i = 1; i <= d.Addenda->Count(); ++i) {
            const auto a = d.Addenda->ItemAs<CFDI_Ing_AddItem>(i);
            if (!a)
                continue;
            w.writeEmptyElement(QStringLiteral("Velmora:Agregado"));
            w.writeAttribute(QStringLiteral("valor"), qv::Trim(a->valorXML));
            w.writeAttribute(QStringLiteral("nombre"), qv::Trim(a->tagXML));
        }
        w.writeEndElement();
    }
    w.writeEndElement();   // Comprobante
    w.writeEndDocument();
    return out;
}

// The returned value tells the caller how far the document got: NotSent means it did not leave the
// program, Refused that the service answered without a stamp, Unknown that no usable answer came
// back, Stamped that uuid is filled. Validation runs before the copy is saved, so the CFD folder
// receives only documents that passed the schema check.
Sent Execute(const CFDI_Ing& d, QString& uuid, short& result, short tipo, const QString& environment, short quiet) {
    // The print page of a stamp is opened by the builder, once the UUID is stored.
    (void)environment;
    g_lastError.clear();
    const auto fail = [&](const QString& text) {
        g_lastError = text;
        tell(quiet, text);
    };
    if (qv::Trim(d.IFolio).isEmpty()) {
        fail(kNoReceipt);
        return Sent::NotSent;
    }
    const QByteArray text = DocumentText(d);
    // Nothing the tax authority's schemas refuse is sent.
    const revenue::cfdischema::Check check = revenue::cfdischema::Validate(text);
    if (!check.valid) {
        result = 0;
        fail(kNotStamped + QStringLiteral(": el recibo ") + qv::Trim(d.ISerie) + u'-' + qv::Trim(d.IFolio) +
             QStringLiteral(" no se envió a timbrar.\n\nEl documento no cumple el esquema del SAT:\n") +
             check.complaint);
        return Sent::NotSent;
    }

    // The copy in the CFD folder, kept for reference.
    const QString folder = revenue::cfdi::CfdFolderPath();
    const QString path = QDir(folder).filePath(FileName(d));
    QFile f(path);
    // The conditions run from left to right: the folder has to exist before the file is opened,
    // and a write shorter than the text counts as a failure. Failing here does not stop the
    // stamping, since the service is sent the text in memory and not the file.
    if (QDir().mkpath(folder) && f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size()) {
        f.close();
        qv::NoteWrittenFile(path);
    } else if (quiet == 0) {
        qv::ShowMessage(QStringLiteral("No fue posible guardar la copia del CFDI en ") +
                            QDir::toNativeSeparators(path) + QStringLiteral(". El documento se envía a timbrar de todos modos."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    }

    QString answer, failure;
    try {
        Web_CFDI_Main client;
        answer = client.execute(QString::fromUtf8(text), tipo, qv::Currency::fromInt(2), QStringLiteral("1"));
        // The SOAP error state is shared by the whole program, so it is read straight after the
        // call, before another request can change it.
        if (qv::net::SOAPParm_mod::SoapErrCode != 0)
            failure = qv::net::SOAPParm_mod::SoapErrText;
    } catch (const qv::QvError& e) {
        // A fatal data error is not turned into a stamping message. It passes through the
        // builder's Execute too, which does not catch it, so the stamping mark is not released on
        // that way out.
        if (e.number() == qv::ErrFatalData)
            throw;
        failure = e.text();
    }
    // The service may have stamped the document even though its answer was lost. Reporting Refused
    // here would make the caller release the mark, and the next attempt could then send the
    // receipt a second time without asking for its UUID.
    if (!failure.isEmpty()) {
        result = 0;
        fail(kNotStamped + QStringLiteral("\n\nEl servicio de timbrado no respondió: ") + failure +
             QStringLiteral("\nEl recibo quedó pendiente de timbrar; se consultará su Folio Fiscal antes de "
                            "enviarlo de nuevo."));
        return Sent::Unknown;
    }
    // A stamp is "TRUE" with a UUID; "TRUE" without one is no stamp.
    const PCFDCREARXML1V3_MOD::StampAnswer a = PCFDCREARXML1V3_MOD::ReadAnswer(answer);
    if (!a.success) {
        result = 0;
        // The clerk sees two boxes, but LastError has to give the whole story in one text, so both
        // messages are joined around the raw answer of the service.
        g_lastError = QStringLiteral("Verifica los valores de tu Documento ...") + answer + u'\n' + kNotStamped;
        tell(quiet, QStringLiteral("Verifica los valores de tu Documento ...") + answer);
        tell(quiet, kNotStamped);
        return Sent::Refused;
    }
    result = 1;
    uuid = a.uuid;
    return Sent::Stamped;
}

} // namespace PCREAXMLING_MOD

// ---------------------------------------------------------------- builder

namespace PCFDI33_ING_MOD {

namespace {
QString g_lastError;

// DocumentText writes the tag as the attribute "nombre" and the value as "valor", in the order the
// items were added.
void addItem(CFDI_Ing& d, const QString& tag, const QString& value) {
    auto a = std::make_shared<CFDI_Ing_AddItem>();
    a->tagXML = tag;
    a->valorXML = value;
    d.Addenda->Add(a);
}

// A message followed by what the clerk is told of a stamping mark left in
// place ("" for none).
QString markLeft(const QString& text, const QString& left) {
    return left.isEmpty() ? text : text + QStringLiteral("\n\n") + left;
}
} // namespace

QString LastError() { return g_lastError; }

// Form keys have two digits in the CFDI: 3 becomes "03" and 17 stays "17".
QString FormKey(short form) { return QStringLiteral("%1").arg(int(form), 2, 10, QLatin1Char('0')); }

// Reads the receipt's header and then its payments into the record, without changing the database.
// False means there is no type 2 document under these four values; the record is then empty and
// keyOut is not written. keyOut may be null when the caller does not need the full key.
bool BuildRecord(CFDI_Ing& d, short branch, short unit, const QString& series, const QString& number,
                 DocumentKey* keyOut) {
    // Every receipt starts from an empty record: nothing of an earlier
    // receipt can travel with this one.
    d.initialize();
    qvcsgral_MOD::ConnectOnce();
    Cursor& r = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P10102"), QStringLiteral("PCFDI33_ING_MOD"),
        QStringLiteral("SELECT emfc, scfc, numser, numfact, tipdoc, tipcte, alfc, f_CveFormaPago, fecfact2, "
                       "f_CveMetodoPago, comentfact, banpagare, numerctapgo, rfcfact, nomcliente FROM ZEP.FACT "
                       "WHERE (emfc = ? and scfc = ? and numser = ? and numfact = ?) AND (tipdoc = 2) "
                       "ORDER BY emfc, scfc, numser, numfact "));
    r.SetShort(1, branch).SetShort(2, unit).SetText(3, qv::RTrim(series)).SetText(4, qv::RTrim(number));
    if (r.FetchFirst() != 0) {
        r.SetClosable();
        return false;
    }
    // The caller knows only four parts of the key; alfc, tipcte and tipdoc come from the row. The
    // indexes jump because DocumentKey's order differs from that of the SELECT: column 7 (alfc) is
    // the third member, and columns 6 and 5 (tipcte, tipdoc) are the last two.
    DocumentKey key{r.GetShort(1), r.GetShort(2), r.GetShort(7), r.GetText(3), r.GetText(4), r.GetShort(6),
                    r.GetShort(5)};
    const short formaPago = r.GetShort(8);
    const qv::Date fecfact2 = r.GetDateValue(9);
    const QString metodo = r.GetText(10), coment = r.GetText(11), cuenta = r.GetText(13), rfc = r.GetText(14),
                  nombre = r.GetText(15);
    r.SetClosable();

    d.IVersion = QStringLiteral("3.3");
    d.ISerie = qv::RTrim(key.numser);
    d.IFolio = qv::RTrim(key.numfact);
    d.IFecha = fecfact2;
    d.ITipoDeComprobante = QStringLiteral("P");
    d.ICveFormaPago = FormKey(formaPago);
    d.ICveMetodoPago = qv::RTrim(metodo);
    d.ICveUsoCFDI = QStringLiteral("P01");
    d.INumCtaPago = qv::RTrim(cuenta);
    d.ISucursal = branch;
    d.IUnidadOpe = unit;

    // The issuer has to be filled first: the place of issue is copied from its postal code, and
    // the name cleaned below is the one set here.
    PCFDIDATOSEMISOR_MOD::Execute(branch, unit, d);
    d.ILugarExpedicion = d.Emisor->ExpedidoEn->ICodigoPostal;
    const PCFDIV3_MOD::CharacterLists lists = PCFDIV3_MOD::LoadCharacterLists();
    d.Emisor->INombre = PCFDIV3_MOD::CleanText(d.Emisor->INombre, lists);
    d.Receptor->IRFC = qv::RTrim(rfc);
    d.Receptor->INombre = PCFDIV3_MOD::CleanText(qv::Trim(nombre), lists);

    auto& c = *d.Concepto;
    // The SAT rules for payment receipts prescribe this single concept, with quantity 1 and zero
    // amounts. None of it depends on the receipt, and the amounts paid belong in the complement.
    c.IClaveProdServ = QStringLiteral("84111506");
    c.IClaveUnidad = QStringLiteral("ACT");
    c.IDescripcion = QStringLiteral("Pago");
    c.ICantidad = 1;
    c.IUnidad.clear();
    c.INoIdentificacion = QStringLiteral("0");
    c.IValorUnitario = qv::Currency();
    c.IImporte = qv::Currency();

    Cursor& p = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P10103"), QStringLiteral("PCFDI33_ING_MOD"),
        QStringLiteral("SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cxcFormaPago, cxcFechaPago, "
                       "cxcMoneda, cxcImporte, CxcNumSer, CxcNumFact, cxcFolioFiscal, cxcMetodoPago, "
                       "cxcImporteFact, cxcNoPago FROM ZEP.FACTCXC WHERE ") +
            DocumentKey::Where() +
            QStringLiteral(" ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cxcNoPago "));
    // Binds the placeholders that DocumentKey::Where() put into the text, so the payments are read
    // by the whole key and not just by the four values the caller gave.
    key.Bind(p);
    for (int st = p.FetchFirst(); st == 0; st = p.FetchNext()) {
        auto item = std::make_shared<CFDI_Ing_Pagos>();
        item->IFormaPago = FormKey(p.GetShort(8));
        item->IFechaPago = p.GetDateValue(9);
        item->IMoneda = qv::RTrim(p.GetText(10));
        item->IMonto = p.GetCurrency(11);
        item->IImportePagado = item->IMonto;
        item->ISerie = qv::RTrim(p.GetText(12));
        item->IFolio = qv::RTrim(p.GetText(13));
        item->IFolioFiscal = qv::RTrim(p.GetText(14));
        item->IMetodoPago = qv::RTrim(p.GetText(15));
        // cxcImporteFact is taken as the invoice's balance before this payment. With 1000 there
        // and 400 in cxcImporte, the balance left is 600; a payment of the whole 1000 leaves 0.
        item->ISaldoAnterior = p.GetCurrency(16);
        item->ISaldoInsoluto = item->ISaldoAnterior - item->IMonto;
        item->INumOperacion = QStringLiteral("1");
        // A starting value, replaced by the count below. cxcNoPago only puts the payments in order
        // within this receipt and is not used as the instalment number.
        item->IParcialidad = 1;
        d.Complemento->Add(item);
    }
    p.SetClosable();

    // The instalment of each payment: one more than the payments the same
    // document received before it on other receipts. Every payment lowers the
    // document's balance, so those are the ones made at a larger balance
    // (counted once per balance: a receipt made again after a cancelled one
    // starts from the same balance).
    Cursor& earlier = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P10104"), QStringLiteral("PCFDI33_ING_MOD"),
        QStringLiteral("SELECT COUNT(DISTINCT cxcImporteFact) FROM ZEP.FACTCXC WHERE CxcNumSer = ? AND "
                       "CxcNumFact = ? AND emfc = ? AND scfc = ? AND tipdoc = 2 AND cxcImporteFact > ? AND "
                       "NOT (alfc = ? AND numser = ? AND numfact = ? AND tipcte = ?)"));
    // Say an invoice was paid on other receipts at balances of 1000 and 600, and this payment
    // finds 350: two larger balances give instalment 3. A payment made at 1000 finds none larger
    // and stays 1. The cursor is declared once and bound afresh for each payment.
    for (int i = 1; i <= d.Complemento->Count(); ++i) {
        const auto item = d.Complemento->ItemAs<CFDI_Ing_Pagos>(i);
        if (!item)
            continue;
        earlier.SetText(1, item->ISerie)
            .SetText(2, item->IFolio)
            .SetShort(3, key.emfc)
            .SetShort(4, key.scfc)
            .SetCurrency(5, item->ISaldoAnterior)
            .SetShort(6, key.alfc)
            .SetText(7, key.numser)
            .SetText(8, key.numfact)
            .SetShort(9, key.tipcte);
        if (earlier.FetchFirst() == 0)
            item->IParcialidad = short(1 + earlier.GetLong(1));
        earlier.SetClosable();
    }

    // The space put before the comment does not reach the XML, because DocumentText trims each
    // value. A comment of blanks alone adds no item.
    if (!qv::Trim(coment).isEmpty())
        addItem(d, QStringLiteral("COMENTARIOS"), QStringLiteral(" ") + qv::Trim(coment));
    if (branch > 0)
        addItem(d, QStringLiteral("SUCURSAL"), QString::number(branch));
    if (unit > 0)
        addItem(d, QStringLiteral("UNIOPE"), QString::number(unit));
    if (keyOut)
        *keyOut = key;
    return true;
}

// uuid is emptied at the start and filled only by stampedNow, after the UUID has been stored. A
// stamp that was obtained but could not be stored therefore leaves uuid empty, and its value is
// handed to the text of the failure message instead.
void Execute(CFDI_Ing& d, short branch, short unit, const QString& series, const QString& number, QString& uuid,
             short tipo, short& result, const QString& environment, short quiet, Lookup lookup) {
    g_lastError.clear();
    uuid.clear();
    const auto fail = [&](const QString& text, qv::MsgIcon icon = qv::MsgIcon::Information) {
        g_lastError = text;
        tell(quiet, text, icon);
    };
    const auto stampedNow = [&](const QString& u) {
        uuid = qv::Trim(u);
        result = 1;
        tell(quiet, QStringLiteral("CFDI-INGRESOS Generado con Exito...  Proceda a imprimir"));
        if (quiet == 0) revenue::cfdi::OpenPrintPage(uuid, environment);
    };
    DocumentKey key;
    if (!BuildRecord(d, branch, unit, series, number, &key)) {
        // A receipt that is not there is never sent.
        fail(kNoReceipt);
        qv::data::IgnoreStatus(qv::data::CommitAll(), "ends the receipt's reads; nothing was written");
        return;
    }

    // Success is told only once the UUID is stored; one that could not be is
    // told waiting to be recorded, the mark kept for the next attempt.
    const auto storeAndTell = [&](const QString& u) {
        // Both ways of getting a UUID, a fresh stamp and one found by the lookup, end here, so
        // neither can report success without the row having been written.
        QString why;
        const revenue::cfdi::UuidStored stored = revenue::cfdi::StoreUuid(key, u, QStringLiteral("3.3"), &why);
        if (stored == revenue::cfdi::UuidStored::Stored) {
            stampedNow(u);
            return;
        }
        result = 0;
        fail(revenue::cfdi::UnstoredText(key, u, stored, why), qv::MsgIcon::Warning);
    };

    // The receipt is this program's to stamp, marked and committed first.
    const revenue::cfdi::StampingMark mark = revenue::cfdi::TakeStampingMark(key);
    // Only Taken goes on to the lookup and the sending. Missing is possible even though
    // BuildRecord found the receipt, as the row may have gone since that read. The other exits
    // release nothing, because this run does not hold the mark.
    switch (mark.state) {
    case revenue::cfdi::StampingMark::Missing:
        fail(kNoReceipt);
        return;
    case revenue::cfdi::StampingMark::Busy:
        fail(mark.BusyText(key), qv::MsgIcon::Warning);
        return;
    case revenue::cfdi::StampingMark::AlreadyStamped:
        // Stamped already: never stamped again, and no follow-up made twice.
        fail(QStringLiteral("El Recibo ya tiene Folio Fiscal ") + mark.uuid);
        return;
    case revenue::cfdi::StampingMark::Taken:
        break;
    }

    // A receipt sent before whose answer was lost may be stamped already: the
    // UUID service is asked by series and folio before it is sent again.
    if (lookup == Lookup::AskFirst || mark.leftBefore) {
        const revenue::cfdi::LookupAnswer asked = revenue::cfdi::AskLookupService(key, 0);
        if (!asked.failure.isEmpty()) {
            fail(markLeft(kNotStamped + QStringLiteral(": no se pudo consultar si el recibo ya tiene Folio Fiscal.\n") +
                              asked.failure,
                          revenue::cfdi::ReleaseStampingMark(key, mark)),
                 qv::MsgIcon::Warning);
            return;
        }
        if (revenue::cfdi::IsUuid(asked.uuid)) {
            // The service searches by series and folio, which does not prove that the UUID belongs
            // to this receipt. Unless the owner is confirmed as this document, the UUID is not
            // stored and the receipt is not sent either.
            const revenue::cfdi::FoundUuid whose = revenue::cfdi::WhoseUuid(asked.uuid, key);
            if (whose.owner != revenue::cfdi::FoundUuid::ThisDocument) {
                fail(markLeft(revenue::cfdi::UncertainText(key, asked.uuid, whose),
                              revenue::cfdi::RestoreStampingMark(key, mark)),
                     qv::MsgIcon::Warning);
                return;
            }
            if (whose.owner == revenue::cfdi::FoundUuid::ThisDocument) {
                // The earlier sending did succeed, so the UUID found is stored as if it had just
                // arrived and the receipt is not sent again.
                storeAndTell(asked.uuid);
                qv::data::IgnoreStatus(qv::data::CommitAll(),
                                       "ends the lookup's reads; the UUID's store committed or undid its own work");
                return;
            }
        }
    }

    QString got;
    short stamped = 0;
    const PCREAXMLING_MOD::Sent sent = PCREAXMLING_MOD::Execute(d, got, stamped, tipo, environment, quiet);
    if (sent == PCREAXMLING_MOD::Sent::Stamped && stamped == 1) {
        // The UUID goes on the receipt's own row (its whole key).
        storeAndTell(got);
    } else {
        result = 0;
        // Only copied, not shown again: the sender has already told the clerk unless quiet was
        // set.
        g_lastError = PCREAXMLING_MOD::LastError();
        // Known outcome: the mark goes; no answer: it stays, and the next
        // attempt asks the UUID service first. A mark the database does not
        // clear stays the same way, and the clerk is told.
        if (sent != PCREAXMLING_MOD::Sent::Unknown)
            if (const QString left = revenue::cfdi::ReleaseStampingMark(key, mark); !left.isEmpty()) {
                g_lastError = markLeft(g_lastError, left);
                tell(quiet, left, qv::MsgIcon::Warning);
            }
    }
    qv::data::IgnoreStatus(qv::data::CommitAll(),
                           "ends the stamping's reads; the UUID's store and the mark's release commit their own work");
}

} // namespace PCFDI33_ING_MOD

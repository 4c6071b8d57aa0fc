/*
 * Fills a CFD record from the ZEP.FACT rows of a branch, unit, series and folio, their ZEP.FACT1
 * lines and the configured settings. The header rows are read first; each then refills the same
 * record, so the last one stands while the keys of all of them are collected. Within a row the
 * order matters: line amounts feed the VAT bases, the bases the transfers, these the withholding
 * and the total, and the total the promissory note. Execute passes the record on for stamping only
 * when exactly one key was collected, then sets the status panel.
 */
#include "revenue/cfd32/PCFDCREACFDZEP_MOD.h"

#include "common/cfd/CFD.h"
#include "revenue/cfd32/PCFDCREARXML1_MOD.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDDATOSEMISORZEP_MOD.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/cfdi/PIMPLET_MOD.h"
#include "revenue/documents/DocumentAmounts.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/MainForm.h"

#include <array>
#include <vector>
#include "runtime/data/IgnoreStatus.h"

namespace PCFDCREACFDZEP_MOD {

namespace {

using qv::Currency;
using qv::data::Cursor;
namespace docs = revenue::documents;

const QString kObject = QStringLiteral("PCFDCREACFDZEP_MOD");

// The conditions leave out alfc, tipcte and tipdoc, so one series and folio can return several
// rows. Since the last row decides the record, the ORDER BY is part of the result: the highest
// alfc wins, then the highest tipcte, then tipdoc. readHeader takes the columns by position, so a
// change to the SELECT list must be made there too.
Cursor& headerCursor() {
    return Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P08222"), kObject,
        QStringLiteral("SELECT tipdoc, tipcte, numfact, numser, alfc, scfc, emfc, fecfact2, banpagare, numerctapgo, "
                       "factayo, factmetodopago, rfcfact, nomcliente, domicilio2, domicilio, ciudadfact, factreten, "
                       "retban, DesctoFact, fecfact, comentfact, FacMov151 FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND "
                       "numser = ? AND numfact = ? ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc"));
}

// Bound to all seven key columns of one header row, so lines of another document with the same
// series and folio stay out. consfac comes last in the order and settles the sequence of the
// concepts.
Cursor& linesCursor() {
    return Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P08223"), kObject,
        QStringLiteral("SELECT cantidad, descrip, puni, ivalin, impnvoiva, consfac FROM ZEP.FACT1 WHERE emfc = ? AND "
                       "scfc = ? AND alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? AND tipdoc = ? "
                       "ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac"));
}

// Bound like the header query, without alfc, tipcte and tipdoc: a line of whichever document has
// that series and folio makes it return a row. The join drops lines that have no header.
Cursor& countCursor() {
    return Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P08224"), kObject,
        QStringLiteral("SELECT T1.consfac FROM ZEP.FACT1 T1, ZEP.FACT T2 WHERE T1.emfc = T2.emfc AND "
                       "T1.scfc = T2.scfc AND T1.alfc = T2.alfc AND T1.numser = T2.numser AND "
                       "T1.numfact = T2.numfact AND T1.tipcte = T2.tipcte AND T1.tipdoc = T2.tipdoc AND "
                       "T1.emfc = ? AND T1.scfc = ? AND T1.numser = ? AND T1.numfact = ? "
                       "ORDER BY T1.emfc, T1.scfc, T1.numser, T1.numfact"));
}

// Codes outside 1 to 5, zero included, take the default text. fillDocument can still replace the
// result when it meets a particular line description.
QString paymentMethod(short code) {
    switch (code) {
    case 1: return QStringLiteral("TRANSFERENCIA ELECTRONICA");
    case 2: return QStringLiteral("TARJETA DE DEBITO O CREDITO");
    case 3: return QStringLiteral("CHEQUE");
    case 4: return QStringLiteral("EFECTIVO");
    case 5: return QStringLiteral("EFECTIVO, CHEQUE, TRANSFERENCIA");
    default: return QStringLiteral("NO INDENTIFICADO");
    }
}

// The VAT rates of the older path, in the order their transfers are written.
const std::array<int, 5> kRates = {0, 10, 11, 15, 16};

// A copy of one ZEP.FACT row, held apart from the cursor so that the cursor is finished with
// before the lines are queried.
struct Header {
    short tipdoc = 0, tipcte = 0, alfc = 0, scfc = 0, emfc = 0;
    QString numfact, numser;
    qv::Date fecfact2, fecfact;
    short banpagare = 0, factmetodopago = 0, factreten = 0, retban = 0;
    QString numerctapgo, rfcfact, nomcliente, domicilio2, domicilio, ciudadfact, comentfact;
    short facMov151 = 0;
};

// Positions are one-based and follow the SELECT list of headerCursor. Position 11 (factayo) and
// position 20 (DesctoFact) are not copied, which is why the numbers jump.
Header readHeader(const Cursor& c) {
    Header h;
    h.tipdoc = c.GetShort(1);
    h.tipcte = c.GetShort(2);
    h.numfact = c.GetText(3);
    h.numser = c.GetText(4);
    h.alfc = c.GetShort(5);
    h.scfc = c.GetShort(6);
    h.emfc = c.GetShort(7);
    h.fecfact2 = c.GetDateValue(8);
    h.banpagare = c.GetShort(9);
    h.numerctapgo = c.GetText(10);
    h.factmetodopago = c.GetShort(12);
    h.rfcfact = c.GetText(13);
    h.nomcliente = c.GetText(14);
    h.domicilio2 = c.GetText(15);
    h.domicilio = c.GetText(16);
    h.ciudadfact = c.GetText(17);
    h.factreten = c.GetShort(18);
    h.retban = c.GetShort(19);
    h.fecfact = c.GetDateValue(21);
    h.comentfact = qv::RTrim(c.GetText(22));
    h.facMov151 = c.GetShort(23);
    return h;
}

// Creates the object only when the pointer is null and stores it in the record, so writing through
// the returned pointer changes the record. An object already there keeps its contents, which is
// why the code below clears lists and fields itself.
template <class T>
std::shared_ptr<T> ensure(std::shared_ptr<T>& p) {
    if (!p)
        p = std::make_shared<T>();
    return p;
}

// September gets a fixed spelling; the other months come from the runtime in Spanish. The case
// does not matter here, because LongDate turns the name to upper case.
QString monthName(const qv::Date& d) {
    if (qvdtfun_mod::Month(d) == 9)
        return QStringLiteral("Septiembre");
    return qv_stdfu_mod::DateName(2, d, QStringLiteral("spa")).trimmed();
}

// Fills the record from one header row.
void fillDocument(CFD& cfd, const Header& h, const Currency& approvalNumberIn, short approvalYearIn,
                  Currency& approvalNumberOut, short branch, short unit, const QString& series,
                  const QString& folio) {
    // The parts are created up front because the code below dereferences them without a null test.
    const auto emisor = ensure(cfd.Emisor);
    const auto receptor = ensure(cfd.Receptor);
    const auto impuestos = ensure(cfd.Impuestos);
    ensure(cfd.Conceptos);
    ensure(cfd.Retenciones_o);
    ensure(cfd.Traslados_o);
    ensure(cfd.Addenda);

    cfd.Version = QStringLiteral("3.2");
    cfd.Serie_o = series;
    cfd.Folio = folio;
    cfd.Fecha = qvdtfun_mod::YmdhmsToDateTime(h.fecfact2.year(), h.fecfact2.month(), h.fecfact2.day(),
                                              h.fecfact2.hour(), h.fecfact2.minute(), h.fecfact2.second());

    // Only the whole part of the number goes to the lookup: 28200.0000 becomes 28200. When
    // Approval returns true, number and year hold its answer; otherwise the caller's values go
    // into the record.
    int number = static_cast<int>(approvalNumberIn.raw() / Currency::Scale);
    short year = approvalYearIn;
    if (PCFDIV3_MOD::Approval(series, folio, number, year)) {
        cfd.Noaprobacion = Currency::fromInt(number);
        cfd.Anoaprobacion = year;
    } else {
        cfd.Noaprobacion = approvalNumberIn;
        cfd.Anoaprobacion = approvalYearIn;
    }
    approvalNumberOut = cfd.Noaprobacion;

    cfd.Formadepago = QStringLiteral("PAGO EN UNA SOLA EXHIBICION");
    cfd.Condicionesdepago_o.clear();
    cfd.Metododepago_o = paymentMethod(h.factmetodopago);
    if (h.tipdoc == 3)
        cfd.Tipodecomprobante = QStringLiteral("E");
    else if (h.tipdoc == 1 || h.tipdoc == 4)
        cfd.Tipodecomprobante = QStringLiteral("I");
    cfd.Numctapago = h.numerctapgo;

    // Must run before the place of issue is set, since that is read back from the issuer's
    // Expedidoen_o. The code after it goes through cfd.Emisor again rather than through the
    // pointer taken at the top.
    PCFDDATOSEMISORZEP_MOD::Execute(branch, unit, cfd);
    // The 3.2 standard wants the issuer's tax regime as text.
    ensure(ensure(cfd.Emisor)->Regimenfiscal)->Regimen = revenue::cfdi::Current().IssuerRegime;
    const auto expedido = ensure(ensure(cfd.Emisor)->Expedidoen_o);
    cfd.Lugarexpedicion = expedido->Localidad_o;

    receptor->Rfc = h.rfcfact;
    receptor->Nombre = h.nomcliente;
    const auto dom = ensure(receptor->Domicilio);
    // Both halves of the street are joined with one blank. If domicilio2 is empty the blank is
    // left at the end, and DocumentText trims it away.
    dom->Calle_o = qv::RTrim(h.domicilio) + QLatin1Char(' ') + qv::RTrim(h.domicilio2);
    dom->Localidad_o = h.ciudadfact;
    dom->Pais = QStringLiteral("MEXICO");
    // The record may already hold an address from an earlier row or from the caller. Emptying
    // these fields keeps old parts out of the XML, where empty optional attributes are not
    // written.
    dom->Noexterior_o.clear();
    dom->Nointerior_o.clear();
    dom->Colonia_o.clear();
    dom->Referencia_o.clear();
    dom->Municipio_o.clear();
    dom->Estado_o.clear();
    dom->Codigopostal_o.clear();

    // Lines: amounts through the one implementation of line amounts (no
    // document discount and no IEPS on this path); VAT bases by rate.
    const docs::TaxOptions options = docs::TaxOptions::ForCfdi(Currency(), h.retban == 1, h.factreten == 1);
    // Runs parallel to kRates by index. Entry 0 stays zero, because the 0 % transfer is built from
    // zeroRateVat instead.
    std::array<Currency, kRates.size()> base{};
    Currency zeroRateVat;  // VAT-complement amounts of lines at 0 %
    docs::DocumentTotals totals;
    Currency subtotal;     // this document's alone
    // The list object survives from one header row to the next, so without this the concepts of an
    // earlier row would be sent along with the new ones.
    cfd.Conceptos->Clear();
    Cursor& lines = linesCursor();
    lines.SetShort(1, h.emfc).SetShort(2, h.scfc).SetShort(3, h.alfc).SetText(4, h.numser).SetText(5, h.numfact);
    lines.SetShort(6, h.tipcte).SetShort(7, h.tipdoc);
    for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext()) {
        const Currency qty = lines.GetCurrency(1);
        const QString descrip = lines.GetText(2);
        const Currency price = lines.GetCurrency(3);
        const Currency rate = lines.GetCurrency(4);
        const Currency complement = lines.GetCurrency(5);
        const docs::LineAmounts a = docs::ComputeLine({qty, price, rate, Currency(), false}, options);
        totals.Add(a);

        auto c = std::make_shared<CFD_Concepto>();
        c->Cantidad = qty;
        c->Unidad_o = QStringLiteral("N/A");
        c->Descripcion = descrip;
        c->Valorunitario = price;
        c->Importe = a.amount;
        // The rate is stored as a fraction and shown as a percentage: 0.16 gives "16.00".
        c->Unidad_t = qv_stdfu_mod::StrNumber(rate * 100, 5, 2);
        const QString d = descrip.trimmed();
        // One line with this description is enough to replace the payment method of the whole
        // document, wherever it stands among the lines.
        if (d == u"Servicios por uso de sistema." || d == u"SERVICIOS POR USO DE SISTEMA.")
            cfd.Metododepago_o = QStringLiteral("NO INDENTIFICADO");
        // The stored fraction is compared exactly with the table: 16 / 100 matches 0.16. A line
        // with a rate not in the table counts in the subtotal but in no VAT base.
        for (std::size_t i = 0; i < kRates.size(); ++i)
            if (kRates[i] > 0 && rate == Currency::fromInt(kRates[i]) / 100)
                base[i] += a.amount;
        // Needs rate 0, price 0 and a positive complement together. Such a line has an amount of
        // 0, so it adds VAT without adding to the subtotal.
        if (rate == Currency() && complement > Currency() && price == Currency())
            zeroRateVat += complement;
        subtotal += a.amount;
        cfd.Conceptos->Add(c);
    }
    lines.SetClosable();

    // One transfer per rate that carries an amount.
    cfd.Traslados_o->Clear();
    Currency transferred;
    // VAT is rounded once per rate, on the sum of the bases, not line by line. Two lines of 10.03
    // at 16 % give a base of 20.06 and 3.2096, so 3.21; rounded per line they would give 1.60
    // twice, 3.20.
    for (std::size_t i = 0; i < kRates.size(); ++i) {
        const Currency vat = kRates[i] == 0 ? qv_stdfu_mod::Round(zeroRateVat, 2)
                                            : qv_stdfu_mod::Round(base[i] * Currency::fromInt(kRates[i]) / 100, 2);
        // A rate without a positive amount gets no transfer. As transferred grows only after this
        // test, it equals the sum of the transfers written.
        if (vat <= Currency())
            continue;
        auto t = std::make_shared<CFD_Traslado>();
        t->Impuesto = QStringLiteral("IVA");
        t->Tasa = Currency::fromInt(kRates[i]);
        t->Importe = vat;
        cfd.Traslados_o->Add(t);
        transferred += vat;
    }

    // Withholding: freight 4 % of the line amounts wins over the iron sale,
    // which withholds the whole VAT transferred.
    Currency withheld;
    if (h.retban == 1)
        withheld = totals.withheld;
    else if (h.factreten == 1)
        withheld = transferred;
    cfd.Retenciones_o->Clear();
    // The entry depends on the two flags, not on the amount, so a flagged document carries a
    // withholding even when it comes to zero.
    if (h.retban == 1 || h.factreten == 1) {
        auto r = std::make_shared<CFD_Retencion>();
        r->Impuesto = QStringLiteral("IVA");
        r->Importe = withheld;
        cfd.Retenciones_o->Add(r);
    }

    impuestos->Totalimpuestosretenidos = withheld;
    impuestos->Totalimpuestostrasladados = transferred;
    cfd.Subtotal = subtotal;
    // With a zero discount DocumentText leaves the descuento attribute out.
    cfd.Descuento_o = Currency();
    cfd.Motivodescuento_o = QStringLiteral("BONIFICACION");
    // For one line of 1000.00 at 16 %, freight withholds 40.00 and the total is 1000 - 40 + 160 =
    // 1120.00. An iron sale withholds the 160.00 transferred and the total is 1000.00.
    cfd.Total = cfd.Subtotal - cfd.Descuento_o - withheld + transferred;

    // Addenda: the promissory note when the document asks for it, then the
    // comments.
    cfd.Addenda->Clear();
    // Has to come after the total, which the note states both in figures and in words. Payment
    // falls 30 days after fecfact: a document of 9 September 2017 is due on "9 DE OCTUBRE DE
    // 2017".
    if (h.banpagare == 1) {
        const QString words = QStringLiteral("(") + PIMPLET_MOD::Words(cfd.Total) + QStringLiteral("),");
        const QString note =
            QString(36, QLatin1Char(' ')) + QStringLiteral("BUENO POR:") + qv_stdfu_mod::StrNumber(cfd.Total, 15, 2) +
            QStringLiteral(". ") + QStringLiteral("EN LA CIUDAD DE ") + dom->Localidad_o + QStringLiteral(", A ") +
            LongDate(h.fecfact) + QStringLiteral(". DEBO Y PAGARÉ INCONDICIONALMENTE A LA ORDEN DE ") +
            revenue::cfdi::Current().CreditorName + QStringLiteral(", LA CANTIDAD DE ") +
            qv_stdfu_mod::FormatNumber(cfd.Total, QStringLiteral("$ ###,###,###,##0.00")) + QLatin1Char(' ') +
            words.toUpper() +
            QStringLiteral(" IMPORTE QUE AMPARA LA MERCANCÍA DESCRITA EN ESTE DOCUMENTO Y QUE HE RECIBIDO A MI ENTERA") +
            QStringLiteral(" SATISFACCIÓN, Y QUE LIQUIDARÉ EL DÍA ") + LongDate(h.fecfact.addDays(30)) +
            QStringLiteral(" EN ") + expedido->Calle_o + QStringLiteral(", ") + expedido->Localidad_o +
            QStringLiteral(". DATOS DEL DEUDOR SUSCRIPTOR: NOMBRE: ") + receptor->Nombre +
            QStringLiteral("  DIRECCIÓN: ") + dom->Calle_o + QStringLiteral(", ") + dom->Localidad_o;
        auto item = std::make_shared<CFD_AddendaItem>();
        item->Tagxml = QStringLiteral("PAGARÉ");
        item->Valorxml = note;
        cfd.Addenda->Add(item);
    }
    // Added even when there is no comment text, so the addenda has at least one entry.
    auto comments = std::make_shared<CFD_AddendaItem>();
    comments->Tagxml = QStringLiteral("COMENTARIOS");
    comments->Valorxml = QStringLiteral(" ") + h.comentfact;
    cfd.Addenda->Add(comments);
}

} // namespace

// The day has no leading zero, and the month is put in upper case here whatever case monthName
// returns.
QString LongDate(const qv::Date& date) {
    return QString::number(date.day()) + QStringLiteral(" DE ") + monthName(date).toUpper() + QStringLiteral(" DE ") +
           QString::number(date.year());
}

bool Build(CFD& cfd, Currency& approvalNumber, short approvalYear, short branch, short unit, const QString& series,
           const QString& folio, std::vector<PCFDCREARXML1_MOD::Document>* documents) {
    // approvalNumber is overwritten by each rebuild. The copy lets every row start from the number
    // the caller gave, not from the answer for the row before.
    const Currency numberIn = approvalNumber;
    bool found = false;
    Cursor& c = headerCursor();
    c.SetShort(1, branch).SetShort(2, unit).SetText(3, series).SetText(4, folio);
    // All rows are read and the cursor is released before fillDocument starts its own queries.
    std::vector<Header> rows;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        rows.push_back(readHeader(c));
    c.SetClosable();
    // Several rows (another warehouse, client or document type) each rebuild
    // the record: the last one decides.
    for (const Header& h : rows) {
        fillDocument(cfd, h, numberIn, approvalYear, approvalNumber, branch, unit, series, folio);
        found = true;
        // Keys are appended and the vector is not cleared, so a caller that counts documents by
        // its size, as Execute does, must pass an empty one. Series and folio go in without
        // trailing blanks.
        if (documents)
            documents->push_back({.key = {.emfc = h.emfc, .scfc = h.scfc, .alfc = h.alfc, .numser = qv::RTrim(h.numser),
                                          .numfact = qv::RTrim(h.numfact), .tipcte = h.tipcte, .tipdoc = h.tipdoc},
                                  .facMov151 = h.facMov151});
    }
    return found;
}

void Execute(CFD& cfd, Currency& approvalNumber, short approvalYear, short branch, short unit, const QString& series,
             const QString& folio) {
    std::vector<PCFDCREARXML1_MOD::Document> documents;
    if (!Build(cfd, approvalNumber, approvalYear, branch, unit, series, folio, &documents))
        return;   // no document of that series and folio: nothing to send (told)
    // The record is built from the series and folio: it is sent only when
    // they name one document (the sending guards that one's fiscal folio).
    QString folioFiscal;
    Currency position;
    if (documents.size() == 1)
        qv::data::IgnoreStatus(PCFDCREARXML1_MOD::Execute(cfd, documents.front(), folioFiscal, position, 0),
                               "the sending tells the clerk its outcome; the record stays for the next one");
    else if (documents.size() > 1)
        qv::ShowMessage(QStringLiteral("NO Fue Posible Timbrar el Documento %1-%2: la serie y el folio son de %3 "
                                       "documentos de la unidad; no se envió a timbrar.")
                            .arg(qv::RTrim(series), qv::RTrim(folio))
                            .arg(documents.size()),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);

    // The panel text tells whether lines exist, not how the sending ended; it is set in the same
    // way after a stamped, refused or unsent document. One fetched row is enough to know.
    Cursor& count = countCursor();
    count.SetShort(1, branch).SetShort(2, unit).SetText(3, series).SetText(4, folio);
    const bool any = count.FetchFirst() == 0;
    count.SetClosable();
    // Without a main form there is no panel, and the note is skipped.
    if (auto* frame = qv::MainForm::Instance())
        frame->SetPanel(3, any ? QStringLiteral("Enviando información de CFDs ...")
                               : QStringLiteral("NO EXISTEN REGISTRO DE COMPROBANTES FISCALES DIGITALES PARA SER "
                                                "ENVIADOS"));
}

} // namespace PCFDCREACFDZEP_MOD

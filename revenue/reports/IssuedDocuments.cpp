/*
 * Reads the issued documents of a branch, unit and type between two dates, works out their amounts
 * from their lines and passes them one by one to a callback. ReadIssued drives this: it takes the
 * statement for the filters in use, loads the documents into memory, then reads the lines of each,
 * has ComputeDocument total them and settles the concept text. The remaining functions supply
 * report headings and small date and folio conversions, and keep no state between calls.
 */
#include "revenue/reports/IssuedDocuments.h"

#include "revenue/documents/DocumentAmounts.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <vector>

using qv::Currency;
using qv::data::Cursor;

namespace revenue::reports {

namespace {

// ReadIssued reads these columns by position, 1 to 18, and binds the five markers in this order.
// Both dates are included in the range. Further conditions are appended, so the WHERE must stay
// last.
const QString kDocumentColumns = QStringLiteral(
    "SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, fecfact, FolioFiscal, ncliente, nomcliente, "
    "DesctoFact, retban, factreten, cancelcfd, cancelfac, numserx, numfactx FROM ZEP.FACT "
    "WHERE emfc = ? AND scfc = ? AND tipdoc = ? AND fecfact >= ? AND fecfact <= ?");

Cursor& documentCursor(const IssuedCursors& c, const IssuedFilter& f)
{
    // One statement per combination of filters.
    QString sql = kDocumentColumns;
    // The name grows with the SQL, so that two different statements never share one: the base name
    // alone, or with A, C or AC added.
    QString name = c.documents;
    // A negative warehouse means no filter, while 0 is a warehouse value to filter by. For the
    // client it is 0 that means no filter.
    if (f.warehouse >= 0) {
        sql += QStringLiteral(" AND alfc = ?");
        name += QStringLiteral("A");
    }
    if (f.client != 0) {
        sql += QStringLiteral(" AND ncliente = ?");
        name += QStringLiteral("C");
    }
    sql += QStringLiteral(" ORDER BY fecfact, numfact, alfc, numser, tipcte");
    Cursor& cur = Cursor::Declare(qvmdlcon_MOD::ConnDefault, name, c.module, sql);
    cur.SetFetchSize(10);
    return cur;
}

} // namespace

// Either mark is enough to cancel: an X in cancelfac or a 1 in cancelcfd.
bool IssuedDocument::active() const
{
    return cancelfac.trimmed() != QLatin1String("X") && cancelcfd != 1;
}

// A cancelled document counts as replaced when it names a series in seriesX; folioX alone does not
// count.
bool IssuedDocument::replaced() const
{
    return !active() && !seriesX.trimmed().isEmpty();
}

// With seriesX "B " and folioX "120" this gives "CANC. ->B-120".
QString ReplacedConcept(const IssuedDocument& d)
{
    return QStringLiteral("CANC. ->") + d.seriesX.trimmed() + u'-' + d.folioX.trimmed();
}

void ReadIssued(const IssuedCursors& cursors, const IssuedFilter& f,
                const std::function<QString(const IssuedDocument&)>& replacedConcept,
                const std::function<void(IssuedDocument&)>& each)
{
    Cursor& docs = documentCursor(cursors, f);
    // Running marker position, as the optional values shift: the client is marker 7 when a
    // warehouse is given and 6 when not. The binding order must follow the order in which
    // documentCursor appends the conditions.
    int p = 1;
    docs.SetShort(p++, f.branch);
    docs.SetShort(p++, f.unit);
    docs.SetShort(p++, f.docType);
    docs.SetDate(p++, f.from);
    docs.SetDate(p++, f.to);
    if (f.warehouse >= 0)
        docs.SetShort(p++, short(f.warehouse));
    if (f.client != 0)
        docs.SetLong(p++, f.client);

    // The seven conditions repeat the document's full key; with fewer, lines of another document
    // could be mixed in.
    Cursor& lines = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursors.lines, cursors.module,
        QStringLiteral("SELECT consfac, descrip, impnvoiva, IvaIeps, ivalin, TasaIeps, puni, cantidad FROM ZEP.FACT1 "
                       "WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? "
                       "AND tipdoc = ? ORDER BY consfac"));
    lines.SetFetchSize(10);

    // The documents are read first: the lines' statement runs on the same
    // connection for each of them.
    std::vector<IssuedDocument> read;
    for (int st = docs.FetchFirst(); st == 0; st = docs.FetchNext()) {
        IssuedDocument d;
        d.branch = docs.GetShort(1);
        d.unit = docs.GetShort(2);
        d.warehouse = docs.GetShort(3);
        d.series = docs.GetText(4);
        d.folio = docs.GetText(5);
        d.clientType = docs.GetShort(6);
        d.docType = docs.GetShort(7);
        d.date = qvdtfun_mod::IsoToDate(docs.GetDate(8));
        d.fiscalFolio = docs.GetText(9);
        d.client = docs.GetLong(10);
        d.clientName = docs.GetText(11);
        d.discountPercent = docs.GetCurrency(12);
        d.retban = docs.GetShort(13);
        d.factreten = docs.GetShort(14);
        d.cancelcfd = docs.GetShort(15);
        d.cancelfac = docs.GetText(16);
        d.seriesX = docs.GetText(17);
        d.folioX = docs.GetText(18);
        read.push_back(std::move(d));
    }
    docs.SetClosable();

    for (IssuedDocument& d : read) {
        lines.SetShort(1, d.branch)
            .SetShort(2, d.unit)
            .SetShort(3, d.warehouse)
            .SetText(4, d.series)
            .SetText(5, d.folio)
            .SetShort(6, d.clientType)
            .SetShort(7, d.docType);
        // Built per document, since the discount and the retban mark can differ from one to the
        // next.
        const auto options = documents::TaxOptions::ForIssuedReport(d.discountPercent, d.retban == 1);
        std::vector<documents::LineInput> inputs;
        QString lastText;
        for (int st = lines.FetchFirst(); st == 0; st = lines.FetchNext()) {
            // Overwritten on each line, so after the loop it holds the text of the line with the
            // highest consfac, or is empty when there are no lines.
            lastText = lines.GetText(2);
            // Adds the impnvoiva stored in the lines; linesVat, by contrast, comes from
            // ComputeDocument.
            d.newVat += lines.GetCurrency(3);
            inputs.push_back({.quantity = lines.GetCurrency(8),
                              .unitPrice = lines.GetCurrency(7),
                              .vatRate = lines.GetCurrency(5),
                              .iepsRate = lines.GetCurrency(6),
                              .vatOnIeps = lines.GetShort(4) == 1});
        }
        lines.SetClosable();
        const documents::DocumentTotals t = documents::ComputeDocument(inputs, options);
        d.lines = int(inputs.size());
        d.subtotal = t.subtotal;
        d.discount = t.discount;
        d.ieps = t.ieps;
        d.linesVat = t.vat;
        d.retention = t.withheld;
        // A replaced document shows what replaced it instead of its text, using the caller's
        // function if one was given. Just newVat is cleared; subtotal, discount, ieps, linesVat
        // and retention keep the computed amounts.
        if (d.replaced()) {
            d.conceptText = replacedConcept ? replacedConcept(d) : ReplacedConcept(d);
            d.newVat = Currency();
        } else {
            d.conceptText = d.active() ? lastText.trimmed() : lastText;
        }
        // Called once the document is complete, in the order of the statement. The document lives
        // in the local vector, so the callback must copy what it wants to keep after ReadIssued
        // returns.
        each(d);
    }
}

HeadingNames ReadHeadingNames(const QString& cursor, const QString& module, short branch, short unit, int warehouse)
{
    QString sql = QStringLiteral(
        "SELECT T1.cralmace, T2.crnomemp, T1.crnomalm, T3.crnomsuc FROM ((ZEP.CONTROL2 T1 INNER JOIN ZEP.CONTROL T2 "
        "ON T2.crempres = T1.crempres) INNER JOIN ZEP.CONTROL1 T3 ON T3.crempres = T1.crempres AND T3.crsucurs = "
        "T1.crsucurs) WHERE T1.crempres = ? AND T1.crsucurs = ?");
    if (warehouse >= 0)
        sql += QStringLiteral(" AND T1.cralmace = ?");
    sql += QStringLiteral(" ORDER BY T1.crempres, T1.crsucurs, T1.cralmace");
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, module, sql);
    c.SetShort(1, branch).SetShort(2, unit);
    if (warehouse >= 0)
        c.SetShort(3, short(warehouse));
    HeadingNames names;
    // Without a warehouse the loop runs to the end and the last row, that with the highest
    // cralmace, gives the names. With one, the first row decides. No row leaves the names as
    // constructed.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        names.company = c.GetText(2);
        // Warehouse number 0 stands for the branch office itself here: it takes crnomsuc in place
        // of crnomalm.
        names.place = c.GetShort(1) != 0 ? c.GetText(3) : c.GetText(4);
        if (warehouse >= 0)
            break;
    }
    c.SetClosable();
    return names;
}

QString TypeTitle(short docType)
{
    switch (docType) {
    case 1: return QStringLiteral("FACTURAS EMITIDAS");
    case 2: return QStringLiteral("RECIBOS EMITIDOS");
    case 3: return QStringLiteral("NOTAS DE CRÉDITO EMITIDAS");
    case 4: return QStringLiteral("NOTAS DE CARGO EMITIDAS");
    default: return QString();
    }
}

QString MonthName(const qv::Date& date)
{
    return qv_stdfu_mod::DateName(2, date, QStringLiteral("SPA"));
}

QString PeriodText(const qv::Date& from, const qv::Date& to)
{
    // An empty date leaves its day out instead of printing a number. The year does not appear in
    // the text.
    const auto day = [](const qv::Date& d) { return d.isEmptyDay() ? QString() : QString::number(d.day()); };
    return QStringLiteral("Del ") + day(from) + QStringLiteral(" de ") + MonthName(from) + QStringLiteral(" al ") +
           day(to) + QStringLiteral(" de ") + MonthName(to);
}

// Takes the leading digits and stops at the first other character: "00045" gives 45, "123A" gives
// 123, "A12" gives 0.
long long FolioNumber(const QString& folio)
{
    long long value = 0;
    for (const QChar c : folio.trimmed()) {
        // Stops once the value has twelve digits, well before a long long could overflow.
        if (!c.isDigit() || value > 99999999999LL)
            break;
        value = value * 10 + c.digitValue();
    }
    return value;
}

qv::Date MonthEnd(int year, int month)
{
    // The day before the first of the next month, which takes care of leap years: for 2024 and 2
    // it is 1 March less a day, 29 February. December is handled apart because month + 1 would be
    // 13.
    return month >= 12 ? qv::Date::fromYmd(year, 12, 31) : qv::Date::fromYmd(year, month + 1, 1).addDays(-1);
}

} // namespace revenue::reports

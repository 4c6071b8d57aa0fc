#include "revenue/receivables/AgeingDocuments.h"

#include "revenue/documents/DocumentAmounts.h"
#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QHash>

namespace revenue::receivables {

using qv::Currency;
using qv::data::Cursor;
namespace docs = revenue::documents;

namespace {

// The selection shared by the documents and the lines statements (alias f).
const char* const Selection =
    "f.emfc = ? AND f.scfc = ? AND UPPER(RTRIM(LTRIM(f.rfcfact))) = UPPER(RTRIM(LTRIM(?))) "
    "AND f.tipdoc IN (1, 3, 4) AND f.fecfact >= ? AND f.fecfact <= ? "
    "AND LENGTH(RTRIM(LTRIM(f.FolioFiscal))) > 30 AND f.cancelfac <> 'X' AND f.f_CveMetodoPago <> 'PUE'";

QString DocumentsSql()
{
    return QStringLiteral("SELECT /*+ FIRST_ROWS(18) */ f.emfc, f.scfc, f.alfc, f.numser, f.numfact, f.tipcte, "
                          "f.tipdoc, f.fecfact, f.FolioFiscal, f.ncliente, f.nomcliente, f.f_CveFormaPago, "
                          "f.f_CveMetodoPago, f.retban, f.factreten, f.DesctoFact, f.FactSaldoAct "
                          "FROM ZEP.FACT f WHERE ") +
           QString::fromLatin1(Selection) + QStringLiteral(" ORDER BY f.emfc, f.scfc, f.fecfact, f.numfact, f.numser");
}

// Every line of the selected documents in one statement (no statement per document).
QString LinesSql()
{
    return QStringLiteral("SELECT l.alfc, l.numser, l.numfact, l.tipcte, l.tipdoc, l.cantidad, l.puni, l.ivalin, "
                          "l.TasaIeps, l.IvaIeps FROM ZEP.FACT f JOIN ZEP.FACT1 l ON l.emfc = f.emfc "
                          "AND l.scfc = f.scfc AND l.alfc = f.alfc AND l.numser = f.numser AND l.numfact = f.numfact "
                          "AND l.tipcte = f.tipcte AND l.tipdoc = f.tipdoc WHERE ") +
           QString::fromLatin1(Selection) +
           QStringLiteral(" ORDER BY l.alfc, l.numser, l.numfact, l.tipcte, l.tipdoc, l.consfac");
}

QString Key(short alfc, const QString& numser, const QString& numfact, short tipcte, short tipdoc)
{
    return QStringLiteral("%1|%2|%3|%4|%5").arg(alfc).arg(qv::RTrim(numser), qv::RTrim(numfact)).arg(tipcte).arg(tipdoc);
}

void Bind(Cursor& c, const AgeingQuery& q)
{
    c.SetShort(1, q.branch).SetShort(2, q.unit);
    c.SetText(3, q.rfc.trimmed().left(13));   // the blanks around it are not part of the RFC
    c.SetDate(4, q.first.datePart()).SetDate(5, q.last.datePart());
}

} // namespace

AgeingStatements AgeingStatements::CutOffPanel()
{
    return {QStringLiteral("WCONSULTA_CXC1"), QStringLiteral("W07442"), QStringLiteral("W07443")};
}
AgeingStatements AgeingStatements::RangePanel()
{
    return {QStringLiteral("WCONSULTA_CXC3"), QStringLiteral("W07552"), QStringLiteral("W07553")};
}
AgeingStatements AgeingStatements::CutOffReport()
{
    return {QStringLiteral("RSALDOVENCIDOCTE1"), QStringLiteral("R10124"), QStringLiteral("R10127")};
}
AgeingStatements AgeingStatements::RangeReport()
{
    return {QStringLiteral("RSALDOVENCIDOCTE3"), QStringLiteral("R10164"), QStringLiteral("R10167")};
}

Currency AgeingDocument::retentionShown() const { return retban == 1 ? retention : Currency(); }

std::vector<AgeingDocument> LoadAgeingDocuments(const AgeingQuery& query, const AgeingStatements& names)
{
    std::vector<AgeingDocument> out;
    if (qv::RTrim(query.rfc).trimmed().isEmpty())
        return out;   // an empty RFC matches no document
    qvcsgral_MOD::ConnectOnce();

    QHash<QString, std::vector<docs::LineInput>> lines;
    Cursor& l = Cursor::Declare(qvmdlcon_MOD::ConnDefault, names.lines, names.object, LinesSql());
    l.SetFetchSize(100);
    Bind(l, query);
    for (int st = l.FetchFirst(); st == 0; st = l.FetchNext()) {
        docs::LineInput in;
        in.quantity = l.GetCurrency(6);
        in.unitPrice = l.GetCurrency(7);
        in.vatRate = l.GetCurrency(8);
        in.iepsRate = l.GetCurrency(9);
        in.vatOnIeps = l.GetShort(10) == 1;
        lines[Key(l.GetShort(1), l.GetText(2), l.GetText(3), l.GetShort(4), l.GetShort(5))].push_back(in);
    }
    l.SetClosable();

    Cursor& d = Cursor::Declare(qvmdlcon_MOD::ConnDefault, names.documents, names.object, DocumentsSql());
    d.SetFetchSize(18);
    Bind(d, query);
    for (int st = d.FetchFirst(); st == 0; st = d.FetchNext()) {
        AgeingDocument a;
        a.emfc = d.GetShort(1);
        a.scfc = d.GetShort(2);
        a.alfc = d.GetShort(3);
        a.numser = d.GetText(4);
        a.numfact = d.GetText(5);
        a.tipcte = d.GetShort(6);
        a.tipdoc = d.GetShort(7);
        a.fecfact = qvdtfun_mod::IsoToDate(d.GetDate(8).left(10));
        a.folioFiscal = d.GetText(9);
        a.ncliente = d.GetLong(10);
        a.nomcliente = d.GetText(11);
        a.formaPago = d.GetShort(12);
        a.metodoPago = d.GetText(13);
        a.retban = d.GetShort(14);
        a.factreten = d.GetShort(15);
        const Currency discountPercent = d.GetCurrency(16);
        a.collected = d.GetCurrency(17);

        const auto options = docs::TaxOptions::ForReceivables(discountPercent, a.retban == 1, a.factreten == 1);
        const docs::DocumentTotals t =
            docs::ComputeDocument(lines.value(Key(a.alfc, a.numser, a.numfact, a.tipcte, a.tipdoc)), options);
        a.subtotal = t.subtotal;
        a.discount = t.discount;
        a.ieps = t.ieps;
        a.vat = t.vat;
        a.retention = t.withheld;
        a.total = t.total;
        a.outstanding = a.total - a.collected;
        if (a.outstanding.sign() > 0)
            out.push_back(std::move(a));
    }
    d.SetClosable();
    return out;
}

int AgeingColumn(int days)
{
    // A document of the day is due within the first 30 days (not left out of
    // every column); only a later-dated one goes in none.
    if (days < 0)
        return 0;
    if (days >= 365)
        return 13;
    if (days >= 331)
        return 12;
    return (days - 1) / 30 + 1;
}

qv::Date ServerToday()
{
    qvcsgral_MOD::ConnectOnce();
    const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    const qv::Date d = qvdtfun_mod::IsoToDate(now.left(10));
    return d.isEmpty() ? qv::Date::Today() : d;
}

} // namespace revenue::receivables

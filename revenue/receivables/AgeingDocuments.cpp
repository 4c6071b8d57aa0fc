#include "revenue/receivables/AgeingDocuments.h"

#include "revenue/documents/DocumentAmounts.h"
#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <vector>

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

// The documents with their lines, one row per line (a document without lines
// on a row of its own), in the list's order; a document's lines follow each
// other, in their own order. One statement, no second reading of the
// selection; the index FACT_RFC_UPPER gives the rows in this order.
// Only the documents whose stored receivables total leaves a balance.
const char* const WithBalance = " AND COALESCE(f.TotalCxc, 0) - COALESCE(f.FactSaldoAct, 0) > 0";

QString DocumentsSql(bool withBalance = false)
{
    return QStringLiteral("SELECT f.emfc, f.scfc, f.alfc, f.numser, f.numfact, f.tipcte, f.tipdoc, f.fecfact, "
                          "f.FolioFiscal, f.ncliente, f.nomcliente, f.f_CveFormaPago, f.f_CveMetodoPago, f.retban, "
                          "f.factreten, f.DesctoFact, f.FactSaldoAct, l.consfac, l.cantidad, l.puni, l.ivalin, "
                          "l.TasaIeps, l.IvaIeps FROM ZEP.FACT f LEFT JOIN ZEP.FACT1 l ON l.emfc = f.emfc "
                          "AND l.scfc = f.scfc AND l.alfc = f.alfc AND l.numser = f.numser AND l.numfact = f.numfact "
                          "AND l.tipcte = f.tipcte AND l.tipdoc = f.tipdoc WHERE ") +
           QString::fromLatin1(Selection) + (withBalance ? QString::fromLatin1(WithBalance) : QString()) +
           QStringLiteral(" ORDER BY f.emfc, f.scfc, f.fecfact, f.numfact, f.numser, f.alfc, f.tipcte, f.tipdoc, "
                          "l.consfac");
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
    return {QStringLiteral("WCONSULTA_CXC1"), QStringLiteral("W07442"), QStringLiteral("W07443"),
            QStringLiteral("W07444")};
}
AgeingStatements AgeingStatements::RangePanel()
{
    return {QStringLiteral("WCONSULTA_CXC3"), QStringLiteral("W07552"), QStringLiteral("W07553"),
            QStringLiteral("W07554")};
}
AgeingStatements AgeingStatements::CutOffReport()
{
    return {QStringLiteral("RSALDOVENCIDOCTE1"), QStringLiteral("R10124")};
}
AgeingStatements AgeingStatements::RangeReport()
{
    return {QStringLiteral("RSALDOVENCIDOCTE3"), QStringLiteral("R10164")};
}

Currency AgeingDocument::retentionShown() const { return retban == 1 ? retention : Currency(); }

namespace {

// The document the cursor is on, with its lines and its amounts worked out;
// the cursor is left on the next document's first row (onRow false after the
// last row).
AgeingDocument ReadDocument(Cursor& d, bool& onRow)
{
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
    std::vector<docs::LineInput> lines;
    do {
        if (!d.IsNull(18)) {   // a document without lines has none
            docs::LineInput in;
            in.quantity = d.GetCurrency(19);
            in.unitPrice = d.GetCurrency(20);
            in.vatRate = d.GetCurrency(21);
            in.iepsRate = d.GetCurrency(22);
            in.vatOnIeps = d.GetShort(23) == 1;
            lines.push_back(in);
        }
        onRow = d.FetchNext() == 0;
    } while (onRow && d.GetShort(1) == a.emfc && d.GetShort(2) == a.scfc && d.GetShort(3) == a.alfc
             && d.GetShort(6) == a.tipcte && d.GetShort(7) == a.tipdoc && d.GetText(4) == a.numser
             && d.GetText(5) == a.numfact);
    const auto options = docs::TaxOptions::ForReceivables(discountPercent, a.retban == 1, a.factreten == 1);
    const docs::DocumentTotals t = docs::ComputeDocument(lines, options);
    a.subtotal = t.subtotal;
    a.discount = t.discount;
    a.ieps = t.ieps;
    a.vat = t.vat;
    a.retention = t.withheld;
    a.total = t.total;
    a.outstanding = a.total - a.collected;
    return a;
}

} // namespace

std::vector<AgeingDocument> LoadAgeingDocuments(const AgeingQuery& query, const AgeingStatements& names)
{
    std::vector<AgeingDocument> out;
    if (qv::RTrim(query.rfc).trimmed().isEmpty())
        return out;   // an empty RFC matches no document
    qvcsgral_MOD::ConnectOnce();

    Cursor& d = Cursor::Declare(qvmdlcon_MOD::ConnDefault, names.documents, names.object, DocumentsSql());
    // The whole selection is read (the boxes total it): one result, no paging cursor.
    Bind(d, query);
    bool onRow = d.FetchFirst() == 0;
    while (onRow) {
        AgeingDocument a = ReadDocument(d, onRow);
        if (a.outstanding.sign() > 0)
            out.push_back(std::move(a));
    }
    d.SetClosable();
    return out;
}

namespace {

// The statements of a panel's pages and of its boxes, bound to the query.
Cursor& pagesOf(const AgeingQuery& query, const AgeingStatements& names)
{
    Cursor& d = Cursor::Declare(qvmdlcon_MOD::ConnDefault, names.pages, names.object, DocumentsSql(true));
    // a grid's page of documents of two or three lines each in one go: the
    // sums sent after it are not waited for while the page is filled
    d.SetFetchSize(250);
    Bind(d, query);
    return d;
}

Cursor& balancesOf(const AgeingQuery& query, const AgeingStatements& names)
{
    Cursor& b = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, names.balances, names.object,
        QStringLiteral("SELECT SUM(CASE WHEN f.tipdoc = 3 THEN 0 ELSE COALESCE(f.TotalCxc, 0) - "
                       "COALESCE(f.FactSaldoAct, 0) END), SUM(CASE WHEN f.tipdoc = 3 THEN COALESCE(f.TotalCxc, 0) - "
                       "COALESCE(f.FactSaldoAct, 0) ELSE 0 END) FROM ZEP.FACT f WHERE ") +
            QString::fromLatin1(Selection) + QString::fromLatin1(WithBalance));
    Bind(b, query);
    return b;
}

} // namespace

AgeingPages::AgeingPages(const AgeingQuery& query, const AgeingStatements& names)
{
    if (qv::RTrim(query.rfc).trimmed().isEmpty())
        return;   // an empty RFC matches no document
    qvcsgral_MOD::ConnectOnce();
    Cursor& d = pagesOf(query, names);
    cursor_ = &d;
    if (d.FetchFirst() != 0)
        close();
}

AgeingPages::~AgeingPages() { close(); }

void AgeingPages::close()
{
    if (cursor_ && qvcsgral_MOD::Connected)
        cursor_->SetClosable();
    cursor_ = nullptr;
}

std::vector<AgeingDocument> AgeingPages::Next(int count)
{
    std::vector<AgeingDocument> out;
    bool onRow = cursor_ != nullptr;
    while (onRow && int(out.size()) < count) {
        AgeingDocument a = ReadDocument(*cursor_, onRow);
        // The stored total says the same as the lines; a document whose lines
        // were written past the triggers is not listed with a wrong balance.
        if (a.outstanding.sign() > 0)
            out.push_back(std::move(a));
    }
    if (!onRow)
        close();
    return out;
}

AgeingBalancesAhead::AgeingBalancesAhead(const AgeingQuery& query, const AgeingStatements& names)
{
    if (qv::RTrim(query.rfc).trimmed().isEmpty())
        return;
    qvcsgral_MOD::ConnectOnce();
    cursor_ = &balancesOf(query, names);
    cursor_->Send();
}

AgeingBalancesAhead::~AgeingBalancesAhead()
{
    // sums not taken are dropped with the statement
    if (cursor_ && qvcsgral_MOD::Connected)
        cursor_->SetClosable();
}

AgeingBalances AgeingBalancesAhead::Take()
{
    AgeingBalances out;
    if (!cursor_)
        return out;
    if (cursor_->TakeFirst() == 0) {
        out.charges = cursor_->GetCurrency(1);
        out.credits = cursor_->GetCurrency(2);
    }
    cursor_->SetClosable();
    cursor_ = nullptr;
    return out;
}

void PlanAgeingAhead(const AgeingQuery& query, const AgeingStatements& names)
{
    if (qv::RTrim(query.rfc).trimmed().isEmpty())
        return;
    qvcsgral_MOD::ConnectOnce();
    balancesOf(query, names).PlanAhead();
    pagesOf(query, names).PlanAhead();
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

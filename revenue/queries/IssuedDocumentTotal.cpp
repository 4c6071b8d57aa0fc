/*
 * Totals issued documents in two ways: one document through StoredDocumentTotal, or a filtered
 * list through a single joined statement. For a list, Open fetches the first row, and each Next
 * starts on a row already fetched, gathers lines while the key stays the same and leaves the
 * following document's first row in the cursor. That look-ahead works only because the statement
 * sorts by document key. CursorName, Statement and Open test the same filters and must change
 * together.
 */
#include "revenue/queries/IssuedDocumentTotal.h"

#include "revenue/documents/DocumentAmounts.h"
#include "revenue/documents/StoredDocumentTotal.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QStringList>

#include <utility>

namespace revenue::queries {

qv::Currency IssuedDocumentTotal(const QString& cursorName, const QString& objectName, const DocumentKey& key,
                                 const DocumentTerms& terms)
{
    using namespace revenue::documents;
    // The terms go by position, and retban and factreten are both short: swapped, they would still
    // compile and withhold the wrong tax.
    return StoredDocumentTotal(StoredDocument::Issued, cursorName, objectName,
                               {key.emfc, key.scfc, key.alfc, key.numser, key.numfact, key.tipcte, key.tipdoc},
                               {terms.discountPercent, terms.retban, terms.factreten});
}

// ------------------------------------------------------------------ the query

namespace {

using qv::data::Cursor;

// Columns of every form of the statement, in this order.
enum Column {
    // Numbered from 1, as the cursor counts its columns. A column added to kColumns needs its
    // entry at the same place here, or every later read shifts: cFactreten is 15 because
    // T2.factreten is the fifteenth name.
    cEmfc = 1, cScfc, cAlfc, cNumser, cNumfact, cTipcte, cTipdoc, cConsfac, cPpartida, cIvaIeps, cIvalin, cTasaIeps,
    cPuni, cCantidad, cFactreten, cRetban, cDescto, cRfc, cCliente, cFecha, cNombre
};

const QString kColumns = QStringLiteral(
    "T1.emfc, T1.scfc, T1.alfc, T1.numser, T1.numfact, T1.tipcte, T1.tipdoc, T1.consfac, T1.ppartida, T1.IvaIeps, "
    "T1.ivalin, T1.TasaIeps, T1.puni, T1.cantidad, T2.factreten, T2.retban, T2.DesctoFact, T2.rfcfact, T2.ncliente, "
    "T2.fecfact, T2.nomcliente");

// "A.emfc = B.emfc AND ..." over the seven key columns.
QString SameDocument(const QString& a, const QString& b)
{
    QStringList parts;
    for (const char* c : {"emfc", "scfc", "alfc", "numser", "numfact", "tipcte", "tipdoc"})
        parts << QStringLiteral("%1.%3 = %2.%3").arg(a, b, QLatin1String(c));
    return parts.join(QStringLiteral(" AND "));
}

QString KeyOrder(const QString& a)
{
    return QStringLiteral("%1.emfc, %1.scfc, %1.alfc, %1.numser, %1.numfact, %1.tipcte, %1.tipdoc").arg(a);
}

// The budget item alone (within a unit): the lines of the item, read through
// their index in key order, lead to their documents; only the first line of
// the item in each document does, so that each document comes once.
bool ItemLeads(const DocumentQueryFilters& f)
{
    // Statement and Open both ask this, so the text and the bound values take the same form. Such
    // a query has the suffix "UP", which no other combination gets.
    return f.budgetItem != 0 && !f.everyUnit && f.date.isEmpty() && f.client == 0 && f.rfc.isEmpty() && f.total.isZero();
}

DocumentKey ReadKey(const Cursor& c)
{
    DocumentKey k;
    k.emfc = c.GetShort(cEmfc);
    k.scfc = c.GetShort(cScfc);
    k.alfc = c.GetShort(cAlfc);
    k.numser = c.GetText(cNumser);
    k.numfact = c.GetText(cNumfact);
    k.tipcte = c.GetShort(cTipcte);
    k.tipdoc = c.GetShort(cTipdoc);
    return k;
}

bool SameKey(const Cursor& c, const DocumentKey& k)
{
    return c.GetShort(cEmfc) == k.emfc && c.GetShort(cScfc) == k.scfc && c.GetShort(cAlfc) == k.alfc
           && c.GetShort(cTipcte) == k.tipcte && c.GetShort(cTipdoc) == k.tipdoc && c.GetText(cNumfact) == k.numfact
           && c.GetText(cNumser) == k.numser;
}

} // namespace

// Only the presence of a filter counts, not its value, since values are bound: base W04272 with a
// unit and client 500 gives W04272UC, and so does client 501.
QString DocumentQuery::CursorName(const QString& cursorBase, const DocumentQueryFilters& f)
{
    QString name = cursorBase;
    if (!f.everyUnit)
        name += u'U';
    if (!f.date.isEmpty())
        name += u'F';
    if (f.client != 0)
        name += u'C';
    if (!f.rfc.isEmpty())
        name += u'R';
    if (f.budgetItem != 0)
        name += u'P';
    if (!f.total.isZero())
        name += u'T';
    return name;
}

QString DocumentQuery::Statement(const DocumentQueryFilters& f)
{
    // The key keeps a document's rows together, as Next requires; consfac then puts its lines in
    // order.
    const QString order = QStringLiteral(" ORDER BY %1, T1.consfac");
    if (ItemLeads(f))
        return QStringLiteral("SELECT ") + kColumns
               + QStringLiteral(" FROM ZEP.FACT1 P CROSS JOIN ZEP.FACT T2 CROSS JOIN ZEP.FACT1 T1 "
                                "WHERE P.emfc = ? AND P.scfc = ? AND P.ppartida = ? "
                                "AND P.consfac = (SELECT MIN(Q.consfac) FROM ZEP.FACT1 Q WHERE ")
               + SameDocument(QStringLiteral("Q"), QStringLiteral("P"))
               + QStringLiteral(" AND Q.ppartida = P.ppartida) AND ")
               + SameDocument(QStringLiteral("T2"), QStringLiteral("P")) + QStringLiteral(" AND ")
               + SameDocument(QStringLiteral("T1"), QStringLiteral("T2")) + order.arg(KeyOrder(QStringLiteral("P")));
    // The inner join leaves out a document that has no lines.
    QString sql = QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM ZEP.FACT T2 INNER JOIN ZEP.FACT1 T1 ON ")
                  + SameDocument(QStringLiteral("T1"), QStringLiteral("T2")) + QStringLiteral(" WHERE T2.emfc = ?");
    if (!f.everyUnit)
        sql += QStringLiteral(" AND T2.scfc = ?");
    if (!f.date.isEmpty())
        sql += QStringLiteral(" AND T2.fecfact = ?");
    if (f.client != 0)
        sql += QStringLiteral(" AND T2.ncliente = ?");
    if (!f.rfc.isEmpty())
        sql += QStringLiteral(" AND T2.rfcfact = ?");
    // A condition on the document, not on T1: its other lines still come, and the total needs
    // them.
    if (f.budgetItem != 0)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM ZEP.FACT1 P WHERE ")
               + SameDocument(QStringLiteral("P"), QStringLiteral("T2")) + QStringLiteral(" AND P.ppartida = ?)");
    if (!f.total.isZero())
        sql += QStringLiteral(" AND (T2.TotalDocto = ? OR T2.TotalDocto IS NULL)");
    return sql + order.arg(KeyOrder(QStringLiteral("T2")));
}

DocumentQuery::DocumentQuery(QString cursorBase, QString objectName, int fetchSize)
    : base_(std::move(cursorBase)), object_(std::move(objectName)), fetchSize_(fetchSize) {}

DocumentQuery::~DocumentQuery() = default;

bool DocumentQuery::Open(const DocumentQueryFilters& f)
{
    Close();
    budgetItem_ = f.budgetItem;
    documentsRead_ = 0;
    qvcsgral_MOD::ConnectOnce();
    cursor_ = &Cursor::Declare(qvmdlcon_MOD::ConnDefault, CursorName(base_, f), object_, Statement(f));
    Cursor& c = *cursor_;
    c.SetFetchSize(fetchSize_);
    // Values are bound in the order of the question marks in Statement. With unit, client and
    // total given, branch is 1, unit 2, client 3 and total 4.
    int pos = 0;
    c.SetShort(++pos, f.branch);
    if (!f.everyUnit)
        c.SetShort(++pos, f.unit);
    if (ItemLeads(f)) {
        c.SetLong(++pos, f.budgetItem);
    } else {
        if (!f.date.isEmpty())
            c.SetDate(++pos, f.date);
        if (f.client != 0)
            c.SetLong(++pos, f.client);
        if (!f.rfc.isEmpty())
            c.SetText(++pos, f.rfc);
        if (f.budgetItem != 0)
            c.SetLong(++pos, f.budgetItem);
        if (!f.total.isZero())
            c.SetCurrency(++pos, f.total);
    }
    // Any status but 0 counts as no row.
    onRow_ = c.FetchFirst() == 0;
    if (!onRow_)
        Close();
    return onRow_;
}

bool DocumentQuery::Next(QueriedDocument& d)
{
    if (!onRow_ || !cursor_)
        return false;
    // Counts documents, not rows: with a fetch size of 100 the change comes at the 1000th
    // document, once per opening. fetchSize_ keeps its value, so the next Open starts with small
    // batches again.
    if (++documentsRead_ == 10 * fetchSize_ && fetchSize_ < LongFetchSize)
        cursor_->SetFetchSize(LongFetchSize);
    const Cursor& c = *cursor_;
    // Key and header values are taken before the loop, which leaves the cursor on another
    // document's row or on none.
    d.key = ReadKey(c);
    d.terms.factreten = c.GetShort(cFactreten);
    d.terms.retban = c.GetShort(cRetban);
    d.terms.discountPercent = c.GetCurrency(cDescto);
    d.rfc = c.GetText(cRfc);
    d.client = c.GetLong(cCliente);
    d.date = c.GetDate(cFecha);
    d.name = c.GetText(cNombre);
    // Callers pass the same object again, so the previous document's lines must go.
    d.lines.clear();
    std::vector<revenue::documents::LineInput> inputs;
    do {
        d.lines.push_back({c.GetShort(cConsfac), c.GetLong(cPpartida)});
        revenue::documents::LineInput in;
        in.vatOnIeps = c.GetShort(cIvaIeps) == 1;
        in.vatRate = c.GetCurrency(cIvalin);
        in.iepsRate = c.GetCurrency(cTasaIeps);
        in.unitPrice = c.GetCurrency(cPuni);
        in.quantity = c.GetCurrency(cCantidad);
        inputs.push_back(in);
        onRow_ = cursor_->FetchNext() == 0;
    } while (onRow_ && SameKey(c, d.key));
    d.total = revenue::documents::StoredLinesTotal(revenue::documents::StoredDocument::Issued, inputs,
                                                   {d.terms.discountPercent, d.terms.retban, d.terms.factreten});
    // The last document is still returned with true; the next call gives false.
    if (!onRow_)
        Close();
    return true;
}

void DocumentQuery::Close()
{
    // The cursor comes by reference from Declare and is not owned: it is released, never deleted.
    // A repeated call does nothing.
    if (cursor_ && qvcsgral_MOD::Connected)
        cursor_->SetClosable();
    cursor_ = nullptr;
    onRow_ = false;
}

bool DocumentQuery::Listed(const QueriedDocument::Line& line) const
{
    // budgetItem_ outlives Close, so this still answers for the last document, whose Next has
    // already closed the cursor.
    return budgetItem_ == 0 || line.budgetItem == budgetItem_;
}

} // namespace revenue::queries

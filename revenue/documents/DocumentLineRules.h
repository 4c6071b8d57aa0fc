#pragma once
// The steps every fiscal-document screen with lines (a draft, a receipt, a
// document pending stamping) takes the same way on the columns its tables
// name (LineColumnNames): the document number from the caller's text, the
// document read by its key, the line's amounts computed into its columns, a
// refused line check that puts the user back on its cell, the budget item
// looked up, the catalog keys asked for when left blank, the IEPS rate among
// those offered, the document totals from the lines' running totals, and the
// checks before a line is written. A screen calls them from its hooks
// (DocumentScreenHooks) and keeps what differs:
//
//   const LineAmounts a = ComputeLineColumns(*this, kIssuedLineNames, options());
//   if (FindBudgetItem(*this, kIssuedLineNames, docYear_, amount) == 0)
//       return LineFail(*this, 5, u"La Partida no Existe!"_s);

#include "common/amount/PMONTO1_MOD.h"
#include "revenue/documents/ChargedRates.h"
#include "revenue/documents/DocumentAmounts.h"
#include "revenue/documents/DocumentKey.h"
#include "revenue/documents/DocumentLines.h"
#include "revenue/lookups/PBUSCAPARTIDA_MOD.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/TransactionScreen.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace revenue::documents {

inline qv::Currency LineMoney(const qv::screens::TransactionScreen& s, int level, const QString& column)
{
    return s.Attr(level, column).value<qv::Currency>();
}

// The key of the issued document on the header (ZEP.FACT's columns).
inline DocumentKey HeaderDocumentKey(const qv::screens::TransactionScreen& s)
{
    const auto number = [&s](const char* column) { return short(s.Attr(1, QString::fromLatin1(column)).toInt()); };
    return {.emfc = number("emfc"), .scfc = number("scfc"), .alfc = number("alfc"),
            .numser = s.Attr(1, QStringLiteral("numser")).toString(),
            .numfact = s.Attr(1, QStringLiteral("numfact")).toString(), .tipcte = number("tipcte"),
            .tipdoc = number("tipdoc")};
}

// The document number from the caller's text: eight characters padded with
// zeros on the left; an empty text or one longer than eight gives none.
[[nodiscard]] inline bool DocumentNumberFromText(const QString& text, QString& number)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 8)
        return false;
    number = t.rightJustified(8, QLatin1Char('0'));
    return true;
}

// The year of the header's date column, 0 without a date.
[[nodiscard]] inline int DocumentYear(const qv::screens::TransactionScreen& s, const QString& dateColumn)
{
    const qv::Date d = s.Attr(1, dateColumn).value<qv::Date>();
    return d.isEmpty() ? 0 : d.year();
}

// After the key read: a document not found closes the screen, except for a
// new one.
[[nodiscard]] inline bool DocumentFound(qv::screens::TransactionScreen& s, bool found)
{
    if (!found && s.Mode() != QStringLiteral("INS")) {
        s.RequestClose();
        qv::ShowMessage(QStringLiteral("No se encontró el registro"));
        return false;
    }
    return true;
}

// The cancellation reason the document carries is one of the catalog's.
[[nodiscard]] inline bool CancelReasonKnown(qv::screens::TransactionScreen& s, const QString& cursor)
{
    auto& c = s.ScreenCursor(cursor, QStringLiteral("SELECT cvemovcan FROM ZEP.MOTCAN WHERE cvemovcan = ?"));
    c.SetShort(1, short(s.Attr(1, QStringLiteral("cvemovcan")).toInt()));
    const int st = c.FetchFirst();
    c.SetClosable();
    if (st != 0) {
        qv::ShowMessage(QStringLiteral("No existe 'Catálogo de Motivos de cancelación de Documentos Fiscales'."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    return true;
}

// The amounts of the current line from its quantity, price and rates under
// the document's options, written to the line's amount columns (the
// withholding only where the line keeps one).
inline LineAmounts ComputeLineColumns(qv::screens::TransactionScreen& s, const LineColumnNames& n,
                                      const TaxOptions& options, bool withheld = true)
{
    const LineAmounts a =
        ComputeLine({LineMoney(s, 2, n.quantity), LineMoney(s, 2, n.unitPrice), LineMoney(s, 2, n.vatRate),
                     LineMoney(s, 2, n.iepsRate), s.Attr(2, n.vatOnIeps).toInt() == 1},
                    options);
    s.SetAttr(2, n.amount, QVariant::fromValue(a.amount));
    s.SetAttr(2, n.discount, QVariant::fromValue(a.discount));
    s.SetAttr(2, n.ieps, QVariant::fromValue(a.ieps));
    s.SetAttr(2, n.vat, QVariant::fromValue(a.vat));
    s.SetAttr(2, n.lineTotal, QVariant::fromValue(a.lineTotal));
    if (withheld)
        s.SetAttr(2, n.withheld, QVariant::fromValue(a.withheld));
    return a;
}

// A refused line check: the message, and the user back on the field's cell.
[[nodiscard]] inline bool LineFail(qv::screens::TransactionScreen& s, int field, const QString& message)
{
    qv::ShowMessage(message, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    for (const qv::screens::GridColumnDecl& g : s.decl().level(2).gridColumns)
        if (g.field == field) {
            s.GridBackTo(2, g.column);
            break;
        }
    return false;
}

// The line's budget item of the document's year and type, checked with the
// amount given; the answer is kept in the line (1 found).
[[nodiscard]] inline short FindBudgetItem(qv::screens::TransactionScreen& s, const LineColumnNames& n, int year,
                            const qv::Currency& amount)
{
    short found = 0;
    PBUSCAPARTIDA_MOD::Execute(short(year), short(s.Attr(1, n.docType).toInt()), s.Attr(2, n.budgetItem).toInt(),
                               amount, found);
    s.SetAttr(2, n.budgetFound, int(found));
    return found;
}

// A line's text left blank takes what the user is asked; false when it is
// still blank.
[[nodiscard]] inline bool LineTextGiven(qv::screens::TransactionScreen& s, const QString& column,
                          const std::function<QString()>& ask)
{
    if (qv::RTrim(s.Attr(2, column).toString()).trimmed().isEmpty())
        s.SetAttr(2, column, ask());
    return !s.Attr(2, column).toString().trimmed().isEmpty();
}

// The line's IEPS rate is one of the list's choices.
[[nodiscard]] inline bool IepsRateOffered(const qv::screens::TransactionScreen& s, const LineColumnNames& n)
{
    const qv::Currency rate = LineMoney(s, 2, n.iepsRate);
    for (const auto& e : s.ListEntries(QStringLiteral("ieps")))
        if (e.first.value<qv::Currency>() == rate)
            return true;
    return false;
}

// The check of the line's IEPS rate (line field `field`): the line's amounts
// are formed and the totals shown first, so that a refused rate leaves them
// computed; a rate outside those offered is refused on its cell.
[[nodiscard]] inline bool IepsRateChecked(qv::screens::TransactionScreen& s, const LineColumnNames& n, int field,
                            const QString& message, const std::function<void()>& showTotals)
{
    s.RecomputeRow(2);
    showTotals();
    return IepsRateOffered(s, n) || LineFail(s, field, message);
}

// The lines' running totals: subtotal, discount, VAT and IEPS.
inline DocumentTotals RunningTotals(const qv::screens::TransactionScreen& s)
{
    DocumentTotals t;
    t.subtotal = s.Total(2, QStringLiteral("subtotal")).value<qv::Currency>();
    t.discount = s.Total(2, QStringLiteral("discount")).value<qv::Currency>();
    t.vat = s.Total(2, QStringLiteral("vat")).value<qv::Currency>();
    t.ieps = s.Total(2, QStringLiteral("ieps")).value<qv::Currency>();
    return t;
}

// The running totals with the withholding the lines carry, and the total.
inline DocumentTotals RunningTotalsWithheld(const qv::screens::TransactionScreen& s)
{
    DocumentTotals t = RunningTotals(s);
    t.withheld = s.Total(2, QStringLiteral("withheld")).value<qv::Currency>();
    t.total = t.subtotal - t.discount + t.vat + t.ieps - t.withheld;
    t.roundedTotal = qv_stdfu_mod::Round(t.total, 2);
    return t;
}

// The amount in words of the rounded total, kept with the running totals.
inline void FormAmountInWords(qv::screens::TransactionScreen& s, const DocumentTotals& t)
{
    QString words;
    PMONTO1_MOD::Execute(t.roundedTotal, words);
    s.SetTotal(2, QStringLiteral("words"), words);
}

// A line is written only with rates the CFDI charges (ChargedRates).
[[nodiscard]] inline bool LineRatesCharged(const qv::screens::TransactionScreen& s, const LineColumnNames& n)
{
    const QString rate =
        UnchargedRateText(LineMoney(s, 2, n.vatRate), LineMoney(s, 2, n.iepsRate), s.Attr(2, n.consecutive).toInt());
    if (!rate.isEmpty()) {
        qv::ShowMessage(rate, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    return true;
}

// A line is written only while the document keeps a positive total.
[[nodiscard]] inline bool PositiveDocumentTotal(const DocumentTotals& t)
{
    if (t.total <= qv::Currency()) {
        qv::ShowMessage(QStringLiteral("Este Documento no puede tener un importe cero ni negativo!!!"),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    return true;
}

} // namespace revenue::documents

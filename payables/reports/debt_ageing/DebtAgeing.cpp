/*
 * Sorts supplier debts into weekly columns around a cutoff date and totals them, for single debt
 * sheets and for a three-group totals report. ColumnOf picks the column of a date, and Amounts
 * holds the columns together with their derived sums. ComputeSheet streams rows in supplier order
 * and hands over a line at each change of supplier. ComputeTotals first gathers the debts of a
 * group in a map, then walks the supplier list to report them. Both pass lines to optional
 * callbacks as they go and return the overall totals at the end.
 */
#include "payables/reports/debt_ageing/DebtAgeing.h"

#include "payables/reports/contra_recibo_listings/ContraReciboListing.h"

#include "runtime/core/DateText.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QMap>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace payables::debt_ageing {

namespace {

const QString kDatePicture = u"dd/mm/yyyy"_s;

qv::Date dateAt(const Cursor& c, int col) { return qvdtfun_mod::IsoToDate(c.GetDate(col)); }


} // namespace

// Counts days from the cutoff to the ageing date, so negative values are past dates. Each test
// relies on the ones before it having failed, so their order matters. With a cutoff of the 20th,
// the 14th to the 20th give -6 to 0 and fall in F, the 21st gives 1 and falls in G, and the 13th
// gives -7 and falls in D.
Column ColumnOf(const qv::Date& ageing, const qv::Date& cutoff)
{
    const std::int64_t o = cutoff.datePart().daysTo(ageing.datePart());
    // An empty date counts as the oldest debt, whatever the day difference came to.
    if (ageing.isEmptyDay() || o <= -28)
        return A;
    if (o <= -21)
        return B;
    if (o <= -14)
        return C;
    if (o <= -7)
        return D;
    if (o <= 0)
        return F;
    if (o <= 7)
        return G;
    if (o <= 14)
        return H;
    if (o <= 21)
        return I;
    if (o <= 28)
        return J;
    return K;
}

WindowDates WindowDatesOf(const qv::Date& cutoff)
{
    WindowDates w;
    const qv::Date d = cutoff.datePart();
    const auto at = [&](int days) { return qvdtfun_mod::FormatDate(d.addDays(days), kDatePicture); };
    // Offsets in days from the cutoff to the first printed day of a column. A printed window spans
    // five days while the column takes seven: with a Friday cutoff, F prints Monday to Friday (-4
    // to 0), yet ColumnOf also puts the preceding Saturday and Sunday there. A has no dates, and
    // K, being open-ended, has only a first one.
    const std::array<std::pair<Column, int>, 9> firsts{
        {{B, -25}, {C, -18}, {D, -11}, {F, -4}, {G, 3}, {H, 10}, {I, 17}, {J, 24}, {K, 31}}};
    for (const auto& [col, days] : firsts) {
        w.first[col] = at(days);
        if (col != K)
            w.last[col] = at(days + 4);
    }
    return w;
}

// Takes a base column (A to D, F to K, or M). E, L and N are sums rebuilt on every call, so an
// amount added straight to one of them would be overwritten. N comes last because it reads the new
// E and L.
void Amounts::Add(Column column, qv::Currency amount)
{
    v[column] += amount;
    v[E] = v[A] + v[B] + v[C] + v[D];
    v[L] = v[F] + v[G] + v[H] + v[I] + v[J] + v[K];
    v[N] = v[E] + v[L] + v[M];
}

// Adds the sums E, L and N like the other columns; they stay consistent because both sides already
// hold them.
void Amounts::Add(const Amounts& other)
{
    for (int i = 0; i < kColumns; ++i)
        v[i] += other.v[i];
}

QString PaymentTitle(const QString& payment) { return payables::reports::ListingScopeText(payment); }

SheetTotals ComputeSheet(const SheetArgs& args, const std::function<void(const SupplierLine&)>& line)
{
    static const char* const cursors[] = {"R00522", "R00532", "R00542", "R00552", "R00563", "R00573"};
    // A kind outside 1 to 6 is treated as sheet 1, which also keeps the index into the cursor
    // names within bounds.
    const int kind = args.kind < 1 || args.kind > 6 ? 1 : args.kind;
    SheetTotals totals;

    // The bank name is read before the selection is checked, so sheet 6 returns it even when there
    // is nothing to list.
    if (kind == 6) {
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"R00572"_s, u"RCPSABANA06"_s,
                                    u"SELECT numbco, nombco FROM ZEP.BANFA WHERE numbco = ? ORDER BY numbco"_s);
        b.SetFetchSize(10);
        b.SetShort(1, args.bank);
        if (b.FetchFirst() == 0)
            totals.bankName = b.GetText(2);
        b.SetClosable();
    }

    // The statement reads only the contra-recibos the sheet takes.
    const payables::reports::CoreSelection selection = payables::reports::SheetSelection(kind, args.payment, args.bank);
    if (selection.none)
        return totals;
    // The selection's tag goes into the cursor name because the statement text varies with the
    // conditions. The order by supplier number is what lets the loop below close a supplier as
    // soon as the number changes.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QString::fromLatin1(cursors[kind - 1]) + selection.tag,
        u"RCPSABANA0%1"_s.arg(kind),
        u"SELECT T1.provnum, T2.provnom, T1.emprempr, T1.emprsuc, T1.coreiden, T1.corestat, T1.coreflujo, "
        "T1.corefeve, T1.coreimtot, T1.corefpago, T1.corefpagobco, T1.coredescontado, T1.corepublicado, "
        "T1.corepapel, T1.corefrxs, T1.corevennafin, T1.corebanco "
        "FROM ZEP.CORE1 T1 INNER JOIN ZEP.PROV T2 ON T2.provcls = T1.provcls AND T2.provnum = T1.provnum "
        "WHERE T1.emprempr >= ? AND T1.emprempr <= ? AND T1.emprsuc >= ? AND T1.emprsuc <= ?"_s +
            selection.conditions + u" ORDER BY T1.provnum"_s);
    c.SetFetchSize(10);
    // Every sheet keeps to the branches and units it is given.
    c.SetShort(1, args.branchFrom);
    c.SetShort(2, args.branchTo);
    c.SetShort(3, args.unitFrom);
    c.SetShort(4, args.unitTo);
    // The four range limits take parameters 1 to 4, so the selection's own values start at 5.
    selection.Bind(c, 5);

    SupplierLine current;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        ++totals.count;
        const std::int32_t number = c.GetLong(1);
        // Zero marks that no row has been read yet; without this the first row would look like a
        // change of supplier.
        if (current.number == 0)
            current.number = number;
        // A supplier whose amounts are nil gets no line, though its rows still enter the count and
        // the total.
        if (number != current.number) {
            if (!current.amounts.IsNil() && line)
                line(current);
            current.amounts = {};
        }
        // Sheet 6 ages by corevennafin (column 16), the others by corefeve (column 8).
        const Column col = ColumnOf(kind == 6 ? dateAt(c, 16) : dateAt(c, 8), args.cutoff);
        const qv::Currency amount = c.GetCurrency(9);
        current.amounts.Add(col, amount);
        totals.total.Add(col, amount);
        current.number = number;
        current.name = c.GetText(2);
    }
    c.SetClosable();
    // The loop reports a supplier only when the next one appears, so the last one is handed over
    // here.
    if (!current.amounts.IsNil() && line)
        line(current);
    return totals;
}

// Runs a cursor already declared and bound by the caller, and marks it closable at the end. A
// negative onlyKey keeps every row; otherwise only rows with that key are kept.
QList<QPair<int, QString>> ListEntries(Cursor& c, int keyCol, int captionCol, int onlyKey)
{
    QList<QPair<int, QString>> list;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        if (onlyKey < 0 || c.GetShort(keyCol) == onlyKey)
            list.append({c.GetShort(keyCol), c.GetText(captionCol)});
    c.SetClosable();
    return list;
}

QString GroupLabel(Group g)
{
    // Indexed by the value of the group, so the order here must follow that of Group; the same
    // holds for the subtotal labels.
    static const QString labels[] = {u"CENTRAL:"_s, u"LOCAL:"_s, u"FACTORAJE:"_s};
    return labels[int(g)];
}

QString SubtotalLabel(Group g)
{
    static const QString labels[] = {u"SUBTOTAL CENTRALIZADO"_s, u"SUBTOTAL LOCAL"_s, u"SUBTOTAL FACTORAJE"_s};
    return labels[int(g)];
}

// For each group, calls groupStart, then line for each supplier with amounts, then subtotal; any
// of these callbacks may be unset. The general total is returned, not sent to the sink.
Amounts ComputeTotals(const TotalsArgs& args, const TotalsSink& sink, const QString& object)
{
    // Cursor names of the screen report; the spreadsheet names its own.
    const bool file = object.endsWith(u"XLS"_s);
    // Pads the number to five digits: 585 gives R00585 on screen, 1845 gives R01845 for the
    // spreadsheet.
    const auto name = [&](int screen, int sheet) { return u"R%1"_s.arg(file ? sheet : screen, 5, 10, QChar(u'0')); };
    const auto bindRange = [&](Cursor& c) {
        c.SetShort(1, args.branchFrom);
        c.SetShort(2, args.branchTo);
        c.SetShort(3, args.unitFrom);
        c.SetShort(4, args.unitTo);
    };
    Amounts general;
    for (const Group g : {Group::Central, Group::Local, Group::Factoring}) {
        if (sink.groupStart)
            sink.groupStart(g);
        // Debts by supplier number, started afresh for each group.
        QMap<std::int32_t, Amounts> owed;
        const QString letter = g == Group::Central ? u"C"_s : u"L"_s;
        if (g != Group::Factoring) {
            Cursor& cr = Cursor::Declare(
                qvmdlcon_MOD::ConnDefault, name(585, 1845), object,
                u"SELECT T2.provnum, T1.corefeve, T1.coreimtot FROM ZEP.PROV T2 INNER JOIN ZEP.CORE1 T1 "
                "ON T1.provnum = T2.provnum WHERE T2.provcls = 1 AND T2.provnum <> 0 "
                "AND T1.emprempr >= ? AND T1.emprempr <= ? AND T1.emprsuc >= ? AND T1.emprsuc <= ? "
                "AND T1.coreiden = ? AND T1.corestat = 'C' ORDER BY T2.provnum"_s);
            cr.SetFetchSize(10);
            bindRange(cr);
            cr.SetText(5, letter);
            for (int st = cr.FetchFirst(); st == 0; st = cr.FetchNext())
                owed[cr.GetLong(1)].Add(ColumnOf(dateAt(cr, 2), args.cutoff), cr.GetCurrency(3));
            cr.SetClosable();
            // Charges with crecib = 0 and a status other than P go to column M without ageing;
            // each adds the sum of its four amounts.
            Cursor& dn = Cursor::Declare(
                qvmdlcon_MOD::ConnDefault, name(586, 1846), object,
                u"SELECT T2.provnum, T1.imprne, T1.impisr, T1.impieps, T1.ivarne FROM ZEP.PROV T2 "
                "INNER JOIN ZEP.CARGA1 T1 ON T1.provnum = T2.provnum WHERE T2.provcls = 1 AND T2.provnum <> 0 "
                "AND T1.emprempr >= ? AND T1.emprempr <= ? AND T1.emprsuc >= ? AND T1.emprsuc <= ? "
                "AND T1.status1 <> 'P' AND T1.tipago = ? AND T1.crecib = 0 ORDER BY T2.provnum"_s);
            dn.SetFetchSize(10);
            bindRange(dn);
            dn.SetText(5, letter);
            for (int st = dn.FetchFirst(); st == 0; st = dn.FetchNext())
                owed[dn.GetLong(1)].Add(M, dn.GetCurrency(2) + dn.GetCurrency(3) + dn.GetCurrency(4) +
                                               dn.GetCurrency(5));
            dn.SetClosable();
        } else {
            Cursor& cr = Cursor::Declare(
                qvmdlcon_MOD::ConnDefault, name(587, 1847), object,
                u"SELECT corebanco, corevennafin, coreimtot, coredescontado, corefpagobco FROM ZEP.CORE1 "
                "WHERE emprempr >= ? AND emprempr <= ? AND emprsuc >= ? AND emprsuc <= ? "
                "ORDER BY corebanco"_s);
            cr.SetFetchSize(10);
            bindRange(cr);
            // Keeps rows with a discount date and no bank payment date. They are owed to the bank,
            // so the map is keyed by corebanco and aged by corevennafin.
            for (int st = cr.FetchFirst(); st == 0; st = cr.FetchNext())
                if (!dateAt(cr, 4).isEmptyDay() && dateAt(cr, 5).isEmptyDay())
                    owed[cr.GetLong(1)].Add(ColumnOf(dateAt(cr, 2), args.cutoff), cr.GetCurrency(3));
            cr.SetClosable();
        }
        // Gives the names and the order of the lines. Factoring reads class 5, whose provnum is
        // matched against corebanco.
        Cursor& sup = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault,
            g == Group::Central ? name(582, 1842) : g == Group::Local ? name(583, 1843) : name(584, 1844), object,
            g == Group::Factoring ? u"SELECT provnum, provnom FROM ZEP.PROV WHERE provcls = 5 AND provnum <> 0 "
                                    "AND provminsa = 0 ORDER BY provcls, provnum"_s
                                  : u"SELECT provnum, provnom FROM ZEP.PROV WHERE provcls = 1 AND provnum <> 0 "
                                    "ORDER BY provcls, provnum"_s);
        sup.SetFetchSize(10);
        Amounts group;
        for (int st = sup.FetchFirst(); st == 0; st = sup.FetchNext()) {
            const auto it = owed.constFind(sup.GetLong(1));
            // Only suppliers in this list reach the subtotal, so a debt whose key is not found
            // here is left out of the group and general totals.
            if (it == owed.cend())
                continue;
            group.Add(*it);
            if (!it->IsNil() && sink.line)
                sink.line(g, SupplierLine{it.key(), sup.GetText(2), *it});
        }
        sup.SetClosable();
        if (sink.subtotal)
            sink.subtotal(g, group);
        general.Add(group);
    }
    return general;
}

} // namespace payables::debt_ageing

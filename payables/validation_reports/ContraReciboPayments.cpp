/*
 * Selects contra-recibo payments for the payment reports and shapes them into spreadsheet cells.
 * ForEachPayment and ForEachInstitutionPayment share run, which joins a column list, a WHERE text
 * and an order, binds the request and passes row after row to a callback. Filters are not removed
 * from the SQL when unused: the binders open a range wide to admit all values or turn it round to
 * admit none. DetailCells and TotalCells lay out matching columns, while WalkSummary groups rows
 * by resource and unit and depends on the summary order that run produces.
 */
#include "payables/validation_reports/ContraReciboPayments.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportFrame.h"

#include <limits>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace payables::payments {

void Add(Sums& to, const Sums& row)
{
    for (std::size_t i = 0; i < to.size(); ++i)
        to[i] += row[i];
}

QString ResourceName(short code)
{
    // Codes other than 0 to 4 give an empty name, including 9, which a request uses for every
    // resource.
    switch (code) {
    case 0: return u"SIN RECURSO"_s;
    case 1: return u"RECURSO PROPIO"_s;
    case 2: return u"RECURSO FISCAL"_s;
    case 3: return u"RECURSO FRONTERA"_s;
    case 4: return u"RECURSO COMPLEMENTARIO"_s;
    default: return {};
    }
}

namespace {

constexpr short kShortMax = std::numeric_limits<short>::max();
constexpr short kShortMin = std::numeric_limits<short>::min();

// The conditions of both statements. The date test takes the payment dates
// (?1-?2), the latest discount and bank-payment dates a paid one may carry
// (?3, ?4) and the discount dates (?5-?6): type 2 asks for the empty date in
// both and no discount range, type 9 for no limit and the discount range.
const QString kPaymentsWhere =
    u"WHERE ((T1.corefpago >= ? AND T1.corefpago < ? "
    "AND (T1.coredescontado IS NULL OR T1.coredescontado < ?) "
    "AND (T1.corefpagobco IS NULL OR T1.corefpagobco < ?)) "
    "OR (T1.coredescontado >= ? AND T1.coredescontado < ?)) "
    "AND T1.emprempr >= ? AND T1.emprempr <= ? AND T1.emprsuc >= ? AND T1.emprsuc <= ? "
    "AND T1.provnum >= ? AND T1.provnum <= ? AND T1.corestat = ? AND (T1.coreiden = ? OR T1.coreiden = ?) "
    "AND T1.corerecurso >= ? AND T1.corerecurso <= ? AND T1.coreflujo >= ? AND T1.coreflujo <= ? "_s;

// run reads these by position, 1 to 33, and either form of the statement adds column 34. A column
// inserted or moved here shifts the numbers there, including the unbroken block 17 to 25 that
// fills the amounts.
const QString kColumns =
    u"SELECT T1.coreflujo, T1.coreiden, T1.corestat, T1.corerecurso, T1.emprempr, T1.emprsuc, T1.anio, "
    "T1.periodo, T1.provnum, T1.corenume, T1.corefrxs, T1.corefeve, T1.corepublicado, T1.coredescontado, "
    "T1.corefpago, T1.corefpagobco, T1.coreimpc, T1.coreieps, T1.coreiva, T1.coreimpa, T1.coreimpaiva, "
    "T1.coreredondeo, T1.coreimpbon, T1.coreivabon, T1.coreimtot, T1.coreimche, T1.corecegap, "
    "T1.coreprefcegap, T1.corecegappaga, T1.corenubco, T1.corenucta, T1.coreidnafin, T2.emprnoms"_s;

// Blank text becomes one space, so an unset letter is bound as a blank and not as an empty string.
QString letter(const QString& text) { return text.trimmed().isEmpty() ? u" "_s : text.trimmed(); }

void bind(Cursor& c, const PaymentsRequest& r)
{
    const qv::Date none = qv::Date::fromYmd(1, 1, 2);        // below it: the empty date
    const qv::Date never = qv::Date::fromYmd(9999, 12, 31);
    // The end day is included by testing below the next day: 1 to 31 March binds 1 March and 1
    // April.
    const qv::Date from = r.Fein.datePart(), to = r.Fefi.datePart().addDays(1);
    const bool direct = r.TipoReporte == 2, suppliers = r.TipoReporte == 9;
    // For types other than 2 and 9 both date ranges run from the last date back to the first,
    // which no date can meet, so the statement returns no rows.
    c.SetDate(1, direct || suppliers ? from : never);
    c.SetDate(2, direct || suppliers ? to : none);
    c.SetDate(3, direct ? none : never);
    c.SetDate(4, direct ? none : never);
    c.SetDate(5, suppliers ? from : never);
    c.SetDate(6, suppliers ? to : none);
    c.SetShort(7, r.SucIni);
    c.SetShort(8, r.SucFin);
    c.SetShort(9, r.UopIni);
    c.SetShort(10, r.UopFin);
    c.SetLong(11, r.Prov1);
    c.SetLong(12, r.Prov2);
    c.SetText(13, letter(r.Estatus1));
    c.SetText(14, letter(r.Iden1));
    c.SetText(15, letter(r.Iden2));
    // Resource 9 is every one; 10, the list's prompt, none.
    const short resFrom = r.Recurso == 9 ? 0 : r.Recurso < 9 ? r.Recurso : 1;
    // Together with resFrom, 3 gives 3 to 3, 9 gives 0 to 32767, which includes code 0, and 10
    // gives 1 to 0, which matches nothing.
    const short resTo = r.Recurso == 9 ? kShortMax : r.Recurso < 9 ? r.Recurso : 0;
    c.SetShort(16, resFrom);
    c.SetShort(17, resTo);
    // Flow: every one, the DAZ flow 5, or the centralised and local flows.
    const QString pay = r.Pago.trimmed();
    // Starts as the empty range 1 to 0, so a letter other than T, P, C or L selects nothing. C and
    // L share one range, flows up to 2, and so are not told apart here.
    short flowFrom = 1, flowTo = 0;
    if (pay == u"T"_s)
        flowFrom = 0, flowTo = kShortMax;
    else if (pay == u"P"_s)
        flowFrom = flowTo = 5;
    else if (pay == u"C"_s || pay == u"L"_s)
        flowFrom = kShortMin, flowTo = 2;
    c.SetShort(18, flowFrom);
    c.SetShort(19, flowTo);
}

// The conditions of the payments to institutions: the bank-payment dates
// (?1-?2), branch, unit, supplier, status, scope, resource, bank and flow
// (a range and the one flow left out).
const QString kInstitutionsWhere =
    u"WHERE T1.corefpagobco >= ? AND T1.corefpagobco < ? "
    "AND T1.emprempr >= ? AND T1.emprempr <= ? AND T1.emprsuc >= ? AND T1.emprsuc <= ? "
    "AND T1.provnum >= ? AND T1.provnum <= ? AND T1.corestat = ? AND (T1.coreiden = ? OR T1.coreiden = ?) "
    "AND T1.corerecurso >= ? AND T1.corerecurso <= ? AND T1.corebanco >= ? AND T1.corebanco <= ? "
    "AND T1.coreflujo >= ? AND T1.coreflujo <= ? AND T1.coreflujo <> ? "_s;

// The marker numbers follow kInstitutionsWhere and differ from those in bind. A type other than 4
// gets a date range turned round, hence no rows.
void bindInstitutions(Cursor& c, const PaymentsRequest& r)
{
    const bool asked = r.TipoReporte == 4;
    const qv::Date none = qv::Date::fromYmd(1, 1, 1);
    c.SetDate(1, asked ? r.Fein.datePart() : qv::Date::fromYmd(9999, 12, 31));
    c.SetDate(2, asked ? r.Fefi.datePart().addDays(1) : none);
    c.SetShort(3, r.SucIni);
    c.SetShort(4, r.SucFin);
    c.SetShort(5, r.UopIni);
    c.SetShort(6, r.UopFin);
    c.SetLong(7, r.Prov1);
    c.SetLong(8, r.Prov2);
    c.SetText(9, letter(r.Estatus1));
    c.SetText(10, letter(r.Iden1));
    c.SetText(11, letter(r.Iden2));
    // Resource 9: any of them (above 0); above 9 none.
    c.SetShort(12, r.Recurso == 9 ? short(1) : r.Recurso < 9 ? r.Recurso : short(1));
    // Unlike in bind, 9 begins at 1, so rows with resource 0 stay out; 3 still gives 3 to 3.
    c.SetShort(13, r.Recurso == 9 ? kShortMax : r.Recurso < 9 ? r.Recurso : short(0));
    // Bank 99: any of them (above 0); above 99 none.
    c.SetShort(14, r.Banco == 99 ? short(1) : r.Banco < 99 ? r.Banco : short(1));
    // Bank 12 gives 12 to 12, 99 gives 1 to 32767, and 100 gives 1 to 0, an empty range.
    c.SetShort(15, r.Banco == 99 ? kShortMax : r.Banco < 99 ? r.Banco : short(0));
    // "P": the DAZ flow 5 alone; any other letter every flow but 5.
    const bool daz = r.Pago.trimmed() == u"P"_s;
    // The third marker is the flow to leave out. With P the range is 5 to 5 and -1 lies outside
    // it, so nothing more is removed; otherwise the range is open and 5 is taken out.
    c.SetShort(16, daz ? short(5) : kShortMin);
    c.SetShort(17, daz ? short(5) : kShortMax);
    c.SetShort(18, daz ? short(-1) : short(5));
}

void run(const PaymentsRequest& r, bool summary, bool institutions, const QString& cursor, const QString& object,
         const std::function<void(const PaymentRow&)>& each)
{
    const QString& kWhere = institutions ? kInstitutionsWhere : kPaymentsWhere;
    // Both forms have 34 columns, so one read loop serves them. The summary puts an empty text in
    // place of the supplier name and does not join PROV, so a row without a supplier record can
    // appear in the summary but not in the detail. Its order by resource, branch and unit keeps
    // the groups of WalkSummary in one piece.
    const QString sql = summary
        ? kColumns + u", '' FROM ZEP.CORE1 T1 INNER JOIN ZEP.EMPRE1 T2 ON T2.emprempr = T1.emprempr "
                     "AND T2.emprsuc = T1.emprsuc "_s + kWhere +
              u"ORDER BY T1.corerecurso, T1.emprempr, T1.emprsuc, T1.anio, T1.periodo, T1.corenume, "
              "T1.provcls, T1.provnum"_s
        : kColumns + u", T3.provnom FROM ZEP.CORE1 T1 INNER JOIN ZEP.EMPRE1 T2 ON T2.emprempr = T1.emprempr "
                     "AND T2.emprsuc = T1.emprsuc INNER JOIN ZEP.PROV T3 ON T3.provcls = T1.provcls "
                     "AND T3.provnum = T1.provnum "_s + kWhere +
              u"ORDER BY T1.provcls, T1.provnum, T1.emprempr, T1.emprsuc, T1.anio, T1.periodo, T1.corenume"_s;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object, sql);
    c.SetFetchSize(10);
    if (institutions)
        bindInstitutions(c, r);
    else
        bind(c, r);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        PaymentRow row;
        row.flow = c.GetShort(1);
        row.scope = c.GetText(2);
        row.status = c.GetText(3);
        row.resource = c.GetShort(4);
        row.branch = c.GetShort(5);
        row.unit = c.GetShort(6);
        row.year = c.GetShort(7);
        row.period = c.GetShort(8);
        row.provnum = c.GetLong(9);
        row.number = c.GetLong(10);
        row.issued = c.GetDateValue(11);
        row.due = c.GetDateValue(12);
        row.published = c.GetDateValue(13);
        row.discountedOn = c.GetDateValue(14);
        row.paid = c.GetDateValue(15);
        row.paidAtBank = c.GetDateValue(16);
        // Filled in SELECT order: index 0 is coreimpc, 5 is coreredondeo and 8 is coreimtot. The
        // cell functions below rely on these positions.
        for (int i = 0; i < 9; ++i)
            row.amounts[std::size_t(i)] = c.GetCurrency(17 + i);
        row.paidAmount = c.GetCurrency(26);
        row.direct = c.GetLong(27);
        row.discounted = c.GetLong(28);
        row.factoring = c.GetLong(29);
        row.bank = c.GetShort(30);
        row.account = c.GetText(31);
        row.nafin = c.GetDouble(32);
        row.unitName = c.GetText(33);
        row.provider = c.GetText(34);
        each(row);
    }
    c.SetClosable();
}

} // namespace

void ForEachPayment(const PaymentsRequest& r, bool summary, const QString& cursor, const QString& object,
                    const std::function<void(const PaymentRow&)>& each)
{
    run(r, summary, false, cursor, object, each);
}

void ForEachInstitutionPayment(const PaymentsRequest& r, bool summary, const QString& cursor, const QString& object,
                               const std::function<void(const PaymentRow&)>& each)
{
    run(r, summary, true, cursor, object, each);
}

QString OrderNumbers(const PaymentRow& row, const QString& cursor, const QString& object)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object,
                                u"SELECT pedido FROM ZEP.CARGA1 WHERE emprempr = ? AND emprsuc = ? AND provcls = 1 "
                                "AND provnum = ? AND crecib = ? ORDER BY pedido, provcls, provnum"_s);
    c.SetFetchSize(10);
    c.SetShort(1, row.branch);
    c.SetShort(2, row.unit);
    c.SetLong(3, row.provnum);
    c.SetLong(4, row.number);
    QString orders;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        // Blanks are cut before the next order is added, not after the last: orders 101 and 102
        // give "101 - " and then "101 -102 - ". Without orders the result is empty.
        while (orders.endsWith(u' '))
            orders.chop(1);
        orders += c.GetText(1) + u" - "_s;
    }
    c.SetClosable();
    return orders;
}

namespace {
// The positive and negative parts of a picture are equally long, the minus taking the place of a
// digit: 14, 12 and 6 characters. The cells that use them have the same widths, so a changed
// picture needs a changed width.
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;
const QString kPlain = u"########0.00;-#######0.00"_s;
const QString kNumber = u"#####0;-####0"_s;
SheetCell num(const QString& t, int width) { return {t, width, true}; }
QString date(const qv::Date& d) { return d.isEmptyDay() ? QString() : qvdtfun_mod::FormatDate(d, u"dd/mm/yyyy"_s); }
} // namespace

QList<SheetCell> DetailCells(const PaymentRow& row, const QString& orders)
{
    using qv::report::HtmlText;
    using qv_stdfu_mod::FormatNumber;
    const Sums& m = row.amounts;
    // Amount 5 comes after 6 and 7, an order TotalCells repeats. Names, account and orders are
    // text from the data and go through HtmlText before they enter a cell.
    return {num(FormatNumber(int(row.provnum), u"###0;-##0"_s), 6),
            {HtmlText(row.provider), 50},
            num(FormatNumber(int(row.unit), u"#"_s), 2),
            {HtmlText(row.unitName.toUpper()), 20},
            num(FormatNumber(int(row.number), kNumber), 6),
            {date(row.issued), 10},
            {date(row.due), 10},
            num(FormatNumber(m[0], kAmount), 14),
            num(FormatNumber(m[1], kPlain), 12),
            num(FormatNumber(m[2], kAmount), 14),
            num(FormatNumber(m[3], kAmount), 14),
            num(FormatNumber(m[4], kAmount), 14),
            num(FormatNumber(m[6], kPlain), 12),
            num(FormatNumber(m[7], kPlain), 12),
            num(FormatNumber(m[5], u"0.00;-.00"_s), 4),
            num(FormatNumber(m[8], kAmount), 14),
            {date(row.published), 10},
            {date(row.discountedOn), 10},
            {date(row.paid), 10},
            {date(row.paidAtBank), 10},
            num(FormatNumber(int(row.resource), u"0"_s), 1),
            num(FormatNumber(int(row.direct), kNumber), 6),
            num(FormatNumber(int(row.discounted), kNumber), 6),
            num(FormatNumber(int(row.factoring), kNumber), 6),
            num(FormatNumber(row.paidAmount, kAmount), 14),
            num(FormatNumber(int(row.bank), u"###0;-##0"_s), 4),
            {HtmlText(row.account), 18},
            num(FormatNumber(row.nafin, u"##############0;-#############0"_s), 15),
            {HtmlText(orders), 50}};
}

QList<SheetCell> TotalCells(const QString& title, int count, const Sums& s, bool grand, int size)
{
    using qv_stdfu_mod::FormatNumber;
    // The title and five empty cells stand for the first six detail cells. The count then falls
    // under the due date and the amounts, from the eighth cell on, under their detail columns, so
    // the two functions must change together.
    QList<SheetCell> cells{{title, 13}, {}, {}, {}, {}, {}};
    cells << num(FormatNumber(count, u"###0;-##0"_s), 4) << num(FormatNumber(s[0], kAmount), 14)
          << num(FormatNumber(s[1], kPlain), 12) << num(FormatNumber(s[2], kAmount), 14)
          << num(FormatNumber(s[3], kAmount), 14) << num(FormatNumber(s[4], kAmount), 14)
          << num(FormatNumber(s[6], grand ? kAmount : kPlain), grand ? 14 : 12)
          << num(FormatNumber(s[7], grand ? kAmount : kPlain), grand ? 14 : 12)
          << num(FormatNumber(s[5], grand ? u"######0.00;-#####0.00"_s : u"0.00;-.00"_s), grand ? 10 : 4)
          << num(FormatNumber(s[8], kAmount), 14);
    // Pads the row to the width asked for; a size below the 16 cells already present cuts nothing.
    while (cells.size() < size)
        cells << SheetCell{};
    return cells;
}

QList<SheetCell> SummaryCells(const SheetCell& first, const SheetCell& second, const Sums& s)
{
    QList<SheetCell> cells{first, second};
    // Index order here, so amount 5 comes before 6 and 7, unlike in the detail and total rows.
    for (const auto& v : s)
        cells << num(qv_stdfu_mod::FormatNumber(v, kAmount), 14);
    return cells;
}

// Calls rows with a handler that adds up amounts until the resource, branch or unit changes.
// Amounts 100 and 50 for unit 1 under resource 1, then 70 for the same unit under resource 2, give
// title 1, a unit line of 150, title 2, a unit line of 70, and 220 as the result.
Sums WalkSummary(const std::function<void(const std::function<void(const PaymentRow&)>&)>& rows,
                 const std::function<void(short resource)>& title,
                 const std::function<void(short unit, const QString& name, const Sums& sums)>& unitLine)
{
    bool first = true;
    short lastResource = 0, branch = 0, unit = 0;
    QString unitName;
    Sums unitSums{}, all{};
    rows([&](const PaymentRow& row) {
        const bool newResource = !first && row.resource != lastResource;
        if (first) {
            title(row.resource);
        } else if ((branch != 0 && row.branch != branch) || (unit != 0 && row.unit != unit) || newResource) {
            // The finished unit is written before title announces a new resource; the other way
            // round its line would land under the next heading.
            unitLine(unit, unitName, unitSums);
            unitSums = {};
        }
        if (newResource)
            title(row.resource);
        first = false;
        lastResource = row.resource;
        Add(unitSums, row.amounts);
        Add(all, row.amounts);
        branch = row.branch;
        unit = row.unit;
        unitName = row.unitName;
    });
    // No later row closes the last unit, so it is written here. With no rows, unitLine is still
    // called once, with unit 0, an empty name and zero sums, and title is not called.
    unitLine(unit, unitName, unitSums);
    return all;
}

} // namespace payables::payments

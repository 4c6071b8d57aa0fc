/*
 * Turns a MaizeFilter into one bound SQL statement over ZEP.MAIZ1, reads its rows into MaizeLine
 * values and applies in memory the search that the SQL leaves out. declareSelection builds both
 * the list and the totals from the same WHERE text, so they cover the same rows. SelectMaizeLines
 * declares, fetches, searches and releases the cursor in one go, while DeclareMaizeLines hands an
 * open cursor to the caller, who reads each row with ReadMaizeLine. SumMaizeLines pays no heed to
 * the search kind and text, so its figures are sure to match the list when SelectsInStatement
 * holds.
 */
#include "single_window/maize_queries/MaizeQuery.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace single_window::maize_queries {

const MaizeFamily& ConceptFamily()
{
    // Built on the first call and kept until the program ends, so a caller may hold on to the
    // reference.
    static const MaizeFamily f{.object = u"WMAREPORTES"_s, .byItem = false, .cutNet = false, .lastKind = 5};
    return f;
}

const MaizeFamily& ItemFamily()
{
    static const MaizeFamily f{.object = u"WMAREPORTES1"_s, .byItem = true, .cutNet = true, .lastKind = 7};
    return f;
}

// Volume by unit cost, plus VAT and IEPS, less retention. With volume 10, cost 5.50, VAT 8, IEPS 0
// and retention 2 it is 55 + 8 - 2 = 61. The SUM in declareSelection repeats this formula in SQL,
// so a change here has to be made there too.
qv::Currency MaizeLine::net() const { return qv::Currency::netAmount(volume, unitCost, vat, retention, ieps); }

namespace {

// A number as the search compares it: rounded to a whole number, no blanks.
QString whole(const qv::Currency& v) { return qv_stdfu_mod::StrNumber(v, 10, 0).trimmed(); }
// Raw values count ten-thousandths, so 25 is passed as 250000. The cast to 64 bits comes before
// the product, which would overflow 32 bits from 214,749 on.
QString whole(std::int32_t v) { return whole(qv::Currency::fromRaw(std::int64_t(v) * 10000)); }

// The fiscal folio holds the text somewhere; "%" stands for any run of
// characters and "_" for any one character.
bool folioHolds(const QString& folio, const QString& text)
{
    // Characters other than the two wildcards are escaped, so a dot in the text stands for a dot:
    // A%1.5 becomes A.*1\.5.
    QString pattern;
    for (const QChar c : text) {
        if (c == u'%')
            pattern += u".*"_s;
        else if (c == u'_')
            pattern += u'.';
        else
            pattern += QRegularExpression::escape(QString(c));
    }
    // An empty text gives a pattern that matches every folio, an empty one included.
    const QRegularExpression re(u"^.*"_s + pattern + u".*$"_s,
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re.match(folio).hasMatch();
}

} // namespace

bool PassesSearch(const MaizeFamily& family, const MaizeFilter& filter, const MaizeLine& line)
{
    // Kinds 1 and 3 trim and upper-case the stored value in the same way before comparing. The
    // number kinds compare text with text, so 0125 does not find 125.
    const QString text = filter.text.trimmed().toUpper();
    switch (filter.kind) {
    case 1:
        return text == line.contract.trimmed().toUpper();
    case 2: {
        // The net is brought to two decimals first and whole() then rounds it to units, so the
        // families can differ: 99.496 is rounded to 99.50 and found as 100, but cut to 99.49 and
        // found as 99.
        const qv::Currency net = family.cutNet ? qv_stdfu_mod::Trunc(line.net(), 2) : qv_stdfu_mod::Round(line.net(), 2);
        return text == whole(net);
    }
    case 3:
        return text == line.document.trimmed().toUpper();
    case 4:
        return text == whole(line.contraRecibo);
    case 5:
        return text == whole(line.request);
    case 6:
        // Kinds 6 and 7 both test lastKind, so under the concept family, where it is 5, they match
        // no line.
        return family.lastKind >= 6 && text == whole(line.cecopre);
    case 7:
        return family.lastKind >= 7 && folioHolds(line.fiscalFolio.trimmed(), text);
    default:
        // No search. The test matters for a negative type: the statement binds it as an equality
        // and may return its rows, which are dropped here.
        return line.type > 0;
    }
}

namespace {

// The selection's statement, declared and bound: its lines in the order
// asked, or (`sum`) their count and net total. One statement per combination
// of filters: a zero filter takes every value above 0 (concept and item: 0
// and above).
Cursor& declareSelection(const MaizeFamily& family, const MaizeFilter& filter, MaizeOrder order, bool sum)
{
    const bool paid = filter.status == u"P"_s;
    qvcsgral_MOD::ConnectOnce();
    const QString third = family.byItem ? u"T1.mapartida"_s : u"T1.maconcepto"_s;
    const QString date = paid ? u"T1.mafecpag"_s : u"T1.mafedocumento"_s;
    // Each arg() fills just the piece it is attached to, so %1 is the concept or item column in
    // one and the date column in the next. The ? marks come out as supplier, type, concept or
    // item, status, start and end, and the binding below follows that order.
    QString where = (filter.supplier == 0 ? u"T1.MaProvNum > 0"_s : u"T1.MaProvNum = ?"_s)
                    + (filter.type == 0 ? u" AND T1.matidocumento > 0"_s : u" AND T1.matidocumento = ?"_s)
                    + (filter.conceptKey == 0 ? u" AND %1 >= 0"_s : u" AND %1 = ?"_s).arg(third)
                    + u" AND T1.maestatu = ? AND %1 >= ? AND %1 <= ?"_s.arg(date);
    // The name holds each choice that changes the SQL text: family, status, one bit per filter
    // set, and sum or order. A paid concept selection with supplier and concept set gives 1 + 4 =
    // 5, so W00352P5, with S added for the supplier order or T for the sum.
    const QString name = (family.byItem ? u"W01092"_s : u"W00352"_s) + (paid ? u"P"_s : u"C"_s)
                         + QString::number((filter.supplier != 0) | (filter.type != 0) << 1 | (filter.conceptKey != 0) << 2)
                         + (sum ? u"T"_s : order == MaizeOrder::Supplier ? u"S"_s : QString());
    // The reports start a group when a line differs from the one before it, so the supplier order
    // has to keep a supplier's lines together.
    const QString orderBy = order == MaizeOrder::Supplier
                                ? u" ORDER BY T1.MaProvNum, T1.maidcontrato, T1.SucCve, T1.UopCve, T1.AlmCve, "
                                  "T1.Matipodocu, T1.madocumento, T1.maconsecutivo, T1.matidocumento"_s
                                : u" ORDER BY T1.maidcontrato, T1.SucCve, T1.UopCve, T1.AlmCve, T1.MaProvNum, "
                                  "T1.Matipodocu, T1.madocumento, T1.maconsecutivo, T1.matidocumento"_s;
    // The net of a line as MaizeLine::net() works it out: the volume by the
    // unit cost to four decimals, with the taxes.
    const QString sql =
        sum ? u"SELECT COUNT(*), SUM(ROUND(COALESCE(T1.mavolumen, 0) * COALESCE(T1.mactounitario, 0), 4) + "
              "COALESCE(T1.maiva, 0) - COALESCE(T1.maimpretension, 0) + COALESCE(T1.MaIepsImporte, 0)) "
              "FROM ZEP.MAIZ1 T1 WHERE "_s + where
            : u"SELECT T1.SucCve, T1.UopCve, T1.AlmCve, T1.Matipodocu, T1.maconsecutivo, T1.maidcontrato, "
              "T1.MaProvNum, T1.matidocumento, T1.madocumento, T1.mafedocumento, T1.maferecepcion, "
              "T1.mafevencimiento, T1.mafecpag, T1.macorenume, T1.masuccve, T1.mauopcve, T1.mavolumen, "
              "T1.mactounitario, T1.maiva, T1.maimpretension, T1.MaIepsImporte, T1.mamonpag, T1.ma_cheque, "
              "T1.mafolsolpag, T1.manumbco, T1.manumcta, T1.maconcepto, T1.mapartida, T1.MaCeCopreDet, "
              "T1.MaFolioFiscal, T1.maestatu, T1.matipopago, T2.SucDesc, T3.UopRazon "
              "FROM ZEP.MAIZ1 T1 LEFT JOIN ZEP.BCSUCURSALES T2 ON T2.SucCve = T1.SucCve "
              "LEFT JOIN ZEP.BCUOPERATIVAS T3 ON T3.SucCve = T1.SucCve AND T3.UopCve = T1.UopCve WHERE "_s
                  + where + orderBy;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, name, family.object, sql);
    c.SetFetchSize(100);
    // p moves on only for filters that are set, in step with the ? marks: with just a type, the
    // type is 1, the status 2 and the dates 3 and 4.
    int p = 1;
    if (filter.supplier != 0)
        c.SetLong(p++, filter.supplier);
    if (filter.type != 0)
        c.SetShort(p++, filter.type);
    if (filter.conceptKey != 0)
        c.SetLong(p++, filter.conceptKey);
    c.SetText(p++, filter.status);
    // an emptied end date selects nothing; an emptied start date selects from the earliest
    c.SetDate(p++, filter.from);
    c.SetDate(p++, filter.to);
    return c;
}

// Callers test this before declaring, since declareSelection takes any status but P as owed. The
// comparison is exact, so a padded status fails it.
bool selectsSome(const MaizeFilter& filter) { return filter.status == u"P"_s || filter.status == u"C"_s; }

} // namespace

// The cursor must stand on a row of the list statement, not of the sum. The positions follow that
// statement's column list, so a column put in its middle shifts every number after it.
MaizeLine ReadMaizeLine(Cursor& c)
{
    MaizeLine l;
    l.branch = c.GetShort(1);
    l.unit = c.GetShort(2);
    l.warehouse = c.GetShort(3);
    l.kindOfDocument = c.GetShort(4);
    l.sequence = c.GetShort(5);
    l.contract = c.GetText(6);
    l.supplier = c.GetLong(7);
    l.type = c.GetShort(8);
    l.document = c.GetText(9);
    l.documentDate = c.GetDateValue(10);
    l.receptionDate = c.GetDateValue(11);
    l.dueDate = c.GetDateValue(12);
    l.paymentDate = c.GetDateValue(13);
    l.contraRecibo = c.GetLong(14);
    l.crBranch = c.GetShort(15);
    l.crUnit = c.GetShort(16);
    l.volume = c.GetCurrency(17);
    l.unitCost = c.GetCurrency(18);
    l.vat = c.GetCurrency(19);
    l.retention = c.GetCurrency(20);
    l.ieps = c.GetCurrency(21);
    l.paid = c.GetCurrency(22);
    l.cheque = c.GetCurrency(23);
    l.request = c.GetLong(24);
    l.bank = c.GetShort(25);
    l.account = c.GetText(26);
    l.conceptKey = c.GetShort(27);
    l.item = c.GetLong(28);
    l.cecopre = c.GetLong(29);
    l.fiscalFolio = c.GetText(30);
    l.status = c.GetText(31);
    l.paymentType = c.GetShort(32);
    // The names come from left joins, so a line whose branch or unit is not in those tables is
    // still listed.
    l.branchName = c.GetText(33).trimmed();
    l.unitName = c.GetText(34).trimmed();
    return l;
}

QList<MaizeLine> SelectMaizeLines(const MaizeFamily& family, const MaizeFilter& filter, MaizeOrder order)
{
    QList<MaizeLine> lines;
    if (!selectsSome(filter))
        return lines;   // any other status selects nothing
    Cursor& c = declareSelection(family, filter, order, false);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const MaizeLine l = ReadMaizeLine(c);
        if (PassesSearch(family, filter, l))
            lines << l;
    }
    // The rows have been copied by now, so the cursor can be given up.
    c.SetClosable();
    return lines;
}

bool SelectsInStatement(const MaizeFilter& filter) { return filter.kind == 0 && filter.type >= 0; }

Cursor* DeclareMaizeLines(const MaizeFamily& family, const MaizeFilter& filter)
{
    if (!selectsSome(filter))
        return nullptr;
    // Nothing has been fetched yet, and the filter's search is not applied to these rows.
    return &declareSelection(family, filter, MaizeOrder::Contract, false);
}

MaizeTotals SumMaizeLines(const MaizeFamily& family, const MaizeFilter& filter)
{
    MaizeTotals totals;
    if (!selectsSome(filter))
        return totals;
    Cursor& c = declareSelection(family, filter, MaizeOrder::Contract, true);
    // COUNT and SUM without GROUP BY give one row even when nothing is selected, so one fetch is
    // enough.
    if (c.FetchFirst() == 0) {
        totals.lines = c.GetLong(1);
        totals.net = c.GetCurrency(2);
    }
    c.SetClosable();
    return totals;
}

QString TitleOfType(const MaizeFamily& family, short type)
{
    switch (type) {
    case 0: return u"RELACIÓN DE FACTURAS DE MAÍZ Y SERVICIOS INHERENTES"_s;
    case 1: return u"RELACIÓN DE FACTURAS DE MAÍZ"_s;
    case 2: return u"RELACIÓN DE FACTURAS DE FLETES"_s;
    case 3: return u"RELACIÓN DE FACTURAS DE SERVICIOS"_s;
    case 4: return u"RELACIÓN DE FACTURAS DE RETENSIÓN"_s;
    case 9: return u"RELACIÓN DE FACTURAS DE FRÍJOL"_s;
    case 15: return family.byItem ? u"RELACIÓN DE FACTURAS DE CANASTA BASICA"_s : QString();
    default: return {};
    }
}

} // namespace single_window::maize_queries

/*
 * Reads the catalog and state rows that a contra-recibo print needs and shapes them for its sheet.
 * The lookups run under cursor names given by the caller and mark the cursor closable once the
 * values are copied out. FillHeader then joins the loaded names with the values of the call, while
 * Orders::Add and GroupOf turn single line values into footer and header text.
 */
#include "payables/contra_recibo_print/ContraReciboData.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace payables::crprint {

// Runs three separate lookups. A missing row leaves its fields at their defaults and does not stop
// the others; the supplier's absence alone is flagged.
Parties LoadParties(const PartyCursors& n, short branch, short unit, short provcls, std::int32_t provnum)
{
    Parties p;
    const short conn = qvmdlcon_MOD::ConnDefault;
    // Both statements share their first eight columns in the same order, so the reads by position
    // serve either one. Columns 9 and 10 exist in the full statement alone.
    const QString supplierSql = n.fullSupplier
        ? u"SELECT provnum, provcls, provnom, provrfc, provdir, provpob, provcol, provcp, provmetodopago, "
          "provusocfdi FROM ZEP.PROV WHERE provcls = ? and provnum = ? ORDER BY provcls, provnum"_s
        : u"SELECT provnum, provcls, provnom, provrfc, provdir, provpob, provcol, provcp FROM ZEP.PROV WHERE "
          "provcls = ? and provnum = ? ORDER BY provcls, provnum"_s;
    Cursor& s = Cursor::Declare(conn, n.supplier, n.object, supplierSql);
    s.SetShort(1, provcls).SetLong(2, provnum);
    if (s.FetchFirst() == 0) {
        p.supplierFound = true;
        p.name = s.GetText(3).left(50);
        p.rfc = s.GetText(4);
        p.address = s.GetText(5);
        p.town = s.GetText(6);
        p.colony = s.GetText(7);
        p.postalCode = s.GetText(8);
        if (n.fullSupplier) {
            p.paymentMethod = s.GetShort(9);
            p.cfdiUse = s.GetText(10).trimmed();
        }
    }
    s.SetClosable();

    Cursor& b = Cursor::Declare(conn, n.branch, n.object,
                                u"SELECT SucCve, SucRfc, SucDesc FROM ZEP.BCSUCURSALES WHERE SucCve = ? ORDER BY SucCve"_s);
    b.SetShort(1, branch);
    if (b.FetchFirst() == 0)
        p.branchName = b.GetText(3).trimmed();
    b.SetClosable();

    Cursor& u = Cursor::Declare(conn, n.unit, n.object,
                                u"SELECT UopCve, SucCve, UopRfc, UopRazon, UopSerFact FROM ZEP.BCUOPERATIVAS WHERE "
                                "SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve"_s);
    u.SetShort(1, branch).SetShort(2, unit);
    if (u.FetchFirst() == 0) {
        p.unitName = u.GetText(4).trimmed();
        p.invoiceSeries = u.GetText(5).trimmed();
    }
    u.SetClosable();
    return p;
}

QString WarehouseName(const QString& object, const QString& cursor, short branch, short unit, const QString& key)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object,
                                u"SELECT emprnoma FROM ZEP.EMPRE2 WHERE emprempr = ? AND emprsuc = ? AND empralma = ?"_s);
    // emprempr is matched with the branch and emprsuc with the unit, the same pairing as in the
    // CORE1 read.
    c.SetShort(1, branch).SetShort(2, unit).SetText(3, key);
    // A warehouse missing from the catalog prints without a name.
    const QString name = c.FetchFirst() == 0 ? c.GetText(1) : QString();
    c.SetClosable();
    return name;
}

void Orders::Add(const QString& order, ContraReciboSheet& sheet)
{
    // Compares with the previous number alone, so the caller must read the orders sorted: 10, 10,
    // 12, 10 would count three. A blank order read first equals the initial last and is skipped.
    const QString number = order.trimmed();
    if (number == last)
        return;
    last = number;
    ++count;
    QString& line = count <= 4 ? sheet.orders1 : sheet.orders2;
    // The trim drops the blank left in front by the first order: " 100" becomes "100 200" with the
    // second.
    line = line.trimmed() + u' ' + number;
}

// On false, group and flow stay untouched, so a caller that passes the same variables again keeps
// the earlier values. Rubro 140, for example, falls in no group.
bool GroupOf(int rubro, QString& group, short& flow)
{
    if (rubro >= 10 && rubro <= 130) {
        group = u"PROG. ABASTO RURAL"_s;
        flow = 1;
    } else if (rubro == 150 || rubro == 511) {
        group = u"PAR(EXCENTOS DE BON)"_s;
        flow = 1;
    } else if (rubro == 510) {
        group = u"PROGRAMA ALIMENTARIO"_s;
        flow = 5;
    } else {
        return false;
    }
    return true;
}

void FillHeader(ContraReciboSheet& sheet, const SheetCall& call, const Parties& parties)
{
    sheet.branch = call.branch;
    sheet.unit = call.unit;
    sheet.number = call.number;
    sheet.supplier = call.supplier;
    sheet.supplierName = parties.supplierFound ? parties.name : QString();
    sheet.branchName = parties.branchName;
    sheet.unitName = parties.unitName;
    sheet.iden = call.iden;
    sheet.observation = call.observation;
    sheet.elabName = call.elabName;
    sheet.elabPost = call.elabPost;
    sheet.autoName = call.autoName;
    sheet.autoPost = call.autoPost;
}

QList<CoreRecord> ReadCoreRecords(const QString& object, const QString& cursor, short branch, short unit, short provcls,
                                  std::int32_t provnum, std::int32_t number)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, cursor, object,
                                u"SELECT corenume, provnum, provcls, emprsuc, emprempr, coreselec, corestat, "
                                "coreiden, corepublicado, periodo, anio FROM ZEP.CORE1 WHERE (emprempr = ?) AND "
                                "(emprsuc = ?) AND (provcls = ?) AND (provnum = ?) AND (corenume = ?) ORDER BY "
                                "anio, emprempr, emprsuc, provcls, provnum, periodo, corenume"_s);
    c.SetShort(1, branch).SetShort(2, unit).SetShort(3, provcls).SetLong(4, provnum).SetLong(5, number);
    QList<CoreRecord> out;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        out << CoreRecord{.year = c.GetShort(11),
                          .period = c.GetShort(10),
                          .selec = c.GetShort(6),
                          .stat = c.GetText(7).trimmed(),
                          .published = !IsEmptyDate(c.GetDateValue(9))};
    c.SetClosable();
    return out;
}

bool IsEmptyDate(const qv::Date& date)
{
    // Day 1 of month 1 of year 1 also counts as no date, so a record holding it is not taken as
    // published.
    return date.isEmptyDay() || (date.year() == 1 && date.month() == 1 && date.day() == 1);
}

} // namespace payables::crprint

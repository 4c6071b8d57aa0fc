/*
 * Makes a services voucher out of the ticked invoices. MakeServicesVoucher takes a folio and a
 * consecutive, has the header written from the first invoice, then checks, distributes and marks
 * each document; after the last one, the rows filed in ZEP.FACT2 under the consecutive become the
 * voucher's lines. The consecutive ties the two halves together, so both must be given the same
 * one. The procedures answer 0 or a database status (101 no row, 103 busy), undo their work on
 * failure, and the first failure ends the run.
 */
#include "revenue/zavod151/ServicesZavod.h"

#include "revenue/payments/PFOLIOSCONSEFACT2_MOD.h"
#include "common/zavod/IncomeZavod.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <tuple>

using qv::Currency;
using qv::data::Cursor;

namespace {

short finan()
{
    qvcsgral_MOD::ConnectOnce();
    return qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Connfinan);
}

// Rates are compared with ==, so they are built from decimal text and not from a floating-point
// literal, which might not hold 0.035 exactly.
Currency rate(const char* text) { return Currency::fromText(QString::fromLatin1(text)); }

// Budget item of an IEPS rate (3.5 % is 0.035); 0 when the rate has none.
std::int32_t iepsItem(const Currency& r)
{
    // Built once, at the first call. The match is exact: 0.035 gives 7211076, while 0.05 is not in
    // the list and gives 0, which leaves the choice of item to the caller.
    static const QList<QPair<Currency, std::int32_t>> items = {
        {rate("0.03"), 7211075}, {rate("0.035"), 7211076}, {rate("0.04"), 7211077}, {rate("0.06"), 7211078},
        {rate("0.07"), 7211079}, {rate("0.08"), 7211082},  {rate("0.09"), 7211083}};
    for (const auto& i : items)
        if (i.first == r)
            return i.second;
    return 0;
}

constexpr std::int32_t VatItem = 7211064;
// Also read back when the voucher lines are written: there the item alone tells that a row is a
// retention and takes the opposite sign.
constexpr std::int32_t RetentionItem = 39908045;

} // namespace

namespace PCREAFACT2SERVICIO_MOD {

namespace {

// Distributes one invoice in three stages: reads header and lines into grouped rows in memory,
// deletes what the invoice filed before, then adds or inserts the rows one by one. The reading is
// finished before the first change, so a failed read leaves the stored rows alone. Returns 0 after
// the commit, else the status that stopped it.
int write(short branch, short unit, const QString& series, short emfc, short scfc, const QString& numser,
          const QString& numfact, short warehouse, const QString& consecutive, short area, int folio)
{
    const QString object = QStringLiteral("PCREAFACT2SERVICIO");
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    Cursor& h = Cursor::Declare(conn, QStringLiteral("P10372"), object,
                                QStringLiteral("SELECT rfcfact, retban FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND "
                                               "numser = ? AND numfact = ? ORDER BY emfc, scfc"));
    h.SetShort(1, emfc).SetShort(2, scfc).SetText(3, numser).SetText(4, numfact);
    QString rfc;
    bool retention = false;
    int read = h.FetchFirst();
    // The loop ends with 101 when the rows run out. If several documents share the four keys, the
    // last one read gives the tax id and the retention flag; if none is found, the id stays empty
    // and no retention is made.
    for (; read == 0; read = h.FetchNext()) {
        rfc = qv::RTrim(h.GetText(1));
        retention = h.GetShort(2) == 1;
    }
    h.SetClosable();
    // An invoice not read whole is not distributed from what was read.
    if (read != 101)
        return read;

    struct Row {
        short sucOri = 0, uniOri = 0;
        std::int32_t item = 0;
        short area = 0, docArea = 0;
        Currency amount, vat, ieps, vatRate, iepsRate;
    };
    // The map finds a row by origin branch, unit and item; the list keeps the order in which the
    // keys first came up, which the map, sorted by key, would lose. Each key enters both at the
    // same moment, so the writing loop finds a row for each key in the list.
    QMap<std::tuple<short, short, std::int32_t>, Row> rows;
    QList<std::tuple<short, short, std::int32_t>> order;
    const auto add = [&](const Row& r) {
        const auto key = std::make_tuple(r.sucOri, r.uniOri, r.item);
        auto it = rows.find(key);
        if (it == rows.end()) {
            rows.insert(key, r);
            order << key;
            return;
        }
        // Only the three amounts add up; areas and rates stay those of the first row. Two lines of
        // 100 and 50 with the same branch, unit and item end as one row of 150 with the first
        // line's area.
        it->amount += r.amount;
        it->vat += r.vat;
        it->ieps += r.ieps;
    };

    // The discount percentage stands in the header, hence the join on all seven document keys. The
    // order by line number decides which line comes first in a group and so gives it its area and
    // rates.
    Cursor& l = Cursor::Declare(
        conn, QStringLiteral("P10373"), object,
        QStringLiteral("SELECT L.cantidad, L.puni, L.suc, L.Uoperativa, L.TasaIeps, L.ivalin, L.ppartida, L.IvaIeps, "
                       "L.AreaZavodFac, F.DesctoFact FROM ZEP.FACT1 L INNER JOIN ZEP.FACT F ON F.emfc = L.emfc AND "
                       "F.scfc = L.scfc AND F.alfc = L.alfc AND F.numser = L.numser AND F.numfact = L.numfact AND "
                       "F.tipcte = L.tipcte AND F.tipdoc = L.tipdoc WHERE L.emfc = ? AND L.scfc = ? AND L.numser = ? "
                       "AND L.numfact = ? ORDER BY L.emfc, L.scfc, L.consfac"));
    l.SetShort(1, emfc).SetShort(2, scfc).SetText(3, numser).SetText(4, numfact);
    for (read = l.FetchFirst(); read == 0; read = l.FetchNext()) {
        const Currency qty = l.GetCurrency(1), price = l.GetCurrency(2);
        const short suc = l.GetShort(3), uni = l.GetShort(4);
        const Currency iepsRate = l.GetCurrency(5), vatRate = l.GetCurrency(6);
        const std::int32_t item = l.GetLong(7);
        const short lineArea = l.GetShort(9);
        // Example: 2 units at 100 with 10 % discount, IEPS 0.08 and VAT 0.16. Gross is 200,
        // discount 20, IEPS 180 * 0.08 = 14.40. With the IvaIeps flag at 1 the VAT base includes
        // the IEPS: 194.40 * 0.16 = 31.10 after rounding; otherwise it is 180 * 0.16 = 28.80. Each
        // step is rounded to cents before the next uses it.
        const Currency gross = qty * price;
        const Currency discount = qv_stdfu_mod::Round(gross * l.GetCurrency(10) / 100, 2);
        const Currency ieps = qv_stdfu_mod::Round((gross - discount) * iepsRate, 2);
        const Currency vat = qv_stdfu_mod::Round((l.GetShort(8) == 1 ? gross - discount + ieps : gross - discount)
                                                     * vatRate,
                                                 2);
        const Currency amount = qv_stdfu_mod::Round(price * qty, 2);
        // A line that rounds to zero is left out whole, with its taxes and retention: 1 unit at
        // 0.004 gives 0.00 and no row.
        if (amount == Currency())
            continue;
        // Decides where the taxes go. For a line of the invoicing branch they become rows with
        // items of their own: 100 at 16 % gives a row of 100 and a VAT row of 16. For another
        // branch's line they stay inside the line's single row, amount 100 and VAT 16, together
        // with the rates.
        const bool own = suc == branch;
        Row r{.sucOri = suc, .uniOri = uni, .item = item, .area = lineArea, .docArea = area, .amount = amount};
        if (!own) {
            r.vat = vat;
            r.ieps = ieps;
            r.vatRate = vatRate;
            r.iepsRate = iepsRate;
        }
        add(r);
        if (own && vatRate == rate("0.16"))
            add(Row{.sucOri = suc, .uniOri = uni, .item = VatItem, .area = lineArea, .docArea = lineArea,
                    .amount = vat});
        if (own && iepsRate != Currency()) {
            // A rate without an item of its own goes with the line's last item.
            std::int32_t i = iepsItem(iepsRate);
            // Because add joins rows of equal key, the IEPS then swells a row already there. With
            // 100 at IEPS 0.05 and VAT 0.16 on both, the VAT row of 16.80 takes the 5.00 and
            // becomes 21.80; without the 16 % VAT the 5.00 joins the line's own item.
            if (i == 0)
                i = vatRate == rate("0.16") ? VatItem : item;
            add(Row{.sucOri = suc, .uniOri = uni, .item = i, .area = area, .docArea = lineArea, .amount = ieps});
        }
        // Applies to own and other branches alike: 4 % of the line amount, so 200 gives 8.00. It
        // is filed as a positive amount; the sign is settled when the voucher line is written.
        if (retention)
            add(Row{.sucOri = suc, .uniOri = uni, .item = RetentionItem, .area = lineArea, .docArea = lineArea,
                    .amount = qv_stdfu_mod::Round(amount * rate("0.04"), 2)});
    }
    l.SetClosable();
    if (read != 101)
        return read;

    // What this invoice wrote before under the consecutive is written anew.
    Cursor& del = Cursor::Declare(conn, QStringLiteral("P10374"), object,
                                  QStringLiteral("DELETE FROM ZEP.FACT2 WHERE SucCve = ? AND UopCve = ? AND AlmCve = ? "
                                                 "AND numser = ? AND ConsecutivoFact = ? AND FolioFactTmp1 = ? AND "
                                                 "CgSerieOrigen = ?"));
    del.SetShort(1, branch).SetShort(2, unit).SetShort(3, warehouse).SetText(4, series).SetText(5, consecutive).SetText(
        6, numfact).SetText(7, numser);
    int status = del.Execute();
    // 101 is the usual answer for an invoice distributed for the first time: there was nothing to
    // delete.
    if (status != 0 && status != 101)
        return status;

    // The three statements are declared once and given new values for each row of the loop below.
    // The search goes by the same nine keys as the update.
    Cursor& find = Cursor::Declare(conn, QStringLiteral("P10375"), object,
                                   QStringLiteral("SELECT CgImporteF, CgImpIvaF, CgImpIepsF FROM ZEP.FACT2 WHERE SucCve = "
                                                  "? AND UopCve = ? AND AlmCve = ? AND numser = ? AND ConsecutivoFact = "
                                                  "? AND FolioFactTmp1 = ? AND CgSucOriF = ? AND CgUniOriF = ? AND "
                                                  "CgPartidaF = ?"));
    Cursor& up = Cursor::Declare(conn, QStringLiteral("P10376"), object,
                                 QStringLiteral("UPDATE ZEP.FACT2 SET CgImporteF = ?, CgImpIvaF = ?, CgImpIepsF = ? WHERE "
                                                "SucCve = ? AND UopCve = ? AND AlmCve = ? AND numser = ? AND "
                                                "ConsecutivoFact = ? AND FolioFactTmp1 = ? AND CgSucOriF = ? AND "
                                                "CgUniOriF = ? AND CgPartidaF = ?"));
    Cursor& ins = Cursor::Declare(
        conn, QStringLiteral("P10377"), object,
        QStringLiteral("INSERT INTO ZEP.FACT2 (SucCve, UopCve, AlmCve, numser, ConsecutivoFact, FolioFactTmp1, "
                       "CgSucOriF, CgUniOriF, CgPartidaF, CgFechaFactF, CgAyoF, CgFolioF, CgAreaF, CgImporteF, CgRfcF, "
                       "CgLugarExpedF, CgTpoIvaF, CgImpIvaF, CgImpIepsF, NumFolioFact, OrdenDoctoF, AlmDoctoF, "
                       "CgCanalF, CgTasaIepsF, CgTasaIvaF, CgSerieOrigen, CgTpoDocF, CgFolioCFDI, CgmFactFolioF) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ' ', 0, ?, ?, ?, 0, ?, 0, ?, ?, ?, 0, ' ', "
                       "' ')"));
    // The server's date is preferred; the workstation's serves only when none comes back. Both
    // have the form yyyy-MM-dd, so the year can be cut from the first four characters:
    // "2024-03-15" gives 2024.
    QString today = qvdatadc_mod::ServerDateTime(conn).left(10);
    if (today.isEmpty())
        today = qv::Date::Today().toQDate().toString(QStringLiteral("yyyy-MM-dd"));
    const short year = short(today.left(4).toInt());
    for (const auto& key : order) {
        const Row& r = rows[key];
        find.SetShort(1, branch).SetShort(2, unit).SetShort(3, warehouse).SetText(4, series).SetText(5, consecutive);
        find.SetText(6, numfact).SetShort(7, r.sucOri).SetShort(8, r.uniOri).SetLong(9, r.item);
        // Only a row that is not there is written anew: a read that failed
        // is not taken for one.
        const int found = find.FetchFirst();
        if (found != 0 && found != 101) {
            find.SetClosable();
            return found;
        }
        if (found == 0) {
            // A row another invoice of the same number shares: added to.
            const Currency amount = find.GetCurrency(1) + r.amount, vat = find.GetCurrency(2) + r.vat,
                           ieps = find.GetCurrency(3) + r.ieps;
            find.SetClosable();
            up.SetCurrency(1, amount).SetCurrency(2, vat).SetCurrency(3, ieps).SetShort(4, branch).SetShort(5, unit);
            up.SetShort(6, warehouse).SetText(7, series).SetText(8, consecutive).SetText(9, numfact);
            up.SetShort(10, r.sucOri).SetShort(11, r.uniOri).SetLong(12, r.item);
            status = up.Execute();
        } else {
            find.SetClosable();
            ins.SetShort(1, branch).SetShort(2, unit).SetShort(3, warehouse).SetText(4, series).SetText(5, consecutive);
            ins.SetText(6, numfact).SetShort(7, r.sucOri).SetShort(8, r.uniOri).SetLong(9, r.item);
            ins.SetDate(10, today).SetShort(11, year).SetLong(12, folio).SetShort(13, r.area);
            // An empty tax id is stored as a single blank, and a longer one is cut to 13
            // characters.
            ins.SetCurrency(14, r.amount).SetText(15, rfc.isEmpty() ? QStringLiteral(" ") : rfc.left(13));
            ins.SetCurrency(16, r.vat).SetCurrency(17, r.ieps).SetText(18, numfact).SetShort(19, r.docArea);
            ins.SetCurrency(20, r.iepsRate).SetCurrency(21, r.vatRate).SetText(22, numser);
            status = ins.Execute();
        }
        // Stricter than after the delete: 101 stops here too, since each row has to be written.
        if (status != 0)
            return status;
    }
    return qv::data::CommitAll();
}

} // namespace

// A procedure that did not do its part ends its work: nothing of it stays (the
// caller's unit of work, if any, is rolled back with it).
int Execute(short branch, short unit, const QString& series, short emfc, short scfc, const QString& numser,
            const QString& numfact, short warehouse, const QString& consecutive, short area, int folio)
{
    // The many early returns of write need no clean-up of their own, as the rollback for them all
    // is here. The status is handed back unchanged, so that the caller can still tell a busy
    // database (103) from other failures.
    const int status = write(branch, unit, series, emfc, scfc, numser, numfact, warehouse, consecutive, area, folio);
    if (status != 0)
        qv::data::RollbackAll();
    return status;
}

} // namespace PCREAFACT2SERVICIO_MOD

namespace PMARCAFACTELABCEGAP_MOD {

namespace {

int write(const revenue::zavod151::InvoiceKey& k)
{
    qvcsgral_MOD::ConnectOnce();
    // Every document of the invoice's branch, unit, series and number: rows
    // made before a series and folio named one document share them, and the
    // distribution is filed by them.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P10382"),
                                QStringLiteral("PMARCAFACTELABCEGAP"),
                                QStringLiteral("UPDATE ZEP.FACT SET ElaboroZavodServ = 1 WHERE emfc = ? AND scfc = ? "
                                               "AND numser = ? AND numfact = ?"));
    c.SetShort(1, k.emfc).SetShort(2, k.scfc).SetText(3, k.numser).SetText(4, k.numfact);
    // Any status but 0 goes back before the commit, 101 included, so an update that reports no row
    // is not taken for a marked invoice.
    if (const int st = c.Execute(); st != 0)
        return st;
    return qv::data::CommitAll();
}

} // namespace

// A procedure that did not do its part ends its work: nothing of it stays (the
// caller's unit of work, if any, is rolled back with it).
int Execute(const revenue::zavod151::InvoiceKey& k)
{
    const int status = write(k);
    if (status != 0)
        qv::data::RollbackAll();
    return status;
}

} // namespace PMARCAFACTELABCEGAP_MOD

namespace PELABORACEGAPSERVDET_MOD {

namespace {

// Turns the rows filed under the consecutive into voucher lines. It must run once, after all the
// invoices are distributed, since it reads the rows of the whole consecutive and not those of one
// invoice. Returns 0 after the commit, else the status that stopped it.
int write(short branch, short unit, const QString& series, int folio, const QString& consecutive, short year)
{
    const QString object = QStringLiteral("PELABORACEGAPSERVDET");
    const short type = revenue::zavod151::VoucherType(branch);
    // Numbering goes on from the voucher's last line: if that is 3, the first line written here is
    // 4.
    int line = 0;
    if (const int st = revenue::zavod151::LastVoucherLine(branch, unit, year, folio, object, QStringLiteral("P10362"),
                                                          line);
        st != 0)
        return st;

    // AlmCve = 0 agrees with the warehouse 0 that MakeServicesVoucher passes to the distribution;
    // rows filed under another warehouse would not be found here. The order fixes the line
    // numbers, invoice by invoice.
    Cursor& dist = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P10363"), object,
        QStringLiteral("SELECT CgSucOriF, CgUniOriF, CgPartidaF, CgFechaFactF, CgAreaF, CgImporteF, CgImpIvaF, CgRfcF, "
                       "CgSerieOrigen, NumFolioFact FROM ZEP.FACT2 WHERE SucCve = ? AND UopCve = ? AND AlmCve = 0 AND "
                       "numser = ? AND ConsecutivoFact = ? ORDER BY SucCve, UopCve, AlmCve, numser, ConsecutivoFact, "
                       "FolioFactTmp1, CgSucOriF, CgUniOriF, CgPartidaF"));
    dist.SetShort(1, branch).SetShort(2, unit).SetText(3, series).SetText(4, consecutive);
    // The lines are written through the connection that finan() gives, while the distribution is
    // read through the default one.
    Cursor& ins = Cursor::Declare(
        finan(), QStringLiteral("P10364"), object,
        QStringLiteral("INSERT INTO ZOZIDIZER3.CEGAPMOVTOS (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGMCONSEC, "
                       "CGMUNICVE, CGAREACONCVE, CGMSUCCVE, CGMFACTFOLIO, CGMPARTCVE, CGMIMPORTEIVA, CGMFACTFECHA, "
                       "CGMIMPORTE, CGMDEDUCIBLE, CGMFACTRFC, CGMTPOIVA, CGMAREACVE, CGMFACTFOLIOCFDI, CGMFACTCFDI, "
                       "CGMFACTVIGENCIA, CGMCONTRATONUM, CGMFACTLUGEXP, CGMFACTFOLIOCFD) VALUES (?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ' ', ' ', TO_DATE('0001-01-01', 'YYYY-MM-DD'), ' ', ' ', ' ')"));
    bool any = false;
    short vatType = 0;
    int read = dist.FetchFirst();
    for (; read == 0; read = dist.FetchNext()) {
        any = true;
        ++line;
        const std::int32_t item = dist.GetLong(3);
        const Currency amount = dist.GetCurrency(6), vat = dist.GetCurrency(7);
        // The type found for one line is handed in again for the next, starting from 0, so the
        // order of the rows matters here.
        vatType = revenue::zavod151::LineVatType(vat, vatType);
        const QString date = dist.GetDate(4).left(10);
        // Origin series and invoice number are joined without a gap, "A" and "123" giving "A123",
        // and cut to 25 characters.
        const QString folioText = (qv::Trim(dist.GetText(9)) + qv::Trim(dist.GetText(10))).left(25);
        const QString rfc = qv::RTrim(dist.GetText(8)).left(13);
        ins.SetShort(1, branch).SetShort(2, unit).SetShort(3, year).SetLong(4, folio).SetShort(5, type);
        ins.SetShort(6, short(line)).SetShort(7, dist.GetShort(2)).SetShort(8, dist.GetShort(5));
        ins.SetShort(9, dist.GetShort(1)).SetText(10, folioText.isEmpty() ? QStringLiteral(" ") : folioText);
        // Branch 1 alone carries the VAT on the line, with its sign turned; other branches write
        // zero.
        ins.SetLong(11, item).SetCurrency(12, branch == 1 ? -vat : Currency());
        ins.SetDate(13, date.isEmpty() ? QStringLiteral("0001-01-01") : date);
        // Amounts enter the voucher negative and the retention positive. An invoice of 100 with
        // VAT 16 and retention 4 gives -100, -16 and +4, together -112.
        ins.SetCurrency(14, item == RetentionItem ? amount : -amount);
        ins.SetText(15, rfc.isEmpty() ? QStringLiteral(" ") : rfc).SetShort(16, vatType).SetShort(17, dist.GetShort(5));
        // The first line not written stops the voucher (1: a line of that
        // number exists).
        if (const int st = ins.Execute(); st != 0) {
            dist.SetClosable();
            return st;
        }
    }
    dist.SetClosable();
    // A read that broke off may already have written lines; returning the status makes Execute
    // roll them back.
    if (read != 101)
        return read;
    // With no rows the voucher's line count is left as it was. Otherwise it is set to the last
    // number used, which takes in the lines that were there before.
    if (any)
        if (const int st = revenue::zavod151::SetVoucherLineCount(branch, unit, year, folio, line, object,
                                                                  QStringLiteral("P10365"));
            st != 0)
            return st;
    return qv::data::CommitAll();
}

} // namespace

// A procedure that did not do its part ends its work: nothing of it stays (the
// caller's unit of work, if any, is rolled back with it).
int Execute(short branch, short unit, const QString& series, int folio, const QString& consecutive, short year)
{
    const int status = write(branch, unit, series, folio, consecutive, year);
    if (status != 0)
        qv::data::RollbackAll();
    return status;
}

} // namespace PELABORACEGAPSERVDET_MOD

namespace revenue::zavod151 {

namespace {

// 1 when the invoice is marked for a services voucher, 0 when not, else the
// status of the read that could not tell.
int markedForServices(const InvoiceKey& k)
{
    // Looks at the one document by its seven keys, whereas the marking goes by four. A document
    // can therefore be found marked through another that shares its branch, unit, series and
    // number.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P10383"),
                                QStringLiteral("PMARCAFACTELABCEGAP"),
                                QStringLiteral("SELECT ElaboroZavodServ FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND "
                                               "alfc = ? AND numser = ? AND numfact = ? AND tipcte = ? AND tipdoc = ?"));
    c.SetShort(1, k.emfc).SetShort(2, k.scfc).SetShort(3, k.alfc).SetText(4, k.numser).SetText(5, k.numfact);
    c.SetShort(6, k.tipcte).SetShort(7, k.tipdoc);
    const int st = c.FetchFirst();
    // A document that is not found (101) counts as unmarked and does not stop the run here.
    const int marked = st == 0 ? (c.GetShort(1) == 1 ? 1 : 0) : st == 101 ? 0 : st;
    c.SetClosable();
    return marked;
}

} // namespace

// Runs the whole voucher and tells the outcome. The order is fixed: the folio goes into the header
// and the rows, the consecutive into the rows, and the lines need all the rows filed. Each failure
// returns at once, before the final commit, with the outcome set and, for most database refusals,
// the cause.
Result MakeServicesVoucher(const ServicesRequest& q)
{
    Result out;
    if (q.invoices.isEmpty())
        return out;   // nothing ticked: no folio is taken
    // The distribution rows are filed under the unit's series: none, no voucher.
    if (qv::Trim(q.series).isEmpty()) {
        out.outcome = Outcome::NoSeries;
        return out;
    }
    qvcsgral_MOD::ConnectOnce();
    // Opened before the folio is taken, so that folio, header, rows, marks and lines all fall
    // within the same unit of work.
    qv::data::UnitOfWork work;
    int folio = 0;
    if (const int st = TakeVoucherFolio(q, QStringLiteral("ElaboroZavodServ"), QStringLiteral("PMARCAFACTELABCEGAP"),
                                        folio);
        st != 0) {
        out.outcome = st == 103 ? Outcome::DatabaseBusy : Outcome::NoFolio;
        if (st != revenue::payments::NoNumberLeft)   // no free folio: not a refusal
            out.cause = qv::data::RefusalCause(st);
        return out;
    }
    QString consecutive;
    // An empty consecutive with status 0 also ends the run, as NoFolio without a cause: the rows
    // could not be told apart from others without it.
    if (const int st = PFOLIOSCONSEFACT2_MOD::Execute(q.branch, q.unit, q.series, consecutive);
        st != 0 || consecutive.isEmpty()) {
        out.outcome = st == 103 ? Outcome::DatabaseBusy : Outcome::NoFolio;
        if (st != 0 && st != 1)   // 1: no free folio, not a refusal
            out.cause = qv::data::RefusalCause(st);
        return out;
    }
    // The single header is filled from the request and the first ticked invoice, so the order of
    // the list matters.
    const VoucherArgs a = VoucherArgsFor(q, q.invoices.first(), folio);
    if (const int st = PELABORACEGAPSERVCAB_MOD::Execute(a); st != 0) {
        out.outcome = HeaderOutcome(st);
        out.cause = qv::data::RefusalCause(st);
        return out;
    }
    // A document that shares its series and number with one taken before in
    // this run was distributed and marked with it.
    QSet<QString> taken;
    for (const InvoiceKey& k : q.invoices) {
        // The key has just the four fields by which the distribution and the mark are filed, for
        // example "1/2/A/15". Without the skip, a second document with the same four would be
        // distributed twice or be refused as already marked by this very run. Trailing blanks are
        // cut so that "A" and "A  " are one series.
        const QString document = QStringLiteral("%1/%2/%3/%4").arg(k.emfc).arg(k.scfc).arg(qv::RTrim(k.numser),
                                                                                          qv::RTrim(k.numfact));
        if (taken.contains(document))
            continue;
        taken.insert(document);
        // Set before the first check, so that whichever step fails below, the result names the
        // invoice it stopped at.
        out.stoppedAt = k;
        if (const int marked = markedForServices(k); marked != 0) {
            out.outcome = marked == 1 ? Outcome::AlreadyInVoucher : Outcome::NotCommitted;
            out.cause = qv::data::RefusalCause(marked);
            return out;
        }
        // The last steps of the chain use these same values: warehouse 0 and the consecutive are
        // what the voucher lines are searched by.
        if (const int st = PCREAFACT2SERVICIO_MOD::Execute(q.branch, q.unit, q.series, k.emfc, k.scfc, k.numser,
                                                           k.numfact, 0, consecutive, q.area, folio);
            st != 0) {
            out.outcome = st == 103 ? Outcome::Busy : Outcome::NotDistributed;
            return out;
        }
        // An invoice left unmarked would enter a second voucher.
        if (const int st = PMARCAFACTELABCEGAP_MOD::Execute(k); st != 0) {
            out.outcome = st == 103 ? Outcome::Busy : Outcome::NotCommitted;
            out.cause = qv::data::RefusalCause(st);
            return out;
        }
    }
    // From here on a failure concerns the voucher as a whole, so no invoice may be named any more.
    out.stoppedAt = {};
    if (const int st = PELABORACEGAPSERVDET_MOD::Execute(q.branch, q.unit, q.series, folio, consecutive, q.year);
        st != 0) {
        // Status 1 means a line of that number already exists and gets an outcome of its own.
        out.outcome = st == 1 ? Outcome::LineClash : st == 103 ? Outcome::DatabaseBusy : Outcome::NotCommitted;
        out.cause = qv::data::RefusalCause(st);
        return out;
    }
    if (const int st = work.Commit(); st != 0) {
        out.outcome = Outcome::NotCommitted;
        out.cause = qv::data::RefusalCause(st);
        return out;
    }
    // The folio is handed out only once the commit has succeeded, so a failed run does not show a
    // number that was not kept.
    out.folio = folio;
    out.outcome = Outcome::Done;
    return out;
}

QString ServicesPrintPage(const QString& environment, short branch, short unit, short year, int folio)
{
    // The label must match exactly apart from trailing blanks: "Ambiente QA  " passes,
    // "produccion" gives an empty address. Any other environment has no print page here.
    const QString label = qv::RTrim(environment);
    if (label != u"Produccion" && label != u"Ambiente QA")
        return {};
    return PrintPage(environment, branch, unit, year, folio);
}

} // namespace revenue::zavod151

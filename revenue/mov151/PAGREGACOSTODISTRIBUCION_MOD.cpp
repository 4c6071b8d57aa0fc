/*
 * Writes the distribution charge of a draft: an invoice line in ZEP.FACTTMP1 and its booking in
 * ZEP.FACT2. The remission is read first, because its area, warehouse and channel go into the
 * booking rows. Whether draft and remission share a branch then decides where the VAT goes: into
 * the charge row itself, or onto a VAT row that is increased if present and inserted if not. Any
 * status other than 0 ends the work at once, and Execute rolls it back.
 */
#include "revenue/mov151/PAGREGACOSTODISTRIBUCION_MOD.h"

#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PAGREGACOSTODISTRIBUCION_MOD {

using qv::Currency;
using qv::data::Cursor;

namespace {
const QString Object = QStringLiteral("PAGREGACOSTODISTRIBUCION");
// The connection is a parameter because the remission is read from the KELD2015 connection while
// the draft is written on the default one.
Cursor& declare(short conn, const char* name, const char* sql)
{
    return Cursor::Declare(conn, QString::fromLatin1(name), Object, QString::fromLatin1(sql));
}
} // namespace

namespace {

int write(const revenue::mov151::DraftTarget& d, revenue::mov151::Remission& r, const Currency& cost,
          const Currency& vatRate)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;

    // The remission's warehouse, channel and area (its last line's).
    short area = 0;
    // The sort ends on ArtDes and the loop overwrites its values on each row, so the area is that
    // of the last article description. With ARROZ in area 3 and GALLETA in area 5, the charge is
    // booked on area 5. A remission without lines leaves area 0 and r unchanged.
    Cursor& rem = declare(qvmdlcon_MOD::ConnKELD2015, "P09512",
                          "SELECT T1.AlmCve, T2.CanCve, T1.AlmCnt FROM (KELD2015.REMISION_FACTZEP1 T1 INNER JOIN "
                          "KELD2015.REMISION_FACTZEP T2 ON T2.RegCve = T1.RegCve AND T2.UniCve = T1.UniCve AND "
                          "T2.AlmCve = T1.AlmCve AND T2.DocOrd = T1.DocOrd) WHERE T1.RegCve = ? and T1.UniCve = ? "
                          "and T1.AlmCve = ? and T1.DocOrd = ? ORDER BY T1.RegCve, T1.UniCve, T1.AlmCve, "
                          "T1.DocOrd, T1.ArtDes");
    rem.SetFetchSize(10);
    rem.SetShort(1, r.branch).SetShort(2, r.unit).SetShort(3, r.warehouse).SetLong(4, r.order);
    int read = rem.FetchFirst();
    for (; read == 0; read = rem.FetchNext()) {
        r.warehouse = rem.GetShort(1);
        r.channel = rem.GetShort(2);
        area = rem.GetShort(3);
    }
    rem.SetClosable();
    // 101 means the rows ran out, the normal end of the loop; any other status is a failed read,
    // and its partial values must not be booked.
    if (read != 101)
        return read;

    // The line, after the draft's last one.
    Cursor& last = declare(conn, "P09513",
                           "SELECT MAX(consfactmp) FROM ZEP.FACTTMP1 WHERE emfctmp = ? AND scfctmp = ? AND alfctmp = ? "
                           "AND numsertmp = ? AND numfacttmp = ?");
    last.SetShort(1, d.branch).SetShort(2, d.unit).SetShort(3, d.warehouse).SetText(4, d.series).SetText(5, d.number);
    read = last.FetchFirst();
    const int line = (read == 0 ? last.GetLong(1) : 0) + 1;
    last.SetClosable();
    if (read != 0 && read != 101)
        return read;
    Cursor& ins = declare(conn, "P09514",
                          "INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                          "tipdoctmp, consfactmp, cantidadtmp, descriptmp, punitmp, ivalintmp, ppartida, TasaIepsTmp, "
                          "UnidadMedTmp, CveArtTmp, c_ClaveProdServTMP, c_ClaveUnidadTMP, suctmp, uoptmp, "
                          "impnvoivatmp, IvaIepsTmp, AreaZavodTmp) VALUES (?, ?, ?, ?, ?, ?, 1, ?, 1, "
                          "'COSTO DE DISTRIBUCION Y TRANSMISION', ?, ?, 7222001, 0, 'ZZ', 9999999, '80141700', 'EA', "
                          "0, 0, 0, 0, 0)");
    // Literals in the VALUES list take no parameter number. The fixed 1 for tipdoctmp comes after
    // the sixth marker, so the line number is parameter 7 and not 8.
    ins.SetShort(1, d.branch).SetShort(2, d.unit).SetShort(3, d.warehouse).SetText(4, d.series).SetText(5, d.number);
    ins.SetShort(6, d.clientType).SetLong(7, line).SetCurrency(8, cost).SetCurrency(9, vatRate);
    if (const int st = ins.Execute(); st != 0)
        return st;

    // Rounded once to cents and then used for either way of booking: 1234.56 at 0.16 gives
    // 197.5296, booked as 197.53.
    const Currency vat = qv_stdfu_mod::Round(cost * vatRate, 2);
    const QString date = revenue::mov151::ServerDate();
    // Only the branch is compared: a remission of another unit in the same branch still counts as
    // the draft's own.
    const bool ownBranch = d.branch == r.branch;

    Cursor& row = declare(
        conn, "P09515",
        "INSERT INTO ZEP.FACT2 (SucCve, UopCve, AlmCve, numser, ConsecutivoFact, FolioFactTmp1, CgSucOriF, CgUniOriF, "
        "CgPartidaF, CgFechaFactF, CgAyoF, CgFolioF, CgTpoDocF, CgAreaF, CgImporteF, CgRfcF, CgLugarExpedF, "
        "CgTpoIvaF, CgImpIvaF, CgTasaIvaF, CgImpIepsF, CgTasaIepsF, OrdenDoctoF, AlmDoctoF, CgCanalF, CgFolioCFDI, "
        "NumFolioFact, CgSerieOrigen, CgmFactFolioF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 12, ?, ?, ?, ' ', "
        "?, ?, ?, 0, 0, ?, ?, ?, ' ', ' ', ' ', ' ')");
    // Binds all 21 parameters on each call, because the same cursor may run twice, for the charge
    // and then for the VAT row. Without VAT the type, amount and rate are bound as zero, so
    // nothing stays over from an earlier binding.
    const auto bindRow = [&](std::int32_t item, const Currency& amount, bool withVat) {
        row.SetShort(1, d.branch).SetShort(2, d.unit).SetShort(3, d.warehouse).SetText(4, d.series);
        row.SetText(5, d.distribution).SetText(6, d.number).SetShort(7, r.branch).SetShort(8, r.unit);
        // The year comes from the first four characters of the server date: "2024-05-31" gives
        // 2024.
        row.SetLong(9, item).SetDate(10, date).SetShort(11, short(date.left(4).toInt())).SetLong(12, d.consecutive);
        row.SetShort(13, area).SetCurrency(14, amount).SetText(15, d.rfc);
        row.SetCurrency(16, withVat ? Currency::fromInt(4) : Currency()).SetCurrency(17, withVat ? vat : Currency());
        row.SetCurrency(18, withVat ? vatRate : Currency());
        row.SetLong(19, r.order).SetShort(20, r.warehouse).SetShort(21, r.channel);
    };
    // A cost of 1000.00 at 0.16 for another branch's remission makes one row of 1000.00 that
    // carries 160.00 of VAT. In the own branch this row has no VAT, and the 160.00 is booked
    // below.
    bindRow(revenue::mov151::DistributionCostItem, cost, !ownBranch);
    // a row met as a duplicate would lose its amount: it stops the run
    if (const int st = row.Execute(); st != 0)
        return st;

    // Raw 1600 is 0.16, as Currency keeps four decimals. At rate 0 there is no VAT to book.
    if (ownBranch && vatRate == Currency::fromRaw(1600)) {
        Cursor& find = declare(conn, "P09516",
                               "SELECT CgImporteF FROM ZEP.FACT2 WHERE SucCve = ? AND UopCve = ? AND AlmCve = ? AND "
                               "numser = ? AND ConsecutivoFact = ? AND FolioFactTmp1 = ? AND CgSucOriF = ? AND "
                               "CgUniOriF = ? AND CgPartidaF = ?");
        // Binds the nine key columns from a given position: 1 for the SELECT, 2 for the UPDATE,
        // whose first parameter is the new amount.
        const auto key = [&](Cursor& c, int first) {
            c.SetShort(first, d.branch).SetShort(first + 1, d.unit).SetShort(first + 2, d.warehouse);
            c.SetText(first + 3, d.series).SetText(first + 4, d.distribution).SetText(first + 5, d.number);
            c.SetShort(first + 6, r.branch).SetShort(first + 7, r.unit).SetLong(first + 8, revenue::mov151::VatItem);
        };
        key(find, 1);
        int st = find.FetchFirst();
        if (st != 0 && st != 101) {
            find.SetClosable();
            return st;   // not read: not taken for a row that is not there
        }
        if (st == 0) {
            // Added to what the row already holds, so earlier VAT is kept: 320.00 and 160.00 make
            // 480.00.
            const Currency amount = find.GetCurrency(1) + vat;
            find.SetClosable();
            Cursor& upd = declare(conn, "P09517",
                                  "UPDATE ZEP.FACT2 SET CgImporteF = ? WHERE SucCve = ? AND UopCve = ? AND AlmCve = ? "
                                  "AND numser = ? AND ConsecutivoFact = ? AND FolioFactTmp1 = ? AND CgSucOriF = ? AND "
                                  "CgUniOriF = ? AND CgPartidaF = ?");
            upd.SetCurrency(1, amount);
            key(upd, 2);
            st = upd.Execute();
        } else {
            find.SetClosable();
            // Here the VAT is the row's main amount, so its own VAT columns stay zero.
            bindRow(revenue::mov151::VatItem, vat, false);
            st = row.Execute();
        }
        if (st != 0)
            return st;
    }
    // The commit's status is the result, so a failed commit also reaches the rollback in Execute.
    return qv::data::CommitAll();
}

} // namespace

// A procedure that did not do its part ends its work: nothing of it stays (the
// caller's unit of work, if any, is rolled back with it).
int Execute(const revenue::mov151::DraftTarget& d, revenue::mov151::Remission& r, const Currency& cost,
            const Currency& vatRate)
{
    // The status is kept before the rollback, so the caller learns why the write stopped and not
    // how the rollback went.
    const int status = write(d, r, cost, vatRate);
    if (status != 0)
        qv::data::RollbackAll();
    return status;
}

} // namespace PAGREGACOSTODISTRIBUCION_MOD

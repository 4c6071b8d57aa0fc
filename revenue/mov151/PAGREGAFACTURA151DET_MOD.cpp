#include "revenue/mov151/PAGREGAFACTURA151DET_MOD.h"

#include "revenue/documents/ChargedRates.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PAGREGAFACTURA151DET_MOD {

using qv::Currency;
using qv::data::Cursor;
using revenue::mov151::DraftTarget;
using revenue::mov151::Remission;

namespace {

const QString Object = QStringLiteral("PAGREGAFACTURA151DET");

QString& rateRefusal()
{
    static QString text;
    return text;
}

Cursor& declare(short conn, const char* name, const char* sql)
{
    return Cursor::Declare(conn, QString::fromLatin1(name), Object, QString::fromLatin1(sql));
}

// The nine columns that identify a distribution row, bound from position 1.
void bindRowKey(Cursor& c, int first, const DraftTarget& d, const Remission& r, std::int32_t item)
{
    c.SetShort(first, d.branch).SetShort(first + 1, d.unit).SetShort(first + 2, d.warehouse);
    c.SetText(first + 3, d.series).SetText(first + 4, d.distribution).SetText(first + 5, d.number);
    c.SetShort(first + 6, r.branch).SetShort(first + 7, r.unit).SetLong(first + 8, item);
}

struct RowValues {
    std::int32_t item = 0;
    short area = 0;
    Currency amount;
    Currency vatType;
    Currency vat;
    Currency ieps;
    Currency iepsRate;
    Currency vatRate;
};

// Adds to the distribution row of the item, or writes it. Status of the write.
int book(const DraftTarget& d, const Remission& r, const QString& date, const RowValues& v, bool addTaxes)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    Cursor& find = declare(conn, "P09297",
                           "SELECT CgImporteF, CgImpIvaF, CgImpIepsF FROM ZEP.FACT2 WHERE SucCve = ? AND UopCve = ? "
                           "AND AlmCve = ? AND numser = ? AND ConsecutivoFact = ? AND FolioFactTmp1 = ? AND "
                           "CgSucOriF = ? AND CgUniOriF = ? AND CgPartidaF = ?");
    bindRowKey(find, 1, d, r, v.item);
    if (find.FetchFirst() == 0) {
        Currency amount = find.GetCurrency(1) + v.amount;
        Currency vat = find.GetCurrency(2);
        Currency ieps = find.GetCurrency(3);
        find.SetClosable();
        if (addTaxes) {
            vat += v.vat;
            ieps += v.ieps;
        }
        Cursor& upd = declare(conn, "P09298",
                              "UPDATE ZEP.FACT2 SET CgImporteF = ?, CgImpIvaF = ?, CgImpIepsF = ? WHERE SucCve = ? "
                              "AND UopCve = ? AND AlmCve = ? AND numser = ? AND ConsecutivoFact = ? AND "
                              "FolioFactTmp1 = ? AND CgSucOriF = ? AND CgUniOriF = ? AND CgPartidaF = ?");
        upd.SetCurrency(1, amount).SetCurrency(2, vat).SetCurrency(3, ieps);
        bindRowKey(upd, 4, d, r, v.item);
        return upd.Execute();
    }
    find.SetClosable();
    Cursor& ins = declare(
        conn, "P09299",
        "INSERT INTO ZEP.FACT2 (SucCve, UopCve, AlmCve, numser, ConsecutivoFact, FolioFactTmp1, CgSucOriF, "
        "CgUniOriF, CgPartidaF, CgFechaFactF, CgAyoF, CgFolioF, CgTpoDocF, CgAreaF, CgImporteF, CgRfcF, "
        "CgLugarExpedF, CgTpoIvaF, CgImpIvaF, CgImpIepsF, OrdenDoctoF, AlmDoctoF, CgCanalF, CgTasaIepsF, "
        "CgTasaIvaF, CgFolioCFDI, NumFolioFact, CgSerieOrigen, CgmFactFolioF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, 12, ?, ?, ?, ' ', ?, ?, ?, ?, ?, ?, ?, ?, ' ', ' ', ' ', ' ')");
    bindRowKey(ins, 1, d, r, v.item);
    ins.SetDate(10, date).SetShort(11, short(date.left(4).toInt())).SetLong(12, d.consecutive);
    ins.SetShort(13, v.area).SetCurrency(14, v.amount).SetText(15, d.rfc);
    ins.SetCurrency(16, v.vatType).SetCurrency(17, v.vat).SetCurrency(18, v.ieps);
    ins.SetLong(19, r.order).SetShort(20, r.warehouse).SetShort(21, r.channel);
    ins.SetCurrency(22, v.iepsRate).SetCurrency(23, v.vatRate);
    const int st = ins.Execute();
    return st == 1 ? 0 : st;   // a row already there stays
}

} // namespace

QString RateRefusal() { return rateRefusal(); }

int Execute(const DraftTarget& d, Remission& r)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString date = revenue::mov151::ServerDate();
    const bool ownBranch = d.branch == r.branch;

    // The next line number of the draft.
    Cursor& last = declare(conn, "P09292",
                           "SELECT MAX(consfactmp) FROM ZEP.FACTTMP1 WHERE emfctmp = ? AND scfctmp = ? AND alfctmp = ? "
                           "AND numsertmp = ? AND numfacttmp = ?");
    last.SetShort(1, d.branch).SetShort(2, d.unit).SetShort(3, d.warehouse).SetText(4, d.series).SetText(5, d.number);
    int nextLine = (last.FetchFirst() == 0 ? last.GetLong(1) : 0) + 1;
    last.SetClosable();

    // The remission's lines (read whole before writing: the statements share the connection).
    struct Line {
        short warehouse = 0, channel = 0, area = 0, grammage = 0;
        std::int32_t article = 0, pieces = 0, item = 0;
        QString description, unit;
        Currency price, iepsPercent, vatAmount, vatPercent;
    };
    QList<Line> lines;
    Cursor& rem = declare(qvmdlcon_MOD::ConnKELD2015, "P09293",
                          "SELECT T1.AlmCve, T2.CanCve, T1.ArtCve, T1.ArtDes, T1.UniMedCve, T1.ArtGramaje, T1.AlmCnt, "
                          "T1.PrecioUni, T1.DocPiezas, T1.ArtIeps, T1.DocImpIva, T1.ArtIva, T1.PartCve FROM "
                          "(KELD2015.REMISION_FACTZEP1 T1 INNER JOIN KELD2015.REMISION_FACTZEP T2 ON T2.RegCve = "
                          "T1.RegCve AND T2.UniCve = T1.UniCve AND T2.AlmCve = T1.AlmCve AND T2.DocOrd = T1.DocOrd) "
                          "WHERE T1.RegCve = ? AND T1.UniCve = ? AND T1.AlmCve = ? AND T1.DocOrd = ? "
                          "ORDER BY T1.RegCve, T1.UniCve, T1.AlmCve, T1.DocOrd, T1.DocRen");
    rem.SetFetchSize(10);
    rem.SetShort(1, r.branch).SetShort(2, r.unit).SetShort(3, r.warehouse).SetLong(4, r.order);
    for (int st = rem.FetchFirst(); st == 0; st = rem.FetchNext()) {
        Line l;
        l.warehouse = rem.GetShort(1);
        l.channel = rem.GetShort(2);
        l.article = rem.GetLong(3);
        l.description = rem.GetText(4);
        l.unit = rem.GetText(5);
        l.grammage = rem.GetShort(6);
        l.area = rem.GetShort(7);
        l.price = rem.GetCurrency(8);
        l.pieces = rem.GetLong(9);
        l.iepsPercent = rem.GetCurrency(10);
        l.vatAmount = rem.GetCurrency(11);
        l.vatPercent = rem.GetCurrency(12);
        l.item = rem.GetLong(13);
        lines << l;
    }
    rem.SetClosable();

    // A rate the CFDI would leave out: nothing of the remission is written.
    rateRefusal().clear();
    for (const Line& l : lines) {
        if (l.pieces <= 0)
            continue;
        const Currency iepsRate = qv_stdfu_mod::Round(l.iepsPercent / 100, 3);
        const Currency vatRate = l.vatAmount.isZero() ? Currency() : qv_stdfu_mod::Round(l.vatPercent / 100, 2);
        const QString refusal = revenue::documents::UnchargedRateText(vatRate, iepsRate);
        if (!refusal.isEmpty()) {
            rateRefusal() = QStringLiteral("el artículo %1 (%2): ").arg(l.article).arg(qv::Trim(l.description)) +
                            refusal;
            return RateRefused;
        }
    }

    int taken = 0;
    for (const Line& l : lines) {
        r.warehouse = l.warehouse;
        r.channel = l.channel;
        if (l.pieces <= 0)
            continue;
        const Currency amount = qv_stdfu_mod::Round(l.price * l.pieces, 2);
        const Currency iepsRate = qv_stdfu_mod::Round(l.iepsPercent / 100, 3);
        const Currency ieps = qv_stdfu_mod::Round(amount * iepsRate, 2);
        const Currency vatRate = l.vatAmount.isZero() ? Currency() : qv_stdfu_mod::Round(l.vatPercent / 100, 2);
        const Currency vat = qv_stdfu_mod::Round(amount * vatRate, 2);
        const QString unitText = QString::number(l.grammage) + QLatin1Char(' ') + qv::RTrim(l.unit);

        // The draft line: merged with the same article at the same price.
        Cursor& same = declare(conn, "P09294",
                               "SELECT consfactmp, cantidadtmp, TasaIepsTmp, ivalintmp, tipctetmp, tipdoctmp FROM "
                               "ZEP.FACTTMP1 WHERE emfctmp = ? AND scfctmp = ? AND alfctmp = ? AND numsertmp = ? AND "
                               "numfacttmp = ? AND CveArtTmp = ? AND punitmp = ? ORDER BY consfactmp");
        same.SetShort(1, d.branch).SetShort(2, d.unit).SetShort(3, d.warehouse).SetText(4, d.series);
        same.SetText(5, d.number).SetLong(6, l.article).SetCurrency(7, l.price);
        struct Merge {
            int line;
            Currency quantity, ieps, vat;
            short tipcte, tipdoc;
        };
        QList<Merge> merges;
        for (int st = same.FetchFirst(); st == 0; st = same.FetchNext())
            merges << Merge{same.GetLong(1), same.GetCurrency(2), same.GetCurrency(3), same.GetCurrency(4),
                            same.GetShort(5), same.GetShort(6)};
        same.SetClosable();
        for (const Merge& m : merges) {
            Cursor& upd = declare(conn, "P09295",
                                  "UPDATE ZEP.FACTTMP1 SET cantidadtmp = ?, TasaIepsTmp = ?, ivalintmp = ? WHERE "
                                  "emfctmp = ? AND scfctmp = ? AND alfctmp = ? AND numsertmp = ? AND numfacttmp = ? "
                                  "AND tipctetmp = ? AND tipdoctmp = ? AND consfactmp = ?");
            upd.SetCurrency(1, m.quantity + Currency::fromInt(l.pieces));
            upd.SetCurrency(2, m.ieps.isZero() ? iepsRate : m.ieps).SetCurrency(3, m.vat.isZero() ? vatRate : m.vat);
            upd.SetShort(4, d.branch).SetShort(5, d.unit).SetShort(6, d.warehouse).SetText(7, d.series);
            upd.SetText(8, d.number).SetShort(9, m.tipcte).SetShort(10, m.tipdoc).SetLong(11, m.line);
            if (const int st = upd.Execute(); st != 0)
                return -st;
        }
        if (merges.isEmpty()) {
            Cursor& ins = declare(
                conn, "P09296",
                "INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
                "consfactmp, cantidadtmp, descriptmp, punitmp, ivalintmp, suctmp, uoptmp, ppartida, TasaIepsTmp, "
                "UnidadMedTmp, CveArtTmp, AreaZavodTmp, c_ClaveProdServTMP, c_ClaveUnidadTMP, impnvoivatmp, "
                "IvaIepsTmp) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '80141701', 'EA', 0, 0)");
            ins.SetShort(1, d.branch).SetShort(2, d.unit).SetShort(3, d.warehouse).SetText(4, d.series);
            ins.SetText(5, d.number).SetShort(6, d.clientType).SetLong(7, nextLine);
            ins.SetCurrency(8, Currency::fromInt(l.pieces)).SetText(9, l.description).SetCurrency(10, l.price);
            ins.SetCurrency(11, vatRate).SetShort(12, r.branch).SetShort(13, r.unit).SetLong(14, l.item);
            ins.SetCurrency(15, iepsRate).SetText(16, unitText).SetLong(17, l.article).SetShort(18, l.area);
            if (const int st = ins.Execute(); st != 0 && st != 1)
                return -st;
            ++nextLine;
        }

        // The budget distribution.
        RowValues item{.item = l.item, .area = l.area, .amount = amount};
        if (!ownBranch)
            item = {.item = l.item, .area = l.area, .amount = amount, .vatType = Currency::fromInt(4), .vat = vat,
                    .ieps = ieps, .iepsRate = iepsRate, .vatRate = vatRate};
        if (const int st = book(d, r, date, item, !ownBranch); st != 0)
            return -st;
        if (ownBranch && vatRate == Currency::fromRaw(1600))
            if (const int st = book(d, r, date, {.item = revenue::mov151::VatItem, .area = l.area, .amount = vat}, false);
                st != 0)
                return -st;
        if (ownBranch && !iepsRate.isZero())
            if (const std::int32_t iepsItem = revenue::mov151::IepsItem(iepsRate); iepsItem != 0)
                if (const int st = book(d, r, date, {.item = iepsItem, .area = l.area, .amount = ieps}, false); st != 0)
                    return -st;

        // The record that the remission is in the draft (once).
        Cursor& reg = declare(conn, "P092916",
                              "INSERT INTO ZEP.REMISIONFACTURADA (RFSucCve, RFUopCve, RFAlmCve, RFNumSer, RFConsecutivo, "
                              "RFOrdenDocto, RFCanal, RFFolioFactTmp, RFFolioFact, RFFolioFiscal) VALUES (?, ?, ?, ?, ?, "
                              "?, ?, ?, ' ', ' ')");
        reg.SetShort(1, r.branch).SetShort(2, r.unit).SetShort(3, r.warehouse).SetText(4, d.series);
        reg.SetText(5, d.distribution).SetLong(6, r.order).SetShort(7, r.channel).SetText(8, d.number);
        if (const int st = reg.Execute(); st != 0 && st != 1)
            return -st;
        ++taken;
        qv::data::CommitAll();
    }
    qv::data::CommitAll();
    return taken;
}

} // namespace PAGREGAFACTURA151DET_MOD

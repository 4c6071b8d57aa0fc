/*
 * Puts the lines of one remission into an existing draft and books their amounts on the budget
 * distribution. The remission is read to its end and its rates are checked before the first
 * insert, so a partial read or an uncharged rate stops the run with no line written. Each line
 * with pieces then goes through the same steps: merge or insert the draft line, book the amounts,
 * record the remission, commit. Inner statuses are returned negated, and Execute takes a negative
 * result as the signal to roll back. The text behind a rate refusal is kept apart from the return
 * value, in state shared by all callers.
 */
#include "revenue/mov151/PAGREGAFACTURA151DET_MOD.h"

#include "runtime/core/Format.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PAGREGAFACTURA151DET_MOD {

using qv::Currency;
using qv::data::Cursor;
using revenue::mov151::DraftTarget;
using revenue::mov151::Remission;

namespace {

const QString Object = QStringLiteral("PAGREGAFACTURA151DET");

// One text for the whole process, created on first use. It is cleared only once a remission has
// been read to its end, so it belongs to the latest call just when that call returned RateRefused.
QString& rateRefusal()
{
    static QString text;
    return text;
}

Cursor& declare(short conn, const char* name, const char* sql)
{
    return Cursor::Declare(conn, QString::fromLatin1(name), Object, QString::fromLatin1(sql));
}

} // namespace

QString RateRefusal() { return rateRefusal(); }

namespace {

// Returns the count of lines taken, or a negative value that makes Execute roll back. An empty
// remission passes through both loops untouched and gives 0.
int write(const DraftTarget& d, Remission& r)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    // Read once, so that the distribution rows of one remission share one date even if the run
    // crosses midnight.
    const QString date = revenue::mov151::ServerDate();

    // The next line number of the draft.
    Cursor& last = declare(conn, "P09292",
                           "SELECT MAX(consfactmp) FROM ZEP.FACTTMP1 WHERE emfctmp = ? AND scfctmp = ? AND alfctmp = ? "
                           "AND numsertmp = ? AND numfacttmp = ?");
    last.SetShort(1, d.branch).SetShort(2, d.unit).SetShort(3, d.warehouse).SetText(4, d.series).SetText(5, d.number);
    int read = last.FetchFirst();
    // Numbering continues after the highest line in the draft: with a maximum of 7 the next line
    // is 8. The fetch status is judged only after the cursor has been released, so the failing
    // path releases it too.
    int nextLine = (read == 0 ? last.GetLong(1) : 0) + 1;
    last.SetClosable();
    if (read != 0 && read != 101)
        return -read;

    // The remission's lines (read whole before writing: the statements share the connection).
    using revenue::mov151::RemissionLine;
    QList<RemissionLine> lines;
    Cursor& rem = declare(qvmdlcon_MOD::ConnKELD2015, "P09293",
                          "SELECT T1.AlmCve, T2.CanCve, T1.ArtCve, T1.ArtDes, T1.UniMedCve, T1.ArtGramaje, T1.AlmCnt, "
                          "T1.PrecioUni, T1.DocPiezas, T1.ArtIeps, T1.DocImpIva, T1.ArtIva, T1.PartCve FROM "
                          "(KELD2015.REMISION_FACTZEP1 T1 INNER JOIN KELD2015.REMISION_FACTZEP T2 ON T2.RegCve = "
                          "T1.RegCve AND T2.UniCve = T1.UniCve AND T2.AlmCve = T1.AlmCve AND T2.DocOrd = T1.DocOrd) "
                          "WHERE T1.RegCve = ? AND T1.UniCve = ? AND T1.AlmCve = ? AND T1.DocOrd = ? "
                          "ORDER BY T1.RegCve, T1.UniCve, T1.AlmCve, T1.DocOrd, T1.DocRen");
    rem.SetFetchSize(10);
    rem.SetShort(1, r.branch).SetShort(2, r.unit).SetShort(3, r.warehouse).SetLong(4, r.order);
    // A remission read in part is not invoiced in part.
    for (read = rem.FetchFirst(); read == 0; read = rem.FetchNext()) {
        // The getters go by position in the SELECT list, so a column added in the middle shifts
        // every number after it.
        RemissionLine l;
        l.warehouse = rem.GetShort(1);
        l.channel = rem.GetShort(2);
        l.article = rem.GetLong(3);
        l.description = rem.GetText(4);
        l.unit = rem.GetText(5);
        l.grammage = rem.GetLong(6);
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
    // Only 101, the end of the rows, proves that the whole remission was read. Any other status
    // that ended the loop is a failure, even if some lines had already arrived.
    if (read != 101)
        return -read;

    // A rate the CFDI would leave out: nothing of the remission is written.
    rateRefusal().clear();
    for (const RemissionLine& l : lines) {
        // A line without pieces is never written, so its rates cannot refuse the remission.
        if (l.pieces <= 0)
            continue;
        // The percentage counts only when the line also carries a VAT amount: 16 with an amount
        // gives 0.16, 16 with amount 0 gives 0. The writing loop derives the rate in the same way,
        // and the two must stay alike or a rate could be written that was not checked here.
        const Currency vatRate = l.vatAmount.isZero() ? Currency() : qv_stdfu_mod::Round(l.vatPercent / 100, 2);
        rateRefusal() = revenue::mov151::RateRefusalOf(l.article, l.description, vatRate,
                                                       revenue::mov151::IepsRate(l.iepsPercent));
        if (!rateRefusal().isEmpty())
            return RateRefused;
    }

    int taken = 0;
    for (const RemissionLine& l : lines) {
        // Set before the test for pieces, so a skipped line also updates them and the last line
        // read decides what the caller gets back. BookLine and the remission record below take
        // both values from r.
        r.warehouse = l.warehouse;
        r.channel = l.channel;
        if (l.pieces <= 0)
            continue;
        // The amounts belong to this remission line alone, also when its quantity is merged into
        // an older draft line. VAT and IEPS are each taken on the plain amount, not one on top of
        // the other: 3 pieces at 33.33 give 99.99, IEPS at 0.08 gives 8.00 and VAT at 0.16 gives
        // 16.00.
        const Currency amount = qv_stdfu_mod::Round(l.price * l.pieces, 2);
        const Currency iepsRate = revenue::mov151::IepsRate(l.iepsPercent);
        const Currency ieps = qv_stdfu_mod::Round(amount * iepsRate, 2);
        const Currency vatRate = l.vatAmount.isZero() ? Currency() : qv_stdfu_mod::Round(l.vatPercent / 100, 2);
        const Currency vat = qv_stdfu_mod::Round(amount * vatRate, 2);
        const QString unitText = revenue::mov151::UnitText(l.grammage, l.unit);

        // The draft line: merged with the same article at the same price.
        Cursor& same = declare(conn, "P09294",
                               "SELECT consfactmp, cantidadtmp, TasaIepsTmp, ivalintmp, tipctetmp, tipdoctmp FROM "
                               "ZEP.FACTTMP1 WHERE emfctmp = ? AND scfctmp = ? AND alfctmp = ? AND numsertmp = ? AND "
                               "numfacttmp = ? AND CveArtTmp = ? AND punitmp = ? ORDER BY consfactmp");
        // Lines inserted earlier in this same loop are found too, so two remission lines with
        // equal article and price end up in one draft line.
        same.SetShort(1, d.branch).SetShort(2, d.unit).SetShort(3, d.warehouse).SetText(4, d.series);
        same.SetText(5, d.number).SetLong(6, l.article).SetCurrency(7, l.price);
        struct Merge {
            int line;
            Currency quantity, ieps, vat;
            short tipcte, tipdoc;
        };
        // Collected first and updated afterwards, so that the lookup cursor is released before the
        // updates run.
        QList<Merge> merges;
        for (read = same.FetchFirst(); read == 0; read = same.FetchNext())
            merges << Merge{same.GetLong(1), same.GetCurrency(2), same.GetCurrency(3), same.GetCurrency(4),
                            same.GetShort(5), same.GetShort(6)};
        same.SetClosable();
        if (read != 101)
            return -read;
        for (const Merge& m : merges) {
            Cursor& upd = declare(conn, "P09295",
                                  "UPDATE ZEP.FACTTMP1 SET cantidadtmp = ?, TasaIepsTmp = ?, ivalintmp = ? WHERE "
                                  "emfctmp = ? AND scfctmp = ? AND alfctmp = ? AND numsertmp = ? AND numfacttmp = ? "
                                  "AND tipctetmp = ? AND tipdoctmp = ? AND consfactmp = ?");
            // The quantity grows by the new pieces, 10 and 5 giving 15. A rate already on the
            // draft line is kept; only a zero rate is filled from the new line.
            upd.SetCurrency(1, m.quantity + Currency::fromInt(l.pieces));
            upd.SetCurrency(2, m.ieps.isZero() ? iepsRate : m.ieps).SetCurrency(3, m.vat.isZero() ? vatRate : m.vat);
            upd.SetShort(4, d.branch).SetShort(5, d.unit).SetShort(6, d.warehouse).SetText(7, d.series);
            // The client and document types come from the row that was found, since the lookup
            // does not filter by them and the row may differ from d.clientType.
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
            // The origin columns take the remission's branch and unit, which can differ from those
            // of the draft in the key columns.
            ins.SetCurrency(11, vatRate).SetShort(12, r.branch).SetShort(13, r.unit).SetLong(14, l.item);
            ins.SetCurrency(15, iepsRate).SetText(16, unitText).SetLong(17, l.article).SetShort(18, l.area);
            // a line of the new number met as a duplicate would be lost: it stops the run
            if (const int st = ins.Execute(); st != 0)
                return -st;
            // Advances only after an insert; a merged line uses up no number.
            ++nextLine;
        }

        // The budget distribution.
        if (const int st = revenue::mov151::BookLine(
                d, r, date,
                {.item = l.item, .area = l.area, .amount = amount, .vat = vat, .vatRate = vatRate, .ieps = ieps,
                 .iepsRate = iepsRate},
                {.object = "PAGREGAFACTURA151DET", .find = "P09297", .update = "P09298", .insert = "P09299"});
            st != 0)
            return -st;

        // The record that the remission is in the draft (once).
        Cursor& reg = declare(conn, "P092916",
                              "INSERT INTO ZEP.REMISIONFACTURADA (RFSucCve, RFUopCve, RFAlmCve, RFNumSer, RFConsecutivo, "
                              "RFOrdenDocto, RFCanal, RFFolioFactTmp, RFFolioFact, RFFolioFiscal) VALUES (?, ?, ?, ?, ?, "
                              "?, ?, ?, ' ', ' ')");
        reg.SetShort(1, r.branch).SetShort(2, r.unit).SetShort(3, r.warehouse).SetText(4, d.series);
        reg.SetText(5, d.distribution).SetLong(6, r.order).SetShort(7, r.channel).SetText(8, d.number);
        // Status 1, a duplicate, is expected: the insert runs for every line taken, and from the
        // second line on the remission is normally recorded already.
        if (const int st = reg.Execute(); st != 0 && st != 1)
            return -st;
        // Counts remission lines, not draft lines: three lines merged into one still give 3.
        ++taken;
        if (const int st = qv::data::CommitAll(); st != 0)
            return -st;
    }
    if (const int st = qv::data::CommitAll(); st != 0)
        return -st;
    return taken;
}

} // namespace

// A procedure that did not do its part ends its work: nothing of it stays (the
// caller's unit of work, if any, is rolled back with it).
int Execute(const DraftTarget& d, Remission& r)
{
    // RateRefused is negative as well, so a refusal also rolls back whatever the caller had
    // pending.
    const int status = write(d, r);
    if (status < 0)
        qv::data::RollbackAll();
    return status;
}

} // namespace PAGREGAFACTURA151DET_MOD

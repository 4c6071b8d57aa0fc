/*
 * Turns one remission into a draft of its own. Everything that can refuse the remission by its
 * content is checked on lines held in memory; only then does a unit of work open, in which the
 * number, the header, the lines with their distribution, and the line count follow in that order.
 * The order matters: the header call supplies the RFC that the distribution rows use, and the
 * count is known only after the last line. Any early return leaves the unit of work uncommitted.
 * The outcome travels in one Result, filled in along the way.
 */
#include "revenue/mov151/PAGREGAFACTURA151_MOD.h"

#include "common/drafts/PFOLFAC2_MOD.h"
#include "revenue/mov151/PAGREGAFACTURA151CAB_MOD.h"

#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QList>

namespace PAGREGAFACTURA151_MOD {

using qv::Currency;
using qv::data::Cursor;
using revenue::mov151::DraftTarget;
using revenue::mov151::Remission;
using revenue::mov151::RemissionLine;

namespace {

const QString Object = QStringLiteral("PAGREGAFACTURA151");

Cursor& declare(short conn, const char* name, const char* sql)
{
    return Cursor::Declare(conn, QString::fromLatin1(name), Object, QString::fromLatin1(sql));
}

// A remission line with the amounts of its draft line.
struct Line {
    RemissionLine in;
    Currency amount, vatRate, vat, iepsRate, ieps;
};

// Reads the remission's lines and computes their amounts. The list may be partial when status is
// not 0, so the caller must test status before using it.
QList<Line> readLines(const Remission& r, int& status)
{
    Cursor& c = declare(qvmdlcon_MOD::ConnKELD2015, "P09253",
                        "SELECT T1.AlmCve, T2.CanCve, T1.ArtCve, T1.ArtDes, T1.UniMedCve, T1.ArtGramaje, T1.AlmCnt, "
                        "T1.PrecioUni, T1.DocPiezas, T1.ArtIeps, T1.DocImpIva, T1.PartCve FROM "
                        "(KELD2015.REMISION_FACTZEP1 T1 INNER JOIN KELD2015.REMISION_FACTZEP T2 ON T2.RegCve = "
                        "T1.RegCve AND T2.UniCve = T1.UniCve AND T2.AlmCve = T1.AlmCve AND T2.DocOrd = T1.DocOrd) "
                        "WHERE T1.RegCve = ? AND T1.UniCve = ? AND T1.AlmCve = ? AND T1.DocOrd = ? "
                        "ORDER BY T1.RegCve, T1.UniCve, T1.AlmCve, T1.DocOrd, T1.ArtDes, T1.DocRen");
    c.SetFetchSize(10);
    c.SetShort(1, r.branch).SetShort(2, r.unit).SetShort(3, r.warehouse).SetLong(4, r.order);
    QList<Line> lines;
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext()) {
        Line l;
        l.in.warehouse = c.GetShort(1);
        l.in.channel = c.GetShort(2);
        l.in.article = c.GetLong(3);
        l.in.description = c.GetText(4);
        l.in.unit = c.GetText(5);
        l.in.grammage = c.GetLong(6);
        l.in.area = c.GetShort(7);
        l.in.price = c.GetCurrency(8);
        l.in.pieces = c.GetLong(9);
        l.in.iepsPercent = c.GetCurrency(10);
        l.in.vatAmount = c.GetCurrency(11);
        l.in.item = c.GetLong(12);
        // The base for both taxes, rounded to cents before any rate is applied.
        l.amount = qv_stdfu_mod::Round(l.in.price * l.in.pieces, 2);
        // The VAT rate the line's VAT amount shows; none without an amount.
        const Currency vatPercent = l.amount.isZero() ? Currency() : l.in.vatAmount * 100 / l.amount;
        // With a VAT amount of 8.00 on 50.00 the percentage is 8.00 * 100 / 50.00 = 16 and the
        // rate 0.16. The zero test above it avoids a division by zero.
        l.vatRate = qv_stdfu_mod::Round(vatPercent / 100, 2);
        // Recomputed from the rounded rate, so it can differ by cents from the VAT amount read:
        // 15.99 on 100.00 gives rate 0.16 and a VAT of 16.00.
        l.vat = qv_stdfu_mod::Round(l.amount * l.vatRate, 2);
        l.iepsRate = revenue::mov151::IepsRate(l.in.iepsPercent);
        l.ieps = qv_stdfu_mod::Round(l.amount * l.iepsRate, 2);
        lines << l;
    }
    c.SetClosable();
    // 101 is the normal end of the rows and becomes 0; a remission without lines is therefore a
    // success with an empty list.
    status = st == 101 ? 0 : st;
    return lines;
}

// Names the remission in the refusals as branch-unit-warehouse-order, for example 1-1-300-4711.
QString remissionText(const Remission& r)
{
    return QStringLiteral("%1-%2-%3-%4").arg(r.branch).arg(r.unit).arg(r.warehouse).arg(r.order);
}

} // namespace

Result Execute(const DraftTarget& target, Remission& r)
{
    Result out;
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;

    // What the remission holds decides before anything is written: all of
    // it (a remission read in part is not invoiced in part).
    // A read, a write or the commit that failed ends the draft: the unit of
    // work rolls back and the refusal says why, in the clerk's words.
    const auto fail = [&](int status) {
        // Only 1 and 103 have a state of their own; every other status becomes Failed, and the
        // cause survives only in the refusal text.
        out.status = status == 1 ? Status::Duplicate : status == 103 ? Status::Busy : Status::Failed;
        out.refusal = QStringLiteral("No se generó la factura de la remisión %1: %2.")
                          .arg(remissionText(r), qv::data::RefusalCause(status));
        return out;
    };
    int read = 0;
    const QList<Line> lines = readLines(r, read);
    if (read != 0)
        return fail(read);
    // All lines count, those without pieces too, because each becomes a draft line: 99 pass, 100
    // are refused.
    if (lines.size() > MaxLines) {
        out.status = Status::TooManyLines;
        out.refusal = QStringLiteral("La remisión %1 tiene %2 líneas y una factura admite %3; no se generó la factura.")
                          .arg(remissionText(r))
                          .arg(lines.size())
                          .arg(MaxLines);
        return out;
    }
    for (const Line& l : lines) {
        // The refusal field doubles as the result of the check. It is empty again after a line
        // that passes, so a draft that succeeds carries no refusal.
        out.refusal = revenue::mov151::RateRefusalOf(l.in.article, l.in.description, l.vatRate, l.iepsRate);
        if (!out.refusal.isEmpty()) {
            out.status = Status::RateRefused;
            // Both texts go in through a single arg call, so a percent sign followed by a digit in
            // the first is not taken for a placeholder.
            out.refusal = QStringLiteral("No se generó la factura: %1 (remisión %2)").arg(out.refusal, remissionText(r));
            return out;
        }
    }

    // Opened only after the checks, so a refused remission never starts one. From here on, a
    // return before Commit abandons the writes.
    qv::data::UnitOfWork work;
    // A working copy: the number, the consecutive and the RFC are filled in here, and the caller's
    // target stays as it was. The caller learns the number from the Result.
    DraftTarget d = target;
    short tipdoc = 1;
    PFOLFAC2_MOD::Execute(d.branch, d.unit, d.warehouse, tipdoc, d.number, d.consecutive);
    // A consecutive of 0 is how the numbering call says that it has no number to give.
    if (d.consecutive == 0) {
        out.status = Status::NoNumber;
        return out;
    }
    // Set before the header is written, so that a Duplicate result can name the number that was
    // already in use.
    out.number = d.number;
    // The RFC goes into d because BookLine receives d for every line below; the header must
    // therefore come first.
    if (const int st = PAGREGAFACTURA151CAB_MOD::Execute(d, r, &d.rfc); st != 0)
        return fail(st);

    const QString date = revenue::mov151::ServerDate();
    int written = 0;
    for (const Line& l : lines) {
        // Updated before BookLine, which receives r along with the line's amounts.
        r.warehouse = l.in.warehouse;
        r.channel = l.in.channel;
        // Serves as line number and as count, so it is raised before the insert: the first line is
        // 1, and after the loop it equals the number of lines.
        ++written;
        Cursor& ins = declare(
            conn, "P09255",
            "INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
            "consfactmp, cantidadtmp, descriptmp, punitmp, ivalintmp, ppartida, TasaIepsTmp, UnidadMedTmp, CveArtTmp, "
            "c_ClaveProdServTMP, c_ClaveUnidadTMP, suctmp, uoptmp, impnvoivatmp, IvaIepsTmp, AreaZavodTmp) VALUES (?, "
            "?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, '80141700', 'EA', 0, 0, 0, 0, 0)");
        ins.SetShort(1, d.branch).SetShort(2, d.unit).SetShort(3, d.warehouse).SetText(4, d.series);
        ins.SetText(5, d.number).SetShort(6, d.clientType).SetLong(7, written);
        ins.SetCurrency(8, Currency::fromInt(l.in.pieces)).SetText(9, l.in.description).SetCurrency(10, l.in.price);
        ins.SetCurrency(11, l.vatRate).SetLong(12, l.in.item).SetCurrency(13, l.iepsRate);
        ins.SetText(14, revenue::mov151::UnitText(l.in.grammage, l.in.unit)).SetLong(15, l.in.article);
        if (const int st = ins.Execute(); st != 0)
            return fail(st);
        if (const int st = revenue::mov151::BookLine(d, r, date,
                                                     {.item = l.in.item, .area = l.in.area, .amount = l.amount,
                                                      .vat = l.vat, .vatRate = l.vatRate, .ieps = l.ieps,
                                                      .iepsRate = l.iepsRate},
                                                     {.object = "PAGREGAFACTURA151", .find = "P09256",
                                                      .update = "P09257", .insert = "P09258"});
            st != 0)
            return fail(st);
    }

    // The header's count of lines.
    Cursor& count = declare(conn, "P09254",
                            "UPDATE ZEP.FACTTMP SET ultconsetmp = ? WHERE emfctmp = ? AND scfctmp = ? AND alfctmp = ? "
                            "AND numsertmp = ? AND numfacttmp = ? AND tipctetmp = ? AND tipdoctmp = 1");
    // The cast to short cannot overflow, as MaxLines limits the count to 99. An empty remission
    // also comes through here and stores 0.
    count.SetShort(1, short(written)).SetShort(2, d.branch).SetShort(3, d.unit).SetShort(4, d.warehouse);
    count.SetText(5, d.series).SetText(6, d.number).SetShort(7, d.clientType);
    if (const int st = count.Execute(); st != 0)
        return fail(st);
    // RolledBack is the unit of work's own code and not a database status, so the cause is then
    // taken from StatusCode.
    if (const int committed = work.Commit(); committed != 0)
        return fail(committed == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode : committed);
    out.status = Status::Done;
    out.lines = written;
    // Shown after the commit, so the transaction does not stay open while the user reads the
    // message.
    if (lines.isEmpty())
        qv::ShowMessage(QStringLiteral("No Encontro Folio Doc.. Suc  ") + qv_stdfu_mod::StrNumber(double(r.branch), 10, 0) +
                            QStringLiteral(" Uni ") + qv_stdfu_mod::StrNumber(double(r.unit), 10, 0) +
                            QStringLiteral(" Alm ") + qv_stdfu_mod::StrNumber(double(r.warehouse), 10, 0) +
                            QStringLiteral("  Folio ") + QString::number(r.order),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    return out;
}

} // namespace PAGREGAFACTURA151_MOD

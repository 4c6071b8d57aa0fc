/*
 * Prints the definitive contra-recibo, or a refusal page when its state is still a draft. Execute
 * loads the header names, works out the state from CORE1, and for a draft stores the paying level
 * and prints the message alone. Otherwise it collects the orders, reads the CARGA1 lines into
 * memory, writes their observation, commits, and then draws and sums them. The writes share one
 * unit of work, and a form is opened after its commit has succeeded.
 */
#include "payables/contra_recibo_print/PRECIBO_MOD.h"

#include "payables/contra_recibo_print/ContraReciboData.h"
#include "payables/contra_recibo_print/ContraReciboForm.h"
#include "payables/lookups/DocumentTypes.h"
#include "common/amount/RMONTO_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <vector>

using namespace Qt::StringLiterals;
using payables::ContraReciboForm;
using payables::ContraReciboRow;
using payables::ContraReciboSheet;
using qv::Currency;
using qv::data::Cursor;

namespace PCRECIBO_MOD {

namespace {

const QString kObject = u"PCRECIBO"_s;
const QString kRefusal = u"ESTE CONTRA RECIBO NO SE PUEDE GENERAR EN ESTA OPCIÓN, PORQUE NO TIENE ESTATUS DEFINITIVO "
                         "(MARCA PARA SU PUBLICACIÓN)."_s;

// Cuts to two decimals without rounding: 10.019 gives 10.01.
Currency T2(const Currency& v) { return qv_stdfu_mod::Trunc(v, 2); }

// The code a document row shows by its type (a bonus line as "BON", a VAT
// adjustment as "AJ-IVA"); a type of no code shows none.
QString DocumentCode(int type)
{
    if (type == 19) return u"BON"_s;
    if (type == 66) return u"AJ-IVA"_s;
    // Answered here so that type 67 prints no code and does not reach the general lookup.
    if (type == 67) return QString();
    return payables::DocumentTypeText(type);
}

} // namespace

// Several parameters also carry results: ProvNom takes the catalog name when the supplier exists,
// and Observ returns the last line's observation unless Ob is 1.
void Execute(short& SucCve, short& UopCve, std::int32_t& Recibo, short& ProvCls, std::int32_t& ProvNum,
             QString& ProvNom, QString& Iden, QString& Observ, short& Ob, QString& AutoNombre, QString& AutoPuesto,
             QString& ElabNombre, QString& ElabPuesto, QString& /*Status*/, short& /*Impfactura*/)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    ContraReciboSheet sheet;

    // The final false picks the short supplier statement, since this print needs no payment method
    // or CFDI use.
    const payables::crprint::Parties parties = payables::crprint::LoadParties(
        {kObject, u"P00908"_s, u"P00909"_s, u"P009010"_s, false}, SucCve, UopCve, ProvCls, ProvNum);
    if (parties.supplierFound)
        ProvNom = parties.name;
    payables::crprint::FillHeader(sheet, {.branch = SucCve, .unit = UopCve, .number = Recibo, .supplier = ProvNum,
                                          .iden = Iden, .observation = Observ, .elabName = ElabNombre,
                                          .elabPost = ElabPuesto, .autoName = AutoNombre, .autoPost = AutoPuesto},
                                  parties);

    // What the print writes (a draft's paying level, the lines' observation)
    // is committed before it shows; a write that fails leaves nothing of it
    // and prints nothing, and the clerk is told why.
    qv::data::UnitOfWork work;
    const auto notWritten = [&](int status) {
        // Rolls back before the message, so that no pending change waits on the clerk's answer.
        work.Rollback();
        // Status 103 is reported as a record held by another user; other codes show their cause.
        qv::ShowMessage(status == 103 ? qv::data::HeldMessage(u"Otro usuario está modificando el contra recibo %1; "
                                                              "no se imprimió, intente más tarde..."_s.arg(Recibo),
                                                              u"no se imprimió, intente más tarde"_s)
                                      : u"No se pudo actualizar el contra recibo %1 (%2); no se imprimió..."_s.arg(
                                            QString::number(Recibo), qv::data::RefusalCause(status)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    };

    // State: a draft, or a number without a record, is refused.
    QString refusal;
    {
        struct Draft { short year, period; };
        std::vector<Draft> drafts;
        const QList<payables::crprint::CoreRecord> records = payables::crprint::ReadCoreRecords(
            kObject, u"P00902"_s, SucCve, UopCve, ProvCls, ProvNum, Recibo);
        const bool any = !records.isEmpty();
        // The rows come sorted by year and period, so the last one in a known state decides the
        // status. Drafts are gathered with their year and period, which complete the key of the
        // update below.
        for (const payables::crprint::CoreRecord& r : records) {
            if (r.IsDraft()) {
                sheet.status = u"BORRADOR"_s;
                refusal = kRefusal;
                drafts.push_back({r.year, r.period});
            } else if (r.IsMarked()) {
                // A marked record without a publication date prints with no status; once
                // published, the print is labelled a copy.
                sheet.status = r.published ? u"PUBLICADO - COPIA"_s : QString();
            } else if (r.IsPaid()) {
                sheet.status = u"PAGADO - COPIA"_s;
            }
        }
        // A number without a record is treated as a draft, but leaves nothing in drafts, so no
        // update runs for it.
        if (!any) {
            sheet.status = u"BORRADOR"_s;
            refusal = kRefusal;
        }
        // A draft takes the paying level chosen on the panel.
        Cursor& u = Cursor::Declare(conn, u"P00903"_s, kObject,
                                    u"UPDATE ZEP.CORE1 SET coreiden=?  WHERE anio = ? AND emprempr = ? AND emprsuc = ? "
                                    "AND provcls = ? AND provnum = ? AND periodo = ? AND corenume = ?"_s);
        for (const Draft& d : drafts) {
            u.SetText(1, Iden).SetShort(2, d.year).SetShort(3, SucCve).SetShort(4, UopCve).SetShort(5, ProvCls);
            u.SetLong(6, ProvNum).SetShort(7, d.period).SetLong(8, Recibo);
            const int st = u.Execute();
            if (st != 0) {
                u.SetClosable();
                return notWritten(st);
            }
        }
        u.SetClosable();
    }

    if (sheet.status.trimmed() == u"BORRADOR") {
        // The paying level is kept even though the document is refused, hence the commit before
        // the message page.
        if (const int st = work.Commit(); st != 0)
            return notWritten(st);
        ContraReciboForm form(sheet, ContraReciboForm::Variant::Definitive);
        if (!form.Open())
            return;
        form.MessageBand(refusal);
        form.End();
        return;
    }

    // Orders.
    {
        // Orders::Add spots repeats between neighbours alone, so the query has to sort by pedido.
        payables::crprint::Orders orders;
        Cursor& c = Cursor::Declare(conn, u"P00904"_s, kObject,
                                    u"SELECT crecib, provnum, provcls, emprsuc, emprempr, pedido, aniio, empralma, "
                                    "tiporne, notent, linea FROM ZEP.CARGA1 WHERE (emprempr = ?) AND (emprsuc = ?) AND "
                                    "(provcls = ?) AND (provnum = ?) AND (crecib = ?) ORDER BY pedido, provcls, provnum"_s);
        c.SetFetchSize(10);
        c.SetShort(1, SucCve).SetShort(2, UopCve).SetShort(3, ProvCls).SetLong(4, ProvNum).SetLong(5, Recibo);
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            orders.Add(c.GetText(6), sheet);
        c.SetClosable();
    }

    // The lines, their observation written, then printed and summed.
    struct Key {
        // The columns that address one CARGA1 line. They are read along with it so that the update
        // can find the same line again.
        short year, branch, unit, provcls;
        std::int32_t provnum;
        QString warehouse;
        short type;
        std::int32_t note;
        short line;
    };
    // A line held in memory between reading and printing, because the observations of the whole
    // document are written and committed before the first row is drawn.
    struct Read {
        Key key;
        QString observ;
        ContraReciboRow row;
        Currency rounding, ieps, vat;
        short term;
        qv::Date due, presented;
        QString condition;
        short rubro;
    };
    std::vector<Read> rows;
    {
        Cursor& c = Cursor::Declare(conn, u"P00905"_s, kObject,
                                    u"SELECT crecib, provnum, provcls, emprsuc, emprempr, observ, dplazo, fchint, "
                                    "empralma, rubro, conpag, fchrne, presef, RneTasa, imprne, factur, impcen, impieps, "
                                    "ivarne, linea, notent, tiporne, aniio FROM ZEP.CARGA1 WHERE (emprempr = ?) AND "
                                    "(emprsuc = ?) AND (provcls = ?) AND (provnum = ?) AND (crecib = ?) ORDER BY "
                                    "tiporne, notent, linea"_s);
        c.SetShort(1, SucCve).SetShort(2, UopCve).SetShort(3, ProvCls).SetLong(4, ProvNum).SetLong(5, Recibo);
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            Read r;
            // The values follow the order of Key's fields, not that of the select list: emprempr,
            // column 5, becomes the branch and emprsuc, column 4, the unit.
            r.key = {c.GetShort(23), c.GetShort(5), c.GetShort(4), c.GetShort(3), c.GetLong(2),
                     c.GetText(9), c.GetShort(22), c.GetLong(21), c.GetShort(20)};
            r.observ = c.GetText(6);
            r.term = c.GetShort(7);
            r.due = c.GetDateValue(8);
            r.rubro = c.GetShort(10);
            r.condition = c.GetText(11).trimmed();
            r.row.date = c.GetDateValue(12);
            r.presented = c.GetDateValue(13);
            r.row.rate = c.GetCurrency(14);
            r.row.amount = c.GetCurrency(15);
            r.row.invoice = c.GetText(16);
            r.rounding = c.GetCurrency(17);
            r.ieps = c.GetCurrency(18);
            r.vat = c.GetCurrency(19);
            r.row.note = r.key.note;
            r.row.warehouseKey = r.key.warehouse;
            r.row.code = DocumentCode(r.key.type);
            rows.push_back(r);
        }
        c.SetClosable();

        Cursor& u = Cursor::Declare(conn, u"P00907"_s, kObject,
                                    u"UPDATE ZEP.CARGA1 SET observ=?  WHERE aniio = ? AND emprempr = ? AND emprsuc = ? "
                                    "AND provcls = ? AND provnum = ? AND empralma = ? AND tiporne = ? AND notent = ? AND "
                                    "linea = ?"_s);
        // With Ob equal to 1 the caller's text replaces the observation of every line. Otherwise
        // each line gets its own text written back, and Observ ends up with that of the last one.
        for (Read& r : rows) {
            // Each line shows the observation as it is stored from here on.
            if (Ob == 1)
                r.observ = Observ;
            else
                Observ = r.observ;
            const Key& k = r.key;
            u.SetText(1, r.observ).SetShort(2, k.year).SetShort(3, k.branch).SetShort(4, k.unit);
            u.SetShort(5, k.provcls).SetLong(6, k.provnum).SetText(7, k.warehouse).SetShort(8, k.type);
            u.SetLong(9, k.note).SetShort(10, k.line);
            // One failed line undoes those updated before it, as they share the unit of work.
            if (const int st = u.Execute(); st != 0) {
                u.SetClosable();
                return notWritten(st);
            }
        }
        u.SetClosable();
    }
    if (const int st = work.Commit(); st != 0)
        return notWritten(st);

    ContraReciboForm form(sheet, ContraReciboForm::Variant::Definitive);
    if (!form.Open())
        return;
    // Running sums of subtotal, IEPS and VAT, in that order.
    Currency S, I, V;
    for (Read& r : rows) {
        r.row.warehouseName = payables::crprint::WarehouseName(kObject, u"P00906"_s, r.key.branch, r.key.unit,
                                                               r.key.warehouse);
        // The sheet is overwritten line by line, so the last footer shows the observation, term
        // and due date of the last line.
        sheet.observation = r.observ;
        sheet.term = r.term;
        sheet.dueDate = r.due;
        // RM dates the document by the line's own date and PF by its presentation date. Another
        // condition leaves the date and code set by an earlier line.
        if (r.condition == u"RM") {
            sheet.conditionDate = r.row.date;
            sheet.conditionCode = r.condition;
        } else if (r.condition == u"PF") {
            sheet.conditionDate = r.presented;
            sheet.conditionCode = r.condition;
        }
        short flow = 0;
        // The result is ignored: a rubro of no group keeps the group already on the sheet. flow is
        // not used further.
        payables::crprint::GroupOf(r.rubro, sheet.group, flow);
        // The sums go in before this line is added, because DocumentRow may close the page first,
        // and that footer must cover the rows already printed.
        sheet.subtotal = S;
        sheet.ieps = I;
        sheet.vat = V;
        form.DocumentRow(r.row);
        if (!r.rounding.isZero())
            form.RoundingRow(r.row, r.rounding);
        // The amount is cut and the rounding is rounded: 100.129 with 0.006 adds 100.12 + 0.01 =
        // 100.13.
        S += T2(r.row.amount) + qv_stdfu_mod::Round(r.rounding, 2);
        // Cutting happens per line, not on the sum: two lines of 1.009 add 2.00, not 2.01.
        I += T2(r.ieps);
        V += T2(r.vat);
    }

    // Brings in the last line, which the sums set inside the loop did not yet include.
    sheet.subtotal = S;
    sheet.ieps = I;
    sheet.vat = V;
    sheet.total = T2(S) + T2(I) + T2(V);
    // Rounding rows count too: 20 documents and 3 roundings leave 3 fillers. With 26 rows or more
    // the loop does not run.
    for (int n = form.rows() + 1; n <= 26; ++n)
        form.FillerRow();
    // The routine gets a text already 100 blanks long to write into; the trim then removes what is
    // left of the padding.
    QString words(100, u' ');
    RMONTO_MOD::Execute(sheet.total, words);
    sheet.words = words.trimmed();
    // Draws the last footer from the sheet, so the totals and the words have to be set before this
    // call.
    form.End();
}

} // namespace PCRECIBO_MOD

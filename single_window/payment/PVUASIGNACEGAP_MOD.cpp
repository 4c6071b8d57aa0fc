/*
 * Assigns a ZAVOD number to a contra-recibo and carries it to its open invoices and maize lines.
 * In mode 1 Execute first reads the voucher, requires its RFC to match, directly or through a
 * CFDI, and takes the budget item with the largest amount; in mode 2 it uses the item the caller
 * gives. Both modes then go through write, in one unit of work that is committed or left with
 * nothing. Only mode 1 goes on to report the invoices to the portal, after the commit, so a portal
 * failure is told but does not undo the assignment.
 */
#include "single_window/payment/PVUASIGNACEGAP_MOD.h"

#include "common/portal/Web_CFDI_Polizas.h"
#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QXmlStreamWriter>
#include <optional>

using namespace Qt::StringLiterals;

namespace PVUASIGNACEGAP_MOD {

namespace {

const QString kObject = u"PVUASIGNACEGAP"_s;
const QString kDone = u"La asignación del número de zavod termino satisfactoriamente…"_s;


// Compared without outer blanks or case, so " abc010101xx1" and "ABC010101XX1 " are the same RFC.
bool rfcMatches(const QString& a, const QString& b) { return qv::Trim(a).toUpper() == qv::Trim(b).toUpper(); }

// What readVoucher gathers over all the movements. The total includes IVA and is compared with the
// contra-recibo; the movements leave it out and serve to choose the item. With an amount of 1000
// and an IVA of 160, the total grows by 1160 and the movement holds 1000.
struct Voucher {
    qv::Currency total;
    QList<Movement> movements;
    QString lastRfc;
    bool matched = false;
};

// Every movement of the vouchers with that definitive folio, voucher by
// voucher, in one statement.
Voucher readVoucher(const Assignment& a)
{
    const short fin = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnFinanzas);
    auto& c = qv::data::Cursor::Declare(
        fin, u"P01463"_s, kObject,
        u"SELECT m.CgmImporte, m.CgmImporteIva, m.CgmFactRFC, m.CgmPartCve FROM ZOZIDIZER3.ZAVOD z JOIN "
        "ZOZIDIZER3.CEGAPMOVTOS m ON m.SucCve = z.SucCve AND m.UniCve = z.UniCve AND m.CgAyo = z.Cgayo AND "
        "m.CgFolio = z.CgFolio AND m.CgTpoDoc = z.CgTpoDoc WHERE z.SucCve = ? AND z.UniCve = ? AND z.Cgayo = ? "
        "AND z.CgFolioDef = ? ORDER BY z.SucCve, z.UniCve, z.Cgayo, z.CgFolio, z.CgTpoDoc, m.CgmPartCve, "
        "m.CgmConsec"_s);
    c.SetFetchSize(10).SetShort(1, a.branch).SetShort(2, a.unit).SetShort(3, a.year).SetLong(4, a.zavod);
    Voucher v;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const qv::Currency amount = c.GetCurrency(1);
        v.total += amount + c.GetCurrency(2);
        v.movements.append({.item = c.GetLong(4), .amount = amount});
        // Overwritten on each row, so the RFC of the last movement is the one later searched among
        // the CFDI, while a single matching row is enough to set matched for good.
        v.lastRfc = c.GetText(3);
        if (rfcMatches(v.lastRfc, a.rfc))
            v.matched = true;
    }
    c.SetClosable();
    return v;
}

// The voucher names the CFDI of one of the contra-recibo's invoices instead.
bool matchRfcByCfdi(const Assignment& a, const QString& lastRfc)
{
    auto& inv = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"P014616"_s, kObject,
        u"SELECT FFolioFiscal FROM ZEP.FFACTURAS1 WHERE SucCve = ? AND UopCve = ? AND "
        "RTRIM(LTRIM(FProvrfc)) = RTRIM(LTRIM(?)) AND FactCR = ? "
        "ORDER BY SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc"_s);
    inv.SetFetchSize(10).SetShort(1, a.branch).SetShort(2, a.unit).SetText(3, a.rfc).SetLong(4, a.contraRecibo);
    // The identifiers are collected and the invoice cursor closed before the CFDI are looked up.
    // Blank ones are dropped, and the rest cut to 36 characters, the length of a UUID written with
    // hyphens.
    QStringList uuids;
    for (int st = inv.FetchFirst(); st == 0; st = inv.FetchNext())
        if (!qv::Trim(inv.GetText(1)).isEmpty())
            uuids << qv::Trim(inv.GetText(1)).left(36);
    inv.SetClosable();
    auto& cfdi = qv::data::Cursor::Declare(qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnCFD), u"P014617"_s, kObject,
                                           u"SELECT CFDiuUID, CFDiRFC FROM CFD.CFDI WHERE CFDiuUID = ?"_s);
    // Stops at the first CFDI whose RFC is that of the voucher. The cursor is closed on every
    // turn, found or not, because the next identifier uses it again.
    for (const QString& uuid : uuids) {
        cfdi.SetText(1, uuid);
        const bool found = cfdi.FetchFirst() == 0 && rfcMatches(cfdi.GetText(2), lastRfc);
        cfdi.SetClosable();
        if (found)
            return true;
    }
    return false;
}

// The budget data written on the contra-recibo: from the caller in mode 2, from the catalog in
// mode 1.
struct Item {
    int item = 0;
    int chapter = 0;
    short publishable = 0;
};

Item catalogItem(int item, short year)
{
    // Starts with the item number alone: if the catalog has no row for that year and item, the
    // number is kept, with chapter and publishable at 0.
    Item out{.item = item};
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnCATALOGOS), u"P01469"_s, kObject,
        u"SELECT Partcve, PartAyo, CapitCve, PartPub, ConcptCve FROM CATALOGOS.PARTIDA WHERE PartAyo = ? AND "
        "Partcve = ?"_s);
    c.SetFetchSize(10).SetShort(1, year).SetLong(2, item);
    if (c.FetchFirst() == 0) {
        out.chapter = c.GetLong(3);
        out.publishable = c.GetShort(4);
    }
    c.SetClosable();
    return out;
}

// Execute commits only on Done. The other values each lead to a message and a return, so the rows
// already changed in the unit do not stay.
enum class Written {
    Done, NotOpen, Held, Failed,
    InvoicesBusy,   // another program writes an invoice of the contra-recibo, its wait given up
    LinesBusy,      // the same for a maize line
};

// The writes of one assignment, in the caller's unit of work. The contra-
// recibo is read locked: only one in "C" and unpublished takes the ZAVOD,
// and only then its invoices and maize lines do. A statement the database
// refuses is Failed, its status in `refused`.
Written write(const Assignment& a, const Item& item, short type, int& refused)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    // NOWAIT makes a row held by another session answer with an error instead of blocking. Once
    // read, the row stays locked until the unit ends, so the state checked below still holds when
    // the UPDATE runs.
    auto& cr = qv::data::Cursor::Declare(
        conn, u"P014610"_s, kObject,
        u"SELECT CrStatus, Crpublicado, Crprovrfc FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? AND "
        "RTRIM(LTRIM(Crprovrfc)) = RTRIM(LTRIM(?)) AND CrNumCore = ? FOR UPDATE NOWAIT"_s);
    cr.SetShort(1, a.branch).SetShort(2, a.unit).SetText(3, a.rfc).SetLong(4, a.contraRecibo);
    const int st = cr.FetchFirst();
    // A missing row (101) is let through on purpose: open is then false and the answer is NotOpen,
    // not Failed.
    if (st == 103 || (st != 0 && st != 101)) {
        cr.SetClosable();
        refused = st;
        return st == 103 ? Written::Held : Written::Failed;
    }
    const bool open = st == 0 && qv::RTrim(cr.GetText(1)) == u"C"_s && cr.GetDateValue(2).isEmptyDay();
    // The RFC as the table has it, taken before the cursor closes. The provider lookup and the
    // UPDATE below compare it without trimming, where the caller's text might differ in blanks.
    const QString storedRfc = st == 0 ? cr.GetText(3) : QString();
    cr.SetClosable();
    if (!open)
        return Written::NotOpen;

    auto& provider = qv::data::Cursor::Declare(conn, u"P014611"_s, kObject,
                                               u"SELECT CPprovnum FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = ?"_s);
    provider.SetText(1, storedRfc);
    // A supplier that is not found does not stop the assignment; it only leaves the maize lines
    // out.
    const bool known = provider.FetchFirst() == 0;
    const std::int32_t supplier = known ? provider.GetLong(1) : 0;
    provider.SetClosable();

    auto& update = qv::data::Cursor::Declare(
        conn, u"P014612"_s, kObject,
        u"UPDATE ZEP.CONTRAR1 SET CrNoZAVOD = ?, Crpartida = ?, Crcapitulo = ?, CrPubban = ?, CrTipoCR = ?, "
        "CrPublicas = 1 WHERE SucCve = ? AND UopCve = ? AND Crprovrfc = ? AND CrNumCore = ?"_s);
    update.SetLong(1, a.zavod).SetLong(2, item.item).SetLong(3, item.chapter).SetShort(4, item.publishable);
    update.SetShort(5, type).SetShort(6, a.branch).SetShort(7, a.unit).SetText(8, storedRfc);
    update.SetLong(9, a.contraRecibo);
    // Here 101 counts as Failed, since the row was read and locked just before and must match. The
    // invoice and maize updates below accept 101, because a contra-recibo may have none open.
    if (const int st = update.Execute(); st == 103) {
        return Written::Held;
    } else if (st != 0) {
        refused = st;
        return Written::Failed;
    }

    auto& invoices = qv::data::Cursor::Declare(
        conn, u"P014613"_s, kObject,
        u"UPDATE ZEP.FFACTURAS1 SET FCEGAP = ?, FTipoCR = ? WHERE SucCve = ? AND UopCve = ? AND "
        "RTRIM(LTRIM(FProvrfc)) = RTRIM(LTRIM(?)) AND FactCR = ? AND Fstatus = 'C'"_s);
    invoices.SetLong(1, a.zavod).SetShort(2, type).SetShort(3, a.branch).SetShort(4, a.unit).SetText(5, a.rfc);
    invoices.SetLong(6, a.contraRecibo);
    if (const int st = invoices.Execute(); st == 103) {
        return Written::InvoicesBusy;
    } else if (st != 0 && st != 101) {
        refused = st;
        return Written::Failed;
    }

    // A supplier outside the catalog has no maize lines to follow.
    if (known && supplier <= 10000) {
        // Maize lines carry the supplier's number, not the RFC, hence the provider lookup above.
        // Suppliers numbered above 10000 do not get this update.
        auto& lines = qv::data::Cursor::Declare(
            conn, u"P014614"_s, kObject,
            u"UPDATE ZEP.MAIZ1 SET macegap = ? WHERE SucCve = ? AND UopCve = ? AND MaProvNum = ? AND "
            "macorenume = ? AND maestatu = 'C'"_s);
        lines.SetLong(1, a.zavod).SetShort(2, a.branch).SetShort(3, a.unit).SetLong(4, supplier);
        lines.SetLong(5, a.contraRecibo);
        if (const int st = lines.Execute(); st == 103) {
            return Written::LinesBusy;
        } else if (st != 0 && st != 101) {
            refused = st;
            return Written::Failed;
        }
    }
    return Written::Done;
}

QList<PortalInvoice> openInvoices(const Assignment& a)
{
    // Selects by the same key and status "C" as the invoice update in write, so the portal is told
    // of the invoices that took the number.
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"P014615"_s, kObject,
        u"SELECT FFolioFiscal, FechaFact, FactCR, SucCve, UopCve FROM ZEP.FFACTURAS1 WHERE SucCve = ? AND "
        "UopCve = ? AND RTRIM(LTRIM(FProvrfc)) = RTRIM(LTRIM(?)) AND FactCR = ? AND Fstatus = 'C' "
        "ORDER BY SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc"_s);
    c.SetFetchSize(10).SetShort(1, a.branch).SetShort(2, a.unit).SetText(3, a.rfc).SetLong(4, a.contraRecibo);
    QList<PortalInvoice> out;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        out.append({.uuid = qv::RTrim(c.GetText(1)), .date = c.GetDateValue(2).toQDate(),
                    .contraRecibo = c.GetLong(3), .branch = c.GetShort(4), .unit = c.GetShort(5)});
    c.SetClosable();
    return out;
}

void info(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

// A write or the commit the database refused: nothing of the assignment
// stays, and the clerk is told why.
void refusedBy(int status, const Assignment& a)
{
    qv::ShowMessage(u"No se asignó el número de zavod al contra recibo %1: %2. Intente de nuevo."_s.arg(a.contraRecibo)
                        .arg(qv::data::RefusalCause(status)),
                    qv::MsgButtons::Ok, qv::MsgIcon::Warning);
}

} // namespace

// Adds up neighbouring movements of the same item and returns the item of the largest sum, or 0
// for an empty list. A run that starts with item 0 joins the next item: (0, 50), (3100, 100),
// (3100, 20), (2200, 150) gives 3100 with 170 and 2200 with 150, so 3100 is returned. An item that
// comes back after a different one starts a new sum.
int TopItem(const QList<Movement>& movements)
{
    QList<Movement> entries;
    for (const Movement& m : movements) {
        if (entries.isEmpty() || (entries.last().item != m.item && entries.last().item != 0))
            entries.append(Movement{.item = m.item});
        entries.last().item = m.item;
        entries.last().amount += m.amount;
    }
    int top = 0;
    qv::Currency best;
    // The comparison is strict, so between equal sums the earlier one wins.
    for (const Movement& e : entries)
        if (e.amount.raw() > best.raw()) {
            best = e.amount;
            top = e.item;
        }
    return top;
}

qv::AccountList Type3Users()
{
    return {u"UPELDORIX"_s, u"ZavodType3Users"_s, qv::AccountMatch::Trimmed};
}

// The branch is decided before the user: a listed user gets 4 in branch 20 but 3 in branch 5, and
// an unlisted user in branch 5 gets 0.
short ContraReciboType(short branch, const QString& user)
{
    if (branch == 20 || branch == 21)
        return 4;
    return Type3Users().Contains(user) ? 3 : 0;
}

// Builds the XML sent to the portal, one Poliza element per invoice under a single Polizas root;
// an empty list still gives the root. The year is that of the assignment, not taken from the
// invoice date.
QString Report(const QList<PortalInvoice>& invoices, short year)
{
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeStartElement(u"Polizas"_s);
    for (const PortalInvoice& i : invoices) {
        w.writeStartElement(u"Poliza"_s);
        w.writeAttribute(u"UUID"_s, i.uuid);
        w.writeAttribute(u"TIPO"_s, u"8"_s);
        w.writeAttribute(u"POLIZA"_s, u"0"_s);
        // Day first with leading zeros: 5 March 2024 is written 05/03/2024.
        w.writeAttribute(u"FECHA"_s, i.date.toString(u"dd/MM/yyyy"_s));
        w.writeAttribute(u"CONTRARECIBO"_s, QString::number(i.contraRecibo));
        w.writeAttribute(u"ZAVOD"_s, u"0"_s);
        w.writeAttribute(u"ESTADOPROC"_s, u"1"_s);
        w.writeAttribute(u"SUCURSAL"_s, QString::number(i.branch));
        w.writeAttribute(u"UNIDAD"_s, QString::number(i.unit));
        w.writeAttribute(u"ALMACEN"_s, u"0"_s);
        w.writeAttribute(u"ANIO"_s, QString::number(year));
        w.writeEndElement();
    }
    w.writeEndElement();
    return out;
}

void Execute(const Assignment& a)
{
    // Another mode ends here with no message and before the connection is asked for.
    if (a.mode != 1 && a.mode != 2)
        return;
    qvcsgral_MOD::ConnectOnce();
    const short type = ContraReciboType(a.branch, a.user);
    Item item{.item = a.item, .chapter = a.chapter, .publishable = a.publishable};

    if (a.mode == 1) {
        const Voucher v = readVoucher(a);
        bool matched = v.matched;
        if (!matched) {
            // The CFDI search runs only when no movement had the right RFC and the last one is not
            // empty. If it fails too, the clerk gets two messages, the mismatch and the refusal,
            // and nothing is written.
            matched = !v.lastRfc.isEmpty() && matchRfcByCfdi(a, v.lastRfc);
            if (!matched)
                info(u"El RFC del contra recibo es Diferente al RFC del ZAVOD"_s);
        }
        if (!matched) {
            info(u"El número de zavod no es valido. Por favor, intente de nuevo con un número de zavod valido  ...."_s);
            return;
        }
        // Both amounts are divided by 10000 before they are compared. A difference only warns the
        // clerk; the assignment goes on.
        if (v.total.raw() / 10000 != a.amount.raw() / 10000)
            info(u"El Importe del Contra Recibo es Diferente al Importe del ZAVOD"_s);
        // Replaces the whole item the caller passed, chapter and publishable included, with the
        // voucher's own.
        item = catalogItem(TopItem(v.movements), a.year);
    }

    QList<PortalInvoice> told;
    {
        // The block ends the unit of work before the portal is called, so no lock on the
        // contra-recibo is held during that call. A return before the commit leaves nothing
        // stored.
        qv::data::UnitOfWork work;
        int refused = 0;
        const Written w = write(a, item, type, refused);
        if (w == Written::Held) {
            info(qv::data::HeldMessage(
                u"Otro usuario está modificando el contra recibo %1: no se asignó el número de zavod."_s.arg(
                    a.contraRecibo),
                u"no se asignó el número de zavod al contra recibo %1"_s.arg(a.contraRecibo)));
            return;
        }
        if (w == Written::NotOpen) {
            info(u"El contra recibo %1 no existe, no está pendiente de pago o ya fue publicado: no se asignó el "
                 "número de zavod."_s.arg(a.contraRecibo));
            return;
        }
        if (w == Written::InvoicesBusy || w == Written::LinesBusy) {
            // the clerk gave up waiting for it (or the wait ran out): nothing stays
            info(qv::data::HeldMessage(
                u"Otro usuario está modificando %1 del contra recibo %2: no se asignó el número de zavod."_s
                    .arg(w == Written::InvoicesBusy ? u"las facturas"_s : u"las líneas de maíz"_s)
                    .arg(a.contraRecibo),
                u"no se asignó el número de zavod al contra recibo %1"_s.arg(a.contraRecibo)));
            return;
        }
        if (w == Written::Failed) {
            // Undone before the message is shown, so the rows are free while the clerk reads it.
            work.Rollback();
            refusedBy(refused, a);
            return;
        }
        // Read inside the unit, while the contra-recibo is still locked and before another session
        // could change its status.
        if (a.mode == 1)
            told = openInvoices(a);
        if (const int st = work.Commit(); st != 0) {
            refusedBy(st, a);
            return;
        }
    }

    if (a.mode == 2) {
        info(kDone);
        return;
    }
    // An error code from the client and an exception it throws both end up in this text, so the
    // clerk gets one kind of message for either.
    QString failure;
    try {
        Web_CFDI_Polizas client;
        client.execute(Report(told, a.year));
        if (client.ErrCode() != 0)
            failure = client.ErrText();
    } catch (const qv::QvError& e) {
        failure = e.text();
    }
    // The assignment is already committed, so the message names the number, the contra-recibo and
    // the invoice identifiers the portal did not take.
    if (!failure.isEmpty()) {
        QStringList uuids;
        for (const PortalInvoice& i : told)
            uuids << i.uuid;
        qv::ShowMessage(u"El zavod %1 quedó asignado al contra recibo %2, pero el portal de C.F.D.I. no lo registró "
                        "para: %3 (%4)"_s.arg(a.zavod)
                            .arg(a.contraRecibo)
                            .arg(uuids.join(u", "_s), failure),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    }
    // Shown after a portal failure as well, because the assignment itself is stored by then.
    info(kDone + u' ');
}

} // namespace PVUASIGNACEGAP_MOD

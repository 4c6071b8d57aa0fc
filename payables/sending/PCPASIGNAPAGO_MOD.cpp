#include "payables/sending/PCPASIGNAPAGO_MOD.h"

#include "common/factoring/CoreMarks.h"
#include "common/factoring/PaymentHold.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PCPASIGNAPAGO_MOD {

namespace {

const QString kObject = u"PCPASIGNAPAGO"_s;

struct Payment {
    short provcls = 0;
    std::int32_t provnum = 0;
    QString ttipo;
    int request = 0;
    qv::Date paid;
    std::int64_t cheque = 0;
    qv::Currency chequeAmount;
    short bank = 0;
    QString account;
    short chequeAccount = 0;
    std::int32_t prefolio = 0;
};

struct ContraRecibo {
    short anio = 0, branch = 0, unit = 0, provcls = 0;
    std::int32_t provnum = 0;
    short periodo = 0;
    std::int32_t corenume = 0;
};

constexpr const char* kCoreKey =
    "anio = ? AND emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? AND periodo = ? AND corenume = ?";

void bindKey(Cursor& c, int first, const ContraRecibo& r)
{
    c.SetShort(first, r.anio).SetShort(first + 1, r.branch).SetShort(first + 2, r.unit)
        .SetShort(first + 3, r.provcls).SetLong(first + 4, r.provnum).SetShort(first + 5, r.periodo)
        .SetLong(first + 6, r.corenume);
}

// The contra-recibos the cursor selects, in key order: 0, or the status of
// the read that failed (103: another user holds them).
int readContraRecibos(Cursor& c, QList<ContraRecibo>& list)
{
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext())
        list.append({c.GetShort(1), c.GetShort(2), c.GetShort(3), c.GetShort(4), c.GetLong(5), c.GetShort(6),
                     c.GetLong(7)});
    c.SetClosable();
    return st == 101 ? 0 : st;
}

// Runs a write and marks it closable; its status.
int executed(Cursor& c)
{
    const int st = c.Execute();
    c.SetClosable();
    return st;
}

// Where a revenue invoice was paid, by its line's payment type.
short paidAt(const QString& tipago)
{
    const QString t = qv::RTrim(tipago);
    return t == u"C"_s ? 1 : t == u"L"_s ? 2 : 0;
}

// Kind 1: the supplier's contra-recibos of the request, their lines and the
// invoices of their type-19 lines. The cheque pays the request whole: when
// another path holds one of its contra-recibos (discounted to a bank, paid by
// another payment, in another request), nothing of the request is applied,
// its row and cheque stay, and the clerk is told which document and why.
// 0, or the status of the statement that failed.
int paySupplier(short conn, const Payment& p, short branch, const QString& iden, int& count, bool& applied,
                 QStringList& notes)
{
    // Every contra-recibo of the request, its marks read with its row
    // locked: one a payment another program holds is waited for and seen.
    // A contra-recibo the bank discounted counts whatever paying level the
    // discount left on it.
    Cursor& sel = Cursor::Declare(conn, u"P00961"_s, kObject,
                                  u"SELECT anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, "_s
                                      + QLatin1StringView(qv::factoring::kCoreMarkColumns)
                                      + u" FROM ZEP.CORE1 WHERE coreflujo <> 5 AND provnum = ? AND coresolicitud = ? "
                                        "AND (coreiden = ? OR (corebanco <> 0 AND emprempr = ?)) "
                                        "ORDER BY anio, emprempr, emprsuc, provcls, provnum, periodo, corenume "
                                        "FOR UPDATE OF corestat NOWAIT"_s);
    sel.SetLockRetry(true);
    sel.SetLong(1, p.provnum).SetLong(2, p.request).SetText(3, iden).SetShort(4, branch);
    QList<ContraRecibo> crs;
    QStringList held;
    int st = sel.FetchFirst();
    for (; st == 0; st = sel.FetchNext()) {
        const ContraRecibo cr{sel.GetShort(1), sel.GetShort(2), sel.GetShort(3), sel.GetShort(4), sel.GetLong(5),
                              sel.GetShort(6), sel.GetLong(7)};
        const qv::factoring::PayableMarks m = qv::factoring::CoreMarks(sel, 8);
        const bool open = m.status.compare(u"C"_s, Qt::CaseInsensitive) == 0;
        const QString paga = qv::RTrim(sel.GetText(9)).toUpper();
        if (open && paga != u"S"_s)
            continue;   // not marked to pay: not part of the payment
        if (!open && paga == u"P"_s && sel.GetInt64(13) == p.cheque && sel.GetInt64(12) == p.prefolio)
            continue;   // this payment applied already
        const qv::factoring::Hold h =
            qv::factoring::HeldForPayment(m, qv::factoring::PayableWriter::SupplierPayment, p.request);
        // a paid one the bank discounted is named by its bank
        const qv::factoring::Hold why =
            h == qv::factoring::Hold::Paid && m.bank != 0 ? qv::factoring::Hold::Discounted : h;
        if (h != qv::factoring::Hold::Free)
            held << qv::factoring::HeldNote(QString::number(cr.corenume), why, m);
        else
            crs.append(cr);
    }
    sel.SetClosable();
    if (st != 101)
        return st;
    if (!held.isEmpty()) {
        notes << held
              << u"El pago de la solicitud %1 del proveedor %2 (cheque %3 por %4) no se aplicó; queda pendiente."_s
                     .arg(p.request)
                     .arg(p.provnum)
                     .arg(p.cheque)
                     .arg(qv_stdfu_mod::FormatNumber(p.chequeAmount, u"###,###,##0.00"_s).trimmed());
        return 0;
    }
    for (const ContraRecibo& cr : crs) {
        // The invoices first, while the lines still say issued.
        Cursor& inv = Cursor::Declare(conn, u"P00962"_s, kObject,
                                      u"SELECT FacturUUID, tipago FROM ZEP.CARGA1 WHERE emprempr = ? AND emprsuc = ? "
                                      "AND provcls = ? AND provnum = ? AND status1 = 'I' AND crecib = ? AND tiporne = 19 "
                                      "ORDER BY aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, "
                                      "linea"_s);
        inv.SetShort(1, cr.branch).SetShort(2, cr.unit).SetShort(3, cr.provcls).SetLong(4, p.provnum)
            .SetLong(5, cr.corenume);
        QList<QPair<QString, short>> invoices;
        int ist = inv.FetchFirst();
        for (; ist == 0; ist = inv.FetchNext())
            invoices.append({qv::RTrim(inv.GetText(1)), paidAt(inv.GetText(2))});
        inv.SetClosable();
        if (ist != 101)
            return ist;
        for (const auto& [uuid, where] : invoices) {
            Cursor& fact = Cursor::Declare(conn, u"P00963"_s, kObject,
                                           u"UPDATE ZEP.FACT SET FechaPagoB = ?, PagadoEn = ?, DoctoB = 1 "
                                           "WHERE emfc = ? AND scfc = ? AND alfc = 0 AND FolioFiscal = ?"_s);
            fact.SetDate(1, p.paid).SetShort(2, where).SetShort(3, cr.branch).SetShort(4, cr.unit).SetText(5, uuid);
            if (const int w = executed(fact); w != 0)
                return w;
        }
        Cursor& lines = Cursor::Declare(conn, u"P00964"_s, kObject,
                                        u"UPDATE ZEP.CARGA1 SET status1 = 'P', selecc = 'P', fechcr = ? "
                                        "WHERE emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? "
                                        "AND status1 = 'I' AND crecib = ?"_s);
        lines.SetDate(1, p.paid).SetShort(2, cr.branch).SetShort(3, cr.unit).SetShort(4, cr.provcls)
            .SetLong(5, p.provnum).SetLong(6, cr.corenume);
        if (const int w = executed(lines); w != 0)
            return w;
        Cursor& core = Cursor::Declare(conn, u"P00965"_s, kObject,
                                       u"UPDATE ZEP.CORE1 SET corepaga = 'P', corestat = 'P', corefpago = ?, "
                                       "corenuche = ?, coreimche = ?, corenubco = ?, corenucta = ?, corectaque = ?, "
                                       "coretipo = ?, corecegap = ?, corepapel = 'P' WHERE "_s
                                           + QLatin1String(kCoreKey) + u" AND corestat = 'C' AND corepaga = 'S'"_s);
        core.SetDate(1, p.paid).SetInt64(2, p.cheque).SetCurrency(3, p.chequeAmount).SetShort(4, p.bank)
            .SetText(5, p.account.left(18)).SetShort(6, p.chequeAccount).SetText(7, p.ttipo).SetLong(8, p.prefolio);
        bindKey(core, 9, cr);
        if (const int w = executed(core); w != 0)
            return w;
        ++count;
        applied = true;
    }
    return 0;
}

// Kind 2: the financial institution's payment on the contra-recibos it took
// over. 0, or the status of the statement that failed.
int payInstitution(short conn, const Payment& p, const qv::Date& due, int& count, bool& applied)
{
    Cursor& sel = Cursor::Declare(conn, u"P00966"_s, kObject,
                                  u"SELECT anio, emprempr, emprsuc, provcls, provnum, periodo, corenume FROM ZEP.CORE1 "
                                  "WHERE corerecurso > 0 AND corevennafin = ? AND corebanco = ? AND corestat = 'P' "
                                  "AND coresolicitud = ? "
                                  "ORDER BY anio, emprempr, emprsuc, provcls, provnum, periodo, corenume "
                                  "FOR UPDATE OF corefpagobco NOWAIT"_s);
    sel.SetLockRetry(true);
    sel.SetDate(1, due).SetLong(2, p.provnum).SetLong(3, p.request);
    QList<ContraRecibo> crs;
    if (const int st = readContraRecibos(sel, crs); st != 0)
        return st;
    for (const ContraRecibo& cr : crs) {
        Cursor& core = Cursor::Declare(conn, u"P00967"_s, kObject,
                                       u"UPDATE ZEP.CORE1 SET corefpagobco = ?, coreimche = ?, corenubco = ?, "
                                       "corenucta = ?, corectaque = ?, coretipo = ?, corecegappaga = ? WHERE "_s
                                           + QLatin1String(kCoreKey) + u" AND corestat = 'P'"_s);
        core.SetDate(1, p.paid).SetCurrency(2, p.chequeAmount).SetShort(3, p.bank).SetText(4, p.account.left(18))
            .SetShort(5, p.chequeAccount).SetText(6, p.ttipo).SetLong(7, p.prefolio);
        bindKey(core, 8, cr);
        if (const int w = executed(core); w != 0)
            return w;
        ++count;
        applied = true;
    }
    return 0;
}

// The run changed nothing: rolled back and told. Another user holding what
// it met (the clerk gave up waiting for it) is told as theirs, naming the
// payment it was applying, if any.
int failed(qv::data::UnitOfWork& work, int status = 0, const Payment* p = nullptr)
{
    work.Rollback();
    QString text = status == 0 ? u"No se pudieron aplicar los pagos; no se actualizó ningún registro."_s
                               : u"No se pudieron aplicar los pagos: %1; no se actualizó ningún registro."_s.arg(
                                     qv::data::RefusalCause(status));
    if (status == 103)
        text = qv::data::HeldMessage(p ? u"Otro usuario está modificando los documentos de la solicitud de pago %1 del "
                                         "proveedor %2; no se aplicó ningún pago, intente más tarde."_s.arg(p->request)
                                             .arg(p->provnum)
                                       : u"Otro usuario está modificando los pagos por aplicar; no se aplicó ningún "
                                         "pago, intente más tarde."_s,
                                     u"no se aplicó ningún pago, intente más tarde"_s);
    qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return -1;
}

} // namespace

int RequestNumber(const QString& tperiodo)
{
    static const QRegularExpression leading(u"^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)"_s);
    const QRegularExpressionMatch m = leading.match(tperiodo.trimmed());
    if (!m.hasMatch())
        return 0;
    const double value = m.captured(0).toDouble();
    if (!std::isfinite(value) || std::fabs(value) > 2147483647.0)
        return 0;
    return int(std::llround(value));
}

int Execute(short branch, short unit, short kind, const qv::Date& due)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString clave = kind == 1 ? u"PM"_s : u"FB"_s;
    const QString iden = branch == 1 ? u"C"_s : u"L"_s;
    int count = 0;
    QStringList notes;   // the payments left, and why

    qv::data::UnitOfWork work;
    // The payment rows, held until the run ends: a second run waits for
    // this one and then finds the applied rows gone.
    Cursor& rows = Cursor::Declare(conn, u"P00960"_s, kObject,
                                   u"SELECT tprovcls, tprovnum, ttipo, tperiodo, tfechpag, tnumchek, timpocheq, tnumbco, "
                                   "tnumcta, tcuench, tprefolio FROM ZEP.PROVTEM WHERE SucCve = ? AND UopCve = ? "
                                   "AND (ttipo = 'J' OR ttipo = 'T') AND tclave = ? AND tcoreiden = ? "
                                   "ORDER BY SucCve, UopCve, tprovcls, tprovnum FOR UPDATE OF ttipo NOWAIT"_s);
    rows.SetLockRetry(true);
    rows.SetShort(1, branch).SetShort(2, unit).SetText(3, clave).SetText(4, iden);
    QList<Payment> payments;
    int read = rows.FetchFirst();
    for (; read == 0; read = rows.FetchNext()) {
        Payment p;
        p.provcls = rows.GetShort(1);
        p.provnum = rows.GetLong(2);
        p.ttipo = qv::RTrim(rows.GetText(3));
        p.request = RequestNumber(rows.GetText(4));
        p.paid = rows.GetDateValue(5).datePart();
        p.cheque = rows.GetInt64(6);
        p.chequeAmount = rows.GetCurrency(7);
        p.bank = rows.GetShort(8);
        p.account = qv::RTrim(rows.GetText(9));
        p.chequeAccount = rows.GetShort(10);
        p.prefolio = rows.GetLong(11);
        payments.append(p);
    }
    rows.SetClosable();
    if (read != 101)
        return failed(work, read);   // not "no payment": the run would say it applied none

    if (kind == 1 || kind == 2) {
        for (const Payment& p : payments) {
            // A payment without its date is not applied: the contra-recibos
            // would read as paid on no day. It waits for its date.
            if (p.paid.isEmptyDay())
                continue;
            bool applied = false;
            const int st = kind == 1 ? paySupplier(conn, p, branch, iden, count, applied, notes)
                                     : payInstitution(conn, p, due, count, applied);
            if (st != 0)
                return failed(work, st, &p);
            if (!applied)
                continue;   // tried again at the next run
            Cursor& del = Cursor::Declare(conn, u"P00968"_s, kObject,
                                          u"DELETE FROM ZEP.PROVTEM WHERE SucCve = ? AND UopCve = ? AND tprovcls = ? "
                                          "AND tprovnum = ?"_s);
            del.SetShort(1, branch).SetShort(2, unit).SetShort(3, p.provcls).SetLong(4, p.provnum);
            if (const int st = executed(del); st != 0)
                return failed(work, st, &p);
        }
    }
    // The count is told only once it is committed, with the payments left.
    if (const int st = work.Commit(); st != 0)
        return failed(work, st);
    QStringList told{u"El sistema actualizó "_s + qv_stdfu_mod::StrNumber(double(count), 10, 0) + u" registro(s)."_s};
    told << notes;
    qv::ShowMessage(told.join(u'\n'), qv::MsgButtons::Ok,
                    notes.isEmpty() ? qv::MsgIcon::Information : qv::MsgIcon::Warning);
    return count;
}

} // namespace PCPASIGNAPAGO_MOD

/*
 * Turns the marked remissions into one invoice draft inside a single unit of work, and words the
 * message a run ends with. Invoice first splits the remissions into accepted and refused, then
 * takes the two numbers, and only then calls the builders for header, charge, remission lines and
 * tax check. They share the local DraftTarget, whose numbers must be filled in before the header
 * is written. Every early return comes before work.Commit(), the one call that makes the run
 * permanent.
 */
#include "revenue/mov151/Mov151Run.h"

#include "common/drafts/PFOLFAC2_MOD.h"
#include "common/once/MadeOnce.h"
#include "revenue/mov151/PAGREGACOSTODISTRIBUCION_MOD.h"
#include "revenue/mov151/PAGREGAFACTURA151CAB_MOD.h"
#include "revenue/mov151/PAGREGAFACTURA151DET_MOD.h"
#include "revenue/payments/PFOLIOSCONSEFACT2_MOD.h"
#include "revenue/mov151/PVERIFICAIMPUESTO151_MOD.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

namespace revenue::mov151 {

namespace {

// One hook for the whole process, created empty on first use. It is returned by reference, so the
// setter and step() work on the same object.
std::function<void(const QString&)>& stepHook()
{
    static std::function<void(const QString&)> h;
    return h;
}

void step(const char* name)
{
    // Calling an empty std::function throws std::bad_function_call, so a run without a hook has to
    // skip the call.
    if (stepHook())
        stepHook()(QString::fromLatin1(name));
}

// The lock of the invoiced-remission register, held to the end of the run:
// two runs never check and record the same remission at once (an invoice is
// made once for a remission: common/once/MadeOnce.h).
int LockRegister()
{
    return qv::once::HoldRow(qvmdlcon_MOD::ConnDefault, QStringLiteral("ZEP.REMISIONFACTURADA"),
                             QStringLiteral("PAGREGAFACTURA151"));
}

} // namespace

void InjectRunStepFaultForTests(std::function<void(const QString&)> hook) { stepHook() = std::move(hook); }

// The input is taken by value because the run writes the draft number, consecutive and
// distribution into in.draft; the caller reads them from the result instead.
RunResult Invoice(RunInput in)
{
    RunResult out;
    // The result still has its default status NothingMarked here, and no connection or lock has
    // been taken.
    if (in.remissions.isEmpty())
        return out;
    qvcsgral_MOD::ConnectOnce();
    // Opened before the lock and the first builder, so that everything from here on belongs to it.
    qv::data::UnitOfWork work;
    // A statement another program holds (its wait given up) ends the run
    // with nothing written, and says so; any other failure too, with its
    // cause, read before anything else runs.
    const auto failed = [&out](int status) {
        // Busy returns without a cause, since RunMessage has its own text for it.
        if (status == 103)
            return RunStatus::Busy;
        out.cause = qv::data::RefusalCause(status);
        return RunStatus::Failed;
    };
    if (const int st = LockRegister(); st != 0) {
        out.status = failed(st);
        return out;
    }
    QList<Remission> accepted;
    for (const Remission& r : in.remissions) {
        const int inDraft = InLiveDraft(r);
        // Anything but 0 or 1 is a failed read. Taking it for "not in a draft" could invoice a
        // remission twice.
        if (inDraft != 0 && inDraft != 1) {
            out.status = failed(inDraft);
            return out;
        }
        // A remission marked twice is accepted once and its second copy is refused; operator==
        // compares branch, unit, warehouse and order but not the channel. Marking A, A, B with B
        // already in a draft gives accepted A and refused A, B.
        if (inDraft == 1 || accepted.contains(r))
            out.refused << r;
        else
            accepted << r;
    }
    // Tested before the numbering, so a run with nothing to invoice asks for no number.
    if (accepted.isEmpty()) {
        out.status = RunStatus::AllRefused;
        return out;
    }

    DraftTarget& d = in.draft;
    short tipdoc = 1;
    PFOLFAC2_MOD::Execute(d.branch, d.unit, d.warehouse, tipdoc, d.number, d.consecutive);
    // DraftTarget starts with consecutive 0, so 0 after the call means that no number was given.
    if (d.consecutive == 0) {
        out.status = RunStatus::NoNumber;
        out.told = true;   // the draft numbering said why
        return out;
    }
    if (const int st = PFOLIOSCONSEFACT2_MOD::Execute(d.branch, d.unit, d.series, d.distribution); st != 0) {
        // 1: no consecutive left, nothing refused
        out.status = st == 1 ? RunStatus::NoNumber : failed(st);
        return out;
    }
    // Copied as soon as both are known, because the Duplicate message names the number although no
    // draft was written.
    out.number = d.number;
    out.distribution = d.distribution;

    // A copy, because the charge builder writes warehouse and channel back into it; the accepted
    // list stays as it was marked. Nothing here fills d.rfc, so the caller must have set it for
    // the distribution rows.
    Remission first = accepted.first();
    if (const int st = PAGREGAFACTURA151CAB_MOD::Execute(d, first); st != 0) {
        out.status = st == 1 ? RunStatus::Duplicate : failed(st);
        return out;
    }
    step("header");
    // A cost of zero or below writes no charge line.
    if (in.cost.sign() > 0) {
        if (const int st = PAGREGACOSTODISTRIBUCION_MOD::Execute(d, first, in.cost, in.costVat); st != 0) {
            out.status = failed(st);
            return out;
        }
        step("cost");
    }
    for (Remission r : accepted) {
        const int taken = PAGREGAFACTURA151DET_MOD::Execute(d, r);
        // The refusal code is tested before the general negative case, where the value is a
        // negated status: -103 becomes 103 and ends the run as Busy. Zero or more lets the run go
        // on.
        if (taken == PAGREGAFACTURA151DET_MOD::RateRefused) {
            out.status = RunStatus::RateRefused;
            out.rateRefusal = QStringLiteral("%1 (remisión %2-%3-%4-%5)")
                                  .arg(PAGREGAFACTURA151DET_MOD::RateRefusal())
                                  .arg(r.branch)
                                  .arg(r.unit)
                                  .arg(r.warehouse)
                                  .arg(r.order);
            return out;
        }
        if (taken < 0) {
            out.status = failed(-taken);
            return out;
        }
        // Ends as the last accepted remission, whose branch and unit the tax check needs. It is
        // set by then, because accepted is not empty and a failed remission returns earlier.
        out.last = r;
        step("remission");
    }
    if (const int st = PVERIFICAIMPUESTO151_MOD::Execute(d.branch, d.unit, d.warehouse, d.series, d.number,
                                                         out.last.branch, out.last.unit, d.distribution);
        st != 0) {
        out.status = failed(st);
        return out;
    }
    step("tax");
    // RolledBack is a marker and not a database status, so in that case the cause is looked up
    // from StatusCode.
    if (const int committed = work.Commit(); committed != 0) {
        out.status = failed(committed == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode : committed);
        return out;
    }
    out.status = RunStatus::Done;
    return out;
}

QString RunMessage(const RunResult& r)
{
    // Built for every status but used by Done and AllRefused only; each remission adds a line such
    // as "1-1-300-4711".
    QString refused;
    for (const Remission& x : r.refused)
        refused += QStringLiteral("\n%1-%2-%3-%4").arg(x.branch).arg(x.unit).arg(x.warehouse).arg(x.order);
    switch (r.status) {
    case RunStatus::Done:
        return r.refused.isEmpty()
                   ? QStringLiteral("Movimiento Agregado Para Su Facturación")
                   : QStringLiteral("Movimiento Agregado Para Su Facturación\nRemisiones que ya están en una factura en "
                                    "captura y no se agregaron:") + refused;
    case RunStatus::NothingMarked:
        return QStringLiteral("No hay documentos seleccionados para facturar.");
    case RunStatus::AllRefused:
        return QStringLiteral("Las remisiones seleccionadas ya están en una factura en captura; no se generó la "
                              "factura:") + refused;
    case RunStatus::NoNumber:
        // The empty text tells the caller to show nothing more.
        if (r.told)
            return {};
        return QStringLiteral("No fue posible obtener el número de la factura; no se generó la factura. Intente de "
                              "nuevo.");
    case RunStatus::Duplicate:
        return QStringLiteral("Ya existe una factura en captura con el número %1; no se generó la factura.")
            .arg(r.number);
    case RunStatus::RateRefused:
        return QStringLiteral("No se generó la factura: ") + r.rateRefusal;
    case RunStatus::Busy:
        return qv::data::HeldMessage(QStringLiteral("Otra sesión está facturando remisiones u ocupando la base de "
                                                    "datos; no se generó la factura. Intente de nuevo."),
                                     QStringLiteral("no se generó la factura; intente de nuevo"));
    // Leaves the switch for the general text below, which names the cause when there is one.
    case RunStatus::Failed:
        break;
    }
    return r.cause.isEmpty() ? QStringLiteral("No fue posible generar la factura; no se grabó nada.")
                             : QStringLiteral("No fue posible generar la factura: %1; no se grabó nada. Intente de "
                                              "nuevo.")
                                   .arg(r.cause);
}

} // namespace revenue::mov151

#pragma once
// The invoicing run of the movement-151 panels: the marked remissions become
// one invoice draft, as one unit of work. Under the register's lock and the
// series locks it takes the draft number and the distribution consecutive,
// writes the header (with the first remission's keys), the distribution-cost
// line, every remission's lines, distribution and record, and the tax check,
// and commits them together; any failure leaves nothing.
//
// A remission already in a draft that still exists is refused (listed in the
// result) and the others go on; a run with nothing left to invoice writes
// nothing. A header that meets an existing draft stops the run.
//
//   revenue::mov151::RunInput in{.draft = target, .remissions = marked, .cost = cost, .costVat = rate};
//   const revenue::mov151::RunResult r = revenue::mov151::Invoice(in);
//   if (r.status == revenue::mov151::RunStatus::Done) ... r.number

#include "revenue/mov151/Mov151Draft.h"

#include <QList>
#include <functional>

namespace revenue::mov151 {

struct RunInput {
    DraftTarget draft;             // key, client and options; numbers are taken by the run
    QList<Remission> remissions;   // the marked remissions, in grid order
    qv::Currency cost;             // distribution and transmission cost (0: no charge line)
    qv::Currency costVat;          // its VAT rate: 0 or 0.16
};

enum class RunStatus {
    Done,          // the draft was written and committed
    NothingMarked, // no remission was given: nothing written
    AllRefused,    // every remission is in a draft already: nothing written
    NoNumber,      // no draft number or consecutive (series busy): nothing written
    Duplicate,     // a draft with the new key exists: nothing written
    Failed,        // a write failed: nothing written
    RateRefused,   // a remission line carries a rate the CFDI does not charge: nothing written
    Busy,          // another program held what the run writes (on the embedded engine, the database) and the
                   // wait was given up: nothing written
};

struct RunResult {
    RunStatus status = RunStatus::NothingMarked;
    QString number;                // the draft's number
    QString distribution;          // its distribution consecutive
    QList<Remission> refused;      // remissions left out: already in a draft
    Remission last;                // the last remission put into the draft
    QString rateRefusal;           // RateRefused: the message naming the rate and the remission
    QString cause;                 // Failed (and NoNumber where a refusal kept the number): why, in the clerk's words
    bool told = false;             // NoNumber: the draft numbering told the clerk why already
};

[[nodiscard]] RunResult Invoice(RunInput input);

// The message a run ends with; "" when what stopped it was told already.
QString RunMessage(const RunResult& result);

// Fault injection, for tests only: called after each step of a run ("header",
// "cost", "remission", "tax"), inside its unit of work; a step that throws
// undoes the whole run. Empty: none.
void InjectRunStepFaultForTests(std::function<void(const QString& step)> hook);

} // namespace revenue::mov151

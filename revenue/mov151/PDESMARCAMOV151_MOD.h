#pragma once
// Unmarking of movement-151 remissions in the commercial system: for every
// record of the remission in ZEP.REMISIONFACTURADA, one call of the
// remission-marking service with Marcar 0 and a blank UUID, with the key and
// channel of that record. Writes nothing in ZEP.
//
// Execute returns the calls made; a failed call raises qv::QvError with the
// client's code and text (the calls made before it stand).
//
// Unmark takes back the marks of several remissions in order and reports,
// per remission, what was sent and what failed; it stops at the first
// failure, and the remissions after it are reported as not sent.

#include "revenue/mov151/Mov151Draft.h"

#include <QList>
#include <functional>

namespace PDESMARCAMOV151_MOD {
[[nodiscard]] int Execute(short branch, short unit, short warehouse, int order);
}

namespace revenue::mov151 {

struct UnmarkLine {
    enum class State { Unmarked, NoRecord, Failed, NotSent };
    Remission remission;
    State state = State::NotSent;
    int calls = 0;
    QString error;   // code and text of the failed call
};

QList<UnmarkLine> Unmark(const QList<Remission>& remissions);
// The report of a run: one line per remission.
QString UnmarkReport(const QList<UnmarkLine>& lines);
[[nodiscard]] bool AllUnmarked(const QList<UnmarkLine>& lines);
// Fault injection, for tests only: called before each remission of a run (a
// test makes the service fail from a given remission on). Empty: none.
void InjectUnmarkStepFaultForTests(std::function<void(int index)> hook);

} // namespace revenue::mov151

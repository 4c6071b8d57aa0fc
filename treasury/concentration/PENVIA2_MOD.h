#pragma once
// Sends concentrations to head office: for each one, its copy in the
// hand-over table ZEP.CONCENTRACIONTMP (remarks and account right-trimmed,
// the day of its date, its amount) and its sent flag set. A copy already
// there (sent before from another workstation) stays as it is. The check that
// a concentration is still unsent is made on the row locked for the update,
// so one sent meanwhile is left out: neither copied nor marked again. All the
// concentrations of one call are one unit of work: either every one that
// passed is sent, or (a failure, a lock not released) none is.

#include <QList>

namespace PENVIA2_MOD {

struct Key {
    short SucCve = 0;
    short UopCve = 0;
    int folcon = 0;
    short ayocon = 0;
    bool operator==(const Key&) const = default;
};

// Status 0 when committed (`sent`, when given, receives the concentrations
// sent, in the order given), or the status that stopped it (nothing written).
[[nodiscard]] int Execute(const QList<Key>& keys, QList<Key>* sent = nullptr);
// One concentration.
[[nodiscard]] int Execute(short branch, short unit, int folio, short year);

} // namespace PENVIA2_MOD

#pragma once
// Cancels an issued invoice of any day through a credit-note draft: the
// invoice of the branch, unit, series and number (eight digits, leading zeros
// added to a shorter number) is marked cancelled with reason 5, and a
// credit-note draft of the unit's credit-note series is made from its header
// and lines (each line described "CANCELACION DEL CFD:<series>-<number>"),
// keeping the invoice's series and number (numsertmpx, numfacttmpx) and
// marked cancelcfdtmp 1. The draft number is reserved by the allocator of
// draft numbers. Mark, draft and lines are one unit of work: all of it is
// committed, or nothing: an invoice another program is writing is waited
// for, and once the clerk gives up that wait (or it runs out) nothing stays.

#include <QString>

namespace PCANCELACFD_MOD {

enum class Outcome {
    Done,         // marked, draft made and committed
    NotFound,     // no invoice of that series and number in the branch and unit
    NoNumber,     // no draft number could be had (the allocator told the user)
    Busy,         // another program writes the invoice (the wait given up): nothing stays
    Failed,       // a write failed: nothing stays
};

struct Result {
    Outcome outcome = Outcome::NotFound;
    QString draftSeries, draftNumber;   // the draft made
    QString cause;                      // Failed: why, in the clerk's words (qv::data::RefusalCause)
};

QString NumberText(const QString& typed);
[[nodiscard]] Result Execute(short branch, short unit, const QString& series, const QString& number);

} // namespace PCANCELACFD_MOD

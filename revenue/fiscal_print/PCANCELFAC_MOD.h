#pragma once
// Same-day cancellation of an issued document: the rows of ZEP.FACT of a
// branch, unit, series, number and type (one per warehouse and client type)
// that were issued on the database server's date and are in force get
// cancelfac "X" and the cancellation reason; rows of another day, and rows
// already cancelled (any non-blank cancelfac), are left as they are. The rows
// are one unit of work, committed at the end: a row another program is
// writing is waited for, and once the clerk gives up that wait (or it runs
// out) none of them is cancelled (`busy`). The workstation's clock plays no
// part.
//
//   PCANCELFAC_MOD::Result r = PCANCELFAC_MOD::Execute(branch, unit, 15, "FC", 1, reason);

#include "runtime/core/Date.h"

#include <QString>

namespace PCANCELFAC_MOD {

struct Result {
    short found = 0;        // rows of that number
    QString cancelMark;     // "X" when a row of today was cancelled already
    qv::Date issueDate;     // fecfact of the last row found
    short sameDay = 0;      // 1 when a row of today was found
    short marked = 0;       // rows this call cancelled
    bool busy = false;      // another program was writing a row of today: none was cancelled
    QString refusal;        // the database refused a row's mark or the commit: why, in the clerk's words; none was
                            // cancelled
};

// The number as the table keeps it: eight characters with leading zeros.
QString NumberText(int number);

[[nodiscard]] Result Execute(short branch, short unit, int number, const QString& series, short tipdoc, short reason);

} // namespace PCANCELFAC_MOD

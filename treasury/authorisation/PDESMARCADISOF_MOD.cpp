/*
 * Runs ClearMarked for the head-office marks inside one unit of work and commits only when it
 * reports 0, otherwise returning its outcome unchanged.
 */
#include "treasury/authorisation/PDESMARCADISOF_MOD.h"

#include "runtime/data/DataLayer.h"

using namespace Qt::StringLiterals;
using namespace treasury::print_marks;

namespace PDESMARCADISOF_MOD {

Outcome Execute()
{
    qv::data::UnitOfWork work;
    Outcome o = ClearMarked(Marks::HeadOffice, u"PDESMARCADISOF"_s, u"P06762"_s, {});
    if (o.status == 0)
        o.status = CommitStatus(work.Commit());
    return o;
}

} // namespace PDESMARCADISOF_MOD

/*
 * Opens a unit of work before the marks are cleared and commits only on status 0; the commit's own
 * status then replaces that 0.
 */
#include "treasury/branch_requests/PDESMARCADIS_MOD.h"

#include "runtime/data/DataLayer.h"

using namespace Qt::StringLiterals;
using namespace treasury::print_marks;

namespace PDESMARCADIS_MOD {

Outcome Execute(short SucCve, short UopCve)
{
    qv::data::UnitOfWork work;
    Outcome o = ClearMarked(Marks::Branch, u"PDESMARCADIS"_s, u"P06752"_s, {.branch = SucCve, .unit = UopCve});
    if (o.status == 0)
        o.status = CommitStatus(work.Commit());
    return o;
}

} // namespace PDESMARCADIS_MOD

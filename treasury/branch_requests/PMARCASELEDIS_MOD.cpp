/*
 * Wraps the marking of all the lines in one unit of work, so the commit, tried only on status 0,
 * covers them together.
 */
#include "treasury/branch_requests/PMARCASELEDIS_MOD.h"

#include "runtime/data/DataLayer.h"

using namespace Qt::StringLiterals;
using namespace treasury::print_marks;

namespace PMARCASELEDIS_MOD {

Outcome Execute(const QList<treasury::RequestLine>& lines)
{
    qv::data::UnitOfWork work;
    Outcome o = MarkBranchLines(u"PMARCASELEDIS"_s, u"P06723"_s, lines);
    if (o.status == 0)
        o.status = CommitStatus(work.Commit());
    return o;
}

} // namespace PMARCASELEDIS_MOD

/*
 * Opens the unit of work before marking and commits only after status 0, so a commit failure
 * replaces success but never a marking refusal.
 */
#include "treasury/authorisation/PMARCASELEOFCDIS_MOD.h"

#include "runtime/data/DataLayer.h"

using namespace Qt::StringLiterals;
using namespace treasury::print_marks;

namespace PMARCASELEOFCDIS_MOD {

Outcome Execute(const QList<PeriodLine>& lines)
{
    qv::data::UnitOfWork work;
    Outcome o = MarkHeadOfficeLines(u"PMARCASELEOFCDIS"_s, u"P06703"_s, lines);
    if (o.status == 0)
        o.status = CommitStatus(work.Commit());
    return o;
}

} // namespace PMARCASELEOFCDIS_MOD

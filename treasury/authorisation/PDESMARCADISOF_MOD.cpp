#include "treasury/authorisation/PDESMARCADISOF_MOD.h"

#include "treasury/authorisation/RequestLines.h"

#include "runtime/data/DataLayer.h"

using namespace Qt::StringLiterals;

namespace PDESMARCADISOF_MOD {

void Execute()
{
    qvcsgral_MOD::ConnectOnce();
    const QString object = u"PDESMARCADISOF"_s;
    const QList<treasury::RequestKey> marked = treasury::MarkedRequests(object, u"P06762"_s);
    treasury::ClearMarks(object, u"P06763"_s, u"P06764"_s, marked, false);
    qv::data::CommitAll();
}

} // namespace PDESMARCADISOF_MOD

#include "single_window/nafin/PASIGNANAFIN_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using namespace Qt::StringLiterals;
using single_window::PublicationOutcome;

namespace PASIGNANAFIN_MOD {

PublicationOutcome Execute(const single_window::PublicationKey& key, short folio, const qv::Date& published,
                           short mode, const qv::Date& conversion)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    const single_window::PublicationRow row = single_window::ReadForPublication(key, u"P02002"_s, u"PASIGNANAFIN"_s);
    if (row.state != PublicationOutcome::Written)
        return row.state;
    // The row is open for publication, so it has no Nafin due date yet.
    qv::Date nafinDue;
    short factoring = row.factoring;
    switch (mode) {
    case 1: nafinDue = published; break;
    case 2: nafinDue = row.due; factoring = 1; break;
    case 3: nafinDue = conversion; break;
    default: break;
    }
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P02003"_s, u"PASIGNANAFIN"_s,
                                        u"UPDATE ZEP.CONTRAR1 SET CrFolio = ?, Crpublicado = ?, CrVenNafin = ?, "
                                        "CrAFactoraje = ? WHERE SucCve = ? AND UopCve = ? AND Crprovrfc = ? AND "
                                        "CrNumCore = ?"_s);
    c.SetShort(1, folio).SetDate(2, published.datePart()).SetDate(3, nafinDue.datePart()).SetShort(4, factoring);
    c.SetShort(5, key.branch).SetShort(6, key.unit).SetText(7, key.rfc).SetLong(8, key.number);
    c.Execute();
    c.SetClosable();
    return work.Commit() == 0 ? PublicationOutcome::Written : PublicationOutcome::Changed;
}

} // namespace PASIGNANAFIN_MOD

/*
 * Marks one contra-recibo for publication, or takes the mark off, in a unit of work of its own.
 * The row is first read locked, so its state cannot change between the test and the UPDATE. The
 * UPDATE and the commit run when that read answers Written, which at this point means open for
 * publication; another state goes back to the caller as it came.
 */
#include "single_window/nafin/PMARCASELEPUBLICAR_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

using namespace Qt::StringLiterals;
using single_window::PublicationOutcome;

namespace PMARCASELEPUBLICAR_MOD {

PublicationOutcome Execute(const single_window::PublicationKey& key, short mark, QString* refusal)
{
    const auto failed = [refusal](int status) {
        if (refusal)
            *refusal = qv::data::RefusalCause(status);
        return PublicationOutcome::Failed;
    };
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    const single_window::PublicationRow row = single_window::ReadForPublication(key, u"P01991"_s,
                                                                                u"PMARCASELEPUBLICAR"_s);
    if (row.state != PublicationOutcome::Written)
        return row.state;
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P01992"_s, u"PMARCASELEPUBLICAR"_s,
                                        u"UPDATE ZEP.CONTRAR1 SET CrPublicas = ? WHERE SucCve = ? AND UopCve = ? "
                                        "AND Crprovrfc = ? AND CrNumCore = ?"_s);
    c.SetShort(1, mark).SetShort(2, key.branch).SetShort(3, key.unit).SetText(4, key.rfc).SetLong(5, key.number);
    const int st = c.Execute();
    c.SetClosable();
    // Status 103 is answered as Held without filling `refusal`; another nonzero status becomes
    // Failed with its cause.
    if (st != 0)   // the unit undoes it
        return st == 103 ? PublicationOutcome::Held : failed(st);
    const int committed = work.Commit();
    return committed == 0 ? PublicationOutcome::Written : failed(committed);
}

} // namespace PMARCASELEPUBLICAR_MOD

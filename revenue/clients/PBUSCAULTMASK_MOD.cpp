/*
 * Gets the highest mask number of a client by sorting its rows in descending order and reading
 * only the first, then adds one.
 */
#include "revenue/clients/PBUSCAULTMASK_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace revenue {

void PBUSCAULTMASK_MOD::Execute(short branch, short unit, std::int32_t client, short& number)
{
    qvcsgral_MOD::ConnectOnce();
    auto& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P09472"), QStringLiteral("PBUSCAULTMASK"),
        QStringLiteral("SELECT CteSucCve, CteUopCve, CteNEmp, ConsecutivoMascara FROM ZEP.CLIENTEDIVERMASK "
                       "WHERE CteSucCve = ? AND CteUopCve = ? AND CteNEmp = ? "
                       "ORDER BY CteSucCve DESC, CteUopCve DESC, CteNEmp DESC, ConsecutivoMascara DESC"));
    c.SetFetchSize(10);
    c.SetShort(1, branch);
    c.SetShort(2, unit);
    c.SetLong(3, client);
    // A client without masks starts at 1, whatever number was handed in.
    number = c.FetchFirst() == 0 ? c.GetShort(4) : 0;
    c.SetClosable();
    // With masks 1, 2 and 5 the first row gives 5 and the result is 6; without rows, 0 becomes 1.
    number = short(number + 1);
}

} // namespace revenue

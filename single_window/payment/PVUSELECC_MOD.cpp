#include "single_window/payment/PVUSELECC_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using namespace Qt::StringLiterals;

namespace PVUSELECC_MOD {

int Execute(short branch, short unit, const QString& rfc, std::int32_t number, const QString& mark)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::UnitOfWork work;
    auto& c = qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P05331"_s, u"PVUSELECC"_s,
                                        u"UPDATE ZEP.CONTRAR1 SET CrCorepaga = ? WHERE SucCve = ? AND UopCve = ? AND "
                                        "RTRIM(LTRIM(Crprovrfc)) = RTRIM(LTRIM(?)) AND CrNumCore = ? AND "
                                        "CrStatus = 'C'"_s);
    c.SetLockRetry(true);
    // An empty mark is stored as a blank, as the column is read back.
    c.SetText(1, mark.isEmpty() ? u" "_s : mark.left(1)).SetShort(2, branch).SetShort(3, unit).SetText(4, rfc);
    c.SetLong(5, number);
    const int st = c.Execute();
    c.SetClosable();
    return st == 0 ? work.Commit() : st;   // else the unit undoes it
}

} // namespace PVUSELECC_MOD

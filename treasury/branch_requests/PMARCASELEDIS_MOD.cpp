#include "treasury/branch_requests/PMARCASELEDIS_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PMARCASELEDIS_MOD {

void Execute(short SucCve, short UopCve, int foldis, short ayodis, int ppartida, int area_registro)
{
    qvcsgral_MOD::ConnectOnce();
    const QString object = u"PMARCASELEDIS"_s;
    Cursor& headers = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P06722"_s, object,
                                      u"SELECT fecha_solpago, ayodis, foldis, UopCve, SucCve, movimientoimpreso1 "
                                      "FROM ZEP.DISPERSION WHERE SucCve = ? AND UopCve = ? AND foldis = ? AND ayodis = ? "
                                      "ORDER BY SucCve, UopCve, foldis, ayodis"_s);
    headers.SetShort(1, SucCve).SetShort(2, UopCve).SetLong(3, foldis).SetShort(4, ayodis);
    QList<qv::Date> dates;
    for (int st = headers.FetchFirst(); st == 0; st = headers.FetchNext())
        dates.append(headers.GetDateValue(1));
    headers.SetClosable();

    Cursor& line = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P06723"_s, object,
                                   u"UPDATE ZEP.DISPERSION1 SET movimientoimpreso2 = 1 WHERE SucCve = ? AND UopCve = ? "
                                   "AND foldis = ? AND ayodis = ? AND fecha_solpago = ? AND ppartida = ? AND "
                                   "area_registro = ?"_s);
    Cursor& header = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P06724"_s, object,
                                     u"UPDATE ZEP.DISPERSION SET movimientoimpreso1 = 1 WHERE SucCve = ? AND "
                                     "UopCve = ? AND foldis = ? AND ayodis = ? AND fecha_solpago = ?"_s);
    for (const qv::Date& date : dates) {
        line.SetShort(1, SucCve).SetShort(2, UopCve).SetLong(3, foldis).SetShort(4, ayodis).SetDate(5, date);
        line.SetLong(6, ppartida).SetLong(7, area_registro);
        line.Execute();
        header.SetShort(1, SucCve).SetShort(2, UopCve).SetLong(3, foldis).SetShort(4, ayodis).SetDate(5, date);
        header.Execute();
    }
    qv::data::CommitAll();
}

} // namespace PMARCASELEDIS_MOD

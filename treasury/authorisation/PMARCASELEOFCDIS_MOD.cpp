#include "treasury/authorisation/PMARCASELEOFCDIS_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PMARCASELEOFCDIS_MOD {

void Execute(short SucCve, short UopCve, int foldis, short filterYear, const QDate& fecha_solpago, int ppartida,
             int area_registro, short keyYear, short periodox)
{
    qvcsgral_MOD::ConnectOnce();
    const QString object = u"PMARCASELEOFCDIS"_s;
    const short conn = qvmdlcon_MOD::ConnDefault;
    const qv::Date date = qv::Date::fromYmd(fecha_solpago.year(), fecha_solpago.month(), fecha_solpago.day());
    // The request, of the year asked for and of the line's week.
    Cursor& request = Cursor::Declare(conn, u"P06702"_s, object,
                                      u"SELECT SucCve FROM ZEP.DISPERSION WHERE SucCve = ? AND UopCve = ? AND foldis = ? "
                                      "AND ayodis = ? AND fecha_solpago = ? AND ayodis = ? AND periodo = ?"_s);
    request.SetShort(1, SucCve).SetShort(2, UopCve).SetLong(3, foldis).SetShort(4, keyYear).SetDate(5, date)
        .SetShort(6, filterYear).SetShort(7, periodox);
    const bool found = request.FetchFirst() == 0;
    request.SetClosable();
    if (found) {
        Cursor& line = Cursor::Declare(conn, u"P06703"_s, object,
                                       u"UPDATE ZEP.DISPERSION1 SET movimientoimpreso3 = 1 WHERE SucCve = ? AND UopCve = ? "
                                       "AND foldis = ? AND ayodis = ? AND fecha_solpago = ? AND ppartida = ? "
                                       "AND area_registro = ? AND periodox = ?"_s);
        line.SetShort(1, SucCve).SetShort(2, UopCve).SetLong(3, foldis).SetShort(4, keyYear).SetDate(5, date)
            .SetLong(6, ppartida).SetLong(7, area_registro).SetShort(8, periodox);
        line.Execute();
        Cursor& header = Cursor::Declare(conn, u"P06704"_s, object,
                                         u"UPDATE ZEP.DISPERSION SET movimientoimpreso0 = 1 WHERE SucCve = ? AND UopCve = ? "
                                         "AND foldis = ? AND ayodis = ? AND fecha_solpago = ?"_s);
        header.SetShort(1, SucCve).SetShort(2, UopCve).SetLong(3, foldis).SetShort(4, keyYear).SetDate(5, date);
        header.Execute();
        line.SetClosable();
        header.SetClosable();
    }
    qv::data::CommitAll();
}

} // namespace PMARCASELEOFCDIS_MOD

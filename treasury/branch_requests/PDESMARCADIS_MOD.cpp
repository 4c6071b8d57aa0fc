#include "treasury/branch_requests/PDESMARCADIS_MOD.h"

#include "runtime/core/Date.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QList>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PDESMARCADIS_MOD {

void Execute(short SucCve, short UopCve)
{
    qvcsgral_MOD::ConnectOnce();
    const QString object = u"PDESMARCADIS"_s;
    Cursor& headers = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P06752"_s, object,
                                      u"SELECT SucCve, UopCve, fecha_solpago, ayodis, foldis, movimientoimpreso1 "
                                      "FROM ZEP.DISPERSION WHERE SucCve = ? AND UopCve = ? AND movimientoimpreso1 = 1 "
                                      "ORDER BY SucCve, UopCve, foldis, ayodis"_s);
    headers.SetShort(1, SucCve).SetShort(2, UopCve);
    struct Header {
        qv::Date date;
        short year;
        int folio;
    };
    // The marked headers first, then the updates on the same connection.
    QList<Header> marked;
    for (int st = headers.FetchFirst(); st == 0; st = headers.FetchNext())
        marked.append({headers.GetDateValue(3), headers.GetShort(4), headers.GetLong(5)});
    headers.SetClosable();

    Cursor& lines = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P06753"_s, object,
                                    u"UPDATE ZEP.DISPERSION1 SET movimientoimpreso2 = 0 WHERE SucCve = ? AND UopCve = ? "
                                    "AND foldis = ? AND ayodis = ? AND fecha_solpago = ? AND movimientoimpreso2 = 1"_s);
    Cursor& header = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P06754"_s, object,
                                     u"UPDATE ZEP.DISPERSION SET movimientoimpreso1 = ? WHERE SucCve = ? AND "
                                     "UopCve = ? AND foldis = ? AND ayodis = ? AND fecha_solpago = ?"_s);
    for (const Header& h : marked) {
        lines.SetShort(1, SucCve).SetShort(2, UopCve).SetLong(3, h.folio).SetShort(4, h.year).SetDate(5, h.date);
        lines.Execute();
        header.SetShort(1, 0).SetShort(2, SucCve).SetShort(3, UopCve).SetLong(4, h.folio).SetShort(5, h.year);
        header.SetDate(6, h.date);
        header.Execute();
    }
    qv::data::CommitAll();
}

} // namespace PDESMARCADIS_MOD

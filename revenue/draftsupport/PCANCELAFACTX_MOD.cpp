#include "revenue/draftsupport/PCANCELAFACTX_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PCANCELAFACTX_MOD {

void Execute(short& branch, short& unit, QString& series, QString& folio, short& cancelled)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P08932"), QStringLiteral("PCANCELAFACTX"),
        // The stored series and folio are compared as they are (trailing blanks
        // never count), so that the series' index finds the document; the
        // given ones lose their blanks at both ends.
        QStringLiteral("SELECT numfact, numser, scfc, emfc, cancelfac, alfc, tipcte, tipdoc FROM ZEP.FACT "
                       "WHERE emfc = ? AND scfc = ? AND numser = ? AND numfact = ? "
                       "ORDER BY emfc, scfc, alfc, tipcte, tipdoc"));
    c.SetFetchSize(10);
    c.SetShort(1, branch);
    c.SetShort(2, unit);
    c.SetText(3, series.trimmed());
    c.SetText(4, folio.trimmed());
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        cancelled = c.GetText(5) == QLatin1String("X") ? 1 : 0;
    c.SetClosable();
}

} // namespace PCANCELAFACTX_MOD

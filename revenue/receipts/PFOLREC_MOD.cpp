/*
 * Looks up the highest type 2 document number of a series in ZEP.FACT and hands back the next one,
 * as an int and as padded text.
 */
#include "revenue/receipts/PFOLREC_MOD.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

namespace PFOLREC_MOD {

using qv::data::Cursor;

void Execute(short branch, short unit, QString& numberText, const QString& series, int& number)
{
    // The outputs are reset before the query, so series must not be the same string as numberText:
    // it would be emptied here.
    numberText.clear();
    number = 0;
    qvcsgral_MOD::ConnectOnce();
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P06442"), QStringLiteral("PFOLREC"),
        QStringLiteral("SELECT emfc, scfc, tipdoc, numser, numfact, alfc, tipcte FROM ZEP.FACT WHERE (emfc = ? and "
                       "scfc = ?) AND (tipdoc = 2) AND (RTRIM(LTRIM(numser)) = RTRIM(LTRIM(?))) AND (emfc = ?) AND "
                       "(scfc = ?) ORDER BY emfc DESC, scfc DESC, numser DESC, tipdoc DESC, numfact DESC"));
    c.SetFetchSize(10);
    c.SetShort(1, branch).SetShort(2, unit).SetText(3, series).SetShort(4, branch).SetShort(5, unit);
    QString last;
    // Receipt numbers are eight digits with leading zeros: the first row has
    // the greatest.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        if (c.GetText(4).trimmed() == series.trimmed()) {
            last = c.GetText(5).trimmed();
            break;
        }
    c.SetClosable();
    // With no row found, last is empty and converts to 0, so a new series starts at 1, as text
    // "00000001".
    number = int(last.toLongLong() + 1);
    numberText = QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0'));
}

} // namespace PFOLREC_MOD

/*
 * Reads a unit's receipt series from ZEP.BCUOPERATIVAS and takes the next folio of a series
 * through AllocateFolio; the two steps share no state.
 */
#include "revenue/payments/ReceiptNumbers.h"

#include "revenue/documents/DocumentFolio.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/NumberAllocator.h"

#include <cstdint>

using qv::data::Cursor;

namespace PBUSCASERIEING_MOD {

void Execute(short branch, short unit, QString& series) {
    qvcsgral_MOD::ConnectOnce();
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P09792"), QStringLiteral("PBUSCASERIEING_MOD"),
                                QStringLiteral("SELECT UopCve, SucCve, UopSerFact, UopSerRec FROM ZEP.BCUOPERATIVAS "
                                               "WHERE SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve "));
    c.SetShort(1, branch).SetShort(2, unit);
    // Column 4 is UopSerRec. Only status 0 writes `series`, so a failed read leaves it untouched
    // too.
    if (c.FetchFirst() == 0)
        series = qv::RTrim(c.GetText(4));
    c.SetClosable();
}

} // namespace PBUSCASERIEING_MOD

namespace PFOLRECIBOS_MOD {

int Execute(short branch, short unit, const QString& series, QString& numberText, int& number) {
    numberText.clear();
    number = 0;
    // `number` stays 0 when the allocation is refused, and the status goes back unchanged.
    const int st = revenue::documents::AllocateFolio(branch, unit, series, 2, numberText);
    if (st != 0)
        return st;
    // The value of the digits: 00000123 becomes 123.
    number = int(qv_stdfu_mod::ToLong(numberText));
    return 0;
}

} // namespace PFOLRECIBOS_MOD

/*
 * Folds the locked maize lines of a contra-recibo into its payment marks, keeping the caller's own
 * request apart from others.
 */
#include "single_window/payment/MaizeLineHold.h"

#include "common/factoring/PaymentHold.h"

#include "runtime/data/Cursor.h"

#include <QString>

namespace single_window {

bool AddMaizeLines(qv::data::Cursor& lines, qv::factoring::PayableMarks& marks, std::int32_t ownRequest)
{
    lines.SetLockRetry(true);
    int st = lines.FetchFirst();
    for (; st == 0; st = lines.FetchNext()) {
        const bool selected = lines.GetShort(1) == 1;
        const std::int32_t folio = lines.GetLong(2);
        const bool paid = lines.GetText(3).trimmed().compare(QStringLiteral("P"), Qt::CaseInsensitive) == 0;
        // An own line skips the paid test below, so its payment does not set supplierPaid.
        if (selected && ownRequest != 0 && folio == ownRequest) {
            if (marks.request == 0)
                marks.request = ownRequest;
            continue;
        }
        if (selected) {
            marks.requestMarked = true;
            if (marks.request == 0 || marks.request == ownRequest)
                marks.request = folio;
        }
        if (paid)
            marks.supplierPaid = true;
    }
    lines.SetClosable();
    return st != 103;
}

} // namespace single_window

#pragma once
// PEXPORTANEGOCIABLES_MOD: writes the publication file of the negotiable
// contra-recibos of one publication folio and send date for the factoring
// platform, one twelve-field line each, and marks each one written as
// exported (CrPublicas 2) once the whole file is there. A contra-recibo
// whose supplier is not in the catalog, or whose unit has more than one
// digit, cannot be named in the file: it is left out, unmarked, and named in
// the closing message. So is one held for payment by another path
// (common/factoring/PaymentHold.h: in a payment request, paid to its supplier,
// discounted), read with its row locked until its mark is committed, and one
// another program holds (its row waited for until the clerk gives up). When
// every one the file would hold is held by another program no file is
// written (nor any empty one) and the clerk is told which are held.
//
//   PEXPORTANEGOCIABLES_MOD::Execute(path, folio, sendDate, user, branch, company);

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>
#include <QStringList>

namespace single_window {

class PEXPORTANEGOCIABLES_MOD {
public:
    struct Result {
        bool written = false;    // the file is there complete
        int records = 0;
        qv::Currency total, largest, smallest;
        QStringList skipped;     // "sucursal 7, unidad 12, contra recibo 9105 (...)"
        QString message;         // the closing message shown
    };
    static Result Execute(const QString& path, short folio, const qv::Date& sendDate, const QString& user,
                          short branch, short company);
};

} // namespace single_window

#pragma once
// PCPEXPORTSERVICIOS_MOD: the publication file of the single window's
// contra-recibos (ZEP.CONTRAR1) that are pending, have their ZAVOD and are
// not published yet, one twelve-field line each in fixed columns; once the
// file is whole each one written is published with the folio and the cut
// date, all together. A contra-recibo whose unit has more than one digit
// cannot be named in the file: it is left out, unpublished, and named in the
// closing message. So is one that another path holds, read with its row
// locked until the publication is committed (in a payment request or marked
// for one, paid to its supplier, discounted, offered already): it is not
// offered to the bank.
//
//   PCPEXPORTSERVICIOS_MOD::Execute(path, folio, cutDate);

#include "payables/nafin/PCPEXPORTNAFIN_MOD.h"

#include "runtime/core/Date.h"

#include <QString>

namespace payables {

class PCPEXPORTSERVICIOS_MOD {
public:
    using Result = PCPEXPORTNAFIN_MOD::Result;
    static Result Execute(const QString& path, short folio, const qv::Date& cutDate);
};

} // namespace payables

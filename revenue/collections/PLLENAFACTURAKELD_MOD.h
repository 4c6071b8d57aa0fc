#pragma once
// Takes one invoice of the commercial system under collection control: one
// row of ZEP.FACTURACIONKELD with status 1, system "KELD", empty collection
// data and no review date, committed here. An invoice already taken is left
// as it is (false).

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>

namespace PLLENAFACTURAKELD_MOD {

struct Invoice {
    short branch = 0, unit = 0, warehouse = 0;   // warehouse numbered as in this system
    QString rfc;
    short channel = 0, client = 0;
    QString name;
    qv::Date date;
    std::int32_t folio = 0;
    QString series;
    qv::Currency vat, total;
};

// True once the invoice is committed; false when it was under collection
// control already, or when the database refused it (why in `cause`, in the
// clerk's words; "" for one under control already).
[[nodiscard]] bool Execute(const Invoice& invoice, QString* cause = nullptr);

} // namespace PLLENAFACTURAKELD_MOD

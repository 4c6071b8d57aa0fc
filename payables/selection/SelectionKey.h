#pragma once
// What the selection procedures share: the key of one contra-recibo of
// ZEP.CORE1, its WHERE clause and binding, its payment marks read with the
// row locked, and the supplier's payment status as the provider lookup
// answers it.

#include "common/factoring/PaymentHold.h"

#include "runtime/data/Cursor.h"

#include <QString>

#include <cstdint>

namespace payables::selection {

struct ContraReciboKey {
    short anio = 0, emprempr = 0, emprsuc = 0, provcls = 0;
    std::int32_t provnum = 0;
    short periodo = 0;
    std::int32_t corenume = 0;
};

// The seven key columns, each bound as a parameter, in the key's order.
inline const QString& KeyWhere()
{
    static const QString where = QStringLiteral(
        "anio = ? AND emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? AND periodo = ? AND corenume = ?");
    return where;
}

// Binds the key from parameter `from` on; returns the next free position.
inline int BindKey(qv::data::Cursor& c, const ContraReciboKey& k, int from)
{
    c.SetShort(from, k.anio).SetShort(from + 1, k.emprempr).SetShort(from + 2, k.emprsuc);
    c.SetShort(from + 3, k.provcls).SetLong(from + 4, k.provnum).SetShort(from + 5, k.periodo);
    c.SetLong(from + 6, k.corenume);
    return from + 7;
}

// The payment marks of the contra-recibo and whether it is published and
// factored (the state that takes a pay mark), read with its row locked (a
// mark another program is writing is waited for); false when the row is gone
// or the read failed. The statement is declared under `name` for `object`.
bool LockedMarks(const QString& name, const QString& object, const ContraReciboKey& k,
                 qv::factoring::PayableMarks& marks, bool* publishedFactored = nullptr);

// The supplier's payment status flag (provminsa) as trimmed text, empty when
// the supplier is not found.
QString SupplierStatus(short provcls, std::int32_t provnum);

// Passed over by the bulk passes: payment blocked (1) or inactive (5).
inline bool PassedOver(const QString& status)
{
    return status == QLatin1String("1") || status == QLatin1String("5");
}

} // namespace payables::selection

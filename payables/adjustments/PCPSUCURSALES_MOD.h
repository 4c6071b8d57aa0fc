#pragma once
// The enabled concepts (conestatus 1) of one concept group of ZEP.CPCONCEPTOS,
// by concept number: the choices an adjustment line offers.

#include <QList>
#include <QPair>
#include <QString>

namespace PCPSUCURSALES_MOD {

// Pairs of concept number and description (right-trimmed), in number order.
[[nodiscard]] QList<QPair<short, QString>> Execute(short group);

} // namespace PCPSUCURSALES_MOD

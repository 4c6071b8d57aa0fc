#pragma once
// The printed statement of account of one client (by RFC) over a period:
// heading with the branch, the unit, the client, the period and the opening
// balance; one line per movement ordered by date with its total, its charge,
// its credit and the running balance from the opening balance (the rules of
// StatementMovements). RCXCEDOCTA_MOD takes the movements of the unit's four
// series; RCXCEDOCTAGLOBAL_MOD every movement of the RFC.
//
//   RCXCEDOCTA_MOD::Execute(branch, unit, first, last, rfc, name, opening, fact, nocre, nocar, rec);

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>

namespace RCXCEDOCTA_MOD {
// Asks for the output ("Estado de Cuenta": screen, printer or file); false
// when the user cancelled or nothing was output.
bool Execute(short branch, short unit, const qv::Date& first, const qv::Date& last, const QString& rfc,
             const QString& clientName, const qv::Currency& opening, const QString& serFact, const QString& serNoCre,
             const QString& serNoCar, const QString& serRec);
} // namespace RCXCEDOCTA_MOD

namespace RCXCEDOCTAGLOBAL_MOD {
// The four series are received and not used.
bool Execute(short branch, short unit, const qv::Date& first, const qv::Date& last, const QString& rfc,
             const QString& clientName, const qv::Currency& opening, const QString& serFact, const QString& serNoCre,
             const QString& serNoCar, const QString& serRec);
} // namespace RCXCEDOCTAGLOBAL_MOD

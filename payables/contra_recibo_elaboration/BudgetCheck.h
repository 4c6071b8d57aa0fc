#pragma once
// The budget checks of a line before it is marked for a contra-recibo: the
// availability of a budget item through the outside budget program (WWS),
// the cover of a short CECOPRE month by month (PPRC01_MOD) and of a short
// budget item by remnant adequacies (PCPDISPONIBILIDAD_BIG_BANG_MOD), and the
// CECOPRE availability service.

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QString>

#include <cstdint>

namespace WWS {
// The availability program: the setting "BudgetAvailabilityProgram" of the
// section [UMOSKARIN] of the program's INI file, else "UVESK" (a bare name is
// looked for beside the program, then in the PATH).
QString Program();
// Hands the six values to the outside budget program and reads them back;
// the sixth is the availability of the budget item. Returns 0.
std::int32_t Execute(short& branch, short& unit, qv::Date& date, std::int32_t& area, std::int32_t& item,
                     qv::Currency& availability);
} // namespace WWS

namespace PPRC01_MOD {
// result 1: the CECOPRE covers the amount (now or after moving the other
// months' remnants); 0: not covered or not authorised.
void Execute(short& branch, short& unit, qv::Date& lineDate, std::int32_t& cecopre, std::int32_t& area,
             std::int32_t& item, qv::Currency& amount, QString& user, short& result);
} // namespace PPRC01_MOD

namespace PPRC02_MOD {
// Asks the budget server's llamarest servlet (HTTP GET on the setting
// "LlamarestUrl" of [UMOSKARIN] followed by year, branch, unit, folio, month,
// current month and the account, comma-separated) to move the month's
// remnant of the CECOPRE into the current month. False, told to the user,
// when the address is not an http(s) one or the servlet did not take it.
[[nodiscard]] bool Execute(short year, short branch, short unit, std::int32_t cecopre, short month, short currentMonth,
             const QString& user);
} // namespace PPRC02_MOD

namespace PCPDISPONIBILIDAD_BIG_BANG_MOD {
// result 1: the budget item covers the amount (now or after the adequacies); 0: not covered.
void Execute(short& branch, short& unit, qv::Date& lineDate, std::int32_t& area, std::int32_t& item,
             qv::Currency& amount, QString& user, short& result);
} // namespace PCPDISPONIBILIDAD_BIG_BANG_MOD

// The CECOPRE's availability in a month (the answer's values replace the
// caller's); a failed call raises unless its location says otherwise.
namespace payables {
double BuscaDisponibleCECOPRENAL(short& Succve, short& Unicve, std::int32_t& Ayocecopre, qv::Currency& Folio,
                                 qv::Currency& Area, qv::Currency& Ppartida, short& Mes);
} // namespace payables

#pragma once
// The prints of the two maize query panels, over the lines of MaizeQuery.h
// grouped by supplier, contract, branch and unit, with a subtotal per
// supplier and a grand total:
// - RMAREPORTES_MOD / RMAREPORTES1_MOD: the viewer report of the concept and
//   of the budget-item family;
// - RMAREPORXLS_MOD: the spreadsheet (an HTML table under the name the user
//   chose) of the concept family, RMAREPORXLS1_MOD of the budget-item family.

#include "single_window/maize_queries/MaizeQuery.h"

#include "runtime/core/Date.h"

#include <QString>
#include <cstdint>

namespace RMAREPORTES_MOD {
void Execute(const QString& status, const qv::Date& from, const qv::Date& to, std::int32_t supplier, short type,
             short kind, const QString& text, short conceptKey, const QString& title, const QString& conceptName);
} // namespace RMAREPORTES_MOD

namespace RMAREPORTES1_MOD {
void Execute(const QString& status, const qv::Date& from, const qv::Date& to, std::int32_t supplier, short type,
             short kind, const QString& text, std::int32_t item, const QString& title, const QString& itemName);
} // namespace RMAREPORTES1_MOD

namespace RMAREPORXLS_MOD {
// Writes the file at `fileName`; false when it could not be written (the
// engine has told the user why).
bool Execute(const QString& fileName, const QString& status, const qv::Date& from, const qv::Date& to,
             std::int32_t supplier, short type, short kind, const QString& text, short conceptKey, const QString& title,
             const QString& conceptName);
} // namespace RMAREPORXLS_MOD

namespace RMAREPORXLS1_MOD {
// The same for the budget-item family, with the fiscal folio of each line's
// single-window invoice ("CADENA CFDI").
bool Execute(const QString& fileName, const QString& status, const qv::Date& from, const qv::Date& to,
             std::int32_t supplier, short type, short kind, const QString& text, std::int32_t item,
             const QString& title, const QString& itemName);
} // namespace RMAREPORXLS1_MOD

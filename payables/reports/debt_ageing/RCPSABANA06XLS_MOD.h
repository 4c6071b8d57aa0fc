#pragma once
// Debt ageing sheet 06 (contra-recibos discounted at Nafin, not yet paid by
// the bank) as a spreadsheet file: the figures of the screen sheet, four
// heading rows, a row per supplier and the "TOTAL GENERAL:" row.

#include "payables/reports/debt_ageing/DebtAgeing.h"

namespace RCPSABANA06XLS_MOD {

// Writes the file at `path`; false when it was not written.
bool Execute(const payables::debt_ageing::SheetArgs& args, const QString& path);

} // namespace RCPSABANA06XLS_MOD

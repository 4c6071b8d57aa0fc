#pragma once
// The debt ageing sheets of kinds 01 to 06 on the report viewer: one line per
// supplier with its overdue amounts by week before the cut-off date and the
// amounts falling due in the weeks after it, a closing subtotal and the grand
// total. The six sheets are one report: what sets them apart (rows taken,
// titles, page widths) is its table of members.

#include "payables/reports/debt_ageing/DebtAgeing.h"

namespace RCPSABANA_MOD {

// The document name of a kind ("Universo de adeudos de contra recibos", ...).
QString DocumentName(short kind);
// Prints the sheet of args.kind (1 to 6) to the viewer.
void Execute(const payables::debt_ageing::SheetArgs& args);

} // namespace RCPSABANA_MOD

#pragma once
// The delivery-note history as a spreadsheet: HTML tables under an .XLS name
// in the output folder, the headings once, one row per line with its supplier
// and unit, then the warehouse, unit, supplier and report totals as the
// viewer report closes them. Every cell text is escaped. Answers the file's
// path when it was written, "" when it was not (the user kept an existing
// file, or the engine could not write it and has said so).
//
//     const QString path = RVH_XLS_MOD::Execute(filter, "Val_NE_Historico050326.XLS");

#include "payables/reports/delivery_note_validation/DeliveryNoteLines.h"

namespace RVH_XLS_MOD {
QString Execute(const payables::reports::DeliveryNoteFilter& filter, const QString& fileName);
}

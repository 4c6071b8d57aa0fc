#pragma once
// The delivery-note validation as a spreadsheet: an HTML table under an .XLS
// name in the output folder, one row per line with the cheque of its
// contra-recibo (mode 21), a total row per supplier (21), branch and unit
// (22) or warehouse within its branch and unit (23), and the general total.
// Every cell text is escaped. Answers the file's path when it was written,
// "" when it was not (the user kept an existing file, or the engine could not
// write it and has said so).
//
//     const QString path = RVALIDA3_XLS_MOD::Execute(filter, "Val_NE_Proveedor050326.XLS");

#include "payables/reports/delivery_note_validation/DeliveryNoteLines.h"

namespace RVALIDA3_XLS_MOD {
QString Execute(const payables::reports::DeliveryNoteFilter& filter, const QString& fileName);
}

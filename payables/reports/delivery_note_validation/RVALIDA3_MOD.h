#pragma once
// "03 Validación de Remisiones": the delivery-note lines chosen on the
// validation panel, on the report viewer, grouped by the mode: 21 supplier,
// unit and warehouse; 22 unit (a page each), supplier and warehouse; 23
// warehouse. A group closes whenever any of its keys changes: a warehouse
// total also closes with its unit and branch, a unit with its branch.
//
//     RVALIDA3_MOD::Execute(filter);

#include "payables/reports/delivery_note_validation/DeliveryNoteLines.h"

namespace RVALIDA3_MOD {
void Execute(const payables::reports::DeliveryNoteFilter& filter);
}

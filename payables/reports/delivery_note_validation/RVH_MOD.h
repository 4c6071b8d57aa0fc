#pragma once
// "Historico": the delivery-note lines moved within the panel's date range and
// not paid by its end, grouped by supplier, unit and warehouse with their
// totals and the report total, on the viewer, the printer or a file as the
// user chooses in the report-parameter dialog.
//
//     RVH_MOD::Execute(filter);   // filter.id 24

#include "payables/reports/delivery_note_validation/DeliveryNoteLines.h"

namespace RVH_MOD {
void Execute(const payables::reports::DeliveryNoteFilter& filter);
}

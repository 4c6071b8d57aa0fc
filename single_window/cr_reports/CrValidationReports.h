#pragma once
// The contra-recibo validation reports of the single window, over the one
// selection of CrValidationSelection.h:
// - RVUVALCRS_MOD, "Validación de contra recibos": to the viewer, the printer
//   or a PDF (the user chooses), with branch, unit and supplier headings, the
//   invoices of each contra-recibo when detailed, and the net total of every
//   unit when the branch range starts at 1;
// - PVUVALCRSXLS2_MOD: the spreadsheet (HTML tables under an ".XLS" name),
//   one table per contra-recibo;
// - PVUVALCRSXLS3_MOD: the same with one table per invoice (detailed 1) or
//   per contra-recibo without its amounts (detailed 0).

#include "single_window/cr_reports/CrValidationSelection.h"

#include <QString>

namespace RVUVALCRS_MOD {
void Execute(const single_window::cr_reports::CrFilter& filter, short detailed);
} // namespace RVUVALCRS_MOD

namespace PVUVALCRSXLS2_MOD {
// Writes the file at `path`; false when it could not be written.
bool Execute(const single_window::cr_reports::CrFilter& filter, const QString& path);
} // namespace PVUVALCRSXLS2_MOD

namespace PVUVALCRSXLS3_MOD {
bool Execute(const single_window::cr_reports::CrFilter& filter, const QString& path, short detailed);
} // namespace PVUVALCRSXLS3_MOD

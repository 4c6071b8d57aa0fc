#pragma once
// The liquidation sheet as a spreadsheet file: for every payment row of the
// branch, unit and payment kind, one HTML table of one row holding the
// provider number, name, pre-folio and amount to pay.

#include "payables/sending/LiquidationArgs.h"

#include <QString>

class QWidget;

namespace qv {
class Date;
}

namespace PCPHLIQUIDACIONNVAXLS_MOD {

// "HL_S<branch>_U<unit>_<ddmmyy>.XLS".
QString FileName(short branch, short unit, const qv::Date& day);

// Writes the file at `path`; false when it was not written (the report
// engine has told the user why).
[[nodiscard]] bool Write(const payables::sending::LiquidationArgs& args, const QString& path);

// Writes `fileName` in the output folder, tells the user the file's name and
// folder and opens it. A file the user keeps, or one not written, is neither
// announced nor opened. Answers whether the file was written.
bool Execute(const payables::sending::LiquidationArgs& args, const QString& fileName, QWidget* owner = nullptr);

} // namespace PCPHLIQUIDACIONNVAXLS_MOD

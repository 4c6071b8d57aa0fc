#pragma once
// The statement of account of providers as a spreadsheet file: every
// delivery-note line paid within the date range, for the providers and the
// two branch/unit ranges asked, one HTML table row per line with the payment
// data of its contra-recibo and the description of its budget item.

#include "payables/statements/StatementArgs.h"

#include <QString>

namespace RCPEDOCUENTAXLS_MOD {

// The kind of resource of a contra-recibo: "Propios", "Fiscales", ... ("" for
// a code without one).
QString ResourceText(short code);

// Writes the file at `path`; false when it was not written (the report engine
// has told the user why).
bool Execute(const payables::statements::SheetArgs& args, const QString& path);

} // namespace RCPEDOCUENTAXLS_MOD

#pragma once
// The draft screen's preview print of a draft fiscal document (ZEP.FACTTMP and
// its lines) in the layout of a printed invoice, headed "ESTA ES UNA FACTURA
// PREVIA NO VÁLIDA", portrait letter, to the screen, the printer or a file as
// the user chooses. Totals and amount in words are those of the draft screen.
// Writes nothing.

#include <QString>

namespace RREPFACPREV_MOD {
void Execute(short branch, short unit, short warehouse, const QString& series, const QString& folio, short tipcte,
             short tipdoc);
}

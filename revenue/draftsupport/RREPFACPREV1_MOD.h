#pragma once
// The fiscal-documents panel's preview print of a draft (ZEP.FACTTMP and its
// lines) with the SAT product and unit keys of each line, headed "ESTA ES UNA
// VISTA PREVIA DE FACTURA SIN VALIDEZ OFICIAL", landscape letter, to the
// screen, the printer or a file as the user chooses. Totals are those of the
// draft screen. Writes nothing.

#include <QString>

namespace RREPFACPREV1_MOD {
void Execute(short branch, short unit, short warehouse, const QString& series, const QString& folio, short tipcte,
             short tipdoc);
}

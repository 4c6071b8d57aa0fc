#pragma once
// The concept catalogs printed in key order: the income concepts
// ("Catálogo de Conceptos", with the company and the warehouse or branch of
// the installation) and the payment concepts ("Reporte de Conceptos", under
// the organisation's logo, one block of four lines per concept). One drawing
// routine; the two reports differ only in their data below.

namespace RREPCONI_MOD {
void Execute();
}

namespace RREPCONC_MOD {
void Execute();
}

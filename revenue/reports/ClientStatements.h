#pragma once
// Reports over the commercial system's invoices under collection control
// (ZEP.FACTURACIONKELD), started without parameters from the main object:
//
//   REDOCTACLIENTE_MOD::Execute();  // "Estado de Cuenta" of one client, on the viewer
//   REDOCTAPE_MOD::Execute();       // the same client's invoices with branch and unit
//   RANADOCU_MOD::Execute();        // "Resúmen Análisis de Documentos" by channel
//
// Each asks its own values in the report-parameter dialog.

namespace REDOCTACLIENTE_MOD {
void Execute();
}
namespace REDOCTAPE_MOD {
void Execute();
}
namespace RANADOCU_MOD {
void Execute();
}

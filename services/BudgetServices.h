#pragma once
// The budget web application of namespace "raridevodizido" (base path
// /zepV3/servlet/), its llamarest servlet and the penalties service. The
// budget services share one budget: the monthly availability of each CECOPRE
// (branch, unit, year, folio) and of each budget item of an area (branch,
// unit, year, area, item).
//
//   key "budget"            BuscaDisponibleCECOPRENAL_WS.Execute: echoes
//                           Succve, Unicve, Ayocecopre, Folio, Area, Ppartida
//                           and Mes, and answers Importemes, the CECOPRE's
//                           availability in month Mes (0 for a CECOPRE it
//                           does not know).
//                           Page: GET .../disponibilidadpartida?branch,unit,
//                           year,month,area,item gives the budget item's
//                           availability in that month as plain digits (the
//                           stand-in of the availability program reads it).
//                           Settings (read when the configuration is loaded;
//                           "clear" goes back to them): "cecopre": [{"branch",
//                           "unit", "year", "folio", "months": [12 amounts]}],
//                           "items": [{"branch", "unit", "year", "area",
//                           "item", "months": [12 amounts]}]. Without them the
//                           demo's budget: CECOPRE 512 of branch 1, unit 1
//                           with 5000 a month in 2025 and 2026, CECOPRE 513
//                           with nothing; area 10, item 21101 with 3000 a
//                           month, item 21102 with nothing.
//                           Records: "cecopre" and "items" as they stand.
//   key "budget_adequacy"   CreaAdecRemanentePartIntCap_WS.Execute: moves the
//                           budget item's availability of month Mesanterior
//                           into month Mesactual and answers Respuesta
//                           "ADECUACION REALIZADA" (or "SIN REMANENTE" when
//                           there was nothing to move). "behaviour":
//                           "refuse": moves nothing, answers "ADECUACION
//                           RECHAZADA".
//   key "budget_authorisation" AutorizacionCecopre_WS.Execute: answers
//                           Bandera "S".
//   key "llamarest"         GET /ZEPPres_Prod20/servlet/llamarest?year,
//                           branch,unit,folio,month,current month,account:
//                           moves the CECOPRE's availability of the month
//                           into the current month; answers 200 "OK".
//                           "behaviour": "refuse": 409, nothing moved. A
//                           request without its seven values: 400.
//   key "penalties"         PenaContra.Execute (namespace "Pelvanox", base
//                           path /PelvanoxJavaEnvironment/servlet/): answers
//                           Respuesta "true". "behaviour": "refuse": "false".

namespace zepsim {

class SimServer;

void AddBudgetServices(SimServer& server);

} // namespace zepsim

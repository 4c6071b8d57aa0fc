#pragma once
// The request of the contra-recibo validation reports: what the panel
// "Validación de contra recibos" (WCPVALIDACR) forms at Enter and hands to
// the one report of the chosen type and output. The reports only read it.
//
// The reports of the panel are found by name, so that a report kept in
// another library registers itself and the panel calls it:
//
//     RegisterValidationReport("RCPPAGOSCRS_MOD", [](const ValidationRequest& r) { ...; return QString(); });
//     if (!RunValidationReport("RCPPAGOSCRS_MOD", request, path)) ...   // not in this program
//
// A viewer report answers ""; a spreadsheet answers the path of the file it
// wrote, "" when it wrote none (the engine or the user has said why).

#include "runtime/core/Date.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace payables::validation {

struct ValidationRequest {
    short frAV27id = 1;           // panel mode; 1 from the menu
    short TipoReporte = 0;        // 1 due date ... 9 payment to suppliers
    QString NomEmpresa;
    QString TituloSuc, TituloUop;
    short PeriodoIni = 0, PeriodoFin = 0;
    QString TituloTipo;
    QString Iden1, Iden2, TituloIden;
    QString TituloRecurso;
    std::int32_t Prov1 = 0, Prov2 = 0;
    short SucIni = 0, SucFin = 0, UopIni = 0, UopFin = 0;
    QString Estatus1, Estatus2, Estatus3;
    QString TituloEdoCta;
    QString TituloExtra;          // always empty
    short Banco = 99;             // 99 every bank
    qv::Date Fein, Fefi;
    short CoreFolio = 0;          // type 7
    QString Pago;                 // "T", "C", "L" or "P"
    short Recurso = 0;            // 0-4 one resource, 9 all, 10 none chosen
    short frAV68SucCve = 0;       // branch of the user's work area
    QString ArchivoXls;           // spreadsheet file name, no folder
};

// "Todos los Proveedores": every supplier number of six digits.
inline constexpr std::int32_t kAllSuppliersTo = 999999;

using ValidationReport = std::function<QString(const ValidationRequest&)>;

void RegisterValidationReport(const QString& name, ValidationReport report);
[[nodiscard]] bool HasValidationReport(const QString& name);
// Runs the report of that name; false when the program has none (nothing ran).
[[nodiscard]] bool RunValidationReport(const QString& name, const ValidationRequest& request, QString& path);

} // namespace payables::validation

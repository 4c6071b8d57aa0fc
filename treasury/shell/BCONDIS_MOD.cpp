/*
 * Keeps the treasury menu as one flat table that the shared builder turns into the tree, and
 * supplies the tool bar and the hooks that UKRAVEN.cpp gathers in kMenu. A row holds its parent's
 * index, its own index, the caption, the id and whether it is a pop-up, and a parent stands above
 * its children. UKRAVEN::Handlers looks leaf ids up by their exact spelling, so an id changed here
 * must change there too.
 */
#include "treasury/shell/BCONDIS_MOD.h"

#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QVScreen.h"

#include <QToolBar>

namespace BCONDIS_MOD {

namespace {
// The menu and the tool bar are both claimed under this one name.
const QString kName = QStringLiteral("BCONDIS");

using Entry = qv::MenuTreeEntry;

// The tree in the order of adding; top-level pop-ups have parent 0. Pop-up
// ids never reach a handler (some repeat, some look like standard commands).
const Entry kTree[] = {
    {0, 2, "&Catálogos", "Id_catlgos", true},
    {2, 3, "&Partidas", "Id_partidas", false},
    {2, 4, "&Firmas de Oficios", "Id_firmas_de_oficios", true},
    {4, 5, "&Tesorería", "Id_tesorera", false},
    {4, 6, "&Áreas de Autorización", "Id_reas_de_autorizacin", false},
    {4, 7, "&Cédula de Solicitud de Recursos", "Id_cdula_de_solicitud_de_recursos", false},
    {2, 8, "&Bancos", "Id_bancos", false},
    {0, 9, "&Procesos", "Qv_edit", true},
    {9, 10, "&Ingresos", "Id_ingresos", true},
    {10, 11, "&Captura de Disponible", "Id_captura_de_disponible", false},
    {9, 12, "&Egresos", "Qv_copy", true},
    {12, 13, "&Gastos Semanales", "Id_gastos_semanal", false},
    {12, 14, "&Concentración de Fondos", "Id_concentracin_de_recursos", false},
    {9, 15, "&Autoriza", "Id_autoriza", false},
    {9, 16, "Generación de Disponibilidad Líquida", "Id_generacin_de_disponibilidad_lquida", false},
    {0, 17, "Consulta", "Id_consulta", true},
    {17, 18, "&Concentración y Dispersión de Fondos", "Id_consulta_concentracin_y_dispersin_de_fondos", false},
    {0, 19, "&Reportes", "Qv_view", true},
    {19, 20, "&Egresos", "Qv_next", true},
    {20, 21, "&Estado del Trámite", "Id_estado_tramite", false},
    {20, 22, "&Movimientos a Radicar", "Id_movimientos_a_radicar", false},
    {20, 23, "&Relación a Detalle de Concentración de Recursos", "Id_relacin_a_detalle_de_concentracin_de_recursos", false},
    {20, 24, "R&elación a Detalle de Dispersión de Recursos", "Id_relacin_a_detalle_de_dispersin_de_recursos", false},
    {20, 25, "Resúmen de Recursos Enviados a Sucursales", "Id_resmen_de_recursos_enviados_a_sucursales", false},
    {20, 26, "Resumen de Recursos Enviados a Sucursales (por fecha de solicitud de pago)",
     "Id_resumen_de_recursos_enviados_a_sucursales_por_fecha_de_solicitud_de_pago", false},
    {19, 27, "&Ingresos", "Id_ingresos", true},
    {27, 28, "&Resúmen de Concentración de Fondos", "Id_resmen_de_concentracin_de_fondos", false},
    {27, 29, "&Concentración y Dispersión de Fondos", "Id_concentracin_y_dispersin_de_fondos", false},
    {27, 30, "&Detalle de Concentración y Dispersión de Fondos", "Id_detalle_de_concentracin_y_dispersin_de_fondos", false},
    {19, 31, "&Detalle de Pagos de Aplicación", "Id_detalle_de_pagos_de_aplicacin", false},
    {19, 32, "Resumen de Recursos Enviados", "Id_prueba", false},
    {19, 33, "Reporte Concenrtracion Consolidado", "Id_rep_consolida", false},
};
// The indexes run from 2 to 33, which makes 32 rows. A further row 34 needs kEntries 33, checked
// here, and kItemTotal 34, which this line does not check.
static_assert(sizeof(kTree) / sizeof(kTree[0]) == kEntries);
} // namespace

void BuildMenu(qv::QVMenuBar& mb, qv::MainForm* form, int extra) {
    // kItemTotal tells the builder where the default entries end; what a screen adds comes after
    // index 33.
    qv::BuildMenuTree(mb, form, extra, kName, kItemTotal, kTree);
}

void BuildToolBar(qv::QVToolBar& tb, QToolBar* bar) {
    // A refused claim leaves before the separator is added, so a repeated call does not add a
    // second one.
    if (!qv::ClaimToolBar(tb, bar, kName, 2)) return;
    tb.AddBtn(QString(), QString(), QString(), true);
    BQVM_MOD::BitmapsLoaded = true;
}

// Reads none of its arguments, but must exist with this signature because kMenu takes its address.
void FormMenu(qv::MainForm*, qv::QVMenuBar&, const QString&) {}

void KeyDown(int, int, qv::MainForm* form, qv::QVMenuBar& mb) {
    qv::UnboundKey(form, mb);   // no key is bound to an item
}

} // namespace BCONDIS_MOD

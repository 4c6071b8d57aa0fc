/*
 * Supplies the single-window menu as a table and passes it to the shared builder, together with
 * the tool bar and the hooks for ids and keys. A row of the table holds the parent's number, its
 * own number, the caption, the item id and whether it is a pop-up; parent 0 is the menu bar
 * itself. Generar_nafin, for example, is reached through 30 (Utilerías), 32 (Nacional Financiera)
 * and 33. Each parent stands before its children, and entries 14 and 27 have neither caption nor
 * id.
 */
#include "single_window/shell/BMNUVENTANILLA_MOD.h"

#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QVScreen.h"

#include <QToolBar>

namespace BMNUVENTANILLA_MOD {

namespace {

using Entry = qv::MenuTreeEntry;

// Pop-ups open a submenu and are never dispatched; the pop-up "Cancelacion de
// CR" carries its first item's id.
const Entry kTree[] = {
    {0, 2, "&Catálogos", "Qv_catalogos", true},
    {2, 3, "Almacenes &corporativo", "Mc_almacenes", false},
    {2, 4, "Conceptos de &maíz", "Mc_conceptos", false},
    {2, 5, "&Contratos de maíz", "Mc_contratos", false},
    {2, 6, "&Firmas de documentos", "Mc_firmas_maiz", false},
    {2, 7, "Proveedores de &bienes y servicios", "Mc_bienes_servicios", false},
    {2, 8, "P&roveedores de maíz y servicios inherentes", "Mc_proveedores", false},
    {2, 9, "Días de Descanso", "Id_ddescanso", false},
    {0, 10, "&Procesos", "Qv_procesos", true},
    {10, 11, "&Ventanilla Única", "Qv_ventanilla", true},
    {11, 12, "&1 Captura de facturas y elaboración de contra recibos", "Mp_v_captura_documentos", false},
    {11, 13, "&2 Selección de contra recibos para pago", "Mp_v_seleccion_pago", false},
    {10, 14, nullptr, "", false},
    {10, 15, "&Maíz", "Qv_maiz", true},
    {15, 16, "&1 Captura de facturas de maíz", "Mp_m_captura_facturas", false},
    {15, 17, "&2 Selección de facturas para pago", "Mp_m_seleccion_pago", false},
    {15, 18, "&3 Consulta de contra-recibos enviados a pago", "Mp_m_consulta_pagos", false},
    {15, 19, "&4 Pase Automatico del Zavod a Contratos Maiz", "Id_cfdi_maiz", false},
    {15, 20, "&5 Zavod Canasta Basica", "Id_canasta", false},
    {0, 21, "Consultas", "Qv_consultas", true},
    {21, 22, "Consulta de Facturas (Maíz)", "Mv_m_consulta_maiz", false},
    {21, 23, "Consulta pase Automático (Maíz)", "Id_contratos", false},
    {0, 24, "&Reportes", "Qv_reportes", true},
    {24, 25, "Bienes y servicios", "Mr_b_bienes_servicios", false},
    {24, 26, "Reporte De Contra Recibos / Contratos", "Id_recibo__contrato", false},
    {24, 27, nullptr, "", false},
    {24, 28, "Maíz", "Id_maiz", true},
    {28, 29, "Reporte mensual", "Mr_m_mensual", false},
    {0, 30, "Utilerías", "Qv_utilerias", true},
    {30, 31, "Formato de solicitud de pago", "Id_for_sol_pgo", false},
    {30, 32, "Nacional Financiera", "Id_nafin", true},
    {32, 33, "Generación de Archivos", "Generar_nafin", false},
    {32, 34, "Generar Zavod Descontados", "Id_zavod_descontados", false},
    {32, 35, "Generar Zavod Inst. Financieras", "Id_zavod_factoraje", false},
    {30, 36, "Cancelacion de CR", "Id_cancelacion_cr", true},
    {36, 37, "Cancelar Contra Recibo", "Id_cancelacion_cr", false},
    {36, 38, "Reporte Mensual de Cancelados", "Id_mensual_cancelados", false},
    {30, 39, "Seleccion CR para Envio a Nafin", "Id_consultacr", false},
    {30, 40, "Convertir CR a Negociables", "Id_a_negociables", false},
};

// The menu and the tool bar are registered under this one name.
QString name() { return QString::fromLatin1(kName); }

} // namespace

// kEntries has to equal the highest number in the table: an entry 41 added to kTree needs kEntries
// raised to 41 as well.
void BuildMenu(qv::QVMenuBar& mb, qv::MainForm* form, int extra) {
    qv::BuildMenuTree(mb, form, extra, name(), kEntries, kTree);
}

void BuildToolBar(qv::QVToolBar& tb, QToolBar* bar) {
    // When the claim is refused the function leaves at once, so calling it again adds no second
    // separator and does not touch the flag.
    if (!qv::ClaimToolBar(tb, bar, name(), 2)) return;
    tb.AddBtn(QString(), QString(), QString(), true);
    BQVM_MOD::BitmapsLoaded = true;
}

// Left empty on purpose of the hook: an id that reaches it has no action in this menu.
void FormMenu(qv::MainForm*, qv::QVMenuBar&, const QString&) {}

// The key and shift values are ignored, so every key takes the same path.
void KeyDown(int, int, qv::MainForm* form, qv::QVMenuBar& mb) {
    qv::UnboundKey(form, mb);   // no key is bound to an item
}

} // namespace BMNUVENTANILLA_MOD

/*
 * Holds the payables menu as a constant table and passes it to the shared shell routines that
 * build the menu and claim the tool bar. Each row gives its parent's number, its own number, a
 * caption, an id and a flag that is true where other rows hang below it. Row 25, for instance,
 * hangs under 21, which hangs under 19, a top-level pop-up. A row with a null caption and an empty
 * id names no item. Parents stand before their children, and the numbers run without gaps up to
 * kEntries, so a new row 40 means raising that constant too.
 */
#include "payables/shell/BMNUCUENTASXPAGAR_MOD.h"

#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QVScreen.h"

#include <QToolBar>

namespace BMNUCUENTASXPAGAR_MOD {

namespace {

using Entry = qv::MenuTreeEntry;

// The tree: top-level pop-ups have parent 0; their captions keep the blanks
// that pad them in the menu bar (12 after "&Catálogos", 14 after the others).
const Entry kTree[] = {
    {0, 2, "&Catálogos            ", "Qv_file", true},
    {2, 3, "&Datos de la empresa", "Id_control", false},
    {2, 4, "&Periodos", "Id_periodos", false},
    {2, 5, "Pro&veedores", "Id_proveedores", false},
    {2, 6, "&Sucursales y U.Operativas", "Id_sucursales", false},
    {2, 7, nullptr, "", false},
    {2, 8, "&Conceptos para ajustes", "Id_conceptos_ajustes", false},
    {2, 9, "P&ersonal", "Id_personal", false},
    {0, 10, "&Procesos              ", "Qv_edit", true},
    {10, 11, "&1  Captura y modificación de notas de entrada", "Mp_captura_modificacion_notas_entrada", false},
    {10, 12, "&2  Elaboración de contra recibos", "Mp_elaboracion_contra_recibos", false},
    {10, 13, nullptr, "", false},
    {10, 14, "&4  Captura de documentos", "Mp_captura_documentos", false},
    {10, 15, "&5  Captura de ajustes", "Mp_captura_ajustes", false},
    {10, 16, "&6 Selección de documentos para su pago", "Mp_seleccion_documentos_pago", false},
    {10, 17, "&7 Envío y actualización de documentos seleccionados", "Mp_envio_actualizacion_documentos_seleccionados", false},
    {10, 18, "&8  Consulta de documentos enviados a pago", "Mp_consulta_documentos_pago", false},
    {0, 19, "&Reportes              ", "Qv_view", true},
    {19, 20, "01 Validación de contra recibos", "Rm_01_valida_contra_recibos", false},
    {19, 21, "02 Validación de notas de entrada", "Rm_02_valida_rne", true},
    {21, 22, "Proveedor", "Rm_02_01_valida_rne", false},
    {21, 23, "Sucursal", "Rm_02_02_valida_rne", false},
    {21, 24, "Almacén", "Rm_02_03_valida_rne", false},
    {21, 25, "Histórico", "Rm_02_04_valida_rne", false},
    {19, 26, "03 Cancelacíon de contra reibos", "Rm_03_cancelacion_crs", false},
    {19, 27, "04 Hoja de liquidación", "Rm_04_hoja_liquidacion", false},
    {19, 28, "05 Estado de cuenta", "Rm_05_estado_cuenta_general", false},
    {19, 29, "06 Resumen de antiguedad por proveedor", "Rm_06_resumen_antiguedad_proveedor", false},
    {19, 30, "07 Formato 1130", "Rm_07_formato1130", false},
    {19, 31, "08 Ajustes aplicados en oficina central", "Rm_08_ajustes_aplicados_oficina_central", false},
    {0, 32, "&Utilerias              ", "Qv_actions", true},
    {32, 33, "&Cancelación de contra recibos", "Mu_cancelacion_crs", false},
    {32, 34, "&Nacional financiera", "Mu_cadenas", true},
    {34, 35, "&Generación de Archivos", "Mu_nafin", false},
    {32, 36, "&Presupuesto fiscal", "Mu_presupuesto_fiscal", false},
    {32, 37, "Genera ZAVOD Descontados", "Id_genera_zavod_descontados", true},
    {37, 38, "ZAVOD Descontados por Banco", "Id_zavod_desc_banco", false},
    {32, 39, "Consulta de documentos enviados a pago", "Mu_consulta_documentos_pago", false},
};

// The menu and the tool bar are both registered under this one name, so the two calls below stay
// in step.
QString name() { return QString::fromLatin1(kName); }

} // namespace

// The form and the extra room pass through unchanged; only the name, the size and the table are
// added here. WCPTEMPORAL::SetProgramMenu also receives this function, so a change of signature
// must still suit that call.
void BuildMenu(qv::QVMenuBar& mb, qv::MainForm* form, int extra) {
    qv::BuildMenuTree(mb, form, extra, name(), kEntries, kTree);
}

// When the claim is refused the function returns before touching the shared flag. After a
// successful claim there are no images to load here, so the flag is set at once.
void BuildToolBar(qv::QVToolBar& tb, QToolBar* bar) {
    if (!qv::ClaimToolBar(tb, bar, name(), 0)) return;
    BQVM_MOD::BitmapsLoaded = true;
}

// The body is empty on purpose: an id that arrives here leaves the form and the menu as they were.
void FormMenu(qv::MainForm*, qv::QVMenuBar&, const QString&) {}

// The key and shift values are not looked at, so every key press takes the same path, with or
// without a modifier.
void KeyDown(int, int, qv::MainForm* form, qv::QVMenuBar& mb) {
    qv::UnboundKey(form, mb);   // no key is bound to an item
}

} // namespace BMNUCUENTASXPAGAR_MOD

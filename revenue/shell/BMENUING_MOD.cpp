/*
 * Holds the revenue menu as a flat table and hands it to the shared menu builder, and fills the
 * tool bar button by button. A row of the table names its parent's index first and its own index
 * second, so nesting comes from the numbers and not from the layout: "Rec_fact" (45) hangs under
 * 44, which hangs under 42, a top-level pop-up. The two hooks at the end complete what the main
 * menu object expects, without any behaviour of their own for single items or keys.
 */
#include "revenue/shell/BMENUING_MOD.h"

#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QVScreen.h"

namespace BMENUING_MOD {

namespace {
// Both the menu and the tool bar are registered under this name, so the two belong to the same
// owner.
const QString kName = QStringLiteral("BMENUING");

using Entry = qv::MenuTreeEntry;

// The tree: top-level pop-ups have parent 0.
const Entry kTree[] = {
    {0, 2, "&Catálogos", "Id_catlgos", true, true},
    {2, 3, "&Datos de la U. Operativa", "Id_datos_de_la_u_operativa", false, true},
    {2, 4, "E&mpleados", "Id_empleados", false, true},
    {2, 5, "&Clientes Diversos", "Id_diversos", false, true},
    {2, 6, "&Bancos", "Id_bancos", false, true},
    {2, 7, "P&roveedores", "Id_prov", false, true},
    {2, 8, "Conceptos de &Ingresos", "Id_con_ing", false, true},
    {2, 9, "Programas KELD", "Id_programas_keld", false, true},
    {2, 10, "Subprogramas KELD", "Id_prog_keld", false, true},
    {2, 11, "C&anales KELD", "Id_canales", false, true},
    {2, 12, "Mascaras de Facturacion", "Id_mascara_fact", false, true},
    {2, 13, "D.I.F.   MENUS", "Id_zez__menus", false, true},
    {0, 14, "&Procesos", "Qv_edit", true, true},
    {14, 15, "&Documentos Fiscales", "Id_ingresos", false, true},
    {14, 16, "Facturas de Penalizacion", "Penalizacion", false, true},
    {14, 17, "Nota de Cargo para Complemento IVA", "Id_nota_de_cargo__iva", false, true},
    {14, 18, "&Recibos", "Id_recibos2", false, false},
    {14, 19, "&Envío de Ingresos a Bancos", "Id_paso_a_bancos", false, true},
    {14, 20, "Generar CFDI", "Id_genera_cfd", false, true},
    {14, 21, "Reimpresión CFDI", "Id_reimpresion_cfdi", false, true},
    {14, 22, "Reimpresión Nota de Cargo Complemento", "Id_reimpresin_nota_de_cargo_complemento", false, true},
    {14, 23, "Modificación de Facturas", "Modi_fact", false, true},
    {14, 24, "Cancelacion de Documentos Fiscales CFDI", "Id_cancelaciondoctos_fiscales", false, false},
    {14, 25, "Facturar Movimientos 151", "Id_facturas_movimientos_151", false, true},
    {14, 26, "Elaboracion ZAVOD Mov. 151", "Id_zavod_mov151", false, true},
    {14, 27, "CFDI de Sustitucion Mov. 151", "Sustitucion", false, true},
    {14, 28, "Elaboracion ZAVOD Servicios", "Id_zavod_servicios", false, true},
    {14, 29, "Documentos Pendientes x Timbrar", "Pendientetimbre", false, true},
    {0, 30, "Consulta", "Id_consulta", true, true},
    {30, 31, "Consulta de Documentos Fiscales", "Id_consulta_de_documentos_fiscales", false, true},
    {0, 32, "&Reportes", "Qv_view", true, true},
    {32, 33, "&Últimos Documentos", "Id_ltimos_documentos", false, true},
    {32, 34, "Reporte Diario de In&gresos (Recibos)", "Id_rep_diario_de_ing", false, true},
    {32, 35, "Reporte de Recibos de Ingresos ( Fechas)", "Id_reporte_recibos", false, true},
    {32, 36, "Documentos Fiscales Emitidos Mensual", "Id_facturas_emitidas", false, true},
    {32, 37, "Documentos Fiscales Emitidos (Por Cliente y Suc)", "Id_doctos_fisca_emit_clite", false, true},
    {32, 38, "Documentos Fiscales Emitidos Por Rango de Fechas", "Id_doctos_emi_fechas", false, true},
    {32, 39, "D&ocumentos Fiscales Cancelados", "Id_facturas_canceladas", false, true},
    {32, 40, "F&acturación", "Id_facturacion", false, true},
    {32, 41, "Exportar ZAVOD a Excel", "Cegapexcel", false, true},
    {0, 42, "Cobranza", "Id_control_de_cobranza", true, true},
    {42, 43, "Recibo Ingreso Sin CFDI", "Id_recibos", false, true},
    {42, 44, "CFDI de Pagos", "Recicfdi", true, true},
    {44, 45, "Selección Facturas Cobradas", "Rec_fact", false, true},
    {44, 46, "Seleccion de Compensaciones", "Rec_boni", false, true},
    {44, 47, "CFDI de Pagos Pendientes deTimbrar", "Gene_reci", false, true},
    {42, 48, "Reporte PPD o PUE", "Id_rep_ppd", false, true},
    {42, 49, "Cuentas Por Cobrar", "Id_cuentas_por_cobrar", true, true},
    {49, 50, "Estado de Cuenta Unidad Operativa", "Id_edocta", false, true},
    {49, 51, "Estado de Cuenta Consolidado ( Of. Centrales)", "Id_edoctaglobal", false, true},
    {49, 52, "Antigûedad de Saldos ", "Id_antiguedad", false, true},
    {49, 53, "Antiguedad Por Rango de Fechas", "Id_antiguedad2", false, true},
    {0, 54, "Utilerias", "Utilerias", true, true},
    {54, 55, "DesMarca Txt 151", "Desmarca151", false, true},
    {54, 56, "Desmarcar Txts Con Folio Fiscal", "Desmaruid", false, true},
};
} // namespace

void BuildMenu(qv::QVMenuBar& mb, qv::MainForm* form, int extra) {
    // kEntries is the highest index in the table, 56, while the table has 55 rows because
    // numbering starts at 2. A new row needs the next index, an existing pop-up as parent (or 0),
    // and kEntries raised with it. The fifth value of a row is true exactly for the rows that
    // others name as parent, such as 44 and 49, so a row that gains its first child has to change
    // there too.
    qv::BuildMenuTree(mb, form, extra, kName, kEntries, kTree);
}

void BuildToolBar(qv::QVToolBar& tb, QToolBar* bar) {
    // When the claim is refused, nothing is added and BitmapsLoaded keeps its value. Without this
    // exit a second call would add the buttons again.
    if (!qv::ClaimToolBar(tb, bar, kName, 7)) return;
    tb.AddBtn(QStringLiteral("Qv_cut"), QStringLiteral("Cortar"), QStringLiteral("Cut.bmp"), false);
    tb.AddBtn(QStringLiteral("Qv_copy"), QStringLiteral("Copiar"), QStringLiteral("Copy.bmp"), false);
    tb.AddBtn(QStringLiteral("Qv_paste"), QStringLiteral("Pegar"), QStringLiteral("Paste.bmp"), false);
    // The entries without caption and picture are separators; they are the ones that pass true as
    // the last argument. They still carry an id of their own.
    tb.AddBtn(QStringLiteral("qvsep61"), {}, {}, true);
    tb.AddBtn(QStringLiteral("Qv_refresh"), QStringLiteral("Renovar"), QStringLiteral("Paint.bmp"), false);
    tb.AddBtn(QStringLiteral("qvsep63"), {}, {}, true);
    // Set last, once the buttons with their pictures have been added.
    BQVM_MOD::BitmapsLoaded = true;
}

// The parameters stay unnamed because an unknown id has no effect here. An item that needs an
// action from this hook would have to be told apart by the id.
void FormMenu(qv::MainForm*, qv::QVMenuBar&, const QString&) {}

void KeyDown(int, int, qv::MainForm* form, qv::QVMenuBar& mb) {
    // Key and shift state are not looked at, so all keys take this same path. Binding one means
    // testing them before this call.
    qv::UnboundKey(form, mb);   // no key is bound to an item
}

} // namespace BMENUING_MOD

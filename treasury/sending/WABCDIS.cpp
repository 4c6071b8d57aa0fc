/*
 * Runs the panel from which unsent request lines are listed, ticked, printed for checking and
 * transferred for payment. The user's branch and unit give a range of branches, and Reload lists
 * the lines of that range for the chosen programme and year. Ticks, set by hand or by
 * SelectPeriod, live in the grid's rows; Transfer and PrintSelection turn the ticked rows back
 * into line keys and pass them to the procedures that write. A change of programme or year only
 * raises pending_, and the list is read again later, which drops the ticks. After a successful
 * transfer the list is read again too.
 */
#include "treasury/sending/WABCDIS.h"

#include "treasury/authorisation/PDESMARCADISOF_MOD.h"
#include "treasury/authorisation/PMARCASELEOFCDIS_MOD.h"
#include "treasury/authorisation/PRESUMENCODI_MOD.h"
#include "treasury/authorisation/PVALCAPFOLIODIS_MOD.h"
#include "treasury/sending/PENVBANDIS_MOD.h"
#include "treasury/sending/PENVIADIS_MOD.h"
#include "treasury/sending/PPERIODO_MOD.h"
#include "treasury/programmes/Programmes.h"
#include "treasury/request_grid/RequestLineGrid.h"
#include "treasury/request_rows/PrintMarks.h"
#include "treasury/request_rows/RequestLine.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/PanelTicks.h"
#include "runtime/screens/ScreenTrap.h"

#include <QApplication>
#include <QDate>

#include <tuple>

using qv::data::Cursor;
using qv::screens::Bookmark;
using qv::screens::FormEntry;
using qv::screens::FormFieldKind;
using qv::screens::GridStore;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;
using namespace Qt::StringLiterals;

namespace treasury {

namespace {

const QString Object = u"WABCDIS"_s;
// These names both declare the fields and read them back in the handlers, so the two uses must
// stay the same.
const QString kProgram = u"cmbQVVTpoprogram"_s;
const QString kPeriod = u"edtQVVPeriodo1"_s;
const QString kYear = u"edtQVVAyo1"_s;
const QString kDate = u"edtQVVFecha_solpago"_s;
const QString kCount = u"edtQVVTotregs"_s;
const QString kTotal = u"edtQVVTotal"_s;

void warn(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Warning); }

// The programmes of the list, and the name kept with each line.
QString programmeName(int key) { return treasury::programmes::Name(key, treasury::programmes::Form::List); }

// Reload filters on the key chosen here, so lines of a programme outside this list cannot be
// brought into the grid by it.
QList<FormEntry> programmeEntries() { return treasury::programmes::Entries({0, 8, 9, 10, 11, 12, 20, 21, 22, 23}); }

// The order must agree with the Col constants and with the values Reload puts in each row: a
// column added or moved here has to be added or moved there as well, or keys are rebuilt from the
// wrong cells.
QList<PanelColumn> Columns()
{
    QList<PanelColumn> columns = request_grid::Columns(
        {u"SucCve"_s, u"UopCve"_s, u"periodo"_s, u"foldis"_s, u"foldis2"_s, u"seleccionado"_s, u"fecdis"_s,
         u"fecha_solpago"_s, u"ppartida"_s, u"area_registro"_s, u"importetotal"_s, u"totper"_s, u"NomTpoProgram"_s,
         u"ayodis"_s, u"TpoProgram"_s, u"periodox"_s});
    columns[WABCDIS::ColSucCve].caption = u"Clave de sucursal"_s;
    return columns;
}

// Rebuilds the line's whole key from its row, the form in which the transfer and the print marks
// take it. The date is held as text beginning yyyy-MM-dd; the first ten characters are parsed and
// anything after them is dropped.
RequestLine lineAt(const GridStore& s, Bookmark bm)
{
    return RequestLine{.SucCve = short(s.value(bm, WABCDIS::ColSucCve).toInt()),
                       .UopCve = short(s.value(bm, WABCDIS::ColUopCve).toInt()),
                       .foldis = s.value(bm, WABCDIS::ColFoldis).toInt(),
                       .ayodis = short(s.value(bm, WABCDIS::ColAyodis).toInt()),
                       .fecha_solpago = qv::Date::fromQDate(
                           QDate::fromString(s.value(bm, WABCDIS::ColFechaSolpago).toString().left(10), Qt::ISODate)),
                       .ppartida = s.value(bm, WABCDIS::ColPpartida).toInt(),
                       .area_registro = s.value(bm, WABCDIS::ColAreaRegistro).toInt()};
}

} // namespace

// Built on the first call and kept for the life of the program. The action names given to the
// buttons must match those the constructor handles or passes to the base panel, otherwise a button
// has no handler to reach.
const qv::screens::FormDecl& WABCDIS::Declaration()
{
    static const qv::screens::FormDecl decl{
        .object = Object,
        .caption = u"Envío de Gastos a Sucursales C"_s,
        .helpTopic = u"HLP_Wabcdis.htm"_s,
        .dateTitle = u"abcdis"_s,
        .width = 14775,
        .height = 8400,
        .fields = {
            {.name = kProgram, .caption = u"Programa"_s, .kind = FormFieldKind::List, .entries = programmeEntries(),
             .initial = 0},
            {.name = kPeriod, .caption = u"Periodo a seleccionar:"_s, .kind = FormFieldKind::Whole, .digits = 2,
             .picture = u"#0;-0"_s, .calculator = true, .tooLong = qv::screens::TooLong::ClampWithBeep,
             .newRow = false},
            {.name = kYear, .caption = u"Año"_s, .kind = FormFieldKind::Whole, .digits = 4, .picture = u"###0;-##0"_s,
             .calculator = true, .tooLong = qv::screens::TooLong::ClampWithBeep, .newRow = false},
            {.name = kDate, .caption = u"Fecha de Solicitud de Pago"_s, .kind = FormFieldKind::Date,
             .calendar = true, .newRow = false},
            {.name = kCount, .caption = u"Total de Registros:"_s, .kind = FormFieldKind::Whole, .digits = 5,
             .picture = u"####0;-###0"_s, .readOnly = true, .below = true},
            {.name = kTotal, .caption = u"Monto Total Seleccionado:"_s, .kind = FormFieldKind::Amount, .chars = 18,
             .digits = 16, .picture = u"$ ###,###,##0.00;- ###,###,##0.00"_s, .readOnly = true, .newRow = false,
             .below = true},
        },
        .buttons = {
            {.name = u"qvBtn23"_s, .text = u"Aceptar"_s, .action = u"period"_s},
            {.name = u"qvBtn24"_s, .text = u"Renovar"_s, .action = u"reload"_s},
            {.name = u"qvBtn25"_s, .text = u"Seleccionar Todos"_s, .action = u"all"_s},
            {.name = u"qvBtn26"_s, .text = u"Quitar Selección"_s, .action = u"none"_s},
            {.name = u"Btn_cance1"_s, .text = u"Salir"_s, .closes = true},
            {.name = u"Transferir"_s, .text = u"Transferir"_s, .action = u"transfer"_s},
            {.name = u"Impsele"_s, .text = u"Imprimir"_s, .action = u"print"_s},
            {.name = u"qvBtn38"_s, .text = u"Resumen"_s, .action = u"summary"_s},
        },
        .actions = {u"period"_s, u"reload"_s, u"all"_s, u"none"_s, u"transfer"_s, u"print"_s, u"summary"_s},
    };
    return decl;
}

// Two branch and unit pairs see a range of other branches: 1 and 1 gives 40 to 59, 20 and 1 gives
// 21 to 39. Any other pair sees its own branch only, so 7 and 2 gives 7 to 7, and 1 and 2 gives 1
// to 1. Both ends are included.
std::pair<short, short> WABCDIS::BranchRange(short branch, short unit)
{
    if (branch == 1 && unit == 1)
        return {40, 59};
    if (branch == 20 && unit == 1)
        return {21, 39};
    return {branch, branch};
}

// The all, none and reload actions are given to the base panel by name here, together with the
// column to add up and the fields that show the sum and the count. The remaining actions are tied
// to this class's methods in the body.
WABCDIS::WABCDIS()
    : DeclaredPanel(Declaration(), {.grid = u"ctrS6gs"_s,
                                    .columns = Columns(),
                                    .tick = {.column = u"seleccionado"_s,
                                             .markAll = u"all"_s,
                                             .clearAll = u"none"_s,
                                             .total = u"importetotal"_s,
                                             .totalField = kTotal,
                                             .countField = kCount},
                                    .side = {u"Transferir"_s, u"Impsele"_s, u"qvBtn38"_s},
                                    .refreshAction = u"reload"_s})
{
    Form()->changed = [this](const QString& field) { fieldChanged(field); };
    // Another programme or year typed: the grid taking the focus lists again.
    SetHooks({.refresh = [this] { Reload(); }, .confirm = [this] { SelectPeriod(); }, .stale = [this] { return pending_; }});
    // The list is brought up to date first: ticking before it would mark rows of the former
    // programme or year, and the later reload would lose the ticks.
    On(u"period"_s, [this] {
        reloadIfPending();
        SelectPeriod();
    });
    On(u"transfer"_s, [this] { Transfer(); });
    On(u"print"_s, [this] { PrintSelection(); });
    On(u"summary"_s, [this] { Summary(); });
}

WABCDIS::~WABCDIS() = default;

// Returns the panel to its state before the start: an empty branch range and no reload pending.
// QVStart sets the real range.
void WABCDIS::qv_Init_all()
{
    lower_ = upper_ = 0;
    pending_ = false;
    DeclaredPanel::qv_Init_all();
}

void WABCDIS::QVStart()
{
    DeclaredPanel::QVStart();
    // The range has to be set before Reload, whose query binds both ends.
    std::tie(lower_, upper_) = BranchRange(frAV1SucCve, frAV2UopCve);
    Reload();
}

// The period and the date are not in the list's query; SelectPeriod reads them when it ticks, so
// typing them calls for no new list.
void WABCDIS::fieldChanged(const QString& field)
{
    // Another programme or year lists again at the next refresh.
    if (field == kProgram || field == kYear)
        pending_ = true;
}

void WABCDIS::reloadIfPending()
{
    if (pending_)
        Reload();
}

// Reads the list anew from the database. The store is emptied first and every row comes back with
// its tick at 0, so a selection does not outlive a reload.
void WABCDIS::Reload()
{
    pending_ = false;
    Form()->TakeAll();
    Store().clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // The conditions on registroenviado and on the authorisation are the ones PENVIADIS_MOD
        // checks again under lock, because a listed line may be sent elsewhere before the clerk
        // transfers it.
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, u"W05772"_s, Object,
            u"SELECT T1.periodox, T1.TpoProgram, T1.ayodis, T1.importetotal, T1.area_registro, T1.ppartida, "
            "T1.fecha_solpago, T2.fecdis, T2.foldis2, T1.foldis, T2.periodo, T1.UopCve, T1.SucCve "
            "FROM ZEP.DISPERSION1 T1 INNER JOIN ZEP.DISPERSION T2 ON T1.SucCve = T2.SucCve AND T1.UopCve = T2.UopCve "
            "AND T1.foldis = T2.foldis AND T1.ayodis = T2.ayodis AND T1.fecha_solpago = T2.fecha_solpago "
            "WHERE T1.SucCve >= ? AND T1.registroenviado = 0 AND (T1.area_solicitante = 0 OR "
            "T1.oficioautorizacion <> ' ') AND T1.ayodis = ? AND T1.TpoProgram = ? AND T1.SucCve <= ? "
            "ORDER BY T1.SucCve, T1.UopCve, T2.periodo, T1.foldis, T1.fecha_solpago, T1.ppartida"_s);
        c.SetFetchSize(18);
        // Parameters follow the question marks in the text, not their meaning: the lower branch is
        // the first and the upper one the fourth, after the year and the programme.
        c.SetShort(1, lower_).SetShort(2, short(Form()->WholeOf(kYear))).SetShort(3, short(Form()->KeyNumber(kProgram)))
            .SetShort(4, upper_);
        qint32 line = 0;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            const qv::Currency amount = c.GetCurrency(4);
            const int programme = c.GetShort(2);
            // The cells go in the order of Columns, while the cursor numbers follow the select
            // list, so the two run differently: SucCve is column 13 of the query and the first
            // cell. The sixth cell, 0, is the tick, and the amount fills both importetotal and
            // totper.
            Store().addRow(line++, {int(c.GetShort(13)), int(c.GetShort(12)), int(c.GetShort(11)), c.GetLong(10),
                                   c.GetLong(9), 0, PanelGridModel::DateValue(c.GetDate(8)),
                                   PanelGridModel::DateValue(c.GetDate(7)), c.GetLong(6), c.GetLong(5),
                                   PanelGridModel::MoneyValue(amount), PanelGridModel::MoneyValue(amount),
                                   programmeName(programme), int(c.GetShort(3)), programme, int(c.GetShort(1))});
        }
        c.SetClosable();
    });
    // Qt keeps override cursors on a stack, so this must match the one set before the read, or the
    // wait cursor stays on.
    QApplication::restoreOverrideCursor();
    Shown();
}

// Replaces the selection with the listed lines of the typed period and year, and of the typed date
// if there is one. It works on the rows already in the grid and reads nothing from the database.
void WABCDIS::SelectPeriod()
{
    Form()->TakeAll();
    const int period = Form()->WholeOf(kPeriod);
    const int year = Form()->WholeOf(kYear);
    const qv::Date date = Form()->DateOf(kDate);
    const QString iso = date.isEmpty() ? QString() : date.toQDate().toString(Qt::ISODate);
    // Former ticks are taken off first; without this, lines of a period chosen earlier would stay
    // in the selection and be transferred along with the new ones.
    qv::screens::TickAll(*Model(), ColSeleccionado, false);
    qv::screens::TickWhere(
        *Model(), ColSeleccionado,
        [&](const GridStore& s, Bookmark bm) {
            // The period compared is the line's own, periodox, not the request's periodo. With
            // period 5, year 2024 and no date, all rows of 5 and 2024 are ticked; with a date,
            // only those whose first ten characters equal it.
            return s.value(bm, ColPeriodox).toInt() == period && s.value(bm, ColAyodis).toInt() == year &&
                   (iso.isEmpty() || s.value(bm, ColFechaSolpago).toString().left(10) == iso);
        },
        Store());
    ShowTotals();
}

// Transfers the ticked lines, shows the bank list of those that went, and lists again. The order
// matters: the bank list clears the pending marks that the transfer sets, so it can only follow a
// committed transfer.
void WABCDIS::Transfer()
{
    Form()->TakeAll();
    QList<PENVIADIS_MOD::Line> lines;
    const GridStore& store = Store();
    for (int r = 0; r < Model()->rowCount(); ++r)
        if (Model()->ticked(r, ColSeleccionado)) {
            const Bookmark bm = Model()->bookmarkAt(r);
            lines << PENVIADIS_MOD::Line{.key = lineAt(store, bm),
                                         .TpoProgram = short(store.value(bm, ColTpoProgram).toInt())};
        }
    if (lines.isEmpty()) {
        request_grid::TellNoneTicked();
        return;
    }
    QList<RequestLine> sent;
    // The period comes from the field, not from the ticked rows. A ticked line of another period
    // is skipped by the procedure and is missing from `sent`, while the status is still 0.
    const int st = PENVIADIS_MOD::Execute(lines, short(Form()->WholeOf(kPeriod)), &sent);
    if (st != 0) {
        // Nothing was handed over: the lines stay listed with their ticks,
        // for the clerk to transfer again.
        const QString left = u"no se transfirió ningún renglón"_s;
        warn(st == 103 ? qv::data::HeldMessage(u"Registroreservado por otro"_s, left)
                       : print_marks::Refusal({.status = st}, left));
        return;
    }
    // The lines are handed over: their list is shown whatever its clearing of
    // their pending marks met, which is told.
    const PENVBANDIS_MOD::Result list = PENVBANDIS_MOD::Execute(frAV1SucCve, frAV2UopCve, sent);
    if (list.marks.status != 0)
        warn(print_marks::Refusal(list.marks, u"no se quitaron sus marcas de pendiente de envío a bancos"_s));
    // The lines handed over are now flagged as sent and drop out of the query; skipped ones that
    // are still unsent come back without their tick.
    Reload();
}

void WABCDIS::PrintSelection()
{
    Form()->TakeAll();
    // The selection is checked before anything is written: an empty one or
    // one of several periods prints nothing and leaves every mark as it is.
    QList<std::pair<RequestLine, short>> ticked;
    const GridStore& store = Store();
    // The rows are compared by the request's periodo, whereas the value sent on with each key is
    // the line's periodox.
    for (const Bookmark bm : request_grid::TickedOfOnePeriod(*Model(), ColSeleccionado, store, ColPeriodo))
        ticked.append({lineAt(store, bm), short(store.value(bm, ColPeriodox).toInt())});
    if (ticked.isEmpty())
        return;
    // Clearing the old marks, marking the ticked lines, printing them and
    // clearing their marks again are one step: the procedures' commits wait
    // for this one, a step cut short leaves no marks behind, and one whose
    // rows another program holds names them and prints nothing.
    QList<print_marks::PeriodLine> lines;
    for (const auto& [l, periodox] : ticked)
        lines << print_marks::PeriodLine{.key = l, .periodox = periodox};
    const QString left = u"no se imprimió la validación de captura"_s;
    qv::data::UnitOfWork unit;
    // Old marks go before the new ones are set; in the other order the clearing could take away
    // the marks of the lines just ticked.
    print_marks::Outcome marks = PDESMARCADISOF_MOD::Execute();
    if (marks.status == 0)
        marks = PMARCASELEOFCDIS_MOD::Execute(lines);
    if (marks.status != 0) {
        unit.Rollback();
        warn(print_marks::Refusal(marks, left));
        return;
    }
    // The report is given only the year; which lines it prints rests on the marks set just before,
    // so it must run inside the same unit.
    const PVALCAPFOLIODIS_MOD::Result report = PVALCAPFOLIODIS_MOD::Execute(short(Form()->WholeOf(kYear)));
    if (report.marks.status != 0) {
        unit.Rollback();
        warn(print_marks::Refusal(report.marks, left));
        return;
    }
    // By now the report has run, so a failed commit is told as marks not cleared rather than as
    // nothing printed.
    if (const int st = print_marks::CommitStatus(unit.Commit()); st != 0)
        warn(print_marks::Refusal({.status = st}, u"no se quitaron las marcas de la validación de captura"_s));
}

// The summary depends on the user's branch and unit alone; neither the ticks nor the chosen period
// are passed to it.
void WABCDIS::Summary()
{
    Form()->TakeAll();
    PRESUMENCODI_MOD::Execute(frAV1SucCve, frAV2UopCve);
}

// None of the declared buttons or actions leads here.
void WABCDIS::RepairPeriods()
{
    Form()->TakeAll();
    PPERIODO_MOD::Execute();
}

} // namespace treasury

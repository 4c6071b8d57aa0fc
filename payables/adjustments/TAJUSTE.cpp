/*
 * Declares the two-level adjustment screen as one table of columns, fields, cursors and buttons,
 * and supplies the hooks that table names. The hooks are free functions without state of their
 * own: they read and write the attributes of the screen passed in, level 1 being the header and
 * level 2 the current line. Reading the key may draw a folio, loading and field checks set status,
 * names and locks, computing a row gives its net, and a change of totals refreshes the figures
 * below the grid. The class adds the concept choices at start and opens the CFDI lists.
 */
#include "payables/adjustments/TAJUSTE.h"

#include "common/lookups/BranchUnitNames.h"
#include "payables/adjustments/PCPFOLAJUSTES_MOD.h"
#include "payables/adjustments/PCPSUCURSALES_MOD.h"
#include "payables/adjustments/TCPCONCEPTOS.h"
#include "payables/adjustments/WCPREPOSITORIO22.h"
#include "payables/adjustments/WCPREPOSITORIO44.h"
#include "payables/lookups/BranchUnitNames.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/screens/DeclHelpers.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/TransactionGrid.h"

using namespace qv::screens;
using namespace qv::screens::columns;
using namespace Qt::StringLiterals;

namespace payables {

namespace {

// Shared by the grid's amounts and the totals. The part after the semicolon shows negatives and
// gives up one digit to the sign, so both halves take 14 characters, the width set for the total
// fields.
const QString kAmount = u"###,###,##0.00;-##,###,##0.00"_s;

// One of the folio's totals, on the row under the lines.
FieldDecl total(const QString& value, const QString& widget, const QString& label)
{
    FieldDecl f = derivedField(value, widget, label, kAmount, true);
    f.chars = 14;
    return f;
}

// The columns the status "P" locks on the lines.
const QStringList kPaidLocked = {u"SucCve"_s, u"UopCve"_s, u"ajufecha"_s, u"ajuimpbru"_s, u"ajuimpiva"_s,
                                 u"ajuconcepto"_s};

// Right-trimmed, so a status of blanks counts as empty wherever it is tested or compared.
QString status(const TransactionScreen& s) { return qv::RTrim(s.Attr(1, u"ajuestatus"_s).toString()); }

// Sets the status text and the column locks together from the one attribute. It runs after a load
// and after the status field is checked, so typing "P" locks the lines' columns without saving or
// reading the folio again. An unknown status shows no text and locks nothing.
void showStatus(TransactionScreen& s)
{
    const QString st = status(s);
    if (st == u"C"_s)
        s.SetDerived(u"Estatusdesc"_s, u"Pendiente de Aplicar"_s);
    else if (st == u"A"_s)
        s.SetDerived(u"Estatusdesc"_s, u"Ajuste Aplicado"_s);
    else if (st == u"P"_s)
        s.SetDerived(u"Estatusdesc"_s, u"Ajuste Pagado"_s);
    else
        s.SetDerived(u"Estatusdesc"_s, QString());
    // The loop runs for every status, not just "P": columns locked by a paid folio must open again
    // when the next folio loaded is "C" or "A".
    const bool paid = st == u"P"_s;
    for (const QString& column : kPaidLocked)
        s.SetGridColumnState(2, column, true, paid);
}

// Not the field builder of the same name above: this overload reads a running total of the lines.
// The name must be one declared in the grid's totals, "Importe" or "IVA".
qv::Currency total(const TransactionScreen& s, const char* name)
{
    return s.Total(2, QString::fromLatin1(name)).value<qv::Currency>();
}

void showTotals(TransactionScreen& s, int level)
{
    // The totals hang on the lines alone, so a call for the header level has nothing to refresh.
    if (level != 2)
        return;
    s.SetDerived(u"Importe"_s, QVariant::fromValue(total(s, "Importe")));
    s.SetDerived(u"IVA"_s, QVariant::fromValue(total(s, "IVA")));
    // The grand total is not declared as a grid total of its own; it is the sum of the other two.
    // Lines adding up to 1,000.00 with an IVA of 160.00 show 1,160.00.
    s.SetDerived(u"ImporteTotal"_s, QVariant::fromValue(total(s, "Importe") + total(s, "IVA")));
}

void afterLoad(TransactionScreen& s)
{
    // A header without a status, as a new folio has, becomes pending. This has to come before
    // showStatus, which would otherwise find the attribute empty and show no text.
    if (status(s).isEmpty())
        s.SetAttr(1, u"ajuestatus"_s, u"C"_s);
    showStatus(s);
    showTotals(s, 2);
}

// A folio left at 0 that is not stored takes the next number of the counter.
bool afterKeyRead(TransactionScreen& s, bool found)
{
    // Drawing a number uses it up for good, so a stored folio and a typed one must both leave here
    // before the counter is touched. A typed 250 that is not stored goes on as 250.
    if (found || s.Attr(1, u"ajufolio"_s).toInt() != 0)
        return true;
    std::int32_t folio = 0;
    if (PCPFOLAJUSTES_MOD::Execute(folio) != 0)
        return false;   // told
    // The number arrives after the key was read, so it is put into the key attribute and the
    // header is shown again for the clerk to see it.
    s.SetAttr(1, u"ajufolio"_s, folio);
    s.ShowHeader();
    return true;
}

// Reads a whole number of the current line; an empty attribute gives 0, which computeLine takes as
// no branch or no unit.
short lineValue(const TransactionScreen& s, const char* column)
{
    return short(s.Attr(2, QString::fromLatin1(column)).toInt());
}

// The field numbers are those given in the declaration: at level 1 field 3 is the status; at level
// 2 field 3 is the branch, 4 the unit, 6 and 7 the two amounts. Renumbering a column there means
// changing the cases here. The result is false only when the unit does not exist.
bool checkField(TransactionScreen& s, int level, int field)
{
    if (level == 1) {
        if (field == 3) {   // a blank status is pending
            if (status(s).isEmpty())
                s.SetAttr(1, u"ajuestatus"_s, u"C"_s);
            showStatus(s);
        }
        return true;
    }
    switch (field) {
    // The branch alone is not refused here. Its name is shown as the lookup gives it, and the
    // check of field 4 tests branch and unit as a pair.
    case 3: {
        QString name;
        PBUSCANOMSUC_MOD::Execute(lineValue(s, "SucCve"), name);
        s.SetAttr(2, u"SucDesc"_s, qv::RTrim(name).toUpper());
        return true;
    }
    case 4: {
        // Existence is asked of the catalogue apart from the name lookup below, because a name
        // that comes back blank would not tell a missing unit from one without a name.
        const bool found = qv::lookups::ReadUnitName(lineValue(s, "SucCve"), lineValue(s, "UopCve"),
                                                     qv::lookups::NameSource::Catalog,
                                                     {u"T00734"_s, s.decl().object})
                               .has_value();
        if (!found) {
            qv::ShowMessage(u"No existe 'BCUOperativas'."_s, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            // The clerk is put back on the unit, and the false result tells the screen that the
            // field was not accepted.
            s.GridBackTo(2, u"UopCve"_s);
            return false;
        }
        QString name;
        PBUSCANOMUOP_MOD::Execute(lineValue(s, "SucCve"), lineValue(s, "UopCve"), name);
        s.SetAttr(2, u"UopRazon"_s, qv::RTrim(name).toUpper());
        return true;
    }
    // The net is not worked out here: recomputing the row goes through the computeRow hook, which
    // keeps the sum in computeLine alone.
    case 6:
    case 7:
        s.RecomputeRow(2);
        return true;
    default:
        return true;
    }
}

// The line's net, and the names of its branch and unit when a loaded line
// has none yet.
void computeLine(TransactionScreen& s, int level)
{
    if (level != 2)
        return;
    // An amount of 500.00 with an IVA of 80.00 gives 580.00. The column is declared as not stored,
    // so a line read from the table has no net until this has run.
    const qv::Currency net = s.Attr(2, u"ajuimpbru"_s).value<qv::Currency>()
                             + s.Attr(2, u"ajuimpiva"_s).value<qv::Currency>();
    s.SetAttr(2, u"ajuimpneto"_s, QVariant::fromValue(net));
    const short branch = lineValue(s, "SucCve"), unit = lineValue(s, "UopCve");
    // Looked up only while the name is empty, so that recomputing a line for its amounts does not
    // read the branch again. When the clerk changes the branch, checkField replaces the name.
    if (branch != 0 && s.Attr(2, u"SucDesc"_s).toString().isEmpty()) {
        QString name;
        PBUSCANOMSUC_MOD::Execute(branch, name);
        s.SetAttr(2, u"SucDesc"_s, qv::RTrim(name).toUpper());
    }
    // Needs both numbers, since a unit is looked up within its branch; a line with only the branch
    // filled in keeps an empty unit name.
    if (branch != 0 && unit != 0 && s.Attr(2, u"UopRazon"_s).toString().isEmpty()) {
        QString name;
        PBUSCANOMUOP_MOD::Execute(branch, unit, name);
        s.SetAttr(2, u"UopRazon"_s, qv::RTrim(name).toUpper());
    }
}


} // namespace

// Built at the first call and shared from then on by the instances and the registry, so nothing in
// it may depend on one open screen. What varies, such as the concept choices, is set on the
// instance in QVStart.
const TransactionDecl& TAJUSTE::Declaration()
{
    // Several parts refer to each other by name or position and must change together. The numbers
    // given to withAid are positions in gridColumns counted from 0: 6 is ajufecha and 11
    // ajupartida, so a column inserted before them shifts both. Line numbers for ajunumasg come
    // from the header's ajuultnumasg, and the limit of 99 is what its two digits can hold. The
    // buttons' run functions cast the screen to TAJUSTE, so this declaration can serve no other
    // class.
    static const TransactionDecl decl{
        .object = u"TAJUSTE"_s,
        .caption = u"Captura de ajustes para aplicar a contra recibos"_s,
        .header = {
            .table = u"ZEP.AJUSTE"_s,
            .description = u"Ajuste?"_s,
            .columns = {
                {.name = u"ajuanio"_s, .size = 4, .key = true, .picture = u"###0;-##0"_s, .attrNo = 711,
                 .caption = u"Año:"_s},
                {.name = u"ajufolio"_s, .type = ColType::Long, .size = 6, .key = true,
                 .picture = u"#####0;-####0"_s, .attrNo = 712, .caption = u"Folio:"_s},
                {.name = u"ajuestatus"_s, .type = ColType::Text, .size = 1, .attrNo = 713, .caption = u"Estatus:"_s},
                {.name = u"ajucore"_s, .type = ColType::Long, .size = 6, .picture = u"#####0;-####0"_s,
                 .attrNo = 714, .caption = u"Contra recibo:"_s},
                {.name = u"ajucoreimpneto"_s, .type = ColType::Money, .size = 12, .decimals = 0,
                 .picture = u"###########0;-##########0"_s, .attrNo = 715, .caption = u"Importe:"_s},
                {.name = u"ajuultnumasg"_s, .size = 2, .picture = u"#0;-0"_s, .attrNo = 716},
            },
            .fields = {
                derivedField(u"Estatusdesc"_s, u"edtQVVEstatusdesc"_s, u" "_s, {}, false),
                {.column = u"ajuestatus"_s, .widget = u"edtQVA713"_s, .number = 3, .row = 0, .col = 2},
                {.column = u"ajucoreimpneto"_s, .widget = u"edtQVA715"_s, .number = 4, .row = 0, .col = 4},
                {.column = u"ajuanio"_s, .widget = u"edtQVA711"_s, .number = 1, .row = 1, .col = 0},
                {.column = u"ajufolio"_s, .widget = u"edtQVA712"_s, .number = 2, .row = 1, .col = 2},
                {.column = u"ajucore"_s, .widget = u"edtQVA714"_s, .number = 5, .row = 1, .col = 4},
                total(u"Importe"_s, u"edtQVVImporte"_s, u"Importe:"_s),
                total(u"IVA"_s, u"edtQVVIva"_s, u"IVA:"_s),
                total(u"ImporteTotal"_s, u"edtQVVImportetotal"_s, u"Importe Total:"_s),
            },
            .cursorNames = {
                {CursorRole::Lock, u"T00722"_s},     {CursorRole::Read, u"T00723"_s},
                {CursorRole::Navigate, u"T00726"_s}, {CursorRole::ChildKeys, u"T00727"_s},
                {CursorRole::Insert, u"T00728"_s},   {CursorRole::Delete, u"T00729"_s},
                {CursorRole::Update, u"T00730"_s},
            },
            .lastField = 5,
            .keyField = 2,
            .blankEmptyTexts = true,
        },
        .grids = {{
            .table = u"ZEP.AJUSTE1"_s,
            // In the order a line is inserted.
            .columns = {
                whole(u"ajuanio"_s, ColType::Short, 4, {}, true),
                whole(u"ajufolio"_s, ColType::Long, 6, {}, true),
                whole(u"ajunumasg"_s, ColType::Short, 2, u"#0;-0"_s, true),
                whole(u"ajunum"_s, ColType::Long, 6, u"#####0;-####0"_s, true),
                {.name = u"ajufecha"_s, .type = ColType::Date, .size = 10, .picture = u"dd/mm/yyyy"_s},
                money(u"ajuimpbru"_s, 12, 2, kAmount),
                money(u"ajuimpiva"_s, 12, 2, kAmount),
                whole(u"ajuconcepto"_s, ColType::Short, 2, {}),
                whole(u"ajupartida"_s, ColType::Long, 8, u"#######0;-######0"_s),
                text(u"ajufacturaUUID"_s, 36),
                whole(u"SucCve"_s, ColType::Short, 2, u"#0;-0"_s),
                whole(u"UopCve"_s, ColType::Short, 2, u"#0;-0"_s),
                // Worked out from the line, never stored.
                text(u"SucDesc"_s, 60, true, false, false),
                text(u"UopRazon"_s, 50, true, false, false),
                money(u"ajuimpneto"_s, 12, 2, kAmount, false),
            },
            // The right button: the calculator on the numbers typed, the
            // calendar on the date.
            .gridColumns = withAid(withAid({
                cell(u"ajunumasg"_s, u"#"_s, 2, 1, 423, CellEdit::Never),
                cell(u"ajunum"_s, u"Número"_s, 6, 2, 1217, CellEdit::NewRowOnly),
                cell(u"SucCve"_s, u"No."_s, 2, 3, 661),
                cell(u"SucDesc"_s, u"Sucursal"_s, 60, 0, 4630, CellEdit::Never),
                cell(u"UopCve"_s, u"No."_s, 2, 4, 661),
                cell(u"UopRazon"_s, u"Unidad operativa"_s, 50, 0, 3889, CellEdit::Never),
                cell(u"ajufecha"_s, u"Fecha"_s, 10, 5, 1164),
                cell(u"ajuimpbru"_s, u"Importe"_s, 14, 6, 1693),
                cell(u"ajuimpiva"_s, u"IVA"_s, 14, 7, 1693),
                cell(u"ajuimpneto"_s, u"Importe neto"_s, 14, 0, 1799, CellEdit::Never),
                {.column = u"ajuconcepto"_s, .caption = u"Concepto"_s, .length = 2, .edit = CellEdit::Always,
                 .kind = CellKind::List, .field = 8, .list = u"conceptos"_s, .width = 3175},
                cell(u"ajupartida"_s, u"Partida"_s, 8, 9, 1217),
                cell(u"ajufacturaUUID"_s, u"Factura UUID"_s, 36, 10, 3069),
            }, {1, 2, 4, 7, 8, 11}, CellAid::Calculator),
                {6}, CellAid::Calendar),
            .cursorNames = {
                {CursorRole::Lock, u"T00732"_s},     {CursorRole::Read, u"T00733"_s},
                {CursorRole::GridLoad, u"T00735"_s}, {CursorRole::Insert, u"T00736"_s},
                {CursorRole::Update, u"T00737"_s},   {CursorRole::Delete, u"T00738"_s},
            },
            .widget = u"ctrS15gs"_s,
            .fetchSize = 10,
            .lastField = 10,
            .totals = {{.name = u"Importe"_s, .column = u"ajuimpbru"_s}, {.name = u"IVA"_s, .column = u"ajuimpiva"_s}},
            .numbering = {.column = u"ajunumasg"_s, .counter = u"ajuultnumasg"_s, .cursor = u"T00739"_s,
                          .limit = 99, .limitMessage = u"El ajuste ya tiene %1 líneas"_s},
            .blankEmptyTexts = true,
        }},
        .lists = {{.name = u"conceptos"_s, .entries = {{0, u"Seleccione una opción"_s}}}},
        .left = 45,
        .top = 375,
        .width = 15285,
        .height = 5205,
        .helpTopic = u"HLP_TAjuste.htm"_s,
        .dateTitle = u"Ajuste"_s,
        .deleteButton = true,
        .enterButton = u"Btn_enter"_s,
        // The record bar above the fields, previous and find never enabled;
        // the CFDI buttons in the lower frame, before the totals.
        .topButtons = {u"Btn_enter"_s, u"Btn_first"_s, u"Btn_previo"_s, u"Btn_next"_s, u"Btn_last"_s,
                       u"Btn_select"_s, u"Btn_delete"_s, u"Btn_cancel"_s},
        .besideTotalsButtons = {u"Btn_cfdiprov"_s, u"Btn_cfdivelmora"_s},
        .disabledButtons = {u"Btn_previo"_s, u"Btn_select"_s},
        .designerButtons = {
            {.name = u"Btn_cfdiprov"_s, .caption = u"CFDI Proveedores"_s,
             .run = [](TransactionScreen& s) { static_cast<TAJUSTE&>(s).OpenCfdiList(4); }},
            {.name = u"Btn_cfdivelmora"_s, .caption = u"CFDI Velmora"_s,
             .run = [](TransactionScreen& s) { static_cast<TAJUSTE&>(s).OpenCfdiList(2); }},
        },
        .hooks = {.fieldCheck = checkField, .afterKeyRead = afterKeyRead, .afterLoad = afterLoad,
                  .computeRow = computeLine, .totalsChanged = showTotals},
    };
    return decl;
}

TAJUSTE::TAJUSTE() : TransactionScreen(Declaration()) {}

void TAJUSTE::QVStart()
{
    TransactionScreen::QVStart();
    // The enabled adjustment concepts, read once per opening.
    QList<QPair<QVariant, QString>> entries;
    for (const auto& [number, caption] : PCPSUCURSALES_MOD::Execute(1))
        entries.append({QVariant(number), caption});
    // The name must be the one the ajuconcepto column gives as its list. The entries go to this
    // instance and leave the shared declaration as it is.
    SetListEntries(u"conceptos"_s, entries);
}

// Collects the numbers that identify the current line and its branch and unit. Without a grid,
// without a current row, or on a row the grid counts as new, the result keeps its zeros.
TAJUSTE::CurrentLine TAJUSTE::Line() const
{
    CurrentLine out;
    const TransactionGridModel* model = GridModel(2);
    const TransactionGridView* view = GridView(2);
    const int row = view ? view->currentRow() : -1;
    if (!model || row < 0 || IsNewRow(2, row))
        return out;
    // The line the grid stands on, as it shows it.
    const QVariantList cells = model->rowValues(row);
    const LevelDecl& d = decl().level(2);
    // The row's cells follow the order of the grid's columns, so the index is found by column name
    // and not written as a number. A column the grid does not have, or a row with fewer cells,
    // gives 0 instead of an access outside the list.
    const auto value = [&](const QString& column) {
        const int g = d.gridColumnIndex(column);
        return g >= 0 && g < cells.size() ? cells[g].toInt() : 0;
    };
    out.ajunumasg = short(value(u"ajunumasg"_s));
    out.ajunum = value(u"ajunum"_s);
    out.SucCve = short(value(u"SucCve"_s));
    out.UopCve = short(value(u"UopCve"_s));
    return out;
}

void TAJUSTE::OpenCfdiList(short cfdiType)
{
    // Takes in the field being typed first, so that the line and header values read next include
    // it.
    TakeFocusedField();
    const CurrentLine line = Line();
    AdjustmentCfdiLine l{.ajuanio = short(Attr(1, u"ajuanio"_s).toInt()),
                         .ajufolio = Attr(1, u"ajufolio"_s).toInt(),
                         .ajunumasg = line.ajunumasg,
                         .ajunum = line.ajunum,
                         .SucCve = line.SucCve,
                         .UopCve = line.UopCve,
                         .cfdiType = cfdiType,
                         // At the lines the header and the lines written are
                         // this screen's open work: the UUID joins it.
                         .workOpen = Level() == 2};
    // Type 4 opens the suppliers' list and any other value the organisation's; the two buttons
    // pass 4 and 2. Each call returns once its list closes, or at once if that list is already
    // open.
    if (cfdiType == 4)
        WCPREPOSITORIO44::QVObjDsp(l);
    else
        WCPREPOSITORIO22::QVObjDsp(l);
    // The grid shows what the list recorded, unless a line is being edited.
    const TransactionGridModel* model = GridModel(2);
    // A folio still being inserted, with the clerk at the header, has no stored lines to read
    // back, so the reload is skipped for it.
    const bool unsavedFolio = Level() == 1 && HeaderMode() == u"INS"_s;
    if (model && model->editedRow() < 0 && !unsavedFolio) {
        // Remembered before the reload, which replaces the rows, so that the clerk can be put back
        // on the same line; -1 when there is no grid or no current row.
        const int row = GridView(2) ? GridView(2)->currentRow() : -1;
        // The lines read again start numbering from the header's counter:
        // it takes the numbers given so far first.
        if (Level() == 2)
            SetAttr(1, u"ajuultnumasg"_s, Counter(2));
        LoadGrid(2);
        // The count is tested again because the load may bring fewer rows: a remembered row 3 is
        // not selected when only rows 0 to 2 came back.
        if (row >= 0 && row < GridModel(2)->rowCount())
            GridView(2)->setCurrentIndex(GridModel(2)->index(row, 0));
    }
    ShowHeader();
}

void RegisterAdjustmentScreens()
{
    static bool done = false;
    if (done)
        return;
    // Set before the screens are added, so a further call adds none of them twice.
    done = true;
    registry::Add(&TAJUSTE::Declaration);
    registry::Add(&TCPCONCEPTOS::Declaration);
    RegisterAdjustmentCfdiLists();
}

} // namespace payables

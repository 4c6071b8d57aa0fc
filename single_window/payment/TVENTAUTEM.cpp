/*
 * Describes, as data for the TransactionScreen engine, a one-grid screen over the payment requests
 * of one branch, unit and provider group. The constructor binds those three values as parameters;
 * the grid load filters by them, and the update button reads them again to choose which payment
 * feedback to run. Before a write the engine calls a hook that refuses to delete a paid request.
 * The declaration is built on first use and shared from then on.
 */
#include "single_window/payment/TVENTAUTEM.h"

#include "single_window/payment/PMAACTUAPAG_MOD.h"
#include "single_window/payment/PVUACTUAPAG_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/screens/DeclHelpers.h"
#include "runtime/screens/ScreenDecl.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace single_window {

namespace {

ColumnDecl whole(const QString& name, ColType type, int size, const QString& picture = {}, bool key = false)
{
    return ColumnDecl{.name = name, .type = type, .size = size, .key = key, .picture = picture};
}
ColumnDecl text(const QString& name, int size, bool upper = false)
{
    return ColumnDecl{.name = name, .type = ColType::Text, .size = size, .upper = upper};
}
// For cells that can be edited at any time. The folio and the group are written out in full in the
// grid because they differ: one is editable only on a new row, the other is a list without a field
// number.
GridColumnDecl cell(const QString& column, const QString& caption, int length, int field)
{
    return GridColumnDecl{.column = column, .caption = caption, .length = length, .edit = CellEdit::Always,
                          .field = field};
}

// The 28 names stand in the same order as .columns in the declaration. The load select is built
// from this text and not from that list, so a column added to one must be added to the other.
const QString kColumns =
    u"tfsuccve, tfuopcve, tfprovcls, tffolio, tfprovrfc, tfprovnume, tfprovnombre, tfcorenum, tfcorenumt, "
    "tfactimpneto, tfactfepago, tfactnuchek, tfactnumbco, tfactnumcta, tfactprovebco, tfactprovecta, tfactstatus, "
    "tfactcoreiden, tfactsuccvepag, tfactuopcvepag, tfpagotxt, tfbandera, tfZAVOD, tfSelec, tfmovto, tfobser11, "
    "tfobser22, tfobser33"_s;

// The paid requests of the screen's branch and unit carried back by the
// feedback of its group, then the rows read again.
void updateMovements(TransactionScreen& s)
{
    // Branch, unit and group come from the screen's parameters, not from the row under the cursor,
    // so the feedback covers the whole selection and works on an empty grid too.
    short branch = short(s.Param(u"tfsuccve"_s).toInt()), unit = short(s.Param(u"tfuopcve"_s).toInt());
    // Group 2 (maize) goes to PMAACTUAPAG_MOD; any other value goes to PVUACTUAPAG_MOD.
    short group = short(s.Param(u"tfprovcls"_s).toInt());
    // the rows are read again once the run has committed what it applied
    const bool applied = group == 2 ? PMAACTUAPAG_MOD::Execute(branch, unit, group)
                                    : PVUACTUAPAG_MOD::Execute(branch, unit, group);
    // Level 2 is the grid. When nothing was applied the rows on show are left alone, without a
    // needless reload.
    if (applied)
        s.LoadGrid(2);
}

// A request whose cheque or transfer is recorded is paid: deleted, its
// contra-recibos would stand requested by nothing and could be paid again.
// The row is the one the engine has just read locked and found unchanged.
bool refusePaidDelete(TransactionScreen& s, int level, const QString& mode)
{
    // Only deleting a grid row is examined. Inserts, updates and anything at the level above pass
    // straight through, since true lets the write go on.
    if (mode != u"DLT"_s || level < 2)
        return true;
    const qint64 folio = s.Attr(level, u"tffolio"_s).toLongLong();
    const qint64 cheque = s.Attr(level, u"tfactnuchek"_s).toLongLong();
    // Trimmed and compared without regard to case, so "p" or "P " also counts as paid.
    const bool paid = s.Attr(level, u"tfactstatus"_s).toString().trimmed().compare(u"P"_s, Qt::CaseInsensitive) == 0;
    // Either sign is enough, because a transfer leaves no cheque number and shows only in the
    // status. A row fresh from InsertRequestRow has cheque 0 and status "C", so it can still be
    // deleted; cheque 1200 blocks it whatever the status.
    if (cheque == 0 && !paid)
        return true;
    // When both signs are present the cheque is the one named, as its number lets the clerk find
    // the payment.
    qv::ShowMessage(cheque != 0 ? u"La solicitud de pago %1 tiene registrado el cheque %2; no se puede eliminar."_s
                                      .arg(folio)
                                      .arg(cheque)
                                : u"La solicitud de pago %1 tiene registrado su pago por transferencia; no se puede "
                                  "eliminar."_s.arg(folio),
                    qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return false;
}

} // namespace

const TransactionDecl& TVENTAUTEM::Declaration()
{
    // Branch, unit and folio form the row's key, the same three values RequestNumbersFree looks
    // up, so the folio cell opens only on a new row. Seven of the 28 columns have no cell:
    // tfsuccve, tfuopcve, tfcorenum, tfactcoreiden, tfZAVOD, tfSelec and tfmovto. The nested
    // withAid calls each add one aid to the columns they name, and lastField repeats the highest
    // field number, 20.
    static const TransactionDecl decl{
        .object = u"TVENTAUTEM"_s,
        .caption = u"Consulta de contra recibos enviados a pago"_s,
        .params = {u"tfsuccve"_s, u"tfuopcve"_s, u"tfprovcls"_s},
        .grids = {{
            .table = u"ZEP.VENTAUTEM"_s,
            .columns = {
                whole(u"tfsuccve"_s, ColType::Short, 2, u"#0;-0"_s, true),
                whole(u"tfuopcve"_s, ColType::Short, 2, u"#0;-0"_s, true),
                whole(u"tfprovcls"_s, ColType::Short, 2),
                whole(u"tffolio"_s, ColType::Long, 6, u"#####0;-####0"_s, true),
                text(u"tfprovrfc"_s, 13),
                whole(u"tfprovnume"_s, ColType::Long, 6, u"#####0;-####0"_s),
                text(u"tfprovnombre"_s, 45),
                whole(u"tfcorenum"_s, ColType::Long, 6),
                text(u"tfcorenumt"_s, 240),
                ColumnDecl{.name = u"tfactimpneto"_s, .type = ColType::Money, .size = 14, .decimals = 2,
                           .picture = u"###,###,##0.00;-##,###,##0.00"_s},
                ColumnDecl{.name = u"tfactfepago"_s, .type = ColType::Date, .size = 10, .picture = u"dd/mm/yyyy"_s},
                whole(u"tfactnuchek"_s, ColType::Long, 10, u"#########0;-########0"_s),
                whole(u"tfactnumbco"_s, ColType::Short, 2, u"#0;-0"_s),
                text(u"tfactnumcta"_s, 18, true),
                text(u"tfactprovebco"_s, 30),
                text(u"tfactprovecta"_s, 18, true),
                text(u"tfactstatus"_s, 1),
                text(u"tfactcoreiden"_s, 1),
                whole(u"tfactsuccvepag"_s, ColType::Short, 2, u"#0;-0"_s),
                whole(u"tfactuopcvepag"_s, ColType::Short, 2, u"#0;-0"_s),
                text(u"tfpagotxt"_s, 13, true),
                whole(u"tfbandera"_s, ColType::Short, 1, u"0"_s),
                whole(u"tfZAVOD"_s, ColType::Long, 6),
                whole(u"tfSelec"_s, ColType::Short, 1),
                text(u"tfmovto"_s, 1),
                text(u"tfobser11"_s, 80),
                text(u"tfobser22"_s, 80),
                text(u"tfobser33"_s, 80),
            },
            // The right button: the calculator on the numbers, the calendar on
            // the payment date.
            .gridColumns = columns::withAid(columns::withAid({
                {.column = u"tffolio"_s, .caption = u"Folio"_s, .length = 6, .edit = CellEdit::NewRowOnly,
                 .field = 1},
                cell(u"tfprovrfc"_s, u"RFC"_s, 13, 2),
                {.column = u"tfprovcls"_s, .caption = u"Grupo"_s, .length = 2, .kind = CellKind::List,
                 .list = u"Grupo"_s},
                cell(u"tfprovnume"_s, u"No."_s, 6, 3),
                cell(u"tfprovnombre"_s, u"Proveedor"_s, 45, 4),
                cell(u"tfactimpneto"_s, u"Importe"_s, 14, 5),
                cell(u"tfactfepago"_s, u"Fecha Pago"_s, 10, 6),
                cell(u"tfactnuchek"_s, u"No. Cheque"_s, 10, 7),
                cell(u"tfactnumbco"_s, u"Cve Bco"_s, 2, 8),
                cell(u"tfactnumcta"_s, u"No. Cta."_s, 18, 9),
                cell(u"tfactprovebco"_s, u"Bco. Prov."_s, 30, 10),
                cell(u"tfactprovecta"_s, u"Cta. Prov."_s, 18, 11),
                cell(u"tfactstatus"_s, u"Status"_s, 1, 12),
                cell(u"tfpagotxt"_s, u"Pago"_s, 13, 13),
                cell(u"tfbandera"_s, u"Bandera"_s, 1, 14),
                cell(u"tfcorenumt"_s, u"Facturas"_s, 240, 15),
                cell(u"tfactsuccvepag"_s, u"Suc. Paga"_s, 2, 16),
                cell(u"tfactuopcvepag"_s, u"Uop. Paga"_s, 2, 17),
                cell(u"tfobser11"_s, u"Primer campo de observación"_s, 80, 18),
                cell(u"tfobser22"_s, u"Segundo campo de observación"_s, 80, 19),
                cell(u"tfobser33"_s, u"Contra recibos"_s, 80, 20),
            }, QStringList{u"tffolio"_s, u"tfprovnume"_s, u"tfactimpneto"_s, u"tfactnuchek"_s, u"tfactnumbco"_s,
                           u"tfbandera"_s, u"tfactsuccvepag"_s, u"tfactuopcvepag"_s},
                CellAid::Calculator),
                QStringList{u"tfactfepago"_s}, CellAid::Calendar),
            .cursorNames = {
                {CursorRole::GridLoad, u"T05311"_s}, {CursorRole::Read, u"T05312"_s},
                {CursorRole::Lock, u"T05313"_s},     {CursorRole::Insert, u"T05314"_s},
                {CursorRole::Update, u"T05315"_s},   {CursorRole::Delete, u"T05316"_s},
            },
            .cursorTexts = {
                {CursorRole::GridLoad,
                 u"SELECT "_s + kColumns
                     + u" FROM ZEP.VENTAUTEM WHERE tfsuccve = ? AND tfuopcve = ? AND tffolio >= ? AND tfprovcls = ? "
                       "ORDER BY tfsuccve, tfuopcve, tffolio"_s},
            },
            .widget = u"ctrS5gs"_s,
            .fetchSize = 14,
            .lastField = 20,
            .leaveWritesRow = false,
            .blankEmptyTexts = true,
        }},
        .lists = {{.name = u"Grupo"_s,
                   .entries = {{QVariant(1), u"Bienes y servicios"_s}, {QVariant(2), u"Maíz y granos"_s}}}},
        .width = 11400,
        .height = 6000,
        .dateTitle = u"VentaUTem"_s,
        .navigationButtons = false,
        .deleteButton = true,
        .designerButtons = {{.name = u"Btn_actualiza"_s, .caption = u"Actualiza Movimientos"_s,
                             .run = updateMovements}},
        .hooks = {.beforeWrite = refusePaidDelete,
                  .gridLoadParams = [](TransactionScreen& s, qv::data::Cursor& c, int, int pos) {
                      // The load text ends its WHERE with a marker for tfprovcls, which is not a
                      // key column, so it is bound here at the position the engine passes in. The
                      // marker and this hook belong together: removing one alone leaves the
                      // statement with the wrong number of values.
                      c.SetShort(pos, short(s.Param(u"tfprovcls"_s).toInt()));
                  }},
        .gridOnly = true,
    };
    return decl;
}

TVENTAUTEM::TVENTAUTEM() : TransactionScreen(Declaration())
{
    // The names must match .params in the declaration, because updateMovements and the load hook
    // read the values back under them. The engine receives the members' addresses, so the members
    // have to live as long as the screen.
    bindParam(u"tfsuccve"_s, &branch);
    bindParam(u"tfuopcve"_s, &unit);
    bindParam(u"tfprovcls"_s, &group);
}

void RegisterPaymentQueryScreens()
{
    // The lambda runs on the first call only, so calling this again does not add the screen twice.
    // The registry is given the function and not its result, which leaves the declaration unbuilt
    // until somebody asks for it.
    static const bool once = [] {
        registry::Add(&TVENTAUTEM::Declaration);
        return true;
    }();
    (void)once;
}

} // namespace single_window

/*
 * Lists the unsent concentrations of one branch and unit and lets the clerk add, change, delete or
 * transfer them. Reload fills the grid store from the table; ConfirmRow copies the key of the
 * current row into folio_ and year_, and Change acts on that pair, while Send works on the ticked
 * rows instead. Add proposes a folio and opens the same TCONCENTRACION screen that Change uses.
 * After a screen call, or a transfer that does not fail, the pair goes back to 0 and the list is
 * read again, so a further change needs a new confirmation.
 */
#include "treasury/concentration/WABCCONCENTRACION.h"

#include "treasury/concentration/PENVIA2_MOD.h"
#include "treasury/programmes/Programmes.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/ScreenTargets.h"

#include <QApplication>
#include <QTableView>

using qv::data::Cursor;
using qv::screens::Bookmark;
using qv::screens::FormFieldKind;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;
using namespace Qt::StringLiterals;

namespace treasury {

namespace {

const QString Object = u"WABCCONCENTRACION"_s;
const QString kScreen = u"TCONCENTRACION"_s;
const QString kFolio = u"edtQVVFolcon"_s;
const QString kTotal = u"edtQVVTotal"_s;
const QStringList kSideButtons = {u"Transferir1"_s, u"Transferir2"_s, u"Transferir3"_s, u"Transferir"_s};

QString programmeName(int programme) { return treasury::programmes::Name(programme, treasury::programmes::Form::Short); }

QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    // The order here is the order in which Reload passes the cells to addRow, so a column added or
    // moved must change in both. Branch, unit and year are hidden but still needed: Send builds
    // its keys from them and ConfirmRow takes the year.
    return {
        {.field = u"SucCve"_s, .caption = u"Clave de sucursal"_s, .length = 2, .picture = u"#0;-0"_s,
         .visible = false, .sixteenBit = true},
        {.field = u"UopCve"_s, .caption = u"U. Op."_s, .length = 2, .picture = u"#0;-0"_s, .visible = false,
         .sixteenBit = true},
        {.field = u"folcon"_s, .caption = u"Folio"_s, .length = 6, .picture = u"#####0;-####0"_s},
        // Typing changes the grid's text only.
        {.field = u"NomProg"_s, .caption = u"Nom Prog"_s, .kind = K::Text, .length = 20, .picture = u">"_s,
         .editable = true},
        {.field = u"seleccionado"_s, .caption = u"Seleccionado"_s, .kind = K::Check, .length = 1, .editable = true},
        {.field = u"fechacon"_s, .caption = u"Fecha"_s, .kind = K::Date, .length = 10, .picture = u"dd/mm/yyyy"_s},
        {.field = u"importecon"_s, .caption = u"Importe"_s, .kind = K::Money, .length = 14,
         .picture = u"###,###,##0.00;-##,###,##0.00"_s},
        {.field = u"obscon"_s, .caption = u"Observaciones"_s, .kind = K::Text, .length = 60},
        {.field = u"concepcon"_s, .caption = u"Concepto"_s, .length = 2, .picture = u"#0;-0"_s, .sixteenBit = true},
        {.field = u"ayocon"_s, .caption = u"Año"_s, .length = 4, .picture = u"###0;-##0"_s, .visible = false,
         .sixteenBit = true},
        {.field = u"ConTpoProg"_s, .caption = u"Programa"_s, .length = 2, .picture = u"#0;-0"_s,
         .sixteenBit = true},
    };
}

} // namespace

const qv::screens::FormDecl& WABCCONCENTRACION::Declaration()
{
    // The action strings tie the buttons to code: confirm, add, delete, modify and send meet their
    // handlers in the constructor, reload is named there as the refresh action, and all and none
    // as the tick actions.
    static const qv::screens::FormDecl decl{
        .object = Object,
        .caption = u"Concentración"_s,
        .helpTopic = u"HLP_WabcConcentracion.htm"_s,
        .width = 14775,
        .height = 8850,
        .fields = {
            {.name = kFolio, .caption = u"Folio"_s, .kind = FormFieldKind::Whole, .digits = 6,
             .picture = u"#####0;-####0"_s, .readOnly = true},
            {.name = kTotal, .caption = u"Monto Total Seleccionado:"_s, .kind = FormFieldKind::Amount, .chars = 16,
             .digits = 16, .picture = u"$ ###,###,##0.00;- ###,###,##0.00"_s, .readOnly = true, .below = true},
        },
        .buttons = {
            {.name = u"qvBtn19"_s, .text = u"Aceptar"_s, .action = u"confirm"_s},
            {.name = u"qvBtn20"_s, .text = u"Renovar"_s, .action = u"reload"_s},
            {.name = u"qvBtn21"_s, .text = u"Seleccionar Todos"_s, .action = u"all"_s},
            {.name = u"qvBtn22"_s, .text = u"Quitar Selección"_s, .action = u"none"_s},
            {.name = u"Btn_cance1"_s, .text = u"Salir"_s, .closes = true},
            {.name = u"Transferir1"_s, .text = u"Agregar"_s, .action = u"add"_s},
            {.name = u"Transferir2"_s, .text = u"Eliminar"_s, .action = u"delete"_s},
            {.name = u"Transferir3"_s, .text = u"Modificar"_s, .action = u"modify"_s},
            {.name = u"Transferir"_s, .text = u"Transferir"_s, .action = u"send"_s},
        },
        .actions = {u"confirm"_s, u"reload"_s, u"all"_s, u"none"_s, u"add"_s, u"delete"_s, u"modify"_s, u"send"_s},
    };
    return decl;
}

// The tick settings name seleccionado as the check column and have importecon of the ticked rows
// totalled in kTotal, so ticked rows of 100 and 250 give 350.
WABCCONCENTRACION::WABCCONCENTRACION()
    : DeclaredPanel(Declaration(), {.grid = u"ctrS7gs"_s,
                                    .columns = Columns(),
                                    .tick = {.column = u"seleccionado"_s,
                                             .markAll = u"all"_s,
                                             .clearAll = u"none"_s,
                                             .total = u"importecon"_s,
                                             .totalField = kTotal},
                                    .side = kSideButtons,
                                    .refreshAction = u"reload"_s})
{
    SetHooks({.refresh = [this] { Reload(); }, .confirm = [this] { ConfirmRow(); }});
    On(u"confirm"_s, [this] { ConfirmRow(); });
    On(u"add"_s, [this] { Add(); });
    On(u"modify"_s, [this] { Change(u"UPD"_s); });
    On(u"delete"_s, [this] { Change(u"DLT"_s); });
    On(u"send"_s, [this] { Send(); });
}

WABCCONCENTRACION::~WABCCONCENTRACION() = default;

void WABCCONCENTRACION::qv_Init_all()
{
    folio_ = 0;
    year_ = 0;
    DeclaredPanel::qv_Init_all();
}

void WABCCONCENTRACION::QVStart()
{
    DeclaredPanel::QVStart();
    Reload();
}

void WABCCONCENTRACION::showFolio() { Form()->SetWhole(kFolio, folio_); }

void WABCCONCENTRACION::Reload()
{
    // The store is emptied before the query, so after a failed read no rows of the earlier load
    // remain to be ticked or confirmed.
    Store().clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, u"W03942"_s, Object,
            u"SELECT enviadocon, bcoconor, ctaconor, ConTpoProg, ayocon, concepcon, obscon, importecon, fechacon, "
            "folcon, UopCve, SucCve FROM ZEP.CONCENTRACION WHERE (SucCve = ?) AND (UopCve = ?) AND (enviadocon = 0) "
            "ORDER BY folcon "_s);
        c.SetFetchSize(15);
        c.SetShort(1, SucCve).SetShort(2, UopCve);
        qint32 line = 0;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            const int programme = c.GetShort(4);
            // The SELECT list runs nearly opposite to the grid: 12 is SucCve, 11 UopCve, 10
            // folcon, down to 4 for ConTpoProg, which is used twice, as a name and as a number.
            // The literal 0 is the tick, so a reload clears the selection.
            Store().addRow(line++, {int(c.GetShort(12)), int(c.GetShort(11)), c.GetLong(10), programmeName(programme),
                                   0, PanelGridModel::DateValue(c.GetDate(9)),
                                   PanelGridModel::MoneyValue(c.GetCurrency(8)), c.GetText(7),
                                   int(c.GetShort(6)), int(c.GetShort(5)), programme});
        }
        c.SetClosable();
    });
    // Placed after Trapped and outside its lambda, so an error trapped during the read still
    // brings the normal cursor back.
    QApplication::restoreOverrideCursor();
    // folio_ is not reset by the reload itself, so after Renovar a folio confirmed earlier is
    // shown again and Change can still use it.
    showFolio();
    Shown();
}

void WABCCONCENTRACION::ConfirmRow()
{
    const QModelIndex current = Grid()->currentIndex();
    if (!current.isValid() || Model()->rowCount() == 0)
        return;
    // The bookmark leads from the position in the view to the stored row; the store is read by
    // bookmark, not by row number.
    const Bookmark bm = Model()->bookmarkAt(current.row());
    folio_ = Store().value(bm, ColFolcon).toInt();
    year_ = short(Store().value(bm, ColAyocon).toInt());
    showFolio();
}

void WABCCONCENTRACION::openConcentration(int folio, short year, const QString& mode)
{
    qv::TargetArgs args{.branch = SucCve, .unit = UopCve};
    // The order folio, year, mode follows the parameters that TCONCENTRACION declares after branch
    // and unit.
    args.values = {QString::number(folio), QString::number(year), mode};
    if (!qv::OpenScreenTarget(kScreen, args))
        qv::ShowUnavailable(kScreen);
    // Cleared whether or not the screen opened: the record may have been deleted in it, and a
    // second change must not reuse its folio.
    folio_ = 0;
    year_ = 0;
    Reload();
}

void WABCCONCENTRACION::Add()
{
    // A proposal: the screen's write takes the next free folio under its lock.
    int highest = 0;
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W03943"_s, Object,
                                    u"SELECT MAX(folcon) FROM ZEP.CONCENTRACION WHERE SucCve = ? and UopCve = ?"_s);
        c.SetShort(1, SucCve).SetShort(2, UopCve);
        // The maximum covers sent concentrations too, which the grid does not show, so the
        // proposal has to come from the table and not from the list. If the fetch fails, highest
        // stays 0 and the proposal is 1; with 41 as the highest folio it is 42.
        if (c.FetchFirst() == 0)
            highest = c.GetLong(1);
        c.SetClosable();
    });
    folio_ = highest + 1;
    year_ = short(qv::Date::Today().year());
    showFolio();
    openConcentration(folio_, year_, u"INS"_s);
}

void WABCCONCENTRACION::Change(const QString& mode)
{
    // The folio and year of the row confirmed, whatever row is current now.
    if (folio_ == 0) {
        // Add proposes folios from 1 upwards, which leaves 0 free to mean that no row is
        // confirmed.
        qv::ShowMessage(u"Debe seleccionar un Registro!"_s, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        Reload();
        return;
    }
    openConcentration(folio_, year_, mode);
}

void WABCCONCENTRACION::Send()
{
    QList<PENVIA2_MOD::Key> keys;
    const qv::screens::GridStore& store = Store();
    for (int r = 0; r < Model()->rowCount(); ++r)
        if (Model()->ticked(r, ColSeleccionado)) {
            const Bookmark bm = Model()->bookmarkAt(r);
            keys << PENVIA2_MOD::Key{.SucCve = short(store.value(bm, ColSucCve).toInt()),
                                     .UopCve = short(store.value(bm, ColUopCve).toInt()),
                                     .folcon = store.value(bm, ColFolcon).toInt(),
                                     .ayocon = short(store.value(bm, ColAyocon).toInt())};
        }
    if (!keys.isEmpty()) {
        // One call takes the whole list of keys and one status answers for it. 0 is success; 103
        // gets the message about a record held by someone else, and other values the cause from
        // RefusalCause.
        const int st = PENVIA2_MOD::Execute(keys);
        if (st != 0) {
            // Nothing was sent: the rows stay listed with their ticks, for the
            // clerk to send again.
            qv::ShowMessage(st == 103 ? qv::data::HeldMessage(u"Registroreservado por otro"_s,
                                                              u"no se envió ninguna concentración"_s)
                                      : u"No se envió ninguna concentración: %1."_s.arg(qv::data::RefusalCause(st)),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            // Leaves without Reload, which would write 0 into the tick column and lose the
            // selection; folio_ and year_ keep their values too.
            return;
        }
    }
    // A confirmed row may have been sent: a change needs a new confirm.
    folio_ = 0;
    year_ = 0;
    Reload();
}

} // namespace treasury

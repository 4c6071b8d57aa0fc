/*
 * Looks up contra-recibos by branch, unit and number and cancels the one chosen in the grid. A
 * change in the form sets pending_; Reload clears it and fills the grid from ZEP.CONTRAR1. Cancel
 * takes the key from the grid row, not from the form, passes it to
 * PELIMINACONTRARECIBOS_MOD::Execute, shows the texts that come back and reloads. The button's
 * action reloads first while pending_ is set, so that the row cancelled belongs to the number now
 * typed.
 */
#include "single_window/cr_reports/WCANCELACR1.h"

#include "single_window/cr_reports/PELIMINACONTRARECIBOS_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"

#include <QApplication>
#include <QTableView>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace single_window {

namespace {

const QString kObject = u"WCANCELACR1"_s;
const QString kBranch = u"dynQVVSuccve"_s;
const QString kUnit = u"cmbQVVUopcve"_s;
const QString kNumber = u"edtQVVFactcr"_s;
const QString kNoUnit = u"---  Selecciona  ----"_s;

// The order is shared by three places: the SELECT and AddRow in Reload, and the Column enum
// through which Cancel reads the row. A column moved here must move in all of them.
QList<PanelColumn> columns()
{
    using K = PanelCellKind;
    return {
        {.field = u"SucCve"_s, .caption = u"Sucursal"_s, .kind = K::Number, .length = 2, .picture = u"#0;-0"_s,
         .sixteenBit = true},
        {.field = u"UopCve"_s, .caption = u"Unidad"_s, .kind = K::Number, .length = 2, .picture = u"#0;-0"_s,
         .sixteenBit = true},
        {.field = u"Crprovrfc"_s, .caption = u"R.F.C."_s, .kind = K::Text, .length = 13},
        {.field = u"CrNumCore"_s, .caption = u"Contra recibo"_s, .kind = K::Number, .length = 6,
         .picture = u"#####0;-####0"_s},
        {.field = u"CrFecha"_s, .caption = u"Fecha contra recibo"_s, .kind = K::Date, .length = 10,
         .picture = u"dd/mm/yyyy"_s},
        {.field = u"CrImpNetoFact"_s, .caption = u"Importe Neto"_s, .kind = K::Money, .length = 14,
         .picture = u"###,###,##0.00;-##,###,##0.00"_s},
    };
}

} // namespace

const FormDecl& WCANCELACR1::Declaration()
{
    // Built on the first call and shared afterwards. The unit list's statement is bound to the
    // branch held when the list is filled, so a new branch needs a new fill, which the
    // constructor's change hook does. The fixed entry with key 0 is the unit not yet chosen, which
    // Cancel turns down.
    static const FormDecl decl{
        .object = kObject,
        .caption = u"Cancelacion de Contra Recibos"_s,
        .helpTopic = u"HLP_WCancelaCR1.htm"_s,
        .left = 45,
        .top = 375,
        .width = 11955,
        .height = 6735,
        .fields = {
            {.name = kBranch, .caption = u"Sucursal :"_s, .kind = FormFieldKind::List,
             .source = {.table = u"ZEP.BCSUCURSALES"_s, .key = u"SucCve"_s, .caption = u"SucDesc"_s,
                        .cursor = u"DC82Succve"_s}},
            {.name = kUnit, .caption = u"Unidad :"_s, .kind = FormFieldKind::List,
             .entries = {{.key = 0, .caption = kNoUnit}},
             .source = {.cursor = u"W00823"_s,
                        .sql = u"SELECT UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve < 6 "
                               "ORDER BY SucCve, UopCve"_s,
                        .bind = [](Cursor& c, const DeclaredForm& f) { c.SetShort(1, short(f.KeyNumber(kBranch))); },
                        .fixedUntilFilled = true},
             .initial = 0, .newRow = false},
            CalculatorNumber(kNumber, u"Numero de Contra Recibo :"_s, 6),
        },
        .buttons = {
            {.name = u"Btn_enter"_s, .text = u"Cancelar CR"_s, .action = u"cancel"_s},
            {.name = u"qvBtn16"_s, .text = u"Renovar"_s, .action = u"refresh"_s, .checksFirst = false},
            {.name = u"Btn_cancel"_s, .text = u"Cerrar"_s, .closes = true},
        },
        .actions = {u"cancel"_s, u"refresh"_s},
    };
    return decl;
}

WCANCELACR1::WCANCELACR1()
    : DeclaredPanel(Declaration(), {.grid = u"ctrS5gs"_s, .columns = columns(), .refreshAction = u"refresh"_s})
{
    Form()->changed = [this](const QString& field) {
        pending_ = true;
        // Only the branch decides which units are on offer; a change of unit or number just marks
        // the grid as out of date.
        if (field == kBranch) {
            // the unit held stays chosen when the branch has it
            const QVariant unit = Form()->KeyOf(kUnit);
            Form()->FillList(kUnit);
            Form()->SetKey(kUnit, unit);
            Form()->ShowAll();
        }
    };
    SetHooks({.refresh = [this] { Reload(); }, .confirm = [this] { Cancel(); }, .stale = [this] { return pending_; }});
    On(u"cancel"_s, [this] {
        // With 9603 listed and 9604 typed, the grid goes over to 9604 before the question is
        // asked, so the user confirms what is on view.
        if (pending_)
            Reload();
        Cancel();
    });
}

WCANCELACR1::~WCANCELACR1() = default;

void WCANCELACR1::qv_Init_all()
{
    pending_ = false;
    DeclaredPanel::qv_Init_all();
}

void WCANCELACR1::QVStart()
{
    // The base start comes first because Reload reads the form's fields.
    DeclaredPanel::QVStart();
    Reload();
}

void WCANCELACR1::Reload()
{
    pending_ = false;
    Form()->TakeAll();
    // The old rows go before the query runs, so a read that fails leaves none of them behind to be
    // cancelled.
    Store().clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, u"W00822"_s, kObject,
            u"SELECT SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, CrImpNetoFact FROM ZEP.CONTRAR1 "
            "WHERE SucCve = ? AND UopCve = ? AND CrNumCore = ? ORDER BY SucCve, UopCve, Crprovrfc"_s);
        c.SetFetchSize(13);
        c.SetShort(1, short(Form()->KeyNumber(kBranch))).SetShort(2, short(Form()->KeyNumber(kUnit)));
        c.SetLong(3, Form()->WholeOf(kNumber));
        // The RFC is stored without trailing blanks, and in that form Cancel hands it on as part
        // of the key.
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            AddRow({int(c.GetShort(1)), int(c.GetShort(2)), qv::RTrim(c.GetText(3)), c.GetLong(4),
                    PanelGridModel::DateValue(c.GetDate(5)), PanelGridModel::MoneyValue(c.GetCurrency(6))});
        c.SetClosable();
    });
    QApplication::restoreOverrideCursor();
    Shown();
}

void WCANCELACR1::Cancel()
{
    Form()->TakeAll();
    const short branch = short(Form()->KeyNumber(kBranch));
    const short unit = short(Form()->KeyNumber(kUnit));
    const int number = Form()->WholeOf(kNumber);
    // The form's values serve only for this check, and one text answers for all three; a unit
    // still on its placeholder is 0 and stops here too.
    if (number <= 0 || branch <= 0 || unit <= 0) {
        qv::ShowMessage(u" Es Necesario un Numero de Contra Recibo"_s, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return;
    }
    // Only an explicit Yes goes on; No is passed along as the preset answer.
    if (qv::ShowMessage(u"Desea Cancelar Este Contra Recibo ? "_s, qv::MsgButtons::YesNo, qv::MsgIcon::Question, {}, qv::MsgAnswer::No) !=
        qv::MsgAnswer::Yes)
        return;
    // The row the user sees: the current one, else the first listed.
    int row = Grid()->currentIndex().isValid() ? Grid()->currentIndex().row() : 0;
    // An empty grid ends here: row is 0 and rowCount is 0, so 0 >= 0 holds.
    if (row < 0 || row >= Model()->rowCount())
        return;   // nothing listed: nothing to cancel
    // The store is read by bookmark, so the row's position is translated first. The supplier's RFC
    // exists only in this row; the form has no field for it.
    const Bookmark bm = Model()->bookmarkAt(row);
    const short rowBranch = short(Store().value(bm, ColSucCve).toInt());
    const short rowUnit = short(Store().value(bm, ColUopCve).toInt());
    const QString rfc = Store().value(bm, ColRfc).toString();
    const qint32 rowNumber = Store().value(bm, ColNumCore).toInt();
    // Lives outside the lambda so the texts can be read afterwards. If the call ends in an
    // exception the assignment does not happen and the defaults remain, with nothing to show.
    PELIMINACONTRARECIBOS_MOD::Outcome done;
    Trapped([&] { done = PELIMINACONTRARECIBOS_MOD::Execute(rowBranch, rowUnit, rfc, rowNumber, frAV9Usuario); });
    // Execute fills held and refused on different returns, so at most one of the two messages
    // appears. A row that merely fails the column test brings neither and just stays listed.
    if (!done.held.isEmpty())
        qv::ShowMessage(done.held, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    if (!done.refused.isEmpty())
        qv::ShowMessage(done.refused, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    // Each entry begins with its UUID and gets a message of its own: two refusals out of three
    // invoices show two messages.
    for (const QString& f : done.failures)
        qv::ShowMessage(u"El contra recibo se canceló, pero el portal no desmarcó el CFDI "_s + f, qv::MsgButtons::Ok,
                        qv::MsgIcon::Warning);
    // Runs whatever the outcome, so the grid shows what is stored now: a cancelled row disappears,
    // one left alone comes back.
    Reload();
}

} // namespace single_window

/*
 * Lists the invoiced remissions of one branch, unit and period and passes the ticked ones to
 * revenue::mov151::Unmark. The opening parameters are copied into branch_ and unit_, which the
 * header lists then change; the period is read from the form at each load. A new branch or unit
 * loads the grid at once, while a new period only sets outOfDate_, which the grid's stale hook and
 * UnmarkTicked both consult. Reload refills the unit list, opens the statement and lets the grid
 * fetch its rows by pages. UnmarkTicked collects the ticked rows from the store in row order, runs
 * the unmarking and shows its report.
 */
#include "revenue/mov151/WDESMARCA151.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace revenue {

using qv::data::Cursor;
using qv::screens::Bookmark;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

const QString Object = QStringLiteral("WDESMARCA151");
// The declaration, the key calls and fieldChanged all find a field through these constants, so a
// name is changed here and nowhere else.
const QString kBranch = QStringLiteral("dynQVVSuccve");
const QString kUnit = QStringLiteral("cmbQVVUopcve");
const QString kFrom = QStringLiteral("edtQVVFecini");
const QString kTo = QStringLiteral("edtQVVFecfin");

// The order here must match enum Column and the value list in Reload's AddRow, because rows are
// filled and read back by position. A column inserted in one place only would shift the keys
// handed to Unmark. The columns flagged sixteenBit are those read with GetShort; document order
// and folio are read with GetLong.
QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    return {
        {.field = QStringLiteral("Seleccionado"), .caption = QStringLiteral("Seleccionado"), .kind = K::Check,
         .length = 1, .editable = true},
        {.field = QStringLiteral("SucCve"), .caption = QStringLiteral("Suc."), .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("UopCve"), .caption = QStringLiteral("Unidad"), .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("AlmCve"), .caption = QStringLiteral("Almacen"), .length = 4,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("OrdenDocto"), .caption = QStringLiteral("Docto."), .length = 6,
         .picture = QStringLiteral("#####0;-####0")},
        {.field = QStringLiteral("RDocNumDoc"), .caption = QStringLiteral("Folio "), .length = 7,
         .picture = QStringLiteral("######0;-#####0")},
        {.field = QStringLiteral("RCanCve"), .caption = QStringLiteral("Canal"), .length = 3,
         .picture = QStringLiteral("##0;-#0"), .sixteenBit = true},
        {.field = QStringLiteral("RMovCve"), .caption = QStringLiteral("Movimiento"), .length = 3,
         .picture = QStringLiteral("##0;-#0"), .sixteenBit = true},
        {.field = QStringLiteral("RFechaDoc"), .caption = QStringLiteral("Fecha"), .kind = K::Date, .length = 10,
         .picture = QStringLiteral("dd/mm/yy")},
        {.field = QStringLiteral("RtotalDoc"), .caption = QStringLiteral("Total Docto."), .kind = K::Money,
         .length = 14, .picture = QStringLiteral("###,###,##0.00;-##,###,##0.00")},
    };
}

} // namespace

const qv::screens::FormDecl& WDESMARCA151::Declaration()
{
    using qv::screens::FormFieldKind;
    // Built once, on the first call, and shared by every instance of the panel, so nothing in it
    // may depend on one opening.
    static const qv::screens::FormDecl decl{
        .object = Object,
        .caption = QStringLiteral("Desmarca Movimiento 151"),
        .helpTopic = QStringLiteral("HLP_WDesmarca151.htm"),
        .dateTitle = QStringLiteral("Desmarca151"),
        .dateWarning = true,
        .width = 12495,
        .height = 7905,
        .fields = {{.name = kBranch, .caption = QStringLiteral("Sucursal :"), .kind = FormFieldKind::List,
                    .source = {.cursor = QStringLiteral("DC685Succve"),
                               .sql = QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK ORDER BY SucDesc")}},
                   {.name = kUnit, .caption = QStringLiteral("Unidad Operativa :"), .kind = FormFieldKind::List,
                    .source = {.read = [](const qv::screens::DeclaredForm& f) {
                        // The shared declaration cannot capture a panel, so the reader reaches the
                        // one it serves through the form's parent. A form with another parent gets
                        // an empty list.
                        const auto* panel = qobject_cast<const WDESMARCA151*>(f.parent());
                        return panel ? panel->unitEntries() : QList<qv::screens::FormEntry>();
                    }}},
                   // An impossible date is told and stays in its box to be corrected.
                   {.name = kFrom, .caption = QStringLiteral("Periodo del :"), .kind = FormFieldKind::Date,
                    .emptyInvalidDate = false},
                   {.name = kTo, .caption = QStringLiteral("al :"), .kind = FormFieldKind::Date,
                    .emptyInvalidDate = false}},
        .ranges = {{.from = kFrom, .to = kTo}},
        // The buttons work with the period as last left.
        .buttons = {{.name = QStringLiteral("Btn_enter"), .text = QStringLiteral("DesMarcar"),
                     .action = QStringLiteral("unmark"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Cerrar"), .closes = true},
                    {.name = QStringLiteral("Btn_refresh"), .text = QStringLiteral("Renovar"),
                     .action = QStringLiteral("reload"), .checksFirst = false}},
        .actions = {QStringLiteral("unmark"), QStringLiteral("reload")},
    };
    return decl;
}

WDESMARCA151::WDESMARCA151()
    : DeclaredPanel(Declaration(), {.grid = QStringLiteral("ctrS9gs"), .columns = Columns(),
                                    .tick = {.column = QStringLiteral("Seleccionado")},
                                    .refreshAction = QStringLiteral("reload"), .typing = true,
                                    // Only "Cerrar" closes the panel.
                                    .escapeCloses = false, .rules = {.holdsFields = false}})
{
    // Both header lists and both dates report here; fieldChanged decides which of them loads at
    // once. The reload action needs no On() call, since the options above name it as the refresh
    // action, whereas "unmark" is bound by hand below.
    Form()->changed = [this](const QString& field) { fieldChanged(field); };
    // A changed period lists again when the grid gets the focus.
    SetHooks({.refresh = [this] { Reload(); }, .confirm = [this] { UnmarkTicked(); },
              .stale = [this] { return outOfDate_; }});
    On(QStringLiteral("unmark"), [this] { UnmarkTicked(); });
}

WDESMARCA151::~WDESMARCA151() = default;

QLineEdit* WDESMARCA151::Field(const QString& name) const { return qobject_cast<QLineEdit*>(Form()->Widget(name)); }

void WDESMARCA151::qv_Init_all()
{
    branch_ = unit_ = 0;
    // While this is false, unitEntries gives the opening list with its prompt entry; the first
    // Reload sets it for the rest of the opening.
    reloaded_ = false;
    outOfDate_ = false;
    lastRun_.clear();
    DeclaredPanel::qv_Init_all();
}

void WDESMARCA151::QVStart()
{
    // The user's choices change these copies only. With the panel opened for branch 1 and branch
    // 44 then picked, branch_ becomes 44 while frAV7UopSuc stays 1, so the test that enables the
    // branch list still speaks of the opening branch.
    branch_ = frAV7UopSuc;
    unit_ = frAV8Uop;
    DeclaredPanel::QVStart();
    Form()->SetKey(kBranch, int(branch_));
    Form()->SetKey(kUnit, int(unit_));
    // Only the central branch may look at another branch.
    Form()->SetEnabled(kBranch, frAV7UopSuc == 1);
}

void WDESMARCA151::QVRelease()
{
    // A list left half read gives its statement back.
    StopReading();
}

// Called through the declaration whenever the unit list is filled. It is const and only reads
// reloaded_, so Reload has to set that flag before it asks for the refill.
QList<qv::screens::FormEntry> WDESMARCA151::unitEntries() const
{
    QList<qv::screens::FormEntry> out;
    qvcsgral_MOD::ConnectOnce();
    if (!reloaded_) {
        out << qv::screens::FormEntry{.key = 0, .caption = QStringLiteral("= = Selección una opción = =")};
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06854"), Object,
                                    QStringLiteral("SELECT UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? "
                                                   "ORDER BY SucCve, UopCve"));
        u.SetShort(1, frAV7UopSuc);
        // A status other than 0 ends the loop. Units numbered 0 or less are left out, which keeps
        // key 0 for the prompt entry alone.
        for (int st = u.FetchFirst(); st == 0; st = u.FetchNext())
            if (u.GetShort(1) > 0)
                out << qv::screens::FormEntry{.key = int(u.GetShort(1)), .caption = qv::RTrim(u.GetText(2))};
        u.SetClosable();
        return out;
    }
    // After a reload: units 1 to 5 of the branch.
    Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06855"), Object,
                                QStringLiteral("SELECT SucCve, UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE "
                                               "SucCve = ? ORDER BY SucCve, UopCve"));
    u.SetFetchSize(19);
    u.SetShort(1, branch_);
    // This list has no prompt entry. A branch with units 1, 3 and 7 gives entries 1 and 3.
    for (int st = u.FetchFirst(); st == 0; st = u.FetchNext())
        if (u.GetShort(2) >= 1 && u.GetShort(2) <= 5)
            out << qv::screens::FormEntry{.key = int(u.GetShort(2)), .caption = qv::RTrim(u.GetText(3))};
    u.SetClosable();
    return out;
}

void WDESMARCA151::fieldChanged(const QString& field)
{
    if (field == kBranch) {
        // unit_ is kept when the branch changes, so the reload asks for the same unit number in
        // the new branch.
        branch_ = short(Form()->KeyNumber(kBranch));
        Guard([this] { Reload(); });
    } else if (field == kUnit) {
        unit_ = short(Form()->KeyNumber(kUnit));
        Guard([this] { Reload(); });
    } else {
        // A changed period lists again when the grid gets the focus.
        outOfDate_ = true;
    }
}

void WDESMARCA151::Reload()
{
    outOfDate_ = false;
    // The former statement may be only half read. It is given up before the store is emptied, so
    // that none of its rows can land in the new list.
    StopReading();
    Store().clear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // Must come before FillList, which calls unitEntries and would otherwise get the opening
        // list again. The key is set after the fill so that the refilled list shows unit_.
        reloaded_ = true;
        Form()->FillList(kUnit);
        Form()->SetKey(kUnit, int(unit_));

        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnKELD2015, QStringLiteral("W06852"), Object,
                                    QStringLiteral("SELECT /*+ FIRST_ROWS(19) */ DocPagar, DocFec, MovCve, CanCve, "
                                                   "DocNumDoc, DocOrd, AlmCve, UniCve, RegCve FROM "
                                                   "KELD2015.REMISION_FACTZEP WHERE RegCve = ? AND UniCve = ? AND "
                                                   "DocFec >= ? AND DocFec <= ? AND DocAsignado = 1 "
                                                   "ORDER BY RegCve, UniCve, AlmCve, DocOrd"));
        // Both ends of the period are included: from the 1st to the 31st lists documents dated on
        // either day. The period comes from the form here, so this is the point where a changed
        // date takes effect.
        c.SetShort(1, branch_).SetShort(2, unit_).SetDate(3, Form()->DateOf(kFrom)).SetDate(4, Form()->DateOf(kTo));
        // A page at a time, as the grid scrolls to it.
        ReadRows(c, [this](Cursor& row) {
            // The statement names its columns in nearly the reverse of the grid's order, hence the
            // falling numbers: result column 9, RegCve, fills ColSucCve, and column 1, DocPagar,
            // fills ColRtotalDoc. The leading 0 is the empty tick.
            AddRow({0, int(row.GetShort(9)), int(row.GetShort(8)), int(row.GetShort(7)), row.GetLong(6),
                    row.GetLong(5), int(row.GetShort(4)), int(row.GetShort(3)),
                    PanelGridModel::DateValue(row.GetDate(2)), PanelGridModel::MoneyValue(row.GetCurrency(1))});
        }, PageSize + 1);   // the first page: a page and the row after it
    });
    Shown();
    if (Model()->rowCount() > 0)
        Grid()->setCurrentIndex(Model()->index(0, ColSeleccionado));
}

void WDESMARCA151::UnmarkTicked()
{
    // The rows on screen still belong to the former period. This press therefore only lists again,
    // and the user ticks and confirms anew.
    if (outOfDate_) {
        Reload();
        return;   // fresh rows carry no tick
    }
    QList<revenue::mov151::Remission> ticked;
    // Only rows read can be ticked.
    const qv::screens::GridStore& store = Store();
    // Row order matters, because the run stops at the first failed call: the rows above it are the
    // ones already sent.
    for (int i = 0; i < store.rowCount(); ++i) {
        const Bookmark bm = store.bookmarkAt(i);
        if (store.value(bm, ColSeleccionado).toInt() == 1)
            ticked << revenue::mov151::Remission{short(store.value(bm, ColSucCve).toInt()),
                                                 short(store.value(bm, ColUopCve).toInt()),
                                                 short(store.value(bm, ColAlmCve).toInt()),
                                                 store.value(bm, ColOrdenDocto).toInt(),
                                                 short(store.value(bm, ColRCanCve).toInt())};
    }
    // Without a tick there is neither a call nor a message.
    if (ticked.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lastRun_ = revenue::mov151::Unmark(ticked);
    QApplication::restoreOverrideCursor();
    // With three ticked and the second call failing, the report shows one sent, one failed and one
    // not sent, under the warning icon.
    qv::ShowMessage(revenue::mov151::UnmarkReport(lastRun_), qv::MsgButtons::Ok,
                    revenue::mov151::AllUnmarked(lastRun_) ? qv::MsgIcon::Information : qv::MsgIcon::Warning);
}

} // namespace revenue

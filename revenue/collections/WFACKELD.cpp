/*
 * Lists the invoices of one year from the KELD system, narrowed by branch and unit when these are
 * not 0, and hands the ticked ones over to collection control. The boxes are copied into three
 * members, and a difference raises a mark that asks for a new list; the list is read when Refresh
 * finds that mark. Rows arrive in pages from a statement that stays open between them, so it has
 * to be stopped before the store is cleared or the panel goes away. Send works on the rows already
 * in the store and does not query KELD itself.
 */
#include "revenue/collections/WFACKELD.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/collections/PLLENAFACTURAKELD_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/ScreenTrap.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QStringList>
#include <QTableView>
#include <optional>

namespace revenue {

using qv::data::Cursor;
using qv::screens::Never;

namespace {

const QString kObject = QStringLiteral("WFACKELD");
// These names are the keys by which the declaration, the reading and showing of the boxes and the
// name lookups find the same field.
const QString kYear = QStringLiteral("edtQVVAnio");
const QString kBranch = QStringLiteral("edtQVVSuccve");
const QString kBranchName = QStringLiteral("edtQVVSucdesc");
const QString kUnit = QStringLiteral("edtQVVUopcve");
const QString kUnitName = QStringLiteral("edtQVVUoprazon");

// The order matters: AddRow in loadGrid fills a row by position, so a column added or moved here
// needs the same change there. Send looks cells up by field name and does not depend on the order.
QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    // Captions go through UTF-8 because some carry accents; field names are plain ASCII.
    const auto num = [](const char* f, const char* cap, int len, const char* pic) {
        return PanelColumn{.field = QString::fromLatin1(f), .caption = QString::fromUtf8(cap), .kind = K::Number,
                           .length = len, .picture = QString::fromLatin1(pic)};
    };
    const auto text = [](const char* f, const char* cap, int len) {
        return PanelColumn{.field = QString::fromLatin1(f), .caption = QString::fromUtf8(cap), .kind = K::Text,
                           .length = len};
    };
    const auto money = [](const char* f, const char* cap) {
        return PanelColumn{.field = QString::fromLatin1(f), .caption = QString::fromUtf8(cap), .kind = K::Money,
                           .length = 12, .picture = QStringLiteral("########0.00;-#######0.00")};
    };
    return {
        num("vsucursal", "Sucursal", 2, "#0;-0"),
        num("vunidad", "U. Operativa", 2, "#0;-0"),
        num("valmacenzep", "Almacén", 4, "###0;-##0"),
        num("valmacenkeld", "Almacén", 2, "#0;-0"),
        PanelColumn{.field = QStringLiteral("seleccionado"), .caption = QStringLiteral("Seleccionado"),
                    .kind = K::Check, .length = 1, .editable = true},
        text("vserie", "Serie", 7),
        num("vfolio", "Folio", 7, "######0;-#####0"),
        PanelColumn{.field = QStringLiteral("vfecha"), .caption = QStringLiteral("Fecha"), .kind = K::Date,
                    .length = 8, .picture = QStringLiteral("dd/mm/yy")},
        text("vrfc", "RFC", 13),
        text("vrazonsocial", "Razón Social", 65),
        num("vcanal", "Canal", 3, "##0;-#0"),
        num("vcliente", "Cliente", 3, "##0;-#0"),
        money("vtotaiva", "IVA"),
        money("vtotalfactura", "Total de Factura"),
    };
}

} // namespace

const qv::screens::FormDecl& WFACKELD::Fields()
{
    using qv::screens::FormFieldKind;
    using qv::screens::TooLong;
    // Built once, on the first call, and shared by later openings of the panel. Year, branch and
    // unit are limited to 4, 2 and 2 digits, which readFields relies on when it narrows them to
    // short.
    static const qv::screens::FormDecl decl{
        .object = kObject,
        .caption = QStringLiteral("Conexión con KELD (Facturación)"),
        .helpTopic = QStringLiteral("HLP_Wfackeld.htm"),
        .left = 45,
        .top = 375,
        .width = 14850,
        .height = 7800,
        .fields = {{.name = kYear, .caption = QStringLiteral("Año"), .kind = FormFieldKind::Whole, .digits = 4,
                    .tooLong = TooLong::ClampWithBeep},
                   {.name = kBranch, .caption = QStringLiteral("Sucursal:"), .kind = FormFieldKind::Whole, .digits = 2,
                    .tooLong = TooLong::ClampWithBeep},
                   {.name = kBranchName, .kind = FormFieldKind::Display, .length = 60, .enabledWhen = Never,
                    .newRow = false},
                   {.name = kUnit, .caption = QStringLiteral("U. Operativa:"), .kind = FormFieldKind::Whole,
                    .digits = 2, .tooLong = TooLong::ClampWithBeep},
                   {.name = kUnitName, .kind = FormFieldKind::Display, .length = 50, .enabledWhen = Never,
                    .newRow = false}},
        .buttons = {{.name = QStringLiteral("Btn_enter2"), .text = QStringLiteral("Enviar"),
                     .action = QStringLiteral("send"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_cance1"), .text = QStringLiteral("Salir"), .closes = true}},
        .actions = {QStringLiteral("send")},
    };
    return decl;
}

WFACKELD::WFACKELD()
    : DeclaredPanel(Fields(), {.grid = QStringLiteral("ctrS3gs"), .columns = Columns(),
                               .tick = {.column = QStringLiteral("seleccionado")},
                               .selectsCells = true,
                               // The steps trap their own failures, and every field left is taken.
                               .rules = {.holdsFields = false, .traps = false}})
{
    setMenuMode(MenuMode::OwnButtons);
    // The order counts: the boxes are copied into the members first, because showName looks up the
    // branch and unit from the members and not from the boxes.
    Form()->left = [this](const QString& field) {
        readFields();
        showFields();
        showName(field);
    };
    // A filter changed lists again when the grid takes the focus; F5 and the
    // refresh command list in any case, the confirm command when a filter changed.
    SetHooks({.refresh = [this] { Reload(); }, .confirm = [this] { Refresh(); }, .stale = [this] {
                  // Before the panel is open there is nothing to compare. Afterwards the boxes are
                  // read first, so a number typed in a box that still has the focus counts as a
                  // change too.
                  if (!isOpen())
                      return false;
                  readFields();
                  return reloadPending_;
              }});
    On(QStringLiteral("send"), [this] { Send(); });
}

WFACKELD::~WFACKELD() = default;

void WFACKELD::qv_Init_all()
{
    // Branch 0 and unit 0 mean no condition on that column, and year 0 lists nothing. The mark is
    // lowered, so opening the panel does not by itself call for a list.
    AV1Anio = AV2Succve = AV3Uopcve = 0;
    reloadPending_ = false;
    DeclaredPanel::qv_Init_all();
}

void WFACKELD::QVStart()
{
    DeclaredPanel::QVStart();
    showFields();
}

void WFACKELD::QVRelease()
{
    // A list left half read gives its statement back.
    StopReading();
    // The store is emptied only after the reading has stopped, so no further page can add rows to
    // it.
    Store().clear();
    Shown();
}

void WFACKELD::readFields()
{
    // what the boxes show, also in the one not left yet
    Form()->TakeAll();
    // At most 9999 for the year and 99 for the others, so the conversion to short loses nothing.
    const short year = short(Form()->WholeOf(kYear));
    const short branch = short(Form()->WholeOf(kBranch));
    const short unit = short(Form()->WholeOf(kUnit));
    // The mark is only raised here, never lowered. Leaving the year box already copies the new
    // year, so the next reading finds no difference, and the mark is what still tells the grid to
    // list again.
    if (year != AV1Anio || branch != AV2Succve || unit != AV3Uopcve)
        reloadPending_ = true;
    AV1Anio = year;
    AV2Succve = branch;
    AV3Uopcve = unit;
}

void WFACKELD::showFields()
{
    Form()->SetWhole(kYear, AV1Anio);
    Form()->SetWhole(kBranch, AV2Succve);
    Form()->SetWhole(kUnit, AV3Uopcve);
}

// The name of the branch or unit just left, when there is one.
void WFACKELD::showName(const QString& field)
{
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        if (field == kBranch) {
            if (const auto n = qv::lookups::ReadBranchName(AV2Succve, qv::lookups::NameSource::View,
                                                           {QStringLiteral("W04023"), kObject}))
                Form()->SetText(kBranchName, n->toUpper());
        } else if (field == kUnit) {
            // A unit is looked up within its branch, so both numbers go to the lookup.
            if (const auto n = qv::lookups::ReadUnitName(AV2Succve, AV3Uopcve, qv::lookups::NameSource::Catalog,
                                                         {QStringLiteral("W04024"), kObject}))
                Form()->SetText(kUnitName, n->toUpper());
        }
    });
}

// Replaces the list with the rows of the current filters. It reads the members and not the boxes,
// so readFields has to run before it, as Refresh does.
void WFACKELD::loadGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The earlier list may be only partly read; its reading ends before the store is emptied, or
    // its next page would land among the new rows.
    StopReading();
    Store().clear();
    // The returns inside leave only this inner function, so Shown and the restoring of the mouse
    // cursor below still run when nothing is listed.
    qv::screens::Trapped([&] {
        // A year no date can have lists nothing.
        const std::optional<qv::YearBounds> year = qv::BoundsOfYear(AV1Anio);
        if (!year)
            return;
        qvcsgral_MOD::ConnectOnce();
        // One statement per use of the filters: every value bound.
        const bool anyBranch = AV2Succve == 0, anyUnit = AV3Uopcve == 0;
        // The SQL text has four forms and each gets its own statement name. With branch 3 and unit
        // 0 the name is W04022ba: b for a branch condition, a for any unit.
        const QString name = QStringLiteral("W04022") + (anyBranch ? u'a' : u'b') + (anyUnit ? u'a' : u'b');
        QString sql = QStringLiteral(
            "SELECT /*+ FIRST_ROWS(13) */ totalfactura, totaliva, cliente, canal, razonsocial, rfc, fecha, folio, "
            "serie, almacenkeld, almacenzep, unidad, sucursal FROM KELD2009.ZEPFACTURAS_VIEW "
            "WHERE fecha >= ? AND fecha <= ? ");
        if (!anyBranch)
            sql += QStringLiteral("AND sucursal = ? ");
        if (!anyUnit)
            sql += QStringLiteral("AND unidad >= ? ");
        // The rows come sorted by branch, unit and KELD warehouse, and the grid keeps that order
        // because they are added as they are fetched.
        sql += QStringLiteral("ORDER BY sucursal, unidad, almacenkeld");
        const short conn = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Connkeld);
        Cursor& c = Cursor::Declare(conn, name, kObject, sql);
        c.SetFetchSize(13);
        // Values follow the conditions that were added to the text: the two ends of the year are
        // bound in every case, then branch and unit only when present. With branch 3 and unit 0
        // that makes three values.
        int p = 0;
        c.SetDateTime(++p, year->first);
        c.SetDateTime(++p, year->last);
        if (!anyBranch)
            c.SetShort(++p, AV2Succve);
        if (!anyUnit)
            c.SetShort(++p, AV3Uopcve);
        // The statement is released by hand on this path, because the reader below, which releases
        // it at the end of the list, is not set up.
        if (AV1Anio <= 0) {
            c.SetClosable();
            return;
        }
        // A page at a time, the rest as the grid scrolls to it; the statement
        // is released at the list's end, at a reload (which may run another
        // of the four) and when the panel closes before the end.
        ReadPaged(c, [this, &c, first = true]() mutable {
            // The flag belongs to the reader itself, since later pages are fetched after loadGrid
            // has returned: the first call starts the statement and later calls go on from there.
            const int st = first ? c.FetchFirst() : c.FetchNext();
            first = false;
            // A status other than 0, whether the end of the rows or a failure, ends the list, and
            // so does a panel that is closing. Returning false tells the pager that there is no
            // more.
            if (st != 0 || closeRequested()) {
                c.SetClosable();
                return false;
            }
            // The select list runs in the opposite direction to the grid, hence the column numbers
            // falling from 13 to 1. The 0 in the fifth place is the tick, which has no column in
            // the query: rows arrive unmarked.
            AddRow({int(c.GetShort(13)), int(c.GetShort(12)), int(c.GetShort(11)), int(c.GetShort(10)), 0,
                    c.GetText(9), c.GetLong(8), PanelGridModel::DateValue(c.GetDate(7)), c.GetText(6), c.GetText(5),
                    int(c.GetShort(4)), int(c.GetShort(3)), PanelGridModel::MoneyValue(c.GetCurrency(2)),
                    PanelGridModel::MoneyValue(c.GetCurrency(1))});
            return true;
        });
    });
    Shown();
    // An empty list has no cell to select; otherwise the cursor starts on the tick of the first
    // row, ready for marking.
    if (Model()->rowCount() > 0)
        Grid()->setCurrentIndex(Model()->index(0, ColSeleccionado));
    QApplication::restoreOverrideCursor();
}

void WFACKELD::Refresh()
{
    readFields();
    if (reloadPending_) {
        // The mark is lowered before the listing, so a change of filter noticed while it runs
        // raises it again and is not lost.
        reloadPending_ = false;
        loadGrid();
        showFields();
    }
}

void WFACKELD::Reload()
{
    readFields();
    // Raised by hand after the boxes are read, so that Refresh lists even when the filters are the
    // same as before.
    reloadPending_ = true;
    Refresh();
}

// Hands over the ticked rows one by one and then tells the result in a single message. An invoice
// that is refused does not stop those after it, which is why the causes are collected instead of
// shown at once.
void WFACKELD::Send()
{
    // Only the rows read so far can be ticked, so only they are walked.
    const auto v = [&](qv::screens::Bookmark bm, const char* f) { return Store().value(bm, QString::fromLatin1(f)); };
    int left = 0;         // marked invoices under collection control already
    QStringList refused;  // "<series><folio>: <cause>", those the database did not take
    // A request to close ends the walk before the next row; the message then covers the rows
    // handled up to that point.
    for (int i = 0; i < Store().rowCount() && !closeRequested(); ++i) {
        const qv::screens::Bookmark bm = Store().bookmarkAt(i);
        if (v(bm, "seleccionado").toInt() != 1)
            continue;
        // Two grid columns carry the same warehouse caption, and the one sent is the ZEP number,
        // not the KELD one. The date cell is text that begins with the ISO date, so its first ten
        // characters, such as 2009-03-15, are enough and a time after them is ignored.
        PLLENAFACTURAKELD_MOD::Invoice in{
            .branch = short(v(bm, "vsucursal").toInt()), .unit = short(v(bm, "vunidad").toInt()),
            .warehouse = short(v(bm, "valmacenzep").toInt()), .rfc = v(bm, "vrfc").toString(),
            .channel = short(v(bm, "vcanal").toInt()), .client = short(v(bm, "vcliente").toInt()),
            .name = v(bm, "vrazonsocial").toString(),
            .date = qv::Date::fromQDate(QDate::fromString(v(bm, "vfecha").toString().left(10), Qt::ISODate)),
            .folio = v(bm, "vfolio").toInt(), .series = v(bm, "vserie").toString(),
            .vat = PanelGridModel::Money(v(bm, "vtotaiva")), .total = PanelGridModel::Money(v(bm, "vtotalfactura"))};
        // Both are declared inside the loop, so a cause left by one invoice cannot be taken for
        // that of the next.
        bool taken = false;
        QString cause;
        qv::screens::Trapped([&] { taken = PLLENAFACTURAKELD_MOD::Execute(in, &cause); });
        // The cause tells the two refusals apart: without one the invoice counts as already under
        // control, with one it goes into the list shown at the end.
        if (!taken && cause.isEmpty())
            ++left;
        else if (!taken)
            refused << QStringLiteral("%1%2: %3").arg(qv::RTrim(in.series)).arg(in.folio).arg(cause);
    }
    // the end says what was not taken: never "done" for an invoice not committed
    QString told = QStringLiteral("Ya termine");
    // Each part is added only when it applies. With two invoices already controlled and one
    // refused, the message has three lines: the closing phrase, the count of 2, and the refused
    // invoice with its cause.
    if (left != 0)
        told += QStringLiteral("\n%1 de las facturas marcadas ya estaban en el control de cobranza.").arg(left);
    for (const QString& r : refused)
        told += QStringLiteral("\nNo se agregó al control de cobranza la factura %1.").arg(r);
    // Only a refused invoice turns the message into a warning; invoices that were already under
    // control leave it as information.
    qv::ShowMessage(told, qv::MsgButtons::Ok, refused.isEmpty() ? qv::MsgIcon::Information : qv::MsgIcon::Warning);
    showFields();
}

bool WFACKELD::QVKeyDown(QKeyEvent* e)
{
    // While the panel is busy the key is not acted on, so Enter cannot start another listing in
    // the middle of one.
    if (Busy())
        return false;
    // Enter counts as handled even when no filter changed and nothing is listed again, so it does
    // not reach the base panel.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Refresh();
        return true;
    }
    // Only "Salir" and the close box close the panel.
    if (e->key() == Qt::Key_Escape)
        return false;
    // Escape has been turned away above, so the base panel, which gets the remaining keys, does
    // not see it.
    return DeclaredPanel::QVKeyDown(e);
}

} // namespace revenue

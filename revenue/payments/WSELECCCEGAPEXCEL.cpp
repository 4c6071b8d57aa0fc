/*
 * Lists the vouchers of a period in a grid with tick boxes and hands the ticked ones to the report
 * that writes the spreadsheet. Reload queries the period and turns each database row into a grid
 * row; Export walks the stored rows, copies the keys of the ticked ones into a ZavodExcel
 * selection and passes it on. Cells are addressed by position, so Columns(), the Column enum and
 * the values given to AddRow must keep one order. The form's dates feed both the query and the
 * report.
 */
#include "revenue/payments/WSELECCCEGAPEXCEL.h"

#include "revenue/payments/RCONSULTACEGAPEXCEL_MOD.h"
#include "revenue/payments/ZavodExcel.h"
#include "runtime/report/ReportFrame.h"
#include "runtime/report/ReportPanel.h"

#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/ShellAccess.h"

#include <QApplication>
#include <QDir>
#include <QTableView>

namespace revenue::payments {

using qv::data::Cursor;
using qv::screens::Bookmark;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

const QString Object = QStringLiteral("WSELECCCEGAPEXCEL");
const QString kFrom = QStringLiteral("edtQVVFecini");
const QString kTo = QStringLiteral("edtQVVFecfin");

// The sixteenBit columns are those Reload reads with GetShort; the folio and the beneficiary
// number are read with GetLong and stay wider. The field "Seleccionado" is named again in the
// constructor as the tick column, so the two strings must match.
QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    return {
        {.field = QStringLiteral("Seleccionado"), .caption = QStringLiteral("Selec."), .kind = K::Check, .length = 1,
         .editable = true},
        {.field = QStringLiteral("CgTpoDoc"), .caption = QStringLiteral("Tipo Zavod"), .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("SucCve"), .caption = QStringLiteral("Suc."), .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("UniCve"), .caption = QStringLiteral("Uni. Ope."), .length = 2,
         .picture = QStringLiteral("0"), .sixteenBit = true},
        {.field = QStringLiteral("CgFolio"), .caption = QStringLiteral("Prefolio del Zavod"), .length = 6,
         .picture = QStringLiteral("#####0;-####0")},
        {.field = QStringLiteral("Cgayo"), .caption = QStringLiteral("Año"), .length = 4,
         .picture = QStringLiteral("###0;-##0"), .sixteenBit = true},
        {.field = QStringLiteral("CGFCHELAB"), .caption = QStringLiteral("Fecha Elab."), .kind = K::Text,
         .length = 19},
        {.field = QStringLiteral("CGNUMBEN"), .caption = QStringLiteral("Num."), .length = 6,
         .picture = QStringLiteral("#####0;-####0")},
        {.field = QStringLiteral("CGNOMBEN"), .caption = QStringLiteral("Beneficiario"), .kind = K::Text,
         .length = 80},
    };
}

} // namespace

// Neither the period nor the time is part of the name, so a later export for the same branch and
// unit goes to the same path.
QString WSELECCCEGAPEXCEL::FileName(short branch, short unit)
{
    return QStringLiteral("Zavod-Excel") + qv::report::TwoDigits(branch) + qv::report::TwoDigits(unit) +
           QStringLiteral(".XLS");
}

const qv::screens::FormDecl& WSELECCCEGAPEXCEL::Declaration()
{
    using qv::screens::FormFieldKind;
    // Built once, on the first call, and shared by reference afterwards. The action names "reload"
    // and "export" must match those the constructor uses for the refresh action and the export
    // handler.
    static const qv::screens::FormDecl decl{
        .object = Object,
        .caption = QStringLiteral("Seleccion de Zavod a Excel"),
        .helpTopic = QStringLiteral("HLP_WSeleccZavodExcel.htm"),
        .dateTitle = QStringLiteral("SeleccZavodExcel"),
        .dateWarning = true,
        .left = 45,
        .top = 375,
        .width = 16680,
        .height = 7395,
        // An impossible date stays in its box to be corrected.
        .fields = {{.name = kFrom, .caption = QStringLiteral("Periodo del :"), .kind = FormFieldKind::Date,
                    .emptyInvalidDate = false},
                   {.name = kTo, .caption = QStringLiteral("al :"), .kind = FormFieldKind::Date,
                    .emptyInvalidDate = false}},
        .ranges = {{.from = kFrom, .to = kTo}},
        // "Renovar" lists the period as last taken; "Enviar a Excel" takes the dates again first.
        .buttons = {{.name = QStringLiteral("Btn_refresh"), .text = QStringLiteral("Renovar"),
                     .action = QStringLiteral("reload"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_enter"), .text = QStringLiteral("Enviar a Excel"),
                     .action = QStringLiteral("export")},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Cerrar"), .closes = true}},
        .actions = {QStringLiteral("reload"), QStringLiteral("export")},
    };
    return decl;
}

WSELECCCEGAPEXCEL::WSELECCCEGAPEXCEL()
    : DeclaredPanel(Declaration(), {.grid = QStringLiteral("ctrS5gs"),
                                    .columns = Columns(),
                                    .tick = {.column = QStringLiteral("Seleccionado")},
                                    .refreshAction = QStringLiteral("reload"),
                                    .typing = true,
                                    .selectsCells = true,
                                    // The elaboration date is not sorted.
                                    .unsorted = {QStringLiteral("CGFCHELAB")},
                                    .endReadsAll = true})
{
    // A double click and the confirm command export as the button does, the dates taken first.
    SetHooks({.refresh = [this] { Reload(); }, .confirm = [this] {
                  // This route does not pass through the button, so the form is checked here, and
                  // a failed check means no export.
                  if (Form()->Check())
                      Export();
              }});
    On(QStringLiteral("export"), [this] { Export(); });
}

WSELECCCEGAPEXCEL::~WSELECCCEGAPEXCEL() = default;

// Clearing the name at each initialisation makes LastFile() stay empty until an export of this
// opening has succeeded.
void WSELECCCEGAPEXCEL::qv_Init_all()
{
    lastFile_.clear();
    DeclaredPanel::qv_Init_all();
}

// The base start runs first because Reload reads the period from the form.
void WSELECCCEGAPEXCEL::QVStart()
{
    DeclaredPanel::QVStart();
    Reload();
}

// Reading stops before the store is emptied, so no later page can add rows to a cleared list.
void WSELECCCEGAPEXCEL::QVRelease()
{
    // The list's statement is let go with the panel, also when not read to its end.
    StopReading();
    Form()->Release();
    Store().clear();
    Shown();
}

// Replaces the whole list: the old read is stopped and its rows dropped before the statement is
// declared again. Ticks do not survive, since every row is added with 0 in its first cell.
void WSELECCCEGAPEXCEL::Reload()
{
    // Qt stacks override cursors, so this call needs its matching restore at the end; without it
    // the wait cursor would remain.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StopReading();
    Store().clear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        const short finan = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Connfinan);
        Cursor& c = Cursor::Declare(finan, QStringLiteral("W06822"), Object,
                                    QStringLiteral("SELECT CGNOMBEN, CGNUMBEN, CGFCHELAB, CGAYO, CGFOLIO, UNICVE, "
                                                   "SUCCVE, CGTPODOC FROM ZOZIDIZER3.ZAVOD WHERE (CGTPODOC = 4 OR "
                                                   "CGTPODOC = 12) AND CGAYO > 2016 AND CGFCHELAB >= ? AND CGFCHELAB "
                                                   "<= ? ORDER BY SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC"));
        const qv::Date from = Form()->DateOf(kFrom);
        // An end date of 31/03/2024 is bound as 31/03/2024 23:59:59, because 86399 is one second
        // less than a day; a voucher elaborated that afternoon is therefore included. An empty
        // date is bound as it is, with no seconds added.
        const qv::Date to = Form()->DateOf(kTo);
        // The whole end day, to its last second.
        c.SetDateTime(1, from).SetDateTime(2, to.isEmptyDay() ? to : to.plusTimeBySign(86399));
        // The callback captures the panel and none of Reload's locals, because further pages are
        // read after Reload has returned.
        ReadRows(c, [this](Cursor& row) {
            // The numbers follow the SELECT list, which runs opposite to the grid: 8 is CGTPODOC,
            // the first cell after the tick, and 1 is CGNOMBEN, the last. The date becomes
            // day-first text, in which 02/01/2024 would sort before 15/12/2023; that column is
            // left out of sorting.
            AddRow({0, int(row.GetShort(8)), int(row.GetShort(7)), int(row.GetShort(6)), row.GetLong(5),
                    int(row.GetShort(4)),
                    qvdtfun_mod::FormatDate(qvdtfun_mod::IsoToDateTime(row.GetDate(3)),
                                            QStringLiteral("dd/mm/yyyy hh:nn")),
                    row.GetLong(2), qv::RTrim(row.GetText(1))});
        });
    });
    Shown();
    // A period without vouchers leaves no row to make current.
    if (Model()->rowCount() > 0)
        Grid()->setCurrentIndex(Model()->index(0, ColSeleccionado));
    QApplication::restoreOverrideCursor();
}

void WSELECCCEGAPEXCEL::Export()
{
    // The ticked vouchers of the whole list in the order the grid shows them.
    const auto selection = ZavodExcel::NewZavodExcelSelection();
    // The current cell is remembered before the walk over all rows and put back after it, so the
    // user keeps their place in the grid.
    const QModelIndex current = Grid()->currentIndex();
    ForEachRow([&](qv::screens::GridStore& store, Bookmark bm) {
        if (store.value(bm, ColSeleccionado).toInt() != 1)
            return;
        auto item = std::make_shared<ZavodExcel::ZavodExcelItem>();
        // The narrowing loses nothing: branch, unit, year and type were read as shorts. The folio
        // was read as a long and keeps 32 bits.
        item->Succve = int16_t(store.value(bm, ColSucCve).toInt());
        item->Unicve = int16_t(store.value(bm, ColUniCve).toInt());
        item->Cgayo = int16_t(store.value(bm, ColCgayo).toInt());
        item->Cgtpodoc = int16_t(store.value(bm, ColCgTpoDoc).toInt());
        item->Cgfolio = int32_t(store.value(bm, ColCgFolio).toInt());
        selection->Add(item);
    });
    if (current.isValid())
        Grid()->setCurrentIndex(current);
    if (selection->Count() == 0)
        return;   // nothing ticked: nothing written, nothing opened
    const QString path = QDir(qv::report::OutputFolder()).absoluteFilePath(FileName(frAV2Suc, frAV3Uni));
    // The folder is created if needed before the report writes into it; mkpath also succeeds when
    // it already exists.
    QDir().mkpath(qv::report::OutputFolder());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The dates passed are those in the boxes now, while the vouchers come from the list as last
    // loaded.
    const bool written = RCONSULTACEGAPEXCEL_MOD::Execute(path, frAV2Suc, frAV3Uni, *selection, Form()->DateOf(kFrom), Form()->DateOf(kTo));
    QApplication::restoreOverrideCursor();
    // After a failed write nothing is opened, and lastFile_ still names the previous successful
    // export, if there was one.
    if (!written)
        return;
    lastFile_ = path;
    qv::NoteWrittenFile(path);
    clsQVShell().QVOpenDoc(path, this);
}

} // namespace revenue::payments

/*
 * Lists the unsent request lines of one branch and unit and drives the work on them: choosing a
 * request, handing it to the request screen and printing the ticked lines. load() fills the grid
 * from two queries; it runs at start, on refresh and F5, and after the request screen returns.
 * choose() copies the current row's request into chosenFolio_, chosenYear_ and folioCecopre_;
 * change() needs that choice, and openRequest() clears it before reloading. print() works from the
 * ticks instead, whatever request is chosen. The constructor ties the action names of
 * Declaration() to these methods.
 */
#include "treasury/branch_requests/WABCDISPERSIONSUC.h"

#include "treasury/branch_requests/PDESMARCADIS_MOD.h"
#include "treasury/branch_requests/PMARCASELEDIS_MOD.h"
#include "treasury/branch_requests/PVALCAPDISSEM_MOD.h"
#include "treasury/programmes/Programmes.h"
#include "treasury/request_grid/RequestLineGrid.h"
#include "treasury/request_rows/PrintMarks.h"
#include "treasury/request_rows/RequestLine.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/ui/ScreenTargets.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QList>
#include <QModelIndex>
#include <QPushButton>
#include <QStringList>
#include <QTableView>

using qv::data::Cursor;
using qv::screens::Bookmark;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;
using namespace Qt::StringLiterals;

namespace treasury {

namespace {

const QString kObject = u"WABCDISPERSIONSUC"_s;
const QString kRequestScreen = u"TDISPERSIONPRUEBA"_s;
const QString kFolio = u"edtQVVFolrad2"_s;
const QString kDate = u"edtQVVFecha_solpago"_s;
const QString kTotal = u"edtQVVTotal"_s;
// These names must match the buttons in Declaration(): the constructor hands them to the base
// panel and QVStart() looks each button up by name to hide it from head office.
const QStringList kSideButtons = {u"Agrega"_s, u"Elimina"_s, u"Modif"_s, u"Impsele1"_s};

// The names stand in the order of the Column enum. load() passes its row values by position and
// choose() and print() read them back by enum index, so a column added or moved here must also be
// moved in the enum and in load().
QList<PanelColumn> Columns()
{
    QList<PanelColumn> columns = request_grid::Columns(
        {u"SucCve"_s, u"UopCve"_s, u"periodo"_s, u"foldis"_s, u"foldis2"_s, u"fecdis"_s, u"fecha_solpago"_s,
         u"ppartida"_s, u"area_registro"_s, u"seleccionado"_s, u"importetotal"_s, u"totper"_s, u"NomTpoProgram"_s,
         u"ayodis"_s});
    // Typing changes the grid's text only, in capitals.
    columns[WABCDISPERSIONSUC::ColNomTpoProgram].picture = u">"_s;
    columns[WABCDISPERSIONSUC::ColNomTpoProgram].editable = true;
    return columns;
}

QString programName(short type) { return treasury::programmes::Name(type, treasury::programmes::Form::List); }

// Both numbers count: branch 20 with unit 1 is head office, branch 20 with unit 2 is an ordinary
// unit and keeps its buttons.
bool headOffice(short branch, short unit) { return unit == 1 && (branch == 1 || branch == 20); }

void tell(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }
void warn(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Warning); }

} // namespace

// The declaration is built once, on the first call, and every caller gets the same object, so the
// reference stays valid for the registry and for each panel. An action renamed here must be
// renamed in the constructor too, where it is matched by its text.
const qv::screens::FormDecl& WABCDISPERSIONSUC::Declaration()
{
    using qv::screens::FormFieldKind;
    static const qv::screens::FormDecl decl{
        .object = kObject,
        .caption = u"Gastos Sucursales U"_s,
        .helpTopic = u"HLP_Wabcdispersionsuc.htm"_s,
        .dateTitle = u"abcdispersionsuc"_s,
        .width = 14775,
        .height = 8850,
        .fields = {{.name = kFolio, .caption = u"Folio Cecopre"_s, .kind = FormFieldKind::Whole, .digits = 6,
                    .picture = u"#####0;-####0"_s, .readOnly = true},
                   // An impossible date is told and stays in its box to be corrected.
                   {.name = kDate, .caption = u"Fecha de Solicitud de Pago"_s, .kind = FormFieldKind::Date,
                    .calendar = true, .emptyInvalidDate = false, .newRow = false},
                   {.name = kTotal, .caption = u"Monto Total Seleccionado:"_s, .kind = FormFieldKind::Amount,
                    .digits = 16, .picture = u"$ ###,###,##0.00;- ###,###,##0.00"_s, .readOnly = true,
                    .below = true}},
        .buttons = {{.name = u"Agrega"_s, .text = u"Agregar"_s, .action = u"add"_s},
                    {.name = u"Elimina"_s, .text = u"Eliminar"_s, .action = u"delete"_s},
                    {.name = u"Modif"_s, .text = u"Modificar"_s, .action = u"change"_s},
                    {.name = u"Impsele1"_s, .text = u"Imprimir"_s, .action = u"print"_s},
                    {.name = u"qvBtn24"_s, .text = u"Confirmar"_s, .action = u"choose"_s},
                    {.name = u"qvBtn25"_s, .text = u"Renovar"_s, .action = u"reload"_s},
                    {.name = u"qvBtn28"_s, .text = u"Seleccionar Todos"_s, .action = u"tickAll"_s},
                    {.name = u"qvBtn29"_s, .text = u"Quitar Selección"_s, .action = u"untickAll"_s},
                    {.name = u"Btn_cance1"_s, .text = u"Salir"_s, .closes = true}},
        .actions = {u"add"_s, u"delete"_s, u"change"_s, u"print"_s, u"choose"_s, u"reload"_s, u"tickAll"_s,
                    u"untickAll"_s},
    };
    return decl;
}

// The ticking and reload actions are named to the base panel in these options, which is why they
// have no On() handler below. Ticked rows are summed over "importetotal", the line's own amount,
// and not over "totper", which repeats the whole request's total on each of its lines.
WABCDISPERSIONSUC::WABCDISPERSIONSUC()
    : DeclaredPanel(Declaration(), {.grid = u"ctrS7gs"_s,
                                    .columns = Columns(),
                                    .tick = {.column = u"seleccionado"_s,
                                             .markAll = u"tickAll"_s,
                                             .clearAll = u"untickAll"_s,
                                             .total = u"importetotal"_s,
                                             .totalField = kTotal},
                                    .side = kSideButtons,
                                    .refreshAction = u"reload"_s,
                                    .typing = true,
                                    .sideFirst = true})
{
    setMenuMode(MenuMode::OwnButtons);
    // The confirm hook and the "choose" button share one method, so both ways of choosing leave
    // the same state.
    SetHooks({.refresh = [this] { load(); }, .confirm = [this] { choose(); }});
    On(u"add"_s, [this] { add(); });
    On(u"delete"_s, [this] { change(u"DLT"_s); });
    On(u"change"_s, [this] { change(u"UPD"_s); });
    On(u"print"_s, [this] { print(); });
    On(u"choose"_s, [this] { choose(); });
}

WABCDISPERSIONSUC::~WABCDISPERSIONSUC() = default;

// Zero in chosenFolio_ means that no request is chosen; change() relies on it to refuse.
void WABCDISPERSIONSUC::qv_Init_all()
{
    chosenFolio_ = 0;
    chosenYear_ = 0;
    folioCecopre_ = 0;
    DeclaredPanel::qv_Init_all();
}

// The base panel starts first, then the buttons are set for this branch and unit, the payment date
// is emptied and the grid gets its first load. The parameters must therefore be in place before
// the start, since both the button test and the queries use them.
void WABCDISPERSIONSUC::QVStart()
{
    DeclaredPanel::QVStart();
    const bool branch = !headOffice(frSucCve, frUopCve);
    for (const QString& name : kSideButtons)
        if (QPushButton* b = Button(name))
            b->setVisible(branch);
    Form()->SetDate(kDate, {});
    Guard([this] { load(); });
}

void WABCDISPERSIONSUC::QVRelease()
{
    // The three names are those declared in load() and add(). A cursor whose method never ran is
    // not found and is passed over; without a connection none is looked for.
    if (qvcsgral_MOD::Connected)
        for (const QString& name : {u"W04072"_s, u"W04073"_s, u"W04074"_s})
            if (Cursor* c = Cursor::Find(qvmdlcon_MOD::ConnDefault, name))
                c->SetClosable();
    Form()->Release();
    // The qualified call runs the base panel's reset and not the override above, so the chosen
    // request is left as it is here.
    DeclaredPanel::qv_Init_all();
}

// Reads the request totals into a hash first, then the unsent lines, so that each row can be added
// with its request's total already known. Both queries are bound to the same branch, unit and
// current year. The chosen request is kept across a reload unless the caller cleared it.
void WABCDISPERSIONSUC::load()
{
    Form()->TakeAll();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Store().clear();
    qvcsgral_MOD::ConnectOnce();
    const short year = short(qv::Date::Today().year());

    // The whole total of every request of the year, summed exactly from its
    // lines (sent ones included), with one statement for the whole load.
    Cursor& totals = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W04073"_s, kObject,
                                     u"SELECT foldis, fecha_solpago, importetotal FROM ZEP.DISPERSION1 WHERE "
                                     "SucCve = ? AND UopCve = ? AND ayodis = ? "
                                     "ORDER BY SucCve, UopCve, foldis, ayodis, fecha_solpago"_s);
    totals.SetFetchSize(10);
    totals.SetShort(1, frSucCve).SetShort(2, frUopCve).SetShort(3, year);
    // The key is folio and payment date, as in "15|2024-03-08"; branch, unit and year are fixed by
    // the query and need no place in it. The second loop must build the key in exactly the same
    // way, with the date cut to ten characters, or the total comes out as zero.
    QHash<QString, qv::Currency> requestTotal;
    for (int st = totals.FetchFirst(); st == 0; st = totals.FetchNext()) {
        // A key seen for the first time starts from an empty amount. Lines of 120.50 and 79.50
        // under one key leave 200.00, which both rows then show, and a remaining row still shows
        // 200.00 when the other line has been sent.
        qv::Currency& t = requestTotal[QString::number(totals.GetLong(1)) + u'|' + totals.GetDate(2).left(10)];
        t = t + totals.GetCurrency(3);
    }
    totals.SetClosable();

    // The inner join gives a line its period, second folio and document date from its request,
    // matched on all five key columns; a line without a matching request is not listed. The filter
    // on registroenviado stands here and not in the totals query, so a period total can exceed the
    // sum of the visible lines.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"W04072"_s, kObject,
        u"SELECT T1.registroenviado, T1.TpoProgram, T1.ayodis, T1.importetotal, T1.area_registro, T1.ppartida, "
        "T1.fecha_solpago, T2.fecdis, T2.foldis2, T1.foldis, T2.periodo, T1.UopCve, T1.SucCve "
        "FROM ZEP.DISPERSION1 T1 INNER JOIN ZEP.DISPERSION T2 ON T2.SucCve = T1.SucCve AND T2.UopCve = T1.UopCve "
        "AND T2.foldis = T1.foldis AND T2.ayodis = T1.ayodis AND T2.fecha_solpago = T1.fecha_solpago "
        "WHERE T1.SucCve = ? AND T1.UopCve = ? AND T1.registroenviado = 0 AND T1.ayodis = ? "
        "ORDER BY T2.periodo, T1.foldis, T1.fecha_solpago, T1.ppartida, T1.area_registro"_s);
    c.SetFetchSize(19);
    c.SetShort(1, frSucCve).SetShort(2, frUopCve).SetShort(3, year);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const QString date = c.GetDate(7);
        const int folio = c.GetLong(10);
        // The values follow the Column enum, while the cursor's numbers follow the SELECT list,
        // which runs nearly the other way round. The 0 after the area is the tick.
        AddRow({int(c.GetShort(13)), int(c.GetShort(12)), int(c.GetShort(11)), folio, c.GetLong(9),
                PanelGridModel::DateValue(c.GetDate(8)), PanelGridModel::DateValue(date), c.GetLong(6), c.GetLong(5), 0,
                PanelGridModel::MoneyValue(c.GetCurrency(4)),
                PanelGridModel::MoneyValue(requestTotal.value(QString::number(folio) + u'|' + date.left(10))),
                programName(c.GetShort(2)), int(c.GetShort(3))});
    }
    c.SetClosable();
    // Every row unticked: the selected total shows zero.
    Shown();
    // An empty grid has no cell to make current, so it is skipped.
    if (Model()->rowCount() > 0)
        Grid()->setCurrentIndex(Model()->index(0, ColSeleccionado));
    // Shows the folio of the request still chosen, or zero once openRequest() has forgotten it.
    Form()->SetWhole(kFolio, folioCecopre_);
    QApplication::restoreOverrideCursor();
}

// Takes the request of the current row, ticked or not; with no current row the earlier choice
// stays. The folio kept for the request screen is foldis, while the one shown to the clerk is
// foldis2.
void WABCDISPERSIONSUC::choose()
{
    const Bookmark bm = Model()->bookmarkAt(Grid()->currentIndex().row());
    if (bm == qv::screens::NoBookmark)
        return;
    chosenFolio_ = Store().value(bm, ColFoldis).toInt();
    chosenYear_ = short(Store().value(bm, ColAyodis).toInt());
    folioCecopre_ = Store().value(bm, ColFoldis2).toInt();
    Form()->SetDate(kDate, qvdtfun_mod::IsoToDate(Store().value(bm, ColFechaSolpago).toString()));
    Form()->SetWhole(kFolio, folioCecopre_);
}

// Checks the payment date before opening the request screen in insert mode. Today is accepted, and
// a past date is refused as such even when it falls on a weekend, because that test comes first.
// Weekdays count from Sunday as 1 to Saturday as 7.
void WABCDISPERSIONSUC::add()
{
    const qv::Date date = Form()->DateOf(kDate);
    if (date.isEmpty()) {
        tell(u"Falta Capturar la Fecha de Solicitud de Pago!"_s);
        return;
    }
    const qv::Date today = qv::Date::Today();
    QString refusal;
    if (date.datePart() < today)
        refusal = u"Esta Fecha no puede ser anterior a la fecha del Documento$$$"_s;
    else if (date.weekday() == 1)
        refusal = u"La fecha de Solicitud NO puede ser DOMINGO !!"_s;
    else if (date.weekday() == 7)
        refusal = u"La fecha de Solicitud NO puede ser SABADO  !!"_s;
    if (!refusal.isEmpty()) {
        tell(refusal);
        // The refused date is emptied and the focus put back on it, so the next attempt needs a
        // date typed anew.
        Form()->SetDate(kDate, {});
        if (QWidget* w = Form()->Widget(kDate))
            w->setFocus();
        return;
    }
    // The number proposed for the new request: one above the highest given.
    // The request screen draws the definitive one from the allocator when it
    // writes the request.
    qvcsgral_MOD::ConnectOnce();
    Cursor& last = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W04074"_s, kObject,
                                   u"SELECT MAX(foliounicodis2) FROM ZEP.V_FOLIOSDIS"_s);
    // Starts as true so that a failed fetch counts like a missing maximum. A highest folio of 41
    // proposes 42; without one the chosen folio plus one is used, which is 1 when nothing is
    // chosen.
    bool none = true;
    int folio = 0;
    if (last.FetchFirst() == 0)
        folio = last.GetLong(1, &none);
    last.SetClosable();
    folio = (none ? chosenFolio_ : folio) + 1;
    openRequest(folio, short(date.year()), u"INS"_s);
}

// Serves both "Eliminar" and "Modificar"; the mode given tells the request screen which. It uses
// the request taken by choose(), so moving to another row afterwards does not change which request
// is opened.
void WABCDISPERSIONSUC::change(const QString& mode)
{
    if (chosenFolio_ == 0) {
        tell(u"Debe seleccionar un Registro!"_s);
        return;
    }
    openRequest(chosenFolio_, chosenYear_, mode);
}

void WABCDISPERSIONSUC::openRequest(int folio, short year, const QString& mode)
{
    // The request screen's parameters after the work area: folio, year,
    // payment date ("yyyy-mm-dd") and mode, handed back as it leaves them.
    qv::TargetArgs args{.branch = frSucCve, .unit = frUopCve};
    // The payment date is read from the form at this moment: the one typed for a new request, or
    // the one choose() put there unless it was edited since.
    args.values = {QString::number(folio), QString::number(year), qvdtfun_mod::ToIsoDate(Form()->DateOf(kDate)), mode};
    if (!qv::OpenScreenTarget(kRequestScreen, args))
        qv::ShowUnavailable(kRequestScreen);
    // Cleared whether or not the screen could be opened, and before load(), which writes
    // folioCecopre_ into the folio field.
    chosenFolio_ = 0;
    chosenYear_ = 0;
    folioCecopre_ = 0;
    load();
}

// Collects the ticked lines, then marks them and runs the report inside one unit of work. Each
// step runs only if the one before succeeded, and every early exit after the work begins rolls it
// back.
void WABCDISPERSIONSUC::print()
{
    // Only a selection of one period is printed; it is checked before
    // anything is written.
    const QModelIndex current = Grid()->currentIndex();
    const QList<Bookmark> ticked = request_grid::TickedOfOnePeriod(*Model(), ColSeleccionado, Store(), ColPeriodo);
    if (current.isValid())
        Grid()->setCurrentIndex(current);
    // An empty list ends the print before the unit of work begins, so there is nothing to roll
    // back.
    if (ticked.isEmpty())
        return;
    // Marking, printing and taking the marks back are one step: a print that
    // does not happen leaves no mark, and one whose rows another program
    // holds names them and prints nothing.
    const qv::screens::GridStore& store = Store();
    // Each line is identified by branch, unit, folio, year, ppartida and area_registro, all read
    // from the grid's store, so the lines marked are those on screen at the last load.
    QList<RequestLine> lines;
    for (const Bookmark bm : ticked)
        lines << RequestLine{.SucCve = short(store.value(bm, ColSucCve).toInt()),
                             .UopCve = short(store.value(bm, ColUopCve).toInt()),
                             .foldis = store.value(bm, ColFoldis).toInt(),
                             .ayodis = short(store.value(bm, ColAyodis).toInt()),
                             .ppartida = store.value(bm, ColPpartida).toInt(),
                             .area_registro = store.value(bm, ColArea).toInt()};
    const QString left = u"no se imprimió el informe previo"_s;
    qv::data::UnitOfWork work;
    print_marks::Outcome marks = PDESMARCADIS_MOD::Execute(frSucCve, frUopCve);
    // The second step overwrites the outcome only when the first succeeded, so the single test
    // below covers both.
    if (marks.status == 0)
        marks = PMARCASELEDIS_MOD::Execute(lines);
    if (marks.status != 0) {
        work.Rollback();
        warn(print_marks::Refusal(marks, left));
        return;
    }
    const PVALCAPDISSEM_MOD::Result report = PVALCAPDISSEM_MOD::Execute(frSucCve, frUopCve);
    // The status must be tested before printed: both failures leave printed false, but a failed
    // clearing is told to the user, while a refusal by the viewer is rolled back without a message
    // from here.
    if (report.marks.status != 0) {
        work.Rollback();
        warn(print_marks::Refusal(report.marks, left));
        return;
    }
    if (!report.printed) {
        work.Rollback();   // the viewer refused it: no mark stays
        return;
    }
    // The report has already reached the viewer, so a failed commit cannot withdraw it; the
    // warning speaks of the marks and not of the printing.
    if (const int st = print_marks::CommitStatus(work.Commit()); st != 0)
        warn(print_marks::Refusal({.status = st}, u"no se quitaron las marcas del informe previo"_s));
}

// Returning true marks the key as handled. F1 is taken even where no help is shown.
bool WABCDISPERSIONSUC::QVKeyDown(QKeyEvent* e)
{
    QWidget* focus = QApplication::focusWidget();
    const bool onGrid = focus == Grid();
    switch (e->key()) {
    case Qt::Key_F1: {
        // Help from the payment date, and from the grid on its tick, period
        // total and programme columns only.
        const int column = Grid()->currentIndex().column();
        const bool helpColumn = column == ColSeleccionado || column == ColTotPer || column == ColNomTpoProgram;
        QWidget* date = Form()->Widget(kDate);
        // The date box may hold the focus in an inner widget, so its descendants count as the box
        // itself.
        if ((onGrid && helpColumn) || (focus && date && (focus == date || date->isAncestorOf(focus))))
            ShowHelp();
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the grid (not in a cell being typed) moves to the next control.
        if (!onGrid || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        QV_AXFUN::NextField();
        return true;
    case Qt::Key_F5:
        // As "Renovar": the payment date checked first.
        Guard([this] {
            if (Form()->Check())
                load();
        });
        return true;
    default:
        return DeclaredPanel::QVKeyDown(e);
    }
}

// Registers the declaration with a factory that builds a new panel at each call.
void RegisterBranchRequestScreens()
{
    qv::screens::registry::Add(&WABCDISPERSIONSUC::Declaration, [] { return new WABCDISPERSIONSUC; });
}

} // namespace treasury

/*
 * Shows the issued documents that match the filter fields in a grid, one row per document line,
 * and prints the same selection. Search, refresh, confirm and print first call takeFilters, which
 * settles the fields and notes a changed amount in reloadPending_. reload opens query_ with those
 * values and fills the grid in pages through nextRow, which hands out the lines of document_ one
 * by one and fetches the next document when they run out. query_, document_ and nextLine_ thus
 * form one reading position and are reset together. Printing runs its own query and does not use
 * the grid's rows.
 */
#include "revenue/queries/WCONSULTAFACTURAS.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/queries/RCONSULTAFACTURAS_MOD.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/WindowActivation.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace revenue {

using qv::data::Cursor;
using namespace qv::screens;

namespace {

const QString kObject = QStringLiteral("WCONSULTAFACTURAS");
const QString kBranch = QStringLiteral("edtQVVSuccve");
const QString kBranchName = QStringLiteral("edtQVVSucdesc");
const QString kUnit = QStringLiteral("edtQVVUopcve");
const QString kUnitName = QStringLiteral("edtQVVUoprazon");
const QString kDate = QStringLiteral("edtQVVFecha");
const QString kClient = QStringLiteral("edtQVVNcliente");
const QString kItem = QStringLiteral("edtQVVPpartida");
const QString kRfc = QStringLiteral("edtQVVRfcfact");
const QString kAmount = QStringLiteral("edtQVVTotfac1");
const QString kSearch = QStringLiteral("search");
const QString kPrint = QStringLiteral("print");
const QString kNumberPicture = QStringLiteral("#####0;-####0");
const QString kTotalPicture = QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00");

// Grid columns = store fields, in order.
enum Col { ColEmfc, ColScfc, ColNumfact, ColFecfact, ColNcliente, ColRfc, ColTotal, ColPartida, ColCount };

// The order must stay that of Col and of the values nextRow adds, since cells are matched by
// position: RowTotal reads field ColTotal and relies on the total being the seventh entry.
QList<PanelColumn> Columns()
{
    return {
        {.field = QStringLiteral("emfc"), .caption = QStringLiteral("Sucursal"), .picture = QStringLiteral("#0;-0"),
         .sixteenBit = true},
        {.field = QStringLiteral("scfc"), .caption = QStringLiteral("U.Operativa"), .picture = QStringLiteral("0"),
         .sixteenBit = true},
        {.field = QStringLiteral("numfact"), .caption = QStringLiteral("Nº de Docto."), .kind = PanelCellKind::Text,
         .length = 8},
        {.field = QStringLiteral("fecfact"), .caption = QStringLiteral("Fecha"), .kind = PanelCellKind::Date},
        {.field = QStringLiteral("ncliente"), .caption = QStringLiteral("Cliente"), .picture = kNumberPicture},
        {.field = QStringLiteral("rfcfact"), .caption = QStringLiteral("R.F.C."), .kind = PanelCellKind::Text,
         .length = 13, .picture = QStringLiteral(">")},
        {.field = QStringLiteral("totfac"), .caption = QStringLiteral("Importe"), .kind = PanelCellKind::Money,
         .picture = kTotalPicture},
        {.field = QStringLiteral("ppartida"), .caption = QStringLiteral("Partida Presupuestal"),
         .picture = kNumberPicture},
    };
}

} // namespace

const FormDecl& WCONSULTAFACTURAS::Declaration()
{
    // Built once and shared by the registry and all panels. Branch and unit are never enabled, so
    // they show the panel's own values and cannot be typed over.
    static const FormDecl decl{
        .object = kObject,
        .caption = QStringLiteral("Consulta Facturas"),
        .helpTopic = QStringLiteral("HLP_Wconsultafacturas.htm"),
        .dateTitle = QStringLiteral("consultafacturas"),
        .top = 360,
        .width = 14100,
        .height = 7800,
        // An impossible date stays in its box to be corrected.
        .fields = {{.name = kBranch, .caption = QStringLiteral("Sucursal"), .kind = FormFieldKind::Whole,
                    .digits = 2, .picture = QStringLiteral("#0;-0"), .enabledWhen = Never},
                   {.name = kBranchName, .kind = FormFieldKind::Display, .length = 60, .enabledWhen = Never,
                    .newRow = false},
                   {.name = kUnit, .caption = QStringLiteral("U. Op."), .kind = FormFieldKind::Whole, .digits = 2,
                    .picture = QStringLiteral("#0;-0"), .enabledWhen = Never},
                   {.name = kUnitName, .kind = FormFieldKind::Display, .length = 50, .enabledWhen = Never,
                    .newRow = false},
                   {.name = kDate, .caption = QStringLiteral("Fecha"), .kind = FormFieldKind::Date, .calendar = true,
                    .emptyInvalidDate = false},
                   {.name = kClient, .caption = QStringLiteral("Cliente"), .kind = FormFieldKind::Whole, .digits = 6,
                    .picture = kNumberPicture, .calculator = true, .tooLong = TooLong::ClampWithBeep,
                    .newRow = false},
                   {.name = kItem, .caption = QStringLiteral("Partida"), .kind = FormFieldKind::Whole, .digits = 8,
                    .picture = kNumberPicture, .calculator = true, .tooLong = TooLong::ClampWithBeep},
                   {.name = kRfc, .caption = QStringLiteral("R.F.C."), .length = 13, .upper = true, .newRow = false},
                   {.name = kAmount, .caption = QStringLiteral("Importe"), .kind = FormFieldKind::Amount,
                    .digits = 15, .picture = QStringLiteral("###,###,###,##0.00;-##,###,###,##0.00"),
                    .calculator = true},
                   {.name = QStringLiteral("lblBuscar"), .caption = QStringLiteral("Buscar :"),
                    .kind = FormFieldKind::Note}},
        .buttons = {{.name = QStringLiteral("qvBtn30"), .text = QStringLiteral("Buscar"), .action = kSearch,
                     .checksFirst = false},
                    {.name = QStringLiteral("qvBtn29"), .text = QStringLiteral("Imprimir"), .action = kPrint,
                     .checksFirst = false},
                    {.name = QStringLiteral("Btn_cance1"), .text = QStringLiteral("Salir"), .closes = true}},
        .actions = {kSearch, kPrint},
    };
    return decl;
}

// ------------------------------------------------------------------ panel

WCONSULTAFACTURAS::WCONSULTAFACTURAS()
    : DeclaredPanel(Declaration(), {.grid = QStringLiteral("ctrS4gs"),
                                    .columns = Columns(),
                                    .top = {QStringLiteral("qvBtn30"), QStringLiteral("qvBtn29"),
                                            QStringLiteral("Btn_cance1")},
                                    // The steps trap their own failures.
                                    .rules = {.traps = false},
                                    .endReadsAll = true}),
      query_(QStringLiteral("W04272"), kObject, FetchSize)
{
    // The panel brings its own buttons for search, print and exit.
    setMenuMode(MenuMode::OwnButtons);
    // F5 and the refresh command search; a double click, the confirm command
    // and the grid taking the focus reload after the amount changed.
    SetHooks({.refresh = [this] {
                  // A refresh reads again even when no filter changed, so rows written meanwhile
                  // by others appear.
                  takeFilters();
                  reload();
              },
              .confirm = [this] {
                  // Unlike a refresh, confirming reads again only when the amount has changed; a
                  // change in another field alone waits for a search.
                  takeFilters();
                  if (reloadPending_)
                      reload();
              },
              .stale = [this] {
                  // The fields are taken first, because that is what may set the flag returned
                  // here.
                  takeFilters();
                  return reloadPending_;
              }});
    On(kSearch, [this] {
        takeFilters();
        reload();
    });
    On(kPrint, [this] {
        takeFilters();
        printReport();
    });
    // The buttons follow the fields in the tab order and show their text as their tip.
    QWidget* previous = Form()->LastInTabOrder();
    // Each button is chained after the previous one, so the tab order is that of the declaration,
    // and the grid comes last.
    for (const FormButtonDecl& b : Declaration().buttons) {
        QPushButton* p = Button(b.name);
        p->setToolTip(b.text);
        QWidget::setTabOrder(previous, p);
        previous = p;
    }
    QWidget::setTabOrder(previous, Grid());
    Grid()->horizontalHeader()->setStretchLastSection(true);
    Grid()->verticalHeader()->setDefaultSectionSize(Grid()->fontMetrics().height() + 6);

    // An RFC is found whatever blanks surround it; a new amount waits for Enter.
    Form()->changed = [this](const QString& field) {
        // Trimmed and put in capitals as soon as the field changes, so the box shows the text that
        // will be searched.
        if (field == kRfc)
            Form()->SetText(kRfc, Form()->TextOf(kRfc).trimmed().toUpper());
        else if (field == kAmount)
            reloadPending_ = true;
    };
}

WCONSULTAFACTURAS::~WCONSULTAFACTURAS() = default;

// Gives null when the named field is not a line edit.
QLineEdit* WCONSULTAFACTURAS::Field(const QString& name) const { return qobject_cast<QLineEdit*>(Form()->Widget(name)); }

// Returns the panel to its unread state. The query is closed and the held document dropped
// together, or a later read could hand out lines of the earlier selection. The base class resets
// its own part last.
void WCONSULTAFACTURAS::qv_Init_all()
{
    frAV6succve = 0;
    frAV7uopcve = 0;
    reloadPending_ = false;
    query_.Close();
    document_ = {};
    nextLine_ = 0;
    DeclaredPanel::qv_Init_all();
}

void WCONSULTAFACTURAS::QVStart()
{
    // The base start comes first; the names are then read for the branch and unit, and shown with
    // the other fields.
    DeclaredPanel::QVStart();
    readNames();
    showFields();
}

void WCONSULTAFACTURAS::QVRelease()
{
    // Paged reading is stopped before the query is closed, so no further page is asked of a closed
    // query. The grid is told of the emptied store before the form is released.
    StopReading();
    query_.Close();
    Store().clear();
    Shown();
    Form()->Release();
}

void WCONSULTAFACTURAS::readNames()
{
    // A database failure while reading the names is trapped here and does not stop the panel from
    // opening. A name that is not found leaves its box as it was.
    Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        using namespace qv::lookups;
        if (const auto n = ReadBranchName(frAV6succve, NameSource::View, {QStringLiteral("W04275"), kObject}))
            Form()->SetText(kBranchName, qv::RTrim(*n).toUpper());
        if (const auto n =
                ReadUnitName(frAV6succve, frAV7uopcve, NameSource::Catalog, {QStringLiteral("W04276"), kObject}))
            Form()->SetText(kUnitName, qv::RTrim(*n).toUpper());
    });
}

void WCONSULTAFACTURAS::showFields()
{
    // Branch and unit live in members, not in the form, so they are written back to it before
    // showing.
    Form()->SetWhole(kBranch, frAV6succve);
    Form()->SetWhole(kUnit, frAV7uopcve);
    Form()->ShowAll();
}

// The fields as on leaving them: the RFC trimmed, a new amount pending.
void WCONSULTAFACTURAS::takeFilters()
{
    // The amount is read before and after TakeAll, which takes over what was typed but not yet
    // left. Going from 0.00 to 150.00 marks a reload as pending; retyping 150.00 over 150.00 does
    // not.
    const qv::Currency amount = Form()->AmountOf(kAmount);
    Form()->TakeAll();
    if (Form()->AmountOf(kAmount) != amount)
        reloadPending_ = true;
    Form()->SetText(kRfc, Form()->TextOf(kRfc).trimmed().toUpper());
}

void WCONSULTAFACTURAS::Search() { QVMoveMnu(4); }

void WCONSULTAFACTURAS::EnterAction() { QVMoveMnu(7); }

void WCONSULTAFACTURAS::reload()
{
    // Cleared before reading, so a failed search is not repeated by the next confirm or by the
    // grid taking the focus.
    reloadPending_ = false;
    // Any paged reading still under way belongs to the old filters and must end before the store
    // and the held document are emptied.
    StopReading();
    Store().clear();
    document_ = {};
    nextLine_ = 0;
    // Stays false when Open throws, so a trapped failure and an empty result both end with a
    // closed query and an empty grid.
    bool any = false;
    const bool ok = Trapped([&] {
        // One statement per combination of the filters given; every value is bound.
        revenue::queries::DocumentQueryFilters f;
        f.branch = frAV6succve;
        f.unit = frAV7uopcve;
        const qv::Date date = Form()->DateOf(kDate);
        f.date = date.isEmptyDay() ? QString() : qvdtfun_mod::ToIsoDate(date);
        f.client = Form()->WholeOf(kClient);
        f.rfc = Form()->TextOf(kRfc);
        f.budgetItem = Form()->WholeOf(kItem);
        f.total = Form()->AmountOf(kAmount);
        any = query_.Open(f);
    });
    if (!ok || !any) {
        query_.Close();
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // nextRow is asked for rows as they are needed. When more remain, the query stays open for
        // the following pages; otherwise it is closed at once.
        ReadPaged([this] { return nextRow(); });
        if (!MoreToRead())
            query_.Close();
        QApplication::restoreOverrideCursor();
    }
    Shown();
    // The first row becomes current, but only if there is one.
    if (Model()->rowCount() > 0)
        Grid()->setCurrentIndex(Model()->index(0, 0));
    showFields();
}

bool WCONSULTAFACTURAS::nextRow()
{
    // The total belongs to the document: every line of it shows the same one.
    const qv::Currency amount = Form()->AmountOf(kAmount);
    // Each pass first uses up the lines of the held document, then fetches another. On the first
    // call the document is empty, so the loop goes straight to the fetch. Documents whose lines
    // are all passed over are skipped without returning, and false means the end of the data.
    for (;;) {
        // Decided for the whole document. With an amount of 500.00, a document totalling 500.00
        // gives all its listed lines and one totalling 700.00 gives none; an amount of zero lets
        // every document through.
        const bool totalPasses = amount.isZero() || document_.total == amount;
        while (nextLine_ < document_.lines.size()) {
            // The index moves on before the line is tested, so neither a skipped line nor one
            // already returned is met again on the next call.
            const revenue::queries::QueriedDocument::Line& l = document_.lines[nextLine_++];
            if (!totalPasses || !query_.Listed(l))
                continue;
            // Values go in the order of Col. The total is stored as its raw integer, so it keeps
            // its exact value.
            AddRow({int(document_.key.emfc), int(document_.key.scfc), qv::RTrim(document_.key.numfact),
                    document_.date.left(10), document_.client, qv::RTrim(document_.rfc),
                    qlonglong(document_.total.raw()), l.budgetItem});
            return true;
        }
        if (!query_.Next(document_)) {
            query_.Close();
            return false;
        }
        // The new document is read from its first line; without this its first lines would be
        // missed.
        nextLine_ = 0;
    }
}

qv::Currency WCONSULTAFACTURAS::RowTotal(int row) const
{
    // Rows are found through their bookmark, and the raw integer stored by nextRow is turned back
    // into an amount.
    return qv::Currency::fromRaw(Store().value(Store().bookmarkAt(row), int(ColTotal)).toLongLong());
}

void WCONSULTAFACTURAS::Print()
{
    // Same steps as the print button, wrapped in Guard because this entry is called from outside
    // the button's handler.
    Guard([this] {
        takeFilters();
        printReport();
    });
}

void WCONSULTAFACTURAS::printReport()
{
    const qv::Date date = Form()->DateOf(kDate);
    Trapped([&] {
        // The report receives the filters and not the rows, so it also covers documents the grid
        // has not read yet.
        RCONSULTAFACTURAS_MOD::Execute(frAV6succve, frAV7uopcve, date.isEmptyDay() ? qv::Date() : date,
                                       Form()->AmountOf(kAmount), Form()->WholeOf(kItem), Form()->WholeOf(kClient),
                                       Form()->TextOf(kRfc));
    });
    // The report's viewer may have taken the focus. The panel is brought forward again unless it
    // is disabled.
    if (isEnabled() && !isActiveWindow())
        qv::ActivateWindow(this);
    showFields();
}

bool WCONSULTAFACTURAS::QVKeyDown(QKeyEvent* e)
{
    // Escape and F5 keep the base panel's handling.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_F5)
        return DeclaredPanel::QVKeyDown(e);
    // Enter in a field runs the confirm action, which reads again if the amount changed.
    // Shift+Enter is left out, and so is the grid, where eventFilter gives Enter another meaning.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier)
        && QApplication::focusWidget() != Grid()) {
        EnterAction();
        return false;   // the field still moves on
    }
    return false;
}

// In the grid Enter moves to the next cell; the grid taking the focus shows
// its first row as current.
bool WCONSULTAFACTURAS::eventFilter(QObject* watched, QEvent* event)
{
    // The base class sees each event first; what it has consumed is not handled twice.
    if (DeclaredPanel::eventFilter(watched, event))
        return true;
    if (watched != Grid())
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            const QModelIndex ix = Grid()->currentIndex();
            // On the last column there is no next cell, so the position stays where it is.
            if (ix.isValid() && ix.column() + 1 < Model()->columnCount())
                Grid()->setCurrentIndex(Model()->index(ix.row(), ix.column() + 1));
            // Consumed even when the cell did not move, so Enter in the grid does not reach the
            // confirm action.
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && !Grid()->currentIndex().isValid() && Model()->rowCount() > 0) {
        // Only when no cell is current, so coming back to the grid keeps the user's position.
        Grid()->setCurrentIndex(Model()->index(0, 0));
    }
    // The focus event itself is passed on, so the grid still handles it.
    return false;
}

} // namespace revenue

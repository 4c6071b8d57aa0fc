#include "revenue/queries/WCONSULTAFACTURAS.h"

#include "revenue/queries/RCONSULTAFACTURAS_MOD.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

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

// The grid of the panel: Ctrl+End loads every row; Enter moves to the next cell.
class QueryGridView : public QTableView {
public:
    QueryGridView(WCONSULTAFACTURAS* panel, QWidget* parent) : QTableView(parent), panel_(panel)
    {
        horizontalHeader()->setStretchLastSection(true);
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_End && (e->modifiers() & Qt::ControlModifier)) {
            panel_->LoadAll();
            if (model() && model()->rowCount() > 0)
                setCurrentIndex(model()->index(model()->rowCount() - 1, 0));
            return;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            const QModelIndex ix = currentIndex();
            if (ix.isValid() && ix.column() + 1 < model()->columnCount())
                setCurrentIndex(model()->index(ix.row(), ix.column() + 1));
            return;
        }
        QTableView::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QTableView::focusInEvent(e);
        panel_->EnterAction();
        if (!currentIndex().isValid() && model() && model()->rowCount() > 0)
            setCurrentIndex(model()->index(0, 0));
    }

private:
    WCONSULTAFACTURAS* panel_;
};

} // namespace

const FormDecl& WCONSULTAFACTURAS::Declaration()
{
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
    : QVScreen(QStringLiteral("WCONSULTAFACTURAS")),
      actions_(this, Declaration(), FormActions::Rules{.traps = false}),
      store_(PanelGridModel::StoreFields(Columns())),
      query_(QStringLiteral("W04272"), kObject, FetchSize)
{
    setMenuMode(MenuMode::OwnButtons);

    auto* outer = new QVBoxLayout(this);
    form_ = actions_.Build(outer);
    actions_.On(kSearch, [this] {
        takeFilters();
        reload();
    });
    actions_.On(kPrint, [this] {
        takeFilters();
        printReport();
    });
    auto* row = new QHBoxLayout;
    actions_.AddButtons(row);
    // The buttons follow the fields in the tab order and show their text as their tip.
    QWidget* previous = form_->LastInTabOrder();
    for (const FormButtonDecl& b : Declaration().buttons) {
        QPushButton* p = actions_.Button(b.name);
        p->setToolTip(b.text);
        QWidget::setTabOrder(previous, p);
        previous = p;
    }
    row->addStretch(1);
    outer->addLayout(row);

    // An RFC is found whatever blanks surround it; a new amount waits for Enter.
    form_->changed = [this](const QString& field) {
        if (field == kRfc)
            form_->SetText(kRfc, form_->TextOf(kRfc).trimmed().toUpper());
        else if (field == kAmount)
            reloadPending_ = true;
    };

    model_ = new PanelGridModel(Columns(), store_, this);
    model_->setPager([this] { return !allLoaded_; }, [this] { load(store_.rowCount() + 20); });
    grid_ = SetUpPanelView(new QueryGridView(this, this), QStringLiteral("ctrS4gs"), model_, store_, &sorter_);
    outer->addWidget(grid_, 1);
    connect(grid_, &QTableView::doubleClicked, this, [this] { EnterAction(); });
}

WCONSULTAFACTURAS::~WCONSULTAFACTURAS() = default;

QLineEdit* WCONSULTAFACTURAS::Field(const QString& name) const { return qobject_cast<QLineEdit*>(form_->Widget(name)); }
QPushButton* WCONSULTAFACTURAS::Button(const QString& name) const { return actions_.Button(name); }

void WCONSULTAFACTURAS::qv_Init_all()
{
    frAV6succve = 0;
    frAV7uopcve = 0;
    reloadPending_ = false;
    allLoaded_ = true;
    query_.Close();
    document_ = {};
    nextLine_ = 0;
    store_.clear();
    model_->rebind();
}

void WCONSULTAFACTURAS::QVStart()
{
    form_->Start();
    readNames();
    showFields();
}

void WCONSULTAFACTURAS::QVRelease()
{
    query_.Close();
    store_.clear();
    model_->rebind();
    form_->Release();
}

void WCONSULTAFACTURAS::readNames()
{
    Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W04275"), kObject,
                                    QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? "
                                                   "ORDER BY SucCve"));
        b.SetShort(1, frAV6succve);
        if (b.FetchFirst() == 0)
            form_->SetText(kBranchName, qv::RTrim(b.GetText(2)).toUpper());
        b.SetClosable();
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W04276"), kObject,
                                    QStringLiteral("SELECT UopCve, SucCve, UopRazon FROM ZEP.BCUOPERATIVAS "
                                                   "WHERE SucCve = ? AND UopCve = ? ORDER BY SucCve, UopCve"));
        u.SetShort(1, frAV6succve);
        u.SetShort(2, frAV7uopcve);
        if (u.FetchFirst() == 0)
            form_->SetText(kUnitName, qv::RTrim(u.GetText(3)).toUpper());
        u.SetClosable();
    });
}

void WCONSULTAFACTURAS::showFields()
{
    form_->SetWhole(kBranch, frAV6succve);
    form_->SetWhole(kUnit, frAV7uopcve);
    form_->ShowAll();
}

// The fields as on leaving them: the RFC trimmed, a new amount pending.
void WCONSULTAFACTURAS::takeFilters()
{
    const qv::Currency amount = form_->AmountOf(kAmount);
    form_->TakeAll();
    if (form_->AmountOf(kAmount) != amount)
        reloadPending_ = true;
    form_->SetText(kRfc, form_->TextOf(kRfc).trimmed().toUpper());
}

void WCONSULTAFACTURAS::Search()
{
    actions_.Run(kSearch);
}

void WCONSULTAFACTURAS::EnterAction()
{
    actions_.Guard([this] {
        takeFilters();
        if (reloadPending_)
            reload();
    });
}

void WCONSULTAFACTURAS::reload()
{
    reloadPending_ = false;
    store_.clear();
    line_ = 0;
    document_ = {};
    nextLine_ = 0;
    allLoaded_ = false;
    bool any = false;
    const bool ok = Trapped([&] {
        // One statement per combination of the filters given; every value is bound.
        revenue::queries::DocumentQueryFilters f;
        f.branch = frAV6succve;
        f.unit = frAV7uopcve;
        const qv::Date date = form_->DateOf(kDate);
        f.date = date.isEmptyDay() ? QString() : qvdtfun_mod::ToIsoDate(date);
        f.client = form_->WholeOf(kClient);
        f.rfc = form_->TextOf(kRfc);
        f.budgetItem = form_->WholeOf(kItem);
        f.total = form_->AmountOf(kAmount);
        any = query_.Open(f);
    });
    if (!ok || !any) {
        allLoaded_ = true;
        query_.Close();
    } else {
        load(0);
    }
    model_->rebind();
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
    showFields();
}

int WCONSULTAFACTURAS::addRows(int target)
{
    int added = 0;
    // The total belongs to the document: every line of it shows the same one.
    const qv::Currency amount = form_->AmountOf(kAmount);
    const bool totalPasses = amount.isZero() || document_.total == amount;
    while (nextLine_ < document_.lines.size() && store_.rowCount() < target) {
        const revenue::queries::QueriedDocument::Line& l = document_.lines[nextLine_++];
        if (!totalPasses || !query_.Listed(l))
            continue;
        store_.addRow(++line_, {int(document_.key.emfc), int(document_.key.scfc), qv::RTrim(document_.key.numfact),
                                document_.date.left(10), document_.client, qv::RTrim(document_.rfc),
                                qlonglong(document_.total.raw()), l.budgetItem});
        ++added;
    }
    return added;
}

int WCONSULTAFACTURAS::load(int wanted)
{
    if (allLoaded_ || loading_)
        return 0;
    loading_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int added = 0;
    const int target = wanted + PageSize;
    const bool ok = Trapped([&] {
        added += addRows(target);
        while (store_.rowCount() < target && query_.Next(document_)) {
            nextLine_ = 0;
            added += addRows(target);
        }
    });
    if (!ok || (nextLine_ >= document_.lines.size() && query_.AtEnd())) {
        allLoaded_ = true;
        query_.Close();
    }
    QApplication::restoreOverrideCursor();
    loading_ = false;
    return added;
}

void WCONSULTAFACTURAS::LoadMore(int rows)
{
    load(rows);
    model_->fetchMore({});
}

void WCONSULTAFACTURAS::LoadAll()
{
    load(100000);
    model_->fetchMore({});
}

qv::Currency WCONSULTAFACTURAS::RowTotal(int row) const
{
    return qv::Currency::fromRaw(store_.value(store_.bookmarkAt(row), int(ColTotal)).toLongLong());
}

void WCONSULTAFACTURAS::Print()
{
    actions_.Run(kPrint);
}

void WCONSULTAFACTURAS::printReport()
{
    const qv::Date date = form_->DateOf(kDate);
    Trapped([&] {
        RCONSULTAFACTURAS_MOD::Execute(frAV6succve, frAV7uopcve, date.isEmptyDay() ? qv::Date() : date,
                                       form_->AmountOf(kAmount), form_->WholeOf(kItem), form_->WholeOf(kClient),
                                       form_->TextOf(kRfc));
    });
    if (isEnabled() && !isActiveWindow())
        activateWindow();
    showFields();
}

void WCONSULTAFACTURAS::QVMoveMnu(int n)
{
    if (n == 4)
        Search();
    else if (n == 7)
        EnterAction();
}

bool WCONSULTAFACTURAS::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        Search();
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier)
        && QApplication::focusWidget() != grid_) {
        EnterAction();
        return false;   // the field still moves on
    }
    return false;
}

} // namespace revenue

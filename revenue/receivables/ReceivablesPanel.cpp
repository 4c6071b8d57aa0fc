#include "revenue/receivables/ReceivablesPanel.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/lookups/WSELECCIONAPROV.h"
#include "revenue/lookups/WSELEUNIOPE.h"
#include "revenue/receivables/WLISTASELECCIONSALDO.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/SidewaysScroll.h"
#include "runtime/screens/NumberKeys.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

#include <map>

namespace revenue {

using qv::Currency;
using qv::data::Cursor;
using qv::screens::PanelGridModel;

namespace {
const QString DatePicture = QStringLiteral("dd/mm/yyyy");
const QString TotalPicture = QStringLiteral("###,###,###,##0.00;-##,###,###,##0.00");
const QString OpeningPicture = QStringLiteral("###,###,##0.00;-##,###,##0.00");
} // namespace

const qv::screens::FormDecl& ReceivablesPanel::HeaderForm(const QString& object, const QString& dateTitle)
{
    // One declaration per panel, kept for the run (the registry and the
    // panels hold it by reference).
    static std::map<QString, qv::screens::FormDecl> forms;
    const auto it = forms.find(object);
    if (it != forms.end())
        return it->second;
    using qv::screens::FormFieldKind;
    const auto shown = [](const char* name, const char* caption, int chars, bool newRow) {
        return qv::screens::FormFieldDecl{.name = QString::fromLatin1(name), .caption = QString::fromUtf8(caption),
                                          .kind = FormFieldKind::Display, .chars = chars, .newRow = newRow};
    };
    const auto total = [](const char* name, const char* caption, bool newRow) {
        return qv::screens::FormFieldDecl{.name = QString::fromLatin1(name), .caption = QString::fromUtf8(caption),
                                          .kind = FormFieldKind::Amount, .chars = 20, .digits = 16,
                                          .picture = TotalPicture, .readOnly = true, .newRow = newRow, .below = true};
    };
    qv::screens::FormDecl decl{
        .object = object,
        .dateTitle = dateTitle,
        .fields = {shown("edtQVVSuccve", "Sucursal :", 3, true),
                   shown("edtQVVSucnombre", "", 30, false),
                   shown("edtQVVUnicve", "Uni. Ope. :", 3, false),
                   shown("edtQVVUninombre", "", 30, false),
                   {.name = QStringLiteral("radQVVTipocliente"), .caption = QStringLiteral("Tipo de Cliente"),
                    .kind = FormFieldKind::Radio,
                    .entries = {{.key = 2, .caption = QStringLiteral("Clientes Diversos")},
                                {.key = 3, .caption = QStringLiteral("Proveedores")}},
                    .initial = 2},
                   shown("edtQVVNocliente", "Cliente :", 7, true),
                   shown("edtQVVRfc", "", 14, false),
                   shown("edtQVVRazon", "", 40, false),
                   {.name = QStringLiteral("edtQVVFechainicial"), .caption = QStringLiteral("Periodo de Informacion  :"),
                    .kind = FormFieldKind::Date, .calendar = true},
                   {.name = QStringLiteral("edtQVVFechafinal"), .caption = QStringLiteral("Al :"),
                    .kind = FormFieldKind::Date, .calendar = true},
                   {.name = QStringLiteral("edtQVVSaldoinicialcxc"), .caption = QStringLiteral("Saldo Inicial :"),
                    .kind = FormFieldKind::Amount, .chars = 16, .digits = 12, .picture = OpeningPicture,
                    .calculator = true, .below = true},
                   total("edtQVVSumacargos", "Suma Cargos :", false),
                   total("edtQVVSumaabonos", "Suma Abonos :", false),
                   total("edtQVVSaldoxcobrar", "Saldo Por Cobrar :", false)},
        .ranges = {{.from = QStringLiteral("edtQVVFechainicial"), .to = QStringLiteral("edtQVVFechafinal")}},
    };
    return forms.emplace(object, std::move(decl)).first->second;
}

ReceivablesPanel::ReceivablesPanel(ReceivablesPanelDecl decl)
    : QVScreen(decl.object), decl_(std::move(decl)), store_(PanelGridModel::StoreFields(decl_.columns))
{
    setCaption(decl_.caption);
    setDesignedPlacement(45, 375, decl_.width, decl_.height);
    setHelpTopic(decl_.helpTopic);

    form_ = new qv::screens::DeclaredForm(HeaderForm(decl_.object, decl_.messageTitle), this);
    form_->changed = [this](const QString& field) { fieldChanged(field); };
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);
    // fields wider than the work area scroll sideways inside the panel
    top->addWidget(qv::ScrollSideways(form_->Panel()), 1);
    // The first date is the panel's to open; the closing date is the user's.
    form_->SetEnabled(QStringLiteral("edtQVVFechainicial"), false);

    auto* side = new QVBoxLayout;
    top->addLayout(side);
    qv::screens::AddButton(this, side, buttons_, QStringLiteral("Btn_prompt"), QStringLiteral("..."),
                           [this] { handler([this] { ChooseClient(); }); });
    qv::screens::AddButton(this, side, buttons_, QStringLiteral("Uniopera"), QStringLiteral("Selecciona U.O."),
                           [this] { handler([this] { ChooseUnits(); }); });
    qv::screens::AddButton(this, side, buttons_, QStringLiteral("Btn_cancel"), QStringLiteral("Salir"), [this] {
        if (!busy_)
            Unload();
    });
    qv::screens::AddButton(this, side, buttons_, QStringLiteral("Btn_refresh"), QStringLiteral("Renovar"),
                           [this] { handler([this] { RequestReload(); }); });
    qv::screens::AddButton(this, side, buttons_, decl_.actionButton, decl_.actionCaption,
                           [this] { handler([this] { RunAction(); }); });

    model_ = new PanelGridModel(decl_.columns, store_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(decl_.gridWidget);
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->installEventFilter(this);
    model_->setUpView(grid_);
    outer->addWidget(grid_, 1);
    sorter_.SubControl(int(decl_.columns.size()));
    sorter_.SubTName(store_.name());
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (busy_)
            return;
        if (morePages())
            qv::screens::Trapped([&] { loadPage(std::numeric_limits<int>::max()); });
        sorter_.Reorder(store_, c);
        model_->rebind();
    });
    model_->setPager([this] { return morePages(); },
                     [this] { qv::screens::Trapped([&] { loadPage(store_.rowCount() + PageSize); }); });
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& ix) {
        if (!(decl_.columns.value(ix.column()).editable))
            handler([this] { RefreshGrid(); });
    });

    outer->addWidget(form_->BelowPanel());
}

ReceivablesPanel::~ReceivablesPanel() = default;

QLineEdit* ReceivablesPanel::Field(const QString& name) const
{
    return qobject_cast<QLineEdit*>(form_->Widget(name));
}

template <class F>
void ReceivablesPanel::handler(F&& body)
{
    // One action at a time; a close asked for meanwhile happens afterwards.
    if (busy_)
        return;
    HandlerScope scope(this);
    busy_ = true;
    form_->SetBusy(true);
    qv::screens::Trapped(std::forward<F>(body));
    form_->SetBusy(false);
    busy_ = false;
}

void ReceivablesPanel::qv_Init_all()
{
    clientType_ = 2;
    branchName_.clear();
    unitName_.clear();
    clientNumber_ = 0;
    rfc_.clear();
    clientName_.clear();
    first_ = last_ = qv::Date();
    opening_ = charges_ = credits_ = receivable_ = Currency();
    units_.clear();
    reloadPending_ = false;
    busy_ = false;
    line_ = 0;
    store_.clear();
    model_->rebind();
}

void ReceivablesPanel::QVStart()
{
    form_->Start();
    clientType_ = 2;
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        if (const auto n = qv::lookups::ReadBranchName(frAV6succve, qv::lookups::NameSource::View,
                                                       {decl_.branchCursor, decl_.object}))
            branchName_ = qv::RTrim(*n);
        readUnit();
        startEvent();
    });
    // No first load: the grid stays empty until the first refresh.
    showFields();
}

void ReceivablesPanel::QVActivated() { setMenuEntries(); }

void ReceivablesPanel::QVRelease()
{
    store_.clear();
    model_->rebind();
}

bool ReceivablesPanel::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    if (id == QLatin1String("Prompt"))
        handler([this] { ChooseClient(); });
    else if (id == decl_.actionMenuId)
        handler([this] { RunAction(); });
    else if (id == QLatin1String("UniOpera"))
        handler([this] { ChooseUnits(); });
    else
        BQVM_MOD::StandardCommand(qv::MainForm::Instance(), menuBar, id);
    CloseIfRequested();
    return true;
}

void ReceivablesPanel::QVMoveMnu(int n)
{
    if (n == 4)
        handler([this] { RequestReload(); });
    else if (n == 7)
        handler([this] { RefreshGrid(); });
}

bool ReceivablesPanel::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        handler([this] { RequestReload(); });
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier)) {
        handler([this] { RefreshGrid(); });
        return true;
    }
    return false;
}

void ReceivablesPanel::showFields()
{
    qv::screens::DeclaredForm& f = *form_;
    f.SetText(QStringLiteral("edtQVVSuccve"), qv_stdfu_mod::FormatNumber(int(frAV6succve), QStringLiteral("#0;-0")));
    f.SetText(QStringLiteral("edtQVVSucnombre"), qv::RTrim(branchName_));
    f.SetText(QStringLiteral("edtQVVUnicve"), qv_stdfu_mod::FormatNumber(int(frAV164UniCv), QStringLiteral("0")));
    f.SetText(QStringLiteral("edtQVVUninombre"), qv::RTrim(unitName_));
    f.SetKey(QStringLiteral("radQVVTipocliente"), int(clientType_));
    f.SetText(QStringLiteral("edtQVVNocliente"), qv_stdfu_mod::FormatNumber(clientNumber_, QStringLiteral("#####0;-####0")));
    f.SetText(QStringLiteral("edtQVVRfc"), qv::RTrim(rfc_).toUpper());
    f.SetText(QStringLiteral("edtQVVRazon"), qv::RTrim(clientName_));
    f.SetDate(QStringLiteral("edtQVVFechainicial"), first_);
    f.SetDate(QStringLiteral("edtQVVFechafinal"), last_);
    f.SetAmount(QStringLiteral("edtQVVSaldoinicialcxc"), opening_);
    f.SetAmount(QStringLiteral("edtQVVSumacargos"), charges_);
    f.SetAmount(QStringLiteral("edtQVVSumaabonos"), credits_);
    f.SetAmount(QStringLiteral("edtQVVSaldoxcobrar"), receivable_);
}

void ReceivablesPanel::takeFields()
{
    // A changed period lists again; a typed opening balance counts from the
    // next reload on.
    const qv::Date first = form_->DateOf(QStringLiteral("edtQVVFechainicial"));
    const qv::Date last = form_->DateOf(QStringLiteral("edtQVVFechafinal"));
    if (first != first_ || last != last_)
        reloadPending_ = true;
    first_ = first;
    last_ = last;
    opening_ = form_->AmountOf(QStringLiteral("edtQVVSaldoinicialcxc"));
    clientType_ = short(form_->KeyNumber(QStringLiteral("radQVVTipocliente")));
}

void ReceivablesPanel::fieldChanged(const QString&) { takeFields(); }

void ReceivablesPanel::readAllFields()
{
    // The field being edited is taken as on leaving it (an impossible date told).
    form_->Check();
    takeFields();
}

void ReceivablesPanel::ChooseClient()
{
    readAllFields();
    short branch = frAV6succve;
    short unit = frAV164UniCv;
    if (clientType_ == 2) {
        charges_ = credits_ = receivable_ = Currency();
        showFields();
        WLISTASELECCIONSALDO list;
        list.QVObjDsp(rfc_, clientNumber_, clientName_, branch, unit, opening_);
    } else {
        WSELECCIONAPROV list;
        list.QVObjDsp(rfc_, clientNumber_, clientName_, branch, unit);
    }
    rfc_ = qv::RTrim(rfc_).trimmed().toUpper();
    afterClientChosen();
    showFields();
}

void ReceivablesPanel::ChooseUnits()
{
    readAllFields();
    WSELEUNIOPE list;
    short branch = frAV6succve;
    list.QVObjDsp(branch, units_);
    showFields();
}

void ReceivablesPanel::RunAction()
{
    readAllFields();
    action();
    if (isEnabled() && !isActiveWindow())
        activateWindow();
    showFields();
}

void ReceivablesPanel::RequestReload()
{
    reloadPending_ = true;
    RefreshGrid();
}

void ReceivablesPanel::RefreshGrid()
{
    readAllFields();
    if (reloadPending_)
        reload();
}

void ReceivablesPanel::addRow(const QVariantList& values) { store_.addRow(++line_, values); }

void ReceivablesPanel::reload()
{
    reloadPending_ = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    store_.clear();
    line_ = 0;
    charges_ = credits_ = Currency();
    receivable_ = opening_;
    qv::screens::Trapped([&] { loadRows(); });
    model_->rebind();
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 1));
    QApplication::restoreOverrideCursor();
    showFields();
}

bool ReceivablesPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::FocusIn && isOpen() && !busy_) {
        // The grid receiving the focus reloads after a changed filter.
        if (reloadPending_)
            QTimer::singleShot(0, this, [this] { handler([this] { RefreshGrid(); }); });
    }
    return QVScreen::eventFilter(watched, event);
}

} // namespace revenue

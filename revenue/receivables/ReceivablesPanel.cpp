#include "revenue/receivables/ReceivablesPanel.h"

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
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace revenue {

using qv::Currency;
using qv::data::Cursor;
using qv::screens::PanelGridModel;

namespace {
const QString DatePicture = QStringLiteral("dd/mm/yyyy");
const QString TotalPicture = QStringLiteral("###,###,###,##0.00;-##,###,###,##0.00");
const QString OpeningPicture = QStringLiteral("###,###,##0.00;-##,###,##0.00");
} // namespace

ReceivablesPanel::ReceivablesPanel(ReceivablesPanelDecl decl)
    : QVScreen(decl.object), decl_(std::move(decl)), store_(PanelGridModel::StoreFields(decl_.columns))
{
    setCaption(decl_.caption);
    setDesignedPlacement(45, 375, decl_.width, decl_.height);
    setHelpTopic(decl_.helpTopic);

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);
    auto* form = new QGridLayout;
    top->addLayout(form, 1);
    const auto field = [&](const QString& name, int row, int col, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(maxLength);
        e->setEnabled(false);
        e->installEventFilter(this);
        e->setContextMenuPolicy(Qt::PreventContextMenu);
        form->addWidget(e, row, col);
        fields_.insert(name, e);
        return e;
    };
    form->addWidget(new QLabel(QStringLiteral("Sucursal :"), this), 0, 0);
    field(QStringLiteral("edtQVVSuccve"), 0, 1, 2)->setAlignment(Qt::AlignRight);
    field(QStringLiteral("edtQVVSucnombre"), 0, 2, 60);
    form->addWidget(new QLabel(QStringLiteral("Uni. Ope. :"), this), 0, 3);
    field(QStringLiteral("edtQVVUnicve"), 0, 4, 2)->setAlignment(Qt::AlignRight);
    field(QStringLiteral("edtQVVUninombre"), 0, 5, 50);

    auto* type = new QGroupBox(QStringLiteral("Tipo de Cliente"), this);
    auto* typeRow = new QHBoxLayout(type);
    diverse_ = new QRadioButton(QStringLiteral("Clientes Diversos"), type);
    diverse_->setObjectName(QStringLiteral("radQVVTipocliente0"));
    providers_ = new QRadioButton(QStringLiteral("Proveedores"), type);
    providers_->setObjectName(QStringLiteral("radQVVTipocliente1"));
    typeRow->addWidget(diverse_);
    typeRow->addWidget(providers_);
    form->addWidget(type, 1, 0, 1, 3);
    connect(diverse_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            clientType_ = 2;
    });
    connect(providers_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            clientType_ = 3;
    });

    form->addWidget(new QLabel(QStringLiteral("Cliente :"), this), 2, 0);
    auto* promptRow = new QHBoxLayout;
    form->addLayout(promptRow, 2, 1);
    qv::screens::AddButton(this, promptRow, buttons_, QStringLiteral("Btn_prompt"), QStringLiteral("..."),
                           [this] { handler([this] { ChooseClient(); }); });
    field(QStringLiteral("edtQVVNocliente"), 2, 2, 6)->setAlignment(Qt::AlignRight);
    field(QStringLiteral("edtQVVRfc"), 2, 3, 13);
    field(QStringLiteral("edtQVVRazon"), 2, 4, 150);
    form->addWidget(new QLabel(QStringLiteral("Periodo de Informacion  :"), this), 3, 0);
    field(QStringLiteral("edtQVVFechainicial"), 3, 1, 10);
    form->addWidget(new QLabel(QStringLiteral("Al :"), this), 3, 2);
    field(QStringLiteral("edtQVVFechafinal"), 3, 3, 10)->setEnabled(true);

    auto* side = new QVBoxLayout;
    top->addLayout(side);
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
        sorter_.Reorder(store_, c);
        model_->rebind();
    });
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& ix) {
        if (!(decl_.columns.value(ix.column()).editable))
            handler([this] { RefreshGrid(); });
    });

    auto* totals = new QGridLayout;
    outer->addLayout(totals);
    const auto total = [&](const QString& name, const QString& caption, int col, bool enterable) {
        totals->addWidget(new QLabel(caption, this), 0, col);
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setAlignment(Qt::AlignRight);
        e->setEnabled(enterable);
        e->installEventFilter(this);
        e->setContextMenuPolicy(Qt::PreventContextMenu);
        totals->addWidget(e, 0, col + 1);
        fields_.insert(name, e);
    };
    total(QStringLiteral("edtQVVSaldoinicialcxc"), QStringLiteral("Saldo Inicial :"), 0, true);
    total(QStringLiteral("edtQVVSumacargos"), QStringLiteral("Suma Cargos :"), 2, false);
    total(QStringLiteral("edtQVVSumaabonos"), QStringLiteral("Suma Abonos :"), 4, false);
    total(QStringLiteral("edtQVVSaldoxcobrar"), QStringLiteral("Saldo Por Cobrar :"), 6, false);
}

ReceivablesPanel::~ReceivablesPanel() = default;

template <class F>
void ReceivablesPanel::handler(F&& body)
{
    // One action at a time; a close asked for meanwhile happens afterwards.
    if (busy_)
        return;
    HandlerScope scope(this);
    busy_ = true;
    qv::screens::Trapped(std::forward<F>(body));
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
    diverse_->setChecked(true);
    clientType_ = 2;
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, decl_.branchCursor, decl_.object,
                                    QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? "
                                                   "ORDER BY SucCve"));
        b.SetShort(1, frAV6succve);
        if (b.FetchFirst() == 0)
            branchName_ = qv::RTrim(b.GetText(2));
        b.SetClosable();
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
    const auto set = [this](const char* name, const QString& text) { fields_[QString::fromLatin1(name)]->setText(text); };
    set("edtQVVSuccve", qv_stdfu_mod::FormatNumber(int(frAV6succve), QStringLiteral("#0;-0")));
    set("edtQVVSucnombre", qv::RTrim(branchName_));
    set("edtQVVUnicve", qv_stdfu_mod::FormatNumber(int(frAV164UniCv), QStringLiteral("0")));
    set("edtQVVUninombre", qv::RTrim(unitName_));
    set("edtQVVNocliente", qv_stdfu_mod::FormatNumber(clientNumber_, QStringLiteral("#####0;-####0")));
    set("edtQVVRfc", qv::RTrim(rfc_).toUpper());
    set("edtQVVRazon", qv::RTrim(clientName_));
    set("edtQVVFechainicial", qvdtfun_mod::FormatDate(first_, DatePicture));
    set("edtQVVFechafinal", qvdtfun_mod::FormatDate(last_, DatePicture));
    set("edtQVVSaldoinicialcxc", qv_stdfu_mod::FormatNumber(opening_, OpeningPicture));
    set("edtQVVSumacargos", qv_stdfu_mod::FormatNumber(charges_, TotalPicture));
    set("edtQVVSumaabonos", qv_stdfu_mod::FormatNumber(credits_, TotalPicture));
    set("edtQVVSaldoxcobrar", qv_stdfu_mod::FormatNumber(receivable_, TotalPicture));
}

void ReceivablesPanel::readField(QLineEdit* field)
{
    if (!field || !field->isEnabled())
        return;
    const QString name = field->objectName();
    if (name == QLatin1String("edtQVVFechainicial") || name == QLatin1String("edtQVVFechafinal")) {
        qv::Date& held = name == QLatin1String("edtQVVFechafinal") ? last_ : first_;
        short invalid = 0;
        const qv::Date d = field->text().trimmed().isEmpty() ? qv::Date()
                                                             : qv_stdfu_mod::TextToDate(field->text(), DatePicture, invalid);
        if (invalid != 0) {
            // The held date becomes the empty date, which lists nothing.
            held = qv::Date();
            reloadPending_ = true;
            qv::ShowMessage(QStringLiteral("Fecha inválida"), qv::MsgButtons::Ok, qv::MsgIcon::None, decl_.messageTitle);
            field->setFocus();
            return;   // the text stays for correction
        }
        if (d != held) {
            held = d;
            reloadPending_ = true;
        }
        field->setText(qvdtfun_mod::FormatDate(held, DatePicture));
    } else if (name == QLatin1String("edtQVVSaldoinicialcxc")) {
        // A typed opening balance counts from the next reload on.
        QString text = field->text();
        text.remove(QLatin1Char(','));
        opening_ = QV_AXFUN::TextToCurrency(text, 12, 2);
        field->setText(qv_stdfu_mod::FormatNumber(opening_, OpeningPicture));
    }
}

void ReceivablesPanel::readAllFields()
{
    // The field being edited is taken as on leaving it.
    if (auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        if (fields_.key(focused).size() > 0)
            readField(focused);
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
        return QVScreen::eventFilter(watched, event);
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && fields_.key(edit).size() > 0 && edit->isEnabled()) {
        const QString name = edit->objectName();
        const bool date = name == QLatin1String("edtQVVFechainicial") || name == QLatin1String("edtQVVFechafinal");
        const bool numeric = name == QLatin1String("edtQVVSaldoinicialcxc");
        if (event->type() == QEvent::FocusOut && !busy_ && isOpen()) {
            short invalid = 0;
            if (date && !edit->text().trimmed().isEmpty())
                qv_stdfu_mod::TextToDate(edit->text(), DatePicture, invalid);
            // An invalid date is told once the focus has settled, then the focus goes back to it.
            if (invalid != 0)
                QTimer::singleShot(0, this, [this, edit] { readField(edit); });
            else
                readField(edit);
        } else if (event->type() == QEvent::MouseButtonPress
                   && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            if (date) {
                edit->setText(qv_mcal_mod::DropCalendar(edit->text(), DatePicture, edit));
                readField(edit);
                return true;
            }
            if (numeric) {
                QString text = QStringLiteral("0") + edit->text().remove(QLatin1Char(','));
                const double v = QVCALC_MOD::Calculator(qv_stdfu_mod::ToNumber(text, QStringLiteral(".")), edit);
                edit->setText(QString::number(v, 'f', 2));
                readField(edit);
                return true;
            }
        } else if (event->type() == QEvent::KeyPress && numeric) {
            if (!qv::screens::NumberKeyAccepted(static_cast<QKeyEvent*>(event)))
                return true;
        }
    }
    return QVScreen::eventFilter(watched, event);
}

} // namespace revenue

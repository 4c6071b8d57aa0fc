#include "revenue/receipts/WABCRECIBOS.h"

#include "revenue/receipts/PFOLREC_MOD.h"
#include "revenue/receipts/TFACT.h"
#include "revenue/receipts/WIMPFAC.h"
#include "runtime/core/Date.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/screens/NumberKeys.h"

#include <QApplication>
#include <QDate>
#include <QButtonGroup>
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
#include <QVBoxLayout>

namespace revenue {

using qv::data::Cursor;

namespace {

const char* const Object = "WABCRECIBOS";

QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    return {
        {.field = QStringLiteral("emfc"), .caption = QStringLiteral("Sucusal"), .kind = K::Number, .length = 2,
         .picture = QStringLiteral("#0;-0"), .visible = false},
        {.field = QStringLiteral("scfc"), .caption = QStringLiteral("U. Operativa"), .kind = K::Number, .length = 2,
         .picture = QStringLiteral("0"), .visible = false},
        {.field = QStringLiteral("alfc"), .caption = QStringLiteral("Almacén"), .kind = K::Number, .length = 4,
         .picture = QStringLiteral("###0;-##0"), .visible = false},
        {.field = QStringLiteral("numser"), .caption = QStringLiteral("Nº de Serie"), .kind = K::Text, .length = 7},
        {.field = QStringLiteral("numfact"), .caption = QStringLiteral("Folio"), .kind = K::Text, .length = 8},
        {.field = QStringLiteral("tipcte"), .caption = QStringLiteral("Tipo de Cliente"), .kind = K::Number,
         .length = 1, .picture = QStringLiteral("0")},
        {.field = QStringLiteral("ncliente"), .caption = QStringLiteral("Cliente"), .kind = K::Number, .length = 6,
         .picture = QStringLiteral("#####0;-####0")},
        {.field = QStringLiteral("nomcliente"), .caption = QStringLiteral("Nombre"), .kind = K::Text, .length = 150},
        {.field = QStringLiteral("tipdoc"), .caption = QStringLiteral("Tipo de Documento"), .kind = K::Number,
         .length = 1, .picture = QStringLiteral("0")},
        {.field = QStringLiteral("ncliente2"), .caption = QStringLiteral("Cliente"), .kind = K::Number, .length = 6,
         .picture = QStringLiteral("#####0;-####0"), .visible = false},
    };
}
constexpr int ColNumser = 3;

// The receipts of a warehouse and year from a client number up, not paid
// through another form (cancelled ones included). The year is a range of
// dates, from its first day to the next year's first day, so that the index
// FACT_TIPDOC leads to the year's receipts.
const char* const ListSql =
    "SELECT /*+ FIRST_ROWS(13) */ fecfact, PagadoCon, ncliente2, tipdoc, nomcliente, ncliente, tipcte, numfact, "
    "numser, alfc, scfc, emfc FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND tipdoc = 2 AND fecfact >= ? "
    "AND fecfact < ? AND alfc = ? AND ncliente >= ? AND PagadoCon = 0 ORDER BY emfc, scfc, alfc, numser, "
    "numfact, tipcte, tipdoc ";

QRadioButton* Option(QWidget* owner, QButtonGroup* group, QLayout* box, const QString& name, const QString& text,
                     int value)
{
    auto* r = new QRadioButton(text, owner);
    r->setObjectName(name);
    group->addButton(r, value);
    box->addWidget(r);
    return r;
}

void SelectOption(QButtonGroup* group, int value)
{
    // A value outside the group's values (0 included) selects none.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(group->id(b) == value);
    group->setExclusive(true);
}

short CurrentYear() { return short(qv::Date::Today().year()); }

} // namespace

WABCRECIBOS::WABCRECIBOS() : QVScreen(QString::fromLatin1(Object)), store_(PanelGridModel::StoreFields(Columns()))
{
    setCaption(QStringLiteral("Recibos de Ingresos Sin CFDI"));
    setDesignedPlacement(45, 375, 14250, 8700);
    setHelpTopic(QStringLiteral("HLP_Wabcrecibos.htm"));
    setMenuMode(MenuMode::OwnButtons);

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    auto* form = new QGridLayout;
    top->addLayout(form, 1);
    const auto field = [&](const QString& name, const QString& label, int row, int col, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(maxLength);
        e->setAlignment(Qt::AlignRight);
        auto* l = new QLabel(label, this);
        l->setBuddy(e);
        form->addWidget(l, row, col);
        form->addWidget(e, row, col + 1);
        e->installEventFilter(this);
        return e;
    };
    branch_ = field(QStringLiteral("edtQVVEmp"), QStringLiteral("Sucursal :"), 0, 0, 3);
    branchName_ = field(QStringLiteral("edtQVVSucnombre"), QString(), 0, 2, 60);
    unit_ = field(QStringLiteral("edtQVVSuc"), QStringLiteral("Unidad Ope."), 1, 0, 3);
    unitName_ = field(QStringLiteral("edtQVVUninombre"), QString(), 1, 2, 50);
    for (QLineEdit* e : {branchName_, unitName_})
        e->setAlignment(Qt::AlignLeft);
    year_ = field(QStringLiteral("edtQVVAyofact"), QStringLiteral("Año."), 2, 0, 5);
    client_ = field(QStringLiteral("edtQVVFnumcli"), QStringLiteral("Cliente"), 2, 2, 7);
    receipt_ = field(QStringLiteral("edtQVVFfactura3"), QStringLiteral("Recibo"), 3, 0, 9);

    auto* clients = new QGroupBox(QStringLiteral("Clientes"), this);
    auto* clientsBox = new QVBoxLayout(clients);
    clientTypes_ = new QButtonGroup(this);
    Option(this, clientTypes_, clientsBox, QStringLiteral("radQVVTipocli_0"), QStringLiteral("Empleados"), 1);
    Option(this, clientTypes_, clientsBox, QStringLiteral("radQVVTipocli_1"), QStringLiteral("Clientes Diversos"), 2);
    Option(this, clientTypes_, clientsBox, QStringLiteral("radQVVTipocli_2"), QStringLiteral("Proveedores"), 3);
    Option(this, clientTypes_, clientsBox, QStringLiteral("radQVVTipocli_3"), QStringLiteral("Empleado Externo"), 4);
    top->addWidget(clients);

    auto* middle = new QHBoxLayout;
    outer->addLayout(middle, 1);
    model_ = new PanelGridModel(Columns(), store_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("ctrS7gs"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->installEventFilter(this);
    model_->setUpView(grid_);
    middle->addWidget(grid_, 1);
    sorter_.SubControl(int(Columns().size()));
    sorter_.SubTName(store_.name());
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        sorter_.Reorder(store_, c);
        model_->rebind();
    });
    connect(grid_, &QTableView::doubleClicked, this, [this] { run(&WABCRECIBOS::Choose); });

    // Add, delete, modify and print, one above the other.
    auto* strip = new QVBoxLayout;
    middle->addLayout(strip);
    using qv::screens::AddButton;
    AddButton(this, strip, buttons_, QStringLiteral("qvBtn22"), QStringLiteral("Agregar"),
              [this] { run(&WABCRECIBOS::Add); });
    AddButton(this, strip, buttons_, QStringLiteral("qvBtn20"), QStringLiteral("Eliminar"),
              [this] { run(&WABCRECIBOS::Delete); });
    AddButton(this, strip, buttons_, QStringLiteral("qvBtn21"), QStringLiteral("Modificar"),
              [this] { run(&WABCRECIBOS::Modify); });
    AddButton(this, strip, buttons_, QStringLiteral("qvBtn24"), QStringLiteral("Imprimir"),
              [this] { run(&WABCRECIBOS::Print); });
    strip->addStretch(1);

    auto* row = new QHBoxLayout;
    AddButton(this, row, buttons_, QStringLiteral("Btn_cance1"), QStringLiteral("Aceptar"), [this] {
        run(&WABCRECIBOS::Choose);
    });
    AddButton(this, row, buttons_, QStringLiteral("Btn_refres"), QStringLiteral("Refrescar"),
              [this] { run(&WABCRECIBOS::Refresh); });
    AddButton(this, row, buttons_, QStringLiteral("Btn_cancel"), QStringLiteral("Salir"), [this] {
        if (!busy_)
            Unload();
    });
    row->addStretch(1);
    outer->addLayout(row);

    connect(clientTypes_, &QButtonGroup::idClicked, this, [this](int id) {
        if (!isInitialising())
            Tipocli = short(id);
    });
}

WABCRECIBOS::~WABCRECIBOS() = default;

QPushButton* WABCRECIBOS::Button(const QString& name) const { return buttons_.value(name); }

// A button's action, never inside another one; the panel closes afterwards
// when the action asked for it.
void WABCRECIBOS::run(void (WABCRECIBOS::*action)())
{
    if (busy_)
        return;
    busy_ = true;
    HandlerScope scope(this);
    qv::screens::Trapped([&] { (this->*action)(); });
    busy_ = false;
}

void WABCRECIBOS::qv_Init_all()
{
    Ayofact = Tipocli = 0;
    Fnumcli = Ffactura3 = consecutive = 0;
    Sucnombre.clear();
    Uninombre.clear();
    numberText.clear();
    series.clear();
    chosen = false;
    reloadPending_ = false;
    store_.clear();
    model_->rebind();
}

void WABCRECIBOS::QVStart()
{
    for (QAbstractButton* b : clientTypes_->buttons())
        b->setEnabled(true);
    for (QLineEdit* e : {client_, receipt_, year_})
        e->setEnabled(true);
    for (QLineEdit* e : {branch_, unit_, branchName_, unitName_})
        e->setEnabled(false);
    Ayofact = CurrentYear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W03863"), QString::fromLatin1(Object),
                                    QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? "
                                                   "ORDER BY SucCve "));
        b.SetShort(1, frAV8emp);
        if (b.FetchFirst() == 0)
            Sucnombre = b.GetText(2).left(60);
        b.SetClosable();
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W03864"), QString::fromLatin1(Object),
                                    QStringLiteral("SELECT UopCve, SucCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE "
                                                   "SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve "));
        u.SetShort(1, frAV8emp).SetShort(2, frAV9suc);
        if (u.FetchFirst() == 0)
            Uninombre = u.GetText(3).left(50);
        u.SetClosable();
    });
    showFields();
    reloadPending_ = true;
    RefreshGrid();
}

void WABCRECIBOS::QVRelease()
{
    if (qvcsgral_MOD::Connected)
        if (Cursor* c = Cursor::Find(qvmdlcon_MOD::ConnDefault, QStringLiteral("W03862")))
            c->SetClosable();
    store_.clear();
    model_->rebind();
}

void WABCRECIBOS::readFields()
{
    const short year = QV_AXFUN::TextToShort(year_->text(), 4);
    const int client = QV_AXFUN::TextToLong(client_->text(), 6);
    if (year != Ayofact || client != Fnumcli)
        reloadPending_ = true;
    Ayofact = year;
    Fnumcli = client;
    Ffactura3 = QV_AXFUN::TextToLong(receipt_->text(), 8);
    Tipocli = short(qMax(0, clientTypes_->checkedId()));
}

void WABCRECIBOS::showFields()
{
    branch_->setText(qv_stdfu_mod::FormatNumber(int(frAV8emp), QStringLiteral("#0;-0")));
    unit_->setText(qv_stdfu_mod::FormatNumber(int(frAV9suc), QStringLiteral("0")));
    branchName_->setText(Sucnombre);
    unitName_->setText(Uninombre);
    year_->setText(qv_stdfu_mod::FormatNumber(int(Ayofact), QStringLiteral("###0;-##0")));
    client_->setText(qv_stdfu_mod::FormatNumber(Fnumcli, QStringLiteral("#####0;-####0")));
    receipt_->setText(qv_stdfu_mod::FormatNumber(Ffactura3, QStringLiteral("#######0;-######0")));
    SelectOption(clientTypes_, Tipocli);
}

void WABCRECIBOS::RefreshGrid()
{
    if (reloading_)
        return;
    reloading_ = true;
    readFields();
    if (reloadPending_) {
        reloadPending_ = false;
        loadGrid();
        showFields();
    }
    reloading_ = false;
}

void WABCRECIBOS::Reload()
{
    readFields();
    reloadPending_ = true;
    RefreshGrid();
}

void WABCRECIBOS::loadGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    store_.clear();
    qv::screens::Trapped([&] {
        // A year no date can have lists nothing.
        if (Ayofact < 1 || Ayofact > 9998)
            return;
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W03862"), QString::fromLatin1(Object),
                                    QString::fromLatin1(ListSql));
        c.SetFetchSize(13);
        const QDate first(Ayofact, 1, 1);
        c.SetShort(1, frAV8emp).SetShort(2, frAV9suc);
        c.SetDate(3, first.toString(Qt::ISODate)).SetDate(4, first.addYears(1).toString(Qt::ISODate));
        c.SetShort(5, frAV10alm).SetLong(6, Fnumcli);
        qint32 line = 0;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            store_.addRow(line++, {int(c.GetShort(12)), int(c.GetShort(11)), int(c.GetShort(10)), c.GetText(9),
                                   c.GetText(8), int(c.GetShort(7)), c.GetLong(6), c.GetText(5), int(c.GetShort(4)),
                                   c.GetLong(3)});
        c.SetClosable();
    });
    model_->rebind();
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, ColNumser));
    QApplication::restoreOverrideCursor();
}

// The values of the grid's current row become the chosen receipt.
void WABCRECIBOS::Choose()
{
    readFields();
    RefreshGrid();
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
    const qv::screens::Bookmark bm = row >= 0 ? model_->bookmarkAt(row) : qv::screens::NoBookmark;
    if (bm == qv::screens::NoBookmark) {
        numberText.clear();
        series.clear();
        consecutive = Ffactura3 = 0;
        Tipocli = 0;
        Fnumcli = 0;
    } else {
        numberText = store_.value(bm, QStringLiteral("numfact")).toString().trimmed();
        consecutive = numberText.toInt();
        Ffactura3 = consecutive;
        Tipocli = short(store_.value(bm, QStringLiteral("tipcte")).toInt());
        Fnumcli = store_.value(bm, QStringLiteral("ncliente")).toInt();
        series = store_.value(bm, QStringLiteral("numser")).toString().trimmed();
    }
    chosen = true;
    showFields();
}

void WABCRECIBOS::resetValues()
{
    numberText.clear();
    series.clear();
    chosen = false;
    Ffactura3 = 0;
    Tipocli = 0;
    Fnumcli = 0;
    Ayofact = CurrentYear();
    showFields();
}

void WABCRECIBOS::openReceipt(const QString& mode)
{
    TFACT screen;
    short tipdoc = 2, tipcte = Tipocli, emfc = frAV8emp, scfc = frAV9suc, alfc = frAV10alm;
    int client = Fnumcli, consec = consecutive;
    QString number = numberText, m = mode, serie = series, branchName = Sucnombre, unitName = Uninombre;
    screen.QVObjDsp(tipdoc, tipcte, client, number, emfc, scfc, alfc, m, consec, serie, branchName, unitName);
}

void WABCRECIBOS::Add()
{
    readFields();
    // The unit's receipt series.
    Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W03865"), QString::fromLatin1(Object),
                                QStringLiteral("SELECT UopCve, SucCve, UopRazon, UopSerRec FROM ZEP.BCUOPERATIVAS "
                                               "WHERE SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve "));
    u.SetShort(1, frAV8emp).SetShort(2, frAV9suc);
    if (u.FetchFirst() == 0)
        series = u.GetText(4).trimmed();
    u.SetClosable();
    if (Tipocli == 0) {
        qv::ShowMessage(QStringLiteral("Necesita el Tipo de Cliente!"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    } else {
        PFOLREC_MOD::Execute(frAV8emp, frAV9suc, numberText, series, consecutive);
        if (consecutive > 99999999)
            qv::ShowMessage(QStringLiteral("La serie %1 ya llegó al recibo 99999999: no admite más recibos.")
                                .arg(series),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        else
            openReceipt(QStringLiteral("INS"));
    }
    resetValues();
}

void WABCRECIBOS::Modify()
{
    readFields();
    if (Tipocli != 0 && chosen)
        openReceipt(QStringLiteral("UPD"));
    resetValues();
    Reload();
}

void WABCRECIBOS::Delete()
{
    readFields();
    if (Tipocli != 0 && chosen)
        openReceipt(QStringLiteral("DLT"));
    else
        qv::ShowMessage(QStringLiteral("Necesita el Tipo de Cliente!"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    resetValues();
    Reload();
}

void WABCRECIBOS::Print()
{
    readFields();
    WIMPFAC screen;
    short emp = frAV8emp, suc = frAV9suc;
    screen.QVObjDsp(emp, suc);
    Reload();
}

void WABCRECIBOS::Refresh()
{
    readFields();
    resetValues();
    Reload();
}

void WABCRECIBOS::QVMoveMnu(int n)
{
    if (busy_)
        return;
    if (n == 4) {
        busy_ = true;
        Reload();
        busy_ = false;
    } else if (n == 7) {
        run(&WABCRECIBOS::Choose);
    }
    CloseIfRequested();
}

bool WABCRECIBOS::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5 && !busy_) {
        Reload();
        return true;
    }
    return false;
}

bool WABCRECIBOS::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::FocusIn && !busy_) {
        RefreshGrid();
    } else if (auto* e = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusOut) {
            readFields();
            showFields();
        } else if (event->type() == QEvent::MouseButtonPress
                   && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && e->isEnabled()
                   && (e == year_ || e == client_ || e == receipt_)) {
            // The calculator: its result is taken at once and makes no reload
            // pending (F5 loads with it).
            const short digits = e == year_ ? 4 : (e == client_ ? 6 : 8);
            const double v = QVCALC_MOD::Calculator(
                qv_stdfu_mod::ToLong(QStringLiteral("0") + e->text().remove(QLatin1Char(','))), e);
            const int stored = QV_AXFUN::TextToLong(QString::number(qint64(v)), digits);
            if (e == year_)
                Ayofact = short(stored);
            else if (e == client_)
                Fnumcli = stored;
            else
                Ffactura3 = stored;
            showFields();
            return true;
        } else if (event->type() == QEvent::KeyPress) {
            // Numeric boxes: digits, ".", ",", "-" and control keys only.
            if (!qv::screens::NumberKeyAccepted(static_cast<QKeyEvent*>(event)))
                return true;
        }
    }
    return QVScreen::eventFilter(watched, event);
}

} // namespace revenue

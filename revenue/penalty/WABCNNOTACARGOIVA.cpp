#include "revenue/penalty/WABCNNOTACARGOIVA.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/screens/NumberKeys.h"

#include <QDate>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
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

const char* const Object = "WABCNNOTACARGOIVA";

QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    return {
        {.field = QStringLiteral("emfctmp"), .caption = QStringLiteral("Sucursal"), .kind = K::Number, .length = 2,
         .picture = QStringLiteral("#0;-0")},
        {.field = QStringLiteral("scfctmp"), .caption = QStringLiteral("U. Operativa"), .kind = K::Number,
         .length = 2, .picture = QStringLiteral("#0;-0")},
        {.field = QStringLiteral("alfctmp"), .caption = QStringLiteral("Almacén"), .kind = K::Number, .length = 4,
         .picture = QStringLiteral("###0;-##0")},
        {.field = QStringLiteral("numsertmp"), .caption = QStringLiteral("Nº de Serie"), .kind = K::Text, .length = 7},
        {.field = QStringLiteral("numfacttmp"), .caption = QStringLiteral("Nº Fact."), .kind = K::Text, .length = 8},
        {.field = QStringLiteral("tipctetmp"), .caption = QStringLiteral("Tipo de Cliente"), .kind = K::Number,
         .length = 1, .picture = QStringLiteral("0")},
        {.field = QStringLiteral("nclientetmp"), .caption = QStringLiteral("Cliente"), .kind = K::Number,
         .length = 6, .picture = QStringLiteral("#####0;-####0")},
        {.field = QStringLiteral("nomclientetmp"), .caption = QStringLiteral("Nombre"), .kind = K::Text,
         .length = 150, .picture = QStringLiteral(">")},
        {.field = QStringLiteral("tipdoctmp"), .caption = QStringLiteral("Docto."), .kind = K::Number, .length = 1,
         .picture = QStringLiteral("0")},
        {.field = QStringLiteral("ncliente2tmp"), .caption = QStringLiteral("Cliente"), .kind = K::Number,
         .length = 6, .picture = QStringLiteral("#####0;-####0")},
    };
}

// The draft lines with a VAT-complement amount of a warehouse, year and type.
// The year is a range of dates, from its first day to the next year's first
// day, so that the index FACTTMP_FECHA leads to the year's drafts.
const char* const ListSql =
    "SELECT /*+ FIRST_ROWS(11) */ T1.consfactmp, T1.impnvoivatmp, T2.fecfacttmp, T2.ncliente2tmp, T1.tipdoctmp, "
    "T2.nomclientetmp, T2.nclientetmp, T1.tipctetmp, T1.numfacttmp, T1.numsertmp, T1.alfctmp, T1.scfctmp, "
    "T1.emfctmp FROM ZEP.FACTTMP1 T1 INNER JOIN ZEP.FACTTMP T2 ON T1.emfctmp = T2.emfctmp "
    "AND T1.scfctmp = T2.scfctmp AND T1.alfctmp = T2.alfctmp AND T1.numsertmp = T2.numsertmp "
    "AND T1.numfacttmp = T2.numfacttmp AND T1.tipctetmp = T2.tipctetmp AND T1.tipdoctmp = T2.tipdoctmp "
    "WHERE T2.emfctmp = ? AND T2.scfctmp = ? AND T2.alfctmp = ? AND T2.fecfacttmp >= ? AND T2.fecfacttmp < ? "
    "AND T1.impnvoivatmp <> 0 AND T2.tipdoctmp = ? ORDER BY T1.emfctmp, T1.scfctmp, T1.alfctmp";

QRadioButton* Option(QWidget* owner, QButtonGroup* group, QLayout* box, const QString& name, const QString& text, int value)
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

} // namespace

WABCNNOTACARGOIVA::WABCNNOTACARGOIVA() : QVScreen(QString::fromLatin1(Object)), store_(PanelGridModel::StoreFields(Columns()))
{
    setCaption(QStringLiteral("Módulo de Documentos Fiscales"));
    setDesignedPlacement(45, 375, 13920, 7125);
    setHelpTopic(QStringLiteral("HLP_Wabcnnotacargoiva.htm"));
    setMenuMode(MenuMode::OwnButtons);

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    auto* clients = new QGroupBox(QStringLiteral("Clientes"), this);
    auto* clientsBox = new QVBoxLayout(clients);
    clientTypes_ = new QButtonGroup(this);
    Option(this, clientTypes_, clientsBox, QStringLiteral("radQVVTipocli_0"), QStringLiteral("Empleados"), 1);
    Option(this, clientTypes_, clientsBox, QStringLiteral("radQVVTipocli_1"), QStringLiteral("Clientes Diversos"), 2);
    Option(this, clientTypes_, clientsBox, QStringLiteral("radQVVTipocli_2"), QStringLiteral("Proveedores"), 3);
    top->addWidget(clients);

    auto* docs = new QGroupBox(QStringLiteral("Documentos"), this);
    auto* docsBox = new QVBoxLayout(docs);
    docTypes_ = new QButtonGroup(this);
    Option(this, docTypes_, docsBox, QStringLiteral("radQVVTipdoc_0"), QStringLiteral("Factura"), 1);
    top->addWidget(docs);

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
    filter_ = new QComboBox(this);
    filter_->setObjectName(QStringLiteral("cmbQVVTipofiltro"));
    auto* filterLabel = new QLabel(QStringLiteral("Filtrar por :"), this);
    filterLabel->setBuddy(filter_);
    form->addWidget(filterLabel, 0, 0);
    form->addWidget(filter_, 0, 1);
    year_ = field(QStringLiteral("edtQVVAyofact"), QStringLiteral("Ejercicio Fiscal:"), 0, 2, 5);
    client_ = field(QStringLiteral("edtQVVFnumcli"), QStringLiteral("Cliente"), 1, 0, 7);
    document_ = field(QStringLiteral("edtQVVFfactura3"), QStringLiteral("Documento"), 1, 2, 9);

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
    outer->addWidget(grid_, 1);
    sorter_.SubControl(int(Columns().size()));
    sorter_.SubTName(store_.name());
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        sorter_.Reorder(store_, c);
        model_->rebind();
    });
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        if (!busy_)
            RefreshGrid();
    });

    auto* row = new QHBoxLayout;
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_cance1"), QStringLiteral("Aceptar"), [this] {
        if (busy_)
            return;
        HandlerScope scope(this);
        Confirm();
    });
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_cancel"), QStringLiteral("Salir"), [this] {
        if (!busy_)
            Unload();
    });
    row->addStretch(1);
    outer->addLayout(row);

    filterList_.SourceControl(filter_);
    connect(filter_, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!filterList_.InSet && !closeRequested())
            readFields();
    });
    connect(clientTypes_, &QButtonGroup::idClicked, this, [this](int id) {
        if (!isInitialising())
            AV6Tipocli = short(id);
    });
    connect(docTypes_, &QButtonGroup::idClicked, this, [this](int id) {
        if (!isInitialising())
            AV13tipdoc = short(id);
    });
}

WABCNNOTACARGOIVA::~WABCNNOTACARGOIVA() = default;

QPushButton* WABCNNOTACARGOIVA::Button(const QString& name) const { return buttons_.value(name); }

void WABCNNOTACARGOIVA::qv_Init_all()
{
    AV6Tipocli = AV13tipdoc = AV18tipofi = AV22ayofac = 0;
    AV14fnumcl = AV16ffactu = 0;
    reloadPending_ = false;
    loads_ = 0;
    store_.clear();
    model_->rebind();
    filterList_.Clear();
    filterList_.AddItem(1, QStringLiteral("Factura"));
    filterList_.SetIdx(0);
    filter_->setCurrentIndex(-1);
}

void WABCNNOTACARGOIVA::QVStart()
{
    for (QAbstractButton* b : clientTypes_->buttons() + docTypes_->buttons())
        b->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(client_), static_cast<QWidget*>(filter_),
                       static_cast<QWidget*>(document_), static_cast<QWidget*>(year_)})
        w->setEnabled(true);
    // Year 0 and no filter: the first load finds nothing.
    reloadPending_ = true;
    RefreshGrid();
    showFields();
}

void WABCNNOTACARGOIVA::QVRelease()
{
    if (qvcsgral_MOD::Connected)
        if (Cursor* c = Cursor::Find(qvmdlcon_MOD::ConnDefault, QStringLiteral("W05902")))
            c->SetClosable();
    store_.clear();
    model_->rebind();
}

void WABCNNOTACARGOIVA::readFields()
{
    const short year = QV_AXFUN::TextToShort(year_->text(), 4);
    const QVariant key = filterList_.Value();
    const short filter = short(key.isValid() ? key.toInt() : 0);
    if (year != AV22ayofac || filter != AV18tipofi)
        reloadPending_ = true;
    AV22ayofac = year;
    AV18tipofi = filter;
    AV14fnumcl = QV_AXFUN::TextToLong(client_->text(), 6);
    AV16ffactu = QV_AXFUN::TextToLong(document_->text(), 8);
    AV6Tipocli = short(qMax(0, clientTypes_->checkedId()));
    AV13tipdoc = short(qMax(0, docTypes_->checkedId()));
}

void WABCNNOTACARGOIVA::showFields()
{
    year_->setText(qv_stdfu_mod::FormatNumber(int(AV22ayofac), QStringLiteral("###0;-##0")));
    client_->setText(qv_stdfu_mod::FormatNumber(AV14fnumcl, QStringLiteral("#####0;-####0")));
    document_->setText(qv_stdfu_mod::FormatNumber(AV16ffactu, QStringLiteral("#######0;-######0")));
    SelectOption(clientTypes_, AV6Tipocli);
    SelectOption(docTypes_, AV13tipdoc);
    filterList_.InSet = true;
    if (AV18tipofi == 0)
        filter_->setCurrentIndex(-1);
    else
        filterList_.SetIdx(AV18tipofi);
    filterList_.InSet = false;
}

void WABCNNOTACARGOIVA::RefreshGrid()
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

void WABCNNOTACARGOIVA::Reload()
{
    readFields();
    reloadPending_ = true;
    RefreshGrid();
}

void WABCNNOTACARGOIVA::Confirm()
{
    RefreshGrid();
}

void WABCNNOTACARGOIVA::loadGrid()
{
    ++loads_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    store_.clear();
    qv::screens::Trapped([&] {
        // A year no date can have lists nothing.
        if (AV22ayofac < 1 || AV22ayofac > 9998)
            return;
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W05902"), QString::fromLatin1(Object),
                                    QString::fromLatin1(ListSql));
        c.SetFetchSize(11);
        const QDate first(AV22ayofac, 1, 1);
        c.SetShort(1, frAV8emp).SetShort(2, frAV9suc).SetShort(3, frAV10alm);
        c.SetDate(4, first.toString(Qt::ISODate)).SetDate(5, first.addYears(1).toString(Qt::ISODate));
        c.SetShort(6, AV18tipofi);
        qint32 line = 0;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            store_.addRow(++line, {int(c.GetShort(13)), int(c.GetShort(12)), int(c.GetShort(11)), c.GetText(10),
                                   c.GetText(9), int(c.GetShort(8)), c.GetLong(7), c.GetText(6),
                                   int(c.GetShort(5)), c.GetLong(4)});
        c.SetClosable();
    });
    model_->rebind();
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
    QApplication::restoreOverrideCursor();
}

void WABCNNOTACARGOIVA::QVMoveMnu(int n)
{
    if (busy_)
        return;
    busy_ = true;
    if (n == 4)
        Reload();
    else if (n == 7)
        RefreshGrid();
    busy_ = false;
    CloseIfRequested();
}

bool WABCNNOTACARGOIVA::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5 && !busy_) {
        Reload();
        return true;
    }
    return false;
}

bool WABCNNOTACARGOIVA::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::FocusIn && !busy_) {
        RefreshGrid();
    } else if (auto* e = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusOut) {
            readFields();
            showFields();
        } else if (event->type() == QEvent::MouseButtonPress
                   && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            // The calculator: its result is stored at once with the box's
            // digits and makes no reload pending (F5 shows a new year).
            const short digits = e == year_ ? 4 : (e == client_ ? 6 : 8);
            const double v = QVCALC_MOD::Calculator(
                qv_stdfu_mod::ToLong(QStringLiteral("0") + e->text().remove(QLatin1Char(','))), e);
            const int stored = QV_AXFUN::TextToLong(QString::number(qint64(v)), digits);
            if (e == year_)
                AV22ayofac = short(stored);
            else if (e == client_)
                AV14fnumcl = stored;
            else
                AV16ffactu = stored;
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

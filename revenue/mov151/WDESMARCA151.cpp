#include "revenue/mov151/WDESMARCA151.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/ScreenTrap.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace revenue {

using qv::data::Cursor;
using qv::screens::Bookmark;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

const QString Object = QStringLiteral("WDESMARCA151");
const QString DatePicture = QStringLiteral("dd/mm/yyyy");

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

WDESMARCA151::WDESMARCA151() : QVScreen(Object), store_(PanelGridModel::StoreFields(Columns()))
{
    setCaption(QStringLiteral("Desmarca Movimiento 151"));
    setDesignedPlacement(45, 375, 12495, 7905);
    setHelpTopic(QStringLiteral("HLP_WDesmarca151.htm"));
    auto* outer = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    outer->addLayout(form);
    form->addWidget(new QLabel(QStringLiteral("Sucursal :"), this), 0, 0);
    branches_ = new QComboBox(this);
    branches_->setObjectName(QStringLiteral("dynQVVSuccve"));
    form->addWidget(branches_, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Unidad Operativa :"), this), 1, 0);
    units_ = new QComboBox(this);
    units_->setObjectName(QStringLiteral("cmbQVVUopcve"));
    form->addWidget(units_, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("Periodo del :"), this), 2, 0);
    for (const char* name : {"edtQVVFecini", "edtQVVFecfin"}) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(10);
        fields_.insert(e->objectName(), e);
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            qv::Date& d = e->objectName() == QLatin1String("edtQVVFecini") ? from_ : to_;
            const qv::Date before = d;
            if (readDate(e, d) && !(d == before))
                outOfDate_ = true;
        });
    }
    form->addWidget(fields_.value(QStringLiteral("edtQVVFecini")), 2, 1);
    form->addWidget(new QLabel(QStringLiteral("al :"), this), 2, 2);
    form->addWidget(fields_.value(QStringLiteral("edtQVVFecfin")), 2, 3);
    connect(branches_, &QComboBox::activated, this, [this] {
        branch_ = short(branches_->currentData().toInt());
        handler([this] { Reload(); });
    });
    connect(units_, &QComboBox::activated, this, [this] {
        unit_ = short(units_->currentData().toInt());
        handler([this] { Reload(); });
    });

    model_ = new PanelGridModel(Columns(), store_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("ctrS9gs"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->installEventFilter(this);
    model_->setUpView(grid_);
    outer->addWidget(grid_, 1);
    sorter_.SubControl(int(Columns().size()));
    sorter_.SubTName(store_.name());
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (busy_)
            return;
        sorter_.Reorder(store_, c);
        model_->rebind();
    });
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& ix) {
        if (ix.column() != ColSeleccionado)
            handler([this] { UnmarkTicked(); });
    });
    auto* row = new QHBoxLayout;
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_enter"), QStringLiteral("DesMarcar"),
                           [this] { handler([this] { UnmarkTicked(); }); });
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_cancel"), QStringLiteral("Cerrar"), [this] {
        if (!busy_)
            Unload();
    });
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_refresh"), QStringLiteral("Renovar"),
                           [this] { handler([this] { Reload(); }); });
    row->addStretch(1);
    outer->addLayout(row);
}

WDESMARCA151::~WDESMARCA151() = default;

template <class F>
void WDESMARCA151::handler(F&& body)
{
    if (busy_)
        return;
    HandlerScope scope(this);
    busy_ = true;
    qv::screens::Trapped(std::forward<F>(body));
    busy_ = false;
}

void WDESMARCA151::qv_Init_all()
{
    branch_ = unit_ = 0;
    from_ = to_ = qv::Date();
    outOfDate_ = false;
    lastRun_.clear();
    store_.clear();
    model_->rebind();
    for (QLineEdit* e : fields_)
        e->clear();
}

void WDESMARCA151::QVStart()
{
    branch_ = frAV7UopSuc;
    unit_ = frAV8Uop;
    branches_->clear();
    units_->clear();
    units_->addItem(QStringLiteral("= = Selección una opción = ="), 0);
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("DC685Succve"), Object,
                                    QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK ORDER BY SucDesc"));
        for (int st = b.FetchFirst(); st == 0; st = b.FetchNext())
            branches_->addItem(qv::RTrim(b.GetText(2)), int(b.GetShort(1)));
        b.SetClosable();
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06854"), Object,
                                    QStringLiteral("SELECT UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? "
                                                   "ORDER BY SucCve, UopCve"));
        u.SetShort(1, branch_);
        for (int st = u.FetchFirst(); st == 0; st = u.FetchNext())
            if (u.GetShort(1) > 0)
                units_->addItem(qv::RTrim(u.GetText(2)), int(u.GetShort(1)));
        u.SetClosable();
    });
    branches_->setCurrentIndex(branches_->findData(int(branch_)));
    branches_->setEnabled(frAV7UopSuc == 1);
    units_->setCurrentIndex(units_->findData(int(unit_)));
}

void WDESMARCA151::QVMoveMnu(int n)
{
    if (n == 4)
        handler([this] { Reload(); });
    else if (n == 7)
        handler([this] { UnmarkTicked(); });
}

bool WDESMARCA151::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        handler([this] { Reload(); });
        return true;
    }
    return false;
}

bool WDESMARCA151::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::FocusIn && outOfDate_ && !busy_)
        handler([this] { Reload(); });
    return QVScreen::eventFilter(watched, event);
}

bool WDESMARCA151::readDate(QLineEdit* e, qv::Date& value)
{
    short invalid = 0;
    const qv::Date d = qv_stdfu_mod::TextToDate(e->text(), DatePicture, invalid);
    if (invalid != 0) {
        value = qv::Date();
        qv::ShowMessage(QStringLiteral("Fecha inválida"), qv::MsgButtons::Ok, qv::MsgIcon::Warning,
                        QStringLiteral("Desmarca151"));
        e->setFocus();
        return false;
    }
    value = d;
    e->setText(qvdtfun_mod::FormatDate(d, DatePicture));
    return true;
}

void WDESMARCA151::Reload()
{
    outOfDate_ = false;
    store_.clear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // The unit list: units 1 to 5 of the branch.
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06855"), Object,
                                    QStringLiteral("SELECT SucCve, UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE "
                                                   "SucCve = ? ORDER BY SucCve, UopCve"));
        u.SetFetchSize(19);
        u.SetShort(1, branch_);
        units_->clear();
        for (int st = u.FetchFirst(); st == 0; st = u.FetchNext())
            if (u.GetShort(2) >= 1 && u.GetShort(2) <= 5)
                units_->addItem(qv::RTrim(u.GetText(3)), int(u.GetShort(2)));
        u.SetClosable();
        units_->setCurrentIndex(units_->findData(int(unit_)));

        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnKELD2015, QStringLiteral("W06852"), Object,
                                    QStringLiteral("SELECT /*+ FIRST_ROWS(19) */ DocPagar, DocFec, MovCve, CanCve, "
                                                   "DocNumDoc, DocOrd, AlmCve, UniCve, RegCve FROM "
                                                   "KELD2015.REMISION_FACTZEP WHERE RegCve = ? AND UniCve = ? AND "
                                                   "DocFec >= ? AND DocFec <= ? AND DocAsignado = 1 "
                                                   "ORDER BY RegCve, UniCve, AlmCve, DocOrd"));
        c.SetFetchSize(19);
        c.SetShort(1, branch_).SetShort(2, unit_).SetDate(3, from_).SetDate(4, to_);
        qint32 line = 0;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
            store_.addRow(++line, {0, int(c.GetShort(9)), int(c.GetShort(8)), int(c.GetShort(7)), c.GetLong(6),
                                   c.GetLong(5), int(c.GetShort(4)), int(c.GetShort(3)),
                                   PanelGridModel::DateValue(c.GetDate(2)), PanelGridModel::MoneyValue(c.GetCurrency(1))});
        c.SetClosable();
    });
    model_->rebind();
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, ColSeleccionado));
}

void WDESMARCA151::UnmarkTicked()
{
    if (outOfDate_) {
        Reload();
        return;   // fresh rows carry no tick
    }
    QList<revenue::mov151::Remission> ticked;
    for (int i = 0; i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        if (store_.value(bm, ColSeleccionado).toInt() == 1)
            ticked << revenue::mov151::Remission{short(store_.value(bm, ColSucCve).toInt()),
                                                 short(store_.value(bm, ColUopCve).toInt()),
                                                 short(store_.value(bm, ColAlmCve).toInt()),
                                                 store_.value(bm, ColOrdenDocto).toInt(),
                                                 short(store_.value(bm, ColRCanCve).toInt())};
    }
    if (ticked.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lastRun_ = revenue::mov151::Unmark(ticked);
    QApplication::restoreOverrideCursor();
    qv::ShowMessage(revenue::mov151::UnmarkReport(lastRun_), qv::MsgButtons::Ok,
                    revenue::mov151::AllUnmarked(lastRun_) ? qv::MsgIcon::Information : qv::MsgIcon::Warning);
}

} // namespace revenue

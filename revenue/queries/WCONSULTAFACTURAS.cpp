#include "revenue/queries/WCONSULTAFACTURAS.h"

#include "revenue/queries/RCONSULTAFACTURAS_MOD.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/GridColumns.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/screens/NumberKeys.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace revenue {

using qv::data::Cursor;
using qv::screens::GridField;
using qv::screens::GridFieldType;

namespace {

const QString kObject = QStringLiteral("WCONSULTAFACTURAS");
const QString kDatePicture = QStringLiteral("dd/mm/yyyy");
const QString kAmountFieldPicture = QStringLiteral("###,###,###,##0.00;-##,###,###,##0.00");
const QString kTotalPicture = QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00");

// Grid columns = store fields, in order.
enum Col { ColEmfc, ColScfc, ColNumfact, ColFecfact, ColNcliente, ColRfc, ColTotal, ColPartida, ColCount };

QList<GridField> Fields()
{
    return {{QStringLiteral("emfc"), GridFieldType::Short},         {QStringLiteral("scfc"), GridFieldType::Short},
            {QStringLiteral("numfact"), GridFieldType::Text, 8},    {QStringLiteral("fecfact"), GridFieldType::Text, 10},
            {QStringLiteral("ncliente"), GridFieldType::Long},      {QStringLiteral("rfcfact"), GridFieldType::Text, 13},
            {QStringLiteral("totfac"), GridFieldType::Double},      {QStringLiteral("ppartida"), GridFieldType::Long}};
}

const char* const kCaptions[ColCount] = {"Sucursal", "U.Operativa", "Nº de Docto.", "Fecha",
                                         "Cliente",  "R.F.C.",      "Importe",      "Partida Presupuestal"};

// The grid of the panel: Ctrl+End loads every row; Enter moves to the next cell.
class QueryGridView : public QTableView {
public:
    QueryGridView(WCONSULTAFACTURAS* panel, QWidget* parent) : QTableView(parent), panel_(panel)
    {
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        horizontalHeader()->setSectionsClickable(true);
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

// ------------------------------------------------------------------ model

QueryGridModel::QueryGridModel(WCONSULTAFACTURAS& panel) : QAbstractTableModel(&panel), panel_(panel) {}

int QueryGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }
int QueryGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(ColCount); }

QVariant QueryGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int c = index.column();
    if (role == Qt::TextAlignmentRole)
        return c == ColNumfact || c == ColRfc || c == ColFecfact ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                                   : int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const qv::screens::GridStore& store = panel_.store_;
    const QVariant v = store.value(store.bookmarkAt(index.row()), c);
    switch (c) {
    case ColEmfc:
        return qv_stdfu_mod::FormatNumber(v.toInt(), QStringLiteral("#0;-0"));
    case ColScfc:
        return qv_stdfu_mod::FormatNumber(v.toInt(), QStringLiteral("0"));
    case ColNumfact:
        return qv::RTrim(v.toString());
    case ColFecfact:
        return qvdtfun_mod::FormatDate(qvdtfun_mod::IsoToDate(v.toString()), kDatePicture);
    case ColNcliente:
    case ColPartida:
        return qv_stdfu_mod::FormatNumber(v.toInt(), QStringLiteral("#####0;-####0"));
    case ColRfc:
        return qv::RTrim(v.toString()).toUpper();
    case ColTotal:
        return qv_stdfu_mod::FormatNumber(qv::Currency::fromRaw(v.toLongLong()), kTotalPicture);
    default:
        return {};
    }
}

QVariant QueryGridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role == Qt::DisplayRole && o == Qt::Horizontal && section >= 0 && section < ColCount)
        return QString::fromUtf8(kCaptions[section]);
    return QAbstractTableModel::headerData(section, o, role);
}

bool QueryGridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && (!panel_.allLoaded_ || shown_ < panel_.store_.rowCount());
}

void QueryGridModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || panel_.loading_)
        return;
    if (!panel_.allLoaded_)
        panel_.load(panel_.store_.rowCount() + 20);
    const int n = panel_.store_.rowCount();
    if (n > shown_) {
        beginInsertRows({}, shown_, n - 1);
        shown_ = n;
        endInsertRows();
    }
}

void QueryGridModel::rebind()
{
    beginResetModel();
    shown_ = panel_.store_.rowCount();
    endResetModel();
}

// ------------------------------------------------------------------ panel

WCONSULTAFACTURAS::WCONSULTAFACTURAS()
    : QVScreen(QStringLiteral("WCONSULTAFACTURAS")), store_(Fields()), query_(QStringLiteral("W04272"), kObject, FetchSize)
{
    setCaption(QStringLiteral("Consulta Facturas"));
    setHelpTopic(QStringLiteral("HLP_Wconsultafacturas.htm"));
    setDesignedPlacement(45, 360, 14100, 7800);
    setMenuMode(MenuMode::OwnButtons);

    auto* outer = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    outer->addLayout(form);
    const auto addField = [&](const QString& name, const QString& caption, int row, int col, int maxLength,
                              bool enterable) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setMaxLength(maxLength);
        edit->setEnabled(enterable);
        edit->installEventFilter(this);
        edit->setContextMenuPolicy(Qt::PreventContextMenu);
        if (!caption.isEmpty()) {
            auto* label = new QLabel(caption, this);
            label->setBuddy(edit);
            form->addWidget(label, row, col);
        }
        form->addWidget(edit, row, col + 1);
        fields_.insert(name, edit);
        return edit;
    };
    addField(QStringLiteral("edtQVVSuccve"), QStringLiteral("Sucursal"), 0, 0, 2, false);
    addField(QStringLiteral("edtQVVSucdesc"), QString(), 0, 2, 60, false);
    addField(QStringLiteral("edtQVVUopcve"), QStringLiteral("U. Op."), 1, 0, 2, false);
    addField(QStringLiteral("edtQVVUoprazon"), QString(), 1, 2, 50, false);
    addField(QStringLiteral("edtQVVFecha"), QStringLiteral("Fecha"), 2, 0, 10, true);
    addField(QStringLiteral("edtQVVNcliente"), QStringLiteral("Cliente"), 2, 2, 7, true)->setAlignment(Qt::AlignRight);
    addField(QStringLiteral("edtQVVPpartida"), QStringLiteral("Partida"), 3, 0, 9, true)->setAlignment(Qt::AlignRight);
    QLineEdit* rfc = addField(QStringLiteral("edtQVVRfcfact"), QStringLiteral("R.F.C."), 3, 2, 13, true);
    addField(QStringLiteral("edtQVVTotfac1"), QStringLiteral("Importe"), 4, 0, 20, true)->setAlignment(Qt::AlignRight);
    // The RFC is upper case while typed.
    QV_AXFUN::UpperCaseAsTyped(rfc);

    auto* row = new QHBoxLayout;
    const auto addButton = [&](const QString& name, const QString& text, const QString& tip, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons_.insert(name, b);
        row->addWidget(b);
    };
    row->addWidget(new QLabel(QStringLiteral("Buscar :"), this));
    addButton(QStringLiteral("qvBtn30"), QStringLiteral("Buscar"), QStringLiteral("Buscar"), [this] {
        if (!busy_)
            Search();
    });
    addButton(QStringLiteral("qvBtn29"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), [this] {
        if (!busy_)
            Print();
    });
    addButton(QStringLiteral("Btn_cance1"), QStringLiteral("Salir"), QStringLiteral("Salir"), [this] {
        if (!busy_)
            Unload();
    });
    row->addStretch(1);
    outer->addLayout(row);

    model_ = new QueryGridModel(*this);
    grid_ = new QueryGridView(this, this);
    grid_->setObjectName(QStringLiteral("ctrS4gs"));
    grid_->setModel(model_);
    qv::FitColumnsToContents(grid_);
    outer->addWidget(grid_, 1);
    sorter_.SubControl(ColCount);
    sorter_.SubTName(store_.name());
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        sorter_.Reorder(store_, c);
        model_->rebind();
    });
    connect(grid_, &QTableView::doubleClicked, this, [this] { EnterAction(); });
}

WCONSULTAFACTURAS::~WCONSULTAFACTURAS() = default;

QLineEdit* WCONSULTAFACTURAS::Field(const QString& name) const { return fields_.value(name); }
QPushButton* WCONSULTAFACTURAS::Button(const QString& name) const { return buttons_.value(name); }

void WCONSULTAFACTURAS::qv_Init_all()
{
    frAV6succve = 0;
    frAV7uopcve = 0;
    dateIso_.clear();
    client_ = 0;
    budgetItem_ = 0;
    rfc_.clear();
    amount_ = qv::Currency();
    reloadPending_ = false;
    busy_ = false;
    allLoaded_ = true;
    query_.Close();
    document_ = {};
    nextLine_ = 0;
    store_.clear();
    model_->rebind();
    for (QLineEdit* e : fields_)
        e->clear();
}

void WCONSULTAFACTURAS::QVStart()
{
    for (const char* name : {"edtQVVFecha", "edtQVVNcliente", "edtQVVPpartida", "edtQVVRfcfact", "edtQVVTotfac1"})
        Field(QString::fromLatin1(name))->setEnabled(true);
    Field(QStringLiteral("edtQVVSucdesc"))->setEnabled(false);
    Field(QStringLiteral("edtQVVUoprazon"))->setEnabled(false);
    readNames();
    showFields();
}

void WCONSULTAFACTURAS::QVRelease()
{
    query_.Close();
    store_.clear();
    model_->rebind();
}

void WCONSULTAFACTURAS::readNames()
{
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W04275"), kObject,
                                    QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? "
                                                   "ORDER BY SucCve"));
        b.SetShort(1, frAV6succve);
        if (b.FetchFirst() == 0)
            Field(QStringLiteral("edtQVVSucdesc"))->setText(qv::RTrim(b.GetText(2)).toUpper());
        b.SetClosable();
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W04276"), kObject,
                                    QStringLiteral("SELECT UopCve, SucCve, UopRazon FROM ZEP.BCUOPERATIVAS "
                                                   "WHERE SucCve = ? AND UopCve = ? ORDER BY SucCve, UopCve"));
        u.SetShort(1, frAV6succve);
        u.SetShort(2, frAV7uopcve);
        if (u.FetchFirst() == 0)
            Field(QStringLiteral("edtQVVUoprazon"))->setText(qv::RTrim(u.GetText(3)).toUpper());
        u.SetClosable();
    });
}

void WCONSULTAFACTURAS::showFields()
{
    Field(QStringLiteral("edtQVVSuccve"))->setText(qv_stdfu_mod::FormatNumber(int(frAV6succve), QStringLiteral("#0;-0")));
    Field(QStringLiteral("edtQVVUopcve"))->setText(qv_stdfu_mod::FormatNumber(int(frAV7uopcve), QStringLiteral("#0;-0")));
    Field(QStringLiteral("edtQVVFecha"))
        ->setText(dateIso_.isEmpty() ? QString() : qvdtfun_mod::FormatDate(qvdtfun_mod::IsoToDate(dateIso_), kDatePicture));
    Field(QStringLiteral("edtQVVNcliente"))->setText(qv_stdfu_mod::FormatNumber(client_, QStringLiteral("#####0;-####0")));
    Field(QStringLiteral("edtQVVPpartida"))->setText(qv_stdfu_mod::FormatNumber(budgetItem_, QStringLiteral("#####0;-####0")));
    Field(QStringLiteral("edtQVVRfcfact"))->setText(rfc_);
    Field(QStringLiteral("edtQVVTotfac1"))->setText(qv_stdfu_mod::FormatNumber(amount_, kAmountFieldPicture));
}

void WCONSULTAFACTURAS::readField(QLineEdit* field)
{
    if (!field || !field->isEnabled())
        return;
    const QString name = field->objectName();
    if (name == QLatin1String("edtQVVFecha")) {
        short invalid = 0;
        const qv::Date d = qv_stdfu_mod::TextToDate(field->text(), kDatePicture, invalid);
        if (invalid != 0) {
            dateIso_.clear();
            qv::ShowMessage(QStringLiteral("Fecha inválida"), qv::MsgButtons::Ok, qv::MsgIcon::None,
                            QStringLiteral("consultafacturas"));
            field->setFocus();
            return;   // the text stays for correction
        }
        dateIso_ = d.isEmptyDay() ? QString() : qvdtfun_mod::ToIsoDate(d);
        field->setText(dateIso_.isEmpty() ? QString() : qvdtfun_mod::FormatDate(d, kDatePicture));
    } else if (name == QLatin1String("edtQVVNcliente")) {
        client_ = QV_AXFUN::TextToLong(field->text(), 6);
        field->setText(qv_stdfu_mod::FormatNumber(client_, QStringLiteral("#####0;-####0")));
    } else if (name == QLatin1String("edtQVVPpartida")) {
        budgetItem_ = QV_AXFUN::TextToLong(field->text(), 8);
        field->setText(qv_stdfu_mod::FormatNumber(budgetItem_, QStringLiteral("#####0;-####0")));
    } else if (name == QLatin1String("edtQVVRfcfact")) {
        // An RFC is found whatever blanks surround it and whatever its case.
        rfc_ = field->text().trimmed().toUpper();
        field->setText(rfc_);
    } else if (name == QLatin1String("edtQVVTotfac1")) {
        QString text = field->text();
        const qv::Currency value = QV_AXFUN::TextToCurrency(text, 15, 2);
        if (value != amount_) {
            amount_ = value;
            reloadPending_ = true;
        }
        field->setText(qv_stdfu_mod::FormatNumber(amount_, kAmountFieldPicture));
    }
}

void WCONSULTAFACTURAS::readAllFields()
{
    // The field being edited is taken as on leaving it.
    if (auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        if (fields_.key(focused).size() > 0)
            readField(focused);
}

void WCONSULTAFACTURAS::Search()
{
    if (busy_)
        return;
    busy_ = true;
    readAllFields();
    reload();
    busy_ = false;
}

void WCONSULTAFACTURAS::EnterAction()
{
    if (busy_)
        return;
    busy_ = true;
    readAllFields();
    if (reloadPending_)
        reload();
    busy_ = false;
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
    const bool ok = qv::screens::Trapped([&] {
        // One statement per combination of the filters given; every value is bound.
        revenue::queries::DocumentQueryFilters f;
        f.branch = frAV6succve;
        f.unit = frAV7uopcve;
        f.date = dateIso_;
        f.client = client_;
        f.rfc = rfc_;
        f.budgetItem = budgetItem_;
        f.total = amount_;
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
    const bool totalPasses = amount_.isZero() || document_.total == amount_;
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
    const bool ok = qv::screens::Trapped([&] {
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
    if (busy_)
        return;
    busy_ = true;
    readAllFields();
    const qv::Date date = dateIso_.isEmpty() ? qv::Date() : qvdtfun_mod::IsoToDate(dateIso_);
    qv::screens::Trapped([&] {
        RCONSULTAFACTURAS_MOD::Execute(frAV6succve, frAV7uopcve, date, amount_, budgetItem_, client_, rfc_);
    });
    if (isEnabled() && !isActiveWindow())
        activateWindow();
    showFields();
    busy_ = false;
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

bool WCONSULTAFACTURAS::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && fields_.key(edit).size() > 0 && edit->isEnabled()) {
        const QString name = edit->objectName();
        const bool numeric = name == QLatin1String("edtQVVNcliente") || name == QLatin1String("edtQVVPpartida")
                             || name == QLatin1String("edtQVVTotfac1");
        if (event->type() == QEvent::FocusOut && !busy_ && isOpen()) {
            short invalid = 0;
            if (name == QLatin1String("edtQVVFecha"))
                qv_stdfu_mod::TextToDate(edit->text(), kDatePicture, invalid);
            // An invalid date is told once the focus has settled, then the focus goes back to it.
            if (invalid != 0)
                QTimer::singleShot(0, this, [this, edit] { readField(edit); });
            else
                readField(edit);
        } else if (event->type() == QEvent::MouseButtonPress
                   && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            if (name == QLatin1String("edtQVVFecha")) {
                edit->setText(qv_mcal_mod::DropCalendar(edit->text(), kDatePicture, edit));
                readField(edit);
                return true;
            }
            if (numeric) {
                QString text = QStringLiteral("0") + edit->text().remove(QLatin1Char(','));
                const double v = QVCALC_MOD::Calculator(qv_stdfu_mod::ToNumber(text, QStringLiteral(".")), edit);
                edit->setText(QString::number(v, 'f', name == QLatin1String("edtQVVTotfac1") ? 2 : 0));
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

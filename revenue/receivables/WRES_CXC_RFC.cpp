#include "revenue/receivables/WRES_CXC_RFC.h"

#include "revenue/receivables/StatementMovements.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/core/Clock.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace revenue {

using qv::Currency;
using qv::data::Cursor;
using qv::screens::PanelCellKind;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;
namespace rx = revenue::receivables;

namespace {

const char* const Object = "WRES_CXC_RFC";
const QString kBranch = QStringLiteral("edtQVVSuccve");
const QString kBranchName = QStringLiteral("edtQVVSucnombre");
const QString kUnit = QStringLiteral("edtQVVUnicve");
const QString kUnitName = QStringLiteral("edtQVVUninombre");
const QString kYear = QStringLiteral("edtQVVAniofis");

QList<PanelColumn> Columns()
{
    using K = PanelCellKind;
    const QString amount = QStringLiteral("###,###,###,##0.00;-##,###,###,##0.00");
    const auto money = [&](const char* field, const char* caption) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromLatin1(caption), .kind = K::Money,
                           .length = 18, .picture = amount};
    };
    return {
        {.field = QStringLiteral("SucCve"), .caption = QStringLiteral("Suc."), .kind = K::Number, .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("UniCve"), .caption = QStringLiteral("Cve."), .kind = K::Number, .length = 2,
         .picture = QStringLiteral("0"), .sixteenBit = true},
        {.field = QStringLiteral("RfcMov"), .caption = QStringLiteral("Rfc Mov"), .kind = K::Text, .length = 13},
        {.field = QStringLiteral("RfcRazon"), .caption = QStringLiteral("Rfc Razon"), .kind = K::Text, .length = 100},
        money("Totfactura", "Importe Facturado"),
        money("TotNcredito", "Importe Notas Credito"),
        money("TotNCargo", "Importe Nota Cargo"),
        money("TotCanceladas", "Importe Canceladas"),
        money("TotComplemento", "Complementos Pago"),
        money("SaldoTotal", "Saldo Total"),
    };
}

QString Key(const QString& rfc) { return rfc.trimmed().toUpper(); }

} // namespace

const qv::screens::FormDecl& WRES_CXC_RFC::Declaration()
{
    using qv::screens::FormFieldKind;
    static const qv::screens::FormDecl decl{
        .object = QString::fromLatin1(Object),
        .caption = QStringLiteral("Resumen de Movimientos x RFC"),
        .helpTopic = QStringLiteral("HLP_WRes_cxc_Rfc.htm"),
        .width = 18960,
        .height = 8040,
        .fields = {{.name = kBranch, .caption = QStringLiteral("Sucursal :"), .kind = FormFieldKind::Display,
                    .chars = 3, .length = 2},
                   {.name = kBranchName, .kind = FormFieldKind::Display, .chars = 40, .length = 50, .newRow = false},
                   {.name = kUnit, .caption = QStringLiteral("Uni. Ope. :"), .kind = FormFieldKind::Display,
                    .chars = 3, .length = 2, .newRow = false},
                   {.name = kUnitName, .kind = FormFieldKind::Display, .chars = 40, .length = 50, .newRow = false},
                   {.name = kYear, .caption = QStringLiteral("Resumen de Movimientos Año Fiscal :"),
                    .kind = FormFieldKind::Whole, .chars = 6, .digits = 4}},
        .buttons = {{.name = QStringLiteral("Btn_refresh"), .text = QStringLiteral("Renovar"),
                     .action = QStringLiteral("reload"), .checksFirst = false}},
        .actions = {QStringLiteral("reload")},
    };
    return decl;
}

WRES_CXC_RFC::WRES_CXC_RFC()
    : QVScreen(QString::fromLatin1(Object)),
      actions_(this, Declaration(), qv::screens::FormActions::Rules{.holdsFields = false, .traps = false}),
      store_(PanelGridModel::StoreFields(Columns()))
{
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);
    form_ = actions_.Build(top, 1);
    form_->left = [this](const QString& field) {
        if (field == kYear && !actions_.Busy()) {
            readYear();
            showFields();
        }
    };
    auto* side = new QVBoxLayout;
    top->addLayout(side);
    actions_.On(QStringLiteral("reload"), [this] {
        readYear();
        reload();
    });
    actions_.AddButtons(side);
    // The buttons follow the fields in the tab order.
    QWidget* previous = form_->LastInTabOrder();
    for (const qv::screens::FormButtonDecl& b : Declaration().buttons) {
        QWidget::setTabOrder(previous, actions_.Button(b.name));
        previous = actions_.Button(b.name);
    }
    side->addStretch(1);
    model_ = new PanelGridModel(Columns(), store_, this);
    // Rows are chosen as in any list; the headings sort nothing.
    grid_ = qv::screens::SetUpPanelView(new QTableView(this), QStringLiteral("ctrS9gs"), model_, store_, nullptr,
                                        {.selection = QAbstractItemView::ExtendedSelection});
    outer->addWidget(grid_, 1);
}

WRES_CXC_RFC::~WRES_CXC_RFC() = default;

QLineEdit* WRES_CXC_RFC::Field(const QString& name) const { return qobject_cast<QLineEdit*>(form_->Widget(name)); }

void WRES_CXC_RFC::qv_Init_all()
{
    branchName_.clear();
    unitName_.clear();
    year_ = short(qv::clock::Today().year());
    store_.clear();
    model_->rebind();
}

void WRES_CXC_RFC::QVStart()
{
    form_->Start();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07592"), QString::fromLatin1(Object),
                                    QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? "
                                                   "ORDER BY SucCve"));
        b.SetShort(1, frAV5Succve);
        if (b.FetchFirst() == 0)
            branchName_ = qv::RTrim(b.GetText(2));
        b.SetClosable();
    });
    RequestReload();
}

void WRES_CXC_RFC::QVRelease()
{
    store_.clear();
    model_->rebind();
}

QList<WRES_CXC_RFC::Summary> WRES_CXC_RFC::Load(short branch, short unit, short year)
{
    QList<Summary> out;
    QString unitName;
    const QStringList series = rx::UnitSeries(branch, unit, QStringLiteral("W07593"), QString::fromLatin1(Object), &unitName);
    // The names of the work area's clients, by RFC (one statement).
    QMap<QString, QString> names;
    Cursor& n = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07594"), QString::fromLatin1(Object),
                                QStringLiteral("SELECT rfcempr, descemp FROM ZEP.CATEMP WHERE SucCve = ? AND UopCve = ? "
                                               "ORDER BY SucCve, UopCve, nemp"));
    n.SetShort(1, branch).SetShort(2, unit);
    for (int st = n.FetchFirst(); st == 0; st = n.FetchNext())
        if (!names.contains(Key(n.GetText(1))))
            names.insert(Key(n.GetText(1)), qv::RTrim(n.GetText(2)));
    n.SetClosable();

    // Every movement of the year under the unit's series, summed per RFC in
    // exact money arithmetic.
    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W07595"), QString::fromLatin1(Object),
        QStringLiteral("SELECT RfcMovCxc, TipMovCxc, CancMovCxc, SubTotalMovCxc, IvaMovCxc, IepsMovCxc, DesctoMovCxc, "
                       "RetenMovCxc FROM ZEP.CXCMOV WHERE FecMovCxc >= ? AND FecMovCxc <= ? "
                       "AND (UPPER(RTRIM(LTRIM(SerieOriCxc))) = UPPER(RTRIM(LTRIM(?))) "
                       "OR UPPER(RTRIM(LTRIM(SerieOriCxc))) = UPPER(RTRIM(LTRIM(?))) "
                       "OR UPPER(RTRIM(LTRIM(SerieOriCxc))) = UPPER(RTRIM(LTRIM(?))) "
                       "OR UPPER(RTRIM(LTRIM(SerieOriCxc))) = UPPER(RTRIM(LTRIM(?))))"));
    c.SetFetchSize(100);
    c.SetDate(1, qv::Date::fromYmd(year, 1, 1)).SetDate(2, qv::Date::fromYmd(year, 12, 31));
    for (int i = 0; i < 4; ++i)
        c.SetText(3 + i, series.value(i));
    QMap<QString, Summary> byRfc;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const QString key = Key(c.GetText(1));
        Summary& s = byRfc[key];
        s.rfc = key;
        const short type = c.GetShort(2);
        const bool cancelled = !qv::RTrim(c.GetText(3)).isEmpty();
        const Currency subtotal = c.GetCurrency(4);
        const Currency retention = c.GetShort(8) == 1 ? subtotal * Currency::fromRaw(400) : Currency();
        const Currency total = subtotal + c.GetCurrency(5) + c.GetCurrency(6) - c.GetCurrency(7) - retention;
        if (cancelled)
            s.cancelled += total;
        else if (type == 1)
            s.invoices += total;
        else if (type == 2)
            s.receipts += total;
        else if (type == 3)
            s.creditNotes += total;
        else if (type == 4)
            s.chargeNotes += total;
    }
    c.SetClosable();
    for (auto it = byRfc.begin(); it != byRfc.end(); ++it) {
        it->name = names.value(it.key());
        out << *it;
    }
    return out;
}

void WRES_CXC_RFC::RequestReload()
{
    actions_.Run(QStringLiteral("reload"));
}

void WRES_CXC_RFC::reload()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    store_.clear();
    qv::screens::Trapped([&] {
        rx::UnitSeries(frAV5Succve, frAV6UniCve, QStringLiteral("W07593"), QString::fromLatin1(Object), &unitName_);
        int line = 0;
        for (const Summary& s : Load(frAV5Succve, frAV6UniCve, year_))
            store_.addRow(++line, {int(frAV5Succve), int(frAV6UniCve), s.rfc, s.name, PanelGridModel::MoneyValue(s.invoices),
                                   PanelGridModel::MoneyValue(s.creditNotes), PanelGridModel::MoneyValue(s.chargeNotes),
                                   PanelGridModel::MoneyValue(s.cancelled), PanelGridModel::MoneyValue(s.receipts),
                                   PanelGridModel::MoneyValue(s.balance())});
    });
    model_->rebind();
    QApplication::restoreOverrideCursor();
    showFields();
}

void WRES_CXC_RFC::readYear()
{
    // An empty year keeps the one shown before.
    form_->TakeAll();
    if (const int year = form_->WholeOf(kYear); year != 0)
        year_ = short(year);
}

void WRES_CXC_RFC::showFields()
{
    form_->SetText(kBranch, qv_stdfu_mod::FormatNumber(int(frAV5Succve), QStringLiteral("#0;-0")));
    form_->SetText(kBranchName, branchName_);
    form_->SetText(kUnit, qv_stdfu_mod::FormatNumber(int(frAV6UniCve), QStringLiteral("0")));
    form_->SetText(kUnitName, unitName_);
    form_->SetWhole(kYear, year_);
}

void WRES_CXC_RFC::QVMoveMnu(int n)
{
    if (n == 4)
        RequestReload();
}

bool WRES_CXC_RFC::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5 && !actions_.Busy()) {
        RequestReload();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        Unload();
        return true;
    }
    return false;
}

} // namespace revenue

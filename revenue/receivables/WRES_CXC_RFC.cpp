#include "revenue/receivables/WRES_CXC_RFC.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/receivables/StatementMovements.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/core/Clock.h"
#include "runtime/core/DateText.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <optional>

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
    : DeclaredPanel(Declaration(),
                    {.grid = QStringLiteral("ctrS9gs"), .columns = Columns(),
                     .refreshAction = QStringLiteral("reload"),
                     // Rows are chosen as in any list; the headings sort nothing.
                     .unsorted = [] {
                         QStringList all;
                         for (const PanelColumn& c : Columns())
                             all << c.field;
                         return all;
                     }(),
                     // One reload at a time (it traps its own failures).
                     .rules = {.holdsFields = false, .traps = false},
                     // "Renovar" at the top right, after the fields in the tab order.
                     .beside = {QStringLiteral("Btn_refresh")},
                     .selection = QAbstractItemView::ExtendedSelection})
{
    Form()->left = [this](const QString& field) {
        if (field == kYear && !Busy()) {
            readYear();
            showFields();
        }
    };
    // The refresh button, F5 and the refresh command reload; Esc closes.
    SetHooks({.refresh = [this] {
        readYear();
        reload();
    }});
}

WRES_CXC_RFC::~WRES_CXC_RFC() = default;

QLineEdit* WRES_CXC_RFC::Field(const QString& name) const { return qobject_cast<QLineEdit*>(Form()->Widget(name)); }

void WRES_CXC_RFC::qv_Init_all()
{
    branchName_.clear();
    unitName_.clear();
    year_ = short(qv::clock::Today().year());
    DeclaredPanel::qv_Init_all();
}

void WRES_CXC_RFC::QVStart()
{
    DeclaredPanel::QVStart();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        if (const auto n = qv::lookups::ReadBranchName(frAV5Succve, qv::lookups::NameSource::View,
                                                       {QStringLiteral("W07592"), QString::fromLatin1(Object)}))
            branchName_ = qv::RTrim(*n);
    });
    RequestReload();
}

void WRES_CXC_RFC::QVRelease()
{
    Store().clear();
    Shown();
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
    // A year no date can have has no movements.
    const std::optional<qv::YearBounds> dates = qv::BoundsOfYear(year);
    c.SetDateTime(1, dates ? dates->first : QString()).SetDateTime(2, dates ? dates->last : QString());
    for (int i = 0; i < 4; ++i)
        c.SetText(3 + i, series.value(i));
    QMap<QString, Summary> byRfc;
    for (int st = dates ? c.FetchFirst() : 101; st == 0; st = c.FetchNext()) {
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
    Guard([this] {
        readYear();
        reload();
    });
}

void WRES_CXC_RFC::reload()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Store().clear();
    qv::screens::Trapped([&] {
        rx::UnitSeries(frAV5Succve, frAV6UniCve, QStringLiteral("W07593"), QString::fromLatin1(Object), &unitName_);
        for (const Summary& s : Load(frAV5Succve, frAV6UniCve, year_))
            AddRow({int(frAV5Succve), int(frAV6UniCve), s.rfc, s.name, PanelGridModel::MoneyValue(s.invoices),
                    PanelGridModel::MoneyValue(s.creditNotes), PanelGridModel::MoneyValue(s.chargeNotes),
                    PanelGridModel::MoneyValue(s.cancelled), PanelGridModel::MoneyValue(s.receipts),
                    PanelGridModel::MoneyValue(s.balance())});
    });
    Shown();
    QApplication::restoreOverrideCursor();
    showFields();
}

void WRES_CXC_RFC::readYear()
{
    // An empty year keeps the one shown before.
    Form()->TakeAll();
    if (const int year = Form()->WholeOf(kYear); year != 0)
        year_ = short(year);
}

void WRES_CXC_RFC::showFields()
{
    Form()->SetText(kBranch, qv_stdfu_mod::FormatNumber(int(frAV5Succve), QStringLiteral("#0;-0")));
    Form()->SetText(kBranchName, branchName_);
    Form()->SetText(kUnit, qv_stdfu_mod::FormatNumber(int(frAV6UniCve), QStringLiteral("0")));
    Form()->SetText(kUnitName, unitName_);
    Form()->SetWhole(kYear, year_);
}

} // namespace revenue

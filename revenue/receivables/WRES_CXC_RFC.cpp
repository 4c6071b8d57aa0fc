/*
 * Fills a grid with one row of yearly receivables totals per RFC, read a page at a time. reload()
 * drops the reading under way, builds a Pages object from the branch, unit, year and the unit's
 * series, and lets ReadPaged pull rows through addRows(). Pages writes the grouped SQL, remembers
 * the last RFC it returned and resumes after it. The typed year reaches year_ through readYear(),
 * which runs ahead of reload(). pages_ is held only while rows may be left; addRows() frees it at
 * the end or on a failure.
 */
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
#include <QScopeGuard>
#include <utility>

namespace revenue {

using qv::Currency;
using qv::data::Cursor;
using qv::screens::PanelCellKind;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;
namespace rx = revenue::receivables;

namespace {

const char* const Object = "WRES_CXC_RFC";
// Widget names shared by the declaration, the leave handler and the methods that read and show the
// fields.
const QString kBranch = QStringLiteral("edtQVVSuccve");
const QString kBranchName = QStringLiteral("edtQVVSucnombre");
const QString kUnit = QStringLiteral("edtQVVUnicve");
const QString kUnitName = QStringLiteral("edtQVVUninombre");
const QString kYear = QStringLiteral("edtQVVAniofis");

// The order here is the order in which addRows() lists its values and that of the Column enum in
// the header; a column moved in one must move in all three.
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

} // namespace

// The summary's rows a page at a time, in the order of the RFC (trimmed, upper
// case) through the movements' index on it: each page sums in the statement
// the movements of its RFCs only, and names each RFC after the first client of
// the work area that has it. The movements without an RFC come first, in one
// row of their own.
class WRES_CXC_RFC::Pages {
public:
    // Takes the series already looked up and runs no query itself; the first read happens in
    // Next().
    Pages(short branch, short unit, short year, QStringList series)
        : branch_(branch), unit_(unit), year_(year), series_(std::move(series))
    {
    }

    // The next rows, up to `limit` of them (0: all the rest) besides the row
    // without an RFC.
    QList<Summary> Next(int limit)
    {
        QList<Summary> out;
        if (ended_)
            return out;
        // Checked before any statement is built, so bind() has real dates whenever Next() reaches
        // it.
        if (!qv::BoundsOfYear(year_)) {   // a year no date can have has no movements
            ended_ = true;
            return out;
        }
        // The row without an RFC is read once, ahead of the first page, and does not count towards
        // the limit: a first call with limit 50 can return 51 rows.
        if (!started_)
            readBlank(out);
        // The kind depends on two things: whether an earlier call already set a position (First or
        // All against Next or Rest), and whether the page is limited (First or Next against All or
        // Rest). It must be chosen before started_ is set below.
        const Kind kind = !started_ ? (limit > 0 ? Kind::First : Kind::All) : (limit > 0 ? Kind::Next : Kind::Rest);
        started_ = true;
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, Name(kind), QString::fromLatin1(Object), Sql(kind, limit));
        bind(c, kind);
        int read = 0;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            ++read;
            Summary s;
            s.rfc = qv::RTrim(c.GetText(1));
            s.name = qv::RTrim(c.GetText(2));
            // The sums arrive as whole ten-thousandths, so 12.50 comes as 125000 and no floating
            // point is involved. Columns 3 to 7 follow the order of the amounts in SumsSql():
            // types 1, 3 and 4, the cancelled, then type 2.
            s.invoices = Currency::fromRaw(c.GetInt64(3));
            s.creditNotes = Currency::fromRaw(c.GetInt64(4));
            s.chargeNotes = Currency::fromRaw(c.GetInt64(5));
            s.cancelled = Currency::fromRaw(c.GetInt64(6));
            s.receipts = Currency::fromRaw(c.GetInt64(7));
            // The next page asks for RFCs greater than this one, so the rows must come in
            // ascending RFC order.
            after_ = s.rfc;
            out << s;
        }
        c.SetClosable();
        // A short page proves the end. With a limit of 50 and exactly 50 RFCs the end is not yet
        // known: the next call reads none, and 0 < 50 ends it.
        ended_ = limit <= 0 || read < limit;
        return out;
    }
    bool AtEnd() const { return ended_; }

private:
    enum class Kind { First, Next, Rest, All, Blank };

    // Each kind has its own cursor name because each has a different statement text. Blank falls
    // out of the switch to the last return.
    static QString Name(Kind kind)
    {
        switch (kind) {
        case Kind::First: return QStringLiteral("W07595");
        case Kind::Next: return QStringLiteral("W07596");
        case Kind::Rest: return QStringLiteral("W07597");
        case Kind::All: return QStringLiteral("W07598");
        case Kind::Blank: break;
        }
        return QStringLiteral("W07599");
    }

    // Invoiced, credit notes, charge notes (active ones of each type), the
    // cancelled of any type and the receipts, in whole ten-thousandths (named
    // S1 to S5 where given names).
    static QString SumsSql(bool named)
    {
        const QString total = rx::MovementTotalSql();
        const QString active = rx::ActiveMovementSql();
        // One conditional sum per type lets a single pass over the movements fill all the amounts.
        // An inactive movement adds 0 here, whatever its type.
        const auto of = [&](int type) {
            return QStringLiteral("CASE WHEN %1 AND TipMovCxc = %2 THEN %3 ELSE 0 END").arg(active).arg(type).arg(total);
        };
        // This order is read back by position in Next() and readBlank(). The fourth amount
        // reverses the test: an inactive movement of 80.00 adds 80.00 to the cancelled and nothing
        // to the other four.
        const QStringList amounts = {of(1), of(3), of(4), QStringLiteral("CASE WHEN %1 THEN 0 ELSE %2 END").arg(active, total),
                                     of(2)};
        QStringList sums;
        for (qsizetype i = 0; i < amounts.size(); ++i)
            sums << QStringLiteral("SUM(%1)").arg(amounts[i]) + (named ? QStringLiteral(" AS S%1").arg(i + 1) : QString());
        return sums.join(QStringLiteral(", "));
    }

    // The movements of the year under one of the unit's four series.
    static QString WhereSql(const QString& rfc)
    {
        // The caller's RFC condition comes first, so its parameter, if it has one, is bound before
        // the two dates and the four series. The parentheses around the OR keep the RFC and date
        // conditions applied to all four series.
        return QStringLiteral(" FROM ZEP.CXCMOV WHERE ") + rfc +
               QStringLiteral(" AND FecMovCxc >= ? AND FecMovCxc <= ? "
                              "AND (UPPER(RTRIM(LTRIM(SerieOriCxc))) = UPPER(RTRIM(LTRIM(?))) "
                              "OR UPPER(RTRIM(LTRIM(SerieOriCxc))) = UPPER(RTRIM(LTRIM(?))) "
                              "OR UPPER(RTRIM(LTRIM(SerieOriCxc))) = UPPER(RTRIM(LTRIM(?))) "
                              "OR UPPER(RTRIM(LTRIM(SerieOriCxc))) = UPPER(RTRIM(LTRIM(?))))");
    }

    static QString Sql(Kind kind, int limit)
    {
        const QString key = QStringLiteral("UPPER(RTRIM(LTRIM(RfcMovCxc)))");
        // There is no GROUP BY here, so one row comes back even when nothing matches; the leading
        // COUNT(*) tells the two cases apart.
        if (kind == Kind::Blank)
            return QStringLiteral("SELECT COUNT(*), ") + SumsSql(false) + WhereSql(key + QStringLiteral(" IS NULL"));
        const bool after = kind == Kind::Next || kind == Kind::Rest;
        // Resuming by key keeps each RFC whole on one page. With a limit of 2 and RFCs A, B and C,
        // the first page reads A and B, the next asks for those after B and gets C, and 1 < 2 ends
        // the reading.
        QString groups = QStringLiteral("SELECT ") + key + QStringLiteral(" AS RFC, ") + SumsSql(true) +
                         WhereSql(key + (after ? QStringLiteral(" > ?") : QStringLiteral(" IS NOT NULL"))) +
                         QStringLiteral(" GROUP BY ") + key + QStringLiteral(" ORDER BY ") + key;
        if (kind == Kind::First || kind == Kind::Next)
            groups += QStringLiteral(" LIMIT %1").arg(limit);
        // The name is looked up outside the grouped query, so only for the RFCs of this page. The
        // client with the lowest number gives it; an RFC with no client in the branch and unit
        // still gets its row, without a name. The outer ORDER BY is needed because the order of an
        // inner query is not guaranteed to carry through.
        return QStringLiteral("SELECT G.RFC, (SELECT E.descemp FROM ZEP.CATEMP E WHERE E.SucCve = ? AND E.UopCve = ? "
                              "AND UPPER(RTRIM(LTRIM(E.rfcempr))) = G.RFC ORDER BY E.nemp LIMIT 1), "
                              "G.S1, G.S2, G.S3, G.S4, G.S5 FROM (") +
               groups + QStringLiteral(") G ORDER BY G.RFC");
    }

    // Parameters go in the order of their marks in the text: branch and unit for the name lookup,
    // the last RFC when resuming, the first and last dates, then the four series. The blank
    // statement has no name lookup and starts at the dates. A series missing from the list is
    // bound as an empty text.
    void bind(Cursor& c, Kind kind) const
    {
        int i = 1;
        if (kind != Kind::Blank) {
            c.SetShort(i++, branch_).SetShort(i++, unit_);
            if (kind == Kind::Next || kind == Kind::Rest)
                c.SetText(i++, after_);
        }
        const std::optional<qv::YearBounds> dates = qv::BoundsOfYear(year_);
        c.SetDateTime(i++, dates ? dates->first : QString()).SetDateTime(i++, dates ? dates->last : QString());
        // An empty series matches no movement (bound as NULL).
        for (int k = 0; k < 4; ++k)
            c.SetText(i++, series_.value(k));
    }

    void readBlank(QList<Summary>& out) const
    {
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, Name(Kind::Blank), QString::fromLatin1(Object),
                                    Sql(Kind::Blank, 0));
        bind(c, Kind::Blank);
        // A count of 0 adds no row, so the grid shows no empty line when each movement has an RFC.
        // The count also shifts the sums: they start at column 2, not 3.
        if (c.FetchFirst() == 0 && c.GetInt64(1) > 0) {
            Summary s;
            s.invoices = Currency::fromRaw(c.GetInt64(2));
            s.creditNotes = Currency::fromRaw(c.GetInt64(3));
            s.chargeNotes = Currency::fromRaw(c.GetInt64(4));
            s.cancelled = Currency::fromRaw(c.GetInt64(5));
            s.receipts = Currency::fromRaw(c.GetInt64(6));
            out << s;
        }
        c.SetClosable();
    }

    short branch_, unit_, year_;
    QStringList series_;
    QString after_;   // the last RFC read
    bool started_ = false, ended_ = false;
};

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
    // Leaving the year field stores and redisplays the year but does not reload; the rows stay
    // those of the last reload. An emptied field gets its previous year back.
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
    // The year is set before the first readYear(), which keeps it when the field is empty.
    year_ = short(qv::clock::Today().year());
    DeclaredPanel::qv_Init_all();
}

void WRES_CXC_RFC::QVStart()
{
    DeclaredPanel::QVStart();
    // Trapped apart from the reload, so a failure to read the branch name leaves the name empty
    // and the list is still requested.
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
    // The reading stops before its Pages object is dropped, since the paging callbacks work on it.
    StopReading();
    pages_.reset();
    Store().clear();
    Shown();
}

QList<WRES_CXC_RFC::Summary> WRES_CXC_RFC::Load(short branch, short unit, short year)
{
    QString unitName;
    // Reads everything in one call, with the row without an RFC first. The unit's name comes along
    // with the series and is not used here. Nothing is trapped, so a failure reaches the caller.
    Pages pages(branch, unit, year,
                rx::UnitSeries(branch, unit, QStringLiteral("W07593"), QString::fromLatin1(Object), &unitName));
    return pages.Next(0);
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
    // The old reading and its rows go first; otherwise a late page of the previous year could be
    // added below the new rows.
    StopReading();
    pages_.reset();
    Store().clear();
    // If the series cannot be read, pages_ stays null, no reading starts and the grid is left
    // empty. The same call fills unitName_, which is why showFields() comes at the end.
    qv::screens::Trapped([&] {
        pages_ = std::make_unique<Pages>(
            frAV5Succve, frAV6UniCve, year_,
            rx::UnitSeries(frAV5Succve, frAV6UniCve, QStringLiteral("W07593"), QString::fromLatin1(Object), &unitName_));
    });
    // The first callback adds one page; the last one adds all the rows that remain.
    if (pages_)
        ReadPaged([this] { return addRows(PageSize); }, 0, [this] { addRows(0); });
    Shown();
    QApplication::restoreOverrideCursor();
    showFields();
}

bool WRES_CXC_RFC::addRows(int limit)
{
    // Once the list has ended pages_ is null, so a further call adds nothing and returns false.
    if (!pages_)
        return false;
    // At the end (or on a failure) the reading is over.
    auto ended = qScopeGuard([this] { pages_.reset(); });
    // Invoices of 1,000.00, charge notes of 50.00, credit notes of 100.00 and receipts of 400.00
    // give a balance of 550.00. The cancelled amount has its own column and does not enter the
    // balance.
    for (const Summary& s : pages_->Next(limit))
        AddRow({int(frAV5Succve), int(frAV6UniCve), s.rfc, s.name, PanelGridModel::MoneyValue(s.invoices),
                PanelGridModel::MoneyValue(s.creditNotes), PanelGridModel::MoneyValue(s.chargeNotes),
                PanelGridModel::MoneyValue(s.cancelled), PanelGridModel::MoneyValue(s.receipts),
                PanelGridModel::MoneyValue(s.balance())});
    if (pages_->AtEnd())
        return false;
    // Only here may more rows follow, so the guard is called off and pages_ keeps its position for
    // the next page.
    ended.dismiss();
    return true;
}

void WRES_CXC_RFC::readYear()
{
    // An empty year keeps the one shown before.
    Form()->TakeAll();
    // WholeOf() giving 0 stands for no year, so a typed 0 also keeps the previous one. The field
    // takes four digits, and 9999 fits in a short.
    if (const int year = Form()->WholeOf(kYear); year != 0)
        year_ = short(year);
}

// Writes the stored values back into the form, so the year shown is the one the next reload uses,
// unless the user types another.
void WRES_CXC_RFC::showFields()
{
    Form()->SetText(kBranch, qv_stdfu_mod::FormatNumber(int(frAV5Succve), QStringLiteral("#0;-0")));
    Form()->SetText(kBranchName, branchName_);
    Form()->SetText(kUnit, qv_stdfu_mod::FormatNumber(int(frAV6UniCve), QStringLiteral("0")));
    Form()->SetText(kUnitName, unitName_);
    Form()->SetWhole(kYear, year_);
}

} // namespace revenue

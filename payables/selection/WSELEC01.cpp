#include "payables/selection/WSELEC01.h"

#include "payables/selection/PCPSELECCION_MOD.h"
#include "payables/selection/PCPSELMAS_MOD.h"
#include "payables/selection/SelectionKey.h"
#include "payables/selection/WCPENVIOFACTO.h"

#include "payables/contra_recibo_elaboration/PBUSCA1_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BesideMenu.h"
#include "runtime/core/Clock.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <array>
#include <utility>

using namespace qv::screens;
using namespace Qt::StringLiterals;
using payables::selection::BindKey;
using payables::selection::ContraReciboKey;
using qv::data::Cursor;

namespace payables {

namespace {

// The first reading's needs made ready after the opening (see warm).
const QEvent::Type kWarm = QEvent::Type(QEvent::registerEventType());

const QString kObject = u"WSELEC01"_s;
const QString kYear = u"edtQVVAnio"_s;
const QString kFrom = u"edtQVVPeriodo"_s;
const QString kTo = u"edtQVVPeriodo1"_s;
const QString kClass = u"cmbQVVProvcls"_s;
const QString kNumber = u"edtQVVProvnum"_s;
const QString kName = u"edtQVVProvnom"_s;
const QString kRfc = u"edtQVVProvrfc"_s;
const QString kStatus = u"cmbQVVCorestat"_s;
const QString kIden = u"cmbQVVCoreiden"_s;
const QString kBranch = u"dynQVVSucursal"_s;
const QString kUnit = u"cmbQVVUnidad"_s;
const QString kProgramme = u"cmbQVVPrograma"_s;
const QString kTotals[5] = {u"edtQVVTotalneto"_s, u"edtQVVTotal"_s, u"edtQVVTotalfact"_s, u"edtQVVTotalnafin"_s,
                            u"edtQVVTotalpapel"_s};
const QString kMassMark = u"Btn_marca_pago"_s;
const QString kMassClear = u"Btn_quitar_marca"_s;
const QString kPublication = u"Btn_publicacion"_s;
const QString kAmountPic = u"###,###,##0.00;-##,###,##0.00"_s;

QPointer<WSELEC01>& openPanel()
{
    static QPointer<WSELEC01> p;
    return p;
}

WSELEC01::User& pendingUser()
{
    static WSELEC01::User u;
    return u;
}

QList<PanelColumn> columns()
{
    using K = PanelCellKind;
    const auto number = [](const char* field, const char* caption, int length, const char* picture,
                           bool sixteen = true) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .kind = K::Number,
                           .length = length, .picture = QString::fromLatin1(picture), .sixteenBit = sixteen};
    };
    const auto money = [](const char* field, const char* caption, int length = 14,
                          const char* picture = "###,###,##0.00;-##,###,##0.00") {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption),
                           .kind = K::Money, .length = length, .picture = QString::fromLatin1(picture)};
    };
    const auto date = [](const char* field, const char* caption) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .kind = K::Date,
                           .length = 10, .picture = u"dd/mm/yyyy"_s};
    };
    const auto text = [](const char* field, const char* caption, int length, bool visible = true) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .kind = K::Text,
                           .length = length, .visible = visible};
    };
    const auto tick = [](const char* field, const char* caption) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .kind = K::Check,
                           .length = 1, .editable = true};
    };
    const auto red = [](PanelColumn c) {
        c.redNegative = true;
        return c;
    };
    const char* small = "########0.00;-#######0.00";
    PanelColumn year = number("anio", "Año", 4, "###0;-##0");
    year.visible = false;
    PanelColumn cls = number("provcls", "Tipo de proveedor", 2, "#0;-0");
    cls.visible = false;
    PanelColumn resource = number("corerecurso", "Identificador de recursos monetarios", 1, "#");
    resource.valueList = {{1, u"Propios"_s}, {2, u"Fiscales"_s}};
    return {
        number("provnum", "No.", 6, "###0;-##0", false),
        text("provnom", "Proveedor", 50),
        number("emprempr", "No.", 2, "##;-#"),
        text("SucDesc", "Sucursal", 10),
        number("emprsuc", "No.", 2, "#"),
        text("UopRazon", "U. Operativa", 15),
        number("periodo", "Periodo", 2, "##;-#"),
        number("corefolio", "Folio", 4, "###0;-##0", false),
        number("corenume", "CRS", 6, "#####0;-####0", false),
        tick("corepaga", "S/N"),
        tick("corepapel", "Papel"),
        tick("coreselec", "Publicación"),
        date("corefrxs", "F/recepción"),
        date("corefeve", "F/vencimiento"),
        date("corevennafin", "F/Ven-Nafin"),
        date("corefpago", "F/de pago"),
        text("coreiden", "Pago", 2),
        red(money("coreimpc", "Importe")),
        money("coreieps", "IEPS", 12, small),
        money("coreiva", "IVA"),
        number("coreajufolio", "No.", 6, "#####0;-####0", false),
        money("coreimpa", "Ajuste"),
        money("coreimpaiva", "Ajuste iva"),
        money("coreimpbon", "Bon. 1%", 12, small),
        money("coreivabon", "Bon. IVA 1%", 12, small),
        red(money("coreimtot", "Importe Neto")),
        date("corepublicado", "F/Publicación"),
        date("coredescontado", "F/descontado"),
        date("corefpagobco", "F/P/Banco"),
        money("corenuche", "Num.Cheque", 10, "#########0;-########0"),
        money("coreimche", "Imp.Cheque"),
        number("corectaque", "Cta.Cheque", 4, "###0;-##0"),
        text("corenucta", "Núm.Cuenta", 18),
        number("corenubco", "Banco", 4, "###0;-##0"),
        text("nombco", "Acreedor", 60),
        year,
        text("corestat", "Estatus del documento", 2, false),
        cls,
        text("corefacto", "Pago", 1),
        resource,
        number("coresolicitud", "Solicitud", 6, "#####0;-####0", false),
    };
}

QList<FormEntry> allEntry(const char* caption) { return {{.key = 0, .caption = QString::fromUtf8(caption)}}; }

bool unpublished(const QString& date) { return date.trimmed().isEmpty() || date.startsWith(u"0001"_s); }

} // namespace

const FormDecl& WSELEC01::Declaration()
{
    using F = FormFieldKind;
    static const FormDecl decl{
        .object = kObject,
        .caption = u"Selección de contra recibos para su pago"_s,
        .helpTopic = u"HLP_WSelec01.htm"_s,
        .left = 45,
        .top = 375,
        .width = 20340,
        .height = 6810,
        .fields = {
            {.name = kYear, .caption = u"Año :"_s, .kind = F::Whole, .digits = 4, .picture = u"###0;-##0"_s,
             .calculator = true},
            {.name = kFrom, .caption = u"Del periodo :"_s, .kind = F::Whole, .digits = 2, .picture = u"##;-#"_s,
             .calculator = true, .newRow = false},
            {.name = kTo, .caption = u"al"_s, .kind = F::Whole, .digits = 2, .picture = u"##;-#"_s,
             .calculator = true, .newRow = false},
            {.name = kClass, .caption = u"Proveedor :"_s, .kind = F::List,
             .entries = {{.key = 1, .caption = u"Mrc. General"_s}, {.key = 0, .caption = u"Todo"_s}},
             .initial = 0, .newRow = false},
            {.name = kNumber, .kind = F::Whole, .digits = 6, .picture = u"###0;-##0"_s, .calculator = true,
             .enabledWhen = [](const DeclaredForm& f) { return f.KeyOf(kClass).toInt() != 0; }, .newRow = false},
            {.name = kName, .kind = F::Display, .chars = 40, .length = 50},
            {.name = kRfc, .kind = F::Display, .chars = 13, .length = 13, .upper = true, .newRow = false},
            {.name = kStatus, .caption = u"Estatus:"_s, .kind = F::List,
             .entries = {{.key = u"C"_s, .caption = u"Adeudos"_s}, {.key = u"P"_s, .caption = u"Pagos"_s}},
             .initial = u"C"_s, .newRow = false},
            {.name = kIden, .caption = u"Tipo:"_s, .kind = F::List,
             .entries = {{.key = u"C"_s, .caption = u"Central"_s}, {.key = u"L"_s, .caption = u"Local"_s}},
             .initial = u"C"_s, .newRow = false},
            {.name = kBranch, .caption = u"Sucursal:"_s, .kind = F::List, .chars = 30,
             .source = {.table = u"ZEP.BCSUCURSALES"_s, .key = u"SucCve"_s, .caption = u"SucDesc"_s,
                        .cursor = u"DC0432SucCve"_s,
                        .read = [](const DeclaredForm&) { return allEntry("TODAS LAS SUCURSALES"); }},
             .initial = 0},
            {.name = kUnit, .caption = u"U.Operativa:"_s, .kind = F::List, .chars = 30,
             .source = {.cursor = u"W00434"_s,
                        .sql = u"SELECT UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? "
                               "ORDER BY SucCve, UopCve"_s,
                        .bind = [](Cursor& c, const DeclaredForm& f) {
                            c.SetShort(1, short(f.KeyOf(kBranch).toInt()));
                        },
                        .read = [](const DeclaredForm&) { return allEntry("TODAS LAS UNIDADES"); }},
             .initial = 0, .newRow = false},
            {.name = kProgramme, .caption = u"Programa:"_s, .kind = F::List,
             .entries = {{.key = 1, .caption = u"OTROS"_s}, {.key = 5, .caption = u"DAZ"_s}}, .initial = 1,
             .newRow = false},
            {.name = kTotals[0], .caption = u"Consulta:"_s, .kind = F::Amount, .digits = 14, .picture = kAmountPic,
             .readOnly = true, .below = true},
            {.name = kTotals[1], .caption = u"Seleccionado:"_s, .kind = F::Amount, .digits = 14,
             .picture = kAmountPic, .readOnly = true, .newRow = false, .below = true},
            {.name = kTotals[2], .caption = u"Publicado:"_s, .kind = F::Amount, .digits = 14, .picture = kAmountPic,
             .readOnly = true, .newRow = false, .below = true},
            {.name = kTotals[3], .caption = u"NAFIN:"_s, .kind = F::Amount, .digits = 14, .picture = kAmountPic,
             .readOnly = true, .newRow = false, .below = true},
            {.name = kTotals[4], .caption = u"Papel:"_s, .kind = F::Amount, .digits = 14, .picture = kAmountPic,
             .readOnly = true, .newRow = false, .below = true},
        },
        .buttons = {
            {.name = kMassMark, .text = u"Selección masiva"_s, .action = u"mark"_s},
            {.name = kMassClear, .text = u"Quitar selección masiva"_s, .action = u"clear"_s},
            {.name = kPublication, .text = u"Publicacion parcial"_s, .action = u"publication"_s},
            {.name = u"qvBtn54"_s, .text = u"Renovar"_s, .action = u"refresh"_s, .checksFirst = false,
             .picture = u"Qv_rfrsh.bmp"_s},
            {.name = u"Btn_cance1"_s, .text = u"Salir"_s, .closes = true, .picture = u"Qv_salir.bmp"_s},
        },
        .actions = {u"mark"_s, u"clear"_s, u"publication"_s, u"refresh"_s},
        .nonWaiting = true,
    };
    return decl;
}

WSELEC01::WSELEC01()
    : DeclaredPanel(Declaration(), {.grid = u"ctrS2gs"_s,
                                    .columns = columns(),
                                    .refreshAction = u"refresh"_s,
                                    .menu = {{.caption = u"Publicacion parcial"_s, .id = u"Publicacion_total"_s,
                                              .action = u"publication"_s},
                                             {.caption = u"Selección masiva"_s, .id = u"Marcar_Pago"_s,
                                              .action = u"mark"_s},
                                             {.caption = u"Quitar selección masiva"_s, .id = u"Quitar_marca"_s,
                                              .action = u"clear"_s}},
                                    .menuFollowsButtons = true})
{
    setEntryKind(EntryKind::NonWaiting);
    Form()->changed = [this](const QString& field) { fieldChanged(field); };
    Form()->left = [this](const QString& field) { fieldLeft(field); };
    SetHooks({.refresh = [this] { Reload(); }, .stale = [this] { return stale_; }});
    On(u"mark"_s, [this] { mass(u"S"_s); });
    On(u"clear"_s, [this] { mass(u"Q"_s); });
    On(u"publication"_s, [] { WCPENVIOFACTO::Open(); });
    // A mark clicked in the grid goes to its procedure; the list is read
    // again afterwards, so the box shows what was stored.
    connect(Model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex&) {
        const int column = from.column();
        if (loading_ || (column != ColCorepaga && column != ColCorepapel && column != ColCoreselec))
            return;
        const int row = from.row();
        QTimer::singleShot(0, this, [this, row, column] { Guard([this, row, column] { markClicked(row, column); }); });
    });
}

WSELEC01::~WSELEC01() { dropTotals(); }

// A screen closed before its totals came drops them with the statement's result.
void WSELEC01::dropTotals()
{
    if (!totalsPending_)
        return;
    totalsPending_ = false;
    lookedAt_.clear();
    if (Cursor* t = Cursor::Find(qvmdlcon_MOD::ConnDefault, totalsCursor_))
        t->SetClosable();
}

void WSELEC01::QVRelease()
{
    dropTotals();
    DeclaredPanel::QVRelease();
}

void WSELEC01::Open(short branch, short unit, const User& user)
{
    // Chosen again from the menu, the open panel comes to the front.
    if (WSELEC01* shown = Current()) {
        qv::BringToFrontAfterMenu(shown);
        return;
    }
    pendingUser() = user;
    qv::OpenBesideMenu(openPanel(), [&](WSELEC01& panel) {
        short b = branch, u = unit;
        panel.QVObjDsp(b, u);
    });
}

WSELEC01* WSELEC01::Current()
{
    QPointer<WSELEC01>& open = openPanel();
    return open && open->isLoaded() ? open.data() : nullptr;
}

void WSELEC01::qv_Init_all()
{
    user_ = pendingUser();
    for (qv::Currency& t : totals_)
        t = qv::Currency();
    blocked_ = stale_ = loading_ = massOpen_ = false;
    DeclaredPanel::qv_Init_all();
}

void WSELEC01::QVStart()
{
    DeclaredPanel::QVStart();
    Form()->SetWhole(kYear, qv::clock::Today().year());
    if (user_.homeBranch > 0) {
        Form()->SetKey(kBranch, int(user_.homeBranch));
        Form()->SetEnabled(kBranch, false);
        Form()->FillList(kUnit);
        Form()->SetKey(kUnit, user_.homeUnit > 0 ? int(user_.homeUnit) : 0);
    }
    refreshAccess();
    Reload();
    if (QWidget* first = Form()->Widget(kFrom))
        first->setFocus();
    // once the panel is shown
    QCoreApplication::postEvent(this, new QEvent(kWarm), Qt::LowEventPriority - 2);
}

bool WSELEC01::privileged() const
{
    const QString account = qv::RTrim(user_.account).toUpper();
    for (const QString& p : user_.privileged)
        if (p.trimmed().toUpper() == account)
            return true;
    return false;
}

// Branch 1 publishes and sees the paper marks; the mass marking is for the
// privileged accounts there, or opened (at any branch) by the lookup of a
// supplier that is not blocked for a user without home branch.
void WSELEC01::refreshAccess()
{
    const bool central = frAV28SucCve == 1;
    const bool mass = !blocked_ && (massOpen_ || (central && privileged()));
    for (const QString& b : {kMassMark, kMassClear})
        if (QPushButton* button = Button(b))
            button->setEnabled(mass);
    if (QPushButton* button = Button(kPublication))
        button->setEnabled(central);
    Grid()->setColumnHidden(ColCorepapel, !central);
    Grid()->setColumnHidden(ColCorepaga, blocked_);
    const bool allClasses = Form()->KeyOf(kClass).toInt() == 0;
    Grid()->setColumnHidden(ColProvnum, !allClasses);
    Grid()->setColumnHidden(ColProvnom, !allClasses);
}

void WSELEC01::fieldChanged(const QString& field)
{
    if (field == kBranch) {
        Form()->FillList(kUnit);
        Form()->SetKey(kUnit, 0);
    } else if (field == kClass && Form()->KeyOf(kClass).toInt() == 0) {
        Form()->SetWhole(kNumber, 0);
        Form()->SetText(kName, QString());
    }
    if (field == kClass)
        refreshAccess();
    stale_ = true;
}

void WSELEC01::fieldLeft(const QString& field)
{
    if (field == kNumber)
        lookupSupplier();
}

void WSELEC01::lookupSupplier()
{
    short kind = 3, branch = 0, unit = 0, cls = short(Form()->KeyOf(kClass).toInt());
    std::int32_t number = Form()->WholeOf(kNumber);
    QString branchName, unitName, name, status, third, rfc;
    qv::Currency accumulator;
    qv::Date due;
    Trapped([&] {
        PBUSCA1_MOD::Execute(kind, branch, unit, branchName, unitName, cls, number, name, status, third, accumulator,
                             due, rfc);
    });
    Form()->SetText(kName, qv::RTrim(name));
    Form()->SetText(kRfc, rfc.toUpper());
    if (privileged())
        return;
    blocked_ = qv::Trim(status) == u"1"_s;
    massOpen_ = !blocked_ && user_.homeBranch == 0;
    refreshAccess();
    if (blocked_)
        qv::ShowMessage(payables::selection::BlockedSupplierText(), qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

// The statement's conditions for the filters given: a filter left at 0
// ("all") adds none, so each combination is a statement of its own.
WSELEC01::Filters WSELEC01::filters() const
{
    Filters f;
    f.year = short(Form()->WholeOf(kYear));
    f.branch = short(Form()->KeyOf(kBranch).toInt());
    f.unit = short(Form()->KeyOf(kUnit).toInt());
    f.from = short(Form()->WholeOf(kFrom));
    f.to = short(Form()->WholeOf(kTo));
    f.cls = short(Form()->KeyOf(kClass).toInt());
    f.number = Form()->WholeOf(kNumber);
    f.status = Form()->KeyOf(kStatus).toString();
    f.iden = Form()->KeyOf(kIden).toString();
    f.programme = short(Form()->KeyOf(kProgramme).toInt());
    return f;
}

namespace {

// The step that takes the totals sent ahead.
const QEvent::Type kTakeTotals = QEvent::Type(QEvent::registerEventType());

// The supplier and unit of a row, and the list's order.
const QString kListJoins = u" FROM ZEP.CORE1 T1 INNER JOIN ZEP.PROV T2 ON T2.provcls = T1.provcls AND "
                           "T2.provnum = T1.provnum LEFT JOIN ZEP.BCUOPERATIVAS U ON U.SucCve = T1.emprempr AND "
                           "U.UopCve = T1.emprsuc"_s;
const QString kListOrder =
    u" ORDER BY T1.anio, T1.emprempr, T1.emprsuc, T1.provcls, T1.provnum, T1.periodo, T1.corenume"_s;

// A selection of every supplier over a few weeks (the opening's week 0, the
// clerk's week) is read through the weeks' index, its few rows put in the
// list's order; over more weeks, in the list's order from the year's index,
// which gives the first page without reading the rest (the weeks' index
// would have every row of the range sorted first). One supplier's rows come
// from its own index.
bool weeksFew(const WSELEC01::Filters& f) { return f.number == 0 && f.to - f.from < 4; }

// The joins and conditions shared by the list and its totals, and the
// suffix that names the combination's statements.
std::pair<QString, QString> listSelection(const WSELEC01::Filters& f)
{
    QString where = kListJoins + u" WHERE T1.anio = ?"_s;
    QString name;
    const auto given = [&](bool on, const char* condition, const char* tag) {
        if (!on)
            return;
        where += QString::fromLatin1(condition);
        name += QString::fromLatin1(tag);
    };
    given(f.branch != 0, " AND T1.emprempr = ?", "S");
    given(f.unit != 0, " AND T1.emprsuc = ?", "U");
    where += u" AND T1.periodo >= ? AND T1.periodo <= ?"_s;
    given(f.cls != 0, " AND T1.provcls = ?", "C");
    given(f.number != 0, " AND T1.provnum = ?", "N");
    given(weeksFew(f), "", "W");
    where += u" AND T1.corestat = ? AND T1.coreiden = ?"_s;
    // Programme 1 takes the flows 1 and 2, programme 5 the flow 5, any other none.
    where += f.programme == 1 ? u" AND T1.coreflujo IN (1, 2)"_s
           : f.programme == 5 ? u" AND T1.coreflujo = 5"_s
                              : u" AND T1.coreflujo IS NULL AND T1.coreflujo IS NOT NULL"_s;
    name += u"P"_s + QString::number(f.programme == 1 || f.programme == 5 ? f.programme : 0);
    return {where, name};
}

// Binds the filters from the first parameter on; returns the next free position.
int bind(Cursor& c, const WSELEC01::Filters& f)
{
    int p = 1;
    c.SetShort(p++, f.year);
    if (f.branch != 0)
        c.SetShort(p++, f.branch);
    if (f.unit != 0)
        c.SetShort(p++, f.unit);
    c.SetShort(p++, f.from).SetShort(p++, f.to);
    if (f.cls != 0)
        c.SetShort(p++, f.cls);
    if (f.number != 0)
        c.SetLong(p++, f.number);
    c.SetText(p++, f.status).SetText(p++, f.iden);
    return p;
}

// The columns of a row of the list, in the grid's order, and the unit's key
// last (null when the unit is missing from the catalog). The branch and bank
// names are looked up by their keys for the rows read only: as joins they
// made the planning of every reading dearer than the page itself.
const QString kRowColumns =
        u"SELECT T1.provnum, T2.provnom, T1.emprempr, "
        "(SELECT S.SucDesc FROM ZEP.BCSUCURSALES S WHERE S.SucCve = U.SucCve), T1.emprsuc, U.UopRazon, T1.periodo, "
        "T1.corefolio, T1.corenume, T1.corepaga, T1.corepapel, T1.coreselec, T1.corefrxs, T1.corefeve, "
        "T1.corevennafin, T1.corefpago, T1.coreiden, T1.coreimpc, T1.coreieps, T1.coreiva, T1.coreajufolio, "
        "T1.coreimpa, T1.coreimpaiva, T1.coreimpbon, T1.coreivabon, T1.coreimtot, T1.corepublicado, "
        "T1.coredescontado, T1.corefpagobco, T1.corenuche, T1.coreimche, T1.corectaque, T1.corenucta, "
        "T1.corenubco, (SELECT B.nombco FROM ZEP.BANFA B WHERE B.numbco = T1.corebanco), T1.anio, T1.corestat, "
        "T1.provcls, T1.corefacto, T1.corerecurso, T1.coresolicitud, U.UopCve"_s;

// The list's columns for the filters given, with the index its rows are read
// through (see weeksFew).
QString rowColumns(const WSELEC01::Filters& f)
{
    if (f.number != 0)
        return kRowColumns;
    const QString hint = weeksFew(f) ? u"SELECT /*+ INDEX(T1 CORE1_SEMANA) */ "_s
                                     : u"SELECT /*+ INDEX(T1 CORE1_SELECCION) */ "_s;
    return hint + kRowColumns.mid(int(qstrlen("SELECT ")));
}

// The conditions of a selection, without its joins.
QString conditions(const QString& where) { return where.mid(where.indexOf(u" WHERE "_s)); }

// What each row adds to the five totals; a marked total adds only the rows
// of its mark (a filter of the sum, not a null for every other row).
const QString kRowTotals =
    u"SUM(T1.coreimtot) neto, SUM(T1.coreimtot) FILTER (WHERE T1.corepaga = 'S') paga, "
    "SUM(T1.coreimtot) FILTER (WHERE T1.coreselec = 1) publicado, "
    "SUM(T1.coreimtot) FILTER (WHERE T1.corepaga = 'S' AND COALESCE(T1.coreiva, 0) = 0) nafin, "
    "SUM(T1.coreimtot) FILTER (WHERE T1.corepapel = 'S') papel"_s;

// The same five totals as the triggers keep them per week (ZEP.CORE1SUMA):
// the groups of the selection's year, status, payment kind, branch, unit,
// class, weeks and flow hold the sums of exactly its rows.
const QString kGroupTotals = u"SUM(T1.neto) neto, SUM(T1.paga) paga, SUM(T1.publicado) publicado, "
                             "SUM(T1.nafin) nafin, SUM(T1.papel) papel"_s;

// The rows are added up per branch and unit, in the index's order, and each
// pair is looked up once among the units: a pair missing from them leaves its
// rows out of "Consulta:".
const QString kUnitTotals = u"SELECT SUM(CASE WHEN U.UopCve IS NOT NULL THEN G.neto END), SUM(G.paga), "
                            "SUM(G.publicado), SUM(G.nafin), SUM(G.papel)"_s;
const QString kByUnit = u" GROUP BY T1.emprempr, T1.emprsuc) G LEFT JOIN ZEP.BCUOPERATIVAS U ON "
                        "U.SucCve = G.emprempr AND U.UopCve = G.emprsuc"_s;

// Whether any contra-recibo names a supplier missing from the catalog: the
// ranges of numbers between two suppliers of a class, before its first or
// after its last (ZEP.PROVHUECO, which the triggers keep as suppliers are
// written), and the classes before, between and after the catalog's, each
// looked for once in the supplier's index; an empty catalog counts as
// missing them all. It does not depend on the selection.
const QString kMissingSuppliers =
    u"(SELECT COUNT(*) FROM ZEP.PROVHUECO H WHERE EXISTS (SELECT 1 FROM ZEP.CORE1 T1 WHERE T1.provcls = H.provcls "
    "AND T1.provnum > H.desde AND T1.provnum < H.hasta)) + (WITH RECURSIVE K(c) AS (SELECT MIN(T2.provcls) FROM "
    "ZEP.PROV T2 UNION ALL SELECT (SELECT MIN(T2.provcls) FROM ZEP.PROV T2 WHERE T2.provcls > K.c) FROM K WHERE "
    "K.c IS NOT NULL) SELECT COUNT(*) FROM (SELECT K.c, LAG(K.c, 1, -100) OVER (ORDER BY K.c) pc, LEAD(K.c, 1, 100) "
    "OVER (ORDER BY K.c) nc FROM K WHERE K.c IS NOT NULL) L WHERE EXISTS (SELECT 1 FROM ZEP.CORE1 T1 WHERE "
    "T1.provcls > L.pc AND T1.provcls < L.c) OR EXISTS (SELECT 1 FROM ZEP.CORE1 T1 WHERE T1.provcls > L.c AND "
    "T1.provcls < L.nc)) + CASE WHEN EXISTS (SELECT 1 FROM ZEP.PROV T2) THEN 0 ELSE 1 END"_s;

// The five totals of a selection with each row joined to its supplier: a row
// whose supplier is missing from the catalog is left out, as in the list.
QString joinedTotals(const QString& conditions)
{
    return kUnitTotals + u" FROM (SELECT T1.emprempr, T1.emprsuc, "_s + kRowTotals +
           u" FROM ZEP.CORE1 T1 INNER JOIN ZEP.PROV T2 ON T2.provcls = T1.provcls AND "
           "T2.provnum = T1.provnum"_s + conditions + kByUnit;
}

// The same five totals from the weeks' sums the triggers keep, a few rows
// for each unit and week instead of every contra-recibo, without the join to
// the suppliers, and a sixth column that tells whether they may differ: when
// some contra-recibo's supplier is missing, the joined form is read instead. `lookForMissing` false: the catalog is known to have every
// supplier (see catalogWhole), and the sixth column is 0.
QString quickTotals(const QString& conditions, bool oneSupplier, bool lookForMissing)
{
    // One supplier's rows are few: they are joined to it at once.
    if (oneSupplier)
        return joinedTotals(conditions).replace(kUnitTotals, kUnitTotals + u", 0"_s);
    return kUnitTotals + u", "_s + (lookForMissing ? kMissingSuppliers : u"0"_s) +
           u" FROM (SELECT T1.emprempr, T1.emprsuc, "_s + kGroupTotals + u" FROM ZEP.CORE1SUMA T1"_s + conditions +
           kByUnit;
}

// The mark of the database (qv::data::ChangeMark) at which every
// contra-recibo's supplier was last found in the catalog: while the mark
// stays the same nothing was written since, and the look for missing
// suppliers would find none again. Empty: not known.
QByteArray& catalogWhole()
{
    static QByteArray mark;
    return mark;
}

// The totals of the last selections added up in this run (the panel's
// opening reads one, the clerk's filters another), with the mark of the
// database they were added up at: while the mark stays the same nothing was
// written since, by this program or any other, and the same filters add up to
// the same five totals, which are shown again without adding them up.
struct KnownTotals {
    QByteArray mark;   // "" = none known
    QList<std::pair<WSELEC01::Filters, std::array<qv::Currency, 5>>> selections;   // the latest last

    // The totals of the filters known at the mark, or nullptr.
    const std::array<qv::Currency, 5>* find(const QByteArray& at, const WSELEC01::Filters& f) const
    {
        if (at.isEmpty() || at != mark)
            return nullptr;
        for (const auto& [filters, totals] : selections)
            if (filters == f)
                return &totals;
        return nullptr;
    }
    void keep(const QByteArray& at, const WSELEC01::Filters& f, const std::array<qv::Currency, 5>& totals)
    {
        if (at != mark) {
            mark = at;
            selections.clear();
        }
        selections.removeIf([&](const auto& known) { return known.first == f; });
        if (selections.size() >= 8)
            selections.removeFirst();
        selections.append({f, totals});
    }
};

KnownTotals& knownTotals()
{
    static KnownTotals known;
    return known;
}

} // namespace

void WSELEC01::Reload() { reload(0); }

void WSELEC01::reload(int atLeast)
{
    takeTotals();
    stale_ = false;
    Form()->TakeAll();
    for (qv::Currency& t : totals_)
        t = qv::Currency();
    loading_ = true;
    StopReading();
    Store().clear();
    shares_.clear();
    nextLine_ = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    read_ = filters();
    const auto selection = listSelection(read_);
    const QString& where = selection.first;
    const QString& name = selection.second;
    Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // The five totals over the whole selection, whatever the grid has read
        // of it (see quickTotals); they go out on the same step as the page.
        // The mark is taken before them, so that a write after it, even one
        // the look for missing suppliers already saw, makes the next reading
        // look again.
        const QByteArray mark = qv::data::ChangeMark(qvmdlcon_MOD::ConnDefault, u"ZEP"_s);
        readAt_ = mark;
        const std::array<qv::Currency, 5>* known = knownTotals().find(mark, read_);
        const bool unchanged = known != nullptr;
        const bool lookForMissing = mark.isEmpty() || mark != catalogWhole();
        lookedAt_ = lookForMissing && !unchanged ? mark : QByteArray();
        Cursor* t = unchanged ? nullptr
                              : &Cursor::Declare(qvmdlcon_MOD::ConnDefault,
                                                 (lookForMissing ? u"W00432T"_s : u"W00432Q"_s) + name, kObject,
                                                 quickTotals(conditions(where), read_.number != 0, lookForMissing));
        // The branch, unit and bank names come with the rows; the grid reads
        // them a page at a time.
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00432"_s + name, kObject,
                                    rowColumns(read_) + where + kListOrder);
        bind(c, read_);
        // The totals are sent ahead as soon as the server has given the first
        // page (the rows come in one go): it adds them up while the page is
        // put in the grid and shown; they are taken right after, or before
        // anything needs them.
        // (The reading goes on with the same step when the grid scrolls.)
        sendTotals_ = !unchanged;
        ReadRows(c, [this, totals = t](Cursor& row) {
            if (sendTotals_) {
                sendTotals_ = false;
                bind(*totals, read_);
                totals->Send();
                totalsCursor_ = totals->Name();
                totalsPending_ = true;
            }
            addRow(row);
        }, atLeast);
        sendTotals_ = false;
        if (unchanged) {
            for (int i = 0; i < 5; ++i)
                totals_[i] = (*known)[i];
        } else if (!MoreToRead() && c.Status() == 101) {
            // The whole list is read to its end: the totals are its rows' shares.
            dropTotals();
            for (const Share& share : std::as_const(shares_))
                for (int i = 0; i < 5; ++i)
                    totals_[i] += share[i];
            keepTotals();
        }
    });
    QApplication::restoreOverrideCursor();
    DeclaredPanel::Shown();
    loading_ = false;
    showTotals();
    refreshAccess();
    // after the grid's layout and painting, which the event loop does first
    if (totalsPending_)
        QCoreApplication::postEvent(this, new QEvent(kTakeTotals), Qt::LowEventPriority - 1);
}

void WSELEC01::customEvent(QEvent* e)
{
    if (e->type() == kTakeTotals)
        Guard([this] { takeTotals(); });
    else if (e->type() == kWarm)
        Guard([this] { warm(); });
    else
        DeclaredPanel::customEvent(e);
}

// What a clerk's first reading of a selection needs that the opening's own
// did not, made once the panel is shown, so that the first F5 of the run
// costs what every later one does: the look for suppliers missing from the
// catalog (over the whole database, whatever the filters), and the totals'
// statement of the filters' combination prepared and run once over the
// opening's selection.
void WSELEC01::warm()
{
    if (totalsPending_ || loading_ || !isLoaded())
        return;   // a reading under way does it itself
    Trapped([&] {
        const QByteArray mark = qv::data::ChangeMark(qvmdlcon_MOD::ConnDefault, u"ZEP"_s);
        if (!mark.isEmpty() && mark != catalogWhole()) {
            Cursor& m = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00432M"_s, kObject,
                                        u"SELECT "_s + kMissingSuppliers + u" FROM DUAL"_s);
            // A failure leaves the catalog as not known: the next reading looks again.
            if (m.FetchFirst() == 0 && m.GetLong(1) == 0)
                catalogWhole() = mark;
            m.SetClosable();
        }
        if (read_.number != 0)
            return;   // one supplier's totals are joined to it at once
        const auto selection = listSelection(read_);
        Cursor& q = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00432Q"_s + selection.second, kObject,
                                    quickTotals(conditions(selection.first), false, false));
        bind(q, read_);
        qv::data::IgnoreStatus(q.FetchFirst(), "a warm-up: a failure of its reading is the next reading's");
        q.SetClosable();
    });
}

void WSELEC01::PlanFirstReadings(short homeBranch, short homeUnit)
{
    // The opening's filters: the year of the day, the home branch and unit,
    // week 0, every supplier, "Adeudos", "Central", programme "OTROS".
    Filters f;
    f.year = short(qv::clock::Today().year());
    f.branch = homeBranch > 0 ? homeBranch : short(0);
    f.unit = homeBranch > 0 && homeUnit > 0 ? homeUnit : short(0);
    f.status = u"C"_s;
    f.iden = u"C"_s;
    f.programme = 1;
    const auto selection = listSelection(f);
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00432"_s + selection.second, kObject,
                                rowColumns(f) + selection.first + kListOrder);
    bind(c, f);
    c.PlanAhead();
    Cursor& m = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00432M"_s, kObject,
                                u"SELECT "_s + kMissingSuppliers + u" FROM DUAL"_s);
    m.PlanAhead();
    Cursor& q = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00432Q"_s + selection.second, kObject,
                                quickTotals(conditions(selection.first), false, false));
    bind(q, f);
    q.PlanAhead();
}

void WSELEC01::takeTotals()
{
    if (!totalsPending_)
        return;
    totalsPending_ = false;
    Trapped([&] {
        Cursor* t = Cursor::Find(qvmdlcon_MOD::ConnDefault, totalsCursor_);
        if (!t)
            return;
        const bool read = t->TakeFirst() == 0;
        const bool missing = read && t->GetLong(6) != 0;
        if (read && !missing)
            for (int i = 0; i < 5; ++i)
                totals_[i] = t->GetCurrency(i + 1);
        t->SetClosable();
        if (read && !missing && !lookedAt_.isEmpty())
            catalogWhole() = lookedAt_;
        lookedAt_.clear();
        if (read && !missing)
            keepTotals();
        if (!missing)
            return;
        catalogWhole().clear();
        // Some supplier is missing from the catalog: its rows are left out.
        const auto selection = listSelection(read_);
        Cursor& j = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W00432J"_s + selection.second, kObject,
                                    joinedTotals(conditions(selection.first)));
        bind(j, read_);
        if (j.FetchFirst() == 0) {
            for (int i = 0; i < 5; ++i)
                totals_[i] = j.GetCurrency(i + 1);
            keepTotals();
        }
        j.SetClosable();
    });
    showTotals();
}

// The totals just added up for the last reading's filters are known at the
// mark that reading was taken at.
void WSELEC01::keepTotals()
{
    if (readAt_.isEmpty())
        return;
    std::array<qv::Currency, 5> totals;
    for (int i = 0; i < 5; ++i)
        totals[i] = totals_[i];
    knownTotals().keep(readAt_, read_, totals);
}

qv::Currency WSELEC01::Total(int which)
{
    takeTotals();
    return totals_[which];
}

void WSELEC01::showTotals()
{
    for (int i = 0; i < 5; ++i)
        Form()->SetAmount(kTotals[i], totals_[i]);
}

// What a row adds to each of the five totals.
WSELEC01::Share WSELEC01::shareOf(Cursor& c)
{
    const qv::Currency amount = c.GetCurrency(26);
    const bool paga = qv::Trim(c.GetText(10)) == u"S"_s, papel = qv::Trim(c.GetText(11)) == u"S"_s;
    bool noUnit = false;
    c.GetShort(42, &noUnit);
    const bool ivaZero = c.GetCurrency(20) == qv::Currency();   // a missing VAT counts as none
    Share s;
    if (!noUnit)
        s[0] = amount;
    if (paga)
        s[1] = amount;
    if (c.GetShort(12) == 1)
        s[2] = amount;
    if (paga && ivaZero)
        s[3] = amount;
    if (papel)
        s[4] = amount;
    return s;
}

QVariantList WSELEC01::rowValues(Cursor& c)
{
    const auto money = [&](int col) { return PanelGridModel::MoneyValue(c.GetCurrency(col)); };
    const auto date = [&](int col) { return PanelGridModel::DateValue(c.GetDate(col)); };
    const QString paga = qv::Trim(c.GetText(10)), papel = qv::Trim(c.GetText(11));
    const short selec = c.GetShort(12);
    bool noUnit = false;
    c.GetShort(42, &noUnit);
    const bool found = !noUnit;
    const QString sucursal = found ? qv::RTrim(c.GetText(4)).mid(26, 10) : QString();
    const QString unidad = found ? qv::RTrim(c.GetText(6)).mid(5, 15) : QString();
    return {
        c.GetLong(1), qv::RTrim(c.GetText(2)), int(c.GetShort(3)), sucursal, int(c.GetShort(5)), unidad,
        int(c.GetShort(7)), int(c.GetShort(8)), c.GetLong(9), paga == u"S"_s ? 1 : 0,
        papel == u"S"_s ? 1 : 0, selec == 1 ? 1 : 0, date(13), date(14), date(15), date(16),
        qv::RTrim(c.GetText(17)), money(18), money(19), money(20), c.GetLong(21), money(22), money(23),
        money(24), money(25), money(26), date(27), date(28), date(29), money(30), money(31),
        int(c.GetShort(32)), qv::RTrim(c.GetText(33)), int(c.GetShort(34)), qv::RTrim(c.GetText(35)),
        int(c.GetShort(36)), qv::RTrim(c.GetText(37)), int(c.GetShort(38)), qv::RTrim(c.GetText(39)),
        int(c.GetShort(40)), c.GetLong(41)};
}

void WSELEC01::addRow(Cursor& c)
{
    shares_.insert(Store().addRow(nextLine_++, rowValues(c)), shareOf(c));
    lastRead_ = {c.GetShort(36), c.GetShort(3), c.GetShort(5), c.GetShort(38), c.GetLong(1), c.GetShort(7),
                 c.GetLong(9)};
}

void WSELEC01::markClicked(int row, int column)
{
    takeTotals();
    const Bookmark bm = Model()->bookmarkAt(row);
    if (bm == NoBookmark)
        return;
    Form()->TakeAll();
    const GridStore& s = Store();
    const auto whole = [&](int col) { return short(s.value(bm, col).toInt()); };
    const bool on = s.value(bm, column).toInt() == 1;
    const QString facto = s.value(bm, ColCorefacto).toString().trimmed();
    const bool published = !unpublished(s.value(bm, ColCorepublicado).toString());
    short action = 0;
    if (column == ColCorepaga && published)
        action = facto == u"S"_s ? 1 : facto.isEmpty() ? 4 : 0;
    else if (column == ColCorepapel)
        action = 2;
    else if (column == ColCoreselec)
        action = 3;
    const ContraReciboKey key{short(s.value(bm, ColAnio).toInt()), whole(ColEmprempr), whole(ColEmprsuc),
                              whole(ColProvcls), s.value(bm, ColProvnum).toInt(), whole(ColPeriodo),
                              s.value(bm, ColCorenume).toInt()};
    // The procedure commits its work: the rows not read yet are read on
    // afterwards by a statement of their own, after the last row read.
    const bool more = MoreToRead();
    if (action != 0) {
        StopReading();
        const QString paga = column == ColCorepaga ? (on ? u"S"_s : u" "_s)
                                                   : (whole(ColCorepaga) == 1 ? u"S"_s : u" "_s);
        const QString papel = column == ColCorepapel ? (on ? u"S"_s : u" "_s)
                                                     : (whole(ColCorepapel) == 1 ? u"S"_s : u" "_s);
        Trapped([&] {
            PCPSELECCION_MOD::Execute(action, key.anio, key.emprempr, key.emprsuc, key.provcls, key.provnum,
                                      key.periodo, key.corenume, paga, papel, whole(ColCoreselec));
        });
    }
    // The box shows what was stored, and the totals change by what the row
    // adds to them now against what it added before.
    if (!refreshRow(bm, key)) {
        reload(s.rowCount());
        return;
    }
    if (action != 0 && more)
        readOn();
}

// The row read again by its key into the store, the totals changed by its
// share; false when the row is gone.
bool WSELEC01::refreshRow(Bookmark bm, const ContraReciboKey& key)
{
    bool found = false;
    QVariantList values;
    Share now;
    Trapped([&] {
        Cursor& r = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, u"W00432R"_s, kObject,
            kRowColumns + kListJoins +
                u" WHERE T1.anio = ? AND T1.emprempr = ? AND T1.emprsuc = ? AND T1.provcls = ? AND T1.provnum = ? "
                "AND T1.periodo = ? AND T1.corenume = ?"_s);
        BindKey(r, key, 1);
        found = r.FetchFirst() == 0;
        if (found) {
            values = rowValues(r);
            now = shareOf(r);
        }
        r.SetClosable();
    });
    if (!found)
        return false;
    const Share before = shares_.value(bm);
    for (int i = 0; i < 5; ++i)
        totals_[i] += now[i] - before[i];
    shares_.insert(bm, now);
    // Only the cells whose value changed are shown again (a box the user
    // ticked and the procedure took shows as it is); a box is only drawn
    // again, as its width does not follow its value.
    const QVariantList previous = Store().row(bm);
    loading_ = true;
    Store().setRow(bm, values);
    if (const int shownAt = Model()->rowOf(bm); shownAt >= 0)
        for (int col = 0; col < int(values.size()); ++col) {
            if (col < int(previous.size()) && previous[col] == values[col])
                continue;
            const QModelIndex cell = Model()->index(shownAt, col);
            if (col == ColCorepaga || col == ColCorepapel || col == ColCoreselec)
                Grid()->viewport()->update(Grid()->visualRect(cell));
            else
                emit Model()->dataChanged(cell, cell);
        }
    loading_ = false;
    showTotals();
    return true;
}

// The rows after the last one read, read on a page at a time with the
// filters of the last reading (the list's order is its key's).
void WSELEC01::readOn()
{
    const auto selection = listSelection(read_);
    const QString& where = selection.first;
    Trapped([&] {
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, u"W00432K"_s + selection.second, kObject,
            rowColumns(read_) + where +
                u" AND (T1.emprempr, T1.emprsuc, T1.provcls, T1.provnum, T1.periodo, T1.corenume) > "
                "(?, ?, ?, ?, ?, ?)"_s + kListOrder);
        const int p = bind(c, read_);
        const ContraReciboKey& k = lastRead_;
        c.SetShort(p, k.emprempr).SetShort(p + 1, k.emprsuc).SetShort(p + 2, k.provcls).SetLong(p + 3, k.provnum);
        c.SetShort(p + 4, k.periodo).SetLong(p + 5, k.corenume);
        // Its first page waits in the store until the grid scrolls to it.
        ReadRows(c, [this](Cursor& row) { addRow(row); });
    });
}

void WSELEC01::mass(const QString& action)
{
    takeTotals();
    Form()->TakeAll();
    StopReading();
    Trapped([&] {
        PCPSELMAS_MOD::Execute(action, short(Form()->WholeOf(kYear)), short(Form()->KeyOf(kBranch).toInt()),
                               short(Form()->KeyOf(kUnit).toInt()), short(Form()->WholeOf(kFrom)),
                               short(Form()->WholeOf(kTo)), short(Form()->KeyOf(kClass).toInt()),
                               Form()->WholeOf(kNumber), Form()->KeyOf(kStatus).toString(),
                               Form()->KeyOf(kIden).toString(), short(Form()->KeyOf(kProgramme).toInt()));
    });
    // After the marking the rows the grid had shown are read again.
    reload(Store().rowCount());
}

void WSELEC01::QVMoveMnu(int n)
{
    takeTotals();
    if (n == 7) {
        Form()->TakeAll();
        return;
    }
    DeclaredPanel::QVMoveMnu(n);
}

} // namespace payables

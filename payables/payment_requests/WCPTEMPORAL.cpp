/*
 * Lists payment rows of ZEP.PROVTEM in a grid, lets the clerk change a row's payment kind and
 * hands the current row to a voucher module. A filter change marks the list as due through due_;
 * Reload() takes the form's values, and load() passes them to readings(), which declares one
 * cursor for the sum and one for the rows under the same conditions. changeKind() and zavod() work
 * on what currentRow() reads and then call Reload(), so the grid shows what the table holds, not
 * what was typed. QVStart() has to settle the filters before its own Reload().
 */
#include "payables/payment_requests/WCPTEMPORAL.h"

#include "payables/payment_requests/PCEGAPINSTITUCIONESANVO_MOD.h"
#include "payables/payment_requests/PCEGAPPAGONACIONALSUCS_MOD.h"
#include "payables/payment_requests/PCEGAPPAGONACIONAL_MOD.h"
#include "payables/payment_requests/PCPMODPAGOTEMP_MOD.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/BesideMenu.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"

#include <QFont>
#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include <utility>
#include "runtime/data/IgnoreStatus.h"

using namespace qv::screens;
using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace payables {

namespace {

// Names the object in the form declaration and goes along with both cursors that readings()
// declares.
const QString kObject = u"WCPTEMPORAL"_s;
// The form's values are asked for by these field names, so Declaration(), QVStart(),
// fieldChanged() and load() have to share the constants.
const QString kBranch = u"dynQVVSucursal"_s;
const QString kUnit = u"cmbQVVUnidad"_s;
const QString kProgram = u"cmbQVVPrograma"_s;
const QString kIden = u"cmbQVVTcoreiden"_s;
const QString kTotal = u"edtQVVTotal"_s;
const QString kAmountPic = u"###,###,##0.00;-##,###,##0.00"_s;
// These three serve twice: as ids of the menu entries and as the argument by which zavod() picks
// the voucher module. The actions central, bank and local lead to them.
const QString kCentral = u"ZAVOD_CENTRAL"_s;
const QString kBank = u"CreaCGBanco"_s;
const QString kLocal = u"ZAVOD_LOCAL"_s;

// Empty until SetProgramMenu() fills it. Callers test it first, since calling an empty
// std::function throws std::bad_function_call.
std::function<void(qv::QVMenuBar&, qv::MainForm*, int)>& programMenu()
{
    static std::function<void(qv::QVMenuBar&, qv::MainForm*, int)> build;
    return build;
}

// A QPointer goes back to null by itself when the panel is destroyed, so a deleted panel leaves no
// dangling pointer here.
QPointer<WCPTEMPORAL>& openPanel()
{
    static QPointer<WCPTEMPORAL> p;
    return p;
}

// The order must match the Column enum, because load() fills the cells and currentRow() reads them
// by position. tstatus1 exists in the grid alone: load() fills it from tstatus, and it is the one
// column marked editable.
QList<PanelColumn> columns()
{
    using K = PanelCellKind;
    // Field names are plain Latin-1, while captions go through fromUtf8 because some, such as Nº
    // Banco, hold characters outside ASCII.
    const auto number = [](const char* field, const char* caption, int length, const char* picture,
                           bool visible = true) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .kind = K::Number,
                           .length = length, .picture = QString::fromLatin1(picture), .visible = visible};
    };
    const auto text = [](const char* field, const char* caption, int length) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption), .kind = K::Text,
                           .length = length};
    };
    const auto money = [](const char* field, const char* caption, const QString& picture) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromUtf8(caption),
                           .kind = K::Money, .length = 14, .picture = picture};
    };
    return {
        number("tsuccveorig", "Suc. Origen", 2, "#0;-0"),
        number("tuopcverig", "U.O. Origen", 2, "#0;-0"),
        number("SucCve", "Sucursal", 2, "#0;-0"),
        number("UopCve", "U. Op.", 2, "#0;-0"),
        number("tprovcls", "Tipo", 2, "#0;-0"),
        number("tprovnum", "No.", 6, "###0;-##0"),
        {.field = u"tprovnom"_s, .caption = u"Nombre del Proveedor"_s, .kind = K::Text, .length = 45,
         .picture = u">"_s},
        text("tcoreiden", "Pago", 1),
        text("tperiodo", "Periodos", 60),
        money("timporcr", "Importe", kAmountPic),
        {.field = u"tfechpag"_s, .caption = u"F/Pago"_s, .kind = K::Date, .length = 10},
        money("tnumchek", "Cheque", u"#########0;-########0"_s),
        money("timpocheq", "Imp. Cheque", kAmountPic),
        number("tnumbco", "Nº Banco", 4, "###0;-##0"),
        text("tnumcta", "Nº Cuenta", 20),
        text("tprovbco", "Bco. Prov.", 30),
        text("tprovcta", "Cta. Prov.", 20),
        {.field = u"tclave"_s, .caption = u"Clave"_s, .kind = K::Text, .length = 2, .picture = u">"_s},
        number("tstatus", "Estatus del registro", 1, "0", false),
        {.field = u"ttipo"_s, .caption = u"Tipo"_s, .kind = K::Text, .length = 2, .picture = u">"_s},
        {.field = u"tstatus1"_s, .caption = u"Pago"_s, .kind = K::Number, .length = 1, .editable = true,
         .sixteenBit = true,
         .valueList = {{0, u"Cheque"_s}, {1, u"En caja"_s}, {2, u"Deposito"_s}, {3, u"En banco"_s}}},
        number("tprefolio", "Pre-Folio", 6, "#####0;-####0"),
        number("tfolcegap", "ZAVOD", 6, "#####0;-####0"),
    };
}

void info(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

} // namespace

// Built once, on the first call, and used by both the constructor and the screen registry. Key 0
// in the branch and unit lists and key T in the programme list mean no restriction; readings()
// tests for exactly these values, so a change here must be made there too.
const FormDecl& WCPTEMPORAL::Declaration()
{
    static const FormDecl decl{
        .object = kObject,
        .caption = u"Consulta de documentos para su pago"_s,
        .helpTopic = u"HLP_WCPTemporal.htm"_s,
        .left = 45,
        .top = 375,
        .width = 20130,
        .height = 7560,
        .fields = {
            {.name = kBranch, .caption = u"Sucursal:"_s, .kind = FormFieldKind::List, .chars = 40,
             .source = {.table = u"ZEP.BCSUCURSALES"_s, .key = u"SucCve"_s, .caption = u"SucDesc"_s,
                        .cursor = u"DC29Sucursal"_s,
                        .read = [](const DeclaredForm&) {
                            // Supplies an entry besides the rows of the table; with key 0,
                            // readings() leaves the tsuccveorig condition out.
                            return QList<FormEntry>{{.key = 0, .caption = u"TODAS LAS SUCURSALES"_s}};
                        }}},
            {.name = kUnit, .caption = u"U.Operativa:"_s, .kind = FormFieldKind::List, .chars = 40,
             .source = {.cursor = u"W00293"_s,
                        .sql = u"SELECT UopCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? ORDER BY SucCve, "
                               "UopCve"_s,
                        .bind = [](Cursor& c, const DeclaredForm& f) { c.SetShort(1, short(f.KeyNumber(kBranch))); },
                        .read = [](const DeclaredForm&) {
                            // The statement of this list is bound to the branch chosen at that
                            // moment, which is why QVStart() and fieldChanged() fill it after the
                            // branch is set. Key 0 drops the tuopcverig condition.
                            return QList<FormEntry>{{.key = 0, .caption = u"TODAS LAS UNIDADES"_s}};
                        }},
             .newRow = false},
            {.name = kProgram, .caption = u"Programa:"_s, .kind = FormFieldKind::List, .chars = 22,
             .entries = {{.key = u"T"_s, .caption = u"TODOS"_s}, {.key = u"PM"_s, .caption = u"ABARROTES"_s},
                         {.key = u"PG"_s, .caption = u"GRANO"_s}, {.key = u"PA"_s, .caption = u"DAZ"_s},
                         {.key = u"ZW"_s, .caption = u"TAVORIN"_s},
                         {.key = u"FB"_s, .caption = u"FACTORAJE BANCARIO"_s}},
             .initial = u"T"_s},
            {.name = kIden, .caption = u"Pago:"_s, .kind = FormFieldKind::List, .chars = 10,
             .entries = {{.key = u"C"_s, .caption = u"Central"_s}, {.key = u"L"_s, .caption = u"Local"_s}},
             .initial = u"C"_s, .newRow = false},
            {.name = kTotal, .caption = u"TOTAL A PAGAR:"_s, .kind = FormFieldKind::Amount, .digits = 14,
             .picture = kAmountPic, .readOnly = true, .below = true},
        },
        .buttons = {{.name = u"Btn_zavod_prov"_s, .text = u"ZAVOD Proveedores"_s, .action = u"central"_s,
                     .checksFirst = false},
                    {.name = u"Btn_zavod_banco"_s, .text = u"ZAVOD de Banco"_s, .action = u"bank"_s,
                     .checksFirst = false},
                    {.name = u"Btn_zavod_sucursal"_s, .text = u"Crea ZAVOD"_s, .action = u"local"_s,
                     .checksFirst = false},
                    {.name = u"Btn_refresh"_s, .text = u"Renovar"_s, .action = u"refresh"_s, .checksFirst = false},
                    {.name = u"Btn_cance1"_s, .text = u"Salir"_s, .closes = true}},
        .actions = {u"central"_s, u"bank"_s, u"local"_s, u"refresh"_s},
        .nonWaiting = true,
    };
    return decl;
}

// To be called before the panel is constructed: the constructor chooses the menu mode once, by
// whether a builder is already set.
void WCPTEMPORAL::SetProgramMenu(std::function<void(qv::QVMenuBar&, qv::MainForm*, int)> build)
{
    programMenu() = std::move(build);
}

WCPTEMPORAL::WCPTEMPORAL()
    : DeclaredPanel(Declaration(),
                    {.grid = u"ctrS14gs"_s,
                     .columns = columns(),
                     .refreshAction = u"refresh"_s,
                     .menu = {{.caption = u"ZAVOD Proveedores"_s, .id = kCentral, .action = u"central"_s},
                              {.caption = u"ZAVOD de Banco"_s, .id = kBank, .action = u"bank"_s},
                              {.caption = u"Crea ZAVOD"_s, .id = kLocal, .action = u"local"_s}},
                     .typing = true,
                     .selectsCells = true,
                     // The payment date's heading does not sort.
                     .unsorted = {u"tfechpag"_s},
                     .rules = {.holdsFields = false}})
{
    setEntryKind(EntryKind::NonWaiting);
    if (programMenu())
        setMenuMode(MenuMode::ProgramMenu);
    Grid()->setFont(QFont(u"Arial Narrow"_s));
    Form()->changed = [this](const QString& field) { fieldChanged(field); };
    // F5 and the menu's refresh read the list again; the menu's confirm, a
    // double click and the focus entering the grid only when a filter changed.
    SetHooks({.refresh = [this] { Reload(); },
              .confirm = [this] { refresh(); },
              .stale = [this] { return due_; },
              .edited = [this](Bookmark row, int column) {
                  // A new kind is written as soon as the cell is edited, with no separate save
                  // step; edits reported for other columns are ignored.
                  if (column == ColPago)
                      changeKind(row);
              }});
    // Buttons and menu entries name the same actions, so both ways of giving a command end in the
    // same zavod() call.
    On(u"central"_s, [this] { zavod(kCentral); });
    On(u"bank"_s, [this] { zavod(kBank); });
    On(u"local"_s, [this] { zavod(kLocal); });
}

WCPTEMPORAL::~WCPTEMPORAL() = default;

// The values reach QVObjDsp() through local copies, in the order of QV_SCREEN_PARAMS: branch,
// unit, home branch, home unit.
void WCPTEMPORAL::Open(short branch, short unit, short homeBranch, short homeUnit)
{
    qv::OpenBesideMenu(openPanel(), [&](WCPTEMPORAL& panel) {
        short b = branch, u = unit, hb = homeBranch, hu = homeUnit;
        panel.QVObjDsp(b, u, hb, hu);
    });
}

// Null also while a panel exists but its isLoaded() is still false.
WCPTEMPORAL* WCPTEMPORAL::Shown()
{
    QPointer<WCPTEMPORAL>& open = openPanel();
    return open && open->isLoaded() ? open.data() : nullptr;
}

// Puts the panel's own state back to its starting values. requestKind_ matters here because
// zavod() keeps it from one voucher to the next.
void WCPTEMPORAL::qv_Init_all()
{
    DeclaredPanel::qv_Init_all();
    total_ = qv::Currency();
    requestKind_ = 0;
    due_ = true;
}

// Sets the opening filters from the work area and the user's home branch, then reads the list.
// Home branch 5 with home unit 0 fixes the branch at 5 and lists all its units; with home branch 0
// the branch stays open at 0 and the home unit is ignored. PlanFirstReading() repeats these
// choices and must change with them.
void WCPTEMPORAL::QVStart()
{
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        DeclaredPanel::QVStart();
    });
    DeclaredForm* form = Form();
    const bool central = frBranch == 1;
    form->SetKey(kProgram, u"T"_s);
    form->SetKey(kIden, central ? u"C"_s : u"L"_s);
    // The central office alone may switch between the two paying levels; elsewhere the field stays
    // fixed at L.
    form->SetEnabled(kIden, central);
    form->SetKey(kBranch, 0);
    if (frHomeBranch > 0) {
        form->SetKey(kBranch, frHomeBranch);
        // The fill reads the branch key, so it comes after SetKey(kBranch); the unit key follows
        // once the list holds that branch's units.
        qv::screens::Trapped([&] { form->FillList(kUnit); });
        form->SetEnabled(kBranch, false);
        form->SetKey(kUnit, frHomeUnit > 0 ? frHomeUnit : 0);
    } else {
        form->SetKey(kUnit, 0);
    }
    // The central office gets the two central vouchers, a branch just its own.
    Button(u"Btn_zavod_prov"_s)->setVisible(central);
    Button(u"Btn_zavod_banco"_s)->setVisible(central);
    Button(u"Btn_zavod_sucursal"_s)->setVisible(!central);
    Reload();
}

void WCPTEMPORAL::QVActivated()
{
    if (programMenu())
        programMenu()(BQVM_MOD::MenuBar(), qv::MainForm::Instance(), 3);
    // The three commands under the actions' menu.
    DeclaredPanel::QVActivated();
}

// Notes that the list on screen no longer matches the filters, without reading it again; refresh()
// or Reload() does that later.
void WCPTEMPORAL::fieldChanged(const QString& field)
{
    if (field == kBranch) {
        // Units belong to a branch, so a unit chosen earlier means nothing under the new one: the
        // list is filled again and the key goes back to 0.
        qv::screens::Trapped([&] { Form()->FillList(kUnit); });
        Form()->SetKey(kUnit, 0);
    }
    due_ = true;
}

// Unlike Reload(), this does nothing while the filters are unchanged, so confirming on a current
// list costs no query.
void WCPTEMPORAL::refresh()
{
    if (due_)
        Reload();
}

// The form's values are taken first because load() builds its conditions from them, and the total
// is shown after load() because that is where total_ is computed.
void WCPTEMPORAL::Reload()
{
    Form()->TakeAll();
    due_ = false;
    qv::screens::Trapped([&] { load(); });
    Form()->SetAmount(kTotal, total_);
    Form()->ShowAll();
    // When no cell is current, the first row's Pago cell becomes it, the same row currentRow()
    // falls back to.
    if (Model()->rowCount() > 0 && !Grid()->currentIndex().isValid())
        Grid()->setCurrentIndex(Model()->index(0, ColPago));
}

namespace {

// The panel's two statements for the filters given, bound: "TOTAL A PAGAR:"
// and the list. One statement per combination of the filters given.
struct Readings {
    // References only: both cursors come from Cursor::Declare, and this struct owns neither.
    Cursor& total;
    Cursor& list;
};

// A filter that is set adds a condition to the text and a letter to the statement name, so one
// name stands for one SQL text. Paying level C, branch 5, unit 0 and programme PG give W00292SP
// for the list and W00292SPT for the total, both bound to C, 5 and PG in that order.
Readings readings(short branch, short unit, const QString& program, const QString& iden)
{
    const bool everyProgram = program == u"T"_s || program.isEmpty();
    // One statement per combination of the filters given.
    QString where = u"tcoreiden = ?"_s;
    QString name = u"W00292"_s;
    if (branch != 0) {
        where += u" AND tsuccveorig = ?"_s;
        name += u'S';
    }
    if (unit != 0) {
        where += u" AND tuopcverig = ?"_s;
        name += u'U';
    }
    // With no programme chosen, rows whose tclave is T are left out. By SQL's rules a null tclave
    // passes neither form of the condition, so such rows do not appear under any programme.
    if (everyProgram) {
        where += u" AND tclave <> 'T'"_s;
    } else {
        where += u" AND tclave = ?"_s;
        name += u'P';
    }
    // Parameters are numbered as they come, so this order must follow the order in which the
    // conditions were appended above.
    const auto bind = [&](Cursor& c) {
        int p = 1;
        // An empty paying level falls back to C, the central one.
        c.SetText(p++, iden.isEmpty() ? u"C"_s : iden);
        if (branch != 0)
            c.SetShort(p++, branch);
        if (unit != 0)
            c.SetShort(p++, unit);
        if (!everyProgram)
            c.SetText(p++, program);
    };
    // PlanFirstReading() can come here with no panel started, so the connection cannot be left to
    // QVStart().
    qvcsgral_MOD::ConnectOnce();
    // "TOTAL A PAGAR:" adds up the whole list, whatever the grid has read of it.
    Cursor& t = Cursor::Declare(qvmdlcon_MOD::ConnDefault, name + u'T', kObject,
                                u"SELECT SUM(timporcr) FROM ZEP.PROVTEM WHERE "_s + where);
    bind(t);
    // The grid reads the requests a page at a time.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, name, kObject,
                                u"SELECT tsuccveorig, tuopcverig, SucCve, UopCve, tprovcls, tprovnum, tprovnom, "
                                "tcoreiden, tperiodo, timporcr, tfechpag, tnumchek, timpocheq, tnumbco, tnumcta, "
                                "tprovbco, tprovcta, tclave, tstatus, ttipo, tprefolio, tfolcegap FROM ZEP.PROVTEM "
                                "WHERE "_s
                                    + where + u" ORDER BY SucCve, UopCve, tprovcls, tprovnum"_s);
    c.SetFetchSize(17);
    // Binding the same values as for the total keeps the sum and the rows over the same set of
    // requests.
    bind(c);
    return {t, c};
}

} // namespace

// Has to arrive at the same filters as QVStart(); otherwise the statements planned here differ in
// name and text from those load() uses. Home branch 0 with home unit 3 gives 0 and 0, just as the
// panel opens.
void WCPTEMPORAL::PlanFirstReading(short branch, short homeBranch, short homeUnit)
{
    // As the panel opens: every programme, the paying level of the work
    // area, the user's home branch and unit.
    const Readings r = readings(homeBranch > 0 ? homeBranch : short(0), homeBranch > 0 && homeUnit > 0 ? homeUnit : short(0),
                                u"T"_s, branch == 1 ? u"C"_s : u"L"_s);
    r.total.PlanAhead();
    r.list.PlanAhead();
}

void WCPTEMPORAL::load()
{
    // A list read again shows as many rows as it showed, so that the row
    // the clerk worked on is still there.
    const int shown = Store().rowCount();
    // The previous list may be only partly read; stopping it first keeps its later pages out of
    // the emptied store. The row count above has to be taken before clear().
    StopReading();
    Store().clear();
    // Zero stands if the sum cannot be fetched, so an old total is not shown against a new list.
    total_ = qv::Currency();
    // Trailing blanks are cut because readings() compares the programme with exactly T.
    const Readings r = readings(short(Form()->KeyNumber(kBranch)), short(Form()->KeyNumber(kUnit)),
                                qv::RTrim(Form()->KeyOf(kProgram).toString()),
                                qv::RTrim(Form()->KeyOf(kIden).toString()));
    Cursor& t = r.total;
    if (t.FetchFirst() == 0)
        total_ = t.GetCurrency(1);
    t.SetClosable();
    Cursor& c = r.list;
    ReadRows(c, [this](Cursor& row) {
        // tstatus goes into two cells: ColStatus keeps the stored kind, while ColPago shows it and
        // takes the clerk's edit, so changeKind() can compare the two.
        const short stored = row.GetShort(19);
        // Up to ttipo, SELECT position n lands in cell n - 1, so 20 goes to 19. The extra ColPago
        // cell then shifts the rest, and tprefolio, position 21, is cell 21. Upper case in tclave
        // lets zavod() compare it with PM and FB: a stored pm counts as PM.
        AddRow({int(row.GetShort(1)), int(row.GetShort(2)), int(row.GetShort(3)), int(row.GetShort(4)),
                int(row.GetShort(5)), row.GetLong(6), row.GetText(7).toUpper(), row.GetText(8), row.GetText(9),
                PanelGridModel::MoneyValue(row.GetCurrency(10)), PanelGridModel::DateValue(row.GetDate(11)),
                PanelGridModel::MoneyValue(row.GetCurrency(12)), PanelGridModel::MoneyValue(row.GetCurrency(13)),
                int(row.GetShort(14)), row.GetText(15), row.GetText(16), row.GetText(17), row.GetText(18).toUpper(),
                int(stored), row.GetText(20).toUpper(), int(stored), row.GetLong(21), row.GetLong(22)});
    }, shown);
    // Qualified because this class's static Shown() hides the base class member of that name.
    DeclaredPanel::Shown();
}

// Falls back to the first row when no cell is current. Returns false when that row has no
// bookmark, and then leaves r as it was.
bool WCPTEMPORAL::currentRow(Row& r) const
{
    const QModelIndex at = Grid()->currentIndex();
    const qv::screens::Bookmark bm = Model()->bookmarkAt(at.isValid() ? at.row() : 0);
    if (bm == qv::screens::NoBookmark)
        return false;
    // Cells are read from the store by bookmark, not by position in the view, which sorting can
    // change.
    const auto v = [&](int col) { return Store().value(bm, col); };
    r.originBranch = short(v(ColSucOrigen).toInt());
    r.originUnit = short(v(ColUoOrigen).toInt());
    r.branch = short(v(ColSucursal).toInt());
    r.unit = short(v(ColUop).toInt());
    r.provcls = short(v(ColTipo).toInt());
    r.provnum = v(ColNumero).toInt();
    r.iden = qv::RTrim(v(ColIden).toString());
    r.clave = qv::RTrim(v(ColClave).toString());
    // The date cell holds ISO text, while the voucher modules are given a qv::Date.
    r.paymentDate = qvdtfun_mod::IsoToDate(v(ColFechaPago).toString());
    r.stored = short(v(ColStatus).toInt());
    r.chosen = short(v(ColPago).toInt());
    return true;
}

// A kind is written when both the stored and the chosen one are 0 or 2, as in a change from 0 to
// 2. A stored 1 or 3 brings a message instead; a stored 0 with 3 chosen is dropped without one.
// Either way Reload() puts the table's value back into the cell.
void WCPTEMPORAL::changeKind(Bookmark bm)
{
    const int row = Model()->rowOf(bm);
    // currentRow() works from the current cell, so the edited row has to be made current first.
    Grid()->setCurrentIndex(Model()->index(row, ColPago));
    Row r;
    if (!currentRow(r))
        return;
    const auto movable = [](short kind) { return kind == 0 || kind == 2; };
    if (!movable(r.stored) || !movable(r.chosen)) {
        if (r.stored == 1)
            info(u"NO se puede modificar el estatus del registro, el movimiento ya se encuentra en el módulo de "
                 "CHEQUES"_s);
        else if (r.stored == 3)
            info(u"NO se puede modificar el estatus del registro, el movimiento ya se encuentra en el módulo de "
                 "BANCOS"_s);
    } else {
        qv::screens::Trapped(
            [&] {
                qv::data::IgnoreStatus(PCPMODPAGOTEMP_MOD::Execute(r.branch, r.unit, r.provcls, r.provnum, r.chosen),
                                       "the change tells the clerk what it did not write; the list is read again");
            });
    }
    Reload();
    // The list can come back shorter than before; then no cell is selected here.
    if (row < Model()->rowCount())
        Grid()->setCurrentIndex(Model()->index(row, ColPago));
}

// Passes the current row to the voucher module that belongs to the command, then reads the list
// again whatever the outcome.
void WCPTEMPORAL::zavod(const QString& command)
{
    Row r;
    const bool found = currentRow(r);
    if (!found)
        r = Row();
    // Kind 1 goes with the branch voucher and with PM rows, kind 2 with FB rows. Another clave
    // leaves requestKind_ as it stands, which is 0 after qv_Init_all().
    if (command == kLocal) {
        requestKind_ = 1;
    } else if (r.clave == u"PM"_s) {
        requestKind_ = 1;
    } else if (r.clave == u"FB"_s) {
        requestKind_ = 2;
    }
    // Kept as a row number because Reload() empties the store; the same position is selected again
    // if the new list reaches that far.
    const int at = Grid()->currentIndex().isValid() ? Grid()->currentIndex().row() : 0;
    qv::screens::Trapped([&] {
        if (command == kCentral) {
            qv::data::IgnoreStatus(PCEGAPPAGONACIONAL_MOD::Execute(r.provcls, r.provnum, r.originBranch, r.originUnit,
                                                                   requestKind_, r.iden, r.paymentDate),
                                   "the voucher tells the clerk its outcome; the list is read again");
        } else {
            // Whatever the two calls below do to their arguments stays in these locals and does
            // not reach r or requestKind_. Unlike the central voucher, neither is given provcls.
            std::int32_t provnum = r.provnum;
            short branch = r.originBranch, unit = r.originUnit, kind = requestKind_;
            QString iden = r.iden;
            qv::Date day = r.paymentDate;
            if (command == kBank)
                qv::data::IgnoreStatus(PCEGAPINSTITUCIONESANVO_MOD::Execute(provnum, branch, unit, kind, iden, day),
                                       "the voucher tells the clerk its outcome; the list is read again");
            else
                qv::data::IgnoreStatus(PCEGAPPAGONACIONALSUCS_MOD::Execute(provnum, branch, unit, kind, iden, day),
                                       "the voucher tells the clerk its outcome; the list is read again");
        }
    });
    // If another screen is active after the voucher, the focus comes back here, provided this
    // panel is enabled.
    if (qv::MainForm* f = qv::MainForm::Instance(); f && f->ActiveScreen() != this && isEnabled())
        setFocus();
    // The pre-folios the voucher wrote show at once.
    Reload();
    if (at < Model()->rowCount())
        Grid()->setCurrentIndex(Model()->index(at, ColPago));
}

// A second call changes nothing, so the registry receives the panel once however many callers ask
// for it.
void RegisterPaymentRequestScreens()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    registry::Add(&WCPTEMPORAL::Declaration, [] { return new WCPTEMPORAL; });
}

} // namespace payables

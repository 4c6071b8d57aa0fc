#include "revenue/penalty/WABCNNOTACARGOIVA.h"

#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/ScreenTrap.h"

#include <QApplication>
#include <QDate>
#include <QTableView>
#include <optional>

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
// day, so that the index FACTTMP_FECHA leads to the year's drafts. The order
// is the drafts' warehouse (the lines' own, which the join makes equal), as
// that index gives it: the first page is read as the drafts are found,
// without first sorting every line of the year.
const char* const ListSql =
    "SELECT /*+ FIRST_ROWS(11) */ T1.consfactmp, T1.impnvoivatmp, T2.fecfacttmp, T2.ncliente2tmp, T1.tipdoctmp, "
    "T2.nomclientetmp, T2.nclientetmp, T1.tipctetmp, T1.numfacttmp, T1.numsertmp, T1.alfctmp, T1.scfctmp, "
    "T1.emfctmp FROM ZEP.FACTTMP1 T1 INNER JOIN ZEP.FACTTMP T2 ON T1.emfctmp = T2.emfctmp "
    "AND T1.scfctmp = T2.scfctmp AND T1.alfctmp = T2.alfctmp AND T1.numsertmp = T2.numsertmp "
    "AND T1.numfacttmp = T2.numfacttmp AND T1.tipctetmp = T2.tipctetmp AND T1.tipdoctmp = T2.tipdoctmp "
    "WHERE T2.emfctmp = ? AND T2.scfctmp = ? AND T2.alfctmp = ? AND T2.fecfacttmp >= ? AND T2.fecfacttmp < ? "
    "AND T1.impnvoivatmp <> 0 AND T2.tipdoctmp = ? ORDER BY T2.emfctmp, T2.scfctmp, T2.alfctmp";

const QString kClientType = QStringLiteral("radQVVTipocli");
const QString kDocType = QStringLiteral("radQVVTipdoc");
const QString kFilter = QStringLiteral("cmbQVVTipofiltro");
const QString kYear = QStringLiteral("edtQVVAyofact");
const QString kClient = QStringLiteral("edtQVVFnumcli");
const QString kDocument = QStringLiteral("edtQVVFfactura3");

} // namespace

const qv::screens::FormDecl& WABCNNOTACARGOIVA::Declaration()
{
    using qv::screens::FormFieldKind;
    using qv::screens::TooLong;
    using qv::screens::CalculatorNumber;
    static const qv::screens::FormDecl decl{
        .object = QString::fromLatin1(Object),
        .caption = QStringLiteral("Módulo de Documentos Fiscales"),
        .helpTopic = QStringLiteral("HLP_Wabcnnotacargoiva.htm"),
        .left = 45,
        .top = 375,
        .width = 13920,
        .height = 7125,
        .fields = {{.name = kClientType, .caption = QStringLiteral("Clientes"), .kind = FormFieldKind::Radio,
                    .entries = {{.key = 1, .caption = QStringLiteral("Empleados")},
                                {.key = 2, .caption = QStringLiteral("Clientes Diversos")},
                                {.key = 3, .caption = QStringLiteral("Proveedores")}}},
                   {.name = kDocType, .caption = QStringLiteral("Documentos"), .kind = FormFieldKind::Radio,
                    .entries = {{.key = 1, .caption = QStringLiteral("Factura")}}, .newRow = false},
                   {.name = kFilter, .caption = QStringLiteral("Filtrar por :"), .kind = FormFieldKind::List,
                    .entries = {{.key = 1, .caption = QStringLiteral("Factura")}}},
                   CalculatorNumber(kYear, QStringLiteral("Ejercicio Fiscal:"), 4, false),
                   CalculatorNumber(kClient, QStringLiteral("Cliente"), 6, true),
                   CalculatorNumber(kDocument, QStringLiteral("Documento"), 8, false)},
        .buttons = {{.name = QStringLiteral("Btn_cance1"), .text = QStringLiteral("Aceptar"),
                     .action = QStringLiteral("accept"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Salir"), .closes = true}},
        .actions = {QStringLiteral("accept")},
    };
    return decl;
}

// Its steps trap their own failures and take every field they leave; Esc
// closes nothing (the exit button does).
WABCNNOTACARGOIVA::WABCNNOTACARGOIVA()
    : DeclaredPanel(Declaration(), {.grid = QStringLiteral("ctrS7gs"),
                                    .columns = Columns(),
                                    .escapeCloses = false,
                                    .rules = {.holdsFields = false, .traps = false}})
{
    setMenuMode(MenuMode::OwnButtons);

    // A changed year or filter makes a reload pending; every field left is taken.
    Form()->changed = [this](const QString&) { readFields(); };
    Form()->left = [this](const QString&) { readFields(); };

    // F5 and the refresh command always reload; the confirm command, a double
    // click and the grid taking the focus run a pending reload.
    SetHooks({.refresh = [this] { Reload(); },
              .confirm = [this] { RefreshGrid(); },
              .stale = [this] { return reload_.Stale(); }});
    On(QStringLiteral("accept"), [this] { Confirm(); });
}

WABCNNOTACARGOIVA::~WABCNNOTACARGOIVA() = default;

void WABCNNOTACARGOIVA::qv_Init_all()
{
    AV6Tipocli = AV13tipdoc = AV18tipofi = AV22ayofac = 0;
    AV14fnumcl = AV16ffactu = 0;
    reload_.Clear();
    loads_ = 0;
    DeclaredPanel::qv_Init_all();
}

void WABCNNOTACARGOIVA::QVStart()
{
    DeclaredPanel::QVStart();
    // Year 0 and no filter: the first load finds nothing.
    reload_.Mark();
    reload_.Run();
    showFields();
}

void WABCNNOTACARGOIVA::QVRelease()
{
    // The list's statement, when its end was not read yet.
    DeclaredPanel::QVRelease();
    Form()->Release();
    Store().clear();
    Shown();
}

void WABCNNOTACARGOIVA::readFields()
{
    // What the boxes show, also one not left yet.
    Form()->TakeAll();
    const short year = short(Form()->WholeOf(kYear));
    const short filter = short(Form()->KeyNumber(kFilter));
    if (year != AV22ayofac || filter != AV18tipofi)
        reload_.Mark();
    AV22ayofac = year;
    AV18tipofi = filter;
    AV14fnumcl = Form()->WholeOf(kClient);
    AV16ffactu = Form()->WholeOf(kDocument);
    AV6Tipocli = short(Form()->KeyNumber(kClientType));
    AV13tipdoc = short(Form()->KeyNumber(kDocType));
}

void WABCNNOTACARGOIVA::showFields()
{
    Form()->SetWhole(kYear, AV22ayofac);
    Form()->SetWhole(kClient, AV14fnumcl);
    Form()->SetWhole(kDocument, AV16ffactu);
    // A value outside a group's values (0 included) selects none.
    Form()->SetKey(kClientType, int(AV6Tipocli));
    Form()->SetKey(kDocType, int(AV13tipdoc));
    Form()->SetKey(kFilter, int(AV18tipofi));
}

void WABCNNOTACARGOIVA::RefreshGrid()
{
    reload_.Run();
}

void WABCNNOTACARGOIVA::Reload()
{
    reload_.Force();
}

void WABCNNOTACARGOIVA::Confirm()
{
    RefreshGrid();
}

void WABCNNOTACARGOIVA::loadGrid()
{
    ++loads_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A reading still under way is given up with its statement.
    StopReading();
    Store().clear();
    qv::screens::Trapped([&] {
        // A year no date can have lists nothing.
        const std::optional<qv::YearBounds> year = qv::BoundsOfYear(AV22ayofac);
        if (!year)
            return;
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W05902"), QString::fromLatin1(Object),
                                    QString::fromLatin1(ListSql));
        c.SetShort(1, frAV8emp).SetShort(2, frAV9suc).SetShort(3, frAV10alm);
        c.SetDateTime(4, year->first).SetDateTime(5, year->end);
        c.SetShort(6, AV18tipofi);
        // A page at a time as the grid scrolls; the statement is released at
        // the list's end, on a reload and when the panel closes before it.
        ReadRows(c, [this](Cursor& row) {
            AddRow({int(row.GetShort(13)), int(row.GetShort(12)), int(row.GetShort(11)), row.GetText(10),
                    row.GetText(9), int(row.GetShort(8)), row.GetLong(7), row.GetText(6), int(row.GetShort(5)),
                    row.GetLong(4)});
        });
    });
    Shown();
    if (Model()->rowCount() > 0)
        Grid()->setCurrentIndex(Model()->index(0, 0));
    QApplication::restoreOverrideCursor();
}

} // namespace revenue

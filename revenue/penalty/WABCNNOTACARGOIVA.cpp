#include "revenue/penalty/WABCNNOTACARGOIVA.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"

#include <QDate>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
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

WABCNNOTACARGOIVA::WABCNNOTACARGOIVA()
    : QVScreen(QString::fromLatin1(Object)),
      actions_(this, Declaration(), qv::screens::FormActions::Rules{.holdsFields = false, .traps = false}),
      store_(PanelGridModel::StoreFields(Columns()))
{
    setMenuMode(MenuMode::OwnButtons);

    auto* outer = new QVBoxLayout(this);
    form_ = actions_.Build(outer);
    // A changed year or filter makes a reload pending; every field left is taken.
    form_->changed = [this](const QString&) { readFields(); };
    form_->left = [this](const QString&) { readFields(); };

    model_ = new PanelGridModel(Columns(), store_, this);
    grid_ = qv::screens::SetUpPanelView(new QTableView(this), QStringLiteral("ctrS7gs"), model_, store_, &sorter_);
    grid_->installEventFilter(this);
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        if (!actions_.Busy())
            RefreshGrid();
    });

    actions_.On(QStringLiteral("accept"), [this] { Confirm(); });
    actions_.AddGridAndButtons(outer, grid_);
}

WABCNNOTACARGOIVA::~WABCNNOTACARGOIVA() = default;

void WABCNNOTACARGOIVA::qv_Init_all()
{
    AV6Tipocli = AV13tipdoc = AV18tipofi = AV22ayofac = 0;
    AV14fnumcl = AV16ffactu = 0;
    reloadPending_ = false;
    loads_ = 0;
    store_.clear();
    model_->rebind();
}

void WABCNNOTACARGOIVA::QVStart()
{
    form_->Start();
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
    form_->Release();
    store_.clear();
    model_->rebind();
}

void WABCNNOTACARGOIVA::readFields()
{
    // What the boxes show, also one not left yet.
    form_->TakeAll();
    const short year = short(form_->WholeOf(kYear));
    const short filter = short(form_->KeyNumber(kFilter));
    if (year != AV22ayofac || filter != AV18tipofi)
        reloadPending_ = true;
    AV22ayofac = year;
    AV18tipofi = filter;
    AV14fnumcl = form_->WholeOf(kClient);
    AV16ffactu = form_->WholeOf(kDocument);
    AV6Tipocli = short(form_->KeyNumber(kClientType));
    AV13tipdoc = short(form_->KeyNumber(kDocType));
}

void WABCNNOTACARGOIVA::showFields()
{
    form_->SetWhole(kYear, AV22ayofac);
    form_->SetWhole(kClient, AV14fnumcl);
    form_->SetWhole(kDocument, AV16ffactu);
    // A value outside a group's values (0 included) selects none.
    form_->SetKey(kClientType, int(AV6Tipocli));
    form_->SetKey(kDocType, int(AV13tipdoc));
    form_->SetKey(kFilter, int(AV18tipofi));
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
    actions_.Guard([&] {
        if (n == 4)
            Reload();
        else if (n == 7)
            RefreshGrid();
    });
}

bool WABCNNOTACARGOIVA::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5 && !actions_.Busy()) {
        Reload();
        return true;
    }
    return false;
}

bool WABCNNOTACARGOIVA::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::FocusIn && !actions_.Busy())
        RefreshGrid();
    return QVScreen::eventFilter(watched, event);
}

} // namespace revenue

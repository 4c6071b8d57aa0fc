#include "treasury/concentration/WABCCONCENTRACION.h"

#include "treasury/concentration/PENVIA2_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/screens/PanelTicks.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/ScreenTargets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using qv::data::Cursor;
using qv::screens::Bookmark;
using qv::screens::FormFieldKind;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;
using namespace Qt::StringLiterals;

namespace treasury {

namespace {

const QString Object = u"WABCCONCENTRACION"_s;
const QString kScreen = u"TCONCENTRACION"_s;
const QString kFolio = u"edtQVVFolcon"_s;
const QString kTotal = u"edtQVVTotal"_s;
const QStringList kSideButtons = {u"Transferir1"_s, u"Transferir2"_s, u"Transferir3"_s, u"Transferir"_s};

QString programmeName(int programme)
{
    switch (programme) {
    case 8: return u"GASTOS"_s;
    case 9: return u"INV. PROPIOS"_s;
    case 10: return u"INV. FISCALES"_s;
    case 11: return u"OPORTUNIDADES"_s;
    case 12: return u"APOYOS PAR-DAZ"_s;
    default: return {};
    }
}

QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    return {
        {.field = u"SucCve"_s, .caption = u"Clave de sucursal"_s, .length = 2, .picture = u"#0;-0"_s,
         .visible = false, .sixteenBit = true},
        {.field = u"UopCve"_s, .caption = u"U. Op."_s, .length = 2, .picture = u"#0;-0"_s, .visible = false,
         .sixteenBit = true},
        {.field = u"folcon"_s, .caption = u"Folio"_s, .length = 6, .picture = u"#####0;-####0"_s},
        // Typing changes the grid's text only.
        {.field = u"NomProg"_s, .caption = u"Nom Prog"_s, .kind = K::Text, .length = 20, .picture = u">"_s,
         .editable = true},
        {.field = u"seleccionado"_s, .caption = u"Seleccionado"_s, .kind = K::Check, .length = 1, .editable = true},
        {.field = u"fechacon"_s, .caption = u"Fecha"_s, .kind = K::Date, .length = 10, .picture = u"dd/mm/yyyy"_s},
        {.field = u"importecon"_s, .caption = u"Importe"_s, .kind = K::Money, .length = 14,
         .picture = u"###,###,##0.00;-##,###,##0.00"_s},
        {.field = u"obscon"_s, .caption = u"Observaciones"_s, .kind = K::Text, .length = 60},
        {.field = u"concepcon"_s, .caption = u"Concepto"_s, .length = 2, .picture = u"#0;-0"_s, .sixteenBit = true},
        {.field = u"ayocon"_s, .caption = u"Año"_s, .length = 4, .picture = u"###0;-##0"_s, .visible = false,
         .sixteenBit = true},
        {.field = u"ConTpoProg"_s, .caption = u"Programa"_s, .length = 2, .picture = u"#0;-0"_s,
         .sixteenBit = true},
    };
}

} // namespace

const qv::screens::FormDecl& WABCCONCENTRACION::Declaration()
{
    static const qv::screens::FormDecl decl{
        .object = Object,
        .caption = u"Concentración"_s,
        .helpTopic = u"HLP_WabcConcentracion.htm"_s,
        .width = 14775,
        .height = 8850,
        .fields = {
            {.name = kFolio, .caption = u"Folio"_s, .kind = FormFieldKind::Whole, .digits = 6,
             .picture = u"#####0;-####0"_s, .readOnly = true},
            {.name = kTotal, .caption = u"Monto Total Seleccionado:"_s, .kind = FormFieldKind::Amount, .chars = 16,
             .digits = 16, .picture = u"$ ###,###,##0.00;- ###,###,##0.00"_s, .readOnly = true, .below = true},
        },
        .buttons = {
            {.name = u"qvBtn19"_s, .text = u"Aceptar"_s, .action = u"confirm"_s},
            {.name = u"qvBtn20"_s, .text = u"Renovar"_s, .action = u"reload"_s},
            {.name = u"qvBtn21"_s, .text = u"Seleccionar Todos"_s, .action = u"all"_s},
            {.name = u"qvBtn22"_s, .text = u"Quitar Selección"_s, .action = u"none"_s},
            {.name = u"Btn_cance1"_s, .text = u"Salir"_s, .closes = true},
            {.name = u"Transferir1"_s, .text = u"Agregar"_s, .action = u"add"_s},
            {.name = u"Transferir2"_s, .text = u"Eliminar"_s, .action = u"delete"_s},
            {.name = u"Transferir3"_s, .text = u"Modificar"_s, .action = u"modify"_s},
            {.name = u"Transferir"_s, .text = u"Transferir"_s, .action = u"send"_s},
        },
        .actions = {u"confirm"_s, u"reload"_s, u"all"_s, u"none"_s, u"add"_s, u"delete"_s, u"modify"_s, u"send"_s},
    };
    return decl;
}

WABCCONCENTRACION::WABCCONCENTRACION()
    : QVScreen(Object), actions_(this, Declaration()), store_(PanelGridModel::StoreFields(Columns()))
{
    auto* outer = new QVBoxLayout(this);
    form_ = actions_.Build(outer);

    model_ = new PanelGridModel(Columns(), store_, this);
    grid_ = qv::screens::SetUpPanelView(new QTableView(this), u"ctrS7gs"_s, model_, store_, &sorter_,
                                        {.sorts = [this](int) { return !actions_.Busy(); }});
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& ix) {
        if (ix.column() != ColSeleccionado)
            actions_.Guard([this] { ConfirmRow(); });
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { showTotal(); });

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(grid_, 1);
    if (form_->BelowPanel())
        left->addWidget(form_->BelowPanel());
    auto* bottom = new QHBoxLayout;
    actions_.AddButtons(bottom, [](const qv::screens::FormButtonDecl& b) { return !kSideButtons.contains(b.name); });
    bottom->addStretch(1);
    left->addLayout(bottom);
    auto* right = new QVBoxLayout;
    actions_.AddButtons(right, [](const qv::screens::FormButtonDecl& b) { return kSideButtons.contains(b.name); });
    right->addStretch(1);
    body->addLayout(left, 1);
    body->addLayout(right);
    outer->addLayout(body, 1);

    actions_.On(u"confirm"_s, [this] { ConfirmRow(); });
    actions_.On(u"reload"_s, [this] { Reload(); });
    actions_.On(u"all"_s, [this] {
        qv::screens::TickAll(*model_, ColSeleccionado, true);
        showTotal();
    });
    actions_.On(u"none"_s, [this] {
        qv::screens::TickAll(*model_, ColSeleccionado, false);
        showTotal();
    });
    actions_.On(u"add"_s, [this] { Add(); });
    actions_.On(u"modify"_s, [this] { Change(u"UPD"_s); });
    actions_.On(u"delete"_s, [this] { Change(u"DLT"_s); });
    actions_.On(u"send"_s, [this] { Send(); });
}

WABCCONCENTRACION::~WABCCONCENTRACION() = default;

void WABCCONCENTRACION::qv_Init_all()
{
    folio_ = 0;
    year_ = 0;
    store_.clear();
    model_->rebind();
}

void WABCCONCENTRACION::QVStart()
{
    form_->Start();
    Reload();
}

void WABCCONCENTRACION::showFolio() { form_->SetWhole(kFolio, folio_); }

void WABCCONCENTRACION::showTotal()
{
    form_->SetAmount(kTotal, qv::screens::ColumnTotal(*model_, store_, ColImportecon, ColSeleccionado));
}

void WABCCONCENTRACION::Reload()
{
    store_.clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, u"W03942"_s, Object,
            u"SELECT enviadocon, bcoconor, ctaconor, ConTpoProg, ayocon, concepcon, obscon, importecon, fechacon, "
            "folcon, UopCve, SucCve FROM ZEP.CONCENTRACION WHERE (SucCve = ?) AND (UopCve = ?) AND (enviadocon = 0) "
            "ORDER BY folcon "_s);
        c.SetFetchSize(15);
        c.SetShort(1, SucCve).SetShort(2, UopCve);
        qint32 line = 0;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            const int programme = c.GetShort(4);
            store_.addRow(line++, {int(c.GetShort(12)), int(c.GetShort(11)), c.GetLong(10), programmeName(programme),
                                   0, PanelGridModel::DateValue(c.GetDate(9)),
                                   PanelGridModel::MoneyValue(c.GetCurrency(8)), c.GetText(7),
                                   int(c.GetShort(6)), int(c.GetShort(5)), programme});
        }
        c.SetClosable();
    });
    QApplication::restoreOverrideCursor();
    model_->rebind();
    showFolio();
    showTotal();
}

void WABCCONCENTRACION::ConfirmRow()
{
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid() || model_->rowCount() == 0)
        return;
    const Bookmark bm = model_->bookmarkAt(current.row());
    folio_ = store_.value(bm, ColFolcon).toInt();
    year_ = short(store_.value(bm, ColAyocon).toInt());
    showFolio();
}

void WABCCONCENTRACION::openConcentration(int folio, short year, const QString& mode)
{
    qv::TargetArgs args{.branch = SucCve, .unit = UopCve};
    args.values = {QString::number(folio), QString::number(year), mode};
    if (!qv::OpenScreenTarget(kScreen, args))
        qv::ShowUnavailable(kScreen);
    folio_ = 0;
    year_ = 0;
    Reload();
}

void WABCCONCENTRACION::Add()
{
    // A proposal: the screen's write takes the next free folio under its lock.
    int highest = 0;
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W03943"_s, Object,
                                    u"SELECT MAX(folcon) FROM ZEP.CONCENTRACION WHERE SucCve = ? and UopCve = ?"_s);
        c.SetShort(1, SucCve).SetShort(2, UopCve);
        if (c.FetchFirst() == 0)
            highest = c.GetLong(1);
        c.SetClosable();
    });
    folio_ = highest + 1;
    year_ = short(qv::Date::Today().year());
    showFolio();
    openConcentration(folio_, year_, u"INS"_s);
}

void WABCCONCENTRACION::Change(const QString& mode)
{
    // The folio and year of the row confirmed, whatever row is current now.
    if (folio_ == 0) {
        qv::ShowMessage(u"Debe seleccionar un Registro!"_s, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        Reload();
        return;
    }
    openConcentration(folio_, year_, mode);
}

void WABCCONCENTRACION::Send()
{
    QList<PENVIA2_MOD::Key> keys;
    for (int r = 0; r < model_->rowCount(); ++r)
        if (model_->ticked(r, ColSeleccionado)) {
            const Bookmark bm = model_->bookmarkAt(r);
            keys << PENVIA2_MOD::Key{.SucCve = short(store_.value(bm, ColSucCve).toInt()),
                                     .UopCve = short(store_.value(bm, ColUopCve).toInt()),
                                     .folcon = store_.value(bm, ColFolcon).toInt(),
                                     .ayocon = short(store_.value(bm, ColAyocon).toInt())};
        }
    if (!keys.isEmpty()) {
        const int st = PENVIA2_MOD::Execute(keys);
        if (st == 103)
            qv::ShowMessage(u"Registroreservado por otro"_s, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        else if (st != 0)
            qv::ShowMessage(qvcsgral_MOD::StatusText, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    }
    // A confirmed row may have been sent: a change needs a new confirm.
    folio_ = 0;
    year_ = 0;
    Reload();
}

void WABCCONCENTRACION::QVMoveMnu(int n)
{
    if (n == 4)
        actions_.Guard([this] { Reload(); });
    else if (n == 7)
        actions_.Guard([this] { ConfirmRow(); });
}

bool WABCCONCENTRACION::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (!actions_.Busy())
            Unload();
        return true;
    }
    if (e->key() == Qt::Key_F5) {
        actions_.Guard([this] { Reload(); });
        return true;
    }
    return false;
}

} // namespace treasury

#include "treasury/branch_requests/WABCDISPERSIONSUC.h"

#include "treasury/branch_requests/PDESMARCADIS_MOD.h"
#include "treasury/branch_requests/PMARCASELEDIS_MOD.h"
#include "treasury/branch_requests/PVALCAPDISSEM_MOD.h"
#include "treasury/programmes/Programmes.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/PanelTicks.h"
#include "runtime/ui/ProgramShell.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/ui/ScreenTargets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using qv::data::Cursor;
using qv::screens::Bookmark;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;
using namespace Qt::StringLiterals;

namespace treasury {

namespace {

const QString kObject = u"WABCDISPERSIONSUC"_s;
const QString kRequestScreen = u"TDISPERSIONPRUEBA"_s;
const QString kFolio = u"edtQVVFolrad2"_s;
const QString kDate = u"edtQVVFecha_solpago"_s;
const QString kTotal = u"edtQVVTotal"_s;
const QStringList kSideButtons = {u"Agrega"_s, u"Elimina"_s, u"Modif"_s, u"Impsele1"_s};

QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    return {
        {.field = u"SucCve"_s, .caption = u"Suc."_s, .length = 2, .picture = u"#0;-0"_s, .sixteenBit = true},
        {.field = u"UopCve"_s, .caption = u"U. Op."_s, .length = 2, .picture = u"#0;-0"_s, .sixteenBit = true},
        {.field = u"periodo"_s, .caption = u"Período"_s, .length = 2, .picture = u"##;-#"_s, .sixteenBit = true},
        {.field = u"foldis"_s, .caption = u"Folio"_s, .length = 6, .picture = u"#####0;-####0"_s, .visible = false},
        {.field = u"foldis2"_s, .caption = u"Folio"_s, .length = 6, .picture = u"#####0;-####0"_s},
        {.field = u"fecdis"_s, .caption = u"Fecha"_s, .kind = K::Date, .length = 10, .picture = u"dd/mm/yyyy"_s},
        {.field = u"fecha_solpago"_s, .caption = u"Sol. de Pago"_s, .kind = K::Date, .length = 10,
         .picture = u"dd/mm/yyyy"_s},
        {.field = u"ppartida"_s, .caption = u"Partida"_s, .length = 8, .picture = u"#####0;-####0"_s},
        {.field = u"area_registro"_s, .caption = u"Área"_s, .length = 5, .picture = u"####0;-###0"_s},
        {.field = u"seleccionado"_s, .caption = u"Seleccionado"_s, .kind = K::Check, .length = 1, .editable = true},
        {.field = u"importetotal"_s, .caption = u"Importe Total"_s, .kind = K::Money, .length = 14,
         .picture = u"###,###,##0.00;-##,###,##0.00"_s},
        {.field = u"totper"_s, .caption = u"Total Período"_s, .kind = K::Money, .length = 17,
         .picture = u"$ ###,###,###,##0;- ###,###,###,##0"_s},
        // Typing changes the grid's text only.
        {.field = u"NomTpoProgram"_s, .caption = u"Programa"_s, .kind = K::Text, .length = 20, .picture = u">"_s,
         .editable = true},
        {.field = u"ayodis"_s, .caption = u"Año"_s, .length = 4, .picture = u"###0;-##0"_s, .sixteenBit = true},
    };
}

QString programName(short type) { return treasury::programmes::Name(type, treasury::programmes::Form::List); }

bool headOffice(short branch, short unit) { return unit == 1 && (branch == 1 || branch == 20); }

void tell(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

} // namespace

const qv::screens::FormDecl& WABCDISPERSIONSUC::Declaration()
{
    using qv::screens::FormFieldKind;
    static const qv::screens::FormDecl decl{
        .object = kObject,
        .caption = u"Gastos Sucursales U"_s,
        .helpTopic = u"HLP_Wabcdispersionsuc.htm"_s,
        .dateTitle = u"abcdispersionsuc"_s,
        .width = 14775,
        .height = 8850,
        .fields = {{.name = kFolio, .caption = u"Folio Cecopre"_s, .kind = FormFieldKind::Whole, .digits = 6,
                    .picture = u"#####0;-####0"_s, .readOnly = true},
                   // An impossible date is told and stays in its box to be corrected.
                   {.name = kDate, .caption = u"Fecha de Solicitud de Pago"_s, .kind = FormFieldKind::Date,
                    .calendar = true, .emptyInvalidDate = false, .newRow = false},
                   {.name = kTotal, .caption = u"Monto Total Seleccionado:"_s, .kind = FormFieldKind::Amount,
                    .digits = 16, .picture = u"$ ###,###,##0.00;- ###,###,##0.00"_s, .readOnly = true,
                    .below = true}},
        .buttons = {{.name = u"Agrega"_s, .text = u"Agregar"_s, .action = u"add"_s},
                    {.name = u"Elimina"_s, .text = u"Eliminar"_s, .action = u"delete"_s},
                    {.name = u"Modif"_s, .text = u"Modificar"_s, .action = u"change"_s},
                    {.name = u"Impsele1"_s, .text = u"Imprimir"_s, .action = u"print"_s},
                    {.name = u"qvBtn24"_s, .text = u"Confirmar"_s, .action = u"choose"_s},
                    {.name = u"qvBtn25"_s, .text = u"Renovar"_s, .action = u"reload"_s},
                    {.name = u"qvBtn28"_s, .text = u"Seleccionar Todos"_s, .action = u"tickAll"_s},
                    {.name = u"qvBtn29"_s, .text = u"Quitar Selección"_s, .action = u"untickAll"_s},
                    {.name = u"Btn_cance1"_s, .text = u"Salir"_s, .closes = true}},
        .actions = {u"add"_s, u"delete"_s, u"change"_s, u"print"_s, u"choose"_s, u"reload"_s, u"tickAll"_s,
                    u"untickAll"_s},
    };
    return decl;
}

WABCDISPERSIONSUC::WABCDISPERSIONSUC()
    : QVScreen(kObject), actions_(this, Declaration()), store_(PanelGridModel::StoreFields(Columns()))
{
    setMenuMode(MenuMode::OwnButtons);
    auto* outer = new QVBoxLayout(this);
    form_ = actions_.Build(outer);

    model_ = new PanelGridModel(Columns(), store_, this);
    grid_ = qv::screens::SetUpPanelView(new QTableView(this), u"ctrS7gs"_s, model_, store_, &sorter_,
                                        {.typing = true, .sorts = [this](int) { return !actions_.Busy(); }});
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& ix) {
        if (ix.column() != ColSeleccionado)
            actions_.Guard([this] { choose(); });
    });
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                if (from.column() <= ColSeleccionado && to.column() >= ColSeleccionado)
                    ticksChanged();
            });

    // The grid with add, delete, change and print beside it; the total under
    // it; the other buttons in a row at the bottom.
    auto* middle = new QHBoxLayout;
    middle->addWidget(grid_, 1);
    auto* side = new QVBoxLayout;
    actions_.AddButtons(side, [](const qv::screens::FormButtonDecl& b) { return kSideButtons.contains(b.name); });
    side->addStretch(1);
    middle->addLayout(side);
    outer->addLayout(middle, 1);
    if (form_->BelowPanel())
        outer->addWidget(form_->BelowPanel());
    auto* bottom = new QHBoxLayout;
    actions_.AddButtons(bottom, [](const qv::screens::FormButtonDecl& b) { return !kSideButtons.contains(b.name); });
    bottom->addStretch(1);
    outer->addLayout(bottom);

    actions_.On(u"add"_s, [this] { add(); });
    actions_.On(u"delete"_s, [this] { change(u"DLT"_s); });
    actions_.On(u"change"_s, [this] { change(u"UPD"_s); });
    actions_.On(u"print"_s, [this] { print(); });
    actions_.On(u"choose"_s, [this] { choose(); });
    actions_.On(u"reload"_s, [this] { load(); });
    actions_.On(u"tickAll"_s, [this] { tickAll(true); });
    actions_.On(u"untickAll"_s, [this] { tickAll(false); });
}

WABCDISPERSIONSUC::~WABCDISPERSIONSUC() = default;

void WABCDISPERSIONSUC::qv_Init_all()
{
    chosenFolio_ = 0;
    chosenYear_ = 0;
    folioCecopre_ = 0;
    selected_ = {};
    store_.clear();
    model_->rebind();
}

void WABCDISPERSIONSUC::QVStart()
{
    form_->Start();
    const bool branch = !headOffice(frSucCve, frUopCve);
    for (const QString& name : kSideButtons)
        if (QPushButton* b = actions_.Button(name))
            b->setVisible(branch);
    form_->SetDate(kDate, {});
    actions_.Guard([this] { load(); });
}

void WABCDISPERSIONSUC::QVRelease()
{
    if (qvcsgral_MOD::Connected)
        for (const QString& name : {u"W04072"_s, u"W04073"_s, u"W04074"_s})
            if (Cursor* c = Cursor::Find(qvmdlcon_MOD::ConnDefault, name))
                c->SetClosable();
    form_->Release();
    store_.clear();
    model_->rebind();
}

void WABCDISPERSIONSUC::showValues()
{
    form_->SetWhole(kFolio, folioCecopre_);
    form_->SetAmount(kTotal, selected_);
}

void WABCDISPERSIONSUC::load()
{
    form_->TakeAll();
    selected_ = {};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    store_.clear();
    qvcsgral_MOD::ConnectOnce();
    const short year = short(qv::Date::Today().year());

    // The whole total of every request of the year, summed exactly from its
    // lines (sent ones included), with one statement for the whole load.
    Cursor& totals = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W04073"_s, kObject,
                                     u"SELECT foldis, fecha_solpago, importetotal FROM ZEP.DISPERSION1 WHERE "
                                     "SucCve = ? AND UopCve = ? AND ayodis = ? "
                                     "ORDER BY SucCve, UopCve, foldis, ayodis, fecha_solpago"_s);
    totals.SetFetchSize(10);
    totals.SetShort(1, frSucCve).SetShort(2, frUopCve).SetShort(3, year);
    QHash<QString, qv::Currency> requestTotal;
    for (int st = totals.FetchFirst(); st == 0; st = totals.FetchNext()) {
        qv::Currency& t = requestTotal[QString::number(totals.GetLong(1)) + u'|' + totals.GetDate(2).left(10)];
        t = t + totals.GetCurrency(3);
    }
    totals.SetClosable();

    Cursor& c = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"W04072"_s, kObject,
        u"SELECT T1.registroenviado, T1.TpoProgram, T1.ayodis, T1.importetotal, T1.area_registro, T1.ppartida, "
        "T1.fecha_solpago, T2.fecdis, T2.foldis2, T1.foldis, T2.periodo, T1.UopCve, T1.SucCve "
        "FROM ZEP.DISPERSION1 T1 INNER JOIN ZEP.DISPERSION T2 ON T2.SucCve = T1.SucCve AND T2.UopCve = T1.UopCve "
        "AND T2.foldis = T1.foldis AND T2.ayodis = T1.ayodis AND T2.fecha_solpago = T1.fecha_solpago "
        "WHERE T1.SucCve = ? AND T1.UopCve = ? AND T1.registroenviado = 0 AND T1.ayodis = ? "
        "ORDER BY T2.periodo, T1.foldis, T1.fecha_solpago, T1.ppartida, T1.area_registro"_s);
    c.SetFetchSize(19);
    c.SetShort(1, frSucCve).SetShort(2, frUopCve).SetShort(3, year);
    qint32 line = 0;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const QString date = c.GetDate(7);
        const int folio = c.GetLong(10);
        store_.addRow(line++, {int(c.GetShort(13)), int(c.GetShort(12)), int(c.GetShort(11)), folio, c.GetLong(9),
                               PanelGridModel::DateValue(c.GetDate(8)), PanelGridModel::DateValue(date),
                               c.GetLong(6), c.GetLong(5), 0, PanelGridModel::MoneyValue(c.GetCurrency(4)),
                               PanelGridModel::MoneyValue(requestTotal.value(QString::number(folio) + u'|' +
                                                                             date.left(10))),
                               programName(c.GetShort(2)), int(c.GetShort(3))});
    }
    c.SetClosable();
    model_->rebind();
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, ColSeleccionado));
    showValues();
    QApplication::restoreOverrideCursor();
}

void WABCDISPERSIONSUC::choose()
{
    const Bookmark bm = model_->bookmarkAt(grid_->currentIndex().row());
    if (bm == qv::screens::NoBookmark)
        return;
    chosenFolio_ = store_.value(bm, ColFoldis).toInt();
    chosenYear_ = short(store_.value(bm, ColAyodis).toInt());
    folioCecopre_ = store_.value(bm, ColFoldis2).toInt();
    form_->SetDate(kDate, qvdtfun_mod::IsoToDate(store_.value(bm, ColFechaSolpago).toString()));
    showValues();
}

void WABCDISPERSIONSUC::add()
{
    const qv::Date date = form_->DateOf(kDate);
    if (date.isEmpty()) {
        tell(u"Falta Capturar la Fecha de Solicitud de Pago!"_s);
        return;
    }
    const qv::Date today = qv::Date::Today();
    QString refusal;
    if (date.datePart() < today)
        refusal = u"Esta Fecha no puede ser anterior a la fecha del Documento$$$"_s;
    else if (date.weekday() == 1)
        refusal = u"La fecha de Solicitud NO puede ser DOMINGO !!"_s;
    else if (date.weekday() == 7)
        refusal = u"La fecha de Solicitud NO puede ser SABADO  !!"_s;
    if (!refusal.isEmpty()) {
        tell(refusal);
        form_->SetDate(kDate, {});
        if (QWidget* w = form_->Widget(kDate))
            w->setFocus();
        return;
    }
    // The number proposed for the new request: one above the highest given.
    // The request screen draws the definitive one from the allocator when it
    // writes the request.
    qvcsgral_MOD::ConnectOnce();
    Cursor& last = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"W04074"_s, kObject,
                                   u"SELECT MAX(foliounicodis2) FROM ZEP.V_FOLIOSDIS"_s);
    bool none = true;
    int folio = 0;
    if (last.FetchFirst() == 0)
        folio = last.GetLong(1, &none);
    last.SetClosable();
    folio = (none ? chosenFolio_ : folio) + 1;
    openRequest(folio, short(date.year()), u"INS"_s);
}

void WABCDISPERSIONSUC::change(const QString& mode)
{
    if (chosenFolio_ == 0) {
        tell(u"Debe seleccionar un Registro!"_s);
        return;
    }
    openRequest(chosenFolio_, chosenYear_, mode);
}

void WABCDISPERSIONSUC::openRequest(int folio, short year, const QString& mode)
{
    // The request screen's parameters after the work area: folio, year,
    // payment date ("yyyy-mm-dd") and mode, handed back as it leaves them.
    qv::TargetArgs args{.branch = frSucCve, .unit = frUopCve};
    args.values = {QString::number(folio), QString::number(year), qvdtfun_mod::ToIsoDate(form_->DateOf(kDate)), mode};
    if (!qv::OpenScreenTarget(kRequestScreen, args))
        qv::ShowUnavailable(kRequestScreen);
    chosenFolio_ = 0;
    chosenYear_ = 0;
    folioCecopre_ = 0;
    load();
}

void WABCDISPERSIONSUC::ticksChanged()
{
    if (ticking_)
        return;
    selected_ = qv::screens::ColumnTotal(*model_, store_, ColImporteTotal, ColSeleccionado);
    form_->SetAmount(kTotal, selected_);
}

void WABCDISPERSIONSUC::tickAll(bool on)
{
    const QModelIndex current = grid_->currentIndex();
    ticking_ = true;
    qv::screens::TickAll(*model_, ColSeleccionado, on);
    ticking_ = false;
    ticksChanged();
    if (current.isValid())
        grid_->setCurrentIndex(current);
}

void WABCDISPERSIONSUC::print()
{
    const QModelIndex current = grid_->currentIndex();
    // Marking, printing and taking the marks back are one step: a print that
    // does not happen leaves no mark.
    qv::data::UnitOfWork work;
    PDESMARCADIS_MOD::Execute(frSucCve, frUopCve);
    int ticked = 0;
    short period = 0;
    bool mixed = false;
    for (int i = 0; i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        if (store_.value(bm, ColSeleccionado).toInt() != 1)
            continue;
        PMARCASELEDIS_MOD::Execute(short(store_.value(bm, ColSucCve).toInt()),
                                   short(store_.value(bm, ColUopCve).toInt()), store_.value(bm, ColFoldis).toInt(),
                                   short(store_.value(bm, ColAyodis).toInt()), store_.value(bm, ColPpartida).toInt(),
                                   store_.value(bm, ColArea).toInt());
        const short p = short(store_.value(bm, ColPeriodo).toInt());
        if (ticked++ == 0)
            period = p;
        else if (p != period)
            mixed = true;
    }
    if (current.isValid())
        grid_->setCurrentIndex(current);
    if (ticked == 0) {
        work.Rollback();
        tell(u"Debe seleccionar al menos un Registro!"_s);
        return;
    }
    if (mixed) {
        work.Rollback();
        tell(u"Los Folios no corresponden al mismo período!"_s);
        return;
    }
    if (!PVALCAPDISSEM_MOD::Execute(frSucCve, frUopCve)) {
        work.Rollback();
        return;
    }
    work.Commit();
}

void WABCDISPERSIONSUC::QVMoveMnu(int n)
{
    if (n == 4)
        actions_.Guard([this] { load(); });
    else if (n == 7)
        actions_.Guard([this] { choose(); });
}

bool WABCDISPERSIONSUC::QVKeyDown(QKeyEvent* e)
{
    QWidget* focus = QApplication::focusWidget();
    const bool onGrid = focus == grid_;
    switch (e->key()) {
    case Qt::Key_F1: {
        // Help from the payment date, and from the grid on its tick, period
        // total and programme columns only.
        const int column = grid_->currentIndex().column();
        const bool helpColumn = column == ColSeleccionado || column == ColTotPer || column == ColNomTpoProgram;
        QWidget* date = form_->Widget(kDate);
        if ((onGrid && helpColumn) || (focus && date && (focus == date || date->isAncestorOf(focus))))
            ShowHelp();
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the grid (not in a cell being typed) moves to the next control.
        if (!onGrid || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        QV_AXFUN::NextField();
        return true;
    case Qt::Key_F5:
        actions_.Run(u"reload"_s);
        return true;
    case Qt::Key_Escape:
        if (!actions_.Busy())
            Unload();
        return true;
    default:
        return false;
    }
}

void RegisterBranchRequestScreens()
{
    qv::screens::registry::Add(&WABCDISPERSIONSUC::Declaration(), [] { return new WABCDISPERSIONSUC; });
}

} // namespace treasury

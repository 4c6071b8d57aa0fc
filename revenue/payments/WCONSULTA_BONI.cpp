#include "revenue/payments/WCONSULTA_BONI.h"

#include "revenue/payments/Compensation.h"
#include "revenue/payments/PaymentCfdi.h"
#include "revenue/payments/ReceiptNumbers.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/PanelTicks.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QV_AXFUN.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace revenue {

using qv::Currency;
using qv::data::Cursor;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

const char* const Object = "WCONSULTA_BONI";
const QString AmountPicture = QStringLiteral("###,###,##0.00;-##,###,##0.00");
const QString NoName = QStringLiteral("No Existe Informacion que Procesar");
const QString kBranch = QStringLiteral("edtQVVSuccve");
const QString kUnit = QStringLiteral("edtQVVUnicve");
const QString kFrom = QStringLiteral("edtQVVFechainicial");
const QString kTo = QStringLiteral("edtQVVFechafinal");
const QString kConcept = QStringLiteral("edtQVVCgconcepto");
const QString kShow = QStringLiteral("radQVVVisualizas");
const QString kTotal = QStringLiteral("edtQVVTotalgral");

QList<PanelColumn> Columns() {
    using K = qv::screens::PanelCellKind;
    return {
        {.field = QStringLiteral("Seleccionado"), .caption = QStringLiteral("Seleccionado"), .kind = K::Check,
         .length = 1, .editable = true},
        {.field = QStringLiteral("SucCveM"), .caption = QStringLiteral("No. Suc."), .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("UniCveM"), .caption = QStringLiteral("No.Unidad"), .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("RFCFACT"), .caption = QStringLiteral("R.F.C."), .kind = K::Text, .length = 13},
        {.field = QStringLiteral("NomCliente"), .caption = QStringLiteral("Razon Social"), .kind = K::Text,
         .length = 100},
        {.field = QStringLiteral("TotalFact2"), .caption = QStringLiteral("Importe Total"), .kind = K::Money,
         .length = 14, .picture = AmountPicture},
    };
}

} // namespace

const qv::screens::FormDecl& WCONSULTA_BONI::Declaration() {
    using qv::screens::DeclaredForm;
    using qv::screens::FormFieldKind;
    static const qv::screens::FormDecl decl{
        .object = QString::fromLatin1(Object),
        .caption = QStringLiteral("Facturas/Bonificacion para la Generacion de CFDI de Pagos"),
        .helpTopic = QStringLiteral("HLP_WConsulta_Boni.htm"),
        .dateTitle = QStringLiteral("Consulta_Boni"),
        .dateWarning = true,
        .left = 45,
        .top = 375,
        .width = 16815,
        .height = 10215,
        // An impossible date stays in its box to be corrected; its value is the empty date.
        .fields = {{.name = kBranch, .caption = QStringLiteral("Sucursal :"), .kind = FormFieldKind::Whole,
                    .digits = 2, .readOnly = true},
                   {.name = QStringLiteral("edtQVVSucnombre"), .kind = FormFieldKind::Display, .length = 30,
                    .newRow = false},
                   {.name = kUnit, .caption = QStringLiteral("Uni. Ope. :"), .kind = FormFieldKind::Whole,
                    .digits = 2, .picture = QStringLiteral("0"), .readOnly = true},
                   {.name = QStringLiteral("edtQVVUninombre"), .kind = FormFieldKind::Display, .length = 30,
                    .newRow = false},
                   {.name = kFrom, .caption = QStringLiteral("Periodo de Pago de la Facturacion del :"),
                    .kind = FormFieldKind::Date, .emptyInvalidDate = false},
                   {.name = kTo, .caption = QStringLiteral("al"), .kind = FormFieldKind::Date,
                    .emptyInvalidDate = false},
                   {.name = kConcept, .caption = QStringLiteral("Concepto :"), .length = 300, .upper = true},
                   {.name = kShow, .caption = QStringLiteral("Visualizas CFDI de Pagos"), .kind = FormFieldKind::Radio,
                    .entries = {{.key = 0, .caption = QStringLiteral("Si"), .name = kShow + u'0'},
                                {.key = 1, .caption = QStringLiteral("No"), .name = kShow + u'1'}},
                    .initial = 0},
                   {.name = QStringLiteral("radQVVTipoversion"), .caption = QStringLiteral("CFDI Version"),
                    .kind = FormFieldKind::Radio,
                    .entries = {{.key = 2, .caption = QStringLiteral("CFDI 3.3"),
                                 .name = QStringLiteral("radQVVTipoversion2")}},
                    .initial = 2, .enabledWhen = qv::screens::Never},
                   {.name = QStringLiteral("radQVVPagadocon"), .caption = QStringLiteral("Pagado Con "),
                    .kind = FormFieldKind::Radio,
                    .entries = {{.key = 3, .caption = QStringLiteral("Compensacion"),
                                 .name = QStringLiteral("radQVVPagadocon3")}},
                    .initial = 3, .enabledWhen = qv::screens::Never},
                   {.name = kTotal, .caption = QStringLiteral("Total de Consulta"), .kind = FormFieldKind::Amount,
                    .digits = 14, .picture = AmountPicture, .readOnly = true, .below = true}},
        .ranges = {{.from = kFrom, .to = kTo}},
        // "Renovar" and the marks take the period as last left; "Confirmar" takes it again first.
        .buttons = {{.name = QStringLiteral("Confirmar"), .text = QStringLiteral("Confirmar"),
                     .action = QStringLiteral("confirm")},
                    {.name = QStringLiteral("Btn_refresh"), .text = QStringLiteral("Renovar"),
                     .action = QStringLiteral("reload"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn26"), .text = QStringLiteral("Marcar Todo"),
                     .action = QStringLiteral("markAll"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn27"), .text = QStringLiteral("Desmarcar Todo"),
                     .action = QStringLiteral("unmarkAll"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Salir"), .closes = true}},
        .actions = {QStringLiteral("confirm"), QStringLiteral("reload"), QStringLiteral("markAll"),
                    QStringLiteral("unmarkAll")},
    };
    return decl;
}

WCONSULTA_BONI::WCONSULTA_BONI()
    : QVScreen(QString::fromLatin1(Object)), document_(std::make_shared<CFDI_Ing>()), actions_(this, Declaration()),
      store_(PanelGridModel::StoreFields(Columns())) {
    auto* outer = new QVBoxLayout(this);
    form_ = actions_.Build(outer);

    model_ = new PanelGridModel(Columns(), store_, this);
    grid_ = qv::screens::SetUpPanelView(new QTableView(this), QStringLiteral("ctrS17gs"), model_, store_, &sorter_,
                                        {.selects = QAbstractItemView::SelectItems,
                                         .sorts = [this](int) { return !actions_.Busy(); }});

    auto* body = new QHBoxLayout;
    body->addWidget(grid_, 1);
    auto* side = new QVBoxLayout;
    body->addLayout(side);
    outer->addLayout(body, 1);
    outer->addWidget(form_->BelowPanel());

    actions_.On(QStringLiteral("confirm"), [this] { Confirm(); });
    actions_.On(QStringLiteral("reload"), [this] { Reload(); });
    actions_.On(QStringLiteral("markAll"), [this] { MarkAll(); });
    actions_.On(QStringLiteral("unmarkAll"), [this] { UnmarkAll(); });
    actions_.AddButtons(side);
    side->addStretch(1);
}

WCONSULTA_BONI::~WCONSULTA_BONI() = default;

QLineEdit* WCONSULTA_BONI::Field(const QString& name) const {
    return qobject_cast<QLineEdit*>(form_->Widget(QStringLiteral("edtQVV") + name));
}

void WCONSULTA_BONI::qv_Init_all() {
    series_.clear();
    total_ = Currency();
    document_ = std::make_shared<CFDI_Ing>();
    store_.clear();
    model_->rebind();
}

void WCONSULTA_BONI::QVStart() {
    form_->Start();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07252"), QString::fromLatin1(Object),
                                    QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? "
                                                   "ORDER BY SucCve "));
        b.SetShort(1, frAV6succve);
        if (b.FetchFirst() == 0)
            form_->SetText(QStringLiteral("edtQVVSucnombre"), qv::RTrim(b.GetText(2)));
        b.SetClosable();
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07253"), QString::fromLatin1(Object),
                                    QStringLiteral("SELECT UopCve, SucCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE "
                                                   "SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve "));
        u.SetShort(1, frAV6succve).SetShort(2, frAV164UniCv);
        if (u.FetchFirst() == 0)
            form_->SetText(QStringLiteral("edtQVVUninombre"), qv::RTrim(u.GetText(3)));
        u.SetClosable();
        const qv::Date today =
            qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault)).datePart();
        form_->SetDate(kFrom, today);
        form_->SetDate(kTo, today);
        PBUSCASERIEING_MOD::Execute(frAV6succve, frAV164UniCv, series_);
    });
    showFields();
    form_->Widget(kFrom)->setFocus();
}

void WCONSULTA_BONI::QVActivated() {
    BQVM_MOD::SetScreenActions({{QStringLiteral("Confirmar"), QStringLiteral("Confirmar")},
                                {QStringLiteral("Marcar Todo"), QStringLiteral("MarcaTodo")},
                                {QStringLiteral("Desmarcar Todo"), QStringLiteral("Desmarca")}});
}

void WCONSULTA_BONI::QVRelease() {
    form_->Release();
    store_.clear();
    model_->rebind();
}

bool WCONSULTA_BONI::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) {
    if (id == QLatin1String("Confirmar"))
        actions_.Run(QStringLiteral("confirm"));
    else if (id == QLatin1String("MarcaTodo"))
        actions_.Run(QStringLiteral("markAll"));
    else if (id == QLatin1String("Desmarca"))
        actions_.Run(QStringLiteral("unmarkAll"));
    else
        BQVM_MOD::StandardCommand(qv::MainForm::Instance(), menuBar, id);
    CloseIfRequested();
    return true;
}

// The frame's refresh reloads; its confirm command is the Enter step, which
// does not confirm.
void WCONSULTA_BONI::QVMoveMnu(int n) {
    if (n == 4)
        actions_.Run(QStringLiteral("reload"));
    else if (n == 7)
        QV_AXFUN::NextField();
}

bool WCONSULTA_BONI::QVKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        actions_.Run(QStringLiteral("reload"));
        return true;
    }
    const bool inGrid = grid_->hasFocus() || grid_->isAncestorOf(QApplication::focusWidget());
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier) &&
        !inGrid) {
        QV_AXFUN::NextField();
        return true;
    }
    return false;
}

// The work area, the period as held (an impossible date shows blank) and the total.
void WCONSULTA_BONI::showFields() {
    form_->SetWhole(kBranch, frAV6succve);
    form_->SetWhole(kUnit, frAV164UniCv);
    form_->SetDate(kFrom, form_->DateOf(kFrom));
    form_->SetDate(kTo, form_->DateOf(kTo));
    form_->SetAmount(kTotal, total_);
}

// ---------------------------------------------------------------- the grid

void WCONSULTA_BONI::Reload() {
    loadGrid();
    showFields();
}

// The name of a counterpart: a provider of class 1 (the last one read), else
// a service provider of the catalogs, else a supplier of the catalogs.
QString WCONSULTA_BONI::counterpartName(const QString& rfc) {
    const QString key = rfc.isEmpty() ? QStringLiteral(" ") : rfc.left(13);
    QString name;
    bool found = false;
    Cursor& p = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07255"), QString::fromLatin1(Object),
                                QStringLiteral("SELECT provnum, provrfc, provcls, provnom FROM ZEP.PROV WHERE (provcls = "
                                               "1) AND (RTRIM(LTRIM(provrfc)) = RTRIM(LTRIM(?))) ORDER BY provcls "));
    p.SetText(1, key);
    for (int st = p.FetchFirst(); st == 0; st = p.FetchNext()) {
        name = qv::Trim(p.GetText(4));
        found = true;
    }
    p.SetClosable();
    if (found)
        return name;
    const short catalog = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Conncataoracle);
    Cursor& s = Cursor::Declare(catalog, QStringLiteral("W07256"), QString::fromLatin1(Object),
                                QStringLiteral("SELECT ProvSRFC, ProvSRazon FROM CATALOGOS.PROVSERV WHERE "
                                               "RTRIM(LTRIM(ProvSRFC)) = RTRIM(LTRIM(?)) ORDER BY ProvSRFC "));
    s.SetText(1, key);
    if (s.FetchFirst() == 0) {
        name = qv::Trim(s.GetText(2));
        found = true;
    }
    s.SetClosable();
    if (found)
        return name;
    Cursor& v = Cursor::Declare(catalog, QStringLiteral("W07257"), QString::fromLatin1(Object),
                                QStringLiteral("SELECT ProvRFC, ProvRazon FROM CATALOGOS.PROVEEDOR WHERE "
                                               "RTRIM(LTRIM(ProvRFC)) = RTRIM(LTRIM(?)) ORDER BY ProvRFC "));
    v.SetText(1, key);
    if (v.FetchFirst() == 0) {
        name = qv::Trim(v.GetText(2));
        found = true;
    }
    v.SetClosable();
    return found ? name : NoName;
}

// The documents of the period grouped by RFC (in the statement's order): one
// row per RFC with its total; a period without documents gives one row
// without RFC, named "No Existe Informacion que Procesar".
void WCONSULTA_BONI::loadGrid() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    store_.clear();
    total_ = Currency();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("W07254"), QString::fromLatin1(Object),
            QStringLiteral("SELECT FechaPagoBon, UniBon, SucBon, IepsBon, IvaBon, SubTotalBon, RFCBon FROM ZEP.FACBONI "
                           "WHERE (SucBon = ? and UniBon = ?) AND (FechaPagoBon >= ? and FechaPagoBon < ?) ORDER BY "
                           "SucBon, UniBon, RFCBon, FechaPagoBon "));
        const qv::Date from = form_->DateOf(kFrom);
        const qv::Date to = form_->DateOf(kTo);
        // Both bounds are whole days; a blank end date selects nothing.
        const qv::Date upTo = to.isEmptyDay() ? to : qv::Date::fromDaySeconds(to.dayNumber() + 1, 0);
        c.SetShort(1, frAV6succve).SetShort(2, frAV164UniCv).SetDate(3, from.datePart()).SetDate(4, upTo);
        struct Group {
            short branch = 0, unit = 0;
            QString rfc;
            Currency total;
        };
        std::vector<Group> groups;
        Group current;
        bool any = false;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            const Currency amount = c.GetCurrency(6) + c.GetCurrency(5) + c.GetCurrency(4);
            total_ += amount;
            const QString rfc = qv::Trim(c.GetText(7));
            if (any && rfc != current.rfc) {
                groups.push_back(current);
                current = Group();
            }
            any = true;
            current.rfc = rfc;
            current.branch = c.GetShort(3);
            current.unit = c.GetShort(2);
            current.total += amount;
        }
        c.SetClosable();
        groups.push_back(current);
        qint32 line = 0;
        for (const Group& g : groups) {
            const QString name = g.rfc.isEmpty() ? NoName : counterpartName(g.rfc);
            store_.addRow(line++, {0, int(g.branch), int(g.unit), g.rfc, name, PanelGridModel::MoneyValue(g.total)});
        }
    });
    model_->rebind();
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, ColSeleccionado));
    QApplication::restoreOverrideCursor();
}

void WCONSULTA_BONI::setAllMarks(int mark) { qv::screens::TickAll(*model_, ColSeleccionado, mark != 0); }

void WCONSULTA_BONI::MarkAll() { setAllMarks(1); }
void WCONSULTA_BONI::UnmarkAll() { setAllMarks(0); }

// ------------------------------------------------------------ confirmation

void WCONSULTA_BONI::Confirm() {
    if (grid_->isPersistentEditorOpen(grid_->currentIndex()))
        grid_->closePersistentEditor(grid_->currentIndex());
    if (qv::ShowMessage(QStringLiteral("Realizas el Timbrado del CFDI de Pagos ?"), qv::MsgButtons::YesNo,
                        qv::MsgIcon::Question, {}, qv::MsgAnswer::No) == qv::MsgAnswer::Yes)
        process();
    Reload();
}

// Every marked RFC, in the grid's order: its receipt (one unit of work), the
// number told, the CFDI of payments stamped. A receipt that could not be
// made (nothing qualified, or an invoice held elsewhere) is not stamped.
void WCONSULTA_BONI::process() {
    const short quiet = short(form_->KeyNumber(kShow) == 1 ? 1 : 0);
    const QString conceptText = form_->TextOf(kConcept).toUpper();
    std::vector<QString> marked;
    for (int r = 0; r < model_->rowCount(); ++r)
        if (model_->ticked(r, ColSeleccionado))
            marked.push_back(model_->cellText(r, ColRfc));
    for (const QString& rfc : marked) {
        revenue::payments::CompensationRequest q;
        q.branch = frAV6succve;
        q.unit = frAV164UniCv;
        q.series = series_;
        q.rfc = rfc;
        q.conceptText = conceptText;
        q.from = form_->DateOf(kFrom);
        q.to = form_->DateOf(kTo);
        revenue::payments::CompensationReceipt receipt;
        const auto outcome = revenue::payments::RecordCompensationReceipt(q, receipt);
        short stamped = 0;
        if (outcome == revenue::payments::Compensated::Recorded) {
            if (quiet == 0)
                qv::ShowMessage(QStringLiteral("El Numero de Recibo Asignado es Serie : ") + series_ +
                                    QStringLiteral(" Folio :") + receipt.number,
                                qv::MsgButtons::Ok, qv::MsgIcon::Information);
            QString uuid;
            PCFDI33_ING_MOD::Execute(*document_, frAV6succve, frAV164UniCv, series_, receipt.number, uuid,
                                     revenue::payments::CompensationStampingType(frAV6succve), stamped, frAV177Servi,
                                     quiet, PCFDI33_ING_MOD::Lookup::NotNeeded);
        } else if (outcome == revenue::payments::Compensated::Busy) {
            qv::ShowMessage(QStringLiteral("Las Facturas del R.F.C. ") + rfc +
                                QStringLiteral(" están en uso en otra sesión; no se generó el Recibo."),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        }
        if (stamped == 0)
            qv::ShowMessage(QStringLiteral("El Recibo No Fue Posible Timbrar ... "), qv::MsgButtons::Ok,
                            qv::MsgIcon::Information);
        if (quiet == 1)
            qv::ShowMessage(QStringLiteral("Proceso Terminado ... "), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    }
}

} // namespace revenue

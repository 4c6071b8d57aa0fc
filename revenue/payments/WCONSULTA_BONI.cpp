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
#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"
#include "runtime/ui/QV_AXFUN.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QRadioButton>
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
const QString DatePicture = QStringLiteral("dd/mm/yyyy");
const QString AmountPicture = QStringLiteral("###,###,##0.00;-##,###,##0.00");
const QString NoName = QStringLiteral("No Existe Informacion que Procesar");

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

WCONSULTA_BONI::WCONSULTA_BONI()
    : QVScreen(QString::fromLatin1(Object)), document_(std::make_shared<CFDI_Ing>()),
      store_(PanelGridModel::StoreFields(Columns())) {
    setCaption(QStringLiteral("Facturas/Bonificacion para la Generacion de CFDI de Pagos"));
    setDesignedPlacement(45, 375, 16815, 10215);
    setHelpTopic(QStringLiteral("HLP_WConsulta_Boni.htm"));

    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);
    auto* form = new QGridLayout;
    top->addLayout(form, 1);
    const auto field = [&](const QString& name, int row, int col, int span, bool editable, int limit) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("edtQVV") + name);
        e->setReadOnly(!editable);
        e->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
        if (limit > 0)
            e->setMaxLength(limit);
        form->addWidget(e, row, col, 1, span);
        fields_.insert(name, e);
        return e;
    };
    const auto label = [&](const char* text, int row, int col) {
        form->addWidget(new QLabel(QString::fromUtf8(text), this), row, col);
    };
    label("Sucursal :", 0, 0);
    field(QStringLiteral("Succve"), 0, 1, 1, false, 2)->setAlignment(Qt::AlignRight);
    field(QStringLiteral("Sucnombre"), 0, 2, 3, false, 30);
    label("Uni. Ope. :", 1, 0);
    field(QStringLiteral("Unicve"), 1, 1, 1, false, 2)->setAlignment(Qt::AlignRight);
    field(QStringLiteral("Uninombre"), 1, 2, 3, false, 30);
    label("Periodo de Pago de la Facturacion del :", 2, 0);
    field(QStringLiteral("Fechainicial"), 2, 1, 1, true, 10);
    label("al", 2, 2);
    field(QStringLiteral("Fechafinal"), 2, 3, 1, true, 10);
    label("Concepto :", 3, 0);
    QLineEdit* conceptField = field(QStringLiteral("Cgconcepto"), 3, 1, 4, true, 300);
    QV_AXFUN::UpperCaseAsTyped(conceptField);

    auto* options = new QVBoxLayout;
    top->addLayout(options);
    const auto group = [&](const char* caption, const QString& name, QList<QPair<const char*, int>> choices,
                           bool enabled) {
        auto* box = new QGroupBox(QString::fromUtf8(caption), this);
        box->setObjectName(QStringLiteral("Pnl") + name);
        box->setEnabled(enabled);
        auto* lay = new QHBoxLayout(box);
        auto* g = new QButtonGroup(this);
        for (const auto& [text, code] : choices) {
            auto* r = new QRadioButton(QString::fromUtf8(text), box);
            r->setObjectName(QStringLiteral("%1%2").arg(name).arg(code));
            g->addButton(r, code);
            lay->addWidget(r);
        }
        options->addWidget(box);
        return g;
    };
    show_ = group("Visualizas CFDI de Pagos", QStringLiteral("radQVVVisualizas"), {{"Si", 0}, {"No", 1}}, true);
    group("CFDI Version", QStringLiteral("radQVVTipoversion"), {{"CFDI 3.3", 2}}, false)->button(2)->setChecked(true);
    group("Pagado Con ", QStringLiteral("radQVVPagadocon"), {{"Compensacion", 3}}, false)->button(3)->setChecked(true);

    for (const char* name : {"Fechainicial", "Fechafinal"}) {
        QLineEdit* e = fields_.value(QString::fromLatin1(name));
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            readDate(e, e == fields_.value(QStringLiteral("Fechainicial")) ? from_ : to_);
        });
    }

    model_ = new PanelGridModel(Columns(), store_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("ctrS17gs"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionsClickable(true);
    model_->setUpView(grid_);
    sorter_.SubControl(int(Columns().size()));
    sorter_.SubTName(store_.name());
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (busy_)
            return;
        sorter_.Reorder(store_, c);
        model_->rebind();
    });

    auto* body = new QHBoxLayout;
    body->addWidget(grid_, 1);
    auto* side = new QVBoxLayout;
    body->addLayout(side);
    outer->addLayout(body, 1);
    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(new QLabel(QStringLiteral("Total de Consulta"), this));
    auto* total = new QLineEdit(this);
    total->setObjectName(QStringLiteral("edtQVVTotalgral"));
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    total->setAlignment(Qt::AlignRight);
    fields_.insert(QStringLiteral("Totalgral"), total);
    totals->addWidget(total);
    outer->addLayout(totals);

    const auto button = [&](const char* name, const char* text, std::function<void()> action) {
        qv::screens::AddButton(this, side, buttons_, QString::fromLatin1(name), QString::fromUtf8(text),
                               [this, action] { handler(action); });
    };
    button("Confirmar", "Confirmar", [this] { Confirm(); });
    button("Btn_refresh", "Renovar", [this] { Reload(); });
    button("qvBtn26", "Marcar Todo", [this] { MarkAll(); });
    button("qvBtn27", "Desmarcar Todo", [this] { UnmarkAll(); });
    qv::screens::AddButton(this, side, buttons_, QStringLiteral("Btn_cancel"), QStringLiteral("Salir"), [this] {
        if (!busy_)
            Unload();
    });
    side->addStretch(1);
}

WCONSULTA_BONI::~WCONSULTA_BONI() = default;

template <class F>
void WCONSULTA_BONI::handler(F&& body) {
    if (busy_)
        return;
    HandlerScope scope(this);
    busy_ = true;
    qv::screens::Trapped(std::forward<F>(body));
    busy_ = false;
}

void WCONSULTA_BONI::qv_Init_all() {
    sucName_.clear();
    uniName_.clear();
    series_.clear();
    from_ = to_ = qv::Date();
    total_ = Currency();
    document_ = std::make_shared<CFDI_Ing>();
    store_.clear();
    model_->rebind();
}

void WCONSULTA_BONI::QVStart() {
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07252"), QString::fromLatin1(Object),
                                    QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? "
                                                   "ORDER BY SucCve "));
        b.SetShort(1, frAV6succve);
        if (b.FetchFirst() == 0)
            sucName_ = qv::RTrim(b.GetText(2));
        b.SetClosable();
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07253"), QString::fromLatin1(Object),
                                    QStringLiteral("SELECT UopCve, SucCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE "
                                                   "SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve "));
        u.SetShort(1, frAV6succve).SetShort(2, frAV164UniCv);
        if (u.FetchFirst() == 0)
            uniName_ = qv::RTrim(u.GetText(3));
        u.SetClosable();
        from_ = to_ = qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault)).datePart();
        PBUSCASERIEING_MOD::Execute(frAV6succve, frAV164UniCv, series_);
    });
    show_->button(0)->setChecked(true);
    showFields();
    fields_.value(QStringLiteral("Fechainicial"))->setFocus();
}

void WCONSULTA_BONI::QVActivated() {
    BQVM_MOD::SetScreenActions({{QStringLiteral("Confirmar"), QStringLiteral("Confirmar")},
                                {QStringLiteral("Marcar Todo"), QStringLiteral("MarcaTodo")},
                                {QStringLiteral("Desmarcar Todo"), QStringLiteral("Desmarca")}});
}

void WCONSULTA_BONI::QVRelease() {
    store_.clear();
    model_->rebind();
}

bool WCONSULTA_BONI::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id) {
    if (id == QLatin1String("Confirmar"))
        handler([this] { Confirm(); });
    else if (id == QLatin1String("MarcaTodo"))
        handler([this] { MarkAll(); });
    else if (id == QLatin1String("Desmarca"))
        handler([this] { UnmarkAll(); });
    else
        BQVM_MOD::StandardCommand(qv::MainForm::Instance(), menuBar, id);
    CloseIfRequested();
    return true;
}

// The frame's refresh reloads; its confirm command is the Enter step, which
// does not confirm.
void WCONSULTA_BONI::QVMoveMnu(int n) {
    if (n == 4)
        handler([this] { Reload(); });
    else if (n == 7)
        QV_AXFUN::NextField();
}

bool WCONSULTA_BONI::QVKeyDown(QKeyEvent* e) {
    if (e->key() == Qt::Key_F5) {
        handler([this] { Reload(); });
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

// A date that cannot be read is told and the focus goes back to it; until a
// valid one is typed the bound is the empty date. A blank field is the empty
// date, without a message.
bool WCONSULTA_BONI::readDate(QLineEdit* field, qv::Date& value) {
    short invalid = 0;
    const qv::Date d = qv_stdfu_mod::TextToDate(field->text(), DatePicture, invalid);
    if (invalid != 0) {
        value = qv::Date();
        qv::ShowMessage(QStringLiteral("Fecha inválida"), qv::MsgButtons::Ok, qv::MsgIcon::Warning,
                        QStringLiteral("Consulta_Boni"));
        field->setFocus();
        return false;
    }
    value = d;
    field->setText(qvdtfun_mod::FormatDate(value, DatePicture));
    return true;
}

void WCONSULTA_BONI::showFields() {
    const auto set = [&](const char* name, const QString& text) {
        fields_.value(QString::fromLatin1(name))->setText(text);
    };
    set("Succve", qv_stdfu_mod::FormatNumber(int(frAV6succve), QStringLiteral("#0;-0")));
    set("Sucnombre", sucName_);
    set("Unicve", qv_stdfu_mod::FormatNumber(int(frAV164UniCv), QStringLiteral("0")));
    set("Uninombre", uniName_);
    set("Fechainicial", qvdtfun_mod::FormatDate(from_, DatePicture));
    set("Fechafinal", qvdtfun_mod::FormatDate(to_, DatePicture));
    set("Totalgral", qv_stdfu_mod::FormatNumber(total_, AmountPicture));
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
    const short catalog = qvmdlcon_MOD::Conncataoracle >= 0 ? qvmdlcon_MOD::Conncataoracle : qvmdlcon_MOD::ConnDefault;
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
        // Both bounds are whole days; a blank end date selects nothing.
        const qv::Date upTo = to_.isEmptyDay() ? to_ : qv::Date::fromDaySeconds(to_.dayNumber() + 1, 0);
        c.SetShort(1, frAV6succve).SetShort(2, frAV164UniCv).SetDate(3, from_.datePart()).SetDate(4, upTo);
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

void WCONSULTA_BONI::setAllMarks(int mark) {
    const int first = grid_->rowAt(0);
    for (int i = 0; i < store_.rowCount(); ++i)
        store_.setValue(store_.bookmarkAt(i), ColSeleccionado, mark);
    if (model_->rowCount() > 0)
        emit model_->dataChanged(model_->index(0, 0), model_->index(model_->rowCount() - 1, 0));
    if (first >= 0)
        grid_->scrollTo(model_->index(first, 0), QAbstractItemView::PositionAtTop);
}

void WCONSULTA_BONI::MarkAll() { setAllMarks(1); }
void WCONSULTA_BONI::UnmarkAll() { setAllMarks(0); }

// ------------------------------------------------------------ confirmation

void WCONSULTA_BONI::Confirm() {
    if (grid_->isPersistentEditorOpen(grid_->currentIndex()))
        grid_->closePersistentEditor(grid_->currentIndex());
    for (const char* name : {"Fechainicial", "Fechafinal"}) {
        QLineEdit* e = fields_.value(QString::fromLatin1(name));
        if (e->isModified() && !readDate(e, e == fields_.value(QStringLiteral("Fechainicial")) ? from_ : to_))
            return;
    }
    if (qv::ShowMessage(QStringLiteral("Realizas el Timbrado del CFDI de Pagos ?"), qv::MsgButtons::YesNo,
                        qv::MsgIcon::Question) == qv::MsgAnswer::Yes)
        process();
    Reload();
}

// Every marked RFC, in the grid's order: its receipt (one unit of work), the
// number told, the CFDI of payments stamped. A receipt that could not be
// made (nothing qualified, or an invoice held elsewhere) is not stamped.
void WCONSULTA_BONI::process() {
    const short quiet = short(show_->checkedId() == 1 ? 1 : 0);
    const QString conceptText = fields_.value(QStringLiteral("Cgconcepto"))->text().toUpper();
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
        q.from = from_;
        q.to = to_;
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

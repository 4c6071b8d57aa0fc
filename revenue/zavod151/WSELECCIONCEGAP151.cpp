#include "revenue/zavod151/WSELECCIONCEGAP151.h"

#include "revenue/collected_invoice_selection/CollectedInvoices.h"
#include "revenue/lookups/WSELEUNIOPE.h"
#include "revenue/mov151/PBUSCASERIE_MOD.h"
#include "revenue/mov151/WSELECCIONACANAL.h"
#include "revenue/zavod151/ServicesZavod.h"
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
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace revenue {

using qv::Currency;
using qv::data::Cursor;
using qv::screens::Bookmark;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

const QString DatePicture = QStringLiteral("dd/mm/yyyy");
const QString AmountPicture = QStringLiteral("###,###,##0.00;-##,###,##0.00");
const QString NoAccount = QStringLiteral("Sin Numeros de Cuenta");

QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    const auto number = [](const char* field, const char* caption, int length, bool sixteen) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromLatin1(caption),
                           .length = length, .picture = QStringLiteral("#####0;-####0"), .sixteenBit = sixteen};
    };
    const auto money = [](const char* field, const char* caption) {
        return PanelColumn{.field = QString::fromLatin1(field), .caption = QString::fromLatin1(caption),
                           .kind = K::Money, .length = 14, .picture = AmountPicture};
    };
    return {
        {.field = QStringLiteral("Seleccionado"), .caption = QStringLiteral("Selecciona"), .kind = K::Check,
         .length = 1, .editable = true},
        number("emfc", "Sucursal", 2, true),
        number("scfc", "Uni. Ope.", 2, true),
        number("alfc", "Almacen", 4, true),
        {.field = QStringLiteral("numser"), .caption = QStringLiteral("Serie"), .kind = K::Text, .length = 7},
        {.field = QStringLiteral("numfact"), .caption = QStringLiteral("Factura"), .kind = K::Text, .length = 8},
        number("tipcte", "Tipo Cte.", 2, true),
        number("tipdoc", "Tipo Doc.", 2, true),
        {.field = QStringLiteral("fecfact"), .caption = QStringLiteral("Fecha"), .kind = K::Date, .length = 10,
         .picture = QStringLiteral("dd/mm/yyyy")},
        number("ncliente", "Cliente", 6, false),
        {.field = QStringLiteral("nomcliente"), .caption = QStringLiteral("Nombre"), .kind = K::Text, .length = 40},
        money("subtot", "Sub Total"),
        money("totiva", "I.V.A."),
        money("TotIeps", "I.E.P.S."),
        money("Descuento", "Descuento"),
        money("Retencion", "Retencion"),
        money("totfac", "Total"),
    };
}

// The issued invoices without ZAVOD, for 36 branch/unit pairs: of movement
// 151, or of services.
QString InvoicesSql(bool services)
{
    QStringList pairs;
    for (int i = 0; i < 36; ++i)
        pairs << QStringLiteral("(emfc = ? AND scfc = ?)");
    return QStringLiteral("SELECT /*+ FIRST_ROWS(21) */ alfc, tipcte, tipdoc, factreten, retban, DesctoFact, "
                          "nomcliente, ncliente, fecfact, numfact, numser, scfc, emfc FROM ZEP.FACT WHERE "
                          "cancelfac <> 'X' AND fecfact >= ? AND fecfact <= ? AND (")
           + pairs.join(QStringLiteral(" OR "))
           + (services ? QStringLiteral(") AND (FacMov151 = 0 OR FacMov151 IS NULL) AND (ElaboroZavodServ = 0 OR "
                                        "ElaboroZavodServ IS NULL) AND tipdoc = 1")
                       : QStringLiteral(") AND FacMov151 = 1 AND ElaboroZavod151 = 0"))
           + QStringLiteral(" ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc");
}

Currency cents(const Currency& v) { return qv_stdfu_mod::Round(v, 2); }

} // namespace

WSELECCIONCEGAP151::WSELECCIONCEGAP151()
    : WSELECCIONCEGAP151(Variant{.object = QStringLiteral("WSELECCIONCEGAP151"),
                                 .caption = QStringLiteral("Seleccion de Facturas para Zavod Mov. 151"),
                                 .helpTopic = QStringLiteral("HLP_WSeleccionCegap151.htm"),
                                 .dateTitle = QStringLiteral("SeleccionZavod151")})
{
}

WSELECCIONFACTURASERVICIO::WSELECCIONFACTURASERVICIO()
    : WSELECCIONCEGAP151(Variant{.object = QStringLiteral("WSELECCIONFACTURASERVICIO"),
                                 .caption = QStringLiteral("Facturas de Servicios Seleccionables para ZAVOD"),
                                 .helpTopic = QStringLiteral("HLP_WSeleccionFacturaServicio.htm"),
                                 .dateTitle = QStringLiteral("SeleccionFacturaServicio"),
                                 .services = true})
{
}

WSELECCIONCEGAP151::WSELECCIONCEGAP151(Variant variant)
    : QVScreen(variant.object), variant_(std::move(variant)), store_(PanelGridModel::StoreFields(Columns()))
{
    setCaption(variant_.caption);
    setDesignedPlacement(45, 375, 18135, 10335);
    setHelpTopic(variant_.helpTopic);

    auto* outer = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    outer->addLayout(form);
    const auto field = [&](const QString& name, int row, int col, int span, bool editable) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setReadOnly(!editable);
        e->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
        form->addWidget(e, row, col, 1, span);
        fields_.insert(name, e);
        return e;
    };
    const auto label = [&](const char* text, int row, int col) {
        form->addWidget(new QLabel(QString::fromUtf8(text), this), row, col);
    };
    label("Sucursal :", 0, 0);
    field(QStringLiteral("Suc"), 0, 1, 1, false)->setAlignment(Qt::AlignRight);
    field(QStringLiteral("Sucnombre"), 0, 2, 2, false);
    label("Unidad :", 0, 4);
    field(QStringLiteral("Uni"), 0, 5, 1, false)->setAlignment(Qt::AlignRight);
    field(QStringLiteral("Uninombre"), 0, 6, 2, false);
    label("Periodo del  :", 1, 0);
    field(QStringLiteral("Fechainicial"), 1, 1, 1, true);
    label("al", 1, 2);
    field(QStringLiteral("Fechafinal"), 1, 3, 1, true);
    label("Area de Responsabilidad :", 2, 0);
    field(QStringLiteral("Area"), 2, 1, 1, true)->setAlignment(Qt::AlignRight);
    field(QStringLiteral("Areanombre"), 2, 2, 4, false);
    label("Concepto :", 3, 0);
    field(QStringLiteral("Concepto"), 3, 1, 7, true)->setMaxLength(300);
    label("Pago en Banco :", 4, 0);
    banks_ = new QComboBox(this);
    banks_->setObjectName(QStringLiteral("Banco"));
    form->addWidget(banks_, 4, 1, 1, 2);
    label("No. de Cuenta :", 4, 3);
    accounts_ = new QComboBox(this);
    accounts_->setObjectName(QStringLiteral("Cuenta"));
    accounts_->installEventFilter(this);
    form->addWidget(accounts_, 4, 4, 1, 2);
    label("Fecha Pago :", 5, 0);
    field(QStringLiteral("Fechapago"), 5, 1, 1, true);
    label("Ref. Pago :", 5, 2);
    field(QStringLiteral("Refpago"), 5, 3, 1, true)->setAlignment(Qt::AlignRight);

    connect(fields_.value(QStringLiteral("Area")), &QLineEdit::editingFinished, this, [this] {
        if (!busy_)
            handler([this] { checkArea(); });
    });
    // A bank chosen by the user lists its accounts; the held account stays until one is picked.
    connect(banks_, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (!busy_)
            handler([this] { loadAccounts(); });
    });
    connect(accounts_, qOverload<int>(&QComboBox::activated), this,
            [this](int) { account_ = accounts_->currentData().toString(); });
    for (const char* name : {"Fechainicial", "Fechafinal", "Fechapago"}) {
        QLineEdit* e = fields_.value(QString::fromLatin1(name));
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            const QString n = e->objectName();
            qv::Date& d = n == QLatin1String("Fechainicial") ? from_ : n == QLatin1String("Fechafinal") ? to_
                                                                                                       : paymentDate_;
            const qv::Date before = d;
            if (!readDate(n, d))
                return;
            if (!(d == before) && n != QLatin1String("Fechapago"))
                reloadRequested_ = true;
        });
    }

    model_ = new PanelGridModel(Columns(), store_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("ctrS11gs"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->installEventFilter(this);
    model_->setUpView(grid_);
    outer->addWidget(grid_, 1);
    sorter_.SubControl(int(Columns().size()));
    sorter_.SubTName(store_.name());
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (busy_)
            return;
        sorter_.Reorder(store_, c);
        model_->rebind();
    });
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& ix) {
        if (ix.column() != ColSeleccionado)
            handler([this] { enterExec(); });
    });

    auto* row = new QHBoxLayout;
    const auto button = [&](const char* name, const char* text, std::function<void()> action) {
        qv::screens::AddButton(this, row, buttons_, QString::fromLatin1(name), QString::fromUtf8(text),
                               [this, action] { handler(action); });
    };
    button("UniOpera", "Selecciona U.O.", [this] { SelectUnits(); });
    button("Prompt", "Prompt", [this] { ChooseChannel(); });
    button("Btn_refres", "Renovar", [this] { Reload(); });
    button("Confirmar", "Confirmar", [this] { Elaborate(); });
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_cancel"), QStringLiteral("Cerrar"), [this] {
        if (!busy_)
            Unload();
    });
    row->addStretch(1);
    outer->addLayout(row);
}

WSELECCIONCEGAP151::~WSELECCIONCEGAP151() = default;

template <class F>
void WSELECCIONCEGAP151::handler(F&& body)
{
    // One command at a time; a close asked for meanwhile happens afterwards.
    if (busy_)
        return;
    HandlerScope scope(this);
    busy_ = true;
    takeFields();
    qv::screens::Trapped(std::forward<F>(body));
    busy_ = false;
}

void WSELECCIONCEGAP151::qv_Init_all()
{
    sucName_.clear();
    uniName_.clear();
    areaName_.clear();
    from_ = to_ = paymentDate_ = qv::Date();
    area_ = 0;
    bank_ = 0;
    account_.clear();
    reference_ = Currency();
    unitsText_.clear();
    pairs_ = QList<QPair<short, short>>(36, {0, 0});
    channel_ = 0;
    channelName_.clear();
    last_ = {};
    reloadRequested_ = false;
    store_.clear();
    model_->rebind();
    fields_.value(QStringLiteral("Concepto"))->clear();
}

void WSELECCIONCEGAP151::QVStart()
{
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        banks_->clear();
        banks_->addItem(QString(), 0);
        Cursor& bl = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06517"), variant_.object,
                                     QStringLiteral("SELECT bnumban, bnomban FROM ZEP.BCBANCO ORDER BY bnumban"));
        for (int st = bl.FetchFirst(); st == 0; st = bl.FetchNext())
            banks_->addItem(QStringLiteral("%1 %2").arg(bl.GetShort(1)).arg(qv::RTrim(bl.GetText(2))), int(bl.GetShort(1)));
        bl.SetClosable();
        accounts_->clear();
        accounts_->addItem(NoAccount, QStringLiteral("0"));
        accounts_->setCurrentIndex(-1);
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06513"), variant_.object,
                                    QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ?"));
        b.SetShort(1, frAV2Suc);
        if (b.FetchFirst() == 0)
            sucName_ = qv::RTrim(b.GetText(2));
        b.SetClosable();
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06514"), variant_.object,
                                    QStringLiteral("SELECT UopRazon FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND "
                                                   "UopCve = ?"));
        u.SetShort(1, frAV2Suc).SetShort(2, frAV3Uni);
        if (u.FetchFirst() == 0)
            uniName_ = qv::RTrim(u.GetText(1));
        u.SetClosable();
        from_ = to_ = paymentDate_ = qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault));
        if (variant_.services)
            PBUSCASERIE_MOD::Execute(frAV2Suc, frAV3Uni, 1, series_);
    });
    pairs_[0] = {frAV2Suc, frAV3Uni};
    buttons_.value(QStringLiteral("Confirmar"))->setEnabled(false);
    showFields();
}

void WSELECCIONCEGAP151::QVActivated()
{
    BQVM_MOD::SetScreenActions({{QStringLiteral("Confirmar"), QStringLiteral("Confirmar")},
                                {QStringLiteral("Selecciona U.O."), QStringLiteral("UniOpera")},
                                {QStringLiteral("Prompt"), QStringLiteral("Prompt")}});
}

void WSELECCIONCEGAP151::QVRelease()
{
    if (qvcsgral_MOD::Connected)
        if (Cursor* c = Cursor::Find(qvmdlcon_MOD::ConnDefault, variant_.services ? QStringLiteral("W06622") : QStringLiteral("W06512")))
            c->SetClosable();
    store_.clear();
    model_->rebind();
}

bool WSELECCIONCEGAP151::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    if (id == QLatin1String("Confirmar")) {
        if (buttons_.value(id)->isEnabled())
            handler([this] { Elaborate(); });
    } else if (id == QLatin1String("UniOpera"))
        handler([this] { SelectUnits(); });
    else if (id == QLatin1String("Prompt"))
        handler([this] { ChooseChannel(); });
    else
        BQVM_MOD::StandardCommand(qv::MainForm::Instance(), menuBar, id);
    CloseIfRequested();
    return true;
}

void WSELECCIONCEGAP151::QVMoveMnu(int n)
{
    if (n == 4)
        handler([this] { Reload(); });
    else if (n == 7)
        handler([this] { enterExec(); });
}

bool WSELECCIONCEGAP151::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        handler([this] { Reload(); });
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        QV_AXFUN::NextField();
        handler([this] { enterExec(); });
        return true;
    }
    return false;
}

bool WSELECCIONCEGAP151::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == accounts_ && event->type() == QEvent::FocusOut)
        account_ = accounts_->currentIndex() >= 0 ? accounts_->currentData().toString() : QString();
    if (watched == grid_ && event->type() == QEvent::FocusIn && reloadRequested_ && !busy_)
        handler([this] { Reload(); });
    return QVScreen::eventFilter(watched, event);
}

void WSELECCIONCEGAP151::enterExec()
{
    if (reloadRequested_)
        Reload();
}

bool WSELECCIONCEGAP151::readDate(const QString& name, qv::Date& value)
{
    short invalid = 0;
    const qv::Date d = qv_stdfu_mod::TextToDate(fields_.value(name)->text(), DatePicture, invalid);
    if (invalid != 0) {
        value = qv::Date();
        qv::ShowMessage(QStringLiteral("Fecha inválida"), qv::MsgButtons::Ok, qv::MsgIcon::Warning,
                        variant_.dateTitle);
        fields_.value(name)->setFocus();
        return false;
    }
    value = d;
    if (!d.isEmptyDay())
        fields_.value(name)->setText(qvdtfun_mod::FormatDate(d, DatePicture));
    return true;
}

void WSELECCIONCEGAP151::takeFields()
{
    QString text = fields_.value(QStringLiteral("Area"))->text();
    area_ = short(QV_AXFUN::TextToLong(text, 4));
    text = fields_.value(QStringLiteral("Refpago"))->text();
    reference_ = QV_AXFUN::TextToCurrency(text, 10, 0);
    bank_ = short(banks_->currentData().toInt());
}

void WSELECCIONCEGAP151::showFields()
{
    const auto set = [&](const char* name, const QString& text) {
        fields_.value(QString::fromLatin1(name))->setText(text);
    };
    set("Suc", QString::number(frAV2Suc));
    set("Uni", QString::number(frAV3Uni));
    set("Sucnombre", sucName_.left(60));
    set("Uninombre", uniName_.left(50));
    set("Fechainicial", qvdtfun_mod::FormatDate(from_, DatePicture));
    set("Fechafinal", qvdtfun_mod::FormatDate(to_, DatePicture));
    set("Fechapago", qvdtfun_mod::FormatDate(paymentDate_, DatePicture));
    set("Area", QString::number(area_));
    set("Areanombre", areaName_);
    set("Refpago", qv_stdfu_mod::FormatNumber(reference_, QStringLiteral("#########0;-########0")));
    const int b = banks_->findData(int(bank_));
    banks_->setCurrentIndex(b);
    const int a = accounts_->findData(account_);
    accounts_->setCurrentIndex(a);
}

void WSELECCIONCEGAP151::checkArea()
{
    buttons_.value(QStringLiteral("Confirmar"))->setEnabled(true);
    QString name;
    PZEPAREAS_MOD::Execute(frAV2Suc, frAV3Uni, area_, name);
    areaName_ = qv::RTrim(name);
    if (areaName_.isEmpty()) {
        area_ = 0;
        showFields();
        qv::ShowMessage(QStringLiteral("El Area Responsable es un Dato Obligatorio ... "), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        buttons_.value(QStringLiteral("Confirmar"))->setEnabled(false);
    }
    showFields();
}

void WSELECCIONCEGAP151::loadAccounts()
{
    accounts_->clear();
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06518"), variant_.object,
                                QStringLiteral("SELECT numecta FROM ZEP.BKCUENTABANCARIA WHERE bnumban = ? AND "
                                               "SucCve = ? AND UopCve = ? ORDER BY bnumban, SucCve, UopCve, bnumcta"));
    c.SetShort(1, bank_).SetShort(2, frAV2Suc).SetShort(3, frAV3Uni);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const QString n = qv::RTrim(c.GetText(1));
        accounts_->addItem(n, n);
    }
    c.SetClosable();
    accounts_->setCurrentIndex(accounts_->findData(account_));
}

void WSELECCIONCEGAP151::Reload()
{
    reloadRequested_ = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    store_.clear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, variant_.services ? QStringLiteral("W06622") : QStringLiteral("W06512"), variant_.object,
                                    InvoicesSql(variant_.services));
        c.SetFetchSize(21);
        int p = 0;
        c.SetDate(++p, from_);
        c.SetDate(++p, to_);
        for (const auto& pair : pairs_) {
            c.SetShort(++p, pair.first);
            c.SetShort(++p, pair.second);
        }
        Cursor& l = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06515"), variant_.object,
                                    QStringLiteral("SELECT cantidad, puni, TasaIeps, IvaIeps, ivalin FROM ZEP.FACT1 "
                                                   "WHERE emfc = ? AND scfc = ? AND alfc = ? AND numser = ? AND "
                                                   "numfact = ? AND tipcte = ? AND tipdoc = ? ORDER BY consfac"));
        l.SetFetchSize(10);
        qint32 line = 0;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            const short emfc = c.GetShort(13), scfc = c.GetShort(12), alfc = c.GetShort(1), tipcte = c.GetShort(2),
                        tipdoc = c.GetShort(3);
            const QString numser = c.GetText(11), numfact = c.GetText(10);
            const Currency discountRate = c.GetCurrency(6);
            Currency subtot, totiva, ieps, discount;
            l.SetShort(1, emfc).SetShort(2, scfc).SetShort(3, alfc).SetText(4, numser).SetText(5, numfact).SetShort(
                6, tipcte).SetShort(7, tipdoc);
            for (int ls = l.FetchFirst(); ls == 0; ls = l.FetchNext()) {
                const Currency amount = l.GetCurrency(1) * l.GetCurrency(2);
                const Currency d = cents(amount * discountRate / 100);
                const Currency lineIeps = cents((amount - d) * l.GetCurrency(3));
                const Currency base = l.GetShort(4) == 1 ? amount - d + lineIeps : amount - d;
                subtot += amount;
                discount += d;
                ieps += lineIeps;
                totiva += cents(base * l.GetCurrency(5));
            }
            l.SetClosable();
            Currency retention;
            if (c.GetShort(5) == 1)
                retention = subtot * Currency::fromText(QStringLiteral("0.04"));
            else if (c.GetShort(4) == 1)
                retention = totiva;
            const Currency total = subtot + totiva + ieps - retention - discount;
            store_.addRow(++line, {0, int(emfc), int(scfc), int(alfc), numser, numfact, int(tipcte), int(tipdoc),
                                   PanelGridModel::DateValue(c.GetDate(9)), c.GetLong(8), qv::RTrim(c.GetText(7)),
                                   PanelGridModel::MoneyValue(subtot), PanelGridModel::MoneyValue(totiva),
                                   PanelGridModel::MoneyValue(ieps), PanelGridModel::MoneyValue(discount),
                                   PanelGridModel::MoneyValue(retention), PanelGridModel::MoneyValue(total)});
        }
        c.SetClosable();
    });
    model_->rebind();
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, ColSeleccionado));
    QApplication::restoreOverrideCursor();
    showFields();
}

void WSELECCIONCEGAP151::SelectUnits()
{
    for (int i = 1; i < pairs_.size(); ++i)
        pairs_[i] = {0, 0};
    WSELEUNIOPE list;
    short branch = frAV2Suc;
    list.QVObjDsp(branch, unitsText_);
    const QString t = unitsText_.trimmed();
    for (int k = 1; k <= 35 && t.size() > 4 * k - 1; ++k)
        pairs_[k] = {short(t.mid(4 * k - 4, 2).toInt()), short(t.mid(4 * k - 2, 2).toInt())};
    showFields();
}

void WSELECCIONCEGAP151::ChooseChannel()
{
    // The channel takes no part in the invoices listed.
    WSELECCIONACANAL prompt;
    prompt.QVObjDsp(channel_, channelName_);
    showFields();
}

void WSELECCIONCEGAP151::Elaborate()
{
    revenue::zavod151::Request q;
    q.branch = frAV2Suc;
    q.unit = frAV3Uni;
    for (int i = 0; i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        if (store_.value(bm, ColSeleccionado).toInt() != 1)
            continue;
        revenue::zavod151::InvoiceKey k;
        k.emfc = short(store_.value(bm, ColEmfc).toInt());
        k.scfc = short(store_.value(bm, ColScfc).toInt());
        k.alfc = short(store_.value(bm, ColAlfc).toInt());
        k.numser = store_.value(bm, ColNumser).toString();
        k.numfact = store_.value(bm, ColNumfact).toString();
        k.tipcte = short(store_.value(bm, ColTipcte).toInt());
        k.tipdoc = short(store_.value(bm, ColTipdoc).toInt());
        q.invoices << k;
    }
    if (q.invoices.isEmpty()) {
        last_ = {};
        qv::ShowMessage(revenue::zavod151::OutcomeMessage(last_), qv::MsgButtons::Ok, qv::MsgIcon::Information);
        showFields();
        return;
    }
    const qv::Date server = qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault));
    q.year = revenue::zavod151::VoucherYear(server, paymentDate_);
    q.area = area_;
    q.conceptText = fields_.value(QStringLiteral("Concepto"))->text();
    q.bank = bank_;
    q.account = account_;
    q.reference = reference_;
    q.paymentDate = paymentDate_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (variant_.services) {
        revenue::zavod151::ServicesRequest sq;
        static_cast<revenue::zavod151::Request&>(sq) = q;
        sq.series = series_;
        last_ = revenue::zavod151::MakeServicesVoucher(sq);
    } else {
        last_ = revenue::zavod151::MakeVoucher151(q);
    }
    QApplication::restoreOverrideCursor();
    const bool done = last_.outcome == revenue::zavod151::Outcome::Done;
    if (done)
        for (int i = 0; i < store_.rowCount(); ++i)
            store_.setValue(store_.bookmarkAt(i), ColSeleccionado, 0);
    const QModelIndex current = grid_->currentIndex();
    model_->rebind();
    if (current.isValid())
        grid_->setCurrentIndex(current);
    qv::ShowMessage(revenue::zavod151::OutcomeMessage(last_), qv::MsgButtons::Ok,
                    done && last_.portalFailures.isEmpty() ? qv::MsgIcon::Information : qv::MsgIcon::Warning);
    // Services: no page under a label other than "Produccion" and "Ambiente QA".
    if (done && (!variant_.services
                 || !revenue::zavod151::ServicesPrintPage(frAV4Ambiente, frAV2Suc, frAV3Uni, q.year, last_.folio)
                         .isEmpty()))
        revenue::zavod151::OpenPrintPage(frAV4Ambiente, frAV2Suc, frAV3Uni, q.year, last_.folio);
    showFields();
}

} // namespace revenue

#include "revenue/mov151/WCONSULTA151.h"

#include "revenue/collected_invoice_selection/CollectedInvoices.h"
#include "revenue/lookups/PTIPCLIEN_MOD.h"
#include "revenue/lookups/WSELEUNIOPE.h"
#include "revenue/mov151/PBUSCASERIE_MOD.h"
#include "revenue/mov151/PBUSCATXTS_MOD.h"
#include "revenue/mov151/RCONSULTAEXCELMOV151_MOD.h"
#include "revenue/mov151/WSELECCIONACANAL.h"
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
#include "runtime/ui/ShellAccess.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <set>
#include <tuple>

namespace revenue {

using qv::Currency;
using qv::data::Cursor;
using qv::screens::Bookmark;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

const char* const Object = "WCONSULTA151";
const QString DatePicture = QStringLiteral("dd/mm/yyyy");
const QString AmountPicture = QStringLiteral("###,###,##0.00;-##,###,##0.00");

QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    return {
        {.field = QStringLiteral("Seleccionado"), .caption = QStringLiteral("Selecciona"), .kind = K::Check,
         .length = 1, .editable = true},
        {.field = QStringLiteral("SucCve"), .caption = QStringLiteral("Sucursal"), .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("UopCve"), .caption = QStringLiteral("Uni. Ope."), .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("AlmCve"), .caption = QStringLiteral("Almacen"), .length = 4,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("OrdenDocto"), .caption = QStringLiteral("Documento"), .length = 6,
         .picture = QStringLiteral("#####0;-####0")},
        {.field = QStringLiteral("RCanCve"), .caption = QStringLiteral("Canal"), .length = 3,
         .picture = QStringLiteral("##0;-#0"), .sixteenBit = true},
        {.field = QStringLiteral("RMovCve"), .caption = QStringLiteral("Movimiento"), .length = 3,
         .picture = QStringLiteral("##0;-#0"), .sixteenBit = true},
        {.field = QStringLiteral("RFechaDoc"), .caption = QStringLiteral("Fecha"), .kind = K::Date, .length = 10,
         .picture = QStringLiteral("dd/mm/yy")},
        {.field = QStringLiteral("RDocNumDoc"), .caption = QStringLiteral("Numero"), .length = 7,
         .picture = QStringLiteral("######0;-#####0")},
        {.field = QStringLiteral("RSubTotal"), .caption = QStringLiteral("Sub Total"), .kind = K::Money, .length = 14,
         .picture = AmountPicture},
        {.field = QStringLiteral("RImporteIeps"), .caption = QStringLiteral("Importe Ieps"), .kind = K::Money,
         .length = 14, .picture = AmountPicture},
        {.field = QStringLiteral("RImporteIva"), .caption = QStringLiteral("Importe Iva"), .kind = K::Money,
         .length = 14, .picture = AmountPicture},
        {.field = QStringLiteral("RtotalDoc"), .caption = QStringLiteral("Total"), .kind = K::Money, .length = 14,
         .picture = AmountPicture},
    };
}

// The remissions of movement 151 open for invoicing, for 37 branch/unit pairs.
QString RemissionsSql()
{
    QStringList pairs;
    for (int i = 0; i < 37; ++i)
        pairs << QStringLiteral("(RegCve = ? AND UniCve = ?)");
    return QStringLiteral("SELECT /*+ FIRST_ROWS(18) */ DocAsignado, DocPagar, DocImpIva, DocImpIeps, DocBasBon, "
                          "DocNumDoc, DocFec, MovCve, CanCve, DocOrd, AlmCve, UniCve, RegCve FROM "
                          "KELD2015.REMISION_FACTZEP WHERE (DocAsignado IS NULL OR DocAsignado = 0) AND CanCve >= ? "
                          "AND CanCve <= ? AND DocFec >= ? AND DocFec <= ? AND (")
           + pairs.join(QStringLiteral(" OR "))
           + QStringLiteral(") AND MovCve = 151 ORDER BY RegCve, UniCve, AlmCve, DocOrd");
}

} // namespace

WCONSULTA151::WCONSULTA151()
    : WCONSULTA151(Variant{.object = QString::fromLatin1(Object),
                           .caption = QStringLiteral("Documentos Seleccionables del Movimineto 151"),
                           .helpTopic = QStringLiteral("HLP_WConsulta151.htm"),
                           .dateTitle = QStringLiteral("Consulta151"),
                           .cursor = QStringLiteral("W06492")})
{
}

WCONSULTA151PASE::WCONSULTA151PASE()
    : WCONSULTA151(Variant{.object = QStringLiteral("WCONSULTA151PASE"),
                           .caption = QStringLiteral("Consulta151 Pase"),
                           .helpTopic = QStringLiteral("HLP_WConsulta151Pase.htm"),
                           .dateTitle = QStringLiteral("Consulta151Pase"),
                           .cursor = QStringLiteral("W07332"),
                           .textFiles = true})
{
}

WCFDI_SUSTITUYE::WCFDI_SUSTITUYE()
    : WCONSULTA151(Variant{.object = QStringLiteral("WCFDI_SUSTITUYE"),
                           .caption = QStringLiteral("Sustitucion de CFDI"),
                           .helpTopic = QStringLiteral("HLP_WCFDI_Sustituye.htm"),
                           .dateTitle = QStringLiteral("CFDI_Sustituye"),
                           .cursor = QStringLiteral("W07412"),
                           .substitution = true})
{
}

WCONSULTA151::WCONSULTA151(Variant variant)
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
    label("Cliente :", 1, 0);
    field(QStringLiteral("Ncliente"), 1, 1, 1, true)->setAlignment(Qt::AlignRight);
    field(QStringLiteral("Nomclientetmp"), 1, 2, 4, false);
    label("R.F.C. :", 1, 6);
    field(QStringLiteral("Rfcfacttmp"), 1, 7, 1, false);
    label("Domicilio :", 2, 0);
    field(QStringLiteral("Domiciliotmp"), 2, 1, 3, false);
    field(QStringLiteral("Domicilio2tmp"), 2, 4, 2, false);
    label("Ciudad :", 3, 0);
    field(QStringLiteral("Ciudadfacttmp"), 3, 1, 3, false);
    label("Codigo Postal :", 3, 4);
    field(QStringLiteral("Factcodpostmp"), 3, 5, 1, false);
    label("Canal :", 4, 0);
    field(QStringLiteral("Tcanal"), 4, 1, 1, false)->setAlignment(Qt::AlignRight);
    field(QStringLiteral("Desccan"), 4, 2, 2, false);
    auto* promptRow = new QHBoxLayout;
    form->addLayout(promptRow, 4, 4);
    qv::screens::AddButton(this, promptRow, buttons_, QStringLiteral("Canalprompt"), QStringLiteral("..."),
                           [this] { handler([this] { ChooseChannel(); }); });
    label("Periodo del  :", 5, 0);
    field(QStringLiteral("Fechainicial"), 5, 1, 1, true);
    label("al", 5, 2);
    field(QStringLiteral("Fechafinal"), 5, 3, 1, true);
    label("Porcentaje de Descuento :", 6, 0);
    field(QStringLiteral("Desctotmp"), 6, 1, 1, true)->setAlignment(Qt::AlignRight);
    const auto check = [&](const QString& name, const char* text, int row, int col) {
        auto* c = new QCheckBox(QString::fromUtf8(text), this);
        c->setObjectName(name);
        form->addWidget(c, row, col, 1, 2);
        checks_.insert(name, c);
        return c;
    };
    check(QStringLiteral("Retbantmp"), "Factura para Fletes", 6, 2);
    check(QStringLiteral("Factretentmp"), "Retension por Venta de Fierro", 6, 4);
    QCheckBox* global = check(QStringLiteral("Sumarizado"), "GLOBAL", 6, 6);
    global->setChecked(true);
    global->setEnabled(false);
    label("CostoTotal de Distribucion y Transmision :", 7, 0);
    field(QStringLiteral("Costodistribucion"), 7, 1, 1, true)->setAlignment(Qt::AlignRight);
    vatList_ = new QComboBox(this);
    vatList_->setObjectName(QStringLiteral("Ivadistribucion"));
    vatList_->addItem(QStringLiteral("0 %"), QStringLiteral("0"));
    vatList_->addItem(QStringLiteral("16 %"), QStringLiteral("0.16"));
    vatList_->installEventFilter(this);
    form->addWidget(vatList_, 7, 2);
    label("Importe I.V.A. :", 7, 3);
    field(QStringLiteral("Impivadistribucion"), 7, 4, 1, false)->setAlignment(Qt::AlignRight);
    label("Total :", 7, 5);
    field(QStringLiteral("Totaldistribucion"), 7, 6, 1, false)->setAlignment(Qt::AlignRight);
    form->addWidget(new QLabel(QStringLiteral("Comentarios Adicionales"), this), 8, 0);
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("Comentfacttmp"));
    comments_->setTabChangesFocus(true);
    comments_->setMaximumHeight(60);
    form->addWidget(comments_, 8, 1, 1, 7);
    if (variant_.substitution) {
        label("Documento CFDI a Sustituir Numero de Serie :", 9, 0);
        field(QStringLiteral("Serieori"), 9, 1, 1, true)->setMaxLength(7);
        label("Folio :", 9, 2);
        field(QStringLiteral("Factori"), 9, 3, 1, true)->setMaxLength(8);
        label("Folio Fiscal :", 9, 4);
        field(QStringLiteral("Foliofiscalori"), 9, 5, 3, false);
        auto* findRow = new QHBoxLayout;
        form->addLayout(findRow, 10, 1);
        qv::screens::AddButton(this, findRow, buttons_, QStringLiteral("Buscacfdi"), QStringLiteral("Buscar  CFDI"),
                               [this] { handler([this] { FindInvoice(); }); });
        // The client is the substituted invoice's.
        fields_.value(QStringLiteral("Ncliente"))->setReadOnly(true);
        fields_.value(QStringLiteral("Ncliente"))->setFocusPolicy(Qt::NoFocus);
    }

    connect(fields_.value(QStringLiteral("Ncliente")), &QLineEdit::editingFinished, this, [this] {
        if (busy_ || variant_.substitution || !isOpen())
            return;
        // Left for "Cerrar": the message of the check takes the click, so the
        // panel closes after the check as the click asked.
        const bool closing = QApplication::focusWidget() == buttons_.value(QStringLiteral("Btn_cancel"));
        handler([this, closing] {
            lookUpClient();
            if (closing)
                RequestClose();
        });
    });
    for (const char* name : {"Fechainicial", "Fechafinal"}) {
        QLineEdit* e = fields_.value(QString::fromLatin1(name));
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            qv::Date& d = e->objectName() == QLatin1String("Fechainicial") ? from_ : to_;
            const qv::Date before = d;
            if (!readDate(e->objectName(), d))
                return;
            if (!(d == before))
                reloadRequested_ = true;
        });
    }

    model_ = new PanelGridModel(Columns(), store_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("ctrS30gs"));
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

    auto* sumRow = new QHBoxLayout;
    sumRow->addStretch(1);
    auto* sum = new QLineEdit(this);
    sum->setObjectName(QStringLiteral("Sumaseleccion"));
    sum->setReadOnly(true);
    sum->setFocusPolicy(Qt::NoFocus);
    sum->setAlignment(Qt::AlignRight);
    fields_.insert(sum->objectName(), sum);
    sumRow->addWidget(sum);
    outer->addLayout(sumRow);

    auto* row = new QHBoxLayout;
    const auto button = [&](const char* name, const char* text, std::function<void()> action) {
        qv::screens::AddButton(this, row, buttons_, QString::fromLatin1(name), QString::fromUtf8(text),
                               [this, action] { handler(action); });
    };
    button("UniOpera", "Selecciona U.O.", [this] { SelectUnits(); });
    button("Btn_refres", "Renovar", [this] { Reload(); });
    button("MarcaTodo", "Marca Todo", [this] { MarkAll(1); });
    button("Desmarcar", "Desmarca Todo", [this] { MarkAll(0); });
    button("SumasDoc", "Sumas", [this] { Sums(); });
    button("ConsultaExcel", "Consulta a Excel", [this] { Spreadsheet(); });
    button("Confirmar", "Confirmar", [this] { Invoice(); });
    if (variant_.textFiles) {
        button("BuscaTxt", "BuscaTxt", [this] { FindTextFile(); });
        button("Saldos Fact", "Saldos Fact", [this] { InvoiceBalances(); });
    }
    qv::screens::AddButton(this, row, buttons_, QStringLiteral("Btn_cancel"), QStringLiteral("Cerrar"), [this] {
        if (!busy_)
            Unload();
    });
    row->addStretch(1);
    outer->addLayout(row);
}

WCONSULTA151::~WCONSULTA151() = default;

template <class F>
void WCONSULTA151::handler(F&& body)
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

void WCONSULTA151::qv_Init_all()
{
    sucName_.clear();
    uniName_.clear();
    client_ = 0;
    clientFound_ = 0;
    clientName_.clear();
    rfc_.clear();
    address1_.clear();
    address2_.clear();
    city_.clear();
    postalCode_.clear();
    channel_ = 0;
    channelName_.clear();
    fromChannel_ = 1;
    toChannel_ = 9999;
    from_ = to_ = qv::Date();
    discount_ = cost_ = costVat_ = costVatAmount_ = costTotal_ = sum_ = Currency();
    series_.clear();
    unitsText_.clear();
    pairs_ = QList<QPair<short, short>>(37, {0, 0});
    lastRun_ = {};
    lastFile_.clear();
    invoiceFound_ = false;
    originSeries_.clear();
    originFolio_.clear();
    originUuid_.clear();
    for (const char* name : {"Serieori", "Factori", "Foliofiscalori"})
        if (QLineEdit* e = fields_.value(QString::fromLatin1(name))) {
            e->clear();
            if (e->objectName() != QLatin1String("Foliofiscalori"))
                e->setEnabled(true);
        }
    reloadRequested_ = false;
    store_.clear();
    model_->rebind();
    comments_->clear();
    vatList_->setCurrentIndex(0);
    for (QCheckBox* c : checks_)
        if (c->objectName() != QLatin1String("Sumarizado"))
            c->setChecked(false);
}

void WCONSULTA151::QVStart()
{
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06493"), QString::fromLatin1(Object),
                                    QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? "
                                                   "ORDER BY SucCve"));
        b.SetShort(1, frAV23Suc);
        if (b.FetchFirst() == 0)
            sucName_ = qv::RTrim(b.GetText(2));
        b.SetClosable();
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W06494"), QString::fromLatin1(Object),
                                    QStringLiteral("SELECT UopCve, SucCve, UopRazon, UniAnt, SucAnt FROM "
                                                   "ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve = ? "
                                                   "ORDER BY SucCve, UopCve"));
        u.SetShort(1, frAV23Suc).SetShort(2, frAV24Uni);
        if (u.FetchFirst() == 0) {
            uniName_ = qv::RTrim(u.GetText(3));
            pairs_[36] = {u.GetShort(5), u.GetShort(4)};
        }
        u.SetClosable();
        const qv::Date today = qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault));
        from_ = to_ = today;
        PBUSCASERIE_MOD::Execute(frAV23Suc, frAV24Uni, 1, series_);
    });
    pairs_[0] = {frAV23Suc, frAV24Uni};
    buttons_.value(QStringLiteral("UniOpera"))->setEnabled(frAV23Suc == 1 || frAV23Suc == 44);
    buttons_.value(QStringLiteral("Confirmar"))->setEnabled(false);
    showFields();
}

void WCONSULTA151::QVActivated()
{
    if (variant_.substitution) {
        BQVM_MOD::SetScreenActions({{QStringLiteral("Confirmar"), QStringLiteral("Confirmar")},
                                    {QStringLiteral("Selecciona U.O."), QStringLiteral("UniOpera")},
                                    {QStringLiteral("Consulta a Excel"), QStringLiteral("ConsultaExcel")},
                                    {QStringLiteral("Marca Todo"), QStringLiteral("MarcaTodo")},
                                    {QStringLiteral("Desmarca Todo"), QStringLiteral("Desmarcar")},
                                    {QStringLiteral("Sumas"), QStringLiteral("SumasDoc")},
                                    {QStringLiteral("Buscar  CFDI"), QStringLiteral("BuscaCFDI")}});
        return;
    }
    if (variant_.textFiles) {
        BQVM_MOD::SetScreenActions({{QStringLiteral("Confirmar"), QStringLiteral("Confirmar")},
                                    {QStringLiteral("Selecciona U.O."), QStringLiteral("UniOpera")},
                                    {QStringLiteral("Prompt"), QStringLiteral("Prompt")},
                                    {QStringLiteral("Consulta a Excel"), QStringLiteral("ConsultaExcel")},
                                    {QStringLiteral("Marca Todo"), QStringLiteral("MarcaTodo")},
                                    {QStringLiteral("Desmarca Todo"), QStringLiteral("Desmarcar")},
                                    {QStringLiteral("Sumas"), QStringLiteral("SumasDoc")},
                                    {QStringLiteral("BuscaTxt"), QStringLiteral("BuscaTxt")},
                                    {QStringLiteral("Saldos Fact"), QStringLiteral("Saldos Fact")}});
        return;
    }
    BQVM_MOD::SetScreenActions({{QStringLiteral("Confirmar"), QStringLiteral("Confirmar")},
                                {QStringLiteral("Selecciona U.O."), QStringLiteral("UniOpera")},
                                {QStringLiteral("Prompt"), QStringLiteral("Prompt")},
                                {QStringLiteral("Consulta a Excel"), QStringLiteral("ConsultaExcel")},
                                {QStringLiteral("Marca Todo"), QStringLiteral("MarcaTodo")},
                                {QStringLiteral("Desmarca Todo"), QStringLiteral("Desmarcar")},
                                {QStringLiteral("Sumas"), QStringLiteral("SumasDoc")}});
}

void WCONSULTA151::QVRelease()
{
    if (qvcsgral_MOD::Connected)
        if (Cursor* c = Cursor::Find(qvmdlcon_MOD::ConnKELD2015, variant_.cursor))
            c->SetClosable();
    store_.clear();
    model_->rebind();
}

bool WCONSULTA151::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    if (id == QLatin1String("Confirmar")) {
        if (buttons_.value(id)->isEnabled())
            handler([this] { Invoice(); });
    } else if (id == QLatin1String("UniOpera")) {
        if (buttons_.value(id)->isEnabled())
            handler([this] { SelectUnits(); });
    } else if (id == QLatin1String("Prompt"))
        handler([this] { ChooseChannel(); });
    else if (id == QLatin1String("ConsultaExcel"))
        handler([this] { Spreadsheet(); });
    else if (id == QLatin1String("MarcaTodo"))
        handler([this] { MarkAll(1); });
    else if (id == QLatin1String("Desmarcar"))
        handler([this] { MarkAll(0); });
    else if (id == QLatin1String("SumasDoc"))
        handler([this] { Sums(); });
    else if (variant_.textFiles && id == QLatin1String("BuscaTxt"))
        handler([this] { FindTextFile(); });
    else if (variant_.textFiles && id == QLatin1String("Saldos Fact"))
        handler([this] { InvoiceBalances(); });
    else if (variant_.substitution && id == QLatin1String("BuscaCFDI"))
        handler([this] { FindInvoice(); });
    else
        BQVM_MOD::StandardCommand(qv::MainForm::Instance(), menuBar, id);
    CloseIfRequested();
    return true;
}

void WCONSULTA151::QVMoveMnu(int n)
{
    if (n == 4)
        handler([this] { Reload(); });
    else if (n == 7)
        handler([this] { enterExec(); });
}

bool WCONSULTA151::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        handler([this] { Reload(); });
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier)
        && !comments_->hasFocus()) {
        QV_AXFUN::NextField();
        handler([this] { enterExec(); });
        return true;
    }
    return false;
}

bool WCONSULTA151::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == vatList_ && event->type() == QEvent::FocusOut && !busy_)
        handler([this] { computeVat(); });
    if (watched == grid_ && event->type() == QEvent::FocusIn && reloadRequested_ && !busy_)
        handler([this] { Reload(); });
    return QVScreen::eventFilter(watched, event);
}

void WCONSULTA151::enterExec()
{
    if (reloadRequested_)
        Reload();
}

bool WCONSULTA151::readDate(const QString& name, qv::Date& value)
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
    return true;
}

void WCONSULTA151::takeFields()
{
    QString text = fields_.value(QStringLiteral("Ncliente"))->text();
    client_ = QV_AXFUN::TextToLong(text, 6);
    text = fields_.value(QStringLiteral("Desctotmp"))->text();
    discount_ = QV_AXFUN::TextToCurrency(text, 5, 2);
    text = fields_.value(QStringLiteral("Costodistribucion"))->text();
    cost_ = QV_AXFUN::TextToCurrency(text, 12, 2);
    costVat_ = Currency::fromText(vatList_->currentData().toString());
}

void WCONSULTA151::showFields()
{
    const auto set = [&](const char* name, const QString& text) {
        fields_.value(QString::fromLatin1(name))->setText(text);
    };
    set("Suc", qv_stdfu_mod::FormatNumber(int(frAV23Suc), QStringLiteral("#0;-0")));
    set("Uni", qv_stdfu_mod::FormatNumber(int(frAV24Uni), QStringLiteral("#0;-0")));
    set("Sucnombre", sucName_.left(50));
    set("Uninombre", uniName_);
    set("Ncliente", qv_stdfu_mod::FormatNumber(client_, QStringLiteral("#####0;-####0")));
    set("Nomclientetmp", qv::RTrim(clientName_).toUpper());
    set("Rfcfacttmp", qv::RTrim(rfc_).toUpper());
    set("Domiciliotmp", qv::RTrim(address1_).toUpper());
    set("Domicilio2tmp", qv::RTrim(address2_).toUpper());
    set("Ciudadfacttmp", qv::RTrim(city_).toUpper());
    set("Factcodpostmp", qv::RTrim(postalCode_));
    set("Tcanal", qv_stdfu_mod::FormatNumber(int(channel_), QStringLiteral("#####0;-####0")));
    set("Desccan", qv::RTrim(channelName_));
    set("Fechainicial", qvdtfun_mod::FormatDate(from_, DatePicture));
    set("Fechafinal", qvdtfun_mod::FormatDate(to_, DatePicture));
    set("Desctotmp", qv_stdfu_mod::FormatNumber(discount_, QStringLiteral("#0.00;-0.00")));
    set("Costodistribucion", qv_stdfu_mod::FormatNumber(cost_, AmountPicture));
    set("Impivadistribucion", qv_stdfu_mod::FormatNumber(costVatAmount_, QStringLiteral("#,###,##0.00;-####,##0.00")));
    set("Totaldistribucion", qv_stdfu_mod::FormatNumber(costTotal_, AmountPicture));
    set("Sumaseleccion",
        qv_stdfu_mod::FormatNumber(sum_, QStringLiteral("###,###,###,##0.00;-##,###,###,##0.00")));
}

void WCONSULTA151::lookUpClient()
{
    if (client_ == 0) {
        qv::ShowMessage(QStringLiteral("Es necesario el cliente de la factura"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        showFields();
        return;
    }
    int number = 0;
    QString name = clientName_, rfc = rfc_, a1 = address1_, a2 = address2_, city = city_, ppc, method, use, cp;
    short found = 0, providerMethod = 0, form = 0;
    PTIPCLIEN_MOD::Execute(frAV23Suc, frAV24Uni, 1, 2, client_, number, name, rfc, a1, a2, city, found, ppc,
                           providerMethod, form, method, use, cp);
    clientFound_ = found;
    if (found == 1) {
        clientName_ = name;
        rfc_ = rfc;
        address1_ = a1;
        address2_ = a2;
        city_ = city;
        buttons_.value(QStringLiteral("Confirmar"))->setEnabled(true);
    } else {
        qv::ShowMessage(QStringLiteral("El Numero de Cliente proporcionado NO EXISTE !!"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        buttons_.value(QStringLiteral("Confirmar"))->setEnabled(false);
    }
    showFields();
}

void WCONSULTA151::computeVat()
{
    costVatAmount_ = qv_stdfu_mod::Round(cost_ * costVat_, 4);
    costTotal_ = cost_ + costVatAmount_;
    showFields();
}

void WCONSULTA151::Reload()
{
    reloadRequested_ = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    store_.clear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        // Remissions in a draft that still exists are not offered.
        std::set<std::tuple<short, short, short, int>> inDrafts;
        Cursor& live = Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("W06495"), QString::fromLatin1(Object),
            QStringLiteral("SELECT R.RFSucCve, R.RFUopCve, R.RFAlmCve, R.RFOrdenDocto FROM ZEP.REMISIONFACTURADA R "
                           "WHERE EXISTS (SELECT 1 FROM ZEP.FACTTMP T WHERE T.numsertmp = R.RFNumSer AND "
                           "T.numfacttmp = R.RFFolioFactTmp AND T.tipdoctmp = 1)"));
        for (int st = live.FetchFirst(); st == 0; st = live.FetchNext())
            inDrafts.insert({live.GetShort(1), live.GetShort(2), live.GetShort(3), live.GetLong(4)});
        live.SetClosable();

        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnKELD2015, variant_.cursor, variant_.object, RemissionsSql());
        c.SetFetchSize(18);
        int p = 0;
        c.SetShort(++p, fromChannel_);
        c.SetShort(++p, toChannel_);
        c.SetDate(++p, from_);
        c.SetDate(++p, to_);
        for (const auto& pair : pairs_) {
            c.SetShort(++p, pair.first);
            c.SetShort(++p, pair.second);
        }
        qint32 line = 0;
        for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
            const short reg = c.GetShort(13), uni = c.GetShort(12), alm = c.GetShort(11);
            const int ord = c.GetLong(10);
            if (inDrafts.count({reg, uni, alm, ord}) != 0)
                continue;
            store_.addRow(++line, {0, int(reg), int(uni), int(alm), ord, int(c.GetShort(9)), int(c.GetShort(8)),
                                   PanelGridModel::DateValue(c.GetDate(7)), c.GetLong(6),
                                   PanelGridModel::MoneyValue(c.GetCurrency(5)),
                                   PanelGridModel::MoneyValue(c.GetCurrency(4)),
                                   PanelGridModel::MoneyValue(c.GetCurrency(3)),
                                   PanelGridModel::MoneyValue(c.GetCurrency(2))});
        }
        c.SetClosable();
    });
    model_->rebind();
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, ColSeleccionado));
    QApplication::restoreOverrideCursor();
    showFields();
}

void WCONSULTA151::SelectUnits()
{
    for (int i = 1; i <= 35; ++i)
        pairs_[i] = {0, 0};
    WSELEUNIOPE list;
    short branch = frAV23Suc;
    list.QVObjDsp(branch, unitsText_);
    const QString t = unitsText_.trimmed();
    for (int k = 1; k <= 35 && t.size() > 4 * k - 1; ++k)
        pairs_[k] = {short(t.mid(4 * k - 4, 2).toInt()), short(t.mid(4 * k - 2, 2).toInt())};
    showFields();
}

void WCONSULTA151::ChooseChannel()
{
    WSELECCIONACANAL prompt;
    prompt.QVObjDsp(channel_, channelName_);
    if (channel_ != 0) {
        fromChannel_ = toChannel_ = channel_;
    } else {
        fromChannel_ = 1;
        toChannel_ = 9999;
        channelName_.clear();
    }
    showFields();
}

int WCONSULTA151::MarkedRows() const { return int(markedRows().size()); }

QList<Bookmark> WCONSULTA151::markedRows() const
{
    QList<Bookmark> out;
    for (int i = 0; i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        if (store_.value(bm, ColSeleccionado).toInt() == 1)
            out << bm;
    }
    return out;
}

void WCONSULTA151::MarkAll(int value)
{
    for (int i = 0; i < store_.rowCount(); ++i)
        store_.setValue(store_.bookmarkAt(i), ColSeleccionado, value);
    const QModelIndex current = grid_->currentIndex();
    model_->rebind();
    if (current.isValid())
        grid_->setCurrentIndex(current);
    showFields();
}

void WCONSULTA151::Sums()
{
    sum_ = costTotal_;
    for (const Bookmark bm : markedRows())
        sum_ += PanelGridModel::Money(store_.value(bm, ColRtotalDoc));
    showFields();
}

void WCONSULTA151::Invoice()
{
    if (!qv::AskYesNo(QStringLiteral("Quiere Usted Generar la Factura ?"))) {
        showFields();
        return;
    }
    if (variant_.substitution && !substitutable(false)) {
        showFields();
        return;
    }
    const QList<Bookmark> marked = markedRows();
    revenue::mov151::RunInput in;
    in.draft.branch = frAV23Suc;
    in.draft.unit = frAV24Uni;
    in.draft.warehouse = 0;
    in.draft.series = series_;
    in.draft.clientType = 2;
    in.draft.client = client_;
    in.draft.comment = qv::RTrim(comments_->toPlainText()).toUpper();
    in.draft.freight = checks_.value(QStringLiteral("Retbantmp"))->isChecked() ? 1 : 0;
    in.draft.ironSale = checks_.value(QStringLiteral("Factretentmp"))->isChecked() ? 1 : 0;
    in.draft.discount = discount_;
    in.draft.rfc = qv::RTrim(rfc_).toUpper();
    in.cost = cost_;
    in.costVat = costVat_;
    if (variant_.substitution) {
        in.draft.originUuid = originUuid_;
        in.draft.relationType = QStringLiteral("04");
        in.draft.originFolio = originFolio_;
        in.draft.originSeries = originSeries_;
    }
    for (const Bookmark bm : marked)
        in.remissions << revenue::mov151::Remission{short(store_.value(bm, ColSucCve).toInt()),
                                                    short(store_.value(bm, ColUopCve).toInt()),
                                                    short(store_.value(bm, ColAlmCve).toInt()),
                                                    store_.value(bm, ColOrdenDocto).toInt(),
                                                    short(store_.value(bm, ColRCanCve).toInt())};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lastRun_ = revenue::mov151::Invoice(in);
    QApplication::restoreOverrideCursor();
    if (lastRun_.status == revenue::mov151::RunStatus::Done)
        for (const Bookmark bm : marked)
            store_.setValue(bm, ColSeleccionado, 0);
    const QModelIndex current = grid_->currentIndex();
    model_->rebind();
    if (current.isValid())
        grid_->setCurrentIndex(current);
    qv::ShowMessage(revenue::mov151::RunMessage(lastRun_), qv::MsgButtons::Ok,
                    lastRun_.status == revenue::mov151::RunStatus::Done ? qv::MsgIcon::Information
                                                                        : qv::MsgIcon::Warning);
    showFields();
}

void WCONSULTA151::Spreadsheet()
{
    QList<revenue::mov151::Remission> items;
    for (const Bookmark bm : markedRows())
        items << revenue::mov151::Remission{short(store_.value(bm, ColSucCve).toInt()),
                                            short(store_.value(bm, ColUopCve).toInt()),
                                            short(store_.value(bm, ColAlmCve).toInt()),
                                            store_.value(bm, ColOrdenDocto).toInt(),
                                            short(store_.value(bm, ColRCanCve).toInt())};
    if (items.isEmpty()) {
        showFields();
        return;
    }
    // The file carries the panel's own branch and unit.
    const QString name = QStringLiteral("Documentos Mov.151_%1%2.XLS")
                             .arg(frAV23Suc, 2, 10, QLatin1Char('0'))
                             .arg(frAV24Uni, 2, 10, QLatin1Char('0'));
    lastFile_ = QDir::current().absoluteFilePath(name);
    if (RCONSULTAEXCELMOV151_MOD::Execute(lastFile_, frAV23Suc, frAV24Uni, from_, to_, toChannel_, pairs_[0].first,
                                          pairs_[0].second, unitsText_, items))
        clsQVShell().QVOpenDoc(lastFile_, this);
    showFields();
}

void WCONSULTA151::FindTextFile()
{
    const int row = grid_->currentIndex().row();
    const Bookmark bm = model_->bookmarkAt(row);
    if (row >= 0 && bm != qv::screens::NoBookmark && store_.value(bm, ColSeleccionado).toInt() == 0) {
        short found = 0;
        PBUSCATXTS_MOD::Execute(short(store_.value(bm, ColSucCve).toInt()), short(store_.value(bm, ColUopCve).toInt()),
                                short(store_.value(bm, ColAlmCve).toInt()), store_.value(bm, ColRDocNumDoc).toInt(),
                                found);
        if (found == 1) {
            store_.setValue(bm, ColSeleccionado, 1);
            model_->rebind();
            grid_->setCurrentIndex(model_->index(row, ColSeleccionado));
        }
    }
    qv::ShowMessage(QStringLiteral("Fin de Busqueda 1"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    showFields();
}

void WCONSULTA151::FindInvoice()
{
    const QString series = qv::RTrim(fields_.value(QStringLiteral("Serieori"))->text());
    const QString folio = qv::RTrim(fields_.value(QStringLiteral("Factori"))->text());
    qvcsgral_MOD::ConnectOnce();
    // The channel of the remissions the invoice invoiced.
    Cursor& ch = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07414"), variant_.object,
                                 QStringLiteral("SELECT RFCanal FROM ZEP.REMISIONFACTURADA WHERE RFSucCve = ? AND "
                                                "RFUopCve = ? AND RFNumSer = ? AND RFFolioFact = ? ORDER BY "
                                                "RFSucCve, RFUopCve"));
    ch.SetFetchSize(15);
    ch.SetShort(1, frAV23Suc).SetShort(2, frAV24Uni).SetText(3, series).SetText(4, folio);
    channel_ = 0;
    for (int st = ch.FetchFirst(); st == 0; st = ch.FetchNext())
        channel_ = ch.GetShort(1);
    ch.SetClosable();
    Cursor& cd = Cursor::Declare(qvmdlcon_MOD::Conncataoracle, QStringLiteral("W07415"), variant_.object,
                                 QStringLiteral("SELECT CanalCve, CanalDes FROM CATALOGOS.CANAL WHERE CanalCve = ?"));
    cd.SetShort(1, channel_);
    if (cd.FetchFirst() == 0)
        channelName_ = qv::RTrim(cd.GetText(2));
    cd.SetClosable();

    Cursor& f = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07413"), variant_.object,
                                QStringLiteral("SELECT FolioFiscal, ncliente, nomcliente, retban, factreten, "
                                               "DesctoFact, comentfact FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND "
                                               "numser = ? AND numfact = ? AND tipdoc = 1 AND FacMov151 = 1 AND "
                                               "cancelcfd = 0 ORDER BY emfc, scfc"));
    f.SetFetchSize(15);
    f.SetShort(1, frAV23Suc).SetShort(2, frAV24Uni).SetText(3, series).SetText(4, folio);
    invoiceFound_ = false;
    for (int st = f.FetchFirst(); st == 0; st = f.FetchNext()) {
        invoiceFound_ = true;
        originUuid_ = qv::RTrim(f.GetText(1));
        client_ = f.GetLong(2);
        clientName_ = f.GetText(3);
        checks_.value(QStringLiteral("Retbantmp"))->setChecked(f.GetShort(4) == 1);
        checks_.value(QStringLiteral("Factretentmp"))->setChecked(f.GetShort(5) == 1);
        discount_ = f.GetCurrency(6);
        comments_->setPlainText(qv::RTrim(f.GetText(7)).toUpper());
    }
    f.SetClosable();
    if (!invoiceFound_) {
        buttons_.value(QStringLiteral("Confirmar"))->setEnabled(false);
        qv::ShowMessage(QStringLiteral("El Numero de Documento NO EXISTE o NO es del MOV. 151 o ya fue previamente "
                                       "SUSTITUIDO"),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        showFields();
        return;
    }
    int number = 0;
    QString name = clientName_, rfc = rfc_, a1 = address1_, a2 = address2_, city = city_, ppc, method, use, cp;
    short found = 0, providerMethod = 0, form = 0;
    PTIPCLIEN_MOD::Execute(frAV23Suc, frAV24Uni, 1, 2, client_, number, name, rfc, a1, a2, city, found, ppc,
                           providerMethod, form, method, use, cp);
    if (found == 1) {
        clientName_ = name;
        rfc_ = rfc;
        address1_ = a1;
        address2_ = a2;
        city_ = city;
    }
    originSeries_ = series;
    originFolio_ = folio;
    fields_.value(QStringLiteral("Foliofiscalori"))->setText(originUuid_);
    // A substitute needs the replaced CFDI's fiscal folio.
    if (originUuid_.trimmed().size() < 36) {
        buttons_.value(QStringLiteral("Confirmar"))->setEnabled(false);
        qv::ShowMessage(QStringLiteral("Existe un Error en el Folio Fiscal"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
    } else {
        // The invoice found is the one the draft substitutes: its keys stay as found.
        fields_.value(QStringLiteral("Serieori"))->setEnabled(false);
        fields_.value(QStringLiteral("Factori"))->setEnabled(false);
        buttons_.value(QStringLiteral("Confirmar"))->setEnabled(true);
    }
    showFields();
}

// Read again at "Confirmar": the invoice is still issued, not cancelled nor
// substituted, with the fiscal folio found, and no draft in capture already
// substitutes it.
bool WCONSULTA151::substitutable(bool /*quiet*/)
{
    qvcsgral_MOD::ConnectOnce();
    Cursor& f = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07416"), variant_.object,
                                QStringLiteral("SELECT FolioFiscal FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND "
                                               "numser = ? AND numfact = ? AND tipdoc = 1 AND FacMov151 = 1 AND "
                                               "cancelcfd = 0"));
    f.SetShort(1, frAV23Suc).SetShort(2, frAV24Uni).SetText(3, originSeries_).SetText(4, originFolio_);
    const bool still = invoiceFound_ && f.FetchFirst() == 0 && qv::RTrim(f.GetText(1)) == originUuid_;
    f.SetClosable();
    if (!still) {
        buttons_.value(QStringLiteral("Confirmar"))->setEnabled(false);
        qv::ShowMessage(QStringLiteral("El Numero de Documento NO EXISTE o NO es del MOV. 151 o ya fue previamente "
                                       "SUSTITUIDO"),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return false;
    }
    Cursor& d = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07417"), variant_.object,
                                QStringLiteral("SELECT numsertmp, numfacttmp FROM ZEP.FACTTMP WHERE "
                                               "FolioFiscalOrigenTmp = ? AND TipoRelacionTMP = '04'"));
    d.SetText(1, originUuid_);
    const bool pending = d.FetchFirst() == 0;
    const QString draft = pending ? qv::RTrim(d.GetText(1)) + QLatin1Char('-') + qv::RTrim(d.GetText(2)) : QString();
    d.SetClosable();
    if (pending) {
        qv::ShowMessage(QStringLiteral("La factura en captura %1 ya sustituye a este CFDI; no se generó otra.").arg(draft),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return false;
    }
    return true;
}

void WCONSULTA151::InvoiceBalances()
{
    PACT_SALDOS_MOD::Execute();
    showFields();
}

} // namespace revenue

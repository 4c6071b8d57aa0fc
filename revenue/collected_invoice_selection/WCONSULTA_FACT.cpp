#include "revenue/collected_invoice_selection/WCONSULTA_FACT.h"

#include "revenue/collected_invoice_selection/CollectedInvoices.h"
#include "revenue/collected_invoice_selection/PaymentReceipt.h"
#include "revenue/collected_invoice_selection/WorkbookImport.h"
#include "revenue/documents/DocumentAmounts.h"
#include "revenue/lookups/WLISTASELECCION.h"
#include "revenue/lookups/WSELECCIONAPROV.h"
#include "revenue/lookups/WSELEUNIOPE.h"
#include "revenue/payments/IncomeZavod.h"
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
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <vector>

namespace revenue {

using qv::Currency;
using qv::data::Cursor;
using qv::screens::Bookmark;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

const QString DatePicture = QStringLiteral("dd/mm/yyyy");
const QString AmountPicture = QStringLiteral("###,###,##0.00;-##,###,##0.00");
const QString AreaMessage = QStringLiteral("El Area Responsable es un Dato Obligatorio ... ");
const QString WrongData = QStringLiteral("Ingrese los datos Correctos que se solicitan en pantalla");

QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    const QString big = QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00");
    return {
        {.field = QStringLiteral("Seleccionado"), .caption = QStringLiteral("Selec."), .kind = K::Check, .length = 1,
         .editable = true},
        {.field = QStringLiteral("emfc"), .caption = QStringLiteral("Suc."), .length = 2,
         .picture = QStringLiteral("#0;-0"), .sixteenBit = true},
        {.field = QStringLiteral("scfc"), .caption = QStringLiteral("Uni."), .length = 2,
         .picture = QStringLiteral("0"), .sixteenBit = true},
        {.field = QStringLiteral("numser"), .caption = QStringLiteral("Serie"), .kind = K::Text, .length = 7},
        {.field = QStringLiteral("numfact"), .caption = QStringLiteral("Factura"), .kind = K::Text, .length = 8},
        {.field = QStringLiteral("fecfact"), .caption = QStringLiteral("Fecha"), .kind = K::Date, .length = 10},
        {.field = QStringLiteral("ncliente"), .caption = QStringLiteral("Cliente"), .length = 6,
         .picture = QStringLiteral("#####0;-####0")},
        {.field = QStringLiteral("nomcliente"), .caption = QStringLiteral("N o m b r e "), .kind = K::Text,
         .length = 150},
        {.field = QStringLiteral("subtot"), .caption = QStringLiteral("Subtotal"), .kind = K::Money, .length = 20,
         .picture = big, .visible = false},
        {.field = QStringLiteral("totiva"), .caption = QStringLiteral("I.V.A."), .kind = K::Money, .length = 13,
         .picture = QStringLiteral("##,###,##0.00;-#,###,##0.00"), .visible = false},
        {.field = QStringLiteral("TotIeps"), .caption = QStringLiteral("I.E.P.S."), .kind = K::Money, .length = 14,
         .picture = AmountPicture, .visible = false},
        {.field = QStringLiteral("FolioFiscal"), .caption = QStringLiteral("Folio Fiscal"), .kind = K::Text,
         .length = 36},
        {.field = QStringLiteral("totfac"), .caption = QStringLiteral("Total de Factura"), .kind = K::Money,
         .length = 20, .picture = big},
        {.field = QStringLiteral("FactSaldoAct"), .caption = QStringLiteral("Cobrado"), .kind = K::Money,
         .length = 14, .picture = AmountPicture},
        // Typed amounts: 12 positions with 2 decimals (at most 999,999,999.99).
        {.field = QStringLiteral("ImporteCobrando"), .caption = QStringLiteral("Cobranza"), .kind = K::Money,
         .length = 12, .picture = AmountPicture, .editable = true},
        {.field = QStringLiteral("f_CveFormaPago"), .caption = QStringLiteral("f_ Cve Forma Pago"), .length = 2,
         .picture = QStringLiteral("#0;-0"), .visible = false, .sixteenBit = true},
        {.field = QStringLiteral("f_CveMetodoPago"), .caption = QStringLiteral("f_ Cve Metodo Pago"),
         .kind = K::Text, .length = 3, .visible = false},
        {.field = QStringLiteral("factreten"), .caption = QStringLiteral("Fac Ret."), .length = 1,
         .picture = QStringLiteral("0"), .visible = false, .sixteenBit = true},
        {.field = QStringLiteral("retban"), .caption = QStringLiteral("Retención"), .length = 1,
         .picture = QStringLiteral("0"), .visible = false, .sixteenBit = true},
        {.field = QStringLiteral("reten"), .caption = QStringLiteral("Importe de Retención"), .kind = K::Money,
         .length = 15, .picture = QStringLiteral("$ ##,###,##0.00;- ##,###,##0.00"), .visible = false},
        {.field = QStringLiteral("alfc"), .caption = QStringLiteral("alfc"), .length = 4, .visible = false,
         .sixteenBit = true},
        {.field = QStringLiteral("CfdiVersion"), .caption = QStringLiteral("CfdiVersion"), .kind = K::Text,
         .length = 4, .visible = false},
        {.field = QStringLiteral("rfcfact"), .caption = QStringLiteral("rfcfact"), .kind = K::Text, .length = 13,
         .visible = false},
        {.field = QStringLiteral("tipcte"), .caption = QStringLiteral("tipcte"), .length = 1, .visible = false,
         .sixteenBit = true},
        {.field = QStringLiteral("tipdoc"), .caption = QStringLiteral("tipdoc"), .length = 1, .visible = false,
         .sixteenBit = true},
        {.field = QStringLiteral("cancelfac"), .caption = QStringLiteral("cancelfac"), .kind = K::Text, .length = 1,
         .visible = false},
    };
}

constexpr int kPairs = 36;

// Each document with its lines, in key order: the totals are worked out as
// the lines arrive, with no statement per document.
const char* const Selected =
    "SELECT F.alfc, F.CfdiVersion, F.rfcfact, F.cancelfac, F.DoctoB, F.tipdoc, F.tipcte, F.retban, F.factreten, "
    "F.f_CveMetodoPago, F.f_CveFormaPago, F.FactSaldoAct, F.FolioFiscal, F.DesctoFact, F.nomcliente, F.ncliente, "
    "F.fecfact, F.numfact, F.numser, F.scfc, F.emfc, D.consfac, D.IvaIeps, D.ivalin, D.TasaIeps, D.puni, D.cantidad "
    "FROM ZEP.FACT F LEFT JOIN ZEP.FACT1 D ON D.emfc = F.emfc AND D.scfc = F.scfc AND D.alfc = F.alfc "
    "AND D.numser = F.numser AND D.numfact = F.numfact AND D.tipcte = F.tipcte AND D.tipdoc = F.tipdoc ";

// The open documents of one client (main panel) in the given branch and unit
// pairs (each one once): the client's RFC and the period lead through the
// index FACT_RFC_FECHA.
QString ClientDocumentsSql(int pairs)
{
    QStringList list;
    for (int i = 0; i < pairs; ++i)
        list << QStringLiteral("(F.emfc = ? AND F.scfc = ?)");
    return QString::fromLatin1(Selected) +
           QStringLiteral("WHERE F.rfcfact = ? AND F.fecfact >= ? AND F.fecfact < ? AND (F.tipdoc = 1 OR F.tipdoc = 4) "
                          "AND (F.DoctoB IS NULL OR F.DoctoB = 0) AND (RTRIM(LTRIM(F.f_CveMetodoPago)) <> 'PUE') "
                          "AND (LENGTH(RTRIM(LTRIM(F.FolioFiscal))) > 30) AND (F.cancelfac <> 'X') AND (") +
           list.join(QStringLiteral(" OR ")) +
           QStringLiteral(") AND ((RTRIM(LTRIM(F.CfdiVersion)) = '3.3' AND ? = 2) OR (F.CfdiVersion IS NULL AND ? = 1) "
                          "OR (F.CfdiVersion = ' ' AND ? = 1)) AND F.tipcte = ? ORDER BY F.rfcfact, F.emfc, F.scfc, "
                          "F.alfc, F.numser, F.numfact, F.tipcte, F.tipdoc, D.consfac");
}

// The documents a collections spreadsheet names (found by the marking).
QString SpreadsheetDocumentsSql()
{
    return QString::fromLatin1(Selected) +
           QStringLiteral("WHERE EXISTS (SELECT 1 FROM ZEP.PASECFDIPAGO P WHERE P.NOEXISTE = 'S' AND P.EXCEMFC = "
                          "F.emfc AND P.EXCSCFC = F.scfc AND P.EXCALFC = F.alfc AND P.EXCNUMSER = F.numser AND "
                          "P.EXCNUMFACT = F.numfact AND P.EXCTIPCTE = F.tipcte AND P.EXCTIPDOC = F.tipdoc) ORDER BY "
                          "F.emfc, F.scfc, F.alfc, F.numser, F.numfact, F.tipcte, F.tipdoc, D.consfac");
}

} // namespace

WCONSULTA_FACT::WCONSULTA_FACT()
    : WCONSULTA_FACT(Variant{QStringLiteral("WCONSULTA_FACT"),
                             QStringLiteral("Seleccion de Facturas para la Generacion de CFDI de Pagos"),
                             QStringLiteral("HLP_WConsulta_Fact.htm"), QStringLiteral("Consulta_Fact"), false})
{
}

WCON_FAC_EXC::WCON_FAC_EXC()
    : WCONSULTA_FACT(Variant{QStringLiteral("WCON_FAC_EXC"),
                             QStringLiteral("Seleccion de Facturas para la Generacion de CFDI de Pagos ....  "
                                            "PUE......EXCEL"),
                             QStringLiteral("HLP_WCon_Fac_Exc.htm"), QStringLiteral("Con_Fac_Exc"), true})
{
}

WCONSULTA_FACT::WCONSULTA_FACT(Variant variant)
    : QVScreen(variant.object), variant_(std::move(variant)), document_(std::make_shared<CFDI_Ing>()),
      store_(PanelGridModel::StoreFields(Columns()))
{
    setCaption(variant_.caption);
    setDesignedPlacement(45, 375, 19530, 10215);
    setHelpTopic(variant_.helpTopic);

    auto* outer = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    outer->addLayout(form);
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
    const auto group = [&](const char* caption, const QString& name, QList<QPair<const char*, int>> buttons, int row,
                           int col) {
        auto* box = new QGroupBox(QString::fromUtf8(caption), this);
        auto* lay = new QHBoxLayout(box);
        auto* g = new QButtonGroup(this);
        g->setObjectName(QStringLiteral("radQVV") + name);
        for (const auto& [text, code] : buttons) {
            auto* r = new QRadioButton(QString::fromUtf8(text), box);
            r->setObjectName(QStringLiteral("radQVV%1%2").arg(name).arg(code));
            g->addButton(r, code);
            lay->addWidget(r);
        }
        form->addWidget(box, row, col, 1, 3);
        return g;
    };
    label("Sucursal :", 0, 0);
    field(QStringLiteral("Succve"), 0, 1, 1, false, 2)->setAlignment(Qt::AlignRight);
    field(QStringLiteral("Sucnombre"), 0, 2, 2, false, 0);
    label("Uni. Ope. :", 1, 0);
    field(QStringLiteral("Unicve"), 1, 1, 1, false, 2)->setAlignment(Qt::AlignRight);
    field(QStringLiteral("Uninombre"), 1, 2, 2, false, 0);
    clientType_ = group("Tipo de Cliente", QStringLiteral("Tipocliente"),
                        {{"Clientes Diversos", 2}, {"Proveedores", 3}}, 0, 4);
    label("Cliente :", 2, 0);
    field(QStringLiteral("Nocliente"), 2, 1, 1, false, 6)->setAlignment(Qt::AlignRight);
    field(QStringLiteral("Rfc"), 2, 2, 1, false, 13);
    field(QStringLiteral("Razon"), 2, 3, 3, false, 0);
    auto* promptRow = new QHBoxLayout;
    form->addLayout(promptRow, 2, 6);
    qv::screens::AddButton(this, promptRow, buttons_, QStringLiteral("Btn_prompt"), QStringLiteral("..."),
                           [this] { handler([this] { Prompt(); }); });
    label("Pago en Banco :", 3, 0);
    banks_ = new QComboBox(this);
    banks_->setObjectName(QStringLiteral("dynQVVBnumban"));
    form->addWidget(banks_, 3, 1, 1, 2);
    label("No. de Cuenta :", 4, 0);
    accounts_ = new QComboBox(this);
    accounts_->setObjectName(QStringLiteral("cmbQVVBnumcta"));
    form->addWidget(accounts_, 4, 1, 1, 2);
    label("Ref. Pago :", 5, 0);
    field(QStringLiteral("Referdepago"), 5, 1, 1, true, 10)->setAlignment(Qt::AlignRight);
    label("Fecha Pago :", 6, 0);
    field(QStringLiteral("Fechacheque"), 6, 1, 1, true, 10);
    label("Area Responsable :", 3, 3);
    field(QStringLiteral("Arearesp"), 3, 4, 1, true, 4)->setAlignment(Qt::AlignRight);
    field(QStringLiteral("Areanom"), 3, 5, 2, false, 0);
    label("Importe Cobrado :", 4, 3);
    field(QStringLiteral("Imp_cobrado"), 4, 4, 1, true, 14)->setAlignment(Qt::AlignRight);
    label("Periodo de Facturacion  :", 5, 3);
    field(QStringLiteral("Fechainicial"), 5, 4, 1, true, 10);
    label("al", 5, 5);
    field(QStringLiteral("Fechafinal"), 5, 6, 1, true, 10);
    QList<QPair<const char*, int>> forms = {{"Transferencia", 3}, {"Cheque", 2}, {"Efectivo", 1}};
    if (!variant_.spreadsheet)
        forms.append({"Compensacion", 17});
    paidWith_ = group("Pagado Con ", QStringLiteral("Pagadocon"), forms, 6, 3);
    version_ = group("CFDI Version", QStringLiteral("Tipoversion"), {{"Anterior a 3.3", 1}, {"CFDI 3.3", 2}}, 7, 0);
    zavod_ = group("Se Elabora ZAVOD ", QStringLiteral("Imprimecegap"), {{"Si", 1}, {"No", 0}}, 7, 3);
    label("Concepto :", 8, 0);
    field(QStringLiteral("Cgconcepto"), 8, 1, 6, true, 300);

    connect(banks_, &QComboBox::activated, this, [this] {
        if (!busy_)
            handler([this] { chooseBank(); });
    });
    for (QButtonGroup* g : {clientType_, version_}) {
        connect(g, &QButtonGroup::idClicked, this, [this](int) {
            if (!variant_.spreadsheet)
                filtersChanged_ = true;
        });
    }
    for (const char* name : {"Fechainicial", "Fechafinal"}) {
        QLineEdit* e = fields_.value(QString::fromLatin1(name));
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            qv::Date& d = e->objectName().endsWith(QLatin1String("Fechainicial")) ? from_ : to_;
            const qv::Date before = d;
            if (readDate(e, d) && !(d == before) && !variant_.spreadsheet)
                filtersChanged_ = true;
        });
    }
    connect(fields_.value(QStringLiteral("Fechacheque")), &QLineEdit::editingFinished, this,
            [this] { readDate(fields_.value(QStringLiteral("Fechacheque")), paymentDate_); });
    fields_.value(QStringLiteral("Arearesp"))->installEventFilter(this);
    fields_.value(QStringLiteral("Imp_cobrado"))->installEventFilter(this);
    QV_AXFUN::UpperCaseAsTyped(fields_.value(QStringLiteral("Cgconcepto")));

    model_ = new PanelGridModel(Columns(), store_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("ctrS39gs"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->installEventFilter(this);
    model_->setUpView(grid_);
    sorter_.SubControl(int(Columns().size()));
    sorter_.SubTName(store_.name());
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (busy_)
            return;
        sorter_.Reorder(store_, c);
        model_->rebind();
    });
    // Every change of a mark gives the marked rows their whole balance again.
    connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& tl, const QModelIndex&) {
        if (!walking_ && tl.column() == ColSeleccionado && !busy_)
            handler([this] { selectionChanged(); });
    });

    auto* body = new QHBoxLayout;
    body->addWidget(grid_, 1);
    auto* side = new QVBoxLayout;
    body->addLayout(side);
    outer->addLayout(body, 1);
    const auto button = [&](const char* name, const char* text, std::function<void()> action) {
        qv::screens::AddButton(this, side, buttons_, QString::fromLatin1(name), QString::fromUtf8(text),
                               [this, action] { handler(action); });
    };
    button("Uniopera", "Selecciona U.O.", [this] { SelectUnits(); });
    qv::screens::AddButton(this, side, buttons_, QStringLiteral("Btn_cancel"), QStringLiteral("Salir"), [this] {
        if (!busy_)
            Unload();
    });
    button("Btn_refresh", "Renovar", [this] { Refresh(true); });
    button("Confirmar", "Confirmar", [this] { Confirm(); });
    button("qvBtn37", "Suma Importes", [this] { SumAmounts(); });
    auto* sum = new QLineEdit(this);
    sum->setObjectName(QStringLiteral("edtQVVSumaseleccion"));
    sum->setAlignment(Qt::AlignRight);
    sum->setMaxLength(14);
    fields_.insert(QStringLiteral("Sumaseleccion"), sum);
    side->addWidget(sum);
    if (variant_.spreadsheet) {
        button("qvBtn64", "Marca Con Excel", [this] { MarkFromSpreadsheet(); });
        button("qvBtn65", "MarcaTodo", [this] { MarkAll(); });
        button("qvBtnCargaExcel", "Carga Excel", [this] { revenue::collected::ChooseAndLoadWorkbook(this); });
    }
    side->addStretch(1);
}

WCONSULTA_FACT::~WCONSULTA_FACT() = default;

template <class F>
void WCONSULTA_FACT::handler(F&& body)
{
    if (busy_)
        return;
    HandlerScope scope(this);
    busy_ = true;
    takeFields();
    qv::screens::Trapped(std::forward<F>(body));
    busy_ = false;
}

short WCONSULTA_FACT::StampingType(short branch)
{
    if (branch >= 1 && branch <= 19)
        return 15;
    if (branch >= 20 && branch <= 39)
        return 21;
    if (branch >= 40 && branch <= 52)
        return 15;
    return 0;
}

void WCONSULTA_FACT::qv_Init_all()
{
    sucName_.clear();
    uniName_.clear();
    series_.clear();
    from_ = to_ = paymentDate_ = qv::Date();
    concept_.clear();
    rfc_.clear();
    name_.clear();
    account_.clear();
    bank_ = area_ = 0;
    client_ = 0;
    reference_ = collected_ = sum_ = Currency();
    pairs_ = QList<QPair<short, short>>(kPairs, {0, 0});
    unitsText_.clear();
    filtersChanged_ = false;
    lastReceipt_.clear();
    lastZavod_ = 0;
    store_.clear();
    model_->rebind();
}

void WCONSULTA_FACT::QVStart()
{
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        const QString object = variant_.object;
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07205"), object,
                                    QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? "
                                                   "ORDER BY SucCve"));
        b.SetShort(1, frAV6succve);
        if (b.FetchFirst() == 0)
            sucName_ = qv::RTrim(b.GetText(2));
        b.SetClosable();
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07206"), object,
                                    QStringLiteral("SELECT UopCve, SucCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE "
                                                   "SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve"));
        u.SetShort(1, frAV6succve).SetShort(2, frAV164UniCv);
        if (u.FetchFirst() == 0)
            uniName_ = qv::RTrim(u.GetText(3));
        u.SetClosable();
        banks_->clear();
        banks_->addItem(QString(), 0);
        Cursor& k = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("DC720Bnumban"), object,
                                    QStringLiteral("SELECT bnumban, bnomban FROM ZEP.BCBANCO ORDER BY bnomban"));
        for (int st = k.FetchFirst(); st == 0; st = k.FetchNext())
            banks_->addItem(qv::RTrim(k.GetText(2)), int(k.GetShort(1)));
        k.SetClosable();
        accounts_->clear();
        accounts_->addItem(QStringLiteral("Sin Numeros de Cuenta"), QStringLiteral("0"));
        const qv::Date today = qvdtfun_mod::IsoToDate(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault));
        from_ = to_ = paymentDate_ = today;
        PBUSCASERIEING_MOD::Execute(frAV6succve, frAV164UniCv, series_);
    });
    pairs_[0] = {frAV6succve, frAV164UniCv};
    clientType_->button(2)->setChecked(true);
    zavod_->button(1)->setChecked(true);
    version_->button(2)->setChecked(true);
    paidWith_->button(3)->setChecked(true);
    buttons_.value(QStringLiteral("Uniopera"))->setEnabled(frAV6succve == 1);
    buttons_.value(QStringLiteral("Confirmar"))->setEnabled(false);
    showFields();
}

void WCONSULTA_FACT::QVActivated()
{
    if (variant_.spreadsheet)
        BQVM_MOD::SetScreenActions({{QStringLiteral("Suma Importes"), QStringLiteral("Veri_Importe")},
                                    {QStringLiteral("Confirmar"), QStringLiteral("Confirmar")},
                                    {QStringLiteral("Selecciona U.O."), QStringLiteral("UniOpera")},
                                    {QStringLiteral("Prompt"), QStringLiteral("Prompt")},
                                    {QStringLiteral("Marca Con Excel"), QStringLiteral("BuscaExcel")},
                                    {QStringLiteral("MarcaTodo"), QStringLiteral("MarcaTodo")}});
    else
        BQVM_MOD::SetScreenActions({{QStringLiteral("Suma Importes"), QStringLiteral("Veri_Importe")},
                                    {QStringLiteral("Confirmar"), QStringLiteral("Confirmar")},
                                    {QStringLiteral("Selecciona U.O."), QStringLiteral("UniOpera")},
                                    {QStringLiteral("Prompt"), QStringLiteral("Prompt")}});
}

void WCONSULTA_FACT::QVRelease()
{
    store_.clear();
    model_->rebind();
}

bool WCONSULTA_FACT::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    if (id == QLatin1String("Veri_Importe"))
        handler([this] { SumAmounts(); });
    else if (id == QLatin1String("Confirmar"))
        handler([this] { Confirm(); });
    else if (id == QLatin1String("UniOpera"))
        handler([this] { SelectUnits(); });
    else if (id == QLatin1String("Prompt"))
        handler([this] { Prompt(); });
    else if (variant_.spreadsheet && id == QLatin1String("BuscaExcel"))
        handler([this] { MarkFromSpreadsheet(); });
    else if (variant_.spreadsheet && id == QLatin1String("MarcaTodo"))
        handler([this] { MarkAll(); });
    else
        BQVM_MOD::StandardCommand(qv::MainForm::Instance(), menuBar, id);
    CloseIfRequested();
    return true;
}

void WCONSULTA_FACT::QVMoveMnu(int n)
{
    if (n == 4)
        handler([this] { Refresh(true); });
    else if (n == 7)
        handler([this] { Refresh(false); });
}

bool WCONSULTA_FACT::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        handler([this] { Refresh(true); });
        return true;
    }
    // Enter in the grid (or its cell editor) belongs to the grid.
    const bool inGrid = grid_->hasFocus() || grid_->isAncestorOf(QApplication::focusWidget());
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::ShiftModifier) &&
        !inGrid) {
        QV_AXFUN::NextField();
        handler([this] { Refresh(false); });
        return true;
    }
    return false;
}

bool WCONSULTA_FACT::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !busy_) {
        if (watched == fields_.value(QStringLiteral("Arearesp")))
            handler([this] { areaLeft(); });
        else if (watched == fields_.value(QStringLiteral("Imp_cobrado")))
            handler([this] { collectedAmountLeft(); });
    }
    if (watched == grid_ && event->type() == QEvent::FocusIn && filtersChanged_ && !busy_)
        handler([this] { Refresh(false); });
    return QVScreen::eventFilter(watched, event);
}

bool WCONSULTA_FACT::readDate(QLineEdit* field, qv::Date& value)
{
    short invalid = 0;
    const qv::Date d = qv_stdfu_mod::TextToDate(field->text(), DatePicture, invalid);
    if (invalid != 0) {
        value = qv::Date();
        qv::ShowMessage(QStringLiteral("Fecha inválida"), qv::MsgButtons::Ok, qv::MsgIcon::Warning,
                        variant_.dateTitle);
        field->setFocus();
        return false;
    }
    value = d;
    field->setText(qvdtfun_mod::FormatDate(value, DatePicture));
    return true;
}

void WCONSULTA_FACT::takeFields()
{
    QString text = fields_.value(QStringLiteral("Referdepago"))->text();
    reference_ = QV_AXFUN::TextToCurrency(text, 10, 0);
    text = fields_.value(QStringLiteral("Arearesp"))->text();
    area_ = QV_AXFUN::TextToShort(text, 4);
    text = fields_.value(QStringLiteral("Imp_cobrado"))->text();
    collected_ = QV_AXFUN::TextToCurrency(text, 13, 2);
    text = fields_.value(QStringLiteral("Sumaseleccion"))->text();
    sum_ = QV_AXFUN::TextToCurrency(text, 12, 2);
    concept_ = fields_.value(QStringLiteral("Cgconcepto"))->text().toUpper();
    bank_ = short(banks_->currentData().toInt());
    account_ = accounts_->currentIndex() >= 0 ? accounts_->currentData().toString() : QString();
}

void WCONSULTA_FACT::showFields()
{
    const auto set = [&](const char* name, const QString& text) {
        fields_.value(QString::fromLatin1(name))->setText(text);
    };
    set("Succve", qv_stdfu_mod::FormatNumber(int(frAV6succve), QStringLiteral("#0;-0")));
    set("Sucnombre", sucName_);
    set("Unicve", qv_stdfu_mod::FormatNumber(int(frAV164UniCv), QStringLiteral("0")));
    set("Uninombre", uniName_);
    set("Nocliente", qv_stdfu_mod::FormatNumber(client_, QStringLiteral("#####0;-####0")));
    set("Rfc", qv::RTrim(rfc_).toUpper());
    set("Razon", qv::RTrim(name_));
    set("Fechainicial", qvdtfun_mod::FormatDate(from_, DatePicture));
    set("Fechafinal", qvdtfun_mod::FormatDate(to_, DatePicture));
    set("Fechacheque", qvdtfun_mod::FormatDate(paymentDate_, DatePicture));
    set("Referdepago", qv_stdfu_mod::FormatNumber(reference_, QStringLiteral("#########0;-########0")));
    set("Arearesp", qv_stdfu_mod::FormatNumber(int(area_), QStringLiteral("###0;-##0")));
    set("Imp_cobrado", qv_stdfu_mod::FormatNumber(collected_, AmountPicture));
    set("Sumaseleccion", qv_stdfu_mod::FormatNumber(sum_, AmountPicture));
    set("Cgconcepto", concept_);
}

// ---------------------------------------------------------------- the grid

void WCONSULTA_FACT::Refresh(bool forced)
{
    if (!forced && !filtersChanged_)
        return;
    filtersChanged_ = false;
    loadGrid();
    showFields();
}

void WCONSULTA_FACT::loadGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    store_.clear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        const short conn = qvmdlcon_MOD::ConnDefault;
        // The branch and unit pairs, each one once.
        QList<QPair<short, short>> pairs;
        for (const auto& pair : pairs_)
            if (!pairs.contains(pair))
                pairs << pair;
        Cursor& c = variant_.spreadsheet
                        ? Cursor::Declare(conn, QStringLiteral("W07292"), variant_.object, SpreadsheetDocumentsSql())
                        : Cursor::Declare(conn, QStringLiteral("W07202_%1").arg(pairs.size()), variant_.object,
                                          ClientDocumentsSql(int(pairs.size())));
        c.SetFetchSize(50);
        if (!variant_.spreadsheet) {
            const short version = short(version_->checkedId());
            c.SetText(1, rfc_.isEmpty() ? QStringLiteral(" ") : qv::RTrim(rfc_))
                .SetDate(2, from_)
                .SetDate(3, qv::Date::fromDayCount(to_.toDayCount() + 1));
            int p = 3;
            for (const auto& pair : pairs)
                c.SetShort(++p, pair.first).SetShort(++p, pair.second);
            c.SetShort(p + 1, version).SetShort(p + 2, version).SetShort(p + 3, version)
                .SetShort(p + 4, short(clientType_->checkedId()));
        }
        qint32 line = 0;
        bool onRow = c.FetchFirst() == 0;
        while (onRow) {
            const short alfc = c.GetShort(1), tipdoc = c.GetShort(6), tipcte = c.GetShort(7), retban = c.GetShort(8),
                        factreten = c.GetShort(9), scfc = c.GetShort(20), emfc = c.GetShort(21);
            const Currency saldo = c.GetCurrency(12), descto = c.GetCurrency(14);
            const QString rawNumfact = c.GetText(18), rawNumser = c.GetText(19);
            const QString numfact = qv::RTrim(rawNumfact), numser = qv::RTrim(rawNumser);
            QVariantList values = {0, int(emfc), int(scfc), numser, numfact, PanelGridModel::DateValue(c.GetDate(17)),
                                   c.GetLong(16), qv::RTrim(c.GetText(15)), QVariant(), QVariant(), QVariant(),
                                   qv::RTrim(c.GetText(13)), QVariant(), PanelGridModel::MoneyValue(saldo),
                                   PanelGridModel::MoneyValue(Currency()), int(c.GetShort(11)), qv::RTrim(c.GetText(10)),
                                   int(factreten), int(retban), QVariant(), int(alfc), qv::RTrim(c.GetText(2)),
                                   qv::RTrim(c.GetText(3)), int(tipcte), int(tipdoc), qv::RTrim(c.GetText(4))};
            // The document's lines follow it; one without lines has one row of nulls.
            std::vector<revenue::documents::LineInput> inputs;
            const auto sameDocument = [&] {
                return c.GetShort(21) == emfc && c.GetShort(20) == scfc && c.GetShort(1) == alfc
                       && c.GetShort(7) == tipcte && c.GetShort(6) == tipdoc && c.GetText(18) == rawNumfact
                       && c.GetText(19) == rawNumser;
            };
            do {
                if (!c.IsNull(22))
                    inputs.push_back({c.GetCurrency(27), c.GetCurrency(26), c.GetCurrency(24), c.GetCurrency(25),
                                      c.GetShort(23) == 1});
                onRow = c.FetchNext() == 0;
            } while (onRow && sameDocument());
            const auto totals = revenue::documents::ComputeDocument(
                inputs, revenue::documents::TaxOptions::ForCfdi(descto, retban == 1, factreten == 1));
            // Only documents with something still to collect (every one in the spreadsheet variant).
            if (!variant_.spreadsheet && !(totals.total - saldo > Currency()))
                continue;
            values[ColSubtot] = PanelGridModel::MoneyValue(totals.subtotal);
            values[ColTotiva] = PanelGridModel::MoneyValue(totals.vat);
            values[ColTotIeps] = PanelGridModel::MoneyValue(totals.ieps);
            values[ColReten] = PanelGridModel::MoneyValue(totals.withheld);
            values[ColTotfac] = PanelGridModel::MoneyValue(totals.total);
            store_.addRow(line++, values);
        }
        c.SetClosable();
    });
    model_->rebind();
    QApplication::restoreOverrideCursor();
}

// Every marked row gets its whole open balance; every other row 0.
void WCONSULTA_FACT::selectionChanged()
{
    walking_ = true;
    sum_ = Currency();
    for (int i = 0; i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        const bool marked = store_.value(bm, ColSeleccionado).toInt() == 1;
        const Currency open = PanelGridModel::Money(store_.value(bm, ColTotfac)) -
                              PanelGridModel::Money(store_.value(bm, ColFactSaldoAct));
        store_.setValue(bm, ColImporteCobrando, PanelGridModel::MoneyValue(marked ? open : Currency()));
    }
    if (model_->rowCount() > 0)
        emit model_->dataChanged(model_->index(0, ColImporteCobrando),
                                 model_->index(model_->rowCount() - 1, ColImporteCobrando));
    walking_ = false;
    buttons_.value(QStringLiteral("Confirmar"))->setEnabled(true);
    showFields();
}

// Leaving "Importe Cobrado" starts the selection again: marks cleared.
void WCONSULTA_FACT::collectedAmountLeft()
{
    buttons_.value(QStringLiteral("Confirmar"))->setEnabled(false);
    sum_ = Currency();
    walking_ = true;
    for (int i = 0; i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        if (store_.value(bm, ColSeleccionado).toInt() == 1) {
            store_.setValue(bm, ColSeleccionado, 0);
            store_.setValue(bm, ColImporteCobrando, PanelGridModel::MoneyValue(Currency()));
        }
    }
    if (model_->rowCount() > 0)
        emit model_->dataChanged(model_->index(0, 0), model_->index(model_->rowCount() - 1, ColImporteCobrando));
    walking_ = false;
    showFields();
}

void WCONSULTA_FACT::SumAmounts()
{
    sum_ = Currency();
    for (int i = 0; i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        if (store_.value(bm, ColSeleccionado).toInt() == 1)
            sum_ += qv_stdfu_mod::Round(PanelGridModel::Money(store_.value(bm, ColImporteCobrando)), 2);
    }
    showFields();
}

void WCONSULTA_FACT::MarkAll()
{
    walking_ = true;
    for (int i = 0; i < store_.rowCount(); ++i)
        store_.setValue(store_.bookmarkAt(i), ColSeleccionado, 1);
    if (model_->rowCount() > 0)
        emit model_->dataChanged(model_->index(0, 0), model_->index(model_->rowCount() - 1, 0));
    walking_ = false;
    showFields();
}

void WCONSULTA_FACT::MarkFromSpreadsheet()
{
    PMARCAEXCEL_MOD::Execute();
    qv::ShowMessage(QStringLiteral("Documentos Marcados"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
    showFields();
}

// ------------------------------------------------------------ the fields

void WCONSULTA_FACT::chooseBank()
{
    accounts_->clear();
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07207"), variant_.object,
                                QStringLiteral("SELECT UopCve, SucCve, bnumban, numecta, bnumcta FROM "
                                               "ZEP.BKCUENTABANCARIA WHERE bnumban = ? and SucCve = ? and UopCve = ? "
                                               "ORDER BY bnumban, SucCve, UopCve, bnumcta"));
    c.SetFetchSize(21);
    c.SetShort(1, bank_).SetShort(2, frAV6succve).SetShort(3, frAV164UniCv);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const QString n = qv::RTrim(c.GetText(4));
        accounts_->addItem(n, n);
    }
    c.SetClosable();
    accounts_->setCurrentIndex(-1);
    account_.clear();
    showFields();
}

void WCONSULTA_FACT::areaLeft()
{
    QString name;
    PZEPAREAS_MOD::Execute(frAV6succve, frAV164UniCv, area_, name);
    fields_.value(QStringLiteral("Areanom"))->setText(name);
    if (qv::Trim(name).isEmpty()) {
        area_ = 0;
        qv::ShowMessage(AreaMessage, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        buttons_.value(QStringLiteral("Confirmar"))->setEnabled(false);
    }
    showFields();
}

void WCONSULTA_FACT::Prompt()
{
    const short type = short(clientType_->checkedId());
    short branch = frAV6succve, unit = frAV164UniCv;
    if (type == 2) {
        WLISTASELECCION list;
        list.QVObjDsp(rfc_, client_, name_, branch, unit);
    } else if (type == 3) {
        WSELECCIONAPROV list;
        list.QVObjDsp(rfc_, client_, name_, branch, unit);
    }
    showFields();
}

void WCONSULTA_FACT::SelectUnits()
{
    for (int i = 1; i < kPairs; ++i)
        pairs_[i] = {0, 0};
    WSELEUNIOPE list;
    short branch = frAV6succve;
    list.QVObjDsp(branch, unitsText_);
    const QString t = unitsText_.trimmed();
    for (int k = 1; k < kPairs && t.size() >= 4 * k; ++k)
        pairs_[k] = {short(t.mid(4 * k - 4, 2).toInt()), short(t.mid(4 * k - 2, 2).toInt())};
    showFields();
}

// ---------------------------------------------------------- confirmation

// The spreadsheet variant pays only what the main panel would list for the client.
bool WCONSULTA_FACT::eligible(Bookmark bm) const
{
    const auto text = [&](int col) { return qv::Trim(store_.value(bm, col).toString()); };
    const int tipdoc = store_.value(bm, ColTipdoc).toInt();
    return text(ColRfc).compare(qv::Trim(rfc_), Qt::CaseInsensitive) == 0 &&
           store_.value(bm, ColTipcte).toInt() == clientType_->checkedId() && (tipdoc == 1 || tipdoc == 4) &&
           text(ColCancelfac) != u"X" && text(ColFolioFiscal).size() > 30 &&
           text(ColMetodoPago).compare(QLatin1String("PUE"), Qt::CaseInsensitive) != 0 &&
           PanelGridModel::Money(store_.value(bm, ColTotfac)) >
               PanelGridModel::Money(store_.value(bm, ColFactSaldoAct));
}

bool WCONSULTA_FACT::checks()
{
    bool error = false;
    const auto fail = [&](const QString& text) {
        qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        error = true;
    };
    if (sum_ != collected_)
        fail(QStringLiteral("Existen diferencias entre el Importe Cobrado y el Seleccionado"));
    if (bank_ == 0)
        fail(QStringLiteral("El Banco es un Dato Obligatorio ..."));
    if (qv::RTrim(account_).isEmpty())
        fail(QStringLiteral("El Numero de Cuenta Bancaria es un Dato Obligatorio ..."));
    if (area_ < 1)
        fail(AreaMessage);
    if (reference_.isZero())
        fail(QStringLiteral("La Referencia de Pago es un Dato Obligatorio ... "));
    for (int i = 0; i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        if (store_.value(bm, ColSeleccionado).toInt() != 1)
            continue;
        const Currency open = PanelGridModel::Money(store_.value(bm, ColTotfac)) -
                              PanelGridModel::Money(store_.value(bm, ColFactSaldoAct));
        if (PanelGridModel::Money(store_.value(bm, ColImporteCobrando)) > open)
            fail(QStringLiteral("La Cobranza de la Factura ") + store_.value(bm, ColNumfact).toString() +
                 QStringLiteral("...  Excede al Saldo del Documento ... "));
    }
    const int version = version_->checkedId();
    for (int i = 0; i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        if (store_.value(bm, ColSeleccionado).toInt() != 1)
            continue;
        const bool v33 = qv::Trim(store_.value(bm, ColCfdiVersion).toString()) == u"3.3";
        if ((v33 && version == 1) || (!v33 && version == 2)) {
            fail(QStringLiteral("No es posible mezclar versiones de CFDI "));
            break;
        }
    }
    return !error;
}

void WCONSULTA_FACT::Confirm()
{
    SumAmounts();
    bool ok = true;
    int marked = 0;
    for (int i = 0; i < store_.rowCount(); ++i)
        if (store_.value(store_.bookmarkAt(i), ColSeleccionado).toInt() == 1)
            ++marked;
    // A receipt pays at least one document: nothing is written for none.
    if (marked == 0) {
        qv::ShowMessage(QStringLiteral("Seleccione los Documentos que se pagan con el Recibo"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        ok = false;
    }
    if (ok && zavod_->checkedId() == 1) {
        ok = checks();
    } else if (ok && area_ < 1) {
        qv::ShowMessage(AreaMessage, qv::MsgButtons::Ok, qv::MsgIcon::Information);
        ok = false;
    }
    if (ok && variant_.spreadsheet) {
        for (int i = 0; i < store_.rowCount(); ++i) {
            const Bookmark bm = store_.bookmarkAt(i);
            if (store_.value(bm, ColSeleccionado).toInt() == 1 && !eligible(bm)) {
                qv::ShowMessage(QStringLiteral("La Factura ") + store_.value(bm, ColNumser).toString() + u'-' +
                                    store_.value(bm, ColNumfact).toString() +
                                    QStringLiteral(" no es del Cliente, no esta Timbrada o Vigente, es PUE o no "
                                                   "tiene Saldo ... "),
                                qv::MsgButtons::Ok, qv::MsgIcon::Information);
                ok = false;
            }
        }
    }
    if (!ok) {
        qv::ShowMessage(WrongData, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    } else {
        const QString question = version_->checkedId() == 2 ? QStringLiteral("Realizas el Timbrado del CFDI de Pagos ?")
                                                            : QStringLiteral("Realizas la Generacion del Zavod de Ingresos ?");
        if (qv::ShowMessage(question, qv::MsgButtons::YesNo, qv::MsgIcon::Question) == qv::MsgAnswer::Yes)
            process();
    }
    Refresh(true);
}

void WCONSULTA_FACT::process()
{
    lastReceipt_.clear();
    lastZavod_ = 0;
    // Year rule.
    const QString now = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    const int serverYear = now.isEmpty() ? qv::Date::Today().year() : now.left(4).toInt();
    short zavodYear = short(serverYear);
    if (!variant_.spreadsheet) {
        if (!paymentDate_.isEmptyDay() && paymentDate_.year() < serverYear) {
            paymentDate_ = qv::Date::fromYmd(serverYear - 1, 12, 31);
            zavodYear = short(serverYear - 1);
        }
    } else if (!paymentDate_.isEmptyDay() && paymentDate_.year() == 2019) {
        zavodYear = 2019;
    }
    showFields();

    revenue::collected::ReceiptRequest q;
    q.branch = frAV6succve;
    q.unit = frAV164UniCv;
    q.series = series_;
    q.clientType = short(clientType_->checkedId());
    q.client = client_;
    q.rfc = qv::RTrim(rfc_);
    q.bank = bank_;
    q.account = qv::RTrim(account_);
    q.reference = reference_;
    q.paymentDate = paymentDate_;
    q.area = area_;
    q.conceptText = concept_;
    q.paymentForm = short(paidWith_->checkedId());
    q.versionChoice = short(version_->checkedId());
    q.clearSpreadsheetKeys = variant_.spreadsheet;
    for (int i = 0; i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        if (store_.value(bm, ColSeleccionado).toInt() != 1)
            continue;
        revenue::collected::PaidInvoice p;
        p.emfc = short(store_.value(bm, ColEmfc).toInt());
        p.scfc = short(store_.value(bm, ColScfc).toInt());
        p.alfc = short(store_.value(bm, ColAlfc).toInt());
        p.numser = store_.value(bm, ColNumser).toString();
        p.numfact = store_.value(bm, ColNumfact).toString();
        p.uuid = store_.value(bm, ColFolioFiscal).toString();
        p.paymentMethod = store_.value(bm, ColMetodoPago).toString();
        p.factreten = short(store_.value(bm, ColFactreten).toInt());
        p.retban = short(store_.value(bm, ColRetban).toInt());
        p.total = PanelGridModel::Money(store_.value(bm, ColTotfac));
        p.collected = PanelGridModel::Money(store_.value(bm, ColFactSaldoAct));
        p.amount = PanelGridModel::Money(store_.value(bm, ColImporteCobrando));
        q.invoices.push_back(p);
    }
    revenue::collected::ReceiptResult r;
    switch (revenue::collected::RecordReceipt(q, r)) {
    case revenue::collected::Recorded::Done:
        break;
    case revenue::collected::Recorded::OverTotal:
        qv::ShowMessage(QStringLiteral("La Cobranza de la Factura ") + r.failedInvoice +
                            QStringLiteral(" ya no cabe en su Saldo o la esta usando otra sesion; no se registro el "
                                           "Recibo."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return;
    default:
        qv::ShowMessage(QStringLiteral("No fue posible registrar el Recibo de la serie ") + series_ +
                            QStringLiteral("; no se grabo nada."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return;
    }
    lastReceipt_ = series_ + u'-' + r.number;

    bool stamped = true;
    QString uuid;
    if (version_->checkedId() == 2) {
        qv::ShowMessage(QStringLiteral("El Numero de Recibo Asignado es Serie : ") + series_ + QStringLiteral(" Folio :") +
                            r.number,
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        short result = 0;
        PCFDI33_ING_MOD::Execute(*document_, frAV6succve, frAV164UniCv, series_, r.number, uuid,
                                 variant_.spreadsheet ? short(15) : StampingType(frAV6succve), result, frAV177Servi,
                                 0, PCFDI33_ING_MOD::Lookup::NotNeeded);
        stamped = result == 1;
    }
    if (stamped && zavod_->checkedId() == 1) {
        revenue::payments::IncomeZavodRequest z;
        z.branch = frAV6succve;
        z.unit = frAV164UniCv;
        z.series = series_;
        z.number = r.number;
        z.area = area_;
        z.conceptText = concept_;
        z.bank = bank_;
        z.account = q.account;
        z.reference = reference_;
        z.incomeDate = paymentDate_;
        z.uuid = uuid;
        z.year = zavodYear;
        z.consecutive = r.consecutive;
        int folio = 0;
        if (revenue::payments::MakeIncomeZavod(z, folio) != 0 || folio <= 0) {
            qv::ShowMessage(QStringLiteral("No fue posible elaborar el ZAVOD del Recibo ") + lastReceipt_ +
                                QStringLiteral("; el recibo sigue en la lista para elaborarlo después."),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        } else {
            lastZavod_ = folio;
            qv::ShowMessage(QStringLiteral("El Numero de ZAVOD Asignado es : ") + QStringLiteral("%1").arg(folio, 6),
                            qv::MsgButtons::Ok, qv::MsgIcon::Information);
            revenue::payments::OpenZavodPrintPage(frAV177Servi, frAV6succve, frAV164UniCv, zavodYear, folio);
        }
    }
    if (!variant_.spreadsheet) {
        sum_ = Currency();
        collected_ = Currency();
    }
    showFields();
}

} // namespace revenue

#include "revenue/issue/WABCFACTURAS.h"

#include "revenue/documents/DocumentAmounts.h"
#include "revenue/documents/LineInputRow.h"
#include "revenue/documents/StoredDocumentTotal.h"
#include "revenue/issue/IssueChain.h"
#include "revenue/issue/PBUSCADETALLE_MOD.h"
#include "revenue/issue/PBUSCAFOLIONC_MOD.h"
#include "revenue/issue/PFOLFAC2_MOD.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ButtonRow.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/ui/ScreenTargets.h"

#if ZEP_ISSUE_WITH_DRAFTS
#include "revenue/drafts/TFACTTMP.h"
#endif
#if ZEP_ISSUE_WITH_DRAFTSUPPORT
#include "revenue/draftsupport/PNUMSERIE_MOD.h"
#include "revenue/draftsupport/RREPFACPREV1_MOD.h"
#endif

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

#include <vector>

namespace revenue {

using qv::data::Cursor;
using qv::screens::GridField;
using qv::screens::GridFieldType;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

const QString Object = QStringLiteral("WABCFACTURAS");

// Fields of the grid store (after "QV SF LINE"): the grid's sixteen columns in
// their order, then the warehouse of the draft, kept for the draft's key but
// shown in no column.
enum Col {
    cEmfc, cScfc, cNumser, cNumfact, cFecha, cCliente, cNombre, cTotal, cTipdoc, cCliente2, cTipcte,
    cNumfactx, cNumserx, cTipoRelacion, cFolioFiscalOrigen, cTipoCoreNE, cAlfc, cCount
};

QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    const auto t = [](const char* s) { return QString::fromUtf8(s); };
    QList<PanelColumn> c = {
        {.field = t("emfctmp"), .caption = t("Sucursal"), .kind = K::Number, .length = 2, .picture = t("#0;-0"),
         .visible = false, .sixteenBit = true},
        {.field = t("scfctmp"), .caption = t("Unidad"), .kind = K::Number, .length = 2, .picture = t("#0;-0"),
         .visible = false, .sixteenBit = true},
        {.field = t("numsertmp"), .caption = t("Serie"), .kind = K::Text, .length = 7, .picture = t(">")},
        {.field = t("numfacttmp"), .caption = t("Folio"), .kind = K::Text, .length = 8, .picture = t(">")},
        {.field = t("fecfacttmp"), .caption = t("Fecha"), .kind = K::Date, .length = 10, .picture = t("dd/mm/yyyy")},
        {.field = t("nclientetmp"), .caption = t("Cliente"), .kind = K::Number, .length = 6,
         .picture = t("#####0;-####0")},
        {.field = t("nomclientetmp"), .caption = t("Nombre"), .kind = K::Text, .length = 150, .picture = t(">")},
        {.field = t("totfactmp"), .caption = t("Importe"), .kind = K::Money, .length = 18,
         .picture = t("###,###,###,##0.00;-##,###,###,##0.00")},
        {.field = t("tipdoctmp"), .caption = t("Docto."), .kind = K::Number, .length = 1, .picture = t("0"),
         .sixteenBit = true},
        {.field = t("ncliente2tmp"), .caption = t("Cliente"), .kind = K::Number, .length = 6,
         .picture = t("#####0;-####0"), .visible = false},
        {.field = t("tipctetmp"), .caption = t("Tipo de Cliente"), .kind = K::Number, .length = 1, .picture = t("0"),
         .sixteenBit = true},
        {.field = t("numfacttmpx"), .caption = t("Folio de Factura a Cancelar"), .kind = K::Text, .length = 8,
         .picture = t(">"), .visible = false},
        {.field = t("numsertmpx"), .caption = t("Numero de Serie para cancelar"), .kind = K::Text, .length = 7,
         .picture = t(">"), .visible = false},
        {.field = t("TipoRelacionTMP"), .caption = t("Tipo de Relacion"), .kind = K::Text, .length = 2,
         .visible = false},
        {.field = t("FolioFiscalOrigenTmp"), .caption = t("Folio Fiscal Origen"), .kind = K::Text, .length = 36,
         .visible = false},
        {.field = t("TipoCoreNE"), .caption = t("Tipo define Contra Recibo o Nota de Entrada"), .kind = K::Number,
         .length = 2, .picture = t("#0;-0"), .visible = false, .sixteenBit = true},
    };
    return c;
}

QList<GridField> StoreFields()
{
    QList<GridField> f = PanelGridModel::StoreFields(Columns());
    f << GridField{QStringLiteral("alfctmp"), GridFieldType::Short, 4};
    return f;
}

// Option buttons: index -> value, and back.
const short TipocliValues[] = {1, 2, 3};
const short TipdocValues[] = {1, 3, 4};
const short TipoperValues[] = {1, 2};

} // namespace

// ------------------------------------------------------------------ panel

WABCFACTURAS::WABCFACTURAS() : QVScreen(QStringLiteral("WABCFACTURAS")), store_(StoreFields())
{
    setCaption(QStringLiteral("Módulo de Documentos Fiscales"));
    setHelpTopic(QStringLiteral("HLP_Wabcfacturas.htm"));
    setMenuMode(MenuMode::OwnButtons);
    setDesignedPlacement(45, 375, 17310, 9630);
    buildForm();
}

WABCFACTURAS::~WABCFACTURAS() = default;

QAbstractTableModel* WABCFACTURAS::Model() const { return model_; }

QWidget* WABCFACTURAS::Control(const QString& name) const { return controls_.value(name); }

void WABCFACTURAS::buildForm()
{
    auto* main = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    main->addLayout(head);

    auto edit = [&](const QString& name, bool numeric, int maxLen) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        if (maxLen > 0)
            e->setMaxLength(maxLen);
        if (numeric)
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,-]*")), e));
        controls_.insert(name, e);
        return e;
    };
    auto label = [&](const QString& text) { return new QLabel(text, this); };

    edtEmp_ = edit(QStringLiteral("edtQVVEmp"), true, 2);
    edtSucnombre_ = edit(QStringLiteral("edtQVVSucnombre"), false, 60);
    edtSuc_ = edit(QStringLiteral("edtQVVSuc"), true, 2);
    edtUninombre_ = edit(QStringLiteral("edtQVVUninombre"), false, 50);
    edtEmp_->setEnabled(false);
    edtSuc_->setEnabled(false);
    head->addWidget(label(QStringLiteral("Sucursal :")), 0, 0);
    head->addWidget(edtEmp_, 0, 1);
    head->addWidget(edtSucnombre_, 0, 2, 1, 3);
    head->addWidget(label(QStringLiteral("Unidad Ope. :")), 1, 0);
    head->addWidget(edtSuc_, 1, 1);
    head->addWidget(edtUninombre_, 1, 2, 1, 3);

    edtAyo_ = edit(QStringLiteral("edtQVVAyofact1"), true, 4);
    head->addWidget(label(QStringLiteral("Ejercicio Fiscal:")), 2, 0);
    head->addWidget(edtAyo_, 2, 1);
    cmbFiltro_ = new QComboBox(this);
    cmbFiltro_->setObjectName(QStringLiteral("cmbQVVTipofiltro"));
    controls_.insert(cmbFiltro_->objectName(), cmbFiltro_);
    head->addWidget(label(QStringLiteral("Filtrar por :")), 2, 2);
    head->addWidget(cmbFiltro_, 2, 3);

    auto group = [&](const QString& frame, const QString& base, const QStringList& captions, QButtonGroup*& grp,
                     int row, int col) {
        auto* box = new QGroupBox(frame, this);
        auto* lay = new QHBoxLayout(box);
        grp = new QButtonGroup(this);
        grp->setExclusive(false);   // "no value" unticks every button
        for (int i = 0; i < captions.size(); ++i) {
            auto* r = new QRadioButton(captions[i], box);
            r->setAutoExclusive(false);
            r->setObjectName(base + QLatin1Char('_') + QString::number(i));
            controls_.insert(r->objectName(), r);
            grp->addButton(r, i);
            lay->addWidget(r);
        }
        head->addWidget(box, row, col, 1, 2);
    };
    group(QStringLiteral("Tipo de Persona"), QStringLiteral("radQVVTipoper"),
          {QStringLiteral("Física"), QStringLiteral("Moral")}, grpTipoper_, 3, 0);
    group(QStringLiteral("Documentos"), QStringLiteral("radQVVTipdoc"),
          {QStringLiteral("Factura"), QStringLiteral("Notas de Crédito"), QStringLiteral("Notas de Cargo")}, grpTipdoc_, 3, 2);
    group(QStringLiteral("Clientes"), QStringLiteral("radQVVTipocli"),
          {QStringLiteral("Empleados"), QStringLiteral("Clientes Diversos"), QStringLiteral("Proveedores")}, grpTipocli_, 4, 0);

    edtNumcli_ = edit(QStringLiteral("edtQVVFnumcli"), true, 7);
    edtFactura_ = edit(QStringLiteral("edtQVVFfactura3"), true, 9);
    head->addWidget(label(QStringLiteral("Cliente")), 4, 2);
    head->addWidget(edtNumcli_, 4, 3);
    head->addWidget(label(QStringLiteral("Documento")), 5, 2);
    head->addWidget(edtFactura_, 5, 3);

    chkSust_ = new QCheckBox(QStringLiteral("Sustitución de Documento"), this);
    chkSust_->setObjectName(QStringLiteral("chkQVVTiposustitucion"));
    chkSust_->setTristate(false);
    controls_.insert(chkSust_->objectName(), chkSust_);
    head->addWidget(chkSust_, 5, 0, 1, 2);

    auto* rect2 = new QGroupBox(QStringLiteral("Documento a Cancelar"), this);
    rect2->setObjectName(QStringLiteral("Rect2"));
    auto* r2 = new QGridLayout(rect2);
    edtNoserie_ = edit(QStringLiteral("edtQVVNoserie"), false, 7);
    edtNofolio_ = edit(QStringLiteral("edtQVVNofolio"), false, 8);
    edtFoliofiscal_ = edit(QStringLiteral("edtQVVFoliofiscalfact"), false, 36);
    lblFoliofiscal_ = new QLabel(QStringLiteral("Folio Fiscal"), rect2);
    r2->addWidget(new QLabel(QStringLiteral("Serie"), rect2), 0, 0);
    r2->addWidget(edtNoserie_, 0, 1);
    r2->addWidget(new QLabel(QStringLiteral("Folio"), rect2), 0, 2);
    r2->addWidget(edtNofolio_, 0, 3);
    r2->addWidget(lblFoliofiscal_, 1, 0);
    r2->addWidget(edtFoliofiscal_, 1, 1, 1, 3);
    head->addWidget(rect2, 6, 0, 1, 5);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("ctrS8gs"));
    model_ = new PanelGridModel(Columns(), store_, grid_);
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionsClickable(true);
    model_->setUpView(grid_);
    grid_->installEventFilter(this);
    // Further pages as the grid scrolls.
    model_->setPager([this] { return draftsOnRow_; },
                     [this] { qv::screens::Trapped([&] { loadDrafts(store_.rowCount() + PageSize); }); });
    main->addWidget(grid_, 1);

    auto* buttons = new QHBoxLayout;
    main->addLayout(buttons);
    using qv::screens::AddButton;
    AddButton(this, buttons, buttons_, QStringLiteral("Btn_cance1"), QStringLiteral("Aceptar"),
              [this] { runButton(&WABCFACTURAS::SelectDocument); });
    AddButton(this, buttons, buttons_, QStringLiteral("qvBtn30"), QStringLiteral("Agregar"),
              [this] { runButton(&WABCFACTURAS::AddDocument); });
    AddButton(this, buttons, buttons_, QStringLiteral("qvBtn28"), QStringLiteral("Modificar"),
              [this] { runButton(&WABCFACTURAS::ModifyDocument); });
    AddButton(this, buttons, buttons_, QStringLiteral("qvBtn27"), QStringLiteral("Eliminar"),
              [this] { runButton(&WABCFACTURAS::DeleteDocument); });
    AddButton(this, buttons, buttons_, QStringLiteral("qvBtn58"), QStringLiteral("Vista Previa"),
              [this] { runButton(&WABCFACTURAS::PreviewDocument); });
    AddButton(this, buttons, buttons_, QStringLiteral("qvBtn32"), QStringLiteral("Emitir y Timbrar"),
              [this] { runButton(&WABCFACTURAS::IssueDocument); });
    AddButton(this, buttons, buttons_, QStringLiteral("qvBtn57"), QStringLiteral("Facturas por Penalización"),
              [this] { runButton(&WABCFACTURAS::PenaltyInvoices); });
    AddButton(this, buttons, buttons_, QStringLiteral("Btn_refres"), QStringLiteral("Limpiar"),
              [this] { runButton(&WABCFACTURAS::ClearFilters); });
    AddButton(this, buttons, buttons_, QStringLiteral("Btn_cancel"), QStringLiteral("Salir"), [this] {
        if (!busy_)
            Unload();
    });

    // Field events.
    for (QLineEdit* e : {edtAyo_, edtNumcli_})
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            if (showing_)
                return;
            commitField(e);
            RefreshGrid();
        });
    for (QLineEdit* e : {edtFactura_, edtNoserie_, edtFoliofiscal_})
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            if (!showing_)
                commitField(e);
        });
    connect(edtNofolio_, &QLineEdit::textEdited, this, [this] {
        if (!showing_)
            commitField(edtNofolio_);
    });
    connect(edtNofolio_, &QLineEdit::editingFinished, this, [this] {
        if (showing_ || busy_ || !isOpen())
            return;
        commitField(edtNofolio_);
        FindRelatedDocument();
    });
    connect(cmbFiltro_, qOverload<int>(&QComboBox::activated), this, [this] {
        if (showing_)
            return;
        commitField(cmbFiltro_);
        RefreshGrid();
        showFields();
    });
    connect(grpTipocli_, &QButtonGroup::idClicked, this, [this](int id) {
        if (showing_)
            return;
        QVVTipocli = id >= 0 && id < 3 ? TipocliValues[id] : 0;
        showFields();
    });
    connect(grpTipoper_, &QButtonGroup::idClicked, this, [this](int id) {
        if (showing_)
            return;
        QVVTipoper = id >= 0 && id < 2 ? TipoperValues[id] : 0;
        showFields();
    });
    connect(grpTipdoc_, &QButtonGroup::idClicked, this, [this](int id) {
        if (showing_)
            return;
        QVVTipdoc = id >= 0 && id < 3 ? TipdocValues[id] : 0;
        documentTypeChosen();
    });
    connect(chkSust_, &QCheckBox::clicked, this, [this](bool checked) {
        if (showing_)
            return;
        const short v = checked ? 1 : 0;
        if (v == QVVTiposustitucion)
            return;
        QVVTiposustitucion = v;
        substitutionClicked();
    });
    connect(grid_, &QTableView::doubleClicked, this, [this] { runButton(&WABCFACTURAS::SelectDocument); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        sorter_.Reorder(store_, column);
        model_->rebind();
    });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (showing_ || isInitialising())
            return;
        showFields();
    });
}

// ------------------------------------------------------------------ lifecycle

void WABCFACTURAS::qv_Init_all()
{
    QVVTipocli = QVVTipdoc = QVVTipofiltro = QVVTipoper = QVVAyofact1 = QVVTiposustitucion = 0;
    QVVFnumcli = QVVFfactura3 = 0;
    QVVNoserie.clear();
    QVVNofolio.clear();
    QVVFoliofiscalfact.clear();
    QVVSucnombre.clear();
    QVVUninombre.clear();
    selNumber.clear();
    selNumberValue = 0;
    selSeries.clear();
    selClient2 = 0;
    selected = 0;
    selTipoRelacion.clear();
    selTipoCoreNE = previouslySubstituted = movement151 = relatedNotFound = 0;
    approvalNumber_ = 0;
    issuerCode_ = 0;
    busy_ = reloadRequested_ = refreshing_ = markedToEnd_ = false;
    drafts_ = nullptr;
    draftsOnRow_ = false;
    cfd_ = revenue::issue::NewCfdRecord();
}

void WABCFACTURAS::QVPrepare()
{
    store_.define(StoreFields());
    sorter_.SubControl(int(model_->columns().size()));
    sorter_.SubTName(store_.name());
    model_->rebind();
    showing_ = true;
    cmbFiltro_->clear();
    cmbFiltro_->addItem(QStringLiteral("Facturas"), 1);
    cmbFiltro_->addItem(QStringLiteral("Notas de Crédito"), 3);
    cmbFiltro_->addItem(QStringLiteral("Notas de Cargo"), 4);
    cmbFiltro_->setCurrentIndex(-1);
    showing_ = false;
}

void WABCFACTURAS::QVStart()
{
    for (QWidget* w : controls_)
        w->setEnabled(true);
    edtEmp_->setEnabled(false);
    edtSuc_->setEnabled(false);
    // Start: names of the branch and unit, no substitution, no year.
    QVVTiposustitucion = 0;
    edtFoliofiscal_->setEnabled(false);
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W02255"), Object,
                                    QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? "
                                                   "ORDER BY SucCve"));
        b.SetShort(1, frAV8emp);
        if (b.FetchFirst() == 0)
            QVVSucnombre = qv::RTrim(b.GetText(2));
        b.SetClosable();
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W02256"), Object,
                                    QStringLiteral("SELECT UopCve, SucCve, UopRazon FROM ZEP.BCUOPERATIVAS "
                                                   "WHERE SucCve = ? AND UopCve = ? ORDER BY SucCve, UopCve"));
        u.SetShort(1, frAV8emp);
        u.SetShort(2, frAV9suc);
        if (u.FetchFirst() == 0)
            QVVUninombre = qv::RTrim(u.GetText(3));
        u.SetClosable();
    });
    edtSucnombre_->setEnabled(false);
    edtUninombre_->setEnabled(false);
    selected = 0;
    QVVAyofact1 = 0;
    approvalYear_ = 2009;
    reloadRequested_ = true;
    RefreshGrid();
}

void WABCFACTURAS::QVRelease()
{
    if (drafts_ && qvcsgral_MOD::Connected)
        drafts_->SetClosable();
    drafts_ = nullptr;
    draftsOnRow_ = false;
    store_.clear();
    model_->rebind();
}

bool WABCFACTURAS::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        if (!busy_) {
            busy_ = true;
            reloadRequested_ = true;
            RefreshGrid();
            busy_ = false;
        }
        return true;
    }
    return QVScreen::QVKeyDown(e);
}

bool WABCFACTURAS::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !busy_) {
            runButton(&WABCFACTURAS::SelectDocument);
            return true;
        }
        // Moving to the last row reads every remaining draft first.
        if (k->key() == Qt::Key_End && (k->modifiers() & Qt::ControlModifier))
            LoadAll();
    }
    if (watched == grid_ && event->type() == QEvent::FocusIn)
        RefreshGrid();
    return QVScreen::eventFilter(watched, event);
}

void WABCFACTURAS::QVMoveMnu(int n)
{
    if (busy_)
        return;
    if (n == 4) {
        reloadRequested_ = true;
        RefreshGrid();
    } else if (n == 7) {
        runButton(&WABCFACTURAS::SelectDocument);
    }
}

void WABCFACTURAS::runButton(void (WABCFACTURAS::*routine)())
{
    if (busy_ || !isOpen())
        return;
    HandlerScope scope(this);
    busy_ = true;
    struct Clear {
        bool& b;
        ~Clear() { b = false; }
    } clear{busy_};
    qv::screens::Trapped([&] { (this->*routine)(); });
}

// ------------------------------------------------------------------ fields

void WABCFACTURAS::commitField(QWidget* w)
{
    if (w == edtAyo_) {
        const short v = QV_AXFUN::TextToShort(edtAyo_->text(), 4);
        if (v != QVVAyofact1)
            reloadRequested_ = true;
        QVVAyofact1 = v;
    } else if (w == edtNumcli_) {
        const int v = QV_AXFUN::TextToLong(edtNumcli_->text(), 6);
        if (v != QVVFnumcli)
            reloadRequested_ = true;
        QVVFnumcli = v;
    } else if (w == edtFactura_) {
        QVVFfactura3 = QV_AXFUN::TextToLong(edtFactura_->text(), 8);
    } else if (w == cmbFiltro_) {
        const short v = cmbFiltro_->currentIndex() < 0 ? 0 : short(cmbFiltro_->currentData().toInt());
        if (v != QVVTipofiltro)
            reloadRequested_ = true;
        QVVTipofiltro = v;
    } else if (w == edtNoserie_) {
        QVVNoserie = edtNoserie_->text().toUpper();
    } else if (w == edtNofolio_) {
        QVVNofolio = edtNofolio_->text();
    } else if (w == edtFoliofiscal_) {
        QVVFoliofiscalfact = qv::RTrim(edtFoliofiscal_->text());
    }
}

void WABCFACTURAS::commitAll()
{
    for (QWidget* w : {static_cast<QWidget*>(edtAyo_), static_cast<QWidget*>(edtNumcli_),
                       static_cast<QWidget*>(edtFactura_), static_cast<QWidget*>(cmbFiltro_),
                       static_cast<QWidget*>(edtNoserie_), static_cast<QWidget*>(edtNofolio_)})
        if (w->hasFocus())
            commitField(w);
}

void WABCFACTURAS::showFields()
{
    showing_ = true;
    edtEmp_->setText(qv_stdfu_mod::FormatNumber(int(frAV8emp), QStringLiteral("#0;-0")));
    edtSuc_->setText(qv_stdfu_mod::FormatNumber(int(frAV9suc), QStringLiteral("0")));
    edtSucnombre_->setText(qv::RTrim(QVVSucnombre));
    edtUninombre_->setText(qv::RTrim(QVVUninombre));
    auto setNumber = [](QLineEdit* e, long long v, const QString& pic) {
        const QString t = qv_stdfu_mod::FormatNumber(v, pic);
        if (e->text() != t)
            e->setText(t);
    };
    if (!edtNumcli_->hasFocus() || QV_AXFUN::TextToLong(edtNumcli_->text(), 6) != QVVFnumcli)
        setNumber(edtNumcli_, QVVFnumcli, QStringLiteral("#####0;-####0"));
    setNumber(edtFactura_, QVVFfactura3, QStringLiteral("#######0;-######0"));
    if (!edtAyo_->hasFocus() || QV_AXFUN::TextToShort(edtAyo_->text(), 4) != QVVAyofact1)
        setNumber(edtAyo_, QVVAyofact1, QStringLiteral("####;-###"));
    edtNoserie_->setText(qv::RTrim(QVVNoserie));
    edtNofolio_->setText(qv::RTrim(QVVNofolio));
    edtFoliofiscal_->setText(qv::RTrim(QVVFoliofiscalfact));
    auto setGroup = [](QButtonGroup* g, const short* values, int count, short v) {
        for (int i = 0; i < count; ++i)
            g->button(i)->setChecked(values[i] == v);
    };
    setGroup(grpTipocli_, TipocliValues, 3, QVVTipocli);
    setGroup(grpTipdoc_, TipdocValues, 3, QVVTipdoc);
    setGroup(grpTipoper_, TipoperValues, 2, QVVTipoper);
    int idx = -1;
    for (int i = 0; i < cmbFiltro_->count(); ++i)
        if (cmbFiltro_->itemData(i).toInt() == QVVTipofiltro)
            idx = i;
    cmbFiltro_->setCurrentIndex(idx);
    chkSust_->setChecked(QVVTiposustitucion == 1);
    showing_ = false;
}

// ------------------------------------------------------------------ grid

int WABCFACTURAS::CurrentRow() const { return grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1; }

void WABCFACTURAS::SetCurrentRow(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    grid_->setCurrentIndex(model_->index(row, 2));
    showFields();
}

void WABCFACTURAS::RefreshGrid()
{
    if (refreshing_)
        return;
    refreshing_ = true;
    struct Done {
        bool& r;
        ~Done() { r = false; }
    } done{refreshing_};
    if (!reloadRequested_)
        return;
    reloadRequested_ = false;
    if (closeRequested())
        return;
    qv::screens::Trapped([&] { load(); });
    showFields();
}

void WABCFACTURAS::load()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    const qint32 keepLine = [&] {
        const int r = CurrentRow();
        return r >= 0 ? store_.line(model_->bookmarkAt(r)) : -1;
    }();
    store_.clear();
    if (drafts_ && qvcsgral_MOD::Connected)
        drafts_->SetClosable();
    drafts_ = nullptr;
    draftsOnRow_ = false;
    // However the load ends, the grid shows what the store then holds.
    struct Rebind {
        PanelGridModel* model;
        bool done = false;
        ~Rebind()
        {
            if (!done)
                model->rebind();
        }
    } rebind{model_};
    // The fiscal year as a range of dates, so that the date's index serves;
    // a year that no date can have lists nothing.
    if (QVVAyofact1 >= 1 && QVVAyofact1 <= 9999) {
        qvcsgral_MOD::ConnectOnce();
        // The drafts with their lines: one statement for the whole list, read
        // a page at a time; each draft's total comes from the lines read with it.
        drafts_ = &Cursor::Declare(
            qvmdlcon_MOD::ConnDefault, QStringLiteral("W02252"), Object,
            QStringLiteral("SELECT /*+ FIRST_ROWS(14) */ H.alfctmp, H.TipoCoreNE, H.FolioFiscalOrigenTmp, "
                           "H.TipoRelacionTMP, H.numsertmpx, H.numfacttmpx, H.tipctetmp, H.ncliente2tmp, H.tipdoctmp, "
                           "H.factretentmp, H.retbantmp, H.DesctoTmp, H.nomclientetmp, H.nclientetmp, H.fecfacttmp, "
                           "H.numfacttmp, H.numsertmp, H.scfctmp, H.emfctmp, L.consfactmp, L.IvaIepsTmp, L.ivalintmp, "
                           "L.TasaIepsTmp, L.punitmp, L.cantidadtmp "
                           "FROM ZEP.FACTTMP H LEFT JOIN ZEP.FACTTMP1 L ON L.emfctmp = H.emfctmp "
                           "AND L.scfctmp = H.scfctmp AND L.alfctmp = H.alfctmp AND L.numsertmp = H.numsertmp "
                           "AND L.numfacttmp = H.numfacttmp AND L.tipctetmp = H.tipctetmp AND L.tipdoctmp = H.tipdoctmp "
                           "WHERE H.emfctmp = ? AND H.scfctmp = ? AND H.alfctmp = ? AND H.nclientetmp >= ? "
                           "AND H.fecfacttmp >= ? AND H.fecfacttmp <= ? AND H.tipdoctmp = ? "
                           "ORDER BY H.emfctmp, H.scfctmp, H.alfctmp, H.numsertmp, H.numfacttmp, H.tipctetmp, "
                           "H.tipdoctmp, L.consfactmp"));
        Cursor& c = *drafts_;
        c.SetFetchSize(PageSize);
        c.SetShort(1, frAV8emp);
        c.SetShort(2, frAV9suc);
        c.SetShort(3, frAV10alm);
        c.SetLong(4, QVVFnumcli);
        const QString year = QStringLiteral("%1").arg(int(QVVAyofact1), 4, 10, QLatin1Char('0'));
        c.SetDateTime(5, year + QStringLiteral("-01-01 00:00:00"));
        c.SetDateTime(6, year + QStringLiteral("-12-31 23:59:59"));
        c.SetShort(7, QVVTipofiltro);
        draftsOnRow_ = c.FetchFirst() == 0;
        loadDrafts(PageSize);
    }
    qv::screens::Bookmark keep = qv::screens::NoBookmark;
    for (int i = 0; keepLine >= 0 && i < store_.rowCount(); ++i)
        if (store_.line(store_.bookmarkAt(i)) == keepLine)
            keep = store_.bookmarkAt(i);
    rebind.done = true;
    model_->rebind();
    const int keepRow = model_->rowOf(keep);
    if (keepRow >= 0)
        grid_->setCurrentIndex(model_->index(keepRow, 2));
}

void WABCFACTURAS::loadDrafts(int rows)
{
    if (!draftsOnRow_ || !drafts_)
        return;
    Cursor& c = *drafts_;
    while (draftsOnRow_ && store_.rowCount() < rows) {
        QVariantList v;
        for (int i = 0; i < cCount; ++i)
            v << QVariant();
        v[cAlfc] = c.GetShort(1);
        v[cTipoCoreNE] = c.GetShort(2);
        v[cFolioFiscalOrigen] = c.GetText(3);
        v[cTipoRelacion] = c.GetText(4);
        v[cNumserx] = c.GetText(5);
        v[cNumfactx] = c.GetText(6);
        v[cTipcte] = c.GetShort(7);
        v[cCliente2] = c.GetLong(8);
        v[cTipdoc] = c.GetShort(9);
        revenue::documents::StoredTerms terms;
        terms.factreten = c.GetShort(10);
        terms.retban = c.GetShort(11);
        terms.discountPercent = c.GetCurrency(12);
        v[cNombre] = c.GetText(13);
        v[cCliente] = c.GetLong(14);
        v[cFecha] = PanelGridModel::DateValue(c.GetDate(15));
        v[cNumfact] = c.GetText(16);
        v[cNumser] = c.GetText(17);
        v[cScfc] = c.GetShort(18);
        v[cEmfc] = c.GetShort(19);
        // The draft's lines follow it; a draft without lines has one row of nulls.
        std::vector<revenue::documents::LineInput> lines;
        const auto sameDraft = [&] {
            return c.GetShort(19) == v[cEmfc].value<short>() && c.GetShort(18) == v[cScfc].value<short>()
                   && c.GetShort(1) == v[cAlfc].value<short>() && c.GetShort(7) == v[cTipcte].value<short>()
                   && c.GetShort(9) == v[cTipdoc].value<short>() && c.GetText(16) == v[cNumfact].toString()
                   && c.GetText(17) == v[cNumser].toString();
        };
        do {
            revenue::documents::AppendLineInput(c, 20, lines);
            draftsOnRow_ = c.FetchNext() == 0;
        } while (draftsOnRow_ && sameDraft());
        v[cTotal] = PanelGridModel::MoneyValue(
            revenue::documents::StoredLinesTotal(revenue::documents::StoredDocument::Draft, lines, terms));
        store_.addRow(store_.maxLine() + 1, v);
    }
    if (!draftsOnRow_) {
        c.SetClosable();
        drafts_ = nullptr;
    }
}

void WABCFACTURAS::releaseList()
{
    if (drafts_ && qvcsgral_MOD::Connected)
        drafts_->SetClosable();
    drafts_ = nullptr;
    draftsOnRow_ = false;
    reloadRequested_ = true;
}

void WABCFACTURAS::LoadAll()
{
    qv::screens::Trapped([&] { loadDrafts(100000); });
    model_->fetchMore({});
}

// ------------------------------------------------------------------ routines

void WABCFACTURAS::clearSelection(bool keepPersonType, bool keepYear, bool keepFilter)
{
    selNumber = QStringLiteral(" ");
    QVVFfactura3 = 0;
    selNumberValue = 0;
    QVVTipocli = 0;
    QVVTipdoc = 0;
    if (!keepPersonType)
        QVVTipoper = 0;
    QVVFnumcli = 0;
    if (!keepYear)
        QVVAyofact1 = 0;
    if (!keepFilter)
        QVVTipofiltro = 0;
    selSeries.clear();
    selected = 0;
    QVVNoserie = QStringLiteral(" ");
    QVVNofolio = QStringLiteral(" ");
    QVVFoliofiscalfact.clear();
    QVVTiposustitucion = 0;
    selTipoRelacion.clear();
    selTipoCoreNE = 0;
    chkSust_->setEnabled(true);
    edtNoserie_->setEnabled(true);
    edtNofolio_->setEnabled(true);
    edtFoliofiscal_->setEnabled(true);
}

void WABCFACTURAS::SelectDocument()
{
    commitAll();
    RefreshGrid();
    const int r = CurrentRow();
    if (r < 0)
        return;
    const qv::screens::Bookmark bm = model_->bookmarkAt(r);
    selNumber = store_.value(bm, cNumfact).toString();
    selNumberValue = selNumber.trimmed().toInt();
    QVVFfactura3 = selNumberValue;
    QVVTipocli = store_.value(bm, cTipcte).value<short>();
    QVVTipdoc = store_.value(bm, cTipdoc).value<short>();
    QVVFnumcli = store_.value(bm, cCliente).toInt();
    selClient2 = store_.value(bm, cCliente2).toInt();
    selSeries = store_.value(bm, cNumser).toString();
    selected = 1;
    QVVNoserie = store_.value(bm, cNumserx).toString();
    QVVNofolio = store_.value(bm, cNumfactx).toString();
    QVVFoliofiscalfact = store_.value(bm, cFolioFiscalOrigen).toString();
    selTipoRelacion = store_.value(bm, cTipoRelacion).toString();
    selTipoCoreNE = store_.value(bm, cTipoCoreNE).value<short>();
    if (qv::RTrim(selTipoRelacion) == QStringLiteral("04")) {
        QVVTiposustitucion = 1;
        chkSust_->setEnabled(false);
        edtNoserie_->setEnabled(false);
        edtNofolio_->setEnabled(false);
    } else {
        QVVTiposustitucion = 0;
        chkSust_->setEnabled(false);
    }
    showFields();
}

void WABCFACTURAS::ClearFilters()
{
    commitAll();
    clearSelection(false, false, false);
    selNumber = QStringLiteral(" ");
    QVVFoliofiscalfact.clear();
    reloadRequested_ = true;
    RefreshGrid();
    showFields();
}

void WABCFACTURAS::documentTypeChosen()
{
    if (QVVTipdoc == 1) {
        chkSust_->setEnabled(true);
    } else {
        QVVNoserie = QStringLiteral(" ");
        QVVNofolio = QStringLiteral(" ");
        QVVFoliofiscalfact.clear();
        QVVTiposustitucion = 0;
        selTipoRelacion.clear();
        chkSust_->setEnabled(false);
    }
    showFields();
}

void WABCFACTURAS::substitutionClicked()
{
    if (QVVTiposustitucion == 1) {
        edtNoserie_->setVisible(true);
        edtNofolio_->setVisible(true);
        lblFoliofiscal_->setVisible(true);
        edtFoliofiscal_->setEnabled(false);
        selTipoRelacion = QStringLiteral("04");
        FindSubstitutedDocument();
        if (markedToEnd_)
            return;
    }
    if (reloadRequested_)
        RefreshGrid();
    showFields();
}

void WABCFACTURAS::FindSubstitutedDocument()
{
    movement151 = 0;
    previouslySubstituted = 0;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W02257"), Object,
                                QStringLiteral("SELECT alfc, tipcte, numfact, numser, scfc, emfc, tipdoc, FolioFiscal, "
                                               "ncliente, cancelcfd, FacMov151 FROM ZEP.FACT WHERE emfc = ? AND scfc = ? "
                                               "AND tipdoc = ? AND numser = ? AND numfact = ? ORDER BY emfc, scfc"));
    c.SetFetchSize(10);
    c.SetShort(1, frAV8emp);
    c.SetShort(2, frAV9suc);
    c.SetShort(3, QVVTipdoc);
    c.SetText(4, QVVNoserie.trimmed());
    c.SetText(5, QVVNofolio.trimmed());
    bool found = false;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        found = true;
        QVVFoliofiscalfact = c.GetText(8).trimmed();
        QVVFnumcli = c.GetLong(9);
        previouslySubstituted = c.GetShort(10);
        if (c.GetShort(11) == 1)
            movement151 = 1;
    }
    c.SetClosable();
    if (!found) {
        relatedNotFound = 1;
        QVVFoliofiscalfact.clear();
        movement151 = 0;
    } else {
        relatedNotFound = 0;
    }
    showFields();
}

void WABCFACTURAS::FindRelatedDocument()
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W02258"), Object,
                                QStringLiteral("SELECT alfc, tipcte, numfact, numser, scfc, emfc, FolioFiscal, ncliente, "
                                               "tipdoc FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND numser = ? "
                                               "AND numfact = ? ORDER BY emfc, scfc"));
    c.SetFetchSize(10);
    c.SetShort(1, frAV8emp);
    c.SetShort(2, frAV9suc);
    c.SetText(3, QVVNoserie.trimmed());
    c.SetText(4, QVVNofolio.trimmed());
    bool found = false;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        found = true;
        QVVFoliofiscalfact = c.GetText(7).trimmed();
        const short t = c.GetShort(9);
        if (t == 1 || t == 4)
            relatedNotFound = 0;
    }
    c.SetClosable();
    if (!found) {
        QVVFoliofiscalfact.clear();
        relatedNotFound = 1;
    }
    if (reloadRequested_)
        RefreshGrid();
    showFields();
}

bool WABCFACTURAS::openDraft(const QString& mode, short& tipdoc, QString& numberText, int& numberValue,
                             QString& series)
{
#if ZEP_ISSUE_WITH_DRAFTS
    TFACTTMP screen;
    short tipcte = QVVTipocli;
    int client = QVVFnumcli;
    short emfc = frAV8emp, scfc = frAV9suc, alfc = frAV10alm, person = QVVTipoper;
    QString m = mode, serx = QVVNoserie, folx = QVVNofolio, uuid = QVVFoliofiscalfact;
    QString branchName = QVVSucnombre, unitName = QVVUninombre, relation = selTipoRelacion, user = frAV67Usuari;
    screen.QVObjDsp(tipdoc, tipcte, client, numberText, emfc, scfc, alfc, m, numberValue, series, person, serx, folx,
                    uuid, branchName, unitName, relation, user);
    return true;
#else
    Q_UNUSED(mode);
    Q_UNUSED(tipdoc);
    Q_UNUSED(numberText);
    Q_UNUSED(numberValue);
    Q_UNUSED(series);
    qv::ShowMessage(QStringLiteral("La captura de documentos no está disponible en esta versión."), qv::MsgButtons::Ok,
                    qv::MsgIcon::Information);
    return false;
#endif
}

void WABCFACTURAS::prepareRelatedDraft(short tipdoc, QString& numberText, int& numberValue, QString& series,
                                       short& notFound)
{
    short t = tipdoc;
    PFOLFAC2_MOD::Execute(frAV8emp, frAV9suc, frAV10alm, t, numberText, numberValue);
#if ZEP_ISSUE_WITH_DRAFTSUPPORT
    PNUMSERIE_MOD::Execute(frAV8emp, frAV9suc, tipdoc, series);
#endif
    PBUSCAFOLIONC_MOD::Execute(frAV8emp, frAV9suc, series, numberText, QVVNoserie, QVVNofolio, tipdoc, QVVTipocli,
                               notFound);
}

void WABCFACTURAS::AddDocument()
{
    commitAll();
    if (QVVTipocli == 0 || QVVTipdoc == 0) {
        qv::ShowMessage(QStringLiteral("Necesita el Tipo de Cliente y/o el Tipo de Documento!"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        return;
    }
    if (QVVTipoper == 0) {
        qv::ShowMessage(QStringLiteral("Debe seleccionar el Tipo de Persona"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        return;
    }
    const bool hasRelated = !QVVNoserie.trimmed().isEmpty() && !QVVNofolio.trimmed().isEmpty();
    short tipdoc = QVVTipdoc;
    QString numberText, series;
    int numberValue = 0;
    short notFound = 0;
    bool opened = false;
    auto info = [](const QString& t) { qv::ShowMessage(t, qv::MsgButtons::Ok, qv::MsgIcon::Information); };
    if (tipdoc == 1 && QVVTiposustitucion != 1) {
        PFOLFAC2_MOD::Execute(frAV8emp, frAV9suc, frAV10alm, tipdoc, numberText, numberValue);
        opened = openDraft(QStringLiteral("INS"), tipdoc, numberText, numberValue, series);
    } else if (tipdoc == 1) {
        if (!hasRelated) {
            info(QStringLiteral("Proporcione la Serie y el Folio para continuar Factura"));
            return;
        }
        FindSubstitutedDocument();
        if (relatedNotFound) {
            info(QStringLiteral("La Serie o el Folio NO son correctas ... Factura"));
            return;
        }
        if (QVVFoliofiscalfact.trimmed().size() != 36) {
            info(QStringLiteral("El Folio Fiscal No es CORRECTO ... Factura  "));
            return;
        }
        if (previouslySubstituted != 0) {
            info(QStringLiteral("El Documento Fue Previamente Sustituido"));
            clearSelection(false, false, true);
            showFields();
            return;
        }
        prepareRelatedDraft(tipdoc, numberText, numberValue, series, notFound);
        if (notFound == 2) return;   // the copy could not be written: told already
        opened = openDraft(QStringLiteral("UPD"), tipdoc, numberText, numberValue, series);
    } else if (tipdoc == 3) {
        if (!hasRelated) {
            info(QStringLiteral("Proporcione la Serie y el Folio para continuar N. Credito"));
            return;
        }
        relatedNotFound = 0;
        prepareRelatedDraft(tipdoc, numberText, numberValue, series, notFound);
        if (notFound == 2) return;   // the copy could not be written: told already
        const QString mode = (notFound == 1 && movement151 != 1) ? QStringLiteral("INS") : QStringLiteral("UPD");
        opened = openDraft(mode, tipdoc, numberText, numberValue, series);
    } else if (tipdoc == 4) {
        if (!hasRelated) {
            info(QStringLiteral("Proporcione la Serie y el Folio para continuar N Cargo"));
            return;
        }
        FindSubstitutedDocument();
        if (relatedNotFound || movement151 != 1) {
            PFOLFAC2_MOD::Execute(frAV8emp, frAV9suc, frAV10alm, tipdoc, numberText, numberValue);
            opened = openDraft(QStringLiteral("INS"), tipdoc, numberText, numberValue, series);
        } else {
            prepareRelatedDraft(tipdoc, numberText, numberValue, series, notFound);
            if (notFound == 2) return;   // the copy could not be written: told already
            opened = openDraft(QStringLiteral("UPD"), tipdoc, numberText, numberValue, series);
        }
    } else {
        return;
    }
    Q_UNUSED(opened);
    clearSelection(false, false, true);
    showFields();
}

bool WABCFACTURAS::openSelectedDraft(const QString& mode)
{
    commitAll();
    if (QVVTipocli == 0 || QVVTipdoc == 0 || selected != 1) {
        qv::ShowMessage(QStringLiteral("Necesita el Tipo de Cliente y/o el Tipo de Documento!"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        return false;
    }
    short tipdoc = QVVTipdoc;
    QString number = selNumber, series = selSeries;
    int value = selNumberValue;
    openDraft(mode, tipdoc, number, value, series);
    return true;
}

void WABCFACTURAS::ModifyDocument()
{
    if (!openSelectedDraft(QStringLiteral("UPD")))
        return;
    clearSelection(true, true, true);
    showFields();
}

void WABCFACTURAS::DeleteDocument()
{
    if (!openSelectedDraft(QStringLiteral("DLT")))
        return;
    clearSelection(true, false, true);
    reloadRequested_ = true;
    RefreshGrid();
}

void WABCFACTURAS::PreviewDocument()
{
    commitAll();
#if ZEP_ISSUE_WITH_DRAFTSUPPORT
    RREPFACPREV1_MOD::Execute(frAV8emp, frAV9suc, 0, selSeries, selNumber, QVVTipocli, QVVTipdoc);
#else
    qv::ShowMessage(QStringLiteral("La vista previa no está disponible en esta versión."), qv::MsgButtons::Ok,
                    qv::MsgIcon::Information);
#endif
    clearSelection(true, true, true);
    showFields();
}

void WABCFACTURAS::IssueDocument()
{
    commitAll();
    struct After {
        WABCFACTURAS* p;
        ~After()
        {
            if (p->markedToEnd_)
                return;
            p->clearSelection(true, true, true);
            p->RefreshGrid();
            p->showFields();
        }
    } after{this};
    if (selSeries.trimmed().isEmpty() || QVVTipdoc == 0) {
        qv::ShowMessage(QStringLiteral("Necesita Seleccionar el Registro a Imprimir!"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
        return;
    }
    if (qv::ShowMessage(QStringLiteral("Datos Correctos?"), qv::MsgButtons::YesNo, qv::MsgIcon::Question) !=
        qv::MsgAnswer::Yes)
        return;
    qv::ShowMessage(QStringLiteral("A continuación se generará el Comprobante Fiscal Digital en formato XML y se "
                                   "permitirá la impresión del mismo"),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
    // The total of the selected draft (its own key, not the grid's current row).
    qv::Currency total;
    PBUSCADETALLE_MOD::Execute(frAV8emp, frAV9suc, selSeries, QVVTipdoc, selNumber, total);
    if (total <= qv::Currency()) {
        qv::ShowMessage(QStringLiteral("Ese Documento no se puede imprimir porque tiene un valor de 0 o negativo"),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        markedToEnd_ = true;
        RequestClose();
        return;
    }
    revenue::issue::IssueRequest r;
    r.branch = frAV8emp;
    r.unit = frAV9suc;
    r.series = selSeries;
    r.tipdoc = QVVTipdoc;
    r.draftNumber = selNumber;
    r.warehouse = frAV10alm;   // the panel lists the drafts of its warehouse
    r.tipcte = QVVTipocli;
    r.tipoCoreNE = selTipoCoreNE;
    r.environment = frAV58Servid;
    r.origin = 0;
    if (!cfd_)
        cfd_ = revenue::issue::NewCfdRecord();
    // The list is read again after the issue: its statement is let go first,
    // so that the issue's commit does not have to read the rest of it.
    releaseList();
    if (cfd_)
        revenue::issue::IssueDraft(*cfd_, r, approvalNumber_, approvalYear_, issuerCode_);
    reloadRequested_ = true;
}

void WABCFACTURAS::PenaltyInvoices()
{
    commitAll();
    // The penalty panel belongs to another part of the program: opened by
    // its name, with copies of the work area.
    qv::TargetArgs args{.branch = frAV8emp, .unit = frAV9suc, .environment = frAV58Servid};
    if (!qv::OpenScreenTarget(QStringLiteral("WFACTPENALIZA"), args))
        qv::ShowMessage(QStringLiteral("Facturas por Penalización no está disponible en esta versión."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    showFields();
}

// ------------------------------------------------------------------ events

namespace {
QMap<QString, WABCFACTURAS::EventScreen>& eventScreens()
{
    static QMap<QString, WABCFACTURAS::EventScreen> screens;
    return screens;
}
} // namespace

void WABCFACTURAS::SetEventScreen(const QString& event, EventScreen open) { eventScreens().insert(event, std::move(open)); }

void WABCFACTURAS::U28V692() { runEvent(QStringLiteral("U28V692")); }
void WABCFACTURAS::U29V692() { runEvent(QStringLiteral("U29V692")); }
void WABCFACTURAS::U30V692() { runEvent(QStringLiteral("U30V692")); }
void WABCFACTURAS::U31V692() { runEvent(QStringLiteral("U31V692")); }
void WABCFACTURAS::U32V692() { runEvent(QStringLiteral("U32V692")); }

void WABCFACTURAS::runEvent(const QString& event)
{
    const EventScreen open = eventScreens().value(event);
    if (!open || busy_ || !isOpen())
        return;
    {
        HandlerScope scope(this);
        busy_ = true;
        struct Clear {
            bool& b;
            ~Clear() { b = false; }
        } clear{busy_};
        qv::screens::Trapped([&] { open(frAV8emp, frAV9suc); });
    }
    if (!isOpen())
        return;
    RequestReload();
    qv::screens::Trapped([&] { RefreshGrid(); });
}

} // namespace revenue

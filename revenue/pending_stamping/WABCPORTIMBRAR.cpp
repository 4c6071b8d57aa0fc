#include "revenue/pending_stamping/WABCPORTIMBRAR.h"

#include "common/cfd/CFD.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/cfdi/PMARCACARGA1UID_MOD.h"
#include "revenue/pending_stamping/PBUSCADETALLEFACT_MOD.h"
#include "revenue/pending_stamping/PCANCELAFOLIOFACT_MOD.h"
#include "revenue/pending_stamping/TPORTIMBRAR.h"
#include "revenue/penalty/PCOMPLEMENTASSFSAT_MOD.h"
#include "revenue/documents/LineInputRow.h"
#include "revenue/documents/StoredDocumentTotal.h"
#include "revenue/queries/IssuedDocumentTotal.h"

#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <limits>
#include <vector>
#include <QVBoxLayout>

namespace revenue {

using qv::data::Cursor;
using qv::screens::DeclaredForm;
using qv::screens::FormFieldKind;
using qv::screens::PanelCellKind;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

const char* const kObject = "WABCPORTIMBRAR";

// The header's fields.
const QString kBranch = QStringLiteral("edtQVVEmp");
const QString kBranchName = QStringLiteral("edtQVVSucnombre");
const QString kUnit = QStringLiteral("edtQVVSuc");
const QString kUnitName = QStringLiteral("edtQVVUninombre");
const QString kDocument = QStringLiteral("edtQVVFfactura3");
const QString kClient = QStringLiteral("edtQVVFnumcli");
const QString kDocType = QStringLiteral("radQVVTipdoc");
const QString kClientType = QStringLiteral("radQVVTipocli");
const QString kPersonType = QStringLiteral("radQVVTipoper");
const QString kFilter = QStringLiteral("cmbQVVTipofiltro");
const QString kYear = QStringLiteral("edtQVVAyofact1");

enum Col {
    cEmfc, cScfc, cNumser, cNumfact, cFecfact, cNcliente, cNomcliente, cTotfac, cOrigen, cTipoRelacion, cTipoCoreNe,
    cTipcte, cTipdoc, cNcliente2, cFacFolCore, cFacMov151
};

QList<PanelColumn> Columns()
{
    using K = PanelCellKind;
    return {
        {.field = QStringLiteral("emfc"), .caption = QStringLiteral("Suc."), .kind = K::Number, .length = 2,
         .picture = QStringLiteral("#0;-0"), .visible = false, .sixteenBit = true},
        {.field = QStringLiteral("scfc"), .caption = QStringLiteral("Uni. Ope."), .kind = K::Number, .length = 2,
         .picture = QStringLiteral("0"), .visible = false, .sixteenBit = true},
        {.field = QStringLiteral("numser"), .caption = QStringLiteral("Número Serie"), .kind = K::Text, .length = 7,
         .picture = QStringLiteral(">")},
        {.field = QStringLiteral("numfact"), .caption = QStringLiteral("Número Factura"), .kind = K::Text, .length = 8},
        {.field = QStringLiteral("fecfact"), .caption = QStringLiteral("Fecha / Documento"), .kind = K::Date,
         .length = 10, .picture = QStringLiteral("dd/mm/yyyy")},
        {.field = QStringLiteral("ncliente"), .caption = QStringLiteral("No. Cliente"), .kind = K::Number, .length = 6,
         .picture = QStringLiteral("#####0;-####0")},
        {.field = QStringLiteral("nomcliente"), .caption = QStringLiteral("Nombre de Cliente"), .kind = K::Text,
         .length = 150, .picture = QStringLiteral(">")},
        {.field = QStringLiteral("totfac"), .caption = QStringLiteral("Total de la Factura"), .kind = K::Money,
         .length = 20, .picture = QStringLiteral("$ ###,###,###,##0.00;- ###,###,###,##0.00")},
        {.field = QStringLiteral("FacFolioFiscalOrigen"), .caption = QStringLiteral("Folio Fiscal Origen"),
         .kind = K::Text, .length = 36, .visible = false},
        {.field = QStringLiteral("TipoRelacion"), .caption = QStringLiteral("Tipo de Relacion"), .kind = K::Text,
         .length = 2, .visible = false},
        {.field = QStringLiteral("FacTipoCoreNe"), .caption = QStringLiteral("Define Contra Recibo o Nota de Entrada"),
         .kind = K::Number, .length = 2, .picture = QStringLiteral("#0;-0"), .visible = false, .sixteenBit = true},
        {.field = QStringLiteral("tipcte"), .caption = QStringLiteral("Tipo de Cliente"), .kind = K::Number,
         .length = 1, .picture = QStringLiteral("0"), .visible = false, .sixteenBit = true},
        {.field = QStringLiteral("tipdoc"), .caption = QStringLiteral("Tipo de Documento"), .kind = K::Number,
         .length = 1, .picture = QStringLiteral("0"), .visible = false, .sixteenBit = true},
        {.field = QStringLiteral("ncliente2"), .caption = QStringLiteral("Número de Cliente 2"), .kind = K::Number,
         .length = 6, .picture = QStringLiteral("#####0;-####0"), .visible = false},
        {.field = QStringLiteral("FacFolCore"), .caption = QStringLiteral("Numero de Contra Recibo"),
         .kind = K::Number, .length = 6, .picture = QStringLiteral("#####0;-####0"), .visible = false},
        {.field = QStringLiteral("FacMov151"), .caption = QStringLiteral("Marca Movimiento 151"), .kind = K::Number,
         .length = 1, .picture = QStringLiteral("0"), .visible = false, .sixteenBit = true},
    };
}

// The documents of a warehouse, year and type that hold no fiscal folio and
// are in force, each with its lines when its total is not stored. A folio
// that does not even have the shape of a UUID (blank, cut short, anything
// else) counts as none; the rest is checked per row. The year is a range of
// dates and the shape test the expression of the index FACT_PORTIMBRAR, so
// that the index leads to the year's pending documents (FACT_PORTIMBRAR_ORDEN
// gives them in the list's order).
const char* const ListSql =
    "SELECT /*+ FIRST_ROWS(12) */ F.FolioFiscal, F.alfc, F.FacMov151, F.FacFolCore, F.ncliente2, F.tipdoc, F.tipcte, "
    "F.FacTipoCoreNe, F.TipoRelacion, F.FacFolioFiscalOrigen, F.factreten, F.retban, F.DesctoFact, F.nomcliente, "
    "F.ncliente, F.fecfact, F.numfact, F.numser, F.scfc, F.emfc, F.TotalDocto, D.consfac, D.IvaIeps, D.ivalin, "
    "D.TasaIeps, D.puni, D.cantidad FROM ZEP.FACT F LEFT JOIN ZEP.FACT1 D ON F.TotalDocto IS NULL "
    "AND D.emfc = F.emfc AND D.scfc = F.scfc AND D.alfc = F.alfc AND D.numser = F.numser AND D.numfact = F.numfact "
    "AND D.tipcte = F.tipcte AND D.tipdoc = F.tipdoc "
    "WHERE F.emfc = ? AND F.scfc = ? AND F.alfc = ? AND F.tipdoc = ? "
    "AND CASE WHEN LENGTH(F.FolioFiscal) = 36 AND SUBSTR(F.FolioFiscal, 9, 1) = '-' "
    "AND SUBSTR(F.FolioFiscal, 14, 1) = '-' AND SUBSTR(F.FolioFiscal, 19, 1) = '-' "
    "AND SUBSTR(F.FolioFiscal, 24, 1) = '-' THEN 1 ELSE 0 END = 0 "
    "AND F.fecfact >= ? AND F.fecfact < ? AND F.ncliente >= ? AND (F.cancelfac IS NULL OR F.cancelfac = ' ') "
    "ORDER BY F.emfc, F.scfc, F.alfc, F.numser, F.numfact, F.tipcte, F.tipdoc, D.consfac";

} // namespace

QString WABCPORTIMBRAR::ListedAfter()
{
    QString day = QStringLiteral("2017-11-14");
    if (!QV_DISP_MOD::IniFile.isEmpty()) {
        const QString set = QV_DISP_MOD::ReadIniValue(QV_DISP_MOD::IniFile, QStringLiteral("UTERVAL"),
                                                      QStringLiteral("PendingStampingAfter"))
                                .trimmed();
        if (QDate::fromString(set, Qt::ISODate).isValid())
            day = set;
    }
    return day;
}

const qv::screens::FormDecl& WABCPORTIMBRAR::Declaration()
{
    static const qv::screens::FormDecl decl{
        .object = QString::fromLatin1(kObject),
        .caption = QStringLiteral("Documentos Fiscales Pendientes de Timbrar"),
        .helpTopic = QStringLiteral("HLP_WabcPorTimbrar.htm"),
        .left = 45,
        .top = 375,
        .width = 17250,
        .height = 8400,
        .fields = {
            {.name = kBranch, .caption = QStringLiteral("Sucursal :"), .kind = FormFieldKind::Whole, .digits = 3,
             .picture = QStringLiteral("#0;-0"), .enabledWhen = qv::screens::Never},
            {.name = kBranchName, .length = 60, .enabledWhen = qv::screens::Never, .newRow = false},
            {.name = kUnit, .caption = QStringLiteral("Unidad :"), .kind = FormFieldKind::Whole, .digits = 3,
             .picture = QStringLiteral("0"), .enabledWhen = qv::screens::Never, .newRow = false},
            {.name = kUnitName, .length = 50, .enabledWhen = qv::screens::Never, .newRow = false},
            {.name = kDocument, .caption = QStringLiteral("Documento"), .kind = FormFieldKind::Whole, .digits = 8},
            {.name = kClient, .caption = QStringLiteral("Cliente"), .kind = FormFieldKind::Whole, .digits = 6,
             .newRow = false, .asTyped = true},
            {.name = kDocType, .caption = QStringLiteral("Documentos"), .kind = FormFieldKind::Radio,
             .entries = {{.key = 1, .caption = QStringLiteral("Factura")},
                         {.key = 3, .caption = QStringLiteral("Notas de Crédito")},
                         {.key = 4, .caption = QStringLiteral("Notas de Cargo")}}},
            {.name = kClientType, .caption = QStringLiteral("Clientes"), .kind = FormFieldKind::Radio,
             .entries = {{.key = 1, .caption = QStringLiteral("Empleados")},
                         {.key = 2, .caption = QStringLiteral("Clientes Diversos")},
                         {.key = 3, .caption = QStringLiteral("Proveedores")}},
             .newRow = false},
            {.name = kPersonType, .caption = QStringLiteral("Tipo de Persona"), .kind = FormFieldKind::Radio,
             .entries = {{.key = 1, .caption = QStringLiteral("Física")}, {.key = 2, .caption = QStringLiteral("Moral")}},
             .newRow = false},
            {.name = kFilter, .caption = QStringLiteral("Filtrar por :"), .kind = FormFieldKind::List,
             .entries = {{.key = 1, .caption = QStringLiteral("Facturas")},
                         {.key = 4, .caption = QStringLiteral("Notas de Cargo")},
                         {.key = 3, .caption = QStringLiteral("Notas de Crédito")}}},
            {.name = kYear, .caption = QStringLiteral("Ejercicio Fiscal:"), .kind = FormFieldKind::Whole, .digits = 4,
             .newRow = false, .asTyped = true},
        },
        // Beside the list, then under it.
        .buttons = {{.name = QStringLiteral("qvBtn26"), .text = QStringLiteral("Modificar"),
                     .action = QStringLiteral("modify"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn28"), .text = QStringLiteral("Timbrar"),
                     .action = QStringLiteral("stamp"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn39"), .text = QStringLiteral("Cancelar Folio"),
                     .action = QStringLiteral("cancelFolio"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn40"), .text = QStringLiteral("Complemento  DUD - SAT"),
                     .action = QStringLiteral("complement"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_cance1"), .text = QStringLiteral("Aceptar"),
                     .action = QStringLiteral("confirm"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_refres"), .text = QStringLiteral("Refrescar"),
                     .action = QStringLiteral("refresh"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Salir"), .closes = true}},
        .actions = {QStringLiteral("modify"), QStringLiteral("stamp"), QStringLiteral("cancelFolio"),
                    QStringLiteral("complement"), QStringLiteral("confirm"), QStringLiteral("refresh")},
    };
    return decl;
}

WABCPORTIMBRAR::WABCPORTIMBRAR()
    : QVScreen(QString::fromLatin1(kObject)), actions_(this, Declaration()),
      store_(PanelGridModel::StoreFields(Columns()))
{
    setMenuMode(MenuMode::OwnButtons);

    auto* outer = new QVBoxLayout(this);
    form_ = actions_.Build(outer);

    auto* gridRow = new QHBoxLayout;
    model_ = new PanelGridModel(Columns(), store_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("ctrS7gs"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionsClickable(true);
    model_->setUpView(grid_);
    // Further pages as the grid scrolls.
    model_->setPager([this] { return onRow_; },
                     [this] { qv::screens::Trapped([&] { loadPage(store_.rowCount() + PageSize); }); });
    gridRow->addWidget(grid_, 1);
    // The document's actions beside the list, the panel's own under it.
    const auto besideList = [](const qv::screens::FormButtonDecl& b) { return b.name.startsWith(u"qvBtn"); };
    auto* side = new QVBoxLayout;
    actions_.AddButtons(side, besideList);
    side->addStretch(1);
    gridRow->addLayout(side);
    outer->addLayout(gridRow, 1);
    auto* bottom = new QHBoxLayout;
    actions_.AddButtons(bottom, [&](const qv::screens::FormButtonDecl& b) { return !besideList(b); });
    bottom->addStretch(1);
    outer->addLayout(bottom);
    on(QStringLiteral("modify"), &WABCPORTIMBRAR::modify);
    on(QStringLiteral("stamp"), &WABCPORTIMBRAR::stamp);
    on(QStringLiteral("cancelFolio"), &WABCPORTIMBRAR::cancelFolio);
    on(QStringLiteral("complement"), &WABCPORTIMBRAR::complement);
    on(QStringLiteral("confirm"), &WABCPORTIMBRAR::confirm);
    on(QStringLiteral("refresh"), &WABCPORTIMBRAR::refreshButton);

    sorter_.SubControl(int(Columns().size()));
    sorter_.SubTName(store_.name());
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (actions_.Busy())
            return;
        // A heading orders the whole list: the rows not loaded yet come first.
        qv::screens::Trapped([&] { loadPage(std::numeric_limits<int>::max()); });
        sorter_.Reorder(store_, c);
        model_->rebind();
    });
    connect(grid_, &QTableView::doubleClicked, this, [this] { actions_.Run(QStringLiteral("confirm")); });

    // A new type chosen lists again; so does a box left, or the year or the
    // client typed; a radio button chosen is the document's type or the
    // client's or person's.
    form_->changed = [this](const QString& field) {
        if (field == kDocType)
            QVVTipdoc = short(form_->KeyNumber(field));
        else if (field == kClientType)
            QVVTipocli = short(form_->KeyNumber(field));
        else if (field == kPersonType)
            QVVTipoper = short(form_->KeyNumber(field));
        else if (field == kFilter && !actions_.Busy())
            refresh();
        // The list follows the year and the client as they are typed.
        else if ((field == kYear || field == kClient) && !actions_.Busy())
            refresh(false, false);
    };
    form_->left = [this](const QString&) {
        if (actions_.Busy())
            return;
        refresh();
        showFields();
    };
}

WABCPORTIMBRAR::~WABCPORTIMBRAR() = default;

void WABCPORTIMBRAR::qv_Init_all()
{
    QVVAyofact1 = QVVTipofiltro = QVVTipocli = QVVTipdoc = QVVTipoper = 0;
    QVVFnumcli = QVVFfactura3 = 0;
    QVVSucnombre.clear();
    QVVUninombre.clear();
    selection_ = {};
    reloadPending_ = false;
    loads_ = 0;
    store_.clear();
    model_->rebind();
}

void WABCPORTIMBRAR::QVStart()
{
    form_->Start();
    cfd_ = std::make_shared<CFD>();
    approvalNumber_ = 0;
    approvalYear_ = 2009;
    readNames();
    refresh(true);
    showFields();
}

void WABCPORTIMBRAR::QVRelease()
{
    form_->Release();
    releaseList();
    store_.clear();
    model_->rebind();
    cfd_.reset();
}

void WABCPORTIMBRAR::readNames()
{
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& s = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07105"), QString::fromLatin1(kObject),
                                    QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? "
                                                   "ORDER BY SucCve"));
        s.SetShort(1, frAV8emp);
        if (s.FetchFirst() == 0)
            QVVSucnombre = qv::RTrim(s.GetText(2));
        s.SetClosable();
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07106"), QString::fromLatin1(kObject),
                                    QStringLiteral("SELECT UopCve, SucCve, UopRazon FROM ZEP.BCUOPERATIVAS WHERE "
                                                   "SucCve = ? and UopCve = ? ORDER BY SucCve, UopCve"));
        u.SetShort(1, frAV8emp).SetShort(2, frAV9suc);
        if (u.FetchFirst() == 0)
            QVVUninombre = qv::RTrim(u.GetText(3));
        u.SetClosable();
    });
}

// ------------------------------------------------------------------ fields

void WABCPORTIMBRAR::readFields()
{
    const short year = short(form_->WholeOf(kYear));
    const int client = form_->WholeOf(kClient);
    const short type = short(form_->KeyNumber(kFilter));
    if (year != QVVAyofact1 || client != QVVFnumcli || type != QVVTipofiltro)
        reloadPending_ = true;
    QVVAyofact1 = year;
    QVVFnumcli = client;
    QVVTipofiltro = type;
    QVVFfactura3 = form_->WholeOf(kDocument);
}

void WABCPORTIMBRAR::showFields()
{
    form_->SetWhole(kBranch, frAV8emp);
    form_->SetWhole(kUnit, frAV9suc);
    form_->SetText(kBranchName, QVVSucnombre);
    form_->SetText(kUnitName, QVVUninombre);
    // A box being typed holds what it shows already: it is left as typed.
    if (form_->WholeOf(kYear) != QVVAyofact1)
        form_->SetWhole(kYear, QVVAyofact1);
    if (form_->WholeOf(kClient) != QVVFnumcli)
        form_->SetWhole(kClient, QVVFnumcli);
    form_->SetWhole(kDocument, QVVFfactura3);
    // A type that is none of the choices leaves them all unchosen.
    form_->SetKey(kDocType, int(QVVTipdoc));
    form_->SetKey(kClientType, int(QVVTipocli));
    form_->SetKey(kPersonType, int(QVVTipoper));
    form_->SetKey(kFilter, int(QVVTipofiltro));
}

void WABCPORTIMBRAR::clearSelection()
{
    selection_ = {};
    QVVFfactura3 = 0;
    QVVTipocli = QVVTipdoc = 0;
    QVVFnumcli = 0;
    QVVAyofact1 = 0;
    form_->SetWhole(kYear, 0);
    form_->SetWhole(kClient, 0);
    form_->SetWhole(kDocument, 0);
}

// ------------------------------------------------------------------ the list

void WABCPORTIMBRAR::refresh(bool force, bool takeAll)
{
    if (refreshing_)
        return;
    refreshing_ = true;
    struct Done {
        bool& b;
        ~Done() { b = false; }
    } done{refreshing_};
    if (takeAll)
        form_->TakeAll();
    readFields();
    if (reloadPending_ || force) {
        reloadPending_ = false;
        load();
        showFields();
    }
}

void WABCPORTIMBRAR::load()
{
    ++loads_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    releaseList();
    store_.clear();
    model_->rebind();
    qv::screens::Trapped([&] {
        // A year no date can have lists nothing.
        if (QVVAyofact1 < 1 || QVVAyofact1 > 9998)
            return;
        qvcsgral_MOD::ConnectOnce();
        Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07102"), QString::fromLatin1(kObject),
                                    QString::fromLatin1(ListSql));
        list_ = &c;
        c.SetFetchSize(PageSize);
        c.SetShort(1, frAV8emp).SetShort(2, frAV9suc).SetShort(3, frAV10alm).SetShort(4, QVVTipofiltro);
        // From the later of the year's first day and the day after the last one
        // no longer listed, to the next year's first day (whatever the time stored).
        const QDate first(QVVAyofact1, 1, 1);
        const QDate after = QDate::fromString(ListedAfter(), Qt::ISODate).addDays(1);
        c.SetDate(5, std::max(first, after).toString(Qt::ISODate));
        c.SetDate(6, first.addYears(1).toString(Qt::ISODate));
        c.SetLong(7, QVVFnumcli);
        onRow_ = c.FetchFirst() == 0;
        loadPage(PageSize);
    });
    model_->rebind();
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, cNumser));
    QApplication::restoreOverrideCursor();
}

// Rows up to `rows` from the open list; each document with its lines, whose
// total is worked out as they arrive when the document has none stored.
void WABCPORTIMBRAR::loadPage(int rows)
{
    if (!onRow_ || !list_)
        return;
    Cursor& c = *list_;
    while (onRow_ && store_.rowCount() < rows) {
        const QString folio = c.GetText(1);
        const revenue::queries::DocumentKey key{c.GetShort(20), c.GetShort(19), c.GetShort(2), c.GetText(18),
                                                c.GetText(17), c.GetShort(7), c.GetShort(6)};
        const revenue::documents::StoredTerms terms{c.GetCurrency(13), c.GetShort(12), c.GetShort(11)};
        const bool stored = !c.IsNull(21);
        qv::Currency total = stored ? c.GetCurrency(21) : qv::Currency();
        QVariantList values{int(key.emfc), int(key.scfc), key.numser, key.numfact,
                            PanelGridModel::DateValue(c.GetText(16)), c.GetLong(15), c.GetText(14), QVariant(),
                            c.GetText(10), c.GetText(9), int(c.GetShort(8)), int(key.tipcte), int(key.tipdoc),
                            c.GetLong(5), c.GetLong(4), int(c.GetShort(3))};
        std::vector<revenue::documents::LineInput> lines;
        const auto sameDocument = [&] {
            return c.GetShort(20) == key.emfc && c.GetShort(19) == key.scfc && c.GetShort(2) == key.alfc
                   && c.GetShort(7) == key.tipcte && c.GetShort(6) == key.tipdoc && c.GetText(17) == key.numfact
                   && c.GetText(18) == key.numser;
        };
        do {
            revenue::documents::AppendLineInput(c, 22, lines);
            onRow_ = c.FetchNext() == 0;
        } while (onRow_ && sameDocument());
        if (revenue::cfdi::IsUuid(folio))
            continue;   // stamped: its folio only looked unusual
        if (!stored)
            total = revenue::documents::StoredLinesTotal(revenue::documents::StoredDocument::Issued, lines, terms);
        values[7] = PanelGridModel::MoneyValue(total);
        store_.addRow(store_.maxLine() + 1, values);
    }
    if (!onRow_)
        releaseList();
}

void WABCPORTIMBRAR::releaseList()
{
    if (list_ && qvcsgral_MOD::Connected)
        list_->SetClosable();
    list_ = nullptr;
    onRow_ = false;
}

// ------------------------------------------------------------------ actions

void WABCPORTIMBRAR::on(const QString& action, void (WABCPORTIMBRAR::*step)())
{
    actions_.On(action, [this, step] {
        if (!isOpen())
            return;
        refresh();
        (this->*step)();
    });
}

void WABCPORTIMBRAR::confirm()
{
    const int row = grid_->currentIndex().row();
    const qv::screens::Bookmark bm = model_->bookmarkAt(row);
    if (bm == qv::screens::NoBookmark)
        return;
    const auto v = [&](int col) { return store_.value(bm, col); };
    Selection s;
    s.selected = true;
    s.key = {short(v(cEmfc).toInt()), short(v(cScfc).toInt()), frAV10alm, v(cNumser).toString(),
             v(cNumfact).toString(), short(v(cTipcte).toInt()), short(v(cTipdoc).toInt())};
    s.client = v(cNcliente).toInt();
    s.client2 = v(cNcliente2).toInt();
    s.coreFolio = v(cFacFolCore).toInt();
    s.tipoCoreNE = short(v(cTipoCoreNe).toInt());
    s.movement151 = short(v(cFacMov151).toInt());
    s.year = short(v(cFecfact).toString().left(4).toInt());
    s.tipoRelacion = v(cTipoRelacion).toString().trimmed();
    selection_ = s;
    QVVFfactura3 = qv_stdfu_mod::ToLong(s.key.numfact);
    QVVTipocli = s.key.tipcte;
    QVVTipdoc = s.key.tipdoc;
    QVVFnumcli = s.client;
    showFields();
}

void WABCPORTIMBRAR::modify()
{
    const QString relation =
        selection_.tipoRelacion == u"04" ? QStringLiteral("SUSTITUCION DE DOCUMENTO") : QString();
    if (QVVTipocli != 0 && QVVTipdoc != 0 && selection_.selected) {
        TPORTIMBRAR screen;
        short tipdoc = selection_.key.tipdoc, tipcte = selection_.key.tipcte;
        int client = selection_.client;
        QString number = selection_.key.numfact, series = selection_.key.numser;
        short branch = frAV8emp, unit = frAV9suc, warehouse = frAV10alm;
        QString mode = QStringLiteral("UPD");
        int numberValue = QVVFfactura3;
        QString branchName = QVVSucnombre, unitName = QVVUninombre, relationText = relation;
        screen.QVObjDsp(tipdoc, tipcte, client, number, branch, unit, warehouse, mode, numberValue, series, branchName,
                        unitName, relationText);
    } else {
        qv::ShowMessage(QStringLiteral("Necesita el Tipo de Cliente y/o el Tipo de Documento!"));
    }
    clearSelection();
    readFields();
    reloadPending_ = false;
    showFields();
}

void WABCPORTIMBRAR::stamp()
{
    if (!selection_.selected || selection_.key.numser.trimmed().isEmpty() || selection_.key.tipdoc == 0) {
        qv::ShowMessage(QStringLiteral("Necesita Seleccionar el Registro a Imprimir!"));
        return;
    }
    if (qv::ShowMessage(QStringLiteral("Datos Correctos?"), qv::MsgButtons::YesNo, qv::MsgIcon::Question, {}, qv::MsgAnswer::No)
        != qv::MsgAnswer::Yes)
        return;
    qv::ShowMessage(QStringLiteral("A continuación se generará el Comprobante Fiscal Digital en formato XML y se "
                                   "permitirá la impresión del mismo"),
                    qv::MsgButtons::Ok, qv::MsgIcon::Information);
    const revenue::documents::DocumentKey key = selection_.key;
    // The document as it is now: another user may have stamped or cancelled it.
    PBUSCADETALLEFACT_MOD::Header header;
    if (!PBUSCADETALLEFACT_MOD::ReadHeader(key, header)) {
        qv::ShowMessage(QStringLiteral("El documento %1 ya no existe; no se envió a timbrar.").arg(key.LongName()),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        refresh(true);
        return;
    }
    if (revenue::cfdi::IsUuid(header.folioFiscal)) {
        qv::ShowMessage(QStringLiteral("El documento %1 ya tiene Folio Fiscal %2; no se envió de nuevo.")
                            .arg(key.LongName(), header.folioFiscal),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        refresh(true);
        return;
    }
    if (!header.cancelfac.isEmpty()) {
        qv::ShowMessage(QStringLiteral("El documento %1 está cancelado; no se envió a timbrar.").arg(key.LongName()),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        refresh(true);
        return;
    }
    qv::Currency total;
    PBUSCADETALLEFACT_MOD::Execute(key, total);
    if (total <= qv::Currency()) {
        qv::ShowMessage(QStringLiteral("Ese Documento no se puede imprimir porque tiene un valor de 0 o negativo"));
        RequestClose();
        return;
    }
    QString uuid;
    PCFDIV3_MOD::Execute(*cfd_, key, approvalNumber_, approvalYear_, uuid, issuerCode_, frAV58Servid, 0);
    uuid = uuid.trimmed();
    if (revenue::cfdi::IsUuid(uuid))
        PMARCACARGA1UID_MOD::Execute(key, selection_.coreFolio, selection_.year, selection_.client, uuid, 0,
                                     selection_.tipoCoreNE);
    refresh(true);
}

void WABCPORTIMBRAR::cancelFolio()
{
    if (QVVTipocli != 0 && QVVTipdoc != 0 && selection_.selected) {
        if (qv::ShowMessage(QStringLiteral("Desea Cancelar el Folio de Control Interno ?"), qv::MsgButtons::YesNo,
                            qv::MsgIcon::Question, {}, qv::MsgAnswer::No)
            == qv::MsgAnswer::Yes) {
            const auto outcome = PCANCELAFOLIOFACT_MOD::Execute(selection_.key);
            if (outcome == PCANCELAFOLIOFACT_MOD::Outcome::Cancelled)
                qv::ShowMessage(QStringLiteral("El Folio fue Cancelado con Exito !! "), qv::MsgButtons::Ok,
                                qv::MsgIcon::Information);
            else
                qv::ShowMessage(PCANCELAFOLIOFACT_MOD::Refusal(outcome, selection_.key), qv::MsgButtons::Ok,
                                qv::MsgIcon::Warning);
        }
    } else {
        qv::ShowMessage(QStringLiteral("Necesita el Tipo de Cliente y/o el Tipo de Documento!"));
    }
    refresh(true);
}

void WABCPORTIMBRAR::complement()
{
    if (QVVTipofiltro == 1)
        qv::ShowMessage(
            QStringLiteral("El complemento de informacion del SAT solo es para Notas de Credito y Notas de Cargo"));
    if (QVVTipofiltro == 0)
        qv::ShowMessage(
            QStringLiteral("Es preciso seleccionar el Tipo de Documento. Notas de Credito o Notas de Cargo"));
    if (QVVAyofact1 <= 1)
        qv::ShowMessage(QStringLiteral("Es preciso seleccionar el Año Fiscal"));
    if ((QVVTipofiltro == 3 || QVVTipofiltro == 4) && QVVAyofact1 != 0
        && qv::ShowMessage(QStringLiteral("Actualizar Documentos DUD con la Informacion Requerida por el SAT ?"),
                           qv::MsgButtons::YesNo, qv::MsgIcon::Question, {}, qv::MsgAnswer::No)
               == qv::MsgAnswer::Yes) {
        short count = 0;
        PCOMPLEMENTASSFSAT_MOD::Execute(frAV8emp, frAV9suc, QVVTipofiltro, QVVAyofact1, count, 2);
        qv::ShowMessage(QStringLiteral("El Proceso de Actualizacion se realizo con Exito"));
        qv::ShowMessage(QStringLiteral("Total de Registros Actualizados -> ") +
                        QString::number(count).rightJustified(4, u' '));
    }
    showFields();
}

void WABCPORTIMBRAR::refreshButton()
{
    clearSelection();
    QVVTipofiltro = 0;
    form_->SetKey(kFilter, QVariant());
    refresh(true);
}

void WABCPORTIMBRAR::QVMoveMnu(int n)
{
    if (n == 4) {
        if (!actions_.Busy())
            qv::screens::Trapped([&] { refresh(true); });
    } else if (n == 7) {
        actions_.Run(QStringLiteral("confirm"));
    }
}

bool WABCPORTIMBRAR::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5 && !actions_.Busy()) {
        qv::screens::Trapped([&] { refresh(true); });
        return true;
    }
    return false;
}

} // namespace revenue

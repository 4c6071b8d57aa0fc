/*
 * Lists the penalty drafts of one provider in a branch and unit and issues the ticked ones as
 * fiscal documents. The prompt sets the RFC and client type, which together with the branch and
 * unit are what the list's statement is bound to. A reload is first marked in reloadPending_ and
 * then run by RefreshGrid, which reads drafts page by page and works out each one's amounts from
 * its lines. Issuing copies the ticks, gives up the reading, sends the drafts one after another to
 * IssueDraft, reports the results and reloads the list.
 */
#include "revenue/penalty/WFACTPENALIZA.h"

#include "common/lookups/BranchUnitNames.h"
#include "revenue/documents/DocumentAmounts.h"
#include "revenue/issue/IssueChain.h"
#include "revenue/lookups/WSELECCIONAPROV.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/WindowActivation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QTableView>
#include <QVariantList>

namespace revenue {

using qv::Currency;
using qv::data::Cursor;
using qv::screens::Bookmark;
using qv::screens::NoBookmark;
using qv::screens::PanelColumn;
using qv::screens::PanelGridModel;

namespace {

const char* const Object = "WFACTPENALIZA";
// The client type the list is bound to once the prompt has been opened; until then clientType_ is
// 0.
constexpr short ProviderClientType = 3;
constexpr short Origin = 2;
// These names declare the header fields and also address them in showFields, so both places must
// use the same constants.
const QString kBranch = QStringLiteral("edtQVVSuccve");
const QString kBranchName = QStringLiteral("edtQVVSucnombre");
const QString kUnit = QStringLiteral("edtQVVUnicve");
const QString kUnitName = QStringLiteral("edtQVVUninombre");
const QString kProvider = QStringLiteral("edtQVVNocliente");
const QString kRfc = QStringLiteral("edtQVVRfc");
const QString kName = QStringLiteral("edtQVVRazon");

// The order matters: loadGrid fills a row by position, not by field name, and the Col constants
// used for ticks and for issuing index the same cells. A column added or moved here needs the same
// change in the row built there.
QList<PanelColumn> Columns()
{
    using K = qv::screens::PanelCellKind;
    const QString amount = QStringLiteral("###,###,###,##0.00;-##,###,###,##0.00");
    QList<PanelColumn> c = {
        {.field = QStringLiteral("Seleccionado"), .caption = QStringLiteral("Seleccionado"), .kind = K::Check,
         .length = 1, .editable = true},
        {.field = QStringLiteral("emfctmp"), .caption = QStringLiteral("Suc."), .kind = K::Number, .length = 2,
         .picture = QStringLiteral("#0;-0")},
        {.field = QStringLiteral("scfctmp"), .caption = QStringLiteral("U.P."), .kind = K::Number, .length = 2,
         .picture = QStringLiteral("#0;-0")},
        {.field = QStringLiteral("numsertmp"), .caption = QStringLiteral("Num. Serie"), .kind = K::Text, .length = 7},
        {.field = QStringLiteral("numfacttmp"), .caption = QStringLiteral("Folio"), .kind = K::Text, .length = 8},
        {.field = QStringLiteral("fecfacttmp"), .caption = QStringLiteral("Fecha/Factura"), .kind = K::Date,
         .length = 10, .picture = QStringLiteral("dd/mm/yyyy")},
        {.field = QStringLiteral("folcore"), .caption = QStringLiteral("REF. Nota Entrada"), .kind = K::Number,
         .length = 6, .picture = QStringLiteral("#####0;-####0")},
        {.field = QStringLiteral("subtottmp"), .caption = QStringLiteral("Subtotal"), .kind = K::Money, .length = 18,
         .picture = amount},
        {.field = QStringLiteral("totivatmp"), .caption = QStringLiteral("I.V.A."), .kind = K::Money, .length = 13,
         .picture = QStringLiteral("##,###,##0.00;-#,###,##0.00")},
        {.field = QStringLiteral("TotIepsTmp"), .caption = QStringLiteral("I.E.P.S."), .kind = K::Money,
         .length = 14, .picture = QStringLiteral("###,###,##0.00;-##,###,##0.00")},
        {.field = QStringLiteral("totfactmp"), .caption = QStringLiteral("Total Factura"), .kind = K::Money,
         .length = 18, .picture = amount},
        {.field = QStringLiteral("tipctetmp"), .caption = QStringLiteral("Tipo de Cliente"), .kind = K::Number,
         .length = 1, .picture = QStringLiteral("0"), .visible = false},
        {.field = QStringLiteral("tipdoctmp"), .caption = QStringLiteral("Tipo de Documento"), .kind = K::Number,
         .length = 1, .picture = QStringLiteral("0"), .visible = false},
        {.field = QStringLiteral("nclientetmp"), .caption = QStringLiteral("Número de Cliente"), .kind = K::Number,
         .length = 6, .picture = QStringLiteral("#####0;-####0"), .visible = false},
        {.field = QStringLiteral("ncliente2tmp"), .caption = QStringLiteral("Número de Cliente 2"),
         .kind = K::Number, .length = 6, .picture = QStringLiteral("#####0;-####0"), .visible = false},
        {.field = QStringLiteral("TipoCoreNE"),
         .caption = QStringLiteral("Tipo define Contra Recibo o Nota de Entrada"), .kind = K::Number, .length = 2,
         .picture = QStringLiteral("#0;-0"), .visible = false},
    };
    return c;
}

// The penalty drafts of one provider (by RFC) in a branch and unit, each
// with its lines for its amounts, in one statement: a draft's rows follow
// one another, one for each line (one with no line values for a draft
// without lines).
const char* const DraftsSql =
    "SELECT /*+ FIRST_ROWS(22) */ D.alfctmp, D.rfcfacttmp, D.TipoCoreNE, D.ncliente2tmp, D.nclientetmp, "
    "D.tipdoctmp, D.tipctetmp, D.factretentmp, D.retbantmp, D.DesctoTmp, D.folcore, D.fecfacttmp, D.numfacttmp, "
    "D.numsertmp, D.scfctmp, D.emfctmp, L.consfactmp, L.cantidadtmp, L.punitmp, L.ivalintmp, L.TasaIepsTmp, "
    "L.IvaIepsTmp FROM ZEP.FACTTMP D LEFT JOIN ZEP.FACTTMP1 L ON L.emfctmp = D.emfctmp AND L.scfctmp = D.scfctmp "
    "AND L.alfctmp = D.alfctmp AND L.numsertmp = D.numsertmp AND L.numfacttmp = D.numfacttmp "
    "AND L.tipctetmp = D.tipctetmp AND L.tipdoctmp = D.tipdoctmp "
    "WHERE (D.emfctmp = ? AND D.scfctmp = ?) AND (D.TipoCoreNE = 20) AND (D.rfcfacttmp = ?) "
    "AND (D.tipctetmp = ?) AND (D.tipdoctmp = 1) "
    "ORDER BY D.emfctmp, D.scfctmp, D.numsertmp, D.numfacttmp, D.alfctmp, L.consfactmp";

// Both parts lose their trailing blanks, so series "A  " and number "00000012" give "A-00000012".
QString DocName(const QString& series, const QString& number)
{
    return qv::RTrim(series) + QLatin1Char('-') + qv::RTrim(number);
}

} // namespace

const qv::screens::FormDecl& WFACTPENALIZA::Declaration()
{
    using qv::screens::DeclaredForm;
    using qv::screens::FormFieldKind;
    // The header only shows values; the provider is chosen through the prompt.
    const auto shown = [](const QString& name, const QString& caption, FormFieldKind kind, int digits,
                          const QString& picture, bool newRow) {
        // Never enabled, so the header changes only through showFields and the clerk cannot type a
        // provider that the list was not read for.
        return qv::screens::FormFieldDecl{.name = name, .caption = caption, .kind = kind, .digits = digits,
                                          .picture = picture,
                                          .enabledWhen = qv::screens::Never,
                                          .newRow = newRow};
    };
    const FormFieldKind text = FormFieldKind::Text;
    const FormFieldKind whole = FormFieldKind::Whole;
    // Built on the first call and shared by all panels of this class; being static, the reference
    // returned stays valid. The action names tie the parts together: "prompt" and "issue" get
    // their handlers in the constructor, while "reload" is named there as the refresh action and
    // reaches RequestReload through the refresh hook.
    static const qv::screens::FormDecl decl{
        .object = QString::fromLatin1(Object),
        .caption = QStringLiteral("Penalizaciones"),
        .helpTopic = QStringLiteral("HLP_WFactPenaliza.htm"),
        .left = 45,
        .top = 375,
        .width = 18300,
        .height = 9105,
        .fields = {shown(kBranch, QStringLiteral("Sucursal :"), whole, 2, QString(), true),
                   shown(kBranchName, QString(), text, 0, QString(), false),
                   shown(kUnit, QStringLiteral("Uni. Ope. :"), whole, 2, QStringLiteral("0"), true),
                   shown(kUnitName, QString(), text, 0, QString(), false),
                   shown(kProvider, QStringLiteral("Proveedor :"), whole, 6, QString(), true),
                   shown(kRfc, QString(), text, 0, QString(), false),
                   shown(kName, QString(), text, 0, QString(), false)},
        // The prompt sits beside the header; the others under the grid.
        .buttons = {{.name = QStringLiteral("Btn_prompt"), .text = QStringLiteral("..."),
                     .action = QStringLiteral("prompt"), .checksFirst = false},
                    {.name = QStringLiteral("qvBtn31"), .text = QStringLiteral("Generar"),
                     .action = QStringLiteral("issue"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_refres"), .text = QStringLiteral("Renovar"),
                     .action = QStringLiteral("reload"), .checksFirst = false},
                    {.name = QStringLiteral("Btn_cancel1"), .text = QStringLiteral("Salir"), .closes = true}},
        .actions = {QStringLiteral("prompt"), QStringLiteral("issue"), QStringLiteral("reload")},
    };
    return decl;
}

WFACTPENALIZA::WFACTPENALIZA()
    : DeclaredPanel(Declaration(), {.grid = QStringLiteral("ctrS11gs"),
                                    .columns = Columns(),
                                    .tick = {.column = QStringLiteral("Seleccionado")},
                                    .refreshAction = QStringLiteral("reload"),
                                    .menu = {{.caption = QStringLiteral("Prompt"), .id = QStringLiteral("Prompt"),
                                              .action = QStringLiteral("prompt")},
                                             {.caption = QStringLiteral("impresion"),
                                              .id = QStringLiteral("impresion"), .action = QStringLiteral("issue")}},
                                    // Esc is no key of this panel: it closes through its exit button.
                                    .escapeCloses = false,
                                    .beside = {QStringLiteral("Btn_prompt")},
                                    // "Prompt" and "impresion" are the panel's own; every other id is a
                                    // standard command.
                                    .menuPassesOthers = true})
{
    // The refresh requests a reload; the Enter action (a double click on a
    // row, the menu's confirm) runs one that is pending.
    SetHooks({.refresh = [this] { RequestReload(); }, .confirm = [this] { RefreshGrid(); }});
    // One handler serves both the button and the menu entry that name the same action, so the two
    // ways in cannot behave differently.
    On(QStringLiteral("prompt"), [this] { ChooseProvider(); });
    On(QStringLiteral("issue"), [this] { IssueSelected(); });
}

WFACTPENALIZA::~WFACTPENALIZA() = default;

// Gives null when the widget of that name is not a line edit, so the result needs a test before
// use.
QLineEdit* WFACTPENALIZA::Field(const QString& name) const { return qobject_cast<QLineEdit*>(Form()->Widget(name)); }

bool WFACTPENALIZA::Ticked(int row) const { return Model()->ticked(row, ColSeleccionado); }

// Puts the panel back to its state before any provider was chosen. The parameters frSucCve and
// frUopCve are not touched, since they come from the caller. An empty RFC with client type 0 is
// what keeps the first list empty.
void WFACTPENALIZA::qv_Init_all()
{
    AV6SucNomb.clear();
    AV7UniNomb.clear();
    AV9NoClien = 0;
    AV10Rfc.clear();
    AV12Razon.clear();
    approvalNumber_ = 0;
    approvalYear_ = 2009;
    issuerCode_ = 0;
    issueBranch_ = issueUnit_ = 0;
    clientType_ = 0;
    reloadPending_ = false;
    batch_.clear();
    DeclaredPanel::qv_Init_all();
    // The record is created once and kept through later initialisations. IssueSelected still tests
    // it for null before each document.
    if (!cfd_)
        cfd_ = revenue::issue::NewCfdRecord();
}

// The order counts: the lookups set the issuing branch and unit and the names, then the first load
// runs, and the header is shown last. When a close was requested during the lookups, no list is
// read.
void WFACTPENALIZA::QVStart()
{
    DeclaredPanel::QVStart();
    startLookups();
    if (closeRequested())
        return;
    // Without a provider (empty RFC, client type 0) the first load is empty.
    reloadPending_ = true;
    RefreshGrid();
    showFields();
}

void WFACTPENALIZA::QVRelease()
{
    // The reading goes first, because its callback adds rows to the store that is cleared below.
    StopReading();
    Form()->Release();
    Store().clear();
    Model()->rebind();
}

// Reads the two names for the header and, with them, the branch and unit that documents are issued
// under. Each lookup stands alone: a missing branch name does not keep the unit from being read.
void WFACTPENALIZA::startLookups()
{
    approvalYear_ = 2009;
    approvalNumber_ = 0;
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        using namespace qv::lookups;
        const QString object = QString::fromLatin1(Object);
        // The issuing branch and unit are the work area's once they exist.
        if (const auto n = ReadBranchName(frSucCve, NameSource::View, {QStringLiteral("W07575"), object})) {
            // Set only when the name was found; otherwise issueBranch_ stays 0, the value
            // IssueSelected would then put in its request. The unit below follows the same rule.
            issueBranch_ = frSucCve;
            AV6SucNomb = qv::RTrim(*n).left(60);
        }
        if (const auto n = ReadUnitName(frSucCve, frUopCve, NameSource::Catalog, {QStringLiteral("W07576"), object})) {
            issueUnit_ = frUopCve;
            AV7UniNomb = qv::RTrim(*n).left(50);
        }
    });
    showFields();
}

void WFACTPENALIZA::showFields()
{
    Form()->SetWhole(kBranch, frSucCve);
    Form()->SetWhole(kUnit, frUopCve);
    Form()->SetText(kBranchName, AV6SucNomb);
    Form()->SetText(kUnitName, AV7UniNomb);
    Form()->SetWhole(kProvider, AV9NoClien);
    // Only the text shown is changed here; AV10Rfc itself is trimmed and put in capitals by
    // ChooseProvider, before the list is bound to it.
    Form()->SetText(kRfc, qv::RTrim(AV10Rfc).toUpper());
    Form()->SetText(kName, AV12Razon);
}

void WFACTPENALIZA::ChooseProvider()
{
    // Set before the prompt opens and kept even if no provider is chosen. The list then still
    // finds no provider's drafts by accident of type alone, as the statement also asks for the
    // RFC.
    clientType_ = ProviderClientType;
    const QString before = qv::RTrim(AV10Rfc);
    WSELECCIONAPROV list;
    // Copies are passed, so whatever the prompt does with its branch and unit arguments, the
    // panel's own parameters stay as they were.
    short branch = frSucCve;
    short unit = frUopCve;
    list.QVObjDsp(AV10Rfc, AV9NoClien, AV12Razon, branch, unit);
    AV10Rfc = qv::RTrim(AV10Rfc).toUpper();
    showFields();
    // The chosen provider's drafts are listed at once.
    if (AV10Rfc != before)
        reloadPending_ = true;
    // With the RFC unchanged this runs nothing unless a reload was already pending. Comparing the
    // RFC alone is enough, because the provider number does not take part in the statement.
    RefreshGrid();
}

void WFACTPENALIZA::RequestReload()
{
    reloadPending_ = true;
    RefreshGrid();
}

void WFACTPENALIZA::RefreshGrid()
{
    // A call made while a load is running returns at once, so two loads never work on the store
    // together.
    if (reloading_ || !reloadPending_)
        return;
    reloading_ = true;
    // Cleared before the load and not after it, so a reload requested while this one runs stays
    // pending for the next call.
    reloadPending_ = false;
    const int keptRow = Grid()->currentIndex().row();
    // The position is kept, not the draft. With row 30 current, 31 rows are asked for, so that
    // index 30 exists again. If only 12 rows come back, the bound below selects index 11; with no
    // current row, -1 asks for 0 rows and selects index 0.
    loadGrid(keptRow + 1);
    if (Model()->rowCount() > 0)
        Grid()->setCurrentIndex(Model()->index(qBound(0, keptRow, Model()->rowCount() - 1), ColSeleccionado));
    showFields();
    reloading_ = false;
}

// Reads at least atLeast drafts, and the rest through the same callback as more are wanted. The
// callback adds one grid row per call and returns false at the end of the list; first, held and
// ended carry its place in the statement from one call to the next.
void WFACTPENALIZA::loadGrid(int atLeast)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Store().clear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& d = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07572"), QString::fromLatin1(Object),
                                    QString::fromLatin1(DraftsSql));
        d.SetFetchSize(200);   // a page of drafts with their lines
        d.SetShort(1, frSucCve).SetShort(2, frUopCve).SetText(3, qv::RTrim(AV10Rfc)).SetShort(4, clientType_);
        // The reading stands on the first row of the next draft once the
        // lines of one are read (held: no fetch before it).
        ReadPaged(
            d, [this, drafts = &d, first = true, held = false, ended = false]() mutable {
                Cursor& d = *drafts;
                if (ended)
                    return false;
                // A held row was already fetched by the previous call and belongs to this draft;
                // fetching again would lose its first line. Take draft A with two lines followed
                // by B with none: the first call fetches three rows and holds B's, the second uses
                // it without a fetch and reaches the end, and the third returns false.
                if (!held && (first ? d.FetchFirst() : d.FetchNext()) != 0) {
                    d.SetClosable();
                    return false;
                }
                first = false;
                held = false;
                // The draft's own values are copied before its lines are read, because afterwards
                // the cursor stands on the next draft or past the end.
                const short alfc = d.GetShort(1);
                const short tipdoc = d.GetShort(6);
                const short tipcte = d.GetShort(7);
                const short iron = d.GetShort(8);
                const short freight = d.GetShort(9);
                const Currency discount = d.GetCurrency(10);
                const QString number = d.GetText(13);
                const QString series = d.GetText(14);
                const short scfc = d.GetShort(15);
                const short emfc = d.GetShort(16);
                const QVariantList row = {0, int(emfc), int(scfc), series, number,
                                          PanelGridModel::DateValue(d.GetDate(12)), d.GetLong(11)};
                // These hidden cells come after the amounts, which are not known yet, so they wait
                // here: 7 cells before, 4 amounts and these 5 make the 16 of Columns().
                const QVariantList tail = {int(tipcte), int(tipdoc), d.GetLong(5), d.GetLong(4), int(d.GetShort(3))};

                // Amounts of the draft from its lines: the draft screen's rule
                // (IEPS kept to four decimals, VAT and discount to cents).
                std::vector<revenue::documents::LineInput> inputs;
                // The row at hand is used before the next is fetched, so the row that starts the
                // draft counts as its first line.
                for (;;) {
                    // A null line number is the outer join's row for a draft without lines; it
                    // adds no input, and the draft is still listed.
                    if (!d.IsNull(17))
                        inputs.push_back({d.GetCurrency(18), d.GetCurrency(19), d.GetCurrency(20), d.GetCurrency(21),
                                          d.GetShort(22) == 1});
                    // The last draft ends here without a following row. It is still added below,
                    // and ended makes the next call stop before it touches the cursor.
                    if (d.FetchNext() != 0) {
                        ended = true;
                        d.SetClosable();
                        break;
                    }
                    // The whole key the lines are joined by, warehouse included: two drafts with
                    // the same series and number in different warehouses follow one another in the
                    // statement's order and must not be added together.
                    if (d.GetShort(1) != alfc || d.GetShort(6) != tipdoc || d.GetShort(7) != tipcte
                        || d.GetText(13) != number || d.GetText(14) != series || d.GetShort(15) != scfc
                        || d.GetShort(16) != emfc) {
                        held = true;
                        break;
                    }
                }
                const auto totals = revenue::documents::ComputeDocument(
                    inputs, revenue::documents::TaxOptions::ForDraft(discount, freight == 1, iron == 1));

                AddRow(row
                       + QVariantList{PanelGridModel::MoneyValue(totals.subtotal), PanelGridModel::MoneyValue(totals.vat),
                                      PanelGridModel::MoneyValue(totals.ieps), PanelGridModel::MoneyValue(totals.total)}
                       + tail);
                return true;
            },
            atLeast);
    });
    Shown();
    QApplication::restoreOverrideCursor();
}

// Issues the ticked drafts one by one; a draft that fails gets its line in the report and the next
// one still runs. Answering no leaves the list, its ticks and its reading as they were.
void WFACTPENALIZA::IssueSelected()
{
    qv::ShowMessage(QStringLiteral("Aviso : Es importante no tener otra sesion realizando facturas"), qv::MsgButtons::Ok,
                    qv::MsgIcon::Information);
    if (!qv::AskYesNo(QStringLiteral("Deseas Generar los Comprobantes Fiscales Seleccionados ?"), {}, qv::MsgAnswer::No)) {
        showFields();
        return;
    }
    batch_.clear();
    const int keptRow = Grid()->currentIndex().row();
    // The ticked rows as they stand now, in grid order (a row not read yet
    // cannot be ticked: the list's reading is given up, the batch reads it
    // again at its end).
    qv::screens::GridStore& store = Store();
    QVector<Bookmark> ticked;
    // Bookmarks are gathered before anything is issued, so the loop below does not depend on the
    // grid's selection or on ticks changed meanwhile.
    for (int i = 0; i < store.rowCount(); ++i) {
        const Bookmark bm = store.bookmarkAt(i);
        if (store.value(bm, ColSeleccionado).toInt() == 1)
            ticked << bm;
    }
    StopReading();
    for (const Bookmark bm : ticked) {
        if (closeRequested())
            break;   // a close stops the batch before the next document
        revenue::issue::IssueRequest r;
        // The values found by startLookups, not the panel's parameters.
        r.branch = issueBranch_;
        r.unit = issueUnit_;
        r.series = store.value(bm, ColNumser).toString();
        r.tipdoc = short(store.value(bm, ColTipdoc).toInt());
        r.draftNumber = store.value(bm, ColNumfact).toString();
        r.tipoCoreNE = short(store.value(bm, ColTipoCoreNE).toInt());
        r.environment = frServid;
        r.origin = Origin;
        BatchLine bl;
        bl.series = qv::RTrim(r.series);
        bl.draftNumber = qv::RTrim(r.draftNumber);
        // Without the record each ticked draft is reported with this reason and IssueDraft is not
        // called.
        if (!cfd_) {
            bl.message = QStringLiteral("sin registro CFD para generar el comprobante");
            batch_ << bl;
            continue;
        }
        // The outcome is copied only after IssueDraft returns, so a trapped failure leaves folio,
        // UUID and message empty.
        const bool ran = qv::screens::Trapped([&] {
            const revenue::issue::IssueOutcome o =
                revenue::issue::IssueDraft(*cfd_, r, approvalNumber_, approvalYear_, issuerCode_);
            bl.folio = o.folio;
            bl.uuid = o.uuid;
            bl.message = o.message;
            // Every stage other than these two counts as not issued.
            bl.result = o.stage == revenue::issue::IssueStage::Stamped            ? Result::Stamped
                        : o.stage == revenue::issue::IssueStage::IssuedNotStamped ? Result::IssuedNotStamped
                                                                                    : Result::NotIssued;
        });
        // Gives the report a reason when the failure brought no text of its own.
        if (!ran && bl.message.isEmpty())
            bl.message = QStringLiteral("error al emitir");
        batch_ << bl;
        // Brings the panel back to the front when a document's issue left another window active.
        if (!isActiveWindow() && isEnabled())
            qv::ActivateWindow(this);
    }

    // An empty batch has two causes: nothing was ticked, which is told, or a close came before the
    // first document, which ends without a message.
    if (batch_.isEmpty() && !closeRequested())
        qv::ShowMessage(QStringLiteral("No se seleccionó ningún documento; no se generó nada."), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
    else if (!batch_.isEmpty()) {
        // The same test as in BatchReport, so icon and headline agree. A document stamped with a
        // message counts against it: one such among five gives the warning icon.
        bool allStamped = true;
        for (const BatchLine& l : batch_)
            allStamped = allStamped && l.result == Result::Stamped && l.message.isEmpty();
        qv::ShowMessage(BatchReport(batch_), qv::MsgButtons::Ok,
                        allStamped ? qv::MsgIcon::Information : qv::MsgIcon::Warning);
    }
    // The issued drafts leave the list.
    reloadPending_ = true;
    // Needed even when nothing was ticked, because the reading was stopped above and the list
    // would otherwise end at the rows read so far.
    RefreshGrid();
    if (Model()->rowCount() > 0 && keptRow >= 0)
        Grid()->setCurrentIndex(Model()->index(qMin(keptRow, Model()->rowCount() - 1), ColSeleccionado));
}

// Builds a headline and one line per document, in the order they were handled. An empty list would
// get the success headline, so IssueSelected calls this only when there are lines.
QString WFACTPENALIZA::BatchReport(const QVector<BatchLine>& lines)
{
    bool allStamped = true;
    for (const BatchLine& l : lines)
        allStamped = allStamped && l.result == Result::Stamped && l.message.isEmpty();
    QStringList out;
    out << (allStamped ? QStringLiteral("Los Documentos Fiscales se Generaron con Exito")
                       : QStringLiteral("NO todos los Documentos Fiscales se generaron y timbraron:"));
    for (const BatchLine& l : lines) {
        const QString draft = QStringLiteral("Borrador ") + DocName(l.series, l.draftNumber);
        // Draft and issued document share the series but not the number: draft 00000012 of series
        // A issued with folio 00000345 reads "Borrador A-00000012: emitido como A-00000345". The
        // message, if there is one, follows in brackets in each case.
        switch (l.result) {
        case Result::Stamped:
            out << draft + QStringLiteral(": emitido como ") + DocName(l.series, l.folio)
                       + QStringLiteral(" y timbrado, UUID ") + l.uuid
                       + (l.message.isEmpty() ? QString() : QStringLiteral(" (") + l.message + QLatin1Char(')'));
            break;
        // The folio is named here too, since the document exists under it and only its stamp is
        // pending.
        case Result::IssuedNotStamped:
            out << draft + QStringLiteral(": emitido como ") + DocName(l.series, l.folio)
                       + QStringLiteral(" pero NO timbrado; queda pendiente de timbrar")
                       + (l.message.isEmpty() ? QString() : QStringLiteral(" (") + l.message + QLatin1Char(')'));
            break;
        // No folio or UUID is shown, because the draft remains a draft.
        case Result::NotIssued:
            out << draft + QStringLiteral(": NO emitido; sigue en captura")
                       + (l.message.isEmpty() ? QString() : QStringLiteral(" (") + l.message + QLatin1Char(')'));
            break;
        }
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace revenue

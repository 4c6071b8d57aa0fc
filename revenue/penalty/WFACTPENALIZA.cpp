#include "revenue/penalty/WFACTPENALIZA.h"

#include "revenue/documents/DocumentAmounts.h"
#include "revenue/issue/IssueChain.h"
#include "revenue/lookups/WSELECCIONAPROV.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/ScreenTrap.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVMenuBar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace revenue {

using qv::Currency;
using qv::data::Cursor;
using qv::screens::Bookmark;
using qv::screens::NoBookmark;

namespace {

const char* const Object = "WFACTPENALIZA";
constexpr short PenaltyKind = 20;
constexpr short ProviderClientType = 3;
constexpr short Origin = 2;
const QString kBranch = QStringLiteral("edtQVVSuccve");
const QString kBranchName = QStringLiteral("edtQVVSucnombre");
const QString kUnit = QStringLiteral("edtQVVUnicve");
const QString kUnitName = QStringLiteral("edtQVVUninombre");
const QString kProvider = QStringLiteral("edtQVVNocliente");
const QString kRfc = QStringLiteral("edtQVVRfc");
const QString kName = QStringLiteral("edtQVVRazon");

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

// The penalty drafts of one provider (by RFC) in a branch and unit.
const char* const DraftsSql =
    "SELECT /*+ FIRST_ROWS(22) */ alfctmp, rfcfacttmp, TipoCoreNE, ncliente2tmp, nclientetmp, tipdoctmp, tipctetmp, "
    "factretentmp, retbantmp, DesctoTmp, folcore, fecfacttmp, numfacttmp, numsertmp, scfctmp, emfctmp "
    "FROM ZEP.FACTTMP WHERE (emfctmp = ? AND scfctmp = ?) AND (TipoCoreNE = 20) AND (rfcfacttmp = ?) "
    "AND (tipctetmp = ?) AND (tipdoctmp = 1) ORDER BY emfctmp, scfctmp, numsertmp, numfacttmp";

// The lines of one draft, for its amounts.
const char* const LinesSql =
    "SELECT consfactmp, cantidadtmp, punitmp, ivalintmp, TasaIepsTmp, IvaIepsTmp FROM ZEP.FACTTMP1 "
    "WHERE emfctmp = ? AND scfctmp = ? AND alfctmp = ? AND numsertmp = ? AND numfacttmp = ? AND tipctetmp = ? "
    "AND tipdoctmp = ? ORDER BY emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, consfactmp";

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
        return qv::screens::FormFieldDecl{.name = name, .caption = caption, .kind = kind, .digits = digits,
                                          .picture = picture,
                                          .enabledWhen = qv::screens::Never,
                                          .newRow = newRow};
    };
    const FormFieldKind text = FormFieldKind::Text;
    const FormFieldKind whole = FormFieldKind::Whole;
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
        // The prompt sits beside the provider; the others under the grid.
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
    : QVScreen(QString::fromLatin1(Object)),
      actions_(this, Declaration(), qv::screens::FormActions::Rules{.holdsFields = false}),
      store_(PanelGridModel::StoreFields(Columns()))
{
    const qv::screens::FormDecl& decl = Declaration();
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);
    form_ = actions_.Build(top, 1);
    auto* promptRow = new QVBoxLayout;
    top->addLayout(promptRow);
    auto* row = new QHBoxLayout;
    actions_.On(QStringLiteral("prompt"), [this] { ChooseProvider(); });
    actions_.On(QStringLiteral("issue"), [this] { IssueSelected(); });
    actions_.On(QStringLiteral("reload"), [this] { RequestReload(); });
    // "Prompt" beside the fields (it comes first), the others under the grid.
    const auto prompt = [](const qv::screens::FormButtonDecl& b) { return b.action == QLatin1String("prompt"); };
    actions_.AddButtons(promptRow, prompt);
    actions_.AddButtons(row, [&](const qv::screens::FormButtonDecl& b) { return !prompt(b); });
    promptRow->addStretch(1);

    model_ = new PanelGridModel(Columns(), store_, this);
    grid_ = qv::screens::SetUpPanelView(new QTableView(this), QStringLiteral("ctrS11gs"), model_, store_, &sorter_,
                                        {.sorts = [this](int) { return !working_; }});
    outer->addWidget(grid_, 1);
    // The buttons under the grid follow it in the tab order.
    QWidget* previous = grid_;
    for (const qv::screens::FormButtonDecl& b : decl.buttons)
        if (b.action != QLatin1String("prompt")) {
            QWidget::setTabOrder(previous, actions_.Button(b.name));
            previous = actions_.Button(b.name);
        }
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& ix) {
        if (ix.column() != ColSeleccionado)
            actions_.Guard([this] { RefreshGrid(); });
    });

    row->addStretch(1);
    outer->addLayout(row);
}

WFACTPENALIZA::~WFACTPENALIZA() = default;

QPushButton* WFACTPENALIZA::Button(const QString& name) const { return actions_.Button(name); }
QLineEdit* WFACTPENALIZA::Field(const QString& name) const { return qobject_cast<QLineEdit*>(form_->Widget(name)); }

bool WFACTPENALIZA::Ticked(int row) const { return model_->ticked(row, ColSeleccionado); }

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
    store_.clear();
    model_->rebind();
    if (!cfd_)
        cfd_ = revenue::issue::NewCfdRecord();
}

void WFACTPENALIZA::QVStart()
{
    form_->Start();
    startLookups();
    if (closeRequested())
        return;
    // Without a provider (empty RFC, client type 0) the first load is empty.
    reloadPending_ = true;
    RefreshGrid();
    showFields();
}

void WFACTPENALIZA::QVActivated()
{
    BQVM_MOD::SetScreenActions({{QStringLiteral("Prompt"), QStringLiteral("Prompt")},
                                {QStringLiteral("impresion"), QStringLiteral("impresion")}});
}

void WFACTPENALIZA::QVRelease()
{
    if (qvcsgral_MOD::Connected)
        for (const char* name : {"W07572", "W07574"})
            if (Cursor* c = Cursor::Find(qvmdlcon_MOD::ConnDefault, QString::fromLatin1(name)))
                c->SetClosable();
    form_->Release();
    store_.clear();
    model_->rebind();
}

bool WFACTPENALIZA::QVDspMnu(qv::QVMenuBar& menuBar, const QString& id)
{
    if (id == QLatin1String("Prompt"))
        actions_.Guard([this] { ChooseProvider(); });
    else if (id == QLatin1String("impresion"))
        actions_.Guard([this] { IssueSelected(); });
    else
        BQVM_MOD::StandardCommand(qv::MainForm::Instance(), menuBar, id);
    CloseIfRequested();
    return true;
}

void WFACTPENALIZA::QVMoveMnu(int n)
{
    if (n == 4)
        actions_.Guard([this] { RequestReload(); });
    else if (n == 7)
        actions_.Guard([this] { RefreshGrid(); });
}

bool WFACTPENALIZA::QVKeyDown(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F5) {
        actions_.Guard([this] { RequestReload(); });
        return true;
    }
    if (e->key() == Qt::Key_F1 && grid_->hasFocus() && grid_->currentIndex().column() == ColSeleccionado) {
        ShowHelp();
        return true;
    }
    return false;
}

void WFACTPENALIZA::startLookups()
{
    approvalYear_ = 2009;
    approvalNumber_ = 0;
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& b = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07575"), QString::fromLatin1(Object),
                                    QStringLiteral("SELECT SucCve, SucDesc FROM ZEP.VW_SUCURSAL_VOSK WHERE SucCve = ? "
                                                   "ORDER BY SucCve"));
        b.SetShort(1, frSucCve);
        if (b.FetchFirst() == 0) {
            issueBranch_ = b.GetShort(1);
            AV6SucNomb = qv::RTrim(b.GetText(2)).left(60);
        }
        b.SetClosable();
        Cursor& u = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07576"), QString::fromLatin1(Object),
                                    QStringLiteral("SELECT UopCve, SucCve, UopRazon FROM ZEP.BCUOPERATIVAS "
                                                   "WHERE SucCve = ? AND UopCve = ? ORDER BY SucCve, UopCve"));
        u.SetShort(1, frSucCve).SetShort(2, frUopCve);
        if (u.FetchFirst() == 0) {
            issueUnit_ = u.GetShort(1);
            AV7UniNomb = qv::RTrim(u.GetText(3)).left(50);
        }
        u.SetClosable();
    });
    showFields();
}

void WFACTPENALIZA::showFields()
{
    form_->SetWhole(kBranch, frSucCve);
    form_->SetWhole(kUnit, frUopCve);
    form_->SetText(kBranchName, AV6SucNomb);
    form_->SetText(kUnitName, AV7UniNomb);
    form_->SetWhole(kProvider, AV9NoClien);
    form_->SetText(kRfc, qv::RTrim(AV10Rfc).toUpper());
    form_->SetText(kName, AV12Razon);
}

void WFACTPENALIZA::ChooseProvider()
{
    clientType_ = ProviderClientType;
    const QString before = qv::RTrim(AV10Rfc);
    WSELECCIONAPROV list;
    short branch = frSucCve;
    short unit = frUopCve;
    list.QVObjDsp(AV10Rfc, AV9NoClien, AV12Razon, branch, unit);
    AV10Rfc = qv::RTrim(AV10Rfc).toUpper();
    showFields();
    // The chosen provider's drafts are listed at once.
    if (AV10Rfc != before)
        reloadPending_ = true;
    RefreshGrid();
}

void WFACTPENALIZA::RequestReload()
{
    reloadPending_ = true;
    RefreshGrid();
}

void WFACTPENALIZA::RefreshGrid()
{
    if (reloading_ || !reloadPending_)
        return;
    reloading_ = true;
    reloadPending_ = false;
    const int keptRow = grid_->currentIndex().row();
    loadGrid();
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(qBound(0, keptRow, model_->rowCount() - 1), ColSeleccionado));
    showFields();
    reloading_ = false;
}

void WFACTPENALIZA::loadGrid()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    store_.clear();
    qv::screens::Trapped([&] {
        qvcsgral_MOD::ConnectOnce();
        Cursor& d = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07572"), QString::fromLatin1(Object),
                                    QString::fromLatin1(DraftsSql));
        d.SetFetchSize(22);
        d.SetShort(1, frSucCve).SetShort(2, frUopCve).SetText(3, qv::RTrim(AV10Rfc)).SetShort(4, clientType_);
        Cursor& l = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("W07574"), QString::fromLatin1(Object),
                                    QString::fromLatin1(LinesSql));
        qint32 line = 0;
        for (int st = d.FetchFirst(); st == 0; st = d.FetchNext()) {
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

            // Amounts of the draft from its lines: the draft screen's rule
            // (IEPS kept to four decimals, VAT and discount to cents).
            std::vector<revenue::documents::LineInput> inputs;
            l.SetShort(1, emfc).SetShort(2, scfc).SetShort(3, alfc).SetText(4, series).SetText(5, number)
                .SetShort(6, tipcte).SetShort(7, tipdoc);
            for (int ls = l.FetchFirst(); ls == 0; ls = l.FetchNext())
                inputs.push_back({l.GetCurrency(2), l.GetCurrency(3), l.GetCurrency(4), l.GetCurrency(5),
                                  l.GetShort(6) == 1});
            l.SetClosable();
            const auto totals = revenue::documents::ComputeDocument(
                inputs, revenue::documents::TaxOptions::ForDraft(discount, freight == 1, iron == 1));

            store_.addRow(++line, {0, int(emfc), int(scfc), series, number, PanelGridModel::DateValue(d.GetDate(12)),
                                   d.GetLong(11), PanelGridModel::MoneyValue(totals.subtotal),
                                   PanelGridModel::MoneyValue(totals.vat), PanelGridModel::MoneyValue(totals.ieps),
                                   PanelGridModel::MoneyValue(totals.total), int(tipcte), int(tipdoc), d.GetLong(5),
                                   d.GetLong(4), int(d.GetShort(3))});
        }
        d.SetClosable();
    });
    model_->rebind();
    QApplication::restoreOverrideCursor();
}

void WFACTPENALIZA::IssueSelected()
{
    qv::ShowMessage(QStringLiteral("Aviso : Es importante no tener otra sesion realizando facturas"), qv::MsgButtons::Ok,
                    qv::MsgIcon::Information);
    if (!qv::AskYesNo(QStringLiteral("Deseas Generar los Comprobantes Fiscales Seleccionados ?"), {}, qv::MsgAnswer::No)) {
        showFields();
        return;
    }
    batch_.clear();
    const int keptRow = grid_->currentIndex().row();
    working_ = true;
    // The ticked rows as they stand now, in grid order.
    QVector<Bookmark> ticked;
    for (int i = 0; i < store_.rowCount(); ++i) {
        const Bookmark bm = store_.bookmarkAt(i);
        if (store_.value(bm, ColSeleccionado).toInt() == 1)
            ticked << bm;
    }
    for (const Bookmark bm : ticked) {
        if (closeRequested())
            break;   // a close stops the batch before the next document
        revenue::issue::IssueRequest r;
        r.branch = issueBranch_;
        r.unit = issueUnit_;
        r.series = store_.value(bm, ColNumser).toString();
        r.tipdoc = short(store_.value(bm, ColTipdoc).toInt());
        r.draftNumber = store_.value(bm, ColNumfact).toString();
        r.tipoCoreNE = short(store_.value(bm, ColTipoCoreNE).toInt());
        r.environment = frServid;
        r.origin = Origin;
        BatchLine bl;
        bl.series = qv::RTrim(r.series);
        bl.draftNumber = qv::RTrim(r.draftNumber);
        if (!cfd_) {
            bl.message = QStringLiteral("sin registro CFD para generar el comprobante");
            batch_ << bl;
            continue;
        }
        const bool ran = qv::screens::Trapped([&] {
            const revenue::issue::IssueOutcome o =
                revenue::issue::IssueDraft(*cfd_, r, approvalNumber_, approvalYear_, issuerCode_);
            bl.folio = o.folio;
            bl.uuid = o.uuid;
            bl.message = o.message;
            bl.result = o.stage == revenue::issue::IssueStage::Stamped            ? Result::Stamped
                        : o.stage == revenue::issue::IssueStage::IssuedNotStamped ? Result::IssuedNotStamped
                                                                                    : Result::NotIssued;
        });
        if (!ran && bl.message.isEmpty())
            bl.message = QStringLiteral("error al emitir");
        batch_ << bl;
        if (!isActiveWindow() && isEnabled())
            activateWindow();
    }
    working_ = false;

    if (batch_.isEmpty() && !closeRequested())
        qv::ShowMessage(QStringLiteral("No se seleccionó ningún documento; no se generó nada."), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
    else if (!batch_.isEmpty()) {
        bool allStamped = true;
        for (const BatchLine& l : batch_)
            allStamped = allStamped && l.result == Result::Stamped && l.message.isEmpty();
        qv::ShowMessage(BatchReport(batch_), qv::MsgButtons::Ok,
                        allStamped ? qv::MsgIcon::Information : qv::MsgIcon::Warning);
    }
    // The issued drafts leave the list.
    reloadPending_ = true;
    RefreshGrid();
    if (model_->rowCount() > 0 && keptRow >= 0)
        grid_->setCurrentIndex(model_->index(qMin(keptRow, model_->rowCount() - 1), ColSeleccionado));
}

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
        switch (l.result) {
        case Result::Stamped:
            out << draft + QStringLiteral(": emitido como ") + DocName(l.series, l.folio)
                       + QStringLiteral(" y timbrado, UUID ") + l.uuid
                       + (l.message.isEmpty() ? QString() : QStringLiteral(" (") + l.message + QLatin1Char(')'));
            break;
        case Result::IssuedNotStamped:
            out << draft + QStringLiteral(": emitido como ") + DocName(l.series, l.folio)
                       + QStringLiteral(" pero NO timbrado; queda pendiente de timbrar")
                       + (l.message.isEmpty() ? QString() : QStringLiteral(" (") + l.message + QLatin1Char(')'));
            break;
        case Result::NotIssued:
            out << draft + QStringLiteral(": NO emitido; sigue en captura")
                       + (l.message.isEmpty() ? QString() : QStringLiteral(" (") + l.message + QLatin1Char(')'));
            break;
        }
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace revenue

/*
 * Finds issued documents by series and number, rebuilds the CFD record in memory and, on separate
 * commands, stamps or prints that record. Buttons, menu entries and the public methods reach the
 * private handlers through the same three action names. A search leaves its result in cfd_, keys_,
 * facMov151_, foundSeries_, foundNumber_ and found_; stamping works from these members and not
 * from what the boxes show at that moment. A search must therefore have succeeded before stamping
 * goes ahead, while printing takes cfd_ as it stands.
 */
#include "revenue/cfd32/WWKGENERACFDOLDNC.h"

#include "common/cfd/CFD.h"
#include "revenue/cfd32/PCFDCREACFDZEP_MOD.h"
#include "revenue/cfd32/PCFDCREARXML1_MOD.h"
#include "revenue/cfd32/RCFDIMPRIMEFACTURADIF_MOD.h"
#include "revenue/cfdi/CfdiSettings.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/MainForm.h"

#include <QPushButton>
#include <QStringList>

#include <utility>
#include <vector>
#include "runtime/data/IgnoreStatus.h"

namespace revenue {

namespace {

// The series of the first approval rows, handed to the builder with 28140.
bool firstApprovalSeries(const QString& series) {
    static const QStringList names = {
        QStringLiteral("DDFFTC"),  QStringLiteral("DDFRTC"),  QStringLiteral("DDFCTC"),  QStringLiteral("DQUEFTQ"),
        QStringLiteral("DQUERTQ"), QStringLiteral("DQUECTQ"), QStringLiteral("DJALFTJ"), QStringLiteral("DJALRTJ"),
        QStringLiteral("DJALCTJ"), QStringLiteral("DNAYFTN"), QStringLiteral("DNAYRTN")};
    // The comparison is of the whole text and by case; it works on the typed series because
    // series() already returns it in capitals.
    return names.contains(qv::RTrim(series));
}

void info(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

// These names tie the declared buttons to the handlers set in the constructor. A button and its
// handler must use the same constant, or the action has nothing to run.
const QString kSearch = QStringLiteral("search");
const QString kStamp = QStringLiteral("stamp");
const QString kPrint = QStringLiteral("print");

} // namespace

// Built once, at the first call, and kept for the life of the program, so the reference stays
// valid. It reads the action names above and the base form's field names, which are themselves set
// during start-up, so it must not be called from another static initialiser.
const qv::screens::FormDecl& WWKGENERACFDOLDNC::Declaration() {
    static const qv::screens::FormDecl decl{
        .object = QStringLiteral("WWKGENERACFDOLDNC"),
        .caption = QStringLiteral("Reimpresión de Comprobante Fiscal Digital"),
        .helpTopic = QStringLiteral("HLP_WWkGeneraCFDOldNC.htm"),
        .left = 0,
        .top = 0,
        .width = 7695,
        .height = 3900,
        .fields = Fields(QStringLiteral("Número de Serie"), QStringLiteral("Número de Documento"),
                         {{QStringLiteral("lbl9"), QStringLiteral("Nota: En el número de documento debe")},
                          {QStringLiteral("lbl10"), QStringLiteral("anteponer ceros si es el caso (ejemplo: 00000015)")}}),
        .buttons = {{.name = QStringLiteral("Btn_enter"), .text = QStringLiteral("Buscar CFD"), .action = kSearch},
                    {.name = QStringLiteral("qvBtnTimbrar"), .text = QStringLiteral("Timbrar CFD"), .action = kStamp},
                    {.name = QStringLiteral("qvBtn8"), .text = QStringLiteral("Imprimir CFD"), .action = kPrint},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Cerrar"), .closes = true}},
        .actions = {kSearch, kStamp, kPrint},
    };
    return decl;
}

// The record is created here so that Record() and the handlers can dereference cfd_ before any
// search has run.
WWKGENERACFDOLDNC::WWKGENERACFDOLDNC() : DocumentNumberForm(Declaration()), cfd_(std::make_shared<CFD>()) {
    OnAction(kSearch, [this] { search(); });
    OnAction(kStamp, [this] { stamp(); });
    OnAction(kPrint, [this] { print(); });
    // Menu ids lead to the same actions as the buttons. The ids must equal those given in
    // QVActivated, since the base form looks them up by text and passes an unknown one to the
    // standard commands.
    OnMenu(QStringLiteral("Imprime"), kPrint);
    OnMenu(QStringLiteral("Timbra"), kStamp);
}

WWKGENERACFDOLDNC::~WWKGENERACFDOLDNC() = default;

QPushButton* WWKGENERACFDOLDNC::SearchButton() const { return Button(QStringLiteral("Btn_enter")); }

void WWKGENERACFDOLDNC::qv_Init_all() {
    DocumentNumberForm::qv_Init_all();
    frAV5Succve = 0;
    frAV6UopCve = 0;
    // A new record replaces the old one instead of being cleared field by field, so no value of an
    // earlier document can stay behind. The search members below are reset with it because they
    // describe that record.
    cfd_ = std::make_shared<CFD>();
    foundSeries_.clear();
    foundNumber_.clear();
    found_ = false;
    keys_.clear();
    facMov151_ = 0;
}

void WWKGENERACFDOLDNC::QVActivated() {
    BQVM_MOD::SetScreenActions({{QStringLiteral("Imprimir CFD"), QStringLiteral("Imprime")},
                                {QStringLiteral("Timbrar CFD"), QStringLiteral("Timbra")}});
}

// The confirm command searches; the refresh command shows the fields again.
void WWKGENERACFDOLDNC::QVMoveMnu(int n) {
    // The base form would only take the box values on 7; here the same command runs the whole
    // search.
    if (n == 7)
        Search();
    else
        DocumentNumberForm::QVMoveMnu(n);
}

// The public methods go through Run, so a call from code follows the same path as the button; the
// lower-case methods do the work.
void WWKGENERACFDOLDNC::Search() { Run(kSearch); }
void WWKGENERACFDOLDNC::Stamp() { Run(kStamp); }
void WWKGENERACFDOLDNC::Print() { Run(kPrint); }

void WWKGENERACFDOLDNC::search() {
    if (QPushButton* b = SearchButton())
        b->setFocus();
    const QString seriesValue = series();
    const QString numberValue = number();
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W05912"), screenName(),
        QStringLiteral("SELECT alfc, tipcte, numfact, numser, scfc, emfc, tipdoc, FacMov151 FROM ZEP.FACT WHERE "
                       "emfc = ? AND scfc = ? AND numser = ? AND numfact = ? ORDER BY emfc, scfc, alfc, tipcte, "
                       "tipdoc"));
    // The markers are bound in the order of the WHERE clause: frAV5Succve goes to emfc and
    // frAV6UopCve to scfc. The GetShort and GetText positions below follow the SELECT list, so a
    // column added in the middle moves them all.
    c.SetShort(1, frAV5Succve).SetShort(2, frAV6UopCve).SetText(3, qv::RTrim(seriesValue));
    c.SetText(4, qv::RTrim(numberValue));
    // Rows are gathered in locals. A search that finds nothing returns before any member changes,
    // and the document found earlier keeps its record, keys and numbers together.
    bool found = false;
    qv::Currency approval;
    short year = 0;
    std::vector<revenue::documents::DocumentKey> keys;
    short facMov151 = 0;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        found = true;
        revenue::documents::DocumentKey k;
        k.alfc = c.GetShort(1);
        k.tipcte = c.GetShort(2);
        k.numfact = qv::RTrim(c.GetText(3));
        k.numser = qv::RTrim(c.GetText(4));
        k.scfc = c.GetShort(5);
        k.emfc = c.GetShort(6);
        k.tipdoc = c.GetShort(7);
        keys.push_back(k);
        // Each row overwrites this value, so the last one stays. That is enough for stamping,
        // which goes on only when a single row was found.
        facMov151 = c.GetShort(8);
        // The choice depends on the typed series alone, so every row gives the same value: DDFFTC
        // is in the list and gives 28140, a series outside it gives 28200.
        approval = qv::Currency::fromInt(firstApprovalSeries(seriesValue) ? 28140 : 28200);
        year = 2009;
    }
    c.SetClosable();
    if (!found) {
        info(QStringLiteral("No existe Factura!!"));
        return;
    }
    // The search only rebuilds the record: sending it is the explicit
    // "Timbrar CFD".
    qv::data::IgnoreStatus(PCFDCREACFDZEP_MOD::Build(*cfd_, approval, year, frAV5Succve, frAV6UopCve,
                                                     qv::RTrim(seriesValue), qv::RTrim(numberValue)),
                           "the invoice was found just above: the record is rebuilt from it");
    // The members are set after Build has returned, so they describe the record that cfd_ now
    // holds.
    found_ = true;
    keys_ = std::move(keys);
    facMov151_ = facMov151;
    foundSeries_ = qv::RTrim(seriesValue);
    foundNumber_ = qv::RTrim(numberValue);
    info(QStringLiteral("Se Encontró el CFD, proceda a imprimirlo"));
}

void WWKGENERACFDOLDNC::stamp() {
    if (!found_ || keys_.empty()) {
        info(QStringLiteral("Busque primero el CFD que desea timbrar."));
        return;
    }
    // A document stamped already (as 3.3 or 3.2) is told before anything is
    // asked (the sending itself refuses it too).
    for (const revenue::documents::DocumentKey& k : keys_) {
        // Every key is looked at before the count is tested. With two documents of which one holds
        // a folio, the user is told that folio and not that the number is ambiguous.
        const QString held = PCFDCREARXML1_MOD::StoredUuid(k);
        if (!held.isEmpty()) {
            info(QStringLiteral("El Documento ya tiene Folio Fiscal ") + held);
            return;
        }
    }
    // The record is built from the series and folio: when they name more
    // than one document it cannot be told which one it is.
    if (keys_.size() > 1) {
        qv::ShowMessage(QStringLiteral("NO Fue Posible Timbrar el Documento %1-%2: la serie y el folio son de %3 "
                                       "documentos de la unidad; no se envió a timbrar.")
                            .arg(foundSeries_, foundNumber_)
                            .arg(keys_.size()),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return;
    }
    // The question names the pair that was found. The boxes may have been edited since the search,
    // and their text is not what would be sent.
    if (!qv::AskYesNo(QStringLiteral("¿Desea enviar el CFD %1-%2 al servicio de timbrado?")
                          .arg(foundSeries_, foundNumber_)))
        return;
    // The sending guards the document (its fiscal folio, its "being stamped"
    // mark, an earlier send) and shows what became of it.
    QString folioFiscal, uuid;
    qv::Currency position;
    // Exactly one key is left at this point: an empty list and a longer one have both returned
    // above.
    const auto outcome = PCFDCREARXML1_MOD::Execute(*cfd_, {.key = keys_.front(), .facMov151 = facMov151_},
                                                    folioFiscal, position, 0, &uuid);
    // A document that proves to be stamped already counts as stamped in the panel text; any other
    // outcome reads "sin timbrar".
    const bool stamped =
        outcome == PCFDCREARXML1_MOD::Outcome::Stamped || outcome == PCFDCREARXML1_MOD::Outcome::AlreadyStamped;
    // Without a main window the panel text is skipped; the outcome of the sending does not depend
    // on it.
    if (auto* frame = qv::MainForm::Instance())
        frame->SetPanel(3, stamped ? QStringLiteral("CFD %1-%2 timbrado").arg(foundSeries_, foundNumber_)
                                   : QStringLiteral("CFD %1-%2 sin timbrar").arg(foundSeries_, foundNumber_));
    Values().ShowAll();
}

void WWKGENERACFDOLDNC::print() {
    // The record printed is the one in cfd_, whatever series and number the boxes show now.
    RCFDIMPRIMEFACTURADIF_MOD::Execute(*cfd_, QString());
    Values().ShowAll();
}

} // namespace revenue

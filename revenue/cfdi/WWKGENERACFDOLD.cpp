/*
 * Runs the screen that, given a series and invoice number, prints the CFDI of a document that has
 * its UUID and recovers the UUID of one whose stamping answer was lost; it sends nothing to be
 * stamped. generate() lists the matching rows, takes a stored UUID as it is and passes a row that
 * went out without one to recover(), which works under the stamping mark and asks the lookup
 * service. The two share outcome_: recover() returns only a UUID or "", and generate() reads
 * outcome_ to know whether to stop. The branch and unit must be set before QVStart and generate(),
 * which bind them to their queries.
 */
#include "revenue/cfdi/WWKGENERACFDOLD.h"

#include "common/cfd/CFD.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PGUARDAFOLIOCFDI_MOD.h"
#include "revenue/cfdi/RCFDIMPRIMEFACTURA_MOD.h"
#include "revenue/cfdi/StampedUuid.h"
#include "revenue/cfdi/StampingMark.h"

#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/BQVM_MOD.h"

#include <vector>

namespace revenue {

namespace {

// One name ties the button, the declared actions, the handler and the "Imprime" menu entry
// together; a different text in one of them would leave it without generate().
const QString kGenerate = QStringLiteral("generate");

void info(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

} // namespace

const qv::screens::FormDecl& WWKGENERACFDOLD::Declaration() {
    static const qv::screens::FormDecl decl{
        .object = QStringLiteral("WWKGENERACFDOLD"),
        .caption = QStringLiteral("Factura CFDI - [ Comprobante Fiscal Digital por Internet ]"),
        .helpTopic = QStringLiteral("HLP_WWkGeneraCFDOld.htm"),
        .width = 10530,
        .height = 3015,
        .fields = Fields(QStringLiteral("Número de serie:"), QStringLiteral("Número de factura:"),
                         {{QStringLiteral("lbl8"), QStringLiteral("Nota: En el número de factura debe anteponer ceros "
                                                                  "si es el caso (ejemplo: 00000015).")}}),
        .buttons = {{.name = QStringLiteral("qvBtn7"), .text = QStringLiteral("Generar / Imprimir CFDI"),
                     .action = kGenerate},
                    {.name = QStringLiteral("Btn_cancel"), .text = QStringLiteral("Cerrar"), .closes = true}},
        .actions = {kGenerate},
        .groupFields = true,
    };
    return decl;
}

WWKGENERACFDOLD::WWKGENERACFDOLD() : DocumentNumberForm(Declaration()), cfd_(std::make_shared<CFD>()) {
    OnAction(kGenerate, [this] { generate(); });
    OnMenu(QStringLiteral("Imprime"), kGenerate);
}

WWKGENERACFDOLD::~WWKGENERACFDOLD() = default;

// Zeroes the branch and unit, so a caller's values have to be set after this, not before.
void WWKGENERACFDOLD::qv_Init_all() {
    DocumentNumberForm::qv_Init_all();
    frSucCve = 0;
    frUopCve = 0;
    outcome_ = Outcome::None;
}

void WWKGENERACFDOLD::QVStart() {
    DocumentNumberForm::QVStart();
    // The unit's invoice series as the starting value.
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W05702"), QStringLiteral("WWKGENERACFDOLD"),
        QStringLiteral("SELECT UopCve, SucCve, UopSerFact FROM ZEP.BCUOPERATIVAS WHERE SucCve = ? AND UopCve = ? "
                       "ORDER BY SucCve, UopCve"));
    c.SetShort(1, frSucCve).SetShort(2, frUopCve);
    // When the unit has no row, the series field is left as the base class set it.
    if (c.FetchFirst() == 0) Values().SetText(Series, qv::RTrim(c.GetText(3)).toUpper());
    c.SetClosable();
}

void WWKGENERACFDOLD::QVActivated() {
    BQVM_MOD::SetScreenActions({{QStringLiteral("Generar / Imprimir CFDI"), QStringLiteral("Imprime")}});
}

void WWKGENERACFDOLD::generate() {
    // Cleared on each run because the loop below tests it after recover(): a Busy left from an
    // earlier press would stop this one at its first recovered row.
    outcome_ = Outcome::None;
    const QString seriesValue = series();
    const QString numberValue = number();
    if (qv::Trim(numberValue).isEmpty()) {
        info(QStringLiteral("Es Necesario el Número de Factura"));
        outcome_ = Outcome::Refused;
        return;
    }

    // The documents of that series and number: each one (an invoice and a
    // charge note may share them) is looked after under its own key.
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("W05703"), QStringLiteral("WWKGENERACFDOLD"),
        QStringLiteral("SELECT alfc, numfact, numser, scfc, emfc, FolioFiscal, tipdoc, ncliente, tipcte, FacMov151, "
                       "cancelfac, FacTimbrando FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND numser = ? AND "
                       "numfact = ? ORDER BY emfc, scfc, alfc, tipcte, tipdoc"));
    c.SetFetchSize(10);
    c.SetShort(1, frSucCve).SetShort(2, frUopCve).SetText(3, seriesValue).SetText(4, numberValue);
    // All rows are copied and the cursor closed before any is handled, since recover() commits and
    // rolls back on the same connection.
    std::vector<DocRow> rows;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        DocRow r;
        r.key.alfc = c.GetShort(1);
        r.key.numfact = qv::RTrim(c.GetText(2));
        r.key.numser = qv::RTrim(c.GetText(3));
        r.key.scfc = c.GetShort(4);
        r.key.emfc = c.GetShort(5);
        r.folioFiscal = qv::RTrim(c.GetText(6));
        r.key.tipdoc = c.GetShort(7);
        r.key.tipcte = c.GetShort(9);
        r.facMov151 = c.GetShort(10);
        r.cancelfac = qv::RTrim(c.GetText(11));
        r.mark = qv::Trim(c.GetText(12));
        rows.push_back(r);
    }
    c.SetClosable();
    if (rows.empty()) {
        info(QStringLiteral("El número de Documento No Existe "));
        outcome_ = Outcome::None;
        return;
    }

    QString toPrint;
    bool recovered = false;
    for (const DocRow& r : rows) {
        // Tested before the UUID, so a cancelled document is not printed even when stamped. It
        // also ends the whole run: if the first row was recovered and the second is cancelled, the
        // first keeps its stored UUID but nothing is printed.
        if (r.cancelfac == QLatin1String("X")) {
            info(QStringLiteral("El Documento esta Cancelado, No es posible generar un Folio Fiscal ") + r.folioFiscal);
            outcome_ = Outcome::Cancelled;
            return;
        }
        if (cfdi::IsUuid(r.folioFiscal)) {
            // One UUID is printed per run, that of the last row in key order that has one.
            toPrint = qv::Trim(r.folioFiscal);
            continue;
        }
        // Without fiscal folio and never sent: nothing to recover, and
        // nothing is stamped here.
        if (qv::Trim(r.folioFiscal).isEmpty() && r.mark.isEmpty())
            continue;
        const QString uuid = recover(r);
        // An empty UUID alone does not stop the loop: a row that is gone, or that the service does
        // not know, leaves outcome_ at None and the next row is tried.
        if (outcome_ == Outcome::Busy || outcome_ == Outcome::ServiceFailed || outcome_ == Outcome::Uncertain)
            return;
        if (!uuid.isEmpty()) {
            toPrint = uuid;
            recovered = true;
        }
    }

    if (toPrint.isEmpty()) {
        outcome_ = Outcome::NothingToPrint;
        return;
    }
    // Recovered also covers a UUID another program stored after the list was read, since that too
    // comes back through recover().
    outcome_ = recovered ? Outcome::Recovered : Outcome::Printed;
    short result = 0;
    RCFDIMPRIMEFACTURA_MOD::Execute(*cfd_, toPrint, result, environment);
}

QString WWKGENERACFDOLD::recover(const DocRow& r) {
    // The document went out and its answer was lost: the service is asked
    // under the document's mark, so that no stamping run sends it meanwhile.
    // The portal reports that failed before are made first.
    QString unmarked;
    cfdi::ReportPendingToPortal(&unmarked);
    if (!unmarked.isEmpty())
        qv::ShowMessage(unmarked, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    // The row is read again under its lock, so this answer, not the listed values, decides. It
    // must run outside a unit of work, or it comes back Busy.
    const cfdi::StampingMark mark = cfdi::TakeStampingMark(r.key);
    switch (mark.state) {
    case cfdi::StampingMark::Missing:
        return {};
    case cfdi::StampingMark::Busy:
        qv::ShowMessage(mark.BusyText(r.key), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        outcome_ = Outcome::Busy;
        return {};
    // No mark was written in this case, so there is none to clear or put back.
    case cfdi::StampingMark::AlreadyStamped:
        return mark.uuid;
    case cfdi::StampingMark::Taken:
        break;
    }
    // From here the mark is ours and each path must settle it: Failed and Refused come back with
    // it already put back, Recovered has it cleared when the UUID is stored, and Send puts it back
    // below.
    const cfdi::EarlierSend earlier = cfdi::ResolveEarlierSend(r.key, mark, r.facMov151);
    switch (earlier.outcome) {
    case cfdi::EarlierSend::Failed:
        qv::ShowMessage(QStringLiteral("No fue posible consultar el Folio Fiscal del documento en el servicio de "
                                       "CFDI; el documento no se modificó.") +
                            qv_strf_mod::NewLine() + qv_strf_mod::NewLine() + earlier.text,
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        outcome_ = Outcome::ServiceFailed;
        return {};
    case cfdi::EarlierSend::Refused:
        qv::ShowMessage(earlier.text, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        outcome_ = Outcome::Uncertain;
        return {};
    // If storing fails, "" comes back with outcome_ unchanged, so the UUID is not printed and the
    // loop goes on.
    case cfdi::EarlierSend::Recovered:
        // Stored, spread and reported to the portal; then printed.
        return PGUARDAFOLIOCFDI_MOD::Execute(r.key, earlier.uuid, 0) ? earlier.uuid : QString();
    // The mark is restored, not released: a blank mark beside a blank fiscal folio reads as never
    // sent, and generate() would then skip the row without asking the service. The old mark also
    // keeps its old time, so its waiting period does not start again.
    case cfdi::EarlierSend::Send:
        break;
    }
    // The service knows no stamp of it: the document stays as it was, mark
    // included, for the pending-stamping panel. A mark not put back leaves
    // this program's, which says the same; the clerk is told.
    if (const QString left = cfdi::RestoreStampingMark(r.key, mark); !left.isEmpty())
        qv::ShowMessage(left, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return {};
}

} // namespace revenue

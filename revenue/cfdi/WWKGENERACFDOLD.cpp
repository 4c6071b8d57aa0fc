#include "revenue/cfdi/WWKGENERACFDOLD.h"

#include "common/cfd/CFD.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/cfdi/PGUARDAFOLIOCFDI_MOD.h"
#include "revenue/cfdi/PMARCACARGA1UID_MOD.h"
#include "revenue/cfdi/RCFDIMPRIMEFACTURA_MOD.h"
#include "revenue/cfdi/StampedUuid.h"
#include "revenue/cfdi/StampingMark.h"

#include "runtime/core/Date.h"
#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/ui/BQVM_MOD.h"

#include <vector>

namespace revenue {

namespace {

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
    if (c.FetchFirst() == 0) Values().SetText(Series, qv::RTrim(c.GetText(3)).toUpper());
    c.SetClosable();
}

void WWKGENERACFDOLD::QVActivated() {
    BQVM_MOD::SetScreenActions({{QStringLiteral("Generar / Imprimir CFDI"), QStringLiteral("Imprime")}});
}

void WWKGENERACFDOLD::generate() {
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
                       "cancelfac, FacFolCore, fecfact, FacTipoCoreNe FROM ZEP.FACT WHERE emfc = ? AND scfc = ? "
                       "AND numser = ? AND numfact = ? ORDER BY emfc, scfc, alfc, tipcte, tipdoc"));
    c.SetFetchSize(10);
    c.SetShort(1, frSucCve).SetShort(2, frUopCve).SetText(3, seriesValue).SetText(4, numberValue);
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
        r.client = c.GetLong(8);
        r.key.tipcte = c.GetShort(9);
        r.facMov151 = c.GetShort(10);
        r.cancelfac = qv::RTrim(c.GetText(11));
        r.coreFolio = c.GetLong(12);
        r.issued = c.GetDateValue(13);
        r.tipoCore = c.GetShort(14);
        rows.push_back(r);
    }
    c.SetClosable();
    if (rows.empty()) {
        info(QStringLiteral("El número de Documento No Existe "));
        outcome_ = Outcome::None;
        return;
    }

    QString toPrint;
    for (const DocRow& r : rows) {
        if (r.cancelfac == QLatin1String("X")) {
            info(QStringLiteral("El Documento esta Cancelado, No es posible generar un Folio Fiscal ") + r.folioFiscal);
            outcome_ = Outcome::Cancelled;
            return;
        }
        if (cfdi::IsUuid(r.folioFiscal)) {
            toPrint = qv::Trim(r.folioFiscal);
            outcome_ = Outcome::Printed;
            continue;
        }
        const QString uuid = generate(r);
        // A document stamped now had its page opened by the stamping step.
        if (!uuid.isEmpty() && outcome_ != Outcome::Stamped) toPrint = uuid;
        if (outcome_ == Outcome::Busy || outcome_ == Outcome::ServiceFailed || outcome_ == Outcome::Uncertain) break;
    }

    if (!toPrint.isEmpty()) {
        short result = 0;
        RCFDIMPRIMEFACTURA_MOD::Execute(*cfd_, toPrint, result, environment);
    }
}

QString WWKGENERACFDOLD::generate(const DocRow& r) {
    // Not stamped, or stamped with its answer lost: the document is this
    // program's (a second program is refused) and the service is asked before
    // anything is sent again. The portal reports that failed before are made
    // first.
    cfdi::ReportPendingToPortal();
    const cfdi::StampingMark mark = cfdi::TakeStampingMark(r.key);
    switch (mark.state) {
    case cfdi::StampingMark::Missing:
        info(QStringLiteral("El número de Documento No Existe "));
        outcome_ = Outcome::None;
        return {};
    case cfdi::StampingMark::Busy:
        qv::ShowMessage(mark.BusyText(r.key), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        outcome_ = Outcome::Busy;
        return {};
    case cfdi::StampingMark::AlreadyStamped:
        outcome_ = Outcome::Printed;
        return mark.uuid;
    case cfdi::StampingMark::Taken:
        break;
    }
    // A document that went out before may be stamped already: the service is
    // asked, and its UUID taken only when it is this document's. One never
    // sent is stamped without asking.
    const short year = r.issued.isEmptyDay() ? 0 : short(r.issued.year());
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
    case cfdi::EarlierSend::Recovered:
        // Stored, spread and reported to the portal; then printed.
        if (!PGUARDAFOLIOCFDI_MOD::Execute(r.key, earlier.uuid, 0)) {
            outcome_ = Outcome::None;
            return {};
        }
        outcome_ = Outcome::Recovered;
        return earlier.uuid;
    case cfdi::EarlierSend::Send:
        break;
    }

    // Not stamped at the service: the document is stamped now (the stamping
    // step marks it again) and its UUID spread.
    cfdi::ReleaseStampingMark(r.key, mark);
    int approval = 0, tipo = 0;
    QString uuid;
    PCFDIV3_MOD::Execute(*cfd_, r.key, approval, 2009, uuid, tipo, environment, 0);
    if (uuid.isEmpty()) {
        outcome_ = Outcome::NotStamped;
        return {};
    }
    outcome_ = Outcome::Stamped;
    PMARCACARGA1UID_MOD::Execute(r.key, r.coreFolio, year, r.client, uuid, 0, r.tipoCore);
    return uuid;
}

} // namespace revenue

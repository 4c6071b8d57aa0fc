#include "revenue/issue/IssueChain.h"

#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/cfdi/PMARCACARGA1UID_MOD.h"
#include "revenue/issue/PCREAFACTURA_MOD.h"
#include "revenue/issue/PFOLIOSDEF_MOD.h"
#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/data/DataLayer.h"

#if ZEP_ISSUE_WITH_CFD
#include "revenue/cfd/CFD.h"
#endif

namespace revenue::issue {

namespace {

StampStep& stampStep()
{
    static StampStep step;
    return step;
}

SpreadStep& spreadStep()
{
    static SpreadStep step;
    return step;
}

void DefaultStamp(CFD& cfd, int& approvalNumber, short approvalYear, short branch, short unit, const QString& series,
                  const QString& folio, QString& uuid, int& issuerCode, const QString& environment, short origin)
{
    PCFDIV3_MOD::Execute(cfd, approvalNumber, approvalYear, branch, unit, series, folio, uuid, issuerCode, environment,
                         origin);
}

void DefaultSpread(short branch, short unit, const QString& series, short tipdoc, const QString& folio, int coreFolio,
                   short year, int clientNumber, const QString& uuid, short origin, short tipoCoreNE)
{
    QString s = series, f = folio, u = uuid;
    PMARCACARGA1UID_MOD::Execute(branch, unit, s, tipdoc, f, coreFolio, year, clientNumber, u, origin, tipoCoreNE);
}

QString DocumentName(const QString& series, const QString& folio)
{
    return series.trimmed() + QLatin1Char('-') + folio;
}

} // namespace

StampStep SetStampStep(StampStep step)
{
    StampStep previous = stampStep();
    stampStep() = std::move(step);
    return previous;
}

SpreadStep SetSpreadStep(SpreadStep step)
{
    SpreadStep previous = spreadStep();
    spreadStep() = std::move(step);
    return previous;
}

std::shared_ptr<CFD> NewCfdRecord()
{
#if ZEP_ISSUE_WITH_CFD
    return std::make_shared<CFD>();
#else
    return {};
#endif
}

IssueOutcome IssueDraft(CFD& cfd, const IssueRequest& r, int& approvalNumber, short approvalYear, int& issuerCode)
{
    IssueOutcome o;
    const bool notices = r.origin == 0;
    auto tell = [&](const QString& text) {
        o.message = text;
        if (notices)
            qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    };

    // 1. The definitive folio, under the series lock (held until the copy ends);
    // 2. the copy and the deletion of the draft: one transaction, committed
    //    before the stamping call. A folio that someone wrote without the lock
    //    is passed over: the next one is taken.
    QString folio;
    PCREAFACTURA_MOD::CopyResult copied = PCREAFACTURA_MOD::CopyResult::FolioTaken;
    for (int attempt = 0; attempt < 5 && copied == PCREAFACTURA_MOD::CopyResult::FolioTaken; ++attempt) {
        const int st = PFOLIOSDEF_MOD::Allocate(r.branch, r.unit, r.series, r.tipdoc, folio);
        if (st != 0 || folio.isEmpty()) {
            qv::data::RollbackAll();
            tell(PFOLIOSDEF_MOD::RefusalText(st, r.series));
            return o;
        }
        copied = PCREAFACTURA_MOD::Copy(r.branch, r.unit, r.draftNumber, r.series, r.tipdoc, folio, o.coreFolio, o.year,
                                        o.clientNumber);
    }
    if (copied == PCREAFACTURA_MOD::CopyResult::DraftMissing) {
        tell(QStringLiteral("El documento %1 ya no existe en captura: pudo haberse emitido o eliminado en otra sesión. "
                            "No se emitió nada.")
                 .arg(DocumentName(r.series, PCREAFACTURA_MOD::DraftKey(r.draftNumber))));
        return o;
    }
    if (copied == PCREAFACTURA_MOD::CopyResult::FolioTaken) {
        tell(QStringLiteral("El folio %1 ya pertenece a otro documento. No se emitió nada; intente de nuevo.")
                 .arg(DocumentName(r.series, folio)));
        return o;
    }
    o.stage = IssueStage::IssuedNotStamped;
    o.folio = folio;
    if (notices)
        qv::ShowMessage(PFOLIOSDEF_MOD::NoticeText(r.series, folio), qv::MsgButtons::Ok, qv::MsgIcon::Information);

    // 3. The CFDI, built and stamped. A failure leaves the issued document
    //    complete and without UUID.
    QString uuid;
    QString failure;
    try {
        const StampStep& step = stampStep();
        if (step)
            step(cfd, approvalNumber, approvalYear, r.branch, r.unit, r.series, folio, uuid, issuerCode,
                 r.environment, r.origin);
        else
            DefaultStamp(cfd, approvalNumber, approvalYear, r.branch, r.unit, r.series, folio, uuid, issuerCode,
                         r.environment, r.origin);
    } catch (const qv::QvError& e) {
        qv::data::RollbackAll();   // nothing of a failed stamp stays pending
        uuid.clear();
        failure = e.text();
    }
    uuid = uuid.trimmed();
    if (uuid.isEmpty()) {
        QString text = QStringLiteral("El Documento %1 quedó emitido pero NO fue timbrado").arg(DocumentName(r.series, folio));
        if (!failure.isEmpty())
            text += QStringLiteral(" (") + failure + QLatin1Char(')');
        text += QStringLiteral(". Con su folio definitivo puede timbrarlo desde la opción Generación de CFDI.");
        tell(text);
        return o;
    }
    o.uuid = uuid;
    o.stage = IssueStage::Stamped;

    // 4. The UUID spread, only for a stamped document.
    try {
        const SpreadStep& step = spreadStep();
        if (step)
            step(r.branch, r.unit, r.series, r.tipdoc, folio, o.coreFolio, o.year, o.clientNumber, uuid, r.origin,
                 r.tipoCoreNE);
        else
            DefaultSpread(r.branch, r.unit, r.series, r.tipdoc, folio, o.coreFolio, o.year, o.clientNumber, uuid,
                          r.origin, r.tipoCoreNE);
    } catch (const qv::QvError& e) {
        qv::data::RollbackAll();
        tell(QStringLiteral("El Documento %1 quedó timbrado (UUID %2) pero no fue posible marcarlo en sus documentos "
                            "relacionados: %3")
                 .arg(DocumentName(r.series, folio), uuid, e.text()));
    }
    return o;
}

} // namespace revenue::issue

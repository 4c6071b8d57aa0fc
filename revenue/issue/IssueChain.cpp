/*
 * Turns a captured draft into an issued, stamped fiscal document. IssueDraft first collects the
 * reasons to refuse, then takes a folio and copies the draft under it, then stamps the issued
 * document and finally marks related documents. The copy is committed before stamping, so a failed
 * stamp does not undo the issue; IssueOutcome's stage tells the caller how far it got. The
 * stamping call can be replaced through SetStampStep, which changes a step shared by the whole
 * process.
 */
#include "revenue/issue/IssueChain.h"

#include "revenue/cfdi/CfdiRules.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/cfdi/PMARCACARGA1UID_MOD.h"
#include "revenue/documents/DocumentAmounts.h"
#include "revenue/issue/PCREAFACTURA_MOD.h"
#include "revenue/issue/PFOLIOSDEF_MOD.h"
#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <vector>

#if ZEP_ISSUE_WITH_CFD
#include "common/cfd/CFD.h"
#endif

namespace revenue::issue {

namespace {

StampStep& stampStep()
{
    // Empty until SetStampStep is called, and IssueDraft takes an empty step to mean DefaultStamp.
    // Being local to the function, it is built on first use and does not depend on the start-up
    // order of other files.
    static StampStep step;
    return step;
}

void DefaultStamp(CFD& cfd, const DocumentKey& key, int& approvalNumber, short approvalYear, QString& uuid,
                  int& issuerCode, const QString& environment, short origin, const revenue::cfdi::UuidSpread& spread)
{
    // Issued in this same step: it was never sent, there is nothing to look up.
    PCFDIV3_MOD::Execute(cfd, key, approvalNumber, approvalYear, uuid, issuerCode, environment, origin, spread);
}

QString DocumentName(const QString& series, const QString& folio)
{
    // Trims the blanks around the series: "A  " and "00000015" give "A-00000015".
    return series.trimmed() + QLatin1Char('-') + folio;
}

} // namespace

// Returns the step that was in force so the caller can put it back; passing an empty step restores
// DefaultStamp.
StampStep SetStampStep(StampStep step)
{
    StampStep previous = stampStep();
    stampStep() = std::move(step);
    return previous;
}

// Gives a null pointer when the build has no CFD class, so the caller must test it before passing
// the record to IssueDraft, which takes a reference.
std::shared_ptr<CFD> NewCfdRecord()
{
#if ZEP_ISSUE_WITH_CFD
    return std::make_shared<CFD>();
#else
    return {};
#endif
}

// Checks the draft against the tax authority's rules without writing anything. An empty list means
// no objection, which includes a type that carries no CFDI and a draft that was not found; a
// failed read counts as a refusal, so that nothing is issued unchecked.
QStringList DraftRefusals(const IssueRequest& r)
{
    if (r.tipdoc != 1 && r.tipdoc != 3 && r.tipdoc != 4)
        return {};   // no CFDI
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString key = PCREAFACTURA_MOD::DraftKey(r.draftNumber);
    // A negative warehouse or tipcte means the caller does not know it. The search then uses five
    // columns and may match several drafts; the copy later answers DraftsAlike for those.
    const bool wholeKey = r.warehouse >= 0 && r.tipcte >= 0;
    QString where = QStringLiteral("emfctmp = ? AND scfctmp = ? AND numfacttmp = ? AND numsertmp = ? AND tipdoctmp = ?");
    if (wholeKey)
        where += QStringLiteral(" AND alfctmp = ? AND tipctetmp = ?");
    // Shared by both cursors, whose conditions are the same text; the order here must follow the
    // question marks in it.
    const auto bind = [&](qv::data::Cursor& c) {
        c.SetShort(1, r.branch).SetShort(2, r.unit).SetText(3, key).SetText(4, r.series).SetShort(5, r.tipdoc);
        if (wholeKey)
            c.SetShort(6, r.warehouse).SetShort(7, r.tipcte);
    };
    // The two forms of the condition have different parameters, so each has its own cursor name.
    // The same holds for the cursor over the lines.
    qv::data::Cursor& h = qv::data::Cursor::Declare(
        conn, wholeKey ? QStringLiteral("P063230") : QStringLiteral("P063231"), QStringLiteral("PCREAFACTURA"),
        QStringLiteral("SELECT c_CveFormaPago, c_CveMetodoPago, DesctoTmp, retbantmp, factretentmp FROM ZEP.FACTTMP "
                       "WHERE ") +
            where);
    bind(h);
    if (const int st = h.FetchFirst(); st != 0) {
        h.SetClosable();
        if (st == 101)
            return {};   // no such draft: the copy says so
        return {QStringLiteral("No fue posible leer el documento en captura para revisarlo; intente de nuevo.")};
    }
    // Makes a two-digit code: 3 becomes "0003" and then "03", while 28 becomes "00028" and then
    // "28".
    const QString form = (QStringLiteral("000") + QString::number(h.GetShort(1))).right(2);
    const QString method = qv::Trim(h.GetText(2));
    const revenue::documents::TaxOptions options = revenue::documents::TaxOptions::ForCfdi(
        h.GetCurrency(3), h.GetShort(4) == 1, h.GetShort(5) == 1);
    h.SetClosable();

    qv::data::Cursor& l = qv::data::Cursor::Declare(
        conn, wholeKey ? QStringLiteral("P063232") : QStringLiteral("P063233"), QStringLiteral("PCREAFACTURA"),
        QStringLiteral("SELECT consfactmp, descriptmp, cantidadtmp, punitmp, ivalintmp, TasaIepsTmp, IvaIepsTmp "
                       "FROM ZEP.FACTTMP1 WHERE ") +
            where + QStringLiteral(" ORDER BY consfactmp"));
    l.SetFetchSize(50);
    bind(l);
    std::vector<revenue::cfdi::RuleLine> lines;
    int st = l.FetchFirst();
    for (; st == 0; st = l.FetchNext()) {
        // The amounts come from the shared calculation with the draft's own options, so the rules
        // judge the bases that it yields, not figures worked out separately here.
        const revenue::documents::LineAmounts a = revenue::documents::ComputeLine(
            {l.GetCurrency(3), l.GetCurrency(4), l.GetCurrency(5), l.GetCurrency(6), l.GetShort(7) == 1}, options);
        revenue::cfdi::RuleLine rl;
        rl.number = l.GetShort(1);
        rl.description = l.GetText(2);
        rl.vatRate = l.GetCurrency(5);
        rl.iepsRate = l.GetCurrency(6);
        // Keeps the smallest base among the taxes the line carries, so one base that breaks a rule
        // is not hidden by a larger one. With a VAT base of 100 and an IEPS base of 80, the first
        // call stores 100 and the second replaces it with 80. The taxed flag makes the first base
        // count whatever its value.
        const auto base = [&](bool flag, const qv::Currency& b) {
            if (!flag)
                return;
            rl.taxBase = rl.taxed && rl.taxBase < b ? rl.taxBase : b;
            rl.taxed = true;
        };
        base(a.vatCharged, a.vatBase);
        base(a.iepsCharged, a.iepsBase);
        base(a.withholding != revenue::documents::Withholding::None, a.withholdingBase);
        lines.push_back(rl);
    }
    l.SetClosable();
    // Only 101 means that all the lines were read. After another status the list may be partial,
    // and the rules must not pass a document on part of its lines.
    if (st != 101)
        return {QStringLiteral("No fue posible leer las líneas del documento en captura para revisarlas; intente de "
                               "nuevo.")};
    return revenue::cfdi::CfdiRefusals(form, method, lines);
}

// Business failures come back in the outcome's stage and message; a fatal data error raised while
// stamping or marking is thrown on to the caller. The approval number and issuer code are handed
// to the stamping step by reference.
IssueOutcome IssueDraft(CFD& cfd, const IssueRequest& r, int& approvalNumber, short approvalYear, int& issuerCode)
{
    IssueOutcome o;
    const bool notices = r.origin == 0;
    // With origin 0 the text is also shown on screen; for other origins the caller has only
    // o.message.
    auto tell = [&](const QString& text) {
        o.message = text;
        if (notices)
            qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    };

    // 0. Nothing is issued that the document's columns cannot hold, nor what
    //    the tax authority would refuse.
    QStringList refusals = PCREAFACTURA_MOD::LongTexts(r.branch, r.unit, r.draftNumber, r.series, r.tipdoc,
                                                       r.warehouse, r.tipcte);
    // Both checks run before anything is reported, so the user sees all the objections in one
    // message.
    refusals << DraftRefusals(r);
    if (!refusals.isEmpty()) {
        tell(QStringLiteral("El documento %1 no se emitió:\n").arg(DocumentName(r.series, PCREAFACTURA_MOD::DraftKey(r.draftNumber))) +
             refusals.join(QLatin1Char('\n')));
        return o;
    }

    // 1. The definitive folio, under the series lock (held until the copy ends);
    // 2. the copy and the deletion of the draft: one transaction, committed
    //    before the stamping call. A folio that someone wrote without the lock
    //    is passed over: the next one is taken.
    QString folio, held, why;
    // Starts as FolioTaken only to enter the loop. The loop repeats for that result alone, at most
    // five times, and each round allocates a new folio.
    PCREAFACTURA_MOD::CopyResult copied = PCREAFACTURA_MOD::CopyResult::FolioTaken;
    for (int attempt = 0; attempt < 5 && copied == PCREAFACTURA_MOD::CopyResult::FolioTaken; ++attempt) {
        const int st = PFOLIOSDEF_MOD::Allocate(r.branch, r.unit, r.series, r.tipdoc, folio);
        if (st != 0 || folio.isEmpty()) {
            // An empty folio with status 0 is also a failure. The rollback ends what the
            // allocation left pending before the message is put up, so no lock waits for the user
            // to answer.
            qv::data::RollbackAll();
            tell(PFOLIOSDEF_MOD::RefusalText(st, r.series));
            return o;
        }
        // Besides the result, this fills the core folio, year, client and key that the stamping
        // below works with.
        copied = PCREAFACTURA_MOD::Copy(r.branch, r.unit, r.draftNumber, r.series, r.tipdoc, folio, o.coreFolio, o.year,
                                        o.clientNumber, r.warehouse, r.tipcte, &o.key, &held, &why);
    }
    const QString draftName = DocumentName(r.series, PCREAFACTURA_MOD::DraftKey(r.draftNumber));
    if (copied == PCREAFACTURA_MOD::CopyResult::DraftMissing) {
        tell(QStringLiteral("El documento %1 ya no existe en captura: pudo haberse emitido o eliminado en otra sesión. "
                            "No se emitió nada.")
                 .arg(DocumentName(r.series, PCREAFACTURA_MOD::DraftKey(r.draftNumber))));
        return o;
    }
    if (copied == PCREAFACTURA_MOD::CopyResult::DraftsAlike) {
        tell(QStringLiteral("Hay más de un documento en captura con el número %1 (de distinto almacén o tipo de "
                            "cliente); no se emitió nada. Emítalo desde el panel de su almacén.")
                 .arg(DocumentName(r.series, PCREAFACTURA_MOD::DraftKey(r.draftNumber))));
        return o;
    }
    // Reached only when five folios in a row were taken; the message names the last one tried.
    if (copied == PCREAFACTURA_MOD::CopyResult::FolioTaken) {
        tell(QStringLiteral("El folio %1 ya pertenece a otro documento. No se emitió nada; intente de nuevo.")
                 .arg(DocumentName(r.series, folio)));
        return o;
    }
    // The copy stopped with nothing written: the draft stays, its folio free.
    if (copied == PCREAFACTURA_MOD::CopyResult::Busy) {
        tell(qv::data::HeldMessage(
            QStringLiteral("Otro usuario está modificando %1; no se emitió el documento %2. Intente de nuevo.")
                .arg(held, draftName),
            QStringLiteral("no se emitió el documento %1").arg(draftName)));
        return o;
    }
    if (copied != PCREAFACTURA_MOD::CopyResult::Issued) {
        // A non-empty held names the record that could not be saved; otherwise the message speaks
        // of the draft itself.
        tell(held.isEmpty() ? QStringLiteral("No fue posible guardar el documento %1: %2; no se emitió nada. Intente "
                                             "de nuevo.")
                                  .arg(draftName, why)
                            : QStringLiteral("No fue posible guardar %1: %2; no se emitió el documento %3. Intente de "
                                             "nuevo.")
                                  .arg(held, why, draftName));
        return o;
    }
    // The document now exists under its folio, so each return from here on reports at least this
    // stage. Trying again means stamping the issued document, not issuing the draft once more.
    o.stage = IssueStage::IssuedNotStamped;
    o.folio = folio;
    if (notices)
        qv::ShowMessage(PFOLIOSDEF_MOD::NoticeText(r.series, folio), qv::MsgButtons::Ok, qv::MsgIcon::Information);

    // 3. The CFDI, built and stamped. A failure leaves the issued document
    //    complete and without UUID.
    QString uuid;
    QString failure;
    QString unrecorded;   // stamped, its UUID not stored
    try {
        // The UUID is spread with its store, to what the draft charged.
        const revenue::cfdi::UuidSpread spread{
            .coreFolio = o.coreFolio, .year = o.year, .client = o.clientNumber, .tipoCoreNE = r.tipoCoreNE};
        const StampStep& step = stampStep();
        if (step) {
            step(cfd, o.key, approvalNumber, approvalYear, uuid, issuerCode, r.environment, r.origin, spread);
        } else {
            DefaultStamp(cfd, o.key, approvalNumber, approvalYear, uuid, issuerCode, r.environment, r.origin, spread);
            // Asked only after the default step; with a replaced step unrecorded stays empty, and
            // a missing UUID is reported as not stamped.
            unrecorded = PCFDIV3_MOD::UnrecordedUuid();
        }
    } catch (const qv::QvError& e) {
        // A fatal data error is not turned into a "not stamped" message, and goes up before the
        // rollback is tried.
        if (e.number() == qv::ErrFatalData)
            throw;
        qv::data::RollbackAll();   // nothing of a failed stamp stays pending
        // The step may have set the UUID before it failed; clearing it keeps a failed stamp from
        // being reported as stamped.
        uuid.clear();
        unrecorded.clear();
        failure = e.text();
    }
    uuid = uuid.trimmed();
    // Must come before the plain empty test: this document does have a stamp, and telling the user
    // that it was not stamped would invite a second one.
    if (uuid.isEmpty() && !unrecorded.isEmpty()) {
        tell(QStringLiteral("El Documento %1 quedó emitido y timbrado con el UUID %2, en espera de registrarse. "
                            "Regístrelo desde la opción Documentos Pendientes x Timbrar: se guarda ese UUID sin "
                            "timbrarlo otra vez.")
                 .arg(DocumentName(r.series, folio), unrecorded.trimmed()));
        return o;
    }
    if (uuid.isEmpty()) {
        QString text = QStringLiteral("El Documento %1 quedó emitido pero NO fue timbrado").arg(DocumentName(r.series, folio));
        // The exception's text has priority. LastError is used only when there is none and the
        // origin is not 0.
        if (failure.isEmpty() && r.origin != 0)
            failure = PCFDIV3_MOD::LastError();
        if (!failure.isEmpty())
            text += QStringLiteral(" (") + failure + QLatin1Char(')');
        text += QStringLiteral(". Con su folio definitivo puede timbrarlo desde la opción Documentos Pendientes x "
                               "Timbrar.");
        tell(text);
        return o;
    }
    o.uuid = uuid;
    o.stage = IssueStage::Stamped;

    // 4. The commercial system told of the remissions the spread wrote, only
    //    for a stamped document.
    try {
        // An error here no longer changes the stage: the document stays Stamped with its UUID, and
        // the problem goes into the message. A text from LastError is only stored, while an
        // exception goes through tell and is shown for origin 0.
        PMARCACARGA1UID_MOD::Execute(o.key, uuid, r.origin);
        if (!PMARCACARGA1UID_MOD::LastError().isEmpty())
            o.message = PMARCACARGA1UID_MOD::LastError();
    } catch (const qv::QvError& e) {
        if (e.number() == qv::ErrFatalData)
            throw;
        tell(QStringLiteral("El Documento %1 quedó timbrado (UUID %2) pero no fue posible marcarlo en sus documentos "
                            "relacionados: %3")
                 .arg(DocumentName(r.series, folio), uuid, e.text()));
    }
    return o;
}

} // namespace revenue::issue

#include "revenue/cfdi/StampedUuid.h"

#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/cfdi/StampingMark.h"
#include "revenue/webcfdi/Web_CFDI_BuscaUUID.h"
#include "common/portal/Web_CFDI_Polizas.h"

#include "runtime/core/Error.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/net/SOAPParm_mod.h"

#include <vector>

namespace revenue::cfdi {

namespace {

const QString kObject = QStringLiteral("PCFDIV3");

DocumentKey readKey(qv::data::Cursor& c, int first)
{
    DocumentKey k;
    k.emfc = c.GetShort(first);
    k.scfc = c.GetShort(first + 1);
    k.alfc = c.GetShort(first + 2);
    k.numser = qv::RTrim(c.GetText(first + 3));
    k.numfact = qv::RTrim(c.GetText(first + 4));
    k.tipcte = c.GetShort(first + 5);
    k.tipdoc = c.GetShort(first + 6);
    return k;
}

} // namespace

FoundUuid WhoseUuid(const QString& uuid, const DocumentKey& key)
{
    FoundUuid out;
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;

    // Held by another document: not this one's.
    qv::data::Cursor& held = qv::data::Cursor::Declare(
        conn, QStringLiteral("P097333"), kObject,
        QStringLiteral("SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc FROM ZEP.FACT WHERE FolioFiscal = ? "
                       "ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc"));
    held.SetText(1, qv::Trim(uuid));
    for (int st = held.FetchFirst(); st == 0; st = held.FetchNext()) {
        const DocumentKey k = readKey(held, 1);
        if (k != key) {
            out.owner = FoundUuid::OtherDocument;
            out.other = k;
            break;
        }
    }
    held.SetClosable();
    if (out.owner == FoundUuid::OtherDocument)
        return out;

    // The other documents of this series and folio, of any branch, unit and
    // type, that went out without their answer: any of them may be the one
    // the service stamped under that UUID.
    qv::data::Cursor& siblings = qv::data::Cursor::Declare(
        conn, QStringLiteral("P097334"), kObject,
        QStringLiteral("SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, FolioFiscal, FacTimbrando "
                       "FROM ZEP.FACT WHERE numser = ? AND numfact = ? "
                       "ORDER BY numser, numfact, emfc, scfc, alfc, tipcte, tipdoc"));
    siblings.SetText(1, key.numser).SetText(2, key.numfact);
    for (int st = siblings.FetchFirst(); st == 0; st = siblings.FetchNext()) {
        const DocumentKey k = readKey(siblings, 1);
        if (k == key)
            continue;
        const QString folio = qv::Trim(siblings.GetText(8));
        const bool wentOut = !qv::Trim(siblings.GetText(9)).isEmpty() || !folio.isEmpty();
        if (!IsUuid(folio) && wentOut) {
            out.owner = FoundUuid::Uncertain;
            out.other = k;
            break;
        }
    }
    siblings.SetClosable();
    return out;
}

QString UncertainText(const DocumentKey& key, const QString& uuid, const FoundUuid& found)
{
    const QString other = QStringLiteral("%1 de la sucursal %2, unidad %3")
                              .arg(found.other.LongName())
                              .arg(found.other.emfc)
                              .arg(found.other.scfc);
    const QString why =
        found.owner == FoundUuid::OtherDocument
            ? QStringLiteral("ese Folio Fiscal ya es del documento %1").arg(other)
            : QStringLiteral("también se envió a timbrar sin respuesta el documento %1, de la misma serie y folio; no "
                             "es posible saber de cuál de los dos es")
                  .arg(other);
    return QStringLiteral("NO Fue Posible Timbrar el Documento %1: el servicio de CFDI tiene el Folio Fiscal %2 para "
                          "la serie y el folio, pero %3. No se guardó nada ni se envió de nuevo a timbrar; el "
                          "documento queda pendiente de timbrar. Consulte con el área de facturación electrónica "
                          "qué timbre corresponde a cada documento.")
        .arg(key.LongName(), qv::Trim(uuid), why);
}

EarlierSend ResolveEarlierSend(const DocumentKey& key, const StampingMark& mark, short facMov151)
{
    EarlierSend out;
    if (mark.state != StampingMark::Taken || !mark.leftBefore)
        return out;   // never went out: nothing to ask
    // Nothing is sent now: the mark that was there goes back. One the
    // database does not put back leaves this program's, which says the same
    // (the next stamp asks the lookup service first); the clerk is told.
    const auto restored = [&](const QString& text) {
        const QString left = RestoreStampingMark(key, mark);
        return left.isEmpty() ? text : text + QStringLiteral("\n\n") + left;
    };
    const LookupAnswer asked = AskLookupService(key, facMov151);
    if (!asked.failure.isEmpty()) {
        out.outcome = EarlierSend::Failed;
        out.text = restored(asked.failure);
        return out;
    }
    if (!IsUuid(asked.uuid))
        return out;   // the service has no stamp of that series and folio
    const FoundUuid whose = WhoseUuid(asked.uuid, key);
    if (whose.owner != FoundUuid::ThisDocument) {
        out.outcome = EarlierSend::Refused;
        out.text = restored(UncertainText(key, asked.uuid, whose));
        return out;
    }
    out.outcome = EarlierSend::Recovered;
    out.uuid = asked.uuid;
    return out;
}

LookupAnswer AskLookupService(const DocumentKey& key, short facMov151)
{
    LookupAnswer a;
    try {
        Web_CFDI_BuscaUUID lookup;
        const QString known = qv::Trim(lookup.execute(qv::RTrim(key.numser), qv::RTrim(key.numfact),
                                                      facMov151 != 0 ? 11 : 2));
        if (qv::net::SOAPParm_mod::SoapErrCode != 0)
            a.failure = qv::net::SOAPParm_mod::SoapErrText;
        else if (IsUuid(known))
            a.uuid = known;
    } catch (const qv::QvError& e) {
        if (e.number() == qv::ErrFatalData)
            throw;
        a.failure = e.text();
    }
    return a;
}

UuidStored StoreUuid(const DocumentKey& key, const QString& uuid, const QString& version, QString* cause,
                     const UuidUnit& unit)
{
    qvcsgral_MOD::ConnectOnce();
    // A stamp the service gave is never lost to a moment's lock: every step
    // waits for the row (and on the embedded engine for its write lock) as
    // any write does, until it is free or the clerk gives up. A refusal of
    // the database is told with its cause, read before the rollback.
    const auto givenUp = [cause](int status) {
        if (cause && status != 103)
            *cause = qv::data::RefusalCause(status == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode
                                                                                       : status);
        qv::data::RollbackAll();
        return UuidStored::Waiting;
    };
    qv::data::Cursor& c =
        unit.portalPending
            ? qv::data::Cursor::Declare(
                  qvmdlcon_MOD::ConnDefault, QStringLiteral("P097323"), QStringLiteral("PCFDCREARXML1V3_MOD"),
                  QStringLiteral("UPDATE ZEP.FACT SET FolioFiscal = RTRIM(LTRIM(?)), CfdiVersion = ?, FacTimbrando = "
                                 "' ', FacPolizasPend = 1 WHERE ") +
                      DocumentKey::Where())
            : qv::data::Cursor::Declare(
                  qvmdlcon_MOD::ConnDefault, QStringLiteral("P097321"), QStringLiteral("PCFDCREARXML1V3_MOD"),
                  QStringLiteral("UPDATE ZEP.FACT SET FolioFiscal = RTRIM(LTRIM(?)), CfdiVersion = ?, FacTimbrando = "
                                 "' ' WHERE ") +
                      DocumentKey::Where());
    c.SetLockRetry(true);
    c.SetText(1, qv::Trim(uuid));
    c.SetText(2, version);
    key.Bind(c, 3);
    const int updated = c.Execute();
    c.SetClosable();
    if (updated != 0)
        return givenUp(updated);
    // The other rows of its branch, unit, series and number (made before a
    // series and folio named one document) are that document too: those that
    // hold no fiscal folio and never went out to be stamped take its UUID, so
    // none of them is stamped again. One holding a stamp of its own keeps it,
    // and one sent and waiting for its answer is resolved by its own lookup.
    qv::data::Cursor& same = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P097322"), QStringLiteral("PCFDCREARXML1V3_MOD"),
        QStringLiteral("UPDATE ZEP.FACT SET FolioFiscal = RTRIM(LTRIM(?)), CfdiVersion = ?, FacTimbrando = ' ' "
                       "WHERE emfc = ? AND scfc = ? AND numser = ? AND numfact = ? AND "
                       "COALESCE(LENGTH(RTRIM(LTRIM(FolioFiscal))), 0) = 0 AND "
                       "COALESCE(LENGTH(RTRIM(LTRIM(FacTimbrando))), 0) = 0"));
    same.SetLockRetry(true);
    same.SetText(1, qv::Trim(uuid)).SetText(2, version);
    same.SetShort(3, key.emfc).SetShort(4, key.scfc).SetText(5, key.numser).SetText(6, key.numfact);
    const int spread = same.Execute();
    same.SetClosable();
    if (spread != 0)
        return givenUp(spread);
    // The rows the document invoices, in the same unit: a document is never
    // left stamped with its spread missing.
    if (unit.spread)
        if (const PMARCACARGA1UID_MOD::Stopped s = PMARCACARGA1UID_MOD::SpreadRows(key, uuid, *unit.spread);
            s.status != 0)
            return givenUp(s.status);
    // Whether the row is there (an update of no row passes silently).
    qv::data::Cursor& r = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P097336"), kObject,
        QStringLiteral("SELECT FolioFiscal FROM ZEP.FACT WHERE ") + DocumentKey::Where());
    key.Bind(r);
    const int read = r.FetchFirst();
    const bool there = read == 0 && qv::Trim(r.GetText(1)) == qv::Trim(uuid);
    r.SetClosable();
    // A read that failed is no sign the document is gone.
    if (read != 0 && read != 101)
        return givenUp(read);
    if (!there) {
        qv::data::RollbackAll();
        return UuidStored::NoDocument;
    }
    if (const int committed = qv::data::CommitAll(); committed != 0)
        return givenUp(committed);
    return UuidStored::Stored;
}

QString UnstoredText(const DocumentKey& key, const QString& uuid, UuidStored why, const QString& cause)
{
    if (why == UuidStored::NoDocument)
        return QStringLiteral("El documento %1 fue timbrado con el UUID %2, pero ya no está en la base de datos; el "
                              "UUID no se guardó. Consulte con el área de facturación electrónica.")
            .arg(key.LongName(), qv::Trim(uuid));
    const QString text = QStringLiteral("El documento %1 fue timbrado con el UUID %2 y está en espera de registrarse: "
                                        "no fue posible guardarlo en la base de datos%3. No lo imprima todavía; al "
                                        "intentarlo de nuevo se registra ese UUID sin timbrar el documento otra vez.");
    if (!cause.isEmpty())
        return text.arg(key.LongName(), qv::Trim(uuid), QStringLiteral(" (%1)").arg(cause));
    return qv::data::HeldMessage(text.arg(key.LongName(), qv::Trim(uuid), QStringLiteral(", que otro usuario está "
                                                                                         "ocupando")),
                                 QStringLiteral("el documento %1 fue timbrado con el UUID %2 y está en espera de "
                                                "registrarse; no lo imprima todavía: al intentarlo de nuevo se "
                                                "registra ese UUID sin timbrar el documento otra vez")
                                     .arg(key.LongName(), qv::Trim(uuid)));
}

QString ReportToPortal(const QString& uuid, int tipo, short branch, short unit)
{
    QString failure;
    try {
        Web_CFDI_Polizas polizas;
        polizas.execute(PCFDIV3_MOD::PolizasText(qv::Trim(uuid), tipo, branch, unit));
        if (qv::net::SOAPParm_mod::SoapErrCode != 0)
            failure = qv::net::SOAPParm_mod::SoapErrText;
    } catch (const qv::QvError& e) {
        if (e.number() == qv::ErrFatalData)
            throw;
        failure = e.text();
    }
    return failure;
}

namespace {

// The document's mark that the portal is still to be told cleared, once the
// portal took its report (the caller commits). A document another program
// is writing waits as every write does.
int clearPortalMark(const DocumentKey& key)
{
    qv::data::Cursor& u = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P097340"), kObject,
        QStringLiteral("UPDATE ZEP.FACT SET FacPolizasPend = 0 WHERE ") + DocumentKey::Where());
    key.Bind(u);
    return u.Execute();
}

// What the clerk is told of a mark the clearing or its commit left
// (`status`): the report is made again by the next run. The work is rolled
// back.
QString unmarkedText(const DocumentKey& key, int status)
{
    const QString cause =
        qv::data::RefusalCause(status == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode : status);
    qv::data::RollbackAll();
    return QStringLiteral("Se avisó al portal (Polizas) del documento %1, pero no se pudo registrar el aviso: %2. Se "
                          "le avisará de nuevo en el siguiente timbrado.")
        .arg(key.LongName(), cause);
}

} // namespace

QString ReportDocumentToPortal(const DocumentKey& key, const QString& uuid, int tipo, QString* unmarked)
{
    if (unmarked)
        unmarked->clear();
    const QString failure = ReportToPortal(uuid, tipo, key.emfc, key.scfc);
    if (!failure.isEmpty())
        return failure;   // the mark stays for the next run
    int st = clearPortalMark(key);
    if (st == 0)
        st = qv::data::CommitAll();
    if (st != 0) {
        const QString text = unmarkedText(key, st);
        if (unmarked)
            *unmarked = text;
    }
    return {};
}

QString PortalReportText(const QString& done, const QString& failure)
{
    return done + QStringLiteral(", pero no fue posible avisar al portal (Polizas): ") + failure +
           QStringLiteral(" Se le avisará de nuevo en el siguiente timbrado.");
}

int ReportPendingToPortal(QString* unmarked)
{
    if (unmarked)
        unmarked->clear();
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        conn, QStringLiteral("P097339"), kObject,
        QStringLiteral("SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, FolioFiscal, FacMov151 FROM ZEP.FACT "
                       "WHERE FacPolizasPend = 1 ORDER BY emfc, scfc, alfc, numser, numfact, tipcte, tipdoc"));
    struct Pending {
        DocumentKey key;
        QString uuid;
        short facMov151 = 0;
    };
    std::vector<Pending> pending;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        pending.push_back({readKey(c, 1), qv::Trim(c.GetText(8)), c.GetShort(9)});
    c.SetClosable();
    int reported = 0;
    for (const Pending& p : pending) {
        if (IsUuid(p.uuid)) {
            const int tipo = PCFDIV3_MOD::TipoForBranch(p.key.emfc, p.facMov151, 0);
            if (!ReportToPortal(p.uuid, tipo, p.key.emfc, p.key.scfc).isEmpty())
                break;   // the portal is still down: the next run tries again
            ++reported;
        }
        // Each mark is committed after its report. A document another
        // program is writing ends the sweep once the clerk gives up waiting
        // for it (or the wait runs out): it and the ones after it stay
        // pending for the next run, none of them waited for. So does a mark
        // that could not be cleared otherwise.
        int st = clearPortalMark(p.key);
        if (st == 0)
            st = qv::data::CommitAll();
        if (st != 0) {
            const QString text = unmarkedText(p.key, st);
            if (unmarked && IsUuid(p.uuid))
                *unmarked = text;
            break;
        }
    }
    return reported;
}

} // namespace revenue::cfdi

#include "revenue/cfdi/StampedUuid.h"

#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/documents/StoredDocumentTotal.h"
#include "revenue/webcfdi/Web_CFDI_BuscaUUID.h"
#include "revenue/webcfdi/Web_CFDI_Polizas.h"

#include "runtime/core/Error.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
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

    // The documents of this series and folio: this one, and the others that
    // were sent without their answer (they still carry the mark). One that is
    // not this document in type, receiver or total may be the one the service
    // stamped under that UUID.
    qv::data::Cursor& siblings = qv::data::Cursor::Declare(
        conn, QStringLiteral("P097334"), kObject,
        QStringLiteral("SELECT emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, FolioFiscal, FacTimbrando, rfcfact, "
                       "DesctoFact, retban, factreten FROM ZEP.FACT WHERE emfc = ? AND scfc = ? AND numser = ? "
                       "AND numfact = ? ORDER BY emfc, scfc, numser, numfact, alfc, tipcte, tipdoc"));
    siblings.SetShort(1, key.emfc).SetShort(2, key.scfc).SetText(3, key.numser).SetText(4, key.numfact);
    struct Row {
        DocumentKey key;
        QString rfc;
        revenue::documents::StoredTerms terms;
    };
    Row self;
    bool found = false;
    std::vector<Row> sent;
    for (int st = siblings.FetchFirst(); st == 0; st = siblings.FetchNext()) {
        Row r;
        r.key = readKey(siblings, 1);
        r.rfc = qv::Trim(siblings.GetText(10));
        r.terms.discountPercent = siblings.GetCurrency(11);
        r.terms.retban = siblings.GetShort(12);
        r.terms.factreten = siblings.GetShort(13);
        if (r.key == key) {
            self = r;
            found = true;
        } else if (!IsUuid(siblings.GetText(8)) && !qv::Trim(siblings.GetText(9)).isEmpty()) {
            sent.push_back(r);
        }
    }
    siblings.SetClosable();
    if (!found || sent.empty())
        return out;
    const auto total = [](const Row& r) {
        const revenue::documents::StoredKey sk{r.key.emfc, r.key.scfc,  r.key.alfc, r.key.numser,
                                               r.key.numfact, r.key.tipcte, r.key.tipdoc};
        return revenue::documents::StoredDocumentTotal(revenue::documents::StoredDocument::Issued,
                                                      QStringLiteral("P097335"), kObject, sk, r.terms);
    };
    const qv::Currency own = total(self);
    for (const Row& r : sent) {
        if (r.key.tipdoc != self.key.tipdoc || r.rfc != self.rfc || total(r) != own) {
            out.owner = FoundUuid::Uncertain;
            out.other = r.key;
            return out;
        }
    }
    return out;
}

QString UncertainText(const DocumentKey& key, const QString& uuid, const FoundUuid& found)
{
    return QStringLiteral("NO Fue Posible Timbrar el Documento %1: el servicio de CFDI tiene el Folio Fiscal %2 para "
                          "la serie y el folio, pero también se envió a timbrar sin respuesta el documento %3, que es "
                          "distinto; no es posible saber de cuál de los dos es. No se guardó ni se envió nada.")
        .arg(key.LongName(), qv::Trim(uuid), found.other.LongName());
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

bool StoreUuid(const DocumentKey& key, const QString& uuid)
{
    qvcsgral_MOD::ConnectOnce();
    qv::data::Cursor& c = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P09732"), QStringLiteral("PCFDCREARXML1V3_MOD"),
        QStringLiteral("UPDATE ZEP.FACT SET FolioFiscal = RTRIM(LTRIM(?)), CfdiVersion = '3.3', FacTimbrando = ' ' "
                       "WHERE ") +
            DocumentKey::Where());
    c.SetText(1, qv::Trim(uuid));
    key.Bind(c, 2);
    c.Execute();
    // Whether the row is there (an update of no row passes silently).
    qv::data::Cursor& r = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, QStringLiteral("P097336"), kObject,
        QStringLiteral("SELECT FolioFiscal FROM ZEP.FACT WHERE ") + DocumentKey::Where());
    key.Bind(r);
    const bool stored = r.FetchFirst() == 0 && qv::Trim(r.GetText(1)) == qv::Trim(uuid);
    r.SetClosable();
    qv::data::CommitAll();
    return stored;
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

} // namespace revenue::cfdi

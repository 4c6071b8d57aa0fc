#include "revenue/cfdi/PMARCACARGA1UID_MOD.h"

#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/webcfdi/Web_CFDI_keld151.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <vector>

namespace PMARCACARGA1UID_MOD {

namespace {

struct Remission {
    int reg = 0, uni = 0, alm = 0, canal = 0, orden = 0;
    QString uuid;
};

qv::data::Cursor& declare(const char* name, const QString& sql) {
    return qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, QString::fromLatin1(name),
                                     QStringLiteral("PMARCACARGA1UID_MOD"), sql);
}

// Budget rows of a document (its type among them: an invoice and a note of
// one series may share a folio): the five remission keys and their UUID.
std::vector<Remission> budgetRows(const char* cursor, short branch, short unit, const QString& series,
                                  const QString& folio, short tipdoc) {
    qv::data::Cursor& c = declare(cursor, QStringLiteral("SELECT CgSucOriF, CgUniOriF, AlmDoctoF, CgCanalF, OrdenDoctoF, "
                                                         "CgFolioCFDI FROM ZEP.FACT2 WHERE SucCve = ? AND UopCve = ? "
                                                         "AND numser = ? AND NumFolioFact = ? AND CgTpoDocF = ? "
                                                         "ORDER BY SucCve, UopCve, AlmCve, numser, ConsecutivoFact, "
                                                         "FolioFactTmp1, CgSucOriF, CgUniOriF, CgPartidaF"));
    c.SetFetchSize(10);
    c.SetShort(1, branch).SetShort(2, unit).SetText(3, series).SetText(4, folio).SetShort(5, tipdoc);
    std::vector<Remission> rows;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        rows.push_back({c.GetShort(1), c.GetShort(2), c.GetShort(3), c.GetShort(4), c.GetLong(5), qv::RTrim(c.GetText(6))});
    c.SetClosable();
    return rows;
}

std::vector<Remission> registerRows(const char* cursor, const QString& series, const QString& folio) {
    qv::data::Cursor& c = declare(cursor, QStringLiteral("SELECT RFSucCve, RFUopCve, RFAlmCve, RFCanal, RFOrdenDocto, "
                                                         "RFFolioFiscal FROM ZEP.REMISIONFACTURADA WHERE RFNumSer = ? "
                                                         "AND RFFolioFact = ? ORDER BY RFSucCve, RFUopCve, RFAlmCve, "
                                                         "RFNumSer, RFConsecutivo, RFOrdenDocto"));
    c.SetFetchSize(10);
    c.SetText(1, series).SetText(2, folio);
    std::vector<Remission> rows;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        rows.push_back({c.GetShort(1), c.GetShort(2), c.GetShort(3), c.GetShort(4), c.GetLong(5), qv::RTrim(c.GetText(6))});
    c.SetClosable();
    return rows;
}

void mark(const Remission& r, int marcar, const QString& uuid) {
    using qv::Currency;
    Web_CFDI_keld151 client;
    client.execute(Currency::fromInt(r.reg), Currency::fromInt(r.uni), Currency::fromInt(r.alm),
                   Currency::fromInt(r.canal), Currency::fromInt(r.orden), marcar, uuid);
}

QString g_lastError;

void spread(const DocumentKey& key, int coreFolio, short year, int clientNumber, const QString& uuid,
            short tipoCoreNE) {
    const short branch = key.emfc, unit = key.scfc, tipdoc = key.tipdoc;
    const QString& series = key.numser;
    const QString& folio = key.numfact;
    const QString id = qv::Trim(uuid);
    const QString seriesKey = qv::RTrim(series), folioKey = qv::RTrim(folio);
    qvcsgral_MOD::ConnectOnce();

    // Delivery-note lines the document charges.
    if (tipoCoreNE == 19 || tipoCoreNE == 20) {
        qv::data::Cursor& c =
            tipoCoreNE == 19
                ? declare("P09212", QStringLiteral("UPDATE ZEP.CARGA1 SET factur = ?, FacturUUID = ? WHERE aniio = ? "
                                                   "AND emprempr = ? AND emprsuc = ? AND provnum = ? AND crecib = ? "
                                                   "AND crecib <> 0 AND tiporne = 19"))
                : declare("P09213", QStringLiteral("UPDATE ZEP.CARGA1 SET factur = ?, FacturUUID = ? WHERE aniio = ? "
                                                   "AND emprempr = ? AND emprsuc = ? AND provnum = ? AND notent = ? "
                                                   "AND tiporne = 20"));
        c.SetText(1, qv::Trim(series) + qv::Trim(folio)).SetText(2, id).SetShort(3, year).SetShort(4, branch);
        c.SetShort(5, unit).SetLong(6, clientNumber).SetLong(7, coreFolio);
        c.Execute();
    }

    // Budget rows and the invoiced-remission register.
    qv::data::Cursor& fact2 = declare("P09214", QStringLiteral("UPDATE ZEP.FACT2 SET CgFolioCFDI = ? WHERE SucCve = ? "
                                                               "AND UopCve = ? AND numser = ? AND NumFolioFact = ? "
                                                               "AND CgTpoDocF = ?"));
    fact2.SetText(1, id).SetShort(2, branch).SetShort(3, unit).SetText(4, seriesKey).SetText(5, folioKey);
    fact2.SetShort(6, tipdoc);
    fact2.Execute();
    // The register holds invoiced remissions: only an invoice's UUID goes there.
    if (tipdoc == 1) {
        qv::data::Cursor& reg = declare("P09215", QStringLiteral("UPDATE ZEP.REMISIONFACTURADA SET RFFolioFiscal = ? "
                                                                 "WHERE RFNumSer = ? AND RFFolioFact = ?"));
        reg.SetText(1, id).SetText(2, seriesKey).SetText(3, folioKey);
        reg.Execute();
    }
    // The rows are committed before the commercial system is told, so that a
    // failed mark does not take them back.
    qv::data::CommitAll();

    // The commercial system: each remission marked as invoiced.
    for (const Remission& r : budgetRows("P09216", branch, unit, seriesKey, folioKey, tipdoc)) mark(r, 1, r.uuid);
    if (tipdoc == 1)
        for (const Remission& r : registerRows("P09217", seriesKey, folioKey)) mark(r, 1, r.uuid);

    // A credit note gives back the remissions of the invoice it credits.
    if (tipdoc == 3 || tipdoc == 4) {
        qv::data::Cursor& doc = declare(
            "P09218", QStringLiteral("SELECT numfact, numser, scfc, emfc, FolioFiscal, FacFolioFiscalOrigen, tipdoc, alfc, "
                                     "tipcte FROM ZEP.FACT WHERE ") +
                          DocumentKey::Where());
        key.Bind(doc);
        QString origin;
        int kind = 0;
        for (int st = doc.FetchFirst(); st == 0; st = doc.FetchNext()) {
            origin = qv::Trim(doc.GetText(6));
            const short t = doc.GetShort(7);
            if (t == 3) kind = 1;
            else if (t == 4) kind = 2;
        }
        doc.SetClosable();
        if (kind == 1 && !origin.isEmpty()) {
            qv::data::Cursor& inv = declare(
                "P09219", QStringLiteral("SELECT FolioFiscal, numser, numfact, emfc, scfc, alfc, tipcte, tipdoc FROM "
                                         "ZEP.FACT WHERE FolioFiscal = ? ORDER BY emfc, scfc, alfc, numser, numfact, "
                                         "tipcte, tipdoc"));
            inv.SetText(1, origin);
            QString originSeries, originFolio;
            short originType = 0;
            bool found = false;
            for (int st = inv.FetchFirst(); st == 0; st = inv.FetchNext()) {
                originSeries = qv::RTrim(inv.GetText(2));
                originFolio = qv::RTrim(inv.GetText(3));
                originType = inv.GetShort(8);
                found = true;
            }
            inv.SetClosable();
            if (found) {
                for (const Remission& r : budgetRows("P092110", branch, unit, originSeries, originFolio, originType))
                    mark(r, 0, QStringLiteral(" "));
                for (const Remission& r : registerRows("P092111", originSeries, originFolio))
                    mark(r, 0, QStringLiteral(" "));
            }
        }
    }
}

} // namespace

QString LastError() { return g_lastError; }

void Execute(const DocumentKey& key, int coreFolio, short year, int clientNumber, const QString& uuid, short origin,
             short tipoCoreNE) {
    g_lastError.clear();
    // Nothing is spread without a UUID.
    if (!revenue::cfdi::IsUuid(uuid)) return;
    try {
        spread(key, coreFolio, year, clientNumber, uuid, tipoCoreNE);
    } catch (const qv::QvError& e) {
        if (e.number() == qv::ErrFatalData) throw;
        // A mark the commercial system did not take: the UUID stays stored and
        // spread to the tables; the user is told which step failed.
        g_lastError = QStringLiteral("El Folio Fiscal quedó guardado, pero no fue posible marcar las remisiones en el "
                                     "sistema comercial: ") +
                      e.text();
        if (origin == 0) qv::ShowMessage(g_lastError, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    }
    qv::data::CommitAll();
}

} // namespace PMARCACARGA1UID_MOD

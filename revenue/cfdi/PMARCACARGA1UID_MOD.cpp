/*
 * Works in two phases on either side of a commit. SpreadRows writes the document's UUID into the
 * related tables inside the caller's transaction and returns the first failing status, leaving the
 * rollback to StoreUuid. Execute belongs after the commit: markRemissions reads the stored rows
 * back through budgetRows and registerRows, and mark sends the remissions one by one to the web
 * service. That order matters because the marks take their UUID from the rows and not from the
 * argument. Trouble in the second phase goes to g_lastError and leaves the stored UUID in place.
 */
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

// One remission as read from either table. Both readers fill it by position, so the field order
// must match the column order of their SELECTs.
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
                                  const QString& folio, short tipdoc, int& status) {
    qv::data::Cursor& c = declare(cursor, QStringLiteral("SELECT CgSucOriF, CgUniOriF, AlmDoctoF, CgCanalF, OrdenDoctoF, "
                                                         "CgFolioCFDI FROM ZEP.FACT2 WHERE SucCve = ? AND UopCve = ? "
                                                         "AND numser = ? AND NumFolioFact = ? AND CgTpoDocF = ? "
                                                         "ORDER BY SucCve, UopCve, AlmCve, numser, ConsecutivoFact, "
                                                         "FolioFactTmp1, CgSucOriF, CgUniOriF, CgPartidaF"));
    c.SetFetchSize(10);
    c.SetShort(1, branch).SetShort(2, unit).SetText(3, series).SetText(4, folio).SetShort(5, tipdoc);
    std::vector<Remission> rows;
    // The loop ends on the first status that is not 0, whether that is the end of the rows or a
    // failure; the line that sets status tells the two apart.
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext())
        rows.push_back({c.GetShort(1), c.GetShort(2), c.GetShort(3), c.GetShort(4), c.GetLong(5), qv::RTrim(c.GetText(6))});
    c.SetClosable();
    // 101 means no more rows, so a document without budget rows gives an empty list and status 0.
    // With another status the list may be incomplete, and the callers drop it.
    status = st == 101 ? 0 : st;
    return rows;
}

// Reads the register with its columns in the same order as budgetRows, so that mark can take rows
// of either source.
std::vector<Remission> registerRows(const char* cursor, const QString& series, const QString& folio, int& status) {
    qv::data::Cursor& c = declare(cursor, QStringLiteral("SELECT RFSucCve, RFUopCve, RFAlmCve, RFCanal, RFOrdenDocto, "
                                                         "RFFolioFiscal FROM ZEP.REMISIONFACTURADA WHERE RFNumSer = ? "
                                                         "AND RFFolioFact = ? ORDER BY RFSucCve, RFUopCve, RFAlmCve, "
                                                         "RFNumSer, RFConsecutivo, RFOrdenDocto"));
    c.SetFetchSize(10);
    c.SetText(1, series).SetText(2, folio);
    std::vector<Remission> rows;
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext())
        rows.push_back({c.GetShort(1), c.GetShort(2), c.GetShort(3), c.GetShort(4), c.GetLong(5), qv::RTrim(c.GetText(6))});
    c.SetClosable();
    status = st == 101 ? 0 : st;
    return rows;
}

// Sends one remission to the service: marcar 1 marks it under the UUID, 0 gives it back. A QvError
// raised here is left to Execute, so the remissions after it are not sent.
void mark(const Remission& r, int marcar, const QString& uuid) {
    using qv::Currency;
    Web_CFDI_keld151 client;
    client.execute(Currency::fromInt(r.reg), Currency::fromInt(r.uni), Currency::fromInt(r.alm),
                   Currency::fromInt(r.canal), Currency::fromInt(r.orden), marcar, uuid);
}

// Shared by all calls and cleared at the start of Execute, so a caller must read it before the
// next run.
QString g_lastError;

// The marks of the commercial system; what stopped them (a read that failed),
// in the clerk's words, or "".
// Each mark carries the UUID its row holds.
QString markRemissions(const DocumentKey& key) {
    const short branch = key.emfc, unit = key.scfc, tipdoc = key.tipdoc;
    const QString seriesKey = qv::RTrim(key.numser), folioKey = qv::RTrim(key.numfact);
    int read = 0;
    const std::vector<Remission> budget = budgetRows("P09216", branch, unit, seriesKey, folioKey, tipdoc, read);
    if (read != 0)
        return QStringLiteral("su distribución presupuestal");
    // These marks go out before the register is read. If that later read fails, they have already
    // been sent and are not taken back.
    for (const Remission& r : budget) mark(r, 1, r.uuid);
    // Matches SpreadRows, which writes the register only for type 1.
    if (tipdoc == 1) {
        const std::vector<Remission> registered = registerRows("P09217", seriesKey, folioKey, read);
        if (read != 0)
            return QStringLiteral("el registro de sus remisiones facturadas");
        for (const Remission& r : registered) mark(r, 1, r.uuid);
    }

    // A credit note gives back the remissions of the invoice it credits.
    if (tipdoc != 3 && tipdoc != 4)
        return {};
    const QString credited = QStringLiteral("las remisiones de la factura que la nota acredita");
    qv::data::Cursor& doc = declare(
        "P09218", QStringLiteral("SELECT numfact, numser, scfc, emfc, FolioFiscal, FacFolioFiscalOrigen, tipdoc, alfc, "
                                 "tipcte FROM ZEP.FACT WHERE ") +
                      DocumentKey::Where());
    key.Bind(doc);
    QString origin;
    int kind = 0;
    int st = doc.FetchFirst();
    // Reading on to the end lets the check below tell a complete read (101) from a failed one.
    for (; st == 0; st = doc.FetchNext()) {
        origin = qv::Trim(doc.GetText(6));
        const short t = doc.GetShort(7);
        if (t == 3) kind = 1;
        else if (t == 4) kind = 2;
    }
    doc.SetClosable();
    if (st != 101)
        return credited;
    // Only a note whose row has type 3 and names an origin UUID goes on; type 4 ends here with
    // nothing given back.
    if (kind != 1 || origin.isEmpty())
        return {};
    qv::data::Cursor& inv = declare(
        "P09219", QStringLiteral("SELECT FolioFiscal, numser, numfact, emfc, scfc, alfc, tipcte, tipdoc FROM "
                                 "ZEP.FACT WHERE FolioFiscal = ? ORDER BY emfc, scfc, alfc, numser, numfact, "
                                 "tipcte, tipdoc"));
    inv.SetText(1, origin);
    QString originSeries, originFolio;
    short originType = 0;
    bool found = false;
    // Several rows may share one UUID, since StoreUuid also writes it to sibling rows. The last
    // one in the ORDER BY wins, which keeps the choice stable.
    for (st = inv.FetchFirst(); st == 0; st = inv.FetchNext()) {
        originSeries = qv::RTrim(inv.GetText(2));
        originFolio = qv::RTrim(inv.GetText(3));
        originType = inv.GetShort(8);
        found = true;
    }
    inv.SetClosable();
    if (st != 101)
        return credited;
    // An origin UUID that no row holds is not an error: there is simply nothing to give back.
    if (!found)
        return {};
    const std::vector<Remission> given = budgetRows("P092110", branch, unit, originSeries, originFolio, originType, read);
    if (read != 0)
        return credited;
    // Giving back sends marcar 0 and a blank in place of the UUID the row still holds.
    for (const Remission& r : given) mark(r, 0, QStringLiteral(" "));
    const std::vector<Remission> registered = registerRows("P092111", originSeries, originFolio, read);
    if (read != 0)
        return credited;
    for (const Remission& r : registered) mark(r, 0, QStringLiteral(" "));
    return {};
}

} // namespace

// Writes the delivery-note lines, then the budget rows, then the register, and stops at the first
// status that is not 0. Earlier updates stay open in the transaction until the caller rolls them
// back, so a caller must not commit after a failing status.
Stopped SpreadRows(const DocumentKey& key, const QString& uuid, const revenue::cfdi::UuidSpread& spread) {
    const QString id = qv::Trim(uuid);
    // The default Stopped has status 0, so the caller carries on as if there were nothing to
    // spread.
    if (!revenue::cfdi::IsUuid(id))
        return {};
    const short branch = key.emfc, unit = key.scfc, tipdoc = key.tipdoc;
    const QString seriesKey = qv::RTrim(key.numser), folioKey = qv::RTrim(key.numfact);
    qvcsgral_MOD::ConnectOnce();

    // Delivery-note lines the document charges. Every write waits for a row
    // another program holds, as the UUID's own store does.
    if (spread.tipoCoreNE == 19 || spread.tipoCoreNE == 20) {
        // Both statements take their parameters in the same order, so the binds below serve either
        // one. Only the column compared with coreFolio differs: crecib for 19, where 0 is
        // excluded, and notent for 20.
        qv::data::Cursor& c =
            spread.tipoCoreNE == 19
                ? declare("P09212", QStringLiteral("UPDATE ZEP.CARGA1 SET factur = ?, FacturUUID = ? WHERE aniio = ? "
                                                   "AND emprempr = ? AND emprsuc = ? AND provnum = ? AND crecib = ? "
                                                   "AND crecib <> 0 AND tiporne = 19"))
                : declare("P09213", QStringLiteral("UPDATE ZEP.CARGA1 SET factur = ?, FacturUUID = ? WHERE aniio = ? "
                                                   "AND emprempr = ? AND emprsuc = ? AND provnum = ? AND notent = ? "
                                                   "AND tiporne = 20"));
        // Series and folio are joined without a separator: series "A" and folio "123" are stored
        // as "A123".
        c.SetText(1, qv::Trim(key.numser) + qv::Trim(key.numfact)).SetText(2, id).SetShort(3, spread.year);
        c.SetShort(4, branch).SetShort(5, unit).SetLong(6, spread.client).SetLong(7, spread.coreFolio);
        c.SetLockRetry(true);
        if (const int st = c.Execute(); st != 0)
            return {st, spread.tipoCoreNE == 19
                            ? QStringLiteral("las remisiones del contra recibo %1").arg(spread.coreFolio)
                            : QStringLiteral("las líneas de la nota de entrada %1").arg(spread.coreFolio)};
    }

    // Budget rows and the invoiced-remission register.
    qv::data::Cursor& fact2 = declare("P09214", QStringLiteral("UPDATE ZEP.FACT2 SET CgFolioCFDI = ? WHERE SucCve = ? "
                                                               "AND UopCve = ? AND numser = ? AND NumFolioFact = ? "
                                                               "AND CgTpoDocF = ?"));
    fact2.SetText(1, id).SetShort(2, branch).SetShort(3, unit).SetText(4, seriesKey).SetText(5, folioKey);
    fact2.SetShort(6, tipdoc);
    fact2.SetLockRetry(true);
    // An update that matches no row also returns 0, so a document without budget rows does not
    // stop the spread.
    if (const int st = fact2.Execute(); st != 0)
        return {st, QStringLiteral("su distribución presupuestal")};
    // The register holds invoiced remissions: only an invoice's UUID goes there.
    if (tipdoc == 1) {
        qv::data::Cursor& reg = declare("P09215", QStringLiteral("UPDATE ZEP.REMISIONFACTURADA SET RFFolioFiscal = ? "
                                                                 "WHERE RFNumSer = ? AND RFFolioFact = ?"));
        reg.SetText(1, id).SetText(2, seriesKey).SetText(3, folioKey);
        reg.SetLockRetry(true);
        if (const int st = reg.Execute(); st != 0)
            return {st, QStringLiteral("el registro de sus remisiones facturadas")};
    }
    return {};
}

QString LastError() { return g_lastError; }

void Execute(const DocumentKey& key, const QString& uuid, short origin) {
    // Cleared before the UUID check, so an early return does not leave the text of an earlier run.
    g_lastError.clear();
    // Nothing is marked without a UUID.
    if (!revenue::cfdi::IsUuid(uuid)) return;
    qvcsgral_MOD::ConnectOnce();
    try {
        // A failed table read comes back as text, while a service failure arrives as an exception;
        // both become a message for the clerk.
        if (const QString unread = markRemissions(key); !unread.isEmpty())
            g_lastError = QStringLiteral("El Folio Fiscal quedó guardado, pero no fue posible marcar las remisiones en "
                                         "el sistema comercial: no se pudo leer %1.")
                              .arg(unread);
    } catch (const qv::QvError& e) {
        // A fatal data error is not turned into a message but passed on to the caller.
        if (e.number() == qv::ErrFatalData) throw;
        // A mark the commercial system did not take: the UUID stays stored and
        // spread to the tables; the user is told which step failed.
        g_lastError = QStringLiteral("El Folio Fiscal quedó guardado, pero no fue posible marcar las remisiones en el "
                                     "sistema comercial: ") +
                      e.text();
    }
    // With any other origin no window opens, and the caller has to read LastError.
    if (!g_lastError.isEmpty() && origin == 0)
        qv::ShowMessage(g_lastError, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
}

} // namespace PMARCACARGA1UID_MOD

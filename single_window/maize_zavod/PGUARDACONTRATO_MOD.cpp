/*
 * Saves one sheet of a contract, creating the contract's master row first when it is missing, then
 * updating or inserting the sheet by contract and sheet key. The contract is searched by
 * normalized key, but the sheet statements use the identifier as the master row stores it. Both
 * writes belong to one unit of work and last only if the final Commit succeeds. Zero means saved.
 */
#include "single_window/maize_zavod/PGUARDACONTRATO_MOD.h"

#include "single_window/maize_zavod/MaizeZavod.h"

#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;

namespace PGUARDACONTRATO_MOD {

namespace {
const QString kObject = QStringLiteral("PGUARDACONTRATO");
}

int Execute(const QString& contract, const QString& sheetKey, short kind, const qv::Date& documentDate,
            const qv::Date& start, const qv::Date& end, const qv::Currency& volume, const qv::Currency& unitCost,
            const qv::Currency& vatRate, const QString& remarks)
{
    qvcsgral_MOD::ConnectOnce();
    const short conn = qvmdlcon_MOD::ConnDefault;
    qv::data::UnitOfWork work;
    const QString key = single_window::maize_zavod::ContractKey(contract);
    const QString sheet = qv::Trim(sheetKey);
    // Checked before any query, so a blank contract or sheet key, or kind 0, touches no table.
    if (key.isEmpty() || sheet.isEmpty() || kind == 0)
        return 2;   // nothing to record

    Cursor& master = Cursor::Declare(
        conn, QStringLiteral("P02072"), kObject,
        QStringLiteral("SELECT maidcontrato FROM ZEP.CONTRATOS WHERE UPPER(TRIM(maidcontrato)) = ? ORDER BY maidcontrato"));
    master.SetText(1, key);
    QString stored;
    if (master.FetchFirst() == 0)
        stored = master.GetText(1);
    master.SetClosable();
    // An existing identifier is kept exactly as stored, because the sheet queries compare it
    // without TRIM or UPPER. For the input "ab-1 " the key is "AB-1"; if the master row holds
    // "Ab-1", the sheet is searched and written under "Ab-1". Only a new contract takes the key
    // itself.
    if (stored.isEmpty()) {
        stored = key;
        Cursor& add = Cursor::Declare(conn, QStringLiteral("P02073"), kObject,
                                      QStringLiteral("INSERT INTO ZEP.CONTRATOS (maidcontrato) VALUES (?)"));
        add.SetText(1, stored);
        // Status 1 does not stop the save, so the sheet is still written when the master row turns
        // out to be there already.
        if (const int st = add.Execute(); st != 0 && st != 1)
            return st;
    }

    Cursor& find = Cursor::Declare(
        conn, QStringLiteral("P02074"), kObject,
        QStringLiteral("SELECT mahojas FROM ZEP.CONTRATOS1 WHERE maidcontrato = ? AND macvehojas = ?"));
    find.SetText(1, stored).SetText(2, sheet);
    const bool exists = find.FetchFirst() == 0;
    const short storedKind = exists ? find.GetShort(1) : 0;
    find.SetClosable();
    // The test is on the stored kind, not on the incoming one. A sheet can therefore be saved as
    // kind 3, but from then on each later save of it stops here.
    if (exists && storedKind == 3)
        return 1;   // a bond is never overwritten

    // Binds the eight values both statements share, starting at `from`. The UPDATE takes them at 1
    // to 8 with its keys at 9 and 10; the INSERT has its keys at 1 and 2 and the values at 3 to
    // 10. A new column must keep the same order in both.
    const auto bindValues = [&](Cursor& c, int from) {
        c.SetShort(from, kind).SetDateTime(from + 1, documentDate).SetDateTime(from + 2, start);
        c.SetDateTime(from + 3, end).SetCurrency(from + 4, volume).SetCurrency(from + 5, unitCost);
        // Empty remarks are stored as one blank instead of an empty string.
        c.SetCurrency(from + 6, vatRate).SetText(from + 7, remarks.isEmpty() ? QStringLiteral(" ") : remarks);
    };
    int st = 0;
    if (exists) {
        // Sets the sheet in force again whatever its previous state, and leaves MaTasaIeps as it
        // was; only the INSERT gives that rate a value, 0.
        Cursor& upd = Cursor::Declare(
            conn, QStringLiteral("P02075"), kObject,
            QStringLiteral("UPDATE ZEP.CONTRATOS1 SET mavigente = 1, mahojas = ?, mafecontrato = ?, mafeincontrato = ?, "
                           "mafeficontrato = ?, mavolcontrato = ?, mactocontrato = ?, matasaiva = ?, "
                           "maobservaciones = ? WHERE maidcontrato = ? AND macvehojas = ?"));
        bindValues(upd, 1);
        upd.SetText(9, stored).SetText(10, sheet);
        st = upd.Execute();
    } else {
        Cursor& ins = Cursor::Declare(
            conn, QStringLiteral("P02076"), kObject,
            QStringLiteral("INSERT INTO ZEP.CONTRATOS1 (maidcontrato, macvehojas, mavigente, mahojas, mafecontrato, "
                           "mafeincontrato, mafeficontrato, mavolcontrato, mactocontrato, matasaiva, maobservaciones, "
                           "MaTasaIeps) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
        ins.SetText(1, stored).SetText(2, sheet);
        bindValues(ins, 3);
        st = ins.Execute();
    }
    // Returning before Commit also gives up a master row inserted above, so a failed sheet leaves
    // no new contract behind.
    if (st != 0)
        return st;
    return work.Commit();
}

} // namespace PGUARDACONTRATO_MOD

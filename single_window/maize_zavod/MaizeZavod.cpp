/*
 * Adds up what a maize contract is worth, what it has used and what a zavod amounts to, and writes
 * a zavod's lines into the maize tables. The reading functions declare a named cursor, bind it,
 * fetch until the status is no longer 0 and mark it closable before they return. Contracts are
 * mostly matched through ContractKey, with the same trimming and upper-casing applied to the
 * column in the SQL. Writing starts at WritePass, which runs the whole pass inside PassOnce: the
 * caller's own step, then the document row, then the numbered lines. The commit comes last, and
 * only when lines were written.
 */
#include "single_window/maize_zavod/MaizeZavod.h"

#include "common/once/MadeOnce.h"

#include "runtime/core/DateText.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/NumberAllocator.h"

#include <QStringLiteral>
#include <cstdint>
#include <optional>

using qv::data::Cursor;

namespace single_window::maize_zavod {

namespace {

// Object name given to the cursors declared through Declare; the functions that take an object
// parameter pass the caller's name instead.
const QString kObject = QStringLiteral("MAIZEZAVOD");

// Connection for the CEGAPMOVTOS reads; the contract, invoice and maize tables are read over
// ConnDefault.
short Finance() { return qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnFinanzas); }

// Connects before declaring, so the reading functions that come through here need no connection
// step of their own.
Cursor& Declare(short conn, const char* cursor, const char* sql)
{
    qvcsgral_MOD::ConnectOnce();
    return Cursor::Declare(conn, QString::fromLatin1(cursor), kObject, QString::fromLatin1(sql));
}

} // namespace

QString BasketContract() { return QStringLiteral("CANASTA BAS1"); }

// Must stay equivalent to the UPPER(TRIM(maidcontrato)) in the queries: " ab12 " becomes "AB12"
// and finds a row stored as "Ab12". Change one side alone and contracts stop matching.
QString ContractKey(const QString& contract) { return qv::Trim(contract).toUpper(); }

// Gives the taxed total of a contract in force, and false with a zero amount when no row matches.
// A later row replaces the earlier one instead of adding to it: two rows worth 100 and 150 leave
// 150, so the ORDER BY decides which row counts.
bool ContractAmount(const QString& contract, qv::Currency& amount)
{
    // Cleared first, so a caller that ignores the result does not go on with an old amount.
    amount = {};
    Cursor& c = Declare(qvmdlcon_MOD::ConnDefault, "W01137",
                        "SELECT mavolcontrato, mactocontrato, matasaiva, MaTasaIeps FROM ZEP.CONTRATOS1 "
                        "WHERE UPPER(TRIM(maidcontrato)) = ? AND mavigente = 1 AND mahojas IN (1, 2) "
                        "ORDER BY maidcontrato, macvehojas");
    c.SetFetchSize(15).SetText(1, ContractKey(contract));
    bool found = false;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        amount = qv::Currency::taxedTotal(c.GetCurrency(1), c.GetCurrency(2), c.GetCurrency(3), c.GetCurrency(4));
        found = true;
    }
    c.SetClosable();
    return found;
}

// Adds the net amount of the contract's lines in ZEP.MAIZ1 across all branches, units, warehouses
// and suppliers. A contract with no lines gives zero.
qv::Currency ContractConsumed(const QString& contract)
{
    qv::Currency consumed;
    // A blank contract has used nothing, and no query is run for it.
    if (ContractKey(contract).isEmpty())
        return consumed;
    Cursor& c = Declare(qvmdlcon_MOD::ConnDefault, "W011313",
                        "SELECT mavolumen, mactounitario, maiva, maimpretension, MaIepsImporte FROM ZEP.MAIZ1 "
                        "WHERE UPPER(TRIM(maidcontrato)) = ? ORDER BY maidcontrato, SucCve, UopCve, AlmCve, "
                        "MaProvNum, Matipodocu, madocumento, maconsecutivo, matidocumento");
    c.SetFetchSize(15).SetText(1, ContractKey(contract));
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        consumed += qv::Currency::netAmount(c.GetCurrency(1), c.GetCurrency(2), c.GetCurrency(3), c.GetCurrency(4),
                                            c.GetCurrency(5));
    c.SetClosable();
    return consumed;
}

// One fetched row is enough to answer. The answer is taken outside the lock of the pass, so it can
// be outdated by the time a pass starts; PassOnce counts the same rows again under its lock.
bool ZavodPassed(const QString& contract, int zavod)
{
    Cursor& c = Declare(qvmdlcon_MOD::ConnDefault, "W01138",
                        "SELECT maconsecutivo FROM ZEP.MAIZ1 WHERE macegap = ? AND UPPER(TRIM(maidcontrato)) = ?");
    c.SetLong(1, zavod).SetText(2, ContractKey(contract));
    const bool found = c.FetchFirst() == 0;
    c.SetClosable();
    return found;
}

// Types other than 10, 11 and 12 fall into the subtotal, so a new kind of tax or retention needs
// its own case here or its amounts are added to the subtotal.
AmountClass ClassOf(short conceptType)
{
    switch (conceptType) {
    case 10: return AmountClass::Vat;
    case 11: return AmountClass::Ieps;
    case 12: return AmountClass::Retention;
    default: return AmountClass::Subtotal;
    }
}

// Keyed by budget item (MaCatConcPart). If an item appears twice in the year, the row read last
// replaces the earlier one.
QMap<int, Concept> ConceptsOfYear(short year)
{
    QMap<int, Concept> concepts;
    Cursor& c = Declare(qvmdlcon_MOD::ConnDefault, "W011311",
                        "SELECT MaCatConcPart, MaCatConcTipo, MaCatConcDesc FROM ZEP.MACATCONCEPTO "
                        "WHERE MaCatConcAyo = ? ORDER BY MaCatConcAyo, MaCatConcPart");
    c.SetFetchSize(15).SetShort(1, year);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        concepts.insert(c.GetLong(1), {c.GetShort(2), c.GetText(3)});
    c.SetClosable();
    return concepts;
}

// Splits a zavod's movements by the class of their budget item, using the concept catalogue of the
// same year. For lines of 100 with type 1, 16 with type 10 and 5 with an item not in the
// catalogue, total is 121, subtotal 100 and vat 16.
NationalTotals NationalZavodTotals(short year, int zavod)
{
    NationalTotals t;
    const QMap<int, Concept> concepts = ConceptsOfYear(year);
    Cursor& c = Declare(Finance(), "W01141",
                        "SELECT CGMPARTCVE, CGMIMPORTE FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGFOLIO = ? AND CGAYO = ? "
                        "AND CGTPODOC = 12 AND (CGMSUCCVE < 20 OR CGMSUCCVE > 40) "
                        "ORDER BY SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGMCONSEC");
    c.SetFetchSize(15).SetLong(1, zavod).SetShort(2, year);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const qv::Currency amount = c.GetCurrency(2);
        // Added before the catalogue lookup, so total also holds the lines whose item has no
        // concept and can differ from the sum of the four classes.
        t.total += amount;
        const auto found = concepts.constFind(c.GetLong(1));
        if (found == concepts.constEnd())
            continue;
        switch (ClassOf(found->type)) {
        case AmountClass::Vat: t.vat += amount; break;
        case AmountClass::Ieps: t.ieps += amount; break;
        case AmountClass::Retention: t.retention += amount; break;
        case AmountClass::Subtotal: t.subtotal += amount; break;
        }
    }
    c.SetClosable();
    return t;
}

// Adds amount and VAT of each movement, so a line of 100 with 16 of VAT counts as 116. Unlike
// NationalZavodTotals it is bound to one branch and unit, and it takes document types 4 and 12. No
// movements gives zero.
qv::Currency BasketZavodTotal(short branch, short unit, short year, int folio)
{
    qv::Currency total;
    Cursor& c = Declare(Finance(), "W01279T",
                        "SELECT CGMIMPORTE, CGMIMPORTEIVA FROM ZOZIDIZER3.CEGAPMOVTOS WHERE SUCCVE = ? AND UNICVE = ? "
                        "AND CGFOLIO = ? AND CGAYO = ? AND CGTPODOC IN (4, 12) "
                        "ORDER BY SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGMCONSEC");
    c.SetFetchSize(15).SetShort(1, branch).SetShort(2, unit).SetLong(3, folio).SetShort(4, year);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        total += c.GetCurrency(1) + c.GetCurrency(2);
    c.SetClosable();
    return total;
}

// Finds the invoice number behind a fiscal folio. The given folio is returned when there is no
// uuid or when the branch has no invoice with it.
QString MovementDocument(const QString& cursorName, const QString& object, short voucherBranch, const QString& uuid,
                         const QString& folio)
{
    if (uuid.isEmpty())
        return folio;
    Cursor& invoice = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, cursorName, object,
        QStringLiteral("SELECT FactNumero FROM ZEP.FFACTURAS1 WHERE SucCve = ? AND FFolioFiscal = ? "
                       "ORDER BY SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc"));
    QString document = folio;
    invoice.SetShort(1, voucherBranch).SetText(2, uuid);
    // With several invoices for the same uuid, the last one in the query's order is kept, trimmed
    // and cut to 20 characters.
    for (int st = invoice.FetchFirst(); st == 0; st = invoice.FetchNext())
        document = qv::Trim(invoice.GetText(1)).left(20);
    invoice.SetClosable();
    return document;
}

// Returns the number of lines counted before the delete, 0 when there were none and -1 when the
// delete was refused. The where text is appended to both "SELECT COUNT(*)" and "DELETE", so it
// must begin with a space and contain the FROM clause. Nothing is committed here.
int DeleteCountedLines(const QString& countCursor, const QString& deleteCursor, const QString& object,
                       const QString& where, const std::function<void(Cursor&)>& bind, QString* refusal)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    Cursor& count = Cursor::Declare(conn, countCursor, object, QStringLiteral("SELECT COUNT(*)") + where);
    // bind runs once for the count and once for the delete, so it must set the same parameters on
    // whichever cursor it gets and keep no state between the calls.
    bind(count);
    const int lines = count.FetchFirst() == 0 ? int(count.GetLong(1)) : 0;
    count.SetClosable();
    if (lines == 0)
        return 0;
    Cursor& del = Cursor::Declare(conn, deleteCursor, object, QStringLiteral("DELETE") + where);
    bind(del);
    // Status 101, no row found, is accepted like 0; any other status is a refusal.
    if (const int st = del.Execute(); st != 0 && st != 101) {
        if (refusal)
            *refusal = qv::data::RefusalCause(st);
        return -1;
    }
    return lines;
}

// Looks up the contra-recibo of a zavod among those dated in the given year. The join leaves out
// one whose RFC has no supplier row, and with several matches the last in the order fills the
// result. When none matches, found keeps the value a new ContraRecibo has.
ContraRecibo ContraReciboOfZavod(short year, int zavod)
{
    ContraRecibo cr;
    Cursor& c = Declare(qvmdlcon_MOD::ConnDefault, "W01136",
                        "SELECT T1.CrNumCore, T2.CPprovnum, T1.Crprovrfc, T1.CrFecha, T1.Crvencimiento "
                        "FROM ZEP.CONTRAR1 T1 INNER JOIN ZEP.CPPROVEEDORES T2 ON T2.CPprovrfc = T1.Crprovrfc "
                        "WHERE T1.CrFecha >= ? AND T1.CrFecha < ? AND T1.CrNoZAVOD = ? "
                        "ORDER BY T1.SucCve, T1.UopCve, T1.Crprovrfc, T1.CrNumCore");
    // A year no date can have has no contra-recibo.
    const std::optional<qv::YearBounds> dates = qv::BoundsOfYear(year);
    c.SetFetchSize(15)
        .SetDateTime(1, dates ? dates->first : QString())
        .SetDateTime(2, dates ? dates->end : QString())
        .SetLong(3, zavod);
    // Without valid dates the loop starts at 101, the no-row status, so the query is not fetched
    // at all.
    for (int st = dates ? c.FetchFirst() : 101; st == 0; st = c.FetchNext()) {
        cr.found = true;
        cr.number = c.GetLong(1);
        cr.supplier = c.GetLong(2);
        cr.rfc = c.GetText(3);
        cr.date = c.GetDateValue(4);
        cr.due = c.GetDateValue(5);
    }
    c.SetClosable();
    return cr;
}

// Runs writes unless the zavod already has lines for this contract. Returns AlreadyPassed,
// whatever writes returned, or -1 with the cause in refusal when the guard itself failed. It does
// not commit; that is left to the caller.
int PassOnce(const QString& contract, int zavod, const QString& object, const std::function<int()>& writes,
             QString* refusal)
{
    // The normalized key goes into the guard's name, so " ab12 " and "AB12" with zavod 57 both
    // give "ZEP.MAIZ1/ZAVOD/AB12/57" and wait for each other.
    const QString key = ContractKey(contract);
    const short conn = qvmdlcon_MOD::ConnDefault;
    int result = 0;
    // Passed once, whichever program passes it: asked under the pass's own
    // lock, once another program passing it has committed.
    const qv::once::Once once = qv::once::MakeOnce(
        conn, QStringLiteral("ZEP.MAIZ1/ZAVOD/%1/%2").arg(key).arg(zavod), object,
        [&] {
            Cursor& c = Cursor::Declare(conn, QStringLiteral("P02030"), object,
                                        QStringLiteral("SELECT COUNT(*) FROM ZEP.MAIZ1 WHERE macegap = ? AND "
                                                       "UPPER(TRIM(maidcontrato)) = ?"));
            c.SetLong(1, zavod).SetText(2, key);
            const int st = c.FetchFirst();
            const int n = st == 0 ? c.GetLong(1) : 0;
            c.SetClosable();
            // A failed count passes its own status on, so it is not mistaken for "not passed yet";
            // otherwise 1 means lines exist and 0 means the pass may be written.
            return st != 0 ? st : n > 0 ? 1 : 0;
        },
        [&] {
            // The result travels through the captured variable, not the return value. A -1 from
            // writes therefore reaches the caller as it is, with the refusal text that writes has
            // set.
            result = writes();
            return 0;
        });
    if (once.outcome == qv::once::Once::Already)
        return AlreadyPassed;
    if (once.outcome == qv::once::Once::Made)
        return result;
    if (refusal)
        *refusal = qv::data::RefusalCause(once.status);
    return -1;
}

// Makes sure the document has its row in ZEP.MAIZ before its lines are written. An existing row is
// left untouched and counts as success. The branch and unit are those of the header, which are
// passed apart from the line's own.
int WritePassDocument(const PassLine& line, short headerBranch, short headerUnit, const QString& rfc,
                      const QString& object)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    Cursor& found = Cursor::Declare(conn, QStringLiteral("P02037"), object,
                                    QStringLiteral("SELECT madocumento FROM ZEP.MAIZ WHERE SucCve = ? AND UopCve = ? "
                                                   "AND UPPER(TRIM(maidcontrato)) = ? AND MaProvNum = ? "
                                                   "AND Matipodocu = 1 AND madocumento = ?"));
    found.SetShort(1, headerBranch).SetShort(2, headerUnit).SetText(3, ContractKey(line.contract));
    found.SetLong(4, line.supplier).SetText(5, line.document);
    const bool exists = found.FetchFirst() == 0;
    found.SetClosable();
    if (exists)
        return 0;
    Cursor& ins = Cursor::Declare(conn, QStringLiteral("P02038"), object,
                                  QStringLiteral("INSERT INTO ZEP.MAIZ (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, "
                                                 "Matipodocu, madocumento, maizprovrfc, mamontocontrato) "
                                                 "VALUES (?, ?, ?, 0, ?, 1, ?, ?, 0)"));
    ins.SetText(1, qv::Trim(line.contract)).SetShort(2, headerBranch).SetShort(3, headerUnit);
    ins.SetLong(4, line.supplier).SetText(5, line.document).SetText(6, rfc.isEmpty() ? QStringLiteral(" ") : rfc);
    const int st = ins.Execute();
    return st == 1 ? 0 : st;   // written meanwhile: the same document
}

// Adds one line to ZEP.MAIZ1 under a consecutive number that AllocateNumber supplies, and returns
// its status. Payment type, cheque and amount paid start at 0.
int WritePassLine(const PassLine& line, const QString& object)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    const QString contract = qv::Trim(line.contract);
    // The series name and the parameters of maxSql describe the same group: contract, branch,
    // unit, supplier and document. They must change together, or lines would be numbered in one
    // group and locked or looked up in another.
    const qv::data::NumberSeries series{
        .conn = conn,
        .series = QStringLiteral("ZEP.MAIZ1/%1/%2/%3/%4/%5")
                      .arg(contract)
                      .arg(line.branch)
                      .arg(line.unit)
                      .arg(line.supplier)
                      .arg(line.document),
        .objectName = object,
        .cursorName = QStringLiteral("P02039M"),
        .maxSql = QStringLiteral("SELECT MAX(maconsecutivo) FROM ZEP.MAIZ1 WHERE maidcontrato = ? AND SucCve = ? "
                                 "AND UopCve = ? AND AlmCve = 0 AND MaProvNum = ? AND Matipodocu = 1 "
                                 "AND madocumento = ?")};
    Cursor& ins = Cursor::Declare(
        conn, QStringLiteral("P02039"), object,
        QStringLiteral("INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, "
                       "madocumento, maconsecutivo, matidocumento, mapartida, mafedocumento, maferecepcion, "
                       "mafevencimiento, mavolumen, mactounitario, maivatasa, maiva, maretension, maimpretension, "
                       "macorenume, maestatu, matipopago, ma_cheque, mamonpag, mafecpag, manumbco, manumcta, "
                       "maseleccion, masuccve, mauopcve, manametipag, mafolsolpag, masuccveenv, mauopcveenv, "
                       "macegap, MaIeps, MaIepsImporte, MaFolioFiscal, MaCeCopreDet, maconcepto, mamovto) "
                       "VALUES (?, ?, ?, 0, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, 0, ' ', "
                       "0, 0, 0, ' ', ?, 0, 0, ?, ?, ?, ?, ?, 0, ' ')"));
    std::int64_t number = 0;
    return qv::data::AllocateNumber(
        series,
        [&](Cursor& c) {
            c.SetText(1, contract).SetShort(2, line.branch).SetShort(3, line.unit).SetLong(4, line.supplier);
            c.SetText(5, line.document);
        },
        [&](std::int64_t n) {
            // All parameters are bound inside the callback, since the number is known only here
            // and the cursor is shared by any repeated call.
            ins.SetText(1, contract).SetShort(2, line.branch).SetShort(3, line.unit).SetLong(4, line.supplier);
            ins.SetText(5, line.document).SetShort(6, short(n)).SetShort(7, line.conceptType);
            ins.SetLong(8, line.budgetItem);
            ins.SetDateTime(9, line.documentDate).SetDateTime(10, line.reception).SetDateTime(11, line.due);
            ins.SetCurrency(12, line.volume).SetCurrency(13, line.unitCost).SetCurrency(14, line.vatRate);
            ins.SetCurrency(15, line.vat).SetCurrency(16, line.retentionRate).SetCurrency(17, line.retention);
            ins.SetLong(18, line.contraRecibo).SetText(19, line.status).SetDateTime(20, line.paid);
            // The zavod fills both mafolsolpag and macegap. The second is the column that
            // ZavodPassed and PassOnce search, so without it the line would not count as passed.
            ins.SetLong(21, line.zavod).SetLong(22, line.zavod);
            ins.SetCurrency(23, line.iepsRate).SetCurrency(24, line.ieps);
            ins.SetText(25, line.uuid.isEmpty() ? QStringLiteral(" ") : line.uuid).SetLong(26, line.commitment);
            return ins.Execute();
        },
        &number);
}

// Returns the number of lines written, 0 for an empty list, AlreadyPassed, or -1 with the reason
// in refusal. The guard checks the contract and zavod given as arguments while the rows take
// theirs from each line, so the two must agree. No rollback is issued here: after a refusal, the
// caller's work still holds whatever had been written.
int WritePass(qv::data::UnitOfWork& work, const QString& contract, int zavod, const QList<PassLine>& lines,
              short headerBranch, short headerUnit, const QString& rfc, const QString& object,
              const std::function<int()>& before, QString* refusal)
{
    if (lines.isEmpty())
        return 0;
    // Nothing kept: why, as the status that stopped it says.
    const auto refused = [refusal](int status) {
        if (refusal)
            *refusal = qv::data::RefusalCause(status);
        return -1;
    };
    const int written = PassOnce(
        contract, zavod, object,
        [&]() -> int {
            // The optional first step runs inside the guard, so it is skipped when the zavod was
            // already passed, and a non-zero status from it stops the pass before any row is
            // written.
            if (const int st = before ? before() : 0; st != 0)
                return refused(st);
            // The header row is built from the first line alone.
            if (const int st = WritePassDocument(lines.first(), headerBranch, headerUnit, rfc, object); st != 0)
                return refused(st);
            for (const PassLine& line : lines)
                if (const int st = WritePassLine(line, object); st != 0)
                    return refused(st);   // undone with the unit
            return int(lines.size());
        },
        refusal);
    // Counts on AlreadyPassed being zero or below; a positive value would be committed and
    // returned as a number of lines.
    if (written <= 0)
        return written;   // nothing kept
    // Committed after the guard has returned, so the document row and its lines are kept together
    // or not at all.
    if (const int committed = work.Commit(); committed != 0)
        return refused(committed);
    return written;
}

} // namespace single_window::maize_zavod

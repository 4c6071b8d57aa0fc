#include "revenue/queries/PBUSCAFACT_MOD.h"

#include "revenue/queries/IssuedDocumentTotal.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Format.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/data/NumberAllocator.h"

#include <cstdint>

#include <QStringList>

namespace PBUSCAFACT_MOD {

namespace {

using qv::data::Cursor;
using revenue::queries::DocumentKey;
using revenue::queries::DocumentTerms;

const QString kObject = QStringLiteral("PBUSCAFACT");
constexpr short kAnnex = 3;

Cursor& Declare(const char* name, const char* sql)
{
    return Cursor::Declare(qvmdlcon_MOD::ConnDefault, QString::fromLatin1(name), kObject, QString::fromLatin1(sql));
}

// The account key of a bank's account number for the branch and unit; false
// when the account is not registered.
bool FindAccount(short bank, short branch, short unit, const QString& account, short& key)
{
    Cursor& c = Declare("P04025",
                        "SELECT numecta, UopCve, SucCve, bnumban, bnumcta FROM ZEP.BKCUENTABANCARIA "
                        "WHERE bnumban = ? AND SucCve = ? AND UopCve = ? AND numecta = ? "
                        "ORDER BY bnumban, SucCve, UopCve, bnumcta");
    c.SetShort(1, bank);
    c.SetShort(2, branch);
    c.SetShort(3, unit);
    c.SetText(4, account);
    bool found = false;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        key = c.GetShort(5);
        found = true;
    }
    c.SetClosable();
    return found;
}

// The lock of the day's pass of a branch and unit, taken through the number
// allocator and held until the pass ends, and under it whether the day was
// passed already (annex-3 lines of the branch, unit and date). Status 0 with
// passed set, or the allocator's refusal (103: another program is passing).
int LockDay(short branch, short unit, const qv::Date& date, bool& dayPassed)
{
    qv::data::NumberSeries s;
    s.conn = qvmdlcon_MOD::ConnDefault;
    s.series = QStringLiteral("ZEP.BKTRANSF1/%1/%2/%3").arg(branch).arg(unit).arg(qvdtfun_mod::FormatDate(date, QStringLiteral("yyyy-mm-dd")));
    s.objectName = kObject;
    s.cursorName = QStringLiteral("P04029");
    s.maxSql = QStringLiteral("SELECT COUNT(*) FROM ZEP.BKTRANSF1 WHERE SucCve = ? AND UopCve = ? AND anfecha = ? "
                              "AND anexo = 3");
    std::int64_t next = 0;
    const int st = qv::data::AllocateNumber(
        s, [&](Cursor& c) { c.SetShort(1, branch).SetShort(2, unit).SetDate(3, date); },
        [](std::int64_t) { return 0; }, &next);
    dayPassed = next > 1;
    return st;
}

struct Receipt {
    DocumentKey key;
    DocumentTerms terms;
    short bank = 0;
    QString account;
};

struct Group {
    short bank = 0;
    QString account;
    std::vector<Receipt> receipts;
};

std::vector<Group> ReadGroups(short branch, short unit, const qv::Date& date)
{
    // Cancelled receipts ("X") are not income of the day.
    Cursor& c = Declare("P04022",
                        "SELECT alfc, numser, numfact, tipcte, emfc, scfc, fecfact, tipdoc, nbanco, factreten, "
                        "retban, DesctoFact, ncuenta FROM ZEP.FACT "
                        "WHERE emfc = ? AND scfc = ? AND fecfact = ? AND tipdoc = 2 "
                        "AND (cancelfac IS NULL OR cancelfac <> 'X') "
                        "ORDER BY nbanco, ncuenta, emfc, scfc, alfc, numser, numfact, tipcte");
    c.SetFetchSize(10);
    c.SetShort(1, branch);
    c.SetShort(2, unit);
    c.SetDate(3, date);
    std::vector<Group> groups;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        Receipt r;
        r.key.alfc = c.GetShort(1);
        r.key.numser = c.GetText(2);
        r.key.numfact = c.GetText(3);
        r.key.tipcte = c.GetShort(4);
        r.key.emfc = c.GetShort(5);
        r.key.scfc = c.GetShort(6);
        r.key.tipdoc = c.GetShort(8);
        r.bank = c.GetShort(9);
        r.terms.factreten = c.GetShort(10);
        r.terms.retban = c.GetShort(11);
        r.terms.discountPercent = c.GetCurrency(12);
        r.account = qv::RTrim(c.GetText(13));
        if (groups.empty() || groups.back().bank != r.bank || groups.back().account != r.account)
            groups.push_back(Group{r.bank, r.account, {}});
        groups.back().receipts.push_back(r);
    }
    c.SetClosable();
    return groups;
}

} // namespace

Outcome Pass(short branch, short unit, const qv::Date& date)
{
    Outcome out;
    qvcsgral_MOD::ConnectOnce();
    const QString day = qvdtfun_mod::FormatDate(date, QStringLiteral("dd/mm/yyyy"));
    qv::data::UnitOfWork work;
    // A refusal of the database, told with its cause: nothing of the day is sent.
    const auto notPassed = [&](int status) {
        return QStringLiteral("No se enviaron a bancos los ingresos del %1 de la sucursal %2, unidad operativa %3: %4. "
                              "No se envió nada; intente de nuevo.")
            .arg(day)
            .arg(branch)
            .arg(unit)
            .arg(qv::data::RefusalCause(status));
    };
    bool dayPassed = false;
    const int locked = LockDay(branch, unit, date, dayPassed);
    if (locked != 0) {
        work.Rollback();
        out.refused = true;
        if (locked != 103) {
            qv::ShowMessage(notPassed(locked), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            return out;
        }
        // What the other program holds: on the server the day's own lock (it
        // is passing the same day); on the embedded engine the lock is the
        // database's one write lock, which any program writing anything holds.
        const bool wholeDatabase = qv::data::WritesHoldWholeDatabase();
        qv::ShowMessage(qv::data::HeldMessage((wholeDatabase ? QStringLiteral("La base de datos está ocupada por otra "
                                                                              "sesión; no se envió a bancos ningún "
                                                                              "ingreso del %1 de la sucursal %2, unidad "
                                                                              "operativa %3. Intente de nuevo.")
                                                             : QStringLiteral("Otra sesión está enviando a bancos los "
                                                                              "ingresos del %1 de la sucursal %2, "
                                                                              "unidad operativa %3. No se envió nada; "
                                                                              "intente de nuevo."))
                                                  .arg(day)
                                                  .arg(branch)
                                                  .arg(unit),
                                              QStringLiteral("no se envió a bancos ningún ingreso del %1 de la "
                                                             "sucursal %2, unidad operativa %3; intente de nuevo")
                                                  .arg(day)
                                                  .arg(branch)
                                                  .arg(unit)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return out;
    }
    if (dayPassed) {
        work.Rollback();
        out.alreadyPassed = true;
        qv::ShowMessage(QStringLiteral("Los ingresos del %1 de la sucursal %2, unidad operativa %3 ya se enviaron a "
                                       "bancos. No se envían de nuevo.")
                            .arg(day)
                            .arg(branch)
                            .arg(unit),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return out;
    }

    const std::vector<Group> groups = ReadGroups(branch, unit, date);
    out.groups = int(groups.size());
    QStringList leftOut, passed;
    bool busy = false;     // another program was writing what a group writes, and the wait was given up
    int failed = 0;        // the status of a group's header or line the database refused
    for (const Group& g : groups) {
        short account = 0;
        if (!FindAccount(g.bank, branch, unit, g.account, account)) {
            // Never under another group's account: the user is told instead.
            ++out.unknownAccounts;
            leftOut << QStringLiteral("Banco %1, cuenta %2 (%3 recibo(s))")
                           .arg(g.bank)
                           .arg(g.account.isEmpty() ? QStringLiteral("(sin cuenta)") : g.account)
                           .arg(g.receipts.size());
            continue;
        }
        qv::Currency sum;
        for (const Receipt& r : g.receipts)
            sum += revenue::queries::IssuedDocumentTotal(QStringLiteral("P04027"), kObject, r.key, r.terms);

        // Bank, branch, unit and account in fields of ten, and the day: told
        // of each group written once the pass is committed, so no box waits
        // while the tables are locked.
        const QString box = qv_stdfu_mod::StrNumber(double(g.bank), 10, 0) + u' '
                            + qv_stdfu_mod::StrNumber(double(branch), 10, 0) + u' '
                            + qv_stdfu_mod::StrNumber(double(unit), 10, 0) + u' '
                            + qv_stdfu_mod::StrNumber(double(account), 10, 0) + u' '
                            + qvdtfun_mod::FormatDate(date, QStringLiteral("dd/mm/yy"));

        Cursor& h = Declare("P04023",
                            "INSERT INTO ZEP.BKTRANSF (bnumban, SucCve, UopCve, bnumcta, anfecha, anexo, numer, aprog) "
                            "VALUES (?, ?, ?, ?, ?, ?, 0, 0)");
        h.SetShort(1, g.bank);
        h.SetShort(2, branch);
        h.SetShort(3, unit);
        h.SetShort(4, account);
        h.SetDate(5, date);
        h.SetShort(6, kAnnex);
        // an existing header (1, duplicate) stays as it is; one another
        // program is writing, once the clerk gives up waiting for it, ends
        // the pass: nothing of it is kept
        if (const int st = h.Execute(); st != 0 && st != 1) {
            if (st == 103)
                busy = true;
            else
                failed = st;
            break;
        }

        // The line takes the next number of annex 3 under its header, through
        // the allocator: never the number of another program's line.
        Cursor& l = Declare("P04024",
                            "INSERT INTO ZEP.BKTRANSF1 (bnumban, SucCve, UopCve, bnumcta, anfecha, anexo, conta, conce, "
                            "animpor, proce, afolio, pagoter, provperi, provnum, provtipo) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ' ', 0, ' ', 0, 0, ' ')");
        qv::data::NumberSeries lines;
        lines.conn = qvmdlcon_MOD::ConnDefault;
        lines.series = QStringLiteral("ZEP.BKTRANSF1/%1/%2/%3").arg(branch).arg(unit).arg(qvdtfun_mod::FormatDate(date, QStringLiteral("yyyy-mm-dd")));
        lines.objectName = kObject;
        lines.cursorName = QStringLiteral("P04026");
        lines.maxSql = QStringLiteral("SELECT MAX(conta) FROM ZEP.BKTRANSF1 WHERE bnumban = ? AND SucCve = ? "
                                      "AND UopCve = ? AND bnumcta = ? AND anfecha = ? AND anexo = 3");
        std::int64_t line = 0;
        const int st = qv::data::AllocateNumber(
            lines,
            [&](Cursor& c) {
                c.SetShort(1, g.bank).SetShort(2, branch).SetShort(3, unit).SetShort(4, account).SetDate(5, date);
            },
            [&](std::int64_t n) {
                l.SetShort(1, g.bank);
                l.SetShort(2, branch);
                l.SetShort(3, unit);
                l.SetShort(4, account);
                l.SetDate(5, date);
                l.SetShort(6, kAnnex);
                l.SetShort(7, short(n));
                l.SetText(8, QStringLiteral("INGRESOS POR CAJA"));
                l.SetCurrency(9, qv_stdfu_mod::Round(sum, 2));
                return l.Execute();
            },
            &line);
        // a group not written ends the pass: a day is sent whole or not at all
        if (st != 0) {
            if (st == 103)
                busy = true;
            else
                failed = st;
            break;
        }
        ++out.written;
        passed << box;
    }
    if (busy || failed != 0)
        work.Rollback();
    else if (const int committed = work.Commit(); committed != 0)
        failed = committed == qv::data::UnitOfWork::RolledBack ? qvcsgral_MOD::StatusCode : committed;
    if (busy || failed != 0) {
        out.written = 0;
        out.refused = true;
        qv::ShowMessage(busy ? qv::data::HeldMessage(QStringLiteral("Otro usuario está modificando los envíos a bancos "
                                                                    "de los ingresos del %1 de la sucursal %2, unidad "
                                                                    "operativa %3. No se envió nada; intente de nuevo.")
                                                         .arg(day)
                                                         .arg(branch)
                                                         .arg(unit),
                                                     QStringLiteral("no se envió a bancos ningún ingreso del %1 de "
                                                                    "la sucursal %2, unidad operativa %3; intente de "
                                                                    "nuevo")
                                                         .arg(day)
                                                         .arg(branch)
                                                         .arg(unit))
                             : notPassed(failed),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return out;
    }

    for (const QString& box : passed)
        qv::ShowMessage(box, qv::MsgButtons::Ok, qv::MsgIcon::Information);
    if (!leftOut.isEmpty())
        qv::ShowMessage(QStringLiteral("Los recibos del %1 depositados en estas cuentas no se enviaron a bancos, porque "
                                       "la cuenta no está registrada para la sucursal %2, unidad operativa %3:\n%4")
                            .arg(day)
                            .arg(branch)
                            .arg(unit)
                            .arg(leftOut.join(u'\n')),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    return out;
}

bool Execute(short branch, short unit, const qv::Date& date) { return !Pass(branch, unit, date).refused; }

} // namespace PBUSCAFACT_MOD

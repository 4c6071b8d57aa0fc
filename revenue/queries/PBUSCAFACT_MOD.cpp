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

// The next line number of annex 3 under the header of the bank, account and day.
short NextLine(short bank, short branch, short unit, short account, const qv::Date& date)
{
    Cursor& c = Declare("P04026",
                        "SELECT anexo, anfecha, bnumcta, UopCve, SucCve, bnumban, conta FROM ZEP.BKTRANSF1 "
                        "WHERE bnumban = ? AND SucCve = ? AND UopCve = ? AND bnumcta = ? AND anfecha = ? AND anexo = 3 "
                        "ORDER BY bnumban, SucCve, UopCve, bnumcta, anfecha, anexo, conta");
    c.SetShort(1, bank);
    c.SetShort(2, branch);
    c.SetShort(3, unit);
    c.SetShort(4, account);
    c.SetDate(5, date);
    short last = 0;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        last = c.GetShort(7);
    c.SetClosable();
    return short(last + 1);
}

// Whether the receipts of the branch, unit and day were passed already.
bool DayPassed(short branch, short unit, const qv::Date& date)
{
    Cursor& c = Declare("P04029",
                        "SELECT bnumban FROM ZEP.BKTRANSF1 "
                        "WHERE SucCve = ? AND UopCve = ? AND anfecha = ? AND anexo = 3");
    c.SetShort(1, branch);
    c.SetShort(2, unit);
    c.SetDate(3, date);
    const bool passed = c.FetchFirst() == 0;
    c.SetClosable();
    return passed;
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
    if (DayPassed(branch, unit, date)) {
        out.alreadyPassed = true;
        qv::ShowMessage(QStringLiteral("Los ingresos del %1 de la sucursal %2, unidad operativa %3 ya se enviaron a "
                                       "bancos. No se envían de nuevo.")
                            .arg(day)
                            .arg(branch)
                            .arg(unit),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        return out;
    }

    qv::data::UnitOfWork work;
    const std::vector<Group> groups = ReadGroups(branch, unit, date);
    out.groups = int(groups.size());
    QStringList leftOut, passed;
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
        const short line = NextLine(g.bank, branch, unit, account, date);
        qv::Currency sum;
        for (const Receipt& r : g.receipts)
            sum += revenue::queries::IssuedDocumentTotal(QStringLiteral("P04027"), kObject, r.key, r.terms);

        // Bank, branch, unit and account in fields of ten, and the day: told
        // once the pass is committed, so no box waits while the tables are locked.
        passed << qv_stdfu_mod::StrNumber(double(g.bank), 10, 0) + u' ' + qv_stdfu_mod::StrNumber(double(branch), 10, 0)
                      + u' ' + qv_stdfu_mod::StrNumber(double(unit), 10, 0) + u' '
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
        h.Execute();   // an existing header (1, duplicate) stays as it is

        Cursor& l = Declare("P04024",
                            "INSERT INTO ZEP.BKTRANSF1 (bnumban, SucCve, UopCve, bnumcta, anfecha, anexo, conta, conce, "
                            "animpor, proce, afolio, pagoter, provperi, provnum, provtipo) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ' ', 0, ' ', 0, 0, ' ')");
        l.SetShort(1, g.bank);
        l.SetShort(2, branch);
        l.SetShort(3, unit);
        l.SetShort(4, account);
        l.SetDate(5, date);
        l.SetShort(6, kAnnex);
        l.SetShort(7, line);
        l.SetText(8, QStringLiteral("INGRESOS POR CAJA"));
        l.SetCurrency(9, qv_stdfu_mod::Round(sum, 2));
        if (l.Execute() == 0)
            ++out.written;
    }
    work.Commit();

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

void Execute(short branch, short unit, const qv::Date& date) { Pass(branch, unit, date); }

} // namespace PBUSCAFACT_MOD

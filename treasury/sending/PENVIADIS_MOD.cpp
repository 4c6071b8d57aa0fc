/*
 * Hands request lines over for payment, all within one database transaction. Execute passes each
 * line to transferLine, which checks the request's period, locks the line while it is still
 * unsent, reads the request's total and the unit's account, and only then writes the two copies
 * and the marks. Because those reads come before the first write, a line turned down with status
 * 101 leaves nothing behind and the run goes on to the next. Any other non-zero status ends the
 * run with the transaction uncommitted.
 */
#include "treasury/sending/PENVIADIS_MOD.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QString>

using qv::data::Cursor;
using treasury::RequestLine;
using namespace Qt::StringLiterals;

namespace PENVIADIS_MOD {

namespace {

const QString Object = u"PENVIADIS"_s;

// Status 1 is an insert that found its row already there. With two lines of one request in the
// list, the second meets the header copy made for the first, and the run carries on.
bool written(int st) { return st == 0 || st == 1; }   // a copy already there stays as it was

// One line: 0 handed over, 101 not to be sent, any other status stops the run.
int transferLine(const Line& line, short period, const qv::Date& today)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    const RequestLine& k = line.key;

    // The period is part of the search: a request of period 4 gives 101 when 5 was typed, and its
    // line is passed over before anything is locked.
    Cursor& header = Cursor::Declare(conn, u"P06682"_s, Object,
                                     u"SELECT fecdis, foldis2, anio, periodo FROM ZEP.DISPERSION WHERE "_s +
                                         QLatin1StringView(treasury::kRequestWhere) + u" AND periodo = ?"_s);
    treasury::BindRequest(header, 1, k);
    header.SetShort(6, period);
    int st = header.FetchFirst();
    if (st != 0) {
        header.SetClosable();
        return st;
    }
    const qv::Date fecdis = header.GetDateValue(1);
    const int foldis2 = header.GetLong(2);
    const short anio = header.GetShort(3);
    header.SetClosable();

    // The line, locked for the update, while it may still be sent.
    Cursor& lock = Cursor::Declare(
        conn, u"P06684"_s, Object,
        u"SELECT importedis, tasaiva, importetotal, area_solicitante, nivel_tramite FROM ZEP.DISPERSION1 WHERE "_s +
            QLatin1StringView(treasury::kLineWhere) +
            u" AND periodox = ? AND registroenviado = 0 AND (area_solicitante = 0 OR oficioautorizacion <> ' ') "
            "FOR UPDATE OF registroenviado NOWAIT"_s);
    // NOWAIT makes a held row fail at once; with the retry on, the row is waited for instead of
    // ending the run at the first refusal.
    lock.SetLockRetry(true);
    treasury::BindLine(lock, 1, k);
    lock.SetShort(8, period);
    st = lock.FetchFirst();
    if (st != 0) {
        lock.SetClosable();
        return st;
    }
    const qv::Currency base = lock.GetCurrency(1);
    const qv::Currency rate = lock.GetCurrency(2);
    const qv::Currency total = lock.GetCurrency(3);
    const int requesting = lock.GetLong(4);
    const short level = lock.GetShort(5);
    lock.SetClosable();

    // The total covers all the lines of the request, ticked or not, since the search uses the
    // request's key alone.
    Cursor& sum = Cursor::Declare(conn, u"P06689"_s, Object,
                                  u"SELECT SUM(importetotal) FROM ZEP.DISPERSION1 WHERE "_s +
                                      QLatin1StringView(treasury::kRequestWhere));
    treasury::BindRequest(sum, 1, k);
    qv::Currency requestTotal;
    st = sum.FetchFirst();
    if (st == 0)
        requestTotal = sum.GetCurrency(1);
    sum.SetClosable();
    if (st != 0 && st != 101)
        return st;   // a total not read is never copied as nothing

    // The unit's account: the last in account order.
    Cursor& bank = Cursor::Declare(conn, u"P06688"_s, Object,
                                   u"SELECT bnumban, numecta FROM ZEP.BKCUENTABANCARIA WHERE SucCve = ? AND UopCve = ? "
                                   "ORDER BY SucCve, UopCve, bnumcta, bnumban, ctaliga"_s);
    bank.SetFetchSize(10);
    bank.SetShort(1, k.SucCve).SetShort(2, k.UopCve);
    // Each row read overwrites the one before, so the last one in the order above remains. A unit
    // without accounts leaves 0 and an empty text.
    short bankNumber = 0;
    QString account;
    int b = bank.FetchFirst();
    for (; b == 0; b = bank.FetchNext()) {
        bankNumber = bank.GetShort(1);
        account = bank.GetText(2);
    }
    bank.SetClosable();
    if (b != 101)
        return b;   // nor an account not read as none

    Cursor& headerCopy = Cursor::Declare(
        conn, u"P06683"_s, Object,
        u"INSERT INTO ZEP.DISPERSIONTMP (SucCve, UopCve, foldistmp, ayodistmp, Fecha_solpagotmp, fecdistmp, anio, "
        "periodo, foldis2tmp, totaldisptmp, fecha_pagotmp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "TO_DATE('0001-01-01', 'YYYY-MM-DD'))"_s);
    treasury::BindRequest(headerCopy, 1, k);
    headerCopy.SetDate(6, fecdis).SetShort(7, anio).SetShort(8, period).SetLong(9, foldis2)
        .SetCurrency(10, requestTotal);
    if (st = headerCopy.Execute(); !written(st))
        return st;

    Cursor& lineCopy = Cursor::Declare(
        conn, u"P06685"_s, Object,
        u"INSERT INTO ZEP.DISPERSIONTMP1 (SucCve, UopCve, foldistmp, ayodistmp, Fecha_solpagotmp, ppartida, "
        "area_registrotmp, importedistmp, importeivatmp, importetotaltmp, area_solicitantetmp, niveltramitetmp, "
        "numbandistmp, numctadistmp, periodoy, TpoProgramtmp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    // The line key takes parameters 1 to 7. The VAT is the plain product of amount and rate, with
    // no division by 100: 1000.00 at 0.15 gives 150.00.
    treasury::BindLine(lineCopy, 1, k);
    // An account-less unit writes a blank account (never null).
    lineCopy.SetCurrency(8, base).SetCurrency(9, base * rate).SetCurrency(10, total).SetLong(11, requesting)
        .SetShort(12, level).SetShort(13, bankNumber).SetText(14, account.isEmpty() ? u" "_s : account)
        .SetShort(15, period).SetShort(16, line.TpoProgram);
    if (st = lineCopy.Execute(); !written(st))
        return st;

    Cursor& mark = Cursor::Declare(conn, u"P06686"_s, Object,
                                   u"UPDATE ZEP.DISPERSION1 SET nivel_tramite = 3, registroenviado = 1, "
                                   "movimientoimpreso3 = 1, FechaEnvio = ? WHERE "_s +
                                       QLatin1StringView(treasury::kLineWhere) + u" AND registroenviado = 0"_s);
    // The date comes first because SET precedes WHERE in the statement, which moves the key to
    // parameters 2 to 8.
    mark.SetDate(1, today);
    treasury::BindLine(mark, 2, k);
    // A 101 must not leave here as it is: the caller would take it for a line to skip and commit
    // the copies already written without their mark.
    if (st = mark.Execute(); st != 0)
        return st == 101 ? 999 : st;   // locked above: it cannot have gone

    Cursor& pending = Cursor::Declare(conn, u"P06687"_s, Object,
                                      u"UPDATE ZEP.DISPERSION SET movimientoimpreso0 = 1 WHERE "_s +
                                          QLatin1StringView(treasury::kRequestWhere));
    treasury::BindRequest(pending, 1, k);
    if (st = pending.Execute(); st != 0 && st != 101)
        return st;
    return 0;
}

} // namespace

int Execute(const QList<Line>& lines, short period, QList<RequestLine>* sent)
{
    qvcsgral_MOD::ConnectOnce();
    if (sent)
        sent->clear();
    const qv::Date today = qv::Date::Today().datePart();
    QList<RequestLine> done;
    // One unit spans the whole loop, so the locks and writes of earlier lines wait for the single
    // Commit below.
    qv::data::UnitOfWork work;
    for (const Line& line : lines) {
        const int st = transferLine(line, period, today);
        if (st == 101)
            continue;   // not this period's, not found, or sent meanwhile
        if (st != 0)
            return st;
        done << line.key;
    }
    if (const int st = work.Commit(); st != 0)
        return st;
    // Filled only after the commit; on a failure the list stays empty, as cleared at the start,
    // and no line can pass for sent.
    if (sent)
        *sent = done;
    return 0;
}

} // namespace PENVIADIS_MOD

/*
 * Builds one payment voucher for a bank out of many contra-recibos, inside one unit of work.
 * Execute lists the unpaid rows without locks, stops early when there are none or their sum is not
 * positive, then locks each row, draws the folio and writes the header. For each locked row it
 * then sets the mark, writes the line and links the source vouchers. Refusals inside the unit of
 * work go through one lambda that rolls back and hands the caller a message alone. The voucher
 * page is opened only after the commit.
 */
#include "single_window/nafin/PELABCEGAPFACTORAJE_MOD.h"

#include "common/zavod/IncomeZavod.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QList>

#include <cstdint>

using qv::data::Cursor;
using namespace Qt::StringLiterals;
using namespace single_window::nafin;

namespace PELABCEGAPFACTORAJE_MOD {

namespace {

const QString kObject = u"PELABCEGAPFACTORAJE_MOD"_s;
constexpr std::int32_t kItem = 39909020;

// One selected row, copied out so that the cursor can be closed before locking starts. The first
// four fields are the key that later statements on CONTRAR1 use; zavod and date find the source
// vouchers, and discountZavod only feeds the invoice text of the line.
struct ContraRecibo {
    short branch = 0, unit = 0;
    QString rfc;
    std::int32_t number = 0;
    std::int32_t zavod = 0;
    std::int32_t discountZavod = 0;
    qv::Date date;
    qv::Currency net;
};

// Runs before the unit of work opens, so the list is a proposal: Execute tests each row again
// under lock. COALESCE makes a null CrZavodFinan count as unpaid, the same as 0. The order by key
// is also the order in which rows are locked, marked and written as lines.
QList<ContraRecibo> selection(short bank, const qv::Date& dueDate, short crType)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P55311"_s, kObject,
                                u"SELECT SucCve, UopCve, Crprovrfc, CrNumCore, CrNoZAVOD, CrZavodDescon, CrFecha, "
                                "CrImpNetoFact FROM ZEP.CONTRAR1 WHERE CrBanco = ? AND CrVenNafin = ? AND "
                                "CrTipoCR = ? AND COALESCE(CrZavodFinan, 0) = 0 ORDER BY SucCve, UopCve, "
                                "Crprovrfc, CrNumCore"_s);
    c.SetShort(1, bank).SetDate(2, dueDate).SetShort(3, crType);
    QList<ContraRecibo> out;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        out.append({c.GetShort(1), c.GetShort(2), qv::RTrim(c.GetText(3)), c.GetLong(4), c.GetLong(5), c.GetLong(6),
                    c.GetDateValue(7), c.GetCurrency(8)});
    c.SetClosable();
    return out;
}

struct Account {
    QString account, clabe;
};

// Looks the bank up as a TBLPROV row of class 5 under branch 1 and unit 1, with the bank number as
// provnum. Both texts are right-trimmed before they are joined into the concept sentence, and stay
// empty when there is no such row.
Account bankAccount(short bank)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P55312"_s, kObject,
                                u"SELECT provctacve, provctacbe FROM ZEP.TBLPROV WHERE provcls = 5 AND provnum = ? AND "
                                "ProvSucCve = 1 AND ProvUopCve = 1 ORDER BY provcls, provnum, ProvSucCve, "
                                "ProvUopCve"_s);
    c.SetLong(1, bank);
    Account a;
    if (c.FetchFirst() == 0)
        a = {qv::RTrim(c.GetText(1)), qv::RTrim(c.GetText(2))};
    c.SetClosable();
    return a;
}

} // namespace

ZavodRun Execute(const QString& environment, short bank, const QString& bankName, const QString& user,
                 const qv::Date& elaborated, const qv::Date& dueDate, short crType)
{
    ZavodRun run;
    qvcsgral_MOD::ConnectOnce();
    const QList<ContraRecibo> crs = selection(bank, dueDate, crType);
    if (crs.isEmpty()) {
        run.status = ZavodStatus::Nothing;
        return run;
    }
    // A credit (a net amount below 0) is deducted by a line of its own; a
    // voucher that would pay nothing is not made and nothing is marked.
    qv::Currency net;
    for (const ContraRecibo& cr : crs)
        net = net + cr.net;
    // The sum is signed and covers the whole selection. 150,000.00 with a credit of -20,000.00
    // gives 130,000.00 and the run goes on; 20,000.00 with -20,000.00 gives 0.00 and it ends here,
    // before any lock or folio is taken, with a message and the status left at its initial value.
    if (net.sign() <= 0) {
        // The second section of the format is for negative sums: -1500 reads -1,500.00.
        run.message = u"Los contra recibos del vencimiento NAFIN suman "_s
                      + qv_stdfu_mod::FormatNumber(net, u"###,###,##0.00;-###,###,##0.00"_s)
                      + u"; no hay importe que pagar y no se generó el ZAVOD"_s;
        return run;
    }
    // Read once and shared by the folio, the header, the lines and the page, so that they agree
    // even if the year turns during the run; elaborated does not decide it.
    const short year = ServerYear();
    const Account account = bankAccount(bank);
    const QString name = qv::RTrim(bankName);

    // Row locks taken below last until this unit of work ends, so the marks, the voucher and the
    // links all have to be written between here and Commit.
    qv::data::UnitOfWork work;
    const auto refuse = [&](const QString& text) {
        work.Rollback();
        // A fresh result is returned because run may already count contra-recibos whose marks have
        // just been rolled back.
        ZavodRun failed;
        failed.message = text;
        return failed;
    };
    // The WHERE repeats the unpaid test of the selection, so a row paid since then comes back as
    // not found (101) instead of being paid twice.
    Cursor& take = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P55313"_s, kObject,
                                   u"SELECT CrZavodFinan FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? AND "
                                   "Crprovrfc = ? AND CrNumCore = ? AND COALESCE(CrZavodFinan, 0) = 0 FOR UPDATE OF "
                                   "CrZavodFinan"_s);
    take.SetLockRetry(true);
    Cursor& mark = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P55314"_s, kObject,
                                   u"UPDATE ZEP.CONTRAR1 SET CrZavodFinan = ?, CrElabZavod = 1, CrCorepaga = 'S' "
                                   "WHERE SucCve = ? AND UopCve = ? AND Crprovrfc = ? AND CrNumCore = ? AND "
                                   "COALESCE(CrZavodFinan, 0) = 0"_s);
    Cursor& link = Cursor::Declare(qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Connfinan), u"P55315"_s, kObject,
                                   u"UPDATE ZOZIDIZER3.ZAVOD SET CgFolioInterm = ? WHERE SUCCVE = ? AND UNICVE = ? "
                                   "AND CGAYO = ? AND CGFOLIO = ? AND CGTPODOC = ?"_s);
    // The institution is paid for the due date's contra-recibos together: one
    // another program is writing, once the clerk gives up waiting for it (or
    // the wait runs out), gives the voucher up whole, named, so that no
    // contra-recibo of the date is left out of its payment unseen. Their rows
    // are taken, locked, before the folio: what another program holds is
    // what the clerk is told, never the folio it would have been drawn from
    // (on the embedded engine another program's write holds every row).
    const auto busy = [&](const QString& what) {
        return refuse(qv::data::HeldMessage(u"Otro usuario está modificando "_s + what + u"; no se generó el ZAVOD"_s,
                                            u"no se generó el ZAVOD"_s));
    };
    const auto named = [](const ContraRecibo& cr) {
        return u"contra recibo %1 de %2"_s.arg(NumberText(cr.number), cr.rfc);
    };
    // Holds just the rows this run has locked; the marking loop below works from it and not from
    // crs.
    QList<ContraRecibo> taken;
    for (const ContraRecibo& cr : crs) {
        take.SetShort(1, cr.branch).SetShort(2, cr.unit).SetText(3, cr.rfc).SetLong(4, cr.number);
        const int st = take.FetchFirst();
        take.SetClosable();
        if (st == 101)
            continue;   // another run paid it meanwhile
        if (st == 103)
            return busy(u"el "_s + named(cr));
        if (st != 0)
            return refuse(u"No se pudo leer el "_s + named(cr) + u": "_s + qv::data::RefusalCause(st)
                          + u"; no se generó el ZAVOD"_s);
        taken << cr;
    }
    if (taken.isEmpty()) {
        // every one was paid by another run meanwhile: no folio is used
        work.Rollback();
        run.status = ZavodStatus::Nothing;
        return run;
    }

    int folio = 0;
    // An empty text means success, with folio filled in; any other text is the reason and goes to
    // the clerk unchanged. WriteHeader and WriteLine answer the same way.
    if (const QString refused = TakeFolio(year, folio); !refused.isEmpty())
        return refuse(refused);
    ZavodHeader h{.year = year,
                  .folio = folio,
                  .area = 961,
                  .elaborated = elaborated,
                  .beneficiary = bank,
                  .name = name,
                  .paymentType = 1,
                  .conceptText = u"PAGO DE CONTRARECIBOS VENCIDOS. FAVOR DE DEPOSITAR EN EL BANCO: "_s + name +
                                 u", "_s + u"EN LA CUENTA: "_s + account.account + u",    Cuenta CLABE: "_s +
                                 account.clabe,
                  .comproba = ListedAccount(u"InstitutionZavodType3Users"_s, user) ? 61 : 63,
                  .account = account.account,
                  .clabe = account.clabe,
                  .daysTerm = 4};
    if (const QString refused = WriteHeader(h, kObject); !refused.isEmpty())
        return refuse(refused);

    int counter = 1;
    for (const ContraRecibo& cr : taken) {
        const QString document = named(cr);
        mark.SetLong(1, folio).SetShort(2, cr.branch).SetShort(3, cr.unit).SetText(4, cr.rfc).SetLong(5, cr.number);
        // Any status but 0 ends the run, 101 included: the row was locked as unpaid, so the mark
        // has to find it.
        if (const int st = mark.Execute(); st == 103)
            return busy(u"el "_s + document);
        else if (st != 0)
            return refuse(u"No se pudo marcar el "_s + document + u": "_s + qv::data::RefusalCause(st)
                          + u"; no se generó el ZAVOD"_s);
        ++run.contraRecibos;
        // A zero net gets no line, yet the row is still marked, counted and linked, so it does not
        // come up in the next selection. A negative net does get a line with its sign kept, which
        // is how a credit lowers the voucher.
        if (!cr.net.isZero()) {
            const ZavodLine line{.year = year,
                                 .folio = folio,
                                 .area = 961,
                                 .conceptArea = 961,
                                 .item = kItem,
                                 .amount = cr.net,
                                 .rfc = cr.rfc,
                                 .invoice = NumberText(cr.discountZavod) + u'/' + NumberText(cr.number),
                                 .contract = u"N/A"_s,
                                 .validity = qv::Date::fromYmd(2016, 12, 31),
                                 .vatType = 4};
            if (const QString refused = WriteLine(line, counter, run, kObject); !refused.isEmpty())
                return refuse(refused);
        }
        QList<SourceVoucher> sources;
        if (const int st = SourceVouchers(cr.zavod, cr.date, kObject, sources); st != 0)
            return refuse(u"No se pudo leer el ZAVOD del "_s + document + u": "_s + qv::data::RefusalCause(st)
                          + u"; no se generó el ZAVOD"_s);
        // Each source voucher found gets the new folio; an empty list is no error and leaves the
        // contra-recibo marked without a link.
        for (const SourceVoucher& v : sources) {
            // Two folios are bound for this update: parameter 1 is the new voucher's, parameter 5
            // the source voucher's own.
            link.SetLong(1, folio).SetShort(2, v.branch).SetShort(3, v.unit).SetShort(4, v.year);
            link.SetLong(5, v.folio).SetShort(6, v.type);
            if (const int st = link.Execute(); st == 103)
                return busy(u"el ZAVOD %1 del "_s.arg(NumberText(v.folio)) + document);
            else if (st != 0)
                return refuse(u"No se pudo enlazar el ZAVOD %1 del "_s.arg(NumberText(v.folio)) + document + u": "_s
                              + qv::data::RefusalCause(st) + u"; no se generó el ZAVOD"_s);
        }
    }
    link.SetClosable();
    mark.SetClosable();
    // The run counts as generated only once this returns 0; until then run carries neither status,
    // folio nor page.
    if (const int st = work.Commit(); st != 0)
        return refuse(u"No se pudo guardar el ZAVOD: %1; no se generó"_s.arg(qv::data::RefusalCause(st)));
    run.status = ZavodStatus::Generated;
    run.folio = folio;
    run.year = year;
    run.page = VoucherPage(environment, u"oimprimecegapnacional_provinter"_s, year, folio);
    revenue::payments::OpenZavodPage(run.page);
    return run;
}

} // namespace PELABCEGAPFACTORAJE_MOD

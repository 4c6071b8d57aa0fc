/*
 * Builds one summary voucher for the contra-recibos an institution discounted on a given date.
 * Execute lists the candidates without locking them, then inside one unit of work locks and tests
 * each again, takes the folio and writes the header. For each one kept it stores the folio on the
 * row, copies the lines of its source vouchers with the amount negated, and stamps those vouchers
 * and its maize lines. Each has a nested unit, so that one met by a lock can be dropped alone,
 * while other failures roll back the run. Messages and the print page wait until the unit has
 * ended.
 */
#include "single_window/nafin/PELABCEGAPDESCONTADOSRESUMEN_MOD.h"

#include "common/factoring/ContraReciboHold.h"
#include "common/factoring/PaymentHold.h"
#include "common/zavod/IncomeZavod.h"

#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QList>
#include <QStringList>

#include <cstdint>

using qv::data::Cursor;
using namespace Qt::StringLiterals;
using namespace single_window::nafin;

namespace PELABCEGAPDESCONTADOSRESUMEN_MOD {

namespace {

const QString kObject = u"PELABCEGAPDESCONTADOSRESUMEN_MOD"_s;
constexpr std::int32_t kItem = 7212020;

// The first four fields are the row's key in ZEP.CONTRAR1; `zavod` and `date` are what
// SourceVouchers needs to find the vouchers behind it.
struct ContraRecibo {
    short branch = 0, unit = 0;
    QString rfc;
    std::int32_t number = 0;
    std::int32_t zavod = 0;
    qv::Date date;
};

// The discounted contra-recibos of the institution, date and type without a
// discount voucher. Whether each may be paid to the bank (one paid to its
// supplier, and only later marked discounted, would be paid a second time)
// is asked once its row is locked.
QList<ContraRecibo> selection(short institution, const qv::Date& discounted, short crType)
{
    // COALESCE lets a null discount folio count as 0, that is, as not yet discounted in a voucher.
    // Nothing is locked by this read, so the list holds candidates only, and the test is repeated
    // under the lock in Execute.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P55321"_s, kObject,
                                u"SELECT SucCve, UopCve, Crprovrfc, CrNumCore, CrNoZAVOD, CrFecha FROM ZEP.CONTRAR1 "
                                "WHERE CrBanco = ? AND Crdescontado = ? AND CrStatus = 'P' AND CrTipoCR = ? AND "
                                "COALESCE(CrZavodDescon, 0) = 0 ORDER BY SucCve, UopCve, Crprovrfc, CrNumCore"_s);
    c.SetShort(1, institution).SetDate(2, discounted).SetShort(3, crType);
    QList<ContraRecibo> out;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        out.append({c.GetShort(1), c.GetShort(2), qv::RTrim(c.GetText(3)), c.GetLong(4), c.GetLong(5),
                    c.GetDateValue(6)});
    c.SetClosable();
    return out;
}

struct Beneficiary {
    QString name, account;
};

// Reads the institution as a supplier of class 5 under branch 1 and unit 1. When no row is fetched
// both texts stay empty, and the header's name and the maize lines' account are then written as a
// blank.
Beneficiary beneficiary(short institution)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P55322"_s, kObject,
                                u"SELECT T2.provnom, T1.provctacve FROM ZEP.TBLPROV T1 INNER JOIN ZEP.PROV T2 ON "
                                "T1.provcls = T2.provcls AND T1.provnum = T2.provnum WHERE T1.provcls = 5 AND "
                                "T1.provnum = ? AND T1.ProvSucCve = 1 AND T1.ProvUopCve = 1"_s);
    c.SetLong(1, institution);
    Beneficiary b;
    if (c.FetchFirst() == 0)
        b = {qv::RTrim(c.GetText(1)).left(50), qv::RTrim(c.GetText(2)).left(18)};
    c.SetClosable();
    return b;
}

// The supplier number of the catalog for the RFC ("" without one).
QString supplierNumber(const QString& rfc)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P55323"_s, kObject,
                                u"SELECT CPprovnum FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = ?"_s);
    c.SetText(1, rfc);
    // The result becomes the contract of the summary lines; an empty one is stored there as a
    // blank by InsertLine.
    const QString out = c.FetchFirst() == 0 ? NumberText(c.GetLong(1)) : QString();
    c.SetClosable();
    return out;
}

} // namespace

ZavodRun Execute(const QString& environment, short branch, short unit, short institution, const qv::Date& discounted,
                 const QString& user)
{
    (void)branch;
    (void)unit;
    ZavodRun run;
    qvcsgral_MOD::ConnectOnce();
    // The account decides two things at once: which contra-recibos are selected (type 3 or 0) and
    // the header's `comproba` (60 or 62).
    const bool type3 = ListedAccount(u"DiscountedZavodType3Users"_s, user);
    const short crType = type3 ? 3 : 0;
    const QList<ContraRecibo> crs = selection(institution, discounted, crType);
    QStringList notes;   // the contra-recibos left, each named with what holds it
    // Takes `notes` by reference, so it shows what the list holds at the time of the call, and
    // nothing when it is empty. It is called outside the run's unit of work or after its rollback,
    // so that the open message does not keep the run's rows locked.
    const auto tellLeft = [&] {
        if (!notes.isEmpty())
            qv::ShowMessage(notes.join(u'\n'), qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    };
    const auto nothing = [&] {
        tellLeft();
        qv::ShowMessage(u"No Existen Contra Recibos Descontados con la Fecha :"_s +
                            qvdtfun_mod::FormatDate(discounted, u"dd/mm/yy"_s),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        ZavodRun none;
        none.status = ZavodStatus::Nothing;
        return none;
    };
    if (crs.isEmpty())
        return nothing();
    // Read once for the folio, the header and the lines, so that a run that passes midnight on 31
    // December cannot mix two years in one voucher.
    const short year = ServerYear();
    const Beneficiary b = beneficiary(institution);
    const QString rfc = CompanyRfc();

    // Kept apart from `run`: it starts as Failed with folio 0, so a refusal does not return the
    // line and contra-recibo counts gathered so far.
    ZavodRun failed;
    {
        qv::data::UnitOfWork work;
        // Rolls back first, which undoes the header, lines and marks together, and hands the
        // reason to the caller in `message` instead of showing it here.
        const auto refuse = [&](const QString& text) {
            work.Rollback();
            failed.message = text;
            return failed;
        };
        const short fin = qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::Connfinan);
        // The contra-recibo's row and all its maize lines, read locked: a row another
        // run took meanwhile is left to it, and one that another path holds
        // for payment (a payment to its supplier, on the row or on a maize
        // line, or a request whose cheque is on its way) is left and named to
        // the clerk.
        Cursor& take = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P55324"_s, kObject,
                                       u"SELECT CrNumCore FROM ZEP.CONTRAR1 WHERE SucCve = ? AND UopCve = ? AND "
                                       "Crprovrfc = ? AND CrNumCore = ? AND COALESCE(CrZavodDescon, 0) = 0 FOR "
                                       "UPDATE OF CrZavodDescon NOWAIT"_s);
        take.SetLockRetry(true);
        // The update tests the discount folio once more, so it cannot overwrite one that is
        // already stored.
        Cursor& mark = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P55325"_s, kObject,
                                       u"UPDATE ZEP.CONTRAR1 SET CrZavodDescon = ?, CrCorepaga = 'S' WHERE SucCve = ? "
                                       "AND UopCve = ? AND Crprovrfc = ? AND CrNumCore = ? AND "
                                       "COALESCE(CrZavodDescon, 0) = 0"_s);
        Cursor& lines = Cursor::Declare(
            fin, u"P55326"_s, kObject,
            u"SELECT CGMAREACVE, CGMIMPORTE FROM ZOZIDIZER3.CEGAPMOVTOS WHERE SUCCVE = ? AND UNICVE = ? AND "
            "CGAYO = ? AND CGFOLIO = ? AND CGTPODOC = ? ORDER BY SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, "
            "CGMCONSEC"_s);
        lines.SetFetchSize(10);
        Cursor& maize = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P55327"_s, kObject,
                                        u"UPDATE ZEP.MAIZ1 SET mafecpag = ?, manumbco = ?, manumcta = ?, maestatu = "
                                        "'P', ma_cheque = ? WHERE macorenume = ? AND mafolsolpag = ?"_s);
        Cursor& source = Cursor::Declare(fin, u"P55328"_s, kObject,
                                         u"UPDATE ZOZIDIZER3.ZAVOD SET CgFolioDesc = ?, CGNUMCHEQUE = ?, CGFCHCHEQUE = "
                                         "?, CGBCOCTA = '1', CGBCOCVE = ? WHERE SUCCVE = ? AND UNICVE = ? AND CGAYO = "
                                         "? AND CGFOLIO = ? AND CGTPODOC = ?"_s);
        // A contra-recibo another program is writing is left, named: once
        // the clerk gives up waiting for it (or the wait runs out) the rows
        // another program holds are not waited for again. The rows are taken
        // before the folio, so that what another program holds (on the
        // embedded engine, every row: its write holds the whole database) is
        // what the clerk is told. Each contra-recibo's writes (its mark, its
        // lines, its source vouchers, its maize lines) are kept together or
        // not at all: one that meets a row another program holds halfway is
        // undone and left with them.
        QStringList busy;
        // Only these go on to the writes: locked, still without a discount voucher and free of any
        // payment hold.
        QList<ContraRecibo> taken;
        for (const ContraRecibo& cr : crs) {
            const QString document = NumberText(cr.number) + u" de "_s + cr.rfc;
            take.SetShort(1, cr.branch).SetShort(2, cr.unit).SetText(3, cr.rfc).SetLong(4, cr.number);
            const int found = take.FetchFirst();
            take.SetClosable();
            if (found == 103) {
                busy << document;
                continue;
            }
            if (found == 101)
                continue;   // another run took it meanwhile
            // Any other status says nothing about the row's state, so the whole run stops; no
            // folio has been taken at this point.
            if (found != 0)
                return refuse(u"No se pudo leer el contra recibo "_s + document
                              + u"; no se generó el ZAVOD de los contra recibos descontados."_s);
            // Read after the row is locked, so that the marks tested below cannot change on that
            // row before this run writes it. Gone is passed over in silence, like the 101 above,
            // while Failed is listed among the busy ones.
            const qv::factoring::LockedContraRecibo held = qv::factoring::ReadContraReciboLocked(
                kObject, u"P55329"_s, {cr.branch, cr.unit, cr.rfc, cr.number});
            if (held.kind == qv::factoring::LockedContraRecibo::Gone)
                continue;
            if (held.kind == qv::factoring::LockedContraRecibo::Failed) {
                busy << document;
                continue;
            }
            // A hold does not stop the run: the contra-recibo is left out, and its note, with what
            // holds it, reaches the clerk at the end.
            if (const auto hold = qv::factoring::HeldForPayment(held.marks, qv::factoring::PayableWriter::BankVoucher);
                hold != qv::factoring::Hold::Free) {
                notes << qv::factoring::HeldNote(document, hold, held.marks);
                continue;
            }
            taken << cr;
        }
        // Puts the hold notes before the note on the busy ones. Empty texts are removed, so a list
        // with nothing busy does not add a blank line to the message.
        const auto busyNote = [&] {
            QStringList told = notes;
            told << qv::factoring::BusyNote(busy, false);
            told.removeAll(QString());
            return told;
        };
        // Something busy and nothing taken is a refusal, not Nothing, because there were
        // contra-recibos to include. When the only ones left out are gone or held for payment, the
        // next test ends the run as Nothing, after showing their notes.
        if (taken.isEmpty() && !busy.isEmpty()) {
            // there are discounted contra-recibos: another program holds them
            return refuse(busyNote().join(u'\n') + u"\nNo se generó el ZAVOD de los contra recibos descontados."_s);
        }
        if (taken.isEmpty()) {
            // Ends the unit, and with it the row locks, before `nothing` opens its messages.
            work.Rollback();
            return nothing();
        }

        int folio = 0;
        if (const QString refused = TakeFolio(year, folio); !refused.isEmpty())
            return refuse(refused);
        // The elaboration date is the discount date, not today's. `account` and `clabe` are left
        // unset, so InsertHeader stores a blank for each.
        const ZavodHeader h{.year = year,
                            .folio = folio,
                            .area = 974,
                            .elaborated = discounted,
                            .beneficiary = institution,
                            .name = b.name,
                            .paymentType = 3,
                            .conceptText = u"CONTRA RECIBOS DESCONTADOS EN NAFIN"_s,
                            .comproba = type3 ? 60 : 62,
                            .daysTerm = 1};
        if (const QString refused = WriteHeader(h, kObject); !refused.isEmpty())
            return refuse(refused);

        int counter = 1;
        enum class Applied { Yes, Busy, Refused };
        QString refused;
        // Does all the writes of one contra-recibo in its own unit. Yes means that unit was
        // committed into the run's, Busy that a lock undid this one only, and Refused that the run
        // must stop for the reason in `refused`.
        const auto apply = [&](const ContraRecibo& cr) {
            qv::data::UnitOfWork one;
            // Kept so that `undo` can give the line numbers back. If this contra-recibo starts at
            // 4, writes 4 and 5 and then meets a lock, the rollback removes both rows and the next
            // one starts at 4 again; otherwise the voucher would have a gap and `run.lines` would
            // count rows that no longer exist.
            const int firstLine = counter, linesBefore = run.lines;
            const auto undo = [&](Applied why) {
                one.Rollback();
                counter = firstLine;
                run.lines = linesBefore;
                return why;
            };
            // a write of it that failed for another reason stops the run
            const auto stopped = [&](int st, const QString& what) {
                if (st == 103)
                    return undo(Applied::Busy);
                refused = u"No se pudo %1 del contra recibo %2 de %3: %4; no se generó el ZAVOD de los contra "
                          "recibos descontados."_s.arg(what, NumberText(cr.number), cr.rfc, qv::data::RefusalCause(st));
                return undo(Applied::Refused);
            };
            mark.SetLong(1, folio).SetShort(2, cr.branch).SetShort(3, cr.unit).SetText(4, cr.rfc);
            mark.SetLong(5, cr.number);
            // The mark goes first, so a contra-recibo that cannot be marked costs no line inserts.
            if (const int st = mark.Execute(); st != 0)
                return stopped(st, u"guardar la marca"_s);
            const QString contract = supplierNumber(cr.rfc);
            // ZAVOD 1520 and contra-recibo 88 give "1520/88", which ties each summary line to its
            // origin.
            const QString invoice = NumberText(cr.zavod) + u'/' + NumberText(cr.number);
            QList<SourceVoucher> sources;
            // An empty list is not an error: the contra-recibo then adds no lines, yet keeps its
            // mark, has its maize lines updated and counts as included.
            if (const int st = SourceVouchers(cr.zavod, cr.date, kObject, sources); st != 0)
                return stopped(st, u"leer el ZAVOD"_s);
            for (const SourceVoucher& v : sources) {
                struct Source {
                    short area;
                    qv::Currency amount;
                };
                // The source lines are gathered in full before the first insert, because WriteLine
                // adds rows to the same table this cursor reads.
                QList<Source> found;
                lines.SetShort(1, v.branch).SetShort(2, v.unit).SetShort(3, v.year).SetLong(4, v.folio);
                lines.SetShort(5, v.type);
                int st = lines.FetchFirst();
                for (; st == 0; st = lines.FetchNext())
                    found.append({lines.GetShort(1), lines.GetCurrency(2)});
                lines.SetClosable();
                // Anything but the normal end of the rows drops the contra-recibo or the run;
                // going on would copy only part of the voucher's amounts.
                if (st != 101)
                    return stopped(st, u"leer los movimientos del ZAVOD %1"_s.arg(NumberText(v.folio)));
                for (const Source& s : found) {
                    // Reverses the source line: an amount of 1500.00 is written as -1500.00. The
                    // source's own area moves to `conceptArea`, while the line itself goes under
                    // area 974, as the header does. WriteLine fills in the consecutive.
                    const ZavodLine line{.year = year,
                                         .folio = folio,
                                         .area = 974,
                                         .conceptArea = s.area,
                                         .item = kItem,
                                         .amount = -s.amount,
                                         .rfc = rfc,
                                         .invoice = invoice,
                                         .contract = contract,
                                         .validity = qv::Date::fromYmd(2020, 12, 31),
                                         .vatType = 0};
                    // Assigns the outer `refused` rather than a new variable, so that the text is
                    // still there when the loop over `taken` hands it to `refuse`.
                    if (refused = WriteLine(line, counter, run, kObject); !refused.isEmpty())
                        return undo(Applied::Refused);
                }
                // The folio fills both CgFolioDesc and CGNUMCHEQUE, the discount date CGFCHCHEQUE
                // and the institution CGBCOCVE. Parameters 5 to 9 are the source voucher's full
                // key, so one voucher is stamped at a time.
                source.SetLong(1, folio).SetLong(2, folio).SetDate(3, discounted).SetShort(4, institution);
                source.SetShort(5, v.branch).SetShort(6, v.unit).SetShort(7, v.year).SetLong(8, v.folio);
                source.SetShort(9, v.type);
                if (const int st = source.Execute(); st != 0)
                    return stopped(st, u"marcar el ZAVOD %1"_s.arg(NumberText(v.folio)));
            }
            // The maize lines are matched on the contra-recibo's number together with its ZAVOD,
            // not on the number alone. An empty account is bound as a blank.
            maize.SetDate(1, discounted).SetShort(2, institution).SetText(3, b.account.isEmpty() ? u" "_s : b.account);
            maize.SetLong(4, folio).SetLong(5, cr.number).SetLong(6, cr.zavod);
            if (const int st = maize.Execute(); st != 0)
                return stopped(st, u"pagar las líneas de maíz"_s);
            // a unit inside the run's: it ends here, committed with the run
            if (one.Commit() != 0)
                return stopped(qv::data::UnitOfWork::RolledBack, u"guardar"_s);
            return Applied::Yes;
        };
        // A refusal rolls back the whole run, including the contra-recibos whose own units were
        // already committed into it. A busy one only adds its name to the list, and the loop goes
        // on.
        for (const ContraRecibo& cr : taken) {
            const Applied a = apply(cr);
            if (a == Applied::Refused)
                return refuse(refused);
            if (a == Applied::Busy)
                busy << NumberText(cr.number) + u" de "_s + cr.rfc;
            if (a == Applied::Yes)
                ++run.contraRecibos;
        }
        // Built again because the loop may have added to `busy`. The same list serves the refusal
        // below and, after the commit, `tellLeft`.
        notes = busyNote();
        maize.SetClosable();
        source.SetClosable();
        mark.SetClosable();
        // Reached only when each contra-recibo taken met a lock while being written. Refusing here
        // rolls back the header too, so that no voucher without lines or marks is committed.
        if (run.contraRecibos == 0) {
            // there are discounted contra-recibos: another program holds them
            return refuse(notes.join(u'\n') + u"\nNo se generó el ZAVOD de los contra recibos descontados."_s);
        }
        if (const int st = work.Commit(); st != 0) {
            failed.message = u"No se pudo guardar el ZAVOD: %1; no se generó"_s.arg(qv::data::RefusalCause(st));
            return failed;
        }
        // Set only after the commit, so a run that reports a folio has a saved voucher behind it.
        run.folio = folio;
    }
    // The unit of work has ended with the block above, so the clerk can take any time over the
    // list of those left out, and the page opens on a committed voucher.
    tellLeft();
    run.status = ZavodStatus::Generated;
    run.year = year;
    // The page may be empty, as it is outside the two environments VoucherPage accepts; the run is
    // Generated all the same.
    run.page = VoucherPage(environment, u"oimprimecegapnacional_provdesc"_s, year, run.folio);
    revenue::payments::OpenZavodPage(run.page);
    return run;
}

} // namespace PELABCEGAPDESCONTADOSRESUMEN_MOD

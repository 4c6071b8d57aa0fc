/*
 * Makes the voucher that pays an institution for the contra-recibos of one payment request.
 * Execute first reads the request and its contra-recibos and refuses cases with nothing to pay or
 * a voucher already made, then takes a folio. Inside one unit of work it checks again under lock,
 * writes the header and lines, puts the folio on the contra-recibos and on the request, and
 * commits. The folio on the request is what makes a later run refuse it. The printing page opens
 * after the commit, and each early return carries its outcome and messages.
 */
#include "payables/payment_requests/PCEGAPINSTITUCIONESANVO_MOD.h"

#include "payables/payment_requests/PaymentRun.h"

#include "common/factoring/CoreMarks.h"
#include "common/factoring/PaymentHold.h"
#include "common/zavod/IncomeZavod.h"

#include "runtime/core/Format.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QLatin1StringView>
#include <QStringList>

using qv::Currency;
using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PCEGAPINSTITUCIONESANVO_MOD {

namespace {

const QString kObject = u"PCEGAPINSTITUCIONESANVO"_s;

// The request number is kept twice: as a number to compare with coresolicitud, and as trimmed text
// to compare with tperiodo and to show in messages.
struct Request {
    bool found = false;
    QString name, bank, account, clabe;
    std::int32_t number = 0;
    QString numberText;
    short bankCode = 0;
    short form = 0;
    QString conceptText;
    std::int32_t voucher = 0;   // the voucher a request row carries already
};

// Folds the rows of a request into one Request. Later rows overwrite earlier ones, so name,
// account, number, iden and payment date end up as the last row's. The voucher is the exception,
// the first folio other than 0 being kept: rows with 0, 812 and 900 give 812. With no rows, iden
// and paymentDate stay as the caller passed them.
Request readRequests(std::int32_t provnum, QString& iden, qv::Date& paymentDate)
{
    using payables::payment_requests::BankCode;
    Request r;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00092"_s, kObject,
                                u"SELECT tprovnum, tprovcls, tclave, tcoreiden, ttipo, tperiodo, tprovnom, tnumcbe, "
                                "tprovbco, tfechpag, tprovcta, trecibos, SucCve, UopCve, tprefolio FROM ZEP.PROVTEM WHERE "
                                "tprovcls = 5 AND tprovnum = ? ORDER BY SucCve, UopCve, tprovcls, tprovnum"_s);
    c.SetLong(1, provnum);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        r.found = true;
        r.name = qv::RTrim(c.GetText(7));
        r.clabe = qv::RTrim(c.GetText(8));
        r.bank = qv::RTrim(c.GetText(9));
        r.account = qv::RTrim(c.GetText(11));
        bool ok = false;
        const Currency n = Currency::fromText(qv::Trim(c.GetText(6)), &ok);
        // Text that is no number gives 0; a fraction is rounded with ties to the even side, so 2.5
        // gives 2 and 3.5 gives 4.
        r.number = ok ? std::int32_t(payables::payment_requests::RoundHalfEven(n)) : 0;
        r.numberText = qv::Trim(c.GetText(6));
        r.bankCode = BankCode(r.bank, r.bankCode);
        const QString ttipo = qv::RTrim(c.GetText(5));
        // L or T asks for a deposit (form 1) and names bank, account and CLABE; a blank type asks
        // for a cheque (form 2). Another type leaves what an earlier row set, or form 0 and no
        // text if there was none.
        if (ttipo == u"L"_s || ttipo == u"T"_s) {
            r.form = 1;
            r.conceptText = u"PAGO DE CONTRARECIBOS VENCIDOS. FAVOR DE DEPOSITAR EN EL BANCO: "_s + r.bank + u", "_s
                        + u"EN LA CUENTA: "_s + r.account + u",    Cuenta CLABE: "_s + r.clabe;
        } else if (ttipo.isEmpty()) {
            r.form = 2;
            r.conceptText = u"PAGO DE CONTRARECIBOS VENCIDOS. FAVOR DE ELABORAR CHEQUE A NOMBRE DEL PROVEEDOR"_s;
        }
        iden = qv::RTrim(c.GetText(4));
        paymentDate = c.GetDateValue(10);
        if (const std::int32_t folio = c.GetLong(15); folio != 0 && r.voucher == 0)
            r.voucher = folio;
    }
    c.SetClosable();
    return r;
}

// Falls back on the RFC passed in when the institution's row is not read; for the first
// contra-recibo that is an empty text.
QString institutionRfc(std::int32_t provnum, const QString& previous)
{
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00097"_s, kObject,
                                u"SELECT provcls, provnum, provrfc FROM ZEP.PROV WHERE provcls = 5 and provnum = ? "
                                "ORDER BY provcls, provnum"_s);
    c.SetLong(1, provnum);
    const QString out = c.FetchFirst() == 0 ? qv::RTrim(c.GetText(3)) : previous;
    c.SetClosable();
    return out;
}

} // namespace

// Several parameters are outputs: the origin branch and unit become 1 whatever came in, and iden
// and the payment date are filled from the request.
payables::payment_requests::VoucherResult Execute(std::int32_t& provnum, short& originBranch, short& originUnit,
                                                  short& requestKind, QString& iden, qv::Date& paymentDate)
{
    (void)requestKind;
    using namespace payables::payment_requests;
    static const SupplierConfig config{.object = kObject};
    SupplierRun run(config);
    VoucherResult out;
    originBranch = 1;
    originUnit = 1;
    qvcsgral_MOD::ConnectOnce();
    // Has to come before the contra-recibos are read, because it sets the paymentDate their query
    // compares with corevennafin.
    const Request request = readRequests(provnum, iden, paymentDate);
    if (!request.found) {
        out.outcome = Outcome::NoRequest;
        run.message(u"No se encontro la solicitud de pago de la institucion; no se elaboro el ZAVOD"_s);
        out.messages = run.messages();
        return out;
    }
    // One request, one payment to the institution: a second voucher would
    // pay the bank again for the same contra-recibos.
    if (request.voucher != 0) {
        out.outcome = Outcome::HasVoucher;
        run.message(HasVoucherNote(request.numberText, request.voucher));
        out.messages = run.messages();
        return out;
    }
    // The contra-recibos the voucher pays. A credit (a total below 0) is
    // deducted by a line of its own, as the supplier's voucher deducts its
    // bonuses and adjustments; a voucher that would pay nothing is not made.
    Cursor& crs = Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"P00094"_s, kObject,
        u"SELECT anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corefrxs, coreimtot FROM ZEP.CORE1 "
        "WHERE corebanco = ? AND corevennafin = ? AND coresolicitud = ? AND (corestat = 'P') ORDER BY anio, "
        "emprempr, emprsuc, provcls, provnum, periodo, corenume"_s);
    crs.SetLong(1, provnum).SetDate(2, paymentDate).SetLong(3, request.number);
    // The first seven members, year to number, are the key the marking update uses; date and total
    // go to the voucher line. Their order is that of the columns read below, since each Paid is
    // filled by position.
    struct Paid {
        short anio, branch, unit, provcls;
        std::int32_t provnum;
        short periodo;
        std::int32_t number;
        qv::Date date;
        Currency total;
    };
    QList<Paid> paid;
    Currency net;
    for (int st = crs.FetchFirst(); st == 0; st = crs.FetchNext()) {
        paid << Paid{crs.GetShort(1), crs.GetShort(2), crs.GetShort(3), crs.GetShort(4), crs.GetLong(5),
                     crs.GetShort(6), crs.GetLong(7), crs.GetDateValue(8), crs.GetCurrency(9)};
        net = net + paid.last().total;
    }
    crs.SetClosable();
    // Totals of 1,000.00 and -250.00 leave 750.00 and go on; 250.00 and -250.00 leave 0 and stop,
    // as does a request with no contra-recibos. Testing here, before takeFolio, means no folio is
    // taken for a voucher that will not be made.
    if (net.sign() <= 0) {
        out.outcome = Outcome::NothingToPay;
        run.message(u"Los contra recibos de la solicitud de pago de la institucion suman "_s
                    + qv_stdfu_mod::FormatNumber(net, u"###,###,##0.00;-###,###,##0.00"_s)
                    + u"; no hay importe que pagar y no se elaboro el ZAVOD"_s);
        out.messages = run.messages();
        return out;
    }
    run.status(u"PREPARANDO ZAVOD "_s);
    run.status(u"Enviando ZAVOD "_s);
    // One year serves the run, the result, the CgAyo of the lines and the tprovayo of the request,
    // so these agree even if the year turns during the run.
    const short year = run.serverYear();
    run.setYear(year);
    out.year = year;
    out.branch = 1;
    out.unit = 1;
    if (!run.takeFolio(1, 1)) {
        out.outcome = Outcome::NoFolio;
        out.messages = run.messages();
        return out;
    }
    const std::int32_t folio = run.folio();
    // Set before anything is written and not cleared by stop, so a folio in the result does not
    // prove that a voucher exists; the outcome does.
    out.folio = folio;
    {
        // Declared before the unit of work and so destroyed after it: on an early return the unit
        // has already ended when the hold is released.
        const SupplierRun::MessageHold hold(run);
        qv::data::UnitOfWork work;
        HeaderValues h;
        // Branch 1, unit 1 and area 961 appear again as literals in the line insert below;
        // changing them here alone would part the lines from their header.
        h.branch = 1;
        h.unit = 1;
        h.area = 961;
        h.date = paymentDate;
        h.beneficiary = provnum;
        h.name = request.name;
        h.form = request.form;
        h.conceptText = request.conceptText;
        h.comproba = 41;
        h.daysTerm = 4;
        h.account = request.account;
        h.bankCode = request.bankCode;
        h.clabe = request.clabe;
        h.numCore = 123456;
        // Nothing of the voucher stays (the unit rolls back) and the clerk
        // is told why.
        const auto stop = [&](const WriteStop& why) {
            run.message(why.message);
            out.outcome = why.outcome;
            out.lines = 0;
            out.messages = run.messages();
            return out;
        };
        // Read again with the request's rows locked: another run's voucher
        // for it, written meanwhile, is waited for and seen.
        if (const std::int32_t other = RequestVoucher(u"P00099"_s, kObject, provnum, 1, 1, request.numberText);
            other != 0)
            return stop(other > 0 ? WriteStop{Outcome::HasVoucher, HasVoucherNote(request.numberText, other)}
                                  : RequestReadStop(-other, request.numberText, false));
        // The contra-recibos read again with their rows locked: one whose
        // supplier was paid, or that another request holds, is not paid to
        // the bank; each is named and nothing is written.
        {
            using namespace qv::factoring;
            // Uses the same conditions as the first read, so the rows locked are those picked for
            // payment.
            Cursor& held = Cursor::Declare(
                qvmdlcon_MOD::ConnDefault, u"P000910"_s, kObject,
                u"SELECT corenume, "_s + QLatin1StringView(kCoreMarkColumns)
                    + u" FROM ZEP.CORE1 WHERE corebanco = ? AND corevennafin = ? AND coresolicitud = ? AND "
                      "(corestat = 'P') ORDER BY anio, emprempr, emprsuc, provcls, provnum, periodo, corenume "
                      "FOR UPDATE OF corestat NOWAIT"_s);
            held.SetLockRetry(true);
            held.SetLong(1, provnum).SetDate(2, paymentDate).SetLong(3, request.number);
            QStringList notes;
            int st = held.FetchFirst();
            for (; st == 0; st = held.FetchNext()) {
                // The marks start at column 2 because corenume, used in the note, comes first.
                const PayableMarks m = CoreMarks(held, 2);
                if (const Hold why = HeldForPayment(m, PayableWriter::InstitutionVoucher, request.number); why != Hold::Free)
                    notes << HeldNote(QString::number(held.GetLong(1)), why, m);
            }
            held.SetClosable();
            // 101 is the normal end of the rows. Another status means the list was not read to its
            // end, so it is tested before the notes, which would then be incomplete.
            if (st != 101)
                return stop(RequestReadStop(st, request.numberText, true));
            if (!notes.isEmpty())
                return stop({Outcome::Held, notes.join(u'\n') + u"\nNo se elaboró el ZAVOD de la solicitud de pago "_s
                                                + request.numberText});
        }
        if (const int st = run.insertHeader(h, u"P00093"_s, kObject); st != 0)
            return stop(VoucherWriteStop(st, folio, false, request.numberText));


        // Nine values are bound for each line and the rest are fixed in the text. Both statements
        // are declared once and bound again for each contra-recibo.
        Cursor& line = Cursor::Declare(
            qvmdlcon_MOD::OrDefault(qvmdlcon_MOD::ConnFinanzas), u"P00095"_s, kObject,
            u"INSERT INTO ZOZIDIZER3.CEGAPMOVTOS (SucCve, UniCve, CgAyo, CgFolio, CgTpoDoc, CgmConsec, CgmSucCve, "
            "CgmUnicve, CgmAreaCve, CgAreaConCve, CgmPartCve, CgmImporte, CgmFactRFC, CgmFactFolio, CgmFactFecha, "
            "CgmFactLugExp, CgmFactVigencia, CgmContratoNum, CgmTpoIva, CgmImporteIva, CgmDeducible, "
            "CgmFolioCECOPRE, CgmFactFolioCFD, CgmFactFolioCFDI) VALUES (1, 1, ?, ?, 12, ?, 1, 1, 961, 961, 39909020, "
            "?, ?, ?, ?, ?, ?, 'N/A', 4, 0, 0, 0, ' ', ' ')"_s);
        Cursor& mark = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00096"_s, kObject,
                                       u"UPDATE ZEP.CORE1 SET corecegappaga = ? WHERE anio = ? AND emprempr = ? AND "
                                       "emprsuc = ? AND provcls = ? AND provnum = ? AND periodo = ? AND corenume = ?"_s);
        QString rfc;
        std::int32_t counter = 0;
        for (const Paid& p : paid) {
            rfc = institutionRfc(provnum, rfc);
            if (!p.total.isZero()) {
                line.SetShort(1, year).SetLong(2, folio).SetLong(3, counter).SetCurrency(4, p.total);
                // The RFC is cut to 13 characters. The number is formatted to a width of 10 and
                // trimmed, so 4521 becomes CR-4521.
                line.SetText(5, rfc.left(13)).SetText(6, u"CR-"_s + qv_stdfu_mod::StrNumber(double(p.number), 10, 0)
                                                                        .trimmed());
                line.SetDate(7, p.date).SetText(8, u"CIUDAD DE MÉXICO"_s).SetDate(9, qv::Date::fromYmd(2025, 12, 31));
                if (const int st = line.Execute(); st != 0) {
                    line.SetClosable();
                    return stop(VoucherWriteStop(st, folio, true, request.numberText));
                }
                ++out.lines;
                ++counter;
            }
            // Ties the contra-recibo to the voucher by its full key.
            mark.SetLong(1, folio).SetShort(2, p.anio).SetShort(3, p.branch).SetShort(4, p.unit);
            mark.SetShort(5, p.provcls).SetLong(6, p.provnum).SetShort(7, p.periodo).SetLong(8, p.number);
            // Unlike a fetch loop, this accepts 0 alone: a 101, meaning the row to mark was not
            // there, also stops the run and undoes the lines already written.
            if (const int st = mark.Execute(); st != 0) {
                mark.SetClosable();
                return stop(st == 103 ? VoucherWriteStop(st, folio, false, request.numberText) : NotSaved(st));
            }
        }
        line.SetClosable();
        mark.SetClosable();

        // Writes the folio into tprefolio, the column readRequests looks at, so the next run for
        // this request ends with HasVoucher. The number is compared as trimmed text because
        // tperiodo holds text.
        Cursor& requests = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00098"_s, kObject,
                                           u"UPDATE ZEP.PROVTEM SET tprefolio = ?, tprovayo = ? WHERE (tprovnum = ?) "
                                           "AND (tsuccveorig = 1) AND (tuopcverig = 1) AND "
                                           "(TRIM(tperiodo) = ?)"_s);
        requests.SetLong(1, folio).SetShort(2, year).SetLong(3, provnum).SetText(4, request.numberText);
        const int marked = requests.Execute();
        requests.SetClosable();
        if (marked != 0)
            return stop(marked == 103 ? VoucherWriteStop(marked, folio, false, request.numberText) : NotSaved(marked));
        // A failed commit is treated like a failed write: the outcome changes, the line count goes
        // back to 0 and no page is opened.
        if (const int committed = work.Commit(); committed != 0)
            return stop(NotSaved(committed));
    }
    out.outcome = Outcome::Done;
    // Reached only once the unit is committed, so the page is asked for a voucher that is really
    // stored.
    out.page = PaymentPage(u"oimprimecegapnacional_provinter"_s, 1, 1, year, folio);
    revenue::payments::OpenZavodPage(out.page);
    out.messages = run.messages();
    return out;
}

} // namespace PCEGAPINSTITUCIONESANVO_MOD

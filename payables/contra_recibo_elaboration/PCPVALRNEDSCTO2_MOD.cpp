/*
 * Adds one captured document to the supplier's lines, with every write in a single unit of work.
 * Type 10 goes straight to the duplicate check; any other type first finds the week of the
 * contra-recibo's date and locks its ZEP.CORE1 row, which may refuse the document. Only after both
 * checks does the code delete that row, insert the header and insert the line, so a refusal has
 * written nothing. The database statuses steer the flow: 0 is done or found, 101 not found, 1 a
 * key that exists already and 103 a row held by another user. The caller learns the outcome from
 * the Result, the clerk from a message given before it returns.
 */
#include "payables/contra_recibo_elaboration/PCPVALRNEDSCTO2_MOD.h"

#include "common/factoring/CoreMarks.h"
#include "common/factoring/PaymentHold.h"

#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PCPVALRNEDSCTO2_MOD {

namespace {

const QString kObject = u"PCPVALRNEDSCTO2"_s;

void tell(const QString& text) { qv::ShowMessage(text, qv::MsgButtons::Ok, qv::MsgIcon::Information); }

qv::Date today(short conn)
{
    // The server's day comes first so that all workstations agree on the year and date stored;
    // this machine's own day serves only when the server returns nothing.
    const QString now = qvdatadc_mod::ServerDateTime(conn);
    return now.isEmpty() ? qv::Date::Today().datePart() : qvdtfun_mod::IsoToDate(now.left(10));
}

// The week (year, period) of ZEP.PERIODOS holding the day; {0, 0} when none.
std::pair<short, short> periodOf(short conn, const qv::Date& day)
{
    // Columns 2 to 8 are the seven days of a week and column 9 its period. Days are compared by
    // day number, which leaves out any time of day. The search covers the weeks filed under the
    // day's own calendar year, and as the loop does not stop at a match, the last one in period
    // order decides.
    Cursor& c = Cursor::Declare(conn, u"P00632"_s, kObject,
                                u"SELECT anio, fedo, fesa, fefi, feju, femi, fema, fein, periodo FROM ZEP.PERIODOS "
                                "WHERE anio = ? ORDER BY anio, periodo"_s);
    c.SetFetchSize(10);
    c.SetShort(1, short(day.year()));
    std::pair<short, short> found{0, 0};
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        for (int col = 2; col <= 8; ++col)
            if (c.GetDateValue(col).dayNumber() == day.dayNumber())
                found = {c.GetShort(1), c.GetShort(9)};
    c.SetClosable();
    return found;
}

struct NewLine {
    short year;
    short type;
    QString selecc, status1, uuid;
};

// Whether the document is a line already: 0 it is, 101 it is not, else the
// read's failure.
int alreadyRecorded(short conn, const payables::WCPAJUSTE::Params& p, const Document& d, const NewLine& n)
{
    // The conditions are the key under which writeLine inserts, supplier class 1 included, so both
    // must change together. The year is part of it: the same folio recorded in an earlier year is
    // no duplicate. The read takes no lock, so another clerk may still insert the line before this
    // one does; the insert's status 1 catches that.
    Cursor& c = Cursor::Declare(conn, u"P00639"_s, kObject,
                                u"SELECT linea FROM ZEP.CARGA1 WHERE aniio = ? AND emprempr = ? AND emprsuc = ? "
                                "AND provcls = 1 AND provnum = ? AND empralma = ? AND tiporne = ? AND notent = ? "
                                "AND linea = ?"_s);
    c.SetShort(1, n.year);
    c.SetShort(2, p.frAV6empremp);
    c.SetShort(3, p.frAV7emprsuc);
    c.SetLong(4, p.frAV9provnum);
    c.SetText(5, p.frAV20empral);
    c.SetShort(6, n.type);
    c.SetLong(7, d.folio);
    c.SetShort(8, p.frAV23linea);
    const int st = c.FetchFirst();
    c.SetClosable();
    return st;
}

// The header and the line; 0 written, 1 the line exists already, else the
// status of the write that failed.
int writeLine(short conn, const payables::WCPAJUSTE::Params& p, const Document& d, const NewLine& n,
              const qv::Date& day, const QString& headerCursor, const QString& lineCursor)
{
    Cursor& h = Cursor::Declare(conn, headerCursor, kObject,
                                u"INSERT INTO ZEP.CARGA (aniio, emprempr, emprsuc, provcls, provnum) "
                                "VALUES (?, ?, ?, 1, ?)"_s);
    h.SetShort(1, n.year);
    h.SetShort(2, p.frAV6empremp);
    h.SetShort(3, p.frAV7emprsuc);
    h.SetLong(4, p.frAV9provnum);
    const int hst = h.Execute();   // a header already there is the supplier's
    h.SetClosable();
    // A header status of 1 is let through and never returned, so a 1 coming out of this function
    // always refers to the line.
    if (hst != 0 && hst != 1)
        return hst;
    Cursor& c = Cursor::Declare(
        conn, lineCursor, kObject,
        u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea, "
        "rubro, fchrne, imprne, ivarne, factur, impfac, ivafac, impcen, fchint, crecib, fechcr, pedido, FechaPedido, "
        "dplazo, selecc, status1, conpag, presef, tipago, observ, facturnum, cpimprneorig, cpordensuministro, facfec, "
        "facven, parpre, RneTasa, impieps, Tasaieps, FacturUUID, FacturUUID2, FacturUUID3, LinkDocumento, "
        "rnececopre, rneareacecopre, impisr, Tasaisr, rnenedoctopena) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, 0, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ' ', 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ' ', ' ', ' ', 0, 0, "
        "0, 0, ' ')"_s);
    // Values are bound strictly in the order of the question marks, and columns with a constant in
    // the statement (supplier class, zeros, blanks) take no position. There are 32 marks and 32
    // bindings; a column added in the middle needs its binding at the same place, or all later
    // values shift.
    int i = 0;
    c.SetShort(++i, n.year);
    c.SetShort(++i, p.frAV6empremp);
    c.SetShort(++i, p.frAV7emprsuc);
    c.SetLong(++i, p.frAV9provnum);
    c.SetText(++i, p.frAV20empral);
    c.SetShort(++i, n.type);
    c.SetLong(++i, d.folio);
    c.SetShort(++i, p.frAV23linea);
    c.SetShort(++i, p.frAV33rubro);
    c.SetDate(++i, day);
    c.SetCurrency(++i, d.amount);
    c.SetCurrency(++i, d.vat);
    // Empty texts are stored as one space, here and for the order, payment and identifier fields
    // below, in line with the blanks the statement itself writes.
    c.SetText(++i, p.frAV13factur.isEmpty() ? u" "_s : p.frAV13factur);
    c.SetDate(++i, p.frAV14fchint.datePart());
    c.SetLong(++i, p.frAV10crecib);
    c.SetDate(++i, qv::Date::empty());
    c.SetText(++i, p.frAV36pedido.isEmpty() ? u" "_s : p.frAV36pedido);
    c.SetDate(++i, p.frAV18fechap.datePart());
    c.SetShort(++i, p.frAV15dplazo);
    c.SetText(++i, n.selecc);
    c.SetText(++i, n.status1);
    c.SetText(++i, p.frAV17conpag.isEmpty() ? u" "_s : p.frAV17conpag);
    c.SetDate(++i, p.frAV16presef.datePart());
    c.SetText(++i, p.frAV39tipago.isEmpty() ? u" "_s : p.frAV39tipago);
    c.SetLong(++i, p.frAV42cporde);
    c.SetDate(++i, day);
    // The expiry is a count of 730 days, not two calendar years: a line recorded on 1 January 2024
    // expires on 31 December 2025, because 2024 has 366 days.
    c.SetDate(++i, qv::Date::fromDaySeconds(day.dayNumber() + 730, 0));
    c.SetLong(++i, d.parpre);
    c.SetCurrency(++i, d.rneTasa);
    c.SetCurrency(++i, d.ieps);
    c.SetCurrency(++i, d.iepsRate);
    c.SetText(++i, n.uuid.isEmpty() ? u" "_s : n.uuid);
    const int st = c.Execute();
    c.SetClosable();
    return st;
}

} // namespace

Result Execute(const payables::WCPAJUSTE::Params& p, const Document& d)
{
    const short conn = qvmdlcon_MOD::ConnDefault;
    qvcsgral_MOD::ConnectOnce();
    const qv::Date day = today(conn);
    const bool rounding = d.type == 10;
    const NewLine line{short(day.year()), d.type, rounding ? u"S"_s : u"I"_s, rounding ? u"C"_s : u"I"_s,
                       rounding ? qv::Trim(p.frAV43factur) : QString()};
    const QString duplicate = u"Este ajuste ya se encuentra capturado..."_s;
    // A write or commit that failed: nothing of the adjustment stays (the
    // unit of work rolls back), and the clerk is told why.
    const auto notRecorded = [&](int status) {
        // Status 103 means that another user holds the rows, so the clerk is told to wait; for
        // other failures the cause is put into the text. Both leave as TryAgain, since the same
        // capture may succeed later.
        tell(status == 103 ? qv::data::HeldMessage(u"Los documentos del proveedor están siendo modificados por otro "
                                                   "usuario; el ajuste NO se registró, intente más tarde..."_s,
                                                   u"el ajuste NO se registró, intente más tarde"_s)
                           : u"No se pudo registrar el ajuste: %1; no se guardó nada, intente de nuevo..."_s.arg(
                                 qv::data::RefusalCause(status)));
        return Result::TryAgain;
    };

    // The contra-recibo's row read locked to its delete, all of it one unit
    // of work; a return before the commit leaves nothing.
    qv::data::UnitOfWork work;
    // Rounding leaves these two as they are, so it neither needs a known week nor touches
    // ZEP.CORE1.
    std::pair<short, short> period{0, 0};
    bool deleteCore = false;
    if (!rounding) {
        // The week is that of the contra-recibo's own date, not of today, while the new line is
        // filed under today's year. The two years can differ.
        period = periodOf(conn, p.frAV14fchint.datePart());
        if (period.first == 0 || period.second == 0) {
            tell(u"No se puede identificar el año y periodo del contra recibo (TABLA:PERIODOS)..."_s);
            return Result::Refused;
        }
        // The lock keeps the row from changing between the checks here and the delete further
        // down. Positions matter: coreselec is column 9 and the payment marks start at 10, where
        // CoreMarks is told to read them, so a column inserted earlier means changing both
        // numbers.
        Cursor& core = Cursor::Declare(conn, u"P00633"_s, kObject,
                                       u"SELECT corestat, corenume, periodo, provnum, provcls, emprsuc, emprempr, "
                                       "anio, coreselec, "_s + QLatin1StringView(qv::factoring::kCoreMarkColumns)
                                           + u" FROM ZEP.CORE1 WHERE anio = ? AND emprempr = ? AND emprsuc = ? AND "
                                             "provcls = 1 AND provnum = ? AND periodo = ? AND corenume = ? AND "
                                             "corestat = 'C' FOR UPDATE OF corestat NOWAIT"_s);
        core.SetLockRetry(true);
        core.SetShort(1, period.first);
        core.SetShort(2, p.frAV6empremp);
        core.SetShort(3, p.frAV7emprsuc);
        core.SetLong(4, p.frAV9provnum);
        core.SetShort(5, period.second);
        core.SetLong(6, p.frAV10crecib);
        const int found = core.FetchFirst();
        // Not found (101) is a normal case: no row in status C exists, nothing has to be deleted
        // and the adjustment goes ahead.
        if (found != 0 && found != 101) {
            // held by another user past the clerk's wait, or not readable
            core.SetClosable();
            if (found != 103)
                return notRecorded(found);
            tell(qv::data::HeldMessage(u"Registroreservado por otro"_s, {}));
            return Result::TryAgain;
        }
        if (found == 0) {
            // A nonzero coreselec is the mark for publication. It is tested before the payment
            // holds, so a row with both gets this message.
            if (core.GetShort(9) != 0) {
                core.SetClosable();
                tell(u"¡NO SE PUEDE AGREGAR EL AJUSTE! La causa puede ser que el contra recibo ya este marcado "
                     "para publicarse..."_s);
                return Result::Refused;
            }
            // Drawn again, it would leave the request whose cheque is out, or
            // the bank's discount, or its supplier's payment without it.
            const qv::factoring::PayableMarks m = qv::factoring::CoreMarks(core, 10);
            if (const qv::factoring::Hold h = qv::factoring::HeldForPayment(m, qv::factoring::PayableWriter::Rewrite);
                h != qv::factoring::Hold::Free) {
                core.SetClosable();
                tell(qv::factoring::HeldNote(QString::number(p.frAV10crecib), h, m));
                return Result::Refused;
            }
            deleteCore = true;
        }
        // Only the cursor ends here. The row lock belongs to the unit of work and lasts until its
        // commit or rollback.
        core.SetClosable();
    }
    // A document recorded already changes nothing, the contra-recibo included.
    if (const int recorded = alreadyRecorded(conn, p, d, line); recorded != 101) {
        // Anything other than found or not found is a failed read. It must not pass for a missing
        // line, so it ends as TryAgain and not as a refusal.
        if (recorded != 0)
            return notRecorded(recorded);
        tell(duplicate);
        return Result::Refused;
    }

    if (deleteCore) {
        // The same key and status as in the locked read, so the row deleted is the one that was
        // checked. It stands after the duplicate check because a document recorded already must
        // leave the contra-recibo in place.
        Cursor& del = Cursor::Declare(conn, u"P00634"_s, kObject,
                                      u"DELETE FROM ZEP.CORE1 WHERE anio = ? AND emprempr = ? AND emprsuc = ? AND "
                                      "provcls = 1 AND provnum = ? AND periodo = ? AND corenume = ? AND "
                                      "corestat = 'C'"_s);
        del.SetShort(1, period.first);
        del.SetShort(2, p.frAV6empremp);
        del.SetShort(3, p.frAV7emprsuc);
        del.SetLong(4, p.frAV9provnum);
        del.SetShort(5, period.second);
        del.SetLong(6, p.frAV10crecib);
        const int st = del.Execute();
        del.SetClosable();
        if (st != 0)
            return notRecorded(st);
    }
    // The two kinds run the same statements and differ only in the cursor names.
    const int st = rounding ? writeLine(conn, p, d, line, day, u"P00637"_s, u"P00638"_s)
                            : writeLine(conn, p, d, line, day, u"P00635"_s, u"P00636"_s);
    if (st == 1) {
        // Recorded meanwhile by another clerk: nothing of this one stays.
        work.Rollback();
        tell(duplicate);
        return Result::Refused;
    }
    if (st != 0)
        return notRecorded(st);
    // Until this returns 0 nothing is final, so Recorded is returned only after it.
    if (const int committed = work.Commit(); committed != 0)
        return notRecorded(committed);
    return Result::Recorded;
}

} // namespace PCPVALRNEDSCTO2_MOD

/*
 * Gives the selected pending lines of one supplier their contra-recibo number, due date and
 * payment data. Execute locks and copies the lines, works out a due date for each from the
 * calendar of weeks, draws a number when the first line of a series needs one, and updates line
 * after line. All of it is one unit of work, so a problem with any line takes back the lines
 * before it as well. AllocateFolio draws the numbers and opens a unit of work of its own, within
 * the run's when Execute calls it.
 */
#include "payables/contra_recibo_elaboration/PUPDATE_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "common/lookups/FolioSeries.h"
#include "common/lookups/NumberCounters.h"

#include <QList>

#include <array>
#include <optional>

using qv::data::Cursor;
using namespace Qt::StringLiterals;

namespace PUPDATE_MOD {

namespace {

const QString kObject = u"PUPDATE"_s;

// Lines ordered up to this day and lines ordered after it never share a number.
const qv::Date kLastEarlier = qv::Date::fromYmd(2008, 9, 30);

// A copy of a selected row, so that the reading cursor is closed before the updates start. The
// fields are the key parts that vary, plus the two dates that decide the due date and the number
// series.
struct Line {
    short aniio = 0, provcls = 0, tiporne = 0, linea = 0;
    std::int32_t provnum = 0, notent = 0;
    QString empralma;
    qv::Date fchrne;
    qv::Date ordered;
};

struct Week {
    std::array<qv::Date, 5> workdays;   // Monday to Friday
    std::array<qv::Date, 2> weekend;
    qv::Date friday;
};

// Every week of the calendar, in year and period order.
QList<Week> readWeeks()
{
    // The date columns are selected from Monday to Sunday, and the positions read below rely on
    // it: 1 to 5 are the workdays, 5 is also the Friday to pay on, 6 and 7 the weekend.
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00043"_s, kObject,
        u"SELECT fein, fema, femi, feju, fefi, fesa, fedo FROM ZEP.PERIODOS WHERE anio <> 0 ORDER BY anio, periodo"_s);
    c.SetFetchSize(100);
    QList<Week> weeks;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        Week w;
        for (int d = 0; d < 5; ++d)
            w.workdays[size_t(d)] = c.GetDateValue(1 + d).datePart();
        w.weekend = {c.GetDateValue(6).datePart(), c.GetDateValue(7).datePart()};
        w.friday = c.GetDateValue(5).datePart();
        weeks << w;
    }
    c.SetClosable();
    return weeks;
}

// The Friday of the week holding the day (a weekend day: the Friday after);
// the last week that holds it decides. None when no week holds it.
std::optional<qv::Date> fridayOf(const QList<Week>& weeks, const qv::Date& base)
{
    std::optional<qv::Date> due;
    const qv::Date day = base.datePart();
    // Wednesday 15 May 2024 falls due on Friday the 17th; Saturday the 18th is in the same week,
    // whose Friday has passed, so it moves seven days on to the 24th. There is no early exit,
    // which is what lets the last matching week decide.
    for (const Week& w : weeks) {
        for (const qv::Date& d : w.workdays)
            if (d == day) due = w.friday;
        for (const qv::Date& d : w.weekend)
            if (d == day) due = w.friday.addDays(7);
    }
    return due;
}

bool numbered(short branch, short tiporne)
{
    // Branch 1 numbers all its lines, higher branches only types 1, 2, 10 and 20. A line left out
    // still gets its dates and terms, but its crecib is written as 0.
    if (branch == 1)
        return true;
    return branch > 1 && (tiporne == 1 || tiporne == 2 || tiporne == 10 || tiporne == 20);
}

} // namespace

void Execute(short& branch, short& unit, short& condition, short& days, qv::Date& presented, short& group,
             short& provcls, std::int32_t& provnum)
{
    // Group 100 stands for the whole range of rubro from 10 to 130; any other group selects just
    // the rubro of the same value.
    const short low = group == 100 ? 10 : group;
    const short high = group == 100 ? 130 : group;

    // The run holds its lines until it commits: a second run over the same
    // lines waits, then finds them numbered and leaves them.
    qv::data::UnitOfWork work;
    Cursor& sel = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00044"_s, kObject,
        u"SELECT aniio, provcls, provnum, empralma, tiporne, notent, linea, fchrne, FechaPedido FROM ZEP.CARGA1 "
        "WHERE rubro >= ? AND rubro <= ? AND emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? "
        "AND selecc = 'S' AND status1 = 'C' AND crecib = 0 ORDER BY FechaPedido, tiporne "
        "FOR UPDATE OF crecib NOWAIT"_s);
    sel.SetLockRetry(true);
    sel.SetShort(1, low).SetShort(2, high).SetShort(3, branch).SetShort(4, unit).SetShort(5, provcls)
        .SetLong(6, provnum);
    QList<Line> lines;
    // The status is declared outside the loop because it is needed afterwards: 101 is the regular
    // end of the rows, anything else a failed read that would leave the list incomplete.
    int st = sel.FetchFirst();
    for (; st == 0; st = sel.FetchNext()) {
        Line l;
        l.aniio = sel.GetShort(1);
        l.provcls = sel.GetShort(2);
        l.provnum = sel.GetLong(3);
        l.empralma = sel.GetText(4);
        l.tiporne = sel.GetShort(5);
        l.notent = sel.GetLong(6);
        l.linea = sel.GetShort(7);
        l.fchrne = sel.GetDateValue(8).datePart();
        l.ordered = sel.GetDateValue(9).datePart();
        lines << l;
    }
    sel.SetClosable();
    // A read or a write that failed, or the commit: nothing of the run stays
    // (no number either), and the clerk is told why.
    const auto notNumbered = [&](int status) {
        const QString why = status == 103 ? QString() : qv::data::RefusalCause(status);
        // The rollback comes before the message, so the locked lines are free while the box waits
        // for the clerk.
        work.Rollback();
        qv::ShowMessage(status == 103 ? qv::data::HeldMessage(u"Los documentos del proveedor están siendo modificados "
                                                              "por otro usuario, intente más tarde..."_s,
                                                              u"intente más tarde"_s)
                                      : u"No se pudo asignar el número de contra recibo: %1; los documentos no se "
                                        "modificaron..."_s.arg(why),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    };
    if (st != 101)
        return notNumbered(st);

    // The condition on crecib repeats that of the selection, so a number already given is never
    // overwritten.
    Cursor& upd = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"P00045"_s, kObject,
        u"UPDATE ZEP.CARGA1 SET crecib = ?, fchint = ?, presef = ?, conpag = ?, dplazo = ? "
        "WHERE aniio = ? AND emprempr = ? AND emprsuc = ? AND provcls = ? AND provnum = ? AND empralma = ? "
        "AND tiporne = ? AND notent = ? AND linea = ? AND crecib = 0"_s);

    // The calendar is read once for all lines, and not at all when there are no lines or no credit
    // days.
    const QList<Week> weeks = days != 0 && !lines.isEmpty() ? readWeeks() : QList<Week>();
    std::int32_t earlier = 0, later = 0;
    for (const Line& l : lines) {
        // Without credit days these values stand: the line is due on the day of presentation, with
        // terms PF and no look at the calendar.
        qv::Date due = presented.datePart();
        QString conpag = u"PF"_s;
        if (days != 0) {
            // Condition 1 counts from the line's own date, any other from the presentation. A line
            // of 2 May 2024 with 30 days reaches Saturday 1 June, so it falls due on Friday 7
            // June.
            const qv::Date base = condition == 1 ? l.fchrne.addDays(days) : presented.datePart().addDays(days);
            if (condition == 1)
                conpag = u"RM"_s;
            const std::optional<qv::Date> friday = fridayOf(weeks, base);
            if (!friday) {
                work.Rollback();
                qv::ShowMessage(u"No se puede identificar el año y periodo del contra recibo (TABLA:PERIODOS)..."_s,
                                qv::MsgButtons::Ok, qv::MsgIcon::Information);
                return;
            }
            due = *friday;
        }
        std::int32_t number = 0;
        if (numbered(branch, l.tiporne)) {
            // A reference, so the number drawn for the first line of a series stays in earlier or
            // later and the following lines reuse it. One run draws two numbers at most.
            std::int32_t& series = l.ordered <= kLastEarlier ? earlier : later;
            if (series == 0) {
                series = AllocateFolio(branch, unit, qv::lookups::kPayablesContraRecibos.folio1,
                                       qv::lookups::kPayablesContraRecibos.folio2, u"Folios de mercancía general"_s);
                if (series == 0) {
                    work.Rollback();   // the numbering told why
                    return;
                }
            }
            number = series;
        }
        upd.SetLong(1, number).SetDate(2, due).SetDate(3, presented.datePart()).SetText(4, conpag)
            .SetShort(5, days).SetShort(6, l.aniio).SetShort(7, branch).SetShort(8, unit).SetShort(9, l.provcls)
            .SetLong(10, l.provnum).SetText(11, l.empralma).SetShort(12, l.tiporne).SetLong(13, l.notent)
            .SetShort(14, l.linea);
        if (const int st = upd.Execute(); st != 0) {
            upd.SetClosable();
            return notNumbered(st);
        }
    }
    upd.SetClosable();
    // The numbers are told only once they and their lines are committed.
    if (const int st = work.Commit(); st != 0)
        return notNumbered(st);
    // A series without numbered lines shows as 0: if all were ordered after 30 September 2008, the
    // first of the two numbers is 0.
    if (earlier != 0 || later != 0)
        qv::ShowMessage(u"El contra recibo que se le asigno al proveedor es: %1, %2"_s.arg(earlier).arg(later),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
    else
        qv::ShowMessage(u"No hay RNE seleccionada para aplicar la fecha de vencimiento y el número de contra recibo"_s,
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

// Returns 0 when no number could be drawn or its commit was refused, so callers must treat 0 as a
// failure and never store it as a folio. Leaving before CommitNumbered also leaves the counter's
// change uncommitted.
std::int32_t AllocateFolio(short branch, short unit, short folio1, std::int32_t folio2, const QString& description)
{
    qv::data::UnitOfWork work;
    const qv::lookups::FolioSeries series{branch, unit, folio1, folio2, description, {}};
    const std::int64_t number = qv::lookups::NextFolio(
        qvmdlcon_MOD::ConnDefault, series,
        {QStringLiteral("PUPDATE"), QStringLiteral("P00040"), QStringLiteral("P00041"), QStringLiteral("P00042")});
    if (number == 0)
        return 0;
    // A counter whose commit is refused gives no number: told.
    if (!qv::lookups::CommitNumbered(work, series))
        return 0;
    return std::int32_t(number);
}

} // namespace PUPDATE_MOD

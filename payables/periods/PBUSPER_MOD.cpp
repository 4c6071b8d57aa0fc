/*
 * Looks up and generates the weekly periods of a year in ZEP.PERIODOS. Execute() chooses by mode:
 * 1, 2 and 3 go to search(), 10 goes to generate() and then shows the outcome, and other modes do
 * nothing. Results come back through the reference arguments, which keep their values when a
 * search finds no match.
 */
#include "payables/periods/PBUSPER_MOD.h"

#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/Status.h"
#include "runtime/data/DataLayer.h"

#include <array>

using qv::data::Cursor;

namespace PBUSPER_MOD {

namespace {

const QString kObject = QStringLiteral("PBUSPER");

// Mode 1 goes from a date to its period and friday, mode 3 from a date to the period alone, and
// mode 2 from a given period to its friday.
void search(short year, const qv::Date& date, short mode, short& period, qv::Date& friday) {
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P00052"), kObject,
        QStringLiteral("SELECT anio, fedo, fesa, fefi, feju, femi, fema, fein, periodo FROM ZEP.PERIODOS "
                       "WHERE anio = ? ORDER BY anio, periodo"));
    c.SetFetchSize(10);
    c.SetShort(1, year);
    // Every period of the year is read: the last match counts.
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        const short row = c.GetShort(9);
        bool holds = false;
        // Columns 2 to 8 are the days of the week from last to first, so column 4 is fefi, which
        // generate() writes as the first day plus four.
        for (int col = 2; col <= 8; ++col)
            if (c.GetDateValue(col) == date) holds = true;
        if (mode == 2) {
            if (row == period) friday = c.GetDateValue(4);
        } else if (holds) {
            period = row;
            if (mode == 1) friday = c.GetDateValue(4);
        }
    }
    c.SetClosable();
}

// The 52 weeks, inserted or rewritten, in one unit of work: 0, or the status
// of the statement (or the commit) that failed, nothing of it kept.
int generate(short year, qv::Date& date, short& period) {
    Cursor& ins = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P00053"), kObject,
        QStringLiteral("INSERT INTO ZEP.PERIODOS (anio, periodo, fein, fema, femi, feju, fefi, fesa, fedo) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    Cursor& upd = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P00055"), kObject,
        QStringLiteral("UPDATE ZEP.PERIODOS SET fein = ?, fema = ?, femi = ?, feju = ?, fefi = ?, fesa = ?, "
                       "fedo = ? WHERE anio = ? AND periodo = ?"));
    qv::data::UnitOfWork work;
    // The counter and the date are the caller's own variables. After a full run they stand at 53
    // and 364 days on; after a failed statement, at the week that failed.
    for (period = 1; period <= 52; ++period) {
        std::array<qv::Date, 7> days;
        // The date passed in is written as fein unchanged, so it has to be the first day of week
        // 1; week 3 then starts 14 days later.
        for (int d = 0; d < 7; ++d) days[size_t(d)] = date.addDays(d);
        ins.SetShort(1, year).SetShort(2, period);
        for (int d = 0; d < 7; ++d) ins.SetDate(3 + d, days[size_t(d)]);
        int st = ins.Execute();
        if (st == 1) {   // the week is there: it takes the new dates
            // The parameter order differs from the INSERT: the dates come first, at 1 to 7, and
            // year and period follow at 8 and 9.
            for (int d = 0; d < 7; ++d) upd.SetDate(1 + d, days[size_t(d)]);
            upd.SetShort(8, year).SetShort(9, period);
            st = upd.Execute();
        }
        if (st != 0) return st;   // the unit rolls back: no week of the year stays
        date = date.addDays(7);
    }
    const int st = work.Commit();
    if (st != 0)
        period = 0;   // no week of the year was kept
    return st;
}

} // namespace

void Execute(short& year, qv::Date& date, short& mode, short& period, qv::Date& friday) {
    switch (mode) {
    case 1:
    case 2:
    case 3:
        search(year, date, mode, period, friday);
        break;
    case 10: {
        const short generated = year;
        const int st = generate(year, date, period);
        // The status goes into the message alone, as Execute() returns nothing. 103 has its own
        // wording, for rows another user holds; other failures name their cause.
        qv::ShowMessage(st == 0 ? QStringLiteral("PROCESO DE CARGA TERMINADO...")
                        : st == 103
                            ? qv::data::HeldMessage(QStringLiteral("Los periodos del año %1 están siendo modificados "
                                                                   "por otro usuario; NO se cargó ninguno, intente "
                                                                   "más tarde...")
                                                        .arg(generated),
                                                    QStringLiteral("NO se cargó ninguno, intente más tarde"))
                            : QStringLiteral("NO se pudieron cargar los periodos del año %1: %2; no se guardó "
                                             "ninguno...")
                                  .arg(QString::number(generated), qv::data::RefusalCause(st)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
        break;
    }
    default:
        break;
    }
}

} // namespace PBUSPER_MOD

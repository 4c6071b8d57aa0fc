#pragma once
// The counters of ZEP.FOLIOS: one row per branch, unit and series (folio1,
// folio2), its CPfolio the last number handed out. Every program numbers its
// documents from these rows through this one routine: contra-recibos of the
// single window (3, 3) and of payables (1, 1), the payables' invoice drafts
// (6, 6), and so on; the series are named, with the tables their numbers
// end up in, in common/lookups/NumberCounters.h.

#include <QString>

#include <cstdint>

namespace qv::data {
class UnitOfWork;
}

namespace qv::lookups {

// The names a caller's statements are declared under.
struct FolioCursors {
    QString object;    // the calling object, e.g. "PMVASIGNACION"
    QString highest;   // the series' last number
    QString create;    // the series' row, created with 1 on first use
    QString advance;   // the series' row moved on
};

struct FolioSeries {
    short branch = 0;
    short unit = 0;
    short folio1 = 0;
    std::int32_t folio2 = 0;
    QString description;   // CPdesmod of a row made on first use (30 characters)
    QString exhausted;     // told when the six digits are used up (empty: a message naming the series)
    QString name;          // the series as the messages name it (empty: its description)
};

// The next number of the series, taken inside the caller's unit of work (the
// series stays locked until it ends, so two programs never get one number):
// 1 for a series never used and for a row that stands at 0. 0 when none could
// be taken (the series stays busy, a write is refused, its six digits are
// used up), always told to the user, a refused write with its cause (as
// NotNumbered tells it); the counter is left as it was and the caller rolls
// its work back on 0.
[[nodiscard]] std::int64_t NextFolio(short conn, const FolioSeries& series, const FolioCursors& names);

// The series as the messages name it: its name, else its description, else
// its key ("1-1-4-4").
QString SeriesName(const FolioSeries& series);

// A number taken and then not kept: a write of the caller's unit after
// NextFolio, or its commit, was refused with `status`. The caller's unit is
// undone here (nothing of it, the counter neither, stays) and the clerk told
// that no number was taken, why, and what else was left undone (`left`,
// empty when nothing else):
//     No se asignó ningún número de la serie de folios "<name>": <cause>;
//     <left>. Intente de nuevo.
void NotNumbered(qv::data::UnitOfWork& work, const FolioSeries& series, int status, const QString& left = {});

// Commits the caller's unit that took a number of the series: true when it
// went through. A commit the database refuses keeps no number and is told
// (NotNumbered). Inside an enclosing unit nothing is committed yet (true):
// the enclosing unit's commit is its caller's to read.
[[nodiscard]] bool CommitNumbered(qv::data::UnitOfWork& work, const FolioSeries& series, const QString& left = {});

} // namespace qv::lookups

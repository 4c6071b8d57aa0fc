#pragma once
// The counters of ZEP.FOLIOS: one row per branch, unit and series (folio1,
// folio2), its CPfolio the last number handed out. Every program numbers its
// documents from these rows through this one routine: contra-recibos of the
// single window (3, 3) and of payables (1, 1), the payables' invoice drafts
// (6, 6), and so on; the series are named, with the tables their numbers
// end up in, in common/lookups/NumberCounters.h.

#include <QString>

#include <cstdint>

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
// used up), always told to the user; the counter is left as it was and the
// caller rolls its work back on 0.
[[nodiscard]] std::int64_t NextFolio(short conn, const FolioSeries& series, const FolioCursors& names);

} // namespace qv::lookups

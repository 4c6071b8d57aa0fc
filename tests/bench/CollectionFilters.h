#pragma once
// The collections panels' filters for the suite's cases over the scale
// database: as a panel opens for a work area, its review period cleared, and
// with a period of its own.

#include "revenue/collections/CollectionsList.h"
#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"
#include "runtime/core/Date.h"

namespace scaletest {

// The filters the panel opens with for the work area (the head office's for
// branch and unit 0) on the day, the control's review period cleared.
inline revenue::collections::ListFilters Opening(revenue::WWPCONTROLCOBRANZAVW::Variant v, short branch, short unit,
                                                 const qv::Date& today)
{
    revenue::collections::ListFilters f = revenue::WWPCONTROLCOBRANZAVW::OpeningBounds(v, branch, unit, today);
    f.revIni = f.revFin = qv::Date();
    return f;
}

// The same filters over the period from `from` to `to`.
inline revenue::collections::ListFilters Period(revenue::collections::ListFilters f, const qv::Date& from,
                                                const qv::Date& to)
{
    f.fecIni = from;
    f.fecFin = to;
    return f;
}

} // namespace scaletest

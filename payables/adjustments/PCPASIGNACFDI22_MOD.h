#pragma once
// Records the UUID of a chosen CFDI on one adjustment line (ZEP.AJUSTE1, by
// its four key values), replacing the one it held, and tells the clerk.
//
// While the adjustments screen has lines written and not yet committed (its
// lines level is open), the UUID joins that open work and is committed with
// it when the clerk leaves the lines: the assignment never commits a screen's
// unfinished work. Otherwise it is committed at once, before the clerk is told.

#include <QString>

#include <cstdint>

namespace PCPASIGNACFDI22_MOD {

// uuid: the CFDI's UUID; an empty one (a list without rows) is refused as a
// line that is not there. cfdiType: the type the calling list filters on
// (kept for the callers; it changes nothing). callerWorkOpen: the calling
// screen's work is open and commits it. True when the line took the UUID.
[[nodiscard]] bool Execute(short ajuanio, std::int32_t ajufolio, short ajunumasg, std::int32_t ajunum, const QString& uuid,
             short cfdiType, bool callerWorkOpen);

} // namespace PCPASIGNACFDI22_MOD

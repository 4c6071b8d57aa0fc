#pragma once
// A status of the data layer that is deliberately not acted on. Every call
// whose result says whether a statement, a commit or a set was taken is
// [[nodiscard]] and the build fails on a dropped one; where dropping it is
// right (a read-only end, a best-effort cleanup after the unit has failed
// already, a statement whose failure the next one reports), say so here,
// with the reason, instead of a bare cast:
//
//     qv::data::IgnoreStatus(qv::data::CommitAll(), "read-only: ends the read's transaction");
//
// The reason is a text of the code, never shown: it must say why.

#include <cstddef>

namespace qv::data {

template <class Status, std::size_t N>
inline void IgnoreStatus(const Status& /*status*/, const char (&/*reason*/)[N])
{
    static_assert(N > 8, "say why the status is not read");
}

} // namespace qv::data

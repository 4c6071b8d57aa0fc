#pragma once
// The X server's own clock: the SYNC extension's server-time counter, in the
// wrapping milliseconds the server stamps its key and button events with.
// Asked over a connection with a reply: no event is awaited.
//
//     const std::uint32_t counter = qv::FindServerTimeCounter(c);
//     std::uint32_t now = 0;
//     if (counter && qv::QueryServerTime(c, counter, now)) ...

#include <cstdint>

struct xcb_connection_t;

namespace qv {

// The id of the server's "SERVERTIME" counter on c (the extension set up on
// the connection on the way); 0 when the server has no SYNC extension or no
// such counter.
std::uint32_t FindServerTimeCounter(xcb_connection_t* c);
// The counter's value now into now; false when the server did not answer.
bool QueryServerTime(xcb_connection_t* c, std::uint32_t counter, std::uint32_t& now);
// Whether server time a comes after b (the clock wraps).
inline bool ServerTimeAfter(std::uint32_t a, std::uint32_t b) { return std::int32_t(a - b) > 0; }

} // namespace qv

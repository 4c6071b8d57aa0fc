/*
 * Speaks the SYNC extension through xcb's low-level request call and reads the raw replies by byte
 * offset. FindServerTimeCounter comes first on a connection: it checks for the extension,
 * initializes it and finds the counter id that QueryServerTime needs. Both wait for the server's
 * reply.
 */
#include "runtime/ui/ServerTime.h"

#include <QByteArray>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace qv {

namespace {

// One request of the SYNC extension with its reply (nullptr when none; the
// caller frees it).
void* ask(xcb_connection_t* c, std::uint8_t minor, std::uint32_t* words, std::size_t count) {
    // Static because xcb keeps the id it gives the extension inside this struct and uses it again
    // on later calls.
    static xcb_extension_t sync = {"SYNC", 0};
    const xcb_protocol_request_t request = {.count = 1, .ext = &sync, .opcode = minor, .isvoid = 0};
    // xcb uses the two entries in front of the vector it is handed, so the data sits in the third.
    // It also writes the request header into words[0], which callers leave at 0.
    iovec parts[3];
    parts[2].iov_base = words;
    parts[2].iov_len = count * sizeof *words;
    const unsigned int sequence = xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &request);
    xcb_generic_error_t* error = nullptr;
    void* reply = sequence ? xcb_wait_for_reply(c, sequence, &error) : nullptr;
    std::free(error);
    return reply;
}

} // namespace

std::uint32_t FindServerTimeCounter(xcb_connection_t* c) {
    if (!c || xcb_connection_has_error(c))
        return 0;
    static const char syncName[] = "SYNC";
    xcb_query_extension_reply_t* ext =
        xcb_query_extension_reply(c, xcb_query_extension(c, sizeof syncName - 1, syncName), nullptr);
    const bool present = ext && ext->present;
    std::free(ext);
    if (!present)
        return 0;
    // Initialize (version 3.1), then the list of the server's counters
    std::uint32_t init[2] = {0, 3u | (1u << 8)};
    // SYNC expects Initialize before its other requests; the reply is waited for and dropped.
    std::free(ask(c, 0, init, 2));
    std::uint32_t list[1] = {0};
    void* reply = ask(c, 1, list, 1);
    if (!reply)
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(reply);
    std::uint32_t length = 0, count = 0;
    std::memcpy(&length, bytes + 4, 4);
    std::memcpy(&count, bytes + 8, 4);
    // each counter: id, resolution (8 bytes), name length (2), name, padded to 4
    const std::size_t end = 32 + std::size_t(length) * 4;
    std::size_t at = 32;
    std::uint32_t counter = 0;
    for (std::uint32_t i = 0; i < count && at + 14 <= end; ++i) {
        std::uint32_t id = 0;
        std::uint16_t nameLength = 0;
        std::memcpy(&id, bytes + at, 4);
        std::memcpy(&nameLength, bytes + at + 12, 2);
        // A name running past the reply's end stops the walk before it is read.
        if (at + 14 + nameLength > end)
            break;
        if (QByteArray(reinterpret_cast<const char*>(bytes + at + 14), nameLength) == "SERVERTIME")
            counter = id;
        // Steps to the next entry on a 4-byte boundary: "SERVERTIME" has 10 letters, so 14 + 10 =
        // 24 is kept, while a name of 11 gives 25 and moves on 28.
        at += (14 + std::size_t(nameLength) + 3) & ~std::size_t(3);
    }
    std::free(reply);
    return counter;
}

bool QueryServerTime(xcb_connection_t* c, std::uint32_t counter, std::uint32_t& now) {
    if (!c || counter == 0 || xcb_connection_has_error(c))
        return false;
    std::uint32_t query[2] = {0, counter};   // QueryCounter
    void* reply = ask(c, 5, query, 2);
    if (!reply)
        return false;
    // value: high 32 bits at 8, low at 12
    std::memcpy(&now, static_cast<const char*>(reply) + 12, sizeof now);
    std::free(reply);
    return true;
}

} // namespace qv

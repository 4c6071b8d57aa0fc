#pragma once
// The conversation between a test and the other program of its embedded
// database (OtherProgramProcess.h, OtherProgramMain.cpp): each message is a
// list of byte strings, written as their count and then each one's length and
// bytes (32-bit lengths in the machine's order: both ends are on one machine).
//
// The test asks, the program answers, one message each way:
//     exec <sql>                  -> <rc> <error...>
//     commit | rollback           -> <rc> <error...>
//     intx                        -> <0|1>
//     readonly                    -> <0|1>
//     lockseries <key>            -> <rc> <error...>
//     serverdatetime              -> <text> <error...>
//     hasschema <schema>          -> <rc> <error...>
//     changemark <schema>         -> <mark>
//     savepoint|release|undo <depth> -> <rc> <error...>
//     prepare <sql>               -> <ok 0|1> <id> <kind> <error...>
//     execute <id> <param>...     -> <rc> <error...> <row>
//     next <id>                   -> <rc> <error...> <row>
//     reset|finalize <id>         -> (empty)
// where <error...> is message, SQL state, native code, given up, in function;
// a <param> is type, whole number, double (as text) and text; and <row> is the
// column count, then per column (when the statement is on a row): null flag,
// exact decimal, the amount's indicator and ten-thousandths, whole number,
// double (as text) and text.

#include <QByteArray>

#include <cerrno>
#include <cstdint>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace zeptest::wire {

using Message = std::vector<QByteArray>;

inline bool WriteAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        // never the signal of a peer gone: the failure tells it
        const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

inline bool ReadAll(int fd, char* p, size_t n) {
    while (n > 0) {
        const ssize_t r = ::read(fd, p, n);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r;
        n -= size_t(r);
    }
    return true;
}

inline bool Send(int fd, const Message& m) {
    QByteArray out;
    const auto put = [&out](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(std::uint32_t(m.size()));
    for (const QByteArray& part : m) {
        put(std::uint32_t(part.size()));
        out.append(part);
    }
    return WriteAll(fd, out.constData(), size_t(out.size()));
}

inline bool Receive(int fd, Message* m) {
    m->clear();
    std::uint32_t count = 0;
    if (!ReadAll(fd, reinterpret_cast<char*>(&count), sizeof count)) return false;
    m->reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t size = 0;
        if (!ReadAll(fd, reinterpret_cast<char*>(&size), sizeof size)) return false;
        QByteArray part(qsizetype(size), Qt::Uninitialized);
        if (size > 0 && !ReadAll(fd, part.data(), size)) return false;
        m->push_back(std::move(part));
    }
    return true;
}

} // namespace zeptest::wire

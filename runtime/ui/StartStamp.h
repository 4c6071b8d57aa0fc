#pragma once
// The lines the start benchmark reads on a program's standard output (see
// StartProbe.h): "TAG NAME NANOSECONDS", or "TAG NANOSECONDS" without a name,
// on the monotonic clock. Header only, so that the benchmark's bare window
// writes its lines the same way without linking the runtime.

#include <cstdio>
#include <ctime>

namespace qv {

inline void WriteStartStamp(const char* tag, const char* name)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    if (name)
        std::printf("%s %s %lld\n", tag, name, ns);
    else
        std::printf("%s %lld\n", tag, ns);
    std::fflush(stdout);
}

} // namespace qv

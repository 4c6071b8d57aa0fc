#pragma once
// Work of a program's start done on a thread of its own while the start goes
// on, kept off the processor of the thread that started it. A new thread is
// often put on its starter's processor, and the two then take turns there,
// a whole time slice of the system each, while the other processors stand
// idle: the starter's screen waits for work it did not need.
//
//   qv::StartDetached([] { ... });

#include <future>
#include <system_error>
#include <thread>
#include <utility>

namespace qv {

// The processor the calling thread runs on now; -1 when it is not known.
int StartersCpu();
// Takes the calling thread off that processor (the starter's), when the
// thread may run on others; nothing otherwise.
void LeaveStartersCpu(int cpu);

// The work, to run on a new thread: it first leaves the processor of the
// thread that wrapped it.
template <class Work>
auto OffStartersCpu(Work work) {
    return [work = std::move(work), cpu = StartersCpu()]() mutable {
        LeaveStartersCpu(cpu);
        return work();
    };
}

// The work on a thread of its own (OffStartersCpu), left to finish by itself;
// false, with nothing started, on a machine that cannot start a thread, where
// the caller leaves the work to whoever needs it first.
template <class Work>
bool StartDetached(Work work) {
    try {
        std::thread(OffStartersCpu(std::move(work))).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// The work on a thread of its own (OffStartersCpu), its result taken from
// the future; an empty future, with nothing started, on a machine that
// cannot start a thread, where the caller does the work when it needs it.
template <class Work>
auto StartAhead(Work work) -> std::future<decltype(work())> {
    try {
        return std::async(std::launch::async, OffStartersCpu(std::move(work)));
    } catch (const std::system_error&) {
        return {};
    }
}

} // namespace qv

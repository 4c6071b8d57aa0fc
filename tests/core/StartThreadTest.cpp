/*
 * Checks that work started on a new thread moves off the processor its starter was running on.
 * OffStartersCpu wraps the work, a std::thread runs the wrapper, and the work records the affinity
 * it finds. Starters are first pinned to known processors, which makes the expected set exact.
 */
#include "runtime/core/StartThread.h"

#include <pthread.h>
#include <sched.h>

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

cpu_set_t ownCpus() {
    cpu_set_t s;
    CPU_ZERO(&s);
    pthread_getaffinity_np(pthread_self(), sizeof s, &s);
    return s;
}

// The processors this test may use, lowest first.
std::vector<int> allowedCpus() {
    std::vector<int> cpus;
    const cpu_set_t s = ownCpus();
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &s)) cpus.push_back(c);
    return cpus;
}

// Runs the work on a new thread fixed to the given processors, and waits.
template <class Work>
void onThreadWithCpus(const std::vector<int>& cpus, Work work) {
    std::thread t([&] {
        cpu_set_t s;
        CPU_ZERO(&s);
        for (int c : cpus) CPU_SET(c, &s);
        // A failed ASSERT leaves only this lambda, so the work is skipped and the join below still
        // happens.
        ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof s, &s), 0);
        work();
    });
    t.join();
}

TEST(StartThread, WorkLeavesTheStartersProcessorAndKeepsTheOthers) {
    const std::vector<int> cpus = allowedCpus();
    if (cpus.size() < 2) GTEST_SKIP() << "one processor only";
    const std::vector<int> two = {cpus[0], cpus[1]};
    onThreadWithCpus(two, [&] {
        const int starter = qv::StartersCpu();
        ASSERT_TRUE(starter == two[0] || starter == two[1]);
        int ranOn = -1;
        cpu_set_t workers{};
        // The wrapper is built here, on the starter's thread, before the new thread exists.
        std::thread w(qv::OffStartersCpu([&] {
            workers = ownCpus();
            ranOn = sched_getcpu();
        }));
        // The join must come before the checks: it orders the worker's writes to workers and ranOn
        // before they are read.
        w.join();
        const int other = starter == two[0] ? two[1] : two[0];
        EXPECT_FALSE(CPU_ISSET(starter, &workers));
        EXPECT_TRUE(CPU_ISSET(other, &workers));
        EXPECT_EQ(CPU_COUNT(&workers), 1);
        EXPECT_EQ(ranOn, other);
    });
}

TEST(StartThread, AThreadWithOneProcessorStaysOnIt) {
    const std::vector<int> cpus = allowedCpus();
    onThreadWithCpus({cpus[0]}, [&] {
        cpu_set_t workers{};
        std::thread w(qv::OffStartersCpu([&] { workers = ownCpus(); }));
        w.join();
        // Removing the starter's processor would leave an empty set, so the worker keeps the one
        // it has.
        EXPECT_TRUE(CPU_ISSET(cpus[0], &workers));
        EXPECT_EQ(CPU_COUNT(&workers), 1);
    });
}

TEST(StartThread, AnUnknownProcessorChangesNothing) {
    const cpu_set_t before = ownCpus();
    std::thread w([&] {
        qv::LeaveStartersCpu(-1);
        const cpu_set_t after = ownCpus();
        EXPECT_TRUE(CPU_EQUAL(&before, &after));
    });
    w.join();
}

TEST(StartThread, TheWorksResultComesBack) {
    auto work = qv::OffStartersCpu([] { return 42; });
    int got = 0;
    std::thread w([&] { got = work(); });
    w.join();
    EXPECT_EQ(got, 42);
}

} // namespace

// Every test of a program starts as the first test of a fresh process does,
// whatever the tests before it in the same process did to what they all
// share. Under a plain ctest every test is a process of its own; scripts/test
// runs the tests of a program in groups, several in one process
// (CaseGroup.cpp), and this is what makes the two the same:
// - the run's own settings places are emptied as each test starts
//   (SettingsIsolation.h);
// - the environment is put back after each test as it was when it started;
// - the run's clock is back on the run's day after each test (RunDay.h);
// - what the test posted to the event loop and was not delivered yet is
//   delivered as it ends.
// Each test's database is a fresh copy on both engines (TestDb.h), and the
// services simulator's Reset puts every service back as it started.
//
// It also tells the runner of a group, on the pipe that ZEP_TEST_PROGRESS_FD
// names, when each test starts and how it ended, so that a test that stops
// the process or overruns its time limit is named, and the rest of its group
// runs on in a new process. Linked into every test program by the build
// (cmake/Zep.cmake), installed before main() runs.
#include "tests/support/RunDay.h"
#include "tests/support/SettingsIsolation.h"

#include "runtime/core/Clock.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>

extern char** environ;

namespace zeptest {
namespace {

using Environment = std::map<std::string, std::string>;

Environment CurrentEnvironment() {
    Environment env;
    for (char** e = environ; e && *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (eq) env.emplace(std::string(*e, size_t(eq - *e)), std::string(eq + 1));
    }
    return env;
}

// Only what changed is set again: most tests change nothing.
void PutBack(const Environment& was) {
    const Environment now = CurrentEnvironment();
    for (const auto& [name, value] : now)
        if (!was.count(name)) ::unsetenv(name.c_str());
    for (const auto& [name, value] : was) {
        const auto it = now.find(name);
        if (it == now.end() || it->second != value) ::setenv(name.c_str(), value.c_str(), 1);
    }
}

class CaseIsolation : public testing::EmptyTestEventListener {
public:
    CaseIsolation() {
        // The pipe is the runner's and this program's alone: neither the
        // tests nor the programs they start see it.
        if (const char* fd = std::getenv("ZEP_TEST_PROGRESS_FD")) {
            progress_ = std::atoi(fd);
            if (progress_ <= 2 || ::fcntl(progress_, F_SETFD, FD_CLOEXEC) != 0) progress_ = -1;
            ::unsetenv("ZEP_TEST_PROGRESS_FD");
        }
    }

    void OnTestStart(const testing::TestInfo& test) override {
        EmptyOwnSettingsPlaces();
        environment_ = CurrentEnvironment();
        Tell("start " + Name(test));
    }

    void OnTestEnd(const testing::TestInfo& test) override {
        PutBack(environment_);
        qv::clock::FixTodayForTests(RunDay());
        // What the test posted and its event loop had not delivered yet (a
        // compile ahead for a session it ended, a queued call, a deletion
        // handed over) is delivered now, against what the test left: the
        // next test's event loop does not run it.
        if (QCoreApplication::instance()) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        const testing::TestResult& r = *test.result();
        const char* how = r.Failed() ? "failed" : r.Skipped() ? "skipped" : "passed";
        Tell(std::string("end ") + how + ' ' + std::to_string(r.elapsed_time()) + ' ' + Name(test));
    }

private:
    static std::string Name(const testing::TestInfo& test) {
        return std::string(test.test_suite_name()) + '.' + test.name();
    }

    void Tell(std::string line) {
        if (progress_ < 0) return;
        line += '\n';
        for (size_t done = 0; done < line.size();) {
            const ssize_t n = ::write(progress_, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                progress_ = -1;   // the runner is gone: the tests go on
                return;
            }
            done += size_t(n);
        }
    }

    int progress_ = -1;
    Environment environment_;
};

const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new CaseIsolation);
    return true;
}();

} // namespace
} // namespace zeptest

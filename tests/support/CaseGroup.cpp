// Runs a group of tests of one test program in one process of the program,
// as scripts/test has CTest run the offscreen suite: a process's own start
// (the program's libraries, its application object, its first database
// session) costs under the sanitizers as much as most tests, and a group pays
// it once. What CTest gives each test when it is a process of its own holds
// for each test of a group:
// - its time limit: a test still running after it is stopped with its
//   process, and named;
// - a test that stops the process (a crash, a sanitizer's report, an exit)
//   fails alone, named: the tests after it run on in a new process;
// - its failure is named in the group's last lines, with the group's status.
// The program tells when each test starts and how it ended on a pipe of its
// own (ZEP_TEST_PROGRESS_FD, tests/support/CaseIsolation.cpp); every test of
// a group starts as in a fresh process (same file).
//
//   zep_case_group [--limit SECONDS] PROGRAM TEST...
//
// TEST is a test's whole name (Suite.Name). The status is 0 when every test
// passed or was skipped, 1 otherwise (2 for a wrong call). When every test
// was skipped the last line says so, which CTest takes for a skipped test.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <set>
#include <string>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The fd the program finds its end of the pipe on.
constexpr int kProgressFd = 3;

struct Outcome {
    std::string how;   // passed, failed, skipped, or why the process stopped
    long ms = 0;
};

std::string Describe(int status) {
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        return "signal " + std::to_string(sig) + " (" + strsignal(sig) + ")";
    }
    return "status " + std::to_string(WEXITSTATUS(status));
}

// One process of the program over the tests not yet run. Returns false when
// it could not be started.
struct Round {
    pid_t pid = -1;
    int progress = -1;
};

bool Start(const std::string& program, const std::vector<std::string>& tests, Round* round) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    std::string filter = "--gtest_filter=";
    for (size_t i = 0; i < tests.size(); ++i) filter += (i ? ":" : "") + tests[i];
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // the program and what it starts go with the group: stopped at its
        // time limit, or when CTest stops the group
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        ::dup2(fds[1], kProgressFd);   // (without close-on-exec)
        ::setenv("ZEP_TEST_PROGRESS_FD", std::to_string(kProgressFd).c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str()), filter.data(),
                                const_cast<char*>("--gtest_also_run_disabled_tests"), nullptr};
        ::execv(program.c_str(), argv.data());
        std::fprintf(stderr, "zep_case_group: cannot run %s: %s\n", program.c_str(), std::strerror(errno));
        ::_exit(127);
    }
    ::close(fds[1]);
    round->pid = pid;
    round->progress = fds[0];
    return true;
}

} // namespace

int main(int argc, char** argv) {
    long limit = 120;
    int at = 1;
    if (at + 1 < argc && std::strcmp(argv[at], "--limit") == 0) {
        limit = std::atol(argv[at + 1]);
        at += 2;
    }
    if (at >= argc || limit <= 0) {
        std::fprintf(stderr, "usage: zep_case_group [--limit SECONDS] PROGRAM TEST...\n");
        return 2;
    }
    const std::string program = argv[at++];
    std::vector<std::string> order(argv + at, argv + argc);
    std::set<std::string> wanted(order.begin(), order.end());
    std::map<std::string, Outcome> outcomes;
    // the group's own lines follow the program's output
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::fflush(stdout);

    std::vector<std::string> notes;   // what stopped a process, in order
    while (outcomes.size() < wanted.size()) {
        std::vector<std::string> left;
        for (const std::string& t : order)
            if (!outcomes.count(t)) left.push_back(t);
        Round round;
        if (!Start(program, left, &round)) {
            std::fprintf(stderr, "zep_case_group: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
            return 2;
        }
        std::string running;   // the test under way
        bool anyStarted = false, timedOut = false;
        Clock::time_point deadline = Clock::now() + std::chrono::seconds(limit);
        std::string buffer;
        bool open = true;
        while (open) {
            const long wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (wait <= 0) {
                // over its time limit (or, between tests, the program's own
                // start or end over the same): the process goes, with what
                // it started
                ::kill(-round.pid, SIGKILL);
                ::kill(round.pid, SIGKILL);
                timedOut = true;
                break;
            }
            pollfd p{round.progress, POLLIN, 0};
            const int n = ::poll(&p, 1, int(std::min(wait, 1000L)));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) continue;
            char chunk[4096];
            const ssize_t got = ::read(round.progress, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                open = false;   // the program has ended (or closed the pipe)
                break;
            }
            buffer.append(chunk, size_t(got));
            for (size_t eol; (eol = buffer.find('\n')) != std::string::npos;) {
                const std::string line = buffer.substr(0, eol);
                buffer.erase(0, eol + 1);
                if (line.rfind("start ", 0) == 0) {
                    running = line.substr(6);
                    anyStarted = true;
                    deadline = Clock::now() + std::chrono::seconds(limit);
                } else if (line.rfind("end ", 0) == 0) {
                    // "end HOW MS NAME"
                    const size_t a = line.find(' ', 4), b = a == std::string::npos ? a : line.find(' ', a + 1);
                    if (b == std::string::npos) continue;
                    const std::string name = line.substr(b + 1);
                    if (wanted.count(name)) outcomes[name] = {line.substr(4, a - 4), std::atol(line.c_str() + a + 1)};
                    running.clear();
                    deadline = Clock::now() + std::chrono::seconds(limit);
                }
            }
        }
        ::close(round.progress);
        int status = 0;
        while (::waitpid(round.pid, &status, 0) < 0 && errno == EINTR) {
        }
        // what the program started and left behind goes with it
        ::kill(-round.pid, SIGKILL);
        const std::string how = timedOut ? "over its time limit of " + std::to_string(limit) + " s" : Describe(status);
        if (!running.empty() && wanted.count(running)) {
            outcomes[running] = {"failed: the process was stopped during the test (" + how + ")", 0};
            notes.push_back(running + ": the process was stopped during the test (" + how + ")" +
                            (outcomes.size() < wanted.size() ? "; the tests after it run in a new process" : ""));
            std::printf("\nzep_case_group: %s\n", notes.back().c_str());
            continue;
        }
        if (outcomes.size() < wanted.size()) {
            // the process ended without starting or finishing the rest
            const std::string why = anyStarted ? "the process ended (" + how + ") before the test"
                                               : "the program ended (" + how + ") before its first test";
            for (const std::string& t : left)
                if (!outcomes.count(t)) outcomes[t] = {"failed: " + why, 0};
            notes.push_back(why + ": " + std::to_string(left.size()) + " tests not run");
            std::printf("\nzep_case_group: %s\n", notes.back().c_str());
            break;
        }
        // a status of 1 is the program's own for a failed test of the round
        bool roundFailed = false;
        for (const std::string& t : left)
            roundFailed = roundFailed || (outcomes[t].how != "passed" && outcomes[t].how != "skipped");
        const bool clean = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || (WEXITSTATUS(status) == 1 && roundFailed));
        if (timedOut || !clean) {
            notes.push_back("the program ended with " + how + " after its last test");
            std::printf("\nzep_case_group: %s\n", notes.back().c_str());
        }
    }

    int passed = 0, failed = 0, skipped = 0;
    for (const std::string& t : order) {
        const Outcome& o = outcomes[t];
        if (o.how == "passed") ++passed;
        else if (o.how == "skipped") ++skipped;
        else ++failed;
    }
    const bool endedBadly = !notes.empty() && failed == 0;
    std::printf("\nzep_case_group: %zu tests of %s: %d passed, %d failed, %d skipped\n", order.size(),
                program.substr(program.rfind('/') + 1).c_str(), passed, failed, skipped);
    for (const std::string& t : order) {
        const Outcome& o = outcomes[t];
        if (o.how != "passed" && o.how != "skipped") std::printf("zep_case_group: FAILED %s\n", t.c_str());
    }
    if (failed == 0 && !endedBadly && skipped == int(order.size()))
        std::printf("zep_case_group: every test was skipped\n");
    return failed || endedBadly ? 1 : 0;
}

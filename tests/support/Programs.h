#pragma once
// Two (or more) programs working on one database at the same moment: copies
// of a worker program built beside the test program, started together, held
// at a known point and let go, their operations collected (Worker.h is the
// worker's side of the conversation).
//
//     zeptest::Programs programs(QStringLiteral("payment_worker"), {settings.connInfo, "5"});
//     ASSERT_TRUE(programs.Ready()) << programs.Problem();
//     auto held = HoldSeries("ZEP.FACT/RC");   // the series' lock, as another program
//     programs.Go();
//     ASSERT_TRUE(programs.AllWaiting()) << programs.Problem();
//     const qint64 released = QDateTime::currentMSecsSinceEpoch();
//     held->commit();
//     ASSERT_TRUE(programs.Finish()) << programs.Problem();
//     // Both were inside their first operation at once.
//     EXPECT_TRUE(programs.FirstOperationsInProgressAt(released)) << programs.Problem();
//
// The worker is named by its file name beside the test program, or by its path.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QProcess;

namespace zeptest {

struct Operation {
    qint64 start = 0;
    qint64 end = 0;
    QStringList gave;   // what the worker reported after the times
};

class Programs {
public:
    Programs(const QString& worker, const QStringList& arguments, int count = 2);
    // One copy per list of arguments, each started with its own.
    Programs(const QString& worker, const std::vector<QStringList>& argumentsOfEach);
    ~Programs();

    // Every copy started and said "ready".
    bool Ready(int timeoutMs = 60000);
    // The word to every copy at once.
    void Go();
    // Every copy has reported waiting for a lock.
    bool AllWaiting(int timeoutMs = 60000);
    // Every copy ended with status 0 (a copy killed by the test aside).
    bool Finish(int timeoutMs = 180000);
    // Kills the copy at once (SIGKILL, as a process that is gone says nothing
    // to anyone) and waits for its end; the moment of the kill.
    qint64 Kill(int program);

    int Count() const { return int(programs_.size()); }
    const std::vector<Operation>& Operations(int program) const;
    // Every program's first operation had started at that moment and had not ended.
    bool FirstOperationsInProgressAt(qint64 ms) const;
    // Every program reported an operation, and each one's first operation
    // started before every other one's last operation ended.
    bool Overlapped() const;
    // The programs' output and errors, for a failure message.
    QString Problem() const;

private:
    struct Program;
    void readAll();
    bool waitFor(int timeoutMs, const std::function<bool(const Program&)>& done);
    std::vector<std::unique_ptr<Program>> programs_;
};

} // namespace zeptest

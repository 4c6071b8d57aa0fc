/*
 * Runs several copies of a worker as child processes and follows them through the lines they
 * print. The constructor starts the copies, and readAll turns their output into flags and
 * operations. Ready and AllWaiting poll through waitFor until the flag they need is set in each
 * copy, while Finish waits for the processes themselves and then reads what is left. The queries
 * at the end look only at what has been read so far, so they belong after Finish.
 */
#include "tests/support/Programs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

#include <algorithm>

namespace zeptest {

// ready and waiting stay set once their line has come: waiting says that the copy has reported a
// wait, not that it is still held. killed makes Finish pass over the copy's exit status.
struct Programs::Program {
    QProcess process;
    QByteArray pending;   // output not yet split into lines
    QString output;       // every line, for a failure message
    QString errors;
    bool ready = false;
    bool waiting = false;
    bool killed = false;
    std::vector<Operation> operations;
};

Programs::Programs(const QString& worker, const QStringList& arguments, int count)
    : Programs(worker, std::vector<QStringList>(size_t(std::max(count, 0)), arguments)) {}

Programs::Programs(const QString& worker, const std::vector<QStringList>& argumentsOfEach) {
    // An absolute worker path comes through filePath unchanged; a bare name is looked for beside
    // the test program.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(worker);
    for (const QStringList& arguments : argumentsOfEach) {
        auto p = std::make_unique<Program>();
        p->process.start(path, arguments);
        programs_.push_back(std::move(p));
    }
}

Programs::~Programs() {
    for (auto& p : programs_)
        if (p->process.state() != QProcess::NotRunning) {
            p->process.kill();
            p->process.waitForFinished(5000);
        }
}

void Programs::readAll() {
    for (auto& p : programs_) {
        p->pending += p->process.readAllStandardOutput();
        p->errors += QString::fromLocal8Bit(p->process.readAllStandardError());
        // Only whole lines are taken; a part without its newline stays in pending for the next
        // read. Decoding line by line also keeps a UTF-8 character cut between two reads in one
        // piece.
        for (qsizetype nl = p->pending.indexOf('\n'); nl >= 0; nl = p->pending.indexOf('\n')) {
            const QString line = QString::fromUtf8(p->pending.left(nl)).trimmed();
            p->pending.remove(0, nl + 1);
            p->output += line + u'\n';
            // "op 100 250 a b" becomes start 100, end 250 and gave {a, b}. Operations are kept in
            // the order reported, which the uses of front() and back() below rely on.
            const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
            if (line == u"ready")
                p->ready = true;
            else if (!f.isEmpty() && f[0] == u"wait")
                p->waiting = true;
            else if (f.size() >= 3 && f[0] == u"op")
                p->operations.push_back({f[1].toLongLong(), f[2].toLongLong(), f.mid(3)});
        }
    }
}

bool Programs::waitFor(int timeoutMs, const std::function<bool(const Program&)>& done) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        readAll();
        if (std::all_of(programs_.begin(), programs_.end(), [&](const auto& p) { return done(*p); }))
            return true;
        if (deadline.hasExpired())
            return false;
        // Wait for output of the first program still owing it; a program that
        // ended owes nothing more.
        for (auto& p : programs_)
            if (!done(*p)) {
                // readAll has already run in this pass, so a program that ended without the
                // awaited line fails the wait at once, not at the deadline.
                if (p->process.state() == QProcess::NotRunning)
                    return done(*p);
                // Slices of at most 200 ms bring the loop back to read the other programs and
                // check the deadline.
                p->process.waitForReadyRead(int(std::min<qint64>(200, deadline.remainingTime())));
                break;
            }
    }
}

bool Programs::Ready(int timeoutMs) {
    return waitFor(timeoutMs, [](const Program& p) { return p.ready; });
}

void Programs::Go() {
    for (auto& p : programs_) {
        p->process.write("go\n");
        // Pushes the word out now, as no event loop need be running to send it; closing the
        // channel then gives the worker the end of its input.
        p->process.waitForBytesWritten(5000);
        p->process.closeWriteChannel();
    }
}

bool Programs::AllWaiting(int timeoutMs) {
    return waitFor(timeoutMs, [](const Program& p) { return p.waiting; });
}

bool Programs::Finish(int timeoutMs) {
    // One deadline is shared by all the copies. Each wait gets at least 1 ms, even when the
    // earlier ones have used up the time.
    const QDeadlineTimer deadline(timeoutMs);
    for (auto& p : programs_)
        if (p->process.state() != QProcess::NotRunning &&
            !p->process.waitForFinished(int(std::max<qint64>(1, deadline.remainingTime()))))
            return false;
    readAll();
    for (auto& p : programs_)
        if (!p->killed && (p->process.exitStatus() != QProcess::NormalExit || p->process.exitCode() != 0))
            return false;
    return true;
}

qint64 Programs::Kill(int program) {
    Program& p = *programs_.at(program);
    readAll();
    // Taken just before the signal, so an operation that was open at the kill has started by this
    // time.
    const qint64 at = QDateTime::currentMSecsSinceEpoch();
    p.killed = true;
    p.process.kill();
    p.process.waitForFinished(10000);
    return at;
}

const std::vector<Operation>& Programs::Operations(int program) const { return programs_.at(program)->operations; }

bool Programs::FirstOperationsInProgressAt(qint64 ms) const {
    return std::all_of(programs_.begin(), programs_.end(), [ms](const auto& p) {
        return !p->operations.empty() && p->operations.front().start <= ms && p->operations.front().end >= ms;
    });
}

// Compares each program's first start with every other's last end. If one program's last operation
// ends at 300, another that first starts at 299 overlaps it and one that starts at 300 does not.
bool Programs::Overlapped() const {
    for (const auto& p : programs_)
        if (p->operations.empty())
            return false;
    for (const auto& p : programs_)
        for (const auto& q : programs_)
            if (p != q && p->operations.front().start >= q->operations.back().end)
                return false;
    return true;
}

QString Programs::Problem() const {
    QString text;
    for (int i = 0; i < Count(); ++i) {
        const Program& p = *programs_[i];
        // Programs are numbered from 1 here, but from 0 in Operations and Kill. The output and
        // errors go in with one arg call, so a "%1" inside them is not taken for a placeholder.
        text += QStringLiteral("program %1 (%2, exit %3):\n%4%5\n")
                    .arg(i + 1)
                    .arg(p.process.error() == QProcess::FailedToStart ? QStringLiteral("not started")
                                                                        : QStringLiteral("started"))
                    .arg(p.process.exitCode())
                    .arg(p.output, p.errors);
    }
    return text;
}

} // namespace zeptest

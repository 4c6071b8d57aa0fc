/*
 * Turns the calls on a database connection into messages to a child process, and its answers back
 * into return codes, rows and errors. Channel starts the child over a socket pair, waits for its
 * opening reply, then carries one question and its answer at a time under a mutex. The connection
 * and its statements share the Channel, so a statement can still be destroyed after its connection
 * has ended the child. A statement keeps a copy of its current row, so reading columns sends
 * nothing. Errors from the child become the pending error of the connection here.
 */
#include "tests/support/OtherProgramProcess.h"

#include "tests/support/BuildPaths.h"
#include "tests/support/OtherProgramWire.h"

#include "runtime/core/Clock.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QList>

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace zeptest {
namespace {

using wire::Message;
using qv::data::DbError;

// The other process and the socket to it; shared by the connection and its
// statements (a statement may outlive its connection by a moment).
class Channel {
public:
    // Also covers a start that failed halfway, when no connection exists yet to call end.
    ~Channel() { end(); }

    // Starts the program on the folder; false with *error when it did not open.
    bool start(const QString& folder, DbError* error) {
        int ends[2] = {-1, -1};
        // Both ends are close on exec, so neither number leaks into the child; it gets only the
        // copy made for it below.
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
            *error = {QStringLiteral("no socket for the other program"), QStringLiteral("08001"), 12154};
            return false;
        }
        // the child's end becomes its descriptor 3; ours stays out of every
        // other child (close on exec)
        const int child = ::fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
        ::close(ends[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copy at 3 stays open across exec, unlike its source. The source was duplicated to 10
        // or above so that it cannot be 3 itself, where a dup2 onto the same number might leave
        // close on exec set.
        posix_spawn_file_actions_adddup2(&actions, child, 3);
        const QByteArray program = QFile::encodeName(BuildFile(QStringLiteral("tests/support/zep_other_program")));
        const QByteArray where = QFile::encodeName(folder);
        char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(where.constData()), nullptr};
        // the other program lives on the test's day (a test may have fixed one)
        QList<QByteArray> env;
        // Leaves out an inherited day (15 is the length of the name with its equals sign), so the
        // child finds just the one added below.
        for (char** e = environ; *e; ++e)
            if (qstrncmp(*e, "ZEP_TEST_TODAY=", 15) != 0) env << QByteArray(*e);
        env << "ZEP_TEST_TODAY=" + qv::clock::Today().toString(Qt::ISODate).toLatin1();
        std::vector<char*> envp;
        // These pointers lead into the arrays of env, so env must stay unchanged until the spawn
        // has returned.
        for (QByteArray& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, program.constData(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(child);
        // One descriptor serves both directions, so end closes it once, through from_.
        to_ = from_ = ends[0];
        if (spawned != 0) {
            // Without a child there is nothing to wait for, and end skips waitpid for a pid that
            // is not above 0.
            pid_ = -1;
            *error = {QStringLiteral("the other program (%1) could not be started").arg(QString::fromLocal8Bit(program)),
                      QStringLiteral("08001"), 12154};
            return false;
        }
        Message opened;
        // The child's end was closed in this process above, so if the program dies early this read
        // meets the end of the stream instead of blocking.
        if (!wire::Receive(from_, &opened) || opened.empty()) {
            *error = {QStringLiteral("the other program ended before it opened the database"), QStringLiteral("08001"), 12154};
            return false;
        }
        if (opened[0] != "0") {
            *error = errorAt(opened, 1);
            return false;
        }
        return true;
    }

    // One question and its answer; an empty answer when the program is gone.
    Message ask(const Message& question) {
        // Held from the question to the end of its answer. Messages carry no number to match them
        // by, so two threads asking at once would otherwise read each other's answers.
        const std::lock_guard<std::mutex> lock(mutex_);
        Message answer;
        if (to_ < 0 || !wire::Send(to_, question) || !wire::Receive(from_, &answer)) {
            // An answer cut off midway is dropped whole, so callers see either a complete message
            // or an empty one.
            answer.clear();
            gone_ = true;
        }
        return answer;
    }
    // A question without an answer worth waiting for in a destructor.
    void tell(const Message& question) {
        if (!gone_) ask(question);
    }
    bool gone() const { return gone_; }

    // Closing its input ends the program; waits for it, so that its locks
    // are gone when the connection is.
    void end() {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Shuts down only the writing side: the child reads the end of its input, leaves its loop
        // and closes its session. The descriptor itself stays open until the child has been waited
        // for.
        if (to_ >= 0) ::shutdown(to_, SHUT_WR);
        to_ = -1;
        if (pid_ > 0) {
            int status = 0;
            // A signal can interrupt the wait, which is then taken up again.
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
        }
        pid_ = -1;
        if (from_ >= 0) ::close(from_);
        from_ = -1;
        // Statements that outlive the connection find this set, and tell sends nothing for them.
        gone_ = true;
    }

    // Reads the five error parts from index at. A message too short for them gives the error of a
    // lost connection instead: an empty answer with at = 1 has 0 parts where 6 are needed.
    static DbError errorAt(const Message& m, size_t at) {
        DbError e;
        if (m.size() < at + 5) return {QStringLiteral("the other program ended"), QStringLiteral("08006"), 3113};
        e.message = QString::fromUtf8(m[at]);
        e.sqlState = QString::fromUtf8(m[at + 1]);
        e.native = m[at + 2].toInt();
        e.givenUp = m[at + 3] == "1";
        e.inFunction = m[at + 4] == "1";
        return e;
    }

private:
    std::mutex mutex_;
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    // Set when an exchange fails or the channel ends, and not cleared again.
    bool gone_ = false;
};

// Holds the connection as a plain pointer to report errors to, so execute and next need it alive.
// The destructor uses only the shared channel.
class OtherStatement : public qv::data::DriverStatement {
public:
    OtherStatement(std::shared_ptr<Channel> channel, qv::data::DriverConnection* conn, QByteArray id,
                   qv::data::StmtKind kind)
        : channel_(std::move(channel)), conn_(conn), id_(std::move(id)), kind_(kind) {}
    ~OtherStatement() override { channel_->tell({"finalize", id_}); }

    int execute(const std::vector<qv::data::Param>& params) override {
        Message q{"execute", id_};
        // Four parts for each parameter, in the order the other program reads them from index 2
        // on.
        for (const qv::data::Param& p : params) {
            q.push_back(QByteArray::number(int(p.type)));
            q.push_back(QByteArray::number(qlonglong(p.i)));
            q.push_back(QByteArray::number(p.d, 'g', 17));
            q.push_back(p.text);
        }
        return answered(channel_->ask(q));
    }
    int next() override { return answered(channel_->ask({"next", id_})); }
    int columnCount() const override { return columns_; }
    bool isNull(int col) const override { return at(col).null; }
    // The pointer leads into the row kept here, and holds until the next execute, next or reset.
    const char* text(int col, int* len) const override {
        const Column& c = at(col);
        *len = int(c.text.size());
        return c.text.constData();
    }
    std::int64_t int64(int col) const override { return at(col).whole; }
    double dbl(int col) const override { return at(col).number; }
    QByteArray decimal(int col) const override { return at(col).decimal; }
    bool currencyRaw(int col, std::int64_t* raw) const override {
        *raw = at(col).raw;
        // False only for indicator 2. A column that is not there has indicator 1, so it gives true
        // with a raw value of 0.
        return at(col).currency != 2;
    }
    int currency(int col, std::int64_t* raw) const override {
        *raw = at(col).raw;
        return at(col).currency;
    }
    void reset() override {
        // The row goes but the column count stays, since it belongs to the statement and not to
        // the row.
        row_.clear();
        channel_->tell({"reset", id_});
    }
    qv::data::StmtKind kind() const override { return kind_; }

private:
    // The defaults describe a null column, which at hands out when there is no such column.
    struct Column {
        bool null = true;
        QByteArray decimal;
        int currency = 1;
        std::int64_t raw = 0;
        std::int64_t whole = 0;
        double number = 0;
        QByteArray text;
    };
    // With no current row, or with an index out of range, the getters read one shared null column
    // instead of going past the vector.
    const Column& at(int col) const {
        static const Column none;
        return col >= 0 && col < int(row_.size()) ? row_[size_t(col)] : none;
    }
    // rc, error, column count, the row
    int answered(const Message& a) {
        // The old row goes first, so a failure or the end of the rows leaves no stale values to
        // read.
        row_.clear();
        // Seven parts are rc, the five of the error and the column count; anything shorter is an
        // exchange that failed.
        if (a.size() < 7) {
            conn_->setError(Channel::errorAt(a, 1));
            return 1;
        }
        const int rc = a[0].toInt();
        if (rc == 1) conn_->setError(Channel::errorAt(a, 1));
        columns_ = a[6].toInt();
        // Seven parts for each column from index 7. With two columns the answer has 21 parts: i =
        // 7 and i = 14 are read, and i = 21 ends the loop.
        for (size_t i = 7; i + 6 < a.size(); i += 7) {
            Column c;
            c.null = a[i] == "1";
            c.decimal = a[i + 1];
            c.currency = a[i + 2].toInt();
            c.raw = a[i + 3].toLongLong();
            c.whole = a[i + 4].toLongLong();
            c.number = a[i + 5].toDouble();
            c.text = a[i + 6];
            row_.push_back(std::move(c));
        }
        return rc;
    }

    std::shared_ptr<Channel> channel_;
    qv::data::DriverConnection* conn_;
    QByteArray id_;
    qv::data::StmtKind kind_;
    int columns_ = 0;
    std::vector<Column> row_;
};

class OtherConnection : public qv::data::DriverConnection {
public:
    explicit OtherConnection(std::shared_ptr<Channel> channel) : channel_(std::move(channel)) {}
    // Ends the child even while statements still share the channel, so its locks do not wait for
    // the last of them.
    ~OtherConnection() override { channel_->end(); }

    std::unique_ptr<qv::data::DriverStatement> prepare(const QString& sql) override {
        const Message a = channel_->ask({"prepare", sql.toUtf8()});
        // A full answer has eight parts: the ok flag, id, kind and five of the error, which
        // therefore starts at 3.
        if (a.size() < 8 || a[0] != "0") {
            setError(Channel::errorAt(a, 3));
            return nullptr;
        }
        return std::make_unique<OtherStatement>(channel_, this, a[1], qv::data::StmtKind(a[2].toInt()));
    }
    int exec(const QString& sql) override { return rcOf(channel_->ask({"exec", sql.toUtf8()})); }
    int commit() override { return rcOf(channel_->ask({"commit"})); }
    int rollback() override { return rcOf(channel_->ask({"rollback"})); }
    bool inTransaction() const override {
        const Message a = channel_->ask({"intx"});
        // A lost program also reads as no transaction, and no error is set here.
        return !a.empty() && a[0] == "1";
    }
    bool readOnly() const override {
        const Message a = channel_->ask({"readonly"});
        return !a.empty() && a[0] == "1";
    }
    int lockSeries(const QString& key) override { return rcOf(channel_->ask({"lockseries", key.toUtf8()})); }
    QString serverDateTime() override {
        const Message a = channel_->ask({"serverdatetime"});
        // An empty text means failure, with the error behind it at index 1.
        if (a.empty() || a[0].isEmpty()) {
            setError(Channel::errorAt(a, 1));
            return {};
        }
        return QString::fromUtf8(a[0]);
    }
    qv::data::Engine engine() const override { return qv::data::Engine::Sqlite; }
    int hasSchema(const QString& schema) override { return valueOf(channel_->ask({"hasschema", schema.toUtf8()})); }
    QByteArray changeMark(const QString& schema) override {
        const Message a = channel_->ask({"changemark", schema.toUtf8()});
        return a.empty() ? QByteArray() : a[0];
    }
    int unitSavepoint(int depth) override { return valueOf(channel_->ask({"savepoint", QByteArray::number(depth)})); }
    int unitRelease(int depth) override { return rcOf(channel_->ask({"release", QByteArray::number(depth)})); }
    int unitRollback(int depth) override { return rcOf(channel_->ask({"undo", QByteArray::number(depth)})); }

private:
    // 0, or 1 with the other program's error pending here
    int rcOf(const Message& a) {
        // An empty answer means the program is gone; errorAt then finds no parts and makes the
        // lost-connection error.
        if (a.empty()) {
            setError(Channel::errorAt(a, 1));
            return 1;
        }
        const int rc = a[0].toInt();
        if (rc != 0) setError(Channel::errorAt(a, 1));
        return rc;
    }
    // a value below 0 with the error pending
    int valueOf(const Message& a) {
        // Unlike rcOf, a value above 0 is a result and sets no error: 1 comes back as it is, while
        // -1 brings the child's error along.
        if (a.empty()) {
            setError(Channel::errorAt(a, 1));
            return -1;
        }
        const int v = a[0].toInt();
        if (v < 0) setError(Channel::errorAt(a, 1));
        return v;
    }

    std::shared_ptr<Channel> channel_;
};

} // namespace

std::unique_ptr<qv::data::DriverConnection> OpenOtherProgram(const QString& folder, DbError& error) {
    auto channel = std::make_shared<Channel>();
    // On failure the channel has no other owner, so returning destroys it, which closes the socket
    // and waits for a child that was started.
    if (!channel->start(folder, &error)) return nullptr;
    return std::make_unique<OtherConnection>(std::move(channel));
}

} // namespace zeptest

// The other program of a test on the embedded database: a process of its own
// with one session on the test's folder, doing what the test asks over the
// socket it was given (OtherProgramWire.h), so that the locks the test meets
// are another process's, as they are between two programs. Started by
// OtherProgramProcess.cpp:
//     zep_other_program <folder>   (asked and answering on descriptor 3)

#include "tests/support/OtherProgramWire.h"

#include "runtime/data/Driver.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace {

using zeptest::wire::Message;
// Both directions use one descriptor, because the starter passes one end of a socket pair, which
// is read and written alike.
constexpr int kAsked = 3;
constexpr int kAnswer = 3;

// Appends five parts, also for a default error on success, so whatever follows the error in a
// reply stands at a fixed index.
void addError(Message& m, const qv::data::DbError& e) {
    m.push_back(e.message.toUtf8());
    m.push_back(e.sqlState.toUtf8());
    m.push_back(QByteArray::number(e.native));
    m.push_back(e.givenUp ? "1" : "0");
    m.push_back(e.inFunction ? "1" : "0");
}

// Takes the connection's pending error only when rc is not 0. The reply has six parts either way,
// with the error from index 1.
Message withError(int rc, qv::data::DriverConnection& c) {
    Message m{QByteArray::number(rc)};
    addError(m, rc == 0 ? qv::data::DbError{} : c.takeError());
    return m;
}

// Follows rc and the error, so the column count lands at index 6 and the values start at 7, seven
// parts for each column. A row of two columns makes a reply of 1 + 5 + 1 + 14 = 21 parts. With any
// rc but 0 the count still goes out, without values.
void addRow(Message& m, int rc, qv::data::DriverStatement& st) {
    const int columns = st.columnCount();
    m.push_back(QByteArray::number(columns));
    if (rc != 0) return;
    for (int col = 0; col < columns; ++col) {
        // what reads the value's type first, its text last: the library may
        // change a value's type once it has made text of it
        m.push_back(st.isNull(col) ? "1" : "0");
        m.push_back(st.decimal(col));
        std::int64_t raw = 0;
        const int told = st.currency(col, &raw);
        m.push_back(QByteArray::number(told));
        m.push_back(QByteArray::number(qlonglong(raw)));
        m.push_back(QByteArray::number(qlonglong(st.int64(col))));
        // Seventeen significant digits let a double come back from its text unchanged.
        m.push_back(QByteArray::number(st.dbl(col), 'g', 17));
        int len = 0;
        // The length goes with the pointer, so text holding zero bytes is copied whole.
        const char* p = st.text(col, &len);
        m.push_back(QByteArray(p, len));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    qv::data::DbError error;
    std::unique_ptr<qv::data::DriverConnection> c = qv::data::OpenSqlite(QString::fromLocal8Bit(argv[1]), error);
    {
        // The opening reply goes out unasked, and the starter waits for it before its first
        // question. The exit code is 1 when the database did not open, and 0 when it did but the
        // reply could not be sent.
        Message opened{c ? "0" : "1"};
        addError(opened, error);
        if (!zeptest::wire::Send(kAnswer, opened) || !c) return c ? 1 : 0;
    }
    std::map<qint64, std::unique_ptr<qv::data::DriverStatement>> statements;
    // Ids count up from 1 and are not used again, so a finalize or reset for an old statement
    // cannot reach a newer one.
    qint64 lastId = 0;
    Message in;
    // Receive fails once the test shuts down its writing side, which is how this loop normally
    // ends.
    while (zeptest::wire::Receive(kAsked, &in)) {
        if (in.empty()) break;
        const QByteArray& what = in[0];
        // An argument that was not sent reads as empty, which toInt and toLongLong turn into 0.
        const auto arg = [&in](size_t i) { return i < in.size() ? in[i] : QByteArray(); };
        Message out;
        if (what == "exec") {
            out = withError(c->exec(QString::fromUtf8(arg(1))), *c);
        } else if (what == "commit") {
            out = withError(c->commit(), *c);
        } else if (what == "rollback") {
            out = withError(c->rollback(), *c);
        } else if (what == "intx") {
            out = {c->inTransaction() ? "1" : "0"};
        } else if (what == "readonly") {
            out = {c->readOnly() ? "1" : "0"};
        } else if (what == "lockseries") {
            out = withError(c->lockSeries(QString::fromUtf8(arg(1))), *c);
        } else if (what == "serverdatetime") {
            const QString now = c->serverDateTime();
            out = {now.toUtf8()};
            // An empty text is the sign of failure here, so the error is taken only then.
            addError(out, now.isEmpty() ? c->takeError() : qv::data::DbError{});
        } else if (what == "hasschema") {
            const int has = c->hasSchema(QString::fromUtf8(arg(1)));
            out = {QByteArray::number(has)};
            addError(out, has < 0 ? c->takeError() : qv::data::DbError{});
        } else if (what == "changemark") {
            out = {c->changeMark(QString::fromUtf8(arg(1)))};
        } else if (what == "savepoint") {
            // The value itself goes back, and only one below 0 brings an error with it.
            const int made = c->unitSavepoint(arg(1).toInt());
            out = {QByteArray::number(made)};
            addError(out, made < 0 ? c->takeError() : qv::data::DbError{});
        } else if (what == "release") {
            out = withError(c->unitRelease(arg(1).toInt()), *c);
        } else if (what == "undo") {
            out = withError(c->unitRollback(arg(1).toInt()), *c);
        } else if (what == "prepare") {
            std::unique_ptr<qv::data::DriverStatement> st = c->prepare(QString::fromUtf8(arg(1)));
            if (!st) {
                // Id and kind are filled in on failure too, so the error starts at index 3 whether
                // or not the statement was prepared.
                out = {"1", "0", "0"};
                addError(out, c->takeError());
            } else {
                const qint64 id = ++lastId;
                out = {"0", QByteArray::number(id), QByteArray::number(int(st->kind()))};
                addError(out, {});
                statements[id] = std::move(st);
            }
        } else if (what == "execute" || what == "next") {
            const auto found = statements.find(arg(1).toLongLong());
            if (found == statements.end()) {
                // An unknown id is answered in the shape of a failed execute: rc 1, five error
                // parts and a column count of 0. These are the seven parts the asking side needs
                // at least.
                out = {"1"};
                addError(out, {QStringLiteral("no such statement"), QStringLiteral("HY000"), 0});
                out.push_back("0");
            } else {
                int rc = 0;
                if (what == "execute") {
                    std::vector<qv::data::Param> params;
                    // Parameters start after the command and the id, four parts each. Two of them
                    // make a message of 10 parts, read at i = 2 and i = 6; at i = 10 the loop
                    // stops. An incomplete group at the end is left out.
                    for (size_t i = 2; i + 3 < in.size(); i += 4) {
                        qv::data::Param p;
                        p.type = qv::data::Param::Type(in[i].toInt());
                        p.i = in[i + 1].toLongLong();
                        p.d = in[i + 2].toDouble();
                        p.text = in[i + 3];
                        params.push_back(std::move(p));
                    }
                    rc = found->second->execute(params);
                } else {
                    rc = found->second->next();
                }
                out = {QByteArray::number(rc)};
                // Only rc 1 takes the pending error. Any other rc goes back with a default error,
                // and addRow sends values for 0 alone.
                addError(out, rc == 1 ? c->takeError() : qv::data::DbError{});
                addRow(out, rc, *found->second);
            }
        } else if (what == "reset") {
            if (const auto found = statements.find(arg(1).toLongLong()); found != statements.end())
                found->second->reset();
        } else if (what == "finalize") {
            statements.erase(arg(1).toLongLong());
        } else {
            out = {"1"};
            addError(out, {QStringLiteral("not asked of the other program: ") + QString::fromUtf8(what),
                           QStringLiteral("HY000"), 0});
        }
        // An answer goes out for every command. Reset and finalize send an empty message, because
        // the asking side blocks until it has read one.
        if (!zeptest::wire::Send(kAnswer, out)) break;
    }
    // the session ends as a program's does when it is closed: what it did not
    // commit is undone
    statements.clear();
    // The statements were cleared first, so none of them outlives the connection it was prepared
    // on.
    c.reset();
    return 0;
}

// The work a screen keeps open between the clerk's presses is that screen's:
// every way the data layer gives another screen into the work (a write, a
// locking read, a series' lock, a number, a locked set, a commit, a rollback,
// a unit of work) writes nothing into it and ends none of it, and the writes
// that are no screen's work wait for its end. Two screens are two owners as
// the frame would answer them.
#include "DbFixture.h"

#include "tests/support/BuildPaths.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/data/LockedSet.h"
#include "runtime/data/NumberAllocator.h"
#include "runtime/data/Status.h"

#include "runtime/core/Error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace zeptest;
using qv::data::Cursor;
using qv::data::IgnoreStatus;
using qv::data::UnitOfWork;

namespace {

short Def() { return qvmdlcon_MOD::ConnDefault; }

int Write(int cve, const char* name) {
    return Cursor::Declare(Def(), "QO0001", "QVTEST", "INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (?, ?)")
        .SetShort(1, short(cve))
        .SetText(2, QString::fromLatin1(name))
        .Execute();
}

// The names of the calls the data layer's headers declare whose status says
// whether the work was taken, and RollbackAll, which ends work too.
QSet<QString> DeclaredWorkCalls() {
    QSet<QString> calls{u"RollbackAll"_s};
    static const QRegularExpression declared(uR"(\[\[nodiscard\]\][^;(]*?\b(\w+)\s*\()"_s);
    const QDir dir(SourceFile(u"runtime/data"_s));
    for (const QString& header : dir.entryList({u"*.h"_s}, QDir::Files)) {
        QFile f(dir.filePath(header));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = declared.globalMatch(text); it.hasNext();) calls.insert(it.next().captured(1));
    }
    return calls;
}

class WorkOwnersTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Use({u"Default"_s});
        qvcsgral_MOD::ConnectOnce();
        qv::data::SetWorkOwners({
            .current = [this] { return acting; },
            .open = [this](const void* owner) { return owner == &capture ? captureOpen : owner == &other; },
            .caption = [this] { return acting == &capture ? u"Captura de prueba"_s : u"Otra ventana"_s; },
        });
    }
    void TearDown() override {
        acting = &capture;
        captureOpen = true;
        qv::data::RollbackAll();
        qv::data::SetWorkOwners({});
        DataTest::TearDown();
    }
    // The capture's visit: its row written, its work left open for the
    // clerk's next press.
    void OpenTheCapture() {
        acting = &capture;
        ASSERT_EQ(Write(1, "VISITA"), 0);
        ASSERT_TRUE(qv::data::TransactionOpen());
    }
    // What the capture's own work holds (its session's view), and what is
    // stored (another session's).
    QString Held() {
        Cursor& c = Cursor::Declare(Def(), "QO0002", "QVTEST",
                                    "SELECT COUNT(*) || '/' || COALESCE(MIN(NOMBRE), '') FROM ZEP.QVTPADRE");
        const QString v = c.FetchFirst() == 0 ? c.GetText(1) : u"?"_s;
        c.SetClosable();
        return v;
    }
    QString Stored() { return Peek("SELECT COUNT(*) FROM ZEP.QVTPADRE"); }

    int capture = 0, other = 0;   // the two screens' tokens
    const void* acting = nullptr;
    bool captureOpen = true;
};

// Each way in, taken by the other screen while the capture's work is open:
// what it was told, and the capture's work as it was, still open, nothing
// of it stored until the capture itself commits.
TEST_P(WorkOwnersTest, AnotherScreenNeitherWritesIntoNorEndsTheCapturesOpenWork) {
    const QString refusal =
        u"la captura de la ventana \"Captura de prueba\" sigue sin terminar (termínela o salga de ella primero)"_s;
    const auto lockingRead = [] {
        Cursor& c = Cursor::Declare(Def(), "QO0003", "QVTEST",
                                    "SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = ? FOR UPDATE OF NOMBRE NOWAIT");
        const int st = c.SetShort(1, 1).FetchFirst();
        c.SetClosable();
        return st;
    };
    const auto number = [] {
        const qv::data::NumberSeries s{-1, u"ZEP.QVTFOLIO"_s, u"QVTEST"_s, u"QO0004"_s,
                                       u"SELECT MAX(FOLIO) FROM ZEP.QVTFOLIO WHERE SERIE = 'A'"_s};
        std::int64_t n = 0;
        return qv::data::AllocateNumber(
            s, [](Cursor&) {},
            [](std::int64_t n) {
                return Cursor::Declare(Def(), "QO0005", "QVTEST",
                                       "INSERT INTO ZEP.QVTFOLIO (SERIE, FOLIO, DESCRIPCION) VALUES ('A', ?, 'otra')")
                    .SetInt64(1, n)
                    .Execute();
            },
            &n);
    };
    const auto lockedSet = [] {
        return qv::data::ReadLockedSet({.name = u"QO0006"_s, .object = u"QVTEST"_s,
                                        .select = u"SELECT CVE FROM ZEP.QVTPADRE WHERE CVE >= ? ORDER BY CVE"_s,
                                        .lock = u"FOR UPDATE"_s, .keyColumns = 1},
                                       [](Cursor& c) { c.SetShort(1, 1); }, [](const Cursor&) {}, [](const Cursor&) {})
            .status;
    };
    const int RolledBack = UnitOfWork::RolledBack;
    const struct Way {
        const char* call;   // as the data layer declares it
        const char* what;
        std::function<int()> run;
        int outcome;        // its status: the refusal (999), or nothing done (0, RolledBack)
    } ways[] = {
        {"Execute", "a write", [] { return Write(9, "OTRA"); }, 999},
        {"FetchFirst", "a locking read of the capture's row", lockingRead, 999},
        {"LockSeries", "a series' lock", [] { return qv::data::LockSeries(-1, u"ZEP.QVTFOLIO/A"_s, u"QVTEST"_s); },
         999},
        {"AllocateNumber", "a number drawn", number, 999},
        {"ReadLockedSet", "a locked set", lockedSet, 999},
        {"CommitAll", "a commit, after reading only", [] { return qv::data::CommitAll(); }, 0},
        {"CommitAll", "a commit after a refused write: the refusal, once",
         [] {
             const int written = Write(9, "OTRA");
             const int first = qv::data::CommitAll();
             return written == 999 && qv::data::CommitAll() == 0 ? first : -2;
         },
         999},
        {"RollbackAll", "a rollback after a refused write",
         [] { return Write(9, "OTRA") == 999 ? qv::data::RollbackAll() : -2; }, 0},
        {"Commit", "a unit of work committed",
         [] {
             UnitOfWork unit;
             const int written = Write(9, "OTRA");
             EXPECT_EQ(qv::data::CommitAll(), 999) << "the unit's own commit of its procedure";
             return written == 999 ? unit.Commit() : -2;
         },
         RolledBack},
        {"Commit", "a unit of work committed after reading only",
         [] {
             UnitOfWork unit;
             return unit.Commit();
         },
         0},
        {"RollbackAll", "a unit of work rolled back by its destructor",
         [] {
             UnitOfWork unit;
             return Write(9, "OTRA") == 999 ? 0 : -2;
         },
         0},
    };
    QSet<QString> covered;
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        covered.insert(QString::fromLatin1(w.call));
        OpenTheCapture();
        acting = &other;
        qvcsgral_MOD::StatusText.clear();
        EXPECT_EQ(w.run(), w.outcome);
        if (w.outcome == 999 && QString::fromLatin1(w.call) != u"CommitAll") {
            EXPECT_EQ(qvcsgral_MOD::NativeCode, qv::data::kAnotherScreensWork);
            EXPECT_EQ(qv::data::RefusalCause(999), refusal);
        }
        EXPECT_EQ(Stored(), u"0"_s) << "the capture's work was committed by another screen";
        acting = &capture;
        EXPECT_TRUE(qv::data::TransactionOpen()) << "the capture's work was ended by another screen";
        EXPECT_EQ(Held(), u"1/VISITA"_s);
        ASSERT_EQ(qv::data::CommitAll(), 0);
        EXPECT_EQ(Stored(), u"1"_s);
        Exec({u"DELETE FROM ZEP.QVTFOLIO"_s, u"DELETE FROM ZEP.QVTPADRE"_s});
    }
    // every call that takes or ends work is one of the ways, or none for a reason
    const QSet<QString> none{
        u"FetchNext"_s,         // goes on with a read its FetchFirst began
        u"TakeFirst"_s,         // FetchFirst's run of a read sent ahead: the same check
        u"RawExecute"_s,        u"RawTakeFirst"_s, u"RawFetchFirst"_s, u"RawFetchNext"_s,   // the cursor's own steps
        u"ExecImmediate"_s,     u"RawExecImmediate"_s,   // outright statements of the tools and the tests
        u"ForEachKeyList"_s,    // runs the caller's own statements, each a way above
        u"WriteApart"_s,        // held for the end of the work: the next case
    };
    for (const QString& call : DeclaredWorkCalls())
        EXPECT_TRUE(covered.contains(call) || none.contains(call)) << call.toStdString() << " is no case";
}

// The log's row, written while the capture's work is open, waits for its
// end and is written then, on its own, whether the capture commits or
// rolls back; with no work open it is written at once. A capture whose
// screen has gone leaves its work to whoever works next.
TEST_P(WorkOwnersTest, AWriteApartWaitsForTheOpenWorkToEndWhicheverWayItEnds) {
    int heldAndWritten = 0;
    const auto logRow = [&](int cve) {
        return qv::data::WriteApart([&, cve](bool held) {
            const int st = Write(cve, "BITACORA");
            heldAndWritten += held ? 1 : 0;
            return st != 0 ? st : qv::data::CommitAll();
        });
    };
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "the capture commits" : "the capture rolls back");
        heldAndWritten = 0;
        OpenTheCapture();
        acting = &other;
        EXPECT_EQ(logRow(5), 0);
        EXPECT_EQ(Stored(), u"0"_s);
        acting = &capture;
        EXPECT_EQ(Held(), u"1/VISITA"_s) << "the row joined the capture's work";
        if (commit) {
            ASSERT_EQ(qv::data::CommitAll(), 0);
        } else {
            qv::data::RollbackAll();
        }
        EXPECT_EQ(heldAndWritten, 1);
        EXPECT_FALSE(qv::data::TransactionOpen());
        EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.QVTPADRE WHERE CVE = 5"), u"1"_s);
        EXPECT_EQ(Stored(), commit ? u"2"_s : u"1"_s);
        Exec({u"DELETE FROM ZEP.QVTPADRE"_s});
    }
    heldAndWritten = 0;
    EXPECT_EQ(logRow(6), 0);
    EXPECT_EQ(heldAndWritten, 0) << "no work open: written at once";
    EXPECT_EQ(Stored(), u"1"_s);
    Exec({u"DELETE FROM ZEP.QVTPADRE"_s});

    // the capture's screen closed with its work open: the next screen's
    // write goes on with it, as before, and so does its commit
    OpenTheCapture();
    captureOpen = false;
    acting = &other;
    EXPECT_EQ(Write(9, "OTRA"), 0);
    EXPECT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(Stored(), u"2"_s);
}

// The log's row held for the capture's work is not lost when the program
// ends before that work does, in the middle of a press's unit of work: the
// data layer's end rolls the open work back on every connection and writes
// the row, as the frame's close ends it and as a fatal refusal (a right the
// server refuses) ends it inside the unit. A held row the database refuses
// at the end tells so itself, and the end goes on.
TEST_P(WorkOwnersTest, AHeldWriteIsMadeWhenTheProgramEndsInTheMiddleOfTheOpenWork) {
    const bool server = GetParam() == Engine::Postgres;
    std::vector<int> told;   // the statuses the held rows told
    const auto logRow = [&](int cve) {
        return qv::data::WriteApart([&, cve](bool held) {
            int st = Write(cve, "BITACORA");
            if (st != 0) {
                qv::data::RollbackAll();
            } else {
                st = qv::data::CommitAll();
            }
            if (held && st != 0) told.push_back(st);
            return st;
        });
    };
    // the capture's work open, a press's unit inside it, and the log's row held
    const auto openWorkAndHeldRow = [&](int logCve) {
        Use({u"Default"_s});
        qvcsgral_MOD::ConnectOnce();
        told.clear();
        OpenTheCapture();
        auto unit = std::make_unique<UnitOfWork>();
        EXPECT_EQ(Write(2, "PRESION"), 0);
        acting = &other;
        EXPECT_EQ(logRow(logCve), 0);
        acting = &capture;
        EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.QVTPADRE WHERE CVE <> 7"), u"0"_s) << "the row was held";
        return unit;
    };
    if (server)
        Exec({u"CREATE FUNCTION ZEP.QVT_SIN_DERECHO() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
              "RAISE EXCEPTION 'permission denied for table qvtpadre' USING ERRCODE = '42501'; END $$"_s,
              u"CREATE TRIGGER QVT_SIN_DERECHO BEFORE INSERT ON ZEP.QVTPADRE FOR EACH ROW WHEN (NEW.CVE = 3) "
              "EXECUTE FUNCTION ZEP.QVT_SIN_DERECHO()"_s});
    const struct {
        const char* how;
        bool serverOnly;
        int logCve;
        std::function<void()> end;
        QString stored;            // the row stored afterwards ("" for none)
        std::vector<int> toldAfter;
    } ends[] = {
        {"the frame closes", false, 5, [] { qvdatadc_mod::EndDataLayer(); }, u"5"_s, {}},
        {"a right refused in the press's next write ends the program", true, 5,
         [] {
             try {
                 IgnoreStatus(Write(3, "SIN DERECHO"), "the write raises the fatal error");
                 ADD_FAILURE() << "the refused right did not end the program";
             } catch (const qv::QvError& e) {
                 EXPECT_EQ(e.number(), qv::ErrFatalData);
             }
         },
         u"5"_s, {}},
        {"the held row is a duplicate at the end", false, 7, [] { qvdatadc_mod::EndDataLayer(); }, u""_s, {1}},
        {"the held row's right is refused at the end", true, 3, [] { qvdatadc_mod::EndDataLayer(); }, u""_s, {999}},
    };
    for (const auto& e : ends) {
        if (e.serverOnly && !server) continue;
        SCOPED_TRACE(e.how);
        Exec({u"DELETE FROM ZEP.QVTPADRE"_s});
        if (e.logCve == 7) Exec({u"INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (7, 'ANTES')"_s});
        const std::unique_ptr<UnitOfWork> unit = openWorkAndHeldRow(e.logCve);
        e.end();
        EXPECT_FALSE(qvcsgral_MOD::LibraryReady) << "the data layer ended";
        EXPECT_EQ(Peek("SELECT COALESCE(MIN(CVE), 0) || '/' || COUNT(*) FROM ZEP.QVTPADRE WHERE CVE <> 7"),
                  e.stored.isEmpty() ? u"0/0"_s : e.stored + u"/1"_s)
            << "the held row written, the capture's and the press's work not";
        EXPECT_EQ(told, e.toldAfter);
    }
    if (server)
        Exec({u"DROP TRIGGER QVT_SIN_DERECHO ON ZEP.QVTPADRE"_s, u"DROP FUNCTION ZEP.QVT_SIN_DERECHO()"_s});
    Use({u"Default"_s});
    qvcsgral_MOD::ConnectOnce();
}

INSTANTIATE_TEST_SUITE_P(Engines, WorkOwnersTest, BothEngines(), EngineName);

} // namespace

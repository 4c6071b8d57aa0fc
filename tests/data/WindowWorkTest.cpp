// Each window's work is its own unit: another window of the program reads,
// writes and commits beside a capture whose work is open (on the embedded
// engine, whose one writer the capture is, its statements of the work are
// told so at once), neither committing nor undoing the capture's; a row the
// capture holds is told at once, naming it, never waited for; what another
// program holds is waited for as ever; the sessions stay one per database
// and one per window with work open; a window closed with its work open
// ends it as its close does (committed, or rolled back); and the writes
// that are no window's work wait for every window's work to end. Two
// windows are two owners as the frame would answer them.
#include "DbFixture.h"

#include "tests/support/BuildPaths.h"
#include "tests/support/Refusal.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/data/LockedSet.h"
#include "runtime/data/NumberAllocator.h"
#include "runtime/data/Status.h"

#include "runtime/core/Error.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace zeptest;
using qv::data::Cursor;
using qv::data::IgnoreStatus;
using qv::data::UnitOfWork;

namespace {

short Def() { return qvmdlcon_MOD::ConnDefault; }

// The next step of a writer, run when the one before went through.
int Then(int st, const std::function<int()>& next) { return st != 0 ? st : next(); }

int Write(int cve, const char* name) {
    return Cursor::Declare(Def(), "QW0001", "QVTEST", "INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (?, ?)")
        .SetShort(1, short(cve))
        .SetText(2, QString::fromLatin1(name))
        .Execute();
}

int Rename(int cve, const char* name) {
    return Cursor::Declare(Def(), "QW0002", "QVTEST", "UPDATE ZEP.QVTPADRE SET NOMBRE = ? WHERE CVE = ?")
        .SetText(1, QString::fromLatin1(name))
        .SetShort(2, short(cve))
        .Execute();
}

int LockingRead(int cve) {
    Cursor& c = Cursor::Declare(Def(), "QW0003", "QVTEST",
                                "SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = ? FOR UPDATE OF NOMBRE NOWAIT");
    const int st = c.SetShort(1, short(cve)).FetchFirst();
    c.SetClosable();
    return st;
}

int Number(const char* serie) {
    const qv::data::NumberSeries s{-1, u"ZEP.QVTFOLIO"_s, u"QVTEST"_s, u"QW0004"_s,
                                   u"SELECT MAX(FOLIO) FROM ZEP.QVTFOLIO WHERE SERIE = ?"_s};
    std::int64_t n = 0;
    return qv::data::AllocateNumber(
        s, [serie](Cursor& c) { c.SetText(1, QString::fromLatin1(serie)); },
        [serie](std::int64_t n) {
            return Cursor::Declare(Def(), "QW0005", "QVTEST",
                                   "INSERT INTO ZEP.QVTFOLIO (SERIE, FOLIO, DESCRIPCION) VALUES (?, ?, 'otra')")
                .SetText(1, QString::fromLatin1(serie))
                .SetInt64(2, n)
                .Execute();
        },
        &n);
}

int LockedSet(int from) {
    return qv::data::ReadLockedSet({.name = u"QW0006"_s, .object = u"QVTEST"_s,
                                    .select = u"SELECT CVE FROM ZEP.QVTPADRE WHERE CVE >= ? ORDER BY CVE"_s,
                                    .lock = u"FOR UPDATE"_s, .keyColumns = 1},
                                   [from](Cursor& c) { c.SetShort(1, short(from)); }, [](const Cursor&) {},
                                   [](const Cursor&) {})
        .status;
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

class WindowWorkTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Use({u"Default"_s});
        qvcsgral_MOD::ConnectOnce();
        qv::data::SetWorkOwners({
            .current = [this] { return acting; },
            .caption = [this](const void* owner) {
                return owner == &capture ? u"Captura de prueba"_s : owner == &other ? u"Otra ventana"_s : QString();
            },
        });
        // stored before the capture: a row of nobody's work, free to take
        Exec({u"INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (8, 'OCHO')"_s});
    }
    void TearDown() override {
        if (!IsSkipped()) {
            for (const void* w : {static_cast<const void*>(&other), static_cast<const void*>(&capture)}) {
                acting = w;
                qv::data::RollbackAll();
            }
            qv::data::SetLockWaitHook({});
            qv::data::SetWorkOwners({});
        }
        DataTest::TearDown();
    }
    bool Server() const { return GetParam() == Engine::Postgres; }
    // The capture's visit: its row written, its work left open for the
    // clerk's next press.
    void OpenTheCapture() {
        acting = &capture;
        ASSERT_EQ(Write(1, "VISITA"), 0);
        ASSERT_TRUE(qv::data::TransactionOpen());
    }
    // What the window that works now reads (its own work's view): the rows
    // and the first name, of all the rows or of the capture's own.
    QString Seen(bool capturesRow = false) {
        Cursor& c = capturesRow ? Cursor::Declare(Def(), "QW0007", "QVTEST",
                                                  "SELECT COUNT(*) || '/' || COALESCE(MIN(NOMBRE), '') FROM "
                                                  "ZEP.QVTPADRE WHERE CVE NOT IN (8, 9)")
                                : Cursor::Declare(Def(), "QW0009", "QVTEST",
                                                  "SELECT COUNT(*) || '/' || COALESCE(MIN(NOMBRE), '') FROM "
                                                  "ZEP.QVTPADRE");
        const QString v = c.FetchFirst() == 0 ? c.GetText(1) : u"?"_s;
        c.SetClosable();
        return v;
    }
    // What is stored (another program's view).
    QString Stored(const char* where = "1 = 1") {
        return Peek(u"SELECT COUNT(*) FROM ZEP.QVTPADRE WHERE "_s + QString::fromLatin1(where));
    }
    // The sessions the data layer holds on the test's database (the server).
    int Sessions() {
        return Peek(u"SELECT COUNT(*) FROM pg_catalog.pg_stat_activity WHERE datname = current_database() AND pid <> "
                    "pg_backend_pid()"_s)
            .toInt();
    }
    // The refusal of what the capture holds, as the last status said it.
    void ExpectToldTheCaptureHoldsIt() {
        EXPECT_EQ(qvcsgral_MOD::NativeCode, qv::data::kHeldByAnotherWindow);
        EXPECT_EQ(qv::data::RefusalCause(999),
                  u"la ventana \"Captura de prueba\" de este programa lo tiene: termínela o salga de ella"_s);
    }

    int capture = 0, other = 0, third = 0;   // the windows' tokens
    const void* acting = nullptr;
};

// Each way another window gives into the work, taken while the capture's
// work is open: on the server it is done and committed beside the capture,
// on the embedded engine told at once (the capture holds the one write
// lock) with its own unit given up; every time the other window reads
// what is committed, not the capture's open row, and the capture's work is
// as it was, still open, stored whole when the capture itself commits.
TEST_P(WindowWorkTest, AnotherWindowWorksBesideAnOpenCaptureAndNeitherEndsTheOther) {
    const int RolledBack = UnitOfWork::RolledBack;
    const bool server = Server();
    const struct Way {
        const char* call;   // as the data layer declares it
        const char* what;
        std::function<int()> run;   // the way, committed as its writer commits it
        int onServer, embedded;     // its status on each engine
        const char* stored;         // rows of the other window's stored on the server
    } ways[] = {
        {"Execute", "a write, committed", [] { return Then(Write(9, "OTRA"), qv::data::CommitAll); }, 0, 999,
         "CVE = 9"},
        {"FetchFirst", "a locking read of a row nobody holds",
         [] { return Then(LockingRead(8), [] { return Then(Rename(8, "OCHO BIS"), qv::data::CommitAll); }); }, 0, 999,
         "NOMBRE = 'OCHO BIS'"},
        {"LockSeries", "a series' lock",
         [] { return Then(qv::data::LockSeries(-1, u"ZEP.QVTFOLIO/B"_s, u"QVTEST"_s), qv::data::CommitAll); }, 0, 999,
         ""},
        {"AllocateNumber", "a number drawn", [] { return Then(Number("B"), qv::data::CommitAll); }, 0, 999, ""},
        {"ReadLockedSet", "a locked set of rows nobody holds", [] { return Then(LockedSet(8), qv::data::CommitAll); },
         0, 999, ""},
        {"CommitAll", "a commit, after reading only", [] { return qv::data::CommitAll(); }, 0, 0, ""},
        {"RollbackAll", "a rollback after a write",
         [] {
             const int written = Write(9, "OTRA");
             qv::data::RollbackAll();
             return written;
         },
         0, 999, ""},
        {"Commit", "a unit of work committed",
         [] {
             UnitOfWork unit;
             const int written = Write(9, "OTRA");
             EXPECT_EQ(qv::data::CommitAll(), written) << "the unit's own commit of its procedure";
             EXPECT_EQ(unit.Commit(), written == 0 ? 0 : RolledBack);
             return written;
         },
         0, 999, "CVE = 9"},
        {"RollbackAll", "a unit of work rolled back by its destructor",
         [] {
             UnitOfWork unit;
             return Write(9, "OTRA");
         },
         0, 999, ""},
    };
    QSet<QString> covered;
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        covered.insert(QString::fromLatin1(w.call));
        OpenTheCapture();
        acting = &other;
        EXPECT_EQ(Seen(), u"1/OCHO"_s) << "the other window read the capture's open row";
        qvcsgral_MOD::StatusText.clear();
        QElapsedTimer took;
        took.start();
        const int st = w.run();
        EXPECT_EQ(st, server ? w.onServer : w.embedded);
        if (st == 999) {
            EXPECT_LT(took.elapsed(), 2000) << "waited for the capture";
            ExpectToldTheCaptureHoldsIt();
            EXPECT_FALSE(qv::data::TransactionOpen()) << "its own unit was not given up";
        }
        if (server && *w.stored) EXPECT_EQ(Stored(w.stored), u"1"_s) << "not committed beside the capture";
        EXPECT_EQ(Stored("CVE = 1"), u"0"_s) << "the capture's work was committed by another window";
        acting = &capture;
        EXPECT_TRUE(qv::data::TransactionOpen()) << "the capture's work was ended by another window";
        EXPECT_EQ(Seen(true), u"1/VISITA"_s);
        ASSERT_EQ(qv::data::CommitAll(), 0);
        EXPECT_EQ(Stored("CVE = 1"), u"1"_s);
        // the capture's work over, the other window's same way goes, on both engines
        if (!server && st == 999) {
            acting = &other;
            EXPECT_EQ(w.run(), w.onServer) << "after the capture's end";
        }
        Exec({u"DELETE FROM ZEP.QVTFOLIO"_s, u"DELETE FROM ZEP.QVTPADRE WHERE CVE <> 8"_s,
              u"UPDATE ZEP.QVTPADRE SET NOMBRE = 'OCHO'"_s});
    }
    // every call that takes or ends work is one of the ways, or none for a reason
    const QSet<QString> none{
        u"FetchNext"_s,         // goes on with a read its FetchFirst began
        u"TakeFirst"_s,         // FetchFirst's run of a read sent ahead: the same choice of session
        u"RawExecute"_s,        u"RawTakeFirst"_s, u"RawFetchFirst"_s, u"RawFetchNext"_s,   // the cursor's own steps
        u"ExecImmediate"_s,     u"RawExecImmediate"_s,   // outright statements of the tools and the tests
        u"ForEachKeyList"_s,    // runs the caller's own statements, each a way above
        u"WriteApart"_s,        // held for the end of the work: a case below
        u"EndWorkOf"_s,         // a window's close: a case below
    };
    for (const QString& call : DeclaredWorkCalls())
        EXPECT_TRUE(covered.contains(call) || none.contains(call)) << call.toStdString() << " is no case";
}

// The other window needs what the capture's work holds: its row (a write
// of it, which waits in the server; a locking read of it, which cannot
// take it at once; a locked set with it; the same key written again) or its
// number series. It is told at once on both engines, naming the capture,
// without the wait window; its unit is given up, the capture's work stays
// open. Once the capture has committed, the other window's same statement
// goes, once.
TEST_P(WindowWorkTest, TwoWindowsNeedingOneRowAreToldAtOnceNamingTheFirstAndGoOnceItsWorkEnds) {
    int waitsShown = 0;
    qv::data::SetLockWaitHook([&waitsShown](int, const QString&) {
        ++waitsShown;
        return false;
    });
    const struct Way {
        const char* what;
        std::function<int()> run;
        const char* done;   // the other window's effect, stored once it went
        int then;           // its status then
    } ways[] = {
        {"a write of the capture's row", [] { return Rename(8, "OTRA"); }, "NOMBRE = 'OTRA'", 0},
        {"a locking read of the capture's row", [] { return Then(LockingRead(8), [] { return Rename(8, "LEIDA"); }); },
         "NOMBRE = 'LEIDA'", 0},
        {"a locked set with the capture's row", [] { return Then(LockedSet(1), [] { return Rename(8, "JUNTO"); }); },
         "NOMBRE = 'JUNTO'", 0},
        // the capture's row is stored by then: the key written again is the duplicate it is
        {"the capture's key written again", [] { return Write(1, "DOBLE"); }, "", 1},
        {"the capture's number series", [] { return Number("A"); }, "", 0},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        OpenTheCapture();
        ASSERT_EQ(Rename(8, "CAPTURA"), 0);   // a stored row the capture took
        ASSERT_EQ(Number("A"), 0);            // its folio: the series is its work's
        acting = &other;
        waitsShown = 0;
        int st = 0;
        QElapsedTimer took;
        took.start();
        {
            UnitOfWork unit;
            st = w.run();
            EXPECT_EQ(unit.Commit(), UnitOfWork::RolledBack) << "its unit was not given up";
        }
        EXPECT_EQ(st, 999);
        EXPECT_LT(took.elapsed(), 2000) << "waited for the capture";
        EXPECT_EQ(waitsShown, 0) << "a wait only the clerk's give-up ends";
        ExpectToldTheCaptureHoldsIt();
        acting = &capture;
        EXPECT_TRUE(qv::data::TransactionOpen());
        ASSERT_EQ(qv::data::CommitAll(), 0);
        EXPECT_EQ(Stored("NOMBRE = 'CAPTURA'"), u"1"_s);
        acting = &other;
        EXPECT_EQ(w.run(), w.then);
        EXPECT_EQ(qv::data::CommitAll(), 0);
        if (*w.done) EXPECT_EQ(Stored(w.done), u"1"_s);
        EXPECT_EQ(waitsShown, 0);
        Exec({u"DELETE FROM ZEP.QVTFOLIO"_s, u"DELETE FROM ZEP.QVTPADRE WHERE CVE <> 8"_s,
              u"UPDATE ZEP.QVTPADRE SET NOMBRE = 'OCHO'"_s});
    }
}

// A row another program holds is waited for as always, whichever window of
// the program's has work open: the wait window is shown (the hook asked) and
// its give-up ends the statement as a held row.
// (On the embedded engine the capture's work holds the whole database: no
// other program writes beside it.)
class ServerWindowWork : public WindowWorkTest {};

TEST_P(ServerWindowWork, ARowAnotherProgramHoldsIsWaitedForAsAlways) {
    int waitsShown = 0;
    qv::data::SetLockWaitHook([&waitsShown](int, const QString&) {
        ++waitsShown;
        return false;
    });
    OpenTheCapture();
    auto program = OtherProgram();
    ASSERT_TRUE(program);
    ASSERT_EQ(program->exec(u"UPDATE ZEP.QVTPADRE SET NOMBRE = 'AJENA' WHERE CVE = 8"_s), 0);
    acting = &other;
    EXPECT_EQ(Rename(8, "OTRA"), 103);
    EXPECT_GE(waitsShown, 1) << "the other program's row was not waited for";
    program->rollback();
    acting = &capture;
    EXPECT_TRUE(qv::data::TransactionOpen());
}

// A program holds one session per database, plus one for each window whose
// work is open and, while one is, one where the others read; each closes
// when it is needed no more. (The embedded engine has its one connection,
// and reads beside another window's work on the few that only read: the
// lists' case below.)
TEST_P(ServerWindowWork, TheSessionsAreOnePerDatabaseAndOnePerWindowWithWorkOpen) {
    // (a session closed leaves the server's list a moment later)
    const auto sessions = [this](int expected) {
        QElapsedTimer t;
        t.start();
        int n = Sessions();
        while (n != expected && t.elapsed() < 5000) n = Sessions();
        return n;
    };
    acting = &capture;
    EXPECT_EQ(Seen(), u"1/OCHO"_s);
    EXPECT_EQ(sessions(1), 1);
    OpenTheCapture();
    EXPECT_EQ(sessions(1), 1) << "the capture's work took the database's own session";
    acting = &other;
    EXPECT_EQ(Seen(), u"1/OCHO"_s);
    EXPECT_EQ(sessions(2), 2) << "the other window read where the capture works";
    ASSERT_EQ(Write(9, "OTRA"), 0);
    EXPECT_EQ(sessions(2), 2) << "the other window's work took the free session";
    acting = &third;
    EXPECT_EQ(Seen(), u"1/OCHO"_s);
    EXPECT_EQ(sessions(3), 3);
    acting = &other;
    ASSERT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(sessions(2), 2) << "a session no work needs stayed open";
    acting = &capture;
    ASSERT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(sessions(1), 1) << "a session no work needs stayed open";
    EXPECT_EQ(Stored(), u"3"_s);
}

// A window closed with its work open: the work of one whose close commits
// (a transaction screen's) is committed, and where the database refuses
// that commit the status says why and nothing of it stays; the work of one
// whose close commits nothing (a list's, a panel's) is rolled back, nothing
// of it kept nor held. Either way the next window's save goes.
TEST_P(WindowWorkTest, AWindowClosedWithItsWorkOpenEndsItAsItsCloseDoesAndTheNextSaveGoes) {
    OpenTheCapture();
    EXPECT_EQ(qv::data::EndWorkOf(&capture, true), 0);
    EXPECT_EQ(Stored("CVE = 1"), u"1"_s);
    acting = &other;
    EXPECT_EQ(Then(Write(9, "OTRA"), qv::data::CommitAll), 0);
    EXPECT_EQ(Stored("CVE = 9"), u"1"_s);
    EXPECT_EQ(qv::data::EndWorkOf(&capture, true), 0) << "nothing open";
    {
        const Refusal refused(GetParam(), [this](const QStringList& sql) { Exec(sql); }, u"ZEP.QVTPADRE"_s,
                              u"INSERT"_s, u"NEW.CVE = 77"_s, Refusal::At::Commit, Refusal::Cause::Key);
        acting = &capture;
        ASSERT_EQ(Write(77, "CIERRE"), 0);
        EXPECT_EQ(qv::data::EndWorkOf(&capture, true), 500);
        EXPECT_FALSE(qv::data::TransactionOpen());
        acting = &other;
        EXPECT_EQ(Then(Write(10, "OTRA"), qv::data::CommitAll), 0);
    }
    EXPECT_EQ(Stored("CVE = 77"), u"0"_s);
    EXPECT_EQ(Stored("CVE = 10"), u"1"_s);
    // a panel's: undone, and the row it wrote is free for the next window
    acting = &capture;
    ASSERT_EQ(Write(78, "PANEL"), 0);
    EXPECT_EQ(qv::data::EndWorkOf(&capture, false), 0);
    EXPECT_FALSE(qv::data::TransactionOpen());
    EXPECT_EQ(Stored("CVE = 78"), u"0"_s);
    acting = &other;
    EXPECT_EQ(Then(Write(78, "OTRA"), qv::data::CommitAll), 0);
    EXPECT_EQ(Stored("CVE = 78"), u"1"_s);
}

// Lists another window leaves open between its pages beside the capture's
// open work (each list's next page pending as the next opens; more lists
// than the embedded engine keeps connections apart for): each reads the
// table as it stood committed at its first row, never the capture's rows,
// before the capture commits and after it, while the other window's later
// readings see the capture's rows once committed. On the embedded engine
// they are read on the few connections that only read, beside the one the
// capture's work writes on: never more of them than it keeps for lists.
TEST_P(WindowWorkTest, AnotherWindowsListsBesideAnOpenCaptureShowWhatWasCommittedWhenEachBegan) {
    constexpr int kLists = 6, kPage = 10, kRows = 600;
    Exec({u"INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n "
          "WHERE i < %1) SELECT i, 'FILA' FROM n"_s.arg(100 + kRows - 1)});
    // the handles the process holds on the main schema file: the test's own
    // connection and the program's, before any list
    const auto handles = [] {
        int n = 0;
        const QDir fds(u"/proc/self/fd"_s);
        for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            if (QFile::symLinkTarget(fds.filePath(fd)).endsWith(u"/ZEP.db"_s)) ++n;
        return n;
    };
    acting = &other;
    EXPECT_EQ(Seen(), u"601/FILA"_s);
    const int before = handles();
    if (!Server()) ASSERT_GE(before, 1) << "no handle of the schema file seen";
    OpenTheCapture();
    int most = handles();
    std::vector<Cursor*> lists;
    std::vector<QList<int>> read(kLists);
    QList<int> committed{8};
    for (int cve = 100; cve < 100 + kRows; ++cve) committed << cve;
    acting = &other;
    for (int n = 0; n < kLists; ++n) {
        SCOPED_TRACE(n);
        // the capture writes on between them, its work still open
        acting = &capture;
        ASSERT_EQ(Write(2 + n, "VISITA"), 0);
        acting = &other;
        Cursor& c = Cursor::Declare(Def(), u"QW002%1"_s.arg(n), u"QVTEST"_s,
                                    u"SELECT CVE FROM ZEP.QVTPADRE WHERE CVE >= ? ORDER BY CVE"_s);
        c.SetFetchSize(kPage);
        c.SetShort(1, 0);
        int st = c.FetchFirst();
        for (int row = 0; st == 0 && row < kPage; ++row) {
            read[size_t(n)] << int(c.GetLong(1));
            if (row + 1 < kPage) st = c.FetchNext();
        }
        ASSERT_EQ(st, 0);
        lists.push_back(&c);
        most = std::max(most, handles());
    }
    acting = &capture;
    ASSERT_EQ(qv::data::CommitAll(), 0);
    acting = &other;
    EXPECT_EQ(Seen(), u"608/FILA"_s) << "the capture's commit not seen by a reading after it";
    for (int n = 0; n < kLists; ++n) {
        SCOPED_TRACE(n);
        Cursor& c = *lists[size_t(n)];
        for (int st = c.FetchNext(); st == 0; st = c.FetchNext()) read[size_t(n)] << int(c.GetLong(1));
        EXPECT_EQ(c.Status(), 101);
        EXPECT_EQ(read[size_t(n)], committed) << "a list saw the capture's rows, or lost rows of its own";
        c.SetClosable();
        most = std::max(most, handles());
    }
    if (!Server()) EXPECT_LE(most, before + 4) << "connections opened beyond the lists' own";
}

// The log's row, written while the capture's work is open, waits for its
// end and is written then, on its own, whether the capture commits or
// rolls back; with no work open it is written at once.
TEST_P(WindowWorkTest, AWriteApartWaitsForTheOpenWorkToEndWhicheverWayItEnds) {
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
        EXPECT_EQ(Stored("CVE <> 8"), u"0"_s);
        acting = &capture;
        EXPECT_EQ(Seen(true), u"1/VISITA"_s) << "the row joined the capture's work";
        if (commit) {
            ASSERT_EQ(qv::data::CommitAll(), 0);
        } else {
            qv::data::RollbackAll();
        }
        EXPECT_EQ(heldAndWritten, 1);
        EXPECT_FALSE(qv::data::TransactionOpen());
        EXPECT_EQ(Stored("CVE = 5"), u"1"_s);
        EXPECT_EQ(Stored(), commit ? u"3"_s : u"2"_s);
        Exec({u"DELETE FROM ZEP.QVTPADRE WHERE CVE <> 8"_s});
    }
    heldAndWritten = 0;
    EXPECT_EQ(logRow(6), 0);
    EXPECT_EQ(heldAndWritten, 0) << "no work open: written at once";
    EXPECT_EQ(Stored("CVE = 6"), u"1"_s);
}

// The log's row held for the capture's work is not lost when the program
// ends before that work does, in the middle of a press's unit of work: the
// data layer's end rolls the open work back on every connection and writes
// the row, as the frame's close ends it and as a fatal refusal (a right the
// server refuses) ends it inside the unit. A held row the database refuses
// at the end tells so itself, and the end goes on.
TEST_P(WindowWorkTest, AHeldWriteIsMadeWhenTheProgramEndsInTheMiddleOfTheOpenWork) {
    const bool server = Server();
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
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTPADRE WHERE CVE NOT IN (7, 8)"_s), u"0"_s) << "the row was held";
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
        Exec({u"DELETE FROM ZEP.QVTPADRE WHERE CVE <> 8"_s});
        if (e.logCve == 7) Exec({u"INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (7, 'ANTES')"_s});
        const std::unique_ptr<UnitOfWork> unit = openWorkAndHeldRow(e.logCve);
        e.end();
        EXPECT_FALSE(qvcsgral_MOD::LibraryReady) << "the data layer ended";
        EXPECT_EQ(Peek(u"SELECT COALESCE(MIN(CVE), 0) || '/' || COUNT(*) FROM ZEP.QVTPADRE WHERE CVE NOT IN (7, 8)"_s),
                  e.stored.isEmpty() ? u"0/0"_s : e.stored + u"/1"_s)
            << "the held row written, the capture's and the press's work not";
        EXPECT_EQ(told, e.toldAfter);
    }
    if (server)
        Exec({u"DROP TRIGGER QVT_SIN_DERECHO ON ZEP.QVTPADRE"_s, u"DROP FUNCTION ZEP.QVT_SIN_DERECHO()"_s});
    Use({u"Default"_s});
    qvcsgral_MOD::ConnectOnce();
}

// A reading of another window that gets no session of its own beside the
// capture's work (the server lets the clerk's account have one session at a
// time, as a full server refuses the next login) is told as a record held,
// naming the capture, and the program goes on: it never reads where the
// capture's work is open, whose row it would see before it is committed.
// Once the capture has committed, the same reading goes.
TEST_P(ServerWindowWork, AReadingWithoutASessionBesideTheCapturesWorkIsToldHeldAndNeverReadsItsRows) {
    const QString clerk = u"zep_one_%1"_s.arg(getpid());
    Exec({u"DROP ROLE IF EXISTS %1"_s.arg(clerk),
          u"CREATE ROLE %1 LOGIN CONNECTION LIMIT 1"_s.arg(clerk) + AccountPasswordClause(),
          u"GRANT USAGE ON SCHEMA ZEP TO %1"_s.arg(clerk),
          u"GRANT SELECT, INSERT, UPDATE, DELETE ON ZEP.QVTPADRE TO %1"_s.arg(clerk)});
    const qv::data::DataSettings before = settings;
    settings.datastores[u"Default"_s].user = clerk;
    settings.datastores[u"Default"_s].password = QString::fromLatin1(kAccountPassword);
    Use({u"Default"_s});
    // the clerk gives the wait up at once
    int waitsShown = 0;
    qv::data::SetLockWaitHook([&waitsShown](int, const QString&) {
        ++waitsShown;
        return false;
    });
    try {
        qvcsgral_MOD::ConnectOnce();
        OpenTheCapture();
        acting = &other;
        EXPECT_EQ(Seen(), u"?"_s) << "read where the capture's work is open";
        EXPECT_EQ(qvcsgral_MOD::StatusCode, 103);
        EXPECT_EQ(waitsShown, 1) << "not told as a record held, to wait for";
        EXPECT_TRUE(qvcsgral_MOD::StatusText.contains(u"la ventana \"Captura de prueba\""_s))
            << qvcsgral_MOD::StatusText.toStdString();
        acting = &capture;
        ASSERT_EQ(qv::data::CommitAll(), 0);
        acting = &other;
        EXPECT_EQ(Seen(), u"2/OCHO"_s);
    } catch (const qv::QvError& e) {
        ADD_FAILURE() << "the program ended: " << e.text().toStdString();
    }
    qvdatadc_mod::EndDataLayer();
    settings = before;
    Use({u"Default"_s});
    qvcsgral_MOD::ConnectOnce();
    Exec({u"DROP OWNED BY %1"_s.arg(clerk), u"DROP ROLE %1"_s.arg(clerk)});
}

// Every session the program opens on the server sets what the programs'
// sessions set, the ones it opens beside the database's own for its windows
// too: logged in with the same account, the server asked to end it when its
// program or its machine is gone. The capture's work on the database's own
// session, a third window's work on one opened beside it, and another
// window reading on one more.
TEST_P(ServerWindowWork, EverySessionTheProgramOpensIsSetAsTheProgramsSessionsAre) {
    const auto settings = [] {
        Cursor& q = Cursor::Declare(Def(), "QW0030", "QVTEST",
                                    "SELECT pg_backend_pid() || ' ' || session_user || ' ' || "
                                    "current_setting('client_connection_check_interval') || ' ' || "
                                    "current_setting('tcp_keepalives_idle') || ' ' || "
                                    "current_setting('tcp_keepalives_interval') || ' ' || "
                                    "current_setting('tcp_keepalives_count')");
        const QString v = q.FetchFirst() == 0 ? q.GetText(1).trimmed() : u"?"_s;
        q.SetClosable();
        return v;
    };
    acting = &capture;
    const QString own = settings();
    OpenTheCapture();
    EXPECT_EQ(settings(), own) << "the capture's work is not on the database's own session";
    acting = &third;
    ASSERT_EQ(Write(9, "TERCERA"), 0);
    const QString ofTheThird = settings();
    acting = &other;
    const QString beside = settings();
    QSet<QString> pids;
    for (const QString& s : {own, beside, ofTheThird}) {
        SCOPED_TRACE(s.toStdString());
        const QStringList parts = s.split(u' ');
        ASSERT_EQ(parts.size(), 6);
        pids.insert(parts[0]);
        EXPECT_EQ(parts.mid(2).join(u' '), u"1s 30 10 3"_s);
    }
    EXPECT_EQ(pids.size(), 3) << "not three sessions";
    EXPECT_EQ(beside.section(u' ', 1, 1), own.section(u' ', 1, 1)) << "another account";
    EXPECT_EQ(ofTheThird.section(u' ', 1, 1), own.section(u' ', 1, 1)) << "another account";
    acting = &third;
    qv::data::RollbackAll();
}

INSTANTIATE_TEST_SUITE_P(Engines, WindowWorkTest, BothEngines(), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, ServerWindowWork, ServerOnly(), EngineName);

} // namespace

// Every figure the server's triggers keep from other rows (a document's
// receivables total and its stored total, the weeks' sums of the payment
// selection, the suppliers' catalog's gaps) is that of its rows once two
// programs have written them at the same moment: the first holds its write
// (its unit not committed), the second writes another row the same figure is
// kept from, and the first commits once the second waits for it (or once the
// second is done, where it does not wait). Every kind of write of the table
// is paired with every other, at each isolation a session may run at; a
// write the server refuses (a serialization failure at the stricter levels)
// is rolled back, and the figures are then those of the rows as they stand.
// (The embedded engine has one writer at a time: a write holds the whole
// database.)
#include "tests/payables/WeeksSums.h"
#include "tests/support/TestDb.h"

#include "db/Schema.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <atomic>
#include <iterator>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

using namespace zeptest;

namespace {

// One write of a row of the table, as each of the two programs makes it: the
// first program's and the second's touch different rows of what one figure
// is kept from (or, for a header's terms, the header both read).
struct Write {
    const char* name;
    QString first, second;
};

struct Kept {
    const char* name;
    QStringList rows;          // the rows both programs start from
    std::vector<Write> writes;
    QString differing;         // how many figures differ from their rows ("0")
    // The rows as written hold their figures (a stored total set by its
    // writer is right by being set: the check tells only that it is gone).
    bool checkedAtStart = true;
};

const char* const kLevels[] = {"READ COMMITTED", "REPEATABLE READ", "SERIALIZABLE"};

QString Line(const char* folio, int consfac, const char* quantity, const char* price)
{
    return QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, "
                          "descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed) "
                          "VALUES (7, 3, 1, 'FA', '%1', 2, 1, %2, %3, 'SERVICIO', %4, 0.16, 7, 3, 0, 0, 0.08, 1, "
                          "'PIEZA')")
        .arg(QString::fromLatin1(folio))
        .arg(consfac)
        .arg(QString::fromLatin1(quantity), QString::fromLatin1(price));
}

QString Document(const char* folio, int retban)
{
    return QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                          "ncliente2, nomcliente, rfcfact, fecfact, FolioFiscal, DesctoFact, retban, factreten, "
                          "cancelfac, cvemovcan, FactSaldoAct, ultconse, factayo) VALUES (7, 3, 1, 'FA', '%1', 2, 1, "
                          "10, 10, 'ABARROTES DEL NORTE', 'ABC800101XY1', '2026-06-01 00:00:00', 'U-%1', 2.5, %2, 0, "
                          "' ', 0, 0, 1, 2026)")
        .arg(QString::fromLatin1(folio))
        .arg(retban);
}

// Two documents (one with the freight withholding, whose total is not the
// sum of its lines'), three lines each, their stored totals set.
QStringList Documents()
{
    QStringList rows{Document("00000001", 0), Document("00000002", 1)};
    for (const char* folio : {"00000001", "00000002"}) {
        rows << Line(folio, 1, "3", "100.005") << Line(folio, 2, "1.5", "2000") << Line(folio, 3, "2", "12500.333");
    }
    rows << QStringLiteral("UPDATE ZEP.FACT SET TotalDocto = 1 WHERE numser = 'FA'");
    return rows;
}

// The document lines' writes: the first program's on the first line (or a
// new one), the second's on the second; the header's discount.
std::vector<Write> DocumentWrites()
{
    const auto onLine = [](const char* what, int line) {
        return QStringLiteral("%1 WHERE numser = 'FA' AND numfact = '00000001' AND consfac = %2")
            .arg(QString::fromLatin1(what))
            .arg(line);
    };
    return {
        {"a line added", Line("00000001", 10, "1", "100"), Line("00000001", 11, "4", "250.5")},
        {"a price changed", onLine("UPDATE ZEP.FACT1 SET puni = puni + 1000", 1),
         onLine("UPDATE ZEP.FACT1 SET puni = puni + 7", 2)},
        {"a quantity changed", onLine("UPDATE ZEP.FACT1 SET cantidad = 9", 1),
         onLine("UPDATE ZEP.FACT1 SET cantidad = 0.5", 2)},
        {"a line deleted", onLine("DELETE FROM ZEP.FACT1", 1), onLine("DELETE FROM ZEP.FACT1", 2)},
        {"a line moved to the other document",
         onLine("UPDATE ZEP.FACT1 SET numfact = '00000002', consfac = 21", 1),
         onLine("UPDATE ZEP.FACT1 SET numfact = '00000002', consfac = 22", 2)},
        {"the header's discount", QStringLiteral("UPDATE ZEP.FACT SET DesctoFact = 10 WHERE numfact = '00000001'"),
         QStringLiteral("UPDATE ZEP.FACT SET DesctoFact = 12.5 WHERE numfact = '00000001'")},
        {"the header's withholding", QStringLiteral("UPDATE ZEP.FACT SET retban = 1 WHERE numfact = '00000001'"),
         QStringLiteral("UPDATE ZEP.FACT SET factreten = 1 WHERE numfact = '00000001'")},
    };
}

QString ContraRecibo(int number, const char* amount, int week)
{
    return QStringLiteral("INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, "
                          "corestat, coreiden, coreflujo, coreimtot, coreiva, corepaga, coreselec, corepapel) VALUES "
                          "(2026, 1, 1, 1, 100, %1, %2, 'C', 'C', 1, %3, 16, 'N', 0, 'N')")
        .arg(week)
        .arg(number)
        .arg(QString::fromLatin1(amount));
}

QString Supplier(int cls, int number)
{
    return QStringLiteral("INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (%1, %2, 'PROVEEDOR %2')")
        .arg(cls)
        .arg(number);
}

const QString kGapsFromRows = QStringLiteral(
    "SELECT provcls, desde, hasta FROM (SELECT provcls, LAG(provnum, 1, -1000000) OVER (PARTITION BY provcls ORDER BY "
    "provnum) AS desde, provnum AS hasta FROM ZEP.PROV UNION ALL SELECT provcls, MAX(provnum), 1000000 FROM ZEP.PROV "
    "GROUP BY provcls) R WHERE hasta > desde + 1");

// The weeks' sums' own check (how many groups differ from their
// contra-recibos), as a statement.
QString WeeksSumsQuery()
{
    QString sql;
    WeeksSumsDiffering([&](const QString& s) {
        sql = s;
        return QString();
    });
    return sql;
}

std::vector<Kept> KeptFigures()
{
    const auto onCr = [](const char* what, int number) {
        return QStringLiteral("%1 WHERE corenume = %2").arg(QString::fromLatin1(what)).arg(number);
    };
    const auto onSupplier = [](const char* what, int number) {
        return QStringLiteral("%1 WHERE provcls = 5 AND provnum = %2").arg(QString::fromLatin1(what)).arg(number);
    };
    QStringList suppliers;
    for (const int n : {1, 3, 5, 7, 9, 12})
        suppliers << Supplier(5, n);
    suppliers << Supplier(6, 4);
    return {
        {"the receivables total (TotalCxc)", Documents(), DocumentWrites(),
         QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT F WHERE tipdoc IN (1, 3, 4) AND TotalCxc IS DISTINCT FROM "
                        "ZEP.fact_cxc_total(F)")},
        // A stored total whose lines or terms changed is forgotten: every
        // write here changes them.
        {"the stored total (TotalDocto)", Documents(), DocumentWrites(),
         QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT WHERE numfact = '00000001' AND TotalDocto IS NOT NULL"),
         false},
        {"the weeks' sums (CORE1SUMA)",
         {ContraRecibo(1, "1000.10", 30), ContraRecibo(2, "2500.25", 30), ContraRecibo(3, "300", 30),
          ContraRecibo(4, "40", 31)},
         {
             {"a contra-recibo added", ContraRecibo(10, "10.01", 30), ContraRecibo(11, "20.02", 30)},
             {"an amount changed", onCr("UPDATE ZEP.CORE1 SET coreimtot = coreimtot + 1", 1),
              onCr("UPDATE ZEP.CORE1 SET coreimtot = coreimtot + 2", 2)},
             {"a pay mark", onCr("UPDATE ZEP.CORE1 SET corepaga = 'S'", 1),
              onCr("UPDATE ZEP.CORE1 SET corepaga = 'S', coreiva = 0", 2)},
             {"moved to another week", onCr("UPDATE ZEP.CORE1 SET periodo = 31", 1),
              onCr("UPDATE ZEP.CORE1 SET periodo = 32", 2)},
             {"a contra-recibo deleted", onCr("DELETE FROM ZEP.CORE1", 1), onCr("DELETE FROM ZEP.CORE1", 2)},
         },
         WeeksSumsQuery()},
        {"the catalog's gaps (PROVHUECO)", suppliers,
         {
             {"a supplier added", Supplier(5, 20), Supplier(5, 30)},
             {"a supplier deleted", onSupplier("DELETE FROM ZEP.PROV", 3), onSupplier("DELETE FROM ZEP.PROV", 7)},
             {"a number changed", onSupplier("UPDATE ZEP.PROV SET provnum = 4", 3),
              onSupplier("UPDATE ZEP.PROV SET provnum = 8", 7)},
             {"moved to another class", onSupplier("UPDATE ZEP.PROV SET provcls = 6", 5),
              onSupplier("UPDATE ZEP.PROV SET provcls = 6", 9)},
         },
         QStringLiteral("SELECT COUNT(*) FROM ((SELECT provcls, desde, hasta FROM ZEP.PROVHUECO EXCEPT ALL %1) UNION "
                        "ALL (%1 EXCEPT ALL SELECT provcls, desde, hasta FROM ZEP.PROVHUECO)) D")
             .arg(kGapsFromRows)},
    };
}

class KeptTotals : public DbTest {
protected:
    KeptTotals()
        : DbTest({.resetTables = {QStringLiteral("ZEP.FACT1"), QStringLiteral("ZEP.FACT"), QStringLiteral("ZEP.CORE1"),
                                  QStringLiteral("ZEP.CORE1SUMA"), QStringLiteral("ZEP.PROV"),
                                  QStringLiteral("ZEP.PROVHUECO")}})
    {
    }

    static std::int64_t One(qv::data::DriverConnection& c, const QString& sql)
    {
        auto st = c.prepare(sql);
        std::int64_t v = -1;
        if (st && st->execute({}) == 0)
            st->integer(0, &v);
        return v;
    }

    // The rows as both programs find them, the figures kept from them.
    void Start(const Kept& k)
    {
        Exec({QStringLiteral("DELETE FROM ZEP.FACT1"), QStringLiteral("DELETE FROM ZEP.FACT"),
              QStringLiteral("DELETE FROM ZEP.CORE1"), QStringLiteral("DELETE FROM ZEP.CORE1SUMA"),
              QStringLiteral("DELETE FROM ZEP.PROV"), QStringLiteral("DELETE FROM ZEP.PROVHUECO")});
        Exec(k.rows);
        if (k.checkedAtStart)
            ASSERT_EQ(Peek(k.differing), QStringLiteral("0")) << "the rows as written";
    }

    // The first program holds `first`; the second writes `second` and
    // commits; the first commits once the second waits for it, or once it
    // is done. What each one's write and commit came to, for the message.
    QString Meet(const char* level, const QString& first, const QString& second)
    {
        auto a = OtherProgram();
        auto b = OtherProgram();
        auto watch = OtherProgram();
        if (!a || !b || !watch)
            return QStringLiteral("no connection");
        const QString isolation = QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL %1")
                                      .arg(QString::fromLatin1(level));
        EXPECT_EQ(a->exec(isolation), 0) << a->error().message.toStdString();
        EXPECT_EQ(b->exec(isolation), 0) << b->error().message.toStdString();
        const std::int64_t holder = One(*a, QStringLiteral("SELECT pg_backend_pid()"));
        QString told;
        if (a->exec(first) != 0) {
            told += QStringLiteral("first refused (%1); ").arg(a->error().message);
            a->rollback();
            return told;
        }
        std::atomic<bool> done = false;
        QString second_;
        std::thread writer([&] {
            if (b->exec(second) != 0) {
                second_ = QStringLiteral("second refused (%1)").arg(b->error().message);
                b->rollback();
            } else if (b->commit() != 0) {
                second_ = QStringLiteral("second's commit refused (%1)").arg(b->error().message);
                b->rollback();
            }
            done = true;
        });
        const QString blocked =
            QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE %1 = ANY(pg_blocking_pids(pid))").arg(holder);
        bool waited = false;
        for (const QDeadlineTimer deadline(3000); !done && !waited && !deadline.hasExpired();) {
            waited = One(*watch, blocked) > 0;
            watch->rollback();
            if (!waited)
                QThread::msleep(5);
        }
        // the second is waiting for the first inside the server (its reading
        // of the rows is behind it): a moment more of holding, as a clerk's
        // unit would
        if (waited)
            QThread::msleep(10);
        if (a->commit() != 0) {
            told += QStringLiteral("first's commit refused (%1); ").arg(a->error().message);
            a->rollback();
        }
        writer.join();
        return told + (waited ? QStringLiteral("the second waited") : QStringLiteral("the second did not wait")) +
               (second_.isEmpty() ? QString() : QStringLiteral("; ") + second_);
    }

    void EveryPair(const Kept& k)
    {
        for (const char* level : kLevels)
            for (const Write& w1 : k.writes)
                for (const Write& w2 : k.writes) {
                    SCOPED_TRACE(QStringLiteral("%1 at %2: the first program's %3, the second's %4")
                                     .arg(QString::fromLatin1(k.name), QString::fromLatin1(level),
                                          QString::fromLatin1(w1.name), QString::fromLatin1(w2.name))
                                     .toStdString());
                    Start(k);
                    if (HasFatalFailure())
                        return;
                    const QString met = Meet(level, w1.first, w2.second);
                    EXPECT_EQ(Peek(k.differing), QStringLiteral("0")) << met.toStdString();
                }
    }
};

TEST_P(KeptTotals, TheReceivablesTotalIsThatOfTheLinesWhateverTwoProgramsWrite) { EveryPair(KeptFigures()[0]); }

TEST_P(KeptTotals, AStoredTotalIsForgottenWhateverTwoProgramsWrite) { EveryPair(KeptFigures()[1]); }

TEST_P(KeptTotals, TheWeeksSumsAreThoseOfTheContraRecibosWhateverTwoProgramsWrite) { EveryPair(KeptFigures()[2]); }

TEST_P(KeptTotals, TheCatalogsGapsAreThoseOfItsSuppliersWhateverTwoProgramsWrite) { EveryPair(KeptFigures()[3]); }

// A session of its own on the test's server, outside the data layer, for a
// statement left to wait on a thread of the test.
class Session {
public:
    explicit Session(const QString& conninfo) : c_(PQconnectdb(conninfo.toUtf8().constData())) {}
    ~Session() { PQfinish(c_); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    bool ok() const { return PQstatus(c_) == CONNECTION_OK; }
    // "" when done, else the server's words
    QString run(const QString& sql)
    {
        PGresult* r = PQexec(c_, sql.toUtf8().constData());
        const ExecStatusType st = PQresultStatus(r);
        const QString error = st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK
                                  ? QString()
                                  : QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        return error;
    }
    QString one(const QString& sql)
    {
        PGresult* r = PQexec(c_, sql.toUtf8().constData());
        const QString v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                                                                                     : QStringLiteral("?");
        PQclear(r);
        return v;
    }
    int pid() const { return PQbackendPID(c_); }

private:
    PGconn* c_;
};

// Document FB-<folio> with one line of 10 x 100.
QStringList HeldDocument(const char* folio)
{
    const QString f = QString::fromLatin1(folio);
    return {QString(Document(folio, 0)).replace(QStringLiteral("'FA'"), QStringLiteral("'FB'")),
            QString(Line(folio, 1, "10", "100")).replace(QStringLiteral("'FA'"), QStringLiteral("'FB'")),
            QStringLiteral("UPDATE ZEP.FACT SET TotalDocto = 1 WHERE numser = 'FB' AND numfact = '%1'").arg(f)};
}

QString OfDocument(const char* what, const char* folio)
{
    return QStringLiteral("%1 numser = 'FB' AND numfact = '%2'").arg(QString::fromLatin1(what), QString::fromLatin1(folio));
}

// Each trigger function that keeps a document's receivables total, its
// statement meeting a header another program holds for longer than a
// second: the statement waits for it as long as the session lets it (its
// own wait in the server's queue, never a time-out of the trigger's), then
// goes through with the total right, and leaves the session's lock_timeout
// as it was.
TEST_P(KeptTotals, TheReceivablesTotalsTriggersWaitForAHeldHeaderAsTheirStatementWaits)
{
    const struct {
        const char* function;
        const char* folio;
        QString statement;
    } cases[] = {
        {"fact_cxc_new (lines inserted)", "00000021",
         QString(Line("00000021", 2, "1", "50")).replace(QStringLiteral("'FA'"), QStringLiteral("'FB'"))},
        {"fact_cxc_old (lines deleted)", "00000022", OfDocument("DELETE FROM ZEP.FACT1 WHERE consfac = 1 AND", "00000022")},
        {"fact_cxc_line (a line changed)", "00000023",
         OfDocument("UPDATE ZEP.FACT1 SET cantidad = 3 WHERE consfac = 1 AND", "00000023")},
        {"fact_cxc_head (the header's terms)", "00000024",
         OfDocument("UPDATE ZEP.FACT SET DesctoFact = 10 WHERE", "00000024")},
    };
    Exec({QStringLiteral("DELETE FROM ZEP.FACT1"), QStringLiteral("DELETE FROM ZEP.FACT")});
    QStringList totals;
    for (const auto& c : cases) {
        Exec(HeldDocument(c.folio));
        totals << Peek(QStringLiteral("SELECT TotalCxc FROM ZEP.FACT WHERE ") + OfDocument("", c.folio));
    }
    Session holder(settings.connInfo), watch(settings.connInfo);
    ASSERT_TRUE(holder.ok() && watch.ok());
    ASSERT_EQ(holder.run(QStringLiteral("BEGIN")), QString());
    ASSERT_EQ(holder.run(QStringLiteral("SELECT 1 FROM ZEP.FACT WHERE numser = 'FB' FOR UPDATE")), QString());
    struct Run {
        std::unique_ptr<Session> session;
        QString before, after, told;
    };
    std::vector<Run> runs(std::size(cases));
    std::vector<std::thread> threads;
    for (size_t k = 0; k < runs.size(); ++k) {
        runs[k].session = std::make_unique<Session>(settings.connInfo);
        ASSERT_TRUE(runs[k].session->ok());
        threads.emplace_back([&, k] {
            Session& s = *runs[k].session;
            s.run(QStringLiteral("BEGIN"));
            runs[k].before = s.one(QStringLiteral("SELECT current_setting('lock_timeout')"));
            runs[k].told = s.run(cases[k].statement);
            runs[k].after = s.one(QStringLiteral("SELECT current_setting('lock_timeout')"));
            if (runs[k].told.isEmpty())
                runs[k].told = s.run(QStringLiteral("COMMIT"));
            else
                s.run(QStringLiteral("ROLLBACK"));
        });
    }
    // every statement waits for the holder; then a second and a half more
    const QString waiting = QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE %1 = ANY(pg_blocking_pids(pid))")
                                .arg(holder.pid());
    bool allWait = false;
    for (const QDeadlineTimer deadline(10000); !allWait && !deadline.hasExpired(); QThread::msleep(10))
        allWait = watch.one(waiting) == QString::number(runs.size());
    QThread::msleep(1500);
    EXPECT_EQ(holder.run(QStringLiteral("ROLLBACK")), QString());
    for (std::thread& t : threads)
        t.join();
    ASSERT_TRUE(allWait) << "not every statement waited for the held headers";
    for (size_t k = 0; k < runs.size(); ++k) {
        SCOPED_TRACE(cases[k].function);
        EXPECT_EQ(runs[k].told, QString()) << "the statement was refused";
        EXPECT_EQ(runs[k].after, runs[k].before) << "the trigger changed the session's lock_timeout";
        EXPECT_NE(Peek(QStringLiteral("SELECT TotalCxc FROM ZEP.FACT WHERE ") + OfDocument("", cases[k].folio)),
                  totals[int(k)])
            << "the statement did not change the document's total";
    }
    EXPECT_EQ(Peek(KeptFigures()[0].differing), QStringLiteral("0"));
}

// A statement that inserts or deletes lines of several documents takes their
// headers in key order, whatever order it writes the lines in: with another
// program holding one header, the statement waits for it holding the headers
// before it in key order and none after it, so that two such statements over
// the same documents never hold what the other waits for.
TEST_P(KeptTotals, TheLinesTriggersTakeTheirDocumentsHeadersInKeyOrder)
{
    const char* const folios[] = {"00000031", "00000032", "00000033", "00000034"};
    const struct {
        const char* function;
        QString statement;
    } cases[] = {
        {"fact_cxc_new (lines inserted)",
         QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, "
                        "descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed) "
                        "SELECT 7, 3, 1, 'FB', f, 2, 1, 2, 1, 'SERVICIO', 50, 0.16, 7, 3, 0, 0, 0.08, 1, 'PIEZA' FROM "
                        "(VALUES ('00000034'), ('00000032'), ('00000031'), ('00000033')) AS d(f)")},
        {"fact_cxc_old (lines deleted)", QStringLiteral("DELETE FROM ZEP.FACT1 WHERE numser = 'FB' AND consfac = 1")},
    };
    for (const auto& c : cases) {
        for (int held = 0; held < int(std::size(folios)); ++held) {
            SCOPED_TRACE(QStringLiteral("%1, header %2 held").arg(QString::fromLatin1(c.function)).arg(folios[held])
                             .toStdString());
            Exec({QStringLiteral("DELETE FROM ZEP.FACT1"), QStringLiteral("DELETE FROM ZEP.FACT")});
            for (int k = int(std::size(folios)) - 1; k >= 0; --k)   // written against their key order
                Exec(HeldDocument(folios[k]));
            Session holder(settings.connInfo), writer(settings.connInfo), watch(settings.connInfo);
            ASSERT_TRUE(holder.ok() && writer.ok() && watch.ok());
            ASSERT_EQ(holder.run(QStringLiteral("BEGIN")), QString());
            ASSERT_EQ(holder.run(QStringLiteral("SELECT 1 FROM ZEP.FACT WHERE ") + OfDocument("", folios[held]) +
                                 QStringLiteral(" FOR UPDATE")),
                      QString());
            QString told = QStringLiteral("?");
            std::thread writing([&] {
                writer.run(QStringLiteral("BEGIN"));
                told = writer.run(c.statement);
                writer.run(QStringLiteral("ROLLBACK"));
            });
            bool waits = false;
            for (const QDeadlineTimer deadline(10000); !waits && !deadline.hasExpired(); QThread::msleep(10))
                waits = watch.one(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE %1 = "
                                                 "ANY(pg_blocking_pids(pid))")
                                      .arg(holder.pid())) == QStringLiteral("1");
            QStringList takenByTheWriter;
            for (int k = 0; k < int(std::size(folios)); ++k) {
                if (k == held)
                    continue;
                watch.run(QStringLiteral("BEGIN"));
                if (!watch.run(QStringLiteral("SELECT 1 FROM ZEP.FACT WHERE ") + OfDocument("", folios[k]) +
                               QStringLiteral(" FOR UPDATE NOWAIT"))
                         .isEmpty())
                    takenByTheWriter << QString::fromLatin1(folios[k]);
                watch.run(QStringLiteral("ROLLBACK"));
            }
            EXPECT_EQ(holder.run(QStringLiteral("ROLLBACK")), QString());
            writing.join();
            ASSERT_TRUE(waits) << "the statement did not wait for the held header";
            EXPECT_EQ(told, QString());
            QStringList before;
            for (int k = 0; k < held; ++k)
                before << QString::fromLatin1(folios[k]);
            EXPECT_EQ(takenByTheWriter, before);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, KeptTotals, ServerOnly(), EngineName);

// Totals an earlier version's triggers left off their lines are worked out
// again by what `zepdb upgrade` runs when it makes the triggers anew, on
// either engine: each then the triggers' own, a document of a type the panels
// do not total without one, one without lines at zero.
class KeptTotalsWorkedOutAgain : public KeptTotals {};

TEST_P(KeptTotalsWorkedOutAgain, TheReceivablesTotalsOffTheirLinesAreWorkedOutAgain)
{
    QStringList rows = Documents();
    rows << Document("00000003", 0)
         << QStringLiteral("UPDATE ZEP.FACT SET DesctoFact = 12.5, factreten = 1 WHERE numfact = '00000003'")
         << Line("00000003", 1, "0.125", "-0.5") << Line("00000003", 2, "7", "1.111")
         << Document("00000004", 1)
         << QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                           "nomcliente, fecfact, cancelfac) VALUES (7, 3, 1, 'RC', '00000005', 2, 2, 10, 'RECIBO', "
                           "'2026-06-01 00:00:00', ' ')");
    Exec(rows);
    const QString totals = QStringLiteral("SELECT numfact, TotalCxc FROM ZEP.FACT ORDER BY numfact");
    const auto all = [&] {
        QStringList out;
        for (const char* folio : {"00000001", "00000002", "00000003", "00000004", "00000005"})
            out << Peek(QStringLiteral("SELECT COALESCE(CAST(TotalCxc AS VARCHAR(30)), 'NULL') FROM ZEP.FACT WHERE "
                                       "numfact = '%1'")
                            .arg(QString::fromLatin1(folio)));
        return out;
    };
    const QStringList kept = all();
    ASSERT_EQ(kept.value(3).toDouble(), 0.0);
    ASSERT_EQ(kept.value(4), QStringLiteral("NULL"));
    Exec({QStringLiteral("UPDATE ZEP.FACT SET TotalCxc = TotalCxc + 100 WHERE numfact IN ('00000001', '00000003')"),
          QStringLiteral("UPDATE ZEP.FACT SET TotalCxc = NULL WHERE numfact = '00000002'"),
          QStringLiteral("UPDATE ZEP.FACT SET TotalCxc = 5 WHERE numfact IN ('00000004', '00000005')")});
    ASSERT_NE(all(), kept);
    QString rebuild;
    for (const qv::db::View& v : qv::db::Catalog::Builtin().views)
        if (v.name == u"FACT_CXC")
            rebuild = v.rebuildSql;
    ASSERT_FALSE(rebuild.trimmed().isEmpty()) << "FACT_CXC.rebuild.sql";
    // its statements one by one, as the tool runs them
    QStringList statements;
    for (const QString& part : rebuild.split(u';'))
        if (!part.trimmed().isEmpty())
            statements << part;
    Exec(statements);
    const QStringList again = all();
    ASSERT_EQ(again.size(), kept.size());
    for (int i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(i + 1);
        if (kept[i] == u"NULL")
            EXPECT_EQ(again[i], kept[i]);
        else
            EXPECT_EQ(again[i].toDouble(), kept[i].toDouble()) << again[i].toStdString() << " " << kept[i].toStdString();
    }
    if (GetParam() == Engine::Postgres)
        EXPECT_EQ(Peek(KeptFigures()[0].differing), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, KeptTotalsWorkedOutAgain, BothEngines(), EngineName);

} // namespace

// Cursors on both engines: statuses, binding rules, dates, money, locks.
#include "DbFixture.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/data/NumberAllocator.h"
#include "runtime/data/Status.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QtGlobal>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

using namespace zeptest;
using qv::data::Cursor;

namespace {

short Def() { return qvmdlcon_MOD::ConnDefault; }

int InsertPadre(int cve, const QString& nombre, const QString& clave = {}) {
    Cursor& c = Cursor::Declare(Def(), "QT0001", "QVTEST", "INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE, CLAVE) VALUES (?, ?, ?)");
    c.SetShort(1, short(cve)).SetText(2, nombre).SetText(3, clave);
    return c.Execute();
}

int CountPadres() {
    Cursor& c = Cursor::Declare(Def(), "QT0002", "QVTEST", "SELECT COUNT(*) FROM ZEP.QVTPADRE");
    EXPECT_EQ(c.FetchFirst(), 0);
    return c.GetLong(1);
}

class CursorTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Use({"Default"});
    }
};

TEST_P(CursorTest, DuplicateInsertGives1AndTheTransactionGoesOn) {
    ASSERT_EQ(InsertPadre(1, "UNO"), 0);
    EXPECT_EQ(InsertPadre(1, "OTRO"), 1);   // no message, no fatal error
    EXPECT_EQ(qvcsgral_MOD::StatusCode, 1);
    // insert, and update on duplicate, in the same transaction
    Cursor& upd = Cursor::Declare(Def(), "QT0003", "QVTEST", "UPDATE ZEP.QVTPADRE SET NOMBRE = ? WHERE CVE = ?");
    EXPECT_EQ(upd.SetText(1, "OTRO").SetShort(2, 1).Execute(), 0);
    EXPECT_EQ(InsertPadre(2, "DOS"), 0);
    EXPECT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.QVTPADRE"), "2");
    EXPECT_EQ(Peek("SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 1"), "OTRO");
}

// A duplicate the cursor does not handle is the database refusing the work:
// status 2 comes back, the work is given up (the earlier insert too), and
// the program goes on.
TEST_P(CursorTest, DuplicateWithUdkGivesTheWorkUp) {
    ASSERT_EQ(InsertPadre(1, "UNO"), 0);
    Cursor& c = Cursor::Declare(Def(), "QT0001", "QVTEST", "");
    c.SetFlags("UDK");
    int st = 0;
    EXPECT_NO_THROW(st = InsertPadre(1, "UNO"));
    EXPECT_EQ(st, 2);
    EXPECT_TRUE(qvcsgral_MOD::LibraryReady);
    EXPECT_EQ(qv::data::CommitAll(), 0);   // nothing is left of the work to commit
    EXPECT_EQ(CountPadres(), 0);
    c.SetFlags({});
}

TEST_P(CursorTest, AnIndexHintTheDatabaseCannotFollowReadsAsWithoutIt) {
    for (int cve : {3, 1, 2})
        ASSERT_EQ(InsertPadre(cve, QStringLiteral("P%1").arg(cve)), 0);
    Cursor& c = Cursor::Declare(Def(), "QT0090", "QVTEST",
                                "SELECT /*+ INDEX(P QVTPADRE_SIN_INDICE) */ P.CVE FROM ZEP.QVTPADRE P "
                                "WHERE P.CVE >= ? ORDER BY P.CVE");
    c.SetShort(1, 2);
    std::vector<int> read;
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext())
        read.push_back(c.GetShort(1));
    EXPECT_EQ(read, (std::vector<int>{2, 3}));
}

TEST_P(CursorTest, FetchPastTheEndGives101WithoutMessage) {
    int messages = 0;
    qv::ScopedMessageHandler h([&](const qv::MessageRequest&) { ++messages; return qv::MsgAnswer::Ok; });
    ASSERT_EQ(InsertPadre(1, "UNO"), 0);
    ASSERT_EQ(InsertPadre(2, "DOS"), 0);
    Cursor& c = Cursor::Declare(Def(), "QT0004", "QVTEST", "SELECT CVE FROM ZEP.QVTPADRE WHERE CVE >= ? ORDER BY CVE");
    c.SetShort(1, 1);
    QList<int> seen;
    int st = c.FetchFirst();
    for (; st == 0; st = c.FetchNext()) seen << c.GetShort(1);
    EXPECT_EQ(st, 101);
    EXPECT_EQ(c.FetchNext(), 101);   // and stays there
    EXPECT_EQ(seen, QList<int>({1, 2}));
    c.SetShort(1, 3);
    EXPECT_EQ(c.FetchFirst(), 101);
    EXPECT_EQ(messages, 0);
    EXPECT_TRUE(qvcsgral_MOD::LibraryReady);
}

TEST_P(CursorTest, ParentMissingGives500AndWithFknfGivesTheWorkUp) {
    Cursor& ins = Cursor::Declare(Def(), "QT0005", "QVTEST",
                                  "INSERT INTO ZEP.QVTHIJO (CVE, LINEA, IMPORTE) VALUES (?, ?, ?)");
    ins.SetShort(1, 9).SetShort(2, 1).SetDecimal(3, "1.5");
    EXPECT_EQ(ins.Execute(), 500);
    // the transaction is still usable
    EXPECT_EQ(InsertPadre(9, "NUEVE"), 0);
    EXPECT_EQ(ins.Execute(), 0);
    EXPECT_EQ(qv::data::CommitAll(), 0);

    // asked to take a missing parent as no status to handle, the work is given up
    Cursor& upd = Cursor::Declare(Def(), "QT0006", "QVTEST", "UPDATE ZEP.QVTHIJO SET CVE = ? WHERE CVE = ?");
    upd.SetFlags("FKNF").SetShort(1, 77).SetShort(2, 9);
    ASSERT_EQ(InsertPadre(10, "DIEZ"), 0);
    int st = 0;
    EXPECT_NO_THROW(st = upd.Execute());
    EXPECT_EQ(st, 500);
    EXPECT_EQ(qvcsgral_MOD::NativeCode, 2291);
    EXPECT_TRUE(qvcsgral_MOD::LibraryReady);
    EXPECT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.QVTPADRE WHERE CVE = 10"), "0");
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.QVTHIJO WHERE CVE = 9"), "1");
}

TEST_P(CursorTest, OtherErrorsAreFatalAndTheLayerStartsAgainAfterwards) {
    Cursor& bad = Cursor::Declare(Def(), "QT0007", "QVTEST", "SELECT X FROM ZEP.NO_SUCH_TABLE");
    try {
        qv::data::IgnoreStatus(bad.FetchFirst(), "raises: no status comes back");
        FAIL() << "no fatal error";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 1060);
        EXPECT_TRUE(e.text().startsWith("Error code:  942 in QVTEST.QT0007 Text is: '")) << e.text().toStdString();
    }
    EXPECT_FALSE(qvcsgral_MOD::LibraryReady);
    // "FNF" ignores a missing table
    bad.SetFlags("FNF");
    EXPECT_EQ(bad.FetchFirst(), 0);
    EXPECT_TRUE(qvcsgral_MOD::Connected);
    EXPECT_EQ(InsertPadre(1, "UNO"), 0);   // a new statement connects again
}

TEST_P(CursorTest, LockedRowGives103AtOnce) {
    ASSERT_EQ(InsertPadre(1, "UNO"), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    auto other = OtherProgram();
    ASSERT_EQ(other->exec("UPDATE ZEP.QVTPADRE SET NOMBRE = 'X' WHERE CVE = 1"), 0);   // holds the row

    Cursor& lock = Cursor::Declare(Def(), "QT0008", "QVTEST",
                                   "SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = ? FOR UPDATE OF NOMBRE NOWAIT");
    lock.SetShort(1, 1);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(lock.FetchFirst(), 103);
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_EQ(qvcsgral_MOD::NativeCode, 1);
    EXPECT_EQ(CountPadres(), 1);   // plain reads are not blocked by the other program's lock

    // with lock retry, the hook is asked between tries and can give up
    QList<int> attempts;
    qv::data::SetLockWaitHook([&](int attempt, const QString& object) {
        attempts << attempt;
        EXPECT_EQ(object, "QVTEST");
        return attempt < 3;
    });
    lock.SetLockRetry(true);
    EXPECT_EQ(lock.FetchFirst(), 103);
    EXPECT_EQ(attempts, QList<int>({1, 2, 3}));

    // released: the fetch locks and reads the row; our session goes on
    other->rollback();
    EXPECT_EQ(lock.FetchFirst(), 0);
    EXPECT_EQ(lock.GetText(1), "UNO");
    EXPECT_EQ(qv::data::CommitAll(), 0);
}

TEST_P(CursorTest, EmptyTextIsNullAndTrailingBlanksDoNotCount) {
    Cursor& ins = Cursor::Declare(Def(), "QT0010", "QVTEST", "INSERT INTO ZEP.QVTVALORES (ID, TEXTO, FIJO) VALUES (?, ?, ?)");
    ASSERT_EQ(ins.SetLong(1, 1).SetText(2, "").SetText(3, "AB").Execute(), 0);
    ASSERT_EQ(ins.SetLong(1, 2).SetText(2, "hola  ").SetText(3, "", true).Execute(), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.QVTVALORES WHERE TEXTO IS NULL"), "1");
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.QVTVALORES WHERE FIJO IS NULL"), "1");

    Cursor& sel = Cursor::Declare(Def(), "QT0011", "QVTEST", "SELECT ID, FIJO, TEXTO FROM ZEP.QVTVALORES WHERE FIJO = ?");
    for (const char* key : {"AB", "AB   ", "AB        "}) {
        sel.SetText(1, key);
        ASSERT_EQ(sel.FetchFirst(), 0) << key;
        EXPECT_EQ(sel.GetLong(1), 1);
        EXPECT_EQ(sel.GetText(2), "AB");   // right-trimmed
        bool isNull = false;
        EXPECT_EQ(sel.GetText(3, &isNull), "");
        EXPECT_TRUE(isNull);
    }
}

TEST_P(CursorTest, DatesTravelAsTextAndComeBackIn19Characters) {
    struct Case {
        bool dateOnly;
        QString in;
        QString stored;
    } cases[] = {
        {true, "2024-02-29", "2024-02-29 00:00:00"},
        {true, "", "0001-01-01 00:00:00"},
        {false, "2024-02-29 13:45:10", "2024-02-29 13:45:10"},
        {false, "", "0001-01-01 00:00:00"},
        {false, "1999-12-31", "1999-12-31 00:00:00"},
    };
    Cursor& ins = Cursor::Declare(Def(), "QT0020", "QVTEST", "INSERT INTO ZEP.QVTVALORES (ID, FECHA) VALUES (?, ?)");
    Cursor& sel = Cursor::Declare(Def(), "QT0021", "QVTEST", "SELECT ID, FECHA FROM ZEP.QVTVALORES WHERE FECHA = ?");
    int id = 0;
    for (const Case& c : cases) {
        ++id;
        ins.SetLong(1, id);
        if (c.dateOnly) ins.SetDate(2, c.in); else ins.SetDateTime(2, c.in);
        ASSERT_EQ(ins.Execute(), 0);
        if (c.dateOnly) sel.SetDate(1, c.in); else sel.SetDateTime(1, c.in);
        ASSERT_EQ(sel.FetchFirst(), 0) << c.in.toStdString();   // a date parameter equals the stored date
        EXPECT_EQ(sel.GetDate(2), c.stored);
        sel.SetClosable();
        ins.SetLong(1, 100 + id).SetNull(2);
        ASSERT_EQ(ins.Execute(), 0);
    }
    // qv::Date values: the empty date and a date-time, both ways
    ins.SetLong(1, 50).SetDateTime(2, qv::Date::fromYmd(2023, 7, 4, 8, 9, 10));
    ASSERT_EQ(ins.Execute(), 0);
    sel.SetDateTime(1, qv::Date::fromYmd(2023, 7, 4, 8, 9, 10));
    ASSERT_EQ(sel.FetchFirst(), 0);
    EXPECT_EQ(sel.GetDateValue(2), qv::Date::fromYmd(2023, 7, 4, 8, 9, 10));
    sel.SetDate(1, qv::Date());
    ASSERT_EQ(sel.FetchFirst(), 0);
    EXPECT_TRUE(sel.GetDateValue(2).isEmpty());
    EXPECT_EQ(qvdatadc_mod::DateTimeParmText(qv::Date().withTime(3600 + 120 + 3)), "0001-01-01 01:02:03");
    EXPECT_EQ(qvdatadc_mod::DateParmText(qv::Date()), "0001-01-01");
}

// A date-time parameter goes out as its own date and time, on either side of
// 1899-12-30 (where the day count turns negative); only the empty date, with
// or without a time, goes out on 0001-01-01. What is stored comes back as
// the same value.
TEST_P(CursorTest, ADateTimeTravelsAsItsOwnDateAndTime) {
    const struct {
        const char* what;
        qv::Date value;
        const char* text;
    } cases[] = {
        {"empty date", qv::Date(), "0001-01-01 00:00:00"},
        {"a time on the empty date", qv::Date().withTime(13 * 3600 + 5 * 60 + 7), "0001-01-01 13:05:07"},
        {"the day before 1899-12-30, late", qv::Date::fromYmd(1899, 12, 29, 23, 59, 59), "1899-12-29 23:59:59"},
        {"the day before 1899-12-30, no time", qv::Date::fromYmd(1899, 12, 29), "1899-12-29 00:00:00"},
        {"1899-12-30, no time", qv::Date::fromYmd(1899, 12, 30), "1899-12-30 00:00:00"},
        {"1899-12-30 with a time", qv::Date::fromYmd(1899, 12, 30, 0, 0, 1), "1899-12-30 00:00:01"},
        {"1899-12-31 with a time", qv::Date::fromYmd(1899, 12, 31, 6, 0, 0), "1899-12-31 06:00:00"},
        {"the day after the empty date", qv::Date::fromYmd(100, 1, 2, 8, 30, 0), "0100-01-02 08:30:00"},
        {"a leap day long ago", qv::Date::fromYmd(1600, 2, 29, 12, 0, 0), "1600-02-29 12:00:00"},
        {"a leap day", qv::Date::fromYmd(2024, 2, 29, 23, 59, 59), "2024-02-29 23:59:59"},
        {"a date with no time", qv::Date::fromYmd(2026, 12, 29), "2026-12-29 00:00:00"},
    };
    Cursor& ins = Cursor::Declare(Def(), "QT0022", "QVTEST", "INSERT INTO ZEP.QVTVALORES (ID, FECHA) VALUES (?, ?)");
    Cursor& sel = Cursor::Declare(Def(), "QT0023", "QVTEST", "SELECT FECHA FROM ZEP.QVTVALORES WHERE ID = ?");
    int id = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qvdatadc_mod::DateTimeParmText(c.value), QString::fromLatin1(c.text));
        ins.SetLong(1, ++id).SetDateTime(2, c.value);
        ASSERT_EQ(ins.Execute(), 0);
        sel.SetLong(1, id);
        ASSERT_EQ(sel.FetchFirst(), 0);
        EXPECT_EQ(sel.GetDate(1), QString::fromLatin1(c.text));
        EXPECT_EQ(sel.GetDateValue(1), c.value);
        sel.SetClosable();
    }
    // 0001-01-01 itself is a date the calendar holds; it is read back as the
    // empty date's day.
    EXPECT_EQ(qvdatadc_mod::DateTimeParmText(qv::Date::fromYmd(1, 1, 1, 10, 0, 0)), "0001-01-01 10:00:00");
}

// A typed year as the bounds of a statement lists that year's dates on both
// engines, through < and through <=, 9999 included; a year the calendar does
// not hold has no bounds, so nothing the server refuses is sent.
TEST_P(CursorTest, AYearBecomesTheBoundsOfItsDates) {
    const char* stored[] = {"0001-01-01 00:00:00", "0001-06-30 12:00:00", "2025-12-31 23:59:59",
                            "2026-01-01 00:00:00", "2026-12-31 23:59:59", "2027-01-01 00:00:00",
                            "9998-12-31 23:59:59", "9999-01-01 00:00:00", "9999-12-31 23:59:59"};
    Cursor& ins = Cursor::Declare(Def(), "QT0025", "QVTEST", "INSERT INTO ZEP.QVTVALORES (ID, FECHA) VALUES (?, ?)");
    int id = 200;
    for (const char* d : stored) {
        ins.SetLong(1, ++id).SetDateTime(2, QString::fromLatin1(d));
        ASSERT_EQ(ins.Execute(), 0);
    }
    Cursor& before = Cursor::Declare(Def(), "QT0026", "QVTEST",
                                     "SELECT COUNT(*) FROM ZEP.QVTVALORES WHERE ID > 200 AND FECHA >= ? AND FECHA < ?");
    Cursor& upTo = Cursor::Declare(Def(), "QT0027", "QVTEST",
                                   "SELECT COUNT(*) FROM ZEP.QVTVALORES WHERE ID > 200 AND FECHA >= ? AND FECHA <= ?");
    const struct {
        int year;
        int dates;   // -1: no bounds
    } cases[] = {{2026, 2}, {1, 2}, {9998, 1}, {9999, 2}, {0, -1}, {-5, -1}, {10000, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const std::optional<qv::YearBounds> b = qv::BoundsOfYear(c.year);
        ASSERT_EQ(b.has_value(), c.dates >= 0);
        if (!b) continue;
        before.SetDateTime(1, b->first).SetDateTime(2, b->end);
        ASSERT_EQ(before.FetchFirst(), 0);
        EXPECT_EQ(before.GetLong(1), c.dates);
        before.SetClosable();
        upTo.SetDateTime(1, b->first).SetDateTime(2, b->last);
        ASSERT_EQ(upTo.FetchFirst(), 0);
        EXPECT_EQ(upTo.GetLong(1), c.dates);
        upTo.SetClosable();
    }
    EXPECT_EQ(qv::BoundsOfYear(26)->first, "0026-01-01 00:00:00");
}

// Rows read in turn through one cursor: each cell gives its own text, date
// and number, whatever the row before held in that column (the same
// characters, as many bytes in other characters, a null, a blank; a zero
// and a null told apart), and a text the reader changes leaves the next
// rows alone.
TEST_P(CursorTest, EachRowGivesItsOwnTextWhateverTheRowBefore) {
    struct Case {
        QString text;     // null: NULL
        QString date;     // "": NULL
        QByteArray amount;   // "": NULL
    } cases[] = {
        {"ABC", "2024-01-01", "0"},
        {"ABC", "2024-01-01", ""},
        {"ABD", "2024-01-02", "12.25"},
        {QString::fromUtf8("\xC3\xB1u"), "2024-01-02", "0"},   // three bytes as "ABD", other characters
        {QString::fromUtf8("\xC3\xB1u"), "", "-3"},
        {QString(), "", ""},
        {"ABD", "2024-01-02", "0"},
        {"   ", "2024-01-02", "7"},
        {QString::fromLatin1("A\xE9"), "2024-01-02", ""},   // e acute: two bytes in UTF-8
        {"AB", "2024-12-31", "0"},
    };
    Cursor& ins = Cursor::Declare(Def(), "QT0025", "QVTEST",
                                  "INSERT INTO ZEP.QVTVALORES (ID, TEXTO, FECHA, MONTO, DOBLE) VALUES (?, ?, ?, ?, ?)");
    int id = 0;
    for (const Case& c : cases) {
        ins.SetLong(1, ++id).SetText(2, c.text, c.text.isNull());
        if (c.date.isEmpty()) ins.SetNull(3); else ins.SetDate(3, c.date);
        ins.SetDecimal(4, c.amount, c.amount.isEmpty()).SetDecimal(5, c.amount, c.amount.isEmpty());
        ASSERT_EQ(ins.Execute(), 0);
    }
    ASSERT_EQ(qv::data::CommitAll(), 0);
    Cursor& sel = Cursor::Declare(Def(), "QT0026", "QVTEST",
                                  "SELECT TEXTO, FECHA, MONTO, DOBLE, DOBLE FROM ZEP.QVTVALORES ORDER BY ID");
    for (int round = 0; round < 2; ++round) {   // the second run of the cursor starts from what the first left
        int row = 0;
        for (int st = sel.FetchFirst(); st == 0; st = sel.FetchNext(), ++row) {
            ASSERT_LT(row, int(std::size(cases)));
            const Case& c = cases[row];
            bool textNull = false, dateNull = false;
            QString text = sel.GetText(1, &textNull);
            const QString date = sel.GetDate(2, &dateNull);
            EXPECT_EQ(textNull, c.text.isNull()) << row;
            EXPECT_EQ(text.isNull(), c.text.isNull()) << row;
            EXPECT_EQ(text, c.text.trimmed()) << row;
            EXPECT_EQ(dateNull, c.date.isEmpty()) << row;
            EXPECT_EQ(date, c.date.isEmpty() ? QString() : c.date + " 00:00:00") << row;
            const bool amountNull = c.amount.isEmpty();
            const double amount = amountNull ? 0 : c.amount.toDouble();
            bool n1 = !amountNull, n2 = !amountNull, n3 = !amountNull;
            EXPECT_EQ(sel.GetCurrency(3, &n1), qv::Currency::fromText(amountNull ? QString() : QString::fromLatin1(c.amount))) << row;
            EXPECT_EQ(sel.GetDouble(4, &n2), amount) << row;
            EXPECT_EQ(sel.GetInt64(5, &n3), std::int64_t(std::llround(amount))) << row;
            EXPECT_EQ(n1, amountNull) << row;
            EXPECT_EQ(n2, amountNull) << row;
            EXPECT_EQ(n3, amountNull) << row;
            if (!text.isEmpty()) text[0] = u'X';   // the reader's own copy
            EXPECT_EQ(sel.GetText(1), c.text.trimmed()) << row;
        }
        EXPECT_EQ(row, int(std::size(cases)));
        sel.SetClosable();
    }
}

// A statement run again stores what each run was given: a value changed
// since the last run (to another of the same length, back again, to NULL and
// back, to another type) and one left as it was, each checked and fitted to
// its column as the first time (rounded to the scale, blanks beyond the
// length left out).
TEST_P(CursorTest, EachRunOfAStatementStoresTheValuesItWasGiven) {
    Cursor& ins = Cursor::Declare(Def(), "QT0027", "QVTEST",
                                  "INSERT INTO ZEP.QVTVALORES (ID, TEXTO, FIJO, FECHA, MONTO, DOBLE) VALUES (?, ?, ?, ?, ?, ?)");
    Cursor& sel = Cursor::Declare(Def(), "QT0028", "QVTEST",
                                  "SELECT TEXTO, FIJO, FECHA, MONTO, DOBLE FROM ZEP.QVTVALORES WHERE ID = ?");
    const struct Step {
        const char* what;
        std::function<void(Cursor&)> change;
        const char* texto;   // what each column holds after the run ("": NULL)
        const char* fijo;
        const char* fecha;
        const char* monto;
        const char* doble;
    } steps[] = {
        {"first run",
         [](Cursor& c) {
             c.SetText(2, "alfa").SetText(3, "F1").SetDate(4, QStringLiteral("2024-03-15"));
             c.SetCurrencyRaw(5, 123456).SetDecimal(6, "1.005");
         },
         "alfa", "F1", "2024-03-15 00:00:00", "12.3456", "1.01"},
        {"nothing changed", [](Cursor&) {}, "alfa", "F1", "2024-03-15 00:00:00", "12.3456", "1.01"},
        {"the same values given again",
         [](Cursor& c) {
             c.SetText(2, "alfa").SetText(3, "F1").SetDate(4, QStringLiteral("2024-03-15"));
             c.SetCurrencyRaw(5, 123456).SetDecimal(6, "1.005");
         },
         "alfa", "F1", "2024-03-15 00:00:00", "12.3456", "1.01"},
        {"another text of the same length", [](Cursor& c) { c.SetText(2, "beta"); },
         "beta", "F1", "2024-03-15 00:00:00", "12.3456", "1.01"},
        {"back again, as bytes", [](Cursor& c) { c.SetUtf8(2, "alfa"); },
         "alfa", "F1", "2024-03-15 00:00:00", "12.3456", "1.01"},
        {"as many characters, one beyond ASCII", [](Cursor& c) { c.SetText(2, QString::fromUtf8("alf\xC3\xA1")); },
         "alf\xC3\xA1", "F1", "2024-03-15 00:00:00", "12.3456", "1.01"},
        {"blanks beyond the fixed length", [](Cursor& c) { c.SetText(3, "ABCDEFGHIJ  "); },
         "alf\xC3\xA1", "ABCDEFGHIJ", "2024-03-15 00:00:00", "12.3456", "1.01"},
        {"the same blanks again", [](Cursor& c) { c.SetText(3, "ABCDEFGHIJ  "); },
         "alf\xC3\xA1", "ABCDEFGHIJ", "2024-03-15 00:00:00", "12.3456", "1.01"},
        {"a date made NULL", [](Cursor& c) { c.SetNull(4); }, "alf\xC3\xA1", "ABCDEFGHIJ", "", "12.3456", "1.01"},
        {"and given again", [](Cursor& c) { c.SetDate(4, QStringLiteral("2024-03-15")); },
         "alf\xC3\xA1", "ABCDEFGHIJ", "2024-03-15 00:00:00", "12.3456", "1.01"},
        {"another day", [](Cursor& c) { c.SetDateTime(4, QStringLiteral("2024-03-16 10:11:12")); },
         "alf\xC3\xA1", "ABCDEFGHIJ", "2024-03-16 10:11:12", "12.3456", "1.01"},
        {"a number of another type", [](Cursor& c) { c.SetDouble(6, 2.675); },
         "alf\xC3\xA1", "ABCDEFGHIJ", "2024-03-16 10:11:12", "12.3456", "2.68"},
        {"the same number again", [](Cursor& c) { c.SetDouble(6, 2.675); },
         "alf\xC3\xA1", "ABCDEFGHIJ", "2024-03-16 10:11:12", "12.3456", "2.68"},
        {"an amount changed and changed back", [](Cursor& c) { c.SetCurrencyRaw(5, -1).SetCurrencyRaw(5, 123456); },
         "alf\xC3\xA1", "ABCDEFGHIJ", "2024-03-16 10:11:12", "12.3456", "2.68"},
        {"another amount", [](Cursor& c) { c.SetCurrencyRaw(5, -1); },
         "alf\xC3\xA1", "ABCDEFGHIJ", "2024-03-16 10:11:12", "-0.0001", "2.68"},
        {"an empty text, NULL", [](Cursor& c) { c.SetText(2, QString()); },
         "", "ABCDEFGHIJ", "2024-03-16 10:11:12", "-0.0001", "2.68"},
    };
    int id = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ins.SetLong(1, ++id);
        step.change(ins);
        ASSERT_EQ(ins.Execute(), 0);
        ASSERT_EQ(sel.SetLong(1, id).FetchFirst(), 0);
        bool textoNull = false, fechaNull = false;
        EXPECT_EQ(sel.GetText(1, &textoNull), QString::fromUtf8(step.texto));
        EXPECT_EQ(textoNull, !*step.texto);
        EXPECT_EQ(sel.GetText(2), QString::fromUtf8(step.fijo));
        EXPECT_EQ(sel.GetDate(3, &fechaNull), QString::fromLatin1(step.fecha));
        EXPECT_EQ(fechaNull, !*step.fecha);
        EXPECT_EQ(sel.GetCurrency(4), qv::Currency::fromText(QString::fromLatin1(step.monto)));
        EXPECT_EQ(sel.GetCurrency(5), qv::Currency::fromText(QString::fromLatin1(step.doble)));
    }
    ASSERT_EQ(qv::data::CommitAll(), 0);
}

TEST_P(CursorTest, MoneyRoundTripsExactly) {
    const char* amounts[] = {"12345678901.2345", "-0.0001", "0", "99999999999.9999", "-4503599627.3701", "0.1"};
    Cursor& ins = Cursor::Declare(Def(), "QT0030", "QVTEST", "INSERT INTO ZEP.QVTVALORES (ID, MONTO) VALUES (?, ?)");
    Cursor& sel = Cursor::Declare(Def(), "QT0031", "QVTEST", "SELECT MONTO FROM ZEP.QVTVALORES WHERE ID = ?");
    int id = 0;
    for (const char* a : amounts) {
        const qv::Currency v = qv::Currency::fromText(QString::fromLatin1(a));
        ins.SetLong(1, ++id).SetCurrency(2, v);
        ASSERT_EQ(ins.Execute(), 0);
        ASSERT_EQ(sel.SetLong(1, id).FetchFirst(), 0);
        EXPECT_EQ(sel.GetCurrency(1).raw(), v.raw()) << a << " read " << sel.GetDecimal(1).constData();
    }
    // a sum computed by the database comes back exact as well
    Cursor& sum = Cursor::Declare(Def(), "QT0032", "QVTEST", "SELECT SUM(MONTO) FROM ZEP.QVTVALORES WHERE ID IN (1, 2)");
    ASSERT_EQ(sum.FetchFirst(), 0);
    EXPECT_EQ(sum.GetCurrency(1), qv::Currency::fromText(u"12345678901.2344"));
}

TEST_P(CursorTest, MoneyBeyondTheRangeOfAnAmountIsReportedNeverWrapped) {
    Cursor& ins = Cursor::Declare(Def(), "QT0033", "QVTEST", "INSERT INTO ZEP.QVTVALORES (ID, MONTO) VALUES (?, ?)");
    ASSERT_EQ(ins.SetLong(1, 1).SetDecimal(2, "922337203685477.5808").Execute(), 0);   // one past the largest
    Cursor& sel = Cursor::Declare(Def(), "QT0034", "QVTEST", "SELECT MONTO, ? FROM ZEP.QVTVALORES WHERE ID = 1");
    for (const char* text : {"1e2147483647", "-1e30", "12.5"}) {
        ASSERT_EQ(sel.SetText(1, text).FetchFirst(), 0);
        for (int col : {1, 2}) {
            if (col == 2 && std::strcmp(text, "12.5") == 0) {
                EXPECT_EQ(sel.GetCurrency(col), qv::Currency::fromText(u"12.5"));
                continue;
            }
            try {
                const qv::Currency c = sel.GetCurrency(col);
                ADD_FAILURE() << text << " column " << col << " read as " << c.toString().toStdString();
            } catch (const qv::QvError& e) {
                EXPECT_EQ(e.number(), 6);
                EXPECT_TRUE(e.text().startsWith("Overflow")) << e.text().toStdString();
            }
        }
    }
    EXPECT_TRUE(qvcsgral_MOD::LibraryReady);   // a value, not the database, was wrong
}

TEST_P(CursorTest, DialectFunctionsWork) {
    Cursor& c = Cursor::Declare(Def(), "QT0040", "QVTEST",
        "SELECT /*+ FIRST_ROWS(10) */ NVL(?, 'N'), LPAD(?, 5, '0'), "
        "TO_CHAR(TO_DATE(?, 'DD/MM/YYYY'), 'YYYY-MM-DD'), EXTRACT(YEAR FROM TO_DATE(?, 'YYYY-MM-DD')), "
        "TO_CHAR(SYSDATE, 'YYYY') FROM DUAL");
    c.SetText(1, "").SetText(2, "42").SetText(3, "31/01/2024").SetText(4, "2023-05-06");
    ASSERT_EQ(c.FetchFirst(), 0);
    EXPECT_EQ(c.GetText(1), "N");
    EXPECT_EQ(c.GetText(2), "00042");
    EXPECT_EQ(c.GetText(3), "2024-01-31");
    EXPECT_EQ(c.GetLong(4), 2023);
    EXPECT_EQ(c.GetText(5), QString::number(qv::clock::Today().year()));

    // typed and untyped markers inside expressions, and trims that leave nothing
    Cursor& d = Cursor::Declare(Def(), "QT0041", "QVTEST",
        "SELECT LPAD(RTRIM(LTRIM(TO_CHAR(?,'999999999'))),8,'0'), TO_NUMBER(?), ROUND(? * -1, 2), "
        "CASE WHEN RTRIM(?) IS NULL THEN 'N' ELSE 'V' END, INSTR(UPPER(?), 'MENT'), EXTRACT(YEAR FROM ?), "
        "TO_CHAR(?, '9,999.99') FROM DUAL");
    d.SetLong(1, 1234).SetText(2, " 42 ").SetCurrency(3, qv::Currency::fromText(u"12.34")).SetText(4, "   ")
        .SetText(5, "alimentario").SetDate(6, "2023-05-06").SetDecimal(7, "1234.5");
    ASSERT_EQ(d.FetchFirst(), 0);
    EXPECT_EQ(d.GetText(1), "00001234");
    EXPECT_EQ(d.GetLong(2), 42);
    EXPECT_EQ(d.GetCurrency(3), qv::Currency::fromText(u"-12.34"));
    EXPECT_EQ(d.GetText(4), "N");
    EXPECT_EQ(d.GetLong(5), 4);
    EXPECT_EQ(d.GetLong(6), 2023);
    EXPECT_EQ(d.GetText(7), " 1,234.50");

    // case beyond ASCII, and LIKE that tells the cases apart
    Cursor& e = Cursor::Declare(Def(), "QT0042", "QVTEST",
        "SELECT UPPER(?), CASE WHEN ? LIKE ? THEN 'S' ELSE 'N' END, CASE WHEN ? LIKE ? THEN 'S' ELSE 'N' END FROM DUAL");
    e.SetText(1, QString::fromUtf8("peña ñandú")).SetText(2, "ABC").SetText(3, "ab%").SetText(4, "ABC").SetText(5, "AB%");
    ASSERT_EQ(e.FetchFirst(), 0);
    EXPECT_EQ(e.GetText(1), QString::fromUtf8("PEÑA ÑANDÚ"));
    EXPECT_EQ(e.GetText(2), "N");
    EXPECT_EQ(e.GetText(3), "S");
}

TEST_P(CursorTest, ImmediateStatements) {
    EXPECT_EQ(qv::data::ExecImmediate(Def(), "QVTEST", "INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (5, 'CINCO')"), 0);
    EXPECT_EQ(qv::data::RawExecImmediate(Def(), "INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (5, 'OTRA')"), 1);
    EXPECT_EQ(qvmdlcon_MOD::DecodeStatus(1, Def(), "", "QVTEST"), 1);   // duplicate, decoded by the caller
    EXPECT_TRUE(qvcsgral_MOD::LibraryReady);
    EXPECT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(CountPadres(), 1);
}

TEST_P(CursorTest, UnitOfWorkRollsBackUnlessCommitted) {
    {
        qv::data::UnitOfWork uow;
        ASSERT_EQ(InsertPadre(1, "UNO"), 0);
    }
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.QVTPADRE"), "0");
    {
        qv::data::UnitOfWork uow;
        ASSERT_EQ(InsertPadre(2, "DOS"), 0);
        EXPECT_EQ(uow.Commit(), 0);
    }
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.QVTPADRE"), "1");
    EXPECT_EQ(CountPadres(), 1);
}

TEST_P(CursorTest, NumbersAreNeverHandedOutTwiceAcrossPrograms) {
    const qv::data::NumberSeries series{-1, "ZEP.QVTFOLIO", "QVTEST", "QT0050",
                                        "SELECT MAX(FOLIO) FROM ZEP.QVTFOLIO WHERE SERIE = ?"};
    Cursor& ins = Cursor::Declare(Def(), "QT0051", "QVTEST",
                                  "INSERT INTO ZEP.QVTFOLIO (SERIE, FOLIO, DESCRIPCION) VALUES (?, ?, ?)");
    auto bind = [](Cursor& c) { c.SetText(1, "A"); };
    auto insert = [&](std::int64_t n) { return ins.SetText(1, "A").SetInt64(2, n).SetText(3, "nuestro").Execute(); };

    // the other program holds the series and has written number 1, not yet committed
    auto other = OtherProgram();
    ASSERT_EQ(other->lockSeries("ZEP.QVTFOLIO"), 0);
    ASSERT_EQ(other->exec("INSERT INTO ZEP.QVTFOLIO (SERIE, FOLIO, DESCRIPCION) VALUES ('A', 1, 'otro')"), 0);
    int asked = 0;
    qv::data::SetLockWaitHook([&](int, const QString&) { return ++asked < 2; });
    std::int64_t n = 0;
    EXPECT_EQ(qv::data::AllocateNumber(series, bind, insert, &n), 103);   // refused: stop, never go on
    EXPECT_EQ(n, 0);
    EXPECT_EQ(asked, 2);
    qv::data::RollbackAll();

    ASSERT_EQ(other->commit(), 0);
    ASSERT_EQ(qv::data::AllocateNumber(series, bind, insert, &n), 0);
    EXPECT_EQ(n, 2);
    // now we hold it until our commit: the other program cannot take number 3 meanwhile
    EXPECT_NE(other->lockSeries("ZEP.QVTFOLIO"), 0);
    EXPECT_EQ(other->error().native, 54);
    other->rollback();
    ASSERT_EQ(qv::data::CommitAll(), 0);
    ASSERT_EQ(other->lockSeries("ZEP.QVTFOLIO"), 0);
    other->rollback();
    ASSERT_EQ(qv::data::AllocateNumber(series, bind, insert, &n), 0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(Peek("SELECT COUNT(DISTINCT FOLIO) FROM ZEP.QVTFOLIO"), "3");
}

TEST_P(CursorTest, PagedCursorInterleavesWithOtherStatements) {
    for (int i = 1; i <= 30; ++i) ASSERT_EQ(InsertPadre(i, QString("P%1").arg(i)), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    Cursor& page = Cursor::Declare(Def(), "QT0060", "QVTEST",
        "SELECT /*+ FIRST_ROWS(10) */ CVE, NOMBRE, CLAVE FROM ZEP.QVTPADRE WHERE CVE >= ? ORDER BY CVE");
    page.SetFetchSize(10);
    Cursor& one = Cursor::Declare(Def(), "QT0061", "QVTEST", "SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = ?");
    // a nested read and a write on the same connection while the rows are being read
    int sum = 0, rows = 0;
    for (int st = page.SetShort(1, 1).FetchFirst(); st == 0; st = page.FetchNext()) {
        const int cve = page.GetShort(1);
        EXPECT_EQ(page.GetText(2), QString("P%1").arg(cve));   // also from rows read ahead
        bool isNull = false;
        page.GetText(3, &isNull);
        EXPECT_TRUE(isNull);
        ASSERT_EQ(one.SetShort(1, short(cve)).FetchFirst(), 0);
        EXPECT_EQ(one.GetText(1), QString("P%1").arg(cve));
        if (cve == 5) ASSERT_EQ(InsertPadre(100, "CIEN"), 0);
        sum += cve;
        ++rows;
    }
    EXPECT_EQ(rows, 30);
    EXPECT_EQ(sum, 465);
    // a page abandoned half-way, then the cursor used again
    ASSERT_EQ(page.SetShort(1, 1).FetchFirst(), 0);
    ASSERT_EQ(page.FetchNext(), 0);
    ASSERT_EQ(page.SetShort(1, 29).FetchFirst(), 0);
    EXPECT_EQ(page.GetShort(1), 29);
    page.SetClosable();
    EXPECT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(CountPadres(), 31);

    // a commit in the middle of the rows does not lose the rest
    rows = 0;
    for (int st = page.SetShort(1, 1).FetchFirst(); st == 0; st = page.FetchNext()) {
        if (++rows == 3) {
            ASSERT_EQ(InsertPadre(200, "DOSCIENTOS"), 0);
            ASSERT_EQ(qv::data::CommitAll(), 0);
        }
    }
    EXPECT_EQ(rows, 31);
    // a paged read alone leaves no transaction open behind it
    ASSERT_EQ(page.SetShort(1, 1).FetchFirst(), 0);
    page.SetClosable();
    if (GetParam() == Engine::Postgres)
        EXPECT_EQ(Peek("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                       "AND state LIKE 'idle in transaction%'"), "0");
}

// A paged read the database refuses, when its cursor is declared or on its
// first page, leaves no transaction behind, and the session goes on.
TEST_P(CursorTest, ARefusedPagedReadLeavesNoTransactionBehind) {
    ASSERT_EQ(InsertPadre(1, "UNO"), 0);
    ASSERT_EQ(InsertPadre(2, "DOS"), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    const auto openTransactions = [&] {
        return GetParam() == Engine::Postgres
                   ? Peek("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                          "AND state LIKE 'idle in transaction%'")
                   : QString("0");
    };
    // refused when declared: a table the database does not have ("FNF" lets it pass)
    Cursor& missing = Cursor::Declare(Def(), "QT0062", "QVTEST", "SELECT X FROM ZEP.NO_SUCH_TABLE WHERE X >= ?");
    missing.SetFetchSize(10);
    missing.SetFlags("FNF");
    EXPECT_EQ(missing.SetShort(1, 1).FetchFirst(), 0);
    EXPECT_EQ(openTransactions(), "0");

    // the same session reads on
    Cursor& page = Cursor::Declare(Def(), "QT0063", "QVTEST",
                                   "SELECT CVE FROM ZEP.QVTPADRE WHERE CVE >= ? ORDER BY CVE");
    page.SetFetchSize(1);
    const auto readAll = [&] {
        QList<int> keys;
        for (int st = page.SetShort(1, 1).FetchFirst(); st == 0; st = page.FetchNext()) keys << page.GetShort(1);
        page.SetClosable();
        return keys;
    };
    EXPECT_EQ(readAll(), QList<int>({1, 2}));
    EXPECT_EQ(openTransactions(), "0");

    if (GetParam() == Engine::Postgres) {
        // refused on its first page: the error is told, and the next read
        // and write go on
        Cursor& bad = Cursor::Declare(Def(), "QT0064", "QVTEST",
                                      "SELECT CVE, 10 / (CVE - 2) FROM ZEP.QVTPADRE WHERE CVE >= ? ORDER BY CVE");
        bad.SetFetchSize(10);
        try {
            qv::data::IgnoreStatus(bad.SetShort(1, 1).FetchFirst(), "raises: no status comes back");
            ADD_FAILURE() << "no error";
        } catch (const qv::QvError& e) {
            EXPECT_EQ(e.number(), 1060);
            EXPECT_TRUE(e.text().contains("division by zero")) << e.text().toStdString();
        }
        EXPECT_EQ(readAll(), QList<int>({1, 2}));
        ASSERT_EQ(InsertPadre(3, "TRES"), 0);
        ASSERT_EQ(qv::data::CommitAll(), 0);
        EXPECT_EQ(CountPadres(), 3);
        EXPECT_EQ(openTransactions(), "0");
    }
}

// A statement sent ahead keeps its place among the session's statements:
// whatever runs before its result is taken (another read, a write, the
// next page of an open cursor, a commit) comes after it, and its result is
// what it was when it was sent.
TEST_P(CursorTest, AStatementSentAheadKeepsItsPlaceAmongTheSessionsStatements) {
    for (int i = 1; i <= 30; ++i) ASSERT_EQ(InsertPadre(i, QString("P%1").arg(i)), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    Cursor& count = Cursor::Declare(Def(), "QT0100", "QVTEST",
                                    "SELECT COUNT(*), SUM(CVE) FROM ZEP.QVTPADRE WHERE CVE >= ?");
    Cursor& one = Cursor::Declare(Def(), "QT0101", "QVTEST", "SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = ?");
    Cursor& page = Cursor::Declare(Def(), "QT0102", "QVTEST",
        "SELECT /*+ FIRST_ROWS(10) */ CVE FROM ZEP.QVTPADRE WHERE CVE >= ? ORDER BY CVE");
    page.SetFetchSize(10);
    const auto taken = [&] {
        EXPECT_FALSE(count.IsSent());
        return QString("%1 %2").arg(count.GetLong(1)).arg(count.GetLong(2));
    };

    // a read and a write before the result is taken
    count.SetShort(1, 1).Send();
    EXPECT_TRUE(count.IsSent());
    ASSERT_EQ(one.SetShort(1, 7).FetchFirst(), 0);
    EXPECT_EQ(one.GetText(1), "P7");
    ASSERT_EQ(InsertPadre(31, "P31"), 0);
    ASSERT_EQ(count.TakeFirst(), 0);
    EXPECT_EQ(taken(), "30 465");
    // a commit, then the next pages of a cursor opened before it was sent
    int rows = 0;
    ASSERT_EQ(page.SetShort(1, 1).FetchFirst(), 0);
    count.SetShort(1, 1).Send();
    ASSERT_EQ(qv::data::CommitAll(), 0);
    for (int st = 0; st == 0; st = page.FetchNext()) ++rows;
    EXPECT_EQ(rows, 31);
    ASSERT_EQ(count.TakeFirst(), 0);
    EXPECT_EQ(taken(), "31 496");
    // sent during a transaction, taken after its commit and a write of the next
    ASSERT_EQ(InsertPadre(32, "P32"), 0);
    count.SetShort(1, 30).Send();
    ASSERT_EQ(qv::data::CommitAll(), 0);
    ASSERT_EQ(InsertPadre(33, "P33"), 0);
    ASSERT_EQ(count.TakeFirst(), 0);
    EXPECT_EQ(taken(), "3 93");
    qv::data::RollbackAll();
    // nothing found; a result never taken is dropped by closing or running the cursor again
    count.SetShort(1, 90).Send();
    ASSERT_EQ(count.TakeFirst(), 0);
    EXPECT_EQ(taken(), "0 0");
    Cursor& none = Cursor::Declare(Def(), "QT0103", "QVTEST", "SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE > ?");
    none.SetShort(1, 90).Send();
    EXPECT_EQ(none.TakeFirst(), 101);
    count.SetShort(1, 1).Send();
    count.SetClosable();
    EXPECT_FALSE(count.IsSent());
    count.SetShort(1, 1).Send();
    ASSERT_EQ(count.SetShort(1, 31).FetchFirst(), 0);
    EXPECT_EQ(taken(), "2 63");
    ASSERT_EQ(one.SetShort(1, 32).FetchFirst(), 0);
    EXPECT_EQ(one.GetText(1), "P32");

    // a failure is reported when its result is taken, not before
    Cursor& bad = Cursor::Declare(Def(), "QT0104", "QVTEST", "SELECT X FROM ZEP.NO_SUCH_TABLE WHERE CVE = ?");
    bad.SetShort(1, 1).Send();
    ASSERT_EQ(one.SetShort(1, 3).FetchFirst(), 0);
    EXPECT_EQ(one.GetText(1), "P3");
    try {
        qv::data::IgnoreStatus(bad.TakeFirst(), "raises: no status comes back");
        FAIL() << "no fatal error";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 1060);
        EXPECT_TRUE(e.text().startsWith("Error code:  942 in QVTEST.QT0104 Text is: '")) << e.text().toStdString();
    }
    EXPECT_FALSE(qvcsgral_MOD::LibraryReady);
    EXPECT_EQ(InsertPadre(40, "P40"), 0);   // a new statement connects again
    EXPECT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(CountPadres(), 33);
}

// A reading planned ahead is planned by the server and not run: its plan
// folds an unchanging function of its bound value (which says so in the
// session's settings), and a function of its rows is never called; a
// statement of the session (no cursor) has its named form prepared ahead
// too, which its run then uses. The plans go out one at a time once the
// program is idle, each with the values it was asked with: whatever the
// program runs before that goes first (a reading, a write, a statement sent
// ahead, which keeps its result), and a cursor run before its plan went out
// is planned by its run; a plan that fails is no one's (the next statement
// runs as ever, the statement's own run tells its own failure); inside a
// transaction nothing is planned (the plan would hold its tables to the
// transaction's end). The embedded database plans a statement as it
// compiles it: each is compiled in a turn of the event loop of its own (one
// that does not compile is not counted), and the statements run as ever.
TEST_P(CursorTest, AReadingPlannedAheadIsPlannedNotRunAndTheSessionGoesOnAfterIt) {
    // The program's event loop, where the plans go out.
    int argc = 1;
    char name[] = "test_data";
    char* argv[] = {name, nullptr};
    std::optional<QCoreApplication> program;
    if (!QCoreApplication::instance()) program.emplace(argc, argv);
    for (int i = 1; i <= 5; ++i) ASSERT_EQ(InsertPadre(i, QString("P%1").arg(i)), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    const bool server = GetParam() == Engine::Postgres;
    if (server) {
        // The session's own functions: gone with it.
        for (const char* f : {"CREATE FUNCTION pg_temp.qvt_planned(v numeric) RETURNS numeric IMMUTABLE LANGUAGE plpgsql "
                              "AS $$ BEGIN PERFORM set_config('qvt.planned', COALESCE(current_setting('qvt.planned', "
                              "true), '') || 'p', false); RETURN v; END $$",
                              "CREATE FUNCTION pg_temp.qvt_ran(v numeric) RETURNS numeric VOLATILE LANGUAGE plpgsql "
                              "AS $$ BEGIN PERFORM set_config('qvt.ran', 'r', false); RETURN v; END $$",
                              // a plan that takes the server half a second
                              "CREATE FUNCTION pg_temp.qvt_slow(v numeric) RETURNS numeric IMMUTABLE LANGUAGE plpgsql "
                              "AS $$ BEGIN PERFORM pg_sleep(0.5); RETURN v; END $$"})
            ASSERT_EQ(qv::data::ExecImmediate(Def(), "QVTEST", f), 0);
    }
    const QString planned = server ? "pg_temp.qvt_planned(?)" : "?";
    const QString ran = server ? "pg_temp.qvt_ran(CVE)" : "CVE";
    Cursor& one = Cursor::Declare(Def(), "QT0110", "QVTEST",
                                  "SELECT NOMBRE, " + ran + " FROM ZEP.QVTPADRE WHERE CVE = " + planned);
    Cursor& page = Cursor::Declare(Def(), "QT0111", "QVTEST",
        "SELECT /*+ FIRST_ROWS(10) */ CVE, " + ran + " FROM ZEP.QVTPADRE WHERE CVE >= " + planned + " ORDER BY CVE");
    page.SetFetchSize(10);
    Cursor& bad = Cursor::Declare(Def(), "QT0112", "QVTEST", "SELECT X FROM ZEP.NO_SUCH_TABLE WHERE CVE = ?");
    // what the session planned and ran, and how many named forms of `one` it holds
    Cursor& marks = Cursor::Declare(Def(), "QT0113", "QVTEST",
        server ? "SELECT COALESCE(current_setting('qvt.planned', true), ' '), "
                 "COALESCE(current_setting('qvt.ran', true), ' '), "
                 "(SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE 'SELECT NOMBRE, pg_temp.qvt_ran%') "
                 "FROM DUAL"
               : "SELECT ' ', ' ', 0 FROM DUAL");
    Cursor& count = Cursor::Declare(Def(), "QT0114", "QVTEST", "SELECT COUNT(*) FROM ZEP.QVTPADRE WHERE CVE >= ?");
    const auto seen = [&] {
        EXPECT_EQ(marks.FetchFirst(), 0);
        return marks.GetText(1) + u'|' + marks.GetText(2) + u'|' + QString::number(marks.GetLong(3));
    };

    const int before = Cursor::PlannedAhead();
    // The program idle until every plan asked ahead is made: what it
    // planned ahead so far.
    const auto idle = [&] {
        QElapsedTimer waited;
        waited.start();
        QCoreApplication::sendPostedEvents();
        while (Cursor::PlansAhead() > 0 && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_EQ(Cursor::PlansAhead(), 0);
        return Cursor::PlannedAhead() - before;
    };

    // three asked at once, one of them failing: a reading asked before the
    // program is idle goes first, then they are planned and nothing is run
    one.SetShort(1, 2).PlanAhead();
    bad.SetShort(1, 1).PlanAhead();
    page.SetShort(1, 3).PlanAhead();
    EXPECT_EQ(seen(), "||0");
    EXPECT_EQ(idle(), server ? 3 : 2);
    EXPECT_EQ(seen(), server ? "pp||1" : "||0");
    EXPECT_TRUE(qvcsgral_MOD::LibraryReady);
    // a write before them goes first, and they are planned after its commit
    one.SetShort(1, 4).PlanAhead();
    bad.SetShort(1, 1).PlanAhead();   // its failure is not the write's
    ASSERT_EQ(InsertPadre(6, "P6"), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    page.SetShort(1, 1).PlanAhead();
    count.SetShort(1, 2).Send();
    ASSERT_EQ(count.TakeFirst(), 0);
    EXPECT_EQ(count.GetLong(1), 5);
    EXPECT_EQ(idle(), server ? 6 : 2);
    EXPECT_EQ(seen(), server ? "pppp||1" : "||0");
    // a statement sent ahead before a plan keeps its result, taken after it
    count.SetShort(1, 3).Send();
    one.SetShort(1, 6).PlanAhead();
    EXPECT_EQ(idle(), server ? 7 : 2);
    ASSERT_EQ(count.TakeFirst(), 0);
    EXPECT_EQ(count.GetLong(1), 4);
    EXPECT_EQ(seen(), server ? "ppppp||1" : "||0");
    // a cursor run before its plan went out has its plan made by its run
    one.SetShort(1, 5).PlanAhead();
    ASSERT_EQ(one.SetShort(1, 5).FetchFirst(), 0);
    EXPECT_EQ(one.GetText(1), "P5");
    one.SetClosable();
    EXPECT_EQ(idle(), server ? 7 : 2);
    EXPECT_EQ(seen(), server ? "pppppp|r|1" : "||0");
    // the statements planned run as ever, with their own values, `one` in
    // the form prepared ahead; a paged cursor opens right after a plan that
    // failed
    ASSERT_EQ(one.SetShort(1, 3).FetchFirst(), 0);
    EXPECT_EQ(one.GetText(1), "P3");
    one.SetClosable();
    bad.SetShort(1, 1).PlanAhead();
    EXPECT_EQ(idle(), server ? 8 : 2);
    int rows = 0;
    for (int st = page.SetShort(1, 2).FetchFirst(); st == 0; st = page.FetchNext()) ++rows;
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(seen(), server ? "pppppppp|r|1" : "||0");
    // one plan on the server's session at a time: the program's idle turns
    // send the first, and those asked while it is on the session only once
    // it has answered
    if (server) {
        Cursor& slow = Cursor::Declare(Def(), "QT0115", "QVTEST",
                                       "SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = pg_temp.qvt_slow(?)");
        const int sent = Cursor::PlannedAhead();
        slow.SetShort(1, 1).PlanAhead();
        QCoreApplication::sendPostedEvents();
        bad.SetShort(1, 1).PlanAhead();
        page.SetShort(1, 2).PlanAhead();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(Cursor::PlannedAhead() - sent, 1) << "plans on the session before the first answered";
        EXPECT_EQ(idle(), 11);
        QCoreApplication::sendPostedEvents();
    }
    // inside a transaction nothing is planned, and the transaction goes on
    ASSERT_EQ(InsertPadre(7, "P7"), 0);
    one.SetShort(1, 5).PlanAhead();
    bad.SetShort(1, 1).PlanAhead();
    EXPECT_EQ(idle(), server ? 11 : 2);
    EXPECT_EQ(seen(), server ? "ppppppppp|r|1" : "||0");
    ASSERT_EQ(InsertPadre(8, "P8"), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(CountPadres(), 8);
    // the failing statement's run right after its plan tells its own failure
    bad.SetShort(1, 1).PlanAhead();
    EXPECT_EQ(idle(), server ? 12 : 2);
    try {
        qv::data::IgnoreStatus(bad.SetShort(1, 1).FetchFirst(), "raises: no status comes back");
        FAIL() << "no fatal error";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 1060);
        EXPECT_TRUE(e.text().startsWith("Error code:  942 in QVTEST.QT0112 Text is: '")) << e.text().toStdString();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A reading planned once keeps one plan for any values (the server's generic
// plan of its named form, made at its first run or ahead with the program's
// first readings) and reads what its values select; every other statement of
// the session is still planned for its own values, also after a run planned
// once that failed, and inside a transaction. The embedded database compiles a
// statement once anyway: there the same reads give the same rows.
TEST_P(CursorTest, AReadingPlannedOnceKeepsOnePlanAndTheOthersArePlannedForTheirValues) {
    for (int i = 1; i <= 5; ++i) ASSERT_EQ(InsertPadre(i, QString("P%1").arg(i)), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    const bool server = GetParam() == Engine::Postgres;
    Cursor& once = Cursor::Declare(Def(), "QT0120", "QVTEST",
                                   "SELECT CVE FROM ZEP.QVTPADRE WHERE CVE >= ? AND NOMBRE <> 'QT0120' ORDER BY CVE");
    once.SetPlannedOnce();
    Cursor& failing = Cursor::Declare(Def(), "QT0121", "QVTEST",
                                      "SELECT 10 / (CVE - ?) FROM ZEP.QVTPADRE WHERE NOMBRE <> 'QT0121' ORDER BY CVE");
    failing.SetPlannedOnce();
    Cursor& count = Cursor::Declare(Def(), "QT0122", "QVTEST", "SELECT COUNT(*) FROM ZEP.QVTPADRE WHERE CVE >= ?");
    // how the server planned each: "generic uses/custom plans" of its named
    // forms, and the session's own setting
    Cursor& plans = Cursor::Declare(
        Def(), "QT0123", "QVTEST",
        server ? "SELECT COALESCE(SUM(CASE WHEN statement LIKE '%''QT0120''%' THEN generic_plans END), 0), "
                 "COALESCE(SUM(CASE WHEN statement LIKE '%''QT0120''%' THEN custom_plans END), 0), "
                 "COALESCE(SUM(CASE WHEN statement LIKE 'SELECT COUNT(*) FROM ZEP.QVTPADRE%' THEN generic_plans END), 0), "
                 "COALESCE(SUM(CASE WHEN statement LIKE 'SELECT COUNT(*) FROM ZEP.QVTPADRE%' THEN custom_plans END), 0), "
                 "current_setting('plan_cache_mode') FROM pg_prepared_statements"
               : "SELECT 0, 0, 0, 0, ' ' FROM DUAL");
    // the generic plans of `once` and the custom plans of `count` the server
    // made or used so far, and the other two kinds, which stay none
    struct Plans {
        std::int64_t onceGeneric = 0, onceCustom = 0, countGeneric = 0, countCustom = 0;
        QString mode;
    };
    const auto seen = [&] {
        Plans p;
        EXPECT_EQ(plans.FetchFirst(), 0);
        p = {plans.GetLong(1), plans.GetLong(2), plans.GetLong(3), plans.GetLong(4), plans.GetText(5).trimmed()};
        plans.SetClosable();
        if (server) {
            EXPECT_EQ(p.onceCustom, 0);
            EXPECT_EQ(p.countGeneric, 0);
            EXPECT_EQ(p.mode, "force_custom_plan");
        }
        return p;
    };
    const auto rows = [&](int from) {
        QStringList got;
        for (int st = once.SetShort(1, from).FetchFirst(); st == 0; st = once.FetchNext()) got << once.GetText(1).trimmed();
        once.SetClosable();
        return got.join(u',');
    };
    const auto counted = [&](int from) {
        EXPECT_EQ(count.SetShort(1, from).FetchFirst(), 0);
        const auto n = count.GetLong(1);
        count.SetClosable();
        return n;
    };

    // planned ahead: the plan made, nothing run
    once.SetShort(1, 1).PlanAhead();
    Plans before = seen();
    if (server) EXPECT_GT(before.onceGeneric, 0);
    EXPECT_EQ(rows(2), "2,3,4,5");
    EXPECT_EQ(rows(5), "5");
    EXPECT_EQ(rows(9), "");
    EXPECT_EQ(counted(4), 2);
    Plans now = seen();
    if (server) {
        EXPECT_GE(now.onceGeneric, before.onceGeneric + 3);   // each run on the one plan
        EXPECT_EQ(now.countCustom, 1);
    }
    // runs that fail on the server (a division by zero on the row the value
    // names); the embedded database gives no value there
    if (server) {
        for (int twice = 0; twice < 2; ++twice) {
            try {
                qv::data::IgnoreStatus(failing.SetShort(1, 3).FetchFirst(), "raises: no status comes back");
                ADD_FAILURE() << "no fatal error";
            } catch (const qv::QvError&) {
            }
            failing.SetClosable();
        }
    }
    // (the failure ended the session: the one after it prepares its forms again)
    EXPECT_EQ(counted(1), 5);
    now = seen();
    if (server) EXPECT_EQ(now.countCustom, 1);
    // inside a transaction
    ASSERT_EQ(InsertPadre(6, "P6"), 0);
    EXPECT_EQ(rows(5), "5,6");
    EXPECT_EQ(counted(6), 1);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(counted(2), 5);
    now = seen();
    if (server) {
        EXPECT_GT(now.onceGeneric, 0);
        EXPECT_EQ(now.countCustom, 3);
    }
}

// A schema's change mark stays the same while nothing is written to it and
// moves with every write of this program (committed or not, or undone) and
// with every commit of another program.
TEST_P(CursorTest, AChangeMarkMovesWithEveryWriteOfAnyProgram) {
    const auto mark = [] { return qv::data::ChangeMark(Def(), QStringLiteral("ZEP")); };
    // The server's mark moves with every session's commit on the server, the
    // other tests' included: that a reading keeps it is seen on the embedded
    // database, where this test is the only one writing.
    const bool alone = GetParam() == Engine::Sqlite;
    ASSERT_EQ(InsertPadre(1, "UNO"), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    QByteArray before = mark();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(CountPadres(), 1);
    if (alone) EXPECT_EQ(mark(), before);   // reading writes nothing

    const auto moved = [&](const char* what) {
        const QByteArray now = mark();
        EXPECT_NE(now, before) << what;
        if (alone) EXPECT_EQ(mark(), now) << what;
        before = now;
    };
    ASSERT_EQ(InsertPadre(2, "DOS"), 0);
    moved("a write of this program, not committed yet");
    ASSERT_EQ(qv::data::RollbackAll(), 0);
    moved("the write undone");
    EXPECT_EQ(CountPadres(), 1);
    Cursor& rename = Cursor::Declare(Def(), "QT0120", "QVTEST", "UPDATE ZEP.QVTPADRE SET NOMBRE = ? WHERE CVE = ?");
    ASSERT_EQ(rename.SetText(1, "UNO BIS").SetShort(2, 1).Execute(), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    moved("a write of this program, committed");

    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec("UPDATE ZEP.QVTPADRE SET NOMBRE = 'OTRO' WHERE CVE = 1"), 0);
    if (alone) EXPECT_EQ(mark(), before);   // not committed: this program cannot see it yet
    ASSERT_EQ(other->commit(), 0);
    moved("another program's commit");
}

TEST_P(CursorTest, AKilledSessionIsALostConnectionAndTheNextStatementConnectsAgain) {
    if (GetParam() == Engine::Sqlite) GTEST_SKIP() << "no server session to end";
    Cursor& pid = Cursor::Declare(Def(), "QT0070", "QVTEST", "SELECT pg_backend_pid() FROM DUAL");
    ASSERT_EQ(pid.FetchFirst(), 0);
    const int backend = pid.GetLong(1);
    ASSERT_EQ(InsertPadre(1, "UNO"), 0);   // an open transaction the end takes with it
    EXPECT_EQ(Peek(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backend)), "t");
    try {
        InsertPadre(2, "DOS");
        FAIL() << "the session was not gone";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 1060);
        EXPECT_TRUE(e.text().startsWith("Error code:  3113 in QVTEST.QT0001")) << e.text().toStdString();
    }
    EXPECT_FALSE(qvcsgral_MOD::LibraryReady);
    ASSERT_EQ(InsertPadre(3, "TRES"), 0);   // connects again
    ASSERT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.QVTPADRE"), "1");
}

// A session that ends while plans are still on the server: the next
// statement is told the session was lost (no plan's failure), and the one
// after connects again, a statement whose named form was being prepared
// ahead included.
TEST_P(CursorTest, ASessionEndedWhilePlansAreOnTheServerIsLostForTheNextStatement) {
    if (GetParam() == Engine::Sqlite) GTEST_SKIP() << "no server session to end";
    ASSERT_EQ(InsertPadre(1, "UNO"), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    Cursor& pid = Cursor::Declare(Def(), "QT0071", "QVTEST", "SELECT pg_backend_pid() FROM DUAL");
    ASSERT_EQ(pid.FetchFirst(), 0);
    const int backend = pid.GetLong(1);
    // folded at the plan, it keeps the plan on the server a while
    ASSERT_EQ(qv::data::ExecImmediate(Def(), "QVTEST",
                                      "CREATE FUNCTION pg_temp.qvt_slow(v numeric) RETURNS numeric IMMUTABLE "
                                      "LANGUAGE plpgsql AS $$ BEGIN PERFORM pg_sleep(0.3); RETURN v; END $$"),
              0);
    Cursor& slow = Cursor::Declare(Def(), "QT0072", "QVTEST",
                                   "SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = pg_temp.qvt_slow(?)");
    Cursor& one = Cursor::Declare(Def(), "QT0073", "QVTEST", "SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = ?");
    slow.SetShort(1, 1).PlanAhead();
    one.SetShort(1, 1).PlanAhead();
    EXPECT_EQ(Peek(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backend)), "t");
    try {
        qv::data::IgnoreStatus(one.SetShort(1, 1).FetchFirst(), "raises: no status comes back");
        FAIL() << "the session was not gone";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 1060);
        EXPECT_TRUE(e.text().startsWith("Error code:  3113 in QVTEST.QT0073")) << e.text().toStdString();
    }
    EXPECT_FALSE(qvcsgral_MOD::LibraryReady);
    ASSERT_EQ(one.SetShort(1, 1).FetchFirst(), 0);   // connects again
    EXPECT_EQ(one.GetText(1), "UNO");
}

TEST_P(CursorTest, ThePlannerGetsStatisticsWhenTheProgramCloses) {
    if (GetParam() == Engine::Postgres) GTEST_SKIP() << "the server gathers its own";
    Exec({"DROP TABLE ZEP.sqlite_stat1"});   // a database no program has closed on yet
    Cursor& ins = Cursor::Declare(Def(), "QT0080", "QVTEST", "INSERT INTO ZEP.QVTVALORES (ID, FIJO) VALUES (?, ?)");
    for (int i = 1; i <= 200; ++i) ASSERT_EQ(ins.SetLong(1, i).SetText(2, QString::number(i % 7)).Execute(), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    Cursor& sel = Cursor::Declare(Def(), "QT0081", "QVTEST", "SELECT COUNT(*) FROM ZEP.QVTVALORES WHERE FIJO = ?");
    ASSERT_EQ(sel.SetText(1, "3").FetchFirst(), 0);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.sqlite_master WHERE name = 'sqlite_stat1'"), "0");
    qvdatadc_mod::EndDataLayer();
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.sqlite_stat1 WHERE idx = 'QVTVALORES_I1'"), "1");
}

INSTANTIATE_TEST_SUITE_P(Engines, CursorTest, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

// A session with a lock deadline (ZEP_LOCK_TIMEOUT_MS; the tests' sessions
// have one): a statement waiting for a lock another program holds ends once
// the deadline has passed, as a held row, so that a lock never released cannot
// hang the program. The embedded engine never waits for a lock.
class LockDeadlineTest : public CursorTest {
protected:
    void TearDown() override {
        if (saved_) qputenv("ZEP_LOCK_TIMEOUT_MS", *saved_);
        CursorTest::TearDown();
    }
    // The sessions opened from now on wait at most ms for a lock.
    void Deadline(int ms) {
        qvdatadc_mod::EndDataLayer();
        saved_ = qgetenv("ZEP_LOCK_TIMEOUT_MS");
        qputenv("ZEP_LOCK_TIMEOUT_MS", QByteArray::number(ms));
        Use({"Default"});
    }
private:
    std::optional<QByteArray> saved_;
};

TEST_P(LockDeadlineTest, AWaitForAHeldRowEndsAtTheDeadline) {
    ASSERT_EQ(InsertPadre(1, "UNO"), 0);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    Deadline(300);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec("UPDATE ZEP.QVTPADRE SET NOMBRE = 'X' WHERE CVE = 1"), 0);   // holds the row
    Cursor& upd = Cursor::Declare(Def(), "QT0009", "QVTEST", "UPDATE ZEP.QVTPADRE SET NOMBRE = ? WHERE CVE = ?");
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(upd.SetText(1, "DOS").SetShort(2, 1).Execute(), 103);
    EXPECT_GE(t.elapsed(), 300);
    EXPECT_LT(t.elapsed(), kLockDeadlineMs);
    // the other program's work is untouched, and ours goes on once it is done
    ASSERT_EQ(other->commit(), 0);
    EXPECT_EQ(Peek("SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 1"), "X");
    qv::data::RollbackAll();
    EXPECT_EQ(upd.SetText(1, "DOS").SetShort(2, 1).Execute(), 0);
    EXPECT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(Peek("SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 1"), "DOS");
}

INSTANTIATE_TEST_SUITE_P(Engines, LockDeadlineTest, ServerOnly(), EngineName);

// Numbers are kept to their column's numeric(p,s) on both engines: rounded to
// the scale (halves away from zero), refused with too many whole digits.
class ColumnScaleTest : public DbTest {
protected:
    ColumnScaleTest() : DbTest({.resetTables = {QStringLiteral("ZEP.FACT1"), QStringLiteral("ZEP.QVTVALORES")}}) {}
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Use({"Default"});
    }
};

TEST_P(ColumnScaleTest, StoredAsTheColumnKeepsThem) {
    // DOBLE is number(12,2)
    Cursor& ins = Cursor::Declare(Def(), "QS0001", "QVTEST", "INSERT INTO ZEP.QVTVALORES (ID, DOBLE) VALUES (?, ?)");
    Cursor& sel = Cursor::Declare(Def(), "QS0002", "QVTEST", "SELECT DOBLE FROM ZEP.QVTVALORES WHERE ID = ?");
    struct Case {
        const char* how;
        std::function<void(Cursor&)> bind;
        const char* stored;
    } cases[] = {
        {"decimal", [](Cursor& c) { c.SetDecimal(2, "1234.5678"); }, "1234.57"},
        {"negative half", [](Cursor& c) { c.SetDecimal(2, "-0.125"); }, "-0.13"},
        {"below half", [](Cursor& c) { c.SetDecimal(2, "0.0049999"); }, "0"},
        {"money", [](Cursor& c) { c.SetCurrency(2, qv::Currency::fromText(u"12.3456")); }, "12.35"},
        {"double", [](Cursor& c) { c.SetDouble(2, 1.005); }, "1.01"},   // the double's shortest decimal text
        {"text", [](Cursor& c) { c.SetText(2, "2.675"); }, "2.68"},
        {"whole", [](Cursor& c) { c.SetLong(2, 7); }, "7"},
    };
    int id = 0;
    for (const Case& c : cases) {
        ins.SetLong(1, ++id);
        c.bind(ins);
        ASSERT_EQ(ins.Execute(), 0) << c.how;
        ASSERT_EQ(sel.SetLong(1, id).FetchFirst(), 0);
        EXPECT_EQ(sel.GetCurrency(1), qv::Currency::fromText(QString::fromLatin1(c.stored)))
            << c.how << ": " << sel.GetDecimal(1).constData();
    }
    // values written in the statement, and expressions
    ASSERT_EQ(qv::data::ExecImmediate(Def(), "QVTEST", "INSERT INTO ZEP.QVTVALORES (ID, DOBLE) VALUES (50, 3.14159)"), 0);
    Cursor& upd = Cursor::Declare(Def(), "QS0003", "QVTEST", "UPDATE ZEP.QVTVALORES SET DOBLE = DOBLE * ? WHERE ID = ?");
    ASSERT_EQ(upd.SetDecimal(1, "1.5").SetLong(2, 5).Execute(), 0);   // 1.01 * 1.5 = 1.515
    for (auto [row, stored] : {std::pair{50, "3.14"}, std::pair{5, "1.52"}}) {
        ASSERT_EQ(sel.SetLong(1, row).FetchFirst(), 0);
        EXPECT_EQ(sel.GetCurrency(1), qv::Currency::fromText(QString::fromLatin1(stored))) << row;
    }
    // the price of a document line keeps three decimals
    Cursor& line = Cursor::Declare(Def(), "QS0004", "QVTEST",
        "INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, puni) "
        "VALUES (1, 1, 0, 'A', '00000001', 1, 1, 1, ?)");
    ASSERT_EQ(line.SetDecimal(1, "1234.5678").Execute(), 0);
    Cursor& price = Cursor::Declare(Def(), "QS0005", "QVTEST", "SELECT puni FROM ZEP.FACT1");
    ASSERT_EQ(price.FetchFirst(), 0);
    EXPECT_EQ(price.GetCurrency(1), qv::Currency::fromText(u"1234.568"));
    ASSERT_EQ(qv::data::CommitAll(), 0);
}

TEST_P(ColumnScaleTest, TooManyWholeDigitsAreRefusedAlike) {
    for (const char* sql : {"INSERT INTO ZEP.QVTVALORES (ID, DOBLE) VALUES (1, ?)",
                            "UPDATE ZEP.QVTVALORES SET DOBLE = ? + 0 WHERE ID = 1"}) {
        qvcsgral_MOD::ConnectOnce();
        Cursor& ins = Cursor::Declare(Def(), QString::fromLatin1(sql).left(6), "QVTEST", sql);
        // eleven whole digits where ten fit: the work is refused, the program goes on
        EXPECT_EQ(ins.SetDecimal(1, "10000000000").Execute(), 999) << sql;
        EXPECT_EQ(qvcsgral_MOD::NativeCode, 1438) << sql;
        EXPECT_TRUE(qvcsgral_MOD::LibraryReady);
        if (std::strncmp(sql, "INSERT", 6) == 0) {   // the row for the update
            qvcsgral_MOD::ConnectOnce();
            Cursor& ok = Cursor::Declare(Def(), "QS0010", "QVTEST", "INSERT INTO ZEP.QVTVALORES (ID, DOBLE) VALUES (1, ?)");
            ASSERT_EQ(ok.SetDecimal(1, "9999999999.994").Execute(), 0);
            ASSERT_EQ(qv::data::CommitAll(), 0);
        }
    }
    EXPECT_EQ(Peek("SELECT DOBLE FROM ZEP.QVTVALORES WHERE ID = 1").left(13), "9999999999.99");
}

// A text longer than its column is refused on both engines with the
// server's status; characters are counted, not bytes, and blanks beyond the
// length are left out.
TEST_P(ColumnScaleTest, TextLongerThanItsColumnIsRefusedAlike) {
    const QString enye = QString(30, QChar(0x00F1));   // thirty "ñ": 60 bytes, 30 characters
    const struct {
        const char* what;
        QString texto, fijo;
        bool refused;
    } cases[] = {
        {"as long as the column", QString(30, u'a'), QStringLiteral("ABCDEFGHIJ"), false},
        {"characters, not bytes", enye, QStringLiteral("X"), false},
        {"blanks beyond the length", QString(30, u'b') + QStringLiteral("   "), QStringLiteral("ABCDEFGHIJ  "), false},
        {"one character more", QString(31, u'c'), QStringLiteral("X"), true},
        {"one more in the fixed column", QStringLiteral("X"), QStringLiteral("ABCDEFGHIJK"), true},
        {"a long description", QString(1056, u'd'), QStringLiteral("X"), true},
    };
    int id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qvcsgral_MOD::ConnectOnce();
        Cursor& ins = Cursor::Declare(Def(), "QS0020", "QVTEST",
                                      "INSERT INTO ZEP.QVTVALORES (ID, TEXTO, FIJO) VALUES (?, ?, ?)");
        ins.SetLong(1, ++id).SetText(2, c.texto).SetText(3, c.fijo);
        if (c.refused) {
            EXPECT_EQ(ins.Execute(), 999) << "stored";
            EXPECT_EQ(qvcsgral_MOD::NativeCode, 12899);
            EXPECT_TRUE(qvcsgral_MOD::LibraryReady);
            qv::data::RollbackAll();
            EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.QVTVALORES WHERE ID = %1").arg(id)), "0");
            continue;
        }
        ASSERT_EQ(ins.Execute(), 0);
        ASSERT_EQ(qv::data::CommitAll(), 0);
        EXPECT_EQ(Peek(QStringLiteral("SELECT TEXTO FROM ZEP.QVTVALORES WHERE ID = %1").arg(id)).trimmed(),
                  c.texto.trimmed());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ColumnScaleTest, BothEngines(), EngineName);

} // namespace

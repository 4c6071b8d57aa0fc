// A reading left open between a clerk's actions (a panel's page read, its
// next page pending) holds nothing another reading of the program sees: once
// another program commits, every other reading of this program (another
// panel's statement, its change mark, a reading sent ahead) sees the commit,
// whatever state the open one is in; and the open one, paged on to its end,
// shows the table as it stood when it read its first row, each row once.
// The embedded engine's connection shares one snapshot among the statements
// it runs while one is open; the server gives each its own.
#include "DbFixture.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

using namespace zeptest;
using namespace Qt::StringLiterals;
using qv::data::Cursor;

namespace {

short Def() { return qvmdlcon_MOD::ConnDefault; }

constexpr int kRows = 1000;
constexpr int kPage = 50;

// How the list's reading stands when the other program commits.
struct OpenKind {
    const char* name;
    std::function<void(class OpenScans&)> open;
};

// What another panel of the program reads afterwards: true when it sees the
// other program's commit (`mark`: the schema's change mark taken before it).
struct Reader {
    const char* name;
    std::function<bool(class OpenScans&, const QByteArray& mark)> sees;
};

class OpenScans : public DataTest {
public:
    void SetUp() override
    {
        DataTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Use({"Default"});
    }

    Cursor& List()
    {
        return Cursor::Declare(Def(), "QT0130", "QVTEST", "SELECT ID, MONTO FROM ZEP.QVTBENCH ORDER BY ID");
    }
    Cursor& SecondList()
    {
        return Cursor::Declare(Def(), "QT0131", "QVTEST", "SELECT ID FROM ZEP.QVTBENCH WHERE ID > ? ORDER BY ID DESC");
    }
    // The list's first page, as a paged panel reads it; its next page pending.
    void FirstPage(Cursor& c, bool sent = false)
    {
        delivered.clear();
        int st = 0;
        if (sent) {
            c.Send();
            st = c.TakeFirst();
        } else {
            st = c.FetchFirst();
        }
        for (int n = 0; st == 0 && n < kPage; ++n) {
            delivered << c.GetLong(1);
            if (n + 1 < kPage)
                st = c.FetchNext();
        }
        ASSERT_EQ(st, 0);
    }
    // Pages on to `rows` rows read in all.
    void PageTo(Cursor& c, int rows)
    {
        while (delivered.size() < rows) {
            ASSERT_EQ(c.FetchNext(), 0);
            delivered << c.GetLong(1);
        }
    }
    // Another reading of this program in between (a lookup, a count).
    int Lookup()
    {
        Cursor& c = Cursor::Declare(Def(), "QT0132", "QVTEST", "SELECT COUNT(*) FROM ZEP.QVTPADRE");
        EXPECT_EQ(c.FetchFirst(), 0);
        const int n = c.GetLong(1);
        c.SetClosable();
        return n;
    }
    QString Name()
    {
        Cursor& c = Cursor::Declare(Def(), "QT0133", "QVTEST", "SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = ?");
        c.SetShort(1, 1);
        const QString name = c.FetchFirst() == 0 ? c.GetText(1) : QStringLiteral("(none)");
        c.SetClosable();
        return name;
    }

    QList<int> delivered;
};

std::vector<OpenKind> Kinds()
{
    return {
        {"a page read, the next pending", [](OpenScans& t) { t.FirstPage(t.List()); }},
        {"the same, read by pages from the server",
         [](OpenScans& t) {
             t.List().SetFetchSize(kPage);
             t.FirstPage(t.List());
         }},
        {"a page read ahead of this program's own write",
         [](OpenScans& t) {
             t.FirstPage(t.List());
             Cursor& w = Cursor::Declare(Def(), "QT0134", "QVTEST", "UPDATE ZEP.QVTPADRE SET CLAVE = 'A' WHERE CVE = 2");
             ASSERT_EQ(w.Execute(), 0);
             ASSERT_EQ(qv::data::CommitAll(), 0);
         }},
        {"a page set aside by another reading",
         [](OpenScans& t) {
             t.FirstPage(t.List());
             EXPECT_EQ(t.Lookup(), 2);
         }},
        {"a page set aside, then paged past what it kept",
         [](OpenScans& t) {
             t.FirstPage(t.List());
             EXPECT_EQ(t.Lookup(), 2);
             t.PageTo(t.List(), 400);
         }},
        {"a page sent ahead", [](OpenScans& t) { t.FirstPage(t.List(), true); }},
        {"two lists open",
         [](OpenScans& t) {
             t.FirstPage(t.List());
             Cursor& second = t.SecondList();
             second.SetShort(1, 0);
             ASSERT_EQ(second.FetchFirst(), 0);
             ASSERT_EQ(second.FetchNext(), 0);
         }},
    };
}

std::vector<Reader> Readers()
{
    return {
        {"another panel's statement", [](OpenScans& t, const QByteArray&) { return t.Name() == u"NUEVO"; }},
        {"another panel's statement sent ahead",
         [](OpenScans&, const QByteArray&) {
             Cursor& c = Cursor::Declare(Def(), "QT0135", "QVTEST", "SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 1");
             c.Send();
             const bool seen = c.TakeFirst() == 0 && c.GetText(1) == u"NUEVO";
             c.SetClosable();
             return seen;
         }},
        {"a panel's change mark",
         [](OpenScans&, const QByteArray& mark) {
             const QByteArray now = qv::data::ChangeMark(Def(), QStringLiteral("ZEP"));
             return !now.isEmpty() && now != mark;
         }},
    };
}

TEST_P(OpenScans, AnotherProgramsCommitIsSeenByEveryOtherReadingWhateverIsLeftOpen)
{
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    int round = 0;
    for (const OpenKind& kind : Kinds())
        for (const Reader& reader : Readers()) {
            SCOPED_TRACE(QStringLiteral("%1; %2").arg(QString::fromLatin1(kind.name), QString::fromLatin1(reader.name))
                             .toStdString());
            ++round;
            QStringList rows{QStringLiteral("DELETE FROM ZEP.QVTBENCH"), QStringLiteral("DELETE FROM ZEP.QVTPADRE"),
                             QStringLiteral("INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (1, 'VIEJO')"),
                             QStringLiteral("INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (2, 'OTRO')")};
            QString values;
            for (int id = 1; id <= kRows; ++id) {
                values += QStringLiteral("%1(%2, %2)").arg(values.isEmpty() ? QString() : QStringLiteral(", ")).arg(id);
                if (id % 250 == 0) {
                    rows << QStringLiteral("INSERT INTO ZEP.QVTBENCH (ID, MONTO) VALUES ") + values;
                    values.clear();
                }
            }
            Exec(rows);
            EXPECT_EQ(Name(), QStringLiteral("VIEJO"));
            kind.open(*this);
            if (HasFatalFailure())
                return;
            const QByteArray mark = qv::data::ChangeMark(Def(), QStringLiteral("ZEP"));
            // the other program changes the row the other panel reads, and
            // takes two of the list's rows before its place away
            ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.QVTPADRE SET NOMBRE = 'NUEVO' WHERE CVE = 1")), 0);
            ASSERT_EQ(other->exec(QStringLiteral("DELETE FROM ZEP.QVTBENCH WHERE ID IN (3, 4)")), 0);
            ASSERT_EQ(other->commit(), 0) << other->error().message.toStdString();
            EXPECT_TRUE(reader.sees(*this, mark));
            // a reading of its own after it sees it too
            EXPECT_EQ(Name(), QStringLiteral("NUEVO"));
            // the list paged on to its end: each of its rows once, in order
            Cursor& list = List();
            for (int st = list.FetchNext(); st == 0; st = list.FetchNext())
                delivered << list.GetLong(1);
            EXPECT_EQ(list.Status(), 101);
            QList<int> expected;
            for (int id = 1; id <= kRows; ++id)
                expected << id;
            EXPECT_EQ(delivered, expected);
            list.SetClosable();
            SecondList().SetClosable();
            List().SetFetchSize(0);
        }
    EXPECT_EQ(round, int(Kinds().size() * Readers().size()));
}

INSTANTIATE_TEST_SUITE_P(Engines, OpenScans, BothEngines(), EngineName);

// A list left open between its clerk's pages while another program commits
// shows the table as it stood when the list read its first row, to its end:
// every row of that state once, at its place in the list's order, whatever
// the other program deleted, added, changed or moved in that order meanwhile
// (a row the list had read moved to the part not read yet, the next row
// moved to the part read), whatever the order (its key, a column it selects
// or does not, an expression, a value many rows or every row share, rows of
// two tables), on both engines. The changes are made around the place the
// embedded engine's list had read to, ahead of its clerk, when another
// reading ran: its first page and as many rows again as it reads ahead then
// (256), the 306th row in its order being the last.
class ListsBetweenPages : public OpenScans {
public:
    // What `delivered` holds twice and what of `expected` it lacks, told by
    // the rows' IDs ("" when neither).
    static QString TwiceOrNever(const QList<int>& delivered, const QList<int>& expected)
    {
        QStringList twice, never;
        QSet<int> seen;
        for (const int id : delivered)
            if (seen.contains(id))
                twice << QString::number(id);
            else
                seen.insert(id);
        for (const int id : expected)
            if (!seen.contains(id))
                never << QString::number(id);
        if (twice.isEmpty() && never.isEmpty())
            return {};
        return u"read twice: %1; never read: %2"_s.arg(twice.join(u' '), never.join(u' '));
    }
    // Where `delivered` first departs from `expected` ("" when it does not).
    static QString FirstDeparture(const QList<int>& delivered, const QList<int>& expected)
    {
        for (qsizetype k = 0; k < std::max(delivered.size(), expected.size()); ++k) {
            const QString d = k < delivered.size() ? QString::number(delivered[k]) : u"(the end)"_s;
            const QString e = k < expected.size() ? QString::number(expected[k]) : u"(the end)"_s;
            if (d != e)
                return u"row %1 is %2 where %3 was"_s.arg(k + 1).arg(d, e);
        }
        return {};
    }
    // 1000 rows, IDs 10 apart so that a row fits between two, ten to a key
    // of CLAVE (the keys in the IDs' order), all of the same ESTADO; each
    // known by its CANTIDAD, its first ID, wherever it moves.
    void TenToAKey()
    {
        QStringList rows{QStringLiteral("DELETE FROM ZEP.QVTBENCH"), QStringLiteral("DELETE FROM ZEP.QVTPADRE"),
                         QStringLiteral("INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (1, 'UNO')")};
        QString values;
        for (int k = 1; k <= kRows; ++k) {
            values += QStringLiteral("%1(%2, %2, %3, 'A')")
                          .arg(values.isEmpty() ? QString() : QStringLiteral(", "))
                          .arg(k * 10)
                          .arg(Key(k * 10));
            if (k % 250 == 0) {
                rows << QStringLiteral("INSERT INTO ZEP.QVTBENCH (ID, CANTIDAD, CLAVE, ESTADO) VALUES ") + values;
                values.clear();
            }
        }
        Exec(rows);
    }
    // The CLAVE of a row of that ID (quoted): its ten's.
    static QString Key(int id) { return u"'G%1'"_s.arg((id / 10 - 1) / 10, 3, 10, QLatin1Char('0')); }
    // The row of ID `from` moved to just after the row of ID `after` in
    // every order of its key (ID and CLAVE), its CANTIDAD kept.
    static QString Move(int from, int after)
    {
        return u"UPDATE ZEP.QVTBENCH SET ID = %2, CLAVE = %3 WHERE ID = %1"_s.arg(from).arg(after + 5).arg(Key(after + 5));
    }
};

TEST_P(ListsBetweenPages, AListShowsTheTableAsItStoodAtItsFirstRowWhateverAnotherProgramChanged)
{
    constexpr int kLastRead = kPage + 256;
    struct Order {
        const char* name;
        const char* sql;
    } orders[] = {
        {"by its key", "SELECT CANTIDAD, ID, CLAVE, MONTO FROM ZEP.QVTBENCH ORDER BY ID"},
        {"by its key, descending", "SELECT CANTIDAD, ID, CLAVE, MONTO FROM ZEP.QVTBENCH ORDER BY ID DESC"},
        {"by a column many rows share", "SELECT CANTIDAD, ID, CLAVE, MONTO FROM ZEP.QVTBENCH B ORDER BY B.CLAVE"},
        // an order the list's columns do not show
        {"by its key, which it shows only as a sum", "SELECT CANTIDAD, ID + 0 AS N, MONTO FROM ZEP.QVTBENCH ORDER BY ID"},
        {"by a column many rows share, which it does not select",
         "SELECT B.CANTIDAD, B.MONTO FROM ZEP.QVTBENCH B ORDER BY B.CLAVE"},
        {"by an expression", "SELECT CANTIDAD, MONTO FROM ZEP.QVTBENCH ORDER BY 0 - ID DESC"},
        // a tie longer than the rows read ahead
        {"by a value every row shares", "SELECT CANTIDAD, CLAVE FROM ZEP.QVTBENCH ORDER BY ESTADO"},
        // rows of two tables, each row of the list a pair
        {"by a column many rows share, over two tables",
         "SELECT B.CANTIDAD, B.CLAVE, P.NOMBRE FROM ZEP.QVTBENCH B JOIN ZEP.QVTPADRE P ON P.CVE = 1 ORDER BY B.CLAVE"},
    };
    // What another program changes, around the last row read (L) in the
    // list's order.
    struct Change {
        const char* name;
        std::function<QStringList(const QList<int>& order)> sql;   // `order`: the IDs as the list first read them
    } changes[] = {
        {"the last row deleted",
         [](const QList<int>& o) { return QStringList{u"DELETE FROM ZEP.QVTBENCH WHERE ID = %1"_s.arg(o[kLastRead - 1])}; }},
        {"it and two rows before it deleted",
         [](const QList<int>& o) {
             return QStringList{u"DELETE FROM ZEP.QVTBENCH WHERE ID IN (%1, %2, %3)"_s.arg(o[kLastRead - 1])
                                    .arg(o[kLastRead - 2])
                                    .arg(o[kLastRead - 10])};
         }},
        {"it deleted, two rows added before it",
         [](const QList<int>& o) {
             return QStringList{u"DELETE FROM ZEP.QVTBENCH WHERE ID = %1"_s.arg(o[kLastRead - 1]),
                                u"INSERT INTO ZEP.QVTBENCH (ID, CANTIDAD, CLAVE, ESTADO) SELECT ID + 1, ID + 1, CLAVE, "
                                "ESTADO FROM ZEP.QVTBENCH WHERE ID IN (%1, %2)"_s.arg(o[10])
                                    .arg(o[kLastRead - 3])};
         }},
        {"it deleted, a row added at its place and one just after, the next one deleted",
         [](const QList<int>& o) {
             return QStringList{u"DELETE FROM ZEP.QVTBENCH WHERE ID IN (%1, %2)"_s.arg(o[kLastRead - 1]).arg(o[kLastRead]),
                                u"INSERT INTO ZEP.QVTBENCH (ID, CANTIDAD, CLAVE, ESTADO) SELECT ID + 1, ID + 1, CLAVE, "
                                "ESTADO FROM ZEP.QVTBENCH WHERE ID = %1"_s.arg(o[kLastRead - 2]),
                                u"INSERT INTO ZEP.QVTBENCH (ID, CANTIDAD, CLAVE, ESTADO) SELECT ID - 1, ID - 1, CLAVE, "
                                "ESTADO FROM ZEP.QVTBENCH WHERE ID = %1"_s.arg(o[kLastRead + 1])};
         }},
        {"it kept, two rows before it deleted, rows after it deleted and added",
         [](const QList<int>& o) {
             return QStringList{u"DELETE FROM ZEP.QVTBENCH WHERE ID IN (%1, %2, %3, %4)"_s.arg(o[3])
                                    .arg(o[kLastRead - 5])
                                    .arg(o[kLastRead + 3])
                                    .arg(o[900]),
                                u"INSERT INTO ZEP.QVTBENCH (ID, CANTIDAD, CLAVE, ESTADO) SELECT ID + 1, ID + 1, CLAVE, "
                                "ESTADO FROM ZEP.QVTBENCH WHERE ID IN (%1, %2)"_s.arg(o[kLastRead + 10])
                                    .arg(o[950])};
         }},
        // what the list shows changed, not its place in the order: in a tie,
        // a row read before the last one and one not read yet
        {"it and rows around it changed outside the order",
         [](const QList<int>& o) {
             return QStringList{u"UPDATE ZEP.QVTBENCH SET MONTO = 7, NOMBRE = 'X' WHERE ID IN (%1, %2, %3)"_s
                                    .arg(o[kLastRead - 1])
                                    .arg(o[kLastRead - 3])
                                    .arg(o[kLastRead + 1]),
                                u"UPDATE ZEP.QVTPADRE SET NOMBRE = 'OTRO' WHERE CVE = 1"_s};
         }},
        {"it changed outside the order, a row before it deleted",
         [](const QList<int>& o) {
             return QStringList{u"UPDATE ZEP.QVTBENCH SET MONTO = 8 WHERE ID = %1"_s.arg(o[kLastRead - 1]),
                                u"DELETE FROM ZEP.QVTBENCH WHERE ID = %1"_s.arg(o[20])};
         }},
        // rows moved in the order, across the last row read
        {"a row of the first page moved ahead of it",
         [](const QList<int>& o) { return QStringList{Move(o[10], o[kLastRead + 30])}; }},
        {"it moved ahead of rows not read yet",
         [](const QList<int>& o) { return QStringList{Move(o[kLastRead - 1], o[kLastRead + 40])}; }},
        {"the next row moved behind it, among the first page",
         [](const QList<int>& o) { return QStringList{Move(o[kLastRead], o[20])}; }},
        {"a row of the first page moved ahead of it and the next row moved behind it",
         [](const QList<int>& o) { return QStringList{Move(o[10], o[kLastRead + 30]), Move(o[kLastRead], o[20])}; }},
        {"a row of the first page deleted",
         [](const QList<int>& o) { return QStringList{u"DELETE FROM ZEP.QVTBENCH WHERE ID = %1"_s.arg(o[5])}; }},
    };
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    int rounds = 0;
    for (const Order& order : orders)
        for (const Change& change : changes) {
            SCOPED_TRACE(QStringLiteral("%1; %2").arg(QString::fromLatin1(order.name), QString::fromLatin1(change.name))
                             .toStdString());
            TenToAKey();
            Cursor& list = Cursor::Declare(Def(), QStringLiteral("QT014%1").arg(int(&order - orders)), "QVTEST",
                                           QString::fromLatin1(order.sql));
            list.SetFetchSize(kPage);   // the server's list read by pages too
            // the list as it reads the rows before anything changes
            QList<int> before;
            for (int st = list.FetchFirst(); st == 0; st = list.FetchNext())
                before << list.GetLong(1);
            ASSERT_EQ(before.size(), kRows);
            FirstPage(list);
            ASSERT_EQ(Lookup(), 1);   // another reading, the list's next page pending
            const QStringList sql = change.sql(before);
            for (const QString& s : sql)
                ASSERT_EQ(other->exec(s), 0) << s.toStdString() << ": " << other->error().message.toStdString();
            ASSERT_EQ(other->commit(), 0) << other->error().message.toStdString();
            ASSERT_EQ(Lookup(), 1);   // and another after the commit
            for (int st = list.FetchNext(); st == 0; st = list.FetchNext())
                delivered << list.GetLong(1);
            EXPECT_EQ(list.Status(), 101);
            list.SetClosable();
            EXPECT_EQ(TwiceOrNever(delivered, before), QString());
            EXPECT_EQ(FirstDeparture(delivered, before), QString());
            ++rounds;
        }
    EXPECT_EQ(rounds, int(std::size(orders) * std::size(changes)));
}

// More lists left open at once than the embedded engine keeps apart (each
// list another's next page pending when it opens): each still shows the
// table as it stood at its own first row, and every reading the program
// makes afterwards (one of them planned ahead) sees what another program
// committed meanwhile.
TEST_P(ListsBetweenPages, ManyListsOpenAtOnceEachShowTheirOwnFirstState)
{
    constexpr int kLists = 9;
    TenToAKey();
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    // the reading after them planned ahead, as a program plans its first ones
    Cursor::Declare(Def(), "QT0133", "QVTEST", "SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = ?").SetShort(1, 1).PlanAhead();
    QCoreApplication::processEvents();
    std::vector<Cursor*> lists;
    std::vector<QList<int>> read(kLists), expected(kLists);
    for (int n = 0; n < kLists; ++n)
        for (int id = n * 100 + 10; id <= kRows * 10; id += 10)
            expected[size_t(n)] << id;
    for (int n = 0; n < kLists; ++n) {
        Cursor& c = Cursor::Declare(Def(), QStringLiteral("QT015%1").arg(n), "QVTEST",
                                    "SELECT ID FROM ZEP.QVTBENCH WHERE ID > ? ORDER BY ID");
        c.SetFetchSize(kPage);
        c.SetLong(1, n * 100);
        // each list opened after the other program changed the table once more
        if (n > 0) {
            ASSERT_EQ(other->exec(u"DELETE FROM ZEP.QVTBENCH WHERE ID = %1"_s.arg(kRows * 10 - n * 10 + 10)), 0);
            ASSERT_EQ(other->commit(), 0) << other->error().message.toStdString();
            // the lists open before keep it
            for (int k = n; k < kLists; ++k)
                expected[size_t(k)].removeAll(kRows * 10 - n * 10 + 10);
        }
        int st = c.FetchFirst();
        for (int row = 0; st == 0 && row < kPage; ++row) {
            read[size_t(n)] << c.GetLong(1);
            if (row + 1 < kPage)
                st = c.FetchNext();
        }
        ASSERT_EQ(st, 0);
        lists.push_back(&c);
    }
    ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.QVTPADRE SET NOMBRE = 'NUEVO' WHERE CVE = 1")), 0);
    ASSERT_EQ(other->exec(QStringLiteral("DELETE FROM ZEP.QVTBENCH WHERE ID IN (2000, 3000)")), 0);
    ASSERT_EQ(other->commit(), 0) << other->error().message.toStdString();
    EXPECT_EQ(Name(), QStringLiteral("NUEVO"));
    for (int n = 0; n < kLists; ++n) {
        SCOPED_TRACE(n);
        Cursor& c = *lists[size_t(n)];
        for (int st = c.FetchNext(); st == 0; st = c.FetchNext())
            read[size_t(n)] << c.GetLong(1);
        EXPECT_EQ(c.Status(), 101);
        EXPECT_EQ(TwiceOrNever(read[size_t(n)], expected[size_t(n)]), QString());
        EXPECT_EQ(FirstDeparture(read[size_t(n)], expected[size_t(n)]), QString());
        c.SetClosable();
    }
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.QVTBENCH")), QString::number(kRows - kLists + 1 - 2));
}

// A row of a list that cannot be read (a value its statement cannot turn
// into a number) fails the reading that reaches it, whatever read the list
// ahead meanwhile (another reading, this program's own write): the list
// never ends in silence before it as if it had no more rows.
TEST_P(ListsBetweenPages, ARowThatCannotBeReadIsToldWhereTheListReachesIt)
{
    struct Between {
        const char* name;
        std::function<void(ListsBetweenPages&)> act;
        const char* written;   // the name the other table keeps
    } betweens[] = {
        {"another reading", [](ListsBetweenPages& t) { EXPECT_EQ(t.Lookup(), 1); }, "UNO"},
        {"this program's own write",
         [](ListsBetweenPages&) {
             Cursor& w = Cursor::Declare(Def(), "QT0160", "QVTEST", "UPDATE ZEP.QVTPADRE SET NOMBRE = 'DOS' WHERE CVE = 1");
             ASSERT_EQ(w.Execute(), 0);
             ASSERT_EQ(qv::data::CommitAll(), 0);
         },
         "DOS"},
    };
    for (const Between& between : betweens) {
        SCOPED_TRACE(between.name);
        TenToAKey();
        Exec({QStringLiteral("UPDATE ZEP.QVTBENCH SET NOTA = '1'"),
              QStringLiteral("UPDATE ZEP.QVTBENCH SET NOTA = 'X' WHERE ID = 2000")});   // the 200th
        Cursor& list = Cursor::Declare(Def(), "QT0161", "QVTEST",
                                       "SELECT ID, TO_NUMBER(NOTA) FROM ZEP.QVTBENCH ORDER BY ID");
        list.SetFetchSize(kPage);
        QList<int> read;
        int st = list.RawFetchFirst();
        for (; st == 0 && read.size() < kPage; st = list.RawFetchNext())
            read << list.GetLong(1);
        ASSERT_EQ(st, 0);
        between.act(*this);
        for (; st == 0; st = list.RawFetchNext())
            read << list.GetLong(1);
        EXPECT_EQ(st, 1) << "the list ended after " << read.size() << " rows";
        EXPECT_EQ(Peek(QStringLiteral("SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 1")), QString::fromLatin1(between.written));
        EXPECT_LT(read.size(), 200);
        EXPECT_GE(read.size(), kPage);
        const short status = qvmdlcon_MOD::DecodeStatus(st, Def(), QString(), QStringLiteral("QVTEST"), 2, false);
        EXPECT_NE(status, 0);
        EXPECT_NE(status, 101);
        list.SetClosable();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ListsBetweenPages, BothEngines(), EngineName);

} // namespace

// A reading left open between a clerk's actions (a panel's page read, its
// next page pending) holds nothing another reading of the program sees: once
// another program commits, every other reading of this program (another
// panel's statement, its change mark, a reading sent ahead) sees the commit,
// whatever state the open one is in; and the open one, paged on to its end,
// gives each of its rows once, in its order, rows before its place gone or
// not. The embedded engine's connection shares one snapshot among the
// statements it runs while one is open; the server gives each its own.
#include "DbFixture.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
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

// The embedded engine's list set aside (its snapshot given up, the rows it
// had ready kept) goes on, paged past those rows, after the last row it
// read, by that row's place in the statement's order, whatever another
// program deleted or inserted meanwhile before that place, at it or after
// it: every row of the list is read once, those before the place as they
// were, those after it as they stand now. Rows the order does not tell
// apart (a tie) are told apart by all their columns. The server keeps the
// list's own snapshot instead.
class ResumedScans : public OpenScans {};

TEST_P(ResumedScans, AListResumesAfterItsLastRowsPlaceInItsOrderWhateverCameOrWent)
{
    // the list keeps its first page's rows and as many again as the engine
    // keeps ready once another reading runs (256 rows): the 306th row in its
    // order is the last one it read
    constexpr int kLastRead = kPage + 256;
    struct Order {
        const char* name;
        const char* sql;
        bool unique;
    } orders[] = {
        {"by its key", "SELECT ID, CLAVE, MONTO FROM ZEP.QVTBENCH ORDER BY ID", true},
        {"by its key, descending", "SELECT ID, CLAVE, MONTO FROM ZEP.QVTBENCH ORDER BY ID DESC", true},
        {"by a column many rows share", "SELECT ID, CLAVE, MONTO FROM ZEP.QVTBENCH B ORDER BY B.CLAVE", false},
        // an order the list's columns do not show
        {"by its key, which it shows only as a sum", "SELECT ID + 0 AS N, MONTO FROM ZEP.QVTBENCH ORDER BY ID", true},
        {"by a column many rows share, which it does not select",
         "SELECT B.ID, B.MONTO FROM ZEP.QVTBENCH B ORDER BY B.CLAVE", false},
        // rows of two tables, each row of the list a pair
        {"by a column many rows share, over two tables",
         "SELECT B.ID, B.CLAVE, P.NOMBRE FROM ZEP.QVTBENCH B JOIN ZEP.QVTPADRE P ON P.CVE = 1 ORDER BY B.CLAVE", false},
    };
    // What another program changes, around the last row read (L) in the
    // list's order: its IDs are 10 apart, so a row fits between two.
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
                                u"INSERT INTO ZEP.QVTBENCH (ID, CLAVE) SELECT ID + 1, CLAVE FROM ZEP.QVTBENCH WHERE "
                                "ID IN (%1, %2)"_s.arg(o[10])
                                    .arg(o[kLastRead - 3])};
         }},
        {"it deleted, a row added at its place and one just after, the next one deleted",
         [](const QList<int>& o) {
             return QStringList{u"DELETE FROM ZEP.QVTBENCH WHERE ID IN (%1, %2)"_s.arg(o[kLastRead - 1]).arg(o[kLastRead]),
                                u"INSERT INTO ZEP.QVTBENCH (ID, CLAVE) SELECT ID + 1, CLAVE FROM ZEP.QVTBENCH WHERE "
                                "ID = %1"_s.arg(o[kLastRead - 2]),
                                u"INSERT INTO ZEP.QVTBENCH (ID, CLAVE) SELECT ID - 1, CLAVE FROM ZEP.QVTBENCH WHERE "
                                "ID = %1"_s.arg(o[kLastRead + 1])};
         }},
        {"it kept, two rows before it deleted, rows after it deleted and added",
         [](const QList<int>& o) {
             return QStringList{u"DELETE FROM ZEP.QVTBENCH WHERE ID IN (%1, %2, %3, %4)"_s.arg(o[3])
                                    .arg(o[kLastRead - 5])
                                    .arg(o[kLastRead + 3])
                                    .arg(o[900]),
                                u"INSERT INTO ZEP.QVTBENCH (ID, CLAVE) SELECT ID + 1, CLAVE FROM ZEP.QVTBENCH WHERE "
                                "ID IN (%1, %2)"_s.arg(o[kLastRead + 10])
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
    };
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    for (const Order& order : orders)
        for (const Change& change : changes) {
            SCOPED_TRACE(QStringLiteral("%1; %2").arg(QString::fromLatin1(order.name), QString::fromLatin1(change.name))
                             .toStdString());
            // 1000 rows, ten to a key of CLAVE, the keys in the IDs' order
            QStringList rows{QStringLiteral("DELETE FROM ZEP.QVTBENCH"), QStringLiteral("DELETE FROM ZEP.QVTPADRE"),
                             QStringLiteral("INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (1, 'UNO')")};
            QString values;
            for (int k = 1; k <= kRows; ++k) {
                values += QStringLiteral("%1(%2, 'G%3')")
                              .arg(values.isEmpty() ? QString() : QStringLiteral(", "))
                              .arg(k * 10)
                              .arg((k - 1) / 10, 3, 10, QLatin1Char('0'));
                if (k % 250 == 0) {
                    rows << QStringLiteral("INSERT INTO ZEP.QVTBENCH (ID, CLAVE) VALUES ") + values;
                    values.clear();
                }
            }
            Exec(rows);
            Cursor& list = Cursor::Declare(Def(), QStringLiteral("QT014%1").arg(int(&order - orders)), "QVTEST",
                                           QString::fromLatin1(order.sql));
            // the list as it reads the rows before anything changes
            QList<int> before;
            for (int st = list.FetchFirst(); st == 0; st = list.FetchNext())
                before << list.GetLong(1);
            ASSERT_EQ(before.size(), kRows);
            FirstPage(list);
            ASSERT_EQ(Lookup(), 1);   // another reading: the list is set aside with the rows it has ready
            const QStringList sql = change.sql(before);
            for (const QString& s : sql)
                ASSERT_EQ(other->exec(s), 0) << s.toStdString() << ": " << other->error().message.toStdString();
            ASSERT_EQ(other->commit(), 0) << other->error().message.toStdString();
            for (int st = list.FetchNext(); st == 0; st = list.FetchNext())
                delivered << list.GetLong(1);
            EXPECT_EQ(list.Status(), 101);
            list.SetClosable();
            // what the list had read, then every row as it now stands that
            // comes after the last one's place (a tie with it: not read yet)
            const QList<int> read = before.mid(0, kLastRead);
            const int last = read.last();
            const auto key = [&](int id) { return order.unique ? id : (id / 10 - 1) / 10; };
            const bool descending = QByteArray(order.sql).endsWith("DESC");
            QList<int> now;
            for (const QString& id : Peek(u"SELECT GROUP_CONCAT(ID) FROM ZEP.QVTBENCH"_s).split(u','))
                now << id.toInt();
            QList<int> after;
            for (const int id : now) {
                const int c = key(id) == key(last) ? 0 : (key(id) < key(last)) != descending ? -1 : 1;
                if (c > 0 || (c == 0 && !read.contains(id)))
                    after << id;
            }
            std::sort(after.begin(), after.end());
            if (descending)
                std::reverse(after.begin(), after.end());
            QList<int> rest = delivered.mid(kLastRead);
            EXPECT_EQ(delivered.mid(0, kLastRead), read);
            if (!order.unique)   // within a tie the engine's own order
                std::sort(rest.begin(), rest.end(), [&](int a, int b) { return key(a) != key(b) ? key(a) < key(b) : a < b; });
            EXPECT_EQ(rest, after);
            EXPECT_EQ(QSet<int>(delivered.begin(), delivered.end()).size(), delivered.size()) << "a row read twice";
        }
}

INSTANTIATE_TEST_SUITE_P(Engines, ResumedScans, EmbeddedOnly(), EngineName);

} // namespace

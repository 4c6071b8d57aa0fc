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
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

using namespace zeptest;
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

} // namespace

// The employee refresh: personnel rows of the human-resources schema become
// employees of branch 1, unit 1; a known employee keeps its name and takes
// the area and account; all of it is one unit of work.
#include "tests/support/ScreenTest.h"

#include "revenue/concepts/PACTEMPLEA_MOD.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

using namespace Qt::StringLiterals;
using qv::data::Engine;
using zeptest::EngineName;

namespace {

// Needs no database: both conversions are called directly on plain text.
TEST(EmployeeRefreshValues, RfcLosesItsSeparatorsAndAreaIsTheLeadingNumber)
{
    const struct {
        const char* rfc;
        const char* plain;
    } rfcs[] = {
        {"ABCD-800101-XY1", "ABCD800101XY1"}, {"ABCD800101XY1", "ABCD800101XY1"},
        {"ABC 800101-XY1", "ABC800101XY1"},   {"ABC-800101-XY1  ", "ABC800101XY1"},
    };
    for (const auto& c : rfcs)
        EXPECT_EQ(PACTEMPLEA_MOD::PlainRfc(QString::fromLatin1(c.rfc)), QString::fromLatin1(c.plain)) << c.rfc;
    // Reading stops at the first character that cannot belong to a number, and text without a
    // leading number gives 0. Halves go to the even neighbour: 12.5 becomes 12, 13.5 becomes 14.
    const struct {
        const char* area;
        short number;
    } areas[] = {{" 12ab", 12}, {"7", 7}, {"SIN AREA", 0}, {"", 0}, {"12.5", 12}, {"13.5", 14}, {"-3x", -3}};
    for (const auto& c : areas)
        EXPECT_EQ(PACTEMPLEA_MOD::AreaNumber(QString::fromLatin1(c.area)), c.number) << c.area;
}

// Opens the human-resources connection beside the default one, since the refresh reads persons
// from one schema and writes employees to the other.
class EmployeeRefresh : public zeptest::ScreenTest {
protected:
    EmployeeRefresh()
        : ScreenTest({.demo = true, .resetTables = {u"ZEP.EMPLEADOS"_s, u"REC_HUM.PERSONALLABORAL"_s}},
                     {u"Default"_s, u"rec_hum"_s}) {}
    // The columns are put into the statement as they are, so several can be joined with '|' and
    // compared in one go. They must hold no %1 or %2, because the second arg call works on the
    // text the first one made.
    QString Employee(const char* columns, int number)
    {
        return Peek(u"SELECT %1 FROM ZEP.EMPLEADOS WHERE emep = 1 AND scep = 1 AND numemp = %2"_s
                        .arg(QString::fromLatin1(columns))
                        .arg(number));
    }
};

TEST_P(EmployeeRefresh, NewPersonsAreAddedAndKnownOnesTakeAreaAndAccount)
{
    // Employee 1502 exists beforehand with values unlike those of the personnel row, so each
    // column shows whether the refresh kept or replaced it.
    Exec({u"INSERT INTO ZEP.EMPLEADOS (emep, scep, numemp, alep, nomemp, rfcemp, cvepto, arearesp, ctaemp, are2005, "
          "puesto, nomare05) VALUES (1, 1, 1502, 0, 'NOMBRE ANTERIOR', 'XXXX000000XX0', 'OLD', 3, '111', 3, 'P', 'A')"_s});
    PACTEMPLEA_MOD::Execute();
    EXPECT_EQ(messages, QStringList{u"Empleados Actualizados..."_s});
    // For a new person both area columns get the same number, here 12. The account keeps its
    // leading zero, so it must stay text all the way.
    EXPECT_EQ(Employee("nomemp || '|' || rfcemp || '|' || cvepto || '|' || arearesp || '|' || are2005 || '|' || ctaemp", 1501),
              "MARIA LOPEZ HERNANDEZ|LOHM800101AB1|AUX01|12|12|0123456789");
    EXPECT_EQ(Employee("rfcemp || '|' || are2005", 1503), "ASU900101QW3|0");
    // Known: name, RFC, post and responsible area stay.
    EXPECT_EQ(Employee("nomemp || '|' || rfcemp || '|' || cvepto || '|' || arearesp || '|' || are2005 || '|' || ctaemp", 1502),
              "NOMBRE ANTERIOR|XXXX000000XX0|OLD|3|7|9876543210");

    // Twice in a row: nothing more is added.
    messages.clear();
    PACTEMPLEA_MOD::Execute();
    EXPECT_EQ(messages, QStringList{u"Empleados Actualizados..."_s});
    // The three are 1501 and 1503, added by the first run, and 1502, inserted above.
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.EMPLEADOS"_s), "3");
}

TEST_P(EmployeeRefresh, AFailureWritesNothingAndSaysSo)
{
    const auto previous = qv::data::SetLockWaitHook([](int, const QString&) { return false; });
    if (GetParam() == Engine::Postgres) {
        // The server waits for a held key without end unless told otherwise.
        qvcsgral_MOD::ConnectOnce();
        // The timeout belongs to the session, so it is set on the default connection, after that
        // has been opened. It ends the wait after one second with an error.
        ASSERT_EQ(qv::data::Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"XLOCKTO"_s, u"TEST"_s,
                                            u"SET lock_timeout = '1s'"_s)
                      .Execute(),
                  0);
    }
    {
        auto other = OtherProgram();
        // Left uncommitted on purpose: the other program holds key 1502 while the refresh tries to
        // store the same employee.
        ASSERT_EQ(other->exec(u"INSERT INTO ZEP.EMPLEADOS (emep, scep, numemp) VALUES (1, 1, 1502)"_s), 0);
        PACTEMPLEA_MOD::Execute();
        other->rollback();
    }
    qv::data::SetLockWaitHook(previous);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(u"Empleados no actualizados"_s)) << messages.first().toStdString();
    // The other program's row was rolled back too, so 0 means that no person was left behind by
    // the failed refresh, not even one whose own key was free.
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.EMPLEADOS"_s), "0");
}

INSTANTIATE_TEST_SUITE_P(Engines, EmployeeRefresh, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace

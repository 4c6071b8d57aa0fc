// The budget checks of a line (CECOPRE cover through the llamarest servlet,
// budget item cover through the availability program and adequacies), the
// budget and penalties web-service clients, and the start-up penalty import.
#include "tests/support/BuildPaths.h"
#include "tests/support/SoapFailureCases.h"
#include "tests/support/StampingTest.h"

#include "payables/contra_recibo_elaboration/BudgetCheck.h"
#include "payables/contra_recibo_elaboration/PCPACTUALIZAPENALIZACION_MOD.h"
#include "payables/contra_recibo_elaboration/PCPPENALIZACIONES_MOD.h"
#include "payables/contra_recibo_elaboration/Pelvanox_PenaContra.h"
#include "payables/contra_recibo_elaboration/raridevodizido_AutorizacionCecopre_WS.h"
#include "payables/contra_recibo_elaboration/raridevodizido_BuscaDisponibleCECOPRENAL_WS.h"
#include "payables/contra_recibo_elaboration/raridevodizido_CreaAdecRemanentePartIntCap_WS.h"
#include "payables/shell/UMOSKARINFactory.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QByteArray>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using zeptest::Sim;

// The names by which the simulator knows each service, used alike to set an answer, to make it
// fail and to read back the calls it recorded. The servlet's calls are recorded with their method
// and query, the SOAP services' calls with their request fields.
const QString kBudget = QStringLiteral("budget");
const QString kAdequacy = QStringLiteral("budget_adequacy");
const QString kAuthorisation = QStringLiteral("budget_authorisation");
const QString kLlamarest = QStringLiteral("llamarest");
const QString kPenalties = QStringLiteral("penalties");

// Wraps ready-made result elements in a SOAP 1.1 envelope, for answers the simulator would not
// give by itself. The inner text goes in as XML and is not escaped. One arg() call with three
// values fills all the places in a single pass, so a percent sign inside the inner text is not
// taken for a place marker.
QString envelope(const QString& response, const QString& ns, const QString& inner)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
                          "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><%1 "
                          "xmlns=\"%2\">%3</%1></SOAP-ENV:Body></SOAP-ENV:Envelope>")
        .arg(response, ns, inner);
}

// Every budget and penalties service back to its normal answers and the
// simulator's budget back to the demo's.
void resetBudgetServices()
{
    // The recorded calls have to go as well as the behaviours: a test that calls this once per
    // case then counts the calls of that case alone.
    for (const QString& s : {kBudget, kAdequacy, kAuthorisation, kLlamarest, kPenalties}) {
        Sim().Answer(s);
        Sim().Clear(s);
    }
}

// --- the clients ------------------------------------------------------------

TEST(BudgetClients, AvailabilitySendsTheLineAndTakesBackWhatTheServiceEchoes)
{
    // Without a running simulator nothing below means anything, so this ends the test and prints
    // the simulator's own error.
    ASSERT_TRUE(Sim().Ok()) << qPrintable(Sim().Error());
    Sim().Reset();
    resetBudgetServices();
    // These are plain variables, not constants, because execute takes them by reference and writes
    // the service's echo back into them.
    short branch = 1, unit = 1, mes = 4;
    std::int32_t year = 2026;
    qv::Currency folio = qv::Currency::fromInt(512), area = qv::Currency::fromInt(10),
                 item = qv::Currency::fromInt(21101);
    const double available = raridevodizido_BuscaDisponibleCECOPRENAL_WS().execute(branch, unit, year, folio, area,
                                                                                   item, mes);
    EXPECT_EQ(available, 5000.0);
    EXPECT_EQ(qv::net::SOAPParm_mod::SoapErrCode, 0);
    // One question makes one call, and the amounts travel as bare whole numbers: a Currency of 512
    // is sent as "512", without decimals.
    const QJsonArray calls = Sim().Calls(kBudget);
    ASSERT_EQ(calls.size(), 1);
    const QJsonObject sent = calls.at(0).toObject();
    for (const auto& [name, value] : {std::pair{"Succve", "1"}, {"Unicve", "1"}, {"Ayocecopre", "2026"},
                                      {"Folio", "512"}, {"Area", "10"}, {"Ppartida", "21101"}, {"Mes", "4"}})
        EXPECT_EQ(sent.value(QString::fromLatin1(name)).toString(), QString::fromLatin1(value)) << name;

    // An answer that echoes other values changes the caller's variables.
    Sim().Raw(kBudget, envelope(QStringLiteral("BuscaDisponibleCECOPRENAL_WS.ExecuteResponse"),
                                QStringLiteral("raridevodizido"),
                                QStringLiteral("<Succve>3</Succve><Unicve>2</Unicve><Mes>7</Mes>"
                                               "<Importemes>1234.567</Importemes>")));
    // The answer leaves out year, folio, area and item. Branch, unit and month take the echoed 3,
    // 2 and 7, while the year, which has no element in the answer, stays at 2026.
    EXPECT_EQ(raridevodizido_BuscaDisponibleCECOPRENAL_WS().execute(branch, unit, year, folio, area, item, mes),
              1234.567);
    EXPECT_EQ(branch, 3);
    EXPECT_EQ(unit, 2);
    EXPECT_EQ(mes, 7);
    EXPECT_EQ(year, 2026);
    Sim().Answer(kBudget);
}

// Echoed whole numbers are rounded halves away from zero; one beyond its
// variable, or an amount beyond money's range, fails the call as a service
// error and changes none of the caller's variables.
TEST(BudgetClients, AnEchoedValueBeyondItsVariableIsAServiceErrorAndChangesNothing)
{
    ASSERT_TRUE(Sim().Ok()) << qPrintable(Sim().Error());
    Sim().Reset();
    resetBudgetServices();
    // Set for the failing answers below, which are read from SoapErrCode after each call, and put
    // back to 0 after the loop.
    Sim().SetCancelOnError(2);
    // 2.5 becomes 3, -2.5 becomes -3 and 32767.4 becomes 32767, the largest short, while 32767.5
    // would round to 32768 and fails. 922337203685477.5807 is the largest Currency and still too
    // big for a month; 2147483648 is one more than the year's 32 bits hold; the folio's twenty
    // nines exceed Currency itself. Where a good branch of 3 comes before the bad value, the
    // branch must still stay 1: no variable may be written until all the values have been read.
    const struct {
        const char* answer;
        bool read;
        short branch, unit, month;
    } cases[] = {
        {"<Succve>2.5</Succve><Unicve>-2.5</Unicve><Mes>32767.4</Mes>", true, 3, -3, 32767},
        {"<Succve>70000</Succve>", false, 1, 1, 4},
        {"<Succve>3</Succve><Unicve>2</Unicve><Mes>32767.5</Mes>", false, 1, 1, 4},
        {"<Succve>3</Succve><Mes>922337203685477.5807</Mes>", false, 1, 1, 4},
        {"<Succve>3</Succve><Ayocecopre>2147483648</Ayocecopre>", false, 1, 1, 4},
        {"<Succve>3</Succve><Folio>99999999999999999999</Folio>", false, 1, 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each answer also carries a good amount of 10, so a result of 0 can come from the
        // rejected echo alone and not from a missing amount.
        Sim().Raw(kBudget, envelope(QStringLiteral("BuscaDisponibleCECOPRENAL_WS.ExecuteResponse"),
                                    QStringLiteral("raridevodizido"),
                                    QString::fromLatin1(c.answer) + QStringLiteral("<Importemes>10</Importemes>")));
        // The variables are made anew for each case, as the first case changes them and the others
        // expect the starting values 1, 1 and 4.
        short branch = 1, unit = 1, mes = 4;
        std::int32_t year = 2026;
        qv::Currency folio = qv::Currency::fromInt(512), area = qv::Currency::fromInt(10),
                     item = qv::Currency::fromInt(21101);
        const double available =
            raridevodizido_BuscaDisponibleCECOPRENAL_WS().execute(branch, unit, year, folio, area, item, mes);
        // The comparison gives a bool, so a case fails both when a bad value is accepted and when
        // a good one is refused; the code itself is printed on a mismatch.
        EXPECT_EQ(qv::net::SOAPParm_mod::SoapErrCode == 0, c.read) << qv::net::SOAPParm_mod::SoapErrCode;
        EXPECT_EQ(available, c.read ? 10.0 : 0.0);
        EXPECT_EQ(branch, c.branch);
        EXPECT_EQ(unit, c.unit);
        EXPECT_EQ(mes, c.month);
        EXPECT_EQ(year, 2026);
        EXPECT_EQ(folio, qv::Currency::fromInt(512));
    }
    // The loop uses EXPECT and not ASSERT, so a failed case still arrives here. An early return
    // would leave the setting at 2 for the tests that follow.
    Sim().SetCancelOnError(0);
    Sim().Answer(kBudget);
}

// Runs the shared failure cases against the four SOAP clients. Each entry gives the service, its
// namespace, the response element, the element holding the result, and a function that makes one
// call and returns its result as text.
TEST(BudgetClients, EveryFailureIsReportedWithItsCodeAndText)
{
    ASSERT_TRUE(Sim().Ok()) << qPrintable(Sim().Error());
    Sim().Reset();
    resetBudgetServices();
    zeptest::CheckSoapFailures(Sim(), {"budget", "raridevodizido", "BuscaDisponibleCECOPRENAL_WS.ExecuteResponse",
                                       "Importemes", [] {
                                           // The variables live inside the function, so each
                                           // failure case calls with the same values even if an
                                           // earlier answer was echoed into them.
                                           short b = 1, u = 1, m = 1;
                                           std::int32_t y = 2026;
                                           qv::Currency f = qv::Currency::fromInt(512), a = qv::Currency::fromInt(10),
                                                        i = qv::Currency::fromInt(21101);
                                           const double r = raridevodizido_BuscaDisponibleCECOPRENAL_WS().execute(
                                               b, u, y, f, a, i, m);
                                           // A number cannot show by itself that the call failed,
                                           // since 0 is also a possible amount. The error code
                                           // decides, and a failure is handed on as an empty text.
                                           return qv::net::SOAPParm_mod::SoapErrCode == 0 ? QString::number(r)
                                                                                          : QString();
                                       }});
    zeptest::CheckSoapFailures(Sim(), {"budget_adequacy", "raridevodizido",
                                       "CreaAdecRemanentePartIntCap_WS.ExecuteResponse", "Respuesta", [] {
                                           // This client returns the service's text, so its result
                                           // is passed on as it is, with no look at the error
                                           // code.
                                           return raridevodizido_CreaAdecRemanentePartIntCap_WS().execute(
                                               2026, 1, 1, qv::Currency::fromInt(10), qv::Currency::fromInt(21101), 1,
                                               3, QStringLiteral("demo"));
                                       }});
    zeptest::CheckSoapFailures(Sim(), {"budget_authorisation", "raridevodizido",
                                       "AutorizacionCecopre_WS.ExecuteResponse", "Bandera", [] {
                                           return raridevodizido_AutorizacionCecopre_WS().execute(
                                               2026, 1, 1, qv::Currency::fromInt(512), QStringLiteral("C-1"));
                                       }});
    zeptest::CheckSoapFailures(Sim(), {"penalties", "Pelvanox", "PenaContra.ExecuteResponse", "Respuesta", [] {
                                           const short r = Pelvanox_PenaContra().execute(QStringLiteral("PEN-1"), 1);
                                           // The client gives 0 both for an answer other than
                                           // "true" and for a failed call, so here too the error
                                           // code has to tell them apart.
                                           return qv::net::SOAPParm_mod::SoapErrCode == 0 ? QString::number(r)
                                                                                          : QString();
                                       }});
}

// Both requests must trim the trailing blanks of their text values: "C-77   " goes out as "C-77"
// and "demo " as "demo".
TEST(BudgetClients, TheAdequacyAndAuthorisationRequestsCarryTheirValues)
{
    ASSERT_TRUE(Sim().Ok()) << qPrintable(Sim().Error());
    Sim().Reset();
    resetBudgetServices();
    EXPECT_EQ(raridevodizido_AutorizacionCecopre_WS().execute(2026, 1, 1, qv::Currency::fromInt(512),
                                                               QStringLiteral("C-77   ")),
              "S");
    // If no call was recorded, at(0) gives an undefined value and toObject() an empty object, so
    // the comparisons below fail with a message instead of crashing.
    const QJsonObject auth = Sim().Calls(kAuthorisation).at(0).toObject();
    EXPECT_EQ(auth.value(QStringLiteral("Cgayo")).toString(), "2026");
    EXPECT_EQ(auth.value(QStringLiteral("Folcecopre")).toString(), "512");
    EXPECT_EQ(auth.value(QStringLiteral("Num_cont")).toString(), "C-77");

    EXPECT_EQ(raridevodizido_CreaAdecRemanentePartIntCap_WS().execute(
                  2026, 1, 1, qv::Currency::fromInt(10), qv::Currency::fromInt(21101), 2, 3, QStringLiteral("demo ")),
              "ADECUACION REALIZADA");
    // The months sit next to each other in the argument list and have the same kind of value, so 2
    // and 3 are chosen to differ: swapping them would show up as Mesanterior 3 and Mesactual 2.
    const QJsonObject adec = Sim().Calls(kAdequacy).at(0).toObject();
    for (const auto& [name, value] : {std::pair{"Ayo", "2026"}, {"Sucursal", "1"}, {"Unidad", "1"}, {"Area", "10"},
                                      {"Partida", "21101"}, {"Mesanterior", "2"}, {"Mesactual", "3"},
                                      {"Usuario", "demo"}})
        EXPECT_EQ(adec.value(QString::fromLatin1(name)).toString(), QString::fromLatin1(value)) << name;
}

// The result is 1 for the lower-case word "true", trailing blanks allowed, and 0 for anything else
// tried here, including "TRUE" and an empty answer.
TEST(PenaltyClient, OnlyAnExactTrueConfirms)
{
    ASSERT_TRUE(Sim().Ok()) << qPrintable(Sim().Error());
    Sim().Reset();
    resetBudgetServices();
    // The amount argument is a double but is sent as a whole number: 47.6 is rounded to "48", not
    // cut to 47. The document number loses its trailing blanks.
    EXPECT_EQ(Pelvanox_PenaContra().execute(QStringLiteral("PEN-2026-1   "), 47.6), 1);
    EXPECT_EQ(qv::net::SOAPParm_mod::SoapErrText, "No error.");
    const QJsonObject sent = Sim().Calls(kPenalties).at(0).toObject();
    EXPECT_EQ(sent.value(QStringLiteral("Nedoc")).toString(), "PEN-2026-1");
    EXPECT_EQ(sent.value(QStringLiteral("Contrarecibo")).toString(), "48");

    const struct {
        const char* answer;
        short result;
    } cases[] = {{"true   ", 1}, {"false", 0}, {"TRUE", 0}, {"", 0}};
    for (const auto& c : cases) {
        Sim().Raw(kPenalties, envelope(QStringLiteral("PenaContra.ExecuteResponse"), QStringLiteral("Pelvanox"),
                                       QStringLiteral("<Respuesta>%1</Respuesta>").arg(QLatin1String(c.answer))));
        EXPECT_EQ(Pelvanox_PenaContra().execute(QStringLiteral("PEN-1"), 1), c.result) << c.answer;
        // An answer of "false", or an empty one, is a valid reply and not a service error, so the
        // code stays 0 while the result is 0.
        EXPECT_EQ(qv::net::SOAPParm_mod::SoapErrCode, 0) << c.answer;
    }
    Sim().Behave(kPenalties, QStringLiteral("refuse"));
    EXPECT_EQ(Pelvanox_PenaContra().execute(QStringLiteral("PEN-1"), 1), 0);
    Sim().Answer(kPenalties);
}

// The factory knows the class by a string, so renaming the class or dropping its registration
// would still compile; this test is what notices it.
TEST(PenaltyClient, TheProgramsFactoryMakesItByItsTypeName)
{
    const auto made = UMOSKARINFactory::Create(QStringLiteral("Pelvanox_PenaContra"));
    // An ASSERT, because the lines below go through the pointer.
    ASSERT_TRUE(made);
    EXPECT_EQ(made->TypeName(), "Pelvanox_PenaContra");
    EXPECT_TRUE(made->Clone());
    EXPECT_TRUE(made->toxml().contains(QStringLiteral("Pelvanox_PenaContra"))) << qPrintable(made->toxml());
}

// --- the budget checks ------------------------------------------------------

class BudgetCheck : public zeptest::StampingTest {
protected:
    BudgetCheck() : StampingTest({.demo = true}) {}

    // Gives each test settings and a folder for temporary files of its own, and points the
    // availability program at the simulator. TearDown puts the global and the environment back, as
    // both outlive the test.
    void SetUp() override
    {
        StampingTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be looked at here before anything global is changed.
        if (IsSkipped() || HasFatalFailure())
            return;
        resetBudgetServices();
        previousIni_ = QV_DISP_MOD::IniFile;
        // Has to come before Settings, which opens whatever file IniFile names and truncates it;
        // in the other order it would overwrite the settings in use before the test.
        QV_DISP_MOD::IniFile = ini_.filePath(QStringLiteral("UMOSKARIN.INI"));
        // The servlet address ends in a question mark because the values are appended to it
        // directly, as in "llamarest?2026,1,1,512,1,5,demo user". The port is asked of the
        // simulator each time and not fixed.
        Settings(QStringLiteral("http://127.0.0.1:%1/ZEPPres_Prod20/servlet/llamarest?").arg(Sim().Port()),
                 zeptest::BuildFile(QStringLiteral("apps/UVESK")));
        // The availability program runs as a process of its own and sees none of this test's
        // globals. It inherits the environment, which is how it learns where the simulator's
        // services are.
        qputenv("ZEP_UVESK_LOCATIONS", Sim().LocationFile().toLocal8Bit());
        // The parameter files go to a folder of this test's own: a test run
        // beside it (the other engine's) makes its own in the shared one.
        previousTmp_ = qgetenv("TMPDIR");
        // QDir::tempPath() follows TMPDIR on Unix, so ParmFiles looks in this same folder.
        qputenv("TMPDIR", tmp_.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // qgetenv returns an empty array for a variable that was not set, so that state is
        // restored by removing TMPDIR again.
        if (previousTmp_.isEmpty()) qunsetenv("TMPDIR");
        else qputenv("TMPDIR", previousTmp_);
        QV_DISP_MOD::IniFile = previousIni_;
        qunsetenv("ZEP_UVESK_LOCATIONS");
        StampingTest::TearDown();
    }
    // Writes the whole settings file anew, so both values must be given even when a test changes
    // one of them. Tests call it again after SetUp and expect the next check to use the new
    // values.
    void Settings(const QString& llamarest, const QString& program)
    {
        // The file is closed, and with that flushed, when this object goes out of scope, so the
        // settings are on disk before the check reads them.
        QFile f(QV_DISP_MOD::IniFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("[UMOSKARIN]\nLlamarestUrl=" + llamarest + "\nBudgetAvailabilityProgram=" + program + "\n").toUtf8());
    }

    // Runs the CECOPRE check for branch 1, unit 1 and item 21101. The arguments are taken by
    // reference, hence the local copies. The result starts at -1, so a path that never sets it is
    // not mistaken for 0 (not covered) or 1 (covered).
    short Cecopre(const qv::Date& date, std::int32_t cecopre, std::int32_t area, qv::Currency amount,
                  QString user = QStringLiteral("demo"))
    {
        short branch = 1, unit = 1, result = -1;
        qv::Date d = date;
        std::int32_t item = 21101;
        PPRC01_MOD::Execute(branch, unit, d, cecopre, area, item, amount, user, result);
        return result;
    }
    // The same for the budget item check, with area 10 and the user fixed. Here the item varies,
    // because the demo has a budget for 21101 and none for 21102.
    short Item(const qv::Date& date, std::int32_t item, qv::Currency amount)
    {
        short branch = 1, unit = 1, result = -1;
        qv::Date d = date;
        std::int32_t area = 10;
        QString user = QStringLiteral("demo");
        PCPDISPONIBILIDAD_BIG_BANG_MOD::Execute(branch, unit, d, area, item, amount, user, result);
        return result;
    }
    // The query strings the servlet received, in order of arrival, already decoded: a blank in the
    // user name reads as a blank.
    QStringList Queries()
    {
        QStringList q;
        for (const QJsonValue& v : Sim().Calls(kLlamarest))
            q << v.toObject().value(QStringLiteral("query")).toString();
        return q;
    }
    // The parameter files now in the temporary folder. Tests take the list before and after a
    // check and compare the two, so a file left behind shows as a difference.
    static QStringList ParmFiles()
    {
        return QDir(QDir::tempPath()).entryList({QStringLiteral("*_qv.TMP")}, QDir::Files);
    }

    // Both folders are deleted together with the fixture, after TearDown has put IniFile and
    // TMPDIR back.
    QTemporaryDir ini_;
    QTemporaryDir tmp_;
    QString previousIni_;
    QByteArray previousTmp_;
};

// May has 5000 and needs 7000. One availability question comes before the servlet call for January
// and one after it; the second finds enough, so the walk stops at the first month with result 1.
TEST_P(BudgetCheck, AShortCecopreMonthIsCoveredByMovingJanuaryThroughTheServlet)
{
    const short result = Cecopre(qv::Date::fromYmd(2026, 5, 10), 512, 10, qv::Currency::fromInt(7000),
                                 QStringLiteral("  demo user "));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Shown(QStringLiteral("DISPONIBLE_ENERO:        5000")), 1) << qPrintable(messages.join(u'|'));
    // The servlet gets year, branch, unit, folio, month, current month and the
    // account (trimmed, encoded in the address).
    EXPECT_EQ(Queries(), QStringList{QStringLiteral("2026,1,1,512,1,5,demo user")});
    EXPECT_EQ(Sim().Calls(kLlamarest).at(0).toObject().value(QStringLiteral("method")).toString(), "GET");
    // One question before the move and one after it. A third would mean that the walk went on to
    // February although May was already covered.
    EXPECT_EQ(Sim().Calls(kBudget).size(), 2);
    EXPECT_EQ(Shown(QStringLiteral("llamarest?2026,1,1,512,1,5,demo user")), 1);
}

// The same folio 512 passes with area 10 in the other tests, so area 99 alone makes it
// unauthorised. That is decided before a service is asked, and the result is a definite 0 and not
// the untouched -1.
TEST_P(BudgetCheck, AnUnauthorisedCecopreAsksNoService)
{
    EXPECT_EQ(Cecopre(qv::Date::fromYmd(2026, 5, 10), 512, 99, qv::Currency::fromInt(7000)), 0);
    EXPECT_EQ(Shown(QStringLiteral("CECOPRE NO AUTORIZADO...")), 1);
    EXPECT_TRUE(Sim().Calls(kBudget).isEmpty());
    EXPECT_TRUE(Queries().isEmpty());
}

// 100000 is more than the moves can bring together, so the walk runs through all twelve months:
// one servlet call each, with a budget question before and after it, which makes 12 and 24 calls.
TEST_P(BudgetCheck, ACecopreStillShortAfterDecemberWalksEveryMonth)
{
    EXPECT_EQ(Cecopre(qv::Date::fromYmd(2026, 5, 10), 512, 10, qv::Currency::fromInt(100000)), 0);
    EXPECT_EQ(Sim().Calls(kBudget).size(), 24);
    const QStringList q = Queries();
    ASSERT_EQ(q.size(), 12);
    // Its own month comes up too, with month and current month equal.
    EXPECT_EQ(q.at(4), "2026,1,1,512,5,5,demo");
    EXPECT_EQ(Shown(QStringLiteral("DISPONIBLE_DICIEMBRE:  ")), 1);
}

// A failed move ends the walk at January, whatever the cause: an HTTP error, an address that
// cannot be used or a port that refuses the connection. The result is 0 and one message names the
// cause.
TEST_P(BudgetCheck, AServletThatDoesNotMoveTheRemnantEndsTheWalkUncovered)
{
    // a port of this machine nobody listens on
    quint16 closedPort = 0;
    {
        // Listening without a port number lets the system pick a free one. The inner block then
        // closes the server, so the number is known to be valid and a connection to it is refused.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        closedPort = closed.serverPort();
    }
    const QString simulator = QStringLiteral("http://127.0.0.1:%1/ZEPPres_Prod20/servlet/llamarest?").arg(Sim().Port());
    const QString servletNotThere =
        QStringLiteral("http://127.0.0.1:%1/ZEPPres_Prod20/servlet/llamarest?").arg(closedPort);
    // An empty setting stands for the simulator's servlet, so the case without an address has to
    // use a single blank to be different from it.
    const struct {
        const char* what;
        const char* behaviour;
        QString setting;  // empty: the simulator's servlet
        const char* shown;
        int servletCalls;  // the server's own failures are not recorded
    } cases[] = {
        {"refused", "refuse", QString(), "HTTP 409 Conflict", 1},
        {"server error", "http-error", QString(), "HTTP 500", 0},
        {"not an http address", "answer", QStringLiteral("file:///tmp/llamarest?"),
         "no está configurada o no es válida", 0},
        {"no address", "answer", QStringLiteral(" "), "no está configurada o no es válida", 0},
        {"an address without a host", "answer", QStringLiteral("http:///ZEPPres_Prod20/servlet/llamarest?"),
         "no está configurada o no es válida", 0},
        {"servlet not reachable", "answer", servletNotThere, "no movió el remanente: Connection refused", 0},
    };
    for (const auto& c : cases) {
        messages.clear();
        resetBudgetServices();
        Sim().Behave(kLlamarest, QString::fromLatin1(c.behaviour));
        Settings(c.setting.isEmpty() ? simulator : c.setting, zeptest::BuildFile(QStringLiteral("apps/UVESK")));
        EXPECT_EQ(Cecopre(qv::Date::fromYmd(2026, 5, 10), 512, 10, qv::Currency::fromInt(7000)), 0) << c.what;
        EXPECT_EQ(Shown(QString::fromUtf8(c.shown)), 1) << c.what << ": " << qPrintable(messages.join(u'|'));
        // The one question is the one asked before the move. No second question may follow a
        // failed move, as the remnant is still where it was.
        EXPECT_EQ(Sim().Calls(kBudget).size(), 1) << c.what;
        // A refusal with 409 is recorded as a call, while the cases with a bad address must not
        // reach the servlet at all.
        EXPECT_EQ(Queries().size(), c.servletCalls) << c.what;
    }
}

// The message carries both the error code and the service's own fault text, and the CECOPRE counts
// as not covered.
TEST_P(BudgetCheck, AFailedBudgetServiceIsShownPlainly)
{
    Sim().Fault(kBudget, QStringLiteral("SOAP-ENV:Server"), QStringLiteral("sin presupuesto"));
    EXPECT_EQ(Cecopre(qv::Date::fromYmd(2026, 5, 10), 512, 10, qv::Currency::fromInt(7000)), 0);
    EXPECT_EQ(Shown(QStringLiteral("El servicio de presupuesto no respondió (-20005)")), 1)
        << qPrintable(messages.join(u'|'));
    EXPECT_EQ(Shown(QStringLiteral("sin presupuesto")), 1);
}

// Runs the external program once and reads its answer. Only the availability changes: branch and
// date, also passed by reference, come back as they went in, and the parameter file is gone
// afterwards.
TEST_P(BudgetCheck, TheAvailabilityProgramAnswersThroughTheParameterFile)
{
    const QStringList before = ParmFiles();
    short branch = 1, unit = 1;
    qv::Date date = qv::Date::fromYmd(2026, 3, 15);
    std::int32_t area = 10, item = 21101;
    qv::Currency availability;
    EXPECT_EQ(WWS::Execute(branch, unit, date, area, item, availability), 0);
    EXPECT_TRUE(availability == qv::Currency::fromInt(3000)) << qPrintable(availability.toString());
    EXPECT_EQ(branch, 1);
    EXPECT_TRUE(date == qv::Date::fromYmd(2026, 3, 15));
    EXPECT_EQ(ParmFiles(), before);
}

TEST_P(BudgetCheck, AShortBudgetItemIsCoveredByAdequaciesMonthByMonth)
{
    // 3000 a month; March needs 8000: January's and February's remnants.
    EXPECT_EQ(Item(qv::Date::fromYmd(2026, 3, 15), 21101, qv::Currency::fromInt(8000)), 1);
    // The figure under each month is what March has before that month's adequacy: 3000 at January,
    // then 6000 at February. After February it has 9000, which covers 8000, so no third month is
    // tried.
    EXPECT_EQ(messages, (QStringList{QStringLiteral("DISPONIBLE_ENERO_      3000"),
                                     QStringLiteral("ADECUACIÓN_ADECUACION REALIZADA"),
                                     QStringLiteral("DISPONIBLE_FEBRERO_      6000"),
                                     QStringLiteral("ADECUACIÓN_ADECUACION REALIZADA")}));
    const QJsonArray calls = Sim().Calls(kAdequacy);
    ASSERT_EQ(calls.size(), 2);
    // The second adequacy takes from month 2 and gives to month 3. The target stays the month of
    // the date while the source moves on.
    EXPECT_EQ(calls.at(1).toObject().value(QStringLiteral("Mesanterior")).toString(), "2");
    EXPECT_EQ(calls.at(1).toObject().value(QStringLiteral("Mesactual")).toString(), "3");
}

// Two ways to stay uncovered. Without a budget the check gives up at once, silently and without an
// adequacy. A refused adequacy, unlike a failed servlet move, does not end the walk: the remaining
// months are still tried, which gives twelve refusals.
TEST_P(BudgetCheck, AnItemWithoutBudgetOrARefusedAdequacyStaysUncovered)
{
    EXPECT_EQ(Item(qv::Date::fromYmd(2026, 3, 15), 21102, qv::Currency::fromInt(10)), 0);
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(u'|'));
    EXPECT_TRUE(Sim().Calls(kAdequacy).isEmpty());

    Sim().Behave(kAdequacy, QStringLiteral("refuse"));
    EXPECT_EQ(Item(qv::Date::fromYmd(2026, 3, 15), 21101, qv::Currency::fromInt(8000)), 0);
    EXPECT_EQ(Shown(QStringLiteral("ADECUACIÓN_ADECUACION RECHAZADA")), 12);
    EXPECT_EQ(Sim().Calls(kAdequacy).size(), 12);
}

// The parameter file must be removed even when the program never ran to read it. The message
// appears once, so the check stops at the first failed start and does not repeat it for each
// month.
TEST_P(BudgetCheck, AnAvailabilityProgramThatCannotStartIsToldAndLeavesNoFile)
{
    const QStringList before = ParmFiles();
    Settings(QStringLiteral("http://127.0.0.1/"), QStringLiteral("/nonexistent/UVESK"));
    EXPECT_EQ(Item(qv::Date::fromYmd(2026, 3, 15), 21101, qv::Currency::fromInt(8000)), 0);
    EXPECT_EQ(Shown(QStringLiteral("No se pudo ejecutar el programa de disponibilidad presupuestal")), 1);
    EXPECT_EQ(ParmFiles(), before);
}

// Runs each TEST_P of this fixture once per database engine. The client tests above are plain
// TESTs, as they use the simulator and no database.
INSTANTIATE_TEST_SUITE_P(Engines, BudgetCheck, zeptest::BothEngines(), zeptest::EngineName);

// --- the start-up penalty import ---------------------------------------------

class PenaltyImport : public zeptest::StampingTest {
protected:
    // Besides the tables the import writes, the list holds those the tests change themselves:
    // CONSULTA_PENALIZACION gets an extra penalty, BCUOPERATIVAS loses a series and FACT receives
    // issued invoices. A table a new test changes has to be added here, or its rows may reach the
    // next test.
    PenaltyImport()
        : StampingTest({.demo = true,
                        .resetTables = {QStringLiteral("ZEP.CARGA1"), QStringLiteral("ZEP.FACTTMP1"),
                                        QStringLiteral("ZEP.FACTTMP"), QStringLiteral("ZEP.FACT"),
                                        QStringLiteral("ZEP.FOLIOS"), QStringLiteral("ZEP.CONSULTA_PENALIZACION"),
                                        QStringLiteral("ZEP.BCUOPERATIVAS"), QStringLiteral("ZEP.FACTTMPCONSEC")}})
    {
    }
    void SetUp() override
    {
        StampingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        resetBudgetServices();
        // The unit's invoice drafts start empty: the penalty drafts take the series' first numbers.
        Exec({QStringLiteral("DELETE FROM ZEP.FACTTMP1 WHERE emfctmp = 1 AND scfctmp = 1 AND numsertmp = 'FC'"),
              QStringLiteral("DELETE FROM ZEP.FACTTMP WHERE emfctmp = 1 AND scfctmp = 1 AND numsertmp = 'FC'"),
              QStringLiteral("DELETE FROM ZEP.FACTTMPCONSEC WHERE emfctmp = 1 AND scfctmp = 1 AND numsertmp = 'FC'")});
    }
    // Does what the program does at its start for one unit. Calling it a second time in a test
    // stands for the next start.
    static void Import(short branch = 1, short unit = 1) { PCPPENALIZACIONES_MOD::Execute(branch, unit); }
    // The penalty draft of supplier 820 with the lowest number, as "series/number/note", or an
    // empty text when there is none. Peek hands back a single value, so the ordering decides which
    // draft it is.
    QString Drafts()
    {
        return Peek(QStringLiteral("SELECT numsertmp || '/' || numfacttmp || '/' || folcore FROM ZEP.FACTTMP "
                                   "WHERE TipoCoreNE = 20 AND nclientetmp = 820 ORDER BY numfacttmp"));
    }
    // The penalty drafts, and those whose own consecutive is the number they
    // took (the series' drafts are found and numbered by it): "all/right".
    QString OwnConsecutives()
    {
        // The cast drops the leading zeros, so '00000002' matches a consecutive of 2. A clerk's
        // draft has TipoCoreNE 0 and is not counted.
        return Peek(QStringLiteral("SELECT COUNT(*) || '/' || SUM(CASE WHEN consecfactmp = CAST(numfacttmp AS INTEGER) "
                                   "THEN 1 ELSE 0 END) FROM ZEP.FACTTMP WHERE emfctmp = 1 AND scfctmp = 1 AND "
                                   "numsertmp = 'FC' AND TipoCoreNE = 20"));
    }
    // The last number the unit's invoice drafts of series FC handed out.
    QString Reserved()
    {
        return Peek(QStringLiteral("SELECT consecfactmp FROM ZEP.FACTTMPCONSEC WHERE emfctmp = 1 AND scfctmp = 1 AND "
                                   "alfctmp = 0 AND numsertmp = 'FC' AND tipdoctmp = 1"));
    }
    // What the penalties service was told, as "document/contra-recibo". The list is sorted because
    // the order in which the import confirms its penalties is not part of what is tested.
    QStringList Confirmed()
    {
        QStringList d;
        for (const QJsonValue& v : Sim().Calls(kPenalties))
            d << v.toObject().value(QStringLiteral("Nedoc")).toString() + u'/'
                     + v.toObject().value(QStringLiteral("Contrarecibo")).toString();
        d.sort();
        return d;
    }
};

TEST_P(PenaltyImport, EachActivePenaltyBecomesALineAndANumberedDraftAndIsConfirmed)
{
    Import();
    // 7203 is no longer active and 7204 has no VAT.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE provnum = 820 AND tiporne = 20")), "2");
    // The line holds the penalty as a deduction, so amount and VAT are negative: 16 % of 350.50 is
    // 56.08 and of 1200.00 is 192.00.
    const struct {
        int note;
        const char* amount;
        const char* vat;
    } lines[] = {{7201, "-350.50", "-56.08"}, {7202, "-1200.00", "-192.00"}};
    for (const auto& l : lines)
        EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE provnum = 820 AND tiporne = 20 AND "
                                      "notent = %1 AND linea = 99 AND empralma = '1' AND imprne = %2 AND ivarne = %3 "
                                      "AND status1 = 'C' AND crecib = 0 AND parpre = 7232041 AND rubro = 110 AND "
                                      "rnenedoctopena = 'PEN-2026-%1' AND fchrne > '2026-01-01'")
                           .arg(l.note)
                           .arg(QLatin1String(l.amount), QLatin1String(l.vat))),
                  "1")
            << l.note;
    // The first draft of the unit's series is 00000001.
    const QString first = Drafts();
    // Either penalty may be taken first, so both are accepted for number 00000001; the next check
    // makes sure that the two numbers are used without a gap.
    EXPECT_TRUE(first == "FC/00000001/7201" || first == "FC/00000001/7202") << qPrintable(first);
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE TipoCoreNE = 20 AND nclientetmp = 820 AND "
                                  "numfacttmp IN ('00000001', '00000002')")),
              "2");
    EXPECT_EQ(Reserved(), "2");
    EXPECT_EQ(OwnConsecutives(), "2/2");
    // The draft's line carries the same penalty with a positive price, 350.50, and the VAT as a
    // rate of 0.16, in contrast to the negative amounts of the note's line.
    EXPECT_EQ(Peek(QStringLiteral("SELECT T.ComentFactTmp || '/' || T.nomclientetmp || '/' || L.descriptmp FROM "
                                  "ZEP.FACTTMP T JOIN ZEP.FACTTMP1 L ON L.emfctmp = T.emfctmp AND L.scfctmp = "
                                  "T.scfctmp AND L.numsertmp = T.numsertmp AND L.numfacttmp = T.numfacttmp WHERE "
                                  "T.folcore = 7201 AND T.TipoCoreNE = 20 AND L.punitmp = 350.50 AND "
                                  "L.ivalintmp = 0.16 AND L.cantidadtmp = 1")),
              "SUC.1 Uni.1 ALM.1 NE.7201/LACTEOS DE LOS ALTOS SA/PENALIZACION POR INCUMPLIMIENTO.");
    EXPECT_EQ(Confirmed(), (QStringList{QStringLiteral("PEN-2026-7201/1"), QStringLiteral("PEN-2026-7202/1")}));
}

// The penalty drafts are numbered with the clerks' drafts of the series: a
// draft being captured (FC-00000001 of client 555) and a number reserved for
// another (00000004) are passed, and the clerk's draft keeps its own line
// only. A draft whose key exists is never added to: the penalty waits,
// nothing of it written.
TEST_P(PenaltyImport, PenaltyDraftsTakeTheSeriesNextNumberAndLeaveAClerksDraftAlone)
{
    // A clerk's draft for client 555. Number and consecutive are given apart, so that a draft can
    // be made whose key is taken while its consecutive does not show it, as with 00000005 and 0
    // below.
    const auto draft = [](const char* number, int consecutive) {
        return QStringLiteral("INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, "
                              "tipdoctmp, nclientetmp, consecfactmp, folcore, TipoCoreNE) VALUES (1, 1, 0, 'FC', '%1', "
                              "3, 1, 555, %2, 0, 0)")
            .arg(QLatin1String(number))
            .arg(consecutive);
    };
    const QString clerkLine = QStringLiteral(
        "INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, consfactmp, "
        "cantidadtmp, descriptmp, punitmp) VALUES (1, 1, 0, 'FC', '00000001', 3, 1, 1, 2, 'CAJA DE CARTON', 12.00)");
    // No reservation is written for this draft. The import has to notice number 1 from the draft
    // itself, and so gives its own drafts 2 and 3.
    Exec({draft("00000001", 1), clerkLine});
    Import();
    // The count and the text together show that no penalty line was added under the clerk's number
    // and that his line was not replaced.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) || '/' || MIN(descriptmp) FROM ZEP.FACTTMP1 WHERE numfacttmp = "
                                  "'00000001'")),
              "1/CAJA DE CARTON");
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE TipoCoreNE = 20 AND nclientetmp = 820 AND "
                                  "numfacttmp IN ('00000002', '00000003')")),
              "2");
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE descriptmp = 'PENALIZACION POR "
                                  "INCUMPLIMIENTO.' AND numfacttmp IN ('00000002', '00000003')")),
              "2");
    EXPECT_EQ(Reserved(), "3");
    EXPECT_EQ(OwnConsecutives(), "2/2");

    // A reservation of the capture is passed; a draft that sits on the next
    // number (written without its consecutive) keeps its key and the penalty
    // waits for the next start, which takes the number after it.
    Exec({QStringLiteral("DELETE FROM ZEP.CARGA1 WHERE provnum = 820 AND notent = 7202"),
          QStringLiteral("DELETE FROM ZEP.FACTTMP1 WHERE numfacttmp <> '00000001'"),
          QStringLiteral("DELETE FROM ZEP.FACTTMP WHERE folcore = 7202"),
          QStringLiteral("UPDATE ZEP.FACTTMPCONSEC SET consecfactmp = 4"), draft("00000005", 0)});
    // The reservation of 4 makes 5 the next number, and the draft already sitting there blocks it.
    // Note 7201 still has its line from the first import, so 7202 is the one penalty being tried.
    Import();
    // The note's line must be missing too. If it were written without its draft, the next start
    // could take the penalty for finished.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE provnum = 820 AND notent = 7202")), "0");
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numfacttmp = '00000005' AND "
                                  "nclientetmp = 555 AND TipoCoreNE = 0")),
              "1");
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numfacttmp = '00000005'")), "0");
    // Number 5 is not tried again: the failed attempt must leave the series moved on, or each
    // later start would stop at the same draft.
    Import();
    EXPECT_EQ(Peek(QStringLiteral("SELECT numfacttmp FROM ZEP.FACTTMP WHERE folcore = 7202 AND TipoCoreNE = 20")),
              "00000006");
    // The two counted are 7201's draft from the first import and 7202's new one with consecutive
    // 6.
    EXPECT_EQ(OwnConsecutives(), "2/2");
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE provnum = 820 AND notent = 7202")), "1");
}

// The lines and drafts do not depend on the confirmation: they are kept when the service is down,
// and the next start sends the confirmations again without writing the drafts twice.
TEST_P(PenaltyImport, APenaltyServiceDownLeavesTheStartGoingAndTheNextStartOnlyResends)
{
    Sim().HttpError(kPenalties, 503);
    Import();   // nothing is raised: the program starts
    // The failure is left in SoapErrCode, where it can be read after the import has returned
    // normally.
    EXPECT_LT(qv::net::SOAPParm_mod::SoapErrCode, -10000);
    const QString drafts = Drafts();
    EXPECT_FALSE(drafts.isEmpty());
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE TipoCoreNE = 20 AND nclientetmp = 820")), "2");

    Sim().Answer(kPenalties);
    // Empties the record, so that Confirmed() below shows what the second start sent and nothing
    // from the first.
    Sim().Clear(kPenalties);
    Import();
    EXPECT_EQ(Drafts(), drafts);
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP WHERE TipoCoreNE = 20 AND nclientetmp = 820")), "2");
    // Number 00000003 is included on purpose: a second start that wrote a penalty again would take
    // it, and the count would be 3.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE descriptmp = 'PENALIZACION POR "
                                  "INCUMPLIMIENTO.' AND numfacttmp IN ('00000001', '00000002', '00000003')")),
              "2");
    EXPECT_EQ(Reserved(), "2");
    EXPECT_EQ(Confirmed(), (QStringList{QStringLiteral("PEN-2026-7201/1"), QStringLiteral("PEN-2026-7202/1")}));
}

// The import does not skip a penalty it cannot complete. It stops there, so 7201 and 7202, which
// are complete, get no line, draft or confirmation either.
TEST_P(PenaltyImport, ASupplierMissingFromTheCatalogStopsTheImportAtItsPenalty)
{
    Exec({QStringLiteral("INSERT INTO ZEP.CONSULTA_PENALIZACION (NESUC, NEUNI, NEALM, NEFOLIO, NEDOCTOPENA, "
                         "PENAESTATUS, NEMONTOP, NEMONTOIVA, NENEGOCIACION, NEPEDIDO, NEFPEDIDO, NEFECENT, NEFARRIBO, "
                         "LINKPENADOCTO, NEPROV) VALUES (1, 1, 1, 7290, 'PEN-2026-7290', 'A', 10, 1.6, 'N', 1, "
                         "'2026-11-02 00:00:00', '2026-11-16 00:00:00', '2026-11-17 00:00:00', ' ', 815)")});
    Import();
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE tiporne = 20 AND notent >= 7200 AND "
                                  "notent < 7300")),
              "0");
    EXPECT_EQ(Drafts(), "");
    EXPECT_TRUE(Sim().Calls(kPenalties).isEmpty());
    // The main form need not exist in a test run. Where it does, its panel still shows the step at
    // which the import stopped.
    if (auto* f = qv::MainForm::Instance())
        EXPECT_EQ(f->Panel(3), "Buscando datos fiscales");

    // A unit without an invoice series waits the same way, with nothing written.
    Exec({QStringLiteral("DELETE FROM ZEP.CONSULTA_PENALIZACION WHERE NEPROV = 815"),
          QStringLiteral("UPDATE ZEP.BCUOPERATIVAS SET UopSerFact = NULL WHERE SucCve = 1 AND UopCve = 1")});
    // The extra penalty is removed first, so the missing series is the one thing that can stop
    // this second import.
    Import();
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE tiporne = 20 AND notent >= 7200 AND "
                                  "notent < 7300")),
              "0");
    EXPECT_EQ(Drafts(), "");
    // A confirmation for a penalty that was not written would tell the service it had been dealt
    // with, so none may go out.
    EXPECT_TRUE(Sim().Calls(kPenalties).isEmpty());
}

// Links an issued invoice to the penalty's line by supplier, type and note. Warehouse 0 is passed
// although the import wrote the line with empralma '1', and the line is found all the same.
TEST_P(PenaltyImport, TheIssuedInvoiceOfAPenaltyIsLinkedToItsLines)
{
    Import();
    short year = short(qv::Date::Today().year()), branch = 1, unit = 1, warehouse = 0, type = 20;
    QString rfc = QStringLiteral("LAL880101QR2");
    std::int32_t supplier = 820, note = 7201;
    const QString line = QStringLiteral("SELECT factur || '/' || FacturUUID FROM ZEP.CARGA1 WHERE provnum = 820 AND "
                                        "tiporne = 20 AND notent = 7201");
    // Not issued yet: the line gets nothing.
    PCPACTUALIZAPENALIZACION_MOD::Execute(year, branch, unit, warehouse, rfc, supplier, type, note);
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.CARGA1 WHERE provnum = 820 AND tiporne = 20 AND notent = "
                                  "7201 AND (factur IS NULL OR factur = ' ')")),
              "1");
    // Two issued invoices: the higher folio is the one written.
    for (const char* folio : {"00000013", "00000012"})
        Exec({QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, rfcfact, "
                             "FolioFiscal, FacFolCore, FacTipoCoreNe) VALUES (1, 1, 0, 'FC', '%1', 3, 1, "
                             "'LAL880101QR2', 'UUID-%1', 7201, 20)")
                  .arg(QLatin1String(folio))});
    // 00000013 was inserted before 00000012, so an update that simply kept the invoice added last
    // would write the wrong one.
    PCPACTUALIZAPENALIZACION_MOD::Execute(year, branch, unit, warehouse, rfc, supplier, type, note);
    // The invoice reference is the series followed directly by the number, "FC" and "00000013",
    // and the fiscal folio must come from that same invoice.
    EXPECT_EQ(Peek(line), "FC00000013/UUID-00000013");
}

// Both engines have to give the same numbers, as the import's numbering rests on what it reads
// from the database.
INSTANTIATE_TEST_SUITE_P(Engines, PenaltyImport, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

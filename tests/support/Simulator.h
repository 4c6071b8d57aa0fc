#pragma once
// The services simulator (zepsim) for tests: starts it as a child process on
// a free port, points every web-service location the runtime knows at it
// (a location.xml of its own, installed with SOAPParm_mod::SetLocationFile),
// switches a service's behaviour and reads what a service recorded.
//
//   #include "tests/support/Simulator.h"
//
//   zeptest::Simulator sim;                       // or Simulator(R"({"services": {...}})")
//   ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
//   ... stamp through PCFDIV3_MOD / Web_CFDI_Main: the simulator answers ...
//   EXPECT_EQ(sim.Stamped().size(), 1);
//   EXPECT_EQ(sim.UuidOf("A", "00000123").size(), 36);
//   EXPECT_EQ(sim.Calls(zeptest::Simulator::Polizas).size(), 1);  // each call's fields
//   sim.Refuse();                                 // the next stamps are refused
//   sim.SucceedWithoutUuid();                     // "TRUE" with an empty UUID
//   sim.LoseAnswer(zeptest::Simulator::Main);     // stamps, then drops the connection
//   sim.SetTimeout(1);                            // location time-out 1 s (default 5), then
//   sim.TimeOut(zeptest::Simulator::Main);        // answers 1.5 s after the location's time-out
//   sim.Fault(zeptest::Simulator::Main);          // SOAP-ENV:Server fault
//   sim.HttpError(zeptest::Simulator::Keld151, 503);
//   sim.Malformed(zeptest::Simulator::Main);      // garbage instead of an envelope
//   sim.Answer(zeptest::Simulator::Main);         // back to normal answers
//   sim.SetCancelOnError(2, "Web_CFDI_Main");     // failed calls return instead of raising
//
// Service keys: Main ("cfdi_main", Main.Execute: stamp, refuse, cancel with
// Tipo 5), BuscaUUID, Polizas, Keld151 and Login. What the CFDI services
// answer is described in services/CfdiServices.h. The configuration gets a
// control token of its own (the simulator's control endpoint needs it).
//
// A QCoreApplication is created when the test program has none. The
// destructor stops the simulator and gives the runtime back its default
// location file. One Simulator at a time per test program (the location file
// is program-wide); a fixture may keep one for the whole suite and call
// Reset() in SetUp().
//
// CMake of a test program that uses it (links zep_testsupport):
//   zep_test(test_x SOURCES ... DEPS zep_testsupport ...)
//   add_dependencies(test_x zepsim)

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <memory>

class QProcess;
class QTemporaryDir;

namespace zeptest {

class Simulator {
public:
    static constexpr const char* Main = "cfdi_main";
    static constexpr const char* BuscaUUID = "cfdi_buscauuid";
    static constexpr const char* Polizas = "cfdi_polizas";
    static constexpr const char* Keld151 = "cfdi_keld151";
    static constexpr const char* Login = "login";

    // Starts zepsim with this configuration (JSON text, {"services": {...}};
    // empty: every service with its defaults).
    explicit Simulator(const QString& configJson = QString());
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    bool Ok() const { return port_ > 0; }
    QString Error() const { return error_; }
    int Port() const { return port_; }
    QString Dir() const;           // a temporary folder of its own
    QString LocationFile() const;  // the location.xml it installed

    // Location settings (rewrites and reinstalls the location file): the
    // time-out in seconds of every location (default 5), and "cancelonerror"
    // of one location or, with an empty name, of all (default 0: raise).
    void SetTimeout(int seconds);
    void SetCancelOnError(int value, const QString& location = QString());

    // Behaviours. Each replaces the service's previous behaviour.
    void Answer(const QString& service);
    void Refuse(const QString& message = QString());  // Main only
    void SucceedWithoutUuid();  // Main only: ExitoCFDI "TRUE", empty UUID, nothing stamped
    void Fault(const QString& service, const QString& faultCode = QStringLiteral("SOAP-ENV:Server"),
               const QString& faultString = QStringLiteral("Service failure"), const QString& detail = QString());
    void HttpError(const QString& service, int status = 500);
    void TimeOut(const QString& service);     // answers 1.5 s after the location's time-out
    void LoseAnswer(const QString& service);  // does the work, drops the connection
    void Close(const QString& service);       // drops the connection without doing anything
    void Malformed(const QString& service, const QString& body = QString());
    void Raw(const QString& service, const QString& body);  // this body, status 200
    // Any behaviour with its settings ("delay" with "delay_ms", ...).
    void Behave(const QString& service, const QString& behaviour, const QJsonObject& settings = {});

    // What the service handled: one object per call, "operation" and the
    // request's fields by name ("Strxml", "Tipo", "Serie", "Keld_regcve"...).
    QJsonArray Calls(const QString& service);
    // Documents stamped: {serie, folio, uuid, version, total, tipo, cancelled}.
    QJsonArray Stamped();
    // The UUID stamped for a series and folio (trimmed), empty when none.
    QString UuidOf(const QString& serie, const QString& folio);
    // How many times a document was stamped (the service stamps every request
    // anew): by series and folio, and by document type when one is given
    // (the "ClasificaDoc" addenda the documents carry).
    int Stamps(const QString& serie, const QString& folio, int documentType = -1);
    // A page the simulator serves (path and query, "/zepV3/servlet/x?1,2"),
    // fetched as the browser would; empty when it is not served.
    QByteArray Page(const QString& pathAndQuery);
    // Everything a service keeps besides its calls (its "codes", ...).
    QJsonObject State(const QString& service) { return records(service); }
    // Forgets the recorded calls of a service (of Main: also the stamped documents).
    void Clear(const QString& service);
    // Every service back to normal answers, records and stamps forgotten,
    // location settings back to their defaults.
    void Reset();

private:
    bool control(const QJsonObject& change);
    QJsonObject records(const QString& service);
    void writeLocations();

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
    QByteArray token_;   // the control endpoint's token, written into the configuration
    QString error_;
    int timeout_ = 5;
    int cancelAll_ = 0;
    QMap<QString, int> cancel_;
};

} // namespace zeptest

/*
 * Drives a web-service client through a table of simulated failures and compares what it reports
 * with what the table expects. Each entry pairs a function that arranges the failure on the
 * simulator with the expected code and text; CheckSoapFailures arranges it, makes the call and
 * takes the outcome either from the exception or from SoapErrCode and SoapErrText. The simulator's
 * answer, time-out and cancelonerror setting are shared state, changed during the run and set
 * again at its end.
 */
#include "tests/support/SoapFailureCases.h"

#include "runtime/core/Error.h"
#include "runtime/net/SOAPParm_mod.h"

#include <gtest/gtest.h>

namespace zeptest {

namespace {

// The envelope's own elements are prefixed and it declares no default namespace, so the inner XML
// has to bring its own xmlns.
QString envelope(const QString& inner)
{
    return QStringLiteral("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                          "<SOAP-ENV:Body>%1</SOAP-ENV:Body></SOAP-ENV:Envelope>")
        .arg(inner);
}

QString latin(const char* text) { return QString::fromLatin1(text); }

} // namespace

// Built at the first call and kept, so the reference stays valid. Members an entry leaves out keep
// their defaults, and CheckSoapFailures chooses its checks by them: an empty text or ending is not
// compared.
const std::vector<SoapFailure>& SoapFailures()
{
    static const std::vector<SoapFailure> all = {
        // The fault code's prefix and case do not matter; the detail is
        // always named, empty when the fault has none.
        {.what = "client fault, mixed case",
         .arrange = [](Simulator& s, const SoapClient& c) {
             s.Fault(latin(c.service), QStringLiteral("Soap-Env:CLIENT"), QStringLiteral("bad request"),
                     QStringLiteral("field x"));
         },
         .code = -20004,
         .text = QStringLiteral("Error in client request.\r\nMessage: bad request\r\nDetail: field x")},
        {.what = "server fault, mixed case",
         .arrange = [](Simulator& s, const SoapClient& c) {
             s.Fault(latin(c.service), QStringLiteral("sOAP-env:Server"), QStringLiteral("LDAP down"),
                     QStringLiteral("d1"));
         },
         .code = -20005,
         .text = QStringLiteral("Error in server execution.\r\nMessage: LDAP down\r\nDetail: d1")},
        {.what = "server fault without detail",
         .arrange = [](Simulator& s, const SoapClient& c) {
             s.Fault(latin(c.service), QStringLiteral("SOAP-ENV:Server"), QStringLiteral("down"));
         },
         .code = -20005,
         .text = QStringLiteral("Error in server execution.\r\nMessage: down\r\nDetail: ")},
        {.what = "unknown fault code",
         .arrange = [](Simulator& s, const SoapClient& c) {
             // The whole code, prefix included, is expected back in the text: "Unknown error:
             // x:Busy".
             s.Fault(latin(c.service), QStringLiteral("x:Busy"), QStringLiteral("later"));
         },
         .code = -20006,
         .text = QStringLiteral("Unknown error: x:Busy\r\nMessage: later\r\nDetail: ")},
        {.what = "HTTP 500",
         .arrange = [](Simulator& s, const SoapClient& c) { s.HttpError(latin(c.service), 500); },
         .code = -10005,
         .ending = QStringLiteral("(HTTP Error: 500 Internal Server Error)")},
        {.what = "HTTP status without a reason of its own",
         .arrange = [](Simulator& s, const SoapClient& c) { s.HttpError(latin(c.service), 503); },
         .code = -10005,
         .ending = QStringLiteral("(HTTP Error: 503 Error)")},
        {.what = "unexpected answer element",
         .arrange = [](Simulator& s, const SoapClient& c) {
             // Both %1 markers here are filled at once, but the one in the expected text stays
             // until CheckSoapFailures puts the answer element in: for Polizas.ExecuteResponse it
             // becomes "Error reading Polizas.ExecuteResponse" and a line end.
             s.Raw(latin(c.service), envelope(QStringLiteral("<%1 xmlns=\"%2\"><Otro>1</Otro></%1>")
                                                  .arg(latin(c.response), latin(c.ns))));
         },
         .code = 1,
         .text = QStringLiteral("Error reading %1\r\n")},
        {.what = "output field of another namespace",
         .arrange = [](Simulator& s, const SoapClient& c) {
             // The first field has the right local name but the namespace "Otro"; the right one
             // follows with "y". The client must fail all the same, so a reader that compared
             // local names only, or skipped the stranger and took "y", would not pass.
             s.Raw(latin(c.service), envelope(QStringLiteral("<%1 xmlns=\"%3\"><o:%2 xmlns:o=\"Otro\">x</o:%2>"
                                                             "<%2>y</%2></%1>")
                                                  .arg(latin(c.response), latin(c.output), latin(c.ns))));
         },
         .code = 1,
         .text = QStringLiteral("Error reading %1\r\n")},
        {.what = "broken XML",
         .arrange = [](Simulator& s, const SoapClient& c) {
             s.Malformed(latin(c.service), QStringLiteral("<SOAP-ENV:Envelope><SOAP-ENV:Body><Rot"));
         },
         .code = 0,
         .anyParseCode = true},
        {.what = "not XML at all",
         .arrange = [](Simulator& s, const SoapClient& c) {
             s.Malformed(latin(c.service), QStringLiteral("not xml at all"));
         },
         .code = 0,
         .anyParseCode = true},
        {.what = "nothing in the body",
         .arrange = [](Simulator& s, const SoapClient& c) { s.Raw(latin(c.service), envelope(QString())); },
         .code = -20001,
         .text = QStringLiteral("Malformed SOAP message.")},
        {.what = "answer lost after the work was done",
         .arrange = [](Simulator& s, const SoapClient& c) { s.LoseAnswer(latin(c.service)); },
         .code = -10002},
        {.what = "connection closed without an answer",
         .arrange = [](Simulator& s, const SoapClient& c) { s.Close(latin(c.service)); },
         .code = -10002},
        {.what = "no answer within the time-out",
         .arrange = [](Simulator& s, const SoapClient& c) { s.TimeOut(latin(c.service)); },
         .code = -10003},
    };
    return all;
}

// With 14 failures and three cancelonerror values, the client is called 42 times. The checks are
// EXPECTs, which do not leave the function, so one wrong outcome hides none of the later ones.
void CheckSoapFailures(Simulator& sim, const SoapClient& client)
{
    using qv::net::SOAPParm_mod::SoapErrCode;
    using qv::net::SOAPParm_mod::SoapErrText;
    sim.SetTimeout(1);
    for (const int cancel : {0, 1, 2}) {
        sim.SetCancelOnError(cancel);
        for (const SoapFailure& f : SoapFailures()) {
            const QString what = QStringLiteral("%1 / %2 / cancelonerror %3").arg(latin(client.service), latin(f.what)).arg(cancel);
            sim.Answer(latin(client.service));
            // Comes after Answer, so that the failure is the last thing set on the service before
            // the call.
            f.arrange(sim, client);
            int code = 0;
            QString text;
            try {
                const QString result = client.call();
                EXPECT_EQ(cancel, 2) << qPrintable(what) << ": returned instead of raising";
                // On this path nothing was thrown, so the module's variables are the only place
                // the failure can be read from.
                code = SoapErrCode;
                text = SoapErrText;
                EXPECT_EQ(result, QString()) << qPrintable(what);
            } catch (const qv::QvError& e) {
                EXPECT_NE(cancel, 2) << qPrintable(what) << ": raised although the location says return";
                code = e.number();
                text = e.text();
                // A raised failure must leave its code in the module too, the same one the
                // exception carries.
                EXPECT_EQ(SoapErrCode, code) << qPrintable(what);
            }
            // Both bounds are excluded: 0 would mean no error, and -10002 or -20001 would mean the
            // failure was taken for one of the other kinds in the table.
            if (f.anyParseCode)
                EXPECT_TRUE(code < 0 && code > -10000) << qPrintable(what) << ": code " << code << " " << qPrintable(text);
            else
                EXPECT_EQ(code, f.code) << qPrintable(what) << " " << qPrintable(text);
            // The marker is looked for first because QString::arg warns when a string has none to
            // replace. An entry with neither text nor ending, such as the time-out, still has to
            // report something.
            if (!f.text.isEmpty())
                EXPECT_EQ(text, f.text.contains(QLatin1String("%1")) ? f.text.arg(latin(client.response)) : f.text)
                    << qPrintable(what);
            else if (!f.ending.isEmpty())
                EXPECT_TRUE(text.endsWith(f.ending)) << qPrintable(what) << ": " << qPrintable(text);
            else
                EXPECT_FALSE(text.isEmpty()) << qPrintable(what);
        }
    }
    sim.Answer(latin(client.service));
    sim.SetCancelOnError(0);
    sim.SetTimeout(5);
}

} // namespace zeptest

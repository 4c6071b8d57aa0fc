#pragma once
// Every way a web-service call can fail, set up on the services simulator,
// with the code and text the client must report, and a runner that makes a
// client go through all of them, for each "cancelonerror" of its location
// (0 and 1: the failure is raised; 2: the call returns an empty answer and
// leaves the code and text in SOAPParm_mod).
//
//   zeptest::Simulator sim;
//   zeptest::CheckSoapFailures(sim, {Simulator::Polizas, "Web_CFDI", "Polizas.ExecuteResponse", "Respuesta",
//                                    [] { return Web_CFDI_Polizas().execute("<Polizas/>"); }});
//
// CMake: the test program links zep_testsupport and depends on zepsim.
#include "tests/support/Simulator.h"

#include <QString>
#include <functional>
#include <vector>

namespace zeptest {

// A client under test: its simulator service, the namespace and element of
// its answer and its output field, and a call that returns what the client returned (empty
// when the call failed).
struct SoapClient {
    const char* service;
    const char* ns;
    const char* response;
    const char* output;
    std::function<QString()> call;
};

struct SoapFailure {
    const char* what;
    std::function<void(Simulator&, const SoapClient&)> arrange;
    // The code: exactly `code`, or with anyParseCode any code of the XML
    // reader (below 0, above -10000).
    int code;
    bool anyParseCode = false;
    // The text: the whole of it (%1 is the client's answer element), or how it
    // ends; neither: only that there is one.
    QString text;
    QString ending;
};

const std::vector<SoapFailure>& SoapFailures();

// Runs every failure against the client with cancelonerror 0, 1 and 2 (the
// simulator's locations time out after 1 s meanwhile, 5 s again afterwards).
void CheckSoapFailures(Simulator& sim, const SoapClient& client);

} // namespace zeptest

#pragma once
// The network exchange of the web-service calls, in a module of the package
// of its own (libzepnet.so): the module brings the network libraries, which
// the programs then load only with their first web-service call, never at
// start. The programs see this header only (Qt Core); HttpClient opens the
// module through the one loader of libraries (runtime/core/LazyLibrary.h).
//
// The request and its answer cross between the program and the module as
// these structs: both come from the same build, and the function's name
// carries the version of their layout, so a module of another layout is
// refused for lacking the function, never called.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace qv::net {

struct HttpExchangeRequest {
    QByteArray method;  // "POST"; a "GET" with no body is sent without one
    QByteArray url;     // the whole address, encoded, checked by the caller
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int timeoutSeconds = 0;
    qint64 maxAnswerBytes = 0;
    bool authentication = false;  // answer the server's challenge, once, with these
    QString realm, user, password;
};

struct HttpExchangeAnswer {
    int errCode = 0;  // QVHttpClient::Error
    QString errText;
    int status = 0;
    QString reason;
    QByteArray answer;
    bool tooLarge = false;
};

// The module's place, relative to the program's folder (bin/../lib/zep/modules; the
// build lays its programs and test programs out the same way around it).
extern const char* const kHttpExchangeModule;

// The tests' way to a machine without the module: `file` is loaded instead,
// as the dynamic loader finds it (kHttpExchangeModule puts the real one back).
void UseHttpExchangeModule(const char* file);

} // namespace qv::net

extern "C" {
// Runs one request, waiting in a local event loop of the calling thread.
void zep_http_exchange_1(const qv::net::HttpExchangeRequest* request, qv::net::HttpExchangeAnswer* answer);
}

#pragma once
// libpq, the PostgreSQL client library, loaded the first time a program opens
// a PostgreSQL session: a program working on the embedded database never
// loads it (nor the libraries it needs), so its start does not pay for them.
// The driver and the schema tool call its functions through the one table.
//
//   QString why;
//   if (!qv::data::LoadPq(&why)) ...            // the session cannot be opened
//   PGconn* c = qv::data::Pq().PQconnectdb(...);

#include <QString>
#include <atomic>
#include <libpq-fe.h>

namespace qv::data {

// The functions of libpq the programs call.
struct PqApi {
    decltype(&::PQclear) PQclear = nullptr;
    decltype(&::PQbackendPID) PQbackendPID = nullptr;
    decltype(&::PQcancel) PQcancel = nullptr;
    decltype(&::PQconnectdb) PQconnectdb = nullptr;
    decltype(&::PQconsumeInput) PQconsumeInput = nullptr;
    decltype(&::PQconnectdbParams) PQconnectdbParams = nullptr;
    decltype(&::PQconninfo) PQconninfo = nullptr;
    decltype(&::PQconninfoFree) PQconninfoFree = nullptr;
    decltype(&::PQconninfoParse) PQconninfoParse = nullptr;
    decltype(&::PQdb) PQdb = nullptr;
    decltype(&::PQencryptPasswordConn) PQencryptPasswordConn = nullptr;
    decltype(&::PQenterPipelineMode) PQenterPipelineMode = nullptr;
    decltype(&::PQerrorMessage) PQerrorMessage = nullptr;
    decltype(&::PQescapeIdentifier) PQescapeIdentifier = nullptr;
    decltype(&::PQescapeLiteral) PQescapeLiteral = nullptr;
    decltype(&::PQexec) PQexec = nullptr;
    decltype(&::PQexecParams) PQexecParams = nullptr;
    decltype(&::PQexecPrepared) PQexecPrepared = nullptr;
    decltype(&::PQexitPipelineMode) PQexitPipelineMode = nullptr;
    decltype(&::PQfinish) PQfinish = nullptr;
    decltype(&::PQfreeCancel) PQfreeCancel = nullptr;
    decltype(&::PQfreemem) PQfreemem = nullptr;
    decltype(&::PQgetCancel) PQgetCancel = nullptr;
    decltype(&::PQgetResult) PQgetResult = nullptr;
    decltype(&::PQgetisnull) PQgetisnull = nullptr;
    decltype(&::PQgetlength) PQgetlength = nullptr;
    decltype(&::PQgetvalue) PQgetvalue = nullptr;
    decltype(&::PQhost) PQhost = nullptr;
    decltype(&::PQisBusy) PQisBusy = nullptr;
    decltype(&::PQnfields) PQnfields = nullptr;
    decltype(&::PQntuples) PQntuples = nullptr;
    decltype(&::PQpipelineSync) PQpipelineSync = nullptr;
    decltype(&::PQport) PQport = nullptr;
    decltype(&::PQprepare) PQprepare = nullptr;
    decltype(&::PQresultErrorField) PQresultErrorField = nullptr;
    decltype(&::PQresultErrorMessage) PQresultErrorMessage = nullptr;
    decltype(&::PQresultStatus) PQresultStatus = nullptr;
    decltype(&::PQsendPrepare) PQsendPrepare = nullptr;
    decltype(&::PQsendQuery) PQsendQuery = nullptr;
    decltype(&::PQsendQueryParams) PQsendQueryParams = nullptr;
    decltype(&::PQsendQueryPrepared) PQsendQueryPrepared = nullptr;
    decltype(&::PQsocket) PQsocket = nullptr;
    decltype(&::PQsslInUse) PQsslInUse = nullptr;
    decltype(&::PQstatus) PQstatus = nullptr;
    decltype(&::PQtransactionStatus) PQtransactionStatus = nullptr;
    decltype(&::PQserverVersion) PQserverVersion = nullptr;
    decltype(&::PQsetNoticeProcessor) PQsetNoticeProcessor = nullptr;
    decltype(&::PQuser) PQuser = nullptr;

    template <class F> void Each(F&& take)
    {
        take(PQclear, "PQclear");
        take(PQbackendPID, "PQbackendPID");
        take(PQcancel, "PQcancel");
        take(PQconnectdb, "PQconnectdb");
        take(PQconsumeInput, "PQconsumeInput");
        take(PQconnectdbParams, "PQconnectdbParams");
        take(PQconninfo, "PQconninfo");
        take(PQconninfoFree, "PQconninfoFree");
        take(PQconninfoParse, "PQconninfoParse");
        take(PQdb, "PQdb");
        take(PQencryptPasswordConn, "PQencryptPasswordConn");
        take(PQenterPipelineMode, "PQenterPipelineMode");
        take(PQerrorMessage, "PQerrorMessage");
        take(PQescapeIdentifier, "PQescapeIdentifier");
        take(PQescapeLiteral, "PQescapeLiteral");
        take(PQexec, "PQexec");
        take(PQexecParams, "PQexecParams");
        take(PQexecPrepared, "PQexecPrepared");
        take(PQexitPipelineMode, "PQexitPipelineMode");
        take(PQfinish, "PQfinish");
        take(PQfreeCancel, "PQfreeCancel");
        take(PQfreemem, "PQfreemem");
        take(PQgetCancel, "PQgetCancel");
        take(PQgetResult, "PQgetResult");
        take(PQgetisnull, "PQgetisnull");
        take(PQgetlength, "PQgetlength");
        take(PQgetvalue, "PQgetvalue");
        take(PQhost, "PQhost");
        take(PQisBusy, "PQisBusy");
        take(PQnfields, "PQnfields");
        take(PQntuples, "PQntuples");
        take(PQpipelineSync, "PQpipelineSync");
        take(PQport, "PQport");
        take(PQprepare, "PQprepare");
        take(PQresultErrorField, "PQresultErrorField");
        take(PQresultErrorMessage, "PQresultErrorMessage");
        take(PQresultStatus, "PQresultStatus");
        take(PQsendPrepare, "PQsendPrepare");
        take(PQsendQuery, "PQsendQuery");
        take(PQsendQueryParams, "PQsendQueryParams");
        take(PQsendQueryPrepared, "PQsendQueryPrepared");
        take(PQsocket, "PQsocket");
        take(PQsslInUse, "PQsslInUse");
        take(PQstatus, "PQstatus");
        take(PQtransactionStatus, "PQtransactionStatus");
        take(PQserverVersion, "PQserverVersion");
        take(PQsetNoticeProcessor, "PQsetNoticeProcessor");
        take(PQuser, "PQuser");
    }
};

// The client library's file, as the dynamic loader finds it (the package
// depends on the system's package that installs it).
inline constexpr const char* kPqLibrary = "libpq.so.5";

// Loads the library once; false (with the reason) when it cannot be loaded.
bool LoadPq(QString* error = nullptr);
// The tests' way to a machine without the library: the next sessions use
// `file` instead (kPqLibrary puts the real one back).
void UsePqLibrary(const char* file);
// The loaded library's functions (LoadPq has succeeded).
namespace pqlibrary {
// The table once handed out (null before, and again after the tests' Use):
// the drivers call the library for every value they read or bind, and a
// call through the inline way below costs one load, not two calls.
extern std::atomic<const PqApi*> handedOut;
const PqApi& Functions();
} // namespace pqlibrary
inline const PqApi& Pq()
{
    if (const PqApi* api = pqlibrary::handedOut.load(std::memory_order_acquire))
        return *api;
    return pqlibrary::Functions();
}

} // namespace qv::data

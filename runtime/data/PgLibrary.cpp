#include "runtime/data/PgLibrary.h"

#include <QtGlobal>

#include <atomic>
#include <dlfcn.h>
#include <mutex>
#include <type_traits>

namespace qv::data {

namespace {

struct Loaded {
    PqApi api;
    QString error;
    bool ok = false;
};

Loaded load(const char* file)
{
    Loaded l;
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        l.error = QStringLiteral("No se pudo cargar la biblioteca de PostgreSQL (%1): %2")
                      .arg(QLatin1String(file), QString::fromLocal8Bit(dlerror()));
        return l;
    }
    PqApi& a = l.api;
    const auto take = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
        if (!function)
            l.error = QStringLiteral("La biblioteca de PostgreSQL (%1) no tiene la función %2")
                          .arg(QLatin1String(file), QLatin1String(name));
        return function != nullptr;
    };
    l.ok = true
        && take(a.PQclear, "PQclear")
        && take(a.PQconnectdb, "PQconnectdb")
        && take(a.PQconnectdbParams, "PQconnectdbParams")
        && take(a.PQconninfoFree, "PQconninfoFree")
        && take(a.PQconninfoParse, "PQconninfoParse")
        && take(a.PQdb, "PQdb")
        && take(a.PQencryptPasswordConn, "PQencryptPasswordConn")
        && take(a.PQenterPipelineMode, "PQenterPipelineMode")
        && take(a.PQerrorMessage, "PQerrorMessage")
        && take(a.PQescapeIdentifier, "PQescapeIdentifier")
        && take(a.PQexec, "PQexec")
        && take(a.PQexecParams, "PQexecParams")
        && take(a.PQexecPrepared, "PQexecPrepared")
        && take(a.PQexitPipelineMode, "PQexitPipelineMode")
        && take(a.PQfinish, "PQfinish")
        && take(a.PQfreemem, "PQfreemem")
        && take(a.PQgetResult, "PQgetResult")
        && take(a.PQgetisnull, "PQgetisnull")
        && take(a.PQgetlength, "PQgetlength")
        && take(a.PQgetvalue, "PQgetvalue")
        && take(a.PQhost, "PQhost")
        && take(a.PQnfields, "PQnfields")
        && take(a.PQntuples, "PQntuples")
        && take(a.PQpipelineSync, "PQpipelineSync")
        && take(a.PQport, "PQport")
        && take(a.PQprepare, "PQprepare")
        && take(a.PQresultErrorField, "PQresultErrorField")
        && take(a.PQresultErrorMessage, "PQresultErrorMessage")
        && take(a.PQresultStatus, "PQresultStatus")
        && take(a.PQsendQueryParams, "PQsendQueryParams")
        && take(a.PQsendQueryPrepared, "PQsendQueryPrepared")
        && take(a.PQsslInUse, "PQsslInUse")
        && take(a.PQstatus, "PQstatus")
        && take(a.PQtransactionStatus, "PQtransactionStatus")
        && take(a.PQuser, "PQuser");
    if (!l.ok)
        dlclose(handle);
    return l;
}

// The table in use, filled with the first session; a table once handed out
// is never freed (a session still holds its functions).
std::atomic<const Loaded*> g_loaded{nullptr};
std::mutex g_loading;

const Loaded& library()
{
    if (const Loaded* l = g_loaded.load(std::memory_order_acquire))
        return *l;
    std::lock_guard lock(g_loading);
    if (!g_loaded.load(std::memory_order_relaxed))
        g_loaded.store(new Loaded(load(kPqLibrary)), std::memory_order_release);
    return *g_loaded.load(std::memory_order_relaxed);
}

} // namespace

void UsePqLibrary(const char* file)
{
    std::lock_guard lock(g_loading);
    g_loaded.store(new Loaded(load(file)), std::memory_order_release);
}

bool LoadPq(QString* error)
{
    const Loaded& l = library();
    if (!l.ok && error)
        *error = l.error;
    return l.ok;
}

const PqApi& Pq()
{
    const Loaded& l = library();
    if (!l.ok)
        qFatal("%s", qPrintable(l.error));
    return l.api;
}

} // namespace qv::data

#include "runtime/data/SqliteLibrary.h"

#include "runtime/core/LazyLibrary.h"

namespace qv::data {

namespace {
LazyLibrary<SqliteApi>& library()
{
    static LazyLibrary<SqliteApi> l("de SQLite", kSqliteLibrary);
    return l;
}
} // namespace

namespace sqlitelibrary {
std::atomic<const SqliteApi*> handedOut{nullptr};

const SqliteApi& Functions()
{
    const SqliteApi& api = library().Functions();   // ends the program when it cannot be loaded
    handedOut.store(&api, std::memory_order_release);
    return api;
}
} // namespace sqlitelibrary

bool LoadSqlite(QString* error) { return library().Load(error); }
void UseSqliteLibrary(const char* file)
{
    library().Use(file);
    // the next call takes the table of `file` (or tells why it has none)
    sqlitelibrary::handedOut.store(nullptr, std::memory_order_release);
}

} // namespace qv::data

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

bool LoadSqlite(QString* error) { return library().Load(error); }
void UseSqliteLibrary(const char* file) { library().Use(file); }
const SqliteApi& Sqlite() { return library().Functions(); }

} // namespace qv::data

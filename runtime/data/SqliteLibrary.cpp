/*
 * Loading, switching and handing out the SQLite functions all go through one shared loader.
 */
#include "runtime/data/SqliteLibrary.h"

#include "runtime/core/LazyLibrary.h"

namespace qv::data {

namespace {
LazyLibrary<SqliteApi>& library()
{
    // Built on first use, once even if threads race.
    static LazyLibrary<SqliteApi> l("de SQLite", kSqliteLibrary);
    return l;
}
} // namespace

namespace sqlitelibrary {
std::atomic<const SqliteApi*> handedOut{nullptr};
const SqliteApi& Functions() { return library().HandOut(handedOut); }
} // namespace sqlitelibrary

bool LoadSqlite(QString* error) { return library().Load(error); }
// Takes the cached pointer too, or Sqlite() would keep returning the old table.
void UseSqliteLibrary(const char* file) { library().Use(file, &sqlitelibrary::handedOut); }

} // namespace qv::data

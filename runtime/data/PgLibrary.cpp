/*
 * Keeps one lazy loader for libpq, through which loading, file replacement and table hand-out all
 * go.
 */
#include "runtime/data/PgLibrary.h"

#include "runtime/core/LazyLibrary.h"

namespace qv::data {

namespace {
LazyLibrary<PqApi>& library()
{
    // Built on first call, so static initialisation order cannot matter.
    static LazyLibrary<PqApi> l("de PostgreSQL", kPqLibrary);
    return l;
}
} // namespace

namespace pqlibrary {
// While null, Pq() takes the slower path through Functions().
std::atomic<const PqApi*> handedOut{nullptr};
const PqApi& Functions() { return library().HandOut(handedOut); }
} // namespace pqlibrary

void UsePqLibrary(const char* file) { library().Use(file, &pqlibrary::handedOut); }
bool LoadPq(QString* error) { return library().Load(error); }

} // namespace qv::data

#include "runtime/data/PgLibrary.h"

#include "runtime/core/LazyLibrary.h"

namespace qv::data {

namespace {
LazyLibrary<PqApi>& library()
{
    static LazyLibrary<PqApi> l("de PostgreSQL", kPqLibrary);
    return l;
}
} // namespace

namespace pqlibrary {
std::atomic<const PqApi*> handedOut{nullptr};

const PqApi& Functions()
{
    const PqApi& api = library().Functions();   // ends the program when it cannot be loaded
    handedOut.store(&api, std::memory_order_release);
    return api;
}
} // namespace pqlibrary

void UsePqLibrary(const char* file)
{
    library().Use(file);
    // the next call takes the table of `file` (or tells why it has none)
    pqlibrary::handedOut.store(nullptr, std::memory_order_release);
}

bool LoadPq(QString* error)
{
    return library().Load(error);
}

} // namespace qv::data

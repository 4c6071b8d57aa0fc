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

void UsePqLibrary(const char* file)
{
    library().Use(file);
}

bool LoadPq(QString* error)
{
    return library().Load(error);
}

const PqApi& Pq()
{
    return library().Functions();
}

} // namespace qv::data

/*
 * Loading, function access and switching files all go through one function-local library object,
 * so they act on the same state.
 */
#include "revenue/cfdischema/XmlLibrary.h"

#include "runtime/core/LazyLibrary.h"

namespace revenue::cfdischema {

namespace {
qv::LazyLibrary<XmlApi>& library()
{
    static qv::LazyLibrary<XmlApi> l("de XML", kXmlLibrary);
    return l;
}
} // namespace

bool LoadXml(QString* error) { return library().Load(error); }
const XmlApi& Xml() { return library().Functions(); }
void UseXmlLibrary(const char* file) { library().Use(file); }

} // namespace revenue::cfdischema

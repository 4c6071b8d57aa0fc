/*
 * Routes loading, function lookup and file replacement for each library through one shared
 * LazyLibrary object.
 */
#include "runtime/workbook/WorkbookLibraries.h"

#include "runtime/core/LazyLibrary.h"

namespace qv::workbook {

namespace {
LazyLibrary<XlsxApi>& xlsx()
{
    // Built on the first call, so it is ready even for callers running during static
    // initialization.
    static LazyLibrary<XlsxApi> l("de libros de Excel", kXlsxLibrary);
    return l;
}

LazyLibrary<ZipApi>& zip()
{
    static LazyLibrary<ZipApi> l("de archivos zip", kZipLibrary);
    return l;
}
} // namespace

bool LoadXlsx(QString* error) { return xlsx().Load(error); }
bool LoadZip(QString* error) { return zip().Load(error); }
const XlsxApi& Xlsx() { return xlsx().Functions(); }
const ZipApi& Zip() { return zip().Functions(); }
// Affects the whole process, since every caller shares this object.
void UseXlsxLibrary(const char* file) { xlsx().Use(file); }
void UseZipLibrary(const char* file) { zip().Use(file); }

} // namespace qv::workbook

#include "runtime/core/LazyLibrary.h"

#include <QtGlobal>

#include <dlfcn.h>

namespace qv::lazylibrary {

void* Open(const char* what, const char* file, QString* error)
{
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle && error)
        *error = QStringLiteral("No se pudo cargar la biblioteca %1 (%2): %3")
                     .arg(QLatin1String(what), QLatin1String(file), QString::fromLocal8Bit(dlerror()));
    return handle;
}

void* Function(void* handle, const char* what, const char* file, const char* name, QString* error)
{
    void* address = dlsym(handle, name);
    if (!address && error)
        *error = QStringLiteral("La biblioteca %1 (%2) no tiene la función %3")
                     .arg(QLatin1String(what), QLatin1String(file), QLatin1String(name));
    return address;
}

void Close(void* handle)
{
    dlclose(handle);
}

void Fatal(const QString& error)
{
    qFatal("%s", qPrintable(error));
}

} // namespace qv::lazylibrary

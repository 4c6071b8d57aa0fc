#include "runtime/core/LazyLibrary.h"

#include <QDir>
#include <QtGlobal>

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

namespace qv::lazylibrary {

namespace {

// The folder of the running program's own file, as the kernel knows it (the
// links it was started through resolved); empty when it cannot be read.
QByteArray programFolder()
{
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0 || size_t(n) >= sizeof buffer)
        return {};
    const QByteArray program(buffer, n);
    return program.left(program.lastIndexOf('/') + 1);
}

} // namespace

void* Open(const char* what, const char* file, Place place, QByteArray* path, QString* error)
{
    const auto refuse = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("No se pudo cargar la biblioteca %1 (%2): %3")
                         .arg(QString::fromUtf8(what), QString::fromLocal8Bit(*path), why);
        return nullptr;
    };
    *path = file;
    if (place == Place::ProgramFolder) {
        const QByteArray folder = programFolder();
        if (folder.isEmpty())
            return refuse(QStringLiteral("no se conoce la carpeta del programa"));
        // always a path from the root: a relative one would be taken from the
        // working folder
        *path = QDir::cleanPath(QString::fromLocal8Bit(folder + file)).toLocal8Bit();
    }
    void* handle = dlopen(path->constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return refuse(QString::fromLocal8Bit(dlerror()));
    return handle;
}

void* Function(void* handle, const char* what, const char* file, const char* name, QString* error)
{
    void* address = dlsym(handle, name);
    if (!address && error)
        *error = QStringLiteral("La biblioteca %1 (%2) no tiene la función %3")
                     .arg(QString::fromUtf8(what), QString::fromLocal8Bit(file), QLatin1String(name));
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

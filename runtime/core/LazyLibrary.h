#pragma once
// A shared library opened the first time one of its functions is needed, so
// that a program that never needs it does not load it (nor the libraries it
// needs) at start. Its functions are called through one table, a struct of
// pointers typed after the library's own prototypes that lists them once:
//
//   struct ZipApi {
//       decltype(&::unzOpen64) unzOpen64 = nullptr;
//       decltype(&::unzClose) unzClose = nullptr;
//       template <class F> void Each(F&& take) {
//           take(unzOpen64, "unzOpen64");
//           take(unzClose, "unzClose");
//       }
//   };
//   qv::LazyLibrary<ZipApi>& Zip() {
//       static qv::LazyLibrary<ZipApi> l("de archivos zip", "libminizip.so.1");
//       return l;
//   }
//   QString why;
//   if (!Zip().Load(&why)) ...            // the library cannot be loaded
//   Zip()->unzOpen64(...);
//
// The library is opened once, by whichever thread needs it first; a library
// that cannot be opened, or lacks a function, is an error that names its
// file, never a crash at a call.
//
// A library of the program's own (a module of the package, not a library of
// the system) is named by its place relative to the folder of the running
// program, LazyLibrary<Api>(what, "../lib/zep/module.so", Place::ProgramFolder):
// found there whatever the working folder, never through a path that the
// environment names.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstring>
#include <mutex>
#include <type_traits>

namespace qv {

// Where a library's file is looked for.
enum class Place {
    Loader,         // the dynamic loader's own search (the system's libraries)
    ProgramFolder,  // relative to the folder of the running program's file
};

namespace lazylibrary {
// Opens `file` in `place`; nullptr, with the message, when it cannot be
// opened. `path` is what was opened: `file` itself for the loader, else the
// path below the program's folder.
void* Open(const char* what, const char* file, Place place, QByteArray* path, QString* error);
// The function `name` of an opened library; nullptr, with the message, when
// it has none.
void* Function(void* handle, const char* what, const char* file, const char* name, QString* error);
void Close(void* handle);
// Ends the program with the message (a function called without a library).
[[noreturn]] void Fatal(const QString& error);
} // namespace lazylibrary

template <class Api>
class LazyLibrary {
public:
    // `what` completes "la biblioteca ..." in the messages ("de PostgreSQL",
    // in UTF-8: "de impresión");
    // `file` is the library's file as the dynamic loader finds it, or, for
    // Place::ProgramFolder, its path relative to the program's folder.
    LazyLibrary(const char* what, const char* file, Place place = Place::Loader)
        : what_(what), file_(file), place_(place)
    {
    }
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // Loads the library once; false (with the reason) when it cannot be loaded.
    bool Load(QString* error = nullptr)
    {
        const Loaded& l = loaded();
        if (!l.ok && error)
            *error = l.error;
        return l.ok;
    }

    // The loaded library's functions; ends the program with the reason when
    // it cannot be loaded (call Load first where that can happen).
    const Api& Functions()
    {
        const Loaded& l = loaded();
        if (!l.ok)
            lazylibrary::Fatal(l.error);
        return l.api;
    }
    const Api* operator->() { return &Functions(); }

    // The loaded library's functions as Functions() gives them, the table
    // also stored in `handed`: callers that call the library for every value
    // (the database drivers) look there first, inline, and call this only
    // while it is empty.
    const Api& HandOut(std::atomic<const Api*>& handed)
    {
        const Api& api = Functions();
        handed.store(&api, std::memory_order_release);
        return api;
    }

    // The tests' way to a machine without the library: loads `file` instead,
    // at once, as the dynamic loader finds it (the library's own file puts
    // the real one back, from its own place). A table handed out before is
    // taken back from `handed`: the next call takes the table of `file`.
    void Use(const char* file, std::atomic<const Api*>* handed = nullptr)
    {
        const Place place = std::strcmp(file, file_) == 0 ? place_ : Place::Loader;
        std::lock_guard lock(loading_);
        loaded_.store(new Loaded(load(what_, file, place)), std::memory_order_release);
        if (handed)
            handed->store(nullptr, std::memory_order_release);
    }

private:
    struct Loaded {
        Api api;
        QString error;
        bool ok = false;
    };

    static Loaded load(const char* what, const char* given, Place place)
    {
        Loaded l;
        QByteArray path;
        void* handle = lazylibrary::Open(what, given, place, &path, &l.error);
        const char* file = path.constData();
        if (!handle)
            return l;
        l.ok = true;
        l.api.Each([&](auto& function, const char* name) {
            if (!l.ok)
                return;
            void* address = lazylibrary::Function(handle, what, file, name, &l.error);
            l.ok = address != nullptr;
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(address);
        });
        if (!l.ok)
            lazylibrary::Close(handle);
        return l;
    }

    const Loaded& loaded()
    {
        if (const Loaded* l = loaded_.load(std::memory_order_acquire))
            return *l;
        std::lock_guard lock(loading_);
        if (!loaded_.load(std::memory_order_relaxed))
            loaded_.store(new Loaded(load(what_, file_, place_)), std::memory_order_release);
        return *loaded_.load(std::memory_order_relaxed);
    }

    const char* what_;
    const char* file_;
    Place place_;
    // A table once handed out is never freed: a caller may still hold its
    // functions (a session opened before the tests' Use).
    std::atomic<const Loaded*> loaded_{nullptr};
    std::mutex loading_;
};

} // namespace qv

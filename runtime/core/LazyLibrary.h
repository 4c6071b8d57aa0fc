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

#include <QString>

#include <atomic>
#include <mutex>
#include <type_traits>

namespace qv {

namespace lazylibrary {
// Opens `file`; nullptr, with the message, when it cannot be opened.
void* Open(const char* what, const char* file, QString* error);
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
    // `what` completes "la biblioteca ..." in the messages ("de PostgreSQL");
    // `file` is the library's file as the dynamic loader finds it.
    LazyLibrary(const char* what, const char* file) : what_(what), file_(file) {}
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

    // The tests' way to a machine without the library: loads `file` instead,
    // at once (the library's own file puts the real one back).
    void Use(const char* file)
    {
        std::lock_guard lock(loading_);
        loaded_.store(new Loaded(load(what_, file)), std::memory_order_release);
    }

private:
    struct Loaded {
        Api api;
        QString error;
        bool ok = false;
    };

    static Loaded load(const char* what, const char* file)
    {
        Loaded l;
        void* handle = lazylibrary::Open(what, file, &l.error);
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
            loaded_.store(new Loaded(load(what_, file_)), std::memory_order_release);
        return *loaded_.load(std::memory_order_relaxed);
    }

    const char* what_;
    const char* file_;
    // A table once handed out is never freed: a caller may still hold its
    // functions (a session opened before the tests' Use).
    std::atomic<const Loaded*> loaded_{nullptr};
    std::mutex loading_;
};

} // namespace qv

#pragma once
// libsqlite3, loaded the first time an embedded database is opened: the
// programs open their session on a thread while the login window is built,
// so the library is loaded there and not before the program's main. A
// program working on a PostgreSQL server never loads it.
//
//   QString why;
//   if (!qv::data::LoadSqlite(&why)) ...         // the database cannot be opened
//   qv::data::Sqlite().sqlite3_open_v2(...);

#include <QString>
#include <atomic>
#include <sqlite3.h>

namespace qv::data {

// The functions of libsqlite3 the programs and tools call.
struct SqliteApi {
    decltype(&::sqlite3_bind_double) sqlite3_bind_double = nullptr;
    decltype(&::sqlite3_bind_int64) sqlite3_bind_int64 = nullptr;
    decltype(&::sqlite3_bind_null) sqlite3_bind_null = nullptr;
    decltype(&::sqlite3_bind_parameter_count) sqlite3_bind_parameter_count = nullptr;
    decltype(&::sqlite3_bind_text) sqlite3_bind_text = nullptr;
    decltype(&::sqlite3_busy_timeout) sqlite3_busy_timeout = nullptr;
    decltype(&::sqlite3_close) sqlite3_close = nullptr;
    decltype(&::sqlite3_close_v2) sqlite3_close_v2 = nullptr;
    decltype(&::sqlite3_column_bytes) sqlite3_column_bytes = nullptr;
    decltype(&::sqlite3_column_count) sqlite3_column_count = nullptr;
    decltype(&::sqlite3_column_double) sqlite3_column_double = nullptr;
    decltype(&::sqlite3_column_int64) sqlite3_column_int64 = nullptr;
    decltype(&::sqlite3_column_name) sqlite3_column_name = nullptr;
    decltype(&::sqlite3_column_text) sqlite3_column_text = nullptr;
    decltype(&::sqlite3_column_type) sqlite3_column_type = nullptr;
    decltype(&::sqlite3_create_filename) sqlite3_create_filename = nullptr;
    decltype(&::sqlite3_create_function) sqlite3_create_function = nullptr;
    decltype(&::sqlite3_errmsg) sqlite3_errmsg = nullptr;
    decltype(&::sqlite3_errstr) sqlite3_errstr = nullptr;
    decltype(&::sqlite3_exec) sqlite3_exec = nullptr;
    decltype(&::sqlite3_extended_errcode) sqlite3_extended_errcode = nullptr;
    decltype(&::sqlite3_extended_result_codes) sqlite3_extended_result_codes = nullptr;
    decltype(&::sqlite3_finalize) sqlite3_finalize = nullptr;
    decltype(&::sqlite3_free) sqlite3_free = nullptr;
    decltype(&::sqlite3_free_filename) sqlite3_free_filename = nullptr;
    decltype(&::sqlite3_get_autocommit) sqlite3_get_autocommit = nullptr;
    decltype(&::sqlite3_open) sqlite3_open = nullptr;
    decltype(&::sqlite3_open_v2) sqlite3_open_v2 = nullptr;
    decltype(&::sqlite3_prepare_v2) sqlite3_prepare_v2 = nullptr;
    decltype(&::sqlite3_prepare_v3) sqlite3_prepare_v3 = nullptr;
    decltype(&::sqlite3_reset) sqlite3_reset = nullptr;
    decltype(&::sqlite3_result_double) sqlite3_result_double = nullptr;
    decltype(&::sqlite3_result_error) sqlite3_result_error = nullptr;
    decltype(&::sqlite3_result_int) sqlite3_result_int = nullptr;
    decltype(&::sqlite3_result_int64) sqlite3_result_int64 = nullptr;
    decltype(&::sqlite3_result_null) sqlite3_result_null = nullptr;
    decltype(&::sqlite3_result_text) sqlite3_result_text = nullptr;
    decltype(&::sqlite3_result_value) sqlite3_result_value = nullptr;
    decltype(&::sqlite3_step) sqlite3_step = nullptr;
    decltype(&::sqlite3_value_bytes) sqlite3_value_bytes = nullptr;
    decltype(&::sqlite3_value_double) sqlite3_value_double = nullptr;
    decltype(&::sqlite3_value_int) sqlite3_value_int = nullptr;
    decltype(&::sqlite3_value_int64) sqlite3_value_int64 = nullptr;
    decltype(&::sqlite3_value_text) sqlite3_value_text = nullptr;
    decltype(&::sqlite3_value_type) sqlite3_value_type = nullptr;
    decltype(&::sqlite3_vfs_find) sqlite3_vfs_find = nullptr;
    decltype(&::sqlite3_vfs_register) sqlite3_vfs_register = nullptr;

    template <class F> void Each(F&& take)
    {
        take(sqlite3_bind_double, "sqlite3_bind_double");
        take(sqlite3_bind_int64, "sqlite3_bind_int64");
        take(sqlite3_bind_null, "sqlite3_bind_null");
        take(sqlite3_bind_parameter_count, "sqlite3_bind_parameter_count");
        take(sqlite3_bind_text, "sqlite3_bind_text");
        take(sqlite3_busy_timeout, "sqlite3_busy_timeout");
        take(sqlite3_close, "sqlite3_close");
        take(sqlite3_close_v2, "sqlite3_close_v2");
        take(sqlite3_column_bytes, "sqlite3_column_bytes");
        take(sqlite3_column_count, "sqlite3_column_count");
        take(sqlite3_column_double, "sqlite3_column_double");
        take(sqlite3_column_int64, "sqlite3_column_int64");
        take(sqlite3_column_name, "sqlite3_column_name");
        take(sqlite3_column_text, "sqlite3_column_text");
        take(sqlite3_column_type, "sqlite3_column_type");
        take(sqlite3_create_filename, "sqlite3_create_filename");
        take(sqlite3_create_function, "sqlite3_create_function");
        take(sqlite3_errmsg, "sqlite3_errmsg");
        take(sqlite3_errstr, "sqlite3_errstr");
        take(sqlite3_exec, "sqlite3_exec");
        take(sqlite3_extended_errcode, "sqlite3_extended_errcode");
        take(sqlite3_extended_result_codes, "sqlite3_extended_result_codes");
        take(sqlite3_finalize, "sqlite3_finalize");
        take(sqlite3_free, "sqlite3_free");
        take(sqlite3_free_filename, "sqlite3_free_filename");
        take(sqlite3_get_autocommit, "sqlite3_get_autocommit");
        take(sqlite3_open, "sqlite3_open");
        take(sqlite3_open_v2, "sqlite3_open_v2");
        take(sqlite3_prepare_v2, "sqlite3_prepare_v2");
        take(sqlite3_prepare_v3, "sqlite3_prepare_v3");
        take(sqlite3_reset, "sqlite3_reset");
        take(sqlite3_result_double, "sqlite3_result_double");
        take(sqlite3_result_error, "sqlite3_result_error");
        take(sqlite3_result_int, "sqlite3_result_int");
        take(sqlite3_result_int64, "sqlite3_result_int64");
        take(sqlite3_result_null, "sqlite3_result_null");
        take(sqlite3_result_text, "sqlite3_result_text");
        take(sqlite3_result_value, "sqlite3_result_value");
        take(sqlite3_step, "sqlite3_step");
        take(sqlite3_value_bytes, "sqlite3_value_bytes");
        take(sqlite3_value_double, "sqlite3_value_double");
        take(sqlite3_value_int, "sqlite3_value_int");
        take(sqlite3_value_int64, "sqlite3_value_int64");
        take(sqlite3_value_text, "sqlite3_value_text");
        take(sqlite3_value_type, "sqlite3_value_type");
        take(sqlite3_vfs_find, "sqlite3_vfs_find");
        take(sqlite3_vfs_register, "sqlite3_vfs_register");
    }
};

// The library's file, as the dynamic loader finds it.
inline constexpr const char* kSqliteLibrary = "libsqlite3.so.0";

// Loads the library once; false (with the reason) when it cannot be loaded.
bool LoadSqlite(QString* error = nullptr);
// The tests' way to a machine without the library: the next databases opened
// use `file` instead (kSqliteLibrary puts the real one back).
void UseSqliteLibrary(const char* file);
// The loaded library's functions (LoadSqlite has succeeded).
namespace sqlitelibrary {
// The table once handed out (null before, and again after the tests' Use):
// the drivers call the library for every value they read or bind, and a
// call through the inline way below costs one load, not two calls.
extern std::atomic<const SqliteApi*> handedOut;
const SqliteApi& Functions();
} // namespace sqlitelibrary
inline const SqliteApi& Sqlite()
{
    if (const SqliteApi* api = sqlitelibrary::handedOut.load(std::memory_order_acquire))
        return *api;
    return sqlitelibrary::Functions();
}

} // namespace qv::data

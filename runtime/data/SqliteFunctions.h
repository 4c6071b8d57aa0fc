#pragma once
// The SQL functions the statements use on SQLite (upper and lower case beyond
// ASCII, trims that leave NULL for nothing, dates and numbers as the original
// database writes them). Every connection that writes the schema files
// registers them: indexes over expressions call them for each row written.

struct sqlite3;

namespace qv::data {

void RegisterSqliteFunctions(sqlite3* db);

} // namespace qv::data

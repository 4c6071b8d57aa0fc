#pragma once
// Where the tests find the project's files and the programs built beside
// them. The two folders are compiled into one small file only, so that every
// other test object is the same in any checkout and any build folder, and
// the compiler cache serves it to the next clone.

#include <QString>

namespace zeptest {

// A file of the source tree, e.g. SourceFile("tests/workbook/fixtures/amounts.xls").
QString SourceFile(const QString& relative);
// A file of the build tree, e.g. BuildFile("services/zepsim").
QString BuildFile(const QString& relative);

} // namespace zeptest

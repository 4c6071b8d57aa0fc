/*
 * Prefixes a relative path with the source or build folder fixed at compile time.
 */
#include "support/BuildPaths.h"

namespace zeptest {

QString SourceFile(const QString& relative) { return QStringLiteral(ZEP_TEST_SOURCE_DIR "/") + relative; }

QString BuildFile(const QString& relative) { return QStringLiteral(ZEP_TEST_BUILD_DIR "/") + relative; }

} // namespace zeptest

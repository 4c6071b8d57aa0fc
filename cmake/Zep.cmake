# Shared build helpers: one library per folder, explicit source lists,
# precompiled headers for the heavy standard and Qt headers.

set(ZEP_PCH_CORE
  <string> <vector> <map> <memory> <optional> <functional> <algorithm> <cstdint>
  <QString> <QByteArray> <QStringList> <QVariant> <QDateTime> <QFile> <QDir>)
set(ZEP_PCH_WIDGETS ${ZEP_PCH_CORE} <QWidget> <QtWidgets/QtWidgets>)

# zep_library(NAME SOURCES ... [DEPS ...] [WIDGETS])
function(zep_library name)
  cmake_parse_arguments(A "WIDGETS" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(A_WIDGETS)
    target_precompile_headers(${name} PRIVATE ${ZEP_PCH_WIDGETS})
  else()
    target_precompile_headers(${name} PRIVATE ${ZEP_PCH_CORE})
  endif()
endfunction()

# zep_test(NAME SOURCES ... DEPS ... [LABELS ...] [WIDGETS])
# Registers every GoogleTest case with CTest (discovered when the tests run).
function(zep_test name)
  cmake_parse_arguments(A "WIDGETS" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  if(A_WIDGETS)
    target_precompile_headers(${name} PRIVATE ${ZEP_PCH_WIDGETS} <gtest/gtest.h>)
  else()
    target_precompile_headers(${name} PRIVATE ${ZEP_PCH_CORE} <gtest/gtest.h>)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${A_LABELS}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

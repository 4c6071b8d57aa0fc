# Shared build helpers: one library per folder, explicit source lists, and one
# precompiled header (the heavy standard, Qt and GoogleTest headers) built once
# and reused by every target (the test programs' one made with their options).
#
# Sources never rely on it: every file includes what it uses, which
# scripts/check-includes proves (each source compiled without it), and a build
# with -DZEP_PCH=OFF passes.

option(ZEP_PCH "Build with the one shared precompiled header" ON)

# The package's private library folder: the modules the programs open the
# first time they need them (runtime/core/LazyLibrary.h, Place::ProgramFolder),
# found from the program's own folder (bin). One folder below lib/zep: the
# Debian package calls the loader's cache for a shared object in lib or one
# folder below it, which a module that nothing links does not need (and
# lintian refuses). The build lays out the same folder, lib/zep/modules of
# the build folder, beside apps (the programs), db and services (the tools);
# the test programs and the benchmarks, one folder further down, reach it
# through a link "lib" in tests and bench.
set(ZEP_PRIVATE_LIBDIR lib/zep/modules)
file(RELATIVE_PATH ZEP_PRIVATE_LIBDIR_FROM_BIN /bin /${ZEP_PRIVATE_LIBDIR})
option(ZEP_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# Line tables are for back traces: the programs and libraries carry them, and
# the sanitizer build's tests too (its reports need them); the other test
# programs' own code compiles and links faster without. The test programs' own
# code drives the libraries and compares what comes back: it is compiled
# without optimisation (the code under test keeps its own), which halves its
# compile time. In the sanitizer build it is not instrumented either: the
# programs and libraries it drives are, and the test programs link the
# sanitizers' run-time, so every fault of the code under test is still caught,
# at a third of the test code's compile time.
if(ZEP_SANITIZE)
  set(ZEP_TEST_CODE_OPTIONS -O0 -fno-sanitize=all)
else()
  set(ZEP_TEST_CODE_OPTIONS -O0 -g0)
endif()

# The sanitizer build (scripts/test makes one for the user-path tests): every
# target, the programs and the libraries they link, is instrumented; an
# undefined-behaviour report stops the program like an address error does.
# -O1 keeps the reports' stacks whole and compiles faster than -O2.
# The rounds of a new password's hash (cmake/PasswordRounds.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/PasswordRounds.cmake)

if(ZEP_SANITIZE)
  add_compile_options(-O1 -fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# A precompiled header names the files it was made from by their paths, which
# differ between clones: the compiler cache hashes a checksum beside it, made
# of what decides the header's content and is the same in every clone (the
# headers it holds, the compiler, the packages their headers come from, the
# build's options), so that every source compiled with it hits the cache of
# another clone. The header itself is always made here, never taken from the
# cache: one made in another clone would point at that clone's files.
function(zep_pch_checksum target headers options)
  if(NOT ZEP_CCACHE)
    return()
  endif()
  set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "")
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(pch "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx.pch")
  else()
    set(pch "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx.gch")
  endif()
  execute_process(
    COMMAND dpkg-query -W "-f=\${Package}=\${Version}\n" qt6-base-dev libgtest-dev libgmock-dev
            libstdc++-12-dev libc6-dev clang-14 libclang-common-14-dev gcc-12
    OUTPUT_VARIABLE packages ERROR_QUIET)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
  string(SHA256 sum "${headers}|${options}|${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}|\
${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}|${ZEP_SANITIZE}|${Qt6_VERSION}|${GTest_VERSION}|${packages}")
  file(WRITE "${pch}.sum" "${sum}\n")
endfunction()

set(ZEP_PCH_HEADERS
  <string> <vector> <map> <memory> <optional> <functional> <algorithm> <cstdint>
  <QString> <QByteArray> <QStringList> <QVariant> <QDateTime> <QFile> <QDir>
  <QObject> <QWidget> <gtest/gtest.h>)
# The test programs' header adds what most test sources include besides: the
# widgets a test types into and presses, and Qt's test functions.
set(ZEP_TEST_PCH_HEADERS ${ZEP_PCH_HEADERS}
  <QTest> <QApplication> <QLineEdit> <QPushButton> <QComboBox> <QTableView>
  <QAbstractItemView> <QTemporaryDir> <QTimer> <QDate> <QFileInfo>
  <QRegularExpression> <QLabel>)

if(ZEP_PCH)
  add_library(zep_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(zep_pch PRIVATE Qt6::Widgets GTest::gtest)
  target_precompile_headers(zep_pch PRIVATE ${ZEP_PCH_HEADERS})
  # A header the compiler cannot use is an error, not a silent slow build.
  target_compile_options(zep_pch PRIVATE -Winvalid-pch)
  zep_pch_checksum(zep_pch "${ZEP_PCH_HEADERS}" "")
  # The test programs' header: the same headers, made with the test code's
  # options. Only headers from outside the checkout: a header of the project
  # in it would make it differ between clones, and then every test source
  # would miss the compiler cache of another clone.
  add_library(zep_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  # Qt's test module by its headers and its module macro only: the folder
  # macros it gives every test program differ between them (they are its own
  # folders), and a precompiled header must not define them.
  target_link_libraries(zep_test_pch PRIVATE Qt6::Widgets GTest::gtest)
  target_include_directories(zep_test_pch PRIVATE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(zep_test_pch PRIVATE QT_TESTLIB_LIB)
  target_precompile_headers(zep_test_pch PRIVATE ${ZEP_TEST_PCH_HEADERS})
  target_compile_options(zep_test_pch PRIVATE -Winvalid-pch ${ZEP_TEST_CODE_OPTIONS})
  zep_pch_checksum(zep_test_pch "${ZEP_TEST_PCH_HEADERS}" "${ZEP_TEST_CODE_OPTIONS}")
endif()

# zep_use_pch(TARGET): the target compiles with the shared header. Its macros
# must match the ones the header was built with, so every target sees the
# Qt module and GoogleTest macros of the header's own build.
function(zep_use_pch target)
  cmake_parse_arguments(A "" "FROM" "" ${ARGN})
  if(NOT A_FROM)
    set(A_FROM zep_pch)
  endif()
  if(ZEP_PCH)
    target_precompile_headers(${target} REUSE_FROM ${A_FROM})
    # The header's own headers are found by every target, as when the header
    # was made: the compiler cache reads a source through the preprocessor,
    # which takes the header as text.
    target_include_directories(${target} SYSTEM PRIVATE
      $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>
      $<TARGET_PROPERTY:GTest::gtest,INTERFACE_INCLUDE_DIRECTORIES>)
    if(A_FROM STREQUAL "zep_test_pch")
      target_include_directories(${target} SYSTEM PRIVATE
        $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
    endif()
    target_compile_definitions(${target} PRIVATE
      $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_COMPILE_DEFINITIONS>
      $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_COMPILE_DEFINITIONS>
      $<TARGET_PROPERTY:Qt6::Core,INTERFACE_COMPILE_DEFINITIONS>
      $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE -Winvalid-pch
      $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_OPTIONS>)
  endif()
endfunction()

# Qt's meta-object compiler runs only for the targets that have something for
# it. CMake's AUTOMOC gives every target a step of its own in every build (it
# asks the compiler for its predefined macros and reads every source), and an
# object it makes even when there is nothing to compile: for the two targets
# in three (most test programs among them) that have no Q_OBJECT, Q_GADGET,
# Q_NAMESPACE or plugin in their sources or the headers beside them (the ones
# AUTOMOC reads), that is a quarter of a build whose objects all come from
# the compiler cache. Decided when CMake runs, at the end of the
# configuration, once every target has all its sources: a class given
# Q_OBJECT in a target that had none fails to link (no vtable, no
# staticMetaObject) until CMake runs again (`cmake BUILD_DIR`; a changed
# CMakeLists.txt makes it run by itself).
function(zep_needs_moc target result)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(needs OFF)
  foreach(src IN LISTS sources)
    if(src MATCHES "^\\$<")
      set(needs ON)
      break()
    endif()
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${dir}/${src}")
    endif()
    get_filename_component(folder "${src}" DIRECTORY)
    get_filename_component(base "${src}" NAME_WE)
    set(read "${src}")
    foreach(ext h hpp hxx hh)
      list(APPEND read "${folder}/${base}.${ext}" "${folder}/${base}_p.${ext}")
    endforeach()
    if(NOT EXISTS "${src}")
      # made by the build: AUTOMOC decides
      set(needs ON)
      break()
    endif()
    foreach(file IN LISTS read)
      if(EXISTS "${file}")
        file(STRINGS "${file}" hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|\\.moc\"|moc_" LIMIT_COUNT 1)
        if(hits)
          set(needs ON)
          break()
        endif()
      endif()
    endforeach()
    if(needs)
      break()
    endif()
  endforeach()
  set(${result} ${needs} PARENT_SCOPE)
endfunction()

# zep_targets_in(DIR RESULT): every target of DIR and the folders below it.
function(zep_targets_in dir result)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    zep_targets_in("${sub}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

function(zep_moc_where_needed dir)
  zep_targets_in("${dir}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc AND NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
      zep_needs_moc(${target} needs)
      if(NOT needs)
        set_target_properties(${target} PROPERTIES AUTOMOC OFF)
      endif()
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL zep_moc_where_needed ${PROJECT_SOURCE_DIR})

# zep_library(NAME SOURCES ... [DEPS ...] [WIDGETS])
# WIDGETS is kept for readability of the folder's list: every library shares
# the one header.
function(zep_library name)
  cmake_parse_arguments(A "WIDGETS" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  zep_use_pch(${name})
endfunction()

# zep_build_folder_link(TARGET LINK FOLDER): the test programs and the
# benchmarks reach the build's folder FOLDER (apps, lib, share) through a link
# LINK in tests and in bench, one folder down as an installed program reaches
# its folders from bin; TARGET makes the two links.
function(zep_build_folder_link target link folder)
  set(stamp ${CMAKE_BINARY_DIR}/tests/.${link}-linked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tests ${CMAKE_BINARY_DIR}/bench
    COMMAND ${CMAKE_COMMAND} -E create_symlink ../${folder} ${CMAKE_BINARY_DIR}/tests/${link}
    COMMAND ${CMAKE_COMMAND} -E create_symlink ../${folder} ${CMAKE_BINARY_DIR}/bench/${link}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    COMMENT "Linking the build's ${folder} folder for the test programs and benchmarks")
  add_custom_target(${target} DEPENDS ${stamp})
endfunction()

# zep_module(NAME SOURCES ... DEPS ... FOR LIBRARY): a module of the package
# (libNAME.so) that LIBRARY opens at its first use, so that the programs do not
# load what the module brings at start. Built in the build's private library
# folder, which the test programs and benchmarks reach through their folders'
# link "lib"; its own sources and Qt only, as position-independent code (not
# the shared precompiled header). LIBRARY gets ZEP_<NAME>_MODULE, the module's
# path from the program's folder, and has the module built beside it.
function(zep_module name)
  cmake_parse_arguments(A "" "FOR" "SOURCES;DEPS" ${ARGN})
  add_library(${name} MODULE ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${ZEP_PRIVATE_LIBDIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  if(NOT TARGET zep_private_lib_link)
    zep_build_folder_link(zep_private_lib_link lib lib)
  endif()
  string(TOUPPER ${name} upper)
  target_compile_definitions(${A_FOR} PRIVATE
    ZEP_${upper}_MODULE="${ZEP_PRIVATE_LIBDIR_FROM_BIN}/lib${name}.so")
  add_dependencies(${A_FOR} ${name} zep_private_lib_link)
endfunction()

# zep_executable(NAME SOURCES ... DEPS ...): a program or tool of the project.
function(zep_executable name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  zep_use_pch(${name})
endfunction()

# zep_test_library(NAME SOURCES ... DEPS ...): test code that several test
# programs share (a fixture, a reader of what the programs write), compiled
# once as the test programs' own code is, instead of once in each program.
function(zep_test_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC ${A_DEPS} GTest::gtest Qt6::Test)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${ZEP_TEST_CODE_OPTIONS})
  zep_use_pch(${name} FROM zep_test_pch)
  target_link_libraries(${name} PRIVATE zep_testprint)
endfunction()

# Every case has a time limit: a case that hangs (a lock never released, a
# dialog nobody answers) fails instead of stopping the run. The offscreen
# limit is about four times the slowest offscreen case (23 to 30 s in full
# runs on both engines on a loaded machine); the user-path cases (XSERVER)
# drive whole programs under the sanitizers.
set(ZEP_TEST_TIMEOUT 120)
set(ZEP_XSERVER_TEST_TIMEOUT 900)

# How long the longer cases took in a whole run (.ci/test-costs;
# scripts/test writes it again with ZEP_RECORD_COSTS=1). ctest starts the
# costliest cases first, so that a run does not end on one long case while
# the other cores wait, and the cases of a program run in groups of about the
# same cost (cmake/TestCases.cmake). A case not listed costs little.
set(ZEP_TEST_COSTS ${PROJECT_SOURCE_DIR}/.ci/test-costs)

# zep_test(NAME SOURCES ... DEPS ... [LABELS ...] [DAY yyyy-mm-dd] [WIDGETS] [XSERVER] [PROGRAMS] [ALONE])
# Registers every GoogleTest case with CTest (listed when CTest reads the
# tests, cmake/TestCases.cmake): each a test of its own, or, in the run of
# scripts/test, in groups run in one process each. Widget tests run on the
# offscreen platform; XSERVER tests need the real X server and get more time:
# one of the displays that scripts/test lists in ctest's resource file
# (several run at once, each on its own server), or $DISPLAY when ctest is
# given no resource file. PROGRAMS tests start whole programs on X servers of
# their own (the installed package's clerk's day): they run with the
# offscreen suite and get the user-path tests' time. XSERVER and PROGRAMS
# cases, and those of a program given ALONE, are a process each in every run.
# DAY fixes the run's clock (tests/support/RunDay.h) for every case of the
# program, whatever the machine's date: cases written for the demo's rows of
# a given day (a clerk's walk through them) run on that day.
function(zep_test name)
  cmake_parse_arguments(A "WIDGETS;XSERVER;PROGRAMS;ALONE" "DAY" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main Qt6::Test)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${ZEP_TEST_CODE_OPTIONS})
  # Every case or group of cases is a process of its own, whose start loads
  # (and resolves the symbols of) every library the program names: only
  # those its code uses.
  target_link_options(${name} PRIVATE LINKER:--as-needed)
  zep_use_pch(${name} FROM zep_test_pch)
  # Failures name their values: every test source sees the printers of Qt
  # texts and money, through the test programs' header or, without it, put
  # in front.
  target_link_libraries(${name} PRIVATE zep_testprint zep_testpaths zep_testday)
  # nothing of the machine's settings reaches a test (tests/support/SettingsIsolation.h),
  # and nothing a case leaves reaches the next case of its process
  # (tests/support/CaseIsolation.cpp)
  target_link_libraries(${name} PRIVATE zep_testisolation zep_testcases)
  add_dependencies(${name} zep_case_group)
  set(env "QT_QPA_PLATFORM=offscreen")
  set(timeout ${ZEP_TEST_TIMEOUT})
  set(more "")
  if(A_XSERVER)
    set(env "QT_QPA_PLATFORM=xcb")
    set(timeout ${ZEP_XSERVER_TEST_TIMEOUT})
    # one of the displays of scripts/test's resource file
    set(more "ALONE RESOURCE_GROUPS display:1")
  elseif(A_PROGRAMS)
    set(timeout ${ZEP_XSERVER_TEST_TIMEOUT})
    set(more "ALONE")
  elseif(A_ALONE)
    set(more "ALONE")
  endif()
  if(A_DAY)
    string(APPEND env ";ZEP_TEST_TODAY=${A_DAY}")
  endif()
  # What CTest runs is worked out when it reads the tests: each value one
  # bracket argument, whatever it holds.
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}_cases.cmake")
  file(GENERATE OUTPUT "${script}" CONTENT
    "include([==[${PROJECT_SOURCE_DIR}/cmake/TestCases.cmake]==])\n\
zep_test_cases(PROGRAM ${name} EXECUTABLE [==[$<TARGET_FILE:${name}>]==] ${more}\n\
  WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==] LISTING [==[$<TARGET_FILE:${name}>.cases]==]\n\
  TIMEOUT ${timeout} RUNNER [==[$<TARGET_FILE:zep_case_group>]==] COSTS [==[${ZEP_TEST_COSTS}]==]\n\
  ENVIRONMENT [==[${env}]==] LABELS [==[${A_LABELS}]==])\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# The cases of a test program as CTest runs them, worked out when CTest reads
# the build's tests (each test program's script of cmake/Zep.cmake calls
# zep_test_cases). The program lists its GoogleTest cases (kept beside it
# until it is built again), and the cases are registered in one of two ways:
#
# - Each case a test of its own, one process per case, named as GoogleTest's
#   discovery names it ("Suite.Name", a value-parameterised case with
#   "  # GetParam() = ..." after it): a plain ctest, ctest -R, the user paths.
# - With ZEP_TEST_GROUPS=1 in the environment (scripts/test, scripts/test-some),
#   the cases of a program in groups, each group one test of CTest that runs
#   its cases in one process of the program through tests/support's
#   zep_case_group, which keeps each case's time limit and names a case that
#   fails or stops its process (the cases after it run on in a new process).
#   A group takes the program's cases in their order up to about
#   ZEP_TEST_GROUP_SECONDS of their costs (.ci/test-costs; a case not listed
#   there costs 0.1 s), so that the groups share out the cores evenly; a case
#   that costs as much alone is a group of its own, named as the case. A
#   program whose cases need a process each (XSERVER and PROGRAMS tests, and
#   a zep_test given ALONE) is registered case by case either way.
#
# ZEP_TEST_CASES=REGEX in the environment registers only the cases whose name
# (as a case of its own is named) matches it, in either way.
#
# Each line of the costs file is "SECONDS PROGRAM NAME", NAME the case's
# GoogleTest name ("Suite.Name"; anything from "  #" on is left out), SECONDS
# what the case took in a whole run. CTest starts the costliest first.

cmake_policy(PUSH)
cmake_policy(VERSION 3.20)

set(ZEP_TEST_GROUP_SECONDS 10)
set(ZEP_TEST_UNLISTED_COST 0.1)

# zep_test_listing(EXECUTABLE WORKDIR LISTING OUT_GTEST OUT_CTEST): the
# program's cases, their GoogleTest names and their CTest names, in order.
function(zep_test_listing exe workdir listing out_gtest out_ctest)
  if(NOT EXISTS "${listing}" OR "${exe}" IS_NEWER_THAN "${listing}")
    execute_process(COMMAND "${exe}" --gtest_list_tests
      WORKING_DIRECTORY "${workdir}" TIMEOUT 120
      OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${exe} --gtest_list_tests failed (${result}):\n${output}\n${errors}")
    endif()
    # written beside it and renamed over it: another ctest may read it meanwhile
    string(RANDOM LENGTH 8 own)
    file(WRITE "${listing}.${own}" "${output}")
    file(RENAME "${listing}.${own}" "${listing}")
  endif()
  file(READ "${listing}" output)
  # brackets and semicolons of a parameter's text kept out of the list's way
  string(REPLACE "[" "<zep-osb>" output "${output}")
  string(REPLACE "]" "<zep-csb>" output "${output}")
  string(REPLACE ";" "<zep-semi>" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")
  set(gtest "")
  set(ctest "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "" OR line MATCHES "gtest_main\\.cc")
      continue()
    endif()
    if(NOT line MATCHES "^  ")
      string(REGEX REPLACE "\\.( *#.*)?$" "" suite "${line}")
      continue()
    endif()
    string(STRIP "${line}" test)
    # GoogleTest's discovery names a case whose parameter is numbered by the
    # parameter's text, and keeps the text of a named one after the name
    if(test MATCHES "#")
      string(REGEX REPLACE "/[0-9]+[ #]+GetParam\\(\\) = " "/" pretty "${test}")
    else()
      set(pretty "${test}")
    endif()
    string(REGEX REPLACE " +#.*" "" test "${test}")
    set(name "${suite}.${pretty}")
    foreach(s IN ITEMS name test)
      string(REPLACE "<zep-osb>" "[" ${s} "${${s}}")
      string(REPLACE "<zep-csb>" "]" ${s} "${${s}}")
      string(REPLACE "<zep-semi>" "\\;" ${s} "${${s}}")
    endforeach()
    list(APPEND gtest "${suite}.${test}")
    list(APPEND ctest "${name}")
  endforeach()
  set(${out_gtest} "${gtest}" PARENT_SCOPE)
  set(${out_ctest} "${ctest}" PARENT_SCOPE)
endfunction()

# zep_test_cost_list(FILE PROGRAM OUT): "NAME=SECONDS" of the program's
# listed cases.
function(zep_test_cost_list file program out)
  set(costs "")
  if(EXISTS "${file}")
    file(STRINGS "${file}" lines REGEX "^[0-9.]+ ${program} ")
    foreach(line IN LISTS lines)
      if(line MATCHES "^([0-9.]+) ${program} (.+)$")
        set(seconds "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "  +#.*$" "" name "${CMAKE_MATCH_2}")
        list(APPEND costs "${name}=${seconds}")
      endif()
    endforeach()
  endif()
  set(${out} "${costs}" PARENT_SCOPE)
endfunction()

function(zep_test_cost costs name out)
  set(cost "")
  foreach(entry IN LISTS costs)
    string(FIND "${entry}" "=" at REVERSE)
    string(SUBSTRING "${entry}" 0 ${at} key)
    if(key STREQUAL name)
      math(EXPR at "${at} + 1")
      string(SUBSTRING "${entry}" ${at} -1 cost)
      break()
    endif()
  endforeach()
  set(${out} "${cost}" PARENT_SCOPE)
endfunction()

# zep_tenths(SECONDS OUT), zep_seconds(TENTHS OUT): a cost in tenths of a
# second and back (CMake's math is integer).
function(zep_tenths seconds out)
  if(seconds MATCHES "^([0-9]*)\\.?([0-9]?)")
    set(whole "${CMAKE_MATCH_1}")
    set(tenth "${CMAKE_MATCH_2}")
  endif()
  if(whole STREQUAL "")
    set(whole 0)
  endif()
  if(tenth STREQUAL "")
    set(tenth 0)
  endif()
  math(EXPR t "${whole} * 10 + ${tenth}")
  set(${out} ${t} PARENT_SCOPE)
endfunction()

function(zep_seconds tenths out)
  math(EXPR whole "${tenths} / 10")
  math(EXPR tenth "${tenths} % 10")
  set(${out} "${whole}.${tenth}" PARENT_SCOPE)
endfunction()

# zep_test_cases(PROGRAM name EXECUTABLE file WORKING_DIRECTORY dir LISTING file
#                TIMEOUT seconds RUNNER file COSTS file [ALONE] [RESOURCE_GROUPS groups]
#                [ENVIRONMENT values...] [LABELS labels...])
function(zep_test_cases)
  cmake_parse_arguments(A "ALONE" "PROGRAM;EXECUTABLE;WORKING_DIRECTORY;LISTING;TIMEOUT;RUNNER;COSTS;RESOURCE_GROUPS"
                        "ENVIRONMENT;LABELS" ${ARGN})
  if(NOT EXISTS "${A_EXECUTABLE}")
    add_test("${A_PROGRAM}_NOT_BUILT" "${A_PROGRAM}_NOT_BUILT")
    return()
  endif()
  zep_test_listing("${A_EXECUTABLE}" "${A_WORKING_DIRECTORY}" "${A_LISTING}" gtest ctest)
  zep_test_cost_list("${A_COSTS}" "${A_PROGRAM}" costs)
  set(only "$ENV{ZEP_TEST_CASES}")
  set(grouped OFF)
  if("$ENV{ZEP_TEST_GROUPS}" STREQUAL "1" AND NOT A_ALONE)
    set(grouped ON)
  endif()
  zep_tenths(${ZEP_TEST_UNLISTED_COST} unlisted)
  zep_tenths(${ZEP_TEST_GROUP_SECONDS} budget)

  # the cases to register, each with its cost in tenths of a second
  set(chosen "")
  list(LENGTH gtest count)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      list(GET ctest ${i} name)
      if(NOT only STREQUAL "" AND NOT name MATCHES "${only}")
        continue()
      endif()
      list(APPEND chosen ${i})
    endforeach()
  endif()

  if(NOT grouped)
    foreach(i IN LISTS chosen)
      list(GET gtest ${i} case)
      list(GET ctest ${i} name)
      add_test("${name}" "${A_EXECUTABLE}" "--gtest_filter=${case}" --gtest_also_run_disabled_tests)
      set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${A_WORKING_DIRECTORY}"
        SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]" ENVIRONMENT "${A_ENVIRONMENT}" TIMEOUT ${A_TIMEOUT}
        LABELS "${A_LABELS}")
      if(A_RESOURCE_GROUPS)
        set_tests_properties("${name}" PROPERTIES RESOURCE_GROUPS "${A_RESOURCE_GROUPS}")
      endif()
      zep_test_cost("${costs}" "${case}" cost)
      if(NOT cost STREQUAL "")
        set_tests_properties("${name}" PROPERTIES COST ${cost})
      endif()
    endforeach()
    return()
  endif()

  # the groups: the cases in their order, up to the budget of costs each
  set(groups "")       # each group: its cases' indexes joined by ","
  set(group "")
  set(sum 0)
  foreach(i IN LISTS chosen)
    list(GET gtest ${i} case)
    zep_test_cost("${costs}" "${case}" cost)
    if(cost STREQUAL "")
      set(t ${unlisted})
    else()
      zep_tenths(${cost} t)
    endif()
    math(EXPR next "${sum} + ${t}")
    if(NOT group STREQUAL "" AND next GREATER budget)
      list(APPEND groups "${group}:${sum}")
      set(group "")
      set(sum 0)
    endif()
    if(group STREQUAL "")
      set(group "${i}")
    else()
      string(APPEND group ",${i}")
    endif()
    math(EXPR sum "${sum} + ${t}")
  endforeach()
  if(NOT group STREQUAL "")
    list(APPEND groups "${group}:${sum}")
  endif()
  list(LENGTH groups total)
  set(ordinal 0)
  foreach(g IN LISTS groups)
    math(EXPR ordinal "${ordinal} + 1")
    string(REGEX REPLACE ":.*$" "" members "${g}")
    string(REGEX REPLACE "^.*:" "" tenths "${g}")
    string(REPLACE "," ";" members "${members}")
    set(cases "")
    foreach(i IN LISTS members)
      list(GET gtest ${i} case)
      list(APPEND cases "${case}")
    endforeach()
    list(LENGTH members n)
    if(n EQUAL 1)
      list(GET ctest ${members} name)
    else()
      set(name "${A_PROGRAM} (${ordinal} of ${total}, ${n} cases)")
    endif()
    math(EXPR timeout "${A_TIMEOUT} * (${n} + 1)")
    zep_seconds(${tenths} cost)
    add_test("${name}" "${A_RUNNER}" --limit ${A_TIMEOUT} "${A_EXECUTABLE}" ${cases})
    set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${A_WORKING_DIRECTORY}"
      SKIP_REGULAR_EXPRESSION "zep_case_group: every test was skipped" ENVIRONMENT "${A_ENVIRONMENT}"
      TIMEOUT ${timeout} LABELS "${A_LABELS}" COST ${cost})
  endforeach()
endfunction()

cmake_policy(POP)

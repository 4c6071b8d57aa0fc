# zep_test_costs(FILE PROGRAM LIST): gives each case of the test program
# PROGRAM (the names in the variable LIST) its cost from FILE, as ctest
# includes the program's tests. Each line of FILE is "SECONDS PROGRAM NAME",
# NAME the case's whole name as ctest lists it (it may hold blanks).
function(zep_test_costs file program list)
  if(NOT EXISTS "${file}")
    return()
  endif()
  file(STRINGS "${file}" lines REGEX "^[0-9.]+ ${program} ")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([0-9.]+) ${program} (.+)$")
      continue()
    endif()
    set(cost "${CMAKE_MATCH_1}")
    set(test "${CMAKE_MATCH_2}")
    # (ctest reads this with the old policies: no IN_LIST)
    list(FIND ${list} "${test}" at)
    if(NOT at EQUAL -1)
      set_tests_properties("${test}" PROPERTIES COST ${cost})
    endif()
  endforeach()
endfunction()

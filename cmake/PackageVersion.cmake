# Works out the package's whole version, at every build: the project's
# VERSION followed, in a clone, by the commit the tree is at, named by its
# time (the committer's, in UTC) and its hash: 1.1.0+git20270102032424.8d9f7821.
# A later commit's package is a later version for dpkg, and the version is
# the same whether the tree was cloned whole or shallow (a count of commits
# would not be). Writes TEXT (the version alone, which cpack reads for the
# package, cmake/PackageVersion.cmake.in) and OUT (a C++ source: the version
# `zepdb --version` prints, db/PackageBuild.h), each only when it changed.
#
#   cmake -DSOURCE=<tree> -DVERSION=1.1.0 -DTEXT=<file> -DOUT=<file.cpp> -P PackageVersion.cmake
set(whole "${VERSION}")
find_program(ZEP_GIT git)
if(ZEP_GIT)
  # the tree's own clone, not one it happens to lie in
  execute_process(COMMAND ${ZEP_GIT} -C "${SOURCE}" rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE found)
  if(found EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE}" tree)
  endif()
  if(found EQUAL 0 AND top STREQUAL tree)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
                            ${ZEP_GIT} -C "${SOURCE}" show -s --abbrev=8 --date=format-local:%Y%m%d%H%M%S --format=%cd.%h HEAD
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE named)
    if(named EQUAL 0 AND commit MATCHES "^[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]\\.[0-9a-f]+$")
      set(whole "${VERSION}+git${commit}")
    endif()
  endif()
endif()

function(write_if_changed file text)
  if(EXISTS "${file}")
    file(READ "${file}" before)
  else()
    set(before "")
  endif()
  if(NOT before STREQUAL text)
    file(WRITE "${file}" "${text}")
  endif()
endfunction()

write_if_changed("${TEXT}" "${whole}\n")
write_if_changed("${OUT}" "// Made by the build (cmake/PackageVersion.cmake): do not edit.
#include \"db/PackageBuild.h\"

namespace qv::db {
const char* PackageBuild() { return \"${whole}\"; }
} // namespace qv::db
")

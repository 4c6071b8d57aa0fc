# The rounds of a new password's hash (PBKDF2-SHA-256), ZEP_PASSWORD_HASH_ROUNDS,
# by the build's ZEP_SANITIZE. Each stored hash keeps its own count, so any
# build verifies what another stored. The sanitizer build, which only the
# tests run, makes them with fewer: there each of the allocations libcrypto
# makes at every round passes through the sanitizer's allocator, which makes
# one hash of 600 000 rounds cost two seconds of processor time instead of a
# tenth, and the tests make and check hashes at every account they make and
# every login. Every other build, the packages' and the one the demo starts
# included, keeps the full count. Run alone, it prints the count a build of
# that ZEP_SANITIZE makes (tests/security holds a clerk's build to it):
#
#   cmake -DZEP_SANITIZE=OFF -P cmake/PasswordRounds.cmake
if(ZEP_SANITIZE)
  set(ZEP_PASSWORD_HASH_ROUNDS 20000)
else()
  set(ZEP_PASSWORD_HASH_ROUNDS 600000)
endif()
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${ZEP_PASSWORD_HASH_ROUNDS}")
endif()

# Writes OUT, a C++ source, with the fingerprint of the database definitions
# (the files FILES, relative to ROOT: schema/*.tbl, views/*.sql,
# triggers/*.sql, base/*.sql and accounts/*.sql), that of the files of
# accounts/ alone (the version of the server's accounts' functions), and
# the package's VERSION, and the record of the sets of definitions the
# packages carried (RECORD, db/definitions.versions: its lines but the
# comments), for the programs and zepdb to compare with what a database
# holds (db/DefinitionsStamp.h). The
# fingerprint is the one qv::db::Catalog works out (db/Schema.cpp): SHA-256
# of each file's path and its lines, in the order of the paths, each line
# without trailing blanks, less the blank lines and the comment lines ("#" in
# a .tbl file, "--" in a .sql file), so that a comment changes nothing.
#
#   cmake -DROOT=db -DFILES="schema/a.tbl|..." -DVERSION=1.1.0 -DRECORD=db/definitions.versions -DOUT=... -P DefinitionsStamp.cmake
string(REPLACE "|" ";" files "${FILES}")
list(SORT files)
set(all "")
set(accounts "")
foreach(f IN LISTS files)
  file(READ "${ROOT}/${f}" text)
  string(REPLACE "\r" "" text "${text}")
  string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
  string(REGEX REPLACE "[ \t]+$" "" text "${text}")
  set(text "\n${text}\n")
  if(f MATCHES "\\.tbl$")
    string(REGEX REPLACE "\n[ \t]*#[^\n]*" "\n" text "${text}")
  else()
    string(REGEX REPLACE "\n[ \t]*--[^\n]*" "\n" text "${text}")
  endif()
  string(REGEX REPLACE "\n\n+" "\n" text "${text}")
  string(REGEX REPLACE "^\n" "" text "${text}")
  string(APPEND all "${f}\n${text}")
  if(f MATCHES "^accounts/")
    string(APPEND accounts "${f}\n${text}")
  endif()
endforeach()
string(SHA256 fingerprint "${all}")
file(STRINGS "${RECORD}" record_lines REGEX "^[0-9]")
set(record "")
foreach(line IN LISTS record_lines)
  string(REGEX REPLACE "[ \t]+" " " line "${line}")
  string(STRIP "${line}" line)
  string(APPEND record "${line}\\n")
endforeach()
string(SHA256 accounts_fingerprint "${accounts}")
set(source "// Made by the build (cmake/DefinitionsStamp.cmake): do not edit.
#include \"db/DefinitionsStamp.h\"

namespace qv::db {
const char* DefinitionsFingerprint() { return \"${fingerprint}\"; }
const char* AccountsFingerprint() { return \"${accounts_fingerprint}\"; }
const char* PackageVersion() { return \"${VERSION}\"; }
const char* DefinitionsRecord() { return \"${record}\"; }
} // namespace qv::db
")
if(EXISTS "${OUT}")
  file(READ "${OUT}" before)
else()
  set(before "")
endif()
if(NOT before STREQUAL source)
  file(WRITE "${OUT}" "${source}")
endif()

#pragma once
// What the build compiled in of the database definitions, for a program to
// tell whether a database was made or brought up to date by the same ones
// (library zep_definitions; its source is made by the build,
// cmake/DefinitionsStamp.cmake).

namespace qv::db {

// SHA-256 (hexadecimal) of the definitions of db/ (schema/, views/,
// triggers/, base/ and accounts/, less blank and comment lines): the fingerprint
// `zepdb create` and `zepdb upgrade` store in the database (ZEP.ZEPDEFINICION)
// and qv::db::Catalog::Builtin().fingerprint works out again.
const char* DefinitionsFingerprint();

// SHA-256 (hexadecimal) of the files of db/accounts alone, worked out the
// same way: the version of the functions `zepdb roles` makes in the schemas
// zep_cuentas and zep_registro, which each of those schemas records
// ("zep 1.2.0 <its first 12 digits>", the schema's comment), so that a
// program tells the functions of another version from its own.
const char* AccountsFingerprint();

// The package's version ("1.2.0").
const char* PackageVersion();

// The record of the sets of definitions the packages carried
// (db/definitions.versions less its comments): a line "<version> <the first
// 12 digits of the fingerprint>" each, in the order they were carried, this
// package's last (db/DefinitionsRecord.h reads it).
const char* DefinitionsRecord();

} // namespace qv::db

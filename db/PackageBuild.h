#pragma once
// The package's whole version, as the build worked it out from the tree it
// built (library zep_package_build; its source is made at every build,
// cmake/PackageVersion.cmake): the version of db/DefinitionsStamp.h followed,
// in a clone, by the commit's time and name ("1.1.0+git20270102032424.8d9f7821"),
// the version of the Debian package made from the same build.

namespace qv::db {

const char* PackageBuild();

} // namespace qv::db

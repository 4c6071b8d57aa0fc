# Installation in the Filesystem Hierarchy places and the Debian package.
#
#   cmake --install build --prefix /usr       # or DESTDIR=... for a staging folder
#   (cd build && cpack -G DEB)                 # build/zep_<version>_<arch>.deb
#
# The four programs, the database tool (which carries the table definitions
# and the demo rows) and the workbook reader the programs start from beside
# themselves go into bin, the modules they open from there into
# lib/zep/modules; a desktop entry per program, the icon, a manual page per
# command and the tax authority's schemas into share. A program
# finds the schemas from its own folder (../share/zep/sat-schemas), so an
# installation works under any prefix and carries no path of the build.
# The services simulator and the stand-ins of outside programs are for the
# demo and the tests: they are not installed.
include(GNUInstallDirs)

install(TARGETS UTERVAL UMOSKARIN UPELDORIX UKRAVEN zepdb zepxls
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The modules the programs open the first time they need them (the network
# exchange of the web-service calls, the printers), in the package's private
# library folder, which a program finds from its own folder (cmake/Zep.cmake):
# never on the loader's path, read and mapped but not run.
install(TARGETS zepnet zepprint
        LIBRARY DESTINATION ${ZEP_PRIVATE_LIBDIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/install/applications/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications FILES_MATCHING PATTERN "*.desktop")
install(FILES ${PROJECT_SOURCE_DIR}/install/icons/zep.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/install/icons/zep.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
install(DIRECTORY ${ZEP_SAT_SCHEMAS_SOURCE}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zep/sat-schemas
        FILES_MATCHING PATTERN "*.xsd")

# The manual pages, with the package's version ("zep @ZEP_VERSION@" in
# their heading) and the date of its changelog entry (@ZEP_DATE@, in their
# footer), compressed as Debian wants them (gzip -9n: the same text gives the
# same bytes).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/install/changelog)
file(STRINGS ${PROJECT_SOURCE_DIR}/install/changelog zep_signed REGEX "^ -- " LIMIT_COUNT 1)
if(NOT zep_signed MATCHES ", ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "install/changelog: the first entry's signature line has no date")
endif()
set(zep_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND zep_months ${CMAKE_MATCH_2} zep_month)
math(EXPR zep_month "${zep_month} + 1")
string(LENGTH "${CMAKE_MATCH_1}" zep_day_digits)
set(zep_day ${CMAKE_MATCH_1})
if(zep_day_digits EQUAL 1)
  set(zep_day 0${zep_day})
endif()
if(zep_month LESS 10)
  set(zep_month 0${zep_month})
endif()
set(ZEP_DATE ${CMAKE_MATCH_3}-${zep_month}-${zep_day})
set(ZEP_MAN_PAGES UTERVAL UMOSKARIN UPELDORIX UKRAVEN zepdb zepxls)
set(ZEP_MAN_GZ)
foreach(page ${ZEP_MAN_PAGES})
  set(source ${PROJECT_SOURCE_DIR}/install/man/${page}.1)
  set(gz ${CMAKE_BINARY_DIR}/install/man/${page}.1.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/install/man
    COMMAND sed -e "s/@ZEP_VERSION@/${PROJECT_VERSION}/g" -e "s/@ZEP_DATE@/${ZEP_DATE}/g" ${source} | gzip -9n > ${gz}
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/CMakeLists.txt ${PROJECT_SOURCE_DIR}/install/changelog VERBATIM)
  list(APPEND ZEP_MAN_GZ ${gz})
endforeach()
add_custom_target(zep_man_pages ALL DEPENDS ${ZEP_MAN_GZ})
install(FILES ${ZEP_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian's documentation files: the copyright, the changelog compressed as
# Debian wants it (gzip -9n, so the same text gives the same bytes) and an
# example of the system-wide settings.
set(ZEP_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zep)
set(ZEP_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/install/changelog.gz)
add_custom_command(OUTPUT ${ZEP_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/install
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/install/changelog > ${ZEP_CHANGELOG_GZ}
  DEPENDS ${PROJECT_SOURCE_DIR}/install/changelog VERBATIM)
add_custom_target(zep_changelog ALL DEPENDS ${ZEP_CHANGELOG_GZ})
install(FILES ${PROJECT_SOURCE_DIR}/install/copyright ${ZEP_CHANGELOG_GZ} DESTINATION ${ZEP_DOC_DIR})

# What an administrator and a clerk are sent to: the README, the documents
# of docs/ and the database's notes (as database.md), each compressed, and
# the examples of the settings, each citing the documents where the package
# puts them (cmake/InstalledDoc.cmake).
set(ZEP_DOC_PATH /usr/share/doc/zep)
set(ZEP_DOCS README.md=README.md db/README.md=database.md)
foreach(doc settings security demo development departures)
  list(APPEND ZEP_DOCS docs/${doc}.md=${doc}.md)
endforeach()
set(ZEP_DOC_FILES)
foreach(pair ${ZEP_DOCS})
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 name)
  set(copy ${CMAKE_BINARY_DIR}/install/doc/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/install/doc
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/${source} -DOUT=${copy} -DDOC=${ZEP_DOC_PATH}
            -P ${PROJECT_SOURCE_DIR}/cmake/InstalledDoc.cmake
    COMMAND gzip -9n -f ${copy}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source} ${PROJECT_SOURCE_DIR}/cmake/InstalledDoc.cmake VERBATIM)
  list(APPEND ZEP_DOC_FILES ${copy}.gz)
endforeach()
set(ZEP_EXAMPLE_FILES)
foreach(example zep.ini.example PREFERENCIAS.XML.example location.xml.example)
  set(copy ${CMAKE_BINARY_DIR}/install/examples/${example})
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/install/examples
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/install/${example} -DOUT=${copy} -DDOC=${ZEP_DOC_PATH}
            -P ${PROJECT_SOURCE_DIR}/cmake/InstalledDoc.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/install/${example} ${PROJECT_SOURCE_DIR}/cmake/InstalledDoc.cmake VERBATIM)
  list(APPEND ZEP_EXAMPLE_FILES ${copy})
endforeach()
add_custom_target(zep_docs ALL DEPENDS ${ZEP_DOC_FILES} ${ZEP_EXAMPLE_FILES})
install(FILES ${ZEP_DOC_FILES} DESTINATION ${ZEP_DOC_DIR})
install(FILES ${ZEP_EXAMPLE_FILES} DESTINATION ${ZEP_DOC_DIR}/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zep)
# The package's version: the project's (CMakeLists.txt; each set of
# database definitions a package carries recorded in db/definitions.versions
# with its entry in install/changelog),
# and, where the package is made from a clone, the commit it was built from
# (1.1.0+git20270102032424.8d9f7821: the commit's time, so that a later
# commit's package is a later version for dpkg however the tree was cloned,
# and its name), as the build worked it out (cmake/PackageVersion.cmake) and
# `zepdb --version` prints it.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(ZEP_PACKAGE_VERSION_TEXT ${CMAKE_BINARY_DIR}/package-version)   # written by the build (db/CMakeLists.txt)
configure_file(${PROJECT_SOURCE_DIR}/cmake/PackageVersion.cmake.in ${CMAKE_BINARY_DIR}/PackageVersion.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/PackageVersion.cmake)
set(CPACK_PACKAGE_VENDOR "ZEP project")
set(CPACK_PACKAGE_CONTACT "ZEP project <zep@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "financial desktop programs: revenue, payables, single window, treasury")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The organisation's four financial desktop programs over one database:\nUTERVAL (revenue and electronic invoices), UMOSKARIN (accounts payable),\nUPELDORIX (single window) and UKRAVEN (treasury), with the database tool\nzepdb that creates a database on SQLite or PostgreSQL.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# the libraries the programs and their modules link are found by
# dpkg-shlibdeps (Qt's network and print support by the modules); the fonts the
# reports are drawn with are loaded by name, which no scan finds, and so are
# the libraries the programs open the first time they need them
# (runtime/core/LazyLibrary.h): the PostgreSQL client, the embedded database,
# the cipher, the workbook writer and its zip library, the XML schemas. The
# PostgreSQL client is not named here: zepdb links it, and the scan names it
# with its version (once).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, fonts-liberation, libsqlite3-0, libssl3, libxlsxwriter4, libminizip1, libxml2")
# The print page of a stamped invoice opens in the desktop's web browser,
# through xdg-open when it is there, else through the desktop's own
# launcher: nothing the programs need is recommended, xdg-utils is suggested.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

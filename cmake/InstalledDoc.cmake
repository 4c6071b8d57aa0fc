# Writes OUT, the installed copy of the document IN: every document of the
# project that IN cites (docs/<name>.md, db/README.md) named where the
# package installs it, under DOC (/usr/share/doc/zep), compressed as Debian
# keeps its documents (<name>.md.gz).
#   cmake -DIN=README.md -DOUT=build/install/doc/README.md -DDOC=/usr/share/doc/zep -P InstalledDoc.cmake
file(READ "${IN}" text)
string(REGEX REPLACE "docs/([a-z]+)\\.md" "${DOC}/\\1.md.gz" text "${text}")
string(REPLACE "db/README.md" "${DOC}/database.md.gz" text "${text}")
file(WRITE "${OUT}" "${text}")

#pragma once
// The record of the sets of database definitions the packages carried, as
// the build read it (db/definitions.versions): which definitions a database
// may hold that this package's `zepdb upgrade` brings to its own (library
// zep_definitions).

#include <QList>
#include <QString>

namespace qv::db {

// One set of definitions a package carried: its version and the first 12
// digits of its fingerprint.
struct RecordedSet {
    QString version, digits;
};

// Each set, in the order the packages carried them, this package's last.
QList<RecordedSet> RecordedSets();

// Whether definitions a database records (the version and the fingerprint
// of ZEP.ZEPDEFINICION) are a set the record names before this package's
// own: those of an earlier package, of whatever version, which the upgrade
// brings to these. False for this package's own and for a set the record
// does not name (a later package's, or a build's that no package carried).
bool RecordedBefore(const QString& version, const QString& fingerprint);

} // namespace qv::db

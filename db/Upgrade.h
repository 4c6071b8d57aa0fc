#pragma once
// Bringing a database made by an earlier version of the definitions to the
// present ones (`zepdb upgrade`), on either engine, keeping every row.
//
// What holds no rows of its own is made anew wherever it differs from what a
// fresh `zepdb create` makes, or is missing: the indexes, the views, the
// triggers and their functions, the server's dialect functions and foreign
// keys, a table's storage and description; a table the definitions add is
// made (empty), a column they add to a table is added when it may be empty;
// the sums a trigger file keeps (the weeks' sums of the payment selection)
// are worked out again from their rows when its triggers were made anew and
// their change can have moved them (not where only how long its functions
// wait for another program's row changed);
// the system's own rows (db/base) missing from the database are added; what
// earlier definitions made and the present ones retire is dropped. What
// cannot be brought without losing what the database holds (a column the
// definitions drop or change, a key that changes) is refused, each one
// named, and then nothing is changed. Objects the tool never made (the
// site's) are left as they are, and named; on the server one that rests on
// what the upgrade drops to make anew (a view over its view, a trigger that
// runs its function, a foreign key on its index) is set aside and made again
// as it was (its rights, description, triggers and rules too) inside the
// upgrade's transaction, by the role that owns it, and one that cannot be is
// refused by name before anything is done; on the embedded engine, which
// keeps no such ties, every view of the site's must answer over the new
// definitions. The database then records the definitions it holds
// (ZEP.ZEPDEFINICION). Run again, it finds nothing to do. A database whose
// definitions a later version of the package recorded is refused: it is that
// version's to bring up. A session that holds what the upgrade changes (a
// program's unfinished work) is waited for `waitSeconds`, then named, and
// nothing is changed.
//
// On the server the fresh definitions are made, to be compared, inside the
// upgrade's own transaction under the schemas' names (the database's own
// renamed meanwhile) and undone before anything is changed; the upgrade is
// run by the owner's own login (what the owner defined on its tables runs in
// the upgrade's statements): an account that holds more, the server's
// superuser or a member of the owner's role, is refused, told whose login
// to use. Where `zepdb roles` ran, the users' names are handed over to its
// functions, and functions of another version are told as what keeps the
// database from being up (the superuser's command named).

#include "db/Schema.h"

#include <QString>
#include <QStringList>

namespace qv::db {

struct UpgradeReport {
    // What keeps the database from being up once the upgrade is done: the
    // accounts' functions of an earlier version, which the server's
    // superuser makes anew (the command is named); "" when nothing does.
    QString pending;
    QStringList done;   // "made index zep.core1_semana", ...
    QStringList left;   // objects not the tool's, left as they are
    bool changed() const { return !done.isEmpty(); }
};

// How long the upgrade waits for another session's lock (a program's open
// work) before it gives up, says who holds the database, and changes nothing.
constexpr int kUpgradeWaitSeconds = 5;

bool UpgradeSqlite(const Catalog& cat, const QString& folder, UpgradeReport* report, QString* error,
                   int waitSeconds = kUpgradeWaitSeconds);
bool UpgradePostgres(const Catalog& cat, const QString& conninfo, UpgradeReport* report, QString* error,
                     int waitSeconds = kUpgradeWaitSeconds);

} // namespace qv::db

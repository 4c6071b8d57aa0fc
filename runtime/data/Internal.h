#pragma once
// Inside the data layer: the datastore table shared by the data-layer sources.
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"

#include <QHash>
#include <memory>
#include <vector>

namespace qv::data {

class Cursor;

struct Datastore {
    QString name;
    DatastoreSettings cfg;
    QString connectionData;     // ";HOST=...;DBQ=...;" as the session procedure sets it
    QString odbcDsn, fileDsn, driverName;
    int prompt = 2;
    std::shared_ptr<DriverConnection> conn;   // SQLite: the one shared connection
    bool declared = false;
    bool open = false;
    int generation = 0;                       // changes when the connection is replaced
    DbError pending;                          // first pending error
};

struct State {
    QString program;
    DataSettings settings;
    std::vector<Datastore> stores;
    std::weak_ptr<DriverConnection> sqliteShared;
    std::vector<std::unique_ptr<Cursor>> cursors;       // by statement id
    QHash<QString, int> cursorIndex;                    // "<conn>|<name>" -> id
    QStringList connectLog;
    LockWaitHook hook;
};

State& S();
Datastore* Store(short conn);
// Opens the datastore's connection (0, or 1 with the error pending on it).
int OpenStore(Datastore& ds);
void CloseStore(Datastore& ds);
// Records the driver's error as the connection's pending error.
void TakeDriverError(short conn);
void ProcessPendingEvents();

} // namespace qv::data

namespace qv::data {
struct CursorAccess {
    // Forgets the driver statement (data layer ended or connection replaced).
    static void release(Cursor& c);
};
} // namespace qv::data

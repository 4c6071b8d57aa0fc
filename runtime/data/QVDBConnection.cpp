/*
 * Connects, disconnects and edits the settings of one entry in the shared datastore table.
 * AttachDataStore finds the entry and keeps its index, and the calls after it look the entry up
 * again through that index. Settings are written straight into the shared entry, so another object
 * attached to the same datastore sees them, and Connect uses them when it next opens the store.
 * Failures are returned or kept in errCode_, which the next call overwrites, so read it at once.
 */
#include "runtime/data/QVDBConnection.h"
#include "runtime/data/Internal.h"

using qv::data::Datastore;

namespace {
enum Field { User, Password, ConnData, Dsn, FileDsn, Driver };
}

// The first entry of that exact name wins, and its place in the table becomes id_. A failed search
// also drops an earlier attachment, so a Connect after it answers 2, no longer the 4 set here.
void QVDBConnection::AttachDataStore(const QString& name) {
    const auto& stores = qv::data::S().stores;
    for (size_t i = 0; i < stores.size(); ++i) {
        if (stores[i].name == name) {
            attached_ = true;
            name_ = name;
            id_ = short(i);
            errCode_ = 0;
            return;
        }
    }
    attached_ = false;
    name_.clear();
    id_ = -1;
    errCode_ = 4;
}

QString QVDBConnection::ErrDescription() const {
    switch (errCode_) {
    case 0: return QStringLiteral("No Error");
    case 1: return QStringLiteral("Unknown Error");
    case 2: return QStringLiteral("No Quorvex Datastore attached");
    case 3: return QStringLiteral("Internal Error: Function call failed");
    case 4: return QStringLiteral("Bad Datastore Name");
    default: return QStringLiteral("Unknown Error");
    }
}

QString QVDBConnection::DataStoreName() {
    if (!attached_) { errCode_ = 2; return {}; }
    errCode_ = 0;
    return name_;
}

int QVDBConnection::Connect() {
    Datastore* ds = attached_ ? qv::data::Store(id_) : nullptr;
    if (!ds) return errCode_ = 2;
    // A store already open counts as success and is not reopened: new credentials need a
    // Disconnect first.
    if (ds->open) return errCode_ = 0;
    // Whatever nonzero code OpenStore gives is reported as 3.
    errCode_ = qv::data::OpenStore(*ds) == 0 ? 0 : 3;
    return errCode_;
}

int QVDBConnection::Disconnect() {
    Datastore* ds = attached_ ? qv::data::Store(id_) : nullptr;
    if (!ds) return errCode_ = 2;
    qv::data::CloseStore(*ds);
    return errCode_ = 0;
}

// The pointer leads into the shared entry, not to a copy; null means nothing is attached, which
// getText and letText turn into code 2.
QString* QVDBConnection::textField(int which) {
    Datastore* ds = attached_ ? qv::data::Store(id_) : nullptr;
    if (!ds) return nullptr;
    switch (which) {
    case User: return &ds->cfg.user;
    case Password: return &ds->cfg.password;
    case ConnData: return &ds->connectionData;
    case Dsn: return &ds->odbcDsn;
    case FileDsn: return &ds->fileDsn;
    default: return &ds->driverName;
    }
}

QString QVDBConnection::getText(int which) {
    QString* f = textField(which);
    if (!f) { errCode_ = 2; return {}; }
    errCode_ = 0;
    // Reading the password still sets code 0, so the empty answer is no sign of failure.
    return which == Password ? QString() : *f;
}

void QVDBConnection::letText(int which, const QString& v) {
    QString* f = textField(which);
    if (!f) { errCode_ = 2; return; }
    *f = v;
    errCode_ = 0;
}

QString QVDBConnection::UserName() { return getText(User); }
void QVDBConnection::UserName(const QString& v) { letText(User, v); }
QString QVDBConnection::UserPassword() { return getText(Password); }
void QVDBConnection::UserPassword(const QString& v) { letText(Password, v); }
QString QVDBConnection::ConnectionData() { return getText(ConnData); }
void QVDBConnection::ConnectionData(const QString& v) { letText(ConnData, v); }
QString QVDBConnection::OdbcDatasourceName() { return getText(Dsn); }
void QVDBConnection::OdbcDatasourceName(const QString& v) { letText(Dsn, v); }
QString QVDBConnection::OdbcFileDatasourceName() { return getText(FileDsn); }
void QVDBConnection::OdbcFileDatasourceName(const QString& v) { letText(FileDsn, v); }
QString QVDBConnection::OdbcDriverName() { return getText(Driver); }
void QVDBConnection::OdbcDriverName(const QString& v) { letText(Driver, v); }

int QVDBConnection::ShowPrompt() {
    Datastore* ds = attached_ ? qv::data::Store(id_) : nullptr;
    // A prompt of 0 may also be a stored value; errCode_ tells the two apart.
    if (!ds) { errCode_ = 2; return 0; }
    errCode_ = 0;
    return ds->prompt;
}

void QVDBConnection::ShowPrompt(int v) {
    Datastore* ds = attached_ ? qv::data::Store(id_) : nullptr;
    if (!ds) { errCode_ = 2; return; }
    ds->prompt = v;
    errCode_ = 0;
}

namespace QVDBConn_MOD {
std::unique_ptr<QVDBConnection> DataStoreObject(const QString& dataStoreName) {
    qvcsgral_MOD::ConnectOnce();
    auto c = std::make_unique<QVDBConnection>();
    c->AttachDataStore(dataStoreName);
    return c;
}
} // namespace QVDBConn_MOD

#pragma once
// The connection object: closes a datastore, gives it other credentials and
// opens it again (the database-session procedure at login).
//
//     auto db = QVDBConn_MOD::DataStoreObject("Default");
//     db->Disconnect();
//     db->ConnectionData(";HOST=" + server + ";DBQ=" + service + ";");
//     db->UserName(user); db->UserPassword(password); db->ShowPrompt(2);
//     if (db->Connect() != 0) ... db->ErrDescription() ...
//
// The handle qvmdlcon_MOD::Conn<DataStore> stays valid across the reconnection;
// cursors declared on it prepare again on the new session at their next use.
// Never raises: read ErrCode() / the result of Connect().

#include <QString>
#include <memory>

class QVDBConnection {
public:
    QVDBConnection() = default;

    int Connect();
    int Disconnect();
    int ErrCode() const { return errCode_; }
    QString ErrDescription() const;
    QString DataStoreName();
    void AttachDataStore(const QString& name);

    // get / let pairs
    QString UserName();
    void UserName(const QString& v);
    // The password is never handed out: the get form answers "".
    QString UserPassword();
    void UserPassword(const QString& v);
    QString ConnectionData();
    void ConnectionData(const QString& v);
    int ShowPrompt();
    void ShowPrompt(int v);
    QString OdbcDatasourceName();
    void OdbcDatasourceName(const QString& v);
    QString OdbcFileDatasourceName();
    void OdbcFileDatasourceName(const QString& v);
    QString OdbcDriverName();
    void OdbcDriverName(const QString& v);
    // Accepted and ignored.
    QString JdbcDriverName() { return {}; }
    void JdbcDriverName(const QString&) {}
    bool UseCustomJdbcURL() { return false; }
    void UseCustomJdbcURL(bool) {}
    QString CustomJdbcURL() { return {}; }
    void CustomJdbcURL(const QString&) {}
    int ConnectionMethod() { return 0; }
    void ConnectionMethod(int) {}

private:
    QString* textField(int which);
    QString getText(int which);
    void letText(int which, const QString& v);
    QString name_;
    short id_ = -1;
    bool attached_ = false;
    int errCode_ = 2;
};

namespace QVDBConn_MOD {
// Connects the data layer once, then returns an object attached to the named
// datastore (ErrCode 4 and nothing attached for an unknown name).
std::unique_ptr<QVDBConnection> DataStoreObject(const QString& dataStoreName);
} // namespace QVDBConn_MOD

/*
 * Moves the program's database sessions to a site picked at login. Execute reads the site's
 * credentials through the Default session, then has MoveDatastore reconnect Default and, if one is
 * configured, the finance datastore. The sessions in use are remembered per datastore in
 * current(), which MoveDatastore and Execute use to go back after a refusal. The credentials must
 * be read before the first move, because that move replaces the session they are read through.
 */
#include "security/PCREASESIONDB_MOD.h"

#include "security/PayablesSession.h"

#include "security/SecurityProgram.h"
#include "security/Usuario.h"

#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/crypt/QVCryptS.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/QVDBConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

using qv::data::Cursor;

namespace PCREASESIONDB_MOD {

namespace {
struct Credentials {
    QString connectionData, user, password;
};
// The session each datastore runs on now (as set by this procedure).
QHash<QString, Credentials>& current() {
    static QHash<QString, Credentials> c;
    return c;
}

// The session a datastore has before its first move: user and password from the settings, and no
// connection data.
Credentials configured(const QString& datastore) {
    const auto ds = qv::data::SettingsOf(qv::data::CurrentSettings(), datastore);
    return {QString(), ds.user, ds.password};
}

int connectWith(const QString& datastore, const Credentials& c) {
    auto db = QVDBConn_MOD::DataStoreObject(datastore);
    // Code 2 is returned before Disconnect, so the running session is untouched; MoveDatastore
    // relies on this and restores nothing for 2.
    if (db->ErrCode() != 0) return 2;
    // The old session is closed before the new one is tried, so a refused Connect leaves the
    // datastore without a session until the caller reconnects it.
    db->Disconnect();
    db->ConnectionData(c.connectionData);
    db->UserName(c.user);
    db->UserPassword(c.password);
    db->ShowPrompt(2);
    return db->Connect();
}

bool sameFolder(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist; without the empty test two
    // missing folders would count as the same one. Links and relative parts are resolved before
    // comparing.
    return !ca.isEmpty() && ca == cb;
}

// The embedded database is known to the sites by its folder or by the
// service name of its settings ([Datastore_Default] Service).
bool isEmbeddedDatabase(const QString& service) {
    const qv::data::DataSettings& s = qv::data::CurrentSettings();
    const QString name = s.datastores.value(QStringLiteral("Default")).service.trimmed();
    if (!name.isEmpty() && service.compare(name, Qt::CaseInsensitive) == 0) return true;
    return sameFolder(service, s.sqlitePath);
}
} // namespace

void Reset() { current().clear(); }

int MoveDatastore(const QString& datastore, const QString& connectionData, const QString& user,
                  const QString& password) {
    const Credentials next{connectionData, user, password};
    // Taken before connecting, as the session to return to: the last successful move, or the
    // settings if there was none.
    const Credentials previous = current().contains(datastore) ? current().value(datastore) : configured(datastore);
    const int r = connectWith(datastore, next);
    if (r == 0) {
        current().insert(datastore, next);
    } else if (r != 2) {
        // The code returned stays that of the refused move, not that of this reconnection.
        connectWith(datastore, previous);
    }
    return r;
}

QString ConnectionData(const Sitios_SitioItem& site) {
    return QStringLiteral(";HOST=") + site.SitioSrv + QStringLiteral(";DBQ=") + site.SitioSvc + QStringLiteral(";");
}

bool OnAnotherEmbeddedDatabase(const Sitios_SitioItem& site) {
    if (qv::data::CurrentSettings().engine != qv::data::Engine::Sqlite) return false;
    const QString folder = qv::Trim(site.SitioSvc);
    // An empty service stands for the program's own folder, so it is not another database.
    return !folder.isEmpty() && !isEmbeddedDatabase(folder);
}

void Execute(const Usuario& userRecord, const Sitios_SitioItem& site, short& result) {
    if (qv::security::Program().sessionsFromSettings) {   // the payables program's form
        qv::security::PayablesSession::Execute(userRecord, site, result);
        return;
    }
    const QString server = qv::Trim(site.SitioSrv);
    QString user, password, finUser, finPassword;

    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P00711"), QStringLiteral("PCREASESIONDB"),
        QStringLiteral("SELECT ZepBdAmbiente, ZepBdUs, ZepBdCve, ZepBdPw, ZepBdFinanzasUs, ZepBdFinanzasCve, "
                       "ZepBdFinanzasPw FROM ZEP.ZEPBD ORDER BY ZepBdAmbiente"));
    c.SetFetchSize(10);
    for (int st = c.FetchFirst(); st == 0; st = c.FetchNext()) {
        // The environment is matched here on trimmed text, not in the SQL. The loop runs to the
        // end, so if two rows carry the same server the later one gives the credentials; with no
        // match they stay empty.
        if (qv::Trim(c.GetText(1)) != server) continue;
        user = qv::Trim(c.GetText(2));
        // The cipher text is in ZepBdPw (column 4) and its key in ZepBdCve (column 3); the finance
        // pair is in columns 7 and 6.
        password = qv::Trim(qv::crypt::QVCryptS::DecryptWithKey(qv::Trim(c.GetText(4)), qv::Trim(c.GetText(3))));
        finUser = qv::Trim(c.GetText(5));
        finPassword = qv::Trim(qv::crypt::QVCryptS::DecryptWithKey(qv::Trim(c.GetText(7)), qv::Trim(c.GetText(6))));
    }
    c.SetClosable();

    if (OnAnotherEmbeddedDatabase(site)) {
        result = 3;   // a site on another embedded database: refused, nothing moved
        return;
    }

    const QString data = ConnectionData(site);
    const QString main = QStringLiteral("Default");
    // MoveDatastore overwrites the remembered Default session on success, so the earlier one is
    // kept here in case the finance datastore is refused afterwards.
    const Credentials before = current().contains(main) ? current().value(main) : configured(main);
    result = short(MoveDatastore(main, data, user, password));
    password.fill(u' ');
    const QString finance = qv::security::Program().financeDatastore;
    // A program without a finance datastore, or whose settings do not list it, moves Default
    // alone.
    if (result == 0 && !finance.isEmpty() && qv::data::ConfiguredDatastores().contains(finance)) {
        // Both datastores move to the site, or neither does: a finance
        // datastore the site refuses (its own session put back) takes the
        // Default one back to its session too, and the clerk is told which.
        if (const int moved = MoveDatastore(finance, data, finUser, finPassword); moved != 0) {
            // If Default cannot go back, its entry is dropped, so the next attempt starts from the
            // configured settings and not from the site just left.
            if (connectWith(main, before) == 0)
                current().insert(main, before);
            else
                current().remove(main);
            qv::ShowMessage(QStringLiteral("El sitio %1 no aceptó la conexión del almacén de datos %2; no se cambió de "
                                           "sitio ninguno de los dos almacenes de datos (Default y %2).")
                                .arg(qv::Trim(site.SitioSrv) + u'/' + qv::Trim(site.SitioSvc), finance),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            result = short(moved == 2 ? 2 : 3);
        }
    }
    finPassword.fill(u' ');
}

} // namespace PCREASESIONDB_MOD

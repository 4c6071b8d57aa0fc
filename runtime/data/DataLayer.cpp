#include "runtime/data/Internal.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/IgnoreStatus.h"
#include "runtime/data/QVDBConnection.h"
#include "runtime/data/UpgradeMark.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Error.h"
#include "runtime/core/IniFile.h"
#include "runtime/core/Message.h"
#include "runtime/core/StartThread.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <poll.h>

namespace qvcsgral_MOD {
bool LibraryReady = false;
bool Connected = false;
} // namespace qvcsgral_MOD

namespace qvmdlcon_MOD {
short ConnDefault = -1, ConnKELD2015 = -1, Connempleados = -1, Connfinan = -1, Conncataoracle = -1,
      Connkeld = -1, ConnCFDI = -1, ConnKELD2010 = -1, ConnCATALOGOS = -1, ConnFinanzas = -1, ConnCFD = -1,
      ConnKELD = -1;
} // namespace qvmdlcon_MOD

namespace qv::data {
namespace {

struct HandleVar {
    const char* name;
    short* var;
};
const HandleVar kHandles[] = {
    {"Default", &qvmdlcon_MOD::ConnDefault},       {"KELD2015", &qvmdlcon_MOD::ConnKELD2015},
    {"empleados", &qvmdlcon_MOD::Connempleados},   {"finan", &qvmdlcon_MOD::Connfinan},
    {"cataoracle", &qvmdlcon_MOD::Conncataoracle}, {"keld", &qvmdlcon_MOD::Connkeld},
    {"CFDI", &qvmdlcon_MOD::ConnCFDI},             {"KELD2010", &qvmdlcon_MOD::ConnKELD2010},
    {"CATALOGOS", &qvmdlcon_MOD::ConnCATALOGOS},   {"Finanzas", &qvmdlcon_MOD::ConnFinanzas},
    {"CFD", &qvmdlcon_MOD::ConnCFD},               {"KELD", &qvmdlcon_MOD::ConnKELD},
};

short* handleVar(const QString& name) {
    for (const auto& h : kHandles)
        if (name == QLatin1String(h.name)) return h.var;
    return nullptr;
}

// Datastores without a file DSN: empty driver name, prompt 3, no account.
bool withoutDsn(const QString& program, const QString& name) {
    return (program == u"UMOSKARIN" && name == u"KELD2010") || (program == u"UPELDORIX" && name == u"KELD");
}

// Parses ";HOST=server;DBQ=service;" into its keys (upper case).
QHash<QString, QString> parseConnectionData(const QString& text) {
    QHash<QString, QString> out;
    for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq > 0) out.insert(part.left(eq).trimmed().toUpper(), part.mid(eq + 1).trimmed());
    }
    return out;
}

bool defaultLockWait(int attempt, const QString&) {
    // about 30 seconds of tries, events processed between them; a server's
    // answer ends the pause at once
    if (attempt > 300) return false;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 100) {
        ProcessPendingEvents();
        if (S().waitSocket < 0) {
            QThread::msleep(10);
            continue;
        }
        pollfd p{S().waitSocket, POLLIN, 0};
        if (::poll(&p, 1, 10) != 0) break;
    }
    return true;
}

} // namespace

State& S() {
    static State s;
    return s;
}

Datastore* Store(short conn) {
    State& s = S();
    if (conn < 0 || size_t(conn) >= s.stores.size()) return nullptr;
    return &s.stores[size_t(conn)];
}

void ProcessPendingEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void TakeDriverError(short conn, DriverConnection* session) {
    Datastore* ds = Store(conn);
    if (!ds) return;
    if (DriverConnection* c = session ? session : ds->conn.get()) ds->pending = c->takeError();
}

namespace {

// The session opened ahead for the configured folder, waited for; nullptr
// when none was opened ahead, or it could not be opened.
std::unique_ptr<DriverConnection> takeSessionOpenedAhead(State& s) {
    if (!s.sqliteAhead.valid()) return nullptr;
    std::unique_ptr<DriverConnection> c = s.sqliteAhead.get();
    if (s.sqliteAheadFolder != s.settings.sqlitePath) c.reset();
    return c;
}

Engine engineOf(const qv::IniFile& ini) {
    const QString engine =
        ini.Value(QStringLiteral("Database"), QStringLiteral("Engine"), QStringLiteral("sqlite")).trimmed().toLower();
    return (engine == u"postgres" || engine == u"postgresql" || engine == u"pg") ? Engine::Postgres : Engine::Sqlite;
}

// The embedded database's folder as written, relative to the file's own.
QString sqliteFolderOf(const qv::IniFile& ini, const QString& iniPath) {
    QString path = ini.Value(QStringLiteral("Database"), QStringLiteral("Path"));
    if (!path.isEmpty() && QFileInfo(path).isRelative())
        path = QFileInfo(QFileInfo(iniPath).absoluteDir(), path).absoluteFilePath();
    return path;
}

void openSessionAhead(State& s, const QString& folder, SchemaFiles files) {
    s.sqliteAheadFolder = folder;
    // A machine that cannot start a thread: the connect opens the session.
    s.sqliteAhead = qv::StartAhead([folder, files] {
        DbError ignored;   // told by the connect's own opening
        return OpenSqlite(folder, ignored, files);
    });
}

} // namespace

void OpenEmbeddedSessionAhead(SessionAhead what) {
    State& s = S();
    takeSessionOpenedAhead(s);   // one opened before and not taken is closed
    if (s.settings.engine != Engine::Sqlite || s.settings.sqlitePath.isEmpty()) return;
    // Connected already: the datastores have their session, which finishes
    // its opening meanwhile when it left some of it for later.
    if (const std::shared_ptr<DriverConnection> shared = s.sqliteShared.lock()) {
        shared->attachAhead();
        return;
    }
    openSessionAhead(s, s.settings.sqlitePath,
                     what == SessionAhead::SchemaFilesLater ? SchemaFiles::AttachedLater : SchemaFiles::AttachedNow);
}

void CloseSessionOpenedAhead() { takeSessionOpenedAhead(S()); }

namespace {

QByteArray loginDigest(const QString& info, const QString& user, const QString& password, const QString& dbname,
                       const QString& caFile) {
    // salted for the run, so that the digest tells nothing of the password outside it
    static const QByteArray salt = [] {
        QByteArray b(16, '\0');
        QRandomGenerator::system()->generate(b.begin(), b.end());
        return b;
    }();
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(salt);
    for (const QString* part : {&info, &user, &password, &dbname, &caFile}) {
        QByteArray bytes = part->toUtf8();
        h.addData(QByteArray::number(bytes.size()) + ':');
        h.addData(bytes);
        bytes.fill(' ');
    }
    return h.result();
}

int checkSchemaOf(Datastore& ds) {
    State& s = S();
    // A datastore whose database lacks the schema its statements name is
    // told now, when the login connects it, naming both, instead of at the
    // first statement that reads it.
    const QString schema = DatastoreSchema(ds.name);
    if (!schema.isEmpty()) {
        DriverConnection* c = ConnFor(ds);
        const int has = c->hasSchema(schema);
        if (has < 0) c->takeError();   // the question failed: the statements will tell
        if (has == 0) {
            if (s.settings.engine == Engine::Sqlite)
                ds.pending = {QStringLiteral("El almacén de datos %1 usa la base de datos de la carpeta %2, que no "
                                             "tiene el esquema %3 (falta el archivo %3.db): créela con zepdb create.")
                                  .arg(ds.name, QDir::toNativeSeparators(s.settings.sqlitePath), schema),
                              QStringLiteral("3F000"), 942};
            else
                ds.pending = {QStringLiteral("El almacén de datos %1 se conecta a la base de datos %2, que no tiene el "
                                             "esquema %3: cree sus tablas con zepdb create, o nombre la base que lo "
                                             "tiene en la sección [Datastore_%1] (Service) de la configuración.")
                                  .arg(ds.name, ds.conn->sessionKey().section(u'|', 2), schema),
                              QStringLiteral("3F000"), 942};
            ds.conn.reset();
            ds.role.clear();
            return 1;
        }
    }
    ds.open = true;
    return 0;
}

} // namespace

int OpenStore(Datastore& ds) {
    State& s = S();
    DbError err;
    ds.role.clear();
    if (s.settings.engine == Engine::Sqlite) {
        std::shared_ptr<DriverConnection> shared = s.sqliteShared.lock();
        if (!shared) {
            std::unique_ptr<DriverConnection> c = takeSessionOpenedAhead(s);
            if (!c) c = OpenSqlite(s.settings.sqlitePath, err);
            if (!c) { ds.pending = err; return 1; }
            shared = std::shared_ptr<DriverConnection>(std::move(c));
            s.sqliteShared = shared;
            if (shared->readOnly())
                qv::ShowMessage(QStringLiteral("La base de datos de %1 se abrió sólo para lectura: esta carpeta no "
                                               "admite escritura para su usuario. Puede consultar, pero no se "
                                               "guardará ningún cambio.")
                                    .arg(QDir::toNativeSeparators(s.settings.sqlitePath)),
                                qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        }
        ds.conn = shared;
    } else {
        const auto data = parseConnectionData(ds.connectionData);
        QString dbname = ds.cfg.service;
        if (data.contains(QStringLiteral("DBQ"))) dbname = data.value(QStringLiteral("DBQ"));
        else if (data.contains(QStringLiteral("SID"))) dbname = data.value(QStringLiteral("SID"));
        QString info = s.settings.connInfo;
        // a server named by the session procedure replaces the configured host
        if (data.contains(QStringLiteral("HOST")) && !data.value(QStringLiteral("HOST")).isEmpty()) {
            QString host = data.value(QStringLiteral("HOST"));
            host.remove(u'\'');
            host.remove(u'\\');
            info += QStringLiteral(" host='") + host + u'\'';
        }
        // A datastore moved without an account of its own (a site whose
        // session names none) logs in with the account of the settings; an
        // account nobody named is never the operating system's.
        QString user = ds.cfg.user, password = ds.cfg.password;
        if (user.trimmed().isEmpty()) {
            const DatastoreSettings configured = SettingsOf(s.settings, ds.name);
            user = configured.user;
            password = configured.password;
        }
        if (user.trimmed().isEmpty()) {
            const QString missing = MissingAccountSetting(s.settings, s.program);
            if (!missing.isEmpty()) {
                ds.pending = {missing, QStringLiteral("28000"), 1017};
                return 1;
            }
        }
        // A datastore that logs in as another of the program did, to the
        // same database with the same password (every datastore without a
        // section of its own), takes that datastore's session and account
        // as they are: the server has checked that login once, and a
        // program logs in once, not once per datastore.
        const QByteArray login = loginDigest(info, user, password, dbname, s.settings.caFile);
        if (const State::Login same = s.pgLogins.value(login); std::shared_ptr<DriverConnection> conn = same.conn.lock()) {
            password.fill(u' ');
            ds.conn = std::move(conn);
            ds.role = same.role;
            return checkSchemaOf(ds);
        }
        // The datastore's own account logs in, so the server checks it; the
        // work then goes through the one session of that database, acting as
        // this account when it is not the session's login.
        std::unique_ptr<DriverConnection> c = OpenPostgres(info, user, password, dbname, err, s.settings.caFile);
        password.fill(u' ');
        if (!c) { ds.pending = err; return 1; }
        const QString key = c->sessionKey();
        std::shared_ptr<DriverConnection> shared = s.pgSessions.value(key).lock();
        if (shared) {
            const QString account = c->loginUser();
            c.reset();
            if (account != shared->loginUser()) {
                if (!shared->mayActAs(account)) {
                    ds.pending = {QStringLiteral("La cuenta %1 del almacén de datos %2 comparte la sesión de la base "
                                                 "%3, abierta con la cuenta %4, que no puede actuar como %1: "
                                                 "otorgue el rol %1 a %4 (GRANT)")
                                      .arg(account, ds.name, key, shared->loginUser()),
                                  QStringLiteral("42501"), 1031};
                    return 1;
                }
                ds.role = account.toUtf8();
            }
            ds.conn = shared;
        } else {
            ds.conn = std::shared_ptr<DriverConnection>(std::move(c));
            s.pgSessions.insert(key, ds.conn);
        }
        s.pgLogins.insert(login, {ds.conn, ds.role});
    }
    return checkSchemaOf(ds);
}

QByteArray ChangeMark(short conn, const QString& schema) {
    Datastore* ds = Store(conn < 0 ? qvmdlcon_MOD::ConnDefault : conn);
    // the mark of the database as the window that asks reads it
    DriverConnection* c = ds && ds->conn ? SessionFor(*ds, Use::Read) : nullptr;
    return c ? c->changeMark(schema) : QByteArray();
}

DriverConnection* ConnFor(Datastore& ds) {
    if (!ds.conn) return nullptr;
    ds.conn->useRole(ds.role);
    return ds.conn.get();
}

void CloseStore(Datastore& ds) {
    // The last datastore of its database: the sessions of that database go
    // with it, every cursor's statement on them first.
    if (DriverConnection* base = ds.conn.get()) {
        const auto& st = S().stores;
        const bool shared = std::any_of(st.begin(), st.end(), [&ds, base](const Datastore& other) {
            return &other != &ds && other.conn.get() == base;
        });
        if (!shared) ForgetSessionsOf(base);
    }
    ds.conn.reset();   // the shared SQLite connection closes with its last datastore
    ds.open = false;
}

// --- settings -----------------------------------------------------------------

DataSettings LoadDataSettings(const QString& iniPath) {
    // The program's one INI reader: values stay exactly as written.
    DataSettings d;
    const qv::IniFile ini(iniPath);
    // A settings file with a password in it is the owner's alone (the file
    // and each file completing it).
    for (const QString& file : ini.FilesHoldingPasswords())
        if (qv::OpenToOthers(file))
            qv::RaiseError(qv::ErrInitDataLayer,
                           QStringLiteral("El archivo %1 guarda contraseñas y lo pueden leer otros usuarios; debe ser "
                                          "legible solo por su dueño (chmod 600).")
                               .arg(QDir::toNativeSeparators(file)));
    const QString db = QStringLiteral("Database");
    d.engine = engineOf(ini);
    d.sqlitePath = sqliteFolderOf(ini, iniPath);
    d.connInfo = ini.Value(db, QStringLiteral("ConnInfo"));
    d.caFile = ini.Value(db, QStringLiteral("CAFile"));
    for (const QString& group : ini.Sections()) {
        if (!group.startsWith(QLatin1String("Datastore_"), Qt::CaseInsensitive)) continue;
        DatastoreSettings ds;
        ds.user = ini.Value(group, QStringLiteral("User"));
        ds.password = ini.Value(group, QStringLiteral("Password"));
        ds.service = ini.Value(group, QStringLiteral("Service"));
        d.datastores.insert(group.mid(10), ds);
    }
    return d;
}

bool SaveDataSettings(const QString& iniPath, const DataSettings& d) {
    bool secret = false;
    for (const auto& ds : d.datastores) secret = secret || !ds.password.isEmpty();
    qv::IniFile ini(iniPath);   // the file's other sections stay
    const QString db = QStringLiteral("Database");
    bool ok = ini.SetValue(db, QStringLiteral("Engine"),
                           d.engine == Engine::Postgres ? QStringLiteral("postgres") : QStringLiteral("sqlite"));
    if (!d.sqlitePath.isEmpty()) ok = ini.SetValue(db, QStringLiteral("Path"), d.sqlitePath) && ok;
    if (!d.connInfo.isEmpty()) ok = ini.SetValue(db, QStringLiteral("ConnInfo"), d.connInfo) && ok;
    if (!d.caFile.isEmpty()) ok = ini.SetValue(db, QStringLiteral("CAFile"), d.caFile) && ok;
    for (auto it = d.datastores.begin(); it != d.datastores.end(); ++it) {
        const QString group = QStringLiteral("Datastore_") + it.key();
        if (!it->user.isEmpty()) ok = ini.SetValue(group, QStringLiteral("User"), it->user) && ok;
        if (!it->password.isEmpty()) ok = ini.SetValue(group, QStringLiteral("Password"), it->password) && ok;
        if (!it->service.isEmpty()) ok = ini.SetValue(group, QStringLiteral("Service"), it->service) && ok;
    }
    // created readable by its owner only, since it may hold passwords
    return ok && ini.Save(iniPath, secret);
}

DatastoreSettings SettingsOf(const DataSettings& settings, const QString& datastore) {
    const DatastoreSettings* own = nullptr;
    const DatastoreSettings* byDefault = nullptr;
    for (auto it = settings.datastores.begin(); it != settings.datastores.end(); ++it) {
        if (it.key().compare(datastore, Qt::CaseInsensitive) == 0) own = &it.value();
        if (it.key().compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0) byDefault = &it.value();
    }
    // one database holds every schema: the datastores share the default one's
    if (!own) return byDefault ? *byDefault : DatastoreSettings{};
    // A section of its own takes each value it leaves out from the default
    // datastore's (a clerk's own file names the account and its password
    // there): the password only with that same account.
    DatastoreSettings out = *own;
    if (byDefault && own != byDefault) {
        if (out.service.isEmpty()) out.service = byDefault->service;
        if (out.user.isEmpty()) out.user = byDefault->user;
        if (out.password.isEmpty() && out.user == byDefault->user) out.password = byDefault->password;
    }
    return out;
}

QString RightsRefusal(short conn, const QString& serverText) {
    QString account, database;
    if (const Datastore* ds = Store(conn); ds && ds->conn) {
        account = ds->role.isEmpty() ? ds->conn->loginUser() : QString::fromUtf8(ds->role);
        database = ds->conn->sessionKey().section(u'|', 2);   // host|port|database
    }
    if (account.isEmpty()) account = QStringLiteral("<cuenta>");
    if (database.isEmpty()) database = QStringLiteral("<base>");
    // What the server refused: a right on the database's objects is what
    // zepdb grant gives; making or changing the server's roles, and what only
    // an object's owner or the superuser does, are none of those rights.
    static const QRegularExpression roles(
        QStringLiteral("permission denied to (create|alter|drop|set) role|CREATEROLE|to change another user's password"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression owner(QStringLiteral("must be (the )?(owner|superuser|a member)|permission denied to grant"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (serverText.contains(roles))
        return QStringLiteral("El servidor de base de datos no permite a la cuenta %1 crear ni cambiar sus cuentas (%3): "
                              "ese permiso no es de los que da zepdb grant. Los usuarios de base de datos de los "
                              "usuarios del sistema los crea la cuenta a la que el administrador del servidor se lo "
                              "permite: sudo -u postgres zepdb roles --pg \"dbname=%2\" %1 (man zepdb).")
            .arg(account, database, serverText.trimmed());
    if (serverText.contains(owner))
        return QStringLiteral("El servidor de base de datos no permite a la cuenta %1 en la base de datos %2 lo que solo "
                              "hace la cuenta dueña de sus objetos, la que la creó (%3): no es un permiso que dé zepdb "
                              "grant; avise al administrador de la base de datos.")
            .arg(account, database, serverText.trimmed());
    return QStringLiteral("El servidor de base de datos no da a la cuenta %1 los permisos que el programa necesita en "
                          "la base de datos %2 (%3). El administrador de la base de datos se los da con la cuenta que "
                          "la creó: zepdb grant --pg \"dbname=%2 user=<administrador>\" %1 (man zepdb); después vuelva "
                          "a entrar.")
        .arg(account, database, serverText.trimmed());
}

QString MissingAccountSetting(const DataSettings& settings, const QString& program) {
    if (settings.engine != Engine::Postgres) return {};
    static const QRegularExpression named(QStringLiteral("(^|\\s)(user|service)\\s*="),
                                          QRegularExpression::CaseInsensitiveOption);
    if (settings.connInfo.contains(named) || !qEnvironmentVariableIsEmpty("PGUSER")) return {};
    if (!SettingsOf(settings, QStringLiteral("Default")).user.trimmed().isEmpty()) return {};
    const QString own = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                            .filePath(QStringLiteral("ZEP/") + program.toUpper() + QStringLiteral(".INI"));
    return QStringLiteral("Falta la cuenta con la que el programa se conecta al servidor de base de datos: escriba "
                          "User=<cuenta> (y Password=<contraseña>) en la sección [Datastore_Default] de su archivo %1 "
                          "(legible solo por usted, chmod 600), o user=<cuenta> en ConnInfo de la sección [Database] "
                          "de %2.")
        .arg(QDir::toNativeSeparators(own),
             QDir::toNativeSeparators(QDir(qv::SystemSettingsFolder()).filePath(program.toUpper() + QStringLiteral(".INI"))));
}

QString DatastoreSchema(const QString& datastore) {
    static const struct {
        const char* datastore;
        const char* schema;
    } kSchemas[] = {
        {"Default", "ZEP"},      {"KELD2015", "KELD2015"},   {"empleados", "PLONDA"},  {"finan", "ZOZIDIZER3"},
        {"Finanzas", "ZOZIDIZER3"}, {"cataoracle", "CATALOGOS"}, {"CATALOGOS", "CATALOGOS"}, {"keld", "KELD2009"},
        {"rec_hum", "REC_HUM"},  {"CFD", "CFD"},             {"CFDI", "CFD"},
    };
    for (const auto& m : kSchemas)
        if (datastore == QLatin1String(m.datastore)) return QString::fromLatin1(m.schema);
    return {};
}

QStringList ProgramDatastores(const QString& program) {
    const QString p = program.toUpper();
    if (p == u"UTERVAL") return {"KELD2015", "empleados", "finan", "cataoracle", "keld", "rec_hum", "Default"};
    if (p == u"UMOSKARIN") return {"CFDI", "KELD2010", "CATALOGOS", "Finanzas", "Default"};
    if (p == u"UPELDORIX") return {"CFD", "KELD", "KELD2010", "Finanzas", "CATALOGOS", "Default"};
    if (p == u"UKRAVEN") return {"empleados", "finan", "cataoracle", "keld", "Default"};
    return {"Default"};
}

void ConfigureDatastores(const QStringList& names, const DataSettings& settings) {
    if (qvcsgral_MOD::LibraryReady) qvdatadc_mod::EndDataLayer();
    State& s = S();
    takeSessionOpenedAhead(s);   // one opened ahead for the settings before is closed
    s.settings = settings;
    s.cursors.clear();
    s.cursorIndex.clear();
    // (the cursors' statements gone first: they were the sessions')
    s.works.clear();
    s.spares.clear();
    s.stores.clear();
    s.held.clear();
    ++s.unitEpoch;
    for (const QString& n : names) {
        Datastore ds;
        ds.name = n;
        ds.cfg = SettingsOf(settings, n);   // account, password, service: settings only
        if (withoutDsn(s.program, n)) ds.prompt = 3;   // declared with an empty driver name
        else ds.fileDsn = QStringLiteral(".\\") + n + QStringLiteral(".dsn");
        s.stores.push_back(std::move(ds));
    }
    qvmdlcon_MOD::ResetConnHandles();
}

void Configure(const QString& program, const DataSettings& settings) {
    S().program = program.toUpper();
    ConfigureDatastores(ProgramDatastores(program), settings);
}

const DataSettings& CurrentSettings() { return S().settings; }

QStringList ConfiguredDatastores() {
    QStringList out;
    for (const auto& ds : S().stores) out << ds.name;
    return out;
}

short ConnHandle(const QString& datastore) {
    const auto& st = S().stores;
    for (size_t i = 0; i < st.size(); ++i)
        if (st[i].name == datastore) return st[i].open ? short(i) : short(-1);
    return -1;
}

QString DatabaseOf(short conn) {
    const Datastore* ds = Store(conn);
    return ds && ds->open && ds->conn ? ds->conn->sessionKey() : QString();
}

QStringList ConnectLog() { return S().connectLog; }

namespace {

// The handle of the first datastore whose database's own session is `base`
// (for the status decoding of a call on a session of that database).
short handleOf(const DriverConnection* base) {
    const auto& st = S().stores;
    for (size_t i = 0; i < st.size(); ++i)
        if (st[i].open && st[i].conn.get() == base) return short(i);
    return qvmdlcon_MOD::ConnDefault;
}

} // namespace

std::uint64_t NextSessionId() {
    static std::atomic<std::uint64_t> opened{0};
    return ++opened;
}

// Commits or rolls back every session of a window's work now, in datastore
// order.
//
// A commit that did not go through ends the work it was to keep: the
// database may have undone it already (the server ends a transaction whose
// commit it refuses) or still hold it open (the embedded engine keeps a
// transaction whose commit fails), so the session is rolled back, and so
// is every session after it, uncommitted: nothing of the work stays
// pending for a later commit to write. A commit is tried again through the
// lock-wait hook only while its transaction is still open: one that the
// database has ended would commit nothing and say that it did. Another
// window's work is none of it: its sessions are left as they are.
int FinishWork(Work& w, bool commit) {
    int worst = 0;
    // what the failure said, kept for the caller's message over the rollbacks after it
    short failedCode = 0;
    int failedNative = 0;
    QString failedText;
    auto& st = S().stores;
    std::vector<DriverConnection*> done;
    bool anyTransaction = false;   // some session of the work had work to commit or undo
    for (size_t i = 0; i < st.size(); ++i) {
        if (!st[i].open || !st[i].conn) continue;
        DriverConnection* c = w.sessionOn(st[i].conn.get());
        if (!c || std::find(done.begin(), done.end(), c) != done.end()) continue;
        done.push_back(c);
        const short h = short(i);
        const bool committing = commit && worst == 0;
        anyTransaction = anyTransaction || c->inTransaction();
        std::optional<WaitSpan> wait;   // from the first retry on
        for (int attempt = 1;; ++attempt) {
            int r = committing ? c->commit() : c->rollback();
            if (r != 0) TakeDriverError(h, c);
            short status = committing ? qvmdlcon_MOD::DecodeStatus(r, h, QString(), QStringLiteral("Commit"), 2, true)
                                      : qvmdlcon_MOD::CheckExecStatus(r, h, QString(), QStringLiteral("Commit"), 2, true);
            if (committing && qvcsgral_MOD::RetryAction != 0) {
                // The database refused the work itself (a key or a check it
                // makes at the commit, a trigger's refusal, a conflict with
                // another session), its session whole: the work ends here and
                // the caller tells it. A session that is gone, or an account
                // refused a right, ends the program as any statement's would.
                if (status == 999 && !qvcsgral_MOD::RefusalEndsTheProgram(qvcsgral_MOD::NativeCode))
                    qvcsgral_MOD::RetryAction = 0;
                else
                    qvcsgral_MOD::ErrorPolicy(qvcsgral_MOD::RetryAction, status, qvcsgral_MOD::NativeCode,
                                              qvcsgral_MOD::StatusText, true, QStringLiteral("Commit"));
            }
            if (qvcsgral_MOD::RetryAction == 0) { worst = worst ? worst : status; break; }
            if (!wait) wait.emplace();
            if (!c->inTransaction() || !CallLockWaitHook(attempt, QStringLiteral("Commit"))) {
                qvcsgral_MOD::RetryAction = 0;
                worst = worst ? worst : 103;
                break;
            }
        }
        if (!qvcsgral_MOD::LibraryReady) return worst;   // the data layer ended, and the work with it
        if (committing && worst != 0) {
            failedCode = qvcsgral_MOD::StatusCode = short(worst);
            failedNative = qvcsgral_MOD::NativeCode;
            failedText = qvcsgral_MOD::StatusText;
        }
        if (committing && worst != 0 && c->inTransaction()) {
            const int r = c->rollback();
            if (r != 0) {
                TakeDriverError(h, c);
                qvmdlcon_MOD::CheckExecStatus(1, h, QString(), QStringLiteral("Rollback"), 2, false);
            }
            if (!qvcsgral_MOD::LibraryReady) return worst;
        }
    }
    if (commit && worst != 0) {
        qvcsgral_MOD::StatusCode = failedCode;
        qvcsgral_MOD::NativeCode = failedNative;
        qvcsgral_MOD::StatusText = failedText;
    }
    State::LateGiveUp& late = S().late;
    if (late.on && late.owner == w.owner && !late.committed && !late.undone) {
        if (commit && worst == 0 && anyTransaction) late.committed = true;
        else if (anyTransaction) late.undone = true;
    }
    ReleaseIdle(w);   // (w may be gone now)
    if (!AnyWorkOpen()) WriteHeld();   // after the last unit only
    return worst;
}

namespace {

// A call that ended a work and found none to end: as a commit that went through.
int nothingToEnd() {
    qvcsgral_MOD::StatusCode = 0;
    qvcsgral_MOD::RetryAction = 0;
    qvcsgral_MOD::LastErrCode = 0;
    if (!AnyWorkOpen()) WriteHeld();
    return 0;
}

// A savepoint call's result checked like a statement's (a failure is fatal).
void checkUnitCall(int r, short handle, DriverConnection* session) {
    if (r == 0) return;
    TakeDriverError(handle, session);
    qvmdlcon_MOD::CheckExecStatus(1, handle, QString(), QStringLiteral("UnitOfWork"), 2, false);
}

// Undoes the work of the work's unit at `depth` (1 = the outermost: all of it).
int rollbackUnit(Work& w, int depth) {
    if (depth <= 1) return FinishWork(w, false);
    if (State::LateGiveUp& late = S().late; late.on && late.owner == w.owner && !late.committed) late.undone = true;
    const UnitFrame f = w.units[size_t(depth - 1)];
    const std::vector<Work::Held> sessions = w.sessions;
    for (const Work::Held& held : sessions) {
        DriverConnection* conn = held.conn.get();
        const auto mark = std::find_if(f.marks.begin(), f.marks.end(), [conn](const auto& m) { return m.first == conn; });
        if (mark != f.marks.end() && mark->second) checkUnitCall(conn->unitRollback(depth), handleOf(held.base), conn);
        else if (conn->inTransaction()) checkUnitCall(conn->rollback(), handleOf(held.base), conn);   // all of it began with the unit
        if (!qvcsgral_MOD::LibraryReady) break;
    }
    return 0;
}

// Forgets the savepoints of a unit that ended.
void releaseMarks(const Work& w, const UnitFrame& f, int depth) {
    for (const auto& mark : f.marks) {
        if (!mark.second) continue;
        for (const Work::Held& held : w.sessions)
            if (held.conn.get() == mark.first) checkUnitCall(mark.first->unitRelease(depth), handleOf(held.base), mark.first);
    }
}

// The refusal that gave a work up, told again as the failed call's.
int tellRefusal(const WorkRefusal& r) {
    qvcsgral_MOD::StatusCode = r.status;
    qvcsgral_MOD::NativeCode = r.native;
    qvcsgral_MOD::StatusText = r.text;
    qvcsgral_MOD::LastErrCode = r.status;
    qvcsgral_MOD::RetryAction = 0;
    return r.status;
}

} // namespace

void GiveWorkUp() {
    State& s = S();
    const void* owner = CurrentOwner();
    const WorkRefusal refusal{true, qvcsgral_MOD::StatusCode, qvcsgral_MOD::NativeCode, qvcsgral_MOD::StatusText};
    ++s.giveUps[owner];
    s.lastGiveUp[owner] = refusal;
    if (Work* w = WorkOf(owner)) {
        // inside a unit of work the refusal stands until its outermost unit ends
        if (!w->units.empty()) w->refused = refusal;
        for (UnitFrame& u : w->units) u.rolledBack = true;
        FinishWork(*w, false);
    }
    if (!qvcsgral_MOD::LibraryReady) return;
    tellRefusal(refusal);
}

int RefusalOfTheUnit() {
    if (const Work* w = WorkOf(CurrentOwner()); w && w->refused.on && !w->units.empty()) return tellRefusal(w->refused);
    return RefuseWhereAnotherWindowWrites();
}

int WorkGiveUps() { return S().giveUps.value(CurrentOwner()); }

int LastGiveUp() {
    const WorkRefusal r = S().lastGiveUp.value(CurrentOwner());
    if (!r.on) return 0;
    qvcsgral_MOD::StatusCode = r.status;
    qvcsgral_MOD::NativeCode = r.native;
    qvcsgral_MOD::StatusText = r.text;
    return r.status;
}

int CommitAll() {
    Work* w = WorkOf(CurrentOwner());
    if (!w) return nothingToEnd();
    // the open unit of work decides; work given up is done by nobody
    if (!w->units.empty()) return w->refused.on ? tellRefusal(w->refused) : 0;
    return FinishWork(*w, true);
}

int RollbackAll() {
    Work* w = WorkOf(CurrentOwner());
    if (!w) return nothingToEnd();
    if (w->units.empty()) return FinishWork(*w, false);
    w->units.back().rolledBack = true;
    return rollbackUnit(*w, int(w->units.size()));
}

int EndWorkOf(const void* owner, bool commit) {
    if (!qvcsgral_MOD::LibraryReady) return 0;
    Work* w = WorkOf(owner);
    // a unit of it still open ends it itself
    if (!w || !w->units.empty()) return 0;
    const ScopedOwner its(owner);
    if (std::none_of(w->sessions.begin(), w->sessions.end(), [](const Work::Held& h) { return h.conn->holdsWork(); })) {
        ReleaseIdle(*w);
        return 0;
    }
    const int st = FinishWork(*w, commit);
    return commit ? st : 0;
}

namespace {
// The open work forgotten, its sessions' work ended: no unit open (the
// units still alive find they belong to an ended epoch), no give-up, no
// refusal, no window's work, no session but the databases' own ones.
void forgetOpenWork(State& s) {
    ForgetWorks();
    ++s.unitEpoch;
    s.waitGivenUp = false;
    s.givenUpInAction = 0;
    s.givenUpInUnit = false;
    s.late = {};
}
} // namespace

void EndOpenWorkAndWriteHeld() {
    State& s = S();
    // (a held write under way that meets the end tells itself what it did not write)
    if (s.ending || s.writingHeld || s.held.empty() || !qvcsgral_MOD::LibraryReady) return;
    s.ending = true;
    // The work left open has no window to finish it any more, whatever unit
    // it was in when the end came: it ends unwritten, on every session.
    const auto rollBack = [](DriverConnection* c) {
        if (c->inTransaction())
            IgnoreStatus(c->rollback(), "the program ends: a connection that cannot roll back loses its work with the "
                                        "session, as the server does");
    };
    for (const std::unique_ptr<Work>& w : s.works)
        for (const Work::Held& h : w->sessions) rollBack(h.conn.get());
    for (const Datastore& ds : s.stores)
        if (ds.open && ds.conn) rollBack(ds.conn.get());
    forgetOpenWork(s);
    WriteHeld();
    s.ending = false;
}

bool EndingWithHeldWrites() { return S().ending; }

bool InUnitOfWork() {
    const Work* w = WorkOf(CurrentOwner());
    return w && !w->units.empty();
}

bool TransactionOpen() {
    const Work* w = WorkOf(CurrentOwner());
    return w && std::any_of(w->sessions.begin(), w->sessions.end(), [](const Work::Held& h) { return h.conn->holdsWork(); });
}

LockWaitHook SetLockWaitHook(LockWaitHook hook) {
    LockWaitHook prev = std::move(S().hook);
    S().hook = std::move(hook);
    return prev;
}

bool CallLockWaitHook(int attempt, const QString& object) {
    State& s = S();
    if (s.waitGivenUp) return false;   // the action's or unit's wait was given up once: not shown nor waited again
    const LockWaitHook& h = s.hook;
    s.waitAsked = true;
    const bool goOn = h ? h(attempt, object) : defaultLockWait(attempt, object);
    if (!goOn && (AnyUnitOpen() || s.actions > 0)) {
        s.waitGivenUp = true;
        s.givenUpInAction = s.actions;
        s.givenUpInUnit = AnyUnitOpen();
    }
    return goOn;
}

int WaitingSocket() { return S().waitSocket; }

int CirclesFoundWithinMs() { return S().circlesWithinMs; }

ClerkAction::ClerkAction() { ++S().actions; }

ClerkAction::~ClerkAction() {
    State& s = S();
    if (s.actions > 0) --s.actions;
    WaitsMayEnd(false);
}

void WaitsMayEnd(bool outermostUnitEnds) {
    State& s = S();
    if (!s.waitGivenUp) return;
    // the action that met the give-up runs on, or the unit open then is still open
    const bool unitOpen = s.givenUpInUnit && !outermostUnitEnds && AnyUnitOpen();
    if ((s.givenUpInAction > 0 && s.actions >= s.givenUpInAction) || unitOpen) return;
    s.waitGivenUp = false;
    s.givenUpInAction = 0;
    s.givenUpInUnit = false;
    // The clerk gave up a wait that had ended already: what he waited for
    // was done, and it is told, once the work it was part of has ended as
    // it ended. Work undone afterwards is told by its own message.
    const State::LateGiveUp late = std::exchange(s.late, {});
    if (late.on && !late.undone && qvcsgral_MOD::LibraryReady)
        qv::ShowMessage(late.committed ? QStringLiteral("Ya se había guardado antes de que se cancelara la espera.")
                                       : QStringLiteral("Lo que esperaba ya se había hecho antes de que se cancelara "
                                                        "la espera."),
                        qv::MsgButtons::Ok, qv::MsgIcon::Information);
}

void NoteLateGiveUp() {
    State& s = S();
    // a give-up outside any action and unit ended only its statement: there is nothing later to tell it at
    if (s.waitGivenUp) s.late = {.on = true, .owner = CurrentOwner()};
}

void ForgetLateGiveUp() { S().late = {}; }

LockWaitEndHook SetLockWaitEndHook(LockWaitEndHook hook) {
    LockWaitEndHook prev = std::move(S().endHook);
    S().endHook = std::move(hook);
    return prev;
}

WaitSpan::~WaitSpan() {
    State& s = S();
    if (--s.waitSpans > 0 || !s.waitAsked) return;
    s.waitAsked = false;
    if (!s.endHook) return;
    try {
        s.endHook();
    } catch (...) {
        // the wait is over whatever the window did: the statement's own outcome stands
    }
}

bool WaitGivenUp() { return S().waitGivenUp; }

bool WritesHoldWholeDatabase() { return CurrentSettings().engine == Engine::Sqlite; }

QString DatabaseHolder() {
    const DataSettings& settings = CurrentSettings();
    if (settings.engine == Engine::Sqlite) {
        const UpgradeMarkRead mark = UpgradeMark::Read(settings.sqlitePath);
        if (!mark.present) return {};
        QString who = QStringLiteral("zepdb upgrade");
        if (!mark.account.isEmpty()) who += QStringLiteral(", con la cuenta ") + mark.account;
        if (!mark.since.isEmpty()) who += QStringLiteral(" desde las ") + mark.since;
        return who;
    }
    Datastore* ds = Store(qvmdlcon_MOD::ConnDefault);
    if (!ds || !ds->open || !ds->conn) return {};
    const QString account = ds->conn->upgradeSessionAccount();
    return account.isEmpty() ? QString() : QStringLiteral("zepdb upgrade, con la cuenta ") + account;
}

UnitOfWork::UnitOfWork() {
    State& s = S();
    owner_ = CurrentOwner();
    epoch_ = s.unitEpoch;
    Work& w = WorkFor(owner_);
    depth_ = int(w.units.size()) + 1;
    UnitFrame f;
    // the outermost unit commits or rolls back all of its window's work: it needs no savepoint
    if (depth_ > 1 && qvcsgral_MOD::LibraryReady)
        for (const Work::Held& held : w.sessions) {
            const int r = held.conn->unitSavepoint(depth_);
            if (r < 0) checkUnitCall(1, handleOf(held.base), held.conn.get());
            f.marks.emplace_back(held.conn.get(), r == 1);
        }
    w.units.push_back(std::move(f));
}

UnitOfWork::~UnitOfWork() {
    if (done_) return;
    try {
        Rollback();
    } catch (...) {   // a destructor must not throw; the layer is ended anyway
    }
}

bool UnitOfWork::open() const {
    const Work* w = WorkOf(owner_);
    return epoch_ == S().unitEpoch && w && depth_ <= int(w->units.size());
}

int UnitOfWork::Commit() {
    if (done_) return 0;
    done_ = true;
    if (!open()) return RolledBack;   // the data layer ended: the work is gone
    Work* w = WorkOf(owner_);
    while (int(w->units.size()) > depth_) w->units.pop_back();   // units left open inside
    if (w->units.back().rolledBack) {
        rollbackUnit(*w, depth_);
        if (!open()) return RolledBack;
        w = WorkOf(owner_);
        w->units.pop_back();
        if (w->refused.on) tellRefusal(w->refused);   // the caller says why the work was not done
        if (w->units.empty()) {
            WaitsMayEnd(true);
            w->refused = {};
            ReleaseIdle(*w);
            if (!AnyWorkOpen()) WriteHeld();
        }
        return RolledBack;
    }
    int st = 0;
    if (depth_ == 1) {
        w->units.pop_back();
        st = FinishWork(*w, true);   // a wait given up in the unit is not waited at its commit either
        WaitsMayEnd(true);
    } else {
        const UnitFrame f = w->units.back();
        w->units.pop_back();
        releaseMarks(*w, f, depth_);
    }
    return st;
}

void UnitOfWork::Rollback() {
    const bool wasDone = done_;
    done_ = true;
    if (wasDone || !open()) return;
    Work* w = WorkOf(owner_);
    while (int(w->units.size()) > depth_) w->units.pop_back();
    rollbackUnit(*w, depth_);
    if (!open()) return;
    w = WorkOf(owner_);
    if (depth_ == 1) {
        WaitsMayEnd(true);
        w->refused = {};
    }
    const UnitFrame f = w->units.back();
    w->units.pop_back();
    releaseMarks(*w, f, depth_);
    if (w->units.empty()) {
        ReleaseIdle(*w);
        if (!AnyWorkOpen()) WriteHeld();
    }
}

} // namespace qv::data

// --- start, connect, end ------------------------------------------------------------

namespace qvcsgral_MOD {

void InitDataLayer() {
    if (LibraryReady) return;
    qvmdlcon_MOD::ResetConnHandles();
    auto& s = qv::data::S();
    const bool usable = s.settings.engine == qv::data::Engine::Sqlite ? !s.settings.sqlitePath.isEmpty()
                                                                     : !s.settings.connInfo.isEmpty();
    if (s.stores.empty() || !usable) qv::RaiseError(qv::ErrInitDataLayer, QStringLiteral("Unable to initialize C/S DLL"));
    s.connectLog.clear();
    LibraryReady = true;
    LastErrCode = 0;
}

void ConnectOnce(short) {
    if (Connected && LibraryReady) return;
    InitDataLayer();
    qvmdlcon_MOD::DeclareDataStores();
    qvmdlcon_MOD::ConnectDataStores();
    Connected = true;
}

} // namespace qvcsgral_MOD

namespace qvmdlcon_MOD {

short OrDefault(short conn) { return conn >= 0 ? conn : ConnDefault; }

void ResetConnHandles() {
    for (const auto& h : qv::data::kHandles) *h.var = -1;
}

void DeclareDataStores() {
    for (auto& ds : qv::data::S().stores) ds.declared = true;
}

void ConnectDataStores() {
    auto& st = qv::data::S().stores;
    for (size_t i = 0; i < st.size(); ++i) {
        qv::data::Datastore& ds = st[i];
        const short h = short(i);
        std::optional<qv::data::WaitSpan> wait;   // from the first retry on
        for (int attempt = 1;; ++attempt) {
            int r = ds.open ? 0 : qv::data::OpenStore(ds);
            CheckExecStatus(r, h, QString(), ds.name, 2, true);
            if (qvcsgral_MOD::RetryAction == 0) break;
            if (!wait) wait.emplace();
            if (!qv::data::CallLockWaitHook(attempt, ds.name)) {
                qvcsgral_MOD::RetryAction = 0;
                break;
            }
        }
        if (short* var = qv::data::handleVar(ds.name)) *var = h;
        qv::data::S().connectLog << ds.name;
    }
}

void DisconnectDataStores() {
    for (auto& ds : qv::data::S().stores) qv::data::CloseStore(ds);
    ResetConnHandles();
}

} // namespace qvmdlcon_MOD

namespace qvdatadc_mod {

void EndDataLayer() {
    auto& s = qv::data::S();
    // the writes held apart for the end of a screen's work are not lost with
    // the program, whichever way it ends (its frame closed, a fatal error)
    qv::data::EndOpenWorkAndWriteHeld();
    qv::data::takeSessionOpenedAhead(s);
    if (qvcsgral_MOD::LibraryReady) {
        for (auto& c : s.cursors)
            if (c) qv::data::CursorAccess::release(*c);
        for (auto& ds : s.stores) qv::data::CloseStore(ds);
    }
    qv::data::CursorAccess::forgetPlansAhead();
    // open units of work lose their work with the connections
    qv::data::forgetOpenWork(s);
    s.held.clear();
    qvmdlcon_MOD::ResetConnHandles();
    qvcsgral_MOD::LibraryReady = false;
    qvcsgral_MOD::Connected = false;
}

void DisconnectAll() {
    if (!qvcsgral_MOD::Connected) return;
    qvmdlcon_MOD::DisconnectDataStores();
    qvcsgral_MOD::Connected = false;
}

QString ServerDateTime(short conn) {
    qvcsgral_MOD::ConnectOnce(conn);
    if (conn < 0) conn = qvmdlcon_MOD::ConnDefault;   // a handle read before the first connect
    qv::data::Datastore* ds = qv::data::Store(conn);
    if (!ds || !ds->conn) return {};
    QString s = qv::data::ConnFor(*ds)->serverDateTime();
    if (s.size() != 19) { qv::data::TakeDriverError(conn); return {}; }
    return qv::clock::OnTheDay(s);
}

void CheckSetupStatus(int status, const QString& text) {
    if (status == 0) return;
    EndDataLayer();
    qv::RaiseError(qv::ErrFatalData,
                   QStringLiteral("CS / Error # ") + QString::number(status) + QStringLiteral(" Module ") + text);
}

} // namespace qvdatadc_mod

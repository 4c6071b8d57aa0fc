#include "security/PTRNUSER_MOD.h"

#include "db/DefinitionsStamp.h"

#include "security/PasswordKeys.h"
#include "security/SecurityProgram.h"
#include "security/Usuario.h"

#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QRegularExpression>

using qv::data::Cursor;

namespace PTRNUSER_MOD {

namespace {
const QString kObject = QStringLiteral("PTRNUSER");

bool isPostgres() { return qv::data::CurrentSettings().engine == qv::data::Engine::Postgres; }

struct Failure {
    QString text;
};

// A statement of the save or the delete that did not go through: the unit
// of work rolls back, and the clerk is told why in the database's words.
void check(int status) {
    if (status != 0) throw Failure{qv::data::RefusalCause(status)};
}

// The derived database password: "z" and hexadecimal digits; anything else
// means it could not be formed.
bool safePassword(const QString& pw) {
    static const QRegularExpression re(QStringLiteral("^[a-z0-9]{8,64}$"));
    return re.match(pw).hasMatch();
}

// A SCRAM verifier as the client library writes it.
bool safeVerifier(const QString& v) {
    static const QRegularExpression re(
        QStringLiteral("^SCRAM-SHA-256\\$[0-9]{1,7}:[A-Za-z0-9+/=]+\\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$"));
    return re.match(v).hasMatch();
}

// On the server the users' rows and their login roles are written through
// what the server's administrator lets the clerks who make the users run
// (zepdb roles): the registry's procedures for the rows and the accounts'
// functions for the roles, with every value bound; no clerk's account
// writes those tables itself. Whether this session may, as whom, on which
// database.
struct Maker {
    bool read = false;      // the question was answered
    bool allowed = false;
    QString account, database;
    // where the server has the functions: those of another version than
    // this program's (the version they hold, "" for none recorded)
    bool otherVersion = false;
    QString version;
};
Maker maker() {
    Cursor& may = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01210"), kObject,
        QStringLiteral("SELECT CASE WHEN (SELECT COUNT(*) FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON "
                       "n.oid = p.pronamespace WHERE n.nspname IN ('zep_cuentas', 'zep_registro') AND p.proname IN "
                       "('guarda_usuario', 'borra_usuario') AND pg_catalog.has_schema_privilege(n.oid, 'USAGE') AND "
                       "pg_catalog.has_function_privilege(p.oid, 'EXECUTE')) = 4 THEN 'S' ELSE 'N' END, current_user, "
                       "current_database(), CASE WHEN pg_catalog.to_regnamespace('zep_cuentas') IS NULL THEN 'N' ELSE "
                       "'S' END, COALESCE(pg_catalog.obj_description(pg_catalog.to_regnamespace('zep_cuentas'), "
                       "'pg_namespace'), ' '), COALESCE(pg_catalog.obj_description(pg_catalog.to_regnamespace("
                       "'zep_registro'), 'pg_namespace'), ' ') FROM DUAL"));
    Maker m;
    m.read = may.FetchFirst() == 0;
    if (m.read) {
        m.allowed = qv::RTrim(may.GetText(1)) == u"S";
        m.account = qv::RTrim(may.GetText(2));
        m.database = qv::RTrim(may.GetText(3));
        // Each of the two schemas records the version of what it holds
        // ("zep 1.2.0 <fingerprint>"): only this program's are gone through.
        const QString mine = QString::fromLatin1(qv::db::AccountsFingerprint()).left(12);
        const QString accounts = qv::Trim(may.GetText(5)), registry = qv::Trim(may.GetText(6));
        m.otherVersion = qv::RTrim(may.GetText(4)) == u"S" &&
                         (accounts.section(u' ', -1) != mine || registry.section(u' ', -1) != mine);
        m.version = accounts.section(u' ', -1) != mine ? accounts : registry;
    }
    may.SetClosable();
    return m;
}
QString notAllowed(const Maker& m) {
    return QStringLiteral("la cuenta %1 del servidor no puede guardar ni eliminar los usuarios del sistema en la base de "
                          "datos %2 (ese permiso no es de los que da zepdb grant). El administrador del servidor se lo "
                          "da: sudo -u postgres zepdb roles --pg \"dbname=%2\" %1 (man zepdb)")
        .arg(m.account, m.database);
}
// The functions on the server are another version's than this program's:
// nothing goes through them until the server's administrator makes them anew.
QString otherVersion(const Maker& m) {
    return QStringLiteral("las funciones del servidor que guardan los usuarios del sistema en la base de datos %1 son "
                          "de otra versión (%2) que este programa (zep %3). El administrador del servidor las pone al "
                          "día: sudo -u postgres zepdb roles --pg \"dbname=%1\" %4 (man zepdb)")
        .arg(m.database, m.version.isEmpty() ? QStringLiteral("una anterior") : m.version,
             QString::fromLatin1(qv::db::PackageVersion()), m.account);
}

// The account's login role, by the accounts' function of that name
// (guarda_usuario, borra_usuario) with its values bound, inside the unit of
// work that writes the rows. "" when done; else, in words, why the
// database user was not made, changed or dropped.
QString databaseUser(const QString& function, const QString& account, const QString& verifier) {
    const bool saving = function == u"guarda_usuario";
    Cursor& run = Cursor::Declare(qvmdlcon_MOD::ConnDefault, saving ? QStringLiteral("P01211") : QStringLiteral("P01212"),
                                  kObject,
                                  saving ? QStringLiteral("SELECT zep_cuentas.guarda_usuario(?, ?) FROM DUAL")
                                         : QStringLiteral("SELECT zep_cuentas.borra_usuario(?) FROM DUAL"));
    run.SetText(1, account);
    if (saving) run.SetText(2, verifier, verifier.isEmpty());
    const int r = run.RawFetchFirst();
    QString why;
    if (r == 0) why = qv::RTrim(run.GetText(1));
    run.SetClosable();
    if (r == 1) throw Failure{QStringLiteral("el servidor rechazó su usuario de base de datos: ") +
                              qv::data::FirstConnError(qvmdlcon_MOD::ConnDefault).message};
    if (r != 0) throw Failure{QStringLiteral("el servidor no respondió")};
    return why;
}

// On the server an account gets a login role of its own only when its name
// is a simple identifier: the role statements are texts, and the name is
// never put into one otherwise.
bool ownLogin(const QString& account) { return isPostgres() && IsSimpleIdentifier(account); }

// Whether the user has its row.
bool hasRow(const QString& account) {
    Cursor& sel = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01202"), kObject,
                                  QStringLiteral("SELECT UsuCta FROM ZEP.USUARIOS WHERE UsuCta = ?"));
    sel.SetText(1, account);
    const int st = sel.FetchFirst();
    sel.SetClosable();
    if (st != 0 && st != 101) check(st);
    return st == 0;
}

void save(const QString& system, const Usuario& user) {
    const QString account = qv::security::NormalAccount(user.UsuCta);
    const QString password = user.UsuPwd.trimmed();

    Cursor& del = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01201"), kObject,
                                  QStringLiteral("DELETE FROM ZEP.USUARIO1 WHERE UsuCta = ?"));
    del.SetText(1, account);
    const int st = del.Execute();
    if (st != 0 && st != 101) check(st);

    if (!hasRow(account)) {
        Cursor& ins = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01203"), kObject,
            QStringLiteral("INSERT INTO ZEP.USUARIOS (UsuCta, UsuNom, UsuPwd, PerCve, UsuSuc, UsuUni, UsuAlm, "
                           "UsuExped, UsuFecAlta, UsuArea, UsuPassw) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, 0, ?)"));
        ins.SetText(1, account);
        ins.SetText(2, user.UsuNom.left(45));
        ins.SetText(3, password.isEmpty() ? QStringLiteral(" ") : qv::security::HashPassword(password));
        ins.SetShort(4, user.PerCve);
        ins.SetShort(5, user.UsuSuc);
        ins.SetShort(6, user.UsuUni);
        ins.SetShort(7, user.UsuAlm);
        ins.SetDate(8, QString());
        ins.SetText(9, QStringLiteral(" "));
        check(ins.Execute());
    } else {
        // A blank password keeps the stored one.
        Cursor& upd = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01204"), kObject,
            QStringLiteral("UPDATE ZEP.USUARIOS SET UsuNom = ?, PerCve = ?, UsuSuc = ?, UsuUni = ?, UsuAlm = ?, "
                           "UsuPwd = COALESCE(?, UsuPwd) WHERE UsuCta = ?"));
        upd.SetText(1, user.UsuNom.left(45));
        upd.SetShort(2, user.PerCve);
        upd.SetShort(3, user.UsuSuc);
        upd.SetShort(4, user.UsuUni);
        upd.SetShort(5, user.UsuAlm);
        upd.SetText(6, password.isEmpty() ? QString() : qv::security::HashPassword(password), password.isEmpty());
        upd.SetText(7, account);
        check(upd.Execute());
    }

    Cursor& opt = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01205"), kObject,
                                  QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES (?, ?)"));
    for (const QString& id : user.OptionIds()) {
        if (id.trimmed().isEmpty()) continue;
        opt.SetText(1, account);
        opt.SetText(2, id.left(20));
        const int s = opt.Execute();
        if (s != 0 && s != 1) check(s);   // a repeated option is skipped
    }

    (void)system;
}

// The rows on the server, by the registry's procedures.
void saveOnServer(const Usuario& user) {
    const QString account = qv::security::NormalAccount(user.UsuCta);
    const QString password = user.UsuPwd.trimmed();
    QStringList options;
    for (const QString& id : user.OptionIds())
        if (!id.trimmed().isEmpty()) options << id.left(20);
    Cursor& save = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01213"), kObject,
                                   QStringLiteral("CALL zep_registro.guarda_usuario(?, ?, ?, ?, ?, ?, ?, ?)"));
    save.SetText(1, account);
    save.SetText(2, user.UsuNom.left(45));
    save.SetShort(3, user.PerCve);
    save.SetShort(4, user.UsuSuc);
    save.SetShort(5, user.UsuUni);
    save.SetShort(6, user.UsuAlm);
    // a blank password keeps the stored one
    save.SetText(7, password.isEmpty() ? QString() : qv::security::HashPassword(password), password.isEmpty());
    save.SetText(8, options.join(u'\n'), options.isEmpty());
    check(save.Execute());
}
void removeOnServer(const Usuario& user) {
    Cursor& del = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01214"), kObject,
                                  QStringLiteral("CALL zep_registro.borra_usuario(?)"));
    del.SetText(1, qv::security::NormalAccount(user.UsuCta));
    check(del.Execute());
}
void remove(const Usuario& user) {
    const QString account = qv::security::NormalAccount(user.UsuCta);
    Cursor& del1 = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01206"), kObject,
                                   QStringLiteral("DELETE FROM ZEP.USUARIO1 WHERE UsuCta = ?"));
    del1.SetText(1, account);
    int st = del1.Execute();
    if (st != 0 && st != 101) check(st);
    Cursor& del = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01207"), kObject,
                                  QStringLiteral("DELETE FROM ZEP.USUARIOS WHERE UsuCta = ?"));
    del.SetText(1, account);
    st = del.Execute();
    if (st != 0 && st != 101) check(st);
}
} // namespace

QString ApplicationRole() { return QStringLiteral("zep_usuarios"); }

bool IsSimpleIdentifier(const QString& account) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,19}$"));
    return re.match(account).hasMatch();
}

bool Execute(const QString& system, const Usuario& user, const QString& mode) {
    const QString account = qv::security::NormalAccount(user.UsuCta);
    const bool deleting = mode.trimmed() == u"B";
    if (account.isEmpty()) {
        qv::ShowMessage(QStringLiteral("Error:No se permiten Cuentas NULAS"), qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return false;
    }
    const QString notDone = deleting ? QStringLiteral("No se eliminó el usuario ") : QStringLiteral("No se guardó el usuario ");
    try {
        // On the server only the accounts the administrator named save and
        // delete the users: any other is told so before anything is sent.
        if (isPostgres()) {
            const Maker m = maker();
            if (!m.read) throw Failure{QStringLiteral("no se pudo leer si la cuenta del servidor puede hacerlo")};
            if (m.otherVersion) {
                if (deleting && !hasRow(account)) return true;
                qv::ShowMessage(notDone + account + QStringLiteral(": ") + otherVersion(m) + u'.', qv::MsgButtons::Ok,
                                qv::MsgIcon::Warning);
                return false;
            }
            if (!m.allowed) {
                // a user that has no rows: nothing to delete, nothing to tell
                if (deleting && !hasRow(account)) return true;
                qv::ShowMessage(notDone + account + QStringLiteral(": ") + notAllowed(m) + u'.', qv::MsgButtons::Ok,
                                qv::MsgIcon::Warning);
                return false;
            }
        }
        // The login role's password reaches the server only as its verifier,
        // formed before anything is written.
        QString verifier;
        if (!deleting && ownLogin(account) && !user.UsuPwd.trimmed().isEmpty()) {
            const QString dbPassword = PENCRIPTAPLUS_MOD::DatabasePassword(QStringLiteral("ZEP"), user.UsuPwd);
            if (!safePassword(dbPassword)) {
                qv::ShowMessage(QStringLiteral("Error: No se pudo formar la contraseña de base de datos del usuario"),
                                qv::MsgButtons::Ok, qv::MsgIcon::Critical);
                return false;
            }
            verifier = qv::data::PasswordVerifier(qvmdlcon_MOD::ConnDefault, account, dbPassword);
            if (!safeVerifier(verifier)) throw Failure{QStringLiteral("no se pudo formar el verificador de la contraseña")};
        }
        // The rows and the login role are one unit: both are written, or
        // neither. A role the server's functions do not make or drop (a
        // server account of that name that is not this database's user's, a
        // new one without its password) leaves the rows written and is told.
        qv::data::UnitOfWork work;
        QString why;
        bool hadRow = true;
        if (isPostgres()) {
            if (deleting) {
                hadRow = hasRow(account);
                removeOnServer(user);
            } else {
                saveOnServer(user);
            }
            if (ownLogin(account))
                why = databaseUser(deleting ? QStringLiteral("borra_usuario") : QStringLiteral("guarda_usuario"), account,
                                   verifier);
        } else if (deleting) {
            remove(user);
        } else {
            save(system, user);
        }
        const int st = work.Commit();
        if (st != 0) throw Failure{qv::data::RefusalCause(st)};
        if (!why.isEmpty() && !deleting)
            qv::ShowMessage(QStringLiteral("Se guardó el usuario %1, sin su usuario de base de datos: %2.").arg(account, why),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        // a user without rows was not deleted: nothing to tell of it
        if (!why.isEmpty() && deleting && hadRow)
            qv::ShowMessage(QStringLiteral("Se eliminó el usuario %1; la cuenta %1 del servidor queda como está: %2.")
                                .arg(account, why),
                            qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        if (!deleting && isPostgres() && !ownLogin(account))
            qv::ShowMessage(QStringLiteral("La cuenta ") + account +
                                QStringLiteral(" se guardó sin usuario de base de datos propio: para tenerlo debe "
                                               "iniciar con una letra y llevar sólo letras, dígitos y '_'"),
                            qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return true;
    } catch (const Failure& f) {
        // the unit of work has rolled back: nothing of the change stays
        qv::ShowMessage(QStringLiteral("Error: ") + notDone + account + QStringLiteral(": ") + f.text, qv::MsgButtons::Ok,
                        qv::MsgIcon::Critical);
    } catch (const qv::QvError& e) {
        qv::ShowMessage(QStringLiteral("Error: ") + notDone + account + QStringLiteral(": ") + e.text(), qv::MsgButtons::Ok,
                        qv::MsgIcon::Critical);
    }
    return false;
}

} // namespace PTRNUSER_MOD

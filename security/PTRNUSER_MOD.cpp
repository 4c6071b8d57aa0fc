#include "security/PTRNUSER_MOD.h"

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

void check(int status, const QString& what) {
    if (status != 0) throw Failure{what + QStringLiteral(" (estado ") + QString::number(status) + u')'};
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

// The account's login role, through the functions the server's
// administrator lets the clerks who make the users run (zepdb roles): the
// function of that name (guarda_usuario, borra_usuario) with its values
// bound, outside the unit of work that saved the rows. "" when done; else,
// in words, why the database user was not made, changed or dropped.
QString databaseUser(const QString& function, const QString& account, const QString& verifier) {
    // whether this session may run it, as whom, on which database
    Cursor& may = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01210"), kObject,
        QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                       "WHERE n.nspname = 'zep_cuentas' AND p.proname = ? AND has_schema_privilege(n.oid, 'USAGE') "
                       "AND has_function_privilege(p.oid, 'EXECUTE')) THEN 'S' ELSE 'N' END, current_user, "
                       "current_database() FROM DUAL"));
    may.SetText(1, function);
    if (may.FetchFirst() != 0) {
        may.SetClosable();
        return QStringLiteral("no se pudo leer si la cuenta del servidor puede hacerlo");
    }
    const bool allowed = qv::RTrim(may.GetText(1)) == u"S";
    const QString me = qv::RTrim(may.GetText(2)), database = qv::RTrim(may.GetText(3));
    may.SetClosable();
    if (!allowed)
        return QStringLiteral("la cuenta %1 del servidor no puede crear, cambiar ni eliminar los usuarios de base de "
                              "datos de los usuarios del sistema en la base de datos %2 (ese permiso no es de los que "
                              "da zepdb grant). El administrador del servidor se lo da: sudo -u postgres zepdb roles "
                              "--pg \"dbname=%2\" %1 (man zepdb); después guarde otra vez el usuario")
            .arg(me, database);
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
    else if (r == 1) why = QStringLiteral("el servidor lo rechazó: ") + qv::data::FirstConnError(qvmdlcon_MOD::ConnDefault).message;
    else why = QStringLiteral("el servidor no respondió");
    run.SetClosable();
    return why;
}

// On the server an account gets a login role of its own only when its name
// is a simple identifier: the role statements are texts, and the name is
// never put into one otherwise.
bool ownLogin(const QString& account) { return isPostgres() && IsSimpleIdentifier(account); }

void save(const QString& system, const Usuario& user) {
    const QString account = qv::security::NormalAccount(user.UsuCta);
    const QString password = user.UsuPwd.trimmed();

    Cursor& del = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01201"), kObject,
                                  QStringLiteral("DELETE FROM ZEP.USUARIO1 WHERE UsuCta = ?"));
    del.SetText(1, account);
    const int st = del.Execute();
    if (st != 0 && st != 101) check(st, QStringLiteral("DELETE ZEP.USUARIO1"));

    Cursor& sel = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01202"), kObject,
                                  QStringLiteral("SELECT UsuCta FROM ZEP.USUARIOS WHERE UsuCta = ?"));
    sel.SetText(1, account);
    const bool exists = sel.FetchFirst() == 0;
    sel.SetClosable();

    if (!exists) {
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
        check(ins.Execute(), QStringLiteral("INSERT ZEP.USUARIOS"));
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
        check(upd.Execute(), QStringLiteral("UPDATE ZEP.USUARIOS"));
    }

    Cursor& opt = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01205"), kObject,
                                  QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES (?, ?)"));
    for (const QString& id : user.OptionIds()) {
        if (id.trimmed().isEmpty()) continue;
        opt.SetText(1, account);
        opt.SetText(2, id.left(20));
        const int s = opt.Execute();
        if (s != 0 && s != 1) check(s, QStringLiteral("INSERT ZEP.USUARIO1"));   // a repeated option is skipped
    }

    (void)system;
}

void remove(const Usuario& user) {
    const QString account = qv::security::NormalAccount(user.UsuCta);
    Cursor& del1 = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01206"), kObject,
                                   QStringLiteral("DELETE FROM ZEP.USUARIO1 WHERE UsuCta = ?"));
    del1.SetText(1, account);
    int st = del1.Execute();
    if (st != 0 && st != 101) check(st, QStringLiteral("DELETE ZEP.USUARIO1"));
    Cursor& del = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01207"), kObject,
                                  QStringLiteral("DELETE FROM ZEP.USUARIOS WHERE UsuCta = ?"));
    del.SetText(1, account);
    st = del.Execute();
    if (st != 0 && st != 101) check(st, QStringLiteral("DELETE ZEP.USUARIOS"));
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
    try {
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
        qv::data::UnitOfWork work;
        if (deleting) remove(user);
        else save(system, user);
        const int st = work.Commit();
        if (st != 0) throw Failure{QStringLiteral("COMMIT (estado ") + QString::number(st) + u')'};
        // The rows are kept whatever becomes of the database user: the login
        // reads them, not the role. A database user the server does not make
        // is told, with why and who gives the right.
        if (ownLogin(account)) {
            const QString why = databaseUser(deleting ? QStringLiteral("borra_usuario") : QStringLiteral("guarda_usuario"),
                                             account, verifier);
            if (!why.isEmpty())
                qv::ShowMessage((deleting ? QStringLiteral("Se eliminó el usuario %1; su usuario de base de datos queda en "
                                                           "el servidor: %2.")
                                          : QStringLiteral("Se guardó el usuario %1, sin su usuario de base de datos: %2."))
                                    .arg(account, why),
                                qv::MsgButtons::Ok, qv::MsgIcon::Warning);
        }
        if (!deleting && isPostgres() && !ownLogin(account))
            qv::ShowMessage(QStringLiteral("La cuenta ") + account +
                                QStringLiteral(" se guardó sin usuario de base de datos propio: para tenerlo debe "
                                               "iniciar con una letra y llevar sólo letras, dígitos y '_'"),
                            qv::MsgButtons::Ok, qv::MsgIcon::Information);
        return true;
    } catch (const Failure& f) {
        // the unit of work has rolled back: nothing of the change stays
        qv::ShowMessage(QStringLiteral("Error: No se guardó el usuario ") + account + QStringLiteral(": ") + f.text,
                        qv::MsgButtons::Ok, qv::MsgIcon::Critical);
    } catch (const qv::QvError& e) {
        qv::ShowMessage(QStringLiteral("Error: No se guardó el usuario ") + account + QStringLiteral(": ") + e.text(),
                        qv::MsgButtons::Ok, qv::MsgIcon::Critical);
    }
    return false;
}

} // namespace PTRNUSER_MOD

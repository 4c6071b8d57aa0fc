#include "security/PTRNUSER_MOD.h"

#include "security/PasswordKeys.h"
#include "security/SecurityProgram.h"
#include "security/Usuario.h"

#include "runtime/core/Error.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"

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

bool roleExists(const QString& role) {
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01208"), kObject,
                                QStringLiteral("SELECT rolname FROM pg_roles WHERE rolname = ?"));
    c.SetText(1, role);
    const bool found = c.FetchFirst() == 0;
    c.SetClosable();
    return found;
}

// The derived database password: "z" and hexadecimal digits; anything else
// means it could not be formed.
bool safePassword(const QString& pw) {
    static const QRegularExpression re(QStringLiteral("^[a-z0-9]{8,64}$"));
    return re.match(pw).hasMatch();
}

void ensureApplicationRole() {
    const QString app = ApplicationRole();
    // two programs may make it at the same moment: the second one keeps the first's
    if (!roleExists(app))
        check(qv::data::ExecImmediate(qvmdlcon_MOD::ConnDefault, kObject,
                                      QStringLiteral("DO $$ BEGIN CREATE ROLE ") + app +
                                          QStringLiteral(" NOLOGIN; EXCEPTION WHEN duplicate_object OR unique_violation "
                                                         "THEN NULL; END $$")),
              QStringLiteral("CREATE ROLE"));
    // the role is shared by the databases of the server: the schemas of this one
    for (const char* schema : {"ZEP", "CATALOGOS", "ZOZIDIZER3", "CFD", "KELD2015", "KELD2009", "PLONDA", "FINANZAS"}) {
        check(qv::data::ExecImmediate(qvmdlcon_MOD::ConnDefault, kObject,
                                      QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(QLatin1String(schema), app)),
              QStringLiteral("GRANT USAGE"));
    }
}

// A SCRAM verifier as the client library writes it: nothing that could end
// the quotes it stands between.
bool safeVerifier(const QString& v) {
    static const QRegularExpression re(
        QStringLiteral("^SCRAM-SHA-256\\$[0-9]{1,7}:[A-Za-z0-9+/=]+\\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$"));
    return re.match(v).hasMatch();
}

void saveRole(const QString& account, const QString& dbPassword) {
    ensureApplicationRole();
    const QString role = u'"' + account + u'"';
    // The statement carries the password's SCRAM verifier, never the password:
    // statements are logged by the server (and failing ones always).
    QString pw;
    if (!dbPassword.isEmpty()) {
        const QString verifier = qv::data::PasswordVerifier(qvmdlcon_MOD::ConnDefault, account, dbPassword);
        if (!safeVerifier(verifier)) throw Failure{QStringLiteral("no se pudo formar el verificador de la contraseña")};
        pw = QStringLiteral(" PASSWORD '") + verifier + u'\'';
    }
    if (roleExists(account)) {
        if (!pw.isEmpty())
            check(qv::data::ExecImmediate(qvmdlcon_MOD::ConnDefault, kObject, QStringLiteral("ALTER ROLE ") + role + pw),
                  QStringLiteral("ALTER ROLE"));
    } else {
        check(qv::data::ExecImmediate(qvmdlcon_MOD::ConnDefault, kObject,
                                      QStringLiteral("CREATE ROLE ") + role + QStringLiteral(" LOGIN") + pw +
                                          QStringLiteral(" IN ROLE ") + ApplicationRole()),
              QStringLiteral("CREATE ROLE"));
    }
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

    if (ownLogin(account))
        saveRole(account, password.isEmpty() ? QString() : PENCRIPTAPLUS_MOD::DatabasePassword(QStringLiteral("ZEP"), password));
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
    if (ownLogin(account) && roleExists(account))
        check(qv::data::ExecImmediate(qvmdlcon_MOD::ConnDefault, kObject, QStringLiteral("DROP ROLE \"") + account + u'"'),
              QStringLiteral("DROP ROLE"));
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
        if (!deleting && ownLogin(account) && !user.UsuPwd.trimmed().isEmpty() &&
            !safePassword(PENCRIPTAPLUS_MOD::DatabasePassword(QStringLiteral("ZEP"), user.UsuPwd))) {
            qv::ShowMessage(QStringLiteral("Error: No se pudo formar la contraseña de base de datos del usuario"),
                            qv::MsgButtons::Ok, qv::MsgIcon::Critical);
            return false;
        }
        qv::data::UnitOfWork work;
        if (deleting) remove(user);
        else save(system, user);
        const int st = work.Commit();
        if (st != 0) throw Failure{QStringLiteral("COMMIT (estado ") + QString::number(st) + u')'};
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

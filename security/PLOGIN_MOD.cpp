/*
 * Decides whether the logged-in account may use a menu option, and records the use. PLOGIN_MOD
 * normalises the option, looks at the profile first and at the user's own grants second, then
 * writes a log row through PREGLOGSYS_MOD; a use that cannot be logged is refused. PREGOBJLOG_MOD
 * logs the use of other objects through the same insert. Both take the account from the session,
 * so a login must have started it. The remaining procedures read and write settings under keys of
 * the form section\value.
 */
#include "security/PLOGIN_MOD.h"

#include "security/SecurityProgram.h"

#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"
#include "runtime/ui/ShellAccess.h"

using qv::data::Cursor;

namespace {
// "Administracion\UserLogin" -> section "Administracion", value "UserLogin".
void splitKey(const QString& key, QString& section, QString& value) {
    const QString k = key.trimmed();
    // The last backslash divides the key: "A\B\C" gives section "A\B" and value "C". A key without
    // one has an empty section.
    const qsizetype p = k.lastIndexOf(u'\\');
    section = p < 0 ? QString() : k.left(p);
    value = p < 0 ? k : k.mid(p + 1);
}

// The session account as the tables hold it.
QString sessionAccount() { return qv::security::Session::Account(); }

// The option's description goes in as the object name, with mode "MNU". Returns 0 when the row is
// committed, else the status that stopped it.
int logUse(const QString& user, const QString& description) {
    return PREGLOGSYS_MOD::Execute(user, PREGOBJLOG_MOD::LogDate(), qv::Date::Now(), qv::RTrim(description),
                                   QStringLiteral("MNU"));
}
} // namespace

namespace PTRNSFOPC_MOD {
QString Normalise(const QString& optionId) {
    const QString id = qv::LTrim(optionId);
    if (id.isEmpty()) return {};
    // The form in which options are looked up: "  mNUCLI" becomes "Mnucli". At most 21 characters
    // are kept, the first one and 20 more.
    return qv::RTrim(id.left(1).toUpper()) + id.mid(1, 20).toLower();
}
void Execute(const QString& optionId, QString& normalised) { normalised = Normalise(optionId); }
} // namespace PTRNSFOPC_MOD

namespace PLOGIN_MOD {

void Execute(const QString&, const QString& user, const QString& optionId, QString& answer) {
    answer = QStringLiteral("N");
    int logged = 0;   // a granted use without its log row is not granted
    const QString opc = PTRNSFOPC_MOD::Normalise(optionId);
    const QString account = sessionAccount();
    // Only the account that logged in is checked: a value handed in that
    // names another account (edited settings, start values) gets nothing.
    const bool same = !account.isEmpty() && qv::security::NormalAccount(user) == account;
    if (same) {
        // The LEFT JOIN keeps a user whose profile row is missing: the user is found, is no
        // administrator, and goes on to the check of personal grants.
        Cursor& prof = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P00601"), QStringLiteral("PLOGIN"),
            QStringLiteral("SELECT U.UsuCta, P.PerAdmin FROM ZEP.USUARIOS U LEFT JOIN ZEP.PERFILES P "
                           "ON P.PerCve = U.PerCve WHERE U.UsuCta = ? ORDER BY U.UsuCta"));
        prof.SetText(1, account);
        const bool found = prof.FetchFirst() == 0;
        const bool admin = found && qv::RTrim(prof.GetText(2)) == u"S";
        // The cursors are closed before logUse runs, since that ends the transaction with a commit
        // or a rollback.
        prof.SetClosable();
        if (admin) {
            Cursor& opt = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P00602"), QStringLiteral("PLOGIN"),
                QStringLiteral("SELECT OpcID, OpcDesc FROM ZEP.OPCIONES WHERE OpcID = ? ORDER BY OpcID"));
            opt.SetText(1, opc);
            const bool exists = opt.FetchFirst() == 0;
            const QString desc = exists ? opt.GetText(2) : QString();
            opt.SetClosable();
            answer = QStringLiteral("S");
            // An administrator needs no grant row. The log row takes its text from the option's
            // description, so it is written only when the option is in ZEP.OPCIONES.
            if (exists) logged = logUse(account, desc);
        } else if (found) {
            // The INNER JOIN makes a grant count only while its option still exists in
            // ZEP.OPCIONES.
            Cursor& grant = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P00603"), QStringLiteral("PLOGIN"),
                QStringLiteral("SELECT U.UsuCta, U.OpcID, O.OpcDesc FROM ZEP.USUARIO1 U INNER JOIN ZEP.OPCIONES O "
                               "ON O.OpcID = U.OpcID WHERE U.UsuCta = ? AND U.OpcID = ? ORDER BY U.UsuCta, U.OpcID"));
            grant.SetText(1, account);
            grant.SetText(2, opc);
            const bool granted = grant.FetchFirst() == 0;
            const QString desc = granted ? grant.GetText(3) : QString();
            grant.SetClosable();
            if (granted) {
                answer = QStringLiteral("S");
                logged = logUse(account, desc);
            }
        }
    }
    // Tested before the plain refusal, so the clerk reads why the log failed and not that the
    // option is unauthorised. One message is shown per call.
    if (logged != 0) {
        answer = QStringLiteral("N");
        qv::ShowMessage(QStringLiteral("No se pudo registrar el uso de la opción en la bitácora del sistema: %1. "
                                       "Intente de nuevo en un momento.")
                            .arg(qv::data::RefusalCause(logged)),
                        qv::MsgButtons::Ok, qv::MsgIcon::Warning);
    } else if (qv::RTrim(answer) == u"N") {
        qv::ShowMessage(QStringLiteral("No esta Autorizado para Utilizar esta Opcion"), qv::MsgButtons::Ok,
                        qv::MsgIcon::Information);
    }
}

// Passes the session's own account, so the account comparison in Execute fails only when nobody is
// logged in. A refusal has already been shown to the clerk when this returns false.
bool Allowed(const QString& optionId) {
    QString answer;
    Execute(QStringLiteral("ZEP"), sessionAccount(), optionId, answer);
    return qv::RTrim(answer) == u"S";
}

} // namespace PLOGIN_MOD

namespace PREGLOGSYS_MOD {
// Writes one log row and ends the transaction itself, so a caller must not have unfinished changes
// open that it wants to decide on later.
int Execute(const QString& user, const qv::Date& date, const qv::Date& time, const QString& objectName,
             const QString& mode) {
    Cursor& ins = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P00611"), QStringLiteral("PREGLOGSYS"),
        QStringLiteral("INSERT INTO ZEP.LOGSYSTEM (LogUser, LogDate, LogTime, LogObjName, LogMode) "
                       "VALUES (?, ?, ?, ?, ?)"));
    // Texts are cut to 20, 40 and 3 characters before binding; a longer option description is
    // logged shortened.
    ins.SetText(1, user.left(20));
    ins.SetDate(2, date);
    ins.SetDateTime(3, time);
    ins.SetText(4, objectName.left(40));
    ins.SetText(5, mode.left(3));
    // Another program may hold the embedded database's write lock for a
    // moment: the row is tried again for a short while, never given up silently.
    const int status = qv::security::ExecuteWithinWait(ins);
    ins.SetClosable();
    if (status != 0 && status != 1) {   // a duplicate (status 1) is not an error here
        qv::data::RollbackAll();
        return status;
    }
    // A commit that fails also gives a nonzero status, and PLOGIN_MOD then withdraws the grant.
    return qv::data::CommitAll();
}
} // namespace PREGLOGSYS_MOD

namespace PREGOBJLOG_MOD {
qv::Date LogDate() {
    const QString server = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault);
    // Nineteen characters is the length of a full "yyyy-mm-dd hh:mm:ss". A reply of another
    // length, or one that gives no date, falls back to Date::Today().
    if (server.size() == 19) {
        const qv::Date d = qvdtfun_mod::IsoToDate(server);
        if (!d.isEmpty()) return d.datePart();
    }
    return qv::Date::Today();
}

// Returns 0 when the row was written or there was no account to write it for; another value is the
// status of the failed insert or commit.
int Execute(const QString&, const QString& objectName, const QString& mode) {
    const QString account = sessionAccount();
    if (account.isEmpty()) return 0;   // nobody logged in: nothing to attribute, nothing refused
    return PREGLOGSYS_MOD::Execute(account, LogDate(), qv::Date::Now(), objectName, mode);
}
} // namespace PREGOBJLOG_MOD

namespace PREADADMSYS_MOD {
void Execute(const QString&, const QString& key, QString& value) {
    QString section, name;
    splitKey(key, section, name);
    value = qv::GetSetting(section, name);
}
// Shorthand for callers that want the setting as a return value; the system name passed on is
// ignored by Execute.
QString Read(const QString& key) {
    QString v;
    Execute(QStringLiteral("ZEP"), key, v);
    return v;
}
} // namespace PREADADMSYS_MOD

namespace PWRITEADMSYS_MOD {
void Execute(const QString&, const QString& key, const QString& value) {
    QString section, name;
    splitKey(key, section, name);
    // The value is stored without surrounding blanks, so text that depends on them does not come
    // back as it was given.
    qv::SaveSetting(section, name, value.trimmed());
}
} // namespace PWRITEADMSYS_MOD

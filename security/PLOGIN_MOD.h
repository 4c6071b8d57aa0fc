#pragma once
// Rights per menu option, the system log ZEP.LOGSYSTEM and the per-user
// settings of the login layer.
//
// The rights check and the log take the account of the session that logged
// in (qv::security::Session), never a setting the user can edit. The
// administrator is recognised from the database: an account whose profile is
// marked PerAdmin = "S".

#include <QString>

namespace qv {
class Date;
}

namespace PLOGIN_MOD {
// answer "S" when the logged user may use the option, "N" otherwise; a
// refusal shows "No esta Autorizado para Utilizar esta Opcion", a grant is
// logged. `user` is the account the caller holds; it must be the session's
// account, or the answer is "N". A grant whose log row cannot be written is
// refused with a message that says so.
void Execute(const QString& application, const QString& user, const QString& optionId, QString& answer);
// The same for the session's account; true for "S".
[[nodiscard]] bool Allowed(const QString& optionId);
} // namespace PLOGIN_MOD

namespace PTRNSFOPC_MOD {
// First character upper case, characters 2 to 21 lower case, after a left trim.
void Execute(const QString& optionId, QString& normalised);
QString Normalise(const QString& optionId);
} // namespace PTRNSFOPC_MOD

namespace PREGLOGSYS_MOD {
// Inserts one ZEP.LOGSYSTEM row (a duplicate is ignored) and commits. While
// another program holds the database's write lock the row is tried again for
// a few seconds. 0, or the status of the write or the commit that did not
// go through (its work rolled back; qv::data::RefusalCause says why).
[[nodiscard]] int Execute(const QString& user, const qv::Date& date, const qv::Date& time, const QString& objectName,
             const QString& mode);
} // namespace PREGLOGSYS_MOD

namespace PREGOBJLOG_MOD {
// Logs an event for the session's account (nothing without a session):
// 0, or the status of the row not written (PREGLOGSYS_MOD::Execute).
[[nodiscard]] int Execute(const QString& application, const QString& objectName, const QString& mode);
// Today's date for the log: the database server's full date, the client's
// when the server does not answer.
qv::Date LogDate();
} // namespace PREGOBJLOG_MOD

namespace PREADADMSYS_MOD {
// Per-user setting "Section\Value" of the application; "" when missing.
void Execute(const QString& application, const QString& key, QString& value);
QString Read(const QString& key);
} // namespace PREADADMSYS_MOD

namespace PWRITEADMSYS_MOD {
void Execute(const QString& application, const QString& key, const QString& value);
} // namespace PWRITEADMSYS_MOD

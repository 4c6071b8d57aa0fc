#pragma once
// Saves or deletes one user account: its ZEP.USUARIOS row, its granted
// options in ZEP.USUARIO1 and, on PostgreSQL, its database login role.
//
// The rows are one transaction: everything is written or nothing, and a
// failure is shown. What the user table keeps of a password is a salted
// one-way hash; a blank password leaves the stored one as it is. On
// PostgreSQL the account then gets a login role of the same name, member of
// the application role "zep_usuarios" (usage of the system's schemas, no
// rights on any table), with the database password formed by
// PENCRIPTAPLUS_MOD, set through its SCRAM verifier (no statement carries the
// password itself); deleting the account drops the role. The role is made,
// changed and dropped by the functions the server's administrator lets the
// clerks who make the users run (`zepdb roles`, db/Accounts.h), with the name
// and the verifier bound: the clerk's account needs no right to make roles.
// The login reads the rows, not the role: a role the server does not make
// (the session may not run those functions, or a role of that name is not a
// program user's) leaves the saved rows as they are and is told, with why and
// what the administrator runs. An account whose name is not a simple
// identifier (such as "J.PEREZ") is saved with its rows and no role, and the
// administrator is told that it has no database login of its own. The
// embedded engine has no database accounts.

#include <QString>

class Usuario;

namespace PTRNUSER_MOD {
// mode "B" deletes, anything else saves. True when the change was committed.
[[nodiscard]] bool Execute(const QString& system, const Usuario& user, const QString& mode);
// The application role of the user accounts.
QString ApplicationRole();
// Whether the account can name a database role: a letter, then letters,
// digits and underscores, at most 20 characters.
[[nodiscard]] bool IsSimpleIdentifier(const QString& account);
} // namespace PTRNUSER_MOD

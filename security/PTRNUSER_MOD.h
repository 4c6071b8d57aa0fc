#pragma once
// Saves or deletes one user account: its ZEP.USUARIOS row, its granted
// options in ZEP.USUARIO1 and, on PostgreSQL, its database login role.
//
// A save is one transaction: everything is written or nothing, and a failure
// is shown. What the user table keeps of a password is a salted one-way hash;
// a blank password leaves the stored one as it is. On PostgreSQL the account
// gets a login role of the same name, member of the application role
// "zep_usuarios" (usage of the system's schemas, no rights on any table), with
// the database password formed by PENCRIPTAPLUS_MOD, set through its SCRAM
// verifier (no statement carries the password itself); deleting the account
// drops the role. An account whose name is not a simple identifier (such as
// "J.PEREZ") is saved with its rows and no role, and the administrator is told
// that it has no database login of its own: the name never enters a statement
// text. The embedded engine has no database accounts.

#include <QString>

class Usuario;

namespace PTRNUSER_MOD {
// mode "B" deletes, anything else saves. True when the change was committed.
bool Execute(const QString& system, const Usuario& user, const QString& mode);
// The application role of the user accounts.
QString ApplicationRole();
// Whether the account can name a database role: a letter, then letters,
// digits and underscores, at most 20 characters.
bool IsSimpleIdentifier(const QString& account);
} // namespace PTRNUSER_MOD

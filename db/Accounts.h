#pragma once
// The clerks' server accounts and the database's objects: the rights
// `zepdb grant` gives them, who may give them (the ownership of what they
// are given on), what each account holds read back, and which default
// privileges in the system's schemas are the grant's own (those
// `zepdb create --replace` drops with the schemas as the tool's).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <libpq-fe.h>

namespace qv::db {

// Lets each of `accounts` (roles of the server: a clerk's login, or a group
// role the clerks are members of) work the database of conninfo with the
// rights the programs need and no more: connect and make temporary tables;
// use the system's schemas; read, add, change and delete the rows of their
// tables and views, use their sequences and run their functions; and the
// same, as default privileges of each schema's owner, on what it makes in
// them later. Run by the account that made the database (the owner of its
// objects), or one with its rights (a member of that role that inherits
// them, the server's superuser): another is refused before anything is
// given, the message naming what it does not own and the owner to run it
// with. An account the server does not have is refused by name. The rights
// are read back before they are committed: an account that does not hold
// every one is a failure. All or nothing.
bool GrantPostgres(const QString& conninfo, const QStringList& accounts, QString* error);

// The default privileges in the schemas named (as the server names them,
// "zep") that are the grant's own, as pg_default_acl's oids: the schema's
// owner's, each account given exactly one kind's rights of those the grant
// gives, none of them to grant further, and none given to every account
// (PUBLIC). Any other default privilege (another role's, a member of the
// owner's role too) is the site's. The server's refusal in `error`.
QStringList GrantsOwnDefaultPrivileges(PGconn* c, const QStringList& schemas, QString* error);

// The tables that say who may do what (users and their options, profiles,
// menu options, datastores' credentials, definitions, system keys,
// published versions) written by their owner alone, and the system log
// added to, never changed: every right on them beyond those that any other
// account (or every account, PUBLIC) was given is taken back, and who could
// read the users' table reads it still, all but the passwords' column.
// Run by the tables' owner (zepdb grant and zepdb upgrade); what it took is
// added to `done` in words. The server's refusal in `error`.
bool HoldTablesOfRights(PGconn* c, QStringList* done, QString* error);

// The right to save the programs' users and make their database users,
// given to each of `accounts` (the clerks' logins that save the programs'
// users in "Usuarios del Sistema"): the server's roles, the group role
// "zep_usuarios" of those users (no login; the use of the system's schemas,
// no right on any table) and the role "zep_cuentas" that makes them (no
// login, the right to make roles, no member); in the database the schema
// "zep_cuentas" of that role with its record of the login roles its
// functions made and the functions `guarda_usuario(cuenta, verificador)`
// and `borra_usuario(cuenta)`, which make, change and drop only the login
// roles of this database's own program users (a user it has, a real
// SCRAM-SHA-256 verifier, a role these functions made and recorded with no
// right of its own since); and, as the owner of the system's schemas, the
// schema "zep_registro" with the procedures `guarda_usuario(...)` and
// `borra_usuario(cuenta)` that save and delete a user's rows. Only the
// accounts named run them. Run by the server's superuser (no other account
// may give the right to make roles): another is refused before anything is
// made, and so is a schema of these two that holds what another role made.
// Roles are the server's, shared by its databases; the schemas and their
// functions are the database's, and outlive `zepdb create --replace`. All
// or nothing. `notes` gets, in words, the database's users whose server
// account of the same name these functions did not make (and leave as it
// is).
bool UserRolesPostgres(const QString& conninfo, const QStringList& accounts, QString* error,
                       QStringList* notes = nullptr);

// The group role of the program users' database users.
QString ProgramUsersRole();

// The statements by which the role of the accounts' functions reads the
// names of the database's users (and nothing else of them), given by the
// owner of the system's schemas: `zepdb roles`, and `zepdb create` again
// where the server has that role.
QList<QByteArray> UsersNamesReadByTheAccounts();

} // namespace qv::db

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
// with. An account the server does not have is refused by name, and so is a
// program user's login role (a member of zep_usuarios), the role that makes
// them (zep_cuentas) and a role that reaches one of them through
// memberships at any depth. The rights are read back before they are
// committed: an account that does not hold every one is a failure. All or
// nothing. `notes` gets, in words, what was taken back on the tables of
// rights from whoever held it (not what the grant itself gave a moment
// before), each account named that is a group (whoever the site makes its
// member holds the rights), and a schema of the database where every
// account may make objects (the programs' sessions look for names there).
bool GrantPostgres(const QString& conninfo, const QStringList& accounts, QString* error, QStringList* notes = nullptr);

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
// added to `done` in words: where `heldBefore` is given, only the rights it
// names ("zep.opciones|PUBLIC|t|UPDATE", "t" a table's and "c" the
// passwords' column's), those held before the grant gave every table its
// rights. The server's refusal in `error`.
bool HoldTablesOfRights(PGconn* c, QStringList* done, QString* error, const QStringList* heldBefore = nullptr);

// How long `zepdb roles` waits for another transaction's lock on what it
// makes (an upgrade or a prepared transaction of the database's, a grant of
// the owner's) before it gives up, says who may hold it, and makes nothing.
constexpr int kRolesWaitSeconds = 5;

// The right to save the programs' users and make their database users,
// given to each of `accounts` (the clerks' logins that save the programs'
// users in "Usuarios del Sistema"): the server's roles, the group role
// "zep_usuarios" of those users (no login; the use of the system's schemas,
// no right on any table) and the role "zep_cuentas" that makes them (no
// login, the right to make roles, no member); in the database the schema
// "zep_cuentas" of that role with its record of the login roles its
// functions made, the names of the database's users (handed over by the
// owner's steps and its registry below, as plain values) and the functions
// `guarda_usuario(cuenta, verificador)` and `borra_usuario(cuenta)`, which
// make, change and drop only the login roles of this database's own program
// users (a name it was handed, a real SCRAM-SHA-256 verifier, a role these
// functions made and recorded with no right of its own since) and read no
// table of the database's own; and, as the owner of the system's schemas,
// the schema "zep_registro" with the procedures `guarda_usuario(...)` and
// `borra_usuario(cuenta)` that save and delete a user's rows (db/accounts).
// Only the accounts named run them. Both schemas record the version of what
// they hold (AccountsFunctionsStamp()). Run by the server's superuser (no
// other account may give the right to make roles): another is refused
// before anything is made, and so is each account GrantPostgres refuses, in
// its words (a program user's login role, zep_usuarios, zep_cuentas, a role
// that reaches one of them), and a schema of these two that holds what
// another role made. What an earlier version gave those roles on the two
// schemas is taken back, and the read-back finds none of them, nor every
// account (PUBLIC), able to run the functions. It reads no row of the database's own tables and plans
// no statement over them, so that nothing their owner defined on them (an
// index's predicate or expression, a policy, a type's cast...) runs with the
// superuser's rights; as that owner it only makes and gives (zep_registro
// and its procedures, the use of its schemas), statements that evaluate
// nothing of the owner's. The users' names come from what the owner's steps
// handed over to zep_cuentas (zepdb create and upgrade, each user's save).
// Roles are the server's, shared by its databases; the schemas and their
// functions are the database's, and outlive `zepdb create --replace`. All
// or nothing. Another transaction's lock on what it makes is waited for
// `waitSeconds`, then told with who may hold it. `notes` gets, in words,
// what was taken back, the names the owner handed over whose server account
// of the same name these functions did not make (and leave as it is), by
// what the server says each account is, what the owner runs next where its
// full hand-over of the names never ran, and each account named that is a
// group (whoever the site makes its member may save the users).
bool UserRolesPostgres(const QString& conninfo, const QStringList& accounts, QString* error,
                       QStringList* notes = nullptr, int waitSeconds = kRolesWaitSeconds);

// The group role of the program users' database users.
QString ProgramUsersRole();

// Where an earlier version gave the role of the accounts' functions the read
// of the users' names (the use of the schema zep, the column usucta of
// ZEP.USUARIOS; those functions read nothing of the database's own tables
// now), the owner of the system's schemas takes it back (`took` says so);
// elsewhere nothing is run. `zepdb roles` (as that owner) and `zepdb
// upgrade`. The server's refusal in `error`, its SQL state in `state`.
bool NoReadOfTheUsersByTheAccounts(PGconn* c, bool* took, QString* error, QString* state = nullptr);

// What the two schemas of the server's accounts record of the version of
// their functions: "zep 1.2.0 <the first 12 digits of AccountsFingerprint()>"
// (each schema's comment).
QString AccountsFunctionsStamp();

// Where `zepdb roles` ran on the database of `c` (it has the schema
// zep_cuentas) and its two schemas do not hold this package's functions
// (an earlier or another version's, or zep_registro missing): in words, what
// they hold and the command the server's superuser runs to make them anew,
// with the accounts that run them now. "" when they are this package's, or
// `zepdb roles` never ran there. The server's refusal in `error`.
QString AccountsFunctionsBehind(PGconn* c, QString* error);

// The names of the database's users handed over to the accounts'
// functions, as the owner of the system's schemas runs it after its rows
// changed (zepdb create and upgrade): done where `zepdb roles` made the
// function and the connection's account may run it, else nothing. The
// server's refusal in `error`.
bool HandOverUsersNames(PGconn* c, QString* error);

} // namespace qv::db

#pragma once
// Password keys of a "system" (ZEP.CONTROLSISTEMA) and the one-way forms of
// passwords.
//
// - PENCRIPTA_MOD / PDESENCRIPTA_MOD: a text enciphered and deciphered under
//   the system's first key (and the installation's site key).
// - PENCRIPTAPLUS_MOD: the database password of an account, formed from the
//   user's password with a keyed one-way function (HMAC-SHA-256) whose key
//   depends on the system's second key and on the installation's site key,
//   which is kept outside the database: the database alone gives nothing back.
// - PasswordHash: what the user table keeps of a password, a salted PBKDF2
//   hash ("pbkdf2-sha256$<iterations>$<salt>$<hash>", base64).
//
// A key still "<NONE>" is made once and taken with a conditional update, so
// two programs starting at once end up with the same key.

#include <QString>

namespace PENCRIPTAPLUS_MOD {
void Execute(const QString& system, const QString& plain, QString& result);
QString DatabasePassword(const QString& system, const QString& plain);
} // namespace PENCRIPTAPLUS_MOD

namespace PENCRIPTA_MOD {
void Execute(const QString& system, const QString& plain, QString& result);
} // namespace PENCRIPTA_MOD

namespace PDESENCRIPTA_MOD {
void Execute(const QString& system, const QString& cipher, QString& result);
} // namespace PDESENCRIPTA_MOD

namespace qv::security {
// A new salted hash of the password (blanks around it do not count), made
// with PasswordHashRounds() rounds.
QString HashPassword(const QString& password);
// The rounds of a new hash: 600 000 in every build a clerk runs (the
// sanitizer build of the tests makes fewer: cmake/Zep.cmake says why).
int PasswordHashRounds();
// Whether the password matches a hash made by HashPassword.
[[nodiscard]] bool VerifyPassword(const QString& password, const QString& hash);
// Whether a stored text is such a hash.
[[nodiscard]] bool IsPasswordHash(const QString& stored);
// The system's key in column "CtrlSisKey" or "CtrlSisKeyPlus", made when it is
// "<NONE>"; "" when the system has no row. A key that cannot be stored (the
// database stays locked by another program) raises error 1001 instead of
// being used.
QString SystemKey(const QString& system, bool plus);
} // namespace qv::security

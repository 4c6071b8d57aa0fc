#pragma once
// The user record of an account (ZEP.USUARIOS with its profile), and one
// value of the preferences file "PREFERENCIAS.XML".

#include <QString>

class Usuario;

namespace POBTENUSUARIO_MOD {
// found "S" when the account is in the user table. The stored password is
// never read back into the record.
void Execute(const QString& application, const QString& account, Usuario& user, QString& found);
// Whether the user table holds any account.
[[nodiscard]] bool AnyUser();
} // namespace POBTENUSUARIO_MOD

namespace POBTPREFS_MOD {
// value of `key` inside the element `section` of the file; "" when absent.
// A file that cannot be read shows "Error:" with the reader's code and text.
void Execute(const QString& fileName, const QString& section, const QString& key, QString& value);
} // namespace POBTPREFS_MOD

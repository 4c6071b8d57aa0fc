#pragma once
// Ready-made combinations of key and formats over one shared QVCrypt.

#include <QString>

namespace qv::crypt {

class QVCrypt;

namespace QVCryptS {

// The shared cipher of the program.
QVCrypt& Shared();

// A new 32-character key.
QString NewKey();
// Characters, no checksum (the cipher text still carries its tag: a wrong key
// gives an empty text on decryption).
QString EncryptWithKey(const QString& text, const QString& key);
QString DecryptWithKey(const QString& cipher, const QString& key);
// With the site flag the site key itself is the key; otherwise the session
// key (none in the desktop programs: DecryptSite then gives an empty text).
QString EncryptSite(const QString& text, bool site);
QString DecryptSite(const QString& cipher, bool site);
QString InitKey(const QString& key);
QString EncryptChecked(const QString& text);
QString DecryptChecked(const QString& cipher, int& status);
QString EncryptWithFormats(const QString& text, const QString& key, int encodeFormat, int plainFormat,
                           bool checkSum);
QString DecryptWithFormats(const QString& cipher, const QString& key, int encodeFormat, int plainFormat,
                           bool checkSum);
// The session cookie "QV_SESSION_ID": always empty in the desktop programs.
QString SessionCookie();

} // namespace QVCryptS

// Cookie functions of a web edition; the desktop programs have none.
namespace QVCrpDum {
QString GetCookie(const QString& name);
int SetCookie(const QString& name, const QString& value, const QString& path, double expires,
              const QString& domain, bool secure);
} // namespace QVCrpDum

} // namespace qv::crypt

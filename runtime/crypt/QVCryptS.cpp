/*
 * Wraps one process-wide QVCrypt in functions that set its formats, then its key, then encipher or
 * decipher. Formats and key stay in the shared object after each call, so every function sets the
 * formats it needs. EncryptChecked and DecryptChecked set no key and work with whatever the
 * previous call left, so InitKey or another keyed call belongs directly before them.
 */
#include "runtime/crypt/QVCryptS.h"

#include "runtime/crypt/QVCrypt.h"

namespace qv::crypt {

namespace QVCryptS {

namespace {
// All three are set together so that no setting of an earlier call remains.
void formats(int encode, int plain, bool check) {
    Shared().EncodeFormat = encode;
    Shared().PlainFormat = plain;
    Shared().UseCheckSum = check;
}
} // namespace

QVCrypt& Shared() {
    static QVCrypt c;
    return c;
}

QString NewKey() {
    QString key;
    return Shared().InitEncript(key);
}

QString EncryptWithFormats(const QString& text, const QString& key, int encodeFormat, int plainFormat,
                           bool checkSum) {
    formats(encodeFormat, plainFormat, checkSum);
    // InitEncript may write a new key into its argument, so it gets a copy.
    QString k = key;
    Shared().InitEncript(k);
    return Shared().Encript(text);
}

QString DecryptWithFormats(const QString& cipher, const QString& key, int encodeFormat, int plainFormat,
                           bool checkSum) {
    formats(encodeFormat, plainFormat, checkSum);
    QString k = key;
    // A key that is not 32 characters long is replaced by a random one, so the tag will not match
    // and the result is empty.
    Shared().InitEncript(k);
    QString plain;
    return Shared().Decript(cipher, plain) == 0 ? plain : QString();
}

QString EncryptWithKey(const QString& text, const QString& key) { return EncryptWithFormats(text, key, 1, 3, false); }

QString DecryptWithKey(const QString& cipher, const QString& key) {
    return DecryptWithFormats(cipher, key, 1, 3, false);
}

QString EncryptSite(const QString& text, bool site) {
    formats(1, 3, true);
    if (site)
        Shared().InitWithSiteKey();
    else
        Shared().InitEncriptWEB(false, QStringLiteral("QV_SESSION_ID"));
    return Shared().Encript(text);
}

QString DecryptSite(const QString& cipher, bool site) {
    // Returns before the shared formats and key are touched.
    if (cipher.isEmpty())
        return {};
    formats(1, 3, true);
    // Without the site flag the cookie is required, which InitEncriptWEB answers with -1, so the
    // result is empty.
    if (site)
        Shared().InitWithSiteKey();
    else if (Shared().InitEncriptWEB(true, QStringLiteral("QV_SESSION_ID")) != 0)
        return {};
    QString plain;
    return Shared().Decript(cipher, plain) == 0 ? plain : QString();
}

// Empty when the given key was used; otherwise the new key, which the caller has to keep.
QString InitKey(const QString& key) {
    QString k = key;
    return Shared().InitEncript(k);
}

QString EncryptChecked(const QString& text) {
    formats(1, 3, true);
    return Shared().Encript(text);
}

// The status separates a failure (-1) from a text that really is empty (0).
QString DecryptChecked(const QString& cipher, int& status) {
    formats(1, 3, true);
    QString plain;
    status = Shared().Decript(cipher, plain);
    return status == 0 ? plain : QString();
}

QString SessionCookie() { return QVCrpDum::GetCookie(QStringLiteral("QV_SESSION_ID")); }

} // namespace QVCryptS

namespace QVCrpDum {
QString GetCookie(const QString&) { return {}; }
int SetCookie(const QString&, const QString&, const QString&, double, const QString&, bool) { return 0; }
} // namespace QVCrpDum

} // namespace qv::crypt

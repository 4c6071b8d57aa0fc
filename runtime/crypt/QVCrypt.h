#pragma once
// String cipher of the system: keys of ZEP.CONTROLSISTEMA, the database
// credentials of the sites, password keys, per-document keys.
//
// A key is a text of exactly 32 characters (NewKey makes 32 hexadecimal
// digits from 128 random bits). Every value is enciphered under the key AND
// the installation's site key (32 hexadecimal digits, a deployment setting
// kept outside the database, see SiteKey below), with AES-128 in a
// deterministic authenticated form: the same text under the same key gives
// the same cipher text (the database password of a user is formed that way),
// and a wrong key or a damaged cipher text is always detected.
//
// Cipher text: base64 (EncodeFormat 1) or URL-safe base64 (EncodeFormat 2),
// no padding, of a 8-byte tag followed by the AES-128-CTR text.

#include <QByteArray>
#include <QString>
#include <array>

namespace qv::crypt {

class QVCrypt {
public:
    QVCrypt();
    ~QVCrypt();
    QVCrypt(const QVCrypt&) = delete;
    QVCrypt& operator=(const QVCrypt&) = delete;

    int EncodeFormat = 1;   // 1 or 2 (URL-safe alphabet)
    int PlainFormat = 3;    // 3: the plain text is characters; else pairs of hexadecimal digits
    bool UseCheckSum = false;

    // With a key of 32 characters (after trimming): uses it and returns an
    // empty text. Otherwise makes a new key, uses it, stores it in `key` and
    // returns it.
    QString InitEncript(QString& key);
    // The desktop programs have no session cookie: with the cookie required
    // this returns -1; otherwise a new key is made and used, and 0 returned.
    int InitEncriptWEB(bool cookieRequired, const QString& cookieName);

    QString Encript(const QString& plain);
    // 0 and the plain text; -1 and an empty text when the cipher text does not
    // belong to the key (or was damaged), or the checksum does not match.
    int Decript(const QString& cipher, QString& plain);

    // Uses the site key itself as the key.
    void InitWithSiteKey();

    // A new random key of 32 hexadecimal digits.
    static QString NewRandomKey();
    // 32-bit checksum of a text (CRC-32 of its UTF-8 form).
    static quint32 CheckSum(const QString& text);

    // --- Site key -------------------------------------------------------------
    // Taken, the first time it is needed, from the environment variable
    // ZEP_SITE_KEY, else from the file named by ZEP_SITE_KEY_FILE, else from
    // "site.key" where the settings are looked for, in their order (beside
    // the program, the machine's /etc/zep/site.key shared by its clerks
    // through its group, the user's ~/.config/ZEP/site.key; qv::FindKeyFile).
    // The file holds the 32 hexadecimal digits on
    // one line. The key is made once by whoever installs the programs; a
    // missing key is a configuration error (error 1001, naming where it was
    // looked for), never replaced by a new one.
    static QString SiteKeyFile();
    // Whether the site key can be had; when not, message says why and where
    // it was looked for.
    static bool CheckSiteKey(QString* message = nullptr);
    // Sets the site key for this run (program start, tests); false (and no
    // change) when it is not 32 hexadecimal digits.
    static bool SetSiteKey(const QString& hex32);
    // Forgets the site key of this run; the next use reads the setting again.
    static void ResetSiteKey();

private:
    bool ready() const { return ready_; }
    void init(const QString& key);
    QByteArray crypt(const QByteArray& in, const QByteArray& iv) const;

    bool ready_ = false;
    unsigned char encKey_[16];
    unsigned char macKey_[32];
};

} // namespace qv::crypt

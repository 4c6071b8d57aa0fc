/*
 * Turns texts into tagged base64 cipher text and back. The site key is kept in a process-wide
 * static and mixed by HMAC with the caller's key into two keys held by the object, one for
 * AES-128-CTR and one for the tag. Encript tags the plain bytes, starts the counter block with
 * that tag and puts it before the enciphered bytes; Decript reverses this and recomputes the tag
 * from the result. A key must be set before Decript, while Encript makes a random one if needed.
 * Key loading and cipher failures raise error 1001; a text that does not match gives -1.
 */
#include "runtime/crypt/QVCrypt.h"

#include "runtime/core/Error.h"
#include "runtime/core/IniFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "runtime/crypt/CryptoLibrary.h"

#include <cctype>
#include <cstring>

namespace qv::crypt {

namespace {

// The tag also fills the first half of the 16-byte counter block. It is part of the stored format,
// so another size would make existing cipher texts unreadable.
constexpr int kTagBytes = 8;

// One copy for the whole process; the bytes count only while loaded is true.
struct SiteKey {
    bool loaded = false;
    unsigned char bytes[16] = {};
};

SiteKey& siteKey() {
    static SiteKey k;
    return k;
}

bool parseHex32(const QString& text, unsigned char out[16]) {
    const QString t = text.trimmed();
    if (t.size() != 32)
        return false;
    // QByteArray::fromHex skips characters that are not hexadecimal digits, so they have to be
    // refused before it is called.
    for (QChar c : t)
        if (!isxdigit(c.toLatin1()))
            return false;
    const QByteArray b = QByteArray::fromHex(t.toLatin1());
    if (b.size() != 16)
        return false;
    // Written only after all checks, so a refused text leaves the caller's buffer as it was.
    memcpy(out, b.constData(), 16);
    return true;
}

[[noreturn]] void siteKeyError(const QString& why) {
    qv::RaiseError(1001, QStringLiteral("La llave de sitio del cifrado no se puede usar: %1").arg(why));
}

// Where the site key is looked for, for the message of a missing one.
QString whereLooked() {
    if (!qEnvironmentVariableIsEmpty("ZEP_SITE_KEY_FILE"))
        return QStringLiteral("la variable de entorno ZEP_SITE_KEY y el archivo %1 (nombrado por ZEP_SITE_KEY_FILE)")
            .arg(QDir::toNativeSeparators(QVCrypt::SiteKeyFile()));
    QStringList files;
    for (const QString& folder : qv::SettingsFolders())
        files << QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("site.key")));
    return QStringLiteral("la variable de entorno ZEP_SITE_KEY y, en este orden, los archivos %1 (o el archivo "
                          "nombrado por ZEP_SITE_KEY_FILE)")
        .arg(files.join(QStringLiteral(", ")));
}

// The site key is made once per installation by whoever installs it, never
// here: a key made silently on one machine would not be the key of the
// others, and every value enciphered before would read as empty.
const unsigned char* loadSiteKey() {
    SiteKey& k = siteKey();
    // The returned pointer leads into the shared static, whose bytes SetSiteKey and ResetSiteKey
    // change in place.
    if (k.loaded)
        return k.bytes;
    const QString env = qEnvironmentVariable("ZEP_SITE_KEY");
    // A variable that is set but malformed raises an error; it does not fall back to the file.
    if (!env.isEmpty()) {
        if (!parseHex32(env, k.bytes))
            siteKeyError(QStringLiteral("ZEP_SITE_KEY debe tener 32 dígitos hexadecimales"));
    } else {
        const QString path = QVCrypt::SiteKeyFile();
        QFile f(path);
        if (!f.exists())
            qv::RaiseError(1001, QStringLiteral("Falta la llave de sitio de la instalación. Se busca en %1. Créela una "
                                                "vez para la instalación (32 dígitos hexadecimales): la de la máquina "
                                                "en %2, del grupo de los usuarios que la usan y legible solo por "
                                                "ellos (chmod 640), o la de un usuario en %3 (chmod 600); dé a "
                                                "todas las máquinas la misma llave.")
                                     .arg(whereLooked(),
                                          QDir::toNativeSeparators(QDir(qv::SystemSettingsFolder())
                                                                       .filePath(QStringLiteral("site.key"))),
                                          QDir::toNativeSeparators(
                                              QDir(QStandardPaths::writableLocation(
                                                       QStandardPaths::GenericConfigLocation))
                                                  .filePath(QStringLiteral("ZEP/site.key")))));
        // Permissions are checked before the file is read, so a key file open to others is refused
        // even if its content is valid.
        if (qv::KeyFileOpenToOthers(path))
            siteKeyError(QStringLiteral("otros usuarios pueden leer o escribir %1; la de la máquina (en %2) debe ser "
                                        "legible solo por su dueño y su grupo (chmod 640), cualquier otra solo por "
                                        "su dueño (chmod 600)")
                             .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(qv::SystemSettingsFolder())));
        if (!f.open(QIODevice::ReadOnly))
            siteKeyError(QStringLiteral("no se puede leer %1").arg(QDir::toNativeSeparators(path)));
        // Only the first line counts; parseHex32 trims its line end.
        if (!parseHex32(QString::fromLatin1(f.readLine()), k.bytes))
            siteKeyError(QStringLiteral("%1 debe tener 32 dígitos hexadecimales").arg(QDir::toNativeSeparators(path)));
    }
    // Set last, so that a failed attempt is tried again at the next use.
    k.loaded = true;
    return k.bytes;
}

// The out buffer must hold the full 32 bytes of a SHA-256 result, whatever part of it the caller
// keeps.
void hmac(const unsigned char* key, int keyLen, const QByteArray& data, unsigned char out[32]) {
    unsigned int len = 32;
    const CryptoApi& c = Crypto();
    c.HMAC(c.EVP_sha256(), key, keyLen, reinterpret_cast<const unsigned char*>(data.constData()),
         static_cast<size_t>(data.size()), out, &len);
}

// Any format other than 2 means the standard alphabet. Encript and Decript both take their options
// from here and must agree on them.
QByteArray::Base64Options base64Options(int encodeFormat) {
    return (encodeFormat == 2 ? QByteArray::Base64UrlEncoding : QByteArray::Base64Encoding) |
           QByteArray::OmitTrailingEquals;
}

// Keeps the low 24 bits as exactly six upper-case digits: the checksum of "123456789" is CBF43926,
// so its suffix is "F43926". Decript relies on the fixed length to cut the suffix off.
QString checkSuffix(const QString& text) {
    return QStringLiteral("%1").arg(QVCrypt::CheckSum(text) & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QVCrypt::QVCrypt() {
    explicit_bzero(encKey_, sizeof encKey_);
    explicit_bzero(macKey_, sizeof macKey_);
}

QVCrypt::~QVCrypt() {
    // explicit_bzero is used because a plain memset just before the object ends could be optimised
    // away.
    explicit_bzero(encKey_, sizeof encKey_);
    explicit_bzero(macKey_, sizeof macKey_);
}

QString QVCrypt::NewRandomKey() {
    unsigned char b[16];
    // RAND_bytes returns 1 on success; with any other result the buffer must not become a key.
    if (Crypto().RAND_bytes(b, sizeof b) != 1)
        qv::RaiseError(1001, QStringLiteral("The cipher cannot make a new key: no random numbers available."));
    const QString key = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(b), 16).toHex().toUpper());
    explicit_bzero(b, sizeof b);
    return key;
}

// Table-driven CRC-32 in its reflected form, one byte per step; the table is built at the first
// call. An empty text gives 0.
quint32 QVCrypt::CheckSum(const QString& text) {
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (unsigned char ch : text.toUtf8())
        crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Derives both keys from the site key and the trimmed key text. The two labels keep the cipher key
// and the tag key different, and changing a byte of them would make every existing cipher text
// unreadable. Letter case counts: the same digits in lower case are another key.
void QVCrypt::init(const QString& key) {
    const unsigned char* site = loadSiteKey();
    const QByteArray k = key.trimmed().toUtf8();
    unsigned char out[32];
    hmac(site, 16, QByteArrayLiteral("ZEP cipher key\x01") + k, out);
    // AES-128 takes 16 bytes, so half of the HMAC result is dropped; the tag key uses all 32.
    memcpy(encKey_, out, 16);
    hmac(site, 16, QByteArrayLiteral("ZEP cipher tag\x01") + k, macKey_);
    explicit_bzero(out, sizeof out);
    ready_ = true;
}

void QVCrypt::InitWithSiteKey() {
    const unsigned char* site = loadSiteKey();
    // The key is rebuilt from its bytes in upper case, so the case in which the site key was
    // configured makes no difference.
    init(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(site), 16).toHex().toUpper()));
}

QString QVCrypt::InitEncript(QString& key) {
    // Only the length is checked, not that the characters are hexadecimal digits. A key of any
    // other length is overwritten with a new one, which the caller must keep to read the cipher
    // text later.
    if (key.trimmed().size() == 32) {
        init(key);
        return {};
    }
    key = NewRandomKey();
    init(key);
    return key;
}

int QVCrypt::InitEncriptWEB(bool cookieRequired, const QString& cookieName) {
    Q_UNUSED(cookieName);
    // The desktop programs have no cookies: the session key is always empty.
    if (cookieRequired)
        return -1;
    QString key;
    InitEncript(key);
    return 0;
}

// Counter mode produces as many bytes as it takes and is its own inverse, so Encript and Decript
// both call this with the encrypt functions.
QByteArray QVCrypt::crypt(const QByteArray& in, const QByteArray& iv) const {
    QByteArray out(in.size(), Qt::Uninitialized);
    const CryptoApi& c = Crypto();
    EVP_CIPHER_CTX* ctx = c.EVP_CIPHER_CTX_new();
    int len = 0, fin = 0;
    // The chain stops at the first failure, including a null context.
    const bool ok = ctx && c.EVP_EncryptInit_ex(ctx, c.EVP_aes_128_ctr(), nullptr, encKey_,
                                              reinterpret_cast<const unsigned char*>(iv.constData())) == 1 &&
                    c.EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                                      reinterpret_cast<const unsigned char*>(in.constData()),
                                      static_cast<int>(in.size())) == 1 &&
                    c.EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + len, &fin) == 1;
    // Freed before the error is raised, so that a failure does not leak the context; OpenSSL
    // accepts null here.
    c.EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        qv::RaiseError(1001, QStringLiteral("The cipher failed."));
    return out;
}

QString QVCrypt::Encript(const QString& plain) {
    if (!ready_) {
        QString key;
        InitEncript(key);  // no key yet: a random one, as the library would
    }
    // Blanks at both ends are lost for good: Decript returns the trimmed text.
    QString text = plain.trimmed();
    // The suffix joins the text before tagging, so it is enciphered and covered by the tag too.
    if (UseCheckSum)
        text += checkSuffix(text);
    const QByteArray bytes = PlainFormat == 3 ? text.toUtf8() : QByteArray::fromHex(text.toLatin1());
    unsigned char mac[32];
    hmac(macKey_, 32, bytes, mac);
    // Taking the counter start from the tag makes equal texts under equal keys give equal results,
    // while different texts normally start differently. The last 8 bytes begin at zero and count
    // the blocks.
    QByteArray iv(reinterpret_cast<const char*>(mac), kTagBytes);
    iv.append(16 - kTagBytes, '\0');
    // Five ASCII characters without checksum make 8 + 5 = 13 bytes, which is 18 base64 characters.
    const QByteArray out = QByteArray(reinterpret_cast<const char*>(mac), kTagBytes) + crypt(bytes, iv);
    return QString::fromLatin1(out.toBase64(base64Options(EncodeFormat)));
}

int QVCrypt::Decript(const QString& cipher, QString& plain) {
    plain.clear();
    if (!ready_)
        return -1;
    // Without the abort option Qt would skip invalid characters and decode what is left.
    const auto decoded = QByteArray::fromBase64Encoding(cipher.trimmed().toLatin1(),
                                                        base64Options(EncodeFormat) |
                                                            QByteArray::AbortOnBase64DecodingErrors);
    // Exactly 8 bytes is valid: it is an empty text, returned with status 0, so callers must tell
    // failure by the status and not by an empty result.
    if (!decoded || decoded.decoded.size() < kTagBytes)
        return -1;
    const QByteArray& data = decoded.decoded;
    QByteArray iv = data.left(kTagBytes);
    iv.append(16 - kTagBytes, '\0');
    const QByteArray bytes = crypt(data.mid(kTagBytes), iv);
    unsigned char mac[32];
    hmac(macKey_, 32, bytes, mac);
    // The tag covers the plain bytes, so it can be compared only after deciphering; nothing
    // reaches plain before it matches.
    if (Crypto().CRYPTO_memcmp(mac, data.constData(), kTagBytes) != 0)
        return -1;  // another key, another site key, or a damaged text
    QString text = PlainFormat == 3 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes.toHex().toUpper());
    text = text.trimmed();
    if (UseCheckSum) {
        if (text.size() < 6)
            return -1;
        const QString suffix = text.right(6);
        text.chop(6);
        if (suffix != checkSuffix(text))
            return -1;
    }
    plain = text;
    return 0;
}

QString QVCrypt::SiteKeyFile() {
    const QString file = qEnvironmentVariable("ZEP_SITE_KEY_FILE");
    if (!file.isEmpty())
        return file;
    // The path is returned without a check that the file exists; loadSiteKey does that.
    return qv::FindKeyFile(QStringLiteral("site.key"));
}

bool QVCrypt::SetSiteKey(const QString& hex32) {
    // Parsed into a local buffer first, so that a malformed text leaves the current site key in
    // place.
    unsigned char b[16];
    if (!parseHex32(hex32, b))
        return false;
    memcpy(siteKey().bytes, b, 16);
    explicit_bzero(b, sizeof b);
    siteKey().loaded = true;
    return true;
}

// A successful check also loads the key, so later calls use the cached one.
bool QVCrypt::CheckSiteKey(QString* message) {
    try {
        loadSiteKey();
        return true;
    } catch (const qv::QvError& e) {
        if (message)
            *message = e.text();
        return false;
    }
}

// Objects already initialised keep the keys they derived; they follow a new site key only after
// another init.
void QVCrypt::ResetSiteKey() {
    explicit_bzero(siteKey().bytes, 16);
    siteKey().loaded = false;
}

} // namespace qv::crypt

#include "security/PasswordKeys.h"

#include "security/SecurityProgram.h"

#include "runtime/core/Error.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/crypt/CryptoLibrary.h"
#include "runtime/crypt/QVCryptS.h"
#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Status.h"

#include <QByteArray>
#include <QStringList>

using qv::data::Cursor;

namespace qv::security {

namespace {
// What a stored hash is made with; each hash keeps its own count, so hashes
// made with an earlier count still verify.
#ifndef ZEP_PASSWORD_HASH_ROUNDS
#define ZEP_PASSWORD_HASH_ROUNDS 600000
#endif
constexpr int kIterations = ZEP_PASSWORD_HASH_ROUNDS;
static_assert(kIterations >= 10000, "a hash verifies from 1000 rounds up; new ones are made with many more");
const QString kNone = QStringLiteral("<NONE>");

QByteArray pbkdf2(const QByteArray& pw, const QByteArray& salt, int iterations) {
    QByteArray out(32, '\0');
    const qv::crypt::CryptoApi& c = qv::crypt::Crypto();
    c.PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                        int(salt.size()), iterations, c.EVP_sha256(), int(out.size()),
                        reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

bool constantTimeEqual(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Select / conditional update of one key column.
struct KeyStatements {
    const char* selectName;
    const char* updateName;
    const char* column;
};
// On the server the tool makes the systems' keys with the rows (zepdb
// create, zepdb upgrade) and a clerk's account does not write that table: a
// key still to make there is the administrator's, told to the clerk unless
// the session may make it.
void refuseUnlessKeysWritable(const QString& system) {
    Cursor& may = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P01014"), QStringLiteral("PENCRIPTA"),
        QStringLiteral("SELECT CASE WHEN pg_catalog.has_table_privilege('zep.controlsistema', 'UPDATE') THEN 'S' ELSE "
                       "'N' END, current_user, current_database() FROM DUAL"));
    const int st = may.FetchFirst();
    const bool allowed = st == 0 && qv::RTrim(may.GetText(1)) == u"S";
    const QString account = st == 0 ? qv::RTrim(may.GetText(2)) : QString();
    const QString database = st == 0 ? qv::RTrim(may.GetText(3)) : QString();
    may.SetClosable();
    if (allowed) return;
    qv::RaiseError(1001, QStringLiteral("La llave del sistema %1 no está hecha en ZEP.CONTROLSISTEMA de la base de datos "
                                        "%2, y la cuenta %3 del servidor no la hace: la hace el administrador de la "
                                        "base de datos con zepdb upgrade --pg \"dbname=%2 user=<administrador>\" (man "
                                        "zepdb); después vuelva a entrar.")
                             .arg(qv::Trim(system), database, account));
}
} // namespace

QString HashPassword(const QString& password) {
    QByteArray salt(16, '\0');
    if (qv::crypt::Crypto().RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), int(salt.size())) != 1) return {};
    const QByteArray pw = password.trimmed().toUtf8();
    const QByteArray h = pbkdf2(pw, salt, kIterations);
    const auto opt = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64(opt)), QString::fromLatin1(h.toBase64(opt)));
}

int PasswordHashRounds() { return kIterations; }

bool IsPasswordHash(const QString& stored) { return stored.trimmed().startsWith(QLatin1String("pbkdf2-sha256$")); }

bool VerifyPassword(const QString& password, const QString& hash) {
    const QStringList parts = hash.trimmed().split(u'$');
    if (parts.size() != 4 || parts[0] != u"pbkdf2-sha256") return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1000 || iterations > 10000000) return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    if (salt.isEmpty() || expected.size() != 32) return false;
    return constantTimeEqual(pbkdf2(password.trimmed().toUtf8(), salt, iterations), expected);
}

QString SystemKey(const QString& system, bool plus) {
    const KeyStatements k = plus ? KeyStatements{"P03042", "P03043", "CtrlSisKeyPlus"}
                                 : KeyStatements{"P01012", "P01013", "CtrlSisKey"};
    const QString column = QString::fromLatin1(k.column);
    Cursor& sel = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QString::fromLatin1(k.selectName),
                                  plus ? QStringLiteral("PENCRIPTAPLUS") : QStringLiteral("PENCRIPTA"),
                                  QStringLiteral("SELECT CtrlSisNombre, %1 FROM ZEP.CONTROLSISTEMA WHERE CtrlSisNombre = ?")
                                      .arg(column));
    auto read = [&](QString& key) {
        sel.SetText(1, system.left(80));
        const bool found = sel.FetchFirst() == 0;
        key = found ? qv::Trim(sel.GetText(2)) : QString();
        sel.SetClosable();
        return found;
    };
    QString key;
    if (!read(key)) return {};
    if ((key == kNone || key.isEmpty()) && qv::data::CurrentSettings().engine == qv::data::Engine::Postgres)
        refuseUnlessKeysWritable(system);
    if (key == kNone || key.isEmpty()) {
        // Taken only while still "<NONE>": a key made at the same moment by
        // another program wins, and both use it.
        Cursor& upd = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QString::fromLatin1(k.updateName),
                                      plus ? QStringLiteral("PENCRIPTAPLUS") : QStringLiteral("PENCRIPTA"),
                                      QStringLiteral("UPDATE ZEP.CONTROLSISTEMA SET %1 = ? WHERE CtrlSisNombre = ? "
                                                     "AND (%1 = '<NONE>' OR %1 IS NULL)")
                                          .arg(column));
        upd.SetText(1, qv::crypt::QVCryptS::NewKey());
        upd.SetText(2, system.left(20));
        // A key that is not stored must not be used: whatever it protected
        // could never be read again.
        const int status = ExecuteWithinWait(upd);
        upd.SetClosable();
        if (status != 0) qv::data::RollbackAll();
        const int committed = status == 0 ? qv::data::CommitAll() : status;
        // a key stored by nobody (its row read again still without one) is
        // one another program holds: the database is busy
        if (committed != 0 || !read(key) || key == kNone || key.isEmpty())
            qv::RaiseError(1001, QStringLiteral("No se pudo guardar la llave del sistema %1: %2. Intente de nuevo en un "
                                                "momento.")
                                     .arg(qv::Trim(system), qv::data::RefusalCause(committed != 0 ? committed : 103)));
    }
    return key == kNone ? QString() : key;
}

} // namespace qv::security

namespace PENCRIPTAPLUS_MOD {
QString DatabasePassword(const QString& system, const QString& plain) {
    QString key = qv::security::SystemKey(system, true);
    if (key.isEmpty()) key = qv::crypt::QVCryptS::NewKey();   // no such system: an unusable result
    // The HMAC key is the system's key enciphered under the site key: it
    // cannot be formed from the database alone.
    const QByteArray macKey = qv::crypt::QVCryptS::EncryptWithKey(QStringLiteral("ZEP database password key"), key).toUtf8();
    const QByteArray msg = plain.trimmed().toUtf8();
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    const qv::crypt::CryptoApi& c = qv::crypt::Crypto();
    c.HMAC(c.EVP_sha256(), macKey.constData(), int(macKey.size()), reinterpret_cast<const unsigned char*>(msg.constData()),
           size_t(msg.size()), out, &len);
    // "z" and 31 hexadecimal digits: 32 characters, safe in any statement.
    return QStringLiteral("z") + QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(out), int(len)).toHex()).left(31);
}
void Execute(const QString& system, const QString& plain, QString& result) {
    result = DatabasePassword(system, plain);
}
} // namespace PENCRIPTAPLUS_MOD

namespace PENCRIPTA_MOD {
void Execute(const QString& system, const QString& plain, QString& result) {
    QString key = qv::security::SystemKey(system, false);
    if (key.isEmpty()) key = qv::crypt::QVCryptS::NewKey();
    result = qv::crypt::QVCryptS::EncryptWithKey(plain.trimmed(), key);
}
} // namespace PENCRIPTA_MOD

namespace PDESENCRIPTA_MOD {
void Execute(const QString& system, const QString& cipher, QString& result) {
    Cursor& sel = Cursor::Declare(qvmdlcon_MOD::ConnDefault, QStringLiteral("P00822"), QStringLiteral("PDESENCRIPTA"),
        QStringLiteral("SELECT CtrlSisNombre, CtrlSisKey FROM ZEP.CONTROLSISTEMA WHERE CtrlSisNombre = ? "
                       "ORDER BY CtrlSisNombre"));
    sel.SetText(1, system.left(80));
    QString key;
    if (sel.FetchFirst() == 0) key = qv::Trim(sel.GetText(2));
    sel.SetClosable();
    if (key.isEmpty() || key == u"<NONE>") key = qv::crypt::QVCryptS::NewKey();
    result = qv::crypt::QVCryptS::DecryptWithKey(cipher, key);
}
} // namespace PDESENCRIPTA_MOD

// String cipher: keys, round trips, and that a wrong key or a damaged cipher
// text never passes for a value.

#include "runtime/core/Error.h"
#include "runtime/core/IniFile.h"
#include "runtime/crypt/QVCrypt.h"
#include "runtime/crypt/QVCryptS.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv::crypt;

namespace {

const QString kSite = QStringLiteral("00112233445566778899AABBCCDDEEFF");

class CryptTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QVCrypt::SetSiteKey(kSite)); }
};

// Changes one character of a cipher text to another of its alphabet, in the
// character's highest bit (never a padding bit).
QString damaged(QString c, int at) {
    c[at] = c[at] == u'A' ? u'g' : u'A';
    return c;
}

TEST_F(CryptTest, NewKeysAreThirtyTwoCharactersAndDiffer) {
    const QString a = QVCryptS::NewKey(), b = QVCryptS::NewKey();
    EXPECT_EQ(a.size(), 32);
    EXPECT_EQ(b.size(), 32);
    EXPECT_NE(a, b);
}

TEST_F(CryptTest, RoundTripsTrimmedAndAccentedText) {
    const QString key = QVCryptS::NewKey();
    const struct { const char* in; const char* out; } cases[] = {
        {"  abc  ", "abc"},
        {"Señor Núñez, año 2024 ¿ü?", "Señor Núñez, año 2024 ¿ü?"},
        {"", ""},
        {"a password with \"quotes\" and 40 characters.", "a password with \"quotes\" and 40 characters."},
    };
    for (const auto& c : cases) {
        const QString cipher = QVCryptS::EncryptWithKey(QString::fromUtf8(c.in), key);
        EXPECT_EQ(QVCryptS::DecryptWithKey(cipher, key), QString::fromUtf8(c.out)) << c.in;
        EXPECT_FALSE(cipher.contains(u'"'));
    }
    // Same text under the same key: same cipher text (database passwords are
    // formed that way); under another key: another one.
    EXPECT_EQ(QVCryptS::EncryptWithKey("secreto", key), QVCryptS::EncryptWithKey("secreto", key));
    EXPECT_NE(QVCryptS::EncryptWithKey("secreto", key), QVCryptS::EncryptWithKey("secreto", QVCryptS::NewKey()));
    // A password of up to 16 characters fits a 32-character column.
    EXPECT_LE(QVCryptS::EncryptWithKey("1234567890123456", key).size(), 32);
}

TEST_F(CryptTest, WrongKeyOrDamagedTextGivesEmpty) {
    const QString key = QVCryptS::NewKey();
    const QString plain = QStringLiteral("Contraseña1");
    const QString cipher = QVCryptS::EncryptWithKey(plain, key);
    EXPECT_EQ(QVCryptS::DecryptWithKey(cipher, QVCryptS::NewKey()), "");
    EXPECT_EQ(QVCryptS::DecryptWithKey(cipher, QStringLiteral("short")), "");  // a new random key is used
    for (int at : {0, 5, static_cast<int>(cipher.size()) - 1})
        EXPECT_EQ(QVCryptS::DecryptWithKey(damaged(cipher, at), key), "") << at;
    EXPECT_EQ(QVCryptS::DecryptWithKey(cipher + "*", key), "");

    // Checksum format: same detection, and the Decript status says so.
    const QString checked = QVCryptS::EncryptWithFormats(plain, key, 1, 3, true);
    EXPECT_EQ(QVCryptS::DecryptWithFormats(checked, key, 1, 3, true), plain);
    EXPECT_EQ(QVCryptS::DecryptWithFormats(damaged(checked, 3), key, 1, 3, true), "");
    QVCryptS::InitKey(QVCryptS::NewKey());
    int status = 0;
    EXPECT_EQ(QVCryptS::DecryptChecked(checked, status), "");
    EXPECT_EQ(status, -1);

    // Under another site key nothing deciphers.
    ASSERT_TRUE(QVCrypt::SetSiteKey(QStringLiteral("FFEEDDCCBBAA99887766554433221100")));
    EXPECT_EQ(QVCryptS::DecryptWithKey(cipher, key), "");
}

TEST_F(CryptTest, FormatsAndSiteOperations) {
    const QString key = QVCryptS::NewKey();
    // Hexadecimal plain text, URL-safe encoding.
    const QString c = QVCryptS::EncryptWithFormats("00FFA5", key, 2, 1, false);
    EXPECT_FALSE(c.contains(u'+') || c.contains(u'/'));
    EXPECT_EQ(QVCryptS::DecryptWithFormats(c, key, 2, 1, false), "00FFA5");

    const QString site = QVCryptS::EncryptSite("valor", true);
    EXPECT_EQ(QVCryptS::DecryptSite(site, true), "valor");
    EXPECT_EQ(QVCryptS::DecryptSite(site, false), "");  // no session key in a desktop program
    EXPECT_EQ(QVCryptS::DecryptSite("", true), "");
    EXPECT_EQ(QVCryptS::SessionCookie(), "");
}

TEST(SiteKeyTest, MissingKeyIsAConfigurationErrorNamingWhereItIsLookedFor) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("zep/site.key");
    qunsetenv("ZEP_SITE_KEY");
    qputenv("ZEP_SITE_KEY_FILE", file.toLocal8Bit());
    QVCrypt::ResetSiteKey();
    QString why;
    EXPECT_FALSE(QVCrypt::CheckSiteKey(&why));
    EXPECT_TRUE(why.contains(file)) << why.toStdString();
    EXPECT_TRUE(why.contains("ZEP_SITE_KEY")) << why.toStdString();
    try {
        QVCryptS::EncryptWithKey("x", QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
        ADD_FAILURE() << "a value was enciphered without the site key";
    } catch (const qv::QvError& e) {
        EXPECT_EQ(e.number(), 1001);
        EXPECT_EQ(e.text(), why);
    }
    EXPECT_FALSE(QFile::exists(file)) << "a key must only be made by an explicit step";

    // The key made by the installation is read, and serves the next run too.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("zep")));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("00112233445566778899AABBCCDDEEFF\n");
    f.close();
    // ... only while no one but its owner can read it
    for (const auto open : {QFileDevice::ReadOther, QFileDevice::ReadGroup, QFileDevice::WriteGroup}) {
        ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | open));
        QVCrypt::ResetSiteKey();
        EXPECT_FALSE(QVCrypt::CheckSiteKey(&why));
        EXPECT_TRUE(why.contains(QDir::toNativeSeparators(file))) << why.toStdString();
        EXPECT_TRUE(why.contains("dueño")) << why.toStdString();
    }
    ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVCrypt::ResetSiteKey();
    ASSERT_TRUE(QVCrypt::CheckSiteKey());
    const QString key = QVCryptS::NewKey();
    const QString cipher = QVCryptS::EncryptWithKey("x", key);
    QVCrypt::ResetSiteKey();
    EXPECT_EQ(QVCryptS::DecryptWithKey(cipher, key), "x");
    // the same key given in the environment deciphers it as well
    qputenv("ZEP_SITE_KEY", "00112233445566778899aabbccddeeff");
    QVCrypt::ResetSiteKey();
    EXPECT_EQ(QVCryptS::DecryptWithKey(cipher, key), "x");

    // Keys that are not 32 hexadecimal digits are refused.
    qputenv("ZEP_SITE_KEY", "not-hex");
    QVCrypt::ResetSiteKey();
    EXPECT_THROW(QVCryptS::NewKey(), qv::QvError);
    qunsetenv("ZEP_SITE_KEY");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("0011\n");
    f.close();
    QVCrypt::ResetSiteKey();
    EXPECT_FALSE(QVCrypt::CheckSiteKey(&why));
    EXPECT_TRUE(why.contains(file)) << why.toStdString();
    EXPECT_FALSE(QVCrypt::SetSiteKey("123"));
    qunsetenv("ZEP_SITE_KEY_FILE");
    QVCrypt::ResetSiteKey();
}

// The machine's key, shared by its clerks: "site.key" looked for where the
// settings are, in their order (beside the program, the system's folder, the
// user's), the first found taken; the machine's may be read by its group
// (chmod 640), never by others; a key missing everywhere is told in Spanish,
// naming every place.
TEST(SiteKeyTest, TheMachinesKeyIsReadInTheOrderOfTheSettings) {
    qunsetenv("ZEP_SITE_KEY");
    qunsetenv("ZEP_SITE_KEY_FILE");
    QTemporaryDir program, system, config;
    const QByteArray previousSystem = qgetenv("ZEP_SYSTEM_CONFIG_DIR");
    const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
    const QString previousProgram = qv::ProgramSettingsFolder();
    qv::SetProgramSettingsFolderForTests(program.path());
    qputenv("ZEP_SYSTEM_CONFIG_DIR", system.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const QString machine = system.filePath("site.key");
    const QString user = config.filePath("ZEP/site.key");

    QVCrypt::ResetSiteKey();
    QString why;
    EXPECT_FALSE(QVCrypt::CheckSiteKey(&why));
    EXPECT_TRUE(why.startsWith("Falta la llave de sitio de la instalación. Se busca en la variable de entorno "
                               "ZEP_SITE_KEY y, en este orden, los archivos "))
        << why.toStdString();
    for (const QString& place : {program.filePath("site.key"), machine, user})
        EXPECT_TRUE(why.contains(place)) << why.toStdString();

    const auto plant = [](const QString& path, const QByteArray& key, QFileDevice::Permissions mode) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(key) == key.size() &&
               f.setPermissions(mode);
    };
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    ASSERT_TRUE(plant(user, "FFEEDDCCBBAA99887766554433221100\n", owner));
    QVCrypt::ResetSiteKey();
    ASSERT_TRUE(QVCrypt::CheckSiteKey(&why)) << why.toStdString();
    EXPECT_EQ(QVCrypt::SiteKeyFile(), user);
    const QString key = QVCryptS::NewKey();
    const QString byUser = QVCryptS::EncryptWithKey("x", key);

    const struct {
        const char* what;
        QFileDevice::Permissions mode;
        bool taken;
    } modes[] = {
        {"its owner alone", owner, true},
        {"its group reads it", owner | QFileDevice::ReadGroup, true},
        {"others read it", owner | QFileDevice::ReadGroup | QFileDevice::ReadOther, false},
        {"its group writes it", owner | QFileDevice::ReadGroup | QFileDevice::WriteGroup, false},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.what);
        ASSERT_TRUE(plant(machine, "00112233445566778899AABBCCDDEEFF\n", m.mode));
        QVCrypt::ResetSiteKey();
        EXPECT_EQ(QVCrypt::SiteKeyFile(), machine);   // before the user's
        EXPECT_EQ(QVCrypt::CheckSiteKey(&why), m.taken) << why.toStdString();
        if (!m.taken) EXPECT_TRUE(why.contains(machine)) << why.toStdString();
    }
    // The machine's key is not the user's: what the user's key enciphered
    // does not read under it.
    ASSERT_TRUE(plant(machine, "00112233445566778899AABBCCDDEEFF\n", owner | QFileDevice::ReadGroup));
    QVCrypt::ResetSiteKey();
    EXPECT_NE(QVCryptS::DecryptWithKey(byUser, key), "x");
    // A user's key read by its group is refused: only the machine's is shared.
    QFile::remove(machine);
    ASSERT_TRUE(QFile::setPermissions(user, owner | QFileDevice::ReadGroup));
    QVCrypt::ResetSiteKey();
    EXPECT_FALSE(QVCrypt::CheckSiteKey(&why));
    EXPECT_TRUE(why.contains(user)) << why.toStdString();

    qv::SetProgramSettingsFolderForTests(previousProgram);
    qputenv("ZEP_SYSTEM_CONFIG_DIR", previousSystem);
    if (previousConfig.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", previousConfig);
    QVCrypt::ResetSiteKey();
}

} // namespace

// The document keys, signs and authorisation codes of authorised prints, on
// the project's cipher with a master key of the deployment.
#include "revenue/fiscal_print/DocumentMasterKey.h"
#include "revenue/fiscal_print/PGETAUTHTEXT_MOD.h"
#include "revenue/fiscal_print/PGETDIGITALSIGN_MOD.h"
#include "revenue/fiscal_print/PGETDOCKEYDEC_MOD.h"
#include "revenue/fiscal_print/PGETDOCKEYENC_MOD.h"
#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/crypt/QVCrypt.h"
#include "runtime/crypt/QVCryptS.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace revenue::fiscal_print;
using qv::crypt::QVCryptS::DecryptWithKey;
using qv::crypt::QVCryptS::EncryptWithKey;

// The same text serves as the fixture's key and as the content of the key file, so
// MasterKeyComesFromTheDeploymentsFile can compare what was read with what was written.
const QString Master = QStringLiteral("00112233445566778899aabbccddeeff");

class DocumentKeys : public testing::Test {
protected:
    // Both keys are state outside the fixture that the functions under test pick up by themselves,
    // so they are set before every test. A failed assertion here keeps the test body from running
    // without keys.
    void SetUp() override
    {
        ASSERT_TRUE(qv::crypt::QVCrypt::SetSiteKey(QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0")));
        ASSERT_TRUE(SetMasterKey(Master));
    }
    // Tests replace or drop the master key midway; the reset keeps one test's key from reaching
    // the next.
    void TearDown() override { ResetMasterKey(); }
};

TEST_F(DocumentKeys, StoredKeyDeciphersToANewClearKeyThatFitsTheColumn)
{
    QString stored1, stored2, key1, key2;
    PGETDOCKEYENC_MOD::Execute(stored1);
    PGETDOCKEYENC_MOD::Execute(stored2);
    PGETDOCKEYDEC_MOD::Execute(stored1, key1);
    PGETDOCKEYDEC_MOD::Execute(stored2, key2);
    EXPECT_EQ(key1.size(), 32);
    // Each call of PGETDOCKEYENC_MOD makes a fresh key, so two calls in a row must not agree.
    EXPECT_NE(key1, key2);
    EXPECT_NE(stored1, key1);   // never stored in the clear
    // The enciphered key is longer than the 50 characters llaveaut once had:
    // the column holds 60, so it is never cut.
    EXPECT_GT(stored1.size(), 50);
    EXPECT_LE(stored1.size(), 60);
    // Under another master key it deciphers to nothing.
    ASSERT_TRUE(SetMasterKey(QStringLiteral("ffeeddccbbaa99887766554433221100")));
    QString other;
    // A wrong master key has to yield an empty text, not garbage, so that a caller can recognise
    // the failure with isEmpty().
    PGETDOCKEYDEC_MOD::Execute(stored1, other);
    EXPECT_TRUE(other.isEmpty());
}

TEST_F(DocumentKeys, MasterKeyComesFromTheDeploymentsFile)
{
    // Drops the key SetUp installed; otherwise the file named by the environment variable would
    // not be what is tested.
    ResetMasterKey();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("document.key"));
    qputenv("ZEP_DOCUMENT_KEY_FILE", path.toLocal8Bit());
    QString problem;
    // The directory exists but the file does not yet: the result is empty and the reason comes
    // back through the pointer.
    EXPECT_TRUE(MasterKey(&problem).isEmpty());
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_FALSE(problem.contains(Master));
    QString stored;
    PGETDOCKEYENC_MOD::Execute(stored);
    EXPECT_TRUE(stored.isEmpty());   // no key made without the master key
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The line break is not part of the key: the read at the end must equal Master without it.
    f.write(Master.toLatin1() + "\n");
    f.close();
    // readable by others: refused, naming the file
    ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    // No reset stands between the attempts, so a failed read must not be remembered: once the
    // permissions are right, the next call has to succeed.
    EXPECT_TRUE(MasterKey(&problem).isEmpty());
    EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(path))) << problem.toStdString();
    ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(MasterKey(), Master);
    qunsetenv("ZEP_DOCUMENT_KEY_FILE");
}

TEST_F(DocumentKeys, SignOfADocumentDeciphersToItsFields)
{
    // The sign's text has fixed widths: number 8, series 6, date 10, client 6, total 15, together
    // 45. The second case cuts FACTURA to FACTUR and rounds 119.0249 to 119.02; the third turns
    // the number's leading blanks into zeros, trims the series and leaves ten blanks for the
    // missing date.
    struct Case {
        const char* number;
        const char* series;
        const char* date;
        int client;
        const char* total;
        const char* text;
    } cases[] = {
        {"00001234", "A", "2009-03-15", 42, "1160", "00001234A     15/03/09  000042        1160.00"},
        {"00000007", "FACTURA", "2026-12-17", 123456, "119.0249", "00000007FACTUR17/12/26  123456         119.02"},
        {"    0015", " B ", "", 0, "0", "00000015B               000000           0.00"},
    };
    QString key;
    QString stored;
    PGETDOCKEYENC_MOD::Execute(stored);
    PGETDOCKEYDEC_MOD::Execute(stored, key);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // An empty text in the case stands for a document without a date and gives a
        // default-constructed Date.
        const qv::Date date = *c.date ? qvdtfun_mod::IsoToDate(QString::fromLatin1(c.date)) : qv::Date();
        QString sign;
        PGETDIGITALSIGN_MOD::Execute(key, QString::fromLatin1(c.number), QString::fromLatin1(c.series), date,
                                     c.client, qv::Currency::fromText(QString::fromLatin1(c.total)), sign);
        // The sign is reversible: the clear key that made it, not the stored one, gives the text
        // back.
        const QString text = DecryptWithKey(sign, key);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        EXPECT_EQ(text.size(), 45);
    }
}

TEST_F(DocumentKeys, AuthorisationCodeGivesItsFieldsOnlyWithTheDocumentsKey)
{
    const QString key = qv::crypt::QVCryptS::NewKey();
    // Both forms of the date fill ten characters, the short year with two trailing blanks, so the
    // fields after it keep their positions.
    for (const char* date : {"15/03/2009", "15/03/09  "}) {
        SCOPED_TRACE(date);
        // Widths are 3 for the code, 1 for the type, then 7, 7, 10, 20 and 17. "0071" therefore
        // reads as code 7 and type 1.
        const QString text = QStringLiteral("0071") + QStringLiteral("   1234") + QStringLiteral("A      ") +
                             QString::fromLatin1(date) + QStringLiteral("SUPERVISOR          ") +
                             QStringLiteral("16/03/09 10:30:00");
        const auto a = PGETAUTHTEXT_MOD::Execute(EncryptWithKey(text, key), key);
        EXPECT_EQ(a.code, 7);
        EXPECT_EQ(a.tipdoc, 1);
        EXPECT_EQ(a.number, 1234);
        // The series keeps its padding to seven characters; a comparison with an unpadded series
        // has to allow for that.
        EXPECT_EQ(a.series, "A      ");
        EXPECT_EQ(qvdtfun_mod::ToIsoDate(a.date), "2009-03-15");
        EXPECT_EQ(a.user.trimmed(), "SUPERVISOR");
        EXPECT_EQ(qvdtfun_mod::ToIsoDateTime(a.dateTime).left(16), "2009-03-16 10:30");
        // Under another key the code is nothing.
        const auto wrong = PGETAUTHTEXT_MOD::Execute(EncryptWithKey(text, key), qv::crypt::QVCryptS::NewKey());
        EXPECT_EQ(wrong.number, 0);
        EXPECT_EQ(wrong.tipdoc, 0);
        EXPECT_TRUE(wrong.date.isEmpty());
        EXPECT_TRUE(wrong.series.isEmpty());
    }
    // A short text: the fields past its end are empty.
    const auto shortText = PGETAUTHTEXT_MOD::Fields(QStringLiteral("0123   99"));
    // After "012" and "3" only five of the number's seven characters are left, "   99", and they
    // still read as 99.
    EXPECT_EQ(shortText.number, 99);
    EXPECT_TRUE(shortText.date.isEmpty());
    EXPECT_TRUE(shortText.user.isEmpty());
}

} // namespace

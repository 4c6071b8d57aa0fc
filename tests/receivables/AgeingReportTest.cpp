// The ageing file read back as a user's spreadsheet would show it: which
// documents are rows, which ageing column holds each, the totals and the
// balance receivable.
#include "ReceivablesDb.h"

#include "revenue/receivables/RSALDOVENCIDOCTE1_MOD.h"
#include "runtime/core/Ansi.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace receivablestest;
using qv::Currency;

namespace {

// The texts of the file's left and right cells in order (document rows, then
// the totals block and the closing block), bold marks and blanks removed.
QStringList Cells(const QString& html)
{
    static const QRegularExpression cell(
        QStringLiteral(R"re(<TD colspan=1 ALIGN="(?:left|right)"><font face="Arial" size=1>(.*?)</TD>)re"),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList out;
    for (auto it = cell.globalMatch(html); it.hasNext();) {
        QString t = it.next().captured(1);
        t.remove(QStringLiteral("<B>"));
        out << t.simplified();
    }
    return out;
}

struct Report {
    QString html;
    QList<QStringList> rows;   // 30 cells each
    QStringList totals;        // "TOTAL DE VENCIMIENTOS :", 6 totals, "", 13 ageing totals
    QString balance;
};

class AgeingReport : public ReceivablesDbTest {
protected:
    void SetUp() override
    {
        ReceivablesDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void TearDown() override
    {
        QDir::setCurrent(previous);
        ReceivablesDbTest::TearDown();
    }

    Report Run(bool cutOff, const QString& rfc, const char* opening = "0", int firstDaysAgo = 2000, int lastDaysAgo = -30)
    {
        const QString file = revenue::receivables::AgeingFileName(7, 3);
        QFile::remove(file);
        const qv::Date first = qv::Date::Today().addDays(-firstDaysAgo);
        const qv::Date last = qv::Date::Today().addDays(-lastDaysAgo);
        const Currency open = Currency::fromText(QString::fromLatin1(opening));
        const bool written = cutOff ? RSALDOVENCIDOCTE1_MOD::Execute(7, 3, first, last, open, file, QStringLiteral("0703"), rfc,
                                                                     QStringLiteral("Abarrotes del Norte"))
                                    : RSALDOVENCIDOCTE3_MOD::Execute(7, 3, first, last, open, file, QString(), rfc,
                                                                     QStringLiteral("Abarrotes del Norte"));
        Report r;
        EXPECT_TRUE(written);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        r.html = qv::FromAnsi(f.readAll());
        const QStringList cells = Cells(r.html);
        const int rows = (int(cells.size()) - 24) / 30;
        EXPECT_EQ(cells.size(), 30 * rows + 24);
        for (int i = 0; i < rows; ++i)
            r.rows << cells.mid(30 * i, 30);
        r.totals = cells.mid(30 * rows, 21);
        r.balance = cells.value(30 * rows + 22);
        return r;
    }
    // The ageing column (1..13) holding a non-zero amount in a row, 0 when none.
    static int AgeingColumnOf(const QStringList& row)
    {
        for (int c = 18; c <= 30; ++c)
            if (row[c - 1] != QLatin1String("0.00"))
                return c - 17;
        return 0;
    }

    QTemporaryDir dir;
    QString previous;
};

TEST_P(AgeingReport, ListsOpenStampedDocumentsInTheirAgeingColumns)
{
    QStringList sql;
    const struct {
        const char* folio;
        int daysAgo;
        int column;
    } aged[] = {{"00000001", 0, 1}, {"00000002", 30, 1}, {"00000003", 31, 2}, {"00000004", 270, 9},
                {"00000005", 271, 10}, {"00000006", 364, 12}, {"00000007", 365, 13}, {"00000008", -1, 0}};
    for (const auto& a : aged)
        sql << Insert({.numfact = QString::fromLatin1(a.folio), .daysAgo = a.daysAgo});
    // Never listed: fully collected, paid in one payment, no payment method,
    // cancelled, unstamped, a receipt, another unit, another RFC.
    sql << Insert({.numfact = "00000020", .collected = "116"}) << Insert({.numfact = "00000021", .method = "PUE"})
        << Insert({.numfact = "00000022", .method = ""}) << Insert({.numfact = "00000023", .cancelled = "X"})
        << Insert({.numfact = "00000024", .stamped = false}) << Insert({.numfact = "00000025", .tipdoc = 2})
        << Insert({.numfact = "00000026", .unit = 4}) << Insert({.numfact = "00000027", .rfc = "ABC800101XY2"})
        // Listed: the RFC written in lower case with blanks around it.
        << Insert({.numfact = "00000030", .daysAgo = 45, .rfc = " abc800101xy1"});
    Exec(sql);

    const Report r = Run(true, QStringLiteral("abc800101xy1"), "1000");
    QMap<QString, int> columnOf;
    for (const QStringList& row : r.rows)
        columnOf[row[4]] = AgeingColumnOf(row);
    QMap<QString, int> expected;
    for (const auto& a : aged)
        expected[QString::fromLatin1(a.folio)] = a.column;
    expected[QStringLiteral("00000030")] = 2;
    EXPECT_EQ(columnOf, expected);

    // Each document: 100 + 16 VAT = 116.00; nine listed, 1,044.00 in IMPORTE.
    EXPECT_EQ(r.rows.first()[15], "$ 116.00");
    EXPECT_EQ(r.rows.first()[16], "Activo");
    EXPECT_EQ(r.totals[0], "TOTAL DE VENCIMIENTOS :");
    EXPECT_EQ(r.totals[6], "$ 1,044.00");
    // The later-dated document is in no ageing total nor the balance:
    // 1000 + 8 x 116 = 1,928.00.
    EXPECT_EQ(r.totals[8], "232.00");   // 0 and 30 days old
    EXPECT_EQ(r.totals[20], "116.00");  // 365 days old
    EXPECT_EQ(r.balance, "1,928.00");
    EXPECT_TRUE(r.html.contains(QStringLiteral("SALDO INICIAL :")));
    EXPECT_TRUE(r.html.contains(QStringLiteral("CLIENTE / PROVEEDOR R.F.C. : abc800101xy1 : Abarrotes del Norte")));
    EXPECT_TRUE(r.html.contains(QStringLiteral("ANTIGÜEDAD DE SALDOS POR CLIENTE")));
}

TEST_P(AgeingReport, CreditNotesLowerTheAgeingAndTheRetentionKeepsFourDecimals)
{
    // Invoice with retban 1: 1,234.56 + 197.53 - 49.3824 = 1,382.7076; a credit
    // note of 1,000 + 160 listed with positive amounts, aged negatively.
    Exec(Insert({.numfact = "00000001", .daysAgo = 40, .price = "1234.56", .retban = 1}) +
         Insert({.numfact = "00000002", .tipdoc = 3, .daysAgo = 40, .price = "1000"}) +
         Insert({.numfact = "00000003", .tipdoc = 3, .daysAgo = 100, .price = "500"}));
    const Report r = Run(false, QStringLiteral("ABC800101XY1"), "10");
    // By date: the older credit note first, then the invoice and the credit note of the same day.
    ASSERT_EQ(r.rows.size(), 3);
    EXPECT_EQ(r.rows[0][4], "00000003");
    EXPECT_EQ(r.rows[1][10], "$ 49.38");
    EXPECT_EQ(r.rows[1][15], "$ 1,382.71");
    EXPECT_EQ(r.rows[2][15], "$ 1,160.00");
    EXPECT_EQ(r.rows[2][18], "-1,160.00");
    EXPECT_EQ(r.totals[6], "$ 3,122.71");
    EXPECT_EQ(r.totals[9], "222.71");      // 31 to 60 days: 1,382.7076 - 1,160
    EXPECT_EQ(r.totals[11], "-580.00");    // 91 to 120 days
    // 10 + 222.7076 - 580 = -347.2924.
    EXPECT_EQ(r.balance, "-347.29");
    // The range member prints no opening balance.
    EXPECT_FALSE(r.html.contains(QStringLiteral("SALDO INICIAL")));
    EXPECT_TRUE(r.html.contains(QStringLiteral("ANTIGÜEDAD DE SALDOS POR RANGO DE FECHAS")));
}

TEST_P(AgeingReport, NoDocumentGivesZeroTotalsAndTheOpeningBalance)
{
    const Report r = Run(true, QStringLiteral("ABC800101XY1"), "-1500.5");
    EXPECT_TRUE(r.rows.isEmpty());
    EXPECT_TRUE(r.html.startsWith(QStringLiteral("<HTML><HEAD></HEAD><BODY>")));
    EXPECT_TRUE(r.html.contains(QStringLiteral("De 121  a 150 dias")));
    EXPECT_EQ(r.totals.mid(1, 6), (QStringList{"0.00", "$ 0.00", "0.00", "0.00", "$ 0.00", "$ 0.00"}));
    EXPECT_EQ(r.totals[20], "0.00");
    EXPECT_EQ(r.balance, "-1,500.50");
    // A negative amount under a "$ " picture: "- " and no dollar sign.
    Exec(Insert({.numfact = "00000001", .price = "-100", .collected = "-200"}));
    const Report neg = Run(true, QStringLiteral("ABC800101XY1"));
    ASSERT_EQ(neg.rows.size(), 1);
    EXPECT_EQ(neg.rows[0][15], "- 116.00");
    EXPECT_EQ(neg.totals[6], "- 116.00");
}

INSTANTIATE_TEST_SUITE_P(Engines, AgeingReport, zeptest::BothEngines(), EngineName);

} // namespace

// The numbers a new receipt takes: its unit's series, the next receipt number
// of the series (receipts only) and the next distribution consecutive.

#include "PaymentsDb.h"

#include "revenue/payments/ReceiptNumbers.h"

using namespace paymentstest;

namespace {

class ReceiptNumbers : public PaymentsDbTest {
protected:
    QString Next(const char* series) {
        QString text;
        int number = 0;
        qv::data::UnitOfWork work;   // the caller's transaction; nothing written here
        EXPECT_EQ(PFOLRECIBOS_MOD::Execute(1, 1, QString::fromLatin1(series), text, number), 0);
        EXPECT_EQ(number, text.toInt());
        return text;
    }
};

TEST_P(ReceiptNumbers, NextNumbersCountReceiptsOfTheSeriesOnly) {
    QString series = QStringLiteral("keep");
    PBUSCASERIEING_MOD::Execute(1, 1, series);
    EXPECT_EQ(series, "RC");
    PBUSCASERIEING_MOD::Execute(9, 9, series);
    EXPECT_EQ(series, "RC");   // no such unit: as the caller left it

    EXPECT_EQ(Next("RPG"), "00000003");
    EXPECT_EQ(Next("FPG"), "00000202");   // after the invoices of the series: a series and folio name one document
    EXPECT_EQ(Next("RNEW"), "00000001");
    Exec({"UPDATE ZEP.FACT SET numfact = '00000099' WHERE numser = 'RPG' AND numfact = '00000002'"});
    EXPECT_EQ(Next("RPG"), "00000100");

    QString consecutive;
    {
        qv::data::UnitOfWork work;
        EXPECT_EQ(PFOLIOSCONSEFACT2_MOD::Execute(1, 1, QStringLiteral("RPG"), consecutive), 0);
    }
    EXPECT_EQ(consecutive, "00000002");
    {
        qv::data::UnitOfWork work;
        EXPECT_EQ(PFOLIOSCONSEFACT2_MOD::Execute(1, 1, QStringLiteral("RNEW"), consecutive), 0);
    }
    EXPECT_EQ(consecutive, "00000001");
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceiptNumbers, zeptest::BothEngines(), EngineName);

} // namespace

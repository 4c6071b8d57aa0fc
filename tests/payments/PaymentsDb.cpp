/*
 * Prepares the database that the payment tests start from and reads back what they wrote. The
 * constructor hands StampingTest the tables to reset, the connection names and the print hosts,
 * and SetUp then empties the vouchers and their lines. TakenNationalFolio relies on that: it reads
 * ZAVOD with no condition, so the test must have made exactly one voucher before calling it.
 */
#include "PaymentsDb.h"

namespace paymentstest {

PaymentsDbTest::PaymentsDbTest()
    : StampingTest({.demo = true,
                    .resetTables = {QStringLiteral("ZOZIDIZER3.CEGAPMOVTOS"), QStringLiteral("ZOZIDIZER3.ZAVOD"),
                                    QStringLiteral("ZOZIDIZER3.FOLIOSCEGAPNACIONAL"), QStringLiteral("ZOZIDIZER3.FOLIO"), QStringLiteral("ZEP.PASECFDIPAGO"),
                                    QStringLiteral("ZEP.FACTCXC"), QStringLiteral("ZEP.FACT1"),
                                    QStringLiteral("ZEP.FACT2"), QStringLiteral("ZEP.FACT")}},
                   {QStringLiteral("Default"), QStringLiteral("finan")},
                   {{QStringLiteral("cfdi_print"), QStringLiteral("print.zep.test")},
                    {QStringLiteral("zavod_print"), QStringLiteral("zavod.zep.test")},
                    {QStringLiteral("zavod_print_qa"), QStringLiteral("zavodqa.zep.test")}}) {}

void PaymentsDbTest::SetUp() {
    // The base may skip the test or fail and still return here, so the deletes below run only when
    // it did neither.
    StampingTest::SetUp();
    // The single window's demo ZAVODs set aside: these tests read the vouchers they make.
    if (!IsSkipped() && !HasFatalFailure())
        Exec({QStringLiteral("DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"), QStringLiteral("DELETE FROM ZOZIDIZER3.ZAVOD")});
}

// The column name is pasted into the query, and trimming makes a column holding ' ' compare equal
// to "".
QString PaymentsDbTest::Receipt(const char* column, const char* folio) {
    return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'RPG' AND "
                               "numfact = '%2' AND tipdoc = 2")
                    .arg(QString::fromLatin1(column), QString::fromLatin1(folio)))
        .trimmed();
}

int PaymentsDbTest::TakenNationalFolio() {
    const QString voucher = QStringLiteral(" FROM ZOZIDIZER3.ZAVOD");
    const int folio = Peek(QStringLiteral("SELECT CGFOLIO") + voucher).toInt();
    const QString drawn =
        QStringLiteral("SELECT COALESCE(MAX(CnFolio), 0) FROM ZOZIDIZER3.FOLIOSCEGAPNACIONAL WHERE SucCve = %1 AND "
                       "UniCve = %2 AND CnAyo = %3")
            .arg(Peek(QStringLiteral("SELECT SUCCVE") + voucher), Peek(QStringLiteral("SELECT UNICVE") + voucher),
                 Peek(QStringLiteral("SELECT CGAYO") + voucher));
    // With 7 the highest other folio, the voucher must hold 8; with none drawn before, COALESCE
    // gives 0 and it must hold 1.
    EXPECT_EQ(Peek(drawn + QStringLiteral(" AND CnFolio <> %1").arg(folio)).toInt() + 1, folio);
    // Catches a folio never recorded as drawn: a voucher 8 over a highest of 7 passes the check
    // above but fails here.
    EXPECT_EQ(Peek(drawn).toInt(), folio);
    return folio;
}

} // namespace paymentstest

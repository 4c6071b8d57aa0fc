// Which receipts have their income voucher: the answer for a whole list at
// once agrees with the question asked of each receipt, and the pending
// payment-receipts panel keeps exactly the stamped receipts paid into the
// bank whose voucher is missing, read page by page.

#include "PaymentsDb.h"

#include "common/zavod/IncomeZavod.h"
#include "revenue/payments/WABCPORCOBRAR.h"
#include "tests/support/UserInput.h"

#include <QLineEdit>
#include <QTableView>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace paymentstest;
using revenue::WABCPORCOBRAR;
using revenue::payments::ReceiptOfVoucher;

namespace {

class IncomeVoucherList : public PaymentsDbTest {
protected:
    void Voucher(short unit, int folio, const QString& text) {
        Exec({QStringLiteral("INSERT INTO ZOZIDIZER3.ZAVOD (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGCONCEPTO) "
                             "VALUES (1, %1, 2026, %2, 12, '%3')")
                  .arg(unit)
                  .arg(folio)
                  .arg(text)});
    }
};

TEST_P(IncomeVoucherList, AnswersEachReceiptAsTheSingleQuestionDoes) {
    Exec({"DELETE FROM ZOZIDIZER3.ZAVOD"});
    Voucher(1, 1, "COBRO-- Recibo de Ingreso --RPG/00000001-- CFDI --UUID-A");
    Voucher(1, 2, "-- Recibo de Ingreso --RPG/00000002-- CFDI --UUID-B");
    // Two receipts named in one concept; a voucher of another unit.
    Voucher(1, 3, "X-- Recibo de Ingreso --RPG/00000003-- CFDI --C -- Recibo de Ingreso --RPG/00000004-- CFDI --D");
    Voucher(2, 4, "-- Recibo de Ingreso --RPG/00000005-- CFDI --E");
    Voucher(1, 5, "PAGO SIN RECIBO");
    // Made before the receipt was stamped: its voucher all the same.
    Voucher(1, 6, "-- Recibo de Ingreso --RPG/00000006-- CFDI --");

    // A receipt's voucher is the one naming its series and number, whatever
    // UUID follows (a receipt stamped again, or stamped after its voucher,
    // keeps it: a receipt never gets two).
    const std::vector<ReceiptOfVoucher> receipts = {
        {"RPG", "00000001"},   // its voucher
        {"RPG", "0000000"},    // the beginning of the number
        {"RPG", "00000002"},
        {"RPG", "00000003"},
        {"RPG", "00000004"},
        {"RPG", "00000005"},   // its voucher is another unit's
        {"R_G", "00000002"},   // a wildcard in what is asked
        {"RPG", "00000006"},
        {"RPG", "00000009"},
    };
    const std::vector<bool> all = revenue::payments::HaveIncomeZavods(1, 1, receipts);
    ASSERT_EQ(all.size(), receipts.size());
    const std::vector<bool> expected = {true, false, true, true, true, false, true, true, false};
    const std::vector<int> folios = {1, 0, 2, 3, 3, 0, 2, 6, 0};
    for (std::size_t i = 0; i < receipts.size(); ++i) {
        const ReceiptOfVoucher& r = receipts[i];
        SCOPED_TRACE((r.series + u'/' + r.number).toStdString());
        EXPECT_EQ(all[i], expected[i]);
        int folio = -1;
        EXPECT_EQ(revenue::payments::FindIncomeZavod(1, 1, r.series, r.number, &folio), expected[i] ? 0 : 101);
        EXPECT_EQ(folio, folios[i]);
    }
    EXPECT_TRUE(revenue::payments::HaveIncomeZavods(1, 1, {}).empty());
}

// A hundred and fifty stamped receipts paid into the bank, every third with
// its voucher: the panel lists the hundred without, a page at a time (more
// pages as the grid scrolls down), and a heading orders all of them.
TEST_P(IncomeVoucherList, PanelKeepsTheStampedReceiptsWithoutVoucherPageByPage) {
    Exec({"DELETE FROM ZOZIDIZER3.ZAVOD"});
    QStringList sql;
    QStringList expected;
    for (int n = 100; n < 250; ++n) {
        const QString folio = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
        const QString uuid = QStringLiteral("AAAAAAAA-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
        sql << QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                              "ncliente2, nomcliente, rfcfact, fecfact, FolioFiscal, cancelfac, DoctoB, PagadoCon, "
                              "numerbcopgo, ReferDePago, ReciboFiscal) VALUES (1, 1, 0, 'RBK', '%1', 2, 2, 300, 300, "
                              "'COMERCIAL DEL PAGO SA DE CV', 'CPA900101AA1', '2026-03-%2 00:00:00', '%3', ' ', 0, 0, "
                              "2, %4, 1)")
                   .arg(folio)
                   .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                   .arg(uuid)
                   .arg(n);
        if (n % 3 == 0)
            Voucher(1, n, QStringLiteral("COBRO-- Recibo de Ingreso --RBK/%1-- CFDI --%2").arg(folio, uuid));
        else
            expected << QStringLiteral("RBK-") + folio;
    }
    Exec(sql);

    WABCPORCOBRAR p;
    p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1;
    QString env = QStringLiteral("Produccion");
    p.QVObjDsp(branch, unit, env);
    Pump();
    auto* year = p.findChild<QLineEdit*>(QStringLiteral("edtQVVAyofact"));
    ASSERT_TRUE(year);
    year->setFocus();
    year->selectAll();
    QTest::keyClicks(year, QStringLiteral("2026"));
    QTest::keyClick(&p, Qt::Key_F5);
    Pump();
    const auto listed = [&] {
        QStringList out;
        for (int r = 0; r < p.Model()->rowCount(); ++r)
            if (p.Model()->cellText(r, 1) == u"RBK")
                out << p.Model()->cellText(r, 1) + u'-' + p.Model()->cellText(r, 2);
        return out;
    };
    const QStringList first = listed();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_LT(first.size(), expected.size());
    EXPECT_EQ(first, expected.mid(0, first.size()));

    // Down to the end of the grid, as often as it takes.
    p.Grid()->setFocus();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QTest::keyClick(p.Grid(), Qt::Key_End, Qt::ControlModifier);
            return listed().size() == expected.size();
        },
        5000));
    EXPECT_EQ(listed(), expected);

    // Folio, descending on the second click, over the whole list read anew.
    QTest::keyClick(&p, Qt::Key_F5);
    Pump();
    zeptest::ClickHeading(p.Grid(), 2);
    zeptest::ClickHeading(p.Grid(), 2);
    Pump();
    QStringList descending = expected;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(listed(), descending);
    p.Unload();
}

INSTANTIATE_TEST_SUITE_P(Engines, IncomeVoucherList, zeptest::BothEngines(), EngineName);

} // namespace

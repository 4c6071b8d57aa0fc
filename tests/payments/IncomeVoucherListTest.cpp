// Which receipts have their income voucher: the one that keeps the receipt,
// or one made before that names it exactly; the answer for a whole list at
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
    // A voucher made before the receipt was kept with it: found by its concept.
    void Voucher(short unit, int folio, const QString& text) {
        Exec({QStringLiteral("INSERT INTO ZOZIDIZER3.ZAVOD (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGCONCEPTO) "
                             "VALUES (1, %1, 2026, %2, 12, '%3')")
                  .arg(unit)
                  .arg(folio)
                  .arg(text)});
    }
    // A voucher made for no receipt (a movement-151 or services voucher): its
    // key blank, whatever its concept says.
    void UnkeyedVoucher(int folio, const QString& text) {
        Exec({QStringLiteral("INSERT INTO ZOZIDIZER3.ZAVOD (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGCONCEPTO, "
                             "CgRecSerie, CgRecNumero) VALUES (1, 1, 2026, %1, 12, '%2', ' ', ' ')")
                  .arg(folio)
                  .arg(text)});
    }
    // A voucher made as the programs make it now: the receipt kept with it.
    void KeyedVoucher(int folio, const QString& series, const QString& number, const QString& comment) {
        PELABORACEGAPINGCAB_MOD::Args a;
        a.branch = 1;
        a.unit = 1;
        a.series = series;
        a.number = number;
        a.conceptText = comment;
        a.folio = folio;
        a.uuid = QStringLiteral("UUID-%1").arg(folio);
        a.year = 2026;
        ASSERT_EQ(PELABORACEGAPINGCAB_MOD::Execute(a), 0);
    }
};

// A receipt's voucher is the one that keeps the receipt (or, made before the
// receipt was kept with it, whose concept's mark names it), whatever UUID
// follows: a receipt stamped again, or stamped after its voucher, keeps it,
// and never gets two. A receipt that a concept's own text names, a series
// that matches as a pattern or in another case, has none of it; nor has the
// receipt a voucher of blank key names. The answer for a whole list at once
// is the single question's.
TEST_P(IncomeVoucherList, AnswersEachReceiptAsTheSingleQuestionDoes) {
    Exec({"DELETE FROM ZOZIDIZER3.ZAVOD"});
    KeyedVoucher(1, "RPG", "00000001", "COBRO -- Recibo de Ingreso --RPG/00000003-- CFDI --");
    KeyedVoucher(2, "RPG", "00000002", "");
    KeyedVoucher(12, "R_G", "00000012", "");
    Voucher(1, 4, "-- Recibo de Ingreso --RPG/00000004-- CFDI --UUID-D");
    // made before: its own text names receipt 5, its mark receipt 6
    Voucher(1, 6, "X-- Recibo de Ingreso --RPG/00000005-- CFDI --C -- Recibo de Ingreso --RPG/00000006-- CFDI --D");
    Voucher(2, 7, "-- Recibo de Ingreso --RPG/00000007-- CFDI --E");
    Voucher(1, 8, "PAGO SIN RECIBO");
    // made before the receipt was stamped
    Voucher(1, 9, "-- Recibo de Ingreso --RPG/00000009-- CFDI --");
    Voucher(1, 10, "-- Recibo de Ingreso --R_G/00000010-- CFDI --F");
    // made for no receipt, its concept naming one
    UnkeyedVoucher(13, "MOVIMIENTO 151-- Recibo de Ingreso --RPG/00000013-- CFDI --G");

    const struct {
        ReceiptOfVoucher receipt;
        int folio;   // 0: none
    } cases[] = {
        {{"RPG", "00000001"}, 1},
        {{"RPG", "00000003"}, 0},    // named by receipt 1's comment
        {{"RPG", "0000000"}, 0},     // the beginning of a number
        {{"RPG", "00000002"}, 2},
        {{"R_G", "00000002"}, 0},    // a '_' is no wildcard
        {{"RPG", "00000012"}, 0},
        {{"R_G", "00000012"}, 12},
        {{"rpg", "00000002"}, 0},    // nor another case
        {{"RPG", "00000004"}, 4},
        {{"RPG", "00000005"}, 0},    // named by a concept's own text
        {{"RPG", "00000006"}, 6},
        {{"RPG", "00000007"}, 0},    // its voucher is another unit's
        {{"RPG", "00000009"}, 9},
        {{"R_G", "00000010"}, 10},
        {{"RPG", "00000010"}, 0},
        {{"RPG", "00000011"}, 0},
        {{"RPG", "00000013"}, 0},    // a voucher of blank key is no receipt's
    };
    std::vector<ReceiptOfVoucher> receipts;
    for (const auto& c : cases)
        receipts.push_back(c.receipt);
    const std::vector<bool> all = revenue::payments::HaveIncomeZavods(1, 1, receipts);
    ASSERT_EQ(all.size(), receipts.size());
    for (std::size_t i = 0; i < receipts.size(); ++i) {
        const ReceiptOfVoucher& r = receipts[i];
        SCOPED_TRACE((r.series + u'/' + r.number).toStdString());
        EXPECT_EQ(all[i], cases[i].folio != 0);
        int folio = -1;
        EXPECT_EQ(revenue::payments::FindIncomeZavod(1, 1, r.series, r.number, &folio), cases[i].folio ? 0 : 101);
        EXPECT_EQ(folio, cases[i].folio);
    }
    EXPECT_TRUE(revenue::payments::HaveIncomeZavods(1, 1, {}).empty());
}

// Receipt 1's comment naming receipt 2 as a voucher's concept names a
// receipt: receipt 2 still gets its own voucher, and each then has one.
TEST_P(IncomeVoucherList, AReceiptACommentNamesStillGetsItsOwnVoucher) {
    Exec({"DELETE FROM ZOZIDIZER3.ZAVOD"});
    revenue::payments::IncomeZavodRequest q;
    q.branch = 1;
    q.unit = 1;
    q.series = QStringLiteral("RPG");
    q.number = QStringLiteral("00000001");
    q.area = 10;
    q.bank = 2;
    q.account = QStringLiteral("0123456789");
    q.incomeDate = qv::Date::fromYmd(2026, 11, 19);
    q.uuid = QStringLiteral("0B1C2D3E-4F50-4A61-8B72-93A4B5C6D7E8");
    q.year = 2026;
    q.conceptText = QStringLiteral("-- Recibo de Ingreso --RPG/00000002-- CFDI --");
    int first = 0;
    ASSERT_EQ(revenue::payments::MakeIncomeZavod(q, first), 0);
    q.number = QStringLiteral("00000002");
    q.conceptText.clear();
    int second = 0;
    EXPECT_EQ(revenue::payments::MakeIncomeZavod(q, second), 0);
    EXPECT_GT(second, first);
    int found = 0;
    EXPECT_EQ(revenue::payments::FindIncomeZavod(1, 1, QStringLiteral("RPG"), QStringLiteral("00000001"), &found), 0);
    EXPECT_EQ(found, first);
    EXPECT_EQ(revenue::payments::FindIncomeZavod(1, 1, QStringLiteral("RPG"), QStringLiteral("00000002"), &found), 0);
    EXPECT_EQ(found, second);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD"), "2");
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

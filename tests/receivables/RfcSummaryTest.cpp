// The movements summary by RFC: one row per RFC (trimmed, upper case) of the
// unit's series in the chosen year, with its sums and balance.
#include "ReceivablesDb.h"

#include "revenue/receivables/WRES_CXC_RFC.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace receivablestest;
using revenue::WRES_CXC_RFC;

namespace {

class RfcSummary : public ReceivablesDbTest {};

TEST_P(RfcSummary, OneRowPerRfcWithItsSums)
{
    Exec({
        Insert(Mov{.folio = "00000001", .subtotal = "1000", .vat = "160"}),                        // invoice 1160
        Insert(Mov{.folio = "00000002", .subtotal = "1000", .vat = "160", .reten = 1, .rfc = " abc800101xy1"}),  // 1120
        Insert(Mov{.folio = "00000003", .type = 3, .origin = "NC"}),                                // credit 116
        Insert(Mov{.folio = "00000004", .type = 4, .origin = "ND"}),                                // charge 116
        Insert(Mov{.folio = "00000005", .type = 2, .subtotal = "500", .vat = "0", .origin = "RC"}), // receipt 500
        Insert(Mov{.folio = "00000006", .type = 3, .cancelled = "X", .origin = "NC"}),              // cancelled 116
        Insert(Mov{.folio = "00000007", .rfc = "FLL900202AB3"}),                                    // another RFC
        // Not counted: another year, another series.
        Insert(Mov{.folio = "00000008", .date = "2021-01-01"}),
        Insert(Mov{.folio = "00000009", .origin = "FZ"}),
    });
    WRES_CXC_RFC panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 7, unit = 3;
    QString environment;
    panel.QVObjDsp(branch, unit, environment);
    Pump();
    QLineEdit* year = panel.Field(QStringLiteral("edtQVVAniofis"));
    year->setFocus();
    year->selectAll();
    QTest::keyClicks(year, QStringLiteral("2020"));
    QTest::mouseClick(panel.Button(QStringLiteral("Btn_refresh")), Qt::LeftButton);
    Pump();
    ASSERT_EQ(panel.Model()->rowCount(), 2);
    const auto row = [&](int r) {
        QStringList out;
        for (int c = WRES_CXC_RFC::ColRfc; c < WRES_CXC_RFC::ColCount; ++c)
            out << panel.Model()->cellText(r, c);
        return out;
    };
    EXPECT_EQ(row(0), (QStringList{"ABC800101XY1", "ABARROTES DEL NORTE", "2,280.00", "116.00", "116.00", "116.00",
                                   "500.00", "1,780.00"}));
    EXPECT_EQ(row(1), (QStringList{"FLL900202AB3", "FERRETERIA LA LLAVE", "116.00", "0.00", "0.00", "0.00", "0.00",
                                   "116.00"}));
    panel.Unload();
}

INSTANTIATE_TEST_SUITE_P(Engines, RfcSummary, zeptest::BothEngines(), EngineName);

} // namespace

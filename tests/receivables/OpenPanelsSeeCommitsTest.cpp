// Two receivables panels open beside each other, each with its next page
// still to read: once another program commits a document and a movement of
// their client, each panel's refresh shows it while the other one keeps its
// page open (on the embedded engine every reading of the program shares one
// connection).
#include "ReceivablesDb.h"

#include "revenue/receivables/WCONSULTA_CXC1.h"
#include "revenue/receivables/WCXC_EDOCTA.h"
#include "revenue/receivables/WLISTASELECCIONSALDO.h"
#include "runtime/core/Clock.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace receivablestest;
using revenue::WCONSULTA_CXC3;
using revenue::WCXC_EDOCTAGLOBAL;
using revenue::WLISTASELECCIONSALDO;

namespace {

class OpenPanels : public ReceivablesDbTest {
protected:
    template <class Panel>
    void Refresh(Panel& panel)
    {
        panel.Grid()->setFocus();
        QTest::keyClick(panel.Grid(), Qt::Key_F5);
        Pump();
    }
    template <class Panel>
    static QString Charges(Panel& panel)
    {
        return panel.Field(QStringLiteral("edtQVVSumacargos"))->text();
    }
};

TEST_P(OpenPanels, EachPanelsRefreshShowsAnotherProgramsCommitWhileTheOtherHoldsItsPage)
{
    QStringList sql;
    for (int i = 1; i <= 250; ++i)   // 116.00 each
        sql << Insert(Doc{.numfact = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), .daysAgo = i});
    for (int i = 1; i <= 120; ++i)   // 0.37 + 0.05 - 0.0148 = 0.4052 each
        sql << Insert(Mov{.folio = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), .subtotal = "0.37",
                          .vat = "0.05", .reten = 1});
    Exec(sql);

    WCONSULTA_CXC3 ageing;
    Open(ageing);
    Choose(ageing);
    QLineEdit* from = ageing.Field(QStringLiteral("edtQVVFechainicial"));
    ASSERT_TRUE(from);
    from->setFocus();
    from->selectAll();
    from->del();
    QTest::keyClicks(from, qv::clock::Today().addDays(-400).toString(QStringLiteral("dd/MM/yyyy")));
    ageing.Field(QStringLiteral("edtQVVSaldoinicialcxc"))->setFocus();
    Pump();
    QTest::mouseClick(ageing.Button(QStringLiteral("Btn_refresh")), Qt::LeftButton);
    Pump();
    EXPECT_EQ(Charges(ageing).toStdString(), "29,000.00");
    ASSERT_LT(ageing.Model()->rowCount(), 250) << "the ageing's next page is to be read";

    WCXC_EDOCTAGLOBAL statement;
    Open(statement);
    Choose(statement);
    EXPECT_EQ(Charges(statement).toStdString(), "48.62");
    ASSERT_LT(statement.Model()->rowCount(), 120) << "the statement's next page is to be read";

    // Another program: a document of 116.00 and a movement of 116.00 of the client.
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    QStringList theirs = Insert(Doc{.numfact = QStringLiteral("00000900"), .daysAgo = 1});
    theirs << Insert(Mov{.folio = QStringLiteral("00000900")});
    for (const QString& s : theirs)
        ASSERT_EQ(other->exec(s), 0) << other->error().message.toStdString();
    ASSERT_EQ(other->commit(), 0) << other->error().message.toStdString();
    other.reset();

    // Each refreshed while the other keeps its page open: each shows it.
    Refresh(statement);
    EXPECT_EQ(Charges(statement).toStdString(), "164.62");   // 48.624 + 116
    Refresh(ageing);
    EXPECT_EQ(Charges(ageing).toStdString(), "29,116.00");
    statement.Unload();
    ageing.Unload();
}

INSTANTIATE_TEST_SUITE_P(Engines, OpenPanels, zeptest::BothEngines(), EngineName);

} // namespace

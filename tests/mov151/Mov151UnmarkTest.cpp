// Taking back the commercial system's marks of remissions against the
// services simulator: one call per invoiced-remission record with that
// record's channel, the report per remission, and a run that stops at a
// failed call.
#include "Mov151Db.h"

#include "revenue/mov151/PDESMARCAMOV151_MOD.h"
#include "revenue/mov151/WDESMARCA151.h"
#include "revenue/mov151/WDESMARCATXTSUID.h"
#include "tests/support/Simulator.h"
#include "tests/support/StampingTest.h"
#include "tests/support/UserInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace mov151test;
using revenue::mov151::Remission;
using revenue::mov151::UnmarkLine;

namespace {

// Runs against real invoiced-remission records in the database and a simulated service, so a test
// can compare the records it has with the calls that were sent.
class Mov151Unmark : public Mov151DbTest {
protected:
    void SetUp() override
    {
        Mov151DbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(zeptest::Sim().Ok()) << qPrintable(zeptest::Sim().Error());
        // The simulator is shared between tests and the tests compare exact numbers of calls, so
        // each one starts from a reset.
        zeptest::Sim().Reset();
        // Remission 9001 was invoiced twice (channels 10 and 20), 9002 and 9003 once, 9004 never.
        QStringList sql;
        // Writes one invoiced-remission record. The folio columns stay blank, as for a draft that
        // is not yet stamped; the channel is what tells the two records of 9001 apart.
        const auto record = [&](int order, int channel, const char* draft) {
            sql << QStringLiteral("INSERT INTO ZEP.REMISIONFACTURADA (RFSucCve, RFUopCve, RFAlmCve, RFNumSer, "
                                  "RFConsecutivo, RFOrdenDocto, RFCanal, RFFolioFactTmp, RFFolioFact, RFFolioFiscal) "
                                  "VALUES (1, 1, 300, 'FC', '00000001', %1, %2, '%3', ' ', ' ')")
                       .arg(order).arg(channel).arg(QString::fromLatin1(draft));
        };
        record(9001, 10, "00000501");
        record(9001, 20, "00000502");
        record(9002, 10, "00000503");
        record(9003, 10, "00000504");
        Exec(sql);
    }
    void TearDown() override
    {
        // The hook outlives the test that sets it; an empty function removes it, or the fault
        // would strike in later tests as well.
        revenue::mov151::InjectUnmarkStepFaultForTests({});
        Mov151DbTest::TearDown();
    }
    // The channel is 10 for every remission, so a call with channel 20 can have got it only from
    // the record.
    static Remission R(int order) { return Remission{1, 1, 300, order, 10}; }
};

TEST_P(Mov151Unmark, OneCallPerRecordWithItsChannel)
{
    const auto lines = revenue::mov151::Unmark({R(9001), R(9004)});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].state, UnmarkLine::State::Unmarked);
    // Two records, two calls, but a single report line for the remission.
    EXPECT_EQ(lines[0].calls, 2);
    EXPECT_EQ(lines[1].state, UnmarkLine::State::NoRecord);
    EXPECT_FALSE(revenue::mov151::AllUnmarked(lines));   // nothing was sent for 9004
    const QJsonArray calls = zeptest::Sim().Calls(zeptest::Simulator::Keld151);
    ASSERT_EQ(calls.size(), 2);
    QStringList channels;
    for (const QJsonValue& c : calls) {
        const QJsonObject o = c.toObject();
        EXPECT_EQ(o.value("Keld_docord").toString().toInt(), 9001);
        EXPECT_EQ(o.value("Marcar").toString().toInt(), 0);
        EXPECT_EQ(o.value("Uuid").toString().trimmed(), "");
        channels << o.value("Keld_cancve").toString();
    }
    // Sorted because the order of the two calls is not part of what is checked.
    channels.sort();
    EXPECT_EQ(channels, (QStringList{"10", "20"}));
    const QString report = revenue::mov151::UnmarkReport(lines);
    EXPECT_TRUE(report.contains(QStringLiteral("Txt 1-1-300-9001: habilitado (2 envío(s))"))) << qPrintable(report);
    EXPECT_TRUE(report.contains(QStringLiteral("Txt 1-1-300-9004: sin registro"))) << qPrintable(report);
}

TEST_P(Mov151Unmark, AFailedCallStopsTheRunAndIsReported)
{
    // The service fails from the second remission on.
    revenue::mov151::InjectUnmarkStepFaultForTests([](int index) {
        if (index == 1)
            zeptest::Sim().Fault(zeptest::Simulator::Keld151);
    });
    // 9001 comes last and has two records, yet it must end as NotSent: after a failure the run
    // goes no further, but it still returns a line for each remission asked for.
    const auto lines = revenue::mov151::Unmark({R(9002), R(9003), R(9001)});
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].state, UnmarkLine::State::Unmarked);
    EXPECT_EQ(lines[1].state, UnmarkLine::State::Failed);
    // The code and the start of the text are compared; what follows is left open.
    EXPECT_TRUE(lines[1].error.startsWith(QStringLiteral("-20005 Error in server execution."))) << qPrintable(lines[1].error);
    EXPECT_EQ(lines[2].state, UnmarkLine::State::NotSent);
    const QString report = revenue::mov151::UnmarkReport(lines);
    EXPECT_TRUE(report.startsWith(QStringLiteral("NO todos los Txt"))) << qPrintable(report);
    EXPECT_TRUE(report.contains(QStringLiteral("Txt 1-1-300-9003: FALLÓ el envío: -20005")));
    EXPECT_TRUE(report.contains(QStringLiteral("Txt 1-1-300-9001: no se envió")));
}

TEST_P(Mov151Unmark, PanelUnmarksTheTickedRemissions)
{
    AddRemission({.order = 9001, .assigned = "1"});
    AddRemission({.order = 9002, .assigned = "1"});
    AddRemission({.order = 9005});   // not marked in the commercial system: not listed
    revenue::WDESMARCA151 panel;
    // With NonWaiting, QVObjDsp returns while the panel stays open, so the test can go on to type
    // and click in it.
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1;
    panel.QVObjDsp(branch, unit);
    Pump();
    // The Tab leaves the field after typing, before the list is refreshed with the new period.
    for (const auto& [name, text] : {std::pair{"edtQVVFecini", "01/11/2026"}, std::pair{"edtQVVFecfin", "30/11/2026"}}) {
        QLineEdit* e = panel.Field(QString::fromLatin1(name));
        e->setFocus();
        QTest::keyClicks(e, QString::fromLatin1(text));
        QTest::keyClick(e, Qt::Key_Tab);
    }
    QTest::mouseClick(panel.Button(QStringLiteral("Btn_refresh")), Qt::LeftButton);
    ASSERT_EQ(panel.Model()->rowCount(), 2);
    // The click puts the cursor on the cell and Space ticks it. Row 0 is expected to be 9001,
    // which the two calls below confirm, as 9002 would give one.
    zeptest::ClickCell(panel.Grid(), panel.Model()->index(0, revenue::WDESMARCA151::ColSeleccionado));
    QTest::keyClick(panel.Grid(), Qt::Key_Space);
    QTest::mouseClick(panel.Button(QStringLiteral("Btn_enter")), Qt::LeftButton);
    Pump();
    EXPECT_EQ(Shown(QStringLiteral("El Txt ya fue habilitado para su facturacion")), 1) << messages.join("\n").toStdString();
    EXPECT_EQ(zeptest::Sim().Calls(zeptest::Simulator::Keld151).size(), 2);   // 9001: two records
    panel.Unload();
}

TEST_P(Mov151Unmark, PanelUnmarksEveryRemissionOfAFiscalFolio)
{
    // Exactly 36 characters long, so the three typed after it below must be dropped for the folio
    // to match.
    const QString folio = QStringLiteral("5B2E0C2E-1111-4222-8333-444455556666");
    // Three remissions invoiced under the folio (one no longer marked, one of another
    // warehouse and channel), one under another folio.
    AddRemission({.order = 9003, .assigned = "1"});
    AddRemission({.order = 9001, .assigned = "1"});
    AddRemission({.order = 9002});
    AddRemission({.order = 9004, .assigned = "1"});
    // Order 9003 is moved to warehouse 200 and channel 7 while its invoiced record still says 300
    // and 10, so the calls show which table they were built from.
    Exec({QStringLiteral("UPDATE KELD2015.REMISION_FACTZEP SET DocFacturado = '%1' WHERE DocOrd IN (9001, 9002, 9003)")
              .arg(folio),
          QStringLiteral("UPDATE KELD2015.REMISION_FACTZEP SET AlmCve = 200, CanCve = 7 WHERE DocOrd = 9003"),
          QStringLiteral("UPDATE KELD2015.REMISION_FACTZEP SET DocFacturado = 'OTRO' WHERE DocOrd = 9004")});
    revenue::WDESMARCATXTSUID panel;
    panel.QVObjDsp();
    Pump();
    ASSERT_TRUE(panel.isOpen());
    const QString field = QStringLiteral("edtQVVFoliofiscal");
    const auto confirm = [&](const QString& typed) {
        zeptest::Type(&panel, field, typed);
        zeptest::Press(&panel, QStringLiteral("Btn_enter"));   // "Confirmar"
        Pump();
    };
    confirm(folio + QStringLiteral("XYZ"));   // no more than 36 characters go in
    QJsonArray calls = zeptest::Sim().Calls(zeptest::Simulator::Keld151);
    ASSERT_EQ(calls.size(), 3);
    QStringList sent;
    for (const QJsonValue& c : calls) {
        const QJsonObject o = c.toObject();
        EXPECT_EQ(o.value("Marcar").toString().toInt(), 0);
        EXPECT_EQ(o.value("Uuid").toString().trimmed(), "");
        sent << o.value("Keld_almcve").toString() + QLatin1Char('/') + o.value("Keld_docord").toString() +
                    QLatin1Char('/') + o.value("Keld_cancve").toString();
    }
    // Sorted by warehouse and then document, with the warehouse and channel of the remission
    // itself. 9001 is sent once here although it has two invoiced records, and 9002 is sent
    // although it carries no mark.
    EXPECT_EQ(sent, (QStringList{"200/9003/7", "300/9001/10", "300/9002/10"}));
    EXPECT_EQ(Shown(QStringLiteral("Los Txts del Mov. 151 Fueron Desmarcados ....")), 1);
    // A successful run empties the field, ready for the next folio.
    EXPECT_EQ(zeptest::LineEdit(&panel, field)->text(), QString());

    // An empty field is not refused: nothing is sent and the message is shown all the same.
    confirm(QString());
    // Calls and messages are counted from the start of the test: still 3 calls, while the message
    // now stands at 2.
    EXPECT_EQ(zeptest::Sim().Calls(zeptest::Simulator::Keld151).size(), 3);
    EXPECT_EQ(Shown(QStringLiteral("Los Txts del Mov. 151 Fueron Desmarcados ....")), 2);

    // A failed call is shown with the service's code; the folio stays for another try.
    zeptest::Sim().Fault(zeptest::Simulator::Keld151);
    confirm(folio);
    // Still 2: after a failed call the success message must not be shown again.
    EXPECT_EQ(Shown(QStringLiteral("Los Txts del Mov. 151 Fueron Desmarcados ....")), 2);
    EXPECT_EQ(Shown(QStringLiteral("No fue posible desmarcar los Txts del folio fiscal")), 1)
        << messages.join("\n").toStdString();
    EXPECT_EQ(zeptest::LineEdit(&panel, field)->text(), folio);
    EXPECT_TRUE(panel.isOpen());
    // The key goes to the field, so it is given the focus first; Escape then closes the panel.
    zeptest::LineEdit(&panel, field)->setFocus();
    QTest::keyClick(zeptest::LineEdit(&panel, field), Qt::Key_Escape);
    Pump();
    EXPECT_FALSE(panel.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Engines, Mov151Unmark, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

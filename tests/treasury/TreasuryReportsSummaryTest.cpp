// Head office's weekly summary of the resources sent, over a small week of
// request lines: chapters by weekday per unit, a unit without lines, lines
// outside the week or the unit range, the consolidated block and the closing
// total of the unit blocks; run from its range dialog as a user would.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "treasury/reports/RRESUMENRECENVDISOF_MOD.h"
#include "treasury/reports/RangeDialogs.h"

#include "treasury/shell/TreasuryTargets.h"
#include "treasury/shell/UKRAVEN.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/Dialogs.h"
#include "security/SecurityProgram.h"
#include "runtime/report/ReportViewer.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QStringList>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The reports' rows are of 2059 (and 2058), years of their own: the demo lays
// out the year it is made in and the next, never these.

class SentSummary : public zeptest::ScreenTest {
protected:
    SentSummary()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.DISPERSION1"_s, u"ZEP.DISPERSION"_s, u"ZEP.PERIODO"_s, u"CATALOGOS.V_CAPITUL"_s}},
                     {u"Default"_s, u"cataoracle"_s}) {}
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        UseProgram(u"UKRAVEN"_s);
        Exec({u"INSERT INTO ZEP.PERIODO (anio, periodo, fein, fefi) VALUES (2059, 1, '2059-01-06 00:00:00', "
              "'2059-01-10 00:00:00')"_s,
              u"INSERT INTO CATALOGOS.V_CAPITUL (ayopar, capitul, nomcapi) VALUES (2059, 21000000, 'Materiales')"_s,
              header(7, 1, 1, "2059-01-06", 1), header(7, 1, 2, "2059-01-07", 1), header(7, 1, 3, "2059-01-10", 1),
              header(7, 1, 4, "2059-01-13", 2), header(7, 3, 5, "2059-01-08", 1),
              line(7, 1, 1, "2059-01-06", 21000000, "100.00"), line(7, 1, 2, "2059-01-07", 21000000, "50.00"),
              line(7, 1, 3, "2059-01-10", 26000000, "10.00"),
              line(7, 1, 4, "2059-01-13", 21000000, "500.00"),   // next week
              line(7, 3, 5, "2059-01-08", 21000000, "1000.00")});  // outside the unit range
    }
    void TearDown() override
    {
        for (qv::report::ReportViewer* v : qv::report::ReportViewer::OpenViewers())
            v->close();
        ScreenTest::TearDown();
    }
    static QString header(int branch, int unit, int folio, const char* date, int period)
    {
        return u"INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, periodo) "
               "VALUES (%1, %2, %3, 2059, '%4 00:00:00', %5)"_s.arg(branch).arg(unit).arg(folio).arg(QLatin1String(date))
            .arg(period);
    }
    static QString line(int branch, int unit, int folio, const char* date, int chapter, const char* amount)
    {
        const int day = 1;
        return u"INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro, "
               "importetotal, capitul) VALUES (%1, %2, %3, 2059, '%4 00:00:00', %5, 100, %6, %7)"_s
            .arg(branch).arg(unit).arg(folio).arg(QLatin1String(date)).arg(chapter + day).arg(QLatin1String(amount))
            .arg(chapter);
    }
    // The texts of the last viewer's pages, in drawing order.
    static QString shownText()
    {
        const auto open = qv::report::ReportViewer::OpenViewers();
        if (open.isEmpty())
            return {};
        QStringList texts;
        for (const qv::report::ReportPage& page : open.last()->document().pages)
            for (const qv::report::ReportItem& item : page.items)
                if (!item.text.isEmpty())
                    texts << item.text;
        return texts.join(u' ');
    }
};

TEST_P(SentSummary, UnitBlocksConsolidatedLinesAndTheClosingTotal)
{
    // Typed into the head office's dialog: branches 5 to 7, unit 1 only.
    auto dialog = treasury::reports::MakeRangeDialog(
        treasury::reports::WRESUMENRECENVDecl(), [](const treasury::reports::RangeValues& v) {
            RRESUMENRECENVDISOF_MOD::Execute(v.branchFrom, v.branchTo, v.unitFrom, v.unitTo, v.year, v.period);
        });
    short branch = 1, unit = 1;
    dialog->QVObjDsp(branch, unit);
    Pump();
    for (const auto& [field, text] : {std::pair{"edtQVVSuccvein", "5"}, {"edtQVVSuccvefi", "7"}, {"edtQVVUopcvein", "1"},
                                      {"edtQVVUopcvefi", "1"}, {"edtQVVAyo", "2059"}, {"edtQVVPeriodo", "1"}}) {
        zeptest::Type(dialog.get(), QString::fromLatin1(field), QString::fromLatin1(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    zeptest::Press(dialog.get(), u"Btn_enter1"_s);
    EXPECT_FALSE(dialog->isOpen());
    const QString text = shownText();
    ASSERT_FALSE(text.isEmpty());
    for (const char* expected : {
             // the week, and the dates of the last request's week under the days
             "Del: al 1 06/01/2059 10/01/2059",
             "06/01/2059 07/01/2059 08/01/2059 09/01/2059 10/01/2059",
             // branch 5's unit has no lines: its line and a box of zeros
             "5 SUCURSAL JALISCO 1 UNIDAD GUADALAJARA Total por Día 0.00 0.00 0.00 0.00 0.00 0.00",
             // branch 7 unit 1: by chapter and weekday; a chapter without a name prints none
             "7 SUCURSAL NUEVO LEON 1 UNIDAD MONTERREY 21000000 MATERIALES 100.00 50.00 0.00 0.00 0.00 150.00 "
             "26000000 0.00 0.00 0.00 0.00 10.00 10.00 Total por Día 100.00 50.00 0.00 0.00 10.00 160.00",
             // consolidated over the branches, every unit; closing total of the unit blocks
             "21000000 MATERIALES 100.00 50.00 1,000.00 0.00 0.00 1,150.00",
             "Total  100.00 50.00 0.00 0.00 10.00 160.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u"500.00"_s)) << text.toStdString();
}

// A branch's own unit: the year and period typed into the prompt; the
// branch's names and the week in the header, its chapters by weekday.
TEST_P(SentSummary, BranchUnitAfterItsPrompt)
{
    bool asked = false;
    QTimer::singleShot(0, zeptest::ThisTest(), [&] {
        if (!QTest::qWaitFor([] { return qobject_cast<AskDia2*>(QApplication::activeModalWidget()) != nullptr; }, 5000))
            return;
        auto* dlg = qobject_cast<AskDia2*>(QApplication::activeModalWidget());
        asked = true;
        for (int i = 0; i < 2; ++i) {
            dlg->AskTBox[i]->setFocus();
            dlg->AskTBox[i]->selectAll();
            QTest::keyClicks(dlg->AskTBox[i], i == 0 ? u"2059"_s : u"1"_s);
        }
        QTest::mouseClick(dlg->findChild<QPushButton*>(u"AskBtn0"_s), Qt::LeftButton);
    });
    short branch = 7, unit = 1;
    RRESUMENRECENVDIS_MOD::Execute(branch, unit);
    EXPECT_TRUE(asked);
    const QString text = shownText();
    for (const char* expected :
         {"SUCURSAL NUEVO LEON UNIDAD MONTERREY 1 06/01/2059 10/01/2059",
          "06/01/2059 07/01/2059 08/01/2059 09/01/2059 10/01/2059",
          "21000000 MATERIALES 100.00 50.00 0.00 0.00 0.00 150.00 26000000 0.00 0.00 0.00 0.00 10.00 10.00 "
          "Total por Día 100.00 50.00 0.00 0.00 10.00 160.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_EQ(branch, 7);
    EXPECT_EQ(unit, 1);
}

// From the menu: head office gets the range dialog, kept while it is open
// (choosing the entry again leaves it as it is); Enter runs the summary.
TEST_P(SentSummary, HeadOfficeOpensTheDialogFromTheMenu)
{
    qv::security::SetProgram(qv::security::ParamsFor(u"UKRAVEN"_s));
    RegisterTreasuryTargets();
    qv::security::Session::Start(u"SUCURSAL7"_s);
    {
        UKRAVEN shell;
        shell.LoggedUser.UsuCta = u"SUCURSAL7"_s;
        shell.frValues.SucCve = 1;
        shell.frValues.UopCve = 1;
        shell.frValues.User = u"SUCURSAL7"_s;
        const QString entry = u"Id_resmen_de_recursos_enviados_a_sucursales"_s;
        shell.QVDspMnu(BQVM_MOD::MenuBar(), entry);
        Pump();
        auto& dialog = shell.KeptScreen<treasury::reports::WRESUMENRECENV>(u"WRESUMENRECENV"_s);
        ASSERT_TRUE(dialog.isOpen());
        EXPECT_FALSE(messages.contains(u"Opción no disponible"_s));
        zeptest::Type(&dialog, u"edtQVVAyo"_s, u"2059"_s);
        shell.QVDspMnu(BQVM_MOD::MenuBar(), entry);   // again: the typed year stays
        Pump();
        EXPECT_EQ(zeptest::LineEdit(&dialog, u"edtQVVAyo"_s)->text(), u"2059"_s);
        for (const auto& [field, text] : {std::pair{"edtQVVSuccvein", "7"}, {"edtQVVSuccvefi", "7"},
                                          {"edtQVVUopcvein", "1"}, {"edtQVVUopcvefi", "1"}, {"edtQVVPeriodo", "1"}})
            zeptest::Type(&dialog, QString::fromLatin1(field), QString::fromLatin1(text));
        zeptest::Press(&dialog, u"Btn_enter1"_s);
        EXPECT_FALSE(dialog.isOpen());
        EXPECT_TRUE(shownText().contains(u"Total por Día 100.00 50.00 0.00 0.00 10.00 160.00"_s)) << shownText().toStdString();
    }
    qv::security::Session::End();
    qv::security::SetProgram(qv::security::ParamsFor(u"UTERVAL"_s));
}

INSTANTIATE_TEST_SUITE_P(Engines, SentSummary, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

// The branch clerk's weekly requests as he meets them: "Gastos Semanales"
// from the treasury menu opens the branch's requests panel, which lists this
// year's unsent lines; a line ticked is totalled and printed as the
// preliminary report on the viewer; after closing and reopening the panel the
// ticks and the report's marks are gone.
#include "Program.h"

#include "runtime/core/Clock.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QDate>
#include <QLineEdit>
#include <QStringList>

namespace {

using userpath::User;

const QString kProgram = QStringLiteral("UKRAVEN");
const QString kPanel = QStringLiteral("WABCDISPERSIONSUC");
const QString kGrid = QStringLiteral("ctrS7gs");
// Both are model column indexes counted from 0, as ClickCell and WaitRow hand them straight to the
// grid's model.
constexpr int kTickColumn = 9, kAmountColumn = 10;

// Reads the widget inside Ask, on the program's thread. With no active screen or no such box it
// returns "<no total>", so a comparison fails with a readable text instead of a null pointer being
// followed.
QString total(User& u) {
    return u.Ask([] {
        auto* s = qv::MainForm::Instance() ? qv::MainForm::Instance()->ActiveScreen() : nullptr;
        auto* e = s ? s->findChild<QLineEdit*>(QStringLiteral("edtQVVTotal")) : nullptr;
        return e ? e->text() : QStringLiteral("<no total>");
    });
}

class TreasuryRequestPath : public userpath::ProgramTest {
protected:
    void SetUp() override {
        userpath::ProgramTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // asked for here before any SQL is run.
        if (IsSkipped() || HasFatalFailure()) return;
        // A request of this year for branch 7, unit 3, whatever the demo's year,
        // dated the Monday of its week 22 (the weeks start on the year's first
        // Monday), so that it is a working day of its period in any year.
        const int year = qv::clock::Today().year();
        const QDate jan1(year, 1, 1);
        // dayOfWeek() runs from 1 (Monday) to 7, so (8 - day) % 7 is the number of days to the
        // first Monday, 0 when January 1 is one. Week 22 starts 21 weeks later. For 2026, January
        // 1 is a Thursday: 4 days lead to January 5, and 147 more to June 1.
        const QDate monday = jan1.addDays((8 - jan1.dayOfWeek()) % 7 + 7 * 21);
        const QString date = monday.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        // %1 is the year, %2 the date, %3 the item and %4 the amount, which fills both
        // importetotal and importedis. The 22 in periodox must agree with the week computed above
        // and with the header's periodo.
        const QString line = QStringLiteral(
            "INSERT INTO ZEP.DISPERSION1 (SucCve, UopCve, foldis, ayodis, fecha_solpago, ppartida, area_registro, "
            "TpoProgram, periodox, registroenviado, area_solicitante, nivel_tramite, importetotal, capitul, "
            "oficioautorizacion, importedis, tasaiva, disponibilidadpresupuestal, movimientoimpreso, movimientoimpreso2, "
            "numbandis, numctadis, fecha_pago1, foldis3, movimientoimpreso3, cvebancodis, numectadis, FechaEnvio, "
            "CodiCECOPRE, UsuAutorizaOfi) VALUES (7, 3, 700, %1, '%2', %3, 100, 8, 22, 0, 0, 1, %4, 0, ' ', %4, 0, 0, "
            "0, 0, 0, ' ', '0001-01-01 00:00:00', 700, 0, 0, ' ', '0001-01-01 00:00:00', 0, ' ')");
        // Folio 700 is deleted first so that a repeated run starts from the same rows. Two lines
        // go under one header: 1234.50 is the one to tick, 100.00 the one that must stay out of
        // the total and the report.
        Exec({QStringLiteral("DELETE FROM ZEP.DISPERSION1 WHERE SucCve = 7 AND foldis = 700"),
              QStringLiteral("DELETE FROM ZEP.DISPERSION WHERE SucCve = 7 AND foldis = 700"),
              QStringLiteral("INSERT INTO ZEP.DISPERSION (SucCve, UopCve, foldis, ayodis, fecha_solpago, fecdis, "
                             "fecha_pago, DisponibilidadLiquida, foldis2, movimientoimpreso0, movimientoimpreso1, anio, "
                             "periodo) VALUES (7, 3, 700, %1, '%2', '%2', '0001-01-01 00:00:00', 0, 700, 0, 0, %1, 22)")
                  .arg(year)
                  .arg(date),
              line.arg(year).arg(date).arg(21010001).arg(QStringLiteral("1234.50")),
              line.arg(year).arg(date).arg(31010001).arg(QStringLiteral("100.00"))});
    }
};

TEST_P(TreasuryRequestPath, TheClerkTicksPrintsAndFindsTheMarksClearedOnReopening) {
    Run(kProgram, [&](User& u) {
        LoginTo(u, QStringLiteral("SUCURSAL7"), QStringLiteral("Sucursal7"));
        const QStringList weekly{"Procesos", "Egresos", "Gastos Semanales"};
        u.Menu(weekly);
        u.WaitScreen(kPanel);
        EXPECT_EQ(u.CutLabels(), QStringList());
        const int row = u.WaitRow(kGrid, kAmountColumn, QStringLiteral("1,234.50"));
        // WaitRow looks the row up once more after its wait, so it can still give -1 if the list
        // changed in between.
        ASSERT_GE(row, 0);
        EXPECT_EQ(total(u), QStringLiteral("$ 0.00"));
        u.ClickCell(kGrid, row, kTickColumn);
        // The space goes to whatever has the focus, so the click on the tick cell has to come
        // first.
        u.Press(Qt::Key_Space);
        // With the unticked line counted too, this would read $ 1,334.50.
        EXPECT_EQ(total(u), QStringLiteral("$ 1,234.50"));

        // Drops the messages seen so far, so that the later check covers the printing alone.
        u.NewMessages();
        u.Click(QStringLiteral("Imprimir"));
        u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the preliminary report"));
        // The texts are copied out as strings, so they can be checked after the call without
        // touching the viewer from this thread.
        const QStringList texts = u.Ask([] {
            QStringList out;
            const auto viewers = qv::report::ReportViewer::OpenViewers();
            if (viewers.isEmpty()) return out;
            for (const auto& page : viewers.first()->document().pages)
                for (const auto& item : page.items)
                    if (item.kind == qv::report::ItemKind::Text) out << item.text;
            return out;
        });
        // contains() compares whole items, so each text must be printed as an item of its own.
        for (const char* t : {"INFORME PREVIO", "UNIDAD APODACA", "1,234.50", "Total Período"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << ": " << texts.join(u'|').toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("100.00")));
        EXPECT_EQ(u.NewMessages(), QStringList());
        u.Ask([] {
            for (auto* v : qv::report::ReportViewer::OpenViewers()) v->close();
        });
        u.WaitUntil([] { return !qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer closed"));

        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(kPanel);
        u.Menu(weekly);
        u.WaitScreen(kPanel);
        // The row is looked up again because the reopened panel fills its grid anew.
        const int again = u.WaitRow(kGrid, kAmountColumn, QStringLiteral("1,234.50"));
        ASSERT_GE(again, 0);
        EXPECT_EQ(total(u), QStringLiteral("$ 0.00"));

        // The request chosen and opened for a change: its screen shows it.
        u.ClickCell(kGrid, again, kAmountColumn);
        u.Click(QStringLiteral("Confirmar"));
        u.Click(QStringLiteral("Modificar"));
        u.WaitScreen(QStringLiteral("TDISPERSIONPRUEBA"));
        // The folio is sought by value in every line edit, whatever the field's name, and waited
        // for.
        u.WaitUntil([] {
            auto* s = qv::MainForm::Instance() ? qv::MainForm::Instance()->ActiveScreen() : nullptr;
            if (!s) return false;
            for (auto* e : s->findChildren<QLineEdit*>())
                if (e->text().trimmed() == QStringLiteral("700")) return true;
            return false;
        }, QStringLiteral("the request's folio on its screen"));
        // The first "Salir" leaves the request's screen for the panel, the second closes the
        // panel.
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(kPanel);
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(kPanel);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // SetUp inserts both marks as 0, so a row counted in either query is a mark the session left
    // behind.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.DISPERSION WHERE SucCve = 7 AND foldis = 700 AND movimientoimpreso1 <> 0")), QStringLiteral("0"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.DISPERSION1 WHERE SucCve = 7 AND foldis = 700 AND movimientoimpreso2 <> 0")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, TreasuryRequestPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

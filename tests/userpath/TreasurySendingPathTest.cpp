// Head office's treasurer sends a branch's request line for payment: from
// the treasury menu's "Gastos Semanales", the programme and year chosen, one
// line of branch 45 ticked with its mark, "Transferir", the bank sending list
// shown on the viewer and closed; the panel closed and opened again lists
// only the line that was not sent.
#include "Program.h"
#include "WeeklyExpenses.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include <vector>

namespace {

using userpath::User;

const QString kProgram = QStringLiteral("UKRAVEN");
const QString kPanel = QStringLiteral("WABCDIS");
const QString kGrid = QStringLiteral("ctrS6gs");
constexpr int kItemColumn = 8;    // "Partida"
constexpr int kTickColumn = 5;    // "Seleccionado"

class TreasurySendingPath : public userpath::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The demo's request of branch 45 as the demo has it (the server's
        // database is kept between tests).
        Exec({QStringLiteral("DELETE FROM ZEP.DISPERSIONTMP1 WHERE SucCve = 45"),
              QStringLiteral("DELETE FROM ZEP.DISPERSIONTMP WHERE SucCve = 45"),
              QStringLiteral("UPDATE ZEP.DISPERSION1 SET registroenviado = 0, nivel_tramite = 1, "
                             "movimientoimpreso3 = 0 WHERE SucCve = 45 AND ppartida = 21010001"),
              QStringLiteral("UPDATE ZEP.DISPERSION SET movimientoimpreso0 = 0 WHERE SucCve = 45")});
    }

    // The items the panel's grid lists now.
    static QStringList Listed()
    {
        QStringList out;
        auto* f = qv::MainForm::Instance();
        auto* s = f ? f->ActiveScreen() : nullptr;
        auto* g = s ? s->findChild<QTableView*>(kGrid) : nullptr;
        if (!g)
            return out;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            out << g->model()->index(r, kItemColumn).data().toString().trimmed();
        return out;
    }
    // A box of the active screen as shown (asked on the program's thread).
    static QString Shown(const char* name)
    {
        auto* f = qv::MainForm::Instance();
        auto* s = f ? f->ActiveScreen() : nullptr;
        auto* e = s ? s->findChild<QLineEdit*>(QLatin1String(name)) : nullptr;
        return e ? e->text() : QStringLiteral("<none>");
    }
    static QString Field(User& u, const char* name)
    {
        return u.Ask([name] { return Shown(name); });
    }
    // Opens the panel from the menu and lists programme "Gastos" of 2026.
    static void OpenAndList(User& u)
    {
        userpath::OpenWeeklyExpensesOfWeek51(u);
    }
};

TEST_P(TreasurySendingPath, TreasurerTransfersALineAndPrintsTheBankList)
{
    Run(kProgram, [&](User& u) {
        LoginTo(u, QStringLiteral("TESORERO"), QStringLiteral("Tesorero1"));
        OpenAndList(u);
        u.WaitUntil([] { return Listed() == QStringList{"21010001", "26010001", "21010001"}; },
                    QStringLiteral("branch 45's two lines and branch 46's one ready to send"));
        EXPECT_EQ(Field(u, "edtQVVTotal"), QStringLiteral("$ 0.00"));

        // The line's mark: its item cell clicked, then left to the mark and the space bar.
        const int row = u.WaitRow(kGrid, kItemColumn, QStringLiteral("21010001"));
        u.ClickCell(kGrid, row, kItemColumn);
        for (int i = kTickColumn; i < kItemColumn; ++i)
            u.Press(Qt::Key_Left);
        u.Press(Qt::Key_Space);
        u.WaitUntil([] { return Shown("edtQVVTotregs") == QLatin1String("1"); }, QStringLiteral("one line ticked"));
        EXPECT_EQ(Field(u, "edtQVVTotal"), QStringLiteral("$ 5,800.00"));

        u.NewMessages();
        u.Click(QStringLiteral("Transferir"));
        u.WaitUntil(
            [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->inherits("qv::report::ReportViewer") && w->isVisible())
                        return true;
                return false;
            },
            QStringLiteral("the bank sending list on the viewer"));
        const QString listed = u.Ask([] {
            QStringList texts;
            for (auto* v : qv::report::ReportViewer::OpenViewers())
                for (const auto& page : v->document().pages)
                    for (const auto& item : page.items)
                        texts << item.text;
            return texts.join(u' ');
        });
        for (const char* text : {"ELABORÓ", "Vo. Bo.", "ENVÍO RECURSOS", "UNIDAD HERMOSILLO", "5,800.00"})
            EXPECT_TRUE(listed.contains(QString::fromUtf8(text))) << text;
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitScreen(kPanel);
        u.WaitUntil([] { return Listed() == QStringList{"26010001", "21010001"}; },
                    QStringLiteral("the sent line gone"));
        EXPECT_EQ(u.NewMessages(), QStringList());
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(kPanel);

        // Opened again: the sent line is not offered a second time.
        OpenAndList(u);
        u.WaitUntil([] { return Listed() == QStringList{"26010001", "21010001"}; },
                    QStringLiteral("only the unsent lines"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(kPanel);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.DISPERSIONTMP1 WHERE SucCve = 45")), QStringLiteral("1"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT nivel_tramite FROM ZEP.DISPERSION1 WHERE SucCve = 45 AND ppartida = 21010001")),
              QStringLiteral("3"));
}

INSTANTIATE_TEST_SUITE_P(Engines, TreasurySendingPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

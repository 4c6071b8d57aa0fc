// The clerk looks at the penalty invoices waiting for a provider: "Procesos →
// Documentos Fiscales", "Facturas por Penalización", the provider chosen in
// its list; the panel lists the provider's queued penalties with their
// amounts, "Renovar" lists them again, and the panel closed and opened again
// lists them the same.
#include "Program.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace {

using userpath::User;

class PenaltyPath : public userpath::ProgramTest {
protected:
    // The drafts the panel lists, each with its total (asked on the program's thread).
    static QStringList ListedNow() {
        QStringList out;
        const QString grid = QStringLiteral("ctrS11gs");
        for (int r = 0; r < ActiveGridRows(grid); ++r)
            out << ActiveGridText(grid, r, 4).trimmed() + u' ' + ActiveGridText(grid, r, 10).trimmed();
        return out;
    }
    static void OpenPanel(User& u) {
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Documentos Fiscales")});
        u.WaitScreen(QStringLiteral("WABCFACTURAS"));
        u.Click(QStringLiteral("Facturas por Penalización"));
        u.WaitScreen(QStringLiteral("WFACTPENALIZA"));
        u.Click(QStringLiteral("..."));
        u.WaitScreen(QStringLiteral("WSELECCIONAPROV"));
        const int row = u.WaitRow(QStringLiteral("ctrS3gs"), 1, QStringLiteral("MBA850505BB2"));
        u.ClickCell(QStringLiteral("ctrS3gs"), row, 1);
        u.Click(QStringLiteral("Btn_enter"));
        u.WaitScreen(QStringLiteral("WFACTPENALIZA"));
    }
    static void WaitListed(User& u) {
        u.WaitUntil([] { return ListedNow().size() == 2; }, QStringLiteral("the provider's penalties"));
        EXPECT_EQ(u.Ask([] { return ListedNow(); }),
                  (QStringList{QStringLiteral("00000901 1,450.00"), QStringLiteral("00000902 557.38")}));
    }
};

TEST_P(PenaltyPath, TheProvidersPenaltiesAreListedWithTheirAmountsAgainAndAfterReopening) {
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        OpenPanel(u);
        WaitListed(u);
        u.Click(QStringLiteral("Renovar"));
        WaitListed(u);
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("WABCFACTURAS"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WABCFACTURAS"));

        // Opened again: the same penalties, closed this time with its close box.
        OpenPanel(u);
        WaitListed(u);
        u.CloseBox();
        u.WaitScreen(QStringLiteral("WABCFACTURAS"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WABCFACTURAS"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Engines, PenaltyPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

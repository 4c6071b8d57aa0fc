// The payables clerk's contra-recibo elaboration: "Procesos → 2  Elaboración
// de contra recibos" shows the returns and penalties still to apply on the
// viewer, then opens the panel beside the main window; the clerk chooses the
// year, the pending status and the supplier, types an invoice number into a
// line and confirms its change, marks an invoiced line, closes the panel and
// finds the line marked when the panel is opened again from the menu.
#include "ElaborationPanel.h"
#include "Program.h"

namespace {

using userpath::User;
using namespace userpath::elaboration;

class PayablesElaborationPath : public userpath::ProgramTest {};

// The supplier's pending lines of 2025.
void listPending(User& u) { listLines(u, QStringLiteral("2025"), QStringLiteral("Pendientes de contrarrecibo")); }

TEST_P(PayablesElaborationPath, MarkedLineIsThereAfterReopening) {
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openPanel(u);
        listPending(u);
        const int toInvoice = u.WaitRow(kGrid, kNotent, QStringLiteral("8003"));
        // The invoice number typed into the line's cell, in capitals, and sent.
        u.ClickCell(kGrid, toInvoice, kFactur);
        u.Type(QStringLiteral("f"));   // the first key opens the cell's editor
        u.Type(QStringLiteral("-25003"));
        u.Press(Qt::Key_Tab);
        u.WaitUntil([toInvoice] { return cellNow(toInvoice, kFactur) == QStringLiteral("F-25003"); },
                    QStringLiteral("the typed invoice number"));
        u.Click(QStringLiteral("Btn_mod"));
        u.WaitUntil([] { return windowShown(nullptr, QStringLiteral("AskDia2")); },
                    QStringLiteral("the confirmation of the change"));
        u.Type(QStringLiteral("s"));
        u.ClickInWindow(QStringLiteral("OK"));
        u.WaitMessage(QStringLiteral("Se modificó el registro..."));
        // The invoiced line marked with a click on its "Selección" cell.
        const int toMark = u.WaitRow(kGrid, kNotent, QStringLiteral("8002"));
        u.ClickCell(kGrid, toMark, kSelecc);
        u.WaitUntil([toMark] { return cellNow(toMark, kSelecc) == QStringLiteral("S"); },
                    QStringLiteral("the line marked"));
        u.Click(QStringLiteral("Btn_cancel"));
        u.WaitClosed(QStringLiteral("WSELEC03"));

        openPanel(u);
        listPending(u);
        const int again = u.WaitRow(kGrid, kNotent, QStringLiteral("8002"));
        EXPECT_EQ(u.Ask([again] { return cellNow(again, kSelecc); }), QStringLiteral("S"));
        u.Click(QStringLiteral("Btn_cancel"));
        u.WaitClosed(QStringLiteral("WSELEC03"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT selecc FROM ZEP.CARGA1 WHERE aniio = 2025 AND emprempr = 1 AND emprsuc = 1 "
                                  "AND provnum = 810 AND notent = 8002")),
              QStringLiteral("S"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesElaborationPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

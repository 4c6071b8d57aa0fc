// The maize payment selection as the administrator takes it from UPELDORIX's
// menu: supplier 102 typed and listed, every line sent to bank and then
// cleared with the panel's buttons (the totals following), the panel closed
// with its close box and opened again on the empty supplier 0.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QLineEdit>

namespace {

using userpath::User;

using SingleWindowMaizeSelectionPath = userpath::ProgramTest;

// Reads the field off whichever screen is active at the moment of the call, so a wait can call it
// again and again while the panel opens. A missing screen or field gives "<no field>", which
// neither matches an expected amount nor passes for an empty field.
QString fieldNow(const QString& field) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}

void open(User& u) {
    u.Menu({QStringLiteral("Procesos"), QStringLiteral("Maíz"), QStringLiteral("2 Selección de facturas para pago")});
    u.WaitScreen(QStringLiteral("WMASELPAGO"));
}

TEST_P(SingleWindowMaizeSelectionPath, EveryLineToBankThenCleared) {
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("ADMIN"), QStringLiteral("Admin1"));
        open(u);
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVTotal")) == QStringLiteral("0.00"); }, "empty totals");
        // The supplier goes in first and Tab leaves the field before "Aceptar" is clicked; the RFC
        // awaited next shows that the number was matched to its supplier.
        u.TypeOver(QStringLiteral("edtQVVFprovnum"), QStringLiteral("102"));
        u.Press(Qt::Key_Tab);
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVFprovrfc")) == QStringLiteral("AGR990909ZZ6"); },
                    "the catalog's RFC");
        u.Click(QStringLiteral("Todo a Bancos"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVT_cheques")) == QStringLiteral("0.00"); }, "no cheques");
        // No fixed amount is expected here: the total is kept and compared with the bank sum. The
        // check against 0.00 matters, because two zero sums would also be equal and prove nothing.
        const QString total = u.Ask([] { return fieldNow(QStringLiteral("edtQVVTotal")); });
        EXPECT_NE(total, QStringLiteral("0.00"));
        EXPECT_EQ(u.Ask([] { return fieldNow(QStringLiteral("edtQVVT_bancos")); }), total);
        u.Click(QStringLiteral("Desmarcar Todo"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVTotal")) == QStringLiteral("0.00"); }, "cleared");
        u.NewMessages();
        u.Click(QStringLiteral("Envíos a Cheque / Banco:"));
        EXPECT_EQ(u.WaitMessage(QStringLiteral("No ha seleccionado")),
                  QStringList{QStringLiteral("Error: No ha seleccionado ninguna factura para su pago...")});
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WMASELPAGO"));
        open(u);
        // A count of 0 shows that supplier 102's list did not survive the closing of the panel.
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVRegistros")) == QStringLiteral("0"); }, "supplier 0");
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WMASELPAGO"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowMaizeSelectionPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

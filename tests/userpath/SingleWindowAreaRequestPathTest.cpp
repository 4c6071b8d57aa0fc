// The area's payment-request form as the clerk reaches it from "Utilerías":
// a wrong area refused, what is missing told, a transfer without its full
// bank reference refused, a cheque request accepted silently; the form keeps
// nothing, so it opens empty again.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QLineEdit>

#include <vector>

namespace {

using userpath::User;

// A single clerk's session, scripted in the lambda given to Run and repeated for each engine of
// BothEngines(). The script acts through User and reads boxes with fieldNow, always inside Ask or
// WaitUntil. Each refusal leaves the form open, so the steps build on what was typed before. The
// exit code and the full list of messages are checked after Run returns.
class SingleWindowAreaRequestPath : public userpath::ProgramTest {};

// A missing screen or box gives "<no field>" and not an empty string, so a wait for an emptied box
// cannot be met by a box that is not there.
QString fieldNow(const QString& field)
{
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}

void openForm(User& u)
{
    u.Menu({QStringLiteral("Utilerías"), QStringLiteral("Formato de solicitud de pago")});
    u.WaitScreen(QStringLiteral("WVUSOLPAGSERV"));
}

TEST_P(SingleWindowAreaRequestPath, TheFormSaysWhatIsMissingAndKeepsNothing)
{
    const QString area = QStringLiteral("La clave de área NO existe, para continuar capture una clave valida...");
    const QString missing = QStringLiteral("Para continuar debe capturar los datos que se solicitan en pantalla...");
    const QString bank = QStringLiteral("Para continuar con la Solicitud de Pago debe capturar la Cuenta Clabe");
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        openForm(u);
        u.TypeOver(QStringLiteral("edtQVVAreacve"), QStringLiteral("99"));
        u.Press(Qt::Key_Tab);
        u.WaitMessage(area);
        u.TypeOver(QStringLiteral("edtQVVAreacve"), QStringLiteral("20"));
        u.Press(Qt::Key_Tab);
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVAreanom")) == QStringLiteral("FINANZAS"); },
                    QStringLiteral("the area's name"));
        // Only the area is filled in by now, so the form must still ask for the rest.
        u.Click(QStringLiteral("Btn_enter"));
        u.WaitMessage(missing);

        u.TypeOver(QStringLiteral("edtQVVCorenume"), QStringLiteral("101"));
        u.Choose(QStringLiteral("cmbQVVSolicita"), QStringLiteral("JORGE LUIS MENDEZ SOTO"));
        u.Choose(QStringLiteral("cmbQVVReviso"), QStringLiteral("JORGE LUIS MENDEZ SOTO"));
        u.ClickWidget(QStringLiteral("radQVVPago_1"), 6, 8);   // on the option's circle
        // Seventeen digits, one short of the eighteen of a CLABE, so the transfer is refused.
        u.TypeOver(QStringLiteral("edtQVVCuenta"), QStringLiteral("07258000778899001"));
        u.TypeOver(QStringLiteral("edtQVVBanco"), QStringLiteral("BANORTE"));
        u.TypeOver(QStringLiteral("edtQVVSucbco"), QStringLiteral("12"));
        u.Click(QStringLiteral("Btn_enter"));
        u.WaitMessage(bank);

        u.ClickWidget(QStringLiteral("radQVVPago_0"), 6, 8);
        // Pressing the button before the account is cleared could test the cheque with the
        // transfer's data.
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVCuenta")).isEmpty(); },
                    QStringLiteral("the account cleared by Cheque"));
        // Drops the messages gathered so far, so that the check below sees only what the cheque
        // request brings.
        u.NewMessages();
        u.Click(QStringLiteral("Btn_enter"));
        u.Idle();
        EXPECT_EQ(u.NewMessages(), QStringList());
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(QStringLiteral("WVUSOLPAGSERV"));

        openForm(u);
        EXPECT_EQ(u.Ask([] { return fieldNow(QStringLiteral("edtQVVCorenume")); }), QStringLiteral("0"));
        EXPECT_EQ(u.Ask([] { return fieldNow(QStringLiteral("edtQVVAreanom")); }), QString());
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WVUSOLPAGSERV"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // The three are the wrong area, the missing data and the bank reference; a fourth from
    // anywhere in the session fails here.
    EXPECT_EQ(messages.size(), 3) << messages.join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowAreaRequestPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

// The payables program as the clerk starts it: the login screen, the work
// area, the main window with its names and version, and the way out.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QLabel>
#include <QSettings>

namespace {

using userpath::User;

class PayablesPath : public userpath::ProgramTest {};

TEST_P(PayablesPath, ClerkLogsInToThePayablesMenuAndLeavesWithEscape) {
    QSettings("ZEP", "ZEP").setValue("Administracion/VizoVovErorav", "SI");   // not the launcher's "S"
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        const QStringList labels = u.Ask([] {
            QStringList out;
            qv::MainForm* frame = qv::MainForm::Instance();
            qv::QVScreen* main = frame ? frame->ActiveScreen() : nullptr;
            if (!main) return out;
            out << main->windowTitle();
            for (const char* name : {"lbl5", "lbl8", "Txtsuc", "Txtuop", "Servi"})
                if (auto* l = main->findChild<QLabel*>(QLatin1String(name))) out << l->text();
            return out;
        });
        EXPECT_EQ(labels, (QStringList{"Módulo de Cuentas por Pagar", "Módulo de Cuentas por Pagar", "2.2.8",
                                       "OFICINAS CENTRALES", "Unidad Central", ""}));
        EXPECT_EQ(u.MenuBarEntries(), (QStringList{"Catálogos", "Procesos", "Reportes", "Utilerias"}));
        u.Press(Qt::Key_Escape);
        u.WaitUntil([] { return QV_DISP_MOD::Ended(); }, QStringLiteral("the end of the program"));
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(QSettings("ZEP", "ZEP").value("Administracion/VizoVovErorav").toString(), "N");
    EXPECT_EQ(messages, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

// The maize query as the administrator takes it from UPELDORIX's menu: the
// demo supplier 5701's lines paid in March 2025 listed with their totals,
// printed on the viewer (closed again), the panel closed with its button and
// opened again empty, then closed with its close box.
#include "PanelInput.h"
#include "Program.h"

#include "runtime/report/ReportViewer.h"

namespace {

using userpath::User;
using userpath::panels::Shown;
using userpath::panels::TypeInto;
using userpath::panels::ViewerText;

const QString kPanel = QStringLiteral("WMAREPORTES");

class SingleWindowMaizeQueriesPath : public userpath::ProgramTest {};

void open(User& u)
{
    u.Menu({QStringLiteral("Consultas"), QStringLiteral("Consulta de Facturas (Maíz)")});
    u.WaitScreen(kPanel);
}

TEST_P(SingleWindowMaizeQueriesPath, ListsPrintsAndReopens)
{
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("ADMIN"), QStringLiteral("Admin1"));
        open(u);
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("edtQVVCount")); }), QStringLiteral("0"));
        TypeInto(u, QStringLiteral("edtQVVFein"), QStringLiteral("01/03/2025"));
        TypeInto(u, QStringLiteral("edtQVVFefi"), QStringLiteral("31/03/2025"));
        TypeInto(u, QStringLiteral("edtQVVProvnum"), QStringLiteral("5701"));
        u.Click(QStringLiteral("Renovar"));
        // the maize line and its retention
        u.WaitUntil([] { return Shown(QStringLiteral("edtQVVCount")) == QStringLiteral("2"); }, "two lines");
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("edtQVVMaimpneto")); }), QStringLiteral("120,037.50"));
        u.Click(QStringLiteral("Imprimir"));
        u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer"));
        const QString shown = ViewerText(u);
        EXPECT_TRUE(shown.contains(QStringLiteral("GRANOS DEL VALLE SA DE CV"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("MQ-0001"))) << shown.toStdString();
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the viewer closed"));
        u.WaitScreen(kPanel);
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(kPanel);
        open(u);
        EXPECT_EQ(u.Ask([] { return Shown(QStringLiteral("edtQVVCount")); }), QStringLiteral("0"));
        u.CloseBox();
        u.WaitClosed(kPanel);
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowMaizeQueriesPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

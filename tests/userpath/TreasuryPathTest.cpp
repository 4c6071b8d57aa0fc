// The treasury program as its users meet it: the module launcher's flag, the
// login of a branch's clerk and of head office's treasurer, the work area and
// environment shown, and every entry of the treasury menu walked.
#include "Program.h"

#include "treasury/shell/UKRAVEN.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStringList>

namespace {

using userpath::User;

const QString kProgram = QStringLiteral("UKRAVEN");

QString launcherFlag() { return QSettings(QStringLiteral("ZEP"), QStringLiteral("ZEP")).value("Administracion/CtrlConDis").toString(); }

// A label of the main object as shown.
QString label(User& u, const char* name) {
    return u.Ask([name] {
        auto* f = qv::MainForm::Instance();
        auto* s = f ? f->ActiveScreen() : nullptr;
        auto* l = s ? s->findChild<QLabel*>(QLatin1String(name)) : nullptr;
        return l ? l->text() : QStringLiteral("<no label>");
    });
}

// Keys typed one by one, each into whatever has the focus when it comes (the
// first key on a grid cell opens the cell's editor, the next ones go to it).
void typeKeys(User& u, const QString& text) {
    for (const QChar ch : text) u.Type(QString(ch));
}

// The status bar's "Done" (asked on the program's thread).
bool done() { return qv::MainForm::Instance() && qv::MainForm::Instance()->Panel(2) == QLatin1String("Done"); }

class TreasuryPath : public userpath::ProgramTest {};

// The launcher's flag "S" starts the launcher's session without the login
// screen (here refused: the start values name nobody) and is set back to "N";
// the next start shows the login screen, and the clerk works in his branch
// and unit as the user table fixes them.
TEST_P(TreasuryPath, LauncherFlagThenLoginOfTheBranchClerk) {
    QSettings(QStringLiteral("ZEP"), QStringLiteral("ZEP")).setValue("Administracion/CtrlConDis", "S ");
    bool loginShown = false;
    Run(kProgram, [&](User& u) {
        u.WaitUntil(
            [&] {
                auto* f = qv::MainForm::Instance();
                if (f && f->ActiveScreen() && f->ActiveScreen()->screenName() == QLatin1String("WLOGIN")) loginShown = true;
                return QV_DISP_MOD::Ended();
            },
            QStringLiteral("the end of the refused launcher start"));
    });
    EXPECT_FALSE(loginShown);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Usuario o Contraseña incorrecta")});
    EXPECT_EQ(launcherFlag(), QStringLiteral("N"));
    EXPECT_EQ(exitCodes.size(), 1u);

    exitCodes.clear();
    messages.clear();
    Run(kProgram, [&](User& u) {
        LoginTo(u, QStringLiteral("SUCURSAL7"), QStringLiteral("Sucursal7"));
        EXPECT_EQ(label(u, "Txtsuc"), QStringLiteral("Sucursal Nuevo Leon"));
        EXPECT_EQ(label(u, "Txtuop"), QStringLiteral("Unidad Apodaca"));
        EXPECT_EQ(label(u, "Servi"), QStringLiteral("SERVIDOR DE PRUEBAS"));
        EXPECT_EQ(u.MenuBarEntries(), (QStringList{"Catálogos", "Procesos", "Consulta", "Reportes"}));
        // a branch's clerk with the right and no area: the branch requests panel
        u.NewMessages();
        u.Menu({"Procesos", "Egresos", "Gastos Semanales"});
        u.WaitScreen(QStringLiteral("WABCDISPERSIONSUC"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WABCDISPERSIONSUC"));
        // head office's options are not the branch's
        u.Menu({"Procesos", "Autoriza"});
        u.WaitMessage(QStringLiteral("Usuario No Autorizado!"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(launcherFlag(), QStringLiteral("N"));
}

// Head office's treasurer keeps the unit's treasury signatories: a title
// changed and confirmed is there when the screen is opened again from the
// menu; the branch's clerk adds the signatory of a requesting area, leaves
// the lines, closes, and finds it on reopening.
TEST_P(TreasuryPath, SignatoriesAreKeptAcrossCloseAndReopen) {
    Run(kProgram, [&](User& u) {
        LoginTo(u, QStringLiteral("TESORERO"), QStringLiteral("Tesorero1"));
        const QStringList treasury{"Catálogos", "Firmas de Oficios", "Tesorería"};
        u.Menu(treasury);
        u.WaitScreen(QStringLiteral("TFIRMASTESORERIA"));
        EXPECT_EQ(u.Panel(1), QStringLiteral("Actualiza"));
        EXPECT_EQ(u.FocusName(), QStringLiteral("edtQVA1578"));
        u.TabTo(QStringLiteral("edtQVA1584"));
        u.Press(Qt::Key_End);
        u.Press(Qt::Key_Home, Qt::ShiftModifier);
        u.Type(QStringLiteral("tesorera general interina"));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil(done, QStringLiteral("the change done"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("TFIRMASTESORERIA"));
        u.Menu(treasury);
        u.WaitScreen(QStringLiteral("TFIRMASTESORERIA"));
        EXPECT_EQ(u.Ask([] {
            auto* s = qv::MainForm::Instance()->ActiveScreen();
            auto* e = s ? s->findChild<QLineEdit*>(QStringLiteral("edtQVA1584")) : nullptr;
            return e ? e->text() : QString();
        }), QStringLiteral("TESORERA GENERAL INTERINA"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("TFIRMASTESORERIA"));
        Quit(u);
    });
    EXPECT_EQ(Peek(QStringLiteral("SELECT titulo1 FROM ZEP.FIRMASTESORERIA WHERE SucCve = 1 AND UopCve = 1 AND constes = 1")),
              QStringLiteral("TESORERA GENERAL INTERINA"));

    exitCodes.clear();
    Run(kProgram, [&](User& u) {
        LoginTo(u, QStringLiteral("SUCURSAL7"), QStringLiteral("Sucursal7"));
        const QStringList requests{"Catálogos", "Firmas de Oficios", "Cédula de Solicitud de Recursos"};
        u.Menu(requests);
        u.WaitScreen(QStringLiteral("TFIRMSOL"));
        EXPECT_EQ(u.FocusName(), QStringLiteral("edtQVA1749"));
        u.TabTo(QStringLiteral("ctrS15gs"));
        u.ClickCell(QStringLiteral("ctrS15gs"), 2, 0);   // the new-line position, under the two lines
        typeKeys(u, QStringLiteral("720"));
        u.Press(Qt::Key_Tab);
        typeKeys(u, QStringLiteral("ines salazar"));
        u.Press(Qt::Key_Tab);
        typeKeys(u, QStringLiteral("jefa de compras"));
        u.Press(Qt::Key_Tab);
        u.WaitRow(QStringLiteral("ctrS15gs"), 1, QStringLiteral("INES SALAZAR"));
        u.Click(QStringLiteral("Salir"));   // from the lines: the header and the line are committed
        u.WaitClosed(QStringLiteral("TFIRMSOL"));
        u.Menu(requests);
        u.WaitScreen(QStringLiteral("TFIRMSOL"));
        EXPECT_GE(u.WaitRow(QStringLiteral("ctrS15gs"), 1, QStringLiteral("INES SALAZAR")), 0);
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("TFIRMSOL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT cargoareasol FROM ZEP.FIRMSOL1 WHERE SucCve = 7 AND UopCve = 3 AND "
                                  "areasolicitante = 720")),
              QStringLiteral("JEFA DE COMPRAS"));
}

INSTANTIATE_TEST_SUITE_P(Engines, TreasuryPath, zeptest::BothEngines(), zeptest::EngineName);

// What an entry does.
constexpr const char* kRefused = "!";    // "No esta Autorizado para Utilizar esta Opcion" only
constexpr const char* kBoth = "!!";      // that, then "Usuario No Autorizado!"
constexpr const char* kOwn = "!o";       // "Usuario No Autorizado!" only
constexpr const char* kMissing = "-";    // "Opción no disponible": nothing is built behind it
constexpr const char* kNothing = "";     // no screen and no message
constexpr const char* kPrompt = "?";     // a report's parameter prompt, cancelled

struct ScreenKind {
    const char* name;
    const char* closeButton;
};
const ScreenKind kScreens[] = {{"TVTABCO", "Salir"}, {"TFIRMASTESORERIA", "Salir"}, {"TFIRMSOL", "Salir"},
                               {"WABCCODIAREASAUT", "Cerrar"}, {"WABCDISPERSIONSUC", "Salir"},
                               {"WABCDIS", "Salir"}, {"WABCCONCENTRACION", "Salir"}, {"WRESUMENCON", "Salir"},
                               {"WREP_CONSOLIDA", "Salir"}, {"TCAPDISPONIBLE", "Salir"}, {"WDETAPLPAGOS", "Salir"},
                               {"WRESUMENRECENV", "Salir"}, {"WRESUMENRECENVDETA", "Salir"},
                               {"WRESUMENCONDIS", "Salir"}, {"WXCONSULTA", "Cerrar"}, {"WIMPTRAMITE", "Salir"}};

struct Entry {
    QStringList path;
    const char* treasurer;   // head office, branch 1 unit 1
    const char* clerk;       // branch 7 unit 3
};

const Entry kEntries[] = {
    {{"Catálogos", "Partidas"}, kRefused, kRefused},
    {{"Catálogos", "Firmas de Oficios", "Tesorería"}, "TFIRMASTESORERIA", kBoth},
    {{"Catálogos", "Firmas de Oficios", "Áreas de Autorización"}, "WABCCODIAREASAUT", kBoth},
    {{"Catálogos", "Firmas de Oficios", "Cédula de Solicitud de Recursos"}, "TFIRMSOL", "TFIRMSOL"},
    {{"Catálogos", "Bancos"}, "TVTABCO", kRefused},
    {{"Procesos", "Ingresos", "Captura de Disponible"}, "TCAPDISPONIBLE", kBoth},
    {{"Procesos", "Egresos", "Gastos Semanales"}, "WABCDIS", "WABCDISPERSIONSUC"},
    {{"Procesos", "Egresos", "Concentración de Fondos"}, "WABCCONCENTRACION", "WABCCONCENTRACION"},
    {{"Procesos", "Autoriza"}, kBoth, kBoth},
    {{"Procesos", "Generación de Disponibilidad Líquida"}, "WDETAPLPAGOS", kRefused},
    {{"Consulta", "Concentración y Dispersión de Fondos"}, "WXCONSULTA", "WXCONSULTA"},
    {{"Reportes", "Egresos", "Estado del Trámite"}, "WIMPTRAMITE", "WIMPTRAMITE"},
    {{"Reportes", "Egresos", "Movimientos a Radicar"}, kPrompt, kPrompt},
    {{"Reportes", "Egresos", "Relación a Detalle de Concentración de Recursos"}, kPrompt, kPrompt},
    {{"Reportes", "Egresos", "Relación a Detalle de Dispersión de Recursos"}, kPrompt, kPrompt},
    {{"Reportes", "Egresos", "Resúmen de Recursos Enviados a Sucursales"}, "WRESUMENRECENV", kPrompt},
    {{"Reportes", "Egresos", "Resumen de Recursos Enviados a Sucursales (por fecha de solicitud de pago)"},
     "WRESUMENRECENVDETA", kNothing},
    {{"Reportes", "Ingresos", "Resúmen de Concentración de Fondos"}, "WRESUMENCON", kPrompt},
    {{"Reportes", "Ingresos", "Concentración y Dispersión de Fondos"}, "WRESUMENCONDIS", kPrompt},
    {{"Reportes", "Ingresos", "Detalle de Concentración y Dispersión de Fondos"}, kPrompt, kPrompt},
    {{"Reportes", "Detalle de Pagos de Aplicación"}, "WDETAPLPAGOS", "WDETAPLPAGOS"},
    {{"Reportes", "Resumen de Recursos Enviados"}, kNothing, kNothing},
    {{"Reportes", "Reporte Concenrtracion Consolidado"}, "WREP_CONSOLIDA", kBoth},
};

const ScreenKind* kindOf(const QString& name) {
    for (const ScreenKind& k : kScreens)
        if (name == QLatin1String(k.name)) return &k;
    return nullptr;
}

// Every entry of the treasury menu, as head office's treasurer and as a
// branch's clerk: clicked, what it opened closed (the first time with its own
// button, the second with its window's close box), clicked again. Each does
// what the user's rights, work area and the built screens say, and the
// program stays on its main object with the treasury menu.
class TreasuryMenuWalk : public userpath::ProgramTest {
protected:
    void Once(User& u, const Entry& e, const QString& expected, bool closeBox) {
        const std::string where = e.path.join(QStringLiteral(" > ")).toStdString();
        u.NewMessages();
        u.Menu(e.path);
        const QString refused = QStringLiteral("No esta Autorizado para Utilizar esta Opcion");
        const QString own = QStringLiteral("Usuario No Autorizado!");
        if (const ScreenKind* kind = kindOf(expected)) {
            u.WaitScreen(expected);
            EXPECT_EQ(u.CutTitle(), QStringList()) << where << ": title shown whole";
            EXPECT_EQ(u.CutLabels(), QStringList()) << where << ": captions shown whole";
            EXPECT_EQ(u.CutFields(), QStringList()) << where << ": labels, fields and values shown whole";
            EXPECT_EQ(u.CutCells(), QStringList()) << where << ": headings and cells shown whole";
            EXPECT_EQ(u.OutsideWorkArea(), QStringList()) << where << ": inside the work area";
            // a window without control box is closed by its own button
            if (closeBox && u.HasCloseBox()) u.CloseBox();
            else u.Click(QString::fromLatin1(kind->closeButton));
            u.WaitClosed(expected);
            EXPECT_EQ(u.NewMessages(), QStringList()) << where;
        } else if (expected == QLatin1String(kRefused)) {
            EXPECT_EQ(u.WaitMessage(refused), QStringList{refused}) << where;
        } else if (expected == QLatin1String(kBoth)) {
            QStringList shown = u.WaitMessage(refused);
            if (shown.size() < 2) shown += u.WaitMessage(own);
            EXPECT_EQ(shown, (QStringList{refused, own})) << where;
        } else if (expected == QLatin1String(kOwn)) {
            EXPECT_EQ(u.WaitMessage(own), QStringList{own}) << where;
        } else if (expected == QLatin1String(kPrompt)) {
            u.ClickInWindow(QStringLiteral("Cancel"));
        } else if (expected == QLatin1String(kMissing)) {
            EXPECT_EQ(u.WaitMessage(QStringLiteral("Opción no disponible")), QStringList{"Opción no disponible"}) << where;
        }
        u.WaitScreen(kProgram);
        u.Idle();
        EXPECT_EQ(u.ActiveScreen(), kProgram) << where;
        EXPECT_EQ(u.MenuBarEntries().value(0), QStringLiteral("Catálogos")) << where;
        if (expected.isEmpty()) EXPECT_EQ(u.NewMessages(), QStringList()) << where;
    }

    void Walk(const QString& account, const QString& password, bool clerk) {
        Run(kProgram, [&](User& u) {
            LoginTo(u, account, password);
            // the branch clerk on a 1280 × 800 monitor, the treasurer on a 1440 × 900 one
            u.FrameSize(clerk ? 1280 : 1440, clerk ? 800 : 900);
            for (const Entry& e : kEntries) {
                const QString expected = QString::fromUtf8(clerk ? e.clerk : e.treasurer);
                Once(u, e, expected, false);
                Once(u, e, expected, true);
            }
            Quit(u);
        });
        EXPECT_EQ(exitCodes, std::vector<int>{0});
    }
};

TEST_P(TreasuryMenuWalk, EveryEntryAsHeadOfficeTreasurer) {
    Walk(QStringLiteral("TESORERO"), QStringLiteral("Tesorero1"), false);
}
TEST_P(TreasuryMenuWalk, EveryEntryAsBranchClerk) {
    Walk(QStringLiteral("SUCURSAL7"), QStringLiteral("Sucursal7"), true);
}

INSTANTIATE_TEST_SUITE_P(Engines, TreasuryMenuWalk, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

// The windows a screen's own buttons open, in each of the four programs, at
// 1280 × 800: the screen opened from the real menu, what the clerk gives first
// where the button needs it (a field typed, a grid row picked), its button
// pressed, and every window it opens (a child screen, a list, a form, a
// dialog) shows its captions, fields, values, headings and the amounts, dates
// and keys of its first grid rows whole, inside the work area. Each window is
// closed with its close box (a dialog with its own "Cancel"), then the screen
// it came from. Only buttons that open a window without writing, printing or
// asking for a file are pressed.
#include "ElaborationPanel.h"
#include "Program.h"

#include "runtime/core/Clock.h"

#include <QApplication>
#include <QDate>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

namespace {

using userpath::User;

// What the clerk gives on a window before pressing one of its buttons.
using Input = std::function<void(User&)>;

// A button of the active screen and the window it opens.
struct Press {
    const char* button;   // caption, tool tip or object name
    const char* window;   // the screen's object name (a dialog's, with `dialog`)
    Input before = {};    // on the window the button is on, before the press
    bool dialog = false;  // the window is a dialog of its own, not a screen
};

struct ButtonWindows {
    QStringList menu;
    const char* screen;           // what the menu entry opens
    std::vector<Press> presses;   // one after the other, each on the window the previous opened
    bool viewerFirst = false;     // the screen first shows a report on the viewer, closed by the clerk
    bool fromScreen = false;      // each press on the screen itself, the window it opened closed first
};

// A grid row of the active screen picked with a click on one of its cells:
// the first row showing `text` in column `key`.
Input pick(const char* grid, int key, const char* text, int column = -1) {
    return [=](User& u) {
        const QString g = QString::fromLatin1(grid);
        u.ClickCell(g, u.WaitRow(g, key, QString::fromLatin1(text)), column < 0 ? key : column);
    };
}

// Waits until a grid of the active screen lists a row showing `text` in `column`.
Input listed(const char* grid, int column, const char* text) {
    return [=](User& u) { u.WaitRow(QString::fromLatin1(grid), column, QString::fromLatin1(text)); };
}

// Inputs given one after the other.
Input then(Input first, Input second) {
    return [=](User& u) {
        first(u);
        second(u);
    };
}

// A box typed over and left with the key given.
Input type(const char* field, const char* text, int leave = Qt::Key_Tab) {
    return [=](User& u) {
        u.TypeOver(QString::fromLatin1(field), QString::fromUtf8(text));
        u.Press(leave);
    };
}

Input click(const char* button) {
    return [=](User& u) { u.Click(QString::fromUtf8(button)); };
}

Input choose(const char* combo, const char* entry) {
    return [=](User& u) { u.Choose(QString::fromLatin1(combo), QString::fromUtf8(entry)); };
}

// The revenue clerk.
const ButtonWindows kRevenue[] = {
    {{"Catálogos", "Bancos"}, "TVTABCO", {{"Seleccionar", "WQV05B0"}}},
    {{"Catálogos", "Conceptos de Ingresos"}, "TCONCEPFAC", {{"Seleccionar", "WQV04D0"}}},
    {{"Catálogos", "Canales KELD"}, "TCATCANALES", {{"Seleccionar", "WQV0AK0"}}},
    {{"Catálogos", "Clientes Diversos"}, "WABCCLIEXT", {{"Agregar", "TCATEMP"}, {"Bancos", "WCATBANEXT"}}},
    {{"Procesos", "Documentos Fiscales"}, "WABCFACTURAS",
     {{"Facturas por Penalización", "WFACTPENALIZA"}, {"...", "WSELECCIONAPROV"}}},
    {{"Procesos", "Facturar Movimientos 151"}, "WCONSULTA151", {{"...", "WSELECCIONACANAL"}}},
    {{"Procesos", "Facturar Movimientos 151"}, "WCONSULTA151", {{"Selecciona U.O.", "WSELEUNIOPE"}}},
    {{"Cobranza", "CFDI de Pagos", "Selección Facturas Cobradas"}, "WCONSULTA_FACT", {{"...", "WLISTASELECCION"}}},
    {{"Cobranza", "Cuentas Por Cobrar", "Antigûedad de Saldos"}, "WCONSULTA_CXC1", {{"...", "WLISTASELECCIONSALDO"}}},
    // a demo draft of 2025 listed and chosen: its capture opens on it
    {{"Procesos", "Documentos Fiscales"}, "WABCFACTURAS",
     {{"Modificar", "TFACTTMP",
       then(then(type("edtQVVAyofact1", "2025"), choose("cmbQVVTipofiltro", "Facturas")),
            then(pick("ctrS8gs", 3, "00009001"), click("Aceptar")))}}},
    {{"Cobranza", "Recibo Ingreso Sin CFDI"}, "WABCRECIBOS",
     {{"Modificar", "TFACT", then(pick("ctrS7gs", 4, "00000010"), click("Aceptar"))}}},
    {{"Procesos", "Documentos Pendientes x Timbrar"}, "WABCPORTIMBRAR",
     {{"Modificar", "TPORTIMBRAR",
       then(then(type("edtQVVAyofact1", "2026"), choose("cmbQVVTipofiltro", "Facturas")),
            then(pick("ctrS7gs", 3, "00000001"), click("Aceptar")))}}},
    // client 1's masks listed: a new one for the client
    {{"Catálogos", "Mascaras de Facturacion"}, "WMASCARAFACT",
     {{"Añadir", "TCLIENTEDIVERMASK",
       then(type("edtQVVCtenemp", "1", Qt::Key_Return), listed("ctrS5gs", 7, "394.68"))}}},
};

// The revenue administrator, on the suppliers' catalog the clerk may not open.
const ButtonWindows kRevenueAdministrator[] = {
    {{"Catálogos", "Proveedores"}, "TCATPROV", {{"Seleccionar", "WQV00D0"}}},
};

// Supplier 810's lines of 2025 in the status named on the contra-recibo
// elaboration panel, and one of them picked by its delivery note.
Input lines(const char* status) {
    return [=](User& u) {
        userpath::elaboration::listLines(u, QStringLiteral("2025"), QString::fromUtf8(status));
    };
}
Input line(const char* note) {
    return pick("ctrS13gs", userpath::elaboration::kNotent, note, userpath::elaboration::kImprne);
}

// The payables clerk.
const ButtonWindows kPayables[] = {
    {{"Procesos", "2  Elaboración de contra recibos"}, "WSELEC03", {{"Contra recibo", "WCPIMPOCR"}}, true},
    // the dialog stands beside the panel: closed, it gives the panel back the front
    {{"Procesos", "6 Selección de documentos para su pago"}, "WSELEC01", {{"Publicacion parcial", "WCPENVIOFACTO"}}},
    // supplier 810's lines of 2025, each button on the line it takes
    {{"Procesos", "2  Elaboración de contra recibos"}, "WSELEC03",
     {{.button = "Factura", .window = "AskDia2",
       .before = then(lines("Pendientes de contrarrecibo"), line("8003")), .dialog = true},
      {"Redondeo", "WCPAJUSTE", line("8001")},
      {"Vencimiento", "WVENFOLIO"},
      {"CFDI Proveedor", "WCPREPOSITORIO4", line("8002")},
      {"CFDI Propio", "WCPREPOSITORIO2", line("8006")},
      // the delivery note on contra-recibo 2501
      {"Ajuste", "WCPAJUSTE", then(lines("Pendientes de pago"), line("8007"))}},
     true, true},
    // adjustment folio 1 with its first line
    {{"Procesos", "5  Captura de ajustes"}, "TAJUSTE",
     {{"CFDI Proveedores", "WCPREPOSITORIO44",
       then(then(type("edtQVA711", "2026"), type("edtQVA712", "1")), pick("ctrS15gs", 1, "4480", 11))},
      {"CFDI Velmora", "WCPREPOSITORIO22", pick("ctrS15gs", 1, "4480", 11)}},
     false, true},
};

// The single window's administrator (every right, both lists).
const ButtonWindows kSingleWindow[] = {
    {{"Catálogos", "Proveedores de bienes y servicios"}, "WCPCATPROV", {{"Agregar registro", "WCPINSERTAPROV"}}},
    {{"Catálogos", "Días de Descanso"}, "WGENERADIADESCANSO", {{"Agregar", "WAGREGADIADESCANSO"}}},
    {{"Procesos", "Ventanilla Única", "1 Captura de facturas y elaboración de contra recibos"}, "WVUMAESTRO",
     {{"...", "WCPLISTAPROV"}}},
    {{"Procesos", "Maíz", "2 Selección de facturas para pago"}, "WMASELPAGO",
     {{"Consulta Envíos a Sucursal", "WVUCONENVSUC"}}},
    {{"Procesos", "Maíz", "2 Selección de facturas para pago"}, "WMASELPAGO",
     {{"Consulta Cheques/Bancos", "TVENTAUTEM"}}},
    {{"Procesos", "Maíz", "4 Pase Automatico del Zavod a Contratos Maiz"}, "WMAIZ_CONTRATOS",
     {{"Contrato :", "WDISPONIBLEMAIZ"}}},
};

// The single window's clerk, in the work area whose suppliers the demo has.
const ButtonWindows kSingleWindowClerk[] = {
    // the first supplier of the catalog
    {{"Catálogos", "Proveedores de bienes y servicios"}, "WCPCATPROV",
     {{"Modificar", "TCPPROVEEDORES",
       then(type("edtQVVCpprovrfc", "PAP", Qt::Key_F5), pick("ctrS4gs", 0, "PAP900101AB1"))}}},
    // the supplier's invoice A-102, then its IEPS
    {{"Procesos", "Ventanilla Única", "1 Captura de facturas y elaboración de contra recibos"}, "WVUMAESTRO",
     {{"Modificar", "TVUFACTURAS",
       then(type("edtQVVFprovrfc", "pap900101ab1", Qt::Key_F5), pick("ctrS5gs", 2, "A-102"))},
      {"Promptieps", "TFFACTURASIEPS"}}},
    // the supplier's first contra-recibo owed
    {{"Procesos", "Ventanilla Única", "2 Selección de contra recibos para pago"}, "WVUSELECCCR",
     {{"Asignación de ZAVOD", "WVUPONECEGAP",
       then(then(type("edtQVVCrprovrfc", "sel010101aa1"), click("Renovar")), pick("ctrS8gs", 0, "301"))}}},
};

// Head office's treasurer (the banks' catalog and its list are the revenue
// program's, walked there).
const ButtonWindows kTreasurer[] = {
    {{"Procesos", "Ingresos", "Captura de Disponible"}, "TCAPDISPONIBLE", {{"Seleccionar", "WQV08W0"}}},
    {{"Procesos", "Egresos", "Concentración de Fondos"}, "WABCCONCENTRACION", {{"Agregar", "TCONCENTRACION"}}},
    // head office's unsent concentration 3 chosen
    {{"Procesos", "Egresos", "Concentración de Fondos"}, "WABCCONCENTRACION",
     {{"Modificar", "TCONCENTRACION", then(pick("ctrS7gs", 2, "3"), click("Aceptar"))}}},
};

// Branch 7's clerk: a new request for the Monday to come.
const ButtonWindows kBranchTreasury[] = {
    {{"Procesos", "Egresos", "Gastos Semanales"}, "WABCDISPERSIONSUC",
     {{"Agregar", "TDISPERSIONPRUEBA", [](User& u) {
           const QDate today = qv::clock::Today();
           const QString monday = today.addDays(8 - today.dayOfWeek()).toString(QStringLiteral("dd/MM/yyyy"));
           u.TypeOver(QStringLiteral("edtQVVFecha_solpago"), monday);
           u.Press(Qt::Key_Tab);
       }}}},
};

bool viewerShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("qv::report::ReportViewer")) return true;
    return false;
}

// The shown window of its own of that name (a dialog), or none.
QWidget* windowNamed(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == name) return w;
    return nullptr;
}

class ButtonWindowsWalk : public userpath::ProgramTest {
protected:
    // Every case of the table, in one run of the program: what a clerk could
    // not read whole on each window a button opened, named after it.
    template <size_t N>
    void Walk(const QString& program, const QString& account, const QString& password,
              const ButtonWindows (&cases)[N]) {
        Run(program, [&](User& u) {
            LoginTo(u, account, password);
            u.FrameSize(1280, 800);
            QStringList cut;
            for (const ButtonWindows& c : cases) {
                const QString screen = QString::fromLatin1(c.screen);
                u.Menu(c.menu);
                if (c.viewerFirst) {
                    u.WaitUntil(viewerShown, QStringLiteral("the report the screen shows first"));
                    u.ClickInWindow(QStringLiteral("Cerrar"));
                }
                u.WaitScreen(screen);
                u.Idle();
                QStringList open{screen};
                for (const Press& p : c.presses) {
                    if (p.before) {
                        p.before(u);
                        u.Idle();
                    }
                    u.Click(QString::fromUtf8(p.button));
                    const QString window = QString::fromLatin1(p.window);
                    if (p.dialog) {
                        u.WaitUntil([window] { return windowNamed(window) != nullptr; }, window);
                        u.Idle();
                        for (const QString& what : u.CutAnything(u.Ask([window] { return windowNamed(window); })))
                            cut << window + QStringLiteral(": ") + what;
                        u.ClickInWindow(QStringLiteral("Cancel"));
                        u.WaitUntil([window] { return windowNamed(window) == nullptr; },
                                    window + QStringLiteral(" closed"));
                        u.WaitScreen(open.last());
                        continue;
                    }
                    u.WaitScreen(window);
                    u.Idle();
                    for (const QString& what : u.CutTitle() + u.CutLabels() + u.CutCells() + u.CutFields() + u.OutsideWorkArea())
                        cut << window + QStringLiteral(": ") + what;
                    if (c.fromScreen) {
                        u.CloseBox();
                        u.WaitClosed(window);
                        u.WaitScreen(screen);
                        u.Idle();
                    } else {
                        open << window;
                    }
                }
                while (!open.isEmpty()) {
                    const QString last = open.takeLast();
                    u.CloseBox();
                    u.WaitClosed(last);
                    u.WaitScreen(open.isEmpty() ? program : open.last());
                }
                u.WaitScreen(program);
            }
            EXPECT_EQ(cut, QStringList());
            Quit(u);
        });
        EXPECT_EQ(exitCodes, std::vector<int>{0});
    }
};

TEST_P(ButtonWindowsWalk, Revenue) {
    Walk(QStringLiteral("UTERVAL"), QStringLiteral("CAPTURA"), QStringLiteral("Captura1"), kRevenue);
    exitCodes.clear();
    Walk(QStringLiteral("UTERVAL"), QStringLiteral("ADMIN"), QStringLiteral("Admin1"), kRevenueAdministrator);
}

TEST_P(ButtonWindowsWalk, Payables) {
    Walk(QStringLiteral("UMOSKARIN"), QStringLiteral("CAPTURA"), QStringLiteral("Captura1"), kPayables);
}

TEST_P(ButtonWindowsWalk, SingleWindow) {
    Walk(QStringLiteral("UPELDORIX"), QStringLiteral("ADMIN"), QStringLiteral("Admin1"), kSingleWindow);
    exitCodes.clear();
    Walk(QStringLiteral("UPELDORIX"), QStringLiteral("CAPTURA"), QStringLiteral("Captura1"), kSingleWindowClerk);
}

TEST_P(ButtonWindowsWalk, Treasury) {
    Walk(QStringLiteral("UKRAVEN"), QStringLiteral("TESORERO"), QStringLiteral("Tesorero1"), kTreasurer);
    exitCodes.clear();
    Walk(QStringLiteral("UKRAVEN"), QStringLiteral("SUCURSAL7"), QStringLiteral("Sucursal7"), kBranchTreasury);
}

INSTANTIATE_TEST_SUITE_P(Engines, ButtonWindowsWalk, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

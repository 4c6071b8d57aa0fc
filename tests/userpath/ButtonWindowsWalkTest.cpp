// The windows a screen's own buttons open, in each of the four programs, at
// 1280 × 800: the screen opened from the real menu, its button pressed, and
// every window it opens (a child screen, a list, a form, a dialog) shows its
// captions, fields, values, headings and the amounts, dates and keys of its
// first grid rows whole, inside the work area. Each window is closed with its
// close box, then the screen it came from. Only buttons that open a window
// without writing, printing or asking for a file are pressed.
#include "Program.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace {

using userpath::User;

// A button of the active screen and the window it opens.
struct Press {
    const char* button;   // caption, tool tip or object name
    const char* window;   // the screen's object name
};

struct ButtonWindows {
    QStringList menu;
    const char* screen;           // what the menu entry opens
    std::vector<Press> presses;   // one after the other, each on the window the previous opened
    bool viewerFirst = false;     // the screen first shows a report on the viewer, closed by the clerk
};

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
};

// The revenue administrator, on the suppliers' catalog the clerk may not open.
const ButtonWindows kRevenueAdministrator[] = {
    {{"Catálogos", "Proveedores"}, "TCATPROV", {{"Seleccionar", "WQV00D0"}}},
};

// The payables clerk.
const ButtonWindows kPayables[] = {
    {{"Procesos", "2  Elaboración de contra recibos"}, "WSELEC03", {{"Contra recibo", "WCPIMPOCR"}}, true},
    // the dialog stands beside the panel: closed, it gives the panel back the front
    {{"Procesos", "6 Selección de documentos para su pago"}, "WSELEC01", {{"Publicacion parcial", "WCPENVIOFACTO"}}},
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

// Head office's treasurer (the banks' catalog and its list are the revenue
// program's, walked there).
const ButtonWindows kTreasurer[] = {
    {{"Procesos", "Ingresos", "Captura de Disponible"}, "TCAPDISPONIBLE", {{"Seleccionar", "WQV08W0"}}},
    {{"Procesos", "Egresos", "Concentración de Fondos"}, "WABCCONCENTRACION", {{"Agregar", "TCONCENTRACION"}}},
};

bool viewerShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("qv::report::ReportViewer")) return true;
    return false;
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
                    u.Click(QString::fromUtf8(p.button));
                    const QString window = QString::fromLatin1(p.window);
                    u.WaitScreen(window);
                    u.Idle();
                    for (const QString& what : u.CutLabels() + u.CutCells() + u.CutFields() + u.OutsideWorkArea())
                        cut << window + QStringLiteral(": ") + what;
                    open << window;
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
}

TEST_P(ButtonWindowsWalk, Treasury) {
    Walk(QStringLiteral("UKRAVEN"), QStringLiteral("TESORERO"), QStringLiteral("Tesorero1"), kTreasurer);
}

INSTANTIATE_TEST_SUITE_P(Engines, ButtonWindowsWalk, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

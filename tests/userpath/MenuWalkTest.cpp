// Every entry of the revenue menu, as the clerk and as the administrator:
// clicked, the screen behind it closed (the first time with its own button,
// the second time with the close box of its window), clicked again and
// closed again. No entry may bring the program down or show an empty
// window; each does what the user's rights and the built screens say, a
// screen shows its captions, headings, labels and fields whole, and it shows
// the menu of its kind: the default menu for the screens that keep it, none
// for the transactions and work panels that hide it.
#include "Program.h"

#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRect>
#include <QStringList>
#include <QTableView>
#include <QWidget>

namespace {

using userpath::User;

// What an entry does.
constexpr const char* kRefused = "!";   // "No esta Autorizado para Utilizar esta Opcion"
constexpr const char* kMissing = "-";   // "Opción no disponible": nothing is built behind it
constexpr const char* kNothing = "";    // no screen and no message
constexpr const char* kReport = "?";    // the report's parameter dialog (cancelled)

// The screens behind the menu: their own close button, and whether they show
// the frame's default menu while active (the others hide the menu).
struct ScreenKind {
    // Compared with the expected outcome in kindOf, and the same text is then what Once waits for
    // as the active screen, so it must be the screen's own name to the letter.
    const char* name;
    // The caption handed to u.Click when the window is not closed by its close box. It is "Salir"
    // or "Cerrar" depending on the screen, with no rule to derive it from, which is why it stands
    // in the table.
    const char* closeButton;
    bool defaultMenu;
};
// Being listed here is what makes an expected outcome a screen. An entry whose screen has no row
// would get null from kindOf, and Once would then take none of its branches: it would neither wait
// for the screen nor close it, and the trouble would show only at the wait for UTERVAL. A new
// screen in kEntries therefore needs its row here too.
const ScreenKind kScreens[] = {
    {"TUOPERATIVAS", "Salir", false},     {"TVTABCO", "Salir", false},
    {"TCATPROV", "Salir", false},         {"WABCFACTURAS", "Salir", false},
    {"WABCNNOTACARGOIVA", "Salir", false}, {"WCONSULTAFACTURAS", "Salir", false},
    {"WABCRECIBOS", "Salir", false},
    {"WPASOBANCOS", "Salir", true},       {"WWKGENERACFDOLD", "Cerrar", true},
    {"WWKREIMPRESIONCFDI", "Cerrar", true}, {"WWKGENERACFDOLDNC", "Cerrar", true},
    {"WFACEMI", "Salir", false},          {"WFACEMIFECHAS", "Salir", false},
    {"WFACEMIDETA", "Salir", false},      {"WREPINGFECHAS", "Salir", false},
    {"WVALIDAFACTU", "Salir", false},
    {"WABCPORCOBRAR", "Salir", false},
    {"WCONSULTA_CXC1", "Salir", true},    {"WCONSULTA_CXC3", "Salir", true},
    {"WCXC_EDOCTA", "Salir", true},       {"WCXC_EDOCTAGLOBAL", "Salir", true},
    {"WABCPORTIMBRAR", "Salir", false},
    {"WABCCLIEXT", "Cerrar", false},      {"TCONCEPFAC", "Salir", false},
    {"WMASCARAFACT", "Cerrar", true},     {"TCATCANALES", "Salir", true},
    {"WCONSULTA151", "Cerrar", true},     {"WCFDI_SUSTITUYE", "Cerrar", true},
    {"WDESMARCA151", "Cerrar", true},
    {"TPROGRAKELD", "Salir", true},       {"TCATPROGSKELD", "Salir", true},
    {"WSELECCIONCEGAP151", "Cerrar", true}, {"WSELECCIONFACTURASERVICIO", "Cerrar", true},
    {"WCONSULTA_FACT", "Salir", true},
    {"WREPORTEPPDPUE", "Salir", false},   {"WSELECCCEGAPEXCEL", "Cerrar", true},
    {"WCONSULTA_BONI", "Salir", true},
};

// One menu entry with what it must do for each of the two accounts. Walk picks one of the two
// outcome columns and Once works out from its text whether to expect a screen, a dialog, a message
// or silence.
struct Entry {
    // The captions from the menu bar down to the entry, two or three deep. Joined with " > " they
    // also name the entry in failure texts.
    QStringList path;
    const char* captura;   // a screen's name or one of the outcomes above
    // The administrator's outcome is not simply the clerk's with more rights: "Elaboracion ZAVOD
    // Servicios" opens a screen for the clerk and does nothing for the administrator, while
    // "Proveedores" is refused to the clerk and opens TCATPROV for the administrator. Both columns
    // have to be set on their own.
    const char* admin;
};

// Clicked from top to bottom in one run of the program, each entry starting from the main object
// because Once goes back there. The captions are passed on as spelled here, odd spacing and
// spelling included ("deTimbrar", "D.I.F.   MENUS"), so tidying one up changes what is looked for
// in the menu.
const Entry kEntries[] = {
    {{"Catálogos", "Datos de la U. Operativa"}, "TUOPERATIVAS", "TUOPERATIVAS"},
    {{"Catálogos", "Empleados"}, kRefused, kNothing},
    {{"Catálogos", "Clientes Diversos"}, "WABCCLIEXT", "WABCCLIEXT"},
    {{"Catálogos", "Bancos"}, "TVTABCO", "TVTABCO"},
    {{"Catálogos", "Proveedores"}, kRefused, "TCATPROV"},
    {{"Catálogos", "Conceptos de Ingresos"}, "TCONCEPFAC", "TCONCEPFAC"},
    {{"Catálogos", "Programas KELD"}, "TPROGRAKELD", "TPROGRAKELD"},
    {{"Catálogos", "Subprogramas KELD"}, "TCATPROGSKELD", "TCATPROGSKELD"},
    {{"Catálogos", "Canales KELD"}, "TCATCANALES", "TCATCANALES"},
    {{"Catálogos", "Mascaras de Facturacion"}, "WMASCARAFACT", "WMASCARAFACT"},
    {{"Catálogos", "D.I.F.   MENUS"}, kNothing, kNothing},
    {{"Procesos", "Documentos Fiscales"}, "WABCFACTURAS", "WABCFACTURAS"},
    {{"Procesos", "Facturas de Penalizacion"}, kNothing, kNothing},
    {{"Procesos", "Nota de Cargo para Complemento IVA"}, "WABCNNOTACARGOIVA", "WABCNNOTACARGOIVA"},
    {{"Procesos", "Envío de Ingresos a Bancos"}, "WPASOBANCOS", "WPASOBANCOS"},
    {{"Procesos", "Generar CFDI"}, "WWKGENERACFDOLD", "WWKGENERACFDOLD"},
    {{"Procesos", "Reimpresión CFDI"}, "WWKREIMPRESIONCFDI", "WWKREIMPRESIONCFDI"},
    {{"Procesos", "Reimpresión Nota de Cargo Complemento"}, "WWKGENERACFDOLDNC", "WWKGENERACFDOLDNC"},
    {{"Procesos", "Modificación de Facturas"}, kNothing, kNothing},
    {{"Procesos", "Facturar Movimientos 151"}, "WCONSULTA151", "WCONSULTA151"},
    {{"Procesos", "Elaboracion ZAVOD Mov. 151"}, "WSELECCIONCEGAP151", "WSELECCIONCEGAP151"},
    {{"Procesos", "CFDI de Sustitucion Mov. 151"}, "WCFDI_SUSTITUYE", "WCFDI_SUSTITUYE"},
    {{"Procesos", "Elaboracion ZAVOD Servicios"}, "WSELECCIONFACTURASERVICIO", kNothing},
    {{"Procesos", "Documentos Pendientes x Timbrar"}, "WABCPORTIMBRAR", "WABCPORTIMBRAR"},
    {{"Consulta", "Consulta de Documentos Fiscales"}, "WCONSULTAFACTURAS", "WCONSULTAFACTURAS"},
    {{"Reportes", "Últimos Documentos"}, kRefused, kReport},
    {{"Reportes", "Reporte Diario de Ingresos (Recibos)"}, kReport, kReport},
    {{"Reportes", "Reporte de Recibos de Ingresos ( Fechas)"}, "WREPINGFECHAS", "WREPINGFECHAS"},
    {{"Reportes", "Documentos Fiscales Emitidos Mensual"}, "WFACEMI", "WFACEMI"},
    {{"Reportes", "Documentos Fiscales Emitidos (Por Cliente y Suc)"}, "WFACEMIDETA", "WFACEMIDETA"},
    {{"Reportes", "Documentos Fiscales Emitidos Por Rango de Fechas"}, "WFACEMIFECHAS", "WFACEMIFECHAS"},
    {{"Reportes", "Documentos Fiscales Cancelados"}, kReport, kReport},
    {{"Reportes", "Facturación"}, kRefused, "WVALIDAFACTU"},
    {{"Reportes", "Exportar ZAVOD a Excel"}, "WSELECCCEGAPEXCEL", "WSELECCCEGAPEXCEL"},
    {{"Cobranza", "Recibo Ingreso Sin CFDI"}, "WABCRECIBOS", "WABCRECIBOS"},
    {{"Cobranza", "CFDI de Pagos", "Selección Facturas Cobradas"}, "WCONSULTA_FACT", "WCONSULTA_FACT"},
    {{"Cobranza", "CFDI de Pagos", "Seleccion de Compensaciones"}, "WCONSULTA_BONI", "WCONSULTA_BONI"},
    {{"Cobranza", "CFDI de Pagos", "CFDI de Pagos Pendientes deTimbrar"}, "WABCPORCOBRAR", "WABCPORCOBRAR"},
    {{"Cobranza", "Reporte PPD o PUE"}, "WREPORTEPPDPUE", "WREPORTEPPDPUE"},
    {{"Cobranza", "Cuentas Por Cobrar", "Estado de Cuenta Unidad Operativa"}, "WCXC_EDOCTA", "WCXC_EDOCTA"},
    {{"Cobranza", "Cuentas Por Cobrar", "Estado de Cuenta Consolidado ( Of. Centrales)"}, "WCXC_EDOCTAGLOBAL", kNothing},
    {{"Cobranza", "Cuentas Por Cobrar", "Antigûedad de Saldos"}, "WCONSULTA_CXC1", "WCONSULTA_CXC1"},
    {{"Cobranza", "Cuentas Por Cobrar", "Antiguedad Por Rango de Fechas"}, "WCONSULTA_CXC3", "WCONSULTA_CXC3"},
    {{"Utilerias", "DesMarca Txt 151"}, kNothing, kNothing},
    {{"Utilerias", "Desmarcar Txts Con Folio Fiscal"}, kNothing, kNothing},
};

// Tells screens from the other outcomes: the row for a screen's name, or null for "!", "?" and the
// like. Once branches on that null, so it is an ordinary answer and not an error.
const ScreenKind* kindOf(const QString& name) {
    for (const ScreenKind& k : kScreens)
        if (name == QLatin1String(k.name)) return &k;
    return nullptr;
}

// Looks among the program's top-level windows by object name. Visibility is asked as well because
// a Qt dialog that was closed can still exist as a hidden widget. Once uses the answer both ways:
// it waits for true before it cancels and for false afterwards.
bool reportDialogOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("AskDia2") && w->isVisible()) return true;
    return false;
}

// Walks the whole table in a single run of the program, so an entry is also tried in the state the
// entries before it left behind. Walk chooses account, monitor size and expected column; Once does
// one click and must leave the program on UTERVAL, since the next click starts from there.
class MenuWalk : public userpath::ProgramTest {
protected:
    // One click of the entry, what it did checked, and what it opened closed.
    void Once(User& u, const Entry& e, const QString& expected, bool closeBox) {
        // One test covers the whole table, so each check carries the entry's path; without it a
        // failure would not tell which entry it belongs to.
        const std::string where = e.path.join(QStringLiteral(" > ")).toStdString();
        const ScreenKind* kind = kindOf(expected);
        // The result is dropped on purpose: the call takes away the messages given so far, so that
        // the check for silence at the end sees just those of this click.
        u.NewMessages();
        u.Menu(e.path);
        if (kind) {
            u.WaitScreen(expected);
            // Checked in both directions: a screen marked false in kScreens fails if a menu bar is
            // shown, just as one marked true fails if there is none. The failure text lists the
            // entries that were there.
            EXPECT_EQ(u.MenuBarShown(), kind->defaultMenu) << where << ": " << u.MenuBarEntries().join(u',').toStdString();
            if (kind->defaultMenu)
                EXPECT_EQ(u.MenuBarEntries(), (QStringList{"Archivo", "Editar", "Ver", "Acciones", "Ventana", "Ayuda"}))
                    << where;
            // The mode is asked of names that begin with T, such as TVTABCO, and not of panels
            // such as WPASOBANCOS, which show none.
            if (expected.startsWith(u'T')) EXPECT_FALSE(u.Panel(1).isEmpty()) << where << ": the mode is shown";
            // These checks need the screen still open, so they come before the closing. Each
            // compares a list of findings with an empty list instead of asking yes or no, so that
            // a failure prints what was cut off. They are EXPECT checks: one that fails does not
            // keep the others from running or the screen from being closed.
            EXPECT_EQ(u.CutTitle(), QStringList()) << where << ": title shown whole";
            EXPECT_EQ(u.CutLabels(), QStringList()) << where << ": captions shown whole";
            EXPECT_EQ(u.CutCells(), QStringList()) << where << ": headings and cells shown whole";
            EXPECT_EQ(u.CutFields(), QStringList()) << where << ": labels, fields and values shown whole";
            EXPECT_EQ(u.OutsideWorkArea(), QStringList()) << where << ": inside the work area";
            // a window without control box is closed by its own button
            if (closeBox && u.HasCloseBox()) u.CloseBox();
            else u.Click(QString::fromLatin1(kind->closeButton));
            // Both ways of closing meet here. Waiting for the screen to go keeps the second click
            // of the same entry from being answered by the window of the first.
            u.WaitClosed(expected);
        } else if (expected == QLatin1String(kReport)) {
            // A report first puts up a dialog, which is a window of its own and not a screen of
            // the frame, so it is waited for by its object name and not with WaitScreen.
            u.WaitUntil(reportDialogOpen, QStringLiteral("the report's parameters"));
            u.ClickInWindow(QStringLiteral("Cancel"));
            // Cancelling is just a click, so the dialog's going is waited for separately; a dialog
            // still open would stand in the way of the next entry.
            u.WaitUntil([] { return !reportDialogOpen(); }, QStringLiteral("the parameters cancelled"));
        } else if (expected == QLatin1String(kRefused)) {
            u.WaitMessage(QStringLiteral("No esta Autorizado para Utilizar esta Opcion"));
        } else if (expected == QLatin1String(kMissing)) {
            u.WaitMessage(QStringLiteral("Opción no disponible"));
        }
        // Back on the main object with the revenue menu, nothing else shown.
        u.WaitScreen(QStringLiteral("UTERVAL"));
        // Lets the program finish what the click set off. The checks below then also catch a
        // screen or a message that comes late, after the main object was already seen.
        u.Idle();
        EXPECT_EQ(u.ActiveScreen(), QStringLiteral("UTERVAL")) << where;
        // value(0) gives an empty string when the list has no entries, so a missing menu bar fails
        // the comparison instead of reading past the end of the list.
        EXPECT_EQ(u.MenuBarEntries().value(0), QStringLiteral("Catálogos")) << where;
        // The entries that do nothing match none of the branches above, so this is their proof:
        // back on the main object, and not a word said. For the other outcomes the messages are
        // not compared here.
        if (expected.isEmpty()) EXPECT_EQ(u.NewMessages(), QStringList()) << where;
    }

    // The admin flag has to agree with the account given: it picks both the column of expected
    // outcomes and the monitor size, but it does not itself log anyone in.
    void Walk(const QString& account, const QString& password, bool admin) {
        RunUterval([&](User& u) {
            u.Login(account, password);
            // the clerk on a 1280 × 800 monitor, the administrator on a 1440 × 900 one
            u.FrameSize(admin ? 1440 : 1280, admin ? 900 : 800);
            for (const Entry& e : kEntries) {
                const QString expected = QString::fromUtf8(admin ? e.admin : e.captura);
                Once(u, e, expected, false);
                // The same entry once more, which shows that a screen opens again after it was
                // closed. For entries that open no screen the flag makes no difference and this is
                // a plain repeat.
                Once(u, e, expected, true);
            }
            Quit(u);
        });
        // Looked at after the run has ended. The braces make a list with one element, the code 0,
        // and not an empty list, so a run that left no code fails as well as one that ended with
        // another code.
        EXPECT_EQ(exitCodes, std::vector<int>{0});
    }
};

// Clerk and administrator are separate tests so that each gets a program run and login of its own,
// and one account's failure does not hide the other's result.
TEST_P(MenuWalk, EveryEntryAsClerk) { Walk(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"), false); }
TEST_P(MenuWalk, EveryEntryAsAdministrator) { Walk(QStringLiteral("ADMIN"), QStringLiteral("Admin1"), true); }

// A TEST_P does not run until its suite is instantiated. Each test above runs once for each engine
// that BothEngines() yields, and EngineName makes the last part of the test's name, which tells
// the runs apart.
INSTANTIATE_TEST_SUITE_P(Engines, MenuWalk, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

namespace {

// A program started without its shell stands on the frame's own main object
// under the frame's default menu. Every entry of that menu, clicked twice,
// leaves the program standing on its main object; the program ends from
// "Archivo" > "Salir".
struct DefaultEntry {
    QStringList path;
    // What Walk checks beyond the return to the main object depends on this. About waits for a box
    // and closes it; Help lets messages pass. Nothing and Toggle are handled alike: the state of
    // the toggled bar is not looked at, and the two clicks on such an entry put it back as it was.
    enum { Nothing, Toggle, About, Help } does;
};

// "Archivo" > "Salir" is not in the table because it ends the program; Walk clicks it once, after
// the loop.
const DefaultEntry kDefaultEntries[] = {
    {{"Editar", "Cortar"}, DefaultEntry::Nothing},
    {{"Editar", "Copiar"}, DefaultEntry::Nothing},
    {{"Editar", "Pegar"}, DefaultEntry::Nothing},
    {{"Editar", "Suprimir"}, DefaultEntry::Nothing},
    {{"Editar", "Seleccionar Todo"}, DefaultEntry::Nothing},
    {{"Ver", "Anterior"}, DefaultEntry::Nothing},
    {{"Ver", "Próximo"}, DefaultEntry::Nothing},
    {{"Ver", "Primero"}, DefaultEntry::Nothing},
    {{"Ver", "Último"}, DefaultEntry::Nothing},
    {{"Ver", "Barra de Herramientas"}, DefaultEntry::Toggle},
    {{"Ver", "Barra de Estados"}, DefaultEntry::Toggle},
    {{"Acciones", "Confirma"}, DefaultEntry::Nothing},
    {{"Acciones", "Seleccionar"}, DefaultEntry::Nothing},
    {{"Acciones", "Renovar"}, DefaultEntry::Nothing},
    {{"Acciones", "Eliminar Registro"}, DefaultEntry::Nothing},
    {{"Ventana", "Cascada"}, DefaultEntry::Nothing},
    {{"Ventana", "Ordenar Iconos"}, DefaultEntry::Nothing},
    {{"Ayuda", "Contenido"}, DefaultEntry::Help},
    {{"Ayuda", "Buscar..."}, DefaultEntry::Help},
    {{"Ayuda", "Acerca de"}, DefaultEntry::About},
};

// The same kind of question as reportDialogOpen, for the about box. Walk waits on it for the box
// to come and, negated, for it to go.
bool aboutOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("WQVABOUT") && w->isVisible()) return true;
    return false;
}

// Runs a program on the frame alone, without a login. Its Walk takes the program's name, which is
// also the name of the main object it must stand on after each click.
class OtherPrograms : public userpath::ProgramTest {
protected:
    void Walk(const QString& program) {
        // Forgets the codes of earlier runs, so that the check at the end is about this run alone
        // and a test may call Walk for one program after another.
        exitCodes.clear();
        Run(program, [&](User& u) {
            u.WaitScreen(program);
            // Kept for the whole run and compared in full, order included, after each click: no
            // entry may change, add or lose a menu.
            const QStringList menu{"Archivo", "Editar", "Ver", "Acciones", "Ventana", "Ayuda"};
            EXPECT_EQ(u.MenuBarEntries(), menu);
            for (const DefaultEntry& e : kDefaultEntries) {
                const std::string where = program.toStdString() + ": " + e.path.join(QStringLiteral(" > ")).toStdString();
                for (int time = 0; time < 2; ++time) {
                    u.NewMessages();
                    u.Menu(e.path);
                    if (e.does == DefaultEntry::About) {
                        u.WaitUntil(aboutOpen, QStringLiteral("the about box"));
                        // Closed once with its button, once as the window
                        // manager's close box closes a window.
                        if (time == 0) u.ClickInWindow(QStringLiteral("OK"));
                        else u.Ask([] {
                            // close() sends the widget a close event, as closing it from outside
                            // does, so the box's own handling of that event is tried and not just
                            // its button. topLevelWidgets() returns a list of its own, so closing
                            // a window does not disturb the loop.
                            for (QWidget* w : QApplication::topLevelWidgets())
                                if (w->objectName() == QLatin1String("WQVABOUT") && w->isVisible()) w->close();
                            return 0;
                        });
                        u.WaitUntil([] { return !aboutOpen(); }, QStringLiteral("the about box closed"));
                    }
                    u.Idle();
                    u.WaitScreen(program);
                    EXPECT_EQ(u.ActiveScreen(), program) << where;
                    EXPECT_EQ(u.MenuBarEntries(), menu) << where;
                    // The help entries may give a message, so theirs are not compared. NewMessages
                    // is then not called here either, and the call at the top of the next round
                    // clears what they left.
                    if (e.does != DefaultEntry::Help) EXPECT_EQ(u.NewMessages(), QStringList()) << where;
                }
            }
            // Ends the program by its own menu entry instead of Quit, because leaving through
            // "Archivo" is part of what is tested. Nothing may be asked of the screens after this.
            u.Menu({QStringLiteral("Archivo"), QStringLiteral("Salir")});
            u.WaitUntil([] { return QV_DISP_MOD::Ended(); }, QStringLiteral("the end of the program"));
        });
        EXPECT_EQ(exitCodes, std::vector<int>{0}) << program.toStdString();
    }
};

TEST_P(OtherPrograms, TheFrameMenuOfEachProgramWithoutItsShell) {
    // Has to be set before Walk, which starts the program. It belongs to the fixture object, and
    // googletest makes a new one for each test, so it does not carry over to others.
    frameOnly = true;
    Walk(QStringLiteral("UPELDORIX"));
}

// Without its shell a program reads nothing of the database: one engine is enough.
INSTANTIATE_TEST_SUITE_P(Engines, OtherPrograms, zeptest::EmbeddedOnly(), zeptest::EngineName);

} // namespace

namespace {

// WSELEC03 first shows the returns and penalties still to apply on the
// viewer; the clerk closes it.
void closeReturnsAndPenalties(userpath::User& u) {
    // To be called right after the menu click and before waiting for WSELEC03, since the viewer
    // comes first. The viewer is recognised by its class name through Qt's meta-object, namespace
    // included, so its header is not needed here; renaming the class would break the match without
    // a compile error. It does not wait for the viewer to go: the callers' wait for the screen
    // does that.
    u.WaitUntil(
        [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->inherits("qv::report::ReportViewer")) return true;
            return false;
        },
        QStringLiteral("the returns and penalties on the viewer"));
    u.ClickInWindow(QStringLiteral("Cerrar"));
}

// Every entry of the payables menu, as the clerk and as the administrator,
// clicked twice: each answers by the user's rights, lists and work area, or
// names the part not built yet; the program stays on its main object under
// the payables menu.
const QString kPayRefused = QStringLiteral("No esta Autorizado para Utilizar esta Opcion");
const QString kPayMissing = QStringLiteral("Opción no disponible");
// This text and the next differ by one accent, "esta" against "está", and both are meant: the
// messages are compared letter by letter, and the entry for capturing entry notes gives the
// accented one. Merging the two would fail one or the other.
const QString kPayModule = QStringLiteral("No esta autorizado para accesar a este módulo");
const QString kPayNotes = QStringLiteral("No está autorizado para accesar a este módulo");
const QString kPayOption = QStringLiteral("No esta autorizado para accesar a esta opción del modulo...");

// Each list holds either the name of one screen or the messages the entry gives. The walks tell
// them apart by shape: exactly one item beginning with T or W is a screen, anything else is
// messages. A single message beginning with either letter would be taken for a screen. The
// single-window table below uses this type too.
struct PayablesEntry {
    QStringList path;
    QStringList captura;   // the messages shown, in order
    QStringList admin;
    // Read by the single-window walk alone; in the payables table it has no effect.
    bool escCloses = false;   // a screen without a close button: Esc closes it
};

// No list here may be empty, because this walk asks for first() without looking at the size. A
// list of two stands for two messages from one click: "Presupuesto fiscal" gives the clerk
// kPayRefused and then kPayOption, while the administrator gets the screen TCPFISCALES.
const PayablesEntry kPayablesEntries[] = {
    {{"Catálogos", "Datos de la empresa"}, {"TDATOS"}, {"TDATOS"}},
    {{"Catálogos", "Periodos"}, {"TPERIODOS"}, {"TPERIODOS"}},
    {{"Catálogos", "Proveedores"}, {"WCPREPPROV"}, {"WCPREPPROV"}},
    {{"Catálogos", "Sucursales y U.Operativas"}, {kPayModule}, {kPayModule}},
    {{"Catálogos", "Conceptos para ajustes"}, {"TCPCONCEPTOS"}, {"TCPCONCEPTOS"}},
    {{"Catálogos", "Personal"}, {"TPERSONAS"}, {"TPERSONAS"}},
    {{"Procesos", "1  Captura y modificación de notas de entrada"}, {kPayNotes}, {kPayNotes}},
    {{"Procesos", "2  Elaboración de contra recibos"}, {"WSELEC03"}, {"WSELEC03"}},
    {{"Procesos", "4  Captura de documentos"}, {kPayModule}, {kPayModule}},
    {{"Procesos", "5  Captura de ajustes"}, {"TAJUSTE"}, {"TAJUSTE"}},
    {{"Procesos", "6 Selección de documentos para su pago"}, {"WSELEC01"}, {"WSELEC01"}},
    {{"Procesos", "7 Envío y actualización de documentos seleccionados"}, {kPayRefused}, {"WCPENVIOCHE"}},
    {{"Procesos", "8  Consulta de documentos enviados a pago"}, {"WCPTEMPORAL"}, {"WCPTEMPORAL"}},
    {{"Reportes", "01 Validación de contra recibos"}, {"WCPVALIDACR"}, {"WCPVALIDACR"}},
    {{"Reportes", "02 Validación de notas de entrada", "Proveedor"}, {"WCPVALIDARNE"}, {"WCPVALIDARNE"}},
    {{"Reportes", "02 Validación de notas de entrada", "Sucursal"}, {"WCPVALIDARNE"}, {"WCPVALIDARNE"}},
    {{"Reportes", "02 Validación de notas de entrada", "Almacén"}, {"WCPVALIDARNE"}, {"WCPVALIDARNE"}},
    {{"Reportes", "02 Validación de notas de entrada", "Histórico"}, {"WCPVALIDARNE"}, {"WCPVALIDARNE"}},
    {{"Reportes", "03 Cancelacíon de contra reibos"}, {"WCPESTADOCTAGRL"}, {"WCPESTADOCTAGRL"}},
    {{"Reportes", "04 Hoja de liquidación"}, {"WCPGENSOLICITUD"}, {"WCPGENSOLICITUD"}},
    {{"Reportes", "05 Estado de cuenta"}, {"WCPESTADODECUENTA"}, {"WCPESTADODECUENTA"}},
    {{"Reportes", "06 Resumen de antiguedad por proveedor"}, {"WCPSABANAS"}, {"WCPSABANAS"}},
    {{"Reportes", "07 Formato 1130"}, {"WCPFORM1130"}, {"WCPFORM1130"}},
    {{"Reportes", "08 Ajustes aplicados en oficina central"}, {"WCPAJUSTEREPORTE"}, {"WCPAJUSTEREPORTE"}},
    {{"Utilerias", "Cancelación de contra recibos"}, {kPayRefused}, {"WCPCANCELACR"}},
    {{"Utilerias", "Nacional financiera", "Generación de Archivos"}, {kPayRefused}, {kPayOption}},
    {{"Utilerias", "Presupuesto fiscal"}, {kPayRefused, kPayOption}, {"TCPFISCALES"}},
    {{"Utilerias", "Genera ZAVOD Descontados", "ZAVOD Descontados por Banco"}, {kPayRefused}, {kPayOption}},
    {{"Utilerias", "Consulta de documentos enviados a pago"}, {kPayRefused}, {kPayOption}},
};

// Clicks through the payables table after a login, and is also the fixture of the chosen branch
// test below, which brings its own login and its own table.
class PayablesMenuWalk : public userpath::ProgramTest {
protected:
    void Walk(const QString& account, const QString& password, bool admin) {
        Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
            LoginTo(u, account, password);
            // the clerk on a 1280 × 800 monitor, the administrator on a 1440 × 900 one
            u.FrameSize(admin ? 1440 : 1280, admin ? 900 : 800);
            const QStringList menu{"Catálogos", "Procesos", "Reportes", "Utilerias"};
            EXPECT_EQ(u.MenuBarEntries(), menu);
            for (const PayablesEntry& e : kPayablesEntries) {
                const std::string where = e.path.join(QStringLiteral(" > ")).toStdString();
                const QStringList& expected = admin ? e.admin : e.captura;
                for (int time = 0; time < 2; ++time) {
                    u.NewMessages();
                    u.Menu(e.path);
                    if (expected.first() == QLatin1String("WSELEC03")) {
                        // the returns and penalties still to apply come first, on the viewer
                        closeReturnsAndPenalties(u);
                    }
                    // Sorts the outcome by its shape. {"TDATOS"} is one item beginning with T, so
                    // a screen is waited for; {kPayModule} is one item too but begins with N, so
                    // it goes to the messages; two items are messages whatever they begin with.
                    if (expected.size() == 1 && (expected.first().startsWith(u'T') || expected.first().startsWith(u'W'))) {
                        // a screen: closed once with its own button, once with the close box
                        u.WaitScreen(expected.first());
                        if (expected.first().startsWith(u'T'))   // a panel shows no mode
                            EXPECT_FALSE(u.Panel(1).isEmpty()) << where << ": the mode is shown";
                        EXPECT_EQ(u.CutTitle(), QStringList()) << where << ": title shown whole";
                        EXPECT_EQ(u.CutLabels(), QStringList()) << where << ": captions shown whole";
                        EXPECT_EQ(u.CutCells(), QStringList()) << where << ": headings and cells shown whole";
                        EXPECT_EQ(u.CutFields(), QStringList()) << where << ": labels, fields and values shown whole";
                        EXPECT_EQ(u.OutsideWorkArea(), QStringList()) << where << ": inside the work area";
                        // Each screen of this table must have both a "Salir" button and a close
                        // box. Unlike the revenue walk, this one neither looks up the button nor
                        // asks whether there is a close box.
                        if (time == 0) u.Click(QStringLiteral("Salir"));
                        else u.CloseBox();
                        u.WaitClosed(expected.first());
                        // Covers the whole life of the screen, from the click that opened it to
                        // its closing: a message given on the way out fails here too.
                        EXPECT_EQ(u.NewMessages(), QStringList()) << where;
                    } else {
                        // Waits for the last message expected, then collects what else comes until
                        // the program is idle. With two expected, waiting for the second leaves
                        // time for the first; a third one, or the two in the wrong order, makes
                        // the lists differ.
                        QStringList shown = u.WaitMessage(expected.last());
                        u.Idle();
                        shown += u.NewMessages();
                        EXPECT_EQ(shown, expected) << where;
                    }
                    u.WaitScreen(QStringLiteral("UMOSKARIN"));
                    EXPECT_EQ(u.ActiveScreen(), QStringLiteral("UMOSKARIN")) << where;
                    EXPECT_EQ(u.MenuBarEntries(), menu) << where;
                }
            }
            Quit(u);
        });
        EXPECT_EQ(exitCodes, std::vector<int>{0});
    }
};

TEST_P(PayablesMenuWalk, EveryEntryAsClerk) { Walk(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"), false); }
TEST_P(PayablesMenuWalk, EveryEntryAsAdministrator) { Walk(QStringLiteral("ADMIN"), QStringLiteral("Admin1"), true); }

// The administrator logged into a branch of his choice: the frame header names
// it, and every screen of the menu that shows a work area shows that one (each
// under its own caption of the branch and unit names), none head office.
struct AreaShown {
    // One screen with the boxes to read on it. The two lists go together by position: the first
    // text of shown belongs to the first name of fields, so they must be of equal length and
    // change together.
    const char* screen;
    QStringList path;
    QStringList fields;   // the boxes and lists naming the branch and unit, in order
    QStringList shown;    // what each shows
};

// The same branch is written differently from screen to screen: as the number 5 with a name beside
// it, as "SAL: JALISCO", or as "DIRECCION DE LA SUCURSAL: JALISCO". The texts are compared whole,
// so each row keeps its screen's own wording.
const AreaShown kAreaShown[] = {
    {"TDATOS", {"Catálogos", "Datos de la empresa"}, {"edtQVA467", "edtQVA468", "edtQVA469", "edtQVA470"},
     {"5", "SUCURSAL JALISCO", "1", "UNIDAD GUADALAJARA"}},
    {"WSELEC03", {"Procesos", "2  Elaboración de contra recibos"}, {"edtQVVSucursal", "edtQVVNomsucu", "edtQVVUoper"},
     {"5", "JALISCO", "1"}},
    {"WCPENVIOCHE", {"Procesos", "7 Envío y actualización de documentos seleccionados"},
     {"cmbQVVSucursal", "cmbQVVUnidad"}, {"SAL: JALISCO", "Unidad Guadalajara"}},
    {"WCPVALIDACR", {"Reportes", "01 Validación de contra recibos"}, {"cmbQVVSucursal"}, {"SAL: JALISCO"}},
    {"WCPESTADOCTAGRL", {"Reportes", "03 Cancelacíon de contra reibos"}, {"cmbQVVSucursal", "cmbQVVUnidad"},
     {"SAL: JALISCO", "Unidad Guadalajara"}},
    {"WCPESTADODECUENTA", {"Reportes", "05 Estado de cuenta"}, {"cmbQVVSucursal", "cmbQVVUnidad"},
     {"DIRECCION DE LA SUCURSAL: JALISCO", "Unidad Guadalajara"}},
    {"WCPSABANAS", {"Reportes", "06 Resumen de antiguedad por proveedor"}, {"cmbQVVSucursal"},
     {"DIRECCION DE LA SUCURSAL: JALISCO"}},
    {"WCPFORM1130", {"Reportes", "07 Formato 1130"}, {"cmbQVVSuc", "cmbQVVUop"},
     {"DIRECCION DE LA SUCURSAL: JALISCO", "Unidad Guadalajara"}},
    {"WCPAJUSTEREPORTE", {"Reportes", "08 Ajustes aplicados en oficina central"}, {"cmbQVVSucursal", "cmbQVVUnidad"},
     {"SAL: JALISCO", "Unidad Guadalajara"}},
    {"WCPCANCELACR", {"Utilerias", "Cancelación de contra recibos"}, {"cmbQVVSucursal", "cmbQVVUnidad"},
     {"SAL: JALISCO", "Unidad Guadalajara"}},
};

// Reads a box by name whether it is a line edit or a list, trying the line edit first. The answers
// in angle brackets keep apart a screen that is not there and a field that is not there, and
// neither can pass for a real value. The frame itself is taken for granted, so this is to be asked
// only while the program runs.
QString shownIn(const QString& name) {
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    if (!s) return QStringLiteral("<no screen>");
    if (auto* e = s->findChild<QLineEdit*>(name)) return e->text().trimmed();
    if (auto* c = s->findChild<QComboBox*>(name)) return c->currentText().trimmed();
    return QStringLiteral("<no field>");
}

// Logs in once and opens the screens one after another in the same run, so a screen that changed
// the work area would be noticed at the next one or in the header.
TEST_P(PayablesMenuWalk, TheAdministratorsChosenBranchOnEveryScreen) {
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        u.LoginTo(QStringLiteral("ADMIN"), QStringLiteral("Admin1"), QStringLiteral("DIRECCION DE LA SUCURSAL: JALISCO"),
                  QStringLiteral("Unidad Guadalajara"), QStringLiteral("UMOSKARIN"));
        // the start's age limit report of the branch, closed as the user does
        u.WaitUntil(
            [] {
                // Here the viewer is found by its object name, and it is waited for: at this start
                // the report must come, and the test fails if it does not.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w->objectName() == QLatin1String("QVRViewer")) return true;
                return false;
            },
            QStringLiteral("the age limit report"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        // With the report closed, the program's own window has to be back before its screens are
        // asked for.
        u.WaitProgramWindow();
        u.WaitScreen(QStringLiteral("UMOSKARIN"));
        // Gathers the texts of the two header labels, leaving out one that is not found. With a
        // label or the screen missing the list comes out shorter than two and the comparison
        // fails, with no null pointer followed.
        const auto header = [] {
            qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
            QStringList t;
            for (const char* n : {"Txtsuc", "Txtuop"})
                if (auto* l = s ? s->findChild<QLabel*>(QString::fromLatin1(n)) : nullptr) t << l->text();
            return t;
        };
        EXPECT_EQ(u.Ask(header), (QStringList{"DIRECCION DE LA SUCURSAL: JALISCO", "Unidad Guadalajara"}));
        for (const AreaShown& a : kAreaShown) {
            const QString screen = QString::fromLatin1(a.screen);
            SCOPED_TRACE(a.screen);
            u.Menu(a.path);
            if (screen == QLatin1String("WSELEC03")) {   // the returns and penalties to apply come first
                closeReturnsAndPenalties(u);
            }
            u.WaitScreen(screen);
            // The boxes are read only when the program has settled, so that the values compared
            // are the ones the screen ends up with and not those from the middle of its opening.
            u.Idle();
            QStringList shown;
            for (const QString& f : a.fields) shown << u.Ask([f] { return shownIn(f); });
            EXPECT_EQ(shown, a.shown);
            u.CloseBox();
            u.WaitClosed(screen);
            u.WaitScreen(QStringLiteral("UMOSKARIN"));
            // Asked again after each screen: opening and closing it must leave the chosen branch
            // and unit as they were.
            EXPECT_EQ(u.Ask(header), (QStringList{"DIRECCION DE LA SUCURSAL: JALISCO", "Unidad Guadalajara"}));
        }
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Engines, PayablesMenuWalk, zeptest::BothEngines(), zeptest::EngineName);

// The single-window menu, as the clerk (the catalogs' and queries' rights, on
// neither list of accounts) and as the administrator (every right, on both
// lists): an option shows its screen, or the messages it gives in order.
const QString kSwRefused = QStringLiteral("No esta Autorizado para Utilizar esta Opcion");
const QString kSwMissing = QStringLiteral("Opción no disponible");
// Not the same text as the one above it: no accent, and capitals inside. The comparison is exact,
// so the two cannot stand in for each other.
const QString kSwGate = QStringLiteral("Opcion No Disponible");
// a report that asks its parameters first: the dialog is cancelled
const QString kSwAsk = QStringLiteral("AskDia2");

// Has two shapes the payables table lacks: kSwAsk for a parameter dialog, and an empty list for an
// entry that must stay silent. The two rows ending in true are the screens closed with Esc on the
// first round.
const PayablesEntry kSingleWindowEntries[] = {
    {{"Catálogos", "Almacenes corporativo"}, {"TALMACENES"}, {"TALMACENES"}},
    {{"Catálogos", "Conceptos de maíz"}, {"TMCONCEPTOS"}, {"TMCONCEPTOS"}},
    {{"Catálogos", "Contratos de maíz"}, {"TCONTRATOS"}, {"TCONTRATOS"}},
    {{"Catálogos", "Firmas de documentos"}, {"TPERSONAS"}, {"TPERSONAS"}},
    {{"Catálogos", "Proveedores de bienes y servicios"}, {"WCPCATPROV"}, {"WCPCATPROV"}},
    {{"Catálogos", "Proveedores de maíz y servicios inherentes"}, {"WCPCATPROV"}, {"WCPCATPROV"}},
    {{"Catálogos", "Días de Descanso"}, {kSwGate}, {"WGENERADIADESCANSO"}},
    {{"Procesos", "Ventanilla Única", "1 Captura de facturas y elaboración de contra recibos"}, {"WVUMAESTRO"},
     {"WVUMAESTRO"}},
    {{"Procesos", "Ventanilla Única", "2 Selección de contra recibos para pago"}, {"WVUSELECCCR"}, {"WVUSELECCCR"}},
    {{"Procesos", "Maíz", "1 Captura de facturas de maíz"}, {kSwRefused}, {"TMAIZ"}},
    {{"Procesos", "Maíz", "2 Selección de facturas para pago"}, {"WMASELPAGO"}, {"WMASELPAGO"}},
    {{"Procesos", "Maíz", "3 Consulta de contra-recibos enviados a pago"}, {"TVENTAUTEM"}, {"TVENTAUTEM"}},
    {{"Procesos", "Maíz", "4 Pase Automatico del Zavod a Contratos Maiz"}, {"WMAIZ_CONTRATOS"}, {"WMAIZ_CONTRATOS"}},
    {{"Procesos", "Maíz", "5 Zavod Canasta Basica"}, {"WCANASTA_BAS"}, {"WCANASTA_BAS"}},
    {{"Consultas", "Consulta de Facturas (Maíz)"}, {"WMAREPORTES"}, {"WMAREPORTES"}},
    {{"Consultas", "Consulta pase Automático (Maíz)"}, {"WMAREPORTES1"}, {"WMAREPORTES1"}},
    {{"Reportes", "Bienes y servicios"}, {"WVUREPORTES"}, {"WVUREPORTES"}},
    {{"Reportes", "Reporte De Contra Recibos / Contratos"}, {"WVUREPORTESAUDITA"}, {"WVUREPORTESAUDITA"}},
    // the monthly report from branch 1 only: the administrator's work area is
    // branch 0, where the entry does nothing and says nothing
    {{"Reportes", "Maíz", "Reporte mensual"}, {kSwAsk}, {}},
    {{"Utilerías", "Formato de solicitud de pago"}, {"WVUSOLPAGSERV"}, {"WVUSOLPAGSERV"}},
    {{"Utilerías", "Nacional Financiera", "Generación de Archivos"}, {kSwGate}, {"WGENERANAFINSA"}},
    {{"Utilerías", "Nacional Financiera", "Generar Zavod Descontados"}, {kSwGate}, {"WCEGAP_DESCONTADOS"}},
    {{"Utilerías", "Nacional Financiera", "Generar Zavod Inst. Financieras"}, {kSwGate}, {"WCEGAP_FACTORAJE1"}},
    {{"Utilerías", "Cancelacion de CR", "Cancelar Contra Recibo"}, {kSwRefused, kSwGate}, {"WCANCELACR1"}},
    {{"Utilerías", "Cancelacion de CR", "Reporte Mensual de Cancelados"}, {kSwRefused, kSwGate}, {"WCANCELACR2"}},
    {{"Utilerías", "Seleccion CR para Envio a Nafin"}, {kSwGate}, {"WCONSULTACRPUBLICA"}, true},
    {{"Utilerías", "Convertir CR a Negociables"}, {kSwGate}, {"WCONVERTIRNEGOCIABLES"}, true},
};

// The panels whose own close button is "Salir".
const QStringList kSingleWindowSalir{QStringLiteral("WCEGAP_DESCONTADOS"), QStringLiteral("WCEGAP_FACTORAJE1")};

// The payables walk's pattern with two more outcomes, the parameter dialog and silence, and with a
// close button that depends on the screen.
class SingleWindowMenuWalk : public userpath::ProgramTest {
protected:
    void Walk(const QString& account, const QString& password, bool admin) {
        Run(QStringLiteral("UPELDORIX"), [&](User& u) {
            LoginTo(u, account, password);
            // the clerk on a 1280 × 800 monitor, the administrator on a 1440 × 900 one
            u.FrameSize(admin ? 1440 : 1280, admin ? 900 : 800);
            u.WaitUntil(
                [] {
                    // The question is put while the program is still starting, when the frame or
                    // its active screen may not be there yet; both are checked, and "not yet"
                    // simply means asking again.
                    const qv::MainForm* frame = qv::MainForm::Instance();
                    const qv::QVScreen* s = frame ? frame->ActiveScreen() : nullptr;
                    return s && s->windowTitle() == QStringLiteral("Módulo de Ventanilla Única 1.8.5");
                },
                QStringLiteral("the single window's caption"));
            const QStringList menu{"Catálogos", "Procesos", "Consultas", "Reportes", "Utilerías"};
            EXPECT_EQ(u.MenuBarEntries(), menu);
            for (const PayablesEntry& e : kSingleWindowEntries) {
                const std::string where = e.path.join(QStringLiteral(" > ")).toStdString();
                const QStringList& expected = admin ? e.admin : e.captura;
                for (int time = 0; time < 2; ++time) {
                    u.NewMessages();
                    u.Menu(e.path);
                    // The size must be tested before first(), since an expected list can be empty
                    // here. kSwAsk is a single item as well, but it begins with A and so falls
                    // through to the dialog's branch.
                    if (expected.size() == 1 && (expected.first().startsWith(u'T') || expected.first().startsWith(u'W'))) {
                        // a screen: closed once with its own button, once with the close box
                        u.WaitScreen(expected.first());
                        EXPECT_EQ(u.CutTitle(), QStringList()) << where << ": title shown whole";
                        EXPECT_EQ(u.CutLabels(), QStringList()) << where << ": captions shown whole";
                        EXPECT_EQ(u.CutCells(), QStringList()) << where << ": headings and cells shown whole";
                        EXPECT_EQ(u.CutFields(), QStringList()) << where << ": labels, fields and values shown whole";
                        EXPECT_EQ(u.OutsideWorkArea(), QStringList()) << where << ": inside the work area";
                        // On the first round Esc has precedence, then "Salir" for names beginning
                        // with T and for the panels in kSingleWindowSalir, and "Cerrar" for the
                        // rest: TMAIZ gets "Salir", WCEGAP_DESCONTADOS "Salir", WVUMAESTRO
                        // "Cerrar", WCONSULTACRPUBLICA Esc. The second round uses the close box
                        // for all of them.
                        if (time == 0 && e.escCloses)
                            u.Press(Qt::Key_Escape);
                        else if (time == 0)
                            u.Click(expected.first().startsWith(u'T') || kSingleWindowSalir.contains(expected.first())
                                        ? QStringLiteral("Salir")
                                        : QStringLiteral("Cerrar"));
                        else u.CloseBox();
                        u.WaitClosed(expected.first());
                        EXPECT_EQ(u.NewMessages(), QStringList()) << where;
                    } else if (expected == QStringList{kSwAsk}) {
                        u.WaitUntil(reportDialogOpen, QStringLiteral("the report's parameters"));
                        u.ClickInWindow(QStringLiteral("Cancel"));
                        u.WaitUntil([] { return !reportDialogOpen(); }, QStringLiteral("the parameters cancelled"));
                        EXPECT_EQ(u.NewMessages(), QStringList()) << where;
                    } else if (expected.isEmpty()) {
                        // There is nothing to wait for when an entry should do nothing, so the
                        // program is left to become idle first; asking at once could miss a
                        // message still on its way.
                        u.Idle();
                        EXPECT_EQ(u.NewMessages(), QStringList()) << where;
                    } else {
                        // As in the payables walk, the last message is waited for and later ones
                        // are added. For the clerk's "Cancelar Contra Recibo" the result must be
                        // kSwRefused followed by kSwGate and nothing more.
                        QStringList shown = u.WaitMessage(expected.last());
                        u.Idle();
                        shown += u.NewMessages();
                        EXPECT_EQ(shown, expected) << where;
                    }
                    u.WaitScreen(QStringLiteral("UPELDORIX"));
                    EXPECT_EQ(u.ActiveScreen(), QStringLiteral("UPELDORIX")) << where;
                    EXPECT_EQ(u.MenuBarEntries(), menu) << where;
                }
            }
            Quit(u);
        });
        EXPECT_EQ(exitCodes, std::vector<int>{0});
    }
};

TEST_P(SingleWindowMenuWalk, EveryEntryAsClerk) { Walk(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"), false); }
TEST_P(SingleWindowMenuWalk, EveryEntryAsAdministrator) {
    Walk(QStringLiteral("ADMIN"), QStringLiteral("Admin1"), true);
}

INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowMenuWalk, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

namespace {

// The frame header of the payables and single-window programs names the work
// area the administrator chose at login, whole, on a 1280 × 800 monitor.
class FrameHeader : public userpath::ProgramTest {};

// One answer, "<no label>", serves for both a missing screen and a missing label, so a failure
// shows that text in place of a name.
QString headerText(const char* label)
{
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* l = s ? s->findChild<QLabel*>(QString::fromLatin1(label)) : nullptr;
    return l ? l->text() : QStringLiteral("<no label>");
}

TEST_P(FrameHeader, NamesTheChosenBranchAndUnitWhole)
{
    // Both programs are run one after the other within one test; the trace names the program in
    // each failure.
    for (const char* program : {"UPELDORIX", "UMOSKARIN"}) {
        SCOPED_TRACE(program);
        const QString name = QString::fromLatin1(program);
        // Needed because the loop runs two programs: without it the second check would also find
        // the first one's exit code and the list would no longer equal {0}.
        exitCodes.clear();
        Run(name, [&](User& u) {
            u.LoginTo(QStringLiteral("ADMIN"), QStringLiteral("Admin1"),
                      QStringLiteral("DIRECCION DE LA SUCURSAL: JALISCO"), QStringLiteral("Unidad Guadalajara"), name);
            // the payables start's age limit report, closed as the user does
            if (u.Ask([] {
                    // Asked once and not waited for, because the same code serves both programs
                    // and the report belongs to the payables start; waiting for it would hold up
                    // the other one until the wait ran out.
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (w->isVisible() && w->objectName() == QLatin1String("QVRViewer")) return true;
                    return false;
                })) {
                u.ClickInWindow(QStringLiteral("Cerrar"));
                u.WaitProgramWindow();
            }
            // Set before anything is read, since whether a caption fits depends on the width.
            // CutLabels further down is what proves the names whole on the screen: the text of a
            // label is complete even when its widget is too narrow to show it.
            u.FrameSize(1280, 800);
            u.WaitScreen(name);
            u.Idle();
            EXPECT_EQ(u.Ask([] { return headerText("Txtsuc"); }), QStringLiteral("DIRECCION DE LA SUCURSAL: JALISCO"));
            EXPECT_EQ(u.Ask([] { return headerText("Txtuop"); }), QStringLiteral("Unidad Guadalajara"));
            EXPECT_EQ(u.CutLabels(), QStringList());
            Quit(u);
        });
        EXPECT_EQ(exitCodes, std::vector<int>{0});
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FrameHeader, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

// Esc on the screens behind the four programs' menus, as the clerk presses
// it: a transaction screen, a list or work panel, a selection list opened
// from a screen, a report panel or range dialog closes as its close button
// closes it, back to where it was opened from, and what was typed there is
// not written; the income concepts keep Esc as no key of their own. The
// unit's address typed past its column is refused in words, and Esc then
// leaves the stored address as it was.
#include "Program.h"

#include "runtime/core/Clock.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <vector>

namespace {

using userpath::User;

class EscapeKeyPath : public userpath::ProgramTest {
protected:
    struct Opened {
        QStringList path;
        const char* screen;
        bool closes;
    };
    // Each screen opened from the menu, Esc pressed where the focus is.
    static void EscOnEach(User& u, const QString& main, const std::vector<Opened>& screens) {
        for (const Opened& o : screens) {
            const QString name = QString::fromLatin1(o.screen);
            SCOPED_TRACE(o.screen);
            u.Menu(o.path);
            u.WaitScreen(name);
            u.Press(Qt::Key_Escape);
            if (o.closes) {
                u.WaitClosed(name);
                u.WaitScreen(main);
            } else {
                u.Idle();
                EXPECT_EQ(u.ActiveScreen(), name);
                u.CloseBox();
                u.WaitClosed(name);
            }
        }
    }
    // Esc on the screen open now: it closes, and the one it was opened from
    // is the active screen again.
    static void EscBackTo(User& u, const QString& screen, const QString& back) {
        SCOPED_TRACE(screen.toStdString());
        u.Press(Qt::Key_Escape);
        u.WaitClosed(screen);
        u.WaitScreen(back);
    }
    // Types over a box of the active screen without leaving it.
    static void TypeOverHere(User& u, const QString& field, const QString& text) {
        u.ClickWidget(field);
        u.Press(Qt::Key_End);
        u.Press(Qt::Key_Home, Qt::ShiftModifier);
        u.Type(text);
    }
};

TEST_P(EscapeKeyPath, RevenueScreensCloseWithEscAndATooLongAddressIsRefused) {
    const QString stored = Peek(QStringLiteral("SELECT UopDir FROM ZEP.BCUOPERATIVAS WHERE SucCve = 1 AND UopCve = 1"));
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        EscOnEach(u, QStringLiteral("UTERVAL"),
                  {{{"Catálogos", "Datos de la U. Operativa"}, "TUOPERATIVAS", true},
                   {{"Catálogos", "Conceptos de Ingresos"}, "TCONCEPFAC", false},
                   {{"Catálogos", "Clientes Diversos"}, "WABCCLIEXT", true},
                   {{"Cobranza", "Reporte PPD o PUE"}, "WREPORTEPPDPUE", true}});

        // A new receipt, its number proposed: Esc leaves it unwritten.
        u.Menu({QStringLiteral("Cobranza"), QStringLiteral("Recibo Ingreso Sin CFDI")});
        u.WaitScreen(QStringLiteral("WABCRECIBOS"));
        u.ClickWidget(QStringLiteral("radQVVTipocli_1"));
        u.Click(QStringLiteral("Agregar"));
        u.WaitScreen(QStringLiteral("TFACT"));
        u.Choose(QStringLiteral("dynQVA548"), QStringLiteral("BANAMEX"));
        EscBackTo(u, QStringLiteral("TFACT"), QStringLiteral("WABCRECIBOS"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));

        // 129 letters and "ß", which is "SS" in capitals: 131 of 130.
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Datos de la U. Operativa")});
        u.WaitScreen(QStringLiteral("TUOPERATIVAS"));
        u.ClickWidget(QStringLiteral("edtQVA1062"));
        u.Press(Qt::Key_A, Qt::ControlModifier);
        u.Type(QString(129, u'a'));
        u.Act(
            [] {
                QWidget* w = QApplication::focusWidget();
                if (!w) return QStringLiteral("nothing has the focus");
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QStringLiteral("\u00DF"), Qt::NoModifier);
                return QString();
            },
            QStringLiteral("typing \"\u00DF\""));
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        const QStringList shown = u.WaitMessage(QStringLiteral("es más largo que el campo"));
        EXPECT_EQ(shown, QStringList{QStringLiteral(
                             "El texto de \"Domicilio\" es más largo que el campo: 131 caracteres de 130 posibles")});
        EXPECT_EQ(u.FocusName(), QStringLiteral("edtQVA1062"));
        u.Press(Qt::Key_Escape);
        u.WaitClosed(QStringLiteral("TUOPERATIVAS"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT UopDir FROM ZEP.BCUOPERATIVAS WHERE SucCve = 1 AND UopCve = 1")), stored);
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'RC' AND numfact = '00000014'")),
              QStringLiteral("0"));
}

TEST_P(EscapeKeyPath, PayablesScreensCloseWithEsc) {
    // The clerk is one of the program's privileged users, who capture notes.
    AddSettings(QStringLiteral("UMOSKARIN"), "[UMOSKARIN]\nPrivilegedUsers=CAPTURA\n");
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        EscOnEach(u, QStringLiteral("UMOSKARIN"),
                  {{{"Catálogos", "Periodos"}, "TPERIODOS", true},
                   {{"Procesos", "1  Captura y modificación de notas de entrada"}, "TCARGA", true}});
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});

    // The sending panel, for a clerk given the right to send.
    Exec({QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Enviopago')")});
    exitCodes.clear();
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        EscOnEach(u, QStringLiteral("UMOSKARIN"),
                  {{{"Procesos", "7 Envío y actualización de documentos seleccionados"}, "WCPENVIOCHE", true}});
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

TEST_P(EscapeKeyPath, SingleWindowScreensCloseWithEsc) {
    const QString fax = Peek(QStringLiteral("SELECT CPprovfax FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = 'PAP900101AB1'"));
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        EscOnEach(u, QStringLiteral("UPELDORIX"),
                  {{{"Catálogos", "Proveedores de bienes y servicios"}, "WCPCATPROV", true}});

        // A provider opened for a change and a fax typed: Esc goes back to
        // the catalog and the provider is as it was.
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Proveedores de bienes y servicios")});
        u.WaitScreen(QStringLiteral("WCPCATPROV"));
        u.ClickWidget(QStringLiteral("edtQVVCpprovrfc"));
        u.Type(QStringLiteral("PAP"));
        u.Press(Qt::Key_F5);
        u.ClickCell(QStringLiteral("ctrS4gs"), u.WaitRow(QStringLiteral("ctrS4gs"), 0, QStringLiteral("PAP900101AB1")), 0);
        u.Click(QStringLiteral("Modificar"));
        u.WaitScreen(QStringLiteral("TCPPROVEEDORES"));
        TypeOverHere(u, QStringLiteral("edtQVA378"), QStringLiteral("3399999999"));
        EscBackTo(u, QStringLiteral("TCPPROVEEDORES"), QStringLiteral("WCPCATPROV"));
        EscBackTo(u, QStringLiteral("WCPCATPROV"), QStringLiteral("UPELDORIX"));

        // The provider list of the capture panel closes without a choice.
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Ventanilla Única"),
                QStringLiteral("1 Captura de facturas y elaboración de contra recibos")});
        u.WaitScreen(QStringLiteral("WVUMAESTRO"));
        u.Click(QStringLiteral("..."));
        u.WaitScreen(QStringLiteral("WCPLISTAPROV"));
        u.WaitRow(QStringLiteral("ctrS10gs"), 0, QStringLiteral("PAP900101AB1"));
        EscBackTo(u, QStringLiteral("WCPLISTAPROV"), QStringLiteral("WVUMAESTRO"));
        EXPECT_EQ(u.Ask([] {
            qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
            auto* e = s ? s->findChild<QLineEdit*>(QStringLiteral("edtQVVFprovrfc")) : nullptr;
            return e ? e->text().trimmed() : QStringLiteral("<no field>");
        }), QString());
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WVUMAESTRO"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT CPprovfax FROM ZEP.CPPROVEEDORES WHERE CPprovrfc = 'PAP900101AB1'")), fax);
}

TEST_P(EscapeKeyPath, TreasuryScreensCloseWithEsc) {
    const QString title =
        Peek(QStringLiteral("SELECT titulo1 FROM ZEP.FIRMASTESORERIA WHERE SucCve = 1 AND UopCve = 1 AND constes = 1"));
    Run(QStringLiteral("UKRAVEN"), [&](User& u) {
        LoginTo(u, QStringLiteral("TESORERO"), QStringLiteral("Tesorero1"));
        EscOnEach(u, QStringLiteral("UKRAVEN"),
                  {{{"Catálogos", "Firmas de Oficios", "Tesorería"}, "TFIRMASTESORERIA", true},
                   {{"Catálogos", "Firmas de Oficios", "Cédula de Solicitud de Recursos"}, "TFIRMSOL", true},
                   {{"Catálogos", "Firmas de Oficios", "Áreas de Autorización"}, "WABCCODIAREASAUT", true}});

        // A title typed over and not confirmed is not written.
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Firmas de Oficios"), QStringLiteral("Tesorería")});
        u.WaitScreen(QStringLiteral("TFIRMASTESORERIA"));
        TypeOverHere(u, QStringLiteral("edtQVA1584"), QStringLiteral("sin confirmar"));
        EscBackTo(u, QStringLiteral("TFIRMASTESORERIA"), QStringLiteral("UKRAVEN"));

        // The range dialog, its ranges typed: Esc runs nothing and closes it.
        u.Menu({QStringLiteral("Reportes"), QStringLiteral("Ingresos"),
                QStringLiteral("Concentración y Dispersión de Fondos")});
        u.WaitScreen(QStringLiteral("WRESUMENCONDIS"));
        TypeOverHere(u, QStringLiteral("edtQVVSuccvein"), QStringLiteral("7"));
        EscBackTo(u, QStringLiteral("WRESUMENCONDIS"), QStringLiteral("UKRAVEN"));
        EXPECT_FALSE(u.Ask([] { return qv::report::ReportViewer::AnyOpen(); }));

        // The captured weeks' selection list, from the capture screen.
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Ingresos"), QStringLiteral("Captura de Disponible")});
        u.WaitScreen(QStringLiteral("TCAPDISPONIBLE"));
        u.Click(QStringLiteral("Btn_select"));
        u.WaitScreen(QStringLiteral("WQV08W0"));
        EscBackTo(u, QStringLiteral("WQV08W0"), QStringLiteral("TCAPDISPONIBLE"));
        EscBackTo(u, QStringLiteral("TCAPDISPONIBLE"), QStringLiteral("UKRAVEN"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT titulo1 FROM ZEP.FIRMASTESORERIA WHERE SucCve = 1 AND UopCve = 1 AND constes = 1")),
              title);
}

// A branch's request: the list of its year's weeks (F4 on "Período:")
// closes with Esc without a choice.
TEST_P(EscapeKeyPath, WeekListOfABranchRequestClosesWithEsc) {
    // The request's date: a Monday to come.
    const QDate today = qv::clock::Today();
    const QString monday = today.addDays(8 - today.dayOfWeek()).toString(QStringLiteral("dd/MM/yyyy"));
    Run(QStringLiteral("UKRAVEN"), [&](User& u) {
        LoginTo(u, QStringLiteral("SUCURSAL7"), QStringLiteral("Sucursal7"));
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Egresos"), QStringLiteral("Gastos Semanales")});
        u.WaitScreen(QStringLiteral("WABCDISPERSIONSUC"));
        u.TypeOver(QStringLiteral("edtQVVFecha_solpago"), monday);
        u.Press(Qt::Key_Tab);
        u.Click(QStringLiteral("Agregar"));
        u.WaitScreen(QStringLiteral("TDISPERSIONPRUEBA"));
        u.ClickWidget(QStringLiteral("edtQVA369"));
        u.Press(Qt::Key_F4);
        u.WaitScreen(QStringLiteral("WQV0261"));
        EscBackTo(u, QStringLiteral("WQV0261"), QStringLiteral("TDISPERSIONPRUEBA"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("WABCDISPERSIONSUC"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WABCDISPERSIONSUC"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, EscapeKeyPath, zeptest::BothEngines(), zeptest::EngineName);

// The payables program as the clerk starts it: the login screen, the work
// area, the main window with its names and version, and the way out.
#include "Program.h"

#include "runtime/data/DataLayer.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>

namespace {

using userpath::User;

// Adds nothing to the base class; it gives these tests a suite name of their own for TEST_P and
// the instantiation at the end.
class PayablesPath : public userpath::ProgramTest {};

TEST_P(PayablesPath, ClerkLogsInToThePayablesMenuAndLeavesWithEscape) {
    // The value must differ from the "N" expected after the run, or that check would pass even if
    // the program wrote nothing.
    QSettings("ZEP", "ZEP").setValue("Administracion/VizoVovErorav", "SI");   // not the launcher's "S"
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        // The program reads no server date before its login: the login's own
        // first statement connects the datastores, after the clerk has typed.
        u.WaitScreen(QStringLiteral("WLOGIN"));
        // An empty log while the login screen is up shows that no datastore was connected before
        // the clerk typed anything.
        EXPECT_EQ(u.Ask([] { return qv::data::ConnectLog(); }), QStringList());
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        // The lists are compared whole, so a datastore missing, added or connected in another
        // order fails.
        EXPECT_EQ(u.Ask([] { return qv::data::ConnectLog(); }), qv::data::ProgramDatastores("UMOSKARIN"));
        // Gathers the window title and five labels in a fixed order. A label that is not found is
        // left out, which shortens the list and fails the comparison, while an empty one such as
        // the last still counts as "".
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
        // Escape is itself the way out under test, so the end of the program is awaited here
        // instead of calling Quit.
        u.Press(Qt::Key_Escape);
        u.WaitUntil([] { return QV_DISP_MOD::Ended(); }, QStringLiteral("the end of the program"));
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(QSettings("ZEP", "ZEP").value("Administracion/VizoVovErorav").toString(), "N");
    EXPECT_EQ(messages, QStringList());
}

// A field's text, read on the program's thread (in a wait's condition).
QString fieldNow(const QString& field) {
    // To be called only on the program's thread and while the main window exists, as it does after
    // LoginTo.
    qv::QVScreen* s = qv::MainForm::Instance()->ActiveScreen();
    auto* e = s ? s->findChild<QLineEdit*>(field) : nullptr;
    // The marker keeps a missing field apart from an empty one: a wait for isEmpty() is not met
    // while the screen or its field is absent, and the periods test uses it to see a field appear.
    return e ? e->text().trimmed() : QStringLiteral("<no field>");
}
// For reads from the test's own code: Ask carries fieldNow over to the program's thread.
// Conditions given to WaitUntil already run there and call fieldNow directly.
QString fieldText(User& u, const QString& field) {
    return u.Ask([field] { return fieldNow(field); });
}

// "Catálogos → Personal": the signatories of the clerk's branch and unit; one
// added with its number, name, post and area is there again after the
// catalog is closed and opened again.
TEST_P(PayablesPath, SignatoryAddedIsShownAgainAfterReopening) {
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Personal")});
        u.WaitScreen(QStringLiteral("TPERSONAS"));
        // Waiting for a shown name also gives the later wait its meaning: the name going empty
        // after the new number is then a real change.
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA714")) == QStringLiteral("MARIA ELENA ROJAS PEREZ"); },
                    QStringLiteral("the unit's first signatory"));
        u.ClickWidget(QStringLiteral("edtQVA717"));
        // End puts the cursor behind the number, and the two Backspaces remove up to two digits
        // before the 7 is typed.
        u.Press(Qt::Key_End);
        u.Press(Qt::Key_Backspace);
        u.Press(Qt::Key_Backspace);
        u.Type(QStringLiteral("7"));
        // Leaving the field makes the program look the number up. An empty name afterwards means
        // that 7 is not taken yet.
        u.Press(Qt::Key_Tab);
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA714")).isEmpty(); }, QStringLiteral("a new number"));
        u.ClickWidget(QStringLiteral("edtQVA714"));
        u.Type(QStringLiteral("LUCIA TORRES GIL"));
        u.ClickWidget(QStringLiteral("edtQVA715"));
        u.Type(QStringLiteral("TESORERA"));
        u.ClickWidget(QStringLiteral("edtQVA716"));
        u.Type(QStringLiteral("FINANZAS"));
        u.Click(QStringLiteral("Btn_enter1"));
        // The name was filled just before, so its going empty again marks the end of the save.
        // Leaving earlier could close the screen before the row is written.
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA714")).isEmpty(); }, QStringLiteral("the save"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UMOSKARIN"));
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Personal")});
        u.WaitScreen(QStringLiteral("TPERSONAS"));
        u.ClickWidget(QStringLiteral("edtQVA717"));
        u.Press(Qt::Key_End);
        u.Press(Qt::Key_Backspace);
        u.Press(Qt::Key_Backspace);
        u.Type(QStringLiteral("7"));
        u.Press(Qt::Key_Tab);
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA714")) == QStringLiteral("LUCIA TORRES GIL"); },
                    QStringLiteral("the signatory read again"));
        // The post is read once, without a wait, because the name of the same signatory has
        // already appeared.
        EXPECT_EQ(fieldText(u, QStringLiteral("edtQVA715")), QStringLiteral("TESORERA"));
        u.Click(QStringLiteral("Salir"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // The area is checked in the table alone, under the clerk's branch 1 and unit 1 and the typed
    // number 7.
    EXPECT_EQ(Peek(QStringLiteral("SELECT trabaja FROM ZEP.PERSONAS WHERE SucCve = 1 AND UopCve = 1 AND numero = 7")),
              QStringLiteral("FINANZAS"));
    EXPECT_EQ(messages, QStringList());
}

// "Catálogos → Datos de la empresa": the clerk's unit's company data; a
// corrected town is stored and shown again after the screen is reopened.
TEST_P(PayablesPath, CompanyDataCorrectedIsShownAgainAfterReopening) {
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Datos de la empresa")});
        u.WaitScreen(QStringLiteral("TDATOS"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA471")) == QStringLiteral("AV. INSURGENTES SUR 100"); },
                    QStringLiteral("the unit's company data"));
        u.ClickWidget(QStringLiteral("edtQVA472"));
        u.Press(Qt::Key_End);
        // Twenty Backspaces clear a town of up to twenty characters, so that COYOACAN replaces the
        // old text and is not added to it.
        for (int i = 0; i < 20; ++i) u.Press(Qt::Key_Backspace);
        u.Type(QStringLiteral("COYOACAN"));
        u.Click(QStringLiteral("Btn_enter1"));
        // Here the save is recognised by "Done" in the main window's panel 2, where the signatory
        // test watches a field go empty.
        u.WaitUntil([] { return qv::MainForm::Instance()->Panel(2) == QStringLiteral("Done"); },
                    QStringLiteral("the save"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UMOSKARIN"));
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Datos de la empresa")});
        u.WaitScreen(QStringLiteral("TDATOS"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA472")) == QStringLiteral("COYOACAN"); },
                    QStringLiteral("the town read again"));
        u.Click(QStringLiteral("Salir"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT ctrpobl FROM ZEP.DATOS WHERE ctrsist = 1")), QStringLiteral("COYOACAN"));
    EXPECT_EQ(messages, QStringList());
}

// "Catálogos → Periodos": the clerk adds next year's calendar from its first
// Monday with "Agregar Año" and "Confirmar"; the same one periods screen
// then shows the first period again, and the new weeks are there.
TEST_P(PayablesPath, YearAddedFromThePeriodsScreen) {
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Periodos")});
        u.WaitScreen(QStringLiteral("TPERIODOS"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA360")) == QStringLiteral("1"); },
                    QStringLiteral("the first period"));
        // The screen is moved on to period 2 first. Without that, the later wait for the first
        // period would be met at once and would not show a return.
        u.Click(QStringLiteral("Btn_next"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA360")) == QStringLiteral("2"); },
                    QStringLiteral("the second period"));
        // The same button is clicked twice: the first click brings up the fields for the year and
        // its first day, the second, after they are filled, starts the generation.
        u.Click(QStringLiteral("Ins_anio"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVVA")) != QStringLiteral("<no field>"); },
                    QStringLiteral("the year to generate"));
        for (const char* field : {"edtQVVA", "edtQVVFecha"}) {
            u.ClickWidget(QString::fromLatin1(field));
            u.Press(Qt::Key_End);
            // Ten Backspaces are enough for the longer of the two values, a date written
            // dd/mm/yyyy.
            for (int i = 0; i < 10; ++i) u.Press(Qt::Key_Backspace);
            u.Type(QString::fromLatin1(field) == QStringLiteral("edtQVVA") ? QStringLiteral("2027")
                                                                            : QStringLiteral("04/01/2027"));
        }
        u.Click(QStringLiteral("Ins_anio"));
        // The closing message is the sign that the generation is over; the checks on the screen
        // come only after it.
        u.WaitUntil([&] { return messages.contains(QStringLiteral("PROCESO DE CARGA TERMINADO...")); },
                    QStringLiteral("the generation"));
        u.WaitUntil([] { return fieldNow(QStringLiteral("edtQVA360")) == QStringLiteral("1"); },
                    QStringLiteral("the first period again"));
        // Counts the screens of this name among all the program's widgets, hidden ones included,
        // so a second periods screen left behind the first would be found. Ask is needed because
        // widgets may be touched only on the program's thread.
        const int open = u.Ask([] {
            int n = 0;
            for (QWidget* w : QApplication::allWidgets())
                if (auto* s = qobject_cast<qv::QVScreen*>(w); s && s->screenName() == QStringLiteral("TPERIODOS")) ++n;
            return n;
        });
        EXPECT_EQ(open, 1);
        u.Click(QStringLiteral("Btn_cancel"));
        u.WaitScreen(QStringLiteral("UMOSKARIN"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // The first week starts on Monday 04/01/2027 and the 52nd on 27/12/2027; the next Monday would
    // already fall in 2028.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.PERIODOS WHERE anio = 2027")), QStringLiteral("52"));
    // These must be the only two messages of the whole run, the question before the closing
    // message.
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Esta Seguro de Añadir el Calendario Actual..."),
                                     QStringLiteral("PROCESO DE CARGA TERMINADO...")}));
}

// The four tests above run once for each engine, and EngineName puts the engine into the test's
// name, so a failure tells which one it was.
INSTANTIATE_TEST_SUITE_P(Engines, PayablesPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

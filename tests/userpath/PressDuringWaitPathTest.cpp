// A press given while an action waits starts nothing afterwards: the clerk
// confirms, the statement waits for a row another program holds uncommitted,
// the clerk clicks again (a real click, which the X server hands over when
// the program reads its queue again); when the other program lets the row
// go, the action ends once and the second click does nothing. On a
// transaction screen (the available cash's Aceptar), a work panel (the
// weekly expenses' Transferir) and a report panel (the payables sending's
// Aceptar).
#include "Program.h"
#include "RealInput.h"

#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <utility>

namespace {

using namespace std::chrono_literals;
using userpath::User;

class PressDuringWaitPath : public userpath::ProgramTest {
protected:
    // Another program, holding what the statement writes in a transaction it
    // has not committed.
    std::unique_ptr<qv::data::DriverConnection> Hold(const QString& statement) {
        auto other = OtherProgram();
        if (!other)
            return nullptr;
        EXPECT_EQ(other->exec(statement), 0) << other->error().message.toStdString();
        return other;
    }

    // The clerk's press during the wait: the action's button clicked with the
    // mouse, seen waiting, clicked again a second later; then the other
    // program lets its rows go (rolls back) and the action ends.
    void PressTwiceWhileWaiting(User& u, qv::data::DriverConnection& other, const QString& button) {
        userpath::RealInput mouse;
        ASSERT_EQ(mouse.Error(), QString());
        const QPoint at = userpath::CentreOf(u, button);
        ASSERT_FALSE(at.isNull());
        u.NewMessages();
        // The wait holds the program's thread the whole time, as a statement
        // waiting inside the server does: nothing the clerk gives meanwhile
        // is read before the action is over.
        auto waited = std::make_shared<std::atomic<bool>>(false);
        const auto previous = u.Ask([waited] {
            return qv::data::SetLockWaitHook([waited](int, const QString&) {
                *waited = true;
                QThread::msleep(100);
                return true;
            });
        });
        std::fprintf(stderr, "user: click %s (real)\n", qUtf8Printable(button));
        mouse.Click(at);
        for (const QDeadlineTimer deadline(10000); !*waited && !deadline.hasExpired();)
            QThread::msleep(10);
        EXPECT_TRUE(*waited) << "the action waited for the other program's row";
        std::this_thread::sleep_for(1200ms);
        std::fprintf(stderr, "user: click %s again while it waits (real)\n", qUtf8Printable(button));
        mouse.Click(at);
        other.rollback();
        u.Ask([&] { qv::data::SetLockWaitHook(previous); });
    }
};

bool panelDone() { return qv::MainForm::Instance() && qv::MainForm::Instance()->Panel(2) == QLatin1String("Done"); }

// A box of the active screen as shown.
QString shown(const char* name) {
    auto* s = qv::MainForm::Instance() ? qv::MainForm::Instance()->ActiveScreen() : nullptr;
    auto* e = s ? s->findChild<QLineEdit*>(QLatin1String(name)) : nullptr;
    return e ? e->text() : QStringLiteral("<none>");
}

bool viewerShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("qv::report::ReportViewer") && w->isVisible())
            return true;
    return false;
}

// Goes to the field and types over what it holds.
void typeOver(User& u, const QString& name, const QString& text) {
    u.TabTo(name);
    u.Press(Qt::Key_End);
    u.Press(Qt::Key_Home, Qt::ShiftModifier);
    u.Type(text);
}

// The embedded engine refuses a transaction screen's write at once while
// another program holds the database: the wait is the server's.
class PressDuringServerWaitPath : public PressDuringWaitPath {};

// The treasury's available cash: the week's row is inserted while another
// program holds an uncommitted row of the same key; the insert waits in the
// server, and is done once the other program rolls back.
TEST_P(PressDuringServerWaitPath, AConfirmGivenWhileTheInsertWaitsStartsNothing) {
    const QString key = QStringLiteral("SucCve = 5 AND UopCve = 2 AND numper = 12 AND anio = 2025");
    Run(QStringLiteral("UKRAVEN"), [&](User& u) {
        LoginTo(u, QStringLiteral("TESORERO"), QStringLiteral("Tesorero1"));
        u.Menu({"Procesos", "Ingresos", "Captura de Disponible"});
        u.WaitScreen(QStringLiteral("TCAPDISPONIBLE"));
        typeOver(u, QStringLiteral("edtQVA47"), QStringLiteral("5"));
        typeOver(u, QStringLiteral("edtQVA48"), QStringLiteral("2"));
        typeOver(u, QStringLiteral("edtQVA1567"), QStringLiteral("12"));
        typeOver(u, QStringLiteral("edtQVA368"), QStringLiteral("2025"));
        typeOver(u, QStringLiteral("edtQVA1568"), QStringLiteral("4500.75"));
        EXPECT_EQ(u.Panel(1), QStringLiteral("Inserta"));
        auto other = Hold(QStringLiteral("INSERT INTO ZEP.CAPDISPONIBLE (SucCve, UopCve, numper, anio, periodo, "
                                         "impdisponible, impdisponible2, UsuAutoriza) "
                                         "VALUES (5, 2, 12, 2025, 12, 1, 1, 'OTRO')"));
        ASSERT_TRUE(other);
        PressTwiceWhileWaiting(u, *other, QStringLiteral("Aceptar"));
        u.WaitUntil(panelDone, QStringLiteral("the week stored"));
        std::this_thread::sleep_for(300ms);
        u.Idle();
        EXPECT_EQ(u.NewMessages(), QStringList()) << "the second click confirmed the emptied screen";
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("TCAPDISPONIBLE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT UsuAutoriza FROM ZEP.CAPDISPONIBLE WHERE ") + key),
              QStringLiteral("TESORERO"));
    Exec({QStringLiteral("DELETE FROM ZEP.CAPDISPONIBLE WHERE ") + key});
}

// The treasury's weekly expenses panel: the ticked line of branch 45 is
// transferred while another program holds it; a Transferir given during the
// wait starts no second transfer once the line has gone.
TEST_P(PressDuringWaitPath, ATransferGivenWhileTheLineIsHeldStartsNothing) {
    Exec({QStringLiteral("DELETE FROM ZEP.DISPERSIONTMP1 WHERE SucCve = 45"),
          QStringLiteral("DELETE FROM ZEP.DISPERSIONTMP WHERE SucCve = 45"),
          QStringLiteral("UPDATE ZEP.DISPERSION1 SET registroenviado = 0, nivel_tramite = 1, "
                         "movimientoimpreso3 = 0 WHERE SucCve = 45 AND ppartida = 21010001"),
          QStringLiteral("UPDATE ZEP.DISPERSION SET movimientoimpreso0 = 0 WHERE SucCve = 45")});
    const QString grid = QStringLiteral("ctrS6gs");
    Run(QStringLiteral("UKRAVEN"), [&](User& u) {
        LoginTo(u, QStringLiteral("TESORERO"), QStringLiteral("Tesorero1"));
        u.Menu({"Procesos", "Egresos", "Gastos Semanales"});
        u.WaitScreen(QStringLiteral("WABCDIS"));
        u.WaitProgramWindow();
        u.Choose(QStringLiteral("cmbQVVTpoprogram"), QStringLiteral("Gastos"));
        for (const auto& [field, text] : {std::pair{"edtQVVAyo1", "2026"}, std::pair{"edtQVVPeriodo1", "51"}}) {
            u.ClickWidget(QString::fromLatin1(field));
            u.Press(Qt::Key_Home);
            u.Press(Qt::Key_End, Qt::ShiftModifier);
            u.Type(QString::fromLatin1(text));
        }
        u.Click(QStringLiteral("Renovar"));
        // the line's mark: its item cell clicked, then left to the mark and the space bar
        const int row = u.WaitRow(grid, 8, QStringLiteral("21010001"));
        u.ClickCell(grid, row, 8);
        for (int i = 5; i < 8; ++i)
            u.Press(Qt::Key_Left);
        u.Press(Qt::Key_Space);
        u.WaitUntil([] { return shown("edtQVVTotregs") == QLatin1String("1"); }, QStringLiteral("one line ticked"));
        auto other = Hold(QStringLiteral("UPDATE ZEP.DISPERSION1 SET registroenviado = registroenviado "
                                         "WHERE SucCve = 45 AND ppartida = 21010001"));
        ASSERT_TRUE(other);
        PressTwiceWhileWaiting(u, *other, QStringLiteral("Transferir"));
        u.WaitUntil(viewerShown, QStringLiteral("the bank sending list on the viewer"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("WABCDIS"));
        std::this_thread::sleep_for(300ms);
        u.Idle();
        EXPECT_FALSE(u.Ask(viewerShown)) << "the second click transferred again";
        EXPECT_EQ(u.NewMessages(), QStringList()) << "the second click transferred again";
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WABCDIS"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.DISPERSIONTMP1 WHERE SucCve = 45")), QStringLiteral("1"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT nivel_tramite FROM ZEP.DISPERSION1 WHERE SucCve = 45 AND ppartida = 21010001")),
              QStringLiteral("3"));
}

// The payables' sending panel (a report panel): "Actualización de
// documentos" applies supplier 961's payment while another program holds its
// payment row; an Aceptar given during the wait applies nothing again.
TEST_P(PressDuringWaitPath, AnAcceptGivenWhileThePaymentIsHeldStartsNothing) {
    Exec({QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Enviopago')")});
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("7 Envío y actualización de documentos seleccionados")});
        u.WaitScreen(QStringLiteral("WCPENVIOCHE"));
        u.ClickWidget(QStringLiteral("radQVVTipo2"));
        auto other = Hold(QStringLiteral("UPDATE ZEP.PROVTEM SET ttipo = ttipo WHERE tprovnum = 961"));
        ASSERT_TRUE(other);
        PressTwiceWhileWaiting(u, *other, QStringLiteral("Aceptar"));
        EXPECT_EQ(u.WaitMessage(QStringLiteral("El sistema actualizó")),
                  QStringList{QStringLiteral("El sistema actualizó          2 registro(s).")});
        std::this_thread::sleep_for(300ms);
        u.Idle();
        EXPECT_EQ(u.NewMessages(), QStringList()) << "the second click applied the payments again";
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCPENVIOCHE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT corestat FROM ZEP.CORE1 WHERE provnum = 961 AND corenume = 9611")).trimmed(),
              QStringLiteral("P"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.PROVTEM WHERE tprovnum = 961")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PressDuringWaitPath, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Server, PressDuringServerWaitPath, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace

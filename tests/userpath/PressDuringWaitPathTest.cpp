// A press given while an action waits starts nothing afterwards, on the wait
// a clerk's program meets: the clerk confirms with the mouse, the statement
// waits for a row another program holds uncommitted (in the server, a quarter
// of a second at a time, the program's own wait letting events through in
// between; on the embedded engine in the program's own wait), and meanwhile
// the clerk clicks again (a real click, through the X server) and once more
// with a click the X server hands over only once the action is over, with
// the time it was given (as a window manager that focuses a window on its
// click does). Then the other program lets the row go, rolling back (the
// action is done once) or committing (the clerk is told once what it left),
// and neither of the later clicks starts anything; a click given afterwards
// does what it does. On a transaction screen (the available cash's Aceptar),
// a work panel (the weekly expenses' Transferir, and its menu's Cerrar
// chosen during the wait) and a report panel (the payables sending's
// Aceptar).
#include "Program.h"
#include "RealInput.h"
#include "RealInputTest.h"
#include "WeeklyExpenses.h"

#include "runtime/data/Driver.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/PressGuard.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

namespace {

using namespace std::chrono_literals;
using userpath::User;

// How the other program lets its rows go.
enum class LetGo { RollsBack, Commits };

const char* name(LetGo how) { return how == LetGo::RollsBack ? "the other program rolls back" : "the other program commits"; }

class PressDuringWaitPath : public userpath::RealInputTest {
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

    // Waits until the X server shows the program's wait for a held record.
    void SeenWaiting() {
        bool seen = false;
        for (const QDeadlineTimer deadline(10000); !(seen = mouse->WindowShown(QStringLiteral("Registro ocupado"))) &&
                                                   !deadline.hasExpired();)
            QThread::msleep(20);
        EXPECT_TRUE(seen) << "the action waited for the other program's row";
        // placed where a window manager would, clear of the menu bar
        if (seen)
            mouse->MoveWindow(QStringLiteral("Registro ocupado"), QPoint(700, 900));
    }

    // The clerk's presses during the wait: the action's button clicked (at
    // `first`), the program seen waiting, a second press (at `second`, asked
    // when given); then the button once more, a click the X server holds
    // (HandOverHeldClick gives it). Then the other program lets its rows go.
    void PressDuringTheWait(User& u, qv::data::DriverConnection& other, LetGo how,
                            const std::function<QPoint()>& first, const std::function<QPoint()>& second) {
        const QPoint button = first();
        ASSERT_FALSE(button.isNull());
        u.NewMessages();
        std::fprintf(stderr, "user: click (real)\n");
        mouse->Click(button);
        SeenWaiting();
        // apart by more than a double click's interval, each a press of its own
        std::this_thread::sleep_for(600ms);
        const QPoint again = second();
        ASSERT_FALSE(again.isNull());
        std::fprintf(stderr, "user: press again while it waits (real)\n");
        mouse->Click(again);
        std::this_thread::sleep_for(600ms);
        mouse->HoldClicks(u);
        std::fprintf(stderr, "user: click once more, held by the X server\n");
        mouse->Click(button);
        std::this_thread::sleep_for(300ms);
        std::fprintf(stderr, "other: %s\n", name(how));
        EXPECT_EQ(how == LetGo::RollsBack ? other.rollback() : other.commit(), 0);
    }

    // Once the action is over, the X server hands the held click over, with
    // the time it was given; returns when the program has taken it in.
    void HandOverHeldClick(User& u) {
        u.WaitUntil(
            [] {
                auto* s = qv::MainForm::Instance() ? qv::MainForm::Instance()->ActiveScreen() : nullptr;
                return s && !qv::IsPressRunning(s);
            },
            QStringLiteral("the action over"));
        std::this_thread::sleep_for(200ms);
        u.Idle();
        std::fprintf(stderr, "user: the held click handed over\n");
        EXPECT_TRUE(mouse->LetGo()) << "the X server held the last click";
        std::this_thread::sleep_for(300ms);
        u.Idle();
    }

    // A menu entry chosen with the mouse: the menu bar's entry clicked, the
    // pop-up waited for; returns where the pop-up's entry is.
    QPoint MenuEntry(User& u, const QString& menu, const QString& entry) {
        mouse->Click(userpath::CentreOfMenuEntry(u, menu));
        u.WaitUntil(
            [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->inherits("QMenu") && w->isVisible())
                        return true;
                return false;
            },
            QStringLiteral("the menu ") + menu + QStringLiteral(" shown"));
        return userpath::CentreOfMenuEntry(u, entry);
    }

    // The payables' sending applied while another program holds its payment.
    void SendingAppliedOnce(LetGo how);

    // The active screen's button clicked with the mouse: a press given after
    // the action does what it does.
    void ClickAfter(User& u, const QString& button) {
        const QPoint at = userpath::CentreOf(u, button);
        ASSERT_FALSE(at.isNull());
        std::fprintf(stderr, "user: click %s (real)\n", qUtf8Printable(button));
        mouse->Click(at);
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


// The embedded engine refuses a transaction screen's write at once while
// another program holds the database: the wait is the server's.
class PressDuringServerWaitPath : public PressDuringWaitPath {};

// The treasury's available cash: week 12 of branch 5, unit 2 is inserted
// while another program holds an uncommitted row of the same key; the insert
// waits in the server. Rolled back, the week is stored once; committed, the
// clerk is told once that the week is there, and the other's row stays.
TEST_P(PressDuringServerWaitPath, AConfirmGivenWhileTheInsertWaitsStartsNothing) {
    const QString key = QStringLiteral("SucCve = 5 AND UopCve = 2 AND numper = 12 AND anio = 2025");
    for (const LetGo how : {LetGo::RollsBack, LetGo::Commits}) {
        SCOPED_TRACE(name(how));
        Exec({QStringLiteral("DELETE FROM ZEP.CAPDISPONIBLE WHERE ") + key});
        Run(QStringLiteral("UKRAVEN"), [&](User& u) {
            LoginTo(u, QStringLiteral("TESORERO"), QStringLiteral("Tesorero1"));
            u.Menu({"Procesos", "Ingresos", "Captura de Disponible"});
            u.WaitScreen(QStringLiteral("TCAPDISPONIBLE"));
            u.TabToAndTypeOver(QStringLiteral("edtQVA47"), QStringLiteral("5"));
            u.TabToAndTypeOver(QStringLiteral("edtQVA48"), QStringLiteral("2"));
            u.TabToAndTypeOver(QStringLiteral("edtQVA1567"), QStringLiteral("12"));
            u.TabToAndTypeOver(QStringLiteral("edtQVA368"), QStringLiteral("2025"));
            u.TabToAndTypeOver(QStringLiteral("edtQVA1568"), QStringLiteral("500"));
            EXPECT_EQ(u.Panel(1), QStringLiteral("Inserta"));
            auto other = Hold(QStringLiteral("INSERT INTO ZEP.CAPDISPONIBLE (SucCve, UopCve, numper, anio, periodo, "
                                             "impdisponible, impdisponible2, UsuAutoriza) "
                                             "VALUES (5, 2, 12, 2025, 12, 1, 1, 'OTRO')"));
            ASSERT_TRUE(other);
            const QStringList told = how == LetGo::RollsBack ? QStringList()
                                                              : QStringList{QStringLiteral("Ya existe el registro")};
            const auto accept = [&] { return userpath::CentreOf(u, QStringLiteral("Aceptar")); };
            const qsizetype before = u.Ask([&] { return messages.size(); });
            PressDuringTheWait(u, *other, how, accept, accept);
            u.WaitUntil([&] { return how == LetGo::RollsBack ? panelDone() : messages.size() > before; },
                        how == LetGo::RollsBack ? QStringLiteral("the week stored") : QStringLiteral("the clerk told"));
            HandOverHeldClick(u);
            EXPECT_EQ(u.NewMessages(), told) << "a later click confirmed the screen again";
            ClickAfter(u, QStringLiteral("Salir"));
            u.WaitClosed(QStringLiteral("TCAPDISPONIBLE"));
            Quit(u);
        });
        EXPECT_EQ(exitCodes, std::vector<int>{0});
        exitCodes.clear();
        EXPECT_EQ(Peek(QStringLiteral("SELECT UsuAutoriza FROM ZEP.CAPDISPONIBLE WHERE ") + key),
                  how == LetGo::RollsBack ? QStringLiteral("TESORERO") : QStringLiteral("OTRO"));
        EXPECT_EQ(Peek(QStringLiteral("SELECT impdisponible FROM ZEP.CAPDISPONIBLE WHERE ") + key).toDouble(),
                  how == LetGo::RollsBack ? 500.0 : 1.0);
    }
    Exec({QStringLiteral("DELETE FROM ZEP.CAPDISPONIBLE WHERE ") + key});
}

// The treasury's weekly expenses panel: the ticked line of branch 45 is
// transferred while another program holds it; Transferir clicked again, or
// Archivo › Cerrar chosen, during the wait starts nothing: no second
// transfer once the line has gone, the panel left open.
TEST_P(PressDuringWaitPath, ATransferGivenWhileTheLineIsHeldStartsNothing) {
    const QString grid = QStringLiteral("ctrS6gs");
    const struct {
        const char* what;
        LetGo how;
        bool menu;   // the second press is the menu's Cerrar
    } cases[] = {
        {"Transferir again, the other program rolls back", LetGo::RollsBack, false},
        {"the menu's Cerrar, the other program commits", LetGo::Commits, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LetGo how = c.how;
        Exec({QStringLiteral("DELETE FROM ZEP.DISPERSIONTMP1 WHERE SucCve = 45"),
              QStringLiteral("DELETE FROM ZEP.DISPERSIONTMP WHERE SucCve = 45"),
              QStringLiteral("UPDATE ZEP.DISPERSION1 SET registroenviado = 0, nivel_tramite = 1, "
                             "movimientoimpreso3 = 0 WHERE SucCve = 45 AND ppartida = 21010001"),
              QStringLiteral("UPDATE ZEP.DISPERSION SET movimientoimpreso0 = 0 WHERE SucCve = 45")});
        Run(QStringLiteral("UKRAVEN"), [&](User& u) {
            LoginTo(u, QStringLiteral("TESORERO"), QStringLiteral("Tesorero1"));
            userpath::OpenWeeklyExpensesOfWeek51(u);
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
            const auto transfer = [&] { return userpath::CentreOf(u, QStringLiteral("Transferir")); };
            const auto close = [&] { return MenuEntry(u, QStringLiteral("Archivo"), QStringLiteral("Cerrar")); };
            PressDuringTheWait(u, *other, how, transfer, c.menu ? std::function<QPoint()>(close) : transfer);
            u.WaitUntil(viewerShown, QStringLiteral("the bank sending list on the viewer"));
            u.ClickInWindow(QStringLiteral("Cerrar"));
            u.WaitScreen(QStringLiteral("WABCDIS"));
            HandOverHeldClick(u);
            EXPECT_FALSE(u.Ask(viewerShown)) << "a later click transferred again";
            EXPECT_EQ(u.NewMessages(), QStringList()) << "a later click transferred again";
            ClickAfter(u, QStringLiteral("Salir"));
            u.WaitClosed(QStringLiteral("WABCDIS"));
            Quit(u);
        });
        EXPECT_EQ(exitCodes, std::vector<int>{0});
        exitCodes.clear();
        EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.DISPERSIONTMP1 WHERE SucCve = 45")),
                  QStringLiteral("1"));
        EXPECT_EQ(
            Peek(QStringLiteral("SELECT nivel_tramite FROM ZEP.DISPERSION1 WHERE SucCve = 45 AND ppartida = 21010001")),
            QStringLiteral("3"));
    }
}

// The payables' sending panel (a report panel): "Actualización de
// documentos" applies supplier 961's payment while another program holds its
// payment row; Aceptar clicked during the wait applies nothing again.
void PressDuringWaitPath::SendingAppliedOnce(LetGo how) {
    Exec({QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Enviopago')")});
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("7 Envío y actualización de documentos seleccionados")});
        u.WaitScreen(QStringLiteral("WCPENVIOCHE"));
        u.ClickWidget(QStringLiteral("radQVVTipo2"));
        auto other = Hold(QStringLiteral("UPDATE ZEP.PROVTEM SET ttipo = ttipo WHERE tprovnum = 961"));
        ASSERT_TRUE(other);
        const auto accept = [&] { return userpath::CentreOf(u, QStringLiteral("Aceptar")); };
        PressDuringTheWait(u, *other, how, accept, accept);
        QStringList told = u.WaitMessage(QStringLiteral("El sistema actualizó"));
        HandOverHeldClick(u);
        told << u.NewMessages();
        EXPECT_EQ(told, QStringList{QStringLiteral("El sistema actualizó          2 registro(s).")})
            << "a later press applied the payments again";
        ClickAfter(u, QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCPENVIOCHE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(QStringLiteral("SELECT corestat FROM ZEP.CORE1 WHERE provnum = 961 AND corenume = 9611")).trimmed(),
              QStringLiteral("P"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.PROVTEM WHERE tprovnum = 961")), QStringLiteral("0"));
}

TEST_P(PressDuringWaitPath, AnAcceptGivenWhileThePaymentIsHeldStartsNothing) { SendingAppliedOnce(LetGo::RollsBack); }

TEST_P(PressDuringWaitPath, AnAcceptGivenWhileThePaymentIsHeldStartsNothingOnceItIsCommitted) {
    SendingAppliedOnce(LetGo::Commits);
}

INSTANTIATE_TEST_SUITE_P(Engines, PressDuringWaitPath, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Server, PressDuringServerWaitPath, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace

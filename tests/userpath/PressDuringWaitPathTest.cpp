// A press given while an action waits starts nothing afterwards: the clerk
// confirms, the statement waits in the server for a row another program holds
// uncommitted, the clerk clicks again (a real click the X server hands over
// when the program reads its queue again); when the other program lets the
// row go, the action ends once and the second click does nothing.
#include "Program.h"
#include "RealInput.h"

#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QThread>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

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

    // Whether a session waits inside the server for a lock `other` holds,
    // seen within ten seconds; asked from the user's thread through a
    // connection of its own, the program's thread being held by the wait.
    bool SeenWaiting(qv::data::DriverConnection& other) {
        const auto one = [](qv::data::DriverConnection& c, const QString& sql) -> std::int64_t {
            auto st = c.prepare(sql);
            std::int64_t v = -1;
            if (st && st->execute({}) == 0)
                st->integer(0, &v);
            return v;
        };
        auto watch = OtherProgram();
        if (!watch)
            return false;
        const std::int64_t holder = one(other, QStringLiteral("SELECT pg_backend_pid()"));
        const QString blocked =
            QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE %1 = ANY(pg_blocking_pids(pid))").arg(holder);
        for (const QDeadlineTimer deadline(10000); !deadline.hasExpired(); QThread::msleep(10)) {
            const bool waiting = one(*watch, blocked) > 0;
            watch->rollback();
            if (waiting)
                return true;
        }
        return false;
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
        const auto previous = u.Ask([] {
            return qv::data::SetLockWaitHook([](int, const QString&) {
                QThread::msleep(100);
                return true;
            });
        });
        std::fprintf(stderr, "user: click %s (real)\n", qUtf8Printable(button));
        mouse.Click(at);
        EXPECT_TRUE(SeenWaiting(other)) << "the action waited in the server for the other program's row";
        std::this_thread::sleep_for(1200ms);
        std::fprintf(stderr, "user: click %s again while it waits (real)\n", qUtf8Printable(button));
        mouse.Click(at);
        other.rollback();
        u.Ask([&] { qv::data::SetLockWaitHook(previous); });
    }
};

bool panelDone() { return qv::MainForm::Instance() && qv::MainForm::Instance()->Panel(2) == QLatin1String("Done"); }

// Goes to the field and types over what it holds.
void typeOver(User& u, const QString& name, const QString& text) {
    u.TabTo(name);
    u.Press(Qt::Key_End);
    u.Press(Qt::Key_Home, Qt::ShiftModifier);
    u.Type(text);
}

// The treasury's available cash: the week's row is inserted while another
// program holds an uncommitted row of the same key; the insert waits in the
// server, and is done once the other program rolls back.
TEST_P(PressDuringWaitPath, AConfirmGivenWhileTheInsertWaitsStartsNothing) {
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

INSTANTIATE_TEST_SUITE_P(Server, PressDuringWaitPath, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace

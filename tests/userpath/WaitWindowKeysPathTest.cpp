// The wait window "Registro ocupado" given up from the keyboard, as its
// "Cancelar" is: while the payables' sending waits for the payment row
// another program holds uncommitted, the clerk presses Esc, Enter or the
// keypad's Enter on the window (real keys, through the X server), with the
// keyboard on its button as it is shown, or on the window itself with no
// button focused. The sending ends at once, the other program still holding
// its row, with nothing of the held supplier applied; and once the other
// program lets go, the next sending applies it.
#include "Program.h"
#include "RealInput.h"

#include "runtime/data/Driver.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/PressGuard.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;
using userpath::User;

constexpr unsigned kEscape = 0xff1b;    // XK_Escape
constexpr unsigned kReturn = 0xff0d;    // XK_Return
constexpr unsigned kKeypadEnter = 0xff8d;   // XK_KP_Enter

const QString kTitle = QStringLiteral("Registro ocupado");

QWidget* waitWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("QvLockWait") && w->isVisible())
            return w;
    return nullptr;
}

bool actionRunning() {
    auto* s = qv::MainForm::Instance() ? qv::MainForm::Instance()->ActiveScreen() : nullptr;
    return s && qv::IsPressRunning(s);
}

class WaitWindowKeysPath : public userpath::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mouse = std::make_unique<userpath::RealInput>();
        ASSERT_EQ(mouse->Error(), QString());
    }
    void TearDown() override {
        mouse.reset();
        ProgramTest::TearDown();
    }
    std::unique_ptr<userpath::RealInput> mouse;
};

TEST_P(WaitWindowKeysPath, EscapeAndEnterOnTheWaitWindowGiveTheActionUp) {
    const QString held = QStringLiteral("SELECT COUNT(*) FROM ZEP.PROVTEM WHERE tprovnum = 961");
    const QString before = Peek(held);
    ASSERT_NE(before, QStringLiteral("0"));
    Exec({QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Enviopago')")});
    const struct {
        const char* what;
        unsigned key;
        bool onButton;   // the keyboard on "Cancelar" (else on the window, no button focused)
    } cases[] = {
        {"Esc, on the button", kEscape, true},
        {"Enter, on the button", kReturn, true},
        {"the keypad's Enter, on the button", kKeypadEnter, true},
        {"Esc, on the window", kEscape, false},
        {"Enter, on the window", kReturn, false},
    };
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("7 Envío y actualización de documentos seleccionados")});
        u.WaitScreen(QStringLiteral("WCPENVIOCHE"));
        u.ClickWidget(QStringLiteral("radQVVTipo2"));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            auto other = OtherProgram();
            ASSERT_TRUE(other);
            ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.PROVTEM SET ttipo = ttipo WHERE tprovnum = 961")), 0);
            u.NewMessages();
            const QPoint accept = userpath::CentreOf(u, QStringLiteral("Aceptar"));
            ASSERT_FALSE(accept.isNull());
            std::fprintf(stderr, "user: click Aceptar (real)\n");
            mouse->Click(accept);
            bool shown = false;
            for (const QDeadlineTimer deadline(10000); !(shown = mouse->WindowShown(kTitle)) && !deadline.hasExpired();)
                QThread::msleep(20);
            ASSERT_TRUE(shown) << "the sending did not wait for the other program's row";
            // the clerk clicks on its text, as on a window to bring it the keyboard
            const QPoint text = u.Ask([] {
                QWidget* w = waitWindow();
                QWidget* label = w ? w->findChild<QWidget*>(QStringLiteral("lblLockWait")) : nullptr;
                return label ? label->mapToGlobal(label->rect().center()) : QPoint();
            });
            ASSERT_FALSE(text.isNull());
            mouse->Click(text);
            u.WaitUntil([] { return waitWindow() && waitWindow()->isActiveWindow(); },
                        QStringLiteral("the wait window active"), 5s);
            if (!c.onButton)
                u.Ask([] {
                    if (QWidget* f = waitWindow()->focusWidget())
                        f->clearFocus();
                });
            EXPECT_EQ(u.Ask([] {
                QWidget* f = waitWindow() ? waitWindow()->focusWidget() : nullptr;
                return f ? f->objectName() : QString();
            }),
                      c.onButton ? QStringLiteral("Btn_cancel") : QString());
            EXPECT_EQ(mouse->FocusedWindowTitle(), kTitle) << "the keys would not reach the wait window";
            std::fprintf(stderr, "user: %s (real)\n", c.what);
            mouse->Key(c.key);
            // given up as "Cancelar" gives it up: at once, the other program still holding its row
            bool over = false;
            for (const QDeadlineTimer deadline(3000); !(over = !u.Ask(actionRunning)) && !deadline.hasExpired();)
                QThread::msleep(20);
            EXPECT_TRUE(over) << "the key gave nothing up: the sending still waits for the other program";
            EXPECT_FALSE(mouse->WindowShown(kTitle));
            EXPECT_EQ(other->rollback(), 0);
            u.WaitUntil([] { return !actionRunning(); }, QStringLiteral("the sending over"), 40s);
            u.Idle();
            // the sending told its end once: the key started nothing else
            EXPECT_EQ(u.NewMessages().size(), 1);
            EXPECT_EQ(Peek(held), before) << "the held supplier's payment was applied";
        }
        // the other program gone, the sending applies it
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        u.WaitMessage(QStringLiteral("El sistema actualizó"));
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCPENVIOCHE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(held), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, WaitWindowKeysPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

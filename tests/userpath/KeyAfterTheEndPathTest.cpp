// The clerk's first key after an action's end, with real input through the
// X server: what the clerk types once the program shows the action's end
// goes where the screen put the keyboard, however soon it is typed, while
// what was given during the action is still dropped. The key is typed the
// moment the program first shows the end, asked without pause, so that it
// comes while the program is still taking in what was queued during the
// action (the end of the press), where it was lost. After each kind of end:
// - a wait that ends by itself (the available cash's save, on the server,
//   the other program rolling back): the new record's first box;
// - a wait given up with Esc (the payables' sending): Tab from "Aceptar";
// - a message box the action raised at its end, closed with Enter (the mass
//   pay mark's note): Tab from where the box left the keyboard;
// - a screen an action opened (the captured weeks' list, from the available
//   cash's "Seleccionar"): Esc as it shows closes it.
#include "PaymentSelectionWeek.h"
#include "Program.h"
#include "RealInput.h"
#include "RealInputTest.h"

#include "tests/support/WaitWindow.h"

#include "runtime/core/Message.h"
#include "runtime/data/Driver.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/MessageBoxes.h"
#include "runtime/ui/PressGuard.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QThread>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

// The file's own names stay its own where the build compiles it with others.
namespace key_after_the_end {
namespace {

using namespace std::chrono_literals;
using userpath::User;

constexpr unsigned kReturn = 0xff0d;   // XK_Return
constexpr unsigned kEscape = 0xff1b;   // XK_Escape
constexpr unsigned kTab = 0xff09;      // XK_Tab

const QString kTitle = QStringLiteral("Registro ocupado");

bool actionRunning() { return zeptest::ActiveScreensPressRunning(); }

qv::QVScreen* activeScreen() { return qv::MainForm::Instance() ? qv::MainForm::Instance()->ActiveScreen() : nullptr; }

// A box of the active screen as shown.
QString boxText(const QString& name) {
    auto* s = activeScreen();
    auto* e = s ? s->findChild<QLineEdit*>(name) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<none>");
}

QString focusName() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
}

// Whether a press of any screen of the program is at its end, taking in
// what was queued while it ran.
bool aPressEnding() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* s = qobject_cast<qv::QVScreen*>(w); s && qv::IsPressEnding(s))
            return true;
    return false;
}

QMessageBox* boxShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
            return b;
    return nullptr;
}

class KeyAfterTheEndPath : public userpath::RealInputTest {
protected:
    // The program's window, as the X server names the one with its
    // keyboard, once the program shows its main object after the login.
    void KeepProgramsWindow() {
        xProgram_ = mouse->FocusedWindowTitle();
        ASSERT_FALSE(xProgram_.isEmpty());
        ASSERT_NE(xProgram_, kTitle);
    }
    // Types the key the moment the program first shows the end (`ended`
    // true, and the X server's keyboard on the program's window, asked again
    // and again without pause), from the program's own answer: the key
    // comes while it goes on with what it does after that answer. Keeps
    // whether the answer came from the end of a press (where the key was
    // lost), and where the keyboard was.
    void TypeAtOnce(User& u, const std::function<bool()>& ended, unsigned keysym, const char* what) {
        bool typed = false;
        for (const QDeadlineTimer deadline(20000); !typed && !deadline.hasExpired();)
            typed = u.Ask([&] {
                if (!ended() || mouse->FocusedWindowTitle() != xProgram_)
                    return false;
                inTheEnd_ += aPressEnding() ? 1 : 0;
                typedAt_ = focusName();
                // past the millisecond the end asked the server's time in
                // (no clerk answers what it shows sooner)
                QThread::msleep(2);
                mouse->Key(keysym);
                return true;
            });
        ASSERT_TRUE(typed) << "the end was not shown: the keyboard on \"" << u.Ask(focusName).toStdString()
                           << "\" in the program, on \"" << mouse->FocusedWindowTitle().toStdString()
                           << "\" for the X server (the program's window: \"" << xProgram_.toStdString()
                           << "\"), a press running: " << u.Ask(actionRunning) << ", a message box shown: "
                           << (u.Ask([] { return boxShown() != nullptr; }) ? "yes" : "no");
        std::fprintf(stderr, "user: %s at once, the keyboard on %s (real)\n", what, qUtf8Printable(typedAt_));
    }
    // Waits until `landed` holds (the key's effect) for up to 3 seconds.
    static bool Landed(User& u, const std::function<bool()>& landed) {
        bool is = false;
        for (const QDeadlineTimer deadline(3000); !(is = u.Ask(landed)) && !deadline.hasExpired();)
            QThread::msleep(20);
        return is;
    }
    // Tab typed: the keyboard moved on from the widget it was on.
    bool TabLanded(User& u) {
        const QString from = typedAt_;
        return Landed(u, [from] { return !focusName().isEmpty() && focusName() != from; });
    }
    // The case was reached: a key was typed from an answer the program gave
    // at the end of a press.
    void ReachedTheEnd() {
        std::fprintf(stderr, "keys typed at the end of a press: %d\n", inTheEnd_);
        EXPECT_GT(inTheEnd_, 0) << "no key came while a press ended";
    }
    int inTheEnd_ = 0;   // keys typed from an answer of the end of a press
    QString typedAt_;
    QString xProgram_;

    void AfterAWaitThatEndsByItself();
    void AfterAGiveUp();
    void AfterAMessageBoxClosed();
    void AfterAScreenOpened();
};

// The available cash's week, saved while another program holds an
// uncommitted row of the same key; the other program rolls back.
void KeyAfterTheEndPath::AfterAWaitThatEndsByItself() {
    const QString cash = QStringLiteral(" FROM ZEP.CAPDISPONIBLE WHERE SucCve = 5 AND UopCve = 2 AND anio = 2025 AND numper = ");
    Run(QStringLiteral("UKRAVEN"), [&](User& u) {
        LoginTo(u, QStringLiteral("TESORERO"), QStringLiteral("Tesorero1"));
        u.Idle();
        KeepProgramsWindow();
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Ingresos"), QStringLiteral("Captura de Disponible")});
        u.WaitScreen(QStringLiteral("TCAPDISPONIBLE"));
        for (const char* week : {"14", "15"}) {
            SCOPED_TRACE(week);
            Exec({QStringLiteral("DELETE") + cash + QLatin1String(week)});
            for (const auto& [box, text] : {std::pair{"edtQVA47", "5"}, {"edtQVA48", "2"}, {"edtQVA1567", week},
                                            {"edtQVA368", "2025"}, {"edtQVA1568", "500"}})
                u.TabToAndTypeOver(QString::fromLatin1(box), QString::fromLatin1(text));
            auto other = Hold(QStringLiteral("INSERT INTO ZEP.CAPDISPONIBLE (SucCve, UopCve, numper, anio, periodo, "
                                             "impdisponible, impdisponible2, UsuAutoriza) VALUES (5, 2, %1, 2025, %1, 1, "
                                             "1, 'OTRO')")
                                  .arg(QLatin1String(week)));
            ASSERT_TRUE(other);
            u.Idle();
            ClickButton(u, QStringLiteral("Aceptar"));
            ASSERT_TRUE(SeenWaiting()) << "the action did not wait for the other program";
            QThread::msleep(200);
            EXPECT_EQ(other->rollback(), 0);
            TypeAtOnce(
                u,
                [] {
                    return !actionRunning() && boxText(QStringLiteral("edtQVA47")) == QLatin1String("0") &&
                           focusName() == u"edtQVA47";
                },
                0x35, "5");   // XK_5
            EXPECT_TRUE(Landed(u, [] { return boxText(QStringLiteral("edtQVA47")).toInt() == 5; }))
                << "the key typed at the new record is lost: the first box shows \""
                << u.Ask([] { return boxText(QStringLiteral("edtQVA47")); }).toStdString() << "\"";
            EXPECT_EQ(Peek(QStringLiteral("SELECT UsuAutoriza") + cash + QLatin1String(week)).trimmed(),
                      QStringLiteral("TESORERO"));
            u.Idle();
        }
        ClickButton(u, QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("TCAPDISPONIBLE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    ReachedTheEnd();
}

// The payables' sending waits for supplier 961's payment row another
// program holds; Esc on the wait window gives it up.
void KeyAfterTheEndPath::AfterAGiveUp() {
    Exec({QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Enviopago')")});
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Idle();
        KeepProgramsWindow();
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("7 Envío y actualización de documentos seleccionados")});
        u.WaitScreen(QStringLiteral("WCPENVIOCHE"));
        u.ClickWidget(QStringLiteral("radQVVTipo2"));
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            auto other = Hold(QStringLiteral("UPDATE ZEP.PROVTEM SET ttipo = ttipo WHERE tprovnum = 961"));
            ASSERT_TRUE(other);
            ClickButton(u, QStringLiteral("Aceptar"));
            ASSERT_TRUE(SeenWaiting()) << "the action did not wait for the other program";
            u.WaitUntil([] { return zeptest::ShownWaitWindow() && zeptest::ShownWaitWindow()->isActiveWindow(); },
                        QStringLiteral("the wait window with the keyboard"), 5s);
            std::fprintf(stderr, "user: Esc (real)\n");
            mouse->Key(kEscape);
            TypeAtOnce(u, [] { return !actionRunning() && !zeptest::ShownWaitWindow() && focusName() == u"Btn_enter1"; },
                       kTab, "Tab");
            EXPECT_TRUE(TabLanded(u)) << "the Tab typed after the give-up is lost: the keyboard is on "
                                      << u.Ask(focusName).toStdString();
            EXPECT_EQ(other->rollback(), 0);
            u.Idle();
        }
        u.Click(QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCPENVIOCHE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    ReachedTheEnd();
}

// The mass pay mark on supplier 760's week 50 of 2026 waits for 7603's row
// another program holds, which then rolls back; it marks 7603 and tells in
// its own box that 7601's supplier is paid. Enter closes the box.
void KeyAfterTheEndPath::AfterAMessageBoxClosed() {
    AddSettings(QStringLiteral("UMOSKARIN"), "[UMOSKARIN]\nSelectionUsers=CAPTURA\n");
    Exec({QStringLiteral("UPDATE ZEP.CORE1 SET corenuche = 4444 WHERE anio = 2026 AND provnum = 760 AND corenume = 7601")});
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Idle();
        KeepProgramsWindow();
        userpath::OpenSupplier760sWeek50(u);
        // the program's plain messages in its own boxes, as a clerk sees them
        const qv::MessageHandler recorded = u.Ask([] {
            qv::MessageHandler recorder = qv::SetMessageHandler(nullptr);
            qv::InstallMessageBoxes();
            qv::MessageHandler boxes = qv::SetMessageHandler(nullptr);
            qv::SetMessageHandler([recorder, boxes](const qv::MessageRequest& r) {
                if (r.buttons != qv::MsgButtons::Ok)
                    return recorder(r);
                (void)recorder(r);
                return boxes(r);
            });
            return recorder;
        });
        // again until a key came while the press ended (three times at most)
        for (int round = 0; round < 3 && inTheEnd_ == 0; ++round) {
            SCOPED_TRACE(round);
            auto other = Hold(QStringLiteral("UPDATE ZEP.CORE1 SET corepaga = corepaga WHERE anio = 2026 AND provnum = 760 "
                                             "AND corenume = 7603"));
            ASSERT_TRUE(other);
            ClickButton(u, QStringLiteral("Selección masiva"));
            ASSERT_TRUE(SeenWaiting()) << "the action did not wait for the other program";
            QThread::msleep(200);
            EXPECT_EQ(other->rollback(), 0);
            u.WaitUntil([] { return boxShown() && boxShown()->isActiveWindow(); }, QStringLiteral("the mark's box"), 15s);
            std::fprintf(stderr, "user: Enter on the box (real)\n");
            mouse->Key(kReturn);
            TypeAtOnce(u, [] { return !boxShown() && !actionRunning() && !focusName().isEmpty(); }, kTab, "Tab");
            EXPECT_TRUE(TabLanded(u)) << "the Tab typed after the box closed is lost: the keyboard is on "
                                      << u.Ask(focusName).toStdString();
            u.Idle();
        }
        u.Ask([recorded] { qv::SetMessageHandler(recorded); });
        u.Idle();
        u.Click(QStringLiteral("Btn_cance1"));
        u.WaitClosed(QStringLiteral("WSELEC01"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    ReachedTheEnd();
}

// The available cash's "Seleccionar" clicked with the mouse: its press
// opens the list of the captured weeks, which takes the key typed as it
// shows (Esc: the list closes, the capture screen in front again). The list
// takes its keys in its own event loop, inside the press that opened it.
void KeyAfterTheEndPath::AfterAScreenOpened() {
    Run(QStringLiteral("UKRAVEN"), [&](User& u) {
        LoginTo(u, QStringLiteral("TESORERO"), QStringLiteral("Tesorero1"));
        u.Idle();
        KeepProgramsWindow();
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Ingresos"), QStringLiteral("Captura de Disponible")});
        u.WaitScreen(QStringLiteral("TCAPDISPONIBLE"));
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            u.Idle();
            const QPoint select = u.Ask([] {
                QWidget* b = activeScreen() ? activeScreen()->findChild<QWidget*>(QStringLiteral("Btn_select")) : nullptr;
                return b && b->isVisible() ? b->mapToGlobal(b->rect().center()) : QPoint();
            });
            ASSERT_FALSE(select.isNull());
            QThread::msleep(u.Ask([] { return QApplication::doubleClickInterval(); }) + 100);
            std::fprintf(stderr, "user: click Seleccionar (real)\n");
            mouse->Click(select);
            TypeAtOnce(
                u,
                [] {
                    auto* s = activeScreen();
                    QWidget* f = QApplication::focusWidget();
                    return s && s->screenName() == u"WQV08W0" && f && s->isAncestorOf(f);
                },
                kEscape, "Esc");
            EXPECT_TRUE(Landed(u, [] { return activeScreen() && activeScreen()->screenName() == u"TCAPDISPONIBLE"; }))
                << "the Esc typed as the list showed is lost: the list is still open";
        }
        ClickButton(u, QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("TCAPDISPONIBLE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    std::fprintf(stderr, "keys typed at the end of a press: %d\n", inTheEnd_);
}

TEST_P(KeyAfterTheEndPath, AKeyTypedAtOnceAfterAGiveUpIsKept) { AfterAGiveUp(); }

TEST_P(KeyAfterTheEndPath, AKeyTypedAtOnceAsAScreenTheActionOpenedShowsIsKept) { AfterAScreenOpened(); }

// Under openbox, which gives the keyboard back to the program's window as
// the box closes.
class KeyAfterTheEndUnderWindowManagerPath : public KeyAfterTheEndPath {
protected:
    KeyAfterTheEndUnderWindowManagerPath() { underWindowManager = true; }
};

TEST_P(KeyAfterTheEndUnderWindowManagerPath, AKeyTypedAtOnceAfterTheActionsMessageBoxClosedIsKept) {
    AfterAMessageBoxClosed();
}

// (The message box's case is run under openbox, below: on a bare X server
// nothing gives the keyboard back to the program's window as the box goes.)

// The embedded engine refuses a row screen's write at once while another
// program holds the database: the wait is the server's.
class KeyAfterTheEndServerPath : public KeyAfterTheEndPath {};

TEST_P(KeyAfterTheEndServerPath, AKeyTypedAtOnceAfterAWaitThatEndsByItselfIsKept) { AfterAWaitThatEndsByItself(); }

INSTANTIATE_TEST_SUITE_P(Engines, KeyAfterTheEndPath, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, KeyAfterTheEndUnderWindowManagerPath, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Server, KeyAfterTheEndServerPath, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace
} // namespace key_after_the_end

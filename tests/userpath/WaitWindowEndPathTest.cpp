// The wait window "Registro ocupado" as its wait ends, with real input
// through the X server, with and without a window manager:
// - A row screen's save that waits in the server for the key another
//   program holds, the other program rolling back: the record is stored,
//   the screen stands on a new one with the keyboard in its first box, and
//   the clerk's next key lands there at once; nothing is told afterwards
//   (the treasury's available cash, after a click given during the wait
//   too, and the income concepts).
// - The box a writer raises right after its wait (the mass pay mark naming
//   a contra-recibo whose supplier is paid) closes at its first Enter.
// - After a question box (the rest days' "Generar Periodo Anual", "Sí"),
//   on a display without a window manager, the window opens over the screen
//   whose press waits, and the keyboard is back on the program's window at
//   the end.
// - Alt+F4 on it under a window manager gives the wait up as "Cancelar"
//   does: the action ends at once and the window is not shown anew.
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

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using userpath::User;

constexpr unsigned kReturn = 0xff0d;   // XK_Return
constexpr unsigned kEscape = 0xff1b;   // XK_Escape
constexpr unsigned kF4 = 0xffc1;       // XK_F4
constexpr unsigned kAlt = 0xffe9;      // XK_Alt_L

const QString kTitle = QStringLiteral("Registro ocupado");

QWidget* waitWindow() { return zeptest::ShownWaitWindow(); }
bool actionRunning() { return zeptest::ActiveScreensPressRunning(); }

// A box of the active screen as shown.
QString boxText(const QString& name) {
    auto* s = qv::MainForm::Instance() ? qv::MainForm::Instance()->ActiveScreen() : nullptr;
    auto* e = s ? s->findChild<QLineEdit*>(name) : nullptr;
    return e ? e->text().trimmed() : QStringLiteral("<none>");
}

QString focusName() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
}

// The program's message box shown, with the text it holds.
QMessageBox* boxShown(const QString& fragment) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->text().contains(fragment))
            return b;
    return nullptr;
}

// From now on the program's messages of that kind (its questions, or its
// plain messages) are shown in its own boxes and left to the clerk, as the
// program shows them, still recorded among the messages; the others as the
// harness has them. Returns the harness's handler, to put back.
enum class Boxes { Questions, Messages };
qv::MessageHandler ShowInOwnBoxes(User& u, Boxes which) {
    return u.Ask([which] {
        qv::MessageHandler recorder = qv::SetMessageHandler(nullptr);
        qv::InstallMessageBoxes();
        qv::MessageHandler boxes = qv::SetMessageHandler(nullptr);
        qv::SetMessageHandler([recorder, boxes, which](const qv::MessageRequest& r) {
            const bool question = r.buttons != qv::MsgButtons::Ok;
            if (question != (which == Boxes::Questions))
                return recorder(r);
            if (!question)
                (void)recorder(r);
            return boxes(r);
        });
        return recorder;
    });
}


class WaitWindowEndPath : public userpath::RealInputTest {
protected:

    // Waits until the X server's keyboard is on the window of that title.
    bool KeyboardOn(const QString& title, int ms = 5000) {
        bool on = false;
        for (const QDeadlineTimer deadline(ms); !(on = mouse->FocusedWindowTitle() == title) && !deadline.hasExpired();)
            QThread::msleep(10);
        return on;
    }

    // The cases.
    void RowScreensTakeTheNextRecordsFirstKey();
    void TheMassMarksBoxClosesAtItsFirstEnter();
    void AfterAQuestionTheWindowOpensOverTheWaitingScreen();
    void AltF4GivesTheWaitUp();
    void AGiveUpBehindTheUpgradeCoversTheWholeAction();
};

// A row screen of the cases below: its record typed box by box, saved with
// "Aceptar" while another program holds an uncommitted row of the same key.
struct RowScreen {
    const char* program;
    const char* account;
    const char* password;
    QStringList menu;
    const char* screen;
    std::vector<std::pair<const char*, const char*>> boxes;   // the record typed, the first box first
    QString clear;    // the record's rows before the case
    QString held;     // what the other program holds
    QString stored;   // a value of the record, once stored
    const char* storedValue;
    bool clickDuringWait;   // the clerk clicks "Aceptar" again while it waits
};

// The record saved after a wait that ends by itself (the other program rolls
// back): the screen stores it and stands on a new record, the keyboard in
// its first box; the clerk types the new record's first key as soon as the
// program's window has the keyboard. The key is in the first box, the
// keyboard stays there and nothing is told: the first box's check does not
// run on the blank record ("No existe 'Catálogo de Unidades Operativas'.").
void WaitWindowEndPath::RowScreensTakeTheNextRecordsFirstKey() {
    const QString cash = QStringLiteral(" FROM ZEP.CAPDISPONIBLE WHERE SucCve = 5 AND UopCve = 2 AND anio = 2025 AND numper = ");
    const auto cashWeek = [&](const char* week, bool click) {
        return RowScreen{
            .program = "UKRAVEN",
            .account = "TESORERO",
            .password = "Tesorero1",
            .menu = {QStringLiteral("Procesos"), QStringLiteral("Ingresos"), QStringLiteral("Captura de Disponible")},
            .screen = "TCAPDISPONIBLE",
            .boxes = {{"edtQVA47", "5"}, {"edtQVA48", "2"}, {"edtQVA1567", week}, {"edtQVA368", "2025"},
                      {"edtQVA1568", "500"}},
            .clear = QStringLiteral("DELETE") + cash + QLatin1String(week),
            .held = QStringLiteral("INSERT INTO ZEP.CAPDISPONIBLE (SucCve, UopCve, numper, anio, periodo, impdisponible, "
                                   "impdisponible2, UsuAutoriza) VALUES (5, 2, %1, 2025, %1, 1, 1, 'OTRO')")
                        .arg(QLatin1String(week)),
            .stored = QStringLiteral("SELECT UsuAutoriza") + cash + QLatin1String(week),
            .storedValue = "TESORERO",
            .clickDuringWait = click,
        };
    };
    const std::vector<std::vector<RowScreen>> programs = {
        {cashWeek("12", false), cashWeek("13", true)},
        {RowScreen{
            .program = "UTERVAL",
            .account = "CAPTURA",
            .password = "Captura1",
            .menu = {QStringLiteral("Catálogos"), QStringLiteral("Conceptos de Ingresos")},
            .screen = "TCONCEPFAC",
            .boxes = {{"edtQVA335", "77"}, {"edtQVA336", "CONCEPTO EN ESPERA"}},
            .clear = QStringLiteral("DELETE FROM ZEP.CONCEPFAC WHERE cvecon = 77"),
            .held = QStringLiteral("INSERT INTO ZEP.CONCEPFAC (cvecon, desconce) VALUES (77, 'OTRO')"),
            .stored = QStringLiteral("SELECT desconce FROM ZEP.CONCEPFAC WHERE cvecon = 77"),
            .storedValue = "CONCEPTO EN ESPERA",
            .clickDuringWait = false,
        }},
    };
    for (const std::vector<RowScreen>& cases : programs) {
        const RowScreen& first = cases.front();
        SCOPED_TRACE(first.screen);
        for (const RowScreen& c : cases)
            Exec({c.clear});
        Run(QString::fromLatin1(first.program), [&](User& u) {
            LoginTo(u, QString::fromLatin1(first.account), QString::fromLatin1(first.password));
            u.Menu(first.menu);
            const QString screen = QString::fromLatin1(first.screen);
            u.WaitScreen(screen);
            u.Idle();
            // the program's window, as the X server names the one with its keyboard
            const QString xProgram = mouse->FocusedWindowTitle();
            ASSERT_FALSE(xProgram.isEmpty());
            ASSERT_NE(xProgram, kTitle);
            for (const RowScreen& c : cases) {
                SCOPED_TRACE(c.clickDuringWait ? "a click on Aceptar during the wait" : "no click during the wait");
                for (const auto& [box, text] : c.boxes)
                    u.TabToAndTypeOver(QString::fromLatin1(box), QString::fromUtf8(text));
                auto other = Hold(c.held);
                ASSERT_TRUE(other);
                u.Idle();
                u.NewMessages();
                ClickButton(u, QStringLiteral("Aceptar"));
                ASSERT_TRUE(SeenWaiting()) << "the save did not wait for the other program's row";
                if (c.clickDuringWait) {
                    QThread::msleep(600);
                    ClickButton(u, QStringLiteral("Aceptar"));
                }
                QThread::msleep(300);
                std::fprintf(stderr, "other: rolls back\n");
                EXPECT_EQ(other->rollback(), 0);
                // stored, the screen on a new record
                const QString firstBox = QString::fromLatin1(c.boxes.front().first);
                for (const QDeadlineTimer deadline(10000); Peek(c.stored) != QLatin1String(c.storedValue) &&
                                                           !deadline.hasExpired();)
                    QThread::msleep(10);
                ASSERT_EQ(Peek(c.stored), QLatin1String(c.storedValue)) << "the record was not stored";
                // a number box of a new record shows its 0
                u.WaitUntil([firstBox] { return !actionRunning() && boxText(firstBox) == QLatin1String("0"); },
                            QStringLiteral("a new record on the screen"), 10s);
                EXPECT_TRUE(KeyboardOn(xProgram)) << "the X server's keyboard is on " << mouse->FocusedWindowTitle().toStdString();
                const QString key = QString::fromUtf8(c.boxes.front().second).left(1);
                std::fprintf(stderr, "user: types %s, the new record's first key (real)\n", qUtf8Printable(key));
                mouse->Key(key.at(0).unicode());
                // the number the box holds: the key typed over its 0, or after it
                const auto holdsKey = [&u, firstBox, key] {
                    return u.Ask([firstBox] { return QString::number(boxText(firstBox).toInt()); }) == key;
                };
                bool landed = false;
                for (const QDeadlineTimer deadline(3000); !(landed = holdsKey()) && !deadline.hasExpired();)
                    QThread::msleep(20);
                EXPECT_TRUE(landed) << "the new record's first key is lost: the first box shows \""
                                    << u.Ask([firstBox] { return boxText(firstBox); }).toStdString()
                                    << "\", the keyboard on " << u.Ask(focusName).toStdString();
                // past the time a window left up would have gone by itself
                QThread::msleep(1500);
                u.Idle();
                EXPECT_EQ(u.Ask(focusName), firstBox) << "the keyboard left the new record's first box";
                EXPECT_EQ(u.NewMessages(), QStringList()) << "the first box's check ran on the blank record";
                EXPECT_TRUE(holdsKey()) << u.Ask([firstBox] { return boxText(firstBox); }).toStdString();
            }
            ClickButton(u, QStringLiteral("Salir"));
            u.WaitClosed(screen);
            Quit(u);
        });
        EXPECT_EQ(exitCodes, std::vector<int>{0});
        exitCodes.clear();
    }
}

// The mass pay mark on supplier 760's week 50 of 2026 while another program
// holds 7603's row: it waits, the other program rolls back, and it marks 7603
// and leaves 7601, whose supplier is paid, telling so in the program's own
// box as soon as its wait is over. The clerk's first Enter on the box, typed
// as it shows, closes it.
void WaitWindowEndPath::TheMassMarksBoxClosesAtItsFirstEnter() {
    AddSettings(QStringLiteral("UMOSKARIN"), "[UMOSKARIN]\nSelectionUsers=CAPTURA\n");
    const QString mark = QStringLiteral("SELECT corepaga FROM ZEP.CORE1 WHERE anio = 2026 AND provnum = 760 AND corenume = ");
    Exec({QStringLiteral("UPDATE ZEP.CORE1 SET corenuche = 4444 WHERE anio = 2026 AND provnum = 760 AND corenume = 7601")});
    const QString told = QStringLiteral("El contra recibo 7601 ya tiene registrado un pago al proveedor; no se aplicó.");
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        userpath::OpenSupplier760sWeek50(u);
        // the messages of the program shown in its own boxes, as a clerk sees them
        const qv::MessageHandler recorded = ShowInOwnBoxes(u, Boxes::Messages);
        auto other = Hold(QStringLiteral("UPDATE ZEP.CORE1 SET corepaga = corepaga WHERE anio = 2026 AND provnum = 760 "
                                         "AND corenume = 7603"));
        ASSERT_TRUE(other);
        u.NewMessages();
        ClickButton(u, QStringLiteral("Selección masiva"));
        ASSERT_TRUE(SeenWaiting()) << "the mass mark did not wait for the other program's row";
        QThread::msleep(300);
        std::fprintf(stderr, "other: rolls back\n");
        EXPECT_EQ(other->rollback(), 0);
        u.WaitUntil([told] { return boxShown(told) && boxShown(told)->isActiveWindow(); },
                    QStringLiteral("the mass mark's box, with the keyboard"), 15s);
        std::fprintf(stderr, "user: Enter on the box as it shows (real)\n");
        mouse->Key(kReturn);
        bool closed = false;
        for (const QDeadlineTimer deadline(2000); !(closed = !u.Ask([told] { return boxShown(told) != nullptr; })) &&
                                                  !deadline.hasExpired();)
            QThread::msleep(20);
        EXPECT_TRUE(closed) << "the first Enter on the box was taken: it is still open";
        if (!closed)
            mouse->Key(kReturn);
        u.WaitUntil([] { return !actionRunning(); }, QStringLiteral("the mass mark over"), 15s);
        u.Idle();
        EXPECT_EQ(u.NewMessages(), QStringList{told});
        u.Ask([recorded] { qv::SetMessageHandler(recorded); });
        u.Click(QStringLiteral("Btn_cance1"));
        u.WaitClosed(QStringLiteral("WSELEC01"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(mark + QStringLiteral("7603")).trimmed(), QStringLiteral("S"));
    EXPECT_NE(Peek(mark + QStringLiteral("7601")).trimmed(), QStringLiteral("S"));
}

// The rest days' "Generar Periodo Anual" for 2027 answered "Sí", then its
// first Saturday waits for the other program's uncommitted insert of it. Right
// after the question box closed no widget has the keyboard and no window is
// active: the wait window opens over the screen whose press waits all the
// same, and once the other program rolls back and the period is generated,
// the keyboard is back on the program's window.
void WaitWindowEndPath::AfterAQuestionTheWindowOpensOverTheWaitingScreen() {
    Exec({QStringLiteral("DELETE FROM ZEP.DIASDESCANSO WHERE FechaDescanso >= '2027-01-01' AND FechaDescanso < '2028-01-01'")});
    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("ADMIN"), QStringLiteral("Admin1"));
        u.Menu({QStringLiteral("Catálogos"), QStringLiteral("Días de Descanso")});
        u.WaitScreen(QStringLiteral("WGENERADIADESCANSO"));
        u.TypeOver(QStringLiteral("edtQVVConsultaanio"), QStringLiteral("2027"));
        u.Idle();
        const QString xProgram = mouse->FocusedWindowTitle();
        ASSERT_FALSE(xProgram.isEmpty());
        ASSERT_NE(xProgram, kTitle);
        auto other = Hold(QStringLiteral("INSERT INTO ZEP.DIASDESCANSO (FechaDescanso) VALUES ('2027-01-02 00:00:00')"));
        ASSERT_TRUE(other);
        u.NewMessages();
        // the question in the program's own box, answered with a click on its "Sí"
        const qv::MessageHandler recorded = ShowInOwnBoxes(u, Boxes::Questions);
        ClickButton(u, QStringLiteral("Generar Periodo Anual"));
        u.WaitUntil([] { return boxShown(QStringLiteral("Generar periodo de fechas Inhabiles")) != nullptr; },
                    QStringLiteral("the question"));
        const QPoint yes = u.Ask([] {
            QMessageBox* box = boxShown(QStringLiteral("Generar periodo de fechas Inhabiles"));
            QAbstractButton* b = box ? box->button(QMessageBox::Yes) : nullptr;
            return b ? b->mapToGlobal(b->rect().center()) : QPoint();
        });
        ASSERT_FALSE(yes.isNull());
        std::fprintf(stderr, "user: click Sí (real)\n");
        mouse->Click(yes);
        ASSERT_TRUE(SeenWaiting()) << "the generation did not wait for the other program's row";
        const QString placed = u.Ask([] {
            QWidget* w = waitWindow();
            QWidget* sub = qv::MainForm::Instance()->ActiveScreen();
            while (sub && !qobject_cast<QMdiSubWindow*>(sub))
                sub = sub->parentWidget();
            if (!w || !sub)
                return QStringLiteral("no window");
            const QRect over(sub->mapToGlobal(QPoint(0, 0)), sub->size());
            const QPoint centre = w->frameGeometry().center();
            return over.contains(centre) ? QString()
                                         : QStringLiteral("the wait window's centre %1,%2 outside the screen %3,%4 %5x%6")
                                               .arg(centre.x()).arg(centre.y()).arg(over.x()).arg(over.y())
                                               .arg(over.width()).arg(over.height());
        });
        EXPECT_EQ(placed, QString());
        EXPECT_TRUE(KeyboardOn(kTitle, 2000)) << "the keyboard stayed on " << mouse->FocusedWindowTitle().toStdString();
        QThread::msleep(300);
        std::fprintf(stderr, "other: rolls back\n");
        EXPECT_EQ(other->rollback(), 0);
        u.WaitMessage(QStringLiteral("El periodo fue generado satisfactoriamente"));
        u.WaitUntil([] { return !actionRunning(); }, QStringLiteral("the generation over"), 15s);
        EXPECT_TRUE(KeyboardOn(xProgram)) << "the X server's keyboard is on " << mouse->FocusedWindowTitle().toStdString();
        u.WaitUntil([] { return QApplication::focusWidget() != nullptr; },
                    QStringLiteral("a widget of the program with the keyboard"), 5s);
        u.Ask([recorded] { qv::SetMessageHandler(recorded); });
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(QStringLiteral("WGENERADIADESCANSO"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_NE(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.DIASDESCANSO WHERE FechaDescanso >= '2027-01-01' AND "
                                  "FechaDescanso < '2028-01-01'")),
              QStringLiteral("0"));
}

// The payables' sending ("Actualización de documentos") waits for supplier
// 961's payment row the other program holds; Alt+F4 on the wait window, as
// the window manager's close, gives the wait up: the sending ends at once,
// the window is not shown again, the sending tells its end once and applies
// nothing of the held supplier.
void WaitWindowEndPath::AltF4GivesTheWaitUp() {
    const QString held = QStringLiteral("SELECT COUNT(*) FROM ZEP.PROVTEM WHERE tprovnum = 961");
    const QString before = Peek(held);
    ASSERT_NE(before, QStringLiteral("0"));
    Exec({QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Enviopago')")});
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("7 Envío y actualización de documentos seleccionados")});
        u.WaitScreen(QStringLiteral("WCPENVIOCHE"));
        u.ClickWidget(QStringLiteral("radQVVTipo2"));
        auto other = Hold(QStringLiteral("UPDATE ZEP.PROVTEM SET ttipo = ttipo WHERE tprovnum = 961"));
        ASSERT_TRUE(other);
        u.NewMessages();
        ClickButton(u, QStringLiteral("Aceptar"));
        ASSERT_TRUE(SeenWaiting()) << "the sending did not wait for the other program's row";
        ASSERT_TRUE(KeyboardOn(kTitle)) << "the keyboard is on " << mouse->FocusedWindowTitle().toStdString();
        std::fprintf(stderr, "user: Alt+F4 on the wait window (real)\n");
        mouse->Key(kF4, kAlt);
        bool over = false;
        for (const QDeadlineTimer deadline(3000); !(over = !u.Ask(actionRunning)) && !deadline.hasExpired();)
            QThread::msleep(20);
        EXPECT_TRUE(over) << "Alt+F4 gave nothing up: the sending still waits for the other program";
        bool again = false;
        for (const QDeadlineTimer deadline(1500); !(again = mouse->WindowShown(kTitle)) && !deadline.hasExpired();)
            QThread::msleep(20);
        EXPECT_FALSE(again) << "the wait window was shown anew";
        EXPECT_EQ(other->rollback(), 0);
        u.WaitUntil([] { return !actionRunning(); }, QStringLiteral("the sending over"), 40s);
        u.Idle();
        EXPECT_EQ(u.NewMessages().size(), 1);   // the sending told its end once
        EXPECT_EQ(Peek(held), before) << "the held supplier's payment was applied";
        ClickButton(u, QStringLiteral("Salir"));
        u.WaitClosed(QStringLiteral("WCPENVIOCHE"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
}

// The mass pay mark on supplier 760's week 50 of 2026 while the upgrade of
// the database holds the contra-recibos' table (a session that names itself
// as zepdb upgrade does, holding the table as the upgrade holds what it
// changes): it waits, the clerk's Esc gives the wait up, and the give-up
// covers the whole action: the screen's reading of its rows again after the
// mark waits no more (the window is not shown again), the action ends at
// once, and its one message says what it left and why, naming the upgrade.
void WaitWindowEndPath::AGiveUpBehindTheUpgradeCoversTheWholeAction() {
    AddSettings(QStringLiteral("UMOSKARIN"), "[UMOSKARIN]\nSelectionUsers=CAPTURA\n");
    const QString marked = QStringLiteral("SELECT COUNT(*) FROM ZEP.CORE1 WHERE anio = 2026 AND provnum = 760 AND corepaga = 'S'");
    const QString before = Peek(marked);
    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        userpath::OpenSupplier760sWeek50(u);
        qv::data::DbError error;
        auto upgrade = qv::data::OpenPostgres(settings.connInfo + QStringLiteral(" application_name='zepdb upgrade'"), {},
                                              {}, {}, error);
        ASSERT_TRUE(upgrade) << error.message.toStdString();
        ASSERT_EQ(upgrade->exec(QStringLiteral("BEGIN")), 0);
        ASSERT_EQ(upgrade->exec(QStringLiteral("LOCK TABLE ZEP.CORE1 IN ACCESS EXCLUSIVE MODE")), 0)
            << upgrade->error().message.toStdString();
        u.NewMessages();
        ClickButton(u, QStringLiteral("Selección masiva"));
        ASSERT_TRUE(SeenWaiting()) << "the mass mark did not wait for the upgrade";
        ASSERT_TRUE(KeyboardOn(kTitle)) << "the keyboard is on " << mouse->FocusedWindowTitle().toStdString();
        std::fprintf(stderr, "user: Esc on the wait window (real)\n");
        mouse->Key(kEscape);
        // nothing more of the action waits: it ends at once, the window not shown again
        bool over = false;
        for (const QDeadlineTimer deadline(3000); !(over = !u.Ask(actionRunning)) && !deadline.hasExpired();)
            QThread::msleep(20);
        bool again = false;
        for (const QDeadlineTimer deadline(1500); !(again = mouse->WindowShown(kTitle)) && !deadline.hasExpired();)
            QThread::msleep(20);
        EXPECT_TRUE(over) << "the mark still waits after its give-up";
        EXPECT_FALSE(again) << "the wait window was shown anew in the same action";
        if (again)
            mouse->Key(kEscape);
        u.WaitUntil([] { return !actionRunning(); }, QStringLiteral("the mass mark over"), 40s);
        u.Idle();
        const QStringList told = u.NewMessages();
        ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
        EXPECT_TRUE(told.front().contains(QStringLiteral("la base de datos la está poniendo al día zepdb upgrade, con la cuenta ")))
            << told.front().toStdString();
        EXPECT_EQ(upgrade->rollback(), 0);
        u.Click(QStringLiteral("Btn_cance1"));
        u.WaitClosed(QStringLiteral("WSELEC01"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    EXPECT_EQ(Peek(marked), before) << "the mark was written behind the upgrade";
}

// On a display without a window manager.
TEST_P(WaitWindowEndPath, TheMassMarksBoxRightAfterTheWaitClosesAtItsFirstEnter) {
    TheMassMarksBoxClosesAtItsFirstEnter();
}

TEST_P(WaitWindowEndPath, AfterAQuestionBoxTheWaitWindowOpensOverTheWaitingScreen) {
    AfterAQuestionTheWindowOpensOverTheWaitingScreen();
}

// Under openbox.
class WaitWindowEndUnderWindowManagerPath : public WaitWindowEndPath {
protected:
    WaitWindowEndUnderWindowManagerPath() { underWindowManager = true; }
};

TEST_P(WaitWindowEndUnderWindowManagerPath, TheMassMarksBoxRightAfterTheWaitClosesAtItsFirstEnter) {
    TheMassMarksBoxClosesAtItsFirstEnter();
}

TEST_P(WaitWindowEndUnderWindowManagerPath, AltF4OnTheWaitWindowGivesTheWaitUp) { AltF4GivesTheWaitUp(); }

// The embedded engine refuses a row screen's write at once while another
// program holds the database: the wait is the server's.
class WaitWindowEndServerPath : public WaitWindowEndPath {};

TEST_P(WaitWindowEndServerPath, TheRowScreensTakeTheNextRecordsFirstKeyAfterTheWait) {
    RowScreensTakeTheNextRecordsFirstKey();
}

TEST_P(WaitWindowEndServerPath, AGiveUpBehindTheUpgradeCoversTheMassMarksWholeAction) {
    AGiveUpBehindTheUpgradeCoversTheWholeAction();
}

class WaitWindowEndUnderWindowManagerServerPath : public WaitWindowEndPath {
protected:
    WaitWindowEndUnderWindowManagerServerPath() { underWindowManager = true; }
};

TEST_P(WaitWindowEndUnderWindowManagerServerPath, TheRowScreensTakeTheNextRecordsFirstKeyAfterTheWait) {
    RowScreensTakeTheNextRecordsFirstKey();
}

INSTANTIATE_TEST_SUITE_P(Engines, WaitWindowEndPath, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, WaitWindowEndUnderWindowManagerPath, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Server, WaitWindowEndServerPath, zeptest::ServerOnly(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Server, WaitWindowEndUnderWindowManagerServerPath, zeptest::ServerOnly(),
                         zeptest::EngineName);

} // namespace

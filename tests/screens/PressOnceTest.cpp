// One run per press on every engine that starts an action (a declared
// panel's button, its grid's double click and its F5, a list's confirm and its
// grid's double click, a report panel's Aceptar), on both engines: the
// action writes a row another program holds, and while it waits for it the
// clerk presses again — on the screen, which the wait lets through, and as
// the window system queues what it is given while the program holds it.
// Neither press runs the action again, during the wait or after it.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/ReportPanel.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/ListScreen.h"
#include "runtime/screens/PanelGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using qv::data::Cursor;
using namespace qv::screens;

namespace {

int g_runs = 0;

// The action of every fixture: one run counted, and the write of a row the
// other program holds.
void Save()
{
    ++g_runs;
    Cursor& c = Cursor::Declare(qvmdlcon_MOD::ConnDefault, u"QP0001"_s, u"QVPRESS"_s,
                                u"UPDATE ZEP.QVTPADRE SET NOMBRE = ? WHERE CVE = 1"_s);
    c.SetLockRetry(true);
    EXPECT_EQ(c.SetText(1, u"GUARDADO %1"_s.arg(g_runs)).Execute(), 0);
    EXPECT_EQ(qv::data::CommitAll(), 0);
}

const FormDecl& PanelForm()
{
    static const FormDecl decl{
        .object = u"WQVPRESS"_s,
        .caption = u"Una vez por clic"_s,
        .buttons = {{.name = u"Btn_guardar"_s, .text = u"Guardar"_s, .action = u"save"_s}},
        .actions = {u"save"_s},
    };
    return decl;
}

class PanelFixture : public DeclaredPanel {
public:
    PanelFixture()
        : DeclaredPanel(PanelForm(), {.grid = u"ctrPress"_s,
                                      .columns = {{.field = u"nombre"_s, .caption = u"Nombre"_s,
                                                   .kind = PanelCellKind::Text, .length = 10}}})
    {
        setEntryKind(EntryKind::NonWaiting);
        SetHooks({.refresh = [] { Save(); }, .confirm = [] { Save(); }});
        On(u"save"_s, [] { Save(); });
    }

protected:
    void QVStart() override
    {
        DeclaredPanel::QVStart();
        Store().addRow(0, {u"FILA"_s});
        Shown();
    }
};

const ListDecl& PressList()
{
    static const ListDecl decl{
        .object = u"WQVPRESSL"_s,
        .caption = u"Lista de prueba"_s,
        .table = u"ZEP.QVTPADRE"_s,
        .cursor = u"QP0002"_s,
        .gridWidget = u"ctrPressList"_s,
        .sql = u"SELECT CVE, NOMBRE FROM ZEP.QVTPADRE ORDER BY CVE"_s,
        .columns = {{.column = u"CVE"_s, .field = u"cve"_s, .caption = u"Clave"_s, .type = ColType::Short},
                    {.column = u"NOMBRE"_s, .field = u"nombre"_s, .caption = u"Nombre"_s, .type = ColType::Text,
                     .size = 20}},
    };
    return decl;
}

class ListFixture : public ListScreen {
public:
    ListFixture() : ListScreen(PressList()) { setEntryKind(EntryKind::NonWaiting); }
    bool Qv_Enter_exec() override
    {
        Save();
        return true;
    }
};

// A mouse click (or a double click) queued as the window system queues what
// the clerk gave while the program held its events.
void Queue(QWidget* w, QPoint at, bool twice)
{
    const QPointF p(at);
    const auto post = [&](QEvent::Type t) {
        QCoreApplication::postEvent(w, new QMouseEvent(t, p, w->mapToGlobal(p), Qt::LeftButton,
                                                       t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                                                       Qt::NoModifier));
    };
    post(QEvent::MouseButtonPress);
    post(QEvent::MouseButtonRelease);
    if (twice) {
        post(QEvent::MouseButtonDblClick);
        post(QEvent::MouseButtonRelease);
    }
}

// A key pressed, queued the same way.
void QueueKey(QWidget* w, int key)
{
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

class PressOnce : public zeptest::ScreenTest {
protected:
    PressOnce() : ScreenTest({.resetTables = {u"ZEP.QVTHIJO"_s, u"ZEP.QVTPADRE"_s}}) {}
    void TearDown() override
    {
        qv::data::SetLockWaitHook({});
        ScreenTest::TearDown();
    }
};

TEST_P(PressOnce, APressGivenWhileTheActionWaitsIsNotRunAgain)
{
    Exec({u"INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (1, 'UNO')"_s});
    struct Kind {
        const char* what;
        std::function<std::unique_ptr<qv::QVScreen>()> open;
        // where the clerk presses: the widget and the point
        std::function<std::pair<QWidget*, QPoint>(qv::QVScreen&)> target;
        bool twice;   // a double click
        int key = 0;  // a key of the screen's pressed on the widget, instead of a click
    } kinds[] = {
        {"declared panel's button", [] { return std::make_unique<PanelFixture>(); },
         [](qv::QVScreen& s) {
             QWidget* b = zeptest::Button(&s, u"Btn_guardar"_s);
             return std::pair{b, b->rect().center()};
         },
         false},
        {"declared panel's row double click", [] { return std::make_unique<PanelFixture>(); },
         [](qv::QVScreen& s) {
             auto* grid = static_cast<PanelFixture&>(s).Grid();
             return std::pair<QWidget*, QPoint>{grid->viewport(),
                                                grid->visualRect(grid->model()->index(0, 0)).center()};
         },
         true},
        {"declared panel's F5", [] { return std::make_unique<PanelFixture>(); },
         [](qv::QVScreen& s) {
             QWidget* grid = static_cast<PanelFixture&>(s).Grid();
             return std::pair{grid, QPoint()};
         },
         false, Qt::Key_F5},
        {"list's confirm", [] { return std::make_unique<ListFixture>(); },
         [](qv::QVScreen& s) {
             QWidget* b = zeptest::Button(&s, u"Btn_enter"_s);
             return std::pair{b, b->rect().center()};
         },
         false},
        {"list's row double click", [] { return std::make_unique<ListFixture>(); },
         [](qv::QVScreen& s) {
             auto* grid = s.findChild<QTableView*>(u"ctrPressList"_s);
             return std::pair<QWidget*, QPoint>{grid->viewport(),
                                                grid->visualRect(grid->model()->index(0, 0)).center()};
         },
         true},
        {"report panel's Aceptar",
         [] {
             auto p = std::make_unique<qv::report::ReportPanel>(
                 qv::report::ReportPanelDecl{.object = u"WQVPRESSR"_s, .caption = u"Reporte de prueba"_s},
                 [](qv::report::ReportPanel&) {
                     Save();
                     return false;
                 });
             p->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
             return p;
         },
         [](qv::QVScreen& s) {
             QWidget* b = static_cast<qv::report::ReportPanel&>(s).EnterButton();
             return std::pair{b, b->rect().center()};
         },
         false},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        std::unique_ptr<qv::QVScreen> screen = k.open();
        screen->QVObjDsp();
        Pump();
        ASSERT_TRUE(screen->isOpen());
        const auto target = k.target(*screen);
        QWidget* w = target.first;
        const QPoint at = target.second;
        ASSERT_TRUE(w);
        QPointer<QWidget> where(w);

        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(u"UPDATE ZEP.QVTPADRE SET NOMBRE = 'OTRO' WHERE CVE = 1"_s), 0);
        int waits = 0;
        qv::data::SetLockWaitHook([&](int, const QString&) {
            if (++waits == 1 && where) {
                // pressed again on the screen while it waits
                if (k.key) QTest::keyClick(where, Qt::Key(k.key));
                else if (k.twice) QTest::mouseDClick(where, Qt::LeftButton, {}, at);
                else QTest::mouseClick(where, Qt::LeftButton, {}, at);
            } else if (waits == 2 && where) {
                // and once more, queued until the action is over
                if (k.key) QueueKey(where, k.key);
                else Queue(where, at, k.twice);
                EXPECT_EQ(other->commit(), 0);
            }
            return waits < 50;
        });
        g_runs = 0;
        if (k.key) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key(k.key));
        } else if (k.twice) {
            QTest::mouseClick(w, Qt::LeftButton, {}, at);   // the first click of the two
            QTest::mouseDClick(w, Qt::LeftButton, {}, at);
        } else {
            QTest::mouseClick(w, Qt::LeftButton, {}, at);
        }
        Pump();
        qv::data::SetLockWaitHook({});
        EXPECT_GE(waits, 2);
        EXPECT_EQ(g_runs, 1);
        EXPECT_EQ(Peek(u"SELECT NOMBRE FROM ZEP.QVTPADRE WHERE CVE = 1"_s).trimmed(), u"GUARDADO 1"_s);
        other->rollback();
        screen->Unload();
        Pump();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PressOnce, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

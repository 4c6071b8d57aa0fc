// Every way a press closes a screen another screen called, in every engine:
// a list's confirm, a double click on its row, its "Cerrar", Esc, the menu's
// Archivo > Cerrar and its window's close box; a declared panel's closing
// button, Esc and the menu; a work panel's own button whose action ends it;
// a request form's "Salir"; a transaction screen's "Salir", Esc and its
// close box; a report panel's "Salir" and Esc. The press's end takes in
// what was queued while it ran (the clerk's input dropped, the program's own
// queued calls run, the frame painted): through all of it the screen
// pressed stays in front, and once it has gone the caller's call returns at
// once, so that the caller shows what it got back before anything else
// runs. Here a call queued before the press looks at what is in front when
// it runs, and a click on another button of the caller, queued as the window
// system queues what the clerk gives while the program holds its events,
// must start nothing.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "runtime/report/ReportPanel.h"
#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/ListScreen.h"
#include "runtime/screens/RequestForm.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/TransactionScreen.h"
#include "runtime/screens/WorkPanel.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QMouseEvent>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;
using namespace qv::screens;

namespace {

ListDecl listOver(const QString& object, const QString& cursor)
{
    return ListDecl{
        .object = object,
        .caption = u"Lista que se cierra"_s,
        .table = u"ZEP.QVTPADRE"_s,
        .cursor = cursor,
        .gridWidget = u"ctrCierra"_s,
        .sql = u"SELECT CVE, NOMBRE FROM ZEP.QVTPADRE ORDER BY CVE"_s,
        .columns = {{.column = u"CVE"_s, .field = u"cve"_s, .caption = u"Clave"_s, .type = ColType::Short},
                    {.column = u"NOMBRE"_s, .field = u"nombre"_s, .caption = u"Nombre"_s, .type = ColType::Text,
                     .size = 20}},
    };
}

// A list that gives the current row's key (0 when closed without a choice).
class ChoiceList : public ListScreen {
public:
    ChoiceList() : ListScreen(decl()) {}
    int chosen = 0;
    bool Qv_Enter_exec() override
    {
        readCurrentRow();
        chosen = RowValue(u"cve"_s).toInt();
        RequestClose();
        return true;
    }

private:
    static const ListDecl& decl()
    {
        static const ListDecl d = listOver(u"WQVCIERRAL"_s, u"QC0001"_s);
        return d;
    }
};

// A declared panel with a closing button.
class ClosingPanel : public DeclaredPanel {
public:
    ClosingPanel() : DeclaredPanel(form(), {}) {}

private:
    static const FormDecl& form()
    {
        static const FormDecl d{
            .object = u"WQVCIERRAP"_s,
            .caption = u"Panel que se cierra"_s,
            .fields = {{.name = u"edtNota"_s, .caption = u"Nota :"_s, .chars = 8}},
            .buttons = {{.name = u"Btn_salir"_s, .text = u"Salir"_s, .closes = true}},
        };
        return d;
    }
};

// A work panel whose own button ends it.
class ClosingWorkPanel : public WorkPanel {
public:
    ClosingWorkPanel() : WorkPanel(list(), {.panel = &form()})
    {
        OnAction(u"done"_s, [this] { RequestClose(); });
    }

private:
    static const ListDecl& list()
    {
        static const ListDecl d = listOver(u"WQVCIERRAW"_s, u"QC0002"_s);
        return d;
    }
    static const FormDecl& form()
    {
        static const FormDecl d{
            .object = u"WQVCIERRAW"_s,
            .buttons = {{.name = u"Btn_listo"_s, .text = u"Listo"_s, .action = u"done"_s}},
            .actions = {u"done"_s},
        };
        return d;
    }
};

// A request form with the engine's "Aceptar" and "Salir".
class ClosingRequest : public RequestForm {
public:
    ClosingRequest() : RequestForm(form()) { OnAction(u"accept"_s, [] {}); }

private:
    static const FormDecl& form()
    {
        static const FormDecl d{
            .object = u"WQVCIERRAR"_s,
            .caption = u"Solicitud que se cierra"_s,
            .fields = {{.name = u"edtNota"_s, .caption = u"Nota :"_s, .chars = 8}},
            .acceptExit = true,
            .actions = {u"accept"_s},
        };
        return d;
    }
};

// A transaction screen of one level.
class ClosingTransaction : public TransactionScreen {
public:
    ClosingTransaction() : TransactionScreen(decl()) {}

private:
    static const TransactionDecl& decl()
    {
        static const TransactionDecl d{
            .object = u"TQVCIERRA"_s,
            .caption = u"Documentos"_s,
            .header = {
                .table = u"ZEP.QVTDOC"_s,
                .columns = {
                    {.name = u"DOCNUM"_s, .type = ColType::Long, .size = 6, .key = true, .caption = u"Documento"_s},
                    {.name = u"NOMBRE"_s, .type = ColType::Text, .size = 40, .upper = true, .caption = u"Nombre"_s},
                },
                .fields = {
                    {.column = u"DOCNUM"_s, .widget = u"edtDoc"_s, .number = 1},
                    {.column = u"NOMBRE"_s, .widget = u"edtNombre"_s, .number = 2},
                },
                .cursorNames = {
                    {CursorRole::Read, u"TQVCI2"_s},     {CursorRole::Lock, u"TQVCI3"_s},
                    {CursorRole::Navigate, u"TQVCI4"_s}, {CursorRole::Insert, u"TQVCI5"_s},
                    {CursorRole::Update, u"TQVCI6"_s},   {CursorRole::Delete, u"TQVCI7"_s},
                },
                .lastField = 2,
            },
            .startWithoutNavigation = true,
            .navigationButtons = false,
        };
        return d;
    }
};

qv::report::ReportPanel* closingReport()
{
    static const qv::report::ReportPanelDecl decl{
        .object = u"WQVCIERRAI"_s,
        .caption = u"Informe que se cierra"_s,
        .dateTitle = u"prueba"_s,
        .fields = {{.widget = u"edtQVVFecha"_s, .label = u"Fecha :"_s}},
    };
    return new qv::report::ReportPanel(decl, [](qv::report::ReportPanel&) { return false; });
}

const FormDecl& CallerForm()
{
    static const FormDecl decl{
        .object = u"WQVLLAMADOR"_s,
        .caption = u"Panel que llama"_s,
        .fields = {{.name = u"edtLlama"_s, .caption = u"F4 llama :"_s, .chars = 6},
                   {.name = u"edtVuelto"_s, .caption = u"Vuelto :"_s, .kind = FormFieldKind::Display, .chars = 8}},
        .buttons = {{.name = u"Btn_otro"_s, .text = u"Otro"_s, .action = u"other"_s}},
        .actions = {u"other"_s},
    };
    return decl;
}

// F4 in its box calls the screen of the case, which waits until it closes;
// the call returned, the panel shows what the screen gave.
class Caller : public DeclaredPanel {
public:
    Caller() : DeclaredPanel(CallerForm(), {})
    {
        setEntryKind(EntryKind::NonWaiting);
        On(u"other"_s, [this] { ++others; });
    }
    std::function<qv::QVScreen*()> make;   // the screen called
    std::function<int(qv::QVScreen&)> gave = [](qv::QVScreen&) { return 0; };
    QPointer<qv::QVScreen> inCall;
    bool returned = false;
    int calls = 0;
    int others = 0;   // presses of "Otro"

protected:
    bool QVKeyDown(QKeyEvent* e) override
    {
        if (e->key() != Qt::Key_F4)
            return DeclaredPanel::QVKeyDown(e);
        ++calls;
        returned = false;
        const std::unique_ptr<qv::QVScreen> called(make());
        inCall = called.get();
        called->QVObjDsp();
        inCall = nullptr;
        returned = true;
        Form()->SetText(u"edtVuelto"_s, QString::number(gave(*called)));
        return true;
    }
};

// The close box in the title bar of the screen's window, as the window's
// style lays it out.
QPoint closeBoxOf(QMdiSubWindow* sub)
{
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = sub->windowFlags();
    opt.titleBarState = sub->windowState();
    opt.state |= QStyle::State_Active;
    opt.titleBarState |= QStyle::State_Active;
    opt.text = sub->windowTitle();
    QStyle* style = sub->style();
    const int border = style->styleHint(QStyle::SH_TitleBar_NoBorder, &opt, sub) ? 0 : 4;
    const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub) - border;
    opt.rect = QRect(border, border, sub->frameGeometry().width() - 2 * border, height);
    return style->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, sub).center();
}

void clickCloseBox(qv::QVScreen& s)
{
    QMdiSubWindow* sub = s.subWindow();
    const QPoint box = closeBoxOf(sub);
    // the pointer comes over the box first, which lights it
    QMouseEvent move(QEvent::MouseMove, QPointF(box), QPointF(sub->mapToGlobal(box)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(sub, &move);
    QTest::mouseClick(sub, Qt::LeftButton, {}, box);
}

void key(qv::QVScreen& s, int k)
{
    QWidget* w = s.focusWidget();
    QTest::keyClick(w ? w : &s, Qt::Key(k));
}

void clickButton(qv::QVScreen& s, const QString& name)
{
    QPushButton* b = zeptest::Button(&s, name);
    ASSERT_NE(b, nullptr) << name.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

// The menu bar's entry of that caption under "Archivo", chosen.
void chooseFileMenu(const QString& caption)
{
    QMenuBar* bar = qv::MainForm::Instance()->menuBar();
    for (QAction* top : bar->actions()) {
        QMenu* menu = top->menu();
        if (!menu || top->text().remove(u'&') != u"Archivo"_s)
            continue;
        for (QAction* a : menu->actions())
            if (a->text().remove(u'&').section(u'\t', 0, 0) == caption) {
                a->trigger();
                return;
            }
    }
    ADD_FAILURE() << "no Archivo > " << caption.toStdString() << " in the menu";
}

// A click on the button as the window system queues it.
void queueClick(QWidget* w)
{
    const QPointF p(w->rect().center());
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(w, new QMouseEvent(t, p, w->mapToGlobal(p), Qt::LeftButton,
                                                       t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                                                       Qt::NoModifier));
}

class PressClosing : public zeptest::ScreenTest {
protected:
    PressClosing()
        : ScreenTest({.resetTables = {u"ZEP.QVTHIJO"_s, u"ZEP.QVTPADRE"_s, u"ZEP.QVTDOC2"_s, u"ZEP.QVTDOC1"_s,
                                      u"ZEP.QVTDOC"_s}})
    {
    }
};

TEST_P(PressClosing, TheCallerComesBackWithWhatItGotOnceThePressThatClosedTheScreenIsOver)
{
    Exec({u"INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (1, 'UNO')"_s,
          u"INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (2, 'DOS')"_s,
          u"INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (3, 'TRES')"_s});
    const auto list = [] { return new ChoiceList; };
    const auto listChoice = [](qv::QVScreen& s) { return static_cast<ChoiceList&>(s).chosen; };
    const auto listRead = [](qv::QVScreen& s) { return static_cast<ListScreen&>(s).Model()->rowCount() >= 3; };
    const auto secondRow = [](qv::QVScreen& s) {
        auto& l = static_cast<ListScreen&>(s);
        l.Grid()->setFocus();
        l.Grid()->setCurrentIndex(l.Model()->index(1, 0));
    };
    struct Case {
        const char* press;
        std::function<qv::QVScreen*()> make;
        std::function<void(qv::QVScreen&)> give;
        std::function<int(qv::QVScreen&)> gave;        // what the screen gives (none: 0)
        int expected = 0;                              // what the caller then shows
        std::function<bool(qv::QVScreen&)> ready;      // the screen ready for the press (none: once open)
        std::function<void(qv::QVScreen&)> prepare;    // before the press (the second row made current)
        bool queuedByThePress = false;   // the press itself is queued (a menu entry): what it takes in, after it
    } cases[] = {
        {"a list's Confirmar", list, [](qv::QVScreen& s) { clickButton(s, u"Btn_enter"_s); }, listChoice, 2, listRead,
         secondRow},
        {"a double click on a list's row", list,
         [](qv::QVScreen& s) {
             auto& l = static_cast<ListScreen&>(s);
             const QPoint at = l.Grid()->visualRect(l.Model()->index(1, 0)).center();
             QTest::mouseClick(l.Grid()->viewport(), Qt::LeftButton, {}, at);   // the first click of the two
             QTest::mouseDClick(l.Grid()->viewport(), Qt::LeftButton, {}, at);
         },
         listChoice, 2, listRead, secondRow},
        {"a list's Cerrar", list, [](qv::QVScreen& s) { clickButton(s, u"Btn_cancel"_s); }, listChoice, 0, listRead,
         secondRow},
        {"Esc on a list", list, [](qv::QVScreen& s) { key(s, Qt::Key_Escape); }, listChoice, 0, listRead, secondRow},
        {"Archivo > Cerrar on a list", list, [](qv::QVScreen&) { chooseFileMenu(u"Cerrar"_s); }, listChoice, 0,
         listRead, secondRow, true},
        {"a list's close box", list, [](qv::QVScreen& s) { clickCloseBox(s); }, listChoice, 0, listRead, secondRow},
        {"a declared panel's closing button", [] { return new ClosingPanel; },
         [](qv::QVScreen& s) { clickButton(s, u"Btn_salir"_s); }},
        {"Esc on a declared panel", [] { return new ClosingPanel; }, [](qv::QVScreen& s) { key(s, Qt::Key_Escape); }},
        {"Archivo > Cerrar on a declared panel", [] { return new ClosingPanel; },
         [](qv::QVScreen&) { chooseFileMenu(u"Cerrar"_s); }, {}, 0, {}, {}, true},
        {"a work panel's button that ends it", [] { return new ClosingWorkPanel; },
         [](qv::QVScreen& s) { clickButton(s, u"Btn_listo"_s); }, {}, 0, listRead},
        {"a request form's Salir", [] { return new ClosingRequest; },
         [](qv::QVScreen& s) { clickButton(s, u"Btn_cance1"_s); }},
        {"a transaction screen's Salir", [] { return new ClosingTransaction; },
         [](qv::QVScreen& s) { clickButton(s, u"Btn_cancel"_s); }},
        {"Esc on a transaction screen", [] { return new ClosingTransaction; },
         [](qv::QVScreen& s) { key(s, Qt::Key_Escape); }},
        {"a transaction screen's close box", [] { return new ClosingTransaction; },
         [](qv::QVScreen& s) { clickCloseBox(s); }},
        {"a report panel's Salir", closingReport, [](qv::QVScreen& s) { clickButton(s, u"Btn_cance1"_s); }},
        {"Esc on a report panel", closingReport, [](qv::QVScreen& s) { key(s, Qt::Key_Escape); }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.press);
        if (!c.gave)
            c.gave = [](qv::QVScreen&) { return 0; };
        if (!c.ready)
            c.ready = [](qv::QVScreen&) { return true; };
        if (!c.prepare)
            c.prepare = [](qv::QVScreen&) {};
        Caller caller;
        caller.make = c.make;
        caller.gave = c.gave;
        caller.QVObjDsp();
        Pump();
        ASSERT_TRUE(caller.isOpen());
        QPushButton* other = zeptest::Button(&caller, u"Btn_otro"_s);
        ASSERT_NE(other, nullptr);

        // What is in front, and what the caller holds, when the press's end
        // runs the call queued before it.
        bool reached = false, looked = false, leftOpen = false;
        bool calledInFront = false, callerInFront = false, callerHadIt = false;
        QObject lookFrom;   // a look never run goes with the case
        const auto look = [&, &c = std::as_const(c)](QPointer<qv::QVScreen> called) {
            QMetaObject::invokeMethod(
                &lookFrom,
                [&, called] {
                    looked = true;
                    qv::QVScreen* front = qv::MainForm::Instance()->ActiveScreen();
                    calledInFront = called && front == called.data() && called->isOpen();
                    callerInFront = front == &caller;
                    callerHadIt = caller.returned &&
                                  zeptest::LineEdit(&caller, u"edtVuelto"_s)->text().trimmed() ==
                                      QString::number(c.expected);
                },
                Qt::QueuedConnection);
        };
        // Once the screen is open (asked every 10 ms), the call queued and the
        // click on "Otro" queued with it, the press given; a screen the press
        // left open is closed 20 s later, so that the caller's call returns.
        QTimer poll, giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [&] {
            poll.stop();
            leftOpen = caller.inCall != nullptr;
            if (caller.inCall)
                caller.inCall->Unload();
        });
        QObject::connect(&poll, &QTimer::timeout, [&] {
            qv::QVScreen* s = caller.inCall;
            if (!s || !s->isOpen() || !c.ready(*s))
                return;
            poll.stop();
            reached = true;
            c.prepare(*s);
            if (!c.queuedByThePress)
                look(s);
            queueClick(other);
            c.give(*s);
            if (c.queuedByThePress)
                look(s);
        });
        poll.start(10);
        giveUp.start(20000);
        QLineEdit* box = zeptest::LineEdit(&caller, u"edtLlama"_s);
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F4);
        Pump();
        giveUp.stop();

        ASSERT_EQ(caller.calls, 1) << "F4 called the screen";
        ASSERT_TRUE(reached);
        ASSERT_TRUE(looked) << "the press's end took in what was queued";
        EXPECT_FALSE(leftOpen) << "the press left the screen open";
        EXPECT_TRUE(calledInFront || (callerInFront && callerHadIt))
            << "in front when the press's end ran: " << (callerInFront ? "the caller" : "another screen")
            << (callerInFront && !callerHadIt ? ", its call not yet returned" : "");
        EXPECT_EQ(caller.others, 0) << "a click given before the press was over pressed the caller's button";
        EXPECT_TRUE(caller.returned);
        EXPECT_EQ(zeptest::LineEdit(&caller, u"edtVuelto"_s)->text().trimmed(), QString::number(c.expected));
        EXPECT_EQ(qv::MainForm::Instance()->ActiveScreen(), &caller);
        caller.Unload();
        Pump();
    }
}

// A list whose confirm waits, letting events through (as a wait for a
// record does), and whose own Esc closes it without asking whether an
// action runs.
class WaitingList : public ChoiceList {
public:
    std::function<void()> meanwhile;   // given while the confirm waits
    bool confirmEnded = false;
    bool Qv_Enter_exec() override
    {
        QEventLoop wait;
        QTimer::singleShot(0, &wait, [&] {
            meanwhile();
            wait.quit();
        });
        wait.exec();
        confirmEnded = true;
        return true;
    }

protected:
    bool QVKeyDown(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape) {
            Unload();
            return true;
        }
        return ChoiceList::QVKeyDown(e);
    }
};

TEST_P(PressClosing, ACloseGivenWhileTheScreensActionWaitsClosesNothingThenOrAfter)
{
    Exec({u"INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (1, 'UNO')"_s});
    const struct {
        const char* close;
        std::function<void(qv::QVScreen&)> give;
    } cases[] = {
        {"Esc", [](qv::QVScreen& s) { key(s, Qt::Key_Escape); }},
        {"the close box", [](qv::QVScreen& s) { clickCloseBox(s); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.close);
        WaitingList list;
        list.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        list.QVObjDsp();
        Pump();
        ASSERT_TRUE(list.isOpen());
        bool given = false, openMeanwhile = false;
        list.meanwhile = [&] {
            given = true;
            c.give(list);
            openMeanwhile = list.isOpen();
        };
        clickButton(list, u"Btn_enter"_s);
        Pump();
        ASSERT_TRUE(given) << "the close was given while the confirm waited";
        EXPECT_TRUE(openMeanwhile) << "the list closed under its running confirm";
        EXPECT_TRUE(list.confirmEnded);
        EXPECT_TRUE(list.isOpen()) << "the close given meanwhile closed the list afterwards";
        // Given now, the same close closes the list.
        c.give(list);
        Pump();
        EXPECT_FALSE(list.isLoaded());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PressClosing, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

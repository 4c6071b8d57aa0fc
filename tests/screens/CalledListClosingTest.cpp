// A list a panel calls to choose a row, closed by a press on it (its
// confirm, a double click on a row, "Cerrar"): the end of that press takes
// in what was queued while it ran (the clerk's input dropped, the program's
// own queued calls run, the frame painted). Through all of it the list is
// still in front; once the list has gone, the panel shows the choice
// before anything else runs, never itself with the choice still to come.
// Here a queued call the press takes in at its end looks at what is in
// front at that moment.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "runtime/screens/DeclaredPanel.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/ListScreen.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;
using namespace qv::screens;

namespace {

const ListDecl& ChoiceList()
{
    static const ListDecl decl{
        .object = u"WQVELIGE"_s,
        .caption = u"Lista para elegir"_s,
        .table = u"ZEP.QVTPADRE"_s,
        .cursor = u"QE0001"_s,
        .gridWidget = u"ctrElige"_s,
        .sql = u"SELECT CVE, NOMBRE FROM ZEP.QVTPADRE ORDER BY CVE"_s,
        .columns = {{.column = u"CVE"_s, .field = u"cve"_s, .caption = u"Clave"_s, .type = ColType::Short},
                    {.column = u"NOMBRE"_s, .field = u"nombre"_s, .caption = u"Nombre"_s, .type = ColType::Text,
                     .size = 20}},
    };
    return decl;
}

// The list returns the current row's key (0 when closed without a choice).
class ChoiceListFixture : public ListScreen {
public:
    ChoiceListFixture() : ListScreen(ChoiceList()) {}
    int chosen = 0;
    bool Qv_Enter_exec() override
    {
        readCurrentRow();
        chosen = RowValue(u"cve"_s).toInt();
        RequestClose();
        return true;
    }
};

const FormDecl& CallerForm()
{
    static const FormDecl decl{
        .object = u"WQVLLAMA"_s,
        .caption = u"Panel que elige"_s,
        .fields = {{.name = u"edtElegido"_s, .caption = u"Elegido :"_s, .kind = FormFieldKind::Display, .chars = 6}},
        .buttons = {{.name = u"Btn_elegir"_s, .text = u"..."_s, .action = u"choose"_s}},
        .actions = {u"choose"_s},
    };
    return decl;
}

// The panel's button calls the list and shows what it returned.
class CallerFixture : public DeclaredPanel {
public:
    CallerFixture() : DeclaredPanel(CallerForm(), {})
    {
        setEntryKind(EntryKind::NonWaiting);
        On(u"choose"_s, [this] {
            chosen = -1;
            ChoiceListFixture list;
            inList = &list;
            list.QVObjDsp();
            inList = nullptr;
            chosen = list.chosen;
            Form()->SetText(u"edtElegido"_s, QString::number(chosen));
        });
    }
    int chosen = -1;   // -1: the list's call has not returned
    ChoiceListFixture* inList = nullptr;
};

class CalledListClosing : public zeptest::ScreenTest {
protected:
    CalledListClosing() : ScreenTest({.resetTables = {u"ZEP.QVTHIJO"_s, u"ZEP.QVTPADRE"_s}}) {}
};

TEST_P(CalledListClosing, ThePanelComesBackWithTheChoiceOnceThePressOnTheListIsOver)
{
    Exec({u"INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (1, 'UNO')"_s,
          u"INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (2, 'DOS')"_s,
          u"INSERT INTO ZEP.QVTPADRE (CVE, NOMBRE) VALUES (3, 'TRES')"_s});
    struct Case {
        const char* press;
        std::function<void(ChoiceListFixture&)> give;   // the second row current
        int chosen;
        // what is in front while the press ends is looked at (the menu's
        // command runs as the frame's press: only its result is)
        bool front = true;
    } cases[] = {
        {"Confirmar", [](ChoiceListFixture& l) { QTest::mouseClick(l.Button(u"Btn_enter"_s), Qt::LeftButton); }, 2},
        {"a double click on the row",
         [](ChoiceListFixture& l) {
             const QRect cell = l.Grid()->visualRect(l.Model()->index(1, 0));
             QTest::mouseClick(l.Grid()->viewport(), Qt::LeftButton, {}, cell.center());   // the first click of the two
             QTest::mouseDClick(l.Grid()->viewport(), Qt::LeftButton, {}, cell.center());
         },
         2},
        {"Cerrar", [](ChoiceListFixture& l) { QTest::mouseClick(l.Button(u"Btn_cancel"_s), Qt::LeftButton); }, 0},
        {"the menu's Confirmar", [](ChoiceListFixture&) { qv::MainForm::Instance()->RouteCommand(u"Qv_confirm"_s); },
         2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        CallerFixture caller;
        caller.QVObjDsp();
        Pump();
        ASSERT_TRUE(caller.isOpen());

        // What is in front when the press's end runs the call queued before it.
        bool looked = false, listInFront = false, callerInFront = false;
        int chosenThen = -2;
        bool reachedList = false, leftOpen = false;
        // Once the list is open (asked every 10 ms), the second row made
        // current, a call queued, the press given; a list the press left open
        // is closed 20 s later, so that the panel's call returns.
        QTimer poll, giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [&] {
            poll.stop();
            leftOpen = caller.inList != nullptr;
            if (caller.inList)
                caller.inList->Unload();
        });
        QObject::connect(&poll, &QTimer::timeout, [&] {
            ChoiceListFixture* list = caller.inList;
            if (!list || !list->isOpen() || list->Model()->rowCount() < 3)
                return;
            poll.stop();
            reachedList = true;
            list->Grid()->setFocus();
            list->Grid()->setCurrentIndex(list->Model()->index(1, 0));
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [&, list = QPointer<ChoiceListFixture>(list)] {
                    looked = true;
                    qv::QVScreen* front = qv::MainForm::Instance()->ActiveScreen();
                    listInFront = list && front == list.data() && list->isOpen();
                    callerInFront = front == &caller;
                    chosenThen = caller.chosen;
                },
                Qt::QueuedConnection);
            c.give(*list);
        });
        poll.start(10);
        giveUp.start(20000);
        zeptest::Press(&caller, u"Btn_elegir"_s);
        Pump();
        giveUp.stop();

        ASSERT_TRUE(reachedList);
        ASSERT_TRUE(looked) << "the press's end took in what was queued";
        EXPECT_FALSE(leftOpen) << "the press left the list open";
        if (c.front)
            EXPECT_TRUE(listInFront || (callerInFront && chosenThen == c.chosen))
                << "in front: " << (callerInFront ? "the panel" : "another screen") << ", its choice " << chosenThen;
        EXPECT_EQ(caller.chosen, c.chosen);
        EXPECT_EQ(zeptest::LineEdit(&caller, u"edtElegido"_s)->text().trimmed(), QString::number(c.chosen));
        EXPECT_EQ(qv::MainForm::Instance()->ActiveScreen(), &caller);
        caller.Unload();
        Pump();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CalledListClosing, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

// Every impossible date typed into a declared form is told, however many were
// told before, and never reaches an action as the empty date: over every
// registered form of the four programs with a date box (request forms and
// panels alike), each box is typed 31/02/2025 twice in a row and left with
// Tab, twice and left with Enter (which a panel may follow with a step of its
// own that shows the box again), and twice and confirmed with each of the
// form's checking buttons; every typing gives one "Fecha inválida", no action
// runs and no screen opens.
#include "ScreenDb.h"
#include "tests/support/UserInput.h"

#include "payables/shell/UMOSKARIN.h"
#include "revenue/shell/UTERVAL.h"
#include "single_window/shell/UPELDORIX.h"
#include "treasury/concentration/Concentration.h"
#include "treasury/shell/UKRAVEN.h"
#include "runtime/screens/FormBuilder.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/screens/RequestForm.h"
#include "runtime/ui/QVScreen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace screentest;
using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace {

class ImpossibleDates : public ScreenDbTest {
protected:
    void SetUp() override
    {
        // The screens of the four programs, the concentration's too, which
        // its program registers only when it opens them.
        RegisterUTERVALTargets();
        RegisterUMOSKARINTargets();
        RegisterUKRAVENTargets();
        RegisterUPELDORIXTargets();
        treasury::RegisterConcentrationScreens();
        ScreenDbTest::SetUp();
    }
};

// How a typing ends: Tab, Enter, or a click on the named button.
struct Ending {
    QString button;   // "" with a key
    Qt::Key key = Qt::Key_Tab;
    std::string name() const { return button.isEmpty() ? (key == Qt::Key_Tab ? "Tab" : "Enter") : button.toStdString(); }
};

// The screens open now.
int OpenScreens()
{
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* s = qobject_cast<qv::QVScreen*>(w); s && s->isOpen())
            ++n;
    return n;
}

TEST_P(ImpossibleDates, EveryTypingIsToldAndNoneReachesTheAction)
{
    QStringList forms;
    for (const FormDecl* d : registry::Forms()) {
        QStringList dates;
        for (const FormFieldDecl& f : d->fields)
            if (f.kind == FormFieldKind::Date && !f.readOnly && !f.enabledWhen)
                dates << f.name;
        if (dates.isEmpty())
            continue;
        std::unique_ptr<qv::QVScreen> screen(registry::MakeForm(d->object));
        const DeclaredForm* values = screen ? screen->findChild<DeclaredForm*>() : nullptr;
        if (!values)
            continue;
        SCOPED_TRACE(d->object.toStdString());
        // A request form's actions only count here: none may run on an
        // impossible date. A panel's would run for real: no screen they
        // open, and no message but the one, may come.
        int ran = 0;
        auto* request = qobject_cast<RequestForm*>(screen.get());
        if (request) {
            QStringList actions = d->actions;
            if (d->acceptExit)
                actions << u"accept"_s;
            for (const QString& a : actions)
                request->OnAction(a, [&ran] { ++ran; });
        }
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        const int openBefore = OpenScreens();
        screen->QVObjDsp();
        Pump();
        ASSERT_TRUE(screen->isOpen());
        forms << d->object;

        QList<Ending> endings{{.key = Qt::Key_Tab}, {.key = Qt::Key_Return}};
        for (const FormButtonDecl& b : d->buttons)
            if (!b.closes && b.checksFirst && !b.action.isEmpty())
                endings << Ending{.button = b.name};
        if (d->acceptExit)
            endings << Ending{.button = u"Btn_enter1"_s};
        for (const QString& field : dates) {
            for (const Ending& end : endings) {
                QPushButton* button = end.button.isEmpty() ? nullptr : screen->findChild<QPushButton*>(end.button);
                QLineEdit* box = screen->findChild<QLineEdit*>(field);
                if ((!end.button.isEmpty() && (!button || !button->isVisible() || !button->isEnabled()))
                    || !box || !box->isEnabled() || !box->isVisible())
                    continue;
                for (int typing = 1; typing <= 2; ++typing) {
                    SCOPED_TRACE(field.toStdString() + " " + end.name() + " #" + std::to_string(typing));
                    const qsizetype before = messages.size();
                    zeptest::Type(screen.get(), field, u"31/02/2025"_s);
                    if (button)
                        QTest::mouseClick(button, Qt::LeftButton);
                    else
                        QTest::keyClick(box, end.key);
                    Pump();
                    EXPECT_EQ(messages.mid(before).count(u"Fecha inválida"_s), 1)
                        << messages.mid(before).join(u'|').toStdString();
                    EXPECT_EQ(ran, 0);
                    EXPECT_TRUE(screen->isOpen());
                    EXPECT_EQ(OpenScreens(), openBefore + 1);
                    EXPECT_TRUE(values->DateOf(field).isEmpty());
                }
            }
            // Emptied before the next box (a box may keep the text to correct).
            zeptest::Type(screen.get(), field, u""_s);
            QTest::keyClick(screen->findChild<QLineEdit*>(field), Qt::Key_Tab);
            Pump();
        }
        screen->Unload();
        Pump();
    }
    // The review date's form and its follow-up panel among them, and forms
    // and panels of each program.
    for (const char* object : {"WASIGNARFECHAREVISION", "WWSEGUIMIENTOX", "WCONSULTA_FACT", "WPASOBANCOS", "WCPNAFINSA",
                               "WABCDIS", "WCANCELACR2", "WVUREPORTES", "WREP_CONSOLIDA", "WRESUMENCON"})
        EXPECT_TRUE(forms.contains(QString::fromLatin1(object))) << object << " " << forms.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ImpossibleDates, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

} // namespace


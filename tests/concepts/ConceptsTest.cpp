// The concept and school-breakfast catalogs through their real fields and
// buttons, and the key lists' filter.
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "revenue/concepts/ChannelScreens.h"
#include "revenue/concepts/ConceptScreens.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/QV_AXFUN.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using qv::data::Engine;
using zeptest::EngineName;

namespace {

// Screens are driven in two ways. Open shows one without waiting, so the test goes on beside it.
// Where QVObjDsp itself waits until the screen closes, the steps are queued beforehand with a zero
// timer and run inside that wait.
class Concepts : public zeptest::ScreenTest {
protected:
    Concepts()
        : ScreenTest({.demo = true, .resetTables = {u"ZEP.CONCEPFAC"_s, u"ZEP.CONCEPTO"_s, u"ZEP.DIFMENU"_s, u"CATALOGOS.CANAL"_s,
                                      u"CATALOGOS.SUBPROGRAMA"_s, u"CATALOGOS.PROGRAMA"_s}}) {}
    void SetUp() override
    {
        revenue::RegisterConceptScreens();
        ScreenTest::SetUp();
    }
    template <class S>
    std::unique_ptr<S> Open()
    {
        // NonWaiting has to be set before QVObjDsp, or the call would not come back for the test
        // to press anything. The caller owns the screen and unloads it when done.
        auto s = std::make_unique<S>();
        s->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        s->QVObjDsp();
        Pump();
        return s;
    }
    // Replaces the whole field and leaves it with the given key, which is what makes the screen
    // check the key and look the record up. Tab is passed where Enter would do more than leave the
    // field.
    static void TypeKey(QLineEdit* e, const QString& text, Qt::Key end = Qt::Key_Return)
    {
        e->setFocus();
        Pump();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, end);
        Pump();
    }
};

TEST_P(Concepts, IncomeConceptsStartAtKeyZeroAndAreStoredInCapitals)
{
    auto s = Open<revenue::TCONCEPFAC>();
    QLineEdit* key = s->Field(u"edtQVA335"_s);
    QLineEdit* text = s->Field(u"edtQVA336"_s);
    EXPECT_EQ(key->text(), "0");
    EXPECT_EQ(text->text(), "SIN CONCEPTO");

    TypeKey(key, u"123"_s);   // two digits: 99
    EXPECT_EQ(key->text(), "99");
    // "INS" tells that no concept 99 was stored yet, so the confirm below adds a row instead of
    // changing one.
    EXPECT_EQ(s->HeaderMode(), "INS");
    QTest::keyClicks(text, u"servicios varios"_s);
    QTest::mouseClick(s->Button(u"Btn_enter"_s), Qt::LeftButton);
    Pump();
    EXPECT_EQ(Peek(u"SELECT desconce FROM ZEP.CONCEPFAC WHERE cvecon = 99"_s).trimmed(), "SERVICIOS VARIOS");

    // Key 0 is a concept like any other: it can be deleted.
    QTest::mouseClick(s->Button(u"Btn_first"_s), Qt::LeftButton);
    Pump();
    // Stops the test if another concept is shown, because the delete below acts on whatever record
    // is on the screen.
    ASSERT_EQ(key->text(), "0");
    QTest::mouseClick(s->Button(u"Btn_delete"_s), Qt::LeftButton);
    Pump();
    EXPECT_EQ(Shown(u"Realmente desea eliminar estos datos?"_s), 1);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CONCEPFAC WHERE cvecon = 0"_s), "0");
    s->Unload();
    Pump();
}

// A double click on the confirm stores the new concept once and leaves the
// screen empty in "INS", as one click does.
TEST_P(Concepts, ADoubleClickOnTheConfirmStoresOneConcept)
{
    auto s = Open<revenue::TCONCEPFAC>();
    TypeKey(s->Field(u"edtQVA335"_s), u"98"_s);
    ASSERT_EQ(s->HeaderMode(), "INS");
    QTest::keyClicks(s->Field(u"edtQVA336"_s), u"doble"_s);
    // Cleared just before the double click, so that any message the second click might cause is
    // caught by the check below.
    messages.clear();
    zeptest::DoubleClick(s->Button(u"Btn_enter"_s));
    Pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Peek(u"SELECT desconce FROM ZEP.CONCEPFAC WHERE cvecon = 98"_s).trimmed(), "DOBLE");
    EXPECT_EQ(s->HeaderMode(), "INS");
    // Key 0 and an empty text are the blank form, not concept 0 read back: that one would show its
    // description.
    EXPECT_EQ(s->Attr(1, u"cvecon"_s).toInt(), 0);
    EXPECT_EQ(s->Field(u"edtQVA336"_s)->text(), "");
    s->Unload();
    Pump();
}

// Unlike the income concepts, where 0 is a stored key, 0 counts here as an empty key. The focus
// stays on the key and no row appears.
TEST_P(Concepts, PaymentConceptZeroIsRefused)
{
    auto s = Open<revenue::TCONCEPTO>();
    QLineEdit* key = s->Field(u"edtQVA292"_s);
    messages.clear();
    TypeKey(key, u"0"_s);
    EXPECT_EQ(messages, QStringList{u"Clave de Concepto Vacía!"_s});
    EXPECT_EQ(QApplication::focusWidget(), key);
    s->Field(u"edtQVA293"_s)->setFocus();   // cannot pass the key
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), key);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CONCEPTO WHERE concveconc = 0"_s), "0");
    s->Unload();
    Pump();
}

// 1000 from the calculator is beyond three digits: 999 with a beep; no
// concept is at or above it, so the list is empty and returns 0.
TEST_P(Concepts, PaymentConceptListFilterFromTheCalculatorStopsAt999)
{
    // The handler writes to this local counter, so it is taken off again before the test returns.
    int beeps = 0;
    QV_AXFUN::SetBeepHandler([&] { ++beeps; });
    revenue::WQV04E0 list;
    // Starts at a value other than 0, so that the 0 expected at the end must have been written by
    // the list.
    short chosen = 12;
    QTimer::singleShot(0, zeptest::ThisTest(), [&] {
        EXPECT_EQ(list.Model()->rowCount(), 3);
        QLineEdit* filter = list.Filter(u"edtQVVCconcveconc"_s);
        ASSERT_TRUE(filter);
        // The right click does not return while the calculator is open, so a timer polls every 10
        // ms for the modal window, types into it and accepts. Stopping the timer on the first hit
        // keeps the number from being typed twice.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* calc = qobject_cast<Calc*>(QApplication::activeModalWidget())) {
                poll.stop();
                QTest::keyClicks(calc, u"1000"_s);
                QTest::mouseClick(calc->findChild<QPushButton*>(u"Select"_s), Qt::LeftButton);
            }
        });
        poll.start(10);
        QTest::mouseClick(filter, Qt::RightButton);
        poll.stop();
        EXPECT_EQ(filter->text(), "999");
        QTest::mouseClick(list.Button(u"Btn_enter"_s), Qt::LeftButton);
    });
    list.QVObjDsp(chosen);
    QV_AXFUN::SetBeepHandler(nullptr);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(chosen, 0);
}

// The two arguments are passed by variable and must come back as 7 and 1, whatever was typed on
// the screen in between.
TEST_P(Concepts, BreakfastMenusCloseWithEscapeAndHandTheWorkAreaBack)
{
    revenue::TDIFMENU s;
    short suc = 7, uni = 1;
    // Queued before QVObjDsp, which waits until the screen closes. Queued after it, these steps
    // would never get to close the screen.
    QTimer::singleShot(0, zeptest::ThisTest(), [&] {
        QLineEdit* key = s.Field(u"edtQVA3570"_s);
        EXPECT_EQ(key->text(), "1");
        TypeKey(key, u"9"_s);
        QLineEdit* text = s.Field(u"edtQVA3571"_s);
        QTest::keyClicks(text, u"Leche y fruta"_s);   // kept as typed
        QTest::keyClick(text, Qt::Key_Return);
        QTest::mouseClick(s.Button(s.decl().enterButton), Qt::LeftButton);
        Pump();
        // Escape on the key field ends the wait in QVObjDsp. The new menu was stored by the
        // confirm before, so closing this way does not lose it.
        QTest::keyClick(s.Field(u"edtQVA3570"_s), Qt::Key_Escape);
    });
    s.QVObjDsp(suc, uni);
    EXPECT_FALSE(s.isLoaded());
    EXPECT_EQ(suc, 7);
    EXPECT_EQ(uni, 1);
    EXPECT_EQ(Peek(u"SELECT ZEZMenuConcepto FROM ZEP.DIFMENU WHERE ZEZMenuNo = 9"_s).trimmed(), "Leche y fruta");
}

// A new channel starts with programme 0, so that row must exist before a key can be accepted. The
// first half runs with the row present, the second after it was removed.
TEST_P(Concepts, NewChannelNeedsProgrammeZeroAndAnInvoicedChannelStays)
{
    {
        auto s = Open<revenue::TCATCANALES>();
        TypeKey(s->Field(u"edtQVA1978"_s), u"600"_s, Qt::Key_Tab);   // Enter would confirm
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        EXPECT_EQ(s->HeaderMode(), "INS");
        QTest::keyClicks(s->Field(u"edtQVA1979"_s), u"Canal nuevo"_s);
        s->QVMoveMnu(7);   // "Confirma"
        Pump();
        EXPECT_EQ(Peek(u"SELECT CanalDes FROM CATALOGOS.CANAL WHERE CanalCve = 600"_s).trimmed(), "Canal nuevo");
        EXPECT_EQ(Peek(u"SELECT CanProgCve FROM CATALOGOS.CANAL WHERE CanalCve = 600"_s), "0");

        // A channel that a fiscal document names is not deleted.
        Exec({u"UPDATE ZEP.FACT SET cvecan = 513"_s});   // the documents of this test's own database
        // Without a document that names channel 513 the refusal below would prove nothing.
        ASSERT_NE(Peek(u"SELECT COUNT(*) FROM ZEP.FACT WHERE cvecan = 513"_s), "0");
        TypeKey(s->Field(u"edtQVA1978"_s), u"513"_s, Qt::Key_Tab);
        messages.clear();
        s->QVMoveMnu(6);
        // The list is compared whole: the refusal is the sole message, so the question whether to
        // delete was not asked first.
        EXPECT_EQ(messages, QStringList{u"Eliminación no válida, hay información en \"Tabla de Documentos Fiscales y "
                                        "Recibos (Maestro)\""_s});
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM CATALOGOS.CANAL WHERE CanalCve = 513"_s), "1");
        s->Unload();
        Pump();
    }
    // Subprogrammes carry the key of their programme, so they are removed before it. Channel 600,
    // accepted above with programme 0, shows that the missing row is what stops 601 below.
    Exec({u"DELETE FROM CATALOGOS.SUBPROGRAMA WHERE ProgCve = 0"_s, u"DELETE FROM CATALOGOS.PROGRAMA WHERE ProgCve = 0"_s});
    auto s = Open<revenue::TCATCANALES>();
    messages.clear();
    TypeKey(s->Field(u"edtQVA1978"_s), u"601"_s, Qt::Key_Tab);
    EXPECT_EQ(messages, QStringList{u"No existe 'PrograKELD'."_s});
    EXPECT_EQ(QApplication::focusWidget(), s->Field(u"edtQVA1978"_s));
    s->Unload();
    Pump();
}

// An impossible date is reported once and the filter is emptied. The list stays open and takes a
// proper date afterwards.
TEST_P(Concepts, ChannelListFiltersFromADateAndLeavesAnImpossibleOneBlank)
{
    revenue::WQV0AK0 list;
    short chosen = 0;
    QStringList titled;
    QTimer::singleShot(0, zeptest::ThisTest(), [&] {
        EXPECT_EQ(list.Model()->rowCount(), 8);
        QLineEdit* from = list.Filter(u"edtQVVC1982"_s);
        {
            // Takes the messages over for this block so that the title is recorded along with the
            // text. 31 February has the right form but is no day of the calendar.
            qv::ScopedMessageHandler h([&](const qv::MessageRequest& r) {
                titled << r.title + u':' + r.text;
                return qv::MsgAnswer::Ok;
            });
            from->setFocus();
            QTest::keyClicks(from, u"31/02/2020"_s);
            // Moving the focus to the grid makes the filter check its date; typing alone does not
            // end the entry.
            list.Grid()->setFocus();
            Pump();
        }
        EXPECT_EQ(from->text(), QString());   // the field left blank
        from->selectAll();
        QTest::keyClicks(from, u"01/01/2020"_s);
        QTest::mouseClick(list.Button(u"Btn_enter"_s), Qt::LeftButton);
    });
    list.QVObjDsp(chosen);
    EXPECT_EQ(titled, QStringList{u"Qv0AK0:Fecha inválida"_s});
    // With the filter at 01/01/2020 the confirm returns the first row left in the list, although
    // no row was picked.
    EXPECT_EQ(chosen, 520);   // the first channel registered from 2020 on
}

} // namespace

// Runs the tests above once on SQLite and once on PostgreSQL, so what they expect must hold on
// both.
INSTANTIATE_TEST_SUITE_P(Engines, Concepts, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);

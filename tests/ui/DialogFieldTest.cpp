// Dialogs and field helpers: report parameters with the output choice, the
// calculator, the numeric field conversions and the mode captions.

#include "UiTestSupport.h"

#include "runtime/core/Clock.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/QV_AXFUN.h"
#include "tests/support/UserInput.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using uitest::Later;

// Drives the parameter dialog, calculator and calendar through their real widgets, and checks the
// field conversions by plain calls. A call that opens a modal window or popup returns only once it
// closes, so the tests queue the user's part with Later first and then make the call; the queued
// code finds the window through QApplication. Messages are gathered in the base fixture's list,
// while the numeric tests count beeps through a handler installed for each test.
class Dialogs : public uitest::FrameTest {
protected:
    // Answers the parameter dialog once it is open.
    void answer(int choice, const QString& number, bool ok) {
        // Captured by value, because this runs after answer() has returned and its arguments are
        // gone.
        Later([=] {
            auto* dlg = qobject_cast<AskDia2*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            QLineEdit* box = dlg->AskTBox[0];
            box->setFocus();
            // Selected so that the typed number replaces the 10 already in the box instead of
            // joining it.
            box->selectAll();
            QTest::keyClicks(box, number);
            // Boxes and combos are indexed by parameter position, so the second parameter's list
            // is AskCombo[1].
            zeptest::Choose(dlg->AskCombo[1], choice);
            QTest::mouseClick(dlg->findChild<QPushButton*>(ok ? QStringLiteral("AskBtn0")
                                                              : QStringLiteral("AskBtn1")),
                              Qt::LeftButton);
        });
    }
    // Blocks until the dialog closes, so answer() must be called before it. The values go in as
    // the starting ones and come back as the result; cancelled comes back as 0 when accepted and
    // -1 when not.
    QStringList ask(short& cancelled) {
        QStringList values{QStringLiteral("10"), QStringLiteral("SCR")};
        qv_askm_mod::AskParameters(2, QStringLiteral("Reporte"), {0, 2}, {6, 3},
                                   {QStringLiteral("Ejercicio"),
                                    QStringLiteral("Seleccione destino|Pantalla|Impresora|Archivo")},
                                   values, {QString(), QString()}, {0, 1}, cancelled);
        return values;
    }
};

TEST_F(Dialogs, OutputChoiceGivesItsCode) {
    const char* const codes[] = {"SCR", "PRN", "FIL"};
    for (int i = 0; i < 3; ++i) {
        answer(i, QStringLiteral("2024"), true);
        // Starts at a value the dialog does not give, so the 0 below proves that it was written.
        short cancelled = 99;
        const QStringList v = ask(cancelled);
        EXPECT_EQ(cancelled, 0);
        EXPECT_EQ(v, (QStringList{QStringLiteral("2024"), QString::fromLatin1(codes[i])}));
    }
}

TEST_F(Dialogs, CancelLeavesTheValues) {
    // A number and an output are entered before the cancel, so the test fails if either 1999 or
    // FIL leaks into the values.
    answer(2, QStringLiteral("1999"), false);
    short cancelled = 0;
    const QStringList v = ask(cancelled);
    EXPECT_EQ(cancelled, -1);
    EXPECT_EQ(v, (QStringList{QStringLiteral("10"), QStringLiteral("SCR")}));
}

TEST_F(Dialogs, ParameterKeysFollowTheType) {
    // Built and shown directly, without the blocking call, so the keys can be sent in line.
    AskDia2 dlg(QStringLiteral("R"), {0, 2}, {8, 5}, {QStringLiteral("Importe"), QStringLiteral("Clave")},
                {QString(), QString()}, {QString(), QStringLiteral("@!")}, {0, 0});
    dlg.show();
    // The numeric box drops the letter and keeps sign, digits and point: "-1A2.5" becomes -12.5.
    // The second box has the picture "@!", which turns letters into capitals as they are typed.
    QTest::keyClicks(dlg.AskTBox[0], QStringLiteral("-1A2.5"));
    EXPECT_EQ(dlg.AskTBox[0]->text(), QStringLiteral("-12.5"));
    QTest::keyClicks(dlg.AskTBox[1], QStringLiteral("ab1"));
    EXPECT_EQ(dlg.AskTBox[1]->text(), QStringLiteral("AB1"));
}

TEST(NextPiece, SplitsAtBars) {
    QString t = QStringLiteral("a|b|c");
    // The piece and its bar are removed from the argument itself, so repeated calls walk the text;
    // the last piece leaves it empty.
    EXPECT_EQ(qv_askm_mod::NextPiece(t), QStringLiteral("a"));
    EXPECT_EQ(t, QStringLiteral("b|c"));
    QString last = QStringLiteral("c");
    EXPECT_EQ(qv_askm_mod::NextPiece(last), QStringLiteral("c"));
    EXPECT_EQ(last, QString());
}

TEST_F(Dialogs, CalculatorKeys) {
    struct Case { QStringList keys; QString display; int messages; };
    // The percent key shows a share of the first operand, not the sum: 200 + 50 % gives 100, half
    // of 200. Brackets come before the product, so 2*(3+4) is 14, and a second BS on an already
    // emptied display stays at 0.
    const Case cases[] = {
        {{"1", "2", "+", "3", "="}, "15", 0},
        {{"7", "/", "0", "="}, "0", 1},            // "Divide by zero"
        {{"2", "0", "0", "+", "5", "0", "%"}, "100", 0},
        {{"1", ".", "5", "*", "4", "="}, "6", 0},
        {{"2", "*", "(", "3", "+", "4", ")", "="}, "14", 0},
        {{"9", "BS", "BS"}, "0", 0},
    };
    for (const Case& c : cases) {
        messages.clear();
        Calc calc;
        calc.Press(QStringLiteral("CE"));
        for (const QString& k : c.keys) calc.Press(k);
        EXPECT_EQ(calc.Display(), c.display) << c.keys.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(int(messages.size()), c.messages) << c.keys.join(QLatin1Char(' ')).toStdString();
    }
    Calc deep;
    messages.clear();
    // Eleven brackets are opened and exactly one message is expected: ten levels pass silently and
    // the eleventh is refused.
    for (int i = 0; i < 11; ++i) deep.Press(QStringLiteral("("));
    EXPECT_EQ(messages, std::vector<QString>{QStringLiteral("Only 10 levels suportted")});
}

TEST_F(Dialogs, CalculatorOffKeepsTheValueAndMemoryHoldsIt) {
    Later([] {
        auto* calc = qobject_cast<Calc*>(QApplication::activeModalWidget());
        ASSERT_NE(calc, nullptr);
        // The starting value is also in memory, so MR brings back 12.5 without anything having
        // been stored.
        calc->Press(QStringLiteral("MR"));
        EXPECT_EQ(calc->Display(), QStringLiteral("12.5"));
        QTest::mouseClick(calc->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
    });
    EXPECT_EQ(QVCALC_MOD::Calculator(12.5), 12.5);
    Later([] {
        auto* calc = qobject_cast<Calc*>(QApplication::activeModalWidget());
        ASSERT_NE(calc, nullptr);
        // No clearing key is needed: the first digit replaces the starting 12.5, and Select
        // returns 40.
        for (const char* k : {"4", "0"}) calc->Press(QString::fromLatin1(k));
        QTest::mouseClick(calc->findChild<QPushButton*>(QStringLiteral("Select")), Qt::LeftButton);
    });
    EXPECT_EQ(QVCALC_MOD::Calculator(12.5), 40.0);
}

TEST_F(Dialogs, CalendarReturnsTheChosenDayInThePicture) {
    QDate shown;
    // Capturing by reference works because DropCalendar does not return until the calendar has
    // closed, while shown is still in scope.
    Later([&] {
        QCalendarWidget* cal = zeptest::ShownCalendar();
        ASSERT_NE(cal, nullptr);
        // Read before choosing, to prove that the text was parsed by the picture: 31/01/2024 opens
        // on 31 January.
        shown = cal->selectedDate();
        zeptest::ChooseDay(cal, QDate(2024, 2, 29));
    });
    EXPECT_EQ(qv_mcal_mod::DropCalendar(QStringLiteral("31/01/2024"), QStringLiteral("dd/mm/yyyy")),
              QStringLiteral("29/02/2024"));
    EXPECT_EQ(shown, QDate(2024, 1, 31));

    // Not a date: the calendar starts on today, and today comes back when
    // the user closes it without choosing.
    Later([] { QApplication::activePopupWidget()->close(); });
    // Qt's format needs MM for the month, since mm means minutes there; the picture writes it in
    // small letters.
    EXPECT_EQ(qv_mcal_mod::DropCalendar(QStringLiteral("xx"), QStringLiteral("dd/mm/yyyy")),
              qv::clock::Today().toString(QStringLiteral("dd/MM/yyyy")));
}

// --- numeric fields ---

class Fields : public ::testing::Test {
protected:
    // The handler is shared by the whole program and holds this, so TearDown has to remove it
    // before the fixture goes.
    void SetUp() override { QV_AXFUN::SetBeepHandler([this] { ++beeps; }); }
    void TearDown() override { QV_AXFUN::SetBeepHandler(nullptr); }
    int beeps = 0;
};

TEST_F(Fields, IntegerConversionsClampToTheDigits) {
    struct Case { const char* text; short digits; int expected; bool beep; };
    // A minus sign uses up one of the digits: four allow 9999 but only -999. Halves round to the
    // even number, so 12.5 gives 12 and 13.5 gives 14. Empty or unreadable text gives 0 silently;
    // only clamping beeps.
    const Case cases[] = {
        {"9999", 4, 9999, false},  {"10000", 4, 9999, true},  {"12345", 4, 9999, true},
        {"-999", 4, -999, false},  {"-1000", 4, -999, true},  {"", 4, 0, false},
        {"abc", 4, 0, false},      {"12.5", 4, 12, false},    {"13.5", 4, 14, false},
        {" 1,234 ", 4, 1234, false}, {"40000", 4, 9999, true} /* beyond 16 bits */,
        {"-99999999999999999999", 4, -999, true},
        {"0", 1, 0, false},        {"10", 1, 9, true},
    };
    for (const Case& c : cases) {
        beeps = 0;
        EXPECT_EQ(QV_AXFUN::TextToShort(QString::fromLatin1(c.text), c.digits), c.expected) << c.text;
        EXPECT_EQ(beeps, c.beep ? 1 : 0) << c.text;
    }
    beeps = 0;
    // The beeps add up from here on: one for each clamp, two after this pair and three after the
    // next call.
    EXPECT_EQ(QV_AXFUN::TextToLong(QStringLiteral("123456789"), 8), 99999999);
    EXPECT_EQ(QV_AXFUN::TextToLong(QStringLiteral("-12345678"), 8), -9999999);
    EXPECT_EQ(beeps, 2);
    // Ten digits would allow this number, but the result stops at the largest 32-bit value.
    EXPECT_EQ(QV_AXFUN::TextToLong(QStringLiteral("3000000000"), 10), 2147483647) << "beyond 32 bits";
    EXPECT_EQ(beeps, 3);
}

TEST_F(Fields, DecimalConversionsTruncateAndClamp) {
    struct Case { const char* text; short length, decimals; const char* expected; bool beep; };
    // The length counts the point and the sign too: 12 with 2 decimals leaves nine whole digits,
    // or eight after a minus. With no decimals there is no point to count, so length 10 holds ten
    // digits, or nine when negative. Extra decimals are cut towards zero without a beep: -0.019
    // gives -0.01.
    const Case cases[] = {
        {"1234.567", 12, 2, "1234.56", false},
        {"999999999.999", 12, 2, "999999999.99", false},
        {"1234567890", 12, 2, "999999999.99", true},
        {"-123456789", 12, 2, "-99999999.99", true},
        {"-99999999.99", 12, 2, "-99999999.99", false},
        {"-0.019", 12, 2, "-0.01", false},
        {"1,250.5", 12, 2, "1250.5", false},
        {"9999999999", 10, 0, "9999999999", false},
        {"-1000000000", 10, 0, "-999999999", true},
        {"12.3456", 13, 3, "12.345", false},
        {"", 12, 2, "0", false},
        {"x1", 12, 2, "0", false},
    };
    for (const Case& c : cases) {
        beeps = 0;
        QString t = QString::fromLatin1(c.text);
        const qv::Currency v = QV_AXFUN::TextToCurrency(t, c.length, c.decimals);
        EXPECT_EQ(v.toString(), QString::fromLatin1(c.expected)) << c.text;
        // Checked before the second conversion, whose own beep would otherwise be counted in.
        EXPECT_EQ(beeps, c.beep ? 1 : 0) << c.text;
        // A fresh copy, so that nothing the first conversion does to its text can reach the
        // second.
        QString t2 = QString::fromLatin1(c.text);
        EXPECT_DOUBLE_EQ(QV_AXFUN::TextToDouble(t2, c.length, c.decimals),
                         QString::fromLatin1(c.expected).toDouble()) << c.text;
    }
}

// A field wider than the amount type: a number past what the amount holds
// gives the type's limit at the field's decimals, with a beep, keeping its
// sign; inside the type the field's own rule holds.
TEST_F(Fields, AmountFieldsWiderThanTheTypeStopAtItsLimit) {
    struct Case { const char* text; short length, decimals; const char* expected; bool beep; };
    // The amount ends at 922337203685477.5807, and one ten-thousandth further below zero. The
    // limit is cut to the field's decimals: with none, 922337203685478 gives 922337203685477 and a
    // beep. Losing decimals alone is no overflow, so the highest amount in a field of two decimals
    // gives .58 silently.
    const Case cases[] = {
        {"922337203685477.5807", 25, 4, "922337203685477.5807", false},
        {"922337203685477.5808", 25, 4, "922337203685477.5807", true},
        {"922337203685477.5807", 25, 2, "922337203685477.58", false},
        {"922337203685478", 20, 0, "922337203685477", true},
        {"-922337203685477.5808", 25, 4, "-922337203685477.5808", false},
        {"-922337203685477.5809", 25, 4, "-922337203685477.5808", true},
        {"-922337203685478", 20, 0, "-922337203685477", true},
        {"123456789012345678901234567890", 20, 2, "922337203685477.58", true},   // past the field too: one beep
        {"-123456789012345678901234567890", 20, 2, "-922337203685477.58", true},
        {"1E30", 20, 0, "922337203685477", true},
    };
    for (const Case& c : cases) {
        beeps = 0;
        QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(QV_AXFUN::TextToCurrency(t, c.length, c.decimals).toString().toStdString(), c.expected)
            << c.text << " " << c.length << "," << c.decimals;
        EXPECT_EQ(beeps, c.beep ? 1 : 0) << c.text;
    }
}

TEST(ModeCaption, Languages) {
    // The first argument picks the language: 2 gives Spanish, 1 English, and 0 returns the code as
    // it is. In Spanish an unknown code falls back to Visualizar.
    EXPECT_EQ(QV_AXFUN::ModeCaption(2, QStringLiteral("DLT")), QStringLiteral("Elimina"));
    EXPECT_EQ(QV_AXFUN::ModeCaption(2, QStringLiteral("INS")), QStringLiteral("Inserta"));
    EXPECT_EQ(QV_AXFUN::ModeCaption(2, QStringLiteral("XYZ")), QStringLiteral("Visualizar"));
    EXPECT_EQ(QV_AXFUN::ModeCaption(1, QStringLiteral("INS")), QStringLiteral("Add"));
    EXPECT_EQ(QV_AXFUN::ModeCaption(0, QStringLiteral("UPD")), QStringLiteral("UPD"));
}

TEST(PrevInputColumn, WalksTheList) {
    const QList<short> cols{0, 1, 4};
    // Each pair is a column and the expected answer, the nearest listed column before it. The
    // column need not be listed: 2 gives 1. The first column gives itself, and 5, past the end of
    // the list, gives 0 and not 4.
    const short expected[][2] = {{4, 1}, {2, 1}, {1, 0}, {0, 0}, {5, 0}};
    for (const auto& e : expected) EXPECT_EQ(QV_AXFUN::PrevInputColumn(cols, e[0]), e[1]) << e[0];
}

} // namespace

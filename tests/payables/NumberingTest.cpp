// Due dates and contra-recibo numbers of a supplier's marked lines, as the
// clerk's run leaves them in the database.
#include "tests/support/OtherProgramCommits.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "payables/contra_recibo_elaboration/PUPDATE_MOD.h"
#include "payables/contra_recibo_elaboration/WVENFOLIO.h"

#include "runtime/core/Clock.h"
#include "runtime/core/Date.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/FormDecl.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int kSupplier = 830;   // no demo line is his

qv::Date day(int y, int m, int d) { return qv::Date::fromYmd(y, m, d); }

struct LineRow {
    int notent = 7050;
    int tiporne = 1;
    int rubro = 10;
    QString received = u"2026-03-02"_s;   // a Monday of the demo calendar
    QString ordered = u"2026-02-20"_s;
    QString amount = u"100.00"_s;
    QString selecc = u"S"_s;
    QString status = u"C"_s;
    int crecib = 0;
    int branch = 1;
};

class Numbering : public zeptest::ScreenTest {
protected:
    Numbering() : ScreenTest({.demo = true, .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.FOLIOS"_s}}) {}

    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({u"DELETE FROM ZEP.CARGA1 WHERE provnum = %1"_s.arg(kSupplier),
              u"DELETE FROM ZEP.FOLIOS WHERE UopCve = 9"_s});
    }

    static QString Insert(const LineRow& l)
    {
        return u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, "
               "linea, status1, selecc, crecib, rubro, fchrne, FechaPedido, imprne, ivarne, impcen, fchint, presef, "
               "conpag, dplazo) VALUES (2026, %1, 9, 1, %2, 'H01', %3, %4, 1, '%5', '%6', %7, %8, '%9 00:00:00', "
               "'%10 00:00:00', %11, 0, 0, '0001-01-01 00:00:00', '0001-01-01 00:00:00', ' ', 0)"_s
            .arg(l.branch)
            .arg(kSupplier)
            .arg(l.tiporne)
            .arg(l.notent)
            .arg(l.status, l.selecc)
            .arg(l.crecib)
            .arg(l.rubro)
            .arg(l.received, l.ordered, l.amount);
    }

    void Run(short condition, short days, const qv::Date& presented, short group = 100, short branch = 1)
    {
        short b = branch, u = 9, c = condition, d = days, g = group, cls = 1;
        std::int32_t prov = kSupplier;
        qv::Date p = presented;
        PUPDATE_MOD::Execute(b, u, c, d, p, g, cls, prov);
    }

    // crecib, due date, presentation date, condition and days of a line.
    QString Line(int notent)
    {
        const QString where = u" FROM ZEP.CARGA1 WHERE provnum = %1 AND notent = %2"_s.arg(kSupplier).arg(notent);
        return u"%1 %2 %3 %4 %5"_s.arg(Peek(u"SELECT crecib"_s + where), Peek(u"SELECT fchint"_s + where).left(10),
                                       Peek(u"SELECT presef"_s + where).left(10),
                                       Peek(u"SELECT conpag"_s + where).trimmed(), Peek(u"SELECT dplazo"_s + where));
    }

    QString Counter() { return Peek(u"SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 9 AND folio1 = 1"_s); }
};

// The Friday rule on the weekly calendar: a base date from Monday to Friday
// falls due on that week's Friday, a Saturday or Sunday on the next one; no
// term means the presentation day itself, under "PF".
TEST_P(Numbering, DueDateFollowsTheConditionTermAndFridayRule)
{
    const qv::Date presented = day(2026, 3, 2);
    struct Case {
        short condition;
        short days;
        QString received;
        QString expected;   // due date, presentation, condition, days
    };
    const Case cases[] = {
        {1, 10, u"2026-03-02"_s, u"2026-03-13 2026-03-02 RM 10"_s},   // Thursday of the next week
        {1, 4, u"2026-03-02"_s, u"2026-03-06 2026-03-02 RM 4"_s},     // a Friday is its own
        {1, 5, u"2026-03-02"_s, u"2026-03-13 2026-03-02 RM 5"_s},     // Saturday
        {1, 6, u"2026-03-02"_s, u"2026-03-13 2026-03-02 RM 6"_s},     // Sunday
        {1, -2, u"2026-03-09"_s, u"2026-03-13 2026-03-02 RM -2"_s},   // back to the Saturday before
        {2, 10, u"2025-01-01"_s, u"2026-03-13 2026-03-02 PF 10"_s},   // from the presentation date
        {2, 0, u"2026-03-02"_s, u"2026-03-02 2026-03-02 PF 0"_s},
        {1, 0, u"2026-03-09"_s, u"2026-03-02 2026-03-02 PF 0"_s},
    };
    int notent = 7050;
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(u"%1 %2 %3"_s.arg(c.condition).arg(c.days).arg(c.received).toStdString());
        messages.clear();
        Exec({Insert({.notent = ++notent, .received = c.received})});
        Run(c.condition, c.days, presented);
        ++number;
        EXPECT_EQ(Line(notent), u"%1 %2"_s.arg(number).arg(c.expected));
        EXPECT_EQ(messages, QStringList{u"El contra recibo que se le asigno al proveedor es: 0, %1"_s.arg(number)});
    }
    EXPECT_EQ(Counter(), QString::number(number));
    EXPECT_EQ(Peek(u"SELECT CPdesmod FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 9 AND folio1 = 1 AND folio2 = 1"_s)
                  .trimmed(),
              u"Folios de mercancía general"_s);
}

// Lines ordered up to 2008-09-30 (or never) and lines ordered from 2008-10-01
// take two numbers, the earlier series' first; lines not marked, not pending,
// numbered already or outside the group stay as they were; a second run
// finds nothing left to number.
TEST_P(Numbering, DateSeriesNeverShareANumberAndOnlyPendingMarkedLinesOfTheGroupAreTaken)
{
    Exec({Insert({.notent = 7051, .ordered = u"2008-10-01"_s}),
          Insert({.notent = 7052, .tiporne = 2, .ordered = u"2008-09-30"_s, .amount = u"-20.00"_s}),
          Insert({.notent = 7053, .rubro = 130, .ordered = u"0001-01-01"_s}),
          Insert({.notent = 7054, .rubro = 90, .ordered = u"2009-01-05"_s}),
          Insert({.notent = 7060, .rubro = 150}),
          Insert({.notent = 7061, .selecc = u" "_s}),
          Insert({.notent = 7062, .status = u"I"_s}),
          Insert({.notent = 7063, .crecib = 44})});
    Run(2, 0, day(2026, 3, 2));
    EXPECT_EQ(messages, QStringList{u"El contra recibo que se le asigno al proveedor es: 1, 2"_s});
    for (int n : {7052, 7053})
        EXPECT_EQ(Line(n), u"1 2026-03-02 2026-03-02 PF 0"_s) << n;
    for (int n : {7051, 7054})
        EXPECT_EQ(Line(n), u"2 2026-03-02 2026-03-02 PF 0"_s) << n;
    for (int n : {7060, 7061, 7062})
        EXPECT_EQ(Line(n), u"0 0001-01-01 0001-01-01  0"_s) << n;
    EXPECT_EQ(Line(7063), u"44 0001-01-01 0001-01-01  0"_s);

    messages.clear();
    Run(2, 0, day(2026, 3, 2));
    EXPECT_EQ(messages,
              QStringList{u"No hay RNE seleccionada para aplicar la fecha de vencimiento y el número de contra recibo"_s});
    EXPECT_EQ(Counter(), u"2"_s);

    // A single rubro group takes that rubro alone.
    messages.clear();
    Run(2, 0, day(2026, 3, 2), 150);
    EXPECT_EQ(messages, QStringList{u"El contra recibo que se le asigno al proveedor es: 0, 3"_s});
    EXPECT_EQ(Line(7060).left(2), u"3 "_s);
}

// Branch 1 numbers every type of line; a branch above 1 only returns,
// roundings, penalties and delivery notes, the others just take their dates;
// a run that numbers nothing says so and keeps the dates it wrote.
TEST_P(Numbering, TheBranchDecidesWhichTypesTakeTheNumber)
{
    Exec({Insert({.notent = 7051, .tiporne = 3}), Insert({.notent = 7052, .tiporne = 3, .branch = 5}),
          Insert({.notent = 7053, .tiporne = 4, .branch = 5})});
    Run(2, 0, day(2026, 3, 2), 100, 1);
    EXPECT_EQ(Line(7051).left(2), u"1 "_s);
    messages.clear();
    Run(2, 0, day(2026, 3, 2), 100, 5);
    EXPECT_EQ(messages,
              QStringList{u"No hay RNE seleccionada para aplicar la fecha de vencimiento y el número de contra recibo"_s});
    EXPECT_EQ(Line(7052), u"0 2026-03-02 2026-03-02 PF 0"_s);

    Exec({u"DELETE FROM ZEP.CARGA1 WHERE provnum = %1"_s.arg(kSupplier)});
    for (int t : {1, 2, 10, 20, 3})
        Exec({Insert({.notent = 7060 + t, .tiporne = t, .branch = 5})});
    messages.clear();
    Run(2, 0, day(2026, 3, 2), 100, 5);
    EXPECT_EQ(messages.size(), 1);
    const QString number = Peek(u"SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 5 AND UopCve = 9 AND folio1 = 1"_s);
    ASSERT_FALSE(number.isEmpty());
    for (int t : {1, 2, 10, 20})
        EXPECT_EQ(Line(7060 + t).section(u' ', 0, 0), number) << t;
    EXPECT_EQ(Line(7063).left(2), u"0 "_s);
}

// A base date that no week of the calendar holds stops the run: nothing it
// wrote or numbered before stays.
TEST_P(Numbering, ABaseDateOutsideTheCalendarWritesNothing)
{
    // The first line is dated and numbered before the second one stops the run
    // (received in a year the demo never lays out).
    Exec({Insert({.notent = 7051}),
          Insert({.notent = 7052, .received = u"2059-06-02"_s, .ordered = u"2026-02-21"_s})});
    Run(1, 10, day(2026, 3, 2));
    EXPECT_EQ(messages,
              QStringList{u"No se puede identificar el año y periodo del contra recibo (TABLA:PERIODOS)..."_s});
    for (int n : {7051, 7052})
        EXPECT_EQ(Line(n), u"0 0001-01-01 0001-01-01  0"_s) << n;
    EXPECT_EQ(Counter(), QString());
}

// The dialog as the clerk uses it: it opens on no group and no condition,
// 0 days and the server's day; without a group or condition nothing is read;
// sums that are not above zero number nothing; a group whose earlier sum is
// negative but whose later sum is positive is numbered.
TEST_P(Numbering, TheDialogAsksForGroupAndConditionAndRefusesSumsNotAboveZero)
{
    payables::WVENFOLIO dialog;
    dialog.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    dialog.Open(1, 9, 1, kSupplier);
    Pump();
    EXPECT_EQ(zeptest::ComboBox(&dialog, u"cmbQVVRubro"_s)->currentText(), u"= = Seleccione una opción = ="_s);
    EXPECT_EQ(zeptest::ComboBox(&dialog, u"cmbQVVTipovenc"_s)->currentText(), u"= = Seleccione una opción = ="_s);
    EXPECT_EQ(zeptest::LineEdit(&dialog, u"edtQVVDias"_s)->text(), u"0"_s);
    QLineEdit* date = zeptest::LineEdit(&dialog, u"edtQVVFecha"_s);
    EXPECT_EQ(date->text(), qv::clock::Today().toString(u"dd/MM/yyyy"_s));
    EXPECT_FALSE(date->isEnabled());

    // Two digits at most: beyond them the limit of the side typed.
    for (const auto& [typed, shown] : {std::pair{u"250"_s, u"99"_s}, std::pair{u"-15"_s, u"-9"_s}}) {
        zeptest::Type(&dialog, u"edtQVVDias"_s, typed);
        QTest::keyClick(zeptest::LineEdit(&dialog, u"edtQVVDias"_s), Qt::Key_Tab);
        Pump();
        EXPECT_EQ(zeptest::LineEdit(&dialog, u"edtQVVDias"_s)->text(), shown) << typed.toStdString();
    }
    zeptest::Type(&dialog, u"edtQVVDias"_s, u"-5x"_s);
    zeptest::Press(&dialog, u"Btn_enter"_s);
    EXPECT_EQ(messages, QStringList{u"Para continuar es necesario proporcione los datos que se piden en pantalla..."_s});
    EXPECT_EQ(zeptest::LineEdit(&dialog, u"edtQVVDias"_s)->text(), u"-5"_s);

    messages.clear();
    zeptest::Choose(&dialog, u"cmbQVVRubro"_s, 1);      // PAR: rubro 10 to 130
    zeptest::Choose(&dialog, u"cmbQVVTipovenc"_s, 1);   // Presentación Factura
    zeptest::Type(&dialog, u"edtQVVDias"_s, u"0"_s);
    zeptest::Press(&dialog, u"Btn_enter"_s);
    EXPECT_EQ(messages, QStringList{u"No hay documento(s) seleccionado(s) para asignar fecha de vencimiento y número de "
                                    "contra recibo..."_s});

    struct Case {
        QString earlier, later;   // the amounts of one line of each series ("" none)
        bool numbers;
    };
    const Case cases[] = {
        {u""_s, u"0.00"_s, false},
        {u"-20.00"_s, u""_s, false},
        {u"0.00"_s, u"-20.00"_s, false},
        {u"-100.00"_s, u"300.00"_s, true},
    };
    int notent = 7050;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.earlier + u" / "_s + c.later).toStdString());
        messages.clear();
        Exec({u"DELETE FROM ZEP.CARGA1 WHERE provnum = %1"_s.arg(kSupplier)});
        QStringList rows;
        if (!c.earlier.isEmpty())
            rows << Insert({.notent = ++notent, .ordered = u"2008-09-30"_s, .amount = c.earlier});
        if (!c.later.isEmpty())
            rows << Insert({.notent = ++notent, .ordered = u"2008-10-01"_s, .amount = c.later});
        Exec(rows);
        zeptest::Press(&dialog, u"Btn_enter"_s);
        if (c.numbers) {
            EXPECT_EQ(messages, QStringList{u"El contra recibo que se le asigno al proveedor es: 1, 2"_s});
        } else {
            EXPECT_EQ(messages, QStringList{u"No se puede generar el contra recibo con importe negativo o con importe "
                                            "cero..."_s});
            EXPECT_EQ(Counter(), QString());
        }
    }
    EXPECT_TRUE(dialog.isVisible());
    dialog.Unload();
    Pump();
}

// Every confirmation sums only what is still to number: a negative line
// added after a first numbering is refused on its own, and the group's
// range follows the chosen group (150 takes rubro 150 alone).
TEST_P(Numbering, TheDialogSumsAfreshAtEveryConfirmation)
{
    Exec({Insert({.notent = 7051, .received = u"2026-03-02"_s, .amount = u"300.00"_s}),
          Insert({.notent = 7052, .rubro = 150, .amount = u"50.00"_s})});
    payables::WVENFOLIO dialog;
    dialog.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    dialog.Open(1, 9, 1, kSupplier);
    Pump();
    zeptest::Choose(&dialog, u"cmbQVVRubro"_s, 1);
    zeptest::Choose(&dialog, u"cmbQVVTipovenc"_s, 2);   // Recepción Mercancía
    zeptest::Type(&dialog, u"edtQVVDias"_s, u"10"_s);
    zeptest::Press(&dialog, u"Btn_enter"_s);
    EXPECT_EQ(messages, QStringList{u"El contra recibo que se le asigno al proveedor es: 0, 1"_s});
    EXPECT_EQ(Line(7051).section(u' ', 0, 1), u"1 2026-03-13"_s);
    EXPECT_EQ(Line(7052).left(2), u"0 "_s);

    messages.clear();
    Exec({Insert({.notent = 7053, .amount = u"-40.00"_s})});
    zeptest::Press(&dialog, u"Btn_enter"_s);
    EXPECT_EQ(messages,
              QStringList{u"No se puede generar el contra recibo con importe negativo o con importe cero..."_s});
    EXPECT_EQ(Line(7053).left(2), u"0 "_s);

    messages.clear();
    zeptest::Choose(&dialog, u"cmbQVVRubro"_s, 2);   // rubro 150
    zeptest::Press(&dialog, u"Btn_enter"_s);
    EXPECT_EQ(messages, QStringList{u"El contra recibo que se le asigno al proveedor es: 0, 2"_s});
    EXPECT_EQ(Line(7052).left(2), u"2 "_s);
    EXPECT_EQ(Line(7053).left(2), u"0 "_s);
    dialog.Unload();
    Pump();
}

// The panel's call waits until the clerk leaves the dialog (Esc); a second
// call while it is open returns at once.
TEST_P(Numbering, TheDialogIsOneAndTheCallWaitsUntilItCloses)
{
    EXPECT_EQ(qv::screens::CheckDeclaration(payables::WVENFOLIO::Declaration()), QStringList());
    int seen = 0;
    QTimer::singleShot(0, zeptest::ThisTest(), [&] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* d = qobject_cast<payables::WVENFOLIO*>(w); d && d->isVisible()) {
                ++seen;
                payables::WVENFOLIO::QVObjDsp(1, 9, 1, kSupplier);   // returns at once
                QTest::keyClick(zeptest::ComboBox(d, u"cmbQVVRubro"_s), Qt::Key_Escape);
                return;
            }
    });
    payables::WVENFOLIO::QVObjDsp(1, 9, 1, kSupplier);
    EXPECT_EQ(seen, 1);
    Pump();
    for (QWidget* w : QApplication::allWidgets())
        EXPECT_EQ(qobject_cast<payables::WVENFOLIO*>(w), nullptr);
}

// A series whose six digits are used up gives no number: the run says so,
// once, and leaves its lines as they were.
TEST_P(Numbering, AUsedUpSeriesNumbersNothing)
{
    Exec({Insert({.notent = 7051}),
          u"INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) "
          "VALUES (1, 9, 1, 1, 999999, 'Folios de mercancía general')"_s});
    Run(2, 0, day(2026, 3, 2));
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages[0].contains(u"999999"_s)) << messages[0].toStdString();
    EXPECT_EQ(Line(7051), u"0 0001-01-01 0001-01-01  0"_s);
    EXPECT_EQ(Counter(), u"999999"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, Numbering, zeptest::BothEngines(), zeptest::EngineName);

// Two programs numbering one unit at once: the run waits for the lines
// another holds and leaves them to it, and takes the number after the one
// the other committed.
class NumberingTwoPrograms : public Numbering {};

TEST_P(NumberingTwoPrograms, DistinctNumbersAndNoLineNumberedTwice)
{
    Exec({Insert({.notent = 7051}), Insert({.notent = 7052}),
          u"INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) "
          "VALUES (1, 9, 1, 1, 4, 'Folios de mercancía general')"_s});
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.FOLIOS SET CPfolio = 5 WHERE SucCve = 1 AND UopCve = 9 AND folio1 = 1"_s), 0);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.CARGA1 SET crecib = 5 WHERE provnum = %1 AND notent = 7051"_s.arg(kSupplier)),
              0);
    const int waited = zeptest::WaitsWhileOtherCommits(other, [&] { Run(2, 0, day(2026, 3, 2)); });
    EXPECT_GE(waited, 1);
    EXPECT_EQ(messages, QStringList{u"El contra recibo que se le asigno al proveedor es: 0, 6"_s});
    EXPECT_EQ(Line(7051), u"5 0001-01-01 0001-01-01  0"_s);
    EXPECT_EQ(Line(7052).left(2), u"6 "_s);
    EXPECT_EQ(Counter(), u"6"_s);
}

// Another program taking the unit's next number at the same moment: the run
// waits for the series and takes the number after the other's.
TEST_P(NumberingTwoPrograms, TheRunWaitsForTheSeriesAnotherProgramHolds)
{
    Exec({Insert({.notent = 7051}),
          u"INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) "
          "VALUES (1, 9, 1, 1, 4, 'Folios de mercancía general')"_s});
    auto held = HoldSeries(u"ZEP.FOLIOS/1/9/1/1"_s);
    ASSERT_TRUE(held);
    ASSERT_EQ(held->exec(u"UPDATE ZEP.FOLIOS SET CPfolio = 5 WHERE SucCve = 1 AND UopCve = 9 AND folio1 = 1"_s), 0);
    const int waited = zeptest::WaitsWhileOtherCommits(held, [&] { Run(2, 0, day(2026, 3, 2)); });
    EXPECT_GE(waited, 1);
    EXPECT_EQ(messages, QStringList{u"El contra recibo que se le asigno al proveedor es: 0, 6"_s});
    EXPECT_EQ(Line(7051).left(2), u"6 "_s);
    EXPECT_EQ(Counter(), u"6"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, NumberingTwoPrograms, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace

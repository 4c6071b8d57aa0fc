// A screen of a branch's day and the payments of that day, each payment keyed
// by its own payment date and folio: deleting a day takes its payments with
// it, an impossible date typed into the day's key or into a payment's cell is
// refused by the engine, the amount's calculator and the due date's calendar
// put their results into the cells, an amount of zero is written as NULL, and
// a payment another user changed meanwhile is shown again as stored.
#include "GridDriver.h"
#include "ScreenDb.h"

#include "runtime/core/Message.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/screens/TransactionScreen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace screentest;
using namespace qv::screens;
using namespace Qt::StringLiterals;

namespace {

// The payments' columns in the grid, by position.
enum Col { ColPago, ColFolio, ColImporte, ColVence };

TransactionDecl Days(bool reloadChangedRow)
{
    return {
        .object = reloadChangedRow ? u"TQVDIA2"_s : u"TQVDIA"_s,
        .caption = u"Pagos del día"_s,
        .header = {
            .table = u"ZEP.QVTDIA"_s,
            .description = u"Días de prueba"_s,
            .columns = {
                {.name = u"SUCURSAL"_s, .size = 3, .key = true, .caption = u"Sucursal"_s},
                {.name = u"FECHA"_s, .type = ColType::Date, .key = true, .caption = u"Fecha"_s},
                {.name = u"NOMBRE"_s, .type = ColType::Text, .size = 20, .upper = true, .caption = u"Nombre"_s},
            },
            .fields = {
                {.column = u"SUCURSAL"_s, .widget = u"edtSuc"_s, .number = 1},
                {.column = u"FECHA"_s, .widget = u"edtFecha"_s, .number = 2},
                {.column = u"NOMBRE"_s, .widget = u"edtNombre"_s, .number = 3},
            },
            .cursorNames = {
                {CursorRole::Read, u"TQVD02"_s},     {CursorRole::Lock, u"TQVD03"_s},
                {CursorRole::Navigate, u"TQVD04"_s}, {CursorRole::Insert, u"TQVD05"_s},
                {CursorRole::Update, u"TQVD06"_s},   {CursorRole::Delete, u"TQVD07"_s},
                {CursorRole::ChildKeys, u"TQVD08"_s},
            },
            .lastField = 3,
            .keyField = 2,
        },
        .grids = {{
            .table = u"ZEP.QVTDIA1"_s,
            .columns = {
                {.name = u"SUCURSAL"_s, .size = 3, .key = true},
                {.name = u"FECHA"_s, .type = ColType::Date, .key = true},
                {.name = u"PAGO"_s, .type = ColType::Date, .key = true},
                {.name = u"FOLIO"_s, .type = ColType::Text, .size = 4, .key = true},
                {.name = u"IMPORTE"_s, .type = ColType::Money, .size = 13, .decimals = 2, .picture = u"#,##0.00"_s,
                 .nullWhenEmpty = true},
                {.name = u"VENCE"_s, .type = ColType::Date},
            },
            .gridColumns = {
                {.column = u"PAGO"_s, .caption = u"Pago"_s, .length = 10, .edit = CellEdit::NewRowOnly, .field = 1},
                {.column = u"FOLIO"_s, .caption = u"Folio"_s, .length = 4, .edit = CellEdit::NewRowOnly, .field = 2},
                {.column = u"IMPORTE"_s, .caption = u"Importe"_s, .length = 15, .edit = CellEdit::Always, .field = 3,
                 .aid = CellAid::Calculator},
                {.column = u"VENCE"_s, .caption = u"Vence"_s, .length = 10, .edit = CellEdit::Always, .field = 4,
                 .aid = CellAid::Calendar},
            },
            .cursorNames = {
                {CursorRole::Read, u"TQVD12"_s},     {CursorRole::Lock, u"TQVD13"_s},
                {CursorRole::GridLoad, u"TQVD14"_s}, {CursorRole::Insert, u"TQVD15"_s},
                {CursorRole::Update, u"TQVD16"_s},   {CursorRole::Delete, u"TQVD17"_s},
            },
            .widget = u"ctrS1gs"_s,
            .lastField = 4,
            .reloadChangedRow = reloadChangedRow,
        }},
        .dateTitle = u"Pagos"_s,
        .startWithoutNavigation = true,
        .navigationButtons = false,
        .deleteButton = true,
    };
}

const TransactionDecl& Plain()
{
    static const TransactionDecl decl = Days(false);
    return decl;
}
const TransactionDecl& Reloading()
{
    static const TransactionDecl decl = Days(true);
    return decl;
}

class DatedPayments : public ScreenDbTest {
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const auto day = [](int branch, const char* date, const char* name) {
            return u"INSERT INTO ZEP.QVTDIA (SUCURSAL, FECHA, NOMBRE) VALUES (%1, '%2 00:00:00', '%3')"_s.arg(branch).arg(
                QString::fromLatin1(date), QString::fromLatin1(name));
        };
        const auto payment = [](int branch, const char* date, const char* paid, const char* folio, int amount) {
            return u"INSERT INTO ZEP.QVTDIA1 (SUCURSAL, FECHA, PAGO, FOLIO, IMPORTE, VENCE) VALUES "
                   "(%1, '%2 00:00:00', '%3 00:00:00', '%4', %5, '0001-01-01 00:00:00')"_s.arg(branch)
                .arg(QString::fromLatin1(date), QString::fromLatin1(paid), QString::fromLatin1(folio))
                .arg(amount);
        };
        Exec({u"DELETE FROM ZEP.QVTDIA1"_s, u"DELETE FROM ZEP.QVTDIA"_s,
              day(1, "2025-03-10", "LUNES"), day(1, "2025-03-11", "MARTES"), day(2, "2025-03-10", "OTRA"),
              payment(1, "2025-03-10", "2025-03-15", "A", 10), payment(1, "2025-03-10", "2025-04-01", "A", 20),
              payment(1, "2025-03-10", "2025-04-01", "B", 30), payment(1, "2025-03-11", "2025-03-15", "A", 40),
              payment(2, "2025-03-10", "2025-03-15", "A", 50)});
    }
    void TearDown() override
    {
        if (screen && screen->isLoaded())
            screen->Unload();
        screen.reset();
        ScreenDbTest::TearDown();
    }
    // The screen opened and the day of branch 1 typed into its key fields:
    // the day is read when its name is reached.
    void OpenDay(const TransactionDecl& d, const QString& date = u"10/03/2025"_s)
    {
        screen = std::make_unique<TransactionScreen>(d);
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        screen->QVObjDsp();
        Pump();
        for (const auto& [field, text] : {std::pair{u"edtSuc"_s, u"1"_s}, std::pair{u"edtFecha"_s, date}}) {
            QLineEdit* e = screen->Field(field);
            e->setFocus();
            Pump();
            e->selectAll();
            QTest::keyClicks(e, text);
        }
        screen->Field(u"edtNombre"_s)->setFocus();
        Pump();
    }
    void Press(const QString& button)
    {
        QTest::mouseClick(screen->Button(button), Qt::LeftButton);
        Pump();
    }
    // Into the day's payments with the confirm button.
    void EnterPayments()
    {
        Press(screen->decl().enterButton);
        ASSERT_EQ(screen->Level(), 2);
    }
    // The focus back on the header: the payments' work is committed.
    void LeavePayments()
    {
        screen->Field(u"edtNombre"_s)->setFocus();
        Pump();
    }
    TransactionGridView* Grid() { return screen->GridView(2); }
    QString Payments(const char* where)
    {
        return Peek(u"SELECT COUNT(*) FROM ZEP.QVTDIA1 WHERE %1"_s.arg(QString::fromLatin1(where)));
    }

    std::unique_ptr<TransactionScreen> screen;
};

// The day's delete button takes the day and every payment of it, whatever
// their payment dates; the other days' payments stay.
TEST_P(DatedPayments, DeletingADayTakesItsPayments)
{
    OpenDay(Plain());
    ASSERT_EQ(screen->Field(u"edtNombre"_s)->text(), u"LUNES"_s);
    messages.clear();
    Press(u"Btn_delete"_s);
    EXPECT_EQ(Shown(u"Registroreservado"_s), 0) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDIA WHERE SUCURSAL = 1 AND FECHA = '2025-03-10 00:00:00'"_s), u"0"_s)
        << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(Payments("SUCURSAL = 1 AND FECHA = '2025-03-10 00:00:00'"), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDIA"_s), u"2"_s);
    EXPECT_EQ(Peek(u"SELECT SUM(IMPORTE) FROM ZEP.QVTDIA1"_s).toDouble(), 90.0);   // 40 and 50
}

// A due date typed into a payment's cell: an impossible one is refused by the
// engine ("Fecha inválida" under the screen's date title, the cursor kept on
// the cell, nothing written, even where the cell held the empty date); the
// empty text is the empty date, a real date is written. The same holds for a
// new payment: refused, it is not written.
TEST_P(DatedPayments, ImpossibleDateInACellIsRefusedByTheEngine)
{
    const struct {
        QString typed;
        bool refused;
        QString stored;   // the payment's due date afterwards
    } cases[] = {
        {u"31/02/2025"_s, true, u"0001-01-01"_s},
        {u"28/02/2025"_s, false, u"2025-02-28"_s},
        {u"15/13/2025"_s, true, u"2025-02-28"_s},
        {u""_s, false, u"0001-01-01"_s},
    };
    QStringList titled;
    qv::ScopedMessageHandler h([&](const qv::MessageRequest& r) {
        titled << r.title + u':' + r.text;
        return qv::MsgAnswer::Ok;
    });
    OpenDay(Plain());
    EnterPayments();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        titled.clear();
        gridtest::Click(Grid(), 0, ColVence);
        if (c.typed.isEmpty()) {
            gridtest::Key(Qt::Key_F2);   // the editor opened, its text erased
            gridtest::Key(Qt::Key_A, Qt::ControlModifier);
            gridtest::Key(Qt::Key_Delete);
        } else {
            gridtest::Type(c.typed);
        }
        gridtest::Key(Qt::Key_Tab);
        EXPECT_EQ(titled, c.refused ? QStringList{u"Pagos:Fecha inválida"_s} : QStringList());
        if (c.refused) {
            EXPECT_EQ(Grid()->currentIndex().row(), 0);
            EXPECT_EQ(Grid()->currentIndex().column(), int(ColVence));
            EXPECT_EQ(gridtest::Focused(), Grid());
            // Confirming does not write it either.
            titled.clear();
            Press(screen->decl().enterButton);
            EXPECT_EQ(titled, QStringList{u"Pagos:Fecha inválida"_s});
            gridtest::Key(Qt::Key_Escape);   // the edit dropped
        }
        LeavePayments();
        EXPECT_EQ(Peek(u"SELECT VENCE FROM ZEP.QVTDIA1 WHERE SUCURSAL = 1 AND FECHA = '2025-03-10 00:00:00' AND "
                       "PAGO = '2025-03-15 00:00:00' AND FOLIO = 'A'"_s)
                      .left(10),
                  c.stored);
        EnterPayments();
    }

    // A new payment with an impossible due date.
    titled.clear();
    const int fresh = Grid()->model()->rowCount() - 1;
    gridtest::TypeIn(Grid(), fresh, ColPago, u"20/03/2025"_s);
    gridtest::Type(u"Z"_s);
    gridtest::Key(Qt::Key_Tab);
    gridtest::Type(u"5"_s);
    gridtest::Key(Qt::Key_Tab);
    gridtest::Type(u"30/02/2025"_s);
    gridtest::Key(Qt::Key_Tab);
    EXPECT_EQ(titled, QStringList{u"Pagos:Fecha inválida"_s});
    EXPECT_EQ(Grid()->currentIndex().column(), int(ColVence));
    LeavePayments();
    EXPECT_EQ(Payments("FOLIO = 'Z'"), u"0"_s);
}

// Typed again and again into the same cell, every impossible date is told,
// left with Tab and confirmed alike, and none is written: the date the
// payment held stays.
TEST_P(DatedPayments, EveryImpossibleDateTypedAgainIntoACellIsToldAndNoneWritten)
{
    QStringList titled;
    qv::ScopedMessageHandler h([&](const qv::MessageRequest& r) {
        titled << r.title + u':' + r.text;
        return qv::MsgAnswer::Ok;
    });
    OpenDay(Plain());
    EnterPayments();
    gridtest::Click(Grid(), 0, ColVence);
    gridtest::Type(u"28/02/2025"_s);
    gridtest::Key(Qt::Key_Tab);
    LeavePayments();
    EnterPayments();
    gridtest::Click(Grid(), 0, ColVence);
    for (const bool confirm : {false, false, true, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "left");
        titled.clear();
        gridtest::Type(u"31/02/2025"_s);
        if (confirm)
            Press(screen->decl().enterButton);
        else
            gridtest::Key(Qt::Key_Tab);
        EXPECT_EQ(titled, QStringList{u"Pagos:Fecha inválida"_s});
        EXPECT_EQ(Grid()->currentIndex().row(), 0);
        EXPECT_EQ(Grid()->currentIndex().column(), int(ColVence));
    }
    gridtest::Key(Qt::Key_Escape);   // the edit dropped
    LeavePayments();
    EXPECT_EQ(Peek(u"SELECT VENCE FROM ZEP.QVTDIA1 WHERE SUCURSAL = 1 AND FECHA = '2025-03-10 00:00:00' AND "
                   "PAGO = '2025-03-15 00:00:00' AND FOLIO = 'A'"_s)
                  .left(10),
              u"2025-02-28"_s);
}

// An impossible date typed into the day's key is told under the screen's
// date title before any day is read under it: left or confirmed, the cursor
// stays on it, the screen stays at the header, and no day of the empty date
// is added.
TEST_P(DatedPayments, ImpossibleDateInTheKeyIsToldBeforeAnyDayIsRead)
{
    QStringList titled;
    qv::ScopedMessageHandler h([&](const qv::MessageRequest& r) {
        titled << r.title + u':' + r.text;
        return qv::MsgAnswer::Ok;
    });
    OpenDay(Plain(), u"31/02/2025"_s);
    EXPECT_EQ(titled, QStringList{u"Pagos:Fecha inválida"_s});
    EXPECT_EQ(QApplication::focusWidget(), screen->Field(u"edtFecha"_s));
    EXPECT_EQ(screen->Field(u"edtNombre"_s)->text(), QString());
    titled.clear();
    Press(screen->decl().enterButton);
    EXPECT_EQ(titled, QStringList{u"Pagos:Fecha inválida"_s});
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(QApplication::focusWidget(), screen->Field(u"edtFecha"_s));
    screen->Unload();
    Pump();
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.QVTDIA"_s), u"3"_s);
}

// The right button on the amount opens the calculator (its memory holding
// the amount), and the number selected there is the cell's; closed with OFF it
// leaves the cell as it was. On the due date the calendar drops down and the
// day chosen is the cell's. Both are written with the row. An amount of zero
// is written as NULL, on a new row and on a change alike.
TEST_P(DatedPayments, CalculatorAndCalendarFillTheirCells)
{
    OpenDay(Plain());
    EnterPayments();
    gridtest::Click(Grid(), 0, ColImporte);
    EXPECT_TRUE(gridtest::RightClick(Grid(), 0, ColImporte, [] { gridtest::Calculate(u"12*3="_s); }));
    EXPECT_EQ(gridtest::Text(Grid(), 0, ColImporte), u"36.00"_s);
    EXPECT_TRUE(gridtest::RightClick(Grid(), 0, ColImporte, [] { gridtest::Calculate(QString()); }));
    EXPECT_EQ(gridtest::Text(Grid(), 0, ColImporte), u"36.00"_s);
    gridtest::Click(Grid(), 0, ColVence);
    EXPECT_TRUE(gridtest::RightClick(Grid(), 0, ColVence,
                                     [] { gridtest::ChooseOnCalendar(QDate(2025, 6, 17)); }));
    EXPECT_EQ(gridtest::Text(Grid(), 0, ColVence), u"17/06/2025"_s);
    // A column without an aid opens nothing.
    EXPECT_FALSE(gridtest::RightClick(Grid(), 0, ColFolio, [] { gridtest::Calculate(QString()); }));
    LeavePayments();
    const char* row = "SUCURSAL = 1 AND FECHA = '2025-03-10 00:00:00' AND PAGO = '2025-03-15 00:00:00' AND FOLIO = 'A'";
    EXPECT_EQ(Peek(u"SELECT IMPORTE FROM ZEP.QVTDIA1 WHERE %1"_s.arg(QString::fromLatin1(row))).toDouble(), 36.0);
    EXPECT_EQ(Peek(u"SELECT VENCE FROM ZEP.QVTDIA1 WHERE %1"_s.arg(QString::fromLatin1(row))).left(10),
              u"2025-06-17"_s);

    // Typed into the open editor, then the calculator: it works on what is typed.
    EnterPayments();
    gridtest::Click(Grid(), 0, ColImporte);
    gridtest::Type(u"7"_s);
    EXPECT_TRUE(gridtest::RightClick(Grid(), 0, ColImporte, [] { gridtest::Calculate(u"0"_s); }));
    EXPECT_EQ(gridtest::Text(Grid(), 0, ColImporte), u"0.00"_s);
    const int fresh = Grid()->model()->rowCount() - 1;
    gridtest::TypeIn(Grid(), fresh, ColPago, u"20/03/2025"_s);
    gridtest::Type(u"Z"_s);
    gridtest::Key(Qt::Key_Tab);
    gridtest::Type(u"0"_s);
    gridtest::Key(Qt::Key_Tab);
    gridtest::Key(Qt::Key_Tab);
    LeavePayments();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(Payments("FOLIO = 'A' AND PAGO = '2025-03-15 00:00:00' AND IMPORTE IS NULL"), u"1"_s);
    EXPECT_EQ(Payments("FOLIO = 'Z' AND IMPORTE IS NULL"), u"1"_s);
}

// A payment another user changes after the clerk began to change it is shown
// again as it is stored, and the clerk's stale row is not written over it; a
// change typed on the row shown again is written.
class DatedPaymentsOnServer : public DatedPayments {};

TEST_P(DatedPaymentsOnServer, PaymentChangedMeanwhileIsShownAgainAsStored)
{
    OpenDay(Reloading());
    EnterPayments();
    gridtest::TypeIn(Grid(), 0, ColImporte, u"99"_s);
    Exec({u"UPDATE ZEP.QVTDIA1 SET IMPORTE = 55, VENCE = '2025-05-05 00:00:00' WHERE SUCURSAL = 1 AND "
          "PAGO = '2025-03-15 00:00:00' AND FOLIO = 'A' AND FECHA = '2025-03-10 00:00:00'"_s});
    messages.clear();
    gridtest::TypeIn(Grid(), 0, ColVence, u"20/03/2025"_s);
    gridtest::Key(Qt::Key_Down);
    EXPECT_EQ(messages, QStringList{u"QVTDIA1 fue modificada."_s});
    EXPECT_EQ(gridtest::Text(Grid(), 0, ColImporte), u"55.00"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 0, ColVence), u"05/05/2025"_s);
    const char* row = "SUCURSAL = 1 AND FECHA = '2025-03-10 00:00:00' AND PAGO = '2025-03-15 00:00:00' AND FOLIO = 'A'";
    LeavePayments();
    EXPECT_EQ(Peek(u"SELECT IMPORTE FROM ZEP.QVTDIA1 WHERE %1"_s.arg(QString::fromLatin1(row))).toDouble(), 55.0);

    messages.clear();
    EnterPayments();
    gridtest::TypeIn(Grid(), 0, ColImporte, u"77"_s, Qt::Key_Down);
    LeavePayments();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(Peek(u"SELECT IMPORTE FROM ZEP.QVTDIA1 WHERE %1"_s.arg(QString::fromLatin1(row))).toDouble(), 77.0);
    EXPECT_EQ(Peek(u"SELECT VENCE FROM ZEP.QVTDIA1 WHERE %1"_s.arg(QString::fromLatin1(row))).left(10), u"2025-05-05"_s);
}

TEST(DatedPaymentsDeclaration, Sound)
{
    EXPECT_EQ(CheckDeclaration(Plain()), QStringList());
    EXPECT_EQ(CheckDeclaration(Reloading()), QStringList());
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, DatedPayments, testing::Values(Engine::Sqlite, Engine::Postgres), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, DatedPaymentsOnServer, zeptest::ServerOnly(), EngineName);

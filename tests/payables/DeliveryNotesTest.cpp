// The delivery-note capture as the clerk works it: a note's header typed in
// its five fields, its lines typed in the grid's cells, written as each line
// is left and committed with the header when the header is reached again.
#include "tests/screens/GridDriver.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "payables/delivery_notes/TCARGA.h"

#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/ui/QV_AXFUN.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class DeliveryNotes : public zeptest::ScreenTest {
protected:
    DeliveryNotes() : ScreenTest({.demo = true, .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.CARGA"_s}}) {}
    void SetUp() override {
        payables::RegisterDeliveryNoteScreens();
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only the demo's delivery notes of suppliers 810 and 820 (two notes,
        // three lines): the elaboration, CFDI and contra-recibo demo rows of
        // the same suppliers are set aside, so every count here is this
        // screen's own.
        Exec({u"DELETE FROM ZEP.CARGA1 WHERE provnum IN (810, 820) AND notent NOT IN (7001, 7002, 7101)"_s,
              u"DELETE FROM ZEP.CARGA WHERE NOT (aniio = 2026 AND emprsuc = 1 AND provcls = 1 "
              "AND ((emprempr = 1 AND provnum = 810) OR (emprempr = 5 AND provnum = 820)))"_s});
        QV_AXFUN::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override {
        screen.reset();
        QV_AXFUN::SetBeepHandler({});
        ScreenTest::TearDown();
    }
    void Open() {
        if (screen && screen->isLoaded()) {
            screen->Unload();
            Pump();
        }
        screen = std::make_unique<payables::TCARGA>();
        screen->QVObjDsp();
        Pump();
    }
    QLineEdit* F(const char* name) { return screen->Field(QString::fromLatin1(name)); }
    QString Text(const char* name) { return F(name)->text(); }
    void Type(const char* field, const QString& text) { zeptest::Type(screen.get(), QString::fromLatin1(field), text); }
    void Press(const char* button) { zeptest::Press(screen.get(), QString::fromLatin1(button)); }
    // A header typed as the clerk does: year, branch, unit, the class from
    // its list and the supplier.
    void TypeHeader(int year, int branch, int unit, int supplier) {
        Type("edtQVA139", QString::number(year));
        Type("edtQVA140", QString::number(branch));
        Type("edtQVA141", QString::number(unit));
        zeptest::Choose(screen.get(), u"cmbQVA142"_s, 0);
        Type("edtQVA96", QString::number(supplier));
    }
    qv::screens::TransactionGridView* Grid() { return screen->GridView(); }
    int NewRow() { return screen->GridModel()->rowCount() - 1; }
    // Cells of a row typed one after the other, by column.
    void TypeCells(int row, const QList<QPair<int, QString>>& cells) {
        for (const auto& [column, text] : cells)
            gridtest::TypeIn(Grid(), row, column, text);
    }
    void LeaveGrid() { Type("edtQVA139", Text("edtQVA139")); }
    QString Line(const QString& column, int supplier, int note, int line) {
        return Peek(u"SELECT %1 FROM ZEP.CARGA1 WHERE aniio = 2026 AND provnum = %2 AND notent = %3 AND linea = %4"_s
                        .arg(column)
                        .arg(supplier)
                        .arg(note)
                        .arg(line));
    }
    // The supplier's rows of the year these notes are captured in (the
    // demo has lines of other years for the contra-recibo elaboration).
    QString Count(const QString& table, int supplier) {
        return Peek(u"SELECT COUNT(*) FROM %1 WHERE aniio = 2026 AND provnum = %2"_s.arg(table).arg(supplier));
    }

    std::unique_ptr<payables::TCARGA> screen;
    int beeps = 0;
};

// A new note: its header is written when its grid is entered; two lines typed
// there show their nets, take the invoiced amount and VAT from the amount and
// VAT, and stay unseen by others until the clerk goes back to the header.
TEST_P(DeliveryNotes, NewNoteWithTwoLinesIsCommittedAtTheHeader) {
    Open();
    EXPECT_EQ(Text("edtQVA96"), "810");   // the first note in key order
    EXPECT_EQ(Text("edtQVA148"), "COMERCIALIZADORA DE GRANOS DEL SURESTE SA DE CV");
    EXPECT_EQ(screen->GridModel()->rowCount(), 4);   // three lines and the new-row line

    TypeHeader(2026, 1, 2, 820);
    gridtest::Click(Grid(), NewRow(), 0);
    ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
    EXPECT_EQ(screen->HeaderMode(), "INS");
    EXPECT_EQ(Text("edtQVA148"), "LACTEOS DE LOS ALTOS SA");
    EXPECT_FALSE(Text("edtQVVUoprazon").isEmpty());

    int row = NewRow();
    TypeCells(row, {{0, u"n01"_s}, {1, u"1"_s}, {2, u"9001"_s}, {3, u"1"_s}, {4, u"7"_s}, {5, u"01/12/2026"_s},
                    {6, u"1000"_s}, {8, u"-100"_s}, {11, u"160"_s}, {13, u"fa-1"_s}, {17, u"0.5"_s}});
    EXPECT_EQ(gridtest::Text(Grid(), row, 0), "N01");
    EXPECT_EQ(gridtest::Text(Grid(), row, 12), "1,060.00");   // amount - ISR + VAT
    EXPECT_EQ(gridtest::Text(Grid(), row, 18), "1,000.00");   // the invoiced amount follows the amount
    TypeCells(row, {{18, u"990"_s}, {36, u"0"_s}});            // the last cell: the line is written
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(gridtest::Text(Grid(), row, 21), "1,060.50");   // with the rounding

    row = NewRow();
    TypeCells(row, {{0, u"N01"_s}, {1, u"2"_s}, {2, u"9002"_s}, {3, u"1"_s}, {6, u"-250"_s}, {36, u"0"_s}});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(screen->GridModel()->rowCount(), 3);
    EXPECT_EQ(Count(u"ZEP.CARGA1"_s, 820), "1");   // the demo's line only: nobody else sees them yet

    LeaveGrid();
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(Count(u"ZEP.CARGA"_s, 820), "2");
    EXPECT_EQ(Count(u"ZEP.CARGA1"_s, 820), "3");
    EXPECT_EQ(Line(u"RTRIM(empralma) || '/' || RTRIM(factur) || '/' || status1 || '/' || tipago"_s, 820, 9001, 1),
              "N01/FA-1/C/C");
    EXPECT_EQ(Line(u"impfac"_s, 820, 9001, 1).toDouble(), 990.0);
    EXPECT_EQ(Line(u"ivafac"_s, 820, 9001, 1).toDouble(), 160.0);
    EXPECT_EQ(Line(u"impisr"_s, 820, 9001, 1).toDouble(), -100.0);
    EXPECT_EQ(Line(u"fchrne"_s, 820, 9001, 1).left(10), "2026-12-01");
    EXPECT_EQ(Line(u"fchint"_s, 820, 9001, 1).left(10), "0001-01-01");
    EXPECT_EQ(Line(u"impfac"_s, 820, 9002, 1).toDouble(), -250.0);
}

// The rules of a line, each met on the new-row line of the demo's note of
// supplier 810 (branch 1, unit 1): the message, and nothing written.
TEST_P(DeliveryNotes, LineRules) {
    const struct {
        const char* name;
        QList<QPair<int, QString>> cells;
        QString message;   // "" accepted
    } cases[] = {
        {"warehouse of another branch", {{0, u"G01"_s}}, u"No existe 'Cátalogo de sucursales y unidades - detalle 2'."_s},
        {"purchase of zero", {{0, u"A01"_s}, {1, u"1"_s}, {2, u"9100"_s}, {3, u"1"_s}, {6, u"0"_s}},
         u"Error: El importe debe ser positivo"_s},
        {"return of a positive amount", {{0, u"A01"_s}, {1, u"2"_s}, {2, u"9100"_s}, {3, u"1"_s}, {6, u"5"_s}},
         u"Error: El importe debe ser negativo"_s},
        {"return of zero", {{0, u"A01"_s}, {1, u"2"_s}, {2, u"9100"_s}, {3, u"1"_s}, {6, u"0"_s}},
         u"Error: El importe debe ser negativo"_s},
        {"credit note of zero", {{0, u"A01"_s}, {1, u"3"_s}, {2, u"9100"_s}, {3, u"1"_s}, {6, u"0"_s}}, {}},
        {"credit note of a negative amount", {{0, u"A01"_s}, {1, u"3"_s}, {2, u"9100"_s}, {3, u"1"_s}, {6, u"-3"_s}}, {}},
        {"a day February has not", {{0, u"A01"_s}, {1, u"1"_s}, {2, u"9100"_s}, {3, u"1"_s}, {5, u"31/02/2026"_s}},
         u"Fecha inválida"_s},
        {"an empty date", {{0, u"A01"_s}, {1, u"1"_s}, {2, u"9100"_s}, {3, u"1"_s}, {5, u""_s}, {6, u"1"_s}}, {}},
        {"a stored line's key", {{0, u"A01"_s}, {1, u"1"_s}, {2, u"7001"_s}, {3, u"1"_s}}, u"Ya existe el registro"_s},
        {"the same note, another line", {{0, u"A01"_s}, {1, u"1"_s}, {2, u"7001"_s}, {3, u"3"_s}, {4, u"1"_s}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        Open();
        ASSERT_EQ(Text("edtQVA96"), "810");
        gridtest::Click(Grid(), NewRow(), 0);
        ASSERT_EQ(screen->Level(), 2);
        TypeCells(NewRow(), c.cells);
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        gridtest::Key(Qt::Key_Escape);
        LeaveGrid();
        EXPECT_EQ(Count(u"ZEP.CARGA1"_s, 810), "3");
    }
}

// The right button on a line: the calendar on its dates, the calculator on
// its numbers; what they give is the line's, checked and written as typed.
TEST_P(DeliveryNotes, CalendarAndCalculatorFillTheLine) {
    Open();
    ASSERT_EQ(Text("edtQVA96"), "810");
    gridtest::Click(Grid(), NewRow(), 0);
    ASSERT_EQ(screen->Level(), 2);
    const int row = NewRow();
    TypeCells(row, {{0, u"A01"_s}, {1, u"1"_s}, {2, u"9300"_s}, {3, u"1"_s}});
    gridtest::Click(Grid(), row, 5);
    EXPECT_TRUE(gridtest::RightClick(Grid(), row, 5, [] { gridtest::ChooseOnCalendar(QDate(2026, 12, 3)); }));
    EXPECT_EQ(gridtest::Text(Grid(), row, 5), "03/12/2026");
    gridtest::Click(Grid(), row, 6);
    EXPECT_TRUE(gridtest::RightClick(Grid(), row, 6, [] { gridtest::Calculate(u"100*3="_s); }));
    EXPECT_EQ(gridtest::Text(Grid(), row, 6), "300.00");
    // The text columns open nothing.
    EXPECT_FALSE(gridtest::RightClick(Grid(), row, 13, [] { gridtest::Calculate(QString()); }));
    TypeCells(row, {{36, u"0"_s}});   // the last cell: the line is written
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    LeaveGrid();
    EXPECT_EQ(Line(u"fchrne"_s, 810, 9300, 1).left(10), "2026-12-03");
    EXPECT_EQ(Line(u"imprne"_s, 810, 9300, 1).toDouble(), 300.0);
}

// Values beyond a cell's digits become its limit with a beep.
TEST_P(DeliveryNotes, ValuesBeyondTheirDigitsBecomeTheLimit) {
    Open();
    gridtest::Click(Grid(), NewRow(), 0);
    const int row = NewRow();
    TypeCells(row, {{0, u"A01"_s}, {1, u"1"_s}, {2, u"9200"_s}, {3, u"-5"_s}, {6, u"12345678901"_s}, {7, u"16"_s},
                    {17, u"-5"_s}});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(gridtest::Text(Grid(), row, 3), "-5");
    EXPECT_EQ(gridtest::Text(Grid(), row, 6), "999,999,999.99");
    EXPECT_EQ(gridtest::Text(Grid(), row, 7), "9.99");
    EXPECT_EQ(gridtest::Text(Grid(), row, 17), "-.99");
    EXPECT_EQ(beeps, 3);
}

// A header box takes its digits and no more: the year four ("20261" keeps
// "2026"), a branch of two still "-9"; the calculator's 12345 put into the year
// becomes 9999 with a beep.
TEST_P(DeliveryNotes, HeaderBoxesTakeTheirDigitsAndACalculatorResultIsLimited) {
    Open();
    const struct {
        const char* field;
        QString typed, kept;
    } cases[] = {{"edtQVA139", u"20261"_s, u"2026"_s}, {"edtQVA139", u"-9991"_s, u"-999"_s},
                 {"edtQVA140", u"123"_s, u"12"_s},     {"edtQVA140", u"-9"_s, u"-9"_s},
                 {"edtQVA96", u"8100001"_s, u"810000"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        F(c.field)->setFocus();
        Pump();
        F(c.field)->selectAll();
        QTest::keyClicks(F(c.field), c.typed);
        EXPECT_EQ(Text(c.field), c.kept);
    }
    F("edtQVA139")->setFocus();
    Pump();
    bool opened = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, zeptest::ThisTest(), [&] {
        if (qobject_cast<Calc*>(QApplication::activeModalWidget())) {
            poll.stop();
            opened = true;
            gridtest::Calculate(u"C12345"_s);
        }
    });
    poll.start(20);
    beeps = 0;
    QTest::mouseClick(F("edtQVA139"), Qt::RightButton);
    poll.stop();
    Pump();
    EXPECT_TRUE(opened);
    EXPECT_EQ(Text("edtQVA139"), "9999");
    EXPECT_EQ(beeps, 1);
}

// A saved line corrected: the changed cell is written, the columns the grid
// hides keep what was stored, and the invoiced amount follows the amount.
TEST_P(DeliveryNotes, SavedLineIsCorrectedKeepingItsHiddenValues) {
    Open();
    gridtest::Click(Grid(), 0, 4);
    ASSERT_EQ(screen->Level(), 2);
    EXPECT_EQ(screen->GridMode(), "UPD");
    TypeCells(0, {{4, u"15"_s}, {36, u"8101"_s}});
    gridtest::Key(Qt::Key_Down);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    LeaveGrid();
    EXPECT_EQ(Line(u"rubro"_s, 810, 7001, 1), "15");
    EXPECT_EQ(Line(u"observ"_s, 810, 7001, 1), "RECIBIDO COMPLETO");
    EXPECT_EQ(Line(u"facfec"_s, 810, 7001, 1).left(10), "2026-11-09");
    EXPECT_EQ(Line(u"facven"_s, 810, 7001, 1).left(10), "2026-12-09");
    EXPECT_EQ(Line(u"RTRIM(pedido)"_s, 810, 7001, 1), "P-5501");
}

// Another user holding the note: its grid is not entered and it is not deleted.
TEST_P(DeliveryNotes, NoteHeldByAnotherUserIsNeitherEnteredNorDeleted) {
    Open();
    auto other = OtherProgram();
    ASSERT_EQ(other->exec(u"UPDATE ZEP.CARGA SET aniio = aniio WHERE provnum = 810"_s), 0);
    gridtest::Click(Grid(), 0, 4);
    EXPECT_EQ(messages, QStringList{u"Registroreservado por otro"_s});
    EXPECT_EQ(screen->Level(), 1);
    messages.clear();
    Press("Btn_delete");
    EXPECT_EQ(messages.value(1), "Registroreservado por otro") << messages.join(u'|').toStdString();
    other->rollback();
    EXPECT_EQ(Count(u"ZEP.CARGA1"_s, 810), "3");
    EXPECT_EQ(Count(u"ZEP.CARGA"_s, 810), "1");
}

// Header rules: an unknown branch, unit or supplier stops the header.
TEST_P(DeliveryNotes, HeaderRules) {
    const struct {
        int branch, unit, supplier;
        QString message;
    } cases[] = {
        {9, 1, 810, u"No existe 'Cátalogo de sucursales y unidades - maestro'."_s},
        {1, 7, 810, u"No existe 'Cátalogo de sucursales y unidades - detalle 1'."_s},
        {1, 2, 999, u"No existe 'Catálogo de proveedores'."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        messages.clear();
        Open();
        TypeHeader(2026, c.branch, c.unit, c.supplier);
        gridtest::Click(Grid(), NewRow(), 0);
        EXPECT_EQ(messages.value(0), c.message) << messages.join(u'|').toStdString();
        EXPECT_EQ(screen->Level(), 1);
    }
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CARGA"_s), "2");
}

// A line deleted from the grid after the question, and a whole note deleted
// with its lines after the note's question. While one of its lines is on
// contra-recibo 3105 the note is not deleted and the message names the
// contra-recibo: nothing is asked and nothing goes; released from it (as a
// cancellation does), the note is deleted.
TEST_P(DeliveryNotes, LinesAndNotesAreDeleted) {
    Open();
    gridtest::Click(Grid(), 2, 4);
    ASSERT_EQ(screen->Level(), 2);
    Press("Btn_delete");
    EXPECT_EQ(messages, QStringList{u"Realmente desea eliminar estos datos?"_s});
    LeaveGrid();
    EXPECT_EQ(Count(u"ZEP.CARGA1"_s, 810), "2");

    messages.clear();
    Press("Btn_next");
    ASSERT_EQ(Text("edtQVA96"), "820");
    Press("Btn_delete");
    EXPECT_EQ(messages, QStringList{u"Eliminación no válida, hay líneas de esta nota en el contra recibo 3105."_s});
    EXPECT_EQ(Count(u"ZEP.CARGA1"_s, 820), "1");
    EXPECT_EQ(Count(u"ZEP.CARGA"_s, 820), "1");
    EXPECT_EQ(Line(u"crecib"_s, 820, 7101, 1), "3105");

    Exec({u"UPDATE ZEP.CARGA1 SET crecib = 0, status1 = 'C' WHERE aniio = 2026 AND provnum = 820 AND notent = 7101"_s});
    Open();
    Press("Btn_next");
    ASSERT_EQ(Text("edtQVA96"), "820");
    messages.clear();
    Press("Btn_delete");
    EXPECT_EQ(messages, QStringList{u"Eliminar toda la información enElaboración de contra recibos - maestro?"_s});
    EXPECT_EQ(Count(u"ZEP.CARGA1"_s, 820), "0");
    EXPECT_EQ(Count(u"ZEP.CARGA"_s, 820), "0");
    // no note follows the last one deleted: the screen offers a new one
    EXPECT_EQ(screen->HeaderMode(), u"INS"_s);
}

// Lines written in the grid and left by closing the screen are kept.
TEST_P(DeliveryNotes, ClosingFromTheGridCommitsTheLines) {
    Open();
    gridtest::Click(Grid(), NewRow(), 0);
    TypeCells(NewRow(), {{0, u"A02"_s}, {1, u"3"_s}, {2, u"9300"_s}, {3, u"1"_s}, {36, u"0"_s}});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    Press("Btn_cancel");
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_EQ(Line(u"RTRIM(empralma)"_s, 810, 9300, 1), "A02");
}

INSTANTIATE_TEST_SUITE_P(Engines, DeliveryNotes, zeptest::BothEngines(), zeptest::EngineName);

// Another user writing the same lines at once: on the server the lines are
// not held while the clerk types them (the embedded engine holds the whole
// database from the moment the grid is entered).
class DeliveryNotesOnServer : public DeliveryNotes {};

// A line another user changes after its key was read is not written over.
TEST_P(DeliveryNotesOnServer, LineChangedByAnotherUserIsNotWritten) {
    Open();
    ASSERT_EQ(Text("edtQVA96"), "810");
    gridtest::Click(Grid(), 0, 4);
    ASSERT_EQ(screen->Level(), 2);
    TypeCells(0, {{4, u"15"_s}});   // the line's key is read with what it holds
    Exec({u"UPDATE ZEP.CARGA1 SET rubro = 44, observ = 'CAMBIO' WHERE provnum = 810 AND notent = 7001 AND linea = 1"_s});
    TypeCells(0, {{36, u"8101"_s}});
    gridtest::Key(Qt::Key_Down);
    EXPECT_EQ(messages, QStringList{u"CARGA1 fue modificada."_s});
    EXPECT_EQ(gridtest::Text(Grid(), 0, 4), "44");   // the line as the other user left it
    LeaveGrid();
    EXPECT_EQ(Line(u"rubro"_s, 810, 7001, 1), "44");
    EXPECT_EQ(Line(u"observ"_s, 810, 7001, 1), "CAMBIO");
}

// A line another user saved under the same key meanwhile: the insert is
// refused with the duplicate message alone, and the screen stays open.
TEST_P(DeliveryNotesOnServer, DuplicateLineIsRefusedWithItsMessageOnly) {
    Open();
    gridtest::Click(Grid(), NewRow(), 0);
    ASSERT_EQ(screen->Level(), 2);
    const int row = NewRow();
    TypeCells(row, {{0, u"A01"_s}, {1, u"1"_s}, {2, u"9400"_s}, {3, u"1"_s}, {4, u"1"_s}});
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    Exec({u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea, "
          "imprne, rubro) VALUES (2026, 1, 1, 1, 810, 'A01', 1, 9400, 1, 77, 9)"_s});
    TypeCells(row, {{6, u"10"_s}, {36, u"0"_s}});
    EXPECT_EQ(messages, QStringList{u"Ya existe el registro"_s});
    EXPECT_TRUE(screen->isLoaded());
    gridtest::Key(Qt::Key_Escape);
    LeaveGrid();
    EXPECT_EQ(Line(u"rubro"_s, 810, 9400, 1), "9");
    EXPECT_EQ(Count(u"ZEP.CARGA1"_s, 810), "4");
}

// A note one of whose lines another user holds is not deleted at all.
TEST_P(DeliveryNotesOnServer, NoteWithALineHeldElsewhereIsNotDeleted) {
    Open();
    ASSERT_EQ(Text("edtQVA96"), "810");
    auto other = OtherProgram();
    ASSERT_EQ(other->exec(u"UPDATE ZEP.CARGA1 SET rubro = rubro WHERE provnum = 810 AND notent = 7002"_s), 0);
    Press("Btn_delete");
    EXPECT_EQ(messages.value(1), "Registroreservado por otro") << messages.join(u'|').toStdString();
    other->rollback();
    EXPECT_EQ(Count(u"ZEP.CARGA1"_s, 810), "3");
    EXPECT_EQ(Count(u"ZEP.CARGA"_s, 810), "1");
}

INSTANTIATE_TEST_SUITE_P(Engines, DeliveryNotesOnServer, zeptest::ServerOnly(), zeptest::EngineName);

TEST(DeliveryNoteDeclaration, Sound) {
    EXPECT_EQ(qv::screens::CheckDeclaration(payables::TCARGA::Declaration()), QStringList());
}

} // namespace

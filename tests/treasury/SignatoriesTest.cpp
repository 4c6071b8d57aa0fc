// The signatories' screens as their users work them: the treasury's
// signatories of a unit (one row, changed or inserted), and the signatories
// of a branch's requests (a header and its requesting areas in a grid,
// committed together when the grid is left). Another user's change or insert
// between reading and writing is refused, and a refused write never shows as
// done.
#include "tests/screens/GridDriver.h"
#include "tests/support/ScreenTest.h"

#include "treasury/signatories/Signatories.h"
#include "treasury/signatories/TFIRMASTESORERIA.h"
#include "treasury/signatories/TFIRMSOL.h"
#include "treasury/signatories/WABCCODIAREASAUT.h"

#include "runtime/screens/GridStore.h"
#include "runtime/screens/TransactionGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

template <class S>
class SignatoryTest : public zeptest::ScreenTest {
protected:
    SignatoryTest()
        : ScreenTest({.demo = true, .resetTables = {u"ZEP.FIRMSOL1"_s, u"ZEP.FIRMSOL"_s, u"ZEP.FIRMASTESORERIA"_s}}) {}
    void SetUp() override
    {
        treasury::RegisterSignatoryScreens();
        ScreenTest::SetUp();
    }
    void TearDown() override
    {
        screen.reset();   // before the frame goes
        ScreenTest::TearDown();
    }
    void Open(short suc, short uop, short set = 1)
    {
        if (screen && screen->isLoaded()) {
            screen->Unload();
            Pump();
        }
        screen = std::make_unique<S>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short s = suc, u = uop, c = set;
        screen->QVObjDsp(s, u, c);
        Pump();
    }
    QLineEdit* F(const char* name) { return screen->Field(QString::fromLatin1(name)); }
    // Replaces a field's text as the user does: focus, select all, type.
    void Type(const char* field, const QString& text)
    {
        F(field)->setFocus();
        Pump();
        F(field)->selectAll();
        QTest::keyClicks(F(field), text);
    }
    void Press(const char* button)
    {
        QTest::mouseClick(screen->Button(QString::fromLatin1(button)), Qt::LeftButton);
        Pump();
    }
    std::unique_ptr<S> screen;
};

// ------------------------------------------------------------ treasury

class TreasurySignatories : public SignatoryTest<treasury::TFIRMASTESORERIA> {
protected:
    QString Row(const QString& column, int suc = 1, int uop = 1)
    {
        return Peek(u"SELECT %1 FROM ZEP.FIRMASTESORERIA WHERE SucCve = %2 AND UopCve = %3 AND constes = 1"_s
                        .arg(column).arg(suc).arg(uop));
    }
};

TEST_P(TreasurySignatories, TheUnitsRowIsShownAndChanged)
{
    Open(1, 1);
    EXPECT_EQ(screen->HeaderMode(), "UPD");
    EXPECT_EQ(frame->Panel(1), "Actualiza");
    EXPECT_EQ(QApplication::focusWidget(), F("edtQVA1578"));
    // the fixed consecutive is kept, not shown: it holds the caller's value
    EXPECT_FALSE(F("edtQVA1577")->isVisible());
    EXPECT_EQ(F("edtQVA1577")->text(), "1");
    EXPECT_EQ(F("edtQVA1578")->text(), "10234");
    EXPECT_EQ(F("edtQVA1579")->text(), "MARIA ELENA ROBLES TAPIA");
    EXPECT_EQ(F("edtQVA1586")->text(), "COORDINADORA DE BANCOS E INVERSIONES");
    EXPECT_TRUE(screen->Button(u"Btn_delete"_s)->isEnabled());

    Type("edtQVA1585", u"coordinador de pagos"_s);   // typed letters in upper case
    Type("edtQVA1582", u"-99999"_s);
    Press("Btn_enter");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(frame->Panel(2), "Done");
    EXPECT_EQ(Row(u"titulo2"_s), "COORDINADOR DE PAGOS");
    EXPECT_EQ(Row(u"numpagador"_s), "-99999");
    EXPECT_EQ(Row(u"tesorero"_s), "MARIA ELENA ROBLES TAPIA");
    EXPECT_EQ(screen->HeaderMode(), "UPD");
}

// Two users on the same unit: the second one's confirm finds the row changed
// by the first and writes nothing; the second user's screen then shows the
// first user's values, and a new Enter works on those.
TEST_P(TreasurySignatories, RowChangedByAnotherUserIsNotWritten)
{
    Open(20, 1);
    Exec({u"UPDATE ZEP.FIRMASTESORERIA SET titulo1 = 'TESORERA REGIONAL' WHERE SucCve = 20 AND UopCve = 1"_s});
    Type("edtQVA1579", u"raul mendez salas jr"_s);
    Press("Btn_enter");
    EXPECT_EQ(messages, QStringList{u"FIRMASTESORERIA fue modificada."_s});
    EXPECT_NE(frame->Panel(2), "Done");
    EXPECT_EQ(Row(u"tesorero"_s, 20), "RAUL MENDEZ SALAS");
    EXPECT_EQ(Row(u"titulo1"_s, 20), "TESORERA REGIONAL");
    EXPECT_EQ(F("edtQVA1579")->text(), "RAUL MENDEZ SALAS");
    EXPECT_EQ(F("edtQVA1584")->text(), "TESORERA REGIONAL");
    EXPECT_EQ(screen->HeaderMode(), "UPD");

    messages.clear();
    Type("edtQVA1579", u"raul mendez salas jr"_s);
    Press("Btn_enter");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Row(u"tesorero"_s, 20), "RAUL MENDEZ SALAS JR");
    EXPECT_EQ(Row(u"titulo1"_s, 20), "TESORERA REGIONAL");
}

// A unit without signatories: the screen offers an insert; all blank, the
// row is stored with zeros and empty texts and then shown for change. A
// delete asks, removes the row and offers the insert again.
TEST_P(TreasurySignatories, InsertOfAnEmptySetThenDelete)
{
    Open(45, 1);
    EXPECT_EQ(screen->HeaderMode(), "INS");
    EXPECT_EQ(frame->Panel(1), "Inserta");
    EXPECT_FALSE(screen->Button(u"Btn_delete"_s)->isEnabled());
    Press("Btn_enter");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Row(u"numtesorero"_s, 45), "0");
    EXPECT_EQ(Row(u"tesorero"_s, 45), "");
    EXPECT_EQ(Row(u"COUNT(*)"_s, 45), "1");
    F("edtQVA1578")->setFocus();
    Pump();
    EXPECT_EQ(screen->HeaderMode(), "UPD");

    answerYes = false;
    Press("Btn_delete");
    EXPECT_EQ(messages, QStringList{u"Realmente desea eliminar estos datos?"_s});
    EXPECT_EQ(Row(u"COUNT(*)"_s, 45), "1");
    answerYes = true;
    Press("Btn_delete");
    EXPECT_EQ(Row(u"COUNT(*)"_s, 45), "0");
    F("edtQVA1578")->setFocus();
    Pump();
    EXPECT_EQ(screen->HeaderMode(), "INS");
}

// Another user inserts the unit's set between the key check and the insert:
// the insert is refused, nothing of this screen is written and nothing
// reads as done.
TEST_P(TreasurySignatories, InsertTakenMeanwhileIsRefusedOnly)
{
    Open(45, 1);
    ASSERT_EQ(screen->HeaderMode(), "INS");
    Type("edtQVA1579", u"ana lopez"_s);
    Exec({u"INSERT INTO ZEP.FIRMASTESORERIA (SucCve, UopCve, constes, numtesorero, tesorero, numdispersor, "
          "dispersor, numpagador, pagador, titulo1, titulo2, titulo3) VALUES (45, 1, 1, 7, 'OTRO', 0, ' ', 0, ' ', "
          "' ', ' ', ' ')"_s});
    frame->SetPanel(2, QString());
    Press("Btn_enter");
    EXPECT_EQ(messages, QStringList{u"Ya existe el registro"_s});
    EXPECT_NE(frame->Panel(2), "Done");
    EXPECT_EQ(Row(u"tesorero"_s, 45), "OTRO");
}

INSTANTIATE_TEST_SUITE_P(Engines, TreasurySignatories, zeptest::BothEngines(), zeptest::EngineName);

// ------------------------------------------------------------ requests

class RequestSignatories : public SignatoryTest<treasury::TFIRMSOL> {
protected:
    qv::screens::TransactionGridView* Grid() { return screen->GridView(); }
    int NewRow() { return screen->GridModel()->rowCount() - 1; }
    QStringList Column(int column)
    {
        QStringList out;
        for (int r = 0; r < NewRow(); ++r)
            out << gridtest::Text(Grid(), r, column);
        return out;
    }
    // The grid entered from the header, as the user does with the mouse.
    void EnterGrid()
    {
        gridtest::Click(Grid(), 0, 1);
        Pump();
    }
    void LeaveGrid()
    {
        F("edtQVA1749")->setFocus();
        Pump();
    }
    QString Line(const QString& column, int area, int suc = 7, int uop = 3)
    {
        return Peek(u"SELECT %1 FROM ZEP.FIRMSOL1 WHERE SucCve = %2 AND UopCve = %3 AND consfirma = 1 AND "
                    "areasolicitante = %4"_s.arg(column).arg(suc).arg(uop).arg(area));
    }
    QString Header(const QString& column, int suc = 7, int uop = 3)
    {
        return Peek(u"SELECT %1 FROM ZEP.FIRMSOL WHERE SucCve = %2 AND UopCve = %3 AND consfirma = 1"_s
                        .arg(column).arg(suc).arg(uop));
    }
};

TEST_P(RequestSignatories, HeaderAndLinesAreShownAndALineAddedIsCommittedWithTheGridLeft)
{
    Open(7, 3);
    EXPECT_EQ(screen->HeaderMode(), "UPD");
    EXPECT_FALSE(F("edtQVA1748")->isVisible());   // the caller's key is kept, not shown
    EXPECT_EQ(QApplication::focusWidget(), F("edtQVA1749"));
    EXPECT_EQ(F("edtQVA1749")->text(), "ROBERTO GARZA VILLARREAL");
    EXPECT_EQ(F("edtQVA1747")->text(), "RESPONSABLE DE TESORERIA");
    EXPECT_EQ(Column(0), (QStringList{u"500"_s, u"610"_s}));
    EXPECT_EQ(Column(1), (QStringList{u"HECTOR TREVINO SADA"_s, u"LAURA ELIZONDO PENA"_s}));

    // into the lines with the keyboard: Tab from the last header field
    F("edtQVA1747")->setFocus();
    Pump();
    gridtest::Key(Qt::Key_Tab);
    ASSERT_EQ(screen->Level(), 2);
    EXPECT_FALSE(screen->CellEditable(2, 0, 0));   // a stored line's area stays
    gridtest::Key(Qt::Key_Insert, Qt::ControlModifier);   // the new-line position
    ASSERT_TRUE(screen->IsNewRow(Grid()->currentRow()));
    EXPECT_EQ(Grid()->currentColumn(), 0);
    gridtest::Type(u"720"_s);
    gridtest::Key(Qt::Key_Tab);
    gridtest::Type(u"ines salazar"_s);
    gridtest::Key(Qt::Key_Tab);
    gridtest::Type(u"jefa de compras"_s);
    gridtest::Key(Qt::Key_Tab);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(frame->Panel(2), "Done");
    EXPECT_EQ(Line(u"COUNT(*)"_s, 720), "0");   // not yet for anybody else
    LeaveGrid();
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(Line(u"nombreareasol"_s, 720), "INES SALAZAR");
    EXPECT_EQ(Line(u"cargoareasol"_s, 720), "JEFA DE COMPRAS");

    Open(7, 3);
    EXPECT_EQ(Column(0), (QStringList{u"500"_s, u"610"_s, u"720"_s}));
}

// An area that the header already has: refused at its key, with nothing
// else shown; no row is added to the grid or the table.
TEST_P(RequestSignatories, TakenAreaIsRefusedOnly)
{
    Open(7, 3);
    EnterGrid();
    ASSERT_EQ(screen->Level(), 2);
    messages.clear();
    frame->SetPanel(2, QString());
    gridtest::Click(Grid(), NewRow(), 0);
    gridtest::Type(u"500"_s);
    gridtest::Key(Qt::Key_Tab);
    EXPECT_EQ(messages, QStringList{u"Ya existe el registro"_s});
    EXPECT_NE(frame->Panel(2), "Done");
    EXPECT_EQ(Grid()->currentColumn(), 0);
    gridtest::Key(Qt::Key_Escape);
    LeaveGrid();
    EXPECT_EQ(screen->GridTable()->rowCount(), 2);
    EXPECT_EQ(Line(u"nombreareasol"_s, 500), "HECTOR TREVINO SADA");
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FIRMSOL1 WHERE SucCve = 7"_s), "2");
}

// A unit without a header: entering the grid inserts it (blank texts are
// fine), leaving the grid commits it, and it is then shown for change.
TEST_P(RequestSignatories, NewHeaderIsWrittenWhenTheGridIsEnteredAndCommittedWhenLeft)
{
    Open(20, 1);
    EXPECT_EQ(screen->HeaderMode(), "INS");
    EXPECT_EQ(screen->GridTable()->rowCount(), 0);
    Type("edtQVA1749", u"claudia vega"_s);
    EnterGrid();
    ASSERT_EQ(screen->Level(), 2);
    EXPECT_EQ(Header(u"COUNT(*)"_s, 20, 1), "0");
    LeaveGrid();
    EXPECT_EQ(Header(u"gtesuc"_s, 20, 1), "CLAUDIA VEGA");
    EXPECT_EQ(Header(u"cargotesoreria"_s, 20, 1), "");
    EXPECT_EQ(screen->HeaderMode(), "UPD");
}

// Deleting the header asks for it and its lines; Yes removes both, and the
// screen then offers a new header in "INS" that keeps what is typed for it.
TEST_P(RequestSignatories, DeletedHeaderLeavesANewOneThatKeepsWhatIsTyped)
{
    Open(7, 3);
    Press("Btn_delete");
    EXPECT_EQ(messages, QStringList{u"Eliminar toda la información enCatálogo de Firmas de Responsables para solicitud "
                                    "de recursos (Maestro)?"_s});
    EXPECT_EQ(Header(u"COUNT(*)"_s), "0");
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.FIRMSOL1 WHERE SucCve = 7 AND UopCve = 3"_s), "0");
    EXPECT_EQ(screen->HeaderMode(), "INS");
    EXPECT_EQ(F("edtQVA1749")->text(), "");
    EXPECT_FALSE(screen->Button(u"Btn_delete"_s)->isEnabled());

    Type("edtQVA1749", u"nuevo gerente"_s);
    EnterGrid();
    ASSERT_EQ(screen->Level(), 2);
    LeaveGrid();
    EXPECT_EQ(Header(u"gtesuc"_s), "NUEVO GERENTE");
    EXPECT_EQ(screen->HeaderMode(), "UPD");
}

// Closing at the header discards what was typed there, without a question.
TEST_P(RequestSignatories, ClosingAtTheHeaderWritesNothing)
{
    Open(7, 3);
    Type("edtQVA1750", u"gerente regional"_s);
    screen->Unload();
    Pump();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Header(u"cargogtesuc"_s), "GERENTE DE SUCURSAL");
}

// Closing from the lines commits the header and every line written.
TEST_P(RequestSignatories, ClosingFromTheLinesCommitsThem)
{
    Open(7, 3);
    Type("edtQVA1746", u"patricia lozano de leon"_s);
    EnterGrid();
    ASSERT_EQ(screen->Level(), 2);
    gridtest::Click(Grid(), NewRow(), 0);
    gridtest::Type(u"830"_s);
    gridtest::Key(Qt::Key_Tab);
    gridtest::Type(u"ramon"_s);
    gridtest::Key(Qt::Key_Tab);
    gridtest::Type(u"jefe"_s);
    gridtest::Key(Qt::Key_Tab);
    Press("Btn_cancel");
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Line(u"nombreareasol"_s, 830), "RAMON");
    EXPECT_EQ(Header(u"nombretesoreria"_s), "PATRICIA LOZANO DE LEON");
}

INSTANTIATE_TEST_SUITE_P(Engines, RequestSignatories, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

namespace {

// The declarations are sound as the engine reads them (columns, fields,
// cursors and keys agree).
TEST(SignatoryDeclarations, Sound)
{
    for (const auto* decl : {&treasury::TFIRMASTESORERIA::Declaration(), &treasury::TFIRMSOL::Declaration()})
        EXPECT_EQ(qv::screens::CheckDeclaration(*decl), QStringList()) << decl->object.toStdString();
    EXPECT_EQ(qv::screens::CheckDeclaration(treasury::WABCCODIAREASAUT::Declaration()), QStringList());
}

} // namespace

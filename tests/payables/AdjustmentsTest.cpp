// The adjustment folios as the clerk works them: their numbering, the
// capture screen with its lines and totals, the concepts catalog, and the
// CFDI lists and assignment of a line.
#include "tests/payables/ClosedScreens.h"
#include "tests/support/OtherProgramCommits.h"
#include "tests/screens/GridDriver.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "payables/adjustments/PCPASIGNACFDI22_MOD.h"
#include "payables/adjustments/PCPFOLAJUSTES_MOD.h"
#include "payables/adjustments/PCPSUCURSALES_MOD.h"
#include "payables/adjustments/TAJUSTE.h"
#include "payables/adjustments/TCPCONCEPTOS.h"
#include "payables/adjustments/WCPREPOSITORIO22.h"
#include "payables/adjustments/WCPREPOSITORIO44.h"

#include "runtime/data/Cursor.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/TransactionGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kProviderNote = u"3B71C0DE-8200-4A11-9C01-000000007120"_s;
const QString kOwnPending = u"3B71C0DE-8200-4A11-9C01-000000007122"_s;

class AdjustmentFixture : public zeptest::ScreenTest {
protected:
    AdjustmentFixture()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.AJUSTE1"_s, u"ZEP.AJUSTE"_s, u"ZEP.CPCONCEPTOS"_s, u"ZEP.FOLIOS"_s,
                                      u"CFD.CFDI"_s}},
                     {u"Default"_s, u"CFDI"_s}) {}
    void SetUp() override
    {
        payables::RegisterAdjustmentScreens();
        ScreenTest::SetUp();
    }
    QString Counter()
    {
        return Peek(u"SELECT CPfolio FROM ZEP.FOLIOS WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 4 AND folio2 = 4"_s);
    }
    QString Uuid(int folio, int line)
    {
        return Peek(u"SELECT RTRIM(ajufacturaUUID) FROM ZEP.AJUSTE1 WHERE ajuanio = 2026 AND ajufolio = %1 "
                    "AND ajunumasg = %2"_s.arg(folio).arg(line));
    }
};

// ------------------------------------------------------------- numbering

class AdjustmentNumbers : public AdjustmentFixture {};

// One counter for every adjustment: made with 1 on first use, then moved on
// by one; a counter already at 41 gives 42.
TEST_P(AdjustmentNumbers, OneCounterMadeOnFirstUseThenMovedOn)
{
    Use({u"Default"_s});
    const struct {
        const char* name;
        QString counter;   // "" no counter row
        std::vector<int> expected;
    } cases[] = {
        {"an empty counter table", {}, {1, 2}},
        {"a counter at 41", u"41"_s, {42}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec({u"DELETE FROM ZEP.FOLIOS WHERE folio1 = 4"_s});
        if (!c.counter.isEmpty())
            Exec({u"INSERT INTO ZEP.FOLIOS (SucCve, UopCve, folio1, folio2, CPfolio, CPdesmod) "
                  "VALUES (1, 1, 4, 4, "_s + c.counter + u", 'Folios de ajustes')"_s});
        for (int want : c.expected) {
            std::int32_t folio = -1;
            EXPECT_EQ(PCPFOLAJUSTES_MOD::Execute(folio), 0);
            EXPECT_EQ(folio, want);
        }
        EXPECT_EQ(Counter(), QString::number(c.expected.back()));
        EXPECT_EQ(Peek(u"SELECT RTRIM(CPdesmod) FROM ZEP.FOLIOS WHERE folio1 = 4 AND folio2 = 4"_s),
                  u"Folios de ajustes"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AdjustmentNumbers, zeptest::BothEngines(), zeptest::EngineName);

// Two programs taking a folio at the same moment: the second waits for the
// first's commit and gets the next number.
class AdjustmentNumbersTwoPrograms : public AdjustmentFixture {};

TEST_P(AdjustmentNumbersTwoPrograms, TwoProgramsGetDistinctNumbers)
{
    Use({u"Default"_s});
    auto held = HoldSeries(u"ZEP.FOLIOS/1/1/4/4"_s);
    ASSERT_TRUE(held);
    ASSERT_EQ(held->exec(u"UPDATE ZEP.FOLIOS SET CPfolio = 4 WHERE SucCve = 1 AND UopCve = 1 AND folio1 = 4 "
                         "AND folio2 = 4"_s),
              0);
    std::int32_t folio = 0;
    const int waited = zeptest::WaitsWhileOtherCommits(held, [&] { EXPECT_EQ(PCPFOLAJUSTES_MOD::Execute(folio), 0); });
    EXPECT_GE(waited, 1);
    EXPECT_EQ(folio, 5);
    EXPECT_EQ(Counter(), u"5"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, AdjustmentNumbersTwoPrograms, zeptest::ServerOnly(), zeptest::EngineName);

// ------------------------------------------------------------ the screen

class AdjustmentScreen : public AdjustmentFixture {
protected:
    void TearDown() override
    {
        zeptest::CloseScreens(&Pump, screen);
        ScreenTest::TearDown();
    }
    void Open()
    {
        if (screen && screen->isLoaded()) {
            screen->Unload();
            Pump();
        }
        screen = std::make_unique<payables::TAJUSTE>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        screen->QVObjDsp();
        Pump();
    }
    QString Text(const char* name) { return screen->Field(QString::fromLatin1(name))->text().trimmed(); }
    void Type(const char* field, const QString& text) { zeptest::Type(screen.get(), QString::fromLatin1(field), text); }
    qv::screens::TransactionGridView* Grid() { return screen->GridView(); }
    int NewRow() { return screen->GridModel()->rowCount() - 1; }
    void TypeCells(int row, const QList<QPair<int, QString>>& cells)
    {
        for (const auto& [column, text] : cells)
            gridtest::TypeIn(Grid(), row, column, text);
    }
    void TypeFolio(int year, int folio)
    {
        Type("edtQVA711", QString::number(year));
        Type("edtQVA712", QString::number(folio));
        screen->Field(u"edtQVA713"_s)->setFocus();
        Pump();
    }
    void LeaveGrid() { Type("edtQVA711", Text("edtQVA711")); }
    QStringList Totals() { return {Text("edtQVVImporte"), Text("edtQVVIva"), Text("edtQVVImportetotal")}; }
    // A line typed on the new-row line: document, branch, unit, amount, VAT,
    // the concept and, leaving the last cell, written.
    void TypeLine(const QString& doc, const QString& amount, const QString& vat)
    {
        const int row = NewRow();
        TypeCells(row, {{1, doc}, {2, u"5"_s}, {4, u"1"_s}, {6, u"03/12/2026"_s}, {7, amount}, {8, vat}});
        ASSERT_TRUE(gridtest::Pick(Grid(), row, 10, u"DEVOLUCION DE MERCANCIA"_s));
        TypeCells(row, {{11, u"51010002"_s}, {12, QString()}});
    }

    std::unique_ptr<payables::TAJUSTE> screen;
};

// The declarations of the adjustment screens and lists are sound.
TEST_P(AdjustmentScreen, DeclarationsAreSound)
{
    using qv::screens::CheckDeclaration;
    EXPECT_EQ(CheckDeclaration(payables::TAJUSTE::Declaration()), QStringList());
    EXPECT_EQ(CheckDeclaration(payables::TCPCONCEPTOS::Declaration()), QStringList());
    EXPECT_EQ(CheckDeclaration(payables::WCPREPOSITORIO44::Declaration()), QStringList());
    EXPECT_EQ(CheckDeclaration(payables::WCPREPOSITORIO22::Declaration()), QStringList());
}

// A folio left at 0 takes the number after the counter's;
// two lines typed show their totals as they are written, and the folio, its
// lines and its last line number are committed when the clerk goes back to
// the header.
TEST_P(AdjustmentScreen, NewFolioWithTwoLinesAndItsTotals)
{
    const QString next = QString::number(Counter().toInt() + 1);
    const QString where = u" FROM ZEP.AJUSTE1 WHERE ajufolio = "_s + next;
    Open();
    EXPECT_EQ(Text("edtQVA712"), u"1"_s);   // the first folio
    EXPECT_EQ(Totals(), (QStringList{u"150.00"_s, u"24.00"_s, u"174.00"_s}));
    EXPECT_EQ(Text("edtQVVEstatusdesc"), u"Pendiente de Aplicar"_s);

    TypeFolio(2026, 0);
    EXPECT_EQ(Text("edtQVA712"), next);
    EXPECT_EQ(Counter(), next);
    EXPECT_EQ(screen->HeaderMode(), u"INS"_s);
    EXPECT_EQ(Text("edtQVA713"), u"C"_s);
    EXPECT_EQ(Text("edtQVVEstatusdesc"), u"Pendiente de Aplicar"_s);
    EXPECT_EQ(Totals(), (QStringList{u"0.00"_s, u"0.00"_s, u"0.00"_s}));

    gridtest::Click(Grid(), NewRow(), 1);
    ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
    TypeLine(u"9001"_s, u"100"_s, u"16"_s);
    TypeLine(u"9002"_s, u"50.50"_s, u"8.08"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(gridtest::Text(Grid(), 0, 0), u"1"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 1, 0), u"2"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 1, 9), u"58.58"_s);
    EXPECT_FALSE(gridtest::Text(Grid(), 0, 5).isEmpty());
    EXPECT_EQ(Totals(), (QStringList{u"150.50"_s, u"24.08"_s, u"174.58"_s}));
    EXPECT_EQ(Peek(u"SELECT COUNT(*)"_s + where), u"0"_s);   // not committed yet
    // The CFDI lists open for the line the grid stands on.
    gridtest::Click(Grid(), 1, 11);
    const payables::TAJUSTE::CurrentLine line = screen->Line();
    EXPECT_EQ(QString::number(line.ajunumasg) + u"/"_s + QString::number(line.ajunum) + u"/"_s
                  + QString::number(line.SucCve) + u"/"_s + QString::number(line.UopCve),
              u"2/9002/5/1"_s);

    LeaveGrid();
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(Peek(u"SELECT ajuestatus || '/' || ajucore || '/' || ajuultnumasg FROM ZEP.AJUSTE "
                   "WHERE ajuanio = 2026 AND ajufolio = "_s + next),
              u"C/0/2"_s);
    EXPECT_EQ(Peek(u"SELECT SUM(ajuimpbru)"_s + where).toDouble(), 150.5);
    EXPECT_EQ(Peek(u"SELECT ajunum || '/' || ajuconcepto || '/' || ajupartida || '/' || SucCve || '/' || UopCve"_s
                   + where + u" AND ajunumasg = 2"_s),
              u"9002/2/51010002/5/1"_s);
}

// The lower frame holds the two CFDI buttons and then the totals, under the
// lines; in the record bar above the fields previous and find stay disabled.
TEST_P(AdjustmentScreen, TheCfdiButtonsStandBeforeTheTotals)
{
    Open();
    const auto at = [&](QWidget* w) { return QRect(w->mapTo(screen.get(), QPoint(0, 0)), w->size()); };
    const QRect suppliers = at(screen->Button(u"Btn_cfdiprov"_s)), own = at(screen->Button(u"Btn_cfdivelmora"_s));
    const QRect amount = at(screen->Field(u"edtQVVImporte"_s)), total = at(screen->Field(u"edtQVVImportetotal"_s));
    EXPECT_GT(suppliers.top(), at(Grid()).bottom());
    EXPECT_LT(suppliers.right(), own.left());
    EXPECT_LT(own.right(), amount.left());
    EXPECT_LT(amount.right(), total.left());
    EXPECT_TRUE(own.top() < amount.bottom() && amount.top() < own.bottom()) << "on the totals' row";
    QStringList enabled;
    for (const char* name : {"Btn_enter", "Btn_first", "Btn_previo", "Btn_next", "Btn_last", "Btn_select",
                             "Btn_cancel"}) {
        QPushButton* b = screen->Button(QString::fromLatin1(name));
        EXPECT_LT(at(b).bottom(), at(screen->Field(u"edtQVA711"_s)).top()) << name;
        if (b->isEnabled())
            enabled << QString::fromLatin1(name);
    }
    EXPECT_EQ(enabled, (QStringList{u"Btn_enter"_s, u"Btn_first"_s, u"Btn_next"_s, u"Btn_last"_s, u"Btn_cancel"_s}));
}

// A folio typed that is not stored is a new one with that number: the
// counter is not touched.
TEST_P(AdjustmentScreen, ATypedFolioThatIsNotStoredKeepsItsNumber)
{
    const QString counter = Counter();
    ASSERT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.AJUSTE WHERE ajuanio = 2026 AND ajufolio = 77"_s), u"0"_s);
    Open();
    TypeFolio(2026, 77);
    EXPECT_EQ(Text("edtQVA712"), u"77"_s);
    EXPECT_EQ(screen->HeaderMode(), u"INS"_s);
    EXPECT_EQ(Counter(), counter);
}

// The rules of a line on the demo's pending folio: the message, and nothing
// written.
TEST_P(AdjustmentScreen, LineRules)
{
    const struct {
        const char* name;
        QList<QPair<int, QString>> cells;
        QString message;
    } cases[] = {
        {"a unit its branch has not", {{1, u"9100"_s}, {2, u"5"_s}, {4, u"2"_s}}, u"No existe 'BCUOperativas'."_s},
        {"a day February has not", {{1, u"9100"_s}, {2, u"5"_s}, {4, u"1"_s}, {6, u"31/02/2026"_s}},
         u"Fecha inválida"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        Open();
        gridtest::Click(Grid(), NewRow(), 1);
        ASSERT_EQ(screen->Level(), 2);
        TypeCells(NewRow(), c.cells);
        EXPECT_EQ(messages, QStringList{c.message});
        gridtest::Key(Qt::Key_Escape);
        LeaveGrid();
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.AJUSTE1 WHERE ajufolio = 1"_s), u"2"_s);
    }
}

// A paid folio locks its lines' branch, unit, date, amounts and concept; its
// budget item can still change, and the disabled concept it names is kept.
TEST_P(AdjustmentScreen, APaidFolioLocksItsAmountsAndKeepsAnInactiveConcept)
{
    Open();
    TypeFolio(2026, 3);
    EXPECT_EQ(Text("edtQVVEstatusdesc"), u"Ajuste Pagado"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 0, 10), QString());   // concept 3 is disabled: no caption
    gridtest::Click(Grid(), 0, 11);
    ASSERT_EQ(screen->Level(), 2);
    for (int column : {2, 4, 6, 7, 8, 10})
        EXPECT_FALSE(screen->CellEditable(2, 0, column)) << column;
    EXPECT_TRUE(screen->CellEditable(2, 0, 11));
    TypeCells(0, {{11, u"51019999"_s}, {12, QString()}});
    LeaveGrid();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Peek(u"SELECT ajupartida || '/' || ajuconcepto FROM ZEP.AJUSTE1 WHERE ajufolio = 3"_s),
              u"51019999/3"_s);
    EXPECT_EQ(Peek(u"SELECT ajuimpbru FROM ZEP.AJUSTE1 WHERE ajufolio = 3"_s).toDouble(), 100.0);
}

// A folio that the documents screen applied after it was read here is not
// written over: "AJUSTE fue modificada.".
TEST_P(AdjustmentScreen, AFolioAppliedMeanwhileIsNotWrittenOver)
{
    Open();
    ASSERT_EQ(Text("edtQVA712"), u"1"_s);
    Exec({u"UPDATE ZEP.AJUSTE SET ajuestatus = 'A', ajucore = 3300 WHERE ajuanio = 2026 AND ajufolio = 1"_s});
    Type("edtQVA713", u"P"_s);
    gridtest::Click(Grid(), 0, 11);
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(Shown(u"AJUSTE fue modificada."_s), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(Peek(u"SELECT ajuestatus || '/' || ajucore FROM ZEP.AJUSTE WHERE ajufolio = 1"_s), u"A/3300"_s);
}

// Deleting a folio, after the question, takes its lines and its header in
// one commit and shows the folio that follows.
TEST_P(AdjustmentScreen, DeletingAFolioTakesItsLines)
{
    Open();
    TypeFolio(2026, 2);
    ASSERT_EQ(screen->HeaderMode(), u"UPD"_s);
    QTest::mouseClick(screen->Button(u"Btn_delete"_s), Qt::LeftButton);
    Pump();
    EXPECT_EQ(Shown(u"Eliminar toda la información enAjuste?"_s), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.AJUSTE1 WHERE ajuanio = 2026 AND ajufolio = 2"_s), u"0"_s);
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.AJUSTE WHERE ajuanio = 2026 AND ajufolio = 2"_s), u"0"_s);
    // The lines of the demo's other folios stay (other demos add folios of their own).
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.AJUSTE1 WHERE ajuanio = 2026 AND ajufolio IN (1, 3)"_s), u"3"_s);
    EXPECT_EQ(Text("edtQVA712"), u"3"_s);
}

// The concept column offers the enabled concepts of group 1 in number order.
TEST_P(AdjustmentScreen, TheConceptListOffersTheEnabledConcepts)
{
    Use({u"Default"_s});
    const auto concepts = PCPSUCURSALES_MOD::Execute(1);
    ASSERT_EQ(concepts.size(), 2);
    EXPECT_EQ(concepts[0], (QPair<short, QString>{1, u"BONIFICACION POR PRONTO PAGO"_s}));
    EXPECT_EQ(concepts[1], (QPair<short, QString>{2, u"DEVOLUCION DE MERCANCIA"_s}));
}

INSTANTIATE_TEST_SUITE_P(Engines, AdjustmentScreen, zeptest::BothEngines(), zeptest::EngineName);

// ------------------------------------------------------ CFDI of a line

class AdjustmentCfdi : public AdjustmentFixture {
protected:
    void TearDown() override
    {
        zeptest::CloseScreens(&Pump, provider, own);
        ScreenTest::TearDown();
    }
    static payables::AdjustmentCfdiLine Line(short type)
    {
        return {.ajuanio = 2026, .ajufolio = 1, .ajunumasg = 1, .ajunum = 4480, .SucCve = 5, .UopCve = 1,
                .cfdiType = type};
    }
    template <class L>
    void OpenList(std::unique_ptr<L>& list, const payables::AdjustmentCfdiLine& line)
    {
        list = std::make_unique<L>();
        list->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        list->Show(line);
        Pump();
    }
    static QStringList Listed(payables::CfdiRepositoryList* list)
    {
        QStringList out;
        QAbstractItemModel* m = list->Grid()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->data(m->index(r, 1)).toString();
        return out;
    }
    void Filter(qv::QVScreen* list, const QString& field, const QString& text)
    {
        zeptest::Type(list, field, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Pump();
    }
    std::unique_ptr<payables::WCPREPOSITORIO44> provider;
    std::unique_ptr<payables::WCPREPOSITORIO22> own;
};

// The supplier's list: empty until a folio is given; the supplier number
// fills its RFC; the button records the current row's UUID on the line,
// committed, and the list stays open.
TEST_P(AdjustmentCfdi, SupplierListFindsByRfcAndFolioAndAssigns)
{
    OpenList(provider, Line(4));
    ASSERT_TRUE(provider->isOpen());
    EXPECT_TRUE(Listed(provider.get()).isEmpty());
    EXPECT_EQ(zeptest::LineEdit(provider.get(), u"edtQVVAjunum"_s)->text().trimmed(), u"4480"_s);
    zeptest::Type(provider.get(), u"edtQVVProvnum"_s, u"820"_s);
    Filter(provider.get(), u"edtQVVCfdifolio"_s, u" NC-77 "_s);
    EXPECT_EQ(zeptest::LineEdit(provider.get(), u"edtQVVProvrfc"_s)->text(), u"LAL880101QR2"_s);
    ASSERT_EQ(Listed(provider.get()), QStringList{kProviderNote});
    zeptest::ClickCell(provider->Grid(), provider->Grid()->model()->index(0, 1));
    zeptest::Press(provider.get(), u"Btn_enter"_s);
    Pump();
    EXPECT_TRUE(provider->isOpen());
    EXPECT_EQ(Shown(u"Se asignó UUID Factura a la RNE..."_s), 1);
    EXPECT_EQ(Uuid(1, 1), kProviderNote);
}

// The organisation's list: its own CFDIs of the folio, not yet processed.
TEST_P(AdjustmentCfdi, OwnListFindsByFolioAlone)
{
    OpenList(own, Line(2));
    EXPECT_TRUE(Listed(own.get()).isEmpty());
    EXPECT_EQ(own->Filter(u"edtQVVProvrfc"_s), nullptr);
    Filter(own.get(), u"edtQVVCfdifolio"_s, u"AJ-15"_s);
    ASSERT_EQ(Listed(own.get()), QStringList{kOwnPending});
    zeptest::ClickCell(own->Grid(), own->Grid()->model()->index(0, 1));
    zeptest::Press(own.get(), u"Btn_enter"_s);
    Pump();
    EXPECT_EQ(Uuid(1, 1), kOwnPending);
}

// The assignment replaces what the line held; keys that name no line, or an
// empty UUID, change nothing. With the screen's lines open it joins that
// work: nothing is committed until the screen commits.
TEST_P(AdjustmentCfdi, AssignmentReplacesAndJoinsOpenWork)
{
    Use({u"Default"_s});
    const struct {
        const char* name;
        short line;
        QString uuid;
        bool assigned;
    } cases[] = {
        {"a line without UUID", 1, kProviderNote, true},
        {"the same line again", 1, kOwnPending, true},
        {"a line that is not there", 9, kProviderNote, false},
        {"an empty UUID", 2, QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        EXPECT_EQ(PCPASIGNACFDI22_MOD::Execute(2026, 1, c.line, c.line == 1 ? 4480 : 4481, c.uuid, 4, false),
                  c.assigned);
        EXPECT_EQ(messages, QStringList{c.assigned ? u"Se asignó UUID Factura a la RNE..."_s
                                                   : u"No se puede asignar CFDI al documento.."_s});
    }
    EXPECT_EQ(Uuid(1, 1), kOwnPending);
    EXPECT_EQ(Uuid(1, 2), QString());

    // The screen's open work: a header update not yet committed.
    qv::data::Cursor& open = qv::data::Cursor::Declare(
        qvmdlcon_MOD::ConnDefault, u"TEST1"_s, u"TEST"_s,
        u"UPDATE ZEP.AJUSTE SET ajuultnumasg = 9 WHERE ajuanio = 2026 AND ajufolio = 1"_s);
    ASSERT_EQ(open.Execute(), 0);
    EXPECT_TRUE(PCPASIGNACFDI22_MOD::Execute(2026, 1, 2, 4481, kProviderNote, 4, true));
    EXPECT_EQ(Uuid(1, 2), QString());
    EXPECT_EQ(Peek(u"SELECT ajuultnumasg FROM ZEP.AJUSTE WHERE ajufolio = 1"_s), u"2"_s);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    EXPECT_EQ(Uuid(1, 2), kProviderNote);
    EXPECT_EQ(Peek(u"SELECT ajuultnumasg FROM ZEP.AJUSTE WHERE ajufolio = 1"_s), u"9"_s);
}

// A line another program writes and does not commit (on the embedded
// engine: it holds the database): the assignment waits for it on the
// program's own "Registro ocupado" window; once the clerk gives up, the line
// keeps its UUID and the clerk is told that another user holds it.
TEST_P(AdjustmentCfdi, ALineAnotherProgramHoldsKeepsItsUuidAndTheClerkIsTold)
{
    Use({u"Default"_s});
    const QString before = Uuid(1, 1);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.AJUSTE1 SET ajuimpbru = ajuimpbru WHERE ajuanio = 2026 AND ajufolio = 1"_s), 0);
    messages.clear();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        EXPECT_FALSE(PCPASIGNACFDI22_MOD::Execute(2026, 1, 1, 4480, kProviderNote, 4, false));
        EXPECT_TRUE(window.GaveUpAtOnce());
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(messages, QStringList{u"El documento está siendo modificado por otro usuario; no se asignó el CFDI, "
                                    "intente más tarde..."_s});
    EXPECT_EQ(Uuid(1, 1), before);
}

INSTANTIATE_TEST_SUITE_P(Engines, AdjustmentCfdi, zeptest::BothEngines(), zeptest::EngineName);

// -------------------------------------------------------------- concepts

class AdjustmentConcepts : public AdjustmentFixture {
protected:
    void TearDown() override
    {
        zeptest::CloseScreens(&Pump, screen);
        ScreenTest::TearDown();
    }
    void Open()
    {
        screen = std::make_unique<payables::TCPCONCEPTOS>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short group = 1;
        screen->QVObjDsp(group);
        Pump();
    }
    QString Text(const char* name) { return screen->Field(QString::fromLatin1(name))->text().trimmed(); }
    void Type(const char* field, const QString& text) { zeptest::Type(screen.get(), QString::fromLatin1(field), text); }
    void Confirm()
    {
        QTest::mouseClick(screen->Button(screen->decl().enterButton), Qt::LeftButton);
        Pump();
    }
    std::unique_ptr<payables::TCPCONCEPTOS> screen;
};

// A new concept is stored with the status chosen; a disabled one leaves the
// list the adjustment lines offer.
TEST_P(AdjustmentConcepts, NewConceptAndDisabledConcept)
{
    Open();
    EXPECT_EQ(Text("edtQVA51"), u"1"_s);
    EXPECT_EQ(Text("edtQVA369"), u"1"_s);
    Type("edtQVA51", u"4"_s);
    Type("edtQVA52", u"Faltante en entrega"_s);
    EXPECT_EQ(screen->HeaderMode(), u"INS"_s);
    Type("edtQVA367", u"-5"_s);
    zeptest::Choose(screen.get(), u"cmbQVA368"_s, 0);
    Confirm();
    EXPECT_EQ(Peek(u"SELECT RTRIM(condescripcion) || '/' || conpartida || '/' || conestatus FROM ZEP.CPCONCEPTOS "
                   "WHERE conceptoid = 1 AND connumero = 4"_s),
              u"Faltante en entrega/-5/1"_s);

    Type("edtQVA51", u"2"_s);
    screen->Field(u"edtQVA52"_s)->setFocus();
    Pump();
    EXPECT_EQ(screen->HeaderMode(), u"UPD"_s);
    EXPECT_EQ(Text("edtQVA52"), u"DEVOLUCION DE MERCANCIA"_s);
    zeptest::Choose(screen.get(), u"cmbQVA368"_s, 1);
    Confirm();
    EXPECT_EQ(Peek(u"SELECT conestatus FROM ZEP.CPCONCEPTOS WHERE conceptoid = 1 AND connumero = 2"_s), u"2"_s);
    QStringList offered;
    for (const auto& [number, caption] : PCPSUCURSALES_MOD::Execute(1))
        offered << QString::number(number);
    EXPECT_EQ(offered, (QStringList{u"1"_s, u"4"_s}));
}

// A new concept whose number another user stored meanwhile is refused and
// keeps what the clerk typed, unsaved.
TEST_P(AdjustmentConcepts, ARefusedConceptKeepsWhatWasTyped)
{
    Open();
    Type("edtQVA51", u"5"_s);
    Type("edtQVA52", u"Mi concepto"_s);
    Exec({u"INSERT INTO ZEP.CPCONCEPTOS (conceptoid, connumero, condescripcion, conpartida, conestatus) "
          "VALUES (1, 5, 'OTRO', 0, 1)"_s});
    Confirm();
    EXPECT_EQ(Shown(u"Ya existe el registro"_s), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(Text("edtQVA52"), u"Mi concepto"_s);
    EXPECT_EQ(Peek(u"SELECT RTRIM(condescripcion) FROM ZEP.CPCONCEPTOS WHERE conceptoid = 1 AND connumero = 5"_s),
              u"OTRO"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, AdjustmentConcepts, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

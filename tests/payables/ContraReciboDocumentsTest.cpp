// "Captura de documentos" as the clerk works it: a supplier's week typed in
// the header, its contra-recibos in the grid with their date rules, the
// locks of a paid row, and the application of an adjustment folio inside
// the screen's open work.
#include "tests/payables/ClosedScreens.h"
#include "tests/support/OtherProgramCommits.h"
#include "tests/screens/GridDriver.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "payables/contra_recibo_documents/PCPBUSAJUSTE_MOD.h"
#include "payables/contra_recibo_documents/TCORE.h"

#include "runtime/core/Currency.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/screens/ScreenDecl.h"
#include "runtime/screens/TransactionGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The grid's columns used here.
enum { cCrs = 0, cRecepcion = 1, cVencimiento = 2, cBruto = 3, cAjuste = 6, cImpAjuste = 7, cIvaAjuste = 8,
       cImpBon = 10, cIvaBon = 11, cNeto = 12, cPago = 13, cEstatus = 15, cSePaga = 21, cBanco = 24,
       cSolicitud = 32 };

class ContraReciboDocuments : public zeptest::ScreenTest {
protected:
    ContraReciboDocuments()
        : ScreenTest({.demo = true, .resetTables = {u"ZEP.CORE1"_s, u"ZEP.CORE"_s, u"ZEP.AJUSTE1"_s, u"ZEP.AJUSTE"_s}}) {}
    void SetUp() override
    {
        payables::RegisterContraReciboDocumentScreens();
        ScreenTest::SetUp();
    }
    void TearDown() override
    {
        zeptest::CloseScreens(&Pump, screen);
        ScreenTest::TearDown();
    }
    void Open()
    {
        screen = std::make_unique<payables::TCORE>();
        screen->QVObjDsp();
        Pump();
    }
    QString Text(const char* name) { return screen->Field(QString::fromLatin1(name))->text().trimmed(); }
    void Type(const char* field, const QString& text) { zeptest::Type(screen.get(), QString::fromLatin1(field), text); }
    // The week typed as the clerk does, the focus then on the final date.
    void TypeWeek(int period, const QString& finalDate = QString())
    {
        Type("edtQVA359", u"2026"_s);
        Type("edtQVA140", u"5"_s);
        Type("edtQVA141", u"1"_s);
        Type("edtQVA142", u"1"_s);
        Type("edtQVA96", u"820"_s);
        Type("edtQVA360", QString::number(period));
        Type("edtQVA358", finalDate);
    }
    qv::screens::TransactionGridView* Grid() { return screen->GridView(); }
    int NewRow() { return screen->GridModel()->rowCount() - 1; }
    void TypeCells(int row, const QList<QPair<int, QString>>& cells)
    {
        for (const auto& [column, text] : cells)
            gridtest::TypeIn(Grid(), row, column, text);
    }
    void LeaveGrid() { Type("edtQVA359", Text("edtQVA359")); }
    QString Folio(const char* columns)
    {
        return Peek(u"SELECT "_s + QString::fromLatin1(columns) + u" FROM ZEP.AJUSTE WHERE ajuanio = 2026 AND ajufolio = 1"_s);
    }
    QString Row(int number, const char* column)
    {
        return Peek(u"SELECT %1 FROM ZEP.CORE1 WHERE anio = 2026 AND emprempr = 5 AND periodo = 49 AND corenume = %2"_s
                        .arg(QString::fromLatin1(column))
                        .arg(number));
    }

    std::unique_ptr<payables::TCORE> screen;
};

TEST_P(ContraReciboDocuments, DeclarationIsSound)
{
    EXPECT_EQ(qv::screens::CheckDeclaration(payables::TCORE::Declaration()), QStringList());
}

// A week without master: a blank final date takes the period's Friday, and
// the master is written when its grid is entered and committed when the
// clerk goes back to the header.
TEST_P(ContraReciboDocuments, ABlankFinalDateIsThePeriodsFriday)
{
    Open();
    TypeWeek(48);
    gridtest::Click(Grid(), NewRow(), cCrs);
    ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
    EXPECT_EQ(screen->HeaderMode(), u"INS"_s);
    EXPECT_EQ(Text("edtQVA358"), u"04/12/2026"_s);
    EXPECT_EQ(Text("edtQVA148"), u"LACTEOS DE LOS ALTOS SA"_s);
    LeaveGrid();
    EXPECT_EQ(Peek(u"SELECT fefinal FROM ZEP.CORE WHERE anio = 2026 AND emprempr = 5 AND periodo = 48"_s).left(10),
              u"2026-12-04"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// The dates of a new row against the week's final date (11/12/2026) and each
// other; nothing is written when one is refused.
TEST_P(ContraReciboDocuments, RowDatesLieWithinTheWeek)
{
    const struct {
        const char* name;
        QString reception, due;
        QString message;
    } cases[] = {
        {"reception after the final date", u"12/12/2026"_s, {},
         u"Error: La fecha de Recepción   debe ser menor que la fecha del Periodo"_s},
        {"due after the final date", u"07/12/2026"_s, u"12/12/2026"_s,
         u"Error: La fecha de Vencimiento debe ser menor que la fecha del Periodo"_s},
        {"due before the reception", u"08/12/2026"_s, u"07/12/2026"_s,
         u"Error: La fecha de Vencimiento debe ser mayor que la fecha de Recepción"_s},
        {"a day February has not", u"31/02/2026"_s, {}, u"Fecha inválida"_s},
        {"both on the final date", u"11/12/2026"_s, u"11/12/2026"_s, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        Open();
        TypeWeek(49);
        gridtest::Click(Grid(), NewRow(), cCrs);
        ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
        TypeCells(NewRow(), {{cCrs, u"3299"_s}, {cRecepcion, c.reception}});
        if (!c.due.isNull())
            TypeCells(NewRow(), {{cVencimiento, c.due}});
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        gridtest::Key(Qt::Key_Escape);
        LeaveGrid();
        EXPECT_EQ(Row(3299, "COUNT(*)"), u"0"_s);
        screen->Unload();
        Pump();
    }
}

// A paid row takes input only in its bonus amounts and request folio.
TEST_P(ContraReciboDocuments, APaidRowIsClosedButForItsBonusAndRequest)
{
    Open();
    TypeWeek(49);
    gridtest::Click(Grid(), 1, cImpBon);
    ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
    ASSERT_EQ(gridtest::Text(Grid(), 1, cEstatus), u"P"_s);
    for (int column = 0; column <= 31; ++column) {
        const bool open = column == cImpBon || column == cIvaBon;
        EXPECT_EQ(screen->CellEditable(2, 1, column), open) << column;
    }
    EXPECT_TRUE(screen->CellEditable(2, 1, cSolicitud));
    EXPECT_TRUE(screen->CellEditable(2, 0, cBruto));   // the pending row stays open
    EXPECT_TRUE(screen->CellEditable(2, 0, cAjuste));

    // The master's final date is closed while the paid row is the current one.
    QLineEdit* finalDate = screen->Field(u"edtQVA358"_s);
    EXPECT_FALSE(finalDate->isEnabled());
    gridtest::Click(Grid(), 0, cImpBon);
    EXPECT_TRUE(finalDate->isEnabled());
    gridtest::Click(Grid(), 1, cIvaBon);
    EXPECT_FALSE(finalDate->isEnabled());
    gridtest::Click(Grid(), NewRow(), cCrs);
    EXPECT_TRUE(finalDate->isEnabled());
    // Back at the header from the paid row, the date is the header's again.
    gridtest::Click(Grid(), 1, cIvaBon);
    LeaveGrid();
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_TRUE(finalDate->isEnabled());
}

// "Banco" is chosen by name from the factoring banks and stored as its number.
TEST_P(ContraReciboDocuments, TheBankIsChosenFromTheFactoringBanks)
{
    Open();
    TypeWeek(49);
    gridtest::Click(Grid(), 0, cImpBon);
    ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
    ASSERT_TRUE(gridtest::Pick(Grid(), 0, cBanco, u"FACTORAJE DEL BAJIO"_s));
    TypeCells(0, {{cSolicitud, QString()}});
    LeaveGrid();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Row(3201, "corebanco"), u"21"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 0, cBanco), u"FACTORAJE DEL BAJIO"_s);
}

// A pending folio typed on a pending row brings its lines' sums (100.00 +
// 50.00, 16.00 + 8.00) inside the screen's open work: others see it applied
// only when the clerk goes back to the header. The same folio on another row
// is refused and leaves that row without folio.
TEST_P(ContraReciboDocuments, AFolioIsAppliedOnceInsideTheScreensWork)
{
    Open();
    TypeWeek(49);
    gridtest::Click(Grid(), 0, cAjuste);
    ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
    TypeCells(0, {{cAjuste, u"1"_s}, {cIvaBon, u"0"_s}});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(gridtest::Text(Grid(), 0, cImpAjuste), u"150.00"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 0, cIvaAjuste), u"24.00"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 0, cNeto), u"1,334.00"_s);
    EXPECT_EQ(Folio("ajuestatus"), u"C"_s);   // not committed yet
    TypeCells(0, {{cSolicitud, QString()}});

    gridtest::Click(Grid(), NewRow(), cCrs);
    TypeCells(NewRow(), {{cCrs, u"3203"_s}, {cRecepcion, u"08/12/2026"_s}, {cVencimiento, u"10/12/2026"_s},
                         {cBruto, u"200"_s}, {cEstatus, u"C"_s}});
    TypeCells(NewRow(), {{cAjuste, u"1"_s}, {cIvaBon, u"0"_s}});
    EXPECT_EQ(messages,
              QStringList{u"Este folio de ajuste ya esta aplicado, para continuar capture un folio valido..."_s});
    EXPECT_EQ(gridtest::Text(Grid(), NewRow(), cAjuste), u"0"_s);
    gridtest::Key(Qt::Key_Escape);

    LeaveGrid();
    EXPECT_EQ(Folio("ajuestatus || '/' || ajucore || '/' || ajucoreimpneto"), u"A/3201/1160"_s);
    EXPECT_EQ(Row(3201, "coreajufolio"), u"1"_s);
    EXPECT_EQ(Row(3201, "coreimpa").toDouble(), 150.0);
    EXPECT_EQ(Row(3201, "coreimpaiva").toDouble(), 24.0);
    EXPECT_EQ(Row(3201, "coreimtot").toDouble(), 1334.0);

    // Read again, the row keeps its folio and what it brought.
    messages.clear();
    gridtest::Click(Grid(), 0, cImpBon);
    TypeCells(0, {{cImpBon, u"0"_s}, {cIvaBon, u"0"_s}, {cSolicitud, QString()}});
    LeaveGrid();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Row(3201, "coreajufolio"), u"1"_s);
    EXPECT_EQ(Row(3201, "coreimpa").toDouble(), 150.0);
}

// "Next" goes to the master that follows the shown one in key order, the
// key compared as a whole.
TEST_P(ContraReciboDocuments, NextFollowsTheWholeKey)
{
    Exec({u"INSERT INTO ZEP.CORE (anio, emprempr, emprsuc, provcls, provnum, periodo, fefinal) VALUES "
          "(2026, 1, 1, 1, 810, 9, '2026-03-06 00:00:00')"_s,
          u"INSERT INTO ZEP.CORE (anio, emprempr, emprsuc, provcls, provnum, periodo, fefinal) VALUES "
          "(2026, 1, 1, 1, 820, 7, '2026-02-20 00:00:00')"_s,
          u"INSERT INTO ZEP.CORE (anio, emprempr, emprsuc, provcls, provnum, periodo, fefinal) VALUES "
          "(2026, 1, 1, 1, 820, 5, '2026-02-06 00:00:00')"_s});
    Open();
    Type("edtQVA359", u"2026"_s);
    Type("edtQVA140", u"1"_s);
    Type("edtQVA141", u"1"_s);
    Type("edtQVA142", u"1"_s);
    Type("edtQVA96", u"820"_s);
    Type("edtQVA360", u"5"_s);
    Type("edtQVA358", Text("edtQVA358"));
    ASSERT_EQ(screen->HeaderMode(), u"UPD"_s) << messages.join(u'|').toStdString();
    QTest::mouseClick(screen->Button(u"Btn_next"_s), Qt::LeftButton);
    Pump();
    EXPECT_EQ(Text("edtQVA96") + u"/"_s + Text("edtQVA360"), u"820/7"_s);
}

// The header's delete asks once for the header and its rows, the question
// ending in one question mark; No keeps it.
TEST_P(ContraReciboDocuments, HeaderDeleteAsksItsOwnQuestion)
{
    Exec({u"INSERT INTO ZEP.CORE (anio, emprempr, emprsuc, provcls, provnum, periodo, fefinal) VALUES "
          "(2026, 1, 1, 1, 820, 5, '2026-02-06 00:00:00')"_s});
    Open();
    Type("edtQVA359", u"2026"_s);
    Type("edtQVA140", u"1"_s);
    Type("edtQVA141", u"1"_s);
    Type("edtQVA142", u"1"_s);
    Type("edtQVA96", u"820"_s);
    Type("edtQVA360", u"5"_s);
    Type("edtQVA358", Text("edtQVA358"));
    ASSERT_EQ(screen->HeaderMode(), u"UPD"_s) << messages.join(u'|').toStdString();
    answerYes = false;
    messages.clear();
    zeptest::Press(screen.get(), u"Btn_delete"_s);
    EXPECT_EQ(messages,
              QStringList{u"Eliminar toda la información enCaptura de cotra recibos de cuentas por pagar - maestro?"_s});
    EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CORE WHERE anio = 2026 AND provnum = 820 AND periodo = 5"_s), u"1"_s);
    EXPECT_EQ(screen->HeaderMode(), u"UPD"_s);
}

// The refusals of the application, each with its message; folio and amounts
// come back 0.
TEST_P(ContraReciboDocuments, FoliosThatCannotBeApplied)
{
    Use({u"Default"_s});
    const struct {
        const char* name;
        std::int32_t folio;
        QString message;
    } cases[] = {
        {"applied", 2, u"Este folio de ajuste ya esta aplicado, para continuar capture un folio valido..."_s},
        {"paid", 3, u"NO se pueden aplicar ajustes a este contra recibo porque ya esta pagado..."_s},
        {"not there", 99, u"Este folio NO EXISTE, para continuar capture un folio valido..."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        std::int32_t folio = c.folio;
        qv::Currency gross = qv::Currency::fromRaw(1), vat = qv::Currency::fromRaw(1);
        EXPECT_EQ(PCPBUSAJUSTE_MOD::Execute(folio, 3201, qv::Currency::fromRaw(11600000), gross, vat),
                  PCPBUSAJUSTE_MOD::Result::Refused);
        EXPECT_EQ(folio, 0);
        EXPECT_TRUE(gross.isZero() && vat.isZero());
        EXPECT_EQ(messages, QStringList{c.message});
    }
    qv::data::RollbackAll();
}

// Pending contra-recibo 3201 held for payment by another path keeps its pay
// mark, request, bank and amounts: the clerk's change of one is refused,
// naming what holds it, nothing is written and the row shows again as
// stored; its other columns are written as before, and a row nothing holds
// takes any change.
TEST_P(ContraReciboDocuments, ARowHeldForPaymentKeepsItsMarksAndAmounts)
{
    const QString requested = u"corepaga = 'S', coresolicitud = 45"_s;
    const QString inRequest = u"El contra recibo 3201 está en la solicitud de pago 45; no se aplicó."_s;
    const struct {
        const char* name;
        QString marks;
        int column;
        QString typed;
        QString refused;   // empty: written
        const char* stored;
        QString expected;   // the column as stored afterwards
    } cases[] = {
        {"taken out of its request", requested, cSolicitud, u"0"_s, inRequest, "coresolicitud", u"45"_s},
        {"moved to another request", requested, cSolicitud, u"46"_s, inRequest, "coresolicitud", u"45"_s},
        {"its pay mark taken off", requested, cSePaga, u"N"_s, inRequest, "corepaga", u"S"_s},
        {"its amount changed in a request", requested, cBruto, u"2000"_s, inRequest, "coreimpc", u"1000"_s},
        {"an adjustment folio typed in a request", requested, cAjuste, u"1"_s, inRequest,
         "coreajufolio || '/' || coreimpa", u"0/0"_s},
        {"its amount changed, discounted", u"corebanco = 21"_s, cBruto, u"2000"_s,
         u"El contra recibo 3201 está descontado al banco 21; no se aplicó."_s, "coreimpc", u"1000"_s},
        {"put in a request, its supplier paid", u"corenuche = 778899"_s, cSolicitud, u"46"_s,
         u"El contra recibo 3201 ya tiene registrado un pago al proveedor; no se aplicó."_s, "coresolicitud", u"0"_s},
        {"its flow changed in a request", requested, cPago, u"2"_s, {}, "coreflujo || '/' || coresolicitud",
         u"2/45"_s},
        {"put in a request, nothing holds it", u"corepaga = corepaga"_s, cSolicitud, u"46"_s, {}, "coresolicitud",
         u"46"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // each case on the row and folio 1 as they were
        Exec({u"UPDATE ZEP.CORE1 SET corepaga = ' ', coresolicitud = 0, corebanco = 0, corenuche = 0, coreflujo = 1, "
              "coreimpc = 1000, coreajufolio = 0, coreimpa = 0, coreimpaiva = 0, coreimtot = 1160 WHERE anio = 2026 "
              "AND emprempr = 5 AND periodo = 49 AND corenume = 3201"_s,
              u"UPDATE ZEP.AJUSTE SET ajuestatus = 'C', ajucore = 0, ajucoreimpneto = 0 WHERE ajuanio = 2026 "
              "AND ajufolio = 1"_s,
              u"UPDATE ZEP.CORE1 SET "_s + c.marks
                  + u" WHERE anio = 2026 AND emprempr = 5 AND periodo = 49 AND corenume = 3201"_s});
        messages.clear();
        Open();
        TypeWeek(49);
        gridtest::Click(Grid(), 0, c.column);
        ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
        ASSERT_EQ(gridtest::Text(Grid(), 0, cCrs), u"3201"_s);
        const QString shown = gridtest::Text(Grid(), 0, c.column);
        // typed, then through the row's last cell as it stands
        const QString request = gridtest::Text(Grid(), 0, cSolicitud);
        TypeCells(0, {{c.column, c.typed}});
        if (c.column != cSolicitud)
            TypeCells(0, {{cSolicitud, request}});
        LeaveGrid();
        EXPECT_EQ(messages, c.refused.isEmpty() ? QStringList() : QStringList{c.refused});
        EXPECT_EQ(Row(3201, c.stored).remove(QRegularExpression(u"\\.0+$"_s)), c.expected);
        EXPECT_EQ(Folio("ajuestatus"), u"C"_s);   // the folio is applied to none
        if (!c.refused.isEmpty())
            EXPECT_EQ(gridtest::Text(Grid(), 0, c.column), shown);
        screen->Unload();
        Pump();
        qv::data::RollbackAll();
    }
}

// Pending contra-recibo 3201 held for payment by another path is not
// deleted: after the question the delete is refused, naming what holds it as
// the delete's locked read found it, and the row stays, shown and stored; a
// row nothing holds is deleted.
TEST_P(ContraReciboDocuments, ARowHeldForPaymentIsNotDeleted)
{
    const QString question = u"Realmente desea eliminar estos datos?"_s;
    const struct {
        const char* name;
        QString marks;
        QString refused;   // empty: deleted
    } cases[] = {
        {"in a payment request", u"corepaga = 'S', coresolicitud = 45"_s,
         u"El contra recibo 3201 está en la solicitud de pago 45; no se aplicó."_s},
        {"discounted", u"corebanco = 21"_s, u"El contra recibo 3201 está descontado al banco 21; no se aplicó."_s},
        {"its supplier paid", u"corenuche = 778899"_s,
         u"El contra recibo 3201 ya tiene registrado un pago al proveedor; no se aplicó."_s},
        {"nothing holds it", u"corepaga = corepaga"_s, {}},   // last: it goes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec({u"UPDATE ZEP.CORE1 SET corepaga = ' ', coresolicitud = 0, corebanco = 0, corenuche = 0 WHERE "
              "anio = 2026 AND emprempr = 5 AND periodo = 49 AND corenume = 3201"_s,
              u"UPDATE ZEP.CORE1 SET "_s + c.marks
                  + u" WHERE anio = 2026 AND emprempr = 5 AND periodo = 49 AND corenume = 3201"_s});
        messages.clear();
        Open();
        TypeWeek(49);
        gridtest::Click(Grid(), 0, cBruto);
        ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
        ASSERT_EQ(gridtest::Text(Grid(), 0, cCrs), u"3201"_s);
        zeptest::Press(screen.get(), u"Btn_delete"_s);
        LeaveGrid();
        const QStringList told = c.refused.isEmpty() ? QStringList{question} : QStringList{question, c.refused};
        EXPECT_EQ(messages, told);
        EXPECT_EQ(Row(3201, "COUNT(*)"), c.refused.isEmpty() ? u"0"_s : u"1"_s);
        if (!c.refused.isEmpty()) {
            EXPECT_EQ(gridtest::Text(Grid(), 0, cCrs), u"3201"_s);
            EXPECT_EQ(Row(3201, "coreimpc").toDouble(), 1000.0);
        }
        screen->Unload();
        Pump();
        qv::data::RollbackAll();
    }
}

// The week's delete takes its rows with it: while pending contra-recibo 3201
// is held for payment by another path, the delete is refused after its
// question, naming it, and the week, its rows and its final date's field
// stay as they were, open to the next change; with nothing holding it the
// week goes with its rows (the paid one too, as before).
TEST_P(ContraReciboDocuments, AWeekWithARowHeldForPaymentIsNotDeleted)
{
    const QString question = u"Eliminar toda la información enCaptura de cotra recibos de cuentas por pagar - maestro?"_s;
    const struct {
        const char* name;
        QString marks;
        QString refused;   // empty: deleted
    } cases[] = {
        {"in a payment request", u"corepaga = 'S', coresolicitud = 45"_s,
         u"El contra recibo 3201 está en la solicitud de pago 45; no se aplicó."_s},
        {"discounted", u"corebanco = 21"_s, u"El contra recibo 3201 está descontado al banco 21; no se aplicó."_s},
        {"nothing holds it", u"corepaga = corepaga"_s, {}},   // last: it goes
    };
    const QString week = u"anio = 2026 AND emprempr = 5 AND emprsuc = 1 AND provnum = 820 AND periodo = 49"_s;
    const QString rows = Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE "_s + week);
    ASSERT_GE(rows.toInt(), 2);   // 3201 pending, and a paid one
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec({u"UPDATE ZEP.CORE1 SET corepaga = ' ', coresolicitud = 0, corebanco = 0 WHERE anio = 2026 AND "
              "emprempr = 5 AND periodo = 49 AND corenume = 3201"_s,
              u"UPDATE ZEP.CORE1 SET "_s + c.marks
                  + u" WHERE anio = 2026 AND emprempr = 5 AND periodo = 49 AND corenume = 3201"_s});
        messages.clear();
        Open();
        TypeWeek(49);
        ASSERT_EQ(screen->HeaderMode(), u"UPD"_s) << messages.join(u'|').toStdString();
        zeptest::Press(screen.get(), u"Btn_delete"_s);
        const QStringList told = c.refused.isEmpty() ? QStringList{question} : QStringList{question, c.refused};
        EXPECT_EQ(messages, told);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CORE WHERE "_s + week), c.refused.isEmpty() ? u"0"_s : u"1"_s);
        EXPECT_EQ(Peek(u"SELECT COUNT(*) FROM ZEP.CORE1 WHERE "_s + week), c.refused.isEmpty() ? u"0"_s : rows);
        if (!c.refused.isEmpty()) {
            EXPECT_EQ(screen->HeaderMode(), u"UPD"_s);
            EXPECT_TRUE(screen->Field(u"edtQVA358"_s)->isEnabled());
        }
        screen->Unload();
        Pump();
        qv::data::RollbackAll();
    }
}

// The application of pending folio 1 while another program writes the
// folio and does not commit (on the embedded engine: holds the database):
// it waits for it on the program's own "Registro ocupado" window, and when
// the clerk presses "Cancelar" the folio is not taken, the clerk is told
// that another user holds it, and the folio comes back as typed with no
// amounts; nothing is written. Once the other program lets go, the same
// folio is taken and applied.
TEST_P(ContraReciboDocuments, AFolioAnotherProgramHoldsIsToldAndNotApplied)
{
    Use({u"Default"_s});
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.AJUSTE SET ajucoreimpneto = 5 WHERE ajuanio = 2026 AND ajufolio = 1"_s), 0);
    std::int32_t folio = 1;
    qv::Currency gross = qv::Currency::fromRaw(1), vat = qv::Currency::fromRaw(1);
    PCPBUSAJUSTE_MOD::Result result;
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        result = PCPBUSAJUSTE_MOD::Execute(folio, 3201, qv::Currency::fromRaw(11600000), gross, vat);
        ASSERT_TRUE(window.GaveUpAtOnce()) << "the application met the folio the other program holds";
    }
    EXPECT_EQ(result, PCPBUSAJUSTE_MOD::Result::NotApplied);
    EXPECT_EQ(folio, 1);
    EXPECT_TRUE(gross.isZero() && vat.isZero());
    EXPECT_EQ(messages,
              QStringList{u"Otro usuario está modificando el folio de ajuste 1; no se aplicó, intente más tarde..."_s});
    qv::data::RollbackAll();
    ASSERT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(Folio("ajuestatus || '/' || ajucore"), u"C/0"_s);

    messages.clear();
    EXPECT_EQ(PCPBUSAJUSTE_MOD::Execute(folio, 3201, qv::Currency::fromRaw(11600000), gross, vat),
              PCPBUSAJUSTE_MOD::Result::Taken);
    EXPECT_EQ(PCPBUSAJUSTE_MOD::Apply(folio, 3201, qv::Currency::fromRaw(11600000)), PCPBUSAJUSTE_MOD::Result::Taken);
    ASSERT_EQ(qv::data::CommitAll(), 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(gross.toFixed(2) + u'/' + vat.toFixed(2), u"150.00/24.00"_s);
    EXPECT_EQ(Folio("ajuestatus || '/' || ajucore"), u"A/3201"_s);
}

// A folio typed on a row brings its amounts at once and is applied with the
// row: a row the clerk leaves with Esc leaves the folio pending and the row
// as stored; typed again and written, it is applied to the row.
TEST_P(ContraReciboDocuments, AFolioGoesWithItsRowAndARowLeftWithEscLeavesItPending)
{
    Open();
    TypeWeek(49);
    gridtest::Click(Grid(), 0, cAjuste);
    ASSERT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
    TypeCells(0, {{cAjuste, u"1"_s}, {cIvaBon, u"0"_s}});
    EXPECT_EQ(gridtest::Text(Grid(), 0, cImpAjuste), u"150.00"_s);
    gridtest::Key(Qt::Key_Escape);
    EXPECT_EQ(gridtest::Text(Grid(), 0, cAjuste), u"0"_s);
    LeaveGrid();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Folio("ajuestatus || '/' || ajucore"), u"C/0"_s);
    EXPECT_EQ(Row(3201, "coreajufolio"), u"0"_s);

    gridtest::Click(Grid(), 0, cAjuste);
    TypeCells(0, {{cAjuste, u"1"_s}, {cIvaBon, u"0"_s}, {cSolicitud, QString()}});
    LeaveGrid();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Folio("ajuestatus || '/' || ajucore || '/' || ajucoreimpneto"), u"A/3201/1160"_s);
    EXPECT_EQ(Row(3201, "coreajufolio"), u"1"_s);
    EXPECT_EQ(Row(3201, "coreimpa").toDouble(), 150.0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ContraReciboDocuments, zeptest::BothEngines(), zeptest::EngineName);

// Two programs applying one pending folio at once: the other program takes
// it first and commits while this one waits for the row; this one then finds
// it applied and is refused.
class ContraReciboDocumentsTwoPrograms : public ContraReciboDocuments {
protected:
    // The screen on contra-recibo 3201's lines, week 49, at the adjustment's
    // cell; another program writes pending folio 1 and does not commit
    // (returned, to let go of it).
    std::unique_ptr<qv::data::DriverConnection> OnTheLinesWhileAnotherHoldsFolioOne() {
        Open();
        TypeWeek(49);
        gridtest::Click(Grid(), 0, cAjuste);
        EXPECT_EQ(screen->Level(), 2) << messages.join(u'|').toStdString();
        auto other = OtherProgram();
        EXPECT_TRUE(other);
        if (other)
            EXPECT_EQ(other->exec(u"UPDATE ZEP.AJUSTE SET ajucoreimpneto = 5 WHERE ajuanio = 2026 AND ajufolio = 1"_s), 0);
        return other;
    }
};

TEST_P(ContraReciboDocumentsTwoPrograms, OneFolioGoesToOneContraReciboOnly)
{
    Use({u"Default"_s});
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.AJUSTE SET ajuestatus = 'A', ajucore = 7301 WHERE ajuanio = 2026 "
                          "AND ajufolio = 1 AND ajuestatus = 'C'"_s),
              0);
    std::int32_t folio = 1;
    qv::Currency gross, vat;
    const int waited = zeptest::WaitsWhileOtherCommits(other, [&] {
        EXPECT_EQ(PCPBUSAJUSTE_MOD::Execute(folio, 3201, qv::Currency::fromRaw(11600000), gross, vat),
                  PCPBUSAJUSTE_MOD::Result::Refused);
    });
    ASSERT_EQ(qv::data::CommitAll(), 0);
    EXPECT_GE(waited, 1);
    EXPECT_EQ(folio, 0);
    EXPECT_EQ(messages,
              QStringList{u"Este folio de ajuste ya esta aplicado, para continuar capture un folio valido..."_s});
    EXPECT_EQ(Folio("ajuestatus || '/' || ajucore"), u"A/7301"_s);
}

// Pending folio 1 typed on contra-recibo 3201 while another program writes
// the folio and does not commit (on the embedded engine the screen holds
// the database from the week's entry on, so no other program can): the application waits for it on the
// program's own "Registro ocupado" window, and when the clerk presses
// "Cancelar" the folio is not applied and the clerk is told why. The row
// keeps the folio typed, without amounts, and is not taken while it is so;
// nothing is written. Once the other program lets go, the clerk confirms
// "Iva/Bon." again and the folio is applied as usual.
TEST_P(ContraReciboDocumentsTwoPrograms, AFolioAnotherProgramHoldsIsNotTakenIntoTheRow)
{
    auto other = OnTheLinesWhileAnotherHoldsFolioOne();
    if (HasFailure()) return;
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        TypeCells(0, {{cAjuste, u"1"_s}, {cIvaBon, u"0"_s}});
        ASSERT_TRUE(window.GaveUpAtOnce()) << "the application met the folio the other program holds";
    }
    EXPECT_EQ(messages,
              QStringList{u"Otro usuario está modificando el folio de ajuste 1; no se aplicó, intente más tarde..."_s});
    EXPECT_EQ(gridtest::Text(Grid(), 0, cAjuste), u"1"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 0, cImpAjuste), u"0.00"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 0, cIvaAjuste), u"0.00"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 0, cNeto), u"1,160.00"_s);
    ASSERT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(Folio("ajuestatus || '/' || ajucore"), u"C/0"_s);
    EXPECT_EQ(Row(3201, "coreajufolio"), u"0"_s);
    EXPECT_EQ(Row(3201, "coreimpa").toDouble(), 0.0);

    // back on the program's window, as a click on it gives it back
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    messages.clear();
    TypeCells(0, {{cIvaBon, u"0"_s}});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(gridtest::Text(Grid(), 0, cImpAjuste), u"150.00"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 0, cNeto), u"1,334.00"_s);
    TypeCells(0, {{cSolicitud, QString()}});
    LeaveGrid();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Folio("ajuestatus || '/' || ajucore"), u"A/3201"_s);
    EXPECT_EQ(Row(3201, "coreajufolio"), u"1"_s);
    EXPECT_EQ(Row(3201, "coreimpa").toDouble(), 150.0);
}

// The row that keeps a folio another program holds, the lines left all the
// same (the clerk goes back to the header): the row is written, so the
// folio's application waits again, and once the clerk gives it up the lines
// are not left and the row keeps the folio typed, without its amounts. Once
// the other program lets go, leaving the lines takes the folio's amounts and
// applies it with the row.
TEST_P(ContraReciboDocumentsTwoPrograms, ARowWrittenWhileItsFolioIsHeldKeepsTheFolioTyped)
{
    auto other = OnTheLinesWhileAnotherHoldsFolioOne();
    if (HasFailure()) return;
    const QStringList held{u"Otro usuario está modificando el folio de ajuste 1; no se aplicó, intente más tarde..."_s};
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        TypeCells(0, {{cAjuste, u"1"_s}, {cIvaBon, u"0"_s}});
        ASSERT_TRUE(window.GaveUpAtOnce()) << "the application met the folio the other program holds";
    }
    EXPECT_EQ(messages, held);
    messages.clear();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        LeaveGrid();
        ASSERT_TRUE(window.GaveUpAtOnce()) << "the row's write met the folio the other program holds";
    }
    EXPECT_EQ(messages, held);
    EXPECT_EQ(screen->Level(), 2);
    EXPECT_EQ(gridtest::Text(Grid(), 0, cAjuste), u"1"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 0, cImpAjuste), u"0.00"_s);
    EXPECT_EQ(gridtest::Text(Grid(), 0, cNeto), u"1,160.00"_s);
    ASSERT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(Folio("ajuestatus || '/' || ajucore"), u"C/0"_s);
    EXPECT_EQ(Row(3201, "coreajufolio"), u"0"_s);

    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    messages.clear();
    LeaveGrid();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(Folio("ajuestatus || '/' || ajucore || '/' || ajucoreimpneto"), u"A/3201/1160"_s);
    EXPECT_EQ(Row(3201, "coreajufolio"), u"1"_s);
    EXPECT_EQ(Row(3201, "coreimpa").toDouble(), 150.0);
    EXPECT_EQ(Row(3201, "coreimtot").toDouble(), 1334.0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ContraReciboDocumentsTwoPrograms, zeptest::ServerOnly(), zeptest::EngineName);

} // namespace

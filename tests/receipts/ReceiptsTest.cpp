// The receipts of income without CFDI as a clerk works them: the receipt
// transaction TFACT with its header fields focused and typed, its bank and
// account chosen in their drop-downs, its lines typed cell by cell, its
// buttons pressed; the receipts panel WABCRECIBOS with its options and
// buttons. Then the database (through another connection) and the messages.
#include "tests/screens/GridDriver.h"
#include "tests/support/Programs.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/Simulator.h"
#include "tests/support/WaitWindow.h"

#include "revenue/receipts/TFACT.h"
#include "revenue/receipts/WABCRECIBOS.h"
#include "revenue/receipts/WIMPFAC.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/ui/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

using qv::Currency;
using revenue::TFACT;
using zeptest::EngineName;

namespace {

Currency Money(const QString& text) { return Currency::fromText(text); }

// One line as the clerk types it.
struct Line {
    QString quantity = QStringLiteral("3");
    QString description = QStringLiteral("venta de costales");
    QString item = QStringLiteral("41010001");
    QString branch;   // typed in "Suc." when given
    QString unit;     // typed in "U. Op." when given
    QString price = QStringLiteral("10.50");
    bool vatOnIeps = true;
    QString vat = QStringLiteral("16 %");
    QString ieps = QStringLiteral("8.0");
};

class Receipts : public zeptest::ScreenTest {
protected:
    Receipts()
        : ScreenTest({.demo = true,
                      .resetTables = {QStringLiteral("ZEP.FACTCXC"), QStringLiteral("ZEP.FACT1"),
                                      QStringLiteral("ZEP.FACT"), QStringLiteral("ZEP.BKTEMREC")}},
                     {QStringLiteral("Default"), QStringLiteral("empleados"), QStringLiteral("finan"),
                      QStringLiteral("cataoracle")})
    {
    }
    void TearDown() override
    {
        if (screen && screen->isLoaded())
            screen->Unload();
        screen.reset();
        if (panel && panel->isLoaded())
            panel->Unload();
        panel.reset();
        ScreenTest::TearDown();
    }

    // A stored receipt of series RT, unit 1/1, warehouse 1, for client 20.
    void InsertReceipt(const QString& number, const QString& discount = QStringLiteral("10"), int ultconse = 0,
                       int tipcte = 2)
    {
        Exec({QStringLiteral(
                  "INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, "
                  "nomcliente, rfcfact, fecfact, nbanco, ncuenta, condic, DesctoFact, retban, factreten, cvemovcan, "
                  "PagadoCon, ultconse, ctrlint) VALUES (1, 1, 1, 'RT', '%1', %4, 2, 20, 20, "
                  "'COMERCIALIZADORA DEL CENTRO SA DE CV', 'CCE010101AB1', '2026-06-15 00:00:00', 2, '01234567890', 1, "
                  "%2, 0, 0, 0, 0, %3, 0)")
                  .arg(number, discount)
                  .arg(ultconse)
                  .arg(tipcte)});
    }
    void InsertLine(const QString& number, int consfac, const char* quantity, const char* price,
                    const char* ieps = "0")
    {
        Exec({QStringLiteral(
                  "INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, "
                  "descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed, "
                  "AreaZavodFac, f_CveArt, f_ClaveProdServ, f_ClaveUnidad) VALUES (1, 1, 1, 'RT', '%1', 2, 2, %2, %3, "
                  "'RENTA DE AUDITORIO', %4, 0.16, 1, 1, 41010001, 0, %5, 1, ' ', 0, 9999999, ' ', 'ZZ')")
                  .arg(number)
                  .arg(consfac)
                  .arg(QString::fromLatin1(quantity), QString::fromLatin1(price), QString::fromLatin1(ieps))});
    }

    void Open(const QString& mode, const QString& number, int tipcte = 2, const QString& series = QStringLiteral("RT"))
    {
        screen = std::make_unique<TFACT>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short tipdoc = 2, type = short(tipcte), emfc = 1, scfc = 1, alfc = 1;
        int client = 20, consec = number.toInt();
        QString num = number, m = mode, serie = series, branch = QStringLiteral("OFICINAS CENTRALES"),
                unit = QStringLiteral("UNIDAD CENTRAL");
        screen->QVObjDsp(tipdoc, type, client, num, emfc, scfc, alfc, m, consec, serie, branch, unit);
        Pump();
    }
    template <class W = QWidget>
    W* Ctl(const char* name)
    {
        return qobject_cast<W*>(screen->Control(QString::fromLatin1(name)));
    }
    void Focus(const char* name)
    {
        Ctl(name)->setFocus();
        Pump();
    }
    void Type(const char* name, const QString& text)
    {
        auto* e = Ctl<QLineEdit>(name);
        Focus(name);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // A header list's entry chosen in its drop-down.
    bool Choose(const char* name, const QString& caption)
    {
        auto* combo = Ctl<QComboBox>(name);
        combo->setFocus();
        Pump();
        combo->showPopup();
        Pump();
        return gridtest::ChooseEntry(caption);
    }
    void Press(const char* name)
    {
        QTest::mouseClick(Ctl<QPushButton>(name), Qt::LeftButton);
        Pump();
    }
    // The header of a new receipt: bank, account, date and client.
    void NewHeader(const QString& date = QStringLiteral("15/06/2026"))
    {
        ASSERT_TRUE(Choose("dynQVA548", QStringLiteral("BANAMEX")));
        ASSERT_TRUE(Choose("dynQVA549", QStringLiteral("01234567890")));
        Type("edtQVA547", date);
        Type("edtQVA550", QStringLiteral("20"));
        Focus("edtQVA2723");
    }
    // The confirm button at the header: the header is checked and written
    // and the lines are entered.
    void EnterLines() { Press("qvBtn56"); }
    // The focus goes back to the header: the receipt is finished.
    void LeaveLines() { Focus("edtQVA2723"); }
    QTableView* Grid() { return screen->GridView(); }
    int NewRow() { return screen->GridModel()->rowCount() - 1; }
    // A line typed into the grid's row; a refused check stops the typing.
    void TypeLine(int row, const Line& l)
    {
        const int before = int(messages.size());
        const auto refused = [&] { return messages.size() > before; };
        const auto type = [&](int column, const QString& text) {
            if (!refused() && !text.isEmpty())
                gridtest::TypeIn(Grid(), row, column, text);
        };
        type(TFACT::ColCantidad, l.quantity);
        type(TFACT::ColDescrip, l.description);
        type(TFACT::ColPartida, l.item);
        type(TFACT::ColSuc, l.branch);
        type(TFACT::ColUop, l.unit);
        type(TFACT::ColPuni, l.price);
        if (!refused()) {
            gridtest::Click(Grid(), row, TFACT::ColIvaIeps);
            if (!refused() && gridtest::Checked(Grid(), row, TFACT::ColIvaIeps) != l.vatOnIeps)
                gridtest::Key(Qt::Key_Space);
        }
        if (!refused())
            EXPECT_TRUE(gridtest::Pick(Grid(), row, TFACT::ColIva, l.vat));
        if (!refused())
            EXPECT_TRUE(gridtest::Pick(Grid(), row, TFACT::ColIeps, l.ieps));
    }
    // The confirm button at the lines: the current line is checked and written.
    void SaveRow() { Press("qvBtn56"); }
    QString Cell(int row, int column) { return gridtest::Text(Grid(), row, column); }
    QString Fact(const QString& column, const QString& number, const QString& series = QStringLiteral("RT"))
    {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND alfc = 1 AND "
                                   "numser = '%2' AND numfact = '%3' AND tipdoc = 2")
                        .arg(column, series, number))
            .trimmed();
    }
    QString Lines(const QString& number, const QString& series = QStringLiteral("RT"))
    {
        return Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT1 WHERE numser = '%1' AND numfact = '%2'")
                        .arg(series, number));
    }
    QString Queue(const QString& column, const QString& number)
    {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.BKTEMREC WHERE SucCve = 1 AND UopCve = 1 AND numrec = '%2'")
                        .arg(column, number))
            .trimmed();
    }
    QString Joined() const { return messages.join(QStringLiteral(" | ")); }

    // The receipts panel of unit 1/1, warehouse 1.
    void OpenPanel()
    {
        panel = std::make_unique<revenue::WABCRECIBOS>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short emp = 1, suc = 1, alm = 1;
        panel->QVObjDsp(emp, suc, alm);
        Pump();
    }
    void Click(const char* button)
    {
        QTest::mouseClick(panel->Button(QString::fromLatin1(button)), Qt::LeftButton);
        Pump();
    }
    // Presses a panel button that opens the receipt screen; the clerk works
    // on the screen while the panel waits. False when no screen showed.
    bool OnReceiptScreen(const char* button, const std::function<void(TFACT&)>& work)
    {
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* s = qobject_cast<TFACT*>(frame->ActiveScreen());
            if (seen || !s || !s->isOpen() || s->isInitialising())
                return;
            seen = true;
            poll.stop();
            work(*s);
            if (s->isLoaded())
                s->Unload();
        });
        poll.start(10);
        Click(button);
        poll.stop();
        return seen;
    }

    // The print screen of branch 1, unit 1: the first and last numbers typed
    // (one number as both), confirmed.
    void PrintRange(const QString& number, const QString& last = {})
    {
        revenue::WIMPFAC range;
        range.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short emp = 1, suc = 1;
        range.QVObjDsp(emp, suc);
        Pump();
        for (const auto& [name, text] : {std::pair{"edtQVVNfac2", number},
                                         std::pair{"edtQVVNfac3", last.isEmpty() ? number : last}}) {
            auto* e = range.findChild<QLineEdit*>(QString::fromLatin1(name));
            e->setFocus();
            Pump();
            e->selectAll();
            QTest::keyClicks(e, text);
        }
        QTest::mouseClick(range.Button(QStringLiteral("Btn_enter")), Qt::LeftButton);
        Pump();
        EXPECT_FALSE(range.isLoaded());
    }

    std::unique_ptr<TFACT> screen;
    std::unique_ptr<revenue::WABCRECIBOS> panel;
};

// ------------------------------------------------------------ the amounts

// 3 x 10.50 with the receipt's 10 % discount, IEPS 8.0 and VAT 16 % on the
// amount plus IEPS. Everything of the receipt (its line, its queue row and
// its last line number) is committed together when the lines are left.
TEST_P(Receipts, WorkedLineIsCommittedWithItsQueueRowWhenTheLinesAreLeft)
{
    InsertReceipt(QStringLiteral("00000123"));
    Open(QStringLiteral("UPD"), QStringLiteral("00000123"));
    Focus("edtQVA2723");
    EnterLines();
    ASSERT_EQ(screen->Level(), 2) << Joined().toStdString();
    TypeLine(NewRow(), {});
    ASSERT_TRUE(messages.isEmpty()) << Joined().toStdString();
    SaveRow();
    ASSERT_TRUE(messages.isEmpty()) << Joined().toStdString();
    EXPECT_EQ(Cell(0, TFACT::ColTotlin), QStringLiteral("31.500"));
    EXPECT_EQ(Cell(0, TFACT::ColImpIeps), QStringLiteral("2.27"));
    EXPECT_EQ(Cell(0, TFACT::ColSublin), QStringLiteral("4.90"));
    const auto t = screen->Totals();
    EXPECT_EQ(t.subtotal, Money(QStringLiteral("31.5")));
    EXPECT_EQ(t.discount, Money(QStringLiteral("3.15")));
    EXPECT_EQ(t.ieps, Money(QStringLiteral("2.27")));
    EXPECT_EQ(t.vat, Money(QStringLiteral("4.90")));
    EXPECT_EQ(t.total, Money(QStringLiteral("35.52")));
    EXPECT_EQ(Ctl<QLineEdit>("edtQVA572")->text(), QStringLiteral("$ 35.52"));
    EXPECT_EQ(Ctl<QLineEdit>("edtQVVFletra")->text(), QStringLiteral("(TREINTA Y CINCO PESOS 52/100 M.N.)"));
    EXPECT_EQ(screen->GridTable()->value(screen->GridTable()->first(), QStringLiteral("TotalLineaFact"))
                  .value<Currency>(),
              Money(QStringLiteral("38.67")));

    // Written, not committed: another program sees none of it yet.
    EXPECT_EQ(Lines(QStringLiteral("00000123")), QStringLiteral("0"));
    EXPECT_EQ(Queue(QStringLiteral("COUNT(*)"), QStringLiteral("00000123")), QStringLiteral("0"));

    LeaveLines();
    EXPECT_EQ(Lines(QStringLiteral("00000123")), QStringLiteral("1"));
    EXPECT_EQ(Fact(QStringLiteral("ultconse"), QStringLiteral("00000123")), QStringLiteral("1"));
    EXPECT_EQ(Money(Queue(QStringLiteral("imprec"), QStringLiteral("00000123"))), Money(QStringLiteral("35.52")));
    EXPECT_EQ(Queue(QStringLiteral("conceptorec"), QStringLiteral("00000123")), QStringLiteral("VENTA DE COSTALES"));
    EXPECT_EQ(Queue(QStringLiteral("tempartcve"), QStringLiteral("00000123")), QStringLiteral("41010001"));
    EXPECT_EQ(Queue(QStringLiteral("numbanrec"), QStringLiteral("00000123")), QStringLiteral("2"));
    EXPECT_EQ(Queue(QStringLiteral("tembande"), QStringLiteral("00000123")), QStringLiteral("0"));
    const QString line = QStringLiteral("SELECT %1 FROM ZEP.FACT1 WHERE numser = 'RT' AND numfact = '00000123' "
                                        "AND consfac = 1");
    EXPECT_EQ(Peek(line.arg(QStringLiteral("f_CveArt"))), QStringLiteral("9999999"));
    EXPECT_EQ(Peek(line.arg(QStringLiteral("f_ClaveUnidad"))).trimmed(), QStringLiteral("ZZ"));
    EXPECT_EQ(Peek(line.arg(QStringLiteral("descrip"))).trimmed(), QStringLiteral("VENTA DE COSTALES"));
    // An update closes the screen once the receipt is finished.
    EXPECT_FALSE(screen->isLoaded());
}

// A new receipt: nothing of it reaches the database until its lines are
// left; a failure before that (the program's work lost) leaves none of it.
TEST_P(Receipts, NewReceiptIsOneUnitOfWork)
{
    for (const bool fail : {true, false}) {
        SCOPED_TRACE(fail ? "failure before the lines are left" : "lines left");
        Open(QStringLiteral("INS"), QStringLiteral("00000124"));
        EXPECT_EQ(Ctl<QLineEdit>("edtQVA540")->text(), QStringLiteral("00000124"));
        NewHeader();
        EnterLines();
        ASSERT_EQ(screen->Level(), 2) << Joined().toStdString();
        TypeLine(NewRow(), {.price = QStringLiteral("100")});
        SaveRow();
        ASSERT_TRUE(messages.isEmpty()) << Joined().toStdString();
        EXPECT_EQ(Fact(QStringLiteral("COUNT(*)"), QStringLiteral("00000124")), QStringLiteral("0"));
        if (fail) {
            qv::data::RollbackAll();
            screen->Unload();
            EXPECT_EQ(Fact(QStringLiteral("COUNT(*)"), QStringLiteral("00000124")), QStringLiteral("0"));
            EXPECT_EQ(Lines(QStringLiteral("00000124")), QStringLiteral("0"));
            EXPECT_EQ(Queue(QStringLiteral("COUNT(*)"), QStringLiteral("00000124")), QStringLiteral("0"));
            continue;
        }
        LeaveLines();
        EXPECT_EQ(Fact(QStringLiteral("ultconse"), QStringLiteral("00000124")), QStringLiteral("1"));
        EXPECT_EQ(Fact(QStringLiteral("nbanco"), QStringLiteral("00000124")), QStringLiteral("2"));
        EXPECT_EQ(Fact(QStringLiteral("ncuenta"), QStringLiteral("00000124")), QStringLiteral("01234567890"));
        EXPECT_EQ(Fact(QStringLiteral("nomcliente"), QStringLiteral("00000124")),
                  QStringLiteral("COMERCIALIZADORA DEL CENTRO SA DE CV"));
        EXPECT_EQ(Fact(QStringLiteral("condic"), QStringLiteral("00000124")), QStringLiteral("1"));
        EXPECT_EQ(Fact(QStringLiteral("f_Calle"), QStringLiteral("00000124")), QString());   // one blank
        EXPECT_EQ(Lines(QStringLiteral("00000124")), QStringLiteral("1"));
        // 3 x 100 with IEPS 8.0 and VAT 16 %: 300 + 24 + 51.84.
        EXPECT_EQ(Money(Queue(QStringLiteral("imprec"), QStringLiteral("00000124"))), Money(QStringLiteral("375.84")));
        // The screen stays for the next receipt, proposed with the next number.
        ASSERT_TRUE(screen->isLoaded());
        EXPECT_EQ(Ctl<QLineEdit>("edtQVA540")->text(), QStringLiteral("00000125"));
        EXPECT_TRUE(Ctl<QLineEdit>("edtQVA552")->text().isEmpty());
        screen->Unload();
    }
}

// The number the panel proposed is taken by another program meanwhile: the
// receipt gets the next free one when its header is written, and shows it.
TEST_P(Receipts, ProposedNumberTakenMeanwhileGivesTheNextFreeOne)
{
    InsertReceipt(QStringLiteral("00000123"));
    Open(QStringLiteral("INS"), QStringLiteral("00000124"));
    NewHeader();
    InsertReceipt(QStringLiteral("00000124"));   // another program, committed
    EnterLines();
    ASSERT_EQ(screen->Level(), 2) << Joined().toStdString();
    EXPECT_EQ(Ctl<QLineEdit>("edtQVA540")->text(), QStringLiteral("00000125"));
    TypeLine(NewRow(), {});
    SaveRow();
    LeaveLines();
    EXPECT_EQ(Lines(QStringLiteral("00000125")), QStringLiteral("1"));
    EXPECT_EQ(Lines(QStringLiteral("00000124")), QStringLiteral("0"));
    EXPECT_EQ(Fact(QStringLiteral("nomcliente"), QStringLiteral("00000124")),
              QStringLiteral("COMERCIALIZADORA DEL CENTRO SA DE CV"));   // the other program's, untouched
}

// ------------------------------------------------------------ refusals

TEST_P(Receipts, LineRefusals)
{
    const struct {
        Line line;
        const char* message;
        int column;
    } cases[] = {
        {{.item = QStringLiteral("99999999")}, "La Partida no Existe!", TFACT::ColPartida},
        {{.branch = QStringLiteral("77")}, "La Sucursal no Existe!", TFACT::ColSuc},
        {{.unit = QStringLiteral("9")}, "La U. Operativa no Existe!", TFACT::ColUop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Exec({QStringLiteral("DELETE FROM ZEP.FACT1"), QStringLiteral("DELETE FROM ZEP.FACT")});
        InsertReceipt(QStringLiteral("00000123"));
        Open(QStringLiteral("UPD"), QStringLiteral("00000123"));
        Focus("edtQVA2723");
        EnterLines();
        ASSERT_EQ(screen->Level(), 2) << Joined().toStdString();
        messages.clear();
        TypeLine(NewRow(), c.line);
        EXPECT_EQ(Shown(QString::fromLatin1(c.message)), 1) << Joined().toStdString();
        EXPECT_EQ(Grid()->currentIndex().column(), c.column);
        gridtest::Key(Qt::Key_Escape);
        LeaveLines();
        EXPECT_EQ(Lines(QStringLiteral("00000123")), QStringLiteral("0"));
        if (screen->isLoaded())
            screen->Unload();
    }
}

// A stored line whose IEPS rate is not one of the list's is refused when it
// is checked again; its amounts are computed all the same.
TEST_P(Receipts, IepsRateOutOfTheListIsRefused)
{
    InsertReceipt(QStringLiteral("00000123"), QStringLiteral("0"), 1);
    InsertLine(QStringLiteral("00000123"), 1, "1", "100", "0.2");
    Open(QStringLiteral("UPD"), QStringLiteral("00000123"));
    Focus("edtQVA2723");
    EnterLines();
    ASSERT_EQ(screen->Level(), 2) << Joined().toStdString();
    gridtest::TypeIn(Grid(), 0, TFACT::ColPuni, QStringLiteral("200"));
    SaveRow();
    EXPECT_EQ(Shown(QStringLiteral("Campo Tasa Ieps fuera de rango")), 1) << Joined().toStdString();
    EXPECT_EQ(Cell(0, TFACT::ColImpIeps), QStringLiteral("40.00"));
    gridtest::Key(Qt::Key_Escape);
    LeaveLines();
    EXPECT_EQ(Money(Peek(QStringLiteral("SELECT puni FROM ZEP.FACT1 WHERE numfact = '00000123'"))),
              Money(QStringLiteral("100")));
}

// An impossible date keeps the cursor in the date.
TEST_P(Receipts, ImpossibleDateIsRefused)
{
    QStringList titles;
    qv::ScopedMessageHandler titled([&](const qv::MessageRequest& r) {
        messages << r.text;
        titles << r.title;
        return qv::MsgAnswer::Ok;
    });
    Open(QStringLiteral("INS"), QStringLiteral("00000124"));
    Type("edtQVA547", QStringLiteral("31/02/2024"));
    Focus("edtQVA2727");
    ASSERT_EQ(Shown(QStringLiteral("Fecha inválida")), 1) << Joined().toStdString();
    EXPECT_EQ(titles.value(messages.indexOf(QStringLiteral("Fecha inválida"))), QStringLiteral("fact"));
    EXPECT_EQ(QApplication::focusWidget(), Ctl("edtQVA547"));
}

// Deleting the only line would leave the receipt at zero: the line stays, and
// the treasury queue is rewritten with the zero total all the same.
TEST_P(Receipts, OnlyLineCannotBeDeletedButTheQueueIsRewritten)
{
    InsertReceipt(QStringLiteral("00000123"), QStringLiteral("0"), 1);
    InsertLine(QStringLiteral("00000123"), 1, "2", "50");
    Exec({QStringLiteral("INSERT INTO ZEP.BKTEMREC (SucCve, UopCve, numrec, fecrec, imprec, conceptorec, numbanrec, "
                         "cuentarec, tembande, tempartcve, temreccegap) VALUES (1, 1, '00000123', "
                         "'2026-06-15 00:00:00', 116, 'RENTA DE AUDITORIO', 2, '01234567890', 1, 41010001, 1)")});
    Open(QStringLiteral("UPD"), QStringLiteral("00000123"));
    Focus("edtQVA2723");
    EnterLines();
    ASSERT_EQ(screen->Level(), 2) << Joined().toStdString();
    gridtest::Click(Grid(), 0, TFACT::ColDescrip);
    Press("Btn_delete");
    EXPECT_EQ(Shown(QStringLiteral("Realmente desea eliminar estos datos?")), 1) << Joined().toStdString();
    EXPECT_EQ(Shown(QStringLiteral("Este Documento no puede tener un importe cero ni negativo!!!")), 1);
    LeaveLines();
    EXPECT_EQ(Lines(QStringLiteral("00000123")), QStringLiteral("1"));
    EXPECT_EQ(Money(Queue(QStringLiteral("imprec"), QStringLiteral("00000123"))), Currency());
    EXPECT_EQ(Queue(QStringLiteral("tembande"), QStringLiteral("00000123")), QStringLiteral("0"));
    EXPECT_EQ(Queue(QStringLiteral("temreccegap"), QStringLiteral("00000123")), QStringLiteral("1"));
}

// ------------------------------------------------------------ deleting

// A receipt that pays a document cannot be deleted; one that pays none goes
// with its lines, and its queue row stays.
TEST_P(Receipts, DeleteIsRefusedWhileTheReceiptPaysDocuments)
{
    InsertReceipt(QStringLiteral("00000123"), QStringLiteral("0"), 1);
    InsertLine(QStringLiteral("00000123"), 1, "1", "1160");
    Exec({QStringLiteral("INSERT INTO ZEP.FACTCXC (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cxcNoPago, "
                         "CxcNumSer, CxcNumFact, cxcFolioFiscal, cxcFechaPago, cxcFormaPago, cxcMetodoPago, cxcMoneda, "
                         "cxcImporteFact, cxcImporte) VALUES (1, 1, 1, 'RT', '00000123', 2, 2, 1, 'FC', '00000002', "
                         "' ', '2026-06-15 00:00:00', 3, 'PPD', 'MXN', 2320, 1160)"),
          QStringLiteral("INSERT INTO ZEP.BKTEMREC (SucCve, UopCve, numrec, fecrec, imprec, conceptorec, numbanrec, "
                         "cuentarec, tembande, tempartcve, temreccegap) VALUES (1, 1, '00000124', "
                         "'2026-06-15 00:00:00', 116, 'X', 2, '01234567890', 0, 41010001, 0)")});
    InsertReceipt(QStringLiteral("00000124"), QStringLiteral("0"), 1);
    InsertLine(QStringLiteral("00000124"), 1, "1", "100");

    Open(QStringLiteral("DLT"), QStringLiteral("00000123"));
    EXPECT_EQ(Shown(QStringLiteral("Eliminación no válida, hay información en \"Ctas. x Cobrar\"")), 1)
        << Joined().toStdString();
    EXPECT_FALSE(screen->isLoaded());
    EXPECT_EQ(Fact(QStringLiteral("COUNT(*)"), QStringLiteral("00000123")), QStringLiteral("1"));
    EXPECT_EQ(Lines(QStringLiteral("00000123")), QStringLiteral("1"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTCXC WHERE numfact = '00000123'")),
              QStringLiteral("1"));

    messages.clear();
    Open(QStringLiteral("DLT"), QStringLiteral("00000124"));
    EXPECT_EQ(Shown(QStringLiteral("Eliminar toda la información en")), 1) << Joined().toStdString();
    EXPECT_EQ(Fact(QStringLiteral("COUNT(*)"), QStringLiteral("00000124")), QStringLiteral("0"));
    EXPECT_EQ(Lines(QStringLiteral("00000124")), QStringLiteral("0"));
    EXPECT_EQ(Queue(QStringLiteral("COUNT(*)"), QStringLiteral("00000124")), QStringLiteral("1"));
}

// ------------------------------------------------------------ paid documents

// The receipt's paid documents: the first current when it is shown, the next
// in turn, the paid amount their sum and the balance the total less it. A row
// of another client type under the same series and number is not this
// receipt's; a receipt that pays nothing owes its whole total.
TEST_P(Receipts, PaidDocumentsGiveThePaidAmountAndTheBalance)
{
    InsertReceipt(QStringLiteral("00000123"), QStringLiteral("0"), 1);
    InsertLine(QStringLiteral("00000123"), 1, "1", "1000");   // 1,000 + VAT 160 + IEPS 0 = 1,160.00
    InsertReceipt(QStringLiteral("00000124"), QStringLiteral("0"), 1);
    InsertLine(QStringLiteral("00000124"), 1, "2", "50");     // 116.00
    const QString row = QStringLiteral(
        "INSERT INTO ZEP.FACTCXC (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, cxcNoPago, CxcNumSer, "
        "CxcNumFact, cxcFolioFiscal, cxcFechaPago, cxcFormaPago, cxcMetodoPago, cxcMoneda, cxcImporteFact, "
        "cxcImporte) VALUES (1, 1, 1, 'RT', '00000123', %1, 2, %2, 'FC', '%3', ' ', '%4', 3, 'PPD', 'MXN', %5, %6)");
    Exec({row.arg(2).arg(2).arg(QStringLiteral("00000007"), QStringLiteral("2026-06-20 00:00:00"),
                                QStringLiteral("300"), QStringLiteral("300")),
          row.arg(2).arg(1).arg(QStringLiteral("00000002"), QStringLiteral("2026-06-15 00:00:00"),
                                QStringLiteral("2320"), QStringLiteral("700.25")),
          row.arg(1).arg(3).arg(QStringLiteral("00000009"), QStringLiteral("2026-06-15 00:00:00"),
                                QStringLiteral("99"), QStringLiteral("99"))});

    Open(QStringLiteral("UPD"), QStringLiteral("00000123"));
    ASSERT_TRUE(screen->isLoaded()) << Joined().toStdString();
    EXPECT_EQ(screen->PaidSum(), Money(QStringLiteral("1000.25")));
    EXPECT_EQ(screen->Balance(), Money(QStringLiteral("159.75")));
    EXPECT_EQ(screen->PaidRow().number, 1);
    EXPECT_EQ(screen->PaidRow().folio, QStringLiteral("00000002"));
    EXPECT_EQ(screen->PaidRow().paidOn.toQDate(), QDate(2026, 6, 15));
    EXPECT_EQ(screen->PaidRow().owed, Money(QStringLiteral("2320")));
    EXPECT_EQ(screen->PaidRow().paid, Money(QStringLiteral("700.25")));
    EXPECT_EQ(screen->MV36444(6), 0);
    EXPECT_EQ(screen->PaidRow().number, 2);
    EXPECT_EQ(screen->PaidRow().folio, QStringLiteral("00000007"));
    EXPECT_EQ(screen->MV36444(6), 101);
    EXPECT_EQ(screen->PaidRow().number, 0);
    EXPECT_TRUE(screen->PaidRow().folio.isEmpty());
    EXPECT_EQ(screen->MV36444(1), 0);
    EXPECT_EQ(screen->PaidRow().number, 1);
    screen->Unload();

    Open(QStringLiteral("UPD"), QStringLiteral("00000124"));
    EXPECT_EQ(screen->MV36444(1), 101);
    EXPECT_EQ(screen->PaidSum(), Currency());
    EXPECT_EQ(screen->Balance(), Money(QStringLiteral("116")));
}

// Two programs make receipts of one series at the same moment (PostgreSQL
// only: the embedded engine has one writer at a time anyway). Both are
// proposed the same numbers and both wait for the series another program
// holds; once it is let go, each receipt gets a number of its own, shown on
// its screen, and none is lost.
class ReceiptsTwoPrograms : public Receipts {};

TEST_P(ReceiptsTwoPrograms, AddingReceiptsInOneSeriesGetDistinctNumbers)
{
    constexpr int PerProgram = 6;
    zeptest::Programs programs(QStringLiteral("receipt_worker"), {settings.connInfo, QString::number(PerProgram)});
    ASSERT_TRUE(programs.Ready()) << programs.Problem().toStdString();
    auto held = HoldSeries(QStringLiteral("ZEP.FACT/RW"));
    ASSERT_TRUE(held);
    programs.Go();
    ASSERT_TRUE(programs.AllWaiting()) << programs.Problem().toStdString();
    const qint64 released = QDateTime::currentMSecsSinceEpoch();
    ASSERT_EQ(held->commit(), 0);
    ASSERT_TRUE(programs.Finish()) << programs.Problem().toStdString();
    // Both first receipts were waiting for the series when it was let go.
    EXPECT_TRUE(programs.FirstOperationsInProgressAt(released)) << programs.Problem().toStdString();
    QStringList shown;
    for (int k = 0; k < programs.Count(); ++k) {
        ASSERT_EQ(programs.Operations(k).size(), size_t(PerProgram)) << programs.Problem().toStdString();
        for (const zeptest::Operation& o : programs.Operations(k)) {
            ASSERT_EQ(o.gave.size(), 2) << programs.Problem().toStdString();
            shown << o.gave[0];
        }
    }
    EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()).size(), 2 * PerProgram) << shown.join(u' ').toStdString();
    const QString docs = QStringLiteral("FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'RW' AND tipdoc = 2");
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(DISTINCT numfact) ") + docs), QString::number(2 * PerProgram));
    EXPECT_EQ(Peek(QStringLiteral("SELECT MIN(numfact) ") + docs).trimmed(), QStringLiteral("00000001"));
    EXPECT_EQ(Peek(QStringLiteral("SELECT MAX(numfact) ") + docs).trimmed(),
              QStringLiteral("%1").arg(2 * PerProgram, 8, 10, QLatin1Char('0')));
    // Each receipt kept its own line and queue row: the line names the number its screen showed.
    for (const QString& number : shown) {
        EXPECT_EQ(Peek(QStringLiteral("SELECT descrip FROM ZEP.FACT1 WHERE numser = 'RW' AND numfact = '%1'")
                           .arg(number))
                      .trimmed(),
                  QStringLiteral("RECIBO ") + number);
        EXPECT_EQ(Queue(QStringLiteral("COUNT(*)"), number), QStringLiteral("1")) << number.toStdString();
    }
}

// Another program writes the receipt's row of the treasury's queue and does
// not commit (the server only: on the embedded engine the receipt's own open
// work holds the database, so no other program writes meanwhile). The line's
// queue row meets it through the program's own "Registro ocupado" window and
// the clerk presses its "Cancelar": the line, written just before it, goes
// with the receipt's work of the visit (the treasury would miss it), and the
// clerk is told why.
TEST_P(ReceiptsTwoPrograms, ALineWhoseQueueRowIsGivenUpIsNotWritten)
{
    InsertReceipt(QStringLiteral("00000123"));
    Exec({QStringLiteral("INSERT INTO ZEP.BKTEMREC (SucCve, UopCve, numrec, fecrec, imprec, conceptorec, numbanrec, "
                         "cuentarec, tembande, tempartcve, temreccegap) VALUES (1, 1, '00000123', '2026-06-15 "
                         "00:00:00', 10, 'ANTERIOR', 2, '01234567890', 1, 41010001, 0)")});
    Open(QStringLiteral("UPD"), QStringLiteral("00000123"));
    Focus("edtQVA2723");
    EnterLines();
    ASSERT_EQ(screen->Level(), 2) << Joined().toStdString();
    TypeLine(NewRow(), {});
    ASSERT_TRUE(messages.isEmpty()) << Joined().toStdString();
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.BKTEMREC SET tembande = tembande WHERE numrec = '00000123'")), 0)
        << other->error().message.toStdString();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        SaveRow();
        ASSERT_TRUE(window.GaveUpAtOnce()) << Joined().toStdString();
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(messages, QStringList{"No se guardaron el registro ni sus renglones: la base de datos está ocupada por "
                                    "otro programa. Lo capturado en los renglones no quedó; captúrelo de nuevo."});
    screen->Unload();
    EXPECT_EQ(Lines(QStringLiteral("00000123")), QStringLiteral("0"));
    EXPECT_EQ(Queue(QStringLiteral("conceptorec"), QStringLiteral("00000123")), QStringLiteral("ANTERIOR"));
}

// A range of receipts printed while another program writes the first one and
// does not commit: its stamp meets it through the program's own "Registro
// ocupado" window and the clerk presses its "Cancelar". Both are printed;
// the free one is stamped (on the server; on the embedded engine the other
// program holds the whole database, so neither is, and neither waits
// again), and the clerk is told which were printed without their stamp.
TEST_P(Receipts, APrintWhoseStampIsGivenUpSaysWhichReceiptsWereNotStamped)
{
    const bool server = GetParam() == qv::data::Engine::Postgres;
    for (const char* number : {"00000123", "00000124"}) {
        InsertReceipt(QString::fromLatin1(number), QStringLiteral("0"), 1);
        InsertLine(QString::fromLatin1(number), 1, "1", "100");
    }
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACT SET nomcliente = nomcliente WHERE numfact = '00000123'")), 0)
        << other->error().message.toStdString();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        PrintRange(QStringLiteral("123"), QStringLiteral("124"));
        ASSERT_TRUE(window.GaveUpAtOnce()) << Joined().toStdString();
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(viewers.first()->document().pageCount(), 2);
    viewers.first()->close();
    Pump();
    EXPECT_EQ(messages, QStringList{server ? "Otro usuario está modificando el recibo RT-00000123: se imprimió sin "
                                             "registrar su número de control."
                                           : "Otro usuario está modificando los recibos RT-00000123, RT-00000124: se "
                                             "imprimieron sin registrar su número de control."});
    EXPECT_EQ(Fact(QStringLiteral("ctrlint"), QStringLiteral("00000123")), QStringLiteral("0"));
    EXPECT_EQ(Fact(QStringLiteral("ctrlint"), QStringLiteral("00000124")), server ? QStringLiteral("124") : QStringLiteral("0"));
}

// ------------------------------------------------------------ another program

// Another program holds or changes the receipt or its line between the read
// and the write: refused, nothing written.
TEST_P(Receipts, RowsHeldOrChangedByAnotherProgramAreNotWritten)
{
    const struct {
        const char* what;
        const char* message;
    } cases[] = {
        {"header held", "Registroreservado por otro"},
        {"header changed", "FACT fue modificada."},
        {"line changed", "FACT1 fue modificada."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString what = QString::fromLatin1(c.what);
        // On SQLite the receipt's open work holds the database: no other
        // program changes a line meanwhile.
        if (what == u"line changed" && GetParam() == qv::data::Engine::Sqlite)
            continue;
        Exec({QStringLiteral("DELETE FROM ZEP.FACT1"), QStringLiteral("DELETE FROM ZEP.FACT")});
        InsertReceipt(QStringLiteral("00000123"), QStringLiteral("0"), 1);
        InsertLine(QStringLiteral("00000123"), 1, "1", "100");
        Open(QStringLiteral("UPD"), QStringLiteral("00000123"));
        Type("edtQVA2723", QStringLiteral("pagado en caja"));
        Focus("edtQVA552");
        messages.clear();
        std::unique_ptr<qv::data::DriverConnection> other;
        if (what == u"header held") {
            other = OtherProgram();
            ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACT SET ctrlint = ctrlint WHERE numfact = '00000123'")),
                      0);
        } else if (what == u"header changed") {
            Exec({QStringLiteral("UPDATE ZEP.FACT SET nomcliente = 'OTRO NOMBRE' WHERE numfact = '00000123'")});
        }
        EnterLines();
        if (what == u"line changed") {
            ASSERT_EQ(screen->Level(), 2) << Joined().toStdString();
            gridtest::TypeIn(Grid(), 0, TFACT::ColCantidad, QStringLiteral("2"));
            Exec({QStringLiteral("UPDATE ZEP.FACT1 SET puni = 90 WHERE numfact = '00000123'")});
            SaveRow();
        }
        EXPECT_EQ(Shown(QString::fromLatin1(c.message)), 1) << Joined().toStdString();
        if (other)
            other->rollback();
        if (screen->isLoaded())
            screen->Unload();
        // The header is written only when it was not refused itself.
        if (what != u"line changed")
            EXPECT_NE(Fact(QStringLiteral("comentfact"), QStringLiteral("00000123")), QStringLiteral("PAGADO EN CAJA"));
        EXPECT_EQ(Peek(QStringLiteral("SELECT cantidad FROM ZEP.FACT1 WHERE numfact = '00000123'")).toDouble(), 1.0);
    }
}

// What the prints keep on the receipt's row (the enciphered document key of
// 60 characters, a control number past five digits) comes back whole when the
// clerk changes the receipt.
TEST_P(Receipts, ChangedReceiptKeepsWhatThePrintsStoredWhole)
{
    const QString key = QStringLiteral("9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08").left(60);
    InsertReceipt(QStringLiteral("00000123"), QStringLiteral("0"), 1);
    InsertLine(QStringLiteral("00000123"), 1, "1", "100");
    Exec({QStringLiteral("UPDATE ZEP.FACT SET llaveaut = '%1', ctrlint = 12345678 WHERE numfact = '00000123'")
              .arg(key)});
    Open(QStringLiteral("UPD"), QStringLiteral("00000123"));
    Type("edtQVA2723", QStringLiteral("pagado en caja"));
    EnterLines();
    ASSERT_EQ(screen->Level(), 2) << Joined().toStdString();
    LeaveLines();
    ASSERT_EQ(Fact(QStringLiteral("comentfact"), QStringLiteral("00000123")), QStringLiteral("PAGADO EN CAJA"))
        << Joined().toStdString();
    EXPECT_EQ(Fact(QStringLiteral("llaveaut"), QStringLiteral("00000123")), key);
    EXPECT_EQ(Fact(QStringLiteral("ctrlint"), QStringLiteral("00000123")), QStringLiteral("12345678"));
}

// ------------------------------------------------------------ the contract

// An external employee's receipt names a contract in force; the contract
// service gives its name and RFC. Any failure of the service is told plainly
// and nothing is taken.
TEST_P(Receipts, ExternalEmployeeContract)
{
    zeptest::Simulator sim(QStringLiteral(R"({"services": {"contracts": {"contracts": [
        {"number": "CM-VIGENTE", "branch": 1, "unit": 1, "name": "Agricola Los Altos", "rfc": "ALA950101AB1",
         "from": "2020-01-01", "to": "2099-12-31"},
        {"number": "CM-VENCIDO", "branch": 1, "unit": 1, "name": "Granos del Bajio", "rfc": "GBA880202CD3",
         "from": "2020-01-01", "to": "2020-12-31"}]}}})"));
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    sim.SetTimeout(1);
    const struct {
        const char* contract;
        const char* behaviour;   // "" answers
        const char* message;     // "" none
        const char* name;        // name left in the field
    } cases[] = {
        {"", "", "El Numero de Contrato es un dato Obligatorio", "NOMBRE PREVIO"},
        {"CM-NOEXISTE", "", "El Numero de Contrato No Existe ... Verifique Por Favor", "NOMBRE PREVIO"},
        {"CM-VENCIDO", "", "El Contrato no esta Vigente .... Vigencia del 01/01/20 Al 31/12/20", "GRANOS DEL BAJIO"},
        {"CM-VIGENTE", "", "", "AGRICOLA LOS ALTOS"},
        {"CM-VIGENTE", "fault", "No fue posible consultar el contrato", "NOMBRE PREVIO"},
        {"CM-VIGENTE", "http", "No fue posible consultar el contrato", "NOMBRE PREVIO"},
        {"CM-VIGENTE", "timeout", "No fue posible consultar el contrato", "NOMBRE PREVIO"},
        {"CM-VIGENTE", "malformed", "No fue posible consultar el contrato", "NOMBRE PREVIO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.contract << " " << c.behaviour);
        const QString behaviour = QString::fromLatin1(c.behaviour);
        if (behaviour == u"fault")
            sim.Fault(QStringLiteral("contracts"));
        else if (behaviour == u"http")
            sim.HttpError(QStringLiteral("contracts"), 503);
        else if (behaviour == u"timeout")
            sim.TimeOut(QStringLiteral("contracts"));
        else if (behaviour == u"malformed")
            sim.Malformed(QStringLiteral("contracts"));
        else
            sim.Answer(QStringLiteral("contracts"));
        Open(QStringLiteral("INS"), QStringLiteral("00000124"), 4);
        EXPECT_FALSE(Ctl("edtQVA550")->isEnabled());
        EXPECT_TRUE(Ctl("edtQVA2981")->isEnabled());
        Type("edtQVA552", QStringLiteral("nombre previo"));
        Type("edtQVA2981", QString::fromLatin1(c.contract));
        messages.clear();
        Focus("edtQVA552");
        if (*c.message)
            EXPECT_EQ(Shown(QString::fromLatin1(c.message)), 1) << Joined().toStdString();
        else
            EXPECT_TRUE(messages.isEmpty()) << Joined().toStdString();
        const bool accepted = !*c.message;
        EXPECT_EQ(Shown(QStringLiteral("El Numero de Contrato es un dato Obligatorio")), accepted ? 0 : 1);
        EXPECT_EQ(Ctl<QLineEdit>("edtQVA552")->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(Ctl<QLineEdit>("edtQVA2981")->text(), accepted ? QString::fromLatin1(c.contract) : QString());
        if (accepted)
            EXPECT_EQ(Ctl<QLineEdit>("edtQVA553")->text(), QStringLiteral("ALA950101AB1"));
        screen->Unload();
    }
}

// ------------------------------------------------------------ the panel

TEST_P(Receipts, PanelListsTheYearsReceiptsAndAddsUnderTheProposedNumber)
{
    const int year = qv::Date::Today().year();
    const auto insert = [&](const char* number, int alfc, int pagado, int y) {
        Exec({QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                             "ncliente2, nomcliente, fecfact, PagadoCon, cvemovcan) VALUES (1, 1, %1, 'RC', '%2', 2, 2, "
                             "20, 20, 'CLIENTE', '%3-03-01 00:00:00', %4, 0)")
                  .arg(alfc)
                  .arg(QString::fromLatin1(number))
                  .arg(y)
                  .arg(pagado)});
    };
    Exec({QStringLiteral("DELETE FROM ZEP.FACTCXC"), QStringLiteral("DELETE FROM ZEP.FACT1"),
          QStringLiteral("DELETE FROM ZEP.FACT WHERE tipdoc = 2")});
    insert("00000120", 1, 0, year);
    insert("00000121", 1, 1, year);       // paid through another form: not listed
    insert("00000122", 1, 0, year - 1);   // last year: not listed
    insert("00000123", 2, 0, year);       // another warehouse: not listed, but numbered
    OpenPanel();
    ASSERT_EQ(panel->Model()->rowCount(), 1);
    EXPECT_EQ(panel->Model()->cellText(0, 4), QStringLiteral("00000120"));

    // Add without a client type: the message, nothing opens.
    EXPECT_FALSE(OnReceiptScreen("qvBtn22", [](TFACT&) {}));
    EXPECT_EQ(Shown(QStringLiteral("Necesita el Tipo de Cliente!")), 1);

    // With one: the receipt screen in "INS" with the next number of the series.
    QTest::mouseClick(panel->findChild<QRadioButton*>(QStringLiteral("radQVVTipocli_1")), Qt::LeftButton);
    QString mode, number, series;
    EXPECT_TRUE(OnReceiptScreen("qvBtn22", [&](TFACT& s) {
        mode = s.HeaderMode();
        number = s.findChild<QLineEdit*>(QStringLiteral("edtQVA540"))->text();
        series = s.findChild<QLineEdit*>(QStringLiteral("edtQVA539"))->text().trimmed();
    }));
    EXPECT_EQ(mode, QStringLiteral("INS"));
    EXPECT_EQ(number, QStringLiteral("00000124"));
    EXPECT_EQ(series, QStringLiteral("RC"));
}

// A year typed and left is listed once the grid takes the focus; a year the
// calculator gives is taken at once but listed only with F5.
TEST_P(Receipts, PanelListsATypedYearOnTheGridAndACalculatedOneOnF5)
{
    const int last = qv::Date::Today().year() - 1;
    Exec({QStringLiteral("DELETE FROM ZEP.FACTCXC"), QStringLiteral("DELETE FROM ZEP.FACT1"),
          QStringLiteral("DELETE FROM ZEP.FACT WHERE tipdoc = 2"),
          QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                         "ncliente2, nomcliente, fecfact, PagadoCon, cvemovcan) VALUES (1, 1, 1, 'RC', '00000120', 2, "
                         "2, 20, 20, 'CLIENTE', '%1-03-01 00:00:00', 0, 0)")
              .arg(last)});
    const struct {
        bool calculator;
        int onTheGrid, onF5;   // rows listed
    } cases[] = {{false, 1, 1}, {true, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calculator ? "calculator" : "typed");
        OpenPanel();
        ASSERT_EQ(panel->Model()->rowCount(), 0);
        auto* year = panel->findChild<QLineEdit*>(QStringLiteral("edtQVVAyofact"));
        ASSERT_TRUE(year);
        if (c.calculator) {
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (auto* calc = qobject_cast<Calc*>(QApplication::activeModalWidget())) {
                    poll.stop();
                    QTest::keyClicks(calc, QString::number(last));
                    QTest::mouseClick(calc->findChild<QPushButton*>(QStringLiteral("Select")), Qt::LeftButton);
                }
            });
            poll.start(10);
            QTest::mouseClick(year, Qt::RightButton);
            poll.stop();
            // The frame active again once the calculator closes, as on a desktop.
            QApplication::setActiveWindow(frame.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        } else {
            year->setFocus();
            Pump();
            year->selectAll();
            QTest::keyClicks(year, QString::number(last));
            QTest::keyClick(year, Qt::Key_Tab);
        }
        Pump();
        EXPECT_EQ(year->text(), QString::number(last));
        EXPECT_EQ(panel->Model()->rowCount(), 0);
        panel->Grid()->setFocus();
        Pump();
        EXPECT_EQ(panel->Model()->rowCount(), c.onTheGrid);
        QTest::keyClick(panel->Grid(), Qt::Key_F5);
        Pump();
        EXPECT_EQ(panel->Model()->rowCount(), c.onF5);
        panel->Unload();
        Pump();
    }
}

// A year typed lists its receipts from its first moment to its last, none of
// the days either side, 9999 included; a year with no receipts, or one no date
// can have, lists nothing.
TEST_P(Receipts, PanelListsATypedYearFromItsFirstMomentToItsLast)
{
    const int year = qv::Date::Today().year() - 1;
    QStringList sql = {QStringLiteral("DELETE FROM ZEP.FACTCXC"), QStringLiteral("DELETE FROM ZEP.FACT1"),
                       QStringLiteral("DELETE FROM ZEP.FACT WHERE tipdoc = 2")};
    const struct {
        const char* number;
        QString date;
    } receipts[] = {
        {"00000120", QStringLiteral("%1-12-31 23:59:59").arg(year - 1)},
        {"00000121", QStringLiteral("%1-01-01 00:00:00").arg(year)},
        {"00000122", QStringLiteral("%1-12-31 23:59:59").arg(year)},
        {"00000123", QStringLiteral("%1-01-01 00:00:00").arg(year + 1)},
        {"00000124", QStringLiteral("9999-12-31 23:59:59")},
    };
    for (const auto& r : receipts)
        sql << QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                              "ncliente2, nomcliente, fecfact, PagadoCon, cvemovcan) VALUES (1, 1, 1, 'RC', '%1', 2, 2, "
                              "20, 20, 'CLIENTE', '%2', 0, 0)")
                   .arg(QString::fromLatin1(r.number), r.date);
    Exec(sql);
    const struct {
        int year;
        QStringList listed;
    } cases[] = {{year, {QStringLiteral("00000121"), QStringLiteral("00000122")}},
                 {year - 3, {}},
                 {9999, {QStringLiteral("00000124")}},   // the calendar's last year, to its last second
                 {0, {}}};                               // no date has it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        OpenPanel();
        auto* typed = panel->findChild<QLineEdit*>(QStringLiteral("edtQVVAyofact"));
        ASSERT_TRUE(typed);
        typed->setFocus();
        Pump();
        typed->selectAll();
        QTest::keyClicks(typed, QString::number(c.year));
        QTest::keyClick(typed, Qt::Key_Tab);
        Pump();
        QTest::keyClick(panel->Grid(), Qt::Key_F5);
        Pump();
        QStringList listed;
        for (int r = 0; r < panel->Model()->rowCount(); ++r)
            listed << panel->Model()->cellText(r, 4);
        EXPECT_EQ(listed, c.listed);
        panel->Unload();
        Pump();
    }
}

// ------------------------------------------------------------ the print

// Receipt 123 of series A printed at branch 1, unit 1: one viewer page with
// its folio, its lines and totals; its control number is stamped, an invoice
// with the same number and a receipt of another unit are not.
TEST_P(Receipts, PrintOfOneReceiptStampsOnlyThatReceipt)
{
    const QString fact = QStringLiteral(
        "INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, nomcliente, "
        "rfcfact, domicilio, ciudadfact, fecfact, DesctoFact, retban, factreten, cvemovcan, PagadoCon, ultconse, "
        "ctrlint) VALUES (1, %1, 1, '%2', '00000123', 2, %3, 20, 20, 'COMERCIALIZADORA DEL CENTRO SA DE CV', "
        "'CCE010101AB1', 'AV. JUAREZ 20', 'CIUDAD DE MEXICO', '2026-06-15 00:00:00', 10, 0, 0, 0, 0, 1, 0)");
    Exec({fact.arg(1).arg(QStringLiteral("A")).arg(2), fact.arg(1).arg(QStringLiteral("FC")).arg(1),
          fact.arg(2).arg(QStringLiteral("A")).arg(2),
          QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, "
                         "descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed, "
                         "AreaZavodFac, f_CveArt, f_ClaveProdServ, f_ClaveUnidad) VALUES (1, 1, 1, 'A', '00000123', 2, "
                         "2, 1, 1, 'renta de auditorio', 100, 0.16, 1, 1, 41010001, 0, 0.08, 1, ' ', 0, 9999999, ' ', "
                         "'ZZ')")});
    PrintRange(QStringLiteral("123"));

    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_EQ(viewers.size(), 1);
    const qv::report::ReportDocument& doc = viewers.first()->document();
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList texts;
    for (const auto& item : doc.pages[0].items)
        if (item.kind == qv::report::ItemKind::Text && !item.text.isEmpty())
            texts << item.text;
    for (const char* expected : {"RECIBO Nº", "A00000123", "RENTA DE AUDITORIO", "RECIBÍ", "100.00", "15.55", "7.20",
                                 "112.75", "(CIENTO DOCE PESOS 75/100 M.N.)", "15/06/2026"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << ": " << texts.join(u'|').toStdString();
    viewers.first()->close();
    Pump();

    const QString ctrlint = QStringLiteral("SELECT ctrlint FROM ZEP.FACT WHERE emfc = 1 AND scfc = %1 AND numser = '%2' "
                                           "AND numfact = '00000123'");
    EXPECT_EQ(Peek(ctrlint.arg(1).arg(QStringLiteral("A"))), QStringLiteral("123"));
    EXPECT_EQ(Peek(ctrlint.arg(1).arg(QStringLiteral("FC"))), QStringLiteral("0"));
    EXPECT_EQ(Peek(ctrlint.arg(2).arg(QStringLiteral("A"))), QStringLiteral("0"));
}

// Receipt numbers run to eight digits: the control number of a receipt past
// 99999 is stamped whole.
TEST_P(Receipts, PrintStampsTheControlNumberOfAReceiptPastFiveDigits)
{
    InsertReceipt(QStringLiteral("12345678"), QStringLiteral("0"), 1);
    InsertLine(QStringLiteral("12345678"), 1, "1", "100");
    Exec({QStringLiteral("UPDATE ZEP.FACT SET numser = 'A' WHERE numser = 'RT'"),
          QStringLiteral("UPDATE ZEP.FACT1 SET numser = 'A' WHERE numser = 'RT'")});
    PrintRange(QStringLiteral("12345678"));
    ASSERT_EQ(qv::report::ReportViewer::OpenViewers().size(), 1) << Joined().toStdString();
    qv::report::ReportViewer::OpenViewers().first()->close();
    Pump();
    EXPECT_EQ(Fact(QStringLiteral("ctrlint"), QStringLiteral("12345678"), QStringLiteral("A")),
              QStringLiteral("12345678"));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, Receipts, zeptest::BothEngines(), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, ReceiptsTwoPrograms, zeptest::ServerOnly(), EngineName);

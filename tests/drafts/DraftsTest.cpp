// The draft transaction TFACTTMP driven as a user: header fields focused and
// typed, lines typed cell by cell into the grid's editors, list entries chosen
// in their drop-downs, the enter, delete and exit buttons; then the database
// and the messages are checked.
#include "tests/screens/GridDriver.h"
#include "tests/support/ScreenTest.h"

#include "revenue/drafts/DraftLinks.h"
#include "revenue/drafts/TFACTTMP.h"
#include "runtime/core/Clock.h"
#include "runtime/ui/BQVM_MOD.h"
#include "runtime/ui/BasicMainObject.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/ui/Dialogs.h"
#include "tests/support/UserInput.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/screens/GridStore.h"
#include "runtime/screens/TransactionGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using qv::Currency;
using qv::data::Engine;
using revenue::TFACTTMP;
using zeptest::EngineName;

namespace {

Currency Money(const char* text) { return Currency::fromText(QString::fromLatin1(text)); }

// One line as the user types it.
struct LineInput {
    QString area = QStringLiteral("10");
    QString quantity = QStringLiteral("3");
    QString product = QStringLiteral("50131702");
    QString description = QStringLiteral("leche entera");
    QString item = QStringLiteral("41010001");
    QString price = QStringLiteral("10.005");
    QString unit = QStringLiteral("H87");
    int vatOnIeps = 1;
    const char* vat = "0.16";
    const char* ieps = "0.08";
    QString branch;   // typed in "Suc." when not empty
};

// The draft of the tests: branch 1, unit 1, warehouse 1, series "FC", an
// invoice for the diverse client 10.
struct Draft {
    int retban = 0, fierro = 0;
    const char* discount = "10";
    int ultconse = 0;
    const char* comment = "PRIMER BORRADOR";
    int client = 10;
};

class Drafts : public zeptest::ScreenTest {
protected:
    Drafts()
        : ScreenTest({.demo = true,
                      .resetTables = {QStringLiteral("ZEP.FACTTMP1"), QStringLiteral("ZEP.FACTTMP"), QStringLiteral("CATALOGOS.V_PARTIDA"),
                                      QStringLiteral("ZEP.CATEMP"), QStringLiteral("ZEP.C_CVEPRODSERV")}},
                     {QStringLiteral("Default"), QStringLiteral("empleados"), QStringLiteral("finan"),
                      QStringLiteral("cataoracle")})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({QStringLiteral(
                  "INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr, domici, domici2, ciudad, "
                  "NumeroCtaCliente, metodoCobro, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, D_CODIGO_Cte) VALUES "
                  "(1, 1, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', 'AV. REVOLUCION 10', 'SAN ANGEL', "
                  "'CIUDAD DE MEXICO', '012180001234567890', 3, 3, 'PUE', 'G03', '01000')"),
              QStringLiteral(
                  "INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr, domici, domici2, ciudad, "
                  "NumeroCtaCliente, metodoCobro, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, D_CODIGO_Cte) VALUES "
                  "(1, 1, 11, 'CLIENTE SIN RFC COMPLETO', 'XAXX010101', 'CALLE 1', ' ', 'TOLUCA', ' ', 1, 3, 'PUE', "
                  "'G03', '50000')")});
        previousPrompt_ = revenue::drafts::SetPromptHandler([this](const QString& prompt) {
            prompts << prompt;
            return promptAnswer;
        });
    }
    void TearDown() override
    {
        if (screen && screen->isLoaded())
            screen->Unload();
        screen.reset();
        revenue::drafts::SetPromptHandler(std::move(previousPrompt_));
        ScreenTest::TearDown();
    }

    void InsertDraft(const Draft& d, const QString& number = QStringLiteral("00000123"))
    {
        Exec({QStringLiteral(
                  "INSERT INTO ZEP.FACTTMP (tipdoctmp, tipctetmp, ncliente2tmp, emfctmp, scfctmp, alfctmp, consecfactmp, "
                  "numsertmp, numfacttmp, fecfacttmp, condictmp, cvecantmp, nclientetmp, nomclientetmp, rfcfacttmp, "
                  "comentfacttmp, factretentmp, retbantmp, DesctoTmp, ultconsetmp, c_CveFormaPago, c_CveMetodoPago, "
                  "c_CveUsoCFDI, fecfacttmp2, fecflujotmp) VALUES (1, 2, 10, 1, 1, 1, 123, 'FC', '%1', "
                  "'2025-03-10 00:00:00', 1, 1, %2, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', '%3', %4, %5, %6, "
                  "%7, 3, 'PUE', 'G03', '0001-01-01 00:00:00', '0001-01-01 00:00:00')")
                  .arg(number)
                  .arg(d.client)
                  .arg(QString::fromLatin1(d.comment))
                  .arg(d.fierro)
                  .arg(d.retban)
                  .arg(QString::fromLatin1(d.discount))
                  .arg(d.ultconse)});
    }
    void InsertLine(int cons, const char* quantity, const char* price, const char* product = "50131702",
                    const QString& number = QStringLiteral("00000123"))
    {
        Exec({QStringLiteral(
                  "INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
                  "consfactmp, suctmp, uoptmp, CveArtTmp, UnidadMedTmp, cantidadtmp, descriptmp, punitmp, ppartida, "
                  "ivalintmp, TasaIepsTmp, IvaIepsTmp, AreaZavodTmp, impnvoivatmp, c_ClaveProdServTMP, "
                  "c_ClaveUnidadTMP) VALUES (1, 1, 1, 'FC', '%1', 2, 1, %2, 1, 1, 9999999, 'ZZ', %3, 'LECHE', %4, "
                  "41010001, 0.16, 0.08, 1, 10, 0, '%5', 'H87')")
                  .arg(number)
                  .arg(cons)
                  .arg(QString::fromLatin1(quantity), QString::fromLatin1(price), QString::fromLatin1(product))});
    }

    void Open(const QString& mode, const QString& number = QStringLiteral("123"))
    {
        screen = std::make_unique<TFACTTMP>();
        screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short tipdoc = 1, tipcte = 2, emfc = 1, scfc = 1, alfc = 1, person = 2;
        int client = 10, consec = 123;
        QString num = number, m = mode, series = QStringLiteral("FC"), serx, folx, uuid,
                branchName = QStringLiteral("OFICINAS CENTRALES"), unitName = QStringLiteral("UNIDAD CENTRAL"),
                relation, user = QStringLiteral("CAPTURISTA");
        screen->QVObjDsp(tipdoc, tipcte, client, num, emfc, scfc, alfc, m, consec, series, person, serx, folx, uuid,
                         branchName, unitName, relation, user);
        Pump();
    }
    template <class W = QWidget>
    W* Ctl(const char* name)
    {
        return qobject_cast<W*>(screen->Control(QString::fromLatin1(name)));
    }
    // The focus moves into a header field, as a click or Tab does.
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
    // Every header field checked: the focus goes to the comments.
    void ReadHeader() { Focus("edtComent"); }
    // The enter button at the header: the header is checked and written and
    // the lines are entered.
    void EnterLines() { Press("qvBtn51"); }
    QTableView* Grid() { return screen->GridView(); }
    // The entry of a list cell with the key, chosen in its drop-down.
    bool Choose(int row, int column, const char* list, const QVariant& key)
    {
        const auto entries = screen->ListEntries(QString::fromLatin1(list));
        for (int i = 0; i < entries.size(); ++i) {
            const QVariant& k = entries[i].first;
            const bool same = k.typeId() == qMetaTypeId<Currency>() ? k.value<Currency>() == key.value<Currency>()
                                                                     : k.toString().trimmed() == key.toString().trimmed();
            if (same) {
                gridtest::Click(Grid(), row, column);
                return gridtest::ChooseRow(i);
            }
        }
        return false;
    }
    // Types a line into a grid row as a user does: a click on each cell, the
    // text typed into its editor, the entries of the lists chosen in their
    // drop-downs, the tick box with the space bar. A check that refuses stops
    // the typing (its message was shown and the cursor put back).
    void TypeLine(int row, const LineInput& l)
    {
        const int before = int(messages.size());
        const auto refused = [&] { return messages.size() > before; };
        const auto type = [&](int column, const QString& text) {
            if (!refused())
                gridtest::TypeIn(Grid(), row, column, text);
        };
        const auto choose = [&](int column, const char* list, const QVariant& key) {
            if (!refused())
                EXPECT_TRUE(Choose(row, column, list, key)) << list << " " << key.toString().toStdString();
        };
        if (!l.branch.isEmpty())
            type(TFACTTMP::ColSuc, l.branch);
        type(TFACTTMP::ColArea, l.area);
        type(TFACTTMP::ColCantidad, l.quantity);
        if (!l.product.isEmpty())
            choose(TFACTTMP::ColProdServ, "prodserv", l.product);
        type(TFACTTMP::ColDescrip, l.description);
        type(TFACTTMP::ColPartida, l.item);
        type(TFACTTMP::ColPunit, l.price);
        if (!l.unit.isEmpty())
            choose(TFACTTMP::ColUnidad, "unidad", l.unit);
        if (!refused()) {
            gridtest::Click(Grid(), row, TFACTTMP::ColIvaIeps);
            if (!refused() && gridtest::Checked(Grid(), row, TFACTTMP::ColIvaIeps) != (l.vatOnIeps == 1))
                gridtest::Key(Qt::Key_Space);
        }
        choose(TFACTTMP::ColIva, "iva", QVariant::fromValue(Money(l.vat)));
        choose(TFACTTMP::ColIeps, "ieps", QVariant::fromValue(Money(l.ieps)));
    }
    // The enter button at the lines: the current row is checked and written.
    void SaveRow() { Press("qvBtn51"); }
    // A click on a button of the screen.
    void Press(const char* name)
    {
        QTest::mouseClick(Ctl<QPushButton>(name), Qt::LeftButton);
        Pump();
    }
    void Exit() { Press("Btn_cancel"); }
    QString Cell(int row, int column) { return gridtest::Text(Grid(), row, column); }
    QString LineValue(const char* column, int cons = 1)
    {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACTTMP1 WHERE emfctmp = 1 AND scfctmp = 1 AND alfctmp = 1 AND "
                                   "numsertmp = 'FC' AND numfacttmp = '00000123' AND consfactmp = %2")
                        .arg(QString::fromLatin1(column))
                        .arg(cons));
    }
    QString LineCount()
    {
        return Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numfacttmp = '00000123'"));
    }
    QString HeaderColumn(const char* column)
    {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACTTMP WHERE emfctmp = 1 AND scfctmp = 1 AND alfctmp = 1 AND "
                                   "numsertmp = 'FC' AND numfacttmp = '00000123' AND tipctetmp = 2 AND tipdoctmp = 1")
                        .arg(QString::fromLatin1(column)));
    }

    std::unique_ptr<TFACTTMP> screen;
    QStringList prompts;
    QString promptAnswer;

private:
    revenue::drafts::PromptHandler previousPrompt_;
};

// ------------------------------------------------------------ worked case

TEST_P(Drafts, WorkedCaseLineAmountsTotalsAndWords)
{
    // 3 x 10.005 with 10 % discount, IEPS 8.0, VAT 16 %, VAT on the IEPS; then
    // the freight and iron withholdings on the same line. The words are the
    // amount-in-words routine's for the rounded total ("Pesos" without "de",
    // the cents as a fraction of 100), upper case.
    const struct {
        int retban, fierro, vatOnIeps;
        const char *vat, *withheld, *total, *rounded, *totalShown, *words;
    } cases[] = {
        {0, 0, 1, "4.67", "0", "33.8516", "33.85", "33.85", "(TREINTA Y TRES PESOS 85/100 M.N.)"},
        {1, 0, 1, "4.67", "1.20", "32.6516", "32.65", "32.65", "(TREINTA Y DOS PESOS 65/100 M.N.)"},
        {0, 1, 1, "4.67", "4.67", "29.1816", "29.18", "29.18", "(VEINTINUEVE PESOS 18/100 M.N.)"},
        {0, 0, 0, "4.32", "0", "33.5016", "33.50", "33.50", "(TREINTA Y TRES PESOS 50/100 M.N.)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "freight " << c.retban << " iron " << c.fierro << " VAT on IEPS "
                                        << c.vatOnIeps);
        Exec({QStringLiteral("DELETE FROM ZEP.FACTTMP1"), QStringLiteral("DELETE FROM ZEP.FACTTMP")});
        InsertDraft({.retban = c.retban, .fierro = c.fierro});
        Open(QStringLiteral("UPD"));
        ReadHeader();
        EnterLines();
        ASSERT_EQ(screen->Level(), 2) << messages.join(QStringLiteral(" | ")).toStdString();
        LineInput line;
        line.vatOnIeps = c.vatOnIeps;
        TypeLine(0, line);
        SaveRow();
        ASSERT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();

        const auto& t = screen->Totals();
        EXPECT_EQ(t.subtotal, Money("30.02"));
        EXPECT_EQ(t.discount, Money("3.00"));
        EXPECT_EQ(t.ieps, Money("2.1616"));
        EXPECT_EQ(t.vat, Money(c.vat));
        EXPECT_EQ(t.withheld, Money(c.withheld));
        EXPECT_EQ(t.total, Money(c.total));
        EXPECT_EQ(t.roundedTotal, Money(c.rounded));
        EXPECT_EQ(Ctl<QLineEdit>("edtTotal")->text(), QString::fromLatin1(c.totalShown));
        EXPECT_EQ(Ctl<QLineEdit>("edtLetra")->text(), QString::fromLatin1(c.words));
        if (c.vatOnIeps == 1)
            EXPECT_EQ(Cell(0, TFACTTMP::ColTotalLinea), "36.852");   // 36.8516
        EXPECT_EQ(Cell(0, TFACTTMP::ColImporte), "30.020");

        Exit();
        EXPECT_FALSE(screen->isLoaded());
        // Written and committed with the line counter.
        EXPECT_EQ(LineValue("c_ClaveProdServTMP"), "50131702");
        EXPECT_EQ(LineValue("descriptmp"), "LECHE ENTERA");
        EXPECT_EQ(Currency::fromText(LineValue("punitmp")), Money("10.005"));
        EXPECT_EQ(Currency::fromText(LineValue("TasaIepsTmp")), Money("0.08"));
        EXPECT_EQ(LineValue("CveArtTmp"), "9999999");
        EXPECT_EQ(LineValue("UnidadMedTmp"), "ZZ");
        EXPECT_EQ(HeaderColumn("ultconsetmp"), "1");
        EXPECT_EQ(HeaderColumn("UsrCapturaTMP"), "CAPTURISTA");
    }
}

// The document's discount and withholding are the sums of its lines' (as its
// CFDI carries them), and an amount halfway at the fifth decimal goes up.
TEST_P(Drafts, DiscountIsTheSumOfTheLinesAndHalvesGoUp)
{
    const struct {
        const char* discount;
        int retban;
        int lines;
        const char* price;
        const char* total, *discountTotal, *withheld;
    } cases[] = {
        // 3 x (1.05 - 0.11 + VAT 0.15): the subtotal rule would give 0.32 and 3.28.
        {"10", 0, 3, "1.05", "3.27", "0.33", "0"},
        // Freight: 4 % of each line, 0.04 three times (not 4 % of 3.15 = 0.13);
        // 3.15 + VAT 3 x 0.17 - 0.12.
        {"0", 1, 3, "1.05", "3.54", "0", "0.12"},
        // 246.99 x 0.5 % = 1.23495 -> 1.24; VAT on 245.75.
        {"0.5", 0, 1, "246.99", "285.07", "1.24", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        Exec({QStringLiteral("DELETE FROM ZEP.FACTTMP1"), QStringLiteral("DELETE FROM ZEP.FACTTMP")});
        InsertDraft({.retban = c.retban, .discount = c.discount, .ultconse = c.lines});
        for (int i = 1; i <= c.lines; ++i)
            Exec({QStringLiteral("INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, "
                                 "tipctetmp, tipdoctmp, consfactmp, suctmp, uoptmp, CveArtTmp, UnidadMedTmp, "
                                 "cantidadtmp, descriptmp, punitmp, ppartida, ivalintmp, TasaIepsTmp, IvaIepsTmp, "
                                 "AreaZavodTmp, impnvoivatmp, c_ClaveProdServTMP, c_ClaveUnidadTMP) VALUES (1, 1, 1, "
                                 "'FC', '00000123', 2, 1, %1, 1, 1, 9999999, 'ZZ', 1, 'LECHE', %2, 41010001, 0.16, 0, "
                                 "0, 10, 0, '50131702', 'H87')")
                      .arg(i)
                      .arg(QString::fromLatin1(c.price))});
        Open(QStringLiteral("UPD"));
        ReadHeader();
        EXPECT_EQ(screen->Totals().discount, Money(c.discountTotal));
        EXPECT_EQ(screen->Totals().withheld, Money(c.withheld));
        EXPECT_EQ(screen->Totals().roundedTotal, Money(c.total));
        Exit();
    }
}

// The IEPS rate chosen in its list is the line's rate whichever way the edit
// ends: the list hands its value to the line before the line is checked and
// written (it was lost when Return saved the row first).
TEST_P(Drafts, ChosenIepsRateIsStoredWhicheverWayTheEditEnds)
{
    const struct {
        const char* way;
        std::function<void()> end;
    } ways[] = {
        {"Return", [] { gridtest::Key(Qt::Key_Return); }},
        {"Tab", [] { gridtest::Key(Qt::Key_Tab); }},
        {"the Enter button", [this] { Press("qvBtn51"); }},
        {"a click on another cell, then the Enter button", [this] {
             gridtest::Click(Grid(), 0, TFACTTMP::ColTotalLinea);
             Press("qvBtn51");
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        Exec({QStringLiteral("DELETE FROM ZEP.FACTTMP1"), QStringLiteral("DELETE FROM ZEP.FACTTMP")});
        InsertDraft({});
        messages.clear();
        Open(QStringLiteral("UPD"));
        ReadHeader();
        EnterLines();
        ASSERT_EQ(screen->Level(), 2) << messages.join(QStringLiteral(" | ")).toStdString();
        LineInput line;
        line.ieps = "0";
        TypeLine(0, line);
        // "8.0" chosen in the list of "% Ieps"; its editor is still open.
        ASSERT_TRUE(Choose(0, TFACTTMP::ColIeps, "ieps", QVariant::fromValue(Money("0.08"))));
        w.end();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(Cell(0, TFACTTMP::ColIeps), "8.0");
        EXPECT_EQ(Cell(0, TFACTTMP::ColImpIeps), "2.16");
        // Saving again finds the line as written, not a new one.
        SaveRow();
        EXPECT_EQ(Shown(QStringLiteral("Ya existe el registro")), 0);
        Exit();
        EXPECT_EQ(Currency::fromText(LineValue("TasaIepsTmp")), Money("0.08"));
        EXPECT_EQ(LineCount(), "1");
    }
}

// The rate lists open with Alt+Down without F2, take the digits typed and
// ignore F4.
TEST_P(Drafts, RateListsOpenWithAltDownAndTakeDigits)
{
    InsertDraft({.ultconse = 1});
    InsertLine(1, "3", "10.005");
    Open(QStringLiteral("UPD"));
    ReadHeader();
    EnterLines();
    gridtest::Click(Grid(), 0, TFACTTMP::ColIvaIeps);
    gridtest::Key(Qt::Key_Tab);                              // into "% I.V.A."
    ASSERT_EQ(Grid()->currentIndex().column(), int(TFACTTMP::ColIva));
    gridtest::Key(Qt::Key_F4);
    EXPECT_FALSE(gridtest::ListOpen());
    gridtest::Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(gridtest::ListOpen());
    ASSERT_TRUE(gridtest::ChooseEntry(QStringLiteral("0")));
    gridtest::Key(Qt::Key_Tab);                              // into "% Ieps"
    ASSERT_EQ(Grid()->currentIndex().column(), int(TFACTTMP::ColIeps));
    gridtest::Type(QStringLiteral("1.5"));
    gridtest::Key(Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
    Exit();
    EXPECT_EQ(Currency::fromText(LineValue("ivalintmp")), Currency());
    EXPECT_EQ(Currency::fromText(LineValue("TasaIepsTmp")), Money("0.015"));
}

// After a new draft's lines are left, the next draft starts blank at its first
// field: its checks have not run, so its empty client is not refused.
TEST_P(Drafts, NextBlankDraftAfterLeavingTheLinesRaisesNoError)
{
    const QString year = QString::number(qv::clock::Today().year());
    Exec({QStringLiteral("DELETE FROM CATALOGOS.V_PARTIDA WHERE PARTAYO = %1 AND PARTCVE = 41010001").arg(year),
          QStringLiteral("INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, "
                         "CAPITCVE, CONCPTCVE) VALUES (%1, 41010001, 'I', 2, 'VENTA DE MERCANCIAS', 41000000, 41010000)")
              .arg(year)});
    // The number the panel took from the series: the consecutive 123.
    Open(QStringLiteral("INS"));
    Type("edtCliente", QStringLiteral("10"));
    Focus("edtComent");
    EnterLines();
    ASSERT_EQ(screen->Level(), 2) << messages.join(QStringLiteral(" | ")).toStdString();
    TypeLine(0, {.price = QStringLiteral("20")});
    // "Aceptar" on the line of a new draft: the lines are committed, a blank
    // draft starts under the next number of the series.
    SaveRow();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(screen->Level(), 1);
    EXPECT_EQ(screen->Mode(), "INS");
    EXPECT_EQ(QApplication::focusWidget(), Ctl("chkFletes"));
    EXPECT_EQ(Ctl<QLineEdit>("edtCliente")->text(), "0");
    EXPECT_EQ(Ctl<QLineEdit>("edtNomCliente")->text(), "");
    EXPECT_EQ(Ctl<QLineEdit>("edtSubtotal")->text(), "0.00");
    EXPECT_EQ(screen->GridTable()->rowCount(), 0);
    EXPECT_EQ(Ctl<QLineEdit>("edtNumDocto")->text(), "00000124");
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numfacttmp = '00000123'")), "1");
}

// The header's lists show their longest entry whole.
TEST_P(Drafts, ListsShowTheirEntriesWhole)
{
    InsertDraft({});
    InsertLine(1, "3", "10.005");
    Open(QStringLiteral("UPD"));
    ReadHeader();
    if (const QString dir = qEnvironmentVariable("ZEP_SCREENSHOT_DIR"); !dir.isEmpty())
        frame->grab().save(dir + QStringLiteral("/TFACTTMP.png"));
    for (const char* name : {"cboMetodo", "cboForma", "cboUso", "cboCanal", "cboTipoDocto", "cboTipoCliente"}) {
        SCOPED_TRACE(name);
        auto* combo = Ctl<QComboBox>(name);
        ASSERT_TRUE(combo);
        int widest = 0;
        for (int i = 0; i < combo->count(); ++i)
            widest = std::max(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
        EXPECT_GT(combo->count(), 0);
        EXPECT_GE(combo->width(), combo->sizeHint().width());
        EXPECT_GT(combo->width(), widest);
    }
}

// The totals of a stored draft are formed from its lines when it is read.
TEST_P(Drafts, StoredLinesGiveTheTotalsWhenTheDraftIsRead)
{
    InsertDraft({.ultconse = 2});
    InsertLine(1, "3", "10.005");
    InsertLine(2, "1", "100");
    Open(QStringLiteral("UPD"));
    ReadHeader();
    EXPECT_EQ(screen->GridModel()->rowCount(), 3);   // two lines and the new-row line
    EXPECT_EQ(screen->Totals().subtotal, Money("130.02"));
    EXPECT_EQ(screen->Totals().discount, Money("13.00"));
    EXPECT_EQ(Ctl<QLineEdit>("edtSubtotal")->text(), "130.02");
    EXPECT_FALSE(screen->AmountInWords().isEmpty());
}

// ------------------------------------------------------------ line errors

TEST_P(Drafts, LineErrorsKeepTheLineOutOfTheDraft)
{
    const struct {
        const char* what;
        LineInput line;
        const char* message;
    } cases[] = {
        {"quantity zero", {.quantity = QStringLiteral("0")}, "Error !!  La Cantidad no puede ser Cero o Negativa"},
        {"quantity below a thousandth", {.quantity = QStringLiteral("0.0009")},
         "Error !!  La Cantidad no puede ser Cero o Negativa"},
        {"unknown area", {.area = QStringLiteral("99")}, "El Area Responsable es un dato Obligatorio !"},
        {"unknown budget item", {.item = QStringLiteral("99999999")}, "La Partida no Existe!"},
        {"expense budget item", {.item = QStringLiteral("21010001")}, "La Partida no Existe!"},
        {"price zero", {.price = QStringLiteral("0")}, "Error !!  El Importe no puede ser Cero o Negativo"},
        {"no product key", {.product = QString()}, "La Clave de Producto es un Dato Obligatorio"},
        {"no unit key", {.unit = QString()}, "La Unidad de Medida es un Dato Obligatorio"},
        {"unknown branch", {.branch = QStringLiteral("9")}, "El Numero de Sucursal No Existe ... Verifique !"},
    };
    InsertDraft({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(QStringLiteral("UPD"));
        ReadHeader();
        EnterLines();
        ASSERT_EQ(screen->Level(), 2);
        messages.clear();
        TypeLine(0, c.line);
        SaveRow();
        EXPECT_GE(Shown(QString::fromUtf8(c.message)), 1) << messages.join(QStringLiteral(" | ")).toStdString();
        Exit();
        EXPECT_EQ(LineCount(), "0");
    }
    // The prompts were offered for the missing keys.
    EXPECT_TRUE(prompts.contains(QStringLiteral("WMUESTRACVEPROD")));
    EXPECT_TRUE(prompts.contains(QStringLiteral("WMUESTRACVEUNIDAD")));
}

// A description that the line keeps in upper case longer than its column
// ("ß" is "SS") is refused on its cell, kept whole for the clerk to correct,
// never cut: nothing of the line is written until it fits.
TEST_P(Drafts, ADescriptionLongerThanItsColumnIsRefusedWhereItIsTyped)
{
    InsertDraft({});
    Open(QStringLiteral("UPD"));
    ReadHeader();
    EnterLines();
    ASSERT_EQ(screen->Level(), 2);
    TypeLine(0, {.description = QString()});
    ASSERT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
    // 245 letters and three "ß": 248 typed, 251 in upper case.
    gridtest::Click(Grid(), 0, TFACTTMP::ColDescrip);
    gridtest::Type(QString(245, u'a'));
    for (int i = 0; i < 3; ++i) {
        QTest::sendKeyEvent(QTest::Click, gridtest::Focused(), Qt::Key_unknown, QStringLiteral("\u00DF"), Qt::NoModifier);
        QApplication::processEvents();
    }
    gridtest::Key(Qt::Key_Tab);
    const QString refusal =
        QStringLiteral("El texto de \"Descripción\" es más largo que el campo: 251 caracteres de 250 posibles");
    EXPECT_EQ(messages, QStringList{refusal});
    EXPECT_EQ(Grid()->currentIndex().column(), int(TFACTTMP::ColDescrip));
    EXPECT_EQ(Cell(0, TFACTTMP::ColDescrip), QString(245, u'A') + QStringLiteral("SSSSSS"));
    SaveRow();
    EXPECT_EQ(Shown(refusal), 2);
    EXPECT_EQ(LineCount(), "0");

    // Corrected, the line is written.
    messages.clear();
    gridtest::TypeIn(Grid(), 0, TFACTTMP::ColDescrip, QStringLiteral("leche"));
    SaveRow();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
    Exit();
    EXPECT_EQ(LineValue("descriptmp"), "LECHE");
}

// A line carrying a rate the CFDI does not charge (copied in before) is not
// written: the CFDI would leave that tax out while every other total charges
// it. The clerk is told which rate (an IEPS rate outside the list is refused
// by its own cell already).
TEST_P(Drafts, ALineWithARateTheCfdiDoesNotChargeIsNotWritten)
{
    const struct {
        const char *vat, *ieps, *message;
    } cases[] = {
        {"0.11", "0.08", "La tasa de IVA 0.11 de la línea 1 no se puede facturar"},
        {"0.16", "0.265", "Campo Porcentaje Impuesto Especial Prod. y Serv. fuera de rango"},
        {"0", "1.6", "Campo Porcentaje Impuesto Especial Prod. y Serv. fuera de rango"},
    };
    InsertDraft({.ultconse = 1});
    InsertLine(1, "1", "50");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Exec({QStringLiteral("UPDATE ZEP.FACTTMP1 SET ivalintmp = %1, TasaIepsTmp = %2 WHERE numsertmp = 'FC'")
                  .arg(QString::fromLatin1(c.vat), QString::fromLatin1(c.ieps))});
        Open(QStringLiteral("UPD"));
        ReadHeader();
        EnterLines();
        messages.clear();
        gridtest::TypeIn(Grid(), 0, TFACTTMP::ColCantidad, QStringLiteral("2"));
        gridtest::Click(Grid(), 0, TFACTTMP::ColTotalLinea);
        SaveRow();
        EXPECT_GE(Shown(QString::fromUtf8(c.message)), 1) << messages.join(QStringLiteral(" | ")).toStdString();
        Exit();
        EXPECT_EQ(Currency::fromText(LineValue("cantidadtmp", 1)), Money("1"));
    }
}

// Enter in a grid cell moves forwards as Tab does, running the cell's rule;
// a refused value keeps the cursor on its cell.
TEST_P(Drafts, EnterInTheGridMovesForwardsAndChecks)
{
    InsertDraft({.ultconse = 1});
    InsertLine(1, "1", "100");
    Open(QStringLiteral("UPD"));
    ReadHeader();
    EnterLines();
    gridtest::Click(Grid(), 0, TFACTTMP::ColArea);
    gridtest::Key(Qt::Key_Return);
    EXPECT_EQ(Grid()->currentIndex().column(), int(TFACTTMP::ColCantidad));
    gridtest::Type(QStringLiteral("0"));
    gridtest::Key(Qt::Key_Return);
    EXPECT_EQ(Shown(QStringLiteral("Error !!  La Cantidad no puede ser Cero o Negativa")), 1);
    EXPECT_EQ(Grid()->currentIndex().column(), int(TFACTTMP::ColCantidad));
}

// A key chosen in a prompt goes into the line.
TEST_P(Drafts, KeyChosenInThePromptIsStored)
{
    InsertDraft({});
    promptAnswer = QStringLiteral("84111506");
    Open(QStringLiteral("UPD"));
    ReadHeader();
    EnterLines();
    TypeLine(0, {.product = QString()});
    SaveRow();
    Exit();
    EXPECT_EQ(LineValue("c_ClaveProdServTMP"), "84111506");
}

// The budget-item check is given the line's amount: item 0 passes only an
// empty line, not a line of 0.4 x 10.00 whose whole quantity is 0.
TEST_P(Drafts, BudgetItemCheckIsGivenTheLineAmount)
{
    InsertDraft({});
    Open(QStringLiteral("UPD"));
    ReadHeader();
    EnterLines();
    TypeLine(0, {.quantity = QStringLiteral("0.4"), .item = QStringLiteral("0"), .price = QStringLiteral("10")});
    SaveRow();
    EXPECT_EQ(Shown(QStringLiteral("La Partida no Existe!")), 1);
    Exit();
    EXPECT_EQ(LineCount(), "0");
}

// A key is kept as the key: two product keys with the same description, and
// a stored key that the catalog no longer has.
TEST_P(Drafts, SatKeysAreKeptAsKeys)
{
    Exec({QStringLiteral("INSERT INTO ZEP.C_CVEPRODSERV (c_ClaveProdServ, c_Desc_ProdServ) VALUES ('50131799', 'Leche')"),
          QStringLiteral("UPDATE ZEP.C_CVEPRODSERV SET c_Desc_ProdServ = 'Leche' WHERE c_ClaveProdServ = '50131702'")});
    InsertDraft({.ultconse = 1});
    InsertLine(1, "1", "50", "99999999");   // not in the catalog
    Open(QStringLiteral("UPD"));
    ReadHeader();
    EnterLines();
    // The stored line: its quantity changed, its product key untouched.
    gridtest::TypeIn(Grid(), 0, TFACTTMP::ColCantidad, QStringLiteral("2"));
    gridtest::Click(Grid(), 0, TFACTTMP::ColIeps);
    SaveRow();
    // A new line with the second of two keys described alike.
    TypeLine(1, {.product = QStringLiteral("50131799")});
    SaveRow();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
    Exit();
    EXPECT_EQ(LineValue("c_ClaveProdServTMP", 1), "99999999");
    EXPECT_EQ(Currency::fromText(LineValue("cantidadtmp", 1)), Money("2"));
    EXPECT_EQ(LineValue("c_ClaveProdServTMP", 2), "50131799");
}

// ------------------------------------------------------------ header errors

TEST_P(Drafts, HeaderErrorsKeepTheDraftAtTheHeader)
{
    const struct {
        const char* what;
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {"impossible date", "edtFecha", "31/02/2025", "Fecha inválida"},
        {"unknown client", "edtCliente", "999", "Ese cliente no existe, verifique en el Catálogo correspondiente"},
        {"short RFC", "edtCliente", "11", "El  R.F.C.   No Es Valido ... Verificar el Catalogo "},
        {"negative discount", "edtDescto", "-5", "El Porcentaje de Descuento no puede ser negativo"},
    };
    InsertDraft({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(QStringLiteral("UPD"));
        ReadHeader();
        messages.clear();
        Type(c.field, QString::fromLatin1(c.text));
        Focus("edtComent");
        EXPECT_EQ(Shown(QString::fromUtf8(c.message)), 1) << messages.join(QStringLiteral(" | ")).toStdString();
        EnterLines();
        EXPECT_EQ(screen->Level(), 1);
        Exit();
        EXPECT_EQ(HeaderColumn("DesctoTmp").toDouble(), 10.0);
        EXPECT_EQ(HeaderColumn("nclientetmp"), "10");
    }
}

// A new draft: the header starts blank with today's date, the client fills
// its data, entering the lines inserts the header, the line follows.
TEST_P(Drafts, NewDraftIsCapturedFromABlankHeader)
{
    const QString year = QString::number(qv::clock::Today().year());
    Exec({QStringLiteral("DELETE FROM CATALOGOS.V_PARTIDA WHERE PARTAYO = %1 AND PARTCVE = 41010001").arg(year),
          QStringLiteral("INSERT INTO CATALOGOS.V_PARTIDA (PARTAYO, PARTCVE, CAPITTPOGASTO, PARTCLASIF, PARTDES, "
                         "CAPITCVE, CONCPTCVE) VALUES (%1, 41010001, 'I', 2, 'VENTA DE MERCANCIAS', 41000000, 41010000)")
              .arg(year)});
    Open(QStringLiteral("INS"), QStringLiteral("124"));
    Focus("chkFletes");
    EXPECT_EQ(Ctl<QLineEdit>("edtFecha")->text(), qv::clock::Today().toString(QStringLiteral("dd/MM/yyyy")));
    Type("edtCliente", QStringLiteral("10"));
    Focus("edtComent");
    EXPECT_EQ(Ctl<QLineEdit>("edtNomCliente")->text(), "DISTRIBUIDORA SAN ANGEL SA");
    QTest::keyClicks(Ctl<QLineEdit>("edtComent"), QStringLiteral("nuevo"));
    EnterLines();
    ASSERT_EQ(screen->Level(), 2) << messages.join(QStringLiteral(" | ")).toStdString();
    TypeLine(0, {.price = QStringLiteral("20")});
    SaveRow();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
    Exit();
    const QString where = QStringLiteral(" FROM ZEP.FACTTMP WHERE numfacttmp = '00000124' AND numsertmp = 'FC'");
    EXPECT_EQ(Peek(QStringLiteral("SELECT comentfacttmp") + where), "NUEVO");
    EXPECT_EQ(Peek(QStringLiteral("SELECT condictmp") + where), "1");
    EXPECT_EQ(Peek(QStringLiteral("SELECT nclientetmp") + where), "10");
    EXPECT_EQ(Peek(QStringLiteral("SELECT c_CveUsoCFDI") + where), "G03");
    EXPECT_EQ(Peek(QStringLiteral("SELECT fcnomalmtmp") + where), "ALMACEN CENTRAL");
    EXPECT_EQ(Peek(QStringLiteral("SELECT ultconsetmp") + where), "1");
    EXPECT_TRUE(Peek(QStringLiteral("SELECT fecfacttmp") + where).startsWith(qv::clock::Today().toString(Qt::ISODate)));
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE numfacttmp = '00000124'")), "1");
}

// The first status panel: the mode's caption from the start step and a change
// of level; the mode code itself when the draft becomes active again.
TEST_P(Drafts, ActiveAgainTheStatusBarShowsTheModeCode)
{
    struct Case { const char* mode; const char* number; const char* caption; };
    for (const Case& c : {Case{"UPD", "123", "Actualiza"}, Case{"INS", "124", "Inserta"}}) {
        SCOPED_TRACE(c.mode);
        if (QLatin1String(c.mode) == QLatin1String("UPD"))
            InsertDraft({});
        Open(QLatin1String(c.mode), QLatin1String(c.number));
        EXPECT_EQ(frame->Panel(1), QLatin1String(c.caption));
        // Another window of the program takes the focus, then the draft again.
        qv::BasicMainObject other(QStringLiteral("OTRA"));
        qv::StartValues values;
        other.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        other.QVObjDsp(values);
        Pump();
        ASSERT_EQ(frame->ActiveScreen(), &other);
        frame->Activate(screen.get(), true);
        Pump();
        EXPECT_EQ(frame->Panel(1), QLatin1String(c.mode));
        other.Unload();
        Pump();
        screen->Unload();
        Pump();
        screen.reset();
        messages.clear();
    }
    // A change of level shows the caption again.
    Open(QStringLiteral("UPD"));
    EnterLines();
    ASSERT_EQ(screen->Level(), 2) << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(frame->Panel(1), QV_AXFUN::ModeCaption(2, screen->Mode()));
}

// "DSP" shows the draft read-only: locked fields, no new-row line.
TEST_P(Drafts, DisplayModeShowsTheDraftReadOnly)
{
    InsertDraft({.ultconse = 1});
    InsertLine(1, "3", "10.005");
    Open(QStringLiteral("DSP"));
    ASSERT_TRUE(screen->isLoaded());
    EXPECT_EQ(Ctl<QLineEdit>("edtComent")->text(), "PRIMER BORRADOR");
    EXPECT_TRUE(Ctl<QLineEdit>("edtComent")->isReadOnly());
    EXPECT_EQ(screen->GridModel()->rowCount(), 1);
    EXPECT_EQ(Grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(screen->Totals().subtotal, Money("30.02"));
    // The lines can be browsed, not changed.
    gridtest::Click(Grid(), 0, TFACTTMP::ColCantidad);
    EXPECT_EQ(Grid()->currentIndex().column(), int(TFACTTMP::ColCantidad));
    gridtest::Type(QStringLiteral("5"));
    EXPECT_FALSE(screen->GridModel()->rowEdited());
    EXPECT_EQ(Cell(0, TFACTTMP::ColCantidad), "3.000");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
    Exit();
    EXPECT_FALSE(screen->isLoaded());
}

// A new discount percentage recomputes the taxes and the withholding with
// them (iron sale: the whole VAT is withheld).
TEST_P(Drafts, DiscountChangeRecomputesTaxesAndWithholding)
{
    InsertDraft({.fierro = 1, .ultconse = 1});
    InsertLine(1, "3", "10.005");
    Open(QStringLiteral("UPD"));
    ReadHeader();
    EXPECT_EQ(screen->Totals().vat, Money("4.67"));
    EXPECT_EQ(screen->Totals().withheld, Money("4.67"));
    Type("edtDescto", QStringLiteral("0"));
    Focus("edtComent");
    EXPECT_EQ(screen->Totals().discount, Currency());
    EXPECT_EQ(screen->Totals().ieps, Money("2.4016"));
    EXPECT_EQ(screen->Totals().vat, Money("5.19"));
    EXPECT_EQ(screen->Totals().withheld, Money("5.19"));
    EXPECT_EQ(Ctl<QLineEdit>("edtRet")->text(), "5.19");
}

// The right button opens the calculator on the discount; closing it without
// a result keeps the value.
TEST_P(Drafts, RightClickOpensTheCalculatorOnTheDiscount)
{
    InsertDraft({});
    Open(QStringLiteral("UPD"));
    ReadHeader();
    bool opened = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<Calc*>(QApplication::activeModalWidget())) {
            opened = true;
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
        }
    });
    poll.start(20);
    QTest::mouseClick(Ctl<QLineEdit>("edtDescto"), Qt::RightButton);
    poll.stop();
    EXPECT_TRUE(opened);
    EXPECT_EQ(Ctl<QLineEdit>("edtDescto")->text().trimmed(), "10.00");
    EXPECT_TRUE(Ctl<QLineEdit>("edtDescto")->isEnabled());
}

// A draft that is not there closes the screen with a message.
TEST_P(Drafts, MissingDraftIsReported)
{
    Open(QStringLiteral("UPD"), QStringLiteral("555"));
    ReadHeader();
    Pump();
    EXPECT_EQ(Shown(QStringLiteral("No se encontró el registro")), 1);
    EXPECT_FALSE(screen->isLoaded());
}

// A header field changed and confirmed is written with the lines' commit.
TEST_P(Drafts, HeaderChangesAreWrittenWhenTheLinesAreEntered)
{
    InsertDraft({.ultconse = 1});
    InsertLine(1, "1", "100");
    Open(QStringLiteral("UPD"));
    ReadHeader();
    Type("edtComent", QStringLiteral("entregar en almacen"));
    EnterLines();
    ASSERT_EQ(screen->Level(), 2) << messages.join(QStringLiteral(" | ")).toStdString();
    Exit();
    EXPECT_EQ(HeaderColumn("comentfacttmp"), "ENTREGAR EN ALMACEN");
    EXPECT_EQ(HeaderColumn("factayotmp"), "2");
}

// Another user changed the header after it was read.
TEST_P(Drafts, HeaderChangedByAnotherUserIsRefused)
{
    InsertDraft({});
    Open(QStringLiteral("UPD"));
    ReadHeader();
    Exec({QStringLiteral("UPDATE ZEP.FACTTMP SET comentfacttmp = 'CAMBIO DE OTRO USUARIO' WHERE numfacttmp = '00000123'")});
    Type("edtComent", QStringLiteral("mi cambio"));
    EnterLines();
    EXPECT_EQ(Shown(QStringLiteral("FACTTMP fue modificada.")), 1);
    EXPECT_EQ(screen->Level(), 1);
    Exit();
    EXPECT_EQ(HeaderColumn("comentfacttmp"), "CAMBIO DE OTRO USUARIO");
}

// Rows another user holds are refused at once; the totals stay those of the
// last accepted line.
TEST_P(Drafts, RowsLockedByAnotherUserAreRefused)
{
    InsertDraft({.ultconse = 1});
    InsertLine(1, "3", "10.005");
    {
        Open(QStringLiteral("UPD"));
        ReadHeader();
        auto other = OtherProgram();
        ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACTTMP SET ultconsetmp = ultconsetmp WHERE numfacttmp = "
                                             "'00000123'")),
                  0);
        EnterLines();
        EXPECT_EQ(Shown(QStringLiteral("Registroreservado por otro")), 1);
        EXPECT_EQ(screen->Level(), 1);
        other->rollback();
        Exit();
    }
    {
        messages.clear();
        Open(QStringLiteral("UPD"));
        ReadHeader();
        EnterLines();
        ASSERT_EQ(screen->Level(), 2);
        const Currency subtotal = screen->Totals().subtotal;
        // The commit of the header lets the other user in, who then holds the line.
        gridtest::TypeIn(Grid(), 0, TFACTTMP::ColCantidad, QStringLiteral("5"));
        gridtest::Click(Grid(), 0, TFACTTMP::ColIeps);
        EXPECT_NE(screen->Totals().subtotal, subtotal);
        ASSERT_EQ(qv::data::CommitAll(), 0);
        auto other = OtherProgram();
        ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACTTMP1 SET cantidadtmp = cantidadtmp WHERE numfacttmp = "
                                             "'00000123'")),
                  0);
        SaveRow();
        EXPECT_EQ(Shown(QStringLiteral("Registroreservado por otro")), 1);
        EXPECT_EQ(screen->Totals().subtotal, subtotal);
        other->rollback();
        Exit();
        EXPECT_EQ(Currency::fromText(LineValue("cantidadtmp")), Money("3"));
    }
}

// ------------------------------------------------------------ deletes

TEST_P(Drafts, DeleteOfTheWholeDraft)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "answered Yes" : "answered No");
        Exec({QStringLiteral("DELETE FROM ZEP.FACTTMP1"), QStringLiteral("DELETE FROM ZEP.FACTTMP")});
        InsertDraft({.ultconse = 2});
        InsertLine(1, "3", "10.005");
        InsertLine(2, "1", "100");
        answerYes = yes;
        messages.clear();
        Open(QStringLiteral("DLT"));
        Pump();
        EXPECT_EQ(Shown(QStringLiteral("Eliminar toda la información enTabla Temporal de Documentos Fiscales  "
                                       "(Maestro)?")),
                  1);
        EXPECT_FALSE(screen->isLoaded());
        EXPECT_EQ(LineCount(), yes ? "0" : "2");
        EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP")), yes ? "0" : "1");
    }
}

TEST_P(Drafts, DeleteOfALineAndRefusalOfTheLastOne)
{
    InsertDraft({.ultconse = 2});
    InsertLine(1, "3", "10.005");
    InsertLine(2, "1", "100");
    Open(QStringLiteral("UPD"));
    ReadHeader();
    EnterLines();
    // The second line goes.
    gridtest::Click(Grid(), 1, TFACTTMP::ColArea);
    QTest::mouseClick(Ctl<QPushButton>("Btn_delete"), Qt::LeftButton);
    Pump();
    EXPECT_EQ(Shown(QStringLiteral("Realmente desea eliminar estos datos?")), 1);
    EXPECT_EQ(screen->Totals().subtotal, Money("30.02"));
    const Currency total = screen->Totals().total;
    // The last one cannot: the document would have no amount; its totals stay.
    gridtest::Click(Grid(), 0, TFACTTMP::ColArea);
    QTest::mouseClick(Ctl<QPushButton>("Btn_delete"), Qt::LeftButton);
    Pump();
    EXPECT_EQ(Shown(QStringLiteral("Este Documento no puede tener un importe cero ni negativo!!!")), 1);
    EXPECT_EQ(screen->Totals().subtotal, Money("30.02"));
    EXPECT_EQ(screen->Totals().total, total);
    EXPECT_EQ(Ctl<QLineEdit>("edtSubtotal")->text(), "30.02");
    Exit();
    EXPECT_EQ(LineCount(), "1");
    EXPECT_EQ(LineValue("consfactmp", 1), "1");
}

// ------------------------------------------------------------ line numbers

TEST_P(Drafts, LineNumbersFollowTheCounterAndStopAtItsLimit)
{
    const struct {
        int ultconse;
        bool accepted;
    } cases[] = {{4, true}, {98, true}, {99, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ultconse);
        Exec({QStringLiteral("DELETE FROM ZEP.FACTTMP1"), QStringLiteral("DELETE FROM ZEP.FACTTMP")});
        InsertDraft({.ultconse = c.ultconse});
        InsertLine(c.ultconse, "1", "100");
        messages.clear();
        Open(QStringLiteral("UPD"));
        ReadHeader();
        EnterLines();
        TypeLine(1, {});
        SaveRow();
        Exit();
        if (c.accepted) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(LineValue("consfactmp", c.ultconse + 1), QString::number(c.ultconse + 1));
            EXPECT_EQ(HeaderColumn("ultconsetmp"), QString::number(c.ultconse + 1));
        } else {
            EXPECT_GE(Shown(QStringLiteral("99 líneas")), 1) << messages.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(LineCount(), "1");
            EXPECT_EQ(HeaderColumn("ultconsetmp"), "99");
        }
    }
}

// ------------------------------------------------------------ preview

// The menu action "impprev" reaches the preview report: its output choice
// comes up (answered with Cancel here).
TEST_P(Drafts, PreviewActionShowsTheStoredDraftInTheViewer)
{
    // The worked draft: one line of 3 x 10.005 with 10 % discount, 8 % IEPS
    // and VAT on the IEPS gives 30.02 of sum, 3.00 of discount, 4.67 of VAT
    // and 33.85 in all.
    InsertDraft({.ultconse = 1});
    InsertLine(1, "3", "10.005");
    Open(QStringLiteral("UPD"));
    ReadHeader();
    const auto closeViewers = [] {
        for (auto* v : qv::report::ReportViewer::OpenViewers())
            delete v;
    };
    closeViewers();
    // The destination dialog answered as a user does: "Pantalla", "Aceptar".
    QString asked;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<AskDia2*>(QApplication::activeModalWidget()); d && asked.isEmpty()) {
            asked = d->windowTitle();
            zeptest::Choose(d->AskCombo[0], 0);
            zeptest::Press(d, QStringLiteral("AskBtn0"));
        }
    });
    poll.start(20);
    screen->QVDspMnu(BQVM_MOD::MenuBar(), QStringLiteral("impprev"));
    poll.stop();
    Pump();
    EXPECT_FALSE(asked.isEmpty());

    // What the viewer shows: one page of the draft FC-00000123 of client 10.
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_EQ(viewers.size(), 1);
    const qv::report::ReportDocument& doc = viewers.first()->document();
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList texts;
    for (const auto& item : doc.pages[0].items)
        if (item.kind == qv::report::ItemKind::Text)
            texts << doc.shownText(item.text).simplified();
    const QString page = texts.join(QLatin1Char('|'));
    for (const QString& text : {QStringLiteral("ESTA ES UNA FACTURA PREVIA NO VÁLIDA"),
                                QStringLiteral("DISTRIBUIDORA SAN ANGEL SA"), QStringLiteral("00000123"),
                                QStringLiteral("LECHE"), QStringLiteral("30.02"), QStringLiteral("3.00"),
                                QStringLiteral("4.67"), QStringLiteral("33.85"),
                                QStringLiteral("(TREINTA Y TRES PESOS 85/100 M.N.)")})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
    closeViewers();
}

INSTANTIATE_TEST_SUITE_P(Engines, Drafts, zeptest::BothEngines(), EngineName);

} // namespace

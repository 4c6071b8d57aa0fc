// The ageing panels and the client-with-balance list driven like a user:
// the client chosen in the list, dates typed, refresh, export.
#include "ReceivablesDb.h"

#include "revenue/receivables/AgeingDocuments.h"
#include "revenue/receivables/WCONSULTA_CXC1.h"
#include "revenue/receivables/WLISTASELECCIONSALDO.h"
#include "runtime/core/Ansi.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/core/DateText.h"
#include "runtime/ui/ShellAccess.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace receivablestest;
using qv::Currency;
using revenue::WCONSULTA_CXC1;
using revenue::WCONSULTA_CXC3;
using revenue::WLISTASELECCIONSALDO;

namespace {

// Runs `act` on the client list once it is open (the prompt waits for it).
void OnList(std::function<void(WLISTASELECCIONSALDO&)> act)
{
    QTimer::singleShot(0, zeptest::ThisTest(), [act] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* list = qobject_cast<WLISTASELECCIONSALDO*>(w); list && list->isOpen()) {
                act(*list);
                return;
            }
        ADD_FAILURE() << "the client list is not open";
    });
}

void TypeInto(QLineEdit* e, const QString& text)
{
    ASSERT_TRUE(e);
    e->setFocus();
    e->selectAll();
    e->del();
    QTest::keyClicks(e, text);
}

class ClientList : public ReceivablesDbTest {
protected:
    QStringList Names(WLISTASELECCIONSALDO& list)
    {
        QStringList out;
        for (int r = 0; r < list.Model()->rowCount(); ++r)
            out << list.Model()->index(r, 4).data().toString();
        return out;
    }
};

TEST_P(ClientList, FiltersByNameAndReturnsTheBalanceOfTheRfc)
{
    WLISTASELECCIONSALDO list;
    QString rfc = QStringLiteral("caller"), name;
    int number = 99;
    short branch = 7, unit = 3;
    Currency balance = Currency::fromInt(5);
    QStringList all, byName, byRfcAndName, byRfc;
    // The user works in the list while the call waits for it.
    QTimer::singleShot(0, zeptest::ThisTest(), [&] {
        all = Names(list);
        TypeInto(list.Filter(QStringLiteral("edtQVVCrazonsocial")), QStringLiteral("llave"));
        QTest::keyClick(list.Grid(), Qt::Key_F5);
        Pump();
        byName = Names(list);
        TypeInto(list.Filter(QStringLiteral("edtQVVCrazonsocial")), QStringLiteral("abc"));
        TypeInto(list.Filter(QStringLiteral("edtQVVC2028")), QStringLiteral("abc"));
        QTest::keyClick(list.Grid(), Qt::Key_F5);
        Pump();
        byRfcAndName = Names(list);
        TypeInto(list.Filter(QStringLiteral("edtQVVCrazonsocial")), QString());
        QTest::keyClick(list.Grid(), Qt::Key_F5);
        Pump();
        byRfc = Names(list);
        // The second client: its RFC is written " abc800101xy1"; both share it.
        zeptest::ClickCell(list.Grid(), list.Model()->index(1, 0));
        QTest::mouseClick(list.Button(QStringLiteral("Btn_enter")), Qt::LeftButton);
    });
    list.QVObjDsp(rfc, number, name, branch, unit, balance);
    Pump();
    EXPECT_EQ(all, (QStringList{"ABARROTES DEL NORTE", "ABARROTES DEL NORTE SUC. 2", "FERRETERIA LA LLAVE"}));
    EXPECT_EQ(byName, (QStringList{"FERRETERIA LA LLAVE"}));
    EXPECT_TRUE(byRfcAndName.isEmpty());   // no name contains "ABC"
    EXPECT_EQ(byRfc, (QStringList{"ABARROTES DEL NORTE", "ABARROTES DEL NORTE SUC. 2"}));
    EXPECT_FALSE(list.isOpen());
    EXPECT_EQ(rfc, "abc800101xy1");
    EXPECT_EQ(number, 11);
    EXPECT_EQ(name, "ABARROTES DEL NORTE SUC. 2");
    EXPECT_EQ(balance, Currency::fromText(u"1250.50"));   // 1000 + 250.50; unit 4's client not counted
    EXPECT_EQ(branch, 7);
    EXPECT_EQ(unit, 3);
}

TEST_P(ClientList, AmountsShowAndEscapeReturnsNothingChosen)
{
    WLISTASELECCIONSALDO list;
    QString rfc = QStringLiteral("caller"), name = QStringLiteral("caller");
    int number = 99;
    short branch = 7, unit = 3;
    Currency balance = Currency::fromInt(5);
    QStringList amounts;
    QTimer::singleShot(0, zeptest::ThisTest(), [&] {
        for (int r = 0; r < list.Model()->rowCount(); ++r)
            amounts << list.Model()->index(r, 5).data().toString();
        zeptest::ClickCell(list.Grid(), list.Model()->index(0, 0));
        QTest::keyClick(list.Grid(), Qt::Key_Escape);
    });
    list.QVObjDsp(rfc, number, name, branch, unit, balance);
    Pump();
    EXPECT_EQ(amounts, (QStringList{"1,000.00", "250.50", "0.00"}));   // no opening balance shows 0.00
    EXPECT_FALSE(list.isOpen());
    EXPECT_EQ(rfc, "");
    EXPECT_EQ(number, 0);
    EXPECT_EQ(name, "");
    EXPECT_EQ(balance, Currency());
}

class AgeingPanel : public ReceivablesDbTest {
protected:
    void SetUp() override
    {
        ReceivablesDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        previousOpener = qv::SetDesktopOpener([this](const QString& doc) {
            opened << doc;
            return true;
        });
    }
    void TearDown() override
    {
        qv::SetDesktopOpener(previousOpener);
        QDir::setCurrent(previous);
        ReceivablesDbTest::TearDown();
    }
    void Open(WCONSULTA_CXC1& panel, short branch = 7)
    {
        panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short unit = 3;
        QString environment = QStringLiteral("Desarrollo");
        panel.QVObjDsp(branch, unit, environment);
        Pump();
    }
    // Chooses the client of that row of the client list through the prompt.
    void Choose(WCONSULTA_CXC1& panel, int row)
    {
        OnList([row](WLISTASELECCIONSALDO& list) {
            zeptest::ClickCell(list.Grid(), list.Model()->index(row, 0));
            QTest::mouseClick(list.Button(QStringLiteral("Btn_enter")), Qt::LeftButton);
        });
        QTest::mouseClick(panel.Button(QStringLiteral("Btn_prompt")), Qt::LeftButton);
        Pump();
    }
    void TypeDate(WCONSULTA_CXC1& panel, const char* field, const QString& text)
    {
        TypeInto(panel.Field(QString::fromLatin1(field)), text);
        panel.Field(QStringLiteral("edtQVVSaldoinicialcxc"))->setFocus();   // leaving the field reads it
        Pump();
    }
    void Click(WCONSULTA_CXC1& panel, const char* button)
    {
        QTest::mouseClick(panel.Button(QString::fromLatin1(button)), Qt::LeftButton);
        Pump();
    }
    static QString Shown(WCONSULTA_CXC1& panel, const char* field) { return panel.Field(QString::fromLatin1(field))->text(); }
    static QString Today() { return qv::clock::Today().toString(QStringLiteral("dd/MM/yyyy")); }

    QTemporaryDir dir;
    QString previous;
    QStringList opened;
    qv::DesktopOpener previousOpener;
};

TEST_P(AgeingPanel, TotalsCoverTheWholeSelectionAndTheRetentionKeepsFourDecimals)
{
    // 250 open invoices of 116.00, a credit note with 500.00 pending, an
    // invoice with retban 1 and subtotal 1,234.56 partly collected.
    QStringList sql;
    for (int i = 1; i <= 250; ++i)
        sql << Insert({.numfact = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), .daysAgo = i});
    sql << Insert({.numfact = "00000900", .tipdoc = 3, .daysAgo = 3, .price = "500", .vat = "0"})
        << Insert({.numfact = "00000901", .daysAgo = 5, .price = "1234.56", .retban = 1, .collected = "382.7076"});
    Exec(sql);

    WCONSULTA_CXC3 panel;
    Open(panel);
    EXPECT_EQ(Shown(panel, "edtQVVFechainicial"), Today());
    EXPECT_EQ(Shown(panel, "edtQVVSucnombre"), "Sucursal Nuevo Leon");
    EXPECT_EQ(panel.Model()->rowCount(), 0);   // nothing is read before the first refresh
    Choose(panel, 0);
    EXPECT_EQ(Shown(panel, "edtQVVRfc"), "ABC800101XY1");
    EXPECT_EQ(Shown(panel, "edtQVVSaldoinicialcxc"), "1,250.50");
    EXPECT_EQ(Shown(panel, "edtQVVSaldoxcobrar"), "1,250.50");
    EXPECT_EQ(panel.Model()->rowCount(), 0);   // a new client does not reload the grid

    TypeDate(panel, "edtQVVFechainicial", qv::clock::Today().addDays(-400).toString(QStringLiteral("dd/MM/yyyy")));
    Click(panel, "Btn_refresh");
    // The grid shows its first page; the boxes total the whole selection:
    // 250 x 116 + 1,000.00 pending of the retention invoice; -500 credits.
    EXPECT_LT(panel.Model()->rowCount(), 252);
    EXPECT_EQ(Shown(panel, "edtQVVSumacargos"), "30,000.00");
    EXPECT_EQ(Shown(panel, "edtQVVSumaabonos"), "-500.00");
    EXPECT_EQ(Shown(panel, "edtQVVSaldoxcobrar"), "30,750.50");
    // Down to the end of the grid, as often as it takes: every document.
    panel.Grid()->setFocus();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QTest::keyClick(panel.Grid(), Qt::Key_End, Qt::ControlModifier);
            return panel.Model()->rowCount() >= 252;
        },
        5000));
    ASSERT_EQ(panel.Model()->rowCount(), 252);
    int retRow = -1, noteRow = -1;
    for (int r = 0; r < panel.Model()->rowCount(); ++r) {
        const QString folio = panel.Model()->cellText(r, WCONSULTA_CXC1::ColNumfact);
        if (folio == QLatin1String("00000901")) retRow = r;
        if (folio == QLatin1String("00000900")) noteRow = r;
    }
    ASSERT_GE(retRow, 0);
    ASSERT_GE(noteRow, 0);
    EXPECT_EQ(panel.Model()->cellText(retRow, WCONSULTA_CXC1::ColReten), "$ 49.38");
    EXPECT_EQ(panel.Model()->cellText(retRow, WCONSULTA_CXC1::ColTotal), "$ 1,382.71");
    EXPECT_EQ(panel.Model()->cellText(retRow, WCONSULTA_CXC1::ColPorCobrar), "1,000.00");
    EXPECT_EQ(panel.Model()->cellText(retRow, WCONSULTA_CXC1::ColDias), "5");
    EXPECT_EQ(panel.Model()->cellText(noteRow, WCONSULTA_CXC1::ColTipdoc), "Nota Credito");
    EXPECT_EQ(panel.Model()->cellText(noteRow, WCONSULTA_CXC1::ColPorCobrar), "500.00");
    EXPECT_EQ(panel.Model()->cellText(noteRow, WCONSULTA_CXC1::ColDias), "0");

    // Refreshing again gives the same totals.
    QTest::keyClick(panel.Grid(), Qt::Key_F5);
    Pump();
    EXPECT_EQ(Shown(panel, "edtQVVSaldoxcobrar"), "30,750.50");
    panel.Unload();
}

// Documents whose amounts are not whole cents before the total: the boxes
// add the exact balances, as the documents read with their lines add them
// (150.97, where adding each document's cents would give 151.59); a
// heading orders every document, also those not read yet.
TEST_P(AgeingPanel, BoxesAddTheExactBalancesAndAHeadingOrdersEveryDocument)
{
    QStringList sql;
    sql << Insert({.numfact = "00000001", .daysAgo = 4, .quantity = "3", .price = "0.335"})          // 1.1650
        << Insert({.numfact = "00000002", .daysAgo = 3, .quantity = "1.5", .price = "2.333", .retban = 1})  // 3.9195
        << Insert({.numfact = "00000003", .daysAgo = 2, .quantity = "2", .price = "10.005", .factreten = 1})  // 20.0100
        << Insert({.numfact = "00000004", .daysAgo = 1, .price = "99.995", .ieps = "0.08", .vatOnIeps = 1})  // 125.2750
        << Insert({.numfact = "00000005", .tipdoc = 3, .daysAgo = 2, .price = "0.335"})                  // 0.3850
        << Insert({.numfact = "00000006", .daysAgo = 2, .price = "10", .collected = "11.6"});           // paid
    for (int i = 10; i < 130; ++i)
        sql << Insert({.numfact = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), .daysAgo = 200 + i,
                       .quantity = "1", .price = "0.005"});   // 0.0050 each (its VAT 0.0008 is no cent)
    Exec(sql);
    const auto docs = revenue::receivables::LoadAgeingDocuments(
        {.branch = 7, .unit = 3, .first = qvdtfun_mod::IsoToDate(DaysAgo(400)), .last = qv::Date::Today(),
         .rfc = QStringLiteral("ABC800101XY1")},
        revenue::receivables::AgeingStatements::RangeReport());
    qv::Currency charges, credits;
    for (const auto& d : docs)
        (d.tipdoc == 3 ? credits : charges) += d.outstanding;
    EXPECT_EQ(charges.toFixed(4), "150.9695");   // 150.3695 + 120 x 0.0050
    EXPECT_EQ(credits.toFixed(4), "0.3850");

    WCONSULTA_CXC3 panel;
    Open(panel);
    Choose(panel, 0);
    TypeDate(panel, "edtQVVFechainicial", qv::clock::Today().addDays(-400).toString(QStringLiteral("dd/MM/yyyy")));
    Click(panel, "Btn_refresh");
    EXPECT_EQ(Shown(panel, "edtQVVSumacargos"), "150.97");
    EXPECT_EQ(Shown(panel, "edtQVVSumaabonos"), "-0.39");
    EXPECT_EQ(Shown(panel, "edtQVVSaldoxcobrar"), "1,401.08");   // 1,250.50 + 150.9695 - 0.3850
    EXPECT_LT(panel.Model()->rowCount(), int(docs.size()));

    // The folio, descending on the second click: the last folio first, the
    // paid one nowhere.
    zeptest::ClickHeading(panel.Grid(), WCONSULTA_CXC1::ColNumfact);
    zeptest::ClickHeading(panel.Grid(), WCONSULTA_CXC1::ColNumfact);
    Pump();
    ASSERT_EQ(panel.Model()->rowCount(), int(docs.size()));
    EXPECT_EQ(panel.Model()->cellText(0, WCONSULTA_CXC1::ColNumfact), "00000129");
    for (int r = 0; r < panel.Model()->rowCount(); ++r)
        EXPECT_NE(panel.Model()->cellText(r, WCONSULTA_CXC1::ColNumfact), "00000006");
    panel.Unload();
}

TEST_P(AgeingPanel, CutOffPanelDatesInvalidDateAndExport)
{
    Exec(Insert({.numfact = "00000001", .daysAgo = 0}) + Insert({.numfact = "00000002", .daysAgo = -1}));
    WCONSULTA_CXC1 panel;
    Open(panel, 7);
    EXPECT_EQ(Shown(panel, "edtQVVFechainicial"), "01/01/2020");
    EXPECT_EQ(Shown(panel, "edtQVVFechafinal"), "01/01/2020");
    EXPECT_FALSE(panel.Field(QStringLiteral("edtQVVFechainicial"))->isEnabled());
    EXPECT_FALSE(panel.Button(QStringLiteral("Uniopera"))->isEnabled());   // branch 7, not 1
    Choose(panel, 0);

    TypeDate(panel, "edtQVVFechafinal", QStringLiteral("31/02/2024"));
    EXPECT_EQ(messages.filter(QStringLiteral("Fecha inválida")).size(), 1);
    // The held date is the empty date, and the box shows it: blank.
    EXPECT_EQ(Shown(panel, "edtQVVFechafinal"), QString());
    Click(panel, "Btn_refresh");
    EXPECT_EQ(panel.Model()->rowCount(), 0);

    TypeDate(panel, "edtQVVFechafinal", qv::clock::Today().addDays(5).toString(QStringLiteral("dd/MM/yyyy")));
    // A changed date reloads when the grid takes the focus.
    panel.Grid()->setFocus();
    Pump();
    EXPECT_EQ(panel.Model()->rowCount(), 2);

    Click(panel, "Confirmar");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened.first()).fileName(), "SaldoCte_cxc1_ 7 3.XLS");
    QFile f(opened.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = qv::FromAnsi(f.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("SALDO INICIAL :")));
    // Today's document ages in the first column; tomorrow's in none:
    // 1,250.50 + 116.00.
    EXPECT_TRUE(html.contains(QStringLiteral("1,366.50"))) << qPrintable(html.right(600));
    panel.Unload();
}

// The cut-off ageing paged to its end while another program moves
// documents' dates across the part of the list read when the boxes were
// added up (the embedded engine has read a few pages ahead of the grid by
// then): the clerk sees every document once, at its place in the list as it
// stood at the refresh; a moved document neither twice nor missing.
TEST_P(AgeingPanel, PagedWhileAnotherProgramMovesDocumentsDatesEveryDocumentShowsOnce)
{
    constexpr int kDocuments = 400;
    const auto folio = [](int i) { return QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')); };
    QStringList sql;
    for (int i = 1; i <= kDocuments; ++i)   // the oldest first
        sql << Insert({.numfact = folio(i), .daysAgo = kDocuments + 1 - i});
    Exec(sql);

    WCONSULTA_CXC1 panel;
    Open(panel);
    Choose(panel, 0);
    TypeDate(panel, "edtQVVFechafinal", Today());   // the cut-off
    Click(panel, "Btn_refresh");
    ASSERT_GT(panel.Model()->rowCount(), 0);
    ASSERT_LT(panel.Model()->rowCount(), 200) << "the rest of the list is to be read";
    EXPECT_EQ(panel.Model()->cellText(2, WCONSULTA_CXC1::ColNumfact), folio(3));

    // Another program dates the third document, on the page shown, as the
    // 350th, not read yet, and the 300th before every other.
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    const QString move = QStringLiteral("UPDATE ZEP.FACT SET fecfact = '%1 00:00:00' WHERE emfc = 7 AND numfact = '%2'");
    for (const QString& s : {move.arg(DaysAgo(kDocuments + 1 - 350), folio(3)), move.arg(DaysAgo(kDocuments + 10), folio(300))})
        ASSERT_EQ(other->exec(s), 0) << other->error().message.toStdString();
    ASSERT_EQ(other->commit(), 0) << other->error().message.toStdString();
    other.reset();

    // Down to the end of the grid, as often as it takes, and once more.
    panel.Grid()->setFocus();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            QTest::keyClick(panel.Grid(), Qt::Key_End, Qt::ControlModifier);
            return panel.Model()->rowCount() >= kDocuments;
        },
        5000));
    QTest::keyClick(panel.Grid(), Qt::Key_End, Qt::ControlModifier);
    Pump();
    QStringList shown, twice;
    for (int r = 0; r < panel.Model()->rowCount(); ++r) {
        const QString f = panel.Model()->cellText(r, WCONSULTA_CXC1::ColNumfact);
        if (shown.contains(f))
            twice << f;
        shown << f;
    }
    EXPECT_EQ(twice, QStringList());
    QStringList expected;
    for (int i = 1; i <= kDocuments; ++i)
        expected << folio(i);
    for (const QString& f : expected)
        EXPECT_TRUE(shown.contains(f)) << f.toStdString() << " is not shown";
    EXPECT_TRUE(shown == expected) << "the grid's order is not the list's as it stood";
    panel.Unload();
}

INSTANTIATE_TEST_SUITE_P(Engines, ClientList, zeptest::BothEngines(), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, AgeingPanel, zeptest::BothEngines(), EngineName);

} // namespace

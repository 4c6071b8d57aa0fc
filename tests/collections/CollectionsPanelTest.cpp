// The collections panel and its dialog driven like a clerk: filters typed,
// the refresh button, marks ticked with the keyboard in the grid, the dialog
// filled and confirmed, the undo right and question, review dates cleared.
#include "CollectionsDb.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "revenue/collections/WWPAPLICACOBROFACTURA.h"
#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "security/SecurityProgram.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace collectionstest;
using revenue::WWPAPLICACOBROFACTURA;
using revenue::WWPCONTROLCOBRANZAVW;

namespace {

void TypeInto(QLineEdit* e, const QString& text)
{
    ASSERT_TRUE(e);
    e->setFocus();
    e->selectAll();
    e->del();
    QTest::keyClicks(e, text);
}

// Chooses an entry of a list as a user does: typing the start of its caption.
void Choose(QComboBox* c, const QString& caption)
{
    ASSERT_TRUE(c);
    c->setFocus();
    QTest::keyClicks(c, caption);
    EXPECT_TRUE(c->currentText().startsWith(caption)) << c->objectName().toStdString() << ": "
                                                      << c->currentText().toStdString();
}

template <class T>
T* OpenScreen()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* s = qobject_cast<T*>(w); s && s->isOpen())
            return s;
    return nullptr;
}

class CollectionsPanel : public CollectionsDbTest {
protected:
    void SetUp() override
    {
        CollectionsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({"INSERT INTO ZEP.BCBANCO (bnumban, bnomban) VALUES (1234, 'BANCO PRUEBA')",
              "INSERT INTO ZEP.BKCUENTABANCARIA (bnumban, SucCve, UopCve, bnumcta, ctaliga, numecta, bsucur, ctachq, "
              "ctacondis) VALUES (1234, 1, 1, 1, 1, '77788899900', 1, 1, 1)"});
        qv::security::Session::Start(QStringLiteral("COBRANZA1"));
    }
    void TearDown() override
    {
        if (panel && panel->isOpen())
            panel->Unload();
        panel.reset();
        qv::security::Session::End();
        QV_DISP_MOD::IniFile.clear();
        CollectionsDbTest::TearDown();
    }

    void Open(short branch = 1, short unit = 1)
    {
        panel = std::make_unique<WWPCONTROLCOBRANZAVW>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        QString account = QStringLiteral("COBRANZA1");
        panel->QVObjDsp(branch, unit, account);
        Pump();
    }
    QLineEdit* Edit(const char* name) { return panel->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    void Click(const char* button)
    {
        QPushButton* b = panel->Button(QString::fromLatin1(button));
        ASSERT_TRUE(b) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        Pump();
    }
    // Every document of the year, reviewed or not, then the refresh button.
    void ListAll()
    {
        TypeInto(Edit("edtQVVVfechainicio"), "01/01/2026");
        TypeInto(Edit("edtQVVVfechafin"), "31/12/2026");
        TypeInto(Edit("edtQVVVfecharevini"), "");
        TypeInto(Edit("edtQVVVfecharevfin"), "");
        Click("Btn_refres");
    }
    QStringList Listed()
    {
        QStringList out;
        for (int r = 0; r < panel->Model()->rowCount(); ++r)
            out << panel->Model()->cellText(r, WWPCONTROLCOBRANZAVW::ColSerie) + u'-' +
                       panel->Model()->cellText(r, WWPCONTROLCOBRANZAVW::ColFolio);
        return out;
    }
    int RowOf(const QString& seriesFolio) { return int(Listed().indexOf(seriesFolio)); }
    // Ticks or clears the mark of a row with the space bar.
    void Tick(const QString& seriesFolio)
    {
        const int row = RowOf(seriesFolio);
        ASSERT_GE(row, 0) << seriesFolio.toStdString();
        QTableView* g = panel->Grid();
        zeptest::ClickCell(g, panel->Model()->index(row, WWPCONTROLCOBRANZAVW::ColMark));
        QTest::keyClick(g, Qt::Key_Space);
        Pump();
    }
    bool Ticked(const QString& seriesFolio)
    {
        return panel->Model()->ticked(RowOf(seriesFolio), WWPCONTROLCOBRANZAVW::ColMark);
    }
    void AllowUndo(const QString& accounts)
    {
        iniDir = std::make_unique<QTemporaryDir>();
        const QString path = iniDir->filePath("UTERVAL.INI");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[UTERVAL]\nUndoCollectionAccounts=" + accounts + "\n").toUtf8());
        f.close();
        QV_DISP_MOD::IniFile = path;
    }
    // Fills and confirms the collection dialog when it opens.
    void WhenDialogOpens(std::function<void(WWPAPLICACOBROFACTURA&)> fill)
    {
        QTimer::singleShot(0, zeptest::ThisTest(), [fill] {
            if (auto* d = OpenScreen<WWPAPLICACOBROFACTURA>())
                fill(*d);
        });
    }

    std::unique_ptr<WWPCONTROLCOBRANZAVW> panel;
    std::unique_ptr<QTemporaryDir> iniDir;
};

TEST_P(CollectionsPanel, ListsOnlyUncollectedUncancelledNonReceiptsAfterTheRefresh)
{
    AddOwn({.folio = "00000011"});
    AddOwn({.folio = "00000012", .paid = "2026-11-25", .status = 1});
    AddOwn({.folio = "00000013", .cancel = "X"});
    AddOwn({.folio = "00000014", .tipdoc = 2});
    AddOwn({.series = "NC", .folio = "00000015", .tipdoc = 3});
    AddCopy(501);
    AddCopy(502, "K", "1160", "2026-11-30");
    Open();
    EXPECT_EQ(panel->Model()->rowCount(), 0);
    ListAll();
    const QStringList rows = Listed();
    for (const char* in : {"A-00000011", "NC-00000015", "K-00000501"})
        EXPECT_TRUE(rows.contains(QString::fromLatin1(in))) << in;
    for (const char* out : {"A-00000012", "A-00000013", "A-00000014", "K-00000502"})
        EXPECT_FALSE(rows.contains(QString::fromLatin1(out))) << out;

    // A credit note keeps no mark; an invoice does.
    Tick("NC-00000015");
    EXPECT_EQ(Shown("El documento no es una factura."), 1);
    EXPECT_FALSE(Ticked("NC-00000015"));
    Tick("A-00000011");
    EXPECT_TRUE(Ticked("A-00000011"));
    // "Marcar Todas" then "Desmarcar Todas": invoices only.
    Click("Btnmarcar");
    EXPECT_TRUE(Ticked("K-00000501"));
    EXPECT_FALSE(Ticked("NC-00000015"));
    EXPECT_EQ(panel->Button("Btnmarcar")->text(), "Desmarcar Todas");
    Click("Btnmarcar");
    EXPECT_FALSE(Ticked("A-00000011"));
}

// Each filter given narrows the list by itself; the period takes its last day
// whatever the time stored, and the amounts come from the document's lines.
TEST_P(CollectionsPanel, EachFilterGivenNarrowsTheListAndThePeriodTakesItsLastDay)
{
    AddOwn({.folio = "00000031", .date = "2026-11-30", .quantity = "3", .price = "33.33"});
    Exec({"UPDATE ZEP.FACT SET fecfact = '2026-11-30 18:30:00' WHERE numfact = '00000031'"});
    AddOwn({.folio = "00000032"});
    AddOwn({.series = "B", .folio = "00000033"});
    AddOwn({.folio = "00000034", .paid = "2026-11-25", .status = 1});
    AddOwn({.series = "NC", .folio = "00000035", .tipdoc = 3});
    AddOwn({.folio = "00000036", .date = "2026-12-01"});
    AddCopy(501);
    struct Case {
        const char* what;
        std::function<void()> filter;
        QStringList listed;
    };
    const Case cases[] = {
        {"the period alone", [] {}, {"A-00000031", "A-00000032", "B-00000033", "K-00000501", "NC-00000035"}},
        {"a folio range",
         [&] {
             TypeInto(Edit("edtQVVVfolioini"), "32");
             TypeInto(Edit("edtQVVVfoliofin"), "33");
         },
         {"A-00000032", "B-00000033"}},
        {"one series",
         [&] {
             QTest::mouseClick(panel->findChild<QCheckBox*>("chkQVVVallseries"), Qt::LeftButton);
             TypeInto(Edit("edtQVVVseriefin"), "B");
         },
         {"B-00000033"}},
        {"the commercial system",
         [&] {
             QTest::mouseClick(panel->findChild<QCheckBox*>("chkQVVVallsistema"), Qt::LeftButton);
             Choose(panel->findChild<QComboBox*>("cmbQVVVsistemafin"), "KELD");
         },
         {"K-00000501"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (panel)
            panel->Unload();
        Open(1, 2);
        TypeInto(Edit("edtQVVVfechainicio"), "01/11/2026");
        TypeInto(Edit("edtQVVVfechafin"), "30/11/2026");
        TypeInto(Edit("edtQVVVfecharevini"), "");
        TypeInto(Edit("edtQVVVfecharevfin"), "");
        c.filter();
        Click("Btn_refres");
        EXPECT_EQ(Listed(), c.listed);
    }
    panel->Unload();
    Open(1, 2);
    ListAll();
    // 3 x 33.33 = 99.99 with 16.00 of VAT
    EXPECT_EQ(panel->Model()->cellText(RowOf("A-00000031"), WWPCONTROLCOBRANZAVW::ColTotal).trimmed(), "115.99");
}

// Each row shows the names of its branch, unit, warehouse, channel and bank
// from their catalogs, blank where a catalog lacks the key; a warehouse
// written twice in its catalog still lists each document once.
TEST_P(CollectionsPanel, EachRowShowsTheNamesItsKeysHaveInTheCatalogs)
{
    AddOwn({.folio = "00000041"});
    AddOwn({.folio = "00000042"});
    AddOwn({.folio = "00000043"});
    AddCopy(501);
    // The catalog of warehouses is not emptied between tests: the twice
    // written warehouse goes when the test ends.
    const auto removed = qScopeGuard([this] { Exec({"DELETE FROM ZEP.VW_ALM_VOSK WHERE AlmCve = 9"}); });
    Exec({"UPDATE ZEP.FACT SET cvecanxx = 1, bancopago = 1234 WHERE numfact = '00000041'",
          "UPDATE ZEP.FACT SET alfc = 8 WHERE numfact = '00000042'",
          "UPDATE ZEP.FACT SET alfc = 9 WHERE numfact = '00000043'",
          "INSERT INTO ZEP.VW_ALM_VOSK (SucCve, UopCve, AlmCve, AlmDes) VALUES (1, 2, 9, 'ALMACEN NUEVE')",
          "INSERT INTO ZEP.VW_ALM_VOSK (SucCve, UopCve, AlmCve, AlmDes) VALUES (1, 2, 9, 'ALMACEN NUEVE')"});
    Open(1, 2);
    ListAll();
    struct Names {
        const char* row;
        QStringList names;   // branch, unit, warehouse, channel, bank
    };
    const Names rows[] = {
        {"A-00000041", {"Oficinas Centrales", "Unidad Norte", "ALMACEN NORTE", "VENTA DIRECTA", "BANCO PRUEBA"}},
        {"A-00000042", {"Oficinas Centrales", "Unidad Norte", "", "", ""}},
        {"A-00000043", {"Oficinas Centrales", "Unidad Norte", "ALMACEN NUEVE", "", ""}},
        {"K-00000501", {"Oficinas Centrales", "Unidad Norte", "ALMACEN NORTE", "", ""}},
    };
    for (const Names& n : rows) {
        SCOPED_TRACE(n.row);
        EXPECT_EQ(Listed().count(QString::fromLatin1(n.row)), 1);
        const int r = RowOf(QString::fromLatin1(n.row));
        ASSERT_GE(r, 0);
        QStringList shown;
        for (const int column : {3, 5, 7, 23, 28})
            shown << panel->Model()->cellText(r, column).trimmed();
        EXPECT_EQ(shown, n.names);
    }
}

// A long list comes a page at a time; marking all marks every document of it.
TEST_P(CollectionsPanel, ALongListComesByPagesAndMarkingAllTakesEveryDocument)
{
    for (int i = 1; i <= 150; ++i)
        AddOwn({.folio = QStringLiteral("%1").arg(1000 + i, 8, 10, QLatin1Char('0'))});
    Open(1, 2);
    ListAll();
    EXPECT_LE(panel->Model()->rowCount(), 101);
    EXPECT_GE(panel->Model()->rowCount(), 100);
    // scrolling to the end brings the rest
    panel->Grid()->setFocus();
    QTest::keyClick(panel->Grid(), Qt::Key_End, Qt::ControlModifier);
    Pump();
    panel->Grid()->scrollToBottom();
    Pump();
    const int all = panel->Model()->rowCount();
    EXPECT_GE(all, 150);
    EXPECT_GE(RowOf("A-00001150"), 0);

    panel->Unload();
    Open(1, 2);
    ListAll();
    Click("Btnmarcar");
    EXPECT_EQ(panel->Model()->rowCount(), all);
    EXPECT_TRUE(Ticked("A-00001150"));
    EXPECT_TRUE(Ticked("A-00001001"));
}

// A heading orders the whole list, the rows the grid has not shown yet too.
TEST_P(CollectionsPanel, AHeadingOrdersTheWholeOfALongList)
{
    for (int i = 1; i <= 150; ++i)   // the later the folio, the earlier its date
        AddOwn({.folio = QStringLiteral("%1").arg(1000 + i, 8, 10, QLatin1Char('0')),
                .date = QDate(2026, 11, 30).addDays(-i).toString(Qt::ISODate)});
    Open(1, 2);
    ListAll();
    ASSERT_LE(panel->Model()->rowCount(), 101);
    zeptest::ClickHeading(panel->Grid(), 13);   // "Fecha"
    Pump();
    const QStringList rows = Listed();
    ASSERT_GE(rows.indexOf("A-00001150"), 0);
    EXPECT_LT(rows.indexOf("A-00001150"), rows.indexOf("A-00001149"));
    EXPECT_LT(rows.indexOf("A-00001002"), rows.indexOf("A-00001001"));
}

TEST_P(CollectionsPanel, CalendarAndCalculatorFillTheFiltersForTheNextRefresh)
{
    AddOwn({.folio = "00070011", .date = "2026-01-05"});
    AddOwn({.folio = "00070012"});
    Open();
    TypeInto(Edit("edtQVVVfolioini"), "70000");
    TypeInto(Edit("edtQVVVfoliofin"), "79999");
    ListAll();
    ASSERT_EQ(Listed(), (QStringList{"A-00070011", "A-00070012"}));

    // the right button on a date: the calendar on the field's date, a week
    // later chosen with the keys
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* pop = QApplication::activePopupWidget();
        if (!pop || pop->objectName() != "FQVCalendar")
            return;
        poll.stop();
        auto* cal = pop->findChild<QCalendarWidget*>();
        QWidget* view = cal->focusProxy() ? cal->focusProxy() : cal;
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
    });
    poll.start(10);
    QTest::mouseClick(Edit("edtQVVVfechainicio"), Qt::RightButton);
    poll.stop();
    EXPECT_EQ(Edit("edtQVVVfechainicio")->text(), "08/01/2026");
    // no reload of its own: shown at the next refresh
    panel->Grid()->setFocus();
    Pump();
    EXPECT_EQ(Listed(), (QStringList{"A-00070011", "A-00070012"}));
    Click("Btn_refres");
    EXPECT_EQ(Listed(), QStringList{"A-00070012"});

    // the right button on a folio: the calculator
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* calc = qobject_cast<Calc*>(QApplication::activeModalWidget())) {
            poll.stop();
            QTest::keyClicks(calc, "70011");
            QTest::mouseClick(calc->findChild<QPushButton*>("Select"), Qt::LeftButton);
        }
    });
    poll.start(10);
    QTest::mouseClick(Edit("edtQVVVfoliofin"), Qt::RightButton);
    poll.stop();
    EXPECT_EQ(Edit("edtQVVVfoliofin")->text().remove(',').trimmed(), "70011");
    panel->Grid()->setFocus();
    Pump();
    EXPECT_EQ(Listed(), QStringList{"A-00070012"});
    Click("Btn_refres");
    EXPECT_TRUE(Listed().isEmpty());
}

// A ninth digit typed into a folio box gives the largest folio, with a beep,
// and the list is filtered by it.
TEST_P(CollectionsPanel, ANinthFolioDigitGivesTheLargestFolioWithABeep)
{
    AddOwn({.folio = "99999999"});
    AddOwn({.folio = "00000011"});
    int beeps = 0;
    QV_AXFUN::SetBeepHandler([&] { ++beeps; });
    Open();
    struct Case {
        const char* field;
        const char* typed;
        const char* shown;
        int beeps;
    };
    const Case cases[] = {
        {"edtQVVVfoliofin", "12345678", "12345678", 0},
        {"edtQVVVfolioini", "123456789", "99999999", 1},
        {"edtQVVVfoliofin", "987654321", "99999999", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        beeps = 0;
        TypeInto(Edit(c.field), QString::fromLatin1(c.typed));
        QTest::keyClick(Edit(c.field), Qt::Key_Tab);
        Pump();
        EXPECT_EQ(Edit(c.field)->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(beeps, c.beeps);
    }
    ListAll();
    EXPECT_EQ(Listed(), QStringList{"A-99999999"});
    QV_AXFUN::SetBeepHandler(nullptr);
}

// The filters open on every value: each "all" ticked, its list disabled, the
// client's tick fixed; a work area pins its branch and unit. Clicking an
// "all" frees or fixes its list, and the branch's takes unit and warehouse
// with it.
TEST_P(CollectionsPanel, TheFiltersOpenOnEveryValueAndTheirAllTicksFreeOrFixTheirLists)
{
    const auto box = [this](const char* n) { return panel->findChild<QCheckBox*>(QString::fromLatin1(n)); };
    const auto list = [this](const char* n) { return panel->findChild<QComboBox*>(QString::fromLatin1(n)); };
    const auto click = [&](const char* n) {
        QTest::mouseClick(box(n), Qt::LeftButton, {}, QPoint(4, box(n)->height() / 2));
        Pump();
    };
    for (const bool pinned : {false, true}) {
        SCOPED_TRACE(pinned);
        Open(pinned ? 2 : 1, pinned ? 3 : 1);
        for (const char* n : {"chkQVVVallsistema", "chkQVVVallstatus", "chkQVVValltipdocto", "chkQVVVallcanal",
                              "chkQVVVallseries", "chkQVVVallcte"})
            EXPECT_TRUE(box(n)->isChecked()) << n;
        EXPECT_FALSE(box("chkQVVVallcte")->isEnabled());
        for (const char* n : {"chkQVVVallsuc", "chkQVVValluo"}) {
            EXPECT_EQ(box(n)->isChecked(), !pinned) << n;
            EXPECT_EQ(box(n)->isEnabled(), !pinned) << n;
        }
        EXPECT_EQ(box("chkQVVVallalm")->isChecked(), !pinned);
        for (const char* n : {"cmbQVVVsistemafin", "cmbQVVVsuccvefin", "cmbQVVVcveuofin", "cmbQVVValmcvefin",
                              "cmbQVVVstatusfacturafin", "cmbQVVVtipodocumentofin", "cmbQVVVcanalfin",
                              "cmbQVVVctenomini"})
            EXPECT_FALSE(list(n)->isEnabled()) << n;
        EXPECT_FALSE(Edit("edtQVVVseriefin")->isEnabled());
        panel->Unload();
        Pump();
    }
    Open();
    click("chkQVVVallsistema");
    EXPECT_TRUE(list("cmbQVVVsistemafin")->isEnabled());
    EXPECT_TRUE(box("chkQVVVallcte")->isEnabled());
    click("chkQVVVallsuc");
    click("chkQVVValluo");
    click("chkQVVVallalm");
    for (const char* n : {"cmbQVVVsuccvefin", "cmbQVVVcveuofin", "cmbQVVValmcvefin"})
        EXPECT_TRUE(list(n)->isEnabled()) << n;
    click("chkQVVVallsuc");
    for (const char* n : {"chkQVVValluo", "chkQVVVallalm"})
        EXPECT_TRUE(box(n)->isChecked()) << n;
    for (const char* n : {"cmbQVVVsuccvefin", "cmbQVVVcveuofin", "cmbQVVValmcvefin"})
        EXPECT_FALSE(list(n)->isEnabled()) << n;
    click("chkQVVVallsistema");
    EXPECT_FALSE(list("cmbQVVVsistemafin")->isEnabled());
    EXPECT_TRUE(box("chkQVVVallcte")->isChecked());
    EXPECT_FALSE(box("chkQVVVallcte")->isEnabled());
}

TEST_P(CollectionsPanel, TheDialogRefusesIncompleteCollectionData)
{
    struct Case {
        const char* name;
        QString date;
        const char* form;
        const char* number;
        bool bank, account;
        const char* message;
    };
    const QString tomorrow = qv::Date::Today().addDays(1).toQDate().toString("dd/MM/yyyy");
    const QString today = qv::Date::Today().toQDate().toString("dd/MM/yyyy");
    const Case cases[] = {
        {"tomorrow", tomorrow, "Cheque", "5", true, true, "Fecha de cobro inválida"},
        {"blank date", "", "Cheque", "5", true, true, "Fecha de cobro inválida"},
        {"cheque without number", today, "Cheque", "0", true, true, "Especifique el número de cheque o transferencia"},
        {"no bank", today, "Transferencia", "7", false, false, "Seleccione el banco."},
        {"no account", today, "Efectivo", "0", true, false, "Especifique el número de cuenta."},
    };
    for (const Case& c : cases) {
        messages.clear();
        WWPAPLICACOBROFACTURA d;
        d.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1, form = 0, bank = 0;
        QString account;
        qv::Date date;
        qint64 number = 0;
        d.QVObjDsp(branch, unit, account, date, form, number, bank);
        Pump();
        TypeInto(d.findChild<QLineEdit*>("edtQVVfechacobro"), c.date);
        Choose(d.findChild<QComboBox*>("cmbQVVformacobro"), QString::fromLatin1(c.form));
        if (QString::fromLatin1(c.form) != "Efectivo")
            TypeInto(d.findChild<QLineEdit*>("edtQVVreferenciacobro"), QString::fromLatin1(c.number));
        if (c.bank)
            Choose(d.findChild<QComboBox*>("cmbQVVbancoabono"), "BANCO P");
        if (c.account)
            Choose(d.findChild<QComboBox*>("cmbQVVcuentaabono"), "7778");
        QTest::mouseClick(d.Button("Btn_enter"), Qt::LeftButton);
        Pump();
        EXPECT_EQ(Shown(QString::fromUtf8(c.message)), 1) << c.name << ": " << messages.join(" | ").toStdString();
        EXPECT_TRUE(d.isOpen()) << c.name;
        d.Unload();
        Pump();
    }
    // An impossible date is named when the field is left.
    messages.clear();
    WWPAPLICACOBROFACTURA d;
    d.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1, form = 0, bank = 0;
    QString account;
    qv::Date date;
    qint64 number = 0;
    d.QVObjDsp(branch, unit, account, date, form, number, bank);
    Pump();
    TypeInto(d.findChild<QLineEdit*>("edtQVVfechacobro"), "31/02/2024");
    d.findChild<QComboBox*>("cmbQVVformacobro")->setFocus();
    Pump();
    EXPECT_EQ(Shown("Fecha inválida"), 1);
    d.Unload();
}

TEST_P(CollectionsPanel, ApplyingThreeOwnInvoicesAndTwoCopies)
{
    for (const char* f : {"00000011", "00000012", "00000013"})
        AddOwn({.folio = QString::fromLatin1(f)});
    AddCopy(501);
    AddCopy(502);
    Open();
    ListAll();
    for (const char* r : {"A-00000011", "A-00000012", "A-00000013", "K-00000501", "K-00000502"})
        Tick(QString::fromLatin1(r));
    const QString today = qv::Date::Today().toQDate().toString("dd/MM/yyyy");
    WhenDialogOpens([today](WWPAPLICACOBROFACTURA& d) {
        TypeInto(d.findChild<QLineEdit*>("edtQVVfechacobro"), today);
        Choose(d.findChild<QComboBox*>("cmbQVVformacobro"), "Transferencia");
        TypeInto(d.findChild<QLineEdit*>("edtQVVreferenciacobro"), "4455");
        Choose(d.findChild<QComboBox*>("cmbQVVbancoabono"), "BANCO P");
        Choose(d.findChild<QComboBox*>("cmbQVVcuentaabono"), "7778");
        QTest::mouseClick(d.Button("Btn_enter"), Qt::LeftButton);
    });
    Click("Btn_cance1");
    EXPECT_EQ(Shown("Terminado"), 3);
    EXPECT_EQ(Peek("SELECT COUNT(*) FROM ZEP.BKTEMFACT WHERE FNumCtaDoc = FCtaCLABEDoc AND FEnviado = 0 AND SucCve = 1 "
                   "AND UopCve = 2 AND FSerieDoc = 'A'"),
              "3");
    EXPECT_EQ(CopyColumn(501, "Statussc"), "1");
    EXPECT_EQ(CopyColumn(502, "cuentasc"), "77788899900");
    EXPECT_EQ(OwnColumn("A", "00000013", "bancopago"), "1234");
    for (const char* r : {"A-00000011", "A-00000012", "A-00000013", "K-00000501", "K-00000502"})
        EXPECT_LT(RowOf(QString::fromLatin1(r)), 0) << r;
}

TEST_P(CollectionsPanel, UndoNeedsAnAllowedAccountAndItsAnswer)
{
    // Collected with an empty collection date: still listed.
    AddOwn({.folio = "00000021", .status = 1});
    Exec({"UPDATE ZEP.FACT SET formapago = 1, bancopago = 1234, cuentapago = '77788899900', numcheqpago = 9 "
          "WHERE numser = 'A' AND numfact = '00000021'"});
    AllowUndo("JEFE1, otro");
    Open();
    ListAll();
    Tick("A-00000021");
    Click("Btnundo");
    EXPECT_EQ(Shown("No cuenta con los privilegios suficientes."), 1);
    EXPECT_EQ(Shown("NO cobradas"), 0);
    EXPECT_EQ(OwnColumn("A", "00000021", "statuspago"), "1");

    AllowUndo("JEFE1, cobranza1 ");   // trimmed, any case
    answerYes = false;
    Click("Btnundo");
    EXPECT_EQ(Shown("¿Está seguro de marcar las facturas seleccionadas como NO cobradas?"), 1);
    EXPECT_EQ(OwnColumn("A", "00000021", "statuspago"), "1");
    answerYes = true;
    Click("Btnundo");
    EXPECT_EQ(Shown("NO cobradas"), 2);
    EXPECT_TRUE(OwnColumn("A", "00000021", "fechapago").startsWith("0001-01-01"));
    EXPECT_EQ(OwnColumn("A", "00000021", "statuspago"), "0");
    EXPECT_EQ(OwnColumn("A", "00000021", "bancopago"), "0");
    EXPECT_FALSE(Ticked("A-00000021"));   // reloaded
}

// "Quita Fecha de Revisión" on an own document and a copy ticked: both lose
// their review date, and so does the own document of the same branch, unit,
// series and folio in another warehouse (rows made before a series and folio
// named one document).
TEST_P(CollectionsPanel, ClearingReviewDatesOfAnOwnDocumentAndACopy)
{
    AddOwn({.folio = "00000031", .review = "2026-12-01"});
    Exec({"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, fecrevision) "
          "VALUES (1, 2, 9, 'A', '00000031', 3, 1, '2026-12-01 00:00:00')"});
    AddCopy(31, "A");
    Exec({"UPDATE ZEP.FACTURACIONKELD SET fecrevisionsc = '2026-12-01 00:00:00'"});
    Open();
    ListAll();
    // the two rows of A-00000031 of warehouse 2: the own document and the copy
    int ticked = 0;
    for (int r = 0; r < panel->Model()->rowCount(); ++r)
        if (panel->Model()->cellText(r, WWPCONTROLCOBRANZAVW::ColSerie) == "A"
            && panel->Model()->cellText(r, 6).trimmed() == "2") {
            QTableView* g = panel->Grid();
            zeptest::ClickCell(g, panel->Model()->index(r, WWPCONTROLCOBRANZAVW::ColMark));
            QTest::keyClick(g, Qt::Key_Space);
            ++ticked;
        }
    ASSERT_EQ(ticked, 2);
    Click("qvBtn80");
    EXPECT_EQ(Shown("La factura ya no tiene fecha de revisión..."), 2);
    EXPECT_TRUE(OwnColumn("A", "00000031", "fecrevision").startsWith("0001-01-01"));
    // the document of the same series and folio in warehouse 9 too
    EXPECT_TRUE(Peek("SELECT fecrevision FROM ZEP.FACT WHERE alfc = 9").startsWith("0001-01-01"));
    EXPECT_TRUE(Peek("SELECT fecrevisionsc FROM ZEP.FACTURACIONKELD WHERE numfactsc = 31").startsWith("0001-01-01"));
}

// Three marked invoices, the second written by another program that does not
// commit. Each press meets it through the program's own "Registro ocupado"
// window and the clerk presses its "Cancelar": the window is not shown again
// and the press ends there. The collection and the review dates commit
// document by document: the first stays done, and the one another program
// writes and the one after it are named, not tried; the removal of the
// collections is all or none: nothing of it stays, named. On the embedded
// engine the other program holds the whole database: the first document is
// what waits, and nothing is written.
TEST_P(CollectionsPanel, OneCancelEndsAPressAtTheDocumentAnotherProgramWritesAndNamesWhatItLeft)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    const QString today = qv::Date::Today().toQDate().toString("dd/MM/yyyy");
    const struct Case {
        const char* name;
        int first;              // the folio of the first of the three
        const char* button;
        const char* column;     // what the press writes, and its value untouched
        const char* untouched;
        const char* done;       // the message of each document written ("" none)
        const char* note;       // what follows the busy document's name
        bool allOrNone;
    } cases[] = {
        {"the collection", 51, "Btn_cance1", "statuspago", "0", "Terminado", "no se aplicó el cobro a", false},
        {"the removal of the collections", 61, "Btnundo", "statuspago", "1", "",
         "no se quitaron los datos de cobro de ninguna factura.", true},
        {"the review dates' removal", 71, "qvBtn80", "fecrevision", "2026-12-01 00:00:00",
         "La factura ya no tiene fecha de revisión...", "no se quitó la fecha de revisión de", false},
    };
    AllowUndo("cobranza1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList labels;
        for (int f = c.first; f < c.first + 3; ++f) {
            const QString folio = QStringLiteral("%1").arg(f, 8, 10, QLatin1Char('0'));
            AddOwn({.folio = folio, .status = c.allOrNone ? 1 : 0, .review = "2026-12-01"});
            labels << QStringLiteral("A-") + folio;
        }
        if (c.allOrNone)
            Exec({QStringLiteral("UPDATE ZEP.FACT SET formapago = 1, bancopago = 1234, numcheqpago = 9 WHERE numser = "
                                 "'A' AND numfact IN ('%1')")
                      .arg(QStringList{labels}.replaceInStrings("A-", "").join("', '"))});
        Open();
        panel->window()->activateWindow();   // the wait window of the case before had the focus
        Pump();
        ListAll();
        for (const QString& l : labels)
            Tick(l);
        messages.clear();
        answerYes = true;
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACT SET nomcliente = nomcliente WHERE numser = 'A' AND "
                                             "numfact = '%1'")
                                  .arg(labels[1].mid(2))),
                  0)
            << other->error().message.toStdString();
        if (std::string(c.button) == "Btn_cance1")
            WhenDialogOpens([today](WWPAPLICACOBROFACTURA& d) {
                TypeInto(d.findChild<QLineEdit*>("edtQVVfechacobro"), today);
                Choose(d.findChild<QComboBox*>("cmbQVVformacobro"), "Transferencia");
                TypeInto(d.findChild<QLineEdit*>("edtQVVreferenciacobro"), "4455");
                Choose(d.findChild<QComboBox*>("cmbQVVbancoabono"), "BANCO P");
                Choose(d.findChild<QComboBox*>("cmbQVVcuentaabono"), "7778");
                QTest::mouseClick(d.Button("Btn_enter"), Qt::LeftButton);
            });
        {
            zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
            Click(c.button);
            ASSERT_TRUE(window.GaveUpAtOnce()) << "the press met the document the other program holds once: "
                                         << messages.join(u'|').toStdString();
        }
        EXPECT_EQ(other->rollback(), 0);
        other.reset();
        // the server: the first is written, the second waits; the embedded engine: the first waits
        const qsizetype busy = server ? 1 : 0;
        const qsizetype written = c.allOrNone ? 0 : busy;
        QString told = QStringLiteral("Otro usuario está modificando el documento %1; %2").arg(labels[busy], QString::fromUtf8(c.note));
        if (!c.allOrNone)
            told += u' ' + labels.mid(busy).join(QStringLiteral(", ")) + u'.';
        EXPECT_EQ(messages.count(told), 1) << messages.join(u'|').toStdString();
        if (*c.done)
            EXPECT_EQ(messages.count(QString::fromUtf8(c.done)), written) << messages.join(u'|').toStdString();
        for (qsizetype i = 0; i < labels.size(); ++i)
            EXPECT_EQ(OwnColumn("A", labels[i].mid(2), QString::fromLatin1(c.column)) == QLatin1String(c.untouched),
                      i >= written)
                << labels[i].toStdString();
        panel->Unload();
        panel.reset();
        Pump();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, CollectionsPanel, zeptest::BothEngines(), EngineName);

} // namespace

// The providers' statement of account and the report of cancelled
// contra-recibos, on a small fixture of delivery-note lines, contra-recibos
// and log entries: the spreadsheet's rows, the viewer report's lines and the
// statement panel as the user works it.
#include "tests/reports/ReportSupport.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include "payables/statements/PCPDLTCRS_MOD.h"
#include "payables/statements/RCPEDOCUENTAXLS_MOD.h"
#include "payables/statements/RCPEDOCUENTA_MOD.h"
#include "payables/statements/WCPESTADOCTAGRL.h"
#include "payables/statements/WCPESTADODECUENTA.h"

#include "runtime/core/DateText.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace payables::statements;
using payables::WCPESTADOCTAGRL;
using payables::WCPESTADODECUENTA;
using namespace Qt::StringLiterals;

namespace {

// These rules are static functions of the panel, so they are tried with plain values: no database,
// no screen and no engine parameter.
TEST(StatementPanelRules, FileNameConsolidationAndRanges)
{
    // The day, month and two-digit year are padded to two digits each, so 5 March 2010 gives
    // 050310, while the branch and unit numbers go in unpadded: S3 beside S41, U1 beside U12.
    EXPECT_EQ(WCPESTADODECUENTA::FileName(41, 1, qv::Date::fromYmd(2010, 3, 5)),
              u"D_ESTADO_DE_CUENTA_S41_U1_050310.XLS"_s);
    EXPECT_EQ(WCPESTADODECUENTA::FileName(3, 12, qv::Date::fromYmd(2024, 11, 30)),
              u"D_ESTADO_DE_CUENTA_S3_U12_301124.XLS"_s);

    // What a user's branch and unit are offered as a consolidation: a key and its caption. Key 0
    // with an empty caption means nothing is offered. For the regional branches the key is the
    // branch plus 30 (41 gives 71, 46 gives 76, 52 gives 82) and branch 1 has 90. The unit counts
    // too: 46 with unit 1 gets 76, 46 with unit 2 gets 0.
    struct Con { short branch, unit; int key; const char* caption; };
    for (const Con& c : {Con{1, 1, 90, "VELMORA OF.C. CD. DE MÉXICO CONSOLIDADO"},
                         Con{41, 1, 71, "VELMORA CONSOLIDADO REGIONAL NOROESTE"},
                         Con{46, 1, 76, "VELMORA CONSOLIDAD REGIONALO CENTRO"},
                         Con{52, 1, 82, "VELMORA CONSOLIDADO REGIONAL PUEBLA"}, Con{46, 2, 0, ""},
                         Con{20, 1, 0, ""}, Con{53, 1, 0, ""}}) {
        const auto got = WCPESTADODECUENTA::Consolidation(c.branch, c.unit);
        EXPECT_EQ(got.first, c.key) << c.branch << "," << c.unit;
        EXPECT_EQ(got.second, QString::fromUtf8(c.caption)) << c.branch << "," << c.unit;
    }

    using R = WCPESTADODECUENTA::Ranges;
    // Here `branch` is what the branch combo yields: a real branch or a consolidation key. A real
    // branch fills both ranges alike, so 20 with unit 3 gives 20-20 and 3-3 twice. A regional key
    // drops the unit passed in and takes units 1 to 5 of its branch, so 76 with unit 4 gives
    // branch 46, units 1-5. Key 90 is the case where the two ranges differ: branch 1 unit 1, then
    // branches 41 to 52 with units 1 to 5.
    struct Case { short branch, unit; R want; };
    // The ranges held before the call. All sevens match none of the computed results, so the last
    // two cases, 60 and 0, show that an unknown branch gives back the earlier ranges untouched
    // instead of zeros or a partly filled set.
    const R before{7, 7, 7, 7, 7, 7, 7, 7};
    for (const Case& c : {Case{20, 3, {20, 20, 3, 3, 20, 20, 3, 3}}, Case{76, 4, {46, 46, 1, 5, 46, 46, 1, 5}},
                          Case{71, 0, {41, 41, 1, 5, 41, 41, 1, 5}}, Case{90, 0, {1, 1, 1, 1, 41, 52, 1, 5}},
                          Case{60, 1, before}, Case{0, 0, before}}) {
        const R got = WCPESTADODECUENTA::RangesFor(c.branch, c.unit, before);
        // Both ties list the eight members in the same order and are compared as one value. A
        // member added to the ranges has to be added to both sides, or it goes unchecked.
        EXPECT_EQ(std::tie(got.branch1From, got.branch1To, got.unit1From, got.unit1To, got.branch2From,
                           got.branch2To, got.unit2From, got.unit2To),
                  std::tie(c.want.branch1From, c.want.branch1To, c.want.unit1From, c.want.unit1To,
                           c.want.branch2From, c.want.branch2To, c.want.unit2From, c.want.unit2To))
            << c.branch;
    }
}

TEST(StatementPanelRules, GeneralPanelNamesItsFileAndItsBranches)
{
    EXPECT_EQ(WCPESTADOCTAGRL::FileName(3, 1, qv::Date::fromYmd(2024, 3, 5)), u"EDOCTA_S3_U1_050324.XLS"_s);
    struct Case { short branch; const char* description; const char* caption; };
    // Branch 1 keeps the first 20 characters of its description, which cuts the text after the D.
    // The other branches lose the 22 characters of "DIRECCION DE SUCURSAL " and keep the rest, so
    // "JALISCO" remains. A description shorter than that prefix, such as the five letters of
    // "CORTA", gives an empty caption and not an error.
    for (const Case& c : {Case{1, "OFICINAS CENTRALES DE LA EMPRESA", "OFICINAS CENTRALES D"},
                          Case{5, "DIRECCION DE SUCURSAL JALISCO", "JALISCO"},
                          Case{7, "CORTA", ""}})
        EXPECT_EQ(WCPESTADOCTAGRL::BranchCaption(c.branch, QString::fromUtf8(c.description)),
                  QString::fromUtf8(c.caption))
            << c.description;
}

// Every test starts from the same small catalogue and adds its own delivery notes, contra-recibos
// or log entries through the helpers. A test opens one of the two panels and then works it by
// widget name; the typing and clicking helpers go through Active(), so a panel has to be open
// before they are called. The program's output goes to a temporary folder that belongs to the
// test.
class Statements : public zeptest::ScreenTest {
protected:
    // The nine tables named here are the ones SetUp empties. A test that needs a further table
    // should have it added in both places, so that rows do not carry over from one test to the
    // next.
    Statements()
        : ScreenTest({.resetTables = {u"ZEP.SUCESOSCRS"_s, u"ZEP.CORE1"_s, u"ZEP.CARGA1"_s, u"ZEP.PROV"_s,
                                      u"ZEP.EMPRE"_s, u"ZEP.EMPRE1"_s, u"ZEP.BCSUCURSALES"_s, u"ZEP.BCUOPERATIVAS"_s,
                                      u"CATALOGOS.PARTIDA"_s}})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked for here. Otherwise the statements below would run without the setup they
        // depend on.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(files.isValid());
        // Just the path is formed; the folder is not created. The tests that write a sheet
        // therefore also show that the program makes its output folder when it is absent.
        folder = files.filePath(u"salidas"_s);
        UseFolder(folder);
        // The deletes come first so that the inserts meet empty tables. The values are chosen to
        // show conversions: a provider name with & and < for escaping, a tax id in lower case for
        // the upper-casing, branch names in mixed case. Delivery notes, contra-recibos and the log
        // stay empty, for each test to fill with what it is about.
        Exec({u"DELETE FROM ZEP.SUCESOSCRS"_s, u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZEP.CARGA1"_s,
              u"DELETE FROM ZEP.PROV"_s, u"DELETE FROM ZEP.EMPRE"_s, u"DELETE FROM ZEP.EMPRE1"_s, u"DELETE FROM ZEP.BCSUCURSALES"_s,
              u"DELETE FROM ZEP.BCUOPERATIVAS"_s, u"DELETE FROM CATALOGOS.PARTIDA"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provrfc, provminsa) VALUES "
              "(1, 300, 'A&B <1>', 'aab010101xx1', 0)"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provrfc, provminsa) VALUES "
              "(1, 40000, 'Molinos', 'MOL010101AA1', 0)"_s,
              u"INSERT INTO ZEP.EMPRE (emprempr, emprnome) VALUES (41, 'Noroeste')"_s,
              u"INSERT INTO ZEP.EMPRE (emprempr, emprnome) VALUES (45, 'Occidente')"_s,
              u"INSERT INTO ZEP.EMPRE (emprempr, emprnome) VALUES (1, 'Central')"_s,
              u"INSERT INTO ZEP.EMPRE1 (emprempr, emprsuc, emprnoms) VALUES (41, 1, 'Culiacan')"_s,
              u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (1, 'Oficinas Centrales de la empresa')"_s,
              u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (41, 'DIRECCION DE SUCURSAL NOROESTE')"_s,
              u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (42, 'DIRECCION DE SUCURSAL SINALOA')"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (UopCve, UopRazon, SucCve) VALUES (1, 'Unidad Culiacan', 41)"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (UopCve, UopRazon, SucCve) VALUES (2, 'Unidad Mazatlan', 41)"_s,
              u"INSERT INTO CATALOGOS.PARTIDA (PARTAYO, PARTCVE, PARTDES, PARTPUB, CAPITCVE, CONCPTCVE) VALUES "
              "(2010, 22104, 'Productos alimenticios & <bebidas>', 1, 2000, 2200)"_s});
    }
    // Runs even when SetUp was skipped or failed, so both panel pointers may be null here;
    // resetting a null pointer does nothing. The screens go first and the events they leave behind
    // are pumped while the base fixture is still up, which is why its TearDown comes last.
    void TearDown() override
    {
        for (auto* v : qv::report::ReportViewer::OpenViewers())
            v->close();
        panel.reset();
        general.reset();
        Pump();
        // The path is static and outlives the test, while the file it names disappears with the
        // temporary directory. Left set, it would point the next user of it at a missing file.
        QV_DISP_MOD::IniFile.clear();
        ScreenTest::TearDown();
    }
    // Points the program's report folder at `f` through an ini file of the test's own. The file is
    // truncated and written again at each call, so a test can redirect the output after SetUp has
    // already set it; SheetNotWrittenIsNotAnnounced does so before it opens its panel.
    void UseFolder(const QString& f)
    {
        const QString ini = files.filePath(u"UMOSKARIN.INI"_s);
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(u"[QVFiles]\r\nReportPath=%1\r\n"_s.arg(f).toUtf8());
        file.close();
        QV_DISP_MOD::IniFile = ini;
    }

    // A delivery-note line paid on `paid` (yyyy-mm-dd) in contra-recibo `crecib` due on `due`.
    struct Ln {
        // The defaults describe a line that Sheet() accepts: branch 41, unit 1, paid on 2 March
        // 2010, worth 1000.00 plus 160.00 VAT. A test names just the members that differ, in the
        // order they are declared here, as designated initialisers require. With `crecib` 0 the
        // line belongs to no contra-recibo of the fixture.
        int branch = 41, unit = 1, provnum = 300, notent = 1, crecib = 0, parpre = 22104;
        QString paid = u"2010-03-02"_s, due = u"2010-03-01"_s, received = u"2010-02-10"_s;
        QString amount = u"1000.00"_s, vat = u"160.00"_s;
    };
    void Add(const Ln& l)
    {
        // Each arg() call fills the lowest markers still open, so the calls must keep the order of
        // the numbers: branch is %1, and the budget item comes last as %11. The payment day goes
        // to fechcr, the column that decides whether a line falls inside the sheet's dates.
        Exec({u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, empralma, provcls, provnum, tiporne, notent, "
              "linea, status1, fchrne, fchint, crecib, fechcr, imprne, ivarne, impieps, parpre, pedido, factur, "
              "FacturUUID, cpordensuministro) VALUES (2010, %1, %2, 'a01', 1, %3, 1, %4, 1, 'P', '%5 00:00:00', "
              "'%6 00:00:00', %7, '%8 00:00:00', %9, %10, 0, %11, 'ped-1', 'f-77', "
              "'0A1B2C3D-0000-0000-0000-000000000001', 55)"_s.arg(l.branch)
                  .arg(l.unit)
                  .arg(l.provnum)
                  .arg(l.notent)
                  .arg(l.received, l.due)
                  .arg(l.crecib)
                  .arg(l.paid, l.amount, l.vat)
                  .arg(l.parpre)});
    }
    void AddCr(int number, const QString& due, int resource, const QString& account)
    {
        // The row is tied to provider 300 of branch 41 unit 1, the defaults of Ln, so a delivery
        // note finds it by carrying the same number in `crecib`. The total of 1160.00 equals the
        // default 1000.00 plus 160.00. The account is quoted as text, which lets it keep a leading
        // zero.
        Exec({u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, "
              "corefeve, coreimtot, corenucta, corenuche, coreimche, corecegap, coreprefcegap, corecegappaga, "
              "corerecurso) VALUES (2010, 41, 1, 1, 300, 9, %1, 'P', '%2 00:00:00', 1160.00, '%3', 4321, 1160.00, "
              "700, 0, 0, %4)"_s.arg(number)
                  .arg(due, account)
                  .arg(resource)});
    }
    // A contra-recibo of branch 41 unit 1 received and paid on these days ("" unpaid).
    void Owed(int provnum, int number, const QString& received, const QString& paid, const QString& net)
    {
        // Unpaid is stored as the date 0001-01-01, not as NULL, and the report has to read it that
        // way. %3 and %5 each stand twice in the statement and are filled in both places: the
        // received day is also the due day, and the net is also the total because VAT is 0.
        Exec({u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, "
              "corefrxs, corefeve, corefpago, coreimpc, coreiva, coreimtot, coreajufolio) VALUES (2010, 41, 1, 1, %1, "
              "9, %2, 'C', '%3 00:00:00', '%3 00:00:00', '%4', %5, 0, %5, 0)"_s.arg(provnum)
                  .arg(number)
                  .arg(received, paid.isEmpty() ? u"0001-01-01 00:00:00"_s : paid + u" 00:00:00"_s, net)});
    }
    void OpenGeneral(short report, short branch, short unit)
    {
        // The entry kind is set before the panel is displayed, so that QVObjDsp returns and the
        // test itself can type and click. Assigning a new panel destroys the old one after the new
        // one is built; a test that opens a second panel resets the pointer first to avoid the
        // overlap.
        general = std::make_unique<WCPESTADOCTAGRL>(report);
        general->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        general->QVObjDsp(branch, unit);
        Pump();
    }
    // A cancellation logged on `day` (yyyy-mm-dd).
    void Logged(int branch, int unit, int number, const QString& day, const QString& account = u"captura"_s)
    {
        // Provider, amount, due date and time are the same for all entries, so tests tell them
        // apart by number and count them by their time, 10:11:12. The due date, 20 March, is not
        // the day of the event: a range filter on the wrong column would show up.
        Exec({u"INSERT INTO ZEP.SUCESOSCRS (SucCve, UopCve, UsuCta, tipovcls, provnumcr, corenumecr, corefevecr, "
              "coreimtotcr, coreidencr, fechaevento, horasuceso, idevento) VALUES (%1, %2, '%3', 1, 40000, %4, "
              "'2010-03-20 00:00:00', 1234.50, 'C', '%5 00:00:00', '10:11:12', 1)"_s.arg(branch)
                  .arg(unit)
                  .arg(account)
                  .arg(number)
                  .arg(day)});
    }
    // The spreadsheet's rows: the cell texts of each table.
    static QList<QStringList> Rows(const QString& text)
    {
        QList<QStringList> rows;
        // The sheet writes one table per row. The lazy match ends at the nearest closing tag, so
        // rows are not run together, and the dot also matches line breaks because a row may span
        // several lines.
        static const QRegularExpression table(u"<TABLE>(.*?)</TABLE>"_s,
                                              QRegularExpression::DotMatchesEverythingOption);
        for (auto it = table.globalMatch(text); it.hasNext();) {
            QStringList cells = it.next().captured(1).split(u"<TD>"_s);
            // The piece before the first cell tag is markup, not a cell. split() returns at least
            // one piece, so there is something to remove even in a table without cells. Entities
            // such as &amp; are left as written, which is what lets the tests see the escaping.
            cells.removeFirst();
            for (QString& c : cells)
                c = c.remove(u"</TD>"_s).remove(u"</TR>"_s).simplified();
            rows << cells;
        }
        return rows;
    }
    static SheetArgs Sheet()
    {
        // Two separate ranges: branch 41 unit 1, and branch 45 units 1 to 5, both for March 2010.
        // No provider limits are given, so the defaults of SheetArgs apply.
        return {.branch1From = 41, .branch1To = 41, .branch2From = 45, .branch2To = 45, .unit1From = 1,
                .unit1To = 1, .unit2From = 1, .unit2To = 5, .start = qv::Date::fromYmd(2010, 3, 1),
                .end = qv::Date::fromYmd(2010, 3, 31)};
    }

    void Open(short report, short branch, short unit)
    {
        panel = std::make_unique<WCPESTADODECUENTA>(report);
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        panel->QVObjDsp(branch, unit);
        Pump();
    }
    qv::report::ReportPanel* Active() const
    {
        // The general panel wins whenever it exists, so a test that wants the other one must not
        // leave `general` set. The cast gives both branches of the conditional a common type. With
        // neither panel open the result is null, and the helpers that use it do not check for
        // that.
        return general ? static_cast<qv::report::ReportPanel*>(general.get()) : panel.get();
    }
    QComboBox* Combo(const QString& w) const { return qobject_cast<QComboBox*>(Active()->Field(w)); }
    void Type(const QString& widget, const QString& text)
    {
        // Works the field with real key events, since the panel's date checks run when a field is
        // left. The closing Tab is what triggers them; setting the text directly would not.
        // Selecting and deleting first removes what an earlier call typed. A missing field fails
        // the test but returns from this helper alone.
        auto* e = qobject_cast<QLineEdit*>(Active()->Field(widget));
        ASSERT_NE(e, nullptr);
        e->setFocus();
        Pump();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        Pump();
    }
    void Pick(const QString& widget, const QString& caption)
    {
        QComboBox* combo = Combo(widget);
        ASSERT_NE(combo, nullptr);
        zeptest::Choose(combo, caption);
        Pump();
    }
    void Enter()
    {
        QTest::mouseClick(Active()->EnterButton(), Qt::LeftButton);
        Pump();
    }
    static QStringList Texts(const qv::report::ReportDocument& doc)
    {
        // Texts come in page order and, within a page, in item order. Tests depend on this when
        // they look up a label and take the next entry as its value.
        QStringList texts;
        for (const auto& page : doc.pages)
            for (const auto& item : page.items)
                texts << item.text;
        return texts;
    }

    // Owns the temporary directory and deletes it with its contents when the fixture is destroyed;
    // `folder` is merely a path inside it.
    QTemporaryDir files;
    QString folder;
    std::unique_ptr<WCPESTADODECUENTA> panel;
    std::unique_ptr<WCPESTADOCTAGRL> general;
};

TEST_P(Statements, SheetRowsTakeTheirOwnContraReciboAndBudgetItem)
{
    AddCr(11, u"2010-03-01"_s, 2, u"0123456789"_s);
    Add({.notent = 1, .crecib = 11});                                    // its contra-recibo and item
    Add({.notent = 2, .crecib = 12, .parpre = 99999});                   // neither: blanks, never row 1's
    Add({.branch = 45, .unit = 5, .provnum = 40000, .notent = 3});       // the second range
    // Left out: another unit, paid outside the dates, a provider out of range.
    Add({.unit = 2, .notent = 4});
    // This line and the next were paid one day outside either end of 1 to 31 March, so they fail
    // if a limit is off by a day.
    Add({.notent = 5, .paid = u"2010-04-01"_s});
    Add({.notent = 6, .paid = u"2010-02-28"_s});
    const QString path = QDir(files.path()).filePath(u"sheet.XLS"_s);
    // The writer is called directly with a path, so the ranges under test are exactly those of
    // Sheet(), with no panel in between.
    ASSERT_TRUE(RCPEDOCUENTAXLS_MOD::Execute(Sheet(), path));
    const QString text = reporttest::FileText(path);
    const QList<QStringList> rows = Rows(text);
    // The heading and the three accepted lines. This is an assertion that stops the test because
    // the rows are indexed below.
    ASSERT_EQ(rows.size(), 4) << text.toStdString();
    ASSERT_EQ(rows[0].size(), 28);
    EXPECT_EQ(rows[0][0], u"PROVEEDOR"_s);
    EXPECT_EQ(rows[0][27], u"DESCRIPCIÓN PARTIDA PRESUPUESTAL"_s);

    const QStringList& first = rows[1];
    ASSERT_EQ(first.size(), 28);
    EXPECT_EQ(first[0], u"300"_s);
    EXPECT_EQ(first[1], u"A&amp;B &lt;1&gt;"_s);   // escaped: the name stays text
    EXPECT_EQ(first[2], u"AAB010101XX1"_s);
    EXPECT_EQ(first[3], u"NOROESTE"_s);
    EXPECT_EQ(first[4], u"A01"_s);
    EXPECT_EQ(first[11], u"11"_s);
    EXPECT_EQ(first[12], u"10/02/2010"_s);
    EXPECT_EQ(first[14], u"02/03/2010"_s);
    // Column 15 is the bare amount and column 18 agrees with amount plus VAT, 1,000.00 + 160.00,
    // with a currency sign. The account in column 19 must keep its leading zero, so it is treated
    // as text and not as a number.
    EXPECT_EQ(first[15], u"1,000.00"_s);
    EXPECT_EQ(first[18], u"$ 1,160.00"_s);
    EXPECT_EQ(first[19], u"0123456789"_s);
    EXPECT_EQ(first[20], u"4321"_s);
    EXPECT_EQ(first[21], u"1,160.00"_s);
    EXPECT_EQ(first[22], u"700"_s);
    EXPECT_EQ(first[25], u"FISCALES"_s);
    EXPECT_EQ(first[26], u"22104"_s);
    EXPECT_EQ(first[27], u"Productos alimenticios &amp; &lt;bebidas&gt;"_s);

    const QStringList& second = rows[2];
    EXPECT_EQ(second[5], u"2"_s);
    // A line without a contra-recibo stays in the sheet. Its text columns are blank and its
    // numeric ones are 0 or 0.00; none may repeat row 1's account, cheque or budget item.
    EXPECT_EQ(second[19], QString());
    EXPECT_EQ(second[20], u"0"_s);
    EXPECT_EQ(second[21], u"0.00"_s);
    EXPECT_EQ(second[22], u"0"_s);
    EXPECT_EQ(second[25], QString());
    EXPECT_EQ(second[27], QString());

    EXPECT_EQ(rows[3][0], u"40000"_s);
    EXPECT_EQ(rows[3][3], u"OCCIDENTE"_s);
    EXPECT_EQ(rows[3][19], QString());

    // Start after end: the heading alone.
    SheetArgs reversed = Sheet();
    // The path is the one used above, so a single row also proves that the file was replaced and
    // not added to. Reversed dates count as an empty result: Execute still returns true.
    std::swap(reversed.start, reversed.end);
    ASSERT_TRUE(RCPEDOCUENTAXLS_MOD::Execute(reversed, path));
    EXPECT_EQ(Rows(reporttest::FileText(path)).size(), 1);
}

TEST_P(Statements, CancelledListTakesTheRangeAndCountsItsLines)
{
    // Number 7 is logged before number 5 but on a later day, so the order checked below can come
    // from the dates and not from the order of insertion. The two sit on the last and the first
    // day of the range, and both days count.
    Logged(41, 1, 7, u"2010-03-31"_s, u"captura"_s);   // on the end day itself
    Logged(41, 1, 5, u"2010-03-01"_s);
    Logged(41, 1, 9, u"2010-04-01"_s);                 // the day after
    Logged(41, 6, 8, u"2010-03-10"_s);                 // a unit outside the range
    Logged(42, 1, 3, u"2010-03-10"_s);                 // another branch
    StatementArgs a{.report = 98, .reportDate = qv::Date::fromYmd(2010, 4, 2), .branchName = u"Noroeste"_s,
                    .branchFrom = 41, .branchTo = 41, .unitFrom = 1, .unitTo = 5,
                    .title = u"REPORTE DE CONTRA RECIBOS CANCELADOS"_s, .start = qv::Date::fromYmd(2010, 3, 1),
                    .end = qv::Date::fromYmd(2010, 3, 31)};
    ASSERT_TRUE(PCPDLTCRS_MOD::Execute(a));
    auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_FALSE(viewers.isEmpty());
    const qv::report::ReportDocument& doc = viewers.last()->document();
    EXPECT_EQ(doc.name, u"Cancelación de contra recibos"_s);
    const QStringList texts = Texts(doc);
    EXPECT_TRUE(texts.contains(u"REPORTE DE CONTRA RECIBOS CANCELADOS"_s));
    EXPECT_TRUE(texts.contains(u"02/04/2010"_s));
    // The page total is accepted either as its marker or as the number already filled in.
    EXPECT_TRUE(texts.contains(u"{{Pages}}"_s) || texts.contains(u"1"_s));
    EXPECT_TRUE(texts.contains(u"CAPTURA"_s));
    EXPECT_TRUE(texts.contains(u"1234.50"_s));
    EXPECT_TRUE(texts.contains(u"40000"_s));
    EXPECT_TRUE(texts.contains(u"20/03/2010"_s));
    // Lines 5 then 7 (by date), nothing else, and the count.
    const qsizetype five = texts.indexOf(u"5"_s), seven = texts.indexOf(u"7"_s);
    EXPECT_GE(five, 0);
    EXPECT_GT(seven, five);
    EXPECT_FALSE(texts.contains(u"8"_s));
    EXPECT_FALSE(texts.contains(u"9"_s));
    // All the entries share this time, so a count of 2 also rules out number 3 of branch 42, which
    // is not looked up by itself.
    EXPECT_EQ(texts.count(u"10:11:12"_s), 2);
    const qsizetype total = texts.indexOf(u"TOTAL DE CONTRA RECIBOS CANCELADOS =====>>>"_s);
    ASSERT_GE(total, 0);
    EXPECT_EQ(texts.value(total + 1), u"2"_s);

    // A long log breaks into pages that each carry the heading and keep within the page.
    QStringList many;
    // Ninety entries, 100 to 189, in unit 2 and on 12 March, so all are inside the range. Together
    // with numbers 5 and 7 they make the 92 expected in the total.
    for (int n = 100; n < 190; ++n)
        many << u"INSERT INTO ZEP.SUCESOSCRS (SucCve, UopCve, UsuCta, tipovcls, provnumcr, corenumecr, corefevecr, "
                "coreimtotcr, coreidencr, fechaevento, horasuceso, idevento) VALUES (41, 2, 'captura', 1, 300, %1, "
                "'2010-03-20 00:00:00', 1.00, 'C', '2010-03-12 00:00:00', '10:00:00', 2)"_s.arg(n);
    Exec(many);
    ASSERT_TRUE(PCPDLTCRS_MOD::Execute(a));
    viewers = qv::report::ReportViewer::OpenViewers();
    const qv::report::ReportDocument& longDoc = viewers.last()->document();
    ASSERT_GE(longDoc.pages.size(), 2u);
    for (std::size_t p = 0; p < longDoc.pages.size(); ++p) {
        int headings = 0;
        for (const auto& item : longDoc.pages[p].items) {
            EXPECT_LE(item.bottom, longDoc.pageHeight) << p;
            headings += item.text == u"VELMORA, S.A. DE C.V."_s;
        }
        EXPECT_EQ(headings, 1) << p;
    }
    const QStringList all = Texts(longDoc);
    EXPECT_EQ(all.value(all.indexOf(u"TOTAL DE CONTRA RECIBOS CANCELADOS =====>>>"_s) + 1), u"92"_s);

    // Nothing in the range: one page, the total line and 0.
    a.start = qv::Date::fromYmd(2011, 1, 1);
    a.end = qv::Date::fromYmd(2011, 1, 31);
    ASSERT_TRUE(PCPDLTCRS_MOD::Execute(a));
    viewers = qv::report::ReportViewer::OpenViewers();
    const qv::report::ReportDocument& empty = viewers.last()->document();
    EXPECT_EQ(empty.pages.size(), 1u);
    const QStringList none = Texts(empty);
    EXPECT_EQ(none.value(none.indexOf(u"TOTAL DE CONTRA RECIBOS CANCELADOS =====>>>"_s) + 1), u"0"_s);
}

TEST_P(Statements, PanelChecksTheDatesAndWritesTheSheetOfTheRegion)
{
    Add({.notent = 1});
    Add({.branch = 45, .unit = 5, .notent = 3});   // another region: not in 41's
    Open(99, 41, 1);
    EXPECT_EQ(panel->windowTitle(), u"Estado de cuenta por proveedor"_s);
    QComboBox* branches = Combo(u"cmbQVVSucursal"_s);
    // The user's own branch and, at index 1, the consolidation that Consolidation(41, 1) offers.
    ASSERT_EQ(branches->count(), 2);
    EXPECT_EQ(branches->itemText(1), u"VELMORA CONSOLIDADO REGIONAL NOROESTE"_s);
    EXPECT_EQ(Combo(u"cmbQVVUnidad"_s)->currentText(), u"Unidad Culiacan"_s);
    EXPECT_EQ(Combo(u"cmbQVVFormato"_s)->currentText(), u"Excel"_s);
    EXPECT_FALSE(Combo(u"cmbQVVFormato"_s)->isEnabled());
    EXPECT_FALSE(panel->Field(u"edtQVVProv1"_s)->isVisible());

    // Both dates blank: told when the blank start is left and again by Enter; nothing runs.
    Enter();
    EXPECT_EQ(Shown(u"Error: Para continuar digité una fecha valida para el sistema..."_s), 2);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    // An end before the start is told when the end is left; the focus goes back to the start.
    Type(u"edtQVVFein"_s, u"10/03/2010"_s);
    Type(u"edtQVVFefi"_s, u"01/03/2010"_s);
    EXPECT_EQ(Shown(u"Error: Para continuar. La fecha de término tiene que ser MAYOR o IGUAL a la fecha de "
                    "inicio..."_s),
              1);
    EXPECT_EQ(QApplication::focusWidget(), panel->Field(u"edtQVVFein"_s));
    EXPECT_EQ(Shown(u"El archivo quedo guardado"_s), 0);

    // The regional consolidation: units 1 to 5 of branch 41; the whole month.
    Type(u"edtQVVFein"_s, u"01/03/2010"_s);
    Type(u"edtQVVFefi"_s, u"31/03/2010"_s);
    Pick(u"cmbQVVSucursal"_s, u"VELMORA CONSOLIDADO REGIONAL NOROESTE"_s);
    Enter();
    // The file is named after the user's own branch and unit, S41 and U1, even though a
    // consolidation was chosen; its key 71 decides the ranges, not the name.
    const QString name = WCPESTADODECUENTA::FileName(41, 1, qv::Date::Today());
    EXPECT_EQ(Shown(u"El archivo quedo guardado como: "_s + name + u" en "_s + QDir::toNativeSeparators(folder)), 1);
    const QList<QStringList> rows = Rows(reporttest::FileText(QDir(folder).filePath(name)));
    // The heading and note 1. Key 71 sets both ranges to branch 41, so the line of branch 45 stays
    // out.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][5], u"1"_s);
    EXPECT_TRUE(panel->isOpen());

    // One provider of five digits: only its lines (the file is replaced).
    Add({.provnum = 40000, .notent = 2});
    Pick(u"cmbQVVProveedor"_s, u"Solamente uno"_s);
    ASSERT_TRUE(panel->Field(u"edtQVVProv1"_s)->isVisible());
    Type(u"edtQVVProv1"_s, u"40000"_s);
    Enter();
    const QList<QStringList> one = Rows(reporttest::FileText(QDir(folder).filePath(name)));
    ASSERT_EQ(one.size(), 2);
    EXPECT_EQ(one[1][0], u"40000"_s);
}

TEST_P(Statements, SheetNotWrittenIsNotAnnounced)
{
    // The output folder cannot be made: a file stands where it should be.
    const QString blocked = files.filePath(u"blocked"_s);
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // A folder cannot be created beneath an ordinary file, so making the output folder fails on
    // any platform and without changing permissions.
    UseFolder(blocked + u"/salidas"_s);
    Open(99, 41, 1);
    Type(u"edtQVVFein"_s, u"01/03/2010"_s);
    Type(u"edtQVVFefi"_s, u"31/03/2010"_s);
    Enter();
    EXPECT_EQ(Shown(u"El archivo quedo guardado"_s), 0);
    // Either wording will do, but exactly one message must tell the user of the failure.
    EXPECT_EQ(Shown(u"no se pudo guardar"_s) + Shown(u"No se pudo"_s), 1) << messages.join(u" | "_s).toStdString();
}

TEST_P(Statements, PanelWithNinetyEightListsTheCancelled)
{
    Logged(41, 1, 7, u"2010-03-15"_s);
    Logged(41, 2, 8, u"2010-03-15"_s);   // another unit of the branch
    Open(98, 41, 1);
    EXPECT_EQ(panel->windowTitle(), u"Cancelación de contra recibos"_s);
    EXPECT_FALSE(Combo(u"cmbQVVProveedor"_s)->isEnabled());
    EXPECT_EQ(Combo(u"cmbQVVFormato"_s)->currentText(), u"Pantalla"_s);
    Type(u"edtQVVFein"_s, u"01/03/2010"_s);
    Type(u"edtQVVFefi"_s, u"31/03/2010"_s);
    // Counted beforehand because the test is about Enter adding one viewer, whatever is already
    // open.
    const qsizetype before = qv::report::ReportViewer::OpenViewers().size();
    Enter();
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_EQ(viewers.size(), before + 1);
    const QStringList texts = Texts(viewers.last()->document());
    EXPECT_TRUE(texts.contains(u"7"_s));
    EXPECT_FALSE(texts.contains(u"8"_s));
    EXPECT_TRUE(panel->isOpen());
}

TEST_P(Statements, GeneralPanelRangesAndNamesNeverStale)
{
    Logged(41, 1, 7, u"2010-03-15"_s);
    Logged(42, 3, 8, u"2010-03-16"_s);
    Logged(41, 12, 9, u"2010-03-16"_s);   // unit 12: beyond "every unit"
    OpenGeneral(98, 1, 1);
    EXPECT_EQ(general->windowTitle(), u"Cancelación de contra recibos"_s);
    EXPECT_FALSE(Combo(u"cmbQVVReport"_s)->isEnabled());
    EXPECT_FALSE(Combo(u"cmbQVVProveedor"_s)->isEnabled());
    EXPECT_TRUE(Combo(u"cmbQVVSucursal"_s)->isEnabled());
    // Shortened by the rule for branch 1: the first 20 characters, with the case of the catalogue
    // kept.
    EXPECT_EQ(Combo(u"cmbQVVSucursal"_s)->itemText(1), u"Oficinas Centrales d"_s);
    // A branch and then every branch: no name of the branch chosen before.
    Pick(u"cmbQVVSucursal"_s, u"NOROESTE"_s);
    Pick(u"cmbQVVSucursal"_s, u"SINALOA"_s);
    EXPECT_EQ(general->BranchName(), u"SINALOA"_s);
    EXPECT_EQ(general->UnitName(), u"CONSOLIDADO"_s);
    Pick(u"cmbQVVSucursal"_s, u"Todas las Sucursales"_s);
    EXPECT_EQ(general->BranchName(), QString());
    // Every branch means 1 to 99 and every unit means 1 to 9. Number 9, logged in unit 12, is
    // therefore absent from the list below, while 7 and 8 from branches 41 and 42 are there.
    EXPECT_EQ(std::make_tuple(general->BranchFrom(), general->BranchTo(), general->UnitFrom(), general->UnitTo()),
              std::make_tuple(short(1), short(99), short(1), short(9)));
    Type(u"edtQVVFein"_s, u"01/03/2010"_s);
    Type(u"edtQVVFefi"_s, u"31/03/2010"_s);
    Enter();
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_FALSE(viewers.isEmpty());
    const QStringList texts = Texts(viewers.last()->document());
    EXPECT_TRUE(texts.contains(u"7"_s));
    EXPECT_TRUE(texts.contains(u"8"_s));
    EXPECT_FALSE(texts.contains(u"9"_s));
    // The first panel and its pending events are gone before the next one is built, so the checks
    // below cannot be answered by the old one.
    general.reset();
    Pump();

    // Another branch's user: its own branch only; every unit is "CONSOLIDADO".
    OpenGeneral(98, 41, 2);
    EXPECT_FALSE(Combo(u"cmbQVVSucursal"_s)->isEnabled());
    EXPECT_EQ(general->UnitName(), u"Unidad Mazatlan"_s);
    Pick(u"cmbQVVUnidad"_s, u"Todas las Unidades"_s);
    EXPECT_EQ(general->UnitName(), u"CONSOLIDADO"_s);
    EXPECT_EQ(std::make_tuple(general->BranchFrom(), general->BranchTo(), general->UnitFrom(), general->UnitTo()),
              std::make_tuple(short(41), short(41), short(1), short(9)));
}

TEST_P(Statements, GeneralStatementListsWhatWasOwedAtTheCut)
{
    // Providers 1 to 150 only: 120 and 150 are listed, 300 and 40000 never.
    Exec({u"DELETE FROM ZEP.PROV WHERE provcls = 1 AND provnum IN (120, 150)"_s,
          u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provrfc, provminsa) VALUES "
          "(1, 120, 'A&B <1>', 'aab010101xx2', 0)"_s,
          u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provrfc, provminsa) VALUES "
          "(1, 150, 'Granos', 'GRA010101AA1', 0)"_s});
    // Owed at the cut means received on or before it and either unpaid or paid after it. At 31
    // March provider 120 keeps 22.00 and 33.00, which makes the 55.00 checked below; 11.00 was
    // paid that very day and 44.00 came in a day late.
    Owed(120, 1, u"2010-03-31"_s, u"2010-03-31"_s, u"11.00"_s);   // paid on the cut day: not owed
    Owed(120, 2, u"2010-03-20"_s, u"2010-04-01"_s, u"22.00"_s);   // paid after it
    Owed(120, 3, u"2010-03-21"_s, QString(), u"33.00"_s);         // unpaid
    Owed(120, 4, u"2010-04-01"_s, QString(), u"44.00"_s);         // received after it
    Owed(150, 6, u"2010-03-03"_s, QString(), u"150.00"_s);
    Owed(300, 7, u"2010-03-03"_s, QString(), u"77.00"_s);
    Owed(40000, 5, u"2010-03-02"_s, QString(), u"1000.00"_s);
    OpenGeneral(99, 41, 1);
    EXPECT_EQ(general->windowTitle(), u"Estado de cuenta"_s);
    Type(u"edtQVVFein"_s, u"01/01/2010"_s);
    Type(u"edtQVVFefi"_s, u"31/03/2010"_s);
    Enter();
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_FALSE(viewers.isEmpty());
    const qv::report::ReportDocument& doc = viewers.last()->document();
    EXPECT_EQ(doc.name, u"Estado de cuenta general"_s);
    const QStringList texts = Texts(doc);
    ASSERT_EQ(doc.pages.size(), 2u) << texts.join(u" | "_s).toStdString();   // each provider starts a page
    EXPECT_TRUE(texts.contains(u"ESTADO DE CUENTA GENERAL POR PROVEEDOR"_s));
    EXPECT_TRUE(texts.contains(u"22.00"_s));
    EXPECT_TRUE(texts.contains(u"33.00"_s));
    EXPECT_TRUE(texts.contains(u"55.00"_s));   // provider 120's net
    EXPECT_FALSE(texts.contains(u"11.00"_s));
    EXPECT_FALSE(texts.contains(u"44.00"_s));
    EXPECT_TRUE(texts.contains(u"Granos"_s));
    EXPECT_FALSE(texts.contains(u"Molinos"_s));
    EXPECT_FALSE(texts.contains(u"1,000.00"_s));
    EXPECT_FALSE(texts.contains(u"77.00"_s));
    // The report holds the name as it is; the escaping seen in the spreadsheet belongs to that
    // format.
    EXPECT_TRUE(texts.contains(u"A&B <1>"_s));
    EXPECT_EQ(texts.count(u"TOTAL:"_s), 2);
    EXPECT_EQ(texts.count(u"CRS DE"_s), 2);
    // The second provider's heading names the one before.
    EXPECT_TRUE(texts.contains(u"A&B <1>"_s.toUpper()));

    // Nothing owed at an earlier cut: one page, a total of nobody with 0.00.
    Type(u"edtQVVFefi"_s, u"01/03/2010"_s);
    Enter();
    const qv::report::ReportDocument& none = qv::report::ReportViewer::OpenViewers().last()->document();
    ASSERT_EQ(none.pages.size(), 1u);
    const QStringList nothing = Texts(none);
    EXPECT_EQ(nothing.count(u"TOTAL:"_s), 1);
    EXPECT_EQ(nothing.value(nothing.indexOf(u"TOTAL:"_s) + 1), u"0"_s);
    EXPECT_TRUE(nothing.contains(u"RNE"_s));   // the delivery-note columns close the group
    for (auto* v : qv::report::ReportViewer::OpenViewers())
        v->close();
    Pump();
    // Back on the panel, as the user's click on it would bring it.
    general->window()->activateWindow();
    Pump();
    Type(u"edtQVVFefi"_s, u"31/03/2010"_s);

    // The spreadsheet of the same panel.
    Add({.notent = 1});
    Pick(u"cmbQVVReport"_s, u"Excel"_s);
    Enter();
    const QString name = WCPESTADOCTAGRL::FileName(41, 1, qv::Date::Today());
    EXPECT_EQ(Shown(u"El archivo quedo guardado como: "_s + name), 1);
    // The heading and the line just added. It belongs to provider 300, whom the report above
    // leaves out: the limit to providers 1 to 150 does not hold for the spreadsheet.
    EXPECT_EQ(Rows(reporttest::FileText(QDir(folder).filePath(name))).size(), 2);
    // Written by the program, so it opens from the output folder.
    EXPECT_EQ(Shown(u"no fue generado por el programa"_s), 0);
}

// Runs each Statements test once per database engine and puts the engine in the test's name. The
// StatementPanelRules tests are not part of this and run once.
INSTANTIATE_TEST_SUITE_P(Engines, Statements, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

// The contra-recibo payments report and spreadsheet (report types 2 and 9 of
// the validation panel) on a small fixture of contra-recibos: which ones each
// filter lists, the totals, and the summary by resource and unit of head
// office.
#include "tests/reports/ReportSupport.h"
#include "tests/support/ScreenTest.h"

#include "payables/validation_reports/PaymentsRegistration.h"
#include "payables/validation_reports/RCPINSTITUCIONESXLS_MOD.h"
#include "payables/validation_reports/RCPPAGOSCRSXLS_MOD.h"
#include "payables/validation_reports/RCPPAGOSCRS_MOD.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using payables::payments::PaymentsRequest;
using namespace Qt::StringLiterals;

namespace {

// Each test gets this fixture: SetUp stores one set of suppliers, units and contra-recibos,
// Request gives a base request over March 2010, and a test changes a field or two before Sheet
// writes the spreadsheet and reads it back as rows of cells. Expected lists and totals in every
// test come from the rows stored here, so one more contra-recibo in March can change several of
// them.
class ContraReciboPayments : public zeptest::ScreenTest {
protected:
    // These are the four tables that SetUp and the tests write. A test that writes to another
    // table has to name it here too.
    ContraReciboPayments()
        : ScreenTest({.resetTables = {u"ZEP.CORE1"_s, u"ZEP.CARGA1"_s, u"ZEP.PROV"_s, u"ZEP.EMPRE1"_s}})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A failed ASSERT inside the base SetUp returns only from that function, so without this
        // check the statements below would run with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(files.isValid());
        // Suppliers 300 and 301 get a row and 302 gets none. The markup characters in the name of
        // 300 are there for the escaping checks, and the mixed-case unit names show that the sheet
        // prints them in capitals.
        Exec({u"DELETE FROM ZEP.CORE1"_s, u"DELETE FROM ZEP.CARGA1"_s, u"DELETE FROM ZEP.PROV"_s,
              u"DELETE FROM ZEP.EMPRE1"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provrfc, provminsa) VALUES "
              "(1, 300, 'A&B <1>', 'AAB010101XX1', 0)"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provrfc, provminsa) VALUES "
              "(1, 301, 'Molinos', 'MOL010101AA1', 0)"_s,
              u"INSERT INTO ZEP.EMPRE1 (emprempr, emprsuc, emprnoms) VALUES (41, 1, 'Culiacan')"_s,
              u"INSERT INTO ZEP.EMPRE1 (emprempr, emprsuc, emprnoms) VALUES (41, 2, 'Mazatlan')"_s});
        // Net amount: ten times the number.
        Cr({.number = 11, .resource = 2});
        // The one contra-recibo with flow 5 and a payment to the supplier, so the DAZ case lists
        // it alone. Its local scope keeps it out of the centralised case.
        Cr({.number = 12, .unit = 2, .flow = 5, .scope = "L"});
        Cr({.number = 13, .provnum = 301, .flow = 1});
        // Paid in March but also discounted: the discount date alone keeps it out of type 2, while
        // type 9 lists it.
        Cr({.number = 14, .paid = "2010-03-06", .discounted = "2010-03-07"});
        // Paid in April and discounted in March, so type 9 can only find it by its discount date.
        Cr({.number = 15, .provnum = 301, .paid = "2010-04-20", .discounted = "2010-03-15"});
        Cr({.number = 16, .status = "C"});
        Cr({.number = 17, .unit = 2, .provnum = 302});   // its supplier has no row
        // It has a bank date besides its payment date, which takes it out of type 2 but not out of
        // type 9.
        Cr({.number = 18, .paid = "2010-03-08", .atBank = "2010-03-09"});
        Cr({.number = 19, .paid = "2010-03-31"});         // the last day
        Cr({.number = 20, .paid = "2010-04-01"});         // the day after
        // Paid at the bank (institutions), not to the supplier.
        Cr({.number = 21, .paid = "0001-01-01", .atBank = "2010-03-12", .bank = 2});
        // Both flow 5 and bank 5. The institutions sheet must therefore show it when DAZ is asked
        // for, with or without bank 5, and not when bank 5 is asked for without DAZ.
        Cr({.number = 22, .provnum = 301, .flow = 5, .paid = "0001-01-01", .atBank = "2010-03-13", .bank = 5});
        Cr({.number = 23, .unit = 2, .resource = 0, .paid = "0001-01-01", .atBank = "2010-03-14", .bank = 2});
        Cr({.number = 24, .provnum = 301, .resource = 2, .paid = "0001-01-01", .atBank = "2010-03-15", .bank = 2});
    }
    void TearDown() override
    {
        // Tests look at the last open viewer or only check that one exists, so a viewer left open
        // could satisfy the checks of the next test.
        for (auto* v : qv::report::ReportViewer::OpenViewers())
            v->close();
        Pump();
        // The INI path is shared by the whole program, and one test points it into its temporary
        // folder. Left set, it would name a file that is gone when the next test runs.
        QV_DISP_MOD::IniFile.clear();
        ScreenTest::TearDown();
    }

    // The defaults describe a contra-recibo of unit 1 and supplier 300, paid on 5 March 2010, with
    // 0001-01-01 as the date of what has not happened. Designated initializers must follow the
    // order of declaration, so moving a field breaks the calls that name it.
    struct C {
        int number = 0, unit = 1, provnum = 300, resource = 3, flow = 0;
        const char* scope = "C";
        const char* status = "P";
        const char* paid = "2010-03-05";
        const char* discounted = "0001-01-01";
        const char* atBank = "0001-01-01";
        int bank = 0;
    };
    void Cr(const C& c)
    {
        // QString::arg fills the lowest marker left, so the calls must follow the numbering:
        // status and scope go together into %4 and %5, the three dates into %8 to %10. The amount,
        // %11, goes into three columns, coreimpc, coreimtot and coreimche, with taxes and bonus at
        // 0, so net equals gross: number 11 gives 110.
        Exec({u"INSERT INTO ZEP.CORE1 (anio, emprempr, emprsuc, provcls, provnum, periodo, corenume, corestat, "
              "coreiden, coreflujo, corerecurso, corefrxs, corefeve, corefpago, coredescontado, corefpagobco, "
              "corepublicado, coreimpc, coreiva, coreieps, coreimpa, coreimpaiva, coreimpbon, coreivabon, "
              "coreredondeo, coreimtot, coreimche, corecegap, coreprefcegap, corecegappaga, corenubco, corenucta, "
              "coreidnafin, corebanco) VALUES (2010, 41, %1, 1, %2, 9, %3, '%4', '%5', %6, %7, '2010-02-01 00:00:00', "
              "'2010-03-01 00:00:00', '%8 00:00:00', '%9 00:00:00', '%10 00:00:00', '0001-01-01 00:00:00', "
              "%11, 0, 0, 0, 0, 0, 0, 0, %11, %11, 700, 0, 0, 2, '0123', 0, %12)"_s.arg(c.unit)
                  .arg(c.provnum)
                  .arg(c.number)
                  .arg(QString::fromLatin1(c.status), QString::fromLatin1(c.scope))
                  .arg(c.flow)
                  .arg(c.resource)
                  .arg(QString::fromLatin1(c.paid), QString::fromLatin1(c.discounted),
                       QString::fromLatin1(c.atBank))
                  .arg(c.number * 10)
                  .arg(c.bank)});
    }
    // Company 41, both scopes, status P, all of March 2010. The branch does not choose
    // contra-recibos: 1 is head office, which adds the summary, and the default 3 leaves it out.
    static PaymentsRequest Request(short type = 2, short branch = 3)
    {
        PaymentsRequest r;
        r.TipoReporte = type;
        r.TituloTipo = type == 2 ? u"PAGO DIRECTO PROVEE."_s : u"PAGO A PROVEEDORES"_s;
        r.Iden1 = u"L"_s;
        r.Iden2 = u"C"_s;
        r.Estatus1 = u"P"_s;
        r.SucIni = r.SucFin = 41;
        r.Fein = qv::Date::fromYmd(2010, 3, 1);
        r.Fefi = qv::Date::fromYmd(2010, 3, 31);
        r.frAV68SucCve = branch;
        return r;
    }
    // The spreadsheet's rows: the cell texts of each table.
    static QList<QStringList> Rows(const QString& text)
    {
        QList<QStringList> rows;
        // The sheet writes every row as a table of its own. The lazy match stops at the first
        // closing tag, and the dot has to match line breaks because a table may span lines. A
        // change to the opening tag would make rows disappear from the result.
        static const QRegularExpression table(u"<TABLE border = 1>(.*?)</TABLE>"_s,
                                              QRegularExpression::DotMatchesEverythingOption);
        for (auto it = table.globalMatch(text); it.hasNext();) {
            // Splitting at the opening cell tags leaves the text before the first cell as piece 0,
            // which is dropped. For example <TR><TD>11</TD><TD>x</TD></TR> becomes 11 and x.
            // Entities are not decoded, so tests see the escaped text.
            QStringList cells = it.next().captured(1).split(QRegularExpression(u"<TD[^>]*>"_s));
            cells.removeFirst();
            for (QString& c : cells)
                c = c.remove(u"</TD>"_s).remove(u"</TR>"_s).simplified();
            rows << cells;
        }
        return rows;
    }
    QList<QStringList> Sheet(const PaymentsRequest& r)
    {
        const QString path = QDir(files.path()).filePath(u"pagos.XLS"_s);
        // ASSERT_TRUE would not compile here, since it returns without a value. Every call writes
        // the same file, and the rows returned are copies that outlast it.
        EXPECT_TRUE(RCPPAGOSCRSXLS_MOD::WriteTo(r, path));
        return Rows(reporttest::FileText(path));
    }
    // The contra-recibo numbers of the sheet's detail rows (29 cells).
    static QStringList Numbers(const QList<QStringList>& rows)
    {
        QStringList numbers;
        // Row 0 is skipped because the column headings also have 29 cells. Supplier totals have
        // 27, and summary rows 11 or 1, so the size alone tells the rest apart.
        for (qsizetype i = 1; i < rows.size(); ++i)
            if (rows[i].size() == 29)
                numbers << rows[i][4];
        return numbers;
    }
    // One text per item of the page. Looking up a value in the list compares whole items, so 17 is
    // not found inside 170.00.
    static QStringList Texts(const qv::report::ReportPage& page)
    {
        QStringList texts;
        for (const auto& item : page.items)
            texts << item.text;
        return texts;
    }

    QTemporaryDir files;
};

TEST_P(ContraReciboPayments, EachFilterListsItsOwnContraRecibos)
{
    struct Case {
        const char* what;
        std::function<void(PaymentsRequest&)> change;
        QStringList want;
    };
    // The order is checked too: supplier, then unit, then number, hence 19 before 12. Type 2 drops
    // 14 for its discount, 18 for its bank date, 17 for its missing supplier and 20 for its date.
    // The case without resource is empty because 23, the only one with resource 0, was never paid
    // to its supplier.
    const QList<Case> cases{
        {"type 2: paid directly in the range", [](PaymentsRequest&) {}, {u"11"_s, u"19"_s, u"12"_s, u"13"_s}},
        {"type 9: paid or discounted in the range", [](PaymentsRequest& r) { r.TipoReporte = 9; },
         {u"11"_s, u"14"_s, u"18"_s, u"19"_s, u"12"_s, u"13"_s, u"15"_s}},
        {"another type", [](PaymentsRequest& r) { r.TipoReporte = 5; }, {}},
        {"DAZ flow", [](PaymentsRequest& r) { r.Pago = u"P"_s; }, {u"12"_s}},
        {"centralised", [](PaymentsRequest& r) { r.Pago = u"C"_s; r.Iden1 = r.Iden2 = u"C"_s; },
         {u"11"_s, u"19"_s, u"13"_s}},
        {"fiscal resource", [](PaymentsRequest& r) { r.Recurso = 2; }, {u"11"_s}},
        {"without resource", [](PaymentsRequest& r) { r.Recurso = 0; }, {}},
        {"no resource chosen", [](PaymentsRequest& r) { r.Recurso = 10; }, {}},
        {"one supplier", [](PaymentsRequest& r) { r.Prov1 = r.Prov2 = 301; }, {u"13"_s}},
        {"owed ones", [](PaymentsRequest& r) { r.Estatus1 = u"C"_s; }, {u"16"_s}},
        {"one unit", [](PaymentsRequest& r) { r.UopIni = r.UopFin = 2; }, {u"12"_s}},
    };
    for (const Case& c : cases) {
        // A fresh request for each case, so that one case's change does not carry over to the
        // next.
        PaymentsRequest r = Request();
        c.change(r);
        EXPECT_EQ(Numbers(Sheet(r)), c.want) << c.what;
    }
}

TEST_P(ContraReciboPayments, SheetEscapesItsCellsAndTotalsEachSupplier)
{
    // Three lines of contra-recibo 11, entered with orders A2, A1, A2. The last column must give
    // them sorted and keep the repeated one.
    Exec({u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, empralma, provcls, provnum, tiporne, notent, linea, "
          "crecib, pedido) VALUES (2010, 41, 1, 'a01', 1, 300, 1, 1, 1, 11, 'A2'), "
          "(2010, 41, 1, 'a01', 1, 300, 1, 2, 1, 11, 'A1'), (2010, 41, 1, 'a01', 1, 300, 1, 3, 1, 11, 'A2')"_s});
    const QList<QStringList> rows = Sheet(Request());
    // The checks below index up to row 7, so a shorter sheet has to stop the test here.
    ASSERT_GE(rows.size(), 8);
    ASSERT_EQ(rows[0].size(), 29);
    EXPECT_EQ(rows[0][28], u"PEDIDO"_s);
    const QStringList& first = rows[1];
    ASSERT_EQ(first.size(), 29);
    EXPECT_EQ(first[1], u"A&amp;B &lt;1&gt;"_s);
    EXPECT_EQ(first[3], u"CULIACAN"_s);
    EXPECT_EQ(first[15], u"110.00"_s);
    EXPECT_EQ(first[18], u"05/03/2010"_s);
    EXPECT_EQ(first[17], QString());
    EXPECT_EQ(first[28], u"A1 -A2 -A2 -"_s);
    EXPECT_EQ(rows[2][28], QString());   // no lines: nothing of the row before
    // Supplier 300 (11, 19, 12), its total, then 301 (13), its total and the grand total.
    ASSERT_EQ(rows[4].size(), 27);
    EXPECT_EQ(rows[4][6], u"3"_s);
    // 110 + 190 + 120 for contra-recibos 11, 19 and 12. The grand total below adds the 130 of 13.
    EXPECT_EQ(rows[4][15], u"420.00"_s);
    ASSERT_EQ(rows[6].size(), 27);
    EXPECT_EQ(rows[6][6], u"1"_s);
    EXPECT_EQ(rows[7][0], u"TOTAL GENERAL"_s);
    EXPECT_EQ(rows[7][6], u"4"_s);
    EXPECT_EQ(rows[7][15], u"550.00"_s);
    EXPECT_EQ(rows.size(), 8);   // not head office: no summary
}

TEST_P(ContraReciboPayments, HeadOfficeSummaryKeepsEachResourceUnderItsHeading)
{
    // Unit 1 closes the fiscal resource (11) and opens the border one (13):
    // two lines, never 11 and 13 summed under the second heading. Contra-recibo
    // 17, whose supplier has no row, counts here only.
    const QList<QStringList> rows = Sheet(Request(2, 1));
    QList<QStringList> summary;
    // Resource headings have a single cell; the summary's column headings, unit rows and total
    // have 11.
    for (const QStringList& row : rows)
        if (row.size() == 11 || row.size() == 1)
            summary << row;
    ASSERT_EQ(summary.size(), 7) << rows.size();
    EXPECT_EQ(summary[0][2], u"IMPORTE"_s);
    EXPECT_EQ(summary[1], QStringList{u"RECURSO FISCAL"_s});
    EXPECT_EQ(summary[2][0], u"1"_s);
    EXPECT_EQ(summary[2][10], u"110.00"_s);
    EXPECT_EQ(summary[3], QStringList{u"RECURSO FRONTERA"_s});
    EXPECT_EQ(summary[4][1], u"CULIACAN"_s);
    EXPECT_EQ(summary[4][10], u"320.00"_s);   // 13 and 19
    EXPECT_EQ(summary[5][1], u"MAZATLAN"_s);
    EXPECT_EQ(summary[5][10], u"290.00"_s);   // 12 and 17
    // 110 + 320 + 290. This is 170 more than the 550 of the detail, the amount of contra-recibo
    // 17.
    EXPECT_EQ(summary[6][10], u"720.00"_s);

    // The viewer: the same summary on pages of its own after the totals.
    ASSERT_TRUE(RCPPAGOSCRS_MOD::Execute(Request(2, 1)));
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_FALSE(viewers.isEmpty());
    const qv::report::ReportDocument& doc = viewers.last()->document();
    EXPECT_EQ(doc.name, u"Pago de contra recibos por cheque y transferencia"_s);
    ASSERT_EQ(doc.pages.size(), 2u);
    const QStringList detail = Texts(doc.pages[0]), sums = Texts(doc.pages[1]);
    EXPECT_TRUE(detail.contains(u"PAGO DIRECTO PROVEE."_s));
    // The viewer shows the name as stored; only the spreadsheet escapes it.
    EXPECT_TRUE(detail.contains(u"A&B <1>"_s));
    EXPECT_EQ(detail.count(u"TOTAL POR PROVEEDOR"_s), 2);
    EXPECT_FALSE(detail.contains(u"TOTAL GENERAL"_s));
    EXPECT_FALSE(detail.contains(u"17"_s));
    EXPECT_TRUE(sums.contains(u"RECURSO FISCAL"_s));
    EXPECT_TRUE(sums.contains(u"RECURSO FRONTERA"_s));
    EXPECT_TRUE(sums.contains(u"TOTAL GENERAL"_s));
    EXPECT_TRUE(sums.contains(u"110.00"_s));
    EXPECT_TRUE(sums.contains(u"320.00"_s));
    EXPECT_FALSE(sums.contains(u"430.00"_s));   // 11 + 13 + 19 under one heading
    EXPECT_TRUE(sums.contains(u"720.00"_s));
    for (const auto& page : doc.pages)
        for (const auto& item : page.items)
            EXPECT_LE(item.bottom, doc.pageHeight);

    // Another branch: the document ends with the grand total.
    ASSERT_TRUE(RCPPAGOSCRS_MOD::Execute(Request(2, 3)));
    // The head office viewer is still open, so the new document is the last one of the list.
    const qv::report::ReportDocument& local = qv::report::ReportViewer::OpenViewers().last()->document();
    ASSERT_EQ(local.pages.size(), 1u);
    // The sheet labels its grand total with these words, but in the viewer they appear only on the
    // summary page.
    EXPECT_FALSE(Texts(local.pages[0]).contains(u"TOTAL GENERAL"_s));
}

TEST_P(ContraReciboPayments, NothingSelectedStillGivesZeroTotals)
{
    PaymentsRequest r = Request(2, 1);
    r.Fein = qv::Date::fromYmd(2011, 1, 1);
    r.Fefi = qv::Date::fromYmd(2011, 1, 31);
    const QList<QStringList> rows = Sheet(r);
    // Column headings, a supplier total of zeros, the grand total, then the summary's headings,
    // one unit row and its total. No resource heading is written, since no resource was found.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[1][6], u"0"_s);
    EXPECT_EQ(rows[1][7], u"0.00"_s);
    EXPECT_EQ(rows[2][0], u"TOTAL GENERAL"_s);
    EXPECT_EQ(rows[4][0], u"0"_s);   // the unit row of no unit
    EXPECT_EQ(rows[4][1], QString());
    EXPECT_EQ(rows[5][10], u"0.00"_s);
}

TEST_P(ContraReciboPayments, SpreadsheetGoesToTheOutputFolder)
{
    const QString ini = files.filePath(u"UMOSKARIN.INI"_s);
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(u"[QVFiles]\r\nReportPath=%1\r\n"_s.arg(files.filePath(u"salidas"_s)).toUtf8());
    // Closing writes the buffered text to disk before the report looks the file up by its path.
    file.close();
    QV_DISP_MOD::IniFile = ini;
    // Reached by name, as the validation panel's dispatch reaches it.
    QHash<QString, std::function<QString(const PaymentsRequest&)>> reports;
    // The callback's second parameter is auto so that each report can come as its own callable
    // type; the map stores them all under one signature. The spreadsheet returns the path it
    // wrote, the viewer report an empty string.
    payables::payments::RegisterPaymentsReports<PaymentsRequest>(
        [&](const QString& name, auto report) { reports.insert(name, report); });
    ASSERT_TRUE(reports.contains(u"RCPPAGOSCRS_MOD"_s));
    ASSERT_TRUE(reports.contains(u"RCPPAGOSCRSXLS_MOD"_s));
    PaymentsRequest r = Request();
    r.ArchivoXls = u"Pago_Directo050327.XLS"_s;
    const QString path = reports.value(u"RCPPAGOSCRSXLS_MOD"_s)(r);
    EXPECT_EQ(QDir::cleanPath(path), QDir::cleanPath(files.filePath(u"salidas/Pago_Directo050327.XLS"_s)));
    // The test never creates the salidas folder, so this also checks that writing the spreadsheet
    // does.
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(reports.value(u"RCPPAGOSCRS_MOD"_s)(r), QString());
    EXPECT_FALSE(qv::report::ReportViewer::OpenViewers().isEmpty());
}

TEST_P(ContraReciboPayments, InstitutionsTakeTheBankPaymentsOfTheirOwnFilters)
{
    const QString path = QDir(files.path()).filePath(u"instituciones.XLS"_s);
    const auto sheet = [&](const PaymentsRequest& r) {
        EXPECT_TRUE(RCPINSTITUCIONESXLS_MOD::WriteTo(r, path));
        return Rows(reporttest::FileText(path));
    };
    const auto numbers = [](const QList<QStringList>& rows) {
        QStringList n;
        // Unlike Numbers, this also skips 29-cell rows whose number cell is empty.
        for (qsizetype i = 1; i < rows.size(); ++i)
            if (rows[i].size() == 29 && !rows[i][4].isEmpty())
                n << rows[i][4];
        return n;
    };
    struct Case {
        const char* what;
        std::function<void(PaymentsRequest&)> change;
        QStringList want;
    };
    // The base request takes 21 and 24: 22 is left out for its flow 5 and 23 for its resource 0.
    // Those two come back only when DAZ or no resource is asked for.
    const QList<Case> cases{
        {"some resource, every bank, not DAZ", [](PaymentsRequest&) {}, {u"21"_s, u"24"_s}},
        {"DAZ", [](PaymentsRequest& r) { r.Pago = u"P"_s; }, {u"22"_s}},
        {"DAZ of bank 5", [](PaymentsRequest& r) { r.Pago = u"P"_s; r.Banco = 5; }, {u"22"_s}},
        {"bank 5 not DAZ", [](PaymentsRequest& r) { r.Banco = 5; }, {}},
        {"no bank chosen", [](PaymentsRequest& r) { r.Banco = 100; }, {}},
        {"without resource", [](PaymentsRequest& r) { r.Recurso = 0; }, {u"23"_s}},
        {"another type", [](PaymentsRequest& r) { r.TipoReporte = 2; }, {}},
    };
    for (const Case& c : cases) {
        PaymentsRequest r = Request(4);
        c.change(r);
        EXPECT_EQ(numbers(sheet(r)), c.want) << c.what;
    }

    // Head office: unit 1 under the fiscal (24) and the border resource (21),
    // a line under each.
    const QList<QStringList> rows = sheet(Request(4, 1));
    QStringList titles, nets;
    for (const QStringList& row : rows) {
        // Single cells are the resource headings. Among the 11-cell rows, the one starting with
        // No. holds the column headings and is passed over.
        if (row.size() == 1)
            titles << row[0];
        else if (row.size() == 11 && row[0] != u"No."_s)
            nets << row[0] + u" "_s + row[1] + u" "_s + row[10];
    }
    EXPECT_EQ(titles, (QStringList{u"RECURSO FISCAL"_s, u"RECURSO FRONTERA"_s}));
    // 24 gives 240 under the fiscal resource and 21 gives 210 under the border one, 450 in all.
    // The last text starts with a space because the total row's first cell is empty.
    EXPECT_EQ(nets, (QStringList{u"1 CULIACAN 240.00"_s, u"1 CULIACAN 210.00"_s, u" TOTAL GENERAL 450.00"_s}));
    EXPECT_EQ(rows[1][1], u"A&amp;B &lt;1&gt;"_s);
}

// Runs every test above once per engine; without it the parameterised tests would have no engine
// to run on.
INSTANTIATE_TEST_SUITE_P(Engines, ContraReciboPayments, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

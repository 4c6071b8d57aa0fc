// The spreadsheet of paid contra-recibos with their contracts: what it lists,
// the budget item and contract each row is given, the header alone when
// nothing was paid, and the panel that names, writes and opens the file.
#include "tests/payables/DeliveryNoteReportTest.h"
#include "tests/reports/ReportSupport.h"
#include "tests/support/UserInput.h"

#include "single_window/cr_reports/CrReportsTargets.h"
#include "single_window/cr_reports/WVUREPORTESAUDITA.h"

#include "common/contracts/PRECIBOSCONTRATOS_MOD.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Date.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>

using namespace Qt::StringLiterals;
using qv::Date;
using single_window::WVUREPORTESAUDITA;

namespace {

// The values of the rows of a written file, one list of 25 per invoice.
QList<QStringList> Rows(const QString& text)
{
    // Returns an empty list when the file holds no invoice, and a row whose cells do not match
    // comes out shorter than 25 values, so the tests check both sizes before they index.
    QList<QStringList> rows;
    // The lazy group ends at the first closing tag, so one match is one cell. The captured text
    // stays HTML-escaped: an ampersand is read back as &amp;, and the expected values must be
    // written that way.
    static const QRegularExpression cell(u"ALIGN=\"left\"><font face=\"Arial\" size=1>(.*?)</TD>"_s);
    // Invoice rows open with a right-aligned cell while the heading table opens with a centred
    // one, so the heading never counts as a row. Piece 0 is what stands before the first row,
    // which is why the loop starts at 1.
    const QStringList tables = text.split(u"<TABLE><TD colspan=1 ALIGN=\"right\">"_s);
    for (qsizetype t = 1; t < tables.size(); ++t) {
        QStringList values;
        // simplified() trims the cell and folds inner blanks, so blanks around a value cannot be
        // tested through this reader; LookupsStartFromTheirEmptyResult compares the contract
        // number unfolded.
        for (const auto& m : cell.globalMatch(tables[t]))
            values << m.captured(1).simplified();
        rows << values;
    }
    return rows;
}

// Unscoped on purpose of use: the names convert to int and index a row directly. Columns 1, 3 and
// 9 are read by number in the tests, and column 11 is only compared between two rows of the same
// contra-recibo.
enum Col { Branch = 0, Unit = 2, Supplier = 4, Rfc = 5, Name = 6, ContraRecibo = 7, InvoiceNo = 8, Net = 10, Total = 12,
           Deduction = 13, Paid = 14, PayDate = 15, Zavod = 16, Item = 17, ItemName = 18, Form = 19, Cecopre = 20,
           Contract = 21, ContractTotal = 22, Event = 23, Concept = 24 };

// SetUp fills the catalogues and the contracts but no invoice; a test adds its own with Add. Run
// then calls the report directly with given ranges, while Open shows the panel so that a test can
// work it as a clerk would.
class PaidContracts : public zeptest::DeliveryNoteReportTest {
protected:
    PaidContracts()
        : DeliveryNoteReportTest(
              {.demo = false,
               .resetTables = {u"ZEP.FFACTURAS1"_s, u"ZEP.CONTRAR1"_s, u"ZEP.CPPROVEEDORES"_s, u"ZEP.BCUOPERATIVAS"_s,
                               u"ZEP.BCSUCURSALES"_s, u"CATALOGOS.PARTIDA"_s, u"ZOZIDIZER3.CEGAPMOVTOS"_s,
                               u"ZOZIDIZER3.ZAVOD"_s, u"ZOZIDIZER3.COMPROMETIDOMOV"_s, u"ZOZIDIZER3.COMPROMETIDO"_s}})
    {
    }
    void SetUp() override
    {
        // The screens are registered before the base set-up runs. The qualified call goes straight
        // to ScreenTest's set-up, so the output folder has to be prepared separately by
        // SetUpOutput at the end.
        single_window::RegisterCrReportsScreens();
        ScreenTest::SetUp();
        // A skip or fatal failure inside the base set-up only returns from that function. Without
        // this check the inserts below would still run with no usable database behind them.
        if (IsSkipped() || HasFatalFailure())
            return;
        QStringList sql;
        // The numbers sit around the edges of the ranges: a user of branch 1 covers 1 to 59 and
        // one of branch 20 covers 20 to 39, so 45 is inside the first only and 60 is outside both.
        for (const auto& [branch, name] : {std::pair{1, "OFICINA CENTRAL"}, {20, "DIRECCION KANDROSE"},
                                           {45, "Sucursal Norte"}, {60, "SUCURSAL FUERA"}})
            sql << u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (%1, '%2')"_s.arg(branch).arg(
                QString::fromLatin1(name));
        // The first name is stored in lower case because the report is expected to print it in
        // capitals. Branch 45 has two units so that a choice of unit can be told from a choice of
        // branch.
        for (const auto& [branch, unit, name] :
             {std::tuple{1, 1, "unidad centro"}, {20, 1, "UNIDAD KANDROSE"}, {45, 3, "UNIDAD TRES"},
              {45, 4, "UNIDAD CUATRO"}, {60, 1, "UNIDAD FUERA"}})
            sql << u"INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (%1, %2, '%3')"_s.arg(branch)
                       .arg(unit)
                       .arg(QString::fromLatin1(name));
        // The first supplier has one name, the second a name and two surnames that the report
        // joins. The third has a blank RFC, so an invoice with a blank RFC does have a matching
        // supplier. The 2024 description of the same budget item would show up if the year were
        // not matched.
        sql << u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial) "
               "VALUES (2, 'PLU010101AA1', 1, 801, 'Papeleria Luna & Hijos')"_s
            << u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial, "
               "CPprovappat, CPprovapmat) VALUES (1, 'ZAPJ800101BB2', 1, 802, 'Juan', 'Perez', 'Lopez')"_s
            << u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial) "
               "VALUES (2, ' ', 1, 803, 'SIN RFC')"_s
            << u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, Crpartida) "
               "VALUES (1, 1, 'PLU010101AA1', 700, 21100001)"_s
            << u"INSERT INTO CATALOGOS.PARTIDA (PartAyo, Partcve, PartDes) VALUES (2025, 21100001, "
               "'Materiales de oficina')"_s
            << u"INSERT INTO CATALOGOS.PARTIDA (PartAyo, Partcve, PartDes) VALUES (2024, 21100001, 'OTRO AÑO')"_s
            // ZAVOD 9001: the second movement names commitment 301, the third 302.
            << u"INSERT INTO ZOZIDIZER3.ZAVOD (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGFOLIODEF) "
               "VALUES (1, 1, 2025, 55, 4, 9001)"_s
            << u"INSERT INTO ZOZIDIZER3.ZAVOD (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGFOLIODEF) "
               "VALUES (1, 1, 2025, 56, 4, 9002)"_s;
        // Folio 55 has a first movement without a commitment and a third with a different one, so
        // taking any movement but the second gives 0 or 302 instead of 301. Folio 56 exists but
        // names no commitment at all.
        for (const auto& [folio, consec, cecopre] :
             {std::tuple{55, 1, 0}, {55, 2, 301}, {55, 3, 302}, {56, 1, 0}, {56, 2, 0}})
            sql << u"INSERT INTO ZOZIDIZER3.CEGAPMOVTOS (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGMCONSEC, "
                   "CgmFolioCECOPRE) VALUES (1, 1, 2025, %1, 4, %2, %3)"_s.arg(folio).arg(consec).arg(cecopre);
        // Contract CT-77 of branch 1 unit 1 in 2025: commitments 301 and 303
        // (written with blanks around); 304 of 2024 and 305 of branch 45 are
        // other contracts' commitments of the same number.
        for (const auto& [branch, unit, year, folio, number] :
             {std::tuple{1, 1, 2025, 301, "  CT-77 "}, {1, 1, 2025, 303, "CT-77"}, {1, 1, 2024, 304, "CT-77"},
              {1, 1, 2025, 302, "CT-99"}, {45, 3, 2025, 305, "CT-77"}})
            sql << u"INSERT INTO ZOZIDIZER3.COMPROMETIDO (SucCve, UniCve, AyoCeCopre, Folio, Num_Cont, Evento, "
                   "JusCecopre) VALUES (%1, %2, %3, %4, '%5', 'Limpieza de oficinas', 'Contrato anual')"_s.arg(branch)
                       .arg(unit)
                       .arg(year)
                       .arg(folio)
                       .arg(QString::fromLatin1(number));
        // Each amount that must stay out is distinct, so a wrong total tells which row slipped in:
        // 2,907 would mean commitment 302 was added, 3,011 the one of branch 45, and 12,899 the
        // one of 2024.
        for (const auto& [branch, year, folio, month, amount, vat] :
             {std::tuple{1, 2025, 301, 1, "1000", "160"}, {1, 2025, 301, 2, "1000", "160"},
              {1, 2025, 303, 1, "500", "80"}, {1, 2024, 304, 1, "9999", "0"}, {1, 2025, 302, 1, "7", "0"},
              {45, 2025, 305, 1, "111", "0"}})
            sql << u"INSERT INTO ZOZIDIZER3.COMPROMETIDOMOV (SucCve, UniCve, AyoCeCopre, Folio, Area, Ppartida, Mes, "
                   "ImporteMes, ImporteIva) VALUES (%1, %2, %3, %4, 101, 21100001, %5, %6, %7)"_s.arg(branch)
                       .arg(branch == 45 ? 3 : 1)
                       .arg(year)
                       .arg(folio)
                       .arg(month)
                       .arg(QString::fromLatin1(amount), QString::fromLatin1(vat));
        Exec(sql);
        SetUpOutput();
    }

    // The defaults describe an invoice the December report lists, so a test names only the fields
    // it changes, in the order declared here. The text fields are bare pointers: whatever they
    // point to must live until Add returns.
    struct Invoice {
        const char* number;
        int branch = 1;
        int unit = 1;
        const char* rfc = "PLU010101AA1";
        int cr = 700;
        const char* status = "P";
        int zavod = 9001;
        const char* paid = "2025-12-10";
        int company = 1;
    };
    void Add(const Invoice& i)
    {
        // Each arg() call fills the lowest markers left, so the order of the calls matters. The
        // three texts go in together as %3 to %5, and %4 is used twice: invoice A-1 also gets the
        // fiscal folio f0lio-A-1. Values are pasted in without escaping, so a quote in one would
        // break the statement.
        Exec({u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, Fstatus, FImporteBru, "
              "FIVA, FimpoTot, FactCR, FCEGAP, FactFecheq, FFolioFiscal, FNo_Empresa) VALUES (%1, %2, '%3', '%4', 1, "
              "'%5', 1000, 160, 1160, %6, %7, '%8 00:00:00', 'f0lio-%4', %9)"_s.arg(i.branch)
                  .arg(i.unit)
                  .arg(QString::fromLatin1(i.rfc), QString::fromLatin1(i.number), QString::fromLatin1(i.status))
                  .arg(i.cr)
                  .arg(i.zavod)
                  .arg(QString::fromLatin1(i.paid))
                  .arg(i.company)});
    }

    // Runs the report over December 2025 into a file of the output folder.
    QString Run(short branchFrom, short branchTo, short unitFrom = 1, short unitTo = 99)
    {
        const QString path = QDir(files.path()).filePath(u"VU_RecCon_311225.XLS"_s);
        // A test may run the report twice under this one name. Removing the file first keeps the
        // second reading from finding the first run's text if nothing was written.
        QFile::remove(path);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failure the text is still read and returned.
        EXPECT_TRUE(PRECIBOSCONTRATOS_MOD::Execute(branchFrom, branchTo, unitFrom, unitTo, 1, Date::fromYmd(2025, 12, 1),
                                                   Date::fromYmd(2025, 12, 31), u"C"_s, 0, path, 1));
        return reporttest::FileText(path);
    }
    static QStringList Column(const QList<QStringList>& rows, int column)
    {
        QStringList out;
        // value() gives an empty string for a column the row lacks, where the index operator would
        // be out of range.
        for (const QStringList& r : rows)
            out << r.value(column);
        return out;
    }

    std::unique_ptr<WVUREPORTESAUDITA> panel;
    void TearDown() override
    {
        // The panel may already have closed itself after Enter, so it is unloaded only if still
        // loaded. Pending events are run while the object exists, and it is destroyed before the
        // base class takes down what it stands on.
        if (panel && panel->isLoaded())
            panel->Unload();
        Pump();
        panel.reset();
        DeliveryNoteReportTest::TearDown();
    }
    void Open(short home)
    {
        panel = std::make_unique<WVUREPORTESAUDITA>();
        // Non-waiting entry lets QVObjDsp return with the panel still open, so the test can go on
        // to fill in and press its controls.
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short unit = 1, company = 1;
        QString user = u"AUDITOR"_s;
        panel->QVObjDsp(home, unit, user, company);
        Pump();
    }
    void ChooseText(const QString& combo, const QString& text)
    {
        // A failed ASSERT here leaves only this helper; the calling test goes on with the previous
        // choice, so later failures in it may follow from this one.
        QComboBox* box = zeptest::ComboBox(panel.get(), combo);
        ASSERT_TRUE(box);
        const int at = box->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        zeptest::Choose(box, at);
    }
};

TEST(PaidContractsPanel, DeclarationIsSound)
{
    EXPECT_TRUE(qv::screens::CheckDeclaration(WVUREPORTESAUDITA::Declaration()).isEmpty())
        << qv::screens::CheckDeclaration(WVUREPORTESAUDITA::Declaration()).join(u'|').toStdString();
}

// The file's name carries the day, month and two-digit year; the first entry
// of the branch list covers what the home branch sees.
TEST(PaidContractsPanel, FileNameAndRanges)
{
    // The second date has a one-digit day and month: 5 March 2024 must give 050324, with its zeros
    // and the day first.
    EXPECT_EQ(WVUREPORTESAUDITA::FileName(Date::fromYmd(2025, 12, 31)), u"VU_RecCon_311225.XLS"_s);
    EXPECT_EQ(WVUREPORTESAUDITA::FileName(Date::fromYmd(2024, 3, 5)), u"VU_RecCon_050324.XLS"_s);
    struct Case {
        short home, branch, unit;
        WVUREPORTESAUDITA::Ranges want;
    };
    // Branch 0 is the first entry: home 1 gives 1 to 59, home 20 gives 20 to 39, and another home
    // such as 7 only itself. A unit counts only with a branch chosen: unit 3 with branch 0 still
    // gives 1 to 99, but with branch 50 gives 3 to 3. Unit 0 means 1 to 99.
    for (const Case& c : {Case{1, 0, 0, {1, 59, 1, 99}}, Case{1, 0, 3, {1, 59, 1, 99}}, Case{20, 0, 0, {20, 39, 1, 99}},
                          Case{7, 0, 0, {7, 7, 1, 99}}, Case{1, 45, 0, {45, 45, 1, 99}}, Case{1, 50, 3, {50, 50, 3, 3}}}) {
        const auto got = WVUREPORTESAUDITA::RangesFor(c.home, c.branch, c.unit);
        EXPECT_EQ(QList<int>({got.branchFrom, got.branchTo, got.unitFrom, got.unitTo}),
                  QList<int>({c.want.branchFrom, c.want.branchTo, c.want.unitFrom, c.want.unitTo}))
            << c.home << "/" << c.branch << "/" << c.unit;
    }
}

// Nothing paid: the header block alone, in its order, written in the ANSI
// code page.
TEST_P(PaidContracts, NothingPaidWritesTheHeaderAlone)
{
    // Only the status differs from an invoice that would be listed, so the empty result comes from
    // the status and not from an empty table.
    Add({.number = "OWED", .status = "C"});
    const QString text = Run(1, 59);
    EXPECT_TRUE(text.trimmed().startsWith(u"<HTML><HEAD></HEAD><BODY>"_s));
    ExpectInOrder(text, {u"VELMORA S.A. DE C.V."_s, u"MODULO DE VENTANILLA ÚNICA"_s,
                         u"RELACION DE CONTRA RECIBOS PAGADOS Y RELACION DE CONTRATOS"_s, u"PAGOS"_s,
                         u"01/12/2025"_s, u"AL"_s, u"31/12/2025"_s, u"<TABLE><TD colspan=1 ALIGN=\"center\">"_s, u"CVE."_s,
                         u"SUCURSAL"_s, u"DEDUCCION 5 % AL MILLAR"_s, u"C O N C E P T O"_s, u"</Table>"_s});
    EXPECT_EQ(text.count(u"</Table>"_s), 1);
    EXPECT_TRUE(Rows(text).isEmpty());
    QFile raw(QDir(files.path()).filePath(u"VU_RecCon_311225.XLS"_s));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The bytes are read raw because decoded text would hide the encoding. In the ANSI code page
    // the accented capital is the single byte DA, where UTF-8 would have two. The escape ends at
    // N, which is not a hexadecimal digit.
    EXPECT_TRUE(raw.readAll().contains("VENTANILLA \xDANICA"));
}

// One row per paid invoice in the order of branch, unit, RFC and
// contra-recibo: three invoices of one contra-recibo give three rows with its
// budget item and the contract its ZAVOD leads to (the second movement's
// commitment; both commitments of the contract added, blanks aside; another
// year's and another branch's not). The next supplier's ZAVOD is not found:
// 0 and empty contract columns, nothing carried over. Unpaid, without ZAVOD,
// without RFC, paid in another month or of the other company: not listed.
TEST_P(PaidContracts, RowsCarryTheirBudgetItemAndContract)
{
    for (const char* n : {"A-1", "A-2", "A-3"})
        Add({.number = n});
    // This row comes last by RFC, right after rows with a full contract, so anything kept from the
    // previous invoice would show in it. Neither contra-recibo 701 nor ZAVOD 9999 exists.
    Add({.number = "B-1", .rfc = "ZAPJ800101BB2", .cr = 701, .zavod = 9999});
    Add({.number = "X-STATUS", .status = "C"});
    Add({.number = "X-ZAVOD0", .zavod = 0});
    Add({.number = "X-NORFC", .rfc = " ", .cr = 702});
    // One day past the end of the range Run uses, which closes on 31 December.
    Add({.number = "X-LATE", .paid = "2026-01-01"});
    Add({.number = "X-COMPANY2", .company = 2});
    const QList<QStringList> rows = Rows(Run(1, 1));
    // Fatal, as are the row sizes below: the checks that follow index up to row 3 and column 24.
    ASSERT_EQ(rows.size(), 4);
    for (const QStringList& r : rows)
        ASSERT_EQ(r.size(), 25);
    EXPECT_EQ(Column(rows, InvoiceNo), (QStringList{u"A-1"_s, u"A-2"_s, u"A-3"_s, u"B-1"_s}));
    const QStringList& a = rows[0];
    EXPECT_EQ(a[Branch], u"1"_s);
    EXPECT_EQ(a[1], u"OFICINA CENTRAL"_s);
    EXPECT_EQ(a[3], u"UNIDAD CENTRO"_s);
    EXPECT_EQ(a[Supplier], u"801"_s);
    EXPECT_EQ(a[Name], u"PAPELERIA LUNA &amp; HIJOS"_s);
    EXPECT_EQ(a[ContraRecibo], u"700"_s);
    EXPECT_EQ(a[9], u"f0lio-A-1"_s);
    EXPECT_EQ(a[Net], u"1,000.00"_s);
    EXPECT_EQ(a[Total], u"1,160.00"_s);
    EXPECT_EQ(a[Deduction], u"0.00"_s);
    EXPECT_EQ(a[Paid], u"1,160.00"_s);
    EXPECT_EQ(a[PayDate], u"10/12/2025"_s);
    EXPECT_EQ(a[Zavod], u"9001"_s);
    EXPECT_EQ(a[Item], u"21100001"_s);
    EXPECT_EQ(a[ItemName], u"Materiales de oficina"_s);
    EXPECT_EQ(a[Form], u"TRANSFERENCIA"_s);
    EXPECT_EQ(a[Cecopre], u"301"_s);
    EXPECT_EQ(a[Contract], u"CT-77"_s);
    // Commitment 301 has two months of 1,000 plus 160, which is 2,320; commitment 303 adds 500
    // plus 80, which is 580. Together they make 2,900, tax included.
    EXPECT_EQ(a[ContractTotal], u"2,900.00"_s);
    EXPECT_EQ(a[Event], u"Limpieza de oficinas"_s);
    EXPECT_EQ(a[Concept], u"Contrato anual"_s);
    // Rows of one contra-recibo differ only in columns 8 and 9, the invoice number and its fiscal
    // folio: 8 columns before, these 2, and the 15 from column 10 on make the 25.
    EXPECT_EQ(rows[2], rows[0].mid(0, 8) + QStringList({u"A-3"_s, u"f0lio-A-3"_s}) + rows[0].mid(10));

    const QStringList& b = rows[3];
    EXPECT_EQ(b[Name], u"JUAN PEREZ LOPEZ"_s);
    EXPECT_EQ(b[Rfc], u"ZAPJ800101BB2"_s);
    EXPECT_EQ(b[Item], u"0"_s);
    EXPECT_EQ(b[ItemName], QString());
    EXPECT_EQ(b[Cecopre], u"0"_s);
    EXPECT_EQ(b[Contract], QString());
    EXPECT_EQ(b[ContractTotal], u"0.00"_s);
    EXPECT_EQ(b[Event], QString());
    EXPECT_EQ(b[Concept], QString());
}

// The lookups one by one: a ZAVOD whose movements name no commitment, one not
// found, and the sums of one commitment.
TEST_P(PaidContracts, LookupsStartFromTheirEmptyResult)
{
    using namespace PRECIBOSCONTRATOS_MOD;
    Use({u"Default"_s});
    struct Case {
        const char* what;
        std::int32_t zavod;
        std::int32_t folio, cecopre;
        QString contract;
        qv::Currency total;
    };
    // The contract keeps its leading blanks and loses the trailing one. The second and third cases
    // differ in the folio: 9002 is found as folio 56 without a commitment, while 9999 leaves even
    // the folio at 0.
    for (const Case& c : {Case{"second movement", 9001, 55, 301, u"  CT-77"_s, qv::Currency::fromInt(2900)},
                          Case{"no commitment named", 9002, 56, 0, QString(), {}},
                          Case{"no such ZAVOD", 9999, 0, 0, QString(), {}}}) {
        SCOPED_TRACE(c.what);
        const ContractData d = FindCecopreFolio(1, 1, 2025, c.zavod);
        EXPECT_EQ(d.zavodFolio, c.folio);
        EXPECT_EQ(d.cecopreFolio, c.cecopre);
        EXPECT_EQ(d.contract, c.contract);
        EXPECT_EQ(d.total, c.total);
    }
    // The sums are those of one commitment, kept apart: two months give 2,000 and 320 of tax.
    // Commitment 303 of the same contract is not in them.
    const CommitmentSums s = CommitmentTotals(1, 1, 2025, 301);
    EXPECT_EQ(s.monthly, qv::Currency::fromInt(2000));
    EXPECT_EQ(s.vat, qv::Currency::fromInt(320));
    const Ranges all{.branchFrom = 1, .branchTo = 59, .unitFrom = 1, .unitTo = 99};
    // Blanks around the RFC do not prevent the match. The second call asks for the same
    // contra-recibo with ranges that start at branch 2, so branch 1 falls outside and the item
    // stays 0.
    EXPECT_EQ(FindBudgetItem(1, 1, u" PLU010101AA1 "_s, 700, 2025, all).description, u"Materiales de oficina"_s);
    EXPECT_EQ(FindBudgetItem(1, 1, u"PLU010101AA1"_s, 700, 2025, {.branchFrom = 2, .branchTo = 59, .unitFrom = 1,
                                                                 .unitTo = 99}).item,
              0);
}

// The first entry of a branch-1 user covers branches 1 to 59 (20 included,
// though the list does not show it), not 60.
TEST_P(PaidContracts, FirstEntryCoversTheBranchesOfTheHomeBranch)
{
    for (const auto& [n, branch, unit] : {std::tuple{"R-1", 1, 1}, {"R-20", 20, 1}, {"R-45", 45, 3}, {"R-60", 60, 1}})
        Add({.number = n, .branch = branch, .unit = unit});
    const auto r1 = WVUREPORTESAUDITA::RangesFor(1, 0, 0);
    EXPECT_EQ(Column(Rows(Run(r1.branchFrom, r1.branchTo)), InvoiceNo),
              (QStringList{u"R-1"_s, u"R-20"_s, u"R-45"_s}));
    // The same four invoices read for home branch 20 cover 20 to 39, which drops 45 as well as 1
    // and 60.
    const auto r20 = WVUREPORTESAUDITA::RangesFor(20, 0, 0);
    EXPECT_EQ(Column(Rows(Run(r20.branchFrom, r20.branchTo)), InvoiceNo), QStringList{u"R-20"_s});
}

// The clerk of branch 1 picks branch 45 and unit 3, then branch 1 and branch
// 45 again: the unit stays chosen. Enter writes today's file in the output
// folder, tells where it is, opens it and closes the panel.
TEST_P(PaidContracts, PanelWritesOpensAndCloses)
{
    // The panel is left on today's dates, so the invoices must be paid today. The bytes stay in a
    // variable because Invoice holds only a pointer to them.
    const QByteArray paid = qv::clock::Today().toString(u"yyyy-MM-dd"_s).toLatin1();
    // ZAVOD 1 does not exist, but it is not 0, so the invoice is still listed. P-4 differs from
    // P-3 only in its unit and must be kept out by the unit chosen.
    Add({.number = "P-3", .branch = 45, .unit = 3, .zavod = 1, .paid = paid.constData()});
    Add({.number = "P-4", .branch = 45, .unit = 4, .zavod = 1, .paid = paid.constData()});
    Open(1);
    QComboBox* branches = zeptest::ComboBox(panel.get(), u"dynQVVSucursal"_s);
    ASSERT_TRUE(branches);
    EXPECT_EQ(branches->currentText(), u"OFICINA CENTRAL"_s);
    EXPECT_EQ(branches->itemText(0), u"<<   TODAS LAS SUCURSALES   >>"_s);
    EXPECT_EQ(branches->findText(u"DIRECCION KANDROSE"_s), -1);
    EXPECT_EQ(zeptest::ComboBox(panel.get(), u"cmbQVVUnidad"_s)->currentText(), u"Selecciona Unidad Operativa"_s);
    // a day its month lacks is refused when the field is left
    const QString today = qv::clock::Today().toString(u"dd/MM/yyyy"_s);
    zeptest::Type(panel.get(), u"edtQVVFechafi"_s, u"31/02/2026"_s);
    // Typing in the other date field is what takes the focus from the wrong one and sets off its
    // check. Both are then typed again, so that the report runs over today alone.
    zeptest::Type(panel.get(), u"edtQVVFechain"_s, today);
    EXPECT_EQ(Shown(u"Fecha inválida"_s), 1);
    zeptest::Type(panel.get(), u"edtQVVFechafi"_s, today);
    zeptest::Type(panel.get(), u"edtQVVFechain"_s, today);
    ChooseText(u"dynQVVSucursal"_s, u"Sucursal Norte"_s);
    ChooseText(u"cmbQVVUnidad"_s, u"UNIDAD TRES"_s);
    // Branch 1 has no unit 3, so this detour would lose the choice if the unit were simply looked
    // up again in each branch's list.
    ChooseText(u"dynQVVSucursal"_s, u"OFICINA CENTRAL"_s);
    ChooseText(u"dynQVVSucursal"_s, u"Sucursal Norte"_s);
    EXPECT_EQ(zeptest::ComboBox(panel.get(), u"cmbQVVUnidad"_s)->currentText(), u"UNIDAD TRES"_s);
    zeptest::Press(panel.get(), u"Btn_enter"_s);
    Pump();
    const QString name = WVUREPORTESAUDITA::FileName(qv::Date::Today());
    const QString path = QFileInfo(QDir(files.path()).filePath(name)).absoluteFilePath();
    EXPECT_EQ(Shown(u"El archivo quedo guardado en en "_s + QDir::toNativeSeparators(QFileInfo(path).absolutePath())
                    + u" como: "_s + name),
              1);
    // Comparing the whole list also shows that the file was opened only once.
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_EQ(Column(Rows(reporttest::FileText(path)), InvoiceNo), QStringList{u"P-3"_s});
    EXPECT_FALSE(panel->isLoaded());
}

// A file that cannot be written is told, not opened, and the panel stays.
TEST_P(PaidContracts, UnwritableFileIsToldAndNotOpened)
{
    // An ordinary file stands where the report path needs a folder, so blocker/sub cannot be
    // created whatever rights the user running the tests has.
    QFile blocker(files.filePath(u"blocker"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString ini = files.filePath(u"UPELDORIX.INI"_s);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(u"[QVFiles]\r\nReportPath=%1/sub\r\n"_s.arg(blocker.fileName()).toUtf8());
    f.close();
    // The setting must point to the new file before the panel is opened and Enter pressed. No
    // invoice is needed, since the report would write its heading even with nothing paid.
    QV_DISP_MOD::IniFile = ini;
    Open(1);
    zeptest::Press(panel.get(), u"Btn_enter"_s);
    Pump();
    // told once, by the report engine, naming the file
    EXPECT_EQ(messages.size(), 1) << messages.join(u"|"_s).toStdString();
    EXPECT_EQ(Shown(u"No se puede escribir el archivo"_s), 1);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(panel->isLoaded());
}

} // namespace

// The TEST_P cases run once for each engine through this line. The PaidContractsPanel tests need
// no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, PaidContracts, zeptest::BothEngines(), zeptest::EngineName);

// The report of the documents to collect by their way of payment, run from its
// panel, and the ZAVOD export: vouchers listed for a period, ticked in the
// grid and written to the spreadsheet file, read back from the viewer and
// from the file.

#include "PaymentsDb.h"

#include "tests/reports/ReportSupport.h"
#include "tests/support/ReportCuts.h"
#include "tests/support/UserInput.h"

#include "revenue/payments/RCONSULTACEGAPEXCEL_MOD.h"
#include "revenue/payments/WREPORTEPPDPUE.h"
#include "revenue/payments/WSELECCCEGAPEXCEL.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <initializer_list>

using namespace paymentstest;

namespace {

// The texts of the last report on the viewer, one entry per page; the viewers
// are closed.
QStringList ViewerPages() {
    // Texts come from the last viewer in the list, and an empty result means no viewer was open,
    // which the refused-date test relies on. The strings are copies, so they outlive the viewers.
    // simplified() folds runs of white space into one blank, which lets a test match a whole
    // printed row as one string.
    QStringList pages;
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    if (!viewers.isEmpty())
        for (const auto& page : viewers.last()->document().pages) {
            QStringList texts;
            for (const auto& item : page.items)
                if (item.kind == qv::report::ItemKind::Text)
                    texts << item.text;
            pages << texts.join(u' ').simplified();
        }
    // Deleting a viewer cannot disturb this loop, because it walks a local copy of the list.
    // Pointers that a caller took from OpenViewers() earlier dangle from here on.
    for (auto* v : viewers)
        delete v;
    return pages;
}

// The old content is selected first, so the typed text replaces it instead of being added to it.
// The Tab then leaves the field, as a user would. A widget that is not a QLineEdit fails the
// assertion, but that returns from this helper alone and the calling test goes on.
void TypeInto(QWidget* field, const QString& text) {
    auto* e = qobject_cast<QLineEdit*>(field);
    ASSERT_TRUE(e);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
    // Several rounds, because handling one event can post others.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// ------------------------------------------------------------ PPD / PUE

class PpdReport : public PaymentsDbTest {
protected:
    // A document of branch 1 (unit 1 unless told) in series PP, with one line
    // of 1,000.00 at 16 % VAT.
    struct Doc {
        // Tests fill this with designated initializers, which must follow the order of
        // declaration, so moving a member here breaks the calls below.
        const char* folio;
        const char* date;   // "yyyy-mm-dd hh:nn:ss"
        int tipdoc = 1;
        const char* method = "PPD";
        // Goes into FactSaldoAct, and unquoted, so it has to be a number. The document's line
        // comes to 1000 + 16 % = 1160, so "1160" means paid in full.
        const char* paid = "0";
        // Each flag lowers the total the report prints: with retban 1 it is 1,120.00 and with
        // factreten 1 it is 1,000.00, against 1,160.00 with neither.
        int retban = 0, factreten = 0;
        const char* cancelled = " ";
        int unit = 1;
    };
    void Add(const Doc& d) {
        // Each arg() fills the lowest markers still open, so the calls must follow the marker
        // numbers and not the order of the struct: the amount paid comes last, as %9. Both inserts
        // repeat the same key values, which ties the line to its document. The RFC and the name
        // are stored in lower and mixed case, while the report is expected to print them in
        // capitals.
        Exec({QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                             "nomcliente, rfcfact, fecfact, f_CveFormaPago, f_CveMetodoPago, f_CveUsoCFDI, "
                             "DesctoFact, retban, factreten, cancelfac, FactSaldoAct) VALUES (1, %1, 0, 'PP', '%2', 2, "
                             "%3, 7, 'Cliente Siete', 'cse900101aa1', '%4', 3, '%5', 'G03', 0, %6, %7, '%8', %9)")
                  .arg(d.unit)
                  .arg(QString::fromLatin1(d.folio))
                  .arg(d.tipdoc)
                  .arg(QString::fromLatin1(d.date), QString::fromLatin1(d.method))
                  .arg(d.retban)
                  .arg(d.factreten)
                  .arg(QString::fromLatin1(d.cancelled), QString::fromLatin1(d.paid)),
              QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, "
                             "cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps) VALUES (1, %1, 0, 'PP', '%2', 2, %3, "
                             "1, 1, 'SERVICIO', 1000, 0.16, 0, 0)")
                  .arg(d.unit)
                  .arg(QString::fromLatin1(d.folio))
                  .arg(d.tipdoc)});
    }
    void Open(revenue::payments::WREPORTEPPDPUE& p) {
        // Set before the panel is displayed, so that QVObjDsp returns with the panel still open
        // and the test can go on to drive it.
        p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        p.QVObjDsp(branch, unit);
        Pump();
    }
};

// Of ten documents four are listed. Each of the others differs from a listed one in a single
// respect: paid in full, cancelled, a receipt, another unit, or a date just outside the range.
// Folio 00000008, at 18:30 on the closing day, shows that the end date covers the whole day.
TEST_P(PpdReport, ListsTheDocumentsNotYetPaidOfTheUnitAndRange) {
    Add({.folio = "00000001", .date = "2019-03-01 00:00:00"});
    Add({.folio = "00000002", .date = "2019-03-02 00:00:00", .retban = 1});
    Add({.folio = "00000003", .date = "2019-03-03 00:00:00", .paid = "600", .factreten = 1});  // 1,000.00 total
    Add({.folio = "00000004", .date = "2019-03-04 00:00:00", .paid = "1160"});                  // fully paid
    Add({.folio = "00000005", .date = "2019-03-05 00:00:00", .cancelled = "X"});
    Add({.folio = "00000006", .date = "2019-03-06 00:00:00", .tipdoc = 2});                     // a receipt
    Add({.folio = "00000007", .date = "2019-03-07 00:00:00", .unit = 2});
    Add({.folio = "00000008", .date = "2019-03-31 18:30:00", .tipdoc = 3, .method = "PUE", .paid = "100"});
    Add({.folio = "00000009", .date = "2019-04-01 00:00:00"});
    Add({.folio = "00000010", .date = "2019-02-28 23:59:00"});

    revenue::payments::WREPORTEPPDPUE panel;
    Open(panel);
    // Both dates start on today; the branch and unit are shown, not editable.
    const QString today = qv::Date::Today().toQDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(panel.Field(QStringLiteral("edtQVVFecini")))->text(), today);
    EXPECT_EQ(qobject_cast<QLineEdit*>(panel.Field(QStringLiteral("edtQVVFecfin")))->text(), today);
    EXPECT_FALSE(panel.Field(QStringLiteral("edtQVVSuccve"))->isEnabled());
    EXPECT_EQ(qobject_cast<QLineEdit*>(panel.Field(QStringLiteral("edtQVVUninombre")))->text(),
              QStringLiteral("Unidad Central"));

    TypeInto(panel.Field(QStringLiteral("edtQVVFecini")), QStringLiteral("01/03/2019"));
    TypeInto(panel.Field(QStringLiteral("edtQVVFecfin")), QStringLiteral("31/03/2019"));
    bool asked = false;
    // Set up before the click that brings the dialog up; asked records whether it appeared.
    reporttest::AnswerDialog(0, {}, false, &asked);
    QTest::mouseClick(panel.EnterButton(), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(asked);
    EXPECT_EQ(panel.EnterButton()->text(), QStringLiteral("Generar Reporte"));
    EXPECT_TRUE(panel.isOpen()) << "the panel stays open for another run";
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_FALSE(viewers.isEmpty());
    // Has to run before ViewerPages(), which deletes the viewers this list points to.
    EXPECT_EQ(zeptest::CutTexts(viewers.last()->document()), QStringList());
    const QStringList pages = ViewerPages();
    ASSERT_EQ(pages.size(), 1);
    const QString page = pages[0];
    // Each string spans several texts of the page, so their order is tested along with their
    // values. Part payments do not reduce the amount: 00000003 has 600 paid and still shows
    // 1,000.00, and 00000008 has 100 paid and shows 1,160.00.
    for (const char* text :
         {"REPORTE DE DOCUMENTOS DE ACUERDO ASU FORMA O METODO DE PAGO", "01/03/2019", "31/03/2019",
          "CSE900101AA1 7 CLIENTE SIETE PP 00000001 01/03/2019 Fact. 3 PPD G03 $ 1,160.00",
          "PP 00000002 02/03/2019 Fact. 3 PPD G03 $ 1,120.00", "PP 00000003 03/03/2019 Fact. 3 PPD G03 $ 1,000.00",
          "PP 00000008 31/03/2019 NCre. 3 PUE G03 $ 1,160.00", "No. Registros", "Total Gral.", "4,440.00"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    for (const char* folio : {"00000004", "00000005", "00000006", "00000007", "00000009", "00000010"})
        EXPECT_FALSE(page.contains(QString::fromLatin1(folio))) << folio;
    // Ordered by RFC, type, method, date: the credit note last.
    EXPECT_LT(page.indexOf(QStringLiteral("00000003")), page.indexOf(QStringLiteral("00000008")));
    // 1,160 + 1,120 + 1,000 + 1,160 = 4,440: the credit note is added to the total, not taken from
    // it.
    EXPECT_TRUE(page.contains(QStringLiteral("No. Registros 4 Total Gral. 4,440.00"))) << page.toStdString();
    panel.Unload();
}

// February 2024 has 29 days, so the text is well formed but names no day.
TEST_P(PpdReport, AnImpossibleDateIsRefusedAndNothingRuns) {
    QStringList titles;
    // Answers each message with Ok and keeps it as "title:text". The list is captured by reference
    // and is declared first, so it outlives the handler.
    qv::ScopedMessageHandler record([&](const qv::MessageRequest& r) {
        titles << r.title + u':' + r.text;
        return qv::MsgAnswer::Ok;
    });
    revenue::payments::WREPORTEPPDPUE panel;
    Open(panel);
    // Typed, and "Generar Reporte" pressed at once.
    auto* from = qobject_cast<QLineEdit*>(panel.Field(QStringLiteral("edtQVVFecini")));
    ASSERT_TRUE(from);
    from->setFocus();
    from->selectAll();
    // TypeInto is not used here, because its Tab would leave the field before the button is
    // pressed. This way the click itself has to cause the check.
    QTest::keyClicks(from, QStringLiteral("31/02/2024"));
    bool asked = false;
    reporttest::AnswerDialog(0, {}, true, &asked);
    QTest::mouseClick(panel.EnterButton(), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(titles.contains(QStringLiteral("ReportePPDPUE:Fecha inválida"))) << titles.join(u'|').toStdString();
    EXPECT_FALSE(asked) << "no report was started";
    EXPECT_TRUE(from->hasFocus()) << "the focus is back in the field";
    EXPECT_TRUE(ViewerPages().isEmpty());
    panel.Unload();
}

// --------------------------------------------------------- ZAVOD export

class ZavodExport : public PaymentsDbTest {
protected:
    // A skip or a fatal failure in the base SetUp only returns from that function, so it is tested
    // for here before going on without a usable database.
    void SetUp() override {
        PaymentsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(files.isValid());
        // This only builds the path. The fixture does not create the folder, so the export has to
        // manage without finding it there.
        folder = files.filePath(QStringLiteral("reportes"));
        const QString ini = files.filePath(QStringLiteral("UTERVAL.INI"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[QVFiles]\r\nReportPath=%1\r\n").arg(folder).toUtf8());
        f.close();
        // This setting is shared by the whole program, which is why TearDown clears it: the file
        // it names disappears with the temporary folder. It is set once the file is closed and its
        // content is on disk.
        QV_DISP_MOD::IniFile = ini;
        // Two vouchers of March 2021 and the ones the list never shows.
        const auto zavod = [](int branch, int unit, int year, int folio, int type, const char* made,
                              const char* name) {
            // The lambda takes the date before the name, but the columns want the name as %6 and
            // the date as %7, so the last arg() swaps them.
            return QStringLiteral("INSERT INTO ZOZIDIZER3.ZAVOD (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, CGNUMBEN, "
                                  "CGNOMBEN, CGFCHELAB, CGCONCEPTO) VALUES (%1, %2, %3, %4, %5, 77, '%6', '%7', "
                                  "'cobro de servicios')")
                .arg(branch)
                .arg(unit)
                .arg(year)
                .arg(folio)
                .arg(type)
                .arg(QString::fromLatin1(name), QString::fromLatin1(made));
        };
        const auto line = [](int branch, int unit, int folio, int type, int consec, int item, const char* amount,
                             const char* invoice) {
            // Year, CGMSUCCVE, CGMUNICVE and invoice date are fixed. Lines therefore match
            // vouchers of 2021 only, and both vouchers print the same branch, unit and 02/03/2021
            // 10:15, even the one of branch 5.
            return QStringLiteral("INSERT INTO ZOZIDIZER3.CEGAPMOVTOS (SUCCVE, UNICVE, CGAYO, CGFOLIO, CGTPODOC, "
                                  "CGMCONSEC, CGMSUCCVE, CGMUNICVE, CGMFACTFECHA, CGMPARTCVE, CGMIMPORTE, "
                                  "CGMFACTFOLIO) VALUES (%1, %2, 2021, %3, %4, %5, 1, 1, '2021-03-02 10:15:00', %6, %7, "
                                  "'%8')")
                .arg(branch)
                .arg(unit)
                .arg(folio)
                .arg(type)
                .arg(consec)
                .arg(item)
                .arg(QString::fromLatin1(amount), QString::fromLatin1(invoice));
        };
        // Folios 5 and 9 sit on the last and first second of March. Of the rest, 6 has another
        // type, 7 has year 2016 despite its date in 2021, and 8 falls on the first second of
        // April. Items 7211064 and 7211082 are expected as the VAT and IEPS of the row they
        // accompany, and 39908045 nowhere.
        Exec({zavod(1, 1, 2021, 5, 12, "2021-03-31 23:59:59", "PAGOS <NORTE> & CIA"),
              zavod(5, 1, 2021, 9, 4, "2021-03-01 00:00:00", "SEGUNDO BENEFICIARIO"),
              zavod(1, 1, 2021, 6, 7, "2021-03-10 00:00:00", "OTRO TIPO"),
              zavod(1, 1, 2016, 7, 12, "2021-03-10 00:00:00", "ANO VIEJO"),
              zavod(1, 1, 2021, 8, 12, "2021-04-01 00:00:00", "ABRIL"),
              line(1, 1, 5, 12, 1, 7211064, "160", "fc-00000001"),
              line(1, 1, 5, 12, 2, 7221074, "1000", "fc-00000001"),
              line(1, 1, 5, 12, 3, 7232002, "-500", "fc-00000001"),
              line(5, 1, 9, 4, 1, 7211082, "80", "fc-00000002"),
              line(5, 1, 9, 4, 2, 7221057, "1000", "fc-00000002"),
              line(5, 1, 9, 4, 3, 39908045, "999", "fc-00000002")});
    }
    void TearDown() override {
        QV_DISP_MOD::IniFile.clear();
        PaymentsDbTest::TearDown();
    }
    // Branch 1 and unit 5 give the file its name, Zavod-Excel0105.XLS. They do not narrow the
    // list, which shows vouchers of unit 1 in branches 1 and 5.
    void Open(revenue::payments::WSELECCCEGAPEXCEL& p) {
        p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 5;
        p.QVObjDsp(branch, unit);
        Pump();
    }
    // Gives "branch/folio" per row, such as "5/9", read from the model of the view, so the result
    // follows the current sorting.
    static QStringList Listed(revenue::payments::WSELECCCEGAPEXCEL& p) {
        QStringList out;
        auto* m = p.findChild<QTableView*>(QStringLiteral("ctrS5gs"))->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 2).data().toString().trimmed() + u'/' + m->index(r, 4).data().toString().trimmed();
        return out;
    }
    // The row counts in the order now shown, so the same number means another voucher after a
    // sort.
    static void Tick(revenue::payments::WSELECCCEGAPEXCEL& p, int row) {
        auto* g = p.findChild<QTableView*>(QStringLiteral("ctrS5gs"));
        ASSERT_TRUE(g);
        zeptest::ClickCell(g, g->model()->index(row, 0));
        QTest::keyClick(g, Qt::Key_Space);
        Pump();
    }
    // Finds the button by its exact caption. A missing one is recorded as a failure without ending
    // the test.
    static void Click(revenue::payments::WSELECCCEGAPEXCEL& p, const char* caption) {
        for (auto* b : p.findChildren<QPushButton*>())
            if (b->text() == QLatin1String(caption)) {
                QTest::mouseClick(b, Qt::LeftButton);
                Pump();
                return;
            }
        ADD_FAILURE() << "no button " << caption;
    }
    // Lives as long as the fixture and removes its folder, exported file included, when destroyed.
    QTemporaryDir files;
    QString folder;
};

TEST_P(ZavodExport, ListsThePeriodsVouchersAndWritesTheTickedOnes) {
    revenue::payments::WSELECCCEGAPEXCEL panel;
    Open(panel);
    EXPECT_TRUE(Listed(panel).isEmpty()) << "both dates start empty";
    TypeInto(panel.findChild<QLineEdit*>(QStringLiteral("edtQVVFecini")), QStringLiteral("01/03/2021"));
    TypeInto(panel.findChild<QLineEdit*>(QStringLiteral("edtQVVFecfin")), QStringLiteral("31/03/2021"));
    Click(panel, "Renovar");
    // Every branch; types 4 and 12 only, after 2016, to the end day's last second.
    EXPECT_EQ(Listed(panel), (QStringList{QStringLiteral("1/5"), QStringLiteral("5/9")}));

    // Nothing ticked: nothing written, nothing opened.
    Click(panel, "Enviar a Excel");
    const QString path = folder + QStringLiteral("/Zavod-Excel0105.XLS");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(opened.isEmpty());

    // Sorted by folio descending, both ticked: the file lists them in that order.
    auto* header = panel.findChild<QTableView*>(QStringLiteral("ctrS5gs"))->horizontalHeader();
    // The first click sorts by folio ascending, which is how the list already stood, and the
    // second turns it round. Only the descending order can show that the file follows the grid.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(4) + 5, header->height() / 2));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(4) + 5, header->height() / 2));
    Pump();
    // An assertion, since the ticks and the expected rows below depend on this order.
    ASSERT_EQ(Listed(panel), (QStringList{QStringLiteral("5/9"), QStringLiteral("1/5")}));
    Tick(panel, 0);
    Tick(panel, 1);
    Click(panel, "Enviar a Excel");
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(opened, QStringList{path});
    const QString text = reporttest::FileText(path);
    // Line breaks are taken out so that a cell matches wherever the file wraps its lines.
    const QString flat = QString(text).remove(u'\n').remove(u'\r');
    const auto cells = [](std::initializer_list<const char*> values) {
        QStringList out;
        for (const char* v : values)
            out << QString::fromUtf8(v);
        return out;
    };
    // Every printed line, its cells in heading order.
    const QList<QStringList> rows = {
        cells({"SEGUNDO BENEFICIARIO", "02/03/2021 10:15", "7221057", "COBRO DE SERVICIOS", "FC-00000002",
               "1,000.00", "0.00", "80.00", "0.00", "1,080.00", "Oficinas Centrales", "Unidad Central", "", "9"}),
        cells({"PAGOS &lt;NORTE&gt; &amp; CIA", "02/03/2021 10:15", "7221074", "COBRO DE SERVICIOS", "FC-00000001",
               "1,000.00", "0.00", "0.00", "160.00", "1,160.00", "Oficinas Centrales", "Unidad Central", "", "5"}),
        cells({"PAGOS &lt;NORTE&gt; &amp; CIA", "02/03/2021 10:15", "7232002", "COBRO DE SERVICIOS", "FC-00000001",
               "500.00", "20.00", "0.00", "80.00", "560.00", "Oficinas Centrales", "Unidad Central", "", "5"}),
    };
    // Each cell closes right after its value, one after the other.
    int from = flat.indexOf(QStringLiteral(">ZAVOD</TD>"));
    ASSERT_GE(from, 0) << text.toStdString();
    for (const QStringList& row : rows)
        for (const QString& v : row) {
            // The leading > keeps "0.00" from matching the end of "80.00". Each search starts one
            // character past the previous hit, and the position carries over from row to row, so
            // both the cells and the rows must come in order. In the last row 500.00 - 20.00 +
            // 80.00 gives 560.00.
            const int at = flat.indexOf(u'>' + v + QStringLiteral("</TD>"), from);
            ASSERT_GE(at, 0) << v.toStdString() << " after " << flat.mid(from, 200).toStdString();
            from = at + 1;
        }
    // Two tax items and the unrelated item must get no cell of their own, the amount 999.00 must
    // not appear, and the name must not appear with its < and > unescaped.
    for (const char* hidden : {">7211064<", ">7211082<", ">39908045<", "999.00", "PAGOS <NORTE>"})
        EXPECT_FALSE(flat.contains(QString::fromLatin1(hidden))) << hidden;
    EXPECT_TRUE(flat.contains(QStringLiteral("DEL 1 DE MARZO AL 31 DE MARZO")));
    EXPECT_TRUE(flat.contains(QStringLiteral("GERENCIA DE TESORERÍA")));
    // Totals: subtotal 2,500.00, retention 20.00, IEPS 80.00, VAT 240.00, grand 2,800.00.
    EXPECT_TRUE(flat.contains(QStringLiteral("TOTAL GENERAL :</TD><TD colspan=5 ALIGN=\"right\"><font face=\"Arial\" "
                                             "size=1><B>2,500.00</TD>")))
        << text.toStdString();
    const int totals = flat.indexOf(QStringLiteral("TOTAL GENERAL"));
    QString tail = flat.mid(totals);
    // The tail is cut at each hit, so the totals must follow in this order: 2,500 - 20 + 80 + 240
    // = 2,800. A missing value counts as position 0, which leaves the tail whole for the next
    // checks.
    for (const char* v : {">20.00</TD>", ">80.00</TD>", ">240.00</TD>", ">2,800.00</TD>"}) {
        const int at = tail.indexOf(QString::fromLatin1(v));
        EXPECT_GE(at, 0) << v;
        tail = tail.mid(std::max(at, 0));
    }
    // Exported again: the same file is replaced; the panel keeps its marks.
    opened.clear();
    Click(panel, "Enviar a Excel");
    EXPECT_EQ(opened, QStringList{path});
    panel.Unload();
}

// Needs no database, hence a plain TEST. The period line has no year and no leading zeros, while
// the file name pads branch and unit to two digits: 12 and 3 give 1203.
TEST(ZavodExportText, PeriodLineAndFileName) {
    EXPECT_EQ(RCONSULTACEGAPEXCEL_MOD::PeriodLine(qv::Date::fromYmd(2024, 9, 1), qv::Date::fromYmd(2024, 10, 31)),
              QStringLiteral("DEL 1 DE SEPTIEMBRE AL 31 DE OCTUBRE"));
    EXPECT_EQ(revenue::payments::WSELECCCEGAPEXCEL::FileName(12, 3), QStringLiteral("Zavod-Excel1203.XLS"));
    EXPECT_EQ(revenue::payments::WSELECCCEGAPEXCEL::FileName(1, 5), QStringLiteral("Zavod-Excel0105.XLS"));
}

// Runs the TEST_P cases of each fixture once per engine; without these two lines they would not
// run at all.
INSTANTIATE_TEST_SUITE_P(Engines, PpdReport, zeptest::BothEngines(), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, ZavodExport, zeptest::BothEngines(), EngineName);

} // namespace

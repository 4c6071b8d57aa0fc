// The monthly receivables report and the receivables report for accounting:
// what the files and the printed documents hold for small sets of rows, and
// their panels driven through their lists, boxes, fields and buttons.
#include "revenue/receivables/ReceivablesReports.h"
#include "revenue/receivables/WWPRPTFACTURASCXC.h"
#include "revenue/receivables/WWPRPTMOVCXC.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/ui/QV_AXFUN.h"
#include "runtime/ui/ShellAccess.h"
#include "tests/reports/ReportSupport.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReportCuts.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/UserInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

using revenue::WWPRPTFACTURASCXC;
using revenue::WWPRPTMOVCXC;
using revenue::receivables::AccountingFilter;
using revenue::receivables::MonthlyFilter;

// The tables handed to the base fixture for resetting: both report sources, the client catalogue
// and the unit and branch names. A test that inserts into a further table has to add it here, or
// its rows may reach the next test.
const QStringList kTables = {QStringLiteral("ZEP.VW_RPT_CXCMENSUAL"), QStringLiteral("ZEP.VWMOVCXC"),
                             QStringLiteral("ZEP.VW_CATCTEKELD"), QStringLiteral("ZEP.BCUOPERATIVAS"),
                             QStringLiteral("ZEP.VW_SUCURSAL_VOSK")};

// A document of the monthly source: branch 1, unit 1, warehouse 1,
// programme 7, subtotal 100, VAT 16, total 116.
struct Doc {
    QString folio;
    QString pivot;                 // "yyyy-mm-dd", also the document's date
    int status = 0;
    // This default goes with status 0. Such a document is expected as NO COBRADA with an empty
    // deposit date.
    QString paid = QStringLiteral("0001-01-01");
    QString name = QStringLiteral("ABARROTES DEL NORTE");
    // The file joins series and folio, as in FC-00000001.
    QString series = QStringLiteral("FC");
    int type = 1;
};

// Gives the statement as text for Exec. The pivot fills three columns, so the revision date and
// the document's date follow it. The amounts are fixed, which lets the tests foresee totals by
// counting rows: four rows make 400.00, 64.00 and 464.00. Texts go in unescaped and must hold no
// apostrophe.
QString Insert(const Doc& d)
{
    return QStringLiteral("INSERT INTO ZEP.VW_RPT_CXCMENSUAL (SUCCVE_V02, UOPCVE_V02, NUMALM_V02, TIPCTE_V02, TIPDOC_V02, "
                          "SERIE_V02, FOLIO_V02, PIVOTFECHA_V02, CTENOM_V02, CANCVE_V02, SISCVE_V02, STATUS_V02, "
                          "FECHAPAGO_V02, SUCDESC_V02, UOPRAZON_V02, SUBPROG_V02, SUBPROGDESC_V02, DESCCAN_V02, IVA_V02, "
                          "TOTAL_V02, RETENCION_V02, SUBTOTAL_V02, FECHAREVISION_V02, FECHA_V02) VALUES (1, 1, 1, 2, %1, "
                          "'%2', '%3', '%4 00:00:00', '%5', 7, 2, %6, '%7 00:00:00', 'Sucursal Centro', 'Unidad Uno', 10, "
                          "'GENERAL', 'ABASTO', 16, 116, 0, 100, '%4 00:00:00', '%4 00:00:00')")
        .arg(d.type)
        .arg(d.series, d.folio, d.pivot, d.name)
        .arg(d.status)
        .arg(d.paid);
}

// A movement of the accounting source: warehouse 1, programme 7.
struct Mov {
    QString folio;
    QString date;
    // With the type, this decides the wording of the concept: "C" is expected as "Cobro factura"
    // even for type 3, while "V" gives "Factura" for types 1 and 2 and "Nota crédito" for type 3.
    QString kind = QStringLiteral("V");
    int type = 1;
    // The three amounts are independent texts. A test that changes one has to change the others to
    // keep the total true, and gives negative values for what lowers the balance.
    QString subtotal = QStringLiteral("1000"), vat = QStringLiteral("160"), total = QStringLiteral("1160");
    int client = 501;
    // The comma is deliberate: it would split the column in a comma-separated file, so the tests
    // expect a blank in its place.
    QString name = QStringLiteral("DISTRIBUIDORA, DEL VALLE");
    int branch = 1;
    QString series = QStringLiteral("FC");
};

// Only the branch number varies. Its description stays 'Sucursal Centro', so two branches made
// here differ by number alone, which the test of the printed groups relies on.
QString Insert(const Mov& m)
{
    return QStringLiteral("INSERT INTO ZEP.VWMOVCXC (SUCCVE_V03, UOPCVE_V03, NUMALM_V03, TIPDOC_V03, SERIE_V03, FOLIO_V03, "
                          "TIPOMOV_V03, SISCVE_V03, CANCVE_V03, FECHAMOV_V03, SUCDESC_V03, UOPRAZON_V03, ALMDES_V03, "
                          "DESCCAN_V03, CTECVE_V03, CTENOM_V03, SUBTOTAL_V03, IVA_V03, RETENCION_V03, TOTAL_V03) VALUES "
                          "(%1, 1, 1, %2, '%3', '%4', '%5', 2, 7, '%6 00:00:00', 'Sucursal Centro', 'Unidad Uno', "
                          "'Almacen Uno', 'ABASTO', %7, '%8', %9, %10, 0, %11)")
        .arg(m.branch)
        .arg(m.type)
        .arg(m.series, m.folio, m.kind, m.date)
        .arg(m.client)
        .arg(m.name, m.subtotal, m.vat, m.total);
}

// An amount as the monthly file writes it, right-aligned in 18 characters: "100.00" gets twelve
// blanks before it. A longer text would come back uncut.
QString A18(const char* amount) { return QString::fromLatin1(amount).rightJustified(18); }

// Runs every test against each engine of the suite. Tests reach the reports in two ways: by
// calling Execute with a filter, or by driving a panel with clicks and keys. Desktop opening and
// file choosing are replaced for the test, so no outside program starts and no one has to answer.
class ReceivablesReports : public zeptest::ScreenTest {
protected:
    ReceivablesReports() : ScreenTest({.demo = false, .resetTables = kTables}) {}

    void SetUp() override
    {
        ScreenTest::SetUp();
        // A return from the base set-up does not stop this one; without the check the inserts
        // would run on a skipped or failed fixture.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Branch 1 has two units and branch 2 has one, so the lists of the panels can be seen to
        // change with the chosen branch. Unit number 1 exists in both branches, so a unit is known
        // only together with its branch.
        Exec({QStringLiteral("INSERT INTO ZEP.VW_SUCURSAL_VOSK (SucCve, SucDesc) VALUES (1, 'Sucursal Centro')"),
              QStringLiteral("INSERT INTO ZEP.VW_SUCURSAL_VOSK (SucCve, SucDesc) VALUES (2, 'Sucursal Norte')"),
              QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (1, 1, 'Unidad Uno')"),
              QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (1, 2, 'Unidad Dos')"),
              QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (2, 1, 'Unidad Norte')")});
        // Records the path instead of opening the file, and reports success. The former opener is
        // kept for TearDown.
        previousOpener_ = qv::SetDesktopOpener([this](const QString& f) {
            opened << f;
            return true;
        });
    }
    void TearDown() override
    {
        // The installed opener holds a pointer to this fixture, so it has to go before the fixture
        // is destroyed.
        qv::SetDesktopOpener(previousOpener_);
        // Printed clears the chooser itself; this covers a report that leaves it by an exception.
        QVRView::SetFileChooser({});
        ScreenTest::TearDown();
    }

    // The lines of a file, without the last line break.
    static QStringList Lines(const QString& path)
    {
        // Splitting at CR LF also checks the line breaks, since a file written with bare line
        // feeds would come back as a single line.
        QString text = reporttest::FileText(path);
        // Just one break is removed. "a", "b" and a final break give two lines, not three, while
        // an empty last line of the file itself stays visible.
        if (text.endsWith(QLatin1String("\r\n")))
            text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }
    // Runs a printed report; the PDF printer's file is read back, in layout
    // order. `printedCut` keeps the texts that the painting of the pages
    // printed cuts.
    QString Printed(const std::function<void()>& report)
    {
        // The name is the same for each run, so a second report in one test replaces the first.
        const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
        // Without this, a report that prints nothing would be judged by the pages of an earlier
        // run.
        QFile::remove(pdf);
        // Stands in for the dialog that would ask where to save the PDF.
        QVRView::SetFileChooser([pdf](const QString&) { return pdf; });
        // Has to exist before the report runs, since it gathers what is sent during its lifetime.
        const zeptest::SentReports sent;
        report();
        QVRView::SetFileChooser({});
        const qv::report::ReportDocument* printed = sent.Last(QVRView::SentTo::PdfFile);
        // With nothing printed the list gets a marker text. An empty list would read as "no text
        // was cut" and let the test pass.
        printedCut = printed ? zeptest::CutTexts(*printed) : QStringList{QStringLiteral("nothing printed")};
        // The layout option keeps the columns of a row on one text line, which the row patterns of
        // the tests depend on. A missing file gives an empty text, which the callers assert
        // against.
        return QFile::exists(pdf) ? zeptest::PdfText(pdf, {QStringLiteral("-layout")}) : QString();
    }
    QStringList printedCut;
    // Answers the next save dialog with the path (or cancels it when empty).
    static void AnswerSaveDialog(const QString& path)
    {
        // Must be called before the click that opens the dialog. The timer then finds the dialog
        // while the dialog runs its own event loop and the test is still held in the click.
        auto* timer = new QTimer(zeptest::ThisTest());
        timer->setInterval(20);
        // The counters are shared pointers because the closure copies what it captures and runs
        // after this function has returned.
        auto tries = std::make_shared<int>(0);
        auto seen = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [=] {
            QFileDialog* dlg = nullptr;
            // Only a dialog that is really on screen counts. The last match is taken, so a test
            // should have one save dialog open at a time.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible() && d->windowHandle() &&
                                                             d->windowHandle()->isExposed())
                    dlg = d;
            // Shown and settled: input reaches it.
            if (!dlg || ++*seen < 5) {
                // Gives up after 250 ticks of 20 ms, about five seconds, so that a dialog that
                // never comes does not leave a timer to answer a later one. The first four
                // sightings end here too; the fifth goes on to type.
                if (++*tries > 250)
                    timer->deleteLater();
                return;
            }
            // Stopped before any key is sent: the key events may let the timer fire again, and a
            // second round would type into the same dialog.
            timer->stop();
            // Deleted later and not at once, since this code is running inside the timer's own
            // signal.
            timer->deleteLater();
            if (path.isEmpty()) {
                QTest::keyClick(dlg, Qt::Key_Escape);
                return;
            }
            // The name Qt gives the file name field of its own dialog. A native system dialog has
            // no such widget, so the tests need the Qt one.
            auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setFocus();
            // Selected so that the typed path replaces a proposed name instead of being added to
            // it.
            name->selectAll();
            QTest::keyClicks(name, path);
            QTest::keyClick(name, Qt::Key_Return);
        });
        timer->start();
    }
    // Picks the entry with the caption in an open list, as the user does.
    static void Choose(QComboBox* c, const QString& caption)
    {
        QTest::mouseClick(c, Qt::LeftButton);
        const int target = c->findText(caption);
        // A failed assertion leaves only this helper. The calling test goes on with the list still
        // open, so later failures may follow from this one.
        ASSERT_GE(target, 0) << caption.toStdString();
        QAbstractItemView* v = c->view();
        // The keys start from the row that is current in the open list, not from the top. Going
        // from row 3 to row 1 takes two presses of Up, and a target already current takes none.
        int at = v->currentIndex().isValid() ? v->currentIndex().row() : 0;
        while (at < target) { QTest::keyClick(v, Qt::Key_Down); ++at; }
        while (at > target) { QTest::keyClick(v, Qt::Key_Up); --at; }
        QTest::keyClick(v, Qt::Key_Return);
        // The popup gave the activation away; the panel's window takes it back.
        c->window()->activateWindow();
        Pump();
    }
    // Captions in the order shown, so a comparison checks the sorting as well as the content.
    static QStringList Captions(QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }

    // Each test has its own fixture and so its own folder, removed with it; files of one test are
    // not seen by another.
    QTemporaryDir dir;
    // Paths handed to the desktop opener, in order. A file that was written but not opened is
    // missing here.
    QStringList opened;

private:
    qv::DesktopOpener previousOpener_;
};

// Documents of November 2026 around the month's edges.
QStringList MonthRows()
{
    // Four of the six belong to the November report. They are not inserted in date order, so a
    // report that kept the insertion order would fail. Names in capitals and small letters and a
    // folio above 10000000 test the default limits of the ranges.
    return {
        Insert(Doc{.folio = "00000001", .pivot = "2026-11-01", .status = 1, .paid = "2026-10-31"}),  // paid the day before
        Insert(Doc{.folio = "10000002", .pivot = "2026-11-05", .name = "FERRETERA LA ESTRELLA, SA"}),  // pending
        Insert(Doc{.folio = "00000003", .pivot = "2026-11-30", .status = 1, .paid = "2026-11-30"}),  // paid on the last day
        Insert(Doc{.folio = "00000004", .pivot = "1950-01-01"}),                                     // pivot limit: out
        Insert(Doc{.folio = "00000005", .pivot = "2026-12-01"}),                                     // next month: out
        Insert(Doc{.folio = "00000006", .pivot = "2026-11-10", .name = "abarrotes lopez", .series = "NC", .type = 3}),
    };
}

// The other limits keep their defaults, which let all branches, units, warehouses, series, folios
// and clients through.
MonthlyFilter November()
{
    MonthlyFilter f;
    f.year = 2026;
    f.month = 11;
    return f;
}

TEST_P(ReceivablesReports, MonthlyFileListsTheMonthsDocumentsPaidOrPending)
{
    Exec(MonthRows());
    const QString path = dir.filePath(QStringLiteral("mensual.csv"));
    ASSERT_TRUE(RRPTFACTURASCXC2_MOD::Execute(November(), path));
    // The file leaves the columns from month to comment empty, and each data row ends with one
    // more comma than the headings have.
    const QString tail = QStringLiteral(",,,,,");
    // Four headings, four rows by date and the totals. The seven commas before the totals put
    // 400.00 under the amount without tax. Two of the four documents are paid, so collected and
    // outstanding are both 2 x 116 = 232.00.
    const QStringList expected = {
        QStringLiteral("REPORTE MENSUAL DE CUENTAS POR COBRAR  BASE ZUZAR"),
        QStringLiteral("AÑO:,      2026,MES:,NOVIEMBRE"),
        QStringLiteral("FACTURAS PAGADAS DEL PRESENTE MES Y LAS ACUMULADAS PENDIENTES DE PAGO."),
        QStringLiteral("Sucursal,Unidad Operativa,Programa,Cliente,Clasificación Programa,Factura,Fecha,Total sin IVA,IVA,"
                       "Retención,Total,Fecha Ingreso,Pago,Saldo,Pagada,Fecha Depósito,Mes,Año,Cuenta contable,Comentario"),
        // Paid the day before the month: written as collected.
        QStringLiteral("Sucursal Centro,Unidad Uno,7 ABASTO,ABARROTES DEL NORTE,GENERAL,FC-00000001,1-11-2026,") +
            A18("100.00") + u',' + A18("16.00") + u',' + A18("0.00") + u',' + A18("116.00") + QStringLiteral(",1-11-2026,") +
            A18("116.00") + u',' + A18("0.00") + QStringLiteral(",COBRADA,31-10-2026") + tail,
        // Folio 10000002 is within "all folios"; the comma of the name is a blank.
        QStringLiteral("Sucursal Centro,Unidad Uno,7 ABASTO,FERRETERA LA ESTRELLA  SA,GENERAL,FC-10000002,5-11-2026,") +
            A18("100.00") + u',' + A18("16.00") + u',' + A18("0.00") + u',' + A18("116.00") + QStringLiteral(",5-11-2026,") +
            A18("0.00") + u',' + A18("116.00") + QStringLiteral(",NO COBRADA,") + tail,
        // A name sorting after "Z" is among "all clients".
        QStringLiteral("Sucursal Centro,Unidad Uno,7 ABASTO,abarrotes lopez,GENERAL,NC-00000006,10-11-2026,") +
            A18("100.00") + u',' + A18("16.00") + u',' + A18("0.00") + u',' + A18("116.00") + QStringLiteral(",10-11-2026,") +
            A18("0.00") + u',' + A18("116.00") + QStringLiteral(",NO COBRADA,") + tail,
        QStringLiteral("Sucursal Centro,Unidad Uno,7 ABASTO,ABARROTES DEL NORTE,GENERAL,FC-00000003,30-11-2026,") +
            A18("100.00") + u',' + A18("16.00") + u',' + A18("0.00") + u',' + A18("116.00") + QStringLiteral(",30-11-2026,") +
            A18("116.00") + u',' + A18("0.00") + QStringLiteral(",COBRADA,30-11-2026") + tail,
        QStringLiteral(",,,,,,,") + A18("400.00") + u',' + A18("64.00") + u',' + A18("0.00") + u',' + A18("464.00") +
            QStringLiteral(",,") + A18("232.00") + u',' + A18("232.00"),
    };
    // Compared as a whole, so a missing row, a wrong order or a blank too many fails.
    EXPECT_EQ(Lines(path), expected);
}

TEST_P(ReceivablesReports, MonthlyRangesSelectAsTheUserChose)
{
    Exec(MonthRows());
    struct Case {
        const char* what;
        std::function<void(MonthlyFilter&)> set;
        QStringList folios;
    };
    // The folio limits are compared as padded texts. With 1 to 3 unpadded, the text "10000002"
    // would fall between "1" and "3" and "00000001" would not; padded to eight digits, the range
    // holds just the two expected. The client case uses the name with its comma, as stored.
    const QList<Case> cases = {
        {"all", [](MonthlyFilter&) {}, {"00000001", "10000002", "00000006", "00000003"}},
        {"folio 1 to 3 as eight-digit texts", [](MonthlyFilter& f) { f.folioFrom = 1; f.folioTo = 3; },
         {"00000001", "00000003"}},
        {"folio 10000000 and above", [](MonthlyFilter& f) { f.folioFrom = 10000000; }, {"10000002"}},
        {"one series", [](MonthlyFilter& f) { f.seriesFrom = f.seriesTo = QStringLiteral("NC"); }, {"00000006"}},
        {"credit notes", [](MonthlyFilter& f) { f.typeFrom = f.typeTo = 3; }, {"00000006"}},
        {"one client", [](MonthlyFilter& f) { f.clientFrom = f.clientTo = QStringLiteral("FERRETERA LA ESTRELLA, SA"); },
         {"10000002"}},
        {"another branch", [](MonthlyFilter& f) { f.branchFrom = f.branchTo = 2; }, {}},
        // one branch and unit, one warehouse: asked as equalities, the same rows
        {"one branch and unit", [](MonthlyFilter& f) { f.branchFrom = f.branchTo = f.unitFrom = f.unitTo = 1; },
         {"00000001", "10000002", "00000006", "00000003"}},
        {"another unit", [](MonthlyFilter& f) { f.branchFrom = f.branchTo = 1; f.unitFrom = f.unitTo = 2; }, {}},
        {"one warehouse", [](MonthlyFilter& f) { f.warehouseFrom = f.warehouseTo = 1; },
         {"00000001", "10000002", "00000006", "00000003"}},
        {"another warehouse", [](MonthlyFilter& f) { f.warehouseFrom = f.warehouseTo = 2; }, {}},
        {"one unit, one warehouse, folios 1 to 3",
         [](MonthlyFilter& f) {
             // Both ends of the branch, unit and warehouse ranges become 1, so each range names a
             // single value.
             f.branchFrom = f.branchTo = f.unitFrom = f.unitTo = f.warehouseFrom = f.warehouseTo = 1;
             f.folioFrom = 1;
             f.folioTo = 3;
         },
         {"00000001", "00000003"}},
        {"October: nothing yet", [](MonthlyFilter& f) { f.month = 10; }, {}},
    };
    for (const Case& c : cases) {
        // A fresh filter for each case, so the limits set by one do not narrow the next.
        MonthlyFilter f = November();
        c.set(f);
        QStringList folios;
        // Reads the rows straight from the source of the report, without a file. The callback adds
        // folios as they arrive, so the order is checked too.
        revenue::receivables::ForEachMonthlyRow(f, QStringLiteral("T1"), QStringLiteral("TEST"),
                                                [&](const revenue::receivables::MonthlyRow& r) { folios << r.folio; });
        EXPECT_EQ(folios, c.folios) << c.what;
    }
}

TEST_P(ReceivablesReports, PrintedMonthlyShowsStatusAndPaymentOfTheMonthsDocuments)
{
    Exec(MonthRows());
    // The same rows as for the file, but printed: here three of them are expected, since the one
    // paid before the month is left out.
    const QString text = Printed([] { EXPECT_TRUE(RRPTFACTURASCXC_MOD::Execute(November())); });
    // The checks below would say little about an empty text, and the absence of folio 00000001
    // would even pass.
    ASSERT_FALSE(text.isEmpty());
    // The headings and group captions whole, as printed.
    EXPECT_EQ(printedCut, QStringList());
    // Paid before the month: only in the file.
    EXPECT_FALSE(text.contains(QLatin1String("00000001")));
    EXPECT_TRUE(text.contains(QLatin1String("10000002")));
    // The dot does not match a line break, so folio, status, amounts and payment must stand on one
    // printed line.
    const QRegularExpression paidRow(QStringLiteral("00000003 .*COBRADA\\s+100\\.00\\s+16\\.00\\s+0\\.00\\s+116\\.00\\s+"
                                                    "30/11/26\\s+116\\.00"));
    EXPECT_TRUE(paidRow.match(text).hasMatch()) << text.toStdString();
    // A pending document has no payment date: the paid amount 0.00 follows the total directly.
    const QRegularExpression pendingRow(QStringLiteral("10000002 .*NO COBRADA\\s+100\\.00\\s+16\\.00\\s+0\\.00\\s+116\\.00\\s+0\\.00"));
    EXPECT_TRUE(pendingRow.match(text).hasMatch()) << text.toStdString();
    // Three rows: 300.00 subtotal, 348.00 total, 116.00 paid.
    const QRegularExpression grand(QStringLiteral("Gran Total:\\s+300\\.00\\s+48\\.00\\s+0\\.00\\s+348\\.00\\s+116\\.00"));
    // The grand total leaves out the document printed nowhere: 3 x 100, 3 x 16 and 3 x 116, with
    // one payment of 116.00.
    EXPECT_TRUE(grand.match(text).hasMatch()) << text.toStdString();
}

QStringList AccountingRows()
{
    // Covers the three wordings of the concept and both sides of a cut-off on 30 November: four
    // movements count, the last does not.
    return {
        Insert(Mov{.folio = "00000101", .date = "2026-11-01"}),
        Insert(Mov{.folio = "00000102", .date = "2026-11-08", .kind = "C", .type = 3, .subtotal = "-100", .vat = "-16",
                   .total = "-116", .series = "NC"}),
        Insert(Mov{.folio = "00000103", .date = "2026-11-10", .type = 3, .subtotal = "-50", .vat = "-8", .total = "-58",
                   .series = "NC"}),
        Insert(Mov{.folio = "00000104", .date = "2026-11-30", .type = 2}),   // on the cut-off date
        Insert(Mov{.folio = "00000105", .date = "2026-12-01"}),              // after it
    };
}

// Only the cut-off is set. It is inclusive: a movement dated on that very day is expected in the
// report.
AccountingFilter CutOff(const qv::Date& cutoff)
{
    AccountingFilter f;
    f.cutoff = cutoff;
    return f;
}

TEST_P(ReceivablesReports, AccountingFileListsMovementsAndSumsTheDataLines)
{
    Exec(AccountingRows());
    const QString path = dir.filePath(QStringLiteral("contabilidad.csv"));
    ASSERT_TRUE(RRPTMOVCXCEXCEL_MOD::Execute(CutOff(qv::Date::fromYmd(2026, 11, 30)), path));
    const QStringList lines = Lines(path);
    // Four heading lines, four movements, an empty line and the totals. Asserted first because the
    // checks below index into the list.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("Reporte de Cuentas por Cobrar para Contabilidad"));
    // The time of printing follows on this line, so only its beginning can be compared.
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("Fecha Corte:,30-11-2026,,Impreso:,"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QString());
    EXPECT_EQ(lines[3], QStringLiteral("Suc.,Sucursal,U.O.,Unidad Operativa,Alm.,Almacén,Prog.,Programa,Cte.,Cliente,Fecha,"
                                       "Concepto,Subtotal,IVA,Retención,Total"));
    // Two blanks in the client's name: one in place of the comma, one that was there already.
    const QString keys = QStringLiteral("1,Sucursal Centro,1,Unidad Uno,1,Almacen Uno,7,ABASTO,501,DISTRIBUIDORA  DEL VALLE,");
    // Dates here have two-digit days and amounts no padding, unlike the monthly file.
    EXPECT_EQ(lines[4], keys + QStringLiteral("01-11-2026,Factura: FC 00000101,1000.00,160.00,0.00,1160.00"));
    EXPECT_EQ(lines[5], keys + QStringLiteral("08-11-2026,Cobro factura: NC 00000102,-100.00,-16.00,0.00,-116.00"));
    EXPECT_EQ(lines[6], keys + QStringLiteral("10-11-2026,Nota crédito: NC 00000103,-50.00,-8.00,0.00,-58.00"));
    EXPECT_EQ(lines[7], keys + QStringLiteral("30-11-2026,Factura: FC 00000104,1000.00,160.00,0.00,1160.00"));
    EXPECT_EQ(lines[8], QString());
    EXPECT_EQ(lines[9], QStringLiteral(",,,,,,,,,,,TOTAL,=SUMA(M5:M8),=SUMA(N5:N8),=SUMA(O5:O8),=SUMA(P5:P8)"));

    // No movement: the headings, an empty line and the sums over no rows.
    ASSERT_TRUE(RRPTMOVCXCEXCEL_MOD::Execute(CutOff(qv::Date::fromYmd(2020, 1, 1)), path));
    // The second run used the same path, so these six lines also show that the former file was
    // replaced and not added to.
    const QStringList empty = Lines(path);
    ASSERT_EQ(empty.size(), 6);
    // With no data the last line is 4 + 0, so the range runs backwards from 5 to 4. The report
    // still writes the formulas and succeeds.
    EXPECT_EQ(empty[5], QStringLiteral(",,,,,,,,,,,TOTAL,=SUMA(M5:M4),=SUMA(N5:N4),=SUMA(O5:O4),=SUMA(P5:P4)"));
}

// Files longer than a page of the text output: every line once, in order,
// nothing between pages.
TEST_P(ReceivablesReports, LongFilesKeepEveryLineInOrderAcrossPages)
{
    // More rows than fit on one page. One document a day from 1 July puts the last on 27 November,
    // inside both the reported month and the cut-off.
    const int count = 150;
    QStringList rows;
    QStringList monthlyData, accountingData;
    const QString keys = QStringLiteral("1,Sucursal Centro,1,Unidad Uno,1,Almacen Uno,7,ABASTO,501,DISTRIBUIDORA  DEL VALLE,");
    for (int i = 0; i < count; ++i) {
        // Dates and folios rise together, so the expected order is the order of this loop.
        const QDate day = QDate(2026, 7, 1).addDays(i);
        const QString folio = QString::number(i + 1).rightJustified(8, u'0');
        const QString iso = day.toString(QStringLiteral("yyyy-MM-dd"));
        // The monthly file writes days and months without a leading zero, as 1-7-2026; the
        // accounting file writes 01-07-2026.
        const QString dmy = day.toString(QStringLiteral("d-M-yyyy"));
        rows << Insert(Doc{.folio = folio, .pivot = iso}) << Insert(Mov{.folio = folio, .date = iso});
        // The documents of July to October are expected as well, because they are still unpaid in
        // November.
        monthlyData << QStringLiteral("Sucursal Centro,Unidad Uno,7 ABASTO,ABARROTES DEL NORTE,GENERAL,FC-") + folio + u',' +
                           dmy + u',' + A18("100.00") + u',' + A18("16.00") + u',' + A18("0.00") + u',' + A18("116.00") +
                           u',' + dmy + u',' + A18("0.00") + u',' + A18("116.00") + QStringLiteral(",NO COBRADA,,,,,,");
        accountingData << keys + day.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(",Factura: FC ") + folio +
                              QStringLiteral(",1000.00,160.00,0.00,1160.00");
    }
    Exec(rows);

    const QString monthly = dir.filePath(QStringLiteral("mensual.csv"));
    ASSERT_TRUE(RRPTFACTURASCXC2_MOD::Execute(November(), monthly));
    const QStringList m = Lines(monthly);
    // A heading repeated or a line lost at a page break would change this count.
    ASSERT_EQ(m.size(), 4 + count + 1);
    EXPECT_EQ(m[0], QStringLiteral("REPORTE MENSUAL DE CUENTAS POR COBRAR  BASE ZUZAR"));
    // The slice skips the four headings; comparing it whole finds a lost, doubled or displaced
    // row.
    EXPECT_EQ(m.mid(4, count), monthlyData);
    // 150 documents: 150 x 100, 150 x 16 and 150 x 116, nothing collected and so the whole total
    // outstanding.
    EXPECT_EQ(m.last(), QStringLiteral(",,,,,,,") + A18("15000.00") + u',' + A18("2400.00") + u',' + A18("0.00") + u',' +
                            A18("17400.00") + QStringLiteral(",,") + A18("0.00") + u',' + A18("17400.00"));

    const QString accounting = dir.filePath(QStringLiteral("contabilidad.csv"));
    ASSERT_TRUE(RRPTMOVCXCEXCEL_MOD::Execute(CutOff(qv::Date::fromYmd(2026, 11, 30)), accounting));
    const QStringList a = Lines(accounting);
    // The accounting file closes with two lines, the empty one and the totals, where the monthly
    // file has one.
    ASSERT_EQ(a.size(), 4 + count + 2);
    EXPECT_EQ(a[0], QStringLiteral("Reporte de Cuentas por Cobrar para Contabilidad"));
    EXPECT_EQ(a.mid(4, count), accountingData);
    EXPECT_EQ(a[4 + count], QString());
    // The last data line is 4 + 150 = 154.
    EXPECT_EQ(a.last(), QStringLiteral(",,,,,,,,,,,TOTAL,=SUMA(M5:M154),=SUMA(N5:N154),=SUMA(O5:O154),=SUMA(P5:P154)"));
}

TEST_P(ReceivablesReports, PrintedAccountingClosesEveryGroupInOrder)
{
    // The rows differ in one key at a time, so each shows what does or does not start a new group.
    Exec({Insert(Mov{.folio = "00000201", .date = "2026-11-02"}),
          // Another client number with the same name: the same client group.
          Insert(Mov{.folio = "00000202", .date = "2026-11-03", .client = 777}),
          // The next branch with the same unit, warehouse, programme and client.
          Insert(Mov{.folio = "00000203", .date = "2026-11-04", .branch = 2}),
          // Left out by the client range.
          Insert(Mov{.folio = "00000204", .date = "2026-11-05", .client = 900, .name = "ZAPATERIA"})});
    AccountingFilter f = CutOff(qv::Date::fromYmd(2026, 11, 30));
    // Names are compared as texts: "DISTRIBUIDORA..." lies between "A" and "E", "ZAPATERIA" after
    // both.
    f.clientFrom = QStringLiteral("A");
    f.clientTo = QStringLiteral("E");
    const QString text = Printed([&] { EXPECT_TRUE(RRPTMOVCXC_MOD::Execute(f)); });
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(printedCut, QStringList());
    QStringList labels;
    // Upper and lower case count: "Unidad Operativa:" matches the heading and "Total unidad
    // operativa" the total, so neither is taken for the other.
    const QRegularExpression label(QStringLiteral("(Sucursal:|Unidad Operativa:|Almacén:|Programa:|Cliente:|Total cliente|"
                                                  "Total programa|Total almacén|Total unidad operativa|Total sucursal|"
                                                  "Gran total)"));
    // Gathers the captions in the order they are printed, whatever stands between them.
    for (auto it = label.globalMatch(text); it.hasNext();)
        labels << it.next().captured(1);
    const QStringList branch = {"Sucursal:", "Unidad Operativa:", "Almacén:", "Programa:", "Cliente:",
                                "Total cliente", "Total programa", "Total almacén", "Total unidad operativa",
                                "Total sucursal"};
    // Headings open from branch down to client and totals close from client up to branch. When
    // only the branch changes, the inner groups must still close and open again, though their keys
    // are the same.
    EXPECT_EQ(labels, branch + branch + QStringList{"Gran total"});
    EXPECT_FALSE(text.contains(QLatin1String("00000204")));
    // Branch 1: two movements of 1,160.00; the grand total three.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("2,000\\.00\\s+320\\.00\\s+0\\.00\\s+2,320\\.00\\s+Total cliente|"
                                                  "Total cliente\\s+2,000\\.00\\s+320\\.00\\s+0\\.00\\s+2,320\\.00"))
                    .match(text)
                    .hasMatch())
        << text.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Gran total\\s+3,000\\.00\\s+480\\.00\\s+0\\.00\\s+3,480\\.00|"
                                                  "3,000\\.00\\s+480\\.00\\s+0\\.00\\s+3,480\\.00\\s+Gran total"))
                    .match(text)
                    .hasMatch())
        << text.toStdString();
}

TEST_P(ReceivablesReports, MonthlyPanelWritesTheFileOfTheChosenRanges)
{
    Exec(MonthRows());
    WWPRPTFACTURASCXC panel;
    // Makes the display call return while the panel is open, so the test can go on to drive it.
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1;
    panel.QVObjDsp(branch, unit);
    Pump();
    // Opened for branch 1 the panel starts with all branches chosen; the panel for branch 2
    // further down does not.
    EXPECT_TRUE(panel.Box(QStringLiteral("chkQVVVallsuc"))->isChecked());
    EXPECT_EQ(panel.Edit(QStringLiteral("edtQVVVfoliofin"))->text(), QStringLiteral("99999999"));
    EXPECT_FALSE(panel.Box(QStringLiteral("chkQVVVallcte"))->isEnabled());

    // November 2026, series "NC" only.
    QLineEdit* year = panel.Edit(QStringLiteral("edtQVVVayo"));
    year->setFocus();
    // Without the selection the typed digits would be added to the year already shown.
    year->selectAll();
    QTest::keyClicks(year, QStringLiteral("2026"));
    Choose(panel.List(QStringLiteral("cmbQVVVmonth")), QStringLiteral("Noviembre"));
    // Clears the box for all series, which is what lets the series field take input.
    QTest::mouseClick(panel.Box(QStringLiteral("chkQVVVallseries")), Qt::LeftButton);
    QLineEdit* series = panel.Edit(QStringLiteral("edtQVVVseriefin"));
    ASSERT_TRUE(series->isEnabled());
    series->setFocus();
    QTest::keyClicks(series, QStringLiteral("NC"));
    // Moving the focus away ends the entry in the series field, as when the user goes on to the
    // next box.
    panel.Edit(QStringLiteral("edtQVVVfolioini"))->setFocus();
    Pump();

    const QString path = dir.filePath(QStringLiteral("mensual.csv"));
    AnswerSaveDialog(path);
    QTest::mouseClick(panel.Button(QStringLiteral("Btnexcel")), Qt::LeftButton);
    Pump();
    const QStringList lines = Lines(path);
    // Four headings, the single NC row and the totals.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[1].endsWith(QLatin1String("NOVIEMBRE")));
    EXPECT_TRUE(lines[4].contains(QLatin1String("NC-00000006")));
    // The message names the full path, and the count shows that it came once.
    EXPECT_EQ(Shown(QStringLiteral("El archivo fue generado exitosamente en: ") + path), 1);
    EXPECT_EQ(opened, QStringList{path});

    // A file that cannot be written: told so, no success message, nothing opened.
    AnswerSaveDialog(QStringLiteral("/proc/mensual.csv"));
    QTest::mouseClick(panel.Button(QStringLiteral("Btnexcel")), Qt::LeftButton);
    Pump();
    // Still one: the message of the first run. The failed run adds a message of its own that names
    // the path.
    EXPECT_EQ(Shown(QStringLiteral("generado exitosamente")), 1);
    EXPECT_EQ(Shown(QStringLiteral("/proc/mensual.csv")), 1);
    EXPECT_EQ(opened.size(), 1);

    // Cancelled: nothing.
    AnswerSaveDialog(QString());
    QTest::mouseClick(panel.Button(QStringLiteral("Btnexcel")), Qt::LeftButton);
    Pump();
    // The two messages so far are the success and the failure; cancelling adds none.
    EXPECT_EQ(messages.size(), 2);
    QTest::mouseClick(panel.Button(QStringLiteral("Btncancel")), Qt::LeftButton);
    Pump();
    EXPECT_FALSE(panel.isOpen());

    // From a branch work area: that branch and unit only.
    WWPRPTFACTURASCXC area;
    area.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short areaBranch = 2, areaUnit = 1;
    area.QVObjDsp(areaBranch, areaUnit);
    Pump();
    // Unchecked and disabled, so the user of that branch cannot widen the report to the others.
    EXPECT_FALSE(area.Box(QStringLiteral("chkQVVVallsuc"))->isChecked());
    EXPECT_FALSE(area.Box(QStringLiteral("chkQVVVallsuc"))->isEnabled());
    // Both ends of the range hold the branch, which limits the filter to it and not just the
    // display.
    EXPECT_EQ(area.Filter().branchFrom, 2);
    EXPECT_EQ(area.Filter().branchTo, 2);
    EXPECT_EQ(area.Filter().unitTo, 1);
    EXPECT_EQ(area.List(QStringLiteral("cmbQVVVcveuofin"))->currentText(), QStringLiteral("Unidad Norte"));
    QTest::mouseClick(area.Button(QStringLiteral("Btncancel")), Qt::LeftButton);
    Pump();
}

// The year and the folios typed past their digits become their limits with a
// beep when the box is left.
TEST_P(ReceivablesReports, MonthlyPanelNumberTypedPastItsDigitsBecomesItsLimit)
{
    int beeps = 0;
    // The handler refers to a local counter, so it has to be removed before this test returns.
    QV_AXFUN::SetBeepHandler([&beeps] { ++beeps; });
    WWPRPTFACTURASCXC panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 1, unit = 1;
    panel.QVObjDsp(branch, unit);
    Pump();
    // Each entry has one digit more than its box is meant to hold: five for the year, nine for the
    // folios.
    const struct {
        const char* box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"edtQVVVayo", "12345", "9999"},
        {"edtQVVVfolioini", "123456789", "99999999"},
        {"edtQVVVfoliofin", "123456789", "99999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // Set back for each box, so a beep of the former one is not counted again.
        beeps = 0;
        QLineEdit* box = panel.Edit(QString::fromLatin1(c.box));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        // Leaving the box is what triggers the check; the keys alone do not settle the value.
        QTest::keyClick(box, Qt::Key_Tab);
        Pump();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
        // One beep for the whole entry, not one for each digit too many.
        EXPECT_EQ(beeps, 1);
    }
    QV_AXFUN::SetBeepHandler({});
    QTest::mouseClick(panel.Button(QStringLiteral("Btncancel")), Qt::LeftButton);
    Pump();
}

TEST_P(ReceivablesReports, AccountingPanelListsFollowTheChoicesAndTheFileKeepsToTheClient)
{
    Exec(AccountingRows());
    // A second client in the movements, and a catalogue with clients of two branches. Without the
    // row of branch 2 the test could not tell whether the client list is limited to the chosen
    // branch.
    Exec({Insert(Mov{.folio = "00000301", .date = "2026-11-02", .client = 900, .name = "ZAPATERIA"}),
          QStringLiteral("INSERT INTO ZEP.VW_CATCTEKELD (SucCve, UopCve, numalm, NOMCLIENTESC, SISCVE_V01, FactDate) "
                         "VALUES (1, 1, 1, 'ZAPATERIA', 2, '2026-01-01 00:00:00')"),
          QStringLiteral("INSERT INTO ZEP.VW_CATCTEKELD (SucCve, UopCve, numalm, NOMCLIENTESC, SISCVE_V01, FactDate) "
                         "VALUES (1, 1, 1, 'DISTRIBUIDORA, DEL VALLE', 2, '2026-01-01 00:00:00')"),
          QStringLiteral("INSERT INTO ZEP.VW_CATCTEKELD (SucCve, UopCve, numalm, NOMCLIENTESC, SISCVE_V01, FactDate) "
                         "VALUES (2, 1, 1, 'OTRA SUCURSAL', 2, '2026-01-01 00:00:00')")});
    WWPRPTMOVCXC panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    // Zeros open the panel with no branch, unit or warehouse chosen beforehand.
    short branch = 0, unit = 0, warehouse = 0;
    panel.QVObjDsp(branch, unit, warehouse);
    Pump();
    QComboBox* units = panel.List(QStringLiteral("cmbQVVVcveuofin"));
    QComboBox* clients = panel.List(QStringLiteral("cmbQVVVctenomfin"));
    EXPECT_EQ(Captions(panel.List(QStringLiteral("cmbQVVVsuccvefin"))),
              (QStringList{"<Todas>", "Sucursal Centro", "Sucursal Norte"}));
    // Units and clients depend on a branch, so until one is chosen their lists hold only the entry
    // for all.
    EXPECT_EQ(Captions(units), QStringList{"<Todas>"});
    EXPECT_EQ(Captions(clients), QStringList{"<Todos>"});

    Choose(panel.List(QStringLiteral("cmbQVVVsuccvefin")), QStringLiteral("Sucursal Centro"));
    // Sorted by name: "Unidad Dos" comes first although its number is 2.
    EXPECT_EQ(Captions(units), (QStringList{"<Todas>", "Unidad Dos", "Unidad Uno"}));
    // The client list is filled by this button, not by the choice of the branch.
    QTest::mouseClick(panel.Button(QStringLiteral("Btncte")), Qt::LeftButton);
    Pump();
    // Descending names, of the chosen branch only.
    EXPECT_EQ(Captions(clients), (QStringList{"<Todos>", "ZAPATERIA", "DISTRIBUIDORA, DEL VALLE"}));
    Choose(clients, QStringLiteral("ZAPATERIA"));

    // A date that is no date: told, blanked; then a valid cut-off.
    QLineEdit* date = zeptest::LineEdit(&panel, QStringLiteral("edtQVVVfechacorte"));
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("31/02/2024"));
    // The date is checked when its box loses the focus, so the focus goes to another control.
    clients->setFocus();
    Pump();
    EXPECT_EQ(Shown(QStringLiteral("Fecha inválida")), 1);
    // The wrong date is removed, so the next entry needs no selection before typing.
    EXPECT_EQ(date->text(), QString());
    date->setFocus();
    QTest::keyClicks(date, QStringLiteral("30/11/2026"));
    clients->setFocus();
    Pump();
    EXPECT_EQ(date->text(), QStringLiteral("30/11/2026"));

    const QString path = dir.filePath(QStringLiteral("contabilidad.csv"));
    AnswerSaveDialog(path);
    QTest::mouseClick(panel.Button(QStringLiteral("Btnexcel")), Qt::LeftButton);
    Pump();
    const QStringList lines = Lines(path);
    // Four headings, one movement, an empty line and the totals. The four movements of the other
    // client lie within the cut-off too, so only the chosen client keeps them out.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[4].startsWith(QLatin1String("1,Sucursal Centro,1,Unidad Uno,1,Almacen Uno,7,ABASTO,900,ZAPATERIA,")));
    EXPECT_EQ(Shown(QStringLiteral("El archivo fue generado exitosamente en: ") + path), 1);
    EXPECT_EQ(opened, QStringList{path});
    QTest::mouseClick(panel.Button(QStringLiteral("Btnclose")), Qt::LeftButton);
    Pump();
    EXPECT_FALSE(panel.isOpen());
}

// Supplies the engines the parameterised tests run on; without it none of them would run. The name
// function makes the engine readable in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, ReceivablesReports, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

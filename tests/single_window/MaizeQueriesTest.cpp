// The maize queries on both engines: the one selection that the grid, the
// viewer, the spreadsheet and their searches share, the query panel driven
// through its fields and buttons (grid, totals, print to a file in the output
// folder, a cancelled save dialog), the viewer's supplier groups, and the
// monthly summary's sections.
#include "tests/payables/DeliveryNoteReportTest.h"
#include "tests/reports/ReportSupport.h"
#include "tests/support/ReportCuts.h"
#include "tests/support/UserInput.h"

#include "single_window/maize_queries/MaizeQuery.h"
#include "single_window/maize_queries/MaizeReports.h"
#include "single_window/maize_queries/RMAMENSUAL_MOD.h"
#include "single_window/maize_queries/WMAREPORTES.h"

#include "runtime/core/Date.h"
#include "runtime/screens/PanelGrid.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace single_window::maize_queries;
using single_window::WMAREPORTES;
using qv::Date;

namespace {

// One maize line of these tests (branch 1, unit 1, warehouse 3).
struct Line {
    const char* document;
    int supplier = 5701;
    int type = 1;
    const char* status = "P";
    const char* date = "2025-03-10";      // document date
    const char* paid = "2025-03-20";      // payment date
    int conceptKey = 1;
    int item = 22100001;
    const char* volume = "1.000";
    const char* cost = "100.00";
    const char* vat = "0";
    const char* retention = "0";
    const char* contract = "CQ-1";
    const char* folio = " ";
};

class MaizeQueries : public zeptest::DeliveryNoteReportTest {
protected:
    MaizeQueries()
        : DeliveryNoteReportTest({.demo = false,
                                  .resetTables = {u"ZEP.MAIZ1"_s, u"ZEP.CPPROVEEDORES"_s, u"ZEP.BCSUCURSALES"_s,
                                                  u"ZEP.BCUOPERATIVAS"_s, u"ZEP.MCONCEPTOS"_s, u"ZEP.CONTRAR1"_s,
                                                  u"ZEP.FFACTURAS1"_s}})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (1, 'OFICINA CENTRAL')"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (1, 1, 'UNIDAD NORTE')"_s,
              u"INSERT INTO ZEP.MCONCEPTOS (mid, mconceptos, mchecked) VALUES (1, 'MAIZ BLANCO', 1)"_s,
              u"INSERT INTO ZEP.MCONCEPTOS (mid, mconceptos, mchecked) VALUES (2, 'FLETES', 1)"_s,
              u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial) "
              "VALUES (2, 'GVA050101MQ1', 2, 5701, 'GRANOS DEL VALLE')"_s,
              u"INSERT INTO ZEP.CPPROVEEDORES (CPprovtipo, CPprovrfc, CPprovgrupo, CPprovnum, CPprovrazonsocial) "
              "VALUES (2, 'CSU050101MQ2', 2, 5702, 'COSECHAS DEL SUR')"_s});
        SetUpOutput();
    }

    void Add(const Line& l)
    {
        Exec({QString::fromLatin1(
                  "INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
                  "maconsecutivo, matidocumento, maestatu, maiva, MaIepsImporte, maimpretension, mapartida, "
                  "mafedocumento, maferecepcion, mafevencimiento, macorenume, maconcepto, mavolumen, mactounitario, "
                  "matipopago, ma_cheque, mamonpag, mafecpag, manumbco, manumcta, masuccve, mauopcve, mafolsolpag, "
                  "MaFolioFiscal, MaCeCopreDet) VALUES ('%1', 1, 1, 3, %2, 1, '%3', 1, %4, '%5', %6, 0, %7, %8, "
                  "'%9 00:00:00', '%9 00:00:00', '%9 00:00:00', 0, %10, %11, %12, 1, 0, 0, '%13 00:00:00', 0, ' ', "
                  "1, 1, 0, '%14', 0)")
                  .arg(QString::fromLatin1(l.contract))
                  .arg(l.supplier)
                  .arg(QString::fromLatin1(l.document))
                  .arg(l.type)
                  .arg(QString::fromLatin1(l.status), QString::fromLatin1(l.vat), QString::fromLatin1(l.retention))
                  .arg(l.item)
                  .arg(QString::fromLatin1(l.date))
                  .arg(l.conceptKey)
                  .arg(QString::fromLatin1(l.volume), QString::fromLatin1(l.cost), QString::fromLatin1(l.paid),
                       QString::fromLatin1(l.folio))});
    }

    // The texts the painting of the last report shown cuts (before
    // ViewerPages closes it).
    static QStringList Cut()
    {
        const auto viewers = qv::report::ReportViewer::OpenViewers();
        return viewers.isEmpty() ? QStringList{u"no report shown"_s} : zeptest::CutTexts(viewers.last()->document());
    }

    static QStringList Documents(const QList<MaizeLine>& lines)
    {
        QStringList out;
        for (const MaizeLine& l : lines)
            out << l.document;
        return out;
    }

    // Answers the next save dialog with a name typed into it, or cancels it.
    // It keeps at that one dialog until it is gone: a completion list the
    // typing opens takes the first keys away, and under load a key can come
    // early; a later dialog is not its business.
    static void AnswerSave(const QString& name)
    {
        auto* timer = new QTimer(zeptest::ThisTest());
        timer->setInterval(20);
        auto dialog = std::make_shared<QPointer<QFileDialog>>();
        auto seen = std::make_shared<bool>(false);
        QObject::connect(timer, &QTimer::timeout, [timer, name, dialog, seen] {
            if (!*seen)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* f = qobject_cast<QFileDialog*>(w); f && f->isVisible()) {
                        *dialog = f;
                        *seen = true;
                    }
            if (!*seen)
                return;
            QFileDialog* d = *dialog;
            if (!d || !d->isVisible()) {
                timer->stop();
                timer->deleteLater();
                return;
            }
            if (QWidget* popup = QApplication::activePopupWidget()) {
                QTest::keyClick(popup, Qt::Key_Escape);
                return;
            }
            if (name.isEmpty()) {
                QTest::keyClick(d, Qt::Key_Escape);
                return;
            }
            auto* edit = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
            if (!edit)
                return;
            if (edit->text() != name) {
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, name);
                return;
            }
            QTest::keyClick(edit, Qt::Key_Return);
        });
        timer->start();
    }
};

// The filters of the one selection: both ends of the range, the status's own
// date, supplier and type 0 above 0, concept 0 taking concept 0 too.
TEST_P(MaizeQueries, SelectionFollowsTheFilters)
{
    Add({.document = "A-START", .paid = "2025-03-01"});
    Add({.document = "A-END", .paid = "2025-03-31"});
    Add({.document = "A-AFTER", .paid = "2025-04-01"});
    Add({.document = "A-CONCEPT0", .conceptKey = 0});
    Add({.document = "A-OTHER", .supplier = 5702, .type = 2, .conceptKey = 2, .item = 33900001});
    Add({.document = "A-SUPPLIER0", .supplier = 0});
    Add({.document = "C-OWED", .status = "C", .date = "2025-03-05", .paid = "0001-01-01"});
    const Date from = Date::fromYmd(2025, 3, 1), to = Date::fromYmd(2025, 3, 31);
    struct Case {
        const char* what;
        MaizeFilter filter;
        QStringList documents;
    };
    const QList<Case> cases{
        {"everything paid in March", {.status = u"P"_s, .from = from, .to = to},
         {u"A-CONCEPT0"_s, u"A-END"_s, u"A-START"_s, u"A-OTHER"_s}},
        {"one supplier", {.status = u"P"_s, .from = from, .to = to, .supplier = 5702}, {u"A-OTHER"_s}},
        {"one type", {.status = u"P"_s, .from = from, .to = to, .type = 2}, {u"A-OTHER"_s}},
        {"one concept", {.status = u"P"_s, .from = from, .to = to, .conceptKey = 2}, {u"A-OTHER"_s}},
        {"owed by document date", {.status = u"C"_s, .from = from, .to = to}, {u"C-OWED"_s}},
        {"end before start", {.status = u"P"_s, .from = to, .to = from}, {}},
        {"an emptied end date", {.status = u"P"_s, .from = from, .to = Date()}, {}},
        {"another status", {.status = u"X"_s, .from = from, .to = to}, {}},
        {"contract search, blanks and case aside",
         {.status = u"P"_s, .from = from, .to = to, .kind = 1, .text = u" cq-1 "_s},
         {u"A-CONCEPT0"_s, u"A-END"_s, u"A-START"_s, u"A-OTHER"_s}},
        {"document search", {.status = u"P"_s, .from = from, .to = to, .kind = 3, .text = u"a-end"_s}, {u"A-END"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList got = Documents(SelectMaizeLines(ConceptFamily(), c.filter));
        QStringList want = c.documents;
        got.sort();
        want.sort();
        EXPECT_EQ(got, want);
    }
    // The budget-item family filters by item.
    MaizeFilter byItem{.status = u"P"_s, .from = from, .to = to, .conceptKey = 33900001};
    EXPECT_EQ(Documents(SelectMaizeLines(ItemFamily(), byItem)), QStringList{u"A-OTHER"_s});
}

// "Importe" compares the net amount written as a whole number: rounded to two
// decimals in the concept family, cut in the budget-item family; the
// fiscal-folio search of the budget-item family finds a part of the folio.
TEST_P(MaizeQueries, SearchesOfEachFamily)
{
    // 1.015 x 1233.99 = 1252.49985: rounded 1252.50, written 1253; cut 1252.49, written 1252
    Add({.document = "N-1", .volume = "1.015", .cost = "1233.99", .folio = "AAAA-BB12-CCCC"});
    Add({.document = "N-2", .cost = "1234.56", .folio = "DDDD-EEEE"});
    const Date day = Date::fromYmd(2025, 3, 20);
    struct Case {
        const char* what;
        const MaizeFamily* family;
        short kind;
        const char* text;
        QStringList documents;
    };
    const QList<Case> cases{
        {"rounded net", &ConceptFamily(), 2, "1253", {u"N-1"_s}},
        {"cut net", &ItemFamily(), 2, "1253", {}},
        {"cut net, the other whole", &ItemFamily(), 2, "1252", {u"N-1"_s}},
        {"1234.56 by 1235", &ItemFamily(), 2, "1235", {u"N-2"_s}},
        {"decimals find nothing", &ConceptFamily(), 2, "1234.56", {}},
        {"folio part", &ItemFamily(), 7, "bb12", {u"N-1"_s}},
        {"folio with a wildcard", &ItemFamily(), 7, "D_DD%EE", {u"N-2"_s}},
        {"no folio search in the concept family", &ConceptFamily(), 7, "BB12", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MaizeFilter f{.status = u"P"_s, .from = day, .to = day, .kind = c.kind,
                            .text = QString::fromLatin1(c.text)};
        EXPECT_EQ(Documents(SelectMaizeLines(*c.family, f)), c.documents);
    }
}

// The panel as the user uses it: filters typed, the grid loaded by the
// refresh button with its totals; "Excel" asks the name, writes the file in
// the output folder with the lines of concept 0 too, tells where and opens
// it; a cancelled dialog writes nothing.
TEST_P(MaizeQueries, PanelListsAndWritesTheSpreadsheet)
{
    Add({.document = "P-1", .cost = "100.00"});
    Add({.document = "P-2", .conceptKey = 0, .cost = "50.00", .vat = "8.00"});
    Add({.document = "P-3", .supplier = 5702, .cost = "10.00", .retention = "1.00"});
    WMAREPORTES panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    panel.QVObjDsp();
    Pump();
    EXPECT_EQ(panel.Model()->rowCount(), 0);   // nothing listed before the first load
    zeptest::Type(&panel, u"edtQVVFein"_s, u"01/03/2025"_s);
    zeptest::Type(&panel, u"edtQVVFefi"_s, u"31/03/2025"_s);
    zeptest::Press(&panel, u"Btn_refresh"_s);
    Pump();
    EXPECT_EQ(panel.Model()->rowCount(), 3);
    EXPECT_EQ(zeptest::LineEdit(&panel, u"edtQVVCount"_s)->text().trimmed(), u"3"_s);
    EXPECT_EQ(zeptest::LineEdit(&panel, u"edtQVVMaimpneto"_s)->text().trimmed(), u"167.00"_s);

    zeptest::Choose(&panel, u"cmbQVVReporte"_s, 1);   // "Excel"
    AnswerSave(QString());
    zeptest::Press(&panel, u"Btn_print"_s);
    Pump();
    EXPECT_EQ(Shown(u"Para generar el archivo en formato excel es necesario que le de un nombre..."_s), 1);
    EXPECT_TRUE(opened.isEmpty());

    const QString path = QDir(files.path()).filePath(u"MAIZ.XLS"_s);
    AnswerSave(path);
    zeptest::Press(&panel, u"Btn_print"_s);
    Pump();
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(Shown(u"Campo"_s), 1);
    EXPECT_EQ(Shown(u"El documento quedo guardado en "_s + QDir::toNativeSeparators(files.path())
                    + u" como MAIZ.XLS"_s),
              1);
    EXPECT_EQ(opened, QStringList{QFileInfo(path).absoluteFilePath()});
    const QString text = reporttest::FileText(path);
    EXPECT_TRUE(text.startsWith(u"<HTML><HEAD></HEAD><BODY>"_s));
    for (const char* piece : {"RELACIÓN DE FACTURAS DE MAÍZ Y SERVICIOS INHERENTES", "(PAGOS)", "DEL 01/03/25 AL 31/03/25",
                              "Todos los conceptos", "P-1", "P-2", "P-3", "GRANOS DEL VALLE", "COSECHAS DEL SUR",
                              "158.00", "9.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << piece;
    EXPECT_TRUE(text.mid(text.indexOf(u"TOTAL GENERAL:"_s)).contains(u"167"_s));
    // the first supplier's subtotal comes before the second supplier
    EXPECT_LT(text.indexOf(u"TOTAL DE REGISTROS"_s), text.indexOf(u"COSECHAS DEL SUR"_s));
    panel.close();
    Pump();
}

// More lines than a page: the grid reads them a page at a time, while the
// count and the net total cover every line, each line's net to four decimals
// (1.235 x 10.25 = 12.6588) as its row shows; a search still counts only
// the lines it finds.
TEST_P(MaizeQueries, PanelTotalsCoverLinesNotReadYet)
{
    for (int i = 1; i <= 150; ++i) {
        const QByteArray document = QStringLiteral("G-%1").arg(i, 4, 10, QLatin1Char('0')).toLatin1();
        Add({.document = document.constData(), .volume = "1.235", .cost = "10.25"});
    }
    WMAREPORTES panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    panel.QVObjDsp();
    Pump();
    zeptest::Type(&panel, u"edtQVVFein"_s, u"01/03/2025"_s);
    zeptest::Type(&panel, u"edtQVVFefi"_s, u"31/03/2025"_s);
    zeptest::Press(&panel, u"Btn_refresh"_s);
    Pump();
    EXPECT_LT(panel.Model()->rowCount(), 150);
    EXPECT_EQ(panel.Model()->cellText(0, WMAREPORTES::ColNeto), u"12.66"_s);
    EXPECT_EQ(zeptest::LineEdit(&panel, u"edtQVVCount"_s)->text().trimmed(), u"150"_s);
    EXPECT_EQ(zeptest::LineEdit(&panel, u"edtQVVMaimpneto"_s)->text().trimmed(), u"1,898.82"_s);
    panel.close();
    Pump();
}

// The viewer: one group per supplier, the supplier 0 apart from the next;
// the heading with its page count; an empty selection still prints its
// subtotal and total.
TEST_P(MaizeQueries, ViewerGroupsEachSupplier)
{
    Add({.document = "V-0", .supplier = 0, .cost = "30.00"});
    Add({.document = "V-1", .cost = "100.00"});
    Add({.document = "V-2", .supplier = 5702, .cost = "10.00"});
    const Date from = Date::fromYmd(2025, 3, 1), to = Date::fromYmd(2025, 3, 31);
    // the item family also takes supplier 0 when asked for it
    RMAREPORTES1_MOD::Execute(u"P"_s, from, to, 0, 0, 0, QString(), 0, u"RELACIÓN"_s, u"Todos los conceptos"_s);
    QString name;
    EXPECT_EQ(Cut(), QStringList());
    QStringList pages = ViewerPages(&name);
    EXPECT_EQ(name, u"Mareportes1"_s);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(u"{{Pages}}"_s));
    EXPECT_EQ(pages[0].count(u"TOTAL DE REGISTROS:"_s), 2);   // suppliers above 0 only

    RMAREPORTES_MOD::Execute(u"P"_s, from, to, 0, 0, 0, QString(), 0, u"RELACIÓN"_s, u"Todos los conceptos"_s);
    EXPECT_EQ(Cut(), QStringList());
    pages = ViewerPages(&name);
    EXPECT_EQ(name, u"Reportes de maíz"_s);
    ASSERT_EQ(pages.size(), 1);
    for (const char* piece : {"VELMORA S.A. DE C.V.", "(PAGOS)", "DEL 01/03/25 AL 31/03/25", "GRANOS DEL VALLE",
                              "COSECHAS DEL SUR", "100.00", "10.00"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(piece))) << piece;
    EXPECT_TRUE(pages[0].mid(pages[0].indexOf(u"TOTAL GENERAL :"_s)).contains(u"110"_s));
    EXPECT_LT(pages[0].indexOf(u"TOTAL DE REGISTROS:"_s), pages[0].indexOf(u"COSECHAS DEL SUR"_s));

    RMAREPORTES_MOD::Execute(u"C"_s, from, to, 0, 0, 0, QString(), 0, u"RELACIÓN"_s, u"Todos los conceptos"_s);
    pages = ViewerPages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(u"(ADEUDOS)"_s));
    EXPECT_EQ(pages[0].count(u"TOTAL DE REGISTROS:"_s), 1);
    EXPECT_TRUE(pages[0].contains(u"TOTAL GENERAL :"_s));
}

// The monthly payments summary: one section per type with rows, each on its
// own page with its total; the supplier 0 has its own line, its amounts not
// joining the next supplier's.
TEST_P(MaizeQueries, MonthlyPaymentsBySection)
{
    Add({.document = "M-0", .supplier = 0, .paid = "2025-03-05", .cost = "7.00"});
    Add({.document = "M-1", .paid = "2025-03-10", .cost = "100.00"});
    Add({.document = "M-2", .paid = "2025-10-10", .cost = "20.00"});
    Add({.document = "M-3", .paid = "2025-03-11", .cost = "5.00"});
    Add({.document = "M-4", .type = 4, .paid = "2025-06-01", .cost = "3.00"});
    Add({.document = "M-5", .paid = "2024-03-10", .cost = "999.00"});
    RMAMENSUAL_MOD::Execute(2025, u"p"_s);
    EXPECT_EQ(Cut(), QStringList());
    const QStringList pages = ViewerPages();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(u"( MAÍZ )"_s));
    EXPECT_TRUE(pages[1].contains(u"( RETENSIÓN )"_s));
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains(u"TOTAL GLOBAL:"_s));
        EXPECT_TRUE(page.contains(u"RESUMEN MENSUAL DE PAGO DE MAÍZ Y SERVICIOS INHERENTES"_s));
    }
    // supplier 0: 7.00 alone; supplier 5701: 105.00 in March, 20.00 in October, 125.00 in all
    EXPECT_TRUE(pages[0].contains(u"7.00"_s));
    EXPECT_TRUE(pages[0].contains(u"105.00"_s));
    EXPECT_TRUE(pages[0].contains(u"125.00"_s));
    EXPECT_TRUE(pages[0].contains(u"132.00"_s));   // the section's total
    EXPECT_FALSE(pages[0].contains(u"999.00"_s));

    // no owed line in the year: nothing printed
    RMAMENSUAL_MOD::Execute(2025, u"A"_s);
    EXPECT_FALSE(ViewerPages().join(u' ').contains(u"TOTAL GLOBAL:"_s));
}

INSTANTIATE_TEST_SUITE_P(Engines, MaizeQueries, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

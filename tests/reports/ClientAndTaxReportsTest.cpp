// The issued documents by client and branch, and the invoices of branch and
// unit ranges for the tax authority, through their panels.
#include "ReportDb.h"
#include "ReportSupport.h"

#include "revenue/reports/WFACEMIDETA.h"
#include "revenue/reports/WFACEMISHCP.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace reporttest;

namespace {

// Returns the text of the table's header and data cells as one flat list in file order. Row limits
// are lost, so callers find a known cell and count from it; empty cells stay in the list as empty
// strings, which keeps those offsets steady. Inner tags are dropped and spaces collapsed: a cell
// holding <B>$ 58.00</B> yields "$ 58.00". The patterns are case-sensitive and the dot does not
// cross a line break, so a cell must use upper-case tags and sit on one line.
QStringList cells(const QString& file)
{
    QStringList out;
    static const QRegularExpression cell(QStringLiteral("<T[DH][^>]*>(.*?)</T[DH]>"));
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    // The loop has no step of its own because next() moves the iterator on.
    for (auto it = cell.globalMatch(FileText(file)); it.hasNext();)
        out << it.next().captured(1).remove(tags).simplified();
    return out;
}

// Shared by the tests of both panels; fill works on any ReportPanel, given the names of its
// widgets.
class ByClient : public ReportDbTest {
protected:
    // Types into the panel's fields as a user would and presses Enter.
    void fill(qv::report::ReportPanel& panel, const QList<QPair<QString, QString>>& typed)
    {
        // Fields are filled in the order given, and each name must be a widget of the panel, since
        // the pointer is used directly.
        for (const auto& [widget, text] : typed) {
            QWidget* w = panel.Field(widget);
            // A user's pace, not a wait for the program: a list finds its
            // entry by the letters typed within the keyboard interval, so a
            // user's next choice comes after that interval (as a double
            // click is told from two clicks by time alone).
            if (qobject_cast<QComboBox*>(w))
                QTest::qWait(QApplication::keyboardInputInterval() + 20);
            w->setFocus();
            // Selecting the text first makes the typing replace what the field holds: "2" typed
            // over the proposed client "0" gives 2, not a mix of both.
            if (auto* e = qobject_cast<QLineEdit*>(w))
                e->selectAll();
            QTest::keyClicks(w, text);
        }
        QTest::mouseClick(panel.EnterButton(), Qt::LeftButton);
        Pump();
    }
};

TEST_P(ByClient, EveryDocumentOfADateWithTheSumsOfAllItsLines)
{
    // Document 21 has three lines, so its sums (600.00) can be told from those of any one line.
    // Document 24 is left out twice over, by its April date and by its unit 4.
    Exec({Insert(Doc{.folio = "00000021", .date = "2020-03-05"}),
          Insert(Line{.folio = "00000021", .price = "100", .text = "PRIMERO"}),
          Insert(Line{.folio = "00000021", .consfac = 2, .price = "200", .text = "SEGUNDO"}),
          Insert(Line{.folio = "00000021", .consfac = 3, .price = "300", .text = "TERCERO"}),
          Insert(Doc{.folio = "00000022", .date = "2020-03-05", .client = 2, .name = "Cliente Dos"}),
          Insert(Line{.folio = "00000022", .price = "50", .text = "UNICO"}),
          Insert(Doc{.folio = "00000023", .date = "2020-03-05", .cancelfac = "X"}),
          Insert(Line{.folio = "00000023", .price = "900"}),
          Insert(Doc{.folio = "00000024", .date = "2020-04-05", .unit = 4}),
          Insert(Line{.folio = "00000024", .price = "70", .unit = 4})});
    revenue::reports::WFACEMIDETA panel;
    panel.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 7, unit = 3;
    panel.QVObjDsp(branch, unit);
    Pump();
    // The panel proposes the branch and unit it was opened with, and client 0. The first run
    // leaves all three untouched and still lists clients 1 and 2, so 0 stands for every client.
    EXPECT_EQ(qobject_cast<QLineEdit*>(panel.Field(QStringLiteral("edtQVVSuccve1")))->text(), QStringLiteral("7"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(panel.Field(QStringLiteral("edtQVVUopcve1")))->text(), QStringLiteral("3"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(panel.Field(QStringLiteral("edtQVVCliente")))->text(), QStringLiteral("0"));
    // One letter chooses an entry in each list. For the output, E writes the .XLS file and P opens
    // the viewer.
    fill(panel, {{QStringLiteral("cmbQVVTipodoc"), QStringLiteral("F")},
                 {QStringLiteral("edtQVVFecini"), QStringLiteral("01/03/2020")},
                 {QStringLiteral("edtQVVFecfin"), QStringLiteral("31/03/2020")},
                 {QStringLiteral("cmbQVVSalida"), QStringLiteral("E")}});
    EXPECT_FALSE(panel.isOpen());
    const QString file = QDir(folder).filePath(QStringLiteral("Facturas0703.XLS"));
    EXPECT_EQ(Shown(QStringLiteral("El archivo fue guardado como: Facturas0703.XLS")), 1);
    const QStringList c = cells(file);
    // Cuts out the 12 cells that begin three before the folio, so mid(5) starts two cells after
    // it, at the client's name. The folio is matched as a whole cell without its leading zeros, so
    // "21" cannot match inside an amount. A folio that is not found gives -1 and so an empty row.
    const auto row = [&](const char* folio) {
        const qsizetype at = c.indexOf(QString::fromLatin1(folio));
        return at < 2 ? QStringList() : c.mid(at - 3, 12);
    };
    // The sums cover all the lines, 100 + 200 + 300 = 600.00 plus 96.00 of VAT, while the text
    // comes from the last one.
    EXPECT_EQ(row("21").mid(5), (QStringList{"CLIENTE UNO", "TERCERO", "$ 0.00", "$ 600.00", "0.00", "$ 96.00",
                                             "$ 696.00"}));
    EXPECT_EQ(row("22").mid(5), (QStringList{"CLIENTE DOS", "UNICO", "$ 0.00", "$ 50.00", "0.00", "$ 8.00",
                                             "$ 58.00"}));
    // A cancelled document keeps its row, but its line of 900 counts as zero.
    EXPECT_EQ(row("23").mid(6), (QStringList{"C A N C E L A D A", "$ 0.00", "$ 0.00", "0.00", "$ 0.00", "$ 0.00"}));
    EXPECT_TRUE(row("24").isEmpty());
    const qsizetype total = c.indexOf(QStringLiteral("T O T A L :"));
    ASSERT_GE(total, 0);
    // 696.00 + 58.00 = 754.00. Using value() gives an empty string past the end of the list, so a
    // short total row fails the check and does not crash.
    EXPECT_EQ(c.value(total + 5), QStringLiteral("$ 754.00"));

    // Client 2 only, on the viewer.
    revenue::reports::WFACEMIDETA again;
    again.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    again.QVObjDsp(branch, unit);
    Pump();
    // This run types the client as well, so only document 22 may remain.
    fill(again, {{QStringLiteral("cmbQVVTipodoc"), QStringLiteral("F")},
                 {QStringLiteral("edtQVVCliente"), QStringLiteral("2")},
                 {QStringLiteral("edtQVVFecini"), QStringLiteral("01/03/2020")},
                 {QStringLiteral("edtQVVFecfin"), QStringLiteral("31/03/2020")},
                 {QStringLiteral("cmbQVVSalida"), QStringLiteral("P")}});
    const QStringList pages = ViewerPages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("CLIENTE DOS")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("CLIENTE UNO")));
}

TEST_P(ByClient, TaxAuthorityListsTheInvoicesOfTheRanges)
{
    // Units 3 and 4 are in the range typed below and unit 6 is not, so 1237 must be missing.
    // Document 1236 is in range but cancelled.
    Exec({Insert(Doc{.folio = "00001234", .date = "2020-09-10", .discount = "10"}),
          Insert(Line{.folio = "00001234", .price = "100", .text = "CON DESCUENTO"}),
          Insert(Doc{.folio = "00001235", .date = "2020-09-11", .unit = 4}),
          Insert(Line{.folio = "00001235", .price = "1000", .unit = 4}),
          Insert(Doc{.folio = "00001236", .date = "2020-09-12", .cancelfac = "X"}),
          Insert(Line{.folio = "00001236", .price = "300"}),
          Insert(Doc{.folio = "00001237", .date = "2020-09-12", .unit = 6}),
          Insert(Line{.folio = "00001237", .price = "5"})});
    revenue::reports::WFACEMISHCP panel;
    EXPECT_EQ(panel.QVObjDsp(), 0);
    Pump();
    ASSERT_TRUE(panel.isOpen());   // shown without waiting
    // Holds everything but the output choice, so that both runs ask for the same invoices and
    // differ only in where they go.
    const QList<QPair<QString, QString>> ranges{{QStringLiteral("edtQVVSuccve"), QStringLiteral("7")},
                                                {QStringLiteral("edtQVVSuccve1"), QStringLiteral("7")},
                                                {QStringLiteral("edtQVVUopcve"), QStringLiteral("3")},
                                                {QStringLiteral("edtQVVUopcve1"), QStringLiteral("4")},
                                                {QStringLiteral("edtQVVFecini"), QStringLiteral("01/09/2020")},
                                                {QStringLiteral("edtQVVFecfin"), QStringLiteral("30/09/2020")}};
    auto typed = ranges;
    typed << QPair<QString, QString>{QStringLiteral("cmbQVVSalida"), QStringLiteral("E")};
    fill(panel, typed);
    EXPECT_FALSE(panel.isOpen());
    const QString file = QDir(folder).filePath(QStringLiteral("DoctosEmitHacienda.XLS"));
    EXPECT_EQ(Shown(QStringLiteral("El archivo fue guardado como: ")), 1);
    const QStringList c = cells(file);
    // Unlike the row helper of the client report, this one starts at the cell after the folio and
    // takes ten, so mid(5) gives the last five.
    const auto row = [&](const char* folio) {
        const qsizetype at = c.indexOf(QString::fromLatin1(folio));
        return at < 2 ? QStringList() : c.mid(at + 1, 10);
    };
    // Discount 10 % lowers only the VAT's base: 14.40 on 100.00, amount 114.40.
    EXPECT_EQ(row("1234").mid(5), (QStringList{"$ 0.00", "$ 100.00", "$ 14.40", "$ 114.40", "14.40"}));
    // The last cell is the VAT as a percentage of the undiscounted amount: 160.00 on 1,000.00 is
    // 16.00 here, and 14.40 on 100.00 is 14.40 above.
    EXPECT_EQ(row("1235").mid(5), (QStringList{"$ 0.00", "$ 1,000.00", "$ 160.00", "$ 1,160.00", "16.00"}));
    // The cancellation text is the fifth cell after the folio, one before the amounts compared
    // above.
    EXPECT_EQ(row("1236").value(4), QStringLiteral("C A N C E L A D A"));
    EXPECT_TRUE(row("1237").isEmpty());
    EXPECT_GE(c.indexOf(QStringLiteral("TOTAL MES DE SETIEMBRE")), 0);
    const qsizetype total = c.indexOf(QStringLiteral("T O T A L :"));
    ASSERT_GE(total, 0);
    // 114.40 + 1,160.00 = 1,274.40; the cancelled 1236 adds nothing.
    EXPECT_EQ(c.value(total + 4), QStringLiteral("$ 1,274.40"));

    // "Pantalla" shows the same invoices.
    panel.QVObjDsp();
    Pump();
    typed = ranges;
    typed << QPair<QString, QString>{QStringLiteral("cmbQVVSalida"), QStringLiteral("P")};
    // Leaves just this run's messages to be printed if the panel stays open.
    messages.clear();
    fill(panel, typed);
    EXPECT_FALSE(panel.isOpen()) << messages.join(u'|').toStdString();
    const QStringList pages = ViewerPages();
    ASSERT_EQ(pages.size(), 1);
    for (const char* text : {"1234", "1235", "C A N C E L A D A", "$ 1,274.40"})
        EXPECT_TRUE(pages[0].contains(QString::fromLatin1(text))) << text << "\n" << pages[0].toStdString();
}

// Runs both panel tests once per engine, with EngineName supplying the ending of each test's name.
INSTANTIATE_TEST_SUITE_P(Engines, ByClient, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

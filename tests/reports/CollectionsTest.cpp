// The collection reports over the invoice copies, with the filters of the
// billing validation panel, and the panel itself.
#include "ReportDb.h"

#include "revenue/reports/RCOBRANCLIEN1_MOD.h"
#include "revenue/reports/RCOBRANCLIEN_MOD.h"
#include "revenue/reports/WVALIDAFACTU.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace reporttest;
using qv::Date;
using revenue::reports::CollectionFilter;

namespace {

// Checks two collection reports, one by invoice date and one by payment date, first called
// directly with a filter and then started from the panel. SetUp stores four invoice copies that
// share their dates and client but differ in branch, status and originating system, so a test can
// tell by the client name which rows a filter let through. For the copy marked ZEP the document
// and its lines are stored as well, since its amounts are worked out from them. run() executes the
// first report and returns its pages as one text.
class Collections : public ReportDbTest {
protected:
    void SetUp() override
    {
        ReportDbTest::SetUp();
        // The return above leaves only the base function, so the state is tested again before the
        // inserts.
        if (IsSkipped() || HasFatalFailure())
            return;
        const auto row = [](int branch, int unit, int folio, const char* system, const char* name, int status,
                            int form, const char* vat, const char* total, const char* series = "K") {
            // Each arg call fills the lowest marker left, and the calls with two strings fill two
            // at once. The values must therefore follow the marker numbers, with the series before
            // the folio although it is the last parameter.
            return QStringLiteral("INSERT INTO ZEP.FACTURACION (succve, uopcve, numalm, numseriesc, numfactsc, "
                                  "sisfactsc, fecfactsc, clientesc, nomclientesc, canalsc, cvesubpkeld, statussc, "
                                  "formapagosc, fechapagosc, fecrevisionsc, totalivasc, totalfacturasc) VALUES (%1, "
                                  "%2, 0, '%3', %4, '%5', '2026-03-10 00:00:00', 10, '%6', 513, 5, %7, %8, "
                                  "'2026-04-02 00:00:00', NULL, %9, %10)")
                .arg(branch)
                .arg(unit)
                .arg(QString::fromLatin1(series))
                .arg(folio)
                .arg(QString::fromLatin1(system), QString::fromLatin1(name))
                .arg(status)
                .arg(form)
                .arg(QString::fromLatin1(vat), QString::fromLatin1(total));
        };
        // Copy 104 is stored with VAT and total 0, so the amounts expected for it can come only
        // from the document and its two lines. The copies keep the folio as a number, the document
        // as eight digits.
        Exec({QStringLiteral("DELETE FROM ZEP.FACTURACION"),
              QStringLiteral("INSERT INTO ZEP.VW_SUCURSAL_VOSK (SucCve, SucDesc) VALUES (5, 'SUCURSAL DE LA ZONA "
                             "OCCIDENTE JALISCO')"),
              QStringLiteral("INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (5, 2, 'UNID GUADALAJARA "
                             "NORTE')"),
              row(1, 3, 101, "KELD", "CENTRAL PAGADA", 2, 1, "16", "116"),
              row(5, 2, 102, "KELD", "SIN ESTATUS", 0, 0, "32", "232"),
              row(6, 1, 103, "KELD", "SUCURSAL SEIS", 1, 0, "48", "348"),
              row(7, 3, 104, "ZEP", "FACTURA PROPIA", 1, 0, "0", "0", "FA"),
              // This program's invoice FA-00000104 of branch 7, unit 3: VAT on
              // the undiscounted amount, IEPS on the discounted one.
              Insert(Doc{.folio = "00000104", .date = "2026-03-10", .discount = "10"}),
              Insert(Line{.folio = "00000104", .price = "100", .ieps = "0.08"}),
              Insert(Line{.folio = "00000104", .consfac = 2, .quantity = "2", .price = "50"})});
    }

    static CollectionFilter filter(short branchFrom, short branchTo, short status = 0)
    {
        CollectionFilter f;
        f.invoiceFrom = Date::fromYmd(2026, 3, 1);
        f.invoiceTo = Date::fromYmd(2026, 3, 31);
        f.branchFrom = branchFrom;
        f.branchTo = branchTo;
        f.status = status;
        // The two codes follow the chosen status: 0 gives 1 and 2, status 1 gives 1 and 0, status
        // 2 gives 0 and 2. The zero is why the row stored with status 0 is listed under both
        // single choices.
        f.statusCode1 = status == 2 ? 0 : 1;
        f.statusCode2 = status == 1 ? 0 : 2;
        // With the three flags set like this, rows stored with payment form 0 are listed as well.
        f.chequeFlag = 1;
        f.transferFlag = 2;
        f.cashFlag = 3;
        return f;
    }
    QString run(const CollectionFilter& f)
    {
        RCOBRANCLIEN_MOD::Execute(f);
        // The list's columns keep a long branch or unit name to their width
        // (drawn clipped, as the line's layout gives them).
        EXPECT_EQ(ViewerCuts(zeptest::ClippedColumns::MayCut), QStringList());
        const QStringList pages = ViewerPages();
        return pages.join(u' ');
    }
};

TEST_P(Collections, FiltersStatusAndRangesAsChosen)
{
    struct Case {
        short from, to, status;
        QStringList listed, absent;
    };
    // A start branch alone means just that branch: 5 and 0 list branch 5 and not 6. An end branch
    // alone means everything up to it: 0 and 5 list branches 1 and 5. A reversed range such as 7
    // to 3 lists nothing, yet the total line is still printed.
    const Case cases[] = {
        // "Todos" sets no status condition: the row without status is listed.
        {0, 0, 0, {"CENTRAL PAGADA", "SIN ESTATUS", "SUCURSAL SEIS", "FACTURA PROPIA"}, {}},
        {0, 0, 1, {"SIN ESTATUS", "SUCURSAL SEIS", "FACTURA PROPIA"}, {"CENTRAL PAGADA"}},
        {0, 0, 2, {"CENTRAL PAGADA", "SIN ESTATUS"}, {"SUCURSAL SEIS"}},
        {5, 0, 0, {"SIN ESTATUS"}, {"CENTRAL PAGADA", "SUCURSAL SEIS"}},
        {0, 5, 0, {"CENTRAL PAGADA", "SIN ESTATUS"}, {"SUCURSAL SEIS"}},
        {7, 3, 0, {}, {"CENTRAL PAGADA", "SIN ESTATUS", "SUCURSAL SEIS", "FACTURA PROPIA"}},
    };
    for (const Case& c : cases) {
        const QString page = run(filter(c.from, c.to, c.status));
        SCOPED_TRACE(QStringLiteral("%1-%2 status %3\n%4").arg(c.from).arg(c.to).arg(c.status).arg(page).toStdString());
        EXPECT_TRUE(page.contains(QStringLiteral("T O T A L :")));
        for (const QString& name : c.listed)
            EXPECT_TRUE(page.contains(name)) << name.toStdString();
        for (const QString& name : c.absent)
            EXPECT_FALSE(page.contains(name)) << name.toStdString();
    }
}

TEST_P(Collections, NamesAndAmountsOfBothSystems)
{
    const QString page = run(filter(0, 0));
    // The long names are shortened: the branch ends at JALISC without its last letter, and the
    // unit loses its leading UNID and ends at NOR. The S and N after the total belong to the rows
    // with status 2 and 1.
    for (const char* text :
         {// Branch 1 without a lookup; another branch from its names.
          "OFNAS CENTRALES TERORERIA 10 CENTRAL PAGADA", "NTE JALISC GUADALAJARA NOR",
          // The commercial system's copy as it stands, paid by cheque.
          "$ 0.00 $ 16.00 0.00 $ 0.00 $ 116.00 S 02/04/26 CHEQUE",
          // Own invoice: 100 + 100, discount 20.00, IEPS 7.20 on 90.00, VAT 32.00
          // on the undiscounted 200.00; total 219.20.
          "$ 200.00 $ 32.00 7.20 $ 0.00 $ 219.20 N", "20.00"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(text))) << text << "\n" << page.toStdString();

    // By payment date: no IEPS and no discount; VAT 32.00, total 232.00.
    CollectionFilter f = filter(7, 7);
    // The invoice dates are emptied so that only the payment range selects; the copy's payment
    // date, 2 April, lies inside it while its invoice date, 10 March, does not.
    f.invoiceFrom = f.invoiceTo = Date();
    f.paymentFrom = Date::fromYmd(2026, 4, 1);
    f.paymentTo = Date::fromYmd(2026, 4, 30);
    RCOBRANCLIEN1_MOD::Execute(f);
    EXPECT_EQ(ViewerCuts(zeptest::ClippedColumns::MayCut), QStringList());
    const QString paid = ViewerPages().join(u' ');
    EXPECT_TRUE(paid.contains(QStringLiteral("$ 200.00 $ 32.00 $ 0.00 $ 232.00"))) << paid.toStdString();
}

TEST_P(Collections, PanelStaysOpenAndRunsByTheChosenDate)
{
    revenue::reports::WVALIDAFACTU panel;
    // Named variables rather than literals, because the last check reads the branch again after
    // the panel has closed.
    short branch = 5, unit = 2;
    panel.QVObjDsp(branch, unit);
    Pump();
    ASSERT_TRUE(panel.isOpen());
    auto* level = qobject_cast<QComboBox*>(panel.Field(QStringLiteral("cmbQVVSu")));
    auto* status = qobject_cast<QComboBox*>(panel.Field(QStringLiteral("cmbQVVEstatus")));
    auto* kind = qobject_cast<QComboBox*>(panel.Field(QStringLiteral("cmbQVVFechade")));
    EXPECT_EQ(kind->currentText(), QStringLiteral("Factura"));
    EXPECT_EQ(status->currentText(), QStringLiteral("Todos"));
    EXPECT_FALSE(panel.Field(QStringLiteral("edtQVVSuc1"))->isVisible());
    // "Uoperativa" shows the ranges: own branch, units 1 to 9.
    level->setFocus();
    // One typed letter picks the combo entry that starts with it, and Pump lets the panel react
    // before its fields are read.
    QTest::keyClicks(level, QStringLiteral("U"));
    Pump();
    EXPECT_TRUE(panel.Field(QStringLiteral("edtQVVUop2"))->isVisible());
    EXPECT_EQ(qobject_cast<QLineEdit*>(panel.Field(QStringLiteral("edtQVVSuc1")))->text(), QStringLiteral("5"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(panel.Field(QStringLiteral("edtQVVUop2")))->text(), QStringLiteral("9"));
    // "Pago" forces "Pagadas" and disables the status.
    kind->setFocus();
    QTest::keyClicks(kind, QStringLiteral("P"));
    Pump();
    EXPECT_EQ(status->currentText(), QStringLiteral("Pagadas"));
    EXPECT_FALSE(status->isEnabled());

    auto* from = qobject_cast<QLineEdit*>(panel.Field(QStringLiteral("edtQVVFein")));
    auto* to = qobject_cast<QLineEdit*>(panel.Field(QStringLiteral("edtQVVFefi")));
    from->setFocus();
    QTest::keyClicks(from, QStringLiteral("01/04/2026"));
    to->setFocus();
    QTest::keyClicks(to, QStringLiteral("30/04/2026"));
    QTest::mouseClick(panel.EnterButton(), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(panel.isOpen());
    const QString page = ViewerPages().join(u' ');
    // The invoices are dated in March and paid in April, so a row can appear only if the range was
    // applied to the payment date. SIN ESTATUS is in branch 5, unit 2; CENTRAL PAGADA is paid too
    // but belongs to branch 1, outside the panel's range.
    EXPECT_TRUE(page.contains(QStringLiteral("SIN ESTATUS"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("CENTRAL PAGADA"))) << page.toStdString();
    // Running the report left the panel open, so it takes the cancel button to close it.
    QTest::mouseClick(panel.CancelButton(), Qt::LeftButton);
    Pump();
    EXPECT_FALSE(panel.isOpen());
    EXPECT_EQ(branch, 5);
}

INSTANTIATE_TEST_SUITE_P(Engines, Collections, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

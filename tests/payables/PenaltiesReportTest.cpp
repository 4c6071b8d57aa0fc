// The returns and penalties of a branch still to apply, as the viewer shows
// them and as they print to a PDF file.
#include "tests/support/PdfText.h"
#include "tests/support/ReportCuts.h"
#include "tests/support/ScreenTest.h"

#include "payables/contra_recibo_elaboration/PCPPENAYDEV_MOD.h"

#include "runtime/core/Clock.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportOutput.h"
#include "runtime/report/ReportViewer.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kBranch = 48;   // a branch of this test alone

class PenaltiesReport : public zeptest::ScreenTest {
protected:
    PenaltiesReport()
        : ScreenTest({.demo = true,
                      .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.EMPRE1"_s, u"ZEP.EMPRE"_s, u"ZEP.PROV"_s}})
    {
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({u"DELETE FROM ZEP.CARGA1 WHERE emprempr = %1"_s.arg(kBranch),
              u"DELETE FROM ZEP.EMPRE1 WHERE emprempr = %1"_s.arg(kBranch),
              u"DELETE FROM ZEP.EMPRE WHERE emprempr = %1"_s.arg(kBranch),
              u"DELETE FROM ZEP.PROV WHERE provnum = 832"_s,
              u"INSERT INTO ZEP.EMPRE (emprempr, emprnome) VALUES (%1, 'Prueba')"_s.arg(kBranch),
              u"INSERT INTO ZEP.EMPRE1 (emprempr, emprsuc, emprnoms) VALUES (%1, 1, 'norte')"_s.arg(kBranch),
              u"INSERT INTO ZEP.EMPRE1 (emprempr, emprsuc, emprnoms) VALUES (%1, 2, 'sur')"_s.arg(kBranch),
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (1, 832, 'Abarrotes del Golfo')"_s});
    }

    static QString Line(int unit, int tiporne, int notent, const QString& imprne, const QString& ivarne,
                        const QString& status = u"C"_s, int crecib = 0, int provnum = 832)
    {
        return u"INSERT INTO ZEP.CARGA1 (aniio, emprempr, emprsuc, provcls, provnum, empralma, tiporne, notent, linea, "
               "status1, crecib, imprne, ivarne) VALUES (2026, %1, %2, 1, %3, 'H01', %4, %5, 1, '%6', %7, %8, %9)"_s
            .arg(kBranch)
            .arg(unit)
            .arg(provnum)
            .arg(tiporne)
            .arg(notent)
            .arg(status)
            .arg(crecib)
            .arg(imprne, ivarne);
    }

    // Runs the report for unit 1 of the branch; the pages of the viewer it
    // opened, as printed to a PDF file. Every text of them is shown whole.
    QStringList Printed()
    {
        short branch = kBranch, unit = 1;
        PCPPENAYDEV_MOD::Execute(branch, unit);
        const auto viewers = qv::report::ReportViewer::OpenViewers();
        if (viewers.isEmpty()) {
            ADD_FAILURE() << "no viewer";
            return {};
        }
        const qv::report::ReportDocument& doc = viewers.last()->document();
        EXPECT_EQ(doc.name, u"Penalizaciones y devoluciones por aplicar"_s);
        EXPECT_EQ(zeptest::CutTexts(doc), QStringList());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"report.pdf"_s);
        QString error;
        EXPECT_TRUE(qv::report::WritePdf(doc, pdf, &error)) << error.toStdString();
        QStringList pages;
        for (const QString& page : zeptest::PdfText(pdf, {u"-layout"_s}).split(u'\f'))
            if (!page.trimmed().isEmpty())
                pages << page.simplified();
        for (auto* v : viewers)
            delete v;
        return pages;
    }
};

// Only returns and penalties without a contra-recibo and not paid, of every
// unit of the branch, grouped by unit, with their amount and VAT together;
// lines of other types, numbered, paid, or of a unit or provider not in the
// catalogs are left out.
TEST_P(PenaltiesReport, ListsThePendingReturnsAndPenaltiesOfEveryUnit)
{
    Exec({Line(2, 2, 7071, u"-100.00"_s, u"-16.00"_s), Line(1, 20, 7072, u"500.00"_s, u"80.00"_s, u"I"_s),
          Line(1, 2, 7073, u"900.00"_s, u"0"_s, u"C"_s, 5), Line(1, 20, 7074, u"900.00"_s, u"0"_s, u"P"_s),
          Line(1, 1, 7075, u"900.00"_s, u"0"_s), Line(1, 19, 7076, u"900.00"_s, u"0"_s),
          Line(3, 2, 7077, u"900.00"_s, u"0"_s), Line(1, 2, 7078, u"900.00"_s, u"0"_s, u"C"_s, 0, 833)});
    const QStringList pages = Printed();
    ASSERT_EQ(pages.size(), 1) << pages.join(u'#').toStdString();
    const QString& p = pages[0];
    EXPECT_TRUE(p.contains(u"ADEUDOS Y PENALIZACIONES PENDIENTES DE APLICAR"_s)) << p.toStdString();
    EXPECT_TRUE(p.contains(u"Fecha: "_s + qv::clock::Today().toString(u"dd/MM/yyyy"_s))) << p.toStdString();
    EXPECT_TRUE(p.contains(u"PRUEBA NORTE 2026 PENALIZACIÓN 7072 580.00 832 Abarrotes del Golfo"_s))
        << p.toStdString();
    EXPECT_TRUE(p.contains(u"PRUEBA SUR 2026 DEVOLUCIÓN 7071 -116.00 832 Abarrotes del Golfo"_s))
        << p.toStdString();
    EXPECT_LT(p.indexOf(u"7072"_s), p.indexOf(u"7071"_s));
    for (const QString n : {u"7073"_s, u"7074"_s, u"7075"_s, u"7076"_s, u"7077"_s, u"7078"_s})
        EXPECT_FALSE(p.contains(n)) << n.toStdString();
    EXPECT_TRUE(p.contains(u"SUBTOTAL: 464.00"_s)) << p.toStdString();
    EXPECT_TRUE(p.contains(u"IMPORTE TOTAL: $ 464.00"_s)) << p.toStdString();
}

// Nothing to apply: one page with the heading and zero totals. A long list
// goes on a second page under the heading again.
TEST_P(PenaltiesReport, EmptyAndLongLists)
{
    QStringList pages = Printed();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(u"SUBTOTAL: 0.00"_s))
        << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(u"IMPORTE TOTAL: $ 0.00"_s)) << pages[0].toStdString();

    QStringList rows;
    for (int i = 0; i < 70; ++i)
        rows << Line(1, 20, 7000 + i, u"10.00"_s, u"0"_s);
    Exec(rows);
    pages = Printed();
    ASSERT_EQ(pages.size(), 2) << pages.join(u'#').toStdString();
    EXPECT_EQ(pages[0].count(u"PENALIZACIÓN"_s) + pages[1].count(u"PENALIZACIÓN"_s), 70);
    EXPECT_GT(pages[0].count(u"PENALIZACIÓN"_s), 60);
    EXPECT_TRUE(pages[1].contains(u"ADEUDOS Y PENALIZACIONES PENDIENTES DE APLICAR"_s));
    EXPECT_TRUE(pages[1].contains(u"IMPORTE TOTAL: $ 700.00"_s)) << pages[1].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, PenaltiesReport, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

// The delivery-note history: the lines still owed at the end of a date range,
// on the viewer and as a spreadsheet, from the validation panel in mode 24.
#include "tests/reports/ReportSupport.h"
#include "tests/payables/DeliveryNoteReportTest.h"
#include "tests/support/UserInput.h"

#include "payables/reports/delivery_note_validation/RVH_MOD.h"
#include "payables/reports/delivery_note_validation/RVH_XLS_MOD.h"
#include "payables/reports/delivery_note_validation/WCPVALIDARNE.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/ui/ShellAccess.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using payables::reports::DeliveryNoteFilter;
using payables::reports::WCPVALIDARNE;
using qv::Date;

namespace {

class DeliveryNoteHistory : public zeptest::DeliveryNoteReportTest {
protected:
    DeliveryNoteHistory()
        : DeliveryNoteReportTest({.demo = false,
                      .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.EMPRE2"_s, u"ZEP.EMPRE1"_s, u"ZEP.PROV"_s,
                                      u"ZEP.BCALMACENES"_s, u"ZEP.BCUOPERATIVAS"_s, u"ZEP.BCSUCURSALES"_s}})
    {
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Branch 12 with units 1 and 2 under one warehouse code; branch 13
        // has a unit 2 of its own.
        Exec({u"INSERT INTO ZEP.BCSUCURSALES (SucCve, SucDesc) VALUES (12, 'Sucursal Sonora')"_s,
              u"INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon) VALUES (12, 1, 'Unidad Hermosillo')"_s,
              u"INSERT INTO ZEP.BCALMACENES (SucCve, UopCve, AlmCve, AlmHost) VALUES (12, 1, 1, 'sonora')"_s,
              u"INSERT INTO ZEP.EMPRE1 (emprempr, emprsuc, emprnoms) VALUES (12, 1, 'hermosillo')"_s,
              u"INSERT INTO ZEP.EMPRE1 (emprempr, emprsuc, emprnoms) VALUES (12, 2, 'obregon')"_s,
              u"INSERT INTO ZEP.EMPRE1 (emprempr, emprsuc, emprnoms) VALUES (13, 2, 'guaymas')"_s,
              u"INSERT INTO ZEP.EMPRE2 (emprempr, emprsuc, empralma, emprnoma) VALUES (12, 1, 'A01', 'bodega uno')"_s,
              u"INSERT INTO ZEP.EMPRE2 (emprempr, emprsuc, empralma, emprnoma) VALUES (12, 2, 'A01', 'bodega dos')"_s,
              u"INSERT INTO ZEP.EMPRE2 (emprempr, emprsuc, empralma, emprnoma) VALUES (13, 2, 'A01', 'bodega tres')"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (1, 40001, 'Perez & Hijos <SA>')"_s,
              u"INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (1, 500, 'Granos del Norte')"_s});
        SetUpOutput();
    }

    // A line moved on `moved`, paid on `paid` ("0001-01-01": not paid).
    static QString Line(int supplier, int unit, int note, const char* amount, const char* moved,
                        const char* paid = "0001-01-01", int branch = 12, const char* vat = "0", int type = 1)
    {
        return u"INSERT INTO ZEP.CARGA1 (aniio, provcls, provnum, tiporne, notent, linea, tipago, status1, rubro, "
               "fchrne, imprne, impisr, impieps, ivarne, factur, fchint, crecib, fechcr, pedido, "
               "cpordensuministro, emprempr, emprsuc, empralma) VALUES (2026, 1, %1, %2, %3, 1, 'C', 'P', 10, "
               "'%4 00:00:00', %5, 0, 0, %6, 'F-%3', '0001-01-01 00:00:00', 0, '%7 00:00:00', ' ', 0, %8, %9, "
               "'A01')"_s
            .arg(supplier)
            .arg(type)
            .arg(note)
            .arg(QString::fromLatin1(moved), QString::fromLatin1(amount), QString::fromLatin1(vat),
                 QString::fromLatin1(paid))
            .arg(branch)
            .arg(unit);
    }

    // Branches 12 and 13, January 2026.
    static DeliveryNoteFilter Filter(short mode = 24)
    {
        DeliveryNoteFilter f;
        f.id = mode;
        f.fecha = Date::fromYmd(2026, 3, 5);
        f.sucnom1 = f.sucnom2 = u"Sucursal Sonora"_s;
        f.titfecha = u"HISTORICO"_s;
        f.titestatus = u"ESTADO DE CUENTA DE ADEUDOS POR PROVEEDOR"_s;
        f.prov2 = 999999;
        f.suc1 = 12;
        f.suc2 = 13;
        f.uop1 = 1;
        f.uop2 = 9;
        f.fein = Date::fromYmd(2026, 1, 1);
        f.fefi = Date::fromYmd(2026, 1, 31);
        return f;
    }

    // Owed at the end of January: 9001 (unpaid), 9003 (paid after it), 9004
    // (moved on its last day), 9301 (branch 13) and supplier 40001's pair.
    void History()
    {
        Exec({Line(500, 1, 9001, "100.00", "2026-01-10", "0001-01-01", 12, "16.00"),
              Line(500, 1, 9002, "30.00", "2026-01-11", "2026-01-31"),
              Line(500, 1, 9003, "20.00", "2026-01-12", "2026-02-05"),
              Line(500, 2, 9004, "50.00", "2026-01-31"),
              Line(500, 2, 9005, "60.00", "2026-02-01"),
              Line(500, 2, 9301, "5.00", "2026-01-15", "0001-01-01", 13),
              Line(40001, 1, 9101, "10.00", "2026-01-20", "0001-01-01", 12, "0", 26),
              Line(40001, 1, 9102, "-10.00", "2026-01-20", "0001-01-01", 12, "0", 77)});
    }

    // The texts of every page of the last viewer document, joined.
    QString Viewer(QString* name = nullptr) { return ViewerPages(name).join(u" #PAGE# "_s); }

    static void ExpectInOrder(const QString& text, const QStringList& parts)
    {
        SCOPED_TRACE(text.toStdString());
        qsizetype at = 0;
        for (const QString& t : parts) {
            const qsizetype next = text.indexOf(t, at);
            EXPECT_GE(next, 0) << t.toStdString();
            if (next >= 0)
                at = next + t.size();
        }
    }
};

// The viewer report: only the lines owed at the end of the range; the
// warehouse total closes at the unit change under one warehouse code, the
// unit total at the branch change; the last supplier gets its total even at
// a net of 0. Cancelling the destination dialog prints nothing.
TEST_P(DeliveryNoteHistory, ListsOwedLinesAndClosesGroupsOnAnyKey)
{
    History();
    reporttest::AnswerDialog(0, {}, true);
    RVH_MOD::Execute(Filter());
    EXPECT_EQ(Viewer(), QString());

    reporttest::AnswerDialog(0);
    RVH_MOD::Execute(Filter());
    QString name;
    const QString text = Viewer(&name);
    EXPECT_EQ(name, u"Historico"_s);
    ExpectInOrder(text, {u"500 Granos del Norte"_s, u"9001"_s, u"COMPRA"_s, u"10/01/2026"_s, u"9003"_s,
                         u"05/02/2026"_s, u"120.00 16.00 136.00 0.00 TOTAL POR ALMACEN A01 BODEGA UNO"_s,
                         u"120.00 16.00 136.00 0.00 TOTAL POR UNIDAD OPERATIVA 1 HERMOSILLO"_s, u"9004"_s,
                         u"50.00 0.00 50.00 0.00 TOTAL POR ALMACEN A01 BODEGA DOS"_s,
                         u"50.00 0.00 50.00 0.00 TOTAL POR UNIDAD OPERATIVA 2 OBREGON"_s, u"9301"_s,
                         u"5.00 0.00 5.00 0.00 TOTAL POR ALMACEN A01 BODEGA TRES"_s,
                         u"TOTAL POR UNIDAD OPERATIVA 2 GUAYMAS"_s,
                         u"TOTAL 4 REGISTROS DEL PROVEEDOR Granos del Norte"_s, u"40001 Perez & Hijos <SA>"_s,
                         u"9101"_s, u"IVA"_s, u"9102"_s, u"TOTAL 2 REGISTROS DEL PROVEEDOR Perez & Hijos <SA>"_s,
                         u"175.00 16.00 191.00 0.00 TOTAL DE REGISTROS DEL SISTEMA 6"_s});
    for (const char* gone : {"9002", "9005"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(gone))) << gone;

    // "Archivo": the same report in the engine's file.
    const QString printed = reporttest::PrintedPages([] { RVH_MOD::Execute(Filter()); }).join(u' ');
    for (const char* t : {"HISTORICO", "9004", "9301", "TOTAL DE REGISTROS DEL SISTEMA", "175.00 0.00 16.00 191.00"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(t))) << t << ": " << printed.toStdString();
    EXPECT_FALSE(printed.contains(u"9002"_s));

    // Nothing owed in the range: one page with the four totals at 0.
    DeliveryNoteFilter none = Filter();
    none.prov1 = none.prov2 = 77;
    reporttest::AnswerDialog(0);
    RVH_MOD::Execute(none);
    ExpectInOrder(Viewer(), {u"0.00 0.00 0.00 0.00 TOTAL POR ALMACEN"_s, u"TOTAL POR UNIDAD OPERATIVA"_s,
                             u"TOTAL 0 REGISTROS DEL PROVEEDOR"_s, u"TOTAL DE REGISTROS DEL SISTEMA 0"_s});
}

// The spreadsheet: the same groups and figures, every name escaped; a mode
// other than the history writes only the headings.
TEST_P(DeliveryNoteHistory, SpreadsheetHasTheSameGroupsAndEscapesNames)
{
    History();
    QString path = RVH_XLS_MOD::Execute(Filter(), u"Val_NE_Historico050326.XLS"_s);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(files.path()).absoluteFilePath());
    QString text = reporttest::FileText(path).simplified();
    SCOPED_TRACE(text.toStdString());
    EXPECT_FALSE(text.contains(u"Hijos <SA>"_s));
    ExpectInOrder(text, {u"<TD><B>DESCRIPCIÓN </TD>"_s, u"<TD>500 </TD> <TD>Granos del Norte </TD>"_s,
                         u"<TD>TOTAL ALMACEN <TD>A01 <TD>BODEGA UNO"_s,
                         u"<TD>120.00 <TD>0.00 <TD>16.00 <TD>136.00"_s, u"<TD>TOTAL U.OPERATIVA <TD>1"_s,
                         u"<TD>9004 </TD>"_s, u"<TD>TOTAL ALMACEN <TD>A01 <TD>BODEGA DOS"_s,
                         u"<TD>TOTAL U.OPERATIVA <TD>2 <TD>OBREGON"_s, u"<TD>TOTAL U.OPERATIVA <TD>2 <TD>GUAYMAS"_s,
                         u"<TD><B>TOTAL <TD><B>4 <TD><B>REGISTROS DEL PROVEEDOR <TD><B>500"_s,
                         u"<TD>Perez &amp; Hijos &lt;SA&gt; </TD>"_s,
                         u"<TD><B>REGISTROS DEL PROVEEDOR <TD><B>40001 <TD><B>Perez &amp; Hijos &lt;SA&gt;"_s,
                         u"<TD>TOTAL DE REGISTROS <TD>6"_s, u"<TD>175.00 <TD>0.00 <TD>16.00 <TD>191.00"_s});
    for (const char* gone : {"9002", "9005"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(gone))) << gone;

    answerYes = true;
    path = RVH_XLS_MOD::Execute(Filter(23), u"Val_NE_Historico050326.XLS"_s);
    ASSERT_FALSE(path.isEmpty());
    text = reporttest::FileText(path);
    EXPECT_TRUE(text.contains(u"F/VENCIMIENTO"_s));
    EXPECT_FALSE(text.contains(u"TOTAL DE REGISTROS"_s));
}

// Mode 24 from the panel's own fields: "Normal" asks the destination and
// shows the history; "Excel" writes Val_NE_Historico… into the output folder,
// names that folder and opens the file.
TEST_P(DeliveryNoteHistory, PanelRunsTheHistoryByItsOutput)
{
    History();
    WCPVALIDARNE panel(24, false);
    short branch = 12, unit = 1;
    panel.QVObjDsp(branch, unit);
    Pump();
    ASSERT_TRUE(panel.isOpen());
    // The list opens without a choice (remission dates); the clerk picks "Histórico".
    auto* kinds = qobject_cast<QComboBox*>(panel.Field(u"cmbQVVFechade"_s));
    EXPECT_EQ(kinds->currentIndex(), -1);
    zeptest::Choose(kinds, 0);
    EXPECT_EQ(kinds->currentText(), u"Histórico"_s);
    type(panel.Field(u"edtQVVFein"_s), u"01/01/2026"_s);
    type(panel.Field(u"edtQVVFefi"_s), u"31/01/2026"_s);
    reporttest::AnswerDialog(0);
    QTest::mouseClick(panel.EnterButton(), Qt::LeftButton);
    Pump();
    EXPECT_EQ(panel.LastValues().id, 24);
    EXPECT_EQ(panel.LastValues().titfecha, u"HISTORICO"_s);
    QString name;
    const QString text = Viewer(&name);
    EXPECT_EQ(name, u"Historico"_s);
    EXPECT_TRUE(text.contains(u"TOTAL DE REGISTROS DEL SISTEMA 5"_s)) << text.toStdString();   // branch 12 only

    pick(panel, u"cmbQVVReport"_s, u"Excel"_s);
    messages.clear();
    QTest::mouseClick(panel.EnterButton(), Qt::LeftButton);
    Pump();
    const QString file = WCPVALIDARNE::FileName(24, Date::Today());
    EXPECT_TRUE(file.startsWith(u"Val_NE_Historico"_s));
    const QString path = QFileInfo(files.filePath(file)).absoluteFilePath();
    ASSERT_TRUE(QFileInfo::exists(path)) << messages.join(u'|').toStdString();
    EXPECT_EQ(Shown(u"El archivo quedo guardado en en "_s + QDir::toNativeSeparators(QFileInfo(path).absolutePath()) +
                    u"> como: "_s + file),
              1)
        << messages.join(u'|').toStdString();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0]).absoluteFilePath(), path);
    QTest::mouseClick(panel.CancelButton(), Qt::LeftButton);
    Pump();
    EXPECT_FALSE(panel.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Engines, DeliveryNoteHistory, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

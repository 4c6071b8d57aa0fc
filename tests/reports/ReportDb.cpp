/*
 * Sets up the database rows and the INI file that a report test needs, and reads back what the
 * viewer shows. SetUp writes the heading names and points QV_DISP_MOD::IniFile at a temporary
 * file; TearDown undoes that shared state. The Insert functions only build SQL text, which the
 * test must run with Exec before it starts the report. ViewerPages deletes the viewers it reads,
 * so ViewerCuts has to be called first when a test wants both.
 */
#include "ReportDb.h"

#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QFile>

namespace reporttest {

namespace {

const QStringList kResetTables = {QStringLiteral("ZEP.FACTURACION"), QStringLiteral("ZEP.FACT1"), QStringLiteral("ZEP.FACT"),
                                  QStringLiteral("ZEP.BCUOPERATIVAS"), QStringLiteral("ZEP.VW_SUCURSAL_VOSK"),
                                  QStringLiteral("ZEP.CONTROL2"), QStringLiteral("ZEP.CONTROL1"),
                                  QStringLiteral("ZEP.CONTROL")};

// Company 7, unit 3 and warehouse 0 match the fixed emfc and the defaults of Doc and Line; a
// document given another unit has no name row here.
const QStringList kRows = {
    QStringLiteral("INSERT INTO ZEP.CONTROL (crempres, crnomemp) VALUES (7, 'EMPRESA NORTE')"),
    QStringLiteral("INSERT INTO ZEP.CONTROL1 (crempres, crsucurs, crnomsuc) VALUES (7, 3, 'UNIDAD MONTERREY')"),
    QStringLiteral("INSERT INTO ZEP.CONTROL2 (crempres, crsucurs, cralmace, crnomalm) VALUES (7, 3, 0, 'NINGUNO')"),
};

} // namespace

ReportDbTest::ReportDbTest() : ScreenTest({.demo = false, .resetTables = kResetTables}) {}

void ReportDbTest::SetUp()
{
    ScreenTest::SetUp();
    // A skip or a fatal failure in the base SetUp returns only from that function, so it must be
    // checked before the database is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    Exec(kRows);
    ASSERT_TRUE(files.isValid());
    // Only the path is set; a test that writes there itself creates the folder first.
    folder = files.filePath(QStringLiteral("reportes"));
    const QString ini = files.filePath(QStringLiteral("UTERVAL.INI"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[QVFiles]\r\nReportPath=%1\r\n").arg(folder).toUtf8());
    // Closing flushes the text before the path is handed over.
    f.close();
    QV_DISP_MOD::IniFile = ini;
}

void ReportDbTest::TearDown()
{
    for (auto* v : qv::report::ReportViewer::OpenViewers())
        delete v;
    // The path is static and outlives the fixture, whose temporary folder is removed with it.
    QV_DISP_MOD::IniFile.clear();
    ScreenTest::TearDown();
}

QString ReportDbTest::Insert(const Doc& d)
{
    // Each arg call fills the lowest markers left, so the calls must follow the marker order. %4
    // occurs twice: folio 12 gives numfact '12' and FolioFiscal 'UUID-12'.
    return QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                          "nomcliente, fecfact, DesctoFact, retban, factreten, cancelfac, cancelcfd, numserx, "
                          "numfactx, FolioFiscal) VALUES (7, %1, %2, '%3', '%4', 2, %5, %6, '%7', '%8 00:00:00', %9, "
                          "%10, %11, '%12', %13, '%14', '%15', 'UUID-%4')")
        .arg(d.unit)
        .arg(d.warehouse)
        .arg(d.series, d.folio)
        .arg(d.tipdoc)
        .arg(d.client)
        .arg(d.name, d.date, d.discount)
        .arg(d.retban)
        .arg(d.factreten)
        .arg(d.cancelfac)
        .arg(d.cancelcfd)
        .arg(d.seriesX, d.folioX);
}

QString ReportDbTest::Insert(const Line& l)
{
    // Numbers go in unquoted and price has no default, so a test must set it or the statement is
    // broken. newVat is passed before ieps, unlike their order in Line.
    return QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, "
                          "cantidad, descrip, puni, ivalin, impnvoiva, TasaIeps, IvaIeps) VALUES (7, %1, %2, '%3', "
                          "'%4', 2, %5, %6, %7, '%8', %9, %10, %11, %12, %13)")
        .arg(l.unit)
        .arg(l.warehouse)
        .arg(l.series, l.folio)
        .arg(l.tipdoc)
        .arg(l.consfac)
        .arg(l.quantity, l.text, l.price, l.vat, l.newVat, l.ieps)
        .arg(l.vatOnIeps);
}

QStringList ViewerCuts(zeptest::ClippedColumns columns)
{
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    // The marker text makes a comparison with an empty list fail when no report came up.
    return viewers.isEmpty() ? QStringList{QStringLiteral("no report shown")}
                             : zeptest::CutTexts(viewers.last()->document(), columns);
}

QStringList ViewerPages()
{
    QStringList pages;
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    if (viewers.isEmpty())
        return pages;
    // This refers to a document owned by the viewer, so the viewers are deleted only after the
    // texts are copied.
    const qv::report::ReportDocument& doc = viewers.last()->document();
    for (const auto& page : doc.pages) {
        QStringList texts;
        for (const auto& item : page.items)
            if (item.kind == qv::report::ItemKind::Text)
                texts << item.text;
        pages << texts.join(u' ').simplified();
    }
    for (auto* v : viewers)
        delete v;
    return pages;
}

} // namespace reporttest

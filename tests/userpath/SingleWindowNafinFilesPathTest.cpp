// The files for the factoring platform as the administrator handles them
// from UPELDORIX's menu: "Generación de Archivos" opened, folio 47 typed, the
// publication file saved and opened, the discounted answer chosen as an
// .xlsx and the not-discounted one as an .xls, each shown in the viewer; the panel closed and opened again,
// neither folio 0 nor folio 47 has anything left to export.
#include "Program.h"

#include "runtime/core/Clock.h"
#include "runtime/report/ReportViewer.h"
#include "support/BuildPaths.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

namespace {

using userpath::User;

using SingleWindowNafinFilesPath = userpath::ProgramTest;

const QStringList kMenu{QStringLiteral("Utilerías"), QStringLiteral("Nacional Financiera"),
                        QStringLiteral("Generación de Archivos")};

// Builds the INSERT for one contra-recibo of folio 47; rows differ only in number, amount and
// publication date. The amount is passed as text and lands unquoted in the SQL, so "1500.50" is
// written digit for digit. The first arg fills %1, and the two-argument one fills %2 and %3
// together.
QString Row(int number, const char* amount, const QString& published)
{
    return QStringLiteral(
               "INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, Crvencimiento, "
               "CrImpNetoFact, CrStatus, CrNoZAVOD, CrTipoCompra, Crcapitulo, CrFchRecepcionNafin, CrTipoCR, "
               "CrNo_empresa, Crpublicado, CrVenNafin, CrFolio, CrPublicas) VALUES (9, 4, 'TRA010203MN4', %1, "
               "'2026-12-01 00:00:00', '2026-12-31 00:00:00', %2, 'C', 5001, 'S', 3000, '2026-12-03 00:00:00', 0, 1, "
               "'%3 00:00:00', '2027-01-15 00:00:00', 47, 1)")
        .arg(number)
        .arg(QString::fromLatin1(amount), published);
}

TEST_P(SingleWindowNafinFilesPath, ExportsAFolioAndAppliesTheDiscountedWorkbook)
{
    // Published today: the panel's send date is the server's date.
    const QString today = qv::clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    // Inserted before the program starts, so the panel finds them. The amounts fix the message
    // awaited after the export: 1500.50 + 200 + 75.25 = 1775.75, the largest 1500.50 and the
    // smallest 75.25.
    Exec({Row(9121, "1500.50", today), Row(9122, "200", today), Row(9123, "75.25", today)});
    // The directory is removed when this object goes out of scope, so it is declared in the test
    // body and not inside the Run lambda: the exported file is still read after the program has
    // ended.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("FB47.txt"));
    // Both answers belong to folio 45, so the imports are checked on the demo's own rows and not
    // on the three inserted above.
    const QString answer = zeptest::SourceFile(QStringLiteral("db/demo/nafin/FB45_descontados.xlsx"));
    const QString notDiscounted = zeptest::SourceFile(QStringLiteral("db/demo/nafin/FB45_no_descontados.xls"));

    Run(QStringLiteral("UPELDORIX"), [&](User& u) {
        LoginTo(u, QStringLiteral("ADMIN"), QStringLiteral("Admin1"));
        u.Menu(kMenu);
        u.WaitScreen(QStringLiteral("WGENERANAFINSA"));
        u.TypeOver(QStringLiteral("edtQVVFolio"), QStringLiteral("47"));
        u.Click(QStringLiteral("Exportar Contra Recibos"));
        u.SaveAs(file);
        u.WaitMessage(QStringLiteral("Se genero el archivo con éxito. El cual contiene 3 contra recibos con un importe "
                                     "total de 1775.75. El importe mayor es de 1500.50 y el importe menor es de 75.25."));
        u.WaitScreen(QStringLiteral("WGENERANAFINSA"));

        u.Click(QStringLiteral("Actualiza documentos descontados"));
        u.SaveAs(answer);
        u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the import's report"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        // The first report has to be gone before the second import starts, since AnyOpen does not
        // tell one viewer from another and the next wait would be met by the old one.
        u.WaitUntil([] { return !qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the report closed"));
        u.WaitScreen(QStringLiteral("WGENERANAFINSA"));

        u.Click(QStringLiteral("Actualiza documentos NO descontados"));
        u.SaveAs(notDiscounted);
        u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the second import's report"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the report closed"));
        u.WaitScreen(QStringLiteral("WGENERANAFINSA"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WGENERANAFINSA"));

        // Opened again: folio 0 has nothing to export, and folio 47 was exported.
        u.Menu(kMenu);
        u.WaitScreen(QStringLiteral("WGENERANAFINSA"));
        u.NewMessages();
        u.Click(QStringLiteral("Exportar Contra Recibos"));
        u.WaitMessage(QStringLiteral("El Archivo ya fue generado previamente"));
        u.WaitScreen(QStringLiteral("WGENERANAFINSA"));
        u.TypeOver(QStringLiteral("edtQVVFolio"), QStringLiteral("47"));
        // Both refusals carry the same text, so NewMessages comes before each click to tie the
        // wait to that click's own message.
        u.NewMessages();
        u.Click(QStringLiteral("Exportar Contra Recibos"));
        u.WaitMessage(QStringLiteral("El Archivo ya fue generado previamente"));
        u.WaitScreen(QStringLiteral("WGENERANAFINSA"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(QStringLiteral("WGENERANAFINSA"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Three records, each ended by a line break, split into four pieces, the last one empty.
    // Splitting at the line feed alone leaves the carriage return at the end of each record, hence
    // the \r expected below.
    const QList<QByteArray> lines = written.readAll().split('\n');
    ASSERT_EQ(lines.size(), 4);
    // The inserted values can be followed into the record: branch 9, unit 4 and folio 47 are
    // padded to 09, 04 and 0047 and joined to number 9121, dates turn into day/month/year, and the
    // amount is right-aligned in 15 characters.
    EXPECT_EQ(lines.at(0), QByteArray("4|09040047/9121|01/12/2026|15/01/2027|1|        1500.50|N|TRA010203MN4|"
                                      "03/12/2026|S|3000|28\r"));
    EXPECT_TRUE(opened.contains(file)) << opened.join(QLatin1Char(' ')).toStdString();
    // Inserted as 1, the value is 2 after the one successful export; the refused second attempt at
    // folio 47 must not raise it again.
    EXPECT_EQ(Peek(QStringLiteral("SELECT CrPublicas FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = 9123")),
              QStringLiteral("2"));
    // The demo's answer paid folio 45's first two contra-recibos.
    EXPECT_EQ(Peek(QStringLiteral("SELECT CrStatus || CrBanco FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = 9101")),
              QStringLiteral("P61"));
    // This row of the demo must still have status C after both imports, which shows that the
    // payment did not spread to it.
    EXPECT_EQ(Peek(QStringLiteral("SELECT CrStatus FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = 9103")),
              QStringLiteral("C"));
    // and its not-discounted answer marked 9104
    EXPECT_EQ(Peek(QStringLiteral("SELECT CrCorepaga || CridNafin FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = 9104")),
              QStringLiteral("S700000000009104"));
}

} // namespace

// The unnamed namespace is already closed here, but its names remain visible to the rest of this
// source file, so the suite can still be instantiated for both engines.
INSTANTIATE_TEST_SUITE_P(Engines, SingleWindowNafinFilesPath, zeptest::BothEngines(), zeptest::EngineName);

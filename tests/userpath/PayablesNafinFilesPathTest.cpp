// The payables files for the factoring platform as a head-office clerk with
// the right handles them from UMOSKARIN's menu: "Generación de Archivos"
// opened, folio 321 and cut date 14/12/2026 typed, the file of negotiable
// contra-recibos saved and opened, the platform's discounted answer chosen
// and shown in the viewer; the panel closed and opened again, folio 0 stops
// before any dialog and a cancelled save writes nothing.
#include "Program.h"

#include "payables/nafin/WCPNAFINSA.h"

#include "runtime/report/ReportViewer.h"
#include "support/BuildPaths.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTemporaryDir>

namespace {

using userpath::User;

using PayablesNafinFilesPath = userpath::ProgramTest;

// The captions run from the menu bar inwards, so their order is the path itself. The first test
// walks it twice, once for each opening of the panel.
const QStringList kMenu{QStringLiteral("Utilerias"), QStringLiteral("Nacional financiera"),
                        QStringLiteral("Generación de Archivos")};

// The clicks and typed values happen inside the function given to Run. The written file, the
// opened list and the tables are checked after Run has returned, when the program has quit.
TEST_P(PayablesNafinFilesPath, ExportsAFolioAndAppliesTheDiscountedAnswer)
{
    // The clerk of branch 1 given the option's right.
    Exec({QStringLiteral("INSERT INTO ZEP.OPCIONES (OpcID, OpcDesc) SELECT 'Prgennafinsa', 'ARCHIVOS NAFIN' WHERE NOT "
                         "EXISTS (SELECT 1 FROM ZEP.OPCIONES WHERE OpcID = 'Prgennafinsa')"),
          QStringLiteral("DELETE FROM ZEP.USUARIO1 WHERE UsuCta = 'CAPTURA' AND OpcID = 'Prgennafinsa'"),
          QStringLiteral("INSERT INTO ZEP.USUARIO1 (UsuCta, OpcID) VALUES ('CAPTURA', 'Prgennafinsa')")});
    // Declared outside the function given to Run because the written file is still read after the
    // program has ended. The directory and its contents go when the test leaves its scope.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("FB321.txt"));
    const QString answer = zeptest::SourceFile(QStringLiteral("db/demo/nafin/FB321_descontados.txt"));

    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu(kMenu);
        u.WaitScreen(QStringLiteral("WCPNAFINSA"));
        u.TypeOver(QStringLiteral("edtQVVFolio"), QStringLiteral("321"));
        // Return takes the cursor out of the folio, so the folio is handed over by a key and the
        // date below by the click alone.
        u.Press(Qt::Key_Return);
        // the date typed and the button clicked while the field has the focus
        u.TypeOver(QStringLiteral("edtQVVFechacorte"), QStringLiteral("14/12/2026"));
        u.Click(QStringLiteral("Exportar documentos negociables"));
        u.SaveAs(file);
        // The three amounts are 100.00, 200.00 and 300.00: the total of 600.00 less the smallest
        // and the largest leaves 200.00 for the third.
        u.WaitMessage(QStringLiteral("Se genero el archivo con éxito. El cual contiene 3 contra recibos con un importe "
                                     "total de 600.00. El importe menor es de 100.00 y el importe mayor es de 300.00."));
        u.WaitScreen(QStringLiteral("WCPNAFINSA"));

        u.Click(QStringLiteral("Actualiza documentos descontados"));
        // The same helper fills in this dialog too, but here the path names a file that already
        // exists and is to be read.
        u.SaveAs(answer);
        // Opening and closing are both awaited: "Cerrar" must find the viewer there, and the panel
        // is used again only once no viewer is left.
        u.WaitUntil([] { return qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the import's report"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitUntil([] { return !qv::report::ReportViewer::AnyOpen(); }, QStringLiteral("the report closed"));
        u.WaitScreen(QStringLiteral("WCPNAFINSA"));
        // The result is dropped on purpose. The call puts the messages told so far aside, so that
        // the wait below is met by one that follows the click.
        u.NewMessages();
        u.Click(QStringLiteral("Documentos rechazados"));
        u.WaitMessage(QStringLiteral("La opción NO está habilitada..."));
        u.WaitScreen(QStringLiteral("WCPNAFINSA"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WCPNAFINSA"));

        // Opened again, its values are reset: folio 0 stops before any dialog.
        u.Menu(kMenu);
        u.WaitScreen(QStringLiteral("WCPNAFINSA"));
        // Nothing is typed between the opening and the click, so the message about the folio also
        // shows that the 321 of the first opening was not kept.
        u.NewMessages();
        u.Click(QStringLiteral("Exportar documentos negociables"));
        u.WaitMessage(QStringLiteral("Para generar el archivo de publicación, primero debe capturar el número de folio..."));
        u.WaitScreen(QStringLiteral("WCPNAFINSA"));
        // a date that is none is told when the field is left, and held empty
        u.TypeOver(QStringLiteral("edtQVVFechacorte"), QStringLiteral("31/02/2026"));
        u.NewMessages();
        // February has no day 31. The message is expected from leaving the field, which is why the
        // earlier messages are put aside after the typing and just before this key.
        u.Press(Qt::Key_Return);
        u.WaitMessage(QStringLiteral("Fecha inválida"));
        u.WaitScreen(QStringLiteral("WCPNAFINSA"));
        // without a cut date nothing is written
        u.TypeOver(QStringLiteral("edtQVVFolio"), QStringLiteral("321"));
        u.NewMessages();
        u.Click(QStringLiteral("Exportar documentos negociables"));
        // The folio is checked before the dialog and the cut date after it: with 321 typed and the
        // date empty, the dialog still asks for a name, and the refusal comes once one is given.
        u.SaveAs(dir.filePath(QStringLiteral("sin_fecha.txt")));
        u.WaitMessage(QStringLiteral("Para generar el archivo es necesario que le de un nombre y la fecha de publicación..."));
        u.WaitScreen(QStringLiteral("WCPNAFINSA"));
        u.Click(QStringLiteral("Cerrar"));
        u.WaitClosed(QStringLiteral("WCPNAFINSA"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    // Each of the three records ends in a line feed, so the split yields three records and an
    // empty last piece. ASSERT stops the test here, before at(0) could reach into a shorter list.
    ASSERT_EQ(lines.size(), 4);
    // The carriage return stays on the record because the split takes away only the line feed.
    // Folio 321 shows as the end of 08010321, followed by the contra-recibo's number.
    EXPECT_EQ(lines.at(0), QByteArray("250   |08010321/88101 |10/12/2026|29/01/2027|1 |300.00         |N|MBA850505BB2 |"
                                      "07/12/2026|D|2000|  3|\r"));
    EXPECT_TRUE(opened.contains(file)) << opened.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("sin_fecha.txt"))));
    // The answer paid 88101 and its note; 88102 (a cent off) and 88103 (no bank) stay.
    EXPECT_EQ(Peek(QStringLiteral("SELECT corestat || corebanco FROM ZEP.CORE1 WHERE provnum = 250 AND corenume = 88101")),
              QStringLiteral("P74"));
    // The supplier's note must move together with its contra-recibo, so both tables are read: P in
    // both for 88101, C in both for the two left unpaid.
    EXPECT_EQ(Peek(QStringLiteral("SELECT status1 FROM ZEP.CARGA1 WHERE provnum = 250 AND notent = 88101")),
              QStringLiteral("P"));
    for (const char* n : {"88102", "88103"}) {
        EXPECT_EQ(Peek(QStringLiteral("SELECT corestat FROM ZEP.CORE1 WHERE provnum = 250 AND corenume = %1")
                           .arg(QLatin1StringView(n))),
                  QStringLiteral("C"))
            << n;
        EXPECT_EQ(Peek(QStringLiteral("SELECT status1 FROM ZEP.CARGA1 WHERE provnum = 250 AND notent = %1")
                           .arg(QLatin1StringView(n))),
                  QStringLiteral("C"))
            << n;
    }
}

// The single window's mode, which no option opens, through the panel's own
// entry: folio 46 and cut date typed, the file written and its contra-recibo
// published; "BON" clicked twice starts the bonus-payment program twice.
TEST_P(PayablesNafinFilesPath, SingleWindowModeExportsAndBonStartsTheProgram)
{
    // The order matters: the open contra-recibos are first moved to X, then one is inserted with
    // C. The other way round the new one would be moved too, and the export would not find exactly
    // one.
    Exec({QStringLiteral("UPDATE ZEP.CONTRAR1 SET CrStatus = 'X' WHERE CrStatus = 'C'"),
          QStringLiteral("INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, Crvencimiento, "
                         "CrImpNetoFact, CrStatus, CrNoZAVOD, CrTipoCompra, Crcapitulo, CrFchRecepcionNafin, CrTipoCR, "
                         "CrNo_empresa, Crpublicado, CrVenNafin, CrFolio) VALUES (9, 4, 'TRA010203MN4', 9188, "
                         "'2026-12-01 00:00:00', '2026-12-31 00:00:00', 410.25, 'C', 5001, 'S', 3000, "
                         "'2026-12-03 00:00:00', 0, 1, '0001-01-01 00:00:00', '0001-01-01 00:00:00', 0)")});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("FB46.txt"));
    const QString mark = dir.filePath(QStringLiteral("bon.txt"));
    const QString apps = QFileInfo(zeptest::BuildFile(QStringLiteral("apps/Quenlith"))).absolutePath();
    const QByteArray path = qgetenv("PATH");
    // The build's directory goes in front of the saved PATH, so that a program looked up by name
    // is found there first.
    qputenv("PATH", QFile::encodeName(apps) + ':' + path);
    qputenv("ZEP_QUENLITH_MARK", QFile::encodeName(mark));

    Run(QStringLiteral("UMOSKARIN"), [&](User& u) {
        LoginTo(u, QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Act(
            [] {
                // The panel is a local of this function and is destroyed when QVObjDsp returns and
                // the function ends; nothing may hold on to it beyond that.
                payables::WCPNAFINSA panel;
                QString user = QStringLiteral("CAPTURA");
                int mode = 2;
                panel.QVObjDsp(user, mode);
                return QString();
            },
            QStringLiteral("the panel opened in the single window's mode"));
        u.WaitScreen(QStringLiteral("WCPNAFINSA"));
        u.TypeOver(QStringLiteral("edtQVVFolio"), QStringLiteral("46"));
        u.Press(Qt::Key_Return);
        u.TypeOver(QStringLiteral("edtQVVFechacorte"), QStringLiteral("18/12/2026"));
        // Here Return leaves the date field before the click, where the first test clicks with the
        // cursor still in it.
        u.Press(Qt::Key_Return);
        u.Click(QStringLiteral("Exportar documentos negociables"));
        u.SaveAs(file);
        // This mode names the largest amount before the smallest, the reverse of the first test's
        // message. With a single contra-recibo both equal the total, 410.25.
        u.WaitMessage(QStringLiteral("Se genero el archivo con éxito. El cual contiene 1 contra recibos con un importe "
                                     "total de 410.25. El importe mayor es de 410.25 y el importe menor es de 410.25."));
        u.WaitScreen(QStringLiteral("WCPNAFINSA"));
        u.Click(QStringLiteral("BON"));
        u.Click(QStringLiteral("BON"));
        u.CloseBox();
        u.WaitClosed(QStringLiteral("WCPNAFINSA"));
        Quit(u);
    });
    // Put back before the first ASSERT, which leaves the test at once when it fails and would
    // otherwise pass the changed environment on to later tests.
    qputenv("PATH", path);
    qunsetenv("ZEP_QUENLITH_MARK");
    EXPECT_EQ(exitCodes, std::vector<int>{0});

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The second field joins branch 9, unit 4 and folio 46 as 09, 04 and 0046, then the number
    // 9188. The second date is the typed cut date, 18/12/2026, and not the row's own due date of
    // 31/12/2026.
    EXPECT_EQ(written.readAll(), QByteArray("4     |09040046/9188  |01/12/2026|18/12/2026|1 |410.25         |N|"
                                            "TRA010203MN4 |03/12/2026|S|    3000| 28|\r\n"));
    EXPECT_TRUE(opened.contains(file)) << opened.join(QLatin1Char(' ')).toStdString();
    // The row was inserted with folio 0, so 46 can only come from the export.
    EXPECT_EQ(Peek(QStringLiteral("SELECT CrFolio FROM ZEP.CONTRAR1 WHERE SucCve = 9 AND CrNumCore = 9188")),
              QStringLiteral("46"));
    // The started programs write in their own time, so the file is polled every 20 ms for up to
    // ten seconds, and the loop ends early at the second line end.
    QDeadlineTimer deadline(10000);
    QByteArray started;
    while (!deadline.hasExpired() && started.count('\n') < 2) {
        QFile f(mark);
        // The file may not exist until the first program has written, so a failed open just means
        // another round. Each round reads the whole file afresh, and nothing is counted twice.
        if (f.open(QIODevice::ReadOnly))
            started = f.readAll();
        QThread::msleep(20);
    }
    EXPECT_EQ(started, QByteArray("started\nstarted\n"));
}

} // namespace

// A TEST_P runs only through such an instantiation. This one covers both tests above, and would
// take in another one written on the same fixture.
INSTANTIATE_TEST_SUITE_P(Engines, PayablesNafinFilesPath, zeptest::BothEngines(), zeptest::EngineName);

// The clerk's path through the issued documents' screens, opened as the
// fiscal-documents panel opens them (its events, which no control of its form
// raises): a reprint request granted by the reprint-authorisation service, the
// code it gives printing the document on the fiscal printer; a cancelled
// document printed; an invoice of today cancelled the same day; an invoice
// cancelled through a credit-note draft.
#include "Program.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include "revenue/fiscal_print/DocumentMasterKey.h"
#include "revenue/issue/WABCFACTURAS.h"
#include "runtime/core/Clock.h"
#include "runtime/report/QVRView.h"
#include "runtime/ui/MainForm.h"
#include "runtime/ui/QVScreen.h"

namespace {

using userpath::User;

// Fixture for the walk below. SetUp prepares the preferences, the printer file, the pictures, the
// document key and the invoices before the program is run, the test body drives the screens, and
// TearDown takes back what was set for the whole process. Raise stands in for the panel's missing
// controls.
class FiscalDocumentsPath : public userpath::ProgramTest {
protected:
    void SetUp() override
    {
        // The base goes first and may skip or fail. A fatal failure inside it returns only from
        // the base's own SetUp, so it has to be looked for here before the files and tables are
        // touched.
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
        const QString zep = config + QStringLiteral("/ZEP/");
        // The reprint-authorisation service in the preferences file.
        QFile prefs(zep + QStringLiteral("PREFERENCIAS.XML"));
        // A failed ASSERT leaves SetUp at once; googletest then skips the test body but still
        // calls TearDown, which therefore has to cope with a half-done set-up.
        ASSERT_TRUE(prefs.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(prefs.readAll());
        prefs.close();
        // The closing tag is replaced by the new section followed by the same tag, so the section
        // becomes the last one inside the root. The port is filled in at run time from the running
        // service.
        text.replace(QStringLiteral("</PREFERENCIAS>"),
                     QStringLiteral("<WEBSERVICE3><WEBSERVER>127.0.0.1</WEBSERVER><WEBPORT>%1</WEBPORT>"
                                    "<WEBURL>/reimpresion/solicitudreimpresion</WEBURL><WEBAUTHMETHOD>DIGEST"
                                    "</WEBAUTHMETHOD><WEBREALM>ZEP</WEBREALM><WEBUSER>zep</WEBUSER><WEBPWD>Http1"
                                    "</WEBPWD></WEBSERVICE3></PREFERENCIAS>")
                         .arg(Services().Port()));
        ASSERT_TRUE(prefs.open(QIODevice::WriteOnly | QIODevice::Truncate));
        prefs.write(text.toUtf8());
        prefs.close();
        prefs.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);   // it holds a password
        // readLine keeps the line end, hence the trim. Only the first line of the file counts as
        // the key.
        QFile site(QString::fromLocal8Bit(qgetenv("ZEP_SITE_KEY_FILE")));
        ASSERT_TRUE(site.open(QIODevice::ReadOnly));
        const QString siteKey = QString::fromLatin1(site.readLine()).trimmed();
        // The user, password and digest method given to the service have to match those written
        // into the preferences above; change both sides together.
        Services().Behave(QStringLiteral("reprint"), QStringLiteral("answer"),
                          {{"site_key", siteKey}, {"auth", "digest"}, {"http_user", "zep"},
                           {"http_password", "Http1"}, {"requests_status", 0}, {"requests_body", ""}});
        Services().Clear(QStringLiteral("reprint"));
        // The fiscal printer of this workstation prints to a file.
        QFile printers(zep + QStringLiteral("QVPRN.INI"));
        // WriteOnly alone empties an existing file, so this section is all the printer file holds.
        ASSERT_TRUE(printers.open(QIODevice::WriteOnly));
        printers.write("[LASER FISCAL PRINTER]\r\nPrinter=PDF\r\n");
        printers.close();
        // The print goes to a folder beside the configuration folder, not inside it; the pictures
        // below have their folder there too.
        printed_ = QFileInfo(config).dir().filePath(QStringLiteral("files/fiscal.pdf"));
        // Whatever name is proposed, the chooser answers with printed_. The lambda holds this
        // fixture's pointer, so it must not outlive the fixture.
        QVRView::SetFileChooser([this](const QString&) { return printed_; });
        // The installed pictures of the fiscal layouts.
        const QString bitmaps = QFileInfo(config).dir().filePath(QStringLiteral("bitmaps/"));
        for (const char* name : {"RFC.JPG", "cancelada.JPG", "cancelada1.jpg", "cancelada2.jpg", "cancelada3.jpg",
                                 "cancelada4.jpg"}) {
            // Plain grey squares are enough, since the test looks at whether a print comes out and
            // not at its pictures. QImage::save creates no folder, so bitmaps/ has to exist
            // already.
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::gray);
            ASSERT_TRUE(picture.save(bitmaps + QString::fromLatin1(name), "JPG"));
        }
        // The deployment's master key of the document keys.
        qputenv("ZEP_DOCUMENT_KEY", "00112233445566778899aabbccddeeff");
        revenue::fiscal_print::ResetMasterKey();
        // An invoice of today in the unit's series, and a cancelled one.
        const QString today = qv::clock::Today().toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        // PT-00000003 becomes FC-00000015, dated today, and PT-00000005 becomes FC-00000018. FACT
        // and FACT1 are renumbered in pairs because the lines are found by the same series, number
        // and type; changing one table alone would part an invoice from its lines. PT-00000004
        // stays as it is for the reprint and the credit note.
        Exec({QStringLiteral("UPDATE ZEP.FACT SET numser = 'FC', numfact = '00000015', fecfact = '%1', FolioFiscal = "
                             "'5D1E2F30-1C2D-4E3F-9A8B-7C6D5E4F3A15' WHERE numser = 'PT' AND numfact = '00000003' AND "
                             "tipdoc = 1")
                  .arg(today),
              QStringLiteral("UPDATE ZEP.FACT1 SET numser = 'FC', numfact = '00000015' WHERE numser = 'PT' AND "
                             "numfact = '00000003' AND tipdoc = 1"),
              QStringLiteral("UPDATE ZEP.FACT SET numser = 'FC', numfact = '00000018' WHERE numser = 'PT' AND "
                             "numfact = '00000005' AND tipdoc = 1"),
              QStringLiteral("UPDATE ZEP.FACT1 SET numser = 'FC', numfact = '00000018' WHERE numser = 'PT' AND "
                             "numfact = '00000005' AND tipdoc = 1")});
    }
    void TearDown() override
    {
        // An empty chooser drops the lambda that points to this fixture.
        QVRView::SetFileChooser({});
        // Environment variables belong to the whole process, so a key left set would reach the
        // tests that run after this one.
        qunsetenv("ZEP_DOCUMENT_KEY");
        revenue::fiscal_print::ResetMasterKey();
        ProgramTest::TearDown();
    }

    // The panel raises one of its events (no control of its form does).
    static void Raise(User& u, void (revenue::WABCFACTURAS::*event)(), const QString& what)
    {
        // The event is a pointer to a member without parameters, so one helper serves all five
        // events. The panel must be the active screen, which is why each step of the test waits
        // for it before the next Raise.
        u.Act(
            [event] {
                // The cast gives null both when no screen is active and when another one is; the
                // text returned then names what was missing, while an empty text means the event
                // was raised.
                auto* panel = qobject_cast<revenue::WABCFACTURAS*>(qv::MainForm::Instance()->ActiveScreen());
                if (!panel)
                    return QStringLiteral("the fiscal-documents panel");
                (panel->*event)();
                return QString();
            },
            what);
    }

    // Set in SetUp, handed out by the chooser, and measured by the test to tell whether the print
    // was made.
    QString printed_;
};

// Each step starts from the panel and comes back to it. The order matters for PT-00000004: it is
// reprinted first and cancelled through the credit note only afterwards.
TEST_P(FiscalDocumentsPath, ReprintCodePrintsCancelledPrintsAndCancellations)
{
    RunUterval([&](User& u) {
        u.Login(QStringLiteral("CAPTURA"), QStringLiteral("Captura1"));
        u.Menu({QStringLiteral("Procesos"), QStringLiteral("Documentos Fiscales")});
        u.WaitScreen(QStringLiteral("WABCFACTURAS"));

        // Reprint asked for the stamped invoice PT-00000004.
        Raise(u, &revenue::WABCFACTURAS::U30V692, QStringLiteral("the reprint request"));
        u.WaitScreen(QStringLiteral("WSOLREIMP"));
        u.Choose(QStringLiteral("cmbQVVTipodoc"), QStringLiteral("Facturas"));
        u.TypeOver(QStringLiteral("edtQVVNumdoc"), QStringLiteral("4"));
        u.TypeOver(QStringLiteral("edtQVVUsuario"), QStringLiteral("autoriza"));
        u.TypeOver(QStringLiteral("edtQVVPassword"), QStringLiteral("Autoriza1"));
        // Takes the messages shown so far, so that the wait after the click is not met by an older
        // one.
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        u.WaitMessage(QStringLiteral("La solicitud ha sido enviada"));
        u.WaitScreen(QStringLiteral("WABCFACTURAS"));
        // Read only once the confirmation has been shown and the panel is back, when the request
        // has been answered.
        const QJsonArray codes = Services().State(QStringLiteral("reprint")).value(QStringLiteral("codes")).toArray();
        // ADD_FAILURE records the failure but does not stop, and an ASSERT would only return from
        // the lambda as if the walk had ended normally. The throw breaks off the walk, as the next
        // step needs exactly one code to type.
        if (codes.size() != 1) {
            ADD_FAILURE() << "the service gave " << codes.size() << " codes";
            throw userpath::Abort{};
        }
        const QString code = codes.at(0).toObject().value(QStringLiteral("code")).toString();

        // The code the service gave prints it.
        Raise(u, &revenue::WABCFACTURAS::U28V692, QStringLiteral("the authorised print"));
        u.WaitScreen(QStringLiteral("WSOLIMPFACTURAS"));
        u.Choose(QStringLiteral("cmbQVVTipodoc"), QStringLiteral("Facturas"));
        u.TypeOver(QStringLiteral("edtQVVNumdoc"), QStringLiteral("4"));
        u.TypeOver(QStringLiteral("edtQVVClaveaut"), code);
        u.Click(QStringLiteral("Aceptar"));
        u.WaitMessage(QStringLiteral("Cerciórese que la impresora esté lista"));
        // QFileInfo gives size 0 for a file that does not exist, so one condition covers both "not
        // yet created" and "still empty". A new object is made at each check because QFileInfo may
        // cache the size.
        u.WaitUntil([this] { return QFileInfo(printed_).size() > 0; }, QStringLiteral("the fiscal print"));
        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("WABCFACTURAS"));

        // Today's invoice 15 cancelled the same day.
        Raise(u, &revenue::WABCFACTURAS::U29V692, QStringLiteral("the same-day cancellation"));
        u.WaitScreen(QStringLiteral("WCANCELDOC"));
        u.ClickWidget(QStringLiteral("radQVVFtipdoc_0"), 8, 10);
        u.TypeOver(QStringLiteral("edtQVVFnfact"), QStringLiteral("15"));
        // The reason chosen here is the one read back at the end as cvemovcan 2.
        u.Choose(QStringLiteral("dynQVVCvemovcan"), QStringLiteral("ERROR EN IMPORTES"));
        u.NewMessages();
        u.Click(QStringLiteral("Aceptar"));
        u.WaitMessage(QStringLiteral("La Factura Nº 15 ha sido cancelada"));
        u.WaitScreen(QStringLiteral("WABCFACTURAS"));

        // The invoice PT-00000004 cancelled through a credit-note draft.
        Raise(u, &revenue::WABCFACTURAS::U32V692, QStringLiteral("the cancellation by credit note"));
        u.WaitScreen(QStringLiteral("WWKCANCELACFD"));
        // This screen takes the series as well as the number, unlike the others, where only the
        // number is typed.
        u.TypeOver(QStringLiteral("edtQVVNumser"), QStringLiteral("PT"));
        u.TypeOver(QStringLiteral("edtQVVNumfact"), QStringLiteral("4"));
        u.NewMessages();
        u.Click(QStringLiteral("Cancela CFD"));
        u.WaitMessage(QStringLiteral("Se Canceló el CFD y se creó en previo una Nota de Crédito"));
        u.WaitScreen(QStringLiteral("WABCFACTURAS"));

        // The cancelled invoice FC-00000018 printed to the viewer.
        Raise(u, &revenue::WABCFACTURAS::U31V692, QStringLiteral("the print of cancelled documents"));
        u.WaitScreen(QStringLiteral("WIMPCANCELDOC"));
        u.ClickWidget(QStringLiteral("radQVVFtipdoc_0"), 8, 10);
        u.TypeOver(QStringLiteral("edtQVVFnfact"), QStringLiteral("18"));
        u.Click(QStringLiteral("Aceptar"));
        u.WaitUntil(
            [] {
                // The viewer is a top-level window of its own, so it is sought among those by
                // class name; the visibility check passes over one that exists but is hidden.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->inherits("qv::report::ReportViewer") && w->isVisible())
                        return true;
                return false;
            },
            QStringLiteral("the cancelled invoice on the viewer"));
        u.ClickInWindow(QStringLiteral("Cerrar"));
        u.WaitScreen(QStringLiteral("WABCFACTURAS"));

        u.Click(QStringLiteral("Salir"));
        u.WaitScreen(QStringLiteral("UTERVAL"));
        Quit(u);
    });
    EXPECT_EQ(exitCodes, std::vector<int>{0});
    // Reads one column of an invoice header, with the type fixed at 1: fact("reimp", "PT",
    // "00000004") selects reimp for PT-00000004. The number needs its eight digits here, though
    // the clerk types just 4. Trimming keeps padding in a column from failing the comparison.
    const auto fact = [this](const char* column, const char* series, const char* number) {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACT WHERE numser = '%2' AND numfact = '%3' AND tipdoc = 1")
                        .arg(QString::fromLatin1(column), QString::fromLatin1(series), QString::fromLatin1(number)))
            .trimmed();
    };
    EXPECT_EQ(fact("reimp", "PT", "00000004"), "1");
    EXPECT_EQ(fact("cancelfac", "FC", "00000015"), "X");
    EXPECT_EQ(fact("cvemovcan", "FC", "00000015"), "2");
    EXPECT_EQ(fact("cancelfac", "PT", "00000004"), "X");
    // No reason was chosen on the credit-note screen, yet the invoice ends with 5, so this value
    // is set by the program.
    EXPECT_EQ(fact("cvemovcan", "PT", "00000004"), "5");
    // The draft credit note is recognised by its line's description, which begins with the
    // cancelled invoice's series and number; exactly one such line may exist.
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACTTMP1 WHERE descriptmp LIKE "
                                  "'CANCELACION DEL CFD:PT-00000004%'"))
                  .trimmed(),
              "1");
    EXPECT_GT(QFileInfo(printed_).size(), 0);
}

// The walk runs once for each engine, each time with a new fixture, so SetUp renumbers the
// invoices anew.
INSTANTIATE_TEST_SUITE_P(Engines, FiscalDocumentsPath, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

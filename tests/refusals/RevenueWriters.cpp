// The writers of revenue/ that begin a unit of work, each a case of the class
// test of refused writers (RefusedWriters.h: how a case is written).
#include "tests/refusals/RefusedWriters.h"
#include "tests/refusals/WriterScreens.h"
#include "tests/screens/GridDriver.h"
#include "tests/support/Simulator.h"
#include "tests/support/UserInput.h"

#include "common/cfd/CFD.h"
#include "revenue/catalogs/Catalogs.h"
#include "revenue/cfdi/CfdiSettings.h"
#include "revenue/cfdi/PCFDIV3_MOD.h"
#include "revenue/catalogs/TUOPERATIVAS.h"
#include "revenue/clients/Clients.h"
#include "revenue/clients/TCATEMP.h"
#include "revenue/clients/TCLIENTEDIVERMASK.h"
#include "revenue/collections/WASIGNARFECHAREVISION.h"
#include "revenue/collections/WFACKELD.h"
#include "revenue/collections/WWPAPLICACOBROFACTURA.h"
#include "revenue/collections/WWPCANCELAFACT.h"
#include "revenue/collections/WWPCONTROLCOBRANZAVW.h"
#include "revenue/collections/WWSEGUIMIENTOX.h"
#include "revenue/collected_invoice_selection/WCONSULTA_FACT.h"
#include "revenue/concepts/ChannelScreens.h"
#include "revenue/concepts/ConceptScreens.h"
#include "revenue/concepts/PACTEMPLEA_MOD.h"
#include "revenue/concepts/ProgrammeScreens.h"
#include "revenue/drafts/TFACTTMP.h"
#include "revenue/fiscal_print/DocumentMasterKey.h"
#include "revenue/fiscal_print/PGETDOCKEYDEC_MOD.h"
#include "revenue/fiscal_print/PGETDOCKEYENC_MOD.h"
#include "revenue/fiscal_print/ReprintClient.h"
#include "revenue/fiscal_print/WCANCELDOC.h"
#include "revenue/fiscal_print/WSOLIMPFACTURAS.h"
#include "revenue/fiscal_print/WSOLREIMP.h"
#include "revenue/issue/WABCFACTURAS.h"
#include "revenue/mov151/PAGREGAFACTURA151_MOD.h"
#include "revenue/mov151/WCONSULTA151.h"
#include "revenue/payments/PFOLIOSCONSEFACT2_MOD.h"
#include "revenue/fiscal_print/WCONFIRMACANCELARCFDI.h"
#include "revenue/fiscal_print/WWKCANCELACFD.h"
#include "revenue/lookups/Lookups.h"
#include "revenue/lookups/WLISTASELECCION.h"
#include "revenue/lookups/TCATPROV.h"
#include "revenue/payments/ReceiptBalances.h"
#include "revenue/queries/PCREAFAC_MOD.h"
#include "revenue/queries/WPASOBANCOS.h"
#include "revenue/receipts/TFACT.h"
#include "revenue/receipts/WIMPFAC.h"
#include "revenue/payments/WABCPORCOBRAR.h"
#include "revenue/pending_stamping/TPORTIMBRAR.h"
#include "revenue/pending_stamping/WABCPORTIMBRAR.h"
#include "revenue/payments/WCONSULTA_BONI.h"
#include "revenue/zavod151/WSELECCIONCEGAP151.h"

#include "runtime/core/DateText.h"
#include "runtime/core/Message.h"
#include "runtime/crypt/QVCrypt.h"
#include "runtime/crypt/QVCryptS.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/QV_DISP_MOD.h"
#include "runtime/workbook/Workbook.h"
#include "security/SecurityProgram.h"
#include "runtime/core/StdFunctions.h"
#include "runtime/data/DataLayer.h"
#include "runtime/screens/PanelGrid.h"
#include "runtime/screens/TransactionGrid.h"
#include "runtime/net/SOAPParm_mod.h"
#include "runtime/ui/ShellAccess.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPair>
#include <QRadioButton>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QDir>
#include <QImage>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

using namespace Qt::StringLiterals;
using zeptest::Refusal;
using zeptest::refusals::RefusedStep;
using zeptest::refusals::RefusedWriterTest;
using zeptest::refusals::RowScreen;
using zeptest::refusals::NewCatalogRow;

namespace {

// "CFDI de Pagos Pendientes de Timbrar" of branch 1, unit 1 on the demo's
// year of receipts, as the clerk works it: the year typed and listed, a
// receipt taken with Enter, a button pressed (its question answered Yes).
struct PendingReceiptsPanel {
    // Null while the panel is closed. The refused press and the next one work on the same panel,
    // so it has to outlive a single call of Press.
    std::unique_ptr<revenue::WABCPORCOBRAR> panel;

    // Does nothing when a panel exists already, so calling it again keeps the clerk's panel with
    // its list. The year is listed at the end, which leaves the panel ready for Press.
    void Open(RefusedWriterTest& t)
    {
        if (panel)
            return;
        panel = std::make_unique<revenue::WABCPORCOBRAR>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        QString environment = u"Produccion"_s;
        panel->QVObjDsp(branch, unit, environment);
        t.Pump();
        ListYear(t);
    }
    // The year goes into its box and F5 reads the list again. Pump then lets the panel handle the
    // events before a caller looks at the rows.
    void ListYear(RefusedWriterTest& t)
    {
        zeptest::Type(panel.get(), u"edtQVVAyofact"_s, u"2026"_s);
        QTest::keyClick(panel.get(), Qt::Key_F5);
        t.Pump();
    }
    // The receipt taken with Enter, then the button pressed.
    void Press(RefusedWriterTest& t, const QString& number, const char* button)
    {
        // Fatal checks in here end only this method; Run sees them through HasFatalFailure after
        // the press.
        ASSERT_TRUE(panel);
        ListYear(t);   // a cancellation lists the workstation's year again
        // The receipt is recognised by the number in column 2 alone, so the series is not
        // compared. The first row with that number is worked and the method returns from inside
        // the loop; falling out of the loop means the receipt was not there.
        for (int r = 0; r < panel->Model()->rowCount(); ++r)
            if (panel->Model()->cellText(r, 2) == number) {
                // The click makes the row current and puts the focus in the grid; Return then
                // takes the receipt. Without the click the key would act on whatever row was
                // current after the listing.
                zeptest::ClickCell(panel->Grid(), panel->Model()->index(r, 1));
                QTest::keyClick(panel->Grid(), Qt::Key_Return);
                t.Pump();
                // The button works on the receipt taken, so a press without one would prove
                // nothing about the database's refusal. The case stops here instead of failing
                // later on a missing message.
                ASSERT_TRUE(panel->Selected().selected);
                QTest::mouseClick(panel->Button(QString::fromLatin1(button)), Qt::LeftButton);
                t.Pump();
                return;
            }
        FAIL() << "receipt " << number.toStdString() << " not listed";
    }
    void Close(RefusedWriterTest& t)
    {
        // The panel is unloaded before it is destroyed, and the events this leaves are run last. A
        // null panel is accepted, so Close can follow a press that never got its panel open.
        if (panel)
            panel->Unload();
        panel.reset();
        t.Pump();
    }
};

// What a case that stamps needs, for as long as the case runs: the services
// simulator, a CFD folder of its own, the print hosts as a deployment sets
// them and the desktop's opener intercepted.
struct Stamping {
    // Declared first and so destroyed last of the members: the folder and the recorded targets go
    // while the simulator still stands.
    zeptest::Simulator sim;
    // The directory and the files under it disappear with this object, so a case leaves no CFDs
    // for another to find.
    QTemporaryDir folder;
    QStringList opened;
    qv::DesktopOpener previous;

    // A simulator that did not start is reported and the set-up goes on; the press then fails with
    // its own message. The checks are EXPECT because a constructor cannot use the fatal form,
    // which returns from the function.
    Stamping()
    {
        EXPECT_TRUE(sim.Ok()) << sim.Error().toStdString();
        // The settings begin from their defaults, and just the folder of the CFDs is changed. They
        // become current before a case stamps, since the stamp reads where its files go.
        revenue::cfdi::Settings settings;
        settings.CfdFolder = folder.path() + u"/CFDs"_s;
        revenue::cfdi::SetCurrent(settings);
        // Each pair gives a role of the net layer its host name, so that code asking for a print
        // host by role finds one. The names end in .test, a domain reserved for tests that
        // resolves to no real machine.
        for (const auto& [role, host] : {std::pair{"cfdi_print", "print.zep.test"},
                                         std::pair{"cfdi_print_qa", "printqa.zep.test"},
                                         std::pair{"zavod_print", "zavod.zep.test"}})
            qv::net::SOAPParm_mod::SetHost(QString::fromLatin1(role), QString::fromLatin1(host));
        // The earlier opener is kept for the destructor. What the program asks the desktop to open
        // is noted and answered with true, as if it had been opened, so no viewer starts during
        // the test.
        previous = qv::SetDesktopOpener([this](const QString& target) {
            opened << target;
            return true;
        });
    }
    // The installed opener captures this object, so it has to be taken out before the object dies.
    // A call after that would write to a list that is gone.
    ~Stamping() { qv::SetDesktopOpener(previous); }
    // A copy would hold the same earlier opener and put it back a second time, while the installed
    // lambda still pointed at the first object.
    Stamping(const Stamping&) = delete;
    Stamping& operator=(const Stamping&) = delete;
};

// What a case that prints a fiscal document or asks for its reprint needs,
// for as long as the case runs: the site's and the documents' keys, the
// fiscal printer as a PDF printer named in this workstation's settings, the
// layouts' pictures, and the reprint-authorisation service (the services
// simulator) as its preferences name it.
struct FiscalPrinting {
    zeptest::Simulator sim;
    QTemporaryDir dir;
    // This and the pictures' path are read by the member initialisers, which run before the
    // constructor's body changes both. Moving either reading into the body after the change would
    // save the test's own value.
    QByteArray config = qgetenv("XDG_CONFIG_HOME");
    QString graphPath = QV_DISP_MOD::GraphPath;
    // Counts the PDFs asked for, so that two copies of one print do not land on the same file.
    int prints = 0;

    FiscalPrinting()
    {
        EXPECT_TRUE(sim.Ok()) << sim.Error().toStdString();
        // One key for both ends: it is set as the program's site key here and given to the
        // simulator's reprint answer further down. With two different values the service and the
        // program could not read each other.
        const QString siteKey = u"0f1e2d3c4b5a69788796a5b4c3d2e1f0"_s;
        EXPECT_TRUE(qv::crypt::QVCrypt::SetSiteKey(siteKey));
        EXPECT_TRUE(revenue::fiscal_print::SetMasterKey(u"00112233445566778899aabbccddeeff"_s));
        // The workstation's settings are looked for under this variable, so it is pointed at the
        // temporary directory before the ini file is written there. The user's own settings are
        // left alone.
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
        QDir().mkpath(dir.filePath(u"ZEP"_s));
        // The fiscal printer is named by its section and set to a PDF printer, so that a print
        // ends in a file. The file is closed before the constructor ends, which puts its text on
        // disk for the first reader.
        QFile ini(dir.filePath(u"ZEP/QVPRN.INI"_s));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[LASER FISCAL PRINTER]\r\nPrinter=PDF\r\n");
        ini.close();
        QDir().mkpath(dir.filePath(u"bitmaps"_s));
        // Small grey squares stand for the layouts' pictures. The names keep the mixed case of
        // their endings, which matters on a file system that tells .JPG from .jpg.
        for (const char* name : {"RFC.JPG", "cancelada.JPG", "cancelada1.jpg", "cancelada2.jpg", "cancelada3.jpg",
                                 "cancelada4.jpg"}) {
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::gray);
            EXPECT_TRUE(picture.save(dir.filePath(u"bitmaps/"_s + QString::fromLatin1(name)), "JPG"));
        }
        QV_DISP_MOD::GraphPath = dir.filePath(u"bitmaps/"_s);
        // The first print goes to print1.pdf, the second to print2.pdf, since the counter is
        // raised before the name is made. The lambda holds this object, so the destructor has to
        // remove it.
        QVRView::SetFileChooser([this](const QString&) { return dir.filePath(u"print%1.pdf"_s.arg(++prints)); });
        // The answer needs no authentication and accepts the request with status 0 and an empty
        // body. A reprint case thus meets no refusal but the one armed in the database.
        sim.Behave(u"reprint"_s, u"answer"_s,
                   QJsonObject{{"site_key", siteKey}, {"auth", "none"}, {"requests_status", 0}, {"requests_body", ""}});
        // The port is known only once the simulator runs, so the preferences are written here and
        // not kept as a fixed file. The %1 in the text takes that port.
        const QString path = dir.filePath(u"PREFERENCIAS.XML"_s);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(u"<?xml version=\"1.0\"?>\n<PREFERENCIAS><WEBSERVICE3><WEBSERVER> 127.0.0.1 </WEBSERVER><WEBPORT>%1"
                "</WEBPORT><WEBURL>/reimpresion/solicitudreimpresion</WEBURL><WEBAUTHMETHOD></WEBAUTHMETHOD><WEBREALM>"
                "ZEP</WEBREALM><WEBUSER>zep</WEBUSER><WEBPWD>Http1</WEBPWD></WEBSERVICE3></PREFERENCIAS>\n"_s
                    .arg(sim.Port())
                    .toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);   // it holds a password
        // Done last, when the file is complete and closed, so that a reader of the preferences
        // cannot meet half of it.
        revenue::fiscal_print::SetPreferencesFile(path);
    }
    // Puts back what the constructor changed outside this object: the chooser, the preferences
    // file, the pictures' path, the environment and both keys. The temporary directory goes after
    // this body, so nothing still names it by then.
    ~FiscalPrinting()
    {
        QVRView::SetFileChooser({});
        revenue::fiscal_print::SetPreferencesFile(QString());
        QV_DISP_MOD::GraphPath = graphPath;
        // A variable that was not set before comes back as an empty one. The XDG base-directory
        // rules treat the two alike, so programs fall back to the default directory in both cases.
        qputenv("XDG_CONFIG_HOME", config);
        revenue::fiscal_print::ResetMasterKey();
        qv::crypt::QVCrypt::ResetSiteKey();
    }
    // Copying is ruled out because two objects would share one chooser and undo the same global
    // settings twice.
    FiscalPrinting(const FiscalPrinting&) = delete;
    FiscalPrinting& operator=(const FiscalPrinting&) = delete;

    // Invoice FC-00001234 of branch 1, unit 1 as issued with its document
    // key, one line of 2 x 50 with VAT; its first key kept aside in f_Calle,
    // which neither the print nor the request reads.
    static void Issue(RefusedWriterTest& t)
    {
        // The key is made with the master key, so a FiscalPrinting must exist before this is
        // called; the cases create it just before in their prepare step.
        QString key;
        PGETDOCKEYENC_MOD::Execute(key);
        ASSERT_FALSE(key.isEmpty());
        // Both rows go in together: the header carries the key twice, since %1 is replaced
        // wherever it stands, in llaveaut and in f_Calle. The cases compare the two columns to see
        // whether a press made a new key, and copy f_Calle back to undo it.
        t.Exec({u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, nomcliente, "
                "rfcfact, domicilio, domicilio2, ciudadfact, FolioFiscal, cancelfac, cvemovcan, fecfact, DesctoFact, "
                "retban, factreten, llaveaut, f_Calle, reimp, ctrlint, statuspago, usuaut) VALUES (1, 1, 1, 'FC', "
                "'00001234', 2, 1, 31, 'Distribuidora San Angel SA', 'DSA900101AB1', 'Av. Revolucion 10', 'San Angel', "
                "'Ciudad de Mexico', ' ', ' ', 0, '2026-09-05 00:00:00', 0, 0, 0, '%1', '%1', 0, 0, 2, ' ')"_s.arg(key),
                u"INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, "
                "puni, ivalin, TasaIeps, IvaIeps, suc, Uoperativa, ppartida) VALUES (1, 1, 1, 'FC', '00001234', 2, 1, "
                "1, 2, 'Botana enchilada', 50, 0.16, 0, 0, 1, 1, 41010001)"_s});
    }
};

// Remission 9001 of branch 1, unit 1, warehouse 300 in the commercial
// system: movement 151 of 10 November, one line of 2 x 12.50 of milk.
const QStringList kRemission9001 = {
    u"INSERT INTO KELD2015.REMISION_FACTZEP (RegCve, UniCve, AlmCve, DocOrd, CanCve, MovCve, DocFec, DocNumDoc, "
    "DocAsignado, DocBasBon, DocImpIva, DocImpIeps, DocPagar) VALUES (1, 1, 300, 9001, 10, 151, '2026-11-10 00:00:00', "
    "109001, NULL, 100, 0, 0, 100)"_s,
    u"INSERT INTO KELD2015.REMISION_FACTZEP1 (RegCve, UniCve, AlmCve, DocOrd, DocRen, ArtCve, ArtDes, UniMedCve, "
    "ArtGramaje, AlmCnt, PrecioUni, DocPiezas, ArtIeps, DocImpIva, ArtIva, PartCve, DocBasBon, DocPagar) VALUES (1, 1, "
    "300, 9001, 1, 1001, 'LECHE', 'GR', 500, 30, 12.50, 2, 0, 4.00, 16, 41010001, 0, 0)"_s};

// "Documentos Fiscales" of branch 1, unit 1, warehouse 0 opened as its menu
// opens it, unless it is open already (false then: the clerk left it as it
// is).
bool OpenFiscalDocuments(std::unique_ptr<revenue::WABCFACTURAS>& panel, RefusedWriterTest& t)
{
    // An existing panel that was closed counts as none and is replaced. An open one keeps its
    // filters and typed boxes, which the second press relies on.
    if (panel && panel->isOpen())
        return false;
    // Assigning destroys a closed panel that was still held, after the new one has been made.
    panel = std::make_unique<revenue::WABCFACTURAS>();
    panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    panel->QVObjDsp(short(1), short(1), short(0), u"Produccion"_s, u"ADMIN"_s);
    t.Pump();
    // True tells the caller that the boxes are empty and have to be filled. The credit note's case
    // types its invoice only then.
    return true;
}

// A UUID of 36 characters and the CFDI version make the demo receipt look stamped, so that
// "Timbrar" goes on to the voucher without calling the stamping service.
const QString kStampedReceipt = u"UPDATE ZEP.FACT SET FolioFiscal = '0B1C2D3E-4F50-4A61-8B72-93A4B5C6D7E8', "
                                "CfdiVersion = '3.3' WHERE numser = 'RPG' AND numfact = '00000001'"_s;
// The demo receipt RPG-00000001's voucher: its header, its line.
const QString kReceiptVoucher =
    u"SELECT (SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE = 1 AND UNICVE = 1 AND CgRecNumero = '00000001') "
    "|| '/' || (SELECT COUNT(*) FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMFACTFOLIO = 'FPG/00000201')"_s;
// Lines stand before their header, as the reset needs children first. Cases that also change ZEP
// tables append theirs to this list.
const QStringList kVoucherTables = {u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"ZOZIDIZER3.ZAVOD"_s,
                                    u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s, u"ZOZIDIZER3.FOLIO"_s};

} // namespace

// "Timbrar" on a stamped receipt without its income ZAVOD: the folio drawn
// and committed, then the voucher's header and line, one unit.
ZEP_REFUSED_WRITER(PendingReceiptVoucher)
{
    // The lambdas share this panel by their copies of the pointer; it goes when the case is
    // dropped.
    auto s = std::make_shared<PendingReceiptsPanel>();
    // The beginning shared by the messages of both units, the folio's and the voucher's. The text
    // after the colon differs with the cause and is checked apart from this.
    const QString notMade = u"No fue posible elaborar el ZAVOD del Recibo RPG-00000001: "_s;
    // The folio has steps of its own because it is committed before the voucher is begun. A
    // refusal of the voucher therefore leaves a folio drawn, which the query does not look at: it
    // counts the header and the line, "0/0" before and "1/1" after. The commit step is armed on
    // the header's insert, so it meets the second unit and not the folio's. Setting back deletes
    // the line before the header it belongs to.
    return {
        .name = "the pending receipt's income ZAVOD",
        .covers = {u"common/zavod/IncomeZavod.cpp: revenue::payments::MakeIncomeZavod"_s,
                   u"common/zavod/IncomeZavod.cpp: DrawFolio"_s,
                   u"common/zavod/IncomeZavod.cpp: PELABORACEGAPINGCAB_MOD::write"_s,
                   u"common/zavod/IncomeZavod.cpp: linesWritten"_s},
        .resetTables = kVoucherTables + QStringList{u"ZEP.FACT"_s},
        .prepare = [](RefusedWriterTest& t) { t.Exec({kStampedReceipt}); },
        .steps = {{.what = "the folio", .table = u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s, .event = u"INSERT"_s,
                   .notDone = notMade},
                  {.what = "the folio's commit", .table = u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = notMade},
                  // a header met as a duplicate is a folio another voucher holds: passed over
                  {.what = "the header", .table = u"ZOZIDIZER3.ZAVOD"_s, .event = u"INSERT"_s, .notDone = notMade,
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "its line", .table = u"ZOZIDIZER3.CEGAPMOVTOS"_s, .event = u"INSERT"_s, .notDone = notMade},
                  {.what = "the header's last line", .table = u"ZOZIDIZER3.ZAVOD"_s, .event = u"UPDATE"_s,
                   .notDone = notMade},
                  {.what = "the commit", .table = u"ZOZIDIZER3.ZAVOD"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = notMade}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"00000001"_s, "qvBtn7"); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = kReceiptVoucher,
        .done = u"1/1"_s,
        .back = {u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMFACTFOLIO = 'FPG/00000201'"_s,
                 u"DELETE FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE = 1 AND UNICVE = 1 AND CgRecNumero = '00000001'"_s},
    };
}

// "Cancelar" on a pending receipt: its payments taken off the documents it
// pays and the receipt marked cancelled, one unit.
ZEP_REFUSED_WRITER(PendingReceiptCancel)
{
    // A panel of its own for this case; the receipt it cancels is the same demo receipt the
    // voucher's case stamps, each case putting its rows back.
    auto s = std::make_shared<PendingReceiptsPanel>();
    // Names the document not cancelled. All three steps expect this beginning, since the invoice's
    // balance and the receipt's mark stand or fall together.
    const QString notCancelled = u"No se canceló el Recibo RPG-00000001: "_s;
    // Both writes are updates of ZEP.FACT, so the condition tells them apart: the invoice by its
    // series FPG, the receipt by the mark X. Refusing the second one checks that the first is
    // undone with it. The query turns the collected amount into a word, so the answer does not
    // depend on how an engine prints a decimal; it reads " /owed" before and "X/taken off" after.
    // The amount 1500.50 set back must be other than 0 for the two to differ.
    return {
        .name = "the pending receipt's cancellation",
        .covers = {u"revenue/payments/ReceiptBalances.cpp: PELIMINARECING_MOD::Execute"_s},
        .resetTables = {u"ZEP.FACT"_s},
        .steps = {{.what = "the paid invoice's balance", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.numser = 'FPG'"_s, .notDone = notCancelled},
                  {.what = "the receipt's mark", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.cancelfac = 'X'"_s, .notDone = notCancelled},
                  {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.cancelfac = 'X'"_s, .at = Refusal::At::Commit, .notDone = notCancelled}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"00000001"_s, "qvBtn5"); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT r.cancelfac || '/' || CASE WHEN f.FactSaldoAct = 0 THEN 'taken off' ELSE 'owed' END FROM "
                   "ZEP.FACT r, ZEP.FACT f WHERE r.numser = 'RPG' AND r.numfact = '00000001' AND f.numser = 'FPG' "
                   "AND f.numfact = '00000201'"_s,
        .done = u"X/taken off"_s,
        .back = {u"UPDATE ZEP.FACT SET cancelfac = ' ' WHERE numser = 'RPG' AND numfact = '00000001'"_s,
                 u"UPDATE ZEP.FACT SET FactSaldoAct = 1500.50 WHERE numser = 'FPG' AND numfact = '00000201'"_s},
    };
}

// "Prestadores de Servicios" opened by the clients panel for a new client of
// branch 1, unit 1: its identity and CFDI keys typed, "Aceptar": the number
// taken under the unit's lock and the client's row, one unit.
ZEP_REFUSED_WRITER(ClientScreen)
{
    // Holds the screen between the refused press and the next, which works on the boxes as they
    // were left.
    struct State {
        std::unique_ptr<revenue::TCATEMP> screen;
    };
    auto s = std::make_shared<State>();
    // The field names are plain ASCII literals, converted here once so the calls below stay short.
    // It captures nothing and is copied into the open step.
    const auto type = [](revenue::TCATEMP& screen, const char* field, const QString& text) {
        zeptest::Type(&screen, QString::fromLatin1(field), text);
    };
    // The client is counted by name and not by number, because its number is taken during the
    // press and is not known beforehand. A duplicate at the insert has the screen's own words,
    // while the commit step falls back on the general ones. Neither step fixes how the message
    // starts. The row is deleted by the same name, so the reading returns to 0 for the next cause.
    return {
        .name = "the client screen's new client",
        .covers = {u"screen: TCATEMP"_s},
        .resetTables = {u"ZEP.CLIENTEDIVERMASK"_s, u"ZEP.CATEMP"_s},
        .prepare = [](RefusedWriterTest&) { revenue::RegisterClientScreens(); },
        .steps = {{.what = "the client's row", .table = u"ZEP.CATEMP"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.CATEMP"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit}},
        .open =
            [s, type](RefusedWriterTest& t) {
                // Asks for a loaded screen, not merely for an existing one: a screen that closed
                // itself after a finished save has to be made again.
                if (s->screen && s->screen->isLoaded())
                    return;
                // A non-waiting entry lets QVObjDsp return at once; a waiting one would hold the
                // test inside the call with nobody to type.
                s->screen = std::make_unique<revenue::TCATEMP>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short branch = 1, unit = 1;
                int client = 50;
                // The mode for a new record. The client number above belongs to the panel's call
                // and is not what the query later looks for.
                QString mode = u"INS"_s;
                s->screen->QVObjDsp(branch, unit, client, mode);
                t.Pump();
                // The texts are typed in small letters, while the checks expect PROVEEDOR NUEVO
                // and TOLUCA. A done press thus also shows that the boxes put their text in
                // capitals.
                type(*s->screen, "edtQVA117", u"proveedor nuevo"_s);
                type(*s->screen, "edtQVA121", u"pnu"_s);
                type(*s->screen, "edtQVA118", u"calle uno"_s);
                type(*s->screen, "edtQVA120", u"toluca"_s);
                // The three lists are chosen by the caption the clerk sees, so a changed caption
                // in the demo catalogs stops the case at this point and not at the save.
                for (const auto& [combo, caption] :
                     {std::pair{"dynQVA3205", u"Pago en una sola exhibición"_s}, std::pair{"dynQVA3201", u"Efectivo"_s},
                      std::pair{"dynQVA3218", u"Adquisición de mercancias"_s}})
                    zeptest::Choose(qobject_cast<QComboBox*>(s->screen->Control(QString::fromLatin1(combo))), caption);
                // Typed after the lists, which leaves the focus in a box of the form when the
                // button is pressed.
                type(*s->screen, "edtQVA114", u"12"_s);
            },
        .press =
            [s](RefusedWriterTest& t) {
                // Nothing is typed here, so the second press shows that the refused one kept the
                // whole form.
                zeptest::Press(s->screen.get(), u"Btn_enter"_s);
                t.Pump();
            },
        .kept =
            [s](RefusedWriterTest&) {
                // Fatal, because the next line reads a box of that screen. A screen that closed on
                // a refused save has lost what the clerk typed.
                ASSERT_TRUE(s->screen && s->screen->isLoaded()) << "the screen closed on work not saved";
                EXPECT_EQ(s->screen->Field(u"edtQVA120"_s)->text().trimmed(), u"TOLUCA"_s);
            },
        .close = [s](RefusedWriterTest& t) { s->screen.reset(); t.Pump(); },
        .written = u"SELECT COUNT(*) FROM ZEP.CATEMP WHERE SucCve = 1 AND UopCve = 1 AND descemp = 'PROVEEDOR NUEVO'"_s,
        .done = u"1"_s,
        .back = {u"DELETE FROM ZEP.CATEMP WHERE SucCve = 1 AND UopCve = 1 AND descemp = 'PROVEEDOR NUEVO'"_s},
    };
}

// The catalogs of concepts, menus and channels: a new row typed and saved.
ZEP_REFUSED_WRITER(IncomeConceptScreen)
{
    // The new concept's key stands twice, as the text for its box and in the clause that finds the
    // row; a change of one needs the other. Key 97 must be free in the demo's concepts, or the
    // press would meet a real duplicate.
    return NewCatalogRow<revenue::TCONCEPFAC>("the income concepts' new concept", u"screen: TCONCEPFAC"_s,
                                              u"ZEP.CONCEPFAC"_s, revenue::RegisterConceptScreens, u"edtQVA335"_s,
                                              u"97"_s, u"edtQVA336"_s, u"servicios varios"_s, u"SERVICIOS VARIOS"_s,
                                              u"cvecon = 97"_s, [](revenue::TCONCEPFAC& s) { s.QVObjDsp(); });
}

ZEP_REFUSED_WRITER(PaymentConceptScreen)
{
    // Key 97 here belongs to another table, with its own column concveconc, so the two concept
    // cases do not meet. Both screens are made known by the same registration.
    return NewCatalogRow<revenue::TCONCEPTO>("the payment concepts' new concept", u"screen: TCONCEPTO"_s,
                                             u"ZEP.CONCEPTO"_s, revenue::RegisterConceptScreens, u"edtQVA292"_s,
                                             u"97"_s, u"edtQVA293"_s, u"pago de servicios"_s, u"PAGO DE SERVICIOS"_s,
                                             u"concveconc = 97"_s, [](revenue::TCONCEPTO& s) { s.QVObjDsp(); });
}

ZEP_REFUSED_WRITER(BreakfastMenuScreen)
{
    // Key 9 is looked for by menu number alone, without the branch the screen is opened on. A menu
    // 9 of another branch would therefore be counted and deleted with it.
    return NewCatalogRow<revenue::TDIFMENU>(
        "the school breakfasts' new menu", u"screen: TDIFMENU"_s, u"ZEP.DIFMENU"_s, revenue::RegisterConceptScreens,
        u"edtQVA3570"_s, u"9"_s, u"edtQVA3571"_s, u"Leche y fruta"_s, u"Leche y fruta"_s, u"ZEZMenuNo = 9"_s,
        [](revenue::TDIFMENU& screen) {
            // This screen is opened on branch 7, unit 1, unlike the other screens of this file,
            // which work on branch 1 or take no branch.
            short branch = 7, unit = 1;
            screen.QVObjDsp(branch, unit);
        });
}

ZEP_REFUSED_WRITER(ChannelScreen)
{
    // The last argument passes the Tab key, which the sibling catalogs leave to the helper's
    // default. The text is expected as typed, with its small letters, where the concepts' texts
    // come back in capitals.
    return NewCatalogRow<revenue::TCATCANALES>("the channels' new channel", u"screen: TCATCANALES"_s,
                                               u"CATALOGOS.CANAL"_s, revenue::RegisterChannelScreens, u"edtQVA1978"_s,
                                               u"600"_s, u"edtQVA1979"_s, u"Canal nuevo"_s, u"Canal nuevo"_s,
                                               u"CanalCve = 600"_s, [](revenue::TCATCANALES& s) { s.QVObjDsp(); },
                                               Qt::Key_Tab);
}

// "Unidades Operativas" on the session's unit: its address typed, "Aceptar".
ZEP_REFUSED_WRITER(UnitScreen)
{
    // The helper keeps the screen and calls the two functions set below: one to show it, one to
    // type into it. Both have to be set before the first open.
    auto s = std::make_shared<RowScreen<revenue::TUOPERATIVAS>>();
    // Opens the unit the session works on, the same branch 1 and unit 1 the query and the set-back
    // name.
    s->show = [](revenue::TUOPERATIVAS& screen) {
        short branch = 1, unit = 1;
        screen.QVObjDsp(branch, unit);
    };
    // Changes the address alone. The other boxes keep what the record holds, so the save differs
    // from the row by one column.
    s->fill = [](revenue::TUOPERATIVAS& screen, RefusedWriterTest&) {
        zeptest::Type(&screen, u"edtQVA1062"_s, u"AV. REFORMA 50"_s);
    };
    // The row exists already, so the press updates it and the query reads the address itself,
    // where a count would be 1 before and after. The address set back has to match the demo's row
    // letter for letter: the fixture compares it with its first reading and stops the case when
    // they differ.
    return {
        .name = "the operative unit's address",
        .covers = {u"screen: TUOPERATIVAS"_s},
        .resetTables = {u"ZEP.BCUOPERATIVAS"_s},
        .prepare = [](RefusedWriterTest&) { revenue::RegisterCatalogScreens(); },
        .steps = {{.what = "the unit's row", .table = u"ZEP.BCUOPERATIVAS"_s, .event = u"UPDATE"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.BCUOPERATIVAS"_s, .event = u"UPDATE"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest&) { s->Kept(u"edtQVA1062"_s, u"AV. REFORMA 50"_s); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT UopDir FROM ZEP.BCUOPERATIVAS WHERE SucCve = 1 AND UopCve = 1"_s,
        .done = u"AV. REFORMA 50"_s,
        .back = {u"UPDATE ZEP.BCUOPERATIVAS SET UopDir = 'Av. Insurgentes Sur 1234' WHERE SucCve = 1 AND UopCve = 1"_s},
    };
}

// "Catálogo de Proveedores": a provider nothing refers to, shown and
// deleted (the question answered Yes).
ZEP_REFUSED_WRITER(ProviderCatalogScreen)
{
    // The delete is worked through the menu, so this case uses the helper's command number in
    // place of its usual button.
    auto s = std::make_shared<RowScreen<revenue::TCATPROV>>();
    // Opened without a key; the fill step moves to the provider wanted.
    s->show = [](revenue::TCATPROV& screen) { screen.QVObjDsp(); };
    s->fill = [](revenue::TCATPROV& screen, RefusedWriterTest& t) {
        // This works as long as class 9, number 990 sorts after the demo's providers. One added
        // behind it would be shown, and deleted, in its place.
        QTest::mouseClick(screen.Button(u"Btn_last"_s), Qt::LeftButton);   // the case's provider, the last one
        t.Pump();
    };
    s->menuCommand = 6;   // "Elimina" of the menu bar
    // Used twice: to put the provider there before the first press, and to bring it back after a
    // press that deleted it.
    const QString provider = u"INSERT INTO ZEP.PROV (provcls, provnum, provnom) VALUES (9, 990, 'PROVEEDOR DE LA PRUEBA')"_s;
    // The case runs the other way round from most: the reading is 1 before and 0 once done, so a
    // refused press has to leave the row. The foreign-key cause is left out at the statement,
    // since the screen answers it with its own check. The kept step looks for number 990, which
    // shows that the screen still stands on the provider it could not delete.
    return {
        .name = "the provider catalog's delete",
        .covers = {u"screen: TCATPROV"_s},
        .resetTables = {u"ZEP.PROV"_s},
        .prepare =
            [provider](RefusedWriterTest& t) {
                revenue::RegisterLookupScreens();
                t.Exec({provider});
            },
        // a row still referred to is the delete checks' own case, told in their words ("Eliminación no
        // válida, hay información que depende de este registro")
        .steps = {{.what = "the provider's row", .table = u"ZEP.PROV"_s, .event = u"DELETE"_s,
                   .duplicate = u"Ya existe el registro"_s, .except = {Refusal::Cause::Key}},
                  {.what = "the commit", .table = u"ZEP.PROV"_s, .event = u"DELETE"_s, .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest&) { s->Kept(u"edtQVA84"_s, u"990"_s); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM ZEP.PROV WHERE provcls = 9 AND provnum = 990"_s,
        .done = u"0"_s,
        .back = {provider},
    };
}

// The programmes' and subprogrammes' grids: a new row typed on the add-new
// row (its key, and its text where it has one), left forwards, which saves
// it.
template <class Screen>
zeptest::refusals::WriterCase NewGridRow(const char* name, const QString& covers, const QString& table,
                                        int keyColumn, const QString& key, int textColumn, const QString& text,
                                        const QString& row, Qt::Key leave = Qt::Key_Tab)
{
    // The screen and its two functions live here; the lambdas of the case hold the pointer, and
    // the functions set below do not, which would keep the object alive for good.
    auto s = std::make_shared<RowScreen<Screen>>();
    s->show = [](Screen& screen) { screen.QVObjDsp(); };
    // Captures by value, because the function's parameters are gone by the time the screen is
    // opened.
    s->fill = [=](Screen& screen, RefusedWriterTest&) {
        // The cells are clicked and typed through the real grid view, so the editors and their
        // checks run as they do for the clerk.
        qv::screens::TransactionGridView* grid = screen.GridView();
        // The add-new row is the last one, so its index is the count less one: with 4 rows in the
        // model it is row 3. It is read before typing and used for both cells.
        const int add = screen.GridModel()->rowCount() - 1;
        gridtest::Click(grid, add, keyColumn);
        gridtest::Type(key);
        // A grid whose new row needs a single cell passes the same column twice. Typing ends there
        // with the cell still being edited, and the press's key leaves it.
        if (textColumn == keyColumn)
            return;
        // Tab closes the key's editor before the click on the text cell, so the key is taken by
        // the grid first.
        gridtest::Key(Qt::Key_Tab);
        gridtest::Click(grid, add, textColumn);
        gridtest::Type(text);
    };
    // Serves both grids, so the three tables are reset together, channels before subprogrammes
    // before programmes. The clause in `row` both counts and deletes, so it must describe the new
    // row and no row of the demo. The words for a duplicate are those of the grid screens, and the
    // commit has the general ones.
    return {
        .name = name,
        .covers = {covers},
        .resetTables = {u"CATALOGOS.CANAL"_s, u"CATALOGOS.SUBPROGRAMA"_s, u"CATALOGOS.PROGRAMA"_s},
        .prepare =
            [](RefusedWriterTest&) {
                // Both registrations run whichever grid is opened, since the function is one for
                // the two screens.
                revenue::RegisterChannelScreens();
                revenue::RegisterProgrammeScreens();
            },
        .steps = {{.what = "the row", .table = table, .event = u"INSERT"_s, .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = table, .event = u"INSERT"_s, .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s, leave](RefusedWriterTest& t) {
                // The press is one key: leaving the row is what saves it. The same key is sent
                // again after the refusal, which works only if the cursor stayed in the unsaved
                // row.
                ASSERT_TRUE(s->screen && s->screen->isOpen());
                gridtest::Key(leave);
                t.Pump();
            },
        .kept =
            [s, text, textColumn](RefusedWriterTest&) {
                // The grid is read next, so a closed screen ends the check here.
                ASSERT_TRUE(s->screen && s->screen->isOpen());
                const int last = s->screen->GridModel()->rowCount() - 1;
                bool found = false;
                // The text is sought in the whole column and not on one fixed row, so the check
                // holds wherever the grid keeps the refused row.
                for (int r = 0; r <= last; ++r)
                    found = found || gridtest::Text(s->screen->GridView(), r, textColumn) == text;
                EXPECT_TRUE(found) << "the row typed is lost";
            },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM %1 WHERE %2"_s.arg(table, row),
        .done = u"1"_s,
        .back = {u"DELETE FROM %1 WHERE %2"_s.arg(table, row)},
    };
}

ZEP_REFUSED_WRITER(ProgrammeScreen)
{
    // Key in column 0 and name in column 1, left with Tab by default. Programme 5 must not be in
    // the demo, as the clause counts that number alone.
    return NewGridRow<revenue::TPROGRAKELD>("the programmes' new programme", u"screen: TPROGRAKELD"_s,
                                            u"CATALOGOS.PROGRAMA"_s, 0, u"5"_s, 1, u"Convenios rurales"_s,
                                            u"ProgCve = 5"_s);
}

ZEP_REFUSED_WRITER(SubprogrammeScreen)
{
    // Column 2 is both key and text here, so one cell is typed: the programme number 2. The
    // subprogramme's own number stays 0, which is why the clause asks for ProgCve = 2 with
    // SubProgCve = 0. The row is left with Return in place of Tab.
    return NewGridRow<revenue::TCATPROGSKELD>("the subprogrammes' new subprogramme", u"screen: TCATPROGSKELD"_s,
                                              u"CATALOGOS.SUBPROGRAMA"_s, 2, u"2"_s, 2, u"2"_s,
                                              u"ProgCve = 2 AND SubProgCve = 0"_s, Qt::Key_Return);
}

// "Máscaras" of a diverse client: into the lines of a new mask (the mask
// written), its line typed on its real cells and confirmed, then the lines
// left with "Salir": the mask, its line and its line counter, one unit
// committed as the lines are left.
ZEP_REFUSED_WRITER(ClientMaskScreen)
{
    // No fill function is set: what the clerk types is part of the press, since a refused visit
    // starts again from the opening.
    auto s = std::make_shared<RowScreen<revenue::TCLIENTEDIVERMASK>>();
    // Shows mask 1 of client 2 in the mode for a new record, the key the query and the set-back
    // repeat.
    s->show = [](revenue::TCLIENTEDIVERMASK& screen) {
        short branch = 1, unit = 1, mask = 1;
        int client = 2;
        QString branchName = u"Oficinas Centrales"_s, unitName = u"Unidad Central"_s, mode = u"INS"_s;
        screen.QVObjDsp(branch, unit, client, mask, branchName, unitName, mode);
    };
    // The mask and its line are written at different moments of one unit, so "1/1" shows that both
    // were kept and "0/0" that neither was. The commit step is armed on the line's insert, the
    // later of the two. Nothing is asked about the boxes, because a refused visit ends and is
    // opened anew. The line is deleted before its mask when the rows are set back.
    return {
        .name = "the client's new print mask",
        .covers = {u"screen: TCLIENTEDIVERMASK"_s},
        .resetTables = {u"ZEP.CLIENTEDIVERMASK1"_s, u"ZEP.CLIENTEDIVERMASK"_s},
        .prepare = [](RefusedWriterTest&) { revenue::RegisterClientScreens(); },
        .steps = {{.what = "the mask", .table = u"ZEP.CLIENTEDIVERMASK"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  // a line met as a duplicate, or whose parent the embedded engine finds missing, stays
                  // on its row for the clerk to correct, the mask's unit open while the screen is on its
                  // lines (the engine's own case)
                  {.what = "its line", .table = u"ZEP.CLIENTEDIVERMASK1"_s, .event = u"INSERT"_s,
                   .except = {Refusal::Cause::Duplicate, Refusal::Cause::Key}},
                  {.what = "the commit", .table = u"ZEP.CLIENTEDIVERMASK1"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                // Does nothing while the screen is still open, as on the first press after the
                // open step.
                s->Open(t);   // a refused visit of the lines ends it: the clerk opens the mask again
                ASSERT_TRUE(s->screen && s->screen->isOpen());
                qv::screens::TransactionGridView* grid = s->screen->GridView();
                // Moving the focus is the action here: it leaves the header, and leaving the
                // header writes the mask.
                grid->setFocus();   // into the lines: the mask is written
                t.Pump();
                // Level 2 is the lines. Still being on the header means the mask was refused, so
                // there is no line to type and the message is already recorded.
                if (s->screen->Level() != 2)
                    return;
                // The last row is the one for a new line. The five cells typed and picked below
                // are all on it.
                const int row = s->screen->GridModel()->rowCount() - 1;
                gridtest::TypeIn(grid, row, 1, u"bebida"_s);
                gridtest::TypeIn(grid, row, 2, u"3"_s);
                gridtest::TypeIn(grid, row, 3, u"12.55"_s);
                ASSERT_TRUE(gridtest::Pick(grid, row, 5, u"16 %"_s));
                ASSERT_TRUE(gridtest::Pick(grid, row, 8, u"8.0"_s));
                // Confirms the line, which sends its insert; the unit stays open until the lines
                // are left.
                QTest::mouseClick(s->screen->Button(u"Btn_enter"_s), Qt::LeftButton);   // the line
                t.Pump();
                // The refusal may have ended the visit and closed the screen, so it is asked about
                // before another button is looked up on it.
                if (s->screen && s->screen->isOpen())
                    QTest::mouseClick(s->screen->Button(u"Btn_cancel"_s), Qt::LeftButton);   // the lines left
                t.Pump();
            },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.CLIENTEDIVERMASK WHERE CteSucCve = 1 AND CteUopCve = 1 AND "
                   "CteNEmp = 2 AND ConsecutivoMascara = 1) || '/' || (SELECT COUNT(*) FROM ZEP.CLIENTEDIVERMASK1 "
                   "WHERE CteNEmp = 2 AND ConsecutivoMascara = 1)"_s,
        .done = u"1/1"_s,
        .back = {u"DELETE FROM ZEP.CLIENTEDIVERMASK1 WHERE CteNEmp = 2 AND ConsecutivoMascara = 1"_s,
                 u"DELETE FROM ZEP.CLIENTEDIVERMASK WHERE CteSucCve = 1 AND CteUopCve = 1 AND CteNEmp = 2 AND "
                 "ConsecutivoMascara = 1"_s},
    };
}

// A request form opened on branch 1, unit 1, its boxes typed once and its
// button pressed.
template <class Form>
struct RequestScreen {
    // The template works for forms shown with a branch and a unit; the two request forms of this
    // file differ only in what is typed and in their button.
    std::unique_ptr<Form> form;
    // Set before the first open, in the order of typing. Kept reads the same list, so a box added
    // here is checked after the refusal without further code.
    QList<std::pair<QString, QString>> typed;   // box, text

    void Open(RefusedWriterTest& t)
    {
        // An open form is left with its texts, so typing happens once for both presses.
        if (form && form->isOpen())
            return;
        form = std::make_unique<Form>();
        form->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        form->QVObjDsp(branch, unit);
        t.Pump();
        for (const auto& [box, text] : typed) {
            // The boxes are found by name and must be line edits; a wrong name gives null and ends
            // the opening with that name in the message.
            auto* e = qobject_cast<QLineEdit*>(form->Control(box));
            ASSERT_NE(e, nullptr) << box.toStdString();
            e->setFocus();
            // Selecting the whole text makes the first key replace a default the form may have put
            // there.
            e->selectAll();
            QTest::keyClicks(e, text);
        }
    }
    void Press(RefusedWriterTest& t, const QString& button)
    {
        // The form has to have survived the refusal for the second press, so a form closed too
        // early is caught here as well.
        ASSERT_TRUE(form && form->isOpen());
        QTest::mouseClick(form->Button(button), Qt::LeftButton);
        t.Pump();
    }
    void Kept() const
    {
        // Asked first, since the loop reads the form's boxes.
        ASSERT_TRUE(form && form->isOpen()) << "the form closed on work not done";
        // Compares without outer blanks and in capitals on both sides, so a box that pads its text
        // or puts it in capitals passes, and one that was cleared does not.
        for (const auto& [box, text] : typed)
            EXPECT_EQ(qobject_cast<QLineEdit*>(form->Control(box))->text().trimmed().toUpper(), text.toUpper());
    }
    void Close(RefusedWriterTest& t)
    {
        // A form that closed itself once its work was done is just released; Unload is for one
        // still open.
        if (form && form->isOpen())
            form->Unload();
        form.reset();
        t.Pump();
    }
};

// "Cancelación de Comprobante Fiscal Digital": invoice FC-00000015 of two
// lines typed, "Cancela CFD": the credit note's draft number reserved and
// committed, then the invoice's mark, the draft and its lines, one unit.
ZEP_REFUSED_WRITER(CfdCancellation)
{
    // One object holds the form for the presses and the typed boxes for the check afterwards.
    auto s = std::make_shared<RequestScreen<revenue::WWKCANCELACFD>>();
    // The series and the folio as the form takes them, the folio with its leading zeros as the
    // invoice has it.
    s->typed = {{u"edtQVVNumser"_s, u"FC"_s}, {u"edtQVVNumfact"_s, u"00000015"_s}};
    const auto line = [](int consfac, const char* qty, const char* price) {
        return u"INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, "
               "puni, ivalin, TasaIeps, IvaIeps, suc, Uoperativa, ppartida) VALUES (1, 1, 1, 'FC', '00000015', 2, 1, "
               "%1, %2, 'BOTANA', %3, 0.16, 0.08, 1, 1, 1, 41010001)"_s.arg(consfac)
            .arg(QString::fromLatin1(qty), QString::fromLatin1(price));
    };
    // The header and its two lines, executed in that order, parent before children.
    const QStringList invoice = {
        u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, nomcliente, "
        "rfcfact, FolioFiscal, cancelfac, cvemovcan, fecfact, comentfact, ctrlint) VALUES (1, 1, 1, 'FC', '00000015', "
        "2, 1, 31, 31, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', ' ', ' ', 0, '2026-11-20 00:00:00', 'VENTA DE "
        "BOTANA', 15)"_s,
        line(1, "2", "50"), line(2, "1", "12.5")};
    // the unit's credit notes' counter, made anew by the first number taken
    const QString counter = u"DELETE FROM ZEP.FACTTMPCONSEC WHERE emfctmp = 1 AND scfctmp = 1 AND tipdoctmp = 3"_s;
    // The beginning for the second unit, which names both halves of the work, the mark and the
    // credit note.
    const QString notCancelled = u"No se canceló el CFD FC-00000015 ni se creó la Nota de Crédito: "_s;
    // The beginning for the number's own unit. It stops before the series, which the writer puts
    // in itself.
    const QString notReserved = u"No fue posible reservar el número del documento en captura de la serie "_s;
    // Two units, so two commits are refused: the number's, armed on its counter, and the
    // cancellation's, armed on the draft. "X/1/2" is the invoice's mark, one draft and its two
    // lines. The counter is deleted at each set-back so that the next press inserts it anew; a
    // counter left there would be updated, and the steps that wait for an insert would not fire. A
    // number reserved before a later refusal stays reserved, which is why the query leaves it out.
    return {
        .name = "the CFD cancellation with its credit note",
        .covers = {u"revenue/fiscal_print/PCANCELACFD_MOD.cpp: PCANCELACFD_MOD::Execute"_s,
                   u"common/drafts/PFOLFAC2_MOD.cpp: PFOLFAC2_MOD::Execute"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s, u"ZEP.FACTTMP1"_s, u"ZEP.FACTTMP"_s, u"ZEP.FACTTMPCONSEC"_s},
        .prepare =
            [invoice, counter](RefusedWriterTest& t) {
                // The invoice goes in once for the whole case; later causes find it again because
                // the set-back clears its mark.
                t.Exec(invoice);
                t.Exec({counter});
            },
        // a number the series' row holds already is taken by moving the row on
        .steps = {{.what = "the draft number", .table = u"ZEP.FACTTMPCONSEC"_s, .event = u"INSERT"_s,
                   .notDone = notReserved, .except = {Refusal::Cause::Duplicate}},
                  {.what = "the draft number's commit", .table = u"ZEP.FACTTMPCONSEC"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = notReserved},
                  {.what = "the invoice's mark", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.cancelfac = 'X'"_s, .notDone = notCancelled},
                  {.what = "the credit note's draft", .table = u"ZEP.FACTTMP"_s, .event = u"INSERT"_s,
                   .notDone = notCancelled},
                  {.what = "its lines", .table = u"ZEP.FACTTMP1"_s, .event = u"INSERT"_s, .notDone = notCancelled},
                  {.what = "the commit", .table = u"ZEP.FACTTMP"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = notCancelled}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Btn_enter"_s); },
        .kept = [s](RefusedWriterTest&) { s->Kept(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT cancelfac FROM ZEP.FACT WHERE numser = 'FC' AND numfact = '00000015' AND tipdoc = 1) "
                   "|| '/' || (SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numfacttmpx = '00000015') || '/' || (SELECT "
                   "COUNT(*) FROM ZEP.FACTTMP1 WHERE descriptmp = 'CANCELACION DEL CFD:FC-00000015')"_s,
        .done = u"X/1/2"_s,
        .back = {counter, u"DELETE FROM ZEP.FACTTMP1 WHERE descriptmp = 'CANCELACION DEL CFD:FC-00000015'"_s,
                 u"DELETE FROM ZEP.FACTTMP WHERE numfacttmpx = '00000015'"_s,
                 u"UPDATE ZEP.FACT SET cancelfac = ' ', cvemovcan = 0 WHERE numser = 'FC' AND numfact = '00000015'"_s},
    };
}

// "Cancelación de Documentos" of the same day: invoice 15, issued today in
// two warehouses, typed with its reason, "Aceptar": both rows marked, one
// unit.
ZEP_REFUSED_WRITER(SameDayCancellation)
{
    // The folio is the one typed box. The type of document and the reason are chosen apart, as
    // they are not line edits.
    auto s = std::make_shared<RequestScreen<revenue::WCANCELDOC>>();
    s->typed = {{u"edtQVVFnfact"_s, u"15"_s}};
    // Opens the form and then makes the two choices. Open returns early when the form is there,
    // and the choices are simply made again to the same values.
    const auto choose = [s](RefusedWriterTest& t) {
        s->Open(t);
        auto* invoice = qobject_cast<QAbstractButton*>(s->form->Control(u"radQVVFtipdoc_0"_s));
        ASSERT_NE(invoice, nullptr);
        // Clicked near its left edge, on the round mark. The middle of a wide radio button can lie
        // outside the part that takes a click.
        QTest::mouseClick(invoice, Qt::LeftButton, {}, QPoint(5, invoice->height() / 2));
        auto* reason = qobject_cast<QComboBox*>(s->form->Control(u"dynQVVCvemovcan"_s));
        ASSERT_NE(reason, nullptr);
        zeptest::Choose(reason, u"ERROR EN IMPORTES"_s);
    };
    // The same folio exists in two warehouses and both rows have to be marked in one unit: the
    // count goes from 0 to 2, and a 1 would be a cancellation done in part. The condition on
    // cancelfac keeps the refusal to updates that set the mark. The message names invoice 15
    // without its zeros, as it was typed. Setting back clears the mark and the reason of both
    // rows.
    return {
        .name = "the same day's cancellation of a document",
        .covers = {u"revenue/fiscal_print/PCANCELFAC_MOD.cpp: PCANCELFAC_MOD::Execute"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s},
        .prepare =
            [](RefusedWriterTest& t) {
                // The day comes from the database server, since the cancellation is for documents
                // of the same day and the workstation's clock may differ. The first ten characters
                // are the date, as in "2026-09-05".
                const QString today = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10);
                // Two rows that differ by warehouse alone. The warehouse fills %1 and the day
                // fills %2 in the following call.
                for (int warehouse : {1, 2})
                    t.Exec({u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                           "nomcliente, rfcfact, FolioFiscal, cancelfac, cvemovcan, fecfact) VALUES (1, 1, %1, 'FC', "
                           "'00000015', 2, 1, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', ' ', ' ', 0, '%2 "
                           "00:00:00')"_s.arg(warehouse)
                                .arg(today)});
            },
        .steps = {{.what = "a row's mark", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.cancelfac = 'X'"_s, .notDone = u"No se canceló la Factura Nº 15: "_s},
                  {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.cancelfac = 'X'"_s, .at = Refusal::At::Commit,
                   .notDone = u"No se canceló la Factura Nº 15: "_s}},
        .open = choose,
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Btn_enter1"_s); },
        .kept = [s](RefusedWriterTest&) { s->Kept(); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'FC' AND numfact = '00000015' AND cancelfac = 'X'"_s,
        .done = u"2"_s,
        .back = {u"UPDATE ZEP.FACT SET cancelfac = ' ', cvemovcan = 0 WHERE numser = 'FC' AND numfact = '00000015'"_s},
    };
}

// The confirmation of a stamped invoice's CFDI cancellation, "Aceptar" and
// its question answered Yes: the service cancels it, then the document's
// mark, a unit of its own, before its remissions are released.
ZEP_REFUSED_WRITER(CfdiCancellationMark)
{
    // The UUID is made once in the prepare step and shown to the screen at each press.
    struct State {
        std::unique_ptr<Stamping> stamping;
        QString uuid, today;
    };
    auto s = std::make_shared<State>();
    // There is no open or close step: the press makes its own screen and lets it go. The service
    // has cancelled the CFDI before the mark is written, and that cannot be undone by the
    // database, so the expected message starts by saying that it stands cancelled and that just
    // the mark is missing. The next press has to get through although the CFDI is cancelled
    // already. The set-back clears the mark and leaves the service as it is.
    return {
        .name = "the mark of a document whose CFDI is cancelled",
        .covers = {u"revenue/fiscal_print/PMARCADOCTOCANC_MOD.cpp: PMARCADOCTOCANC_MOD::Execute"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s, u"ZEP.FACT2"_s, u"ZEP.REMISIONFACTURADA"_s},
        .prepare =
            [s](RefusedWriterTest& t) {
                // Created before the stamp further down, which needs the simulator and the folder.
                s->stamping = std::make_unique<Stamping>();
                s->today = qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10);
                // The invoice is moved to today, the date the screen is later given, and gets a
                // row of its remission.
                t.Exec({u"UPDATE ZEP.FACT SET fecfact = '%1 00:00:00' WHERE numser = 'PT' AND numfact = '00000001'"_s.arg(
                            s->today),
                        u"INSERT INTO ZEP.FACT2 (SucCve, UopCve, AlmCve, numser, ConsecutivoFact, FolioFactTmp1, "
                        "CgSucOriF, CgUniOriF, CgPartidaF, CgTpoDocF, OrdenDoctoF, AlmDoctoF, CgCanalF, NumFolioFact) "
                        "VALUES (1, 1, 0, 'PT', '00000001', '00000009', 5, 1, 41010001, 1, 8124, 7, 1, '00000001')"_s});
                CFD cfd;
                int approval = 0, issuer = 0;
                // Stamps the invoice for real against the simulator, so that there is a CFDI to
                // cancel; the UUID comes back in s->uuid.
                PCFDIV3_MOD::Execute(cfd, {1, 1, 0, u"PT"_s, u"00000001"_s, 2, 1}, approval, 2009, s->uuid, issuer,
                                     u"Produccion"_s, 2);
                // A UUID in text form has 36 characters. Without one the cancellation would have
                // nothing to name, so the case ends with the stamp's own error.
                ASSERT_EQ(s->uuid.trimmed().size(), 36) << PCFDIV3_MOD::LastError().toStdString();
            },
        .steps = {{.what = "the document's mark", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.cancelfac = 'X'"_s,
                   .notDone = u"El CFDI del documento PT-00000001 quedó cancelado en el servicio, pero no se pudo "
                              "marcar como cancelado ("_s},
                  {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.cancelfac = 'X'"_s, .at = Refusal::At::Commit,
                   .notDone = u"El CFDI del documento PT-00000001 quedó cancelado en el servicio, pero no se pudo "
                              "marcar como cancelado ("_s}},
        .press =
            [s](RefusedWriterTest& t) {
                // A local screen, destroyed when the press ends. Each press therefore begins from
                // the values handed over below and not from boxes left by the refusal.
                revenue::WCONFIRMACANCELARCFDI screen;
                screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short branch = 1, unit = 1, tipdoc = 1;
                int client = 10;
                QString series = u"PT"_s, number = u"00000001"_s, name = u"distribuidora san angel sa"_s,
                        folio = s->uuid;
                // The screen takes a date, while the state keeps the ISO text the statements need.
                qv::Date day = qvdtfun_mod::IsoToDate(s->today);
                screen.QVObjDsp(branch, unit, series, number, tipdoc, client, name, folio, day);
                t.Pump();
                // A screen that turned the document down would close at once; this keeps that
                // apart from a refusal of the mark.
                ASSERT_TRUE(screen.isOpen());
                QTest::mouseClick(screen.Button(u"Btn_enter1"_s), Qt::LeftButton);
                t.Pump();
            },
        .written = u"SELECT cancelfac FROM ZEP.FACT WHERE numser = 'PT' AND numfact = '00000001' AND tipdoc = 1"_s,
        .done = u"X"_s,
        .back = {u"UPDATE ZEP.FACT SET cancelfac = ' ' WHERE numser = 'PT' AND numfact = '00000001'"_s},
    };
}

// "Documentos Fiscales" of branch 1, unit 1 on the drafts of 2023: draft
// ZT-00000101 taken, "Aceptar", then the issue button, its questions
// answered Yes: the definitive folio under the series' lock, the draft
// copied into the issued documents and deleted, one unit committed before
// the stamp.
ZEP_REFUSED_WRITER(DraftIssue)
{
    // Reverse order of destruction lets the panel go before the simulator it may still use.
    struct State {
        std::unique_ptr<Stamping> stamping;
        std::unique_ptr<revenue::WABCFACTURAS> panel;
    };
    auto s = std::make_shared<State>();
    // The draft's header and its line. The list is executed again at each set-back, because a done
    // press deletes both.
    const QStringList draft = {
        u"INSERT INTO ZEP.FACTTMP (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
        "consecfactmp, fecfacttmp, nclientetmp, ncliente2tmp, nomclientetmp, rfcfacttmp, domiciliotmp, DesctoTmp, "
        "retbantmp, factretentmp, numsertmpx, numfacttmpx, FolioFiscalOrigenTmp, TipoRelacionTMP, TipoCoreNE, folcore, "
        "ConsecutivoFactTmp, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, c_CodigoPostalTMP) VALUES (1, 1, 0, 'ZT', "
        "'00000101', 2, 1, 0, '2023-06-01 00:00:00', 10, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', 'AV. "
        "REVOLUCION 10', 0, 0, 0, ' ', ' ', ' ', ' ', 0, 0, ' ', 3, 'PUE', 'G03', '01000')"_s,
        u"INSERT INTO ZEP.FACTTMP1 (emfctmp, scfctmp, alfctmp, numsertmp, numfacttmp, tipctetmp, tipdoctmp, "
        "consfactmp, cantidadtmp, punitmp, ivalintmp, TasaIepsTmp, IvaIepsTmp, descriptmp, suctmp, uoptmp, ppartida, "
        "UnidadMedTmp, CveArtTmp, AreaZavodTmp, impnvoivatmp, c_ClaveProdServTMP, c_ClaveUnidadTMP) VALUES (1, 1, 0, "
        "'ZT', '00000101', 2, 1, 1, 120, 14.5, 0, 0, 0, 'LECHE', 1, 1, 41010001, 'LITRO', 9999999, 30, 0, "
        "'50131702', 'LTR')"_s};
    // The documents the press makes: series ZT without folio 2, which the prepare step puts there
    // as the series' last one. Without this exception the query would count that one too.
    const QString issued = u"numser = 'ZT' AND numfact <> '00000002'"_s;
    // Cut before the word for what was being saved, as the five steps refuse different parts of
    // the copy.
    const QString notSaved = u"No fue posible guardar "_s;
    // The copy and the deletion of the draft are one unit, so the reading goes from "0/0/1" to
    // "1/1/0": a document, its line, and no draft. Any mixture would be a draft issued and still
    // waiting, or lost without a document. The set-back deletes what was issued and any rest of
    // the drafts before it puts the draft in again, so it works from either state.
    return {
        .name = "the issue of a draft",
        .covers = {u"revenue/issue/PCREAFACTURA_MOD.cpp: PCREAFACTURA_MOD::Copy"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s, u"ZEP.FACT2"_s, u"ZEP.REMISIONFACTURADA"_s, u"ZEP.FACTTMP1"_s,
                        u"ZEP.FACTTMP"_s, u"ZEP.FACTTMPCONSEC"_s},
        .prepare =
            [s, draft](RefusedWriterTest& t) {
                // The issue is followed by the stamp once it is committed, so the simulator has to
                // be there even though the steps concern the database.
                s->stamping = std::make_unique<Stamping>();
                t.Exec(draft);
                // the series' last folio: the draft takes ZT-00000003
                t.Exec({u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                        "ncliente2, nomcliente, rfcfact, FolioFiscal, fecfact) VALUES (1, 1, 0, 'ZT', '00000002', 2, 1, "
                        "10, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', ' ', '2023-05-01 00:00:00')"_s});
            },
        // a folio or a line met as another document's is passed over for the next folio
        .steps = {{.what = "the document", .table = u"ZEP.FACT"_s, .event = u"INSERT"_s, .notDone = notSaved,
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "its lines", .table = u"ZEP.FACT1"_s, .event = u"INSERT"_s, .notDone = notSaved,
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "the draft's lines deleted", .table = u"ZEP.FACTTMP1"_s, .event = u"DELETE"_s,
                   .notDone = notSaved},
                  {.what = "the draft deleted", .table = u"ZEP.FACTTMP"_s, .event = u"DELETE"_s, .notDone = notSaved},
                  {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = notSaved}},
        .open = [s](RefusedWriterTest& t) { OpenFiscalDocuments(s->panel, t); },
        .press =
            [s](RefusedWriterTest& t) {
                revenue::WABCFACTURAS& panel = *s->panel;
                // Looked up by name on each press; a control of another kind gives null and stops
                // here.
                auto* year = qobject_cast<QLineEdit*>(panel.Control(u"edtQVVAyofact1"_s));
                ASSERT_NE(year, nullptr);
                // The year and the filter are entered again each time, so that the row is looked
                // for in a list made for this press.
                year->setFocus();
                year->selectAll();
                QTest::keyClicks(year, u"2023"_s);
                // The filter is chosen by its place in the list, the first entry.
                zeptest::Choose(qobject_cast<QComboBox*>(panel.Control(u"cmbQVVTipofiltro"_s)), 0);
                t.Pump();
                // Stays -1 when the folio is not found. Column 3 shows the folio as stored, with
                // its zeros.
                int row = -1;
                for (int r = 0; r < panel.Model()->rowCount(); ++r)
                    if (panel.Model()->data(panel.Model()->index(r, 3), Qt::DisplayRole).toString() == u"00000101")
                        row = r;
                ASSERT_GE(row, 0) << "the draft is not listed";
                // The row is clicked on the cell that was compared, then taken with "Aceptar"; the
                // issue button acts on the document taken and not on the row clicked.
                gridtest::Click(panel.Grid(), row, 3);
                QTest::mouseClick(panel.Button(u"Btn_cance1"_s), Qt::LeftButton);
                t.Pump();
                // The issue itself. Its questions and the writes run inside this click, and Pump
                // lets what follows finish before the messages are read.
                QTest::mouseClick(panel.Button(u"qvBtn32"_s), Qt::LeftButton);
                t.Pump();
            },
        .close = [s](RefusedWriterTest& t) { zeptest::refusals::CloseScreen(s->panel, t); },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.FACT WHERE %1) || '/' || (SELECT COUNT(*) FROM ZEP.FACT1 WHERE %1) "
                   "|| '/' || (SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'ZT' AND numfacttmp = '00000101')"_s
                       .arg(issued),
        .done = u"1/1/0"_s,
        .back = QStringList{u"DELETE FROM ZEP.FACT1 WHERE %1"_s.arg(issued), u"DELETE FROM ZEP.FACT WHERE %1"_s.arg(issued),
                            u"DELETE FROM ZEP.FACTTMP1 WHERE numsertmp = 'ZT'"_s,
                            u"DELETE FROM ZEP.FACTTMP WHERE numsertmp = 'ZT'"_s} +
                draft,
    };
}

// "Documentos Fiscales" of branch 1, unit 1: a credit note of a moral
// person, client of the diverse clients, on the issued invoice ZS-00000001
// typed as the document it refers to, then "Agregar": the draft's number
// from its series, then the invoice copied into a draft of the credit
// notes' series (its header, its line, its consecutive), one unit; the
// draft screen it opens is closed as it comes.
ZEP_REFUSED_WRITER(CreditNoteDraftCopy)
{
    // The panel alone; this case reaches no stamp and needs no simulator.
    struct State {
        std::unique_ptr<revenue::WABCFACTURAS> panel;
    };
    auto s = std::make_shared<State>();
    // Ties the draft to its invoice: the copy carries the UUID as its origin, and its own number
    // is not known before the press.
    const QString uuid = u"6F0A3C1E-1111-4222-8333-944455566677"_s;
    // Used with and without an alias. In "d.%1" the alias lands on the first column only; the
    // second, tipdoctmp, is found in the inner table all the same, since the subquery reads that
    // table alone.
    const QString copied = u"FolioFiscalOrigenTmp = '%1' AND tipdoctmp = 3"_s.arg(uuid);
    // Ends after the series, because the folio that follows is drawn from the counter at each
    // press.
    const QString notCreated = u"No fue posible crear el documento en captura NC-"_s;
    return {
        .name = "the credit note's draft copied from its invoice",
        .covers = {u"revenue/issue/PBUSCAFOLIONC_MOD.cpp: PBUSCAFOLIONC_MOD::Execute"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s, u"ZEP.FACTTMP1"_s, u"ZEP.FACTTMP"_s, u"ZEP.FACTTMPCONSEC"_s},
        .prepare =
            [uuid](RefusedWriterTest& t) {
                // The invoice has its UUID from the start, as a credit note refers to a stamped
                // document.
                t.Exec({u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, "
                        "nomcliente, rfcfact, FolioFiscal, cancelcfd, DesctoFact, retban, factreten, FacMov151, "
                        "f_CveFormaPago, f_CveMetodoPago, f_CveUsoCFDI, f_CodigoPostal, fecfact) VALUES (1, 1, 0, 'ZS', "
                        "'00000001', 2, 1, 10, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', '%1', 0, 0, 0, 0, 0, "
                        "3, 'PUE', 'G03', '01000', '2023-05-01 00:00:00')"_s.arg(uuid),
                        u"INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, "
                        "descrip, puni, ivalin, suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed, "
                        "AreaZavodFac, f_CveArt, f_ClaveProdServ, f_ClaveUnidad) VALUES (1, 1, 0, 'ZS', '00000001', 2, "
                        "1, 1, 1, 'QUESO FRESCO', 98.75, 0.16, 1, 1, 41010001, 0, 0, 0, 'KILO', 30, 9999999, "
                        "'50131800', 'KGM')"_s});
            },
        .steps = {{.what = "the draft", .table = u"ZEP.FACTTMP"_s, .event = u"INSERT"_s, .notDone = notCreated,
                   .duplicate = u"ya existe un documento en captura con ese número"_s},
                  {.what = "its line", .table = u"ZEP.FACTTMP1"_s, .event = u"INSERT"_s,
                   .notDone = u"No fue posible copiar la línea 1 al documento en captura NC-"_s},
                  {.what = "its consecutive", .table = u"ZEP.FACTTMP"_s, .event = u"UPDATE"_s,
                   .notDone = notCreated},
                  {.what = "the commit", .table = u"ZEP.FACTTMP"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = notCreated}},
        .open =
            [s](RefusedWriterTest& t) {
                // On an open panel the choices and the typed document still stand, and clicking
                // the radios again could clear them.
                if (!OpenFiscalDocuments(s->panel, t))
                    return;
                revenue::WABCFACTURAS& panel = *s->panel;
                // Client type, type of document and operation, in this order, with the events run
                // after each so that the panel can rebuild what depends on the choice.
                for (const QString& radio : {u"radQVVTipocli_1"_s, u"radQVVTipdoc_1"_s, u"radQVVTipoper_1"_s}) {
                    auto* b = qobject_cast<QAbstractButton*>(panel.Control(radio));
                    ASSERT_NE(b, nullptr) << radio.toStdString();
                    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
                    t.Pump();
                }
                // The invoice is typed after the radios, when the boxes for the document referred
                // to belong to the chosen type.
                zeptest::Type(&panel, u"edtQVVNoserie"_s, u"ZS"_s);
                zeptest::Type(&panel, u"edtQVVNofolio"_s, u"00000001"_s);
                t.Pump();
            },
        .press =
            [s](RefusedWriterTest& t) {
                // the draft screen the copy opens, closed as the clerk leaves it
                QTimer poll;
                // Looks every 10 ms for the draft screen and waits until it has finished opening;
                // unloading it while it still initialises would cut into its own start. The
                // references are good because the timer does not outlive this press.
                QObject::connect(&poll, &QTimer::timeout, [&t, &poll] {
                    auto* draft = qobject_cast<revenue::TFACTTMP*>(t.Frame()->ActiveScreen());
                    if (!draft || !draft->isOpen() || draft->isInitialising())
                        return;
                    // Stopped first, so that a tick during the unloading does not find the same
                    // screen again.
                    poll.stop();
                    draft->Unload();
                });
                // Started before the click, because the screen comes up while the click is still
                // being handled.
                poll.start(10);
                QTest::mouseClick(s->panel->Button(u"qvBtn30"_s), Qt::LeftButton);
                t.Pump();
                // A refused press opens no draft screen, so the timer would still be running here.
                poll.stop();
            },
        .close = [s](RefusedWriterTest& t) { zeptest::refusals::CloseScreen(s->panel, t); },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.FACTTMP WHERE %1) || '/' || (SELECT COUNT(*) FROM ZEP.FACTTMP1 l "
                   "WHERE EXISTS (SELECT 1 FROM ZEP.FACTTMP d WHERE d.numsertmp = l.numsertmp AND d.numfacttmp = "
                   "l.numfacttmp AND d.%1))"_s.arg(copied),
        .done = u"1/1"_s,
        .back = {u"DELETE FROM ZEP.FACTTMP1 WHERE EXISTS (SELECT 1 FROM ZEP.FACTTMP d WHERE d.numsertmp = "
                 "ZEP.FACTTMP1.numsertmp AND d.numfacttmp = ZEP.FACTTMP1.numfacttmp AND d.%1)"_s.arg(copied),
                 u"DELETE FROM ZEP.FACTTMP WHERE %1"_s.arg(copied)},
    };
}

// "Solicitud de Reimpresión" of branch 1, unit 1: invoice 1234 chosen,
// the authorising account and its password typed, "Aceptar": the service
// takes the login, then each document of that number gets its new key, one
// unit committed before the request goes out.
ZEP_REFUSED_WRITER(ReprintRequest)
{
    // The printing set-up comes first and is destroyed last, after the screen.
    struct State {
        std::unique_ptr<FiscalPrinting> printing;
        std::unique_ptr<revenue::WSOLREIMP> screen;
    };
    auto s = std::make_shared<State>();
    // The writer begins with the word for an error and a colon without a blank; the text has to
    // match to the letter, as the check compares the start of the message.
    const QString notStored = u"Error:No se pudo guardar la llave del documento: "_s;
    // The zeros belong to the stored number, while the clerk types 1234.
    const QString invoice = u"numser = 'FC' AND numfact = '00001234' AND tipdoc = 1"_s;
    // The press is seen by comparing two columns of the same row: the present key against the
    // first one kept in f_Calle. They are equal before, giving 0, and differ once a new key is
    // stored, giving 1. No key has to be written into the case, and the set-back copies the first
    // one over the new. The unit is committed before the request leaves, so a refused commit must
    // also keep the request from going out as done.
    return {
        .name = "the reprint request's document keys",
        .covers = {u"revenue/fiscal_print/PCODIGOPRUEBAFISCAL2_MOD.cpp: PCODIGOPRUEBAFISCAL2_MOD::Execute"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s},
        .prepare =
            [s](RefusedWriterTest& t) {
                // Sets the keys and the service; the invoice issued on the next line takes its
                // document key from them.
                s->printing = std::make_unique<FiscalPrinting>();
                FiscalPrinting::Issue(t);
            },
        .steps = {{.what = "the document's key", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s, .notDone = notStored},
                  {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = notStored}},
        .open =
            [s](RefusedWriterTest& t) {
                // The login stays typed between the two presses, so it is entered on a new screen
                // only.
                if (s->screen && s->screen->isOpen())
                    return;
                s->screen = std::make_unique<revenue::WSOLREIMP>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short branch = 1, unit = 1;
                s->screen->QVObjDsp(branch, unit);
                t.Pump();
                // The first entry of the list of document types, chosen by place.
                zeptest::Choose(qobject_cast<QComboBox*>(s->screen->Control(u"cmbQVVTipodoc"_s)), 0);
                zeptest::Type(s->screen.get(), u"edtQVVNumdoc"_s, u"1234"_s);
                zeptest::Type(s->screen.get(), u"edtQVVUsuario"_s, u"AUTORIZA"_s);
                zeptest::Type(s->screen.get(), u"edtQVVPassword"_s, u"Autoriza1"_s);
            },
        .press =
            [s](RefusedWriterTest& t) {
                // A plain click with nothing typed before it: both presses send the same request.
                QTest::mouseClick(s->screen->Button(u"Btn_enter1"_s), Qt::LeftButton);
                t.Pump();
            },
        .kept =
            [s](RefusedWriterTest&) {
                // The boxes are read next, so a closed screen ends the check.
                ASSERT_TRUE(s->screen->isOpen()) << "the request's screen closed on keys not stored";
                EXPECT_EQ(zeptest::LineEdit(s->screen.get(), u"edtQVVNumdoc"_s)->text().trimmed(), u"1234"_s);
                EXPECT_EQ(zeptest::LineEdit(s->screen.get(), u"edtQVVPassword"_s)->text(), u"Autoriza1"_s);
            },
        .close = [s](RefusedWriterTest& t) { zeptest::refusals::CloseScreen(s->screen, t); },
        .written = u"SELECT COUNT(*) FROM ZEP.FACT WHERE %1 AND llaveaut <> f_Calle"_s.arg(invoice),
        .done = u"1"_s,
        .back = {u"UPDATE ZEP.FACT SET llaveaut = f_Calle WHERE %1"_s.arg(invoice)},
    };
}

// "Impresión de Facturas" of branch 1, unit 1: invoice 1234 chosen and the
// authorisation code the service would give typed, "Aceptar" and the
// printer's notice accepted: the print recorded (its control number, the
// authorising user and a new key) and committed before the copies go to the
// fiscal printer.
ZEP_REFUSED_WRITER(AuthorisedPrint)
{
    // The screen stays open between the presses, while the code typed into it is made anew by each
    // press.
    struct State {
        std::unique_ptr<FiscalPrinting> printing;
        std::unique_ptr<revenue::WSOLIMPFACTURAS> screen;
    };
    auto s = std::make_shared<State>();
    // States that nothing was printed, since the record comes before the copies.
    const QString notRecorded = u"No se imprimió el documento: no se pudo registrar "_s;
    // Picks the one invoice of the case; the press reads its key by this clause and the query
    // reads the outcome by it.
    const QString invoice = u"numser = 'FC' AND numfact = '00001234' AND tipdoc = 1"_s;
    // The three values are the number of prints, the control number and the authorising user:
    // "0/0/ " before, "1/1234/SUPERVISOR" after. A second record for the same print would show as
    // a 2 in front. The user is the name the press puts into its code, so the two must be changed
    // together. The set-back returns the key from f_Calle, because a recorded print also changes
    // the key.
    return {
        .name = "the authorised print's record",
        .covers = {u"revenue/fiscal_print/FiscalDocumentPrint.cpp: revenue::fiscal_print::Print"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s},
        .prepare =
            [s](RefusedWriterTest& t) {
                s->printing = std::make_unique<FiscalPrinting>();
                FiscalPrinting::Issue(t);
            },
        .steps = {{.what = "the print's record", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .notDone = notRecorded},
                  {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = notRecorded}},
        .open =
            [s](RefusedWriterTest& t) {
                // Document type and number are typed for a new screen alone.
                if (s->screen && s->screen->isOpen())
                    return;
                s->screen = std::make_unique<revenue::WSOLIMPFACTURAS>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short branch = 1, unit = 1;
                s->screen->QVObjDsp(branch, unit);
                t.Pump();
                zeptest::Choose(qobject_cast<QComboBox*>(s->screen->Control(u"cmbQVVTipodoc"_s)), 0);
                zeptest::Type(s->screen.get(), u"edtQVVNumdoc"_s, u"1234"_s);
            },
        .press =
            [s, invoice](RefusedWriterTest& t) {
                // the code as the service grants it today for the document's present key
                QString key;
                // Read from the row at each press, since a code is good for the key the document
                // has now. Stored keys are encoded, so it is decoded before it serves to encrypt
                // the code.
                PGETDOCKEYDEC_MOD::Execute(t.Peek(u"SELECT llaveaut FROM ZEP.FACT WHERE %1"_s.arg(invoice)).trimmed(),
                                           key);
                // An empty key would still give some code, which the screen would turn down for a
                // reason foreign to this case.
                ASSERT_FALSE(key.isEmpty());
                // The server's day, because the code is valid for the day the server has.
                const QDate today =
                    QDate::fromString(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10), Qt::ISODate);
                const QString day = today.toString(u"dd/MM/yy"_s);
                // The plain text has fixed widths: the date of 8 characters is filled up to 10 and
                // the name of 10 characters up to 20. A name of another length keeps its column
                // this way, and what follows does not move.
                const QString code = qv::crypt::QVCryptS::EncryptWithKey(
                    u"00110001234FC     "_s + day.leftJustified(10, u' ') + u"SUPERVISOR"_s.leftJustified(20, u' ') +
                        day + u" 10:00:00"_s,
                    key);
                // Typed at each press in place of what the box held.
                zeptest::Type(s->screen.get(), u"edtQVVClaveaut"_s, code);
                QTest::mouseClick(s->screen->Button(u"Btn_enter1"_s), Qt::LeftButton);
                t.Pump();
                // The printer's notice breaks its line as the program always has ("\r\n"), which the
                // class test takes for a driver's text: it is no refusal, and is left out of what was told.
                t.Messages().removeAll(u"Cerciórese que la impresora esté lista y que tenga el papel adecuado,\r\n"
                                       "ya que la impresión se hará directo en impresora. Presione ACEPTAR para "
                                       "imprimir."_s);
            },
        .close = [s](RefusedWriterTest& t) { zeptest::refusals::CloseScreen(s->screen, t); },
        .written = u"SELECT reimp || '/' || ctrlint || '/' || usuaut FROM ZEP.FACT WHERE %1"_s.arg(invoice),
        .done = u"1/1234/SUPERVISOR"_s,
        .back = {u"UPDATE ZEP.FACT SET reimp = 0, ctrlint = 0, usuaut = ' ', statuspago = 2, fecreimp = NULL, "
                 "llaveaut = f_Calle WHERE %1"_s.arg(invoice)},
    };
}

// "Paso a Bancos" of branch 1, unit 1: the day of a receipt deposited in
// bank 2's account 01234567890 typed, "Aceptar": the day's lock, then a
// header and a line per bank and account, one unit.
ZEP_REFUSED_WRITER(BankPass)
{
    // Just the panel; the pass to the banks calls no service.
    struct State {
        std::unique_ptr<revenue::WPASOBANCOS> panel;
    };
    auto s = std::make_shared<State>();
    // The message repeats the day, the branch and the unit, so its text depends on what the open
    // step types.
    const QString notPassed = u"No se enviaron a bancos los ingresos del 07/10/2026 de la sucursal 1, unidad "
                              "operativa 1: "_s;
    // Names the bank and the day as the rows store it. It fits both tables, the headers and the
    // lines, which is why it is inserted into each of them.
    const QString day = u"bnumban = 2 AND SucCve = 1 AND UopCve = 1 AND anfecha = '2026-10-07 00:00:00'"_s;
    // One receipt gives one header and one line, "1/1" from "0/0". The commit is armed on the
    // line's insert, the last table written, so both rows stand uncommitted when it is refused.
    // Deleting the lines first keeps the set-back clear of the lines' reference to their header.
    return {
        .name = "the day's receipts passed to the banks",
        .covers = {u"revenue/queries/PBUSCAFACT_MOD.cpp: PBUSCAFACT_MOD::Pass"_s},
        .resetTables = {u"ZEP.BKTRANSF1"_s, u"ZEP.BKTRANSF"_s, u"ZEP.FACT1"_s, u"ZEP.FACT"_s},
        .prepare =
            [](RefusedWriterTest& t) {
                // One receipt with a bank and an account, not cancelled, and its line of 1000 with
                // VAT: enough for the day to have something to pass.
                t.Exec({u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, "
                        "nomcliente, rfcfact, fecfact, nbanco, ncuenta, DesctoFact, retban, factreten, cancelfac, "
                        "cancelcfd, cvemovcan, FolioFiscal, ultconse, factayo) VALUES (1, 1, 1, 'RB', '00000001', 2, 2, "
                        "10, 10, 'Cliente 10', ' ', '2026-10-07 00:00:00', 2, '01234567890', 0, 0, 0, ' ', 0, 0, ' ', 1, "
                        "2026)"_s,
                        u"INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, "
                        "descrip, puni, ivalin, TasaIeps, IvaIeps, suc, Uoperativa, ppartida) VALUES (1, 1, 1, 'RB', "
                        "'00000001', 2, 2, 1, 1, 'PAGO', 1000, 0.16, 0, 0, 1, 1, 41010001)"_s});
            },
        // a header met as already there stays as it is
        .steps = {{.what = "the header", .table = u"ZEP.BKTRANSF"_s, .event = u"INSERT"_s, .notDone = notPassed,
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "its line", .table = u"ZEP.BKTRANSF1"_s, .event = u"INSERT"_s, .notDone = notPassed},
                  {.what = "the commit", .table = u"ZEP.BKTRANSF1"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = notPassed}},
        .open =
            [s](RefusedWriterTest& t) {
                // The day typed stays for the second press.
                if (s->panel && s->panel->isOpen())
                    return;
                s->panel = std::make_unique<revenue::WPASOBANCOS>();
                s->panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short branch = 1, unit = 1;
                s->panel->QVObjDsp(branch, unit);
                t.Pump();
                // Day first: 07/10/2026 is 7 October, the 2026-10-07 of the receipt and of the
                // query.
                zeptest::Type(s->panel.get(), u"edtQVVFecha"_s, u"07/10/2026"_s);
            },
        .press =
            [s](RefusedWriterTest& t) {
                // A panel that closed after the refusal is reported here too, before a button is
                // sought on it.
                ASSERT_TRUE(s->panel && s->panel->isOpen());
                zeptest::Press(s->panel.get(), u"Btn_enter"_s);
                t.Pump();
            },
        .kept =
            [s](RefusedWriterTest&) {
                // The date can only be read from a panel that stayed.
                ASSERT_TRUE(s->panel->isOpen()) << "the panel closed on a day not passed";
                EXPECT_EQ(zeptest::LineEdit(s->panel.get(), u"edtQVVFecha"_s)->text(), u"07/10/2026"_s);
            },
        .close = [s](RefusedWriterTest& t) { zeptest::refusals::CloseScreen(s->panel, t); },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.BKTRANSF WHERE %1) || '/' || (SELECT COUNT(*) FROM ZEP.BKTRANSF1 "
                   "WHERE %1)"_s.arg(day),
        .done = u"1/1"_s,
        .back = {u"DELETE FROM ZEP.BKTRANSF1 WHERE %1"_s.arg(day), u"DELETE FROM ZEP.BKTRANSF WHERE %1"_s.arg(day)},
    };
}

// "Creación de Facturas" of branch 1, unit 1, warehouse 1, as the caller
// that has it asks (no button of the fiscal-documents panel reaches it):
// the range 5 to 5 typed in its question, "Aceptar": receipt RB-00000005
// copied into an invoice of its series under the series' next folio, its
// header and its line, one unit.
ZEP_REFUSED_WRITER(InvoicesFromReceipts)
{
    // The series is shared with the receipts; type of document 1 is what makes a row an invoice of
    // this press.
    const QString invoices = u"emfc = 1 AND scfc = 1 AND numser = 'RB' AND tipdoc = 1"_s;
    // Receipts and invoices share both tables, so each condition asks for type 1 and the copied
    // receipt of type 2 stays out of reach. The beginning of the invoice's message is left open,
    // since it names a folio drawn at the press. A duplicate there is told as a folio that belongs
    // to another document. The lines and the commit have fixed beginnings. Deleting by type 1
    // removes the invoice and leaves receipt 5 for the next cause.
    return {
        .name = "the invoices made from a range of receipts",
        .covers = {u"revenue/queries/PCREAFAC_MOD.cpp: PCREAFAC_MOD::CreateInvoices"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s},
        .prepare =
            [](RefusedWriterTest& t) {
                // Receipt 5 of the series with one line; the range typed later has this number at
                // both ends.
                t.Exec({u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, "
                        "nomcliente, rfcfact, fecfact, nbanco, ncuenta, DesctoFact, retban, factreten, cancelfac, "
                        "cancelcfd, cvemovcan, FolioFiscal, ultconse, factayo) VALUES (1, 1, 1, 'RB', '00000005', 2, 2, "
                        "10, 10, 'Cliente 10', ' ', '2026-10-07 00:00:00', 2, '01234567890', 0, 0, 0, ' ', 0, 0, ' ', 1, "
                        "2026)"_s,
                        u"INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, "
                        "descrip, puni, ivalin, TasaIeps, IvaIeps, suc, Uoperativa, ppartida) VALUES (1, 1, 1, 'RB', "
                        "'00000005', 2, 2, 1, 1, 'PAGO', 1000, 0.16, 0, 0, 1, 1, 41010001)"_s});
            },
        .steps = {{.what = "the invoice", .table = u"ZEP.FACT"_s, .event = u"INSERT"_s,
                   .when = u"NEW.tipdoc = 1"_s, .notDone = u""_s,
                   .duplicate = u"ya pertenece a otro documento"_s},
                  {.what = "its lines", .table = u"ZEP.FACT1"_s, .event = u"INSERT"_s, .when = u"NEW.tipdoc = 1"_s,
                   .notDone = u"No fue posible copiar las partidas del recibo RB-00000005: "_s},
                  {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"INSERT"_s, .when = u"NEW.tipdoc = 1"_s,
                   .at = Refusal::At::Commit, .notDone = u"No fue posible guardar las facturas: "_s}},
        .press =
            [](RefusedWriterTest& t) {
                // Set up before the call, because the question is modal and Execute does not
                // return until it is answered. The timer fires inside the question's own event
                // loop, where the dialog is the active modal window.
                QTimer::singleShot(0, zeptest::ThisTest(), [] {
                    QWidget* dialog = QApplication::activeModalWidget();
                    ASSERT_NE(dialog, nullptr);
                    // Both ends of the range get 5, so exactly one receipt is asked for.
                    zeptest::Type(dialog, u"AskTBox0"_s, u"5"_s);
                    zeptest::Type(dialog, u"AskTBox1"_s, u"5"_s);
                    zeptest::Press(dialog, u"AskBtn0"_s);
                });
                short emfc = 1, scfc = 1, alfc = 1;
                QString numser = u"RB"_s;
                // Called as a procedure, with the values a panel would pass. The messages reach
                // the test as those of a screen would.
                PCREAFAC_MOD::Execute(emfc, scfc, alfc, numser);
                t.Pump();
            },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.FACT WHERE %1) || '/' || (SELECT COUNT(*) FROM ZEP.FACT1 WHERE "
                   "%1)"_s.arg(invoices),
        .done = u"1/1"_s,
        .back = {u"DELETE FROM ZEP.FACT1 WHERE %1"_s.arg(invoices), u"DELETE FROM ZEP.FACT WHERE %1"_s.arg(invoices)},
    };
}

// "Impresión de Recibos" of branch 1, unit 1: receipts 123 to 124 typed,
// "Aceptar": each receipt printed to the viewer with its control number
// stamped, the run's stamps one unit.
ZEP_REFUSED_WRITER(ReceiptsPrinted)
{
    // One message for the whole run: the stamps of both receipts stand or fall together.
    const QString notStamped = u"No se pudo registrar el número de control de los recibos impresos: "_s;
    // Counts receipts that have a control number. The same clause undoes the stamps, since it
    // picks exactly the rows that have one.
    const QString stamped = u"emfc = 1 AND scfc = 1 AND numser = 'RT' AND tipdoc = 2 AND ctrlint <> 0"_s;
    QStringList receipts;
    // Two receipts with one line each, so that one stamp can succeed before the other is refused.
    // The number fills %1 in both statements.
    for (const char* number : {"00000123", "00000124"})
        receipts << u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, "
                    "nomcliente, rfcfact, fecfact, nbanco, ncuenta, condic, DesctoFact, retban, factreten, cvemovcan, "
                    "PagadoCon, ultconse, ctrlint) VALUES (1, 1, 1, 'RT', '%1', 2, 2, 20, 20, 'COMERCIALIZADORA DEL "
                    "CENTRO SA DE CV', 'CCE010101AB1', '2026-06-15 00:00:00', 2, '01234567890', 1, 0, 0, 0, 0, 0, 1, "
                    "0)"_s.arg(QString::fromLatin1(number))
                 << u"INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, "
                    "descrip, puni, ivalin, TasaIeps, IvaIeps, suc, Uoperativa, ppartida) VALUES (1, 1, 1, 'RT', '%1', "
                    "2, 2, 1, 1, 'PAGO', 100, 0.16, 0, 0, 1, 1, 41010001)"_s.arg(QString::fromLatin1(number));
    // The refusal is armed on the second receipt, number 124, so the stamp of 123 has already been
    // written in the same unit when it strikes. A reading of 0 afterwards shows that the first was
    // rolled back, and 1 would be a run stamped in part. The commit step needs no such condition.
    // Setting the numbers to 0 leaves the receipts as inserted.
    return {
        .name = "the printed receipts' control numbers",
        .covers = {u"revenue/receipts/RREPREC_MOD.cpp: revenue::receipts::PrintReceipts"_s,
                   u"revenue/receipts/PCONTROLINT_MOD.cpp: PCONTROLINT_MOD::Execute"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s},
        .prepare = [receipts](RefusedWriterTest& t) { t.Exec(receipts); },
        .steps = {{.what = "a receipt's control number", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.numfact = '00000124'"_s, .notDone = notStamped},
                  {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = notStamped}},
        .press =
            [](RefusedWriterTest& t) {
                // Lives for one press; there are no boxes to keep for the next, so the range is
                // typed each time.
                revenue::WIMPFAC range;
                range.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short branch = 1, unit = 1;
                range.QVObjDsp(branch, unit);
                t.Pump();
                // The numbers are typed without zeros, while the rows have 00000123 and 00000124.
                zeptest::Type(&range, u"edtQVVNfac2"_s, u"123"_s);
                zeptest::Type(&range, u"edtQVVNfac3"_s, u"124"_s);
                QTest::mouseClick(range.Button(u"Btn_enter"_s), Qt::LeftButton);
                t.Pump();
                // The print goes to the viewer in the refused press as well as in the next, so one
                // viewer is expected both times. They are closed here, or the second press would
                // count two.
                const auto viewers = qv::report::ReportViewer::OpenViewers();
                EXPECT_EQ(viewers.size(), 1) << "the receipts are printed whether stamped or not";
                for (auto* viewer : viewers)
                    viewer->close();
                t.Pump();
            },
        .written = u"SELECT COUNT(*) FROM ZEP.FACT WHERE %1"_s.arg(stamped),
        .done = u"2"_s,
        .back = {u"UPDATE ZEP.FACT SET ctrlint = 0 WHERE %1"_s.arg(stamped)},
    };
}

// "Documentos Pendientes de Facturar (Mov. 151)" of branch 1, unit 1 on
// November's remissions: client 20 and a distribution cost typed,
// remission 9001 ticked, "Confirmar" and its question answered Yes: the
// draft number and the distribution consecutive under their series' locks,
// then the draft's header, the cost's line and its distribution, the
// remission's line, its distribution, the remission's record and the tax
// check, one unit.
ZEP_REFUSED_WRITER(Movement151Run)
{
    // Holds the panel with its ticked remission from one press to the next.
    struct State {
        std::unique_ptr<revenue::WCONSULTA151> panel;
    };
    auto s = std::make_shared<State>();
    // Tab leaves the box after the text, since a field hands its value to the panel as the focus
    // goes.
    const auto type = [](QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    // Common to the refusals of the run's own unit. The number's reservation has other words, and
    // the header names none of its own beginning.
    const QString notMade = u"No fue posible generar la factura: "_s;
    // The cost and the remission write to the same two tables, so their budget item tells the
    // steps apart: 7222001 for the distribution cost, 41010001 for the milk. The unit is refused
    // at seven different writes, and the reading must stay "0/0/0/0" after each. Once done it is
    // one draft, two lines, three distribution rows and one recorded remission. The counter is
    // deleted with the rest, so the next press inserts it and the first step can fire again.
    return {
        .name = "the movement-151 run's draft",
        .covers = {u"revenue/mov151/Mov151Run.cpp: revenue::mov151::Invoice"_s,
                   u"revenue/mov151/PAGREGACOSTODISTRIBUCION_MOD.cpp: PAGREGACOSTODISTRIBUCION_MOD::write"_s,
                   u"revenue/mov151/PAGREGAFACTURA151CAB_MOD.cpp: PAGREGAFACTURA151CAB_MOD::write"_s,
                   u"revenue/mov151/PAGREGAFACTURA151DET_MOD.cpp: PAGREGAFACTURA151DET_MOD::write"_s,
                   u"revenue/mov151/PVERIFICAIMPUESTO151_MOD.cpp: PVERIFICAIMPUESTO151_MOD::write"_s},
        .resetTables = {u"ZEP.FACT2"_s, u"ZEP.FACTTMP1"_s, u"ZEP.FACTTMP"_s, u"ZEP.FACTTMPCONSEC"_s,
                        u"ZEP.REMISIONFACTURADA"_s, u"KELD2015.REMISION_FACTZEP1"_s, u"KELD2015.REMISION_FACTZEP"_s},
        .prepare =
            [](RefusedWriterTest& t) {
                // The query counts whole series and the whole register of remissions, so rows of
                // the demo would add to the figures. They are removed once, before the first
                // reading.
                t.Exec({u"DELETE FROM ZEP.FACTTMP1 WHERE numsertmp = 'FC'"_s,
                        u"DELETE FROM ZEP.FACTTMP WHERE numsertmp = 'FC'"_s, u"DELETE FROM ZEP.FACT2 WHERE numser = 'FC'"_s,
                        u"DELETE FROM ZEP.REMISIONFACTURADA"_s, u"DELETE FROM ZEP.FACTTMPCONSEC WHERE numsertmp = 'FC'"_s});
                t.Exec(kRemission9001);
            },
        // a number the series' row holds already is taken by moving the row on; a remission's
        // record met as one already there is kept (a remission is recorded once)
        .steps = {{.what = "the draft number", .table = u"ZEP.FACTTMPCONSEC"_s, .event = u"INSERT"_s,
                   .notDone = u"No fue posible reservar el número del documento en captura de la serie "_s,
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "the draft's header", .table = u"ZEP.FACTTMP"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe una factura en captura con el número"_s},
                  {.what = "the cost's line", .table = u"ZEP.FACTTMP1"_s, .event = u"INSERT"_s,
                   .when = u"NEW.ppartida = 7222001"_s, .notDone = notMade},
                  {.what = "the cost's distribution", .table = u"ZEP.FACT2"_s, .event = u"INSERT"_s,
                   .when = u"NEW.CgPartidaF = 7222001"_s, .notDone = notMade},
                  {.what = "its line", .table = u"ZEP.FACTTMP1"_s, .event = u"INSERT"_s,
                   .when = u"NEW.ppartida = 41010001"_s, .notDone = notMade},
                  {.what = "its distribution", .table = u"ZEP.FACT2"_s, .event = u"INSERT"_s,
                   .when = u"NEW.CgPartidaF = 41010001"_s, .notDone = notMade},
                  {.what = "the remission's record", .table = u"ZEP.REMISIONFACTURADA"_s, .event = u"INSERT"_s,
                   .notDone = notMade, .except = {Refusal::Cause::Duplicate}},
                  {.what = "the commit", .table = u"ZEP.FACTTMP"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = notMade}},
        .open =
            [s, type](RefusedWriterTest& t) {
                // An open panel keeps its dates, client, cost and tick for the second press.
                if (s->panel && s->panel->isOpen())
                    return;
                s->panel = std::make_unique<revenue::WCONSULTA151>();
                revenue::WCONSULTA151& p = *s->panel;
                p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                p.QVObjDsp(short(1), short(1));
                t.Pump();
                // The two dates span November, where the remission of 10 November lies; the list
                // is read with the button that follows.
                type(p.Field(u"Fechainicial"_s), u"01/11/2026"_s);
                type(p.Field(u"Fechafinal"_s), u"30/11/2026"_s);
                QTest::mouseClick(p.Button(u"Btn_refres"_s), Qt::LeftButton);
                t.Pump();
                // Client and cost are typed after the listing, so that a fresh list cannot clear
                // them.
                type(p.Field(u"Ncliente"_s), u"20"_s);
                type(p.Field(u"Costodistribucion"_s), u"150.00"_s);
                t.Pump();
                // The remission is found by its order number and ticked with the space bar on its
                // mark. The method returns there, so the failure below is reached only when the
                // list lacks it.
                for (int r = 0; r < p.Model()->rowCount(); ++r)
                    if (p.Model()->cellText(r, revenue::WCONSULTA151::ColOrdenDocto).toInt() == 9001) {
                        zeptest::ClickCell(p.Grid(), p.Model()->index(r, revenue::WCONSULTA151::ColSeleccionado));
                        QTest::keyClick(p.Grid(), Qt::Key_Space);
                        t.Pump();
                        return;
                    }
                FAIL() << "remission 9001 not listed";
            },
        .press =
            [s](RefusedWriterTest& t) {
                ASSERT_TRUE(s->panel && s->panel->isOpen());
                // The question that follows is answered Yes by the fixture, inside this click.
                QTest::mouseClick(s->panel->Button(u"Confirmar"_s), Qt::LeftButton);
                t.Pump();
            },
        .kept =
            [s](RefusedWriterTest&) {
                revenue::WCONSULTA151& p = *s->panel;
                // Counts the ticks over the whole list: 0 would be the clerk's choice lost, and 2
                // a row ticked that was not asked for.
                int ticked = 0;
                for (int r = 0; r < p.Model()->rowCount(); ++r)
                    ticked += p.Model()->ticked(r, revenue::WCONSULTA151::ColSeleccionado) ? 1 : 0;
                EXPECT_EQ(ticked, 1) << "the remission's tick is lost";
            },
        .close = [s](RefusedWriterTest& t) { zeptest::refusals::CloseScreen(s->panel, t); },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'FC') || '/' || (SELECT COUNT(*) FROM "
                   "ZEP.FACTTMP1 WHERE numsertmp = 'FC') || '/' || (SELECT COUNT(*) FROM ZEP.FACT2 WHERE numser = 'FC') "
                   "|| '/' || (SELECT COUNT(*) FROM ZEP.REMISIONFACTURADA)"_s,
        .done = u"1/2/3/1"_s,   // the cost's line and row, the line's item and its VAT distributed
        .back = {u"DELETE FROM ZEP.FACTTMP1 WHERE numsertmp = 'FC'"_s, u"DELETE FROM ZEP.FACTTMP WHERE numsertmp = 'FC'"_s,
                 u"DELETE FROM ZEP.FACT2 WHERE numser = 'FC'"_s, u"DELETE FROM ZEP.REMISIONFACTURADA"_s,
                 u"DELETE FROM ZEP.FACTTMPCONSEC WHERE numsertmp = 'FC'"_s},
    };
}

// One remission made into one whole draft, as a caller that makes an
// invoice per remission calls it (no screen does: the selection panels are
// global): the distribution consecutive taken, then the draft number, the
// header, the remission's line, its distribution and the header's count of
// lines, one unit; what was refused told from the answer's refusal.
ZEP_REFUSED_WRITER(RemissionDraft)
{
    // Names the remission by branch, unit, warehouse and order, the four values the press sets
    // below.
    const QString notMade = u"No se generó la factura de la remisión 1-1-300-9001: "_s;
    // The header is inserted first and updated last with its count of lines, so one table gives
    // two steps, told apart by the event. The last figure of the query is that count; with no
    // draft MAX gives null, and joining null to text gives null for the whole, which is the
    // reading before and after a refusal. Once done it is "1/1/2/1". There is no screen, so
    // nothing is opened, kept or closed.
    return {
        .name = "one remission's whole draft",
        .covers = {u"revenue/mov151/PAGREGAFACTURA151_MOD.cpp: PAGREGAFACTURA151_MOD::Execute"_s},
        .resetTables = {u"ZEP.FACT2"_s, u"ZEP.FACTTMP1"_s, u"ZEP.FACTTMP"_s, u"ZEP.FACTTMPCONSEC"_s,
                        u"KELD2015.REMISION_FACTZEP1"_s, u"KELD2015.REMISION_FACTZEP"_s},
        .prepare =
            [](RefusedWriterTest& t) {
                // The FC rows of the demo would be counted by the query, as in the run over the
                // panel.
                t.Exec({u"DELETE FROM ZEP.FACTTMP1 WHERE numsertmp = 'FC'"_s,
                        u"DELETE FROM ZEP.FACTTMP WHERE numsertmp = 'FC'"_s, u"DELETE FROM ZEP.FACT2 WHERE numser = 'FC'"_s,
                        u"DELETE FROM ZEP.FACTTMPCONSEC WHERE numsertmp = 'FC'"_s});
                t.Exec(kRemission9001);
            },
        .steps = {{.what = "the header", .table = u"ZEP.FACTTMP"_s, .event = u"INSERT"_s, .notDone = notMade},
                  {.what = "its line", .table = u"ZEP.FACTTMP1"_s, .event = u"INSERT"_s, .notDone = notMade},
                  {.what = "its distribution", .table = u"ZEP.FACT2"_s, .event = u"INSERT"_s, .notDone = notMade},
                  {.what = "the header's count of lines", .table = u"ZEP.FACTTMP"_s, .event = u"UPDATE"_s,
                   .notDone = notMade},
                  {.what = "the commit", .table = u"ZEP.FACTTMP"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = notMade}},
        .press =
            [](RefusedWriterTest&) {
                // What a caller has to know of the draft: where it belongs, its series and its
                // client. The distribution number is filled in by the next call.
                revenue::mov151::DraftTarget d;
                d.branch = 1;
                d.unit = 1;
                d.series = u"FC"_s;
                d.client = 20;
                d.rfc = u"XAXX010101000"_s;
                // Has to succeed before the draft is made, since the distribution rows carry this
                // number. It is taken again at each press.
                ASSERT_EQ(PFOLIOSCONSEFACT2_MOD::Execute(d.branch, d.unit, d.series, d.distribution), 0);
                // The four parts of the remission's key, the same row that the prepare step put
                // into the commercial system's tables.
                revenue::mov151::Remission r{.branch = 1, .unit = 1, .warehouse = 300, .order = 9001};
                const PAGREGAFACTURA151_MOD::Result made = PAGREGAFACTURA151_MOD::Execute(d, r);
                // The procedure answers with a text and shows nothing itself, so the press shows
                // it as a caller would. A failure without a text stays silent here and is then
                // caught by the check that one message tells the cause.
                if (made.status != PAGREGAFACTURA151_MOD::Status::Done && !made.refusal.isEmpty())
                    qv::ShowMessage(made.refusal, qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.FACTTMP WHERE numsertmp = 'FC') || '/' || (SELECT COUNT(*) FROM "
                   "ZEP.FACTTMP1 WHERE numsertmp = 'FC') || '/' || (SELECT COUNT(*) FROM ZEP.FACT2 WHERE numser = 'FC') "
                   "|| '/' || (SELECT MAX(ultconsetmp) FROM ZEP.FACTTMP WHERE numsertmp = 'FC')"_s,
        .done = u"1/1/2/1"_s,   // the line's item and its VAT distributed
        .back = {u"DELETE FROM ZEP.FACTTMP1 WHERE numsertmp = 'FC'"_s, u"DELETE FROM ZEP.FACTTMP WHERE numsertmp = 'FC'"_s,
                 u"DELETE FROM ZEP.FACT2 WHERE numser = 'FC'"_s,
                 u"DELETE FROM ZEP.FACTTMPCONSEC WHERE numsertmp = 'FC'"_s},
    };
}

// "Elaboración de ZAVOD" of the movement-151 invoices and of the services
// invoices, branch 1, unit 1, on December's invoices with area 20: an
// invoice ticked, "Confirmar": the folio, the header, the invoice's lines
// with its distribution stamped and its mark (the services' distribution
// written first), one unit; the portal told once the voucher stands.
template <class Panel>
zeptest::refusals::WriterCase ZavodOfInvoices(const char* name, const QStringList& covers, const QString& invoice,
                                              QList<zeptest::refusals::RefusedStep> ownSteps, const QString& written,
                                              const QString& done, const QStringList& back)
{
    // The simulator serves the portal, which is told after the voucher stands; the panel is
    // destroyed before it.
    struct State {
        std::unique_ptr<Stamping> stamping;
        std::unique_ptr<Panel> panel;
    };
    auto s = std::make_shared<State>();
    // The boxes of the panel are typed as the clerk does, each left with Tab.
    const auto type = [](QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    const QString notMade = u"no se elaboro"_s;
    // The steps both vouchers have in common. Their messages have no fixed beginning, so the
    // cause's words are what is checked; the header and the lines name a duplicate in words of
    // their own.
    QList<zeptest::refusals::RefusedStep> steps = {
        {.what = "the folio", .table = u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s, .event = u"INSERT"_s},
        {.what = "the header", .table = u"ZOZIDIZER3.ZAVOD"_s, .event = u"INSERT"_s,
         .duplicate = u"El ZAVOD ya existe; no se elaboro"_s},
        {.what = "a line", .table = u"ZOZIDIZER3.CEGAPMOVTOS"_s, .event = u"INSERT"_s,
         .duplicate = u"ya existe en el ZAVOD; no se elaboro"_s},
        {.what = "the header's last line", .table = u"ZOZIDIZER3.ZAVOD"_s, .event = u"UPDATE"_s},
        {.what = "the commit", .table = u"ZOZIDIZER3.ZAVOD"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit}};
    // The panel's own steps follow the commit in the list. This order is of no weight, because
    // each step is armed and pressed by itself.
    steps << ownSteps;
    // The query, the figures and the set-back come from the caller, as the two panels mark
    // different columns. The tables reset are the sum of what both touch, so one list does for the
    // two cases.
    return {
        .name = name,
        .covers = covers,
        .resetTables = {u"ZOZIDIZER3.CEGAPMOVTOS"_s, u"ZOZIDIZER3.ZAVOD"_s, u"ZOZIDIZER3.FOLIOSCEGAPNACIONAL"_s,
                        u"ZOZIDIZER3.FOLIO"_s, u"ZEP.FACT1"_s, u"ZEP.FACT2"_s, u"ZEP.FACT"_s},
        .prepare =
            [s, back](RefusedWriterTest& t) {
                // Needed before a press gets as far as the portal.
                s->stamping = std::make_unique<Stamping>();
                // The callers count whole tables, so vouchers of the demo have to go before the
                // first reading.
                t.Exec({u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s});
                // The set-back runs once in advance. The first reading then starts from the state
                // that each later cause is brought back to, and the comparison after a set-back
                // can hold.
                t.Exec(back);
            },
        .steps = steps,
        .open =
            [s, type](RefusedWriterTest& t) {
                // The list stays as it was after the refusal, with the invoice's tick.
                if (s->panel && s->panel->isOpen())
                    return;
                s->panel = std::make_unique<Panel>();
                Panel& p = *s->panel;
                p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short branch = 1, unit = 1;
                QString environment = u"Produccion"_s;
                p.QVObjDsp(branch, unit, environment);
                t.Pump();
                // The two dates take in December and the area is 20; the list is read when the
                // button is clicked.
                type(p.Field(u"Fechainicial"_s), u"01/12/2026"_s);
                type(p.Field(u"Fechafinal"_s), u"31/12/2026"_s);
                type(p.Field(u"Area"_s), u"20"_s);
                QTest::mouseClick(p.Button(u"Btn_refres"_s), Qt::LeftButton);
                t.Pump();
            },
        .press =
            [s, invoice](RefusedWriterTest& t) {
                Panel& p = *s->panel;
                bool ticked = false;
                // The column numbers are those of the movement-151 panel for both instances of
                // this template, so the services panel has to keep the same columns in the same
                // places.
                for (int r = 0; r < p.Model()->rowCount(); ++r)
                    if (p.Model()->cellText(r, revenue::WSELECCIONCEGAP151::ColNumfact).trimmed() == invoice) {
                        const QModelIndex tick = p.Model()->index(r, revenue::WSELECCIONCEGAP151::ColSeleccionado);
                        // The space bar turns a tick over. After a refused press the invoice may
                        // still be ticked, and a second key would take it out of the voucher.
                        if (tick.data(Qt::CheckStateRole).toInt() != Qt::Checked) {
                            zeptest::ClickCell(p.Grid(), tick);
                            QTest::keyClick(p.Grid(), Qt::Key_Space);
                        }
                        ticked = true;
                    }
                ASSERT_TRUE(ticked) << invoice.toStdString() << " not listed";
                // One click starts the folio, the voucher and the marks.
                QTest::mouseClick(p.Button(u"Confirmar"_s), Qt::LeftButton);
                t.Pump();
            },
        .close = [s](RefusedWriterTest& t) { zeptest::refusals::CloseScreen(s->panel, t); },
        .written = written,
        .done = done,
        .back = back,
    };
}

ZEP_REFUSED_WRITER(Voucher151)
{
    // Two steps belong to this panel alone: the folio stamped on the distribution and the
    // invoice's mark. The third figure is 2 after a single invoice because FM-00000154 carries the
    // mark from the start, which makes the first reading "0/0/1/0". The set-back spares that
    // invoice, or the reading would fall to 0 and the fixture would stop the case.
    return ZavodOfInvoices<revenue::WSELECCIONCEGAP151>(
        "the movement-151 invoices' ZAVOD",
        {u"revenue/zavod151/Zavod151.cpp: revenue::zavod151::MakeVoucher151"_s,
         u"revenue/zavod151/Zavod151.cpp: writeHeader"_s,
         u"revenue/zavod151/Zavod151.cpp: PELABORACEGAPMOV151_MOD::write"_s},
        u"00000151"_s,
        {{.what = "its distribution's folio", .table = u"ZEP.FACT2"_s, .event = u"UPDATE"_s},
         {.what = "the invoice's mark", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
          .when = u"NEW.ElaboroZavod151 = 1"_s}},
        u"SELECT (SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD) || '/' || (SELECT COUNT(*) FROM ZOZIDIZER3.CEGAPMOVTOS) || '/' "
        "|| (SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'FM' AND ElaboroZavod151 = 1) || '/' || (SELECT COUNT(*) "
        "FROM ZEP.FACT2 WHERE numser = 'FM' AND CgFolioF <> 0)"_s,
        u"1/2/2/2"_s,   // its two lines; FM-00000154 was in a voucher before
        {u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s,
         u"UPDATE ZEP.FACT SET ElaboroZavod151 = 0 WHERE numser = 'FM' AND numfact <> '00000154'"_s,
         u"UPDATE ZEP.FACT2 SET CgFolioF = 0 WHERE numser = 'FM'"_s});
}

ZEP_REFUSED_WRITER(ServicesVoucher)
{
    // The services' distribution is not there beforehand: the press inserts it, where the other
    // panel updates rows that exist. The set-back therefore deletes those rows and clears the mark
    // of the FS invoices, and the reading returns to "0/0/0/0".
    return ZavodOfInvoices<revenue::WSELECCIONFACTURASERVICIO>(
        "the services invoices' ZAVOD",
        {u"revenue/zavod151/ServicesZavod.cpp: revenue::zavod151::MakeServicesVoucher"_s,
         u"revenue/zavod151/ServicesZavod.cpp: PCREAFACT2SERVICIO_MOD::write"_s,
         u"revenue/zavod151/ServicesZavod.cpp: PMARCAFACTELABCEGAP_MOD::write"_s,
         u"revenue/zavod151/ServicesZavod.cpp: PELABORACEGAPSERVDET_MOD::write"_s},
        u"00000301"_s,
        {{.what = "its distribution", .table = u"ZEP.FACT2"_s, .event = u"INSERT"_s},
         {.what = "the invoice's mark", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
          .when = u"NEW.ElaboroZavodServ = 1"_s}},
        u"SELECT (SELECT COUNT(*) FROM ZOZIDIZER3.ZAVOD) || '/' || (SELECT COUNT(*) FROM ZOZIDIZER3.CEGAPMOVTOS) || '/' "
        "|| (SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'FS' AND ElaboroZavodServ = 1) || '/' || (SELECT COUNT(*) "
        "FROM ZEP.FACT2 WHERE NumFolioFact = '00000301')"_s,
        u"1/3/1/3"_s,   // the item, its VAT and its retention
        {u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS"_s, u"DELETE FROM ZOZIDIZER3.ZAVOD"_s,
         u"UPDATE ZEP.FACT SET ElaboroZavodServ = 0 WHERE numser = 'FS'"_s,
         u"DELETE FROM ZEP.FACT2 WHERE NumFolioFact = '00000301'"_s});
}

// "Selección de Compensaciones" of branch 1, unit 1 on the first days of
// December: RFC ALC900101AA1 ticked, "Confirmar" and its question answered
// Yes: the receipt's number, the receipt, its payments and the invoices it
// pays marked, one unit, then its stamp.
ZEP_REFUSED_WRITER(CompensationReceipt)
{
    // The receipt is stamped after its unit is committed, so the simulator belongs to the case
    // although the steps are the database's.
    struct State {
        std::unique_ptr<Stamping> stamping;
        std::unique_ptr<revenue::WCONSULTA_BONI> panel;
    };
    auto s = std::make_shared<State>();
    // Delete clears the box even where the new text is typed over a mask, and Tab hands the value
    // over. A field that is not found ends the typing with its name.
    const auto type = [](revenue::WCONSULTA_BONI& p, const char* field, const QString& text) {
        QLineEdit* e = p.Field(QString::fromLatin1(field));
        ASSERT_NE(e, nullptr) << field;
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    // A piece of a statement, from FROM onwards, so the same condition serves to count, to choose
    // the payments and to delete.
    const QString receipts = u"FROM ZEP.FACT WHERE emfc = 1 AND scfc = 1 AND numser = 'RC' AND tipdoc = 2 AND "
                             "rfcfact = 'ALC900101AA1'"_s;
    // The message names the RFC whose invoices stay without a receipt.
    const QString notMade = u"No se generó el Recibo de las Facturas del R.F.C. ALC900101AA1: "_s;
    // The receipt is an insert and the invoice's mark an update of the same table. The mark's
    // condition asks for type 1 with DoctoB = 5, so the receipt's own row does not trip it. The
    // reading goes from "0/0/0" to "1/2/2": one receipt, two payments, two invoices marked. No
    // message may speak of a failed stamp, since a refused receipt is not there to be stamped. The
    // payments are deleted before the receipt, because they are found through it.
    return {
        .name = "the compensation receipt",
        .covers = {u"revenue/payments/Compensation.cpp: revenue::payments::RecordCompensationReceipt"_s},
        .resetTables = {u"ZEP.FACBONI"_s, u"CATALOGOS.PROVSERV"_s, u"ZEP.FACTCXC"_s, u"ZEP.FACT1"_s, u"ZEP.FACT2"_s,
                        u"ZEP.FACT"_s},
        .prepare = [s](RefusedWriterTest&) { s->stamping = std::make_unique<Stamping>(); },
        .steps = {{.what = "the receipt", .table = u"ZEP.FACT"_s, .event = u"INSERT"_s, .notDone = notMade},
                  {.what = "a payment", .table = u"ZEP.FACTCXC"_s, .event = u"INSERT"_s, .notDone = notMade},
                  {.what = "an invoice's mark", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.DoctoB = 5 AND NEW.tipdoc = 1"_s, .notDone = notMade},
                  {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = notMade}},
        .open =
            [s, type](RefusedWriterTest& t) {
                // The concept and the period are typed once and stay for the next press.
                if (s->panel && s->panel->isOpen())
                    return;
                s->panel = std::make_unique<revenue::WCONSULTA_BONI>();
                revenue::WCONSULTA_BONI& p = *s->panel;
                p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short branch = 1, unit = 1;
                QString environment = u"Produccion"_s;
                p.QVObjDsp(branch, unit, environment);
                t.Pump();
                type(p, "Cgconcepto", u"compensacion diciembre"_s);
                type(p, "Fechainicial", u"01/12/2026"_s);
                type(p, "Fechafinal", u"05/12/2026"_s);
                // Reads the list for the period; a row stands for an RFC and not for a single
                // invoice.
                QTest::mouseClick(p.Button(u"Btn_refresh"_s), Qt::LeftButton);
                t.Pump();
            },
        .press =
            [s](RefusedWriterTest& t) {
                revenue::WCONSULTA_BONI& p = *s->panel;
                // The row is looked up again at each press, as the list may have been rebuilt
                // after the first.
                int row = -1;
                for (int r = 0; r < p.Model()->rowCount(); ++r)
                    if (p.Model()->cellText(r, revenue::WCONSULTA_BONI::ColRfc) == u"ALC900101AA1")
                        row = r;
                ASSERT_GE(row, 0) << "the RFC is not listed";
                // Ticks a row that has no tick, and leaves a tick that outlived the refusal as it
                // is; the space bar would otherwise remove it.
                if (!p.Model()->ticked(row, revenue::WCONSULTA_BONI::ColSeleccionado)) {
                    zeptest::ClickCell(p.Grid(), p.Model()->index(row, revenue::WCONSULTA_BONI::ColSeleccionado));
                    QTest::keyClick(p.Grid(), Qt::Key_Space);
                    t.Pump();
                }
                // The question is answered Yes by the fixture, and the receipt with its stamp is
                // made within the click.
                QTest::mouseClick(p.Button(u"Confirmar"_s), Qt::LeftButton);
                t.Pump();
            },
        .close = [s](RefusedWriterTest& t) { zeptest::refusals::CloseScreen(s->panel, t); },
        .untrue = {u"No Fue Posible Timbrar"_s},
        .written = u"SELECT (SELECT COUNT(*) %1) || '/' || (SELECT COUNT(*) FROM ZEP.FACTCXC WHERE numser = 'RC' AND "
                   "numfact IN (SELECT numfact %1)) || '/' || (SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'FCB' AND "
                   "DoctoB = 5)"_s.arg(receipts),
        .done = u"1/2/2"_s,
        .back = {u"DELETE FROM ZEP.FACTCXC WHERE numser = 'RC' AND numfact IN (SELECT numfact %1)"_s.arg(receipts),
                 u"DELETE %1"_s.arg(receipts),
                 u"UPDATE ZEP.FACT SET DoctoB = 1, FactSaldoAct = 0 WHERE numser = 'FCB' AND numfact IN ('00000301', "
                 "'00000302')"_s},
    };
}

// The invoices a compensation receipt of December covers marked as covered,
// as the compensation panel would call it once the receipt is made (it
// takes them in the receipt's own unit instead): every invoice of the RFC
// paid in the period marked, one unit; what was refused told from the
// answer's cause.
ZEP_REFUSED_WRITER(CompensatedInvoicesMarked)
{
    // Shown by the press itself, which puts it in front of the cause that the procedure hands
    // back.
    const QString notMarked = u"No se marcaron las Facturas del R.F.C. ALC900101AA1 como compensadas: "_s;
    // Two invoices of the RFC fall in the period, so a done press gives 2. The refusal can meet
    // the first or the second of them, and the count has to stay 0 in either case. Both steps ask
    // for DoctoB = 5, the value the mark sets; the set-back to 1 does not match it.
    return {
        .name = "the invoices a compensation receipt covers",
        .covers = {u"revenue/payments/ReceiptBalances.cpp: PACT_FAC_RECI_MOD::Execute"_s},
        .resetTables = {u"ZEP.FACT"_s},
        .steps = {{.what = "an invoice's mark", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.DoctoB = 5"_s, .notDone = notMarked},
                  {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s, .when = u"NEW.DoctoB = 5"_s,
                   .at = Refusal::At::Commit, .notDone = notMarked}},
        .press =
            [notMarked](RefusedWriterTest&) {
                // Branch, unit, RFC and the first five days of December, the period of the demo's
                // paid invoices.
                const revenue::payments::Balances b = PACT_FAC_RECI_MOD::Execute(
                    1, 1, u"ALC900101AA1"_s, qv::Date::fromYmd(2026, 12, 1), qv::Date::fromYmd(2026, 12, 5));
                // The procedure tells nothing to the clerk; its answer carries the state and the
                // cause, and a message is shown for a failure alone. The full stop closes the
                // sentence.
                if (b.state == revenue::payments::Balances::Failed)
                    qv::ShowMessage(notMarked + b.cause + u'.', qv::MsgButtons::Ok, qv::MsgIcon::Warning);
            },
        .written = u"SELECT COUNT(*) FROM ZEP.FACT WHERE numser = 'FCB' AND DoctoB = 5"_s,
        .done = u"2"_s,
        .back = {u"UPDATE ZEP.FACT SET DoctoB = 1, FactSaldoAct = 0 WHERE numser = 'FCB' AND numfact IN ('00000301', "
                 "'00000302')"_s},
    };
}

// "Timbrar" on a stamped receipt whose balances are still to apply (it pays
// invoice FPG-00000201): the invoice marked paid and the receipt's mark
// cleared, one unit under the receipt's lock, then its ZAVOD.
ZEP_REFUSED_WRITER(PendingReceiptBalances)
{
    // The panel and the button are those of the voucher's case; what differs is the state the
    // receipt is put in first.
    auto s = std::make_shared<PendingReceiptsPanel>();
    // Says that the stamp stands, as it was there before the press. The text is cut before the
    // rest of the sentence.
    const QString notApplied = u"El recibo RPG-00000001 quedó timbrado, pero no se pudo actualizar el saldo"_s;
    // Two updates that put the receipt into the state to be worked: stamped, with its balances
    // marked as still to apply, and its invoice open. They run before the first press and again at
    // each set-back.
    const QStringList pending = {
        u"UPDATE ZEP.FACT SET FolioFiscal = '0B1C2D3E-4F50-4A61-8B72-93A4B5C6D7E8', CfdiVersion = '3.3', DoctoB = 1, "
        "FacSaldosPend = 1 WHERE numser = 'RPG' AND numfact = '00000001'"_s,
        u"UPDATE ZEP.FACT SET DoctoB = 0, FactSaldoAct = 0 WHERE numser = 'FPG'"_s};
    // The unit writes the invoice (DoctoB 6) and clears the receipt's mark, so the reading goes
    // from "0/1" to "6/0". If the mark were cleared without the invoice, the balance would not be
    // applied by a later press; refusing each write by itself covers both orders. The done press
    // goes on to the voucher, which the query leaves out but the set-back has to delete, or the
    // next cause would find it made.
    return {
        .name = "the balances of a stamped receipt",
        .covers = {u"revenue/payments/ReceiptBalances.cpp: PFAC_RECI_ACT_MOD::Execute"_s},
        .resetTables = kVoucherTables + QStringList{u"ZEP.FACT"_s},
        .prepare = [pending](RefusedWriterTest& t) { t.Exec(pending); },
        .steps = {{.what = "the paid invoice", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.DoctoB = 6"_s, .notDone = notApplied},
                  {.what = "the receipt's mark cleared", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.FacSaldosPend = 0"_s, .notDone = notApplied},
                  {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s, .when = u"NEW.DoctoB = 6"_s,
                   .at = Refusal::At::Commit, .notDone = notApplied}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"00000001"_s, "qvBtn7"); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT DoctoB FROM ZEP.FACT WHERE numser = 'FPG' AND numfact = '00000201') || '/' || "
                   "(SELECT FacSaldosPend FROM ZEP.FACT WHERE numser = 'RPG' AND numfact = '00000001')"_s,
        .done = u"6/0"_s,
        .back = QStringList{u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMFACTFOLIO = 'FPG/00000201'"_s,
                            u"DELETE FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE = 1 AND UNICVE = 1 AND CgRecNumero = "
                            "'00000001'"_s} +
                pending,
    };
}

// "Timbrar" on a pending receipt that pays invoice FPG-00000201: the receipt
// marked as having its balances to apply and the mark that it is being
// stamped, each committed before the service is called, the stamp, then the
// UUID stored (and afterwards its balances and ZAVOD).
ZEP_REFUSED_WRITER(PendingReceiptStamp)
{
    // Extends the panel with the simulator, so the case calls Open, Press and Close on one object.
    struct State : PendingReceiptsPanel {
        std::unique_ptr<Stamping> stamping;
    };
    auto s = std::make_shared<State>();
    // The receipt as it is before its first stamp: no UUID, no version, no mark of being sent and
    // no balances to apply, with its invoice open again.
    const QStringList unstamped = {
        u"UPDATE ZEP.FACT SET FolioFiscal = NULL, CfdiVersion = NULL, FacTimbrando = ' ', DoctoB = 1, "
        "FacSaldosPend = 0 WHERE numser = 'RPG' AND numfact = '00000001'"_s,
        u"UPDATE ZEP.FACT SET DoctoB = 0, FactSaldoAct = 0 WHERE numser = 'FPG'"_s};
    // Three units follow one another, and each is refused at its statement and at its commit. The
    // mark before the call starts with its date, so LIKE '2%' fits a mark being set and not a
    // blank one. The query asks whether a UUID of 36 characters is stored, so it says "not
    // stamped" also when the refusal came after the service had stamped. In that case the next
    // press has to bring the UUID in. The set-back removes the voucher too, which a done press
    // makes at its end.
    return {
        .name = "the stamp of a pending receipt",
        .covers = {u"revenue/payments/PaymentCfdi.cpp: PCFDI33_ING_MOD::Execute"_s,
                   u"revenue/payments/ReceiptBalances.cpp: PFAC_RECI_ACT_MOD::MarkPending"_s,
                   u"revenue/cfdi/StampingMark.cpp: revenue::cfdi::TakeStampingMark"_s,
                   u"revenue/cfdi/StampedUuid.cpp: revenue::cfdi::StoreUuid"_s},
        .resetTables = kVoucherTables + QStringList{u"ZEP.FACTCXC"_s, u"ZEP.FACT"_s},
        .prepare =
            [s, unstamped](RefusedWriterTest& t) {
                // The simulator stands before the receipt is made ready, and serves the whole
                // case.
                s->stamping = std::make_unique<Stamping>();
                t.Exec(unstamped);
            },
        .steps = {{.what = "the balances' mark", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.FacSaldosPend = 1"_s, .notDone = u"No se pudo preparar el recibo RPG-00000001: "_s},
                  {.what = "the balances' mark's commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.FacSaldosPend = 1"_s, .at = Refusal::At::Commit,
                   .notDone = u"No se pudo preparar el recibo RPG-00000001: "_s},
                  {.what = "the stamping mark", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.FacTimbrando LIKE '2%'"_s, .notDone = u"No fue posible marcar el documento "_s},
                  {.what = "the stamping mark's commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.FacTimbrando LIKE '2%'"_s, .at = Refusal::At::Commit,
                   .notDone = u"No fue posible marcar el documento "_s},
                  {.what = "the UUID", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.CfdiVersion = '3.3'"_s, .notDone = u"El documento "_s},
                  {.what = "the UUID's commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.CfdiVersion = '3.3'"_s, .at = Refusal::At::Commit, .notDone = u"El documento "_s}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"00000001"_s, "qvBtn7"); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT CASE WHEN LENGTH(TRIM(FolioFiscal)) = 36 THEN 'stamped' ELSE 'not stamped' END FROM "
                   "ZEP.FACT WHERE numser = 'RPG' AND numfact = '00000001'"_s,
        .done = u"stamped"_s,
        .back = QStringList{u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMFACTFOLIO = 'FPG/00000201'"_s,
                            u"DELETE FROM ZOZIDIZER3.ZAVOD WHERE SUCCVE = 1 AND UNICVE = 1 AND CgRecNumero = "
                            "'00000001'"_s} +
                unstamped,
    };
}

namespace {

// The open screen of a class (a dialog a press opens and waits for).
template <class T>
T* OpenScreen()
{
    // Goes through all widgets of the application, so it finds a dialog whatever its parent is. A
    // closed screen of the same class that is still in memory is passed over.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* s = qobject_cast<T*>(w); s && s->isOpen())
            return s;
    // Null when none is open; the functions that fill a dialog return on it without a failure, and
    // the press's own checks then show that nothing was done.
    return nullptr;
}

// Clears the box before typing. This matters for an empty text, where there is no key to replace
// the selection: del() is what empties the box.
void TypeInto(QLineEdit* e, const QString& text)
{
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    e->del();
    QTest::keyClicks(e, text);
}

// An own receivable document of branch 1, unit 2, warehouse 2, client type 3
// (one line of 100 at 16 %), and a copy of the commercial system's invoice.
QStringList OwnDocument(const QString& series, const QString& folio, short tipdoc = 1)
{
    // The series and the folio are filled in by one call, the type of document by the next, which
    // takes the remaining %3. A date of the year 1 stands for no date in these rows, and
    // statuspago 0 for a document not collected.
    return {u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, nomcliente, rfcfact, "
            "fecfact, fechapago, formapago, bancopago, cuentapago, numcheqpago, statuspago, cancelfac, fecrevision, "
            "cvecanxx, DesctoFact, retban, factreten) VALUES (1, 2, 2, '%1', '%2', 3, %3, 77, 'CLIENTE DE PRUEBA', "
            "'RFC010101AA1', '2026-11-20 00:00:00', '0001-01-01 00:00:00', 0, 0, ' ', 0, 0, ' ', "
            "'0001-01-01 00:00:00', 12, 0, 0, 0)"_s.arg(series, folio)
                .arg(tipdoc),
            u"INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, "
            "puni, ivalin, TasaIeps, IvaIeps) VALUES (1, 2, 2, '%1', '%2', 3, %3, 1, 1, 'LINEA', 100, 0.16, 0, 0)"_s
                .arg(series, folio)
                .arg(tipdoc)};
}
// The commercial system's invoice as ZEP keeps it: series K and the plain number 591, which the
// panels list as K-00000591.
const QString kCopy = u"INSERT INTO ZEP.FACTURACIONKELD (SucCve, UopCve, numalm, numfactsc, numseriesc, fecfactsc, "
                      "canalsc, clientesc, totalivasc, totalfacturasc, rfcsc, Statussc, sisfactsc, nomclientesc, "
                      "formapagosc, fechapagosc, bancosc, cuentasc, numcheqsc, cvezep, pedidosc, ppartidasc, "
                      "fecrevisionsc) VALUES (1, 2, 2, 591, 'K', '2026-11-21 00:00:00', 12, 401, 160, 1160, "
                      "'KEL010101AA1', 1, 'KELD', 'CLIENTE KELD', 0, '0001-01-01 00:00:00', 0, ' ', 0, 0, ' ', 0, "
                      "'0001-01-01 00:00:00')"_s;
// Leaves the type of document out, which does no harm as series A is inserted for invoices alone.
const QString kOwnWhere = u"emfc = 1 AND scfc = 2 AND alfc = 2 AND numser = 'A' AND numfact = '00000091'"_s;
// The key of the copy in its own table, with other column names than an own document.
const QString kCopyWhere = u"SucCve = 1 AND UopCve = 2 AND numalm = 2 AND numfactsc = 591"_s;

// A panel of the collections over every document of 2026 of branch 1, unit
// 1's clerk COBRANZA1 (who may remove collections), a row ticked, a button
// pressed; what a dialog the button opens asks is filled in when it opens.
template <class Panel>
struct CollectionsCase {
    // The panel is made by Open and stays through both presses; its type decides which of the two
    // collections screens is worked.
    std::unique_ptr<Panel> panel;
    // Made in Prepare and held here, since the directory and the ini file in it must last as long
    // as the program may read them.
    std::unique_ptr<QTemporaryDir> ini;
    QString ticked;   // "series-folio" of the row ticked

    // Puts in the bank and its account first, then the case's own rows, and starts the session
    // last. The dialog offers these two for the payment.
    void Prepare(RefusedWriterTest& t, const QStringList& rows)
    {
        t.Exec({u"INSERT INTO ZEP.BCBANCO (bnumban, bnomban) VALUES (1234, 'BANCO PRUEBA')"_s,
                u"INSERT INTO ZEP.BKCUENTABANCARIA (bnumban, SucCve, UopCve, bnumcta, ctaliga, numecta, bsucur, "
                "ctachq, ctacondis) VALUES (1234, 1, 1, 1, 1, '77788899900', 1, 1, 1)"_s});
        t.Exec(rows);
        // The panels ask who is working, and the removal of a collection is allowed to named
        // accounts only; the ini file below names this one.
        qv::security::Session::Start(u"COBRANZA1"_s);
        ini = std::make_unique<QTemporaryDir>();
        QFile f(ini->filePath(u"UTERVAL.INI"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[UTERVAL]\nUndoCollectionAccounts=cobranza1\n");
        // Closed before its path is handed to the program, so the line is on disk when it is read.
        f.close();
        QV_DISP_MOD::IniFile = f.fileName();
    }
    void Open(RefusedWriterTest& t)
    {
        // Leaves an open panel alone, so that the second press meets the panel as the refusal left
        // it.
        if (panel && panel->isOpen())
            return;
        panel = std::make_unique<Panel>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        // The control panel is shown with the clerk's account, the follow-up panel without. The
        // choice is made while compiling, as a call with the wrong number of arguments would not
        // compile for the other panel.
        if constexpr (std::is_same_v<Panel, revenue::WWPCONTROLCOBRANZAVW>) {
            QString account = u"COBRANZA1"_s;
            panel->QVObjDsp(branch, unit, account);
        } else {
            panel->QVObjDsp(branch, unit);
        }
        t.Pump();
    }
    // Lists, ticks and presses, from the dates onwards, at each call. `dialog` is empty for a
    // button that opens none.
    void Press(RefusedWriterTest& t, const char* button, std::function<void()> dialog = {})
    {
        ASSERT_TRUE(panel && panel->isOpen());
        // The year's two ends, so that a document dated November 2026 is inside the period.
        TypeInto(panel->template findChild<QLineEdit*>(u"edtQVVVfechainicio"_s), u"01/01/2026"_s);
        TypeInto(panel->template findChild<QLineEdit*>(u"edtQVVVfechafin"_s), u"31/12/2026"_s);
        // The review dates limit the list where the panel has such boxes. They are emptied,
        // because a document without a review date would fall outside any range; a panel without
        // the boxes gives null and is left as it is.
        if (auto* from = panel->template findChild<QLineEdit*>(u"edtQVVVfecharevini"_s))
            TypeInto(from, QString());
        if (auto* to = panel->template findChild<QLineEdit*>(u"edtQVVVfecharevfin"_s))
            TypeInto(to, QString());
        // The fresh list carries no tick from the press before, so the space bar below sets one.
        QTest::mouseClick(panel->Button(u"Btn_refres"_s), Qt::LeftButton);
        t.Pump();
        int row = -1;
        // A row is known by series and folio joined with a dash, as in "A-00000091". The columns
        // are those of the control panel for both types, so the follow-up panel must have them in
        // the same places.
        for (int r = 0; r < panel->Model()->rowCount(); ++r)
            if (panel->Model()->cellText(r, revenue::WWPCONTROLCOBRANZAVW::ColSerie) + u'-' +
                    panel->Model()->cellText(r, revenue::WWPCONTROLCOBRANZAVW::ColFolio) ==
                ticked)
                row = r;
        // A row that is not found would leave the index at -1 and the click without a cell.
        ASSERT_GE(row, 0) << ticked.toStdString() << " not listed";
        zeptest::ClickCell(panel->Grid(), panel->Model()->index(row, revenue::WWPCONTROLCOBRANZAVW::ColMark));
        QTest::keyClick(panel->Grid(), Qt::Key_Space);
        t.Pump();
        // Queued before the click, since the click does not return while the dialog is open. The
        // function runs from the dialog's event loop and finds it on the screen.
        if (dialog)
            QTimer::singleShot(0, zeptest::ThisTest(), dialog);
        QTest::mouseClick(panel->Button(QString::fromLatin1(button)), Qt::LeftButton);
        t.Pump();
    }
    void Close(RefusedWriterTest& t) { zeptest::refusals::CloseScreen(panel, t); }
    // Ends the session and forgets the ini path, so that a later test does not run as this clerk
    // or look for a file that is gone.
    ~CollectionsCase()
    {
        QV_DISP_MOD::IniFile.clear();
        qv::security::Session::End();
    }
};

// The collection dialog filled with today's date, a transfer to the bank's account.
void FillCollection()
{
    // Runs inside the dialog's loop. With no dialog open there is nothing to fill, and it returns.
    auto* d = OpenScreen<revenue::WWPAPLICACOBROFACTURA>();
    if (!d)
        return;
    // Typing into a list that has the focus picks the entry that begins with the keys typed, so a
    // part of the caption is enough.
    const auto choose = [](QComboBox* c, const QString& caption) {
        ASSERT_NE(c, nullptr);
        c->setFocus();
        QTest::keyClicks(c, caption);
    };
    // Today's date from the program's own clock, written day first as the box expects.
    TypeInto(d->findChild<QLineEdit*>(u"edtQVVfechacobro"_s), qv::Date::Today().toQDate().toString(u"dd/MM/yyyy"_s));
    choose(d->findChild<QComboBox*>(u"cmbQVVformacobro"_s), u"Transferencia"_s);
    TypeInto(d->findChild<QLineEdit*>(u"edtQVVreferenciacobro"_s), u"4455"_s);
    // The beginning of BANCO PRUEBA, the bank Prepare put in. It must not also begin another
    // bank's name.
    choose(d->findChild<QComboBox*>(u"cmbQVVbancoabono"_s), u"BANCO P"_s);
    // The first digits of the account inserted for that bank; the account is chosen after its
    // bank.
    choose(d->findChild<QComboBox*>(u"cmbQVVcuentaabono"_s), u"7778"_s);
    // Accepts the dialog, which closes it and lets the waiting click go on to the write.
    QTest::mouseClick(d->Button(u"Btn_enter"_s), Qt::LeftButton);
}

// Fills the one box of the review-date dialog. The date only has to lie after 1 January 2000, the
// limit by which the steps and the query tell a real date from none.
void FillReviewDate()
{
    auto* d = OpenScreen<revenue::WASIGNARFECHAREVISION>();
    if (!d)
        return;
    TypeInto(d->findChild<QLineEdit*>(u"edtQVVFecharev"_s), u"15/01/2027"_s);
    QTest::mouseClick(d->Button(u"Btn_enter"_s), Qt::LeftButton);
}

// Lines before headers, and the bank's account before the bank it belongs to. All the collections
// cases reset this list, even those that touch a part of it.
const QStringList kCollectionTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s, u"ZEP.BKTEMFACT"_s, u"ZEP.FACTURACIONKELD"_s,
                                       u"ZEP.BKCUENTABANCARIA"_s, u"ZEP.BCBANCO"_s};

template <class Panel>
zeptest::refusals::WriterCase CollectionsPress(const char* name, const QString& covers, const QString& ticked,
                                               QStringList rows, const char* button, std::function<void()> dialog,
                                               QList<zeptest::refusals::RefusedStep> steps, const QString& written,
                                               const QString& done, const QStringList& back)
{
    // The case's lambdas share this object; its destructor, which ends the session, runs when the
    // case is dropped at the end of the test.
    auto s = std::make_shared<CollectionsCase<Panel>>();
    // The row to be ticked, as the list shows it.
    s->ticked = ticked;
    // Puts together what the collections cases have in common: the same preparation, opening and
    // closing, with the button and its dialog from the caller. The steps, the query and the
    // set-back are passed through as they come.
    return {
        .name = name,
        .covers = {covers},
        .resetTables = kCollectionTables,
        .prepare = [s, rows](RefusedWriterTest& t) { s->Prepare(t, rows); },
        .steps = steps,
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s, button, dialog](RefusedWriterTest& t) { s->Press(t, button, dialog); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = written,
        .done = done,
        .back = back,
    };
}

} // namespace

// "Control de Cobranza": the collection of an own invoice ("Aplicar Cobro",
// the dialog filled): its collection and its row in the bank's queue, one
// unit.
ZEP_REFUSED_WRITER(CollectionOfAnOwnDocument)
{
    // Names the document by series and folio, the form the list shows.
    const QString notApplied = u"No se aplicó el cobro al documento A-00000091: "_s;
    // The document and the queue for the bank are written in one unit, and each is refused by
    // itself, so a "1/0" or "0/1" would show a half of it. A new document has no row in the queue,
    // hence the insert; the set-back deletes that row so that the next press inserts it again. It
    // also clears the payment's date, form, bank and cheque number, which the dialog had filled.
    return CollectionsPress<revenue::WWPCONTROLCOBRANZAVW>(
        "the collection of an own document", u"revenue/collections/PPRCCOBRAFACTURA_MOD.cpp: PPRCCOBRAFACTURA_MOD::Execute"_s,
        u"A-00000091"_s, OwnDocument(u"A"_s, u"00000091"_s), "Btn_cance1", FillCollection,
        // a queue row there already (collected before and undone) stays as it is
        {{.what = "the bank's queue", .table = u"ZEP.BKTEMFACT"_s, .event = u"INSERT"_s, .notDone = notApplied,
          .except = {Refusal::Cause::Duplicate}},
         {.what = "the collection", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s, .when = u"NEW.statuspago = 1"_s,
          .notDone = notApplied},
         {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s, .when = u"NEW.statuspago = 1"_s,
          .at = Refusal::At::Commit, .notDone = notApplied}},
        u"SELECT (SELECT statuspago FROM ZEP.FACT WHERE %1) || '/' || (SELECT COUNT(*) FROM ZEP.BKTEMFACT WHERE "
        "FSerieDoc = 'A' AND FFolioDoc = '00000091')"_s.arg(kOwnWhere),
        u"1/1"_s,
        {u"UPDATE ZEP.FACT SET statuspago = 0, fechapago = '0001-01-01 00:00:00', formapago = 0, bancopago = 0, "
         "numcheqpago = 0 WHERE %1"_s.arg(kOwnWhere),
         u"DELETE FROM ZEP.BKTEMFACT WHERE FSerieDoc = 'A' AND FFolioDoc = '00000091'"_s});
}

// The same for a copy of the commercial system's invoice.
ZEP_REFUSED_WRITER(CollectionOfACopy)
{
    // The copy's number is shown with zeros in the message although the table keeps 591.
    const QString notApplied = u"No se aplicó el cobro al documento K-00000591: "_s;
    // Here the copy itself is the one row written, with no row in the bank's queue. The bank 1234
    // chosen in the dialog is what tells a collection from the row before, where it is 0; the
    // steps ask for that value and the query reads it. The set-back gives 0 again, together with
    // the form and the date.
    return CollectionsPress<revenue::WWPCONTROLCOBRANZAVW>(
        "the collection of a commercial system's invoice",
        u"revenue/collections/PPRCCOBRAFACTURAKELD_MOD.cpp: PPRCCOBRAFACTURAKELD_MOD::Execute"_s, u"K-00000591"_s,
        {kCopy}, "Btn_cance1", FillCollection,
        {{.what = "the collection", .table = u"ZEP.FACTURACIONKELD"_s, .event = u"UPDATE"_s,
          .when = u"NEW.bancosc = 1234"_s, .notDone = notApplied},
         {.what = "the commit", .table = u"ZEP.FACTURACIONKELD"_s, .event = u"UPDATE"_s,
          .when = u"NEW.bancosc = 1234"_s, .at = Refusal::At::Commit, .notDone = notApplied}},
        u"SELECT bancosc FROM ZEP.FACTURACIONKELD WHERE %1"_s.arg(kCopyWhere), u"1234"_s,
        {u"UPDATE ZEP.FACTURACIONKELD SET bancosc = 0, formapagosc = 0, fechapagosc = '0001-01-01 00:00:00' WHERE "
         "%1"_s.arg(kCopyWhere)});
}

// "Quitar datos de Cobro" on a collected own invoice, the question answered
// Yes: every marked document's collection removed, one unit.
ZEP_REFUSED_WRITER(CollectionUndone)
{
    // Serves twice: appended to the rows of the preparation, and as the set-back after a press
    // that removed the collection.
    const QString collected = u"UPDATE ZEP.FACT SET statuspago = 1, formapago = 1, bancopago = 1234, numcheqpago = 9 "
                              "WHERE %1"_s.arg(kOwnWhere);
    // Speaks of all the marked invoices, since one refusal undoes the removal for the whole
    // selection.
    const QString notUndone = u"No se quitaron los datos de cobro de ninguna factura: "_s;
    // Runs from collected to not collected, so the reading is 1 before and 0 when done. The
    // refusal waits for statuspago 0, a value that the set-back does not write. No dialog opens,
    // only a question the fixture answers, so the empty function is passed.
    return CollectionsPress<revenue::WWPCONTROLCOBRANZAVW>(
        "the removal of a collection", u"revenue/collections/ListedDocuments.cpp: revenue::collections::UndoCollection"_s,
        u"A-00000091"_s, OwnDocument(u"A"_s, u"00000091"_s) << collected, "Btnundo", {},
        {{.what = "the collection removed", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
          .when = u"NEW.statuspago = 0"_s, .notDone = notUndone},
         {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s, .when = u"NEW.statuspago = 0"_s,
          .at = Refusal::At::Commit, .notDone = notUndone}},
        u"SELECT statuspago FROM ZEP.FACT WHERE %1"_s.arg(kOwnWhere), u"0"_s, {collected});
}

// "Quita Fecha de Revisión" on an own invoice that has one.
ZEP_REFUSED_WRITER(ReviewDateCleared)
{
    // Gives the invoice a review date, first as the starting state and then again after each done
    // press.
    const QString reviewed = u"UPDATE ZEP.FACT SET fecrevision = '2026-12-01 00:00:00' WHERE %1"_s.arg(kOwnWhere);
    // The general words for a document left as it was; the assignment of a date uses the same.
    const QString notCleared = u"No se modificó el documento A-00000091: "_s;
    // A cleared date is stored as one of the year 1 and not as null, so "before 2000" means none,
    // both in the condition and in the query. The query answers with a word, which spares the
    // comparison of dates written differently by the two engines.
    return CollectionsPress<revenue::WWPCONTROLCOBRANZAVW>(
        "the removal of a review date", u"revenue/collections/PQUITAREVISION_MOD.cpp: PQUITAREVISION_MOD::Execute"_s,
        u"A-00000091"_s, OwnDocument(u"A"_s, u"00000091"_s) << reviewed, "qvBtn80", {},
        {{.what = "the review date", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
          .when = u"NEW.fecrevision < '2000-01-01'"_s, .notDone = notCleared},
         {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
          .when = u"NEW.fecrevision < '2000-01-01'"_s, .at = Refusal::At::Commit, .notDone = notCleared}},
        u"SELECT CASE WHEN fecrevision < '2000-01-01' THEN 'none' ELSE 'reviewed' END FROM ZEP.FACT WHERE %1"_s.arg(
            kOwnWhere),
        u"none"_s, {reviewed});
}

// "Seguimiento": "Asignar Fecha de Revisión" on an own invoice and on a copy.
ZEP_REFUSED_WRITER(ReviewDateOfAnOwnDocument)
{
    // The counterpart of the removal, on the follow-up panel, for a document of ZEP's own.
    const QString notAssigned = u"No se modificó el documento A-00000091: "_s;
    // The condition is turned round from the removal's: an update that sets a date after 2000 is
    // refused. The document starts without a date, so the reading goes from "none" to "reviewed"
    // and the set-back writes the year 1 again. The dialog function types the date while the press
    // waits.
    return CollectionsPress<revenue::WWSEGUIMIENTOX>(
        "a review date of an own document",
        u"revenue/collections/PPASIGNAFECHAREVISIONZEP_MOD.cpp: PPASIGNAFECHAREVISIONZEP_MOD::Execute"_s,
        u"A-00000091"_s, OwnDocument(u"A"_s, u"00000091"_s), "Btn_cance1", FillReviewDate,
        {{.what = "the review date", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
          .when = u"NEW.fecrevision > '2000-01-01'"_s, .notDone = notAssigned},
         {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
          .when = u"NEW.fecrevision > '2000-01-01'"_s, .at = Refusal::At::Commit, .notDone = notAssigned}},
        u"SELECT CASE WHEN fecrevision < '2000-01-01' THEN 'none' ELSE 'reviewed' END FROM ZEP.FACT WHERE %1"_s.arg(
            kOwnWhere),
        u"reviewed"_s, {u"UPDATE ZEP.FACT SET fecrevision = '0001-01-01 00:00:00' WHERE %1"_s.arg(kOwnWhere)});
}

ZEP_REFUSED_WRITER(ReviewDateOfACopy)
{
    // Same wording as for an own document; the series and the number tell which table was meant.
    const QString notAssigned = u"No se modificó el documento K-00000591: "_s;
    // The button and the dialog are those of an own document, and the row ticked decides which
    // procedure writes. For series K it is the copy's table, with its column fecrevisionsc.
    return CollectionsPress<revenue::WWSEGUIMIENTOX>(
        "a review date of a commercial system's invoice",
        u"revenue/collections/PPASIGNAFECHAREVISION_MOD.cpp: PPASIGNAFECHAREVISION_MOD::Execute"_s, u"K-00000591"_s,
        {kCopy}, "Btn_cance1", FillReviewDate,
        {{.what = "the review date", .table = u"ZEP.FACTURACIONKELD"_s, .event = u"UPDATE"_s,
          .when = u"NEW.fecrevisionsc > '2000-01-01'"_s, .notDone = notAssigned},
         {.what = "the commit", .table = u"ZEP.FACTURACIONKELD"_s, .event = u"UPDATE"_s,
          .when = u"NEW.fecrevisionsc > '2000-01-01'"_s, .at = Refusal::At::Commit, .notDone = notAssigned}},
        u"SELECT CASE WHEN fecrevisionsc < '2000-01-01' THEN 'none' ELSE 'reviewed' END FROM ZEP.FACTURACIONKELD "
        "WHERE %1"_s.arg(kCopyWhere),
        u"reviewed"_s,
        {u"UPDATE ZEP.FACTURACIONKELD SET fecrevisionsc = '0001-01-01 00:00:00' WHERE %1"_s.arg(kCopyWhere)});
}

// "Seguimiento": "Cancelar Documento" on invoice A-00001234, its credit note
// NC-00001234 typed: both marked, one unit.
ZEP_REFUSED_WRITER(CancellationByItsNote)
{
    // Without a document's name, since the work concerns two of them.
    const QString notCancelled = u"No se pudo registrar la cancelación: "_s;
    // Both documents have the same number and differ in series, so the clause without a series
    // takes in the invoice and its note.
    const QString both = u"emfc = 1 AND scfc = 2 AND numfact = '00001234'"_s;
    // The invoice and the note are told apart by type, 1 and 3. Refusing the note's mark shows
    // that the invoice's goes back with it: the count must be 0 and not 1, and is 2 once done. The
    // commit step takes either mark. Setting back also clears the reason and the references the
    // two documents got to each other.
    return CollectionsPress<revenue::WWSEGUIMIENTOX>(
        "a document cancelled by its note", u"revenue/collections/PCANCELAFACT_MOD.cpp: PCANCELAFACT_MOD::Execute"_s,
        u"A-00001234"_s, OwnDocument(u"A"_s, u"00001234"_s) + OwnDocument(u"NC"_s, u"00001234"_s, 3), "qvBtn81",
        [] {
            // The dialog that asks for the note. It is looked for once, when the timer fires in
            // its loop.
            auto* s = OpenScreen<revenue::WWPCANCELAFACT>();
            if (!s)
                return;
            TypeInto(s->findChild<QLineEdit*>(u"edtQVVNumserx"_s), u"NC"_s);
            // Typed without zeros; the note's number is stored as 00001234.
            TypeInto(s->findChild<QLineEdit*>(u"edtQVVNumfactx"_s), u"1234"_s);
            QTest::mouseClick(s->Button(u"Btn_enter"_s), Qt::LeftButton);
        },
        {{.what = "the document's mark", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
          .when = u"NEW.cancelfac = 'X' AND NEW.tipdoc = 1"_s, .notDone = notCancelled},
         {.what = "the note's mark", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
          .when = u"NEW.cancelfac = 'X' AND NEW.tipdoc = 3"_s, .notDone = notCancelled},
         {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s, .when = u"NEW.cancelfac = 'X'"_s,
          .at = Refusal::At::Commit, .notDone = notCancelled}},
        u"SELECT COUNT(*) FROM ZEP.FACT WHERE %1 AND cancelfac = 'X'"_s.arg(both), u"2"_s,
        {u"UPDATE ZEP.FACT SET cancelfac = ' ', cvemovcan = 0, numserx = ' ', numfactx = ' ' WHERE %1"_s.arg(both)});
}

// "Facturas KELD": the commercial system's invoices of 2026 listed as the
// clerk moves into the grid, invoice KN ticked, "Enviar": its copy taken
// into collection control, a unit of its own.
ZEP_REFUSED_WRITER(InvoiceIntoCollectionControl)
{
    // The row helper gives the panel its opening and closing; the press is this case's own, as a
    // row has to be ticked.
    auto s = std::make_shared<RowScreen<revenue::WFACKELD>>();
    // Takes no branch: the panel lists the commercial system's invoices by year.
    s->show = [](revenue::WFACKELD& panel) { panel.QVObjDsp(); };
    // Fills the year and brings the list up, so that the press finds the rows.
    s->fill = [](revenue::WFACKELD& panel, RefusedWriterTest& t) {
        TypeInto(panel.findChild<QLineEdit*>(u"edtQVVAnio"_s), u"2026"_s);
        // Leaves the year's box first, which hands its value over before the grid gets the focus.
        panel.findChild<QLineEdit*>(u"edtQVVSuccve"_s)->setFocus();
        panel.Grid()->setFocus();   // moving into the grid lists the year
        t.Pump();
    };
    // The panel ends its run with a message that begins "Ya termine" and tells the refusal in that
    // one, so both steps look for this beginning. The query counts series KN alone, because the
    // year may hold other copies; the set-back deletes by the same series, and the commercial
    // system's own invoice stays to be taken again.
    return {
        .name = "an invoice of the commercial system taken into collection control",
        .covers = {u"revenue/collections/PLLENAFACTURAKELD_MOD.cpp: PLLENAFACTURAKELD_MOD::Execute"_s},
        .resetTables = kCollectionTables,
        // an invoice met as one under control already is the step's own case, told apart
        .steps = {{.what = "its copy", .table = u"ZEP.FACTURACIONKELD"_s, .event = u"INSERT"_s,
                   .notDone = u"Ya termine"_s, .except = {Refusal::Cause::Duplicate}},
                  {.what = "the commit", .table = u"ZEP.FACTURACIONKELD"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = u"Ya termine"_s}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                // The screen is taken for granted here; the open step of the same cause has made
                // it.
                revenue::WFACKELD& panel = *s->screen;
                bool ticked = false;
                for (int r = 0; r < panel.Model()->rowCount(); ++r)
                    if (panel.Model()->cellText(r, revenue::WFACKELD::ColSerie) == u"KN") {
                        // After the refusal the tick may still be there. The space bar would take
                        // it off, and "Enviar" would then have nothing to send.
                        if (!panel.Model()->ticked(r, revenue::WFACKELD::ColSeleccionado)) {
                            zeptest::ClickCell(panel.Grid(), panel.Model()->index(r, revenue::WFACKELD::ColSeleccionado));
                            QTest::keyClick(panel.Grid(), Qt::Key_Space);
                        }
                        ticked = true;
                    }
                // Not being listed is kept apart from not being written, which the query would
                // show in the same way.
                ASSERT_TRUE(ticked) << "invoice KN not listed";
                QTest::mouseClick(panel.Button(u"Btn_enter2"_s), Qt::LeftButton);
                t.Pump();
            },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM ZEP.FACTURACIONKELD WHERE numseriesc = 'KN'"_s,
        .done = u"1"_s,
        .back = {u"DELETE FROM ZEP.FACTURACIONKELD WHERE numseriesc = 'KN'"_s},
    };
}

// "Selección de Facturas para la Generación de CFDI de Pagos" of branch 1,
// unit 1: client TNO900101AB3 taken from its prompt, the period, the amount,
// the area, the bank, its account and the reference, "Renovar", invoice
// FPC-00000202 ticked for its whole balance, "Confirmar" and its question
// answered Yes: the receipt's number and consecutive, the receipt, its paid
// document, its distribution and the invoice's collected amount, one unit;
// then its stamp and its ZAVOD.
ZEP_REFUSED_WRITER(CollectedInvoicesReceipt)
{
    // The simulator is declared before the panel and so goes after it.
    struct State {
        std::unique_ptr<Stamping> stamping;
        std::unique_ptr<revenue::WCONSULTA_FACT> panel;
    };
    auto s = std::make_shared<State>();
    // As a field loses the focus it gives its value to the panel, so each text ends with Tab. A
    // name that finds no field stops the typing.
    const auto type = [](revenue::WCONSULTA_FACT& p, const char* field, const QString& text) {
        QLineEdit* e = p.Field(QString::fromLatin1(field));
        ASSERT_NE(e, nullptr) << field;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    };
    // Works the list with the keys: Home goes to the first entry and Down moves on until the
    // caption fits. The number of steps is limited by the count of entries, so a caption that is
    // missing ends in the assertion and not in an endless loop.
    const auto choose = [](revenue::WCONSULTA_FACT& p, const char* combo, const QString& entry) {
        auto* c = p.findChild<QComboBox*>(QString::fromLatin1(combo));
        ASSERT_NE(c, nullptr) << combo;
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; i < c->count() && c->currentText() != entry; ++i)
            QTest::keyClick(c, Qt::Key_Down);
        ASSERT_EQ(c->currentText(), entry);
    };
    // From FROM onwards, to be joined to a SELECT or a DELETE alike.
    const QString receipts = u"FROM ZEP.FACT WHERE numser = 'RC' AND tipdoc = 2 AND rfcfact = 'TNO900101AB3'"_s;
    // Stops after the series, because the receipt's number is drawn at the press.
    const QString notRecorded = u"No fue posible registrar el Recibo de la serie RC"_s;
    // For the three inserts the writer's sentence itself is taken as the words of a duplicate, so
    // a duplicate need not be told in the general phrase. The invoice's amount is reached by its
    // series FPC, as the receipt in the same table is of series RC. "0/0/owed" becomes
    // "1/1/collected". The stamp and the voucher follow a done press, so the set-back has to
    // delete the voucher's rows as well, children first, and then return the invoice's collected
    // amount to 0.
    return {
        .name = "the receipt of the collected invoices",
        .covers = {u"revenue/collected_invoice_selection/PaymentReceipt.cpp: revenue::collected::RecordReceipt"_s,
                   u"revenue/collected_invoice_selection/CollectedInvoices.cpp: PMARCAFOLIOSING_MOD::Execute"_s},
        .resetTables = kVoucherTables + QStringList{u"ZEP.PASECFDIPAGO"_s, u"ZEP.FACTCXC"_s, u"ZEP.FACT1"_s,
                                                    u"ZEP.FACT2"_s, u"ZEP.FACT"_s},
        .prepare = [s](RefusedWriterTest&) { s->stamping = std::make_unique<Stamping>(); },
        .steps = {{.what = "the receipt", .table = u"ZEP.FACT"_s, .event = u"INSERT"_s, .notDone = notRecorded,
                   .duplicate = notRecorded},
                  {.what = "its paid document", .table = u"ZEP.FACTCXC"_s, .event = u"INSERT"_s,
                   .notDone = notRecorded, .duplicate = notRecorded},
                  {.what = "its distribution", .table = u"ZEP.FACT2"_s, .event = u"INSERT"_s, .notDone = notRecorded,
                   .duplicate = notRecorded},
                  {.what = "the invoice's collected amount", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.numser = 'FPC'"_s, .notDone = notRecorded},
                  {.what = "the commit", .table = u"ZEP.FACTCXC"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = notRecorded}},
        .open =
            [s, type, choose](RefusedWriterTest& t) {
                // The long filling below happens on a new panel only; the second press uses it as
                // it stands.
                if (s->panel && s->panel->isOpen())
                    return;
                s->panel = std::make_unique<revenue::WCONSULTA_FACT>();
                revenue::WCONSULTA_FACT& p = *s->panel;
                p.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short branch = 1, unit = 1;
                QString environment = u"Produccion"_s;
                p.QVObjDsp(branch, unit, environment);
                t.Pump();
                // A child of the panel, so it goes with it. It looks every 50 ms for the list the
                // prompt button opens.
                auto* prompt = new QTimer(&p);
                QObject::connect(prompt, &QTimer::timeout, prompt, [prompt] {
                    auto* list = OpenScreen<revenue::WLISTASELECCION>();
                    if (!list)
                        return;
                    // The client is looked for by its RFC in whatever cell shows it, without
                    // relying on the order of the columns.
                    for (int r = 0; r < list->Model()->rowCount(); ++r)
                        for (int c = 0; c < list->Model()->columnCount(); ++c)
                            if (list->Model()->index(r, c).data().toString().trimmed() == u"TNO900101AB3") {
                                // Stopped before the list is accepted, so that no further tick
                                // picks in it while it closes.
                                prompt->stop();
                                zeptest::ClickCell(list->Grid(), list->Model()->index(r, c));
                                QTest::mouseClick(list->Button(u"Btn_enter"_s), Qt::LeftButton);
                                return;
                            }
                });
                prompt->start(50);
                // Does not return until the list is closed, which is why the timer runs
                // beforehand.
                QTest::mouseClick(p.Button(u"Btn_prompt"_s), Qt::LeftButton);
                // For a list that never came up: the timer would otherwise go on into the typing.
                prompt->stop();
                t.Pump();
                type(p, "Fechainicial", u"01/01/2020"_s);
                // The amount collected; the invoice ticked below is covered by it for its whole
                // balance.
                type(p, "Imp_cobrado", u"2320"_s);
                type(p, "Arearesp", u"10"_s);
                // The bank is chosen before the account, and both before the reference, in the
                // order of the form.
                choose(p, "dynQVVBnumban", u"BANAMEX"_s);
                choose(p, "cmbQVVBnumcta", u"01234567890"_s);
                type(p, "Referdepago", u"4455667788"_s);
                QTest::mouseClick(p.Button(u"Btn_refresh"_s), Qt::LeftButton);
                t.Pump();
                // The invoice is found by its folio and ticked; the method returns at once, and
                // the failure after the loop is for a list without it.
                for (int r = 0; r < p.Model()->rowCount(); ++r)
                    if (p.Model()->cellText(r, revenue::WCONSULTA_FACT::ColNumfact) == u"00000202") {
                        zeptest::ClickCell(p.Grid(), p.Model()->index(r, revenue::WCONSULTA_FACT::ColSeleccionado));
                        QTest::keyClick(p.Grid(), Qt::Key_Space);
                        t.Pump();
                        return;
                    }
                FAIL() << "invoice FPC-00000202 not listed";
            },
        .press =
            [s](RefusedWriterTest& t) {
                // Tick, amount and bank are still there from the opening, so the press is this
                // click alone.
                QTest::mouseClick(s->panel->Button(u"Confirmar"_s), Qt::LeftButton);
                t.Pump();
            },
        .close = [s](RefusedWriterTest& t) { zeptest::refusals::CloseScreen(s->panel, t); },
        .written = u"SELECT (SELECT COUNT(*) %1) || '/' || (SELECT COUNT(*) FROM ZEP.FACTCXC WHERE CxcNumSer = 'FPC') || "
                   "'/' || (SELECT CASE WHEN FactSaldoAct = 0 THEN 'owed' ELSE 'collected' END FROM ZEP.FACT WHERE "
                   "numser = 'FPC' AND numfact = '00000202')"_s.arg(receipts),
        .done = u"1/1/collected"_s,
        .back = {u"DELETE FROM ZOZIDIZER3.CEGAPMOVTOS WHERE CGMFACTFOLIO LIKE 'FPC%'"_s,
                 u"DELETE FROM ZOZIDIZER3.ZAVOD WHERE CgRecSerie = 'RC'"_s,
                 u"DELETE FROM ZEP.FACT2 WHERE numser = 'RC' AND NumFolioFact = '00000202'"_s,
                 u"DELETE FROM ZEP.FACTCXC WHERE CxcNumSer = 'FPC'"_s, u"DELETE %1"_s.arg(receipts),
                 u"UPDATE ZEP.FACT SET FactSaldoAct = 0 WHERE numser = 'FPC' AND numfact = '00000202'"_s},
    };
}

// The collected-invoice selection's spreadsheet twin on branch 1, unit 1.
struct SpreadsheetTwin {
    // One panel for both spreadsheet cases, though each has its own object and so its own folder.
    std::unique_ptr<revenue::WCON_FAC_EXC> panel;
    // Where the load's workbook is written; it is removed with the case.
    QTemporaryDir folder;

    // Nothing is typed: the two buttons work on the sheet's table or on a file.
    void Open(RefusedWriterTest& t)
    {
        if (panel && panel->isOpen())
            return;
        panel = std::make_unique<revenue::WCON_FAC_EXC>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        QString environment = u"Produccion"_s;
        panel->QVObjDsp(branch, unit, environment);
        t.Pump();
    }
    void Close(RefusedWriterTest& t) { zeptest::refusals::CloseScreen(panel, t); }
};

// Empties the sheet's table and puts in one line, L1, that names invoice FPC-00000202. As the
// first statement clears the table, the list can be executed again at any time, which lets it
// serve as preparation and as set-back.
const QStringList kSheetLines = {
    u"DELETE FROM ZEP.PASECFDIPAGO"_s,
    u"INSERT INTO ZEP.PASECFDIPAGO (FACTURAFOLIOEXC, NUMSEREXC, NUMFACTEXC) VALUES ('L1', 'FPC', '00000202')"_s};

// "Marca Con Excel": every line of the sheet marked with the document it
// names, one unit.
ZEP_REFUSED_WRITER(SpreadsheetMarks)
{
    // The workbook's folder is not used here; the sheet's line comes from the statements above.
    auto s = std::make_shared<SpreadsheetTwin>();
    // The statement's refusal names the line, the commit's speaks of the marks as a whole, hence
    // two beginnings. An unmarked line has a null in NOEXISTE, which COALESCE turns into a dash,
    // so the reading is "-" before and "S" after. The set-back writes the line anew without a
    // mark.
    return {
        .name = "the spreadsheet's marks",
        .covers = {u"revenue/collected_invoice_selection/CollectedInvoices.cpp: PMARCAEXCEL_MOD::Execute"_s},
        .resetTables = {u"ZEP.PASECFDIPAGO"_s},
        .prepare = [](RefusedWriterTest& t) { t.Exec(kSheetLines); },
        .steps = {{.what = "a line's mark", .table = u"ZEP.PASECFDIPAGO"_s, .event = u"UPDATE"_s,
                   .notDone = u"No se pudo marcar el renglón L1 de la hoja: "_s},
                  {.what = "the commit", .table = u"ZEP.PASECFDIPAGO"_s, .event = u"UPDATE"_s,
                   .at = Refusal::At::Commit, .notDone = u"No se pudieron guardar las marcas de la hoja: "_s}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                QTest::mouseClick(s->panel->Button(u"qvBtn64"_s), Qt::LeftButton);
                t.Pump();
            },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COALESCE(NOEXISTE, '-') FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = 'L1'"_s,
        .done = u"S"_s,
        .back = kSheetLines,
    };
}

// "Carga Excel": a workbook of one line chosen in the file dialog: the
// sheet's table emptied and its line written, one unit.
ZEP_REFUSED_WRITER(SpreadsheetLoad)
{
    // The folder is part of this object, so the workbook written in the preparation is still there
    // at the second press.
    auto s = std::make_shared<SpreadsheetTwin>();
    // The load empties the table and fills it in one unit. The table is empty at the start, so a
    // refused load reads 0 and a done one 1; a line written twice would give 2. Both steps have
    // the same beginning, since the load is told as a whole.
    return {
        .name = "the load of a collections workbook",
        .covers = {u"revenue/collected_invoice_selection/WorkbookImport.cpp: revenue::collected::LoadWorkbook"_s,
                   u"revenue/collected_invoice_selection/WorkbookImport.cpp: revenue::collected::ChooseAndLoadWorkbook"_s},
        .resetTables = {u"ZEP.PASECFDIPAGO"_s},
        .prepare =
            [s](RefusedWriterTest& t) {
                t.Exec({u"DELETE FROM ZEP.PASECFDIPAGO"_s});
                // A sheet with one line and no heading: its first row is data already. Columns 1
                // to 3 hold the line's name, the series and the folio.
                qv::workbook::Workbook book;
                book.SetText(1, 1, u"L7"_s);
                book.SetText(1, 2, u"FPC"_s);
                book.SetText(1, 3, u"00000202"_s);
                // Saved once; both presses read the same file. A file that could not be written
                // ends the case before a dialog is opened.
                ASSERT_TRUE(book.Save(s->folder.filePath(u"cobranza.xlsx"_s)));
            },
        .steps = {{.what = "the line", .table = u"ZEP.PASECFDIPAGO"_s, .event = u"INSERT"_s,
                   .notDone = u"No se cargó ninguna factura: "_s},
                  {.what = "the commit", .table = u"ZEP.PASECFDIPAGO"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = u"No se cargó ninguna factura: "_s}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                const QString file = s->folder.filePath(u"cobranza.xlsx"_s);
                // the file's name typed into the dialog once it is shown and
                // settled (input reaches it then), and taken with Enter; typed
                // again should the dialog still stand a while later; a dialog
                // that will not take it is closed after a while, so that the
                // press ends (and the case fails) rather than hangs
                auto* dialogs = new QTimer(s->panel.get());
                // Counts the ticks at which a shown file dialog was met, kept outside the lambda
                // so that it lasts from one tick to the next.
                auto seen = std::make_shared<int>(0);
                QObject::connect(dialogs, &QTimer::timeout, dialogs, [file, seen] {
                    // The dialog is found among the top-level windows. It must be exposed as well
                    // as visible, since keys sent before the window is on the screen can be lost.
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* d = qobject_cast<QFileDialog*>(w);
                            d && d->isVisible() && d->windowHandle() && d->windowHandle()->isExposed()) {
                            auto* name = d->findChild<QLineEdit*>(u"fileNameEdit"_s);
                            if (!name)
                                return;
                            // At 20 ms a tick, the name is typed at counts 5, 105, 205 and so on:
                            // about a tenth of a second after the dialog appears, then every two
                            // seconds while it stays.
                            ++*seen;
                            if (*seen > 1500) {   // some 30 s, on a loaded machine too
                                ADD_FAILURE() << "the file dialog did not take " << file.toStdString();
                                d->reject();
                                return;
                            }
                            if (*seen % 100 != 5)   // settled first; then again every 2 s
                                return;
                            // The name box may open its list of suggestions. It is closed first,
                            // because it would take the Return meant for the dialog.
                            if (QWidget* popup = QApplication::activePopupWidget())
                                QTest::keyClick(popup, Qt::Key_Escape);
                            name->setFocus();
                            // Replaces what an earlier try left, so that a second typing does not
                            // join two paths.
                            name->selectAll();
                            QTest::keyClicks(name, file);
                            QTest::keyClick(name, Qt::Key_Return);
                            return;
                        }
                });
                // Runs before the click, which returns once the dialog is closed and the load has
                // ended.
                dialogs->start(20);
                QTest::mouseClick(s->panel->Button(u"qvBtnCargaExcel"_s), Qt::LeftButton);
                dialogs->stop();
                // Released later and not at once, so that a tick still on its way finds the timer
                // alive.
                dialogs->deleteLater();
                t.Pump();
            },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT COUNT(*) FROM ZEP.PASECFDIPAGO WHERE FACTURAFOLIOEXC = 'L7'"_s,
        .done = u"1"_s,
        .back = {u"DELETE FROM ZEP.PASECFDIPAGO"_s},
    };
}

// "Documentos Pendientes x Timbrar" of branch 1, unit 1 on a year and a type
// of document: a document taken (a click on its row, "Aceptar") where the
// action needs one, then the action's button, its question answered Yes.
struct PendingStampingPanel {
    // Shared by the cases of this panel; those that stamp hold it together with a simulator.
    std::unique_ptr<revenue::WABCPORTIMBRAR> panel;

    // Opens without listing, as the year and the type of document belong to the press.
    void Open(RefusedWriterTest& t)
    {
        if (panel && panel->isOpen())
            return;
        panel = std::make_unique<revenue::WABCPORTIMBRAR>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1, warehouse = 0;
        QString environment = u"Produccion"_s;
        panel->QVObjDsp(branch, unit, warehouse, environment);
        t.Pump();
    }
    // The year 2026 typed and the type of document chosen: the documents
    // listed.
    void List(RefusedWriterTest& t, const QString& type)
    {
        // Fatal here means that the caller must ask for the failure itself before it goes on.
        ASSERT_TRUE(panel && panel->isOpen());
        TypeInto(qobject_cast<QLineEdit*>(panel->Control(u"edtQVVAyofact1"_s)), u"2026"_s);
        auto* filter = qobject_cast<QComboBox*>(panel->Control(u"cmbQVVTipofiltro"_s));
        ASSERT_NE(filter, nullptr);
        // The entry is looked up by its caption. An unknown caption gives -1, which no entry has.
        zeptest::Choose(filter, filter->findText(type));
        t.Pump();
    }
    // The row of document PT-<number> in the list, -1 when it is not listed.
    int Row(const QString& number) const
    {
        // Series and folio are both compared, columns 2 and 3, as shown on the screen.
        for (int r = 0; r < panel->Model()->rowCount(); ++r)
            if (panel->Model()->data(panel->Model()->index(r, 2), Qt::DisplayRole).toString() == u"PT" &&
                panel->Model()->data(panel->Model()->index(r, 3), Qt::DisplayRole).toString() == number)
                return r;
        return -1;
    }
    void Press(RefusedWriterTest& t, const QString& type, const QString& number, const char* button)
    {
        // The list is made afresh each time, so that a document that left it after the first press
        // is not taken from an old row.
        List(t, type);
        // An ASSERT that fails in List leaves only List, so the failure is asked for here before
        // the grid is used.
        if (::testing::Test::HasFatalFailure())
            return;
        // An action on the whole list, such as the SAT complement, passes an empty number and goes
        // straight to its button.
        if (!number.isEmpty()) {
            const int row = Row(number);
            ASSERT_GE(row, 0) << "PT-" << number.toStdString() << " not listed";
            // The row is clicked and then taken with "Aceptar", since the actions work on the
            // document taken.
            gridtest::Click(panel->Grid(), row, 3);
            QTest::mouseClick(panel->Button(u"Btn_cance1"_s), Qt::LeftButton);
            t.Pump();
        }
        QTest::mouseClick(panel->Button(QString::fromLatin1(button)), Qt::LeftButton);
        t.Pump();
    }
    void Close(RefusedWriterTest& t) { zeptest::refusals::CloseScreen(panel, t); }
};

// What a case of the pending-stamping panel that stamps needs: the services
// simulator and the panel.
struct StampingPanel {
    // Stands before the panel, so the panel is destroyed while the simulator still answers.
    std::unique_ptr<Stamping> stamping;
    PendingStampingPanel panel;
};

// A write of a document's row refused at its statement and at its commit.
QList<RefusedStep> RowAndCommit(const char* what, const QString& when, const QString& notDone)
{
    // Both steps share the condition, so the commit is refused for the same update the statement
    // step meets. The table is fixed: it fits cases whose unit is one update of ZEP.FACT. The
    // beginning is shared as well.
    return {{.what = what, .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s, .when = when, .notDone = notDone},
            {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s, .when = when,
             .at = Refusal::At::Commit, .notDone = notDone}};
}

// "Cancelar Folio" on invoice PT-00000001, never stamped: its control folio
// marked cancelled.
ZEP_REFUSED_WRITER(ControlFolioCancelled)
{
    // Without a simulator, as a folio that was never stamped is cancelled in the database alone.
    auto s = std::make_shared<PendingStampingPanel>();
    // Stops before the document's name, so the check does not depend on how the writer spells it.
    const QString notCancelled = u"No se canceló el folio del documento "_s;
    // The query asks for type 1, because a credit note has the same series and number. Reading the
    // mark itself shows the blank before and the X after. The document must be listed again for
    // the next cause, which the set-back brings about by taking the mark away.
    return {
        .name = "the cancellation of a document's control folio",
        .covers = {u"revenue/pending_stamping/PCANCELAFOLIOFACT_MOD.cpp: PCANCELAFOLIOFACT_MOD::Execute"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s},
        .steps = RowAndCommit("the mark", u"NEW.cancelfac = 'X'"_s, notCancelled),
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Facturas"_s, u"00000001"_s, "qvBtn39"); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT cancelfac FROM ZEP.FACT WHERE numser = 'PT' AND numfact = '00000001' AND tipdoc = 1"_s,
        .done = u"X"_s,
        .back = {u"UPDATE ZEP.FACT SET cancelfac = ' ' WHERE numser = 'PT' AND numfact = '00000001'"_s},
    };
}

// "Timbrar" on invoice PT-00000001 while the stamping service refuses the
// stamp: the run first makes the portal reports that failed before (here
// PT-00000009's), each mark cleared and committed once the portal took it.
ZEP_REFUSED_WRITER(PendingPortalReports)
{
    // The simulator here has two parts: it refuses the stamp and takes the portal's report.
    auto s = std::make_shared<StampingPanel>();
    // The document whose report is still due, another than the one the clerk presses for.
    const QString reported = u"numser = 'PT' AND numfact = '00000009'"_s;
    // Tells that the portal was reached: the report cannot be taken back, and only its mark is
    // left over.
    const QString notMarked = u"Se avisó al portal (Polizas) del documento "_s;
    // The clerk's press is for document 1, while the query watches document 9, whose mark goes
    // from 1 to 0. Document 1 must stay unstamped so that it is listed for the next press too. A
    // refused clearing leaves the mark, and the next run reports again; the portal may thus hear
    // of one document twice. The set-back puts the mark to 1 for the next cause.
    return {
        .name = "the portal reports made again",
        .covers = {u"revenue/cfdi/StampedUuid.cpp: revenue::cfdi::ReportPendingToPortal"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s},
        .prepare =
            [s](RefusedWriterTest& t) {
                s->stamping = std::make_unique<Stamping>();
                // Has to come before the first press, as a stamp that went through would take
                // document 1 out of the list.
                s->stamping->sim.Refuse();
                // A document already stamped, with its UUID and version, which lacks just the
                // portal's report.
                t.Exec({u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, "
                        "nomcliente, rfcfact, FolioFiscal, CfdiVersion, FacPolizasPend, FacMov151, fecfact) VALUES (1, "
                        "1, 0, 'PT', '00000009', 2, 1, 10, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', "
                        "'7C1D2E3F-4A5B-4C6D-8E7F-9A0B1C2D3E4F', '3.3', 1, 0, '2026-05-01 00:00:00')"_s});
            },
        .steps = RowAndCommit("the report's mark cleared", u"NEW.FacPolizasPend = 0"_s, notMarked),
        .open = [s](RefusedWriterTest& t) { s->panel.Open(t); },
        .press = [s](RefusedWriterTest& t) { s->panel.Press(t, u"Facturas"_s, u"00000001"_s, "qvBtn28"); },
        .close = [s](RefusedWriterTest& t) { s->panel.Close(t); },
        .written = u"SELECT FacPolizasPend FROM ZEP.FACT WHERE %1"_s.arg(reported),
        .done = u"0"_s,
        .back = {u"UPDATE ZEP.FACT SET FacPolizasPend = 1 WHERE %1"_s.arg(reported)},
    };
}

namespace {

// The whole key with the type of document, since the credit note PT-00000001 would fit without it.
const QString kPendingInvoice = u"emfc = 1 AND scfc = 1 AND alfc = 0 AND numser = 'PT' AND numfact = '00000001' AND "
                                "tipdoc = 1"_s;
// PT-00000001 and a copy of it under folio 11 set back as never sent (the
// credit note of the same series and folio took the invoice's UUID with it).
const QStringList kPendingUnsent = {
    u"UPDATE ZEP.FACT SET FolioFiscal = ' ', CfdiVersion = ' ', FacTimbrando = ' ', FacPolizasPend = 0 WHERE "
    "emfc = 1 AND scfc = 1 AND numser = 'PT' AND numfact IN ('00000001', '00000011')"_s};

// A copy of PT-00000001 under folio 11: another invoice waiting for its stamp.
QStringList PendingCopy()
{
    // The columns once, with %1 in the place of the number. Filled with the column's name it is
    // the list of the INSERT, and filled with a literal it is the list of the SELECT: "numser,
    // numfact, tipcte" against "numser, '00000011', tipcte". The UUID, the version and the
    // stamping mark are not among them, so the copy begins as never sent.
    const QString header = u"emfc, scfc, alfc, numser, %1, tipcte, tipdoc, fcnomemp, fcnomsuc, fcnomalm, ncliente, "
                           "ncliente2, nomcliente, rfcfact, domicilio, domicilio2, ciudadfact, FactCodPos, fecfact, "
                           "fecfact2, comentfact, f_CveFormaPago, f_CveMetodoPago, f_CveUsoCFDI, f_CodigoPostal, "
                           "f_CveRegimenFiscal, DesctoFact, retban, factreten, banpagare, cancelfac, statuspago, "
                           "FacMov151, FacFolCore, FacTipoCoreNe, ultconse, factayo"_s;
    // The same device for the lines. A column added to one of the lists is copied without further
    // change, as both halves come from it.
    const QString lines = u"emfc, scfc, alfc, numser, %1, tipcte, tipdoc, consfac, cantidad, descrip, puni, ivalin, "
                          "suc, Uoperativa, ppartida, impnvoiva, TasaIeps, IvaIeps, UnidadMed, AreaZavodFac, f_CveArt, "
                          "f_ClaveProdServ, f_ClaveUnidad"_s;
    // The header goes first, then its lines. The three parts are filled in by one call, the
    // condition being that of the original invoice.
    return {u"INSERT INTO ZEP.FACT (%1) SELECT %2 FROM ZEP.FACT WHERE %3"_s.arg(
                header.arg(u"numfact"_s), header.arg(u"'00000011'"_s), kPendingInvoice),
            u"INSERT INTO ZEP.FACT1 (%1) SELECT %2 FROM ZEP.FACT1 WHERE %3"_s.arg(
                lines.arg(u"numfact"_s), lines.arg(u"'00000011'"_s), kPendingInvoice)};
}

} // namespace

// "Timbrar" on invoice PT-00000001, which charges a penalty's delivery note
// and invoices a remission: its UUID stored with its spread to the note's
// line, its budget row and the remissions' register, in one unit. Refused,
// the document stays as sent without its answer (its stamping mark), and the
// next "Timbrar" finds its UUID through the lookup service and stores and
// spreads it whole without stamping it again.
ZEP_REFUSED_WRITER(StampedUuidSpread)
{
    struct State : StampingPanel {
        // How many stamps the service should have given so far. It is raised by one at each close,
        // so after the third cause 3 are expected; a second stamp by the press that follows a
        // refusal would show as one too many.
        int stamps = 0;
    };
    auto s = std::make_shared<State>();
    // Says that the stamp was made and goes on with the UUID, which is new at each cause and so
    // cannot be part of the text.
    const QString notStored = u"El documento PT-00000001 (Factura) fue timbrado con el UUID "_s;
    // A condition with the column left open. It is filled in for the four columns that take the
    // UUID, so they are judged alike.
    const QString uuidIn = u"LENGTH(TRIM(%1)) = 36"_s;
    // Undoes the spread in its four places: the document, the budget row, the register of
    // remissions and the delivery note's line. Blanks are written, as the rows were inserted, and
    // the stamping mark goes with the document.
    const QStringList unspread = kPendingUnsent + QStringList{
        u"UPDATE ZEP.FACT2 SET CgFolioCFDI = ' ' WHERE numser = 'PT' AND NumFolioFact = '00000001'"_s,
        u"UPDATE ZEP.REMISIONFACTURADA SET RFFolioFiscal = ' ' WHERE RFNumSer = 'PT' AND RFFolioFact = '00000001'"_s,
        u"UPDATE ZEP.CARGA1 SET factur = ' ', FacturUUID = ' ' WHERE notent = 9911"_s};
    // The three tables the UUID is spread to are refused in turn, and the commit after them. A
    // refused press must read "sin UUID/0/0/0": the document itself may not keep a UUID the others
    // lack. The next press gives "con UUID/1/1/1". Reading all four at once shows a spread that
    // stopped halfway, which a query on the document alone would miss.
    return {
        .name = "the UUID's store with its spread",
        .covers = {u"revenue/cfdi/StampedUuid.cpp: revenue::cfdi::StoreUuid"_s},
        .resetTables = {u"ZEP.CARGA1"_s, u"ZEP.REMISIONFACTURADA"_s, u"ZEP.FACT2"_s, u"ZEP.FACT1"_s, u"ZEP.FACT"_s},
        .prepare =
            [s](RefusedWriterTest& t) {
                // The simulator remembers what it stamped, and the lookup of the second press
                // depends on that memory.
                s->stamping = std::make_unique<Stamping>();
                // Joins the invoice to note 9911 and to remission 7011, and puts in one row for
                // each of the three tables, without a UUID.
                t.Exec({u"UPDATE ZEP.FACT SET FacTipoCoreNe = 20, FacFolCore = 9911 WHERE %1"_s.arg(kPendingInvoice),
                        u"INSERT INTO ZEP.CARGA1 (aniio, provcls, provnum, tiporne, notent, linea, crecib, factur, "
                        "FacturUUID, emprempr, emprsuc, empralma) VALUES (2026, 1, 31, 20, 9911, 1, 0, ' ', ' ', 1, 1, "
                        "'0')"_s,
                        u"INSERT INTO ZEP.FACT2 (SucCve, UopCve, AlmCve, numser, ConsecutivoFact, FolioFactTmp1, "
                        "CgSucOriF, CgUniOriF, CgPartidaF, OrdenDoctoF, AlmDoctoF, CgCanalF, CgFolioCFDI, NumFolioFact, "
                        "CgTpoDocF) VALUES (1, 1, 0, 'PT', '00000001', '00000021', 5, 1, 41010001, 7011, 7, 1, ' ', "
                        "'00000001', 1)"_s,
                        u"INSERT INTO ZEP.REMISIONFACTURADA (RFSucCve, RFUopCve, RFAlmCve, RFNumSer, RFConsecutivo, "
                        "RFOrdenDocto, RFCanal, RFFolioFactTmp, RFFolioFact, RFFolioFiscal) VALUES (5, 1, 7, 'PT', "
                        "'00000001', 7011, 1, '00000021', '00000001', ' ')"_s});
            },
        .steps = {{.what = "the delivery note's line", .table = u"ZEP.CARGA1"_s, .event = u"UPDATE"_s,
                   .notDone = notStored},
                  {.what = "the budget row", .table = u"ZEP.FACT2"_s, .event = u"UPDATE"_s, .notDone = notStored},
                  {.what = "the remissions' register", .table = u"ZEP.REMISIONFACTURADA"_s, .event = u"UPDATE"_s,
                   .notDone = notStored},
                  {.what = "the commit", .table = u"ZEP.FACT2"_s, .event = u"UPDATE"_s, .at = Refusal::At::Commit,
                   .notDone = notStored}},
        .open = [s](RefusedWriterTest& t) { s->panel.Open(t); },
        .press = [s](RefusedWriterTest& t) { s->panel.Press(t, u"Facturas"_s, u"00000001"_s, "qvBtn28"); },
        .close =
            [s](RefusedWriterTest& t) {
                // one stamp for the refused press and the next one together
                EXPECT_EQ(s->stamping->sim.Stamps(u"PT"_s, u"00000001"_s), ++s->stamps) << "stamped again";
                // Closed after the stamps are counted. The count runs here and not in the press,
                // because it takes in both presses of the cause.
                s->panel.Close(t);
            },
        .written = u"SELECT CASE WHEN %1 THEN 'con UUID' ELSE 'sin UUID' END || '/' || (SELECT COUNT(*) FROM ZEP.CARGA1 "
                   "WHERE notent = 9911 AND %2) || '/' || (SELECT COUNT(*) FROM ZEP.FACT2 WHERE numser = 'PT' AND "
                   "NumFolioFact = '00000001' AND %3) || '/' || (SELECT COUNT(*) FROM ZEP.REMISIONFACTURADA WHERE "
                   "RFNumSer = 'PT' AND RFFolioFact = '00000001' AND %4) FROM ZEP.FACT WHERE %5"_s
                       .arg(uuidIn.arg(u"FolioFiscal"_s), uuidIn.arg(u"FacturUUID"_s), uuidIn.arg(u"CgFolioCFDI"_s),
                            uuidIn.arg(u"RFFolioFiscal"_s), kPendingInvoice),
        .done = u"con UUID/1/1/1"_s,
        .back = unspread,
    };
}

// "Timbrar" on the first invoice the panel lists waiting for its stamp: once
// the portal took the report of its UUID, the document's mark that the
// portal was still to be told is cleared. Refused, the mark stays, and the
// next stamping run (the next invoice's "Timbrar") tells the portal again
// and clears it.
ZEP_REFUSED_WRITER(PortalReportMark)
{
    // Two invoices are needed for this case, while a single panel does for both presses.
    auto s = std::make_shared<StampingPanel>();
    // Names the document whose mark stayed, with its type.
    const QString notMarked = u"Se avisó al portal (Polizas) del documento PT-00000001 (Factura), pero no se pudo "
                              "registrar el aviso: "_s;
    // Asks for the step from 1 to 0 and not for the value 0 alone. The stamp writes the document
    // several times while the mark is 0, and those updates have to go through.
    const QString cleared = u"NEW.FacPolizasPend = 0 AND OLD.FacPolizasPend = 1"_s;
    // The two presses are for different invoices. A refused press stamps document 1, reports it
    // and fails to clear its mark; the next press takes document 11, whose run reports and clears
    // document 1 first. The query looks at document 1 throughout and wants both the UUID and the
    // cleared mark. The set-back returns both invoices to unsent, so the next cause starts with
    // the two of them listed.
    return {
        .name = "the portal's report of a stored UUID",
        .covers = {u"revenue/cfdi/StampedUuid.cpp: revenue::cfdi::ReportDocumentToPortal"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s},
        .prepare =
            [s](RefusedWriterTest& t) {
                s->stamping = std::make_unique<Stamping>();
                // The second invoice is copied from the first while that one is still unstamped.
                t.Exec(PendingCopy());
            },
        .steps = RowAndCommit("the report's mark cleared", cleared, notMarked),
        .open = [s](RefusedWriterTest& t) { s->panel.Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                // Listed in advance to learn which of the two is still waiting; Press lists it
                // once more for itself.
                s->panel.List(t, u"Facturas"_s);
                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                // True at the refused press. After it the first invoice has its UUID and has left
                // the list, so the copy is taken in its place.
                const bool first = s->panel.Row(u"00000001"_s) >= 0;
                s->panel.Press(t, u"Facturas"_s, first ? u"00000001"_s : u"00000011"_s, "qvBtn28");
            },
        .close = [s](RefusedWriterTest& t) { s->panel.Close(t); },
        .written = u"SELECT CASE WHEN LENGTH(TRIM(FolioFiscal)) = 36 AND FacPolizasPend = 0 THEN 'avisado' ELSE "
                   "'sin aviso' END FROM ZEP.FACT WHERE %1"_s.arg(kPendingInvoice),
        .done = u"avisado"_s,
        .back = kPendingUnsent,
    };
}

// "Timbrar" on invoice PT-00000001, which another program sent long ago and
// left marked, while the stamping service refuses the stamp: nothing was
// stamped, and the document's mark is cleared. Refused, this program's mark
// stays, as after a lost answer; the next "Timbrar" asks the lookup service
// first and clears it once the service refuses the stamp again.
ZEP_REFUSED_WRITER(StampingMarkReleased)
{
    // The service refuses throughout this case, so the document stays on the list for each press.
    auto s = std::make_shared<StampingPanel>();
    // The document is named with its type, as the credit note has the same number.
    const QString notCleared = u"No se quitó la marca de envío a timbrar del documento PT-00000001 (Factura): "_s;
    // Fits an update that empties a mark which was filled. Blanks are cut on both sides, since an
    // empty mark may be stored as a blank. The setting of this program's own mark, which comes
    // first, does not fit and goes through.
    const QString released = u"TRIM(NEW.FacTimbrando) = '' AND TRIM(OLD.FacTimbrando) <> ''"_s;
    // A mark of another program from the year 2020, too old to be one still at work. It is written
    // again at each set-back, since a done press clears it.
    const QStringList leftLongAgo = {
        u"UPDATE ZEP.FACT SET FacTimbrando = '2020-01-02 03:04:05 otro-equipo/OTRO/4242/abc' WHERE %1"_s.arg(
            kPendingInvoice)};
    // A refused clearing leaves a mark and a done one leaves none; the query treats null and
    // blanks alike as none. No stamp may come of it: the close step asks the simulator for the
    // stamps it stored and expects 0 after both presses.
    return {
        .name = "the stamping mark cleared after a refused stamp",
        .covers = {u"revenue/cfdi/StampingMark.cpp: revenue::cfdi::ReleaseStampingMark"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s},
        .prepare =
            [s, leftLongAgo](RefusedWriterTest& t) {
                // Made here and told at once to refuse, before the first press can reach it.
                s->stamping = std::make_unique<Stamping>();
                s->stamping->sim.Refuse();
                // Last, so that the old mark is there when the fixture takes its first reading.
                t.Exec(leftLongAgo);
            },
        .steps = RowAndCommit("the mark cleared", released, notCleared),
        .open = [s](RefusedWriterTest& t) { s->panel.Open(t); },
        .press = [s](RefusedWriterTest& t) { s->panel.Press(t, u"Facturas"_s, u"00000001"_s, "qvBtn28"); },
        .close =
            [s](RefusedWriterTest& t) {
                EXPECT_EQ(s->stamping->sim.Stamped().size(), 0) << "a refused stamp stored";
                // The panel goes after the simulator was asked; the simulator itself stays for the
                // next cause.
                s->panel.Close(t);
            },
        .written = u"SELECT CASE WHEN TRIM(FacTimbrando) = '' OR FacTimbrando IS NULL THEN 'sin marca' ELSE 'marcado' "
                   "END FROM ZEP.FACT WHERE %1"_s.arg(kPendingInvoice),
        .done = u"sin marca"_s,
        .back = leftLongAgo,
    };
}

// The put back of the mark that was there before a stamp that sent nothing:
// refused, this program's own mark stays, which says the same (the document
// went out and stays to be resolved), so that a refused press and a done one
// leave one row; its telling and the next stamp's asking first are held by
// their own test.
ZEP_REFUSED_WRITER_HELD_BY(StampingMarkRestored, "revenue/cfdi/StampingMark.cpp: revenue::cfdi::RestoreStampingMark",
                           "tests/cfdi/CfdiStampTest.cpp",
                           "CfdiStamp.AMarkTheDatabaseDoesNotPutBackIsToldAndTheNextStampAsksFirst",
                           "a refused put back leaves this program's mark, as the done press's next take reads it");

// "Complemento SAT" on the year's credit notes: every bonus note completed
// with what the authority asks, one unit.
ZEP_REFUSED_WRITER(SatComplement)
{
    // Works in the database alone, so the panel is used without a simulator.
    auto s = std::make_shared<PendingStampingPanel>();
    // Speaks of the complement as a whole, as one refusal undoes it for the year's notes together.
    const QString notCompleted = u"No se pudo guardar el complemento de informacion del SAT: "_s;
    // The credit note that has the number of the pending invoice; type 3 sets it apart.
    const QString note = u"numser = 'PT' AND numfact = '00000001' AND tipdoc = 3"_s;
    // The lines and the header are refused in turn. The header's condition asks for the use code
    // G02 that the complement writes, which a note of the demo does not have: it reads G03 before.
    // The empty number in the press means that no document is taken, because the button works on
    // the list. The set-back returns the use code, the form of payment and the product code of the
    // lines, the last for the steps that wait for a change of the lines.
    return {
        .name = "the SAT complement of the bonus notes",
        .covers = {u"revenue/penalty/PCOMPLEMENTASSFSAT_MOD.cpp: PCOMPLEMENTASSFSAT_MOD::Execute"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s},
        .steps = {{.what = "a note's lines", .table = u"ZEP.FACT1"_s, .event = u"UPDATE"_s, .notDone = notCompleted},
                  {.what = "its header", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.f_CveUsoCFDI = 'G02'"_s, .notDone = notCompleted},
                  {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.f_CveUsoCFDI = 'G02'"_s, .at = Refusal::At::Commit, .notDone = notCompleted}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t, u"Notas de Crédito"_s, QString(), "qvBtn40"); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT f_CveUsoCFDI FROM ZEP.FACT WHERE %1"_s.arg(note),
        .done = u"G02"_s,
        .back = {u"UPDATE ZEP.FACT SET f_CveUsoCFDI = 'G03', f_CveFormaPago = 3 WHERE %1"_s.arg(note),
                 u"UPDATE ZEP.FACT1 SET f_ClaveProdServ = '50192100' WHERE %1"_s.arg(note)},
    };
}

// The movement-151 pass panel's "Saldos Fact": the collected amount of every
// invoice the collections spreadsheet names back to zero, one unit.
ZEP_REFUSED_WRITER(SpreadsheetBalances)
{
    // The row helper opens and closes the panel; nothing is typed, so no fill function is set.
    auto s = std::make_shared<RowScreen<revenue::WCONSULTA151PASE>>();
    s->show = [](revenue::WCONSULTA151PASE& panel) { panel.QVObjDsp(short(1), short(1)); };
    // The invoice that line L1 of the sheet names. The sheet's line and this clause must keep to
    // the same document.
    const QString invoice = u"numser = 'FPC' AND numfact = '00000202'"_s;
    // An amount other than 0, so that there is something to clear; 100 has no further meaning for
    // the query.
    const QStringList collected = {u"UPDATE ZEP.FACT SET FactSaldoAct = 100 WHERE %1"_s.arg(invoice)};
    // The statement's refusal names the invoice and the commit's speaks of the invoices, so the
    // beginnings differ. The query asks whether the amount is 0 and answers with a word,
    // "collected" before and "none" after. The sheet is read by this work and not changed, so the
    // set-back concerns the invoice alone.
    return {
        .name = "the spreadsheet's invoices' balances",
        .covers = {u"revenue/collected_invoice_selection/CollectedInvoices.cpp: PACT_SALDOS_MOD::Execute"_s},
        .resetTables = {u"ZEP.PASECFDIPAGO"_s, u"ZEP.FACT"_s},
        .prepare =
            [collected](RefusedWriterTest& t) {
                // The sheet's line first, then the invoice's amount; the two do not depend on each
                // other.
                t.Exec(kSheetLines);
                t.Exec(collected);
            },
        .steps = {{.what = "an invoice's balance", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.FactSaldoAct = 0"_s,
                   .notDone = u"No se pudo guardar el saldo de la factura FPC-00000202: "_s},
                  {.what = "the commit", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.FactSaldoAct = 0"_s, .at = Refusal::At::Commit,
                   .notDone = u"No se pudo guardar el saldo de las facturas: "_s}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press =
            [s](RefusedWriterTest& t) {
                // This button is found by its caption-like name and not by a number as on the
                // other panels.
                QTest::mouseClick(s->screen->Button(u"Saldos Fact"_s), Qt::LeftButton);
                t.Pump();
            },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT CASE WHEN FactSaldoAct = 0 THEN 'none' ELSE 'collected' END FROM ZEP.FACT WHERE %1"_s.arg(
            invoice),
        .done = u"none"_s,
        .back = collected,
    };
}

// "Actualiza Empleados" of the menu: the personnel of the human-resources
// database made employees of branch 1, unit 1 (a known one takes its area
// and account), one unit.
ZEP_REFUSED_WRITER(EmployeesRefreshed)
{
    // Employee 1502 as known from before, with area 3 and an old name. It is inserted once at the
    // start and again after each set-back.
    const QString known = u"INSERT INTO ZEP.EMPLEADOS (emep, scep, numemp, alep, nomemp, rfcemp, cvepto, arearesp, "
                          "ctaemp, are2005, puesto, nomare05) VALUES (1, 1, 1502, 0, 'NOMBRE ANTERIOR', "
                          "'XXXX000000XX0', 'OLD', 3, '111', 3, 'P', 'A')"_s;
    // One beginning for the three steps, as the whole refresh is one unit.
    const QString notDone = u"Empleados no actualizados: "_s;
    // Two people are new and one is known, so the work both inserts and updates, and each is
    // refused by itself. The reading "0/3" becomes "2/7": two new employees, and the known one in
    // area 7 in place of 3. A refusal at the update must also take the new ones back. The
    // duplicate is left out at the insert, since it is how the writer finds out that a person is
    // known.
    return {
        .name = "the employees brought up to date",
        .covers = {u"revenue/concepts/PACTEMPLEA_MOD.cpp: PACTEMPLEA_MOD::Execute"_s},
        .resetTables = {u"ZEP.EMPLEADOS"_s, u"REC_HUM.PERSONALLABORAL"_s},
        .prepare =
            [known](RefusedWriterTest& t) {
                // Removes the three numbers first, so that rows of the demo with the same numbers
                // neither count nor clash with the insert.
                t.Exec({u"DELETE FROM ZEP.EMPLEADOS WHERE emep = 1 AND scep = 1 AND numemp IN (1501, 1502, 1503)"_s,
                        known});
            },
        // a person met as a known employee takes the update instead
        .steps = {{.what = "a new employee", .table = u"ZEP.EMPLEADOS"_s, .event = u"INSERT"_s, .notDone = notDone,
                   .except = {Refusal::Cause::Duplicate}},
                  {.what = "a known employee's area", .table = u"ZEP.EMPLEADOS"_s, .event = u"UPDATE"_s,
                   .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.EMPLEADOS"_s, .event = u"INSERT"_s, .at = Refusal::At::Commit,
                   .notDone = notDone}},
        .press =
            [](RefusedWriterTest& t) {
                // Takes no arguments and opens no screen, so the press is the bare call.
                PACTEMPLEA_MOD::Execute();   // as the menu's entry calls it
                t.Pump();
            },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.EMPLEADOS WHERE emep = 1 AND scep = 1 AND numemp IN (1501, 1503)) "
                   "|| '/' || (SELECT are2005 FROM ZEP.EMPLEADOS WHERE emep = 1 AND scep = 1 AND numemp = 1502)"_s,
        .done = u"2/7"_s,
        .back = {u"DELETE FROM ZEP.EMPLEADOS WHERE emep = 1 AND scep = 1 AND numemp IN (1501, 1502, 1503)"_s, known},
    };
}

namespace {

// A document screen's correction as its panel's "Modificar" opens it
// (`show`: mode "UPD"), its comment typed (the focus there reads the
// document); each press a visit of the record and its lines as the clerk
// makes it: the lines entered with the screen's enter button (the record
// written), one line typed (`typeLine`) and written, the lines left by the
// focus on the comment (the commit). A refused record keeps the clerk on the
// header; a line refused for its key or its parent is told and the clerk
// drops it (Esc) before leaving the lines. A visit that went through closes
// the screen, which the clerk opens again for the next one.
template <class Screen>
struct DocumentCorrection : RowScreen<Screen> {
    // The name of the comment's box, the text for it and the name of the enter button; they differ
    // between the three document screens and must be set before the first open.
    QString commentBox, comment, enter;
    // Types the line's cells and leaves it unsaved; writing it is the second click of Visit.
    std::function<void(Screen&)> typeLine;

    // Sets the base's fill function to type the comment. It captures this object and reads the
    // names when it runs, so they may be set after construction; the object lives behind a shared
    // pointer and is not copied, which keeps the captured address good.
    DocumentCorrection()
    {
        this->fill = [this](Screen& screen, RefusedWriterTest& t) {
            zeptest::Type(&screen, commentBox, comment);
            t.Pump();
        };
    }
    void Visit(RefusedWriterTest& t)
    {
        // Opens and types the comment again when the visit before closed the screen; an open one
        // stays with its corrected comment.
        this->Open(t);
        // A reference to the base's pointer, named through `this` because the base depends on the
        // template's parameter.
        auto& screen = this->screen;
        ASSERT_TRUE(screen && screen->isOpen());
        // The first click leaves the header for the lines and writes the record on the way.
        QTest::mouseClick(screen->Button(enter), Qt::LeftButton);
        t.Pump();
        if (!screen->isOpen() || screen->Level() != 2)
            return;   // the record's write refused: on the header
        // The cells are typed on the lines' grid, which is live now that the level is 2.
        typeLine(*screen);
        // The same button again, which now confirms the line.
        QTest::mouseClick(screen->Button(enter), Qt::LeftButton);
        t.Pump();
        if (!screen->isOpen() || screen->Level() != 2)
            return;   // the visit ended with its line
        // A row still being edited is one the database turned down. It has to be dropped, or
        // leaving the lines would try to write it once more.
        if (screen->GridModel()->rowEdited())
            gridtest::Key(Qt::Key_Escape);   // the line refused and told: the clerk drops it
        // Moving the focus to the comment ends the lines and commits the unit, so a refusal at the
        // commit is met here.
        screen->Control(commentBox)->setFocus();   // back to the header
        t.Pump();
    }
};

// The steps of a document's correction: the record's write as its lines are
// entered (`changed` tells it from the writes that follow), the line's write
// and the commit.
QList<RefusedStep> CorrectionSteps(const QString& header, const QString& changed, const QString& lines)
{
    // Always these three in this order, which the receipt's case counts on when it changes the
    // second and the third. The commit is armed on the line's write: by then the record and the
    // line are both in the unit.
    return {{.what = "the record's write as its lines are entered", .table = header, .event = u"UPDATE"_s,
             .when = changed, .duplicate = u"Ya existe el registro"_s},
            {.what = "the line's write", .table = lines, .event = u"UPDATE"_s, .duplicate = u"Ya existe el registro"_s},
            {.what = "the commit", .table = lines, .event = u"UPDATE"_s, .at = Refusal::At::Commit}};
}

} // namespace

// "Documentos Pendientes por Timbrar"'s correction of invoice PT-00000001:
// its comment typed, the first line's quantity made 3. A line refused for
// its key leaves the corrected comment written (the visit went on), so the
// line's quantity tells a done press from one undone.
ZEP_REFUSED_WRITER(PendingDocumentCorrection)
{
    // The screen and its texts live here; the members set below are read when the screen is opened
    // and visited.
    auto s = std::make_shared<DocumentCorrection<revenue::TPORTIMBRAR>>();
    s->show = [](revenue::TPORTIMBRAR& screen) {
        // Type of document 1 and client type 2, in warehouse 0: together with series and number
        // the key of the invoice corrected.
        short tipdoc = 1, tipcte = 2, emfc = 1, scfc = 1, alfc = 0;
        int client = 31, consec = 0;
        QString number = u"00000001"_s, mode = u"UPD"_s, series = u"PT"_s, branch = u"OFICINAS CENTRALES"_s,
                unit = u"UNIDAD CENTRAL"_s, relation;
        screen.QVObjDsp(tipdoc, tipcte, client, number, emfc, scfc, alfc, mode, consec, series, branch, unit,
                        relation);
    };
    // Box, text and button of this screen; the box must be one that writes ZEP.FACT's comment, on
    // which the first step's condition rests.
    s->commentBox = u"edtQVA2723"_s;
    s->comment = u"venta de botana corregida"_s;
    s->enter = u"qvBtn32"_s;
    // Types the quantity into the first line and then clicks another cell of that line, so that
    // the editor closes and the grid takes the value.
    s->typeLine = [](revenue::TPORTIMBRAR& screen) {
        gridtest::TypeIn(screen.GridView(), 0, revenue::TPORTIMBRAR::ColCantidad, u"3"_s);
        gridtest::Click(screen.GridView(), 0, revenue::TPORTIMBRAR::ColImporte);
    };
    // The comment tells nothing about a done press, so the query reads the quantity: "dos" before,
    // "tres" after. The record's step asks for a changed comment, since the same table is written
    // again as the lines are left. The set-back returns both the comment and the quantity; with
    // the new comment still in place the next press would change nothing, and the first step would
    // not fire.
    return {
        .name = "a pending document's correction",
        .covers = {u"screen: TPORTIMBRAR"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s},
        .steps = CorrectionSteps(u"ZEP.FACT"_s, u"NEW.comentfact <> OLD.comentfact"_s, u"ZEP.FACT1"_s),
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Visit(t); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT CASE WHEN cantidad = 3 THEN 'tres' ELSE 'dos' END FROM ZEP.FACT1 WHERE %1 AND consfac = 1"_s
                       .arg(kPendingInvoice),
        .done = u"tres"_s,
        .back = {u"UPDATE ZEP.FACT SET comentfact = 'VENTA DE BOTANA' WHERE %1"_s.arg(kPendingInvoice),
                 u"UPDATE ZEP.FACT1 SET cantidad = 2 WHERE %1 AND consfac = 1"_s.arg(kPendingInvoice)},
    };
}

// The fiscal documents' correction of draft FC-00009001: its comment typed,
// the first line's quantity made 121. A line refused for its key leaves the
// comment written (the visit went on), so the line's quantity tells a done
// press from one undone.
ZEP_REFUSED_WRITER(DraftCorrection)
{
    // Same course as the pending document's, on the drafts' tables.
    auto s = std::make_shared<DocumentCorrection<revenue::TFACTTMP>>();
    s->show = [](revenue::TFACTTMP& screen) {
        // The folio is given as text and as a number, 9001 in both, while the table stores it with
        // zeros.
        short tipdoc = 1, tipcte = 2, emfc = 1, scfc = 1, alfc = 0, person = 2;
        int client = 10, consec = 9001;
        QString number = u"9001"_s, mode = u"UPD"_s, series = u"FC"_s, relatedSeries, relatedFolio, uuid,
                branch = u"OFICINAS CENTRALES"_s, unit = u"UNIDAD CENTRAL"_s, relation, user = u"ADMIN"_s;
        screen.QVObjDsp(tipdoc, tipcte, client, number, emfc, scfc, alfc, mode, consec, series, person, relatedSeries,
                        relatedFolio, uuid, branch, unit, relation, user);
    };
    // Another name and another button than on the pending document's screen, with the same part in
    // the visit.
    s->commentBox = u"edtComent"_s;
    s->comment = u"venta de leche y queso fresco"_s;
    s->enter = u"qvBtn51"_s;
    // The first line gets quantity 121; the click on the description ends the editing on the same
    // row.
    s->typeLine = [](revenue::TFACTTMP& screen) {
        gridtest::TypeIn(screen.GridView(), 0, revenue::TFACTTMP::ColCantidad, u"121"_s);
        gridtest::Click(screen.GridView(), 0, revenue::TFACTTMP::ColDescrip);
    };
    // The draft's full key in the drafts' column names. It picks the header as well as, with
    // consfactmp added, the line.
    const QString draft = u"emfctmp = 1 AND scfctmp = 1 AND alfctmp = 0 AND numsertmp = 'FC' AND numfacttmp = "
                          "'00009001' AND tipctetmp = 2 AND tipdoctmp = 1"_s;
    // The line's quantity is 120 in the demo and 121 once the visit is done, and the query puts
    // the two into words of its own, so decimals printed by one engine do no harm. Both the
    // comment and the quantity go back for the next cause. The client catalog is among the reset
    // tables because the preparation adds a client to it.
    return {
        .name = "a draft's correction",
        .covers = {u"screen: TFACTTMP"_s},
        .resetTables = {u"ZEP.FACTTMP1"_s, u"ZEP.FACTTMP"_s, u"ZEP.CATEMP"_s},
        // the draft's client in the unit's catalog
        .prepare =
            [](RefusedWriterTest& t) {
                // The screen reads the draft's client from the unit's catalog, so client 10 has to
                // be there with its CFDI keys.
                t.Exec({u"INSERT INTO ZEP.CATEMP (SucCve, UopCve, nemp, descemp, rfcempr, domici, domici2, ciudad, "
                        "NumeroCtaCliente, metodoCobro, c_CveFormaPago, c_CveMetodoPago, c_CveUsoCFDI, D_CODIGO_Cte) "
                        "VALUES (1, 1, 10, 'DISTRIBUIDORA SAN ANGEL SA', 'DSA900101AB1', 'AV. REVOLUCION 10', "
                        "'SAN ANGEL', 'CIUDAD DE MEXICO', '012180001234567890', 3, 3, 'PUE', 'G03', '01000')"_s});
            },
        .steps = CorrectionSteps(u"ZEP.FACTTMP"_s, u"NEW.comentfacttmp <> OLD.comentfacttmp"_s, u"ZEP.FACTTMP1"_s),
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Visit(t); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT CASE WHEN cantidadtmp = 121 THEN '121' ELSE '120' END FROM ZEP.FACTTMP1 WHERE %1 AND "
                   "consfactmp = 1"_s.arg(draft),
        .done = u"121"_s,
        .back = {u"UPDATE ZEP.FACTTMP SET comentfacttmp = 'VENTA DE LECHE Y QUESO' WHERE %1"_s.arg(draft),
                 u"UPDATE ZEP.FACTTMP1 SET cantidadtmp = 120 WHERE %1 AND consfactmp = 1"_s.arg(draft)},
    };
}

// "Recibos de Ingresos sin CFDI"'s correction of receipt RT-00000123: its
// comment typed, a line of 3 x 10.50 typed and confirmed (the receipt queued
// for the treasury with it), the lines left (the receipt's line counter, the
// commit).
ZEP_REFUSED_WRITER(ReceiptCorrection)
{
    // This visit adds a line where the other two change one, so the steps are adapted below.
    auto s = std::make_shared<DocumentCorrection<revenue::TFACT>>();
    // Receipt 123 of series RT, type of document 2, in warehouse 1; the preparation inserts it
    // without lines.
    s->show = [](revenue::TFACT& screen) {
        short tipdoc = 2, tipcte = 2, emfc = 1, scfc = 1, alfc = 1;
        int client = 20, consec = 123;
        QString number = u"00000123"_s, mode = u"UPD"_s, series = u"RT"_s, branch = u"OFICINAS CENTRALES"_s,
                unit = u"UNIDAD CENTRAL"_s;
        screen.QVObjDsp(tipdoc, tipcte, client, number, emfc, scfc, alfc, mode, consec, series, branch, unit);
    };
    // The comment's box has the same name as on the pending document's screen, but the button is
    // another.
    s->commentBox = u"edtQVA2723"_s;
    s->comment = u"pagado en caja"_s;
    s->enter = u"qvBtn56"_s;
    // Types a whole new line: quantity, description, budget item and price, then picks the two tax
    // rates. The order is that of the list, and the line is confirmed by Visit.
    s->typeLine = [](revenue::TFACT& screen) {
        auto* grid = screen.GridView();
        // The last row is the one for a new line; with no lines yet it is the first row as well.
        const int row = screen.GridModel()->rowCount() - 1;
        // Pairs of column and text, typed one after the other on the same row.
        for (const auto& [column, text] : QList<QPair<int, QString>>{{revenue::TFACT::ColCantidad, u"3"_s},
                                                                     {revenue::TFACT::ColDescrip, u"venta de costales"_s},
                                                                     {revenue::TFACT::ColPartida, u"41010001"_s},
                                                                     {revenue::TFACT::ColPuni, u"10.50"_s}})
            gridtest::TypeIn(grid, row, column, text);
        // EXPECT and not ASSERT, so the visit goes on without the rate; the check of what was
        // written then tells the rest.
        EXPECT_TRUE(gridtest::Pick(grid, row, revenue::TFACT::ColIva, u"16 %"_s));
        EXPECT_TRUE(gridtest::Pick(grid, row, revenue::TFACT::ColIeps, u"8.0"_s));
    };
    // Used for the receipt's header and for its lines, as both tables have these columns.
    const QString receipt = u"emfc = 1 AND scfc = 1 AND alfc = 1 AND numser = 'RT' AND numfact = '00000123' AND "
                            "tipdoc = 2"_s;
    // The words for a visit whose whole work was undone, the record as well as its lines.
    const QString lostVisit = u"No se guardaron el registro ni sus renglones: "_s;
    // Starts from the three steps of a correction: 0 is the record, 1 the line and 2 the commit.
    // The places matter for the changes that follow.
    QList<RefusedStep> steps = CorrectionSteps(u"ZEP.FACT"_s, u"NEW.comentfact <> OLD.comentfact"_s, u"ZEP.FACT1"_s);
    // a new line: inserted; the receipt's row in the queue right after it (a
    // receipt queued already has its row rewritten instead); the counter of
    // lines as they are left
    steps[1].event = steps[2].event = u"INSERT"_s;
    // Put in at place 2, behind the line, which moves the commit to place 3.
    steps.insert(2, {.what = "the receipt's row in the treasury's queue", .table = u"ZEP.BKTEMREC"_s,
                     .event = u"INSERT"_s, .notDone = lostVisit, .except = {Refusal::Cause::Duplicate}});
    // Goes in at place 3, so the list now reads record, line, queue, counter, commit. The
    // condition on ultconse tells this update from the record's write, which changes the comment.
    steps.insert(3, {.what = "the counter of lines", .table = u"ZEP.FACT"_s, .event = u"UPDATE"_s,
                     .when = u"NEW.ultconse <> OLD.ultconse"_s, .notDone = lostVisit});
    // The last step is still the commit. It gets the words for the lost visit here, since the
    // common steps leave its beginning open.
    steps.last().notDone = lostVisit;
    // "1/1/1" is the new line, the receipt's row in the treasury's queue and the counter of lines,
    // all from "0/0/0". The queue is written with the line, and the counter when the lines are
    // left, so a refusal at either has to take back what went before. The set-back deletes the
    // line and the queue's row, because the steps wait for inserts, and returns the counter and
    // the comment.
    return {
        .name = "a receipt's correction",
        .covers = {u"screen: TFACT"_s},
        .resetTables = {u"ZEP.FACT1"_s, u"ZEP.FACT"_s, u"ZEP.BKTEMREC"_s},
        .prepare =
            [](RefusedWriterTest& t) {
                // The receipt has a blank comment and the counter at 0, the values the set-back
                // writes again after each cause.
                t.Exec({u"INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, ncliente2, "
                        "nomcliente, rfcfact, fecfact, nbanco, ncuenta, condic, DesctoFact, retban, factreten, "
                        "cvemovcan, PagadoCon, ultconse, ctrlint, comentfact) VALUES (1, 1, 1, 'RT', '00000123', 2, 2, "
                        "20, 20, 'COMERCIALIZADORA DEL CENTRO SA DE CV', 'CCE010101AB1', '2026-06-15 00:00:00', 2, "
                        "'01234567890', 1, 10, 0, 0, 0, 0, 0, 0, ' ')"_s});
            },
        .steps = steps,
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Visit(t); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.FACT1 WHERE %1) || '/' || (SELECT COUNT(*) FROM ZEP.BKTEMREC "
                   "WHERE SucCve = 1 AND UopCve = 1 AND numrec = '00000123') || '/' || ultconse FROM ZEP.FACT WHERE %1"_s
                       .arg(receipt),
        .done = u"1/1/1"_s,
        .back = {u"DELETE FROM ZEP.FACT1 WHERE %1"_s.arg(receipt),
                 u"DELETE FROM ZEP.BKTEMREC WHERE SucCve = 1 AND UopCve = 1 AND numrec = '00000123'"_s,
                 u"UPDATE ZEP.FACT SET ultconse = 0, comentfact = ' ' WHERE %1"_s.arg(receipt)},
    };
}

// The older CFD path on issued documents: the record builder (one transfer
// per rate, each document's own subtotal), the print with its lines' prices
// and amounts, and the charge-note reprint screen against the services
// simulator (searching never stamps; stamping is its own step).

#include "tests/support/Simulator.h"
#include "tests/support/StampingTest.h"
#include "tests/support/UserInput.h"

#include "common/cfd/CFD.h"
#include "revenue/cfd32/PCFDCREACFDZEP_MOD.h"
#include "revenue/cfd32/PCFDCREARXML1_MOD.h"
#include "revenue/cfd32/RCFDIMPRIMEFACTURADIF_MOD.h"
#include "revenue/cfd32/WWKGENERACFDOLDNC.h"

#include "runtime/core/Currency.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/ShellAccess.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReportCuts.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include "support/BuildPaths.h"

using qv::Currency;

namespace {

Currency money(const char* text) { return Currency::fromText(QString::fromLatin1(text)); }

// The boxes and buttons of the stamping screen, by their object names.
const QString kSeries = QStringLiteral("edtQVVNumser");
const QString kNumber = QStringLiteral("edtQVVNumfact");
const QString kSearch = QStringLiteral("Btn_enter");        // "Buscar CFD"
const QString kStamp = QStringLiteral("qvBtnTimbrar");      // "Timbrar CFD"

// The simulator is the program's one (Sim()); no print host of its own.
class Cfd32Db : public zeptest::StampingTest {
protected:
    Cfd32Db()
        : StampingTest({.demo = false,
                        .resetTables = {QStringLiteral("ZEP.FACT1"), QStringLiteral("ZEP.FACT"),
                                        QStringLiteral("ZEP.BCUOPERATIVAS")}},
                       {QStringLiteral("Default")}, {}) {}

    void SetUp() override {
        StampingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec({
            "INSERT INTO ZEP.BCUOPERATIVAS (SucCve, UopCve, UopRazon, UopCp, uopPob, UopDir) "
            "VALUES (9, 1, 'UNIDAD TOLUCA', 50000, 'TOLUCA', 'AV. JUAREZ 100')",
            // Charge note with lines at 16 % and at 10 %, promissory note and comment.
            "INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, fecfact, fecfact2, banpagare, "
            "factmetodopago, rfcfact, nomcliente, domicilio, domicilio2, ciudadfact, factreten, retban, DesctoFact, "
            "comentfact) VALUES (9, 1, 0, 'DZACCTZ', '00000015', 2, 4, '2017-08-20', '2017-08-20 10:30:05', 1, 3, "
            "'XAXX010101000', 'JUAN PEREZ', 'CALLE 1', 'COL. CENTRO', 'ZACATECAS', 0, 0, 0, 'NOTA DE PRUEBA')",
            "INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, "
            "puni, ivalin, impnvoiva) VALUES (9, 1, 0, 'DZACCTZ', '00000015', 2, 4, 1, 2, 'ARTICULO A', 100, 0.16, 0)",
            "INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, "
            "puni, ivalin, impnvoiva) VALUES (9, 1, 0, 'DZACCTZ', '00000015', 2, 4, 2, 1, 'ARTICULO B', 50, 0.10, 0)",
            "INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, "
            "puni, ivalin, impnvoiva) VALUES (9, 1, 0, 'DZACCTZ', '00000015', 2, 4, 3, 3, 'ARTICULO C', 10.5, 0.16, 0)",
            // Freight invoice: 4 % withheld.
            "INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, fecfact, fecfact2, banpagare, "
            "factmetodopago, rfcfact, nomcliente, factreten, retban, DesctoFact, comentfact) VALUES (9, 1, 0, "
            "'DZACCTZ', '00000016', 2, 1, '2017-09-01', '2017-09-01 09:00:00', 0, 7, 'XAXX010101000', 'FLETES SA', "
            "1, 1, 0, ' ')",
            "INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, "
            "puni, ivalin, impnvoiva) VALUES (9, 1, 0, 'DZACCTZ', '00000016', 2, 1, 1, 1, 'FLETE', 1000, 0.16, 0)",
            // VAT-complement charge note: price 0, rate 0, the VAT in impnvoiva.
            "INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, fecfact, fecfact2, banpagare, "
            "factmetodopago, rfcfact, nomcliente, factreten, retban, DesctoFact) VALUES (9, 1, 0, 'DZACCTZ', "
            "'00000017', 2, 4, '2017-09-02', '2017-09-02 09:00:00', 0, 1, 'XAXX010101000', 'JUAN PEREZ', 0, 0, 0)",
            "INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, cantidad, descrip, "
            "puni, ivalin, impnvoiva) VALUES (9, 1, 0, 'DZACCTZ', '00000017', 2, 4, 1, 1, "
            "'Servicios por uso de sistema.', 0, 0, 48)",
        });
    }

    void TearDown() override {
        QVRView::SetFileChooser({});
        StampingTest::TearDown();
    }

    bool build(CFD& cfd, const char* folio, Currency approval = Currency::fromInt(28200)) {
        return PCFDCREACFDZEP_MOD::Build(cfd, approval, 2009, 9, 1, QStringLiteral("DZACCTZ"),
                                         QString::fromLatin1(folio));
    }

    static std::vector<std::pair<int, Currency>> transfers(const CFD& cfd) {
        std::vector<std::pair<int, Currency>> out;
        for (const auto& i : cfd.Traslados_o->Items()) {
            const auto t = std::dynamic_pointer_cast<CFD_Traslado>(i);
            out.emplace_back(static_cast<int>(t->Tasa.raw() / Currency::Scale), t->Importe);
        }
        return out;
    }

    QTemporaryDir tmp;   // files of the test besides the CFD folder
};

using TransferList = std::vector<std::pair<int, Currency>>;

// xmllint against the published CFD 3.2 schema, with the certificate number
// placeholder replaced and the addenda removed; "" when valid.
QString ValidateCfd32(const QString& text, const QString& folder) {
    const QString schema =
        zeptest::SourceFile(QStringLiteral("revenue/cfdischema/sat-schemas/www.sat.gob.mx/sitio_internet/cfd/3/cfdv32.xsd"));
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty() || !QFile::exists(schema))
        return QStringLiteral("xmllint (libxml2-utils) or the schema is missing: ") + schema;
    QString doc = text;
    doc.replace(QStringLiteral("NNNUMCERTIFICADOOO"), QStringLiteral("30001000000300023708"));
    doc.remove(QRegularExpression(QStringLiteral("<cfdi:Addenda>.*</cfdi:Addenda>"),
                                  QRegularExpression::DotMatchesEverythingOption));
    const QString path = folder + QStringLiteral("/cfd32.xml");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write ") + path;
    f.write(doc.toUtf8());
    f.close();
    QProcess p;
    p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), schema, path});
    p.waitForFinished(30000);
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}

TEST_P(Cfd32Db, EveryDocumentValidatesAgainstThePublishedSchema) {
    Use({QStringLiteral("Default")});
    // A charge note with promissory note and two rates, a freight invoice
    // with its withholding, a VAT-complement charge note.
    for (const char* folio : {"00000015", "00000016", "00000017"}) {
        SCOPED_TRACE(folio);
        CFD cfd;
        ASSERT_TRUE(build(cfd, folio));
        const QString text = PCFDCREARXML1_MOD::DocumentText(cfd);
        EXPECT_TRUE(text.contains(QStringLiteral("tipoDeComprobante=\"ingreso\"")));
        EXPECT_TRUE(text.contains(QStringLiteral("<cfdi:RegimenFiscal Regimen=\"601\"/>")));
        const QString complaint = ValidateCfd32(text, tmp.path());
        EXPECT_TRUE(complaint.isEmpty()) << complaint.toStdString() << "\n" << text.toStdString();
    }
    // The record keeps the type as its printed original chain shows it.
    CFD cfd;
    ASSERT_TRUE(build(cfd, "00000015"));
    EXPECT_EQ(cfd.Tipodecomprobante, QStringLiteral("I"));
}

TEST_P(Cfd32Db, BuilderWritesOneTransferPerRate) {
    Use({QStringLiteral("Default")});
    CFD cfd;
    ASSERT_TRUE(build(cfd, "00000015"));
    EXPECT_EQ(cfd.Version, QStringLiteral("3.2"));
    EXPECT_EQ(cfd.Tipodecomprobante, QStringLiteral("I"));
    EXPECT_EQ(cfd.Metododepago_o, QStringLiteral("CHEQUE"));
    EXPECT_EQ(cfd.Noaprobacion, Currency::fromInt(28200));
    EXPECT_EQ(cfd.Anoaprobacion, 2009);
    EXPECT_EQ(cfd.Lugarexpedicion, QStringLiteral("TOLUCA"));
    EXPECT_EQ(cfd.Receptor->Domicilio->Calle_o, QStringLiteral("CALLE 1 COL. CENTRO"));
    ASSERT_EQ(cfd.Conceptos->Count(), 3);
    const auto second = cfd.Conceptos->ItemAs<CFD_Concepto>(2);
    EXPECT_EQ(second->Importe, money("50"));
    EXPECT_EQ(second->Unidad_t, QStringLiteral("10.00"));
    EXPECT_EQ(cfd.Subtotal, money("281.50"));
    // 10 %: 50 -> 5.00; 16 %: 231.50 -> 37.04.
    EXPECT_EQ(transfers(cfd), (TransferList{{10, money("5")}, {16, money("37.04")}}));
    EXPECT_EQ(cfd.Impuestos->Totalimpuestostrasladados, money("42.04"));
    EXPECT_EQ(cfd.Retenciones_o->Count(), 0);
    EXPECT_EQ(cfd.Total, money("323.54"));
    ASSERT_EQ(cfd.Addenda->Count(), 2);
    const auto note = cfd.Addenda->ItemAs<CFD_AddendaItem>(1);
    EXPECT_EQ(note->Tagxml, QStringLiteral("PAGARÉ"));
    EXPECT_TRUE(note->Valorxml.startsWith(QString(36, u' ') + QStringLiteral("BUENO POR:         323.54. ")));
    EXPECT_TRUE(note->Valorxml.contains(QStringLiteral("LA CANTIDAD DE $ 323.54 (TRESCIENTOS VEINTITRES PESOS")));
    // Due 30 days after 20 August: September is "SEPTIEMBRE".
    EXPECT_TRUE(note->Valorxml.contains(QStringLiteral("LIQUIDARÉ EL DÍA 19 DE SEPTIEMBRE DE 2017 EN AV. JUAREZ 100, "
                                                       "TOLUCA.")));
    EXPECT_EQ(cfd.Addenda->ItemAs<CFD_AddendaItem>(2)->Valorxml, QStringLiteral(" NOTA DE PRUEBA"));
}

TEST_P(Cfd32Db, EachDocumentStartsItsOwnTotals) {
    Use({QStringLiteral("Default")});
    CFD cfd;
    ASSERT_TRUE(build(cfd, "00000015"));
    // The same record for the freight invoice: nothing of the first remains.
    ASSERT_TRUE(build(cfd, "00000016"));
    EXPECT_EQ(cfd.Conceptos->Count(), 1);
    EXPECT_EQ(cfd.Subtotal, money("1000"));
    EXPECT_EQ(transfers(cfd), (TransferList{{16, money("160")}}));
    ASSERT_EQ(cfd.Retenciones_o->Count(), 1);  // freight wins over the iron sale
    EXPECT_EQ(cfd.Retenciones_o->ItemAs<CFD_Retencion>(1)->Importe, money("40"));
    EXPECT_EQ(cfd.Total, money("1120"));
    EXPECT_EQ(cfd.Metododepago_o, QStringLiteral("NO INDENTIFICADO"));
    ASSERT_EQ(cfd.Addenda->Count(), 1);
    EXPECT_EQ(cfd.Addenda->ItemAs<CFD_AddendaItem>(1)->Tagxml, QStringLiteral("COMENTARIOS"));

    // The VAT-complement note: no subtotal, the complement as the 0 % transfer.
    ASSERT_TRUE(build(cfd, "00000017"));
    EXPECT_EQ(cfd.Subtotal, Currency());
    EXPECT_EQ(transfers(cfd), (TransferList{{0, money("48")}}));
    EXPECT_EQ(cfd.Total, money("48"));
    EXPECT_EQ(cfd.Metododepago_o, QStringLiteral("NO INDENTIFICADO"));

    // No such document: the record keeps the last one.
    EXPECT_FALSE(build(cfd, "15"));
    EXPECT_EQ(cfd.Folio, QStringLiteral("00000017"));
}

QString pdfText(const QString& pdf) { return zeptest::PdfText(pdf, {QStringLiteral("-layout")}); }

TEST_P(Cfd32Db, PrintShowsEachLinesPriceAndAmount) {
    Use({QStringLiteral("Default")});
    CFD cfd;
    ASSERT_TRUE(build(cfd, "00000015"));
    const QString pdf = tmp.path() + QStringLiteral("/nota.pdf");
    QVRView::SetFileChooser([&](const QString&) { return pdf; });
    ASSERT_TRUE(RCFDIMPRIMEFACTURADIF_MOD::Print(cfd, QStringLiteral("FIL")));
    const QString text = pdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "no text in " << pdf.toStdString();
    const QStringList lines = text.split(QLatin1Char('\n'));
    const auto lineWith = [&lines](const QString& what) {
        for (const QString& l : lines)
            if (l.contains(what))
                return l.simplified();
        return QString();
    };
    // Quantity, description, VAT %, unit price, amount.
    EXPECT_TRUE(lineWith(QStringLiteral("ARTICULO A")).contains(QStringLiteral("ARTICULO A 16 100.00 200.00")))
        << lineWith(QStringLiteral("ARTICULO A")).toStdString();
    EXPECT_TRUE(lineWith(QStringLiteral("ARTICULO B")).contains(QStringLiteral("ARTICULO B 10 50.00 50.00")));
    EXPECT_TRUE(lineWith(QStringLiteral("ARTICULO C")).contains(QStringLiteral("ARTICULO C 16 10.50 31.50")));
    EXPECT_TRUE(text.contains(QStringLiteral("NOTA DE CARGO:DZACCTZ-00000015")));
    EXPECT_TRUE(lineWith(QStringLiteral("SUBTOTAL")).contains(QStringLiteral("281.50")));
    EXPECT_TRUE(text.contains(QStringLiteral("***(Trescientos Veintitres Pesos 54/100 M.N.)***")));
    EXPECT_TRUE(text.contains(QStringLiteral("PAGARÉ")));
    EXPECT_TRUE(text.contains(QStringLiteral("NOTA DE PRUEBA")));
    // The record keeps its addenda: a second print has the note again.
    EXPECT_EQ(cfd.Addenda->Count(), 2);

    // On the viewer, at the form's 120 units an inch, every text is shown
    // whole: the client's labels, the comment's lines.
    ASSERT_TRUE(RCFDIMPRIMEFACTURADIF_MOD::Print(cfd, QStringLiteral("SCR")));
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    ASSERT_FALSE(viewers.isEmpty());
    EXPECT_EQ(viewers.last()->document().unitsY, 120);
    EXPECT_EQ(zeptest::CutTexts(viewers.last()->document()), QStringList());
    for (auto* v : viewers)
        delete v;
}

using zeptest::Sim;

class Cfd32Screen : public Cfd32Db {
protected:
    void SetUp() override {
        Cfd32Db::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        qv::SetAllowedHosts({QStringLiteral("127.0.0.1"), QStringLiteral("localhost")});
    }
    QString cfdFile() const { return CfdFolder() + QStringLiteral("/DZACCTZ-00000015.xml"); }
};

TEST_P(Cfd32Screen, SearchOnlySearchesAndStampingIsItsOwnStep) {
    Use({QStringLiteral("Default")});
    revenue::WWKGENERACFDOLDNC screen;
    screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 9, unit = 1;
    screen.QVObjDsp(branch, unit);
    Pump();
    ASSERT_TRUE(screen.isOpen());

    // Before any search there is nothing to stamp.
    messages.clear();
    zeptest::Press(&screen, kStamp);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Busque primero el CFD que desea timbrar.")});

    // Small letters become capitals; the number must carry its zeros.
    zeptest::Type(&screen, kSeries, QStringLiteral("dzacctz"));
    EXPECT_EQ(zeptest::LineEdit(&screen, kSeries)->text(), QStringLiteral("DZACCTZ"));
    zeptest::Type(&screen, kNumber, QStringLiteral("00000015"));
    messages.clear();
    zeptest::Press(&screen, kSearch);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Se Encontró el CFD, proceda a imprimirlo")});
    EXPECT_EQ(screen.Record().Folio, QStringLiteral("00000015"));
    EXPECT_EQ(screen.Record().Total, money("323.54"));
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 0);  // nothing sent
    EXPECT_FALSE(QFile::exists(cfdFile()));

    zeptest::Type(&screen, kNumber, QStringLiteral("15"));
    messages.clear();
    zeptest::Press(&screen, kSearch);
    EXPECT_EQ(messages, QStringList{QStringLiteral("No existe Factura!!")});
    EXPECT_EQ(screen.Record().Folio, QStringLiteral("00000015"));  // the earlier document stays

    // Refused: the answer is shown, nothing opened, the file stays.
    Sim().Refuse(QStringLiteral("Documento rechazado"));
    messages.clear();
    zeptest::Press(&screen, kStamp);
    ASSERT_EQ(messages.size(), 2) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("¿Desea enviar el CFD DZACCTZ-00000015")));
    EXPECT_TRUE(messages[1].contains(QStringLiteral("Documento rechazado"))) << messages[1].toStdString();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(QFile::exists(cfdFile()));
    EXPECT_EQ(Sim().Stamped().size(), 0);

    // A fault: told plainly, nothing stamped.
    Sim().Fault(zeptest::Simulator::Main);
    messages.clear();
    zeptest::Press(&screen, kStamp);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("No fue posible enviar el CFD al servicio de timbrado")))
        << messages[1].toStdString();
    EXPECT_TRUE(opened.isEmpty());

    // Stamped: the outcome shown, the print page opened, the copy deleted.
    Sim().Answer(zeptest::Simulator::Main);
    messages.clear();
    zeptest::Press(&screen, kStamp);
    EXPECT_EQ(messages.value(1), QStringLiteral("CFDI Generado!!! Proceda a imprimir"))
        << messages.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Sim().Stamped().size(), 1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].startsWith(QStringLiteral("http://"))) << opened[0].toStdString();
    EXPECT_TRUE(opened[0].contains(Sim().UuidOf(QStringLiteral("DZACCTZ"), QStringLiteral("00000015"))));
    EXPECT_FALSE(QFile::exists(cfdFile()));

    // The UUID is kept on the document; stamping it again sends nothing.
    const QString uuid = Sim().UuidOf(QStringLiteral("DZACCTZ"), QStringLiteral("00000015"));
    EXPECT_EQ(Peek("SELECT FolioFiscal FROM ZEP.FACT WHERE numser = 'DZACCTZ' AND numfact = '00000015'").trimmed(),
              uuid);
    EXPECT_EQ(Peek("SELECT CfdiVersion FROM ZEP.FACT WHERE numser = 'DZACCTZ' AND numfact = '00000015'").trimmed(),
              "3.2");
    const auto sent = Sim().Calls(zeptest::Simulator::Main).size();
    messages.clear();
    zeptest::Press(&screen, kStamp);
    EXPECT_EQ(messages, QStringList{QStringLiteral("El Documento ya tiene Folio Fiscal ") + uuid});
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), sent);

    // Declining the question sends nothing.
    zeptest::Type(&screen, kNumber, QStringLiteral("00000016"));
    zeptest::Press(&screen, kSearch);
    answerYes = false;
    zeptest::Press(&screen, kStamp);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), sent);
    answerYes = true;

    screen.Unload();
    Pump();
    EXPECT_FALSE(screen.isOpen());
}

// "Timbrar CFD" stamps a document once: one that holds a fiscal folio (of
// either version) is not sent, and one whose answer was lost gets its UUID
// back from the lookup instead of a second stamp.
TEST_P(Cfd32Screen, ADocumentIsStampedOnceWhateverHappened) {
    Use({QStringLiteral("Default")});
    revenue::WWKGENERACFDOLDNC screen;
    screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 9, unit = 1;
    screen.QVObjDsp(branch, unit);
    Pump();
    const auto stamp = [&](const char* folio) {
        zeptest::Type(&screen, kNumber, QString::fromLatin1(folio));
        zeptest::Press(&screen, kSearch);
        messages.clear();
        zeptest::Press(&screen, kStamp);
    };
    zeptest::Type(&screen, kSeries, QStringLiteral("DZACCTZ"));

    // Stamped already as a CFDI 3.3: told, nothing sent.
    const QString held = QStringLiteral("0A1B2C3D-0000-4000-8000-00000000ABCD");
    Exec({"UPDATE ZEP.FACT SET FolioFiscal = '" + held + "', CfdiVersion = '3.3' WHERE numfact = '00000016'"});
    stamp("00000016");
    EXPECT_EQ(messages, QStringList{QStringLiteral("El Documento ya tiene Folio Fiscal ") + held});
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 0);

    // The answer lost: sent once; the next press recovers the UUID.
    Sim().LoseAnswer(zeptest::Simulator::Main);
    stamp("00000015");
    Sim().Answer(zeptest::Simulator::Main);
    ASSERT_EQ(Sim().Stamped().size(), 1);
    const QString uuid = Sim().UuidOf(QStringLiteral("DZACCTZ"), QStringLiteral("00000015"));
    EXPECT_EQ(Peek("SELECT FolioFiscal FROM ZEP.FACT WHERE numfact = '00000015'").trimmed(), "");
    stamp("00000015");
    EXPECT_EQ(Sim().Stamped().size(), 1);
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 1);
    EXPECT_EQ(Peek("SELECT FolioFiscal FROM ZEP.FACT WHERE numfact = '00000015'").trimmed(), uuid);
    EXPECT_EQ(Peek("SELECT FacTimbrando FROM ZEP.FACT WHERE numfact = '00000015'").trimmed(), "");
    stamp("00000015");
    EXPECT_EQ(messages, QStringList{QStringLiteral("El Documento ya tiene Folio Fiscal ") + uuid});
    EXPECT_EQ(Sim().Calls(zeptest::Simulator::Main).size(), 1);
    screen.Unload();
    Pump();
}

// The sending itself stamps a document once, whoever calls it: called
// directly, or through the build-and-send routine, a document holding its
// UUID (of either version) or marked by another program is not sent; one it
// stamps gets its UUID stored and its mark cleared, and is not sent again.
TEST_P(Cfd32Screen, TheSendingNeverStampsAStampedDocumentWhoeverCalls) {
    Use({QStringLiteral("Default")});
    const auto keyOf = [](const char* folio, short tipdoc) {
        return PCFDCREARXML1_MOD::Document{
            .key = {.emfc = 9, .scfc = 1, .alfc = 0, .numser = QStringLiteral("DZACCTZ"),
                    .numfact = QString::fromLatin1(folio), .tipcte = 2, .tipdoc = tipdoc}};
    };
    const auto sendDirectly = [&](const char* folio, short tipdoc) {
        CFD cfd;
        EXPECT_TRUE(build(cfd, folio));
        QString folioFiscal, uuid;
        Currency position;
        messages.clear();
        return PCFDCREARXML1_MOD::Execute(cfd, keyOf(folio, tipdoc), folioFiscal, position, 0, &uuid);
    };
    const auto buildAndSend = [&](const char* folio) {
        CFD cfd;
        Currency approval = Currency::fromInt(28200);
        messages.clear();
        PCFDCREACFDZEP_MOD::Execute(cfd, approval, 2009, 9, 1, QStringLiteral("DZACCTZ"), QString::fromLatin1(folio));
    };
    const auto sent = [&] { return Sim().Calls(zeptest::Simulator::Main).size(); };
    const auto column = [&](const char* name, const char* folio) {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACT WHERE numfact = '%2'")
                        .arg(QString::fromLatin1(name), QString::fromLatin1(folio)))
            .trimmed();
    };
    using PCFDCREARXML1_MOD::Outcome;

    // Held as a CFDI 3.3: neither way sends it.
    const QString held = QStringLiteral("0A1B2C3D-0000-4000-8000-00000000ABCD");
    Exec({"UPDATE ZEP.FACT SET FolioFiscal = '" + held + "', CfdiVersion = '3.3' WHERE numfact = '00000016'"});
    EXPECT_EQ(sendDirectly("00000016", 1), Outcome::AlreadyStamped);
    EXPECT_EQ(messages, QStringList{QStringLiteral("El Documento ya tiene Folio Fiscal ") + held});
    buildAndSend("00000016");
    EXPECT_EQ(messages, QStringList{QStringLiteral("El Documento ya tiene Folio Fiscal ") + held});
    EXPECT_EQ(sent(), 0);

    // Marked by another program that is stamping it now: not sent.
    Exec({"UPDATE ZEP.FACT SET FacTimbrando = '2099-01-01 00:00:00 OTRA/CAJA02/1/1' WHERE numfact = '00000017'"});
    EXPECT_EQ(sendDirectly("00000017", 4), Outcome::Busy);
    EXPECT_EQ(sent(), 0);
    EXPECT_EQ(column("FacTimbrando", "00000017"), QStringLiteral("2099-01-01 00:00:00 OTRA/CAJA02/1/1"));

    // Sent through the build-and-send routine: stamped once, the UUID kept
    // as a 3.2 and the mark cleared; sent again, directly or not: nothing goes.
    buildAndSend("00000015");
    ASSERT_EQ(sent(), 1) << messages.join(u'|').toStdString();
    const QString uuid = Sim().UuidOf(QStringLiteral("DZACCTZ"), QStringLiteral("00000015"));
    EXPECT_EQ(column("FolioFiscal", "00000015"), uuid);
    EXPECT_EQ(column("CfdiVersion", "00000015"), QStringLiteral("3.2"));
    EXPECT_EQ(column("FacTimbrando", "00000015"), QString());
    EXPECT_EQ(sendDirectly("00000015", 4), Outcome::AlreadyStamped);
    buildAndSend("00000015");
    EXPECT_EQ(messages, QStringList{QStringLiteral("El Documento ya tiene Folio Fiscal ") + uuid});
    EXPECT_EQ(sent(), 1);
    EXPECT_EQ(Sim().Stamped().size(), 1);
}

TEST_P(Cfd32Screen, PrintPageOfAnotherHostIsNotOpened) {
    Use({QStringLiteral("Default")});
    qv::SetAllowedHosts({QStringLiteral("print.zep.test")});
    revenue::WWKGENERACFDOLDNC screen;
    screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
    short branch = 9, unit = 1;
    screen.QVObjDsp(branch, unit);
    Pump();
    zeptest::Type(&screen, kSeries, QStringLiteral("DZACCTZ"));
    zeptest::Type(&screen, kNumber, QStringLiteral("00000015"));
    zeptest::Press(&screen, kSearch);
    messages.clear();
    zeptest::Press(&screen, kStamp);
    EXPECT_EQ(Sim().Stamped().size(), 1);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.size(), 3) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(messages[1], QStringLiteral("CFDI Generado!!! Proceda a imprimir"));
    EXPECT_TRUE(messages[2].contains(QStringLiteral("no se abre"))) << messages[2].toStdString();
    screen.Unload();
    Pump();
}

INSTANTIATE_TEST_SUITE_P(Engines, Cfd32Db, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, Cfd32Screen, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

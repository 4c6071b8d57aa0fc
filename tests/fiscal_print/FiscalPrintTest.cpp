// The authorised print of an issued document and the print of a cancelled
// one, through their screens' entry points as the clerk uses them: the
// document's type, number and (for the authorised print) the authorisation
// code typed in, "Aceptar". The authorised print goes to the fiscal printer
// (here a PDF printer named in "QVPRN.INI"), the cancelled one to the viewer.
// The reprint request asks the reprint-authorisation service (the services
// simulator) for the code, which then prints the document.
#include "tests/support/PdfText.h"
#include "tests/support/ReportCuts.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/Simulator.h"
#include "tests/support/StampingTest.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "revenue/fiscal_print/DocumentMasterKey.h"
#include "revenue/fiscal_print/PGETDIGITALSIGN_MOD.h"
#include "revenue/fiscal_print/PGETDOCKEYDEC_MOD.h"
#include "revenue/fiscal_print/PCODIGOPRUEBAFISCAL2_MOD.h"
#include "revenue/fiscal_print/PGETDOCKEYENC_MOD.h"
#include "revenue/fiscal_print/ReprintClient.h"
#include "revenue/fiscal_print/WSOLREIMP.h"
#include "revenue/fiscal_print/WIMPCANCELDOC.h"
#include "revenue/fiscal_print/WSOLIMPFACTURAS.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Currency.h"
#include "runtime/core/DateText.h"
#include "runtime/crypt/QVCrypt.h"
#include "runtime/crypt/QVCryptS.h"
#include "runtime/data/DataLayer.h"
#include "runtime/report/QVRView.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using revenue::fiscal_print::ResetMasterKey;
using revenue::fiscal_print::SetMasterKey;

const QString kSiteKey = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");

using zeptest::Sim;

class FiscalPrint : public zeptest::ScreenTest {
protected:
    FiscalPrint()
        : ScreenTest({.demo = true, .resetTables = {QStringLiteral("ZEP.FACT1"), QStringLiteral("ZEP.FACT")}})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(qv::crypt::QVCrypt::SetSiteKey(kSiteKey));
        ASSERT_TRUE(SetMasterKey(QStringLiteral("00112233445566778899aabbccddeeff")));
        today = QDate::fromString(qvdatadc_mod::ServerDateTime(qvmdlcon_MOD::ConnDefault).left(10), Qt::ISODate);
        ASSERT_TRUE(today.isValid());
        // The fiscal printer of this workstation is a PDF printer.
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
        QDir().mkpath(dir_.filePath(QStringLiteral("ZEP")));
        QFile ini(dir_.filePath(QStringLiteral("ZEP/QVPRN.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[LASER FISCAL PRINTER]\r\nPrinter=PDF\r\n");
        ini.close();
        // The installed pictures of the layouts.
        QDir().mkpath(dir_.filePath(QStringLiteral("bitmaps")));
        for (const char* name : {"RFC.JPG", "cancelada.JPG", "cancelada1.jpg", "cancelada2.jpg", "cancelada3.jpg",
                                 "cancelada4.jpg"}) {
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::gray);
            ASSERT_TRUE(picture.save(dir_.filePath(QStringLiteral("bitmaps/") + QString::fromLatin1(name)), "JPG"));
        }
        oldGraphPath_ = QV_DISP_MOD::GraphPath;
        QV_DISP_MOD::GraphPath = dir_.filePath(QStringLiteral("bitmaps/"));
        QVRView::SetFileChooser([this](const QString&) {
            return dir_.filePath(QStringLiteral("print%1.pdf").arg(++prints));
        });
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<qv::report::ReportViewer*>(w))
                delete w;
        QVRView::SetFileChooser({});
        revenue::fiscal_print::SetPreferencesFile(QString());
        PCODIGOPRUEBAFISCAL2_MOD::TimeoutSeconds() = 300;
        QV_DISP_MOD::GraphPath = oldGraphPath_;
        qputenv("XDG_CONFIG_HOME", oldConfig_);
        ResetMasterKey();
        ScreenTest::TearDown();
    }

    // An invoice (or other type) of branch 1, unit 1 in the unit's series,
    // issued with a document key, with its lines (quantity, price, VAT rate).
    struct Line {
        const char* quantity;
        const char* price;
        const char* vat = "0.16";
    };
    void Insert(const char* series, const char* number, int tipdoc, std::initializer_list<Line> lines,
                int warehouse = 1, const char* cancelfac = " ", int retban = 0)
    {
        QString key;
        PGETDOCKEYENC_MOD::Execute(key);
        ASSERT_FALSE(key.isEmpty());
        QStringList sql{
            QStringLiteral("INSERT INTO ZEP.FACT (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, ncliente, "
                           "nomcliente, rfcfact, domicilio, domicilio2, ciudadfact, FolioFiscal, cancelfac, cvemovcan, "
                           "fecfact, DesctoFact, retban, factreten, llaveaut, reimp, ctrlint, statuspago, usuaut) "
                           "VALUES (1, 1, %1, '%2', '%3', 2, %4, 31, 'Distribuidora San Angel SA', 'DSA900101AB1', "
                           "'Av. Revolucion 10', 'San Angel', 'Ciudad de Mexico', ' ', '%5', 0, '2026-09-05 00:00:00', "
                           "0, %6, 0, '%7', 0, 0, 2, ' ')")
                .arg(warehouse)
                .arg(QString::fromLatin1(series), QString::fromLatin1(number))
                .arg(tipdoc)
                .arg(QString::fromLatin1(cancelfac))
                .arg(retban)
                .arg(key)};
        int n = 0;
        for (const Line& l : lines)
            sql << QStringLiteral("INSERT INTO ZEP.FACT1 (emfc, scfc, alfc, numser, numfact, tipcte, tipdoc, consfac, "
                                  "cantidad, descrip, puni, ivalin, TasaIeps, IvaIeps, suc, Uoperativa, ppartida) "
                                  "VALUES (1, 1, %1, '%2', '%3', 2, %4, %5, %6, 'Botana enchilada', %7, %8, 0, 0, 1, "
                                  "1, 41010001)")
                       .arg(warehouse)
                       .arg(QString::fromLatin1(series), QString::fromLatin1(number))
                       .arg(tipdoc)
                       .arg(++n)
                       .arg(QString::fromLatin1(l.quantity), QString::fromLatin1(l.price),
                            QString::fromLatin1(l.vat));
        Exec(sql);
    }
    QString Fact(const char* column, const char* number)
    {
        return Peek(QStringLiteral("SELECT %1 FROM ZEP.FACT WHERE numser = 'FC' AND numfact = '%2'")
                        .arg(QString::fromLatin1(column), QString::fromLatin1(number)))
            .trimmed();
    }
    // The code the reprint-authorisation service gives for the document: its
    // fields enciphered with the document's clear key.
    QString Code(const char* number, int tipdoc, const char* series, const QDate& date,
                 const char* user = "SUPERVISOR")
    {
        QString key;
        PGETDOCKEYDEC_MOD::Execute(Fact("llaveaut", number), key);
        const QString text = QStringLiteral("001") + QString::number(tipdoc)
                             + QString::fromLatin1(number).right(7)
                             + QString::fromLatin1(series).leftJustified(7, u' ')
                             + date.toString(QStringLiteral("dd/MM/yy")).leftJustified(10, u' ')
                             + QString::fromLatin1(user).leftJustified(20, u' ')
                             + date.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral(" 10:00:00");
        return qv::crypt::QVCryptS::EncryptWithKey(text, key);
    }
    // "Solicitud de Reimpresión" opened by its entry; the type (list entry,
    // -1 none), number and code entered, "Aceptar". Returns whether the
    // screen is still open.
    bool Request(int typeEntry, const QString& number, const QString& code)
    {
        revenue::WSOLIMPFACTURAS screen;
        screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        screen.QVObjDsp(branch, unit);
        Pump();
        EXPECT_TRUE(screen.isOpen());
        if (typeEntry >= 0) {
            auto* type = qobject_cast<QComboBox*>(screen.Control(QStringLiteral("cmbQVVTipodoc")));
            zeptest::Choose(type, typeEntry);
        }
        for (const auto& [field, text] : {std::pair{"edtQVVNumdoc", number}, std::pair{"edtQVVClaveaut", code}}) {
            auto* e = qobject_cast<QLineEdit*>(screen.Control(QString::fromLatin1(field)));
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, text);
        }
        messages.clear();
        QTest::mouseClick(screen.Button(QStringLiteral("Btn_enter1")), Qt::LeftButton);
        Pump();
        const bool open = screen.isOpen();
        if (open)
            screen.Unload();
        return open;
    }
    // The reprint-authorisation service as "WEBSERVICE3" names it: the
    // simulator, with this HTTP authentication and these settings.
    void ReprintService(const QString& behaviour = QStringLiteral("answer"), QJsonObject settings = {},
                        const char* authMethod = "")
    {
        ASSERT_TRUE(Sim().Ok()) << Sim().Error().toStdString();
        settings.insert(QStringLiteral("site_key"), kSiteKey);
        const QJsonObject defaults{{"auth", "none"}, {"requests_status", 0}, {"requests_body", ""}};
        for (auto it = defaults.begin(); it != defaults.end(); ++it)
            if (!settings.contains(it.key()))
                settings.insert(it.key(), it.value());
        Sim().Behave(QStringLiteral("reprint"), behaviour, settings);
        const QString path = dir_.filePath(QStringLiteral("PREFERENCIAS.XML"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("<?xml version=\"1.0\"?>\n<PREFERENCIAS><WEBSERVICE3><WEBSERVER> 127.0.0.1 "
                               "</WEBSERVER><WEBPORT>%1</WEBPORT><WEBURL>/reimpresion/solicitudreimpresion</WEBURL>"
                               "<WEBAUTHMETHOD>%2</WEBAUTHMETHOD><WEBREALM>ZEP</WEBREALM><WEBUSER>zep</WEBUSER>"
                               "<WEBPWD>Http1</WEBPWD></WEBSERVICE3></PREFERENCIAS>\n")
                    .arg(Sim().Port())
                    .arg(QString::fromLatin1(authMethod))
                    .toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);   // it holds a password
        revenue::fiscal_print::SetPreferencesFile(path);
    }
    // "Solicitud de Reimpresión" (the request) opened by its entry: type
    // (list entry, -1 none), number, account and password typed, "Aceptar".
    // Returns whether the screen is still open.
    bool AskReprint(int typeEntry, const QString& number, const QString& account, const QString& password)
    {
        revenue::WSOLREIMP screen;
        screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        screen.QVObjDsp(branch, unit);
        Pump();
        EXPECT_TRUE(screen.isOpen());
        if (typeEntry >= 0) {
            auto* type = qobject_cast<QComboBox*>(screen.Control(QStringLiteral("cmbQVVTipodoc")));
            zeptest::Choose(type, typeEntry);
        }
        for (const auto& [field, text] : {std::pair{"edtQVVNumdoc", number}, std::pair{"edtQVVUsuario", account},
                                          std::pair{"edtQVVPassword", password}}) {
            auto* e = qobject_cast<QLineEdit*>(screen.Control(QString::fromLatin1(field)));
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, text);
        }
        messages.clear();
        QTest::mouseClick(screen.Button(QStringLiteral("Btn_enter1")), Qt::LeftButton);
        Pump();
        const bool open = screen.isOpen();
        if (open)
            screen.Unload();
        return open;
    }
    // The codes the service gave, last first.
    static QJsonArray Codes()
    {
        QJsonArray codes = Sim().State(QStringLiteral("reprint")).value(QStringLiteral("codes")).toArray();
        QJsonArray out;
        for (qsizetype i = codes.size() - 1; i >= 0; --i)
            out.append(codes.at(i));
        return out;
    }
    static QJsonArray Requests()
    {
        QJsonArray out;
        for (const QJsonValue& c : Sim().Calls(QStringLiteral("reprint")))
            if (c.toObject().value(QStringLiteral("operation")).toString() == u"requests")
                for (const QJsonValue& r : c.toObject().value(QStringLiteral("requests")).toArray())
                    out.append(r);
        return out;
    }

    static qv::report::ReportViewer* Viewer()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<qv::report::ReportViewer*>(w); v && v->isVisible())
                return v;
        return nullptr;
    }
    static QStringList PageTexts(const qv::report::ReportPage& page)
    {
        QStringList out;
        for (const qv::report::ReportItem& i : page.items)
            if (i.kind == qv::report::ItemKind::Text && !i.text.isEmpty())
                out << i.text;
        return out;
    }

    QDate today;
    int prints = 0;
    QTemporaryDir dir_;

private:
    QByteArray oldConfig_;
    QString oldGraphPath_;
};

TEST_P(FiscalPrint, AuthorisedPrintGivesThreeCopiesOnceAndSpendsTheCode)
{
    Insert("FC", "00001234", 1, {{"2", "50"}});
    const QString oldKey = Fact("llaveaut", "00001234");
    const QString code = Code("00001234", 1, "FC", today);
    EXPECT_TRUE(Request(0, QStringLiteral("1234"), code));
    ASSERT_EQ(prints, 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(messages,
              QStringList{"Cerciórese que la impresora esté lista y que tenga el papel adecuado,\r\nya que la impresión "
                          "se hará directo en impresora. Presione ACEPTAR para imprimir."});

    const QStringList pages = zeptest::PdfText(dir_.filePath(QStringLiteral("print1.pdf"))).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    const char* labels[] = {"ORIGINAL - CLIENTE", "COPIA - CONTABILIDAD", "COPIA - TESORERÍA"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(labels[i]);
        EXPECT_TRUE(pages[i].contains(QString::fromUtf8(labels[i])));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("FC-00001234")));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("5 DE SEPTIEMBRE DE 2026")));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("116.00")));
        EXPECT_TRUE(pages[i].contains(QStringLiteral("CIENTO DIECISEIS PESOS"), Qt::CaseInsensitive)
                    || pages[i].contains(QStringLiteral("CIENTO DIECISÉIS PESOS"), Qt::CaseInsensitive));
    }

    // The print is recorded, and the document has a new key with which the sign was made.
    EXPECT_EQ(Fact("reimp", "00001234"), "1");
    EXPECT_EQ(Fact("usuaut", "00001234"), "SUPERVISOR");
    EXPECT_EQ(Fact("ctrlint", "00001234"), "1234");
    EXPECT_EQ(Fact("statuspago", "00001234"), "0");
    EXPECT_EQ(Fact("fecreimp", "00001234").left(10), qv::clock::Today().toString(Qt::ISODate));
    const QString newKey = Fact("llaveaut", "00001234");
    EXPECT_NE(newKey, oldKey);
    QString clear, sign;
    PGETDOCKEYDEC_MOD::Execute(newKey, clear);
    ASSERT_FALSE(clear.isEmpty());
    PGETDIGITALSIGN_MOD::Execute(clear, QStringLiteral("00001234"), QStringLiteral("FC"),
                                 qv::Date::fromYmd(2026, 9, 5), 31, qv::Currency::fromText(u"116"), sign);
    EXPECT_TRUE(pages[0].simplified().contains(sign)) << sign.toStdString();

    // The same code again: the new key no longer opens it. A new code: printed once already.
    EXPECT_TRUE(Request(0, QStringLiteral("1234"), code));
    EXPECT_EQ(messages, QStringList{"ERROR:La Autorización es Incorrecta!"});
    EXPECT_FALSE(Request(0, QStringLiteral("1234"), Code("00001234", 1, "FC", today)));
    EXPECT_EQ(messages, QStringList{"El número de Reimpresiones permitidas está excedido, no se realizará la "
                                    "reimpresión....."});
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(Fact("llaveaut", "00001234"), newKey);
}

// The authorised print while another program writes the document's row and
// does not commit: the print's record meets it through the program's own
// "Registro ocupado" window and the clerk presses its "Cancelar". Nothing is
// printed (a copy whose key no record holds could never be checked), the
// record and the key stay as they were, the clerk is told why, and the code
// still prints once the other program lets go. On the embedded engine the
// other program holds the whole database: the record is what waits too.
TEST_P(FiscalPrint, AnAuthorisedPrintWhoseRecordIsGivenUpPrintsNothing)
{
    Insert("FC", "00001234", 1, {{"2", "50"}});
    const QString oldKey = Fact("llaveaut", "00001234");
    const QString code = Code("00001234", 1, "FC", today);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec("UPDATE ZEP.FACT SET nomcliente = nomcliente WHERE numser = 'FC' AND numfact = '00001234'"),
              0)
        << other->error().message.toStdString();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        Request(0, QStringLiteral("1234"), code);
        ASSERT_TRUE(window.GaveUpAtOnce()) << "the record met the row the other program holds once: "
                                           << messages.join(" | ").toStdString();
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    ASSERT_EQ(prints, 1);   // the printer was chosen; nothing reached it
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("print1.pdf"))));
    EXPECT_EQ(messages.last(), "No se imprimió el documento: otro usuario está modificando el documento FC-00001234; "
                               "no se registró su impresión.")
        << messages.join(" | ").toStdString();
    EXPECT_EQ(Fact("llaveaut", "00001234"), oldKey);
    EXPECT_EQ(Fact("reimp", "00001234"), "0");
    EXPECT_EQ(Fact("ctrlint", "00001234"), "0");

    Request(0, QStringLiteral("1234"), code);
    ASSERT_EQ(prints, 2) << messages.join(" | ").toStdString();
    EXPECT_EQ(zeptest::PdfText(dir_.filePath(QStringLiteral("print2.pdf"))).split(u'\f', Qt::SkipEmptyParts).size(), 3);
    EXPECT_EQ(Fact("reimp", "00001234"), "1");
    EXPECT_NE(Fact("llaveaut", "00001234"), oldKey);
}

TEST_P(FiscalPrint, RefusedRequestsPrintAndWriteNothing)
{
    Insert("FC", "00001234", 1, {{"2", "50"}});
    Insert("NC", "00001234", 3, {{"1", "10"}});
    struct Case {
        const char* what;
        int type;
        const char* number;
        QString code;
        const char* message;
    } cases[] = {
        {"code of another series", 0, "1234", Code("00001234", 1, "FX", today), "ERROR:La Autorización es Incorrecta!"},
        {"code of another type", 0, "1234", Code("00001234", 3, "FC", today), "ERROR:La Autorización es Incorrecta!"},
        {"code of the credit note's key", 0, "1234", QString(), "ERROR:La Autorización es Incorrecta!"},
        {"unknown number", 0, "999", Code("00001234", 1, "FC", today), "ERROR:No existe el Documento"},
        {"no type chosen", -1, "1234", Code("00001234", 1, "FC", today), "ERROR:No existe el Documento"},
        {"code of three days ago", 0, "1234", Code("00001234", 1, "FC", today.addDays(-3)),
         "ERROR:La Autorización ha vencido, solicite una nueva!"},
    };
    {
        // A code made for the credit note's key does not open the invoice.
        QString noteKey;
        PGETDOCKEYDEC_MOD::Execute(Peek(QStringLiteral("SELECT llaveaut FROM ZEP.FACT WHERE tipdoc = 3 AND "
                                                       "numfact = '00001234'")).trimmed(),
                                   noteKey);
        const QString text = QStringLiteral("00110001234FC     ") + today.toString(QStringLiteral("dd/MM/yy")) +
                             QStringLiteral("  SUPERVISOR          ");
        cases[2].code = qv::crypt::QVCryptS::EncryptWithKey(text, noteKey);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Request(c.type, QString::fromLatin1(c.number), c.code));
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(prints, 0);
    EXPECT_EQ(Peek(QStringLiteral("SELECT COUNT(*) FROM ZEP.FACT WHERE reimp <> 0")).trimmed(), "0");
}

// The footer of the fiscal layout: the VAT beside a page base is the base at
// its rate; a freight invoice retains 4 % of its subtotal with its legend.
TEST_P(FiscalPrint, FooterShowsBasesRetentionAndLegend)
{
    Insert("FC", "00000077", 1, {{"10", "100", "0.15"}}, 1, " ", 1);
    EXPECT_TRUE(Request(0, QStringLiteral("77"), Code("00000077", 1, "FC", today)));
    ASSERT_EQ(prints, 1) << messages.join(" | ").toStdString();
    const QString first =
        zeptest::PdfText(dir_.filePath(QStringLiteral("print1.pdf"))).split(u'\f', Qt::SkipEmptyParts).value(0);
    EXPECT_TRUE(first.contains(QStringLiteral("Impuesto retenido de conformidad con la Ley del Impuesto")));
    EXPECT_TRUE(first.contains(QStringLiteral("1,000.00")));   // subtotal and base 15 %
    EXPECT_TRUE(first.contains(QStringLiteral("150.00")));     // VAT of the base and of the document
    EXPECT_FALSE(first.contains(QStringLiteral(" 15.00")));    // not rate x unit price
    EXPECT_TRUE(first.contains(QStringLiteral("40.00")));      // 4 % of 1,000.00 retained
    EXPECT_TRUE(first.contains(QStringLiteral("1,110.00")));   // 1,000 + 150 - 40
}

TEST_P(FiscalPrint, CancelledDocumentOfAnyWarehousePrintsToTheViewer)
{
    Insert("FC", "00000012", 1, {{"1", "10"}, {"2", "20"}, {"3", "30"}}, 0, "X");
    Insert("FC", "00000013", 1, {{"1", "10"}}, 1, " ");
    Exec({QStringLiteral("UPDATE ZEP.FACT SET reimp = 1, usuaut = 'OTRO' WHERE numfact = '00000012'")});
    const auto print = [&](int type, const char* number) {
        revenue::WIMPCANCELDOC screen;
        screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1;
        screen.QVObjDsp(branch, unit);
        Pump();
        if (type >= 0) {
            auto* r = qobject_cast<QAbstractButton*>(screen.Control(QStringLiteral("radQVVFtipdoc_%1").arg(type)));
            QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(5, r->height() / 2));
        }
        auto* e = qobject_cast<QLineEdit*>(screen.Control(QStringLiteral("edtQVVFnfact")));
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(number));
        messages.clear();
        QTest::mouseClick(screen.Button(QStringLiteral("Btn_enter1")), Qt::LeftButton);
        Pump();
        EXPECT_FALSE(screen.isOpen());
    };

    // Refused: not cancelled, no type chosen.
    for (const auto& [type, number] : {std::pair{0, "13"}, std::pair{-1, "12"}}) {
        print(type, number);
        EXPECT_EQ(messages, QStringList{"No existe el Nº de Documento Solicitado o no está Cancelado!"});
        EXPECT_EQ(Viewer(), nullptr);
    }

    const QString oldKey = Fact("llaveaut", "00000012");
    print(0, "12");
    qv::report::ReportViewer* viewer = Viewer();
    ASSERT_TRUE(viewer) << messages.join(" | ").toStdString();
    const qv::report::ReportDocument& doc = viewer->document();
    ASSERT_EQ(doc.pageCount(), 3);
    // At 122 units an inch every text is shown whole: the headings, the
    // promissory note and its amount, the amount in words.
    EXPECT_EQ(zeptest::CutTexts(doc), QStringList());
    const char* labels[] = {"ORIGINAL - CLIENTE", "COPIA - CONTABILIDAD", "COPIA - TESORERÍA"};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const QStringList texts = PageTexts(doc.pages[p]);
        EXPECT_TRUE(texts.contains(QString::fromUtf8(labels[p])));
        EXPECT_TRUE(texts.contains(QStringLiteral("FACTURA:   FC-00000012")));
        EXPECT_TRUE(texts.contains(QStringLiteral("CUAUHTEMOC A 5 DE SETIEMBRE DE 2026"))) << texts.join(u'|').toStdString();
        // 1 x 10 + 2 x 20 + 3 x 30 = 140.00, VAT 16 % 22.40, total 162.40.
        EXPECT_TRUE(texts.contains(QStringLiteral("140.00")));
        EXPECT_TRUE(texts.contains(QStringLiteral("162.40")));
        QStringList pictures;
        for (const qv::report::ReportItem& i : doc.pages[p].items)
            if (i.kind == qv::report::ItemKind::Bitmap)
                pictures << QFileInfo(i.text).fileName();
        EXPECT_EQ(pictures.filter(QStringLiteral("cancelada")).size(), 6) << pictures.join(u',').toStdString();
    }
    EXPECT_EQ(Fact("ctrlint", "00000012"), "12");
    EXPECT_NE(Fact("llaveaut", "00000012"), oldKey);
    EXPECT_EQ(Fact("reimp", "00000012"), "1");
    EXPECT_EQ(Fact("usuaut", "00000012"), "OTRO");
}

// The reprint request, granted: every document of that number and type gets a
// new key (stored before the request goes out) and one request with its
// total and VAT; the service's code, typed into the authorised print, prints
// the document once. The amounts: a line of 100.00 with a 10 % discount,
// IEPS 0.08 and VAT 0.16 on the amount with IEPS: discount 10.00, IEPS 7.20,
// VAT 15.55, total 100 + 7.20 + 15.55 - 10 = 112.75.
TEST_P(FiscalPrint, GrantedReprintRequestGivesACodeThatPrintsOnce)
{
    Insert("FC", "00001234", 1, {{"1", "100"}});
    Insert("FC", "00001235", 1, {{"1", "100"}});
    Exec({QStringLiteral("UPDATE ZEP.FACT SET DesctoFact = 10 WHERE numfact = '00001234'"),
          QStringLiteral("UPDATE ZEP.FACT1 SET TasaIeps = 0.08, IvaIeps = 1 WHERE numfact = '00001234'")});
    ReprintService();
    Sim().Clear(QStringLiteral("reprint"));
    const QString oldKey = Fact("llaveaut", "00001234");
    const QString otherKey = Fact("llaveaut", "00001235");

    EXPECT_FALSE(AskReprint(0, QStringLiteral("1234"), QStringLiteral("autoriza"), QStringLiteral("Autoriza1")));
    EXPECT_EQ(messages, QStringList{"La solicitud ha sido enviada"});
    const QJsonArray requests = Requests();
    ASSERT_EQ(requests.size(), 1);
    const QJsonObject r = requests.at(0).toObject();
    EXPECT_EQ(r.value(QStringLiteral("serie")).toString(), "FC");
    EXPECT_EQ(r.value(QStringLiteral("folio")).toInt(), 1234);
    EXPECT_EQ(r.value(QStringLiteral("importe")).toString(), "112.75");
    EXPECT_EQ(r.value(QStringLiteral("iva")).toString(), "15.55");
    EXPECT_EQ(r.value(QStringLiteral("cliente")).toString(), "0");
    EXPECT_EQ(r.value(QStringLiteral("motivo")).toString(), "COPIA CLIENTE");
    EXPECT_EQ(r.value(QStringLiteral("usuario")).toString(), "AUTORIZA");
    EXPECT_NE(Fact("llaveaut", "00001234"), oldKey);
    EXPECT_EQ(Fact("llaveaut", "00001235"), otherKey);

    const QJsonArray codes = Codes();
    ASSERT_EQ(codes.size(), 1);
    const QString code = codes.at(0).toObject().value(QStringLiteral("code")).toString();
    EXPECT_TRUE(Request(0, QStringLiteral("1234"), code));
    ASSERT_EQ(prints, 1) << messages.join(" | ").toStdString();
    const QStringList pages =
        zeptest::PdfText(dir_.filePath(QStringLiteral("print1.pdf"))).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("ORIGINAL - CLIENTE")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("COPIA - CONTABILIDAD")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("COPIA - TESORERÍA")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("112.75")));
    EXPECT_EQ(Fact("reimp", "00001234"), "1");
    EXPECT_EQ(Fact("usuaut", "00001234"), "SUPERVISOR");

    // Asked and granted again: printed once already.
    EXPECT_FALSE(AskReprint(0, QStringLiteral("1234"), QStringLiteral("AUTORIZA"), QStringLiteral("Autoriza1")));
    EXPECT_FALSE(Request(0, QStringLiteral("1234"), Codes().at(0).toObject().value(QStringLiteral("code")).toString()));
    EXPECT_EQ(messages, QStringList{"El número de Reimpresiones permitidas está excedido, no se realizará la "
                                    "reimpresión....."});
    EXPECT_EQ(prints, 1);
    // A code typed wrong is refused.
    EXPECT_TRUE(Request(0, QStringLiteral("1235"), code));
    EXPECT_EQ(messages, QStringList{"ERROR:La Autorización es Incorrecta!"});
}

// A request that is not acknowledged is never reported as sent and leaves the
// screen open; before the login is granted no key changes, once the keys are
// stored (before the batch goes out) they stay.
TEST_P(FiscalPrint, ReprintRequestFailuresAreToldAndNotSent)
{
    Insert("FC", "00001234", 1, {{"2", "50"}});
    PCODIGOPRUEBAFISCAL2_MOD::TimeoutSeconds() = 1;
    struct Case {
        const char* what;
        const char* behaviour;
        QJsonObject settings;
        const char* password;
        int type;
        const char* message;   // how the message starts
        bool keyChanged;
    } cases[] = {
        {"no type chosen", "answer", {}, "Autoriza1", -1, "Faltan Datos por Capturar!", false},
        {"login refused", "answer", {}, "otra", 0, "Error:Usuario o contraseña incorrectos", false},
        {"service refuses", "refuse", {{"message", "Fuera de servicio"}}, "Autoriza1", 0, "Error:Fuera de servicio",
         false},
        {"answer not XML", "malformed", {}, "Autoriza1", 0, "Error:", false},
        {"HTTP error", "http-error", {{"status", 503}}, "Autoriza1", 0, "Error al Validar Usuario:    5 ", false},
        {"time-out", "delay", {{"delay_ms", 2500}}, "Autoriza1", 0, "Error al Validar Usuario:    3 ", false},
        {"batch refused", "answer", {{"requests_status", 500}}, "Autoriza1", 0, "Error al Enviar Solicitud:    5 ",
         true},
        {"batch answer not XML", "answer", {{"requests_body", "<ACUSE_SOLICITUDES><ACUSE>"}}, "Autoriza1", 0,
         "Error al Recibir Acuse de Solicitud:", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReprintService(QString::fromLatin1(c.behaviour), c.settings);
        Sim().Clear(QStringLiteral("reprint"));
        const QString key = Fact("llaveaut", "00001234");
        EXPECT_TRUE(AskReprint(c.type, QStringLiteral("1234"), QStringLiteral("AUTORIZA"),
                               QString::fromLatin1(c.password)));
        ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8(c.message))) << messages[0].toStdString();
        EXPECT_FALSE(messages[0].contains(QStringLiteral("Autoriza1")));
        EXPECT_EQ(Fact("llaveaut", "00001234") != key, c.keyChanged);
        EXPECT_TRUE(Codes().isEmpty());
    }
}

// The invoice's number in two warehouses, the second written by another
// program that does not commit: the new keys meet it through the program's
// own "Registro ocupado" window and the clerk presses its "Cancelar". The
// window is not shown again, neither key changes, and no request goes to
// the service (a request of a key not stored could never be granted); the
// clerk is told why. On the embedded engine the other program holds the
// whole database: the first row is what waits.
TEST_P(FiscalPrint, ReprintGivenUpAtADocumentAnotherProgramWritesAsksNothing)
{
    Insert("FC", "00001234", 1, {{"2", "50"}}, 1);
    Insert("FC", "00001234", 1, {{"2", "50"}}, 2);
    ReprintService();
    Sim().Clear(QStringLiteral("reprint"));
    const QString keys = QStringLiteral("SELECT llaveaut FROM ZEP.FACT WHERE numser = 'FC' AND numfact = '00001234' "
                                        "AND alfc = %1");
    const QString first = Peek(keys.arg(1)), second = Peek(keys.arg(2));
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(QStringLiteral("UPDATE ZEP.FACT SET nomcliente = nomcliente WHERE numser = 'FC' AND numfact "
                                         "= '00001234' AND alfc = 2")),
              0)
        << other->error().message.toStdString();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        EXPECT_TRUE(AskReprint(0, QStringLiteral("1234"), QStringLiteral("AUTORIZA"), QStringLiteral("Autoriza1")));
        ASSERT_TRUE(window.GaveUpAtOnce()) << "the keys met the row the other program holds once: "
                                     << messages.join(" | ").toStdString();
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(messages, QStringList{"Otro usuario está modificando el documento FC00001234: no se guardó su llave y no "
                                    "se solicitó ninguna reimpresión."});
    EXPECT_EQ(Peek(keys.arg(1)), first);
    EXPECT_EQ(Peek(keys.arg(2)), second);
    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_TRUE(Codes().isEmpty());
}

// A number that no document of the type carries: the login and a batch
// without requests go out as always, the user is told nothing was found (not
// that a request was sent) and the screen stays open.
TEST_P(FiscalPrint, ReprintOfANumberWithoutDocumentSaysSo)
{
    Insert("FC", "00001234", 1, {{"2", "50"}});
    ReprintService();
    Sim().Clear(QStringLiteral("reprint"));
    const QString key = Fact("llaveaut", "00001234");
    for (const auto& [type, number] : {std::pair{0, "4321"}, std::pair{1, "1234"}}) {   // no invoice 4321; 1234 is no credit note
        SCOPED_TRACE(number);
        EXPECT_TRUE(AskReprint(type, QString::fromLatin1(number), QStringLiteral("AUTORIZA"),
                               QStringLiteral("Autoriza1")));
        EXPECT_EQ(messages, QStringList{PCODIGOPRUEBAFISCAL2_MOD::NoDocumentText()});
    }
    QStringList operations;
    for (const QJsonValue& c : Sim().Calls(QStringLiteral("reprint")))
        operations << c.toObject().value(QStringLiteral("operation")).toString();
    EXPECT_EQ(operations.count(QStringLiteral("requests")), 2) << operations.join(u' ').toStdString();
    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_TRUE(Codes().isEmpty());
    EXPECT_EQ(Fact("llaveaut", "00001234"), key);
}

// The service asks for HTTP authentication: the section's user and password
// are offered by the method it names; a wrong password is an HTTP error.
TEST_P(FiscalPrint, ReprintServiceWithBasicAndDigestAuthentication)
{
    Insert("FC", "00001234", 1, {{"2", "50"}});
    struct Case {
        const char* auth;
        const char* method;   // WEBAUTHMETHOD
        const char* httpPassword;
        bool sent;
    } cases[] = {
        {"basic", "Basic", "Http1", true},
        {"digest", "digest ", "Http1", true},
        {"basic", "BASIC", "otra", false},
        {"digest", " DIGEST", "Http1", false},   // a leading blank selects no authentication
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.auth) + " / '" + c.method + "' / " + c.httpPassword);
        ReprintService(QStringLiteral("answer"),
                       {{"auth", c.auth}, {"http_user", "zep"}, {"http_password", c.httpPassword}}, c.method);
        EXPECT_EQ(AskReprint(0, QStringLiteral("1234"), QStringLiteral("AUTORIZA"), QStringLiteral("Autoriza1")),
                  !c.sent);
        EXPECT_EQ(messages.value(0).startsWith(c.sent ? QStringLiteral("La solicitud ha sido enviada")
                                                      : QStringLiteral("Error al Validar Usuario:    5 ")),
                  true)
            << messages.join(" | ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FiscalPrint, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

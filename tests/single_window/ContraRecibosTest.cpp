// The single window's contra-recibos on both engines: the record and its
// rewrite rules, the three copies and their pagination, each member's title,
// logo and columns, and the two print prompts as the clerk works them.
#include "tests/reports/ReportSupport.h"
#include "tests/support/ReportCuts.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/TestSettings.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "single_window/contra_recibos/ContraReciboPrint.h"
#include "single_window/contra_recibos/ContraReciboPrompt.h"
#include "single_window/contra_recibos/WVUIMPOCR.h"
#include "single_window/contra_recibos/WVUIMPOCRCFDI.h"
#include "single_window/shell/UPELDORIX.h"

#include "runtime/core/Clock.h"
#include "runtime/data/DataLayer.h"
#include "runtime/data/Driver.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/screens/FormDecl.h"
#include "runtime/ui/ScreenTargets.h"
#include "runtime/ui/QV_DISP_MOD.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>

#include <memory>

using namespace Qt::StringLiterals;
using namespace single_window;

namespace {

const QString kPap = u"PAP900101AB1"_s;   // demo: contra-recibo 1 ready to print, nothing recorded
const QString kGol = u"GOLJ750315QX2"_s;  // demo: contra-recibo 2 printed once, still open

struct Doc {
    QString rfc = kPap;
    QString number;
    int type = 1;
    int cr = 9;
    QString gross = u"100"_s, vat = u"16"_s, total = u"116"_s, tua = u"0"_s, hotel = u"0"_s;
    QString deposit = u"0"_s;
    int guarantee = 0;
    QString date = u"2026-12-01"_s, due = u"2026-12-20"_s;
};

QString Insert(const Doc& d)
{
    return u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, Fstatus, FIVA, FimpoTot, "
           "FechaFact, FactConcep, FAreaResp, FactCR, FImporteBru, Fselect, FTUA, FReteniva, FRetenISR, FRetHotel, "
           "FIepsTotal, FFolioFiscal, FDepositoReintegro, FGarantia, FVencimiento, FTipoCR) VALUES (1, 1, '%1', "
           "'%2', %3, 'C', %4, %5, '%6 00:00:00', 'SERVICIO %2', 20, %7, %8, 'S', %9, 0, 0, %10, 0, ' ', %11, %12, "
           "'%13 00:00:00', 2)"_s.arg(d.rfc, d.number)
        .arg(d.type)
        .arg(d.vat, d.total, d.date)
        .arg(d.cr)
        .arg(d.gross, d.tua, d.hotel, d.deposit)
        .arg(d.guarantee)
        .arg(d.due);
}

// What a viewer showed: the document's name, its pages' items and the texts
// its painting cuts.
struct Output {
    QString name;
    std::vector<qv::report::ReportPage> pages;
    QStringList cut;
    // The texts of a page in drawing order.
    QString Text(int page) const
    {
        QStringList texts;
        for (const auto& item : pages.at(size_t(page)).items)
            if (item.kind == qv::report::ItemKind::Text)
                texts << item.text;
        return texts.join(u' ');
    }
    // The item of a page with that text (nullptr when none).
    const qv::report::ReportItem* Item(int page, const QString& text) const
    {
        for (const auto& item : pages.at(size_t(page)).items)
            if (item.kind == qv::report::ItemKind::Text && item.text == text)
                return &item;
        return nullptr;
    }
};

Output TakeViewer()
{
    Output s;
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    if (viewers.isEmpty())
        return s;
    s.name = viewers.last()->document().name;
    s.pages = viewers.last()->document().pages;
    s.cut = zeptest::CutTexts(viewers.last()->document());
    for (auto* v : viewers)
        delete v;
    return s;
}

QString Today()
{
    return qv::clock::Today().toString(u"yyyy-MM-dd"_s);
}

ContraReciboRequest Request(const QString& rfc, int number)
{
    return {.branch = 1, .unit = 1, .supplierRfc = rfc, .number = number, .observations = u"SIN NOTAS"_s,
            .signatoryName = u"LAURA PATRICIA NUNEZ ORTIZ"_s, .signatoryPost = u"JEFA DE VENTANILLA UNICA"_s,
            .purchaseType = u"L"_s, .company = 1, .user = u"CAPTURA"_s,
            .elaboration = qv::Date::fromYmd(2026, 12, 15), .due = qv::Date::fromYmd(2027, 1, 15)};
}

class ContraRecibos : public zeptest::ScreenTest {
protected:
    ContraRecibos()
        : ScreenTest({.demo = true, .resetTables = {u"ZEP.CONTRAR1"_s, u"ZEP.FFACTURAS1"_s, u"ZEP.MAIZ1"_s}})
    {
    }
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The capture demo's documents are set aside: the contra-recibos
        // printed here are the print demo's.
        Exec({u"DELETE FROM ZEP.FFACTURAS1 WHERE FactNumero LIKE 'A-%'"_s});
        QV_DISP_MOD::IniFile.clear();   // no date editors
    }
    void TearDown() override
    {
        TakeViewer();
        QV_DISP_MOD::IniFile.clear();
        ScreenTest::TearDown();
    }
    QString Cr(const QString& column, const QString& rfc, int number)
    {
        return Peek(u"SELECT %1 FROM ZEP.CONTRAR1 WHERE SucCve = 1 AND UopCve = 1 AND Crprovrfc = '%2' AND "
                    "CrNumCore = %3"_s.arg(column, rfc)
                        .arg(number));
    }
    double CrAmount(const QString& column, const QString& rfc, int number)
    {
        return Cr(column, rfc, number).toDouble();
    }
    QString Dates(const QString& rfc, int number)
    {
        QStringList out;
        for (const QString& n : {u"CRB-2001"_s, u"CRB-2002"_s, u"CRA-1001"_s})
            for (const QString& column : {u"FechaFact"_s, u"FVencimiento"_s}) {
                const QString v = Peek(u"SELECT %1 FROM ZEP.FFACTURAS1 WHERE FProvrfc = '%2' AND FactCR = %3 AND "
                                       "FactNumero = '%4'"_s.arg(column, rfc)
                                           .arg(number)
                                           .arg(n));
                if (!v.isEmpty())
                    out << v.left(10);
            }
        return out.join(u' ');
    }
    QStringList Pdf(const ContraReciboMember& m, const ContraReciboRequest& r)
    {
        return reporttest::PrintedPages([&] { PrintContraRecibo(m, r); });
    }
    Output View(const ContraReciboMember& m, const ContraReciboRequest& r)
    {
        reporttest::AnswerDialog(0);
        PrintContraRecibo(m, r);
        return TakeViewer();
    }
};

// The first print of the demo's three documents: one record in "C" without
// ZAVOD, the totals of the documents, the last document's due date and the
// latest document date; three copies, one page each, every section where it
// belongs.
TEST_P(ContraRecibos, FirstPrintRecordsTheContraReciboAndDrawsThreeCopies)
{
    const Output shown = View(CfdiOrganisationMember(), Request(kPap, 1));
    EXPECT_EQ(shown.name, u"Impresion del Contra Recibo CFDI"_s);
    ASSERT_EQ(shown.pages.size(), 3u);
    EXPECT_EQ(shown.cut, QStringList());

    EXPECT_EQ(Cr(u"CrStatus"_s, kPap, 1), u"C"_s);
    EXPECT_EQ(Cr(u"CrNoZAVOD"_s, kPap, 1), u"0"_s);
    EXPECT_EQ(CrAmount(u"CrImpFactB"_s, kPap, 1), 1700.0);
    EXPECT_EQ(CrAmount(u"CrImpIVAFact"_s, kPap, 1), 272.0);
    EXPECT_EQ(CrAmount(u"CrTotalIeps"_s, kPap, 1), 50.0);
    EXPECT_EQ(CrAmount(u"CrImpNetoFact"_s, kPap, 1), 2022.0);
    EXPECT_EQ(Cr(u"CrFecha"_s, kPap, 1).left(10), Today());
    EXPECT_EQ(Cr(u"Crvencimiento"_s, kPap, 1).left(10), u"2026-12-28"_s);
    EXPECT_EQ(Cr(u"CrFchRecepcionNafin"_s, kPap, 1).left(10), u"2026-12-05"_s);
    EXPECT_EQ(Cr(u"CrTipoCompra"_s, kPap, 1), u"L"_s);
    EXPECT_EQ(Cr(u"CrUsuarioCap"_s, kPap, 1), u"CAPTURA"_s);
    EXPECT_EQ(Cr(u"CrTipoCR"_s, kPap, 1), u"1"_s);
    for (const char* empty : {"Crpublicado", "CrFactoraje", "CrFecheQ"})
        EXPECT_EQ(Cr(QString::fromLatin1(empty), kPap, 1).left(10), u"0001-01-01"_s) << empty;

    // Letter paper at 15 a line: 966 usable; the footer sits at 967.
    const char* captions[] = {"ORIGINAL PROVEEDOR", "COPIA  FINANZAS", "COPIA TESORERIA"};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const auto* caption = shown.Item(page, QString::fromUtf8(captions[page]));
        ASSERT_NE(caption, nullptr) << shown.Text(page).toStdString();
        EXPECT_EQ(caption->top, 967 + 50);
        EXPECT_EQ(caption->left, 50);
        const auto* title = shown.Item(page, u"CONTRA - RECIBO"_s);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->top, 140);
        // Headings of form B under the 180 of the header, the first line under them.
        const auto* folio = shown.Item(page, u"CRA-1001"_s);
        ASSERT_NE(folio, nullptr);
        EXPECT_EQ(folio->top, 180 + 59 + 3);
        // The due date of the document read when the page started.
        ASSERT_NE(shown.Item(page, u"25/12/2026"_s), nullptr);
        EXPECT_EQ(shown.Item(page, u"25/12/2026"_s)->top, 62);
        const QString text = shown.Text(page);
        for (const char* part : {"1,700.00", "2,022.00", "PAPELERIA ARCOS SA DE CV", "LAURA PATRICIA NUNEZ ORTIZ",
                                 "SIN NOTAS", "Totales :", "Pesos 00/100"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    }
    // The area's name in the responsible area's column, read at the end of
    // the first copy.
    for (int page = 0; page < 3; ++page) {
        ASSERT_NE(shown.Item(page, u"FINANZAS"_s), nullptr);
        EXPECT_EQ(shown.Item(page, u"FINANZAS"_s)->left, 525);
    }
}

// A print of a contra-recibo already recorded rewrites it only while it is in
// "C", without ZAVOD and unpublished; the columns of its first print stay.
TEST_P(ContraRecibos, ReprintRefreshesOnlyAnOpenRecord)
{
    struct Case {
        const char* name;
        const char* change;
        bool rewritten;
    };
    for (const Case& c : {Case{"open", "", true}, Case{"with ZAVOD", ", CrNoZAVOD = 77", false},
                          Case{"published", ", Crpublicado = '2026-12-01 00:00:00'", false},
                          Case{"paid", ", CrStatus = 'P'", false}}) {
        SCOPED_TRACE(c.name);
        Exec({u"UPDATE ZEP.CONTRAR1 SET CrImpFactB = 1, CrImpTUA = 9, CrNo_empresa = 2, CrGarantia = 1, "
              "CrFecha = '2026-11-26 00:00:00'%1 WHERE Crprovrfc = '%2' AND CrNumCore = 2"_s.arg(
                  QString::fromLatin1(c.change), kGol)});
        const QStringList pages = Pdf(CfdiOrganisationMember(), Request(kGol, 2));
        EXPECT_EQ(pages.size(), 3);
        EXPECT_EQ(CrAmount(u"CrImpFactB"_s, kGol, 2), c.rewritten ? 4000.0 : 1.0);
        EXPECT_EQ(Cr(u"CrFecha"_s, kGol, 2).left(10), c.rewritten ? Today() : u"2026-11-26"_s);
        // Kept by a rewrite: the first print's company and guarantee, and the
        // TUA of documents other than type 2.
        EXPECT_EQ(Cr(u"CrNo_empresa"_s, kGol, 2), u"2"_s);
        EXPECT_EQ(Cr(u"CrGarantia"_s, kGol, 2), u"1"_s);
        EXPECT_EQ(CrAmount(u"CrImpTUA"_s, kGol, 2), 9.0);
        if (QByteArray(c.change).contains("ZAVOD"))
            EXPECT_EQ(Cr(u"CrNoZAVOD"_s, kGol, 2), u"77"_s);
        Exec({u"UPDATE ZEP.CONTRAR1 SET CrNoZAVOD = 0, CrStatus = 'C', Crpublicado = '0001-01-01 00:00:00' "
              "WHERE CrNumCore = 2"_s});
    }
}

// Documents captured by hand take the prompt's dates only while their
// contra-recibo may still be rewritten: a closed one keeps its documents'
// dates and prints the dates it was recorded with.
TEST_P(ContraRecibos, ManualReprintMovesTheDocumentsDatesOnlyWhileOpen)
{
    struct Case {
        const char* name;
        const char* change;
        bool open;
    };
    const QString before = u"2026-11-20 2026-12-10 2026-11-22 2026-12-10"_s;
    const QString after = u"2026-12-15 2027-01-15 2026-12-15 2027-01-15"_s;
    for (const Case& c : {Case{"with ZAVOD", "CrNoZAVOD = 77", false},
                          Case{"published", "Crpublicado = '2026-12-01 00:00:00'", false},
                          Case{"paid", "CrStatus = 'P'", false}, Case{"open", "CrNoZAVOD = 0", true}}) {
        SCOPED_TRACE(c.name);
        Exec({u"UPDATE ZEP.CONTRAR1 SET %1 WHERE CrNumCore = 2"_s.arg(QString::fromLatin1(c.change))});
        const Output shown = View(ManualOrganisationMember(), Request(kGol, 2));
        ASSERT_EQ(shown.pages.size(), 3u);
        EXPECT_EQ(Dates(kGol, 2), c.open ? after : before);
        EXPECT_EQ(Cr(u"CrFecha"_s, kGol, 2).left(10), c.open ? u"2026-12-15"_s : u"2026-11-26"_s);
        EXPECT_EQ(Cr(u"Crvencimiento"_s, kGol, 2).left(10), c.open ? u"2027-01-15"_s : u"2026-12-10"_s);
        EXPECT_EQ(Cr(u"CrUsuarioCap"_s, kGol, 2), u"ADMIN"_s);   // never rewritten by these members
        // The header's date and due date: the prompt's, or the record's.
        const auto* date = shown.Item(0, c.open ? u"15/12/2026"_s : u"26/11/2026"_s);
        ASSERT_NE(date, nullptr) << shown.Text(0).toStdString();
        EXPECT_EQ(date->top, 38);
        EXPECT_TRUE(date->bold);
        EXPECT_NE(shown.Item(0, c.open ? u"15/01/2027"_s : u"10/12/2026"_s), nullptr);
        // No area name: the second copy's caption is "COPIA  " alone.
        EXPECT_NE(shown.Item(1, u"COPIA  "_s), nullptr) << shown.Text(1).toStdString();
        EXPECT_EQ(shown.Item(1, u"DIRECCION"_s), nullptr);
        Exec({u"UPDATE ZEP.CONTRAR1 SET CrNoZAVOD = 0, CrStatus = 'C', Crpublicado = '0001-01-01 00:00:00' "
              "WHERE CrNumCore = 2"_s,
              u"UPDATE ZEP.FFACTURAS1 SET FechaFact = '2026-11-20 00:00:00', FVencimiento = '2026-12-10 00:00:00' "
              "WHERE FactNumero = 'CRB-2001'"_s,
              u"UPDATE ZEP.FFACTURAS1 SET FechaFact = '2026-11-22 00:00:00', FVencimiento = '2026-12-10 00:00:00' "
              "WHERE FactNumero = 'CRB-2002'"_s});
    }
}

// The record another program holds (assigning its ZAVOD) is not read over:
// the print leaves it, says so, and the ZAVOD stays once the other commits.
TEST_P(ContraRecibos, ARecordHeldByAnotherProgramIsLeftToIt)
{
    const auto previous = qv::data::SetLockWaitHook([](int, const QString&) { return false; });
    for (const ContraReciboMember* m : {&CfdiOrganisationMember(), &ManualOrganisationMember()}) {
        SCOPED_TRACE(m->object.toStdString());
        messages.clear();
        auto other = OtherProgram();
        ASSERT_EQ(other->exec(u"UPDATE ZEP.CONTRAR1 SET CrNoZAVOD = 77 WHERE CrNumCore = 2"_s), 0);
        const QStringList pages = Pdf(*m, Request(kGol, 2));
        EXPECT_EQ(pages.size(), 3);
        EXPECT_EQ(LastRecordKept(), RecordKept::Locked);
        EXPECT_EQ(Shown(u"se imprimió sin actualizar su registro"_s), 1) << messages.join(u'|').toStdString();
        ASSERT_EQ(other->commit(), 0);
        other.reset();
        EXPECT_EQ(Cr(u"CrNoZAVOD"_s, kGol, 2), u"77"_s);
        EXPECT_EQ(Cr(u"CrFecha"_s, kGol, 2).left(10), u"2026-11-26"_s);
        EXPECT_EQ(Dates(kGol, 2), u"2026-11-20 2026-12-10 2026-11-22 2026-12-10"_s);
        Exec({u"UPDATE ZEP.CONTRAR1 SET CrNoZAVOD = 0 WHERE CrNumCore = 2"_s});
    }
    qv::data::SetLockWaitHook(previous);
}

// The manual print of an open contra-recibo while another program holds one
// of its documents (on the embedded engine, the whole database), the clerk
// giving the wait up in the program's own window: the contra-recibo is
// printed and nothing of its record is written (neither its documents'
// dates nor its own), and the clerk is told what another user holds.
TEST_P(ContraRecibos, APrintWhoseWriteIsGivenUpWritesNothingOfItsRecord)
{
    const bool server = GetParam() == zeptest::Engine::Postgres;
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.FFACTURAS1 SET FechaFact = FechaFact WHERE FactNumero = 'CRB-2002'"_s), 0)
        << other->error().message.toStdString();
    messages.clear();
    QStringList pages;
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        pages = Pdf(ManualOrganisationMember(), Request(kGol, 2));
        EXPECT_TRUE(window.GaveUpAtOnce()) << "the print met what the other program holds once";
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(pages.size(), 3);
    EXPECT_EQ(LastRecordKept(), RecordKept::Locked);
    EXPECT_EQ(messages, QStringList{server ? u"Otro usuario está modificando los documentos del contra recibo 2: se "
                                             "imprimió sin actualizar su registro."_s
                                           : u"Otro usuario está modificando el contra recibo 2: se imprimió sin "
                                             "actualizar su registro."_s});
    EXPECT_EQ(Dates(kGol, 2), u"2026-11-20 2026-12-10 2026-11-22 2026-12-10"_s);
    EXPECT_EQ(Cr(u"CrFecha"_s, kGol, 2).left(10), u"2026-11-26"_s);
    EXPECT_EQ(Cr(u"Crvencimiento"_s, kGol, 2).left(10), u"2026-12-10"_s);
}

// A contra-recibo held for payment is printed without its record rewritten:
// in request 501 (cheque form "1", requested for 3,000.00, marked before the
// print or by another program while it prints), offered to the bank,
// discounted, paid by cheque, or a maize one whose line is in request 7604,
// it keeps its marks and its amounts, and the clerk is told what holds it.
// The documents captured by hand keep their dates too.
TEST_P(ContraRecibos, AContraReciboHeldForPaymentIsNotRewritten)
{
    const QString requested = u"UPDATE ZEP.CONTRAR1 SET CrBandera = 1, Crfolsolpag = 501, CrCorepaga = '1' WHERE "
                              "Crprovrfc = 'GOLJ750315QX2' AND CrNumCore = 2"_s;
    const struct Case {
        const char* name;
        const ContraReciboMember* member;
        bool held;            // the mark held uncommitted by another program while the print runs
        QString mark;
        const char* record;   // "CrBandera/Crfolsolpag/CrCorepaga/CrImpFactB" after the print
        const char* why;
    } cases[] = {
        {"in a request", &CfdiOrganisationMember(), false, requested, "1/501/1/3000",
         "está en la solicitud de pago 501"},
        {"taken into a request while it prints", &CfdiOrganisationMember(), true, requested, "1/501/1/3000",
         "está en la solicitud de pago 501"},
        {"captured by hand, taken into a request while it prints", &ManualOrganisationMember(), true, requested,
         "1/501/1/3000", "está en la solicitud de pago 501"},
        {"offered to the bank", &CfdiOrganisationMember(), false,
         u"UPDATE ZEP.CONTRAR1 SET CrPublicas = 2 WHERE CrNumCore = 2"_s, "0/0//3000",
         "está ofrecido al banco para su descuento"},
        {"discounted", &CfdiOrganisationMember(), false,
         u"UPDATE ZEP.CONTRAR1 SET CrBanco = 61 WHERE CrNumCore = 2"_s, "0/0//3000", "está descontado al banco 61"},
        {"paid by cheque", &CfdiOrganisationMember(), false,
         u"UPDATE ZEP.CONTRAR1 SET CrNuche = 4444, CrImpoCheQ = 3804.44 WHERE CrNumCore = 2"_s, "0/0//3000",
         "ya tiene registrado un pago al proveedor"},
        {"a maize one with its line in a request", &CfdiOrganisationMember(), false,
         u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
         "maconsecutivo, matidocumento, maestatu, macorenume, mafolsolpag, maseleccion, mamovto, ma_cheque) SELECT "
         "'CM-GOL-2', SucCve, UopCve, 0, 2, 1, 'FG-0002', 1, 1, 'C', 2, 7604, 1, 'C', 0 FROM ZEP.CONTRAR1 WHERE "
         "Crprovrfc = 'GOLJ750315QX2' AND CrNumCore = 2"_s,
         "0/0//3000", "está en la solicitud de pago 7604"},
    };
    const QString type = Cr(u"COALESCE(CrTipoCR, 0)"_s, kGol, 2);
    const QString dates = u"2026-11-20 2026-12-10 2026-11-22 2026-12-10"_s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec({u"UPDATE ZEP.CONTRAR1 SET CrBandera = 0, Crfolsolpag = 0, CrCorepaga = ' ', CrPublicas = 0, "
              "CrBanco = 0, CrNuche = 0, CrImpoCheQ = 0, CrImpFactB = 3000 WHERE CrNumCore = 2"_s,
              u"UPDATE ZEP.CONTRAR1 SET CrTipoCR = %1 WHERE Crprovrfc = 'GOLJ750315QX2' AND CrNumCore = 2"_s.arg(
                  c.mark.contains(u"MAIZ1"_s) ? u"3"_s : type),
              u"DELETE FROM ZEP.MAIZ1 WHERE madocumento = 'FG-0002'"_s});
        messages.clear();
        QStringList pages;
        if (c.held) {
            WhileOtherHolds(c.mark, [&] { pages = Pdf(*c.member, Request(kGol, 2)); }, "the print waited for the row");
        } else {
            Exec({c.mark});
            pages = Pdf(*c.member, Request(kGol, 2));
        }
        EXPECT_EQ(pages.size(), 3);
        EXPECT_EQ(LastRecordKept(), RecordKept::Held);
        EXPECT_EQ(Peek(u"SELECT CrBandera || '/' || Crfolsolpag || '/' || COALESCE(TRIM(CrCorepaga), '') || '/' || "
                       "CAST(CrImpFactB AS INTEGER) FROM ZEP.CONTRAR1 WHERE Crprovrfc = 'GOLJ750315QX2' AND "
                       "CrNumCore = 2"_s),
                  QString::fromLatin1(c.record));
        EXPECT_EQ(Cr(u"CrFecha"_s, kGol, 2).left(10), u"2026-11-26"_s);
        EXPECT_EQ(Dates(kGol, 2), dates);
        EXPECT_EQ(messages, QStringList{u"El contra recibo 2 %1: se imprimió sin actualizar su registro."_s.arg(
                                QString::fromUtf8(c.why))});
    }
}

// Thirty documents: twelve on the first page, then the headings again and as
// many lines as fit, then a page with the header only for the rest and the
// totals; each copy on its own three pages.
TEST_P(ContraRecibos, ThirtyDocumentsPaginateWithHeadingsRepeatedOnce)
{
    QStringList inserts;
    for (int i = 1; i <= 30; ++i)
        inserts << Insert({.number = u"N%1"_s.arg(i, 2, 10, QLatin1Char('0'))});
    Exec(inserts);
    for (const ContraReciboMember* m : {&CfdiOrganisationMember(), &ManualParentAgencyMember()}) {
        SCOPED_TRACE(m->object.toStdString());
        const QStringList pages = Pdf(*m, Request(kPap, 9));
        ASSERT_EQ(pages.size(), 9) << pages.join(u'#').toStdString();
        const auto has = [&](int page, int first, int last) {
            for (int i = first; i <= last; ++i)
                EXPECT_TRUE(pages[page].contains(u"N%1"_s.arg(i, 2, 10, QLatin1Char('0')))) << page << " " << i;
        };
        const auto lacks = [&](int page, int number) {
            EXPECT_FALSE(pages[page].contains(u"N%1"_s.arg(number, 2, 10, QLatin1Char('0')))) << page << " " << number;
        };
        for (int copy = 0; copy < 3; ++copy) {
            const int p = copy * 3;
            has(p, 1, 12);
            lacks(p, 13);
            has(p + 1, 13, 25);
            lacks(p + 1, 26);
            has(p + 2, 26, 30);
            EXPECT_TRUE(pages[p + 1].contains(u"Concepto"_s));
            EXPECT_FALSE(pages[p + 2].contains(u"Concepto"_s));
            EXPECT_TRUE(pages[p + 2].contains(u"Totales :"_s));
            EXPECT_TRUE(pages[p + 2].contains(u"3,480.00"_s));
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(pages[p + i].contains(copy == 0   ? u"ORIGINAL PROVEEDOR"_s
                                                  : copy == 1 ? u"COPIA FINANZAS"_s
                                                              : u"COPIA TESORERIA"_s))
                    << pages[p + i].toStdString();
        }
        EXPECT_EQ(CrAmount(u"CrImpFactB"_s, kPap, 9), 3000.0);
    }
}

// Deposits are deducted from the net total and shown on their own line,
// labelled when a document is a guarantee deposit (indicator 1); a supplier
// who is a person is printed by surnames and names.
TEST_P(ContraRecibos, DepositsAndGuarantee)
{
    struct Case {
        int guarantee;
        const char* label;
    };
    for (const Case& c : {Case{1, "Depósito en Garantia"}, Case{2, ""}}) {
        SCOPED_TRACE(c.guarantee);
        Exec({u"DELETE FROM ZEP.FFACTURAS1 WHERE FactCR = 9"_s, u"DELETE FROM ZEP.CONTRAR1 WHERE CrNumCore = 9"_s,
              Insert({.rfc = kGol, .number = u"D1"_s, .deposit = u"10.5"_s, .guarantee = c.guarantee}),
              Insert({.rfc = kGol, .number = u"D2"_s})});
        const Output shown = View(CfdiOrganisationMember(), Request(kGol, 9));
        ASSERT_EQ(shown.pages.size(), 3u);
        const QString text = shown.Text(0);
        EXPECT_TRUE(text.contains(u"GOMEZ LOPEZ JUAN"_s)) << text.toStdString();
        const auto* deposit = shown.Item(0, u"10.50"_s);
        ASSERT_NE(deposit, nullptr);
        EXPECT_EQ(deposit->left, 127);
        // Header, headings, two lines: the deposit line starts at 180 + 59 + 104.
        EXPECT_EQ(deposit->top, 180 + 59 + 104 + 6);
        EXPECT_EQ(shown.Item(0, u"Depósito en Garantia"_s) != nullptr, *c.label != 0);
        EXPECT_EQ(shown.cut, QStringList());
        EXPECT_TRUE(text.contains(u"221.50"_s)) << text.toStdString();   // 116 + 116 - 10.50
        EXPECT_EQ(CrAmount(u"CrDepositoReintegro"_s, kGol, 9), 10.5);
        EXPECT_EQ(CrAmount(u"CrImpNetoFact"_s, kGol, 9), 221.5);
        EXPECT_EQ(Cr(u"CrGarantia"_s, kGol, 9), QString::number(c.guarantee));
    }
}

// A gross total of 0, and a number without documents, record nothing; the
// members for documents captured by hand still give the documents the dates.
TEST_P(ContraRecibos, GrossTotalZeroWritesNoRecord)
{
    Exec({Insert({.number = u"Z1"_s, .gross = u"100"_s}), Insert({.number = u"Z2"_s, .gross = u"-100"_s})});
    struct Case {
        const ContraReciboMember* member;
        int number;
    };
    for (const Case& c : {Case{&CfdiOrganisationMember(), 9}, Case{&ManualOrganisationMember(), 9},
                          Case{&CfdiParentAgencyMember(), 12}}) {
        SCOPED_TRACE(c.member->object.toStdString());
        const Output shown = View(*c.member, Request(kPap, c.number));
        EXPECT_EQ(shown.pages.size(), 3u);
        EXPECT_EQ(Cr(u"COUNT(*)"_s, kPap, c.number), u"0"_s);
    }
    EXPECT_EQ(Peek(u"SELECT FechaFact FROM ZEP.FFACTURAS1 WHERE FactNumero = 'Z2'"_s).left(10), u"2026-12-15"_s);
}

// Each member: its title, its logo where its setting names one, the record's
// columns by the last document's type, and the parent agency's positions.
TEST_P(ContraRecibos, EachMemberHasItsTitleLogoAndRecord)
{
    QTemporaryDir dir;
    const QString logo = dir.filePath(u"logo.png"_s);
    QImage(20, 10, QImage::Format_RGB32).save(logo);
    const QString ini = dir.filePath(u"UPELDORIX.INI"_s);
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(u"[QVFiles]\r\nOrganisationLogoFile=%1\r\nParentAgencyLogoFile=%1\r\n"_s.arg(logo).toUtf8());
    }
    QV_DISP_MOD::IniFile = ini;
    Exec({Insert({.number = u"T1"_s, .type = 2, .tua = u"50"_s, .hotel = u"7"_s}),
          Insert({.number = u"T2"_s, .type = 2, .tua = u"25"_s, .hotel = u"3"_s})});
    struct Case {
        const ContraReciboMember* member;
        const char* title;
        qv::report::ReportItem logo;
        const char* tipoCr;
        const char* user;
        const char* date;
    };
    const auto box = [](int l, int t, int r, int b) {
        qv::report::ReportItem i;
        i.left = l, i.top = t, i.right = r, i.bottom = b;
        return i;
    };
    const QString today = qv::clock::Today().toString(u"yyyy-MM-dd"_s);
    for (const Case& c : {Case{&CfdiOrganisationMember(), "Impresion del Contra Recibo CFDI", box(34, 26, 295, 117),
                               "2", "CAPTURA", ""},
                          Case{&CfdiParentAgencyMember(), "VUcrecibo Kandrose", box(31, 7, 371, 83), "2", "CAPTURA", ""},
                          Case{&ManualOrganisationMember(), "VUcrecibo Nvo", box(34, 6, 295, 97), "0", "", "2026-12-15"},
                          Case{&ManualParentAgencyMember(), "Contra Recibo Kandrose", box(37, 11, 359, 81), "0", "",
                               "2026-12-15"}}) {
        SCOPED_TRACE(c.title);
        const Output shown = View(*c.member, Request(kPap, 9));
        EXPECT_EQ(shown.name, QString::fromUtf8(c.title));
        ASSERT_EQ(shown.pages.size(), 3u);
        EXPECT_EQ(shown.cut, QStringList());
        const qv::report::ReportItem* picture = nullptr;
        for (const auto& item : shown.pages[0].items)
            if (item.kind == qv::report::ItemKind::Bitmap)
                picture = &item;
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ((std::array{picture->left, picture->top, picture->right, picture->bottom}),
                  (std::array{c.logo.left, c.logo.top, c.logo.right, c.logo.bottom}));
        // Type 2: the TUA total is recorded, the retention is not; form A's headings.
        EXPECT_EQ(CrAmount(u"CrImpTUA"_s, kPap, 9), 75.0);
        EXPECT_EQ(CrAmount(u"CrImpReten"_s, kPap, 9), 0.0);
        EXPECT_EQ(Cr(u"CrTipoCR"_s, kPap, 9), QString::fromLatin1(c.tipoCr));
        EXPECT_EQ(Cr(u"CrUsuarioCap"_s, kPap, 9).trimmed(), QString::fromLatin1(c.user));
        EXPECT_EQ(Cr(u"CrFecha"_s, kPap, 9).left(10), *c.date ? QString::fromLatin1(c.date) : today);
        EXPECT_EQ(Cr(u"CrFchRecepcionNafin"_s, kPap, 9).left(10), *c.date ? u"0001-01-01"_s : u"2026-12-01"_s);
        EXPECT_EQ(shown.Item(0, u"T1"_s)->top, 180 + 65 + 3);
        Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE CrNumCore = 9"_s});
    }
}

// ------------------------------------------------------------------ prompts

class Prompts : public ContraRecibos {
protected:
    void TearDown() override
    {
        manual.reset();
        cfdi.reset();
        ContraRecibos::TearDown();
    }
    void OpenManual(short branch, short company, const QString& rfc = kPap, const QString& user = u"ADMIN"_s)
    {
        manual = std::make_unique<WVUIMPOCR>();
        manual->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short unit = 1, year = 2026, id = 1;
        QString r = rfc, u = user;
        manual->QVObjDsp(branch, unit, r, year, id, u, company);
        Pump();
    }
    std::unique_ptr<WVUIMPOCR> manual;
    std::unique_ptr<WVUIMPOCRCFDI> cfdi;
};

TEST_P(Prompts, DateEditorsByAccountAndBranch)
{
    const zeptest::TestSettings settings(u"[UPELDORIX]\nCrDateEditors=JPEREZ:1, MLOPEZ:0\n"_s);
    struct Case {
        const char* account;
        short branch;
        bool may;
    };
    for (const Case& c : {Case{"JPEREZ", 1, true}, Case{"JPEREZ", 2, false}, Case{"MLOPEZ", 5, true},
                          Case{"MLOPEZ  ", 2, true}, Case{"mlopez", 1, false}, Case{"OTRO", 1, false}})
        EXPECT_EQ(MaySetCrDates(QString::fromLatin1(c.account), c.branch), c.may) << c.account << " " << c.branch;
    OpenManual(1, 1, kPap, u"JPEREZ"_s);
    EXPECT_TRUE(manual->Values().Widget(ContraReciboPrompt::kDue)->isVisibleTo(manual.get()));
    // The editor's dates: a day its month lacks is refused, the typed ones
    // are recorded and given to the documents.
    zeptest::Type(manual.get(), ContraReciboPrompt::kNumber, u"1"_s);
    zeptest::Type(manual.get(), ContraReciboPrompt::kElaboration, u"31/02/2026"_s);
    zeptest::Type(manual.get(), ContraReciboPrompt::kDue, u"20/01/2027"_s);
    EXPECT_EQ(Shown(u"Fecha inválida"_s), 1);
    zeptest::Type(manual.get(), ContraReciboPrompt::kElaboration, u"18/12/2026"_s);
    zeptest::Type(manual.get(), ContraReciboPrompt::kDue, u"20/01/2027"_s);
    zeptest::Choose(manual.get(), ContraReciboPrompt::kPurchase, 1);
    EXPECT_EQ(reporttest::PrintedPages([&] { zeptest::Press(manual.get(), u"Btn_enter"_s); }).size(), 3);
    EXPECT_EQ(Cr(u"CrFecha"_s, kPap, 1).left(10), u"2026-12-18"_s);
    EXPECT_EQ(Cr(u"Crvencimiento"_s, kPap, 1).left(10), u"2027-01-20"_s);
    EXPECT_EQ(Peek(u"SELECT FVencimiento FROM ZEP.FFACTURAS1 WHERE FactNumero = 'CRA-1002'"_s).left(10),
              u"2027-01-20"_s);
    manual->Unload();
    OpenManual(2, 1, kPap, u"JPEREZ"_s);
    EXPECT_FALSE(manual->Values().Widget(ContraReciboPrompt::kDue)->isVisibleTo(manual.get()));
}

// The clerk opens the prompt, is told about a number without documents and
// an unchosen purchase type, then prints contra-recibo 1: the record takes the
// dates of its last document, the elaborator proposed and the typed notes.
TEST_P(Prompts, ManualPromptChecksThenPrintsAndStaysOpen)
{
    OpenManual(1, 1);
    EXPECT_EQ(zeptest::LineEdit(manual.get(), ContraReciboPrompt::kNumber)->text(), u"0"_s);
    EXPECT_EQ(zeptest::ComboBox(manual.get(), ContraReciboPrompt::kPurchase)->currentText(),
              u"= = Seleccione una opción = ="_s);
    EXPECT_EQ(zeptest::ComboBox(manual.get(), ContraReciboPrompt::kElaborator)->currentText(),
              u"LAURA PATRICIA NUNEZ ORTIZ"_s);
    EXPECT_EQ(manual->ElaboratorPost(), u"JEFA DE VENTANILLA UNICA"_s);

    zeptest::Type(manual.get(), ContraReciboPrompt::kNumber, u"7"_s);
    zeptest::Type(manual.get(), ContraReciboPrompt::kNotes, u"entrega parcial"_s);
    EXPECT_EQ(Shown(u"Capture un número valido"_s), 1);
    zeptest::Type(manual.get(), ContraReciboPrompt::kNumber, u"1"_s);
    zeptest::Type(manual.get(), ContraReciboPrompt::kNotes, u"entrega parcial"_s);
    EXPECT_EQ(manual->Values().DateOf(ContraReciboPrompt::kDue), qv::Date::fromYmd(2026, 12, 28));
    zeptest::Press(manual.get(), u"Btn_enter"_s);
    EXPECT_EQ(Shown(u"Para continuar debe capturar los datos"_s), 1);
    EXPECT_EQ(Cr(u"COUNT(*)"_s, kPap, 1), u"0"_s);

    zeptest::Choose(manual.get(), ContraReciboPrompt::kPurchase, 3);
    const QStringList pages = reporttest::PrintedPages([&] { zeptest::Press(manual.get(), u"Btn_enter"_s); });
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(u"ENTREGA PARCIAL"_s)) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(u"LAURA PATRICIA NUNEZ ORTIZ"_s));
    EXPECT_EQ(Cr(u"CrTipoCompra"_s, kPap, 1), u"D"_s);
    EXPECT_EQ(Cr(u"CrFecha"_s, kPap, 1).left(10), u"2026-12-05"_s);
    EXPECT_EQ(Cr(u"Crvencimiento"_s, kPap, 1).left(10), u"2026-12-28"_s);
    EXPECT_EQ(Cr(u"CrNo_empresa"_s, kPap, 1), u"1"_s);
    EXPECT_TRUE(manual->isOpen());
    EXPECT_EQ(Shown(u"pagado"_s), 0);

    // Paid documents: told, and printed all the same.
    Exec({u"UPDATE ZEP.FFACTURAS1 SET Fstatus = 'P' WHERE FactCR = 1"_s});
    zeptest::Type(manual.get(), ContraReciboPrompt::kNumber, u"1"_s);
    zeptest::Type(manual.get(), ContraReciboPrompt::kNotes, u"otra"_s);
    EXPECT_EQ(reporttest::PrintedPages([&] { zeptest::Press(manual.get(), u"Btn_enter"_s); }).size(), 3);
    EXPECT_EQ(Shown(u"No se puede modificar los valores de este contra recibo"_s), 1);

    // Esc closes the prompt without printing.
    zeptest::LineEdit(manual.get(), ContraReciboPrompt::kNotes)->setFocus();
    QTest::keyClick(zeptest::LineEdit(manual.get(), ContraReciboPrompt::kNotes), Qt::Key_Escape);
    Pump();
    EXPECT_FALSE(manual->isOpen());
    EXPECT_TRUE(qv::report::ReportViewer::OpenViewers().isEmpty());
}

// A number without documents, told once as it is left (Tab), is told again
// by the print however it comes (the keyboard's confirm with the keyboard
// back in the number, or the button): nothing recorded, nothing printed, the
// number kept to correct. A number of 0 is left to the print's own check.
TEST_P(Prompts, ANumberWithoutDocumentsIsNeverPrinted)
{
    OpenManual(1, 1);
    zeptest::Choose(manual.get(), ContraReciboPrompt::kPurchase, 1);
    Pump();
    QLineEdit* number = zeptest::LineEdit(manual.get(), ContraReciboPrompt::kNumber);
    const auto typeAndLeave = [&](const QString& text) {
        number->setFocus();
        Pump();
        messages.clear();
        number->selectAll();
        QTest::keyClicks(number, text);
        QTest::keyClick(number, Qt::Key_Tab);
        Pump();
    };
    typeAndLeave(u"7"_s);
    ASSERT_EQ(Shown(u"Capture un número valido"_s), 1) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(QApplication::focusWidget(), number) << "the keyboard is not back in the number";
    for (const auto& save : {std::function<void()>([&] { manual->QVMoveMnu(7); }),
                             std::function<void()>([&] { zeptest::Press(manual.get(), u"Btn_enter"_s); })}) {
        messages.clear();
        EXPECT_TRUE(reporttest::PrintedPages([&] {
                        save();
                        Pump();
                    }).isEmpty());
        EXPECT_EQ(Shown(u"Capture un número valido"_s), 1) << messages.join(u" | "_s).toStdString();
        EXPECT_EQ(Cr(u"COUNT(*)"_s, kPap, 7), u"0"_s);
        EXPECT_EQ(number->text().trimmed(), u"7"_s);
    }
    // 0, told as it is left, is then the print's own check
    typeAndLeave(u"0"_s);
    EXPECT_EQ(Shown(u"Capture un número valido"_s), 1) << messages.join(u" | "_s).toStdString();
    messages.clear();
    manual->QVMoveMnu(7);
    Pump();
    EXPECT_EQ(messages, QStringList{u"Para continuar debe capturar los datos que se solicitan en pantalla..."_s});
}

// The company number chooses the member: 2 the parent agency's.
TEST_P(Prompts, CompanyTwoPrintsTheParentAgencysDocument)
{
    struct Case {
        short company;
        const char* manualTitle;
        const char* cfdiTitle;
    };
    for (const Case& c : {Case{2, "Contra Recibo Kandrose", "VUcrecibo Kandrose"},
                          Case{1, "VUcrecibo Nvo", "Impresion del Contra Recibo CFDI"}}) {
        SCOPED_TRACE(c.company);
        OpenManual(1, c.company);
        zeptest::Type(manual.get(), ContraReciboPrompt::kNumber, u"1"_s);
        zeptest::Choose(manual.get(), ContraReciboPrompt::kPurchase, 1);
        reporttest::AnswerDialog(0);
        zeptest::Press(manual.get(), u"Btn_enter"_s);
        EXPECT_EQ(TakeViewer().name, QString::fromUtf8(c.manualTitle));
        manual->Unload();
        Pump();

        cfdi = std::make_unique<WVUIMPOCRCFDI>();
        cfdi->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        short branch = 1, unit = 1, year = 2026, id = 1, company = c.company;
        std::int32_t number = 2;
        QString rfc = kGol, status = u"C"_s, user = u"PORTAL"_s;
        cfdi->QVObjDsp(branch, unit, rfc, year, id, number, status, company, user);
        Pump();
        QLineEdit* box = zeptest::LineEdit(cfdi.get(), ContraReciboPrompt::kNumber);
        EXPECT_EQ(box->text(), u"2"_s);
        EXPECT_TRUE(box->isReadOnly());
        zeptest::Choose(cfdi.get(), ContraReciboPrompt::kPurchase, 2);
        reporttest::AnswerDialog(0);
        zeptest::Press(cfdi.get(), u"Btn_enter"_s);
        EXPECT_EQ(TakeViewer().name, QString::fromUtf8(c.cfdiTitle));
        EXPECT_EQ(Cr(u"CrUsuarioCap"_s, kGol, 2), u"PORTAL"_s);
        EXPECT_EQ(Cr(u"CrTipoCompra"_s, kGol, 2), u"I"_s);
        cfdi->Unload();
        Pump();
        Exec({u"DELETE FROM ZEP.CONTRAR1 WHERE CrNumCore = 1"_s});
    }
}

// Both prompts are screens of the registry and targets of the program, opened
// by name with the values the caller hands on; the number comes back unchanged.
TEST_P(Prompts, ThePromptsOpenByNameWithTheValuesHandedOn)
{
    RegisterUPELDORIXTargets();
    for (const QString name : {u"WVUIMPOCR"_s, u"WVUIMPOCRCFDI"_s}) {
        EXPECT_TRUE(UPELDORIX::HasTarget(name)) << name.toStdString();
        const qv::screens::FormDecl* decl = qv::screens::registry::FindForm(name);
        ASSERT_NE(decl, nullptr);
        EXPECT_EQ(qv::screens::CheckDeclaration(*decl), QStringList()) << name.toStdString();
    }
    UPELDORIX shell;
    shell.Company = 2;
    QString shownNumber, shownCaption;
    QTimer::singleShot(50, zeptest::ThisTest(), [&] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* prompt = qobject_cast<WVUIMPOCRCFDI*>(w)) {
                shownNumber = zeptest::LineEdit(prompt, ContraReciboPrompt::kNumber)->text();
                shownCaption = prompt->windowTitle();
                zeptest::Press(prompt, u"qvBtn15"_s);
                return;
            }
    });
    qv::TargetArgs args{.branch = 1, .unit = 1, .user = u"PORTAL"_s,
                        .values = {kGol, u"2026"_s, u"1"_s, u"2"_s, u"C"_s}};
    EXPECT_TRUE(shell.OpenTarget(u"WVUIMPOCRCFDI"_s, args));
    EXPECT_EQ(shownNumber, u"2"_s);
    EXPECT_TRUE(shownCaption.contains(u"VUImpo CRCFDI"_s)) << shownCaption.toStdString();
    EXPECT_EQ(args.values.value(3), u"2"_s);
}

INSTANTIATE_TEST_SUITE_P(Engines, ContraRecibos, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, Prompts, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

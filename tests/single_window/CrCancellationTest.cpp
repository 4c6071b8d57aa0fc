// The cancellation of a single-window contra-recibo from its panel, as a clerk
// does it: branch, unit and number chosen, the grid's row cancelled after the
// question; the history it leaves, the CFDIs unmarked after the commit, and
// the contra-recibos that must stay. Then the panel that unmarks one CFDI.
#include "tests/support/ReportCuts.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/Simulator.h"
#include "tests/support/UserInput.h"
#include "tests/support/WaitWindow.h"

#include "single_window/cr_reports/CrReportsTargets.h"
#include "single_window/cr_reports/PELIMINACONTRARECIBOS_MOD.h"
#include "single_window/cr_reports/WCANCELACR1.h"
#include "single_window/cr_reports/WCANCELACR2.h"
#include "single_window/cr_reports/WDESM1.h"
#include "single_window/invoices/PDESMARCACRCFDI_MOD.h"

#include "runtime/screens/FormDecl.h"
#include "runtime/report/ReportDocument.h"
#include "runtime/report/ReportViewer.h"
#include "runtime/screens/PanelGrid.h"

#include <QComboBox>
#include <QPointer>
#include <QStringList>
#include <QLineEdit>
#include <QTableView>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kUuid = u"0B6E4F3A-2C1D-4E5F-9A8B-7C6D5E4F3A2"_s;   // + 1..4

// A panel opened for the clerk CAJERO7 beside the frame, closed after each test.
template <class Panel>
class PanelTest : public zeptest::ScreenTest {
protected:
    using ScreenTest::ScreenTest;
    void TearDown() override
    {
        if (panel && panel->isLoaded())
            panel->Unload();
        Pump();
        panel.reset();
        ScreenTest::TearDown();
    }
    void Open()
    {
        panel = std::make_unique<Panel>();
        panel->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        QString user = u"CAJERO7"_s;
        panel->QVObjDsp(user);
        Pump();
    }
    std::unique_ptr<Panel> panel;
};

class CrCancellation : public PanelTest<single_window::WCANCELACR1> {
protected:
    CrCancellation()
        : PanelTest({.demo = true, .resetTables = {u"ZEP.VUCRCANCELADOS"_s, u"ZEP.FFACTURAS1"_s, u"ZEP.CONTRAR1"_s,
                                      u"ZEP.MAIZ1"_s}})
    {
    }
    void SetUp() override
    {
        single_window::RegisterCrReportsScreens();
        ScreenTest::SetUp();
    }
    void ChooseText(const QString& combo, const QString& text)
    {
        QComboBox* box = zeptest::ComboBox(panel.get(), combo);
        ASSERT_TRUE(box);
        const int at = box->findText(text, Qt::MatchStartsWith);
        ASSERT_GE(at, 0) << text.toStdString();
        zeptest::Choose(box, at);
    }
    // Branch 5, unit 1 and the number typed; the grid listed again.
    void Pick(const QString& number)
    {
        ChooseText(u"dynQVVSuccve"_s, u"DIRECCION DE LA SUCURSAL: JALISCO"_s);
        ChooseText(u"cmbQVVUopcve"_s, u"Unidad Guadalajara"_s);
        zeptest::Type(panel.get(), u"edtQVVFactcr"_s, number);
        zeptest::Press(panel.get(), u"qvBtn16"_s);
    }
    void Cancel() { zeptest::Press(panel.get(), u"Btn_enter"_s); }
    int Rows() const { return panel->Model()->rowCount(); }
    QString Count(const QString& table, const QString& where)
    {
        return Peek(u"SELECT COUNT(*) FROM %1 WHERE %2"_s.arg(table, where));
    }
};

TEST(CrReportsScreens, DeclarationsAreSound)
{
    for (const qv::screens::FormDecl* d :
         {&single_window::WCANCELACR1::Declaration(), &single_window::WCANCELACR2::Declaration(),
          &single_window::WDESM1::Declaration()})
        EXPECT_TRUE(qv::screens::CheckDeclaration(*d).isEmpty())
            << d->object.toStdString() << ": " << qv::screens::CheckDeclaration(*d).join(u'|').toStdString();
}

// Nothing chosen, or a branch without its unit: the clerk is asked for the
// contra-recibo and nothing is called.
TEST_P(CrCancellation, MissingBranchUnitOrNumberIsAskedFor)
{
    Open();
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(zeptest::ComboBox(panel.get(), u"cmbQVVUopcve"_s)->currentText(), u"---  Selecciona  ----"_s);
    Cancel();
    EXPECT_EQ(Shown(u" Es Necesario un Numero de Contra Recibo"_s), 1);

    ChooseText(u"dynQVVSuccve"_s, u"DIRECCION DE LA SUCURSAL: JALISCO"_s);
    QComboBox* units = zeptest::ComboBox(panel.get(), u"cmbQVVUopcve"_s);
    EXPECT_EQ(units->findText(u"---  Selecciona  ----"_s), -1);   // only the branch's units now
    zeptest::Type(panel.get(), u"edtQVVFactcr"_s, u"9601"_s);
    messages.clear();
    Cancel();
    EXPECT_EQ(Shown(u" Es Necesario un Numero de Contra Recibo"_s), 1);
    EXPECT_EQ(Shown(u"Desea Cancelar"_s), 0);
    EXPECT_EQ(Count(u"ZEP.CONTRAR1"_s, u"CrNumCore = 9601"_s), "2");
}

// Yes cancels the grid's row only: that supplier's two invoices go to the
// history (one row each, the clerk's account, today's date), the other
// supplier's contra-recibo of the same number stays, and the portal is told
// of both CFDIs after the commit. No leaves everything.
TEST_P(CrCancellation, YesCancelsTheRowWithItsHistoryAndUnmarksItsCfdis)
{
    zeptest::Simulator sim;
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    Open();
    Pick(u"9601"_s);
    ASSERT_EQ(Rows(), 2);   // both suppliers of the number
    answerYes = false;
    Cancel();
    EXPECT_EQ(Shown(u"Desea Cancelar Este Contra Recibo ? "_s), 1);
    EXPECT_EQ(DefaultOf(u"Desea Cancelar Este Contra Recibo ? "_s), qv::MsgAnswer::No);   // Enter leaves it
    EXPECT_EQ(Count(u"ZEP.CONTRAR1"_s, u"CrNumCore = 9601"_s), "2");
    EXPECT_EQ(sim.Calls(zeptest::Simulator::Polizas).size(), 0);

    answerYes = true;
    zeptest::ClickCell(panel->Grid(), panel->Model()->index(0, 0));   // Papelería Arcos
    Cancel();
    EXPECT_EQ(Count(u"ZEP.CONTRAR1"_s, u"CrNumCore = 9601 AND Crprovrfc = 'PAP900101AB1'"_s), "0");
    EXPECT_EQ(Count(u"ZEP.CONTRAR1"_s, u"CrNumCore = 9601 AND Crprovrfc = 'TRA010203MN4'"_s), "1");
    EXPECT_EQ(Count(u"ZEP.FFACTURAS1"_s, u"FactCR = 9601 AND FProvrfc = 'PAP900101AB1'"_s), "0");
    EXPECT_EQ(Count(u"ZEP.FFACTURAS1"_s, u"FactNumero = 'CXL-9601T'"_s), "1");
    EXPECT_EQ(Count(u"ZEP.VUCRCANCELADOS"_s, u"HisCRNumCoRe = 9601 AND HisCRUsCancela = 'CAJERO7' AND SucCve = 5 "
                                             "AND UopCve = 1 AND Crprovrfc = 'PAP900101AB1'"_s),
              "2");
    EXPECT_EQ(Peek(u"SELECT SUM(HisCRImporte) FROM ZEP.VUCRCANCELADOS WHERE HisCRNumCoRe = 9601"_s).toDouble(), 3480.0);
    const QJsonArray calls = sim.Calls(zeptest::Simulator::Polizas);
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls.at(0).toObject().value(u"Strxml"_s).toString(), PDESMARCACRCFDI_MOD::Message(kUuid + u"1"_s));
    EXPECT_EQ(calls.at(1).toObject().value(u"Strxml"_s).toString(), PDESMARCACRCFDI_MOD::Message(kUuid + u"2"_s));
    EXPECT_EQ(Rows(), 1);   // the other supplier's stays listed
}

// Contra-recibos that must stay: paid with a ZAVOD, published, with a
// payment request. Nothing is written, the portal is not called, the row
// stays listed.
TEST_P(CrCancellation, PaidPublishedOrRequestedContraRecibosStay)
{
    zeptest::Simulator sim;
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    struct Case {
        const char* name;
        const char* update;   // turns 9603 into it ("" the demo's paid 9602)
    };
    const Case cases[] = {
        {"paid", ""},
        {"published", "UPDATE ZEP.CONTRAR1 SET Crpublicado = '2026-11-20 00:00:00' WHERE CrNumCore = 9603"},
        {"payment request", "UPDATE ZEP.CONTRAR1 SET Crfolsolpag = 31 WHERE CrNumCore = 9603"},
        {"flagged for payment", "UPDATE ZEP.CONTRAR1 SET CrBandera = 1 WHERE CrNumCore = 9603"},
        {"zavod", "UPDATE ZEP.CONTRAR1 SET CrNoZAVOD = 5 WHERE CrNumCore = 9603"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString number = *c.update ? u"9603"_s : u"9602"_s;
        if (*c.update)
            Exec({QString::fromLatin1(c.update)});
        Pick(number);
        ASSERT_EQ(Rows(), 1);
        Cancel();
        EXPECT_EQ(Count(u"ZEP.CONTRAR1"_s, u"CrNumCore = "_s + number), "1");
        EXPECT_EQ(Count(u"ZEP.FFACTURAS1"_s, u"FactCR = "_s + number), "1");
        EXPECT_EQ(Count(u"ZEP.VUCRCANCELADOS"_s, u"HisCRNumCoRe = "_s + number), "0");
        EXPECT_EQ(Rows(), 1);
        Exec({u"UPDATE ZEP.CONTRAR1 SET Crpublicado = '0001-01-01 00:00:00', Crfolsolpag = 0, CrNoZAVOD = 0, "
              "CrBandera = 0 WHERE CrNumCore = 9603"_s});
    }
    EXPECT_EQ(sim.Calls(zeptest::Simulator::Polizas).size(), 0);
}

// A contra-recibo another path holds for payment is not cancelled, and the
// clerk is told what holds it: its request, a discount or a payment would
// point at a document that is gone. A maize contra-recibo (9603 as type 3)
// is requested and paid on its lines, which its row does not show: a line in
// request 501, or paid by cheque 778800, holds it too; with its lines open it
// is cancelled.
TEST_P(CrCancellation, AContraReciboHeldForPaymentStaysAndIsNamed)
{
    zeptest::Simulator sim;
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    const auto line = [](int selected, int request, const char* status, int cheque) {
        return u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
               "maconsecutivo, matidocumento, mafolsolpag, mamovto, maestatu, maseleccion, macorenume, ma_cheque, "
               "matipopago, mavolumen, mactounitario, maiva, maimpretension, MaIepsImporte) VALUES ('CM-5', 5, 1, 1, "
               "1, 1, 'FM-1', 1, 1, %1, 'C', '%2', %3, 9603, %4, 1, 1, 232, 0, 0, 0)"_s.arg(request)
            .arg(QString::fromLatin1(status))
            .arg(selected)
            .arg(cheque);
    };
    const struct {
        const char* name;
        QStringList setUp;   // on 9603, open
        QString told;        // empty: cancelled
    } cases[] = {
        {"in a payment request", {u"UPDATE ZEP.CONTRAR1 SET CrBandera = 1, Crfolsolpag = 501 WHERE CrNumCore = 9603"_s},
         u"El contra recibo 9603 está en la solicitud de pago 501; no se aplicó."_s},
        {"discounted", {u"UPDATE ZEP.CONTRAR1 SET CrStatus = 'P', CrBanco = 61 WHERE CrNumCore = 9603"_s},
         u"El contra recibo 9603 está descontado al banco 61; no se aplicó."_s},
        {"offered to the bank", {u"UPDATE ZEP.CONTRAR1 SET CrPublicas = 2 WHERE CrNumCore = 9603"_s},
         u"El contra recibo 9603 está ofrecido al banco para su descuento; no se aplicó."_s},
        {"maize, its line in a request",
         {u"UPDATE ZEP.CONTRAR1 SET CrTipoCR = 3 WHERE CrNumCore = 9603"_s, line(1, 501, "C", 0)},
         u"El contra recibo 9603 está en la solicitud de pago 501; no se aplicó."_s},
        {"maize, its line paid", {u"UPDATE ZEP.CONTRAR1 SET CrTipoCR = 3 WHERE CrNumCore = 9603"_s, line(0, 0, "P", 778800)},
         u"El contra recibo 9603 ya tiene registrado un pago al proveedor; no se aplicó."_s},
        {"maize, its lines open",   // last: it goes
         {u"UPDATE ZEP.CONTRAR1 SET CrTipoCR = 3 WHERE CrNumCore = 9603"_s, line(0, 0, "C", 0)}, {}},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringList{u"UPDATE ZEP.CONTRAR1 SET CrStatus = 'C', CrBanco = 0, CrBandera = 0, Crfolsolpag = 0, "
                         "CrPublicas = 0, CrTipoCR = 0 WHERE CrNumCore = 9603"_s,
                         u"DELETE FROM ZEP.MAIZ1 WHERE macorenume = 9603"_s}
             + c.setUp);
        Pick(u"9603"_s);
        ASSERT_EQ(Rows(), 1);
        messages.clear();
        Cancel();
        const QStringList told = c.told.isEmpty() ? QStringList{u"Desea Cancelar Este Contra Recibo ? "_s}
                                                  : QStringList{u"Desea Cancelar Este Contra Recibo ? "_s, c.told};
        EXPECT_EQ(messages, told);
        const char* left = c.told.isEmpty() ? "0" : "1";
        EXPECT_EQ(Count(u"ZEP.CONTRAR1"_s, u"CrNumCore = 9603"_s), left);
        EXPECT_EQ(Count(u"ZEP.FFACTURAS1"_s, u"FactCR = 9603"_s), left);
        EXPECT_EQ(Count(u"ZEP.VUCRCANCELADOS"_s, u"HisCRNumCoRe = 9603"_s), c.told.isEmpty() ? "1" : "0");
    }
}

// Another program writes 9603's invoice and does not commit; the
// cancellation meets it through the program's own "Registro ocupado" window
// and the clerk presses its "Cancelar": the window is not shown again,
// nothing is cancelled (the contra-recibo, its invoice and its history stay
// as they were), and the clerk is told which row another program writes. On
// the embedded engine the other program holds the whole database: the
// contra-recibo's own read is what waits.
TEST_P(CrCancellation, OneCancelAtARowAnotherProgramWritesCancelsNothingAndSaysSo)
{
    zeptest::Simulator sim;
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    Open();
    Pick(u"9603"_s);
    ASSERT_EQ(Rows(), 1);
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    ASSERT_EQ(other->exec(u"UPDATE ZEP.FFACTURAS1 SET FimpoTot = FimpoTot WHERE FactNumero = 'CXL-9603A'"_s), 0)
        << other->error().message.toStdString();
    messages.clear();
    {
        zeptest::WaitWindow window(zeptest::WaitWindow::Clerk::Cancels);
        Cancel();
        ASSERT_TRUE(window.GaveUpAtOnce()) << "the cancellation met the row the other program holds once: "
                                     << messages.join(u'|').toStdString();
    }
    EXPECT_EQ(other->rollback(), 0);
    other.reset();
    EXPECT_EQ(messages, (QStringList{u"Desea Cancelar Este Contra Recibo ? "_s,
                                     GetParam() == zeptest::Engine::Postgres
                                         ? u"Otro usuario está modificando la factura CXL-9603A del contra recibo 9603; "
                                           "no se canceló."_s
                                         : u"Otro usuario está modificando el contra recibo 9603; no se canceló."_s}));
    EXPECT_EQ(Count(u"ZEP.CONTRAR1"_s, u"CrNumCore = 9603"_s), "1");
    EXPECT_EQ(Count(u"ZEP.FFACTURAS1"_s, u"FactCR = 9603"_s), "1");
    EXPECT_EQ(Count(u"ZEP.VUCRCANCELADOS"_s, u"HisCRNumCoRe = 9603"_s), "0");
    EXPECT_EQ(sim.Calls(zeptest::Simulator::Polizas).size(), 0);
}

// The portal down: the cancellation stands and the clerk is shown the
// client's error; an invoice without UUID sends nothing.
TEST_P(CrCancellation, PortalDownKeepsTheCancellationAndTellsIt)
{
    zeptest::Simulator sim;
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    sim.Fault(zeptest::Simulator::Polizas);
    Open();
    Pick(u"9601"_s);
    zeptest::ClickCell(panel->Grid(), panel->Model()->index(1, 0));   // Transportes
    Cancel();
    EXPECT_EQ(Count(u"ZEP.CONTRAR1"_s, u"CrNumCore = 9601 AND Crprovrfc = 'TRA010203MN4'"_s), "0");
    EXPECT_EQ(Count(u"ZEP.VUCRCANCELADOS"_s, u"HisCRNumCoRe = 9601"_s), "1");
    EXPECT_EQ(Shown(u"no desmarcó el CFDI "_s + kUuid + u"3"_s), 1) << messages.join(u'|').toStdString();

    messages.clear();
    const qsizetype before = sim.Calls(zeptest::Simulator::Polizas).size();
    Pick(u"9603"_s);
    Cancel();
    EXPECT_EQ(Count(u"ZEP.CONTRAR1"_s, u"CrNumCore = 9603"_s), "0");
    EXPECT_EQ(Count(u"ZEP.VUCRCANCELADOS"_s, u"HisCRNumCoRe = 9603"_s), "1");
    EXPECT_EQ(sim.Calls(zeptest::Simulator::Polizas).size(), before);
    EXPECT_EQ(Shown(u"no desmarcó"_s), 0);
}

// Another unit of the branch holding a contra-recibo of the same supplier and
// number keeps it, its invoice and its history untouched.
TEST_P(CrCancellation, AnotherUnitsContraReciboOfTheSameNumberStays)
{
    Exec({u"INSERT INTO ZEP.CONTRAR1 (SucCve, UopCve, Crprovrfc, CrNumCore, CrFecha, Crvencimiento, CrImpNetoFact, "
          "CrStatus, CrNoZAVOD, Crfolsolpag, CrPublicas, Crpublicado, CrTipoCR, CrNo_empresa) VALUES (5, 2, "
          "'PAP900101AB1', 9603, '2026-11-09 00:00:00', '2026-12-09 00:00:00', 464, 'C', 0, 0, 0, "
          "'0001-01-01 00:00:00', 0, 1)"_s,
          u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, Fstatus, FIVA, FimpoTot, "
          "FechaFact, FactCR, FImporteBru, FCEGAP, FFolioFiscal, FTipoCR, FNo_Empresa) VALUES (5, 2, "
          "'PAP900101AB1', 'CXL-9603A', 2, 'C', 64, 464, '2026-11-08 00:00:00', 9603, 400, 0, ' ', 0, 1)"_s});
    Open();
    Pick(u"9603"_s);
    ASSERT_EQ(Rows(), 1);   // unit 1's alone
    Cancel();
    EXPECT_EQ(Count(u"ZEP.CONTRAR1"_s, u"CrNumCore = 9603 AND UopCve = 1"_s), "0");
    EXPECT_EQ(Count(u"ZEP.CONTRAR1"_s, u"CrNumCore = 9603 AND UopCve = 2"_s), "1");
    EXPECT_EQ(Count(u"ZEP.FFACTURAS1"_s, u"FactCR = 9603 AND UopCve = 1"_s), "0");
    EXPECT_EQ(Count(u"ZEP.FFACTURAS1"_s, u"FactCR = 9603 AND UopCve = 2"_s), "1");
    EXPECT_EQ(Count(u"ZEP.VUCRCANCELADOS"_s, u"HisCRNumCoRe = 9603"_s), "1");
    EXPECT_EQ(Count(u"ZEP.VUCRCANCELADOS"_s, u"HisCRNumCoRe = 9603 AND UopCve = 2"_s), "0");
}

class CfdiUnmark : public PanelTest<single_window::WDESM1> {
protected:
    CfdiUnmark() : PanelTest({.demo = false}) {}
    QString Field() { return zeptest::LineEdit(panel.get(), u"edtQVVFfoliofiscal"_s)->text(); }
};

// A UUID is sent once with the zeros and the empty date, then "Desmarcado" and
// the field empty; an empty or malformed one is not sent; the portal down
// shows its error and keeps the folio.
TEST_P(CfdiUnmark, OnlyAWellFormedUuidIsSentAndDesmarcadoOnlyWhenTaken)
{
    zeptest::Simulator sim;
    ASSERT_TRUE(sim.Ok()) << qPrintable(sim.Error());
    Open();
    for (const QString& bad : {u""_s, u"ABC-123"_s, u"0B6E4F3A2C1D4E5F9A8B7C6D5E4F3A21"_s}) {
        zeptest::Type(panel.get(), u"edtQVVFfoliofiscal"_s, bad);
        zeptest::Press(panel.get(), u"Btn_enter"_s);
    }
    EXPECT_EQ(sim.Calls(zeptest::Simulator::Polizas).size(), 0);
    EXPECT_EQ(Shown(u"Desmarcado"_s), 0);

    zeptest::Type(panel.get(), u"edtQVVFfoliofiscal"_s, kUuid + u"1   "_s);
    zeptest::Press(panel.get(), u"Btn_enter"_s);
    const QJsonArray calls = sim.Calls(zeptest::Simulator::Polizas);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.at(0).toObject().value(u"Strxml"_s).toString(), PDESMARCACRCFDI_MOD::Message(kUuid + u"1"_s));
    EXPECT_EQ(Shown(u"Desmarcado"_s), 1);
    EXPECT_TRUE(Field().isEmpty());

    sim.Fault(zeptest::Simulator::Polizas);
    messages.clear();
    zeptest::Type(panel.get(), u"edtQVVFfoliofiscal"_s, kUuid + u"2"_s);
    zeptest::Press(panel.get(), u"Btn_enter"_s);
    EXPECT_EQ(Shown(u"Desmarcado"_s), 0);
    EXPECT_EQ(Shown(u"no desmarcó el CFDI "_s + kUuid + u"2"_s), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(Field(), kUuid + u"2"_s);
}

// The texts the painting of the report the viewer shows last cuts (the
// viewers stay).
QStringList Cut()
{
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    return viewers.isEmpty() ? QStringList{u"no report shown"_s} : zeptest::CutTexts(viewers.last()->document());
}

// The texts of the report the viewer shows last, joined by "|"; the viewers closed.
QString TakeViewer()
{
    QStringList texts;
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    if (!viewers.isEmpty())
        for (const auto& page : viewers.last()->document().pages)
            for (const auto& item : page.items)
                if (item.kind == qv::report::ItemKind::Text)
                    texts << item.text;
    for (auto* v : viewers)
        delete v;
    return texts.join(u'|');
}

class CancelledHistory : public zeptest::ScreenTest {
protected:
    CancelledHistory() : ScreenTest({.demo = true, .resetTables = {u"ZEP.VUCRCANCELADOS"_s}}) {}
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A cancellation whose supplier is not in the catalog is listed nowhere.
        Exec({u"INSERT INTO ZEP.VUCRCANCELADOS (SucCve, UopCve, Crprovrfc, HisCRNumCoRe, HisCRFecha, HisCRFechaCanc, "
              "HisCRUsCancela, HisCRImporte) VALUES (5, 1, 'XEX010101XX1', 9503, '2026-03-01 00:00:00', "
              "'2026-03-15 00:00:00', 'ADMIN', 99)"_s});
    }
    void TearDown() override
    {
        if (panel && panel->isLoaded())
            panel->Unload();
        Pump();
        TakeViewer();
        ScreenTest::TearDown();
    }
    void Open()
    {
        single_window::WCANCELACR2::Open();
        Pump();
        panel = qobject_cast<single_window::WCANCELACR2*>(frame->ActiveScreen());
        ASSERT_TRUE(panel);
    }
    // The cancellation numbers listed, in the grid's order.
    QStringList Listed() const
    {
        QStringList out;
        for (int r = 0; r < panel->Model()->rowCount(); ++r)
            out << panel->Model()->index(r, 5).data().toString().trimmed();
        return out;
    }
    void Dates(const QString& from, const QString& to)
    {
        zeptest::Type(panel, u"edtQVVFechainical"_s, from);
        zeptest::Type(panel, u"edtQVVFechafinal"_s, to);
    }
    QPointer<single_window::WCANCELACR2> panel;
};

// Opened today, nothing of March shows; a range ending on a cancellation day
// lists it; the report prints the dates shown and adds the amounts; a range
// that stops the day before leaves the last one out of both.
TEST_P(CancelledHistory, RangeIncludesItsFinalDateAndTheReportAddsTheAmounts)
{
    Open();
    EXPECT_EQ(Listed(), QStringList());
    Dates(u"10/03/2026"_s, u"31/03/2026"_s);
    zeptest::Press(panel, u"Btn_refresh"_s);
    EXPECT_EQ(Listed(), (QStringList{u"9501"_s, u"9502"_s}));
    EXPECT_EQ(panel->Model()->index(0, 4).data().toString().trimmed(), u"PAPELERIA ARCOS SA DE CV"_s);

    zeptest::Press(panel, u"Reporte"_s);
    EXPECT_EQ(Cut(), QStringList());   // the headings and the R.F.C.s whole
    const QString printed = TakeViewer();
    EXPECT_TRUE(printed.contains(u"Relacion de Contra Recibos Cancelados del :|10/03/2026|al :|31/03/2026"_s))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"9501|20/02/2026|10/03/2026|1,500.50"_s)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"Suma :|1,750.75"_s)) << printed.toStdString();
    EXPECT_FALSE(printed.contains(u"9503"_s));

    Dates(u"10/03/2026"_s, u"30/03/2026"_s);
    zeptest::Press(panel, u"Reporte"_s);   // the dates shown, the grid not read again
    EXPECT_TRUE(TakeViewer().contains(u"Suma :|1,500.50"_s));
    EXPECT_EQ(Listed(), (QStringList{u"9501"_s, u"9502"_s}));
    zeptest::Press(panel, u"Btn_refresh"_s);
    EXPECT_EQ(Listed(), QStringList{u"9501"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, CancelledHistory, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, CrCancellation, zeptest::BothEngines(), zeptest::EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, CfdiUnmark, zeptest::BothEngines(), zeptest::EngineName);

} // namespace

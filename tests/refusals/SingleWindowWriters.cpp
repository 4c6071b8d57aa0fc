// The writers of single_window/ that begin a unit of work, each a case of the class
// test of refused writers (RefusedWriters.h: how a case is written).
#include "tests/refusals/RefusedWriters.h"
#include "tests/support/Simulator.h"
#include "tests/support/TestSettings.h"
#include "tests/support/UserInput.h"

#include "single_window/payment/WMVSOLPAGO.h"
#include "single_window/payment/WVUENVSUC.h"
#include "single_window/payment/WVUPONECEGAP.h"

#include "runtime/core/Currency.h"
#include "runtime/core/Date.h"
#include "runtime/report/ReportViewer.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using zeptest::Refusal;
using zeptest::refusals::RefusedWriterTest;

namespace {

const QString kServices = u"LIM880808KL3"_s;         // demo: contra-recibos 101, 102 cheque, 103 transfer
const QString kMaize = u"AGR990909ZZ6"_s;            // demo: supplier 102, FM-0102 freight by transfer
const QString kBranchSupplier = u"RAMS701010BB7"_s;   // demo: supplier 103

// The letters shown, closed; how many there were.
int TakeViewers()
{
    const auto viewers = qv::report::ReportViewer::OpenViewers();
    const int shown = int(viewers.size());
    for (auto* v : viewers)
        delete v;
    return shown;
}

// The rows the payment writers of the single window work on: the signatories
// of head office, the services supplier's contra-recibo 101 open and
// unpublished with its open invoice and the budget item of its ZAVOD, one
// pending line of the branch supplier 103.
QStringList PaymentRows()
{
    return {u"DELETE FROM ZEP.PERSONAS WHERE SucCve = 1 AND UopCve = 1 AND numero IN (7, 8)"_s,
            u"INSERT INTO ZEP.PERSONAS (SucCve, UopCve, numero, emplea, puesemplea, trabaja) VALUES (1, 1, 7, "
            "'DIANA ISABEL TORRES LEAL', 'ANALISTA DE VENTANILLA UNICA', 'VENTANILLA UNICA')"_s,
            u"INSERT INTO ZEP.PERSONAS (SucCve, UopCve, numero, emplea, puesemplea, trabaja) VALUES (1, 1, 8, "
            "'ROBERTO CARLOS NAVA GIL', 'COORDINADOR DE ACOPIO', 'ACOPIO')"_s,
            u"DELETE FROM ZEP.MAIZ1 WHERE MaProvNum = 102 AND madocumento NOT LIKE 'FM-%'"_s,
            u"DELETE FROM ZEP.PROV WHERE provcls = 7 AND provnum = 3"_s,
            u"INSERT INTO ZEP.PROV (provcls, provnum, provnom, provrfc, provbco, provcta) VALUES (7, 3, "
            "'LIMPIEZA INTEGRAL DEL BAJIO SA', 'LIM880808KL3', 'BANORTE', '7788990011')"_s,
            u"UPDATE ZEP.CONTRAR1 SET CrNoZAVOD = 0, Crpublicado = '0001-01-01 00:00:00' WHERE Crprovrfc = "
            "'LIM880808KL3' AND CrNumCore = 101"_s,
            u"DELETE FROM ZEP.FFACTURAS1 WHERE FactNumero = 'R-1'"_s,
            u"INSERT INTO ZEP.FFACTURAS1 (SucCve, UopCve, FProvrfc, FactNumero, Fatipodoc, FactCR, Fstatus, "
            "FFolioFiscal, FechaFact, FCEGAP, FTipoCR) VALUES (1, 1, 'LIM880808KL3', 'R-1', 1, 101, 'C', 'U-R1', "
            "'2026-11-05 00:00:00', 0, 0)"_s,
            u"DELETE FROM CATALOGOS.PARTIDA WHERE PARTAYO = 2026 AND PARTCVE = 211"_s,
            u"INSERT INTO CATALOGOS.PARTIDA (PARTAYO, PARTCVE, PARTPUB, CAPITCVE) VALUES (2026, 211, 1, 2000)"_s,
            u"DELETE FROM ZEP.MAIZ1 WHERE MaProvNum = 103"_s,
            u"INSERT INTO ZEP.MAIZ1 (maidcontrato, SucCve, UopCve, AlmCve, MaProvNum, Matipodocu, madocumento, "
            "maconsecutivo, matidocumento, maestatu, maiva, MaIepsImporte, maimpretension, mapartida, mafedocumento, "
            "maferecepcion, mafevencimiento, macorenume, maconcepto, mavolumen, mactounitario, maivatasa, "
            "maretension, matipopago, ma_cheque, mamonpag, mafecpag, manumbco, manumcta, maseleccion, masuccve, "
            "mauopcve, manametipag, mafolsolpag, masuccveenv, mauopcveenv, mamovto, macegap, MaIeps, "
            "MaFolioFiscal, MaCeCopreDet) VALUES ('CM-2026-103', 1, 1, 3, 103, 1, 'RS-0321', 1, 1, 'C', 0, 0, 0, "
            "22100001, '2026-12-02 00:00:00', '2026-12-03 00:00:00', '2027-01-02 00:00:00', 0, 1, 10, 100.00, 0, 0, "
            "3, 0, 0, '0001-01-01 00:00:00', 0, ' ', 0, 0, 0, ' ', 0, 0, 0, ' ', 0, 0, ' ', 0)"_s};
}
const QStringList kPaymentTables = {u"ZEP.VENTAUTEM"_s, u"ZEP.BKVUNICATMP"_s, u"ZEP.FFACTURAS1"_s,
                                    u"ZEP.CONTRAR1"_s,  u"ZEP.MAIZ1"_s,       u"ZEP.PROV"_s,
                                    u"ZEP.PERSONAS"_s,  u"CATALOGOS.PARTIDA"_s};

// What a payment writer shares across its presses: the services simulator
// (the portal's reports), the run's day.
struct PaymentState {
    std::optional<zeptest::Simulator> sim;
    std::optional<zeptest::FixedDay> day;
    void Prepare(RefusedWriterTest& t, const QDate& on)
    {
        sim.emplace();
        ASSERT_TRUE(sim->Ok()) << qPrintable(sim->Error());
        day.emplace(on);
        t.Exec(PaymentRows());
    }
    // After a refused press: its one message, no letter and no portal report
    // of work not stored.
    void NothingTold(RefusedWriterTest& t)
    {
        EXPECT_EQ(t.Messages().size(), 1) << t.Messages().join(u" | "_s).toStdString();
        EXPECT_EQ(TakeViewers(), 0) << "a letter of work not stored";
        EXPECT_EQ(sim->Calls(zeptest::Simulator::Polizas).size(), 0) << "the portal told of work not stored";
        sim->Clear(zeptest::Simulator::Polizas);
    }
};

// The request form as the selection panels open it: the services supplier
// with its cheque and transfer totals, or the maize supplier's transfer.
struct RequestForm : PaymentState {
    std::unique_ptr<single_window::WMVSOLPAGO> form;
    bool maize = false;
    void Open(RefusedWriterTest& t)
    {
        if (form && form->isVisible())
            return;
        form = std::make_unique<single_window::WMVSOLPAGO>();
        form->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
        if (maize)
            form->QVObjDsp(short(1), short(1), kMaize, qv::Currency::fromText(u"160"_s), qv::Currency(), short(2));
        else
            form->QVObjDsp(short(1), short(1), kServices, qv::Currency::fromText(u"75.25"_s),
                           qv::Currency::fromText(u"1700.50"_s), short(1));
        t.Pump();
        if (!maize)
            zeptest::Type(form.get(), u"edtQVVFolche"_s, u"601"_s);
        zeptest::Type(form.get(), u"edtQVVFolban"_s, maize ? u"603"_s : u"602"_s);
    }
    void Press(RefusedWriterTest& t)
    {
        zeptest::Press(form.get(), u"Btn_enter"_s);
        t.Pump();
    }
    // A request not stored keeps its screen and what was typed.
    void Kept(RefusedWriterTest& t)
    {
        ASSERT_TRUE(form && form->isVisible()) << "the form closed on a request not stored";
        EXPECT_EQ(zeptest::LineEdit(form.get(), u"edtQVVFolban"_s)->text().trimmed(), maize ? u"603"_s : u"602"_s);
        NothingTold(t);
    }
    void Close(RefusedWriterTest& t)
    {
        EXPECT_EQ(TakeViewers(), 1) << "the request's letter";
        form.reset();
        t.Pump();
    }
};

} // namespace

// "Asignación de zavod" of the services selection, in December (its manual
// mode offered): the year, the ZAVOD 55, "Manual", the budget item, Enter.
// The contra-recibo, its invoices and their maize lines take the number in
// one unit; the screen closes after its message, whatever it says.
ZEP_REFUSED_WRITER(ZavodAssignment)
{
    auto s = std::make_shared<PaymentState>();
    const QString notDone = u"No se asignó el número de zavod al contra recibo 101: "_s;
    return {
        .name = "the ZAVOD assignment",
        .covers = {u"single_window/payment/PVUASIGNACEGAP_MOD.cpp: PVUASIGNACEGAP_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = kPaymentTables,
        .prepare = [s](RefusedWriterTest& t) { s->Prepare(t, QDate(2026, 12, 19)); },
        .steps = {{.what = "the contra-recibo's ZAVOD", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.CrNoZAVOD = 55"_s, .notDone = notDone},
                  {.what = "its invoices' ZAVOD", .table = u"ZEP.FFACTURAS1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.FCEGAP = 55"_s, .notDone = notDone},
                  {.what = "the commit", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.CrNoZAVOD = 55"_s, .at = Refusal::At::Commit, .notDone = notDone}},
        .press =
            [](RefusedWriterTest& t) {
                single_window::WVUPONECEGAP screen;
                screen.setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                short b = 1, u = 1;
                QString r = kServices, name = u"Limpieza integral"_s, user = u"OTRO"_s;
                int supplier = 10000, number = 101;
                qv::Date date = qv::Date::fromYmd(2026, 11, 20);
                qv::Currency amount = qv::Currency::fromText(u"1160.01"_s);
                screen.QVObjDsp(b, u, r, supplier, name, number, date, amount, user);
                t.Pump();
                zeptest::Type(&screen, u"edtQVVCgayo"_s, u"2026"_s);
                zeptest::Type(&screen, u"edtQVVCgFolioDef"_s, u"55"_s);
                QWidget* manual = screen.Values().RadioButton(u"radQVVZavod"_s, 2);
                ASSERT_TRUE(manual && manual->isEnabled());
                QTest::mouseClick(manual, Qt::LeftButton, {}, QPoint(8, manual->height() / 2));   // on its mark
                t.Pump();
                ASSERT_TRUE(screen.Control(u"edtQVVPartcve"_s)->isEnabled());
                zeptest::Type(&screen, u"edtQVVPartcve"_s, u"211"_s);
                const auto before = t.Messages().size();
                zeptest::Press(&screen, u"Btn_enter"_s);
                t.Pump();
                EXPECT_GT(t.Messages().size(), before) << "closed without a word";
                EXPECT_FALSE(screen.isOpen());
            },
        .kept = [s](RefusedWriterTest& t) { s->NothingTold(t); },
        .written = u"SELECT c.CrNoZAVOD || '/' || c.CrPublicas || '/' || f.FCEGAP FROM ZEP.CONTRAR1 c JOIN "
                   "ZEP.FFACTURAS1 f ON f.FactCR = c.CrNumCore AND f.FProvrfc = c.Crprovrfc WHERE c.Crprovrfc = "
                   "'LIM880808KL3' AND c.CrNumCore = 101"_s,
        .done = u"55/1/55"_s,
        .back = {u"UPDATE ZEP.CONTRAR1 SET CrNoZAVOD = 0, CrPublicas = 0 WHERE Crprovrfc = 'LIM880808KL3' AND "
                 "CrNumCore = 101"_s,
                 u"UPDATE ZEP.FFACTURAS1 SET FCEGAP = 0 WHERE FactNumero = 'R-1'"_s},
    };
}

// "Envío y elaboración de la solicitud de pago" for the services supplier:
// the cheque request 601 and the transfer request 602 typed, Enter: the
// contra-recibos' marks and both requests' rows in one unit, the letters
// once it is committed.
ZEP_REFUSED_WRITER(ServicesPaymentRequest)
{
    auto s = std::make_shared<RequestForm>();
    return {
        .name = "the services payment request",
        .covers = {u"single_window/payment/PVUENVSER_MOD.cpp: PVUENVSER_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = kPaymentTables,
        .prepare = [s](RefusedWriterTest& t) { s->Prepare(t, QDate(2026, 12, 19)); },
        .steps = {{.what = "a contra-recibo's mark", .table = u"ZEP.CONTRAR1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.CrBandera = 1"_s,
                   .notDone = u"No se guardó la solicitud de pago 601 (la marca en el contra recibo 101): "_s},
                  // its number stored meanwhile: the form's own words
                  {.what = "the request's row", .table = u"ZEP.VENTAUTEM"_s, .event = u"INSERT"_s,
                   .duplicate = u"Ya existe el registro"_s},
                  {.what = "the commit", .table = u"ZEP.VENTAUTEM"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = u"No se guardó la solicitud: "_s}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest& t) { s->Kept(t); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.VENTAUTEM WHERE tffolio IN (601, 602)) || '/' || (SELECT "
                   "COUNT(*) FROM ZEP.CONTRAR1 WHERE Crfolsolpag IN (601, 602))"_s,
        .done = u"2/3"_s,
        .back = {u"DELETE FROM ZEP.VENTAUTEM WHERE tffolio IN (601, 602)"_s,
                 u"UPDATE ZEP.CONTRAR1 SET CrBandera = 0, Crfolsolpag = 0 WHERE Crfolsolpag IN (601, 602)"_s},
    };
}

// The same form for the maize supplier's transfer request 603.
ZEP_REFUSED_WRITER(MaizePaymentRequest)
{
    auto s = std::make_shared<RequestForm>();
    s->maize = true;
    return {
        .name = "the maize payment request",
        .covers = {u"single_window/payment/PMAENVMAIZ_MOD.cpp: PMAENVMAIZ_MOD::Execute"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = kPaymentTables,
        .prepare = [s](RefusedWriterTest& t) { s->Prepare(t, QDate(2026, 12, 19)); },
        .steps = {{.what = "a maize line's mark", .table = u"ZEP.MAIZ1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.maseleccion = 1"_s,
                   .notDone = u"No se guardó la solicitud de pago 603 (la marca en la factura FM-0102, renglón 1): "_s},
                  {.what = "the commit", .table = u"ZEP.VENTAUTEM"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = u"No se guardó la solicitud: "_s}},
        .open = [s](RefusedWriterTest& t) { s->Open(t); },
        .press = [s](RefusedWriterTest& t) { s->Press(t); },
        .kept = [s](RefusedWriterTest& t) { s->Kept(t); },
        .close = [s](RefusedWriterTest& t) { s->Close(t); },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.VENTAUTEM WHERE tffolio = 603) || '/' || (SELECT COUNT(*) "
                   "FROM ZEP.MAIZ1 WHERE mafolsolpag = 603)"_s,
        .done = u"1/1"_s,
        .back = {u"DELETE FROM ZEP.VENTAUTEM WHERE tffolio = 603"_s,
                 u"UPDATE ZEP.MAIZ1 SET maseleccion = 0, mafolsolpag = 0, mamovto = ' ' WHERE mafolsolpag = 603"_s},
    };
}

// "Envío de recursos para pago a sucursales" of the maize selection: branch
// 5 ("DIRECCION DE LA SUCURSAL: JALISCO"), unit 1, bank and account typed,
// "Aceptar", the sending's folio 41 answered in its question: the branch
// supplier's pending line marked and the sending's row written in one unit,
// its letter once committed.
ZEP_REFUSED_WRITER(MaizeSendingToABranch)
{
    struct State : PaymentState {
        std::unique_ptr<single_window::WVUENVSUC> screen;
    };
    auto s = std::make_shared<State>();
    return {
        .name = "the maize sending to a branch",
        .covers = {u"single_window/payment/PMAENVMAIZSUC_MOD.cpp: PMAENVMAIZSUC_MOD::Send"_s},
        .program = u"UPELDORIX"_s,
        .resetTables = kPaymentTables,
        .prepare = [s](RefusedWriterTest& t) { s->Prepare(t, QDate(2026, 12, 19)); },
        .steps = {{.what = "a maize line's mark", .table = u"ZEP.MAIZ1"_s, .event = u"UPDATE"_s,
                   .when = u"NEW.maseleccion = 1"_s,
                   .notDone = u"No se guardó la solicitud de pago 41 (la marca en la factura RS-0321, renglón 1): "_s},
                  {.what = "the commit", .table = u"ZEP.BKVUNICATMP"_s, .event = u"INSERT"_s,
                   .at = Refusal::At::Commit, .notDone = u"No se guardó la solicitud: "_s}},
        .open =
            [s](RefusedWriterTest& t) {
                if (s->screen && s->screen->isVisible())
                    return;
                s->screen = std::make_unique<single_window::WVUENVSUC>();
                s->screen->setEntryKind(qv::QVScreen::EntryKind::NonWaiting);
                QString rfc = kBranchSupplier, contract;
                qv::Currency total = qv::Currency::fromText(u"1"_s);
                s->screen->QVObjDsp(short(1), short(1), rfc, total, contract);
                t.Pump();
                zeptest::Choose(zeptest::ComboBox(s->screen.get(), u"dynQVVSucCve"_s),
                                u"DIRECCION DE LA SUCURSAL: JALISCO"_s);
                t.Pump();
                zeptest::Choose(s->screen.get(), u"dynQVVUopCve"_s, 1);
                zeptest::Type(s->screen.get(), u"edtQVVBcoSuc"_s, u"72"_s);
                zeptest::Type(s->screen.get(), u"edtQVVCtaSuc"_s, u"00999888777"_s);
            },
        .press =
            [s](RefusedWriterTest& t) {
                QTimer::singleShot(0, zeptest::ThisTest(), [] {
                    QWidget* dialog = QApplication::activeModalWidget();
                    ASSERT_NE(dialog, nullptr);
                    zeptest::Type(dialog, u"AskTBox0"_s, u"41"_s);
                    zeptest::Press(dialog, u"AskBtn0"_s);
                });
                zeptest::Press(s->screen.get(), u"Btn_enter"_s);
                t.Pump();
            },
        .kept =
            [s](RefusedWriterTest& t) {
                ASSERT_TRUE(s->screen && s->screen->isVisible()) << "the screen closed on a sending not stored";
                EXPECT_EQ(zeptest::LineEdit(s->screen.get(), u"edtQVVCtaSuc"_s)->text().trimmed(), u"00999888777"_s);
                s->NothingTold(t);
            },
        .close =
            [s](RefusedWriterTest& t) {
                EXPECT_EQ(TakeViewers(), 1) << "the sending's letter";
                s->screen.reset();
                t.Pump();
            },
        .written = u"SELECT (SELECT COUNT(*) FROM ZEP.BKVUNICATMP WHERE SucCve = 5 AND bkvufolio = 41) || '/' || "
                   "(SELECT COUNT(*) FROM ZEP.MAIZ1 WHERE MaProvNum = 103 AND mafolsolpag = 41)"_s,
        .done = u"1/1"_s,
        .back = {u"DELETE FROM ZEP.BKVUNICATMP WHERE SucCve = 5 AND bkvufolio = 41"_s,
                 u"UPDATE ZEP.MAIZ1 SET maseleccion = 0, mafolsolpag = 0, mamovto = ' ', masuccve = 0, mauopcve = 0 "
                 "WHERE MaProvNum = 103"_s},
    };
}
